// Invoices from a text file: the layouts, the customers found or added in
// the register, the header and rows taken into the window, the saves, a
// damaged file refused whole, and an import that goes in whole or not at
// all, its new products and counters with it, however it is stopped.

#include "orders/textimport/laskujentuonti.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/entry/frmMaaritaOts34.h"
#include "invoicing/newdata/uudettiedot.h"
#include "invoicing/numbers/numerolaskuri.h"
#include "invoicing/numbers/numerolukko.h"
#include "invoicing/saving/tallennusryhma.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "shared/database/tietokannat.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/system/tyolukko.h"
#include "support/kaksiohjelmaa.h"
#include "support/lapsiohjelma.h"
#include "support/lukonodotus.h"
#include "support/putki.h"
#include "support/raportit.h"
#include "support/tiedostokoko.h"
#include "tuontitesti.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QStringEncoder>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace kolvek;
using namespace testtuki;

namespace {

const QString Tahti = QStringLiteral("*");
const QString EiTuotu = QStringLiteral("\nYhtään laskua ei tuotu.");
const QString JoOlemassa = QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?");
const QString MontaKassaAlea = QStringLiteral("Maksuehdossa enemmän kuin yksi kassa-alennus");

class LaskujenTuonti : public TuontiTesti {
protected:
    void TearDown() override
    {
        se_AsetaTallennuksenKuuntelija(nullptr);
        se_AsetaLaskurinKirjoituksenKaari({});
        TuontiTesti::TearDown();
    }

    // An invoice of card 100 with the rows given, closed by a star (29 lines
    // before the rows).
    static QStringList laskuSadalle(const QStringList& rivit)
    {
        return asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) + rivit + QStringList{Tahti};
    }
    // A row of the new product AT1 and one of product 1 from its card.
    static QStringList asennusJaMutterit()
    {
        return rivi(QStringLiteral("AT1"), QStringLiteral("Asennustyö"), QStringLiteral("2"), QStringLiteral("50")) +
               rivi(QStringLiteral("1"), QString(), QStringLiteral("4"), QStringLiteral("0"), QString());
    }
    void virtaJaMutteri()
    {
        lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"),
                    QStringLiteral("Oulu"));
        lisaaHinnoiteltuTuote(QStringLiteral("1"), QStringLiteral("Mutteri"), 2.5, QStringLiteral("22"));
    }
    QStringList tuotteet() const
    {
        return sarake(tuotekortisto(),
                      QStringLiteral("SELECT Tuotenumero, Nimike, Myyntihinta, ALVkoodi, [Myyty kpl] FROM Tuotteet "
                                     "ORDER BY Tuotenumero"));
    }
    // An invoice of the card with one row of work, closed by a star.
    static QStringList tyolle(const QString& asiakasnumero)
    {
        return asiakas(asiakasnumero) + tyhjaAsiakas() + QStringList(3) +
               rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10")) + QStringList{Tahti};
    }
    void lisaaEhto(const QString& koodi, const QString& teksti)
    {
        jet::OpenDatabase(asiakaskortisto())
            .Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES (?, ?)"), {koodi, teksti});
    }
    // The card batches the billing database still owes.
    double velkaa() const
    {
        if (!fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Kirjaamattomat")))
            return 0;
        return lasku_(QStringLiteral("SELECT Count(*) FROM Kirjaamattomat")).toDoubleOr(0);
    }
    double summa(const QString& sql) const { return lasku_(sql).toDoubleOr(0); }

    // Whether this program still has the file open.
    static bool auki(const QString& polku)
    {
        const QString kohde = QFileInfo(polku).canonicalFilePath();
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
            if (fd.symLinkTarget() == kohde)
                return true;
        }
        return false;
    }
};

TEST_F(LaskujenTuonti, TheLayoutMarkerIsReadInAnyLetterCaseAndOnlyWithTheStar)
{
    const struct {
        const char* r1;
        const char* r2;
        TuontitiedostonMuoto muoto;
    } tapaukset[] = {
        {"versio 1.2", "*", TuontitiedostonMuoto::Versio12}, {"VERSIO 1.3", "*", TuontitiedostonMuoto::Versio13},
        {"Versio 1.4", "*", TuontitiedostonMuoto::Versio14}, {"versio 1.3", "", TuontitiedostonMuoto::Perus},
        {"versio 1.5", "*", TuontitiedostonMuoto::Perus},    {"Oy Asiakas", "", TuontitiedostonMuoto::Perus},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_TuontitiedostonMuoto(QString::fromLatin1(t.r1), QString::fromLatin1(t.r2)), t.muoto) << t.r1;
}

TEST_F(LaskujenTuonti, AFileWithoutMarkerIsReadFromLineOneAndTheBillingCustomerComesAsTyped)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"),
                QStringLiteral("00100 Helsinki"), 10, QStringLiteral("1"));
    lisaaTuote(QStringLiteral("1"));
    const QString polku = tiedosto(asiakas(QStringLiteral("100")) + tyhjaAsiakas() +
                                   QStringList{QStringLiteral("Meidän"), QStringLiteral("Teidän"), QStringLiteral("Nouto")} +
                                   rivi(QStringLiteral("1"), QStringLiteral("Ruuvi"), QStringLiteral("2"),
                                        QStringLiteral("10")) +
                                   QStringList{Tahti});

    forms::seams::nextFile(polku);
    TuoLaskutTekstitiedostosta();

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero, Asiakasnumero, Laskutusnimi, Laskutusosoite, Viitteemme, "
                                    "Viitteenne, Toimitus, [Ale %]")),
              QStringList{"1|100|Virta Oy|Katu 1|Meidän|Teidän|Nouto|10"});
    EXPECT_EQ(tuoterivit(QStringLiteral("Nimike, Määrä, [a-hinta], [netto mk], [brutto mk]")),
              QStringList{"Ruuvi|2|10|20|24,4"});
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_FALSE(auki(polku));
}

TEST_F(LaskujenTuonti, ACustomerWithoutNumberIsFoundByNameAddressAndTownOrAddedWithConsecutiveNumbers)
{
    lisaaKortti(QStringLiteral("7"), QStringLiteral("O'Brien, Pub"), QStringLiteral("Katu 1"),
                QStringLiteral("Oulu"));
    const QStringList lasku1 = asiakas(QStringLiteral("."), QStringLiteral("O'Brien, Pub"), QStringLiteral("Katu 1"),
                                       QStringLiteral("Oulu"), {{4, QStringLiteral("040 1")}}) +
                               tyhjaAsiakas() + QStringList(3) + QStringList{Tahti};
    const QStringList uusi1 = asiakas(QString(), QStringLiteral("Uusi Oy"), QStringLiteral("Tie 2"),
                                      QStringLiteral("Turku")) +
                              tyhjaAsiakas() + QStringList(3) + QStringList{Tahti};
    const QStringList uusi2 = asiakas(QString(), QStringLiteral("O'Brien"), QStringLiteral("Katu 1"),
                                      QStringLiteral("Oulu")) +
                              tyhjaAsiakas() + QStringList(3);
    TuoLaskutTiedostosta(tiedosto(lasku1 + uusi1 + uusi2));
    EXPECT_EQ(kortit(QStringLiteral("Numero, Nimi, Puhelin")),
              (QStringList{"7|O'Brien, Pub|040 1", "8|Uusi Oy|", "9|O'Brien|"}))
        << "the whole name is compared; the last invoice needs no star";
    EXPECT_EQ(laskut(QStringLiteral("Asiakasnumero, Laskutusnimi")),
              (QStringList{"7|O'Brien, Pub", "8|Uusi Oy", "9|O'Brien"}));

    // Imported again: the same cards, no new ones.
    TuoLaskutTiedostosta(tiedosto(lasku1));
    EXPECT_EQ(kortit().size(), 3);
    EXPECT_EQ(laskut(QStringLiteral("Asiakasnumero")).last(), "7");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskujenTuonti, TwoNewCustomersOnAnEmptyRegisterGet1001And1002AndAFoundCardIsOverwritten)
{
    const QStringList a = asiakas(QStringLiteral("."), QStringLiteral("Eka Oy"), QStringLiteral("A 1"),
                                  QStringLiteral("Pori"), {{7, QStringLiteral("5,5")}}) +
                          tyhjaAsiakas() + QStringList(3) + QStringList{Tahti};
    const QStringList b = asiakas(QStringLiteral("."), QStringLiteral("Toka Oy"), QStringLiteral("B 2"),
                                  QStringLiteral("Pori")) +
                          tyhjaAsiakas() + QStringList(3) + QStringList{Tahti};
    // The first customer again, with a phone and no discount given.
    const QStringList c = asiakas(QStringLiteral("."), QStringLiteral("Eka Oy"), QStringLiteral("A 1"),
                                  QStringLiteral("Pori"), {{4, QStringLiteral("02 123")}}) +
                          tyhjaAsiakas() + QStringList(3);
    TuoLaskutTiedostosta(tiedosto(a + b + c));
    EXPECT_EQ(kortit(QStringLiteral("Numero, Nimi, Puhelin, Alennus")),
              (QStringList{"1001|Eka Oy|02 123|5,5", "1002|Toka Oy||0"}));
    EXPECT_EQ(laskut(QStringLiteral("Asiakasnumero, [Ale %]")), (QStringList{"1001|5,5", "1002|0", "1001|5,5"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskujenTuonti, ACardFoundByNumberIsUpdatedUnlessTheContractModeIsOn)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Vanha Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    const QStringList aineisto = asiakas(QStringLiteral("100"), QStringLiteral("Uusi nimi")) + tyhjaAsiakas() +
                              QStringList(3);
    SisainenAsennus = -1;
    YpLaskutus = -1;
    TuoLaskutTiedostosta(tiedosto(aineisto));
    EXPECT_EQ(kortit(QStringLiteral("Nimi, Osoite")), QStringList{"Vanha Oy|Katu 1"});
    YpLaskutus = 0;
    TuoLaskutTiedostosta(tiedosto(aineisto));
    EXPECT_EQ(kortit(QStringLiteral("Nimi, Osoite")), QStringList{"Uusi nimi|Katu 1"});
    EXPECT_EQ(laskut(QStringLiteral("Laskutusnimi")), (QStringList{"Vanha Oy", "Uusi nimi"}));
}

TEST_F(LaskujenTuonti, TheDeliveryBlockAddsACardOnlyWhenItNamesOne)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    lisaaKortti(QStringLiteral("200"), QStringLiteral("Varasto"), QStringLiteral("Satama"), QStringLiteral("Oulu"));
    const QStringList tyhja = asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) + QStringList{Tahti};
    const QStringList piste = asiakas(QStringLiteral("100")) + asiakas(QStringLiteral("."), QStringLiteral(".")) +
                              QStringList(3) + QStringList{Tahti};
    const QStringList kortilta = asiakas(QStringLiteral("100")) + asiakas(QStringLiteral("200")) + QStringList(3) +
                                 QStringList{Tahti};
    const QStringList uusi = asiakas(QStringLiteral("100")) +
                             asiakas(QString(), QStringLiteral("Työmaa"), QStringLiteral("Kuja 3"),
                                     QStringLiteral("Oulu")) +
                             QStringList(3);
    TuoLaskutTiedostosta(tiedosto(tyhja + piste + kortilta + uusi));
    EXPECT_EQ(laskut(QStringLiteral("Asiakasnumero, Toimitusasno, Toimitusnimi, Toimitusosoite")),
              (QStringList{"100|||", "100|||", "100|200|Varasto|Satama", "100|201|Työmaa|Kuja 3"}));
    EXPECT_EQ(kortit().size(), 3);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskujenTuonti, Layout12TakesTheNumberAndValidDatesOnly)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    const QStringList aineisto = QStringList{QStringLiteral("VERSIO 1.2"), Tahti, QStringLiteral("501"),
                                          QStringLiteral("5.2.2004"), QStringLiteral("31.2.2004")} +
                              asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) + QStringList{Tahti} +
                              QStringList{QStringLiteral("."), QStringLiteral("6.2.2004"), QStringLiteral("20.2.2004")} +
                              asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3);
    TuoLaskutTiedostosta(tiedosto(aineisto));
    const QStringList tehdyt = laskut(QStringLiteral("Laskunnumero, Päivämäärä, Maksuehto, Eräpäivä"));
    ASSERT_EQ(tehdyt.size(), 2);
    EXPECT_TRUE(tehdyt[0].startsWith(QStringLiteral("501|5.2.2004|"))) << tehdyt[0].toStdString();
    EXPECT_FALSE(tehdyt[0].contains(QStringLiteral("31.2.2004")));
    EXPECT_EQ(tehdyt[1], "502|6.2.2004|per 20.2.2004|20.2.2004");
    EXPECT_TRUE(raportit.isEmpty());
}

// Imported on 15.12.2026: the customer look-up meets the term while the
// window still has the day of the import (the first invoice) or the
// previous invoice's date (the others).
TEST_F(LaskujenTuonti, EachInvoicesDueDateFollowsItsOwnDateAndTermInTheHeaderAndTheLedger)
{
    // The window as opened on the day of the import.
    asetaKello(15, 12, 2026, 9);
    Ots1Tiedot[1][1] = vb::Variant(QStringLiteral("15.12.2026"));
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"),
                0, QStringLiteral("1"));
    const auto tuotava = [](const char* paiva, const char* erapaiva) {
        return QStringList{QStringLiteral("."), QString::fromLatin1(paiva), QString::fromLatin1(erapaiva)} +
               asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) +
               rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10")) + QStringList{Tahti};
    };
    TuoLaskutTiedostosta(tiedosto(QStringList{QStringLiteral("versio 1.2"), Tahti} + tuotava("10.12.2026", "") +
                                  tuotava("1.12.2026", ".") + tuotava("10.12.2026", "") + tuotava("", "") +
                                  tuotava("2.12.2026", "31.12.2026")));
    EXPECT_EQ(laskut(QStringLiteral("Päivämäärä, Maksuehto, Eräpäivä")),
              (QStringList{"10.12.2026|14 vrk netto|24.12.2026", "1.12.2026|14 vrk netto|15.12.2026",
                           "10.12.2026|14 vrk netto|24.12.2026", "10.12.2026|14 vrk netto|24.12.2026",
                           "2.12.2026|per 31.12.2026|31.12.2026"}))
        << "an invoice without a date of its own keeps the previous one's";
    EXPECT_EQ(sarake(LaskutusTietokannanPolku,
                     QStringLiteral("SELECT Eräpäivä FROM Reskontra ORDER BY Val('' & Laskuntunniste)")),
              (QStringList{"24.12.2026", "15.12.2026", "24.12.2026", "24.12.2026", "31.12.2026"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// The 7-3-1 check digit of the Finnish banks' reference.
QString tarkiste731(const QString& runko)
{
    const int painot[] = {7, 3, 1};
    int summa = 0;
    for (qsizetype i = runko.size() - 1, j = 0; i >= 0; --i, ++j)
        summa += (runko[i].unicode() - u'0') * painot[j % 3];
    return QString::number((10 - summa % 10) % 10);
}

// The company's reference of template "ACDEH": the number's last six
// digits, the date as yymmdd and Viitteemme, leading zeros off, then the
// check digit.
QString viiteMallista(const QString& numero, const QString& paiva, const QString& viitteemme)
{
    const QDate pvm = QDate::fromString(paiva, QStringLiteral("d.M.yyyy"));
    QString runko = numero.right(6).rightJustified(6, u'0') + pvm.toString(QStringLiteral("yyMMdd")) + viitteemme;
    while (runko.startsWith(u'0'))
        runko.remove(0, 1);
    return runko + tarkiste731(runko);
}

// The look-ups build the reference before the file's number, date and
// Viitteemme are in the header: from the window's proposal, its date (the
// day of the import or the previous invoice's) and the previous Viitteemme.
TEST_F(LaskujenTuonti, EachInvoicesReferenceIsBuiltFromItsOwnNumberDateAndReferencesInEveryLayout)
{
    ASSERT_EQ(tarkiste731(QStringLiteral("1000005")), "8");
    ASSERT_EQ(tarkiste731(QStringLiteral("1232")), "8");
    asetaPerustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), QStringLiteral("kyllä"));
    asetaPerustieto(QStringLiteral("VIITENUMERONMUODOSTUS"), QStringLiteral("ACDEH"));
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"),
                0, QStringLiteral("1"));
    struct Tuotava {
        const char* numero;
        const char* paiva;
        const char* viitteemme;
    };
    const struct {
        const char* merkki;
        bool numeroitu;
        bool lisat;
        QList<Tuotava> laskut;
        QStringList numerot;   // of the file where the layout has them
    } tapaukset[] = {
        {"versio 1.2", true, false, {{"501", "5.2.2004", "12"}, {".", "6.2.2004", "345"}, {"777", ".", "6"}},
         {"501", "", "777"}},
        {"versio 1.3", true, true, {{"601", ".", "8"}, {"620", "7.3.2005", "90"}, {".", "8.3.2005", "1"}},
         {"601", "620", ""}},
        {"", false, false, {{"", "", "23"}, {"", "", "4"}}, {}},
        {"versio 1.4", false, true, {{"", "", "56"}, {"", "", "7"}}, {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(*t.merkki ? t.merkki : "no marker");
        QStringList aineisto;
        if (*t.merkki)
            aineisto << QString::fromLatin1(t.merkki) << Tahti;
        for (const Tuotava& l : t.laskut) {
            if (t.numeroitu)
                aineisto << QString::fromLatin1(l.numero) << QString::fromLatin1(l.paiva) << QString();
            aineisto << asiakas(QStringLiteral("100")) + tyhjaAsiakas() +
                            QStringList{QString::fromLatin1(l.viitteemme), QString(), QString()};
            if (t.lisat)
                aineisto << QStringList(6);
            aineisto << rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10")) << Tahti;
        }
        const qsizetype ennen = laskut().size();
        TuoLaskutTiedostosta(tiedosto(aineisto));

        const QStringList otsikot = laskut(QStringLiteral("Laskunnumero, Päivämäärä, Viitteemme, Viitenumero"));
        const QStringList reskontra =
            sarake(LaskutusTietokannanPolku,
                   QStringLiteral("SELECT Laskunnumero, Viitenumero FROM Reskontra ORDER BY Val('' & Laskuntunniste)"));
        ASSERT_EQ(otsikot.size(), ennen + t.laskut.size());
        ASSERT_EQ(reskontra.size(), otsikot.size());
        for (qsizetype i = 0; i < t.laskut.size(); ++i) {
            const QStringList o = otsikot[ennen + i].split(u'|');
            SCOPED_TRACE(otsikot[ennen + i].toStdString());
            if (i < t.numerot.size() && !t.numerot[i].isEmpty()) {
                EXPECT_EQ(o[0], t.numerot[i]);
            }
            const QString paiva = QString::fromLatin1(t.laskut[i].paiva);
            if (t.numeroitu && paiva != QLatin1String(".")) {
                EXPECT_EQ(o[1], paiva);
            }
            EXPECT_EQ(o[2], QString::fromLatin1(t.laskut[i].viitteemme));
            const QString viite = viiteMallista(o[0], o[1], o[2]);
            EXPECT_EQ(o[3], viite);
            EXPECT_EQ(reskontra[ennen + i], o[0] + u'|' + viite);
        }
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskujenTuonti, AnExtraHeaderStarEmptiesAFieldTheLookUpFilled)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    jet::OpenDatabase(asiakaskortisto())
        .Execute(QStringLiteral("UPDATE Asiakkaat SET Puhelin = '040 9', Koodirivi = 'K1'"));
    frmMaaritaOts34& ots34 = forms::get<frmMaaritaOts34>();
    ots34.cboAkKentta(0)->setText(QStringLiteral("Puhelin"));
    ots34.cboAkKentta(1)->setText(QStringLiteral("Koodirivi"));
    const QStringList aineisto = QStringList{QStringLiteral("versio 1.4"), Tahti} + asiakas(QStringLiteral("100")) +
                              tyhjaAsiakas() + QStringList(3) +
                              QStringList{Tahti, QStringLiteral("  "), QStringLiteral(" Oma "), QString(), QString(),
                                          QString()};
    TuoLaskutTiedostosta(tiedosto(aineisto));
    EXPECT_EQ(laskut(QStringLiteral("Lisätieto1, Lisätieto2, Lisätieto3")), QStringList{"|K1|Oma"});
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskujenTuonti, AProductRowTakesTheProductsNamePriceAndVatWithTheFilesQuantity)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    lisaaHinnoiteltuTuote(QStringLiteral("100"), QStringLiteral("Mutteri"), 2.5, QStringLiteral("17"));
    const QStringList aineisto = asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) +
                              rivi(QStringLiteral("100"), QString(), QStringLiteral("4"), QStringLiteral("0"),
                                   QString()) +
                              rivi(QString(), QStringLiteral("Työ"), QStringLiteral("2"), QStringLiteral("30"),
                                   QStringLiteral("22")) +
                              QStringList{Tahti};
    TuoLaskutTiedostosta(tiedosto(aineisto));
    EXPECT_EQ(tuoterivit(QStringLiteral("Tuotenumero, Nimike, Määrä, [a-hinta], [alv %], [netto mk], [brutto mk]")),
              (QStringList{"100|Mutteri|4|2,5|17|10|11,7", "|Työ|2|30|22|60|73,2"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Every VAT class of the company (25,5, 14, 13,5, 10 and 0, the default
// 25,5), on a row without a product and on a product's row: each keeps the
// rate of its line or of its card, and the amounts follow from quantity,
// price and that rate (net pricing). A text row whose line gives no rate
// takes the default, as before. Worked out by hand.
TEST_F(LaskujenTuonti, EveryRowKeepsTheRateOfItsClassWithOrWithoutAProduct)
{
    asetaPerustieto(QStringLiteral("OLETUSALVKOODI"), QStringLiteral("25,5"));
    asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("25,5"));
    asetaPerustieto(QStringLiteral("KANTA2"), QStringLiteral("14"));
    asetaPerustieto(QStringLiteral("KANTA3"), QStringLiteral("13,5"));
    asetaPerustieto(QStringLiteral("KANTA4"), QStringLiteral("10"));
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    const struct {
        const char* kanta;       // the line's rate
        double alv;              // the card's ALVkoodi
        const char* teksti[3];   // Nimike, Määrä, a-hinta of the row without a product
        const char* tuote[3];    // number, name and quantity of the product's row
        double hinta;            // the product's price
        const char* odotettu[2]; // Tuotenumero|Nimike|alv %|netto mk|alv mk|brutto mk
    } luokat[] = {
        {"25,5", 25.5, {"Suunnittelu", "2", "40"}, {"R255", "Ruuvi", "5"}, 4,
         {"|Suunnittelu|25,5|80|20,4|100,4", "R255|Ruuvi|25,5|20|5,1|25,1"}},
        {"14", 14, {"Ateria", "1", "50"}, {"L14", "Leipä", "4"}, 2.5,
         {"|Ateria|14|50|7|57", "L14|Leipä|14|10|1,4|11,4"}},
        {"13,5", 13.5, {"Lehti", "3", "10"}, {"A135", "Aikakauslehti", "2"}, 6,
         {"|Lehti|13,5|30|4,05|34,05", "A135|Aikakauslehti|13,5|12|1,62|13,62"}},
        {"10", 10, {"Kirja", "1", "100"}, {"S10", "Sanakirja", "1"}, 20,
         {"|Kirja|10|100|10|110", "S10|Sanakirja|10|20|2|22"}},
        {"0", 0, {"Vientityö", "1", "14,80"}, {"K0", "Lahjakortti", "2"}, 25,
         {"|Vientityö|0|14,8|0|14,8", "K0|Lahjakortti|0|50|0|50"}},
    };
    QStringList rivit;
    QStringList odotetut;
    for (const auto& l : luokat) {
        jet::OpenDatabase(tuotekortisto())
            .Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Myyntihinta, ALVkoodi) "
                                    "VALUES (?, ?, ?, ?)"),
                     {QString::fromUtf8(l.tuote[0]), QString::fromUtf8(l.tuote[1]), l.hinta, l.alv});
        rivit += rivi(QString(), QString::fromUtf8(l.teksti[0]), QString::fromUtf8(l.teksti[1]),
                      QString::fromUtf8(l.teksti[2]), QString::fromUtf8(l.kanta));
        rivit += rivi(QString::fromUtf8(l.tuote[0]), QString(), QString::fromUtf8(l.tuote[2]), QStringLiteral("0"),
                      QString());
        odotetut << QString::fromUtf8(l.odotettu[0]) << QString::fromUtf8(l.odotettu[1]);
    }
    rivit += rivi(QString(), QStringLiteral("Muu"), QStringLiteral("1"), QStringLiteral("10"), QString());
    odotetut << QStringLiteral("|Muu|25,5|10|2,55|12,55");

    TuoLaskutTiedostosta(tiedosto(laskuSadalle(rivit)));

    EXPECT_EQ(tuoterivit(QStringLiteral("Tuotenumero, Nimike, [alv %], [netto mk], [alv mk], [brutto mk]")),
              odotetut);
    // 316,25 of rows without a product, 122,12 of products, 12,55 at the
    // default rate.
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero, Loppusumma")), QStringList{"1|450,92"});
    // Per class: 25,5 % 110 + 28,05; 14 % 60 + 8,40; 13,5 % 42 + 5,67;
    // 10 % 120 + 12; 0 % 64,80.
    EXPECT_EQ(sarake(LaskutusTietokannanPolku,
                     QStringLiteral("SELECT [Kanta 1: peruste], [Kanta 1: vero], [Kanta 1: brutto], "
                                    "[Kanta 2: peruste], [Kanta 2: vero], [Kanta 2: brutto], "
                                    "[Kanta 3: peruste], [Kanta 3: vero], [Kanta 3: brutto], "
                                    "[Kanta 4: peruste], [Kanta 4: vero], [Kanta 4: brutto], "
                                    "[Kanta 0: peruste], [Kanta 0: brutto], [Yhteensä: brutto] FROM [ALV-erittely]")),
              QStringList{"110|28,05|138,05|60|8,4|68,4|42|5,67|47,67|120|12|132|64,8|64,8|450,92"});
    EXPECT_TRUE(raportit.isEmpty());
}

// An empty reference line and an extra field emptied with "*" are stored
// Null, as the window stores a field nobody typed in: an invoice without a
// salesperson is found with the window's invoices.
TEST_F(LaskujenTuonti, EmptyHeaderTextsAreStoredNullAsTheWindowStoresThem)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    jet::OpenDatabase(asiakaskortisto()).Execute(QStringLiteral("UPDATE Asiakkaat SET Koodirivi = 'K1'"));
    forms::get<frmMaaritaOts34>().cboAkKentta(0)->setText(QStringLiteral("Koodirivi"));
    const QStringList aineisto =
        QStringList{QStringLiteral("versio 1.4"), Tahti} + asiakas(QStringLiteral("100")) + tyhjaAsiakas() +
        QStringList{QString(), QStringLiteral("  "), QStringLiteral("Nouto")} +
        QStringList{Tahti, QString(), QStringLiteral(" Oma "), QString(), QString(), QString()} +
        rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10")) + QStringList{Tahti};
    TuoLaskutTiedostosta(tiedosto(aineisto));
    forms::get<frmMaaritaOts34>().cboAkKentta(0)->setText(QString());

    // The window's own invoice with nothing typed in the header.
    UusiLasku();
    TallennusTesti::rivi(QString(), 1, 12.2);
    summat(12.2, 12.2);
    TallennusTesti::asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    LaskuaMuutettu = -1;
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();

    QStringList otsikot;
    jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                            .OpenRecordset(QStringLiteral("SELECT Laskunnumero, Viitteemme, Viitteenne, Toimitus, "
                                                          "Lisätieto1, Lisätieto2, Lisätieto3 FROM Laskuotsikot "
                                                          "ORDER BY Val(Laskunnumero)"),
                                           jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList r;
        for (int i = 0; i < 7; ++i) {
            const vb::Variant v = rs(i).Value();
            r << (v.isNull() ? QStringLiteral("Null") : u'\'' + v.toString() + u'\'');
        }
        otsikot << r.join(u'|');
    }
    rs.Close();
    EXPECT_EQ(otsikot, (QStringList{"'1'|Null|Null|'Nouto'|Null|Null|'Oma'", "'2'|Null|Null|Null|Null|Null|Null"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskujenTuonti, ANumberStoredBeforeTheImportIsAskedAboutButOneItSavedItselfIsNot)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    const QStringList osa = asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) + QStringList{Tahti};
    TuoLaskutTiedostosta(tiedosto(QStringList{QStringLiteral("versio 1.2"), Tahti, QStringLiteral("7"),
                                              QString(), QString()} +
                                  osa));
    ASSERT_EQ(laskut(QStringLiteral("Laskunnumero")), QStringList{"7"});

    forms::seams::expectMessage(QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"),
                                forms::vbNo);
    const QStringList numero = [](const char* n) {
        return QStringList{QString::fromLatin1(n), QString(), QString()};
    }("7");
    TuoLaskutTiedostosta(tiedosto(QStringList{QStringLiteral("versio 1.2"), Tahti} + numero + osa +
                                  QStringList{QStringLiteral("8"), QString(), QString()} + osa +
                                  QStringList{QStringLiteral("8"), QString(), QString()} + osa));
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero")), (QStringList{"7", "8", "8"}));

    // Yes is asked once, before the run, and the save asks no more.
    forms::seams::expectMessage(QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"),
                                forms::vbYes);
    TuoLaskutTiedostosta(tiedosto(QStringList{QStringLiteral("versio 1.2"), Tahti} + numero + osa));
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero")), (QStringList{"7", "8", "8", "7"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Another workstation saves a number of the file, found free a moment ago,
// while the user reads the question about another one: that number is
// asked about too, before the group, and the saves under the group ask
// nothing.
const char* const Toinen = "KOLVEK_TOINEN_TALLENTAA";

TEST_F(LaskujenTuonti, ANumberAnotherWorkstationSavesDuringTheQuestionsIsAskedAboutBeforeTheGroup)
{
    const QString toisenKansio = qEnvironmentVariable(Toinen);
    if (!toisenKansio.isEmpty()) {
        YritysKansio = toisenKansio;
        LaskutusTietokannanPolku = toisenKansio + QStringLiteral("laskut.zeb");
        NykyinenIstunto = QStringLiteral("1.3.2007 11:00:00");
        UusiLasku();
        Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("8"));
        TallennusTesti::rivi(QString(), 1, 12.20);
        summat(12.20, 12.20);
        TallennaLaskuNyt();
        EXPECT_EQ(TallennusPeruttu, 0);
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    const auto numeroitu = [&](const char* numero) {
        return QStringList{QString::fromLatin1(numero), QString(), QString()} + tyolle(QStringLiteral("100"));
    };
    const QString versio = QStringLiteral("versio 1.2");
    TuoLaskutTiedostosta(tiedosto(QStringList{versio, Tahti} + numeroitu("7")));
    forms::seams::expectMessage(JoOlemassa, forms::vbYes, [&] {
        EXPECT_FALSE(TallennusryhmaAuki());
        std::unique_ptr<QProcess> toinen = kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Toinen), yritysKansio()}});
        odotaLoppuun(*toinen);
    });
    forms::seams::expectMessage(JoOlemassa, forms::vbNo, [] { EXPECT_FALSE(TallennusryhmaAuki()); });

    // 8 is found free before the question about 7 comes.
    TuoLaskutTiedostosta(tiedosto(QStringList{versio, Tahti} + numeroitu("8") + numeroitu("7") + numeroitu("9")));

    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero, Asiakasnumero")),
              (QStringList{"7|100", "8|", "7|100", "9|100"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Another workstation's batch run holds the billing file's numbers: the
// import waits for them under the hourglass, with what it waits for in the
// main window's title and its windows painted, and goes on once they come
// free, the title and the pointer as before.
TEST_F(LaskujenTuonti, AnImportWaitingForAnotherWorkstationsNumbersShowsWhatItWaitsForAndKeepsItsWindowsPainted)
{
    if (const QString numerot = Lukonpitaja::lapsena(); !numerot.isEmpty()) {
        const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(numerot);
        ASSERT_NE(lukko, nullptr);
        Lukonpitaja::pida();
        return;
    }
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    const QString polku = tiedosto(tyolle(QStringLiteral("100")));
    forms::MdiForm& paa = *forms::MdiForm::current();
    const QString otsikko = QStringLiteral("KOLVEK LASKUTUS");
    paa.setCaption(otsikko);
    Lukonpitaja toinen(fe_Numerolukko());
    ASSERT_TRUE(toinen.lukossa()) << toinen.tuloste().toStdString();
    {
        Odotusnakyma nakyma(paa, [&] { toinen.paasta(); },
                            kuvaPolku(QStringLiteral("odotus"), QStringLiteral("tekstituonti-odottaa.png")));
        TuoLaskutTiedostosta(polku);
        EXPECT_EQ(nakyma.otsikko, QStringLiteral("Odotetaan, että toinen työasema vapauttaa laskunumerot…"));
        EXPECT_EQ(nakyma.osoitin, Qt::WaitCursor);
        EXPECT_GT(nakyma.maalauksia, 0) << "painted inside the wait";
        EXPECT_TRUE(nakyma.ennallaan(otsikko));
    }
    toinen.loppuun();
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero, Asiakasnumero")), QStringList{"1|100"});
    EXPECT_TRUE(raportit.isEmpty());
}

// Each box the run's look-ups and saves would show while its group holds
// the billing file comes after the run instead, once: a term's warnings
// once for each term, the reference number's once. By then every invoice
// is in and nothing is held.
TEST_F(LaskujenTuonti, TheWarningsOfTermsAndReferencesComeOnceEachAfterTheRunWithNothingHeld)
{
    asetaPerustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), QStringLiteral("kyllä"));
    asetaPerustieto(QStringLiteral("VIITENUMERONMUODOSTUS"), QStringLiteral("AB"));
    const struct {
        const char* koodi;
        const char* ehto;
    } ehdot[] = {
        {"2", "7 vrk -2% 14 vrk -1% 30 vrk netto"},
        {"3", "8 vrk -2% 14 vrk -1% 60 vrk netto"},
        {"4", "14 vrk netto, 30 vrk netto"},
        {"5", "7 vrk -2%"},
    };
    for (const auto& e : ehdot) {
        lisaaEhto(QString::fromLatin1(e.koodi), QString::fromLatin1(e.ehto));
        lisaaKortti(QStringLiteral("10") + QString::fromLatin1(e.koodi), QStringLiteral("Asiakas"), QString(),
                    QString(), 0, QString::fromLatin1(e.koodi));
    }
    // A number with a letter leaves the reference of number and customer
    // without one.
    lisaaKortti(QStringLiteral("K1"), QStringLiteral("Kirjain Oy"), QString(), QString(), 0, QStringLiteral("1"));
    QStringList aineisto;
    for (const char* asiakasnumero : {"102", "103", "102", "104", "105", "K1", "K1", "102"})
        aineisto << tyolle(QString::fromLatin1(asiakasnumero));

    int laatikoita = 0;
    const auto jalkeen = [&] {
        ++laatikoita;
        EXPECT_FALSE(TallennusryhmaAuki());
        EXPECT_EQ(laskut().size(), 8);
    };
    for (const QString& teksti :
         {MontaKassaAlea, MontaKassaAlea, QStringLiteral("Maksuehdossa 'netto'-sana useammin kuin kerran"),
          QStringLiteral("Epäselvä maksuehto: anna maksuehto muodossa '14 vrk netto' tai '7 vrk -2% 30 vrk netto' "),
          QStringLiteral("Niissä kentissä, joista viitenumero muodostuu saa olla vain numeroita. Poista mahdolliset "
                         "välilyönnit, kirjaimet jne.")})
        forms::seams::expectMessage(teksti, forms::vbOK, jalkeen);

    TuoLaskutTiedostosta(tiedosto(aineisto));

    EXPECT_EQ(laatikoita, 5);
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 5);
    EXPECT_EQ(laatikot[3].title, "EPÄSELVÄ MAKSUEHTO");
    EXPECT_EQ(laatikot[3].buttons, forms::vbCritical);
    EXPECT_EQ(laskut(QStringLiteral("Asiakasnumero, Maksuehto")).mid(0, 2),
              (QStringList{"102|7 vrk -2% 14 vrk -1% 30 vrk netto", "103|8 vrk -2% 14 vrk -1% 60 vrk netto"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// The warning of a term of the file while another workstation saves: the
// import shows it only once its group is committed, so the other's save
// gets the billing file at once instead of being refused after its wait.
TEST_F(LaskujenTuonti, AWarningOfTheImportWaitsForTheUserOnlyWhenAnotherWorkstationCanSave)
{
    if (KaksiOhjelmaa::lapsena()) {
        const QString k = KaksiOhjelmaa::kansio();
        YritysKansio = k;
        LaskutusTietokannanPolku = k + QStringLiteral("laskut.zeb");
        if (KaksiOhjelmaa::rooli() == QLatin1String("A")) {
            forms::seams::expectMessage(MontaKassaAlea, forms::vbOK, [&] {
                EXPECT_FALSE(TallennusryhmaAuki());
                QFile(k + QStringLiteral("A.laatikko")).open(QIODevice::WriteOnly);
                EXPECT_TRUE(odotaTiedostoa(k + QStringLiteral("B.tallennettu")));
            });
            TuoLaskutTiedostosta(k + QStringLiteral("tuonti.txt"));
        } else {
            NykyinenIstunto = QStringLiteral("1.3.2007 11:00:00");
            // While the box is open.
            ASSERT_TRUE(odotaTiedostoa(k + QStringLiteral("A.laatikko")));
            UusiLasku();
            TallennusTesti::rivi(QString(), 1, 12.20);
            summat(12.20, 12.20);
            TallennaLaskuNyt();
            EXPECT_EQ(TallennusPeruttu, 0);
            QFile(k + QStringLiteral("B.tallennettu")).open(QIODevice::WriteOnly);
        }
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    lisaaEhto(QStringLiteral("2"), QStringLiteral("7 vrk -2% 14 vrk -1% 30 vrk netto"));
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"),
                0, QStringLiteral("2"));
    tiedosto(tyolle(QStringLiteral("100")) + tyolle(QStringLiteral("100")));
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero, Asiakasnumero")), (QStringList{"1|100", "2|100", "3|"}));
}

// Lines 1 to 58 are a sound invoice of a new customer with a new product;
// the second invoice starts at line 59 (its discount on line 66), its row
// at line 88 (the name on 90, the quantity on 91, the price on 93).
TEST_F(LaskujenTuonti, ADamagedFileIsRefusedWholeNamingItsLineAndNothingIsWritten)
{
    virtaJaMutteri();
    const QStringList ehja = asiakas(QStringLiteral("."), QStringLiteral("Uusi Oy"), QStringLiteral("Tie 2"),
                                     QStringLiteral("Turku")) +
                             tyhjaAsiakas() + QStringList(3) + asennusJaMutterit() + QStringList{Tahti};
    const auto toinen = [](int kohta, const char* arvo, int asiakkaanRivi = -1, const char* asiakkaan = "") {
        QStringList r = rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10"));
        if (kohta >= 0)
            r[kohta] = QString::fromUtf8(arvo);
        QStringList laskutus = asiakas(QStringLiteral("100"));
        if (asiakkaanRivi >= 0)
            laskutus[asiakkaanRivi] = QString::fromUtf8(asiakkaan);
        return laskutus + tyhjaAsiakas() + QStringList(3) + r;
    };
    const QStringList ylipitka = toinen(-1, "")
                                     .mid(0, 29) +
                                 rivi(QString(), QString(300, u'x'), QStringLiteral("1"), QStringLiteral("10"));
    const QStringList suuri = [&] {
        QStringList r = toinen(3, "1e10");
        r[29 + 5] = QStringLiteral("1e10");
        return r;
    }();
    // A NUL in any line: the file is damaged, or UTF-16 without its mark.
    const QStringList nul = [&] {
        QStringList r = toinen(-1, "");
        r[1] = QStringLiteral("Lisä") + QChar(0) + QStringLiteral("nimi");
        return r;
    }();
    const struct {
        const char* miksi;
        QStringList toinen;
        const char* hylkays;
    } tapaukset[] = {
        {"a NUL character", nul, "Tiedoston rivillä 60 on NUL-merkki."},
        {"a quantity that is no number", toinen(3, "abc"), "Tiedoston rivillä 91 (Määrä) ei ole luku: \"abc\"."},
        {"a number with a word after it", toinen(3, "12 kpl"), "Tiedoston rivillä 91 (Määrä) ei ole luku: \"12 kpl\"."},
        {"a price beyond any number", toinen(5, "1e400"),
         "Tiedoston rivillä 93 (a-hinta) luku on liian suuri: \"1e400\"."},
        {"a row beyond the money range", suuri, "Tiedoston rivillä 88 alkavan tuoterivin summa on liian suuri."},
        {"a card's discount that is no number", toinen(-1, "", 7, "viisi"),
         "Tiedoston rivillä 66 (Alennus) ei ole luku: \"viisi\"."},
        {"a name longer than its column", ylipitka, "Tiedoston rivillä 90 (Nimike) on yli 255 merkkiä."},
        {"a row cut short by the end of the file", toinen(-1, "").mid(0, 29 + 6),
         "Tiedosto loppuu kesken: rivillä 88 alkava tuoterivi on vajaa."},
        {"an invoice cut short", toinen(-1, "").mid(0, 20),
         "Tiedosto loppuu kesken: rivillä 59 alkava lasku on vajaa."},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        const QString polku = tiedosto(ehja + t.toinen);
        forms::seams::expectMessage(QString::fromUtf8(t.hylkays) + EiTuotu);
        TuoLaskutTiedostosta(polku);
        EXPECT_TRUE(laskut().isEmpty());
        EXPECT_EQ(kortit(), QStringList{"100|Virta Oy"});
        EXPECT_EQ(tuotteet(), QStringList{"1|Mutteri|2,5|22|"});
        EXPECT_TRUE(laskuri("lsno.oma").isEmpty());
        EXPECT_FALSE(auki(polku));
        EXPECT_EQ(EraAjoKaynnissa, 0);
    }
    EXPECT_TRUE(raportit.isEmpty());

    forms::seams::expectMessage(QStringLiteral("Tiedosto on tyhjä.") + EiTuotu);
    TuoLaskutTiedostosta(tiedosto({}));

    // The sound part alone goes in.
    TuoLaskutTiedostosta(tiedosto(ehja));
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero, Laskutusnimi")), QStringList{"1|Uusi Oy"});
    EXPECT_EQ(tuotteet(), (QStringList{"1|Mutteri|2,5|22|4", "AT1|Asennustyö|50|22|2"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// The file chosen may be a link to it: the invoices are read from the file
// the link names. A name that is no file (a named pipe, whose open would
// wait for a writer for good, or a folder) is told as it is, at once, and
// nothing is imported.
TEST_F(LaskujenTuonti, AFileThroughALinkIsImportedAndANameThatIsNoFileIsToldAtOnce)
{
    virtaJaMutteri();
    tiedosto(laskuSadalle(asennusJaMutterit()));
    testtuki::Putki putki(yritysKansio() + QStringLiteral("putki.txt"));
    ASSERT_TRUE(putki.tehty());
    const QString kansio = yritysKansio() + QStringLiteral("kansio.txt");
    ASSERT_TRUE(QDir().mkpath(kansio));
    for (const QString& nimi : {putki.polku(), kansio}) {
        SCOPED_TRACE(nimi.toStdString());
        forms::seams::expectMessage(u'\'' + nimi + QStringLiteral("' ei ole tiedosto.") + EiTuotu);
        TuoLaskutTiedostosta(nimi);
        EXPECT_TRUE(laskut().isEmpty());
        EXPECT_EQ(EraAjoKaynnissa, 0);
    }
    EXPECT_EQ(putki.paastetyt(), 0) << "the import opened the pipe and waited for a writer";
    EXPECT_TRUE(raportit.isEmpty());

    const QString linkki = yritysKansio() + QStringLiteral("linkki.txt");
    ASSERT_TRUE(QFile::link(QStringLiteral("tuonti.txt"), linkki));
    TuoLaskutTiedostosta(linkki);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero, Laskutusnimi")), QStringList{"1|Virta Oy"});
    EXPECT_EQ(tuotteet(), (QStringList{"1|Mutteri|2,5|22|4", "AT1|Asennustyö|50|22|2"}));
}

// Another program writes the file in UTF-8 or UTF-16: it is read in the
// encoding its bytes show, a byte-order mark taken off before the layout
// marker, and an old ANSI file as before.
TEST_F(LaskujenTuonti, AFileIsReadInTheEncodingItsBytesShow)
{
    const QStringList rivit = QStringList{QStringLiteral("Versio 1.4"), Tahti} +
                              asiakas(QStringLiteral("."), QStringLiteral("Äkkinen Öljy"), QStringLiteral("Pääkatu 1"),
                                      QStringLiteral("Jyväskylä")) +
                              tyhjaAsiakas() + QStringList{QStringLiteral("Jänis"), QString(), QString()} +
                              QStringList{QStringLiteral("Lisätieto €")} + QStringList(5) +
                              rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10")) +
                              QStringList{Tahti};
    const QString teksti = rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const std::pair<const char*, QByteArray> tapaukset[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + teksti.toUtf8()},
        {"UTF-8", teksti.toUtf8()},
        {"UTF-16 LE with its mark", "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(teksti))},
        {"UTF-16 BE with its mark", "\xFE\xFF" + QByteArray(QStringEncoder(QStringEncoder::Utf16BE)(teksti))},
        {"ANSI", vb::encode(teksti, vb::CodePage::Ansi1252)},
    };
    int n = 0;
    for (const auto& [mika, tavut] : tapaukset) {
        SCOPED_TRACE(mika);
        const QString polku = yritysKansio() + QStringLiteral("tuonti.txt");
        kirjoitaTiedosto(polku, tavut);
        TuoLaskutTiedostosta(polku);
        const QStringList tallennetut =
            laskut(QStringLiteral("Laskutusnimi, Laskutusosoite, Laskutuspaikka, Viitteemme, Lisätieto1"));
        ASSERT_EQ(tallennetut.size(), ++n);
        EXPECT_EQ(tallennetut.last(), QStringLiteral("Äkkinen Öljy|Pääkatu 1|Jyväskylä|Jänis|Lisätieto €"));
        // Found again by name, address and town.
        EXPECT_EQ(kortit(QStringLiteral("Nimi")), QStringList{QStringLiteral("Äkkinen Öljy")});
        EXPECT_EQ(tuoterivit(QStringLiteral("Nimike")).last(), QStringLiteral("Työ"));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// A file of UTF-8 lines with one line typed in an old editor (the row
// name of the fourth invoice): every line keeps its letters, so the
// customer is found again by name and no row or address is broken.
TEST_F(LaskujenTuonti, EachLineWithoutAMarkIsReadInItsOwnEncoding)
{
    constexpr int Laskuja = 6;
    constexpr int Outo = 4;
    QByteArray tavut;
    QStringList nimikkeet;
    for (int n = 1; n <= Laskuja; ++n) {
        const QString nimike = QStringLiteral("Sähkötyö %1").arg(n);
        nimikkeet << nimike;
        const QStringList laskunRivit = asiakas(QStringLiteral("."), QStringLiteral("Äkkinen Öljy"),
                                                QStringLiteral("Pääkatu 1"), QStringLiteral("Jyväskylä")) +
                                        tyhjaAsiakas() + QStringList(3) +
                                        rivi(QString(), nimike, QStringLiteral("1"), QStringLiteral("10")) +
                                        QStringList{Tahti};
        for (const QString& r : laskunRivit)
            tavut += (n == Outo && r == nimike ? vb::encode(r, vb::CodePage::Ansi1252) : r.toUtf8()) + "\r\n";
    }
    const QString polku = yritysKansio() + QStringLiteral("tuonti.txt");
    kirjoitaTiedosto(polku, tavut);
    TuoLaskutTiedostosta(polku);
    EXPECT_EQ(kortit(QStringLiteral("Nimi")), QStringList{QStringLiteral("Äkkinen Öljy")});
    EXPECT_EQ(laskut(QStringLiteral("Laskutusnimi, Laskutusosoite, Laskutuspaikka")),
              QStringList(Laskuja, QStringLiteral("Äkkinen Öljy|Pääkatu 1|Jyväskylä")));
    QStringList tallennetut = tuoterivit(QStringLiteral("Nimike"));
    tallennetut.sort();
    EXPECT_EQ(tallennetut, nimikkeet);
    EXPECT_TRUE(raportit.isEmpty());
}

// Bytes that are no text of the file's byte-order mark refuse the file as
// a NUL does, naming the line. Each invoice is 44 lines: the second's row
// name is line 76.
TEST_F(LaskujenTuonti, AFileThatIsNoTextOfItsMarkIsRefusedNamingItsLine)
{
    virtaJaMutteri();
    const QStringList rivit = tyolle(QStringLiteral("100")) + tyolle(QStringLiteral("100"));
    ASSERT_EQ(rivit[75], QStringLiteral("Työ"));
    const auto utf16 = [](const QString& teksti) {
        return "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(teksti));
    };
    const auto teksti = [&](int rivi, const QString& arvo) {
        QStringList r = rivit;
        if (rivi > 0)
            r[rivi - 1] = arvo;
        return r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    };
    const QString eiUtf8 = QStringLiteral("on tavuja, jotka eivät ole UTF-8-tekstiä, vaikka tiedosto alkaa UTF-8:n "
                                          "tavujärjestysmerkillä.");
    const QString eiUtf16 = QStringLiteral("on tavuja, jotka eivät ole UTF-16-tekstiä, vaikka tiedosto alkaa "
                                           "UTF-16:n tavujärjestysmerkillä.");
    const QByteArray utf8 = "\xEF\xBB\xBF" + teksti(0, {}).toUtf8();
    const struct {
        const char* miksi;
        QByteArray tavut;
        QString hylkays;
    } tapaukset[] = {
        {"a line of 1252 after the UTF-8 mark",
         QByteArray(utf8).replace("\r\nTy\xC3\xB6\r\n1\r\n\r\n10\r\n", "\r\nTy\xF6\r\n1\r\n\r\n10\r\n"),
         QStringLiteral("Tiedoston rivillä 32 ") + eiUtf8},
        {"a control after the UTF-8 mark", "\xEF\xBB\xBF" + teksti(76, QStringLiteral("Ty\x01")).toUtf8(),
         QStringLiteral("Tiedoston rivillä 76 on ohjausmerkki (koodi 1), joka ei ole tekstiä.")},
        {"a lone surrogate after the UTF-16 mark", utf16(teksti(76, QStringLiteral("Ty") + QChar(0xDC00))),
         QStringLiteral("Tiedoston rivillä 76 ") + eiUtf16},
        {"an odd byte after the UTF-16 mark", utf16(teksti(0, {})) + "x",
         QStringLiteral("Tiedoston rivillä 89 ") + eiUtf16},
        {"1252 after the UTF-16 mark", "\xFF\xFE" + vb::encode(teksti(0, {}), vb::CodePage::Ansi1252),
         QStringLiteral("Tiedoston rivillä 1 ") + eiUtf16},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        const QString polku = yritysKansio() + QStringLiteral("tuonti.txt");
        kirjoitaTiedosto(polku, t.tavut);
        forms::seams::expectMessage(t.hylkays + EiTuotu);
        TuoLaskutTiedostosta(polku);
        EXPECT_TRUE(laskut().isEmpty());
        EXPECT_EQ(kortit(), QStringList{"100|Virta Oy"});
        EXPECT_FALSE(auki(polku));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Each invoice is 58 lines: the third starts at line 117.
TEST_F(LaskujenTuonti, ASaveThatFailsTakesBackTheWholeImportWithItsNewProductsAndCounters)
{
    se_KytkeUudetTiedot();
    virtaJaMutteri();
    const QStringList yksi = laskuSadalle(asennusJaMutterit());
    const QString polku = tiedosto(yksi + yksi + yksi);
    int tallennuksia = 0;
    se_AsetaTallennuksenKuuntelija([&](const QString& vaihe) {
        if (vaihe == QLatin1String("TallennaReskontra") && ++tallennuksia == 3)
            throw vb::Error(3026, QStringLiteral("Levy täynnä"));
    });
    forms::seams::expectMessage(QStringLiteral("Tiedoston rivillä 117 alkavaa laskua ei voitu tallentaa.") + EiTuotu);

    TuoLaskutTiedostosta(polku);

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), "5150|frmLasku|TallennaLasku");
    raportit.clear();
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 0);
    EXPECT_EQ(tuotteet(), QStringList{"1|Mutteri|2,5|22|"}) << "no new product, no sales";
    EXPECT_EQ(ostanut(QStringLiteral("100")), 0);
    EXPECT_TRUE(laskuri("lsno.oma").isEmpty());
    EXPECT_EQ(velkaa(), 0);
    EXPECT_EQ(EraAjoKaynnissa, 0);

    // Run again, each invoice is saved once.
    se_AsetaTallennuksenKuuntelija(nullptr);
    TuoLaskutTiedostosta(polku);
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(tuotteet(), (QStringList{"1|Mutteri|2,5|22|12", "AT1|Asennustyö|50|22|6"}));
    EXPECT_EQ(laskuri("lsno.oma"), "3");
    EXPECT_TRUE(raportit.isEmpty());
}

// The error report of a save failing inside the group waits in the
// problem window: it comes once the group is given up, the billing file's
// write lock and its number lock let go, so another workstation saves
// meanwhile. Then the run stops as before. A failure thrown past the
// save's steps is the save's own report; a damaged table is the report of
// the step that meets it.
TEST_F(LaskujenTuonti, TheReportOfASaveFailingInTheGroupComesWithTheGroupGivenUpAndNothingHeld)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    const QString polku = tiedosto(tyolle(QStringLiteral("100")) + tyolle(QStringLiteral("100")));
    const struct {
        const char* miksi;
        std::function<void()> valmistele;
        const char* raportti;
        int rivi;   // where the invoice not saved starts
    } tapaukset[] = {
        {"a failure after the ledger row of the second invoice",
         [] {
             se_AsetaTallennuksenKuuntelija([tallennuksia = 0](const QString& vaihe) mutable {
                 if (vaihe == QLatin1String("TallennaReskontra") && ++tallennuksia == 2)
                     throw vb::Error(3026, QStringLiteral("Levy täynnä"));
             });
         },
         "5150|frmLasku|TallennaLasku", 45},
        {"a ledger table without a column the save writes",
         [] {
             se_AsetaTallennuksenKuuntelija(nullptr);
             jet::OpenDatabase(LaskutusTietokannanPolku)
                 .Execute(QStringLiteral("ALTER TABLE Reskontra DROP COLUMN [Kassa-mk]"));
         },
         "5154|frmLasku|TallennaReskontra", 1},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        t.valmistele();
        int raportteja = 0;
        const qsizetype laatikoita = forms::seams::shownBoxes().size();
        se_AsetaVirheraportinKuuntelija([&](const Virheraportti& r) {
            ++raportteja;
            EXPECT_EQ(raporttirivi(r), QString::fromLatin1(t.raportti));
            EXPECT_FALSE(TallennusryhmaAuki());
            EXPECT_TRUE(toinenKirjoittaa(LaskutusTietokannanPolku)) << "the billing file's write lock is held";
            EXPECT_NE(fe_VaraaTyotiedosto(fe_Numerolukko()), nullptr)
                << "the number lock is held";
            EXPECT_TRUE(laskut().isEmpty());
            EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita) << "the run's own message came first";
        });
        forms::seams::expectMessage(QStringLiteral("Tiedoston rivillä ") + QString::number(t.rivi) +
                                    QStringLiteral(" alkavaa laskua ei voitu tallentaa.") + EiTuotu);

        TuoLaskutTiedostosta(polku);

        EXPECT_EQ(raportteja, 1);
        EXPECT_TRUE(laskut().isEmpty());
        EXPECT_TRUE(laskuri("lsno.oma").isEmpty());
        EXPECT_EQ(EraAjoKaynnissa, 0);
    }
}

// The import's one group cannot write the company's counter before its
// commit (the counter marked read-only, the disk full): nothing of the file
// is stored and no report is made; one box names the counter and the
// customers left without an invoice, shown with the numbers and the
// billing file free. The counter is left as it was, and the same file
// imported into the other period of the company once the fault is gone
// gives the numbers after it.
TEST_F(LaskujenTuonti, ACounterThatCannotBeWrittenTakesBackTheWholeImportAndIsToldInOneBox)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    const QString polku = tiedosto(tyolle(QStringLiteral("100")) + tyolle(QStringLiteral("100")));
    const QString lsno = yritysKansio() + QStringLiteral("lsno.oma");
    const struct {
        const char* miksi;
        std::function<void()> tee;
        QString syy;
        std::function<void()> korjaa;
    } tapaukset[] = {
        {"the counter marked read-only", [&] { QFile::setPermissions(lsno, QFile::ReadOwner | QFile::ReadOther); },
         QStringLiteral("Käyttö estetty: tiedostoon %1 ei ole kirjoitusoikeutta.").arg(lsno),
         [&] { QFile::setPermissions(lsno, QFile::ReadOwner | QFile::WriteOwner); }},
        {"the disk full",
         [] {
             se_AsetaLaskurinKirjoituksenKaari([](const std::function<void()>& kirjoitus) {
                 const TiedostokokoRaja taynna(0);
                 kirjoitus();
             });
         },
         QStringLiteral("Levy on täynnä: tiedostoa %1 ei voitu kirjoittaa.").arg(lsno),
         [] { se_AsetaLaskurinKirjoituksenKaari({}); }},
    };
    const QString oma = LaskutusTietokannanPolku;
    int kausi = 0;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        se_KirjoitaYksiRivi(lsno, QStringLiteral("4"));
        t.tee();
        QList<bool> vapaana;
        forms::seams::expectMessage(QStringLiteral("Laskunumeroiden laskuria ei voitu päivittää. ") + t.syy +
                                        QStringLiteral("\n\nNäiden asiakkaiden laskuja ei tallennettu: Virta Oy (100), "
                                                       "Virta Oy (100)."),
                                    forms::vbOK, [&] {
                                        vapaana << (fe_VaraaTyotiedosto(fe_Numerolukko()) != nullptr)
                                                << toinenKirjoittaa(LaskutusTietokannanPolku);
                                    });
        const qsizetype laatikoita = forms::seams::shownBoxes().size();

        TuoLaskutTiedostosta(polku);

        t.korjaa();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita + 1);
        EXPECT_EQ(vapaana, QList<bool>({true, true}));
        EXPECT_TRUE(raportit.isEmpty()) << raporttirivi(raportit.front()).toStdString();
        raportit.clear();
        EXPECT_TRUE(laskut().isEmpty());
        EXPECT_EQ(laskuri("lsno.oma"), "4");
        EXPECT_EQ(EraAjoKaynnissa, 0);

        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("laskut%1.zeb").arg(2027 + kausi++);
        ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
        TuoLaskutTiedostosta(polku);
        EXPECT_EQ(laskut(QStringLiteral("Laskunnumero")), (QStringList{"5", "6"}));
        EXPECT_EQ(laskuri("lsno.oma"), "6");
        LaskutusTietokannanPolku = oma;
        EXPECT_TRUE(raportit.isEmpty());
    }
}

// The import numbers from the company's counter exactly: every invoice of
// the file gets a number of plain digits that no other carries, or nothing
// is imported and one box names the counter and what to do, given with
// nothing held. A number of the file the program cannot count refuses the
// file at its line.
TEST_F(LaskujenTuonti, TheCounterIsCountedExactlyOrTheImportIsRefusedInOneBoxNamingIt)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    const QString polku = tiedosto(tyolle(QStringLiteral("100")) + tyolle(QStringLiteral("100")));
    const QString lsno = yritysKansio() + QStringLiteral("lsno.oma");
    const struct {
        const char* laskuri;
        QStringList tuodaan; // none: refused
    } tapaukset[] = {
        {"9223372036854775808", {}},
        {"9007199254740993", {}},
        {"1E400", {}},
        // No number in the counter: the database decides.
        {"abc", {"1", "2"}},
        {"41", {"42", "43"}},
        {"123456789012345", {"123456789012346", "123456789012347"}},
    };
    QStringList kaikki;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.laskuri);
        kirjoitaTiedosto(lsno, QByteArray(t.laskuri) + "\r\n");
        const qsizetype laatikoita = forms::seams::shownBoxes().size();
        QList<bool> vapaana;
        if (t.tuodaan.isEmpty()) {
            forms::seams::expectMessage(QStringLiteral("Laskunumeroiden laskurista ") + lsno + QStringLiteral(" (\"") +
                                            QString::fromLatin1(t.laskuri) +
                                            QStringLiteral("\") ohjelma ei voi laskea seuraavaa numeroa: se laskee "
                                                           "laskujen numerot enintään 15-numeroisina kokonaislukuina. "
                                                           "Kirjoita tiedostoon viimeksi tallennetun laskun numero.") +
                                            EiTuotu,
                                        forms::vbOK, [&] {
                                            vapaana << (fe_VaraaTyotiedosto(fe_Numerolukko()) != nullptr)
                                                    << toinenKirjoittaa(LaskutusTietokannanPolku);
                                        });
        }

        TuoLaskutTiedostosta(polku);

        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita + (t.tuodaan.isEmpty() ? 1 : 0));
        kaikki += t.tuodaan;
        EXPECT_EQ(laskut(QStringLiteral("Laskunnumero")), kaikki);
        EXPECT_EQ(laskuri("lsno.oma"), t.tuodaan.isEmpty() ? QString::fromLatin1(t.laskuri) : t.tuodaan.last());
        if (t.tuodaan.isEmpty()) {
            EXPECT_EQ(vapaana, QList<bool>({true, true}));
        }
        EXPECT_EQ(EraAjoKaynnissa, 0);
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
    }

    const QStringList numeroitu = QStringList{QStringLiteral("VERSIO 1.2"), Tahti, QStringLiteral("9007199254740993"),
                                              QStringLiteral("5.2.2004"), QString()} +
                                  asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3);
    forms::seams::expectMessage(QStringLiteral("Tiedoston rivillä 3 laskun numeroa \"9007199254740993\" ohjelma ei voi "
                                               "laskea: se laskee laskujen numerot enintään 15-numeroisina "
                                               "kokonaislukuina.") +
                                EiTuotu);
    TuoLaskutTiedostosta(tiedosto(numeroitu));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero")), kaikki);
    EXPECT_TRUE(raportit.isEmpty());
}

// The save refuses a row at a rate of no class (a row keeps the file's
// rate, with a product number or without, or its card's) in a box, whatever
// its gross: at -100 % a row of 2 × 10 has none. The run stops before it,
// and the box comes once the group is given up. The second invoice starts
// at line 45.
TEST_F(LaskujenTuonti, ARowAtARateOfNoClassStopsTheImportAndIsToldWithTheGroupGivenUp)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    lisaaHinnoiteltuTuote(QStringLiteral("M100"), QStringLiteral("Mutteri"), 10, QStringLiteral("-100"));
    const struct {
        const char* tuote;
        const char* maara;
        const char* kanta; // the line's rate; none takes the card's
        const char* sanottu;
    } tapaukset[] = {
        {"X1", "1", "13", "13"},  {"", "1", "13", "13"},    {"", "2", "-100", "-100"},
        {"", "2", "-50", "-50"}, {"", "2", "150", "150"}, {"M100", "2", "", "-100"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.tuote) + " " + t.kanta);
        const QString tuote = QString::fromLatin1(t.tuote);
        // The card's row takes its name and price from the card.
        const bool kortilta = tuote == QLatin1String("M100");
        const QStringList kannaton =
            asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) +
            rivi(tuote, kortilta ? QString() : QStringLiteral("Työ"), QString::fromLatin1(t.maara),
                 kortilta ? QStringLiteral("0") : QStringLiteral("10"), QString::fromLatin1(t.kanta));
        const auto vapaana = [] { EXPECT_FALSE(TallennusryhmaAuki()); };
        forms::seams::expectMessage(QStringLiteral("Tuoterivin ALV-prosentti ") + QString::fromLatin1(t.sanottu) +
                                        QStringLiteral(" ei kuulu mihinkään ALV-kantaan, eikä laskua tallennettu."),
                                    forms::vbOK, vapaana);
        forms::seams::expectMessage(QStringLiteral("Tiedoston rivillä 45 alkavaa laskua ei voitu tallentaa.") +
                                        EiTuotu,
                                    forms::vbOK, vapaana);

        TuoLaskutTiedostosta(tiedosto(tyolle(QStringLiteral("100")) + kannaton));

        EXPECT_TRUE(laskut().isEmpty());
        EXPECT_EQ(tuotteet(), QStringList{"M100|Mutteri|10|-100|"});
        EXPECT_TRUE(laskuri("lsno.oma").isEmpty());
        EXPECT_EQ(EraAjoKaynnissa, 0);
        EXPECT_TRUE(raportit.isEmpty());
    }
}

// Older settings name the card files in capitals; each opening of such a
// name is a handle of its own on the file, so the import's additions must
// not wait for one another.
TEST_F(LaskujenTuonti, ARowsNewProductIsAddedOnceWithTheImportWhateverHandlesTheRegisterHas)
{
    se_KytkeUudetTiedot();
    asetaPerustieto(QStringLiteral("TUOTTEET"), yritysKansio() + QStringLiteral("TUOTE.ZUP"));
    virtaJaMutteri();
    const QStringList yksi = laskuSadalle(asennusJaMutterit());
    TuoLaskutTiedostosta(tiedosto(yksi + yksi));
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero, Loppusumma")), (QStringList{"1|134,2", "2|134,2"}));
    EXPECT_EQ(tuotteet(), (QStringList{"1|Mutteri|2,5|22|8", "AT1|Asennustyö|50|22|4"}));

    // Switched off, none is added.
    se_IniKirjoita(yritysKansio() + QStringLiteral("talltuot.oma"), QString(), QStringLiteral("chkTallenna"),
                   QStringLiteral("0"));
    TuoLaskutTiedostosta(tiedosto(laskuSadalle(
        rivi(QStringLiteral("AT2"), QStringLiteral("Purku"), QStringLiteral("1"), QStringLiteral("10")))));
    EXPECT_EQ(laskut().size(), 3);
    EXPECT_EQ(tuotteet().size(), 2);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskujenTuonti, AnOrderStageSettingStillMakesInvoices)
{
    se_IniKirjoita(yritysKansio() + QStringLiteral("ketjunva.oma"), QString(), QStringLiteral("optTilaus"),
                   QStringLiteral("True"));
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    const QStringList osa = asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) +
                            rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10")) +
                            QStringList{Tahti};
    TuoLaskutTiedostosta(tiedosto(osa + osa));
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero")), (QStringList{"1", "2"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskujenTuonti, ACancelledFileChoiceReadsNothing)
{
    forms::seams::nextCancel();
    TuoLaskutTekstitiedostosta();
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_EQ(EraAjoKaynnissa, 0);
}

TEST_F(LaskujenTuonti, TwoProgramsImportingAtOnceGiveEveryNewCustomerAndInvoiceItsOwnNumber)
{
    constexpr int Laskut = 15;
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        QStringList rivit;
        for (int i = 0; i < Laskut; ++i)
            rivit << asiakas(QString(), KaksiOhjelmaa::rooli() + QString::number(i), QStringLiteral("Katu"),
                             QStringLiteral("Oulu")) +
                         tyhjaAsiakas() + QStringList(3) +
                         rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10")) +
                         QStringList{Tahti};
        const QString polku = tiedosto(rivit);
        KaksiOhjelmaa::lahtoviiva();
        TuoLaskutTiedostosta(polku);
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();

    const QStringList numerot = kortit(QStringLiteral("Numero"));
    EXPECT_EQ(numerot.size(), 2 * Laskut);
    EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), 2 * Laskut);
    const QStringList tehdyt = laskut(QStringLiteral("Laskunnumero"));
    EXPECT_EQ(tehdyt.size(), 2 * Laskut);
    EXPECT_EQ(QSet<QString>(tehdyt.begin(), tehdyt.end()).size(), 2 * Laskut);
    // Each invoice names the card its own program added.
    for (const QString& r : laskut(QStringLiteral("Asiakasnumero, Laskutusnimi"))) {
        const QStringList kortilla = sarake(asiakaskortisto(), QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Numero = '") +
                                                                   r.section(u'|', 0, 0) + u'\'');
        EXPECT_EQ(kortilla, QStringList{r.section(u'|', 1)});
    }
}

// Two workstations import at one moment, each into its own period of one
// company (two billing databases of one folder, one invoice counter): the
// second to have the company's numbers counts on past the first's, so no
// number is given twice and none is left out.
TEST_F(LaskujenTuonti, TwoProgramsImportingAtOnceIntoTwoPeriodsOfOneCompanyGiveNoNumberTwice)
{
    constexpr int Laskut = 15;
    const QString toinenKausi = QStringLiteral("laskut2027.zeb");
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        LaskutusTietokannanPolku =
            YritysKansio + (KaksiOhjelmaa::rooli() == QLatin1String("A") ? QStringLiteral("laskut.zeb") : toinenKausi);
        QStringList rivit;
        for (int i = 0; i < Laskut; ++i)
            rivit << asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) +
                         rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10")) +
                         QStringList{Tahti};
        const QString polku = tiedosto(rivit, KaksiOhjelmaa::rooli() + QStringLiteral(".txt"));
        KaksiOhjelmaa::lahtoviiva();
        TuoLaskutTiedostosta(polku);
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    ASSERT_TRUE(LuoSaveTietokantaNyt(yritysKansio() + toinenKausi));
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();

    QStringList numerot = laskut(QStringLiteral("Laskunnumero"));
    EXPECT_EQ(numerot.size(), Laskut);
    numerot << sarake(yritysKansio() + toinenKausi, QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"));
    std::sort(numerot.begin(), numerot.end(), [](const QString& a, const QString& b) { return vb::Val(a) < vb::Val(b); });
    QStringList kaikki;
    for (int i = 1; i <= 2 * Laskut; ++i)
        kaikki << QString::number(i);
    EXPECT_EQ(numerot, kaikki);
    EXPECT_EQ(laskuri("lsno.oma"), QString::number(2 * Laskut));
}

// The kill test's child imports the file of the folder given, telling the
// parent of each save inside the save's transaction; with KOLVEK_PYSAHDY it
// says so at the first save and waits on its input for the kill instead.
const char* const Tuoja = "KOLVEK_TUOJAN_KANSIO";

// The first kill lands inside the first save, the others after a random
// number of saves past a group's worth, at whatever moment of the next ones
// the kill reaches the child; a child that got to its end first has
// imported the file. The last run is not killed. KOLVEK_KATKAISUERAT asks
// for more kills.
TEST_F(LaskujenTuonti, AnImportKilledAtAnyMomentLeavesAllOrNothingAndARunAgainSavesEveryInvoiceOnce)
{
    constexpr int Laskuja = 2 * TallennusryhmanKoko + 10;
    const QString lapsenKansio = qEnvironmentVariable(Tuoja);
    if (!lapsenKansio.isEmpty()) {
        YritysKansio = lapsenKansio;
        LaskutusTietokannanPolku = lapsenKansio + QStringLiteral("laskut.zeb");
        se_KytkeUudetTiedot();
        const bool pysahtyy = qEnvironmentVariableIsSet("KOLVEK_PYSAHDY");
        se_AsetaTallennuksenKuuntelija([pysahtyy](const QString& vaihe) {
            if (vaihe != QLatin1String("TallennaReskontra"))
                return;
            std::fputs(pysahtyy ? "odottaa\n" : "tallennettu\n", stdout);
            std::fflush(stdout);
            // The parent never writes; the end of input means it is gone.
            if (pysahtyy)
                std::getchar();
        });
        TuoLaskutTiedostosta(lapsenKansio + QStringLiteral("tuonti.txt"));
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    virtaJaMutteri();
    QStringList aineisto;
    for (int i = 0; i < Laskuja; ++i)
        aineisto << laskuSadalle(asennusJaMutterit());
    tiedosto(aineisto);
    const int erat = qEnvironmentVariableIsSet("KOLVEK_KATKAISUERAT")
                         ? qEnvironmentVariableIntValue("KOLVEK_KATKAISUERAT")
                         : 3;
    int tuotuja = 0;
    for (int era = 0; era <= erat; ++era) {
        SCOPED_TRACE("erä " + std::to_string(era));
        const bool katkaistaan = era < erat;
        jet::CloseAllDatabases();
        QList<std::pair<QString, QString>> muuttujat = {{QString::fromLatin1(Tuoja), yritysKansio()}};
        if (era == 0)
            muuttujat.append({QStringLiteral("KOLVEK_PYSAHDY"), QStringLiteral("1")});
        std::unique_ptr<QProcess> lapsi = kaynnistaLapsi(tamaTesti(), muuttujat);
        ASSERT_TRUE(lapsi->waitForStarted(120000));
        if (katkaistaan) {
            QByteArray tuloste;
            const auto odota = [&](const char* rivi, int kertaa) {
                for (;;) {
                    tuloste += lapsi->readAll();
                    if (tuloste.count(rivi) >= kertaa)
                        return true;
                    if (!lapsi->waitForReadyRead(120000))
                        return (tuloste += lapsi->readAll()).count(rivi) >= kertaa;
                }
            };
            if (era == 0)
                ASSERT_TRUE(odota("odottaa\n", 1)) << tuloste.toStdString();
            else
                ASSERT_TRUE(odota("tallennettu\n",
                                  QRandomGenerator::global()->bounded(TallennusryhmanKoko + 1, Laskuja)))
                    << tuloste.toStdString();
            lapsi->kill();
            ASSERT_TRUE(lapsi->waitForFinished(120000));
        } else {
            odotaLoppuun(*lapsi);
        }

        // The whole file or nothing of it.
        const int tallennettu = laskut().size();
        ASSERT_TRUE(tallennettu == tuotuja * Laskuja || tallennettu == (tuotuja + 1) * Laskuja) << tallennettu;
        if (era == 0) {
            EXPECT_EQ(tallennettu, 0);
        }
        if (!katkaistaan) {
            EXPECT_EQ(tallennettu, (tuotuja + 1) * Laskuja);
        }
        tuotuja = tallennettu / Laskuja;
        // The counter is never behind an invoice stored (a kill between it
        // and the commit leaves it past them, a gap); the sales never name
        // an invoice the kill took back, and those of a commit the kill
        // overtook are owed until the opening.
        double suurin = 0;
        for (const QString& n : laskut(QStringLiteral("Laskunnumero")))
            suurin = std::max(suurin, vb::Val(n));
        EXPECT_GE(vb::Val(laskuri("lsno.oma")), suurin);
        EXPECT_LE(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")), 4.0 * tallennettu);
        EXPECT_LE(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")), 6.0 * tallennettu);

        // The opening, as the period list makes it.
        ASSERT_TRUE(LisaaKentatOtsikoihinNyt());
        EXPECT_EQ(velkaa(), 0);
        EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")), 4.0 * tallennettu);
        EXPECT_DOUBLE_EQ(tuote(QStringLiteral("AT1"), QStringLiteral("Myyty kpl")), 2.0 * tallennettu);
        EXPECT_NEAR(ostanut(QStringLiteral("100")), summa(QStringLiteral("SELECT Sum(Loppusumma) FROM Laskuotsikot")),
                    0.005);
        const QStringList uudet =
            sarake(tuotekortisto(), QStringLiteral("SELECT Nimike FROM Tuotteet WHERE Tuotenumero = 'AT1'"));
        EXPECT_LE(uudet.size(), 1);
        if (tallennettu > 0) {
            EXPECT_EQ(uudet, QStringList{"Asennustyö"});
        }
    }
    std::printf("%d erää, %d tuontia\n", erat, tuotuja);
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
