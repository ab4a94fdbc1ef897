/*
 * Implements four list windows, opening or deleting orders or delivery notes, as one class steered
 * by a Listalaji constant. The constant supplies the window's name and title, its state file, the
 * search context and the numbers used in error reports, and its two flags choose the table and the
 * action button. Opening hands the selected identifier to the document loaders, while deleting
 * asks twice and then calls PoistaTallennettuAsiakirja. The subclasses add no behaviour; they only
 * bind a constant to a type.
 */
#include "orders/lists/frmAsiakirjaLista.h"

#include "orders/lists/asiakirjalistat.h"
#include "orders/opening/pohjaksi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

// The two flags are `tilaus` and then `poisto`: true, false opens orders, while false, true
// deletes delivery notes. The constants must last as long as the program, because cmdAvaa_Click
// goes on using one after its window has gone.
const Listalaji Tilaukset{"frmTilaukset", "Avaa tilaus", true, false, "tilaava.oma", "avaatilaus",
                          5004, "frmVanhatLaskut", 4059, 4060};
const Listalaji Lahetteet{"frmLahetteet", "Avaa lähete", false, false, "laheava.oma", "avaalahete",
                          5004, "frmVanhatLaskut", 5002, 5003};
const Listalaji TilausPois{"frmTilausPois", "Poista tilaus", true, true, "tilapois.oma", "poistilaus",
                           4115, "frmTilausPois", 4111, 4110};
const Listalaji LahetePois{"frmLahetePois", "Poista lähete", false, true, "lahepois.oma", "poislahete",
                           4112, "frmLahetePois", 4113, 4114};

QString otsikkotaulu(bool tilaus)
{
    return tilaus ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot");
}

} // namespace

frmAsiakirjaLista::frmAsiakirjaLista(const Listalaji& laji)
    : AsiakirjaListaIkkuna(QString::fromLatin1(laji.lomake), QString::fromUtf8(laji.otsikko),
                           otsikkotaulu(laji.tilaus), laji.tilatiedosto),
      m_laji(laji)
{
    // Exactly one of the two action buttons is created, and both use the same place at the left of
    // the button row.
    if (laji.poisto)
        cmdPoista = painike("cmdPoista", QStringLiteral("P&oista"), 120, 1300);
    else
        cmdAvaa = painike("cmdAvaa", QStringLiteral("A&vaa"), 120, 1300);
    cmdEtsi = painike("cmdEtsi", QStringLiteral("&Etsi..."), 1540, 1300);
    cmdPeruuta = painike("cmdPeruuta", QStringLiteral("&Peruuta"), 2960, 1300);
    cmdPeruuta->setCancel(true);
    luoRuudukko();

    // The button that was not created is null, so each is tested before its click is connected.
    if (cmdAvaa)
        cmdAvaa->Click.connect(this, &frmAsiakirjaLista::cmdAvaa_Click);
    if (cmdPoista)
        cmdPoista->Click.connect(this, &frmAsiakirjaLista::cmdPoista_Click);
    cmdEtsi->Click.connect(this, &frmAsiakirjaLista::cmdEtsi_Click);
    cmdPeruuta->Click.connect(this, &frmAsiakirjaLista::cmdPeruuta_Click);
}

// Separate types let forms::get and the list functions pick a window by class.
frmTilaukset::frmTilaukset() : frmAsiakirjaLista(Tilaukset) {}
frmLahetteet::frmLahetteet() : frmAsiakirjaLista(Lahetteet) {}
frmTilausPois::frmTilausPois() : frmAsiakirjaLista(TilausPois) {}
frmLahetePois::frmLahetePois() : frmAsiakirjaLista(LahetePois) {}

void frmAsiakirjaLista::Form_Load()
{
    // Restoring the field and direction runs their clicks: the list opens
    // in the order last chosen.
    suojattu(m_laji.latausRivi, m_laji.latausLomake, "Form_Load", OsoitinPalautetaan, [this] { lataa(); });
}

void frmAsiakirjaLista::Form_Resize()
{
    sovitaRuudukko();
}

void frmAsiakirjaLista::cmdAvaa_Click()
{
    // The window goes before the document loads: only what lives on.
    const Listalaji& laji = m_laji;
    suojattu(laji.toimintoRivi, laji.lomake, "cmdAvaa_Click", OsoitinPalautetaan, [&] {
        // The loader receives the identifier as an argument and captures only `laji`, not the
        // window, so it can run after the window has closed.
        avaaValittu(-1, [&laji](const QString& tunniste) {
            if (laji.tilaus)
                PohjaksiTilaus(tunniste, 0);
            else
                PohjaksiLahete(tunniste, 0);
        });
    });
}

// Deletes the selected document after two confirmations. A No to the first leaves the list open;
// after a Yes to it the window closes whatever the second answer is.
void frmAsiakirjaLista::cmdPoista_Click()
{
    const Listalaji& laji = m_laji;
    suojattu(laji.toimintoRivi, laji.lomake, "cmdPoista_Click", OsoitinPalautetaan, [&] {
        // Nothing asked of a document that could not be deleted.
        if (!valitullaOmaTunniste(QStringLiteral("poistaa")))
            return;
        // Read once and used in both questions and in the deletion, so that what was confirmed is
        // what is deleted.
        const QString tunniste = valitunKentta("Laskuntunniste");
        const QString kysymys = (laji.tilaus ? QStringLiteral("Haluatko varmasti poistaa tilauksen ")
                                             : QStringLiteral("Haluatko varmasti poistaa lähetteen "))
                                + tunniste + QStringLiteral(" / ") + valitunKentta("Päivämäärä")
                                + QStringLiteral(" / ") + valitunKentta("Laskutusnimi") + QStringLiteral(" ?");
        // No is the default button, so pressing Enter straight away does not confirm. The text
        // shows identifier, date and billing name, separated by slashes, to let the user recognise
        // the document.
        if (forms::MsgBox(kysymys, forms::vbYesNo | forms::vbDefaultButton2,
                          laji.tilaus ? QStringLiteral("TILAUKSEN POISTAMINEN") : QStringLiteral("LÄHETTEEN POISTAMINEN"))
            != forms::vbYes)
            return;
        // Comes before the second question, so the window's state is stored even when that is
        // answered No.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        const QString varmistus =
            (laji.tilaus ? QStringLiteral("Poistetaanko tilaus ") : QStringLiteral("Poistetaanko lähete ")) + tunniste;
        if (forms::MsgBox(varmistus, forms::vbYesNo) == forms::vbYes) {
            forms::setMousePointer(forms::vbHourglass);
            PoistaTallennettuAsiakirja(LaskutusTietokannanPolku, tunniste, laji.tilaus);
            forms::setMousePointer(forms::vbDefault);
        }
        // Skipped if the deletion throws, since control then leaves the lambda; the list stays
        // open in that case.
        forms::Unload(this);
    });
}

void frmAsiakirjaLista::cmdEtsi_Click()
{
    // The search's own failures are its own; this handler has no line of
    // its own and reports under the action button's.
    suojattu(m_laji.toimintoRivi, m_laji.lomake, "cmdEtsi_Click", OsoitinPalautetaan, [this] {
        etsi(m_laji.hakukonteksti);
        grdLaskut->Refresh();
    });
}

// Closes the list without opening or deleting anything; a failure is reported under its own
// number, not the action button's.
void frmAsiakirjaLista::cmdPeruuta_Click()
{
    suojattu(m_laji.peruutusRivi, m_laji.lomake, "cmdPeruuta_Click", OsoitinPalautetaan,
             [this] { forms::Unload(this); });
}

} // namespace kolvek
