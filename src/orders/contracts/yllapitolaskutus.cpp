/*
 * Turns the contracts of the osokone table into invoice rows, opening the contract database
 * read-only for each command. One command writes a block per contract into the queue file
 * ypjono.txt, one types the different codes found into the invoice form's row grid and puts their
 * counts on the clipboard, and one types a single customer's codes there with the months to
 * charge. They share the splitting of the code field and put a Y before each code. The last two
 * work on the frmLasku form as it stands.
 */
#include "orders/contracts/yllapitolaskutus.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/rows/tuoterivigridi.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/application.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kolvek {

namespace {

const char* const Moduuli = "frmLasku";
const QString Perusotsikko = QStringLiteral("Laskun syöttö");
constexpr int JononKoodit = 30;
constexpr int TestinKoodit = 20;
constexpr int TestinErot = 100;
constexpr int Testiajo = 4;
// How long a queue run waits for another program writing the queue.
constexpr int JononOdotus = 60000;

QString teksti(const jet::Recordset& rs, const QString& nimi)
{
    const vb::Variant v = rs(nimi).Value();
    return v.isBlank() ? QString() : v.toString();
}

// Empty items stay in the list because fe_YpKuukaudet goes by position: "a, ,c" gives "A", "" and
// "C". An empty setting gives one empty item, which fe_YpKuukaudet skips.
QStringList merkit(const char* avain)
{
    QStringList m;
    for (const QString& osa : fe_OhjelmanAsetus(QString::fromLatin1(avain)).split(u','))
        m << osa.trimmed().toUpper();
    return m;
}

// The contract database read-only; none, with a word to the user, when its
// path is not set.
std::optional<jet::Database> sopimuskanta()
{
    const QString polku = fe_OhjelmanAsetus(QString::fromLatin1(AsetusYpTietokanta)).trimmed();
    if (polku.isEmpty()) {
        // QyYpLsKoodiTestausNyt arrives here with the hourglass showing, so the pointer is put
        // back before the message.
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Ylläpitosopimusten tietokantaa ei ole määritelty."), forms::vbExclamation);
        return std::nullopt;
    }
    return jet::OpenDatabase(polku, false, true);
}

// A product number and a quantity typed into the row grid's new row, each
// cell ending as Enter ends it there.
void kirjoitaRiville(const QString& tuote, const QString& maara)
{
    forms::DataGrid& g = *forms::get<frmLasku>().grdTuoterivit;
    // Rows count from 0, so the row count is the index of the new row: 5 when rows 0 to 4 exist.
    g.setRow(g.approxCount());
    g.setCol(0);
    g.Columns(0).setText(tuote);
    grdTuoterivit_AfterColUpdate(0);
    g.setCol(3);
    g.Columns(3).setText(maara);
    grdTuoterivit_AfterColUpdate(3);
}

void rivitRuudukkoon()
{
    forms::DataGrid& g = *forms::get<frmLasku>().grdTuoterivit;
    g.setFocus();
    g.setCol(0);
}

void otsikko(const QString& teksti)
{
    forms::get<frmLasku>().setCaption(teksti);
}

} // namespace

// The position of the first start mark found in ypPvm decides: the first gives 11, the second 10,
// the third 9, and no match 12. The marks must already be in capitals, as merkit returns them.
// With HELMI, MAALIS and HUHTI, "1. maaliskuuta" gives 10.
QString fe_YpKuukaudet(const QString& ypPvm, const QStringList& alkukaudet)
{
    const QString pvm = ypPvm.toUpper();
    const char* const kuukaudet[] = {"11", "10", "9"};
    for (int i = 0; i < 3 && i < alkukaudet.size(); ++i) {
        if (!alkukaudet[i].isEmpty() && pvm.contains(alkukaudet[i]))
            return QString::fromLatin1(kuukaudet[i]);
    }
    return QStringLiteral("12");
}

// Double spaces make empty fields, which use up the limit too: "A1  B2" with enintaan 2 gives "A1"
// and "". The callers skip the empty ones.
QStringList fe_YpKentat(const QString& ypOhj, int enintaan)
{
    return ypOhj.split(u' ').mid(0, enintaan);
}

QStringList fe_YpJononLasku(const QString& avain, const QString& sopimus, const QString& ytunnus,
                            const QString& ypOhj, const QString& kuukaudet)
{
    QStringList r = QStringList(5);
    r << avain << QStringList(20);
    r << sopimus << QStringLiteral("Y-tunnus:") + ytunnus << QString();
    for (const QString& koodi : fe_YpKentat(ypOhj, JononKoodit)) {
        if (koodi.isEmpty())
            continue;
        r << QStringLiteral("Y") + koodi << QString() << QString() << kuukaudet << QStringList(10);
    }
    r << QStringLiteral("*");
    return r;
}

void QyYpLsNyt()
{
    siivoten(
        [] {
            suojattu(9811, Moduuli, "QyYpLs", OsoitinPalautetaan, [] {
                std::optional<jet::Database> kanta = sopimuskanta();
                if (!kanta)
                    return;
                jet::Recordset rs =
                    kanta->OpenRecordset(QStringLiteral("SELECT * FROM osokone ORDER BY Nimi"), jet::dbOpenSnapshot);
                if (rs.Eof())
                    return;
                const bool testi = forms::MsgBox(QStringLiteral("Tulostetaanko testiajo"),
                                                 forms::vbYesNo | forms::vbQuestion,
                                                 QStringLiteral("LUODAAN YLLÄPITOLASKUT LEVYLLE")) == forms::vbYes;
                // RecordCount covers only the records visited so far, hence the trip to the end.
                // It includes contracts passed over below, so the caption may finish at, say, 80 /
                // 100.
                rs.MoveLast();
                const int n = rs.RecordCount();
                rs.MoveFirst();
                const QStringList alkukaudet = merkit(AsetusYpJononAlkukaudet);
                const QString polku = YritysKansio + QStringLiteral("ypjono.txt");
                QStringList rivit;
                int i = 0;
                for (; !rs.Eof(); rs.MoveNext()) {
                    const QString ohj = teksti(rs, QStringLiteral("YP_OHJ"));
                    // A contract is passed over when YP_laskupoikkeus holds any text or when it
                    // has no codes; spaces alone count as empty in both.
                    if (!vb::Trim(teksti(rs, QStringLiteral("YP_laskupoikkeus"))).isEmpty() ||
                        vb::Trim(ohj).isEmpty())
                        continue;
                    ++i;
                    otsikko(QStringLiteral("Tallennan laskua ") + QString::number(i) + QStringLiteral(" / ") +
                            QString::number(n) + QStringLiteral(" odota..."));
                    rivit << fe_YpJononLasku(teksti(rs, QStringLiteral("avain")),
                                             teksti(rs, QStringLiteral("YP_SOP_NRO")),
                                             teksti(rs, QStringLiteral("Y-tunnus")), ohj,
                                             fe_YpKuukaudet(teksti(rs, QStringLiteral("YP_PVM")), alkukaudet));
                    if (testi && i == Testiajo)
                        break;
                }
                rs.Close();
                // Whole in a work file of the program's own, then renamed in
                // place: a reader never meets half a queue, and nothing at a
                // name beside it is written through. Two programs writing it
                // take turns.
                const std::unique_ptr<vb::LockFile> lukko = fe_OdotaTyotiedostoa(polku, JononOdotus);
                // Without the lock within JononOdotus the run ends in an error before the queue
                // file is touched.
                if (!lukko)
                    vb::raise(70);
                // This local hides the function teksti from here on. If no contract qualified, it
                // stays empty and the queue is replaced by an empty file.
                QString teksti;
                for (const QString& r : rivit)
                    teksti += r + QStringLiteral("\r\n");
                vb::replaceWithNewFile(polku, vb::encode(teksti, vb::CodePage::Ansi1252));
                forms::MsgBox(QStringLiteral("Tallennettu ") + QString::number(i) +
                                  QStringLiteral(" laskua tiedostoon ") + polku,
                              forms::vbInformation, QStringLiteral("VALMIS !"));
            });
        },
        [] { otsikko(Perusotsikko); });
    // The early returns above leave only the inner function, so this line is still reached and no
    // progress text stays in the caption.
    otsikko(Perusotsikko);
}

void QyYpLsKoodiTestausNyt()
{
    suojattu(9812, Moduuli, "QyYpLsKoodiTestaus", OsoitinPalautetaan, [] {
        forms::setMousePointer(forms::vbHourglass);
        std::optional<jet::Database> kanta = sopimuskanta();
        if (!kanta)
            return;
        // Keeps the codes in the order first met, which becomes the order of the typed rows and of
        // the clipboard lines.
        std::vector<std::pair<QString, int>> koodit;
        jet::Recordset rs =
            kanta->OpenRecordset(QStringLiteral("SELECT * FROM osokone WHERE YP_OHJ<>''"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            // Capitals make spellings that differ only in case one code: contracts "A1 B2" and "b2
            // C3" give A1 once, B2 twice and C3 once.
            for (const QString& kentta : fe_YpKentat(teksti(rs, QStringLiteral("YP_OHJ")).toUpper(), TestinKoodit)) {
                if (kentta.isEmpty())
                    continue;
                auto k = std::find_if(koodit.begin(), koodit.end(), [&](const auto& p) { return p.first == kentta; });
                if (k != koodit.end())
                    ++k->second;
                else if (int(koodit.size()) < TestinErot)
                    koodit.emplace_back(kentta, 1);
            }
        }
        rs.Close();
        forms::setMousePointer(forms::vbDefault);
        rivitRuudukkoon();
        QString leike;
        for (const auto& [koodi, maara] : koodit) {
            kirjoitaRiville(QStringLiteral("Y") + koodi, QStringLiteral("1"));
            leike += koodi + QStringLiteral(" - ") + QString::number(maara) + QStringLiteral("\r\n");
        }
        forms::clipboardClear();
        forms::clipboardSetText(leike);
        forms::MsgBox(QStringLiteral("Leikepöydälle tallennettu ") + QString::number(int(koodit.size())) +
                      QStringLiteral(" koodia"));
    });
}

void QyYpLsHaeAsiakkaanKooditNyt(int tapa)
{
    suojattu(9813, Moduuli, "QyYpLsHaeAsiakkaanKoodit", OsoitinPalautetaan, [tapa] {
        frmLasku& lasku = forms::get<frmLasku>();
        // A tapa of 2 reads txtToimAsno, any other value txtAsno.
        const QString numero = vb::Trim((tapa == 2 ? lasku.txtToimAsno : lasku.txtAsno)->text());
        // The key is numeric: anything but a whole number ends as an empty one.
        const QRegularExpression kokonaisluku(QStringLiteral("^[0-9]+$"));
        // The number is joined unquoted to the SQL below, so it has to be digits; an empty field
        // ends here without a message.
        if (!kokonaisluku.match(numero).hasMatch())
            return;
        std::optional<jet::Database> kanta = sopimuskanta();
        if (!kanta)
            return;
        jet::Recordset rs = kanta->OpenRecordset(QStringLiteral("SELECT * FROM osokone WHERE avain = ") + numero,
                                                 jet::dbOpenSnapshot);
        if (rs.Eof())
            return;
        const QString ohj = teksti(rs, QStringLiteral("YP_OHJ"));
        if (!vb::Trim(ohj).isEmpty()) {
            // Typed rows have their own setting of start marks, separate from the queue's, so the
            // same contract can get different months here.
            const QString kuukaudet =
                fe_YpKuukaudet(teksti(rs, QStringLiteral("YP_PVM")), merkit(AsetusYpRivienAlkukaudet));
            rivitRuudukkoon();
            for (const QString& koodi : fe_YpKentat(ohj, JononKoodit)) {
                if (!koodi.isEmpty())
                    kirjoitaRiville(QStringLiteral("Y") + koodi, kuukaudet);
            }
            // The totals are computed once, after the last row, and only when the contract has
            // codes.
            LaskeSummat();
        }
        rs.Close();
    });
}

void se_KytkeYllapitolaskutus()
{
    QyYpLs.aseta(&QyYpLsNyt);
    QyYpLsKoodiTestaus.aseta(&QyYpLsKoodiTestausNyt);
    QyYpLsHaeAsiakkaanKoodit.aseta(&QyYpLsHaeAsiakkaanKooditNyt);
}

} // namespace kolvek
