// The batch-run frame: a run ends the same way however it ends, its
// numbers and identifiers, the duplicate question of its saves, its error
// reports and the databases it leaves open for the backup offer; and the
// company's counter, which a save or a run's group stores nothing without.

#include "orders/batchrun/eraajo.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/numbers/numerolaskuri.h"
#include "invoicing/numbers/numerolukko.h"
#include "invoicing/saving/tallennusryhma.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/saving/toinentyoasema.h"
#include "orders/batchrun/eraajontaytto.h"
#include "orders/serial/sarjanumero.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"
#include "platform/runtime/lockfile.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/system/tyolukko.h"
#include "shell/backup/varmuustarjous.h"
#include "support/kayttajanoikeudet.h"
#include "support/raportit.h"
#include "support/tiedostokoko.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <functional>
#include <memory>
#include <string>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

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

// A run that numbers its invoices counts exactly: a company counter it
// cannot count from stops it before any number is taken, and past 15
// digits no number is given; each told once after the run, in its words,
// with what was saved before it standing.
TEST_F(EraAjoTesti, ARunNumbersExactlyAndStopsInABoxWhereItCannotCount)
{
    const QString lsno = yritysKansio() + QStringLiteral("lsno.oma");
    const QString keskeytetty = QStringLiteral("\n\nSarjalaskutus keskeytettiin.");
    const struct {
        const char* laskuri; // none: no counter file
        const char* suurin;
        QStringList tallennetut;
        QString laatikko;
    } tapaukset[] = {
        {"9007199254740993", "7", {},
         QStringLiteral("Laskunumeroiden laskurista ") + lsno +
             QStringLiteral(" (\"9007199254740993\") ohjelma ei voi laskea seuraavaa numeroa")},
        {"1E400", "7", {}, QStringLiteral("Laskunumeroiden laskurista ") + lsno + QStringLiteral(" (\"1E400\")")},
        {nullptr, "999999999999998", {"999999999999999"},
         QStringLiteral("Seuraava vapaa laskunnumero olisi yli 15-numeroinen, eikä ohjelma voi laskea sitä.")},
        {"41", "7", {"42", "43"}, {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.suurin);
        jet::OpenDatabase(LaskutusTietokannanPolku).Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
        muualtaTallennettu(QStringLiteral("1"), QString::fromLatin1(t.suurin));
        QFile::remove(lsno);
        if (t.laskuri)
            kirjoitaTiedosto(lsno, QByteArray(t.laskuri) + "\r\n");
        const qsizetype laatikoita = forms::seams::shownBoxes().size();
        if (!t.laatikko.isEmpty())
            forms::seams::expectMessage(t.laatikko);
        const QStringList numerot = AjaEraAjo(EraAjonLaji::Sarjalaskuta, [&](EraAjo& ajo) {
            ASSERT_TRUE(ajo.aloita());
            ASSERT_TRUE(ajo.aloitaNumerolaskuri());
            Numerovaraus varaus;
            for (int i = 0; i < 2; ++i) {
                taytaLasku(QString());
                varaus.ota(ajo);
                ASSERT_TRUE(ajo.tallennaLasku());
                varaus.vapauta();
            }
        });
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(numerot, t.tallennetut);
        EXPECT_EQ(laskut().size(), 1 + t.tallennetut.size());
        if (t.laatikko.isEmpty()) {
            EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita);
        } else {
            ASSERT_EQ(forms::seams::shownBoxes().size(), laatikoita + 1);
            EXPECT_TRUE(forms::seams::shownBoxes().last().prompt.endsWith(keskeytetty))
                << forms::seams::shownBoxes().last().prompt.toStdString();
            EXPECT_EQ(forms::seams::shownBoxes().last().title, "Sarjalaskutus");
        }
        EXPECT_EQ(EraAjoKaynnissa, 0);
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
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

// A save refused by its number question, asked by the question of leaving
// the document or as a run's last save, is over with: the next save typed
// in the window stores its invoice and asks whether to empty the window.
TEST_F(EraAjoTesti, ASaveRefusedBeforeLeavesNothingThatSkipsTheNextSavesQuestion)
{
    muualtaTallennettu(QStringLiteral("1"), QStringLiteral("5"));
    const struct {
        const char* nimi;
        std::function<void()> peruttu;
    } tapaukset[] = {
        {"the question of leaving the document",
         [this] {
             taytaLasku(QStringLiteral("5"));
             summat(12.2, 12.2);
             LaskuaMuutettu = -1;
             forms::seams::expectMessage(QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. "
                                                        "Tallennetaanko ennen poistumista?"),
                                         forms::vbYes);
             forms::seams::expectMessage(Kaytossa, forms::vbNo);
             TarkistaTallennusNyt();
         }},
        {"a run's last save",
         [this] {
             AjaEraAjo(EraAjonLaji::TuoLaskutTekstitiedostosta, [&](EraAjo& ajo) {
                 ASSERT_TRUE(ajo.aloita());
                 taytaLasku(QStringLiteral("5"));
                 forms::seams::expectMessage(Kaytossa, forms::vbNo);
                 EXPECT_FALSE(ajo.tallennaLasku());
                 ajo.lopeta();
             });
         }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QStringList ennen = laskut();
        t.peruttu();
        EXPECT_EQ(laskut(), ennen);
        UusiLasku();
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        rivi(QStringLiteral("1"), 1, 12.2);
        summat(12.2, 12.2);
        forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
        TallennaLaskuValikostaNyt();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(laskut().size(), ennen.size() + 1);
        EXPECT_EQ(TallennusPeruttu, 0);
    }
    EXPECT_TRUE(raportit.isEmpty());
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

// A save of a run that meets a full disk (here the engine's own page limit
// on the billing database) takes its group's earlier saves with it: the
// engine rolls the whole transaction back by itself. The run no longer
// counts them, writes no counter for them and names their customers at its
// end in the failure's words; the save's own report is the only one, and
// the run's next save opens a new group and stands.
TEST_F(EraAjoTesti, ASaveMeetingAFullDiskTakesItsGroupBackAndTheNextSaveOfTheRunStands)
{
    // The program's own handle on the billing database, which the run's
    // saves share.
    const jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    const auto kahva = [&] { return kanta.connection()->handle(); };
    const auto sivurajaksi = [&](const char* sivuja) {
        const std::string lause = std::string("PRAGMA max_page_count = ") + sivuja;
        ASSERT_EQ(sqlite3_exec(kahva(), lause.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    };
    ASSERT_EQ(sqlite3_exec(kahva(), "CREATE TABLE Tayte (X)", nullptr, nullptr, nullptr), SQLITE_OK);
    int tallennuksia = 0;
    se_AsetaTallennuksenKuuntelija([&](const QString& vaihe) {
        if (vaihe != QLatin1String("TallennaOtsikkotiedot") || ++tallennuksia != 2)
            return;
        // The file may not grow past the pages it has: a write of the save
        // that needs more fails.
        sivurajaksi("1");
        const int rc = sqlite3_exec(kahva(), "INSERT INTO Tayte VALUES (zeroblob(100000))", nullptr, nullptr, nullptr);
        ASSERT_EQ(rc, SQLITE_FULL);
        jet::sql::raiseSqlite(kahva(), rc);
    });
    forms::seams::expectMessage(QStringLiteral("Levyllä ei ole tarpeeksi tilaa.\n\nNäiden asiakkaiden laskuja ei "
                                               "tallennettu: Virta Oy (100)."));
    const QStringList tallennetut = AjaEraAjo(EraAjonLaji::Kerailylaskuta, [&](EraAjo& ajo) {
        ASSERT_TRUE(ajo.aloita());
        taytaLasku(QStringLiteral("1"));
        EXPECT_TRUE(ajo.tallennaLasku(true));
        taytaLasku(QStringLiteral("2"));
        EXPECT_FALSE(ajo.tallennaLasku(true));
        EXPECT_EQ(ajo.tallennetut(), QStringList());
        EXPECT_FALSE(TallennusryhmaAuki());
        EXPECT_EQ(jet::OpenDatabase(LaskutusTietokannanPolku).connection()->transactionDepth(), 0);
        sivurajaksi("1073741823");
        taytaLasku(QStringLiteral("3"));
        EXPECT_TRUE(ajo.tallennaLasku(true));
        ajo.lopeta();
    });
    se_AsetaTallennuksenKuuntelija(nullptr);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Tallenna lasku"));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit[0]), QStringLiteral("5150|frmLasku|TallennaLasku"));
    EXPECT_EQ(raportit[0].numero, 3026);
    raportit.clear();
    EXPECT_EQ(tallennetut, QStringList{"3"});
    EXPECT_EQ(laskut(), QStringList{"3/2"});
    EXPECT_EQ(laskuri("lsno.oma"), QStringLiteral("3"));
    EXPECT_TRUE(toinenKirjoittaa(LaskutusTietokannanPolku));
    EXPECT_NE(fe_VaraaTyotiedosto(fe_Numerolukko()), nullptr);
}

// What stands at the company's invoice counter (holding 4) or at its
// lock's name before the save. The user saves with a user's rights, the
// counter's other user being "nobody".
struct Laskurivika {
    const char* nimi;
    void (*tee)(const QString& lsno);
    // Why the counter cannot be written, as the box says after its first
    // sentence; none when the save goes in.
    QString (*syy)(const QString& lsno);
    // The fault taken away before the other period's save, where it would
    // refuse that too.
    void (*korjaa)(const QString& lsno);
    // The counter another user's file written in place.
    bool paikalleen = false;
};

void PrintTo(const Laskurivika& v, std::ostream* os)
{
    *os << v.nimi;
}

constexpr uid_t Nobody = 65534;

QByteArray nimena(const QString& polku)
{
    return QFile::encodeName(polku);
}

QString nobodynNimi()
{
    const passwd* tiedot = ::getpwuid(Nobody);
    return tiedot ? QString::fromLocal8Bit(tiedot->pw_name) : QString::number(Nobody);
}

// The company folder shared with the sticky bit, it and the counter the
// other user's, the counter of the given rights.
void toisenTarrakansiossa(const QString& lsno, mode_t oikeudet)
{
    const QByteArray kansio = nimena(QFileInfo(lsno).absolutePath());
    EXPECT_EQ(::chown(kansio.constData(), Nobody, Nobody), 0);
    EXPECT_EQ(::chmod(kansio.constData(), 01777), 0);
    EXPECT_EQ(::chown(nimena(lsno).constData(), Nobody, Nobody), 0);
    EXPECT_EQ(::chmod(nimena(lsno).constData(), oikeudet), 0);
}

// "lsno.oma.lock", the settings writers' lock of the counter, held by
// another program: the counter's writer neither waits for it nor tells it.
std::unique_ptr<vb::LockFile>& toisenLukko()
{
    static std::unique_ptr<vb::LockFile> lukko;
    return lukko;
}

const QString EiOikeutta = QStringLiteral("Käyttö estetty: tiedostoon %1 ei ole kirjoitusoikeutta.");

const Laskurivika Laskurinviat[] = {
    {"ReadOnly", [](const QString& lsno) { EXPECT_EQ(::chmod(nimena(lsno).constData(), 0444), 0); },
     [](const QString& lsno) { return EiOikeutta.arg(lsno); },
     [](const QString& lsno) { EXPECT_EQ(::chmod(nimena(lsno).constData(), 0666), 0); }},
    {"AFolder",
     [](const QString& lsno) {
         ASSERT_TRUE(QFile::remove(lsno));
         ASSERT_TRUE(QDir().mkpath(lsno));
         QFile muistio(lsno + QStringLiteral("/muistio.txt"));
         ASSERT_TRUE(muistio.open(QIODevice::WriteOnly));
     },
     [](const QString& lsno) { return QStringLiteral("Polun tai tiedoston käyttövirhe: '%1' ei ole tiedosto.").arg(lsno); },
     [](const QString& lsno) { ASSERT_TRUE(QDir(lsno).removeRecursively()); }},
    {"AFullDisk",
     [](const QString&) {
         se_AsetaLaskurinKirjoituksenKaari([](const std::function<void()>& kirjoitus) {
             const TiedostokokoRaja taynna(0);
             kirjoitus();
         });
     },
     [](const QString& lsno) { return QStringLiteral("Levy on täynnä: tiedostoa %1 ei voitu kirjoittaa.").arg(lsno); },
     [](const QString&) { se_AsetaLaskurinKirjoituksenKaari({}); }},
    {"AFullDiskUnderAnotherUsersFileThisUserMayWriteInAStickyFolder",
     [](const QString& lsno) {
         toisenTarrakansiossa(lsno, 0666);
         se_AsetaLaskurinKirjoituksenKaari([](const std::function<void()>& kirjoitus) {
             const TiedostokokoRaja taynna(0);
             kirjoitus();
         });
     },
     [](const QString& lsno) { return QStringLiteral("Levy on täynnä: tiedostoa %1 ei voitu kirjoittaa.").arg(lsno); },
     [](const QString&) { se_AsetaLaskurinKirjoituksenKaari({}); }},
    {"AnotherUsersFileInAStickyFolder", [](const QString& lsno) { toisenTarrakansiossa(lsno, 0644); },
     [](const QString& lsno) {
         return QStringLiteral("Tiedosto '") + lsno + QStringLiteral("' on toisen käyttäjän (") + nobodynNimi() +
                QStringLiteral(") tiedosto, eikä tällä käyttäjällä ole oikeutta kirjoittaa siihen. Tiedoston omistaja "
                               "tai ylläpitäjä voi antaa kirjoitusoikeuden kaikille kansion käyttäjille.");
     },
     nullptr},
    {"ItsLockHeldByAnotherProgram",
     [](const QString& lsno) {
         toisenLukko() = std::make_unique<vb::LockFile>(lsno + QStringLiteral(".lock"));
         ASSERT_TRUE(toisenLukko()->tryLock());
     },
     nullptr, [](const QString&) { toisenLukko().reset(); }},
    {"ItsLockAFolderWithFiles",
     [](const QString& lsno) {
         ASSERT_TRUE(QDir().mkpath(lsno + QStringLiteral(".lock")));
         QFile muistio(lsno + QStringLiteral(".lock/muistio.txt"));
         ASSERT_TRUE(muistio.open(QIODevice::WriteOnly));
     },
     nullptr, nullptr},
    {"AnotherUsersFileThisUserMayWriteInAStickyFolder",
     [](const QString& lsno) { toisenTarrakansiossa(lsno, 0666); }, nullptr, nullptr, true},
};

enum class Tie { Kirjoitettu, Ajo };

void PrintTo(Tie t, std::ostream* os)
{
    *os << (t == Tie::Ajo ? "a run's group" : "a save typed");
}

class Laskurivat : public EraAjoTesti, public ::testing::WithParamInterface<std::tuple<Laskurivika, Tie>> {
protected:
    void TearDown() override
    {
        se_AsetaLaskurinKirjoituksenKaari({});
        toisenLukko().reset();
        EraAjoTesti::TearDown();
    }

    void kirjoitettuLasku()
    {
        UusiLasku();
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        rivi(QStringLiteral("1"), 1, 12.2);
        summat(12.2, 12.2);
        TallennusPeruttu = 0;
        TallennaLaskuNyt();
    }
};

// A counter that cannot be written, by the save typed in the window or by
// a run's group of saves: nothing is stored, the counter is left as it was,
// and the user is told why in one box, shown with the company's numbers and
// the billing database free. Where the counter can be written after all
// (in place, or with its own lock out of the way), the invoices are stored
// and the counter is at their last number. Either way the other period of
// the company then gives no number twice.
TEST_P(Laskurivat, ACounterThatCannotBeWrittenStoresNothingAndTheOtherPeriodGivesNoNumberTwice)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    const Laskurivika& vika = std::get<0>(GetParam());
    const Tie tie = std::get<1>(GetParam());
    const QString lsno = yritysKansio() + QStringLiteral("lsno.oma");
    const QString toinenKausi = yritysKansio() + QStringLiteral("laskut2027.zeb");
    ASSERT_TRUE(LuoSaveTietokantaNyt(toinenKausi));
    se_KirjoitaYksiRivi(lsno, QStringLiteral("4"));
    ASSERT_NO_FATAL_FAILURE(vika.tee(lsno));
    struct stat ennen {};
    ::stat(nimena(lsno).constData(), &ennen);
    const bool tallentuu = vika.syy == nullptr;
    const int laskuja = tie == Tie::Ajo ? 2 : 1;

    // Asked while the box is shown: whether another program could take the
    // numbers, and write the billing database.
    QList<bool> vapaana;
    if (!tallentuu)
        forms::seams::expectMessage(
            QStringLiteral("Laskunumeroiden laskuria ei voitu päivittää. ") + vika.syy(lsno) +
                (tie == Tie::Ajo ? QStringLiteral("\n\nNäiden asiakkaiden laskuja ei tallennettu: Virta Oy (100), "
                                                  "Virta Oy (100).")
                                 : QStringLiteral("\n\nLaskua ei tallennettu.")),
            forms::vbOK, [&] {
                vapaana << (fe_VaraaTyotiedosto(fe_Numerolukko()) != nullptr)
                        << toinenKirjoittaa(LaskutusTietokannanPolku);
            });
    {
        const KayttajanOikeudet kayttajana({CAP_FOWNER});
        if (tie == Tie::Kirjoitettu) {
            kirjoitettuLasku();
            EXPECT_EQ(TallennusPeruttu, tallentuu ? 0 : -1);
        } else {
            const QStringList tallennetut = AjaEraAjo(EraAjonLaji::Kerailylaskuta, [&](EraAjo& ajo) {
                ASSERT_TRUE(ajo.aloita());
                for (int i = 0; i < laskuja; ++i) {
                    taytaLasku(QString());
                    ajo.tallennaLasku(true);
                }
                ajo.lopeta();
            });
            EXPECT_EQ(tallennetut.size(), tallentuu ? laskuja : 0);
        }
    }
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().size(), tallentuu ? 0 : 1);
    EXPECT_EQ(vapaana, tallentuu ? QList<bool>() : QList<bool>({true, true}));
    EXPECT_TRUE(raportit.isEmpty()) << raporttirivi(raportit.front()).toStdString() << " "
                                    << raportit.front().kuvaus.toStdString();
    raportit.clear();
    QStringList odotetut;
    for (int i = 1; tallentuu && i <= laskuja; ++i)
        odotetut << QString::number(4 + i) + u'/' + QString::number(i);
    EXPECT_EQ(laskut(), odotetut);
    if (QFileInfo(lsno).isFile()) {
        EXPECT_EQ(laskuri("lsno.oma"), tallentuu ? QString::number(4 + laskuja) : QStringLiteral("4"));
    }
    if (vika.paikalleen) {
        struct stat jalkeen {};
        ASSERT_EQ(::stat(nimena(lsno).constData(), &jalkeen), 0);
        EXPECT_EQ(jalkeen.st_ino, ennen.st_ino) << "written in place";
        EXPECT_EQ(jalkeen.st_uid, Nobody);
        EXPECT_EQ(lueTiedosto(lsno), QByteArray::number(4 + laskuja) + "\r\n");
    }

    // The other period, the fault taken away where it would refuse that too.
    if (vika.korjaa)
        ASSERT_NO_FATAL_FAILURE(vika.korjaa(lsno));
    const QString oma = LaskutusTietokannanPolku;
    LaskutusTietokannanPolku = toinenKausi;
    kirjoitettuLasku();
    LaskutusTietokannanPolku = oma;
    EXPECT_EQ(TallennusPeruttu, 0);
    QStringList numerot;
    for (const QString& kanta : {oma, toinenKausi})
        for (jet::Recordset rs = jet::OpenDatabase(kanta).OpenRecordset(
                 QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"), jet::dbOpenSnapshot);
             !rs.Eof(); rs.MoveNext())
            numerot << rs(0).Value().toStringOr();
    EXPECT_EQ(numerot.size(), (tallentuu ? laskuja : 0) + 1);
    EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), numerot.size()) << numerot.join(u',').toStdString();
    EXPECT_TRUE(raportit.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EraAjoTesti, Laskurivat,
                         ::testing::Combine(::testing::ValuesIn(Laskurinviat), ::testing::Values(Tie::Kirjoitettu, Tie::Ajo)),
                         [](const ::testing::TestParamInfo<std::tuple<Laskurivika, Tie>>& i) {
                             return std::string(std::get<0>(i.param).nimi) +
                                    (std::get<1>(i.param) == Tie::Ajo ? "_ARunsGroup" : "_ASaveTyped");
                         });

// A typed save whose commit fails once its counter is written (another
// program reads the billing database past the wait) puts the counter back
// as it was, under the numbers it still holds: the program's own counter
// replaced again, another user's in a sticky folder written in place again.
TEST_F(EraAjoTesti, ASaveWhoseCommitFailsPutsItsCounterBackReplacedOrWrittenInPlace)
{
    if (toisenaTyoasemana())
        return;
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    LyhytOdotus odotus;
    const QString lsno = yritysKansio() + QStringLiteral("lsno.oma");
    for (const bool paikalleen : {false, true}) {
        SCOPED_TRACE(paikalleen ? "another user's counter in a sticky folder" : "the program's own counter");
        se_KirjoitaYksiRivi(lsno, QStringLiteral("4"));
        if (paikalleen)
            toisenTarrakansiossa(lsno, 0666);
        struct stat ennen {};
        ASSERT_EQ(::stat(nimena(lsno).constData(), &ennen), 0);
        ToinenTyoasema toinen(LaskutusTietokannanPolku, Lukko::Luku);
        toinen.lukitse();
        forms::seams::expectMessage(QStringLiteral("\n\nLaskua ei tallennettu. Tallenna se uudelleen hetken kuluttua."));
        {
            const KayttajanOikeudet kayttajana({CAP_FOWNER});
            UusiLasku();
            asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
            rivi(QStringLiteral("1"), 1, 12.2);
            summat(12.2, 12.2);
            TallennusPeruttu = 0;
            TallennaLaskuNyt();
        }
        toinen.vapauta();
        EXPECT_EQ(TallennusPeruttu, -1);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(laskut().isEmpty());
        EXPECT_EQ(lueTiedosto(lsno), QByteArray("4\r\n"));
        struct stat jalkeen {};
        ASSERT_EQ(::stat(nimena(lsno).constData(), &jalkeen), 0);
        if (paikalleen) {
            EXPECT_EQ(jalkeen.st_ino, ennen.st_ino) << "written in place";
            EXPECT_EQ(jalkeen.st_uid, Nobody);
        }
        EXPECT_TRUE(raportit.isEmpty());
    }
}

} // namespace
