/*
 * Lays out the dialog that writes invoices as Posti XML for Laskunet and connects its two buttons.
 * The constructor places the controls from top to bottom with a running y, so a changed row height
 * moves everything below it. Form_Load then fills the saved values in, OK hands the whole dialog
 * to AjaXmlPostiLaskunet, and cancelling tells the caller through the shared Peruttu.
 */
#include "reminders/postalxml/frmXmlPostiLaskunet.h"

#include "reminders/postalxml/postixmllaskunet.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmXmlPostiLaskunet";

forms::CheckBox* valinta(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* c = new forms::CheckBox(s, QString::fromLatin1(nimi));
    c->setCaption(teksti);
    c->move(x, y, leveys, 285);
    return c;
}

} // namespace

frmXmlPostiLaskunet::frmXmlPostiLaskunet() : Form(QStringLiteral("frmXmlPostiLaskunet"))
{
    setCaption(QStringLiteral("ERIKOIS: Tulostetaan laskut xml-muotoon (Posti XML, Laskunet 1.0, vuodelta 2002)"));
    QWidget* s = client();
    // The fields common to the Posti XML dialogs come first, and the returned y is where this
    // dialog's own rows begin.
    int y = LuoPostiXmlKentat(s, *this, 120, 120);
    lblEranTunniste = PostiXmlSeloste(s, "lblEranTunniste", QStringLiteral("Erän tunniste"), 120, y, 2580);
    txtEranTunniste = PostiXmlKentta(s, "txtEranTunniste", 2820, y, 3000);
    y += 380;
    lblMyyjanSahkoposti =
        PostiXmlSeloste(s, "lblMyyjanSahkoposti", QStringLiteral("Myyjän sähköposti"), 120, y, 2580);
    txtMyyjanSahkoposti = PostiXmlKentta(s, "txtMyyjanSahkoposti", 2820, y, 4500);
    y += 520;

    // Two frames stand side by side: the left ends at 120 + 5300 = 5420 and the right starts at
    // 5540, leaving a gap of 120.
    fraMuoto = PostiXmlKehys(s, "fraMuoto", QStringLiteral("Laskut lähetetään"), 120, y, 5300, 1980);
    // Each pair holds the member to fill and a text with the control's name before the bar and its
    // caption after it.
    PostiXmlVaihtoehdot(fraMuoto,
                        {{&optVerkkolaskuksi, "optVerkkolaskuksi|verkkolaskuksi"},
                         {&optEKirjeeksi, "optEKirjeeksi|eKirjeeksi"},
                         {&optTulostuspalveluun, "optTulostuspalveluun|tulostuspalveluun"},
                         {&optEDI, "optEDI|EDI:llä välitettäväksi"},
                         {&optXML, "optXML|XML:nä välitettäväksi"}},
                        300, 4800);
    fraMyyjanID = PostiXmlKehys(s, "fraMyyjanID", QStringLiteral("Myyjän tunniste"), 5540, y, 5300, 1980);
    PostiXmlVaihtoehdot(fraMyyjanID,
                        {{&optMyyjanIDy, "optMyyjanIDy|Y-tunnus"},
                         {&optMyyjanIDovt, "optMyyjanIDovt|OVT-tunnus"},
                         {&optMyyjanIDkr, "optMyyjanIDkr|Kaupparekisterinumero"},
                         {&optMyyjanIDint, "optMyyjanIDint|Laskunetin sisäinen osapuolitunniste"}},
                        300, 4800);
    // Placed inside the frame, so 240 and 1560 count from the frame's corner and not from the
    // dialog's.
    txtMyyjanID = PostiXmlKentta(fraMyyjanID, "txtMyyjanID", 240, 1560, 4800);
    // The frame height 1980 and a gap of 120.
    y += 2100;

    fraBuyer = PostiXmlKehys(s, "fraBuyer", QStringLiteral("Tilaajaksi (Buyer) otetaan"), 120, y, 5300, 1300);
    PostiXmlVaihtoehdot(fraBuyer,
                        {{&optBuyerTyhja, "optBuyerTyhja|tyhjä"},
                         {&optBuyerToim, "optBuyerToim|toimitusosoite-asiakas"},
                         {&optBuyerLask, "optBuyerLask|laskutusosoite-asiakas"}},
                        300, 4800);
    // Takes the right half beside the buyer frame, at the same y and width as the seller frame
    // above it.
    LuoPostiXmlMaanErotin(s, maanErotin, 5540, y, 5300);
    y += 1480;

    chkToimituksetTuoteriveiksi = valinta(s, "chkToimituksetTuoteriveiksi",
                                          QStringLiteral("1. tuoteriviksi Toimitusasiakkaan nimi. Rivin alkuun teksti:"),
                                          120, y, 6200);
    // Starts 120 after the check box, which ends at 120 + 6200 = 6320.
    txtEkanRivinTeksti = PostiXmlKentta(s, "txtEkanRivinTeksti", 6440, y - 15, 4400);
    y += 440;
    chkHierarchy =
        valinta(s, "chkHierarchy", QStringLiteral("Jaa lasku osiin (Hierarchyn avulla)"), 120, y, 6200);
    y += 380;
    // This row and the two below it are indented to 480, as they belong to the splitting chosen
    // with chkHierarchy.
    lblItemNamenOsa = PostiXmlSeloste(s, "lblItemNamenOsa",
                                      QStringLiteral("Aloita uusi osa, kun Nimikkeessä esiintyy"), 480, y, 4200);
    txtItemNamenOsa = PostiXmlKentta(s, "txtItemNamenOsa", 4800, y, 3000);
    y += 380;
    lblNroJuoksevia = PostiXmlSeloste(s, "lblNroJuoksevia", QStringLiteral("Numeroi"), 480, y, 900);
    txtNroJuoksevia = PostiXmlKentta(s, "txtNroJuoksevia", 1440, y, 700);
    lblNroJuoksevia2 =
        PostiXmlSeloste(s, "lblNroJuoksevia2", QStringLiteral("riviä juoksevasti 1,2,3..."), 2260, y, 3000);
    y += 380;
    lblNroLopuille = PostiXmlSeloste(s, "lblNroLopuille", QStringLiteral("Anna lopuille osan riveille numero"),
                                     480, y, 4200);
    txtNroLopuille = PostiXmlKentta(s, "txtNroLopuille", 4800, y, 700);
    y += 520;

    cmdOK = OKPainike(this);
    cmdOK->move(8100, y, 1300, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(9540, y, 1300, 420);
    // The height follows from the rows above: buttons of 420 and a margin of 120. The width leaves
    // the same margin after the right edge at 9540 + 1300 = 10840.
    setClientSize(10960, y + 540);

    // Connected only after both buttons exist, since the members are null-or-unset pointers until
    // then.
    cmdOK->Click.connect(this, &frmXmlPostiLaskunet::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmXmlPostiLaskunet::cmdPeruuta_Click);
}

void frmXmlPostiLaskunet::Form_Load()
{
    // Runs after the constructor, because the saved texts are put into controls that must already
    // be there.
    suojattu(4065, Moduuli, "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(fe_XmlPostiAsetustiedosto(), *this); });
}

void frmXmlPostiLaskunet::cmdOK_Click()
{
    suojattu(4, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Only a finished run closes the dialog. After any other result it stays open with its
        // entries, so the user can correct them and try again.
        if (AjaXmlPostiLaskunet(*this) == Ajotulos::Valmis)
            forms::Unload(this);
    });
}

void frmXmlPostiLaskunet::cmdPeruuta_Click()
{
    // Set before the unloading, so the cancel is already visible when the modal Show returns to
    // its caller.
    Peruttu = -1;
    forms::Unload(this);
}

void NaytaXmlPostiLaskunetNyt()
{
    // The form is fetched inside the guarded function, so an error while it is being built is
    // handled like one while it is shown.
    suojattu(4, Moduuli, "NaytaXmlPostiLaskunet", OsoitinPalautetaan,
             [] { forms::get<frmXmlPostiLaskunet>().Show(forms::vbModal); });
}

} // namespace kolvek
