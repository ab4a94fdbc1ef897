// The new-database wizard: from the period list's "&Uusi" through its pages
// and the card-file phases to the new billing database and invoice entry,
// its cancelled pages, and the naming page that never replaces a file.

#include "shell/periods/velho.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shell/periods/frmVelhoDBnimi.h"
#include "shell/periods/frmVelhoSivu.h"
#include "shell/periods/frmVuodet.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/periods/kausiluettelo.h"
#include "velhotesti.h"

#include <QDir>

using namespace kolvek;

namespace {

using testtuki::Perustamisvelho;

// Pressing cmdUusi returns once the customer card-file frame is up, and each jatka() then carries
// the wizard to its next stop. The recorded calls are therefore compared in three parts, with
// kutsut emptied between them.
TEST_F(Perustamisvelho, RunsFromTheBasicSettingsThroughBothCardFilesToTheNewDatabaseAndInvoiceEntry)
{
    // The pages are modal and run inside the button presses below, so their drivers have to be in
    // place first.
    for (const char* s : {"frmVelhoPerus", "frmVelhoAsiakas", "frmVelhoTuote", "frmVelhoDBnimi"})
        hyvaksy(QString::fromLatin1(s));
    QString ehdotus;
    // Takes the place of the plain accepting driver set just above for the same page. The proposal
    // has to be read before OK, since the page is gone once the wizard has ended.
    vastaa(QStringLiteral("frmVelhoDBnimi"), [&](forms::Form& f) {
        auto& d = static_cast<frmVelhoDBnimi&>(f);
        ehdotus = d.txtDBnimi->text();
        d.cmdOK->press();
    });

    kausiluettelo().cmdUusi->press();
    EXPECT_EQ(sivut, (QStringList{"frmVelhoPerus", "frmPerustiedot", "frmVelhoAsiakas"}));
    // The last call carries the continue flag -1 and the phase "ak" in force at that moment. No
    // "luo" call comes before it, because the fixture already holds asiakas.zoc; the product phase
    // below has no such file and so records "luo tuote.zup".
    EXPECT_EQ(kutsut, (QStringList{"varastoloki", "sanat asiakas", "avaa asiakas.zoc Asiakkaat",
                                   "asiakaskortisto asiakas.zoc -1 ak"}));
    // The flag is back at 0 while the wizard waits in a card-file phase. During the creation of
    // the database it is -1, as the last field of "luo laskutus acme2.zeb -1" below shows.
    EXPECT_EQ(TyovaiheetKaytossa, 0);
    EXPECT_FALSE(kausiluetteloNakyy());
    ASSERT_NE(forms::findForm(QStringLiteral("frmVuodet")), nullptr) << "the list stays loaded";

    // "Jatka perustamista!" in the customer card-file phase.
    kutsut.clear();
    jatka();
    EXPECT_EQ(kutsut, (QStringList{"sanat tuote", "luo tuote.zup", "tuotekortisto tuote.zup -1 tk"}));

    // ... and in the product card-file phase.
    kutsut.clear();
    jatka();
    // The fixture has acme.zeb and acme1.zeb, so 2 is the first number that is free.
    EXPECT_EQ(ehdotus, QStringLiteral("acme2.zeb"));
    EXPECT_EQ(kutsut, (QStringList{"luo laskutus acme2.zeb -1", "laskunsyöttö acme2.zeb ls"}));
    EXPECT_EQ(LaskutusTietokannanPolku, kansio + QStringLiteral("acme2.zeb"));
    // Until the database exists the period list is merely hidden, so that a cancelled page can
    // bring it back; here it must be unloaded.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmVuodet")), nullptr);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmVelhoDBnimi")), nullptr);

    // sivut is not emptied between the phases and so holds the whole order of the pages.
    EXPECT_EQ(sivut, (QStringList{"frmVelhoPerus", "frmPerustiedot", "frmVelhoAsiakas", "frmVelhoTuote",
                                  "frmVelhoDBnimi"}));
    // Four marks for five pages, because frmPerustiedot is no wizard page and has no step labels.
    // The X moves one place to the right from page to page.
    EXPECT_EQ(lihavoinnit, (QStringList{"X---", "-X--", "--X-", "---X"}));
}

// The first page is cancelled before a single service has been called, so the folder, the phase
// and the recorded calls must look as if the button had never been pressed.
TEST_F(Perustamisvelho, CancellingTheFirstPageKeepsPhasePeAndCreatesNothing)
{
    peru(QStringLiteral("frmVelhoPerus"));
    frmVuodet& luettelo = kausiluettelo();
    // Taken after the list has been opened, so a file that opening the list might write does not
    // count against the wizard.
    const QStringList ennen = tiedostot();

    luettelo.cmdUusi->press();
    EXPECT_EQ(sivut, QStringList{"frmVelhoPerus"});
    EXPECT_EQ(Tyovaihe, QStringLiteral("pe"));
    EXPECT_EQ(TyovaiheetKaytossa, 0);
    EXPECT_TRUE(kutsut.isEmpty()) << kutsut.join(u',').toStdString();
    EXPECT_EQ(tiedostot(), ennen);
    EXPECT_TRUE(kausiluetteloNakyy());
}

// Each case stops the wizard at a different point. However far it came, the period list must be
// back, the frame unloaded and the folder's files unchanged.
TEST_F(Perustamisvelho, ACancelledPageOrAMissingServiceLeavesThePeriodListShown)
{
    struct Tapaus {
        const char* nimi;
        // Runs after the accepting drivers have been set, so it changes just the one page or hook
        // its case is about.
        std::function<void(Perustamisvelho&)> valmistele;
        // How many times "Jatka perustamista!" is pressed: 0 when the wizard stops before or at
        // the customer phase, 1 when it stops around the product phase, 2 when it reaches the name
        // page.
        int jatkoja;
        QStringList odotetut;
    };
    // The calls of a complete customer phase. A case without that phase's hook expects the first
    // three of them, since the fourth is written by the hook itself.
    const QStringList asiakkaat{"varastoloki", "sanat asiakas", "avaa asiakas.zoc Asiakkaat",
                                "asiakaskortisto asiakas.zoc -1 ak"};
    const QStringList tuotteet = asiakkaat + QStringList{"sanat tuote", "luo tuote.zup", "tuotekortisto tuote.zup -1 tk"};
    const QList<Tapaus> tapaukset{
        {"settings cancelled",
         [](Perustamisvelho& t) {
             t.vastaa(QStringLiteral("frmPerustiedot"),
                      [](forms::Form& f) { static_cast<frmPerustiedot&>(f).cmdPeruuta->press(); });
         },
         0, {}},
        {"customer page cancelled", [](Perustamisvelho& t) { t.peru(QStringLiteral("frmVelhoAsiakas")); }, 0, {}},
        {"product page cancelled", [](Perustamisvelho& t) { t.peru(QStringLiteral("frmVelhoTuote")); }, 1, asiakkaat},
        {"name page cancelled", [](Perustamisvelho& t) { t.peru(QStringLiteral("frmVelhoDBnimi")); }, 2, tuotteet},
        {"no customer card file phase yet", [](Perustamisvelho&) { KaynnistaAsiakaskortisto.tyhjenna(); }, 0,
         asiakkaat.mid(0, 3)},
        {"no product card file phase yet", [](Perustamisvelho&) { KaynnistaTuotekortisto.tyhjenna(); }, 1,
         asiakkaat + QStringList{"sanat tuote", "luo tuote.zup"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Set again for each case, because the case before has replaced one of these drivers with
        // its own.
        for (const char* s : {"frmVelhoPerus", "frmVelhoAsiakas", "frmVelhoTuote", "frmVelhoDBnimi"})
            hyvaksy(QString::fromLatin1(s));
        hyvaksyPerustiedot();
        t.valmistele(*this);
        // An empty hook is announced with its own name, so the expected message is built from
        // nimi(). In the cases where both hooks are filled no message is expected.
        for (const KoukkuPohja* k : {static_cast<KoukkuPohja*>(&KaynnistaAsiakaskortisto), static_cast<KoukkuPohja*>(&KaynnistaTuotekortisto)})
            if (!k->taytetty())
                forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: ") + k->nimi() + u'.');
        kausiluettelo().cmdUusi->press();
        for (int i = 0; i < t.jatkoja; ++i)
            jatka();
        EXPECT_EQ(kutsut, t.odotetut);
        EXPECT_TRUE(kausiluetteloNakyy());
        EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
        // tuote.zup is missing even from the cases that recorded "luo tuote.zup", because the
        // recording hook notes the call and makes no file.
        EXPECT_EQ(tiedostot(), (QStringList{"acme.zeb", "acme1.zeb", "asiakas.zoc", "perus.oma"}));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        forms::unloadAll();
        // Fills the hook that a case may have emptied. Without it the following cases would stop
        // at the same missing service.
        tallennaKoukut();
        kutsut.clear();
        LaskutusTietokannanPolku.clear();
    }
}

// The page must answer a bad name with a message and stay open. Each name is tried on a fresh run
// that starts directly from the product phase.
TEST_F(Perustamisvelho, TheNamePageRefusesANameThatIsNoPlainFileOrNamesAnExistingFile)
{
    // A folder of this name makes "vanhat" an existing target although no file is called so, and
    // gives "vanhat/2007.zeb" a folder that really exists.
    QDir().mkpath(kansio + QStringLiteral("vanhat"));
    const QString eiNimi = QStringLiteral("Anna pelkkä tiedoston nimi ilman kansiota, esim. kolvek.zeb.");
    const QList<std::pair<QString, QString>> tapaukset{
        {QStringLiteral("acme1.zeb"),
         QStringLiteral("Tiedosto acme1.zeb on jo olemassa. Anna uudelle laskutustietokannalle toinen nimi.")},
        // The runtime would find the existing file by it.
        {QStringLiteral("ACME1.ZEB"),
         QStringLiteral("Tiedosto ACME1.ZEB on jo olemassa. Anna uudelle laskutustietokannalle toinen nimi.")},
        {QStringLiteral("vanhat"),
         QStringLiteral("Tiedosto vanhat on jo olemassa. Anna uudelle laskutustietokannalle toinen nimi.")},
        {QStringLiteral("../muu.zeb"), eiNimi},
        {QStringLiteral("vanhat/2007.zeb"), eiNimi},
        {QStringLiteral("a\\b.zeb"), eiNimi},
        {QStringLiteral("."), eiNimi},
        {QStringLiteral(".."), eiNimi},
        {QStringLiteral("  "), eiNimi},
        {QString(), eiNimi},
    };
    for (const auto& tapaus : tapaukset) {
        // The lambda below takes variables, not bindings (clang 14).
        const QString& nimi = tapaus.first;
        const QString& viesti = tapaus.second;
        SCOPED_TRACE(nimi.toStdString());
        bool jaiAuki = false;
        vastaa(QStringLiteral("frmVelhoDBnimi"), [&](forms::Form& f) {
            auto& d = static_cast<frmVelhoDBnimi&>(f);
            d.txtDBnimi->setText(nimi);
            // The expectation has to be registered before the press that brings up the message
            // box.
            forms::seams::expectMessage(viesti);
            d.cmdOK->press();
            // The lookup comes first, so isVisible() is not called on a page that OK has already
            // closed.
            jaiAuki = forms::findForm(QStringLiteral("frmVelhoDBnimi")) != nullptr && d.isVisible();
            // The page is modal; without this press jatka() below would not return.
            d.cmdPeruuta->press();
        });
        // These lines put the program where the product phase leaves it: list hidden, phase "tk"
        // and the frame shown with its continue panel. jatka() then leads straight to the name
        // page.
        kausiluettelo().Hide();
        Tyovaihe = QStringLiteral("tk");
        kehys(-1);
        jatka();
        EXPECT_TRUE(jaiAuki);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // Neither the creation of a database nor invoice entry may have been called.
        EXPECT_TRUE(kutsut.isEmpty()) << kutsut.join(u',').toStdString();
        EXPECT_TRUE(LaskutusTietokannanPolku.isEmpty());
        EXPECT_EQ(TyovaiheetKaytossa, 0);
        EXPECT_TRUE(kausiluetteloNakyy());
    }
    // tiedostot() lists files and no folders, so "vanhat" does not appear.
    EXPECT_EQ(tiedostot(), (QStringList{"acme.zeb", "acme1.zeb", "asiakas.zoc", "perus.oma"}));
}

// "laskut2026.zeb" was typed on the page and the proposal was created: the
// keys typed on the page must reach the name box.
TEST_F(Perustamisvelho, TheNameTypedOnThePageIsTheDatabaseCreated)
{
    QString ehdotus, valittu;
    vastaa(QStringLiteral("frmVelhoDBnimi"), [&](forms::Form& f) {
        auto& d = static_cast<frmVelhoDBnimi&>(f);
        ehdotus = d.txtDBnimi->text();
        // The keys go to whatever has the focus. The typed name must end up alone in the box, so
        // the proposal "acme2.zeb" has to be replaced and not added to.
        forms::SendKeys(QStringLiteral("laskut2026.zeb"), true);
        valittu = d.txtDBnimi->text();
        // Enter accepts the page as OK does, which is why the box is read before it.
        forms::SendKeys(QStringLiteral("{ENTER}"), true);
    });
    kausiluettelo().Hide();
    Tyovaihe = QStringLiteral("tk");
    kehys(-1);
    jatka();
    EXPECT_EQ(ehdotus, QStringLiteral("acme2.zeb"));
    EXPECT_EQ(valittu, QStringLiteral("laskut2026.zeb"));
    EXPECT_EQ(kutsut, (QStringList{"luo laskutus laskut2026.zeb -1", "laskunsyöttö laskut2026.zeb ls"}));
    EXPECT_EQ(LaskutusTietokannanPolku, kansio + QStringLiteral("laskut2026.zeb"));
}

TEST_F(Perustamisvelho, TheProposalNumbersTheFolderNameUntilNoFileHasIt)
{
    EXPECT_EQ(EhdotettuTietokannanNimi(kansio), QStringLiteral("acme2.zeb"));
    // A folder with no database in it gets its own name without a number.
    const QString tyhja = yritys(QStringLiteral("uusi firma"), QStringLiteral("Uusi"), QStringLiteral("EURO"));
    EXPECT_EQ(EhdotettuTietokannanNimi(tyhja), QStringLiteral("uusi firma.zeb"));
    // With "uusi firma" and "uusi firma2" taken the proposal is 1: the first free number, not one
    // more than the highest.
    kirjoitaTiedosto(tyhja + QStringLiteral("uusi firma2.zeb"), "x");
    kirjoitaTiedosto(tyhja + QStringLiteral("uusi firma.zeb"), "x");
    EXPECT_EQ(EhdotettuTietokannanNimi(tyhja), QStringLiteral("uusi firma1.zeb"));
}

} // namespace

namespace {

// The answer to the question is no, so neither the page nor the phase may change.
TEST_F(Perustamisvelho, PauseOnAPageAsksForTheBreakAndKeepsThePageOpen)
{
    bool jaiAuki = false;
    vastaa(QStringLiteral("frmVelhoPerus"), [&](forms::Form& f) {
        auto& s = static_cast<frmVelhoSivu&>(f);
        forms::seams::expectMessage(QStringLiteral("Leimaanko tauon alkaneeksi?"), forms::vbNo);
        s.cmdTauko->press();
        // Read before the cancelling press, which closes the page and lets cmdUusi's press return.
        jaiAuki = s.isVisible();
        s.cmdPeruuta->press();
    });
    kausiluettelo().cmdUusi->press();
    EXPECT_TRUE(jaiAuki);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(Tyovaihe, QStringLiteral("pe"));
}

} // namespace
