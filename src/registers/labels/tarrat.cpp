/*
 * Prints address labels from a record set by two routes: sheets through the printer object, and
 * plain lines through a raw port. Both take a column table that says which field fills each of the
 * four lines, and both count the set first, which also puts it on its first row. AkTarrat starts
 * the print job and clones its source before TarratPaperille draws the sheets; the raw route lets
 * its errors through to the caller.
 */
#include "registers/labels/tarrat.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/rawport.h"
#include "platform/printer/scale.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "registers/filtered/frmRajattu.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/printing/viivakooditulostus.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/teksti.h"

namespace kolvek {

namespace {

constexpr double ArkinLeveys = 21.0;
constexpr double ArkinKorkeus = 29.7;

// Line k of a matrix label: the value as text without trailing blanks, a
// line break in it a blank, so that every label keeps its lines. A barcode
// marker has no text form here and gives an empty line.
QString matriisirivi(const jet::Recordset& rs, int sarake)
{
    if (sarake < 0)
        return {};
    QString teksti = fe_OhjausmerkitValilyonneiksi(rs(sarake).Value().toStringOr());
    // Control characters are blanks by now, so a line break at the end goes too.
    while (teksti.endsWith(u' '))
        teksti.chop(1);
    return teksti;
}

void kirjoitaKohdistustarra(printer::RawPort& portti, long maara)
{
    // One reading of the clock serves both date and time, so they cannot fall on different sides
    // of midnight.
    const vb::Variant nyt = vb::Variant::fromDate(vb::Now());
    portti.writeLine(QStringLiteral("Tulostetaan kpl:") + QString::number(maara));
    portti.writeLine(vb::Format(nyt, QStringLiteral("dddd")) + u' ' + vb::Format(nyt, QStringLiteral("d.m.yyyy"))
                     + QStringLiteral(", kello ") + vb::Format(nyt, QStringLiteral("hh:mm")));
    portti.writeLine(QStringLiteral("Katuosoite 123 A1"));
    portti.writeLine(QStringLiteral("00000 XXXXXXXXXXX"));
}

} // namespace

long fe_RivejaKaikkiaan(jet::Recordset& rs)
{
    // On an empty set this move raises 3021, which is taken as 0 rows; the set is then left
    // without a current row.
    if (sietaen({3021}, [&] { rs.MoveLast(); }) != 0)
        return 0;
    const long maara = rs.RecordCount();
    rs.MoveFirst();
    return maara;
}

TarraSarakkeet fe_AsiakastarranSarakkeet()
{
    return {0, 0, 1, 2, 3};
}

TarraSarakkeet fe_TuotetarranSarakkeet()
{
    return {0, 2, 0, 6, -1};
}

void TarratPaperille(jet::Recordset rs, int x, int y, const TarraSarakkeet& sarakkeet)
{
    kasitellen([&] {
        if (fe_RivejaKaikkiaan(rs) == 0) {
            forms::MsgBox(QStringLiteral("Ei tulostettavaa."));
            return;
        }
        printer::PrinterObject& p = printer::Printer();
        p.setScaleMode(printer::vbCentimeters);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(10);
        p.setFontTransparent(false);
        const double leveys = ArkinLeveys / x;
        const double korkeus = ArkinKorkeus / y;
        // Text starts 1 cm inside the label, so 1.8 leaves 0.8 cm free on the right: with 3
        // across, a label is 7 cm wide and its text 5.2 cm.
        const float tekstinLeveys = float(leveys - 1.8);
        const bool tuotteet = Tyovaihe == QLatin1String("tk");
        const int arkilla = x * y;
        int n = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // The page changes only when a further row needs it, so a full last sheet is not
            // followed by an empty one. With 3 across and 8 down, row 25 starts a new sheet as n =
            // 1.
            if (++n > arkilla) {
                p.NewPage();
                n = 1;
            }
            // x must be at least 1. With 3 across, n = 5 gives row 1 and column 1, both counted
            // from 0, and a left edge of 1 + 7 = 8 cm.
            const int rivi = (n - 1) / x;
            const int sarake = (n - 1) % x;
            const double vasen = 1 + sarake * leveys;
            p.setCurrentY(0.3 + rivi * korkeus);
            for (int k = 1; k <= 4; ++k) {
                // Set again for each line, because ending a line returns the position to the left
                // edge of the page.
                p.setCurrentX(vasen);
                if (tuotteet && sarakkeet[k] < 0) {
                    QString koodi = rs(sarakkeet[0]).Value().toStringOr();
                    se_TulostaCode39(koodi);
                } else if (sarakkeet[k] >= 0) {
                    TulostaSaraanMahtuen(rs(sarakkeet[k]).Value(), tekstinLeveys);
                }
                // The primitive has ended the job and reported its failure.
                if (fe_TulostusKatkennut())
                    return;
                p.Print();
            }
        }
        p.EndDoc();
    }, [] {
        se_LopetaTyoVirheessa();
        raportoi(0, "KoRsTulosta", "TarratPaperille", OsoitinPalautetaan);
    });
}

void AkTarrat(int x, int y, const QString& tarrojenLahde)
{
    suojattu(0, "KoRsTulosta", "AkTarrat", OsoitinPalautetaan, [&] {
        if (!fe_AloitaTulostus())
            return;
        // A clone has its own position, so printing does not move the current row of the window or
        // of KortistoRs.
        jet::Recordset rs = tarrojenLahde == QLatin1String("frmRajattu")
                                ? forms::get<frmRajattu>().datRajattu->Recordset().Clone()
                                : KortistoRs.Clone();
        TarratPaperille(rs, x, y, fe_AsiakastarranSarakkeet());
    });
}

void se_rsTarratMatriisille(jet::Recordset rs, const QString& polku, int rivejaTarrassa,
                            const TarraSarakkeet& sarakkeet)
{
    const long maara = fe_RivejaKaikkiaan(rs);
    if (maara > 12) {
        const QString otsikko = QStringLiteral("Postitustarrat kaikille (") + QString::number(maara)
                                + QStringLiteral(" kpl)");
        // Each Yes prints one more label and asks again, so the paper can be adjusted in between.
        // The port is closed each time before the real one opens; with a file path, the labels
        // then replace the alignment text.
        for (;;) {
            const int vastaus = forms::MsgBox(QStringLiteral("Tulostetaanko kohdistus/otsikkotarra"),
                                              forms::vbYesNoCancel, otsikko);
            if (vastaus == forms::vbCancel)
                return;
            if (vastaus != forms::vbYes)
                break;
            printer::RawPort kohdistus(polku);
            kirjoitaKohdistustarra(kohdistus, maara);
            kohdistus.close();
        }
    }
    // Four lines are text: 8 gives 4 blank lines, 0 gives 2, and 3 gives none, so a label is never
    // shorter than four lines.
    const int tyhjia = rivejaTarrassa < 1 ? 2 : std::max(0, rivejaTarrassa - 4);
    printer::RawPort portti(polku);
    for (; maara > 0 && !rs.Eof(); rs.MoveNext()) {
        for (int k = 1; k <= 4; ++k)
            portti.writeLine(matriisirivi(rs, sarakkeet[k]));
        for (int i = 0; i < tyhjia; ++i)
            portti.writeLine();
        forms::DoEvents();
    }
    portti.close();
}

} // namespace kolvek
