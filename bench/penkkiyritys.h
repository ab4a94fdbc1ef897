#pragma once
// The company of the benchmarks: a company folder with its default settings,
// card files of N customers and M products, and billing databases of K
// invoices, written in one transaction each through prepared statements on
// the engine's own handle, so that a million invoices take seconds, not
// hours. Every number and amount follows from the index, so a benchmark can
// say what it expects without reading the files back.
//
//   penkki::Yritys yritys({.asiakkaita = 5000, .tuotteita = 2000});
//   kolvek::LaskutusTietokannanPolku = yritys.laskutuskanta({.laskuja = 10000});

#include "journals/invoicing/laskutuspaivakirja.h"
#include "platform/jet/database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace penkki {

// Customer i (1 to N) is number 1000 + i; product p (1 to M) 1000 + p.
QString asiakasnumero(int i);
QString tuotenumero(int p);
// The product of row r (0 to rows - 1) of invoice i (1 to K), 1 to M.
int rivinTuote(int i, int r, int tuotteita);
// Invoice i's reference, unique over the database (no check digit).
QString viitenumero(int i);
// Invoice i's total as its header and ledger row hold it, after the
// discount when it has one.
double loppusumma(int i, int rivejaLaskulla, int tuotteita, bool alennettu = false);

struct Kortistot {
    int asiakkaita = 0;
    int tuotteita = 0;
    // The payment terms of the customer file; empty: the card file's defaults.
    QList<QPair<QString, QString>> maksuehdot = {};
    // An index on the customers' Numero and the products' Tuotenumero, as an
    // office adds for a large card file.
    bool indeksit = false;
};

// What the ledger holds of each invoice.
enum class Reskontra {
    Ei,       // no ledger rows
    Avoin,    // one open row an invoice
    Maksettu, // open rows for the first share, then paid rows with their payment
};

struct Laskutus {
    int laskuja = 0;
    int rivejaLaskulla = 5;
    // The invoice number of invoice 1; the identifier of invoice i is i.
    int ensimmainenNumero = 1;
    int vuosi = 2025;
    // 1 to 12: every invoice dated in that month; 0: spread over the year.
    int kuukausi = 0;
    // Only the ledger: no headers, rows or VAT breakdowns.
    bool vainReskontra = false;
    // Shares of the invoices, spread evenly (0.1: every tenth). A receipt's
    // number ends in "K"; a discounted invoice has 10 off its header.
    double kuitteja = 0;
    double alennettuja = 0;
    Reskontra reskontra = Reskontra::Avoin;
    // With Maksettu: the share of invoices still open (the first ones), every
    // other of them half paid; a paid invoice has one or two history rows
    // before its paid row when `historia` is set.
    double avoimia = 0;
    bool historia = false;
    // Open advance payments (Tila "7") after the invoices' rows.
    int ennakoita = 0;
};

// The shape of the scale runs: K invoices of five rows, N = K / 20 customers
// and M = K / 100 products, a fifth of the ledger open.
struct Mittakaava {
    Kortistot kortistot;
    Laskutus laskutus;
};
Mittakaava mittakaava(int laskuja);

// The size of a scale run: KOLVEK_N when set (scripts/mittakaava runs a
// benchmark at 100,000 invoices through it), else `oletus`.
int koko(int oletus);

// The largest invoice number of digits only in a billing database of the
// shape (a receipt's number ends in "K"): the program's next number follows
// it. One less than the first number when there is none.
int suurinNumero(const Laskutus& laskutus);

class Yritys {
public:
    // Sets the program's folders (OhjelmaKansio, YritysKansio, TilapaisKansio
    // in a new temporary folder), the company's name and currency, writes
    // the default basic and ledger settings and makes the two card files the
    // settings name.
    explicit Yritys(const Kortistot& kortistot = {});
    Yritys(const Yritys&) = delete;
    Yritys& operator=(const Yritys&) = delete;

    // The company folder, ending in "/".
    QString kansio() const;
    const Kortistot& kortistot() const { return m_kortistot; }

    // A new billing database of the shape in the company folder; its path.
    // Invoice i is the customer ((i - 1) mod N) + 1.
    QString laskutuskanta(const Laskutus& laskutus, const QString& nimi = QStringLiteral("laskut.zeb")) const;

    // The main window and the invoice window on an empty document, over a
    // new, empty billing database "laskut.zeb" (LaskutusTietokannanPolku).
    // Connect the hooks the benchmark needs first.
    void avaaLaskuikkuna() const;

private:
    QTemporaryDir m_juuri;
    Kortistot m_kortistot;
};

// The program's main window (frmMDI), shown.
void naytaPaaikkuna();
// Whether the three register windows (frmRajattu, frmSelaustila,
// frmRivitila) are loaded and visible.
bool rekisterinIkkunatNakyvat();

// The company's customer card file taken into use as the register takes it:
// mode "asiakas" with its words, KortistoTietokanta and KortistoLahdetaulu
// set; the card file opened.
jet::Database asiakaskortistoKayttoon();

// How many of customers 1..n the register benchmarks' condition
// [Nimi] LIKE 'Asiakas 1*' takes ("Asiakas 1", "Asiakas 10", ...).
int ykkosellaAlkavia(int asiakkaita);

// What a register benchmark leaves at its end let go: the forms, the
// databases and KortistoRs.
void suljeKortisto();

// The invoicing journal by product rows of alku..loppu into polku, with the
// benchmarks' accounts (VAT 22/17/8 %, cost centres on).
kolvek::LaskPvkAsetukset tuoteriveittainAsetukset(const QString& alku, const QString& loppu, const QString& polku);

// Finvoice of the invoice numbers eka..vika into the file through the
// dialog's OK, with the benchmarks' seller and nothing done after.
void finvoiceDialogilla(const QString& eka, const QString& vika, const QString& tiedosto);

// A benchmark program's main: an offscreen QApplication, boxes answered by
// the seams, every error report printed, the benchmarks run, then `lopuksi`.
// Non-zero when a benchmark failed through raaka::hylkaa (raakasqlite.h).
int aja(int argc, char** argv, const std::function<void()>& lopuksi = {});

} // namespace penkki
