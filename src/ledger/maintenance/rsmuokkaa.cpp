/*
 * Keeps the ledger table Reskontra in order: it purges invoices paid before a date, reports values
 * that are not dates, completes two-digit years and deletes a single invoice or advance. The
 * purge, the check and the year repair take a database path, and the routines ending in Nyt run
 * them on ReskontraTietokanta under the error guard, with the user's confirmations where rows are
 * purged. The check and the repair share one list of date columns and build their WHERE clauses
 * from it. se_KytkeRsMuokkaa puts the Nyt routines into the hooks through which they are called.
 */
#include "ledger/maintenance/rsmuokkaa.h"

#include "invoicing/deleting/laskunpoisto.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "shared/database/asiakirjatunnisteet.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/paivat.h"
#include "shell/periods/reskontrakorjaus.h"

#include <QStringList>

namespace kolvek {

// Both the check and the year repair go through this list, so a name added here is covered by
// both. The names go into SQL in brackets and must be those of the table's columns.
const char* const ReskontranPaivamaarat[7] = {"Laskun pvm", "Kassa-ale pvm", "Eräpäivä", "Viimeisin suorituspäivä",
                                              "Karhupäivä", "Trattapäivä", "Korkolaskutettu pvm"};

namespace {

const char* const RsMuokkaa = "RsMuokkaa";
const QString Otsikko = QStringLiteral("Poistetaan maksettuja");

// A last payment dated 1981-2029 and before the date, and nothing open.
QString maksettuEnnen(const QString& ennen)
{
    // The parts are joined by AND alone, so the text can follow another AND without brackets of
    // its own. The open amount is compared with a tolerance: a rounding remainder of 0.00003
    // counts as paid, while 0.01 does not.
    return QStringLiteral("(NOT ISNULL([Viimeisin suorituspäivä])) "
                          "AND [Viimeisin suorituspäivä] <> '' "
                          "AND (NOT ISNULL([Avoinna mk])) AND "
                          "Year(CDate([Viimeisin suorituspäivä])) > 1980 AND "
                          "Year(CDate([Viimeisin suorituspäivä])) < 2030 AND "
                          "CDate([Viimeisin suorituspäivä]) < DateValue(")
           + jet::sql::quoteText(ennen)
           + QStringLiteral(") AND "
                            "[Avoinna mk] < 0.0001 AND [Avoinna mk] > -0.0001");
}

// The date asked until it is one; "" when the user gave up.
QString kysyPaivamaara()
{
    const QString kysymys = QStringLiteral("Poistetaan reskontrasta vanhat, kokonaan maksetut laskut.\n"
                                           "Anna päivämäärä, jota vanhemmat poistetaan.\n"
                                           "(Huom: avoimia ei poisteta)");
    // The last day of the previous year: in 2024 the box offers 31.12.2023.
    const QString ehdotus = QStringLiteral("31.12.") + QString::number(vb::Year(vb::Date()) - 1);
    for (;;) {
        const QString vastaus = forms::InputBox(kysymys, Otsikko, ehdotus);
        if (vastaus.isEmpty())
            return {};
        if (vb::IsDate(vastaus))
            return vastaus;
        forms::MsgBox(QStringLiteral("Anna päivämäärä muodossa pp.kk.vvvv"));
    }
}

QString teksti(const vb::Variant& v)
{
    // Null reads as empty text, so the callers need only one test for a missing value.
    return v.isNull() ? QString() : vb::CStr(v);
}

// Set, not blank on the right, and no date.
bool virheellinenPaiva(const vb::Variant& v)
{
    // The same rule as in the WHERE clause of fe_TarkistaReskontranPaivat. The two have to change
    // together, or rows are read in vain or bad values are missed.
    const QString arvo = teksti(v);
    return !vb::RTrim(arvo).isEmpty() && !vb::IsDate(arvo);
}

// The two digits as fe_yleisval reads them.
double kaksi(const QString& s)
{
    return fe_yleisval(s);
}

// Rows where some date column has a value of the given test; the rest are
// left unread.
QString jokinSarake(const QString& malli)
{
    // QString::arg fills each %1 of the pattern, so one call names the column in both halves of a
    // condition.
    QStringList ehdot;
    for (const char* s : ReskontranPaivamaarat)
        ehdot << malli.arg(QString::fromUtf8(s));
    return ehdot.join(QStringLiteral(" OR "));
}

} // namespace

int fe_PoistaMaksetutEnnen(const QString& tietokanta, const QString& ennen)
{
    jet::Database db = jet::OpenDatabase(tietokanta);
    // Files other commands left attached to the ledger's connection (the
    // reference-payment run's work file) would be taken into the
    // transaction's lock: a program reading one would keep the purge from
    // committing (3212, naming the ledger).
    db.connection()->detachIdle();
    jet::Transaction tx(db);
    // Advances share the Laskuntunniste '0', so they are picked one by one by Reskontratunniste.
    // Invoices are picked by Laskuntunniste, which takes all rows of an invoice along as soon as
    // one of them meets the condition.
    const QString ehto = maksettuEnnen(ennen);
    // The rows are chosen before any goes, as the visit of each row would.
    db.Execute(QStringLiteral("DELETE * FROM Reskontra WHERE Laskunnumero = 'ENSU' AND Reskontratunniste IN "
                                                "(SELECT Reskontratunniste FROM Reskontra WHERE Laskuntunniste = '0' AND ")
               + ehto + u')');
    // The count belongs to the latest statement, so it has to be read before the next Execute.
    const int ensut = db.RecordsAffected();
    db.Execute(QStringLiteral("DELETE * FROM Reskontra WHERE Laskuntunniste IN "
                                                 "(SELECT Laskuntunniste FROM Reskontra WHERE Laskuntunniste <> '0' AND ")
               + ehto + u')');
    const int laskut = db.RecordsAffected();
    tx.Commit();
    // A count of rows, not of invoices: one invoice with three rows adds 3.
    return ensut + laskut;
}

void PoistaMaksettujaNyt()
{
    suojattu(9601, RsMuokkaa, "PoistaMaksettuja", OsoitinPalautetaan, [] {
        if (forms::MsgBox(QStringLiteral("Tämä toiminto poistaa reskontrasta vanhoja laskuja. "
                                         "Huomaa, että poistetulta jaksolta et enää saa "
                                         "myöhässä maksettujen listaa (korkolaskun liitteeksi) "
                                         "etkä avoimet-per-pvm-listaa. "
                                         "Haluatko jatkaa?"),
                          forms::vbYesNo, Otsikko)
            != forms::vbYes)
            return;
        const QString ennen = kysyPaivamaara();
        if (ennen.isEmpty())
            return;
        // The typed date is read and written out again, so the user sees before confirming how a
        // short form such as 1.2.24 was understood. The purge itself gets the text as it was
        // typed.
        const QString pvm = vb::Format(vb::Variant::fromDate(vb::CDate(ennen)), QStringLiteral("Short Date"));
        if (forms::MsgBox(QStringLiteral("Poistetaan laskut, jotka on maksettu ennen ") + pvm + u'\n'
                              + QStringLiteral("Poistetaanko?"),
                          forms::vbYesNo | forms::vbInformation, Otsikko)
            != forms::vbYes) {
            forms::MsgBox(QStringLiteral("Ei poisteta"));
            // Nothing has been opened or changed by this point, so a plain return is enough.
            return;
        }
        forms::setMousePointer(forms::vbHourglass);
        fe_PoistaMaksetutEnnen(ReskontraTietokanta, ennen);
        UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
        forms::setMousePointer(forms::vbDefault);
    });
}

int fe_TarkistaReskontranPaivat(const QString& tietokanta, const QString& raportti)
{
    // The report is started before the database is opened, so its heading is there even when no
    // errors turn up.
    vb::TextFile f(raportti, vb::TextFile::Output);
    f.printLine(QStringLiteral("TARKISTUSRAPORTTI ") + fe_Tanaan() + u' '
                + vb::Format(vb::Variant::fromDate(vb::Time()), QStringLiteral("Long Time")));
    f.printLine();
    f.printLine(QStringLiteral("Tietokanta = ") + tietokanta);
    f.printLine();
    f.printLine(QStringLiteral("Reskontrasta löytynyt seuraavat virheet:"));
    f.printLine(QString(40, u'-'));

    int virheita = 0;
    {
        jet::Database db = jet::OpenDatabase(tietokanta);
        // Only the rows with a suspect value are read; each is judged here.
        jet::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM Reskontra WHERE ") + jokinSarake(QStringLiteral("(RTrim([%1]) <> '' AND NOT IsDate([%1]))")),
            jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            // A row is read because at least one column is suspect, so each of the seven is judged
            // again to find which.
            for (const char* s : ReskontranPaivamaarat) {
                const QString sarake = QString::fromUtf8(s);
                const vb::Variant v = rs(sarake).Value();
                if (!virheellinenPaiva(v))
                    continue;
                f.printLine(QStringLiteral("Reskontratunniste ") + teksti(rs(QStringLiteral("Reskontratunniste")).Value())
                            + QStringLiteral(": ") + QStringLiteral("Päivämäärä (") + teksti(v)
                            + QStringLiteral(") virheellinen ") + QStringLiteral("kentässä ") + sarake);
                // Counts values, not rows: a row with two bad dates gives two lines and adds 2.
                ++virheita;
            }
        }
    }
    if (virheita > 0)
        se_ReskvirLoppurivit(f);
    f.close();
    return virheita;
}

void KorjaaReskontraNyt()
{
    suojattu(9602, RsMuokkaa, "KorjaaReskontra", OsoitinPalautetaan, [] {
        // The report's path comes from se_ReskvirRaportilla; the lambda only adds which database
        // to check.
        se_ReskvirRaportilla(QStringLiteral("Toinen työasema tarkistaa parhaillaan tämän yrityksen reskontraa. Yritä "
                                            "myöhemmin uudelleen."),
                             [](const QString& raportti) { return fe_TarkistaReskontranPaivat(ReskontraTietokanta, raportti); });
    });
}

// Completes a two-digit year, or returns the value as it was when no rule fits. The order of the
// tests decides: the end of the value is tried as the year before its beginning.
QString fe_NelinumeroinenVuosi(const QString& arvo)
{
    // Positions are counted from 1. QString::at needs an index inside the text, so the length is
    // tested before merkki is called in both conditions below.
    const auto merkki = [&](int paikka, QChar c) { return arvo.at(paikka - 1) == c; };
    // Mends a value whose year 00 stands in front while a 20 has got in before the day:
    // "00-05-2017" becomes "2000-05-17".
    if (arvo.size() == 10 && arvo.startsWith(QLatin1String("00")) && merkki(3, u'-') && merkki(6, u'-')
        && arvo.mid(6, 2) == QLatin1String("20"))
        return QStringLiteral("20") + arvo.left(6) + arvo.right(2);
    // From here on only eight characters with two dots or two hyphens as separators go further,
    // such as 15.03.98 or 98-03-15.
    if (arvo.size() != 8 || !((merkki(3, u'.') && merkki(6, u'.')) || (merkki(3, u'-') && merkki(6, u'-'))))
        return arvo;
    const QString loppu = arvo.right(2);
    const QString alku = arvo.left(2);
    // The year is last: 15.03.98 becomes 15.03.1998. The limit itself is outside, so an ending of
    // 80 is not completed.
    if (kaksi(loppu) > 80)
        return arvo.left(6) + QStringLiteral("19") + loppu;
    // 15.03.00 becomes 15.03.2000.
    if (loppu == QLatin1String("00"))
        return arvo.left(6) + QStringLiteral("2000");
    // The year is first: 98-03-15 becomes 1998-03-15. This is reached only when the ending was
    // neither above 80 nor 00.
    if (kaksi(alku) > 80)
        return QStringLiteral("19") + arvo;
    // 00-03-15 becomes 2000-03-15.
    if (alku == QLatin1String("00"))
        return QStringLiteral("20") + arvo;
    // What is left has 01 to 80 at both ends, such as 15.03.05, and keeps its two digits.
    return arvo;
}

int fe_Korjaa2Pvm(const QString& tietokanta)
{
    jet::Database db = jet::OpenDatabase(tietokanta);
    // The repairs take effect together at Commit; an error on the way leaves none of them.
    jet::Transaction tx(db);
    int muutoksia = 0;
    // Only values of eight or ten characters can change.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE ")
                                             + jokinSarake(QStringLiteral("Len([%1]) = 8 OR Len([%1]) = 10")),
                                         jet::dbOpenDynaset);
    for (; !rs.Eof(); rs.MoveNext()) {
        bool muuttui = false;
        for (const char* s : ReskontranPaivamaarat) {
            const QString sarake = QString::fromUtf8(s);
            const QString arvo = teksti(rs(sarake).Value());
            if (arvo.isEmpty())
                continue;
            const QString uusi = fe_NelinumeroinenVuosi(arvo);
            if (uusi == arvo)
                continue;
            // Edit is opened at the first change in a row and Update is called once after its last
            // column, so a row without changes is not written.
            if (!muuttui)
                rs.Edit();
            muuttui = true;
            rs(sarake).setValue(uusi);
            // Counts changed values, so one row can add up to seven.
            ++muutoksia;
        }
        if (muuttui)
            rs.Update();
    }
    rs.Close();
    tx.Commit();
    return muutoksia;
}

void Korjaa2PvmNyt()
{
    // The number of changes is not shown to the user.
    suojattu(9603, RsMuokkaa, "Korjaa2Pvm", OsoitinPalautetaan, [] { fe_Korjaa2Pvm(ReskontraTietokanta); });
}

void PoistaLaskuNyt(const vb::Variant& laskuntunniste, const vb::Variant& reskontratunniste)
{
    suojattu(9604, RsMuokkaa, "PoistaLasku", OsoitinPalautetaan, [&] {
        const QString tunniste = vb::Trim(teksti(laskuntunniste));
        // An identifier that reads as zero means an advance. One row goes, by its
        // Reskontratunniste, and the ENSU condition keeps the statement from deleting a row of any
        // other kind.
        if (fe_yleisval(tunniste) == 0) {
            // An advance row: the other advances share the identifier 0.
            jet::OpenDatabase(ReskontraTietokanta)
                .Execute(QStringLiteral("DELETE * FROM Reskontra WHERE Reskontratunniste = ? AND Laskunnumero = 'ENSU'"),
                         {vb::Variant(teksti(reskontratunniste))});
        } else {
            // An identifier not the invoice's own ("1E+25", one two headers
            // carry) would delete another invoice's rows with it.
            jet::Database db = jet::OpenDatabase(ReskontraTietokanta);
            const bool oma = fe_OmaTunniste(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskuntunniste"),
                                            vb::Variant(teksti(laskuntunniste)), Tunnistelaji::Lasku);
            // Needed only for the refusal. The number is looked up through the ledger row, because
            // the invoice identifier has just proved unfit to point out one invoice; it stays
            // empty when the row is gone.
            QString numero;
            if (!oma) {
                jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskunnumero FROM Reskontra WHERE "
                                                                    "Reskontratunniste = ?"),
                                                     {vb::Variant(teksti(reskontratunniste))}, jet::dbOpenSnapshot);
                if (!rs.Eof())
                    numero = rs(0).Value().toStringOr();
                rs.Close();
            }
            // Closed on both paths: before the message box waits for the user, and before
            // PoistaTallennettuLasku is given the same database by its path.
            db.Close();
            if (!oma) {
                forms::MsgBox(fe_TunnisteetonViesti(numero, QStringLiteral("poistaa")));
                return;
            }
            // The four tables in one transaction, the counters after it.
            PoistaTallennettuLasku(ReskontraTietokanta, tunniste);
        }
    });
}

void se_KytkeRsMuokkaa()
{
    // The hooks are empty of these routines until this has run, so it belongs before the first use
    // of the commands.
    PoistaMaksettuja.aseta(PoistaMaksettujaNyt);
    KorjaaReskontra.aseta(KorjaaReskontraNyt);
    Korjaa2Pvm.aseta(Korjaa2PvmNyt);
    PoistaLasku.aseta(PoistaLaskuNyt);
}

} // namespace kolvek
