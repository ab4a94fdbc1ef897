// The search dialog over the customer card file taken into use by its
// launcher: the defaults and the saved state per context, the find buttons
// moving the row view and the browse view, the questions at the ends, the
// values reaching the condition only quoted or as numbers, and the result
// set handed to the result window.

#include "registers/search/frmHaku.h"

#include "../modes/kortistotilatesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/folders.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/rowview/frmRivitila.h"
#include "registers/rowview/rivitoiminnot.h"
#include "registers/search/frmKoHakutulos.h"
#include "registers/search/haku.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <functional>

using namespace kolvek;

namespace {

// The dialog is modal, so a test hands its steps over as a modal driver before opening it, and the
// checks inside run while the opening call is still waiting. The current card is read from the
// captions of the two views.
class Haku : public testtuki::KortistotilaTesti {
protected:
    void SetUp() override
    {
        KortistotilaTesti::SetUp();
        se_KytkeHaku();
    }

    void TearDown() override
    {
        // The order matters: the forms go first because the result window has a recordset of its
        // own, then the global set is released, and only then are the databases closed. The base
        // class cleans up last.
        forms::detail::discardAllForms();
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
        KortistotilaTesti::TearDown();
    }

    // Ten customers taken into use; cards 3, 5 and 8 have "oy" in the name,
    // card 4 the discount 12.5 and card 6 an apostrophe in the name.
    void asiakkaat()
    {
        // The cards are numbered from 1001, so card 3 is Numero 1003. The hits at 3, 5 and 8 leave
        // cards before, between and after them, which the moving tests need.
        const QString polku = kortisto(QStringLiteral("asiakas"), 10);
        {
            // The changes are made and the database closed before the card file is taken into use,
            // so the views start from the finished cards.
            jet::Database db = jet::OpenDatabase(polku);
            db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Kone Oy' WHERE Numero = '1003'"));
            db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Puu oy' WHERE Numero = '1005'"));
            db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Oy Sora Ab' WHERE Numero = '1008'"));
            db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'O''Brien Ltd' WHERE Numero = '1006'"));
            db.Execute(QStringLiteral("UPDATE Asiakkaat SET Alennus = 12.5 WHERE Numero = '1004'"));
            db.Close();
        }
        // ASSERT_TRUE returns from the function it stands in, which is why asiakkaat has to be
        // void.
        ASSERT_TRUE(KaynnistaAsiakaskortisto(polku, 0));
    }

    // The row view's "&Etsi" with the dialog run by `ohjaa`, which must close it.
    void etsiRivitilasta(std::function<void(frmHaku&)> ohjaa)
    {
        // The driver has to be in place before RivitilaEtsi, which returns only when the dialog is
        // closed. The inner function keeps its own copy of ohjaa.
        forms::seams::setModalDriver(QStringLiteral("frmHaku"),
                                     [ohjaa](forms::Form& f) { ohjaa(static_cast<frmHaku&>(f)); });
        RivitilaEtsi();
        // Clearing the driver keeps these steps from running again when a test later opens the
        // dialog another way.
        forms::seams::clearModalDriver(QStringLiteral("frmHaku"));
    }

    // Only fills in the controls; nothing is searched or saved until a button is pressed.
    static void ehto(frmHaku& h, const QString& kentta, const QString& operaattori, const QString& arvo)
    {
        h.lstKentta->setText(kentta);
        h.lstOperaattori->setText(operaattori);
        h.txtEhto->setText(arvo);
    }

    static QString rivitila() { return forms::get<frmRivitila>().caption(); }
    static QString selaustila() { return forms::get<frmSelaustila>().caption(); }
};

TEST_F(Haku, WithoutASettingsFileTheDialogOffersLikeAndAllRowsAndASearchWithoutAFieldAsksForOne)
{
    asiakkaat();
    // A saved state would replace the defaults, so the file has to be gone before the dialog
    // loads.
    QFile::remove(HakurajauksenTiedosto(QStringLiteral("asiakas")));
    // The checks sit in the driver and would be skipped without a failure if the dialog never
    // opened; the flag, tested afterwards, rules that out.
    bool naytetty = false;
    etsiRivitilasta([&](frmHaku& h) {
        naytetty = true;
        EXPECT_EQ(h.caption(), QStringLiteral("Haku"));
        EXPECT_EQ(h.lstOperaattori->text(), QStringLiteral("LIKE"));
        EXPECT_EQ(h.lstOperaattori->listCount(), 7);
        EXPECT_EQ(h.txtEhto->text(), QStringLiteral("*"));
        EXPECT_EQ(h.lstKentta->listIndex(), -1);
        // The list follows the fields of the set in use, in the same order, rather than a fixed
        // list of names.
        EXPECT_EQ(h.lstKentta->list(0), KortistoRs.Fields().Item(0).Name());
        EXPECT_EQ(h.lstKentta->listCount(), KortistoRs.Fields().Count());
        // The field list with the focus has a current row, yet no field is
        // chosen until the user selects one.
        h.lstKentta->setFocus();
        QApplication::processEvents();
        kuva(&h, QStringLiteral("frmHaku"));
        for (forms::CommandButton* b : {h.cmdEtsi(0), h.cmdNaytaTulosjoukko}) {
            // Each press uses up one expectation, so it is set anew for both buttons.
            forms::seams::expectMessage(QStringLiteral("Valitse kenttä, josta haetaan."));
            b->press();
            EXPECT_TRUE(h.visible());
        }
        h.cmdPeruuta->press();
    });
    EXPECT_TRUE(naytetty);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(HakuKonteksti, QStringLiteral("asiakas"));
    // Neither refused search has moved the row view from its first card.
    EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 1/10"));
}

TEST_F(Haku, FindButtonsMoveTheRowViewAndTheBrowseViewAndAskAtTheEnds)
{
    asiakkaat();
    etsiRivitilasta([&](frmHaku& h) {
        // The pattern finds "Kone Oy", "Puu oy" and "Oy Sora Ab" alike, as LIKE ignores letter
        // case here.
        ehto(h, QStringLiteral("Nimi"), QStringLiteral("LIKE"), QStringLiteral("*oy*"));
        h.cmdEtsi(0)->press();
        EXPECT_TRUE(h.visible());
        EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 3/10"));
        EXPECT_EQ(selaustila(), QStringLiteral("Selaustila - kortti 3/10"));
        // Index 0 searches from the start, 1 onwards from the current card and 2 backwards, so the
        // presses go 3, 5, 8.
        h.cmdEtsi(1)->press();
        EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 5/10"));
        h.cmdEtsi(1)->press();
        EXPECT_EQ(selaustila(), QStringLiteral("Selaustila - kortti 8/10"));

        // Past the last hit: No stays, Yes goes to the first hit.
        forms::seams::expectMessage(QStringLiteral("Ei löytynyt. Haetaanko alusta?"), forms::vbNo);
        h.cmdEtsi(1)->press();
        EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 8/10"));
        forms::seams::expectMessage(QStringLiteral("Ei löytynyt. Haetaanko alusta?"), forms::vbYes);
        h.cmdEtsi(1)->press();
        EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 3/10"));
        EXPECT_EQ(selaustila(), QStringLiteral("Selaustila - kortti 3/10"));

        // Before the first hit backwards, Yes goes to the last one.
        forms::seams::expectMessage(QStringLiteral("Ei löytynyt. Haetaanko lopusta?"), forms::vbYes);
        // From card 3 there is no earlier hit, so after Yes the search starts at the end and lands
        // on 8; the next press backwards gives 5.
        h.cmdEtsi(2)->press();
        EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 8/10"));
        h.cmdEtsi(2)->press();
        EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 5/10"));

        // Nothing matches: the message, and the card stays.
        h.txtEhto->setText(QStringLiteral("*zz*"));
        forms::seams::expectMessage(QStringLiteral("Ei Löytynyt"));
        // A search from the start has nowhere left to go on from, so it tells at once and asks no
        // question.
        h.cmdEtsi(0)->press();
        EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 5/10"));
        // Two boxes are expected from one press: the question at the end and, after Yes, the
        // message that the new round found nothing either.
        forms::seams::expectMessage(QStringLiteral("Ei löytynyt. Haetaanko alusta?"), forms::vbYes);
        forms::seams::expectMessage(QStringLiteral("Ei Löytynyt"));
        h.cmdEtsi(1)->press();
        EXPECT_TRUE(h.visible());
        h.cmdPeruuta->press();
    });
    // An expectation left over would mean that a box never came up, which the captions alone might
    // not show.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// What the user types reaches the condition quoted, or as a number literal
// checked first; the stars and question marks stay wildcards.
TEST_F(Haku, TheConditionTakesTextsQuotedAndNumbersOnlyAsNumbers)
{
    asiakkaat();
    // The flag etsi picks the form of the condition: true as the find buttons build it, false as
    // the result set does.
    struct Tapaus {
        const char* kentta;
        const char* operaattori;
        const char* arvo;
        bool etsi;
        const char* odotettu; // nullptr: refused
    };
    // In a text each apostrophe is doubled and the whole is quoted, so typed SQL stays part of the
    // value. Numero is a text field, hence '1005' in quotes. For Alennus the find form drops
    // spaces and turns the comma into a point, " 1 2,5 " giving 12.5, and takes an empty value as
    // 0. The result set form accepts 12.5 but refuses 12,5. Anything that is not a number is
    // refused in both forms, as is LIKE on a number.
    const Tapaus tapaukset[] = {
        {"Nimi", "LIKE", "*oy*", true, "[Nimi] LIKE '*oy*'"},
        {"Nimi", "=", "O'Brien Ltd", true, "[Nimi] = 'O''Brien Ltd'"},
        {"Nimi", "LIKE", "' OR 'a' = 'a", false, "[Nimi] LIKE ''' OR ''a'' = ''a'"},
        {"Numero", ">=", "1005", false, "[Numero] >= '1005'"},
        {"Alennus", "=", "12,5", true, "[Alennus] = 12.5"},
        {"Alennus", "=", " 1 2,5 ", true, "[Alennus] = 12.5"},
        {"Alennus", "<", "", true, "[Alennus] < 0"},
        {"Alennus", "=", "12.5", false, "[Alennus] = 12.5"},
        {"Alennus", "=", "-3", false, "[Alennus] = -3"},
        {"Alennus", "=", "12,5", false, nullptr},
        {"Alennus", "=", "0 OR 1=1", true, nullptr},
        {"Alennus", "=", "1; DELETE FROM Asiakkaat", false, nullptr},
        {"Alennus", "LIKE", "*", true, nullptr},
    };
    etsiRivitilasta([&](frmHaku& h) {
        for (const Tapaus& t : tapaukset) {
            ehto(h, QString::fromUtf8(t.kentta), QString::fromUtf8(t.operaattori), QString::fromUtf8(t.arvo));
            SCOPED_TRACE(t.arvo);
            if (t.odotettu) {
                EXPECT_EQ(h.hakuehto(t.etsi), QString::fromUtf8(t.odotettu));
            } else {
                // A refusal is a thrown vb::Error, so no condition text comes back that a caller
                // could run by mistake.
                EXPECT_THROW(h.hakuehto(t.etsi), vb::Error);
            }
        }
        // A name with an apostrophe is found, and a LIKE with a ? too.
        ehto(h, QStringLiteral("Nimi"), QStringLiteral("LIKE"), QStringLiteral("O'B?ien*"));
        // Here ? stands for the "r" and * for " Ltd", while the apostrophe is matched as itself,
        // which leads to card 6.
        h.cmdEtsi(0)->press();
        EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 6/10"));
        h.cmdPeruuta->press();
    });
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Haku, ADecimalCommaIsFoundByFindButRefusedByTheResultSet)
{
    asiakkaat();
    etsiRivitilasta([&](frmHaku& h) {
        ehto(h, QStringLiteral("Alennus"), QStringLiteral("="), QStringLiteral("12,5"));
        // The find button turns "12,5" into 12.5, the discount of card 4.
        h.cmdEtsi(0)->press();
        EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 4/10"));

        // The same text is now refused: the error is reported, the dialog stays open for
        // correcting the value and no result window is loaded.
        h.cmdNaytaTulosjoukko->press();
        EXPECT_TRUE(h.visible());
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("110|frmHaku|cmdNaytaTulosjoukko_Click"));
        EXPECT_EQ(forms::findForm(QStringLiteral("frmKoHakutulos")), nullptr);

        h.txtEhto->setText(QStringLiteral("12.5"));
        h.cmdNaytaTulosjoukko->press();
        // This time no cmdPeruuta is needed, since showing the result set closes the dialog
        // itself.
        EXPECT_FALSE(h.visible());
    });
    frmKoHakutulos& tulos = forms::get<frmKoHakutulos>();
    EXPECT_TRUE(tulos.visible());
    EXPECT_EQ(tulos.caption(), QStringLiteral("Hakutulos"));
    EXPECT_EQ(tulos.datHakutulos->Recordset().RecordCount(), 1);
    EXPECT_EQ(tulos.datHakutulos->Recordset().Fields().Item(QStringLiteral("Numero")).Value().toStringOr(),
              QStringLiteral("1004"));
    // The filter stays on the searched set; the set itself stays whole.
    EXPECT_EQ(KortistoRs.Filter(), QStringLiteral("[Alennus] = 12.5"));
    // In DAO a Filter affects only sets opened later from this one, so the result window gets 1
    // card while KortistoRs still has 10.
    EXPECT_EQ(KortistoRs.RecordCount(), 10);
    // The one report is from the refused comma; the accepted search has added none.
    EXPECT_EQ(raportit.size(), 1);
    // Only the find buttons save the state: "12,5" as "Etsi" left it.
    QFile tila(HakurajauksenTiedosto(QStringLiteral("asiakas")));
    ASSERT_TRUE(tila.open(QIODevice::ReadOnly));
    const QByteArray tallennettu = tila.readAll();
    // The value typed last was "12.5", so finding "12,5" in the file shows that
    // cmdNaytaTulosjoukko did not write over it.
    EXPECT_TRUE(tallennettu.contains("txtEhto = 12,5")) << tallennettu.constData();
}

TEST_F(Haku, NoHitsForTheResultSetSayNoneFoundAndShowNoWindow)
{
    asiakkaat();
    forms::seams::expectMessage(QStringLiteral("Ei löytyneitä !"));
    etsiRivitilasta([&](frmHaku& h) {
        ehto(h, QStringLiteral("Nimi"), QStringLiteral("LIKE"), QStringLiteral("*zz*"));
        h.cmdNaytaTulosjoukko->press();
    });
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    ASSERT_FALSE(laatikot.isEmpty());
    EXPECT_EQ(laatikot.last().prompt, QStringLiteral("Ei löytyneitä !"));
    EXPECT_EQ(laatikot.last().title, QStringLiteral("Hakutulos"));
    forms::Form* tulos = forms::findForm(QStringLiteral("frmKoHakutulos"));
    // The window may have been loaded to count the hits or not at all; what matters is that the
    // user does not see it.
    EXPECT_TRUE(tulos == nullptr || !tulos->visible());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Haku, TwoContextsKeepSeparateStatesAndTheDialogRefillsForANewContext)
{
    asiakkaat();
    etsiRivitilasta([&](frmHaku& h) {
        // The numbers are compared as texts, which works here because all ten have four digits;
        // the first at or above '1007' is card 7.
        ehto(h, QStringLiteral("Numero"), QStringLiteral(">="), QStringLiteral("1007"));
        h.cmdEtsi(0)->press();
        h.cmdPeruuta->press();
    });
    EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 7/10"));
    // The context is part of the file name, and that is what keeps the two states apart.
    const QString asiakas = yritysKansio() + QStringLiteral("hakurajaus-asiakas.oma");
    ASSERT_TRUE(QFile::exists(asiakas));

    // Another context: the defaults, saved into a file of its own.
    HakuKonteksti = QStringLiteral("rserla");
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        auto& h = static_cast<frmHaku&>(f);
        EXPECT_EQ(h.lstKentta->listIndex(), -1);
        EXPECT_EQ(h.lstOperaattori->text(), QStringLiteral("LIKE"));
        EXPECT_EQ(h.txtEhto->text(), QStringLiteral("*"));
        ehto(h, QStringLiteral("Nimi"), QStringLiteral("="), QStringLiteral("Kone Oy"));
        h.cmdEtsi(0)->press();
        // Hide leaves the dialog loaded with the rserla values in its controls, which the next
        // showing must not take over.
        h.Hide();
    });
    rsEtsi();
    EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 3/10"));
    EXPECT_TRUE(QFile::exists(yritysKansio() + QStringLiteral("hakurajaus-rserla.oma")));

    // Shown again without unloading, as the stored-document lists do, in the
    // first context: the lists are filled anew with that context's state.
    HakuKonteksti = QStringLiteral("asiakas");
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        auto& h = static_cast<frmHaku&>(f);
        // The tag tells which context the lists were filled for, so a loaded dialog can be
        // recognised as belonging to another one.
        EXPECT_EQ(h.tag(), QStringLiteral("asiakas"));
        EXPECT_EQ(h.lstKentta->text(), QStringLiteral("Numero"));
        EXPECT_EQ(h.lstOperaattori->text(), QStringLiteral(">="));
        EXPECT_EQ(h.txtEhto->text(), QStringLiteral("1007"));
        h.Hide();
    });
    // Shown directly and not through rsEtsi, so the refilling has to happen in the dialog's own
    // showing.
    forms::get<frmHaku>().Show(forms::vbModal);

    // Back in "rserla" through the row view's entry: the rserla state.
    HakuKonteksti = QStringLiteral("rserla");
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        auto& h = static_cast<frmHaku&>(f);
        // These values were saved by the find button before the asiakas state was shown, so they
        // must come from the rserla file and not from the controls.
        EXPECT_EQ(h.lstKentta->text(), QStringLiteral("Nimi"));
        EXPECT_EQ(h.lstOperaattori->text(), QStringLiteral("="));
        EXPECT_EQ(h.txtEhto->text(), QStringLiteral("Kone Oy"));
        h.cmdPeruuta->press();
    });
    rsEtsi();
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Haku, TheSearchAfterAStoredDocumentListShowsTheResultSetButtonAgain)
{
    asiakkaat();
    HakuKonteksti = QStringLiteral("avaalasku");
    frmHaku& lista = forms::get<frmHaku>();
    // Hidden from outside, on the loaded dialog, the way a list does it; the first showing must
    // respect that.
    lista.cmdNaytaTulosjoukko->setVisible(false);
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        // isVisibleTo asks whether the button would show whenever the dialog does, so the result
        // depends on the button's own setting and not on the dialog being on the screen.
        EXPECT_FALSE(static_cast<frmHaku&>(f).cmdNaytaTulosjoukko->isVisibleTo(&f));
        f.Hide();
    });
    lista.Show(forms::vbModal);
    HakuKonteksti = QStringLiteral("asiakas");
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        // rsEtsi has to bring the button back, or the hiding would carry over from the list into
        // an ordinary search.
        EXPECT_TRUE(static_cast<frmHaku&>(f).cmdNaytaTulosjoukko->isVisibleTo(&f));
        static_cast<frmHaku&>(f).cmdPeruuta->press();
    });
    rsEtsi();
    EXPECT_TRUE(raportit.isEmpty());
}

// A stored-document list sets HakuIlmanTulosjoukkoa around its search: the
// dialog is loaded afresh by rsEtsi, so the button follows the state.
TEST_F(Haku, TheResultSetButtonIsHiddenWhileAListAsksForASearchWithoutIt)
{
    asiakkaat();
    // -1 is True as Visual Basic writes it, and 0 below is False.
    HakuIlmanTulosjoukkoa = -1;
    bool naytetty = false;
    etsiRivitilasta([&](frmHaku& h) {
        naytetty = true;
        EXPECT_FALSE(h.cmdNaytaTulosjoukko->isVisibleTo(&h));
        EXPECT_TRUE(h.cmdEtsi(0)->isVisibleTo(&h));
        ehto(h, QStringLiteral("Nimi"), QStringLiteral("LIKE"), QStringLiteral("*oy*"));
        // Only the result set button is affected; finding still moves the row view, here to card
        // 3.
        h.cmdEtsi(0)->press();
        kuva(&h, QStringLiteral("frmHaku-ilman-tulosjoukkoa"));
        h.cmdPeruuta->press();
    });
    EXPECT_TRUE(naytetty);
    EXPECT_EQ(rivitila(), QStringLiteral("Rivitila - rivi 3/10"));

    // Shown again without unloading while the list still asks: still hidden.
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        EXPECT_FALSE(static_cast<frmHaku&>(f).cmdNaytaTulosjoukko->isVisibleTo(&f));
        f.Hide();
    });
    forms::get<frmHaku>().Show(forms::vbModal);

    HakuIlmanTulosjoukkoa = 0;
    // The flag is reset, as it is still true from the first dialog and would prove nothing about
    // the second.
    naytetty = false;
    forms::seams::setModalDriver(QStringLiteral("frmHaku"), [&](forms::Form& f) {
        naytetty = true;
        EXPECT_TRUE(static_cast<frmHaku&>(f).cmdNaytaTulosjoukko->isVisibleTo(&f));
        static_cast<frmHaku&>(f).cmdPeruuta->press();
    });
    rsEtsi();
    EXPECT_TRUE(naytetty);
    EXPECT_TRUE(raportit.isEmpty());
}

// The width file of the result grid is the context's, read from the company
// folder whatever the current folder is.
TEST_F(Haku, TheResultWindowsWidthsComeFromTheCompanyFoldersFileOfTheContext)
{
    asiakkaat();
    // The text is written as Latin-1, so the Ä in the key names is a single byte in the file.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("asiakas"),
                     QStringLiteral("LEVEYS0 = 2222\r\nNÄKYY0 = 0\r\nLEVEYS1 = 0\r\nNÄKYY1 = -1\r\n").toLatin1());
    // A current folder elsewhere, with a file of the same name.
    const QString muualla = tilapaisKansio();
    // The width 999 would show up in column 0 if the file were looked for in the current folder.
    kirjoitaTiedosto(muualla + QStringLiteral("asiakas"), QByteArray("LEVEYS0 = 999\r\n"));
    const QString ennen = vb::CurDir();
    vb::ChDir(muualla);
    etsiRivitilasta([&](frmHaku& h) {
        ehto(h, QStringLiteral("Nimi"), QStringLiteral("LIKE"), QStringLiteral("*oy*"));
        h.cmdNaytaTulosjoukko->press();
    });
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    vb::ChDir(ennen);
    frmKoHakutulos& tulos = forms::get<frmKoHakutulos>();
    ASSERT_TRUE(tulos.visible());
    EXPECT_EQ(tulos.datHakutulos->Recordset().RecordCount(), 3);
    EXPECT_EQ(tulos.grdHakutulos->Columns(0).width(), 2222);
    // The file gives column 1 the width 0 and NÄKYY1 = -1, and the grid must hide it.
    EXPECT_FALSE(tulos.grdHakutulos->Columns(1).visible());
    kuva(&tulos, QStringLiteral("frmKoHakutulos"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Haku, EachContextHasItsWidthFileOrNone)
{
    // Some contexts have a file of another name, such as "avoimet laskut" with haersav. Otherwise
    // a name of at most eight characters serves as the file name itself: "kahdeksa" has eight and
    // gets a file, "kahdeksan" has nine and gets none, and so do the longer names like
    // "avaalasku". An empty context has no file either.
    const struct {
        const char* konteksti;
        const char* tiedosto; // nullptr: none
    } tapaukset[] = {
        {"asiakas", "asiakas"},         {"tuote", "tuote"},
        {"pika", "pika"},               {"avoimet laskut", "haersav"},
        {"rserla", "rserla"},           {"rsmyoma", "rsmyoma"},
        {"rsavopp", "rsavopp"},         {"rsKaikki", "rskaikki"},
        {"rsaskaik", "rsaskaik"},       {"rsasavo", "rsasavo"},
        {"rsasmyma", "rsasmyma"},       {"rssujaks", "rssujaks"},
        {"laskutus", "laskutus"},       {"kirjaa suoritus", "rssuorh"},
        {"kirjaa suoritus+", "rssuorv"}, {"avaalasku", nullptr},
        {"poislasku", nullptr},         {"avaatilaus", nullptr},
        {"poistilaus", nullptr},        {"avaalahete", nullptr},
        {"poislahete", nullptr},        {"", nullptr},
        {"kahdeksan", nullptr},         {"kahdeksa", "kahdeksa"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.konteksti);
        // The result is a full path in the company folder, and an empty string means that there is
        // no width file.
        EXPECT_EQ(HakutuloksenLeveydet(QString::fromUtf8(t.konteksti)),
                  t.tiedosto ? YritysKansio + QString::fromUtf8(t.tiedosto) : QString());
    }
}

} // namespace
