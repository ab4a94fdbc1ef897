/*
 * Sets the printer's font for template printouts and prints constant texts in it. The basic font
 * is laid down first and the entry a text names goes over it, so whatever that entry leaves unset
 * stays as the basic font has it. A constant text picks its font through the same inner routine as
 * AsetaFontti. The only state is the printer's current font, which stays in force for what is
 * printed next.
 */
#include "printouts/documents/tulostusfontit.h"

#include "platform/printer/printerobject.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"

#include <cmath>

namespace kolvek {

namespace {

// Entries are keyed by number: txtFontName with 1 reads the key txtFontName(1).
QString fonttiasetus(const QString& avain, int kohta)
{
    return fe_LueIni(YritysKansio + QStringLiteral("fontit.oma"), QString(),
                     avain + QLatin1Char('(') + QString::number(kohta) + QLatin1Char(')'));
}

// Sizes are cut to whole points, 10.9 to 10; a result of 0 leaves the size in force.
int kokoluku(const QString& teksti)
{
    return int(std::trunc(fe_yleisval(teksti)));
}

void perusfontti()
{
    auto& p = printer::Printer();
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    p.setFontBold(false);
    p.setFontItalic(false);
    const QString nimi = fonttiasetus(QStringLiteral("txtFontName"), 1);
    // Without a face the rest of entry 1 is ignored too.
    if (nimi.isEmpty())
        return;
    p.setFontName(nimi);
    if (const int koko = kokoluku(fonttiasetus(QStringLiteral("txtFontSize"), 1)))
        p.setFontSize(koko);
    if (fonttiasetus(QStringLiteral("chkFontBold"), 1) == QLatin1String("1"))
        p.setFontBold(true);
    if (fonttiasetus(QStringLiteral("chkFontItalic"), 1) == QLatin1String("1"))
        p.setFontItalic(true);
}

void fontti(const QString& teksti)
{
    auto& p = printer::Printer();
    perusfontti();
    int kohta;
    if (teksti == QLatin1String("otsikko")) {
        p.setFontSize(14);
        p.setFontBold(true);
        kohta = 0;
    } else if (teksti == QLatin1String("normaali")) {
        kohta = 1;
    } else {
        // Entry 1 is the normal font, so numbers count from the one after it: "1" reads entry 2.
        kohta = int(std::lround(fe_yleisval(teksti) + 1));
    }
    if (teksti.isEmpty())
        return;
    const QString nimi = fonttiasetus(QStringLiteral("txtFontName"), kohta);
    if (!nimi.isEmpty()) {
        p.setFontName(nimi);
        // A named face starts regular, so a heading with a face of its own is bold only if its
        // entry says so.
        p.setFontBold(false);
    }
    if (const int koko = kokoluku(fonttiasetus(QStringLiteral("txtFontSize"), kohta)))
        p.setFontSize(koko);
    if (fonttiasetus(QStringLiteral("chkFontBold"), kohta) == QLatin1String("1"))
        p.setFontBold(true);
    if (fonttiasetus(QStringLiteral("chkFontItalic"), kohta) == QLatin1String("1"))
        p.setFontItalic(true);
}

} // namespace

void AsetaPerusfontti()
{
    suojattu(4050, "LrkGlobaalit", "AsetaPerusfontti", OsoitinEnnallaan, [] { perusfontti(); });
}

void AsetaFontti(const QString& teksti)
{
    suojattu(4049, "LrkGlobaalit", "AsetaFontti", OsoitinEnnallaan, [&] { fontti(teksti); });
}

void TulostaVakioteksti(const QString& teksti, const QString& lihavointi)
{
    suojattu(4051, "LrkGlobaalit", "TulostaVakioteksti", OsoitinEnnallaan, [&] {
        auto& p = printer::Printer();
        QString tulostettava = teksti;
        if (teksti.contains(QLatin1Char(']'))) {
            const QString maare = fe_Kentta(fe_Kentta(teksti, 2, QStringLiteral("[")), 1, QStringLiteral("]"));
            tulostettava = fe_Kentta(teksti, 1, QStringLiteral("["));
            fontti(maare);
        }
        // Mode "2" adds no bold but leaves on the bold that the font entry itself asked for.
        if (lihavointi != QLatin1String("2"))
            p.setFontBold(true);
        p.PrintNoLineEnd(tulostettava);
        p.setFontBold(false);
    });
}

} // namespace kolvek
