// Collective invoicing of delivery notes: the note's text row, its rows
// copied as stored, the two runs (every note, chosen customers and notes),
// and that a note is deleted only with the invoice that carries it saved.

#include "orders/collective/kerailylaskutus.h"

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/header/asiakashaku.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/totals/summat.h"
#include "orders/collective/frmLaskutuslisa.h"
#include "orders/collective/lahetevalinta.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kyselyt.h"
#include "support/raportit.h"

#include <memory>

using namespace kolvek;
using namespace testtuki;

namespace {

const QString Kysymys = QStringLiteral("Luonko kaikista lähetteistä asiakaskohtaiset laskut kovalevylle?");
const QString LoppuKaikki = QStringLiteral(
    "Laskut ovat kovalevyllä. Voit tarkastella niitä toiminnolla Tiedosto|Avaa vanha lasku ja tulostaa niitä "
    "yksitellen tai kerralla toiminnolla Tiedosto|Tulostaeräajona.");
const QString LoppuValitut = QStringLiteral(
    "Laskut ovat kovalevyllä. Voit tarkastella niitä toiminnolla Tiedosto|Avaa vanha lasku ja tulostaa niitä "
    "yksitellen tai kerralla toiminnolla Tiedosto|Tulosta eräajona.");

class Kerailylaskutus : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkeTallennus();
        se_KytkeAsiakashaku();
        se_KytkeLaskunnumerot();
        se_KytkePoimintalistat();
        se_KytkeSummat();
        se_KytkeKerailylaskutus();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaAsiakas(QStringLiteral("300"), QStringLiteral("Kolmas Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
        ASSERT_TRUE(LuoLahetetaulut());
    }

    void TearDown() override
    {
        se_AsetaTallennuksenKuuntelija(nullptr);
        TallennusTesti::TearDown();
    }

    // A stored note and its rows (name, gross amount, Järjestys).
    struct Rivi {
        const char* nimike;
        double brutto;
        int jarjestys;
    };
    void lahete(const QString& numero, const QString& asno, const vb::Variant& toimasno, const QString& paiva,
                double loppusumma, const QList<Rivi>& rivit = {})
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("INSERT INTO Laheteotsikot (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                  "Laskutusnimi, Toimitusasno, Toimitusnimi, Loppusumma) VALUES ('vanha', ?, ?, ?, ?, "
                                  "?, ?, ?)"),
                   {numero, paiva, asno, QStringLiteral("Nimi ") + asno + QStringLiteral("   "), toimasno,
                    QStringLiteral("Toimitus ") + toimasno.toStringOr(), loppusumma});
        for (const Rivi& r : rivit)
            db.Execute(QStringLiteral("INSERT INTO Laheterivit (Istunto, Laskuntunniste, Tuotenumero, Nimike, Määrä, "
                                      "[a-hinta], [yhteensä mk], [netto mk], [alv %], [alv mk], [brutto mk], "
                                      "[Järjestys]) VALUES ('vanha', ?, '1', ?, 1, ?, ?, ?, 22, ?, ?, ?)"),
                       {numero, QString::fromUtf8(r.nimike), r.brutto, r.brutto, r.brutto - 1, 1.0, r.brutto,
                        r.jarjestys});
    }

    QStringList sarake(const QString& sql) const { return kyselynRivit(LaskutusTietokannanPolku, sql); }
    QStringList lahetteet() const
    {
        return sarake(QStringLiteral("SELECT Laskuntunniste FROM Laheteotsikot ORDER BY Val(Laskuntunniste)"));
    }
    // Each stored invoice: identifier|number|customer|delivery customer.
    QStringList laskut() const
    {
        return sarake(QStringLiteral("SELECT Laskuntunniste, Laskunnumero, Asiakasnumero, Toimitusasno FROM "
                                     "Laskuotsikot ORDER BY Val(Laskuntunniste)"));
    }
    // The rows of the invoice of the identifier: name|gross.
    QStringList laskunRivit(const QString& tunniste) const
    {
        return sarake(QStringLiteral("SELECT Nimike, [brutto mk] FROM Tuoterivit WHERE Laskuntunniste = '") +
                      tunniste + QStringLiteral("'"));
    }

    // The extra rows typed once, in use or not.
    static void laskutuslisa(bool kaytossa)
    {
        LuoLaskutuslisaApuTietokanta();
        jet::OpenDatabase(LaskutuslisaKanta())
            .Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä, [brutto mk]) VALUES ('Rahti', 1, 9.5)"));
        se_IniKirjoita(LaskutuslisaAsetukset(), QString(), QStringLiteral("chkKaytetaan"),
                       kaytossa ? QStringLiteral("1") : QStringLiteral("0"));
    }
    static void hyvaksyLaskutuslisa()
    {
        forms::seams::setModalDriver(QStringLiteral("frmLaskutuslisa"), [](forms::Form& f) {
            static_cast<frmLaskutuslisa&>(f).cmdOK->press();
        });
    }
};

struct Selite {
    const char* numero;
    const char* paiva;
    double summa;
    const char* teksti;
};

TEST_F(Kerailylaskutus, TheNoteTextRowShowsTheDateAsStoredAndTheTotalGroupedByThousands)
{
    const Selite tapaukset[] = {
        {"57", "12.3.2004", 1234.5, "Lähete 57 / 12.3.2004 / 1 234,50 €"},
        {"58", "12.3.2004", 1234, "Lähete 58 / 12.3.2004 / 1 234,00 €"},
        {"9", "1.1.05", 0.5, "Lähete 9 / 1.1.05 / 0,50 €"},
        {"10", "2.2.2005", 1234567.891, "Lähete 10 / 2.2.2005 / 1 234 567,89 €"},
    };
    for (const Selite& t : tapaukset)
        EXPECT_EQ(LahetteenSeliteteksti(QString::fromLatin1(t.numero), vb::Variant(QString::fromLatin1(t.paiva)),
                                        vb::Variant(t.summa)),
                  QString::fromUtf8(t.teksti));
}

TEST_F(Kerailylaskutus, ANotesRowsAreCopiedAsStoredInTheirTypedOrderWhateverQuotesTheNumberHolds)
{
    lahete(QStringLiteral("5'7"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 3,
           {{"toinen", 2.5, 2}, {"ensimmäinen", 1.25, 1}});
    lahete(QStringLiteral("57"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 3,
           {{"muu", 7, 1}});
    jet::Database trivi = lasku->datTuoterivit->Database();
    trivi.Execute(LaheterivienKopio(QStringLiteral("5'7")));
    jet::Recordset rs = trivi.OpenRecordset(QStringLiteral("SELECT Nimike, [brutto mk], [netto mk], Järjestys FROM "
                                                           "Tuoterivit"),
                                            jet::dbOpenSnapshot);
    QStringList rivit;
    for (; !rs.Eof(); rs.MoveNext())
        rivit << rs(0).Value().toStringOr() + u'|' + rs(1).Value().toStringOr() + u'|' + rs(2).Value().toStringOr() +
                     u'|' + (rs(3).Value().isNull() ? QStringLiteral("Null") : rs(3).Value().toStringOr());
    EXPECT_EQ(rivit, (QStringList{"ensimmäinen|1,25|0,25|Null", "toinen|2,5|1,5|Null"}));

    PoistaLaskutetutLahetteet({QStringLiteral("5'7")});
    EXPECT_EQ(lahetteet(), QStringList{"57"});
    EXPECT_EQ(sarake(QStringLiteral("SELECT Laskuntunniste FROM Laheterivit")), QStringList{"57"});
}

TEST_F(Kerailylaskutus, WithoutNotesNothingIsAsked)
{
    forms::seams::expectMessage(QStringLiteral("Ei lähetteitä."));
    KerailylaskutaNyt();
    forms::seams::expectMessage(QStringLiteral("Ei laskuttamattomia lähetteitä."));
    KerailylaskutaValitutNyt();
    EXPECT_EQ(EraAjoKaynnissa, 0);
}

TEST_F(Kerailylaskutus, AllNotesMakeOneInvoicePerCustomerPairWithTheNotesInOrderAndTheExtraRowsLast)
{
    lahete(QStringLiteral("58"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("13.3.2004"), 1234,
           {{"b2", 1234, 2}, {"b1", 0, 1}});
    lahete(QStringLiteral("57"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("12.3.2004"), 1234.5,
           {{"a1", 1234.5, 0}});
    lahete(QStringLiteral("59"), QStringLiteral("100"), vb::Variant::Null(), QStringLiteral("14.3.2004"), 0);
    laskutuslisa(true);
    hyvaksyLaskutuslisa();
    se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("lsno.oma"), QStringLiteral("40"));
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectMessage(LoppuKaikki);

    KerailylaskutaNyt();

    const QStringList tehdyt = laskut();
    ASSERT_EQ(tehdyt.size(), 2);
    const QString eka = tehdyt[0].section(u'|', 0, 0);
    const QString toka = tehdyt[1].section(u'|', 0, 0);
    EXPECT_EQ(tehdyt[0].section(u'|', 1), "41|100|200");
    EXPECT_EQ(tehdyt[1].section(u'|', 1), "42|100|");
    EXPECT_EQ(toka.toLongLong(), eka.toLongLong() + 1) << "consecutive identifiers";
    EXPECT_EQ(laskunRivit(eka), (QStringList{"Lähete 57 / 12.3.2004 / 1 234,50 €|0", "a1|1234,5",
                                             "Lähete 58 / 13.3.2004 / 1 234,00 €|0", "b1|0", "b2|1234",
                                             "Rahti|9,5"}));
    EXPECT_EQ(laskunRivit(toka), (QStringList{"Lähete 59 / 14.3.2004 / 0,00 €|0", "Rahti|9,5"}));
    EXPECT_TRUE(lahetteet().isEmpty());
    EXPECT_TRUE(sarake(QStringLiteral("SELECT Laskuntunniste FROM Laheterivit")).isEmpty());
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_TRUE(lasku->txtAsno->text().isEmpty()) << "an empty document after the run";
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Kerailylaskutus, ARefusedSaveStopsTheRunAndKeepsThatInvoicesNotes)
{
    lahete(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 5,
           {{"r1", 5, 1}});
    lahete(QStringLiteral("2"), QStringLiteral("300"), QString(), QStringLiteral("1.3.2007"), 6, {{"r2", 6, 1}});
    lahete(QStringLiteral("3"), QStringLiteral("300"), QString(), QStringLiteral("1.3.2007"), 7, {{"r3", 7, 1}});
    laskutuslisa(false);
    hyvaksyLaskutuslisa();
    int tallennuksia = 0;
    se_AsetaTallennuksenKuuntelija([&](const QString& vaihe) {
        if (vaihe == QLatin1String("TallennaOtsikkotiedot") && ++tallennuksia == 2)
            throw vb::Error(3022, QStringLiteral("Levy täynnä"));
    });
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Laskua ei tallennettu, joten keräilylaskutus keskeytettiin. Sen "
                                               "lähetteet jäivät tallennetuiksi: 2, 3."));

    KerailylaskutaNyt();

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), "5150|frmLasku|TallennaLasku");
    EXPECT_EQ(laskut().size(), 1);
    EXPECT_EQ(lahetteet(), (QStringList{"2", "3"}));
    EXPECT_EQ(sarake(QStringLiteral("SELECT Nimike FROM Laheterivit ORDER BY Nimike")),
              (QStringList{"r2", "r3"}));
    EXPECT_EQ(EraAjoKaynnissa, 0);
}

// The card file's first card, 2001, gives a discount and a payment term of
// its own; 1004 has a card with a discount and a term; 1003 and 1005 have
// none.
class KerailyAlennus : public Kerailylaskutus {
protected:
    void SetUp() override
    {
        Kerailylaskutus::SetUp();
        jet::Database a = jet::OpenDatabase(asiakaskortisto());
        a.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
        a.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('2', '30 vrk netto')"));
        a.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('3', '21 vrk netto')"));
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Alennus, Maksuehto) VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("2001"), QStringLiteral("Ensimmäinen Oy"), 10.0, QStringLiteral("2")});
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Alennus, Maksuehto) VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("1004"), QStringLiteral("Neljäs Oy"), 7.5, QStringLiteral("3")});
    }

    // Each stored invoice by its number: customer|Ale %|Ale mk|Loppusumma|
    // Maksuehto|Eräpäivä, and its ledger row's amount.
    QStringList laskujenRahat() const
    {
        return sarake(QStringLiteral("SELECT Laskuotsikot.Asiakasnumero, [Ale %], [Ale mk], Loppusumma, Maksuehto, "
                                     "Laskuotsikot.Eräpäivä, Reskontra.[Laskutettu mk] FROM Laskuotsikot LEFT JOIN "
                                     "Reskontra ON Reskontra.Laskuntunniste = Laskuotsikot.Laskuntunniste ORDER BY "
                                     "Val(Laskuotsikot.Laskunnumero)"));
    }
};

TEST_F(KerailyAlennus, ACustomerWithoutACardOrANumberGetsNoCardsDiscountOrTermAndOneWithACardGetsItsOwn)
{
    lahete(QStringLiteral("1"), QStringLiteral("1003"), vb::Variant::Null(), QStringLiteral("1.3.2007"), 193.08,
           {{"a", 193.08, 1}});
    lahete(QStringLiteral("2"), QString(), vb::Variant::Null(), QStringLiteral("1.3.2007"), 91.07, {{"b", 91.07, 1}});
    lahete(QStringLiteral("3"), QStringLiteral("1004"), vb::Variant::Null(), QStringLiteral("1.3.2007"), 250.30,
           {{"c", 250.30, 1}});
    lahete(QStringLiteral("4"), QStringLiteral("1005"), vb::Variant::Null(), QStringLiteral("1.3.2007"), 40,
           {{"d", 40, 1}});
    laskutuslisa(false);
    hyvaksyLaskutuslisa();
    se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("lsno.oma"), QStringLiteral("40"));
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectMessage(LoppuKaikki);

    KerailylaskutaNyt();

    // 1004: 250,30 less 7,5 % (18,7725, so 18,77) is 231,53, at its own
    // term; the others are their rows' sums at a new invoice's term, the
    // card file's first, not 2001's 10 % and "30 vrk netto".
    EXPECT_EQ(laskujenRahat(), (QStringList{"1003|0|0|193,08|14 vrk netto|15.3.2007|193,08",
                                            "|0|0|91,07|14 vrk netto|15.3.2007|91,07",
                                            "1004|7,5|18,77|231,53|21 vrk netto|22.3.2007|231,53",
                                            "1005|0|0|40|14 vrk netto|15.3.2007|40"}));
    EXPECT_TRUE(lahetteet().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// The chosen run: how each customer's notes dialog is answered.
class KerailyValitut : public Kerailylaskutus {
protected:
    void SetUp() override
    {
        Kerailylaskutus::SetUp();
        lahete(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 5,
               {{"r1", 5, 1}});
        lahete(QStringLiteral("2"), QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("1.3.2007"), 6,
               {{"r2", 6, 1}});
        lahete(QStringLiteral("3"), QStringLiteral("300"), QStringLiteral("500"), QStringLiteral("1.3.2007"), 7,
               {{"r3", 7, 1}});
        laskutuslisa(false);
        hyvaksyLaskutuslisa();
        forms::seams::setModalDriver(QStringLiteral("frmValitseLahAsiakas"), [](forms::Form& f) {
            auto& a = static_cast<frmValitseLahAsiakas&>(f);
            a.cmdMustaaKaikki->press();
            a.cmdAvaa->press();
        });
    }

    // The answers to the notes dialog, one per customer shown: "jatka"
    // (every note chosen, last first), "ohita" or "keskeyta".
    void vastaukset(const QStringList& v)
    {
        auto jaljella = std::make_shared<QStringList>(v);
        forms::seams::setModalDriver(QStringLiteral("frmValitseLahetteet"), [jaljella](forms::Form& f) {
            auto& l = static_cast<frmValitseLahetteet&>(f);
            const QString vastaus = jaljella->takeFirst();
            if (vastaus == QLatin1String("ohita")) {
                l.cmdOhita->press();
            } else if (vastaus == QLatin1String("keskeyta")) {
                l.cmdKeskeyta->press();
            } else {
                for (int i = l.grdLaskut->approxCount() - 1; i >= 0; --i)
                    l.grdLaskut->selBookmarks().Add(l.grdLaskut->rowBookmark(i));
                l.cmdAvaa->press();
            }
        });
    }
};

TEST_F(KerailyValitut, SkippingTheFirstCustomerLeavesItsNotesAndTheLastChosenNoteGivesTheDeliveryCustomer)
{
    vastaukset({QStringLiteral("ohita"), QStringLiteral("jatka")});
    forms::seams::expectMessage(LoppuValitut);
    KerailylaskutaValitutNyt();
    const QStringList tehdyt = laskut();
    ASSERT_EQ(tehdyt.size(), 1);
    EXPECT_EQ(tehdyt[0].section(u'|', 2), "300|400");
    EXPECT_EQ(laskunRivit(tehdyt[0].section(u'|', 0, 0)),
              (QStringList{"Lähete 3 / 1.3.2007 / 7,00 €|0", "r3|7", "Lähete 2 / 1.3.2007 / 6,00 €|0", "r2|6"}));
    EXPECT_EQ(lahetteet(), QStringList{"1"});
    EXPECT_EQ(sarake(QStringLiteral("SELECT Nimike FROM Laheterivit")), QStringList{"r1"});
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(KerailyValitut, StoppingKeepsTheInvoicesSavedBeforeAndLeavesNormalMode)
{
    vastaukset({QStringLiteral("jatka"), QStringLiteral("keskeyta")});
    KerailylaskutaValitutNyt();
    const QStringList tehdyt = laskut();
    ASSERT_EQ(tehdyt.size(), 1);
    EXPECT_EQ(tehdyt[0].section(u'|', 2), "100|200");
    EXPECT_EQ(lahetteet(), (QStringList{"2", "3"}));
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_FALSE(EraAjonLaskuntunniste.isEmpty());
    EXPECT_NE(EraAjonLaskuntunniste, tehdyt[0].section(u'|', 0, 0));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(KerailyValitut, ARefusedSaveOfTheSecondInvoiceNamesItsNotesAndKeepsThem)
{
    vastaukset({QStringLiteral("jatka"), QStringLiteral("jatka")});
    int tallennuksia = 0;
    se_AsetaTallennuksenKuuntelija([&](const QString& vaihe) {
        if (vaihe == QLatin1String("TallennaOtsikkotiedot") && ++tallennuksia == 2)
            throw vb::Error(3022, QStringLiteral("Levy täynnä"));
    });
    forms::seams::expectMessage(QStringLiteral("Laskua ei tallennettu, joten keräilylaskutus keskeytettiin. Sen "
                                               "lähetteet jäivät tallennetuiksi: 3, 2."));
    KerailylaskutaValitutNyt();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(laskut().size(), 1);
    EXPECT_EQ(lahetteet(), (QStringList{"2", "3"}));
    EXPECT_EQ(sarake(QStringLiteral("SELECT Nimike FROM Laheterivit ORDER BY Nimike")), (QStringList{"r2", "r3"}));
    EXPECT_EQ(EraAjoKaynnissa, 0);
}

} // namespace
