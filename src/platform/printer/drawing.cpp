/*
 * Replays one drawing command on a painter. The kind decides which fields are read, and font and
 * pen stay set on the painter afterwards.
 */
#include "platform/printer/drawing.h"

#include <QPainter>

namespace printer {

void paintCommand(QPainter& painter, const DrawCommand& c)
{
    switch (c.kind) {
    case DrawCommand::Text:
        if (c.opaque)
            painter.fillRect(c.rect, c.background);
        painter.setFont(c.font);
        painter.setPen(c.color);
        if (c.fontScale == 1.0) {
            painter.drawText(c.baseline, c.text);
        } else {
            painter.save();
            // Moving the origin to the baseline before scaling keeps the text's position: a
            // baseline at (300, 120) stays there at fontScale 1.04, and only the glyphs grow.
            painter.translate(c.baseline);
            painter.scale(c.fontScale, c.fontScale);
            painter.drawText(QPointF(0, 0), c.text);
            painter.restore();
        }
        break;
    case DrawCommand::Line:
        painter.setPen(c.pen);
        painter.drawLine(c.line);
        break;
    case DrawCommand::Rect:
        painter.setPen(c.pen);
        painter.setBrush(c.brush);
        painter.drawRect(c.rect);
        painter.setBrush(Qt::NoBrush);
        break;
    case DrawCommand::Image:
        painter.drawImage(c.rect, c.image);
        break;
    }
}

} // namespace printer
