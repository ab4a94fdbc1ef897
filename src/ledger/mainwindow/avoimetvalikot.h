#pragma once
// The menu tree of the ledger's main window frmAvoimetLaskut and the
// handlers that do more than call one routine. Each item carries its help
// context number in the property "HelpContextID" (0 when it has none).

#include <QString>

namespace kolvek {

class frmAvoimetLaskut;

// Creates the window's menus with their handlers (from its constructor).
void LuoAvointenValikot(frmAvoimetLaskut& ikkuna);

// "&Korjaa tapahtumaa..." and the grid's double click: the row editor on
// the current row; after a save the list is rebuilt and the same row and
// column are current again.
void KorjaaTapahtumaa(frmAvoimetLaskut& ikkuna);
// "&Reskontratapahtuma...": a new ledger row; after a save the list is
// rebuilt with the new row current in the same column.
void LisaaReskontratapahtuma(frmAvoimetLaskut& ikkuna);
// "&Poista koko lasku...": after a Yes the invoice of the current row is
// deleted and the list rebuilt; a row of no invoice does nothing.
void PoistaKokoLasku(frmAvoimetLaskut& ikkuna);
// "Päivitä osoitetiedot...": after a Yes every ledger row whose customer is
// in the card file takes its name, additional name, address, post office
// and phone from there, in one transaction (all rows or none); then the
// ledger windows are read again.
void PaivitaOsoitetiedot();
// "Etsi ...": the common search over the window's rows, context
// "avoimet laskut".
void EtsiAvoimista(frmAvoimetLaskut& ikkuna);
// "Kirjaa &suoritus...": the remembered payment date cleared, then a payment
// series from the current row's invoice number.
void KirjaaSuoritusAvoimista(frmAvoimetLaskut& ikkuna);

// The reload after a change: the open list rebuilt, then the row whose
// zReskontratunniste is the identifier made current (when found) and the
// grid's current column set to `sarake`.
void UudistaJaEtsiRivi(const QString& reskontratunniste, int sarake);

} // namespace kolvek
