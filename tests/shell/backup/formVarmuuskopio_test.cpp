// "Varmuuskopio": the older diskette backup's destination, its answer rules
// and varmkop.oma.

#include "shell/backup/formVarmuuskopio.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/textfile.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace kolvek;

namespace {

// Asks for the destination of the older backup through the modal dialog and checks the answer that
// comes back: "A:\" for the drive, the folder without its closing slash, or an empty string on
// cancel. The driver given to kysy fills in and closes the dialog while fe_KysyVarmuuskopionKohde
// waits for it. The choice passes from one opening to the next through varmkop.oma in the company
// folder, which is why the tests open the dialog several times and also write that file
// themselves.
class VarmuuskopionKohde : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        YritysNimi = QStringLiteral("beta");
    }
    // The driver holds aja by reference, which is enough because it runs before the function
    // asking for the destination returns.
    QString kysy(const std::function<void(formVarmuuskopio&)>& aja)
    {
        forms::seams::setModalDriver(QStringLiteral("formVarmuuskopio"),
                                     [&](forms::Form& f) { aja(static_cast<formVarmuuskopio&>(f)); });
        return fe_KysyVarmuuskopionKohde(QStringLiteral("Varmuuskopioidaan yrityksen beta Laskutustietokanta 2007.zeb"));
    }
    QString tila() const { return yritysKansio() + QStringLiteral("varmkop.oma"); }
};

TEST_F(VarmuuskopionKohde, TheDriveOrAFolderIsAnsweredAndTheChoiceKeptForNextTime)
{
    const QString kansio = tilapaisKansio() + QStringLiteral("kopiot");
    QDir().mkpath(kansio);
    EXPECT_EQ(kysy([&](formVarmuuskopio& d) {
                  EXPECT_EQ(d.caption(), QStringLiteral("Varmuuskopio"));
                  // There is no varmkop.oma yet, so the drive is the choice to begin with.
                  EXPECT_TRUE(d.optAasemaan->value());
                  if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("levyke")); !kuvat.isEmpty())
                      forms::seams::screenshot(&d, kuvat + QStringLiteral("formVarmuuskopio.png"));
                  // Setting the folder text moves the choice from the drive to the folder; no
                  // option is clicked.
                  d.txtHakemisto->setText(kansio + u'/');
                  EXPECT_TRUE(d.optHakemistoon->value());
                  d.cmdTee->press();
              }),
              kansio);
    // The three lines are the drive option, the folder option and the folder as typed. The file
    // keeps the slash of "kopiot/", while the answer above is "kopiot" without it.
    EXPECT_EQ(vb::readLines(tila()), (QStringList{QStringLiteral("False"), QStringLiteral("True"), kansio + u'/'}));
    // The dialog is unloaded after the answer, so the next opening has to take its choices from
    // the file.
    EXPECT_EQ(forms::findForm(QStringLiteral("formVarmuuskopio")), nullptr);

    // Read back ("Tosi" is true as well); the drive answers "A:\".
    vb::writeLines(tila(), {QStringLiteral("Tosi"), QStringLiteral("False"), QStringLiteral("/x")});
    // The folder "/x" comes back into its field even though the drive is chosen, and it does not
    // affect the answer.
    EXPECT_EQ(kysy([](formVarmuuskopio& d) {
                  EXPECT_TRUE(d.optAasemaan->value());
                  EXPECT_EQ(d.txtHakemisto->text(), QStringLiteral("/x"));
                  d.cmdTee->press();
              }),
              QStringLiteral("A:\\"));
    // QString() equals any empty string here, so the check covers an empty answer whether or not
    // it is null.
    EXPECT_EQ(kysy([](formVarmuuskopio& d) { d.cmdPeruuta->press(); }), QString());
}

// A folder whose name holds letters 1252 lacks is offered as it was chosen,
// and so is one an editor wrote into the file in UTF-8.
TEST_F(VarmuuskopionKohde, AFolderOfAnyLettersIsOfferedNextTimeAsChosen)
{
    // Greek, Cyrillic and Polish letters stand beside Finnish ones, so no single-byte code page
    // holds the whole name. The closing slash is there to be dropped from the answer.
    const QString kansio = tilapaisKansio() + QStringLiteral("Λόγος ООО Gdańsk Äijä/");
    QDir().mkpath(kansio);
    EXPECT_EQ(kysy([&](formVarmuuskopio& d) {
                  d.txtHakemisto->setText(kansio);
                  d.cmdTee->press();
              }),
              kansio.chopped(1));
    // Reads what the dialog itself wrote in the round above, and cancels after looking.
    EXPECT_EQ(kysy([&](formVarmuuskopio& d) {
                  EXPECT_EQ(d.txtHakemisto->text(), kansio);
                  EXPECT_TRUE(d.optHakemistoon->value());
                  d.cmdPeruuta->press();
              }),
              QString());

    // The dialog's own file is replaced by the same three lines in plain UTF-8, without a byte
    // order mark. It is closed before the dialog opens, so that the text has reached the disk.
    QFile f(tila());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((QStringLiteral("False\r\nTrue\r\n") + kansio + QStringLiteral("\r\n")).toUtf8());
    f.close();
    EXPECT_EQ(kysy([&](formVarmuuskopio& d) {
                  EXPECT_EQ(d.txtHakemisto->text(), kansio);
                  d.cmdPeruuta->press();
              }),
              QString());
}

// A folder that does not exist is offered to be made; refused, the dialog
// stays with the folder dialog open.
TEST_F(VarmuuskopionKohde, AMissingFolderIsMadeOnYesAndOnNoTheDialogStays)
{
    // The question quotes the folder as typed, with its slash; the answer after Yes comes without
    // it.
    const QString uusi = tilapaisKansio() + QStringLiteral("uusi/");
    forms::seams::expectMessage(QStringLiteral("Hakemistoa '") + uusi + QStringLiteral("' ei löydy\nLuodaanko se ?"),
                                forms::vbYes);
    EXPECT_EQ(kysy([&](formVarmuuskopio& d) {
                  d.txtHakemisto->setText(uusi);
                  d.cmdTee->press();
              }),
              uusi.chopped(1));
    EXPECT_TRUE(QFileInfo(uusi).isDir());

    // One press goes through three steps: the question answered No, the notice asking for a
    // folder, and the folder dialog, which is cancelled. All three answers are queued before the
    // dialog is shown.
    const QString puuttuu = tilapaisKansio() + QStringLiteral("puuttuu");
    forms::seams::expectMessage(QStringLiteral("Hakemistoa '") + puuttuu + QStringLiteral("' ei löydy"), forms::vbNo);
    forms::seams::expectMessage(QStringLiteral("Hakemistoa ") + puuttuu + QStringLiteral("ei löydy:anna hakemisto"));
    forms::seams::nextCancel();
    bool jai = false;
    EXPECT_EQ(kysy([&](formVarmuuskopio& d) {
                  d.txtHakemisto->setText(puuttuu);
                  d.cmdTee->press();
                  // Noted inside the driver, since the dialog has been closed by the time kysy
                  // returns.
                  jai = d.visible();
                  d.cmdPeruuta->press();
              }),
              QString());
    EXPECT_TRUE(jai);
    const QList<forms::seams::DialogShown> dialogit = forms::seams::dialogsShown();
    // Asserted, because the lines below read the first element.
    ASSERT_EQ(dialogit.size(), 1);
    EXPECT_EQ(dialogit[0].title, QStringLiteral("Tallennetaan varmuuskopio hakemistoon"));
    EXPECT_EQ(dialogit[0].fileName, QStringLiteral("varmuus.kop"));
    EXPECT_EQ(dialogit[0].flags, 4);
    // A refused folder must not be left behind on disk.
    EXPECT_FALSE(QFileInfo::exists(puuttuu));
}

} // namespace
