// Cards stored while another workstation holds the card file past the wait:
// every road of the register's windows tells the lock in a box in the
// database layer's words, the problem window stays shut, nothing goes into
// the file, and the card keeps what was typed until the file is free.

#include "kortistotilatesti.h"
#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/filtered/rajaus.h"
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
    // The filtered set, as stored.
    static QStringList rajatut()
    {
        return rivit(KortistoTietokanta, QStringLiteral("SELECT Numero, Nimi FROM zzRajattu"));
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
    RajausSQL(QStringLiteral("[Numero] <> ''"), 0);
    const QStringList ennen = kortit();
    const QStringList rajatutEnnen = rajatut();
    ASSERT_EQ(rajatutEnnen.size(), 2);
    const auto rivitila = [] { return forms::get<frmRivitila>().grdRivitila; };
    const auto rajattu = [] { return forms::get<frmRajattu>().grdRajattu; };
    const QString poistan = QStringLiteral("Poistan tämän rivin/kortin.");
    const struct {
        const char* nimi;
        std::function<void()> kirjoita;
        int lukko;           // a change meets the card's lock, anything else the file's
        bool kirjoitettu;    // typed, and kept; otherwise a delete or a copy
        QString kysymys = {}; // answered OK or Yes
    } tiet[] = {
        {"a new card left with Down in the row view", [] { rivitilaan(2, QStringLiteral("Uusi Oy{DOWN}")); }, 3212,
         true},
        {"a new card left with Page Down in the row view", [] { rivitilaan(2, QStringLiteral("Uusi Oy{PGDN}")); },
         3212, true},
        {"a new card left with Up in the row view", [] { rivitilaan(2, QStringLiteral("Uusi Oy{UP}")); }, 3212, true},
        {"a card changed and left with Down in the row view", [] { rivitilaan(0, QStringLiteral("Muutettu{DOWN}")); },
         3260, true},
        {"a card changed and saved in the browse view", [] { selaustilassa(false); }, 3260, true},
        {"a new card saved in the browse view", [] { selaustilassa(true); }, 3212, true},
        {"a card deleted in the row view", [] { forms::get<frmRivitila>().mnuMuokkaaPoista->choose(); }, 3212, false,
         poistan},
        {"cards selected and deleted in the row view",
         [rivitila] {
             rivitila()->selBookmarks().Add(rivitila()->rowBookmark(0));
             rivitila()->selBookmarks().Add(rivitila()->rowBookmark(1));
             forms::get<frmRivitila>().mnuMuokkaaPoista->choose();
         },
         3212, false, QStringLiteral("Olet valinnut 2 riviä. Poistetaanko ne kaikki?")},
        {"a card deleted in the browse view", [] { forms::get<frmSelaustila>().cmdPoista->press(); }, 3212, false,
         poistan},
        {"a card copied into the filtered set with a double-click", [rivitila] { rivitila()->DblClick(); }, 3212,
         false},
        {"a card dragged into the filtered set", [rajattu] { rajattu()->DragDrop(nullptr, 0, 0); }, 3212, false},
        {"a row deleted from the filtered set", [] { forms::get<frmRajattu>().mnuPoista->choose(); }, 3212, false,
         QStringLiteral("Poistan tämän rivin/kortin valittujen joukosta.")},
        {"rows selected in the filtered set and deleted with the Delete key",
         [rajattu] {
             rajattu()->selBookmarks().Add(rajattu()->rowBookmark(0));
             rajattu()->selBookmarks().Add(rajattu()->rowBookmark(1));
             testtuki::aktivoi(&forms::get<frmRajattu>());
             rajattu()->setFocus();
             QApplication::processEvents();
             forms::SendKeys(QStringLiteral("{DEL}"), true);
         },
         3212, false},
        {"the filtered set emptied", [] { forms::get<frmRajattu>().mnuTyhjenna->choose(); }, 3212, false,
         QStringLiteral("Tyhjennän koko osakortiston.")},
        {"a condition run into the filtered set", [] { RajausSQL(QStringLiteral("[Numero] = '1001'"), 0); }, 3212,
         false},
    };
    testtuki::Lukonpitaja toinen(polku);
    ASSERT_TRUE(toinen.lukossa());
    for (const auto& t : tiet) {
        SCOPED_TRACE(t.nimi);
        if (!t.kysymys.isEmpty())
            forms::seams::expectMessage(t.kysymys, t.kysymys.endsWith(u'?') ? forms::vbYes : forms::vbOK);
        forms::seams::expectMessage(lukonSanat(t.lukko));
        t.kirjoita();
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        EXPECT_EQ(kortit(), ennen);
        EXPECT_EQ(rajatut(), rajatutEnnen);
        if (!t.kirjoitettu) {
            // The windows show every card and row still there.
            EXPECT_EQ(rivitila()->approxCount(), 2);
            EXPECT_EQ(rajattu()->approxCount(), 2);
            continue;
        }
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
