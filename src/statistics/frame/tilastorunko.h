#pragma once
// What every statistics report does the same way: the period as dates and
// as the subtitle, the period condition and the user's filters in the SQL
// text (values always through the quoting helper), the work database
// "~tilasto.tmp", dropping a scratch table before it is rebuilt, closing
// the screen report before that, and handing the final record set to the
// output the dialog's "Tulostus" frame chose.

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"

#include <QString>

namespace kolvek {

class TilastoDialogi;

// The period of a report read from its dialog's date boxes.
struct Tilastojakso {
    double alku = 0;
    double loppu = 0;
    // The dates in the system's short date form.
    QString alkuTeksti() const;
    QString loppuTeksti() const;
    // "Jakso: " + start + " - " + end.
    QString alaotsikko() const;
};
Tilastojakso fe_TilastonJakso(const TilastoDialogi& dialogi);

// "WHERE (CDate([Päivämäärä]) BETWEEN DateValue('start') AND DateValue('end')) ",
// with "taulu." before the column when given; without the parentheses
// when `sulut` is false.
QString fe_JaksonEhto(const Tilastojakso& jakso, const QString& taulu = {}, bool sulut = true);
// "AND sarake LIKE 'value' " when the value holds "*" or "?", else
// "AND sarake = 'value' ". Lower-cased: "AND LCase(sarake) LIKE ..." with the
// value lower-cased.
QString fe_TilastonSuodatin(const QString& sarake, const QString& arvo, bool pienilla = false);

// TilapaisKansio + "~tilasto.tmp", deleted when it exists and created anew.
QString fe_LuoTilastonTyokanta();
QString fe_TilastonTyokanta();
// "DROP TABLE [name]" when the table exists.
void se_PudotaTilastotaulu(jet::Database& kanta, const QString& taulu);
// What "SELECT avain AS avaimenNimi, Sum(sarake) AS nimi, ... INTO taulu " +
// lahde + ehto + "GROUP BY avain" does in `kanta`: the table as that
// statement makes it, its rows summed in one pass over the source rows
// (SQLite's GROUP BY would sort them all first). `lahde` is the FROM part
// ("FROM t IN 'path' "), `ehto` the WHERE part or empty.
struct Tilastosumma {
    QString sarake;
    QString nimi;
};
void se_SummaaTauluun(jet::Database& kanta, const QString& taulu, const QString& avain, const QString& avaimenNimi,
                      const QList<Tilastosumma>& summat, const QString& lahde, const QString& ehto);
// Unloads the screen report, which lets go of its record set.
void se_SuljeRuutuTuloste();

// The lines and columns of a report's printout.
struct Tilastotuloste {
    QString otsikko;
    QString alaotsikko1;
    QString alaotsikko2;
    QString otsikot;
    QString leveydet;
    QString koodit;
    // On paper only, the first line after the table ("" = none).
    QString alateksti;
};
// Hands the set to the output selected in the dialog; nothing when none
// is. The screen sums the columns the codes sum on paper. True when it
// went to the screen (the scratch tables then stay).
bool fe_TulostaTilasto(const TilastoDialogi& dialogi, jet::Recordset& rs, Tilastotuloste tuloste);

} // namespace kolvek
