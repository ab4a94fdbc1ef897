// The batch-run frame: a run ends the same way however it ends, its
// numbers and identifiers, the duplicate question of its saves, its error
// reports and the databases it leaves open for the backup offer.

#include "orders/batchrun/eraajo.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/numbers/numerolukko.h"
#include "invoicing/saving/tallennusryhma.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/saving/toinentyoasema.h"
#include "orders/batchrun/eraajontaytto.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "platform/runtime/lockfile.h"
#include "shared/errors/virheraportti.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/system/tyolukko.h"
#include "shell/backup/varmuustarjous.h"
#include "support/raportit.h"

using namespace kolvek;
using namespace testtuki;

namespace {

const QString Kaytossa = QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?");

class EraAjoTesti : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
    }

    // One invoice of a run filled through the frame's helpers.
    void taytaLasku(const QString& numero)
    {
        UusiLasku(QStringLiteral("vaihe on lasku"));
        if (!numero.isEmpty())
            AsetaOtsikkotieto(Otsikkogridi::Ots1, 0, vb::Variant(numero));
        AsetaLaskutusasiakas(QStringLiteral("100"), {vb::Variant(QStringLiteral("Virta Oy   ")), vb::Variant::Null(),
                                                     vb::Variant(QStringLiteral("Katu 1")),
                                                     vb::Variant(QStringLiteral("00100 HELSINKI")), vb::Variant::Null()});
        LisaaTuoterivi({{QStringLiteral("Tuotenumero"), vb::Variant(QStringLiteral("1"))},
                        {QStringLiteral("Nimike"), vb::Variant(QStringLiteral("Rivi"))},
                        {QStringLiteral("Määrä"), vb::Variant(1.0)},
                        {QStringLiteral("a-hinta"), vb::Variant(12.2)},
                        {QStringLiteral("yhteensä mk"), vb::Variant(12.2)},
                        {QStringLiteral("netto mk"), vb::Variant(10.0)},
                        {QStringLiteral("alv %"), vb::Variant(22.0)},
                        {QStringLiteral("alv mk"), vb::Variant(2.2)},
                        {QStringLiteral("brutto mk"), vb::Variant(12.2)}});
    }

    // "number/identifier" of every stored invoice, by identifier.
    QStringList laskut() const
    {
        QStringList l;
        jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                .OpenRecordset(QStringLiteral("SELECT Laskunnumero, Laskuntunniste FROM Laskuotsikot "
                                                              "ORDER BY Val(Laskuntunniste)"),
                                               jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            l << rs(0).Value().toStringOr() + u'/' + rs(1).Value().toStringOr();
        return l;
    }

    // Another workstation's invoice, saved under its own identifier.
    void muualtaTallennettu(const QString& tunniste, const QString& numero)
    {
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero) "
                                    "VALUES ('2.3.2007 8:00:00', ?, ?)"),
                     {tunniste, numero});
    }
};

// Without the end on every way out the window would stay in loop mode with
// the run's stale identifier after a run stopped by an error.
TEST_F(EraAjoTesti, AnErrorEndsTheRunAndTheNextInvoiceTypedByHandIsSavedAsUsual)
{
    tallennaVirranLasku(QStringLiteral("1"), {{QStringLiteral("1"), 1, 12.2}});
    QString tunnisteAjossa;
    AjaEraAjo(EraAjonLaji::Kerailylaskuta, [&](EraAjo& ajo) {
        ASSERT_TRUE(ajo.aloita());
        taytaLasku(QString());
        ASSERT_TRUE(ajo.tallennaLasku(true));
        // Meanwhile another workstation saves an invoice.
        muualtaTallennettu(QStringLiteral("40"), QStringLiteral("40"));
        taytaLasku(QString());
        tunnisteAjossa = EraAjonLaskuntunniste;
        vb::raise(3021);
    });
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit[0]), QStringLiteral("4099|frmLasku|Kerailylaskuta"));
    EXPECT_EQ(laskut(), QStringList({"1/1", "2/2", "40/40"}));

    // Normal mode: the flag down, the identifier counted afresh, an empty
    // document numbered from the counter.
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_EQ(tunnisteAjossa, QStringLiteral("3"));
    EXPECT_EQ(EraAjonLaskuntunniste, QStringLiteral("41"));
    EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), QStringLiteral("3"));
    EXPECT_TRUE(lasku->txtAsno->text().trimmed().isEmpty());

    // An invoice typed by hand skipping numbers 3 to 4 is asked about, and
    // takes a fresh identifier.
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("5"));
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    rivi(QStringLiteral("1"), 1, 12.2);
    summat(12.2, 12.2);
    forms::seams::expectMessage(QStringLiteral("Välistä on jäänyt laskunnumeroita käyttämättä."), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(TallennusPeruttu, 0);
    EXPECT_EQ(laskut(), QStringList({"1/1", "2/2", "40/40", "5/41"}));
}

// The run counter starts above the largest stored invoice number (receipts
// left out) and counts on by one; the run's invoices take consecutive
// identifiers, and the end counts a fresh one.
TEST_F(EraAjoTesti, TheRunCounterStartsAboveTheLargestNumberAndIdentifiersFollowEachOther)
{
    struct Tapaus {
        QStringList tallennetut;
        QStringList odotetut;
    };
    const Tapaus tapaukset[] = {
        {{}, {"1/1", "2/2"}},
        {{"7", "9", "15K"}, {"7/1", "9/2", "15K/3", "10/4", "11/5"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tallennetut.join(u',').toStdString());
        jet::OpenDatabase(LaskutusTietokannanPolku).Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
        int tunniste = 0;
        for (const QString& n : t.tallennetut)
            muualtaTallennettu(QString::number(++tunniste), n);
        AjaEraAjo(EraAjonLaji::Sarjalaskuta, [&](EraAjo& ajo) {
            ASSERT_TRUE(ajo.aloita());
            ASSERT_TRUE(ajo.aloitaNumerolaskuri());
            for (int i = 0; i < 2; ++i) {
                taytaLasku(QString());
                ajo.numeroLaskurista();
                ASSERT_TRUE(ajo.tallennaLasku());
            }
            EXPECT_EQ(ajo.tallennettuja(), 2);
            ajo.lopeta();
            EXPECT_EQ(EraAjoKaynnissa, 0);
        });
        EXPECT_EQ(laskut(), t.odotetut);
        EXPECT_EQ(EraAjonLaskuntunniste, QString::number(t.odotetut.size() + 1));
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    }
}

// The run's saves ask about a number that was stored before the run began,
// not about one the run saved itself; a No leaves that invoice unsaved and
// the run goes on.
TEST_F(EraAjoTesti, TheDuplicateQuestionLooksOnlyAtTheNumbersStoredAtTheStart)
{
    muualtaTallennettu(QStringLiteral("1"), QStringLiteral("5"));
    AjaEraAjo(EraAjonLaji::TuoLaskutTekstitiedostosta, [&](EraAjo& ajo) {
        ASSERT_TRUE(ajo.aloita());
        for (const char* numero : {"6", "6"}) {
            taytaLasku(QString::fromLatin1(numero));
            EXPECT_TRUE(ajo.tallennaLasku()) << numero;
        }
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        taytaLasku(QStringLiteral("5"));
        forms::seams::expectMessage(Kaytossa, forms::vbNo);
        EXPECT_FALSE(ajo.tallennaLasku());
        taytaLasku(QStringLiteral("7"));
        EXPECT_TRUE(ajo.tallennaLasku());
        // In a collective run no number is asked about: one another
        // program has saved moves on to the next free.
        taytaLasku(QStringLiteral("5"));
        EXPECT_TRUE(ajo.tallennaLasku(true));
        EXPECT_EQ(ajo.tallennettuja(), 4);
    });
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(laskut(), QStringList({"5/1", "6/2", "6/3", "7/4", "8/5"}));
}

// Each run reports its errors under its own call site; the instalment run
// names its step, and the import's cleanup runs before the report. An error
// before the start leaves the document as it was.
TEST_F(EraAjoTesti, EachRunReportsItsErrorsUnderItsOwnCallSite)
{
    struct Tapaus {
        EraAjonLaji laji;
        const char* raportti;
    };
    const Tapaus tapaukset[] = {
        {EraAjonLaji::Kerailylaskuta, "4099|frmLasku|Kerailylaskuta"},
        {EraAjonLaji::KerailylaskutaValitut, "4100|frmLasku|KerailylaskutaValitut"},
        {EraAjonLaji::Sarjalaskuta, "4062|LsTiedosto|Sarjalaskuta"},
        {EraAjonLaji::SarjalaskutaMonirivinen, "4992|LsTiedosto|SarjalaskutaMonirivinen"},
        {EraAjonLaji::Osamaksulaskutus, "8401|frmLasku|mnuOsamaksulaskutus, vaihe = 3"},
        {EraAjonLaji::TuoLaskutTekstitiedostosta, "147|frmLasku|mnuTuoLaskutTekstitiedostosta"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.raportti);
        Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("malli"));
        QStringList tapahtumat;
        AjaEraAjo(t.laji, [&](EraAjo& ajo) {
            ajo.asetaVaihe(3);
            ajo.asetaVirhesiivous([&] {
                tapahtumat << QStringLiteral("siivous");
                vb::raise(53); // the cleanup's own error is not the one reported
            });
            vb::raise(3021);
        });
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raporttirivi(raportit[0]), QString::fromUtf8(t.raportti));
        EXPECT_EQ(raportit[0].numero, 3021);
        raportit.clear();
        EXPECT_EQ(tapahtumat, QStringList{QStringLiteral("siivous")});
        EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), QStringLiteral("malli"));
        EXPECT_EQ(EraAjoKaynnissa, 0);
    }
}

// The databases a run opens stay open after it; the backup offer closes
// them, passing over the customer card file a run never opened, and the
// next run opens its own anew.
TEST_F(EraAjoTesti, TheBackupOfferClosesTheDatabasesARunLeftOpen)
{
    TarjoaVarmuus.aseta(&TarjoaVarmuusNyt);
    QStringList kopiot;
    TeeVarmuuskopio.aseta([&](const QString& kanta) {
        kopiot << kanta + (EraAjonTietokanta.isNothing() && EraAjonAsiakastietokanta.isNothing()
                               ? QStringLiteral("|suljettu")
                               : QStringLiteral("|auki"));
    });
    for (const bool asiakastietokanta : {true, false}) {
        SCOPED_TRACE(asiakastietokanta);
        AjaEraAjo(EraAjonLaji::SarjalaskutaMonirivinen, [&](EraAjo& ajo) {
            ASSERT_TRUE(ajo.aloita(asiakastietokanta));
            if (asiakastietokanta) {
                // The loop's new document takes its terms from the run's set.
                UusiLaskuSilmukassa(QStringLiteral("vaihe on lasku"));
                EXPECT_EQ(Ots1Tiedot[2][1].toStringOr(), QStringLiteral("14 vrk netto"));
            }
        });
        EXPECT_EQ(EraAjoKaynnissa, 0);
        EXPECT_NO_THROW(EraAjonTietokanta.TableDefs());
        EXPECT_EQ(EraAjonAsiakastietokanta.isNothing(), !asiakastietokanta);
        forms::seams::expectMessage(QStringLiteral("Tallennetaanko varmuuskopio ?"), forms::vbYes);
        TarjoaVarmuusNyt();
        EXPECT_EQ(kopiot, QStringList{LaskutusTietokannanPolku + QStringLiteral("|suljettu")});
        kopiot.clear();
    }
}

// Another program reads the billing database past the wait, and a box
// makes the run's open group commit: between two saves (a dialog of the
// run), or inside a save once it went into its group. The group is taken
// back whole: its saves are not counted, a save taken back with it counts
// as refused, a save after it stands, and the end of the run names the
// customers left without an invoice. The counter and the card figures
// (after the next opening) follow the invoices stored.
TEST_F(EraAjoTesti, SavesOfAGroupTakenBackAreNotCountedAndTheirCustomersAreToldAtTheEnd)
{
    if (toisenaTyoasemana())
        return;
    LyhytOdotus odotus;
    ToinenTyoasema toinen(LaskutusTietokannanPolku, Lukko::Luku);
    bool laatikko = false;
    // Called in each save once it went into its group.
    TallennaUudetTuotteet.aseta([&](const std::optional<QString>&) {
        if (laatikko)
            forms::MsgBox(QStringLiteral("Tuotekortisto on varattu."));
    });
    forms::seams::expectMessage(QStringLiteral("Jatketaanko?"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Tuotekortisto on varattu."));
    forms::seams::expectMessage(QStringLiteral(
        "\n\nNäiden asiakkaiden laskuja ei tallennettu: Virta Oy (100), Virta Oy (100), Virta Oy (100)."));
    const QStringList tallennetut = AjaEraAjo(EraAjonLaji::Kerailylaskuta, [&](EraAjo& ajo) {
        ASSERT_TRUE(ajo.aloita());
        taytaLasku(QStringLiteral("1"));
        ASSERT_TRUE(ajo.tallennaLasku(true));
        PaataTallennusryhma();
        toinen.lukitse();
        taytaLasku(QStringLiteral("2"));
        EXPECT_TRUE(ajo.tallennaLasku(true));
        forms::MsgBox(QStringLiteral("Jatketaanko?"), forms::vbYesNo);
        taytaLasku(QStringLiteral("3"));
        EXPECT_TRUE(ajo.tallennaLasku(true));
        EXPECT_EQ(ajo.tallennetut(), QStringList({"1", "3"}));
        laatikko = true;
        taytaLasku(QStringLiteral("4"));
        EXPECT_FALSE(ajo.tallennaLasku(true));
        laatikko = false;
        toinen.vapauta();
        taytaLasku(QStringLiteral("5"));
        EXPECT_TRUE(ajo.tallennaLasku(true));
        EXPECT_EQ(ajo.tallennettuja(), 2);
        ajo.lopeta();
    });
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Tallenna lasku"));
    EXPECT_EQ(tallennetut, QStringList({"1", "5"}));
    EXPECT_EQ(laskut(), QStringList({"1/1", "5/5"}));
    EXPECT_EQ(laskuri("lsno.oma"), QStringLiteral("5"));
    ASSERT_TRUE(LisaaKentatOtsikoihinNyt());
    EXPECT_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")), 2);
    EXPECT_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 8);
    EXPECT_EQ(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")), 2);
    EXPECT_TRUE(raportit.isEmpty());
}

// The company's counter cannot be written after a save (another program
// keeps the file past the settings writers' wait): the report of it comes
// once the company's numbers are free again, so no workstation waits for
// them while it shows, and the invoice stands. A save typed in the window
// writes the counter itself; a run's saves at their group's commit.
TEST_F(EraAjoTesti, ACounterThatCannotBeWrittenIsReportedWithTheNumbersFreeAndTheInvoiceStands)
{
    const QString lsno = yritysKansio() + QStringLiteral("lsno.oma");
    se_KirjoitaYksiRivi(lsno, QStringLiteral("4"));
    vb::LockFile toinen(lsno + QStringLiteral(".lock"));
    ASSERT_TRUE(toinen.tryLock());
    se_AsetaLukonOdotus(100);
    // Asked as each report comes: whether another program could take the
    // numbers then.
    QList<bool> vapaana;
    se_AsetaVirheraportinKuuntelija([&](const Virheraportti& r) {
        vapaana << (fe_VaraaTyotiedosto(fe_Numerolukko()) != nullptr);
        raportit.lisaa(r);
    });
    const std::pair<const char*, std::function<void()>> tapaukset[] = {
        {"a save typed in the window",
         [&] {
             UusiLasku();
             asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
             rivi(QStringLiteral("1"), 1, 12.2);
             summat(12.2, 12.2);
             TallennaLaskuNyt();
             EXPECT_EQ(TallennusPeruttu, 0);
         }},
        {"a run's saves",
         [&] {
             AjaEraAjo(EraAjonLaji::Kerailylaskuta, [&](EraAjo& ajo) {
                 ASSERT_TRUE(ajo.aloita());
                 taytaLasku(QString());
                 EXPECT_TRUE(ajo.tallennaLasku(true));
                 ajo.lopeta();
             });
         }},
    };
    QStringList tallennetut;
    for (const auto& [miten, tallenna] : tapaukset) {
        SCOPED_TRACE(miten);
        vapaana.clear();
        tallenna();
        tallennetut << QString::number(tallennetut.size() + 5) + u'/' + QString::number(tallennetut.size() + 1);
        EXPECT_EQ(laskut(), tallennetut);
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raporttirivi(raportit.front()), QStringLiteral("0|euro|se_KirjoitaYksiRivi"));
        EXPECT_EQ(raportit.front().numero, 70);
        raportit.clear();
        EXPECT_EQ(vapaana, QList<bool>{true});
        EXPECT_EQ(laskuri("lsno.oma"), QStringLiteral("4"));
    }
}

} // namespace
