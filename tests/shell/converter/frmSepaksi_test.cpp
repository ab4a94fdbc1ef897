// The account converter window driven as the user drives it, under the
// test seams: conversions, the clipboard watcher and the state file.

#include "shell/converter/frmSepaksi.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/colors.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/othercontrols.h"
#include "platform/forms/seams.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"
#include "shell/converter/aloitus.h"
#include "support/ohjelmatesti.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QStringList>

using namespace kolvek;

namespace {

const QString Rv = QStringLiteral("\r\n");
// The rule of 58 hyphens that closes each block, domestic or foreign.
const QString Viiva = QString(58, u'-');
// The clock time set in SetUp, as the blocks print it: day and month without leading zeros, hours,
// minutes and seconds with them.
const QString Hetki = QStringLiteral("(12.3.2024, 09:05:07)");

// The converter runs without the invoicing start-up: no program or company
// folder is set.
class Tilimuunnin : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        // Each block carries the time of its conversion, so the clock has to stand still for whole
        // blocks to be compared.
        vb::setNow(vb::DateSerial(2024, 3, 12) + vb::TimeSerial(9, 5, 7));
    }

    // The executable's start: the window shown, its state restored.
    frmSepaksi& kaynnista()
    {
        // Main() opens the window itself, so it is looked up by name afterwards. A second call
        // after a close gives a new window with the saved state read back.
        Main();
        frmSepaksi* f = qobject_cast<frmSepaksi*>(forms::findForm(QStringLiteral("frmSepaksi")));
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(f->visible());
        return *f;
    }

    static void muunna(frmSepaksi& f, const QString& tili)
    {
        // Replaces whatever the start or an earlier conversion left in the field, then converts
        // through the button as a user would.
        f.txtTili->setText(tili);
        f.cmdMuunna->press();
    }

    // The place used while no company folder is set; with YritysKansio set, the file goes there
    // instead.
    QString tilatiedosto() const { return ohjelmaKansio() + QStringLiteral("sepaksi.txt"); }
    static QByteArray lue(const QString& polku)
    {
        QFile t(polku);
        // A missing file reads as empty. A test that compares two readings must therefore first
        // check that there was something to read.
        return t.open(QIODevice::ReadOnly) ? t.readAll() : QByteArray();
    }

    static QString kotimainenLohko(const QString& syote)
    {
        // Only the first line depends on the input. 405556-172 has nine digits; the machine form
        // puts five zeros after the seventh, giving 4055561, 00000 and 72, and the IBAN sets FI40
        // before these fourteen digits. The join leaves no line break after the last line.
        return QStringList{
            QStringLiteral("Muunnettava tili: ") + syote + QStringLiteral("    ") + Hetki,
            QString(),
            QStringLiteral("IBAN: FI40 4055 5610 0000 72"),
            QStringLiteral("BIC:  HELSFIHH"),
            QString(),
            QStringLiteral("IBAN: FI4040555610000072"),
            QStringLiteral("BIC:  HELSFIHH"),
            QString(),
            QStringLiteral("Tilinumero selväkielisenä: 405556-172"),
            QStringLiteral("Tilinumero konekielisenä:  40555610000072"),
            QString(),
            QStringLiteral("Pankkiryhmä: Aktia ( Aktia ) "),
            Viiva,
        }.join(Rv);
    }
};

TEST_F(Tilimuunnin, ADomesticAccountGivesItsBlockLineForLineOnTopOfTheList)
{
    frmSepaksi& f = kaynnista();
    // With no state file the window starts with this sample account and an empty list.
    EXPECT_EQ(f.txtTili->text(), QStringLiteral("405556-172"));
    EXPECT_EQ(f.txtTulos->text(), QString());

    f.cmdMuunna->press();
    // The new block goes on top of the (empty) earlier list.
    EXPECT_EQ(f.txtTulos->text(), kotimainenLohko(QStringLiteral("405556-172")) + Rv);

    // Lower case with blanks is a Finnish IBAN; the first line shows it as typed.
    muunna(f, QStringLiteral("fi40 4055 5610 0000 72"));
    // The newest block stands first and a line break follows each one. The list is kept here
    // because the "keep" box is on from the start.
    EXPECT_EQ(f.txtTulos->text(), kotimainenLohko(QStringLiteral("fi40 4055 5610 0000 72")) + Rv
                                      + kotimainenLohko(QStringLiteral("405556-172")) + Rv);

    // Without "keep", each conversion replaces the list; a click on the
    // label converts as the button does.
    f.chkSailyta->setValue(forms::CheckBox::vbUnchecked);
    f.txtTili->setText(QStringLiteral("40555610000072"));
    f.Label2->Click();
    // No line break at the end this time: it belongs to joining the block with an earlier list.
    EXPECT_EQ(f.txtTulos->text(), kotimainenLohko(QStringLiteral("40555610000072")));
    EXPECT_TRUE(f.txtTili->hasFocus());
}

TEST_F(Tilimuunnin, EnterConvertsAndEscEndsWithoutSaving)
{
    frmSepaksi& f = kaynnista();
    f.chkSailyta->setValue(forms::CheckBox::vbUnchecked);
    f.txtTili->setText(QStringLiteral("40555610000072"));
    f.txtTili->setFocus();
    // "~" stands for Enter in SendKeys, and true waits until the key has been handled. The keys
    // work because cmdMuunna is the default button and cmdPoistu the cancel button.
    forms::SendKeys(QStringLiteral("~"), true);
    EXPECT_EQ(f.txtTulos->text(), kotimainenLohko(QStringLiteral("40555610000072")));

    forms::SendKeys(QStringLiteral("{ESC}"), true);
    // Under the seams the end of the program is recorded and not carried out, so the test can go
    // on to look for the file.
    EXPECT_TRUE(forms::seams::endRequested());
    EXPECT_FALSE(QFile::exists(tilatiedosto()));
}

TEST_F(Tilimuunnin, AnIbanThatIsNotAValidFinnishAccountGivesTheForeignBlock)
{
    frmSepaksi& f = kaynnista();
    f.chkSailyta->setValue(forms::CheckBox::vbUnchecked);
    // Input, country, the account in groups of four, and the account without blanks. The bare "98"
    // names no country, yet it passes as an IBAN: 98 divided by 97 leaves 1, which is what the
    // IBAN check asks for.
    struct Tapaus {
        const char* syote;
        const char* maa;
        const char* ryhmitelty;
        const char* kone;
    } tapaukset[] = {
        {"DE89 3704 0044 0532 0130 00", "Saksa", "DE89 3704 0044 0532 0130 00", "DE89370400440532013000"},
        // Right IBAN check digits, wrong domestic check digit.
        {"FI1340555610000073", "Suomi", "FI13 4055 5610 0000 73", "FI1340555610000073"},
        {"98", "98 (tunnistamaton)", "98", "98"},
    };
    for (const Tapaus& t : tapaukset) {
        muunna(f, QString::fromUtf8(t.syote));
        const QString odotettu = QStringList{
            QStringLiteral("Muunnettava tili: ") + QString::fromUtf8(t.syote) + QStringLiteral("    ") + Hetki,
            QString(),
            QStringLiteral("Ulkomainen tili: ") + QString::fromUtf8(t.maa),
            QString::fromUtf8(t.ryhmitelty),
            QString::fromUtf8(t.kone),
            QString(),
            Viiva,
        }.join(Rv);
        EXPECT_EQ(f.txtTulos->text(), odotettu) << t.syote;
    }
}

TEST_F(Tilimuunnin, AnUnrecognisedAccountIsReportedAndTheListStays)
{
    frmSepaksi& f = kaynnista();
    f.cmdMuunna->press();
    // A list with one block in it, so that a failed conversion which cleared or changed the list
    // would be noticed.
    const QString lista = f.txtTulos->text();
    // Wrong IBAN check digits, a wrong domestic check digit, no account at all, and a valid IBAN
    // spoiled by a line break. In 405556-173 the Luhn sum of the first thirteen machine digits is
    // 28, so the last digit has to be 2 and not 3.
    const char* huonot[] = {"FI4140555610000072", "405556-173", "abc", "FI40 4055 5610 0000 72\r\n"};
    for (const char* h : huonot) {
        const QString s = QString::fromUtf8(h);
        forms::seams::expectMessage(QStringLiteral("Tietoa ") + s
                                    + QStringLiteral(" ei tunnistettu suomalaiseksi tai IBAN tilinumeroksi"));
        muunna(f, s);
    }
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 4);
    for (const auto& l : laatikot) {
        // True for a box that was announced with expectMessage, so each of the four inputs gave
        // its own message.
        EXPECT_TRUE(l.expected);
        EXPECT_EQ(l.title, QStringLiteral("TUNTEMATON TILI"));
        EXPECT_EQ(l.buttons, forms::vbCritical);
    }
    EXPECT_EQ(f.txtTulos->text(), lista);
}

TEST_F(Tilimuunnin, TheClipboardWatcherConvertsAnAccountAndColoursTheLabel)
{
    // An account already on the clipboard is converted at the first tick.
    forms::clipboardSetText(QStringLiteral(" 405556-172\t"));
    frmSepaksi& f = kaynnista();
    f.chkSailyta->setValue(forms::CheckBox::vbUnchecked);
    EXPECT_TRUE(f.lblLeikep->visible());
    EXPECT_TRUE(f.Timer1->enabled());
    EXPECT_EQ(f.Timer1->interval(), 1000);

    // The tick is fired by hand, so the test does not wait for the one-second interval.
    f.Timer1->fireTick();
    // The label shows the clipboard text untouched, blank and tab included, while the account
    // field below gets it trimmed.
    EXPECT_EQ(f.lblLeikep->caption(), QStringLiteral(" 405556-172\t"));
    EXPECT_EQ(f.lblLeikep->backColor(), forms::RGB(192, 255, 192));
    EXPECT_EQ(f.txtTili->text(), QStringLiteral("405556-172"));
    EXPECT_EQ(f.txtTulos->text(), kotimainenLohko(QStringLiteral("405556-172")));

    // The same text again changes nothing.
    f.txtTulos->setText(QStringLiteral("ennallaan"));
    f.Timer1->fireTick();
    EXPECT_EQ(f.txtTulos->text(), QStringLiteral("ennallaan"));

    forms::clipboardSetText(QStringLiteral("abc"));
    f.Timer1->fireTick();
    EXPECT_EQ(f.lblLeikep->caption(), QStringLiteral("abc"));
    // Red marks a text that is not an account. The list and its marker stay, and no box opens.
    EXPECT_EQ(f.lblLeikep->backColor(), forms::RGB(255, 0, 0));
    EXPECT_EQ(f.txtTulos->text(), QStringLiteral("ennallaan"));

    forms::clipboardClear();
    f.Timer1->fireTick();
    EXPECT_EQ(f.lblLeikep->caption(), QString());
    // An empty clipboard is neither right nor wrong, so the label returns to the neutral button
    // colour.
    EXPECT_EQ(f.lblLeikep->backColor(), forms::vbButtonFace);

    // A German IBAN copied in groups; long texts are cut at 2,000 characters.
    forms::clipboardSetText(QStringLiteral("DE89 3704 0044 0532 0130 00"));
    f.Timer1->fireTick();
    EXPECT_EQ(f.lblLeikep->backColor(), forms::RGB(192, 255, 192));
    EXPECT_TRUE(f.txtTulos->text().contains(QStringLiteral("Ulkomainen tili: Saksa")));
    forms::clipboardSetText(QString(2500, u'x'));
    f.Timer1->fireTick();
    EXPECT_EQ(f.lblLeikep->caption(), QString(2000, u'x'));

    // Switched off: the label hides, the timer stops, a tick does nothing.
    f.chkLeikeP->setValue(forms::CheckBox::vbUnchecked);
    EXPECT_FALSE(f.lblLeikep->visible());
    EXPECT_FALSE(f.Timer1->enabled());
    forms::clipboardSetText(QStringLiteral("405556-172"));
    f.Timer1->fireTick();
    // The label still holds the text from before the switch-off, although the clipboard has a
    // valid account by now.
    EXPECT_EQ(f.lblLeikep->caption(), QString(2000, u'x'));
    // The watcher answers by colour alone, even for "abc"; a box at a tick would interrupt the
    // user's work in another program.
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Tilimuunnin, ClipboardButtonsConvertTheClipboardCopyTheListAndClearIt)
{
    frmSepaksi& f = kaynnista();
    f.chkSailyta->setValue(forms::CheckBox::vbUnchecked);

    // Tabs are removed from the account, line breaks are not.
    forms::clipboardSetText(QStringLiteral("405556-172\t"));
    f.cmdLeikepoydalta->press();
    // Unlike the watcher, the button puts the text in the field as it is. The tab is ignored in
    // recognising the account but also shows in the block's first line.
    EXPECT_EQ(f.txtTili->text(), QStringLiteral("405556-172\t"));
    EXPECT_EQ(f.txtTulos->text(), kotimainenLohko(QStringLiteral("405556-172\t")));

    forms::clipboardSetText(QStringLiteral("405556-172\r\n"));
    // Just the end of the message is given; the full text begins with "Tietoa" and the input.
    forms::seams::expectMessage(QStringLiteral("ei tunnistettu suomalaiseksi tai IBAN tilinumeroksi"));
    f.cmdLeikepoydalta->press();

    f.cmdLeikepoydalle->press();
    // The failed conversion left the list alone, so the copy is the block of the first one.
    EXPECT_EQ(forms::clipboardGetText(), kotimainenLohko(QStringLiteral("405556-172\t")));

    f.cmdTyhjennaTuloslista->press();
    EXPECT_EQ(f.txtTulos->text(), QString());
}

TEST_F(Tilimuunnin, ClosingSavesTheStateAndTheNextStartRestoresIt)
{
    frmSepaksi& f = kaynnista();
    f.cmdMuunna->press();
    f.chkSailyta->setValue(forms::CheckBox::vbUnchecked);
    f.chkLeikeP->setValue(forms::CheckBox::vbUnchecked);
    f.txtTili->setText(QStringLiteral("FI4040555610000072"));
    // Read before the close, since the window is gone afterwards.
    const QString lista = f.txtTulos->text();
    f.close(); // the close box

    EXPECT_EQ(forms::findForm(QStringLiteral("frmSepaksi")), nullptr);
    QString odotettu = lista;
    // The state file has one line for each value, so the list's line breaks are stored as U+00BF,
    // one byte in Latin-1. The next start turns them back, as the comparison with lista shows.
    odotettu.replace(Rv, QStringLiteral("\u00bf"));
    const QByteArray tiedosto = lue(tilatiedosto());
    EXPECT_EQ(tiedosto, QByteArray("chkLeikeP = 0\r\nchkTallennaLevylle = 1\r\nchkSailyta = 0\r\ntxtTulos = ")
                            + odotettu.toLatin1() + QByteArray("\r\ntxtTili = FI4040555610000072\r\n"));

    // Lets events left over from the close be handled before a second window of the same name is
    // made.
    QCoreApplication::processEvents();
    frmSepaksi& g = kaynnista();
    EXPECT_EQ(g.txtTulos->text(), lista);
    EXPECT_EQ(g.txtTili->text(), QStringLiteral("FI4040555610000072"));
    EXPECT_EQ(g.chkSailyta->value(), 0);
    EXPECT_EQ(g.chkTallennaLevylle->value(), 1);
    EXPECT_EQ(g.chkLeikeP->value(), 0);
    // The restored switch brings the watcher into its state.
    EXPECT_FALSE(g.lblLeikep->visible());
    EXPECT_FALSE(g.Timer1->enabled());
}

TEST_F(Tilimuunnin, ExitEndsAtOnceWithoutSaving)
{
    frmSepaksi& f = kaynnista();
    f.cmdTallennaTulokset->press();
    const QByteArray tallennettu = lue(tilatiedosto());
    // Without this check a save that wrote nothing would pass, because two missing files also
    // compare as equal.
    ASSERT_FALSE(tallennettu.isEmpty());

    f.cmdMuunna->press();
    // Together with the new conversion this makes the window differ from the file, so a save on
    // exit would change the bytes compared below.
    f.txtTili->setText(QStringLiteral("menetetään"));
    f.cmdPoistu->press();

    EXPECT_TRUE(forms::seams::endRequested());
    EXPECT_EQ(lue(tilatiedosto()), tallennettu);
    // Exit also unloads the window; it does not merely ask for the end.
    EXPECT_TRUE(forms::loadedForms().isEmpty());
}

TEST_F(Tilimuunnin, ResultsToNotepadSavesInTheCompanyFolderAndOpensTheFile)
{
    // Set before the start, so that the state file belongs to the company folder and not to the
    // program folder.
    YritysKansio = yritysKansio();
    frmSepaksi& f = kaynnista();
    f.cmdMuunna->press();
    f.cmdTuloksetMuistioon->press();

    const QString polku = yritysKansio() + QStringLiteral("sepaksi.txt");
    EXPECT_TRUE(lue(polku).startsWith("chkLeikeP = 1\r\n"));
    EXPECT_FALSE(QFile::exists(tilatiedosto()));
    // Under the seams the start of Notepad is recorded with its target, and no program is opened.
    const auto kaynnistetyt = forms::seams::started();
    ASSERT_EQ(kaynnistetyt.size(), 1);
    EXPECT_EQ(kaynnistetyt[0].kind, QStringLiteral("notepad"));
    EXPECT_EQ(kaynnistetyt[0].target, polku);
}

TEST_F(Tilimuunnin, EveryControlIsVisibleInsideTheWindowWithoutOverlap)
{
    frmSepaksi& f = kaynnista();
    // The result list and the clipboard label are filled first, so the window is examined as it
    // looks in use.
    f.cmdMuunna->press();
    forms::clipboardSetText(QStringLiteral("abc"));
    f.Timer1->fireTick();

    const QString kuva = tilapaisKansio() + QStringLiteral("frmSepaksi.png");
    ASSERT_TRUE(forms::seams::screenshot(&f, kuva));
    if (qEnvironmentVariableIsSet("KOLVEK_KUVAKANSIO"))
        forms::seams::screenshot(&f, qEnvironmentVariable("KOLVEK_KUVAKANSIO") + QStringLiteral("/frmSepaksi.png"));
    EXPECT_FALSE(QImage(kuva).isNull());

    EXPECT_EQ(f.caption(),
              QStringLiteral("Halvorint - Pankkitilinumero suomalaisesta IBAN tiliksi ja BIC koodiksi - Versio 26.8.2014"));
    // paikat and paikkojenAvaimet grow together, so one index gives a rectangle and its key.
    // avaimet also takes the controls without a widget, which have no place to check.
    QStringList avaimet, paikkojenAvaimet;
    QList<QRect> paikat;
    for (forms::Control* c : f.controls()) {
        avaimet << c->key();
        QWidget* w = c->widget();
        if (!w)
            continue;
        EXPECT_TRUE(w->isVisible()) << c->key().toStdString();
        // Positions are turned into the client area's coordinates, so that controls with different
        // parents can be compared.
        const QRect r(w->mapTo(f.client(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(f.client()->rect().contains(r)) << c->key().toStdString();
        // Catches a collapsed control, which could otherwise lie inside the window and overlap
        // nothing.
        EXPECT_GT(r.width(), 10) << c->key().toStdString();
        // Each rectangle is compared with those before it, so a pair is tested once: the third
        // control against two others. Controls that merely stand edge to edge do not intersect.
        for (int i = 0; i < paikat.size(); ++i)
            EXPECT_FALSE(paikat[i].intersects(r)) << c->key().toStdString() << " / " << paikkojenAvaimet[i].toStdString();
        paikat << r;
        paikkojenAvaimet << c->key();
    }
    // The list is exact in content and order, so adding, removing or moving a control means
    // changing it here too.
    EXPECT_EQ(avaimet, (QStringList{"Timer1", "chkLeikeP", "cmdTuloksetMuistioon", "cmdTallennaTulokset",
                                    "chkTallennaLevylle", "chkSailyta", "cmdTyhjennaTuloslista", "cmdLeikepoydalta",
                                    "cmdPoistu", "cmdLeikepoydalle", "cmdMuunna", "txtTulos", "txtTili", "lblLeikep",
                                    "Label3", "Label2", "Label1"}));
    // These two settings are what the Enter and Esc test depends on.
    EXPECT_TRUE(f.cmdMuunna->isDefault());
    EXPECT_TRUE(f.cmdPoistu->isCancel());
}

} // namespace
