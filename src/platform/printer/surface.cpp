/*
 * Turns drawing calls given in the current scale's units into draw commands in device pixels, and
 * notes them down as RecordedOps. Printing, lines and pictures go the same way: beginOutput, then
 * the sums with geometry() and the cached font metrics, then send(), then record(). The deriving
 * class supplies geometry and output, so beginOutput has to come before the geometry and the page
 * number are read. The current position is kept in scale units, which is why a new scale mode
 * converts it. Text and lines move that position; pictures leave it alone.
 */
#include "platform/printer/surface.h"

#include "platform/runtime/error.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace printer {

namespace {

QStringList splitLines(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return {text};
    // The pair stands first in the pattern so that CR LF counts as one break: "a\r\nb" gives two
    // parts, not three. A break at the very end leaves an empty last part, which counts as a line
    // too.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

} // namespace

const char* kindName(RecordedOp::Kind kind)
{
    switch (kind) {
    case RecordedOp::Text: return "Text";
    case RecordedOp::Line: return "Line";
    case RecordedOp::Box: return "Box";
    case RecordedOp::FilledBox: return "FilledBox";
    case RecordedOp::Picture: return "Picture";
    case RecordedOp::NewPage: return "NewPage";
    case RecordedOp::EndDoc: return "EndDoc";
    case RecordedOp::KillDoc: return "KillDoc";
    }
    return "?";
}

QColor toQColor(long vbColor)
{
    if (vbColor < 0 || vbColor > 0xFFFFFF)
        return Qt::black; // system colours have no meaning on paper
    // Red is the lowest byte and blue the highest: 0x0000FF is pure red, 0xFF0000 pure blue.
    return QColor(int(vbColor & 0xFF), int((vbColor >> 8) & 0xFF), int((vbColor >> 16) & 0xFF));
}

Surface::Surface() = default;
Surface::~Surface() = default;

void Surface::setScaleMode(int mode)
{
    if (!isSurfaceScaleMode(mode))
        vb::raise(380);
    if (mode == m_scaleMode)
        return;
    const Geometry g = geometry();
    // Both pixel positions are taken while the old mode still holds, since pxX and pxY read
    // m_scaleMode. The point on the paper stays put: at 600 dpi, 1440 twips are 600 pixels, which
    // become 1 in inches.
    const double xPx = pxX(m_x);
    const double yPx = pxY(m_y);
    m_scaleMode = mode;
    m_x = xPx * unitsPerInch(mode, true, g.dpiX) / g.dpiX;
    m_y = yPx * unitsPerInch(mode, false, g.dpiY) / g.dpiY;
}

double Surface::ScaleWidth() const
{
    const Geometry g = geometry();
    return g.widthPx * unitsPerInch(m_scaleMode, true, g.dpiX) / g.dpiX;
}

double Surface::ScaleHeight() const
{
    const Geometry g = geometry();
    return g.heightPx * unitsPerInch(m_scaleMode, false, g.dpiY) / g.dpiY;
}

double Surface::ScaleX(double value, int fromMode, int toMode) const
{
    const double dpi = geometry().dpiX;
    // Converts a length through inches, whatever the surface's own mode is: 2540 himetric to twips
    // gives 2540 * 1440 / 2540 = 1440. Only the pixel mode makes the result depend on the dpi.
    return value * unitsPerInch(toMode, true, dpi) / unitsPerInch(fromMode, true, dpi);
}

double Surface::ScaleY(double value, int fromMode, int toMode) const
{
    const double dpi = geometry().dpiY;
    return value * unitsPerInch(toMode, false, dpi) / unitsPerInch(fromMode, false, dpi);
}

double Surface::TwipsPerPixelX() const
{
    return 1440.0 / geometry().dpiX;
}

double Surface::TwipsPerPixelY() const
{
    return 1440.0 / geometry().dpiY;
}

double Surface::pxX(double x) const
{
    const Geometry g = geometry();
    // At 600 dpi in twips, 720 gives 720 * 600 / 1440 = 300 pixels. The result is not rounded;
    // callers that need whole pixels round it themselves.
    return x * g.dpiX / unitsPerInch(m_scaleMode, true, g.dpiX);
}

double Surface::pxY(double y) const
{
    const Geometry g = geometry();
    return y * g.dpiY / unitsPerInch(m_scaleMode, false, g.dpiY);
}

void Surface::setFontName(const QString& name)
{
    if (name.trimmed().isEmpty())
        vb::raise(380);
    m_font.name = name.trimmed();
    fontChanged();
}

void Surface::setFontSize(double points)
{
    // Written as a negation so that NaN is refused as well. The check precedes the assignment, so
    // a refused size leaves the old one standing.
    if (!(points > 0) || points > 2160)
        vb::raise(380);
    m_font.size = points;
    fontChanged();
}

void Surface::setFontBold(bool on)
{
    m_font.bold = on;
    fontChanged();
}

void Surface::setFontItalic(bool on)
{
    m_font.italic = on;
    fontChanged();
}

void Surface::setFontUnderline(bool on)
{
    m_font.underline = on;
    fontChanged();
}

void Surface::setFontStrikethru(bool on)
{
    m_font.strikethru = on;
    fontChanged();
}

void Surface::setFont(const FontInfo& font)
{
    if (font.name.trimmed().isEmpty() || !(font.size > 0))
        vb::raise(380);
    m_font = font;
    fontChanged();
}

void Surface::setFillStyle(int style)
{
    if (style < vbFSSolid || style > vbDiagonalCross)
        vb::raise(380);
    m_fillStyle = style;
}

void Surface::setDrawWidth(int pixels)
{
    // Widths out of range are pulled into it instead of raising 380, so 0 becomes 1. Line relies
    // on a pen of at least one pixel.
    m_drawWidth = std::clamp(pixels, 1, 32767);
}

void Surface::setDrawStyle(int style)
{
    if (style < vbSolid || style > vbInsideSolid)
        vb::raise(380);
    m_drawStyle = style;
}

void Surface::setDrawMode(int mode)
{
    if (mode < 1 || mode > 16)
        vb::raise(380);
    m_drawMode = mode;
}

const DeviceMetrics& Surface::metrics() const
{
    const double dpi = geometry().dpiY;
    // The metrics are built on first use and again when the vertical dpi differs from the one they
    // were made for. The reference handed out is good only until the next rebuild or reset.
    if (!m_metrics || m_metricsDpi != dpi) {
        m_metrics.emplace(m_font, dpi);
        m_metricsDpi = dpi;
    }
    return *m_metrics;
}

void Surface::deviceChanged()
{
    // metrics() compares nothing but the dpi, so a new device with the same dpi would go on using
    // the old device's metrics without this.
    m_metrics.reset();
}

void Surface::resetState()
{
    // Only the position goes back to the origin; font, scale, pen and colours stay, unlike in
    // resetDrawingState.
    m_x = 0;
    m_y = 0;
}

void Surface::resetDrawingState()
{
    m_scaleMode = vbTwips;
    m_x = m_y = 0;
    m_font = FontInfo();
    m_fontTransparent = true;
    m_foreColor = vbBlack;
    m_backColor = vbWhite;
    m_fillColor = vbBlack;
    m_fillStyle = vbFSTransparent;
    m_drawWidth = 1;
    m_drawStyle = vbSolid;
    m_drawMode = vbCopyPen;
    m_metrics.reset();
    // The recording goes too, so operations noted before the reset can no longer be found.
    m_recorded.clear();
}

double Surface::TextWidth(const QString& text) const
{
    const DeviceMetrics& m = metrics();
    // The widest line decides, as in a text box: the lines are measured one by one and never added
    // up.
    double widest = 0;
    for (const QString& line : splitLines(text))
        widest = std::max(widest, m.width(line));
    const Geometry g = geometry();
    return widest * unitsPerInch(m_scaleMode, true, g.dpiX) / g.dpiX;
}

double Surface::TextHeight(const QString& text) const
{
    // An empty text still counts as one line, because splitLines gives back one empty part.
    const qsizetype lines = splitLines(text).size();
    const Geometry g = geometry();
    return double(lines) * metrics().lineHeight() * unitsPerInch(m_scaleMode, false, g.dpiY) / g.dpiY;
}

void Surface::Print()
{
    printText(QString(), true);
}

void Surface::Print(const QString& text)
{
    printText(text, true);
}

void Surface::PrintNoLineEnd(const QString& text)
{
    printText(text, false);
}

bool Surface::breakPageForText(double, double)
{
    // A plain surface has no next page, so text running past the bottom stays where it is. A paged
    // surface overrides this and returns true once it has started a new page.
    return false;
}

void Surface::printText(const QString& text, bool lineEnd)
{
    beginOutput();
    const Geometry g = geometry();
    const double line = metrics().lineHeight() * unitsPerInch(m_scaleMode, false, g.dpiY) / g.dpiY;
    // An empty print draws nothing and never asks for a page break, but it is recorded as a text
    // of no width and one line's height.
    if (text.isEmpty()) {
        RecordedOp op = makeOp(RecordedOp::Text);
        op.x2 = op.x;
        op.y2 = op.y + line;
        record(std::move(op));
    } else {
        const QStringList parts = splitLines(text);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // Each part after the first starts at the left edge one line down. Empty parts move
            // the position without being drawn or recorded: "a\n\nb" puts b two lines below a.
            if (i > 0) {
                m_x = 0;
                m_y += line;
            }
            if (!parts[i].isEmpty())
                printPart(parts[i]);
        }
    }
    // Without the line end the position stays just after the last part, so that the next print
    // continues on the same line.
    if (lineEnd) {
        m_x = 0;
        m_y += line;
    }
}

void Surface::printPart(const QString& part)
{
    const DeviceMetrics& m = metrics();
    double yPx = pxY(m_y);
    // Starting a page may move the position, so the column is saved here and put back after a
    // break; the text then goes on at the same x at the top of the new page.
    const double keepX = m_x;
    if (breakPageForText(yPx, m.lineHeight())) {
        m_x = keepX;
        m_y = 0;
        yPx = 0;
    }
    const double xPx = pxX(m_x);
    const double wPx = m.width(part);

    DrawCommand c;
    c.kind = DrawCommand::Text;
    c.font = m.font();
    c.fontScale = m.scale();
    c.text = part;
    // The current position is the top of the line, while text is drawn from its baseline, hence
    // the added ascent.
    c.baseline = QPointF(xPx, yPx + m.ascent());
    c.color = toQColor(m_foreColor);
    c.opaque = !m_fontTransparent;
    c.background = toQColor(m_backColor);
    c.rect = QRectF(xPx, yPx, wPx, m.cellHeight());

    const Geometry g = geometry();
    // Made after the possible break, so that the page number and the start are those of the page
    // the text lands on.
    RecordedOp op = makeOp(RecordedOp::Text);
    op.text = part;
    op.x2 = m_x + wPx * unitsPerInch(m_scaleMode, true, g.dpiX) / g.dpiX;
    op.y2 = m_y + m.lineHeight() * unitsPerInch(m_scaleMode, false, g.dpiY) / g.dpiY;
    op.device = c.rect;

    send(std::move(c));
    // The end of this part becomes the current x. It is taken from op before record() moves op
    // away.
    m_x = op.x2;
    record(std::move(op));
}

QColor Surface::penColor(long color) const
{
    // Of the draw modes only these two change a colour; the others draw as plain copying. Text
    // does not come through here and keeps its fore colour.
    if (m_drawMode == vbBlackness)
        return Qt::black;
    if (m_drawMode == vbWhiteness)
        return Qt::white;
    return toQColor(color);
}

QPen Surface::makePen(const QColor& color, bool forBox) const
{
    QPen pen(color);
    pen.setWidthF(m_drawWidth);
    pen.setJoinStyle(forBox ? Qt::MiterJoin : Qt::RoundJoin);
    pen.setCapStyle(forBox || m_drawWidth == 1 ? Qt::SquareCap : Qt::RoundCap);
    // Styled pens are one pixel wide only; wider ones draw solid, as they
    // always did. Dash lengths are the screen's, in inches.
    if (m_drawWidth == 1 && m_drawStyle >= vbDash && m_drawStyle <= vbDashDotDot) {
        // Qt counts dash lengths in pen widths, and the pen here is one pixel wide, so the numbers
        // are pixels. At 600 dpi u is 6.25, and a dash of 18 becomes 112.5 pixels.
        const double u = geometry().dpiX / 96.0;
        QList<qreal> pattern;
        switch (m_drawStyle) {
        case vbDash: pattern = {18 * u, 6 * u}; break;
        case vbDot: pattern = {3 * u, 3 * u}; break;
        case vbDashDot: pattern = {9 * u, 6 * u, 3 * u, 6 * u}; break;
        default: pattern = {9 * u, 3 * u, 3 * u, 3 * u, 3 * u, 3 * u}; break;
        }
        pen.setDashPattern(pattern);
        // Square caps would lengthen each dash at both ends and eat into the gaps.
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

namespace {

DrawCommand filledRect(const QRectF& r, const QBrush& brush)
{
    DrawCommand c;
    c.kind = DrawCommand::Rect;
    c.rect = r;
    c.pen = Qt::NoPen;
    c.brush = brush;
    return c;
}

} // namespace

void Surface::Line(double x1, double y1, double x2, double y2, long color, LineBox box)
{
    beginOutput();
    // A negative colour stands for "none given" and takes the fore colour.
    const long useColor = color < 0 ? m_foreColor : color;
    const QColor c = penColor(useColor);
    // Device pixels are whole, as they were. A pen w pixels wide covers the
    // pixels from p - w/2 (rounded down) on, and end points are drawn too.
    const double X1 = std::round(pxX(x1)), Y1 = std::round(pxY(y1));
    const double X2 = std::round(pxX(x2)), Y2 = std::round(pxY(y2));
    const int w = m_drawWidth;
    // For corners at 10 and 20, a pen of 1 has back 0 and covers 10 up to 21, eleven pixels; a pen
    // of 4 has back 2 and covers 8 up to 22.
    const double back = std::floor(w / 2.0);
    const double left = std::min(X1, X2), right = std::max(X1, X2);
    const double top = std::min(Y1, Y2), bottom = std::max(Y1, Y2);
    // The outer edge of what the pen covers around the corners.
    const QRectF outer(QPointF(left - back, top - back), QPointF(right - back + w, bottom - back + w));
    const bool styled = w == 1 && m_drawStyle >= vbDash && m_drawStyle <= vbDashDotDot;

    RecordedOp op = makeOp(box == LineBox::None ? RecordedOp::Line
                           : box == LineBox::B  ? RecordedOp::Box
                                                : RecordedOp::FilledBox);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = useColor;
    op.device = outer;

    std::vector<DrawCommand> commands;
    if (box == LineBox::BF) {
        // Inside solid keeps to the corner pixels themselves, however wide the pen; other styles
        // fill out to the pen's outer edge.
        const QRectF r = m_drawStyle == vbInsideSolid
                             ? QRectF(QPointF(left, top), QPointF(right + 1, bottom + 1))
                             : outer;
        commands.push_back(filledRect(r, c));
        op.device = r;
    } else if (box == LineBox::B && left != right && top != bottom) {
        QRectF o = outer;
        if (m_drawStyle == vbInsideSolid) {
            o = QRectF(QPointF(left, top), QPointF(right + 1, bottom + 1));
            op.device = o;
        }
        if (m_fillStyle != vbFSTransparent) {
            // Indexed by the fill style, so the order must follow the style numbers; setFillStyle
            // keeps the index within the table.
            static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern,
                                                    Qt::VerPattern, Qt::BDiagPattern, Qt::FDiagPattern,
                                                    Qt::CrossPattern, Qt::DiagCrossPattern};
            // The fill begins inside the frame, so a hatch never shows under or over the frame's
            // lines. A box with no room left inside gets no fill.
            const QRectF inner = o.adjusted(w, w, -w, -w);
            if (inner.width() > 0 && inner.height() > 0)
                commands.push_back(filledRect(inner, QBrush(penColor(m_fillColor), styles[m_fillStyle])));
        }
        if (styled) {
            DrawCommand d;
            d.kind = DrawCommand::Rect;
            // The half pixel centres the one-pixel pen on its pixel: a line at 10.5 covers 10 to
            // 11.
            d.rect = QRectF(QPointF(left + 0.5, top + 0.5), QPointF(right + 0.5, bottom + 0.5));
            d.pen = makePen(c, true);
            commands.push_back(d);
        } else {
            // The frame is four filled bars. Top and bottom take the full width and the sides fit
            // between them, so that no corner is painted twice.
            commands.push_back(filledRect(QRectF(o.left(), o.top(), o.width(), w), c));
            commands.push_back(filledRect(QRectF(o.left(), o.bottom() - w, o.width(), w), c));
            commands.push_back(filledRect(QRectF(o.left(), o.top() + w, w, o.height() - 2 * w), c));
            commands.push_back(filledRect(QRectF(o.right() - w, o.top() + w, w, o.height() - 2 * w), c));
        }
    } else if ((left == right || top == bottom) && !styled) {
        // Straight across or down, or a box without width or height: a
        // stroke of the pen.
        commands.push_back(filledRect(outer, c));
    } else {
        DrawCommand d;
        d.kind = DrawCommand::Line;
        d.line = QLineF(X1 + 0.5, Y1 + 0.5, X2 + 0.5, Y2 + 0.5);
        d.pen = makePen(c, false);
        commands.push_back(d);
    }
    // An invisible pen sends nothing, not even the fill, yet the position still moves and the
    // operation is recorded.
    if (m_drawStyle != vbInvisible) {
        for (DrawCommand& d : commands)
            send(std::move(d));
    }
    m_x = x2;
    m_y = y2;
    record(std::move(op));
}

void Surface::PaintPicture(const Picture& picture, double x, double y,
                           std::optional<double> width, std::optional<double> height)
{
    // Tested before beginOutput, so a null picture raises 481 without opening a job.
    if (picture.isNull())
        vb::raise(481);
    beginOutput();
    const Geometry g = geometry();
    const QImage& img = picture.image();
    // With no size given, the picture's pixels are taken at its own fixed resolution and scaled to
    // the device's.
    double wPx = img.width() * g.dpiX / Picture::pixelsPerInch;
    double hPx = img.height() * g.dpiY / Picture::pixelsPerInch;
    if (width && height) {
        wPx = pxX(*width);
        hPx = pxY(*height);
    } else if (width) {
        wPx = pxX(*width);
        // Keeps the proportions in inches, not pixels. A 200 by 100 image drawn 600 pixels wide at
        // 600 by 300 dpi gets 600 * 100 / 200 * 300 / 600 = 150 pixels: 1 inch by half an inch.
        hPx = wPx * img.height() / img.width() * g.dpiY / g.dpiX;
    } else if (height) {
        hPx = pxY(*height);
        wPx = hPx * img.width() / img.height() * g.dpiX / g.dpiY;
    }
    DrawCommand cmd;
    cmd.kind = DrawCommand::Image;
    cmd.rect = QRectF(std::round(pxX(x)), std::round(pxY(y)), std::round(wPx), std::round(hPx));
    cmd.image = img;

    RecordedOp op = makeOp(RecordedOp::Picture);
    op.x = x;
    op.y = y;
    // The corner comes from the unrounded size, so it can differ by a fraction of a pixel from the
    // rounded rectangle in op.device.
    op.x2 = x + wPx * unitsPerInch(m_scaleMode, true, g.dpiX) / g.dpiX;
    op.y2 = y + hPx * unitsPerInch(m_scaleMode, false, g.dpiY) / g.dpiY;
    op.device = cmd.rect;
    send(std::move(cmd));
    record(std::move(op));
}

RecordedOp Surface::makeOp(RecordedOp::Kind kind) const
{
    RecordedOp op;
    op.kind = kind;
    op.page = pageNumber();
    op.scaleMode = m_scaleMode;
    op.x = m_x;
    op.y = m_y;
    op.font = m_font;
    op.transparent = m_fontTransparent;
    op.color = m_foreColor;
    op.drawWidth = m_drawWidth;
    op.drawStyle = m_drawStyle;
    return op;
}

void Surface::record(RecordedOp op)
{
    // At the limit the older half is dropped in one go, which spares shifting the whole vector at
    // every new entry. Indexes into the recording are not stable across this.
    if (m_recorded.size() >= recordingLimit)
        m_recorded.erase(m_recorded.begin(), m_recorded.begin() + recordingLimit / 2);
    m_recorded.push_back(std::move(op));
}

std::vector<RecordedOp> Surface::recordedText(const QString& text) const
{
    std::vector<RecordedOp> found;
    for (const RecordedOp& op : m_recorded) {
        // Compares with whole recorded parts. A text printed over several lines is recorded line
        // by line, so it is found by each line and not by the full text.
        if (op.kind == RecordedOp::Text && op.text == text)
            found.push_back(op);
    }
    return found;
}

} // namespace printer
