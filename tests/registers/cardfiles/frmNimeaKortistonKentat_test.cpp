// The renaming dialog of the customer card file's free columns, driven as
// the user would.

#include "registers/cardfiles/frmNimeaKortistonKentat.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/msgbox.h"
#include "registers/cardfiles/kentannimet.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/kortistotesti.h"
#include "platform/jet/sql/connection.h"
#include "shared/settings/asetustiedostot.h"
#include "support/lukonodotus.h"

#include <QFile>
#include <QImage>
#include <functional>

using namespace kolvek;

namespace {

// Drives the renaming dialog through its ordinary entry point, on a card file that is built anew
// for each test, and judges the outcome from the file's bytes, columns and rows. The fixture makes
// the file and lets go of it, and avaa registers a driver that runs while the dialog is up and has
// to leave it closed. Answers to message boxes are queued before the dialog opens, because a
// button pressed in the driver needs them at once. Where nothing may change, the file is compared
// byte for byte with a copy read beforehand.
const QString Kysymys = QStringLiteral("Nimetäänkö yrityksen Testi Oy asiakaskortiston kentät uudelleen?");

class NimeaKentat : public testtuki::KortistoTesti {
protected:
    void SetUp() override
    {
        KortistoTesti::SetUp();
        kortisto = yritysKansio() + QStringLiteral("asiakas.zoc");
        const QString perus = yritysKansio() + QStringLiteral("perus.oma");
        // The dialog learns the company only from this settings file: NIMI turns up in its caption
        // and in the question, and ASIAKKAAT gives the path of the card file to rename.
        se_IniKirjoita(perus, QString(), QStringLiteral("NIMI"), QStringLiteral("Testi Oy"));
        se_IniKirjoita(perus, QString(), QStringLiteral("ASIAKKAAT"), kortisto);
        // The mode has to be set before AsetaSanatNyt, which derives the register table's name
        // from it. LuoUusiTietokantaNyt then leaves KortistoRs standing on the new, empty
        // Asiakkaat table, ready for AddNew.
        KortistoTila = QStringLiteral("asiakas");
        AsetaSanatNyt();
        LuoUusiTietokantaNyt(kortisto);
        // One card with values in fixed and free columns of the text, number and memo types, so
        // that a rename that loses a value or a type shows when the row is read back.
        KortistoRs.AddNew();
        KortistoRs(QStringLiteral("Nimi")) = vb::Variant(QStringLiteral("Aalto Oy"));
        KortistoRs(QStringLiteral("Alennus")) = vb::Variant(12.5);
        KortistoRs(QStringLiteral("Ostanut kpl")) = vb::Variant(3.0);
        KortistoRs(QStringLiteral("Yhteyshenkilö1")) = vb::Variant(QStringLiteral("Anna"));
        KortistoRs(QStringLiteral("Muistio5")) = vb::Variant(QStringLiteral("pitkä muistio"));
        KortistoRs.Update();
        // Every handle on the file must be gone before a dialog opens. A card file that this
        // program still holds open is refused, so a leftover handle would make the successful
        // rename fail.
        KortistoRs.Close();
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
    }

    // Opens the dialog from the company list's menu and runs the driver in it.
    void avaa(std::function<void(frmNimeaKortistonKentat&)> ohjain)
    {
        // The driver is stored under the form's name and runs only when the next call shows that
        // form, so it has to be registered first. The name is also what makes the static_cast
        // valid. The callback is captured by copy because the stored lambda needs its own.
        forms::seams::setModalDriver(QStringLiteral("frmNimeaKortistonKentat"), [ohjain](forms::Form& f) {
            ohjain(static_cast<frmNimeaKortistonKentat&>(f));
        });
        NimeaAsiakaskortistonKentatNyt(yritysKansio());
    }

    // Full path of the card file under test, the same one that SetUp writes to perus.oma.
    QString kortisto;
};

TEST_F(NimeaKentat, TheDialogShowsOneRowPerFreeColumn)
{
    // Guards against a dialog that never opens: the driver would then not run, and all the
    // expectations inside it would be skipped without a failure.
    bool naytetty = false;
    avaa([&](frmNimeaKortistonKentat& f) {
        naytetty = true;
        EXPECT_EQ(f.caption(), QStringLiteral("Nimeä asiakaskortiston kentät - Testi Oy - ") + kortisto);
        // The counts are asserted before anything is indexed, since the lines below reach up to
        // row 23.
        ASSERT_EQ(f.txtUusi.count(), 24);
        ASSERT_EQ(f.pnlAlkuperainen.count(), 24);
        ASSERT_EQ(f.pnlNykyinen.count(), 24);
        ASSERT_EQ(f.cmdVieAlkuperainen.count(), 24);
        ASSERT_EQ(f.cmdVieNykyinen.count(), 24);
        // The free columns are 18 to 22 and 27 to 45, which makes 5 + 19 = 24 rows. The rows run
        // on without a gap, so row 4 is column 22 (Käyntiosoite) and row 5 is already column 27
        // (Perus).
        EXPECT_EQ(f.pnlAlkuperainen(0)->caption(), QStringLiteral("Yhteyshenkilö1"));
        EXPECT_EQ(f.pnlAlkuperainen(4)->caption(), QStringLiteral("Käyntiosoite"));
        EXPECT_EQ(f.pnlAlkuperainen(5)->caption(), QStringLiteral("Perus"));
        EXPECT_EQ(f.pnlAlkuperainen(23)->caption(), QStringLiteral("Muistio5"));
        // The tag carries the row's column number in the table: row + 18 for rows 0 to 4 and row +
        // 22 from row 5 on, so row 5 gives 27 and row 23 gives 45.
        EXPECT_EQ(f.txtUusi(0)->tag(), QStringLiteral("18"));
        EXPECT_EQ(f.txtUusi(5)->tag(), QStringLiteral("27"));
        EXPECT_EQ(f.txtUusi(23)->tag(), QStringLiteral("45"));
        EXPECT_EQ(f.txtUusi(23)->text(), QStringLiteral("Muistio5"));
        EXPECT_EQ(f.pnlNykyinen(23)->caption(), QStringLiteral("Muistio5"));
        // Each row 30 twips below the previous one's bottom.
        EXPECT_EQ(f.txtUusi(1)->top(), f.txtUusi(0)->top() + f.txtUusi(0)->height() + 30);

        // The arrows copy the standard and the current name into the box.
        f.txtUusi(3)->setText(QStringLiteral("x"));
        // In a new file the standard and the current name of row 3 are both Lisätieto2. The box is
        // therefore set to "x" before each press, or the second arrow could do nothing and still
        // pass.
        f.cmdVieAlkuperainen(3)->press();
        EXPECT_EQ(f.txtUusi(3)->text(), QStringLiteral("Lisätieto2"));
        f.txtUusi(3)->setText(QStringLiteral("x"));
        f.cmdVieNykyinen(3)->press();
        EXPECT_EQ(f.txtUusi(3)->text(), QStringLiteral("Lisätieto2"));
        f.cmdPeruuta->press();
    });
    EXPECT_TRUE(naytetty);
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(NimeaKentat, ANameThatWillNotDoIsRefusedWithTheFocusInItsBox)
{
    // One refused input: the row typed into, the name, and the text, title and buttons of the box
    // that must follow.
    struct Tapaus {
        int rivi;
        QString nimi;
        int toinenRivi;     // -1, or a row given the same name in other letters
        QString teksti;
        QString otsikko;
        int painikkeet;
    };
    // The message is compared whole, so the character with code 21 at its end has to be here too.
    const QString erikoiset = QStringLiteral("Kentän nimessä ei saa olla erikoismerkkejä .![]") + QChar(21);
    // Names are compared without regard to letter case, and the message uses the fixed column's
    // own spelling: "maksuehto" is answered with Maksuehto. When two rows clash, the focus goes to
    // the upper one, here row 1 and not row 20.
    const Tapaus tapaukset[] = {
        {2, QStringLiteral("   "), -1, QStringLiteral("Kentän nimi ei voi olla tyhjä"), QString(), 0},
        {4, QStringLiteral("Katu.osoite"), -1, erikoiset, QStringLiteral("Tarkista kentän nimi"), forms::vbExclamation},
        {6, QStringLiteral("Huom!"), -1, erikoiset, QStringLiteral("Tarkista kentän nimi"), forms::vbExclamation},
        {7, QStringLiteral("maksuehto"), -1,
         QStringLiteral("Kentännimi Maksuehto on jo käytössä vakionimisessä kentässä. Määritä kentälle muu nimi."),
         QString(), 0},
        {9, QStringLiteral("y-TUNNUS"), -1,
         QStringLiteral("Kentännimi Y-tunnus on jo käytössä vakionimisessä kentässä. Määritä kentälle muu nimi."),
         QString(), 0},
        {1, QStringLiteral("Lisätieto"), 20,
         QStringLiteral("Kentännimi Lisätieto esiintyy useammmin kuin kerran. Määritä kentille eri nimet."),
         QString(), 0},
    };
    // Read once for all the cases: none of them may write to the file, so the same copy must still
    // match after the last one.
    const QByteArray ennen = lueTiedosto(kortisto);
    for (const Tapaus& t : tapaukset) {
        forms::seams::expectMessage(t.teksti, forms::vbOK);
        avaa([&](frmNimeaKortistonKentat& f) {
            f.txtUusi(t.rivi)->setText(t.nimi);
            // The upper-case twin is "LISÄTIETO", so the clash is found only if Ä and ä count as
            // the same letter.
            if (t.toinenRivi >= 0)
                f.txtUusi(t.toinenRivi)->setText(t.nimi.toUpper());
            f.cmdSuorita->press();
            EXPECT_TRUE(f.visible()) << t.nimi.toStdString();
            EXPECT_TRUE(f.txtUusi(t.rivi)->hasFocus()) << t.nimi.toStdString();
            // Every box is trimmed before the checks.
            EXPECT_EQ(f.txtUusi(t.rivi)->text(), t.nimi.trimmed());
            f.cmdPeruuta->press();
        });
        // Only the newest box belongs to this round, hence back().
        const auto laatikot = forms::seams::shownBoxes();
        ASSERT_FALSE(laatikot.isEmpty());
        EXPECT_EQ(laatikot.back().prompt, t.teksti);
        if (!t.otsikko.isEmpty()) {
            EXPECT_EQ(laatikot.back().title, t.otsikko);
        }
        EXPECT_EQ(laatikot.back().buttons, t.painikkeet) << t.nimi.toStdString();
    }
    // A refused name must stop the work before the file is touched. The backup asiakas.bak appears
    // only with a rename that goes through, so it must be missing here.
    EXPECT_EQ(lueTiedosto(kortisto), ennen);
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("asiakas.bak")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(NimeaKentat, RenamingKeepsTheFixedColumnsTheTypesTheRowsAndTheTerms)
{
    // Serves two comparisons: the card file after the answer No, and asiakas.bak after the answer
    // Yes, which must be the old file byte for byte.
    const QByteArray ennen = lueTiedosto(kortisto);
    const QStringList ehdot = rivit(kortisto, QStringLiteral("Maksuehdot"));

    // No is the default answer and changes nothing.
    forms::seams::expectMessage(Kysymys, forms::vbNo);
    avaa([](frmNimeaKortistonKentat& f) {
        f.txtUusi(0)->setText(QStringLiteral("Yhteys"));
        f.cmdSuorita->press();
        EXPECT_TRUE(f.visible());
        f.cmdPeruuta->press();
    });
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, NimeamisOtsikko);
    EXPECT_EQ(forms::seams::shownBoxes()[0].buttons, forms::vbYesNo | forms::vbDefaultButton2);
    EXPECT_EQ(lueTiedosto(kortisto), ennen);

    forms::seams::expectMessage(Kysymys, forms::vbYes);
    avaa([](frmNimeaKortistonKentat& f) {
        // The spaces around the name check that the trimmed text is what goes into the table:
        // column 18 must become "Yhteys".
        f.txtUusi(0)->setText(QStringLiteral("  Yhteys  "));
        f.txtUusi(5)->setText(QStringLiteral("Toimiala"));
        f.txtUusi(23)->setText(QStringLiteral("Huomiot"));
        // A free column may take another free column's standard name.
        f.txtUusi(6)->setText(QStringLiteral("Selite1"));
        // Together with row 6 this swaps two names: column 28 goes from Yksiköt to Selite1 and
        // column 31 from Selite1 to Yksiköt. Renaming one column at a time would run into a name
        // still in use, so the new names have to be taken as one set.
        f.txtUusi(9)->setText(QStringLiteral("Yksiköt"));
        // No cancel follows, because a rename that succeeds closes the dialog by itself. The empty
        // list of loaded forms confirms it.
        f.cmdSuorita->press();
    });
    EXPECT_TRUE(forms::loadedForms().isEmpty());

    const QList<testtuki::LuettuSarake> s = sarakkeet(kortisto, QStringLiteral("Asiakkaat"));
    ASSERT_EQ(s.size(), 46);
    const QList<KortistonSarake>& vakiot = AsiakkaatSarakkeet();
    for (int i = 0; i < 46; ++i) {
        // Only the fixed columns must keep their standard names, whereas the types are compared
        // for all 46, since a rename may not change any of them.
        if (fe_OnkoVakiosarake(i)) {
            EXPECT_EQ(s[i].nimi, QString::fromUtf8(vakiot[i].nimi)) << i;
        }
        EXPECT_EQ(s[i].tyyppi, vakiot[i].tyyppi) << i;
    }
    EXPECT_EQ(s[18].nimi, QStringLiteral("Yhteys"));
    EXPECT_EQ(s[19].nimi, QStringLiteral("Lisätieto1"));
    EXPECT_EQ(s[27].nimi, QStringLiteral("Toimiala"));
    EXPECT_EQ(s[28].nimi, QStringLiteral("Selite1"));
    EXPECT_EQ(s[31].nimi, QStringLiteral("Yksiköt"));
    EXPECT_EQ(s[45].nimi, QStringLiteral("Huomiot"));
    // These types are written out because the loop takes its expected values from
    // AsiakkaatSarakkeet, and an error in that list would pass there unseen.
    EXPECT_EQ(s[7].tyyppi, int(jet::dbDouble));
    EXPECT_EQ(s[8].tyyppi, int(jet::dbDouble));
    EXPECT_EQ(s[9].tyyppi, int(jet::dbDouble));
    EXPECT_EQ(s[45].tyyppi, int(jet::dbMemo));

    // The discount 12.5 doubled comes back as 25, so the column still calculates as a number after
    // the rebuild. The old value "Anna" is found under the new name Yhteys.
    const QStringList r = rivit(kortisto, QStringLiteral("SELECT Nimi, Alennus * 2, [Ostanut kpl], Yhteys, Huomiot "
                                                         "FROM Asiakkaat"));
    EXPECT_EQ(r, QStringList{QStringLiteral("Aalto Oy|25|3|Anna|pitkä muistio")});
    EXPECT_EQ(rivit(kortisto, QStringLiteral("Maksuehdot")), ehdot);
    EXPECT_EQ(lueTiedosto(yritysKansio() + QStringLiteral("asiakas.bak")), ennen);
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("asiakas.tmp")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(NimeaKentat, ACardFileWithoutPaymentTermsIsReportedAndLeftAsItWas)
{
    {
        jet::Database db = jet::OpenDatabase(kortisto);
        // The rebuild needs this table, so without it the rename fails only after the user has
        // answered Yes.
        db.Execute(QStringLiteral("DROP TABLE Maksuehdot"));
        db.Close();
    }
    // Read after the DROP, since the file must stay as the dialog found it and not as SetUp made
    // it.
    const QByteArray ennen = lueTiedosto(kortisto);
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    avaa([](frmNimeaKortistonKentat& f) {
        f.txtUusi(0)->setText(QStringLiteral("Yhteys"));
        f.cmdSuorita->press();
        EXPECT_TRUE(f.visible());
        f.cmdPeruuta->press();
    });
    // Unlike a bad name, this failure goes to the error report under the form's and the button's
    // names, and the dialog still stays open.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|frmNimeaKortistonKentat|cmdSuorita"));
    EXPECT_EQ(lueTiedosto(kortisto), ennen);
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("asiakas.tmp")));
    EXPECT_EQ(nimet(kortisto, QStringLiteral("Asiakkaat"))[18], QStringLiteral("Yhteyshenkilö1"));
}

// Another workstation writing the card file past the wait, or a window of
// this program keeping it open: the renaming is told in a box, the file is
// left as it was and the dialog stays for another try.
TEST_F(NimeaKentat, ACardFileHeldElsewhereIsToldInABoxAndLeftAsItWas)
{
    // The test also runs in a second process that plays the other workstation. There lapsena()
    // gives the path to lock, and this branch is all that process does. In the main process it is
    // empty.
    if (const QString pidettava = testtuki::Lukonpitaja::lapsena(); !pidettava.isEmpty()) {
        jet::Database db = jet::OpenDatabase(pidettava);
        // The UPDATE takes the write lock and the open transaction keeps it until the holder is
        // told to stop. The rollback leaves no trace of the change, so the byte comparison in the
        // main process still holds.
        jet::Transaction kesken(db);
        db.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'Toinen'"));
        testtuki::Lukonpitaja::pida();
        kesken.Rollback();
        return;
    }
    const QByteArray ennen = lueTiedosto(kortisto);
    // Only the closing words that both causes share. The text in front of them is not checked.
    const QString loppu = QStringLiteral("\n\nKortiston kenttiä ei nimetty uudelleen, ja kortisto jäi ennalleen. "
                                         "Yritä uudelleen, kun muut ohjelmat eivät käytä yrityksen tiedostoja.");
    // Used for both causes. Two boxes come in this order: the question, answered Yes, and then the
    // refusal. No pending expectation may remain, which shows that both appeared. The error report
    // stays empty, because a held file is told to the user instead.
    const auto nimea = [&] {
        forms::seams::expectMessage(Kysymys, forms::vbYes);
        forms::seams::expectMessage(loppu);
        avaa([](frmNimeaKortistonKentat& f) {
            f.txtUusi(0)->setText(QStringLiteral("Yhteys"));
            f.cmdSuorita->press();
            EXPECT_TRUE(f.visible());
            f.cmdPeruuta->press();
        });
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        ASSERT_FALSE(forms::seams::shownBoxes().isEmpty());
        EXPECT_EQ(forms::seams::shownBoxes().back().title, NimeamisOtsikko);
        EXPECT_EQ(lueTiedosto(kortisto), ennen);
        EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("asiakas.tmp")));
        EXPECT_TRUE(raportit.isEmpty());
    };
    {
        SCOPED_TRACE("another workstation writing");
        // It holds the file until told: how long this program waits only
        // decides when it gives up.
        jet::sql::Connection::setBusyTimeout(300);
        testtuki::Lukonpitaja toinen(kortisto);
        // The lock must be in force before the rename starts, or the rename would simply succeed.
        ASSERT_TRUE(toinen.lukossa()) << toinen.tuloste().toStdString();
        nimea();
        // The holder has to be finished before the next block, which tests a handle of this
        // program alone.
        toinen.loppuun();
        // The waiting time is set for the class and not for one connection, so it is put back for
        // what runs next.
        jet::sql::Connection::setBusyTimeout(3000);
    }
    {
        SCOPED_TRACE("a window of this program");
        // No transaction is begun here: an open database alone is enough for the refusal.
        jet::Database auki = jet::OpenDatabase(kortisto);
        nimea();
        auki.Close();
        jet::CloseAllDatabases();
    }
    EXPECT_EQ(nimet(kortisto, QStringLiteral("Asiakkaat"))[18], QStringLiteral("Yhteyshenkilö1"));
}

TEST_F(NimeaKentat, ACardFileThatCannotBeRenamedIsToldAndNoDialogShows)
{
    struct Tapaus {
        std::function<void()> valmistele;
        QString teksti;
    };
    const QString vanha = yritysKansio() + QStringLiteral("vanha.zoc");
    // The cases run in this order on the same path: first no file at all, then an old file with 13
    // columns put in its place.
    const Tapaus tapaukset[] = {
        {[&] { QFile::remove(kortisto); }, QStringLiteral("Asiakaskortistoa ") + kortisto + QStringLiteral(" ei voi avata.")},
        {[&] {
             // QFile::rename does not overwrite, so the target path has to be free first.
             QFile::remove(kortisto);
             QFile::rename(vanhaKortisto(QStringLiteral("vanha.zoc")), kortisto);
         },
         QStringLiteral("Asiakaskortiston ") + kortisto
             + QStringLiteral(" taulussa Asiakkaat on 13 kenttää, kun niitä pitää olla 46. Siirry ensin yritykseen, "
                              "niin vanha kortisto päivitetään.")},
    };
    for (const Tapaus& t : tapaukset) {
        t.valmistele();
        forms::seams::expectMessage(t.teksti, forms::vbOK);
        // This driver runs only if the dialog opens, which is itself the failure. The message has
        // to come before any window.
        avaa([](frmNimeaKortistonKentat&) { ADD_FAILURE() << "the dialog showed"; });
        EXPECT_TRUE(forms::seams::modalShows().isEmpty());
        EXPECT_TRUE(forms::loadedForms().isEmpty());
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(NimeaKentat, EveryRowFitsInTheWindowWithoutOverlap)
{
    avaa([&](frmNimeaKortistonKentat& f) {
        const QString kuva = tilapaisKansio() + QStringLiteral("frmNimeaKortistonKentat.png");
        ASSERT_TRUE(forms::seams::screenshot(&f, kuva));
        // Setting the variable saves an extra copy of the picture in the folder it names. The
        // checks do not depend on it.
        if (qEnvironmentVariableIsSet("KOLVEK_KUVAKANSIO"))
            forms::seams::screenshot(&f, qEnvironmentVariable("KOLVEK_KUVAKANSIO")
                                             + QStringLiteral("/frmNimeaKortistonKentat.png"));
        EXPECT_FALSE(QImage(kuva).isNull());
        QList<QRect> paikat;
        QStringList avaimet;
        for (forms::Control* c : f.controls()) {
            QWidget* w = c->widget();
            if (!w || !w->isVisible())
                continue;
            // The rectangles are mapped to the window's client area, so controls inside different
            // containers can be compared. Each one is held against all those before it, which
            // covers every pair once. Edges that merely touch do not count as an overlap.
            const QRect r(w->mapTo(f.client(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(f.client()->rect().contains(r)) << c->key().toStdString();
            for (int i = 0; i < paikat.size(); ++i)
                EXPECT_FALSE(paikat[i].intersects(r)) << c->key().toStdString() << " / " << avaimet[i].toStdString();
            paikat << r;
            avaimet << c->key();
            if (auto* p = dynamic_cast<forms::Panel*>(c)) {
                EXPECT_LE(p->fontMetrics().horizontalAdvance(p->caption()) + 6, w->width()) << c->key().toStdString();
            }
        }
        // Each of the 24 rows has five controls: the box, two name panels and two arrows. With
        // five others that makes 125, so a control that was hidden, and thus skipped above, is
        // noticed here.
        EXPECT_EQ(paikat.size(), 5 + 5 * 24);
        f.cmdPeruuta->press();
    });
}

} // namespace
