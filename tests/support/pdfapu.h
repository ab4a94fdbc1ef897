#pragma once
// Reading back what the PDF printer wrote: page count and page sizes from
// the file itself, a rendering through pdftoppm when it is installed.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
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

inline bool pdftotextLoytyy()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of every page, laid out as on the paper; "" on failure.
inline QString teksti(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One word of a page as pdftotext reads it: its box in points from the
// page's top left corner.
struct Sana {
    int sivu = 0; // 1-based
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    QString teksti;
};

// Every word of every page with its box (pdftotext -bbox); empty on
// failure. A run of glyphs set too close to the next one reads as one word.
inline QList<Sana> sanat(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    static const QRegularExpression osa(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Sana> tulos;
    int sivu = 0;
    auto it = osa.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++sivu;
            continue;
        }
        QString teksti = m.captured(5);
        teksti.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        tulos.append({sivu, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), teksti});
    }
    return tulos;
}

// With KOLVEK_TULOSTE set, the PDF is kept there under `nimi` and its pages
// rendered beside it at 80 dpi for a look.
inline void tallennaKatsottavaksi(const QString& pdf, const QString& nimi)
{
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    if (kansio.isEmpty())
        return;
    const QString kohde = kansio + QLatin1Char('/') + nimi + QStringLiteral(".pdf");
    QFile::remove(kohde);
    QFile::copy(pdf, kohde);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), kohde,
                                         kansio + QLatin1Char('/') + nimi});
    p.waitForFinished(60000);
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
