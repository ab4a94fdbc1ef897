#pragma once
// Saved invoices as letters of the postal service's e-letter print file:
// one letter per invoice laid out like the printed invoice, the giro form at
// its foot and the bank barcode as its last line. The run is the invoice
// range run; the file is written beside its target and put in place with
// whole letters only, also when the run stops.

#include "einvoicing/common/laskuvali.h"
#include "reminders/eletter/ekirje.h"

#include <QString>
#include <array>

namespace kolvek {

class frmXmleKirje;

// What one letter needs besides the invoice bundle.
struct LaskukirjeAsetukset {
    std::array<int, 14> leveydet{};
    std::array<QString, 14> otsikot;
    eKirjeMerkisto merkisto = eKirjeMerkisto::Ascii;
    QString lomakepohja, sahkoposti, www;
    std::array<QString, 7> pst;
    bool eiViivakoodia = false;
    // Basic settings.
    eKirjeLahettaja lahettaja;
    Lahettajatiedot yritys;
    QString pankki1, pankki2, pankki3;
    std::array<QString, 4> kanta;
};

// The font codes of the body and of its heading and total lines by the
// table width.
QPair<QString, QString> fe_LaskunFonttipari(int leveys);

// The lines of one letter, from its letter record to its barcode line.
QStringList fe_LaskunEkirje(const Laskunippu& nippu, const LaskukirjeAsetukset& a);

// The settings of the dialog and the basic settings.
LaskukirjeAsetukset LueLaskukirjeAsetukset(const frmXmleKirje& f);

Ajotulos AjaLaskueKirje(frmXmleKirje& f);

} // namespace kolvek
