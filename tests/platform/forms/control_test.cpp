// The control walk in creation order with names, kinds and values; control
// arrays made with the form and loaded at run time; the Finnish list order;
// twips; multi-line text. Values set from code run the handlers a user's
// change runs, and a handler's error reaches the code that set the value
// off, while one from the user's own action is reported.

#include "lomaketesti.h"
#include "support/virheet.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/colors.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/menu.h"
#include "platform/forms/othercontrols.h"
#include "platform/forms/keys.h"
#include "platform/runtime/error.h"

#include <QImage>
#include <functional>
#include <vector>

namespace {

using testtuki::virhe;

// The constructor's order fixes both the walk order and the tab places that the tests below
// expect. A control added between two others shifts the expected lists and numbers, so new ones
// change least at the end.
class frmValinnat : public forms::Form {
public:
    forms::Timer* Timer1;
    forms::TextBox* txtTulos;
    forms::Frame* fraHaku;
    // The string is the stem of each element's key: element 2 answers to "optHaeViivakoodia(2)" in
    // the form's lookup.
    forms::ControlArray<forms::OptionButton> optHaeViivakoodia{"optHaeViivakoodia"};
    forms::CheckBox* chkLeikeP;
    forms::ComboBox* cboLaji;
    forms::ListBox* lstKentta;
    forms::MaskedEdit* mebSumma;
    forms::Label* Label1;
    forms::CommandButton* cmdOK;
    forms::CommonDialog* CommonDialog1;
    forms::ControlArray<forms::Label> lblSumma{"lblSumma"};
    forms::MenuItem* mnuTiedosto;
    // Holds the index of each option button whose Click ran, in the order they ran.
    QList<int> napsautukset;

    frmValinnat() : Form(QStringLiteral("frmValinnat"))
    {
        Timer1 = new forms::Timer(this, "Timer1");
        txtTulos = new forms::TextBox(this, "txtTulos");
        txtTulos->setMultiLine(true);
        fraHaku = new forms::Frame(this, "fraHaku");
        for (int i = 0; i < 3; ++i)
            optHaeViivakoodia.create(i, fraHaku)->setCaption(QStringLiteral("Tapa %1").arg(i));
        // One handler serves the whole array, and its index argument tells the elements apart. It
        // is captured by value because it must outlive this call.
        optHaeViivakoodia.onEach([this](forms::OptionButton& b, int i) { b.Click += [this, i] { napsautukset << i; }; });
        chkLeikeP = new forms::CheckBox(this, "chkLeikeP");
        cboLaji = new forms::ComboBox(this, "cboLaji");
        cboLaji->addItem("Lasku");
        cboLaji->addItem("Kuitti");
        lstKentta = new forms::ListBox(this, "lstKentta");
        lstKentta->addItem("Nimi");
        lstKentta->addItem("Osoite");
        mebSumma = new forms::MaskedEdit(this, "mebSumma");
        Label1 = new forms::Label(this, "Label1");
        cmdOK = new forms::CommandButton(this, "cmdOK");
        CommonDialog1 = new forms::CommonDialog(this, "CommonDialog1");
        // Element 0 is the pattern for labels loaded later: the load test expects a new element to
        // start with this caption, left edge and width.
        lblSumma.create(0, this)->setCaption("0,00");
        lblSumma(0)->move(120, 300, 1200, 255);
        mnuTiedosto = new forms::MenuItem(this, "mnuTiedosto");
        mnuTiedosto->setCaption("&Tiedosto");
    }
};

class Kontrollit : public testtuki::LomakeTesti {};

TEST_F(Kontrollit, ControlsAreWalkedInCreationOrderWithNamesAndKinds)
{
    frmValinnat& f = forms::get<frmValinnat>();
    // Loaded after the form is built, element 1 comes last in the walk, behind mnuTiedosto, and
    // not next to lblSumma(0).
    f.lblSumma.load(1);
    QStringList avaimet;
    QList<forms::ControlKind> lajit;
    for (forms::Control* c : f.controls()) {
        avaimet << c->key();
        lajit << c->kind();
        EXPECT_EQ(c->form(), &f);
        // Some kinds have no widget, so the pointer is tested before the object name is compared.
        if (c->widget()) {
            EXPECT_EQ(c->widget()->objectName(), c->key());
        }
    }
    EXPECT_EQ(avaimet, QStringList({"Timer1", "txtTulos", "fraHaku", "optHaeViivakoodia(0)", "optHaeViivakoodia(1)",
                                    "optHaeViivakoodia(2)", "chkLeikeP", "cboLaji", "lstKentta", "mebSumma", "Label1",
                                    "cmdOK", "CommonDialog1", "lblSumma(0)", "mnuTiedosto", "lblSumma(1)"}));
    using K = forms::ControlKind;
    EXPECT_EQ(lajit, (QList<K>{K::Timer, K::TextBox, K::Frame, K::OptionButton, K::OptionButton, K::OptionButton,
                               K::CheckBox, K::ComboBox, K::ListBox, K::MaskedEdit, K::Label, K::CommandButton,
                               K::CommonDialog, K::Label, K::Menu, K::Label}));
    EXPECT_EQ(f.control("optHaeViivakoodia(2)"), f.optHaeViivakoodia(2));
    // The lookup by key is case-sensitive: the same key in capitals finds nothing and gives null,
    // not an error.
    EXPECT_EQ(f.control("OPTHAEVIIVAKOODIA(2)"), nullptr);
    EXPECT_EQ(f.optHaeViivakoodia(2)->Index(), 2);
    // A control outside an array has no index, and asking for it raises 343.
    EXPECT_EQ(virhe([&] { f.chkLeikeP->Index(); }), 343);
}

TEST_F(Kontrollit, TabIndexMovesTheOthersAndTheFocusFollowsIt)
{
    frmValinnat& f = forms::get<frmValinnat>();
    // Controls without a widget (timer, dialog, menu) take no place.
    EXPECT_EQ(f.txtTulos->tabIndex(), 0);
    // Places run from 0: text box 0, frame 1, option buttons 2 to 4, check box 5, combo 6, list 7,
    // masked box 8, Label1 9, and so the button 10.
    EXPECT_EQ(f.cmdOK->tabIndex(), 10);
    // Moving the button from 10 to 0 pushes places 0 to 9 up by one; lblSumma(0) at 11 lies beyond
    // the move and keeps its place.
    f.cmdOK->setTabIndex(0);
    EXPECT_EQ(f.cmdOK->tabIndex(), 0);
    EXPECT_EQ(f.txtTulos->tabIndex(), 1);
    // The combo goes from 7 to 1. The button at 0 is untouched, and the text box moves from 1 to
    // 2.
    f.cboLaji->setTabIndex(1);
    EXPECT_EQ(f.txtTulos->tabIndex(), 2);
    // A place past the end is cut to the last one. Twelve controls hold places, so 99 becomes 11,
    // and lblSumma(0) drops from 11 to 10 to close the gap. A negative place is refused with 380
    // instead.
    f.chkLeikeP->setTabIndex(99);
    EXPECT_EQ(f.chkLeikeP->tabIndex(), 11);
    EXPECT_EQ(f.lblSumma(0)->tabIndex(), 10);
    EXPECT_EQ(virhe([&] { f.cmdOK->setTabIndex(-1); }), 380);

    f.Show();
    // The button holds place 0 and the combo place 1 after the moves above, so one Tab must land
    // on the combo. In creation order it would have gone elsewhere.
    f.cmdOK->setFocus();
    forms::SendKeys("{TAB}", true);
    EXPECT_TRUE(f.cboLaji->hasFocus());
}

TEST_F(Kontrollit, EachKindKeepsItsValueAndTakesItAsTheDefaultProperty)
{
    frmValinnat& f = forms::get<frmValinnat>();
    f.txtTulos->setText("rivi 1\r\nrivi 2");
    EXPECT_EQ(f.txtTulos->text(), "rivi 1\r\nrivi 2");
    EXPECT_EQ(f.txtTulos->defaultValue(), "rivi 1\r\nrivi 2");
    EXPECT_TRUE(f.txtTulos->multiLine());
    // The line break counts as two characters: "rivi 1" fills 0 to 5, the break 6 and 7, so 8 is
    // the first letter of the second line.
    f.txtTulos->setSelStart(8);
    f.txtTulos->setSelLength(4);
    EXPECT_EQ(f.txtTulos->selText(), "rivi");
    EXPECT_EQ(f.txtTulos->selStart(), 8);

    struct Tapaus {
        const char* arvo;
        int odotettu; // -1: error 13
    };
    // The first element spells out its type because the element type of a braced list cannot be
    // deduced from bare inner braces. Truth words are taken in English and Finnish and become 1 or
    // 0, while the number 2 is kept as it is.
    for (const Tapaus& t : {Tapaus{"1", 1}, {"0", 0}, {"True", 1}, {"Tosi", 1}, {"2", 2}, {"False", 0},
                            {"Tosi", 1}, {"Epätosi", 0}, {"x", -1}}) {
        SCOPED_TRACE(t.arvo);
        // virhe gives the number of the error raised, or 0 when the call went through, so a single
        // value covers both outcomes.
        const int nro = virhe([&] { f.chkLeikeP->setDefaultValue(QString::fromUtf8(t.arvo)); });
        if (t.odotettu < 0) {
            EXPECT_EQ(nro, 13);
        } else {
            EXPECT_EQ(nro, 0);
            EXPECT_EQ(f.chkLeikeP->value(), t.odotettu);
            EXPECT_EQ(f.chkLeikeP->defaultValue(), QString::number(t.odotettu));
        }
    }

    // Setting the default value to true counts as a click and runs the handler once, for this
    // button only. The value reads back as "True" even though it was given in Finnish.
    f.optHaeViivakoodia(2)->setDefaultValue("Tosi");
    EXPECT_EQ(f.napsautukset, QList<int>{2});
    EXPECT_EQ(f.optHaeViivakoodia(2)->defaultValue(), "True");
    EXPECT_EQ(f.optHaeViivakoodia(0)->defaultValue(), "False");

    // The search ignores case and gives the row, or -1 when no item matches.
    EXPECT_EQ(f.cboLaji->findItem("KUITTI"), 1);
    EXPECT_EQ(f.cboLaji->findItem("Tosite"), -1);
    f.cboLaji->setDefaultValue("Kuitti");
    EXPECT_EQ(f.cboLaji->listIndex(), 1);
    EXPECT_EQ(f.cboLaji->text(), "Kuitti");
    // Text that matches no item is kept in this combo, and the selected row becomes -1.
    f.cboLaji->setText("oma teksti");
    EXPECT_EQ(f.cboLaji->listIndex(), -1);
    EXPECT_EQ(f.cboLaji->text(), "oma teksti");

    // The row is found whatever the case of the text, and the value then reads back in the item's
    // own spelling.
    f.lstKentta->setDefaultValue("osoite");
    EXPECT_EQ(f.lstKentta->listIndex(), 1);
    EXPECT_EQ(f.lstKentta->defaultValue(), "Osoite");
    f.lstKentta->setItemData(1, 77);
    EXPECT_EQ(f.lstKentta->itemData(1), 77);

    f.Label1->setDefaultValue("Muunnettu:");
    EXPECT_EQ(f.Label1->caption(), "Muunnettu:");
    EXPECT_EQ(f.Timer1->defaultValue(), "True");
    EXPECT_EQ(virhe([&] { f.Timer1->setDefaultValue(QStringLiteral("Epätosi")); }), 0);
    EXPECT_EQ(f.Timer1->defaultValue(), "False");
    f.Timer1->setDefaultValue("Tosi");
    // The dialog takes no default value, so the attempt raises 438.
    EXPECT_EQ(virhe([&] { f.CommonDialog1->setDefaultValue("x"); }), 438);

    // The digits fill the # places in turn and the dots come from the mask: "24122014" reads as
    // "24.12.2014" in text, while clipText leaves the dots out.
    f.mebSumma->setMask("##.##.####");
    f.mebSumma->setText("24122014");
    EXPECT_EQ(f.mebSumma->text(), "24.12.2014");
    EXPECT_EQ(f.mebSumma->clipText(), "24122014");
}

TEST_F(Kontrollit, ControlArrayElementsLoadAndUnloadAtRunTime)
{
    frmValinnat& f = forms::get<frmValinnat>();
    QList<int> napsautukset;
    // The handler is given before element 3 exists, and the click further down must still reach
    // it. onEach therefore covers elements loaded later as well as those already there.
    f.lblSumma.onEach([&](forms::Label& l, int i) { l.Click += [&napsautukset, i] { napsautukset << i; }; });

    forms::Label* uusi = f.lblSumma.load(3);
    EXPECT_EQ(uusi->key(), "lblSumma(3)");
    EXPECT_EQ(uusi->caption(), "0,00");
    // A loaded element starts hidden although its caption and place come from element 0; the code
    // that loads it must show it.
    EXPECT_FALSE(uusi->visible());
    EXPECT_EQ(uusi->left(), 120);
    EXPECT_EQ(uusi->width(), 1200);
    uusi->move(1500, 300);
    uusi->setVisible(true);
    EXPECT_TRUE(uusi->visible());
    uusi->Click();
    EXPECT_EQ(napsautukset, QList<int>{3});
    // Indexes may have gaps. With elements 0 and 3 the bounds are 0 and 3 but the count is 2, so a
    // loop from lbound to ubound must ask contains before it takes an element.
    EXPECT_EQ(f.lblSumma.lbound(), 0);
    EXPECT_EQ(f.lblSumma.ubound(), 3);
    EXPECT_EQ(f.lblSumma.count(), 2);

    // Three different refusals: 360 for an index already loaded, 340 for one that does not exist,
    // and 362 for unloading an element that was made with the form.
    EXPECT_EQ(virhe([&] { f.lblSumma.load(3); }), 360);
    EXPECT_EQ(virhe([&] { f.lblSumma(2); }), 340);
    EXPECT_EQ(virhe([&] { f.lblSumma.unload(0); }), 362);

    // Unloading removes the element from the array and from the form's lookup, which frees its
    // index and key to be loaded again.
    f.lblSumma.unload(3);
    EXPECT_FALSE(f.lblSumma.contains(3));
    EXPECT_EQ(f.control("lblSumma(3)"), nullptr);
    EXPECT_EQ(f.lblSumma.load(3)->key(), "lblSumma(3)");
}

TEST_F(Kontrollit, SortedListsUseTheFinnishOrder)
{
    frmValinnat& f = forms::get<frmValinnat>();
    forms::ListBox* lst = f.lstKentta;
    lst->clear();
    // Sorting is switched on while the list is empty, so each item is placed as it is added.
    lst->setSorted(true);
    for (const char* s : {"Öljy", "auto", "ööö viimeinen", "Äes", "Zeta", "Åke", "ääni", "Berg", "10", "aapo"})
        lst->addItem(QString::fromUtf8(s));
    QStringList jarjestys;
    for (int i = 0; i < lst->listCount(); ++i)
        jarjestys << lst->list(i);
    // Å, Ä and Ö follow Z as letters of their own, and case does not count. "Äes" comes before
    // "ääni" because its second letter e precedes ä.
    EXPECT_EQ(jarjestys, QStringList({"10", "aapo", "auto", "Berg", "Zeta", "Åke", "Äes", "ääni", "Öljy",
                                      "ööö viimeinen"}));
    // newIndex tells where the latest item landed, not how many there are: "aapo" was added last
    // and sorted in behind "10", at row 1.
    EXPECT_EQ(lst->newIndex(), 1);

    forms::ComboBox* cbo = f.cboLaji;
    cbo->clear();
    cbo->setSorted(true);
    for (const char* s : {"Ömmi", "Aino", "Ärrä"})
        cbo->addItem(QString::fromUtf8(s));
    EXPECT_EQ(cbo->list(0), "Aino");
    EXPECT_EQ(cbo->list(2), "Ömmi");
    // Adding items selects none of them.
    EXPECT_EQ(cbo->listIndex(), -1);
}

TEST_F(Kontrollit, GeometryIsInTwipsAndColoursInTheOldRgbForm)
{
    frmValinnat& f = forms::get<frmValinnat>();
    f.cmdOK->move(150, 300, 1500, 375);
    // One pixel is 15 twips: 150, 300, 1500 and 375 become 10, 20, 100 and 25.
    EXPECT_EQ(f.cmdOK->geometry(), QRect(10, 20, 100, 25));
    EXPECT_EQ(f.cmdOK->left(), 150);
    EXPECT_EQ(f.cmdOK->height(), 375);
    f.cmdOK->setWidth(1200);
    // The control's own width is in twips, so the pixel width must be asked from QWidget by name:
    // 1200 / 15 = 80.
    EXPECT_EQ(f.cmdOK->QWidget::width(), 80);

    f.setClientSize(6000, 4500);
    EXPECT_EQ(f.scaleWidth(), 6000);
    EXPECT_EQ(f.scaleHeight(), 4500);

    f.Label1->setBackColor(forms::RGB(192, 255, 192));
    // This colour is the same with red and blue exchanged and cannot show the byte order. The pure
    // red at the end of the test does that.
    EXPECT_EQ(f.Label1->backColor(), 0xC0FFC0);
    EXPECT_EQ(f.Label1->palette().color(QPalette::Window), QColor(192, 255, 192));
    f.Label1->setBackColor(forms::vbButtonFace);
    // A system colour reads back as the constant that was set, not as the RGB value it is painted
    // with.
    EXPECT_EQ(f.Label1->backColor(), forms::vbButtonFace);
    EXPECT_EQ(forms::toQColor(forms::RGB(255, 0, 0)), QColor(255, 0, 0));
}

class frmMuut : public forms::Form {
public:
    forms::TabControl* tabAsetukset;
    forms::TextBox* txtSivulla;
    forms::Image* imgLogo;
    forms::KeyState* mhsCaps;
    frmMuut() : Form(QStringLiteral("frmMuut"))
    {
        tabAsetukset = new forms::TabControl(this, "tabAsetukset");
        tabAsetukset->setTabs(3);
        tabAsetukset->setTabCaption(1, "&Reskontra");
        // The text box's parent is a tab page, yet the form's lookup by key must still find it.
        txtSivulla = new forms::TextBox(tabAsetukset->page(1), "txtSivulla");
        imgLogo = new forms::Image(this, "imgLogo");
        mhsCaps = new forms::KeyState(this, "mhsCaps");
    }
};

TEST_F(Kontrollit, TabPagesHoldControlsImagesLoadInTwipsAndKeyStatesSetLockKeys)
{
    frmMuut& f = forms::get<frmMuut>();
    EXPECT_EQ(f.control("txtSivulla"), f.txtSivulla);
    EXPECT_EQ(f.tabAsetukset->tabCaption(1), "&Reskontra");
    // Three tabs are numbered 0 to 2, so 3 is the first number out of range.
    EXPECT_EQ(virhe([&] { f.tabAsetukset->setTab(3); }), 380);

    EXPECT_EQ(virhe([&] { f.imgLogo->loadPicture(yritysKansio() + "puuttuu.bmp"); }), 53);
    // The file exists and is named as a picture but holds plain text, which gives 481, whereas a
    // file that is not there gives 53.
    const QString teksti = kirjoitaTiedosto(yritysKansio() + "logo.bmp", "ei kuva");
    EXPECT_EQ(virhe([&] { f.imgLogo->loadPicture(teksti); }), 481);
    QImage kuva(30, 15, QImage::Format_RGB32);
    kuva.fill(Qt::red);
    ASSERT_TRUE(kuva.save(yritysKansio() + "logo.png"));
    f.imgLogo->loadPicture(yritysKansio() + "logo.png");
    // The control takes the size of the picture in twips: 30 x 15 pixels become 450 x 225.
    EXPECT_EQ(f.imgLogo->width(), 450);
    EXPECT_EQ(f.imgLogo->height(), 225);

    int muutokset = 0;
    f.mhsCaps->Change += [&] { ++muutokset; };
    const bool alussa = f.mhsCaps->value();
    // Setting the value turns the lock key state itself, so the test sets it back to what it was
    // at the start. Each of the two changes raises Change once.
    f.mhsCaps->setValue(!alussa);
    EXPECT_EQ(forms::lockKeyState(forms::CapsLock), !alussa);
    EXPECT_EQ(muutokset, 1);
    f.mhsCaps->setValue(alussa);
    EXPECT_EQ(muutokset, 2);
}

class frmTapahtumat : public forms::Form {
public:
    forms::TextBox* txtSumma;
    forms::Label* lblAction;
    forms::CheckBox* chkValinta;
    forms::Frame* fraTapa;
    forms::OptionButton* optA;
    forms::OptionButton* optB;
    forms::OptionButton* optMuu; // in the form itself: another group
    forms::ComboBox* cboLaji;
    forms::ListBox* lstNimet;
    forms::VScrollBar* vsbRivi;
    forms::TabControl* tabSivut;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    // Handlers write their event here, with the value they saw where there is one, so a test can
    // compare both what ran and in what order.
    QStringList loki;
    QString nakyiCaption; // what lblAction showed inside its Change

    frmTapahtumat() : Form(QStringLiteral("frmTapahtumat"))
    {
        txtSumma = new forms::TextBox(this, "txtSumma");
        lblAction = new forms::Label(this, "lblAction");
        chkValinta = new forms::CheckBox(this, "chkValinta");
        fraTapa = new forms::Frame(this, "fraTapa");
        // The parent decides the group: optA and optB share the frame and exclude each other.
        optA = new forms::OptionButton(fraTapa, "optA");
        optB = new forms::OptionButton(fraTapa, "optB");
        optMuu = new forms::OptionButton(this, "optMuu");
        cboLaji = new forms::ComboBox(this, "cboLaji");
        // In this style the text can only be one of the items, so setting it amounts to choosing a
        // row.
        cboLaji->setStyle(forms::ComboBox::vbComboDropdownList);
        lstNimet = new forms::ListBox(this, "lstNimet");
        vsbRivi = new forms::VScrollBar(this, "vsbRivi");
        tabSivut = new forms::TabControl(this, "tabSivut");
        tabSivut->setTabs(3);
        cmdOK = new forms::CommandButton(this, "cmdOK");
        cmdOK->setDefault(true);
        cmdPeruuta = new forms::CommandButton(this, "cmdPeruuta");
        cmdPeruuta->setCancel(true);
        for (const char* n : {"Lasku", "Kuitti"})
            cboLaji->addItem(QString::fromUtf8(n));
        for (const char* n : {"Aalto", "Öhman", "Berg"})
            lstNimet->addItem(QString::fromUtf8(n));
        vsbRivi->setMax(10);

        // The handlers are attached after the controls are filled, so the items and limits set
        // above leave nothing in the log.
        txtSumma->Change += [this] { loki << "txtSumma_Change " + txtSumma->text(); };
        lblAction->Change += [this] {
            nakyiCaption = lblAction->caption();
            loki << "lblAction_Change";
        };
        chkValinta->Click += [this] { loki << QStringLiteral("chkValinta_Click %1").arg(chkValinta->value()); };
        optA->Click += [this] { loki << "optA_Click"; };
        optB->Click += [this] { loki << "optB_Click"; };
        optMuu->Click += [this] { loki << "optMuu_Click"; };
        cboLaji->Click += [this] { loki << "cboLaji_Click " + cboLaji->text(); };
        lstNimet->Click += [this] { loki << "lstNimet_Click " + lstNimet->text(); };
        vsbRivi->Change += [this] { loki << QStringLiteral("vsbRivi_Change %1").arg(vsbRivi->value()); };
        // The argument is the tab that was left, not the one now shown: going from 0 to 2 logs 0.
        tabSivut->Click += [this](int edellinen) { loki << QStringLiteral("tabSivut_Click %1").arg(edellinen); };
        cmdOK->Click += [this] { loki << "cmdOK_Click"; };
        cmdPeruuta->Click += [this] { loki << "cmdPeruuta_Click"; };
    }
};

class KontrollienTapahtumat : public testtuki::LomakeTesti {};

TEST_F(KontrollienTapahtumat, AValueSetFromCodeRunsTheHandlers)
{
    frmTapahtumat& f = forms::get<frmTapahtumat>();
    struct Tapaus {
        const char* nimi;
        std::function<void()> tee;
        QStringList odotettu;
    };
    // The cases run in order on one form and lean on each other. The same text set twice raises
    // Change both times, but a check box set to the value it has raises nothing. Choosing optB
    // logs only optB, though optA is turned off by it. "LASKU" logs "Lasku", the item's spelling,
    // and a name not in the list logs nothing.
    const std::vector<Tapaus> tapaukset = {
        {"teksti", [&] { f.txtSumma->setText("12,50"); }, {"txtSumma_Change 12,50"}},
        {"sama teksti uudelleen", [&] { f.txtSumma->setText("12,50"); }, {"txtSumma_Change 12,50"}},
        {"selite", [&] { f.lblAction->setCaption("tulosta"); }, {"lblAction_Change"}},
        {"valinta päälle", [&] { f.chkValinta->setValue(1); }, {"chkValinta_Click 1"}},
        {"valinta ennallaan", [&] { f.chkValinta->setValue(1); }, {}},
        {"valinta harmaaksi", [&] { f.chkValinta->setValue(2); }, {"chkValinta_Click 2"}},
        {"vaihtoehto", [&] { f.optA->setValue(true); }, {"optA_Click"}},
        {"toinen vaihtoehto", [&] { f.optB->setValue(true); }, {"optB_Click"}},
        {"vaihtoehto muussa ryhmässä", [&] { f.optMuu->setValue(true); }, {"optMuu_Click"}},
        {"yhdistelmäruudun rivi", [&] { f.cboLaji->setListIndex(1); }, {"cboLaji_Click Kuitti"}},
        {"yhdistelmäruudun teksti", [&] { f.cboLaji->setText("LASKU"); }, {"cboLaji_Click Lasku"}},
        {"luettelon teksti", [&] { f.lstNimet->setText("öhman"); }, {"lstNimet_Click Öhman"}},
        {"luettelosta puuttuva teksti", [&] { f.lstNimet->setText("Nieminen"); }, {}},
        {"vierityspalkki", [&] { f.vsbRivi->setValue(4); }, {"vsbRivi_Change 4"}},
        {"välilehti", [&] { f.tabSivut->setTab(2); }, {"tabSivut_Click 0"}},
        {"painike", [&] { f.cmdOK->press(); }, {"cmdOK_Click"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        f.loki.clear();
        t.tee();
        // No events are processed between the call and this check, so a handler that ran only
        // later would fail the case.
        EXPECT_EQ(f.loki, t.odotettu);
    }
    // The selite's handler ran before setCaption returned, seeing the new text.
    EXPECT_EQ(f.nakyiCaption, "tulosta");
    // Buttons of one frame exclude each other, not those of another container.
    EXPECT_FALSE(f.optA->value());
    EXPECT_TRUE(f.optB->value());
    EXPECT_TRUE(f.optMuu->value());
    // A button can also be turned off from code, which leaves its group with none chosen.
    f.optB->setValue(false);
    EXPECT_FALSE(f.optB->value());
    // The name not found in the list left the earlier choice, "Öhman" on row 1, as it was.
    EXPECT_EQ(f.lstNimet->listIndex(), 1);
}

TEST_F(KontrollienTapahtumat, AHandlerErrorReachesTheCodeOrIsReportedForAUserAction)
{
    frmTapahtumat& f = forms::get<frmTapahtumat>();
    // This handler joins the logging one the form attached itself; it does not replace it.
    f.txtSumma->Change += [] { vb::raise(13); };
    try {
        f.txtSumma->setText("x");
        // Reached only when setText returns normally, which would mean the handler's error was
        // lost on the way.
        FAIL() << "virhe ei palannut";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 13);
    }

    // A key typed by the user: the error is reported, nothing is thrown.
    QStringList* virheet = keraaVirheet();
    f.Show();
    f.txtSumma->setFocus();
    forms::SendKeys("1", true);
    // The size is asserted first because the next line takes the first entry, which an empty list
    // does not have.
    ASSERT_EQ(virheet->size(), 1);
    EXPECT_TRUE(virheet->first().contains("13"));
}

} // namespace
