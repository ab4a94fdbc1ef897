/*
 * Repairs Laskuntunniste, the identifier that ties a document's rows together across four tables.
 * TaydennaLaskuntunnisteet fills in only the empty ones: the table with the largest identifier
 * becomes the master, and the others copy from it by invoice number. KorjaaTunnisteet instead
 * derives the identifiers anew from the invoice numbers, but only after checks that a number
 * points to one document. Both write inside a single transaction committed at the end, and both
 * show their messages outside it.
 */
#include "invoicing/files/tunnistekorjaus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/database/asiakirjatunnisteet.h"
#include "shared/errors/virhesuoja.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kolvek {

namespace {

constexpr int KutsuriviTaydenna = 4089;
constexpr int KutsuriviKorjaa = 4089;

// Null, an empty text and mere spaces all match. The search for missing identifiers and the update
// share this condition, so they cover the same rows.
const QString tyhjaTunniste = QStringLiteral("Trim('' & [Laskuntunniste]) = ''");

// Without the brackets the hyphen in ALV-erittely would be read as a minus sign.
QString taulu(const QString& nimi)
{
    return QLatin1Char('[') + nimi + QLatin1Char(']');
}

// The rows of the table that belong to an invoice. An advance payment in the
// ledger (state 7, used up 8) is no invoice: its identifier "0" marks it, and
// with its invoice's identifier deleting one advance would delete them all.
QString laskunRivit(const QString& nimi)
{
    // The Null test is needed because NOT IN on a Null state gives Null, which would drop the row.
    // The other tables get True, so that callers can join the condition with AND whatever the
    // table.
    return nimi == QLatin1String("Reskontra") ? QStringLiteral("(Tila IS NULL OR Tila NOT IN ('7', '8'))")
                                              : QStringLiteral("True");
}

// The largest identifier of the table; a table without any stops the run.
double suurinTunniste(jet::Database& db, const QString& nimi)
{
    // Val reads the number at the start of the text, so an identifier such as "8K" counts as 8.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Max(Val([Laskuntunniste])) FROM ") + taulu(nimi) +
                                             QStringLiteral(" WHERE Trim('' & [Laskuntunniste]) <> ''"),
                                         jet::dbOpenSnapshot);
    // Max over no rows still returns one row, holding Null; that is how a table without
    // identifiers is noticed.
    const vb::Variant v = rs(0).Value();
    rs.Close();
    if (v.isNull())
        throw vb::Error(94, QStringLiteral("Invalid use of Null"));
    // The fraction is cut off so that counting on gives whole numbers: 12.5 becomes 12 and the
    // next identifier is 13.
    return std::trunc(vb::CDbl(v));
}

// The numbers of the rows without identifier, one entry a row, in number
// order. An empty number stops the run, as it did the old walk.
QStringList numerotIlmanTunnistetta(jet::Database& db, const QString& nimi)
{
    // Repeats are kept, but the sort puts equal numbers side by side, so callers find a new number
    // by comparing with the previous one.
    QStringList numerot;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM ") + taulu(nimi) +
                                             QStringLiteral(" WHERE ") + tyhjaTunniste +
                                             QStringLiteral(" ORDER BY Laskunnumero"),
                                         jet::dbOpenSnapshot, jet::dbForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant n = rs(0).Value();
        if (n.isNull())
            throw vb::Error(94, QStringLiteral("Invalid use of Null"));
        numerot << vb::CStr(n);
    }
    rs.Close();
    return numerot;
}

// One call serves all rows of the number that lack an identifier; rows that already have one are
// left as they are.
void annaTunniste(jet::Database& db, const QString& nimi, const QString& numero, const QString& tunniste)
{
    db.Execute(QStringLiteral("UPDATE ") + taulu(nimi) + QStringLiteral(" SET Laskuntunniste = ? WHERE ") +
                   tyhjaTunniste + QStringLiteral(" AND Laskunnumero = ?"),
               {vb::Variant(tunniste), vb::Variant(numero)});
}

// Whether some number of the table stands under two identifiers (a missing
// one counting as empty): one grouped query instead of a search per row.
bool kaksiTunnistettaSamallaNumerolla(jet::Database& db, const QString& nimi)
{
    // The smallest and the largest identifier of a number are equal only when all of them are.
    // "12" beside a Null is a conflict, because the Null becomes ''; a number whose identifiers
    // are all missing is none.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM ") + taulu(nimi) +
                                             QStringLiteral(" WHERE Laskunnumero IS NOT NULL AND ") + laskunRivit(nimi) +
                                             QStringLiteral(" GROUP BY Laskunnumero "
                                                            "HAVING Min('' & [Laskuntunniste]) <> "
                                                            "Max('' & [Laskuntunniste])"),
                                         jet::dbOpenSnapshot, jet::dbForwardOnly);
    const bool loytyi = !rs.Eof();
    rs.Close();
    return loytyi;
}

// A number two headers carry: setting identifiers from numbers would give
// both one identifier, and their rows cannot be told apart. "" when none.
QString kahdenOtsikonNumero(jet::Database& db)
{
    // The first number found is enough, since a single one already stops the repair.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskunnumero IS NOT "
                                                        "NULL GROUP BY Laskunnumero HAVING Count(*) > 1"),
                                         jet::dbOpenSnapshot, jet::dbForwardOnly);
    const QString numero = rs.Eof() ? QString() : vb::CStr(rs(0).Value());
    rs.Close();
    return numero;
}

// The documents whose number is no identifier the program could hand out
// (a receipt's "8K", "007", a number of 16 digits) get the identifiers
// after the largest one in use, in the order of their numbers, in all four
// tables: each has one of its own.
void annaNumerottomilleOmat(jet::Database& db)
{
    // The form is tested on Laskuntunniste, not on the number, so this function relies on the
    // caller having just copied the numbers there.
    const QString kelpaa = fe_TunnisteenMuotoEhto(QStringLiteral("[Laskuntunniste]"), Tunnistelaji::Lasku);
    qint64 suurin = 0;
    QStringList numerot;
    // All four tables are read before any identifier is given, because a later table may hold a
    // larger one than those before it.
    for (const QString& nimi : TunnisteTaulut()) {
        jet::Recordset m = db.OpenRecordset(QStringLiteral("SELECT Max(Val([Laskuntunniste])) FROM ") + taulu(nimi) +
                                                QStringLiteral(" WHERE ") + kelpaa,
                                            jet::dbOpenSnapshot);
        // A table without a usable identifier gives Null and is passed over; if none has any, the
        // count starts from 1.
        if (!m(0).Value().isNull())
            suurin = std::max(suurin, qint64(vb::CDbl(m(0).Value())));
        m.Close();
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM ") + taulu(nimi) +
                                                 QStringLiteral(" WHERE Laskunnumero IS NOT NULL AND NOT ") + kelpaa +
                                                 QStringLiteral(" AND ") + laskunRivit(nimi),
                                             jet::dbOpenSnapshot, jet::dbForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString n = vb::CStr(rs(0).Value());
            // "8K" and "8k" are taken as one number, as Jet's text comparison in the update below
            // would also match them both.
            if (!numerot.contains(n, Qt::CaseInsensitive))
                numerot << n;
        }
        rs.Close();
    }
    // This is text order, so "10K" comes before "8K".
    std::sort(numerot.begin(), numerot.end());
    for (const QString& numero : numerot) {
        // Raised before use: with 120 the largest, "007" gets 121 and "8K" gets 122. Going past
        // the limit raises VB's overflow error, which leaves before the caller's commit.
        if (++suurin > qint64(SuurinTunnisteArvo))
            throw vb::Error(6);
        // The same identifier goes to every table, which keeps the header, product, VAT and ledger
        // rows of the document together.
        for (const QString& nimi : TunnisteTaulut())
            db.Execute(QStringLiteral("UPDATE ") + taulu(nimi) + QStringLiteral(" SET Laskuntunniste = ? WHERE Laskunnumero = ? AND ") +
                           laskunRivit(nimi),
                       {vb::Variant(QString::number(suurin)), vb::Variant(numero)});
    }
}

qint64 rivimaara(jet::Database& db, const QString& nimi)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + taulu(nimi), jet::dbOpenSnapshot);
    const qint64 n = qint64(vb::CDbl(rs(0).Value()));
    rs.Close();
    return n;
}

} // namespace

// The list is built on the first call and shared after that. Its order matters in
// TaydennaLaskuntunnisteet, where the earlier table wins a tie.
const QStringList& TunnisteTaulut()
{
    static const QStringList taulut = {QStringLiteral("ALV-erittely"), QStringLiteral("Laskuotsikot"),
                                       QStringLiteral("Reskontra"), QStringLiteral("Tuoterivit")};
    return taulut;
}

// Works in three steps: choose the master table, number its empty rows, then copy identifiers to
// the other tables by invoice number. Numbers the master does not know are gathered and reported
// at the end.
void TaydennaLaskuntunnisteet(const QString& tietokanta)
{
    suojattu(KutsuriviTaydenna, "LsTiedosto", "TaydennaLaskuntunnisteet", OsoitinPalautetaan, [&] {
        forms::setMousePointer(forms::vbHourglass);
        jet::Database db = jet::OpenDatabase(tietokanta);
        QString paataulu;
        double suurin = 0;
        for (const QString& nimi : TunnisteTaulut()) {
            const double s = suurinTunniste(db, nimi);
            // The first table is taken whatever its value, and a later one only with a strictly
            // larger identifier. Largest values of 40, 52, 52 and 50 make Laskuotsikot the master,
            // and new identifiers start from 53.
            if (paataulu.isEmpty() || s > suurin) {
                paataulu = nimi;
                suurin = s;
            }
        }
        QStringList pulmat;
        {
            jet::Transaction tapahtuma(db);
            QString edellinen;
            bool ensimmainen = true;
            for (const QString& numero : numerotIlmanTunnistetta(db, paataulu)) {
                // Numbers 7, 7 and 9 after a largest of 52 give 7 the identifier 53 and 9 the
                // identifier 54. The flag is needed for a first number that is an empty text: it
                // would equal the initial edellinen and be skipped.
                if (ensimmainen || numero != edellinen) {
                    suurin += 1;
                    annaTunniste(db, paataulu, numero, QString::number(qint64(suurin)));
                }
                edellinen = numero;
                ensimmainen = false;
            }
            // The master's first identifier of each number.
            QHash<QString, QString> tunnisteet;
            // Read only after the master has been filled, so the map also holds the identifiers
            // just given.
            jet::Recordset paa = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero, Laskuntunniste FROM ") +
                                                      taulu(paataulu),
                                                  jet::dbOpenSnapshot, jet::dbForwardOnly);
            for (; !paa.Eof(); paa.MoveNext()) {
                const vb::Variant n = paa(0).Value();
                // Rows without a number cannot be matched with another table and are left out.
                if (!n.isNull() && !tunnisteet.contains(vb::CStr(n)))
                    tunnisteet.insert(vb::CStr(n), vb::CStr(paa(1).Value()));
            }
            paa.Close();
            for (const QString& nimi : TunnisteTaulut()) {
                if (nimi == paataulu)
                    continue;
                QString edellinenNumero;
                bool ensin = true;
                for (const QString& numero : numerotIlmanTunnistetta(db, nimi)) {
                    const auto t = tunnisteet.constFind(numero);
                    // A number missing from the master is no error: its rows stay without an
                    // identifier, one message is noted for each such row, and the run goes on.
                    if (t == tunnisteet.constEnd()) {
                        pulmat << QStringLiteral("Pulma: ") + nimi + QStringLiteral("-taulukossa on laskunnumero ") +
                                      numero + QStringLiteral(", jota ei ole ") + paataulu +
                                      QStringLiteral("-taulukossa.");
                    } else if (ensin || numero != edellinenNumero) {
                        // The first row of a number updates all its rows in this table, so the
                        // repeats that follow need nothing.
                        annaTunniste(db, nimi, numero, *t);
                    }
                    edellinenNumero = numero;
                    ensin = false;
                }
            }
            tapahtuma.Commit();
        }
        db.Close();
        // Told after the commit: a message box never holds the write lock.
        forms::setMousePointer(forms::vbDefault);
        for (const QString& pulma : pulmat)
            forms::MsgBox(pulma, forms::vbOKOnly);
    });
}

// Nothing is written until all tables have passed the checks. The optional laskuri gets the
// running total of rows: tables of 10 and 5 rows report 10 and then 15.
void KorjaaTunnisteet(const QString& tietokanta, const std::function<void(qint64)>& laskuri)
{
    suojattu(KutsuriviKorjaa, "LsTiedosto", "KorjaaTunnisteet", OsoitinPalautetaan, [&] {
        jet::Database db = jet::OpenDatabase(tietokanta);
        qint64 tarkistettu = 0;
        for (const QString& nimi : TunnisteTaulut()) {
            const bool ristiriita = kaksiTunnistettaSamallaNumerolla(db, nimi);
            tarkistettu += rivimaara(db, nimi);
            if (laskuri)
                laskuri(tarkistettu);
            if (ristiriita) {
                // The database is closed before the message, so the file is not held open while
                // the user reads it.
                db.Close();
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Aineistossasi on samannumeroisia laskuja eri laskuntunnisteella,\n"
                                             "esimerkiksi eri vuosina käytetty samoja laskunnumeroita.\n"
                                             "Tällaista aineistoa ei voi korjata tällä toiminnolla."));
                return;
            }
        }
        // Catches what the grouped check cannot see: two headers with the same number and also the
        // same identifier, where the smallest and the largest agree.
        const QString kahdesti = kahdenOtsikonNumero(db);
        if (!kahdesti.isEmpty()) {
            db.Close();
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Aineistossasi on useita laskuja numerolla ") + kahdesti.trimmed() +
                          QStringLiteral(", eikä niiden rivejä voi erottaa toisistaan.\n"
                                         "Tällaista aineistoa ei voi korjata tällä toiminnolla."));
            return;
        }
        jet::Transaction tapahtuma(db);
        // The number becomes the identifier even where its form does not suit;
        // annaNumerottomilleOmat then replaces those, so it has to come after this loop.
        for (const QString& nimi : TunnisteTaulut())
            db.Execute(QStringLiteral("UPDATE ") + taulu(nimi) + QStringLiteral(" SET Laskuntunniste = Laskunnumero WHERE ") +
                       laskunRivit(nimi));
        // Covers exactly the ledger rows the loop above left out, so advances end up with "0"
        // whatever they held before.
        db.Execute(QStringLiteral("UPDATE Reskontra SET Laskuntunniste = '0' WHERE NOT ") + laskunRivit(QStringLiteral("Reskontra")));
        annaNumerottomilleOmat(db);
        // In Val's order; a row Val cannot read (a Null identifier an older
        // import left) gets its identifier after the others, which keep the
        // ones they would have had without it.
        jet::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM Reskontra ORDER BY IIf(IsNull(ValKey([Reskontratunniste])), 1, 0), "
                           "ValKey([Reskontratunniste])"),
            jet::dbOpenDynaset);
        // Counting starts from 0, so ledger rows with identifiers 3, 7 and 12 become 0, 1 and 2,
        // without gaps or duplicates.
        for (qint64 i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
            rs.Edit();
            rs(QStringLiteral("Reskontratunniste")).setValue(vb::Variant(QString::number(i)));
            rs.Update();
        }
        rs.Close();
        // Document and ledger identifiers take effect together; an error in any step above leaves
        // before this line.
        tapahtuma.Commit();
        db.Close();
    });
}

} // namespace kolvek
