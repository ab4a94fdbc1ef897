/*
 * Arranges the report window and adds up what its grid shows. tila switches the controls between
 * design and end-user mode, and the visibility of txtKysely then serves as the mode flag that
 * NaytaMaaritykset reads. The sum panels are numbered by field: PaivitaSarakkeidenSummatLuukkuihin
 * counts and places them for a new result, PaivitaSarakkeidenSummaluukkujenSijainti only moves
 * them, and both add up column widths from the left. Apart from the grid, KentatMuistioon writes a
 * database's tables and fields into a text file and opens it in Notepad.
 */
#include "statistics/sqlreports/sqlikkuna.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/colors.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/ikkunat.h"
#include "shared/system/kuori.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"
#include "statistics/sqlreports/frmSQLtilasto.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace kolvek {

namespace {

const char* const Moduuli = "frmSQLtilasto";

void gridinYla(frmSQLtilasto& f, int yla)
{
    f.grid->setTop(yla);
    se_VenytaReunoihin2(*f.grid, f);
}

// What both modes set alike, `suunnittelu` telling which.
void tila(frmSQLtilasto& f, bool suunnittelu)
{
    // End-user mode lifts the grid by 4920 - 1320 = 3600 twips, into the space of the controls
    // hidden below.
    gridinYla(f, suunnittelu ? SQLSuunnitteluGridinYla : SQLKayttajaGridinYla);
    f.mnuNaytaMaaritykset->setCaption(suunnittelu ? QStringLiteral("Piilota määritykset (siirry loppukäyttäjätilaan)")
                                                  : QStringLiteral("Määritystilaan  (siirry ylläpitotilaan)"));
    // txtKysely has to stay in this list: SuoritaSQL saves the slot when the box is visible, and
    // NaytaMaaritykset picks the next mode by it.
    for (forms::Control* c : std::initializer_list<forms::Control*>{f.dat, f.cmdLue, f.cmdTallenna,
                                                                     f.cmdKentatMuistioon, f.txtKysely,
                                                                     f.fraVastaukset})
        c->setVisible(suunnittelu);
    f.cmdOheisetMuistioon->setVisible(suunnittelu && OhjelmaKoodi == QLatin1String("QZ"));
    for (int q = 0; q < 3; ++q) {
        f.txtKysymys(q)->setEnabled(suunnittelu);
        f.txtKysymys(q)->setBackColor(suunnittelu ? forms::vbWindowBackground : forms::RGB(224, 224, 224));
        // arg replaces both places of %1, and the extra percent sign before the second one
        // remains: q = 1 gives "kysymys 2 (%2)", the marker as the user types it in the statement.
        f.lblKysymys(q)->setCaption(suunnittelu ? QStringLiteral("Esitettävä kysymys %1 (%%1) alle vastaus:").arg(q + 1)
                                                : QStringLiteral("Kysymys %1:").arg(q + 1));
    }
    // Enter starts the query in end-user mode only; in design mode the button is not the default
    // one.
    f.cmdSuorita->setDefault(!suunnittelu);
}

// The grid column of a field (the columns are bound in field order).
double sarakkeenLeveys(const forms::DataGrid& grid, int i)
{
    // A field number beyond the bound columns counts as zero width, so the callers can walk all
    // the fields without checking the grid.
    return i < grid.columnCount() ? grid.Columns(i).width() : 0;
}

// One flag per field, in field order. The index serves as field number, grid column and panel
// number alike, so the three must keep the same order.
std::vector<bool> doublet(const jet::Recordset& rs)
{
    const jet::Fields kentat = rs.Fields();
    std::vector<bool> d(size_t(kentat.Count()));
    for (int i = 0; i < kentat.Count(); ++i)
        d[size_t(i)] = kentat.Item(i).Type() == jet::dbDouble;
    return d;
}

// Loads the panel when a column number first needs one and reuses it for later results. The top is
// measured from the bottom of the form: with a height of 6000 twips the panel stands at 6000 - 350
// = 5650. It has to be placed again whenever the height or the column widths change.
void sijoitaLuukku(frmSQLtilasto& f, int i, double x)
{
    forms::Panel* p = f.pnlSaranSumma.contains(i) ? f.pnlSaranSumma(i) : f.pnlSaranSumma.load(i);
    p->move(int(x), f.scaleHeight() - SQLSummanEtaisyys, int(sarakkeenLeveys(*f.grid, i)), p->height());
    p->setVisible(true);
}

// Only a text field carries its size, as in TEXT (50). A type outside these cases gives an empty
// string, and the listing then shows the bare field name.
QString tyyppi(const jet::Field& k)
{
    switch (k.Type()) {
    case jet::dbBoolean:
        return QStringLiteral("BOOLEAN");
    case jet::dbInteger:
        return QStringLiteral("INTEGER");
    case jet::dbLong:
        return QStringLiteral("LONG");
    case jet::dbSingle:
        return QStringLiteral("SINGLE");
    case jet::dbDouble:
        return QStringLiteral("DOUBLE");
    case jet::dbDate:
        return QStringLiteral("DATETIME");
    case jet::dbText:
        return QStringLiteral("TEXT (") + QString::number(k.Size()) + u')';
    case jet::dbMemo:
        return QStringLiteral("MEMO");
    default:
        return QString();
    }
}

// One SELECT block of the listing; `etuliite` is "" or "[table]." .
// The lines of a text for Notepad, CR LF after each.
struct Muistio {
    QString teksti;
    void printLine(const QString& rivi = QString()) { teksti += rivi + QStringLiteral("\r\n"); }
};

// Writes a skeleton for the user to finish: [***] holds the place of a date field, while %1 and %2
// are the question markers that SuoritaSQL fills in when the statement is run from a slot.
void valintalohko(Muistio& t, const jet::TableDef& taulu, const QString& etuliite)
{
    t.printLine(taulu.Name() + u':');
    t.printLine(QStringLiteral("SELECT"));
    const jet::Fields kentat = taulu.Fields();
    QString ensimmainenDouble;
    for (int i = 0; i < kentat.Count(); ++i) {
        const jet::Field k = kentat.Item(i);
        t.printLine(etuliite + u'[' + k.Name() + QStringLiteral("],"));
        // The empty name means that no Double field has been met yet, so the first one stays and
        // later ones are passed over.
        if (ensimmainenDouble.isEmpty() && k.Type() == jet::dbDouble)
            ensimmainenDouble = k.Name();
    }
    t.printLine(QStringLiteral("FROM [") + taulu.Name() + u']');
    t.printLine(QStringLiteral("WHERE"));
    t.printLine(QStringLiteral("CDate([***]) BETWEEN DateValue('%1') AND DateValue('%2') AND"));
    if (!ensimmainenDouble.isEmpty())
        t.printLine(etuliite + u'[' + ensimmainenDouble + QStringLiteral("] <> 0"));
    t.printLine();
}

} // namespace

void SQLAloitusasettelu(frmSQLtilasto& f)
{
    // tila writes captions of its own to the question labels and the menu item, so the opening
    // texts have to be set after it.
    tila(f, true);
    const char* const nimet[3] = {"Kysymys 1 (%1) alle vastaus", "Kysymys 2 (%2) alle vastaus",
                                  "Kysymys 3 (%3) alle vast."};
    for (int q = 0; q < 3; ++q)
        f.lblKysymys(q)->setCaption(QString::fromLatin1(nimet[q]));
    f.mnuNaytaMaaritykset->setCaption(QStringLiteral("&Määritä tämä kysely"));
}

void SQLYllapitotilaan(frmSQLtilasto& f)
{
    suojattu(3701, Moduuli, "SQLYllapitotilaan", OsoitinPalautetaan, [&] { tila(f, true); });
}

void SQLLoppukayttajatilaan(frmSQLtilasto& f)
{
    suojattu(3702, Moduuli, "SQLLoppukayttajatilaan", OsoitinPalautetaan, [&] { tila(f, false); });
}

void NaytaMaaritykset(frmSQLtilasto& f)
{
    if (f.txtKysely->visible())
        SQLLoppukayttajatilaan(f);
    else
        SQLYllapitotilaan(f);
}

void PaivitaSarakkeidenSummatLuukkuihin(frmSQLtilasto& f)
{
    suojattu(7771, Moduuli, "PaivitaSarakkeidenSummatLuukkuihin", OsoitinPalautetaan, [&] {
        // A panel of an earlier result stays hidden unless this one has a
        // Double column under it.
        for (int i : f.pnlSaranSumma.indexes())
            f.pnlSaranSumma(i)->setVisible(false);
        // The old panels are already hidden here, so with no record set, or with one that has no
        // Double column, the window simply shows none.
        const jet::Recordset rs = f.dat->Recordset();
        if (!rs)
            return;
        const std::vector<bool> d = doublet(rs);
        std::vector<double> summat(d.size(), 0.0);
        if (std::find(d.begin(), d.end(), true) == d.end())
            return;
        // MoveFirst raises 3021 on an empty result. It is tolerated, the totals stay 0, and the
        // panels are still placed and captioned.
        sietaen({3021}, [&] {
            // The clone has a position of its own, so reading through the rows does not move the
            // grid's current record.
            jet::Recordset kopio = rs.Clone();
            kopio.MoveFirst();
            const jet::Fields kentat = kopio.Fields();
            for (; !kopio.Eof(); kopio.MoveNext()) {
                for (size_t i = 0; i < d.size(); ++i) {
                    if (d[i])
                        summat[i] += fe_yleisvalVariant(kentat.Item(int(i)).Value());
                }
            }
        });
        // x is the left edge of column i at each turn. With the grid at 120 and widths 1000 and
        // 1500, the panel of column 2 goes to 120 + 1000 + 1500 = 2620.
        double x = f.grid->left();
        for (size_t i = 0; i < d.size(); ++i) {
            if (d[i]) {
                sijoitaLuukku(f, int(i), x);
                // The blanks between the digit groups of the format can be left at the front of a
                // small total; trimmed removes them.
                f.pnlSaranSumma(int(i))->setCaption(vb::Format(summat[i], QStringLiteral("### ### ##0.00")).trimmed());
            }
            x += sarakkeenLeveys(*f.grid, int(i));
        }
    });
}

void PaivitaSarakkeidenSummaluukkujenSijainti(frmSQLtilasto& f)
{
    suojattu(3714, Moduuli, "PaivitaSarakkeidenSummaluukkujenSijainti", OsoitinPalautetaan, [&] {
        const jet::Recordset rs = f.dat->Recordset();
        if (!rs)
            return;
        // Columns scrolled out on the left are subtracted first. With the grid at 120, widths 1000
        // and 1500 and leftCol 1, x starts at -880, so column 1 lands at 120 and column 2 at 1620.
        double x = f.grid->left();
        for (int c = 0; c < f.grid->leftCol() && c < f.grid->columnCount(); ++c)
            x -= f.grid->Columns(c).width();
        const std::vector<bool> d = doublet(rs);
        for (size_t i = 0; i < d.size(); ++i) {
            // A panel that does not exist is passed over rather than loaded, because this method
            // counts no totals and a new panel would have none to show.
            if (d[i] && f.pnlSaranSumma.contains(int(i)))
                sijoitaLuukku(f, int(i), x);
            x += sarakkeenLeveys(*f.grid, int(i));
        }
    });
}

// Reads all the rows once for each field, on a clone so that the caller's current record stays
// where it is. An empty record set is tolerated and gives zero totals and a row count of 0.
QString fe_SarakkeidenSummat(const jet::Recordset& rs)
{
    jet::Recordset kopio = rs.Clone();
    const jet::Fields kentat = kopio.Fields();
    QString teksti;
    long rivit = 0;
    for (int n = 0; n < kentat.Count(); ++n) {
        double summa = 0;
        sietaen({3021}, [&] {
            for (kopio.MoveFirst(); !kopio.Eof(); kopio.MoveNext()) {
                summa += fe_yleisvalVariant(kentat.Item(n).Value());
                // Rows are counted during the first field's pass only. The count is complete
                // before the first average is formed and serves the later fields as it is.
                if (n == 0)
                    ++rivit;
            }
        });
        teksti += vb::Str(n + 1) + QStringLiteral(" - ") + kentat.Item(n).Name() + QStringLiteral(": ")
                  + fe_RahamaaraLuvusta(summa);
        // The average is taken over all rows, zero values included: 10, 0 and 20 give a total of
        // 30 and an average of 10.
        if (summa != 0 && rivit != 0)
            teksti += QStringLiteral(" (Keskiarvo: ") + fe_RahamaaraLuvusta(summa / double(rivit)) + u')';
        teksti += QStringLiteral("\r\n");
    }
    return teksti + QStringLiteral("\r\nRivejä yhteensä ") + vb::Str(double(rivit)) + QStringLiteral(" kpl");
}

void LaskeSarakeSummat(frmSQLtilasto& f)
{
    suojattu(3711, Moduuli, "mnuLaskeSarakeSummat_Click", OsoitinPalautetaan, [&] {
        forms::MsgBox(fe_SarakkeidenSummat(f.dat->Recordset()), forms::vbOKOnly, QStringLiteral("SARAKKEIDEN SUMMAT"));
    });
}

void AvaaKaikkiSarat(frmSQLtilasto& f)
{
    se_AvaaGridSarat(f);
}

void KentatMuistioon(const QString& polku)
{
    suojattu(3717, Moduuli, "KentatMuistioon", OsoitinPalautetaan, [&] {
        // As in DAO, the second argument is for exclusive use and the third for read-only: the
        // listing neither locks others out nor writes to the database.
        jet::Database kanta = jet::OpenDatabase(polku, false, true);
        // A path ending in .mdb gives ~sqlmdb.tmp.
        const QString tiedosto = YritysKansio + QStringLiteral("~sql") + polku.right(3) + QStringLiteral(".tmp");
        std::vector<jet::TableDef> taulut;
        const jet::TableDefs maaritykset = kanta.TableDefs();
        for (int i = 0; i < maaritykset.Count(); ++i) {
            const jet::TableDef t = maaritykset.Item(i);
            // Jet's own system tables begin with MSys and are left out of every part of the
            // listing.
            if (!t.Name().startsWith(QLatin1String("msys"), Qt::CaseInsensitive))
                taulut.push_back(t);
        }
        {
            Muistio t;
            t.printLine(QStringLiteral("Tietokanta = ") + polku);
            t.printLine();
            t.printLine(QStringLiteral("Taulukot:"));
            for (const jet::TableDef& taulu : taulut)
                t.printLine(u'[' + taulu.Name() + u']');
            t.printLine();
            for (const jet::TableDef& taulu : taulut)
                valintalohko(t, taulu, QString());
            t.printLine();
            t.printLine(QStringLiteral("Taulukko + kenttä:"));
            for (const jet::TableDef& taulu : taulut)
                valintalohko(t, taulu, u'[' + taulu.Name() + QStringLiteral("]."));
            t.printLine();
            t.printLine(QStringLiteral("Tietotyypit:"));
            for (const jet::TableDef& taulu : taulut) {
                const jet::Fields kentat = taulu.Fields();
                for (int i = 0; i < kentat.Count(); ++i)
                    t.printLine(u'[' + taulu.Name() + QStringLiteral("].[") + kentat.Item(i).Name() + QStringLiteral("] ")
                                + tyyppi(kentat.Item(i)));
                t.printLine();
            }
            // A file of the program's own renamed in: nothing standing at the
            // name (a link, a pipe) is written through.
            vb::replaceWithNewFile(tiedosto, vb::encode(t.teksti, vb::CodePage::Ansi1252));
        }
        // The table definitions in taulut come from this database, so it is closed only after the
        // last of them has been read. The file is complete before Notepad is started on it.
        kanta.Close();
        fe_KaynnistaTiedosto(QStringLiteral("NOTEPAD"), {tiedosto});
    });
}

void KentatValittuMuistioon(frmSQLtilasto&)
{
    // Lists the same database that AlustaSQLLomake gives to the form's data control.
    suojattu(3715, Moduuli, "cmdKentatMuistioon_Click", OsoitinPalautetaan, [] { KentatMuistioon(ValittuTietokanta); });
}

void OheiskortistotMuistioon()
{
    suojattu(3716, Moduuli, "cmdOheisetMuistioon_Click", OsoitinPalautetaan, [] {
        // The first two paths come from the basic settings. The third is the txtPolku entry of
        // mykort.oma, passed through fe_Yrityspolku before use.
        const QString polut[3] = {Perustieto(QStringLiteral("ASIAKKAAT")), Perustieto(QStringLiteral("TUOTTEET")),
                                  fe_Yrityspolku(fe_LueIni(YritysKansio + QStringLiteral("mykort.oma"), QString(),
                                                           QStringLiteral("txtPolku")))};
        for (const QString& polku : polut) {
            // An empty path means a card file that has not been set, and it is skipped without a
            // message.
            if (!polku.isEmpty())
                KentatMuistioon(polku);
        }
    });
}

} // namespace kolvek
