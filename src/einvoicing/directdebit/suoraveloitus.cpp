/*
 * Keeps the problem log of a direct-debit run and prints a finished request file as a paper list.
 * The log calls share one SvLoki and have a fixed order: SvLogAloita sets the path and zeroes the
 * count, SvPulma adds a problem, and SvLogLopeta writes the total and offers to print the log. The
 * paper list does not use the log; SvPaperille reads the request file back line by line and lets
 * each line's first character decide what is printed. Columns stay on one row because the text
 * helpers restore the vertical position and only alas moves it down.
 */
#include "einvoicing/directdebit/suoraveloitus.h"

#include "platform/forms/msgbox.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/scale.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "platform/runtime/variant.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/teksti.h"
#include "shared/values/tunnisteet.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

const char* const Moduuli = "Suoraveloitus";

// These positions are valid only while the printer's scale is in centimetres, so a printing
// routine must set vbCentimeters before using them.
constexpr double Vasen = 1.0;  // cm
constexpr double Oikea = 18.5; // cm
constexpr double ViiteX = 7.5;
constexpr double TiliX = 13.0;

QString paivaJaAika()
{
    return vb::CStr(vb::Variant::fromDate(vb::Date())) + QStringLiteral(" kello ")
           + vb::CStr(vb::Variant::fromDate(vb::Time()));
}

QString viiva()
{
    return QString(77, u'-');
}

// The mode decides whether the file is begun afresh (Output) or continued (Append). It is closed
// after each call, so the lines already logged do not depend on the run reaching its end.
void lisaaLokiin(const QString& polku, vb::TextFile::Mode tila, const QStringList& rivit)
{
    vb::TextFile f(polku, tila);
    for (const QString& r : rivit)
        f.printLine(r);
    f.close();
}

printer::PrinterObject& P()
{
    return printer::Printer();
}

// Measured with the font in force, so a line step after the 14-point title is larger than one
// after the 10-point rows. The sample has both an ascender and a descender.
double riviKorkeus()
{
    return P().TextHeight(QStringLiteral("dq"));
}

// The step is in lines and may be a fraction: 1.1 leaves a tenth of a line between rows.
void alas(double riveja)
{
    P().setCurrentY(P().CurrentY() + riveja * riviKorkeus());
}

void tekstiVasemmalle(double x, const QString& teksti)
{
    // The vertical position is put back after printing, so the next column starts on the same row
    // whatever the print call did to it.
    const double y = P().CurrentY();
    P().setCurrentX(x);
    P().PrintNoLineEnd(teksti);
    P().setCurrentY(y);
}

// x is the right edge: the text starts its own width to the left of it, which lines up the ends of
// the amounts.
void tekstiPaattyen(double x, const QString& teksti)
{
    tekstiVasemmalle(x - P().TextWidth(teksti), teksti);
}

void vaakaviiva()
{
    P().Line(Vasen, P().CurrentY(), Oikea, P().CurrentY());
}

// "### ### ##0.00" without the blanks of its unused places: the amounts
// end at the column's right edge.
QString summa(const QString& sentit)
{
    // The file holds amounts as whole cents with leading zeros: "00000012345" is read as 12345 and
    // divided to 123.45 before formatting.
    return vb::Format(vb::Variant(vb::Val(sentit) / 100.0), QStringLiteral("### ### ##0.00")).trimmed();
}

// Prints the log as plain lines. It starts a print job of its own and gives up quietly when
// fe_AloitaTulostus refuses.
void tulostaLoki(const QString& polku)
{
    if (!fe_AloitaTulostus())
        return;
    printer::PrinterObject& p = P();
    p.setScaleMode(printer::vbCentimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    vb::TextFile f(polku, vb::TextFile::Input);
    QString rivi;
    while (f.readLine(rivi)) {
        p.setCurrentX(Vasen);
        p.Print(rivi);
    }
    f.close();
    p.EndDoc();
}

} // namespace

void SvLogAloita(SvLoki& loki, const QString& tiedosto)
{
    // The path and the count are set outside the guarded part, so the later calls find them in
    // order even if writing the heading fails.
    loki.polku = OhjelmaKansio + QStringLiteral("svlog.txt");
    loki.pulmia = 0;
    suojattu(8335, Moduuli, "SvLogAloita", OsoitinPalautetaan, [&] {
        // Output mode replaces the log of the previous run, so the file holds one run at a time.
        lisaaLokiin(loki.polku, vb::TextFile::Output,
                    {QStringLiteral("KOLVEK LASKUTUS Windows-ohjelma"), QStringLiteral("Versio: ") + VersioPaiva,
                     QStringLiteral("App.Path: ") + OhjelmaKansio, QStringLiteral("App.EXEName: ") + vb::exeName(),
                     QString(), QStringLiteral("SUORAVELOITUKSEN LUONTIRAPORTTI"),
                     QStringLiteral("Valtuutustiedosto: ") + tiedosto,
                     QStringLiteral("Käsittely aloitettu: ") + paivaJaAika(), viiva(),
                     QStringLiteral("Seuraavia laskuja/asiakkaita ei voitu liittää suoraveloituspyyntötiedostoon:"),
                     viiva()});
    });
}

void SvPulma(SvLoki& loki, const QString& teksti)
{
    // Counted before the line is written, so the total stays right even when the log cannot be
    // added to.
    ++loki.pulmia;
    suojattu(8337, Moduuli, "SvPulma", OsoitinPalautetaan, [&] {
        lisaaLokiin(loki.polku, vb::TextFile::Append, {QStringLiteral("Pulma: ") + teksti});
    });
}

void SvLogLopeta(SvLoki& loki, const QString& tiedosto)
{
    suojattu(8336, Moduuli, "SvLogLopeta", OsoitinPalautetaan, [&] {
        lisaaLokiin(loki.polku, vb::TextFile::Append,
                    {QStringLiteral("SUORAVELOITUSPYYNTÖTIEDOSTON LUONTI PÄÄTTYNYT"),
                     QStringLiteral("Valtuutustiedosto: ") + tiedosto,
                     QStringLiteral("Päättymisaika: ") + paivaJaAika(),
                     QStringLiteral("Virheitä: ") + QString::number(loki.pulmia) + QStringLiteral(" kpl")});
        // Cleared before the boxes below, which wait for the user.
        forms::setMousePointer(forms::vbDefault);
        // With no problems the log contains nothing to read up on, so neither its path nor
        // printing is offered.
        if (loki.pulmia == 0) {
            forms::MsgBox(QStringLiteral("Suoraveloitusvaltuutusten käsittely päättynyt. Ei pulmia."));
            return;
        }
        const QString kysymys = QStringLiteral("Suoraveloitusvaltuutusten käsittely päättynyt. Pulmia ")
                                + QString::number(loki.pulmia) + QStringLiteral(" kpl.") + u'\n'
                                + QStringLiteral("Pulmat on selostettu tiedostossa ") + loki.polku + u'\n'
                                + QStringLiteral("Tulostetaanko se heti paperille?");
        if (forms::MsgBox(kysymys, forms::vbYesNo) == forms::vbYes)
            tulostaLoki(loki.polku);
    });
}

// Draws the heading of a page and leaves the position just under the second rule, with the font at
// 10 points and not bold, ready for the rows. The scale and the font name must already be set.
void SvOtsikkoPaperille(const QString& tiedosto, const QString& palvelutunnus)
{
    suojattu(8338, Moduuli, "SvOtsikkoPaperille", OsoitinPalautetaan, [&] {
        printer::PrinterObject& p = P();
        p.setCurrentY(1.0);
        p.setFontSize(14);
        p.setFontBold(true);
        tekstiVasemmalle(Vasen, QStringLiteral("Suoraveloituspyyntö"));
        alas(1.1);
        p.setFontBold(false);
        tekstiVasemmalle(Vasen, Perustieto(QStringLiteral("NIMI")));
        alas(1.1);
        p.setFontSize(10);
        tekstiVasemmalle(Vasen, QStringLiteral("Palvelutunnus: ") + palvelutunnus);
        alas(1.1);
        tekstiVasemmalle(Vasen, QStringLiteral("Päivämäärä: ") + vb::CStr(vb::Variant::fromDate(vb::Date())));
        alas(1.1);
        tekstiVasemmalle(Vasen, QStringLiteral("Tiedosto: ") + tiedosto);
        alas(2.2);
        vaakaviiva();
        alas(0.2);
        // The four headings share a row, since the helpers do not move down; the amount's heading
        // ends at the right edge as the amounts do.
        tekstiVasemmalle(Vasen, QStringLiteral("Nimi"));
        tekstiVasemmalle(ViiteX, QStringLiteral("Viite"));
        tekstiVasemmalle(TiliX, QStringLiteral("Tili"));
        tekstiPaattyen(Oikea, QStringLiteral("Summa"));
        alas(1.1);
        alas(0.1);
        vaakaviiva();
        alas(0.1);
    });
}

void SvPaperille(const QString& tiedosto, const QString& palvelutunnus)
{
    suojattu(8333, Moduuli, "SvPaperille", OsoitinPalautetaan, [&] {
        // Nothing has been opened or drawn yet at this point, so a refusal can simply return.
        if (!fe_AloitaTulostus())
            return;
        printer::PrinterObject& p = P();
        siivoten(
            [&] {
                p.setScaleMode(printer::vbCentimeters);
                p.setFontName(QStringLiteral("Times New Roman"));
                p.setFontSize(10);
                p.setFontBold(false);
                p.setFontItalic(false);
                vb::TextFile f(tiedosto, vb::TextFile::Input);
                bool sivullaJotain = false;
                QString rivi;
                while (f.readLine(rivi)) {
                    // An empty line gives a null character, which matches no kind below, so the
                    // line is skipped like those of other kinds.
                    const QChar laji = rivi.isEmpty() ? QChar() : rivi.at(0);
                    if (laji == u'0') {
                        // A file may hold several batches, each on its own page. The test keeps
                        // the first batch from leaving a blank page before it.
                        if (sivullaJotain)
                            p.NewPage();
                        SvOtsikkoPaperille(tiedosto, palvelutunnus);
                        sivullaJotain = true;
                    } else if (laji == u'3' || laji == u'2') {
                        // Checked before the row is drawn: when less than a centimetre remains,
                        // the row goes to a new page under a repeated heading.
                        if (p.CurrentY() > p.ScaleHeight() - 1.0) {
                            p.NewPage();
                            SvOtsikkoPaperille(tiedosto, palvelutunnus);
                        }
                        // Positions in mid count from 0. The account is at 16-29, the amount at
                        // 30-40, the name at 58-76 and the reference at 77-96.
                        tekstiVasemmalle(Vasen, rivi.mid(58, 19).trimmed());
                        // The zeros are removed first, and the digits are then grouped in fives
                        // from the right, so 12345672 is printed as 123 45672. Trim drops the
                        // blanks of the unused groups.
                        tekstiVasemmalle(ViiteX, vb::Trim(vb::Format(vb::Variant(IlmanEtunollia(rivi.mid(77, 20))),
                                                                      QStringLiteral("&&&&& &&&&& &&&&& &&&&&"))));
                        tekstiVasemmalle(TiliX, NormTili(rivi.mid(16, 14)));
                        tekstiPaattyen(Oikea, summa(rivi.mid(30, 11)));
                        // The one move down that ends the row; the four columns above all rely on
                        // the position staying put until here.
                        alas(1.1);
                        sivullaJotain = true;
                    } else if (laji == u'9') {
                        alas(0.2);
                        vaakaviiva();
                        alas(0.1);
                        // A cancellation file keeps its count and total at
                        // 28-45 and zeros at 10-27.
                        const bool peruutus = vb::Val(rivi.mid(27, 6)) > 0;
                        // A count of 000002 at 28-33 marks a cancellation, and the total is taken
                        // from 34-45; with a count of zero it comes from 16-27. Both are in cents.
                        tekstiPaattyen(Oikea, QStringLiteral("Yhteensä:   ")
                                                  + summa(peruutus ? rivi.mid(33, 12) : rivi.mid(15, 12)));
                        alas(1.1);
                        sivullaJotain = true;
                    }
                }
                f.close();
                // The document is ended only after the whole file has been read, so all its
                // batches go out as one print job.
                p.EndDoc();
            },
            [&] { p.KillDoc(); });
    });
}

// Guards fe_IlmanEtunollia with an empty string as the default. SvPaperille passes the reference
// through it before grouping the digits.
QString IlmanEtunollia(const QString& teksti)
{
    return arvoSuojattu(8334, Moduuli, "IlmanEtunollia", OsoitinPalautetaan, QString(),
                        [&] { return fe_IlmanEtunollia(teksti); });
}

} // namespace kolvek
