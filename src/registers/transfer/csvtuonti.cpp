/*
 * Adds the lines of a delimited text file to a record set, with the file, the separator and the
 * column mapping chosen in a modal dialog. YhdistaCSVkortistoNyt passes KortistoRs to
 * se_RsYhdistaCsv, which shows the dialog and turns its boxes into a mapping; se_LisaaCsvRivit
 * then reads the whole file and converts and stores it line by line in one transaction. The `rivi`
 * passed down by reference steers the error path: above 0 the failure is told as that line's, at 0
 * as a general error. Values cut to fit are counted per column along the way and told after the
 * commit.
 */
#include "registers/transfer/csvtuonti.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/nottext.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/rowview/rivitoiminnot.h"
#include "registers/transfer/frmYhdistaCSV.h"
#include "registers/transfer/siirtotapahtuma.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace kolvek {

namespace {

// The module name given to raportoi with a failure; it differs from this file's name.
const char* const Moduuli = "RsTiedosto";
const QString Rivinvaihto = QStringLiteral("\r\n");

// A column the import writes, with what it needs of the field.
struct TuotavaSarake {
    // The column's place in the set's fields and in the mapping alike. It is stored because
    // auto-increment columns are left out: when column 0 is one, the first entry here has indeksi
    // 1.
    int indeksi;
    int tyyppi;
    int koko;
    QString nimi;
    int katkaistuja = 0;   // values cut to the column's size
};

// The number of a field, read as the general reader reads a typed amount
// (blanks, a thousands separator, a decimal comma or point, an exponent, a
// trailing unit of money); an empty field is 0. Anything else, or a number
// beyond a Double, is no number.
std::optional<double> csvLuku(QString teksti)
{
    // A spreadsheet groups thousands with a no-break space.
    teksti.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
    // The copy without blanks is for checking the form only: "1 234,50" is checked as "1234,50".
    QString ilman;
    for (const QChar c : teksti) {
        if (c != u' ')
            ilman += c;
    }
    // A field of nothing but blanks ends here too and counts as 0.
    if (ilman.isEmpty())
        return 0.0;
    // The units the reader converts or passes over.
    static const QRegularExpression Yksikko(QStringLiteral("(€|euro|eur|e|mk|m|\\+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // One unit at the very end is taken off: "12,50mk" leaves "12,50" and "5e" leaves "5", while
    // "5e3" keeps its exponent. A unit without digits leaves nothing, which the pattern below
    // refuses.
    QString luku = ilman;
    luku.remove(Yksikko);
    static const QRegularExpression Muoto(
        QStringLiteral("^[+-]?([0-9]+([.,][0-9]+)*[.,]?[0-9]*|[.,][0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!Muoto.match(luku).hasMatch())
        return std::nullopt;
    // Beyond a Double: only the last separator is the decimal point, as
    // the reader takes it.
    const qsizetype piste = std::max(luku.lastIndexOf(u'.'), luku.lastIndexOf(u','));
    QString c;
    for (qsizetype i = 0; i < luku.size(); ++i) {
        if (luku[i] == u'.' || luku[i] == u',') {
            if (i == piste)
                c += u'.';
        } else {
            c += luku[i];
        }
    }
    bool ok = false;
    // A well-formed number can still be too large: "1e999" passes the pattern and is refused here.
    const double arvo = c.toDouble(&ok);
    if (!ok || !std::isfinite(arvo))
        return std::nullopt;
    // The value returned comes from the text with its blanks and unit still in place, not from the
    // copy tested above; hence its own test for infinity.
    const double luettu = fe_yleisval(teksti);
    if (!std::isfinite(luettu))
        return std::nullopt;
    return luettu;
}

// The field of the line; a quoted field without its closing quote is told
// in words.
QString csvKentta(const QString& rivi, int n, QChar erotin)
{
    QString arvo;
    if (sietaen({5}, [&] { arvo = fe_CsvKenttaErottimella(rivi, n, erotin); }) != 0)
        vb::raise(5, QStringLiteral("kentän ") + QString::number(n) + QStringLiteral(" lainausmerkki jää sulkematta"));
    return arvo;
}

// `s` is changed here: its count of cut values grows over the whole import, so the same entry must
// be passed for each line.
vb::Variant sarakkeenArvo(TuotavaSarake& s, const QString& rivi, const CsvLiitos& l, QChar erotin)
{
    if (s.tyyppi != jet::dbText && s.tyyppi != jet::dbMemo) {
        const QString kentta = csvKentta(rivi, l.kentta, erotin);
        const std::optional<double> luku = csvLuku(kentta);
        if (!luku)
            vb::raise(13, fe_EiLukuTeksti(s.nimi, kentta));
        if (!fe_KortinLukuRajoissa(s.nimi, vb::Variant(*luku)))
            vb::raise(6, QStringLiteral("sarakkeeseen ") + s.nimi + QStringLiteral(" tuleva arvo \"") + kentta
                             + QStringLiteral("\" on liian suuri. ") + fe_SarakkeenRajaTeksti(s.nimi));
        return vb::Variant(*luku);
    }
    QString arvo = csvKentta(rivi, l.kentta, erotin);
    const QString toinen = csvKentta(rivi, l.kentta2, erotin);
    // "33540" and "TAMPERE" give "33540 TAMPERE". Without a second field no blank is added, and a
    // blank left in front by an empty first field goes in the trimming below.
    if (!toinen.isEmpty())
        arvo += u' ' + toinen;
    if (s.tyyppi == jet::dbText && arvo.size() > s.koko) {
        // With a size of 5, "Naula" followed by two blanks is stored as "Naula" and not counted,
        // while "Naulat" becomes "Naula" and is.
        const QString mahtuu = vb::Trim(arvo.left(s.koko));
        // Only blanks beyond the size are no loss.
        if (mahtuu != vb::Trim(arvo))
            ++s.katkaistuja;
        return vb::Variant(mahtuu);
    }
    return vb::Variant(vb::Trim(arvo));
}

// The message of an import that cut values, "" when none was cut.
QString katkaisuviesti(int lisatty, const QList<TuotavaSarake>& sarakkeet)
{
    QStringList katkaistut;
    int yhteensa = 0;
    for (const TuotavaSarake& s : sarakkeet) {
        if (s.katkaistuja == 0)
            continue;
        // The total counts values, not lines: one line cut in two columns adds 2.
        yhteensa += s.katkaistuja;
        katkaistut << s.nimi + u' ' + QString::number(s.katkaistuja) + QStringLiteral(" kpl (enintään ")
                          + QString::number(s.koko) + QStringLiteral(" merkkiä)");
    }
    if (yhteensa == 0)
        return {};
    return QStringLiteral("Kortistoon lisättiin ") + QString::number(lisatty)
         + QStringLiteral(" riviä.\nSarakkeen pituuteen lyhennettiin ") + QString::number(yhteensa)
         + QStringLiteral(" arvoa: ") + katkaistut.join(QStringLiteral(", ")) + u'.';
}

// The end of every import, however it ends: the flag down and the dialog
// gone.
struct TuonninLoppu {
    // A copy would lower the flag and unload the dialog when it died, in the middle of an import.
    TuonninLoppu(const TuonninLoppu&) = delete;
    TuonninLoppu& operator=(const TuonninLoppu&) = delete;
    TuonninLoppu() { CsvTuontiKaynnissa = -1; }
    ~TuonninLoppu()
    {
        CsvTuontiKaynnissa = 0;
        // An error leaving a destructor would end the program, so it is swallowed here. The dialog
        // is looked up by name because its close box may have removed it already.
        nielaise("a dialog that will not unload is gone with the next import's", [] {
            if (forms::Form* f = forms::findForm(QStringLiteral("frmYhdistaCSV")))
                forms::Unload(f);
        });
    }
};

} // namespace

QChar fe_CsvErotin(const QString& valinta)
{
    if (valinta == QLatin1String("sarkain {tab}"))
        return QLatin1Char('\t');
    if (valinta == QLatin1String(","))
        return QLatin1Char(',');
    return QLatin1Char(';');
}

QString fe_CsvAsetustiedosto()
{
    // The file name is joined straight to YritysKansio, which must therefore end with its
    // separator.
    if (KortistoTila == QLatin1String("asiakas"))
        return YritysKansio + QStringLiteral("csvasiak.oma");
    if (KortistoTila == QLatin1String("tuote"))
        return YritysKansio + QStringLiteral("csvtuote.oma");
    return YritysKansio + QStringLiteral("csvmuu.oma");
}

QString fe_CsvVinkki()
{
    return QStringLiteral("TIETOJEN SIIRTÄMINEN MUISTA OHJELMISTA:") + Rivinvaihto + Rivinvaihto
         + QStringLiteral("Muiden ohjelmien tuottamien tiedostojen lukeminen kortiston jatkeeksi onnistuu ")
         + QStringLiteral("tallentamalla muusta ohjelmasta csv-luetteloerotintiedosto, ")
         + QStringLiteral("jossa jokainen tietue on omalla rivillään ja tiedot on erotettu toisistaan ")
         + QStringLiteral("puolipisteellä (;) sekä tarvittaessa lainausmerkkien () sisällä. ") + Rivinvaihto
         + QStringLiteral("Tiedosto on esim muotoa: ") + Rivinvaihto
         + QStringLiteral("Kolvek Oy;Sammonkatu 5;33540 TAMPERE") + Rivinvaihto + Rivinvaihto
         + QStringLiteral("\"Rautakauppa \"\"Naula\"\" Oy\";Hämeenkatu 12;33100 TAMPERE") + Rivinvaihto + Rivinvaihto
         + QStringLiteral("Jos saat tuotavan aineiston Excelin 97 versioon, tallenna ")
         + QStringLiteral("se csv luetteloerotintiedostoksi valinnalla TIEDOSTO|TALLENNA NIMELLÄ ")
         + QStringLiteral("ja valitse vasemmalta alhaalta TALLENNUSMUOTO: CSV (luetteloerotin)") + Rivinvaihto
         + Rivinvaihto + QStringLiteral("Monissa osoitekortistoissa postinumero ja postitoimipaikka on ")
         + QStringLiteral("eri kentissä. Kenttien yhdistäminen PAIKKA kenttään onnistuu tässä ikkunassa ")
         + QStringLiteral("määrittämällä molemmat kentät tuotaviksi: ") + Rivinvaihto
         + QStringLiteral("Tuo kenttä:[kentän numero, jossa on postinumero] ja kenttä: [kentän numero, jossa on "
                          "postitoimipaikka] ");
}

QStringList fe_CsvRivit(const QString& polku)
{
    return vb::readDetectedLines(polku);
}

QStringList fe_TuotavatCsvRivit(const QString& polku, int& rivi)
{
    try {
        return fe_CsvRivit(polku);
    } catch (const vb::NotTextError& e) {
        // Set before the raise, so that the caller's error path finds a line number and names the
        // line.
        rivi = e.line();
        vb::raise(5, QStringLiteral("siinä ") + e.why());
    }
}

void se_TarkistaCsvRivi(const QString& rivi)
{
    if (rivi.contains(QChar(0)))
        vb::raise(5, QStringLiteral("siinä on NUL-merkki"));
}

int se_LisaaCsvRivit(jet::Recordset& rs, const QString& polku, QChar erotin, const QList<CsvLiitos>& liitokset,
                     int& rivi, QString* viesti)
{
    // Cleared first, so that an error before the first line is not blamed on a line of an earlier
    // run.
    rivi = 0;
    if (viesti)
        viesti->clear();
    const jet::Fields kentat = rs.Fields();
    QList<TuotavaSarake> sarakkeet;
    // The smaller count keeps both look-ups in range: columns beyond the mapping are not written,
    // and mappings beyond the columns are ignored.
    const int maara = std::min(kentat.Count(), static_cast<int>(liitokset.size()));
    for (int i = 0; i < maara; ++i) {
        const jet::Field f = kentat.Item(i);
        if (f.Attributes() & jet::dbAutoIncrField)
            continue;
        sarakkeet.append({i, f.Type(), f.Size(), f.Name()});
    }
    // Read before the transaction begins, so a slow or unreadable file holds no lock and leaves
    // nothing to roll back.
    const QStringList rivit = fe_TuotavatCsvRivit(polku, rivi);
    // Every line or none: an import that stopped half-way would be added
    // twice when run again.
    jet::Transaction tapahtuma(rs.Parent());
    int lisatty = 0;
    for (const QString& teksti : rivit) {
        ++rivi;
        // A blank line is no card (a spreadsheet ends its file with some).
        if (teksti.trimmed().isEmpty())
            continue;
        // A line of NUL characters alone is not blank to trimmed(), so it is refused here and not
        // passed over.
        se_TarkistaCsvRivi(teksti);
        rs.AddNew();
        // A failed value or Update drops the half-filled new row before the error goes on to the
        // caller.
        siivoten(
            [&] {
                for (TuotavaSarake& s : sarakkeet)
                    kentat.Item(s.indeksi).setValue(sarakkeenArvo(s, teksti, liitokset.at(s.indeksi), erotin));
                rs.Update();
            },
            [&] { rs.CancelUpdate(); });
        LisaysTehty(++lisatty);
    }
    tapahtuma.Commit();
    // From here on no line is to blame, so an error after the commit is not told as a refused
    // line.
    rivi = 0;
    if (viesti)
        *viesti = katkaisuviesti(lisatty, sarakkeet);
    return lisatty;
}

void se_RsYhdistaCsv(jet::Recordset& rs)
{
    // Declared first so that it dies last: the flag stays up through the dialog, the import and
    // the telling of an error.
    const TuonninLoppu loppu;
    int rivi = 0;
    kasitellen(
        [&] {
            frmYhdistaCSV& f = forms::get<frmYhdistaCSV>();
            QStringList nimet;
            const jet::Fields kentat = rs.Fields();
            for (int i = 0; i < kentat.Count(); ++i)
                nimet << kentat.Item(i).Name();
            f.luoRivit(nimet, fe_CsvAsetustiedosto());
            // A dialog closed by its box imports nothing.
            f.setTag(QStringLiteral("exit"));
            f.Show(forms::vbModal);
            // Asked before `f` is touched again, as an unloaded dialog has no boxes left to read.
            if (!forms::findForm(QStringLiteral("frmYhdistaCSV")))
                return;
            const QString polku = f.txtTiedosto->text();
            if (f.tag() != QLatin1String("aja") || polku.isEmpty() || !vb::fileExists(polku))
                return;
            QList<CsvLiitos> liitokset;
            // The dialog's rows count from 1 and the list from 0: 3 and 4 in the boxes of row 1
            // give liitokset[0] = {3, 4}, the mapping of column 0. The cast drops decimals.
            for (int i = 1; i <= f.rivienMaara(); ++i)
                liitokset.append({static_cast<int>(fe_yleisval(f.txtLiita(i)->text())),
                                  static_cast<int>(fe_yleisval(f.txtLiita2(i)->text()))});
            const QChar erotin = fe_CsvErotin(f.cboErotin->text());
            forms::setMousePointer(forms::vbHourglass);
            QString viesti;
            se_LisaaCsvRivit(rs, polku, erotin, liitokset, rivi, &viesti);
            forms::setMousePointer(forms::vbDefault);
            // Told after the commit: a message box never holds the write lock.
            if (!viesti.isEmpty())
                forms::MsgBox(viesti, forms::vbInformation, QStringLiteral("Yhdistä erotintiedosto"));
        },
        [&] {
            // Told before the Requery below, since the message is built from the current error.
            if (rivi > 0) {
                KerroHylattyCsvRivi(rivi);
            } else {
                raportoi(0, Moduuli, "se_RsYhdistaCsv", OsoitinPalautetaan);
            }
            // After the rollback the set shows the rows as they are.
            nielaise("the failure is told already; a set that cannot be read again keeps its rows",
                     [&] { rs.Requery(); });
        });
}

void KerroHylattyCsvRivi(int rivi)
{
    // The import may have failed under the hourglass, which would otherwise stay while the box
    // waits.
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Riviä ") + QString::number(rivi) + QStringLiteral(" ei voitu tallentaa")
                      + fe_LisayksenEstonSyy(),
                  forms::vbExclamation, QStringLiteral("Yhdistä erotintiedosto"));
}

void YhdistaCSVkortistoNyt()
{
    se_RsYhdistaCsv(KortistoRs);
    // The import handles its own errors and returns in any case, so the views are refreshed after
    // a cancelled or refused import too, under a guard of their own and with the import flag
    // already down.
    suojattu(0, "frmRivitila", "mnuYhdistaCsv_Click", OsoitinPalautetaan, [] { KortistoRsNakymiinNyt(); });
}

void se_KytkeCsvTuonti()
{
    // Must run before the command is used, as callers reach the import through this hook.
    YhdistaCSVkortisto.aseta(&YhdistaCSVkortistoNyt);
}

} // namespace kolvek
