/*
 * Drives the windows for typing an advance and a hand invoice into the ledger and checks the rows
 * they save. A test first registers a modal driver that fills the boxes and presses a button, then
 * starts the entry from the list's menu or by a direct call, and finally reads the ledger back.
 * The outcome comes through shared globals: Peruttu is 0 after a save and -1 after a cancel, and
 * LisattyReskontratunniste names the added row. Refused input must leave the window open and the
 * ledger untouched. The last tests take an advance on to the payment window and let two programs
 * write to one ledger at once.
 */
#include "ledger/entry/kasinkirjaus.h"

#include "ledger/entry/frmKirjaaEnsu.h"
#include "ledger/entry/frmLisaaLasku.h"
#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/payments/suorituksenkirjaus.h"
#include "ledger/payments/suoritussarja.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/textfile.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/kaksiohjelmaa.h"
#include "support/kansiot.h"

#include "../payments/suoritustesti.h"

#include <QFile>
#include <QSet>
#include <functional>

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

// Fixture for tests that add rows by hand on top of the open list. The drivers set through ensussa
// and laskussa stay registered until they are replaced or TearDown clears them.
class Kasinkirjaus : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        se_KytkeKasinkirjaus();
    }
    void TearDown() override
    {
        // Drivers outlive the test body and may hold references to its locals, so both are removed
        // here, before the base fixture is taken down.
        forms::seams::clearModalDriver(QStringLiteral("frmKirjaaEnsu"));
        forms::seams::clearModalDriver(QStringLiteral("frmLisaaLasku"));
        AvoimetTesti::TearDown();
    }

    // Registers what is done in the advance window at its next showings. It opens nothing itself,
    // so the call that shows the window has to follow.
    void ensussa(std::function<void(frmKirjaaEnsu&)> toimi)
    {
        forms::seams::setModalDriver(QStringLiteral("frmKirjaaEnsu"),
                                     [toimi](forms::Form& f) { toimi(static_cast<frmKirjaaEnsu&>(f)); });
    }
    void laskussa(std::function<void(frmLisaaLasku&)> toimi)
    {
        forms::seams::setModalDriver(QStringLiteral("frmLisaaLasku"),
                                     [toimi](forms::Form& f) { toimi(static_cast<frmLisaaLasku&>(f)); });
    }

    // The new row's columns, "|" between them, Null as "Null".
    QStringList uusi(const QStringList& sarakkeet)
    {
        QStringList tulos;
        // The identifier is asked for as the first column so that the rows can be told apart by
        // it, and it is cut off again below. A row read as "5|7|ENSU" comes back as "7|ENSU".
        const QStringList kaikki = reskontra(QStringList{QStringLiteral("Reskontratunniste")} + sarakkeet);
        // Every match is collected, so an identifier given to two rows yields two entries and
        // fails the comparisons with a single row.
        for (const QString& r : kaikki)
            if (r.section(u'|', 0, 0) == LisattyReskontratunniste)
                tulos << r.section(u'|', 1);
        return tulos;
    }
};

// The user types a positive 150, and the row carries it as -150 both in the open amount and in the
// payment, with nothing invoiced.
TEST_F(Kasinkirjaus, AnAdvanceIsAnEnsuRowListedWithItsNegativeAmount)
{
    avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    frmAvoimetLaskut& w = nayta();
    ensussa([](frmKirjaaEnsu& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Kirjaa ennakkosuoritus"));
        EXPECT_EQ(f.activeControl(), f.txtAsno);
        f.txtAsno->setText(QStringLiteral("1001"));
        f.txtLsno->setText(QStringLiteral("77"));
        f.txtSuorituspaiva->setText(QStringLiteral("5.3.2024"));
        f.txtAsiakkaanNimi->setText(QStringLiteral("Aalto Oy"));
        f.txtSuoritusMk->setText(QStringLiteral("150"));
        // The open amount follows the typed payment at once, before OK, with its sign turned.
        EXPECT_EQ(f.txtAvoinnaMk->text(), QStringLiteral("-150"));
        if (const QString k = testtuki::kuvaKansio(QStringLiteral("ensu")); !k.isEmpty())
            forms::seams::screenshot(&f, k + QStringLiteral("frmKirjaaEnsu.png"));
        f.cmdOK->Click();
    });
    w.mnuMuokkaaLisaaEnsu->choose();

    EXPECT_EQ(Peruttu, 0);
    // State 7, number ENSU and document identifier 0 mark the row as an advance. The due date was
    // not asked for and stays Null.
    EXPECT_EQ(uusi({"Tila", "Laskunnumero", "Laskuntunniste", "Avoinna mk", "Laskutettu mk", "Vapaa teksti",
                    "Viimeisin suorituspäivä", "Asiakasnumero", "Istunto", "Eräpäivä"}),
              QStringList({"7|ENSU|0|-150|0|-150|5.3.2024|1001|" + NykyinenIstunto + "|Null"}));
    // The addresses alone are compared here. After the rebuild the current window has to be
    // fetched through ikkuna(), not through w.
    EXPECT_NE(&ikkuna(), &w) << "the open list is rebuilt";
    // The new row is looked up by the identifier the save left behind, and it must be found in the
    // rebuilt list, not just in the ledger.
    ikkuna().datAvoimetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = '") + LisattyReskontratunniste
                                                     + u'\'');
    ASSERT_FALSE(ikkuna().datAvoimetLaskut->Recordset().NoMatch());
    EXPECT_EQ(nykyinen("zAvoinna mk"), QStringLiteral("-150"));
}

// Both thousands separators read as the payment window reads them.
TEST_F(Kasinkirjaus, TypedAmountsWithThousandsSeparatorsKeepTheirValue)
{
    // When both separators occur, the last one is the decimal mark and the earlier one only groups
    // digits, so "1.234,50" and "1,234.50" both mean 1234,5.
    for (const char* summa : {"1 234,50", "1.234,50", "1,234.50"}) {
        SCOPED_TRACE(summa);
        ensussa([summa](frmKirjaaEnsu& f) {
            f.txtSuorituspaiva->setText(QStringLiteral("5.3.2024"));
            f.txtSuoritusMk->setText(QString::fromUtf8(summa));
            f.cmdOK->Click();
        });
        KirjaaEnnakkosuoritusNyt();
        // The advance is stored with its sign turned, while the hand invoice below keeps the same
        // amount positive in both columns.
        EXPECT_EQ(uusi({"Avoinna mk"}), QStringList({"-1234,5"}));

        laskussa([summa](frmLisaaLasku& f) {
            f.txtLaskunPvm->setText(QStringLiteral("1.3.2024"));
            f.txtLaskutettuMk->setText(QString::fromUtf8(summa));
            f.cmdOK->Click();
        });
        LisaaLaskuKasinNyt();
        EXPECT_EQ(uusi({"Laskutettu mk", "Avoinna mk"}), QStringList({"1234,5|1234,5"}));
    }
}

// One refused input: the box by its control name, the text typed into it and the message expected
// for it.
struct Paivavirhe {
    const char* laatikko;
    const char* teksti;
    const char* viesti;
};

// For each case the driver presses OK, checks that the window is still there with its values, and
// then cancels. The ledger is compared once, after all the cases of both windows.
TEST_F(Kasinkirjaus, ABadDateKeepsTheWindowWithItsValuesAndWritesNothing)
{
    const QStringList ennen = reskontra({"Reskontratunniste"});
    for (const Paivavirhe& c : {Paivavirhe{"txtSuorituspaiva", "", "Syötä suorituspäivä"},
                                Paivavirhe{"txtSuorituspaiva", "32.1.2024", "Syötä suorituspäiväksi kelvollinen päivämäärä"}}) {
        SCOPED_TRACE(c.viesti);
        ensussa([&](frmKirjaaEnsu& f) {
            f.txtAsno->setText(QStringLiteral("1001"));
            f.txtSuoritusMk->setText(QStringLiteral("150"));
            f.txtSuorituspaiva->setText(QString::fromUtf8(c.teksti));
            // The message has to be announced before the click, because it is shown while Click()
            // is running.
            forms::seams::expectMessage(QString::fromUtf8(c.viesti));
            f.cmdOK->Click();
            EXPECT_TRUE(f.visible());
            EXPECT_EQ(f.txtAsno->text(), QStringLiteral("1001"));
            EXPECT_EQ(f.txtSuoritusMk->text(), QStringLiteral("150"));
            // The refused OK leaves the window open, so the driver ends the showing with Cancel.
            // That is also why Peruttu is -1 afterwards.
            f.cmdPeruuta->Click();
        });
        KirjaaEnnakkosuoritusNyt();
        EXPECT_EQ(Peruttu, -1);
    }
    // An empty text is refused for the invoice date only. The due date and the cash date have bad
    // texts here but no empty case, as they may be left out. Month 13 and 31 February are refused
    // as well as plain words.
    const Paivavirhe laskulla[] = {
        {"txtLaskunPvm", "", "Syötä laskulle päivämäärä"},
        {"txtLaskunPvm", "1.13.2024", "Syötä laskulle kelvollinen päivämäärä"},
        {"txtErapaiva", "heti", "Syötä eräpäiväksi kelvollinen päivämäärä"},
        {"txtKassaPvm", "31.2.2024", "Syötä kassa-alennetun summan päiväykseksi kelvollinen päivämäärä"},
    };
    for (const Paivavirhe& c : laskulla) {
        SCOPED_TRACE(c.viesti);
        laskussa([&](frmLisaaLasku& f) {
            EXPECT_EQ(f.caption(), QStringLiteral("Lisää lasku käsin"));
            f.txtLaskunPvm->setText(QStringLiteral("1.3.2024"));
            f.txtLaskutettuMk->setText(QStringLiteral("250"));
            // The case overwrites one box after valid values have been set, so the message can
            // come from that box alone.
            static_cast<forms::TextBox*>(f.control(QString::fromLatin1(c.laatikko)))
                ->setText(QString::fromUtf8(c.teksti));
            forms::seams::expectMessage(QString::fromUtf8(c.viesti));
            f.cmdOK->Click();
            EXPECT_TRUE(f.visible());
            EXPECT_EQ(f.txtLaskutettuMk->text(), QStringLiteral("250"));
            f.cmdPeruuta->Click();
        });
        LisaaLaskuKasinNyt();
        EXPECT_EQ(Peruttu, -1);
    }
    EXPECT_EQ(reskontra({"Reskontratunniste"}), ennen);
}

// An amount that is no number was saved as 0,00 without a word: it is
// refused as the payment window refuses it, the window keeps what was typed
// and the box gets the focus.
TEST_F(Kasinkirjaus, AnAmountThatIsNoNumberIsRefusedAndNothingIsSaved)
{
    const QString viesti = QStringLiteral("Syötä vain numeroita ja , tai .");
    // The whole file is compared byte for byte, which also catches a write that would leave the
    // rows looking the same.
    const QByteArray ennen = lueTiedosto(ReskontraTietokanta);
    // An advance needs an amount, so empty and blank texts are refused too. "1,2,3" fails because
    // a repeated comma cannot be read as one decimal mark.
    for (const char* summa : {"abc", "", " ", "12,5 e", "1,2,3"}) {
        SCOPED_TRACE(summa);
        ensussa([&](frmKirjaaEnsu& f) {
            f.txtSuorituspaiva->setText(QStringLiteral("5.3.2024"));
            f.txtSuoritusMk->setText(QString::fromUtf8(summa));
            forms::seams::expectMessage(viesti);
            f.cmdOK->Click();
            EXPECT_TRUE(f.visible());
            // The focus is moved to the refused box, and its text is left as typed, so the user
            // can correct it in place.
            EXPECT_EQ(f.activeControl(), f.txtSuoritusMk);
            EXPECT_EQ(f.txtSuoritusMk->text(), QString::fromUtf8(summa));
            if (const QString k = testtuki::kuvaKansio(QStringLiteral("ensu")); !k.isEmpty())
                forms::seams::screenshot(&f, k + QStringLiteral("frmKirjaaEnsu-hylatty.png"));
            f.cmdPeruuta->Click();
        });
        KirjaaEnnakkosuoritusNyt();
        EXPECT_EQ(Peruttu, -1);
    }
    const struct {
        const char* laatikko;
        const char* teksti;
    } laskulla[] = {
        {"txtLaskutettuMk", "abc"},
        {"txtLaskutettuMk", "250 e"},
        {"txtKassaMk", "abc"},
        {"txtKassaMk", "2.4.5"},
    };
    for (const auto& c : laskulla) {
        SCOPED_TRACE(c.laatikko + std::string(" ") + c.teksti);
        laskussa([&](frmLisaaLasku& f) {
            f.txtLaskunPvm->setText(QStringLiteral("1.3.2024"));
            // A valid 250 stands in the invoiced amount first, so in the txtKassaMk cases the
            // refusal is due to the cash amount.
            f.txtLaskutettuMk->setText(QStringLiteral("250"));
            auto* laatikko = static_cast<forms::TextBox*>(f.control(QString::fromLatin1(c.laatikko)));
            laatikko->setText(QString::fromUtf8(c.teksti));
            forms::seams::expectMessage(viesti);
            f.cmdOK->Click();
            EXPECT_TRUE(f.visible());
            EXPECT_EQ(f.activeControl(), laatikko);
            EXPECT_EQ(laatikko->text(), QString::fromUtf8(c.teksti));
            if (const QString k = testtuki::kuvaKansio(QStringLiteral("ensu")); !k.isEmpty())
                forms::seams::screenshot(&f, k + QStringLiteral("frmLisaaLasku-") + QString::fromLatin1(c.laatikko)
                                                 + QStringLiteral(".png"));
            f.cmdPeruuta->Click();
        });
        LisaaLaskuKasinNyt();
        EXPECT_EQ(Peruttu, -1);
    }
    EXPECT_EQ(lueTiedosto(ReskontraTietokanta), ennen);
}

// Both windows are opened from the same list window, which works because a cancelled entry does
// not replace it.
TEST_F(Kasinkirjaus, CancelLeavesTheLedgerFileAsItWasAndRebuildsNothing)
{
    avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    frmAvoimetLaskut& w = nayta();
    // Read after the list has been opened, so that nothing but the two cancelled entries lies
    // between the two readings.
    const QByteArray ennen = lueTiedosto(ReskontraTietokanta);
    ensussa([](frmKirjaaEnsu& f) {
        f.txtSuorituspaiva->setText(QStringLiteral("5.3.2024"));
        f.txtSuoritusMk->setText(QStringLiteral("150"));
        f.cmdPeruuta->Click();
    });
    w.mnuMuokkaaLisaaEnsu->choose();
    laskussa([](frmLisaaLasku& f) {
        f.txtLaskunPvm->setText(QStringLiteral("1.3.2024"));
        f.cmdPeruuta->Click();
    });
    w.mnuMuokkaaLisaaLasku->choose();
    EXPECT_EQ(Peruttu, -1);
    // The same address means that the list was not built again.
    EXPECT_EQ(&ikkuna(), &w);
    EXPECT_EQ(lueTiedosto(ReskontraTietokanta), ennen);
}

// Two invoices are added one after the other, the first through the menu and the second by a
// direct call, to show that nothing typed and no identifier carries over.
TEST_F(Kasinkirjaus, AHandInvoiceIsAnOpenRowOfItsOwnIdentifierListedFromTheFirstRow)
{
    avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    frmAvoimetLaskut& w = nayta();
    w.datAvoimetLaskut->Recordset().MoveLast();
    laskussa([](frmLisaaLasku& f) {
        EXPECT_EQ(f.txtMaksuehto->text(), QString()) << "emptied on every showing";
        f.txtMaksuehto->setText(QStringLiteral("14 pv"));
        f.txtAsno->setText(QStringLiteral("1002"));
        f.txtLsno->setText(QStringLiteral("500"));
        f.txtLaskunPvm->setText(QStringLiteral("1.3.2025"));
        f.txtErapaiva->setText(QStringLiteral("15.3.2025"));
        f.txtLaskutettuMk->setText(QStringLiteral("250"));
        // For an invoice the open amount follows the invoiced amount with the same sign.
        EXPECT_EQ(f.txtAvoinnaMk->text(), QStringLiteral("250"));
        f.txtAsiakkaanNimi->setText(QStringLiteral("Berg Ab"));
        if (const QString k = testtuki::kuvaKansio(QStringLiteral("ensu")); !k.isEmpty())
            forms::seams::screenshot(&f, k + QStringLiteral("frmLisaaLasku.png"));
        f.cmdOK->Click();
    });
    w.mnuMuokkaaLisaaLasku->choose();
    EXPECT_EQ(Peruttu, 0);
    const QStringList rivi = uusi({"Tila", "Laskutettu mk", "Avoinna mk", "Kassa-mk", "Laskunnumero", "Laskuntunniste"});
    ASSERT_EQ(rivi.size(), 1);
    // The first five columns have known values: state 1, 250 invoiced and open, cash amount 0 as
    // none was typed, number 500. The generated identifier is the sixth column and is checked
    // separately below.
    EXPECT_EQ(rivi[0].section(u'|', 0, 4), QStringLiteral("1|250|250|0|500"));
    const QString laskuntunniste = rivi[0].section(u'|', 5);
    EXPECT_FALSE(laskuntunniste.isEmpty());
    // The generated identifier must not be that of the invoice already in the ledger, and a
    // missing one would read as the text "Null".
    EXPECT_NE(laskuntunniste, QStringLiteral("L1"));
    EXPECT_NE(laskuntunniste, QStringLiteral("Null"));

    EXPECT_NE(&ikkuna(), &w);
    EXPECT_EQ(ikkuna().datAvoimetLaskut->Recordset().AbsolutePosition(), 0) << "the list starts at its first row";
    // Searched only after the position check, since FindFirst moves the current row.
    ikkuna().datAvoimetLaskut->Recordset().FindFirst(QStringLiteral("zLaskunnumero = '500'"));
    EXPECT_FALSE(ikkuna().datAvoimetLaskut->Recordset().NoMatch());

    // The identifier is used up: the next hand invoice gets another.
    laskussa([](frmLisaaLasku& f) {
        EXPECT_EQ(f.txtMaksuehto->text(), QString());
        EXPECT_EQ(f.txtAsno->text(), QString()) << "a new row every time";
        // The date is the one value typed, which is enough to save: the due date may stay empty,
        // and the amounts become 0.
        f.txtLaskunPvm->setText(QStringLiteral("2.3.2025"));
        f.cmdOK->Click();
    });
    LisaaLaskuKasinNyt();
    const QStringList toinen = uusi({"Laskuntunniste", "Laskutettu mk", "Avoinna mk"});
    ASSERT_EQ(toinen.size(), 1);
    EXPECT_NE(toinen[0].section(u'|', 0, 0), laskuntunniste);
    EXPECT_EQ(toinen[0].section(u'|', 1), QStringLiteral("0|0"));
}

// Builds on the payment tests' fixture, which does not clear the entry windows' drivers the way
// Kasinkirjaus does. A test that registers one here has to see to its removal.
class EnnakkoMaksuikkunassa : public testtuki::SuoritusTesti {};

// The advance is saved first, then the payment window is opened for row 1 and its list of advances
// is read out.
TEST_F(EnnakkoMaksuikkunassa, AnAdvanceTypedByHandIsOfferedInThePaymentWindow)
{
    se_KytkeKasinkirjaus();
    lisaa({{"1", "1", "10", "1001", 100, 100}});
    forms::seams::setModalDriver(QStringLiteral("frmKirjaaEnsu"), [](forms::Form& f) {
        auto& e = static_cast<frmKirjaaEnsu&>(f);
        // The value 10 also stands in the row added above, which is the row paid below.
        e.txtAsno->setText(QStringLiteral("10"));
        e.txtSuorituspaiva->setText(QStringLiteral("5.3.2024"));
        e.txtSuoritusMk->setText(QStringLiteral("150"));
        e.cmdOK->Click();
    });
    ASSERT_TRUE(KirjaaEnnakkosuoritus());
    forms::seams::clearModalDriver(QStringLiteral("frmKirjaaEnsu"));
    // A copy is kept because the global names the latest added row, and the payment window is run
    // before the comparison.
    const QString ensu = LisattyReskontratunniste;
    QStringList tarjotut;
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        k.cmdEnsulla->Click();
        EXPECT_TRUE(k.pnlEnsut->visible());
        // The whole list is walked, so an extra offer would fail the test as surely as a missing
        // one.
        jet::Recordset lista = k.datEnsut->Recordset();
        for (lista.MoveFirst(); !lista.Eof(); lista.MoveNext())
            tarjotut << lista(QStringLiteral("Reskontratunniste")).Value().toStringOr() + u'|'
                            + lista(QStringLiteral("Avoinna mk")).Value().toStringOr();
        k.cmdPeruutaJatka->Click();
    });
    // The driver runs during this call, so tarjotut has its contents only after it returns.
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(tarjotut, QStringList({ensu + QStringLiteral("|-150")}));
}

// Two workstations typing rows into one ledger at once: every row gets an
// identifier of its own, and every hand invoice a document identifier of
// its own.
TEST_F(EnnakkoMaksuikkunassa, TwoProgramsAddingRowsAtOnceNeverShareAnIdentifier)
{
    // Rounds in each program. A round adds one advance and one hand invoice, so two programs write
    // 2 * 2 * 15 = 60 rows.
    constexpr int Kpl = 15;
    se_KytkeKasinkirjaus();
    // This same test body runs in the child programs and in the parent. The children write rows
    // and return from this branch, and the parent goes on below to wait and count.
    if (testtuki::KaksiOhjelmaa::lapsena()) {
        // Both children are pointed at one file, as sharing the ledger is what puts the
        // identifiers to the test.
        ReskontraTietokanta = testtuki::KaksiOhjelmaa::kansio() + QStringLiteral("2025.zeb");
        LaskutusTietokannanPolku = ReskontraTietokanta;
        const QString rooli = testtuki::KaksiOhjelmaa::rooli();
        // Captured by reference, which holds because rooli lives until the return below. The one
        // driver serves all 15 showings.
        forms::seams::setModalDriver(QStringLiteral("frmKirjaaEnsu"), [&](forms::Form& f) {
            auto& e = static_cast<frmKirjaaEnsu&>(f);
            e.txtAsno->setText(rooli);
            e.txtSuorituspaiva->setText(QStringLiteral("5.3.2024"));
            e.txtSuoritusMk->setText(QStringLiteral("10"));
            e.cmdOK->Click();
        });
        forms::seams::setModalDriver(QStringLiteral("frmLisaaLasku"), [&](forms::Form& f) {
            auto& l = static_cast<frmLisaaLasku&>(f);
            l.txtAsno->setText(rooli);
            l.txtLaskunPvm->setText(QStringLiteral("1.3.2024"));
            l.txtLaskutettuMk->setText(QStringLiteral("20"));
            l.cmdOK->Click();
        });
        // All preparation is done before this call so that the writing loop follows it directly.
        testtuki::KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < Kpl; ++i) {
            ASSERT_TRUE(KirjaaEnnakkosuoritus());
            // Peruttu is checked after each call, since a cancelled entry would leave the parent's
            // row count short.
            ASSERT_EQ(Peruttu, 0);
            ASSERT_TRUE(LisaaLaskuKasin());
            ASSERT_EQ(Peruttu, 0);
        }
        return;
    }
    testtuki::KaksiOhjelmaa ohjelmat(yritysKansio());
    // The ledger must not be read before both children have finished.
    ohjelmat.odota();

    QSet<QString> tunnisteet, laskuntunnisteet;
    int laskuja = 0;
    jet::Recordset rs = jet::OpenDatabase(ReskontraTietokanta)
                            .OpenRecordset(QStringLiteral("SELECT Reskontratunniste, Laskuntunniste, Tila FROM Reskontra"),
                                           jet::dbOpenSnapshot);
    int riveja = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Rows are counted apart from the set, because the set swallows duplicates. A shared
        // identifier shows as a set smaller than the count.
        ++riveja;
        tunnisteet << rs(0).Value().toStringOr();
        // State 1 picks out the hand invoices. The advances carry 0 as their document identifier,
        // so they would look like duplicates in this set.
        if (rs(2).Value().toStringOr() == QLatin1String("1")) {
            ++laskuja;
            laskuntunnisteet << rs(1).Value().toStringOr();
        }
    }
    // The test adds no rows of its own in the parent, so the 60 rows of the children are the whole
    // ledger.
    EXPECT_EQ(riveja, 4 * Kpl);
    EXPECT_EQ(tunnisteet.size(), 4 * Kpl);
    EXPECT_EQ(laskuja, 2 * Kpl);
    EXPECT_EQ(laskuntunnisteet.size(), 2 * Kpl);
}

} // namespace
