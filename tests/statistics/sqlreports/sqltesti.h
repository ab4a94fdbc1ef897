#pragma once
// The SQL report tool's fixture: the statistics company with slots 1 to 9
// written as a new company gets them (in 2005), invoices of three
// customers, and the tool loaded on the billing database.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/menu.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include <QFileInfo>
#include "shell/companies/sqlkyselyt.h"
#include "statistics/sqlreports/frmSQLtilasto.h"
#include "statistics/sqlreports/sqlkyselypaikat.h"
#include "statistics/tilastotesti.h"

namespace testtuki {

class SqlTesti : public TilastoTesti {
protected:
    void SetUp() override
    {
        TilastoTesti::SetUp();
        vb::setNow(vb::DateSerial(2005, 6, 1));
        kolvek::AlustaSQLkysely();
        lisaaOtsikko("1", "1001", "1002", "3.3.2005", 1234.5);
        lisaaOtsikko("2", "1002", "1002", "4.4.2005", 100);
        lisaaOtsikko("3", "1003", "1001", "5.5.2005", 50);
        lisaaOtsikko("4", "1004", "O'Brien", "6.6.2005", 77);
        lisaaOtsikko("5", "1005", "1002", "1.1.2004", 999);
    }

    void lisaaOtsikko(const char* tunniste, const char* numero, const char* asiakas, const char* paiva, double summa)
    {
        jet::Database k = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
        k.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Asiakasnumero, "
                                 "Päivämäärä, Loppusumma, Laskutusnimi) VALUES (?, ?, ?, ?, ?, 'Nimi')"),
                  {QString::fromUtf8(tunniste), QString::fromUtf8(numero), QString::fromUtf8(asiakas),
                   QString::fromUtf8(paiva), summa});
        k.Close();
    }

    // The tool loaded as "&Luo kyselyitä..." loads it, not shown.
    kolvek::frmSQLtilasto& tyokalu()
    {
        kolvek::ValittuTietokanta = kolvek::LaskutusTietokannanPolku;
        return forms::get<kolvek::frmSQLtilasto>();
    }

    // The result's rows, fields joined by "|" as the grid's cells show them
    // (a number's leading blanks trimmed: its column is right-aligned).
    static QStringList rivit(kolvek::frmSQLtilasto& f)
    {
        QStringList tulos;
        forms::DataGrid& g = *f.grid;
        for (int r = 0; r < g.approxCount(); ++r) {
            const vb::Variant kirjanmerkki = g.rowBookmark(r - g.topRow());
            QStringList solut;
            for (int c = 0; c < g.columnCount(); ++c)
                solut << g.Columns(c).cellText(kirjanmerkki).trimmed();
            tulos << solut.join(u'|');
        }
        return tulos;
    }

    // Slot n selected in the list: loaded and, with a statement, run.
    static void valitse(kolvek::frmSQLtilasto& f, int n) { f.cboKysely->setListIndex(n); }

    // The statement of the current slot, in design mode.
    static void lause(kolvek::frmSQLtilasto& f, const QString& sql) { f.txtKysely->setText(sql); }

    QString slotti(int n) const
    {
        return QString::fromLatin1(lueTiedosto(yritysKansio() + QStringLiteral("sqlkysely") + QString::number(n)
                                               + QStringLiteral(".oma")));
    }
};

} // namespace testtuki
