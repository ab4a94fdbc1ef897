#pragma once
// The program state: every program-wide value, set by the start-up, the
// company and period lists, the work-phase launchers and the routines that
// keep something between calls, and read by every subsystem. Flags are -1
// for true and 0 for false. Folder values end with "/".
//
// A value that outlives a call belongs here, not in a file-local or function
// static: NollaaOhjelmatila() must reach it, and its test must see it.

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace vb {
class LockFile;
class TextFile;
}

namespace kolvek {

// --- Paths ---

// Program folder, ending with "/". While the company list is built it is the
// company root instead, until invoice entry starts (AlustaPolut).
extern QString OhjelmaKansio;
// Current company folder, ending with "/".
extern QString YritysKansio;
// The company root the user chose since the start, ending with "/"; "" when
// the program folder is the root.
extern QString YritystenJuuri;
// Full path of the open billing database.
extern QString LaskutusTietokannanPolku;
// The database whose Reskontra table the ledger code works on.
extern QString ReskontraTietokanta;
// Folder of the temporary work databases, put directly in front of their
// names: "" (the current folder) or a folder ending with "/".
extern QString TilapaisKansio;
// Full path of the help file the help commands open.
extern QString OhjeTiedosto;
// The ledger module's own record of the current folder and of the program
// folder (AsetaFirmanPolku, AsetaJuurenPolku); nothing reads them back yet.
extern QString FirmanPolku;
extern QString JuurenPolku;
// Names still to be handed out by fe_dir("").
extern QStringList DirJono;

// --- Company ---

// Name of the current company.
extern QString YritysNimi;
// Currency unit of the current company as stored: "mk", "EURO" or empty.
extern QString YrityksenRahayksikko;

// --- Session: the program, its user and their rights ---

// The code of this program among its family: "QZ".
extern QString OhjelmaKoodi;
// The program's version text, a date such as "7.11.2007"; set by the start-up.
extern QString VersioPaiva;
// Key of the password cipher; the setting "SALAUSAVAIN" of the program's own
// settings file, the built-in key when the file has no such line.
extern QString SalausAvain;
// The main password file's stored form (a hash or the not-set marker), as
// read at login or last set, for the password dialogs.
extern QString PaaSalasana;
// User rights: -1 full, anything else reduced.
extern int Kayttooikeus;
// -1 when a reduced-rights user may still see the statistics menu.
extern int TilastotSallittu;
// -1: unloading the main window must not end the program.
extern int OhjelmaJatkuu;
// Enables Piippaa; set when the main window opens in invoice entry.
extern int PiippausSallittu;
// The shared cancel flag: a modal dialog sets it to 0 (accepted) or -1
// (cancelled) before it hides; its caller and long runs test it.
extern int Peruttu;
// The language that picks the middle field of the three-field CSV
// ("suomi": 5, otherwise 6); nothing sets it yet.
extern QString CsvKieli;

// --- Work phase ---

// The running work phase: "ls", "rs", "ak", "tk", "pk" (and "pe" while the
// new-database wizard sets the basic settings).
extern QString Tyovaihe;
// Session stamp of the running work phase: short date, blank, time.
extern QString NykyinenIstunto;
// -1 once a billing database has been opened; the work windows show their
// Työvaihe and Yritys menus only while it is not 0.
extern int TyovaiheetKaytossa;
// -1 while the user leaves the open database.
extern int PoistutaanTietokannasta;

// --- Card files: the register mode the card-file launchers set ---

// "asiakas", "tuote" or "pika".
extern QString KortistoTila;
// Path of the open card file, "" when none.
extern QString KortistoTietokanta;
// The register table shown.
extern QString KortistoLahdetaulu;
// Folder of the report definition files.
extern QString RaporttiKansio;
// The shared record set on the register table; the main window closes it
// when a card-file phase ends.
extern jet::Recordset KortistoRs;
// "Muuta tietoa": the set the dialog changes (a clone the opening menu
// hands over).
extern jet::Recordset MuutettavaRs;

// --- Invoice entry: what its launcher and the main window set ---

// The date proposed for the next new document, short date text; today when
// the main window opens in invoice entry.
extern QString OletusLaskupaiva;
// The last invoice number used, as text.
extern QString ViimeisinLaskunnumero;
// The number the program proposed for the document in the window, of any
// kind ("" when none, or once it is printed). While the document carries
// it, a save that finds it taken by another program takes the next free one.
extern QString EhdotettuLaskunnumero;
// The payment voucher number the program last proposed for a payment
// entered by hand; kept by the user and taken meanwhile by another
// program, it gives way to the next free one.
extern QString EhdotettuSuorTosite;
// The first voucher number the invoicing journal's dialog proposed (as
// laskupvk.oma held it when the dialog was shown, or moved on since): a run
// that still has it takes the number another run has written meanwhile.
extern QString EhdotettuLaskuPvkTosite;
// "lasku", "kuitti", "tilaus" or "lähete".
extern QString AsiakirjaTyyppi;
// The order and the delivery note the document was made from, "" when none.
extern QString PohjanaTilaus;
extern QString PohjanaLahete;
// -1 when saving replaces the stored document that was loaded.
extern int MuokataanTallennettua;
// -1 when the document was opened for editing from a list.
extern int AvattuListalta;
// -1 when the document has changed since it was started, loaded or saved.
extern int LaskuaMuutettu;

// --- Printing ---

// Progress of invoice printing, named in its error reports. The developer
// trace is on only while it holds "-1".
extern QString TulostuksenVaihe;
// Non-zero while a batch run prints its second and later documents: the
// printer has been prepared already, so the print job start skips the
// printer check and the printer dialog. Set and cleared by the batch runs.
extern int TulostinValittu;
// Report geometry in centimetres, set by every report engine and heading
// before it prints and read by the print primitives: the footer rule's
// distance from the bottom, the left margin, the gap after a column and the
// line-step factor.
extern float RaportinAlareuna;
extern float RaportinVasenReuna;
extern float RaportinSarakevali;
extern float RaportinRivivali;
// The printer that was current at the first printer switch of the run
// (se_ValitseTulostin); "" before it.
extern QString MuistettuTulostin;
// True after a printing routine ended the job because of a failure, until
// the next job starts (fe_TulostusKatkennut).
extern bool TulostusKatkesi;
// True once the common dialog's printer dialog is connected to the printer
// layer's (se_KytkeTulostinvalinta).
extern bool TulostinvalintaKytketty;
// -1 while a batch run gathers the PDF files its printouts went to, to tell
// of them in one box at its end (PdfKooste, shared/printing/pdfilmoitus.h);
// the files gathered so far.
extern int PdfKoonti;
extern QStringList KootutPdfTiedostot;

// --- Currency ---

// Markka per euro; 0 until fe_Muuntokerroin has run once.
extern double Muuntokerroin;

// --- Stamp ---

// The stamp database and the dynaset on Aikaleima standing on the open row.
// They stay open between calls; the backup closes them and opens them again.
extern jet::Database AikaleimaTietokanta;
extern jet::Recordset AikaleimaRs;

// --- Company list ---

// The lock this copy holds on its company list database ("yrlu0000.tmp.lock"
// beside "yrlu0000.tmp") while the list shows, so that another running copy
// never deletes the database under it; none while no list shows.
extern std::unique_ptr<vb::LockFile> YritysluettelonLukko;

// --- Developer trace ---

// The timing log that fe_Ajanotto collects.
extern QString AjanottoLoki;
// The open trace file "~debug.tmp", or none.
extern std::unique_ptr<vb::TextFile> DebugLoki;

// --- The document being entered ---

// A header array of the document in invoice entry: [row][0] the caption its
// grid shows, [row][1] the value, Null until something fills it. Every array
// has two columns; its row count is kept beside it.
using Otsikkotiedot = QList<QList<vb::Variant>>;
// Billing and delivery address (5 rows each).
extern Otsikkotiedot LaskOsTiedot;
extern Otsikkotiedot ToimOsTiedot;
// Number, date, terms (9), references (3), the free fields (3 and 3) and the
// totals (6).
extern Otsikkotiedot Ots1Tiedot;
extern Otsikkotiedot Ots2Tiedot;
extern Otsikkotiedot Ots3Tiedot;
extern Otsikkotiedot Ots4Tiedot;
extern Otsikkotiedot SummaTiedot;
extern int LaskMR;
extern int ToimMR;
extern int Ots1MR;
extern int Ots2MR;
extern int Ots3MR;
extern int Ots4MR;
extern int SummaMR;
// Identifier and work-session stamp of the stored document loaded into the
// window.
extern QString PohjanLaskuntunniste;
extern QString PohjanIstunto;
// Viitteemme and Toimitus of the document finished last.
extern QString EdellinenViitteemme;
extern QString EdellinenToimitus;
// The invoice discount in percent, as the totals last computed it.
extern double LaskunAleProsentti;
// -1 when the user cancelled one of the save's questions.
extern int TallennusPeruttu;
// -1 while a batch run creates or prints documents in a loop.
extern int EraAjoKaynnissa;
// The batch run's open record set on the customer file's Maksuehdot.
extern jet::Recordset EraAjonMaksuehdot;

// --- Installation ---

// Flags of the in-house installation and its contract invoicing; 0 unless
// the start-up finds the installation's marker.
extern int SisainenAsennus;
extern int YpLaskutus;
extern int YpRivienHaku;

// --- Document numbers and identifiers ---

// "optHaeAina" of lstunnht.oma: "" until read (and while missing), "False"
// when the run counters below may be used.
extern QString HaeTunnisteAina;
// The largest document identifier known to be in use, and the ledger-row
// identifier handed out last; each belongs to the billing database named
// beside it and starts again (0) when another database asks.
extern qint64 LaskuntunnisteLaskuri;
extern QString LaskuntunnisteLaskurinTietokanta;
extern qint64 ReskontratunnisteLaskuri;
extern QString ReskontratunnisteLaskurinTietokanta;
// A batch run's next document and ledger-row identifiers, and its record
// set on Laskuotsikot for the duplicate check.
extern QString EraAjonLaskuntunniste;
extern QString EraAjonReskontratunniste;
extern jet::Recordset EraAjonLaskuotsikot;
// The batch print's record sets on Reskontra and Tuoterivit, which reloading
// a stored invoice reads instead of opening the billing database itself.
extern jet::Recordset EraAjonReskontra;
extern jet::Recordset EraAjonTuoterivit;
// The customer and product card files held open through a batch run, so
// each document's counters reuse one connection and its prepared statements.
extern jet::Database EraAjonAsiakaskortisto;
extern jet::Database EraAjonTuotekortisto;

// --- Card files: the words of the register mode ---

// Set by AsetaSanat from KortistoTila: the mode word of captions and
// dialog titles ("asiakas", "tuote", "" in the quick card file), the mode's
// default register table and its card files' extension ("zoc", "zup", "z*").
extern QString KortistoSana;
extern QString KortistonPerustaulu;
extern QString KortistoPaate;

// --- Card files: what the row view's new-row check reads ---

// -1 while a CSV import adds rows to KortistoRs: no customer number is
// filled or tested.
extern int CsvTuontiKaynnissa;
// -1 while a DOS card file is merged into KortistoRs, and -1 in
// TuplavastausAnnettu once a duplicate number has been answered for the
// whole merge.
extern int YhdistaminenKaynnissa;
extern int TuplavastausAnnettu;

// --- Card files: merging another card file ---

// The table chosen in frmYhdistaTaulu, "" when the choice was cancelled.
extern QString YhdistettavaTaulu;

// --- Card files: address labels ---

// The window whose rows frmTarrat prints: "frmRajattu" or "frmRivitila".
extern QString TarrojenLahde;

// --- Page limits of reports ---

// Page limit of a user-defined printout run, 0 for none; the caller sets it
// (1 before a test print) and the run clears it however it ends.
extern int TulosteenSivuraja;
// Page limit of the statistics printed through se_RsPaperille, 0 for none;
// the statistics set it before the report and clear it afterwards. At a page
// break where the printer's page number has reached a limit above 0 the
// report prints no more rows and goes on to its sums and its end.
extern int TilastonSivuraja;


// --- Column lists ---

// The bottom margin of the column-list printer (LuetteloPaperille), set at
// every run and read by its page footer.
extern float LuettelonAlareuna;

// --- Pick lists of invoice entry ---

// A payment term of the customer card file's Maksuehdot, as text.
struct MaksuehtoRivi {
    QString Koodi;
    QString Teksti;
    bool operator==(const MaksuehtoRivi&) const = default;
};
// The payment terms in table order, read again whenever the customer pick
// list loads or is re-read (the old program's array started at 1).
extern QList<MaksuehtoRivi> MaksuehtoLista;

// --- Totals and payment terms of the document being entered ---

// One row of the VAT breakdown.
struct AlvKannanSummat {
    double Netto = 0;
    double Alv = 0;
    double Brutto = 0;
};
// The VAT breakdown of the document: 0-3 the classes KANTA1 .. KANTA4, 4 the
// 0 % class, 5 the tax-free class, 6 the totals.
extern std::array<AlvKannanSummat, 7> AlvErittelyTaulukko;
// The rates of the classes 0-3 of that breakdown where they are not the
// basic settings' KANTA1 .. KANTA4: a stored invoice printed again with its
// own breakdown (fe_ErittelynKanta). Empty: the class's rate is the setting.
extern std::array<QString, 4> AlvErittelynKannat;

// --- Saving a document ---

// The nine dunning and interest values of the stored version's ledger row
// (Monesko karhu .. Korkoprosentti), empty when it had none; a correction's
// new ledger row keeps them.
extern QList<vb::Variant> VanhanReskontranTiedot;
// The stored invoices listed by "Avaa vanha lasku...".
extern jet::Recordset AsiakirjaListaRs;

// --- Customer look-up of invoice entry ---

// -1 while a delivery look-up started by a billing look-up runs, and while
// a billing look-up started by a delivery look-up runs: neither starts the
// other again.
extern int ToimHakuKaynnissa;
extern int LaskHakuKaynnissa;
// -1 while the billing-address grid commits its cell as it loses the focus.
extern int FokusPalautetaan;

// --- Product rows and invoice entry's searches ---

// What the hit window frmLsHakutulos is for ("lask.os.", "toim.os.",
// "tuoterivi"), or the common search's context key.
extern QString HakuKonteksti;
// -1 when the next common search is shown without "&Näytä tulosjoukko" (the
// stored-invoice list searches only its own list); the caller clears it.
extern int HakuIlmanTulosjoukkoa;
// -1 while a search builds its hit list or a hit is being taken.
extern int HakutulosKasittelyssa;
// The dates of the stored order and delivery note the document was made
// from (the loaders set them with PohjanaTilaus and PohjanaLahete).
extern QString PohjanaTilauksenPaiva;
extern QString PohjanaLahetteenPaiva;

// --- Stock log ---

// The stock log vamuutos.log as prepared for the session: its path and the
// open database ("" and Nothing until prepared).
extern QString VarastolokinPolku;
extern jet::Database VarastolokiKanta;

// --- Printing in the other currency ---

// The company's currency unit and its "PENNINPYÖRISTYS" setting as they were
// before a print in the other currency; the print run puts them back.
extern QString VastarahaTallennettuYksikko;
extern QString VastarahaTallennettuPyoristys;
// Non-zero while a batch prints stored documents: the print run asks no
// question and saves nothing.
extern int TallennetunTulostus;

// --- Recording payments ---

// The payment date of the last payment saved in the payment window, proposed
// for the next one ("" when none); the ledger main window clears it when a
// series starts there.
extern QString MuistettuMaksupaiva;
// The running payment series: its work database "~aiemkir.tmp" and the
// updatable set on its table "Aiemmin kirjatut" (Nothing when no series runs).
extern jet::Database AiemminKirjatutKanta;
extern jet::Recordset AiemminKirjatutRs;
// --- Ledger: rows added by hand ---

// The Reskontratunniste of the ledger row added last by hand; the open
// list finds the new row by it after its rebuild.
extern QString LisattyTapahtumatunniste;
// --- Reference payments ---

// The run's work database "ktlapudb.tmp" ("" until LuoKTLapuDB made it).
extern QString KTLapuDB;
// The chosen reference-payment file, lower-cased ("" when none).
extern QString KTLtiedosto;
// The repeated-reference database EriytaTuplatapahtumat made ("" when none).
extern QString KTLtuplaDB;
// LueRaakaKTL's lines, numbered from 1 (index 0 unused).
extern QStringList KTLraakarivit;
// The chosen file's path as the file dialog gave it: the run deletes or
// moves the file by this one ("" when none).
extern QString KTLvalittuPolku;
// The chosen bank's default folder, path or pattern for the file dialog.
extern QString KTLoletuspolku;

// --- Backups ---

// The billing database the backup dialog works on, put by its callers.
extern QString ValittuTietokanta;
// The files a folder-copy run has listed in loput.sh (0 before the first).
extern int LoputAvattu;
// The script the run lists them in, "" until the first is listed.
extern QString LoputTiedosto;
// --- Invoice entry's report menu ---

// The report kind the period dialog frmJakso builds its title from; the
// caller sets it before showing the dialog ("" for none).
extern QString JaksoraportinLaji;

// --- Backups: the diskette method, the offer and the batch-run databases ---

// The billing database and the customer card file a batch run opened and
// left open; the backup offer closes them.
extern jet::Database EraAjonTietokanta;
extern jet::Database EraAjonAsiakastietokanta;
// The diskette run: the target folder ending with "/", the info file's
// path, the run's identifier ("" between runs), the current diskette's
// number, and whether an older backup may be overwritten (-1), which lasts
// for the program run.
extern QString LevykeKohde;
extern QString LevykeTietojaTiedosto;
extern QString LevykeTunniste;
extern int LevykeNumero;
extern int LevykeKorvausSallittu;

// --- Invoice entry's option dialogs ---

// The batch print's "Tulostetaan kaikille suoraveloituksen ennakkoilmoitus":
// -1 when frmEraAjo was accepted with it ticked, else 0.
extern int SuoraveloitusIlmoitusKaikille;

// --- Ledger: advances and invoices typed by hand ---

// The Reskontratunniste of the row KirjaaEnnakkosuoritus or LisaaLaskuKasin
// wrote last ("" after a cancel): the live-table windows find it after
// their rebuild.
extern QString LisattyReskontratunniste;

// --- E-letter dialogs ---

// The password typed in an e-letter dialog during this program run, by the
// dialog's state file in the company folder (YritysKansio + its name): never
// written to a file, and offered only in the company it was typed in.
extern QHash<QString, QString> EKirjeSalasanat;

// The card files' counters a save left as they were, its sum being past the
// money range, until they are told ("Tuote 1, Myyty kpl: ..."): a run tells
// them once at its end.
extern QStringList JaaneetLaskurit;

// Every value above back to what it holds when the program has just been
// loaded, before its start-up routine runs: the stamp's database and record
// set and the trace file let go of, the rest cleared or given its first
// value. A value added to this header is reset there too, and its test sets
// it.
void NollaaOhjelmatila();

} // namespace kolvek
