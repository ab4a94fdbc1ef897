#include "invoicing/database/tilaustaulut.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/database/suurinarvo.h"
#include "invoicing/numbers/laskettavanumero.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/laskematonnumero.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kolvek {

// The invoice header's columns with Vaihe after Laskuntunniste.
QStringList fe_TilausotsikoidenSarakkeet()
{
    QStringList s = fe_LaskuotsikoidenSarakkeet();
    s.insert(2, QStringLiteral("Vaihe TEXT (255)"));
    return s;
}

QStringList fe_LaheterivienSarakkeet()
{
    QStringList s = fe_TuoterivienSarakkeet();
    const qsizetype maara = s.indexOf(QStringLiteral("Määrä DOUBLE"));
    s.insert(maara + 1, QStringLiteral("Jälkitoimitus DOUBLE"));
    s.insert(maara + 1, QStringLiteral("Toimitettu DOUBLE"));
    s.insert(maara + 1, QStringLiteral("Tilattu DOUBLE"));
    return s;
}

namespace {

std::function<void(const QString&)> g_luontiKuuntelija;

bool luoTaulut(const QString& tietokanta, const QString& otsikot, const QString& rivit,
               const QStringList& riviSarakkeet, int kutsurivi, const char* moduuli, const char* rutiini)
{
    const QString polku = tietokanta.isEmpty() ? LaskutusTietokannanPolku : tietokanta;
    return arvoSuojattu(kutsurivi, moduuli, rutiini, OsoitinPalautetaan, false, [&] {
        jet::Database db = jet::OpenDatabase(polku);
        siivoten([&] {
            // The pair is one change under the file's write lock: another
            // program sees both tables or neither, never a header table
            // whose rows table is still to come; a table it made since the
            // caller looked is a table made; and a failure or a stop between
            // the two leaves neither.
            jet::Transaction tapahtuma(db);
            const std::pair<QString, QStringList> taulut[] = {{otsikot, fe_TilausotsikoidenSarakkeet()},
                                                              {rivit, riviSarakkeet}};
            for (const auto& taulu : taulut) {
                if (g_luontiKuuntelija)
                    g_luontiKuuntelija(taulu.first);
                db.CreateTableIfMissing(fe_LuoTauluLause(taulu.first, taulu.second));
            }
            tapahtuma.Commit();
        }, [&] { nielaise("the error that stopped the creation is the one reported", [&] { db.Close(); }); });
        db.Close();
        // Outside the write transaction, which the indexes never wait for:
        // a file that cannot take them now gets them at its next opening.
        se_LisaaLaskutuskannanIndeksit(polku);
        return true;
    });
}

// The last number used as the settings file keeps it, read as the typed
// number it was, rounded. One past what the program counts (a number typed
// by hand, "9223372036854775808") is passed over, as a stored one is: no
// number counted from it would be exact.
qint64 kaytettyNumero(const QString& teksti)
{
    double luku = 0;
    // A number no Double holds (the reader's overflow) is past them all.
    sietaen({6}, [&] { luku = fe_yleisvalKasittelematta(teksti); });
    const double kokonainen = vb::Round(luku);
    return std::fabs(kokonainen) <= double(SuurinLaskettavaNumero) ? qint64(kokonainen) : 0;
}

// One more than the larger of the numeric maximum in the header table and
// the last number used kept in the settings file, counted exactly.
QString vapaaNumero(const QString& taulu, const QString& tiedosto, const QString& avain, const char* moduuli,
                    const char* rutiini)
{
    return arvoSuojattu(319, moduuli, rutiini, OsoitinPalautetaan, QString(), [&] {
        if (!fe_OnkoTaulu(LaskutusTietokannanPolku, taulu))
            return QStringLiteral("1");
        qint64 suurin = 0;
        {
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            siivoten([&] {
                // At most the largest number counted, a whole number of a
                // Double's exact range.
                const vb::Variant arvo = fe_SuurinTunniste(db, taulu, QStringLiteral("Laskuntunniste"));
                if (!arvo.isNull())
                    suurin = qint64(vb::Round(arvo.toDouble()));
            }, [&] { nielaise("the error of the search is the one reported", [&] { db.Close(); }); });
            db.Close();
        }
        const qint64 kaytetty = kaytettyNumero(fe_LueIni(YritysKansio + tiedosto, QString(), avain));
        const std::optional<qint64> seuraava = fe_SeuraavaLaskettava(std::max({suurin, kaytetty, qint64(0)}));
        if (!seuraava) {
            const bool tilaus = taulu == QLatin1String("Tilausotsikot");
            throw vb::Error(LaskematonNumero,
                            (tilaus ? QStringLiteral("Seuraava tilausnumero") : QStringLiteral("Seuraava lähetenumero")) +
                                QStringLiteral(" olisi yli 15-numeroinen, eikä ohjelma voi laskea sitä. Kirjoita ") +
                                (tilaus ? QStringLiteral("tilaukselle") : QStringLiteral("lähetteelle")) +
                                QStringLiteral(" numero itse."));
        }
        return QString::number(*seuraava);
    });
}

} // namespace

bool LuoTilaustaulut(const QString& tietokanta)
{
    return luoTaulut(tietokanta, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"),
                     fe_TuoterivienSarakkeet(), 4055, "Tilaus", "LuoTilaustaulut");
}

bool LuoLahetetaulut(const QString& tietokanta)
{
    return luoTaulut(tietokanta, QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"),
                     fe_LaheterivienSarakkeet(), 4056, "Lahete", "LuoLahetetaulut");
}

void se_AsetaTilaustaulujenLuontiKuuntelija(std::function<void(const QString&)> kuuntelija)
{
    g_luontiKuuntelija = std::move(kuuntelija);
}

QString VapaaTilauksenLaskuntunniste()
{
    return vapaaNumero(QStringLiteral("Tilausotsikot"), QStringLiteral("tilaus.oma"),
                       QStringLiteral("SUURIN KÄYTETTY TILAUSNUMERO"), "Tilaus", "VapaaTilauksenLaskuntunniste");
}

QString VapaaLahetteenLaskuntunniste()
{
    return vapaaNumero(QStringLiteral("Laheteotsikot"), QStringLiteral("lahete.oma"),
                       QStringLiteral("SUURIN KÄYTETTY LÄHETENUMERO"), "Lahete", "VapaaLahetteenLaskuntunniste");
}

} // namespace kolvek
