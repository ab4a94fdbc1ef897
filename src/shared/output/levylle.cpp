/*
 * Writes a record set to disk as a text report with measured columns, as semicolon-separated CSV,
 * or as a plain fixed-width table. The row builders hand each finished line to a callback. The
 * exports that ask for a file name collect the lines and replace the file at the end, while the
 * others print straight into a file the caller has opened. Rows are read by moving the set's own
 * cursor, so the set stands past its last record afterwards. The text report first turns its width
 * and code lists into columns, and these also carry the running sums.
 */
#include "shared/output/levylle.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/field.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace kolvek {

namespace {

// Counts all fields of the set, including those the text report hides with a zero width.
constexpr int MaksimiKentat = 39;
constexpr int vbCentimeters = 7;

// Whether a spreadsheet would open the text as a formula: one that begins
// with "=", "+", "@", a tab or a carriage return, or with "-" unless a
// plain number follows it ("-2,50" of a text column stays as it is).
bool kaavaksiLuettava(const QString& teksti)
{
    if (teksti.isEmpty())
        return false;
    // The first character decides most cases; only a leading minus needs a look at what follows
    // it.
    const QChar alku = teksti.front();
    if (alku == u'=' || alku == u'+' || alku == u'@' || alku == u'\t' || alku == u'\r')
        return true;
    // A lone "-" is plain text, and the size test also makes the read of the second character
    // below valid.
    if (alku != u'-' || teksti.size() == 1)
        return false;
    if (!teksti.at(1).isDigit())
        return true;
    // "-1+cmd|..." begins with a digit too: an operator after it is a formula.
    static const QString Operaattorit = QStringLiteral("=+-*/^&<>|!()\"'@:");
    // Starts at 2 because the minus at 0 is itself in the operator list and the digit at 1 is
    // already checked. "-2,50" meets only a comma and digits and stays as it is; "-1+2" meets the
    // plus and counts as a formula.
    for (qsizetype i = 2; i < teksti.size(); ++i) {
        if (Operaattorit.contains(teksti.at(i)))
            return true;
    }
    return false;
}

// A quote inside a value becomes two; a text a spreadsheet would run as a
// formula gets a leading apostrophe inside its quotes. Numbers and dates
// are written as they are.
void lisaaCsvArvo(QString& rivi, const vb::Variant& arvo)
{
    rivi += QLatin1Char('"');
    // Null gives an empty pair of quotes, so the columns after it keep their places.
    if (!arvo.isNull()) {
        QString teksti = arvo.toString();
        // Only string values are tested: a numeric -5 keeps its sign and gets no apostrophe, while
        // the text =A1 is written as "'=A1";
        if (arvo.isString() && kaavaksiLuettava(teksti))
            teksti.prepend(QLatin1Char('\''));
        // Doubling comes after the text is taken and before the closing quote is added, so only
        // quotes inside the value are doubled: 5" pipe becomes "5"" pipe";
        teksti.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        rivi += teksti;
    }
    rivi += QStringLiteral("\";");
}

// The heading line and one line per record of the given fields, from the
// first record; `kirjoita` takes each line.
void csvRivit(jet::Recordset& rs, const QList<int>& kentat, const std::function<void(const QString&)>& kirjoita)
{
    // The set must hold a record, since MoveFirst follows; callers test onTyhja first. Field names
    // go out without quotes, and the heading ends in a semicolon just as the value lines do.
    const jet::Fields kaikki = rs.Fields();
    QString rivi;
    for (int i : kentat)
        rivi += kaikki[i].Name() + QLatin1Char(';');
    kirjoita(rivi);
    rs.MoveFirst();
    while (!rs.Eof()) {
        rivi.clear();
        for (int i : kentat)
            lisaaCsvArvo(rivi, rs[i].Value());
        kirjoita(rivi);
        rs.MoveNext();
    }
}

// Field positions are zero-based and in the set's own order, as csvRivit expects them.
QList<int> kaikkiKentat(jet::Recordset& rs)
{
    QList<int> kentat;
    const int n = rs.Fields().Count();
    for (int i = 0; i < n; ++i)
        kentat << i;
    return kentat;
}

bool onTyhja(jet::Recordset& rs)
{
    // Both ends are true at once only in a set without records, so the test holds wherever the
    // cursor stands and does not move it.
    return rs.Bof() && rs.Eof();
}

void eiTulostettavia(bool hiljaa)
{
    if (!hiljaa)
        forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), forms::vbInformation,
                      QStringLiteral("Tulostus ruudulle"));
}

void tarkistaKenttaraja(jet::Recordset& rs)
{
    // One sum per field, for 39 fields at most.
    if (rs.Fields().Count() > MaksimiKentat)
        vb::raise(9);
}

// A list that ends in a semicolon gives one empty extra part, which is harmless because the parts
// are read by field position.
QStringList osat(const QString& lista)
{
    return lista.split(QLatin1Char(';'));
}

QString osa(const QStringList& lista, int i)
{
    // A list shorter than the field count is allowed: the missing parts read as empty.
    return i < lista.size() ? lista[i] : QString();
}

// One column of the text report.
struct Sarake {
    // Position in the record set, which differs from the position among the shown columns once a
    // hidden column comes before it.
    int kentta = 0;
    int leveys = 0;
    QString koodi;
    QString otsikko;
    bool oikealle = false;
    // Adds up the figures as printed, so the sum line agrees with the rows above it. Two values of
    // 0.06 under code "0.0" print as 0.1 each and sum to 0.2, not to 0.1.
    bool summataanTulostettu = false;
    // Adds up the stored values, without rounding them to what is shown.
    bool summataanArvo = false;
    QString muoto;
    QString summanMuoto;
    double summa = 0;
};

// Fills an empty width or code list as the paper report does and turns the
// widths into characters; gives the shown columns.
QList<Sarake> txtSarakkeet(jet::Recordset& rs, const QString& otsikot, QString& leveydet, QString& koodit)
{
    // The printer serves as the measure here. Scale mode and font must be set before ScaleWidth
    // and TextWidth are read, because the widths in the list are centimetres and are compared with
    // the width of a "0" in this font.
    auto& p = printer::Printer();
    p.setScaleMode(vbCentimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    p.setFontTransparent(false);

    const jet::Fields kentat = rs.Fields();
    const int n = kentat.Count();
    if (leveydet.isEmpty()) {
        // Shares the page evenly after 1.5 cm is set aside and 0.1 cm for each field: a 19 cm
        // width and five fields give (19 - 1.5 - 0.5) / 5 = 3.4 cm.
        const double leveys = (p.ScaleWidth() - 1.5 - n * 0.1) / n;
        for (int i = 0; i < n; ++i)
            leveydet += vb::formatNumber(leveys, QStringLiteral("0.00")) + QLatin1Char(';');
    }
    if (koodit.isEmpty()) {
        // "v" matches none of the codes tested below, so such a column keeps the defaults: no
        // number format and no sum.
        for (int i = 0; i < n; ++i)
            koodit += kentat[i].Type() == jet::dbDouble ? QStringLiteral("0.00;") : QStringLiteral("v;");
    }

    const double nolla = p.TextWidth(QStringLiteral("0"));
    const QStringList cm = osat(leveydet);
    const QStringList koodi = osat(koodit);
    const QStringList otsikko = osat(otsikot);
    QString merkkeina;
    QList<Sarake> sarakkeet;
    for (int i = 0; i < n; ++i) {
        const double arvo = fe_yleisval(osa(cm, i));
        // Rounds up to whole characters: 3.4 cm with a 0.18 cm zero is 18.9, so 19 characters. A
        // width of zero or less hides the column.
        const int merkit = arvo > 0 ? int(arvo / nolla) + 1 : 0;
        // Written for hidden columns too, before they are skipped, so the returned list still has
        // one entry per field.
        merkkeina += QString::number(merkit) + QLatin1Char(';');
        if (merkit == 0)
            continue;
        Sarake s;
        s.kentta = i;
        s.leveys = merkit;
        s.koodi = osa(koodi, i).trimmed().toLower();
        s.otsikko = otsikot.isEmpty() ? kentat[i].Name() : osa(otsikko, i);
        const QString& k = s.koodi;
        // Codes "o" and "." print the value unformatted, and "." also sums it. "y" and "r" print
        // one or two decimals with no sum. "0", "0.0" and "0.00" format the value and sum the
        // printed figure.
        if (k == QLatin1String("o") || k == QLatin1String(".")) {
            s.oikealle = true;
            s.summataanArvo = k == QLatin1String(".");
        } else if (k == QLatin1String("y") || k == QLatin1String("r")) {
            s.oikealle = true;
            s.muoto = k == QLatin1String("y") ? QStringLiteral("##############0.0") : QStringLiteral("##############0.00");
        } else if (k == QLatin1String("0") || k == QLatin1String("0.0") || k == QLatin1String("0.00")) {
            s.oikealle = true;
            s.summataanTulostettu = true;
            s.muoto = QStringLiteral("##############") + k;
            s.summanMuoto = QStringLiteral("###########") + k;
        }
        sarakkeet << s;
    }
    // The caller's string came in as centimetres and goes back as character counts, so it must not
    // be passed in again as a width list.
    leveydet = merkkeina;
    return sarakkeet;
}

QString soviteltu(const Sarake& s, const QString& teksti)
{
    // The space added here is the one extra character per column that viiva and the blank sum
    // cells count in.
    return (s.oikealle ? oi(teksti, s.leveys) : va(teksti, s.leveys)) + QLatin1Char(' ');
}

QString viiva(const QList<Sarake>& sarakkeet)
{
    // Widths of 19 and 7 give 20 + 8 = 28 dashes.
    int pituus = 0;
    for (const Sarake& s : sarakkeet)
        pituus += s.leveys + 1;
    return QString(pituus, QLatin1Char('-'));
}

// Lines from the first rule to the sum line.
void txtRunko(jet::Recordset& rs, QList<Sarake>& sarakkeet, const std::function<void(const QString&)>& kirjoita)
{
    // The sums build up in the given columns and are never reset here, so each run needs a fresh
    // list from txtSarakkeet.
    const QString rule = viiva(sarakkeet);
    kirjoita(rule);
    QString rivi;
    for (const Sarake& s : sarakkeet)
        rivi += (s.oikealle ? oit(s.otsikko, s.leveys) : va(s.otsikko, s.leveys)) + QLatin1Char(' ');
    kirjoita(rivi);
    kirjoita(rule);

    rs.MoveFirst();
    while (!rs.Eof()) {
        rivi.clear();
        for (Sarake& s : sarakkeet) {
            const vb::Variant arvo = rs[s.kentta].Value();
            QString teksti;
            // A Null cell is printed blank and adds nothing to either kind of sum.
            if (!arvo.isNull()) {
                teksti = s.muoto.isEmpty() ? arvo.toString() : vb::Format(arvo, s.muoto);
                // The sum reads back the formatted text, so this must come after the formatting
                // above.
                if (s.summataanTulostettu)
                    s.summa += fe_yleisval(teksti);
                else if (s.summataanArvo)
                    s.summa += fe_yleisvalVariant(arvo);
            }
            rivi += soviteltu(s, teksti);
        }
        kirjoita(rivi);
        rs.MoveNext();
    }

    kirjoita(rule);
    rivi.clear();
    for (const Sarake& s : sarakkeet) {
        // Columns without a sum get blanks of width plus one, which keeps the later sums under
        // their own columns.
        if (s.summataanTulostettu)
            rivi += soviteltu(s, vb::formatNumber(s.summa, s.summanMuoto));
        else if (s.summataanArvo)
            rivi += soviteltu(s, vb::Str(s.summa));
        else
            rivi += QString(s.leveys + 1, QLatin1Char(' '));
    }
    kirjoita(rivi);
}

} // namespace

void se_RsLevylleTxt(forms::CommonDialog& dialogi, jet::Recordset& rs, const QString& otsikko,
                     const QString& alaotsikko1, const QString& alaotsikko2, const QString& otsikot,
                     QString& leveydet, QString& koodit, const QString& eiKaytossa1, double eiKaytossa2,
                     const QString& eiKaytossa3, bool hiljaa)
{
    Q_UNUSED(eiKaytossa1);
    Q_UNUSED(eiKaytossa2);
    Q_UNUSED(eiKaytossa3);
    suojattu(2037, "euro", "se_RsLevylleTxt", OsoitinEnnallaan, [&] {
        if (onTyhja(rs)) {
            eiTulostettavia(hiljaa);
            return;
        }
        // Checked before the user is asked for a file name. The dialog in turn comes before
        // txtSarakkeet, so backing out leaves the caller's width and code lists unchanged.
        tarkistaKenttaraja(rs);
        const QString polku = fe_TallennaNimella(dialogi, YritysKansio, QStringLiteral("Tilasto levylle"),
                                                 QStringLiteral("Tekstitiedostot"), QStringLiteral("txt"));
        if (polku.isEmpty())
            return;
        QList<Sarake> sarakkeet = txtSarakkeet(rs, otsikot, leveydet, koodit);
        QStringList rivit{otsikko, YritysNimi, alaotsikko1, alaotsikko2};
        txtRunko(rs, sarakkeet, [&](const QString& rivi) { rivit << rivi; });
        // The file is replaced only once all rows have been read, so an error during the walk does
        // not reach it.
        KorvaaTekstitiedosto(polku, rivit);
    });
}

void se_RsLevylleTxtPatka(vb::TextFile& tiedosto, jet::Recordset& rs, const QString& otsikot, QString& leveydet,
                          QString& koodit, const QString& eiKaytossa1, double eiKaytossa2,
                          const QString& eiKaytossa3, bool hiljaa)
{
    Q_UNUSED(eiKaytossa1);
    Q_UNUSED(eiKaytossa2);
    Q_UNUSED(eiKaytossa3);
    kasitellen(
        [&] {
            if (onTyhja(rs)) {
                eiTulostettavia(hiljaa);
                return;
            }
            tarkistaKenttaraja(rs);
            QList<Sarake> sarakkeet = txtSarakkeet(rs, otsikot, leveydet, koodit);
            txtRunko(rs, sarakkeet, [&](const QString& rivi) { tiedosto.printLine(rivi); });
        },
        [&] {
            // On success, and for an empty set, the file stays open for the caller's next part;
            // after an error it is closed, so the caller cannot go on printing to it.
            tiedosto.close();
            raportoi(3656, "euro", "se_RsLevylleTxtPatka", OsoitinEnnallaan);
        });
}

void se_RsLevylleCsv(forms::CommonDialog& dialogi, jet::Recordset& rs)
{
    kasitellen(
        [&] {
            if (onTyhja(rs)) {
                forms::MsgBox(QStringLiteral("Ei tallennettavia rivejä."), forms::vbInformation);
                return;
            }
            const QString polku =
                fe_TallennaNimella(dialogi, YritysKansio, QStringLiteral("Tallennetaan csv siirtotiedostoksi"),
                                   QStringLiteral("CSV tiedostot"), QStringLiteral("csv"));
            if (polku.isEmpty())
                return;
            QStringList rivit;
            csvRivit(rs, kaikkiKentat(rs), [&](const QString& rivi) { rivit << rivi; });
            KorvaaTekstitiedosto(polku, rivit);
        },
        [&] {
            // A cancelled dialog can arrive as this error and is passed over silently; an empty
            // path ends the export quietly as well.
            if (vb::Err().Number != forms::cdlCancel)
                raportoi(2050, "euro", "se_RsLevylleCsv", OsoitinEnnallaan);
        });
}

namespace {

// The field list comes as a function so that it is built only for a set with records, and inside
// the handler. An empty set writes nothing, not even a heading, and gives no message.
void csvPatka(jet::Recordset& rs, vb::TextFile& tiedosto, const std::function<QList<int>()>& kentat,
              const char* nimi)
{
    kasitellen(
        [&] {
            if (onTyhja(rs))
                return;
            csvRivit(rs, kentat(), [&](const QString& rivi) { tiedosto.printLine(rivi); });
        },
        [&] {
            tiedosto.close();
            if (vb::Err().Number != forms::cdlCancel)
                raportoi(9307, "euro", nimi, OsoitinEnnallaan);
        });
}

} // namespace

void se_RsLevylleCsvPatka(jet::Recordset& rs, vb::TextFile& tiedosto)
{
    csvPatka(rs, tiedosto, [&] { return kaikkiKentat(rs); }, "se_RsLevylleCsvPatka");
}

void se_RsLevylleCsvKolmeKenttaa(jet::Recordset& rs, vb::TextFile& tiedosto)
{
    // Positions are zero-based, so the set needs at least 25 fields. The language setting picks
    // the middle one when the part is written.
    csvPatka(
        rs, tiedosto, [] { return QList<int>{2, CsvKieli == QLatin1String("suomi") ? 5 : 6, 24}; },
        "se_RsLevylleCsvKolmeKenttaa");
}

void se_RsLevylleTasa(jet::Recordset& rs, vb::TextFile& tiedosto, std::optional<int> ekanLeveys)
{
    suojattu(2914, "euro", "se_RsLevylleTasa", OsoitinPalautetaan, [&] {
        forms::setMousePointer(forms::vbHourglass);
        const jet::Fields kentat = rs.Fields();
        const int n = kentat.Count();
        auto leveys = [&](int i) { return i == 0 && ekanLeveys ? *ekanLeveys : 15; };
        // Each column takes 15 characters and a space, and a given first width replaces the first
        // 15: three fields with a first width of 30 give 48 + 15 = 63, that is 31 + 16 + 16.
        int pituus = 16 * n;
        if (ekanLeveys)
            pituus += *ekanLeveys - 15;
        const QString rule(qMax(0, pituus), QLatin1Char('-'));
        // Sized by the field count, so the 39-field limit of the text report does not apply here.
        QList<double> summat(n, 0.0);

        tiedosto.printLine(rule);
        QString rivi;
        for (int i = 0; i < n; ++i)
            rivi += oi(kentat[i].Name(), leveys(i)) + QLatin1Char(' ');
        tiedosto.printLine(rivi);
        tiedosto.printLine(rule);

        // An empty set skips only the rows: the heading, the rules and a sum line of zeros are
        // still written.
        if (!onTyhja(rs)) {
            rs.MoveFirst();
            while (!rs.Eof()) {
                rivi.clear();
                for (int i = 0; i < n; ++i) {
                    const jet::Field kentta = rs[i];
                    const vb::Variant arvo = kentta.Value();
                    const int tyyppi = kentta.Type();
                    const QString teksti = arvo.isNull() ? QString() : arvo.toString();
                    if (tyyppi == jet::dbText || tyyppi == jet::dbMemo) {
                        rivi += va(teksti, leveys(i));
                    } else if (tyyppi == jet::dbDouble) {
                        // Sums the stored value, not the two-decimal text, so the total can differ
                        // in the last decimal from the sum of the printed rows.
                        summat[i] += fe_yleisvalVariant(arvo);
                        rivi += oi(arvo.isNull() ? QString() : vb::Format(arvo, QStringLiteral("0.00")), leveys(i));
                    } else {
                        rivi += oi(teksti, leveys(i));
                    }
                    rivi += QLatin1Char(' ');
                }
                tiedosto.printLine(rivi);
                rs.MoveNext();
            }
        }

        tiedosto.printLine(rule);
        rivi.clear();
        for (int i = 0; i < n; ++i) {
            // The type is read from the field, not from a value, so a Double column gets its sum
            // even when the set had no rows.
            if (kentat[i].Type() == jet::dbDouble)
                rivi += oi(vb::formatNumber(summat[i], QStringLiteral("0.00")), leveys(i));
            else
                rivi += QString(leveys(i), QLatin1Char(' '));
            rivi += QLatin1Char(' ');
        }
        tiedosto.printLine(rivi);
        forms::setMousePointer(forms::vbDefault);
    });
}

} // namespace kolvek
