// Deleting a company from the company list, and clearing the read-only flags
// of the program folder and its company folders.

#include "shell/companies/yrityspoisto.h"

#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "shell/companies/frmYritykset.h"
#include "yritysluettelotesti.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace kolvek;

namespace {

const QString Lf = QStringLiteral("\n");

// The folder appears as the caller gave it; these tests pass it without a closing slash. The text
// ends in a line feed, which belongs to the expected message.
QString ensimmainenVaroitus(const QString& nimi, const QString& kansio)
{
    return QStringLiteral("Poistetaan yrityksen ") + Lf + nimi + Lf + QStringLiteral("aineisto hakemistosta ") + kansio
           + Lf;
}

// Comes after Yes at the first warning; a No there ends the matter before this text is shown.
QString toinenVaroitus(const QString& nimi, const QString& kansio)
{
    return QStringLiteral("VAROITUS:") + Lf + QStringLiteral("POISTAMINEN ON LOPULLINEN") + Lf
           + QStringLiteral("POISTETTUA AINEISTOA EI VOI PALAUTTAA") + Lf + Lf + QStringLiteral("Poistetaanko yrityksen")
           + Lf + nimi + Lf + QStringLiteral("aineisto hakemistosta ") + kansio + Lf;
}

class Yrityspoisto : public testtuki::YritysluetteloTesti {
protected:
    void SetUp() override
    {
        YritysluetteloTesti::SetUp();
        // The window's menu choice goes through this hook. Setting it to the real routine lets the
        // first test delete from the window, while the later tests call se_PoistaYritysNyt
        // directly.
        se_PoistaYritys.aseta(&se_PoistaYritysNyt);
    }
};

TEST_F(Yrityspoisto, YesTwiceDeletesTheCompanyAndTheListIsRebuiltWithoutIt)
{
    const QString beta = yritys(QStringLiteral("beta"), QStringLiteral("Beta Oy"), QStringLiteral("euro"));
    // A second file next to perus.oma, so that the deletion has to empty the folder and not just
    // remove the one file it knows.
    kirjoitaTiedosto(beta + QStringLiteral("2007.zeb"), "x");
    frmYritykset& f = forms::get<frmYritykset>();
    f.Show();
    ASSERT_TRUE(f.valittuKansio().endsWith(QStringLiteral("/beta")));
    // Taken before the deletion, because the expected messages contain the folder in the form the
    // window gives it.
    const QString kansio = f.valittuKansio();

    // The boxes open inside choose(), so the messages and their answers have to be lined up before
    // it is called.
    forms::seams::expectMessage(ensimmainenVaroitus(QStringLiteral("Beta Oy"), kansio), forms::vbYes);
    forms::seams::expectMessage(toinenVaroitus(QStringLiteral("Beta Oy"), kansio), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Yrityksen Beta Oy hakemisto ") + kansio + QStringLiteral(" poistettu !"));
    f.mnuPoistaYritys->choose();

    EXPECT_FALSE(QFileInfo::exists(beta));
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(laatikot[i].title, QStringLiteral("POISTETAAN YRITYKSEN AINEISTO"));
        // The second button, No, is the default, so pressing Enter without reading does not
        // delete.
        EXPECT_EQ(laatikot[i].buttons, forms::vbYesNo | forms::vbCritical | forms::vbDefaultButton2);
    }
    EXPECT_EQ(laatikot[2].title, QStringLiteral("HAKEMISTO POISTETTU"));
    // The window is fetched again instead of using f, whose window the rebuild of the list may
    // have replaced. The rows are then read from the database file itself.
    frmYritykset& uusi = forms::get<frmYritykset>();
    EXPECT_TRUE(rivit(uusi.dataNaytaYritykset->databaseName()).isEmpty());
}

TEST_F(Yrityspoisto, NoAtEitherWarningDeletesNothing)
{
    // yritys() answers with a closing "/", which chopped(1) removes: ".../beta/" becomes
    // ".../beta", the form that the messages show.
    const QString kansio = yritys(QStringLiteral("beta"), QStringLiteral("Beta Oy"), QStringLiteral("euro")).chopped(1);
    // Round 0 answers No at the first warning, round 1 Yes and then No. Both use the same folder,
    // which works because neither may delete anything.
    for (int kumpi = 0; kumpi < 2; ++kumpi) {
        SCOPED_TRACE(kumpi);
        forms::seams::expectMessage(ensimmainenVaroitus(QStringLiteral("Beta Oy"), kansio),
                                    kumpi == 0 ? forms::vbNo : forms::vbYes);
        if (kumpi == 1)
            forms::seams::expectMessage(toinenVaroitus(QStringLiteral("Beta Oy"), kansio), forms::vbNo);
        forms::seams::expectMessage(QStringLiteral("Ei poistettu"));
        se_PoistaYritysNyt(QStringLiteral("Beta Oy"), kansio);
        EXPECT_TRUE(QFileInfo::exists(kansio + QStringLiteral("/perus.oma")));
        EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("EI POISTETTU"));
    }
}

TEST_F(Yrityspoisto, ASubfolderKeepsTheFolderAndOnlyTheFailureIsShown)
{
    const QString kansio = yritys(QStringLiteral("beta"), QStringLiteral("Beta Oy"), QStringLiteral("euro")).chopped(1);
    // The subfolder is what keeps the company folder from being removed after its own files are
    // gone.
    kirjoitaTiedosto(kansio + QStringLiteral("/alikansio/tiedosto.txt"), "x");
    forms::seams::expectMessage(ensimmainenVaroitus(QStringLiteral("Beta Oy"), kansio), forms::vbYes);
    forms::seams::expectMessage(toinenVaroitus(QStringLiteral("Beta Oy"), kansio), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Yrityksen Beta Oy hakemisto ") + kansio
                                + QStringLiteral(" poistaminen ei onnistunut !"));
    se_PoistaYritysNyt(QStringLiteral("Beta Oy"), kansio);

    // The outcome is a partial deletion: files directly in the folder are gone although the folder
    // stays, and the subfolder's content is untouched.
    EXPECT_FALSE(QFileInfo::exists(kansio + QStringLiteral("/perus.oma")));
    EXPECT_TRUE(QFileInfo::exists(kansio + QStringLiteral("/alikansio/tiedosto.txt")));
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Poista hakemisto Resurssienhallinnalla"));
}

// A file that cannot be deleted ends the deletion with the report under 12
// naming the stage; the files deleted before it stay deleted.
TEST_F(Yrityspoisto, AFileThatCannotBeDeletedIsReportedWithItsStage)
{
    const QString kansio = yritys(QStringLiteral("beta"), QStringLiteral("Beta Oy"), QStringLiteral("euro")).chopped(1);
    // The name sorts after perus.oma, so perus.oma is deleted before the run meets the read-only
    // file. The checks at the end rely on that order.
    vb::setReadOnly(kirjoitaTiedosto(kansio + QStringLiteral("/zz.oma"), "x"), true);
    forms::seams::expectMessage(ensimmainenVaroitus(QStringLiteral("Beta Oy"), kansio), forms::vbYes);
    forms::seams::expectMessage(toinenVaroitus(QStringLiteral("Beta Oy"), kansio), forms::vbYes);
    se_PoistaYritysNyt(QStringLiteral("Beta Oy"), kansio);

    // The failure arrives as an error report and not as a third box, which is why just two
    // messages are expected above.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 12);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("Yrityksen hakemiston ") + kansio
                                       + QStringLiteral(" poistaminen ei onnistunut.") + Lf
                                       + QStringLiteral("Poista hakemisto ") + kansio
                                       + QStringLiteral(" resurssienhallintaohjelmalla.") + Lf);
    // The routine's name and the stage share this field, separated by a line feed.
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("euro:se_PoistaYritys") + Lf
                                       + QStringLiteral("Tiedostoja ei voinut poistaa (todennäköisesti alihakemistoja)"));
    EXPECT_FALSE(QFileInfo::exists(kansio + QStringLiteral("/perus.oma")));
    EXPECT_TRUE(QFileInfo::exists(kansio + QStringLiteral("/zz.oma")));
}

// Four characters or fewer is a drive or its root; on Linux the root, a
// folder straight under it and the home folder are refused as well.
TEST_F(Yrityspoisto, ShortAndSystemFoldersAreRefusedWithoutAQuestion)
{
    struct Tapaus {
        QString kansio;
        QString viesti;
    };
    // The length rule and the folder rule have different messages. "c:\a" has four characters and
    // counts as empty, while "/home" has five, passes the length rule and is refused by name.
    const Tapaus tapaukset[] = {
        {QString(), QStringLiteral("hakemisto '' tyhjä, ei poisteta")},
        {QStringLiteral("c:\\a"), QStringLiteral("hakemisto 'c:\\a' tyhjä, ei poisteta")},
        {QStringLiteral("/"), QStringLiteral("hakemisto '/' tyhjä, ei poisteta")},
        {QStringLiteral("/home"), QStringLiteral("Hakemistoa '/home' ei poisteta.")},
        {QDir::homePath(), QStringLiteral("Hakemistoa '") + QDir::homePath() + QStringLiteral("' ei poisteta.")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kansio.toStdString());
        forms::seams::expectMessage(t.viesti);
        se_PoistaYritysNyt(QStringLiteral("X"), t.kansio);
        EXPECT_EQ(forms::seams::shownBoxes().last().prompt, t.viesti);
    }
    // Guards the machine that runs the tests: the real home folder was among the cases.
    EXPECT_TRUE(QFileInfo::exists(QDir::homePath()));

    // Five characters are asked about.
    forms::seams::expectMessage(ensimmainenVaroitus(QStringLiteral("X"), QStringLiteral("c:\\ab")), forms::vbNo);
    // Being asked at all shows that five characters pass the length rule. The answer No ends the
    // run before any deletion.
    forms::seams::expectMessage(QStringLiteral("Ei poistettu"));
    se_PoistaYritysNyt(QStringLiteral("X"), QStringLiteral("c:\\ab"));
}

// The warnings as the user sees them: real boxes, the stop icon, No the
// default (kept as pictures with KOLVEK_KUVAT).
TEST_F(Yrityspoisto, TheWarningsShowAsStopBoxesWithNoAsTheDefault)
{
    const QString kansio = yritys(QStringLiteral("beta"), QStringLiteral("Beta Oy"), QStringLiteral("euro")).chopped(1);
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("levyke"));
    QStringList nahty;
    // A real box blocks the call that opened it, so the answers must come from a timer that runs
    // in the box's own event loop.
    QTimer vastaaja;
    vastaaja.setInterval(20);
    QObject::connect(&vastaaja, &QTimer::timeout, [&] {
        // Null when no modal window is open or it is not a message box; the next tick, 20 ms
        // later, tries again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // One entry per box: title, default button and 1 for the stop icon, as in "EI
        // POISTETTU|OK|0". It is added before the click, so its count also numbers the pictures
        // and tells the first warning from the second.
        nahty << box->windowTitle() + u'|' + box->defaultButton()->text() + u'|'
                     + QString::number(box->icon() == QMessageBox::Critical);
        if (!kuvat.isEmpty())
            box->grab().save(kuvat + QStringLiteral("poistovaroitus%1.png").arg(nahty.size()));
        // Yes at the first warning, the default (No) at the second.
        QAbstractButton* painike = box->defaultButton();
        if (nahty.size() == 1) {
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("&Kyllä"))
                    painike = b;
        }
        painike->click();
    });
    vastaaja.start();
    // With the seams off the boxes are real. The timer must already be running, because the next
    // call does not return until the boxes are answered.
    forms::seams::enable(false);
    se_PoistaYritysNyt(QStringLiteral("Beta Oy"), kansio);
    forms::seams::enable(true);
    vastaaja.stop();

    EXPECT_EQ(nahty, (QStringList{QStringLiteral("POISTETAAN YRITYKSEN AINEISTO|&Ei|1"),
                                  QStringLiteral("POISTETAAN YRITYKSEN AINEISTO|&Ei|1"),
                                  QStringLiteral("EI POISTETTU|OK|0")}));
    EXPECT_TRUE(QFileInfo::exists(kansio + QStringLiteral("/perus.oma")));
}

TEST_F(Yrityspoisto, ReadOnlyClearingTouchesTheProgramFolderAndOneLevelOfSubfoldersOnly)
{
    const QString yr = yritys(QStringLiteral("beta"), QStringLiteral("Beta Oy"), QStringLiteral("euro"));
    const QString ohjelmassa = kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("ohjelma.lom"), "x");
    const QString yrityksessa = kirjoitaTiedosto(yr + QStringLiteral("2007.zeb"), "x");
    // This file lies two folders below the program folder, one level too deep. The dot file after
    // it is at a level that is reached but is hidden. Both must stay read-only.
    const QString syvalla = kirjoitaTiedosto(yr + QStringLiteral("ali/syva.oma"), "x");
    const QString piilossa = kirjoitaTiedosto(yr + QStringLiteral(".piilo.oma"), "x");
    for (const QString& p : {ohjelmassa, yrityksessa, syvalla, piilossa})
        vb::setReadOnly(p, true);
    // OhjelmaKansio may hold a chosen root: the program's own folder counts.
    OhjelmaKansio = yr;

    se_PoistaKirjoitussuojausNyt();

    EXPECT_FALSE(vb::isReadOnly(ohjelmassa));
    EXPECT_FALSE(vb::isReadOnly(yrityksessa));
    EXPECT_TRUE(vb::isReadOnly(syvalla));
    EXPECT_TRUE(vb::isReadOnly(piilossa));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

} // namespace
