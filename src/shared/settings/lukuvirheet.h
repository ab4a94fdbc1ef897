#pragma once
// Settings files that are there but cannot be read: bytes that are no text
// (a NUL, a database), a folder by the file's name, a link that leads to no
// file (its end missing, or its links going round), a file the user may not
// read. A missing file is no such file: its readers give empty values or
// write the defaults.
//
// Told once. A reader that reports (Perustieto and the company's other
// settings readers, fe_LueIni, se_IniKirjoita) tells such a file through
// se_KerroLukematonAsetustiedosto, in a box that names it, the first time
// only: every later read of it gives what a missing key gives, without a
// word, until the file has been read whole again (fe_AsetustiedostonRivit
// notes it), after which a new failure is told again. The memory lasts the
// program run and is kept by the file's full name.
//
// A window that fills its fields from settings files and writes them all
// back reads them under an Ikkunanluku. Every settings file whose read fails
// meanwhile is marked on the window for as long as the window stays loaded,
// and nothing is written into a marked file: the window's fields are not
// what the file holds, and storing them would wipe the settings (the
// writers of asetustiedostot.h write nothing into it, and a window whose OK
// does more than write asks fe_LukuEpaonnistui first). The window's read
// tells the failure once, whatever was told before, in words that say the
// window stores nothing.
//
// What a window writes back as it is resized, moved or closed (column
// widths, window positions, a panel's place) is not written into a file
// whose last read failed, by any reader, until it reads whole again
// (fe_AsetelmaJaaKirjoittamatta): the layout on the screen is not what the
// file holds. A failure no reader has told is told once there. Nor is it
// written into a folder the program may not write in, without a word: a
// read-only company folder is told once at its entry.

#include "shared/errors/virhesuoja.h"

#include <QString>

namespace forms {
class Form;
}

namespace kolvek {

class Ikkunanluku {
public:
    explicit Ikkunanluku(forms::Form& ikkuna);
    ~Ikkunanluku();
    Ikkunanluku(const Ikkunanluku&) = delete;
    Ikkunanluku& operator=(const Ikkunanluku&) = delete;
};

// True when the window's read of the file failed (under an Ikkunanluku)
// while the window has stayed loaded.
bool fe_LukuEpaonnistui(const forms::Form& ikkuna, const QString& polku);

// True when a loaded window's read of the file failed: a settings writer
// then writes nothing into it.
bool fe_IkkunaEiKirjoita(const QString& polku);

// Tells the current error (vb::Err()) as a settings file that cannot be
// read, once as described above.
void se_KerroLukematonAsetustiedosto(const QString& polku);

// A layout writer's question: true when the file is there, its last read
// failed and it has not read whole since, or when its folder is there and
// may not be written in; the writer then writes nothing.
// The failure is told once, as above, unless it has been told already.
bool fe_AsetelmaJaaKirjoittamatta(const QString& polku);

// True when the file's failed read has been told and it has not read whole
// since: what its settings would name (a card file) is not told again.
bool fe_LukuvirheKerrottu(const QString& polku);

// The settings reader's bookkeeping: a read of the file failed, or went
// through.
void se_AsetustiedostoJaiLukematta(const QString& polku);
void se_AsetustiedostoLuettiin(const QString& polku);

// Runs a read of the settings file. When the file is there but the read
// fails, the failure is told once and `tyhja` comes back; any other error
// (the file missing, for one) passes on to the caller's handler. "There"
// is anything at the name, a link that leads to no file too.
bool fe_AsetustiedostoOnOlemassa(const QString& polku);
template <typename R, typename F>
R fe_LueTaiKerro(const QString& polku, R tyhja, F&& lue)
{
    return kasitellenLajia<vb::Error>(std::forward<F>(lue), [&]() -> R {
        if (!fe_AsetustiedostoOnOlemassa(polku))
            throw;
        se_KerroLukematonAsetustiedosto(polku);
        return tyhja;
    });
}

} // namespace kolvek
