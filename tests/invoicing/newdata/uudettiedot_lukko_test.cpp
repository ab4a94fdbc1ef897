// What a save adds to the card files while another workstation holds the
// card file past the wait (a long merge): the invoice is saved all the
// same, the user is told in a box in the lock's own words that the new
// products or the customer's data did not reach the card file, nothing of
// that write went in, and there is no error report.

#include "invoicing/newdata/uudettiedot.h"

#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/saving/toinentyoasema.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/state/koukut.h"

#include <QFileInfo>

using namespace kolvek;
using namespace testtuki;

namespace {

// The lock's own words, as the box shows them first.
const QString Paivitys = QStringLiteral("Päivitys ei onnistunut: toinen käyttäjä tai ohjelma on lukinnut tiedot.");

QString lukonSanat(Lukko lukko, const QString& tiedosto)
{
    if (lukko == Lukko::Yksinomainen)
        return QStringLiteral("Toinen käyttäjä on avannut tietokannan yksinomaiseen käyttöön. Yritä uudelleen, kun "
                              "tietokanta on vapaana.");
    return QStringLiteral("Tiedostoa '") + QFileInfo(tiedosto).canonicalFilePath() +
           QStringLiteral("' ei voitu lukita: toinen käyttäjä käyttää sitä.");
}

class UudetTiedotLukossa : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        TallennaUudetTuotteet.aseta(TallennaUudetTuotteetNyt);
        EhdotaAsiakkaanTallentamista.aseta(EhdotaAsiakkaanTallentamistaNyt);
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
    }

    // Invoice 1 to the customer, of product 1 and, when asked, product 2,
    // which the register lacks.
    void laskuIkkunaan(const QString& asiakasnumero, const QString& nimi, bool uusiTuote)
    {
        rivi(QStringLiteral("1"), 1, 12.20);
        if (uusiTuote)
            rivi(QStringLiteral("2"), 2, 24.40);
        riveja = uusiTuote ? 2 : 1;
        summat(uusiTuote ? 36.60 : 12.20, uusiTuote ? 36.60 : 12.20);
        asiakas(asiakasnumero, nimi);
        Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("1"));
        Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
        LaskuaMuutettu = -1;
    }

    // The save from the menu, the window then kept; what the save stored.
    void tallenna()
    {
        forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
        TallennaLaskuValikostaNyt();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(TallennusPeruttu, 0);
        EXPECT_EQ(LaskuaMuutettu, 0);
        EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
        EXPECT_EQ(maara(QStringLiteral("Tuoterivit")), riveja);
        EXPECT_EQ(maara(QStringLiteral("Reskontra")), 1);
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        EXPECT_TRUE(raportit.isEmpty());
    }

    QStringList kortit(const QString& tiedosto, const QString& sql) const
    {
        QStringList t;
        for (jet::Recordset rs = jet::OpenDatabase(tiedosto).OpenRecordset(sql, jet::dbOpenSnapshot); !rs.Eof();
             rs.MoveNext())
            t << rs(0).Value().toStringOr() + u'|' + rs(1).Value().toStringOr();
        return t;
    }
    QStringList tuotteet() const
    {
        return kortit(tuotekortisto(), QStringLiteral("SELECT Tuotenumero, Nimike FROM Tuotteet ORDER BY Tuotenumero"));
    }
    QStringList asiakkaat() const
    {
        return kortit(asiakaskortisto(), QStringLiteral("SELECT Numero, Osoite FROM Asiakkaat ORDER BY Numero"));
    }

    int riveja = 0;
    LyhytOdotus odotus;
};

// The products of the rows, with the product card file held while the
// invoice is saved. A file held for writing is only read when every
// product is there already: no box then.
struct Tuotteet {
    const char* nimi;
    Lukko lukko;
    bool uusiTuote;
    bool kerrotaan;
};

void PrintTo(const Tuotteet& t, std::ostream* os)
{
    *os << t.nimi;
}

class UudetTuotteet : public UudetTiedotLukossa, public ::testing::WithParamInterface<Tuotteet> {};

TEST_P(UudetTuotteet, TheInvoiceIsSavedAndTheUserToldThatItsNewProductsWereNotAdded)
{
    if (toisenaTyoasemana())
        return;
    const Tuotteet& t = GetParam();
    laskuIkkunaan(QStringLiteral("100"), QStringLiteral("Virta Oy"), t.uusiTuote);
    const QStringList ennen = tuotteet();

    ToinenTyoasema toinen(tuotekortisto(), t.lukko);
    toinen.lukitse();
    if (t.kerrotaan)
        forms::seams::expectMessage(lukonSanat(t.lukko, tuotekortisto()) +
                                    QStringLiteral("\n\nUusia tuotteita ei lisätty tuotekortistoon."));
    tallenna();
    if (t.kerrotaan) {
        EXPECT_EQ(forms::seams::shownBoxes().first().title, QStringLiteral("Uusien tuotteiden tallentuminen"));
    }
    toinen.vapauta();
    EXPECT_EQ(tuotteet(), ennen);
}

INSTANTIATE_TEST_SUITE_P(
    UudetTiedotLukossa, UudetTuotteet,
    ::testing::Values(Tuotteet{"ANewProductWhileAnotherWritesTheProductCardFile", Lukko::Kirjoitus, true, true},
                      Tuotteet{"ANewProductWhileAnotherHasTheProductCardFileToItself", Lukko::Yksinomainen, true, true},
                      Tuotteet{"KnownProductsWhileAnotherWritesTheProductCardFile", Lukko::Kirjoitus, false, false}),
    [](const ::testing::TestParamInfo<Tuotteet>& i) { return std::string(i.param.nimi); });

// The offer to store the customer while another workstation holds the
// customer card file: answered Yes while the file is written, for a
// customer the register lacks or the changed address of one it has (its
// card's update refused); or the file held to itself, when nothing can be
// read to ask about, with the offer on or off.
struct Ehdotus {
    const char* nimi;
    Lukko lukko;
    bool paalla;
    const char* asiakasnumero;
    const char* kysymys;
    bool paivitys;
};

void PrintTo(const Ehdotus& e, std::ostream* os)
{
    *os << e.nimi;
}

class AsiakkaanEhdotus : public UudetTiedotLukossa, public ::testing::WithParamInterface<Ehdotus> {};

TEST_P(AsiakkaanEhdotus, TheInvoiceIsSavedAndTheUserToldWhenTheCustomerWasNotStored)
{
    if (toisenaTyoasemana())
        return;
    const Ehdotus& e = GetParam();
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("astall.oma"),
                     e.paalla ? QByteArray("chkEhdotetaan = 1\r\n") : QByteArray("chkEhdotetaan = 0\r\n"));
    laskuIkkunaan(QString::fromLatin1(e.asiakasnumero), QStringLiteral("Virta Oy"), false);
    LaskOsTiedot[2][1] = vb::Variant(QStringLiteral("Uusi katu 2"));
    const QStringList ennen = asiakkaat();

    ToinenTyoasema toinen(asiakaskortisto(), e.lukko);
    toinen.lukitse();
    if (e.kysymys)
        forms::seams::expectMessage(QString::fromUtf8(e.kysymys), forms::vbYes);
    if (e.paalla) {
        forms::seams::expectMessage((e.paivitys ? Paivitys : lukonSanat(e.lukko, asiakaskortisto())) +
                                    QStringLiteral("\n\nAsiakastietoja ei tallennettu asiakaskortistoon."));
    }
    tallenna();
    if (e.paalla) {
        EXPECT_EQ(forms::seams::shownBoxes().at(e.kysymys ? 1 : 0).title,
                  QStringLiteral("Asiakastietojen tallentuminen"));
    }
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Asiakasnumero FROM Laskuotsikot")).toStringOr(),
              QString::fromLatin1(e.asiakasnumero));
    toinen.vapauta();
    EXPECT_EQ(asiakkaat(), ennen);
}

INSTANTIATE_TEST_SUITE_P(
    UudetTiedotLukossa, AsiakkaanEhdotus,
    ::testing::Values(Ehdotus{"ACustomerTheRegisterLacks", Lukko::Kirjoitus, true, "200",
                              "Tallennanko asiakkaan kortistoon?", false},
                      Ehdotus{"TheChangedAddressOfACustomer", Lukko::Kirjoitus, true, "100",
                              "Tallennanko asiakkaan muuttuneet tiedot kortistoon?", true},
                      Ehdotus{"ACustomerCardFileHeldToItself", Lukko::Yksinomainen, true, "100", nullptr, false},
                      Ehdotus{"ACustomerCardFileHeldToItselfWithTheOfferOff", Lukko::Yksinomainen, false, "100",
                              nullptr, false}),
    [](const ::testing::TestParamInfo<Ehdotus>& i) { return std::string(i.param.nimi); });

} // namespace
