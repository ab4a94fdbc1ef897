#include "invoicing/deleting/vanhojenpoisto.h"

#include "invoicing/deleting/laskunpoisto.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"

#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QScopeGuard>

namespace kolvek {

namespace {

const QString Otsikko = QStringLiteral("Vanhojen laskujen poistaminen");
const QString Toisaalla = QStringLiteral(
    "Toisella työasemalla poistetaan juuri vanhoja laskuja. Yritä myöhemmin uudelleen.");

// How long a purge waits for another workstation's purge.
int g_odotus = 60000;

bool loppuuK(const QString& teksti)
{
    return teksti.endsWith(u'K');
}

// A path inside IN '…': its quotes doubled.
QString lainattu(const QString& polku)
{
    QString p = polku;
    return u'\'' + p.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The candidates' condition; the range texts are the two parameters.
QString ehto(const Poistorajaus& r)
{
    const QString f = u'[' + r.kentta + u']';
    if (r.kentta == QStringLiteral("Päivämäärä") || r.kentta == QStringLiteral("Eräpäivä"))
        return QStringLiteral("(NOT ISNULL(") + f + QStringLiteral(")) AND ISDATE(") + f + QStringLiteral(") AND CDate(")
               + f + QStringLiteral(") BETWEEN DateValue(?) AND DateValue(?)");
    const QString vali = QStringLiteral("Val(") + f + QStringLiteral(") BETWEEN Val(?) AND Val(?)");
    if (r.kentta == QLatin1String("Laskunnumero") && loppuuK(r.alku))
        return QStringLiteral("Right(") + f + QStringLiteral(",1) = 'K' AND (") + vali + u')';
    return vali;
}

using Rivimaarat = QList<QPair<QString, qint64>>;

Rivimaarat rivimaarat(const jet::Database& db)
{
    Rivimaarat maarat;
    const jet::TableDefs taulut = db.TableDefs();
    for (int i = 0; i < taulut.Count(); ++i)
        maarat.append({taulut.Item(i).Name(), qint64(taulut.Item(i).RecordCount())});
    return maarat;
}

// The backup must open and hold every table with as many rows.
void tarkistaKopio(const QString& kopio, const Rivimaarat& alkuperaiset)
{
    jet::Database db = jet::OpenDatabase(kopio, false, true);
    const Rivimaarat uudet = rivimaarat(db);
    db.Close();
    for (const auto& taulu : alkuperaiset) {
        if (!uudet.contains(taulu))
            jet::sql::raiseJet(3049, {kopio});
    }
}

} // namespace

Rajausvirhe fe_TarkistaPoistorajaus(const Poistorajaus& r)
{
    if (r.kentta == QStringLiteral("Päivämäärä") || r.kentta == QStringLiteral("Eräpäivä")) {
        if (!vb::IsDate(r.alku)) {
            forms::MsgBox(QStringLiteral("Alkupäivä ") + r.alku
                          + QStringLiteral(" ei ole oikeaa päivämäärämuotoa. Syötä esimerkiksi 1.12.1999"));
            return Rajausvirhe::Alku;
        }
        if (!vb::IsDate(r.loppu)) {
            forms::MsgBox(QStringLiteral("Loppupäivä ") + r.loppu
                          + QStringLiteral(" ei ole oikeaa päivämäärämuotoa. Syötä esimerkiksi 31.8.2000"));
            return Rajausvirhe::Loppu;
        }
    }
    if (r.kentta == QLatin1String("Laskunnumero") && loppuuK(r.alku) != loppuuK(r.loppu)) {
        forms::MsgBox(QStringLiteral("Jos haluat poistaa kuitteja, syötä sekä alku- että loppulaatikkoon "
                                     "kuitinnumero, esimerkiksi 123K"));
        return Rajausvirhe::Alku;
    }
    if (r.kaikki
        && forms::MsgBox(QStringLiteral("Haluatko poistaa myös AVOIMIA laskuja?"),
                         forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("Laskujen poistaminen"))
               != forms::vbYes)
        return Rajausvirhe::Peruttu;
    return Rajausvirhe::Ei;
}

QString fe_PoistonVarmuuskopio(const QString& tietokanta)
{
    const QString runko = tietokanta.left(tietokanta.size() - 3);
    for (int i = 1; i <= 999; ++i) {
        const QString nimi = runko + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(nimi))
            return nimi;
    }
    return {};
}

QString fe_PoistonKeskenerainenKopio(const QString& tietokanta)
{
    return tietokanta + QStringLiteral(".kopio-kesken");
}

void se_AsetaPoistonOdotus(int millisekunnit)
{
    g_odotus = millisekunnit;
}

bool HavitaVanhatLaskut(const QString& tietokanta, const Poistorajaus& rajaus)
{
    // The candidates, in the program folder's work file; that folder may be
    // the company root that workstations share, so the file is one
    // purge's at a time and goes once its identifiers are read.
    const QString lukonNimi = OhjelmaKansio + QStringLiteral("~pois2.tmp");
    QStringList tunnisteet;
    {
        const std::unique_ptr<vb::LockFile> tyolukko = fe_OdotaTyotiedostoa(lukonNimi, g_odotus);
        if (!tyolukko) {
            forms::MsgBox(Toisaalla, forms::vbExclamation, Otsikko);
            return false;
        }
        // Under a name of the program's own: whatever stands at the lock's
        // name is neither written nor in the way. A stopped purge's goes.
        vb::removeLeftWorkFiles(OhjelmaKansio + QStringLiteral("pois2"));
        const QString tyotiedosto = vb::ownWorkFileName(OhjelmaKansio + QStringLiteral("pois2"));
        const auto poista = qScopeGuard([&] { QFile::remove(tyotiedosto); });
        jet::Database tyo = jet::CreateDatabase(tyotiedosto, JetKieliasetus);
        tyo.Execute(QStringLiteral("SELECT [Laskuotsikot].* INTO Poistettavat FROM Laskuotsikot IN ")
                        + lainattu(tietokanta) + QStringLiteral(" WHERE ") + ehto(rajaus),
                    {vb::Variant(rajaus.alku), vb::Variant(rajaus.loppu)});
        // Open and partly paid invoices stay unless all go.
        if (!rajaus.kaikki)
            tyo.Execute(QStringLiteral("DELETE * FROM Poistettavat WHERE Laskuntunniste IN (SELECT Laskuntunniste "
                                       "FROM Reskontra IN ")
                        + lainattu(tietokanta) + QStringLiteral(" WHERE Tila = '1' OR Tila = '2')"));
        jet::Recordset rs =
            tyo.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM Poistettavat"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const vb::Variant v = rs(0).Value();
            tunnisteet << (v.isNull() ? QString() : vb::CStr(v));
        }
        rs.Close();
        tyo.Close();
    }
    PoistonVaihe(QStringLiteral("ehdokkaat"));
    if (tunnisteet.isEmpty()) {
        forms::MsgBox(QStringLiteral("Valitsemallasi välillä ei ole poistettavia laskuja."));
        return false;
    }
    if (forms::MsgBox(QStringLiteral("Valitsemallasi välillä oli ") + QString::number(tunnisteet.size())
                          + QStringLiteral(" laskua tai kuittia. Poistetaanko ne?"),
                      forms::vbYesNo | forms::vbDefaultButton2, Otsikko)
        != forms::vbYes)
        return false;

    forms::setMousePointer(forms::vbHourglass);
    // The turn, the backups and the unfinished copy are named from the file
    // itself, as every workstation names them however it reached the file.
    const QString tiedosto = fe_LukkojenPohja(tietokanta);
    if (fe_PoistonVarmuuskopio(tiedosto).isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral(
            "Olet poistanut vanhoja laskuja jo noin tuhat kertaa. Poista harkintasi mukaan c:\\hubra-kansion alta "
            "firman kansion alta firma.001, firma.002 jne. -nimisiä tiedostoja, joissa on vanhoja poistamattomia "
            "aineistoja ja yritä sitten tätä poistotoimintoa uudelleen."));
        return false;
    }
    // Purges of one file take turns between workstations: the backup's
    // number is taken and the file compacted by one at a time. The lock
    // is held until the compaction is done.
    const std::unique_ptr<vb::LockFile> vuoro = fe_OdotaTyotiedostoa(
        tiedosto + QStringLiteral(".poisto"), g_odotus, QStringLiteral("tiedoston ") + QFileInfo(tietokanta).fileName());
    if (!vuoro) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(Toisaalla, forms::vbExclamation, Otsikko);
        return false;
    }
    // The compaction writes the file back: nothing of the program may hold it.
    jet::CloseAllDatabases();
    {
        jet::Database db = jet::OpenDatabase(tietokanta);
        // The write lock is held from the counting through the backup to the
        // deletions: the backup is the file exactly as the deletions find it.
        jet::Transaction tapahtuma(db);
        // Named under the purge's lock: another workstation's purge has
        // written its backup by the time this one gets here.
        const QString varmuuskopio = fe_PoistonVarmuuskopio(tiedosto);
        if (varmuuskopio.isEmpty())
            vb::raise(58);
        // The copy is written under a name of its own and gets its number
        // only when whole: a purge killed halfway leaves no numbered file
        // that is not a backup. What such a purge left is removed here,
        // under the lock, so it is no other purge's copy in the making.
        const QString kesken = fe_PoistonKeskenerainenKopio(tiedosto);
        if (QFileInfo::exists(kesken) && !QFile::remove(kesken))
            vb::raise(75);
        const Rivimaarat maarat = rivimaarat(db);
        jet::CompactDatabase(tietokanta, kesken, db.locale());
        siivoten(
            [&] {
                tarkistaKopio(kesken, maarat);
                PoistonVaihe(QStringLiteral("kopio kesken"));
                if (!vb::renameNoReplace(kesken, varmuuskopio))
                    vb::raise(58);
            },
            [&] { QFile::remove(kesken); });
        PoistonVaihe(QStringLiteral("varmuuskopio"));
        // The identifiers go in groups: one statement per group, not per row.
        constexpr qsizetype Ryhma = 500;
        for (const char* taulu : {"Laskuotsikot", "ALV-erittely", "Tuoterivit", "Reskontra"}) {
            for (qsizetype alku = 0; alku < tunnisteet.size(); alku += Ryhma) {
                QList<vb::Variant> arvot;
                for (const QString& tunniste : tunnisteet.mid(alku, Ryhma))
                    arvot << vb::Variant(tunniste);
                QStringList paikat(arvot.size(), QStringLiteral("?"));
                db.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu)
                               + QStringLiteral("] WHERE Laskuntunniste IN (") + paikat.join(u',') + u')',
                           arvot);
            }
            PoistonVaihe(QString::fromUtf8(taulu));
        }
        tapahtuma.Commit();
        db.Close();
    }
    // A copy beside it, checked and written back into it (KorjaaTietokanta).
    KorjaaTietokanta(tietokanta);
    forms::setMousePointer(forms::vbDefault);
    return true;
}

} // namespace kolvek
