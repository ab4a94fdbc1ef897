/*
 * Finds the saved invoices whose stored amounts lie past the money range, and words the message
 * about invoices that do not fit a file's fields. The search picks suspect records in SQL, then
 * judges each value again in C++, and only that second reading puts an invoice in the result.
 * Header failures are kept by identifier and number, while failures in rows, VAT breakdown, ledger
 * and sums are kept by identifier alone, so a lookup has to consult both sets. Every statement
 * carries the caller's header condition exactly once, which lets one parameter list serve them
 * all.
 */
#include "einvoicing/common/raharajat.h"

#include "invoicing/database/laskutuskanta.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/jet/tabledef.h"
#include "shared/values/luvut.h"

#include <QStringList>
#include <functional>

namespace kolvek {

namespace {

// SuurinRahamaara as the statements compare with it.
const QString Raja = QStringLiteral("922337203685477.5807");

// The columns the rows' sums are taken of, as under the row grid.
const char* const Summasarakkeet[] = {"Määrä", "yhteensä mk", "ale mk", "netto mk", "alv mk", "brutto mk"};

// The DOUBLE columns of the layout's clauses that the file's table has.
QStringList rahasarakkeet(jet::Database& kanta, const QString& taulu, const QStringList& lauseet)
{
    // Both sides are lower-cased before they are compared, so a file whose column names differ
    // from the layout only in case still matches.
    QSet<QString> tiedostossa;
    const jet::Fields kentat = kanta.TableDefs().Item(taulu).Fields();
    for (int i = 0; i < kentat.Count(); ++i)
        tiedostossa.insert(kentat.Item(i).Name().toLower());
    QStringList nimet;
    for (QString l : lauseet) {
        // A clause counts only when the type is its very last word. "[ale mk] DOUBLE" loses the
        // seven characters of " DOUBLE" and then its brackets, leaving "ale mk".
        if (!l.endsWith(QLatin1String(" DOUBLE")))
            continue;
        l.chop(7);
        if (l.startsWith(u'[') && l.endsWith(u']'))
            l = l.mid(1, l.size() - 2);
        // The statements name every column returned here, so one that the file's table lacks must
        // be left out.
        if (tiedostossa.contains(l.toLower()))
            nimet << l;
    }
    return nimet;
}

// "(x > R OR x < -R OR ...)" of the expressions.
QString yliEhto(const QStringList& lausekkeet)
{
    // Each expression gives two strict comparisons, so a value equal to the limit is not picked.
    // An empty list would give "()", which is no condition; callers test for that first.
    QStringList ehdot;
    for (const QString& x : lausekkeet)
        ehdot << x + QStringLiteral(" > ") + Raja << x + QStringLiteral(" < -") + Raja;
    return u'(' + ehdot.join(QStringLiteral(" OR ")) + u')';
}

// The brackets are needed because the names contain blanks. "ale mk" becomes [ale mk], or Sum([ale
// mk]) when funktio is "Sum".
QStringList hakasuluissa(const QStringList& sarakkeet, const QString& funktio = {})
{
    QStringList t;
    for (const QString& s : sarakkeet)
        t << (funktio.isEmpty() ? u'[' + s + u']' : funktio + QStringLiteral("([") + s + QStringLiteral("])"));
    return t;
}

// Whether the values of the record from `alku` on are all within the range.
bool rajoissa(const jet::Recordset& rs, int alku)
{
    // The fields before alku are keys or the ledger state and must not be judged as money.
    const jet::Fields kentat = rs.Fields();
    for (int i = alku; i < kentat.Count(); ++i) {
        if (!fe_TallennettuRahaRajoissa(kentat.Item(i).Value()))
            return false;
    }
    return true;
}

} // namespace

// The order matters: blanks are accepted first, numbers are compared as such, and only what
// remains is read as text. A text that gives no value within the range is refused.
bool fe_TallennettuRahaRajoissa(const vb::Variant& arvo)
{
    if (arvo.isBlank())
        return true;
    if (arvo.isNumericType())
        return fe_RahamaaranRajoissa(arvo.number());
    return fe_yleisvalRajoissa(arvo.toStringOr()).has_value();
}

// An empty identifier is not looked up in tunnisteet, where one bad row without an identifier
// would condemn every invoice lacking one. The header pairs are still searched, since there the
// number tells such invoices apart.
bool RajojenYliLaskut::sisaltaa(const QString& tunniste, const QString& laskunnumero) const
{
    return (!tunniste.isEmpty() && tunnisteet.contains(tunniste)) || otsikot.contains({tunniste, laskunnumero});
}

RajojenYliLaskut fe_RajojenYliLaskut(jet::Database& kanta, const QString& otsikkoehto,
                                     const QList<vb::Variant>& parametrit)
{
    RajojenYliLaskut tulos;
    // Rows are tied to the selected headers through this subquery, as the caller's condition
    // speaks of Laskuotsikot and not of the row tables.
    const QString otsikoidenTunnisteet =
        QStringLiteral("[Laskuntunniste] IN (SELECT [Laskuntunniste] FROM [Laskuotsikot] WHERE ") + otsikkoehto
        + u')';
    // Runs one statement and hands each record to rivi. The parameters are bound anew on every
    // call, so otsikkoehto must appear once in each statement.
    const auto lue = [&](const QString& lause, const std::function<void(const jet::Recordset&)>& rivi) {
        jet::Recordset rs = kanta.OpenRecordset(lause, parametrit, jet::dbOpenForwardOnly);
        for (; !rs.Eof(); rs.MoveNext())
            rivi(rs);
        rs.Close();
    };

    // The condition is put in parentheses here because a further AND follows; an OR inside it
    // would otherwise let in headers outside the selection.
    if (const QStringList s = rahasarakkeet(kanta, QStringLiteral("Laskuotsikot"), fe_LaskuotsikoidenSarakkeet());
        !s.isEmpty())
        lue(QStringLiteral("SELECT [Laskuntunniste], [Laskunnumero], ") + hakasuluissa(s).join(u',')
                + QStringLiteral(" FROM [Laskuotsikot] WHERE (") + otsikkoehto + QStringLiteral(") AND ")
                + yliEhto(hakasuluissa(s)),
            [&](const jet::Recordset& rs) {
                // Fields 0 and 1 are the key, so the money columns begin at 2. The SQL comparison
                // only narrows the records; this reading decides.
                if (!rajoissa(rs, 2))
                    tulos.otsikot.insert({rs(0).Value().toStringOr(), rs(1).Value().toStringOr()});
            });

    const QPair<QString, QStringList> taulut[] = {
        {QStringLiteral("Tuoterivit"), fe_TuoterivienSarakkeet()},
        {QStringLiteral("ALV-erittely"), fe_AlvErittelynSarakkeet()},
        {QStringLiteral("Reskontra"), fe_ReskontranSarakkeet()},
    };
    for (const auto& [taulu, lauseet] : taulut) {
        const QStringList s = rahasarakkeet(kanta, taulu, lauseet);
        // Without money columns there is nothing to compare, and yliEhto would give an empty
        // condition.
        if (s.isEmpty())
            continue;
        const bool reskontra = taulu == QLatin1String("Reskontra");
        // The constant 0 fills the place of [Tila] in the other tables, so that the money columns
        // begin at field 2 in all three.
        lue(QStringLiteral("SELECT [Laskuntunniste], ") + (reskontra ? QStringLiteral("[Tila]") : QStringLiteral("0"))
                + u',' + hakasuluissa(s).join(u',') + QStringLiteral(" FROM [") + taulu + QStringLiteral("] WHERE ")
                + otsikoidenTunnisteet + QStringLiteral(" AND ") + yliEhto(hakasuluissa(s)),
            [&](const jet::Recordset& rs) {
                // A payment's history row and the advance payments are no
                // invoice's own row, and no run writes them.
                const QString tila = rs(1).Value().toStringOr().trimmed();
                if (reskontra
                    && (tila == QLatin1String("4") || tila == QLatin1String("7") || tila == QLatin1String("8")))
                    return;
                if (!rajoissa(rs, 2))
                    tulos.tunnisteet.insert(rs(0).Value().toStringOr());
            });
    }

    // The rows each within the range may sum past it.
    QStringList summattavat;
    // Two rows of 600000000000000 each pass alone, but their sum 1200000000000000 is past
    // 922337203685477.5807. Such an invoice is found only by this grouped query.
    const QStringList rivisarakkeet = rahasarakkeet(kanta, QStringLiteral("Tuoterivit"), fe_TuoterivienSarakkeet());
    for (const char* s : Summasarakkeet) {
        if (rivisarakkeet.contains(QString::fromUtf8(s)))
            summattavat << QString::fromUtf8(s);
    }
    // The limits are tested in HAVING since they concern the sums of a whole invoice. Only the
    // identifier precedes the sums, hence the 1 given to rajoissa below.
    if (!summattavat.isEmpty())
        lue(QStringLiteral("SELECT [Laskuntunniste], ") + hakasuluissa(summattavat, QStringLiteral("Sum")).join(u',')
                + QStringLiteral(" FROM [Tuoterivit] WHERE ") + otsikoidenTunnisteet
                + QStringLiteral(" GROUP BY [Laskuntunniste] HAVING ")
                + yliEhto(hakasuluissa(summattavat, QStringLiteral("Sum"))),
            [&](const jet::Recordset& rs) {
                if (!rajoissa(rs, 1))
                    tulos.tunnisteet.insert(rs(0).Value().toStringOr());
            });
    return tulos;
}

QString fe_KenttaanMahtumattomatTeksti(const QStringList& laskunnumerot, const QString& ohje)
{
    // The hint brings its own leading blank, so an empty one leaves no gap before the line break.
    return QStringLiteral("Laskun summa tai numero ei mahdu tiedoston kenttään, eikä sitä katkaista.")
           + (ohje.isEmpty() ? QString() : u' ' + ohje) + QStringLiteral("\nNäitä laskuja ei kirjoitettu tiedostoon: ")
           + laskunnumerot.join(QStringLiteral(", ")) + u'.';
}

void fe_KerroKenttaanMahtumattomat(const QStringList& laskunnumerot, const QString& ohje)
{
    if (laskunnumerot.isEmpty())
        return;
    // The box waits for the user, so a busy pointer left by the run is cleared first.
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(fe_KenttaanMahtumattomatTeksti(laskunnumerot, ohje), forms::vbExclamation);
}

} // namespace kolvek
