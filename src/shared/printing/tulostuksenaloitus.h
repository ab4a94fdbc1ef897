#pragma once
// Starting a print job: the printer check, the printer dialog when the user
// has asked for it (kysytulo.oma), switching to a printer named by device
// and back, the font keeper of page breaks, and a one-row table printout.

#include "platform/runtime/variant.h"

#include <QString>
#include <optional>
#include <vector>

namespace kolvek {

// True = go on printing; False = no printer, the user cancelled the printer
// dialog, or the start failed (the failure has been reported). The printer
// is left measuring in centimetres with its font realised on it.
bool fe_AloitaTulostus();

// Switches the printer object to the printer of that device name (letter
// case ignored); "" goes back to the printer that was current at the first
// switch of the run. Then Times New Roman 10 pt, centimetres, opaque text.
// A failure shows "vaihe = " and the step reached.
void se_ValitseTulostin(const QString& laite);

// Without a mode: a new page that keeps the font (name, size, bold) and
// centimetres (no page while fe_TulostusKatkennut). With any mode: only the font is written back, which realises
// it on a printer just chosen.
void se_SailytaTulostinfontti(const std::optional<vb::Variant>& tila = std::nullopt);

// Orientation hooks of the record-set report engine; the printer's
// orientation is left as it is.
void AsetaPystytulostus();
void AsetaVaakatulostus();

// A two-dimensional array with its bounds, as the old arrays had them.
class Taulukko {
public:
    Taulukko(int ala1, int yla1, int ala2, int yla2);

    int alaraja(int ulottuvuus) const { return ulottuvuus == 1 ? m_ala1 : m_ala2; }
    int ylaraja(int ulottuvuus) const { return ulottuvuus == 1 ? m_yla1 : m_yla2; }
    // Error 9 outside the bounds.
    vb::Variant& operator()(int i, int j);
    const vb::Variant& operator()(int i, int j) const;

private:
    int paikka(int i, int j) const;

    int m_ala1, m_yla1, m_ala2, m_yla2;
    std::vector<vb::Variant> m_arvot;
};

// Prints the title with today's date, an empty line and "i: " with the
// element (0, i) for each index of the second dimension; one document.
void se_TaulukkoPaperille(Taulukko& arvot, const QString& otsikko);

// True after a printing routine ended the job because of a failure, until
// the next job starts (fe_AloitaTulostus, se_ValitseTulostin, or output
// that opens a new job). The primitives print nothing meanwhile, so a
// caller that goes on does not open a new job row by row; the report
// engines stop their loops on it.
bool fe_TulostusKatkennut();
void se_MerkitseTulostusKatkenneeksi();
// The first step of a printing routine's handler, with the error current:
// an open job is ended, or thrown away after a printer error (482) or when
// ending it fails too, and the job is marked as ended.
void se_LopetaTyoVirheessa();

// Connects the common dialog's printer dialog to the printer layer's, and
// the printer layer's dialog to the forms layer's window (or its test seam)
// unless something else is connected already. Called by the job start;
// safe to call again.
void se_KytkeTulostinvalinta();

} // namespace kolvek
