#pragma once
// The lock of a work file that one program uses at a time although the
// company folder is shared: "<file>.lock" beside it, held for as long as the
// file is in use.

#include <QString>
#include <memory>

class QLockFile;

namespace kolvek {

// The lock taken, or none when another running program holds it. A lock
// nobody holds any more (its program ended or crashed) is taken over: one of
// this machine at once, one of another workstation once it is ten seconds
// old. Error 75 when no lock can be made beside the file at all.
std::unique_ptr<QLockFile> fe_VaraaTyotiedosto(const QString& tiedosto);
// The same, waiting for another program to let go for at most the given
// time; none when it did not. A wait past a moment is shown (the hourglass
// and "Odotetaan, että toinen työasema vapauttaa <mita>…"); `mita` is
// "tiedoston <file name>" unless given.
std::unique_ptr<QLockFile> fe_OdotaTyotiedostoa(const QString& tiedosto, int millisekunnit,
                                                const QString& mita = {});

// One try at the lock file `polku` (QLockFile::tryLock(0)). A lock file
// with nothing in it tells no owner: its program stopped between making
// the file and writing itself into it. Such a file is taken over once it is
// a couple of seconds old and no program holds its OS lock, instead of only
// at the lock's full stale age.
bool fe_OtaLukko(QLockFile& lukko, const QString& polku);

} // namespace kolvek
