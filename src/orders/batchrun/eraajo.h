#pragma once
// The frame of invoice entry's batch runs: the runs that fill many invoices
// into the entry window one after another and save each in loop mode.
//
// A run procedure is written as
//
//   AjaEraAjo(EraAjonLaji::Kerailylaskuta, [&](EraAjo& ajo) {
//       ...the run's own dialogs; a cancel returns before the start...
//       if (!ajo.aloita())
//           return;
//       for (...) {
//           UusiLasku();                 // or UusiLaskuSilmukassa
//           ...fill (eraajontaytto.h)...
//           ajo.tallennaLasku(true);     // true: a collective run
//       }
//       ajo.lopeta();
//       ...the closing message...
//   });
//
// Once started, the run ends the same way on every way out, an error or a
// stop by the user included: loop mode off (EraAjoKaynnissa 0), the
// document identifier counted afresh (the number not claimed), an empty
// document of the stage setting's kind, the normal mouse pointer. Otherwise
// the next invoice typed by hand would be saved in loop mode under the
// run's stale identifier, without its questions. Invoices saved before an
// error stay saved.
//
// The saves commit in groups (invoicing/saving/tallennusryhma.h). A group
// whose commit fails (another program reading the billing database past
// the wait), or whose number counter cannot be written, is taken back
// whole: its invoices are no longer counted as saved, the run's number
// counter goes back to the first of them, a save taken back with its group
// counts as refused, and the end of the run tells for which customers no
// invoice was saved, in the failure's words.
//
// The run's databases (EraAjonTietokanta, EraAjonLaskuotsikot and, when
// asked for, EraAjonAsiakastietokanta and EraAjonMaksuehdot) stay open after
// the end; the next start opens them anew and the backup offer closes them.

#include "invoicing/saving/tallennus.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kolvek {

// The six runs; each has its own error report.
enum class EraAjonLaji {
    Kerailylaskuta,             // collective invoicing of all notes
    KerailylaskutaValitut,      // collective invoicing of chosen notes
    Sarjalaskuta,               // serial invoicing (same or per-customer sum)
    SarjalaskutaMonirivinen,    // multi-row serial invoicing
    Osamaksulaskutus,           // instalment invoicing (reports its step)
    TuoLaskutTekstitiedostosta, // invoices from a text file
};

// Where a run's error is reported: call-site number, module and procedure
// name. The instalment run's procedure name carries the step it was in.
struct EraAjonVirhekohta {
    int kutsurivi = 0;
    QString moduuli;
    QString rutiini;
};
EraAjonVirhekohta EraAjonVirhekohdaksi(EraAjonLaji laji, int vaihe = 0);

class EraAjo {
public:
    explicit EraAjo(EraAjonLaji laji);
    // Ends a started run that was not ended (never throws).
    ~EraAjo();
    EraAjo(const EraAjo&) = delete;
    EraAjo& operator=(const EraAjo&) = delete;

    EraAjonLaji laji() const { return laji_; }

    // The start, after the run's dialogs were accepted. First an unsaved
    // document in the window is asked about as leaving it is
    // (fe_AsiakirjanSaaKorvata), except in the runs that bill that document
    // itself (serial invoicing of one template, the instalment run). Then
    // loop mode on, the first ledger-row and document identifiers reserved,
    // the billing database opened as EraAjonTietokanta with the snapshot
    // EraAjonLaskuotsikot of its Laskuotsikot; with `asiakastietokanta` also
    // the card file of "ASIAKKAAT" as EraAjonAsiakastietokanta and the
    // snapshot EraAjonMaksuehdot of its Maksuehdot. The shell's EraAjoAlkaa
    // is called and the hourglass shown. False when the question's Yes
    // stored nothing, or the identifiers could not be had (reported); the
    // run is then already ended, the document untouched, and must not go
    // on. Any other error goes to the run's handler.
    bool aloita(bool asiakastietokanta = false);
    // From a successful start until the end.
    bool kaynnissa() const { return kaynnissa_; }

    // The end: loop mode off, the document identifier counted afresh with
    // "silmukanlopetus", an empty document (UusiLasku without a marker), the
    // shell's EraAjoPaattyy, TallennusPeruttu cleared, the normal mouse
    // pointer. Once only; nothing when the run never started. A failure in
    // it is reported, not thrown.
    void lopeta();

    // The run number counter of the runs that number their invoices
    // themselves: SuurinLaskunnumero + 1 as plain digits, counted exactly
    // (laskettavanumero.h): no number past 15 digits is given, the run
    // stopping with LaskematonNumero, told at its end as a lock is.
    bool aloitaNumerolaskuri();
    QString numerolaskuri() const { return numerolaskuri_; }
    // Under the company's number lock, before each invoice takes its
    // number: when the company's counter file (lsno.oma, shared by the
    // company's periods) has reached the run's counter, the run's counter
    // goes on past it. So the run starts at the larger of its database's
    // largest number + 1 and the counter + 1, and passes over what another
    // program gives meanwhile; the run's own saves leave the counter below
    // it.
    void ohitaAnnetutNumerot();
    // The counter into the number cell (Ots1Tiedot row 0, grid redrawn);
    // the counter then becomes its numeric value plus one. A counter of the
    // company the program cannot count from (LaskematonNumero, naming it)
    // stops the run before any number is taken.
    void numeroLaskurista();

    // One invoice once filled: LaskeSummat, then TallennaLasku with
    // "silmukassa" and, in a collective run, "keräilylaskutus". True when
    // it was saved; false when the save was refused or failed
    // (TallennusPeruttu -1; a failure is reported by the save), or its
    // group was taken back.
    // `sallittuNumero`: a number in use the run's own question allowed.
    // `lahteet`: the delivery notes deleted with the invoice, in its own
    // transaction; when one no longer stands as read, nothing is saved and
    // TallennusLahteenVuoksiPeruttu tells so.
    bool tallennaLasku(bool kerailylaskutus = false, const QString& sallittuNumero = {},
                       const QList<Laskunlahde>& lahteet = {});
    // The invoices this run saved (and no group took back), and their
    // numbers in the order saved.
    int tallennettuja() const { return int(tallennetut_.size()); }
    QStringList tallennetut() const;

    // The step the instalment run is in, for its error report.
    void asetaVaihe(int vaihe) { vaihe_ = vaihe; }
    int vaihe() const { return vaihe_; }
    // A step the error handler runs before its report (the import closes
    // its file).
    void asetaVirhesiivous(std::function<void()> siivous) { virhesiivous_ = std::move(siivous); }

    // The run's error handling, for AjaEraAjo: the cleanup step, then the
    // current error reported under the run's call site. In the runs that
    // wait for the company's numbers (serial, instalment), another
    // workstation's lock held past the wait (fe_LukittuMuualla), and a
    // number the program cannot count (LaskematonNumero), is no fault: it
    // is kept for kerroLukosta, not reported.
    void raportoiVirhe();
    // After the run's end: such a lock or number told in a box in its own
    // words, with the run stopped. Nothing when none stopped it.
    void kerroLukosta();

private:
    // The saves of the run that a failed group commit took back are
    // dropped, as the billing database shows them.
    void tarkistaKumotut();

    struct Tallennettu {
        QString numero;
        double tunniste = 0;
        // Whom the invoice was for, as the user is told of it.
        QString asiakas;
    };

    EraAjonLaji laji_;
    bool kaynnissa_ = false;
    bool aloitettu_ = false;
    int vaihe_ = 0;
    QList<Tallennettu> tallennetut_;
    QStringList kumotut_;
    QString kumoamisenSyy_;
    QString numerolaskuri_;
    std::function<void()> virhesiivous_;
    // The words of the lock or number that stopped the run, until told,
    // and whether a later try may do (a lock).
    QString lukittu_;
    bool yritaUudelleen_ = true;
};

// Runs a run procedure: `runko` under the run's error handler (reported as
// the error table says, then left), and the run's end after it on every
// way out, then the box of a lock that stopped it (kerroLukosta). The
// numbers of the invoices the run saved, as they stand after its end.
// Basic settings that cannot be read refuse the run before `runko`
// (fe_PerustiedotLuettavissa, told), which then saves nothing.
QStringList AjaEraAjo(EraAjonLaji laji, const std::function<void(EraAjo&)>& runko);

} // namespace kolvek
