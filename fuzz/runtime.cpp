// The runtime's conversions: Format, CDate, IsDate, DateValue, Val and CDbl.
// The input is "value", a line end, then "format". The value is formatted as
// text, as a number and as a date where it is one; both parts go through
// the conversions too. IsDate must say whether CDate and DateValue accept a
// text.

#include "tuki.h"

#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"

using namespace sumeistus;

namespace {

void muunnokset(const QString& s)
{
    const bool onPaiva = vb::IsDate(s);
    double paiva = 0;
    const bool cdate = hiljaa([&] { paiva = vb::CDate(s); });
    const bool datevalue = hiljaa([&] { (void)vb::DateValue(s); });
    if (onPaiva != cdate)
        loydos(QStringLiteral("IsDate says %1 but CDate %2: \"%3\"")
                   .arg(onPaiva ? QStringLiteral("yes") : QStringLiteral("no"),
                        cdate ? QStringLiteral("accepts it") : QStringLiteral("refuses it"), s));
    if (onPaiva && !datevalue)
        loydos(QStringLiteral("IsDate says yes but DateValue refuses: \"%1\"").arg(s));
    if (cdate)
        hiljaa([&] { (void)vb::Format(vb::Variant::fromDate(paiva)); });
    hiljaa([&] { (void)vb::Val(s); });
    hiljaa([&] { (void)vb::CDbl(s); });
    hiljaa([&] { (void)vb::Variant(s).isNumeric(); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    alusta<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString syote = teksti(data, size);
    const qsizetype raja = syote.indexOf(QLatin1Char('\n'));
    const QString arvo = raja < 0 ? syote : syote.left(raja);
    const QString muoto = raja < 0 ? QString() : syote.mid(raja + 1);

    muunnokset(arvo);
    if (raja >= 0)
        muunnokset(muoto);

    hiljaa([&] { (void)vb::Format(vb::Variant(arvo), muoto); });
    hiljaa([&] { (void)vb::Format(vb::Variant::Null(), muoto); });
    hiljaa([&] { (void)vb::Format(vb::Variant(), muoto); });
    hiljaa([&] { (void)vb::Format(vb::Variant(true), muoto); });
    double luku = 0;
    if (hiljaa([&] { luku = vb::Val(arvo); })) {
        hiljaa([&] { (void)vb::Format(vb::Variant(luku), muoto); });
        hiljaa([&] { (void)vb::formatNumber(luku, muoto); });
        hiljaa([&] { (void)vb::Format(vb::Variant::fromCurrency(luku), muoto); });
        hiljaa([&] { (void)vb::formatDate(luku, muoto); });
    }
    double paiva = 0;
    if (hiljaa([&] { paiva = vb::CDate(arvo); })) {
        hiljaa([&] { (void)vb::Format(vb::Variant::fromDate(paiva), muoto); });
        hiljaa([&] { (void)vb::formatDate(paiva, muoto); });
    }
    return 0;
}
