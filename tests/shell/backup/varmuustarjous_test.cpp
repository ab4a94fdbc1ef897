// The backup offer as the main window's exits make it, and its switch.

#include "shell/backup/varmuustarjous.h"

#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/error.h"
#include "shared/database/aikaleima.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/startup/yleisrutiinit.h"
#include "support/ohjelmatesti.h"

#include <QFileInfo>
#include <functional>

using namespace kolvek;

namespace {

// The backup question's exact text; a test hands it to expectMessage before an offer that should
// ask.
const QString Kysymys = QStringLiteral("Tallennetaanko varmuuskopio ?");

// Fixture with company "beta", its period database 2007.zeb and a start stamp. Tests reach the
// offer either through the main window's menus or by calling TarjoaVarmuusNyt directly, and read
// the result from kopiot.
class Varmuustarjous : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        AsetaKaynnistysarvot();
        asetaKello(5, 3, 2007, 10, 15);
        asetaYrityksenKansiot();
        YritysNimi = QStringLiteral("beta");
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2007.zeb");
        se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
        // The hook gets the real offer, so a menu exit runs the code under test; the copy dialog's
        // hook below only records.
        TarjoaVarmuus.aseta(&TarjoaVarmuusNyt);
        TeeVarmuuskopio.aseta([this](const QString& kanta) {
            // The dialog sees the batch-run databases already closed.
            kopiot << kanta + (EraAjonTietokanta.isNothing() && EraAjonAsiakastietokanta.isNothing()
                                   ? QStringLiteral("|suljettu")
                                   : QStringLiteral("|auki"));
            // The global must already name the database when the dialog is called, not only the
            // argument.
            EXPECT_EQ(ValittuTietokanta, kanta);
        });
        AvaaKausiluettelo.aseta([](const QString&) {});
    }

    // Opens two handles on the same file era.tmp, so both batch-run globals are set.
    void avaaEraAjonKannat()
    {
        const QString kanta = yritysKansio() + QStringLiteral("era.tmp");
        // The exits test calls this once per exit in the same company folder, so the file is made
        // only when it is absent.
        if (!QFileInfo::exists(kanta))
            jet::CreateDatabase(kanta, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0")).Close();
        EraAjonTietokanta = jet::OpenDatabase(kanta);
        EraAjonAsiakastietokanta = jet::OpenDatabase(kanta);
    }

    frmMDI& paaikkuna()
    {
        Tyovaihe = QStringLiteral("ls");
        frmMDI& f = forms::get<frmMDI>();
        f.Show();
        return f;
    }

    // One entry per call of the copy dialog: the database path, then "|suljettu" or "|auki".
    QStringList kopiot;
};

// The main window's three ways out of a database, each asking once for the
// database being left.
TEST_F(Varmuustarjous, EveryWayOutOfTheDatabaseAsksOnceAndYesShowsTheDialogOnIt)
{
    struct Poistuminen {
        const char* nimi;
        QString ensin; // the exit's own question, answered Yes
        std::function<void(frmMDI&)> valitse;
    };
    // Only "Lopeta" asks something of its own first; an empty ensin means that the backup question
    // comes alone.
    const Poistuminen tavat[] = {
        {"Vaihda tietokanta", {}, [](frmMDI& f) { f.mnuYritysVaihdaTietokanta->choose(); }},
        {"Vaihda yritys", {}, [](frmMDI& f) { f.mnuYritysVaihdaYritys->choose(); }},
        {"Lopeta", QStringLiteral("Lopetetaanko Kolvek Laskutus?"), [](frmMDI& f) { f.mnuTiedostoLopeta->choose(); }},
    };
    for (const Poistuminen& t : tavat) {
        SCOPED_TRACE(t.nimi);
        // Starting from empty, the one-element comparison below fails both when the dialog is not
        // called and when it is called twice.
        kopiot.clear();
        se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
        avaaEraAjonKannat();
        frmMDI& f = paaikkuna();
        if (!t.ensin.isEmpty())
            forms::seams::expectMessage(t.ensin, forms::vbYes);
        forms::seams::expectMessage(Kysymys, forms::vbYes);
        t.valitse(f);
        EXPECT_EQ(kopiot, QStringList{LaskutusTietokannanPolku + QStringLiteral("|suljettu")});
        // An expectation left over is a question that was never asked. The test stops here, before
        // the seams are opened afresh for the next exit.
        ASSERT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // The next way out starts from a fresh main window.
        testtuki::avaaSaumat();
    }
}

TEST_F(Varmuustarjous, TheQuestionHasNoAsTheDefaultAndNoLeavesTheBatchDatabasesOpen)
{
    avaaEraAjonKannat();
    forms::seams::expectMessage(Kysymys, forms::vbNo);
    // The offer alone: leaving the database closes them after it anyway.
    TarjoaVarmuusNyt();
    EXPECT_TRUE(kopiot.isEmpty());
    EXPECT_FALSE(EraAjonTietokanta.isNothing());
    // A handle can be set and yet closed, so TableDefs is called to show that the database still
    // answers.
    EXPECT_NO_THROW(EraAjonTietokanta.TableDefs());
    EXPECT_NO_THROW(EraAjonAsiakastietokanta.TableDefs());
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 1);
    // No is the second button of a Yes/No box, so vbDefaultButton2 makes it the default.
    EXPECT_EQ(laatikot[0].buttons, forms::vbYesNo | forms::vbDefaultButton2);
}

// Only the exact value "ei" switches the offer off.
TEST_F(Varmuustarjous, OnlyTheExactValueEiSwitchesTheOfferOff)
{
    // A null arvo means that there is no settings file at all, which still asks.
    struct Tapaus {
        const char* arvo;
        bool kysytaan;
    };
    for (const Tapaus t : {Tapaus{nullptr, true}, Tapaus{"ei", false}, Tapaus{"EI", true}, Tapaus{"kyllä", true},
                           Tapaus{"ei ", true}}) {
        SCOPED_TRACE(t.arvo ? t.arvo : "(no file)");
        // Each case starts without the file, so nothing written by the case before can decide it.
        QFile::remove(fe_VarmuusTiedosto());
        if (t.arvo)
            se_KirjoitaYksiRivi(fe_VarmuusTiedosto(), QString::fromUtf8(t.arvo));
        if (t.kysytaan)
            forms::seams::expectMessage(Kysymys, forms::vbNo);
        TarjoaVarmuusNyt();
        // For the cases that ask, an empty list shows that the question really came.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    }
}

// A batch database never opened is passed over; a second offer after one
// closed them passes over both as well.
TEST_F(Varmuustarjous, BatchDatabasesNeverOpenedOrClosedBeforeArePassedOver)
{
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    TarjoaVarmuusNyt();
    avaaEraAjonKannat();
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    TarjoaVarmuusNyt();
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    TarjoaVarmuusNyt();
    // Three offers, three dialogs: with the databases never opened, then open, then already closed
    // by the second offer.
    EXPECT_EQ(kopiot.size(), 3);
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
