#include "shell/euro/eurokopio.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/textfile.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/eurolauseet.h"
#include "shell/euro/frmKysyEuroHakemisto.h"
#include "shell/settings/perustiedot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    QFile f(vb::resolvePath(polku));
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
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

// Every file of the source folder arrived whole: se_KopioiHakemisto reports
// a failed file and goes on.
bool kopioituKokonaan(const QString& lahde, const QString& kohde)
{
    for (const QString& nimi : vb::listFiles(vb::withSlash(lahde) + QStringLiteral("*.*"))) {
        const QFileInfo kopio(vb::withSlash(kohde) + nimi);
        if (!kopio.isFile() || kopio.size() != QFileInfo(vb::resolvePath(vb::withSlash(lahde) + nimi)).size())
            return false;
    }
    return true;
}

void poistaKohde(const QString& kohde)
{
    if (!kohde.isEmpty())
        QDir(kohde).removeRecursively();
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

bool VaihdaPerustietojenHakemistopolku(const QString& lahde, const QString& kohde)
{
    const QString penni = QStringLiteral("PENNINPYÖRISTYS = ");
    const QString yksikko = QStringLiteral("RAHAYKSIKKÖ = ");
    QString kuvaus;
    // One flag for the whole run: the unit line goes into every file before
    // the first that has one of its own.
    bool yksikkoNahty = false;
    return kasitellen(
        [&] {
            for (const QString& nimi : vb::listFiles(vb::withSlash(kohde) + QStringLiteral("*.oma"))) {
                const QString lahdeTiedosto = vb::withSlash(lahde) + nimi;
                const QString kohdeTiedosto = vb::withSlash(kohde) + nimi;
                kuvaus = lahdeTiedosto + QStringLiteral("->") + kohdeTiedosto + QStringLiteral(":");
                if (onTietokanta(lahdeTiedosto))
                    continue;
                QStringList rivit;
                for (QString rivi : vb::readLines(lahdeTiedosto)) {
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
    QString kohde;
    // From the copy's start to the log: a run that stops in between leaves
    // no target folder.
    bool kesken = false;
    kasitellen(
        [&] {
            if (forms::MsgBox(ensimmainenKysymys(), forms::vbYesNo | forms::vbInformation,
                              QStringLiteral("Laskutusaineiston kopiointi euroiksi")) != forms::vbYes)
                return;
            const QString ohjelma = vb::withSlash(vb::programFolder());
            auto& ikkuna = forms::get<frmKysyEuroHakemisto>();
            ikkuna.lblAppPath->setCaption(ohjelma);
            ikkuna.txtEuroHakemisto->setText(EuroKohdeKansio());
            Peruttu = -1;
            ikkuna.Show(forms::vbModal);
            if (Peruttu != 0)
                return;
            kohde = ohjelma + ikkuna.txtEuroHakemisto->text();
            const QString lahde = ilmanErotinta(YritysKansio);
            if (forms::MsgBox(toinenKysymys(lahde, kohde), forms::vbYesNo | forms::vbQuestion,
                              QStringLiteral("Muunnetaan laskutusaineisto euroiksi")) != forms::vbYes) {
                fe_PoistaHakemisto(kohde);
                return;
            }
            kesken = true;
            forms::setMousePointer(forms::vbHourglass);
            se_KopioiHakemisto(YritysKansio, vb::withSlash(kohde));
            const bool muunnettu = kopioituKokonaan(YritysKansio, kohde) && MuunnaLaskutustietokannat(kohde) &&
                                   MuunnaTuotekortistot(kohde) && MuunnaAsiakaskortistot(kohde) &&
                                   VaihdaPerustietojenHakemistopolku(lahde, kohde);
            if (!muunnettu) {
                poistaKohde(kohde);
                forms::setMousePointer(forms::vbDefault);
                return;
            }
            kesken = false;
            kirjoitaLoki(kohde);
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Muunnettu!"), forms::vbExclamation,
                          QStringLiteral("Laskutusaineiston muuntaminen euroiksi"));
        },
        [&] {
            raportoi(4006, "EuroMuunnos", "KopioiEuroiksi", OsoitinPalautetaan);
            if (kesken)
                poistaKohde(kohde);
        });
}

} // namespace kolvek
