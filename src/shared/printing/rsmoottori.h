#pragma once
// The one engine behind every record-set report of rspaperille.h, for the
// files of this folder. Each entry point fills in its options and the run's
// inputs and calls se_RsMoottori.

#include "platform/jet/recordset.h"
#include "shared/printing/sarakekoodit.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace kolvek::rsmoottori {

enum class Tyhjana {
    Viesti,          // "Ei tulostettavia rivejä." titled "Tulostus ruudulle"
    ViestiOtsikolla, // the same titled with the report's title
    Hiljaa,          // nothing at all
    Tulostetaan,     // heading, rule and a sum row of zeros
};

enum class Otsikkolaji {
    Paa,        // se_RsPaperilleOtsikko
    EiEnddoc,   // se_RsPaperilleOtsikkoEiEnddoc
    Toinen,     // se_RsPaperilleOtsikkoToinen at y 1.0 after a page break
    RiviTaiPaa, // the heading row below the top of a page, else the page heading
    Viivoin,    // se_RsPaperilleOtsikkoViivoin
};

enum class Loppu {
    Summarivi,     // closing rule, sum row, closing texts
    EiSummarivia,  // y back up one line step; sums counted, not printed
    Erillinen,     // the run's own closing (journals)
};

enum class Leikkaus { Paa, Kopio }; // which cut-to-fit primitive prints the cells

struct Asetukset {
    int kutsurivi = 2029;
    QString nimi = QStringLiteral("se_RsPaperille");
    Tyhjana tyhjana = Tyhjana::Viesti;
    bool omaTyo = true;          // starts and ends its own job
    bool asetaTulostin = true;   // opaque text, geometry (a caller's job: scale and font only)
    float alareuna = 2.5f;
    bool kapeatOletusleveydet = false; // 0.3 cm less room, "0.00######"
    Otsikkolaji otsikko = Otsikkolaji::Paa;       // the first page's
    Otsikkolaji jatkoOtsikko = Otsikkolaji::Paa;  // after page breaks
    bool otsikkoAlussa = true;
    bool otsikkoVainSivunAlussa = false; // the first heading only at y = 0
    Tekstimuoto tekstimuoto = Tekstimuoto::Kieliriippumaton;
    bool muutAlueellisesti = false; // codes outside the grammar as CStr gives them
    bool koodiKaksi = false;
    bool kuusiDesimaalia = false;
    bool erotusLihava = false;
    bool ensimmainenLeikkaamatta = false;
    bool mittari = false;
    bool viivoin = false;
    bool katkoviivaSummalle = false;
    bool sivuraja = false;          // TilastonSivuraja
    Leikkaus leikkaus = Leikkaus::Paa;
    Loppu loppu = Loppu::Summarivi;
    int loppuvara = 2;              // text heights the closing test keeps free
    double valiLopussa = 0;         // line steps down after the sum row
};

// What a run works on; the lists are the caller's variables.
struct Ajo {
    jet::Recordset* rs = nullptr;
    QString otsikko, alaotsikko1, alaotsikko2;
    QString lopputeksti[3];
    QString otsikot;
    QString* leveydet = nullptr;
    QString* koodit = nullptr;
    int fonttikoko = 10;
    QString fonttinimi;
    bool eiViestia = false;
    bool vaaka = false;

    // Filled by the engine.
    QList<Sarake> sarakkeet;
    std::vector<double> summat;
    // Called for every cell of a shown column after it is printed: the
    // column, its text as printed. And after each record.
    std::function<void(const Sarake&, const QString&)> solussa;
    std::function<void()> rivinJalkeen;
    // The closing of Loppu::Erillinen; the job is ended by the engine after it.
    std::function<void(Ajo&)> lopuksi;
};

// A run over the record set with the caller's lists (the widths and codes
// filled in the caller's variables).
Ajo ajoksi(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1, const QString& alaotsikko2,
           const QString& otsikot, QString& leveydet, QString& koodit, int fonttikoko, const QString& fonttinimi);

// Runs the report under the options' handler.
void se_RsMoottori(const Asetukset& a, Ajo& ajo);

// The report heading of the kind at the current page, each under its own
// handler; for the engine's page breaks.
void se_RsOtsikkoLajina(Otsikkolaji laji, Ajo& ajo);

// The line step of the current font.
double riviaskel();
// The printer's text height of "dq".
double naytekorkeus();
// True while the job is alive.
bool tyoKaynnissa();

} // namespace kolvek::rsmoottori
