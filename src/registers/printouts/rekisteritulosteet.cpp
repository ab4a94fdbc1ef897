/*
 * Prints the register's lists, or shows the stock value in a box, from either the whole register
 * or its filtered set. fe_TulosteenLahde turns the source name into a record set, and two routes
 * lead from there to paper: column lists described by Sarake entries, and table reports described
 * by semicolon lists matched by position. Reports that must change or filter rows first copy the
 * source into a zz work table in the card file, so the cards themselves stay untouched. Such a
 * report takes the table's turn before copying and holds it until the printing is over.
 */
#include "registers/printouts/rekisteritulosteet.h"

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "registers/filtered/frmRajattu.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/luettelotulostus.h"
#include "shared/printing/rspaperille.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"
#include "shared/values/luvut.h"
#include "shared/values/paivat.h"
#include "shared/values/valuutta.h"

#include <QFileInfo>
#include <memory>
#include <vector>

namespace kolvek {

namespace {

const char* const Moduuli = "KoRsTulosta";
const QString EiTulostettavaa = QStringLiteral("Ei tulostettavaa.");

// How long a second workstation waits for another one's copy of the same
// list to be printed.
constexpr int Vuoronodotus = 60000;

// The table reports' lists, by position in Tuotteet.
const QString Koodit = QStringLiteral("v;v;v;v;v;r;r;r;r;o;v;.;0.00;.;0.00;.;o;v;v;o;o;0.00;v;v;v");
// Differs from Koodit in the twenty-second entry alone, "o" against "0.00". The stock value
// reports fill that column with an amount, while Varastotilanne gives it width 0.
const QString TilanteenKoodit = QStringLiteral("v;v;v;v;v;r;r;r;r;o;v;.;0.00;.;0.00;.;o;v;v;o;o;o;v;v;v");

// Both spellings of the row view mean the whole register; any other name means the filtered set.
bool kaikki(const QString& lahde)
{
    return lahde == QLatin1String("frmRivitila") || lahde == QLatin1String("rivitila");
}

bool onRiveja(const jet::Recordset& rs)
{
    return fe_RsOnkoTietueita(rs).toBool();
}

// The work table's turn: held from the copy to the print (and the drop).
// None, after a word to the user, when another program keeps it too long.
std::unique_ptr<vb::LockFile> tyotaulunVuoro(const QString& taulu)
{
    // The lock's name joins the card file and the work table, so two different reports of one file
    // do not wait for each other, while two runs of the same report do.
    std::unique_ptr<vb::LockFile> vuoro =
        fe_OdotaTyotiedostoa(fe_LukkojenPohja(KortistoTietokanta) + u'.' + taulu, Vuoronodotus,
                             QStringLiteral("tiedoston ") + QFileInfo(KortistoTietokanta).fileName() +
                                 QStringLiteral(" työtaulun"));
    if (!vuoro) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Toinen työasema tulostaa samaa listaa. Yritä hetken kuluttua uudelleen."),
                      forms::vbExclamation);
    }
    // The caller owns the turn and keeps it as long as the pointer lives. Callers declare it ahead
    // of their database and record set, so on leaving it is destroyed after them. On null they
    // must return before touching the work table.
    return vuoro;
}

void pudota(jet::Database& db, const QString& taulu)
{
    db.Execute(QStringLiteral("DROP TABLE [") + taulu + u']');
}

// One column of a column list: its name, width, right alignment and sum.
struct Sarake {
    const char* nimi;
    float leveys;
    bool oikealle;
    bool summa;
};

// The column list printer's arrays over every field of the set: headings
// for positions up to `otsikoita`, the listed columns' widths and flags.
// A listed column missing from the set is an error, or skipped (3265) in
// the customer printouts.
void luetteloPaperille(const QString& avain, jet::Recordset& rs, const std::vector<Sarake>& sarakkeet,
                       int otsikoita, bool asiakkaat, bool myosEuro)
{
    // The arrays below run parallel to the set's fields, one entry for each field in the set's own
    // order. A field missing from `sarakkeet` keeps width 0 and both flags 0.
    const jet::Fields kentat = rs.Fields();
    const int n = kentat.Count();
    QStringList otsikot;
    std::vector<float> leveydet(size_t(n), 0.0f);
    std::vector<int> oikealle(size_t(n), 0);
    std::vector<int> summat(size_t(n), 0);
    // The limit is a zero-based position and is itself included: with 24 the first 25 fields get a
    // heading, and later ones an empty string that keeps the list in step with the widths.
    for (int i = 0; i < n; ++i)
        otsikot << (i <= otsikoita ? fe_TulosteenSarakeotsikko(kentat.Item(i).Name(), myosEuro) : QString());
    for (const Sarake& s : sarakkeet) {
        const QString nimi = QString::fromUtf8(s.nimi);
        int i = 0;
        // Names are compared without regard to case; `i` ending at `n` means the set has no such
        // field.
        while (i < n && kentat.Item(i).Name().compare(nimi, Qt::CaseInsensitive) != 0)
            ++i;
        if (i == n) {
            if (asiakkaat)
                continue;
            // Goes up to the calling report's suojattu before anything is printed.
            vb::raise(3265);
        }
        // Stored at the field's position in the set, so the order of the Sarake entries has no
        // effect, and a name listed twice would take its last entry. The flags are written as -1
        // for true, Basic's value.
        leveydet[size_t(i)] = s.leveys;
        oikealle[size_t(i)] = s.oikealle ? -1 : 0;
        summat[size_t(i)] = s.summa ? -1 : 0;
    }
    LuetteloPaperille(avain, rs, otsikot, leveydet, oikealle, summat, 0.2f, 1.2f, 1.0f);
}

// A column list printout straight from its source: the report's name, the
// list key, its columns, the last position with a heading, and whether it is
// a customer list (missing columns skipped) and the address list ("euro"
// endings too).
struct Luettelo {
    const char* rutiini;
    const char* avain;
    std::vector<Sarake> sarakkeet;
    int otsikoita;
    bool asiakkaat;
    bool myosEuro;
};

// The names must match the card file's fields, "mk" included; fe_TulosteenSarakeotsikko changes
// the ending in the heading alone. The sum flag is set for the two money columns and not for the
// pieces.
const Luettelo TuotteidenMyyntitilasto{"TkMyyntitilastoPaperille",
                                       "tuot.myyntitilasto",
                                       {{"Tuotenumero", 2, false, false},
                                        {"Tuoteryhmä", 2, false, false},
                                        {"Nimike", 5, false, false},
                                        {"Myyntihinta", 3, true, true},
                                        {"Myyty kpl", 2.5f, true, false},
                                        {"Myyty mk", 3, true, true}},
                                       24,
                                       false,
                                       false};
// Being a customer list, it still prints its other columns when a card file lacks, say, "Ostanut
// kpl".
const Luettelo AsiakkaidenMyyntitilasto{"AkMyyntitilastoPaperille",
                                        "as.myyntitilasto",
                                        {{"Nimi", 4.5f, false, false},
                                         {"Osoite", 4, false, false},
                                         {"Paikka", 4, false, false},
                                         {"Ostanut kpl", 2, true, false},
                                         {"Ostanut mk", 3, true, true}},
                                        45,
                                        true,
                                        false};
const Luettelo Osoiteluettelo{"AkOsoiteluetteloPaperille",
                              "osoitteet",
                              {{"Nimi", 4, false, false},
                               {"Osoite", 3.5f, false, false},
                               {"Paikka", 4, false, false},
                               {"Puhelin", 4.5f, false, false},
                               {"Numero", 2, false, false}},
                              50,
                              true,
                              true};

// The clone's rows in the column list, or "Ei tulostettavaa.".
void listaksi(const QString& lahde, const Luettelo& l)
{
    // Nothing is changed in the rows, so this route needs neither a work table nor a turn.
    suojattu(0, Moduuli, l.rutiini, OsoitinPalautetaan, [&] {
        jet::Recordset rs = fe_TulosteenLahde(lahde);
        if (!onRiveja(rs)) {
            forms::MsgBox(EiTulostettavaa);
            return;
        }
        luetteloPaperille(QString::fromUtf8(l.avain), rs, l.sarakkeet, l.otsikoita, l.asiakkaat, l.myosEuro);
    });
}

void taulukoksi(jet::Recordset& rs, const QString& otsikko, const QString& otsikot, QString leveydet, QString koodit)
{
    // The three semicolon lists are matched to the set's fields by position. A change in the field
    // order of the source therefore calls for a change in all of them together.
    se_RsPaperilleEiAlatekstia(rs, otsikko + u' ' + fe_Tanaan(), QString(), QString(), otsikot, leveydet, koodit,
                               QString(), 0, QString());
}

// The stock value in zzVarastonArvo: each row's value in [Laskuttamatta
// kpl], the rows not in stock deleted. False when there was nothing.
bool arvostaVarasto(jet::Database& db)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("zzVarastonArvo"), jet::dbOpenDynaset);
    // The purchase price is the default, used without asking when the average price field is not
    // found.
    QString hinta = QStringLiteral("Ostohinta");
    const jet::Fields kentat = rs.Fields();
    // The count is tested first because position 38 exists only from 39 fields up. The field is
    // recognised by both its place and its exact name.
    if (kentat.Count() > 38 && kentat.Item(38).Name() == QLatin1String("Keskihinta varastossa")) {
        forms::setMousePointer(forms::vbDefault);
        if (forms::MsgBox(QStringLiteral("Lasketaanko varaston arvo [Keskihinta varastossa]-kentän mukaan?\r\n\r\n"
                                         "Kyllä = [Keskihinta varastossa]-kentän mukaan\r\nEi = Ostohinnan mukaan"),
                          forms::vbYesNo, QStringLiteral("Varaston arvo tulostaminen"))
            == forms::vbYes)
            hinta = QStringLiteral("Keskihinta varastossa");
    }
    if (!onRiveja(rs)) {
        rs.Close();
        forms::MsgBox(EiTulostettavaa);
        return false;
    }
    forms::setMousePointer(forms::vbHourglass);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const double kpl = fe_yleisvalVariant(rs(QStringLiteral("Varastossa kpl")).Value());
        // With 12 in stock at 3.50 the row gets 42.00. A quantity of zero or below takes the row
        // out of the copy, so it cannot lower the total.
        if (kpl > 0) {
            const double arvo = fe_yleisvalVariant(rs(hinta).Value()) * kpl;
            // A DAO record set takes new field values between Edit and Update; moving on without
            // Update would lose the value.
            rs.Edit();
            rs(QStringLiteral("Laskuttamatta kpl")) = vb::Variant(arvo);
            rs.Update();
        } else {
            // The deleted row stays current until the loop's MoveNext, so no row is skipped.
            rs.Delete();
        }
    }
    // Closed because the caller goes on to open the table again and then to drop it.
    rs.Close();
    // Tells that the copy had rows before the loop; when none of them was in stock, the table is
    // empty by now.
    return true;
}

// The stock value's copy made, valued and handed to `kayta`, then dropped.
template <typename F>
void varastonArvolla(const QString& lahde, F&& kayta)
{
    const QString taulu = QStringLiteral("zzVarastonArvo");
    const std::unique_ptr<vb::LockFile> vuoro = tyotaulunVuoro(taulu);
    if (!vuoro)
        return;
    forms::setMousePointer(forms::vbHourglass);
    // Made while the turn is held, so that another workstation's run of the same report cannot
    // replace the table before it is read.
    se_KopioiRsTauluksi(fe_TulosteenLahde(lahde), KortistoTietokanta, taulu);
    jet::Database db = jet::OpenDatabase(KortistoTietokanta);
    if (arvostaVarasto(db))
        kayta(db);
    // Reached with or without rows to report. `kayta` must have closed its own record sets by now,
    // as both callers do.
    pudota(db, taulu);
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

// Gives a record set the printing can move through freely: a clone has its own current record, so
// the card shown in the register window stays where it is. The fallback at the end serves both a
// closed window and one whose record set is not set.
jet::Recordset fe_TulosteenLahde(const QString& lahde)
{
    if (kaikki(lahde))
        return KortistoRs.Clone();
    if (forms::Form* ikkuna = forms::findForm(QStringLiteral("frmRajattu"))) {
        // The cast relies on the form's name: a form called frmRajattu must be of that class.
        const jet::Recordset rs = static_cast<frmRajattu*>(ikkuna)->datRajattu->Recordset();
        if (rs)
            return rs.Clone();
    }
    // The filtered set's window is not open: its table as the window would
    // show it.
    return jet::OpenDatabase(KortistoTietokanta).OpenRecordset(QStringLiteral("zzRajattu"), jet::dbOpenDynaset);
}

// Swaps the currency ending for the unit in use and keeps the rest, space included: "Myyty mk"
// loses its last two letters and "Myyty " is joined to the unit. The endings are matched by exact
// case, and "euro" counts only when `myosEuro` is set.
QString fe_TulosteenSarakeotsikko(const QString& nimi, bool myosEuro)
{
    if (nimi.endsWith(QLatin1String("mk")))
        return nimi.left(nimi.size() - 2) + fe_Rahayksikko();
    if (myosEuro && nimi.endsWith(QLatin1String("euro")))
        return nimi.left(nimi.size() - 4) + fe_Rahayksikko();
    return nimi;
}

void HinnastoPaperilleNyt(const QString& lahde)
{
    suojattu(0, Moduuli, "HinnastoPaperille", OsoitinPalautetaan, [&] {
        const QString taulu = QStringLiteral("zzHinnasto");
        const std::unique_ptr<vb::LockFile> vuoro = tyotaulunVuoro(taulu);
        if (!vuoro)
            return;
        // Copied after the turn is taken, so the rows printed below are this program's own.
        se_KopioiRsTauluksi(fe_TulosteenLahde(lahde), KortistoTietokanta, taulu);
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        jet::Recordset rs = db.OpenRecordset(taulu, jet::dbOpenDynaset);
        if (!onRiveja(rs)) {
            forms::MsgBox(EiTulostettavaa);
            return;
        }
        luetteloPaperille(QStringLiteral("hinnasto"), rs,
                          {{"Tuotenumero", 3, false, false},
                           {"Tuoteryhmä", 3, false, false},
                           {"Nimike", 6, false, false},
                           {"Myyntihinta", 5, true, true}},
                          24, false, false);
    });
}

void PuutelistaPaperilleNyt(const QString& lahde)
{
    suojattu(0, Moduuli, "PuutelistaPaperille", OsoitinPalautetaan, [&] {
        const QString taulu = QStringLiteral("zzPuutelista");
        const std::unique_ptr<vb::LockFile> vuoro = tyotaulunVuoro(taulu);
        if (!vuoro)
            return;
        forms::setMousePointer(forms::vbHourglass);
        se_KopioiRsTauluksi(fe_TulosteenLahde(lahde), KortistoTietokanta, taulu);
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        // An empty quantity would make the comparison below Null and drop the row. With order
        // point 10, 4 in stock and nothing entered as coming, 4 + Null is Null, whereas 4 + 0 < 10
        // lists the product.
        for (const char* kentta : {"Tilauspiste kpl", "Tulossa kpl", "Varastossa kpl"}) {
            const QString k = QStringLiteral("[") + QString::fromUtf8(kentta) + u']';
            db.Execute(QStringLiteral("UPDATE zzPuutelista SET ") + k + QStringLiteral(" = 0 WHERE ISNULL(") + k
                       + u')');
        }
        // Products with order point 0 are left out. Stock and incoming goods count together: 4 + 6
        // against an order point of 10 is enough and is not listed, 4 + 5 is.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM zzPuutelista WHERE [Tilauspiste kpl] <> 0 "
                                                            "AND [Varastossa kpl] + [Tulossa kpl] < [Tilauspiste kpl]"),
                                             jet::dbOpenDynaset);
        taulukoksi(rs, QStringLiteral("Puutelista"), QStringLiteral(";;;;;;;;;;;;;;;Varastossa;Tilauspiste;;;Tulossa;;;;;"),
                   QStringLiteral("2;0;3;0;1.5;0;0;0;0;0;0;0;0;0;0;2;2;2;3;1.5;0;0;0;0;0"), Koodit);
        // The set reads from the work table, so it is closed before the table is dropped.
        rs.Close();
        pudota(db, taulu);
        forms::setMousePointer(forms::vbDefault);
    });
}

void InventaarioPaperilleNyt(const QString& lahde)
{
    suojattu(0, Moduuli, "InventaarioPaperille", OsoitinPalautetaan, [&] {
        const QString taulu = QStringLiteral("zzInventaario");
        const std::unique_ptr<vb::LockFile> vuoro = tyotaulunVuoro(taulu);
        if (!vuoro)
            return;
        se_KopioiRsTauluksi(fe_TulosteenLahde(lahde), KortistoTietokanta, taulu);
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        jet::Recordset rs = db.OpenRecordset(taulu, jet::dbOpenDynaset);
        if (!onRiveja(rs)) {
            // The work table is removed before the box opens, so it does not linger while the user
            // is away; the turn itself lasts until the box is answered.
            rs.Close();
            pudota(db, taulu);
            forms::MsgBox(EiTulostettavaa);
            return;
        }
        // The counted quantity is written by hand on the line.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            rs.Edit();
            // The line of 19 underscores takes the place of the posting code in the copy; the
            // codes on the cards remain.
            rs(QStringLiteral("Tiliöintikoodi")) = vb::Variant(QString(19, u'_'));
            rs.Update();
        }
        taulukoksi(rs, QStringLiteral("Inventaariotuloste"), QStringLiteral(";;;;;;;;;;;;;;;;;;;;;;;*;Määrä"),
                   QStringLiteral("2;2;5.5;0;2;0;0;0;0;0;0;0;0;0;0;2.5;0;0;0;0;0;0;0;0.5;2.5"), Koodit);
        rs.Close();
        pudota(db, taulu);
    });
}

void VarastotilannePaperilleNyt(const QString& lahde)
{
    suojattu(0, Moduuli, "VarastotilannePaperille", OsoitinPalautetaan, [&] {
        // Read straight from the source without a work table, since no row is altered or left out.
        jet::Recordset rs = fe_TulosteenLahde(lahde);
        taulukoksi(rs, QStringLiteral("Varastotilanne"), QString(),
                   QStringLiteral("2;2;6.5;0;2;0;0;0;0;0;0;0;0;0;0;2.5;0;0;0;2;0;0;0;0;0"), TilanteenKoodit);
    });
}

void VarastonArvoPaperilleNyt(const QString& lahde)
{
    suojattu(0, Moduuli, "VarastonArvoPaperille", OsoitinPalautetaan, [&] {
        varastonArvolla(lahde, [](jet::Database& db) {
            jet::Recordset rs = db.OpenRecordset(QStringLiteral("zzVarastonArvo"), jet::dbOpenDynaset);
            // The heading, the width 2.5 and the "0.00" code all fall on the twenty-second column;
            // a shift in one list must be made in the others.
            taulukoksi(rs, QStringLiteral("Varasto arvo"), QStringLiteral(";;;;;;;;;;;;;;;;;;;;;Varaston arvo;;"),
                       QStringLiteral("2;2;6;0;2;0;0;0;0;0;0;0;0;0;0;2.5;0;0;0;0;0;2.5;0;0;0"), Koodit);
            rs.Close();
        });
    });
}

void VarastonArvoRuudulleNyt(const QString& lahde)
{
    suojattu(0, Moduuli, "VarastonArvoRuudulle", OsoitinPalautetaan, [&] {
        varastonArvolla(lahde, [](jet::Database& db) {
            jet::Recordset rs =
                db.OpenRecordset(QStringLiteral("SELECT Sum([Laskuttamatta kpl]) FROM [zzVarastonArvo]"),
                                 jet::dbOpenSnapshot);
            // The sum is read before the set is closed, and the set is closed before
            // varastonArvolla drops the table.
            const vb::Variant summa = rs(0).Value();
            rs.Close();
            // The hourglass from the valuing is taken off before the box waits for the user.
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Varaston arvo on ") + vb::Format(summa, QStringLiteral("### ### ### ##0.00"))
                          + u' ' + fe_RahayksikkoSanana());
        });
    });
}

void TkMyyntitilastoPaperilleNyt(const QString& lahde)
{
    listaksi(lahde, TuotteidenMyyntitilasto);
}

void AkMyyntitilastoPaperilleNyt(const QString& lahde)
{
    listaksi(lahde, AsiakkaidenMyyntitilasto);
}

void AkOsoiteluetteloPaperilleNyt(const QString& lahde)
{
    listaksi(lahde, Osoiteluettelo);
}

// Number 2 gives "tktulos2.oma" for products; otherwise "pktulos2.oma" in the "pika" mode and
// "aktulos2.oma" in the rest. The product choice is tested first, so the mode has no effect on it.
// No separator is added after YritysKansio, which must end with its own.
QString fe_OmatulosteenTiedosto(int n, bool tuotteet)
{
    QString etu = QStringLiteral("aktulos");
    if (tuotteet)
        etu = QStringLiteral("tktulos");
    else if (KortistoTila == QLatin1String("pika"))
        etu = QStringLiteral("pktulos");
    return YritysKansio + etu + QString::number(n) + QStringLiteral(".oma");
}

void OmatulosteAkNyt(int n, const QString& lahde)
{
    AjaOmatuloste(lahde, n, fe_OmatulosteenTiedosto(n, false));
}

void OmatulosteTkNyt(int n, const QString& lahde)
{
    AjaOmatuloste(lahde, n, fe_OmatulosteenTiedosto(n, true));
}

} // namespace kolvek
