// Cards stored while another workstation holds the card file past the wait:
// every road of the register's windows tells the lock in a box in the
// database layer's words, the problem window stays shut, nothing goes into
// the file, and the card keeps what was typed until the file is free.

#include "kortistotilatesti.h"
#include "platform/forms/keys.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/state/ohjelmatila.h"
#include "support/lukonodotus.h"
#include "support/nappaimisto.h"

#include <QApplication>
#include <QFileInfo>

#include <functional>

using namespace kolvek;

namespace {

class LukittuKortisto : public testtuki::KortistotilaTesti {
protected:
    // The other workstation holds the card file amid a write of its own;
    // the program's wait for it is short, as the wait only has to run out.
    void SetUp() override
    {
        KortistotilaTesti::SetUp();
        jet::sql::Connection::setBusyTimeout(300);
    }
    void TearDown() override
    {
        jet::sql::Connection::setBusyTimeout(3000);
        KortistotilaTesti::TearDown();
    }

    static QStringList kortit()
    {
        return rivit(KortistoTietokanta, QStringLiteral("SELECT Numero, Nimi FROM Asiakkaat"));
    }

    // Typed into the row view's cell at full speed.
    static void rivitilaan(int rivi, const QString& nappaimet)
    {
        frmRivitila& f = forms::get<frmRivitila>();
        testtuki::aktivoi(&f);
        f.grdRivitila->setFocus();
        f.grdRivitila->setRow(rivi);
        f.grdRivitila->setCol(0);
        QApplication::processEvents();
        forms::SendKeys(nappaimet, true);
        QApplication::processEvents();
    }

    // "Päi&vitä" of the browse view over a card whose name was typed.
    static void selaustilassa(bool uusi)
    {
        frmSelaustila& f = forms::get<frmSelaustila>();
        if (uusi)
            f.cmdLisaa->press();
        testtuki::aktivoi(&f);
        f.Text1(0)->setFocus();
        forms::SendKeys(QStringLiteral("Selattu Oy"), true);
        QApplication::processEvents();
        f.cmdPaivita->press();
    }

    // Another's lock on the card file in the database layer's own words.
    static QString lukonSanat(int numero)
    {
        return jet::sql::jetLockedFileText(numero, QFileInfo(KortistoTietokanta).canonicalFilePath());
    }
};

TEST_F(LukittuKortisto, EveryRoadStoringACardTellsTheLockInABoxAndTheCardKeepsWhatWasTyped)
{
    if (const QString pidettava = testtuki::Lukonpitaja::lapsena(); !pidettava.isEmpty()) {
        jet::Database db = jet::OpenDatabase(pidettava);
        jet::Transaction kirjoitus(db);
        testtuki::Lukonpitaja::pida();
        return;
    }
    const QString polku = kortisto(QStringLiteral("asiakas"), 2);
    KaynnistaAsiakaskortistoNyt(polku, 0);
    ASSERT_EQ(rekisterinIkkunat().size(), 3);
    const QStringList ennen = kortit();
    const auto rivitila = [] { return forms::get<frmRivitila>().grdRivitila; };
    const struct {
        const char* nimi;
        std::function<void()> kirjoita;
        int lukko;   // a new card meets the file's lock, a change the card's
    } tiet[] = {
        {"a new card left with Down in the row view", [] { rivitilaan(2, QStringLiteral("Uusi Oy{DOWN}")); }, 3212},
        {"a new card left with Page Down in the row view", [] { rivitilaan(2, QStringLiteral("Uusi Oy{PGDN}")); },
         3212},
        {"a new card left with Up in the row view", [] { rivitilaan(2, QStringLiteral("Uusi Oy{UP}")); }, 3212},
        {"a card changed and left with Down in the row view", [] { rivitilaan(0, QStringLiteral("Muutettu{DOWN}")); },
         3260},
        {"a card changed and saved in the browse view", [] { selaustilassa(false); }, 3260},
        {"a new card saved in the browse view", [] { selaustilassa(true); }, 3212},
    };
    testtuki::Lukonpitaja toinen(polku);
    ASSERT_TRUE(toinen.lukossa());
    for (const auto& t : tiet) {
        SCOPED_TRACE(t.nimi);
        forms::seams::expectMessage(lukonSanat(t.lukko));
        t.kirjoita();
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        EXPECT_EQ(kortit(), ennen);
        // What was typed stays to be stored once the file is free, or
        // cancelled.
        if (forms::get<frmSelaustila>().cmdPeruuta->visible()) {
            EXPECT_TRUE(forms::get<frmSelaustila>().Text1(0)->text().contains(QStringLiteral("Selattu Oy")));
            forms::get<frmSelaustila>().cmdPeruuta->press();
        } else {
            EXPECT_TRUE(rivitila()->dataChanged());
            rivitila()->Refresh();
        }
    }

    // The card a refused Down kept goes in with the next Down once the other
    // workstation has let go of the file.
    forms::seams::expectMessage(lukonSanat(3212));
    rivitilaan(2, QStringLiteral("Uusi Oy{DOWN}"));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    toinen.loppuun();
    forms::SendKeys(QStringLiteral("{DOWN}"), true);
    QApplication::processEvents();
    EXPECT_EQ(kortit(), ennen + QStringList{QStringLiteral("1003|Uusi Oy")});
    EXPECT_EQ(rivitila()->row(), 3);
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
