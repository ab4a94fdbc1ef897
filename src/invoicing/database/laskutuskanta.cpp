#include "invoicing/database/laskutuskanta.h"

#include "invoicing/database/kirjaamattomat.h"
#include "invoicing/database/tilaustaulut.h"
#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/filereader.h"
#include "platform/jet/writehold.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/waitnotice.h"
#include "registers/counters/tilasto.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/ajanotto.h"
#include "shared/system/tiedostot.h"
#include "shared/system/tyolukko.h"
#include "shared/values/paivat.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <optional>

namespace kolvek {

namespace {

std::function<void(const QString&)> g_luontiKuuntelija;
std::function<void(const QString&)> g_paivityksenKuuntelija;

// How long an opening waits for another program's upgrade of the file, or
// of another period's in the folder: a file of many invoices takes a while.
constexpr int PaivityksenOdotus = 10 * 60 * 1000;

// A name with a blank or a sign stands in brackets.
QString sarakeNimi(const QString& nimi)
{
    for (const QChar c : nimi) {
        if (!c.isLetterOrNumber())
            return QLatin1Char('[') + nimi + QLatin1Char(']');
    }
    return nimi;
}

QString teksti(const QString& nimi)
{
    return sarakeNimi(nimi) + QStringLiteral(" TEXT (255)");
}

QString luku(const QString& nimi)
{
    return sarakeNimi(nimi) + QStringLiteral(" DOUBLE");
}

QStringList tekstit(std::initializer_list<const char*> nimet)
{
    QStringList lauseet;
    for (const char* n : nimet)
        lauseet << teksti(QString::fromUtf8(n));
    return lauseet;
}

// The five columns that open the header, the rows and the VAT breakdown.
QStringList avainsarakkeet()
{
    return tekstit({"Istunto", "Laskuntunniste", "Laskunnumero", "Päivämäärä", "Asiakasnumero"});
}

// Closes the database when the routine leaves, however it leaves.
class Sulkija {
public:
    explicit Sulkija(jet::Database& db) : m_db(db) {}
    ~Sulkija() { sulje(); }
    Sulkija(const Sulkija&) = delete;
    Sulkija& operator=(const Sulkija&) = delete;
    void sulje()
    {
        nielaise("a database that will not close has nothing left to keep", [this] {
            if (!m_db.isNothing())
                m_db.Close();
        });
        m_db = jet::Database();
    }

private:
    jet::Database& m_db;
};

// The file and the journal SQLite may have left beside it.
void poistaTietokantatiedosto(const QString& polku)
{
    QFile::remove(polku);
    QFile::remove(polku + QStringLiteral("-journal"));
}

// The column names of the table in order; nothing when the table or its
// columns cannot be read.
std::optional<QStringList> sarakkeet(const jet::Database& db, const QString& taulu)
{
    return nielaise("a table whose columns cannot be read is not of the old layout",
                    std::optional<QStringList>(), [&] {
                        const jet::Fields kentat = db.TableDefs().Item(taulu).Fields();
                        QStringList nimet;
                        for (int i = 0; i < kentat.Count(); ++i)
                            nimet << kentat.Item(i).Name();
                        return std::optional<QStringList>(nimet);
                    });
}

// Whether the database has the table.
bool onkoTaulua(const jet::Database& db, const QString& taulu, Qt::CaseSensitivity kirjainkoko)
{
    const jet::TableDefs taulut = db.TableDefs();
    for (int i = 0; i < taulut.Count(); ++i) {
        if (taulut.Item(i).Name().compare(taulu, kirjainkoko) == 0)
            return true;
    }
    return false;
}

// Whether the open file is of the older layout, the four tests in order.
// Nothing when a table that must be there cannot be read: such a file is
// left alone without a word.
std::optional<bool> onkoVanhaaMallia(const QString& tietokanta)
{
    jet::Database db = jet::OpenDatabase(tietokanta);
    Sulkija sulkija(db);
    const std::optional<QStringList> otsikot = sarakkeet(db, QStringLiteral("Laskuotsikot"));
    if (!otsikot)
        return std::nullopt;
    if (otsikot->size() == 27 && otsikot->last() == QLatin1String("Loppusumma"))
        return true;
    const std::optional<QStringList> rivit = sarakkeet(db, QStringLiteral("Tuoterivit"));
    if (!rivit)
        return std::nullopt;
    if (!rivit->isEmpty() && rivit->last() == QLatin1String("kp-tili"))
        return true;
    for (const char* taulu : {"Laheterivit", "Tilausrivit"}) {
        const QString nimi = QString::fromLatin1(taulu);
        if (!onkoTaulua(db, nimi, Qt::CaseSensitive))
            continue;
        const std::optional<QStringList> muut = sarakkeet(db, nimi);
        if (!muut)
            return std::nullopt;
        if (!muut->isEmpty() && muut->last() == QLatin1String("kp-tili"))
            return true;
    }
    return false;
}

// Whether the file is still of the older layout, as far as can be told
// without holding it: one that cannot be read now is taken as old, and the
// write hold's road decides.
bool vielaVanha(const QString& tietokanta)
{
    return nielaise("a layout that cannot be read now is looked at again under the write hold", true,
                    [&] { return onkoVanhaaMallia(tietokanta).value_or(true); });
}

// Rows and the values of each column, counted the same way in both files:
// a value the new column could not take would have become Null.
void tarkistaSiirto(jet::Database vanha, jet::Database uusi, const QString& taulu)
{
    const QStringList nimet = *sarakkeet(vanha, taulu);
    QString lause = QStringLiteral("SELECT Count(*) AS Rivit");
    for (int i = 0; i < nimet.size(); ++i)
        lause += QStringLiteral(", Count([") + nimet[i] + QStringLiteral("]) AS S") + QString::number(i);
    lause += QStringLiteral(" FROM [") + taulu + QLatin1Char(']');
    jet::Recordset lahde = vanha.OpenRecordset(lause, jet::dbOpenSnapshot);
    jet::Recordset kohde = uusi.OpenRecordset(lause, jet::dbOpenSnapshot);
    for (int i = 0; i <= nimet.size(); ++i) {
        if (lahde.Fields().Item(i).Value().toDouble() == kohde.Fields().Item(i).Value().toDouble())
            continue;
        const QString mika = i == 0 ? QStringLiteral("rivit") : QStringLiteral("sarakkeen ") + nimet[i - 1] + QStringLiteral(" arvot");
        lahde.Close();
        kohde.Close();
        vb::raise(3421, QStringLiteral("Taulun ") + taulu + QLatin1Char(' ') + mika
                            + QStringLiteral(" eivät siirtyneet uuteen tiedostoon."));
    }
    lahde.Close();
    kohde.Close();
}

// The new file takes the old one's place by a rename in the same folder.
void korvaaUudella(const QString& uusi, const QString& vanha)
{
    // A journal beside the old file belongs to it and must never be played
    // back into the new one.
    if (jet::sql::writeUnderway(vanha))
        jet::sql::raiseJet(3045, {vanha});
    QFile::setPermissions(uusi, QFile::permissions(vanha));
    if (std::rename(QFile::encodeName(uusi).constData(), QFile::encodeName(vanha).constData()) != 0)
        vb::raise(75);
}

// The four tables of a new billing database, in order.
void luoTaulut(jet::Database& db)
{
    const std::pair<QString, QStringList> taulut[] = {
        {QStringLiteral("Laskuotsikot"), fe_LaskuotsikoidenSarakkeet()},
        {QStringLiteral("Tuoterivit"), fe_TuoterivienSarakkeet()},
        {QStringLiteral("ALV-erittely"), fe_AlvErittelynSarakkeet()},
        {QStringLiteral("Reskontra"), fe_ReskontranSarakkeet()},
    };
    for (const auto& [taulu, sarakkeet] : taulut) {
        if (g_luontiKuuntelija)
            g_luontiKuuntelija(taulu);
        db.Execute(fe_LuoTauluLause(taulu, sarakkeet));
    }
}

void vaihe(const char* nimi)
{
    if (g_paivityksenKuuntelija)
        g_paivityksenKuuntelija(QString::fromLatin1(nimi));
}

void naytaPaivitysEstetty()
{
    forms::MsgBox(QStringLiteral("Kenttien lisääminen vaatii tietokoneen uudelleenkäynnistämisen.\n"
                                 "Verkkokäytössä myös muiden laskutustietokantaa käyttävien tietokoneiden "
                                 "uudelleenkäynnistämisen.\n"
                                 " Käynnistä tietokone uudestaan ja käynnistä sitten laskutus.\n"
                                 " Suosittelemme myös varmuuskopion tekemistä aineistosta ennen "
                                 "laskutusohjelman uudelleenkäynnistystä."),
                  forms::vbOKOnly, QStringLiteral("TIETOKANNAN PÄIVITYS ESTETTY"));
}

} // namespace

QStringList fe_LaskuotsikoidenSarakkeet()
{
    QStringList s = avainsarakkeet();
    s << tekstit({"Laskutusnimi", "Laskutuslisänimi", "Laskutusosoite", "Laskutuspaikka", "Laskutuspuhelin",
                  "Toimitusasno", "Toimitusnimi", "Toimituslisänimi", "Toimitusosoite", "Toimituspaikka",
                  "Toimituspuhelin", "Maksuehto", "Eräpäivä", "Viitenumero", "Huomautusaika", "Viivekorko",
                  "Viitteenne", "Viitteemme", "Toimitus"});
    s << luku(QStringLiteral("Ale %")) << luku(QStringLiteral("Ale mk")) << luku(QStringLiteral("Loppusumma"));
    for (int i = 1; i <= 6; ++i)
        s << teksti(QStringLiteral("Lisätieto") + QString::number(i));
    return s;
}

QStringList fe_TuoterivienSarakkeet()
{
    QStringList s = avainsarakkeet();
    s << tekstit({"Tuotenumero", "Tuoteryhmä", "Nimike"}) << luku(QStringLiteral("Määrä"))
      << teksti(QStringLiteral("Yksikkö"));
    for (const char* n : {"a-hinta", "yhteensä mk", "ale %", "ale mk", "netto mk", "alv %", "alv mk", "brutto mk"})
        s << luku(QString::fromUtf8(n));
    s << teksti(QStringLiteral("kp-tili")) << teksti(QStringLiteral("Järjestys"));
    return s;
}

QStringList fe_AlvErittelynSarakkeet()
{
    QStringList s = avainsarakkeet();
    for (const char* kanta :
         {"Kanta 1", "Kanta 2", "Kanta 3", "Kanta 4", "Kanta 0", "Kanta veroton", "Yhteensä"}) {
        for (const char* osa : {": peruste", ": vero", ": brutto"})
            s << luku(QString::fromUtf8(kanta) + QString::fromUtf8(osa));
    }
    return s;
}

QStringList fe_ReskontranSarakkeet()
{
    QStringList s = tekstit({"Istunto", "Laskuntunniste", "Reskontratunniste", "Tila", "Asiakasnumero",
                             "Suorituksen istunto", "Laskunnumero", "Viitenumero", "Laskun pvm",
                             "Laskun tositenumero", "Kassa-ale pvm"});
    s << luku(QStringLiteral("Kassa-mk")) << teksti(QStringLiteral("Eräpäivä"))
      << luku(QStringLiteral("Laskutettu mk")) << luku(QStringLiteral("Avoinna mk"))
      << tekstit({"Viimeisin suoritus numero", "Viimeisin suorituspäivä"})
      << luku(QStringLiteral("Viimeisin suoritus mk")) << teksti(QStringLiteral("Pankkitili"))
      << luku(QStringLiteral("Suoritusta mk")) << luku(QStringLiteral("Ylikorkoa mk"))
      << teksti(QStringLiteral("Korkotili")) << luku(QStringLiteral("Kassa-alea mk"))
      << tekstit({"Kassa-ale tili", "Suorituksen tositenumero", "Monesko karhu", "Karhupäivä", "Trattapäivä",
                  "Protestoitu", "Vapaa teksti", "Asiakkaan nimi", "Asiakkaan lisänimi", "Asiakkaan osoite",
                  "Asiakkaan paikka", "Asiakkaan puhelin", "Korkolasku", "Korkolaskutettu pvm",
                  "Korkolasku numero", "Korkoprosentti"});
    return s;
}

QList<jet::sql::LookupIndex> fe_LaskutuskannanIndeksit()
{
    QList<jet::sql::LookupIndex> indeksit;
    const auto avain = [&](const char* taulu, std::initializer_list<const char*> sarakkeet) {
        for (const char* sarake : sarakkeet)
            indeksit.append({QString::fromUtf8(taulu), {QString::fromUtf8(sarake)}, false});
    };
    const auto paiva = [&](const char* taulu, const char* sarake) {
        indeksit.append({QString::fromUtf8(taulu), {QString::fromUtf8(sarake)}, true});
    };
    for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Tilausotsikot", "Tilausrivit",
                              "Laheteotsikot", "Laheterivit"})
        avain(taulu, {"Laskuntunniste", "Laskunnumero"});
    avain("Reskontra", {"Reskontratunniste", "Laskuntunniste", "Laskunnumero", "Asiakasnumero", "Tila", "Istunto"});
    // The journals and the statistics select their period by these.
    for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely"})
        paiva(taulu, "Päivämäärä");
    paiva("Reskontra", "Viimeisin suorituspäivä");
    // The largest identifiers and numbers are read by Val from these.
    const auto luku = [&](const char* taulu, const char* sarake) {
        indeksit.append({QString::fromUtf8(taulu), {QString::fromUtf8(sarake)}, false, true});
    };
    for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra", "Tilausotsikot",
                              "Laheteotsikot"})
        luku(taulu, "Laskuntunniste");
    luku("Laskuotsikot", "Laskunnumero");
    luku("Reskontra", "Reskontratunniste");
    return indeksit;
}

void se_LisaaLaskutuskannanIndeksit(const QString& polku)
{
    nielaise("an index only speeds up look-ups; the next opening tries again", [&] {
        jet::Database db = jet::OpenDatabase(polku);
        Sulkija sulkija(db);
        db.AddIndexes(fe_LaskutuskannanIndeksit());
    });
}

QString fe_LuoTauluLause(const QString& taulu, const QStringList& sarakkeet)
{
    return QStringLiteral("CREATE TABLE [") + taulu + QStringLiteral("] (") + sarakkeet.join(QLatin1Char(','))
           + QLatin1Char(')');
}

bool LuoSaveTietokantaNyt(const QString& polku)
{
    jet::Database db;
    bool luotu = false;
    return kasitellen([&] {
        db = jet::CreateDatabase(polku, JetKieliasetus);
        luotu = true;
        luoTaulut(db);
        db.AddIndexes(fe_LaskutuskannanIndeksit());
        db.Close();
        return true;
    }, [&] {
        // Half a billing database would open as if it were whole.
        Sulkija(db).sulje();
        if (luotu)
            poistaTietokantatiedosto(polku);
        raportoi(0, "LsLaskunSyotto", "LuoSaveTietokanta", OsoitinPalautetaan);
        return false;
    });
}

bool LisaaKentatOtsikoihinNyt()
{
    const QString vanha = LaskutusTietokannanPolku;
    // Before an upgrade, which carries over only the document tables.
    KirjaaKirjaamattomat(vanha);
    const std::optional<bool> vanhaaMallia = arvoSuojattu(
        0, "KoMuokkaa", "LisaaKentatOtsikoihin", OsoitinPalautetaan, std::optional<bool>(false),
        [&] { return onkoVanhaaMallia(vanha); });
    if (!vanhaaMallia.value_or(false))
        return true;

    // Two workstations opening the file at once (the first morning after
    // an update) both find it old. The work file beside it is one
    // program's at a time, the other periods' upgrades in the folder
    // included: whoever comes second waits here, for as long as the
    // upgrade takes, without holding up anyone's saves.
    const QString tyo = fe_PolunHakemistoOsa(vanha) + QStringLiteral("~lisken2.tmp");
    std::unique_ptr<vb::LockFile> tyolukko;
    if (!kasitellen(
            [&] {
                tyolukko = fe_OdotaTyotiedostoa(tyo, PaivityksenOdotus,
                                                QStringLiteral("tiedoston ") + QFileInfo(vanha).fileName());
                return true;
            },
            [&] {
                raportoi(0, "KoMuokkaa", "LisaaKentatOtsikoihin", OsoitinPalautetaan);
                return false;
            }))
        return true;
    if (!tyolukko) {
        naytaPaivitysEstetty();
        forms::End();
        return false;
    }
    vaihe("lukko");
    // The program this one waited for may have upgraded the file. That is
    // seen without the write hold, which anyone's save into the new file may
    // keep past the wait: such a file needs nothing, whoever holds it.
    if (!vielaVanha(vanha)) {
        tyolukko.reset();
        return true;
    }

    // The old file's write lock, from the backup to the rename: a save
    // another workstation made into the old file meanwhile would be lost
    // with it, and a copy taken beside a commit could hold half of it. Its
    // saves wait, and afterwards meet the new file. This program's own
    // handles read under it; every box comes after it.
    std::unique_ptr<jet::WriteHold> pito;
    std::optional<vb::WaitNotice> ilmoitus;
    const auto paasta = [&] {
        ilmoitus.reset();
        pito.reset();
        tyolukko.reset();
    };
    const int pidetty = kasitellen(
        [&] {
            pito = std::make_unique<jet::WriteHold>(vanha);
            return 1;
        },
        [&] {
            paasta();
            if (fe_LukittuMuualla(vb::Err().Number))
                return 0;
            raportoi(0, "KoMuokkaa", "LisaaKentatOtsikoihin", OsoitinPalautetaan);
            return -1;
        });
    if (pidetty < 0)
        return true;
    if (pidetty == 0) {
        // Another program is writing into the file past the wait: only a
        // file still old needs what cannot be done now.
        if (!vielaVanha(vanha))
            return true;
        naytaPaivitysEstetty();
        forms::End();
        return false;
    }
    // The program this one waited for may have upgraded it.
    const std::optional<bool> yha = kasitellen([&] { return onkoVanhaaMallia(vanha); },
                                               [&] {
                                                   paasta();
                                                   raportoi(0, "KoMuokkaa", "LisaaKentatOtsikoihin",
                                                            OsoitinPalautetaan);
                                                   return std::optional<bool>(false);
                                               });
    if (!yha.value_or(false)) {
        paasta();
        return true;
    }

    // A file of many invoices takes a while: told in the title, as the
    // waits are, between the steps until the file is let go of.
    ilmoitus.emplace(vb::WaitNotice::Work{QStringLiteral("Päivitetään laskutustietokantaa ")
                                          + QFileInfo(vanha).fileName() + QStringLiteral(" uuteen muotoon…")});
    ilmoitus->tick();

    // The backup lies in the company folder, where the user finds it.
    const QString kansio = YritysKansio.isEmpty() ? fe_PolunHakemistoOsa(vanha) : YritysKansio;
    const QString varmistus = kansio + fe_AikaTunniste() + QLatin1Char('-')
                              + fe_Ajanotto().replace(QLatin1Char(':'), QLatin1Char('-')) + QStringLiteral(".tmp");
    vaihe("varmistus");
    const bool varmistettu = kasitellen(
        [&] {
            vb::FileCopy(vanha, varmistus);
            return true;
        },
        [&] {
            // As the copy routine reports its own failure, once the file is
            // free again.
            paasta();
            raportoi(2346, "euro:se_KopioiTiedosto2", vanha + QStringLiteral("->") + varmistus, OsoitinEnnallaan);
            return false;
        });
    if (!varmistettu) {
        naytaPaivitysEstetty();
        forms::End();
        return false;
    }

    ilmoitus->tick();
    bool tyoOmaa = false;
    QString uusiTyo;
    jet::Database lahde;
    jet::Database uusi;
    kasitellen([&] {
        // A work file left here is one nobody holds: a program that made it
        // has ended. The new one is under a name of the program's own, so
        // nothing standing at the lock's name is written or in the way.
        vb::removeLeftWorkFiles(fe_PolunHakemistoOsa(vanha) + QStringLiteral("lisken2"));
        uusiTyo = vb::ownWorkFileName(fe_PolunHakemistoOsa(vanha) + QStringLiteral("lisken2"));
        lahde = jet::OpenDatabase(vanha, false, true);
        uusi = jet::CreateDatabase(uusiTyo, JetKieliasetus);
        tyoOmaa = true;
        luoTaulut(uusi);
        // Either table of a pair brings both: rows without their headers
        // still have somewhere to go.
        const auto onko = [&](const char* taulu) {
            return onkoTaulua(lahde, QString::fromLatin1(taulu), Qt::CaseSensitive);
        };
        if (onko("Laheteotsikot") || onko("Laheterivit")) {
            uusi.Execute(fe_LuoTauluLause(QStringLiteral("Laheteotsikot"), fe_TilausotsikoidenSarakkeet()));
            uusi.Execute(fe_LuoTauluLause(QStringLiteral("Laheterivit"), fe_LaheterivienSarakkeet()));
        }
        if (onko("Tilausotsikot") || onko("Tilausrivit")) {
            uusi.Execute(fe_LuoTauluLause(QStringLiteral("Tilausotsikot"), fe_TilausotsikoidenSarakkeet()));
            uusi.Execute(fe_LuoTauluLause(QStringLiteral("Tilausrivit"), fe_TuoterivienSarakkeet()));
        }
        uusi.AddIndexes(fe_LaskutuskannanIndeksit());
        ilmoitus->tick();
        vaihe("tyotiedosto");
        for (const char* nimi : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra", "Laheteotsikot",
                                 "Laheterivit", "Tilausotsikot", "Tilausrivit"}) {
            const QString taulu = QString::fromLatin1(nimi);
            try {
                uusi.Execute(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] SELECT * FROM [") + taulu
                             + QStringLiteral("] IN ") + jet::sql::quoteText(vanha));
            } catch (const vb::Error&) {
                // Only a table the old file does not have is nothing to copy.
                if (onkoTaulua(lahde, taulu, Qt::CaseInsensitive))
                    throw;
                continue;
            }
            ilmoitus->tick();
            tarkistaSiirto(lahde, uusi, taulu);
            ilmoitus->tick();
        }
        Sulkija(lahde).sulje();
        Sulkija(uusi).sulje();
        vaihe("korvaus");
        // Only the file this program made: no other program touches the
        // work file while the lock is held.
        korvaaUudella(uusiTyo, vanha);
        tyoOmaa = false;
        paasta();
    }, [&] {
        Sulkija(lahde).sulje();
        Sulkija(uusi).sulje();
        if (tyoOmaa)
            poistaTietokantatiedosto(uusiTyo);
        paasta();
        raportoi(0, "KoMuokkaa", "LisaaKentatOtsikoihin", OsoitinPalautetaan);
    });
    return true;
}

bool AvaaLaskutuskantaNyt()
{
    if (!LisaaKentatOtsikoihinNyt())
        return false;
    // An old file whose upgrade failed stays as it was.
    nielaise("an index only speeds up look-ups; the next opening tries again", [] {
        if (onkoVanhaaMallia(LaskutusTietokannanPolku) == std::optional<bool>(false))
            se_LisaaLaskutuskannanIndeksit(LaskutusTietokannanPolku);
    });
    return true;
}

void se_AsetaLaskutuskannanLuontiKuuntelija(std::function<void(const QString&)> kuuntelija)
{
    g_luontiKuuntelija = std::move(kuuntelija);
}

void se_AsetaLaskutuskannanPaivityksenKuuntelija(std::function<void(const QString&)> kuuntelija)
{
    g_paivityksenKuuntelija = std::move(kuuntelija);
}

void se_KytkeLaskutuskanta()
{
    LuoSaveTietokanta.aseta(LuoSaveTietokantaNyt);
    LisaaKentatOtsikoihin.aseta(AvaaLaskutuskantaNyt);
}

} // namespace kolvek
