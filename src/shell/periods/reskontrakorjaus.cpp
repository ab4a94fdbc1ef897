#include "shell/periods/reskontrakorjaus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "shared/database/tyokannanpaikka.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shared/system/tyolukko.h"
#include "shared/values/paivat.h"

#include <QFile>
#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace kolvek {

namespace {

// The ledger's date columns the views read as dates.
const char* const Paivamaarat[] = {"Laskun pvm",     "Kassa-ale pvm", "Eräpäivä",           "Viimeisin suorituspäivä",
                                   "Karhupäivä",     "Trattapäivä",   "Korkolaskutettu pvm"};
const QString LaskunPvm = QStringLiteral("Laskun pvm");

// The tables that hold document identifiers.
const char* const TunnisteTaulut[] = {"Reskontra", "Laskuotsikot", "Tuoterivit", "[ALV-erittely]"};

QString teksti(const vb::Variant& v)
{
    return v.isNull() ? QString() : vb::CStr(v);
}

// The largest Val of the column, read from its ValKey index (Null values
// have no key); 0 when there is none.
qint64 suurin(jet::Database& db, const QString& taulu, const QString& sarake, const QString& ehto = QString())
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Max(ValKey([%1])) FROM %2").arg(sarake, taulu)
                                             + (ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehto),
                                         jet::dbOpenSnapshot);
    const vb::Variant v = rs.Eof() ? vb::Variant::Null() : rs(0).Value();
    rs.Close();
    if (v.isNull())
        return 0;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::fabs(d) > 9.0e15)
        vb::raise(6);
    return static_cast<qint64>(std::floor(d));
}

// The fill values: the invoice number is one for the run; each identifier
// is the next free one, counted on as rows take them.
struct Taytot {
    QString laskunnumero;
    qint64 laskuntunniste = 0;
    qint64 reskontratunniste = 0;
    QString istunto;

    QString seuraavaLaskuntunniste() { return QString::number(++laskuntunniste); }
    QString seuraavaReskontratunniste() { return QString::number(++reskontratunniste); }
};

Taytot taytot(jet::Database& db)
{
    Taytot t;
    const QString ehto = SisainenAsennus != 0 ? QString() : QStringLiteral("Right([Laskunnumero],1) <> 'K'");
    t.laskunnumero = u' ' + QString::number(suurin(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskunnumero"), ehto) + 1);
    for (const char* taulu : TunnisteTaulut)
        t.laskuntunniste = std::max(t.laskuntunniste,
                                    suurin(db, QString::fromLatin1(taulu), QStringLiteral("Laskuntunniste")));
    t.reskontratunniste = suurin(db, QStringLiteral("Reskontra"), QStringLiteral("Reskontratunniste"));
    t.istunto = fe_Tanaan() + u' ' + vb::Format(vb::Variant::fromDate(vb::Time()), QStringLiteral("Long Time"));
    return t;
}

QString virheellinen(const QString& arvo, const QString& sarake)
{
    return QStringLiteral(": Päivämäärä (") + arvo + QStringLiteral(") virheellinen kentässä ") + sarake;
}

// A set value that is no date: blank after trimming its right side, or not
// read as a date. The empty text is none.
bool huonoPaivamaara(const vb::Variant& v)
{
    if (v.isNull())
        return false;
    const QString arvo = vb::CStr(v);
    if (arvo.isEmpty())
        return false;
    return vb::RTrim(arvo).isEmpty() || !vb::IsDate(arvo);
}

} // namespace

int se_KorjaaReskontra(const QString& tietokanta, const QString& raportti)
{
    const QString korvaava = vb::Format(vb::Variant::fromDate(vb::DateSerial(1980, 1, 1)), QStringLiteral("Short Date"));
    vb::TextFile f(raportti, vb::TextFile::Output);
    f.printLine(QStringLiteral("TARKISTUSRAPORTTI ") + fe_Tanaan() + u' ' + vb::Format(vb::Variant::fromDate(vb::Time()), QStringLiteral("Long Time")));
    f.printLine();
    f.printLine(QStringLiteral("Tietokanta = ") + tietokanta);
    f.printLine();
    f.printLine(QStringLiteral("Reskontrasta löytynyt seuraavat päivämäärävirheet, jotka korjattu:"));
    f.printLine(QString(66, u'-'));

    jet::Database db = jet::OpenDatabase(tietokanta);
    // The fill values are searched and written under one write lock: another
    // program cannot take the same identifiers meanwhile.
    jet::Transaction tx(db);
    {
        jet::Recordset ensimmainen = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Reskontratunniste FROM Reskontra"),
                                                      jet::dbOpenSnapshot);
        if (ensimmainen.Eof())
            vb::raise(3021);
    }
    Taytot t = taytot(db);
    int muutoksia = 0;

    // Only rows with something to mend are read: a clean row has its dates
    // and its four identifiers.
    QStringList ehdot;
    ehdot << QStringLiteral("NOT IsDate([Laskun pvm])");
    for (const char* s : Paivamaarat) {
        const QString sarake = QString::fromUtf8(s);
        if (sarake != LaskunPvm)
            ehdot << QStringLiteral("([%1] <> '' AND NOT IsDate([%1]))").arg(sarake);
    }
    for (const char* s : {"Laskunnumero", "Laskuntunniste", "Reskontratunniste", "Istunto"})
        ehdot << QStringLiteral("[%1] IS NULL").arg(QString::fromLatin1(s));
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE ") + ehdot.join(QStringLiteral(" OR ")),
                                         jet::dbOpenDynaset);
    while (!rs.Eof()) {
        rs.Edit();
        bool laskunPvmRivi = false;
        for (const char* s : Paivamaarat) {
            const QString sarake = QString::fromUtf8(s);
            const vb::Variant v = rs(sarake).Value();
            if (huonoPaivamaara(v)) {
                f.printLine(QStringLiteral("Reskontratunniste ") + teksti(rs(QStringLiteral("Reskontratunniste")).Value())
                            + virheellinen(vb::CStr(v), sarake));
                ++muutoksia;
                rs(sarake).setValue(vb::Variant::Null());
                laskunPvmRivi = laskunPvmRivi || sarake == LaskunPvm;
            }
        }
        if (!vb::IsDate(rs(LaskunPvm).Value())) {
            // A value already listed as malformed has its line.
            if (!laskunPvmRivi) {
                f.printLine(QStringLiteral("Reskontratunniste ") + teksti(rs(QStringLiteral("Reskontratunniste")).Value())
                            + QStringLiteral(": Laskun pvm oli NULL"));
                ++muutoksia;
            }
            rs(LaskunPvm).setValue(korvaava);
        }
        const struct {
            const char* sarake;
            const char* merkki;
        } tunnisteet[] = {{"Laskunnumero", ":Laskunnumero NULL"},
                          {"Laskuntunniste", ":Laskuntunniste NULL"},
                          {"Reskontratunniste", ":Reskontratunniste NULL"},
                          {"Istunto", ":istunto NULL"}};
        for (const auto& [s, merkki] : tunnisteet) {
            const QString sarake = QString::fromLatin1(s);
            if (!rs(sarake).Value().isNull())
                continue;
            f.printLine(QStringLiteral("Reskontratunniste ") + teksti(rs(QStringLiteral("Reskontratunniste")).Value())
                        + QString::fromLatin1(merkki));
            ++muutoksia;
            QString arvo = t.istunto;
            if (sarake == QLatin1String("Laskunnumero"))
                arvo = t.laskunnumero;
            else if (sarake == QLatin1String("Laskuntunniste"))
                arvo = t.seuraavaLaskuntunniste();
            else if (sarake == QLatin1String("Reskontratunniste"))
                arvo = t.seuraavaReskontratunniste();
            rs(sarake).setValue(arvo);
        }
        rs.Update();
        rs.MoveNext();
    }
    rs.Close();

    f.printLine(QStringLiteral("---- ALV-Erittely: ----"));
    jet::Recordset alv = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [ALV-erittely] WHERE ([Päivämäärä] IS NOT NULL AND NOT IsDate([Päivämäärä])) "
                       "OR Laskunnumero IS NULL OR Laskuntunniste IS NULL"),
        jet::dbOpenDynaset);
    const QString pvm = QStringLiteral("Päivämäärä");
    while (!alv.Eof()) {
        alv.Edit();
        const vb::Variant v = alv(pvm).Value();
        if (!v.isNull() && (vb::RTrim(vb::CStr(v)).isEmpty() || !vb::IsDate(v))) {
            f.printLine(QStringLiteral("Laskuntunniste ") + teksti(alv(QStringLiteral("Laskuntunniste")).Value())
                        + virheellinen(vb::CStr(v), pvm));
            ++muutoksia;
            alv(pvm).setValue(korvaava);
        }
        if (alv(QStringLiteral("Laskunnumero")).Value().isNull()) {
            f.printLine(QStringLiteral("Laskuntunniste ") + teksti(alv(QStringLiteral("Laskuntunniste")).Value())
                        + QStringLiteral(": Laskunnumero NULL"));
            ++muutoksia;
            alv(QStringLiteral("Laskunnumero")).setValue(t.laskunnumero);
        }
        if (alv(QStringLiteral("Laskuntunniste")).Value().isNull()) {
            f.printLine(QStringLiteral("Laskuntunniste : Laskuntunniste NULL"));
            ++muutoksia;
            alv(QStringLiteral("Laskuntunniste")).setValue(t.seuraavaLaskuntunniste());
        }
        alv.Update();
        alv.MoveNext();
    }
    alv.Close();
    tx.Commit();
    db.Close();

    if (muutoksia > 0)
        se_ReskvirLoppurivit(f);
    f.close();
    return muutoksia;
}

void se_ReskvirLoppurivit(vb::TextFile& f)
{
    f.printLine();
    f.printLine(QStringLiteral("Rivin alussa oleva numero (esim 48:) on reskontratunniste,"));
    f.printLine(QStringLiteral("jonka perusteella löydät tapahtuman reskontran valinnalla"));
    f.printLine(QStringLiteral("Näytä|KaikkiReskontratapahtumat"));
}

void se_ReskvirRaportilla(const QString& varattu, const std::function<int(const QString& raportti)>& kirjoita)
{
    const QString raportti = YritysKansio + QStringLiteral("~reskvir.tmp");
    // The report is the company folder's one work file: another
    // workstation's run keeps it until it ends.
    const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(raportti);
    if (!lukko) {
        forms::MsgBox(varattu, forms::vbExclamation);
        return;
    }
    // Another user's report this user may not write: told before the
    // repair changes anything.
    se_TarkistaTyokannanPaikka(raportti);
    forms::setMousePointer(forms::vbHourglass);
    // Written into a file of the program's own and renamed in: nothing
    // standing at the report's name (a link, a pipe) is written through.
    const QString tyo = vb::ownWorkFileName(raportti);
    const auto poista = qScopeGuard([&] { QFile::remove(tyo); });
    const int loydetty = kirjoita(tyo);
    forms::setMousePointer(forms::vbDefault);
    if (loydetty == 0) {
        // An earlier run's report goes too: its name only, so a link
        // standing there is removed, not the file it leads to. Another
        // user's stays theirs, emptied: the repair has changed the ledger,
        // and a sticky folder would refuse the unlink.
        if (!fe_ToisenKayttajanTyhjennetty(raportti) && ::unlink(QFile::encodeName(raportti).constData()) != 0 &&
            errno != ENOENT)
            vb::raiseFileError(errno, raportti);
        forms::MsgBox(QStringLiteral("Virheitä ei löytynyt."));
        return;
    }
    // Another user's report stays theirs, with its rights: written in
    // place, where a rename would make it this user's.
    if (vb::isOtherUsersFile(raportti))
        vb::writeInPlace(raportti, vb::readFileBytes(tyo));
    else if (std::rename(QFile::encodeName(tyo).constData(), QFile::encodeName(raportti).constData()) != 0)
        vb::raiseFileError(errno, raportti);
    se_AvaaMuistiossa(raportti);
}

void KorjaaReskontranNullitNyt(const QString& tietokanta)
{
    suojattu(4011, "frmVuodet", "mnuKorjaaTietoKanta", OsoitinPalautetaan, [&] {
        if (forms::MsgBox(QStringLiteral("Korjataanko tietokanta ") + tietokanta + QStringLiteral(" ?"),
                          forms::vbYesNo | forms::vbQuestion, QStringLiteral("KORJATAAN TIETOKANTA (invalid use of NULL)"))
            != forms::vbYes)
            return;
        ReskontraTietokanta = vb::resolvePath(tietokanta);
        LaskutusTietokannanPolku = ReskontraTietokanta;
        se_ReskvirRaportilla(QStringLiteral("Toinen työasema korjaa parhaillaan tämän yrityksen tietokantaa. Yritä "
                                            "myöhemmin uudelleen."),
                             [&](const QString& raportti) { return se_KorjaaReskontra(tietokanta, raportti); });
    });
}

} // namespace kolvek
