/*
 * Turns the free text of a payment term into a due date, a cash-discount date and a discounted
 * amount. A customer's code is first swapped for its term text in header row 2; the due date is
 * then counted from that text and the document date in row 1, and the cash discount from the same
 * two rows and the total in SummaTiedot. The shared header table carries the values between the
 * steps, so the term must be in row 2 before the counting starts. Numbers are found by walking
 * backwards from "netto" or "%".
 */
#include "invoicing/totals/maksuehto.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/saving/tallennusryhma.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

const char* const Moduuli = "LsLaskunSyotto";

const Maksuehtohuomautus MontaNettoa{QStringLiteral("Maksuehdossa 'netto'-sana useammin kuin kerran"), 0, {}};
const Maksuehtohuomautus Epaselva{QStringLiteral("Epäselvä maksuehto: anna maksuehto muodossa '14 vrk netto' tai "
                                                 "'7 vrk -2% 30 vrk netto' "),
                                  forms::vbCritical, QStringLiteral("EPÄSELVÄ MAKSUEHTO")};
const Maksuehtohuomautus MontaKassaAlea{QStringLiteral("Maksuehdossa enemmän kuin yksi kassa-alennus"), 0, {}};

void huomauta(const Maksuehtohuomautus& huomautus)
{
    if (!TallennusryhmaKokonainen())
        forms::MsgBox(huomautus.teksti, huomautus.tyyli, huomautus.otsikko);
}

bool eraPaivana(const QString& ehto)
{
    // The space is part of the match, so that mid(4) in LaskeErapaivaNyt starts at the date
    // itself: "PER 31.12.2007" leaves "31.12.2007".
    return ehto.left(4).compare(QLatin1String("per "), Qt::CaseInsensitive) == 0;
}

QString otsikkorivi(int rivi)
{
    // Reading is lenient where ots1 is strict: a missing row or a blank value comes back as empty
    // text.
    if (rivi >= Ots1Tiedot.size())
        return QString();
    const vb::Variant& arvo = Ots1Tiedot.at(rivi).at(1);
    return arvo.isBlank() ? QString() : vb::CStr(arvo);
}

// A header row to write; a missing one is error 9, as an array index
// past its end was.
vb::Variant& ots1(int rivi)
{
    if (rivi >= Ots1Tiedot.size())
        vb::raise(9);
    return Ots1Tiedot[rivi][1];
}

void paivitaOts1()
{
    forms::get<frmLasku>().grdOts1->Refresh();
}

bool onNumero(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Backwards from `alku`: characters that do not belong are skipped up to
// the first one that does, then the run is collected; `loppu` is left at
// the character that ended the run, -1 when the run reached the start.
QString ajoTaaksepain(const QString& teksti, qsizetype alku, bool (*kuuluu)(QChar), qsizetype& loppu)
{
    qsizetype i = alku;
    // A start below zero, as when the term begins with "netto", passes both loops and gives an
    // empty run.
    while (i >= 0 && !kuuluu(teksti.at(i)))
        --i;
    QString ajo;
    while (i >= 0 && kuuluu(teksti.at(i))) {
        // The walk goes right to left, so prepending keeps the digits in reading order.
        ajo.prepend(teksti.at(i));
        --i;
    }
    loppu = i;
    return ajo;
}

bool onProsentinMerkki(QChar c)
{
    return onNumero(c) || c == QLatin1Char('.') || c == QLatin1Char(',');
}

// The percent run before the "%"; `loppu` as in ajoTaaksepain.
QString prosenttiAjo(const QString& maksuehto, qsizetype& loppu)
{
    // In "7 vrk -2% 30 vrk netto" the run is "2" and `loppu` stays at the "-", from where
    // LaskeKassaAle goes on to look for the days.
    return ajoTaaksepain(maksuehto, maksuehto.indexOf(QLatin1Char('%')) - 1, onProsentinMerkki, loppu);
}

void kasitteleKoodi(const vb::Variant& koodi)
{
    const QString haettava = koodi.isBlank() ? QString() : vb::CStr(koodi);
    for (const MaksuehtoRivi& ehto : MaksuehtoLista) {
        // The first entry with the code wins; a blank code is compared as empty text.
        if (ehto.Koodi == haettava) {
            ots1(2) = vb::Variant(ehto.Teksti);
            paivitaOts1();
            // Must follow the write above, as the term is read back from row 2.
            LaskeErapaivaNyt();
            return;
        }
    }
}

} // namespace

void LaskeErapaivaNyt()
{
    suojattu(5009, Moduuli, "LaskeErapaiva", OsoitinPalautetaan, [] {
        const QString ehto = otsikkorivi(2);
        if (eraPaivana(ehto)) {
            // The date is stored as typed, without parsing. The cash discount is not counted on
            // this path; LaskeLoppusummat calls LaskeKassaAle on its own.
            ots1(3) = vb::Variant(ehto.mid(4));
            paivitaOts1();
            return;
        }
        // An empty document date becomes today's, written to the row first because CDate below
        // reads it from there.
        if (otsikkorivi(1).isEmpty()) {
            ots1(1) = vb::Variant(vb::Format(vb::Variant::fromDate(vb::Date()), QStringLiteral("Short Date")));
            paivitaOts1();
        }
        const double paiva = vb::CDate(otsikkorivi(1));
        double paivia = 0;
        const qsizetype netto = ehto.indexOf(QLatin1String("netto"));
        if (netto >= 0) {
            // A second "netto" makes it unclear which days count, so row 3 keeps its earlier
            // value.
            if (ehto.indexOf(QLatin1String("netto"), netto + 1) >= 0) {
                huomauta(MontaNettoa);
                return;
            }
            qsizetype loppu = 0;
            // Takes the digits nearest before "netto": 30 from "7 vrk -2% 30 vrk netto". With no
            // digits there Val gives 0, and the due date is the document date.
            paivia = vb::Val(ajoTaaksepain(ehto, netto - 1, onNumero, loppu));
        } else {
            if (ehto.contains(QLatin1Char('%'))) {
                huomauta(Epaselva);
                return;
            }
            // A term without "netto" or "%" is read as a number of days, such as "30"; Fix drops
            // any fraction.
            paivia = vb::Fix(fe_yleisval(ehto));
        }
        // Dates are day counts, so the sum runs over month ends: 20 January plus 14 days is 3
        // February.
        ots1(3) = vb::Variant::fromDate(paiva + paivia);
        // Comes before the refresh so that the grid shows rows 7 and 8 together with the new due
        // date.
        LaskeKassaAle();
        paivitaOts1();
    });
}

void LaskeKassaAle()
{
    suojattu(5013, Moduuli, "LaskeKassaAle", OsoitinPalautetaan, [] {
        const QString paivays = otsikkorivi(1);
        const QString ehto = otsikkorivi(2);
        const qsizetype merkkeja = ehto.count(QLatin1Char('%'));
        if (merkkeja == 0) {
            ots1(7) = vb::Variant::Null();
            ots1(8) = vb::Variant::Null();
            return;
        }
        // Rows 7 and 8 keep their earlier values here, unlike in the branch without a percent.
        if (merkkeja > 1) {
            huomauta(MontaKassaAlea);
            return;
        }
        const double paiva = vb::CDate(paivays);
        qsizetype loppu = 0;
        const double prosentti = yleisVal(prosenttiAjo(ehto, loppu));
        // Row 5 is the amount payable, which LaskeLoppusummat fills before it calls this. The size
        // and blank checks let a term be handled before any totals exist.
        const double loppusumma = yleisVal(SummaTiedot.size() > 5 && !SummaTiedot[5][1].isBlank()
                                               ? vb::CStr(SummaTiedot[5][1])
                                               : QString());
        const double kassa = loppusumma * (100 - prosentti) / 100;
        const QString tapa = LoppusummanPyoristys(AsiakirjaTyyppi);
        // For a setting starting with "e" PyoristaLoppusumma returns the sum untouched, which
        // would leave fractions of a cent: 99.99 less 2 % is 97.9902, so KaksDes rounds it here.
        const double pyoristetty = tapa.startsWith(QLatin1Char('e'), Qt::CaseInsensitive)
                                       ? KaksDes(kassa)
                                       : PyoristaLoppusumma(kassa, AsiakirjaTyyppi);
        // Only the digits before the percent count as days: a percent at
        // the start of the term has none.
        const QString paivat = loppu >= 0 ? ajoTaaksepain(ehto, loppu, onNumero, loppu) : QString();
        // For "7 vrk -2% 30 vrk netto" the search skips back over " vrk -" to 7, giving a date
        // seven days after the document's. Without digits the discount date is the document date.
        ots1(7) = vb::Variant::fromDate(paiva + vb::Val(paivat));
        ots1(8) = vb::Variant(vb::Format(pyoristetty, QStringLiteral("###########0.00")));
    });
}

QString KassaAleProsMaksuehdosta(const QString& maksuehto)
{
    return arvoSuojattu(5013, Moduuli, "KassaAleProsMaksuehdosta", OsoitinPalautetaan, QString(), [&] {
        const qsizetype merkkeja = maksuehto.count(QLatin1Char('%'));
        if (merkkeja == 0)
            return QString();
        if (merkkeja > 1) {
            forms::MsgBox(MontaKassaAlea.teksti);
            return QString();
        }
        qsizetype loppu = 0;
        // Returned as text, so the decimal sign stays as typed; `loppu` is not needed here.
        return prosenttiAjo(maksuehto, loppu);
    });
}

// Repeats the tests of LaskeErapaivaNyt and LaskeKassaAle without writing rows or showing boxes,
// so a change in their conditions must be made here too. One term can give two warnings: "2% 3%"
// is both unclear and has too many discounts.
QList<Maksuehtohuomautus> fe_MaksuehdonHuomautukset(const QString& maksuehto)
{
    QList<Maksuehtohuomautus> huomautukset;
    const qsizetype netto = maksuehto.indexOf(QLatin1String("netto"));
    // A "per" term returns from the due-date count before "netto" is looked at, so those two
    // warnings cannot arise for it.
    if (!eraPaivana(maksuehto)) {
        if (netto >= 0 && maksuehto.indexOf(QLatin1String("netto"), netto + 1) >= 0)
            huomautukset << MontaNettoa;
        else if (netto < 0 && maksuehto.contains(QLatin1Char('%')))
            huomautukset << Epaselva;
    }
    // The totals count the cash discount whatever the due date gave.
    if (maksuehto.count(QLatin1Char('%')) > 1)
        huomautukset << MontaKassaAlea;
    return huomautukset;
}

void KasitteleMaksuehto()
{
    suojattu(5010, Moduuli, "KasitteleMaksuehto", OsoitinPalautetaan, [] {
        // The customer pick list is looked up by name, so this does not
        // depend on its header.
        forms::Form* lista = forms::findForm(QStringLiteral("frmAsiakas"));
        forms::DataControl* data =
            lista ? lista->findChild<forms::DataControl*>(QStringLiteral("datAsiakas")) : nullptr;
        // Without the form or its data control there is no customer to read, and the term stays as
        // it is.
        if (!data)
            return;
        jet::Recordset asiakas = data->Recordset();
        // A look-up that found no card left none current: no card's term.
        if (asiakas.isNothing() || asiakas.Eof() || asiakas.Bof())
            return;
        kasitteleKoodi(asiakas(QStringLiteral("Maksuehto")).Value());
    });
}

void KasitteleMaksuehtoSarjalaskutus(jet::Recordset& asiakkaat)
{
    // No check for a current record is made here, unlike in KasitteleMaksuehto: the caller must
    // have the set standing on a customer.
    suojattu(5010, Moduuli, "KasitteleMaksuehtoSarjalaskutus", OsoitinPalautetaan,
             [&] { kasitteleKoodi(asiakkaat(QStringLiteral("Maksuehto")).Value()); });
}

} // namespace kolvek
