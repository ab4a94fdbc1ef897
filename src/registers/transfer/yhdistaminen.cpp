/*
 * Merges rows from other files into the register: a table of another card file by column name or
 * by column order, a sibling card file through a mapping the user chooses, and a CSV file by
 * position. Each merge asks for its file and then adds the rows inside LisaaYhdessaTapahtumassa,
 * keeping kohta at the row and column being tried so that a refusal can name them. The commands
 * and their dialogs pass choices through the shared YhdistettavaTaulu and Peruttu, and the
 * register's open set is KortistoRs. Smaller helpers for sample data, sum lines and list checks
 * stand at the end.
 */
#include "registers/transfer/yhdistaminen.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/modes/kortistotila.h"
#include "registers/rowview/rivitoiminnot.h"
#include "registers/transfer/csvtuonti.h"
#include "registers/transfer/frmYhdistaPinderaKortisto.h"
#include "registers/transfer/frmYhdistaTaulu.h"
#include "registers/transfer/siirtotapahtuma.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"
#include "shared/values/tunnisteet.h"

#include <QRandomGenerator>

#include <cmath>

namespace kolvek {

namespace {

const char* const Tiedosto = "KoTiedosto";

// A record's text is held in a fixed text of this many characters.
constexpr int PinderaTietueenKatto = 6000;

// The tables of the chosen card file into frmYhdistaTaulu and its choice
// into YhdistettavaTaulu; false when the command ends there.
bool valitseTaulu(const QString& polku)
{
    QStringList taulut;
    {
        // The source is closed again before the dialog is shown, so it is not held open while the
        // user chooses.
        jet::Database db = jet::OpenDatabase(polku, false, true);
        const jet::TableDefs maaritykset = db.TableDefs();
        for (int i = 0; i < maaritykset.Count(); ++i) {
            const QString nimi = maaritykset.Item(i).Name();
            // Jet's own system tables begin with MSys; they are not offered for merging.
            if (!nimi.startsWith(QLatin1String("MSys")))
                taulut << nimi;
        }
        db.Close();
    }
    if (taulut.isEmpty()) {
        forms::MsgBox(QStringLiteral("En voi avata. Tietokannassa ei tauluja."), forms::vbInformation);
        return false;
    }
    frmYhdistaTaulu& f = forms::get<frmYhdistaTaulu>();
    f.lstTaulut->clear();
    for (const QString& t : taulut)
        f.lstTaulut->addItem(t);
    // indexOf gives -1 when no table has the base name; the first table is then selected, which
    // exists because an empty list has returned above.
    const int perus = static_cast<int>(taulut.indexOf(KortistonPerustaulu));
    f.lstTaulut->setListIndex(perus >= 0 ? perus : 0);
    // Cleared before Show, so that a dialog closed without either button cannot leave the name of
    // an earlier merge to be taken as the choice.
    YhdistettavaTaulu.clear();
    f.Show(forms::vbModal);
    return !YhdistettavaTaulu.isEmpty();
}

// The register's set opened anew on its first row and given to the views.
void uusiKortistoRs(jet::Database& db)
{
    // This replaces the shared KortistoRs, so the views have to be handed the new set; the hook
    // that does it is called only when it has been filled.
    KortistoRs = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
    if (!KortistoRs.Eof())
        KortistoRs.MoveFirst();
    if (KortistoRsNakymiin.taytetty())
        KortistoRsNakymiin();
    forms::setMousePointer(forms::vbDefault);
}

// The chosen card file's path, "" when the command ends.
QString valitseKortisto(const QString& otsikko)
{
    forms::CommonDialog& d = kortistoDialogi(otsikko, forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly);
    return valittuTiedosto(d, false);
}

// The sibling card file's description: field names and widths.
struct PinderaKuvaus {
    // The three lists run in parallel: entry i of each belongs to the same field.
    QStringList nimet;
    QList<int> leveydet;
    QList<int> alut; // 1-based start of each field in a record's text
    int leveys = 0;  // W, the sum of the widths
};

PinderaKuvaus luePinderaKuvaus(const QString& polku)
{
    const QStringList rivit = vb::readLines(polku, vb::CodePage::Oem850);
    // Line n of the file, as Line Input reads it: 62 past the end.
    const auto rivi = [&rivit](int n) -> QString {
        if (n > rivit.size())
            vb::raise(62);
        return rivit[n - 1];
    };
    PinderaKuvaus k;
    const int maara = static_cast<int>(vb::Val(rivi(22)));
    for (int i = 1; i <= maara; ++i)
        k.nimet << rivi(23 + i);
    // The starts are running sums of the widths: widths 10, 5 and 20 give the starts 1, 11 and 16,
    // and alku ends at 36, so the total is 35.
    int alku = 1;
    for (int i = 1; i <= maara; ++i) {
        const int leveys = static_cast<int>(vb::Val(rivi(24 + maara + i)));
        k.leveydet << leveys;
        k.alut << alku;
        alku += leveys;
    }
    k.leveys = alku - 1;
    return k;
}

// The sibling data file's records into KortistoRs by the mapping (the
// combo index of each column, 0 for none), in one transaction; false when
// a record was refused (told by its number) and nothing was added.
bool luePinderaTietueet(const QString& data, const PinderaKuvaus& k, const QList<int>& kartta)
{
    const qint64 pituus = vb::FileLen(data);
    // A record is its fields and four bytes before them, which mid(4) drops below.
    const qint64 tietue = k.leveys + 4;
    return LisaaYhdessaTapahtumassa(
        KortistoRs.Parent(), QStringLiteral("Yhdistä Pindera-") + KortistoSana + QStringLiteral("kortisto"),
        [](int rivi) { return QStringLiteral("Tietuetta ") + QString::number(rivi); },
        [&](Lisayskohta& kohta) {
            int n = 0;
            // Positions count from 1 and the first record begins at 6. With fields of 35
            // characters a record takes 39 bytes, so the reads start at 6, 45, 84 and so on.
            for (qint64 paikka = 6; paikka <= pituus; paikka += tietue) {
                const QByteArray tavut = vb::readFileBytes(data, paikka, tietue);
                // A remainder shorter than a record ends the loop instead of becoming a row with
                // cut-off fields.
                if (tavut.size() < tietue)
                    break;
                // Code page 850 has one byte for a character, so the widths in the description
                // serve as positions in the decoded text. The cap is applied before the four
                // leading characters go, which leaves at most 5996 for the fields; a field beyond
                // that comes out empty.
                const QString teksti = vb::decode(tavut, vb::CodePage::Oem850).left(PinderaTietueenKatto).mid(4);
                // Set before AddNew, so that an error there already counts as this record's.
                // Numbering starts from 1 because 0 means that no row is being added.
                kohta.rivi = ++n;
                KortistoRs.AddNew();
                // When a value or the Update is refused, the second function drops the half-filled
                // new row before the error goes on to the rollback.
                siivoten(
                    [&] {
                        for (int i = 0; i < kartta.size(); ++i) {
                            const int kentta = kartta[i];
                            // Index 0 is the list's empty item and a negative one means nothing
                            // selected; either way the column is left unset.
                            if (kentta <= 0)
                                continue;
                            // Two shifts meet here: the list has its empty item first, and the
                            // starts count from 1 while mid counts from 0. With widths 10 and 5,
                            // choosing index 2 finds start 11 and width 5 and so takes mid(10, 5).
                            const QString arvo = teksti.mid(k.alut[kentta - 1] - 1, k.leveydet[kentta - 1]);
                            jet::Field f = KortistoRs(i);
                            kohta.sarake = f.Name();
                            // A Double column gets a number that has passed the range check; a
                            // column of another type gets the text without the padding at its
                            // right end.
                            if (f.Type() == jet::dbDouble) {
                                const vb::Variant luku(yleisVal(arvo));
                                se_TarkistaKortinLuku(f.Name(), luku);
                                f.setValue(luku);
                            } else
                                f.setValue(vb::Variant(vb::RTrim(arvo)));
                        }
                        // An error from Update concerns the whole record, so the last column set
                        // must not be named in the message.
                        kohta.sarake.clear();
                        KortistoRs.Update();
                    },
                    [] { nielaise("the record's own error is told", [] { KortistoRs.CancelUpdate(); }); });
                LisaysTehty(n);
            }
            kohta.rivi = 0;
        });
}

// The numbers of the chosen table held to the money range, row by row as
// the merge by names would add them: one past it is refused (6) at its row
// and column.
void tarkistaLuvut(const QString& polku, Lisayskohta& kohta)
{
    // The merge by names adds its rows in one statement, which does not move kohta along. Reading
    // the source through first is what allows a number out of range to be told with its row and
    // column.
    jet::Database lahde = jet::OpenDatabase(polku, false, true);
    TietokannanSulkija sulkija(lahde);
    jet::Recordset rs =
        lahde.OpenRecordset(QStringLiteral("SELECT * FROM [") + YhdistettavaTaulu + u']', jet::dbOpenSnapshot);
    QList<int> luvut;
    const jet::Fields kentat = rs.Fields();
    for (int i = 0; i < kentat.Count(); ++i) {
        if (fe_OnkoRahanRajoissaPidettava(kentat.Item(i).Name()))
            luvut << i;
    }
    // When the table has no column held to the money range, the loop ends at once without going
    // through the rows.
    for (; !luvut.isEmpty() && !rs.Eof(); rs.MoveNext()) {
        ++kohta.rivi;
        for (const int i : std::as_const(luvut)) {
            kohta.sarake = kentat.Item(i).Name();
            se_TarkistaKortinLuku(kohta.sarake, rs(i).Value());
        }
        kohta.sarake.clear();
    }
    rs.Close();
    // Back to 0 before the INSERT: otherwise its failure would be told as the last row's refusal
    // and would not reach the handler in YhdistaKortistoNyt that looks for error 3127.
    kohta.rivi = 0;
}

} // namespace

// Swaps the three characters before the last four for "rek": "tute$oma.rek" becomes
// "tute$rek.rek". This counts on an extension of a dot and three letters. A path under seven
// characters is returned as it is, having nothing to swap.
QString PinderaDatatiedosto(const QString& kuvaus)
{
    if (kuvaus.size() < 7)
        return kuvaus;
    return kuvaus.left(kuvaus.size() - 7) + QStringLiteral("rek") + kuvaus.right(4);
}

// The rows go in with one INSERT ... SELECT *, in which Jet pairs the columns by name. The source
// may lack some of the register's columns, but a column the register does not know stops the merge
// with error 3127.
void YhdistaKortistoNyt()
{
    kasitellen(
        [] {
            const QString polku = valitseKortisto(QStringLiteral("Yhdistä kortisto"));
            if (polku.isEmpty() || !valitseTaulu(polku))
                return;
            forms::setMousePointer(forms::vbHourglass);
            // The transaction and the INSERT must use this same database object, or the statement
            // would fall outside the rollback.
            jet::Database db = jet::OpenDatabase(KortistoTietokanta);
            LisaaYhdessaTapahtumassa(
                db, QStringLiteral("Yhdistä kortisto"),
                [](int rivi) { return QStringLiteral("Taulun ") + YhdistettavaTaulu + QStringLiteral(" riviä ")
                                      + QString::number(rivi); },
                [&](Lisayskohta& kohta) {
                    tarkistaLuvut(polku, kohta);
                    // The path is quoted: an apostrophe in a folder name stays in it.
                    db.Execute(QStringLiteral("INSERT INTO [") + KortistoLahdetaulu
                               + QStringLiteral("] SELECT * FROM [") + YhdistettavaTaulu + QStringLiteral("] IN ")
                               + jet::sql::quoteText(polku));
                });
            // After a refusal too: the set shows the rows as they are.
            uusiKortistoRs(db);
        },
        [] {
            // An unknown field name gets advice to try the merge by column order in place of an
            // error report. The error arrives here because kohta.rivi was 0 when the statement
            // ran.
            if (vb::Err().Number == 3127) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Kenttien nimet eivät täsmää. Kokeile yhdistämistä toiminnolla "
                                             "Tiedosto|Yhdistä kortisto sarajärjestyksessä"));
                return;
            }
            raportoi(0, Tiedosto, "YhdistaKortisto", OsoitinPalautetaan);
        });
}

// Pairs the columns by position, so their names need not match, and adds the rows one at a time.
// That way the failing row is known without a separate pass over the numbers.
void YhdistaKortistoNavigoidenNyt()
{
    suojattu(0, Tiedosto, "YhdistaKortistoNavigoiden", OsoitinPalautetaan, [] {
        const QString polku = valitseKortisto(QStringLiteral("Yhdistä kortisto sarajärjestyksessä"));
        if (polku.isEmpty() || !valitseTaulu(polku))
            return;
        forms::setMousePointer(forms::vbHourglass);
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        jet::Database lahdeKanta = jet::OpenDatabase(polku, false, true);
        LisaaYhdessaTapahtumassa(
            db, QStringLiteral("Yhdistä kortisto sarajärjestyksessä"),
            [](int rivi) { return QStringLiteral("Taulun ") + YhdistettavaTaulu + QStringLiteral(" riviä ")
                                  + QString::number(rivi); },
            [&](Lisayskohta& kohta) {
                jet::Recordset kohde = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
                jet::Recordset lahde = lahdeKanta.OpenRecordset(
                    QStringLiteral("SELECT * FROM [") + YhdistettavaTaulu + u']', jet::dbOpenSnapshot);
                // Columns beyond the shorter table are left out: a source of 9 columns fills the
                // first 9 of a register of 12.
                const int n = qMin(kohde.Fields().Count(), lahde.Fields().Count());
                for (; !lahde.Eof(); lahde.MoveNext()) {
                    ++kohta.rivi;
                    kohde.AddNew();
                    siivoten(
                        [&] {
                            for (int i = 0; i < n; ++i) {
                                const vb::Variant arvo = lahde(i).Value();
                                // A blank value is not written, so the column keeps what AddNew
                                // gave it.
                                if (vb::Trim(arvo.toStringOr()).isEmpty())
                                    continue;
                                kohta.sarake = kohde(i).Name();
                                se_TarkistaKortinLuku(kohta.sarake, arvo);
                                kohde(i).setValue(arvo);
                            }
                            kohta.sarake.clear();
                            kohde.Update();
                        },
                        [&] { nielaise("the row's own error is told", [&] { kohde.CancelUpdate(); }); });
                    LisaysTehty(kohta.rivi);
                }
                // An error in closing the sets is no longer a row's; with 0 here it passes on to
                // the caller's handler.
                kohta.rivi = 0;
                lahde.Close();
                kohde.Close();
            });
        lahdeKanta.Close();
        // After a refusal too: the set shows the rows as they are.
        uusiKortistoRs(db);
    });
}

// Works in a fixed order: the chosen file is read as the description, the dialog gives the
// mapping, and the records then come from the file whose name PinderaDatatiedosto derives from the
// chosen one.
void YhdistaPinderaKortistoNyt()
{
    kasitellen(
        [] {
            const bool tuote = KortistoTila == QLatin1String("tuote");
            forms::CommonDialog& d = kortistoDialogi(
                tuote ? QStringLiteral("Yhdistä Pindera-tuotekortisto") : QStringLiteral("Yhdistä Pindera-asiakaskortisto"),
                forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly,
                QStringLiteral("Pindera-kortistot (*.rek)|*.rek||"));
            d.FileName = tuote ? QStringLiteral("tute$oma.rek") : QStringLiteral("aska$oma.rek");
            d.DefaultExt = QStringLiteral("rek");
            const QString polku = valittuTiedosto(d, false);
            if (polku.isEmpty())
                return;
            forms::setMousePointer(forms::vbHourglass);
            const PinderaKuvaus kuvaus = luePinderaKuvaus(polku);
            forms::setMousePointer(forms::vbDefault);

            // asetaKentat creates its rows from index 0 and removes none, so it needs a form
            // without the rows of an earlier merge.
            if (forms::Form* vanha = forms::findForm(QStringLiteral("frmYhdistaPinderaKortisto")))
                forms::Unload(vanha);
            frmYhdistaPinderaKortisto& f = forms::get<frmYhdistaPinderaKortisto>();
            f.setCaption(QStringLiteral("Yhdistä Pindera-") + KortistoSana + QStringLiteral("kortisto"));
            QStringList sarakkeet;
            // The names are taken in the set's own order, so i means the same column in the
            // dialog's rows, in kartta and in KortistoRs(i).
            const jet::Fields kentat = KortistoRs.Fields();
            for (int i = 0; i < kentat.Count(); ++i)
                sarakkeet << kentat.Item(i).Name();
            f.asetaKentat(sarakkeet, kuvaus.nimet);
            // Closed any other way than "&OK", nothing is merged.
            Peruttu = -1;
            f.Show(forms::vbModal);
            // "&Peruuta" has already unloaded the form, so f must not be touched on this path.
            if (Peruttu)
                return;
            // The choices are copied out here because the lists go when the form is unloaded
            // below.
            QList<int> kartta;
            for (int i = 0; i < sarakkeet.size(); ++i)
                kartta << f.lstPinderaKentat(i)->listIndex();

            forms::setMousePointer(forms::vbHourglass);
            forms::Unload(f);
            // The views show the rows as they are, the merged ones (or after
            // the rollback none of them) counted in their captions.
            if (luePinderaTietueet(PinderaDatatiedosto(polku), kuvaus, kartta))
                KortistoRsLuetaanUudelleen();
            else
                nielaise("the refusal is told already; a set that cannot be read again keeps its rows",
                         [] { KortistoRsLuetaanUudelleen(); });
            forms::setMousePointer(forms::vbDefault);
        },
        [] {
            // An error raised before the form was unloaded leaves it loaded; it is removed here so
            // that it does not stay behind the report.
            if (forms::Form* f = forms::findForm(QStringLiteral("frmYhdistaPinderaKortisto")))
                nielaise("the report below tells of the merge's own error", [f] { forms::Unload(f); });
            raportoi(0, Tiedosto, "YhdistaPinderaKortisto", OsoitinPalautetaan);
        });
}

// Fills the register's columns from a CSV line strictly by position, without a mapping dialog: the
// line's first field goes to the first column, the second to the second.
void YhdistaCSVkortistoVanha()
{
    suojattu(0, Tiedosto, "YhdistaCSVkortisto", OsoitinPalautetaan, [] {
        forms::CommonDialog& d = kortistoDialogi(
            QStringLiteral("Yhdistä csv tiedosto (Esimerkki Oy;Kauppakatu 1;33100 TAMPERE)"),
            forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly,
            QStringLiteral("Excelin  csv luetteloerotin (*.csv)|*.csv|kaikki (*.*)|*.*||"));
        d.DefaultExt = QStringLiteral("csv");
        const QString polku = valittuTiedosto(d, false);
        if (polku.isEmpty())
            return;
        forms::setMousePointer(forms::vbHourglass);
        const int sarakkeita = KortistoRs.Fields().Count();
        const bool lisatty = LisaaYhdessaTapahtumassa(
            KortistoRs.Parent(), QStringLiteral("Yhdistä csv tiedosto"),
            [](int rivi) { return QStringLiteral("Riviä ") + QString::number(rivi); },
            [&](Lisayskohta& kohta) {
                const QStringList rivit = fe_TuotavatCsvRivit(polku, kohta.rivi);
                for (const QString& rivi : rivit) {
                    ++kohta.rivi;
                    // Checked before AddNew, so a line refused here leaves no new row to cancel.
                    se_TarkistaCsvRivi(rivi);
                    KortistoRs.AddNew();
                    siivoten(
                        [&] {
                            // fe_CsvKentta counts the fields from 1, the set its columns from 0.
                            for (int i = 1; i <= sarakkeita; ++i) {
                                jet::Field f = KortistoRs(i - 1);
                                kohta.sarake = f.Name();
                                const QString arvo = fe_CsvKentta(rivi, i);
                                // Text and memo columns take the field as it stands; for the other
                                // types it is turned into a number and held to the range check
                                // first.
                                if (f.Type() == jet::dbText || f.Type() == jet::dbMemo)
                                    f.setValue(vb::Variant(arvo));
                                else {
                                    const vb::Variant luku(fe_yleisval(arvo));
                                    se_TarkistaKortinLuku(kohta.sarake, luku);
                                    f.setValue(luku);
                                }
                            }
                            kohta.sarake.clear();
                            KortistoRs.Update();
                        },
                        [] { nielaise("the line's own error is told", [] { KortistoRs.CancelUpdate(); }); });
                    LisaysTehty(kohta.rivi);
                }
                kohta.rivi = 0;
            });
        // The rows were added through KortistoRs itself, so after a rollback it is queried again
        // to stop showing rows that were undone.
        if (!lisatty)
            nielaise("the refusal is told already; a set that cannot be read again keeps its rows",
                     [] { KortistoRs.Requery(); });
        forms::setMousePointer(forms::vbDefault);
    });
}

void LuoMalliHetut()
{
    suojattu(0, Tiedosto, "LuoMalliHetut", OsoitinPalautetaan, [] {
        const QString polku = QStringLiteral("c:\\hetuja.txt");
        QRandomGenerator* arpa = QRandomGenerator::global();
        QStringList rivit;
        for (int i = 0; i < 100; ++i) {
            // bounded leaves out its upper limit: days run from 1 to 28, which fits all months,
            // months from 1 to 12, years from 1918 to 1988 and the last number from 1 to 239. Day
            // 5, month 3, year 1947 and number 42 give "050347-042".
            const QString runko = QStringLiteral("%1%2%3-%4")
                                      .arg(arpa->bounded(1, 29), 2, 10, QLatin1Char('0'))
                                      .arg(arpa->bounded(1, 13), 2, 10, QLatin1Char('0'))
                                      .arg(arpa->bounded(1918, 1989) % 100, 2, 10, QLatin1Char('0'))
                                      .arg(arpa->bounded(1, 240), 3, 10, QLatin1Char('0'));
            rivit << fe_HetuLuoMalliTarkisteineen(runko);
        }
        vb::writeOwnLines(polku, rivit);
        fe_KaynnistaTiedosto(polku);
    });
}

// Writes the name, a colon and the sum in cents without a decimal mark: 1234.5 for a field X gives
// "X:123450". A Null sum writes no line, and the kinds ALV and TAS have further cases that are
// left out.
void se_KirjoitaSummarivi(vb::TextFile& tiedosto, const QString& kentta, const vb::Variant& summa,
                          const QString& laji)
{
    if (summa.isNull())
        return;
    const double maara = summa.toDouble();
    const bool alvTaiTas = laji == QLatin1String("ALV") || laji == QLatin1String("TAS");
    // For these two kinds less than a cent counts as nothing. With another kind a zero sum is
    // still written, as "X:000".
    if (alvTaiTas && std::abs(maara) < 0.01)
        return;
    // Comes after the test above, so a TAS of -0.004 is dropped silently and the message appears
    // for a negative sum of a cent or more.
    if (laji == QLatin1String("TAS") && maara < 0) {
        forms::MsgBox(QStringLiteral("Kenttään ") + kentta + QStringLiteral(" tulisi negatiivinen luku (")
                      + vb::CStr(summa)
                      + QStringLiteral("), joten jätän sen tiedon pois. Tarkista, onko aineistosi oikein, ennen "
                                       "kuin lähetät sitä eteenpäin."));
        return;
    }
    // Rounding to whole cents before the split lets 12.999 carry over to 1300. The sign is written
    // separately, since the remainder of a negative number would be negative too: -12.5 gives
    // "X:-1250".
    const qint64 sentit = std::llround(std::abs(maara) * 100);
    tiedosto.printLine(kentta + (maara < 0 ? QStringLiteral(":-") : QStringLiteral(":"))
                       + QString::number(sentit / 100) + QStringLiteral("%1").arg(sentit % 100, 2, 10, QLatin1Char('0')));
}

// Returns -1 after telling of the first value found in two lists, 0 when there is none. The array
// must hold the indexes 0 to 6; lists with nothing chosen may be many.
int fe_TarkistaVuokrapaikat(const forms::ControlArray<forms::ListBox>& lstVuokrapaikat)
{
    for (int i = 0; i < 7; ++i) {
        const QString arvo = lstVuokrapaikat(i)->text();
        if (arvo.isEmpty())
            continue;
        // Starting from i + 1 compares each pair once and keeps a list from matching itself.
        for (int j = i + 1; j < 7; ++j) {
            if (lstVuokrapaikat(j)->text() == arvo) {
                forms::MsgBox(QStringLiteral("Valitse siten, että kahdessa sarakkeessa ei ole samaa vuokrapaikkaa!"));
                return -1;
            }
        }
    }
    return 0;
}

} // namespace kolvek
