#include "registers/cardfiles/kentannimet.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/jet/writehold.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "registers/cardfiles/frmNimeaKortistonKentat.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/yrityspolut.h"
#include "shared/system/tyolukko.h"

#include <QFile>
#include <QFileInfo>

namespace kolvek {

namespace {

// The characters a column name cannot hold: ".", "!", "[", "]" and the
// control character 21.
const QString Erikoismerkit = QStringLiteral(".![]") + QChar(21);

QString hakasuluissa(const QString& nimi)
{
    return u'[' + nimi + u']';
}

const QString Rajattu = QStringLiteral("zzRajattu");

// The tables the program keeps in a card file besides the register and the
// payment terms: "zz" keeps them out of the register's list of tables.
QStringList omatTaulut(const jet::Database& db)
{
    QStringList omat;
    const jet::TableDefs taulut = db.TableDefs();
    for (int i = 0; i < taulut.Count(); ++i) {
        const QString nimi = taulut.Item(i).Name();
        if (nimi.startsWith(QLatin1String("zz"), Qt::CaseInsensitive))
            omat.append(nimi);
    }
    return omat;
}

// The path without its last three characters and with the ending instead.
QString kaksonen(const QString& polku, const char* paate)
{
    return polku.left(polku.size() - 3) + QLatin1String(paate);
}

} // namespace

const QList<int>& VapaatSarakkeet()
{
    static const QList<int> sijainnit = [] {
        QList<int> s;
        for (int i = 0; i < AsiakkaatSarakkeet().size(); ++i) {
            if (!fe_OnkoVakiosarake(i))
                s.append(i);
        }
        return s;
    }();
    return sijainnit;
}

bool fe_OnkoVakiosarake(int sijainti)
{
    return (sijainti >= 0 && sijainti <= 17) || (sijainti >= 23 && sijainti <= 26);
}

KentanNimenVirhe fe_TarkistaKenttienNimet(const QStringList& nimet)
{
    const QList<KortistonSarake>& vakiot = AsiakkaatSarakkeet();
    for (int rivi = 0; rivi < nimet.size(); ++rivi) {
        const QString& nimi = nimet[rivi];
        KentanNimenVirhe v;
        v.rivi = rivi;
        if (nimi.isEmpty()) {
            v.teksti = QStringLiteral("Kentän nimi ei voi olla tyhjä");
            return v;
        }
        for (const QChar c : Erikoismerkit) {
            if (nimi.contains(c)) {
                v.teksti = QStringLiteral("Kentän nimessä ei saa olla erikoismerkkejä ") + Erikoismerkit;
                v.otsikko = QStringLiteral("Tarkista kentän nimi");
                v.painikkeet = forms::vbExclamation;
                return v;
            }
        }
        for (int i = 0; i < vakiot.size(); ++i) {
            const QString vakio = QString::fromUtf8(vakiot[i].nimi);
            if (fe_OnkoVakiosarake(i) && nimi.compare(vakio, Qt::CaseInsensitive) == 0) {
                v.teksti = QStringLiteral("Kentännimi ") + vakio
                           + QStringLiteral(" on jo käytössä vakionimisessä kentässä. Määritä kentälle muu nimi.");
                return v;
            }
        }
        for (int toinen = 0; toinen < nimet.size(); ++toinen) {
            if (toinen != rivi && nimi.compare(nimet[toinen], Qt::CaseInsensitive) == 0) {
                v.teksti = QStringLiteral("Kentännimi ") + nimi
                           + QStringLiteral(" esiintyy useammmin kuin kerran. Määritä kentille eri nimet.");
                return v;
            }
        }
    }
    return {};
}

QString fe_NimeamisKysymys(const QString& yritys)
{
    return QStringLiteral("Nimetäänkö yrityksen ") + yritys + QStringLiteral(" asiakaskortiston kentät uudelleen?");
}

void se_NimeaKortistonKentat(const QString& kortisto, const QString& taulu, const QMap<int, QString>& nimet)
{
    const QString tiedosto = vb::resolvePath(kortisto);
    const QString varmuus = kaksonen(tiedosto, "bak");
    const QString tyo = kaksonen(tiedosto, "tmp");
    // A card file named like its own twin would be overwritten by it.
    if (varmuus == tiedosto || tyo == tiedosto)
        vb::raise(75);
    // A database this program still holds would go on writing into the old
    // file once the new one is in its place.
    if (jet::IsDatabaseOpen(tiedosto))
        jet::sql::raiseJet(3045, {kortisto});
    // The card file's write lock, held until the new file is in its place:
    // a card another program stored into the old file meanwhile would be
    // lost with it. Its write waits and then meets the new file (refused,
    // told as a replaced file); the copies below only read.
    jet::WriteHold pito(tiedosto);
    // The work file is this program's from its making to the rename: another
    // program's (another card file of the same name's) is never removed or
    // put in the card file's place.
    const std::unique_ptr<vb::LockFile> tyolukko = fe_VaraaTyotiedosto(tyo);
    if (!tyolukko)
        jet::sql::raiseJet(3045, {tyo});
    jet::Database lukko = jet::OpenDatabase(tiedosto, true, true);
    TietokannanSulkija sulkija(lukko);
    se_KopioiKortisto(tiedosto, varmuus);

    const QList<KortistonSarake>& vakiot = AsiakkaatSarakkeet();
    const jet::Fields vanhat = lukko.TableDefs().Item(taulu).Fields();
    if (vanhat.Count() != vakiot.size())
        vb::raise(3265, QStringLiteral("Taulussa ") + taulu + QStringLiteral(" on ") + QString::number(vanhat.Count())
                            + QStringLiteral(" kenttää, ei ") + QString::number(vakiot.size()) + u'.');
    // The program's own tables of the file go along: a filtered set another
    // workstation shows lives on, and the marks of the counter batches
    // written into the file keep them from going in twice.
    const QStringList omat = omatTaulut(lukko);
    const QList<QPair<QString, qint64>> maarat =
        fe_TaulujenRivimaarat(lukko, QStringList{taulu, QStringLiteral("Maksuehdot")} + omat);

    // The new file under a name of the program's own: whatever stands at
    // the lock's name is neither written nor in the way. A stopped run's
    // goes.
    vb::removeLeftWorkFiles(tyo);
    const QString uusi = vb::ownWorkFileName(tyo);
    siivoten(
        [&] {
            jet::Database db = jet::CreateDatabase(uusi, JetKieliasetus);
            TietokannanSulkija tyonSulkija(db);
            const QString lahde = jet::sql::quoteText(tiedosto);
            // The table under the new names by position, its rows in order.
            const auto nimetyksi = [&](const QString& nimi, const jet::Fields& sarakkeet) {
                jet::TableDef uusi = db.CreateTableDef(nimi);
                QStringList kohteet, lahteet;
                for (int i = 0; i < vakiot.size(); ++i) {
                    const QString sarake = nimet.value(i, QString::fromUtf8(vakiot[i].nimi));
                    // Every column keeps its type and size: the discount and
                    // the counters stay numbers.
                    const jet::Field vanha = sarakkeet.Item(i);
                    jet::Field kentta = uusi.CreateField(sarake, vanha.Type(), vanha.Size());
                    kentta.setAllowZeroLength(true);
                    uusi.Fields().Append(kentta);
                    kohteet.append(hakasuluissa(sarake));
                    lahteet.append(hakasuluissa(vanha.Name()));
                }
                db.TableDefs().Append(uusi);
                db.Execute(QStringLiteral("INSERT INTO ") + hakasuluissa(nimi) + QStringLiteral(" (")
                           + kohteet.join(u',') + QStringLiteral(") SELECT ") + lahteet.join(u',')
                           + QStringLiteral(" FROM ") + hakasuluissa(nimi) + QStringLiteral(" IN ") + lahde);
            };
            nimetyksi(taulu, vanhat);
            db.Execute(QStringLiteral("SELECT Maksuehdot.* INTO Maksuehdot FROM Maksuehdot IN ") + lahde);
            for (const QString& oma : omat) {
                // The filtered set has the register's columns, and so their
                // new names.
                const jet::Fields sarakkeet = lukko.TableDefs().Item(oma).Fields();
                if (oma.compare(Rajattu, Qt::CaseInsensitive) == 0 && sarakkeet.Count() == vakiot.size())
                    nimetyksi(oma, sarakkeet);
                else
                    db.Execute(QStringLiteral("SELECT ") + hakasuluissa(oma) + QStringLiteral(".* INTO ")
                               + hakasuluissa(oma) + QStringLiteral(" FROM ") + hakasuluissa(oma)
                               + QStringLiteral(" IN ") + lahde);
            }
            db.Close();
            se_KorvaaKortistoUudella(uusi, tiedosto, maarat);
        },
        [&] { QFile::remove(uusi); });
}

void NimeaAsiakaskortistonKentatNyt(const QString& kansio)
{
    suojattu(0, "KoMuokkaa", "NimeaAsiakaskortistonKentat", OsoitinPalautetaan, [&] {
        const QString perus = kansio + QStringLiteral("perus.oma");
        const QString yritys = fe_LueIniHiljaa(perus, QString(), QStringLiteral("NIMI"));
        const QString polku = fe_LueIniHiljaa(perus, QString(), QStringLiteral("ASIAKKAAT"));
        frmNimeaKortistonKentat& f = forms::get<frmNimeaKortistonKentat>();
        f.Yritys = yritys;
        f.Kortisto = fe_Yrityspolku(polku, kansio);
        f.Taulu = QStringLiteral("Asiakkaat");
        f.setCaption(QStringLiteral("Nimeä asiakaskortiston kentät - ") + yritys + QStringLiteral(" - ") + polku);
        if (!f.LueKentat()) {
            forms::Unload(f);
            return;
        }
        f.Show(forms::vbModal);
    });
}

} // namespace kolvek
