// One main for every test program: a QApplication on the offscreen platform.

#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Without XDG_RUNTIME_DIR Qt warns on every start. The program makes itself
// a private runtime folder (forms::ensureRuntimeDir), but not every test
// program links forms, so the tests make the same one here: runtime-<user>
// in the temporary folder, ours and mode 0700, else a fresh one.
void asetaAjonaikainenKansio()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    QByteArray tmp = qgetenv("TMPDIR");
    if (!tmp.startsWith('/'))
        tmp = "/tmp";
    while (tmp.size() > 1 && tmp.endsWith('/'))
        tmp.chop(1);
    const passwd* pw = ::getpwuid(::geteuid());
    const QByteArray kayttaja = pw && pw->pw_name ? QByteArray(pw->pw_name) : QByteArray::number(::geteuid());
    QByteArray kansio = tmp + "/runtime-" + kayttaja;
    struct stat st;
    const bool oma = ::mkdir(kansio.constData(), 0700) == 0
                     || (::lstat(kansio.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid());
    if (!oma || ::chmod(kansio.constData(), 0700) != 0) {
        kansio += "-XXXXXX";
        if (!::mkdtemp(kansio.data()))
            return;
    }
    qputenv("XDG_RUNTIME_DIR", kansio);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    asetaAjonaikainenKansio();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kolvek Laskutus"));
    return RUN_ALL_TESTS();
}
