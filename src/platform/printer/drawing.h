#pragma once
// What a surface sends to its device: drawing commands in device pixels,
// origin at the top left of the printable area. The printer keeps them per
// page until the job ends; a picture surface paints them at once.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QBrush>
#include <QRectF>
#include <QString>

class QPainter;

namespace printer {

struct DrawCommand {
    enum Kind : quint8 { Text, Line, Rect, Image };

    Kind kind = Text;
    QLineF line;      // Line
    QRectF rect;      // Rect: the box; Image: the target; Text: the opaque cell
    QPen pen = Qt::NoPen;
    QBrush brush = Qt::NoBrush;
    QPointF baseline; // Text
    QFont font;
    double fontScale = 1.0; // Text: the font drawn this much larger
    QString text;
    QColor color;
    bool opaque = false;
    QColor background;
    QImage image;
};

void paintCommand(QPainter& painter, const DrawCommand& c);

} // namespace printer
