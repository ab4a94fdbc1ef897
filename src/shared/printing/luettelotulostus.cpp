/*
 * Prints a record set as a column list in one print job, with a heading on each page and a sum row
 * at the end. Each row is walked field by field, and every array entry belongs to the field of the
 * same index. Heading, rows and sums place their cells with the same two functions, so that the
 * columns line up. The printer object and LuettelonAlareuna are shared state: scale, font and
 * bottom margin must be set before the first heading. Heading and footer handle their own failures
 * by ending the job, so the main loop asks fe_TulostusKatkennut after them and leaves without
 * EndDoc.
 */
#include "shared/printing/luettelotulostus.h"

#include "platform/forms/msgbox.h"
#include "platform/jet/field.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/savedstate.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/pyoristys.h"

#include <optional>

namespace kolvek {

namespace {

const QString Moduuli = QStringLiteral("KoRsTulosta");
// Sample for measuring the line height: one letter rises above the line's middle and the other
// goes below the baseline.
const QString Naytemerkit = QStringLiteral("dq");

printer::PrinterObject& tulostin()
{
    // A reference, so that font, scale and position set here act on the one shared printer.
    return printer::Printer();
}

// The entry of a field; a missing one is the old subscript error.
template <typename T>
const T& alkio(const std::vector<T>& taulukko, int i)
{
    if (i < 0 || size_t(i) >= taulukko.size())
        vb::raise(9);
    return taulukko[size_t(i)];
}

const QString& alkio(const QStringList& taulukko, int i)
{
    if (i < 0 || i >= taulukko.size())
        vb::raise(9);
    return taulukko[i];
}

// A window's caption as the window gives it when filled; before the window
// exists, its designed caption.
QString ikkunanOtsikko(const Koukku<QString()>& koukku, const char* suunniteltu)
{
    // Once the hook is filled its answer counts even when it is empty; the designed caption is not
    // used as a fallback then.
    if (koukku.taytetty())
        return koukku().value_or(QString());
    return QString::fromUtf8(suunniteltu);
}

// The page title of the key; none for a key without one. Paper dates the
// open list and takes the period's own title for the late payments.
std::optional<QString> luettelonOtsikko(const QString& avain)
{
    // The keys are compared exactly, case included.
    if (avain == QStringLiteral("avoimet")) {
        // Without the ledger's settings the date is left out rather than a
        // box shown on every page.
        QString pvm;
        if (LueRsPerustieto.taytetty())
            pvm = LueRsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")).value_or(QString());
        return fe_LuettelonOtsikko(avain).value_or(QString()) + QLatin1Char(' ') + pvm;
    }
    if (avain == QStringLiteral("myöhäiset")) {
        // The period dialog's title box has no designed text.
        if (JaksonOtsikko.taytetty())
            return JaksonOtsikko();
        // With no title the heading prints no title text, and the box for an empty list gets an
        // empty caption.
        return std::nullopt;
    }
    return fe_LuettelonOtsikko(avain);
}

bool tulosteRivitOn(jet::Recordset& rs)
{
    // Bof and Eof hold together only in a record set without rows, so a clone standing at either
    // end of its rows still counts as having some.
    return !(rs.Bof() && rs.Eof());
}

// The sum cell of a field, "" where the key leaves it empty.
QString summanSolu(const QString& avain, int i, double summa)
{
    if (avain == QStringLiteral("as.kaikki"))
        return {};
    // Fields 6 and 10, counted from 0, stay blank in the sum row of these two lists even when they
    // are flagged for summing.
    if ((avain == QStringLiteral("myöhäiset") || avain == QStringLiteral("mymaasjakso")) && (i == 6 || i == 10))
        return {};
    return vb::formatNumber(summa, QStringLiteral("###########0.00"));
}

} // namespace

std::optional<QString> fe_LuettelonOtsikko(const QString& avain)
{
    if (avain == QStringLiteral("kaikki"))
        return QStringLiteral("Reskontratapahtumien luettelo");
    if (avain == QStringLiteral("avoimet"))
        return QStringLiteral("Avoimet laskut");
    if (avain == QStringLiteral("avoimet-per-pvm"))
        return ikkunanOtsikko(AvoimetPerPvmOtsikko, "Avoimet laskut per pvm");
    if (avain == QStringLiteral("erääntyneet"))
        return QStringLiteral("Erääntyneet laskut");
    if (avain == QStringLiteral("suoritukset"))
        return ikkunanOtsikko(SuorituksetOtsikko, "Suoritukset");
    // The paper heading does not get this text: luettelonOtsikko answers the key from
    // JaksonOtsikko before it would call here.
    if (avain == QStringLiteral("myöhäiset"))
        return QStringLiteral("Myöhässä maksetut");
    if (avain == QStringLiteral("as.kaikki"))
        return ikkunanOtsikko(AsKaikkiOtsikko, "Kaikki reskontratapahtumat");
    if (avain == QStringLiteral("as.avoimet"))
        return ikkunanOtsikko(AsAvoimetOtsikko, "Asiakkaan avoimet laskut");
    if (avain == QStringLiteral("mymaasjakso"))
        return ikkunanOtsikko(MyMaAsJaksoOtsikko, "Myöhässä maksetut");
    if (avain == QStringLiteral("osoitteet"))
        return QStringLiteral("Osoiteluettelo");
    if (avain == QStringLiteral("hinnasto"))
        return QStringLiteral("Hinnasto");
    if (avain == QStringLiteral("as.myyntitilasto"))
        return QStringLiteral("Asiakaskohtainen myyntitilasto");
    if (avain == QStringLiteral("tuot.myyntitilasto"))
        return QStringLiteral("Tuotekohtainen myyntitilasto");
    if (avain == QStringLiteral("KTLlöytymättömät"))
        return QStringLiteral("Reskontraan kirjaamattomat, syy: suoritusta vastaavaa laskua ei löydy reskontrasta");
    if (avain == QStringLiteral("KTLtuplat"))
        return QStringLiteral("Reskontraan kirjaamattomat, syy: sama viite esiintyi useammin kuin kerran");
    return std::nullopt;
}

double fe_SolunPaikka(double x, float leveys, const QString& teksti, bool oikealle)
{
    // A right-aligned text ends at the column's right edge: with x = 2, width 3 and a text 1.2
    // wide it starts at 3.8. A text wider than the column starts at x, since the formula would
    // push it left over the previous column.
    if (oikealle) {
        const double w = tulostin().TextWidth(teksti);
        if (w <= leveys)
            return x + leveys - w;
    }
    return x;
}

double fe_SeuraavaSarake(double x, float leveys, float sarakevali)
{
    // From x = 1.5 a column of 2 with a gap of 0.1 puts the next one at 3.6. A column of width 0
    // leaves x as it was, so a hidden field costs no gap either.
    return leveys > 0 ? x + leveys + sarakevali : x + leveys;
}

void LuetteloPaperille(const QString& avain, jet::Recordset& rs, const QStringList& otsikot,
                       const std::vector<float>& leveydet, const std::vector<int>& oikealle,
                       const std::vector<int>& summattavat, float sarakevali, float rivivalikerroin, float vasen)
{
    kasitellen([&] {
        // A heading page and a failure report for nothing to print helped
        // nobody.
        if (!tulosteRivitOn(rs)) {
            forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), forms::vbInformation,
                          luettelonOtsikko(avain).value_or(QString()));
            return;
        }
        // No heading or row has been printed when the start declines, so there is nothing to end
        // here.
        if (!fe_AloitaTulostus())
            return;
        printer::PrinterObject& p = tulostin();
        // Widths, margins and the fixed positions of the heading are centimetres, so the scale
        // must be set before anything is measured or placed.
        p.setScaleMode(printer::vbCentimeters);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(10);
        p.setFontTransparent(false);
        // TulostaFooter and both page-end tests read this value, so it is set before the first
        // page.
        LuettelonAlareuna = 2.5f;

        const auto otsikko = [&] {
            LuettelonOtsikkoPaperille(avain, rs, otsikot, leveydet, sarakevali, rivivalikerroin, vasen, oikealle);
        };
        // The heading and the footer end the job when they fail: the list
        // stops with them.
        otsikko();
        if (fe_TulostusKatkennut())
            return;

        const int kentat = rs.Fields().Count();
        std::vector<double> summat(size_t(kentat), 0.0);
        // Measured after the heading, which has put the 10 pt font back. A height taken in the
        // title's 14 pt bold would spoil the row step and the page-end tests.
        const double korkeus = p.TextHeight(Naytemerkit);

        rs.MoveFirst();
        while (!rs.Eof()) {
            double x = vasen;
            for (int i = 0; i < kentat; ++i) {
                const float leveys = alkio(leveydet, i);
                const bool oikealla = alkio(oikealle, i) != 0;
                // The heading has already read the other arrays for each field, so a short width
                // or alignment array fails there. A short sum array first fails here, with error
                // 9.
                const bool summataan = alkio(summattavat, i) != 0;
                const vb::Variant arvo = rs[i].Value();
                // A null prints nothing and adds nothing to the sum, but x still moves on below so
                // that the following cells keep their columns.
                if (!arvo.isNull()) {
                    vb::Variant solu = arvo;
                    if (summataan) {
                        solu = vb::Variant(vb::Format(arvo, QStringLiteral("##############0.00")));
                        // Each amount is rounded before it is added, so the total follows the
                        // cents on paper: two rows of 1.004 give 2.00, where a sum rounded only at
                        // the end would give 2.01.
                        summat[size_t(i)] += KaksDes(vb::CDbl(arvo));
                    }
                    p.setCurrentX(fe_SolunPaikka(x, leveys, solu.toString(), oikealla));
                    TulostaSaraanMahtuen(solu, leveys);
                    // Printing a cell can end the job too; going on would print into a job that is
                    // no longer there.
                    if (fe_TulostusKatkennut())
                        return;
                }
                x = fe_SeuraavaSarake(x, leveys, sarakevali);
            }
            rs.MoveNext();
            // With a factor of 1.1 and a text height of 0.4 cm a row takes 0.44 cm.
            p.setCurrentY(p.CurrentY() + rivivalikerroin * korkeus);
            // On a page 27.7 cm high with a line of 0.4 cm the page changes once the position
            // passes 24.8. The test comes after the last row as well, and the sums then stand
            // under a fresh heading.
            if (p.CurrentY() > p.ScaleHeight() - LuettelonAlareuna - korkeus) {
                // Footer and heading both do nothing once the job is broken, so a single test
                // after the three calls is enough. The footer must come first, while the full page
                // is still the current one.
                TulostaFooter(vasen);
                se_SailytaTulostinfontti();
                otsikko();
                if (fe_TulostusKatkennut())
                    return;
            }
        }

        // The sum row needs one line more than the loop's test keeps free. In the same example a
        // list ending between 24.4 and 24.8 passes the loop's test but gets a new page for its
        // sums.
        if (p.CurrentY() > p.ScaleHeight() - LuettelonAlareuna - 2 * korkeus) {
            TulostaFooter(vasen);
            se_SailytaTulostinfontti();
            otsikko();
        } else {
            // The last row has already stepped down; going back up brings the rule close under it.
            // With a line factor of 1.1 this cancels that step exactly.
            p.setCurrentY(p.CurrentY() - 1.1 * korkeus);
            PiirraViiva(vasen);
        }
        if (fe_TulostusKatkennut())
            return;

        double x = vasen;
        for (int i = 0; i < kentat; ++i) {
            const float leveys = alkio(leveydet, i);
            // A flagged column that held only nulls still prints 0.00. Columns without a flag, and
            // those summanSolu leaves empty, only move x on.
            if (alkio(summattavat, i) != 0) {
                const QString solu = summanSolu(avain, i, summat[size_t(i)]);
                if (!solu.isEmpty()) {
                    p.setCurrentX(fe_SolunPaikka(x, leveys, solu, alkio(oikealle, i) != 0));
                    TulostaSaraanMahtuen(vb::Variant(solu), leveys);
                    if (fe_TulostusKatkennut())
                        return;
                }
            }
            x = fe_SeuraavaSarake(x, leveys, sarakevali);
        }

        TulostaFooter(vasen);
        if (fe_TulostusKatkennut())
            return;
        // Reached only when the sums and the last footer went through.
        p.EndDoc();
    }, [] {
        // The job is ended before the failure is reported.
        se_LopetaTyoVirheessa();
        raportoi(305, Moduuli, "LuetteloPaperille", OsoitinPalautetaan);
    });
}

void LuettelonOtsikkoPaperille(const QString& avain, jet::Recordset& rs, const QStringList& otsikot,
                               const std::vector<float>& leveydet, float sarakevali, float, float vasen,
                               const std::vector<int>& oikealle)
{
    kasitellen([&] {
        // Lets a caller run footer and heading one after the other without a test between them:
        // after a failed footer this prints nothing and reports no second error.
        if (fe_TulostusKatkennut())
            return;
        printer::PrinterObject& p = tulostin();
        const std::optional<QString> otsikko = luettelonOtsikko(avain);
        {
            // Puts the 10 pt regular font back at the end of the block. The position is exempted
            // by keep below, otherwise the company name would not follow the title.
            printer::SavedState tila(p);
            p.setCurrentY(1.0);
            p.setCurrentX(vasen);
            p.setFontBold(true);
            p.setFontSize(14);
            // Without a title the position is still y = 1.0, so the rest of the heading starts
            // from the same height.
            if (otsikko)
                p.Print(*otsikko);
            tila.keep(printer::SavedState::Position);
        }
        p.Print();

        p.setCurrentX(vasen);
        // The line is left open because the print date goes on the same line.
        p.PrintNoLineEnd(YritysNimi);
        const QString pvmTiedosto = YritysKansio + QStringLiteral("tulpvm.oma");
        // Only the exact text "0" leaves the date out; any other answer, an empty one included,
        // prints it.
        if (fe_LueIniHiljaa(pvmTiedosto, QString(), QStringLiteral("chkTulostetaan")) != QLatin1String("0")) {
            const QString pvm = fe_LueIniHiljaa(pvmTiedosto, QString(), QStringLiteral("txtTulostuspaiva"));
            // The date ends at 19 cm whatever its length: one 1.7 cm wide starts at 17.3.
            p.setCurrentX(19 - p.TextWidth(pvm));
            p.PrintNoLineEnd(pvm);
        }
        p.Print();
        PiirraViiva(vasen);

        const int kentat = rs.Fields().Count();
        double x = vasen;
        for (int i = 0; i < kentat; ++i) {
            const float leveys = alkio(leveydet, i);
            const QString& teksti = alkio(otsikot, i);
            // Placed by the alignment flag of the rows, so a heading stands over its amounts at
            // the same edge.
            p.setCurrentX(fe_SolunPaikka(x, leveys, teksti, alkio(oikealle, i) != 0));
            TulostaSaraanMahtuen(vb::Variant(teksti), leveys);
            x = fe_SeuraavaSarake(x, leveys, sarakevali);
        }
        PiirraViiva(vasen);
    }, [] {
        se_LopetaTyoVirheessa();
        raportoi(295, Moduuli, "LuettelonOtsikkoPaperille", OsoitinPalautetaan);
    });
}

void TulostaFooter(float vasen)
{
    kasitellen([&] {
        if (fe_TulostusKatkennut())
            return;
        TulostaSivunAlaosa(vasen, LuettelonAlareuna);
    }, [] {
        se_LopetaTyoVirheessa();
        raportoi(294, Moduuli, "TulostaFooter", OsoitinPalautetaan);
    });
}

} // namespace kolvek
