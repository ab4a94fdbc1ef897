/*
 * Checks the program's folder, names and user, and environment variables that can be looked up,
 * set and emptied.
 */
#include "platform/runtime/environment.h"
#include "platform/runtime/folders.h"
#include "support/kansiot.h"

using namespace vb;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

class Ymparisto : public testtuki::KansioTesti {};

} // namespace

TEST_F(Ymparisto, EnvironAndAppPropertiesGiveTheProgramFolderTitleAndTemporaryFolder)
{
    EXPECT_EQ(appPath(), ohjelmaKansio());
    // Environ gives the folder without the closing slash that temporaryFolder() has; the
    // lower-case "tmp" below finds it too.
    EXPECT_EQ(Environ(u("TEMP")) + u'/', temporaryFolder());
    EXPECT_EQ(Environ(u("tmp")) + u'/', temporaryFolder());
    setEnviron(u("KOLVEK_TESTI"), u("arvo"));
    EXPECT_EQ(Environ(u("KOLVEK_TESTI")), u("arvo"));
    setEnviron(u("KOLVEK_TESTI"), QString());
    EXPECT_EQ(Environ(u("KOLVEK_TESTI")), QString());
    EXPECT_EQ(exeName(), u("kolvek"));
    EXPECT_EQ(appTitle(), u("Kolvek Laskutus"));
    EXPECT_FALSE(userName().isEmpty());
}
