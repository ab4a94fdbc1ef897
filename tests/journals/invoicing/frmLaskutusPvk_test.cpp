/*
 * Runs the invoicing journal command from its dialog to the journal file, and checks what it
 * posts, shows, prints and saves, and what it leaves alone when it is cancelled, refused or fails.
 * A test first sets drivers for the modal windows and queues the boxes it expects, then calls
 * LaskutuspaivakirjaNyt; the drivers fill and close the windows from inside that call, so they
 * must be in place before it. What they saw comes back in nakyi and nakyvat, which the checks
 * after the call read beside the journal's rows, the saved numbering, the printed texts and the
 * error reports.
 */
#include "journals/invoicing/frmLaskutusPvk.h"

#include "journals/database/frmRuudullePvk.h"
#include "journals/invoicing/laskutuspaivakirja.h"
#include "journals/paivakirjatesti.h"
#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "platform/runtime/lockfile.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/system/tyolukko.h"
#include "support/kayttajanoikeudet.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

// Holds two invoices in different months, so that a test picks one, or neither, by the period it
// types.
class LaskutusPvkAjo : public testtuki::PaivakirjaTesti {
protected:
    void SetUp() override
    {
        PaivakirjaTesti::SetUp();
        // 1001 is 100 plus 24 of tax and 1002 is 50 plus 12, both at the 24 % the dialog proposes;
        // the March total checked later is 100 + 24 = 124,00.
        erittely(QStringLiteral("1001"), QStringLiteral("15.3.2005"), QStringLiteral("1"), 100, 24);
        erittely(QStringLiteral("1002"), QStringLiteral("15.4.2005"), QStringLiteral("1"), 50, 12);
    }

    // The dialog filled for March with "laskukohtainen alv"; `lisaksi`
    // changes what it likes before "&OK".
    void taytaDialogi(std::function<void(frmLaskutusPvk&)> lisaksi = {})
    {
        // The lambda copies lisaksi, since it runs after taytaDialogi has returned, when the
        // command opens the dialog.
        forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvk"), [=, this](forms::Form& f) {
            auto& d = static_cast<frmLaskutusPvk&>(f);
            // Noted before anything is typed, so these are the values the dialog itself proposed.
            // Tests read them by position: value(3) is the proposed first voucher number.
            nakyi = {d.Label8(0)->caption(), d.txtKateismyyntitili->text(), d.txtPolku->text(), d.txtEkaTosno->text()};
            // A two-digit year goes through the field's own LostFocus, as when a user tabs out;
            // the run's title then reads 1.3.2005.
            d.txtAlkaen->setText(QStringLiteral("1.3.05"));
            d.txtAlkaen->LostFocus();
            d.txtPaattyen->setText(QStringLiteral("31.3.2005"));
            d.txtEkaTosno->setText(QStringLiteral("7"));
            d.txtMyyntisaamistili->setText(QStringLiteral("1500"));
            d.txtAMNtili(0)->setText(QStringLiteral("3000"));
            d.txtMAtili(0)->setText(QStringLiteral("2939"));
            d.optTapaALVlaskukohtaisesti->setValue(true);
            // Runs after the March values are typed, so what it sets wins: a test that wants
            // another period or number need only set those fields again.
            if (lisaksi)
                lisaksi(d);
            // A lisaksi that pressed cancel has already closed the dialog, and pressing OK then
            // would turn the cancelled run into a real one.
            if (d.visible())
                d.cmdOK->press();
        });
    }

    // The screen window: its visible columns noted, then the button.
    void ruudulla(bool paperille, bool leikepoydalle = false)
    {
        forms::seams::setModalDriver(QStringLiteral("frmRuudullePvk"), [=, this](forms::Form& f) {
            auto& r = static_cast<frmRuudullePvk&>(f);
            // The list outlives the window, so without this a second run in the same test would
            // add its columns to the first run's.
            nakyvat.clear();
            for (int i = 0; i < r.grdRuudulle->columnCount(); ++i)
                if (r.grdRuudulle->Columns(i).visible())
                    nakyvat << r.grdRuudulle->Columns(i).caption();
            // The copy comes first, while the window is still open; the button after it decides
            // whether the run goes on to paper or just leaves.
            if (leikepoydalle)
                r.cmdLeikepoydalle->press();
            (paperille ? r.cmdPaperille : r.cmdPoistu)->press();
        });
    }

    QString tallennettu(const QString& avain) const
    {
        // Reads the settings file and not the dialog's field, so it shows what the next start of
        // the program would be offered.
        return fe_LueIniHiljaa(fe_LaskutusPvkTiedosto(), QString(), avain);
    }

    // What the dialog showed on opening, in the order the driver listed it, and the captions of
    // the visible grid columns in the screen window.
    QStringList nakyi;
    QStringList nakyvat;
};

TEST_F(LaskutusPvkAjo, TheDialogProposesRatesCashAccountAndPathAndChecksTheDates)
{
    forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvk"), [this](forms::Form& f) {
        auto& d = static_cast<frmLaskutusPvk&>(f);
        // The driver refuses the dates one at a time without leaving the dialog: a box is queued
        // just before the press that raises it, as the press does not return until the box is
        // answered.
        nakyi = {d.Label8(0)->caption(), d.Label8(3)->caption(), d.Label8(4)->caption(), d.Label8(5)->caption(),
                 d.txtKateismyyntitili->text(), d.txtPolku->text()};
        forms::seams::expectMessage(QStringLiteral("Anna alkaen-päivä"));
        d.cmdOK->press();
        // February has no 31st day, so LostFocus empties the field; that is the last, empty entry
        // in the list compared below.
        d.txtAlkaen->setText(QStringLiteral("31.2.2005"));
        d.txtAlkaen->LostFocus();
        nakyi << d.txtAlkaen->text();
        d.txtAlkaen->setText(QStringLiteral("1.3.2005"));
        forms::seams::expectMessage(QStringLiteral("Anna päättyen-päivä"));
        d.cmdOK->press();
        d.cmdPeruuta->press();
    });
    LaskutuspaivakirjaNyt();
    EXPECT_EQ(nakyi, QStringList({"1:  24%", "4:  %", "0", "veroton", "1700", polku(), ""}));
    // -1 is True in VB's terms: the dialog ended by cancel. A cancelled first run leaves neither a
    // journal nor a settings file behind.
    EXPECT_EQ(Peruttu, -1);
    EXPECT_FALSE(vb::fileExists(polku()));
    EXPECT_FALSE(vb::fileExists(fe_LaskutusPvkTiedosto()));
}

TEST_F(LaskutusPvkAjo, ARunPostsShowsAndPrintsTheJournalAndMovesTheNumberingOn)
{
    taytaDialogi();
    ruudulla(true, true);
    LaskutuspaivakirjaNyt();
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    EXPECT_EQ(nakyi, QStringList({"1:  24%", "1700", polku(), ""}));
    // Invoice 1001 makes three rows; 1002 is dated in April and adds none.
    EXPECT_EQ(rivit(polku(), LaskutuspaivakirjanTaulu).size(), 3);
    EXPECT_EQ(nakyvat, QStringList({"Tositenumero", "Paivamaara", "Tositelaji", "Kustannuspaikka", "Laskunnumero",
                                    "Selite1", "Debet", "Kredit", "Summa"}));
    // The copied text has one line a row, without a heading: it starts straight with voucher 7.
    // SkipEmptyParts drops the empty piece a closing line break would give.
    EXPECT_EQ(forms::clipboardGetText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 3);
    EXPECT_TRUE(forms::clipboardGetText().startsWith(QStringLiteral("7\t15.3.2005\t\t\t1001\tMatti Meikäläinen\t")));
    const QStringList t = tekstit();
    EXPECT_TRUE(t.contains(QStringLiteral("Laskutuspäiväkirja jaksolta 1.3.2005 - 31.3.2005")));
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Laskut yht.")), "124,00");
    // One voucher was used, 7, so the next is 8, both in the dialog kept in memory and in the
    // file.
    EXPECT_EQ(forms::get<frmLaskutusPvk>().txtEkaTosno->text(), "8");
    EXPECT_EQ(tallennettu(QStringLiteral("txtEkaTosno")), "8");
    EXPECT_FALSE(vb::fileExists(fe_PaivakirjanTyotiedosto(polku())));

    // The second run replaces the journal: only April's invoice is in it.
    taytaDialogi([](frmLaskutusPvk& d) {
        // Only the dates change here; the number typed is still the 7 from taytaDialogi, which is
        // why the April row below starts with 7 although the dialog proposed 8.
        d.txtAlkaen->setText(QStringLiteral("1.4.2005"));
        d.txtPaattyen->setText(QStringLiteral("30.4.2005"));
    });
    ruudulla(false);
    LaskutuspaivakirjaNyt();
    EXPECT_EQ(nakyi.value(3), "8");   // shown again: the saved values over the defaults
    const QStringList toinen = rivit(polku(), LaskutuspaivakirjanTaulu);
    ASSERT_EQ(toinen.size(), 3);
    EXPECT_TRUE(toinen[0].startsWith(QStringLiteral("7|15.4.2005|")));
}

TEST_F(LaskutusPvkAjo, LeavingTheScreenKeepsTheJournalAndPrintsNothing)
{
    taytaDialogi();
    ruudulla(false);
    LaskutuspaivakirjaNyt();
    EXPECT_EQ(rivit(polku(), LaskutuspaivakirjanTaulu).size(), 3);
    EXPECT_TRUE(tekstit().isEmpty());
    EXPECT_EQ(tallennettu(QStringLiteral("txtEkaTosno")), "8");
}

TEST_F(LaskutusPvkAjo, CancelOrAnErrorHalfWayLeavesTheEarlierJournalAndTheNumbering)
{
    taytaDialogi();
    ruudulla(false);
    LaskutuspaivakirjaNyt();
    // The whole file is kept as bytes, so that even a rewrite with the same rows would be likely
    // to show.
    const QByteArray ennen = lueTiedosto(polku());

    taytaDialogi([](frmLaskutusPvk& d) { d.cmdPeruuta->press(); });
    LaskutuspaivakirjaNyt();
    EXPECT_EQ(lueTiedosto(polku()), ennen);

    // The customer card file cannot be read: the run ends at the first
    // invoice, after the journal was begun.
    kirjoitaTiedosto(kortisto(), "ei tietokanta");
    // 20 differs from the 8 saved by the first run, so the check below can tell three outcomes
    // apart: not saved (8), saved by OK (20) and advanced by the run (21).
    taytaDialogi([](frmLaskutusPvk& d) { d.txtEkaTosno->setText(QStringLiteral("20")); });
    LaskutuspaivakirjaNyt();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "4037|LsTulosta|Laskutuspaivakirja");
    EXPECT_EQ(lueTiedosto(polku()), ennen);
    // The journal is built in a work file beside its name; a failed run must take that away too,
    // and not just spare the earlier journal.
    EXPECT_FALSE(vb::fileExists(fe_PaivakirjanTyotiedosto(polku())));
    EXPECT_EQ(tallennettu(QStringLiteral("txtEkaTosno")), "20");   // as the user saved it; not advanced
    EXPECT_EQ(forms::get<frmLaskutusPvk>().txtEkaTosno->text(), "20");
}

TEST_F(LaskutusPvkAjo, AnEmptyPeriodSaysSoOnScreenAndOnPaperAndKeepsTheNumber)
{
    taytaDialogi([](frmLaskutusPvk& d) {
        d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
        d.txtPaattyen->setText(QStringLiteral("31.1.2005"));
    });
    // Queued twice because the same words come up twice, first for the screen and then for the
    // paper; the titles checked below tell them apart.
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    LaskutuspaivakirjaNyt();
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 2);
    EXPECT_EQ(laatikot[0].title, "Tulostus ruudulle");
    EXPECT_EQ(laatikot[1].title, "Laskutuspäiväkirja jaksolta 1.1.2005 - 31.1.2005");
    // The journal is still made, with its table but no rows. No voucher was used, so the number
    // stays at the 7 that was typed.
    EXPECT_TRUE(rivit(polku(), LaskutuspaivakirjanTaulu).isEmpty());
    EXPECT_EQ(tallennettu(QStringLiteral("txtEkaTosno")), "7");
    EXPECT_TRUE(tekstit().isEmpty());
}

TEST_F(LaskutusPvkAjo, TheOpenBillingDatabaseTypedAsThePathIsRefused)
{
    // The fixture's own connection is closed first, so that it cannot change the file between the
    // two readings compared.
    kanta.Close();
    const QByteArray ennen = lueTiedosto(LaskutusTietokannanPolku);
    taytaDialogi([](frmLaskutusPvk& d) { d.txtPolku->setText(LaskutusTietokannanPolku); });
    forms::seams::expectMessage(QStringLiteral("koska se on yrityksen tietokanta"));
    LaskutuspaivakirjaNyt();
    EXPECT_EQ(lueTiedosto(LaskutusTietokannanPolku), ennen);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskutusPvkAjo, ANumberingThatCannotBeWrittenMakesNoJournalAndIsToldOnceItsLockIsFree)
{
    // Something the program may not replace stands at the numbering
    // file's lock: the dialog's own write at OK fails, and that is told
    // once, in the journal's words, and no run begins.
    ASSERT_TRUE(QDir().mkpath(fe_LaskutusPvkTiedosto() + QStringLiteral(".lock")));
    // A file inside keeps the folder from being removed as an empty one, so the lock's place stays
    // taken.
    kirjoitaTiedosto(fe_LaskutusPvkTiedosto() + QStringLiteral(".lock/oma"), "käyttäjän");
    taytaDialogi();
    bool vapaana = false;
    // The text matches as part of a longer prompt. The function runs while the box is up and tries
    // to take the numbering's lock at that moment: a box shown with the lock still held would make
    // others wait until the user answers, and vapaana would stay false.
    forms::seams::expectMessage(QStringLiteral("Päiväkirjaa ei tehty."), forms::vbOK, [&] {
        vapaana = fe_VaraaTyotiedosto(fe_LukkojenPohja(fe_LaskutusPvkTiedosto()) + QStringLiteral(".numerot")) !=
                  nullptr;
    });
    LaskutuspaivakirjaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(forms::seams::shownBoxes()[0].prompt.contains(QStringLiteral("Lukkotiedoston paikalla on kansio")));
    EXPECT_TRUE(vapaana);
    EXPECT_FALSE(vb::fileExists(polku()));
    EXPECT_FALSE(vb::fileExists(fe_PaivakirjanTyotiedosto(polku())));
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(tekstit().isEmpty());
}

// Two users of the machine share the company folder with the sticky bit:
// once the other user's run has made laskupvk.oma (theirs, writable by
// all), this user's run writes it in place, numbering on from the other's,
// and the file stays the other user's.
TEST_F(LaskutusPvkAjo, TwoUsersOfAStickyFolderBothRunTheJournalNumberingOnFromEachOther)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    // The folder is opened to all users before the first run, and handed over with its files only
    // after it, so that the files come from a real run.
    ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(yritysKansio()));
    taytaDialogi();
    ruudulla(false);
    LaskutuspaivakirjaNyt();
    ASSERT_EQ(tallennettu(QStringLiteral("txtEkaTosno")), "8");
    // The other user's run as it stands: the folder, the numbering and the
    // journal theirs.
    for (const QString& tiedosto : {yritysKansio(), fe_LaskutusPvkTiedosto(), polku()}) {
        // The folder must change owner too: in a sticky folder its owner may remove or replace
        // other users' files, and the run could then swap the file instead of writing in place.
        const QByteArray nimi = QFile::encodeName(QDir::cleanPath(tiedosto));
        ASSERT_EQ(::chown(nimi.constData(), testtuki::Nobody, testtuki::Nobody), 0);
        ASSERT_EQ(::chmod(nimi.constData(), tiedosto == yritysKansio() ? 01777 : 0666), 0);
    }
    struct stat ennen {};
    ASSERT_EQ(::stat(QFile::encodeName(fe_LaskutusPvkTiedosto()).constData(), &ennen), 0);

    // This user's run, into a journal of their own, takes the number
    // proposed.
    const QString oma = yritysKansio() + QStringLiteral("_siirto2.zam");
    taytaDialogi([this, oma](frmLaskutusPvk& d) {
        d.txtAlkaen->setText(QStringLiteral("1.4.2005"));
        d.txtPaattyen->setText(QStringLiteral("30.4.2005"));
        // The driver has filled nakyi just before this runs, so value(3) is the number proposed in
        // this very run, 8, and replaces the 7 typed by taytaDialogi.
        d.txtEkaTosno->setText(nakyi.value(3));
        d.txtPolku->setText(oma);
    });
    ruudulla(false);
    {
        // CAP_FOWNER is what lets root pass over the sticky bit. The object lives to the end of
        // the block, so the checks after it run with the rights given back.
        const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER});
        LaskutuspaivakirjaNyt();
    }
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty()) << forms::seams::shownBoxes().value(0).prompt.toStdString();
    EXPECT_TRUE(raportit.isEmpty()) << raportit.lista().value(0).kuvaus.toStdString();
    EXPECT_EQ(nakyi.value(3), "8");
    const QStringList toinen = rivit(oma, LaskutuspaivakirjanTaulu);
    ASSERT_EQ(toinen.size(), 3);
    EXPECT_TRUE(toinen[0].startsWith(QStringLiteral("8|15.4.2005|"))) << toinen[0].toStdString();
    EXPECT_EQ(tallennettu(QStringLiteral("txtEkaTosno")), "9");
    struct stat jalkeen {};
    ASSERT_EQ(::stat(QFile::encodeName(fe_LaskutusPvkTiedosto()).constData(), &jalkeen), 0);
    // A new file renamed over the old one would have another inode number, so an equal one shows
    // that the same file was written.
    EXPECT_EQ(jalkeen.st_ino, ennen.st_ino) << "written in place";
    EXPECT_EQ(jalkeen.st_uid, testtuki::Nobody);
    EXPECT_EQ(jalkeen.st_mode & 07777, 0666u);
}

// The other user made laskupvk.oma under the umask 022, in a folder every
// user may write: this user may not write it, and the run is told so once,
// naming its owner and who can give the right. No journal is made, and the
// numbering stays the other user's as it was.
TEST_F(LaskutusPvkAjo, AnotherUsersNumberingThisUserMayNotWriteIsToldOnceNamingItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(yritysKansio()));
    const QString tila = fe_LaskutusPvkTiedosto();
    kirjoitaTiedosto(tila, "txtEkaTosno = 7\r\n");
    ASSERT_EQ(::chown(QFile::encodeName(tila).constData(), testtuki::Nobody, testtuki::Nobody), 0);
    // With 0644 others may read the numbering but not write it, so the dialog can open with it and
    // fails first when OK saves.
    ASSERT_EQ(::chmod(QFile::encodeName(tila).constData(), 0644), 0);
    taytaDialogi();
    // The whole prompt is spelled out, since the user needs each part: which file, whose it is,
    // who can give the right, and that no journal was made.
    forms::seams::expectMessage(
        QStringLiteral("Laskutuspäiväkirjan tositenumeroita ei voitu tallentaa tiedostoon '") + tila +
        QStringLiteral("': Tiedosto '") + tila + QStringLiteral("' on toisen käyttäjän (") +
        vb::ownerName(testtuki::Nobody) +
        QStringLiteral(") tiedosto, eikä tällä käyttäjällä ole oikeutta kirjoittaa siihen. Tiedoston omistaja tai "
                       "ylläpitäjä voi antaa kirjoitusoikeuden kaikille kansion käyttäjille.\n\nPäiväkirjaa ei tehty."));
    {
        const testtuki::KayttajanOikeudet kayttajana;
        LaskutuspaivakirjaNyt();
    }
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_FALSE(vb::fileExists(polku()));
    // The folder would let the file be replaced, so unchanged bytes show that the run did not go
    // round the missing right that way.
    EXPECT_EQ(lueTiedosto(tila), QByteArray("txtEkaTosno = 7\r\n"));
    EXPECT_TRUE(raportit.isEmpty()) << raportit.lista().value(0).kuvaus.toStdString();
    EXPECT_TRUE(tekstit().isEmpty());
}

} // namespace
