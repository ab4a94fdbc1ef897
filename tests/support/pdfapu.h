#pragma once
// Reading back what the PDF printer wrote: page count and page sizes from
// the file itself, a rendering through pdftoppm when it is installed.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace pdfapu {

inline QByteArray lue(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "/MediaBox [0 0 w h]" of every page, in points, in page order.
inline QList<QSizeF> sivukoot(const QString& polku)
{
    QList<QSizeF> koot;
    static const QRegularExpression media(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    auto it = media.globalMatch(QString::fromLatin1(lue(polku)));
    while (it.hasNext()) {
        const auto m = it.next();
        koot.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return koot;
}

inline bool pdftoppmLoytyy()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The page rendered at the given resolution without smoothing of vector
// edges, optionally only the rectangle at (x, y) of w x h pixels; null on
// failure.
inline QImage renderoi(const QString& pdf, int sivu, int dpi, const QString& png,
                       const QRect& alue = QRect())
{
    QString stem = png;
    stem.chop(4);
    QStringList args{QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                     QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-f"),
                     QString::number(sivu), QStringLiteral("-l"), QString::number(sivu),
                     QStringLiteral("-singlefile")};
    if (!alue.isNull())
        args << QStringLiteral("-x") << QString::number(alue.x()) << QStringLiteral("-y")
             << QString::number(alue.y()) << QStringLiteral("-W") << QString::number(alue.width())
             << QStringLiteral("-H") << QString::number(alue.height());
    args << pdf << stem;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(png);
}

} // namespace pdfapu
