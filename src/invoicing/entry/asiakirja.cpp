/*
 * Sets up an empty document in the entry window. Each header block is a global array of caption
 * and value pairs with a row count beside it; the Alusta functions rebuild the array and then
 * format its grid, and other code finds the values by row number. Product rows live in a work
 * database, trividb.tmp, shown through a data control. uusiAsiakirja ties the steps together for
 * both single entry and the batch run: it saves what carries over from the previous document,
 * clears everything, refills the blocks, and then picks the document type and its number. The
 * order matters, because the refill destroys the values being carried over.
 */
#include "invoicing/entry/asiakirja.h"
#include "invoicing/saving/tallennusryhma.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/frmMaaritaOts34.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "registers/cardfiles/puuttuvakortisto.h"
#include "registers/counters/tilasto.h"
#include "platform/runtime/files.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/valuutta.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/perustiedot.h"

#include <QFileInfo>

namespace kolvek {

namespace {

const char* const Lomake = "frmLasku";
const char* const Moduuli = "LsLaskunSyotto";

const QString TuoteriviTaulu = QStringLiteral("Tuoterivit");

// A header array anew: the captions, every value Null.
void luoTaulu(Otsikkotiedot& taulu, int& rivit, const QStringList& otsikot)
{
    // The count lives in a global of its own beside the array, so the two are always set together
    // here.
    rivit = int(otsikot.size());
    taulu.clear();
    for (const QString& otsikko : otsikot)
        taulu.append({vb::Variant(otsikko), vb::Variant::Null()});
}

// Shapes a two-column grid: captions locked on the left, values editable on the right. Only the
// alignment of the value column varies between the callers.
void muotoile(forms::UnboundGrid& gridi, int leveys0, int leveys1, int tasaus1)
{
    forms::GridColumn& otsikko = gridi.Columns(0);
    otsikko.setWidth(leveys0);
    otsikko.setAlignment(forms::dbgLeft);
    otsikko.setLocked(true);
    forms::GridColumn& arvo = gridi.Columns(1);
    arvo.setWidth(leveys1);
    arvo.setAlignment(tasaus1);
    arvo.setLocked(false);
    // The current cell starts in the value column, as the caption column takes no typing; the row
    // is set only when there is one.
    gridi.setCol(1);
    if (gridi.approxCount() > 0)
        gridi.setRow(0);
}

QString tekstina(const Otsikkotiedot& taulu, int rivi)
{
    // An array not yet filled reads as empty text, which lets the first new document ask for the
    // previous one's values. Negative rows are not checked for.
    if (rivi >= taulu.size())
        return QString();
    const vb::Variant& arvo = taulu.at(rivi).at(1);
    return arvo.isNull() || arvo.isEmpty() ? QString() : vb::CStr(arvo);
}

// Both address blocks share these rows, so a change in their order moves the values of the billing
// and the delivery address alike.
const QStringList& osoiterivit()
{
    static const QStringList rivit = {QStringLiteral("Nimi"), QStringLiteral("Lisänimi"), QStringLiteral("Osoite"),
                                      QStringLiteral("Paikka"), QStringLiteral("Puhelin")};
    return rivit;
}

QString numeronOtsikko(const QString& tyyppi)
{
    if (tyyppi == QLatin1String("kuitti"))
        return QStringLiteral("Kuitin numero");
    if (tyyppi == QLatin1String("tilaus"))
        return QStringLiteral("Tilausnumero");
    if (tyyppi == QStringLiteral("lähete"))
        return QStringLiteral("Lähetenumero");
    // An invoice, and also any type text not matched above.
    return QStringLiteral("Laskun numero");
}

// The payment term of the first row of Maksuehdot, Null when it has none.
vb::Variant ensimmainenEhto(jet::Recordset& ehdot)
{
    // Both ends true at once means a set without rows, where MoveFirst would raise an error.
    if (ehdot.Eof() && ehdot.Bof())
        return vb::Variant::Null();
    ehdot.MoveFirst();
    return ehdot(QStringLiteral("Teksti")).Value();
}

// The first payment term of the customer card file of the basic settings.
// A card file that cannot be opened is told as missing, one another
// workstation holds past the wait in the lock's own words (it is there, and
// in use): Null then, and the document goes on without the term.
vb::Variant kortistonMaksuehto()
{
    const QString kortisto = Perustieto(QStringLiteral("ASIAKKAAT"));
    // Declared outside the first lambda so that the handler can tell a failed opening, where it is
    // still Nothing, from a failure in reading the terms.
    jet::Database asiakkaat;
    return kasitellen(
        [&] {
            asiakkaat = jet::OpenDatabase(kortisto);
            jet::Recordset ehdot = asiakkaat.OpenRecordset(QStringLiteral("Maksuehdot"), jet::dbOpenSnapshot);
            const vb::Variant ehto = ensimmainenEhto(ehdot);
            ehdot.Close();
            return ehto;
        },
        [&] {
            // Tested before isNothing: a locked card file also leaves the database unopened and
            // would otherwise be reported as missing.
            if (fe_LukittuMuualla(vb::Err().Number)) {
                forms::MsgBox(vb::Err().Description +
                                  QStringLiteral("\n\nMaksuehtoa ei haettu asiakaskortistosta. Yritä hetken "
                                                 "kuluttua uudelleen."),
                              forms::vbExclamation, QStringLiteral("Maksuehto"));
            } else if (asiakkaat.isNothing()) {
                KerroPuuttuvaKortisto(kortisto, true);
            } else {
                // The term's read goes to the grid's own handler.
                throw;
            }
            return vb::Variant::Null();
        });
}

} // namespace

void AlustaLaskOsGridi()
{
    suojattu(4631, Lomake, "AlustaLaskOsGridi", OsoitinPalautetaan, [] {
        luoTaulu(LaskOsTiedot, LaskMR, osoiterivit());
        muotoile(*forms::get<frmLasku>().grdLaskOs, 800, 2700, forms::dbgLeft);
    });
}

void AlustaToimOsGridi()
{
    suojattu(4632, Lomake, "AlustaToimOsGridi", OsoitinPalautetaan, [] {
        luoTaulu(ToimOsTiedot, ToimMR, osoiterivit());
        muotoile(*forms::get<frmLasku>().grdToimOs, 800, 2700, forms::dbgLeft);
    });
}

// Only the presence of silmukassa counts, not its text. It chooses where the payment term comes
// from; everything else is the same for single entry and the batch run.
void AlustaOts1Gridi(const std::optional<QString>& silmukassa)
{
    suojattu(4633, Lomake, "AlustaOts1Gridi", OsoitinPalautetaan, [&] {
        // The row numbers are fixed by this list: 0 is the number, 1 the date, 2 the payment term,
        // 5 the remark time and 6 the interest. The lines below and uusiAsiakirja use them
        // directly, so a caption added in the middle shifts them all.
        luoTaulu(Ots1Tiedot, Ots1MR,
                 {numeronOtsikko(AsiakirjaTyyppi), QStringLiteral("Päivämäärä"), QStringLiteral("Maksuehto"),
                  QStringLiteral("Eräpäivä"), QStringLiteral("Viitenumero"), QStringLiteral("Huomautusaika"),
                  QStringLiteral("Viivekorko"), QStringLiteral("Kassa-ale pvm"),
                  QStringLiteral("Kassa-") + fe_Rahayksikko()});
        // Counted exactly; a counter the program cannot count from gives
        // none (the numbering tells why at the save).
        Ots1Tiedot[0][1] = vb::Variant(fe_SeuraavaNumeroTekstina(ViimeisinLaskunnumero));
        Ots1Tiedot[1][1] = vb::Variant(OletusLaskupaiva);
        // The batch run takes the term from a set that is already open, instead of opening the
        // customer card file again for every document.
        if (silmukassa) {
            Ots1Tiedot[2][1] = ensimmainenEhto(EraAjonMaksuehdot);
        } else {
            Ots1Tiedot[2][1] = kortistonMaksuehto();
        }
        // Called only when the date and the term are both in the array; a Null term leaves the
        // call out.
        if (!Ots1Tiedot[2][1].isNull())
            LaskeErapaiva();
        Ots1Tiedot[5][1] = vb::Variant(Perustieto(QStringLiteral("HUOMAUTUSAIKA")));
        Ots1Tiedot[6][1] = vb::Variant(Perustieto(QStringLiteral("VIIVEKORKO")));
        muotoile(*forms::get<frmLasku>().grdOts1, 1250, 1700, forms::dbgLeft);
    });
}

void AlustaOts2Gridi()
{
    suojattu(4634, Lomake, "AlustaOts2Gridi", OsoitinPalautetaan, [] {
        luoTaulu(Ots2Tiedot, Ots2MR,
                 {QStringLiteral("Viitteenne"), QStringLiteral("Viitteemme"), QStringLiteral("Toimitus")});
        // Only the exact text kyllä carries the previous document's value over. The value comes
        // from a global because luoTaulu has just cleared the row it stood in.
        if (Perustieto(QStringLiteral("VIITTEEMMEJÄÄ")) == QStringLiteral("kyllä"))
            Ots2Tiedot[1][1] = vb::Variant(EdellinenViitteemme);
        if (Perustieto(QStringLiteral("TOIMITUSJÄÄ")) == QStringLiteral("kyllä"))
            Ots2Tiedot[2][1] = vb::Variant(EdellinenToimitus);
        muotoile(*forms::get<frmLasku>().grdOts2, 1250, 1700, forms::dbgLeft);
    });
}

void AlustaOts3Gridi()
{
    suojattu(4635, Lomake, "AlustaOts3Gridi", OsoitinPalautetaan, [] {
        frmMaaritaOts34& lisakentat = forms::get<frmMaaritaOts34>();
        // The user names these rows: captions 0 to 2 of frmMaaritaOts34 belong to this block, 3 to
        // 5 to the next one.
        luoTaulu(Ots3Tiedot, Ots3MR,
                 {lisakentat.txtOtsikko(0)->text(), lisakentat.txtOtsikko(1)->text(),
                  lisakentat.txtOtsikko(2)->text()});
        muotoile(*forms::get<frmLasku>().grdOts3, 1250, 1700, forms::dbgLeft);
    });
}

void AlustaOts4Gridi()
{
    suojattu(4636, Lomake, "AlustaOts4Gridi", OsoitinPalautetaan, [] {
        frmMaaritaOts34& lisakentat = forms::get<frmMaaritaOts34>();
        luoTaulu(Ots4Tiedot, Ots4MR,
                 {lisakentat.txtOtsikko(3)->text(), lisakentat.txtOtsikko(4)->text(),
                  lisakentat.txtOtsikko(5)->text()});
        muotoile(*forms::get<frmLasku>().grdOts4, 1250, 1700, forms::dbgLeft);
    });
}

void AlustaSummaGridi()
{
    suojattu(4637, Lomake, "AlustaSummaGridi", OsoitinPalautetaan, [] {
        luoTaulu(SummaTiedot, SummaMR,
                 {QStringLiteral("Tuoterivit yht"), QStringLiteral("Laskun ale %"),
                  QStringLiteral("Laskun ale ") + fe_Rahayksikko(), QStringLiteral("Alennettu"),
                  QStringLiteral("Pyöristys"), QStringLiteral("Loppusumma")});
        // Amounts, so the value column is aligned right, unlike in the other header grids.
        muotoile(*forms::get<frmLasku>().grdSummat, 1200, 1300, forms::dbgRight);
    });
}

// Fifteen columns, counted from 0: ale % is 7, alv % is 10, kp-tili is 13 and Järjestys is 14.
// AlustaTuoteriviGridi formats the grid by these positions, so a column added or moved here has to
// be followed there.
QString TuoteriviTaulunLuonti()
{
    return QStringLiteral("CREATE TABLE [Tuoterivit] (Tuotenumero TEXT (255),Tuoteryhmä TEXT (255),Nimike TEXT "
                          "(255),Määrä DOUBLE,Yksikkö TEXT (255),[a-hinta] DOUBLE,[yhteensä mk] DOUBLE,[ale %] "
                          "DOUBLE,[ale mk] DOUBLE,[netto mk] DOUBLE,[alv %] DOUBLE,[alv mk] DOUBLE,[brutto mk] "
                          "DOUBLE,[kp-tili] TEXT (255),[Järjestys] TEXT (255))");
}

void LuoTuoteriviApuTietokantaNyt()
{
    suojattu(4638, Moduuli, "LuoTuoteriviApuTietokanta", OsoitinPalautetaan, [] {
        const QString polku = TilapaisKansio + QStringLiteral("trividb.tmp");
        // An existing work file is kept and only emptied of rows, so its table must already have
        // the right columns; a missing one is created with the table.
        if (QFileInfo::exists(polku))
            jet::OpenDatabase(polku).Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
        else
            jet::CreateDatabase(polku, JetKieliasetus).Execute(TuoteriviTaulunLuonti());
    });
}

void LuoLaskutuslisaApuTietokanta()
{
    suojattu(4639, Moduuli, "LuoLaskutuslisaApuTietokanta", OsoitinPalautetaan, [] {
        // Kept from run to run; only a file of the program's own is used:
        // anything else at the name (a link, another name of a file, a pipe)
        // is replaced by a new one, never written through.
        const QString polku = YritysKansio + QStringLiteral("lasklisa.tmp");
        // A plain file is left as it stands, rows included; unlike trividb.tmp it is not emptied
        // here.
        if (!vb::isPlainFile(polku))
            se_TeeTyokantaPaikalleen(polku, [](jet::Database& db) { db.Execute(TuoteriviTaulunLuonti()); });
    });
}

void AlustaTuoteriviGridi()
{
    suojattu(4640, Lomake, "AlustaTuoteriviGridi", OsoitinPalautetaan, [] {
        frmLasku& lasku = forms::get<frmLasku>();
        forms::DataGrid& gridi = *lasku.grdTuoterivit;
        // The value -1 means a batch run is on. Once the data control has a database, the batch
        // keeps that connection and only the formatting below is done again; otherwise the control
        // is pointed at the work file and the grid bound anew.
        if (!(EraAjoKaynnissa == -1 && !lasku.datTuoterivit->databaseName().isEmpty())) {
            lasku.datTuoterivit->setDatabaseName(TilapaisKansio + QStringLiteral("trividb.tmp"));
            lasku.datTuoterivit->setRecordSource(TuoteriviTaulu);
            lasku.datTuoterivit->Refresh();
            gridi.ReBind();
        }
        const int viimeinen = gridi.columnCount() - 1;
        for (int i = 0; i <= viimeinen; ++i) {
            forms::GridColumn& sarake = gridi.Columns(i);
            // Text columns go left. The quantity in column 3 goes right without a number format,
            // so its decimals are not forced.
            if (i <= 2 || i == 4) {
                sarake.setAlignment(forms::dbgLeft);
            } else if (i == 3) {
                sarake.setAlignment(forms::dbgRight);
            } else if (i == 5) {
                sarake.setAlignment(forms::dbgRight);
                // Unit prices show at least two and at most five decimals: 1.5 gets a second
                // decimal, while 0.12345 is shown whole.
                sarake.setNumberFormat(QStringLiteral("###########0.00###"));
            } else {
                sarake.setAlignment(forms::dbgRight);
                sarake.setNumberFormat(QStringLiteral("###########0.00"));
            }
        }
        // The two percentage columns got two fixed decimals in the loop and are changed back here,
        // so this must stay after it: 24 shows as 24 and 25.5 as 25.5.
        gridi.Columns(7).setNumberFormat(QStringLiteral("General Number"));
        gridi.Columns(10).setNumberFormat(QStringLiteral("General Number"));
        gridi.Columns(viimeinen).setAlignment(forms::dbgRight);
        // Settings exist for columns 0 to 13 under keys with the column number at the end, such as
        // LEVEYS0. Column 14 has none and is hidden below.
        for (int i = 0; i <= 13; ++i)
            gridi.Columns(i).setWidth(RuutuSaratieto(QStringLiteral("LEVEYS") + QString::number(i)));
        // Column 13 has a fixed caption; the others take theirs from the settings.
        for (int i = 0; i <= 13; ++i)
            gridi.Columns(i).setCaption(i == 13 ? QStringLiteral("kp-tili")
                                                : Saratieto(QStringLiteral("OTSIKKO") + QString::number(i)));
        // Zero means shown: with NÄKYY3 at 0 the quantity is visible, with any other value it is
        // hidden.
        for (int i = 0; i <= 13; ++i)
            gridi.Columns(i).setVisible(RuutuSaratieto(QStringLiteral("NÄKYY") + QString::number(i)) == 0);
        gridi.Columns(14).setVisible(false);
    });
}

// Brings changed captions into the grid without touching widths, visibility or the binding. Its
// captions must match those set in AlustaTuoteriviGridi.
void UudistaRuutusaraotsikot()
{
    suojattu(4641, Lomake, "UudistaRuutusaraotsikot", OsoitinPalautetaan, [] {
        forms::DataGrid& gridi = *forms::get<frmLasku>().grdTuoterivit;
        for (int i = 0; i <= 12; ++i)
            gridi.Columns(i).setCaption(Saratieto(QStringLiteral("OTSIKKO") + QString::number(i)));
        gridi.Columns(13).setCaption(QStringLiteral("kp-tili"));
    });
}

void TyhjennaTuoterivit()
{
    suojattu(4642, Lomake, "TyhjennaTuoterivit", OsoitinPalautetaan, [] {
        forms::DataControl& data = *forms::get<frmLasku>().datTuoterivit;
        // Outside a batch one statement empties the table and the control is refreshed to notice
        // it. In a batch the rows are deleted through the control's own set, which needs no
        // refresh.
        if (EraAjoKaynnissa != -1) {
            data.Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
            data.Refresh();
        } else {
            jet::Recordset rivit = data.Recordset();
            // A set emptied by an earlier call has no last row (3021).
            if (!(rivit.Eof() && rivit.Bof()) && sietaen({3021}, [&] { rivit.MoveLast(); }) == 0) {
                // Deletes from the last row to the first. With three rows the third step back
                // either reaches Bof or raises 3021, and both end the loop.
                while (!rivit.Bof()) {
                    rivit.Delete();
                    // Stepping back from the last row deleted is stepping
                    // before the first.
                    if (sietaen({3021}, [&] { rivit.MovePrevious(); }) != 0)
                        break;
                }
            }
        }
        AlustaTuoteriviGridi();
    });
}

void TyhjennaTekstikentat()
{
    suojattu(4643, Lomake, "TyhjennaTekstikentat", OsoitinPalautetaan, [] {
        frmLasku& lasku = forms::get<frmLasku>();
        lasku.txtAsno->setText(QString());
        lasku.txtToimAsno->setText(QString());
        for (forms::Panel* summa : {lasku.pnlMaaraYht, lasku.pnlYhtMkYht, lasku.pnlAleMkYht, lasku.pnlNtoMkYht,
                                    lasku.pnlAlvMkYht, lasku.pnlLoppusumma})
            summa->setCaption(QString());
    });
}

// Surrounding spaces are dropped, and text with nothing else in it becomes Null: " 12 " gives
// "12", three spaces give Null.
vb::Variant TyhjaNulliksi(const QString& teksti)
{
    const QString trimmattu = vb::Trim(teksti);
    return trimmattu.isEmpty() ? vb::Variant::Null() : vb::Variant(trimmattu);
}

namespace {

// The steps of UusiLasku; the batch twin differs where `silmukassa` is set.
void uusiAsiakirja(bool silmukassa, const std::optional<QString>& vaihe)
{
    frmLasku& lasku = forms::get<frmLasku>();
    if (!silmukassa)
        lasku.lblAvoimet->setVisible(false);
    AvattuListalta = 0;
    PohjanaTilaus.clear();
    PohjanaLahete.clear();
    // Must read the date before the grids are rebuilt, and MuokataanTallennettua before it is
    // zeroed. The date of a stored document being edited is not carried to the next new one,
    // except in a batch.
    if (silmukassa || MuokataanTallennettua != -1)
        OletusLaskupaiva = tekstina(Ots1Tiedot, 1);
    MuokataanTallennettua = 0;
    // Needed before AlustaOts1Gridi, which counts the next number from it. When the counter file
    // gives nothing, the largest invoice number found takes its place.
    ViimeisinLaskunnumero = LueNumerolaskuri(YritysKansio + QStringLiteral("lsno.oma"));
    if (ViimeisinLaskunnumero.isEmpty())
        ViimeisinLaskunnumero = SuurinLaskunnumeroNyt();
    // Saved here because AlustaOts2Gridi clears these rows and may put the saved values back.
    EdellinenViitteemme = tekstina(Ots2Tiedot, 1);
    EdellinenToimitus = tekstina(Ots2Tiedot, 2);
    TyhjennaTekstikentat();
    TyhjennaTuoterivit();

    if (silmukassa)
        AlustaOts1Gridi(QStringLiteral("silmukassa"));
    else
        AlustaOts1Gridi();
    lasku.grdOts1->Refresh();
    AlustaOts2Gridi();
    lasku.grdOts2->Refresh();
    AlustaOts3Gridi();
    lasku.grdOts3->Refresh();
    AlustaOts4Gridi();
    lasku.grdOts4->Refresh();
    AlustaLaskOsGridi();
    lasku.grdLaskOs->Refresh();
    AlustaToimOsGridi();
    lasku.grdToimOs->Refresh();
    AlustaSummaGridi();
    lasku.grdSummat->Refresh();

    // The buttons are set by code here: the switch actions must not run.
    lasku.TyyppinapitOhitetaan = true;
    // A caller that passes vaihe gets an invoice, whatever its text; without it the type is read
    // from a file looked up with the company and workstation folders.
    const QString tyyppi =
        vaihe ? QStringLiteral("lasku")
              : fe_AsiakirjaTyyppi(fe_KetjunvaTiedosto(YritysKansio, vb::workstationFolder()));
    AsiakirjaTyyppi = tyyppi;
    lasku.tyyppinappi(tyyppi)->setValue(true);
    lasku.TyyppinapitOhitetaan = false;
    // Looks at the option buttons, so it has to follow the setting of the chosen one.
    AsetaValitunTyypinNumero();

    if (!silmukassa)
        TuotelistaTuotekortistoon();

    // Exactly True in kursori.oma starts the typing at the name row of the billing address;
    // anything else, a missing entry included, starts it in the customer number box.
    if (fe_LueIni(YritysKansio + QStringLiteral("kursori.oma"), QString(), QStringLiteral("optLaskOs")) ==
        QLatin1String("True")) {
        lasku.grdLaskOs->setCol(1);
        lasku.grdLaskOs->setRow(0);
        lasku.grdLaskOs->setFocus();
    } else {
        lasku.txtAsno->setFocus();
    }
    // Zeroed last, so that nothing done while filling the window leaves the new document marked.
    LaskuaMuutettu = 0;
}

} // namespace

void UusiLasku(const std::optional<QString>& vaihe)
{
    suojattu(4644, Moduuli, "UusiLasku", OsoitinPalautetaan, [&] { uusiAsiakirja(false, vaihe); });
}

// Differs from UusiLasku in the steps marked silmukassa: the date always carries over, the payment
// term comes from the open set, and the open-invoices label and the product list are left alone.
void UusiLaskuSilmukassa(const std::optional<QString>& vaihe)
{
    suojattu(4645, Moduuli, "UusiLaskuSilmukassa", OsoitinPalautetaan, [&] { uusiAsiakirja(true, vaihe); });
}

// Sets the number for the type whose button is down; with none of the three tested ones down, the
// document is numbered as an invoice.
void AsetaValitunTyypinNumero()
{
    const frmLasku& lasku = forms::get<frmLasku>();
    if (lasku.optKuitti->value())
        AsetaKuitinnumero();
    else if (lasku.optTilaus->value())
        AsetaTilausnumero();
    else if (lasku.optLahete->value())
        AsetaLahetenumero();
    else
        AsetaLaskunnumero();
}

// Writes the default extra-field settings only when the file does not exist, so the user's own
// captions are never overwritten.
void LuoLisakenttienOletukset()
{
    const QString polku = YritysKansio + QStringLiteral("lasots34.oma");
    // A folder the program may not write in was told at the launch.
    if (fe_OnkoTiedosto(polku) || (QFileInfo(YritysKansio).isDir() && !fe_KansioKirjoitettavissa(YritysKansio)))
        return;
    QStringList rivit = {QStringLiteral("chkPiilota = 0")};
    // The keys run from 5 down to 0, each with nothing after the equals sign, so no field is
    // chosen by default.
    for (int i = 5; i >= 0; --i)
        rivit << QStringLiteral("cboAkKentta(%1) =").arg(i);
    // The index counts from 0 but the caption from 1: txtOtsikko(5) becomes Lisätieto 6 and
    // txtOtsikko(0) Lisätieto 1.
    for (int i = 5; i >= 0; --i)
        rivit << QStringLiteral("txtOtsikko(%1) = Lisätieto %2").arg(i).arg(i + 1);
    KorvaaTiedostoRiveilla(polku, rivit);
}

bool LisakentatPiilossa()
{
    // A ticked box has the value 1.
    return forms::get<frmMaaritaOts34>().chkPiilota->value() == 1;
}

void se_KytkeAsiakirja()
{
    LuoTuoteriviApuTietokanta.aseta(LuoTuoteriviApuTietokantaNyt);
}

} // namespace kolvek
