/*
 * Loads image files into pictures and gives their size from the pixel count at a fixed resolution.
 */
#include "platform/printer/picture.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

#include <QFileInfo>
#include <QImageReader>

namespace printer {

Picture::Picture(QImage image) : m_image(std::move(image)) {}

double Picture::Width() const
{
    // An inch is 2540 units, so 96 pixels give 2540 and 48 give 1270.
    return m_image.width() * 2540.0 / pixelsPerInch;
}

double Picture::Height() const
{
    return m_image.height() * 2540.0 / pixelsPerInch;
}

Picture LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString p = vb::resolvePath(path);
    const QFileInfo info(p);
    if (!info.exists() || info.isDir())
        vb::raise(53, {}, p);
    QImageReader reader(p);
    // The file's content decides the format, so a wrong extension does not stop it loading.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        vb::raise(481, {}, p);
    return Picture(std::move(image));
}

} // namespace printer
