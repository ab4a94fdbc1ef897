#pragma once
// Every operation of a surface is also written down, so that tests can say
// what was printed where without reading the output.

#include "platform/printer/fonts.h"

#include <QRectF>
#include <QString>
#include <vector>

namespace printer {

struct RecordedOp {
    enum Kind { Text, Line, Box, FilledBox, Picture, NewPage, EndDoc, KillDoc };

    Kind kind = Text;
    int page = 0;      // page number within the job (0 on a picture surface)
    int scaleMode = 0; // the scale the positions are in
    // Text: the start (x, y) and the end of the text (x2 = x + width,
    // y2 = y + one line). Line and boxes: the two corners as given.
    // Picture: the target rectangle's corners.
    double x = 0, y = 0, x2 = 0, y2 = 0;
    QString text;
    FontInfo font;
    bool transparent = true;
    long color = 0;
    int drawWidth = 1;
    int drawStyle = 0;
    QRectF device; // what was painted, in device pixels
};

const char* kindName(RecordedOp::Kind kind);

} // namespace printer
