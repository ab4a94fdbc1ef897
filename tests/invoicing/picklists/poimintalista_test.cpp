// What both pick lists share: their menus and where each entry leads, the
// column widths saved on a resize, the product list pointed back at the
// product card file of the basic settings, and a card's number past what
// the program holds as money refused in a cell as the registers refuse it.

#include "invoicing/picklists/poimintalistat.h"
#include "platform/forms/menu.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/ohjelmatila.h"

#include "poimintatesti.h"

#include <ostream>

using namespace kolvek;

namespace {

// Flattens a window's menus into strings, so that one comparison covers captions, access keys,
// order and separators. Entries that lead to outside services are followed through hooks, which
// the tests fill with recorders, and column widths through the settings files in the company
// folder, rewritten between steps to show when the lists read them. The parameterised tests at the
// end type numbers into a single cell of either list and compare the stored column before and
// after.
class Poimintavalikot : public testtuki::PoimintaTesti {
protected:
    // "caption: entry|entry|..." per top menu, hidden entries left out.
    static QStringList valikot(const forms::Form& f)
    {
        QStringList tulos;
        for (const forms::MenuItem* m : f.topMenus()) {
            QStringList alla;
            for (const forms::MenuItem* a : m->items()) {
                // Only hidden entries at this level are left out. A hidden top menu or sub-entry
                // would still be listed, so its visibility needs a check of its own.
                if (!a->visible())
                    continue;
                QString rivi = a->caption();
                // Sub-entries follow their parent on the same line, as in "&Pikakortisto>&Tästä
                // laskutustietokannasta...>&Valitusta tietokannasta...".
                for (const forms::MenuItem* b : a->items())
                    rivi += QLatin1Char('>') + b->caption();
                alla << rivi;
            }
            // A top menu without entries leaves nothing after the colon, which is how the product
            // list's "&Eurolaskin: " comes about.
            tulos << m->caption() + QStringLiteral(": ") + alla.join(QLatin1Char('|'));
        }
        return tulos;
    }
};

TEST_F(Poimintavalikot, BothWindowsHaveTheirMenusWithCaptionsAndAccessKeys)
{
    // -1 is True in the Visual Basic manner. It is set before the windows open, so they are built
    // with the work phases in use.
    TyovaiheetKaytossa = -1;
    // The four menus that must be the same in both windows; each window's own menus come before
    // them.
    const QStringList yhteiset = {
        "Työ&vaihe: &Asiakaskortisto|&Tuotekortisto|&Myyntireskontra|&Pikakortisto>&Tästä laskutustietokannasta..."
        ">&Valitusta tietokannasta...",
        "&Yritys: Vaihda &tietokanta|Vaihda &yritys",
        "&Ikkuna: Vain laskun &syöttö|Syöttö ja &kortistot|-|&Limittäin|&Vierekkäin|&Järjestä kuvakkeet|-|Tallenna "
        "ikkunoiden paikat|Lue ikkunoiden paikat",
        "&Ohje: Tästä &aiheesta|&Sisällys|&Etsi ohje aiheesta...|&Ohjeen käyttö|-|&Tietoja Kolvek Laskutuksesta...",
    };
    frmAsiakas& asiakkaat = avaaAsiakkaat();
    EXPECT_EQ(valikot(asiakkaat), QStringList({"&Tiedosto: &Lopeta",
                                               "Muo&kkaa: Lisää e&teen|&Järjestä...|-|&Näytä kaikki sarat|&Uudista "
                                               "taulukko|&Eurolaskin..."})
                                      + yhteiset);
    // Checked apart, because valikot() lists a top menu whether it is visible or not.
    EXPECT_TRUE(asiakkaat.mnuTyovaihe->visible());
    frmTuote& tuotteet = avaaTuotteet();
    EXPECT_EQ(valikot(tuotteet),
              QStringList({"&Tiedosto: &Lopeta",
                           "Muo&kkaa: Lisää e&teen|&Järjestä...|Nollaa &varasto...|-|&Näytä kaikki sarat",
                           "&Eurolaskin: "})
                  + yhteiset);
}

TEST_F(Poimintavalikot, EntriesReachTheirServices)
{
    // All the recorders write to one list, so the comparison below also proves the order and that
    // no service was called twice.
    QStringList palvelut;
    AakkostaPysyvasti.aseta([&](const QString& ikkuna) { palvelut << QStringLiteral("järjestä ") + ikkuna; });
    NollaaVarasto.aseta([&](const QString& kutsuja) { palvelut << QStringLiteral("nollaa ") + kutsuja; });
    se_Eurolaskin.aseta([&] { palvelut << QStringLiteral("eurolaskin"); });
    TallennaTuoterivipaneelinPaikka.aseta([&] { palvelut << QStringLiteral("tallenna paneeli"); });
    LueTuoterivipaneelinPaikka.aseta([&] { palvelut << QStringLiteral("lue paneeli"); });
    frmLasku& lasku = avaaLasku();
    frmAsiakas& asiakkaat = avaaAsiakkaat();
    frmTuote& tuotteet = avaaTuotteet();

    asiakkaat.mnuJarjesta->choose();
    tuotteet.mnuJarjesta->choose();
    tuotteet.mnuNollaaVarasto->choose();
    asiakkaat.mnuEurolaskin->choose();
    tuotteet.mnuEurolaskin->choose();
    // Saving the window places does two things: it calls the hook for the invoice's row panel and
    // writes the windows' own measures to lsmdikk.oma, which is checked below.
    asiakkaat.mnuTallennaIkkunoidenPaikat->choose();
    tuotteet.mnuLueIkkunoidenPaikat->choose();
    EXPECT_EQ(palvelut, QStringList({"järjestä frmAsiakas", "järjestä frmTuote", "nollaa frmTuote", "eurolaskin",
                                     "eurolaskin", "tallenna paneeli", "lue paneeli"}));
    EXPECT_TRUE(lueTiedosto(yritysKansio() + QStringLiteral("lsmdikk.oma")).contains("frmAsiakas.Width"));

    // The entry is chosen in a pick list but acts on the invoice window, which therefore had to be
    // opened first.
    tuotteet.mnuVainLaskunSyotto->choose();
    EXPECT_EQ(lasku.windowState(), forms::vbMaximized);
    asiakkaat.mnuSyottoJaKortistot->choose();
    EXPECT_EQ(lasku.windowState(), forms::vbNormal);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Poimintavalikot, AServiceNotThereYetSaysSoAndTheListStays)
{
    frmTuote& tuotteet = avaaTuotteet();
    // No handler is set for the hook in this test, so choosing the entry must end in this box,
    // which names the missing service.
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: NollaaVarasto."));
    tuotteet.mnuNollaaVarasto->choose();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(tuotteet.isLoaded());
}

TEST_F(Poimintavalikot, ShowAllColumnsAndRefreshTheTableRestoreColumns)
{
    const QString leveydet = yritysKansio() + QStringLiteral("levaklas.oma");
    // Latin-1 matters for the Ä in the key NÄKYY3, which UTF-8 would write as two bytes. The value
    // -1 there hides the column, as the assertion below confirms.
    kirjoitaTiedosto(leveydet, QStringLiteral("LEVEYS3 = 700\r\nNÄKYY3 = -1\r\n").toLatin1());
    frmAsiakas& asiakkaat = avaaAsiakkaat();
    ASSERT_FALSE(asiakkaat.grdAsiakas->Columns(3).visible());
    asiakkaat.mnuNaytaKaikkiSarat->choose();
    EXPECT_TRUE(asiakkaat.grdAsiakas->Columns(3).visible());
    // Showing all columns also resets the width: 1500 and not the 700 of the file.
    EXPECT_EQ(asiakkaat.grdAsiakas->Columns(3).width(), 1500);

    // A resized column rewrites the file at once; the refresh reads it back.
    asiakkaat.grdAsiakas->Columns(2).setWidth(2222);
    // The event takes its cancel flag by reference, so it needs a variable. It is raised by hand
    // after setWidth, as the end of a user's drag would raise it.
    int peru = 0;
    asiakkaat.grdAsiakas->ColResize(2, peru);
    EXPECT_TRUE(lueTiedosto(leveydet).contains("LEVEYS2 = 2222"));
    // No ColResize follows this change, so the file still says 2222. Getting 2222 back below shows
    // that the refresh reads the file and does not keep the grid's own width.
    asiakkaat.grdAsiakas->Columns(2).setWidth(900);
    // Added behind the open list, which shows the new card only after the refresh.
    lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Aalto"));
    asiakkaat.mnuUudistaTaulukko->choose();
    EXPECT_EQ(asiakkaat.grdAsiakas->Columns(2).width(), 2222);
    EXPECT_EQ(asiakkaat.grdAsiakas->approxCount(), 1);
}

TEST_F(Poimintavalikot, TheProductListGoesBackToTheProductCardFileOfTheBasicSettings)
{
    lisaaTuote(QStringLiteral("1"), vb::Variant(22.0));
    const QString oma = yritysKansio() + QStringLiteral("oma.zup");
    jet::Database t = jet::CreateDatabase(oma, JetKieliasetus);
    // The other file gets the same table but no cards, so the row count tells which file the list
    // is on: 0 here, 1 in the product card file.
    t.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
    // Closed before the list opens the same file.
    t.Close();
    frmTuote& tuotteet = avaaTuotteet();
    AvaaPoimintalista(*tuotteet.datTuote, *tuotteet.grdTuote, oma, QStringLiteral("Tuotteet"));
    ASSERT_EQ(tuotteet.grdTuote->approxCount(), 0);
    // Written while the list is already open, so 2700 can only come from the widths being read
    // again on the way back.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("levtklas.oma"), QByteArray("LEVEYS0 = 2700\r\n"));
    // Connects the pick lists' hooks, which has to happen before the next line calls through one
    // of them.
    se_KytkePoimintalistat();
    ASSERT_TRUE(TuotelistaTuotekortistoon());
    EXPECT_EQ(tuotteet.datTuote->databaseName(), tuotekortisto());
    EXPECT_EQ(tuotteet.grdTuote->approxCount(), 1);
    EXPECT_EQ(tuotteet.grdTuote->Columns(0).width(), 2700);
}

// A cell of a column held to the money range, on a card or on the new-row
// line (which the taken number makes a card).
struct Solu {
    const char* nimi;
    bool tuotteet;
    const char* sarake;
    bool uusiRivi;
    const char* sanat;   // the limit's words of the column
};

// GoogleTest finds this by its name and argument type; without it a failing case would print the
// struct as raw bytes.
void PrintTo(const Solu& solu, std::ostream* os)
{
    *os << solu.nimi;
}

// Each case is one column with its own wording of the limit. The product price comes twice,
// because a new row is stored by another route than a change to an existing card.
const Solu Solut[] = {
    {"ProductPrice", true, "Myyntihinta", false, "Tuotteen hinnat"},
    {"ProductStock", true, "Varastossa kpl", false, "Tuotteen määrät"},
    {"NewProductsPrice", true, "Myyntihinta", true, "Tuotteen hinnat"},
    {"CustomersPurchases", false, "Ostanut mk", false, "Asiakkaan ostot"},
};

class Rahanraja : public testtuki::PoimintaTesti, public ::testing::WithParamInterface<Solu> {};

// 1e308 in digits and a number just past 922 337 203 685 477 are refused
// in the column's words as the cell is left: nothing is written and the
// cell stays in edit, its row to be corrected or cancelled; a number just
// inside is taken.
TEST_P(Rahanraja, ANumberPastTheMoneyRangeIsRefusedInTheCellAndOneJustInsideIsTaken)
{
    const Solu& solu = GetParam();
    const QString sarakeNimi = QString::fromUtf8(solu.sarake);
    QString kortisto, taulu;
    forms::DataGrid* g = nullptr;
    if (solu.tuotteet) {
        lisaaTuote(QStringLiteral("1"), vb::Variant(22.0));
        kortisto = tuotekortisto();
        taulu = QStringLiteral("Tuotteet");
        g = avaaTuotteet().grdTuote;
    } else {
        lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Aalto"));
        kortisto = asiakaskortisto();
        taulu = QStringLiteral("Asiakkaat");
        g = avaaAsiakkaat().grdAsiakas;
    }
    // The column is looked up by its field name, so the cases do not depend on where it stands in
    // either list.
    int paikka = -1;
    for (int i = 0; i < g->columnCount(); ++i) {
        if (g->Columns(i).dataField() == sarakeNimi)
            paikka = i;
    }
    // -1 means that no column is bound to the field; the test stops here before using it as a
    // column number.
    ASSERT_GE(paikka, 0);
    const QStringList ennen = sarake(kortisto, taulu, sarakeNimi);
    // One card is seeded, so row 0 is that card and row 1 the new-row line.
    const int rivi = solu.uusiRivi ? 1 : 0;
    // 1 followed by 308 zeros still fits in a double, whose largest value is about 1.8e308.
    // Turning the text into a number therefore succeeds, and only the range check can refuse it.
    const QString Valtava = QStringLiteral("1") + QString(308, u'0');
    // The money type ends at 922 337 203 685 477,5807, so this whole number fits and the next one,
    // ending in 478, does not.
    const QString JuuriAlle = QStringLiteral("922337203685477");
    // The accepted number comes last, because after each refusal the column must still equal what
    // was read before the loop.
    for (const QString& arvo : {Valtava, QStringLiteral("922337203685478"), JuuriAlle}) {
        SCOPED_TRACE(arvo.left(20).toStdString());
        const bool otetaan = arvo == JuuriAlle;
        // The box appears as Enter leaves the cell, so it has to be announced before the keys are
        // sent.
        if (!otetaan)
            forms::seams::expectMessage(QStringLiteral("Liian suuri luku. ") + QString::fromUtf8(solu.sanat)
                                        + QStringLiteral(" saavat olla enintään 922 337 203 685 477."));
        g->setFocus();
        g->setRow(rivi);
        g->setCol(paikka);
        // The backspaces empty the cell first; otherwise the digits could join the old value.
        forms::SendKeys(QStringLiteral("{BS}").repeated(8) + arvo + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        if (otetaan) {
            // Enter has only taken the number into the cell; the row reaches the card file here.
            g->Update();
        } else {
            EXPECT_TRUE(g->editActive());
            EXPECT_EQ(g->row(), rivi);
            EXPECT_EQ(g->col(), paikka);
            EXPECT_EQ(sarake(kortisto, taulu, sarakeNimi), ennen);
            // Cancelled, as Esc would.
            g->Refresh();
        }
        EXPECT_TRUE(raportit.isEmpty());
    }
    // On a card the number replaces the single stored value; from the new-row line it follows that
    // value as a second card.
    const QStringList jalkeen = solu.uusiRivi ? ennen + QStringList{JuuriAlle} : QStringList{JuuriAlle};
    EXPECT_EQ(sarake(kortisto, taulu, sarakeNimi), jalkeen);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Solut, Rahanraja, ::testing::ValuesIn(Solut),
                         [](const ::testing::TestParamInfo<Solu>& tieto) { return std::string(tieto.param.nimi); });

} // namespace
