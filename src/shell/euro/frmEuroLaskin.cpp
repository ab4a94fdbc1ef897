/*
 * Converts amounts between markkas and euros in a small window, or in a loop of input boxes when
 * the window cannot be shown. The buttons, the Enter key, a paste and, when that option is on,
 * typing lead to laske, which reads one box, writes the other and puts a line on top of the
 * history. Direction 1 means markkas to euros and 2 the reverse. The constructor builds the
 * controls, menus and handlers; Form_Load then starts with the history hidden. Option flags are
 * changed from the menu through kaanna and read by laske, liita and muuttui.
 */
#include "shell/euro/frmEuroLaskin.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"
#include "shell/mainwindow/lopetus.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmEuroLaskin";
constexpr int Kutsurivi = 0;
// The history is cut to its newest part when it grows past the limit.
constexpr int HistorianRaja = 8000;
constexpr int HistorianJaannos = 2000;
// Twips: the space left below txtMk when the history is hidden, the part
// of the window above the history, and the height shown when none is known.
constexpr int PiilotettuLisa = 500;
constexpr int HistorianYlapuoli = 1300;
constexpr int OletusKorkeus = 4000;
constexpr int KeyReturn = 13;

// The click runs the task inside suojattu under the item's name with "_Click" added, so "mnuSulje"
// gives "mnuSulje_Click". The handler holds its own copies of the name and the task, as the
// arguments are gone by the time the item is chosen.
forms::MenuItem* kohta(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                       std::function<void()> tehtava)
{
    auto* m = forms::newMenuItem(ylempi, QString::fromLatin1(nimi), otsikko);
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    m->Click += [rutiini, tehtava = std::move(tehtava)] {
        suojattu(Kutsurivi, Moduuli, rutiini, OsoitinPalautetaan, tehtava);
    };
    return m;
}

// Direction 1 divides by the factor, any other value multiplies. With the official factor 5.94573,
// "3050,00" in direction 1 is 3050 / 5.94573, about 512.97, and 100 in direction 2 is 594.573; the
// final text comes from fe_RahamaaraLuvusta.
QString muunnettuna(const QString& teksti, int suunta)
{
    const double maara = fe_yleisval(teksti);
    return fe_RahamaaraLuvusta(suunta == 1 ? maara / fe_Muuntokerroin() : maara * fe_Muuntokerroin());
}

// Str, as in Visual Basic, puts a space before a number that is not negative, so the callers can
// add this straight after "muuntokerroin:".
QString kerroinTekstina()
{
    return vb::Str(fe_Muuntokerroin());
}

} // namespace

void EurolaskinKyselyina()
{
    const QString otsikko = QStringLiteral("Eurolaskin, muuntokerroin:") + kerroinTekstina();
    // Empty on the first round, so the first prompt asks for an amount without showing any
    // results.
    QString maara;
    for (;;) {
        QString kehote = QStringLiteral("\n\n");
        if (!maara.isEmpty())
            kehote += maara + QStringLiteral(" mk = ") + fe_MarkoistaEuroiksi(maara) + QStringLiteral(" EURO \n\n")
                      + maara + QStringLiteral(" EURO = ") + fe_EuroistaMarkoiksi(maara) + QStringLiteral(" mk\n\n");
        kehote += QStringLiteral("Anna muunnettava rahamäärä:");
        const QString vastaus = forms::InputBox(kehote, otsikko, maara);
        if (vastaus.isEmpty())
            return;
        // The answer, as fe_RahamaaraPysy returns it, is both the amount converted in the next
        // prompt and the proposal in its box.
        maara = fe_RahamaaraPysy(vastaus);
    }
}

void se_NaytaEurolaskin()
{
    kasitellen([] { forms::get<frmEuroLaskin>().Show(forms::vbModeless); }, [] { EurolaskinKyselyina(); });
}

frmEuroLaskin::frmEuroLaskin() : Form(QStringLiteral("frmEuroLaskin"))
{
    setCaption(QStringLiteral("Eurolaskin"));

    txtMk = new forms::TextBox(client(), QStringLiteral("txtMk"));
    // The opening amount is set before the Change handlers are connected, so it converts nothing
    // and leaves the history empty.
    txtMk->setText(QStringLiteral("3050,00"));
    lblMk = new forms::Label(client(), QStringLiteral("lblMk"));
    lblMk->setCaption(QStringLiteral("mk"));
    cmdMk = new forms::CommandButton(client(), QStringLiteral("cmdMk"));
    cmdMk->setCaption(QStringLiteral("=>"));
    cmdEuro = new forms::CommandButton(client(), QStringLiteral("cmdEuro"));
    cmdEuro->setCaption(QStringLiteral("<="));
    txtEuro = new forms::TextBox(client(), QStringLiteral("txtEuro"));
    lblEuro = new forms::Label(client(), QStringLiteral("lblEuro"));
    lblEuro->setCaption(QStringLiteral("EURO"));
    txtTulos = new forms::TextBox(client(), QStringLiteral("txtTulos"));
    txtTulos->setMultiLine(true);
    txtTulos->setScrollBars(forms::TextBox::vbVertical);

    // One row of boxes and buttons, the history below it.
    txtMk->move(120, 120, 1800, 315);
    lblMk->move(1980, 165, 450, 255);
    cmdMk->move(2430, 120, 600, 315);
    cmdEuro->move(3090, 120, 600, 315);
    txtEuro->move(3810, 120, 1800, 315);
    lblEuro->move(5670, 165, 600, 255);
    txtTulos->move(120, 480, 6100, 2000);

    teeValikot();

    cmdMk->Click += [this] { suojattu(Kutsurivi, Moduuli, "cmdMk_Click", OsoitinPalautetaan, [this] { laske(1); }); };
    cmdEuro->Click += [this] {
        suojattu(Kutsurivi, Moduuli, "cmdEuro_Click", OsoitinPalautetaan, [this] { laske(2); });
    };
    // The key comes by reference, which lets enterLaskee swallow Enter by setting it to zero.
    txtMk->KeyPress += [this](int& merkki) { enterLaskee(txtMk, 1, merkki); };
    txtEuro->KeyPress += [this](int& merkki) { enterLaskee(txtEuro, 2, merkki); };
    txtMk->Change += [this] { muuttui(txtMk, 1); };
    txtEuro->Change += [this] { muuttui(txtEuro, 2); };
    txtMk->GotFocus += [this] { AsetaValittuTeksti(txtMk); };
    txtEuro->GotFocus += [this] { AsetaValittuTeksti(txtEuro); };

    // resize counts in pixels, so the twips are converted here, while the move calls above take
    // twips as they are.
    resize(forms::pixels(6500), forms::pixels(OletusKorkeus));
}

void frmEuroLaskin::teeValikot()
{
    mnuTiedosto = forms::newMenuItem(this, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    mnuSulje = kohta(mnuTiedosto, "mnuSulje", QStringLiteral("&Sulje eurolaskin"), [this] { Hide(); });
    mnuLopetaMDI = kohta(mnuTiedosto, "mnuLopetaMDI", QStringLiteral("&Lopeta"), [] { Lopeta(); });
    // Form_Load hides this item, so that only mnuLopetaMDI shows under the same caption.
    mnuLopeta = kohta(mnuTiedosto, "mnuLopeta", QStringLiteral("&Lopeta"), [] { forms::End(); });

    mnuMuokkaa = forms::newMenuItem(this, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    // The paste items only when there is text to paste.
    mnuMuokkaa->Click += [this] {
        // Asked each time the menu opens, because other programs can change the clipboard in
        // between.
        const bool teksti = forms::clipboardHasText();
        mnuLiitaMarkat->setEnabled(teksti);
        mnuLiitaEurot->setEnabled(teksti);
    };
    mnuKopioiMarkat = kohta(mnuMuokkaa, "mnuKopioiMarkat", QStringLiteral("Kopioi &Markat"), [this] {
        forms::clipboardClear();
        forms::clipboardSetText(txtMk->text());
    });
    mnuKopioiEurot = kohta(mnuMuokkaa, "mnuKopioiEurot", QStringLiteral("Kopioi &Eurot"), [this] {
        forms::clipboardClear();
        forms::clipboardSetText(txtEuro->text());
    });
    mnuLiitaMarkat = kohta(mnuMuokkaa, "mnuLiitaMarkat", QStringLiteral("&Liitä Markat"), [this] { liita(1); });
    mnuLiitaEurot = kohta(mnuMuokkaa, "mnuLiitaEurot", QStringLiteral("L&iitä Euroja"), [this] { liita(2); });
    mnuTyhjennaLuukut = kohta(mnuMuokkaa, "mnuTyhjennaLuukut", QStringLiteral("Tyhjennä &luukut"), [this] {
        txtEuro->setText(QString());
        txtMk->setText(QString());
    });
    mnuTyhjennaMuistio = kohta(mnuMuokkaa, "mnuTyhjennaMuistio", QStringLiteral("&Tyhjennä muistio"),
                               [this] { txtTulos->setText(QString()); });

    mnuAsetukset = forms::newMenuItem(this, "mnuAsetukset", QStringLiteral("&Asetukset"));
    // The handler reaches the item through the form when it is clicked, so it may name mnuMuotoile
    // although the field gets its value only from this statement.
    mnuMuotoile = kohta(mnuAsetukset, "mnuMuotoile", QStringLiteral("&Muotoile tulos"),
                        [this] { kaanna(mnuMuotoile, m_muotoile); });
    mnuLaskeVastaArvoValittomasti =
        kohta(mnuAsetukset, "mnuLaskeVastaArvoValittomasti", QStringLiteral("&Laske Vasta-arvo välittömästi"),
              [this] { kaanna(mnuLaskeVastaArvoValittomasti, m_valittomasti); });
    mnuTulosMyosLeikepoydalle =
        kohta(mnuAsetukset, "mnuTulosMyosLeikepoydalle", QStringLiteral("&Tulos myös leikepöydälle"),
              [this] { kaanna(mnuTulosMyosLeikepoydalle, m_leikepoydalle); });
    mnuPiilotaTulokset = kohta(mnuAsetukset, "mnuPiilotaTulokset", QStringLiteral("&Piilota vanhat tulokset"),
                               [this] { Piilotatulokset(); });
    mnuNaytaTulokset = kohta(mnuAsetukset, "mnuNaytaTulokset", QStringLiteral("&Näytä vanhat tulokset"),
                             [this] { NaytaTulokset(); });

    mnuOhje = forms::newMenuItem(this, "mnuOhje", QStringLiteral("&Ohje"));
    mnuTietoja = kohta(mnuOhje, "mnuTietoja", QStringLiteral("&Tietoja"), [] {
        forms::MsgBox(QStringLiteral("Kolvek Eurolaskin\nVersio 19.1.1999\n\n"
                                     "Kolvek Ohjelmat\nTuki: ohjelman tukisivut netissä"),
                      forms::vbInformation, QStringLiteral("Kolvek Eurolaskin - Tietoja"));
    });
}

void frmEuroLaskin::Form_Load()
{
    mnuLopeta->setVisible(false);
    // Besides shrinking the window this stores its full height, which NaytaTulokset needs for
    // opening it again.
    Piilotatulokset();
    setCaption(caption() + QStringLiteral(" - muuntokerroin:") + kerroinTekstina());
}

void frmEuroLaskin::Form_Resize()
{
    nielaise("a window made very small keeps its history box as it was", [this] {
        txtTulos->setWidth(scaleWidth() - 250);
        // A window 4000 high gives a box of 2700. At 1300 or less the subtraction would leave
        // nothing or a negative height, so the old height stays.
        if (height() > HistorianYlapuoli)
            txtTulos->setHeight(height() - HistorianYlapuoli);
    });
}

void frmEuroLaskin::laske(int suunta)
{
    forms::TextBox* tulos = suunta == 1 ? txtEuro : txtMk;
    tulos->setText(muunnettuna(suunta == 1 ? txtMk->text() : txtEuro->text(), suunta));
    // Both boxes are read only after the result is written, so the history line holds the new pair
    // whichever way the conversion went.
    const QString mk = txtMk->text();
    const QString euro = txtEuro->text();
    if (m_leikepoydalle) {
        forms::clipboardClear();
        forms::clipboardSetText(tulos->text());
    }
    QString historia = txtTulos->text();
    // New lines go in front, so keeping the left end keeps the newest. A history of 8000
    // characters stays whole, one of 8001 is cut to 2000, and the cut may fall in the middle of a
    // line.
    if (historia.size() > HistorianRaja)
        historia = historia.left(HistorianJaannos);
    txtTulos->setText(mk + QStringLiteral(" mk = ") + euro + QStringLiteral(" Euro\r\n") + historia);
    // Only the box is formatted: the history and the clipboard keep the plain text.
    if (m_muotoile)
        tulos->setText(vb::Format(vb::Variant(fe_yleisval(tulos->text())), QStringLiteral("### ### ### ### ##0.00"))
                           .trimmed());
}

void frmEuroLaskin::liita(int suunta)
{
    // The menu looked at the clipboard when it opened, but the text may be gone since, so it is
    // checked again; without text the boxes stay as they were.
    if (!forms::clipboardHasText())
        return;
    (suunta == 1 ? txtMk : txtEuro)->setText(forms::clipboardGetText());
    if (!m_valittomasti)
        laske(suunta);
}

void frmEuroLaskin::Piilotatulokset()
{
    // Must be taken before the window shrinks, or the way back is lost. With the boxes as placed
    // by the constructor the inside height becomes 120 + 315 + 500 = 935 twips.
    m_korkeus = height();
    // Measured inside the window: the desktop's title bar and the menu bar
    // would otherwise eat the space below the boxes.
    setClientSize(scaleWidth(), txtMk->top() + txtMk->height() + PiilotettuLisa);
    // The band under the boxes would still show the history box's top edge.
    txtTulos->setVisible(false);
    mnuNaytaTulokset->setVisible(true);
    mnuPiilotaTulokset->setVisible(false);
}

void frmEuroLaskin::NaytaTulokset()
{
    // A stored height under 1300, such as the initial 0, has no room for the history, so 4000 is
    // used instead.
    setHeight(m_korkeus < HistorianYlapuoli ? OletusKorkeus : m_korkeus);
    txtTulos->setVisible(true);
    mnuNaytaTulokset->setVisible(false);
    mnuPiilotaTulokset->setVisible(true);
}

void frmEuroLaskin::AsetaValittuTeksti(forms::TextBox* laatikko)
{
    // A part the user has already selected is left alone; otherwise the whole text is selected and
    // the next typing replaces it.
    if (laatikko->selLength() == 0 && !laatikko->text().isEmpty()) {
        laatikko->setSelStart(0);
        laatikko->setSelLength(laatikko->text().size());
    }
}

void frmEuroLaskin::kaanna(forms::MenuItem* valinta, bool& lippu)
{
    valinta->setChecked(!valinta->checked());
    // The flag is read back from the check mark instead of being turned separately, so the two
    // agree after each click.
    lippu = valinta->checked();
}

void frmEuroLaskin::enterLaskee(forms::TextBox* laatikko, int suunta, int& merkki)
{
    if (merkki != KeyReturn)
        return;
    // Zeroed before the conversion, so the key does not reach the box even if the conversion
    // fails.
    merkki = 0;
    suojattu(Kutsurivi, Moduuli, "txt_KeyPress", OsoitinPalautetaan, [&] {
        laske(suunta);
        AsetaValittuTeksti(laatikko);
    });
}

// A change converts at once only while the box has the focus, so the
// result written into the other box converts nothing back.
void frmEuroLaskin::muuttui(forms::TextBox* laatikko, int suunta)
{
    if (m_valittomasti && laatikko->hasFocus())
        suojattu(Kutsurivi, Moduuli, "txt_Change", OsoitinPalautetaan, [&] { laske(suunta); });
}

} // namespace kolvek
