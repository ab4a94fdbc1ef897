/*
 * Builds the fixed-width transfer file for a range of invoice numbers. The writer refuses bad
 * settings first, then loads the headers, ledger rows and customer cards of the whole range into
 * memory, and only then walks the invoices, emitting a buyer and an invoice record for each
 * between one batch record and one trailer. The record builders only turn settings, invoice and
 * totals into text. The running totals feed the trailer, so an invoice must enter them exactly
 * when its two records are written. Output is buffered and reaches the target only at the final
 * commit, so an early return leaves an earlier file untouched.
 */
#include "einvoicing/financing/rahoitustiedosto.h"

#include "einvoicing/common/raharajat.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "printouts/batch/eraajotulostus.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/teksti.h"
#include "shell/settings/perustiedot.h"

#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>
#include <memory>

namespace kolvek {

namespace {

QString tyhjaa(int n)
{
    return QString(n, u' ');
}

QString nollia(int n)
{
    return QString(n, u'0');
}

// Digit field: right-aligned, zero-filled, the last characters kept.
QString N(const QString& arvo, int leveys)
{
    // Trimming comes first so that stray blanks take no digit positions. An overlong number loses
    // its leading digits here, 1234567 in 6 places becoming 234567, which is why the EiMahdu
    // checks have to run before the records are built.
    return no(arvo.trimmed(), leveys);
}

// Text field: left-aligned, blank-filled, the first characters kept.
QString A(const QString& arvo, int leveys)
{
    return va(arvo, leveys);
}

QString ilmanViivaa(const QString& tunnus)
{
    // Every hyphen goes, so 1234567-8 is written as 12345678 and then padded to its field.
    return QString(tunnus).remove(u'-');
}

QString sentteina(double luku)
{
    return fe_RahaSentteina(luku);
}

bool hyvitys(const RahoitettavaLasku& l)
{
    // A total of exactly 0 counts as a charge. RahoitusSummat::lisaa splits by the same test, so
    // the 01/02 code of the invoice records agrees with the trailer's counts.
    return l.loppusumma < 0;
}

// The ledger row's cash-discount date, when it is a date and the invoice
// is no credit note.
QString kassaAlePaiva(const RahoitettavaLasku& l)
{
    return hyvitys(l) ? QString() : fe_VvKkPp(l.kassaAlePvm);
}

// One header of the range with the values the records take.
struct Otsikko {
    // The identifier links the header to its ledger rows, while the number selects it for the
    // range.
    QString numero, tunniste;
    RahoitettavaLasku lasku;
};

// The customer card's values the business ID may come from.
struct Kortti {
    QString koodirivi, toimitusosoite, laskutusosoite, ytunnus;
};

// The placeholders take the lower and the upper number in that order, so each statement that
// embeds this condition needs the same two-element list.
const QString ValinEhto = QStringLiteral("ValKey([Laskunnumero]) BETWEEN ? AND ?");
// Constants of one source file are initialised in the order they are defined, so this one must
// stay below ValinEhto.
const QString Valilla = QStringLiteral("FROM [Laskuotsikot] WHERE ") + ValinEhto;

QString teksti(const jet::Fields& k, int i)
{
    return k.Item(i).Value().toStringOr();
}

double luku(const jet::Fields& k, int i)
{
    // A blank counts as 0 and a numeric value is taken directly; text goes through the same
    // conversion as the range limits typed in the dialog.
    const vb::Variant v = k.Item(i).Value();
    if (v.isBlank())
        return 0;
    if (v.isNumericType())
        return v.number();
    return fe_yleisval(v.toString());
}

// Each row of the statement read once, forward only.
template <class F>
void kayLapi(jet::Database& kanta, const QString& lause, const QList<vb::Variant>& vali, F&& rivi)
{
    jet::Recordset rs = kanta.OpenRecordset(lause, vali, jet::dbOpenForwardOnly);
    while (!rs.Eof()) {
        // The callback sees only the current row, so it has to copy out what it needs before the
        // cursor moves on.
        rivi(rs.Fields());
        rs.MoveNext();
    }
    rs.Close();
}

QList<Otsikko> lueOtsikot(jet::Database& kanta, const QList<vb::Variant>& vali)
{
    QList<Otsikko> tulos;
    // The indexes in the callback follow this column list, so a new column belongs at the end. The
    // business ID and the cash-discount values stay at their defaults here; the writer fills them
    // later from the customer card and the ledger.
    const QString lause = QStringLiteral("SELECT [Laskunnumero], [Laskuntunniste], [Asiakasnumero], [Laskutusnimi], "
                                         "[Laskutusosoite], [Laskutuspaikka], [Laskutuspuhelin], [Päivämäärä], "
                                         "[Eräpäivä], [Loppusumma] ")
                          + Valilla;
    kayLapi(kanta, lause, vali, [&](const jet::Fields& k) {
        Otsikko o;
        o.numero = teksti(k, 0);
        o.tunniste = teksti(k, 1);
        RahoitettavaLasku& l = o.lasku;
        l.laskunnumero = o.numero;
        l.asiakasnumero = teksti(k, 2);
        l.nimi = teksti(k, 3);
        l.osoite = teksti(k, 4);
        l.paikka = teksti(k, 5);
        l.puhelin = teksti(k, 6);
        l.paivamaara = teksti(k, 7);
        l.erapaiva = teksti(k, 8);
        l.loppusumma = luku(k, 9);
        tulos << std::move(o);
    });
    return tulos;
}

// The identifiers' headers (all of them, also outside the range) counted.
QHash<QString, int> otsikoitaTunnisteella(jet::Database& kanta, const QList<vb::Variant>& vali)
{
    QHash<QString, int> tulos;
    // The inner select finds the identifiers used in the range and the outer one fetches every
    // header carrying them. An identifier shared by invoice 1001 in the range and 5000 outside it
    // therefore counts 2 and stops the run.
    kayLapi(kanta,
            QStringLiteral("SELECT [Laskuntunniste] FROM [Laskuotsikot] WHERE [Laskuntunniste] IN "
                           "(SELECT [Laskuntunniste] ")
                + Valilla + u')',
            vali, [&](const jet::Fields& k) {
                // Blank identifiers are not counted, here or in the ledger map, so an invoice
                // without one passes the duplicate test and is then treated as having no ledger
                // row.
                const vb::Variant id = k.Item(0).Value();
                if (!id.isBlank())
                    ++tulos[id.toString()];
            });
    return tulos;
}

struct Reskontrarivi {
    QString kassaAlePvm;
    // 0 means no cash-discount amount; the invoice record then leaves that field blank.
    double kassaMk = 0;
};

// The invoices' own ledger rows by identifier: a payment's history row
// ("4") and the advance-payment rows ("7", "8") are no invoice's row.
QHash<QString, QList<Reskontrarivi>> reskontrarivit(jet::Database& kanta, const QList<vb::Variant>& vali)
{
    QHash<QString, QList<Reskontrarivi>> tulos;
    kayLapi(kanta,
            QStringLiteral("SELECT [Laskuntunniste], [Tila], [Kassa-ale pvm], [Kassa-mk] FROM [Reskontra] WHERE "
                           "[Laskuntunniste] IN (SELECT [Laskuntunniste] ")
                + Valilla + u')',
            vali, [&](const jet::Fields& k) {
                // The state is trimmed before it is compared, so padding in the column cannot let
                // a history or advance-payment row through as an invoice's own row.
                const QString tila = teksti(k, 1).trimmed();
                const vb::Variant id = k.Item(0).Value();
                if (!id.isBlank() && tila != QLatin1String("4") && tila != QLatin1String("7")
                    && tila != QLatin1String("8"))
                    tulos[id.toString()] << Reskontrarivi{teksti(k, 2), luku(k, 3)};
            });
    return tulos;
}

// The first card of each customer number, looked up by the number's index.
QHash<QString, Kortti> kortit(const QSet<QString>& numerot)
{
    QHash<QString, Kortti> tulos;
    // Without customers there is nothing to look up, and the customer database is not opened at
    // all.
    if (numerot.isEmpty())
        return tulos;
    jet::Database kanta = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")), false, true);
    for (const QString& ehto : fe_ArvotEhtoina(QStringLiteral("Numero"), numerot)) {
        const QString lause = QStringLiteral("SELECT [Numero], [Koodirivi], [Toimitusosoite], [Laskutusosoite], "
                                             "[Y-tunnus] FROM [Asiakkaat] WHERE ")
                              + ehto;
        kayLapi(kanta, lause, {}, [&](const jet::Fields& k) {
            // The set test is an exact match whatever the statement's own comparison lets through,
            // and a later card with the same number never replaces the first.
            const QString numero = teksti(k, 0);
            if (numerot.contains(numero) && !tulos.contains(numero))
                tulos.insert(numero, Kortti{teksti(k, 1), teksti(k, 2), teksti(k, 3), teksti(k, 4)});
        });
    }
    kanta.Close();
    return tulos;
}

// The transfer file, put in place only by valmis().
class Siirtotiedosto {
public:
    explicit Siirtotiedosto(const QString& polku) : m_tiedosto(polku)
    {
        // Without this, QSaveFile may write straight into the target when it cannot create its
        // temporary file, and a stopped run would then leave a partial file in place of the
        // earlier one.
        m_tiedosto.setDirectWriteFallback(false);
        if (!m_tiedosto.open(QIODevice::WriteOnly))
            vb::raise(75, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi kirjoittaa."));
    }
    void rivi(const QString& tietue)
    {
        m_puskuri += vb::encode(tietue, vb::CodePage::Ansi1252);
        m_puskuri += "\r\n";
        // The buffer is written out once it exceeds 1 MiB. With 402 bytes per line, that happens
        // at the 2609th record (2609 x 402 = 1048818), so a short file goes out in one write.
        if (m_puskuri.size() > (1 << 20))
            tyhjenna();
    }
    void valmis()
    {
        // The buffer must be flushed before the commit, or the last records, trailer included,
        // would be lost. If this method is never reached, QSaveFile discards its temporary file on
        // destruction.
        tyhjenna();
        if (!m_tiedosto.commit())
            vb::raise(75, QStringLiteral("Tiedostoa ") + m_tiedosto.fileName() + QStringLiteral(" ei voi tallentaa."));
    }

private:
    void tyhjenna()
    {
        // A short write raises, and the buffer is cleared only after all of it went out.
        if (m_tiedosto.write(m_puskuri) != m_puskuri.size())
            vb::raise(61, QStringLiteral("Tiedostoon ") + m_tiedosto.fileName() + QStringLiteral(" ei voi kirjoittaa."));
        m_puskuri.clear();
    }

    QSaveFile m_tiedosto;
    QByteArray m_puskuri;
};

// Creation date yymmdd and time hhnn.
QString luontiaika(double luotu)
{
    // The remainder by 100 cuts the year to two digits, and each part is zero-filled, so 7 March
    // 2024 at 9:05 gives 2403070905, always 10 characters.
    const auto kaksi = [](int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); };
    return kaksi(vb::Year(luotu)) + kaksi(vb::Month(luotu)) + kaksi(vb::Day(luotu)) + kaksi(vb::Hour(luotu))
           + kaksi(vb::Minute(luotu));
}

void lopeta()
{
    // Called ahead of the message boxes in the writer, so that the user does not answer under an
    // hourglass, and again at the normal end.
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

void RahoitusSummat::lisaa(double loppusumma)
{
    // Rounding after each addition keeps binary fractions from building up over a long range.
    // Credits are summed with their sign, so -50 and -20 give a credit total of -70.
    ++laskuja;
    if (loppusumma < 0) {
        ++hyvityksia;
        hyvitykset = KaksDes(hyvitykset + loppusumma);
    } else {
        ++veloituksia;
        veloitukset = KaksDes(veloitukset + loppusumma);
    }
}

QString fe_VvKkPp(const QString& pvm)
{
    double d = 0;
    // Missing or unreadable dates give an empty text, which the digit fields of the records then
    // turn into six zeros.
    if (pvm.trimmed().isEmpty() || !vb::parseDate(pvm, d))
        return {};
    const int v = vb::Year(d) % 100;
    return QStringLiteral("%1%2%3")
        .arg(v, 2, 10, QLatin1Char('0'))
        .arg(vb::Month(d), 2, 10, QLatin1Char('0'))
        .arg(vb::Day(d), 2, 10, QLatin1Char('0'));
}

QString fe_Sovellustunnus(const QString& teksti)
{
    // The text is tested untrimmed, so a lone blank counts as typed. Both branches give four
    // characters, which the fixed positions of all the records rely on.
    return teksti.isEmpty() ? QStringLiteral("LA01") : A(teksti, 4);
}

QString fe_OstajanYtunnus(int lahde, const QString& koodirivi, const QString& toimitusosoite,
                          const QString& laskutusosoite, const QString& ytunnus)
{
    // Options 0 and 1 pick one part of Koodirivi split at plus signs, while 2 to 4 take a card
    // field whole. Any other value, -1 included, gives the whole Koodirivi. The buyer record
    // removes hyphens from the result and keeps its first 10 characters.
    switch (lahde) {
    case 0:
        return fe_Kentta(koodirivi, 5, QStringLiteral("+"));
    case 1:
        return fe_Kentta(koodirivi, 1, QStringLiteral("+"));
    case 2:
        return toimitusosoite;
    case 3:
        return laskutusosoite;
    case 4:
        return ytunnus;
    default:
        return koodirivi;
    }
}

QString fe_RahoitusEraTietue(const RahoitusAsetukset& a, double luotu)
{
    // The widths are 4+1+17+10+6+3+2+30+6+6+91+3+221 = 400. Changing one of them means adjusting
    // the blank filler at the end by the same amount, or each later position and the record length
    // shift.
    return fe_Sovellustunnus(a.sovellustunnus) + u'0' + A(ilmanViivaa(a.myyjanYtunnus), 17)
           + luontiaika(luotu)
           + N(a.sopimusnumero, 6) + QStringLiteral("EUR") + A(a.rahoitusyhtio, 2) + A(a.siirtaja, 30)
           + N(a.siirtoluettelonnumero, 6) + N(a.salasana, 6) + A(a.rahyhtkohtv, 91) + A(a.okotieto1, 3)
           + tyhjaa(221);
}

QString fe_RahoitusOstajaTietue(const RahoitusAsetukset& a, const RahoitettavaLasku& l)
{
    // Again 400 characters, with FIEUR in positions 201 to 205. Name and address are put in
    // capitals before they are cut to width, because capitalising can lengthen a text, as when ß
    // becomes SS.
    return fe_Sovellustunnus(a.sovellustunnus) + u'1' + N(a.sopimusnumero, 6) + A(l.asiakasnumero, 10)
           + A(ilmanViivaa(l.ytunnus), 10) + A(l.nimi.toUpper(), 30) + tyhjaa(30) + A(l.osoite.toUpper(), 20)
           + A(l.paikka.toUpper(), 20) + A(l.puhelin.toUpper(), 13) + tyhjaa(56) + QStringLiteral("FIEUR")
           + tyhjaa(195);
}

QString fe_RahoitusLaskuTietue(const RahoitusAsetukset& a, const RahoitettavaLasku& l)
{
    // The invoice date goes into two fields of the record, on either side of EUR.
    const QString pvm = N(fe_VvKkPp(l.paivamaara), 6);
    const QString alePvm = kassaAlePaiva(l);
    // Kassa-mk is the amount payable with the discount, so the difference is normally negative:
    // 98.00 against a total of 100.00 gives -2.00, written as 200 cents.
    const double ale = l.kassaMk - l.loppusumma;
    // The test for a positive Kassa-mk matters: with the default 0, the difference would be the
    // whole total, and the full invoice would be written as its own discount.
    const bool aleSumma = l.kassaMk > 0 && KaksDes(ale) != 0 && !hyvitys(l);
    // Without a discount the date field holds zeros but the amount field holds blanks. The flag 1
    // near the end follows the discount date alone, not the amount.
    return fe_Sovellustunnus(a.sovellustunnus) + u'3' + N(a.sopimusnumero, 6) + A(l.asiakasnumero, 10)
           + QStringLiteral("000") + N(l.laskunnumero, 7) + pvm + QStringLiteral("EUR") + pvm
           + (hyvitys(l) ? QStringLiteral("02") : QStringLiteral("01")) + N(sentteina(l.loppusumma), 12)
           + N(fe_VvKkPp(l.erapaiva), 6) + N(alePvm, 6) + nollia(12) + tyhjaa(18)
           + (aleSumma ? N(sentteina(ale), 12) : tyhjaa(12)) + nollia(24) + tyhjaa(36)
           + (alePvm.isEmpty() ? u' ' : u'1') + tyhjaa(225);
}

QString fe_RahoitusLaskuEiMahdu(const RahoitettavaLasku& l)
{
    // Seven digits is the width of the record's number field, so 1234567 passes while 12345678, -5
    // and an empty number are refused instead of being cut or padded.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,7}$"));
    if (!numero.match(l.laskunnumero.trimmed()).hasMatch())
        return QStringLiteral("Laskun numero ei mahdu siirtotiedoston 7 numeron kenttään.");
    // Twelve digits of cents reach up to 9999999999.99.
    if (sentteina(l.loppusumma).size() > 12)
        return QStringLiteral("Laskun summa ei mahdu siirtotiedoston 12 numeron kenttään.");
    // The field holds Loppusumma less Kassa-mk without a sign.
    const double ale = l.kassaMk - l.loppusumma;
    // The first three conditions repeat those under which the invoice record writes the discount,
    // so the two must change together. A Kassa-mk of 102 against a total of 100 is refused, since
    // the unsigned field would show it as a discount of 2.
    if (l.kassaMk > 0 && KaksDes(ale) != 0 && !hyvitys(l) && (ale > 0 || sentteina(ale).size() > 12))
        return QStringLiteral("Laskun kassa-alennus ei mahdu siirtotiedoston kenttään.");
    return {};
}

QString fe_RahoitusSummatEiMahdu(const RahoitusSummat& s)
{
    constexpr int SuurinMaara = 999999;
    const auto eiTehty = QStringLiteral(", joten siirtotiedostoa ei tehty. Jaa laskut usealle tiedostolle "
                                        "laskunumerovälin mukaan.");
    // Checking the total count is enough, because charges and credits are each at most that many.
    if (s.laskuja > SuurinMaara)
        return QStringLiteral("Laskuja on yli ") + QString::number(SuurinMaara)
               + QStringLiteral(" kpl, enemmän kuin siirtotiedoston lopputietueeseen mahtuu") + eiTehty;
    for (const double summa : {s.veloitukset, s.hyvitykset}) {
        // Thirteen digits of cents reach up to 99999999999.99. Each amount can fit its own record
        // and the sum still not fit here.
        if (sentteina(summa).size() > 13)
            return QStringLiteral("Laskujen yhteissumma ") + fe_RahamaaraLuvusta(std::fabs(summa))
                   + QStringLiteral(" ei mahdu siirtotiedoston lopputietueen 13 numeron kenttään") + eiTehty;
    }
    return {};
}

QString fe_RahoitusAsetuksetEiMahdu(const RahoitusAsetukset& a)
{
    const std::pair<const QString*, const char*> kentat[] = {
        {&a.sopimusnumero, "rahoituslimiitin sopimusnumero"},
        {&a.siirtoluettelonnumero, "juokseva siirtoluettelon numero"},
        {&a.salasana, "salasana"},
    };
    for (const auto& kentta : kentat) {
        // The length is measured after trimming, just as the field is written, so blanks around
        // six digits do no harm. The message names the field but never shows its value, which
        // matters for the password.
        if (kentta.first->trimmed().size() > 6)
            return QStringLiteral("Kenttään \"") + QString::fromUtf8(kentta.second)
                   + QStringLiteral("\" mahtuu siirtotiedostossa enintään 6 numeroa, eikä sitä katkaista. "
                                    "Tiedostoa ei tehty.");
    }
    return {};
}

QString fe_RahoitusLoppuTietue(const RahoitusAsetukset& a, double luotu, const RahoitusSummat& s)
{
    // The creation time comes from the same moment as in the batch record, so the two stamps
    // agree. The fields again add up to 400, the last four number fields being fixed zeros.
    return fe_Sovellustunnus(a.sovellustunnus) + u'9' + A(ilmanViivaa(a.myyjanYtunnus), 17)
           + luontiaika(luotu)
           + N(QString::number(s.laskuja), 6) + N(QString::number(s.veloituksia), 6)
           + N(sentteina(s.veloitukset), 13) + N(QString::number(s.hyvityksia), 6) + N(sentteina(s.hyvitykset), 13)
           + nollia(6) + nollia(13) + nollia(6) + nollia(13) + tyhjaa(286);
}

Ajotulos fe_KirjoitaRahoitustiedosto(const RahoitusAsetukset& a, double luotu)
{
    forms::setMousePointer(forms::vbHourglass);
    // The limits are rounded to whole numbers before they are compared and used in the statements.
    // Equal limits are accepted and select a single invoice number.
    const double eka = std::round(fe_yleisval(a.laskusta));
    const double vika = std::round(fe_yleisval(a.laskuun));
    if (vika < eka) {
        lopeta();
        forms::MsgBox(QStringLiteral("Päättyen-laskunnumeron on oltava suurempi kuin alkaen-laskunnumeron."));
        return Ajotulos::EiAloitettu;
    }
    // The records carry a fixed EUR, so amounts kept in marks would be labelled as euros.
    if (YrityksenRahayksikko == QLatin1String("mk")) {
        lopeta();
        forms::MsgBox(QStringLiteral("Yrityksen rahayksikkö on markka. Siirtotiedoston summat merkitään euroina "
                                     "(EUR), joten tiedostoa ei tehdä. Muunna yritys euroille ensin."));
        return Ajotulos::EiAloitettu;
    }
    const QString polku = a.tiedosto.trimmed();
    // A new company's dialog proposes no file.
    if (polku.isEmpty()) {
        lopeta();
        forms::MsgBox(QStringLiteral("Syötä tiedoston polku ja nimi."));
        return Ajotulos::EiAloitettu;
    }
    if (!fe_TiedostonKansioOlemassa(polku, a.tiedostokentta))
        return Ajotulos::EiAloitettu;
    if (const QString syy = fe_RahoitusAsetuksetEiMahdu(a); !syy.isEmpty()) {
        lopeta();
        forms::MsgBox(syy, forms::vbExclamation);
        return Ajotulos::EiAloitettu;
    }
    // From here on a temporary file exists; each return before valmis() drops it through the
    // destructor.
    Siirtotiedosto tiedosto(polku);
    tiedosto.rivi(fe_RahoitusEraTietue(a, luotu));

    // The stored numbers of the range in ascending order, each with the
    // first header in stored order: never a look-up per number of the range.
    const QList<vb::Variant> vali{vb::Variant(eka), vb::Variant(vika)};
    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku, false, true);
    const QList<Otsikko> otsikot = lueOtsikot(kanta, vali);
    const QHash<QString, int> tunnisteita = otsikoitaTunnisteella(kanta, vali);
    const QHash<QString, QList<Reskontrarivi>> reskontra = reskontrarivit(kanta, vali);
    const RajojenYliLaskut rajojenYli = fe_RajojenYliLaskut(kanta, ValinEhto, vali);
    // All that the loop needs from the invoice database has been read by now, so no database stays
    // open while a message box waits for an answer.
    kanta.Close();
    QStringList numerot, tunnisteet;
    numerot.reserve(otsikot.size());
    tunnisteet.reserve(otsikot.size());
    // Maps each stored number to the first header that carries it; a repeat of the number does not
    // overwrite the entry.
    QHash<QString, int> paikka;
    for (int i = 0; i < otsikot.size(); ++i) {
        numerot << otsikot.at(i).numero;
        tunnisteet << otsikot.at(i).tunniste;
        if (!paikka.contains(otsikot.at(i).numero))
            paikka.insert(otsikot.at(i).numero, i);
    }
    const QList<QPair<qint64, QString>> valilla = fe_LaskunumerotValilla(numerot, tunnisteet, eka, vika);
    QSet<QString> asiakkaat;
    for (const auto& [n, id] : valilla)
        asiakkaat.insert(otsikot.at(paikka.value(QString::number(n))).lasku.asiakasnumero);
    const QHash<QString, Kortti> kortisto = kortit(asiakkaat);

    RahoitusSummat summat;
    EraAjonOhitettavat ohitettavat;
    QStringList mahtumattomat;
    for (const auto& [n, id] : valilla) {
        RahoitettavaLasku l = otsikot.at(paikka.value(QString::number(n))).lasku;
        // An identifier without ledger rows gives an empty list, which leads to the question
        // further down.
        const QList<Reskontrarivi> rivit = reskontra.value(id);
        // With a shared identifier it cannot be told which ledger row belongs to which invoice, so
        // the whole run stops instead of skipping one invoice.
        if (tunnisteita.value(id) > 1 || rivit.size() > 1) {
            lopeta();
            forms::MsgBox(QStringLiteral("Usealla eri laskulla on sama laskuntunniste '") + id
                          + QStringLiteral("'. Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet"));
            return Ajotulos::Keskeytetty;
        }
        // The trailer counts and sums the invoices written: one passed over
        // leaves it whole.
        if (rajojenYli.sisaltaa(id, l.laskunnumero)) {
            ohitettavat.rajojenYli << l.laskunnumero.trimmed();
            continue;
        }
        // Its number and amount before anything is asked of it, its cash
        // discount once the ledger row has given it.
        const auto mahtuu = [&] {
            if (fe_RahoitusLaskuEiMahdu(l).isEmpty())
                return true;
            mahtumattomat << l.laskunnumero.trimmed();
            return false;
        };
        if (!mahtuu())
            continue;
        if (rivit.isEmpty()) {
            lopeta();
            const int v = forms::MsgBox(QStringLiteral("Reskontra-taulussa ei ole laskua numero ") + l.laskunnumero
                                            + QStringLiteral(". Siirrytäänkö seuraavaan laskuun?"),
                                        forms::vbYesNoCancel | forms::vbQuestion, QStringLiteral("xml:n luonti"));
            // Yes skips the invoice and Cancel ends the run without a file. No carries on with
            // Kassa-mk at 0 and no discount date, so the record gets a blank amount, a zero date
            // and no flag.
            forms::setMousePointer(forms::vbHourglass);
            if (v == forms::vbCancel)
                return Ajotulos::Keskeytetty;
            if (v == forms::vbYes)
                continue;
            // No: the invoice goes without the ledger's cash discount.
        } else {
            // Only one row can be left here, since more than one has already stopped the run.
            l.kassaAlePvm = rivit.first().kassaAlePvm;
            l.kassaMk = rivit.first().kassaMk;
        }
        if (!mahtuu())
            continue;
        // The sums are tried on a copy, which replaces the real ones only after both records are
        // written, so the trailer never counts an invoice that is not in the file.
        RahoitusSummat lisatty = summat;
        lisatty.lisaa(l.loppusumma);
        // The trailer would be wrong: no file rather than one cut.
        if (const QString syy = fe_RahoitusSummatEiMahdu(lisatty); !syy.isEmpty()) {
            lopeta();
            forms::MsgBox(syy, forms::vbExclamation);
            return Ajotulos::Keskeytetty;
        }
        // A customer without a card does not stop the invoice: its business ID stays empty and the
        // buyer record gets ten blanks.
        const auto kortti = kortisto.constFind(l.asiakasnumero);
        if (kortti != kortisto.constEnd())
            l.ytunnus = fe_OstajanYtunnus(a.ytunnuksenLahde, kortti->koodirivi, kortti->toimitusosoite,
                                          kortti->laskutusosoite, kortti->ytunnus);
        // The buyer record comes right before its invoice and is written again for each one, even
        // when consecutive invoices have the same customer.
        tiedosto.rivi(fe_RahoitusOstajaTietue(a, l));
        tiedosto.rivi(fe_RahoitusLaskuTietue(a, l));
        summat = lisatty;
    }
    // The trailer is written even if no invoice qualified; the file then holds the batch record
    // and a trailer of zero counts.
    tiedosto.rivi(fe_RahoitusLoppuTietue(a, luotu, summat));
    // The commit precedes the notices, which say the rest was written, and the follow-up action,
    // which is handed the path of the finished file.
    tiedosto.valmis();
    fe_KerroOhitetut(ohitettavat, QStringLiteral("kirjoitettu tiedostoon"));
    fe_KerroKenttaanMahtumattomat(mahtumattomat);
    se_Jalkitoimi(a.jalkitoimi, a.komento, polku);
    lopeta();
    return Ajotulos::Valmis;
}

} // namespace kolvek
