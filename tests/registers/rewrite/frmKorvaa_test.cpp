// "Korvaa" reached from the row view of a real customer card file, with its
// question answered through the seams: whole names only, case ignored; an
// empty old text; the money field offered in euros; apostrophes; no field
// chosen; No; a value the field cannot take; and the three register
// windows back on the first card.

#include "registers/rewrite/frmKorvaa.h"

#include "../modes/kortistotilatesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "registers/cardfiles/kentannimet.h"
#include "registers/rewrite/korvaus.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/lapsiohjelma.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

using namespace kolvek;

namespace {

// The full question for the replacement that several tests make, so they also pin its line breaks
// and quotation marks.
const QString Kysymys = QStringLiteral("Korvaan tekstin 'oy'\ntekstillä 'Oy'\nkentässä 'Nimi'.\nKorvataanko?");

// Each test builds a card file with asiakkaat(), replaces through the dialog and then looks at the
// result from two sides: sarake() reads what is stored in the file, ruudukonNimet() what the row
// view shows. The dialog is modal, so whatever a test does in it is handed over beforehand as a
// driver that runs while the dialog is open.
class Korvaa : public testtuki::KortistotilaTesti {
protected:
    void SetUp() override
    {
        KortistotilaTesti::SetUp();
        // Set after the base class's own set-up; through this hook the row view's menu entry
        // reaches the dialog.
        NaytaKorvaa.aseta(&NaytaKorvaaNyt);
    }

    // The customers' card file with these names (each with "Ostanut mk"
    // as its position) taken into use with its three windows. With
    // muutKentat the table also has the whole numbers Kpl (SHORT) and Pitka
    // (LONG) holding the position too, and the date Pvm, the position's day
    // of February 2024.
    void asiakkaat(const QList<vb::Variant>& nimet, bool muutKentat = false)
    {
        const QString polku = kortisto(QStringLiteral("asiakas"), 0);
        {
            // The rows are written through a handle of their own, closed before the register is
            // started, so the windows open on the finished table.
            jet::Database db = jet::OpenDatabase(polku);
            if (muutKentat) {
                for (const char* kentta : {"Kpl SHORT", "Pitka LONG", "Pvm DATETIME"})
                    db.Execute(QStringLiteral("ALTER TABLE Asiakkaat ADD COLUMN ") + QLatin1String(kentta));
            }
            for (int i = 0; i < nimet.size(); ++i) {
                // Given as parameters, so an apostrophe, an empty text and Null reach the field as
                // they are. The numbers run from 1001 in the order of the list, which is the order
                // sarake() reads them back in.
                db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Numero, [Ostanut mk]) VALUES (?, ?, ?)"),
                           {nimet[i], QString::number(1001 + i), i + 1});
                // The second card, for example, gets Kpl 2, Pitka 2 and the date 2.2.2024. The day
                // is the position, so the list cannot be longer than February.
                if (muutKentat)
                    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Kpl = ?, Pitka = ?, Pvm = DateValue(?) "
                                              "WHERE Numero = ?"),
                               {i + 1, i + 1, QStringLiteral("%1.2.2024").arg(i + 1), QString::number(1001 + i)});
            }
            db.Close();
        }
        KaynnistaAsiakaskortistoNyt(polku, 0);
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(rekisterinIkkunat().size(), 3);
        // The row view stands elsewhere than on the first card beforehand.
        KortistoRs.MoveLast();
    }

    // The dialog through the row view's "Ko&rvaa...", filled and "&OK".
    static void korvaa(const QString& vanha, const QString& uusi, const QString& kentta)
    {
        // Set before the menu entry is chosen, because choosing it does not return until the
        // dialog has closed. The values are copied into the driver.
        forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [=](forms::Form& f) {
            auto& k = static_cast<frmKorvaa&>(f);
            k.txtVanha->setText(vanha);
            k.txtUusi->setText(uusi);
            // With an empty field name the list stays as the dialog opened it.
            if (!kentta.isEmpty()) {
                // Fails with the name of the field if the dialog does not offer it.
                ASSERT_GE(k.lstKentta->findItem(kentta), 0) << kentta.toStdString();
                k.lstKentta->setText(kentta);
            }
            k.cmdOK->click();
            // Left open after a message: cancelled.
            if (f.isLoaded() && f.visible())
                k.cmdPeruuta->click();
        });
        forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
        // Lets the events still waiting run before the test looks at the windows.
        QApplication::processEvents();
    }

    static QStringList sarake(const QString& kentta)
    {
        // Asks the file itself, not KortistoRs, so a change that shows only in the windows is not
        // taken for a stored one. Sorting by Numero makes the result line up with the list given
        // to asiakkaat(). A Null comes back as "<Null>".
        return rivit(KortistoTietokanta,
                     QStringLiteral("SELECT [") + kentta + QStringLiteral("] FROM Asiakkaat ORDER BY Numero"));
    }

    // The names as the row view's grid shows them.
    static QStringList ruudukonNimet()
    {
        forms::DataGrid* g = forms::get<frmRivitila>().grdRivitila;
        QStringList r;
        // Goes through the grid by row bookmarks and reads the first column, so the order is the
        // one the user sees.
        for (int i = 0; i < g->approxCount(); ++i)
            r << g->Columns(0).cellText(g->rowBookmark(i));
        return r;
    }
};

} // namespace

TEST_F(Korvaa, ReplacingOyInTheNameChangesWholeNamesOnlyAndBringsTheWindowsBackOnTheFirstCard)
{
    // "OY" and "oy" equal the old text when case is ignored and both become "Oy". "Oy Ab" and
    // "Aalto oy" only contain it and stay, because the whole field is compared.
    asiakkaat({QStringLiteral("OY"), QStringLiteral("oy"), QStringLiteral("Oy Ab"), QStringLiteral("Aalto oy")});
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    korvaa(QStringLiteral("oy"), QStringLiteral("Oy"), QStringLiteral("Nimi"));

    const QStringList nimet = {QStringLiteral("Oy"), QStringLiteral("Oy"), QStringLiteral("Oy Ab"),
                               QStringLiteral("Aalto oy")};
    EXPECT_EQ(sarake(QStringLiteral("Nimi")), nimet);
    const forms::seams::ShownBox kysymys = forms::seams::shownBoxes().constLast();
    EXPECT_EQ(kysymys.title, QStringLiteral("Korvaa teksti"));
    // The second button, No, is the default, so a hasty Enter replaces nothing.
    EXPECT_EQ(kysymys.buttons, forms::vbYesNo | forms::vbDefaultButton2);
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmKorvaa")));
    EXPECT_EQ(rekisterinIkkunat(), (QStringList{QStringLiteral("frmRajattu"), QStringLiteral("frmSelaustila"),
                                                QStringLiteral("frmRivitila")}));
    // The grid has to show the same names as the file, which it does only if the window has read
    // its rows again.
    EXPECT_EQ(ruudukonNimet(), nimet);
    // asiakkaat() left the register on its last card, 1004, so 1001 shows that it was moved to the
    // first.
    EXPECT_EQ(vb::CStr(KortistoRs(QStringLiteral("Numero")).Value()), QStringLiteral("1001"));
    // The windows loaded anew count every card.
    EXPECT_EQ(nakymienOtsikot(), (QStringList{"Selaustila - kortti 1/4", "Rivitila - rivi 1/4"}));
    rinnakkainKuvaksi(QStringLiteral("korvaa"));
}

TEST_F(Korvaa, EachReplacementTheUserMakesReachesTheStoredFieldAsTyped)
{
    // The field has two names: kentta is what the dialog offers and the question repeats,
    // tallennettu is the column in the file. They differ for the money field, offered as "Ostanut
    // euro" and stored as "Ostanut mk".
    struct Tapaus {
        const char* nimi;
        QList<vb::Variant> ennen;
        const char* vanha;
        const char* uusi;
        const char* kentta;   // as offered
        const char* tallennettu;
        QStringList jalkeen;
    };
    // An empty old text finds both the empty string and Null, but not a single space. "O'Brien" is
    // found with its apostrophe and "Brien" alone is not. In the money field the second card holds
    // 2 and gets 20,5, typed with a decimal comma.
    const QList<Tapaus> tapaukset = {
        {"an empty old text", {QStringLiteral("A"), QString(), vb::Variant::Null(), QStringLiteral(" ")}, "", "Nimetön",
         "Nimi", "Nimi", {"A", "Nimetön", "Nimetön", " "}},
        {"apostrophes", {QStringLiteral("O'Brien"), QStringLiteral("Brien")}, "O'Brien", "O'Neil", "Nimi", "Nimi",
         {"O'Neil", "Brien"}},
        {"the money field in euros", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, "2", "20,5",
         "Ostanut euro", "Ostanut mk", {"1", "20,5", "3"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        asiakkaat(t.ennen);
        // The question repeats both texts just as they were typed, apostrophes included.
        forms::seams::expectMessage(QStringLiteral("Korvaan tekstin '") + QString::fromUtf8(t.vanha)
                                        + QStringLiteral("'\ntekstillä '") + QString::fromUtf8(t.uusi)
                                        + QStringLiteral("'\nkentässä '") + QString::fromUtf8(t.kentta)
                                        + QStringLiteral("'.\nKorvataanko?"),
                                    forms::vbYes);
        korvaa(QString::fromUtf8(t.vanha), QString::fromUtf8(t.uusi), QString::fromUtf8(t.kentta));
        EXPECT_EQ(sarake(QString::fromUtf8(t.tallennettu)), t.jalkeen);
        EXPECT_EQ(rekisterinIkkunat().size(), 3);
    }
}

TEST_F(Korvaa, NoFieldChosenIsToldAndTheDialogStays)
{
    asiakkaat({QStringLiteral("oy")});
    forms::seams::expectMessage(QStringLiteral("Valitse kenttä, jossa korvataan."));
    bool jai = false;
    forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [&](forms::Form& f) {
        auto& k = static_cast<frmKorvaa&>(f);
        k.txtVanha->setText(QStringLiteral("oy"));
        // Takes the choice away, in case the dialog opened with a field chosen.
        k.lstKentta->setListIndex(-1);
        k.cmdOK->click();
        // Noted before the cancelling, which closes the dialog.
        jai = f.visible();
        k.cmdPeruuta->click();
    });
    forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
    EXPECT_TRUE(jai);
    // One box means that the question did not follow the message.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(sarake(QStringLiteral("Nimi")), QStringList{QStringLiteral("oy")});
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmKorvaa")));
}

TEST_F(Korvaa, NoToTheQuestionChangesNothing)
{
    asiakkaat({QStringLiteral("OY"), QStringLiteral("oy")});
    forms::seams::expectMessage(Kysymys, forms::vbNo);
    korvaa(QStringLiteral("oy"), QStringLiteral("Oy"), QStringLiteral("Nimi"));
    // Even "OY", which a Yes would have changed to "Oy", is as it was.
    EXPECT_EQ(sarake(QStringLiteral("Nimi")), (QStringList{QStringLiteral("OY"), QStringLiteral("oy")}));
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmKorvaa")));
    EXPECT_EQ(rekisterinIkkunat().size(), 3);
}

// A NUL once reached the statement and ended in the database's report:
// a control character in either value is refused before anything runs.
TEST_F(Korvaa, AControlCharacterInATypedValueIsRefusedBeforeAnyStatementAndTheDialogStays)
{
    struct Tapaus {
        const char* nimi;
        QString vanha;
        QString uusi;
        const char* viesti;
    };
    // Covers both boxes and both ranges of control characters: NUL, tab and line feed from the low
    // range, and U+0085 from the C1 range. The last column is the word the message begins with,
    // and it tells which of the two texts is refused.
    const QList<Tapaus> tapaukset = {
        {"a NUL in the old", QStringLiteral("oy") + QChar(0) + QStringLiteral("x"), QStringLiteral("Oy"), "Vanhassa"},
        {"a tab in the new", QStringLiteral("oy"), QStringLiteral("O\ty"), "Uudessa"},
        {"a line feed in the old", QStringLiteral("o\ny"), QStringLiteral("Oy"), "Vanhassa"},
        {"a C1 control in the new", QStringLiteral("oy"), QStringLiteral("O") + QChar(0x85), "Uudessa"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        asiakkaat({QStringLiteral("oy"), QStringLiteral("OY")});
        forms::seams::expectMessage(QString::fromUtf8(t.viesti) + QStringLiteral(" tekstissä on ohjausmerkki"));
        // The boxes of earlier rounds stay in the list, so each round compares with the count at
        // its start.
        const qsizetype laatikoita = forms::seams::shownBoxes().size();
        bool jai = false;
        forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [&](forms::Form& f) {
            auto& k = static_cast<frmKorvaa&>(f);
            k.txtVanha->setText(t.vanha);
            k.txtUusi->setText(t.uusi);
            k.lstKentta->setText(QStringLiteral("Nimi"));
            // Makes sure that the text box kept the control character; had it been dropped, the
            // refusal would be tried on a harmless value.
            ASSERT_EQ(k.txtVanha->text(), t.vanha);
            ASSERT_EQ(k.txtUusi->text(), t.uusi);
            k.cmdOK->click();
            // The dialog is cancelled only if it is still open.
            jai = f.isLoaded() && f.visible();
            if (jai)
                k.cmdPeruuta->click();
        });
        forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
        QApplication::processEvents();
        EXPECT_TRUE(jai);
        // Only the refusal: no question, no report.
        ASSERT_EQ(forms::seams::shownBoxes().size(), laatikoita + 1);
        EXPECT_EQ(forms::seams::shownBoxes().constLast().title, QStringLiteral("Korvaa teksti"));
        EXPECT_TRUE(raportit.isEmpty());
        // Both spellings are unchanged; a replacement made with any part of the typed text would
        // show here.
        EXPECT_EQ(sarake(QStringLiteral("Nimi")), (QStringList{QStringLiteral("oy"), QStringLiteral("OY")}));
    }
}

// A new value the field cannot take once ran into the database and ended
// in the error report: it is told in the words of the register's grid
// before the question, the dialog stays with the focus in the new value's
// box, and the register is as it was. A value that fits is asked about and
// replaced.
TEST_F(Korvaa, ANewValueTheFieldCannotTakeIsRefusedInTheRegistersWordsBeforeAnyStatement)
{
    // The refusal of a date gives today as its example, in the program's own date format.
    const QString tanaan = vb::CStr(vb::Variant::fromDate(vb::Date()));
    // An empty viesti turns the whole case round: the question is expected instead of a refusal,
    // the dialog closes and jalkeen holds the new value.
    struct Tapaus {
        const char* nimi;
        const char* kentta;   // as offered
        const char* vanha;
        QString uusi;
        QString viesti;   // empty: the value fits, the question is answered Yes
        const char* tallennettu;
        QStringList jalkeen;
    };
    // The numbers lie just outside what the types hold: a SHORT ends at 32767, a LONG at
    // 2147483647 and a double near 1.8e308. February 2024 has 29 days, so 31.2.2024 is no date.
    // The text cases stand on both sides of the limit, 256 characters refused and 255 taken. Among
    // those that fit, "1 234,5" is stored as 1234,5 without its space, and an empty date becomes
    // Null.
    const QList<Tapaus> tapaukset = {
        {"letters in a money field", "Ostanut euro", "1", QStringLiteral("x"),
         QStringLiteral("Kentässä Ostanut euro saa olla vain numeroita ja , tai ."), "Ostanut mk", {"1", "2"}},
        {"a decimal in a whole number", "Kpl", "1", QStringLiteral("1,5"),
         QStringLiteral("Kentässä Kpl saa olla vain numeroita"), "Kpl", {"1", "2"}},
        {"a date that is none", "Pvm", "1.2.2024", QStringLiteral("31.2.2024"),
         QStringLiteral("Kentän Pvm pitää olla päivämäärämuodossa esim. ") + tanaan, "Pvm", {"1.2.2024", "2.2.2024"}},
        {"a word in a date", "Pvm", "1.2.2024", QStringLiteral("huomenna"),
         QStringLiteral("Kentän Pvm pitää olla päivämäärämuodossa esim. ") + tanaan, "Pvm", {"1.2.2024", "2.2.2024"}},
        {"a number too large for a short", "Kpl", "1", QStringLiteral("40000"),
         QStringLiteral("Luku 40000 ei mahdu kenttään Kpl."), "Kpl", {"1", "2"}},
        {"a number too large for a long", "Pitka", "2", QStringLiteral("3000000000"),
         QStringLiteral("Luku 3000000000 ei mahdu kenttään Pitka."), "Pitka", {"1", "2"}},
        {"a number too large for a double", "Ostanut euro", "1", QStringLiteral("1e400"),
         QStringLiteral("Luku 1e400 ei mahdu kenttään Ostanut euro."), "Ostanut mk", {"1", "2"}},
        {"a text longer than its field", "Nimi", "A", QString(256, u'a'),
         QStringLiteral("Teksti ei mahdu kenttään Nimi: siihen mahtuu enintään 255 merkkiä."), "Nimi", {"A", "B"}},
        {"a whole number that fits", "Kpl", "1", QStringLiteral("-7"), {}, "Kpl", {"-7", "2"}},
        {"a money sum that fits", "Ostanut euro", "2", QStringLiteral("1 234,5"), {}, "Ostanut mk", {"1", "1234,5"}},
        {"a date that fits", "Pvm", "2.2.2024", QStringLiteral("3.4.2025"), {}, "Pvm", {"1.2.2024", "3.4.2025"}},
        {"an empty date", "Pvm", "1.2.2024", QString(), {}, "Pvm", {"<Null>", "2.2.2024"}},
        {"a text as long as its field", "Nimi", "b", QString(255, u'b'), {}, "Nimi", {"A", QString(255, u'b')}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The extra fields are needed for the cases on Kpl, Pitka and Pvm.
        asiakkaat({QStringLiteral("A"), QStringLiteral("B")}, true);
        const QString kentta = QString::fromUtf8(t.kentta);
        const QString vanha = QString::fromUtf8(t.vanha);
        const qsizetype laatikoita = forms::seams::shownBoxes().size();
        // Only the beginning of the question is given here; a refusal is compared in full further
        // down.
        if (t.viesti.isEmpty())
            forms::seams::expectMessage(QStringLiteral("Korvaan tekstin '") + vanha, forms::vbYes);
        else
            forms::seams::expectMessage(t.viesti);
        bool jai = false;
        bool kohdistus = false;
        forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [&](forms::Form& f) {
            auto& k = static_cast<frmKorvaa&>(f);
            k.txtVanha->setText(vanha);
            k.txtUusi->setText(t.uusi);
            k.lstKentta->setText(kentta);
            ASSERT_EQ(k.lstKentta->text(), kentta);
            // The focus is first put on the button, so finding it in the new value's box
            // afterwards shows that the refusal moved it there.
            k.cmdOK->setFocus();
            k.cmdOK->click();
            // The focus is read only after the waiting events have run.
            QApplication::processEvents();
            jai = f.isLoaded() && f.visible();
            if (jai) {
                kohdistus = k.txtUusi->hasFocus();
                k.cmdPeruuta->click();
            }
        });
        forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // One box: the refusal, or the question.
        ASSERT_EQ(forms::seams::shownBoxes().size(), laatikoita + 1);
        EXPECT_EQ(forms::seams::shownBoxes().constLast().title, QStringLiteral("Korvaa teksti"));
        if (!t.viesti.isEmpty()) {
            EXPECT_EQ(forms::seams::shownBoxes().constLast().prompt, t.viesti);
        }
        EXPECT_TRUE(raportit.isEmpty());
        // After a refusal this is the starting content, so a statement that had run in part would
        // show as well.
        EXPECT_EQ(sarake(QString::fromUtf8(t.tallennettu)), t.jalkeen);
        // The dialog stays open, with the focus in the new value, exactly when the value was
        // refused.
        EXPECT_EQ(jai, !t.viesti.isEmpty());
        EXPECT_EQ(kohdistus, !t.viesti.isEmpty());
        EXPECT_EQ(rekisterinIkkunat().size(), 3);
    }
}

// An old value no card of the field can hold is no error: nothing is found,
// nothing changes, and no statement stops on it. An empty one finds the
// empty cards of a number or date field.
TEST_F(Korvaa, AnOldValueTheFieldCannotHoldFindsNothingWithoutAReport)
{
    struct Tapaus {
        const char* nimi;
        const char* kentta;   // as offered
        const char* vanha;
        const char* uusi;
        const char* tallennettu;
        QStringList jalkeen;
    };
    // None of these may touch a card. "1,5" must not be rounded to 2, which the second card holds.
    // The two conditions are plain values: read as part of the statement, each would be true for
    // every card and replace them all. The empty values find nothing because both cards have a
    // number and a date.
    const QList<Tapaus> tapaukset = {
        {"letters in a money field", "Ostanut euro", "abc", "5", "Ostanut mk", {"1", "2"}},
        {"a decimal in a whole number", "Kpl", "1,5", "5", "Kpl", {"1", "2"}},
        {"a condition in a whole number", "Kpl", "1 OR 1 = 1", "5", "Kpl", {"1", "2"}},
        {"a number too large for a short", "Kpl", "40000", "5", "Kpl", {"1", "2"}},
        {"a date that is none", "Pvm", "31.2.2024", "3.4.2025", "Pvm", {"1.2.2024", "2.2.2024"}},
        {"a condition in a date", "Pvm", "1.2.2024') OR ('1' = '1", "3.4.2025", "Pvm", {"1.2.2024", "2.2.2024"}},
        {"an empty whole number", "Kpl", "", "5", "Kpl", {"1", "2"}},
        {"an empty date", "Pvm", "", "3.4.2025", "Pvm", {"1.2.2024", "2.2.2024"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        asiakkaat({QStringLiteral("A"), QStringLiteral("B")}, true);
        // The question still comes and is answered Yes, so the result is that of a replacement
        // carried out, not of one called off.
        forms::seams::expectMessage(QStringLiteral("Korvaan tekstin '") + QString::fromUtf8(t.vanha), forms::vbYes);
        korvaa(QString::fromUtf8(t.vanha), QString::fromUtf8(t.uusi), QString::fromUtf8(t.kentta));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(sarake(QString::fromUtf8(t.tallennettu)), t.jalkeen);
        EXPECT_EQ(rekisterinIkkunat().size(), 3);
    }
    // A card whose field is empty is found by an empty old value.
    asiakkaat({QStringLiteral("A"), QStringLiteral("B")}, true);
    {
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        // Empties the number and the date of the second card only; the first keeps its values and
        // shows that it is left alone.
        db.Execute(QStringLiteral("UPDATE Asiakkaat SET Kpl = Null, Pvm = Null WHERE Numero = '1002'"));
        db.Close();
    }
    // Two replacements in the same file: the second goes through the windows as the first one left
    // them.
    forms::seams::expectMessage(QStringLiteral("Korvaan tekstin ''"), forms::vbYes);
    korvaa(QString(), QStringLiteral("5"), QStringLiteral("Kpl"));
    forms::seams::expectMessage(QStringLiteral("Korvaan tekstin ''"), forms::vbYes);
    korvaa(QString(), QStringLiteral("3.4.2025"), QStringLiteral("Pvm"));
    EXPECT_TRUE(raportit.isEmpty());
    // Only card 1002, emptied above, has received the new values.
    EXPECT_EQ(sarake(QStringLiteral("Kpl")), (QStringList{QStringLiteral("1"), QStringLiteral("5")}));
    EXPECT_EQ(sarake(QStringLiteral("Pvm")), (QStringList{QStringLiteral("1.2.2024"), QStringLiteral("3.4.2025")}));
}

TEST_F(Korvaa, TheDialogAsTheUserSeesIt)
{
    asiakkaat({QStringLiteral("oy")});
    // Empty when no pictures are wanted; the dialog is then only read, not saved.
    const QString kansio = testtuki::kuvaKansio(QStringLiteral("korvaa"));
    QStringList kentat;
    QString otsikko;
    forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [&](forms::Form& f) {
        auto& k = static_cast<frmKorvaa&>(f);
        otsikko = f.caption();
        // The offered names are gathered while the dialog is open, since its list is gone once it
        // closes.
        for (int i = 0; i < k.lstKentta->listCount(); ++i)
            kentat << k.lstKentta->list(i);
        k.txtVanha->setText(QStringLiteral("oy"));
        k.txtUusi->setText(QStringLiteral("Oy"));
        k.lstKentta->setText(QStringLiteral("Nimi"));
        // Lets the dialog show the filled-in texts before its picture is taken.
        QApplication::processEvents();
        if (!kansio.isEmpty())
            f.grab().save(kansio + QStringLiteral("frmKorvaa.png"));
        k.cmdPeruuta->click();
    });
    forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
    EXPECT_EQ(otsikko, QStringLiteral("Korvaa"));
    // The money field is offered under its euro name only; the stored name must not appear beside
    // it.
    EXPECT_TRUE(kentat.contains(QStringLiteral("Ostanut euro")));
    EXPECT_FALSE(kentat.contains(QStringLiteral("Ostanut mk")));
    // Pins the length of the list, so a field added to or dropped from the offer is noticed.
    EXPECT_EQ(kentat.size(), 46);
}

// The refusal of a wrong date as the real box shows it, beside the dialog
// left open for correcting, for a look (the seams step aside for the box).
TEST_F(Korvaa, TheRefusalOfAWrongDateAsTheUserSeesIt)
{
    asiakkaat({QStringLiteral("A")}, true);
    QImage viesti;
    QImage ikkuna;
    QStringList laatikot;
    bool kohdistus = false;
    forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [&](forms::Form& f) {
        auto& k = static_cast<frmKorvaa&>(f);
        k.txtVanha->setText(QStringLiteral("1.2.2024"));
        k.txtUusi->setText(QStringLiteral("31.2.2024"));
        k.lstKentta->setText(QStringLiteral("Pvm"));
        // With the seams off, the click on OK does not return until the real message box is
        // answered. The timer keeps running in the box's own event loop and answers it from there.
        QTimer vastaaja;
        vastaaja.setInterval(50);
        QObject::connect(&vastaaja, &QTimer::timeout, [&] {
            // Until the box is up, the active modal widget is something else, and the round is
            // left for the next tick 50 ms later.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The text and the picture are taken before the click, which closes the box.
            laatikot << box->windowTitle() + u'|' + box->text();
            viesti = box->grab().toImage();
            box->defaultButton()->click();
        });
        vastaaja.start();
        // The seams are off for this one click only; they are put back before anything else is
        // done with the dialog.
        forms::seams::enable(false);
        k.cmdOK->click();
        forms::seams::enable(true);
        vastaaja.stop();
        QApplication::processEvents();
        kohdistus = k.txtUusi->hasFocus();
        ikkuna = f.grab().toImage();
        k.cmdPeruuta->click();
    });
    forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
    QApplication::processEvents();
    // Exactly one box, and checked before laatikot[0] is read.
    ASSERT_EQ(laatikot.size(), 1);
    EXPECT_EQ(laatikot[0], QStringLiteral("Korvaa teksti|Kentän Pvm pitää olla päivämäärämuodossa esim. ")
                               + vb::CStr(vb::Variant::fromDate(vb::Date())));
    EXPECT_TRUE(kohdistus);
    // The refused date has not reached the card.
    EXPECT_EQ(sarake(QStringLiteral("Pvm")), QStringList{QStringLiteral("1.2.2024")});
    ASSERT_FALSE(viesti.isNull());
    ASSERT_FALSE(ikkuna.isNull());
    // Offscreen windows have no frames: each caption is written above its
    // window.
    constexpr int Otsikko = 24;
    // The two pictures stand side by side with a gap of 20 pixels, under a strip for the captions.
    // Widths of 300 and 200 give a picture 520 wide, with the second one starting at 320; the
    // taller of the two sets the height.
    QImage kuva(ikkuna.width() + viesti.width() + 20, std::max(ikkuna.height(), viesti.height()) + Otsikko,
                QImage::Format_RGB32);
    kuva.fill(Qt::white);
    QPainter p(&kuva);
    p.fillRect(0, 0, ikkuna.width(), Otsikko, QColor(0, 0, 128));
    p.fillRect(ikkuna.width() + 20, 0, viesti.width(), Otsikko, QColor(0, 0, 128));
    p.setPen(Qt::white);
    p.drawText(QRect(6, 0, ikkuna.width() - 6, Otsikko), Qt::AlignVCenter, QStringLiteral("Korvaa"));
    // The text begins 6 pixels inside its strip, hence 26: the gap of 20 and the margin of 6.
    p.drawText(QRect(ikkuna.width() + 26, 0, viesti.width() - 6, Otsikko), Qt::AlignVCenter,
               QStringLiteral("Korvaa teksti"));
    p.drawImage(0, Otsikko, ikkuna);
    p.drawImage(ikkuna.width() + 20, Otsikko, viesti);
    // Painting is ended before the picture is saved, while the painter is still in scope.
    p.end();
    EXPECT_TRUE(kuva.save(testtuki::kuvaPolku(QStringLiteral("korvaa"), QStringLiteral("frmKorvaa-vaara-paiva.png"))));
}

TEST_F(Korvaa, WithoutAnOpenRegisterTheLoadingIsReportedAndTheDialogOffersNoField)
{
    // The global register is empty from the start, as when no card file has been opened.
    KortistoRs = jet::Recordset();
    // Starts at -1, so the 0 expected below also proves that the driver ran in an open dialog.
    int kentat = -1;
    forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [&](forms::Form& f) {
        auto& k = static_cast<frmKorvaa&>(f);
        kentat = k.lstKentta->listCount();
        k.cmdPeruuta->click();
    });
    // Called directly, because without a register there is no row view whose menu could be used.
    NaytaKorvaaNyt();
    EXPECT_EQ(kentat, 0);
    ASSERT_EQ(raportit.size(), 1);
    // The report names the error number, the form and the procedure: the failure belongs to the
    // loading of the dialog, which opens all the same.
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("8287|frmKorvaa|Form_Load"));
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmKorvaa")));
}

// Another workstation renamed the fields (a new card file put in place of
// the one the register opened) before "Korvaa": the replacement goes into
// the file the name now stands for, and the windows show it as written. A
// field renamed there takes nothing: told in a box in the database layer's
// words, and the windows show the new file.
TEST_F(Korvaa, AfterAnotherProgramRenamedTheFieldsTheWindowsShowTheFileAsWritten)
{
    const char* const Nimeaja = "KOLVEK_NIMEA_KENTAT";
    // The test starts its own program again with the path of the card file in this variable. That
    // child renames field 18 to "Yhteys" and returns before the cases below, so it starts no child
    // of its own.
    if (const QString toisen = qEnvironmentVariable(Nimeaja); !toisen.isEmpty()) {
        se_NimeaKortistonKentat(toisen, QStringLiteral("Asiakkaat"), {{18, QStringLiteral("Yhteys")}});
        return;
    }
    // The first case replaces in "Nimi", which keeps its name, and the second in the field that
    // was renamed. An empty kysymys means that the box of the replaced file is expected instead of
    // the question.
    const struct {
        const char* kentta;
        QString kysymys;   // "" when nothing is asked
        QStringList nimet;
    } tapaukset[] = {
        {"Nimi", Kysymys, {"Oy", "Aalto"}},
        {"Yhteyshenkilö1", {}, {"oy", "Aalto"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kentta);
        // Each case needs a new card file, as the child has renamed the field in the one before.
        asiakkaat({QStringLiteral("oy"), QStringLiteral("Aalto")});
        auto toinen =
            testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QString::fromLatin1(Nimeaja), KortistoTietokanta}});
        // The renaming has to be finished before the dialog is opened, while this program's
        // register was opened before it.
        testtuki::odotaLoppuun(*toinen);
        // Without the new name in the file the case would prove nothing, so it stops here.
        ASSERT_EQ(nimet(KortistoTietokanta, QStringLiteral("Asiakkaat")).value(18), QStringLiteral("Yhteys"));
        // The contents of the renamed field are noted before the replacement and compared
        // afterwards.
        const QStringList yhteydet = sarake(QStringLiteral("Yhteys"));

        // The expected words are made by the database layer itself from the error and the file's
        // path, so the test does not repeat them.
        if (t.kysymys.isEmpty())
            forms::seams::expectMessage(
                jet::sql::jetErrorText(jet::sql::dbErrFileReplaced, {KortistoTietokanta}));
        else
            forms::seams::expectMessage(t.kysymys, forms::vbYes);
        // The dialog still offers "Yhteyshenkilö1", the name it had when this program opened the
        // register; korvaa() checks that it is on the list.
        korvaa(QStringLiteral("oy"), QStringLiteral("Oy"), QString::fromUtf8(t.kentta));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(sarake(QStringLiteral("Nimi")), t.nimet);
        EXPECT_EQ(sarake(QStringLiteral("Yhteys")), yhteydet);
        EXPECT_FALSE(forms::findForm(QStringLiteral("frmKorvaa")));
        EXPECT_EQ(rekisterinIkkunat().size(), 3);
        EXPECT_EQ(ruudukonNimet(), t.nimet);
        // The register is back on its first card, read from the file as it now stands.
        EXPECT_EQ(vb::CStr(KortistoRs(QStringLiteral("Nimi")).Value()), t.nimet.first());
        // The new name in KortistoRs shows that the register was opened again and does not go on
        // with the old field list.
        EXPECT_EQ(KortistoRs.Fields().Item(18).Name(), QStringLiteral("Yhteys"));
        raportit.clear();
    }
}
