/*
 * Paints drawing commands immediately, on an image of its own or on a caller's device; both
 * constructors set m_device, and the painting goes through it.
 */
#include "platform/printer/imagesurface.h"

#include <QPaintDevice>
#include <QPainter>

namespace printer {

ImageSurface::ImageSurface(int widthPx, int heightPx, double dpi)
    : m_image(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_RGB32), m_dpi(dpi)
{
    // Dots per metre: 96 dpi gives 3779.5, stored as 3780.
    const int dpm = int(std::lround(dpi / 0.0254));
    m_image.setDotsPerMeterX(dpm);
    m_image.setDotsPerMeterY(dpm);
    m_image.fill(Qt::white);
    m_device = &m_image;
}

ImageSurface::ImageSurface(QPaintDevice* device) : m_device(device) {}

Surface::Geometry ImageSurface::geometry() const
{
    Geometry g;
    g.dpiX = m_device->logicalDpiX();
    g.dpiY = m_device->logicalDpiY();
    // m_dpi is 0 for a caller's device, which then reports its own resolution; an own image uses
    // the exact value given, since the logical one is a whole number.
    if (m_dpi > 0) {
        g.dpiX = m_dpi;
        g.dpiY = m_dpi;
    }
    g.widthPx = m_device->width();
    g.heightPx = m_device->height();
    return g;
}

void ImageSurface::send(DrawCommand&& command)
{
    QPainter painter(m_device);
    paintCommand(painter, command);
}

void ImageSurface::Cls()
{
    QPainter painter(m_device);
    painter.fillRect(QRect(0, 0, m_device->width(), m_device->height()), toQColor(BackColor()));
    resetState();
}

} // namespace printer
