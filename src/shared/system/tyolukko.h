#pragma once
// The lock of a work file that one program uses at a time although the
// company folder is shared: "<file>.lock" beside it, held for as long as the
// file is in use.

#include "platform/runtime/lockfile.h"

#include <QString>
#include <memory>

namespace kolvek {

// The file a path stands for, as every program on the folder names it: the
// disk's spelling (vb::resolvePath), and when the file exists its canonical
// path, links followed. Every lock or work file named from the path of a
// database or another file ("<file>.numerot", "<file>.poisto", ...) starts
// from this, so a file reached through a link or typed in other letters
// has the one lock of the file itself.
QString fe_LukkojenPohja(const QString& tiedosto);

// The lock taken ("<tiedosto>.lock" beside the name: its folder as the
// disk has it, links followed, the name itself never followed, so a link
// at a work file's fixed name leads the lock nowhere else), or none when
// another running program holds it, however long it has held it. A lock
// named after a database or another file of the user's is asked for as
// fe_LukkojenPohja(file) with its own ending. A lock
// nobody holds any more (its program ended or crashed, here or on another
// workstation) is taken at once, whichever user's program made it. When
// no lock can be made beside the file at all, the error of the lock file
// (vb::raiseLockError): vb::errLockNameTaken in words naming what stands
// at the lock's name when the program cannot replace it (told in a box),
// else 70 naming the folder or lock file that may not be written, 61 on a
// full disk, 75 otherwise.
std::unique_ptr<vb::LockFile> fe_VaraaTyotiedosto(const QString& tiedosto);
// The same, waiting for another program to let go for at most the given
// time; none when it did not. A wait past a moment is shown (the hourglass
// and "Odotetaan, että toinen työasema vapauttaa <mita>…"); `mita` is
// "tiedoston <file name>" unless given.
std::unique_ptr<vb::LockFile> fe_OdotaTyotiedostoa(const QString& tiedosto, int millisekunnit,
                                                   const QString& mita = {});

} // namespace kolvek
