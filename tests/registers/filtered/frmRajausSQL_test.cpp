// "Valitse osajoukko" with the user's own SQL on a real customer card file:
// each box runs into zzRajattu, the dialog is only hidden and keeps its state
// in sqlasiak.oma (sqltuote.oma for products), and a condition that would
// end its statement is refused before any table changes.

#include "registers/filtered/frmRajausSQL.h"

#include "platform/forms/dragdrop.h"
#include "platform/forms/seams.h"
#include "platform/runtime/textfile.h"
#include "rajaustesti.h"
#include "support/hiiri.h"

#include <QApplication>
#include <QFile>

using namespace kolvek;

namespace {

// Fixture for the SQL dialog. A modal Show would wait for a user, so kayta first registers a
// driver under the form's name, and that driver plays the user while Show runs. suorita builds on
// kayta for the usual case of one box and one button. The dialog outlives a run, so a later kayta
// in the same test sees the boxes and options an earlier one left, unless the form is unloaded in
// between.
class RajausSQLDialogi : public testtuki::RajausTesti {
protected:
    void SetUp() override
    {
        RajausTesti::SetUp();
        otaKayttoon();
    }

    // Opens (or shows again) the dialog and runs the driver in it.
    void kayta(std::function<void(frmRajausSQL&)> ohjain)
    {
        // Shows that the driver really ran. The expectations sit inside it, so without this flag a
        // dialog that did not open could let a test pass. The driver holds references to this flag
        // and to ohjain, so it may only run while this call is still active.
        bool ajettu = false;
        forms::seams::setModalDriver(QStringLiteral("frmRajausSQL"), [&](forms::Form& f) {
            ajettu = true;
            ohjain(static_cast<frmRajausSQL&>(f));
        });
        forms::get<frmRajausSQL>().Show(forms::vbModal);
        EXPECT_TRUE(ajettu);
    }

    // Box n gets the text and its button is pressed.
    void suorita(int n, const QString& ehto, bool ainoaksi = false)
    {
        // n counts from zero while the captions count from one, so box 29 belongs to "Suorita 30".
        // The mode is chosen on every call because the hidden dialog keeps the option of the run
        // before.
        kayta([&](frmRajausSQL& d) {
            d.txtSQL(n)->setText(ehto);
            (ainoaksi ? d.optAseta : d.optLiita)->setValue(true);
            d.cmdSuorita(n)->press();
        });
    }

    QString tilatiedosto(const QString& nimi) const
    {
        // A missing file and an empty one both give an empty string, so tests that ask whether the
        // file exists use QFile::exists. Opening without the Text flag keeps the \r\n line ends
        // that the first test compares.
        QFile f(yritysKansio() + nimi);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

// A left press on the list's item, with Shift when asked.
void painaRivia(forms::ListBox* lista, const QString& rivi, bool vaihto = false)
{
    QWidget* alue = lista->viewport();
    // visualItemRect gives viewport coordinates, which is why the press goes to the viewport and
    // not to the list itself.
    const QPoint kohta = lista->visualItemRect(lista->item(lista->findItem(rivi))).center();
    const Qt::KeyboardModifiers m = vaihto ? Qt::ShiftModifier : Qt::NoModifier;
    testtuki::painaHiirta(alue, kohta, m);
    // A plain press is left without a release, since it starts the drag that forms::dropOn then
    // ends. With Shift no drag begins, so the button is let go here.
    if (vaihto)
        testtuki::paastaHiiri(alue, kohta, m);
}

} // namespace

TEST_F(RajausSQLDialogi, ABoxBuiltByDraggingPaikkaAndLikeWithTheTownTypedBetweenTheStarsRunsAndIsKept)
{
    kayta([](frmRajausSQL& d) {
        // Pending show and layout events run first, so that painaRivia works from the rows' final
        // positions.
        QApplication::processEvents();
        painaRivia(d.lstKentta, QStringLiteral("[Paikka]"));
        // A failed ASSERT inside the lambda leaves only the driver; the checks after kayta still
        // run.
        ASSERT_EQ(forms::dragSource(), d.lstKentta);
        forms::dropOn(d.txtSQL(0));
        EXPECT_EQ(d.txtSQL(0)->text(), QStringLiteral("[Paikka]"));
        painaRivia(d.lstOperaattori, QStringLiteral("LIKE '**'"));
        forms::dropOn(d.txtSQL(0));
        // The second drop is appended after one space and does not replace the first.
        ASSERT_EQ(d.txtSQL(0)->text(), QStringLiteral("[Paikka] LIKE '**'"));
        // The pair of stars starts at index 15, so the caret goes to 16, between them, and the
        // typed town gives '*TAMPERE*'.
        d.txtSQL(0)->setSelStart(int(d.txtSQL(0)->text().indexOf(QStringLiteral("**"))) + 1);
        d.txtSQL(0)->setSelText(QStringLiteral("TAMPERE"));
        EXPECT_EQ(d.txtSQL(0)->text(), QStringLiteral("[Paikka] LIKE '*TAMPERE*'"));
        d.cmdSuorita(0)->press();
    });
    EXPECT_EQ(nimet(), (QStringList{QStringLiteral("Berg Ky"), QStringLiteral("Carlson Oy")}));
    EXPECT_TRUE(tilatiedosto(QStringLiteral("sqlasiak.oma"))
                    .contains(QStringLiteral("txtSQL(0) = [Paikka] LIKE '*TAMPERE*'\r\n")));
}

TEST_F(RajausSQLDialogi, OnlyTheThreeListsDropOntoABoxAndABlankBoxTakesTheTextAlone)
{
    kayta([](frmRajausSQL& d) {
        QApplication::processEvents();
        // Three spaces count as blank: the dropped text replaces them and gets no leading space.
        d.txtSQL(1)->setText(QStringLiteral("   "));
        painaRivia(d.lstConcat, QStringLiteral("AND NOT"));
        forms::dropOn(d.txtSQL(1));
        EXPECT_EQ(d.txtSQL(1)->text(), QStringLiteral("AND NOT"));
        painaRivia(d.lstKentta, QStringLiteral("[Alennus]"));
        forms::dropOn(d.txtSQL(1));
        EXPECT_EQ(d.txtSQL(1)->text(), QStringLiteral("AND NOT [Alennus]"));
        // A press with Shift starts no drag; another control dropped is ignored.
        painaRivia(d.lstOperaattori, QStringLiteral(">"), true);
        EXPECT_EQ(forms::dragSource(), nullptr);
        d.txtSQL(2)->setText(QStringLiteral("[Nimi]"));
        // Box 2 becomes the drag source from code and holds text that could be appended, so an
        // unchanged box 1 shows that the drop looks at where it came from.
        d.txtSQL(2)->Drag(forms::vbBeginDrag);
        forms::dropOn(d.txtSQL(1));
        EXPECT_EQ(d.txtSQL(1)->text(), QStringLiteral("AND NOT [Alennus]"));
        d.cmdPeruuta->press();
    });
}

TEST_F(RajausSQLDialogi, EachBoxRunsIntoTheSetAndTheDialogIsOnlyHidden)
{
    suorita(0, QStringLiteral("[Paikka] LIKE '*TAMPERE*'"));
    EXPECT_EQ(nimet(), (QStringList{QStringLiteral("Berg Ky"), QStringLiteral("Carlson Oy")}));
    forms::Form* lomake = forms::findForm(QStringLiteral("frmRajausSQL"));
    ASSERT_NE(lomake, nullptr) << "hidden, not unloaded";
    EXPECT_FALSE(lomake->visible());
    // The last box runs in append mode, so the two Tampere cards stay and two more join them. The
    // doubled apostrophe is how SQL writes one inside a literal.
    suorita(29, QStringLiteral("[Alennus] > 10 OR [Nimi] = 'O''Brien Ltd'"));
    EXPECT_EQ(nimet(), (QStringList{QStringLiteral("Berg Ky"), QStringLiteral("Carlson Oy"),
                                    QStringLiteral("Dahl Tmi"), QStringLiteral("O'Brien Ltd")}));
    suorita(29, QStringLiteral("[Alennus] > 10 OR [Nimi] = 'O''Brien Ltd'"), true);
    EXPECT_EQ(nimet(), (QStringList{QStringLiteral("Dahl Tmi"), QStringLiteral("O'Brien Ltd")}));
    // Box 0 keeps its text although box 29 ran after it, and the option is still the one the last
    // run chose.
    kayta([](frmRajausSQL& d) {
        EXPECT_EQ(d.txtSQL(0)->text(), QStringLiteral("[Paikka] LIKE '*TAMPERE*'")) << "the boxes stay";
        EXPECT_TRUE(d.optAseta->value());
        d.cmdPeruuta->press();
    });
    EXPECT_EQ(nimet().size(), 2);
}

TEST_F(RajausSQLDialogi, AConditionThatEndsItsStatementIsRefusedAndNoTableChanges)
{
    // Two rows in the set make an unwanted emptying visible; an empty set would look the same
    // before and after.
    suorita(0, QStringLiteral("[Paikka] LIKE '*TAMPERE*'"));
    const QStringList asiakkaat = kaikki(QStringLiteral("Asiakkaat"));
    const QStringList rajattu = kaikki(QStringLiteral("zzRajattu"));
    const QStringList maksuehdot = kaikki(QStringLiteral("Maksuehdot"));
    ASSERT_EQ(rajattu.size(), 2);
    // In replace mode the old rows must also survive, so the refusal has to come before the set is
    // emptied.
    for (const bool ainoaksi : {false, true}) {
        // The first three carry a second statement against one of the tables copied above. The
        // last has nothing after its semicolon and is refused all the same.
        for (const char* ehto : {"Nimi = 'x'; DELETE * FROM Asiakkaat", "Nimi = 'x'; DELETE * FROM zzRajattu",
                                 "Nimi = 'x'; DROP TABLE Maksuehdot", "Nimi = 'Berg Ky';"}) {
            SCOPED_TRACE(ehto);
            suorita(1, QString::fromUtf8(ehto), ainoaksi);
            ASSERT_EQ(raportit.size(), 1);
            // The place in the report tells the two failures apart: a refusal comes from the
            // button's handler, a database error in the next test from RajausSQL in KoRajaus.
            EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("83|frmRajausSQL|cmdSuorita_Click"));
            EXPECT_EQ(raportit[0].numero, 3142);
            raportit.clear();
            EXPECT_EQ(kaikki(QStringLiteral("Asiakkaat")), asiakkaat);
            EXPECT_EQ(kaikki(QStringLiteral("zzRajattu")), rajattu);
            EXPECT_EQ(kaikki(QStringLiteral("Maksuehdot")), maksuehdot);
        }
    }
}

TEST_F(RajausSQLDialogi, AConditionTheDatabaseRejectsLeavesASetThatWasNotAppendedToEmpty)
{
    suorita(0, QStringLiteral("[Paikka] LIKE '*TAMPERE*'"));
    // The comparison lacks its right-hand side, so the statement cannot be parsed.
    suorita(2, QStringLiteral("[Nimi] ="));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("22|KoRajaus|RajausSQL"));
    raportit.clear();
    EXPECT_EQ(nimet().size(), 2) << "appending: the set keeps its rows";
    // A blank condition fails as well, but in replace mode the two earlier rows are gone
    // afterwards, unlike after a refused condition.
    suorita(3, QString(), true);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("22|KoRajaus|RajausSQL"));
    raportit.clear();
    EXPECT_TRUE(nimet().isEmpty()) << "an empty stored condition in replace mode";
    EXPECT_EQ(nimet(QStringLiteral("Asiakkaat")).size(), 5);
}

TEST_F(RajausSQLDialogi, TheStateIsSavedOnARunAndOnTallennaAndReadWhenTheDialogLoads)
{
    kayta([](frmRajausSQL& d) {
        d.txtSQL(4)->setText(QStringLiteral("[Numero] = '1004'"));
        d.cmdPeruuta->press();
    });
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("sqlasiak.oma"))) << "\"&Peruuta\" saves nothing";
    // Only the option is set here. Box 4 still holds the text from the cancelled opening, and that
    // is what the saved file is checked for.
    kayta([](frmRajausSQL& d) {
        d.optAseta->setValue(true);
        d.cmdTallenna->press();
        EXPECT_TRUE(d.visible()) << "\"&Tallenna\" only saves";
        d.cmdPeruuta->press();
    });
    EXPECT_TRUE(tilatiedosto(QStringLiteral("sqlasiak.oma")).contains(QStringLiteral("txtSQL(4) = [Numero] = '1004'")));
    // This run goes in append mode and saves again, so the stored option changes from optAseta
    // back to optLiita, which the reloaded dialog has to show.
    suorita(4, QStringLiteral("[Numero] = '1004'"));
    // Without the unload the next kayta would find the hidden dialog and its boxes in memory, and
    // the file would not be tested.
    forms::Unload(forms::findForm(QStringLiteral("frmRajausSQL")));
    kayta([](frmRajausSQL& d) {
        EXPECT_EQ(d.txtSQL(4)->text(), QStringLiteral("[Numero] = '1004'"));
        EXPECT_TRUE(d.optLiita->value());
        EXPECT_EQ(d.txtSQL(0)->text(), QString());
        d.cmdPeruuta->press();
    });
    EXPECT_EQ(nimet(), QStringList{QStringLiteral("Dahl Tmi")});
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("sqltuote.oma")));
}

TEST_F(RajausSQLDialogi, TheDialogShowsItsBoxesListsAndHelpByMode)
{
    for (const bool tuotteet : {false, true}) {
        SCOPED_TRACE(tuotteet);
        if (tuotteet) {
            // The customer round leaves a hidden dialog behind. It is unloaded so that the product
            // round loads a new one with its own fields, help and state file.
            forms::Unload(forms::findForm(QStringLiteral("frmRajausSQL")));
            otaTuotteetKayttoon();
        }
        kayta([&](frmRajausSQL& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Valitse osajoukko"));
            ASSERT_EQ(d.txtSQL.count(), 30);
            ASSERT_EQ(d.cmdSuorita.count(), 30);
            EXPECT_EQ(d.lblRajaus(0)->caption(), QStringLiteral("Rajaus 1:"));
            EXPECT_EQ(d.lblRajaus(29)->caption(), QStringLiteral("Rajaus 30:"));
            EXPECT_EQ(d.cmdSuorita(0)->caption(), QStringLiteral("&Suorita 1"));
            EXPECT_EQ(d.cmdSuorita(1)->caption(), QStringLiteral("Suorita 2"));
            EXPECT_EQ(d.cmdSuorita(29)->caption(), QStringLiteral("Suorita 30"));
            EXPECT_EQ(d.lstKentta->listCount(), tuotteet ? 25 : 46);
            // The list shows each field name in brackets, ready to be dropped into a condition.
            EXPECT_EQ(d.lstKentta->list(0), u'[' + KortistoRs.Fields().Item(0).Name() + u']');
            QStringList ehdot, liitokset;
            for (int i = 0; i < d.lstOperaattori->listCount(); ++i)
                ehdot << d.lstOperaattori->list(i);
            for (int i = 0; i < d.lstConcat->listCount(); ++i)
                liitokset << d.lstConcat->list(i);
            // Joining the rows checks their number, order and text in one comparison.
            EXPECT_EQ(ehdot.join(u'|'), QStringLiteral("=|LIKE '**'|>|>=|<|<=|<>"));
            EXPECT_EQ(liitokset.join(u'|'), QStringLiteral("AND|OR|AND NOT|OR NOT|NOT"));
            EXPECT_EQ(d.fraToimintatapa->caption(), QStringLiteral("Toimintatapa"));
            EXPECT_TRUE(d.optLiita->value());
            EXPECT_EQ(d.helpContextId(), tuotteet ? 52 : 37);
            // Pictures are taken only when this variable names a folder; otherwise the step is
            // skipped.
            const QString kansio = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
            if (!kansio.isEmpty())
                forms::seams::screenshot(&d, kansio + (tuotteet ? QStringLiteral("/frmRajausSQL-tuote.png")
                                                                 : QStringLiteral("/frmRajausSQL.png")));
            if (tuotteet) {
                // Only the product round saves, with a word the customer file must not get.
                d.txtSQL(0)->setText(QStringLiteral("[Nimike] = 'Ruuvi'"));
                d.cmdTallenna->press();
            }
            d.cmdPeruuta->press();
        });
    }
    EXPECT_TRUE(tilatiedosto(QStringLiteral("sqltuote.oma")).contains(QStringLiteral("[Nimike] = 'Ruuvi'")));
    // This also holds when sqlasiak.oma does not exist, as tilatiedosto then gives an empty
    // string.
    EXPECT_FALSE(tilatiedosto(QStringLiteral("sqlasiak.oma")).contains(QStringLiteral("Ruuvi")));
}
