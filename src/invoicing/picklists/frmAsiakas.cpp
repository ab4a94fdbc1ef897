/*
 * Shows the customer cards in an editable grid and passes the chosen customer to the invoice. The
 * constructor creates the panel, the data controls and the grid and hands the main pair to
 * Poimintalista, which connects the grid events and calls back through the overrides here.
 * Form_Load opens the card file first, then the payment terms, and reads the column widths last.
 * Loading and the double click run through PoimintalistanKomento with a message of their own for
 * failure.
 */
#include "invoicing/picklists/frmAsiakas.h"

#include "invoicing/picklists/poimintalistat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

frmAsiakas::frmAsiakas() : Poimintalista(QStringLiteral("frmAsiakas"))
{
    setCaption(QStringLiteral("Asiakkaat"));
    setClientSize(6000, 2000);
    // The panel comes first because it is the parent of the controls below.
    luoPaneeli();
    datAsiakas = new forms::DataControl(SSPanel1, QStringLiteral("datAsiakas"));
    datMaksuehto = new forms::DataControl(SSPanel1, QStringLiteral("datMaksuehto"));
    datMaksuehto->setVisible(false);
    grdAsiakas = new forms::PickListGrid(SSPanel1, QStringLiteral("grdAsiakas"));
    grdAsiakas->move(0, 0, 6000, 2000);
    kytkeGridi(datAsiakas, grdAsiakas);
    luoValikot(false);
    // Must follow luoValikot(false): that call creates this item, and only for a list that is not
    // the product list.
    mnuUudistaTaulukko->Click += [this] { mnuUudistaTaulukko_Click(); };
}

bool frmAsiakas::numeerinenSarake(int sarake) const
{
    // Alennus, Ostanut kpl, Ostanut mk.
    return sarake >= 7 && sarake <= 9;
}

void frmAsiakas::Form_Load()
{
    // Its card file held by another workstation past the wait leaves the
    // list empty until it is read again.
    PoimintalistanKomento(5001, QStringLiteral("frmAsiakas"), QStringLiteral("Form_Load"), caption(),
                          AsiakkaatLukematta, [this] {
                              AlustaLomake(*this);
                              mnuTyovaihe->setVisible(TyovaiheetKaytossa != 0);
                              mnuYritys->setVisible(TyovaiheetKaytossa != 0);
                              // If the cards or the payment terms cannot be opened, loading stops
                              // here and the saved widths are not applied.
                              if (!AvaaKortistonPoimintalista(*datAsiakas, *grdAsiakas,
                                                              Perustieto(QStringLiteral("ASIAKKAAT")),
                                                              QStringLiteral("Asiakkaat"), true))
                                  return;
                              if (!LueMaksuehtoLista(*this))
                                  return;
                              se_LueGridLeveydet(*this, leveystiedosto());
                          });
}

void frmAsiakas::uusiRiviValmis()
{
    // The base class calls this after moving to the new last record; the argument tells whether
    // the customer number check is switched on.
    AsiakasrivinNumero(fe_NumerotarkistusPaalla(QStringLiteral("chkAsiakasnumero")));
}

void frmAsiakas::tyhjanRivinOletukset()
{
    // The inserted row is empty: only its number is given.
    AsiakasrivinNumero(false);
}

void frmAsiakas::gridi_DblClick()
{
    PoimintalistanKomento(5003, QStringLiteral("frmAsiakas"), QStringLiteral("grdAsiakas_DblClick"), caption(),
                          QStringLiteral("Asiakasta ei viety laskulle. Yritä hetken kuluttua uudelleen."),
                          [] { AsiakasLaskulle(); });
}

void frmAsiakas::mnuUudistaTaulukko_Click()
{
    suojattu(0, "frmAsiakas", "mnuUudistaTaulukko_Click", OsoitinPalautetaan, [this] {
        UudistaAsiakkaatIkkuna(true);
        // The saved widths are read again after the table has been renewed, as at the end of
        // Form_Load.
        se_LueGridLeveydet(*this, leveystiedosto());
    });
}

} // namespace kolvek
