/*
 * Drives the printer for the invoicing lists through one shared page frame. A list calls aloita,
 * sets one pair of margins, prints its heading, tests vaihdaSivu as its rows go down the page and
 * ends with lopeta. The margins are 0 until set, and both the footer and the page-break test read
 * them. Positions are in centimetres and row heights follow the current font, so aloita has to
 * come before the other page calls.
 */
#include "journals/lists/lstulosta.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/printer/printerobject.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

printer::PrinterObject& tulostin()
{
    return printer::Printer();
}

} // namespace

double Rivikorkeus(double kerroin)
{
    return kerroin * tulostin().TextHeight(QStringLiteral("dq"));
}

void TulostaOikeaan(double reuna, const QString& teksti)
{
    printer::PrinterObject& p = tulostin();
    // The width is measured in the font in force, so set the font first: a text 2.5 cm wide that
    // must end at 19.0 starts at 16.5.
    p.setCurrentX(reuna - p.TextWidth(teksti));
    p.PrintNoLineEnd(teksti);
}

void TulostaKohtaan(double x, const QString& teksti)
{
    printer::PrinterObject& p = tulostin();
    p.setCurrentX(x);
    p.PrintNoLineEnd(teksti);
}

void EiTulostettavaa()
{
    // The pointer goes back first, or the hourglass would stay while the box waits for an answer.
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Ei tulostettavaa"));
}

void SuljeVirheessa(jet::Recordset& rs, jet::Database& db)
{
    nielaise("the list's report tells what went wrong", [&] {
        // The record set is closed before the database it was opened from, and either may still be
        // unopened when the list fails.
        if (rs)
            rs.Close();
        if (db)
            db.Close();
    });
}

void LopetaListaVirheessa(jet::Recordset& rs, jet::Database& db)
{
    SuljeVirheessa(rs, db);
    se_LopetaTyoVirheessa();
}

void LsTulosta::AsetaMLEV()
{
    suojattu(5004, LsTulostaModuuli, "AsetaMLEV", OsoitinPalautetaan, [this] {
        m_vasen = 1.0f;
        m_oikea = 1.0f;
        m_ala = 2.5f;
    });
}

void LsTulosta::AsetaMLEValv()
{
    suojattu(5003, LsTulostaModuuli, "AsetaMLEValv", OsoitinPalautetaan, [this] {
        m_vasen = 1.0f;
        m_oikea = 0.0f;
        m_ala = 2.5f;
    });
}

void LsTulosta::PiirraViiva()
{
    suojattu(5005, LsTulostaModuuli, "PiirraViiva", OsoitinPalautetaan, [] {
        if (fe_TulostusKatkennut())
            return;
        printer::PrinterObject& p = tulostin();
        // At a text height of 0.4 cm the rule lies 0.44 cm down and the next text starts 0.08 cm
        // under it.
        p.setCurrentY(p.CurrentY() + Rivikorkeus(1.1));
        const double y = p.CurrentY();
        p.Line(1.0, y, 19.8, y);
        p.setCurrentY(p.CurrentY() + Rivikorkeus(0.2));
    });
}

void LsTulosta::TulostaFooter()
{
    kasitellen([this] {
        if (fe_TulostusKatkennut())
            return;
        TulostaSivunAlaosa(m_vasen, m_ala, m_oikea, true);
    }, [] {
        se_LopetaTyoVirheessa();
        raportoi(5007, LsTulostaModuuli, "TulostaFooter", OsoitinPalautetaan);
    });
}

bool LsTulosta::aloita()
{
    // Asked before anything is changed, so a refusal leaves the pointer and the printer's font and
    // scale as they were.
    if (!fe_AloitaTulostus())
        return false;
    forms::setMousePointer(forms::vbHourglass);
    printer::PrinterObject& p = tulostin();
    p.setScaleMode(printer::vbCentimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    p.setFontTransparent(false);
    return true;
}

void LsTulosta::yhteinenOtsikko(const QString& otsikko)
{
    printer::PrinterObject& p = tulostin();
    p.setCurrentX(1.0);
    p.setCurrentY(1.0);
    p.PrintNoLineEnd(YritysNimi);
    const QString tiedosto = YritysKansio + QStringLiteral("tulpvm.oma");
    // Only the exact value "0" leaves the date out.
    if (fe_LueIniHiljaa(tiedosto, QString(), QStringLiteral("chkTulostetaan")) != QLatin1String("0")) {
        const QString pvm = fe_LueIniHiljaa(tiedosto, QString(), QStringLiteral("txtTulostuspaiva"));
        TulostaOikeaan(19.0, pvm);
    }
    // The first call ends the line of the name and date, the second leaves an empty one.
    p.Print();
    p.Print();
    const double koko = p.FontSize();
    p.setFontSize(14);
    p.setFontBold(true);
    p.setCurrentX(1.0);
    p.Print(otsikko);
    p.Print();
    p.setFontSize(koko);
    p.setFontBold(false);
}

bool LsTulosta::rajanAlla(double vara) const
{
    const printer::PrinterObject& p = tulostin();
    // With a height of 29.7 cm, a bottom margin of 2.5, a reserve of 1.5 and a text height of 0.4,
    // the limit is 29.7 - 2.5 - 0.6 = 26.6 cm.
    return p.CurrentY() > p.ScaleHeight() - m_ala - Rivikorkeus(vara);
}

bool LsTulosta::vaihdaSivu(double vara, const std::function<void()>& otsikko)
{
    if (!rajanAlla(vara))
        return false;
    TulostaFooter();
    // The footer can fail and end the job, so this is asked again before a new page. The result is
    // true here too, without a new page or heading.
    if (fe_TulostusKatkennut())
        return true;
    tulostin().NewPage();
    otsikko();
    return true;
}

void LsTulosta::lopeta()
{
    TulostaFooter();
    // Reset before the test below, so a broken job gets its normal pointer back as well.
    forms::setMousePointer(forms::vbDefault);
    if (fe_TulostusKatkennut())
        return;
    tulostin().EndDoc();
}

} // namespace kolvek
