/*
 * Shows the dialog that starts the standard-model postal XML run and passes its inputs on. The
 * constructor lays the controls out downwards with a running y, taking the shared rows from
 * LuoPostiXmlKentat first, and connects the buttons last. Loading the form reads the stored
 * inputs, OK gives the whole form to AjaXmlPostiVakio, and cancelling closes it without a run. The
 * handlers do their work inside suojattu under this module's name, except the cancel handler,
 * which just sets a flag and unloads.
 */
#include "reminders/postalxml/frmXmlPostiVakio.h"

#include "platform/forms/commondialog.h"
#include "reminders/postalxml/postixmlvakio.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/tiedostodialogit.h"


namespace kolvek {

namespace {

const char* const Moduuli = "frmXmlPostiVakio";

} // namespace

frmXmlPostiVakio::frmXmlPostiVakio() : Form(QStringLiteral("frmXmlPostiVakio"))
{
    setCaption(QStringLiteral("Tulostetaan laskut xml-muotoon (PostiXML,Vakiokäyttöönottomalli)"));
    QWidget* s = client();
    // The five shared rows take 380 each from a start of 120, so y comes back as 2020 and the
    // form's own fields go on from there.
    int y = LuoPostiXmlKentat(s, *this, 120, 120);
    lblYtunnus = PostiXmlSeloste(s, "lblYtunnus", QStringLiteral("Y-tunnus"), 120, y, 2580);
    txtYtunnus = PostiXmlKentta(s, "txtYtunnus", 2820, y, 3000);
    lblTunnusohje = new forms::Label(s, QStringLiteral("lblTunnusohje"));
    lblTunnusohje->setCaption(QStringLiteral("Pelkkiä numeroita ilman väliviivaa"));
    lblTunnusohje->setWordWrap(true);
    lblTunnusohje->move(5940, y + 30, 3600, 600);
    y += 380;
    lblOVTtunnus = PostiXmlSeloste(s, "lblOVTtunnus", QStringLiteral("OVT-tunnus"), 120, y, 2580);
    txtOVTtunnus = PostiXmlKentta(s, "txtOVTtunnus", 2820, y, 3000);
    y += 380;
    lblMyyjanSahkoposti =
        PostiXmlSeloste(s, "lblMyyjanSahkoposti", QStringLiteral("Myyjän sähköposti"), 120, y, 2580);
    txtMyyjanSahkoposti = PostiXmlKentta(s, "txtMyyjanSahkoposti", 2820, y, 4500);
    y += 520;

    fraLomakemalli = PostiXmlKehys(s, "fraLomakemalli", QStringLiteral("Lomakemalli"), 120, y, 5300, 1680);
    // The options land at 300, 620 and 940 within the frame, so the free text field at 920 lines
    // up with the third one. A new option in the list means moving that field too.
    PostiXmlVaihtoehdot(fraLomakemalli,
                        {{&optLomake1, "optLomake1|1 - ilman tilisiirtoa"},
                         {&optLomake2, "optLomake2|2 - tilisiirrolla"},
                         {&optLomakeMuu, "optLomakeMuu|muu, mikä"}},
                        300, 1500);
    // Nothing stands beside these two, so they can be wider than the 1500 that keeps the last
    // option clear of the field at 1800.
    optLomake1->setWidth(4000);
    optLomake2->setWidth(4000);
    txtLomakeMuu = PostiXmlKentta(fraLomakemalli, "txtLomakeMuu", 1800, 920, 3300);
    fraKieli = PostiXmlKehys(s, "fraKieli", QStringLiteral("Kieli"), 5540, y, 5300, 1680);
    PostiXmlVaihtoehdot(fraKieli,
                        {{&optSuomi, "optSuomi|suomi"},
                         {&optRuotsi, "optRuotsi|ruotsi"},
                         {&optEnglanti, "optEnglanti|englanti"},
                         {&optMuuKieli, "optMuuKieli|muu, mikä"}},
                        300, 1500);
    txtMuuKieli = PostiXmlKentta(fraKieli, "txtMuuKieli", 1800, 1240, 3300);
    y += 1800;

    LuoPostiXmlMaanErotin(s, maanErotin, 120, y, 5300);
    y += 1420;

    fraJalkeen = PostiXmlKehys(s, "fraJalkeen", QStringLiteral("Kun tiedosto on muodostettu,"), 120, y, 10720, 1440);
    optMuistio = PostiXmlVaihtoehto(fraJalkeen, "optMuistio", QStringLiteral("avaa Muistiossa"), 240, 300, 4000);
    optSuorita = PostiXmlVaihtoehto(fraJalkeen, "optSuorita", QStringLiteral("suorita komento"), 240, 640, 2000);
    txtKomento = PostiXmlKentta(fraJalkeen, "txtKomento", 2400, 620, 6500);
    cmdValitseKomento = new forms::CommandButton(fraJalkeen, QStringLiteral("cmdValitseKomento"));
    cmdValitseKomento->setCaption(QStringLiteral("&Valitse..."));
    cmdValitseKomento->move(9040, 590, 1500, 375);
    optEiToimenpiteita = PostiXmlVaihtoehto(fraJalkeen, "optEiToimenpiteita",
                                            QStringLiteral("ei tehdä muita toimenpiteitä"), 240, 980, 6000);
    // Gives the group a choice before Form_Load reads the stored inputs.
    optMuistio->setValue(true);
    cdlKomento = new forms::CommonDialog(s, QStringLiteral("cdlKomento"));
    y += 1560;

    cmdOK = OKPainike(this);
    cmdOK->move(8100, y, 1300, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(9540, y, 1300, 420);
    // y is the top of the button row here. The buttons are 420 high, so 540 leaves a margin of 120
    // below them.
    setClientSize(10960, y + 540);

    cmdOK->Click.connect(this, &frmXmlPostiVakio::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmXmlPostiVakio::cmdPeruuta_Click);
    cmdValitseKomento->Click.connect(this, &frmXmlPostiVakio::cmdValitseKomento_Click);
}

void frmXmlPostiVakio::Form_Load()
{
    suojattu(4065, Moduuli, "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(fe_XmlVakioAsetustiedosto(), *this); });
}

// The form closes only when the run reports Valmis. After any other result it stays open with its
// inputs, which can then be corrected and tried again.
void frmXmlPostiVakio::cmdOK_Click()
{
    suojattu(4, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        if (AjaXmlPostiVakio(*this) == Ajotulos::Valmis)
            forms::Unload(this);
    });
}

void frmXmlPostiVakio::cmdPeruuta_Click()
{
    // Set before the unload, so that code running while the form closes already sees the
    // cancellation.
    Peruttu = -1;
    forms::Unload(this);
}

void frmXmlPostiVakio::cmdValitseKomento_Click()
{
    suojattu(4, Moduuli, "cmdValitseKomento_Click", OsoitinPalautetaan, [this] {
        const QString valittu = fe_ValitseOhjelma(*cdlKomento, QStringLiteral("/"),
                                                  QStringLiteral("Valitse suoritettava komento"),
                                                  QStringLiteral("Ohjelmat"), QStringLiteral("Ohjelmat (*)|*||"));
        // An empty result leaves the command already in the field as it was.
        if (!valittu.isEmpty())
            txtKomento->setText(valittu);
    });
}

// Fetching the form is also inside the guard, so an error raised while its controls are built is
// handled in the same place as one from the modal show.
void NaytaXmlPostiVakioNyt()
{
    suojattu(4, Moduuli, "NaytaXmlPostiVakio", OsoitinPalautetaan,
             [] { forms::get<frmXmlPostiVakio>().Show(forms::vbModal); });
}

} // namespace kolvek
