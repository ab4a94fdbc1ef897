#include "invoicing/saving/tallennusryhma.h"

#include "invoicing/database/kirjaamattomat.h"
#include "invoicing/numbers/numerolaskuri.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/lockfile.h"
#include "registers/counters/tilasto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <map>
#include <optional>
#include <utility>

namespace kolvek {

namespace {

// A save's error report waiting for the group's end.
struct Raportti {
    int kutsurivi = 0;
    QString moduuli;
    QString rutiini;
    vb::ErrObject virhe;
};

struct Ryhma {
    jet::Database db;
    QElapsedTimer aika;
    int tallennuksia = 0;
    // Committed only by KokonainenTallennusryhma::paata.
    bool kokonainen = false;
    // The connection's transactions below the group's own.
    int pohja = 0;
    QList<Raportti> raportit;
};
std::optional<Ryhma> g_ryhma;
// Numbers for the counters, written just before the commit, and what the
// counters held before the group, put back if the commit fails.
QHash<QString, QString> g_laskurit;
QHash<QString, QString> g_entisetLaskurit;
std::map<QString, std::unique_ptr<vb::LockFile>> g_lukot;
// Why a group was taken back, until the run asks.
std::optional<QString> g_kumottu;
std::function<void()> g_kuuntelija;
std::function<void()> g_laskurienKuuntelija;

// The reports a group held, made once it has let the billing file go. The
// error current before stays current.
void kerroRaportit(const QList<Raportti>& raportit)
{
    if (raportit.isEmpty())
        return;
    const vb::ErrObject nykyinen = vb::Err();
    for (const Raportti& r : raportit) {
        vb::Err() = r.virhe;
        raportoi(r.kutsurivi, r.moduuli, r.rutiini, OsoitinPalautetaan);
    }
    vb::Err() = nykyinen;
}

// The group's transaction and the saves' left open in it rolled back, each
// level whatever its rollback raised, down to the transactions the group
// was opened in.
void peruTasolle(jet::Database& db, int pohja)
{
    std::shared_ptr<jet::sql::Connection> yhteys;
    nielaise("a closed database has no transaction left", [&] { yhteys = db.connection(); });
    for (int ennen = -1; yhteys && yhteys->transactionDepth() > pohja && yhteys->transactionDepth() != ennen;) {
        ennen = yhteys->transactionDepth();
        nielaise("a group the engine could not roll back ends with its connection", [&] { db.Rollback(); });
    }
}

// Whether the engine has ended the open group's transaction by itself (a
// save in it met a full disk or an I/O error): nothing of it is in the
// file any more. The failure's words.
std::optional<QString> ryhmaKatkennut()
{
    if (!g_ryhma)
        return std::nullopt;
    std::optional<vb::Error> syy;
    nielaise("a closed database has no transaction left", [&] {
        if (const std::shared_ptr<jet::sql::Connection> yhteys = g_ryhma->db.connection())
            syy = yhteys->transactionEnded();
    });
    if (!syy)
        return std::nullopt;
    return syy->description();
}

// The open group rolled back: nothing of it reaches the counters or the
// card files.
void hylkaaRyhma()
{
    if (!g_ryhma)
        return;
    jet::Database db = g_ryhma->db;
    const int pohja = g_ryhma->pohja;
    const QList<Raportti> raportit = std::move(g_ryhma->raportit);
    g_ryhma.reset();
    peruTasolle(db, pohja);
    g_laskurit.clear();
    g_entisetLaskurit.clear();
    HylkaaJonossaOlevat();
    RyhmanKirjatutPalautettu();
    // The group's numbers are free again only now.
    g_lukot.clear();
    kerroRaportit(raportit);
}

// A group the engine has ended is taken back as a failed commit is, its
// counters never written: the run learns of it from OtaKumoamisenSyy.
// Nothing is reported, the save that met the failure told it. False when
// the group still stands.
bool hylkaaKatkennut()
{
    const std::optional<QString> syy = ryhmaKatkennut();
    if (!syy)
        return false;
    if (!g_kumottu)
        g_kumottu = *syy;
    hylkaaRyhma();
    return true;
}

} // namespace

void AloitaTallennusryhma(jet::Database db)
{
    if (g_ryhma && !hylkaaKatkennut())
        return;
    const std::shared_ptr<jet::sql::Connection> yhteys = db.connection();
    const int pohja = yhteys ? yhteys->transactionDepth() : 0;
    db.BeginTrans();
    g_ryhma.emplace();
    g_ryhma->db = db;
    g_ryhma->pohja = pohja;
    g_ryhma->aika.start();
    static const bool odottaa = [] {
        forms::setBeforeWaitingForUser(PaataTallennusryhmaHiljaa);
        return true;
    }();
    (void)odottaa;
}

bool TallennusryhmaAuki()
{
    return g_ryhma.has_value();
}

void HylkaaKatkennutTallennusryhma()
{
    if (g_ryhma && !g_ryhma->kokonainen)
        hylkaaKatkennut();
}

void TallennusryhmaanTallennettu()
{
    if (!g_ryhma || g_ryhma->kokonainen)
        return;
    if (++g_ryhma->tallennuksia >= TallennusryhmanKoko || g_ryhma->aika.elapsed() >= TallennusryhmanAika)
        PaataTallennusryhmaHiljaa();
}

void PaataTallennusryhma()
{
    if (!g_ryhma)
        return;
    // A save stopped inside its own transaction commits with the next one.
    const std::shared_ptr<jet::sql::Connection> yhteys = g_ryhma->db.connection();
    if (yhteys && yhteys->transactionDepth() > 1)
        return;
    if (hylkaaKatkennut())
        return;
    jet::Database db = g_ryhma->db;
    const int pohja = g_ryhma->pohja;
    const QList<Raportti> raportit = std::move(g_ryhma->raportit);
    g_ryhma.reset();
    // The counters before the commit, under the number lock the group
    // holds: a stop between the two leaves a gap, never a stored number the
    // counter has not reached, which the next holder in another period of
    // the company would give again. A counter that cannot be written takes
    // the group back as a failed commit does.
    const QHash<QString, QString> laskurit = std::exchange(g_laskurit, {});
    const QHash<QString, QString> entiset = std::exchange(g_entisetLaskurit, {});
    QStringList kirjoitetut;
    try {
        for (auto i = laskurit.cbegin(); i != laskurit.cend(); ++i) {
            se_KirjoitaLaskuritiedosto(i.key(), i.value());
            kirjoitetut << i.key();
        }
        if (g_laskurienKuuntelija && !laskurit.isEmpty())
            g_laskurienKuuntelija();
        db.CommitTrans();
    } catch (...) {
        vb::Err().capture();
        if (!g_kumottu)
            g_kumottu = vb::Err().Description;
        // Nothing of the group is in the database: the counters and the
        // card files must not get it either. The counters go back while the
        // numbers are still this program's.
        peruTasolle(db, pohja);
        const vb::ErrObject virhe = vb::Err();
        for (const QString& polku : kirjoitetut)
            nielaise("a counter left ahead of the numbers stored leaves only a gap",
                     [&] { se_KirjoitaLaskuritiedosto(polku, entiset.value(polku)); });
        vb::Err() = virhe;
        g_lukot.clear();
        HylkaaJonossaOlevat();
        RyhmanKirjatutPalautettu();
        kerroRaportit(raportit);
        throw;
    }
    if (g_kuuntelija)
        g_kuuntelija();
    g_lukot.clear();
    RyhmanKirjatutPoistettu();
    kerroRaportit(raportit);
    KirjaaJonossaOlevat();
}

void PaataTallennusryhmaHiljaa()
{
    if (g_ryhma && g_ryhma->kokonainen)
        return;
    kasitellen([] { PaataTallennusryhma(); }, [] {
        // The run tells a group its counter took back, with its customers.
        if (!fe_LukittuMuualla(vb::Err().Number) && vb::Err().Number != LaskurinKirjoitusvirhe)
            raportoi(5150, "frmLasku", "TallennaLasku", OsoitinPalautetaan);
    });
}

void se_AsetaRyhmanKuuntelija(std::function<void()> kuuntelija)
{
    g_kuuntelija = std::move(kuuntelija);
}

void se_AsetaRyhmanLaskurienKuuntelija(std::function<void()> kuuntelija)
{
    g_laskurienKuuntelija = std::move(kuuntelija);
}

std::optional<QString> OtaKumoamisenSyy()
{
    return std::exchange(g_kumottu, std::nullopt);
}

QString LueNumerolaskuri(const QString& polku)
{
    const auto odottava = g_laskurit.constFind(polku);
    if (odottava != g_laskurit.cend())
        return *odottava;
    return fe_LueYksiRivi(polku);
}

void NumerolaskuriRyhmanJalkeen(const QString& polku, const QString& numero)
{
    if (!g_entisetLaskurit.contains(polku))
        g_entisetLaskurit.insert(polku, fe_LueYksiRivi(polku));
    g_laskurit.insert(polku, numero);
}

void RaportoiRyhmanJalkeen(int kutsurivi, const QString& moduuli, const QString& rutiini)
{
    if (TallennusryhmaKokonainen()) {
        forms::setMousePointer(forms::vbDefault);
        g_ryhma->raportit.append({kutsurivi, moduuli, rutiini, vb::Err()});
        return;
    }
    raportoi(kutsurivi, moduuli, rutiini, OsoitinPalautetaan);
}

void PidaRyhmanLoppuun(const QString& nimi, std::unique_ptr<vb::LockFile> lukko)
{
    if (g_ryhma && lukko)
        g_lukot[nimi] = std::move(lukko);
}

std::unique_ptr<vb::LockFile> RyhmanLukko(const QString& nimi)
{
    const auto loytyi = g_lukot.find(nimi);
    if (loytyi == g_lukot.end())
        return nullptr;
    std::unique_ptr<vb::LockFile> lukko = std::move(loytyi->second);
    g_lukot.erase(loytyi);
    return lukko;
}

KokonainenTallennusryhma::KokonainenTallennusryhma(jet::Database db)
{
    PaataTallennusryhma();
    AloitaTallennusryhma(db);
    g_ryhma->kokonainen = true;
}

KokonainenTallennusryhma::~KokonainenTallennusryhma()
{
    hylkaa();
}

void KokonainenTallennusryhma::paata()
{
    if (!g_ryhma || !g_ryhma->kokonainen)
        return;
    g_ryhma->kokonainen = false;
    PaataTallennusryhma();
}

void KokonainenTallennusryhma::hylkaa()
{
    if (g_ryhma && g_ryhma->kokonainen)
        hylkaaRyhma();
}

bool TallennusryhmaKokonainen()
{
    return g_ryhma && g_ryhma->kokonainen;
}

} // namespace kolvek
