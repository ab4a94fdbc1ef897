// The password file's line: whether a password is set, and whether one matches.
// The input is the line as the login reads it from the file. A line that is
// no hash of ours matches nothing; every check must end promptly whatever
// hash parameters the line names (a timeout is a finding).

#include "tuki.h"

#include "platform/runtime/textfile.h"
#include "shell/startup/kirjautuminen.h"

using namespace sumeistus;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    alusta<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Read as fe_LueSalasanatiedosto reads it, from the scratch folder
    // rather than the program's own.
    const QString polku = kansio() + QString::fromLatin1(kolvek::PaaSalasanatiedosto);
    kirjoita(polku, data, size);
    QString rivi;
    if (!hiljaa([&] {
            const QStringList rivit = vb::readLines(polku);
            rivi = rivit.isEmpty() ? QString() : rivit.first().trimmed();
        }))
        return 0;
    (void)kolvek::fe_OnkoSalasanaAsetettu(rivi);
    if (kolvek::fe_SalasanaTasmaa(QString(), rivi))
        loydos(QStringLiteral("an empty password matches the line \"%1\"").arg(rivi));
    (void)kolvek::fe_SalasanaTasmaa(QStringLiteral("salasana"), rivi);
    return 0;
}
