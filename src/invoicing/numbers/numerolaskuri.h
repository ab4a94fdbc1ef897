#pragma once
// The company's number counters, lsno.oma and kuino.oma of the company
// folder: one line, the number text of the last invoice or receipt saved,
// ended with CR LF in the settings files' encoding (asetustiedostot.h), so
// that fe_LueYksiRivi, and the program's older builds, read them as before.
//
// A counter is part of the save that moves it: written inside the save's
// transaction (or just before its group's commit), whole or not at all, and
// a counter that cannot be written rolls the save back. Every program that
// writes a counter, or checks a number against one, holds the company's
// number lock (numerolukko.h) meanwhile, so the counter has no lock of its
// own. The readers outside it only propose a number, which the save checks
// again under the lock. The payment vouchers' suortosn.oma is written by
// the same writer, under that file's own lock (SuorTositteet of
// ledger/model/rsyleiset.h).
//
// The file is written as the settings writers write (asetustiedostot.h):
// this user's own counter replaced by a work file of the program's own
// (made new beside it, synced, renamed over it, the folder synced);
// another user's counter, which a folder with the sticky bit forbids
// replacing, written in place when this user may write it, so that it
// stays its owner's and a reader without the lock sees the old line or the
// new one as the first; one this user may not write refuses the save,
// naming its owner.

#include "shared/errors/laskematonnumero.h"

#include <QString>

#include <functional>

namespace kolvek {

// Writes the number as the counter's only line, through a link at the name
// to the file it leads to. The caller holds the number lock. Raises
// LaskurinKirjoitusvirhe when it cannot: something else than a file at the
// name (a folder), a link that leads to no file or to a database, the file
// marked read-only, another user's file this user may not write, a full
// disk, a folder refusing the work file or the rename. The
// counter is then as it was.
void se_KirjoitaLaskuritiedosto(const QString& polku, const QString& numero);

// Test seam: each counter write runs inside `kaari`, which calls it (a test
// puts a file size limit around it). Empty: the write runs as it is.
void se_AsetaLaskurinKirjoituksenKaari(std::function<void(const std::function<void()>& kirjoitus)> kaari);

} // namespace kolvek
