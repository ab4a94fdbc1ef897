// Start-up: the private runtime folder Qt wants, made safely in a shared
// temporary folder, and telling whether a window system is named at all.

#include "platform/forms/application.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Sets environment variables for one test and puts them back afterwards.
class Ymparisto {
public:
    ~Ymparisto()
    {
        // Undone newest first, since a name set twice has two entries. If A was unset, then set to
        // 1 and to 2, the entries hold "unset" and "1"; the older one is applied last and leaves A
        // unset again.
        for (auto it = m_vanhat.rbegin(); it != m_vanhat.rend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    void aseta(const char* nimi, const std::optional<QByteArray>& arvo)
    {
        // The old value must be read before it is overwritten. qgetenv gives an empty array for
        // both an unset and an empty variable, so the set check is what keeps the two apart.
        m_vanhat.emplace_back(nimi, qEnvironmentVariableIsSet(nimi) ? std::optional(qgetenv(nimi)) : std::nullopt);
        if (arvo)
            qputenv(nimi, *arvo);
        else
            qunsetenv(nimi);
    }

private:
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_vanhat;
};

struct Tila {
    bool kansio = false; // a real folder, not a link
    uid_t omistaja = 0;
    mode_t oikeudet = 0;
};

Tila tila(const QString& polku)
{
    struct stat st;
    // lstat looks at the link itself, so a link to a folder does not count as a folder. A path
    // that can't be read gives the default Tila: no folder, mode 0.
    if (::lstat(QFile::encodeName(polku).constData(), &st) != 0)
        return {};
    // The mask drops the file type and keeps the sticky and set-id bits, so 01700 would not pass
    // for 0700.
    return {S_ISDIR(st.st_mode), st.st_uid, st.st_mode & 07777};
}

bool yksityinen(const QString& polku)
{
    const Tila t = tila(polku);
    // The mode must match exactly: 0500 fails just as 0755 does.
    return t.kansio && t.omistaja == ::geteuid() && t.oikeudet == 0700;
}

class Ajonaikainen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_juuri.isValid());
        tmp = m_juuri.path() + "/tmp";
        ASSERT_TRUE(QDir().mkpath(tmp));
        ::chmod(QFile::encodeName(tmp).constData(), 01777);
        // QDir::tempPath reads TMPDIR on Unix, which keeps the tests out of the machine's real
        // temporary folder.
        m_ymparisto.aseta("TMPDIR", QFile::encodeName(tmp));
    }

public:
    // The runtime folder made for this user in the temporary folder when
    // it is free: the same on every start.
    QString oma()
    {
        // Cleared before the call so that an earlier folder isn't taken as given, and again after
        // it because ensureRuntimeDir leaves its result in the variable.
        m_ymparisto.aseta("XDG_RUNTIME_DIR", std::nullopt);
        const QString kansio = forms::ensureRuntimeDir();
        m_ymparisto.aseta("XDG_RUNTIME_DIR", std::nullopt);
        return kansio;
    }

    QString kansio(const QString& nimi, mode_t oikeudet)
    {
        const QString polku = m_juuri.path() + "/" + nimi;
        // mkpath also succeeds on a folder that exists, and its mode depends on the umask; the
        // chmod after it gives the exact mode either way.
        EXPECT_TRUE(QDir().mkpath(polku));
        ::chmod(QFile::encodeName(polku).constData(), oikeudet);
        return polku;
    }

    static bool annaMuulle(const QString& polku)
    {
        // Only root may give a folder away. For an ordinary user this is false and the folder
        // stays as it was.
        return ::geteuid() == 0 && ::chown(QFile::encodeName(polku).constData(), 65534, 65534) == 0;
    }

    QString kaynnista(const std::optional<QString>& annettu)
    {
        // nullopt unsets the variable, while an empty string sets it to an empty value; the
        // "unset" and "empty" cases differ only here.
        m_ymparisto.aseta("XDG_RUNTIME_DIR", annettu ? std::optional(QFile::encodeName(*annettu)) : std::nullopt);
        return forms::ensureRuntimeDir();
    }

    QString tmp;
    Ymparisto m_ymparisto;

private:
    QTemporaryDir m_juuri;
};

TEST_F(Ajonaikainen, AnUnsetOrUnusableFolderIsReplacedByAPrivateOneInTheTemporaryFolder)
{
    struct Tapaus {
        const char* nimi;
        // A function, so that the file, folder or link is made inside the running test, when its
        // case comes up; nullopt means the variable is left unset.
        std::function<std::optional<QString>(Ajonaikainen&)> annettu;
        bool vainPaakayttaja = false;
    };
    // The cases share one tmp, so from the second one on the folder made by the first is already
    // there and has to be accepted again.
    const std::vector<Tapaus> tapaukset = {
        {"unset", [](Ajonaikainen&) { return std::nullopt; }},
        {"empty", [](Ajonaikainen&) { return QString(); }},
        {"relative", [](Ajonaikainen&) { return QStringLiteral("runtime"); }},
        {"missing", [](Ajonaikainen& t) { return t.tmp + "/ei-ole"; }},
        {"a file", [](Ajonaikainen& t) {
             QFile f(t.tmp + "/tiedosto");
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             return f.fileName();
         }},
        {"open to others", [](Ajonaikainen& t) { return t.kansio("avoin", 0755); }},
        {"a link to a private folder", [](Ajonaikainen& t) {
             // The target would pass on its own, being ours and 0700, so it is the link alone that
             // must cause the refusal.
             const QString linkki = t.tmp + "/linkki";
             EXPECT_TRUE(QFile::link(t.kansio("kohde", 0700), linkki));
             return linkki;
         }},
        {"someone else's", [](Ajonaikainen& t) {
             const QString k = t.kansio("muun", 0700);
             return annaMuulle(k) ? std::optional(k) : std::nullopt;
         }, true},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        if (c.vainPaakayttaja && ::geteuid() != 0)
            continue;
        const std::optional<QString> annettu = c.annettu(*this);
        const Tila ennen = annettu ? tila(*annettu) : Tila{};
        const QString kansio = kaynnista(annettu);
        EXPECT_EQ(QFileInfo(kansio).path(), tmp);
        EXPECT_TRUE(QFileInfo(kansio).fileName().startsWith("runtime-")) << kansio.toStdString();
        EXPECT_TRUE(yksityinen(kansio));
        EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), QFile::encodeName(kansio));
        // What was given is left as it was, and a missing one is not made.
        if (annettu && !annettu->isEmpty()) {
            const Tila jalkeen = tila(*annettu);
            EXPECT_EQ(jalkeen.kansio, ennen.kansio);
            EXPECT_EQ(jalkeen.oikeudet, ennen.oikeudet);
        }
        EXPECT_FALSE(QFileInfo::exists(tmp + "/ei-ole"));
        // The next start takes the same folder.
        EXPECT_EQ(kaynnista(annettu), kansio);
    }
}

TEST_F(Ajonaikainen, APrivateFolderOfOurOwnIsKept)
{
    // Made beside tmp, not in it, so that tmp stays empty unless ensureRuntimeDir adds something.
    const QString annettu = kansio("oma", 0700);
    EXPECT_EQ(kaynnista(annettu), annettu);
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), QFile::encodeName(annettu));
    EXPECT_TRUE(QDir(tmp).isEmpty()) << "nothing made in the temporary folder";
}

TEST_F(Ajonaikainen, TheTemporaryFolderNameIsClosedWhenOursAndPassedOverWhenNot)
{
    // The name is learnt by having the folder made; it is then removed so that the next call must
    // create it under the umask below.
    const QString nimi = oma();
    ASSERT_FALSE(nimi.isEmpty());
    ASSERT_TRUE(QDir(nimi).removeRecursively());

    // Made with the umask or left open earlier: ours, so closed again.
    const mode_t vanha = ::umask(0277);
    // Under umask 0277 a mkdir asking for 0700 yields 0500, so the right mode needs a chmod as
    // well. The umask belongs to the whole process and is put back before anything is checked.
    const QString suljettu = oma();
    ::umask(vanha);
    EXPECT_EQ(suljettu, nimi);
    EXPECT_TRUE(yksityinen(nimi));
    ::chmod(QFile::encodeName(nimi).constData(), 0777);
    EXPECT_EQ(oma(), nimi);
    EXPECT_TRUE(yksityinen(nimi));

    // A link or a file under the name, or a folder of someone else: a
    // fresh folder beside it, and the name's owner's things untouched.
    const QString kohde = kansio("kohde", 0755);
    std::vector<std::pair<const char*, std::function<bool()>>> valtaajat = {
        {"a link", [&] { return QFile::link(kohde, nimi); }},
        {"a file", [&] {
             QFile f(nimi);
             return f.open(QIODevice::WriteOnly);
         }},
        {"someone else's folder", [&] {
             return QDir().mkdir(nimi) && annaMuulle(nimi) && ::chmod(QFile::encodeName(nimi).constData(), 0777) == 0;
         }},
    };
    for (const auto& [kuvaus, valtaa] : valtaajat) {
        SCOPED_TRACE(kuvaus);
        // Removes a file or a link but not a folder, which the next line takes. The link must go
        // first, or the recursive removal would reach into kohde through it.
        QFile::remove(nimi);
        QDir(nimi).removeRecursively();
        if (!valtaa())
            continue; // someone else's only as root
        const QString uusi = oma();
        EXPECT_NE(uusi, nimi);
        EXPECT_TRUE(uusi.startsWith(nimi + "-")) << uusi.toStdString();
        EXPECT_TRUE(yksityinen(uusi));
        // What took the name must not have been turned into a private folder of ours.
        EXPECT_FALSE(yksityinen(nimi));
        EXPECT_EQ(tila(kohde).oikeudet, mode_t(0755));
        QDir(uusi).removeRecursively();
    }
}

TEST(Ikkunajarjestelma, AWindowSystemIsNamedByTheEnvironmentOrThePlatformArgument)
{
    struct Tapaus {
        const char* nimi;
        // In these three a null pointer means unset and "" means set but empty; neither names a
        // window system.
        const char* alusta;
        const char* naytto;
        const char* wayland;
        std::vector<const char*> argumentit;
        bool odotus;
    };
    const std::vector<Tapaus> tapaukset = {
        {"nothing", nullptr, nullptr, nullptr, {}, false},
        {"all empty", "", "", "", {}, false},
        {"X display", nullptr, ":0", nullptr, {}, true},
        {"Wayland", nullptr, nullptr, "wayland-0", {}, true},
        {"platform chosen", "offscreen", nullptr, nullptr, {}, true},
        {"-platform argument", nullptr, nullptr, nullptr, {"-platform", "offscreen"}, true},
        {"--platform argument", nullptr, nullptr, nullptr, {"laskutus", "--platform", "xcb"}, true},
        {"-platform without a name", nullptr, nullptr, nullptr, {"-platform"}, false},
        {"other arguments", nullptr, nullptr, nullptr, {"laskutus"}, false},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        // Made anew for each case, so its destructor restores the variables before the next one.
        Ymparisto y;
        const auto arvo = [](const char* a) { return a ? std::optional(QByteArray(a)) : std::nullopt; };
        y.aseta("QT_QPA_PLATFORM", arvo(c.alusta));
        y.aseta("DISPLAY", arvo(c.naytto));
        y.aseta("WAYLAND_DISPLAY", arvo(c.wayland));
        // The program name fills argv[0]; argumentit holds only what follows it.
        std::vector<char*> argv = {const_cast<char*>("kolvek")};
        for (const char* a : c.argumentit)
            argv.push_back(const_cast<char*>(a));
        // argv has no closing null pointer, so the count is the only bound: with a lone
        // "-platform" it is 2, and argv[2] must not be read.
        EXPECT_EQ(forms::windowSystemNamed(static_cast<int>(argv.size()), argv.data()), c.odotus);
    }
}

} // namespace
