/*
 * Prints search hits in two layouts: a landscape table with one column per record, and a card page
 * for a single record. The public functions run their bodies inside tulostaen, which handles
 * errors alike for them. Both card functions go through tulostaRivi, which prints the record its
 * argument stands on and ends the job itself, so the caller only has to choose the record.
 */
#include "registers/search/hakutulostus.h"

#include "platform/forms/screen.h"
#include "platform/printer/printerobject.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/values/teksti.h"

#include <algorithm>

namespace kolvek {

namespace {

const char* const Moduuli = "frmKoHakutulos";
// The window's handlers report under the call site of its Resize.
constexpr int Kutsurivi = 113;

QString arvoTekstina(const jet::Recordset& rs, int i)
{
    return rs(i).Value().toStringOr();
}

void vaakasivu(printer::PrinterObject& p)
{
    p.setOrientation(printer::vbPRORLandscape);
}

void tulostaRivi(const jet::Recordset& rivi, const QString& otsikko)
{
    printer::PrinterObject& p = printer::Printer();
    const jet::Fields kentat = rivi.Fields();
    int pisin = 0;
    // The longest name sets the width of the name column: with names of 4 and 11 characters both
    // are padded to 11, and in the fixed-width font the values start at the same position.
    for (int i = 0; i < kentat.Count(); ++i)
        pisin = std::max(pisin, int(rivi(i).Name().size()));
    p.Print();
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontSize(12);
    p.setFontBold(true);
    p.Print(otsikko);
    p.setFontBold(false);
    p.Print();
    for (int i = 0; i < kentat.Count(); ++i)
        p.Print(pi(rivi(i).Name(), pisin) + QLatin1Char(' ') + arvoTekstina(rivi, i));
    p.EndDoc();
}

// Runs a printout's body. On an error the print work is ended first and the error reported after
// that, under the name of the menu handler given in `rutiini`.
template <typename F>
void tulostaen(const char* rutiini, F&& runko)
{
    kasitellen(
        [&] {
            runko();
        },
        [&] {
            se_LopetaTyoVirheessa();
            raportoi(Kutsurivi, Moduuli, rutiini, OsoitinPalautetaan);
        });
}

} // namespace

void TulostaRivitVierekkain(const jet::Recordset& tulos, int n)
{
    tulostaen("mnuRivitVierekkain_Click", [&] {
        if (!fe_AloitaTulostus())
            return;
        printer::PrinterObject& p = printer::Printer();
        vaakasivu(p);
        p.setScaleMode(printer::vbCentimeters);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(10);
        jet::Recordset rs = tulos.Clone();
        const int kenttia = rs.Fields().Count();
        // A fresh clone has no current record, so it must be moved to the first row before the
        // loop reads it.
        rs.MoveFirst();
        int k = 0;
        while (!rs.Eof()) {
            // k counts the records already on the page; 0 means a new page, which gets the field
            // names first.
            if (k == 0) {
                p.setCurrentY(0);
                for (int i = 0; i < kenttia; ++i) {
                    p.setCurrentX(0);
                    p.Print(rs(i).Name());
                }
            }
            ++k;
            // The page is split into n + 1 equal slots, the first for the names. With n = 4 and a
            // width of 25 cm the records start at 5, 10, 15 and 20 cm.
            const double x = k * p.ScaleWidth() / (n + 1);
            // Each record starts again from the top, so that its values fall on the same lines as
            // the field names.
            p.setCurrentY(0);
            for (int i = 0; i < kenttia; ++i) {
                p.setCurrentX(x);
                p.Print(arvoTekstina(rs, i));
            }
            rs.MoveNext();
            // The move to the next record comes before this test, so a page is begun only when a
            // record is left for it: 8 records with n = 4 take two pages, without an empty third.
            if (k == n && !rs.Eof()) {
                p.NewPage();
                vaakasivu(p);
                k = 0;
            }
        }
        p.EndDoc();
    });
}

void TulostaRiviPaperille(const jet::Recordset& tulos, const QString& otsikko)
{
    tulostaen("mnuYksiRivi_Click", [&] {
        forms::setMousePointer(forms::vbHourglass);
        tulostaRivi(tulos, otsikko);
        forms::setMousePointer(forms::vbDefault);
    });
}

void TulostaKaikkiRivitPaperille(const jet::Recordset& tulos, const QString& otsikko)
{
    tulostaen("mnuKaikkiRivit_Click", [&] {
        forms::setMousePointer(forms::vbHourglass);
        jet::Recordset rs = tulos.Clone();
        rs.MoveFirst();
        while (!rs.Eof()) {
            tulostaRivi(rs, otsikko);
            rs.MoveNext();
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

} // namespace kolvek
