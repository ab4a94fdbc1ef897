// The reference number of the document being entered, from the template of
// the basic settings, with the 7-3-1 check digit.

#include "invoicing/totals/viite.h"

#include "summatesti.h"

using namespace kolvek;

namespace {

// Tests how MuodostaViitenumero builds a reference from a template and how ViitteenTarkiste closes
// it. The fixture's viite() stores the template, customer number and invoice number where the
// program reads them, forms the reference and returns it from Ots1Tiedot. Refusals are messages,
// so a test registers the expected one before the call.
const QString VainNumeroita = QStringLiteral("Niissä kentissä, joista viitenumero muodostuu saa olla vain "
                                             "numeroita. Poista mahdolliset välilyönnit, kirjaimet jne.");
const QString LiianPitka = QStringLiteral("Viitenumero liian pitkä. Lyhennä viitteen määritelmää kohdassa "
                                          "Määritä|Perustiedot|Syöttötoiminnot");

class Viite : public testtuki::SummaTesti {
protected:
    // All three inputs must be in place before MuodostaViitenumero runs, as it takes them from the
    // settings, the window and Ots1Tiedot.
    QString viite(const QString& malli, const QString& asno, const QString& numero)
    {
        asetaPerustieto(QStringLiteral("VIITENUMERONMUODOSTUS"), malli);
        forms::get<frmLasku>().txtAsno->setText(asno);
        Ots1Tiedot[0][1] = vb::Variant(numero);
        MuodostaViitenumero();
        return arvo(Ots1Tiedot, 4);
    }
};

TEST_F(Viite, TheTemplateBuildsTheDigitsAndTheCheckDigitClosesThem)
{
    frmLasku& lasku = uusiAsiakirja();
    Ots1Tiedot[1][1] = vb::Variant("5.3.2007");
    lasku.txtToimAsno->setText(QStringLiteral("42"));
    Ots2Tiedot[0][1] = vb::Variant("12");
    Ots2Tiedot[2][1] = vb::Variant("3,0");
    struct Tapaus {
        const char* malli;
        const char* asno;
        const char* numero;
        const char* viite;
    };
    // The invoice number fills six places and leading zeros of the whole are dropped: "BA" gives 1
    // and 000005, while "A" alone gives just 7. Of 1234567 the last six digits stay.
    const Tapaus tapaukset[] = {
        {"BA", "1", "5", "10000058"},
        {"A", "1", "7", "71"},
        {"a", "1", "1234567", "2345679"},
        {"CDE", "1", "5", "703051"},
        {"FGHI", "1", "5", "4212030"},
        {"0x9", "1", "5", "97"},
        {"B", "0012", "5", "123"},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(viite(t.malli, t.asno, t.numero), t.viite) << t.malli;
}

TEST_F(Viite, OnlyDigitsOutsideReceiptsAndAtMostNineteen)
{
    uusiAsiakirja();
    forms::seams::expectMessage(VainNumeroita);
    EXPECT_EQ(viite(QStringLiteral("BA"), QStringLiteral("1a"), QStringLiteral("5")), "");

    // Fourteen digits and six make twenty, so the last one is cut and the check digit is counted
    // from the nineteen left.
    forms::seams::expectMessage(LiianPitka);
    EXPECT_EQ(viite(QStringLiteral("BA"), QStringLiteral("12345678901234"), QStringLiteral("5")),
              "1234567890123400000" + ViitteenTarkiste(QStringLiteral("1234567890123400000")));

    uusiAsiakirja("optKuitti");
    EXPECT_EQ(viite(QStringLiteral("BA"), QStringLiteral("1a"), QStringLiteral("5")), "1a0000052");
}

TEST_F(Viite, TheReferenceIsClearedWhenNotInUse)
{
    uusiAsiakirja();
    EXPECT_EQ(viite(QStringLiteral("BA"), QStringLiteral("1"), QStringLiteral("5")), "10000058");
    asetaPerustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), QStringLiteral("ei"));
    EXPECT_EQ(viite(QStringLiteral("BA"), QStringLiteral("1"), QStringLiteral("5")), "");
}

TEST_F(Viite, LeavingTheCustomerNumberFormsTheReference)
{
    frmLasku& lasku = uusiAsiakirja();
    Ots1Tiedot[0][1] = vb::Variant("5");
    lasku.txtAsno->setFocus();
    lasku.txtAsno->setText(QStringLiteral("1"));
    lasku.txtToimAsno->setFocus();
    EXPECT_EQ(arvo(Ots1Tiedot, 4), "10000058");
}

TEST_F(Viite, CheckDigits)
{
    // Weights 7, 3, 1 run from the right: 1232 gives 14 + 9 + 2 + 7 = 32, and 8 is lacking from
    // 40. An empty number gets no digit.
    const std::pair<const char*, const char*> tapaukset[] = {
        {"1000005", "8"}, {"7", "1"}, {"1232", "8"}, {"", ""}, {"10", "7"}};
    for (const auto& [numerot, tarkiste] : tapaukset)
        EXPECT_EQ(ViitteenTarkiste(QString::fromLatin1(numerot)), tarkiste) << numerot;
}

} // namespace
