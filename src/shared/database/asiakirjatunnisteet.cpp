/*
 * Decides whether a document's identifier can be used and words the messages for when it cannot.
 * The form rule is written twice, as a test on one value and as an SQL condition on a column, so a
 * change to one must be made to the other. The ownership check applies the form test first and
 * only then looks for a second row. The queries only read, and the message functions return text
 * without showing it.
 */
#include "shared/database/asiakirjatunnisteet.h"

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"

#include <QRegularExpression>

namespace kolvek {

namespace {

const QString KorjausOhje = QStringLiteral(" Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet.");

QString taulukoksi(const QString& taulu)
{
    // Only the opening bracket is looked at: "Reskontra" becomes "[Reskontra]", and a name already
    // in brackets is not wrapped twice.
    return taulu.startsWith(u'[') ? taulu : QLatin1Char('[') + taulu + QLatin1Char(']');
}

} // namespace

bool fe_TunnisteenMuotoKelpaa(const vb::Variant& arvo, Tunnistelaji laji)
{
    if (arvo.isNull())
        return false;
    const QString t = vb::CStr(arvo);
    if (laji == Tunnistelaji::Teksti)
        return !t.trimmed().isEmpty();
    // The pattern below wants a first digit from 1 to 9, so the ledger's zero is let through here;
    // "00" and "07" still fail.
    if (laji == Tunnistelaji::Reskontrarivi && t == QLatin1String("0"))
        return true;
    // One leading digit and up to 14 more make the limit of 15: "100" passes, while "0100", "-5"
    // and a number of 16 digits fail.
    static const QRegularExpression numero(QStringLiteral("^[1-9][0-9]{0,%1}$").arg(TunnisteenNumerot - 1));
    return numero.match(t).hasMatch();
}

QString fe_TunnisteenMuotoEhto(const QString& sarake, Tunnistelaji laji)
{
    // '' & x reads Null as '', so the condition is never Null.
    const QString t = QStringLiteral("('' & ") + sarake + u')';
    if (laji == Tunnistelaji::Teksti)
        return QStringLiteral("(Trim") + t + QStringLiteral(" <> '')");
    // The first LIKE refuses a leading zero and the empty text, the second any character but a
    // digit ("12a"), and Len the 16th digit. The outer parentheses keep the three together beside
    // the OR below.
    const QString numero = QStringLiteral("(") + t + QStringLiteral(" LIKE '[1-9]*' AND NOT ") + t
                           + QStringLiteral(" LIKE '*[!0-9]*' AND Len") + t + QStringLiteral(" <= ")
                           + QString::number(TunnisteenNumerot) + u')';
    if (laji == Tunnistelaji::Reskontrarivi)
        return QStringLiteral("(") + t + QStringLiteral(" = '0' OR ") + numero + u')';
    return numero;
}

QSet<QString> fe_JaetutTunnisteet(jet::Database& db, const QString& taulu, const QString& sarake, const QString& ehto)
{
    const QString t = taulukoksi(taulu);
    const QString s = QLatin1Char('[') + sarake + QLatin1Char(']');
    // The condition only picks which identifiers are examined; the outer query counts them over
    // the whole table. An identifier on one row that meets it and one that does not counts 2 and
    // is reported, where a plain WHERE would count 1 and miss it.
    const QString joukko = ehto.isEmpty() ? QStringLiteral("NOT IsNull(") + s + u')'
                                          : s + QStringLiteral(" IN (SELECT ") + s + QStringLiteral(" FROM ") + t
                                                + QStringLiteral(" WHERE ") + ehto + u')';
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ") + s + QStringLiteral(" FROM ") + t
                                             + QStringLiteral(" WHERE ") + joukko + QStringLiteral(" GROUP BY ") + s
                                             + QStringLiteral(" HAVING Count(*) > 1"),
                                         jet::dbOpenSnapshot, jet::dbForwardOnly);
    QSet<QString> jaetut;
    for (; !rs.Eof(); rs.MoveNext())
        jaetut.insert(vb::CStr(rs(0).Value()));
    rs.Close();
    return jaetut;
}

bool fe_OmaTunniste(jet::Database& db, const QString& taulu, const QString& sarake, const vb::Variant& tunniste,
                    Tunnistelaji laji)
{
    if (!fe_TunnisteenMuotoKelpaa(tunniste, laji))
        return false;
    // Through the column's index: the rows carrying it, the document's own
    // one of them.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 2 [%1] FROM %2 WHERE [%1] = ?")
                                             .arg(sarake, taulukoksi(taulu)),
                                         {vb::Variant(vb::CStr(tunniste))}, jet::dbOpenSnapshot, jet::dbForwardOnly);
    int rivit = 0;
    for (; !rs.Eof() && rivit < 2; rs.MoveNext())
        ++rivit;
    rs.Close();
    // No row at all passes as well as one; only a second makes the identifier shared, so two rows
    // are enough to read.
    return rivit < 2;
}

QString fe_TunnisteetonViesti(const QString& laskunnumero, const QString& teko)
{
    return QStringLiteral("Laskulla ") + laskunnumero.trimmed()
           + QStringLiteral(" ei ole omaa laskuntunnistetta, joten sitä ei voi ") + teko + u'.' + KorjausOhje;
}

QString fe_TunnisteetonRiviViesti(const QString& laskunnumero, const QString& taulu, const QString& teko)
{
    return QStringLiteral("Laskun ") + laskunnumero.trimmed() + QStringLiteral(" rivillä taulussa ") + taulu
           + QStringLiteral(" ei ole laskuntunnistetta, joten laskua ei voi ") + teko + u'.' + KorjausOhje;
}

QString fe_TunnisteetonAsiakirjaViesti(const QString& asiakirjalla, const QString& teko)
{
    return asiakirjalla + QStringLiteral(" ei ole omaa numeroa, joten sitä ei voi ") + teko + u'.';
}

QString fe_OhitetutLaskutViesti(const QStringList& laskunnumerot, const QString& teko)
{
    QStringList numerot;
    for (const QString& n : laskunnumerot)
        numerot << n.trimmed();
    // Here `teko` follows "eikä niitä", so it is a participle ("tulostettu"), not the infinitive
    // the other messages take.
    return QStringLiteral("Näillä laskuilla ei ole omaa laskuntunnistetta, eikä niitä ") + teko
           + QStringLiteral(": ") + numerot.join(QStringLiteral(", ")) + u'.' + KorjausOhje;
}

} // namespace kolvek
