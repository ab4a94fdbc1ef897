/*
 * Runs a slot's statement: the answers to %1 .. %3 and the fixed values %90 .. %92 are put into
 * the text, and the result is bound to the grid. SuoritaSQL builds the final statement and hands
 * it to naytaTulos inside an error handler that puts the earlier record source back. lblAction's
 * caption carries the mode of the run: empty, a slot number or OhitaKysymykset. AloitaValikosta
 * starts from that caption, and SuoritaSQL empties it once the questions are over, because
 * ValitseSQLPaikka ignores the list while it holds text.
 */
#include "statistics/sqlreports/sqlajo.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/constants.h"
#include "platform/jet/field.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"
#include "statistics/sqlreports/frmSQLtilasto.h"
#include "statistics/sqlreports/sqlikkuna.h"
#include "statistics/sqlreports/sqlkyselypaikat.h"

namespace kolvek {

namespace {

// The fixed value of %90 .. %92.
QString kiintea(int v)
{
    // v is the marker's last digit. SuoritaSQL ends the run at %93 before calling this, so the
    // default branch stands for 2.
    switch (v) {
    case 0:
        return YritysKansio;
    case 1:
        return Perustieto(QStringLiteral("ASIAKKAAT"));
    default:
        return Perustieto(QStringLiteral("TUOTTEET"));
    }
}

// Steps 8 to 14 of the run; errors go to the caller.
void naytaTulos(frmSQLtilasto& f, const QString& lause, bool kysymys)
{
    f.dat->setRecordSource(lause);
    f.dat->Refresh();
    f.grid->ReBind();
    // Set only once the new result is open and bound. If Refresh fails, the number still belongs
    // to the earlier result, which is what TallennaSQLSarat compares with.
    f.tulosPaikka = fe_SQLPaikka(f);
    jet::Recordset rs = f.dat->Recordset();
    for (int c = 0; c < f.grid->columnCount(); ++c) {
        forms::GridColumn& sarake = f.grid->Columns(c);
        if (rs.Fields().Item(sarake.dataField()).Type() == jet::dbDouble)
            sarake.setNumberFormat(SQLDoubleMuoto);
    }
    LueSQLSarat(f);
    se_AvaaGridSarat(f);
    // Error 3021, no current record, is tolerated so that a result without rows goes on to the sum
    // panels instead of being reported as a failed query.
    sietaen({3021}, [&] {
        rs.MoveFirst();
        rs.MoveLast();
    });
    PaivitaSarakkeidenSummatLuukkuihin(f);
    // tulosPaikka is this slot by now, so the save takes the column layout along with the answers.
    if (kysymys && f.optTallenna->value())
        TallennaSQLLomake(f);
    f.dat->Refresh();
}

// What went wrong in a run. A statement that would change data (an INSERT,
// UPDATE, DELETE, SELECT ... INTO or a change of the tables) is refused by
// the record set (3219) or by the read-only connection (3027): the user is
// told that own reports only read.
QString kyselynVirhe()
{
    const int numero = vb::Err().Number;
    if (numero == 3219 || numero == 3027)
        return QStringLiteral("Omat kyselyt vain lukevat tietoja. Tietoja muuttavaa kyselyä (INSERT, UPDATE, "
                              "DELETE, SELECT ... INTO, CREATE, ALTER tai DROP) ei suoriteta.");
    return vb::Err().Description;
}

} // namespace

QString fe_SijoitaMerkkiin(const QString& lause, const QString& merkki, const QString& arvo)
{
    // An empty marker would match at every position without moving i, and the loop would not end.
    if (merkki.isEmpty())
        return lause;
    QString tulos;
    QChar lainaus;          // the quote of the literal we are in
    bool hakasulku = false; // inside [name]
    qsizetype i = 0;
    while (i < lause.size()) {
        if (QStringView(lause).mid(i, merkki.size()) == merkki) {
            // In '%1' the answer 5'6 becomes '5''6'; in "%1" it stays "5'6", because only the
            // enclosing quote character is doubled.
            if (lainaus.isNull())
                tulos += arvo;
            else
                tulos += QString(arvo).replace(lainaus, QString(2, lainaus));
            i += merkki.size();
            continue;
        }
        const QChar c = lause.at(i);
        // A doubled quote needs no case of its own: in 'a''b' the first of the pair closes the
        // literal and the second opens it again.
        if (!lainaus.isNull()) {
            if (c == lainaus)
                lainaus = QChar();
        } else if (hakasulku) {
            // A quote inside a bracketed name is an ordinary character, so [a'b] opens no literal.
            if (c == u']')
                hakasulku = false;
        } else if (c == u'\'' || c == u'"') {
            lainaus = c;
        } else if (c == u'[') {
            hakasulku = true;
        }
        tulos += c;
        ++i;
    }
    return tulos;
}

void SuoritaSQL(frmSQLtilasto& f)
{
    if (f.ladataan)
        return;
    // The statement box is visible in design mode, where the edited slot is saved before it is
    // run.
    if (f.txtKysely->visible())
        TallennaSQLLomake(f);
    const QString entinen = f.dat->recordSource();
    QString lause = f.txtKysely->text();
    bool kysymys = false;
    // Every way out of the questions leaves the list's click working again.
    auto lopeta = [&] { f.lblAction->setCaption(QString()); };

    for (int q = 1; q <= 3; ++q) {
        const QString merkki = QStringLiteral("%") + QString::number(q);
        if (!lause.contains(merkki))
            continue;
        kysymys = true;
        QString vastaus = f.txtVastaus(q - 1)->text();
        const QString toiminto = f.lblAction->caption();
        // With the stored answer 100, an empty caption or OhitaKysymykset uses it directly, while
        // a slot number in the caption still brings up the question.
        if (toiminto != OhitaKysymykset && !(toiminto.isEmpty() && !vastaus.isEmpty()))
            vastaus = forms::InputBox(f.txtKysymys(q - 1)->text(),
                                      f.txtOtsikko->text() + QStringLiteral(" (KYSYMYS ") + vb::Str(q)
                                          + QStringLiteral(")"),
                                      vastaus);
        // Ending here leaves the record source untouched, so the grid keeps its earlier result.
        if (vastaus.isEmpty()) {
            lopeta();
            return;
        }
        lause = fe_SijoitaMerkkiin(lause, merkki, vastaus);
        if (f.optTallenna->value() || f.optSijoita->value())
            f.txtVastaus(q - 1)->setText(vastaus);
    }
    for (int v = 0; v <= 3; ++v) {
        const QString merkki = QStringLiteral("%9") + QString::number(v);
        if (!lause.contains(merkki))
            continue;
        if (v == 3) {
            // A billing database has no open journal to put in: the run ends
            // and the previous result stays.
            forms::MsgBox(QStringLiteral("SQL-lauseessa muuttuja %93, joka viittaa Kolvek Kirjanpidon "
                                         "tilikausitietokannan avoinna olevaan päiväkirjaan."));
            lopeta();
            return;
        }
        lause = fe_SijoitaMerkkiin(lause, merkki, kiintea(v));
    }
    lopeta();
    if (lause.isEmpty())
        return;

    // A statement that fails to open leaves the grid on the previous result.
    const jet::Recordset ennen = f.dat->Recordset();
    kasitellen([&] { naytaTulos(f, lause, kysymys); },
               [&] {
                   forms::setMousePointer(forms::vbDefault);
                   forms::MsgBox(QStringLiteral("Virhe kyselyssä: ") + kyselynVirhe());
                   f.dat->setRecordSource(entinen);
                   // An unchanged record set means that the grid and the panels still belong
                   // together. Otherwise the earlier statement is run again and its totals are
                   // counted anew.
                   if (f.dat->Recordset() == ennen)
                       return;
                   nielaise("the previous statement ran before; a failure leaves the grid empty", [&] {
                       f.dat->Refresh();
                       f.grid->ReBind();
                   });
                   PaivitaSarakkeidenSummatLuukkuihin(f);
               });
}

void AloitaValikosta(frmSQLtilasto& f)
{
    const QString toiminto = f.lblAction->caption();
    // SuoritaSQL's own emptying of the caption must not count as a request for another run.
    if (toiminto.isEmpty())
        return;
    if (toiminto != OhitaKysymykset) {
        // The caption still holds text, so ValitseSQLPaikka ignores this selection and the slot is
        // loaded once, on the next line.
        f.cboKysely->setListIndex(int(fe_yleisval(toiminto)));
        LueSQLLomake(f);
    }
    // Hides the statement box first, so that SuoritaSQL does not save the slot at the start of the
    // run.
    SQLLoppukayttajatilaan(f);
    SuoritaSQL(f);
    LueOmaLomakeValikot(f);
}

} // namespace kolvek
