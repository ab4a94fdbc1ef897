// A company copied into another program folder, the old one gone: the
// journals write into its folder now, and every setting that keeps a path
// into the company's old folder names its folder now, with no path set by
// hand; a path elsewhere that is gone is kept as it was for its reader to
// tell.

#include "einvoicing/directdebittemplate/frmMaaritaSuoraveloitusLomake.h"
#include "invoicing/transfer/frmSiirtoTuo.h"
#include "invoicing/transfer/frmSiirtoVie.h"
#include "journals/invoicing/frmLaskutusPvk.h"
#include "journals/invoicing/frmLaskutusPvkKuunBrutto.h"
#include "journals/invoicing/frmLaskutusPvkTileittain.h"
#include "journals/invoicing/laskupvkkentat.h"
#include "journals/invoicing/laskutuspaivakirja.h"
#include "journals/database/frmRuudullePvk.h"
#include "journals/paivakirjatesti.h"
#include "journals/payments/frmSuoritusPvk.h"
#include "journals/payments/suorituspaivakirja.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "printouts/settings/frmLogo.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/settings/perustiedot.h"
#include "shell/settings/rsperustiedot.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

// Runs the journal dialogs and the setting readers against a company whose state files still hold
// paths into a folder that does not exist. SetUp adds one invoice and builds the old folder's path
// as a string, without creating the folder. Each test then writes such a path into a state file
// before the dialog or reader under test loads it, because the path is taken up at that point. The
// journal tests register modal drivers first and then start the journal, so the driver lambdas do
// their work inside that call and pass results out through captured locals.
class SiirrettyYritys : public testtuki::PaivakirjaTesti {
protected:
    void SetUp() override
    {
        PaivakirjaTesti::SetUp();
        se_KytkePaivakirjat();
        // The company folder ".../ohjelma/yritys/" as the older program kept
        // it, in the program folder it was copied from.
        vanha = tilapaisKansio() + QStringLiteral("vanhakone/ohjelma/yritys/");
        // The date lies inside the range 1.3.2005 to 31.3.2005 that the journal tests ask for, and
        // 100 + 24 gives the 124 that the payment test records against invoice 1001.
        erittely(QStringLiteral("1001"), QStringLiteral("15.3.2005"), QStringLiteral("1"), 100, 24);
    }

    void ruudulta()
    {
        // The journal's screen form is modal, so its driver has to be registered before the
        // journal starts; it just presses the exit button. The cast relies on the driver being
        // keyed by the same form name.
        forms::seams::setModalDriver(QStringLiteral("frmRuudullePvk"),
                                     [](forms::Form& f) { static_cast<frmRuudullePvk&>(f).cmdPoistu->press(); });
    }

    // A path ending in a slash, so a file name can be appended directly. The tests check that the
    // folder is still absent after a journal has run.
    QString vanha;
};

// Covers both directions of the setting: an absolute path into the old folder goes in, the dialog
// proposes the file in the company folder, and after OK the state file holds the bare file name.
TEST_F(SiirrettyYritys, TheInvoicingJournalProposesAndWritesItsFileInTheCompanyFolderNow)
{
    se_IniKirjoita(fe_LaskutusPvkTiedosto(), {}, QStringLiteral("txtPolku"), vanha + QStringLiteral("_siirto.zam"));
    QString ehdotettu;
    forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvk"), [&](forms::Form& f) {
        auto& d = static_cast<frmLaskutusPvk&>(f);
        // Taken before any field is filled in, so it is the path the dialog proposes by itself.
        // The driver never touches txtPolku, which leaves the written file's location to that
        // proposal.
        ehdotettu = d.txtPolku->text();
        d.txtAlkaen->setText(QStringLiteral("1.3.2005"));
        // The handler is called directly, and the end date is set after it, so the range ends on
        // 31.3.2005 whatever the handler does to that box.
        d.txtAlkaen->LostFocus();
        d.txtPaattyen->setText(QStringLiteral("31.3.2005"));
        d.txtEkaTosno->setText(QStringLiteral("7"));
        d.txtMyyntisaamistili->setText(QStringLiteral("1500"));
        d.txtAMNtili(0)->setText(QStringLiteral("3000"));
        d.txtMAtili(0)->setText(QStringLiteral("2939"));
        d.optTapaALVlaskukohtaisesti->setValue(true);
        d.cmdOK->press();
    });
    ruudulta();
    LaskutuspaivakirjaNyt();
    // The streamed text is evaluated only when the assertion fails, that is when the list has a
    // first report, so front() is not called on an empty list.
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    EXPECT_EQ(ehdotettu, polku());
    // One invoice gives three rows here, with three accounts filled in above: 1500, 3000 and 2939.
    EXPECT_EQ(rivit(polku(), LaskutuspaivakirjanTaulu).size(), 3);
    // Guards against the journal passing the other checks while also having created the old folder
    // along the way.
    EXPECT_FALSE(vb::folderExists(vanha));
    // Kept relative to the company folder from now on.
    EXPECT_EQ(fe_LueIniHiljaa(fe_LaskutusPvkTiedosto(), {}, QStringLiteral("txtPolku")), QStringLiteral("_siirto.zam"));
}

TEST_F(SiirrettyYritys, ThePaymentJournalWritesItsFileInTheCompanyFolderNow)
{
    // The expected file is spelled out under another name than in the invoicing test, so the
    // result cannot be mistaken for that journal's file.
    const QString polku2 = yritysKansio() + QStringLiteral("_siirto2.zam");
    se_IniKirjoita(yritysKansio() + QStringLiteral("suorpvk.oma"), {}, QStringLiteral("txtPolku"),
                   vanha + QStringLiteral("_siirto2.zam"));
    // The payment is dated 10.3.2005, within the range given in the dialog, and covers the
    // invoice's whole 124. With a date outside the range the journal would have nothing from this
    // row to write.
    lisaa(QStringLiteral("Reskontra"),
          {{QStringLiteral("Suorituksen tositenumero"), QStringLiteral("501")},
           {QStringLiteral("Viimeisin suorituspäivä"), QStringLiteral("10.3.2005")},
           {QStringLiteral("Laskunnumero"), QStringLiteral("1001")},
           {QStringLiteral("Asiakkaan nimi"), QStringLiteral("Matti")},
           {QStringLiteral("Asiakasnumero"), QStringLiteral("1")},
           {QStringLiteral("Suorituksen istunto"), QStringLiteral("S501")},
           {QStringLiteral("Pankkitili"), QStringLiteral("1910")},
           {QStringLiteral("Viimeisin suoritus mk"), 124.0},
           {QStringLiteral("Suoritusta mk"), 124.0}});
    QString ehdotettu;
    forms::seams::setModalDriver(QStringLiteral("frmSuoritusPvk"), [&](forms::Form& f) {
        auto& d = static_cast<frmSuoritusPvk&>(f);
        ehdotettu = d.txtPolku->text();
        d.txtAlkaen->setText(QStringLiteral("1.3.2005"));
        d.txtPaattyen->setText(QStringLiteral("31.3.2005"));
        d.txtMyyntisaamiset->setText(QStringLiteral("1500"));
        d.txtSaadutEnnakot->setText(QStringLiteral("2600"));
        d.txtTositelaji->setText(QStringLiteral("SU"));
        d.cmdOK->press();
    });
    ruudulta();
    EXPECT_TRUE(Suorituspaivakirja());
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    EXPECT_EQ(ehdotettu, polku2);
    // Checks just that rows landed in the expected file; their number and contents are not this
    // test's concern.
    EXPECT_FALSE(rivit(polku2, SuorituspaivakirjanTaulu).isEmpty());
    EXPECT_FALSE(vb::folderExists(vanha));
}

// A journal path elsewhere whose folder is gone: one box naming the folder
// and the box that sets it, the dialog stays, and nothing is written.
TEST_F(SiirrettyYritys, AJournalPathInAFolderThatIsGoneIsToldAndTheDialogStays)
{
    // Kept without a trailing slash because the expected message names the folder in exactly this
    // form; the slash is added where the file name is joined on.
    const QString poissa = tilapaisKansio() + QStringLiteral("verkkolevy/kp");
    se_IniKirjoita(fe_LaskutusPvkTiedosto(), {}, QStringLiteral("txtPolku"), poissa + QStringLiteral("/_siirto.zam"));
    // Starts as false, so the test also fails if the driver never runs.
    bool jai = false;
    forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvk"), [&](forms::Form& f) {
        auto& d = static_cast<frmLaskutusPvk&>(f);
        d.txtAlkaen->setText(QStringLiteral("1.3.2005"));
        d.txtPaattyen->setText(QStringLiteral("31.3.2005"));
        // The expectation must be queued before OK is pressed, since the box comes up during that
        // press. The whole text is compared, including the folder and the name of the box that
        // sets the path.
        forms::seams::expectMessage(QStringLiteral("Kansiota ") + poissa
                                    + QStringLiteral(" ei ole, joten päiväkirjaa ei voi tallentaa sinne.\n\nPolku "
                                                     "asetetaan: Laskutuspäiväkirja, kohta Laskutuspäiväkirja "
                                                     "tallennetaan nimellä."));
        d.cmdOK->press();
        // Visibility is read between OK and cancel: after the cancel the dialog would be gone in
        // either case. The cancel is also what lets the modal call return.
        jai = d.visible();
        d.cmdPeruuta->press();
    });
    LaskutuspaivakirjaNyt();
    // An expectation left pending would mean that the box was never shown.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(jai);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_FALSE(vb::folderExists(poissa));
}

// Every setting that keeps a path, each with its own reader: a path into the
// company's old folder (gone) is read in the company folder now; one
// elsewhere that is gone is read as it was.
TEST_F(SiirrettyYritys, EverySettingThatKeepsAPathFollowsTheCompanyAndOneElsewhereStaysAsItWas)
{
    const QString k = yritysKansio();
    // Returns a deferred reader, so the value is fetched after the test has written the setting.
    // Capturing the bare pointer works because the keys are string literals, which live as long as
    // the program.
    const auto perus = [](const char* avain) {
        return std::function<QString()>([avain] { return Perustieto(QString::fromUtf8(avain)); });
    };
    const auto rs = [](const QString& avain) {
        return std::function<QString()>([avain] { return RsPerustieto(avain); });
    };
    // A dialog's box as its Form_Load fills it from its state file.
    const auto ruutu = [](auto haeLomake) {
        // Each call fetches the form anew, copies the text while the box still exists and then
        // unloads the form. Without the unload, the second read of a setting could show the text
        // left from the first.
        return std::function<QString()>([haeLomake] {
            auto [lomake, laatikko] = haeLomake();
            const QString arvo = laatikko->text();
            forms::Unload(lomake);
            return arvo;
        });
    };
    // One row per setting: the state file, the key in it, the file name appended to whichever
    // folder is being tried, and the reader that gives back the resulting path.
    struct Asetus {
        QString tiedosto;
        QString avain;
        QString nimi;
        std::function<QString()> lue;
    };
    std::vector<Asetus> asetukset;
    const QString perusOma = k + QStringLiteral("perus.oma");
    for (const char* avain : {"ASIAKKAAT", "TUOTTEET", "LOMAKESOVITUS", "KUITTISOVITUS", "TILAUSSOVITUS",
                              "LÄHETESOVITUS"})
        asetukset.push_back({perusOma, QString::fromUtf8(avain), QStringLiteral("tiedosto.x"), perus(avain)});
    QStringList rsAvaimet{QStringLiteral("MAKSUMUISTUTUS"), QStringLiteral("TILIOTE"), QStringLiteral("TILIOTETEKSTI"),
                          QStringLiteral("OLETUSHAKEMISTO0")};
    // Adds the numbered keys 1 to 8 to the four above, which makes twelve from this state file.
    for (int i = 1; i <= 8; ++i)
        rsAvaimet << QStringLiteral("PERINTÄTEKSTI") + QString::number(i);
    for (const QString& avain : rsAvaimet)
        asetukset.push_back({k + QStringLiteral("rsperus.oma"), avain, QStringLiteral("sovitus.lom"), rs(avain)});
    asetukset.push_back({k + QStringLiteral("logot.oma"), QStringLiteral("LOGO0"), QStringLiteral("logo.png"),
                         ruutu([] {
                             auto& f = forms::get<frmLogo>();
                             return std::pair<forms::Form*, forms::TextBox*>(&f, f.txtLogo(0));
                         })});
    // This dialog and the next two share the key txtPolku but keep it in separate state files. The
    // file passed to the reader must be the one named in the same entry, or the read would miss
    // what the loop wrote.
    asetukset.push_back({fe_LaskutusPvkTiedosto(), QStringLiteral("txtPolku"), QStringLiteral("_siirto.zam"),
                         ruutu([] {
                             // Read as the dialog reads it when it comes up.
                             auto& f = forms::get<frmLaskutusPvk>();
                             LueLaskuPvkDialogi(f, *f.txtPolku, fe_LaskutusPvkTiedosto());
                             return std::pair<forms::Form*, forms::TextBox*>(&f, f.txtPolku);
                         })});
    asetukset.push_back({fe_LaskutusPvkTileittainTiedosto(), QStringLiteral("txtPolku"), QStringLiteral("_siirto.zam"),
                         ruutu([] {
                             // Read as the dialog reads it when it comes up.
                             auto& f = forms::get<frmLaskutusPvkTileittain>();
                             LueLaskuPvkDialogi(f, *f.txtPolku, fe_LaskutusPvkTileittainTiedosto());
                             return std::pair<forms::Form*, forms::TextBox*>(&f, f.txtPolku);
                         })});
    asetukset.push_back({fe_LaskutusPvkKuunBruttoTiedosto(), QStringLiteral("txtPolku"),
                         QStringLiteral("_siirto.zam"), ruutu([] {
                             // Read as the dialog reads it when it comes up.
                             auto& f = forms::get<frmLaskutusPvkKuunBrutto>();
                             LueLaskuPvkDialogi(f, *f.txtPolku, fe_LaskutusPvkKuunBruttoTiedosto());
                             return std::pair<forms::Form*, forms::TextBox*>(&f, f.txtPolku);
                         })});
    asetukset.push_back({k + QStringLiteral("siirtoti.oma"), QStringLiteral("txtSiirtoTiedosto"),
                         QStringLiteral("siirto.zeb"), ruutu([] {
                             auto& f = forms::get<frmSiirtoVie>();
                             return std::pair<forms::Form*, forms::TextBox*>(&f, f.txtSiirtoTiedosto);
                         })});
    asetukset.push_back({k + QStringLiteral("siirtuo.oma"), QStringLiteral("txtSiirtoTiedosto"),
                         QStringLiteral("siirto.zeb"), ruutu([] {
                             auto& f = forms::get<frmSiirtoTuo>();
                             return std::pair<forms::Form*, forms::TextBox*>(&f, f.txtSiirtoTiedosto);
                         })});
    asetukset.push_back({k + QStringLiteral("svlomake.oma"), QStringLiteral("txtSvLomake"), QStringLiteral("sv.lom"),
                         ruutu([] {
                             auto& f = forms::get<frmMaaritaSuoraveloitusLomake>();
                             return std::pair<forms::Form*, forms::TextBox*>(&f, f.txtSvLomake);
                         })});

    // Also a folder the test never creates, but outside the old company folder, so its absence
    // alone must not cause a path to be changed.
    const QString muualla = tilapaisKansio() + QStringLiteral("verkkolevy/");
    // Writes and reads each setting twice. For LOGO0, the old folder plus logo.png must come back
    // as the company folder plus logo.png, and then verkkolevy/logo.png must come back unchanged.
    for (const Asetus& a : asetukset) {
        SCOPED_TRACE((QFileInfo(a.tiedosto).fileName() + u' ' + a.avain).toStdString());
        se_IniKirjoita(a.tiedosto, {}, a.avain, vanha + a.nimi);
        EXPECT_EQ(a.lue(), k + a.nimi);
        se_IniKirjoita(a.tiedosto, {}, a.avain, muualla + a.nimi);
        EXPECT_EQ(a.lue(), muualla + a.nimi);
    }
    // Reading a path that leads nowhere has to stay silent, for both kinds of path and all the
    // settings above.
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

} // namespace
