#pragma once
// The company list's work: the companies under the company root, the list
// database the list window's grid shows, entering a company, choosing
// another root and rebuilding the list.

#include <QList>
#include <QString>
#include <functional>

namespace forms {
class CommonDialog;
}

namespace kolvek {

// One company of the list: its name and currency unit from its perus.oma
// ("" when missing) and its folder (root and subfolder, no trailing "/").
struct Yritysrivi {
    QString nimi;
    QString kansio;
    QString rahayksikko;
    bool muunnettu = false; // the source of a currency conversion: listed last
};

// Every subfolder of the root (ending with "/") as a company, but a euro
// copy's work folder (fe_OnEurokopionTyokansio), in list
// order: by name without regard to case, companies converted to euros
// last. The three values stay apart, so no character of a name or folder
// can move a value into another column.
QList<Yritysrivi> fe_Yritykset(const QString& juuri);

// Writes the list into a new list database "yrlu0000.tmp" in the program
// folder and answers its path. The database this copy uses is locked while
// the list shows (YritysluettelonLukko); a number another running copy
// holds, one that cannot be deleted or created, or another user's this
// user may not write, is passed for the next ("yrlu0001.tmp", ...). Error
// 3228 repeats a step a few times before it goes to the caller.
QString fe_LuoYritysluettelo(const QList<Yritysrivi>& yritykset);
// The lock of the list database let go of (the list no longer shows).
void se_VapautaYritysluettelo();
// Test seam: called before each attempt to make the list database, with its
// path; what it raises counts as that attempt's failure.
void se_AsetaYritysluettelonLuontiKuuntelija(std::function<void(const QString& polku)> kuuntelija);

// Entering the company of the folder (no trailing "/") and the name: the
// print date, the default SQL reports, the card files' new fields, the
// work-session stamp, the card files compacted and the period list. False
// when a step did not run (reported, or a service not available yet): the
// user stays in the company list.
bool fe_SiirryYritykseen(const QString& kansio, const QString& nimi);

// Leaving a billing database for the period list, once the windows are
// unloaded: the record sets and handles of the program state that its work
// phases opened (the card files, the stock log, the batch runs' and the
// document lists') are closed. The session stamp stays open: the period
// list pauses and ends the session.
void se_SuljeKaudenTietokannat();

// Leaving a company for the list, once its windows are unloaded: every
// database the program still holds (record sets and handles kept in the
// program state, the stock log, the session stamp, anything else) is
// closed, so that the list's repair tools can work on the company's files.
void se_SuljeYrityksenTietokannat();

// "Vaihda oletushakemistoa ..": a root chosen through a file in it; the
// list is shown again under it. Cancel changes nothing.
void VaihdaYritystenJuuri(forms::CommonDialog& dialogi);

// Unloads the company list and shows it again, which rebuilds it.
void PaivitaYritysluettelo();

} // namespace kolvek
