/*
 * Shows the proposed allocation in a grid where four amount columns can be corrected, and tells
 * the caller through Peruttu whether to book it: 0 to book, -1 to leave it. An edit passes two
 * handlers: BeforeColUpdate refuses a value that would exceed the open amount or the payment, and
 * AfterColUpdate writes the row through a clone and works out the remainder and the advance. The
 * grid is bound to the table KTL when the form loads and released before it closes.
 */
#include "payments/proposal/frmKTLehdotus.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/format.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const QString Moduuli = QStringLiteral("frmKTLehdotus");
const QString Rahamuoto = QStringLiteral("### ### ##0.00");

// Caption, column and width in twips; the amounts are shown as money.
struct Sarake {
    const char* otsikko;
    const char* kentta;
    int leveys;
    bool raha;
};

constexpr Sarake Sarakkeet[] = {
    {"Asiakas", "Asiakas", 1500, false},
    {"Lsno", "Laskunnumero", 700, false},
    {"Avoinna", "Avoinna mk", 1000, true},
    {"Maksupäivä", "Maksupäivä", 1050, false},
    {"Maksettu", "Markkaa", 1000, true},
    {"Suoritusta", "Suoritusta mk", 1000, true},
    {"Kassa-ale", "Kassa-aleksi mk", 950, true},
    {"Koroksi", "Ylikoroksi mk", 850, true},
    {"Perintäkulu", "Perintäkuluksi mk", 1000, true},
    {"ENSUksi", "Ensuksi mk", 900, true},
    {"Jää auki", "Avoimeksi mk", 900, true},
    {"Viite", "Viitenumero", 2200, false},
    {"Kassa-pvm", "Kassa-ale pvm", 1000, false},
    {"Kassa-mk", "Kassa-mk", 900, false},
    {"Eräpäivä", "Eräpäivä", 1000, false},
    {"Karhuja", "Monesko karhu", 750, false},
};

// Indexes into Sarakkeet, to be changed whenever its order changes. The four editable columns must
// stay side by side, 5 to 8: muokattava tests them as a range, and AfterColUpdate counts them from
// Suoritusta.
constexpr int Avoinna = 2, Maksettu = 4, Suoritusta = 5, KassaAle = 6, Koroksi = 7, Perintakulu = 8;

bool muokattava(int sarake)
{
    return sarake >= Suoritusta && sarake <= Perintakulu;
}

// A missing amount counts as zero, so it can be used in the sums below.
double luku(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() ? 0 : arvo.toDoubleOr();
}

} // namespace

frmKTLehdotus::frmKTLehdotus() : Form(QStringLiteral("frmKTLehdotus"))
{
    setCaption(QStringLiteral("KTL:n kirjausehdotus"));
    setClientSize(17400, 6300);

    datKTLehdotus = new forms::DataControl(this, QStringLiteral("datKTLehdotus"));
    datKTLehdotus->setVisible(false);
    grdKTLehdotus = new forms::DataGrid(this, QStringLiteral("grdKTLehdotus"));
    grdKTLehdotus->move(120, 120, 17160, 5400);
    for (int i = 0; i < int(std::size(Sarakkeet)); ++i) {
        forms::GridColumn& s = grdKTLehdotus->addColumn(i);
        s.setCaption(QString::fromUtf8(Sarakkeet[i].otsikko));
        s.setDataField(QString::fromUtf8(Sarakkeet[i].kentta));
        s.setWidth(Sarakkeet[i].leveys);
        if (Sarakkeet[i].raha) {
            s.setNumberFormat(Rahamuoto);
            s.setAlignment(forms::dbgRight);
        }
        // Locks twelve of the sixteen columns; BeforeColUpdate makes the same test again.
        s.setLocked(!muokattava(i));
    }
    grdKTLehdotus->setDataSource(datKTLehdotus);
    grdKTLehdotus->setAllowAddNew(false);
    grdKTLehdotus->setAllowDelete(false);
    grdKTLehdotus->setEntryNavigation(true);

    cmdKirjaa = new forms::CommandButton(this, QStringLiteral("cmdKirjaa"));
    cmdKirjaa->setCaption(QStringLiteral("Kirjaa &reskontraan"));
    cmdKirjaa->move(13200, 5700, 2280, 420);
    cmdKeskeyta = new forms::CommandButton(this, QStringLiteral("cmdKeskeyta"));
    cmdKeskeyta->setCaption(QStringLiteral("&Keskeytä"));
    cmdKeskeyta->move(15600, 5700, 1680, 420);

    cmdKirjaa->Click.connect(this, &frmKTLehdotus::cmdKirjaa_Click);
    cmdKeskeyta->Click.connect(this, &frmKTLehdotus::cmdKeskeyta_Click);
    grdKTLehdotus->BeforeColUpdate.connect(this, &frmKTLehdotus::grdKTLehdotus_BeforeColUpdate);
    grdKTLehdotus->AfterColUpdate.connect(this, &frmKTLehdotus::grdKTLehdotus_AfterColUpdate);
    grdKTLehdotus->KeyDown.connect(this, &frmKTLehdotus::grdKTLehdotus_KeyDown);
}

void frmKTLehdotus::Form_Load()
{
    suojattu(0, Moduuli, "Form_Load", OsoitinPalautetaan, [&] {
        // Closing by the frame leaves the proposal unbooked.
        Peruttu = -1;
        AlustaLomake(*this);
        datKTLehdotus->setDatabaseName(KTLapuDB);
        datKTLehdotus->setRecordSource(QStringLiteral("KTL"));
        datKTLehdotus->Refresh();
    });
}

// Emptying both settings and refreshing makes the control let go of the work database, so no
// binding stays on it after the window is gone.
void frmKTLehdotus::vapautaSidonta()
{
    datKTLehdotus->setDatabaseName(QString());
    datKTLehdotus->setRecordSource(QString());
    datKTLehdotus->Refresh();
}

// The answer is set before the unloading. An unload from code does not arrive in Form_QueryUnload
// as vbFormControlMenu, so the 0 of a booking survives it.
void frmKTLehdotus::sulje(int peruttu)
{
    Peruttu = peruttu;
    vapautaSidonta();
    forms::Unload(this);
}

void frmKTLehdotus::cmdKirjaa_Click()
{
    suojattu(0, Moduuli, "cmdKirjaa_Click", OsoitinPalautetaan, [&] { sulje(0); });
}

void frmKTLehdotus::cmdKeskeyta_Click()
{
    suojattu(0, Moduuli, "cmdKeskeyta_Click", OsoitinPalautetaan, [&] { sulje(-1); });
}

void frmKTLehdotus::Form_QueryUnload(int&, int unloadMode)
{
    if (unloadMode == forms::vbFormControlMenu)
        Peruttu = -1;
}

void frmKTLehdotus::Form_Unload(int&)
{
    nielaise("a binding already released has nothing to let go of", [&] { vapautaSidonta(); });
}

void frmKTLehdotus::grdKTLehdotus_BeforeColUpdate(int colIndex, const vb::Variant&, int& cancel)
{
    suojattu(0, Moduuli, "grdKTLehdotus_BeforeColUpdate", OsoitinPalautetaan, [&] {
        forms::DataGrid& g = *grdKTLehdotus;
        if (!muokattava(colIndex)) {
            cancel = -1;
            return;
        }
        const double uusi = yleisVal(g.text());
        if (uusi < 0) {
            cancel = -1;
            return;
        }
        // The typed value for the column being edited, the shown text for the others, so the
        // limits are tested as the row would look after the change.
        const auto arvo = [&](int sarake) { return sarake == colIndex ? uusi : yleisVal(g.Columns(sarake).text()); };
        // Neither remainder may go below zero. With 100 open and 120 paid, a payment of 100,
        // interest of 15 and a fee of 5 leave 0 in both and pass; interest of 16 makes the second
        // one -1 and the edit is refused.
        if (KaksDes(arvo(Avoinna) - arvo(Suoritusta) - arvo(KassaAle)) < 0 ||
            KaksDes(arvo(Maksettu) - arvo(Suoritusta) - arvo(Koroksi) - arvo(Perintakulu)) < 0)
            cancel = -1;
    });
}

void frmKTLehdotus::grdKTLehdotus_AfterColUpdate(int colIndex)
{
    suojattu(0, Moduuli, "grdKTLehdotus_AfterColUpdate", OsoitinPalautetaan, [&] {
        forms::DataGrid& g = *grdKTLehdotus;
        // The row and the column are remembered because the refresh at the end may move the grid
        // away from them.
        const vb::Variant kirjanmerkki = g.bookmark();
        const int sarake = g.col();
        // Works on a clone, so neither the edit nor the search below moves the grid's own current
        // row.
        jet::Recordset rivi = datKTLehdotus->Recordset().Clone();
        rivi.setBookmark(kirjanmerkki.toString());
        const QString viite = rivi(QStringLiteral("Viitenumero")).Value().toStringOr();
        const double uusi = yleisVal(g.Columns(colIndex).text());

        jet::Recordset viimeinen = datKTLehdotus->Recordset().Clone();
        viimeinen.FindLast(QStringLiteral("Viitenumero = ") + jet::sql::quoteText(viite));
        // Bookmarks of clones can be compared with each other: the row is the last of its
        // reference when the search from the end stops on it. A search that finds nothing counts
        // as the last, too.
        const bool onViimeinen = viimeinen.NoMatch() || viimeinen.Bookmark() == kirjanmerkki.toString();

        // In column order: payment, cash discount, interest, collection fee. Filled from the
        // stored row, so the edited cell still has its old value here.
        double arvot[4];
        for (int i = 0; i < 4; ++i)
            arvot[i] = luku(rivi(QString::fromUtf8(Sarakkeet[Suoritusta + i].kentta)).Value());
        // On an earlier payment of a repeated reference the stored values are written back
        // unchanged, and the refresh then removes the typed figure from the grid.
        if (!onViimeinen) {
            forms::MsgBox(QStringLiteral("Viitenumerolla ") + viite +
                          QStringLiteral(" on tullut useita suorituksia, voit muokata niistä vain viimeisen kohdistusta."));
        } else {
            // Column 7, the interest, becomes index 2.
            arvot[colIndex - Suoritusta] = uusi;
        }
        rivi.Edit();
        for (int i = 0; i < 4; ++i)
            rivi(QString::fromUtf8(Sarakkeet[Suoritusta + i].kentta)).setValue(KaksDes(arvot[i]));
        if (onViimeinen) {
            const double avoinna = luku(rivi(QStringLiteral("Avoinna mk")).Value());
            const double maksettu = luku(rivi(QStringLiteral("Markkaa")).Value());
            // The discount lowers what stays open but takes nothing from the money received. With
            // 100 open, 120 paid and values 90, 10, 5 and 0, the open part is 100 - 90 - 10 = 0
            // and the advance 120 - 90 - 5 - 0 = 25.
            rivi(QStringLiteral("Avoimeksi mk")).setValue(KaksDes(avoinna - arvot[0] - arvot[1]));
            rivi(QStringLiteral("Ensuksi mk")).setValue(KaksDes(maksettu - arvot[0] - arvot[2] - arvot[3]));
        }
        rivi.Update();
        // The row shows what it now holds; the typed cell is not written again.
        g.Refresh();
        g.setBookmark(kirjanmerkki);
        g.setCol(sarake);
    });
}

void frmKTLehdotus::grdKTLehdotus_KeyDown(int& keyCode, int)
{
    suojattu(0, Moduuli, "grdKTLehdotus_KeyDown", OsoitinPalautetaan, [&] {
        if (keyCode != 110 && keyCode != 188 && keyCode != 190)
            return;
        // The separator sent below comes back through this same handler. The flag lets it pass
        // once; without it the key would be swallowed and sent again without end.
        if (m_erotinLahetetty) {
            m_erotinLahetetty = false;
            return;
        }
        if (!muokattava(grdKTLehdotus->col()))
            return;
        // The key itself is swallowed and the separator typed in its place,
        // at once, so that the keys typed after it keep their order.
        const QString erotin = vb::Format(vb::Variant(0.0), QStringLiteral("###.###"));
        // Zero formatted without a forced digit leaves just the decimal separator of the regional
        // settings, and that is what gets typed.
        keyCode = 0;
        m_erotinLahetetty = true;
        LahetaNappaimia(erotin, -1);
        // Cleared here as well, in case the sent key never reached this handler; otherwise the
        // user's next separator would go through unconverted.
        m_erotinLahetetty = false;
    });
}

} // namespace kolvek
