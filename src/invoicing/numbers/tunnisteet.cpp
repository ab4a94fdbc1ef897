#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/saving/tallennusryhma.h"

#include "invoicing/database/kirjaamattomat.h"
#include "invoicing/database/suurinarvo.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "shared/database/asiakirjatunnisteet.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/system/tiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <span>

namespace kolvek {

namespace {

const char* const LsTiedosto = "LsTiedosto";
const char* const RsYleiset = "RsYleiset";
const char* const Ikkuna = "frmLasku";

// The tables that hold document identifiers, in the order they are searched.
const char* const TunnisteTaulut[] = {"Reskontra", "Laskuotsikot", "Tuoterivit", "[ALV-erittely]"};
const char* const ReskontraTaulu[] = {"Reskontra"};

// The counters may answer only below this: small identifiers are searched.
constexpr qint64 PieninLaskettava = 10;

void lueHaeTunnisteAina()
{
    if (HaeTunnisteAina.isEmpty())
        HaeTunnisteAina = fe_LueIniHiljaa(YritysKansio + QStringLiteral("lstunnht.oma"), QString(),
                                          QStringLiteral("optHaeAina"));
}

bool laskuritKaytossa()
{
    return HaeTunnisteAina == QLatin1String("False");
}

// A database as the counters remember it: the same file under any spelling
// of its path.
QString tietokannanTunnus(const QString& polku)
{
    return QFileInfo(polku).absoluteFilePath();
}

// A maximum of Val() as a whole number; beyond what an identifier can be
// it is an overflow, not an answer.
qint64 kokonaisluvuksi(double arvo)
{
    if (!std::isfinite(arvo) || std::fabs(arvo) > SuurinTunnisteArvo)
        throw vb::Error(6);
    return static_cast<qint64>(vb::Round(arvo));
}

// An identifier to hand out: past the largest the program hands out there
// is none (the next would be written back as "1E+15").
qint64 annettava(qint64 tunniste)
{
    if (tunniste > static_cast<qint64>(SuurinTunnisteArvo))
        throw vb::Error(6);
    return tunniste;
}

// The largest identifier of the table as Val reads it, no value when no
// row has one (a Null identifier is passed over).
std::optional<qint64> suurin(jet::Database& db, const QString& sarake, const QString& taulu)
{
    const vb::Variant v = fe_SuurinTunniste(db, taulu, sarake);
    if (v.isNull())
        return std::nullopt;
    return kokonaisluvuksi(v.toDouble());
}

// Whether a row of any of the tables carries the identifier.
bool kaytossa(jet::Database& db, const QString& sarake, std::span<const char* const> taulut, qint64 tunniste)
{
    for (const char* taulu : taulut) {
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 %1 FROM %2 WHERE %1 = ?")
                                                 .arg(sarake, QString::fromLatin1(taulu)),
                                             {vb::Variant(QString::number(tunniste))}, jet::dbOpenSnapshot);
        if (!rs.Eof())
            return true;
    }
    return false;
}

// A counter knows only what this program handed out: another program on
// the same folder may have taken its next value. So the counted value is
// checked in the tables, and a taken one sends to the search.
std::optional<QString> reskontratunniste(const QString& tietokanta, bool haeAina, int kutsurivi,
                                         const char* rutiini)
{
    return kasitellen(
        [&]() -> std::optional<QString> {
            lueHaeTunnisteAina();
            const QString tunnus = tietokannanTunnus(tietokanta);
            if (tunnus != ReskontratunnisteLaskurinTietokanta) {
                ReskontratunnisteLaskuri = 0;
                ReskontratunnisteLaskurinTietokanta = tunnus;
            }
            jet::Database db = jet::OpenDatabase(tietokanta);
            const bool laskettu = !haeAina && laskuritKaytossa() && ReskontratunnisteLaskuri >= PieninLaskettava &&
                                  !kaytossa(db, QStringLiteral("Reskontratunniste"), ReskontraTaulu,
                                            ReskontratunnisteLaskuri + 1);
            if (laskettu) {
                ++ReskontratunnisteLaskuri;
            } else {
                const std::optional<qint64> m =
                    suurin(db, QStringLiteral("Reskontratunniste"), QStringLiteral("Reskontra"));
                ReskontratunnisteLaskuri = m ? *m + 1 : 1;
            }
            return QString::number(annettava(ReskontratunnisteLaskuri));
        },
        [&]() -> std::optional<QString> {
            // What the counter held is no longer known to be free.
            ReskontratunnisteLaskuri = 0;
            raportoi(kutsurivi, RsYleiset, rutiini, OsoitinPalautetaan);
            return std::nullopt;
        });
}

} // namespace

std::optional<QString> VarmastiVapaaLaskuntunniste(const std::optional<QString>& loppumerkki)
{
    return kasitellen(
        [&]() -> std::optional<QString> {
            lueHaeTunnisteAina();
            const QString tunnus = tietokannanTunnus(ReskontraTietokanta);
            if (tunnus != LaskuntunnisteLaskurinTietokanta) {
                LaskuntunnisteLaskuri = 0;
                LaskuntunnisteLaskurinTietokanta = tunnus;
            }
            qint64 ehdokas = 0;
            jet::Database db = jet::OpenDatabase(ReskontraTietokanta);
            // Counted on, the identifier handed out is two above the counter.
            if (laskuritKaytossa() && LaskuntunnisteLaskuri >= PieninLaskettava && !loppumerkki &&
                !kaytossa(db, QStringLiteral("Laskuntunniste"), TunnisteTaulut, LaskuntunnisteLaskuri + 2)) {
                ehdokas = LaskuntunnisteLaskuri + 1;
            } else {
                for (const char* taulu : TunnisteTaulut) {
                    if (const std::optional<qint64> m =
                            suurin(db, QStringLiteral("Laskuntunniste"), QString::fromLatin1(taulu)))
                        ehdokas = std::max(ehdokas, *m);
                }
            }
            annettava(ehdokas + 1);
            LaskuntunnisteLaskuri = ehdokas;
            if (loppumerkki) {
                LaskuntunnisteLaskuri = ehdokas - 1;
                ReskontratunnisteLaskuri = 0;
            }
            return QString::number(ehdokas + 1);
        },
        []() -> std::optional<QString> {
            LaskuntunnisteLaskuri = 0;
            raportoi(5011, LsTiedosto, "VarmastiVapaaLaskuntunniste", OsoitinPalautetaan);
            return std::nullopt;
        });
}

std::optional<QString> VapaaReskontratunniste(const QString& tietokanta)
{
    return reskontratunniste(tietokanta, false, 5012, "VapaaReskontratunniste2");
}

std::optional<QString> UusiReskontratunniste()
{
    return reskontratunniste(ReskontraTietokanta, false, 5013, "VapaaReskontratunniste");
}

std::optional<QString> ReskontratunnisteidenAlku()
{
    return reskontratunniste(ReskontraTietokanta, true, 5013, "VapaaReskontratunniste");
}

std::optional<QString> VapaaLaskuntunniste(const std::optional<QString>& loppumerkki)
{
    ReskontraTietokanta = LaskutusTietokannanPolku;
    return VarmastiVapaaLaskuntunniste(loppumerkki);
}

std::optional<QString> VapaaReskontratunniste()
{
    return VapaaReskontratunniste(LaskutusTietokannanPolku);
}

namespace {

// A card file held open for the run; one that cannot be opened is left to
// the save, which reports it where it is used.
jet::Database pidaAuki(const QString& avain)
{
    const QString polku = Perustieto(avain);
    if (polku.isEmpty() || !fe_OnkoTiedosto(polku))
        return {};
    try {
        return jet::OpenDatabase(polku);
    } catch (const vb::Error&) {
        return {};
    }
}

} // namespace

bool AloitaEraAjonTunnisteet()
{
    // What a run that never ended left behind goes first.
    PaataTallennusryhma();
    SiivoaKirjatut();
    MuistaAjonAsetukset(true);
    return arvoSuojattu(5136, Ikkuna, "AloitaEraAjonTunnisteet", OsoitinPalautetaan, false, [] {
        const std::optional<QString> reskontra = VapaaReskontratunniste();
        if (!reskontra)
            return false;
        const std::optional<QString> lasku = VapaaLaskuntunniste();
        if (!lasku)
            return false;
        EraAjonLaskuotsikot = jet::OpenDatabase(LaskutusTietokannanPolku)
                                  .OpenRecordset(QStringLiteral("Laskuotsikot"), jet::dbOpenDynaset, jet::dbReadOnly);
        EraAjonAsiakaskortisto = pidaAuki(QStringLiteral("ASIAKKAAT"));
        EraAjonTuotekortisto = pidaAuki(QStringLiteral("TUOTTEET"));
        EraAjoKaynnissa = -1;
        EraAjonReskontratunniste = *reskontra;
        EraAjonLaskuntunniste = *lasku;
        // The run takes its identifiers past the counters: until the end
        // searches afresh, a request outside the run must search too.
        LaskuntunnisteLaskuri = 0;
        ReskontratunnisteLaskuri = 0;
        return true;
    });
}

namespace {

QString otaJaKasvata(QString& tunniste)
{
    const QString otettu = tunniste;
    tunniste = vb::Str(vb::Val(tunniste) + 1).trimmed();
    return otettu;
}

} // namespace

QString OtaEraAjonLaskuntunniste()
{
    return otaJaKasvata(EraAjonLaskuntunniste);
}

QString OtaEraAjonReskontratunniste()
{
    return otaJaKasvata(EraAjonReskontratunniste);
}

void LopetaEraAjonTunnisteet()
{
    // A failed commit is the last save's failure; the run ends all the same.
    suojattu(5150, Ikkuna, "TallennaLasku", OsoitinPalautetaan, [] { PaataTallennusryhma(); });
    SiivoaKirjatut();
    MuistaAjonAsetukset(false);
    EraAjoKaynnissa = 0;
    EraAjonLaskuotsikot = jet::Recordset();
    EraAjonAsiakaskortisto = jet::Database();
    EraAjonTuotekortisto = jet::Database();
    EraAjonLaskuntunniste = VapaaLaskuntunniste(Silmukanlopetus).value_or(QString());
}

bool OnkoJarjestys(const QString& tietokanta, const QString& taulu, const QString& tunniste)
{
    return arvoSuojattu(5014, LsTiedosto, "OnkoJarjestys", OsoitinPalautetaan, false, [&] {
        jet::Database db = jet::OpenDatabase(tietokanta);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + taulu +
                                                 QStringLiteral("] WHERE Laskuntunniste = ") +
                                                 jet::sql::quoteText(tunniste) +
                                                 QStringLiteral(" AND Val('' & [Järjestys]) <> 0"),
                                             jet::dbOpenSnapshot);
        return !rs.Eof();
    });
}

} // namespace kolvek
