#pragma once
// The receivables-financing transfer file: 400-character records (batch,
// a buyer and an invoice record per saved invoice of a number range,
// trailer) in the ANSI code page with CR LF, written beside the target and
// put in place only when whole.

#include "einvoicing/common/laskuvali.h"

#include <QString>

namespace kolvek {

// What the dialog hands to the writer.
struct RahoitusAsetukset {
    QString laskusta, laskuun, tiedosto;
    // The box that gets the focus on a path whose folder does not exist.
    forms::TextBox* tiedostokentta = nullptr;
    QString sovellustunnus, myyjanYtunnus, sopimusnumero, rahoitusyhtio, siirtaja, siirtoluettelonnumero;
    QString salasana, rahyhtkohtv, okotieto1;
    // 0-4 the option of the frame "asiakkaan y-tunnus on asiakaskortistossa",
    // -1 none chosen (the whole Koodirivi).
    int ytunnuksenLahde = -1;
    JalkitoimiLaji jalkitoimi = JalkitoimiLaji::Ei;
    QString komento;
};

// The header and ledger values one invoice's two records need.
struct RahoitettavaLasku {
    QString asiakasnumero, ytunnus, nimi, osoite, paikka, puhelin;
    QString laskunnumero, paivamaara, erapaiva;
    double loppusumma = 0;
    QString kassaAlePvm;
    double kassaMk = 0;
};

// Running counts and totals for the trailer.
struct RahoitusSummat {
    int laskuja = 0, veloituksia = 0, hyvityksia = 0;
    double veloitukset = 0, hyvitykset = 0;
    void lisaa(double loppusumma);
};

// The records, each exactly 400 characters without its line end.
QString fe_RahoitusEraTietue(const RahoitusAsetukset& a, double luotu);
QString fe_RahoitusOstajaTietue(const RahoitusAsetukset& a, const RahoitettavaLasku& l);
QString fe_RahoitusLaskuTietue(const RahoitusAsetukset& a, const RahoitettavaLasku& l);
QString fe_RahoitusLoppuTietue(const RahoitusAsetukset& a, double luotu, const RahoitusSummat& s);

// The buyer's business ID from the customer card's values by the option.
QString fe_OstajanYtunnus(int lahde, const QString& koodirivi, const QString& toimitusosoite,
                          const QString& laskutusosoite, const QString& ytunnus);

// The application code: the box's text fitted to 4, "LA01" when empty.
QString fe_Sovellustunnus(const QString& teksti);

// A date text as yymmdd, "" when it is no date.
QString fe_VvKkPp(const QString& pvm);

// The digit fields are never cut. Why an invoice cannot go into the file
// as it is: its number wider than 7 digits (or negative), its amount or cash
// discount in cents wider than 12, or a cash discount below 0 (the field
// has no sign); "" when it can.
QString fe_RahoitusLaskuEiMahdu(const RahoitettavaLasku& l);
// Why the trailer's counts (6 digits) or totals in cents (13) cannot hold
// the sums; "" when they can.
QString fe_RahoitusSummatEiMahdu(const RahoitusSummat& s);
// Why a typed number of the batch record does not fit its 6 digits; "" when
// all do.
QString fe_RahoitusAsetuksetEiMahdu(const RahoitusAsetukset& a);

// Writes the file: Valmis when put in place, EiAloitettu when refused
// before any file (no name, a folder that does not exist, a typed number
// too long for its field), Keskeytetty when stopped (an earlier file of the
// name stays). Errors go to the caller. `luotu` is the file's creation
// moment (a day number), read once for the whole file. An invoice past what
// the program holds as money (fe_RajojenYliLaskut) gets no records and is
// told when the file is in place, as the batch print tells it
// (fe_KerroOhitetut), and so is one that fe_RahoitusLaskuEiMahdu refuses
// (fe_KerroKenttaanMahtumattomat). A count or total past the trailer's
// fields stops the run in a box, and no file is put in place.
Ajotulos fe_KirjoitaRahoitustiedosto(const RahoitusAsetukset& a, double luotu);

} // namespace kolvek
