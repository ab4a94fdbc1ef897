/*
 * Computes a product row from its fields, the edited column and the settings alone.
 * fe_LaskeTuoterivi works forward from quantity, unit, price and discount to net, VAT and gross;
 * fe_LaskeTuoteriviALV works back from a typed net, rate or gross to the price or the discount.
 * Both read the row passed in, fill a copy and note in kirjoitetut the order in which the columns
 * are to be written. The remaining functions give the net price text, the combined discount, the
 * default account and the price field.
 */
#include "invoicing/rows/rivilaskenta.h"

#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/teksti.h"

#include <cmath>

namespace kolvek {

namespace {

// The field as text, Null as "".
QString teksti(const vb::Variant& kentta)
{
    return kentta.isBlank() ? QString() : vb::CStr(kentta);
}

bool eiTuotenumeroa(const Tuoterivi& rivi)
{
    return vb::Trim(teksti(rivi[TrTuotenumero])).isEmpty();
}

// The old division: by zero it is run-time error 11 (a double division
// would give an infinity that the rounding turns into a plausible amount).
double jaettu(double osoittaja, double nimittaja)
{
    if (nimittaja == 0)
        vb::raise(11);
    return osoittaja / nimittaja;
}

// Differences of cents carry no binary noise into the stored amounts.
double erotus(double a, double b)
{
    return KaksDes(a - b);
}

double oletusAlv(const RivilaskennanAsetukset& asetukset)
{
    return yleisVal(fe_IlmanProsenttimerkkia(asetukset.oletusAlvKoodi));
}

// The quantity with the default of 1: an empty quantity on a row that holds
// some amount.
double maaraOletuksin(const Tuoterivi& rivi)
{
    // A typed 0 is kept; only a blank quantity becomes 1, and only if some amount on the row is
    // not zero. Blank with a price of 5 gives 1, while a wholly empty row stays at 0.
    const double maara = fe_RivinLuku(rivi[TrMaara]);
    if (maara != 0 || !rivi[TrMaara].isBlank())
        return maara;
    for (const int s : {TrMaara, TrAhinta, TrYhteensa, TrAleProsentti, TrAleMk, TrNettoMk, TrAlvProsentti, TrAlvMk,
                        TrBruttoMk}) {
        if (fe_RivinLuku(rivi[s]) != 0)
            return 1;
    }
    return maara;
}

// The net unit price into its column when the setting asks for it.
void nettoAhinta(RivinTulos& tulos, double ahinta, double alv, const RivilaskennanAsetukset& asetukset)
{
    if (asetukset.nettoAhinta != QLatin1String("1"))
        return;
    // A column the row does not have gets nothing (the dialog asks for one).
    const int sarake = TuoterivinSarakeNimella(vb::Trim(asetukset.nettoAhinnanKentta));
    if (sarake < 0)
        return;
    const std::optional<QString> arvo = fe_NettoAhintaTekstina(ahinta, alv, asetukset.nettoAhinnanDesimaalit);
    if (!arvo)
        tulos.virheellisetDesimaalit = int(vb::Int(fe_yleisval(asetukset.nettoAhinnanDesimaalit)));
    tulos.rivi[sarake] = vb::Variant(arvo.value_or(QString()));
    tulos.kirjoitetut << sarake;
}

QString desMuoto(int desimaalit)
{
    return QStringLiteral("0.") + QString(desimaalit, QLatin1Char('0'));
}

} // namespace

const QStringList& TuoterivinKentat()
{
    // The position in the list is the column number, so the order has to follow the enum
    // TuoterivinSarake.
    static const QStringList kentat = {
        QStringLiteral("Tuotenumero"), QStringLiteral("Tuoteryhmä"), QStringLiteral("Nimike"),
        QStringLiteral("Määrä"),       QStringLiteral("Yksikkö"),    QStringLiteral("a-hinta"),
        QStringLiteral("yhteensä mk"), QStringLiteral("ale %"),      QStringLiteral("ale mk"),
        QStringLiteral("netto mk"),    QStringLiteral("alv %"),      QStringLiteral("alv mk"),
        QStringLiteral("brutto mk"),   QStringLiteral("kp-tili"),    QStringLiteral("Järjestys")};
    return kentat;
}

int TuoterivinSarakeNimella(const QString& kentta)
{
    if (kentta.isEmpty())
        return -1;
    const QStringList& kentat = TuoterivinKentat();
    for (int i = 0; i < kentat.size(); ++i) {
        if (kentat.at(i).compare(kentta, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

double fe_RivinLuku(const vb::Variant& kentta)
{
    if (kentta.isBlank())
        return 0;
    return yleisVal(vb::CStr(kentta));
}

RivinTulos fe_LaskeTuoterivi(const Tuoterivi& rivi, int sarake, const RivilaskennanAsetukset& asetukset)
{
    // The result starts as a copy, so columns not computed here, such as the account, pass through
    // unchanged.
    RivinTulos tulos{rivi, {}, std::nullopt};
    Tuoterivi& uusi = tulos.rivi;

    // 1-2: the rate and unit of a row without a rate.
    vb::Variant alvTeksti = rivi[TrAlvProsentti];
    vb::Variant yksikko = rivi[TrYksikko];
    if (alvTeksti.isBlank()) {
        if (eiTuotenumeroa(rivi)) {
            // Only the text "False" turns this off; a missing file gives "" and so a rate of 0 for
            // a row without a product number.
            if (asetukset.tekstirivi != QLatin1String("False")) {
                alvTeksti = vb::Variant(QStringLiteral("0"));
            } else {
                alvTeksti = vb::Variant(fe_IlmanProsenttimerkkia(asetukset.oletusAlvKoodi));
                if (yksikko.isBlank())
                    yksikko = vb::Variant(asetukset.oletusYksikko);
            }
        } else {
            alvTeksti = vb::Variant(fe_IlmanProsenttimerkkia(asetukset.oletusAlvKoodi));
        }
    }

    // 3-5: quantity, price and the unit factor.
    double maara = maaraOletuksin(rivi);
    const double ahinta = fe_RivinLuku(rivi[TrAhinta]);
    const QString yksikkoTeksti = teksti(rivi[TrYksikko]);
    // Taken from the row as it came in, so a default unit filled in above does not act as a factor
    // in this round.
    double kerroin = yleisVal(yksikkoTeksti);
    double yhteensa = 0;
    if (kerroin == 0 || asetukset.kolmenKertolasku != QLatin1String("1")) {
        yhteensa = KaksDes(maara * ahinta);
    } else {
        // With "2*3*4" the factor is 24. The first two parts must be non-zero for the product to
        // be used, and the fourth counts only after a non-zero third. The minimum applies to such
        // products alone: a minimum of 10 turns the 6 of "2*3" into 10.
        if (yksikkoTeksti.contains(QLatin1Char('*'))) {
            double tekijat[4];
            for (int i = 0; i < 4; ++i)
                tekijat[i] = fe_yleisval(fe_Kentta(yksikkoTeksti, i + 1, QStringLiteral("*")));
            if (tekijat[0] != 0 && tekijat[1] != 0) {
                kerroin = tekijat[0] * tekijat[1];
                if (tekijat[2] != 0) {
                    kerroin *= tekijat[2];
                    if (tekijat[3] != 0)
                        kerroin *= tekijat[3];
                }
                if (asetukset.minimiveloitus) {
                    const double minimi = fe_yleisval(asetukset.minimi);
                    if (kerroin < minimi)
                        kerroin = minimi;
                }
            }
        }
        // With quantity 3, price 10, unit "2*3" and no minimum, the result in the quantity gives
        // quantity 6 and sum 60, the typed 3 being replaced; otherwise the quantity stays 3 and
        // the sum is 180.
        if (asetukset.tulosMaaraan) {
            maara = kerroin;
            yhteensa = KaksDes(maara * ahinta);
        } else {
            yhteensa = KaksDes(maara * ahinta * kerroin);
        }
    }

    // 6-7: the row discount.
    double aleProsentti = 0;
    double aleMk = 0;
    const int porrasSarake = asetukset.porrasAle ? TuoterivinSarakeNimella(vb::Trim(asetukset.porrasAleKentta)) : -1;
    // Steps come first, whichever column was edited. Otherwise a typed amount decides the percent,
    // 30 on a sum of 200 giving 15, and after any other edit the percent decides the amount.
    if (porrasSarake >= 0) {
        aleProsentti = fe_YhdistettyAlennus(teksti(rivi[porrasSarake]));
        aleMk = KaksDes(yhteensa * aleProsentti / 100);
    } else if (sarake == TrAleMk) {
        aleMk = fe_RivinLuku(rivi[TrAleMk]);
        // No sum to take the amount from: no percent either.
        aleProsentti = yhteensa != 0 ? KaksDes(jaettu(100 * aleMk, yhteensa)) : 0;
    } else {
        aleProsentti = fe_RivinLuku(rivi[TrAleProsentti]);
        aleMk = KaksDes(yhteensa * aleProsentti / 100);
    }
    const double summa = erotus(yhteensa, aleMk);

    // 8-9: the rate and the VAT.
    double alv = yleisVal(teksti(alvTeksti));
    // A row without a product number that has a sum after one of these edits takes the default
    // rate, even over a rate already on the row or the 0 given to text rows above.
    if ((sarake == TrMaara || sarake == TrYksikko || sarake == TrAhinta) && summa != 0 && eiTuotenumeroa(rivi))
        alv = oletusAlv(asetukset);
    double netto = 0;
    double alvMk = 0;
    double brutto = 0;
    // At 24 % a net sum of 100 gives VAT 24 and gross 124; a gross sum of 124 gives VAT 24 and net
    // 100. In the gross case net is what the rounded VAT leaves, so the two add up to the gross.
    if (asetukset.nettohinnoittelu) {
        netto = summa;
        alvMk = KaksDes(netto * alv / 100);
        brutto = KaksDes(netto + alvMk);
    } else {
        brutto = summa;
        alvMk = KaksDes(jaettu(brutto * alv, 100 + alv));
        netto = erotus(brutto, alvMk);
    }

    // 10: written in this order.
    uusi[TrMaara] = vb::Variant(maara);
    uusi[TrYksikko] = yksikko;
    uusi[TrAhinta] = vb::Variant(ahinta);
    tulos.kirjoitetut << TrMaara << TrYksikko << TrAhinta;
    // After the unit, because the unit column may be the chosen target and the price text has to
    // win there.
    nettoAhinta(tulos, ahinta, alv, asetukset);
    uusi[TrYhteensa] = vb::Variant(yhteensa);
    uusi[TrAleProsentti] = vb::Variant(aleProsentti);
    uusi[TrAleMk] = vb::Variant(aleMk);
    uusi[TrNettoMk] = vb::Variant(netto);
    uusi[TrAlvProsentti] = vb::Variant(alv);
    uusi[TrAlvMk] = vb::Variant(alvMk);
    uusi[TrBruttoMk] = vb::Variant(brutto);
    tulos.kirjoitetut << TrYhteensa << TrAleProsentti << TrAleMk << TrNettoMk << TrAlvProsentti << TrAlvMk
                      << TrBruttoMk;
    return tulos;
}

RivinTulos fe_LaskeTuoteriviALV(const Tuoterivi& rivi, int sarake, const RivilaskennanAsetukset& asetukset)
{
    RivinTulos tulos{rivi, {}, std::nullopt};
    Tuoterivi& uusi = tulos.rivi;

    // 1-2: net, rate and gross from the typed column.
    double netto = 0;
    double alv = fe_RivinLuku(rivi[TrAlvProsentti]);
    double brutto = 0;
    // A changed rate holds the net when prices are net and the gross when they are not; a typed
    // net or gross is itself held. Gross 124 at 24 % gives net 100.
    if (sarake == TrNettoMk || (sarake == TrAlvProsentti && asetukset.nettohinnoittelu)) {
        netto = fe_RivinLuku(rivi[TrNettoMk]);
        brutto = KaksDes(netto * (100 + alv) / 100);
    } else {
        brutto = fe_RivinLuku(rivi[TrBruttoMk]);
        netto = KaksDes(jaettu(brutto * 100, 100 + alv));
    }
    const double alvMk = erotus(brutto, netto);
    const double summa = asetukset.nettohinnoittelu ? netto : brutto;

    // 3-5: quantity, price, sum and discount.
    const double maara = maaraOletuksin(rivi);
    double ahinta = fe_RivinLuku(rivi[TrAhinta]);
    double yhteensa = 0;
    double aleMk = 0;
    double aleProsentti = 0;
    // The typed sum is explained by either the price or the discount. Sum 90 with quantity 4 gives
    // price 22.5 and no discount the first way; the second keeps the price, and an earlier sum of
    // 100 gives a discount of 10, or 10 %.
    if (sarake != TrAlvProsentti) {
        if (asetukset.summastaAhinta) {
            // Without a quantity the price cannot follow: it stays.
            if (maara != 0)
                ahinta = NeljaDes(jaettu(summa, maara));
            yhteensa = summa;
        } else {
            yhteensa = fe_RivinLuku(rivi[TrYhteensa]);
            if (yhteensa != 0) {
                aleMk = erotus(yhteensa, summa);
                aleProsentti = KaksDes(jaettu(100 * aleMk, yhteensa));
            }
        }
    } else if (ahinta != 0) {
        // After a rate change the sum is computed anew from quantity and price, and the discount
        // becomes what separates it from the held net or gross.
        ahinta = NeljaDes(ahinta);
        const double kerroin = yleisVal(teksti(rivi[TrYksikko]));
        yhteensa = kerroin != 0 ? KaksDes(maara * ahinta * kerroin) : KaksDes(maara * ahinta);
        aleMk = erotus(yhteensa, summa);
        // A priced row without a quantity has no sum to take a percent of.
        aleProsentti = yhteensa != 0 ? KaksDes(jaettu(100 * aleMk, yhteensa)) : 0;
    }

    // 6: the unit is not touched.
    uusi[TrMaara] = vb::Variant(maara);
    uusi[TrAhinta] = vb::Variant(ahinta);
    uusi[TrYhteensa] = vb::Variant(yhteensa);
    tulos.kirjoitetut << TrMaara << TrAhinta << TrYhteensa;
    nettoAhinta(tulos, ahinta, alv, asetukset);
    uusi[TrAleProsentti] = vb::Variant(aleProsentti);
    uusi[TrAleMk] = vb::Variant(aleMk);
    uusi[TrNettoMk] = vb::Variant(netto);
    uusi[TrAlvProsentti] = vb::Variant(alv);
    uusi[TrAlvMk] = vb::Variant(alvMk);
    uusi[TrBruttoMk] = vb::Variant(brutto);
    tulos.kirjoitetut << TrAleProsentti << TrAleMk << TrNettoMk << TrAlvProsentti << TrAlvMk << TrBruttoMk;
    return tulos;
}

std::optional<QString> fe_NettoAhintaTekstina(double ahinta, double alv, const QString& desimaalit)
{
    // A price of 12.40 at 24 % gives 10. A rate of -100 makes the divisor 0 and raises error 11.
    const double hinta = jaettu(ahinta, 1 + alv / 100);
    const int d = int(vb::Int(fe_yleisval(desimaalit)));
    if (d == -1)
        return vb::CStr(hinta);
    if (d == 0 || d == 2)
        return vb::Format(vb::Variant(KaksDes(hinta)), QStringLiteral("0.00"));
    if (d < 0)
        return std::nullopt;
    return vb::Format(vb::Variant(hinta), desMuoto(d));
}

double fe_YhdistettyAlennus(const QString& portaat)
{
    if (vb::Trim(portaat).isEmpty() || fe_yleisval(portaat) == 0)
        return 0;
    double jaljella = 100;
    for (int i = 1; i <= 10; ++i) {
        const QString porras = fe_Kentta(portaat, i, QStringLiteral(" "));
        if (porras.isEmpty())
            break;
        // Each step takes its share of what the earlier ones left: "50% 4% 3%" goes 100, 50, 48,
        // 46.56 and so gives 53.44. The sign is dropped, so "-50%" counts as 50, and reading ends
        // at the first empty step or after ten.
        jaljella *= 1 - std::fabs(fe_yleisval(porras)) / 100;
    }
    return KaksDes(100 - jaljella);
}

QString Des(double arvo, int desimaalit)
{
    return arvoSuojattu(5012, "LsLaskunSyotto", "Des", OsoitinPalautetaan, QString(), [&] {
        // Raised inside the guard, so the caller gets the "" passed to it rather than the error.
        if (desimaalit < 0)
            vb::raise(5);
        return vb::Format(vb::Variant(arvo), desMuoto(desimaalit));
    });
}

std::optional<QString> fe_KannanOletustili(const vb::Variant& alv, const QStringList& kannat, const QStringList& tilit)
{
    const QString alvTeksti = teksti(alv);
    if (vb::Trim(alvTeksti).isEmpty())
        return std::nullopt;
    const double kanta = yleisVal(alvTeksti);
    QString tili;
    if (kanta == 0) {
        tili = tilit.value(0);
    } else {
        int luokka = 0;
        // No break on a match, so with equal rates the last class wins. Rate 0 was dealt with
        // above, so a KANTA that reads as 0 cannot match here.
        for (int n = 1; n <= 4; ++n) {
            if (yleisVal(kannat.value(n - 1)) == kanta)
                luokka = n;
        }
        if (luokka == 0)
            return std::nullopt;
        tili = tilit.value(luokka);
    }
    if (tili.isEmpty())
        return std::nullopt;
    return tili;
}

QString fe_AhinnanKentta(const std::optional<QString>& tkKentta, const std::optional<QString>& asiakkaanKentta,
                         const std::function<bool(const QString&)>& onKentta)
{
    const QString oletus = vb::Trim(tkKentta.value_or(QString()));
    if (!asiakkaanKentta)
        return oletus;
    QString kentta = vb::Trim(*asiakkaanKentta);
    if (kentta == QLatin1String("1"))
        kentta = QStringLiteral("Myyntihinta");
    else if (kentta == QLatin1String("2"))
        kentta = QStringLiteral("Myyntihinta2");
    else if (kentta == QLatin1String("3"))
        kentta = QStringLiteral("Myyntihinta3");
    else if (kentta == QLatin1String("4"))
        kentta = QStringLiteral("OVH");
    // The codes are already names by now, so a product register without OVH, for instance, also
    // falls back. The default itself is not tested with onKentta, and it is "" when tkKentta is
    // missing.
    return !kentta.isEmpty() && onKentta(kentta) ? kentta : oletus;
}

} // namespace kolvek
