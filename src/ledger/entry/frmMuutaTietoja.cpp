/*
 * Lets the user edit one ledger row in 35 boxes, each bound to its column through a hidden data
 * control. The constructor only builds and binds; the functions of muutatietoja.cpp open the
 * recordset, start an added row and show the window. "&OK" passes the window to
 * TallennaMuutettuRivi and hides it when the row is saved, while cancelling drops the pending edit
 * and refills the boxes. Peruttu carries the outcome back to the caller.
 */
#include "ledger/entry/frmMuutaTietoja.h"

#include "ledger/entry/muutatietoja.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Ikkuna = "frmMuutaTietoja";

// Three columns of label and box, twelve rows each.
constexpr int Rivit = 12;
// A column is 1380 of label, a gap of 60 and 2160 of box, which leaves 120 of its 3720 before the
// next column.
constexpr int Rivivali = 390;
constexpr int Sarakeleveys = 3720;
constexpr int Selitteenleveys = 1380;
constexpr int Kentanleveys = 2160;

} // namespace

frmMuutaTietoja::frmMuutaTietoja() : Form(QStringLiteral("frmMuutaTietoja"))
{
    // Created before the boxes, because laatikko binds each one to it. It has no database or
    // source yet; avaa in muutatietoja.cpp sets them before each showing.
    datMuutettava = new forms::DataControl(this, QStringLiteral("datMuutettava"));
    datMuutettava->setRecordsetType(forms::vbRSTypeDynaset);
    datMuutettava->setVisible(false);

    int n = 0;
    // Adds the next label and box, binds the box to the column named by sarake and returns it for
    // its member. The counter n sets the place, so the calls below must run in screen order.
    const auto laatikko = [&](const char* nimi, const char* seloste, const char* sarake) {
        // Columns fill downwards: the thirteenth box, Text1, has n = 12, so 12 / 12 = 1 and 12 %
        // 12 = 0 put it at x = 3840, y = 120, the top of the second column.
        const int x = 120 + (n / Rivit) * Sarakeleveys;
        const int y = 120 + (n % Rivit) * Rivivali;
        const QString kentta = QString::fromUtf8(nimi);
        // The label takes the box's name without "txt": txtAsno gets lblAsno, while Text1 has no
        // such prefix and gets lblText1.
        const QString selitteenNimi =
            QStringLiteral("lbl") + (kentta.startsWith(QLatin1String("txt")) ? kentta.mid(3) : kentta);
        SijoitettuSeloste(this, selitteenNimi, QString::fromUtf8(seloste), x, y, Selitteenleveys);
        forms::TextBox* t = SijoitettuKentta(this, kentta, x + Selitteenleveys + 60, y, Kentanleveys);
        // The column name must match the Reskontra table exactly. The save also asks the control
        // for it, to find out whether the box's column is numeric.
        datMuutettava->bind(t, QString::fromUtf8(sarake));
        // This list is what laatikot() returns; the save goes through it to check and tidy the
        // numbers, so a box left out would miss both.
        m_laatikot << t;
        ++n;
        return t;
    };
    txtTila = laatikko("txtTila", "Tila", "Tila");
    txtAsno = laatikko("txtAsno", "Asiakasnumero", "Asiakasnumero");
    txtLsno = laatikko("txtLsno", "Laskunnumero", "Laskunnumero");
    txtViite = laatikko("txtViite", "Viitenumero", "Viitenumero");
    txtLaskunPvm = laatikko("txtLaskunPvm", "Laskun pvm", "Laskun pvm");
    txtLaskunTosno = laatikko("txtLaskunTosno", "Laskun tos.no", "Laskun tositenumero");
    txtKassaPvm = laatikko("txtKassaPvm", "Kassa-ale pvm", "Kassa-ale pvm");
    txtKassaMk = laatikko("txtKassaMk", "Kassasumma", "Kassa-mk");
    txtErapaiva = laatikko("txtErapaiva", "Eräpäivä", "Eräpäivä");
    txtLaskutettuMk = laatikko("txtLaskutettuMk", "Laskutettu", "Laskutettu mk");
    txtAvoinnaMk = laatikko("txtAvoinnaMk", "Avoinna", "Avoinna mk");
    txtViimSuorNo = laatikko("txtViimSuorNo", "Viim. suor. nro", "Viimeisin suoritus numero");
    Text1 = laatikko("Text1", "Viim. suor. pvm", "Viimeisin suorituspäivä");
    Text2 = laatikko("Text2", "Viim. suor.", "Viimeisin suoritus mk");
    txtPankkitili = laatikko("txtPankkitili", "Pankkitili", "Pankkitili");
    txtSuoritustaMk = laatikko("txtSuoritustaMk", "Suoritusta", "Suoritusta mk");
    txtYlikorkoaMk = laatikko("txtYlikorkoaMk", "Ylikorkoa", "Ylikorkoa mk");
    txtKorkotili = laatikko("txtKorkotili", "Korkotili", "Korkotili");
    txtKassaAleaMk = laatikko("txtKassaAleaMk", "Kassa-alea", "Kassa-alea mk");
    txtKassaAleTili = laatikko("txtKassaAleTili", "Kassa-ale tili", "Kassa-ale tili");
    txtSuorTosno = laatikko("txtSuorTosno", "Suor. tos.no", "Suorituksen tositenumero");
    txtMoneskoKarhu = laatikko("txtMoneskoKarhu", "Monesko karhu", "Monesko karhu");
    txtKarhupaiva = laatikko("txtKarhupaiva", "Karhupäivä", "Karhupäivä");
    txtTrattapaiva = laatikko("txtTrattapaiva", "Trattapäivä", "Trattapäivä");
    txtProtestoitu = laatikko("txtProtestoitu", "Protestoitu", "Protestoitu");
    txtVapaaTeksti = laatikko("txtVapaaTeksti", "Vapaa teksti", "Vapaa teksti");
    txtAsiakkaanNimi = laatikko("txtAsiakkaanNimi", "As. nimi", "Asiakkaan nimi");
    txtAsiakkaanLisanimi = laatikko("txtAsiakkaanLisanimi", "As. lisänimi", "Asiakkaan lisänimi");
    txtAsiakkaanOsoite = laatikko("txtAsiakkaanOsoite", "As. osoite", "Asiakkaan osoite");
    txtAsiakkaanPaikka = laatikko("txtAsiakkaanPaikka", "As. paikka", "Asiakkaan paikka");
    txtAsiakkaanPuhelin = laatikko("txtAsiakkaanPuhelin", "As. puhelin", "Asiakkaan puhelin");
    txtKorkolasku = laatikko("txtKorkolasku", "Korkolasku", "Korkolasku");
    txtKorkolaskutettuPvm = laatikko("txtKorkolaskutettuPvm", "Korkolask. pvm", "Korkolaskutettu pvm");
    txtKorkolaskuNo = laatikko("txtKorkolaskuNo", "Korkolasku no", "Korkolasku numero");
    txtKorkoprosentti = laatikko("txtKorkoprosentti", "Korkoprosentti", "Korkoprosentti");

    // Three columns give a width of 11280, and twelve rows plus 720 for the buttons a height of
    // 5520. A thirteenth row needs only Rivit changed; a fourth column needs the 3 here changed
    // too.
    const int leveys = 120 + 3 * Sarakeleveys;
    const int korkeus = 120 + Rivit * Rivivali + 720;
    setClientSize(leveys, korkeus);
    cmdOK = OKPainike(this);
    cmdOK->move(leveys - 3060, korkeus - 600, 1335, 420);
    cmdOK->Click.connect(this, &frmMuutaTietoja::cmdOK_Click);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(leveys - 1575, korkeus - 600, 1335, 420);
    cmdPeruuta->Click.connect(this, &frmMuutaTietoja::cmdPeruuta_Click);
}

void frmMuutaTietoja::Form_Load()
{
    suojattu(0, Ikkuna, "Form_Load", OsoitinPalautetaan, [this] { AlustaLomake(*this); });
}

void frmMuutaTietoja::Form_Activate()
{
    txtTila->setFocus();
}

void frmMuutaTietoja::Form_QueryUnload(int& cancel, int unloadMode)
{
    // The close box cancels as "&Peruuta" does.
    if (unloadMode == forms::vbFormControlMenu) {
        cancel = 1;
        cmdPeruuta_Click();
    }
}

void frmMuutaTietoja::cmdOK_Click()
{
    suojattu(0, Ikkuna, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // When the checks refuse something the window stays open, and Peruttu keeps the -1 set
        // before the showing.
        if (!TallennaMuutettuRivi(*this))
            return;
        // Set only after the save has succeeded, so a row that was not stored is never reported as
        // accepted.
        Peruttu = 0;
        Hide();
    });
}

void frmMuutaTietoja::cmdPeruuta_Click()
{
    Peruttu = -1;
    // The pending edit is cancelled first, which for an added row drops the one AddNew began.
    // UpdateControls then refills the boxes from the recordset, so the typed values do not linger
    // in them.
    jet::Recordset rs = datMuutettava->Recordset();
    if (!rs.isNothing() && rs.EditMode() != jet::dbEditNone)
        rs.CancelUpdate();
    datMuutettava->UpdateControls();
    Hide();
}

} // namespace kolvek
