/*
 * Shows on the invoice window how many open invoices the customer in txtAsno has, what they sum to
 * and how much of that is overdue. The customer's open ledger rows are copied into a work
 * database, the figures are counted there, and the file is removed again. The label is hidden when
 * the notice is switched off, when nothing is open and when the ledger cannot be read; if only the
 * overdue part fails, a fallback line takes its place.
 */
#include "invoicing/header/avoimetlaskut.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/colors.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/valuutta.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace kolvek {

namespace {

const QString Muoto = QStringLiteral("### ### ### ##0.00");

// The one value of a query; an empty sum counts 0.
double luku(jet::Database& kanta, const QString& sql)
{
    jet::Recordset rs = kanta.OpenRecordset(sql, jet::dbOpenSnapshot);
    double arvo = 0;
    if (!rs.Eof()) {
        const vb::Variant v = rs(0).Value();
        if (!v.isBlank())
            arvo = vb::CDbl(v);
    }
    rs.Close();
    return arvo;
}

QString rivi(const QString& alku, double kpl, double summa)
{
    return alku + vb::CStr(kpl) + QStringLiteral(" kpl, yhteensä ") + vb::Format(vb::Variant(summa), Muoto) +
           QLatin1Char(' ') + fe_RahayksikkoSanana();
}

bool naytetaan()
{
    // Ticked until the dialog has been saved with the box cleared.
    return fe_LueIniHiljaa(YritysKansio + QStringLiteral("resnaytt.oma"), QString(), QStringLiteral("chkNaytetaan")) !=
           QLatin1String("0");
}

} // namespace

void NaytaAsiakkaanAvoimetLaskut()
{
    frmLasku& lasku = forms::get<frmLasku>();
    forms::Label& selite = *lasku.lblAvoimet;
    if (EraAjoKaynnissa == -1 || !naytetaan()) {
        selite.setVisible(false);
        return;
    }
    // The result tells whether the body ran to its end. The early return inside it needs no
    // further handling, having hidden the label itself.
    const bool valmis = nielaise("the notice hides itself when the ledger cannot be read", [&] {
        // Under a name of the program's own, gone after the count: nothing
        // standing at a name beside it is written or in the way.
        const QString polku = vb::ownWorkFileName(YritysKansio + QStringLiteral("lsresk"));
        const auto poista = qScopeGuard([&] {
            QFile::remove(polku);
            QFile::remove(polku + QStringLiteral("-journal"));
        });
        jet::Database apu = jet::CreateDatabase(polku, JetKieliasetus);
        // Declared after poista and therefore run before it: the database has to be closed first,
        // since Windows does not delete a file held open. After the explicit Close this is a
        // second one, whose error is swallowed.
        const auto sulje = qScopeGuard([&] { nielaise("closed already", [&] { apu.Close(); }); });
        // The figures below all come from this copy, so a ledger row changed meanwhile cannot make
        // the count and the sum disagree.
        apu.Execute(QStringLiteral("SELECT [Reskontra].* INTO Apureskontra FROM Reskontra IN ") +
                    jet::sql::quoteText(LaskutusTietokannanPolku) + QStringLiteral(" WHERE Asiakasnumero = ") +
                    jet::sql::quoteText(lasku.txtAsno->text()) + QStringLiteral(" AND (Tila = '1' OR Tila = '2')"));
        const double avoinSumma = luku(apu, QStringLiteral("SELECT Sum([Avoinna mk]) FROM Apureskontra"));
        const double avoimia = luku(apu, QStringLiteral("SELECT Count(*) FROM Apureskontra"));
        // Covers a negative sum too: open rows of 100 and -150 give -50 and no notice.
        if (!(avoinSumma > 0)) {
            apu.Close();
            selite.setVisible(false);
            return;
        }
        const QString avoinRivi = rivi(QStringLiteral("Avoimia laskuja "), avoimia, avoinSumma);
        // A ledger row whose due date is no date cannot be counted.
        const bool pvmPuuttuu =
            luku(apu, QStringLiteral("SELECT Count(*) FROM Apureskontra WHERE NOT IsDate([Eräpäivä])")) > 0;
        double myohassaSumma = 0;
        double myohassa = 0;
        const bool laskettu = !pvmPuuttuu && nielaise("an overdue count that fails gives the fallback line", [&] {
            // Strictly earlier than today, so an invoice due today is not yet overdue. Today's
            // date goes into the query as text, and DateValue turns it back into a date.
            const QString ehto = QStringLiteral(" WHERE CDate([Eräpäivä]) < DateValue(") +
                                 jet::sql::quoteText(vb::CStr(vb::Variant::fromDate(vb::Date()))) +
                                 QLatin1Char(')');
            myohassaSumma = luku(apu, QStringLiteral("SELECT Sum([Avoinna mk]) FROM Apureskontra") + ehto);
            myohassa = luku(apu, QStringLiteral("SELECT Count(*) FROM Apureskontra") + ehto);
        });
        apu.Close();

        if (LisakentatPiilossa())
            selite.move(1815, 3240);
        else
            selite.move(8190, 3465);
        // Red follows the overdue sum and not the count: overdue rows of 100 and -100 sum to 0, so
        // the label stays plain while still reporting 2. An overdue part that could not be counted
        // turns it red as well.
        const bool punainen = !laskettu || myohassaSumma > 0;
        selite.setBackColor(punainen ? forms::vbRed : forms::vbButtonFace);
        selite.setForeColor(punainen ? forms::vbWhite : forms::vbBlack);
        if (laskettu)
            selite.setCaption(avoinRivi + QLatin1Char('\n') +
                              rivi(QStringLiteral("joista erääntyneitä "), myohassa, myohassaSumma));
        else
            selite.setCaption(avoinRivi + QLatin1Char('\n') +
                              QStringLiteral("Erääntyneitä en voi laskea, koska jokin eräpäivä puuttuu"));
        selite.setVisible(true);
    });
    // The label may still be showing the previous customer's figures, so a failure has to hide it.
    if (!valmis)
        selite.setVisible(false);
}

} // namespace kolvek
