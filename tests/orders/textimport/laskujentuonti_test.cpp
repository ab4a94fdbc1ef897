// Invoices from a text file: the layouts, the customers found or added in
// the register, the header and rows taken into the window, the saves, and
// a file that breaks off.

#include "orders/textimport/laskujentuonti.h"

#include "invoicing/entry/frmMaaritaOts34.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kaksiohjelmaa.h"
#include "support/raportit.h"
#include "tuontitesti.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace kolvek;
using namespace testtuki;

namespace {

const QString Tahti = QStringLiteral("*");

class LaskujenTuonti : public TuontiTesti {
protected:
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
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(LaskujenTuonti, AFileCutInARowReports147KeepsTheSavedInvoicesAndIsClosed)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    const QStringList eka = asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) +
                            rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10")) +
                            QStringList{Tahti};
    const QStringList katkennut = asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) +
                                  rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10"))
                                      .mid(0, 6);
    const QString polku = tiedosto(eka + katkennut);
    TuoLaskutTiedostosta(polku);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), "147|frmLasku|mnuTuoLaskutTekstitiedostosta");
    raportit.clear();
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero")), QStringList{"1"});
    EXPECT_FALSE(auki(polku));
    EXPECT_EQ(EraAjoKaynnissa, 0);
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

} // namespace
