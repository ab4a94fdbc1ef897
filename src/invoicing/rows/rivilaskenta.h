#pragma once
// The arithmetic of one product row, apart from the database and the
// window: the row's fields go in with the column that was edited and the
// settings in force, the row as it is to be written comes out. The
// routines of tuoterivi.h read and write the record around it.

#include "platform/runtime/variant.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace kolvek {

// The columns of Tuoterivit in trividb.tmp, in the row grid's order.
enum TuoterivinSarake {
    TrTuotenumero = 0,
    TrTuoteryhma = 1,
    TrNimike = 2,
    TrMaara = 3,
    TrYksikko = 4,
    TrAhinta = 5,
    TrYhteensa = 6,
    TrAleProsentti = 7,
    TrAleMk = 8,
    TrNettoMk = 9,
    TrAlvProsentti = 10,
    TrAlvMk = 11,
    TrBruttoMk = 12,
    TrKpTili = 13,
    TrJarjestys = 14,
    TuoterivinSarakkeita = 15,
};

// The field names of the columns above.
const QStringList& TuoterivinKentat();
// The column of a field name, -1 for none.
int TuoterivinSarakeNimella(const QString& kentta);

// One row: its fields by column, Null for an empty field.
using Tuoterivi = std::array<vb::Variant, TuoterivinSarakkeita>;

// What the row arithmetic reads from the basic settings and the option
// dialogs' files.
struct RivilaskennanAsetukset {
    // HINNOITTELUTAPA "netto": prices and sums without VAT.
    bool nettohinnoittelu = false;
    // OLETUSALVKOODI and OLETUSYKSIKKÖKOODI as they stand.
    QString oletusAlvKoodi;
    QString oletusYksikko;
    // alvkaytt.oma optTekstirivi ("" when the file is missing).
    QString tekstirivi;
    // kolmkert.oma: chkKolmenKertolasku as stored, the minimum ticked and
    // its text, the result into the quantity.
    QString kolmenKertolasku;
    bool minimiveloitus = false;
    QString minimi;
    bool tulosMaaraan = false;
    // frmPorrasAle: ticked, and the column holding the steps.
    bool porrasAle = false;
    QString porrasAleKentta;
    // ntoahin.oma: chkLaske as stored, the target column, the decimals.
    QString nettoAhinta;
    QString nettoAhinnanKentta;
    QString nettoAhinnanDesimaalit;
    // maarbrsy.oma optAhinta is "True": a typed sum changes the a-price.
    bool summastaAhinta = false;
};

struct RivinTulos {
    // The row as it is to be written.
    Tuoterivi rivi;
    // The columns written, in the order they are written.
    QList<int> kirjoitetut;
    // A decimal count that Des refuses (it reports, the column gets "").
    std::optional<int> virheellisetDesimaalit;
};

// The row computed after an edit of column `sarake` (0-14). A division
// that cannot be made otherwise (a VAT rate of -100) raises error 11.
RivinTulos fe_LaskeTuoterivi(const Tuoterivi& rivi, int sarake, const RivilaskennanAsetukset& asetukset);
// The row back-calculated after a typed netto mk (9), alv % (10) or
// brutto mk (12).
RivinTulos fe_LaskeTuoteriviALV(const Tuoterivi& rivi, int sarake, const RivilaskennanAsetukset& asetukset);

// The net unit price text for the a-price and VAT rate with the decimal
// count of txtDesim; std::nullopt for a count Des refuses.
std::optional<QString> fe_NettoAhintaTekstina(double ahinta, double alv, const QString& desimaalit);

// The percent of steps such as "50% 4% 3%" taken one after another.
double fe_YhdistettyAlennus(const QString& portaat);

// The value with exactly that many decimals; a negative count is reported
// (5012) and gives "".
QString Des(double arvo, int desimaalit);

// The account for a row at the VAT rate: OLETUSTILI0 at 0 %, otherwise
// OLETUSTILIn of the last class n of 1-4 whose KANTAn is the rate.
// std::nullopt when the account stays: no rate, no class, or an empty
// account. `kannat` holds KANTA1-KANTA4, `tilit` OLETUSTILI0-OLETUSTILI4.
std::optional<QString> fe_KannanOletustili(const vb::Variant& alv, const QStringList& kannat,
                                           const QStringList& tilit);

// The product field that gives the unit price: `tkKentta` is ahinta.oma's
// lstTkKentta, `asiakkaanKentta` the text of the customer's field that
// lstAkKentta names (std::nullopt when none is named or the customer is not
// found), where "1"-"4" stand for Myyntihinta, Myyntihinta2, Myyntihinta3
// and OVH. A name that `onKentta` does not know as a product field falls
// back to lstTkKentta.
QString fe_AhinnanKentta(const std::optional<QString>& tkKentta, const std::optional<QString>& asiakkaanKentta,
                         const std::function<bool(const QString&)>& onKentta);

// A number read from a row's field as the arithmetic reads it: the field's
// text (Null as "") through yleisVal.
double fe_RivinLuku(const vb::Variant& kentta);

} // namespace kolvek
