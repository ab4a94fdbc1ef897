#pragma once
// The drawing half of the old printer object, shared with picture boxes: a
// scale, a current position, a font, pens and fills; Print, TextWidth,
// TextHeight, Line and PaintPicture. Positions are in the current scale,
// from the top left corner of the printable area.

#include "platform/printer/drawing.h"
#include "platform/printer/fonts.h"
#include "platform/printer/picture.h"
#include "platform/printer/recording.h"
#include "platform/printer/scale.h"

#include <QString>
#include <optional>
#include <vector>

namespace printer {

// Colours are the old long values, &H00BBGGRR.
constexpr long vbBlack = 0x000000;
constexpr long vbWhite = 0xFFFFFF;
constexpr long vbRed = 0x0000FF;
constexpr long vbBlue = 0xFF0000;
QColor toQColor(long vbColor);

enum DrawStyle { vbSolid = 0, vbDash = 1, vbDot = 2, vbDashDot = 3, vbDashDotDot = 4,
                 vbInvisible = 5, vbInsideSolid = 6 };
enum DrawMode { vbBlackness = 1, vbCopyPen = 13, vbWhiteness = 16 };
enum FillStyle { vbFSSolid = 0, vbFSTransparent = 1, vbHorizontalLine = 2, vbVerticalLine = 3,
                 vbUpwardDiagonal = 4, vbDownwardDiagonal = 5, vbCross = 6, vbDiagonalCross = 7 };

// Line (x1, y1)-(x2, y2): a line, a box (, B) or a filled box (, BF).
enum class LineBox { None, B, BF };

class Surface {
public:
    Surface();
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Scale. Changing the mode keeps the current point where it is.
    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode);
    double ScaleLeft() const { return 0.0; }
    double ScaleTop() const { return 0.0; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    double ScaleX(double value, int fromMode, int toMode) const;
    double ScaleY(double value, int fromMode, int toMode) const;
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;

    double CurrentX() const { return m_x; }
    double CurrentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    // Font. Sizes are points; a size of 0 or less, or an empty name, is
    // refused with 380.
    QString FontName() const { return m_font.name; }
    void setFontName(const QString& name);
    double FontSize() const { return m_font.size; }
    void setFontSize(double points);
    bool FontBold() const { return m_font.bold; }
    void setFontBold(bool on);
    bool FontItalic() const { return m_font.italic; }
    void setFontItalic(bool on);
    bool FontUnderline() const { return m_font.underline; }
    void setFontUnderline(bool on);
    bool FontStrikethru() const { return m_font.strikethru; }
    void setFontStrikethru(bool on);
    const FontInfo& Font() const { return m_font; }
    void setFont(const FontInfo& font);
    // False paints the text's cell in BackColor before the text.
    bool FontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool on) { m_fontTransparent = on; }

    long ForeColor() const { return m_foreColor; }
    void setForeColor(long color) { m_foreColor = color; }
    long BackColor() const { return m_backColor; }
    void setBackColor(long color) { m_backColor = color; }
    long FillColor() const { return m_fillColor; }
    void setFillColor(long color) { m_fillColor = color; }
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    // Pen width in device pixels; values below 1 draw 1 pixel wide (a width
    // computed from millimetres can round down to 0 on a coarse device).
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels);
    int DrawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style);
    int DrawMode() const { return m_drawMode; }
    void setDrawMode(int mode);

    // Text of the current font at the device's resolution; a text with line
    // breaks measures its widest line and all its lines.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // Print "text" (line end: x to 0, y one line down), Print "text";
    // (x after the text) and the empty Print. Line breaks inside the text
    // start the next part on a new line at x = 0.
    void Print();
    void Print(const QString& text);
    void PrintNoLineEnd(const QString& text);

    // The end point becomes the current point. color -1 = ForeColor.
    void Line(double x1, double y1, double x2, double y2, long color = -1, LineBox box = LineBox::None);

    // The picture with its top left at (x, y), at its own size when neither
    // width nor height is given, a missing one following the aspect ratio.
    void PaintPicture(const Picture& picture, double x, double y,
                      std::optional<double> width = {}, std::optional<double> height = {});

    // A long session prints a lot; the recording is for tests and, at this
    // size, drops its older half.
    static constexpr std::size_t recordingLimit = 400000;
    const std::vector<RecordedOp>& recorded() const { return m_recorded; }
    void clearRecording() { m_recorded.clear(); }
    // Recorded operations whose text equals the given one.
    std::vector<RecordedOp> recordedText(const QString& text) const;

protected:
    struct Geometry {
        double dpiX = 96, dpiY = 96;
        double widthPx = 0, heightPx = 0; // printable area
    };
    virtual Geometry geometry() const = 0;
    // Called before any output: the printer opens its job here.
    virtual void beginOutput() {}
    // A text line would not fit below y on this page: the printer starts a
    // new one (and returns true), a picture box draws on.
    virtual bool breakPageForText(double yPx, double heightPx);
    virtual void send(DrawCommand&& command) = 0;
    virtual int pageNumber() const { return 0; }

    void record(RecordedOp op);
    RecordedOp makeOp(RecordedOp::Kind kind) const;
    // The metrics depend on the font and the device: call when the device
    // or its resolution changes.
    void deviceChanged();
    void resetState();
    // Every property back to its start value, the recording emptied.
    void resetDrawingState();

    double pxX(double x) const;
    double pxY(double y) const;

private:
    const DeviceMetrics& metrics() const;
    void printText(const QString& text, bool lineEnd);
    void printPart(const QString& part);
    void fontChanged() { m_metrics.reset(); }
    QColor penColor(long color) const;
    QPen makePen(const QColor& color, bool forBox) const;

    int m_scaleMode = vbTwips;
    double m_x = 0, m_y = 0;
    FontInfo m_font;
    bool m_fontTransparent = true;
    long m_foreColor = vbBlack;
    long m_backColor = vbWhite;
    long m_fillColor = vbBlack;
    int m_fillStyle = vbFSTransparent;
    int m_drawWidth = 1;
    int m_drawStyle = vbSolid;
    int m_drawMode = vbCopyPen;
    mutable std::optional<DeviceMetrics> m_metrics;
    mutable double m_metricsDpi = 0;
    std::vector<RecordedOp> m_recorded;
};

} // namespace printer
