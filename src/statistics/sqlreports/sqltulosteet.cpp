/*
 * Takes the result held by the window's data control `dat` and passes it on to the printer, the
 * own printouts, the label window, the own forms, the clipboard or a CSV file. Apart from the own
 * forms, each path works on a clone, so that reading through the rows does not depend on the
 * grid's place. The quick list also turns the grid's column widths into centimetres and proposes a
 * subtitle. The slot number from fe_SQLPaikka goes into the names of the printout, label and form
 * definitions, which keeps the slots apart.
 */
#include "statistics/sqlreports/sqltulosteet.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/printer/printerobject.h"
#include "printouts/cardform/omalomake.h"
#include "printouts/labels/hintalaput.h"
#include "printouts/ownlist/omatulosteet.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/leikepoyta.h"
#include "shared/output/levylle.h"
#include "shared/printing/rspaperille.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/ohjelmatila.h"
#include "statistics/sqlreports/frmSQLtilasto.h"
#include "statistics/sqlreports/sqlkyselypaikat.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmSQLtilasto";

// A copy of the result standing on the grid's current record.
jet::Recordset kopioKohdalla(const jet::Recordset& rs)
{
    jet::Recordset kopio = rs.Clone();
    // Without a current record the position is negative and there is no bookmark to take over, so
    // the copy stays as Clone left it.
    if (rs.AbsolutePosition() >= 0)
        kopio.setBookmark(rs.Bookmark());
    return kopio;
}

} // namespace

QString fe_PikalistanLeveydet(const QList<double>& leveydet, double w)
{
    double yhteensa = 0;
    for (double l : leveydet)
        yhteensa += l;
    QString tulos;
    for (double l : leveydet) {
        // A total of 0 gives shares of 0 instead of a division by zero.
        const double osuus = yhteensa > 0 ? w * l / yhteensa : 0;
        QString teksti = QString::number(osuus, 'f', 2);
        // Widths 1 and 2 on 10 cm give "3.33" and "6.67", cut to 3.3 and 6.6, less 0.1:
        // "3.2;6.5;". The ten digits of 'g' hide the binary remainder of the subtraction.
        teksti.chop(1);
        tulos += QString::number(teksti.toDouble() - 0.1, 'g', 10) + u';';
    }
    return tulos;
}

QString fe_PikalistanAlaotsikko(const frmSQLtilasto& f)
{
    QStringList osat;
    for (int q = 0; q < 3; ++q) {
        const QString kysymys = f.txtKysymys(q)->text();
        const QString vastaus = f.txtVastaus(q)->text();
        if (!kysymys.isEmpty() && !vastaus.isEmpty())
            osat << kysymys + QStringLiteral(" = ") + vastaus;
    }
    return osat.join(QStringLiteral(", "));
}

void PikalistaTulostimelle(frmSQLtilasto& f, int e)
{
    // Entry 6 is 6 % 4 = 2, font 12, and landscape since it is at least 4.
    static constexpr int Fonttikoot[4] = {10, 8, 12, 14};
    const bool vaaka = e >= 4;
    printer::PrinterObject& p = printer::Printer();
    kasitellen(
        [&] {
            jet::Recordset kopio = f.dat->Recordset().Clone();
            // Left before the orientation is touched, so nothing needs undoing.
            if (!fe_AloitaTulostus())
                return;
            if (vaaka)
                p.setOrientation(printer::vbPRORLandscape);
            // The orientation and the unit are both set before ScaleWidth is read, so that the
            // width is that of the turned page in centimetres.
            p.setScaleMode(printer::vbCentimeters);
            QList<double> leveydet;
            for (int c = 0; c < f.grid->columnCount(); ++c)
                leveydet << f.grid->Columns(c).width();
            QString sarakkeet = fe_PikalistanLeveydet(leveydet, p.ScaleWidth() - 1.5);
            const QString alaotsikko = forms::InputBox(QStringLiteral("TULOSTETAAN"),
                                                       QStringLiteral("Anna tulosteelle otsikko"),
                                                       fe_PikalistanAlaotsikko(f));
            // An empty answer prints nothing, but the orientation is still put back below.
            if (!alaotsikko.isEmpty()) {
                // The engine's own codes by field type: Double fields as
                // amounts with a total, the rest as text.
                QString koodit;
                // The printer was chosen above: the engine's own start asks no more.
                const int valittu = TulostinValittu;
                TulostinValittu = -1;
                // Given to siivoten and also called after it. It writes the same saved value each
                // time, so a second run changes nothing.
                auto palauta = [&] { TulostinValittu = valittu; };
                siivoten(
                    [&] {
                        se_RsPaperille(kopio, f.txtOtsikko->text(), alaotsikko, QString(), QString(), QString(),
                                       QString(), QString(), sarakkeet, koodit, QString(), Fonttikoot[e % 4],
                                       QString());
                    },
                    palauta);
                palauta();
            }
            if (vaaka)
                p.setOrientation(printer::vbPRORPortrait);
        },
        [&] {
            // Runs for a failure at any step, also one before the page was turned.
            if (vaaka)
                nielaise("the report of the failure matters more", [&] { p.setOrientation(printer::vbPRORPortrait); });
            raportoi(3712, Moduuli, "mnuLista_Click", OsoitinPalautetaan);
        });
}

void OmatulosteSQL(frmSQLtilasto& f, int k)
{
    // Slot 3 and k = 2 give "SQL3tuloste2.oma" in the company folder.
    const QString tiedosto = YritysKansio + QStringLiteral("SQL") + QString::number(fe_SQLPaikka(f))
                             + QStringLiteral("tuloste") + QString::number(k) + QStringLiteral(".oma");
    jet::Recordset kopio = f.dat->Recordset().Clone();
    // The printout hands back its name, which becomes the menu caption; an empty name gives
    // "Omatuloste 2" for k = 2.
    se_Omatuloste(kopio, tiedosto, [&](const QString& nimi) {
        f.mnuOmaTuloste(k)->setCaption(nimi.isEmpty() ? QStringLiteral("Omatuloste ") + QString::number(k) : nimi);
    });
}

void ArkkitarratSQL(frmSQLtilasto& f)
{
    suojattu(3710, Moduuli, "mnuArkkitarrat_Click", OsoitinPalautetaan, [&] {
        // The copy stands on the grid's current record, unlike the plain clones used for the
        // lists.
        NaytaHintalaputNyt(kopioKohdalla(f.dat->Recordset()), QStringLiteral("SQL") + QString::number(fe_SQLPaikka(f)));
    });
}

void OmalomakeSQL(frmSQLtilasto& f, int k)
{
    nielaise("an own form that cannot be opened is passed over, as it always was", [&] {
        const jet::Recordset rs = f.dat->Recordset();
        // Slot 5 and k = 2 would open "sql5-2"; the prefix is lower case here, upper case in the
        // other names.
        if (!fe_RsOnkoTietueita(rs).toBool())
            return;
        se_AvaaOmalomake(rs, QStringLiteral("sql") + QString::number(fe_SQLPaikka(f)) + u'-' + QString::number(k),
                         forms::vbModal);
    });
}

void KopioiSQLLeikepoydalle(frmSQLtilasto& f, bool summineen)
{
    jet::Recordset kopio = f.dat->Recordset().Clone();
    if (summineen)
        se_RsLeikepoydalleSummineen(kopio);
    else
        se_RsLeikepoydalle(kopio);
}

void TallennaSQLCsv(frmSQLtilasto& f)
{
    jet::Recordset kopio = f.dat->Recordset().Clone();
    // Set before the call, as the dialog is handed over with its starting folder.
    f.cdlTiedosto->InitDir = YritysKansio;
    se_RsLevylleCsv(*f.cdlTiedosto, kopio);
}

} // namespace kolvek
