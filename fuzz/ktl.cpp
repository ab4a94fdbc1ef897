// The bank's reference-payment file: read, proposed and booked into a company's ledger.
// The input is the file. A scratch company has open invoices (whole, partly
// paid, with a cash discount, two on one reference, one closed); each input
// starts from the same ledger. The run's steps go as the reference-payment
// run takes them: the work database, reading, the payments booked earlier
// taken out, the corrections, the proposal and the booking, in the normal
// mode or (inputs whose bytes add up odd) the customer-specific one. A file
// the reader refuses ends there. After a booking:
//  - every ledger row has its own Reskontratunniste and finite amounts;
//  - the same file run again books none of the payments booked already.
// A reported error of any step is a finding: the reader has checked the
// file, so the later steps meet only sound payments.

#include "tuki.h"

#include "invoicing/database/laskutuskanta.h"
#include "payments/booking/ktlkirjaus.h"
#include "payments/matching/ktlkohdistus.h"
#include "payments/reader/ktltiedosto.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virheraportti.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/rsperustiedot.h"

#include <QApplication>
#include <QHash>
#include <QStringList>
#include <cmath>

using namespace sumeistus;

namespace {

QString yritys;
QString pohja;   // the ledger every input starts from
QStringList raportit;

// An open (or closed) ledger row of an invoice.
void lasku(jet::Database& db, const QString& tunniste, const QString& viite, double avoinna, const QString& tila,
           double laskutettu, const QString& asno, const QString& kassaPvm = {}, double kassaMk = 0)
{
    db.Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Laskuntunniste, Tila, Viitenumero, "
                              "[Avoinna mk], [Laskutettu mk], [Eräpäivä], [Kassa-ale pvm], [Kassa-mk], "
                              "Laskunnumero, Asiakasnumero, [Viimeisin suoritus numero]) "
                              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
               {tunniste, tunniste, tila, viite, avoinna, laskutettu, QStringLiteral("1.3.2025"),
                kassaPvm.isEmpty() ? vb::Variant::Null() : vb::Variant(kassaPvm),
                kassaPvm.isEmpty() ? vb::Variant::Null() : vb::Variant(kassaMk), QStringLiteral("L") + tunniste, asno,
                tila == QLatin1String("2") ? QStringLiteral("1") : QString()});
}

void teeYritys()
{
    yritys = kansio() + QStringLiteral("yritys/");
    QDir().mkpath(yritys);
    kolvek::OhjelmaKansio = kansio();
    kolvek::YritysKansio = yritys;
    kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
    kolvek::NykyinenIstunto = QStringLiteral("IST1");
    vb::setNow(vb::DateSerial(2025, 3, 20));
    pohja = kansio() + QStringLiteral("laskut.pohja");
    if (!kolvek::LuoSaveTietokantaNyt(pohja)) {
        std::fprintf(stderr, "cannot create the ledger database\n");
        std::abort();
    }
    jet::Database db = jet::OpenDatabase(pohja);
    lasku(db, QStringLiteral("1"), QStringLiteral("12345"), 100, QStringLiteral("1"), 100, QStringLiteral("100"));
    lasku(db, QStringLiteral("2"), QStringLiteral("777"), 100, QStringLiteral("2"), 150, QStringLiteral("101"));
    lasku(db, QStringLiteral("3"), QStringLiteral("10016"), 124, QStringLiteral("1"), 124, QStringLiteral("102"),
          QStringLiteral("10.3.2025"), 121.52);
    lasku(db, QStringLiteral("4"), QStringLiteral("2222"), 50, QStringLiteral("1"), 50, QStringLiteral("103"));
    lasku(db, QStringLiteral("5"), QStringLiteral("2222"), 70, QStringLiteral("1"), 70, QStringLiteral("103"));
    lasku(db, QStringLiteral("6"), QStringLiteral("55"), 0, QStringLiteral("3"), 40, QStringLiteral("104"));
    lasku(db, QStringLiteral("7"), QStringLiteral("100"), 30, QStringLiteral("1"), 30, QStringLiteral("100"));
    db.Close();
    kolvek::LuoOletusRsPerustiedot();
}

// The payments booked so far: each identity with its count.
QHash<QString, int> kirjatut()
{
    QHash<QString, int> tulos;
    if (!kolvek::fe_OnkoTaulu(kolvek::ReskontraTietokanta, kolvek::KTLkirjatutTaulu))
        return tulos;
    jet::Database db = jet::OpenDatabase(kolvek::ReskontraTietokanta);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [Tunnistus] FROM [") + kolvek::KTLkirjatutTaulu +
                                             QLatin1Char(']'),
                                         jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        ++tulos[rs(0).Value().toStringOr()];
    return tulos;
}

void tarkistaReskontra()
{
    jet::Database db = jet::OpenDatabase(kolvek::ReskontraTietokanta);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra"), jet::dbOpenSnapshot);
    QHash<QString, int> tunnisteet;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString t = rs(QStringLiteral("Reskontratunniste")).Value().toStringOr();
        if (++tunnisteet[t] > 1)
            loydos(QStringLiteral("two ledger rows have the identifier %1").arg(t));
        for (const char* sarake : {"Avoinna mk", "Suoritusta mk", "Kassa-alea mk", "Ylikorkoa mk",
                                   "Viimeisin suoritus mk"}) {
            const vb::Variant v = rs(QString::fromUtf8(sarake)).Value();
            if (!v.isNull() && !std::isfinite(v.toDoubleOr()))
                loydos(QStringLiteral("ledger row %1 has %2 = %3").arg(t, QString::fromUtf8(sarake), v.toStringOr()));
        }
    }
}

// The run's steps on the file; false where the run stops.
bool aja(bool asiakaskohtainen)
{
    if (!kolvek::LuoKTLapuDB() || !kolvek::PoimiKTLtiedot(kolvek::KTLtiedosto))
        return false;
    if (!kolvek::PoistaJoKirjatutKTL() || !kolvek::OikaiseKTLtiedot())
        return false;
    if (!(asiakaskohtainen ? kolvek::PaivitaKTLapuAsiakaskohtainenViitenumero() : kolvek::PaivitaKTLapu()))
        return false;
    return asiakaskohtainen ? kolvek::KirjaaKTLreskontraanAsiakaskohtainenViite() : kolvek::KirjaaKTLreskontraan();
}

void eiRaportteja(const char* vaihe)
{
    if (!raportit.isEmpty())
        loydos(QStringLiteral("an error was reported %1:\n").arg(QString::fromLatin1(vaihe)) +
               raportit.join(QLatin1Char('\n')));
}

void seamsPaalle()
{
    forms::seams::enable(true);
    forms::seams::setFailureHandler([](const QString&) {});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    alusta<QApplication>(argc, argv);
    kolvek::se_AsetaVirheraportinKuuntelija([](const kolvek::Virheraportti& r) {
        raportit << QStringLiteral("%1 %2: %3 %4").arg(r.moduuli, r.rutiini).arg(r.numero).arg(r.kuvaus);
    });
    seamsPaalle();
    teeYritys();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 100000)
        return 0;
    unsigned summa = 0;
    for (size_t i = 0; i < size; ++i)
        summa += data[i];
    const bool asiakaskohtainen = summa % 2 == 1;

    jet::CloseAllDatabases();
    raportit.clear();
    kolvek::ReskontraTietokanta = yritys + QStringLiteral("laskut.mdb");
    QFile::remove(kolvek::ReskontraTietokanta);
    if (!QFile::copy(pohja, kolvek::ReskontraTietokanta)) {
        std::fprintf(stderr, "cannot copy the ledger\n");
        std::abort();
    }
    kolvek::se_KirjoitaYksiRivi(yritys + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
    kolvek::KTLtiedosto = kansio() + QStringLiteral("pankki.ktl");
    kirjoita(kolvek::KTLtiedosto, data, size);

    const bool kirjattiin = aja(asiakaskohtainen);
    eiRaportteja("in the run");
    if (kirjattiin) {
        tarkistaReskontra();
        const QHash<QString, int> ensin = kirjatut();
        // The same file again: what was booked stays booked once.
        aja(asiakaskohtainen);
        eiRaportteja("when the file was run again");
        tarkistaReskontra();
        const QHash<QString, int> sitten = kirjatut();
        for (auto it = ensin.cbegin(); it != ensin.cend(); ++it)
            if (sitten.value(it.key()) != it.value())
                loydos(QStringLiteral("payment %1 was booked again when its file was run a second time").arg(it.key()));
    }

    jet::CloseAllDatabases();
    forms::seams::reset();
    seamsPaalle();
    return 0;
}
