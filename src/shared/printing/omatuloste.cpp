/*
 * Prints a record set as a table of at most ten slots whose fields, headings, widths and codes
 * come from four separated lists. The lists are turned into slots once for the rows and again for
 * each page heading, and both must get the same widths and codes to line up. Margins, gap and row
 * step are shared globals, set before the first heading. Each cell is formatted, added to its
 * slot's sum and placed by the slot's code. A test print or the page limit ends the row loop
 * early, but the sum row and the last footer still follow.
 */
#include "shared/printing/omatuloste.h"

#include "platform/forms/msgbox.h"
#include "platform/jet/field.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/savedstate.h"
#include "platform/runtime/error.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/sarakekoodit.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"

#include <array>

namespace kolvek {

namespace {

constexpr int Paikkoja = 10;
constexpr int TestitulosteenRivit = 17;
const QString Naytemerkit = QStringLiteral("dq");

printer::PrinterObject& tulostin()
{
    return printer::Printer();
}

// One slot of the definition; shown when its width is above 0.
struct Paikka {
    QString kentta;
    float leveys = 0;
    Sarakekoodi koodi = Sarakekoodi::Teksti;
    QString otsikko;
};

std::array<Paikka, Paikkoja> paikat(const QString& kentat, const QString& otsikot, const QString& leveydet,
                                    const QString& koodit)
{
    // The lists are joined by position: with fields "Nro;Nimi" and widths "2;5", slot 0 shows Nro
    // in 2 cm and slot 1 shows Nimi in 5 cm.
    const QStringList k = fe_ListanOsat(kentat);
    const QStringList o = fe_ListanOsat(otsikot);
    const QStringList l = fe_ListanOsat(leveydet);
    const QStringList c = fe_ListanOsat(koodit);
    std::array<Paikka, Paikkoja> tulos;
    for (int i = 0; i < Paikkoja; ++i) {
        Paikka& p = tulos[size_t(i)];
        p.kentta = fe_ListanOsa(k, i);
        p.otsikko = fe_ListanOsa(o, i);
        const double leveys = fe_yleisval(fe_ListanOsa(l, i));
        // Zero and negative widths both become 0, which is the one mark of a hidden slot that the
        // loops test for.
        p.leveys = leveys > 0 ? float(leveys) : 0.0f;
        p.koodi = fe_Sarakekoodi(fe_ListanOsa(c, i));
    }
    return tulos;
}

// A text placed in its slot by the slot's code and printed cut to fit.
void tulostaPaikkaan(double x, const Paikka& paikka, const QString& teksti)
{
    printer::PrinterObject& p = tulostin();
    // The text is measured in the font set at the moment, so the font must already be the one it
    // is printed in.
    p.setCurrentX(fe_SolunAlku(x, paikka.leveys, p.TextWidth(teksti), fe_KoodiOikealle(paikka.koodi)));
    se_se_TulostaSaraanMahtuen(vb::Variant(teksti), paikka.leveys);
}

// The page limit belongs to one run only.
struct SivurajaPois {
    ~SivurajaPois() { TulosteenSivuraja = 0; }
};

} // namespace

void se_RsOmaPaperille(jet::Recordset& rs, const QString& paaotsikko, const QString& alaotsikko2,
                       const QString& alaotsikko3, const QString& kentat, const QString& otsikot,
                       const QString& leveydet, const QString& koodit, const QString& merkki, int fonttikoko,
                       const QString& fonttinimi)
{
    // Stands outside the guarded block, so the limit is cleared also after an empty record set, a
    // declined start and a handled failure.
    const SivurajaPois sivurajaPois;
    kasitellen([&] {
        if (rs.Bof() && rs.Eof()) {
            forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), forms::vbInformation, paaotsikko);
            return;
        }
        if (!fe_AloitaTulostus())
            return;
        printer::PrinterObject& p = tulostin();
        // The default widths below are worked out from ScaleWidth, so the scale has to be
        // centimetres by then.
        p.setScaleMode(printer::vbCentimeters);
        p.setFontTransparent(false);
        p.setFontName(fonttinimi.isEmpty() ? QStringLiteral("Times New Roman") : fonttinimi);
        p.setFontSize(fonttikoko < 1 ? 10 : fonttikoko);
        // The footer and the heading work from these shared values, so they are set before either
        // is called.
        RaportinAlareuna = 2.5f;
        RaportinVasenReuna = 1.5f;
        RaportinSarakevali = 0.1f;
        RaportinRivivali = 1.1f;

        // Copies, because the defaults have to reach the page heading as well as the rows.
        QString lev = leveydet;
        QString koo = koodit;
        if (lev.isEmpty())
            lev = fe_OletusLeveydet(rs.Fields().Count(), p.ScaleWidth(), RaportinVasenReuna, RaportinSarakevali);
        if (koo.isEmpty())
            koo = fe_OletusKoodit(rs);
        const std::array<Paikka, Paikkoja> sarakkeet = paikat(kentat, otsikot, lev, koo);

        const auto otsikko = [&] { se_RsOmaPaperilleOtsikko(rs, paaotsikko, alaotsikko2, alaotsikko3, otsikot, lev, koo); };
        // The heading, the footer and the cells end the job when they fail:
        // the run stops with them.
        otsikko();
        if (fe_TulostusKatkennut())
            return;
        // One sum for each slot, starting from zero; the slot's number is the index throughout.
        std::array<double, Paikkoja> summat{};
        const double korkeus = p.TextHeight(Naytemerkit);
        const double askel = RaportinRivivali * korkeus;
        const bool testi = merkki == Testituloste;

        int riveja = 0;
        // Tells the code after the loop that the current page already has its footer.
        bool sivurajassa = false;
        rs.MoveFirst();
        while (!rs.Eof()) {
            ++riveja;
            double x = RaportinVasenReuna;
            for (int k = 0; k < Paikkoja; ++k) {
                const Paikka& paikka = sarakkeet[size_t(k)];
                // A hidden slot takes neither width nor gap.
                if (paikka.leveys <= 0)
                    continue;
                // A slot without a field keeps its room, so that the rows
                // stay under their headings.
                if (!paikka.kentta.isEmpty()) {
                    const vb::Variant arvo = rs(paikka.kentta).Value();
                    if (!arvo.isNull()) {
                        const QString solu = fe_SolunTeksti(arvo, paikka.koodi, Tekstimuoto::Alueellinen);
                        // The sum is fed with the value and the text of the cell under the slot's
                        // code, so a null cell never reaches it.
                        se_LisaaSummaan(summat[size_t(k)], paikka.koodi, arvo, solu);
                        tulostaPaikkaan(x, paikka, solu);
                        if (fe_TulostusKatkennut())
                            return;
                    }
                }
                // From 1.5 a slot of 3 cm with the gap of 0.1 puts the next one at 4.6.
                x += paikka.leveys + RaportinSarakevali;
            }
            rs.MoveNext();
            p.setCurrentY(p.CurrentY() + askel);
            // The record is counted before it is printed, so the 17th is still on paper when the
            // loop ends. Leaving before the page-end test keeps the footer for the code after the
            // loop.
            if (testi && riveja >= TestitulosteenRivit)
                break;
            if (p.CurrentY() > p.ScaleHeight() - RaportinAlareuna - korkeus) {
                se_RsPaperilleFooter();
                if (fe_TulostusKatkennut())
                    return;
                // With a limit of 2 the end of page 1 goes on to a new heading, while the end of
                // page 2 leaves the loop with its footer printed and no heading after it.
                if (TulosteenSivuraja > 0 && p.Page() >= TulosteenSivuraja) {
                    sivurajassa = true;
                    break;
                }
                se_SailytaTulostinfontti();
                otsikko();
                if (fe_TulostusKatkennut())
                    return;
            }
        }

        // Two lines are needed here where the loop keeps one free, because the sum row still has
        // to fit above the margin.
        if (p.CurrentY() > p.ScaleHeight() - RaportinAlareuna - 2 * korkeus) {
            // The page stopped by the limit has its footer already.
            if (!sivurajassa)
                se_RsPaperilleFooter();
            se_SailytaTulostinfontti();
            otsikko();
        } else {
            // Takes back the step made after the last row, so that the rule comes right under that
            // row.
            p.setCurrentY(p.CurrentY() - askel);
            PaperilleViiva(RaportinVasenReuna);
        }
        if (fe_TulostusKatkennut())
            return;

        double x = RaportinVasenReuna;
        for (int k = 0; k < Paikkoja; ++k) {
            const Paikka& paikka = sarakkeet[size_t(k)];
            if (paikka.leveys <= 0)
                continue;
            // The code decides whether a slot shows a sum; an empty text prints nothing but the
            // slot keeps its room.
            const QString summa = fe_SummarivinTeksti(paikka.koodi, summat[size_t(k)]);
            if (!summa.isEmpty()) {
                tulostaPaikkaan(x, paikka, summa);
                if (fe_TulostusKatkennut())
                    return;
            }
            x += paikka.leveys + RaportinSarakevali;
        }

        se_RsPaperilleFooter();
        if (fe_TulostusKatkennut())
            return;
        // Each earlier return means a job already ended by its failure, so EndDoc belongs only to
        // a run that got this far.
        p.EndDoc();
    }, [] {
        se_LopetaTyoVirheessa();
        raportoi(2041, "euro", "se_RsOmaPaperille", OsoitinPalautetaan);
    });
}

void se_RsOmaPaperilleOtsikko(jet::Recordset&, const QString& paaotsikko, const QString& alaotsikko2,
                              const QString& alaotsikko3, const QString& otsikot, const QString& leveydet,
                              const QString& koodit, const vb::Variant&, const vb::Variant&, const vb::Variant&)
{
    kasitellen([&] {
        // After the loop the heading is called without a test behind the footer; a job broken
        // there must not be printed into.
        if (fe_TulostusKatkennut())
            return;
        printer::PrinterObject& p = tulostin();
        {
            // Title size and weight last only for this block; the position is kept so that the
            // next lines come below the title.
            printer::SavedState tila(p);
            p.setCurrentY(1.0);
            p.setCurrentX(1.5);
            p.setFontBold(true);
            p.setFontSize(14);
            p.Print(paaotsikko);
            tila.keep(printer::SavedState::Position);
        }
        p.Print();
        se_Print(YritysNimi);
        p.Print();
        // An empty subtitle takes no line, so the rule and the rows move up.
        if (!alaotsikko2.isEmpty())
            se_Print(alaotsikko2);
        if (!alaotsikko3.isEmpty())
            se_Print(alaotsikko3);
        if (fe_TulostusKatkennut())
            return;
        // Goes back up almost one row step so that the rule lies close to the last text line: with
        // a height of 0.4 and a step factor of 1.1 the move is 0.34 cm up.
        p.setCurrentY(p.CurrentY() - RaportinRivivali * p.TextHeight(Naytemerkit) + 0.1);
        PaperilleViiva(1.5f);

        // Only headings are printed here, so the field names are left empty.
        const std::array<Paikka, Paikkoja> sarakkeet = paikat(QString(), otsikot, leveydet, koodit);
        // The start 1.5 and the gap 0.1 below repeat RaportinVasenReuna and RaportinSarakevali;
        // changing one side alone would shift the headings off their columns.
        double x = 1.5;
        for (const Paikka& paikka : sarakkeet) {
            if (paikka.leveys <= 0)
                continue;
            tulostaPaikkaan(x, paikka, paikka.otsikko);
            x += paikka.leveys + 0.1;
        }
        PaperilleViiva(1.5f);
    }, [] {
        se_LopetaTyoVirheessa();
        raportoi(2042, "euro", "se_RsOmaPaperilleOtsikko", OsoitinPalautetaan);
    });
}

} // namespace kolvek
