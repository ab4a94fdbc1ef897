/*
 * Turns a period and two flags into an SQL text, a caption and a new window showing the result.
 * NaytaLaskutetut creates the window, points its data control at the billing database, lets the
 * grid take the query's columns and only then asks for the sums. Every successful call leaves one
 * more window open, with a refresh of its own that repeats the read and, once the panels are
 * loaded, the sums.
 */
#include "ledger/views/laskutetut.h"

#include "ledger/dialogs/frmLaskJakso.h"
#include "ledger/views/avoimetikkunat.h"
#include "ledger/views/frmLaskutetut.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/screen.h"
#include "platform/jet/sql/connection.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/valuutta.h"

namespace kolvek {

namespace {

// The amount's column in the invoice list (0-based).
constexpr int Laskutettusarake = 6;
// Each new list a step down and right of the one before, as the windows
// opened at the default place cascade.
constexpr int Porras = 375;
// After this many steps the cascade starts again at the corner: with three lists open the next
// goes to 3 * 375 = 1125, with eight open to 8 % 8 = 0.
constexpr int Portaita = 8;

int auki()
{
    int n = 0;
    for (forms::Form* f : forms::loadedForms())
        n += qobject_cast<frmLaskutetut*>(f) != nullptr;
    return n;
}

} // namespace

QString fe_LaskutetutLahde(const QString& alku, const QString& loppu, bool postiennakot, bool saldot)
{
    // The state is tested first: rows it leaves out (advances without an
    // invoice date) never reach the date conversion.
    const QString ehto = QStringLiteral("FROM RESKONTRA "
                                        "WHERE (TILA ='1' OR TILA='2' OR Tila = '3') AND "
                                        "(CDate([Laskun pvm]) BETWEEN DateValue(")
                         + jet::sql::quoteText(alku) + QStringLiteral(") AND DateValue(") + jet::sql::quoteText(loppu)
                         + QStringLiteral(")) ")
                         + (postiennakot ? QStringLiteral("AND Eräpäivä = '31.12.2900'") : QString());
    // Grouping is by customer number alone, so Max picks a single name where the invoices of one
    // customer carry different ones.
    if (saldot)
        return QStringLiteral("SELECT Max([Asiakkaan nimi]) AS Asiakas, Asiakasnumero, sum([Laskutettu mk]) AS Laskutettu ")
               + ehto + QStringLiteral(" GROUP BY Asiakasnumero ORDER BY sum([Laskutettu mk]) DESC");
    // Val orders the numbers by value, so 9 comes before 10, and the joining with '' spares it a
    // Null, which it would raise on. The amount must stay the seventh field, as Laskutettusarake
    // counts on it.
    return QStringLiteral("SELECT [Asiakkaan nimi], Asiakasnumero, Laskunnumero, Viitenumero, [Laskun pvm],Eräpäivä,"
                          "[Laskutettu mk] ")
           + ehto + QStringLiteral(" ORDER BY Val('' & [Laskunnumero])");
}

QString fe_LaskutetutOtsikko(const QString& alku, const QString& loppu, bool postiennakot, bool saldot)
{
    // The cash-on-delivery wording takes precedence when both flags are set.
    const QString alkuteksti = postiennakot ? QStringLiteral("Postiennakot ajalta ")
                               : saldot     ? QStringLiteral("Asiakkailta laskutettu ")
                                            : QStringLiteral("Laskutus ajalta ");
    return alkuteksti + alku + QStringLiteral(" - ") + loppu;
}

frmLaskutetut& NaytaLaskutetut(const QString& alku, const QString& loppu, bool postiennakot, bool saldot)
{
    // Counted before the new window is created, so the first list gets step 0.
    const int porras = auki() % Portaita;
    frmLaskutetut* ikkuna = forms::newInstance<frmLaskutetut>();
    ikkuna->move(porras * Porras, porras * Porras);
    siivoten(
        [&] {
            ikkuna->setCaption(fe_LaskutetutOtsikko(alku, loppu, postiennakot, saldot));
            ikkuna->dat->setDatabaseName(LaskutusTietokannanPolku);
            ikkuna->dat->setRecordSource(fe_LaskutetutLahde(alku, loppu, postiennakot, saldot));
            ikkuna->dat->Refresh();
            ikkuna->grid->ReBind();
            // The totals query has only three columns, so position 6 exists in the invoice list
            // alone.
            if (!saldot)
                ikkuna->grid->Columns(Laskutettusarake)
                    .setCaption(QStringLiteral("Laskutettu ") + fe_Rahayksikko());
            // Comes after ReBind because the panels are built one for each field and need the
            // grid's columns.
            ikkuna->lblSummat->setCaption(QStringLiteral("2"));
        },
        [&] {
            // No half-built list is left behind.
            nielaise("the error goes on to the caller's report", [&] { forms::Unload(*ikkuna); });
        });
    forms::setMousePointer(forms::vbDefault);
    ikkuna->Show();
    // The list reads the table itself: read again in place, its sums too.
    MuistaAvoinIkkuna(*ikkuna, [lista = QPointer<frmLaskutetut>(ikkuna)] {
        lista->dat->Refresh();
        lista->grid->ReBind();
        if (lista->paneelitLadattu())
            lista->LaskeSummat();
    });
    return *ikkuna;
}

void se_KytkeLaskutetut()
{
    NaytaLaskJakso.aseta(&NaytaLaskJaksoNyt);
}

} // namespace kolvek
