#pragma once
// The printing stage that account statements and payment reminders share:
// page passes over the document's template (re-read on every page), row
// slots and marker sections, the "@000" last-page text, the inserted text
// file, the field codes, the carried sums and the page number.
//
// Before printing, the page count runs the same decisions as the printing:
// a page is the last one when its remaining rows and the sum block fit its
// slots; a page before it never prints the sum block.

#include "platform/jet/recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kolvek {

class RsTuloste;

struct RsSarake {
    double leveys = 0; // cm
    QString otsikko;
    bool oikealle = false; // amounts and numbers end at the right edge
};

// What tells a statement from a reminder.
struct RsAsiakirja {
    bool muistutus = false;
    QString lomakeAsetus;  // ledger setting naming the template
    QString rivikoodi;     // "TILIOTERIVI" (without "@")
    QString otsikkokoodi;  // "TILIOTEOTSIKOT"
    QString merkkikoodi;   // "@000TILIOTERIVI"
    QString tekstikoodi;   // "@TILIOTETEKSTI"
    QString tekstinAlku;   // "Tiliotetekstissä "
    int varaus = 2;        // R: slots the sum block claims
    QList<RsSarake> sarakkeet;
    int avoinSarake = 0, korkoSarake = 0, yhteensaSarake = 0;
    QString rivinimi;      // "TulostaTilioterivi"
    int rivikohta = 0;
    QString siirtonimi;    // "TulostaTilioteSiirtosummat"
    int siirtokohta = 0;
    QString laskentanimi;  // "AlustaTilioteLuvut"
    int laskentakohta = 0;
    // Prints the row at the selection's current position (no line end) and
    // adds its amounts to the sums.
    std::function<void(RsTuloste&)> rivi;
    // The headings and the sum block; each reports its own failures.
    std::function<void(RsTuloste&)> otsikot;
    std::function<void(RsTuloste&)> summarivi;
    // The ledger setting naming the text file to insert.
    std::function<QString(RsTuloste&)> tekstiAsetus;
    // Every text setting the printout may insert (the page count keeps
    // room for the longest of their files).
    std::function<QStringList(RsTuloste&)> tekstiAsetukset;
    // Unset: the customer codes print the ledger row's columns as they
    // are. Set: it may fill in what the row lacks, given the row and its
    // values by code ("ASIAKKAANOSOITE").
    std::function<void(const jet::Recordset&, QHash<QString, QString>&)> asiakas;
};

// The page plan of a printout: whether each page is the last one is decided
// by the rows left, the slots S1 (last page) and S2 (others) and R.
// Empty when the template cannot hold one row and the sum block.
QList<int> RsSivusuunnitelma(int rivit, int s1, int s2, int varaus);

class RsTuloste {
public:
    RsTuloste(const RsAsiakirja& asiakirja, jet::Recordset& valinta);

    // Prints every page and ends the job. False when a failure ended the
    // printout (reported where it happened) or the template cannot hold the
    // document (one message); nothing more is printed then. Errors of the
    // run itself (files that cannot be read) go on to the caller.
    bool tulosta();

    // The selection and the running sums, for the document's printers.
    jet::Recordset& valinta() { return m_rs; }
    double avoinSumma = 0, korkoSumma = 0, yhteensaSumma = 0;
    int suurinKarhu = 0; // reminder: the highest reminder number printed

    // Column edges (cm) and printing a value into a column.
    double vasen(int sarake) const;
    double oikea(int sarake) const;
    void sarakkeeseen(int sarake, const QString& teksti);
    const RsAsiakirja& asiakirja() const { return m_a; }
    // Every column's heading, in the basic font and bold; no line end.
    void otsikot();

    // The page count: S1, S2 and P from the template and the selection.
    // False (reported under the document's call site) when the template
    // cannot be read.
    bool alustaLuvut();
    int s1() const { return m_s1; }
    int s2() const { return m_s2; }
    int sivuja() const { return int(m_suunnitelma.size()); }

    // Prints one field code at the current position (word with its "@"/"#").
    void TulostaMuistutusMuuttuja(const QString& sana);
    void rivipaikka();
    void siirtosummat();
    void RsTulostaSivunumero(int sivuja);

private:
    QString lomakepolku();
    bool tekstirivi(const QString& rivi) const;
    std::optional<qsizetype> pisinTeksti();
    // The template or text a ledger setting names; a file that cannot be
    // read is told naming where the setting is set.
    std::optional<QStringList> lueSovitus(const QString& asetus);
    QStringList luettava(const QString& asetus);
    void sivu(int p);
    void kasitteleRivi(QString rivi, const QStringList& rivit, qsizetype& kohta);
    void lisaaTeksti(const QStringList& rivit, qsizetype& kohta);
    bool sana(const QString& sana, bool loppuun);
    bool viimeinenSivu() const { return m_sivu >= sivuja(); }
    QString asiakkaanKentta(const QString& kentta) const;
    QHash<QString, QString> asiakkaanKentat() const;

    const RsAsiakirja& m_a;
    jet::Recordset& m_rs;
    QList<int> m_suunnitelma;
    int m_s1 = 0, m_s2 = 0;
    int m_rivit = 0;
    int m_sivu = 0;
    int m_riviNro = 0;
    int m_paikka = 0;
    bool m_sivuSiirretty = false;
    bool m_sivunRivitLoppu = false;
    bool m_summatTulostettu = false;
    bool m_merkkialue = false;
    bool m_viimeisenAlue = false;
    int m_kutistus = 0;
    bool m_eiAskelta = false;
    bool m_viiva = false;
    QHash<QString, QString> m_asiakas; // the first row's customer
};

} // namespace kolvek
