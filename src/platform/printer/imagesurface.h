#pragma once
// A picture box's drawing surface: the printer's operations painted at once
// on an image (or any paint device) at its own resolution, for previews.

#include "platform/printer/surface.h"

#include <QImage>

class QPaintDevice;

namespace printer {

class ImageSurface : public Surface {
public:
    // An image of the given size in pixels at dpi dots per inch (the screen:
    // 96, i.e. 15 twips per pixel), cleared to white.
    ImageSurface(int widthPx, int heightPx, double dpi = 96.0);
    // Paints on a device owned by the caller; it must outlive the surface.
    explicit ImageSurface(QPaintDevice* device);

    QImage& image() { return m_image; }
    const QImage& image() const { return m_image; }

    // Clears to BackColor and puts the current point at the top left.
    void Cls();

protected:
    Geometry geometry() const override;
    void send(DrawCommand&& command) override;

private:
    QImage m_image;
    QPaintDevice* m_device = nullptr;
    double m_dpi = 0; // of the own image
};

} // namespace printer
