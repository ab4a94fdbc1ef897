// Writes into a card file that another workstation has replaced since the
// register opened it (the field renaming puts a new file in its place): each
// road of the register's windows is refused in a box in the database layer's
// words, nothing goes into either file, and the problem window stays shut.

#include "kortistotilatesti.h"
#include "platform/forms/application.h"
#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/errors.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/cardfiles/kentannimet.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "registers/rewrite/frmMuutaRsTietoa.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/state/ohjelmatila.h"
#include "support/lapsiohjelma.h"
#include "support/nappaimisto.h"

#include <QApplication>

#include <functional>

using namespace kolvek;

namespace {

class KorvattuKortisto : public testtuki::KortistotilaTesti {
protected:
    void SetUp() override
    {
        KortistotilaTesti::SetUp();
        se_KytkeMuutaTietoa();
    }

    // Customers 1001-1003 taken into use with the register's three windows.
    QString avaa()
    {
        const QString polku = kortisto(QStringLiteral("asiakas"), 3);
        KaynnistaAsiakaskortistoNyt(polku, 0);
        EXPECT_EQ(rekisterinIkkunat().size(), 3);
        return polku;
    }

    // What another workstation's field renaming does at its end: a new file
    // of the same cards renamed over the card file.
    static void korvaa()
    {
        const QString uusi = KortistoTietokanta + QStringLiteral(".uusi");
        se_KopioiKortisto(KortistoTietokanta, uusi);
        se_KorvaaKortistoUudella(uusi, KortistoTietokanta, {});
    }

    static QString sanat()
    {
        return jet::sql::jetErrorText(jet::sql::dbErrFileReplaced, {KortistoTietokanta});
    }

    static QStringList kortit()
    {
        return rivit(KortistoTietokanta, QStringLiteral("SELECT Numero, Nimi FROM Asiakkaat"));
    }
    static QStringList rajatut() { return rivit(KortistoTietokanta, QStringLiteral("SELECT Numero FROM zzRajattu")); }

};

TEST_F(KorvattuKortisto, EveryRoadOfTheRegisterWindowsTellsTheReplacedFileInABoxAndWritesNothing)
{
    const QString muokataan = QStringLiteral("Muokataan tietoa Lisänimi seuraavasti:");
    const QString varmista = QStringLiteral("VARMISTA VIELÄ:MUOKKAUS ON PERUUTTAMATON, MUOKATAANKO");
    const struct {
        const char* nimi;
        QList<QPair<QString, int>> kysymykset;   // the road's own, answered before the box
        std::function<void()> kirjoita;
    } tiet[] = {
        {"a new card left with Down in the row view", {}, [] { rivitilaan(3, QStringLiteral("Uusi Oy{DOWN}")); }},
        {"a card's name changed and left with Up in the row view", {},
         [] { rivitilaan(1, QStringLiteral("Muutettu{UP}")); }},
        {"a paste into the row view",
         {{QStringLiteral("Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?"), forms::vbYes}},
         [] {
             forms::clipboardSetText(QStringLiteral("Liitetty Oy\r\n"));
             forms::get<frmRivitila>().valikko(QStringLiteral("mnuLiitaLeikepoydalta"))->choose();
         }},
        {"a card deleted in the row view", {{QStringLiteral("Poistan tämän rivin/kortin."), forms::vbOK}},
         [] { forms::get<frmRivitila>().valikko(QStringLiteral("mnuMuokkaaPoista"))->choose(); }},
        {"a card inserted before the current one in the row view", {},
         [] { forms::get<frmRivitila>().valikko(QStringLiteral("mnuMuokkaaLisaaEteen"))->choose(); }},
        {"a card changed in the browse view", {},
         [] {
             frmSelaustila& f = forms::get<frmSelaustila>();
             f.Text1(0)->setText(QStringLiteral("Muutettu"));
             f.cmdPaivita->press();
         }},
        {"a card taken into the filtered set", {}, [] { forms::get<frmRivitila>().grdRivitila->DblClick(); }},
        {"Muuta tietoa over the register", {{muokataan, forms::vbYes}, {varmista, forms::vbYes}},
         [] {
             forms::get<frmRivitila>().valikko(QStringLiteral("mnuMuutaTietoa"))->choose();
             auto& f = static_cast<frmMuutaRsTietoa&>(*forms::findForm(QStringLiteral("frmMuutaRsTietoa")));
             f.cboMuutettava->setListIndex(f.cboMuutettava->findItem(QStringLiteral("Lisänimi")));
             f.txtVakioTeksti->setText(QStringLiteral("X"));
             f.cmdAloita->press();
         }},
    };
    for (const auto& t : tiet) {
        SCOPED_TRACE(t.nimi);
        forms::detail::discardAllForms();
        avaa();
        korvaa();
        const QStringList ennen = kortit() + rajatut();
        for (const auto& [kysymys, vastaus] : t.kysymykset)
            forms::seams::expectMessage(kysymys, vastaus);
        forms::seams::expectMessage(sanat());
        t.kirjoita();
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(kortit() + rajatut(), ennen);
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        // A row left typed would be tried again as its window goes.
        forms::get<frmRivitila>().grdRivitila->Refresh();
    }
}

// The road as it was met: another workstation renames the fields while
// this one has the register open, then a card is typed in the row view.
TEST_F(KorvattuKortisto, ACardTypedAfterAnotherProgramRenamedTheFieldsIsToldInABox)
{
    const char* const Nimeaja = "KOLVEK_NIMEA_KENTAT";
    if (const QString toisen = qEnvironmentVariable(Nimeaja); !toisen.isEmpty()) {
        se_NimeaKortistonKentat(toisen, QStringLiteral("Asiakkaat"), {{18, QStringLiteral("Yhteys")}});
        return;
    }
    const QString polku = avaa();
    auto toinen = testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QString::fromLatin1(Nimeaja), polku}});
    testtuki::odotaLoppuun(*toinen);
    ASSERT_EQ(nimet(polku, QStringLiteral("Asiakkaat")).value(18), QStringLiteral("Yhteys"));
    const QStringList ennen = kortit();

    forms::seams::expectMessage(sanat());
    rivitilaan(3, QStringLiteral("Uusi Oy{DOWN}"));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().constLast().buttons, forms::vbExclamation);
    EXPECT_EQ(kortit(), ennen);
    forms::get<frmRivitila>().grdRivitila->Refresh();
}

} // namespace
