/*
 * Asks for the terms of an instalment plan and hands them over as a Maksuerasuunnitelma. Form_Load
 * fills the interval list, reads the saved answers and sets today's date. cmdJatka_Click saves,
 * sets Peruttu to 0 and only hides the form, so suunnitelma() can still read the controls;
 * cmdKeskeyta_Click sets Peruttu to -1 and unloads it. Peruttu therefore has to be looked at
 * before the plan is used. The numbers and dates are passed on as typed, with no check here.
 */
#include "invoicing/instalments/frmOsamaksu1.h"

#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmOsamaksu1";

// The parent decides the group: buttons made in the same frame exclude each other, so each frame
// of the dialog holds a choice of its own.
forms::OptionButton* vaihtoehto(QWidget* kehys, const QString& nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* o = new forms::OptionButton(kehys, nimi);
    o->setCaption(teksti);
    o->move(x, y, leveys, 315);
    return o;
}

} // namespace

// Load and save both take the path from here, so they cannot come to use different files. It is
// put together at each call and follows YritysKansio if that changes.
QString MaksueranTilatiedosto()
{
    return YritysKansio + QStringLiteral("maksuera.oma");
}

frmOsamaksu1::frmOsamaksu1() : Form(QStringLiteral("frmOsamaksu1"))
{
    setCaption(QStringLiteral("Maksuerälaskutus"));
    setClientSize(7920, 6960);
    // Made in the order of maksuera.oma's lines.
    lblEriaKpl = SijoitettuSeloste(this, QStringLiteral("lblEriaKpl"), QStringLiteral("Erien lukumäärä"), 120, 180, 2160);
    txtEriaKpl = SijoitettuKentta(this, QStringLiteral("txtEriaKpl"), 2400, 180, 1000);
    lblEranSumma = SijoitettuSeloste(this, QStringLiteral("lblEranSumma"), QStringLiteral("Erän summa"), 120, 600, 2160);
    txtEranSumma = SijoitettuKentta(this, QStringLiteral("txtEranSumma"), 2400, 600, 1400);
    lblEkaErapaiva =
        SijoitettuSeloste(this, QStringLiteral("lblEkaErapaiva"), QStringLiteral("1. eräpäivä"), 120, 1020, 2160);
    txtEkaErapaiva = SijoitettuKentta(this, QStringLiteral("txtEkaErapaiva"), 2400, 1020, 1400);

    fraVali = new forms::Frame(this, QStringLiteral("fraVali"));
    fraVali->setCaption(QStringLiteral("Eräpäivien väli"));
    fraVali->move(120, 1500, 7680, 780);
    // The caption is empty because the list beside the button, starting at 480, says what it
    // stands for; 120 + 300 leaves a gap of 60 before it. optValiPaivaa pairs with its day field
    // in the same way.
    optVali = vaihtoehto(fraVali, QStringLiteral("optVali"), QString(), 120, 330, 300);
    // Each frame gets one button chosen in the constructor, so an answer exists even when the
    // state file gives none.
    optVali->setValue(true);
    lstVali = new forms::ComboBox(fraVali, QStringLiteral("lstVali"));
    lstVali->setStyle(forms::ComboBox::vbComboDropdownList);
    lstVali->move(480, 300, 2040, KentanKorkeus);
    optValiPaivaa = vaihtoehto(fraVali, QStringLiteral("optValiPaivaa"), QString(), 3000, 330, 300);
    txtValiPaivaa = SijoitettuKentta(fraVali, QStringLiteral("txtValiPaivaa"), 3360, 300, 700);
    lblValiPaivaa = SijoitettuSeloste(fraVali, QStringLiteral("lblValiPaivaa"), QStringLiteral("päivää"), 4140, 300, 1200);

    fraLsPvm = new forms::Frame(this, QStringLiteral("fraLsPvm"));
    fraLsPvm->setCaption(QStringLiteral("Laskun päivä"));
    fraLsPvm->move(120, 2400, 7680, 1200);
    optLsPvmTanaan = vaihtoehto(fraLsPvm, QStringLiteral("optLsPvmTanaan"), QStringLiteral("aina sama"), 120, 330, 1440);
    optLsPvmTanaan->setValue(true);
    txtLsPvm = SijoitettuKentta(fraLsPvm, QStringLiteral("txtLsPvm"), 1680, 300, 1300);
    lblLsPvm = SijoitettuSeloste(fraLsPvm, QStringLiteral("lblLsPvm"), QStringLiteral("(esim. osamaksu)"), 3060, 300, 2400);
    optLsPvmPaiviaEnnenEp = vaihtoehto(fraLsPvm, QStringLiteral("optLsPvmPaiviaEnnenEp"), QString(), 120, 750, 300);
    txtLsPvmPaiviaEnnenEp = SijoitettuKentta(fraLsPvm, QStringLiteral("txtLsPvmPaiviaEnnenEp"), 480, 720, 700);
    lblLsPvmPaiviaEnnenEp =
        SijoitettuSeloste(fraLsPvm, QStringLiteral("lblLsPvmPaiviaEnnenEp"),
                          QStringLiteral("päivää ennen eräpäivää (esim. leasing tai vuokra)"), 1260, 720, 6300);

    fraTuoterivit = new forms::Frame(this, QStringLiteral("fraTuoterivit"));
    fraTuoterivit->setCaption(QStringLiteral("Tuoteriveiksi otetaan"));
    fraTuoterivit->move(120, 3720, 7680, 2520);
    optTuoterivit2 = vaihtoehto(fraTuoterivit, QStringLiteral("optTuoterivit2"),
                                QStringLiteral("tähän kirjoitetut tekstirivit:"), 120, 330, 4000);
    optTuoterivit2->setValue(true);
    lblEkaTuoterivi = SijoitettuSeloste(fraTuoterivit, QStringLiteral("lblEkaTuoterivi"),
                                        QStringLiteral("1. tuoterivin teksti"), 480, 720, 1800);
    txtEkaTuoterivi = SijoitettuKentta(fraTuoterivit, QStringLiteral("txtEkaTuoterivi"), 2340, 720, 3000);
    lblTokaTuoterivi = SijoitettuSeloste(fraTuoterivit, QStringLiteral("lblTokaTuoterivi"),
                                         QStringLiteral("2. tuoterivin teksti"), 480, 1140, 1800);
    txtTokaTuoterivi = SijoitettuKentta(fraTuoterivit, QStringLiteral("txtTokaTuoterivi"), 2340, 1140, 3000);
    lblEriaKaikkiaan = SijoitettuSeloste(fraTuoterivit, QStringLiteral("lblEriaKaikkiaan"),
                                         QStringLiteral("+ erä/eriä kaikkiaan"), 5400, 1140, 2160);
    lblSumma = SijoitettuSeloste(fraTuoterivit, QStringLiteral("lblSumma"),
                                 QStringLiteral("Summa tulee toiselle tuoteriville"), 2340, 1500, 4000);
    // suunnitelma() does not read this button: it is the chosen one when optTuoterivit2 is not,
    // which shows as omatTekstit being false.
    optTuoterivitLsIkkunasta = vaihtoehto(
        fraTuoterivit, QStringLiteral("optTuoterivitLsIkkunasta"),
        QStringLiteral("laskunsyöttöikkunassa olevat tuoterivit, summina nollat paitsi viimeisellä rivillä summa"), 120,
        1980, 7440);

    cmdJatka = new forms::CommandButton(this, QStringLiteral("cmdJatka"));
    cmdJatka->setCaption(QStringLiteral("&Jatka"));
    // Enter in the dialog presses this button and Esc the other one.
    cmdJatka->setDefault(true);
    cmdJatka->move(5010, 6420, 1335, 420);
    cmdKeskeyta = new forms::CommandButton(this, QStringLiteral("cmdKeskeyta"));
    cmdKeskeyta->setCaption(QStringLiteral("&Keskeytä"));
    cmdKeskeyta->setCancel(true);
    cmdKeskeyta->move(6465, 6420, 1335, 420);
    cmdJatka->Click.connect(this, &frmOsamaksu1::cmdJatka_Click);
    cmdKeskeyta->Click.connect(this, &frmOsamaksu1::cmdKeskeyta_Click);
}

void frmOsamaksu1::Form_Load()
{
    suojattu(8391, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        // Emptied first, so that the intervals do not stand twice if the form is loaded again.
        lstVali->clear();
        for (const QString& vali : MaksuerienValit())
            lstVali->addItem(vali);
        // Needs the intervals in the list already, so that the saved one can be found there. It
        // must also come before the date is set, or a saved invoice date would replace today's.
        se_LueOletustekstit(MaksueranTilatiedosto(), *this);
        // The invoice date is never taken over from an earlier day.
        txtLsPvm->setText(vb::CStr(vb::Variant::fromDate(vb::Date())));
    });
}

// A plain copy of the controls that changes nothing, so it can be called more than once while the
// form stays loaded.
Maksuerasuunnitelma frmOsamaksu1::suunnitelma() const
{
    Maksuerasuunnitelma s;
    s.eriaKpl = txtEriaKpl->text();
    s.eranSumma = txtEranSumma->text();
    s.ekaErapaiva = txtEkaErapaiva->text();
    // Both ways of giving the interval are copied, and this flag tells which one counts. With
    // optVali chosen and "14" left in the day field, valiListasta is true and valiPaivaa is still
    // "14".
    s.valiListasta = optVali->value();
    s.vali = lstVali->text();
    s.valiPaivaa = txtValiPaivaa->text();
    // Works the same way for the invoice date: true means laskunPaiva holds for the instalments,
    // false that paiviaEnnenEraa, the days before the due date, is to be used.
    s.samaLaskunPaiva = optLsPvmTanaan->value();
    s.laskunPaiva = txtLsPvm->text();
    s.paiviaEnnenEraa = txtLsPvmPaiviaEnnenEp->text();
    // When this is false the two texts are still filled in from their fields, but the rows are to
    // come from the invoice window.
    s.omatTekstit = optTuoterivit2->value();
    s.ekaTeksti = txtEkaTuoterivi->text();
    s.tokaTeksti = txtTokaTuoterivi->text();
    return s;
}

void frmOsamaksu1::cmdJatka_Click()
{
    suojattu(8392, Lomake, "cmdJatka_Click", OsoitinPalautetaan, [this] {
        // The answers are kept as soon as the user goes on, whatever becomes of the plan
        // afterwards.
        se_TallennaOletustekstit(MaksueranTilatiedosto(), *this);
        Peruttu = 0;
        // Hidden and not unloaded: a fresh load would run Form_Load again and put today's date
        // over an invoice date the user typed.
        Hide();
    });
}

void frmOsamaksu1::cmdKeskeyta_Click()
{
    suojattu(8393, Lomake, "cmdKeskeyta_Click", OsoitinPalautetaan, [this] {
        // Nothing is saved on this way out, so the next load starts from the answers kept earlier.
        // After the unload the typed ones are gone, and suunnitelma() has nothing of them to give.
        Peruttu = -1;
        forms::Unload(this);
    });
}

} // namespace kolvek
