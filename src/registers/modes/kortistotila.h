#pragma once
// The register work phases' shared mechanism: taking a card file's register
// table into use over the one record set KortistoRs, opening or creating a
// card file from the File menu, showing and unloading the three register
// windows (frmRajattu, frmSelaustila, frmRivitila), quitting from the
// register and deleting the current card.

#include "platform/forms/commondialog.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kolvek {

// The main window's file dialog set for a card file: initial folder the
// program folder, no file name, the extension given, Cancel raising; the filter of
// the mode's card files unless another is given.
forms::CommonDialog& kortistoDialogi(const QString& otsikko, long liput, const QString& suodin = {},
                                     const QString& paate = {});
// The chosen path, "" on Cancel (which clears the dialog's name).
QString valittuTiedosto(forms::CommonDialog& d, bool tallennus);

// Takes KortistoLahdetaulu of KortistoTietokanta into use: the three
// windows of an earlier file unloaded, KortistoRs opened on the table
// (jatka -1: kept as the caller opened it), zzRajattu made again empty with
// the table's columns, the three windows shown and the SQL condition dialog
// unloaded. While another program shows its filtered set of the file,
// zzRajattu stays as it is. Errors are reported and no window shows.
void OtaKortistoKayttoonNyt(int jatka);
// Asks for a card file of the mode with the open-file dialog and offers its
// tables in frmAvaaTaulu.
void AvaaKortistoNyt();
// frmAvaaTaulu, modal, over the tables with the one selected.
void NaytaAvaaTauluNyt(const QStringList& taulut, const QString& valittu);
// Opens KortistoRs as a dynaset on the table of the existing card file
// (the new-database wizard's card-file steps).
void AvaaKortistoRsNyt(const QString& kortisto, const QString& taulu);
// Shows the browse view's "&Soita".
void NaytaSoitaPainikeNyt();

// Asks for a new card-file name and creates the card file there.
void UusiKortisto();
// Shows frmRajattu, frmSelaustila and frmRivitila in this order and tiles
// the main window's children side by side.
void NaytaLapsiIkkunat();
// Unloads frmRivitila, frmSelaustila and frmRajattu in this order.
void KoPoistaLapsiIkkunat();
// True when no card file is open, else the answer to "Suljenko nykyisen
// kortiston?" (No the default).
bool SaaSulkea();
// The File menu's "&Uusi kortisto...", "&Avaa kortisto..." and "&Lopeta" of
// the register windows.
void TiedostoUusi();
void TiedostoAvaa();
void TiedostoLopeta();
// Deletes the current card of KortistoRs after "Poistan tämän rivin/kortin."
// (OK, Cancel) and moves to the next card, else the last.
void MuokkaaPoista();

// A card whose boxes or row cells the user changed, refused as it is
// stored because another workstation changed the same fields meanwhile
// (3197 of the views' Data controls): told in the register's words, the
// card showing what is stored. Hooked to the Error event of both views.
inline const QString KorttiMuutettuMuualla =
    QStringLiteral("Toinen työasema on muuttanut tätä korttia sillä aikaa, kun muutit sitä. Muutoksiasi ei "
                   "tallennettu: kortilla näkyvät nyt tallennetut tiedot.");
void KortinTallennusTorjuttu(int virhe, int& vastaus);
// Stores a card as the user asked (the row view's Down on a new card, the
// browse view's "Päi&vitä"), or makes another change of the card file the
// user asked for (a card deleted, a row of the filtered set deleted or
// added, the filtered set emptied or filled). Another workstation's lock on
// the card file held past the wait (fe_LukittuMuualla) is told in a box in
// the lock's own words, as the views' Data controls tell it for a card left
// any other way; false then, and the card keeps what was typed. Any other
// error goes on.
bool KorttiTallennettu(const std::function<void()>& tallennus);

// Fills the hooks OtaKortistoKayttoon, AvaaKortisto, NaytaAvaaTaulu,
// NaytaSoitaPainike and AvaaKortistoRs.
void se_KytkeKortistotila();

} // namespace kolvek
