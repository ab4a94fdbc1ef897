/*
 * Replays a finished print file on the printer. Each line is read in turn: records starting with E
 * carry no print text, and EPLK among them marks where a new sheet may be needed. For the rest,
 * the first character moves the position, the second picks the font and what follows is printed.
 * The position lives in kiintea, sarake and y, which carry over from line to line, so the lines
 * must be handled in file order.
 */
#include "reminders/eletter/eplpaperille.h"

#include "platform/printer/printerobject.h"
#include "platform/printer/scale.h"
#include "platform/runtime/textfile.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/values/teksti.h"

namespace kolvek {

namespace {

constexpr double Rivivali = 5.0 / 12.0; // cm
constexpr double Vasen = 0.6;           // cm

// The fixed line and column offset of a jump; false for the others.
bool hyppy(QChar ohjaus, int& rivi, int& sarake)
{
    // On false both outputs are left as the caller set them, so the current column stays in force
    // for the lines that follow a jump.
    switch (ohjaus.unicode()) {
    case '1': rivi = 1, sarake = 8; return true;
    case '2': rivi = 9, sarake = 8; return true;
    case '3': rivi = 20, sarake = 0; return true;
    case '4': rivi = 51, sarake = 0; return true;
    case '5': rivi = 1, sarake = 47; return true;
    case '6': rivi = 57, sarake = 6; return true;
    default: return false;
    }
}

void asetaFontti(printer::PrinterObject& p, QChar koodi)
{
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontSize(koodi == u'1' || koodi == u'8' ? 9 : 10);
    p.setFontBold(koodi == u'8');
    p.setFontItalic(false);
}

} // namespace

void se_EPLPaperille(const QString& polku, int tila)
{
    if (!fe_AloitaTulostus())
        return;
    printer::PrinterObject& p = printer::Printer();
    try {
        vb::TextFile tiedosto(polku, vb::TextFile::Input);
        p.setScaleMode(printer::vbCentimeters);
        int kirjeita = 0;
        int kiintea = 0; // none
        int sarake = 0;
        double y = 0;
        bool tulostettu = false;
        QString rivi;
        while (tiedosto.readLine(rivi)) {
            if (rivi.startsWith(QLatin1String("EPLK"))) {
                if (tulostettu) {
                    // Counted at the EPLK that follows a printed letter, so the fourth EPLK makes
                    // it 3 and stops before a new page is begun.
                    if (tila == 2 && ++kirjeita > 2)
                        break;
                    p.NewPage();
                    // A new sheet places its first jump anew even when the
                    // last letter ended under the same fixed line.
                    kiintea = 0;
                }
                continue;
            }
            if (rivi.startsWith(u'E'))
                continue;
            const QChar ohjaus = rivi.isEmpty() ? QChar(u' ') : rivi.at(0);
            int uusiRivi = kiintea;
            int uusiSarake = sarake;
            if (hyppy(ohjaus, uusiRivi, uusiSarake)) {
                // Jump 2 puts y at 9 * 5/12 = 3.75 cm. A jump to the fixed line already in force
                // changes only the column: 5 straight after 1 prints on the same line from column
                // 47.
                if (uusiRivi != kiintea)
                    y = uusiRivi * Rivivali;
                kiintea = uusiRivi;
                sarake = uusiSarake;
            } else if (ohjaus == u'0') {
                y += 2 * Rivivali;
            } else if (ohjaus == u'-') {
                y += 3 * Rivivali;
            } else if (ohjaus != u'+') {
                y += Rivivali;
            }
            asetaFontti(p, rivi.size() > 1 ? rivi.at(1) : QChar(u'0'));
            p.setCurrentX(Vasen + sarake * p.TextWidth(QStringLiteral("M")));
            p.setCurrentY(y);
            p.PrintNoLineEnd(fe_OemKoodista(rivi).mid(2));
            tulostettu = true;
        }
        tiedosto.close();
        p.EndDoc();
    } catch (...) {
        // An error midway drops the print job instead of ending it normally, and the caller still
        // gets the error.
        p.KillDoc();
        throw;
    }
}

} // namespace kolvek
