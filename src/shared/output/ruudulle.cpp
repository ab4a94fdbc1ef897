/*
 * Puts a record set in front of the user, either in a grid window with sum boxes or as
 * Tab-separated text handed to an outside program. The window routines share one path: an empty
 * set is turned away, taytaIkkuna binds the set and fills the boxes, then the window and its
 * columns are sized and the set is put on its first record. The boxes have to be loaded before the
 * layout runs, because the layout looks for one per grid column. Sums are read through a clone,
 * while the text file walks the caller's own set.
 */
#include "shared/output/ruudulle.h"

#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/constants.h"
#include "platform/jet/field.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/frmRuudulle.h"
#include "shared/printing/sarakekoodit.h"
#include "shared/system/kuori.h"

#include <QtMath>
#include <vector>

namespace kolvek {

namespace {

const QString kModaalinen = QStringLiteral("frmRuudulleModaalinen");

// Twips of the window's outer width that are not shared out among the columns.
constexpr int JakamatonLeveys = 700;

// The field type is the only test, so a percentage or a quantity stored as Double counts too; just
// the column codes can keep it out of the sums.
bool onRahasarake(const jet::Recordset& rs, int i)
{
    return rs.Fields().Item(i).Type() == jet::dbDouble;
}

// Only zero matters here, so a count that covers no more than the records visited so far is
// enough.
bool tyhja(const jet::Recordset& rs)
{
    return rs.RecordCount() == 0;
}

void kerroTyhjasta()
{
    forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), forms::vbOKOnly | forms::vbInformation,
                  QStringLiteral("Tulostus ruudulle"));
}

void puraIkkuna(const QString& nimi)
{
    if (forms::Form* vanha = forms::findForm(nimi))
        forms::Unload(vanha);
}

// "### ### ##0.00" without the blanks its unused digit places leave in
// front of a short number (a minus stands next to the digits).
QString summaTekstina(double summa)
{
    return vb::Format(vb::Variant(summa), QStringLiteral("### ### ##0.00")).trimmed();
}

// The columns the report's codes sum, all Double columns without codes.
bool summataan(const jet::Recordset& rs, int i, const QStringList& koodit)
{
    return onRahasarake(rs, i)
           && (koodit.isEmpty() || fe_KoodiSummaa(fe_Sarakekoodi(fe_ListanOsa(koodit, i))));
}

// The grid re-bound to the set, a sum box per column, visible with its sum
// only under the summed Double columns; every Double column shows two
// decimals.
void taytaIkkuna(frmRuudulle& f, jet::Recordset& rs, const QString& koodit = {})
{
    // An empty string has to stay an empty list, because summataan takes that to mean "no codes"
    // and then sums the Double columns without asking further.
    const QStringList koodilista = koodit.isEmpty() ? QStringList() : fe_ListanOsat(koodit);
    f.datRuudulle->setRecordset(rs);
    f.grdRuudulle->ReBind();
    forms::DataGrid& grid = *f.grdRuudulle;
    // The columns come from the bound set, so they can be counted only after ReBind. Column i is
    // taken to be field i throughout.
    const int sarakkeita = grid.columnCount();
    const QList<double> summat = fe_RsRuudulleSummat(rs);
    for (int i = 0; i < sarakkeita; ++i) {
        // Box 0 comes from the constructor and others may remain from an earlier fill, so only an
        // index that is not there yet is loaded.
        if (i > 0 && !f.lblSumma.contains(i))
            f.lblSumma.load(i);
        forms::Panel* summa = f.lblSumma(i);
        // Hidden first, so that a box that carried a sum in an earlier fill does not keep showing
        // it under a column that now has none.
        summa->setVisible(false);
        if (onRahasarake(rs, i))
            grid.Columns(i).setNumberFormat(QStringLiteral("0.00"));
        if (summataan(rs, i, koodilista)) {
            summa->setCaption(summaTekstina(summat.value(i)));
            summa->setVisible(true);
        }
    }
    // Boxes left over from a wider report of a window that stayed loaded.
    for (const int i : f.lblSumma.indexes()) {
        if (i >= sarakkeita)
            f.lblSumma(i)->setVisible(false);
    }
}

// Left and top from the main window's inner width, width and height from
// its inner width and height.
void sijoita(frmRuudulle& f, double reuna, double koko)
{
    // With an inner area of 12000 by 8000 twips, 0.1 and 0.8 give left and top 1200, width 9600
    // and height 6400. Without a main window the form stays where it is.
    forms::MdiForm* paa = forms::MdiForm::current();
    if (!paa)
        return;
    const double leveys = paa->scaleWidth();
    const double korkeus = paa->scaleHeight();
    f.move(qRound(leveys * reuna), qRound(leveys * reuna), qRound(leveys * koko), qRound(korkeus * koko));
}

// Equal shares of what the window leaves over: 9700 twips and six columns give (9700 - 700) / 6 =
// 1500 each. A window too narrow to share keeps its widths, and the column test avoids dividing by
// zero.
void jaaSarakeleveydet(frmRuudulle& f)
{
    forms::DataGrid& grid = *f.grdRuudulle;
    if (f.width() <= JakamatonLeveys || grid.columnCount() == 0)
        return;
    const double leveys = double(f.width() - JakamatonLeveys) / grid.columnCount();
    for (int i = 0; i < grid.columnCount(); ++i)
        grid.Columns(i).setWidth(leveys);
    grid.update();
}

// Going to the end makes the set read through to its last record, as in DAO, before the grid is
// put back on the first. Both moves need a record, so the callers return early on an empty set.
void viimeiseenJaEnsimmaiseen(jet::Recordset& rs)
{
    rs.MoveLast();
    rs.MoveFirst();
}

} // namespace

// The result has a slot for each field, so a sum is found by its field number. Rows (text, 10,
// Null) and (text, 5.5, 2) with two Double fields give 0, 15.5 and 2.
QList<double> fe_RsRuudulleSummat(const jet::Recordset& rs)
{
    const jet::Fields kentat = rs.Fields();
    QList<double> summat(kentat.Count(), 0.0);
    jet::Recordset klooni = rs.Clone();
    QList<int> rahat;
    std::vector<jet::Field> rahakentat;
    for (int i = 0; i < kentat.Count(); ++i) {
        if (kentat.Item(i).Type() == jet::dbDouble) {
            rahat << i;
            // Taken from the clone, not from rs: these field objects follow the clone's current
            // record, so they are fetched once and read again after each MoveNext.
            rahakentat.push_back(klooni(i));
        }
    }
    // Leaves before MoveFirst, which needs a record to go to; the zeros already in the list are
    // the answer.
    if (rahat.isEmpty() || klooni.Eof())
        return summat;
    klooni.MoveFirst();
    while (!klooni.Eof()) {
        for (qsizetype k = 0; k < rahat.size(); ++k) {
            const vb::Variant arvo = rahakentat[size_t(k)].Value();
            // A Null adds nothing and does not spoil the sum of the other rows.
            if (!arvo.isNull())
                summat[rahat.at(k)] += arvo.toDouble();
        }
        klooni.MoveNext();
    }
    return summat;
}

void se_RsRuudulle(jet::Recordset& rs, bool hiljaa, const QString& otsikko, const QString& koodit)
{
    suojattu(2038, "euro", "se_RsRuudulle", OsoitinPalautetaan, [&] {
        if (tyhja(rs)) {
            if (!hiljaa)
                kerroTyhjasta();
            return;
        }
        // Unloaded only after the empty test, so that a call with nothing to show does not take
        // away the report already on screen.
        puraIkkuna(QStringLiteral("frmRuudulle"));
        frmRuudulle& f = forms::get<frmRuudulle>();
        taytaIkkuna(f, rs, koodit);
        if (!otsikko.isEmpty())
            f.setCaption(otsikko);
        f.Show();
        // A maximized or minimized form cannot be moved, so it keeps its place.
        if (f.windowState() == forms::vbNormal)
            sijoita(f, 0.1, 0.8);
        // The order counts: the column shares are computed from the window's final width, and the
        // sum boxes are then placed by the column widths.
        jaaSarakeleveydet(f);
        se_RsRuudulleAsetaSummaluukut();
        viimeiseenJaEnsimmaiseen(rs);
    });
}

void se_RsRuudulleModaalinen(jet::Recordset& rs, bool hiljaa, const QString& otsikko)
{
    suojattu(2038, "euro", "se_RsRuudulle", OsoitinPalautetaan, [&] {
        if (tyhja(rs)) {
            if (!hiljaa)
                kerroTyhjasta();
            return;
        }
        puraIkkuna(kModaalinen);
        // Made here under its own name instead of through forms::get, so an open report window is
        // not touched. It must not be a child window, since those cannot be shown modally.
        auto* f = new frmRuudulle(kModaalinen, false);
        forms::Load(*f);
        taytaIkkuna(*f, rs);
        if (!otsikko.isEmpty())
            f->setCaption(otsikko);
        jaaSarakeleveydet(*f);
        se_RsRuudulleAsetaSummaluukut(f);
        viimeiseenJaEnsimmaiseen(rs);
        sijoita(*f, 0.1, 0.8);
        // Shown last, because the call returns only when the user has closed the window; anything
        // after it would come too late.
        f->Show(forms::vbModal);
    });
}

void se_RsRuudulleMaksulista(jet::Recordset& rs)
{
    suojattu(20381, "euro", "se_RsRuudulleMaksulista", OsoitinPalautetaan, [&] {
        if (tyhja(rs)) {
            kerroTyhjasta();
            return;
        }
        frmRuudulle& f = forms::get<frmRuudulle>();
        taytaIkkuna(f, rs);
        forms::DataGrid& grid = *f.grdRuudulle;
        // The column numbers are fixed, so the set needs at least six columns. Later passes
        // override earlier ones: 0, 1, 4 and 5 end at 50 twips, column 3 at half its width, and a
        // Double column at 1000 whatever its number.
        for (const int i : {0, 1, 3, 4})
            grid.Columns(i).setWidth(grid.Columns(i).width() / 2);
        for (const int i : {0, 1, 4, 5})
            grid.Columns(i).setWidth(50);
        for (int i = 0; i < grid.columnCount(); ++i) {
            if (onRahasarake(rs, i))
                grid.Columns(i).setWidth(1000);
        }
        f.Show();
        // Back to normal before sijoita, which cannot move a maximized window.
        f.setWindowState(forms::vbNormal);
        sijoita(f, 0.01, 0.98);
        viimeiseenJaEnsimmaiseen(rs);
    });
}

void se_RsRuudulleAsetaSummaluukut(frmRuudulle* ikkuna)
{
    // Error 340: a column without a sum box ends the layout there.
    suojattu(2039, "euro", "se_RsRuudulleAsetaSummaluukut", OsoitinEnnallaan, [&] {
        frmRuudulle& f = ikkuna ? *ikkuna : forms::get<frmRuudulle>();
        sietaen({340}, [&] { AsetteleRuudulle(f); });
    });
}

void se_RsRuudulleMuistioonTab(jet::Recordset& rs, const QString& polku, const std::optional<QString>& otsikko1,
                               const std::optional<QString>& otsikko2, const std::optional<QString>& otsikko3,
                               const std::optional<QStringList>& sarakeotsikot, const QString& komento)
{
    suojattu(8103, "EuroBasYht2", "se_RsRuudulleMuistioonTab", OsoitinPalautetaan, [&] {
        {
            // The inner block closes the file before the program is started, so that the program
            // finds the complete text.
            vb::TextFile tiedosto(polku, vb::TextFile::Output);
            for (const auto* otsikko : {&otsikko1, &otsikko2, &otsikko3}) {
                // What counts is whether a title was given, not what it says: an empty one still
                // writes its line.
                if (*otsikko)
                    tiedosto.printLine(**otsikko);
            }
            if (otsikko1)
                tiedosto.printLine();
            if (sarakeotsikot) {
                QString rivi;
                for (const QString& s : *sarakeotsikot)
                    rivi += s + QLatin1Char('\t');
                tiedosto.printLine(rivi);
            }
            if (!tyhja(rs)) {
                const jet::Fields kentat = rs.Fields();
                // This moves the caller's set itself, which is left at its end afterwards.
                rs.MoveFirst();
                while (!rs.Eof()) {
                    QString rivi;
                    for (int i = 0; i < kentat.Count(); ++i) {
                        const vb::Variant arvo = kentat.Item(i).Value();
                        if (!arvo.isNull())
                            rivi += vb::CStr(arvo);
                        // The Tab follows a Null as well, so later values stay in their columns:
                        // "A", Null, 3 becomes A, two Tabs, 3 and a closing Tab. The heading line
                        // ends in a Tab in the same way.
                        rivi += QLatin1Char('\t');
                    }
                    tiedosto.printLine(rivi);
                    rs.MoveNext();
                }
            }
        }
        // A program that cannot be started gives no message.
        fe_KaynnistaTiedosto(komento.isEmpty() ? QStringLiteral("NOTEPAD") : komento, {polku});
    });
}

} // namespace kolvek
