/*
 * Prints the rows of ALV-erittely that meet a criterion, in one of three layouts, with a total at
 * the end. The three public functions differ in the Laji they pass to alvLista, which opens the
 * database, prints the heading and the rows and then has summat total the same selection. The two
 * single-rate layouts come from fixed tables, while the full one is built by fe_AlvSarakkeet from
 * the widths in frmALVleveydet. Amounts are read by column position, so the order of the table's
 * columns matters to all three.
 */
#include "journals/lists/alverittelylistat.h"

#include "journals/invoicing/laskutuspaivakirja.h"
#include "journals/lists/frmALVleveydet.h"
#include "journals/lists/lstulosta.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/format.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <functional>

namespace kolvek {

namespace {

// The values index the table in ajoLajille, so both must keep the same order.
enum class Laji { Kaikki, Kanta22, Kanta170 };

// Amount columns by position: class c has its base at 5 + 3c, its tax at
// 6 + 3c and its gross at 7 + 3c; class 6 is the invoice's total.
constexpr int Luokkia = 7;
// The values are offsets within a class's three columns and also index the Null markers and the
// captions of the total lines, so they must stay 0, 1 and 2.
enum Osa { Peruste = 0, Vero = 1, Brutto = 2 };

// Example: the tax of class 1 is column 5 + 3 + 1 = 9, and the gross of class 6 is column 5 + 18 +
// 2 = 25. The positions hold for a recordset opened with SELECT *.
int sarake(int luokka, Osa osa)
{
    return 5 + 3 * luokka + osa;
}

// Two decimals and at least one digit before the point, without thousands grouping: 1234.5 prints
// as 1234.50.
const QString Muoto = QStringLiteral("###########0.00");

// A Null amount prints as the marker of its kind.
QString summaTeksti(const vb::Variant& arvo, Osa osa)
{
    if (arvo.isNull()) {
        // Indexed by Osa. The totals do not pass through here: summat has turned Null into 0 by
        // then.
        static const char* const merkit[] = {"NULL", "NuLL", "nULL"};
        return QString::fromLatin1(merkit[osa]);
    }
    return vb::formatNumber(arvo.toDouble(), Muoto);
}

printer::PrinterObject& tulostin()
{
    return printer::Printer();
}

// Cut from the right while wider than the width; an empty text stops it.
QString kavennettu(QString teksti, double leveys)
{
    // The width is measured in the printer's current font, so the font must be set before the
    // call. A width of zero or less cuts a text down to nothing.
    while (!teksti.isEmpty() && tulostin().TextWidth(teksti) > leveys)
        teksti.chop(1);
    return teksti;
}

// The names under which a list and its heading report their errors.
struct Ajo {
    Laji laji;
    const char* moduuli;
    const char* otsikkorutiini;
};

const Ajo& ajoLajille(Laji laji)
{
    static const Ajo ajot[] = {
        {Laji::Kaikki, "LsTulosta:TulostaALVerittelyLista", "TulostaHeaderALVlista"},
        {Laji::Kanta22, "LsTulosta:TulostaALVerittely22", "TulostaHeaderALV22"},
        {Laji::Kanta170, "LsTulosta:TulostaALVerittely170", "TulostaHeaderALV170"},
    };
    return ajot[int(laji)];
}

// The column captions and amounts of the two single-rate lists: the class
// and part of each column, its right edge and caption.
struct Sarake {
    int luokka;
    Osa osa;
    double reuna;
    const char* otsikko;
};

// The tables are static, so the returned reference stays valid. In the 17 % list the caption
// "veroton 0%" stands over the gross column of class 4, and both lists end with the gross of class
// 6.
const std::vector<Sarake>& yhdenKannanSarakkeet(Laji laji)
{
    static const std::vector<Sarake> k22 = {{0, Peruste, 11.2, "veroton 22%"},
                                            {0, Vero, 13.7, "vero 22%"},
                                            {0, Brutto, 16.5, "verollinen 22%"},
                                            {6, Brutto, 19.0, "yhteensä"}};
    static const std::vector<Sarake> k170 = {{1, Peruste, 10.5, "veroton 17%"},
                                             {1, Vero, 12.5, "vero 17%"},
                                             {1, Brutto, 15.0, "verollinen 17%"},
                                             {4, Brutto, 17.0, "veroton 0%"},
                                             {6, Brutto, 19.0, "yhteensä"}};
    return laji == Laji::Kanta22 ? k22 : k170;
}

QString luokanOtsikko(int luokka)
{
    // The rates of classes 0 to 3 are read from the settings KANTA1 to KANTA4, so class 0 takes
    // KANTA1. The captions of the remaining classes are fixed.
    if (luokka < 4)
        return QStringLiteral("ALV ") + Perustieto(QStringLiteral("KANTA") + QString::number(luokka + 1))
               + QLatin1Char('%');
    if (luokka == 4)
        return QStringLiteral("ALV 0%");
    if (luokka == 5)
        return QStringLiteral("AL-veroton");
    return QStringLiteral("yhteensä");
}

void alkuOtsikot()
{
    TulostaKohtaan(1.0, QStringLiteral("Lsno"));
    TulostaKohtaan(2.2, QStringLiteral("Pvm"));
    TulostaKohtaan(4.1, QStringLiteral("Asiakas"));
}

// The heading of a list with its own handler.
void listanOtsikko(LsTulosta& kehys, const Ajo& ajo, const QString& otsikko, const AlvSarakkeet& sarakkeet)
{
    // An error in the heading is handled here and reported under the heading's own name. Nothing
    // is returned to the caller, which is why alvLista tests fe_TulostusKatkennut after printing a
    // heading.
    kasitellen([&] {
        if (fe_TulostusKatkennut())
            return;
        kehys.yhteinenOtsikko(otsikko);
        alkuOtsikot();
        if (ajo.laji == Laji::Kaikki) {
            for (int c = 0; c < Luokkia; ++c) {
                if (sarakkeet.nakyy[size_t(c)])
                    TulostaOikeaan(sarakkeet.reuna[size_t(c)], luokanOtsikko(c));
            }
        } else {
            for (const Sarake& s : yhdenKannanSarakkeet(ajo.laji))
                TulostaOikeaan(s.reuna, QString::fromUtf8(s.otsikko));
        }
        kehys.PiirraViiva();
    }, [&] {
        se_LopetaTyoVirheessa();
        raportoi(5008, LsTulostaModuuli, ajo.otsikkorutiini, OsoitinPalautetaan);
    });
}

// The 7 x 3 sums of the selection in one statement; Null counts as 0.
struct Summat {
    double arvo[Luokkia][3] = {};
};

Summat summat(jet::Database& db, jet::Recordset& rs, const QString& ehto)
{
    // The column names are taken from the open recordset by position, so rs must still be open and
    // come from SELECT *. The 21 sums are laid out class by class, which makes the gross of class
    // 2 result column 2 * 3 + 2 = 8.
    QStringList osat;
    for (int c = 0; c < Luokkia; ++c) {
        for (int o = 0; o < 3; ++o)
            osat << QStringLiteral("Sum([") + rs(sarake(c, Osa(o))).Name() + QStringLiteral("])");
    }
    jet::Recordset s = db.OpenRecordset(QStringLiteral("SELECT ") + osat.join(QStringLiteral(", "))
                                            + QStringLiteral(" FROM [ALV-erittely] WHERE ") + ehto,
                                        jet::dbOpenSnapshot);
    Summat tulos;
    for (int c = 0; c < Luokkia; ++c) {
        for (int o = 0; o < 3; ++o)
            tulos.arvo[c][o] = s(c * 3 + o).Value().toDoubleOr(0);
    }
    s.Close();
    return tulos;
}

// The first header's billing name of the identifier, read by its key; ""
// without one.
QString laskutusnimi(jet::Database& db, const vb::Variant& tunniste)
{
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Laskutusnimi FROM Laskuotsikot WHERE Laskuntunniste = ?"),
        {vb::Variant(tunniste.toStringOr())}, jet::dbOpenSnapshot);
    const QString nimi = rs.Eof() ? QString() : rs(0).Value().toStringOr();
    rs.Close();
    return nimi;
}

void alvLista(Laji laji, const QString& otsikko, const QString& kriteeri)
{
    const Ajo& ajo = ajoLajille(laji);
    // Holds the step in progress and is set before the step starts, so the error report tells
    // where the run stopped. It is declared outside the guarded block, like db and rs, because the
    // error handler needs all three.
    QString vaihe;
    jet::Database db;
    jet::Recordset rs;
    kasitellen([&] {
        vaihe = QStringLiteral("1.Kriteeri:") + kriteeri;
        QString ehto = kriteeri;
        // Leaves out invoices with neither a base in class 1 nor a 0 % amount. The addition goes
        // into ehto, not just into the statement, because summat uses ehto again and the totals
        // must cover the printed rows.
        if (laji == Laji::Kanta170)
            ehto += QStringLiteral(" AND ([Kanta 2: peruste] <> 0 OR [Kanta 0: brutto] <> 0) ");
        vaihe = QStringLiteral("2.avataan Db:") + LaskutusTietokannanPolku;
        db = jet::OpenDatabase(LaskutusTietokannanPolku, false, true);
        // Val sorts the invoice numbers as numbers, so 9 comes before 10.
        const QString lause =
            QStringLiteral("SELECT * FROM [ALV-erittely] WHERE ") + ehto + QStringLiteral(" ORDER BY Val([Laskunnumero])");
        vaihe = QStringLiteral("3.avataan RS:") + lause;
        rs = db.OpenRecordset(lause, jet::dbOpenSnapshot);
        vaihe = QStringLiteral("4. tutkitaan recordcount");
        // An empty selection is found before the print frame is started, so no print job is begun
        // for it.
        if (rs.Eof()) {
            EiTulostettavaa();
            return;
        }
        vaihe = QStringLiteral("5. asetetaan kirjoitin");
        LsTulosta kehys;
        if (!kehys.aloita())
            return;
        printer::PrinterObject& p = tulostin();
        vaihe = QStringLiteral("6. suoritetaan:AsetaMLEValv");
        kehys.AsetaMLEValv();

        // Stays zeroed for the single-rate lists, which take their edges from
        // yhdenKannanSarakkeet.
        AlvSarakkeet sarakkeet{};
        if (laji == Laji::Kaikki)
            sarakkeet = fe_AlvSarakkeet(fe_AlvSarakeleveydet());
        // Kept as a function because the same heading is printed at the start and handed to
        // vaihdaSivu for later pages.
        const auto otsikoi = [&] { listanOtsikko(kehys, ajo, otsikko, sarakkeet); };
        vaihe = QStringLiteral("7. suoritetaan:") + QString::fromLatin1(ajo.otsikkorutiini) + u' ' + otsikko;
        otsikoi();
        if (fe_TulostusKatkennut())
            return;

        Asiakasnimet asiakkaat;
        vaihe = QStringLiteral("8. rs.movefirst");
        rs.MoveFirst();
        while (!rs.Eof()) {
            vaihe = QStringLiteral("9. while not eof");
            // Room is tested before the invoice begins, since in the full list it takes three
            // lines that belong together.
            if (kehys.rajanAlla(AlvListanVara)) {
                vaihe = QStringLiteral("10. sivunvaihto");
                kehys.vaihdaSivu(AlvListanVara, otsikoi);
                if (fe_TulostusKatkennut())
                    return;
            }
            vaihe = QStringLiteral("11. tulostetaan lsno,pvm");
            TulostaKohtaan(1.0, rs(QStringLiteral("Laskunnumero")).Value().toStringOr());
            TulostaKohtaan(2.2, rs(QStringLiteral("Päivämäärä")).Value().toStringOr());
            vaihe = QStringLiteral("12. asetetaan asno");
            QString nimi;
            double nimenTila = 0;
            if (laji == Laji::Kaikki) {
                // The full list shows the billing name stored on the invoice, with one query per
                // row. The single-rate lists look the name up by customer number instead and print
                // NULL where the number is missing.
                nimi = laskutusnimi(db, rs(QStringLiteral("Laskuntunniste")).Value());
                // The room for the name follows the first column's edge. Six widths of 2 put that
                // edge at 7.5 and leave 3.5 for the name.
                nimenTila = sarakkeet.reuna[0] - 4.0;
            } else {
                const vb::Variant asno = rs(QStringLiteral("Asiakasnumero")).Value();
                vaihe = QStringLiteral("12. asno asetettu");
                if (!asno.isNull()) {
                    vaihe = QStringLiteral("13. asno ei ollut NULL");
                    nimi = asiakkaat.nimi(asno.toString());
                } else {
                    vaihe = QStringLiteral("14. asno oli NULL");
                    nimi = QStringLiteral("NULL");
                }
                nimenTila = laji == Laji::Kanta22 ? 4.6 : 4.2;
            }
            vaihe = QStringLiteral("15.kavennetaan tulostettava teksti");
            nimi = kavennettu(nimi, nimenTila);
            vaihe = QStringLiteral("16.asetetaan paikka");
            TulostaKohtaan(4.1, nimi);
            vaihe = QStringLiteral("17.");
            if (laji == Laji::Kaikki) {
                // One printed line per part: the bases first, beside the invoice number and name,
                // then the taxes, then the gross amounts. Print moves on between the lines, and
                // after the third the rule closes the invoice.
                for (int o = 0; o < 3; ++o) {
                    for (int c = 0; c < Luokkia; ++c) {
                        if (sarakkeet.nakyy[size_t(c)])
                            TulostaOikeaan(sarakkeet.reuna[size_t(c)], summaTeksti(rs(sarake(c, Osa(o))).Value(), Osa(o)));
                    }
                    if (o < 2)
                        p.Print();
                }
                kehys.PiirraViiva();
            } else {
                for (const Sarake& s : yhdenKannanSarakkeet(laji))
                    TulostaOikeaan(s.reuna, summaTeksti(rs(sarake(s.luokka, s.osa)).Value(), s.osa));
                p.Print();
            }
            rs.MoveNext();
        }
        // The totals ask for the same room as a row, so that their lines are not begun at the very
        // foot of a page.
        kehys.vaihdaSivu(AlvListanVara, otsikoi);
        if (fe_TulostusKatkennut())
            return;

        // Must run before rs is closed, as summat reads the column names from it.
        const Summat yhteensa = summat(db, rs, ehto);
        const auto summa = [&](int c, Osa o) { return vb::formatNumber(yhteensa.arvo[c][o], Muoto); };
        if (laji == Laji::Kaikki) {
            p.setFontBold(true);
            TulostaKohtaan(1.0, QStringLiteral("YHTEENSÄ"));
            static const char* const rivit[] = {"Peruste", "Vero", "Brutto"};
            for (int o = 0; o < 3; ++o) {
                TulostaKohtaan(4.0, QString::fromLatin1(rivit[o]));
                for (int c = 0; c < Luokkia; ++c) {
                    if (sarakkeet.nakyy[size_t(c)])
                        TulostaOikeaan(sarakkeet.reuna[size_t(c)], summa(c, Osa(o)));
                }
                p.Print();
            }
            p.setFontBold(false);
        } else {
            // The Print after the last row has already moved a line down. Going 0.9 lines back
            // puts the rule close under that row, and 0.1 further down separates the totals from
            // the rule.
            p.setCurrentY(p.CurrentY() - Rivikorkeus(0.9));
            kehys.PiirraViiva();
            p.setCurrentY(p.CurrentY() + Rivikorkeus(0.1));
            p.setFontBold(true);
            TulostaKohtaan(1.0, QStringLiteral("YHTEENSÄ"));
            for (const Sarake& s : yhdenKannanSarakkeet(laji))
                TulostaOikeaan(s.reuna, summa(s.luokka, s.osa));
            p.setFontBold(false);
        }
        rs.Close();
        db.Close();
        kehys.lopeta();
    }, [&] {
        LopetaListaVirheessa(rs, db);
        raportoi(5006, ajo.moduuli, QStringLiteral("Vaihe:") + vaihe, OsoitinPalautetaan);
    });
}

} // namespace

// leveydet[n] is the distance between edges n - 1 and n, so leveydet[0] moves no edge and decides
// just whether column 0 shows. Widths of 2 throughout give the edges 7.5, 9.5, 11.5, 13.5, 15.5,
// 17.5 and 19.5. A column of width 0 is hidden and the one to its left moves onto its edge; the
// total column is shown whatever the widths.
AlvSarakkeet fe_AlvSarakkeet(const std::array<double, 6>& leveydet)
{
    AlvSarakkeet s{};
    s.reuna[6] = 19.5;
    s.reuna[5] = 17.5;
    // Runs from right to left because each edge is counted from its right neighbour.
    for (int n = 5; n >= 1; --n)
        s.reuna[size_t(n - 1)] = s.reuna[size_t(n)] - leveydet[size_t(n)];
    for (int c = 0; c < 6; ++c)
        s.nakyy[size_t(c)] = leveydet[size_t(c)] > 0;
    s.nakyy[6] = true;
    return s;
}

void TulostaALVerittelyListaNyt(const QString& otsikko, const QString& ehto)
{
    alvLista(Laji::Kaikki, otsikko, ehto);
}

void TulostaALVerittely22Nyt(const QString& otsikko, const QString& ehto)
{
    alvLista(Laji::Kanta22, otsikko, ehto);
}

void TulostaALVerittely170Nyt(const QString& otsikko, const QString& ehto)
{
    alvLista(Laji::Kanta170, otsikko, ehto);
}

} // namespace kolvek
