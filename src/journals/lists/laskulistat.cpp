/*
 * Prints lists of invoices and cash receipts from the invoicing database. Three of them describe
 * themselves as a Sivulista, that is a statement and functions for the heading, a row and the
 * total, and tulostaSivulista runs these in a fixed order over the pages. The list of cash sales
 * by day instead hands a grouped query to the general recordset printing routine. Two lists total
 * the amounts as printed, while the receipt list lets the database sum them.
 */
#include "journals/lists/laskulistat.h"

#include "journals/lists/lstulosta.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/format.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/rspaperille.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"

#include <functional>

namespace kolvek {

namespace {

// Groups the thousands with spaces and shows two decimals. Juoksevasumma reads such text back into
// a number, so a change here must suit fe_yleisval as well.
const QString Summamuoto = QStringLiteral("### ### ### ##0.00");
// Sets the reference number in groups of five characters.
const QString Viitemuoto = QStringLiteral("&&&&& &&&&& &&&&& &&&&&");

printer::PrinterObject& tulostin()
{
    return printer::Printer();
}

QString teksti(jet::Recordset& rs, const char* kentta)
{
    // The field names hold letters outside ASCII, so they are converted as UTF-8.
    return rs(QString::fromUtf8(kentta)).Value().toStringOr();
}

QString summa(const vb::Variant& arvo)
{
    return vb::Format(arvo, Summamuoto);
}

// A page-frame list: its statement, its heading, one row and the total
// block, with the call site and name its handler reports.
struct Sivulista {
    int kutsurivi;
    const char* rutiini;
    QString lause;
    std::function<void(LsTulosta&, const QString&)> otsikko;
    std::function<void(jet::Recordset&)> rivi;
    std::function<void(LsTulosta&, jet::Database&)> loppu;
};

void tulostaSivulista(const Sivulista& lista, const QString& otsikko)
{
    // The database and recordset live outside the guarded block so that the error handler can
    // close them.
    jet::Database db;
    jet::Recordset rs;
    kasitellen([&] {
        db = jet::OpenDatabase(LaskutusTietokannanPolku, false, true);
        rs = db.OpenRecordset(lista.lause, jet::dbOpenSnapshot);
        // Tested before the print frame starts, so an empty selection begins no print job.
        if (rs.Eof()) {
            EiTulostettavaa();
            return;
        }
        LsTulosta kehys;
        if (!kehys.aloita())
            return;
        kehys.AsetaMLEV();
        const auto otsikoi = [&] { lista.otsikko(kehys, otsikko); };
        otsikoi();
        if (fe_TulostusKatkennut())
            return;
        printer::PrinterObject& p = tulostin();
        while (!rs.Eof()) {
            // Room is checked before a row is printed, and the heading function goes along for use
            // on a new page. The test that follows stops the run if printing was broken off
            // meanwhile.
            kehys.vaihdaSivu(ListanVara, otsikoi);
            if (fe_TulostusKatkennut())
                return;
            lista.rivi(rs);
            if (fe_TulostusKatkennut())
                return;
            // The row function places its texts on one line and leaves the line open; the line
            // ends here.
            p.Print();
            rs.MoveNext();
        }
        kehys.vaihdaSivu(ListanVara, otsikoi);
        if (fe_TulostusKatkennut())
            return;
        // The total function gets the database while it is still open, because the receipt list
        // runs a query of its own there.
        lista.loppu(kehys, db);
        rs.Close();
        db.Close();
        kehys.lopeta();
    }, [&] {
        LopetaListaVirheessa(rs, db);
        raportoi(lista.kutsurivi, LsTulostaModuuli, lista.rutiini, OsoitinPalautetaan);
    });
}

// A heading with its own handler: the common block, the captions and the
// rule.
void listanOtsikko(LsTulosta& kehys, const QString& otsikko, int kutsurivi, const char* rutiini,
                   const std::function<void()>& sarakeotsikot)
{
    kasitellen([&] {
        // Nothing is printed once the job has been broken off. Errors are reported under the
        // heading's own number and name, and the callers test fe_TulostusKatkennut afterwards.
        if (fe_TulostusKatkennut())
            return;
        kehys.yhteinenOtsikko(otsikko);
        sarakeotsikot();
    }, [&] {
        se_LopetaTyoVirheessa();
        raportoi(kutsurivi, LsTulostaModuuli, rutiini, OsoitinPalautetaan);
    });
}

// The total under the amounts: a rule over it, "Yhteensä" and the amount in
// bold, and a double underline under the amount.
void yhteensaLohko(double viivanAlku, double reuna, const QString& summateksti)
{
    // Vertical steps are given in line heights and horizontal ones in the printer's units. The
    // amount ends at reuna, and the rule above it runs 0.3 past that edge.
    printer::PrinterObject& p = tulostin();
    double y = p.CurrentY();
    p.Line(viivanAlku, y, reuna + 0.3, y);
    p.setCurrentY(y + Rivikorkeus(0.2));
    p.setFontBold(true);
    TulostaKohtaan(viivanAlku + 0.3, QStringLiteral("Yhteensä"));
    TulostaOikeaan(reuna, summateksti);
    p.setFontBold(false);
    p.setCurrentY(p.CurrentY() + Rivikorkeus(1.2));
    // The double underline is as wide as the amount's text, so it starts where the right-aligned
    // text does.
    const double alku = reuna - p.TextWidth(summateksti);
    y = p.CurrentY();
    p.Line(alku, y, reuna, y);
    p.setCurrentY(y + Rivikorkeus(0.3));
    y = p.CurrentY();
    p.Line(alku, y, reuna, y);
}

// The sum of the amounts as they were printed.
class Juoksevasumma {
public:
    // Prints the amount ending at the edge and adds its printed text.
    void tulosta(double reuna, const vb::Variant& arvo)
    {
        const QString s = summa(arvo);
        TulostaOikeaan(reuna, s);
        // Adding the printed text keeps the total equal to the sum of the visible amounts. Two
        // amounts of 10.004 print as 10.00 each and total 20.00, where the stored values would
        // give 20.008 and print as 20.01.
        m_summa += fe_yleisval(s);
    }
    void loppu() const
    {
        yhteensaLohko(15.0, 19.0, vb::formatNumber(m_summa, Summamuoto));
    }

private:
    double m_summa = 0;
};

// A list of the table's rows for the criterion in the order of their
// numbers, reporting under the call site and name.
Sivulista sivulista(int kutsurivi, const char* rutiini, const char* taulu, const QString& ehto)
{
    // Fills in the statement and the reporting names. The caller must still set otsikko, rivi and
    // loppu, because tulostaSivulista calls them without testing whether they are empty.
    Sivulista lista;
    lista.kutsurivi = kutsurivi;
    lista.rutiini = rutiini;
    // Val orders the invoice numbers as numbers, so 9 comes before 10.
    lista.lause = QStringLiteral("SELECT * FROM ") + QString::fromLatin1(taulu) + QStringLiteral(" WHERE ") + ehto
                  + QStringLiteral(" ORDER BY Val([Laskunnumero])");
    return lista;
}

// The invoice lists' last captions and columns: the reference, the due date
// and the amount.
void viiteotsikot()
{
    TulostaKohtaan(11.7, QStringLiteral("Viitenumero"));
    TulostaKohtaan(15.7, QStringLiteral("Eräpäivä"));
    TulostaOikeaan(19.2, fe_RahayksikkoSanana());
}

void viiteJaSumma(jet::Recordset& rs, const char* summakentta, Juoksevasumma& yhteensa)
{
    TulostaKohtaan(11.7, vb::Format(rs(QStringLiteral("Viitenumero")).Value(), Viitemuoto));
    TulostaKohtaan(15.7, teksti(rs, "Eräpäivä"));
    // Prints the amount and adds it to the total in one call, so it must run exactly once per row.
    yhteensa.tulosta(19.2, rs(QString::fromUtf8(summakentta)).Value());
}

void reskontranOtsikot()
{
    // The row function asks for the same setting, and the two must agree or the captions would not
    // match the columns.
    const bool levea = fe_NimiLeveana();
    TulostaKohtaan(1.0, QStringLiteral("Lsno"));
    TulostaKohtaan(2.9, QStringLiteral("Pvm"));
    TulostaKohtaan(4.7, QStringLiteral("Asiakas"));
    // With the wide name the cash discount columns are left out, since the name takes their place.
    if (!levea) {
        TulostaKohtaan(7.7, QStringLiteral("Kassa pvm"));
        TulostaOikeaan(11.5, QStringLiteral("Kassa ") + fe_Rahayksikko());
    }
    viiteotsikot();
}

// The name fitted to its column from x.
void nimiSarakkeeseen(double x, const vb::Variant& nimi, float leveys)
{
    // The fitting routine is given no position, so the starting point is set on the printer first.
    tulostin().setCurrentX(x);
    TulostaSaraanMahtuen(nimi, leveys);
}

} // namespace

bool fe_NimiLeveana()
{
    // Just the exact text "1" means yes. The setting is asked for anew on each call, which in the
    // ledger list means once for every row.
    return fe_LueIniHiljaa(YritysKansio + QStringLiteral("lasklist.oma"), QString(),
                           QStringLiteral("chkNimiLeveana"))
           == QLatin1String("1");
}

void TulostaKasireskontraListaNyt(const QString& otsikko, const QString& ehto)
{
    // The row and total functions capture this by reference. That holds because tulostaSivulista
    // runs them before this function returns.
    Juoksevasumma yhteensa;
    Sivulista lista = sivulista(5010, "TulostaKasireskontraLista", "Reskontra", ehto);
    lista.otsikko = [](LsTulosta& kehys, const QString& o) {
        listanOtsikko(kehys, o, 5009, "TulostaHeaderKasiresk", [&] {
            reskontranOtsikot();
            kehys.PiirraViiva();
        });
    };
    lista.rivi = [&](jet::Recordset& rs) {
        TulostaKohtaan(1.0, teksti(rs, "Laskunnumero"));
        TulostaKohtaan(2.9, teksti(rs, "Laskun pvm"));
        const vb::Variant nimi = rs(QStringLiteral("Asiakkaan nimi")).Value();
        if (fe_NimiLeveana()) {
            // From 4.7 a width of 6.7 reaches 11.4, which stays clear of the reference number at
            // 11.7.
            nimiSarakkeeseen(4.7, nimi, 6.7f);
        } else {
            nimiSarakkeeseen(4.7, nimi, 3.1f);
            TulostaKohtaan(7.7, teksti(rs, "Kassa-ale pvm"));
            const vb::Variant kassa = rs(QStringLiteral("Kassa-mk")).Value();
            // A cash amount that is Null or 0 leaves its column empty.
            if (!kassa.isNull() && kassa.toDouble() != 0)
                TulostaOikeaan(11.5, summa(kassa));
        }
        viiteJaSumma(rs, "Laskutettu mk", yhteensa);
    };
    lista.loppu = [&](LsTulosta&, jet::Database&) { yhteensa.loppu(); };
    tulostaSivulista(lista, otsikko);
}

void TulostaKasireskontraListaQyNyt(const QString& otsikko, const QString& ehto)
{
    Juoksevasumma yhteensa;
    // The same kind of list drawn from the invoice headers instead of the ledger, with the field
    // Viitteemme in the Lähete column and Loppusumma as the amount.
    Sivulista lista = sivulista(5182, "TulostaKasireskontraListaQy", "Laskuotsikot", ehto);
    lista.otsikko = [](LsTulosta& kehys, const QString& o) {
        listanOtsikko(kehys, o, 5183, "TulostaHeaderKasireskQy", [&] {
            TulostaKohtaan(1.0, QStringLiteral("Lsno"));
            TulostaKohtaan(2.9, QStringLiteral("Lähete"));
            TulostaKohtaan(4.9, QStringLiteral("Pvm"));
            TulostaKohtaan(6.7, QStringLiteral("Asiakas"));
            viiteotsikot();
            kehys.PiirraViiva();
        });
    };
    lista.rivi = [&](jet::Recordset& rs) {
        TulostaKohtaan(1.0, teksti(rs, "Laskunnumero"));
        TulostaKohtaan(2.9, teksti(rs, "Viitteemme"));
        TulostaKohtaan(4.9, teksti(rs, "Päivämäärä"));
        nimiSarakkeeseen(6.7, rs(QStringLiteral("Laskutusnimi")).Value(), 5.1f);
        viiteJaSumma(rs, "Loppusumma", yhteensa);
    };
    lista.loppu = [&](LsTulosta&, jet::Database&) { yhteensa.loppu(); };
    tulostaSivulista(lista, otsikko);
}

void TulostaKateisListaNyt(const QString& otsikko, const QString& ehto)
{
    Sivulista lista = sivulista(5002, "TulostaKateisLista", "Reskontra", ehto);
    lista.otsikko = [](LsTulosta& kehys, const QString& o) {
        listanOtsikko(kehys, o, 5001, "TulostaHeaderKateislista", [&] {
            TulostaKohtaan(1.0, QStringLiteral("Kuitti no"));
            TulostaKohtaan(4.0, QStringLiteral("Pvm"));
            TulostaKohtaan(6.5, QStringLiteral("Asiakas"));
            TulostaOikeaan(18.0, fe_RahayksikkoSanana());
            // Its own rule, between the margins.
            printer::PrinterObject& p = tulostin();
            // The captions leave the line open, so the position is moved 1.1 lines down before the
            // rule and 0.2 after it, ahead of the first row.
            p.setCurrentY(p.CurrentY() + Rivikorkeus(1.1));
            const double y = p.CurrentY();
            p.Line(kehys.vasen(), y, p.ScaleWidth() - kehys.oikea(), y);
            p.setCurrentY(y + Rivikorkeus(0.2));
        });
    };
    lista.rivi = [](jet::Recordset& rs) {
        TulostaKohtaan(1.0, teksti(rs, "Laskunnumero"));
        TulostaKohtaan(4.0, teksti(rs, "Laskun pvm"));
        TulostaKohtaan(6.5, teksti(rs, "Asiakkaan nimi"));
        TulostaOikeaan(18.0, summa(rs(QStringLiteral("Laskutettu mk")).Value()));
    };
    lista.loppu = [&](LsTulosta&, jet::Database& db) {
        // Uses the same criterion as the rows, so it covers the same receipts. It adds the stored
        // amounts, not their printed texts as Juoksevasumma does, and a Null sum prints as 0.00.
        jet::Recordset s = db.OpenRecordset(
            QStringLiteral("SELECT Sum([Laskutettu mk]) FROM Reskontra WHERE ") + ehto, jet::dbOpenSnapshot);
        const double kaikki = s(0).Value().toDoubleOr(0);
        s.Close();
        yhteensaLohko(14.0, 18.0, vb::formatNumber(kaikki, Summamuoto));
    };
    tulostaSivulista(lista, otsikko);
}

void TulostaKateisPaivittainNyt(const QString& otsikko, const QString& ehto)
{
    jet::Database db;
    jet::Recordset rs;
    kasitellen([&] {
        forms::setMousePointer(forms::vbHourglass);
        db = jet::OpenDatabase(LaskutusTietokannanPolku, false, true);
        // The database groups the receipts, so one row comes out per date, in date order.
        rs = db.OpenRecordset(QStringLiteral("SELECT [Laskun pvm], Sum([Laskutettu mk]) FROM Reskontra WHERE ") + ehto
                                  + QStringLiteral(" GROUP BY [Laskun pvm] ORDER BY [Laskun pvm]"),
                              jet::dbOpenSnapshot);
        if (rs.Eof()) {
            EiTulostettavaa();
            return;
        }
        // The widths, the format codes and the headings below are lists parted by semicolons, with
        // one entry for each of the two selected fields. A new field in the statement needs an
        // entry in all three.
        QString leveydet = QStringLiteral("4;6");
        QString koodit = QStringLiteral("v;0.00");
        se_RsPaperilleEiAlatekstia(rs, otsikko, QString(), QString(),
                                   QStringLiteral("Päivämäärä;Käteismyynti ") + fe_RahayksikkoSanana(), leveydet,
                                   koodit, QString(), 0, QString());
        rs.Close();
        db.Close();
        forms::setMousePointer(forms::vbDefault);
    }, [&] {
        // The recordset and database are closed before the error is reported. LopetaListaVirheessa
        // is not used here, as this function has not started an LsTulosta frame.
        SuljeVirheessa(rs, db);
        raportoi(5002, LsTulostaModuuli, "TulostaKateisPaivittain", OsoitinPalautetaan);
    });
}

} // namespace kolvek
