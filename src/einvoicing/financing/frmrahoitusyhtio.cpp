/*
 * Dialog that collects the settings for an invoice-financing transfer file and starts its writing.
 * Opening reads the settings file into the controls; Ok and Testaa both go through
 * TallennaLinjaLaskut, which saves the controls, gathers them into a RahoitusAsetukset and passes
 * that to fe_KirjoitaRahoitustiedosto. The password is the exception: it lives in its control, is
 * kept out of the settings file, and survives between openings because the dialog is hidden and
 * not unloaded.
 */
#include "einvoicing/financing/frmrahoitusyhtio.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/kuori.h"
#include "shared/system/tiedostodialogit.h"


namespace kolvek {

namespace {

// Goes with KirjoitusKohta and the handler's name to every suojattu call here, to tell where an
// error arose.
const char* const Moduuli = "frmrahoitusyhtio";
// The write's own call site: the run had no handler of its own.
constexpr int KirjoitusKohta = 8340;

// Line pitch and the two columns. A label of the default width ends at 120 + 3100 = 3220, which
// leaves 80 before the boxes at 3300.
constexpr int Rivi = 380;
constexpr int Selite = 120;
constexpr int Kentta = 3300;

forms::Label* seloste(QWidget* s, const char* nimi, const QString& teksti, int y, int x = Selite, int leveys = 3100)
{
    return SijoitettuSeloste(s, QString::fromLatin1(nimi), teksti, x, y, leveys);
}

// Mind the order of arguments: y and width come first and x last, because nearly all boxes stand
// in the same column.
forms::TextBox* kentta(QWidget* s, const char* nimi, int y, int leveys, int x = Kentta)
{
    return SijoitettuKentta(s, QString::fromLatin1(nimi), x, y, leveys);
}

// A captioned control at its place.
template <class T>
T* ohjain(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys, int korkeus)
{
    auto* c = new T(s, QString::fromLatin1(nimi));
    c->setCaption(teksti);
    c->move(x, y, leveys, korkeus);
    return c;
}

forms::OptionButton* vaihtoehto(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    return ohjain<forms::OptionButton>(s, nimi, teksti, x, y, leveys, 285);
}

forms::CommandButton* painike(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    return ohjain<forms::CommandButton>(s, nimi, teksti, x, y, leveys, 375);
}

// Serves both as the control's name and as the key that se_LueRahoitusTila looks for in the
// settings file, so the two must stay the same.
const QString Salasana = QStringLiteral("txtSalasana");

} // namespace

QString fe_RahoitusAsetustiedosto()
{
    // Follows YritysKansio at each call, so reading and saving meet in the same company's file.
    return YritysKansio + QStringLiteral("rahoitusoko.oma");
}

void se_TallennaRahoitusTila(frmrahoitusyhtio& f)
{
    // The password box is no text box, so the writer leaves it out.
    se_TallennaOletustekstit(fe_RahoitusAsetustiedosto(), f);
}

void se_LueRahoitusTila(frmrahoitusyhtio& f)
{
    const QString polku = fe_RahoitusAsetustiedosto();
    // Taken before the read, which might otherwise put a stored password in the box or clear the
    // typed one; it is set back right after.
    const QString muistissa = f.txtSalasana->text();
    se_LueOletustekstit(polku, f);
    // A password saved by an earlier version is neither taken nor kept.
    f.txtSalasana->setText(muistissa);
    // The rewrite comes after the read on purpose: the controls now hold the file's other values,
    // so saving them loses none of these while the password is left out.
    if (!fe_LueIniHiljaa(polku, QString(), Salasana).isEmpty())
        se_TallennaRahoitusTila(f);
}

frmrahoitusyhtio::frmrahoitusyhtio() : Form(QStringLiteral("frmrahoitusyhtio"))
{
    setCaption(QStringLiteral("Laskusaatavarahoitus - laskuaineiston siirtotiedosto (OKO, Nordea)"));
    setClientSize(10200, 9300);
    QWidget* s = client();
    int y = 120;
    // A label and its box on one line, the next line below.
    const auto rivi = [&](forms::Label*& l, const char* lnimi, const QString& teksti, forms::TextBox*& k,
                          const char* knimi, int leveys) {
        l = seloste(s, lnimi, teksti, y);
        k = kentta(s, knimi, y, leveys);
        y += Rivi;
    };
    rivi(lblLaskusta, "lblLaskusta", QStringLiteral("alkaen laskunnumerosta"), txtLaskusta, "txtLaskusta", 1500);
    rivi(lblLaskuun, "lblLaskuun", QStringLiteral("päättyen laskunnumeroon"), txtLaskuun, "txtLaskuun", 1500);
    rivi(lblTiedosto, "lblTiedosto", QStringLiteral("tiedoston polku ja nimi"), txtTiedosto, "txtTiedosto", 5300);
    se_MerkitseYrityspoluksi(*txtTiedosto);
    // Three rows from 120 bring y to 1260, so the button lands at 1260 - 380 - 30 = 850, a little
    // above its row at 880 because it is taller than the box.
    cmdSelaaTiedosto = painike(s, "cmdSelaaTiedosto", QStringLiteral("&Selaa"), 8700, y - Rivi - 30, 1380);
    y += 120;
    rivi(lblSovellustunnus, "lblSovellustunnus", QStringLiteral("Aineistotunnus"), txtSovellustunnus,
         "txtSovellustunnus", 900);
    // The box is 900 wide, so the hint begins 120 after its end (3300 + 1020 = 4320).
    lblSovellustunnusVihje = seloste(s, "lblSovellustunnusVihje", QStringLiteral("(Nordea: KRFL, OKO: LA01)"),
                                     y - Rivi, Kentta + 1020, 3000);
    rivi(lblMyyjanYtunnus, "lblMyyjanYtunnus", QStringLiteral("myyjän y-tunnus"), txtMyyjanYtunnus,
         "txtMyyjanYtunnus", 1800);
    rivi(lblSopimusnumero, "lblSopimusnumero", QStringLiteral("rahoituslimiitin sopimusnumero "), txtSopimusnumero,
         "txtSopimusnumero", 1800);
    rivi(lblRahoitusyhtio, "lblRahoitusyhtio", QStringLiteral("rahoitusyhtiön tunnus"), txtRahoitusyhtio,
         "txtRahoitusyhtio", 900);
    rivi(lblSiirtaja, "lblSiirtaja", QStringLiteral("siirtäjän nimi"), txtSiirtaja, "txtSiirtaja", 4200);
    rivi(lblSiirtoluettelonnumero, "lblSiirtoluettelonnumero", QStringLiteral("juokseva siirtoluettelon numero"),
         txtSiirtoluettelonnumero, "txtSiirtoluettelonnumero", 1800);
    lblSalasana = seloste(s, "lblSalasana", QStringLiteral("salasana"), y);
    // Not made with rivi, which takes a TextBox: this type is what keeps the password out of the
    // saved texts. Hence y is moved on by hand below.
    txtSalasana = new forms::MaskedEdit(s, Salasana);
    txtSalasana->move(Kentta, y, 1800, KentanKorkeus);
    txtSalasana->setEchoMode(QLineEdit::Password);
    y += Rivi;
    rivi(lblrahyhtkohtv, "lblrahyhtkohtv", QStringLiteral("rah.yht.koht.varaukset"), txtrahyhtkohtv, "txtrahyhtkohtv",
         6780);
    rivi(lblokotieto1, "lblokotieto1", QStringLiteral("oko-tieto-1"), txtokotieto1, "txtokotieto1", 900);
    rivi(lblvaralla, "lblvaralla", QStringLiteral("varalla"), txtvaralla, "txtvaralla", 4200);
    y += 120;

    fraOstajanYtunnus = new forms::Frame(s, QStringLiteral("fraOstajanYtunnus"));
    fraOstajanYtunnus->setCaption(QStringLiteral("asiakkaan y-tunnus on asiakaskortistossa"));
    fraOstajanYtunnus->move(120, y, 9960, 1980);
    // The position in this list is the number that asetukset() hands on as ytunnuksenLahde.
    // Reordering the texts would change what each choice means to the writer; new ones go last,
    // and both loops of 5 grow with them.
    const QString tekstit[] = {
        QStringLiteral("koodirivi - kentässä, 5. tieto +merkein erotettuna (esim. FI... + NDEAFIHH + + + 1234567-1)"),
        QStringLiteral("koodirivi -kentässä ainoana tietona"),
        QStringLiteral("toimitusosoite -kentässä"),
        QStringLiteral("laskutusosoite -kentässä"),
        QStringLiteral("Y-tunnus -kentässä"),
    };
    for (int i = 0; i < 5; ++i) {
        forms::OptionButton* o = optOstajanYtiedossa.create(i, fraOstajanYtunnus);
        o->setCaption(tekstit[i]);
        // The last button ends at 300 + 4 * 320 + 285 = 1865, inside the frame's 1980.
        o->move(240, 300 + i * 320, 9500, 285);
    }
    // The frame's height 1980 and a gap of 120.
    y += 2100;

    fraJalkeen = new forms::Frame(s, QStringLiteral("fraJalkeen"));
    fraJalkeen->setCaption(QStringLiteral("Kun tiedosto on muodostettu: "));
    fraJalkeen->move(120, y, 9960, 1300);
    opteimuuta = vaihtoehto(fraJalkeen, "opteimuuta", QStringLiteral("ei tehdä muita toimenpiteitä"), 240, 300, 5000);
    optMuistiossa = vaihtoehto(fraJalkeen, "optMuistiossa", QStringLiteral("avaa muistiossa"), 240, 620, 5000);
    optKomento = vaihtoehto(fraJalkeen, "optKomento", QStringLiteral("suorita komento"), 240, 940, 2000);
    txtKomento = kentta(fraJalkeen, "txtKomento", 920, 5900, 2300);
    cmdSelaaKomento = painike(fraJalkeen, "cmdSelaaKomento", QStringLiteral("&Selaa"), 8340, 890, 1380);
    y += 1440;

    // y is 8840 here, so the buttons end at 9260 of the window's 9300: another row needs a taller
    // window.
    cmdOk = painike(s, "cmdOk", QStringLiteral("&Ok"), 5100, y, 1500);
    // painike makes buttons 375 high; the second move brings this one to the 420 of the bottom
    // row.
    cmdOk->move(5100, y, 1500, 420);
    cmdOk->setDefault(true);
    cmdTestaa = painike(s, "cmdTestaa", QStringLiteral("&Testaa"), 6720, y, 1500);
    cmdTestaa->move(6720, y, 1500, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(8340, y, 1740, 420);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    // Starting values for a company with no settings saved yet. They are set in the constructor so
    // that the read in Form_Load comes later and can replace them.
    txtSovellustunnus->setText(QStringLiteral("LA01"));
    opteimuuta->setValue(true);

    cmdOk->Click.connect(this, &frmrahoitusyhtio::cmdOk_Click);
    cmdTestaa->Click.connect(this, &frmrahoitusyhtio::cmdTestaa_Click);
    cmdPeruuta->Click.connect(this, &frmrahoitusyhtio::cmdPeruuta_Click);
    cmdSelaaTiedosto->Click.connect(this, &frmrahoitusyhtio::cmdSelaaTiedosto_Click);
    cmdSelaaKomento->Click.connect(this, &frmrahoitusyhtio::cmdSelaaKomento_Click);
}

void frmrahoitusyhtio::Form_Load()
{
    se_LueRahoitusTila(*this);
}

RahoitusAsetukset frmrahoitusyhtio::asetukset() const
{
    RahoitusAsetukset a;
    a.laskusta = txtLaskusta->text();
    a.laskuun = txtLaskuun->text();
    a.tiedosto = txtTiedosto->text();
    // The box itself goes along beside its text, so the settings must not be used after the form
    // is gone.
    a.tiedostokentta = txtTiedosto;
    a.sovellustunnus = txtSovellustunnus->text();
    a.myyjanYtunnus = txtMyyjanYtunnus->text();
    a.sopimusnumero = txtSopimusnumero->text();
    a.rahoitusyhtio = txtRahoitusyhtio->text();
    a.siirtaja = txtSiirtaja->text();
    a.siirtoluettelonnumero = txtSiirtoluettelonnumero->text();
    a.salasana = txtSalasana->text();
    a.rahyhtkohtv = txtrahyhtkohtv->text();
    a.okotieto1 = txtokotieto1->text();
    // If no button is chosen, ytunnuksenLahde keeps the value that RahoitusAsetukset starts with.
    for (int i = 0; i < 5; ++i)
        if (optOstajanYtiedossa(i)->value())
            a.ytunnuksenLahde = i;
    // Notepad is tested first, then the command; with neither chosen there is no follow-up.
    a.jalkitoimi = optMuistiossa->value() ? JalkitoimiLaji::Muistio
                   : optKomento->value()  ? JalkitoimiLaji::Komento
                                          : JalkitoimiLaji::Ei;
    a.komento = txtKomento->text();
    return a;
}

Ajotulos frmrahoitusyhtio::TallennaLinjaLaskut()
{
    // This value is what the caller gets if saving or writing raises an error inside the guard, so
    // a failed run cannot look like a finished one.
    Ajotulos tulos = Ajotulos::EiAloitettu;
    suojattu(KirjoitusKohta, Moduuli, "TallennaLinjaLaskut", OsoitinPalautetaan, [&] {
        // Saved before the write, so the typed settings are kept even when the file cannot be
        // made.
        se_TallennaRahoitusTila(*this);
        tulos = fe_KirjoitaRahoitustiedosto(asetukset(), vb::Now());
    });
    return tulos;
}

void frmrahoitusyhtio::cmdOk_Click()
{
    // The result is not looked at: the dialog closes whatever the outcome, and Peruttu = 0 tells
    // that it was not cancelled.
    TallennaLinjaLaskut();
    Peruttu = 0;
    // Hidden, not unloaded: the password stays for the next opening.
    Hide();
}

void frmrahoitusyhtio::cmdTestaa_Click()
{
    // Testaa writes the real file too, but leaves the dialog open. Notepad is opened here only
    // after a finished run and only when it is not already the chosen follow-up, so the file does
    // not open twice.
    if (TallennaLinjaLaskut() == Ajotulos::Valmis && !optMuistiossa->value())
        se_AvaaMuistiossa(txtTiedosto->text().trimmed());
}

void frmrahoitusyhtio::cmdPeruuta_Click()
{
    // -1 marks a cancelled dialog. Nothing is saved, and the next opening through
    // NaytaRahoitusyhtioNyt reads the file over the abandoned edits, apart from the password.
    Peruttu = -1;
    Hide();
}

void frmrahoitusyhtio::cmdSelaaTiedosto_Click()
{
    suojattu(KirjoitusKohta, Moduuli, "cmdSelaaTiedosto_Click", OsoitinPalautetaan, [this] {
        // The same dialog object also serves the command's browse button, so each property is set
        // anew and nothing carries over from the last use.
        forms::CommonDialog& d = *CommonDialog1;
        d.InitDir.clear();
        d.FileName = txtTiedosto->text().trimmed();
        d.DialogTitle.clear();
        d.Filter = QStringLiteral(" (*.txt)|*.txt||(*.*)|*.*||");
        d.FilterIndex = 1;
        d.DefaultExt.clear();
        d.Flags = forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly;
        d.CancelError = true;
        // With CancelError on, Cancel arrives as the error cdlCancel, which sietaen lets pass. A
        // result of 0 means that a name was chosen; otherwise the box stays as it was.
        if (sietaen({forms::cdlCancel}, [&] { d.ShowSave(); }) == 0)
            txtTiedosto->setText(d.FileName);
    });
}

void frmrahoitusyhtio::cmdSelaaKomento_Click()
{
    suojattu(KirjoitusKohta, Moduuli, "cmdSelaaKomento_Click", OsoitinPalautetaan, [this] {
        const QString valittu = fe_ValitseOhjelma(*CommonDialog1, u'*' + txtKomento->text().trimmed(), QString(),
                                                  QString(), QStringLiteral(" (*)|*||"));
        // An empty answer means no choice, and the earlier command is kept.
        if (!valittu.isEmpty())
            txtKomento->setText(valittu);
    });
}

void NaytaRahoitusyhtioNyt()
{
    suojattu(KirjoitusKohta, Moduuli, "NaytaRahoitusyhtio", OsoitinPalautetaan, [] {
        auto& f = forms::get<frmrahoitusyhtio>();
        // Every opening reads the file again (a hidden dialog kept its
        // controls); the password stays as typed.
        se_LueRahoitusTila(f);
        // Modal, so the call returns when Ok or Peruuta hides the form; the settings therefore
        // have to be read before it.
        f.Show(forms::vbModal);
    });
}

void se_KytkeRahoitus()
{
    // The hook is what the rest of the program calls to open the dialog; this must run before its
    // first use.
    NaytaRahoitusyhtio.aseta(&NaytaRahoitusyhtioNyt);
}

} // namespace kolvek
