#pragma once
// The ledger windows open on the screen, and how each is read again after a
// ledger write. A window's builder registers the window with the way to read
// it again: a computed view is built anew with what it was built with (the
// builder unloads the old window and loads a new one); a window over the
// live table re-queries in place.
//
// The refresh keeps each window's place: its current row (found again by
// its ledger row, then by its invoice, else the same position, the last row
// at most) and the grid's current column; the window that was active stays
// active. A rebuilt window stands where its builder puts it.

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace forms {
class Form;
} // namespace forms

namespace kolvek {

// Registers the window and its refresh; an entry of the same name whose
// window is no longer loaded (the builder unloaded it) is replaced in its
// place, so the windows are read again in the order they were opened.
void MuistaAvoinIkkuna(forms::Form& ikkuna, std::function<void()> uudista);

// Every registered window still loaded read again in its place, but those
// named in `ohita` (refreshed by their caller). Answers the names of the
// windows read again. A window whose build fails reports its own error; the
// others are read all the same.
QStringList UudistaAvoimetIkkunat(const QStringList& ohita = {});

// The window active before a refresh (an MDI child), made active again after
// it: the same window, or the one its rebuild loaded under its name.
struct AktiivinenIkkuna {
    QPointer<forms::Form> ikkuna;
    QString nimi;
};
AktiivinenIkkuna MuistaAktiivinen();
void PalautaAktiiviseksi(const AktiivinenIkkuna& aktiivinen);

} // namespace kolvek
