// The company list window: what a root's folders become in it, entering a
// company, another root, the list database another copy holds, and every
// menu item, with real folders and databases and the answers through the
// seams.

#include "shell/companies/frmYritykset.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/runtime/environment.h"
#include "shell/companies/frmLuoUusiYritys.h"
#include "shell/companies/uusiyritys.h"
#include "shell/startup/ohjelmakansio.h"
#include "platform/runtime/error.h"
#include "shared/database/aikaleima.h"
#include "shared/database/tietokannat.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "yritysluettelotesti.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

using namespace kolvek;

namespace {

// Fixture for the company list. Tests make company folders with yritys(), open the window with
// avaa() and compare the list database's rows through rivit() as "name|folder|unit". Entering a
// company or changing the root can replace the window, so tests fetch it again afterwards.
class Yritysluettelo : public testtuki::YritysluetteloTesti {
protected:
    frmYritykset& avaa()
    {
        frmYritykset& f = forms::get<frmYritykset>();
        f.Show();
        return f;
    }
    // The number is padded to four digits: 0 gives yrlu0000.tmp and 1 gives yrlu0001.tmp.
    QString luettelo(int numero) const
    {
        return ohjelmaKansio() + QStringLiteral("yrlu%1.tmp").arg(numero, 4, 10, QLatin1Char('0'));
    }
    // Makes the row of the folder (its last part) current.
    static void valitse(frmYritykset& f, const QString& kansio)
    {
        // Ten rows are more than a test here makes. The slash in the comparison keeps "beta" from
        // matching a folder such as "alfabeta". When no row fits, the failure is recorded but the
        // test goes on with whichever row is current.
        for (int r = 0; r < 10; ++r) {
            f.grdYritykset->setRow(r);
            if (f.valittuKansio().endsWith(u'/' + kansio))
                return;
        }
        ADD_FAILURE() << "no row for " << kansio.toStdString();
    }
};

TEST_F(Yritysluettelo, AFreshProgramFolderShowsAnEmptyListWithOnlyTheNewCompanyButton)
{
    frmYritykset& f = avaa();

    EXPECT_EQ(f.caption(), QStringLiteral("Yritysluettelo - KOLVEK LASKUTUS "));
    EXPECT_EQ(f.windowState(), forms::vbMaximized);
    EXPECT_EQ(f.dataNaytaYritykset->databaseName(), luettelo(0));
    EXPECT_TRUE(rivit(luettelo(0)).isEmpty());
    EXPECT_EQ(f.grdYritykset->approxCount(), 0);
    EXPECT_FALSE(f.cmdSiirryYritykseen->visible());
    EXPECT_TRUE(f.cmdLuoUusiYritys->visible());
    // With no company to enter, the Enter key goes to the button that makes one; as soon as the
    // list has a row, the default is cmdSiirryYritykseen.
    EXPECT_EQ(f.defaultButton(), f.cmdLuoUusiYritys);
    EXPECT_TRUE(f.mnuSalasana->visible());
    EXPECT_FALSE(f.mnuKoe->visible());
    EXPECT_EQ(OhjelmaKansio, ohjelmaKansio());

    // The driver has to be set before the press, because the window opens modally and something
    // must close it.
    forms::seams::setModalDriver(QStringLiteral("frmLuoUusiYritys"), [](forms::Form& d) {
        static_cast<frmLuoUusiYritys&>(d).cmdPeruuta->press();
    });
    f.cmdLuoUusiYritys->press();
    EXPECT_EQ(forms::seams::modalShows(), QStringList{QStringLiteral("frmLuoUusiYritys")});
    EXPECT_EQ(forms::findForm(QStringLiteral("frmYritykset")), &f);
    // The new-company window was cancelled, so the root must still hold no company.
    EXPECT_TRUE(fe_Yritykset(ohjelmaKansio()).isEmpty());
}

TEST_F(Yritysluettelo, ConvertedCompaniesComeLastAndEveryValueStaysInItsOwnColumn)
{
    // The last argument marks the company as converted, which puts it at the end of the list
    // although its name sorts among the first.
    yritys(QStringLiteral("Alfa"), QStringLiteral("Alfa"), QStringLiteral("EURO"), true);
    yritys(QStringLiteral("beta"), QStringLiteral("beta"), QStringLiteral("mk"));
    // A folder whose settings file has no lines is still listed, with an empty name and an empty
    // unit.
    yritys(ohjelmaKansio(), QStringLiteral("Tyhja"), QStringList());
    // The old list's separator inside a name leads nowhere.
    const QString ovela = QStringLiteral("Gamma") + QChar(255) + QStringLiteral("/etc") + QChar(255) + QStringLiteral("X");
    yritys(QStringLiteral("Gamma"), ovela, QStringLiteral("EURO"));
    yritys(QStringLiteral("ALFA2"), QStringLiteral("alfa"), QStringLiteral("mk"));
    const QString p = ohjelmaKansio();

    frmYritykset& f = avaa();

    // The unconverted companies come in order of name, regardless of case: empty, alfa, beta,
    // Gamma; the converted Alfa follows them. The row without a name is written with "||" in
    // front, which the replacement turns into "|", so it reads as empty name, folder, empty unit.
    EXPECT_EQ(rivit(luettelo(0)), (QStringList{QStringLiteral("||") + p.chopped(0) + QStringLiteral("Tyhja") + u'|',
                                                QStringLiteral("alfa|") + p + QStringLiteral("ALFA2|mk"),
                                                QStringLiteral("beta|") + p + QStringLiteral("beta|mk"),
                                                ovela + u'|' + p + QStringLiteral("Gamma|EURO"),
                                                QStringLiteral("Alfa|") + p + QStringLiteral("Alfa|EURO")})
                                      .replaceInStrings(QStringLiteral("||"), QStringLiteral("|")));
    EXPECT_TRUE(f.cmdSiirryYritykseen->visible());
    EXPECT_EQ(f.defaultButton(), f.cmdSiirryYritykseen);
    valitse(f, QStringLiteral("beta"));
    // The caption follows the current row, so it has to change when another company is chosen.
    EXPECT_EQ(f.mnuAsiakaskortistonKentat->caption(), QStringLiteral("Asiakaskortiston kenttien nimet (beta)"));
    valitse(f, QStringLiteral("Gamma"));
    // The name comes back whole, separators included, and the folder beside it is still the real
    // one and not "/etc".
    EXPECT_EQ(f.valittuNimi(), ovela);
    EXPECT_EQ(f.valittuKansio(), p + QStringLiteral("Gamma"));
}

TEST_F(Yritysluettelo, EnteringACompanyWritesThePrintDateFirstAndHandsOverToItsPeriodList)
{
    // The date comes back as 12.12.2026 in the company's tulpvm.oma.
    asetaKello(12, 12, 2026, 9, 30);
    // kortistot tells whether the two card files exist; each one that does is compacted once on
    // entering, hence 2 or 0.
    struct Tapaus {
        const char* nimi;
        bool kortistot;
        int tiivistyksia;
    };
    for (const Tapaus& t : {Tapaus{"beta", true, 2}, Tapaus{"uusi", false, 0}}) {
        SCOPED_TRACE(t.nimi);
        const QString nimi = QString::fromLatin1(t.nimi);
        // One card file is given by name alone and the other by its full path; two compactions
        // show that both forms are found.
        const QString kansio = yritys(ohjelmaKansio(), nimi,
                                      {QStringLiteral("NIMI = ") + nimi, QStringLiteral("RAHAYKSIKKÖ = EURO"),
                                       QStringLiteral("ASIAKKAAT = asiakkaat.zoc"),
                                       QStringLiteral("TUOTTEET = ") + ohjelmaKansio() + nimi + QStringLiteral("/tuotteet.zoc")});
        if (t.kortistot) {
            for (const char* k : {"asiakkaat.zoc", "tuotteet.zoc"}) {
                jet::Database db = jet::CreateDatabase(kansio + QString::fromLatin1(k), JetKieliasetus);
                db.Execute(QStringLiteral("CREATE TABLE Kortisto (Nimi TEXT (50))"));
                // Closed again, so that the compaction on entering finds the file free.
                db.Close();
            }
        }
        // A report the user has changed under one of the shipped names; entering must add the
        // other eight and leave this one.
        const QByteArray oma = "käyttäjän oma raportti\r\n";
        kirjoitaTiedosto(kansio + QStringLiteral("sqlkysely4.oma"), oma);
        // Collects what happened in the order it happened, so a single comparison checks both the
        // steps and their sequence.
        QStringList kulku;
        // Runs in the middle of entering, so it sees what is done by then. The existence test adds
        // 0 or 1 for each report, and the date is read from the file itself.
        LisaaKentatAsiakaskortistoihin.aseta([&] {
            int raportteja = 0;
            for (int i = 1; i <= 9; ++i)
                raportteja += QFileInfo::exists(YritysKansio + QStringLiteral("sqlkysely%1.oma").arg(i));
            kulku << QStringLiteral("kentat ") + YritysKansio + u' '
                         + fe_LueIniHiljaa(YritysKansio + QStringLiteral("tulpvm.oma"), {}, QStringLiteral("txtTulostuspaiva"))
                         + u' ' + QString::number(raportteja);
        });
        // The extra " lista auki" would show that the company list was still loaded when the
        // period list was called.
        AvaaKausiluettelo.aseta([&](const QString& otsikko) {
            kulku << otsikko + (forms::findForm(QStringLiteral("frmYritykset")) ? QStringLiteral(" lista auki") : QString());
        });
        int tiivistykset = 0;
        // The listener hears the repair's phases by name and counts only "tiivistetty", which
        // comes once for each compacted file.
        se_AsetaKorjauksenVaiheKuuntelija([&](const QString& vaihe) { tiivistykset += vaihe == QLatin1String("tiivistetty"); });

        frmYritykset& f = avaa();
        valitse(f, nimi);
        f.cmdSiirryYritykseen->press();

        // The print date and all nine reports are in place before the customer card fields are
        // added, and the period list comes last.
        EXPECT_EQ(kulku, (QStringList{QStringLiteral("kentat ") + kansio + QStringLiteral(" 12.12.2026 9"),
                                      QStringLiteral("YRITYS:") + nimi}));
        EXPECT_EQ(lueTiedosto(kansio + QStringLiteral("sqlkysely4.oma")), oma);
        EXPECT_EQ(tiivistykset, t.tiivistyksia);
        EXPECT_EQ(YritysKansio, kansio);
        EXPECT_EQ(YritysNimi, nimi);
        EXPECT_EQ(forms::findForm(QStringLiteral("frmYritykset")), nullptr);
        ASSERT_FALSE(AikaleimaRs.isNothing());
        // The stamp's current row belongs to the company just entered and has a start but no end.
        EXPECT_EQ(AikaleimaRs(QStringLiteral("Yritys")).Value().toStringOr(), nimi);
        EXPECT_TRUE(AikaleimaRs(QStringLiteral("Päättyi")).Value().isNull());
        // The end is stamped, so the next case does not start with this company's stamp still
        // open.
        se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
        // The listener and the hooks refer to variables of this pass of the loop, so they are
        // cleared before those go out of scope.
        se_AsetaKorjauksenVaiheKuuntelija({});
        TyhjennaKoukut();
    }
}

// A company's reminder letter still as the program shipped it earlier is
// brought up to date when the company is entered; one changed stays.
TEST_F(Yritysluettelo, EnteringACompanyBringsALayoutTheProgramShippedEarlierUpToDate)
{
    const QByteArray aiempi = testtuki::aiempiMaksumuistutus();
    // One added line is enough to make the letter the user's own, and then it must stay byte for
    // byte.
    const QByteArray muutettu = aiempi + "<Oma rivi>\r\n";
    const QString beta = yritys(QStringLiteral("beta"), QStringLiteral("beta"), QStringLiteral("EURO"));
    const QString gamma = yritys(QStringLiteral("gamma"), QStringLiteral("gamma"), QStringLiteral("EURO"));
    kirjoitaTiedosto(beta + QStringLiteral("maksumui.lom"), aiempi);
    kirjoitaTiedosto(gamma + QStringLiteral("maksumui.lom"), muutettu);
    LisaaKentatAsiakaskortistoihin.aseta([] {});
    AvaaKausiluettelo.aseta([](const QString&) {});
    // Entering a company closes the list, so each pass opens it again and picks its row there.
    for (const QString& nimi : {QStringLiteral("beta"), QStringLiteral("gamma")}) {
        frmYritykset& f = avaa();
        valitse(f, nimi);
        f.cmdSiirryYritykseen->press();
        se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
    }
    EXPECT_EQ(lueTiedosto(beta + QStringLiteral("maksumui.lom")),
              lueTiedosto(fe_OhjelmanResurssikansio() + QStringLiteral("/maksumui.lom")));
    EXPECT_EQ(lueTiedosto(gamma + QStringLiteral("maksumui.lom")), muutettu);
    TyhjennaKoukut();
}

TEST_F(Yritysluettelo, AServiceNotAvailableYetLeavesTheUserInTheList)
{
    yritys(QStringLiteral("beta"), QStringLiteral("beta"), QStringLiteral("mk"));
    frmYritykset& f = avaa();
    // The first service needed on entering has no hook yet. The message names it, the window stays
    // and no stamp is started.
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: LisaaKentatAsiakaskortistoihin."));
    f.cmdSiirryYritykseen->press();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmYritykset")), &f);
    EXPECT_TRUE(AikaleimaRs.isNothing());

    // With the first service in place the entry gets as far as the period list, whose hook is now
    // the missing one.
    LisaaKentatAsiakaskortistoihin.aseta([] {});
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: AvaaKausiluettelo."));
    f.cmdSiirryYritykseen->press();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmYritykset")), &f);
}

TEST_F(Yritysluettelo, ARootChosenThroughAFileListsItsFoldersAndIsProposedNextTime)
{
    const QString firmat = tilapaisKansio() + QStringLiteral("FIRMAT/");
    yritys(firmat, QStringLiteral("Eka"), {QStringLiteral("NIMI = Eka Oy"), QStringLiteral("RAHAYKSIKKÖ = EURO")});
    yritys(firmat, QStringLiteral("toka"), QStringList());
    // A company under the program folder: the only row before the root is changed, and absent
    // afterwards.
    yritys(QStringLiteral("oma"), QStringLiteral("Oma"), QStringLiteral("EURO"));
    const QString toinhake = ohjelmaKansio() + QStringLiteral("toinhake.oma");

    avaa();
    // Cancelling must leave no trace: no toinhake.oma, no chosen root and the same single row.
    forms::seams::nextCancel();
    forms::get<frmYritykset>().mnuVaihdaHakemisto->choose();
    EXPECT_FALSE(QFileInfo::exists(toinhake));
    EXPECT_EQ(YritystenJuuri, QString());
    EXPECT_EQ(rivit(forms::get<frmYritykset>().dataNaytaYritykset->databaseName()).size(), 1);

    forms::seams::nextFolder(firmat);
    forms::get<frmYritykset>().mnuVaihdaHakemisto->choose();
    EXPECT_EQ(fe_LueYksiRivi(toinhake), firmat);
    EXPECT_EQ(YritystenJuuri, firmat);
    // OhjelmaKansio now names the chosen root, while toinhake.oma and the list database remain in
    // the folder the program started from.
    EXPECT_EQ(OhjelmaKansio, firmat);
    frmYritykset& f = forms::get<frmYritykset>();
    EXPECT_TRUE(f.visible());
    // The list database stays in the program folder.
    EXPECT_EQ(f.dataNaytaYritykset->databaseName(), luettelo(0));
    EXPECT_EQ(rivit(luettelo(0)), (QStringList{QStringLiteral("||") + firmat + QStringLiteral("toka|"),
                                                QStringLiteral("Eka Oy|") + firmat + QStringLiteral("Eka|EURO")})
                                      .replaceInStrings(QStringLiteral("||"), QStringLiteral("|")));

    // The next dialog proposes the last root; cancel keeps it.
    forms::seams::nextCancel();
    f.mnuVaihdaHakemisto->choose();
    const auto d = forms::seams::dialogsShown();
    // Three dialogs in all: the cancelled one, the one that chose the folder and the one cancelled
    // just now, which is d[2].
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].title, QStringLiteral("Haetaan asiakasyritykset hakemistosta"));
    EXPECT_EQ(d[0].fileName, vb::exeName() + QStringLiteral(".exe"));
    EXPECT_EQ(d[0].initDir, ohjelmaKansio());
    // The root is chosen by way of a file name that need not exist there, so the dialog must not
    // demand an existing file.
    EXPECT_EQ(d[0].flags & forms::cdlOFNFileMustExist, 0);
    EXPECT_EQ(d[2].fileName, firmat + vb::exeName() + QStringLiteral(".exe"));
    EXPECT_EQ(d[2].initDir, firmat);
    EXPECT_EQ(YritystenJuuri, firmat);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmYritykset")), &f);
}

// A root chosen in other letters than the disk's is kept as chosen for the
// next proposal; the list and the company entered are in the disk's
// spelling, as every workstation names the company's files.
TEST_F(Yritysluettelo, ARootChosenInOtherLettersGivesItsCompaniesTheDisksSpelling)
{
    const QString firmat = tilapaisKansio() + QStringLiteral("FIRMAT/");
    const QString kirjoitettu = tilapaisKansio() + QStringLiteral("firmat/");
    yritys(firmat, QStringLiteral("Eka"), {QStringLiteral("NIMI = Eka Oy"), QStringLiteral("RAHAYKSIKKÖ = EURO")});
    frmYritykset& f = avaa();
    forms::seams::nextFolder(kirjoitettu);
    f.mnuVaihdaHakemisto->choose();
    // The settings file keeps "firmat/" as it was chosen, while YritystenJuuri below has
    // "FIRMAT/", the name on the disk.
    EXPECT_EQ(fe_LueYksiRivi(ohjelmaKansio() + QStringLiteral("toinhake.oma")), kirjoitettu);
    EXPECT_EQ(YritystenJuuri, firmat);

    LisaaKentatAsiakaskortistoihin.aseta([] {});
    QString avattu;
    // Reads the global at the hand-over, so it shows the path the period list would work with.
    AvaaKausiluettelo.aseta([&](const QString&) { avattu = YritysKansio; });
    frmYritykset& lista = forms::get<frmYritykset>();
    valitse(lista, QStringLiteral("Eka"));
    lista.cmdSiirryYritykseen->press();
    EXPECT_EQ(avattu, firmat + QStringLiteral("Eka/"));
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
}

TEST_F(Yritysluettelo, AListDatabaseAnotherCopyHoldsIsLeftAloneAndTheNextNumberTaken)
{
    yritys(QStringLiteral("beta"), QStringLiteral("beta"), QStringLiteral("mk"));
    const QByteArray toisen = "toisen kopion luettelo";
    // Text that is no database at all, so any attempt to rebuild or open the file for writing
    // would show in its bytes.
    kirjoitaTiedosto(luettelo(0), toisen);
    QLockFile toinen(luettelo(0) + QStringLiteral(".lock"));
    // A wait of 0 tries once only. The lock file's name is that of the list database with ".lock"
    // added.
    ASSERT_TRUE(toinen.tryLock(0));

    frmYritykset& f = avaa();
    EXPECT_EQ(f.dataNaytaYritykset->databaseName(), luettelo(1));
    EXPECT_EQ(rivit(luettelo(1)).size(), 1);
    EXPECT_EQ(lueTiedosto(luettelo(0)), toisen);

    // This copy's own list is replaced when the list is built again.
    PaivitaYritysluettelo();
    // The rebuilt list keeps number 1: the other copy still holds number 0, and this copy's own
    // file may be replaced.
    EXPECT_EQ(forms::get<frmYritykset>().dataNaytaYritykset->databaseName(), luettelo(1));
    EXPECT_EQ(lueTiedosto(luettelo(0)), toisen);

    // Once the other copy ends, its number is free again.
    toinen.unlock();
    PaivitaYritysluettelo();
    // Each rebuild looks for the lowest free number again, so the list moves back to 0.
    EXPECT_EQ(forms::get<frmYritykset>().dataNaytaYritykset->databaseName(), luettelo(0));
    EXPECT_EQ(rivit(luettelo(0)).size(), 1);
}

TEST_F(Yritysluettelo, ALockLeftByACopyThatEndedIsTakenOver)
{
    // QLockFile's own form: the process, the program and the machine.
    kirjoitaTiedosto(luettelo(0) + QStringLiteral(".lock"),
                     "2147480000\n" + QCoreApplication::applicationName().toUtf8() + "\n"
                         + QSysInfo::machineHostName().toUtf8() + "\n");
    // QLockFile takes a lock over when its process no longer runs on the same machine. That is why
    // the file has this machine's name and a process number far above those in ordinary use.
    EXPECT_EQ(avaa().dataNaytaYritykset->databaseName(), luettelo(0));
}

TEST_F(Yritysluettelo, Error3228RepeatsAStepOnlyAFewTimes)
{
    yritys(QStringLiteral("beta"), QStringLiteral("beta"), QStringLiteral("mk"));
    int yrityksia = 0;
    int virheita = 2;
    // Raises the error as long as virheita was above zero before being counted down. Starting from
    // 2, the first and second calls fail and the third goes through, which makes three tries.
    se_AsetaYritysluettelonLuontiKuuntelija([&](const QString&) {
        ++yrityksia;
        if (virheita-- > 0)
            vb::raise(3228);
    });
    EXPECT_EQ(avaa().dataNaytaYritykset->databaseName(), luettelo(0));
    EXPECT_EQ(yrityksia, 3);
    // Unloaded so that the next avaa() loads the window again and repeats the whole building of
    // the list.
    forms::Unload(forms::get<frmYritykset>());

    yrityksia = 0;
    // More failures than there are retries: the step is given up after the fifth try, and one
    // report is made.
    virheita = 1000;
    avaa();
    EXPECT_EQ(yrityksia, 5);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].numero, 3228);
    EXPECT_EQ(raportit[0].moduuli, QString());
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("Form_Load, vaihe = 3"));
    // After giving up, the lock on the list's number must be released too.
    EXPECT_EQ(YritysluettelonLukko, nullptr);
}

TEST_F(Yritysluettelo, ThePasswordMenuIsHiddenForReducedRights)
{
    // Set before the window is opened, so it is in force while the menus are set up.
    Kayttooikeus = 0;
    EXPECT_FALSE(avaa().mnuSalasana->visible());
}

TEST_F(Yritysluettelo, EveryMenuItemOpensItsWindowOrStartsItsService)
{
    const QString beta = yritys(QStringLiteral("beta"), QStringLiteral("beta"), QStringLiteral("mk"));
    kirjoitaTiedosto(OhjelmanAsetustiedosto(), "TUKISIVUSTO = https://tuki.example/\r\n");
    frmYritykset& f = avaa();
    valitse(f, QStringLiteral("beta"));
    QStringList kaynnistetty;

    // Services of other parts of the program.
    const std::pair<forms::MenuItem*, Koukku<void()>*> palvelut[] = {
        {f.mnuAtrribuutit, &se_PoistaKirjoitussuojaus},
        {f.mnuMaaritaVarmuus, &MaaritaVarmuuskopiointi},
        {f.mnuTiedostoTiivista, &TiivistaTietokantaPaikallaan},
        {f.mnuPoistaTriviDB, &PoistaTrividb},
        {f.mnuAjaScandisk, &KaynnistaLevyntarkistus},
        {f.mnuTaydennaLaskuntunnisteet, &TaydennaLaskuntunnisteetValitusta},
        {f.mnuTiedostoKorjaaTunnisteet, &KorjaaTunnisteetValitusta},
        {f.mnuPelastaTietokanta, &PelastaLaskutustietokanta},
        {f.mnuVertaa, &VertaaReskontraJaTuoterivit},
        {f.mnuAsnotRsMuk, &AsnotReskontranMukaisiksi},
        {f.mnuEtsiPaivamaaraVirhe, &EtsiVirheellinenPaivamaara},
        {f.mnuEtsiVirheellinenSuorituspaiva, &EtsiVirheellinenSuorituspaiva},
        {f.mnutfv, &NaytaFinvoiceLaskut},
        {f.mnuOhjeTietoja, &NaytaTietoja},
    };
    EXPECT_EQ(f.mnuPaaKorjaa->items().size(), 10);
    for (const auto& [valikko, koukku] : palvelut) {
        SCOPED_TRACE(valikko->name().toStdString());
        // The hook keeps a copy of its own name, and each pass sets a hook of its own, so the name
        // recorded tells which service the menu item really started.
        koukku->aseta([&, nimi = koukku->nimi()] { kaynnistetty << nimi; });
        valikko->choose();
        // takeLast needs a non-empty list. It also empties the list again, so the next item cannot
        // pass on the call of this one.
        ASSERT_FALSE(kaynnistetty.isEmpty());
        EXPECT_EQ(kaynnistetty.takeLast(), koukku->nimi());
    }
    NimeaAsiakaskortistonKentat.aseta([&](const QString& kansio) { kaynnistetty << kansio; });
    f.mnuAsiakaskortistonKentat->choose();
    // This hook gets the company folder with its closing slash, unlike the deletion further down.
    EXPECT_EQ(kaynnistetty, QStringList{beta});

    // Windows of their own, modal.
    const std::pair<forms::MenuItem*, const char*> ikkunat[] = {
        {f.mnuVirheloki, "frmVirheLokinTarkastelu"},
        {f.mnuSalasanaAseta, "frmSalaAsetus"},
        {f.mnuTulostimenKysyminen, "frmTulostimenKysyminen"},
        {f.mnuTyontekijanNimenKysyminen, "frmTyontekijanNimenKysyminen"},
        {f.mnuTyontekijanNimi, "frmTyontekijanNimi"},
    };
    forms::seams::expectMessage(QStringLiteral("Ei virhelokia ")); // a fresh program has no error log
    for (const auto& [valikko, ikkuna] : ikkunat) {
        SCOPED_TRACE(ikkuna);
        // Each window is unloaded as soon as it is shown; otherwise its modal Show would never
        // return.
        forms::seams::setModalDriver(QString::fromLatin1(ikkuna), [](forms::Form& d) { forms::Unload(d); });
        valikko->choose();
        EXPECT_EQ(forms::seams::modalShows().last(), QString::fromLatin1(ikkuna));
    }
    EXPECT_EQ(f.windowState(), forms::vbNormal); // the error-log viewer restores it first

    // Explorer, web pages and help.
    f.mnuResurssienhallinta->choose();
    f.mnuTukisivut->choose();
    f.mnuPaivitaOhjelma->choose();
    const auto s = forms::seams::started();
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].kind, QStringLiteral("folder"));
    EXPECT_EQ(s[0].target + u'/', ohjelmaKansio());
    EXPECT_EQ(s[1].kind, QStringLiteral("url"));
    EXPECT_EQ(s[2].kind, QStringLiteral("url"));
    // The support page begins with the address written to the settings file above; the update page
    // must be a different one.
    EXPECT_TRUE(s[1].target.startsWith(QStringLiteral("https://tuki.example/")));
    EXPECT_NE(s[1].target, s[2].target);
    f.mnuOhjeSisallys->choose();
    f.mnuOhjeEtsi->choose();
    f.mnuOhjeOhje->choose();
    QList<int> komennot;
    // The list of shown dialogs holds other kinds as well, so only the help calls are picked out,
    // in the order of the menu choices.
    for (const auto& d : forms::seams::dialogsShown())
        if (d.kind == QLatin1String("help"))
            komennot << d.helpCommand;
    EXPECT_EQ(komennot, (QList<int>{forms::cdlHelpContents, forms::cdlHelpPartialKey, forms::cdlHelpHelpOnHelp}));

    // Deleting rebuilds the list; an empty service leaves it as it was.
    se_PoistaYritys.aseta([&](const QString& nimi, const QString& kansio) {
        // Here the folder comes without its closing slash, which is why the expected text below
        // chops one character off.
        kaynnistetty << nimi + u' ' + kansio;
        // The folder is really removed, so the rebuilt list comes out empty.
        QDir(kansio).removeRecursively();
    });
    f.mnuPoistaYritys->choose();
    EXPECT_EQ(kaynnistetty.last(), QStringLiteral("beta ") + beta.chopped(1));
    frmYritykset& uusi = forms::get<frmYritykset>();
    EXPECT_TRUE(rivit(uusi.dataNaytaYritykset->databaseName()).isEmpty());
    // Emptying the hook again brings back the message about the missing service, and the window
    // stays open.
    NaytaTietoja.tyhjenna();
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: NaytaTietoja."));
    uusi.mnuOhjeTietoja->choose();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmYritykset")), &uusi);
}

} // namespace

namespace {

TEST_F(Yritysluettelo, TheGridAndTheButtonsFollowTheWindowsSize)
{
    yritys(QStringLiteral("beta"), QStringLiteral("beta"), QStringLiteral("mk"));
    frmYritykset& f = avaa();
    // Twips are rounded to whole pixels.
    f.setWindowState(forms::vbNormal);
    // The size is in twips. The panel takes the width less 150 on each side, 12000 - 300 = 11700,
    // and the height less 1000, 8000 - 1000 = 7000. The buttons stand 650 above the lower edge, at
    // 7350.
    f.setClientSize(12000, 8000);
    // The resizing arrives as an event, so it has to be processed before the positions are read.
    QApplication::processEvents();
    // The tolerance of 15 twips is one pixel at 96 dots per inch.
    EXPECT_NEAR(f.SSPanel1->left(), 150, 15);
    EXPECT_NEAR(f.SSPanel1->top(), 200, 15);
    EXPECT_NEAR(f.SSPanel1->width(), 11700, 15);
    EXPECT_NEAR(f.SSPanel1->height(), 7000, 15);
    EXPECT_NEAR(f.cmdLuoUusiYritys->top(), 7350, 15);
    EXPECT_NEAR(f.cmdSiirryYritykseen->top(), 7350, 15);
    EXPECT_LT(f.cmdLuoUusiYritys->left() + f.cmdLuoUusiYritys->width(), f.cmdSiirryYritykseen->left());

    // Too small a window leaves them where they were.
    f.setClientSize(250, 900);
    QApplication::processEvents();
    EXPECT_NEAR(f.SSPanel1->width(), 11700, 15);
}

} // namespace
