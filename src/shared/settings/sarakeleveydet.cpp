/*
 * Turns a grid's columns into key lines and back. The writer and the key-by-key reader both find
 * their grid through ensimmainenGridi, so they meet the same one while the form's control order
 * holds; the one-pass reader is handed its grid. Columns are known by index alone, so a file fits
 * only a grid whose columns stand as they did at saving. The entry points work inside suojattu,
 * which also receives the errors the helpers raise.
 */
#include "shared/settings/sarakeleveydet.h"

#include "platform/forms/form.h"
#include "platform/forms/gridbase.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/values/luvut.h"

#include <QStringList>

namespace kolvek {

namespace {

const QString Leveys = QStringLiteral("LEVEYS");
const QString Nakyy = QStringLiteral("N\u00c4KYY"); // "NÄKYY"
constexpr int SuurinSarake = 40;

bool onGridi(const forms::Control& c, forms::ControlKind laji)
{
    return c.kind() == laji;
}

// The first grid of the kind on the form, or of either kind.
forms::GridBase* ensimmainenGridi(forms::Form& lomake, bool bound, bool valinta)
{
    // Control order decides, not kind: with both flags set, a pick-list grid standing before a
    // data grid is the one returned.
    for (forms::Control* c : lomake.controls()) {
        if ((bound && onGridi(*c, forms::ControlKind::DataGrid))
            || (valinta && onGridi(*c, forms::ControlKind::PickListGrid)))
            return c->as<forms::GridBase>();
    }
    return nullptr;
}

void naytaKaikki(forms::GridBase* gridi)
{
    if (!gridi)
        return;
    for (int i = 0; i < gridi->columnCount(); ++i) {
        forms::GridColumn& sara = gridi->Columns(i);
        // A column can be visible and still too narrow to see, hence the width test: 9 becomes
        // 1500, 10 stays.
        if (!sara.visible() || sara.width() < 10) {
            sara.setWidth(1500);
            sara.setVisible(true);
        }
    }
}

// The index between the key word and "=" of a one-pass line.
int sarakkeenNumero(const QString& rivi, qsizetype alku, qsizetype yhtasuuri)
{
    // In "LEVEYS12 = 900" alku is 6 and yhtasuuri 9, so "12 " is cut out and gives 12.
    const int i = vb::CInt(rivi.mid(alku, yhtasuuri - alku).trimmed());
    // The result indexes arrays of SuurinSarake + 1 elements: 40 passes, 41 raises before it can
    // reach past the end.
    if (i < 0 || i > SuurinSarake)
        vb::raise(9);
    return i;
}

} // namespace

void se_TallennaGridLeveydet(forms::Form& lomake, const QString& polku)
{
    suojattu(2009, "euro", "se_TallennaGridLeveydet", OsoitinEnnallaan, [&] {
        if (fe_AsetelmaJaaKirjoittamatta(polku))
            return;
        QStringList rivit;
        if (forms::GridBase* gridi = ensimmainenGridi(lomake, true, true)) {
            for (int i = 0; i < gridi->columnCount(); ++i) {
                const forms::GridColumn& sara = gridi->Columns(i);
                const QString n = QString::number(i);
                rivit << Leveys + n + QStringLiteral(" = ") + vb::CStr(sara.width());
                rivit << Nakyy + n + (sara.visible() ? QStringLiteral(" = 0") : QStringLiteral(" = -1"));
            }
        }
        KorvaaTiedostoRiveilla(polku, rivit);
    });
}

void se_LueGridLeveydet(forms::Form& lomake, const QString& polku)
{
    suojattu(2010, "euro", "se_LueGridLeveydet", OsoitinEnnallaan, [&] {
        if (!vb::fileExists(polku))
            return;
        forms::GridBase* gridi = ensimmainenGridi(lomake, true, true);
        if (!gridi)
            return;
        for (int i = 0; i < gridi->columnCount(); ++i) {
            forms::GridColumn& sara = gridi->Columns(i);
            const QString n = QString::number(i);
            // The width goes in first, because the check on a shown column below reads it back
            // from the grid.
            sara.setWidth(yleisVal(fe_LueIni(polku, QString(), Leveys + n)));
            // "-1" marks a hidden column although the key says "shown".
            if (fe_LueIni(polku, QString(), Nakyy + n) == QStringLiteral("-1")) {
                sara.setVisible(false);
            } else {
                sara.setVisible(true);
                if (sara.width() < 60)
                    sara.setWidth(1500);
            }
        }
    });
}

void se_AvaaGridSarat(forms::Form& lomake)
{
    suojattu(2011, "euro", "se_AvaaGridSarat", OsoitinEnnallaan, [&] {
        // One search per kind, since a single search would stop at the first grid of either. A
        // kind the form lacks gives null, which naytaKaikki ignores.
        naytaKaikki(ensimmainenGridi(lomake, true, false));
        naytaKaikki(ensimmainenGridi(lomake, false, true));
    });
}

void se_LueGridLeveydetControl(forms::GridBase& gridi, const QString& polku)
{
    suojattu(2010, "euro", "se_LueGridLeveydetControl", OsoitinEnnallaan, [&] {
        if (!vb::fileExists(polku))
            return;
        // Filled from the whole file before the grid is touched, so a bad index in a line leaves
        // the columns as they were. When a key is repeated, its last line wins.
        double leveydet[SuurinSarake + 1] = {};
        bool nakyvat[SuurinSarake + 1] = {};
        for (const QString& rivi : fe_AsetustiedostonRivit(polku)) {
            const qsizetype yhtasuuri = rivi.indexOf(u'=');
            // At least one character must stand between the key and "=": "LEVEYS=5" has it at 6
            // and is passed over.
            if (rivi.startsWith(Leveys) && yhtasuuri >= 7) {
                leveydet[sarakkeenNumero(rivi, Leveys.size(), yhtasuuri)] = yleisVal(rivi.mid(yhtasuuri + 1).trimmed());
            } else if (rivi.startsWith(Nakyy) && yhtasuuri >= 6) {
                nakyvat[sarakkeenNumero(rivi, Nakyy.size(), yhtasuuri)] =
                    rivi.mid(yhtasuuri + 1).trimmed() == QStringLiteral("0");
            }
        }
        for (int i = 0; i < gridi.columnCount(); ++i) {
            if (i > SuurinSarake)
                vb::raise(9);
            gridi.Columns(i).setWidth(leveydet[i]);
            gridi.Columns(i).setVisible(nakyvat[i]);
        }
    });
}

} // namespace kolvek
