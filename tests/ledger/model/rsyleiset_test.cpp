// The ledger's common services: the voucher counter, the invoice identifier
// of an invoice number, and the amount typed in a ledger form.

#include "ledger/model/rsyleiset.h"

#include "invoicing/database/laskutuskanta.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kaksiohjelmaa.h"
#include "support/ohjelmatesti.h"

#include <QSet>

#include <cmath>

using namespace kolvek;

namespace {

// Exercises reading typed amounts, proposing and booking voucher numbers against the counter file
// suortosn.oma, and finding an invoice's identifier in the Reskontra table. The voucher tests
// write a counter value, ask for a number and read the file back, since that file is what separate
// programs share. EhdotaSuorTosno leaves its proposal in EhdotettuSuorTosite, which decides
// whether SuorTositteet may replace the number; kirjaa then brings the counter up to date.
class RsYleiset : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2025.zeb");
        ReskontraTietokanta = LaskutusTietokannanPolku;
        ASSERT_TRUE(LuoSaveTietokantaNyt(ReskontraTietokanta));
    }

    // The identifier is bound twice, so invoice and ledger identifiers are equal in each row.
    // Values go in as parameters, which lets a number such as O'Brien 7 pass without breaking the
    // SQL text.
    void rivi(const QString& laskuntunniste, const QString& laskunnumero)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Laskunnumero) "
                                     "VALUES (?, ?, '1', ?)"),
                      {laskuntunniste, laskuntunniste, laskunnumero});
        kanta.Close();
    }
};

// When both separators occur, the last one is the decimal point: 1.234,50 and 1,234.50 both give
// 1234.5. A lone point is decimal too, so 1.234 does not become 1234. Results are rounded to four
// decimals, and reading stops at what does not fit, so 12.5.3 gives 12.5 and 100 e gives 100.
TEST(RsYleisVal, ReadsTypedAmountsWithEitherPointAsDecimalPoint)
{
    const struct {
        const char* teksti;
        double arvo;
    } tapaukset[] = {
        {"", 0},
        {"   ", 0},
        {"12,5", 12.5},
        {"1 000,256", 1000.256},
        {"1.234", 1.234},
        {"1.234,50", 1234.5},
        {"1,234.50", 1234.5},
        {"1.234.567,89", 1234567.89},
        {"1 234 567.89", 1234567.89},
        {"-98,00", -98},
        {"12,34567", 12.3457},
        {"12.5.3", 12.5},
        {"100 e", 100},
        {"abc", 0},
    };
    for (const auto& t : tapaukset)
        EXPECT_DOUBLE_EQ(rsYleisVal(QString::fromUtf8(t.teksti)), t.arvo) << t.teksti;
}

// Stricter than rsYleisVal: 12.5.3 and 100 e give an amount there but are refused here. Digits on
// one side of the separator are enough, while a bare sign or separator, a sign in the middle and
// an exponent are refused.
TEST(RsOnLuku, TakesOnlyTextsThatReadWholeAsANumber)
{
    const struct {
        const char* teksti;
        bool luku;
    } tapaukset[] = {
        {"0", true},          {"12,5", true},      {" 1 000,256 ", true}, {"1.234,50", true},
        {"1,234.50", true},   {"1.234.567,89", true}, {"-98,00", true},  {"+5", true},
        {",5", true},         {"5,", true},        {"", false},           {"   ", false},
        {"abc", false},       {"12abc", false},    {"100 e", false},      {"12.5.3", false},
        {"-", false},         {",", false},        {"1-2", false},        {"1e3", false},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(rsOnLuku(QString::fromUtf8(t.teksti)), t.luku) << t.teksti;
}

TEST_F(RsYleiset, VoucherNumberIsOneMoreThanTheCounterFileAndWritesNothing)
{
    const QString tiedosto = yritysKansio() + QStringLiteral("suortosn.oma");
    // The counter has not been written yet, and that counts as zero; an empty line in the file,
    // tried further down, gives no proposal instead.
    EXPECT_EQ(VapaaSuorTosno(), QStringLiteral("1"));
    se_KirjoitaYksiRivi(tiedosto, QStringLiteral("41"));
    EXPECT_EQ(VapaaSuorTosno(), QStringLiteral("42"));
    EXPECT_EQ(VapaaSuorTosno(), QStringLiteral("42"));
    EXPECT_EQ(fe_LueYksiRivi(tiedosto), QStringLiteral("41"));
    // Counted exactly; a counter it cannot count from proposes nothing,
    // without a word: the booking refuses it in its box.
    const struct {
        // The highest number proposed has fifteen digits: 999999999999998 still gives
        // 999999999999999, but a counter already there gives an empty text.
        const char* laskuri;
        const char* ehdotus;
    } tapaukset[] = {
        {"123456789012345", "123456789012346"}, {"999999999999998", "999999999999999"},
        {"999999999999999", ""}, {"1234567890123456", ""}, {"9223372036854775807", ""},
        {"1E400", ""}, {"abc", ""}, {"", ""}, {"-5", ""}, {"4.5", ""},
    };
    for (const auto& t : tapaukset) {
        se_KirjoitaYksiRivi(tiedosto, QString::fromLatin1(t.laskuri));
        EXPECT_EQ(VapaaSuorTosno(), QString::fromLatin1(t.ehdotus)) << t.laskuri;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(RsYleiset, AHandEnteredVoucherGivesWayOnlyAsTheProgramsOwnTakenProposalAndNeverTurnsTheFileBack)
{
    // The file holds 41 when the window proposes; "meanwhile" is what
    // another program wrote before the save.
    struct Tapaus {
        const char* meanwhile;
        bool kept;   // the user kept the proposal (42)
        const char* typed;
        const char* used;
        const char* fileAfter;
    };
    const Tapaus tapaukset[] = {
        {"41", true, "42", "42", "42"},   // nobody took it
        {"42", true, "42", "43", "43"},   // another program took it
        {"45", true, "42", "46", "46"},
        {"45", false, "42", "42", "45"},  // typed by the user, file stays
        {"45", false, "44", "44", "45"},
        {"41", false, "50", "50", "50"},
        {"41", false, "A7", "A7", "41"},
    };
    const QString tiedosto = yritysKansio() + QStringLiteral("suortosn.oma");
    for (const Tapaus& t : tapaukset) {
        se_KirjoitaYksiRivi(tiedosto, QStringLiteral("41"));
        ASSERT_EQ(EhdotaSuorTosno(), QStringLiteral("42"));
        // An empty proposal stands for a number the user typed, so with the counter at 45 a typed
        // 42 is used as 42, whereas the kept proposal 42 moves on to 46.
        if (!t.kept)
            EhdotettuSuorTosite.clear();
        se_KirjoitaYksiRivi(tiedosto, QString::fromLatin1(t.meanwhile));
        SuorTositteet tositteet;
        const QString kaytetty = tositteet.kaytettava(QString::fromLatin1(t.typed));
        EXPECT_EQ(kaytetty, QString::fromLatin1(t.used)) << t.meanwhile << ' ' << t.typed;
        // The counter only moves upwards: booking 42 leaves 45 in the file, 50 raises 41 to 50,
        // and A7, not being a number, leaves 41.
        tositteet.kirjaa(kaytetty);
        EXPECT_EQ(fe_LueYksiRivi(tiedosto), QString::fromLatin1(t.fileAfter)) << t.meanwhile << ' ' << t.typed;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(RsYleiset, TwoProgramsTakingVouchersAtOnceNeverTakeTheSameNumber)
{
    // As a booking does: the number read, used for a while, then written.
    constexpr int Kertoja = 50;
    // The same test body runs in the child programs too; they take this branch and return before
    // the part that starts the programs and totals their results.
    if (testtuki::KaksiOhjelmaa::lapsena()) {
        YritysKansio = testtuki::KaksiOhjelmaa::kansio();
        QStringList otetut;
        testtuki::KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < Kertoja; ++i) {
            SuorTositteet tositteet;
            const QString numero = QString::number(tositteet.seuraava());
            // The pause widens the gap between reading and writing the counter, so if both
            // programs could read within it, the same number would turn up twice.
            QThread::msleep(1);
            tositteet.kirjaa(numero);
            otetut << numero;
        }
        se_KirjoitaYksiRivi(YritysKansio + testtuki::KaksiOhjelmaa::rooli() + QStringLiteral(".numerot"),
                            otetut.join(u' '));
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    const QString kansio = yritysKansio();
    se_KirjoitaYksiRivi(kansio + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
    testtuki::KaksiOhjelmaa ohjelmat(kansio);
    ohjelmat.odota();

    QStringList kaikki;
    for (const char* rooli : {"A", "B"})
        kaikki << fe_LueYksiRivi(kansio + QString::fromLatin1(rooli) + QStringLiteral(".numerot"))
                      .split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(kaikki.size(), 2 * Kertoja);
    // The set drops duplicates, so it reaches 100 only if no number was taken twice; the counter
    // ending at 41 + 100 = 141 shows that no booking was lost.
    EXPECT_EQ(QSet<QString>(kaikki.begin(), kaikki.end()).size(), 2 * Kertoja);
    EXPECT_EQ(fe_LueYksiRivi(kansio + QStringLiteral("suortosn.oma")), QString::number(41 + 2 * Kertoja));
}

TEST_F(RsYleiset, InvoiceNumberFindsItsIdentifierAndAnUnknownOneGetsAFreeOne)
{
    rivi(QStringLiteral("17"), QStringLiteral("1001"));
    rivi(QStringLiteral("18"), QStringLiteral("O'Brien 7"));
    rivi(QStringLiteral("0"), QStringLiteral("ENSU"));

    EXPECT_EQ(vb::CStr(TunnisteLaskulle(QStringLiteral("1001"))), QStringLiteral("17"));
    // A number with an apostrophe is looked up as it is.
    EXPECT_EQ(vb::CStr(TunnisteLaskulle(QStringLiteral("O'Brien 7"))), QStringLiteral("18"));

    const QString uusi = vb::CStr(TunnisteLaskulle(QStringLiteral("999")));
    EXPECT_FALSE(uusi.isEmpty());
    EXPECT_NE(uusi, QStringLiteral("17"));
    EXPECT_NE(uusi, QStringLiteral("18"));
    // An advance always gets a new identifier, never the advance rows' "0".
    const QString ensu = vb::CStr(TunnisteLaskulle(QStringLiteral("ENSU")));
    EXPECT_FALSE(ensu.isEmpty());
    EXPECT_NE(ensu, QStringLiteral("0"));
    EXPECT_NE(ensu, QStringLiteral("17"));
}

TEST_F(RsYleiset, FailedLookUpIsReportedAndGivesEmpty)
{
    // SetUp creates only 2025.zeb, so this look-up has no database to read; the caller gets an
    // empty value and exactly one report is made.
    ReskontraTietokanta = yritysKansio() + QStringLiteral("puuttuu.zeb");
    EXPECT_TRUE(TunnisteLaskulle(QStringLiteral("1001")).isEmpty());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("316|RsYleiset|TunnisteLaskulle"));
}

} // namespace
