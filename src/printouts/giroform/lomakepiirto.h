#pragma once
// The frames of the pre-printed invoice form drawn on the printer page in
// millimetres: the giro part at the foot of the page and the top part with
// the reference strip (the drawing window frmPsLomakePiirto asks for them).
// Both draw on the job the caller has started and leave the printer's
// settings as they found them; an error goes on to the caller.

#include <QString>

namespace kolvek {

// The drawing mode of the last request: "1" the giro frame, "2" the giro
// with the invoice's data, "3" the top frame and strip, "4" the top part
// with the data.
extern QString PiirtoTapa;

// A line from (x offset + x1, y offset + y1) to (x offset + x2, y offset + y2)
// in millimetres; the pen `leveys` millimetres wide in whole device pixels,
// at least one.
void se_prViiva(double x1, double y1, double x2, double y2, double leveys, double xSiirto, double ySiirto);
// The text ending at x, printed with a line end.
void se_proi(const QString& teksti, double x);
// Top caption n (1-16) and giro caption n (1-28) of the captions dialog.
QString TulostaYoTeksti(int n);
QString TulostaTsTeksti(int n);

void tulostaTslomake();
void tulostaYlaRaamit();

// The hook PiirraLomakekehys: the frame codes "YO", "YOT", "PS", "TS", "PST"
// and "TST" of a template ask the drawing window for their drawing.
void PiirraLomakekehysNyt(const QString& koodi, int sivu);
void se_KytkeLomakepiirto();

} // namespace kolvek
