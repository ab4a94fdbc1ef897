/*
 * Turns a report dialog's answers into SQL text, work tables and output. A report can read the
 * period with fe_TilastonJakso, join the texts of fe_JaksonEhto and fe_TilastonSuodatin into a
 * WHERE part, sum the source rows into a scratch table with se_SummaaTauluun and hand the final
 * set to fe_TulostaTilasto. Both condition texts end in a space, so they can be appended to one
 * another. When the set went to the screen, se_SuljeRuutuTuloste has to run before the tables
 * under it are dropped.
 */
#include "statistics/frame/tilastorunko.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/mdi.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/groupsums.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/database/tietokannat.h"
#include "shared/output/leikepoyta.h"
#include "shared/output/levylle.h"
#include "shared/output/ruudulle.h"
#include "shared/printing/rspaperille.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "statistics/dialogs/tilastodialogi.h"

#include <functional>

namespace kolvek {

namespace {

QString paivaTekstina(double paiva)
{
    // Made a date variant first, because CStr of the bare number would give its digits, 37377
    // instead of 1.5.2002.
    return vb::CStr(vb::Variant::fromDate(paiva));
}

// The main window's common dialog; one of our own without a main window.
void kysyTiedostolla(const std::function<void(forms::CommonDialog&)>& tehtava)
{
    if (forms::MdiForm* paa = forms::MdiForm::instance()) {
        if (forms::Control* c = paa->control(QStringLiteral("CommonDialog1"))) {
            tehtava(*c->as<forms::CommonDialog>());
            return;
        }
    }
    // Lives only until this function returns, so `tehtava` must finish with the dialog during the
    // call and not keep it.
    forms::CommonDialog varalla(nullptr, QStringLiteral("CommonDialog1"));
    tehtava(varalla);
}

} // namespace

QString Tilastojakso::alkuTeksti() const
{
    return paivaTekstina(alku);
}

QString Tilastojakso::loppuTeksti() const
{
    return paivaTekstina(loppu);
}

QString Tilastojakso::alaotsikko() const
{
    return QStringLiteral("Jakso: ") + alkuTeksti() + QStringLiteral(" - ") + loppuTeksti();
}

Tilastojakso fe_TilastonJakso(const TilastoDialogi& dialogi)
{
    Tilastojakso jakso;
    // Meant for a dialog whose Kysy returned true: cmdTulosta_Click has then refused empty date
    // boxes.
    jakso.alku = vb::CDate(dialogi.txtAlkaen->text());
    jakso.loppu = vb::CDate(dialogi.txtPaattyen->text());
    return jakso;
}

QString fe_JaksonEhto(const Tilastojakso& jakso, const QString& taulu, bool sulut)
{
    const QString sarake = (taulu.isEmpty() ? QString() : taulu + u'.') + QStringLiteral("[Päivämäärä]");
    // BETWEEN includes both ends. For "Tuoterivit" and May 2002 the text is
    // CDate(Tuoterivit.[Päivämäärä]) BETWEEN DateValue('1.5.2002') AND DateValue('31.5.2002')
    // where the short date form is the Finnish one. `taulu` goes in unquoted, so it must be a
    // plain table name.
    const QString ehto = QStringLiteral("CDate(") + sarake + QStringLiteral(") BETWEEN DateValue(")
                         + jet::sql::quoteText(jakso.alkuTeksti()) + QStringLiteral(") AND DateValue(")
                         + jet::sql::quoteText(jakso.loppuTeksti()) + u')';
    return sulut ? QStringLiteral("WHERE (") + ehto + QStringLiteral(") ") : QStringLiteral("WHERE ") + ehto + u' ';
}

QString fe_TilastonSuodatin(const QString& sarake, const QString& arvo, bool pienilla)
{
    // "AB*" gives LIKE 'AB*' and "AB" gives = 'AB'. The lower-cased branch does not look at this:
    // there "AB" becomes LIKE 'ab', which without a wildcard matches the whole value only.
    // `sarake` is put in as SQL, only the value is quoted.
    const bool kuvio = arvo.contains(u'*') || arvo.contains(u'?');
    if (pienilla)
        return QStringLiteral("AND LCase(") + sarake + QStringLiteral(") LIKE ") + jet::sql::quoteText(arvo.toLower())
               + u' ';
    return QStringLiteral("AND ") + sarake + (kuvio ? QStringLiteral(" LIKE ") : QStringLiteral(" = "))
           + jet::sql::quoteText(arvo) + u' ';
}

QString fe_TilastonTyokanta()
{
    return TilapaisKansio + QStringLiteral("~tilasto.tmp");
}

QString fe_LuoTilastonTyokanta()
{
    // The path is fixed, so the file of an earlier report may still be there and has to go first.
    const QString polku = fe_TilastonTyokanta();
    if (fe_OnkoTiedosto(polku))
        vb::Kill(polku);
    // Pages of 16 KiB: a year's rows are copied, indexed and read in a
    // quarter of the page steps.
    jet::CreateDatabase(polku, JetKieliasetus, 16384).Close();
    // The new database is closed again; the caller opens it by this path.
    return polku;
}

void se_PudotaTilastotaulu(jet::Database& kanta, const QString& taulu)
{
    // DROP TABLE fails on a table that does not exist, as in a newly created work database.
    if (fe_OnkoTaulu(kanta.Name(), taulu))
        kanta.Execute(QStringLiteral("DROP TABLE [") + taulu + u']');
}

void se_SummaaTauluun(jet::Database& kanta, const QString& taulu, const QString& avain, const QString& avaimenNimi,
                      const QList<Tilastosumma>& summat, const QString& lahde, const QString& ehto)
{
    // Two column lists are built side by side. With key Asno named Asiakas and Summa summed as
    // Yht, `tulos` is "Asno AS Asiakas, Sum(Summa) AS Yht" and `rivit` is "Asno, Summa".
    QString tulos = avain + QStringLiteral(" AS ") + avaimenNimi;
    QString rivit = avain;
    for (const Tilastosumma& s : summat) {
        tulos += QStringLiteral(", Sum(") + s.sarake + QStringLiteral(") AS ") + s.nimi;
        rivit += QStringLiteral(", ") + s.sarake;
    }
    const QList<QList<vb::Variant>> ryhmat =
        jet::sql::sumsByGroup(*kanta.connection(), QStringLiteral("SELECT ") + rivit + u' ' + lahde + ehto, 1);

    // The table and its rows are committed together, so a half-filled table never is. `lahde` must
    // end in a space and hold no WHERE, because one is appended straight to it.
    jet::Transaction muutos(kanta);
    // The grouped statement over no rows gives the table its columns.
    kanta.Execute(QStringLiteral("SELECT ") + tulos + QStringLiteral(" INTO [") + taulu + QStringLiteral("] ") + lahde
                  + QStringLiteral("WHERE False GROUP BY ") + avain);
    // The key and the sums: two sums give 3 and "(?, ?, ?)". A row of `ryhmat` must hold exactly
    // these values in this order, since they are matched to the placeholders by position.
    const qsizetype leveys = summat.size() + 1;
    const QString paikka = u'(' + QStringList(leveys, QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    constexpr qsizetype Erassa = 200;
    // 450 groups go in as 200, 200 and 50, which bounds the placeholders of one statement: 200
    // rows of 3 values make 600. With no groups the table stays empty.
    for (qsizetype alku = 0; alku < ryhmat.size(); alku += Erassa) {
        const qsizetype maara = std::min(Erassa, ryhmat.size() - alku);
        QList<vb::Variant> arvot;
        arvot.reserve(maara * leveys);
        for (qsizetype i = alku; i < alku + maara; ++i)
            arvot += ryhmat[i];
        kanta.Execute(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] VALUES ")
                          + QStringList(maara, paikka).join(QStringLiteral(", ")),
                      arvot);
    }
    muutos.Commit();
}

void se_SuljeRuutuTuloste()
{
    if (forms::Form* ruutu = forms::findForm(QStringLiteral("frmRuudulle")))
        forms::Unload(ruutu);
}

bool fe_TulostaTilasto(const TilastoDialogi& dialogi, jet::Recordset& rs, Tilastotuloste t)
{
    if (dialogi.optRuudulle->value()) {
        se_RsRuudulle(rs, false, {}, t.koodit);
        return true;
    }
    if (dialogi.optKirjoittimelle->value()) {
        if (t.alateksti.isEmpty())
            se_RsPaperilleEiAlatekstia(rs, t.otsikko, t.alaotsikko1, t.alaotsikko2, t.otsikot, t.leveydet, t.koodit,
                                       QString(), 0, QString());
        else
            se_RsPaperille(rs, t.otsikko, t.alaotsikko1, t.alaotsikko2, t.alateksti, QString(), QString(), t.otsikot,
                           t.leveydet, t.koodit, QString(), 0, QString());
    } else if (dialogi.optLevylle->value()) {
        kysyTiedostolla([&](forms::CommonDialog& d) {
            se_RsLevylleTxt(d, rs, t.otsikko, t.alaotsikko1, t.alaotsikko2, t.otsikot, t.leveydet, t.koodit);
        });
    } else if (dialogi.optLeikepoydalle->value()) {
        se_RsLeikepoydalle(rs);
    }
    // Also the answer when no option was selected. It tells the caller that no screen report is
    // holding the set.
    return false;
}

} // namespace kolvek
