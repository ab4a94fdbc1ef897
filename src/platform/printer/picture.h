#pragma once
// Pictures for PaintPicture: what LoadPicture reads (bmp, jpg, gif, png,
// ico and whatever else the image plug-ins read).

#include <QImage>
#include <QString>

namespace printer {

class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image);

    bool isNull() const { return m_image.isNull(); }
    const QImage& image() const { return m_image; }

    // Size in HIMETRIC units (0.01 mm), as the old picture object gave it.
    // Raster pictures count 96 pixels to the inch, whatever the file says.
    double Width() const;
    double Height() const;

    static constexpr double pixelsPerInch = 96.0;

private:
    QImage m_image;
};

// Reads a picture file. An empty name gives an empty picture; a missing
// file raises 53 and a file that is no readable picture 481.
Picture LoadPicture(const QString& path);

} // namespace printer
