/*
 * Shows the product cards in an editable grid and passes the chosen product to the invoice. The
 * constructor builds the window and gives the data control and grid to Poimintalista, whose event
 * handlers call the overrides here for numeric columns, new rows and double clicks. Form_Load
 * opens the card file and then applies the saved column widths. Both loading and the double click
 * run through PoimintalistanKomento, which gets the text for failure.
 */
#include "invoicing/picklists/frmTuote.h"

#include "invoicing/picklists/poimintalistat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

frmTuote::frmTuote() : Poimintalista(QStringLiteral("frmTuote"))
{
    setCaption(QStringLiteral("Tuotteet"));
    setClientSize(6000, 2000);
    luoPaneeli();
    datTuote = new forms::DataControl(SSPanel1, QStringLiteral("datTuote"));
    grdTuote = new forms::PickListGrid(SSPanel1, QStringLiteral("grdTuote"));
    grdTuote->move(0, 0, 6000, 2000);
    kytkeGridi(datTuote, grdTuote);
    // True selects the product list's menus: stock reset is added, the calculator goes to the menu
    // bar, and no item for renewing the table is created.
    luoValikot(true);
}

bool frmTuote::numeerinenSarake(int sarake) const
{
    // Ostohinta .. ALVkoodi, Myyty kpl .. Tilauspiste kpl, Tulossa kpl ..
    // Laskuttamatta kpl.
    return (sarake >= 5 && sarake <= 9) || (sarake >= 11 && sarake <= 16) || (sarake >= 19 && sarake <= 21);
}

void frmTuote::Form_Load()
{
    // Its card file held by another workstation past the wait leaves the
    // list empty until it is read again.
    PoimintalistanKomento(5001, QStringLiteral("frmTuote"), QStringLiteral("Form_Load"), caption(), TuotteetLukematta,
                          [this] {
                              AlustaLomake(*this);
                              mnuTyovaihe->setVisible(TyovaiheetKaytossa != 0);
                              mnuYritys->setVisible(TyovaiheetKaytossa != 0);
                              // A failed opening ends the loading before the widths are read,
                              // since there are then no columns of this table to set.
                              if (!AvaaKortistonPoimintalista(*datTuote, *grdTuote,
                                                              Perustieto(QStringLiteral("TUOTTEET")),
                                                              QStringLiteral("Tuotteet"), false))
                                  return;
                              se_LueGridLeveydet(*this, leveystiedosto());
                          });
}

void frmTuote::uusiRiviValmis()
{
    // Runs after a row typed into the grid has been stored, with the product number check as the
    // user has set it.
    TuoterivinOletukset(fe_NumerotarkistusPaalla(QStringLiteral("chkTuotenumero")));
}

void frmTuote::tyhjanRivinOletukset()
{
    // For a row inserted in the middle the number check is left off, as the row has just been
    // created empty.
    TuoterivinOletukset(false);
}

void frmTuote::gridi_DblClick()
{
    PoimintalistanKomento(5003, QStringLiteral("frmTuote"), QStringLiteral("grdTuote_DblClick"), caption(),
                          QStringLiteral("Tuotetta ei viety laskulle. Yritä hetken kuluttua uudelleen."),
                          [] { TuoteLaskulle(); });
}

} // namespace kolvek
