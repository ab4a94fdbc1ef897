// The Finvoice viewer's reading of a file of messages: the list and the cut-out messages.
// The input is the file. Its list must hold one entry per line starting a
// message (one with "<finvoice" in any case), each of four parts; each of
// the first messages (up to five) must cut out into a file that holds its
// start line, and the number after the last must cut out nothing. A file
// the reader refuses (vb::Error) is no finding.

#include "tuki.h"

#include "einvoicing/viewer/finvoicekatselu.h"

#include <QApplication>
#include <QList>

using namespace sumeistus;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    alusta<QApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString lahde = kansio() + QStringLiteral("laskut.xml");
    const QString ulos = kansio() + QStringLiteral("katselu/");
    kirjoita(lahde, data, size);

    int alkuja = 0;
    for (const QByteArray& rivi : QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n'))
        if (rivi.toLower().contains("<finvoice"))
            ++alkuja;

    QStringList luettelo;
    if (!hiljaa([&] { luettelo = kolvek::fe_FinvoiceLuettelo(lahde); }))
        return 0;
    if (luettelo.size() != alkuja)
        loydos(QStringLiteral("%1 entries for %2 message starts").arg(luettelo.size()).arg(alkuja));
    for (const QString& e : luettelo)
        if (e.count(QStringLiteral(" - ")) < 3)
            loydos(QStringLiteral("an entry without its four parts: ") + e);

    const int koeteltavia = qMin(alkuja, 5);
    for (int n = 1; n <= koeteltavia + 1; ++n) {
        const QString nimi = QStringLiteral("ote%1.xml").arg(n);
        QFile::remove(ulos + nimi);
        bool erotettu = false;
        if (!hiljaa([&] { erotettu = kolvek::ErotaFinvoice(n, nimi, ulos, lahde, 3); }))
            loydos(QStringLiteral("message %1 of a file the list read could not be cut out").arg(n));
        if (n > alkuja) {
            if (erotettu || QFile::exists(ulos + nimi))
                loydos(QStringLiteral("message %1 cut out of a file of %2").arg(n).arg(alkuja));
            continue;
        }
        QFile f(ulos + nimi);
        if (!erotettu || !f.open(QIODevice::ReadOnly) || !f.readAll().toLower().contains("<finvoice"))
            loydos(QStringLiteral("message %1 not cut out whole").arg(n));
    }
    return 0;
}
