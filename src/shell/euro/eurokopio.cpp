#include "shell/euro/eurokopio.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/filereader.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/system/tyolukko.h"
#include "shared/values/eurolauseet.h"
#include "shell/euro/frmKysyEuroHakemisto.h"
#include "shell/settings/perustiedot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace kolvek {

namespace {

struct Sarakkeet {
    const char* taulu;
    QStringList kentat;
};

const QStringList Rivisarakkeet = {QStringLiteral("a-hinta"), QStringLiteral("yhteensä mk"), QStringLiteral("ale mk"),
                                   QStringLiteral("netto mk"), QStringLiteral("alv mk"), QStringLiteral("brutto mk")};
const QStringList Otsikkosarakkeet = {QStringLiteral("Ale mk"), QStringLiteral("Loppusumma")};

QString ilmanErotinta(QString kansio)
{
    while (kansio.size() > 1 && (kansio.endsWith(u'/') || kansio.endsWith(u'\\')))
        kansio.chop(1);
    return kansio;
}

std::function<void(const QString&, const QString&)> g_vaiheKuuntelija;

void vaihe(const char* nimi, const QString& kansio)
{
    if (g_vaiheKuuntelija)
        g_vaiheKuuntelija(QString::fromLatin1(nimi), kansio);
}

// Every money column of the files of one kind in the folder, by the rounded
// euro statement; the report names the statement that failed.
bool muunnaKannat(const QString& kansio, const QString& peite, int kutsurivi, const char* rutiini,
                  const QList<Sarakkeet>& taulut, bool alvErittely)
{
    QString lause;
    return kasitellen(
        [&] {
            const QString polku = vb::withSlash(kansio);
            for (const QString& nimi : vb::listFiles(polku + peite)) {
                lause = polku + nimi;
                jet::Database kanta = jet::OpenDatabase(polku + nimi);
                const auto muunna = [&](const QString& taulu, const QString& kentta) {
                    lause = EuroiksiPyoristaenLause(taulu, kentta);
                    // A database without the order or delivery-note tables.
                    sietaen({3078}, [&] { MuunnaKenttaEuroiksiPyoristaen(kanta, taulu, kentta); });
                };
                for (const Sarakkeet& t : taulut) {
                    for (const QString& kentta : t.kentat)
                        muunna(QString::fromUtf8(t.taulu), kentta);
                }
                if (alvErittely) {
                    const QString taulu = QStringLiteral("ALV-erittely");
                    lause = taulu;
                    QStringList kentat;
                    const jet::Fields kentatNyt = kanta.TableDefs()(taulu).Fields();
                    for (int i = 0; i < kentatNyt.Count(); ++i) {
                        if (kentatNyt(i).Type() == jet::dbDouble)
                            kentat << kentatNyt(i).Name();
                    }
                    for (const QString& kentta : kentat)
                        muunna(taulu, kentta);
                }
                kanta.Close();
                vaihe("kanta", kansio);
            }
            return true;
        },
        [&] {
            raportoi(kutsurivi, QStringLiteral("EuroMuunnos:") + QString::fromUtf8(rutiini), lause,
                     OsoitinPalautetaan);
            return false;
        });
}

// A settings-named file that is a database (the work-session stamp): its
// lines are not text.
bool onTietokanta(const QString& polku)
{
    return jet::sql::isDatabaseFile(vb::resolvePath(polku));
}

// The line with its first mention of the source folder pointing into the
// target. Only the whole folder counts: "firma" is not the start of
// "firmanimi". Matched without regard to case, as the old paths were
// written; the rest of the line keeps its spelling.
QString vaihdaPolku(const QString& rivi, const QString& lahde, const QString& kohde)
{
    for (qsizetype i = rivi.indexOf(lahde, 0, Qt::CaseInsensitive); i >= 0;
         i = rivi.indexOf(lahde, i + 1, Qt::CaseInsensitive)) {
        const qsizetype loppu = i + lahde.size();
        if (loppu == rivi.size() || rivi[loppu] == u'/' || rivi[loppu] == u'\\')
            return rivi.left(i) + kohde + rivi.mid(loppu);
    }
    return rivi;
}

const QString Tyokansionalku = QStringLiteral("~eurokopio-");

// What belongs to the source's live files and running programs: SQLite's
// journal beside a database another program writes, and the locks.
bool kuuluuLahteelle(const QString& nimi)
{
    const QString n = nimi.toLower();
    return n.endsWith(QLatin1String("-journal")) || n.endsWith(QLatin1String("-wal")) ||
           n.endsWith(QLatin1String("-shm")) || n.endsWith(QLatin1String(".lock"));
}

// The bytes of the file into a new file of the work folder, read through
// the runtime, which keeps the locks this program holds on the file.
void kopioiTavut(const QString& lahde, const QString& kohde)
{
    const std::unique_ptr<QIODevice> sisaan = vb::openForReading(lahde);
    if (!sisaan)
        vb::raise(70);
    QFile ulos(kohde);
    if (!ulos.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        vb::raise(75);
    vb::copyBytesInto(*sisaan, ulos);
    if (!ulos.flush())
        vb::raise(ulos.error() == QFileDevice::ResourceError ? 61 : 75);
}

// A database is copied while this program holds its write lock: no other
// program is amid a save of it, and none commits one before the copy is
// whole. One that another program writes now raises (3212 or the like,
// after the database layer's wait). A file the engine does not read as a
// database is only bytes; a read-only one is copied under the read lock.
void kopioiTietokanta(const QString& lahde, const QString& kohde)
{
    const auto lukiten = [&](bool vainLuku) {
        std::shared_ptr<jet::sql::Connection> yhteys = jet::sql::Connection::open(lahde, false, vainLuku);
        siivoten(
            [&] {
                yhteys->begin();
                yhteys->tableNames();
                kopioiTavut(lahde, kohde);
            },
            [&] { yhteys->close(); });
        yhteys->close();
    };
    switch (sietaen({3051, 3049, 3027}, [&] { lukiten(false); })) {
    case 0:
        return;
    case 3027:
        lukiten(true);
        return;
    default:
        QFile::remove(kohde);
        kopioiTavut(lahde, kohde);
        return;
    }
}

// Errors of another program's lock on a database.
bool onToisenLukko(int numero)
{
    return numero == 3211 || numero == 3212 || numero == 3218 || numero == 3260 || numero == 3356 || numero == 3045;
}

// Every normal file of the company folder into the work folder. A file that
// cannot be copied now is told, and the run stops: false. A file removed
// meanwhile (another program's work file) is passed over.
bool kopioiYritys(const QString& lahde, const QString& tyo)
{
    for (const QString& nimi : vb::listFiles(vb::withSlash(lahde) + QStringLiteral("*.*"))) {
        if (nimi.startsWith(u'.') || kuuluuLahteelle(nimi))
            continue;
        const QString tiedosto = vb::resolvePath(vb::withSlash(lahde) + nimi);
        const QString kopio = vb::withSlash(tyo) + nimi;
        const bool kopioitu = kasitellen(
            [&] {
                if (onTietokanta(tiedosto))
                    kopioiTietokanta(tiedosto, kopio);
                else
                    kopioiTavut(tiedosto, kopio);
                return true;
            },
            [&] {
                QFile::remove(kopio);
                if (!QFileInfo::exists(tiedosto))
                    return true;
                const vb::ErrObject& virhe = vb::Err();
                const QString syy =
                    onToisenLukko(virhe.Number)
                        ? QStringLiteral("\nei voi nyt kopioida, koska toinen ohjelma käyttää sitä.\n\n"
                                         "Yritä uudelleen, kun muut ohjelmat eivät käytä yrityksen tiedostoja.")
                        : QStringLiteral("\nei voi kopioida:\n") + virhe.Description;
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Laskutusaineistoa ei kopioitu euroiksi: tiedostoa\n") + tiedosto + syy,
                              forms::vbExclamation, QStringLiteral("Laskutusaineiston kopiointi euroiksi"));
                return false;
            });
        if (!kopioitu)
            return false;
        vaihe("tiedosto", tyo);
    }
    return true;
}

// The lock of a work folder; none when another running program holds it or
// no lock can be made in the program folder.
std::unique_ptr<vb::LockFile> varaaTyokansio(const QString& tyo)
{
    return nielaise("a program folder without room for the lock has no work folder either",
                    std::unique_ptr<vb::LockFile>(), [&] { return fe_VaraaTyotiedosto(tyo); });
}

void poistaTyokansio(const QString& tyo)
{
    if (!tyo.isEmpty())
        QDir(tyo).removeRecursively();
}

// The work folders (and their locks) of copies that never finished: ones a
// running program holds are its copies being built.
void poistaKeskeneraiset(const QString& ohjelma)
{
    const QDir kansio(vb::resolvePath(ohjelma));
    const QStringList peite = {Tyokansionalku + u'*'};
    QStringList nimet = kansio.entryList(peite, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& lukko : kansio.entryList(peite, QDir::Files | QDir::Hidden)) {
        if (lukko.endsWith(QLatin1String(".lock")) && !nimet.contains(lukko.chopped(5)))
            nimet << lukko.chopped(5);
    }
    for (const QString& nimi : nimet) {
        const QString tyo = kansio.filePath(nimi);
        if (const std::unique_ptr<vb::LockFile> lukko = varaaTyokansio(tyo))
            poistaTyokansio(tyo);
    }
}

QString ensimmainenKysymys()
{
    return QStringLiteral("Huomautus!\n"
                          "Jotta laskutusaineiston voi kopioida euroiksi\n"
                          "(1) alkuperäisen aineiston tulee olla markoissa\n"
                          "(2) samalla istunnolla ei saa olla käyty\n"
                          "    muokkaamassa laskutusaineistoa\n"
                          "    (tarvittaessa sulje laskutusohjelma ja\n"
                          "    käynnistä se uudelleen)\n"
                          "Kopioidaanko laskutusaineisto nyt euroiksi?");
}

QString toinenKysymys(const QString& lahde, const QString& kohde)
{
    // Read without Perustieto, which would write a missing file into the
    // company that is to stay as it was.
    const QString nimi = nielaise("a company without basic settings is named by nothing", QString(), [] {
        return fe_EnsimmainenAvaimenArvo(YritysKansio + QStringLiteral("perus.oma"), QStringLiteral("NIMI"));
    });
    return QStringLiteral("Muunnetaan euroiksi yrityksen \n") + nimi + QStringLiteral(" laskutusaineisto.\n\n") +
           QStringLiteral("Kopioidaan hakemiston \n") + lahde + QStringLiteral("\naineisto hakemistoon\n") + kohde +
           QStringLiteral("\n ja muunnetaan se euroiksi.");
}

void kirjoitaLoki(const QString& kohde)
{
    const QString loki = YritysKansio + QStringLiteral("muunnett.oma");
    const QString avaimet[6][2] = {
        {QStringLiteral("TÄMÄON"), QStringLiteral("EUROMUUNNOSLOKI")},
        {QStringLiteral("LÄHDEHAKEMISTO"), YritysKansio},
        {QStringLiteral("KOHDEHAKEMISTO"), kohde},
        {QStringLiteral("PÄIVÄMÄÄRÄ"), vb::CStr(vb::Variant::fromDate(vb::Date()))},
        {QStringLiteral("KELLO"), vb::CStr(vb::Variant::fromDate(vb::Time()))},
        {QStringLiteral("TILA"), QStringLiteral("valmis")},
    };
    for (const auto& a : avaimet)
        se_IniKirjoita(loki, QString(), a[0], a[1]);
}

} // namespace

QString EuroKohdeKansio()
{
    return arvoSuojattu(4006, "EuroMuunnos", "EuroKohdeKansio", OsoitinEnnallaan, QString(), [] {
        const QString kansio = ilmanErotinta(YritysKansio);
        QString ehdokas = kansio.mid(kansio.lastIndexOf(u'/') + 1).left(4) + QStringLiteral("euro");
        const QString ohjelma = vb::withSlash(vb::programFolder());
        for (int n = 1; n <= 10; ++n) {
            if (!vb::fileExists(ohjelma + ehdokas) && !vb::folderExists(ohjelma + ehdokas))
                return ehdokas;
            ehdokas = ehdokas.chopped(1) + QString::number(n);
        }
        return QString();
    });
}

bool MuunnaLaskutustietokannat(const QString& kansio)
{
    const QList<Sarakkeet> taulut = {
        {"Reskontra",
         {QStringLiteral("Kassa-mk"), QStringLiteral("Laskutettu mk"), QStringLiteral("Avoinna mk"),
          QStringLiteral("Viimeisin suoritus mk"), QStringLiteral("Suoritusta mk"), QStringLiteral("Ylikorkoa mk"),
          QStringLiteral("Kassa-alea mk")}},
        {"Laskuotsikot", Otsikkosarakkeet},
        {"Tuoterivit", Rivisarakkeet},
        {"Laheteotsikot", Otsikkosarakkeet},
        {"Laheterivit", Rivisarakkeet},
        {"Tilausotsikot", Otsikkosarakkeet},
        {"Tilausrivit", Rivisarakkeet},
    };
    return muunnaKannat(kansio, QStringLiteral("*.zeb"), 4002, "MuunnaLaskutustietokannat", taulut, true);
}

bool MuunnaTuotekortistot(const QString& kansio)
{
    const QList<Sarakkeet> taulut = {
        {"Tuotteet",
         {QStringLiteral("Ostohinta"), QStringLiteral("Myyntihinta"), QStringLiteral("Myyntihinta2"),
          QStringLiteral("Myyntihinta3"), QStringLiteral("Myyty mk"), QStringLiteral("Ostettu mk")}},
    };
    return muunnaKannat(kansio, QStringLiteral("*.zup"), 4003, "MuunnaTuotekortistot", taulut, false);
}

bool MuunnaAsiakaskortistot(const QString& kansio)
{
    const QList<Sarakkeet> taulut = {{"Asiakkaat", {QStringLiteral("Ostanut mk")}}};
    return muunnaKannat(kansio, QStringLiteral("*.zoc"), 4004, "MuunnaAsiakaskortistot", taulut, false);
}

bool fe_OnEurokopionTyokansio(const QString& nimi)
{
    return nimi.startsWith(Tyokansionalku, Qt::CaseInsensitive);
}

void se_AsetaEurokopionVaiheKuuntelija(std::function<void(const QString&, const QString&)> kuuntelija)
{
    g_vaiheKuuntelija = std::move(kuuntelija);
}

bool VaihdaPerustietojenHakemistopolku(const QString& lahde, const QString& kohde, const QString& tyokansio)
{
    const QString kansio = tyokansio.isEmpty() ? kohde : tyokansio;
    const QString penni = QStringLiteral("PENNINPYÖRISTYS = ");
    const QString yksikko = QStringLiteral("RAHAYKSIKKÖ = ");
    QString kuvaus;
    // One flag for the whole run: the unit line goes into every file before
    // the first that has one of its own.
    bool yksikkoNahty = false;
    return kasitellen(
        [&] {
            for (const QString& nimi : vb::listFiles(vb::withSlash(kansio) + QStringLiteral("*.oma"))) {
                const QString lahdeTiedosto = vb::withSlash(lahde) + nimi;
                const QString kohdeTiedosto = vb::withSlash(kansio) + nimi;
                kuvaus = lahdeTiedosto + QStringLiteral("->") + kohdeTiedosto + QStringLiteral(":");
                if (onTietokanta(lahdeTiedosto))
                    continue;
                QStringList rivit;
                for (QString rivi : fe_AsetustiedostonRivit(lahdeTiedosto)) {
                    kuvaus = lahdeTiedosto + QStringLiteral("->") + kohdeTiedosto + QStringLiteral(":") + rivi;
                    rivi = vaihdaPolku(rivi, lahde, kohde);
                    if (rivi.startsWith(penni)) {
                        rivi = penni + QStringLiteral("e");
                    } else if (rivi.startsWith(yksikko)) {
                        rivi = yksikko + QStringLiteral("EURO");
                        yksikkoNahty = true;
                    } else if (rivi.endsWith(QStringLiteral("mk"))) {
                        rivi = rivi.chopped(2) + QStringLiteral("euro");
                    }
                    rivit << rivi;
                }
                if (!yksikkoNahty)
                    rivit << yksikko + QStringLiteral("EURO");
                KorvaaTiedostoRiveilla(kohdeTiedosto, rivit);
            }
            return true;
        },
        [&] {
            raportoi(4005, "EuroMuunnos:VaihdaPerustietojenHakemistopolku", kuvaus, OsoitinPalautetaan);
            return false;
        });
}

void KopioiEuroiksiNyt()
{
    QString tyo;
    // Held from the name's choice to the rename: the next copy removes only
    // work folders nobody holds, and two programs never build one name.
    std::unique_ptr<vb::LockFile> lukko;
    // From the work folder's making to the rename: a run that stops in
    // between removes it.
    bool kesken = false;
    kasitellen(
        [&] {
            if (forms::MsgBox(ensimmainenKysymys(), forms::vbYesNo | forms::vbInformation,
                              QStringLiteral("Laskutusaineiston kopiointi euroiksi")) != forms::vbYes)
                return;
            const QString ohjelma = vb::withSlash(vb::programFolder());
            poistaKeskeneraiset(ohjelma);
            auto& ikkuna = forms::get<frmKysyEuroHakemisto>();
            ikkuna.lblAppPath->setCaption(ohjelma);
            ikkuna.txtEuroHakemisto->setText(EuroKohdeKansio());
            QString kohde;
            for (;;) {
                Peruttu = -1;
                ikkuna.Show(forms::vbModal);
                if (Peruttu != 0)
                    return;
                const QString nimi = ikkuna.txtEuroHakemisto->text();
                kohde = ohjelma + nimi;
                tyo = ohjelma + Tyokansionalku + nimi;
                lukko = varaaTyokansio(tyo);
                // Taken since the window looked, or being copied into by another program.
                if (lukko && !vb::pathExists(kohde))
                    break;
                lukko.reset();
                forms::MsgBox(QStringLiteral("Hakemisto on jo olemassa. Anna hakemistolle toinen nimi."));
            }
            const QString lahde = ilmanErotinta(YritysKansio);
            if (forms::MsgBox(toinenKysymys(lahde, kohde), forms::vbYesNo | forms::vbQuestion,
                              QStringLiteral("Muunnetaan laskutusaineisto euroiksi")) != forms::vbYes)
                return;
            forms::setMousePointer(forms::vbHourglass);
            // One a killed run of the same name left, its lock now ours.
            poistaTyokansio(tyo);
            if (!QDir().mkdir(tyo))
                vb::raise(75);
            kesken = true;
            const auto muunna = [&] {
                if (!kopioiYritys(YritysKansio, tyo))
                    return false;
                vaihe("kopioitu", tyo);
                return MuunnaLaskutustietokannat(tyo) && MuunnaTuotekortistot(tyo) && MuunnaAsiakaskortistot(tyo) &&
                       VaihdaPerustietojenHakemistopolku(lahde, kohde, tyo);
            };
            if (!muunna()) {
                poistaTyokansio(tyo);
                kesken = false;
                forms::setMousePointer(forms::vbDefault);
                return;
            }
            vaihe("muunnettu", tyo);
            if (!vb::renameNoReplace(tyo, kohde)) {
                if (!vb::pathExists(kohde))
                    vb::raise(75);
                poistaTyokansio(tyo);
                kesken = false;
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Hakemisto ") + kohde +
                                  QStringLiteral(" tehtiin muualta kopioinnin aikana. Laskutusaineistoa ei kopioitu euroiksi."),
                              forms::vbExclamation, QStringLiteral("Laskutusaineiston kopiointi euroiksi"));
                return;
            }
            kesken = false;
            vaihe("nimetty", kohde);
            lukko.reset();
            kirjoitaLoki(kohde);
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Muunnettu!"), forms::vbExclamation,
                          QStringLiteral("Laskutusaineiston muuntaminen euroiksi"));
        },
        [&] {
            raportoi(4006, "EuroMuunnos", "KopioiEuroiksi", OsoitinPalautetaan);
            if (kesken)
                poistaTyokansio(tyo);
        });
}

} // namespace kolvek
