/*
 * Exercises the se_ functions that write a form's control values to a text file and read them
 * back, using GoogleTest and two small forms built in code. A typical test fills a form, saves it
 * to the path from tila(), then compares the bytes or reads the file into a second form, so the
 * file is the only carrier between the two. uusiLomake() keeps one form at a time, and a reference
 * to the earlier form is dead once the next is made. An expected message is registered before the
 * call that shows it, and the shown boxes are counted afterwards.
 */
#include "shared/settings/dialogitila.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/colors.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/othercontrols.h"
#include "support/asetustesti.h"
#include "support/tiedostokoko.h"

using namespace kolvek;

namespace {

// A parameter dialog with one control of every kind the state files know.
class frmHakuehdot : public forms::Form {
public:
    forms::Timer* Timer1;
    forms::TextBox* txtNimi;
    forms::TextBox* txtMuistio;
    forms::Frame* fraHaku;
    forms::ControlArray<forms::OptionButton> optHaeViivakoodia{"optHaeViivakoodia"};
    forms::CheckBox* chkLeikeP;
    forms::ComboBox* cboLaji;
    forms::ListBox* lstKentta;
    forms::MaskedEdit* mebSumma;
    forms::VScrollBar* vsbRivi;
    forms::Label* Label1;
    forms::CommandButton* cmdOK;
    // Log of clicks in the order they fire: "opt1" for option button 1, "chk1" for the check box
    // when its value is 1. The tests use it to tell whether reading a file ran the Click handlers.
    QStringList napsautukset;

    frmHakuehdot() : Form(QStringLiteral("frmHakuehdot"))
    {
        // The order of creation matters: the byte comparison in the first test expects the saved
        // lines in this same order, so moving a control here changes the expected file.
        Timer1 = new forms::Timer(this, "Timer1");
        txtNimi = new forms::TextBox(this, "txtNimi");
        txtNimi->setText("Oy Nimi");
        txtMuistio = new forms::TextBox(this, "txtMuistio");
        txtMuistio->setMultiLine(true);
        fraHaku = new forms::Frame(this, "fraHaku");
        for (int i = 0; i < 3; ++i)
            optHaeViivakoodia.create(i, fraHaku);
        // Chosen before the Click handlers are attached below, so this design-time choice has no
        // handler to log it.
        optHaeViivakoodia(0)->setValue(true);
        optHaeViivakoodia.onEach([this](forms::OptionButton& b, int i) {
            b.Click += [this, i] { napsautukset << QStringLiteral("opt%1").arg(i); };
        });
        chkLeikeP = new forms::CheckBox(this, "chkLeikeP");
        chkLeikeP->Click += [this] { napsautukset << QStringLiteral("chk%1").arg(chkLeikeP->value()); };
        cboLaji = new forms::ComboBox(this, "cboLaji");
        cboLaji->setStyle(forms::ComboBox::vbComboDropdownList);
        for (const char* s : {"Lasku", "Kuitti", "Hyvitys"})
            cboLaji->addItem(s);
        // Needs the items added above. Index 0 is "Lasku", the text the tests look for when a line
        // for this list was skipped.
        cboLaji->setListIndex(0);
        lstKentta = new forms::ListBox(this, "lstKentta");
        for (const char* s : {"Nimi", "Osoite", "Puhelin"})
            lstKentta->addItem(s);
        mebSumma = new forms::MaskedEdit(this, "mebSumma");
        vsbRivi = new forms::VScrollBar(this, "vsbRivi");
        Label1 = new forms::Label(this, "Label1");
        Label1->setCaption("Nimi:");
        cmdOK = new forms::CommandButton(this, "cmdOK");
        // The log starts empty, so an entry found later comes from what the test did and not from
        // building the form. The missing-file test depends on this when it demands an empty log.
        napsautukset.clear();
    }
};

// Fixture that owns the dialog under test from uusiLomake() until the next such call or the end of
// the test.
class Dialogitila : public testtuki::AsetusTesti {
protected:
    void TearDown() override
    {
        // Still null when a test builds its own form, as the month list test does; deleting null
        // does nothing.
        delete m_lomake;
        testtuki::AsetusTesti::TearDown();
    }
    // A new dialog as it looks at design time.
    frmHakuehdot& uusiLomake()
    {
        // The old form goes before the new one is built, so the two never exist together. Take
        // what you need from the old reference before calling this again.
        delete m_lomake;
        m_lomake = new frmHakuehdot;
        return *m_lomake;
    }
    QString tila() const { return polku(QStringLiteral("hakuehdot.oma")); }

private:
    frmHakuehdot* m_lomake = nullptr;
};

TEST_F(Dialogitila, SavingWritesALinePerControlInTheFormsOrder)
{
    frmHakuehdot& f = uusiLomake();
    f.txtMuistio->setText(QStringLiteral("Rivi yksi\r\nRivi kaksi"));
    // Choosing button 2 also clears button 0, which the constructor had set; the expected file
    // shows False for it.
    f.optHaeViivakoodia(2)->setValue(true);
    f.chkLeikeP->setValue(2);
    f.cboLaji->setListIndex(1);
    f.lstKentta->setListIndex(2);
    // Set to show that this save leaves the masked box out: no mebSumma line is expected below,
    // although the reader accepts one.
    f.mebSumma->setText(QStringLiteral("12"));

    se_TallennaOletustekstit(tila(), f);

    // The break in the multi-line box is written as the single byte BF, which keeps the value on
    // one line. Controls such as the label, the scroll bar and the button get no line.
    EXPECT_EQ(lue(tila()), QByteArray("txtNimi = Oy Nimi\r\n"
                                      "txtMuistio = Rivi yksi\xBFRivi kaksi\r\n"
                                      "optHaeViivakoodia(0) = False\r\n"
                                      "optHaeViivakoodia(1) = False\r\n"
                                      "optHaeViivakoodia(2) = True\r\n"
                                      "chkLeikeP = 2\r\n"
                                      "cboLaji = Kuitti\r\n"
                                      "lstKentta = Puhelin\r\n"));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

// A value with a line break (a list item, any box) stays on its own line:
// it cannot give another control a value when read back.
TEST_F(Dialogitila, ALineBreakInAValueCannotAddALineOfItsOwn)
{
    frmHakuehdot& f = uusiLomake();
    f.cboLaji->addItem(QStringLiteral("Muu\r\nchkLeikeP = 1"));
    // The three designed items take indexes 0 to 2, so the item just added is number 3.
    f.cboLaji->setListIndex(3);
    f.lstKentta->addItem(QStringLiteral("Kenttä\nchkLeikeP = 1"));
    f.lstKentta->setListIndex(3);
    se_TallennaFormiArvoina(tila(), f);
    // Both kinds of break, CR LF in the combo box and a bare LF in the list box, become one blank.
    EXPECT_TRUE(lue(tila()).contains("cboLaji = Muu chkLeikeP = 1\r\n"));
    EXPECT_TRUE(lue(tila()).contains("lstKentta = Kentt\xE4 chkLeikeP = 1\r\n"));

    frmHakuehdot& g = uusiLomake();
    se_LueOletustekstit(tila(), g);
    // Had either break reached the file, "chkLeikeP = 1" would stand on a line of its own and the
    // box would come back as 1.
    EXPECT_EQ(g.chkLeikeP->value(), 0);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Dialogitila, TheSavedStateComesBackIntoANewFormAndFiresItsClicks)
{
    frmHakuehdot& f = uusiLomake();
    f.txtNimi->setText(QStringLiteral("  kaksi tyhjää alussa"));
    f.txtMuistio->setText(QStringLiteral("Eka\r\n\r\nKolmas \u00bf"));
    f.optHaeViivakoodia(1)->setValue(true);
    f.chkLeikeP->setValue(1);
    f.cboLaji->setListIndex(2);
    f.lstKentta->setListIndex(1);
    se_TallennaOletustekstit(tila(), f);

    frmHakuehdot& g = uusiLomake();
    se_LueOletustekstit(tila(), g);

    EXPECT_EQ(g.txtNimi->text(), QStringLiteral("  kaksi tyhjää alussa"));
    // A "¿" typed into a multi-line box comes back as a line break.
    EXPECT_EQ(g.txtMuistio->text(), QStringLiteral("Eka\r\n\r\nKolmas \r\n"));
    EXPECT_FALSE(g.optHaeViivakoodia(0)->value());
    EXPECT_TRUE(g.optHaeViivakoodia(1)->value());
    EXPECT_EQ(g.chkLeikeP->value(), 1);
    EXPECT_EQ(g.cboLaji->text(), QStringLiteral("Hyvitys"));
    EXPECT_EQ(g.lstKentta->text(), QStringLiteral("Osoite"));
    // The check box handler logs the value it sees, so "chk1" also shows that the new value was in
    // place before the click fired.
    EXPECT_TRUE(g.napsautukset.contains(QStringLiteral("opt1")));
    EXPECT_TRUE(g.napsautukset.contains(QStringLiteral("chk1")));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

// Whatever letters a dialog's boxes hold, a break after a letter or a
// letter 1252 lacks, the dialog opens with them as they were typed.
TEST_F(Dialogitila, TextsOfAnyLettersComeBackAsTyped)
{
    // In code page 1252 with BF for a break, "Hyvä" and two breaks would end in the bytes E4 BF
    // BF, which are also one valid UTF-8 character, so a guess at the encoding could misread them.
    // The last row has Greek, Cyrillic and Polish letters that 1252 cannot hold.
    const struct {
        const char* nimi;
        const char* muistio;
    } tapaukset[] = {
        {"Kiitos kaupasta ja hyvää päivää¿¿Terveisin Myyjä Oy", "OSAKEYHTIÖ\r\nRivi2"},
        {"Oy Nimi", "Hyvä\r\n\r\nKiitos"},
        {"Tunturitie 3 Äijä ο п", "ООО Компания\r\nΛόγος\r\nGdańsk"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        frmHakuehdot& f = uusiLomake();
        f.txtNimi->setText(QString::fromUtf8(t.nimi));
        f.txtMuistio->setText(QString::fromUtf8(t.muistio));
        se_TallennaOletustekstit(tila(), f);
        frmHakuehdot& g = uusiLomake();
        se_LueOletustekstit(tila(), g);
        EXPECT_EQ(g.txtNimi->text(), QString::fromUtf8(t.nimi));
        EXPECT_EQ(g.txtMuistio->text(), QString::fromUtf8(t.muistio));
        EXPECT_EQ(g.cboLaji->text(), QStringLiteral("Lasku"));
    }
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Dialogitila, AMissingFileLeavesTheDesignedValues)
{
    frmHakuehdot& f = uusiLomake();
    se_LueOletustekstit(tila(), f);
    EXPECT_EQ(f.txtNimi->text(), QStringLiteral("Oy Nimi"));
    EXPECT_TRUE(f.optHaeViivakoodia(0)->value());
    EXPECT_EQ(f.cboLaji->text(), QStringLiteral("Lasku"));
    EXPECT_TRUE(f.napsautukset.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

// One line of a state file and the value it should leave in one control. avain is the key given to
// control(), with the index for an array member, and odotettu is UTF-8, unlike rivi.
struct Lukurivi {
    const char* rivi; // in code page 1252
    const char* avain;
    const char* odotettu;
};

TEST_F(Dialogitila, EachKindOfControlReadsItsLineByItsOwnRules)
{
    // Where a line should be ignored, the expected value is the designed one, "Oy Nimi" or
    // "Lasku". Some literals are split before "b" because b is a hex digit and would otherwise
    // join the escape.
    const Lukurivi tapaukset[] = {
        {"txtNimi = a\xBF" "b", "txtNimi", "a\xC2\xBF" "b"},       // "¿" stays in a one-line box
        {"txtNimi =  x", "txtNimi", " x"},                         // one blank after "=" is skipped
        {"txtNimi = ", "txtNimi", ""},
        {"txtnimi = toinen", "txtNimi", "Oy Nimi"},                // case counts
        {"txtNimi toinen", "txtNimi", "Oy Nimi"},                  // no "=": skipped
        {"txtNimi=x", "txtNimi", "Oy Nimi"},                       // no blank: key "txtNim"
        {"txtMuistio = a\xBF\xBF" "b", "txtMuistio", "a\r\n\r\nb"},
        {"optHaeViivakoodia(2) = Tosi", "optHaeViivakoodia(2)", "True"},
        {"optHaeViivakoodia(0) = tosi", "optHaeViivakoodia(0)", "False"},
        {"optHaeViivakoodia(0) = False", "optHaeViivakoodia(0)", "False"},
        {"chkLeikeP = 1", "chkLeikeP", "1"},
        {"chkLeikeP = True", "chkLeikeP", "1"},
        {"chkLeikeP = Tosi", "chkLeikeP", "1"},
        {"chkLeikeP = 2", "chkLeikeP", "0"},                       // greyed comes back cleared
        {"cboLaji = Kuitti", "cboLaji", "Kuitti"},
        {"cboLaji = kuitti", "cboLaji", "Lasku"},                  // the item must be equal
        {"cboLaji = Ei listassa", "cboLaji", "Lasku"},             // left unchanged, no message
        {"lstKentta = Osoite", "lstKentta", "Osoite"},
        {"Label1 = Haku:", "Label1", "Haku:"},                     // any other control: its default property
        {"mebSumma = 12", "mebSumma", "12"},
    };
    for (const Lukurivi& t : tapaukset) {
        // A new form for each row, so a value set by one row cannot pass for the result of the
        // next.
        frmHakuehdot& f = uusiLomake();
        kirjoita(tila(), QByteArray(t.rivi) + "\r\n");
        se_LueOletustekstit(tila(), f);
        forms::Control* c = f.control(QString::fromUtf8(t.avain));
        ASSERT_NE(c, nullptr) << t.avain;
        EXPECT_EQ(c->defaultValue(), QString::fromUtf8(t.odotettu)) << t.rivi;
    }
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Dialogitila, AReadErrorIsShownAndTheRestOfTheFileIsLeftUnread)
{
    frmHakuehdot& f = uusiLomake();
    // The bad line sits between two good ones: txtNimi before it keeps what was read, and
    // chkLeikeP after it stays at 0.
    kirjoita(tila(), "txtNimi = eka\r\nvsbRivi = ei luku\r\nchkLeikeP = 1\r\n");
    forms::seams::expectMessage(QStringLiteral("Virhe:13"));
    se_LueOletustekstit(tila(), f);
    EXPECT_EQ(f.txtNimi->text(), QStringLiteral("eka"));
    EXPECT_EQ(f.chkLeikeP->value(), 0);
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 1);
    EXPECT_EQ(laatikot[0].title, QStringLiteral("Pulma lomakkeen oletusarvoja luettaessa13"));
    EXPECT_TRUE(laatikot[0].prompt.startsWith(QStringLiteral("Virhe:13\n")));
}

// A state file that is there but cannot be read: the read's box tells it,
// and the form's designed values are never written over it while the form
// stays loaded, also when the file reads again meanwhile. A form loaded
// anew reads and writes it again.
TEST_F(Dialogitila, AFileThatCannotBeReadIsNotWrittenFromTheFormThatReadIt)
{
    frmHakuehdot& f = uusiLomake();
    forms::Load(f);
    // A UTF-8 byte order mark and a value with the control byte 01. Reading it shows the one
    // expected box and leaves the designed name in place.
    const QByteArray lukukelvoton = "\xEF\xBB\xBFtxtNimi = a\x01\r\n";
    kirjoita(tila(), lukukelvoton);
    forms::seams::expectMessage(QStringLiteral("Virhe:5"));
    se_LueOletustekstit(tila(), f);
    EXPECT_EQ(f.txtNimi->text(), QStringLiteral("Oy Nimi"));
    // This save is skipped without a box of its own; the count further down stays at 1.
    se_TallennaOletustekstit(tila(), f);
    EXPECT_EQ(lue(tila()), lukukelvoton);
    // The file is now readable, yet the same loaded form still must not write over it.
    kirjoita(tila(), "txtNimi = Toisen ohjelman\r\n");
    se_TallennaOletustekstit(tila(), f);
    EXPECT_EQ(lue(tila()), QByteArray("txtNimi = Toisen ohjelman\r\n"));
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);

    forms::Unload(f);
    frmHakuehdot& uusi = uusiLomake();
    forms::Load(uusi);
    se_LueOletustekstit(tila(), uusi);
    EXPECT_EQ(uusi.txtNimi->text(), QStringLiteral("Toisen ohjelman"));
    uusi.txtNimi->setText(QStringLiteral("Tallennettu"));
    se_TallennaOletustekstit(tila(), uusi);
    EXPECT_TRUE(lue(tila()).startsWith("txtNimi = Tallennettu\r\n"));
    forms::Unload(uusi);
}

TEST_F(Dialogitila, ASaveErrorIsShownAndTheOldFileIsKept)
{
    frmHakuehdot& f = uusiLomake();
    forms::seams::expectMessage(QStringLiteral("Virhe:76"));
    // The path runs through a subfolder the test does not create, so the save has nowhere to
    // write.
    se_TallennaOletustekstit(yritysKansio() + QStringLiteral("eiole/tila.oma"), f);
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("Pulma lomakkeen oletustekstien tallennuksessa"));

    // The disk fills up while the new state is written.
    se_TallennaOletustekstit(tila(), f);
    const QByteArray vanha = lue(tila());
    // Sized from the old file so that only the new one is too big: if the old file had 200 bytes,
    // the new text alone would have 800 against a limit of 400.
    f.txtMuistio->setText(QString(4 * vanha.size(), u'x'));
    // No number follows, so the test does not fix which error the full disk gives.
    forms::seams::expectMessage(QStringLiteral("Virhe:"));
    {
        // The inner block limits the guard's life to this one save, ending it before the file is
        // read back.
        testtuki::TiedostokokoRaja raja(static_cast<rlim_t>(2 * vanha.size()));
        se_TallennaOletustekstit(tila(), f);
    }
    EXPECT_EQ(lue(tila()), vanha);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 2);
}

TEST_F(Dialogitila, TagKeyedTextAndColourVariantsSaveAndReadBack)
{
    frmHakuehdot& f = uusiLomake();
    f.txtNimi->setTag(QStringLiteral("Nimi"));
    f.txtMuistio->setTag(QStringLiteral("Muistio"));
    f.txtMuistio->setText(QStringLiteral("a\r\nb"));
    for (int i = 0; i < 3; ++i)
        f.optHaeViivakoodia(i)->setTag(QStringLiteral("Tapa"));
    f.chkLeikeP->setTag(QStringLiteral("Leike"));
    f.chkLeikeP->setThreeD(true);

    // Keys by tag; the three-dimensional check box is left out. A line
    // break in a value stays in its line.
    se_TallennaTagienMukaan(tila(), f);
    // The combo box and the list box have no tag, so their keys are empty. Here a break becomes a
    // blank, not the BF byte of the name-keyed save.
    EXPECT_EQ(lue(tila()), QByteArray("Nimi = Oy Nimi\r\nMuistio = a b\r\nTapa(0) = True\r\n"
                                      "Tapa(1) = False\r\nTapa(2) = False\r\n = Lasku\r\n = \r\n"));

    se_TallennaTekstitTagienMukaan(tila(), f);
    EXPECT_EQ(lue(tila()), QByteArray("Nimi = Oy Nimi\r\nMuistio = a b\r\n"));
    // The second line is keyed by the control's name instead of its tag, so it matches nothing and
    // txtMuistio keeps its text.
    kirjoita(tila(), "Nimi = Toinen\r\ntxtMuistio = ei\r\n");
    se_LueTekstitTagienMukaan(tila(), f);
    EXPECT_EQ(f.txtNimi->text(), QStringLiteral("Toinen"));
    EXPECT_EQ(f.txtMuistio->text(), QStringLiteral("a\r\nb"));

    // Colours, system colours included, go out and come back.
    f.txtNimi->setBackColor(forms::RGB(224, 224, 224));
    f.lstKentta->setBackColor(forms::vbButtonFace);
    se_TallennaTaustavarit(tila(), f);
    // System colours have the top bit set, so hex 8000000F comes out negative when written as a
    // signed 32-bit number.
    EXPECT_TRUE(lue(tila()).contains("lstKentta = -2147483633\r\n"));
    frmHakuehdot& g = uusiLomake();
    se_LueTaustavarit(tila(), g);
    EXPECT_EQ(g.txtNimi->backColor(), forms::RGB(224, 224, 224));
    EXPECT_EQ(g.lstKentta->backColor(), forms::vbButtonFace);
    // Reading colours leaves the values of the controls alone.
    EXPECT_TRUE(g.optHaeViivakoodia(0)->value());

    se_TrimmaaTekstikentat(g);
    EXPECT_EQ(g.txtNimi->text(), QStringLiteral("Oy Nimi"));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// Month lists: the "from" list takes the first equal item, the "to" list
// the last one.
class frmKuukaudet : public forms::Form {
public:
    forms::ComboBox* listKuusta;
    forms::ComboBox* listKuuhun;
    forms::TextBox* txtMuu;
    frmKuukaudet() : Form(QStringLiteral("frmKuukaudet"))
    {
        listKuusta = new forms::ComboBox(this, "listKuusta");
        listKuuhun = new forms::ComboBox(this, "listKuuhun");
        // "1/2024" is entered twice, at indexes 0 and 2, so the test can tell the first match from
        // the last.
        for (forms::ComboBox* b : {listKuusta, listKuuhun})
            for (const char* s : {"1/2024", "2/2024", "1/2024"})
                b->addItem(s);
        txtMuu = new forms::TextBox(this, "txtMuu");
    }
};

TEST_F(Dialogitila, MonthListsTakeTheFirstAndTheLastEqualItem)
{
    frmKuukaudet f;
    kirjoita(tila(), "listKuusta = 1/2024\r\nlistKuuhun = 1/2024\r\ntxtMuu = ei\r\n");
    se_LueKuukausivalinnat(tila(), f);
    EXPECT_EQ(f.listKuusta->listIndex(), 0);
    EXPECT_EQ(f.listKuuhun->listIndex(), 2);
    EXPECT_EQ(f.txtMuu->text(), QString());

    // Given a text so that its absence from the saved file shows the box is left out, not that it
    // was empty.
    f.txtMuu->setText(QStringLiteral("x"));
    se_TallennaKuukausivalinnat(tila(), f);
    EXPECT_EQ(lue(tila()), QByteArray("listKuusta = 1/2024\r\nlistKuuhun = 1/2024\r\n"));
}

} // namespace
