#pragma once
// Layout templates (.lom) and the document print run: the page count, the
// page pass that reads a template line by line onto the 80-column grid, and
// the run with its copies, paper bins, copy text and accept question.
//
// Field codes ("@"/"#" tokens, row slots included) go to the TulostaKenttakoodi
// hook (TulostaMuuttuja); constant texts to TulostaVakioteksti. The row
// printers' state (RiviTila) is filled per copy and page from the run's.

#include "printouts/documents/tuoterivitulostus.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kolvek {

// The print-run state that the field-code, row and total printers share.
struct Tulostusajo {
    int SivujaYhteensa = 0;
    int RivipaikatViimeinen = 0;
    int RivipaikatMuut = 0;
    int YhteenvetoPaikat = 0;
    int SivunRivipaikka = 0;
    bool SiirtoTehty = false;
    bool RivialueSuljettu = false;
    bool LoppusummatTulostettu = false;
    int OhitettavatPaikat = 0;
    bool VainViimeisellaOhitus = false;
    bool LisapaikkaTila = false;
    bool LaheteTyhjennys = false;
    bool EiRivinvaihtoa = false;
    QString LihavointiTila; // "" bold constant texts, "2" regular
    QString ValistysTila;   // "" grid columns, "2" flowing text
    bool EanRiveille = false;
    int TulostusKesken = 0;
    int SivunumeroNyt = 0;
    // The one page of a "@DYNRIVI" document runs on over the sheets it
    // takes: their number (0 for other templates), and the printer's page
    // where the page being printed began.
    int DynaamisetArkit = 0;
    int SivunAlkuarkki = 1;
    QString TulostuksenVaihe;
    QString EraAjonMerkki; // "", "1234", "1235"

    // The document of the run: its type and the figures the page count needs.
    enum Tyyppi { Lasku, Kuitti, Tilaus, Lahete };
    Tyyppi AsiakirjanTyyppi = Lasku;
    int Rivimaara = 0;
    double Alennus = 0;    // discount amount (SummaTiedot row 2)
    double Pyoristys = 0;  // rounding (SummaTiedot row 4)
};
extern Tulostusajo Tulostus;

// The lines of a template or text file; one that cannot be read is named
// in one message ("Lomakesovitusta '…' ei voi avata.") and gives nothing;
// `missaAsetettu` (fe_MissaPolkuAsetetaan) follows it, telling where the
// setting that names the file is set.
std::optional<QStringList> LueLomakesovitus(const QString& polku, const QString& missaAsetettu = {});

// The page count of a template for the document in Tulostus. False (with one
// message) when the template cannot be read, is longer than its page (a
// line whose text would print below the printable area, fe_LomakeEiMahdu)
// or has too few row lines for the document; then nothing is to be
// printed. An own form (`omaLomake`) gets pages for its rows only: no page
// is added for the summary.
// `missaAsetettu` as LueLomakesovitus's.
bool AlustaTulostusLuvut(const QString& lomakesovitus, bool omaLomake = false, const QString& missaAsetettu = {});

// The lines (numbered from 1) of a template's last page whose text, or
// rule, would fall below the printable area of the printer's paper, for
// the document in Tulostus; none for endless rows ("@DYNRIVI").
QList<int> fe_SivunAlleJaavatRivit(const QStringList& rivit, bool omaLomake = false);
// The words that tell such a form: its path and the lines, with their text.
QString fe_LomakeEiMahdu(const QString& polku, const QStringList& rivit, const QList<int>& alla);


// What the run needs to know of the document and the window.
struct TulostettavaAsiakirja {
    Tulostusajo::Tyyppi tyyppi = Tulostusajo::Lasku;
    int rivimaara = 0; // the rows below when given, else only their number
    QList<TulostettavaRivi> rivit;
    double alennus = 0;
    double pyoristys = 0;
    QString lomakesovitus; // template path, already through fe_Verkkolomakesovitus
    QString missaAsetettu; // where the template's setting is set (fe_MissaPolkuAsetetaan), or ""
    int kopiot = 1;
    int laskulokero = 0; // bins; 0 = bin 1
    int kopiolokero = 0;
    QString kopioteksti;
    bool tallennetunTulostus = false; // batch of stored documents: no question
    // Refused before the run (told already): nothing is printed or asked.
    bool torjuttu = false;
    QDate paivays; // the document's date, for the old-date warning
    bool eanRiveille = false;      // EAN barcodes on the rows (eanlaskuun.oma)
    bool hintaLahetteelle = false; // unit price on delivery-note rows (tilahriv.oma)
    // Run once on every way out of the run, errors included, before the
    // question: a print in the other currency puts the rows back here.
    std::function<void()> kopioidenJalkeen;
    // Yes to the question: saves; answers false when the user cancelled.
    std::function<bool()> tallenna;
    // After a save: the window starts a new document.
    std::function<void()> uusiAsiakirja;
    // An own form: the template the user chose at print time, named to the
    // field codes (an unknown code's message names it). Its lines are read
    // as they stand (no "@DYNRIVI", "@TOISTORIVIT", "@NIMIKE(*)" or
    // "@VAIHTO" lines, a tab is part of its word), a delivery note's
    // extra-row section prints as text on every page, a page is added only
    // for rows still to print, and the bins, the bank barcode, the batch
    // marker and EanRiveille are left alone.
    // Errors are reported under "TulostaLomake" (5008).
    QString omalomake;
};

// How the copies went.
enum class Tulostustulos {
    Tulostettu,  // every copy printed (none when none were asked for)
    EiRiveja,    // a document without rows: nothing printed
    Kesken,      // a batch run goes on with the job at its next document
    Epaonnistui, // a refused document or start, a template that fails, an error or a printer failure: told, job ended
};

// Prints every copy, each its own job; asks nothing.
Tulostustulos TulostaKopiot(const TulostettavaAsiakirja& asiakirja);

// The driver: prints every copy, then asks the accept question. Answers
// whether the document was saved.
bool TulostaLasku2(const TulostettavaAsiakirja& asiakirja);

// The accept question by document type; Yes saves (`tallenna`) under the
// hourglass and, unless the save was cancelled, starts a new document
// (`uusiAsiakirja`). Answers whether the document was saved.
bool KysyJaTallenna(const TulostettavaAsiakirja& asiakirja);

// The settings part of a document of the type: template path (through
// fe_Verkkolomakesovitus), copies, bins and the copy text.
TulostettavaAsiakirja AsiakirjaAsetuksista(Tulostusajo::Tyyppi tyyppi);

// The old-date warning of the print button (aikaraja.oma): false when the
// user chose not to print. Today is the program clock's unless given.
bool VanhaPaivaysHyvaksytty(const QDate& paivays);
bool VanhaPaivaysHyvaksytty(const QDate& paivays, const QDate& tanaan);

// The print button: the old-date warning, the guard against a second click during a run (reset on
// every exit), then the run.
void TulostaPainikkeesta(const TulostettavaAsiakirja& asiakirja);
// The same around any print: the invoice window's button passes its dispatch.
void TulostaPainikkeesta(const QDate& paivays, const std::function<void()>& tulosta);

// The question after a print, by document type.
QString HyvaksymisKysymys(Tulostusajo::Tyyppi tyyppi);

} // namespace kolvek
