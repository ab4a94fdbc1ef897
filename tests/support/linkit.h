#pragma once
// A file given to a road by its own name or through a symbolic link: the
// roads must read the file the link names.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testtuki {

// Its own name, an absolute link, or a relative link to a relative link (a
// chain).
enum class Linkkinimi { Oma, Linkki, Ketju };

inline const char* kuvaus(Linkkinimi nimi)
{
    return nimi == Linkkinimi::Oma      ? "by its own name"
           : nimi == Linkkinimi::Linkki ? "through an absolute link"
                                        : "through a relative link to a relative link";
}

// The name the road is given: the file itself, or `linkki` in the folder
// `kansio` (made when missing), the chain's middle link beside it.
inline QString linkkina(const QString& tiedosto, Linkkinimi nimi, const QString& kansio, const QString& linkki)
{
    if (nimi == Linkkinimi::Oma)
        return tiedosto;
    QDir().mkpath(kansio);
    const QString polku = kansio + linkki;
    if (nimi == Linkkinimi::Linkki) {
        EXPECT_TRUE(QFile::link(tiedosto, polku));
    } else {
        const QString vali = linkki + QStringLiteral(".vali");
        EXPECT_TRUE(QFile::link(QDir(kansio).relativeFilePath(tiedosto), kansio + vali));
        EXPECT_TRUE(QFile::link(vali, polku));
    }
    return polku;
}

// Something planted at a name the program makes for itself: "linkki" a
// symbolic link to `ulkona`, "kova linkki" another name of it, "putki" a
// named pipe. True when it stands there.
inline bool istuta(const char* laji, const QString& ulkona, const QString& nimi)
{
    const QByteArray n = QFile::encodeName(nimi);
    if (qstrcmp(laji, "linkki") == 0)
        return ::symlink(QFile::encodeName(ulkona).constData(), n.constData()) == 0;
    if (qstrcmp(laji, "kova linkki") == 0)
        return ::link(QFile::encodeName(ulkona).constData(), n.constData()) == 0;
    return ::mkfifo(n.constData(), 0666) == 0;
}

} // namespace testtuki
