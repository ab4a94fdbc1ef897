#pragma once
// Saved invoices as letters of the postal service's e-letter print file:
// one letter per invoice laid out like the printed invoice, the giro form at
// its foot and the bank barcode as its last line. The run is the invoice
// range run; the file is written beside its target and put in place with
// whole letters only, also when the run stops.

#include "einvoicing/common/laskuvali.h"

#include <QString>
#include <array>

namespace kolvek {

class frmXmleKirje;

// The dialog's character-set option.
enum class eKirjeMerkisto { Ascii, Ebcdic, Iso, Ei };

// What one letter needs besides the invoice bundle.
struct LaskukirjeAsetukset {
    std::array<int, 14> leveydet{};
    std::array<QString, 14> otsikot;
    eKirjeMerkisto merkisto = eKirjeMerkisto::Ascii;
    QString lomakepohja, sahkoposti, www;
    std::array<QString, 7> pst;
    bool eiViivakoodia = false;
    // Basic settings.
    QString ylaosa1, ylaosa2, osoite, paikka, nimi, puh1, puh2, lyTunnus;
    QString hyvityslaskuteksti, laskuteksti, pankki1, pankki2, pankki3;
    std::array<QString, 4> kanta;
};

// The table width: every open column's width plus one, minus one (-1 when
// every column is closed).
int fe_LaskunSaratYht(const std::array<int, 14>& leveydet);
// The font codes of the body and of its heading and total lines by width.
QPair<QString, QString> fe_LaskunFonttipari(int leveys);
// A width box's text as a width: 0 for an empty or closed column.
int fe_SarakkeenLeveys(const QString& teksti);

// The header record of the file (80 characters, unconverted).
QString fe_LaskujenEpl1(const QString& asiakastunnus, const QString& salasana, const QString& palvelu,
                        const QString& kirjeluokka, const QString& yhteystiedot);
// One letter, every line ended with CR LF.
QString fe_LaskunEkirje(const Laskunippu& nippu, const LaskukirjeAsetukset& a);
// The file's bytes of a text (Windows-1252; converted texts carry their
// bytes as characters of that page).
QByteArray fe_EkirjeTavuiksi(const QString& teksti);

// ekirje.oma in the company folder.
QString fe_eKirjeAsetustiedosto();

// The settings of the dialog and the basic settings.
LaskukirjeAsetukset LueLaskukirjeAsetukset(const frmXmleKirje& f);

Ajotulos AjaLaskueKirje(frmXmleKirje& f);

} // namespace kolvek
