/*
 * Carries out the row view's menu commands and the check of a row added through its grid, working
 * on the shared set KortistoRs. Commands that read or write cards branch on KortistoTila and
 * mostly go through kaynnista, which runs them under one error guard; many others only pass the
 * call on, with a caller name or a clone where needed. Clones let searches and other forms move
 * about without shifting the row KortistoRs stands on. The last routines put a reopened or reread
 * KortistoRs back into the loaded views, and hold the questions about numbers in use, whose answer
 * during a merge is kept in TuplavastausAnnettu.
 */
#include "registers/rowview/rivitoiminnot.h"

#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/counters/tilasto.h"
#include "registers/rowview/frmNumeroidenTarkistus.h"
#include "registers/rowview/frmRivitila.h"
#include "registers/stock/frmLisaaVarastoon.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/lisays.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/paivat.h"
#include "shared/values/teksti.h"
#include "shell/settings/perustiedot.h"

#include <QHash>

#include <typeindex>

namespace kolvek {

namespace {

// The form name that failures are reported under; it goes together with the handler name each
// command gives.
const char* const Rivitila = "frmRivitila";

QString teksti(const vb::Variant& arvo)
{
    // Null and Empty both become an empty text here, so callers can compare and trim the result
    // without testing the variant first.
    return arvo.isNull() || arvo.isEmpty() ? QString() : vb::CStr(arvo);
}

bool tyhja(const vb::Variant& arvo)
{
    // Spaces alone count as empty too: a Numero of "  " is treated as missing, while "0" is a
    // number.
    return teksti(arvo).trimmed().isEmpty();
}

bool asiakastila()
{
    return KortistoTila == QLatin1String("asiakas");
}

bool tuotetila()
{
    return KortistoTila == QLatin1String("tuote");
}

QString vapaaAsiakasnumero()
{
    // The search is given the database and the table, not the record set, so it can only take
    // account of what has been saved to the table.
    return VapaaNumero(KortistoTietokanta, KortistoLahdetaulu, QStringLiteral("Numero"));
}

// The next free number written into the current row of the set. Looked up
// under the write lock that saves it, so two workstations adding rows at
// once never take the same number.
void annaVapaaNumero(jet::Recordset& rs)
{
    jet::Transaction tapahtuma(rs.Parent());
    rs.Edit();
    // A blank number of the row itself would count as 0 in the search.
    if (tyhja(rs(QStringLiteral("Numero")).Value())) {
        rs(QStringLiteral("Numero")) = vb::Variant::Null();
        // The cleared number must be saved before the search, which looks in the table and not in
        // this edit. Update ends the edit, hence the second Edit before the new number is written.
        rs.Update();
        rs.Edit();
    }
    rs(QStringLiteral("Numero")) = vb::Variant(vapaaAsiakasnumero());
    rs.Update();
    tapahtuma.Commit();
}

// The current row given the free number when its Numero is empty.
void numeroJosPuuttuu(jet::Recordset& rs)
{
    if (tyhja(rs(QStringLiteral("Numero")).Value()))
        annaVapaaNumero(rs);
}

// The product defaults of the basic settings into the current row's empty
// VAT code and unit, each saved.
void tuotteenOletukset(jet::Recordset& rs)
{
    // Only an empty field is filled, so a value typed in the new row stays. The two fields are
    // edited and saved separately, so a failure over the unit leaves the VAT code already stored.
    if (tyhja(rs(QStringLiteral("ALVkoodi")).Value())) {
        rs.Edit();
        rs(QStringLiteral("ALVkoodi")) =
            vb::Variant(fe_yleisval(fe_IlmanProsenttimerkkia(Perustieto(QStringLiteral("OLETUSALVKOODI")))));
        rs.Update();
    }
    if (tyhja(rs(QStringLiteral("Yksikkö")).Value())) {
        rs.Edit();
        rs(QStringLiteral("Yksikkö")) = vb::Variant(Perustieto(QStringLiteral("OLETUSYKSIKKÖKOODI")));
        rs.Update();
    }
}

// Whether another row of the set than the current one has the number in
// the key column.
bool toisellaRivilla(const jet::Recordset& rs, const QString& kentta, const QString& numero)
{
    // The search runs in a clone, so the row being checked stays current in the set; the bookmarks
    // of a clone and its set can be compared with each other.
    jet::Recordset klooni = rs.Clone();
    klooni.FindFirst(kentta + QStringLiteral(" = ") + jet::sql::quoteText(numero));
    // Only the first match is looked at. This fits a row that stands last: with the number 105 on
    // rows 3 and 9, and row 9 the new one, the search stops at row 3, whose bookmark differs. If
    // it stops at the row itself, no earlier row has the number.
    return !klooni.NoMatch() && klooni.Bookmark() != rs.Bookmark();
}

void tarkistaAsiakasrivi(jet::Recordset& rs)
{
    const vb::Variant numero = rs(QStringLiteral("Numero")).Value();
    // A missing number is filled in whatever the checking setting says; the setting only governs
    // the question about a number in use.
    if (tyhja(numero)) {
        annaVapaaNumero(rs);
        return;
    }
    if (!fe_NumeroidenTarkistusPaalla(QStringLiteral("chkAsiakasnumero")))
        return;
    const QString n = teksti(numero);
    if (!toisellaRivilla(rs, QStringLiteral("Numero"), n))
        return;
    // During a merge one Yes covers the later duplicates as well; otherwise the question names the
    // free number for this card. That number is only a proposal: annaVapaaNumero looks it up again
    // under the write lock, so another workstation's addition in the meantime is taken into
    // account. Answering No leaves the row with the number it had.
    if (YhdistaminenKaynnissa ? fe_VapaaNumeroKaikilleTuplille(n) : fe_VapaaNumeroTalleTuplalle(n, vapaaAsiakasnumero()))
        annaVapaaNumero(rs);
}

void tarkistaTuoterivi(jet::Recordset& rs)
{
    // The defaults come before the setting is read, so they are filled in even when product
    // numbers are not checked.
    tuotteenOletukset(rs);
    if (!fe_NumeroidenTarkistusPaalla(QStringLiteral("chkTuotenumero")))
        return;
    // A row without a number has no number to be in use.
    const vb::Variant numero = rs(QStringLiteral("Tuotenumero")).Value();
    if (tyhja(numero))
        return;
    const QString n = teksti(numero);
    if (!toisellaRivilla(rs, QStringLiteral("Tuotenumero"), n))
        return;
    // Unlike a customer number, a product number in use is left as it is; the user is only told.
    se_IlmoitaTuotenumeroKaytossa(n);
}

// KortistoRs positioned on its current row in a clone; an empty register
// gives the clone without a current row.
jet::Recordset klooniKohdalla()
{
    jet::Recordset klooni = KortistoRs.Clone();
    // Error 3021 means there is no current record; it is tolerated so that an empty register still
    // yields a clone.
    sietaen({3021}, [&] { klooni.setBookmark(KortistoRs.Bookmark()); });
    return klooni;
}

QString tarkistettuPaiva(const QString& paiva)
{
    // Called only for the error it raises; the text itself goes on into the query, where DateValue
    // reads it again.
    vb::DateValue(paiva);   // 13 for a text that is no date
    return jet::sql::quoteText(paiva);
}

// The form when it is loaded, else nullptr.
template <class Lomake>
Lomake* ladattu()
{
    // The cast holds because the instance is looked up by the type of the very form asked for.
    return static_cast<Lomake*>(forms::detail::defaultInstance(std::type_index(typeid(Lomake))));
}

void kaynnista(const char* rutiini, const std::function<void()>& toiminto)
{
    suojattu(0, Rivitila, rutiini, OsoitinPalautetaan, toiminto);
}

} // namespace

void TarkistaUusiRivi()
{
    // The second function runs when the first one fails, and decides by the error number whether
    // the failure is reported.
    kasitellen(
        [] {
            if (asiakastila()) {
                if (CsvTuontiKaynnissa)
                    return;
                // The checks work on the current row, and the added row is the last one of the
                // set, so it has to be made current first.
                KortistoRs.MoveLast();
                tarkistaAsiakasrivi(KortistoRs);
            } else if (tuotetila()) {
                KortistoRs.MoveLast();
                tarkistaTuoterivi(KortistoRs);
            }
        },
        [] {
            if (vb::Err().Number == 3265)
                return;   // a register table without the column checked
            raportoi(0, Rivitila, "grdRivitila_AfterInsert", OsoitinPalautetaan);
        });
}

void LisaaEteen()
{
    kaynnista("mnuMuokkaaLisaaEteen_Click", [] {
        jet::Recordset klooni = KortistoRs.Clone();
        klooni.setBookmark(KortistoRs.Bookmark());
        // The bookmark is taken before the insertion and used after it, so the number or the
        // defaults go to the row that this bookmark then marks.
        const QString kirjanmerkki = klooni.Bookmark();
        se_RsLisaaEteen(klooni);
        // Going to the end and back makes the set reach every row, so its row count is complete
        // again; the bookmark then returns it to its place.
        KortistoRs.MoveLast();
        KortistoRs.MoveFirst();
        KortistoRs.setBookmark(kirjanmerkki);
        if (asiakastila())
            numeroJosPuuttuu(KortistoRs);
        else if (tuotetila())
            tuotteenOletukset(KortistoRs);
    });
}

void TaydennaAsiakasnumerot()
{
    kaynnista("mnuMuokkaaTaydennaAsiakasnumero_Click", [] {
        if (forms::MsgBox(QStringLiteral("Lasketaan asiakasnumerot niille asiakkaille, joilta se puuttuu"),
                          forms::vbYesNo | forms::vbQuestion, QStringLiteral("TÄYDENNETÄÄN ASIAKASNUMEROT"))
            != forms::vbYes)
            return;
        int lisatty = 0;
        {
            // The numbers are looked up and written under one write lock.
            jet::Transaction tapahtuma(KortistoRs.Parent());
            // The free number is looked up once and then counted on in memory. With 118 free and
            // three cards lacking a number, they get 118, 119 and 120.
            double n = vb::Val(vapaaAsiakasnumero());
            jet::Recordset klooni = KortistoRs.Clone();
            // MoveFirst on an empty set would raise 3021; without a row the loop below ends at
            // once and the count told is 0.
            if (klooni.RecordCount() > 0)
                klooni.MoveFirst();
            for (; !klooni.Eof(); klooni.MoveNext()) {
                if (!tyhja(klooni(QStringLiteral("Numero")).Value()))
                    continue;
                // Edit reads the card again: another workstation may have
                // numbered it since this set read it.
                klooni.Edit();
                if (!tyhja(klooni(QStringLiteral("Numero")).Value())) {
                    klooni.CancelUpdate();
                    continue;
                }
                // The format 'f' with no decimals writes the digits in full; the default format of
                // QString::number would turn 1234567 into "1.23457e+06".
                klooni(QStringLiteral("Numero")) = vb::Variant(QString::number(n, 'f', 0));
                klooni.Update();
                n += 1;
                ++lisatty;
            }
            // The commit and the end of the block come before the message box, so other
            // workstations are not kept waiting for the write lock while the message is open.
            tapahtuma.Commit();
        }
        const QString maara = QString::number(lisatty);
        forms::MsgBox(QStringLiteral("Asiakasnumerot lisätty ") + maara
                          + QStringLiteral(" asiakkaalle. Poistu ja palaa asiakaskortisto tilaan nähdäksesi lisätyt "
                                           "asiakasnumerot"),
                      forms::vbInformation,
                      QStringLiteral("VALMIS: ASIAKASNUMEROT LISÄTTY ") + maara + QStringLiteral(" ASIAKKAALLE"));
    });
}

void KopioiViitteemmeTuoteryhmaksi()
{
    kaynnista("mnuMuokkaaKopioiViitteemme_Click", [] {
        const QString alku = forms::InputBox(QStringLiteral("Jakson alkamispäivä"));
        const QString loppu = forms::InputBox(QStringLiteral("Jakson päättymispäivä"));
        if (forms::MsgBox(QStringLiteral("Kopioidaanko Laskuotsikot-taulukon Viiteemme-kentän sisältö "
                                         "Tuoterivit-taulukon Tuoteryhmä-kenttään\najanjaksolta, jossa laskun "
                                         "Päivämäärä on välillä ")
                              + alku + QStringLiteral(" - ") + loppu
                              + QStringLiteral("?\nVAROITUS! Muutos on peruuttamaton ja menetät tällöin "
                                               "Tuoteryhmä-kentän vanhat tiedot!"),
                          forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("Viiteemme Tuoteryhmäksi"))
            == forms::vbNo)
            return;
        forms::setMousePointer(forms::vbHourglass);
        // Both dates are checked before the database is opened, so a mistyped or empty one ends
        // the command with nothing changed.
        const QString alkuSql = tarkistettuPaiva(alku);
        const QString loppuSql = tarkistettuPaiva(loppu);
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        // Each invoice's reference by its identifier, the first header of
        // an identifier winning as a search from the top would.
        QHash<QString, QString> viitteet;
        {
            jet::Recordset otsikot = db.OpenRecordset(QStringLiteral("Laskuotsikot"), jet::dbOpenSnapshot);
            for (; !otsikot.Eof(); otsikot.MoveNext()) {
                const QString tunniste = teksti(otsikot(QStringLiteral("Laskuntunniste")).Value());
                if (!viitteet.contains(tunniste))
                    viitteet.insert(tunniste, teksti(otsikot(QStringLiteral("Viitteemme")).Value()));
            }
            otsikot.Close();
        }
        // BETWEEN takes in both end dates. The set is a dynaset because its rows are edited below,
        // while the headers above are only read.
        jet::Recordset rivit =
            db.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit WHERE CDate([Päivämäärä]) BETWEEN DateValue(")
                                 + alkuSql + QStringLiteral(") AND DateValue(") + loppuSql + u')',
                             jet::dbOpenDynaset);
        for (; !rivit.Eof(); rivit.MoveNext()) {
            const vb::Variant tunniste = rivit(QStringLiteral("Laskuntunniste")).Value();
            // A row without an identifier belongs to no invoice. Without this test it would be
            // looked up as an empty text and could match a header that also lacks one.
            if (tunniste.isNull())
                continue;
            const auto viite = viitteet.constFind(teksti(tunniste));
            // A row whose header is not found, or has a blank reference, keeps its old Tuoteryhmä
            // instead of having it emptied.
            if (viite == viitteet.cend() || viite->trimmed().isEmpty())
                continue;
            rivit.Edit();
            rivit(QStringLiteral("Tuoteryhmä")) = vb::Variant(*viite);
            rivit.Update();
        }
        rivit.Close();
        forms::setMousePointer(forms::vbDefault);
    });
}

void LisaaOstoVarastoon()
{
    kaynnista("mnuMuokkaaLisaaOstoVarastoon_Click", [] {
        vb::Variant numero;
        // The result is 0 when no error was tolerated, so kohdalla is false when the set has no
        // current row; that case gets the same message as a missing number.
        const bool kohdalla = sietaen({3021}, [&] { numero = KortistoRs(QStringLiteral("Tuotenumero")).Value(); }) == 0;
        if (!kohdalla || numero.isNull()) {
            forms::MsgBox(QStringLiteral("Kohdalla olevalla tuotteella ei ole tuotenumeroa.\nSiirry sellaisen tuotteen "
                                         "kohdalle, jolla on tuotenumero,\ntai syötä tälle tuotteelle tuotenumero."));
            return;
        }
        frmLisaaVarastoon& lomake = forms::get<frmLisaaVarastoon>();
        lomake.setTag(teksti(numero));
        lomake.setCaption(QStringLiteral("Lisätään ") + teksti(KortistoRs(QStringLiteral("Nimike")).Value())
                          + QStringLiteral(" , ") + teksti(numero));
        // The form gets KortistoRs itself and not a clone, so it shares the current row with the
        // row view while it is open.
        lomake.dat->setRecordset(KortistoRs);
        lomake.Show(forms::vbModal);
    });
}

void RivitilaNollaaMyyntitilasto()
{
    NollaaMyyntitilasto();
}

void RivitilaNollaaVarasto()
{
    NollaaVarastoNyt(QStringLiteral("frmRivitila"));
}

void RivitilaEurolaskin()
{
    se_Eurolaskin();
}

void RivitilaPoistaTuplaesiintymat()
{
    PoistaTuplaesiintymat();
}

void RivitilaPoistaTuplanimet()
{
    PoistaTuplanimet();
}

void RivitilaTulostaTuplat()
{
    TuplaesiintymatLeikepoydalle();
}

void RivitilaEtsi()
{
    // The search context is set before the search starts, as rsEtsi is given no argument.
    HakuKonteksti = KortistoTila;
    rsEtsi();
}

void RivitilaKorvaa()
{
    NaytaKorvaa();
}

void RivitilaMuutaTietoa()
{
    NaytaMuutaRsTietoa(KortistoRs.Clone());
}

void RivitilaHinnoita()
{
    Hinnoita();
}

void RivitilaPaivitaMyyntitilasto()
{
    TarkistaMyyntitilasto();
}

void RivitilaJarjesta()
{
    AakkostaPysyvasti(QStringLiteral("frmRivitila"));
}

void RivitilaMaksuehdot()
{
    NaytaMaksuehdot();
}

void RivitilaYhdistaKortisto()
{
    YhdistaKortisto();
}

void RivitilaYhdistaSarajarjestyksessa()
{
    YhdistaKortistoNavigoiden();
}

void RivitilaYhdistaDOSkortisto()
{
    YhdistaDOSkortisto();
}

void RivitilaTallennaDOSkortistoksi()
{
    TallennaDOSkortistoksi(QStringLiteral("rivitila"));
}

void RivitilaYhdistaPinderaKortisto()
{
    YhdistaPinderaKortisto();
}

void RivitilaYhdistaCsv()
{
    YhdistaCSVkortisto();
}

void RivitilaMyyntitilasto()
{
    // The else branch serves both the customer and the quick card file.
    if (tuotetila())
        TkMyyntitilastoPaperille(QStringLiteral("frmRivitila"));
    else
        AkMyyntitilastoPaperille(QStringLiteral("frmRivitila"));
}

void RivitilaHinnasto()
{
    HinnastoPaperille(QStringLiteral("frmRivitila"));
}

void RivitilaVarastotilanne()
{
    VarastotilannePaperille(QStringLiteral("frmRivitila"));
}

void RivitilaVarastonArvo()
{
    VarastonArvoPaperille(QStringLiteral("frmRivitila"));
}

void RivitilaVarastonArvoRuudulle()
{
    VarastonArvoRuudulle(QStringLiteral("frmRivitila"));
}

void RivitilaInventaario()
{
    InventaarioPaperille(QStringLiteral("frmRivitila"));
}

void RivitilaPuutelista()
{
    PuutelistaPaperille(QStringLiteral("frmRivitila"));
}

void RivitilaOsoitteisto()
{
    AkOsoiteluetteloPaperille(QStringLiteral("frmRivitila"));
}

void RivitilaTarrat()
{
    NaytaTarrat(QStringLiteral("frmRivitila"));
}

void RivitilaTarratMatriisille()
{
    TulostaTarrat(KortistoRs.Clone());
}

void RivitilaHintalaput()
{
    // The clone is placed on the current card first, as a new clone has no current row of its own.
    kaynnista("mnuHintalaput_Click", [] { NaytaHintalaput(klooniKohdalla(), Tyovaihe); });
}

void RivitilaOmatuloste(int indeksi)
{
    if (tuotetila())
        OmatulosteTk(indeksi, QStringLiteral("frmRivitila"));
    else
        OmatulosteAk(indeksi, QStringLiteral("frmRivitila"));
}

void RivitilaOmalomake(int n)
{
    kaynnista("mnuOmalomake_Click", [n] {
        // The file name is the mode's prefix and the form's number: form 3 is "tk3" in the product
        // card file and "ak3" in the other two modes.
        const QString tiedosto = (tuotetila() ? QStringLiteral("tk") : QStringLiteral("ak")) + QString::number(n);
        NaytaOmalomake(klooniKohdalla(), tiedosto, QStringLiteral("a"), fe_Tanaan());
    });
}

void KortistoRsNakymiinNyt()
{
    // The row view takes the set with its columns' layout.
    if (frmRivitila* rivit = ladattu<frmRivitila>())
        rivit->SidoKortistoRs();
    if (frmSelaustila* selaus = ladattu<frmSelaustila>())
        selaus->datKortisto->setRecordset(KortistoRs);
}

void KortistoRsAlkuun()
{
    // A set just opened or requeried stands at its end only when it has no rows, and MoveLast
    // would then raise 3021.
    if (!KortistoRs.Eof()) {
        KortistoRs.MoveLast();
        KortistoRs.MoveFirst();
    }
}

void KortistoRsLuetaanUudelleen()
{
    // Another workstation put a new card file in place of the one the set
    // has open (the field renaming): the run wrote into the new one, which
    // the set is opened on, as the views are.
    if (KortistoRs.Parent().Replaced()) {
        // The reopened set is a new object that the views do not yet have, so it is handed to them
        // at once. Requery refreshes the set they already hold, so that branch hands over nothing.
        KortistoRs = jet::OpenDatabase(KortistoTietokanta).OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
        KortistoRsNakymiinNyt();
    } else {
        KortistoRs.Requery();
    }
    KortistoRsAlkuun();
}

void se_KytkeRivitoiminnot()
{
    // Code that reopens KortistoRs can refresh the views through this hook without knowing the
    // forms; the hook leads here only once this has been called.
    KortistoRsNakymiin.aseta(&KortistoRsNakymiinNyt);
}

bool fe_VapaaNumeroKaikilleTuplille(const QString& numero)
{
    // Only a Yes is remembered, as -1; the test on the left then skips the question and the result
    // is true. After a No the value stays as it was, so the next duplicate brings the question up
    // again.
    if (TuplavastausAnnettu != -1
        && forms::MsgBox(QStringLiteral("Asiakasnumero ") + numero
                             + QStringLiteral(" on jo käytössä. Käytänkö kaikissa tällaisissa tapauksissa "
                                              "seuraavaa vapaata numeroa?"),
                         forms::vbYesNo)
               == forms::vbYes)
        TuplavastausAnnettu = -1;
    return TuplavastausAnnettu == -1;
}

bool fe_VapaaNumeroTalleTuplalle(const QString& numero, const QString& vapaa)
{
    return forms::MsgBox(QStringLiteral("Asiakasnumero ") + numero
                             + QStringLiteral(" on jo käytössä. Seuraava vapaa numero olisi ") + vapaa
                             + QStringLiteral(". Käytänkö sitä?"),
                         forms::vbYesNo)
           == forms::vbYes;
}

void se_IlmoitaTuotenumeroKaytossa(const QString& numero)
{
    if (!YhdistaminenKaynnissa) {
        // Outside a merge the note appears for each duplicate. In a merge the first one sets
        // TuplavastausAnnettu to -1, which silences the rest; it is the same variable that holds
        // the Yes for customer numbers.
        forms::MsgBox(QStringLiteral("Tuotenumero ") + numero + QStringLiteral(" on jo käytössä."));
    } else if (TuplavastausAnnettu != -1) {
        forms::MsgBox(QStringLiteral("Tuotenumero ") + numero
                      + QStringLiteral(" on jo käytössä. Sinun kannattaa ajaa yhdistämisen lopuksi toiminto "
                                       "Muokkaa|Tulosta tuplanumerot"));
        TuplavastausAnnettu = -1;
    }
}

} // namespace kolvek
