// The ledger's common services: the voucher counter, the invoice identifier
// of an invoice number, and the amount typed in a ledger form.

#include "ledger/model/rsyleiset.h"

#include "invoicing/database/laskutuskanta.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "shared/settings/asetustiedostot.h"
#include "support/ohjelmatesti.h"

#include <cmath>

using namespace kolvek;

namespace {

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

    void rivi(const QString& laskuntunniste, const QString& laskunnumero)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Laskunnumero) "
                                     "VALUES (?, ?, '1', ?)"),
                      {laskuntunniste, laskuntunniste, laskunnumero});
        kanta.Close();
    }
};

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

TEST_F(RsYleiset, VoucherNumberIsOneMoreThanTheCounterFileAndWritesNothing)
{
    const QString tiedosto = yritysKansio() + QStringLiteral("suortosn.oma");
    EXPECT_EQ(VapaaSuorTosno(), QStringLiteral("1"));
    se_KirjoitaYksiRivi(tiedosto, QStringLiteral("41"));
    EXPECT_EQ(VapaaSuorTosno(), QStringLiteral("42"));
    EXPECT_EQ(VapaaSuorTosno(), QStringLiteral("42"));
    EXPECT_EQ(fe_LueYksiRivi(tiedosto), QStringLiteral("41"));
    se_KirjoitaYksiRivi(tiedosto, QString());
    EXPECT_EQ(VapaaSuorTosno(), QStringLiteral("1"));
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
    ReskontraTietokanta = yritysKansio() + QStringLiteral("puuttuu.zeb");
    EXPECT_TRUE(TunnisteLaskulle(QStringLiteral("1001")).isEmpty());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("316|RsYleiset|TunnisteLaskulle"));
}

} // namespace
