/*
 * Drives the direct debit dialog, alone and through the invoice window's menu item, and checks
 * which input it refuses and what a run leaves behind. The tests of the dialog alone fetch the
 * form and press its buttons. The tests of a run first set a modal driver for the form, then
 * choose the menu item; the driver fills the form and presses a button while the menu handler
 * waits for the dialog. Expected boxes are queued with their answers before the press that brings
 * them. Results are read from Peruttu, the files, the printer's jobs and the error reports.
 */
#include "einvoicing/directdebit/frmSuoraveloitus.h"
#include "einvoicing/directdebit/suoraveloitustesti.h"

#include "invoicing/entry/frmLasku.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "shell/settings/perustiedot.h"

#include <QDir>
#include <QFile>

using namespace kolvek;

namespace {

// Adds to the shared fixture a form filled so that OK accepts it. A test of a refusal spoils one
// field after kelvollinen(), so the box it gets can come from that field alone.
class SuoraveloitusDialogi : public testtuki::SuoraveloitusTesti {
protected:
    QString tiedosto() const { return yritysKansio() + QStringLiteral("sv.txt"); }

    // Every check of "&OK" satisfied: numbers 1-9.
    void kelvollinen(frmSuoraveloitus& f) const
    {
        // OK asks for a limit by invoice number, by due date or by both. The number limit is
        // enough, so the date boxes can stay as they are.
        f.chkRajausLsno->setValue(1);
        f.txtEka->setText(QStringLiteral("1"));
        f.txtVika->setText(QStringLiteral("9"));
        f.txtSvTiedosto->setText(tiedosto());
        f.txtPalvelutunnus->setText(QStringLiteral("123456789"));
        // The last digit matters: 123456-785 passes here, while 123456-786 is refused in the test
        // of OK's checks.
        f.txtTili->setText(QStringLiteral("123456-785"));
        f.txtAsiakaskortisto->setText(asiakaskortisto());
    }

    // Returns when the dialog is closed and the run after it has ended, so a test can look at the
    // results on the next line. The modal driver must be set before the call, as nothing else
    // presses a button in the dialog.
    static void valikosta() { forms::get<frmLasku>().mnuSuoraveloitus->choose(); }
};

TEST_F(SuoraveloitusDialogi, OpensWithTheSubjectCodesAndTheBasicSettingsThenItsSavedState)
{
    frmSuoraveloitus& f = forms::get<frmSuoraveloitus>();
    EXPECT_EQ(f.caption(), QStringLiteral("Suoraveloituspyyntötiedoston luonti"));
    // The empty entry at 0 and 21 others, which is just the number of codes from 70 to 90 with
    // none skipped.
    ASSERT_EQ(f.cboAihekoodi->listCount(), 22);
    EXPECT_EQ(f.cboAihekoodi->list(0), QString());
    EXPECT_EQ(f.cboAihekoodi->list(1), QStringLiteral("70 vuokra"));
    EXPECT_EQ(f.cboAihekoodi->list(21), QStringLiteral("90 muut"));
    EXPECT_EQ(f.cboAihekoodi->text(), QStringLiteral("89 lasku"));
    EXPECT_TRUE(f.optSuoraveloitus->value());
    EXPECT_EQ(f.txtTili->text(), QStringLiteral("123456-785"));
    EXPECT_EQ(f.txtAsiakaskortisto->text(), Perustieto(QStringLiteral("ASIAKKAAT")));
    EXPECT_TRUE(f.lblSvTiedosto->caption().startsWith(QStringLiteral("luotavan suoraveloituspyyntötiedoston nimi, esim. ")));
    // The state file written below shows only in a form that is loaded after it, so the first one
    // has to go before the second is fetched.
    forms::Unload(f);

    // One control a line, as name = value. The card file is left out on purpose: the last check
    // shows that a control the file does not name keeps its basic setting.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("suoravel.oma"),
                     "txtTili = 800011-1230\r\ncboAihekoodi = 70 vuokra\r\noptSuoralasku = True\r\n");
    frmSuoraveloitus& g = forms::get<frmSuoraveloitus>();
    EXPECT_EQ(g.txtTili->text(), QStringLiteral("800011-1230"));
    EXPECT_EQ(g.cboAihekoodi->text(), QStringLiteral("70 vuokra"));
    EXPECT_TRUE(g.optSuoralasku->value());
    EXPECT_EQ(g.txtAsiakaskortisto->text(), Perustieto(QStringLiteral("ASIAKKAAT")));
}

// The steps build on each other: each mends what the step before was refused for and leaves the
// later faults in place. A check moved in the order would bring another box than the one the step
// expects.
TEST_F(SuoraveloitusDialogi, OkChecksInItsOrderAndKeepsTheDialogOpenUntilAllPass)
{
    frmSuoraveloitus& f = forms::get<frmSuoraveloitus>();
    f.Show();
    // Four faults wait here from the start: a name of blanks only, a service code of eight digits,
    // an account with a wrong last digit and a card file that is not there. The limits are not
    // given at all yet.
    f.txtSvTiedosto->setText(QStringLiteral("  "));
    f.txtPalvelutunnus->setText(QStringLiteral("12345678"));
    f.txtTili->setText(QStringLiteral("123456-786"));
    f.txtAsiakaskortisto->setText(yritysKansio() + QStringLiteral("eiole.zoc"));
    // An accepted OK leaves 0 here, so the value set now tells after each refusal that the press
    // did not count as acceptance.
    Peruttu = -1;
    const QString tanaan = QStringLiteral("1.3.2005");
    const QString puuttuva = yritysKansio() + QStringLiteral("puuttuu");
    const struct {
        std::function<void()> korjaus; // what the user mends before pressing OK
        QString viesti;
        int vastaus;
    } vaiheet[] = {
        {[] {}, QStringLiteral("Valitse rajaus joko Laskunnumeron tai Eräpäivän tai molempien mukaan"), forms::vbOK},
        {[&] { f.chkRajausLsno->setValue(1); }, QStringLiteral("Määritä laskunnumerorajat"), forms::vbOK},
        {[&] {
             // The number limits are mended, but the date limit is ticked with its end still
             // missing. The missing end is told first; the bad start date x gets its own box in
             // the next step.
             f.txtEka->setText(QStringLiteral("1"));
             f.txtVika->setText(QStringLiteral("9"));
             f.chkRajausErapvm->setValue(1);
             f.txtAlkupaiva->setText(QStringLiteral("x"));
         },
         QStringLiteral("Määritä päivämäärärajat"), forms::vbOK},
        {[&] { f.txtLoppupaiva->setText(QStringLiteral("31.3.2005")); },
         QStringLiteral("Määritä alkupäivä esim. muodossa ") + tanaan, forms::vbOK},
        {[&] {
             // The start is mended and the end spoilt in one step: March has no day 32, so the end
             // date's own check has to catch it.
             f.txtAlkupaiva->setText(QStringLiteral("1.3.2005"));
             f.txtLoppupaiva->setText(QStringLiteral("32.3.2005"));
         },
         QStringLiteral("Määritä loppupäivä esim. muodossa ") + tanaan, forms::vbOK},
        {[&] { f.txtLoppupaiva->setText(QStringLiteral("31.3.2005")); },
         QStringLiteral("Syötä suoraveloituspyyntötiedoston nimi"), forms::vbOK},
        {[&] { f.txtSvTiedosto->setText(puuttuva + QStringLiteral("/sv.txt")); },
         QStringLiteral("Hakemistoa ") + puuttuva
             + QStringLiteral(" ei ole olemassa. Syötä tiedostonimeen sellainen polku, joka on olemassa."),
         forms::vbOK},
        {[&] { f.txtSvTiedosto->setText(tiedosto()); },
         QStringLiteral("Anna palvelutunnus yhdeksän numeron pituisena."), forms::vbOK},
        {[&] { f.txtPalvelutunnus->setText(QStringLiteral("12345678x")); },
         QStringLiteral("Anna palvelutunnus yhdeksän numeron pituisena."), forms::vbOK},
        {[&] { f.txtPalvelutunnus->setText(QStringLiteral("123456789")); },
         QStringLiteral("Pankkitili 123456-786 ei ole kelvollinen. Syötä se muodossa: 101710-122"), forms::vbOK},
        {[&] { f.txtTili->setText(QStringLiteral("313130-1234")); },
         QStringLiteral("Pankkitili 313130-1234 ei ole kelvollinen. Syötä se muodossa: 101710-122"), forms::vbOK},
        {[&] { f.txtTili->setText(QStringLiteral("313130-1230")); },
         QStringLiteral("Asiakaskortistoa ") + yritysKansio() + QStringLiteral("eiole.zoc ei ole levyllä."), forms::vbOK},
        {[&] {
             // From here on the fields pass and OK goes on to its questions. An answer of No must
             // keep the dialog open just as a faulty field does.
             f.txtAsiakaskortisto->setText(asiakaskortisto());
             f.optSuoralasku->setValue(true);
         },
         QStringLiteral("Tallennetaan suoralaskuaineisto."), forms::vbNo},
        {[&] {
             // This step brings two boxes. The first is queued here and answered Yes, and the loop
             // queues the second after it, so the queue has the order in which the boxes come.
             f.chkPeruutus->setValue(1);
             forms::seams::expectMessage(QStringLiteral("Tallennetaan suoralaskuaineisto."), forms::vbYes);
         },
         QStringLiteral("Olet tallentamassa suoraveloituksen PERUUTUSAINEISTOA. Jatketaanko?"), forms::vbNo},
    };
    for (const auto& v : vaiheet) {
        SCOPED_TRACE(v.viesti.toStdString());
        v.korjaus();
        forms::seams::expectMessage(v.viesti, v.vastaus);
        f.cmdOK->press();
        // An expectation left over means that its box never came. It would also be there to
        // disturb the next step, so the queue is looked at after every press.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(f.visible());
        EXPECT_EQ(Peruttu, -1);
    }
    // The state is saved by an accepted OK only: after all the refused presses there is still no
    // file.
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("suoravel.oma")));
    forms::seams::expectMessage(QStringLiteral("Tallennetaan suoralaskuaineisto."), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Olet tallentamassa suoraveloituksen PERUUTUSAINEISTOA."), forms::vbYes);
    f.cmdOK->press();
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(Peruttu, 0);
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    // The list also has the boxes of the refused presses, so the two of the last press are taken
    // from its end. The size is asserted first because size() - 2 would be a bad index in a
    // shorter list.
    ASSERT_GE(laatikot.size(), 2);
    EXPECT_EQ(laatikot[laatikot.size() - 2].title, QStringLiteral("SUORALASKU"));
    EXPECT_EQ(laatikot.last().title, QStringLiteral("PERUUTUSAINEISTON MUODOSTUS"));
    EXPECT_EQ(laatikot.last().buttons, forms::vbYesNo | forms::vbCritical);
    const QByteArray tila = lueTiedosto(yritysKansio() + QStringLiteral("suoravel.oma"));
    // The account is the one mended during the steps, not the one the form opened with, and a
    // ticked box is stored as 1.
    EXPECT_TRUE(tila.contains("txtTili = 313130-1230\r\n"));
    EXPECT_TRUE(tila.contains("chkPeruutus = 1\r\n"));
}

TEST_F(SuoraveloitusDialogi, BrowseTakesAnExistingCardFileInLowerCase)
{
    frmSuoraveloitus& f = forms::get<frmSuoraveloitus>();
    // Capitals in the name make the lower-casing visible. The whole path is lowered, folder
    // included, as the comparison with toLower() shows.
    const QString valittu = yritysKansio() + QStringLiteral("Toinen.ZOC");
    forms::seams::nextFile(valittu);
    f.cmdSelaaAsiakaskortisto->press();
    EXPECT_EQ(f.txtAsiakaskortisto->text(), valittu.toLower());
    const forms::seams::DialogShown d = forms::seams::dialogsShown().last();
    EXPECT_EQ(d.title, QStringLiteral("Valitse asiakaskortisto"));
    EXPECT_EQ(d.filter, QStringLiteral("Asiakaskortistot (*.zoc)|*.zoc||"));
    EXPECT_EQ(d.initDir, yritysKansio());
    // A cancelled file dialog must leave the earlier choice in the box and not empty it.
    forms::seams::nextCancel();
    f.cmdSelaaAsiakaskortisto->press();
    EXPECT_EQ(f.txtAsiakaskortisto->text(), valittu.toLower());
}

TEST_F(SuoraveloitusDialogi, MenuWritesTheFileEndsTheLogAndPrintsTheList)
{
    se_KytkeSuoraveloitus();
    lisaaMaksaja(QStringLiteral("601"), QStringLiteral("Aalto Oy"), QStringLiteral("123456-785"));
    lisaaOtsikko(QStringLiteral("1"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 123.45);
    // The negative total cannot be requested from the payer, so this invoice is the one problem in
    // the log and the one invoice left out in the closing box.
    lisaaOtsikko(QStringLiteral("2"), QStringLiteral("601"), QStringLiteral("15.3.2005"), -5.0);
    // The driver runs inside valikosta() below, while this scope is alive, so it may capture by
    // reference.
    forms::seams::setModalDriver(QStringLiteral("frmSuoraveloitus"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmSuoraveloitus&>(lomake);
        kelvollinen(f);
        f.chkAvaamuistiossa->setValue(1);
        // Pictures are taken only when kuvaKansio() gives a folder; otherwise the test runs the
        // same without them.
        if (const QString k = testtuki::kuvaKansio(QStringLiteral("suoraveloitus")); !k.isEmpty())
            forms::seams::screenshot(&f, k + QStringLiteral("frmSuoraveloitus.png"));
        f.cmdOK->press();
    });
    // No keeps the log off the paper, so the single print job counted below must be the list of
    // requests.
    forms::seams::expectMessage(QStringLiteral("Pulmia 1 kpl."), forms::vbNo);
    const QString loppu = QStringLiteral("Suoraveloituspyyntö-tiedosto ") + tiedosto()
                          + QStringLiteral(" tehty.\nPyyntöjä 1 kpl, pois jätettyjä laskuja 1 kpl.\n"
                                           "Tulostetaanko paperille?");
    forms::seams::expectMessage(loppu, forms::vbYes);
    valikosta();
    EXPECT_EQ(forms::seams::shownBoxes().last().prompt, loppu);
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Suoraveloituspyyntöjen luonti"));
    // The first record, one request and the last record: invoice 2 has left no trace in the file.
    EXPECT_EQ(tietueet(tiedosto()).size(), 3);
    ASSERT_EQ(printer::Printer().jobs().size(), 1u);
    bool summa = false;
    // The total is that of invoice 1 alone; with invoice 2 counted in, it would be 118,45.
    for (const auto& op : printer::Printer().recorded())
        summa = summa || op.text == QStringLiteral("Yhteensä:   123,45");
    EXPECT_TRUE(summa);
    const QList<forms::seams::Started> ohjelmat = forms::seams::started();
    ASSERT_EQ(ohjelmat.size(), 1);
    EXPECT_EQ(ohjelmat[0].kind, QStringLiteral("notepad"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmSuoraveloitus")), nullptr);
    // QFile::copy does not overwrite, so a paper list already in the picture folder stays as it
    // is.
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("suoraveloitus")); !k.isEmpty())
        QFile::copy(printer::Printer().lastOutputFile(), k + QStringLiteral("paperilista.pdf"));
}

TEST_F(SuoraveloitusDialogi, ARunWithoutRequestsSaysHowManyWereLeftOutAndMakesNoFile)
{
    se_KytkeSuoraveloitus();
    lisaaMaksaja(QStringLiteral("601"), QStringLiteral("Aalto Oy"), QStringLiteral("123456-785"));
    struct {
        const char* nimi;
        const char* vika;
        const char* loki;
        QString viesti;
    } const tapaukset[] = {
        {"every invoice left out", "9", "Pulmia 5 kpl.",
         QStringLiteral("Yhtään suoraveloituspyyntöä ei kirjoitettu, joten tiedostoa ") + tiedosto()
             + QStringLiteral(" ei tehty.\nPois jätettyjä laskuja 5 kpl.")},
        {"no invoice in the range", "0", "Ei pulmia.",
         QStringLiteral("Yhtään suoraveloituspyyntöä ei kirjoitettu, joten tiedostoa ") + tiedosto()
             + QStringLiteral(" ei tehty.\nRajaukseen ei osunut yhtään laskua.")},
    };
    // The due date is a word and no date, which keeps every one of the five from becoming a
    // request.
    for (int i = 1; i <= 5; ++i)
        lisaaOtsikko(QString::number(i), QStringLiteral("601"), QStringLiteral("heti"), 10.0);
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        forms::seams::setModalDriver(QStringLiteral("frmSuoraveloitus"), [&](forms::Form& lomake) {
            auto& f = static_cast<frmSuoraveloitus&>(lomake);
            kelvollinen(f);
            f.txtVika->setText(QString::fromLatin1(t.vika));
            f.chkAvaamuistiossa->setValue(1);
            f.cmdOK->press();
        });
        // A log with problems asks whether to print it, and No is the answer here. Without
        // problems there is nothing to ask, and the box is answered with OK.
        forms::seams::expectMessage(QString::fromUtf8(t.loki), t.vika[0] == '0' ? forms::vbOK : forms::vbNo);
        forms::seams::expectMessage(t.viesti);
        // The boxes are looked at by their growth, so that last() below cannot be a box shown
        // before this round.
        const qsizetype ennen = forms::seams::shownBoxes().size();
        valikosta();
        ASSERT_GT(forms::seams::shownBoxes().size(), ennen);
        EXPECT_EQ(forms::seams::shownBoxes().last().prompt, t.viesti);
        EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Suoraveloituspyyntöjen luonti"));
        EXPECT_FALSE(QFile::exists(tiedosto()));
        // Opening in Notepad was ticked, but with no file made there is nothing to open.
        EXPECT_TRUE(forms::seams::started().isEmpty());
        EXPECT_TRUE(printer::Printer().jobs().empty());
        EXPECT_EQ(forms::findForm(QStringLiteral("frmSuoraveloitus")), nullptr);
    }
}

TEST_F(SuoraveloitusDialogi, MenuReportsAFailedRunUnderTheInvoiceWindowAndKeepsTheEarlierFile)
{
    se_KytkeSuoraveloitus();
    // Stands for the result of an earlier run. It must come through the failed run byte for byte,
    // so a run may not touch the file before it has succeeded.
    kirjoitaTiedosto(tiedosto(), "aiempi\r\n");
    // A customer card file that is no database fails the run once it starts.
    const QString rikki = yritysKansio() + QStringLiteral("rikki.zup");
    // The file exists, so the dialog's check of the card file passes and the failure comes only
    // when the run opens it as a database.
    kirjoitaTiedosto(rikki, "ei tietokanta\r\n");
    forms::seams::setModalDriver(QStringLiteral("frmSuoraveloitus"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmSuoraveloitus&>(lomake);
        kelvollinen(f);
        f.txtAsiakaskortisto->setText(rikki);
        f.cmdOK->press();
    });
    valikosta();
    // The error is reported once, under the name of the menu handler in the invoice window, since
    // the dialog had already been accepted when the run failed.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 1146);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("frmLasku"));
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("mnuSuoraveloitus_Click"));
    EXPECT_EQ(lueTiedosto(tiedosto()), QByteArray("aiempi\r\n"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmSuoraveloitus")), nullptr);
}

// A limit that is no number is told in the dialog, in the box to be mended,
// before anything runs.
TEST_F(SuoraveloitusDialogi, AnInvoiceNumberLimitThatIsNoNumberIsToldAndTheDialogStays)
{
    se_KytkeSuoraveloitus();
    kirjoitaTiedosto(tiedosto(), "aiempi\r\n");
    struct Tapaus {
        const char* eka;
        const char* vika;
        bool vikaKohdistetaan;
    };
    // Two of the end limits begin with the digit 9, so reading just the leading number would let
    // them pass; the whole text has to be digits. In the middle case the start is at fault and
    // must get the focus instead.
    for (const Tapaus& t : {Tapaus{"1", "9 OR 1=1", true}, Tapaus{"abc", "9", false}, Tapaus{"1", "9'", true}}) {
        SCOPED_TRACE(t.vika);
        bool kohdistettu = false;
        forms::seams::setModalDriver(QStringLiteral("frmSuoraveloitus"), [&](forms::Form& lomake) {
            auto& f = static_cast<frmSuoraveloitus&>(lomake);
            kelvollinen(f);
            f.txtEka->setText(QString::fromUtf8(t.eka));
            f.txtVika->setText(QString::fromUtf8(t.vika));
            forms::seams::expectMessage(QStringLiteral("Laskunnumerorajoissa saa olla vain numeroita."));
            f.cmdOK->press();
            // Taken while the driver runs, because the dialog is gone once valikosta() returns.
            kohdistettu = f.visible() && (t.vikaKohdistetaan ? f.txtVika : f.txtEka)->hasFocus();
            // A dialog left open would keep the menu handler waiting and the test would not end.
            // If OK has closed it, there is nothing to cancel.
            if (f.visible())
                f.cmdPeruuta->press();
        });
        valikosta();
        EXPECT_TRUE(kohdistettu);
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(lueTiedosto(tiedosto()), QByteArray("aiempi\r\n"));
    }
}

// The folder is looked at before the dialog closes: the run never starts
// on a file it cannot write, and the box is there to be mended.
TEST_F(SuoraveloitusDialogi, MenuWithAFolderThatDoesNotExistKeepsTheDialogOpenAndWritesNothing)
{
    se_KytkeSuoraveloitus();
    lisaaMaksaja(QStringLiteral("601"), QStringLiteral("Aalto Oy"), QStringLiteral("123456-785"));
    lisaaOtsikko(QStringLiteral("1"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 10.0);
    const QString puuttuva = yritysKansio() + QStringLiteral("puuttuu");
    bool kohdistettu = false;
    forms::seams::setModalDriver(QStringLiteral("frmSuoraveloitus"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmSuoraveloitus&>(lomake);
        kelvollinen(f);
        f.txtSvTiedosto->setText(puuttuva + QStringLiteral("/sv.txt"));
        // The focus is put on another box first, so finding it on the file name afterwards proves
        // that the refusal moved it.
        f.txtPalvelutunnus->setFocus();
        forms::seams::expectMessage(QStringLiteral("Hakemistoa ") + puuttuva
                                    + QStringLiteral(" ei ole olemassa. Syötä tiedostonimeen sellainen polku, joka "
                                                     "on olemassa."));
        f.cmdOK->press();
        kohdistettu = f.visible() && f.txtSvTiedosto->hasFocus();
        if (f.visible())
            f.cmdPeruuta->press();
    });
    valikosta();
    EXPECT_TRUE(kohdistettu);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    // The check must not make the folder itself, and the missing log and state files show that
    // neither the run nor the saving began.
    EXPECT_FALSE(QDir(puuttuva).exists());
    EXPECT_FALSE(QFile::exists(OhjelmaKansio + QStringLiteral("svlog.txt")));
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("suoravel.oma")));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmSuoraveloitus")), nullptr);
}

// The company folder holds the card file, but is none: the run would open
// the folder as the card file.
TEST_F(SuoraveloitusDialogi, MenuWithAFolderForTheCardFileTellsItIsNotOnDiskAndWritesNothing)
{
    se_KytkeSuoraveloitus();
    lisaaMaksaja(QStringLiteral("601"), QStringLiteral("Aalto Oy"), QStringLiteral("123456-785"));
    lisaaOtsikko(QStringLiteral("1"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 10.0);
    bool jai = false;
    forms::seams::setModalDriver(QStringLiteral("frmSuoraveloitus"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmSuoraveloitus&>(lomake);
        kelvollinen(f);
        // The path exists on disk, so a check that asks only whether something is there would
        // accept it; it has to be a file.
        f.txtAsiakaskortisto->setText(yritysKansio());
        forms::seams::expectMessage(QStringLiteral("Asiakaskortistoa ") + yritysKansio()
                                    + QStringLiteral(" ei ole levyllä."));
        f.cmdOK->press();
        jai = f.visible();
        if (f.visible())
            f.cmdPeruuta->press();
    });
    valikosta();
    EXPECT_TRUE(jai);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_FALSE(QFile::exists(tiedosto()));
}

TEST_F(SuoraveloitusDialogi, CancelOrTheCloseBoxRunsNothing)
{
    se_KytkeSuoraveloitus();
    for (const bool sulje : {false, true}) {
        SCOPED_TRACE(sulje ? "close box" : "cancel");
        // An earlier dialog's acceptance is no acceptance of this one.
        Peruttu = 0;
        forms::seams::setModalDriver(QStringLiteral("frmSuoraveloitus"), [&](forms::Form& lomake) {
            auto& f = static_cast<frmSuoraveloitus&>(lomake);
            // The form would pass OK as it is, so nothing but the way it is closed keeps the run
            // from starting.
            kelvollinen(f);
            if (sulje)
                f.close();
            else
                f.cmdPeruuta->press();
        });
        valikosta();
        // Both ways out must set this themselves, as it was 0 when the dialog opened.
        EXPECT_EQ(Peruttu, -1);
        EXPECT_FALSE(QFile::exists(ohjelmaKansio() + QStringLiteral("svlog.txt")));
        EXPECT_FALSE(QFile::exists(tiedosto()));
        EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("suoravel.oma")));
    }
}

} // namespace
