// Stored invoices loaded back into the entry window for correction, as a
// base and as credit notes: header values, the rows' order, the document
// type, the numbers, the batch run's sets, and what a failed load leaves.

#include "invoicing/oldinvoices/vanhalasku.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/dates.h"
#include "shared/values/luvut.h"
#include "support/raportit.h"

#include <QFile>
#include <sqlite3.h>

using namespace kolvek;
using namespace testtuki;

namespace testtuki {

// A billing database with stored invoices for the loaders and the list.
class VanhatLaskutTesti : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        jet::OpenDatabase(asiakaskortisto())
            .Execute(QStringLiteral("UPDATE Asiakkaat SET Muistio1 = 'Soita ensin' WHERE Numero = '100'"));
    }

    struct Rivi {
        QString jarjestys;
        double maara = 1;
        double ahinta = 10;
        double alv = 22;
    };

    // A stored document: its header with every value, rows of net price
    // `ahinta` (product "1", "2", ... in the stored order), and a ledger
    // row unless told otherwise.
    void tallennettu(const QString& tunniste, const QString& numero, const QList<Rivi>& rivit,
                     const QString& asno = QStringLiteral("100"), const QString& paiva = QStringLiteral("20.2.2007"),
                     double alePros = 0, bool reskontraan = true)
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, "
                                  "Asiakasnumero, Laskutusnimi, Laskutuslisänimi, Laskutusosoite, Laskutuspaikka, "
                                  "Laskutuspuhelin, Toimitusasno, Toimitusnimi, Toimituslisänimi, Toimitusosoite, "
                                  "Toimituspaikka, Toimituspuhelin, Maksuehto, Eräpäivä, Viitenumero, Huomautusaika, "
                                  "Viivekorko, Viitteenne, Viitteemme, Toimitus, [Ale %], [Ale mk], Loppusumma, "
                                  "Lisätieto1, Lisätieto2, Lisätieto3, Lisätieto4, Lisätieto5, Lisätieto6) VALUES "
                                  "('28.2.2007 9:00:00', ?, ?, ?, ?, 'Virta Oy', 'Osasto B', 'Katu 1', '00100 "
                                  "HELSINKI', '09 123', '200', 'Varasto Oy', 'Halli 3', 'Tie 2', '02100 ESPOO', "
                                  "'09 456', '7 vrk netto', '27.2.2007', '999', '8 vrk', '11%', 'Ostaja 77', "
                                  "'Myyjä 5', 'Nouto', ?, 0, 0, 'L1', 'L2', 'L3', 'L4', 'L5', 'L6')"),
                   {tunniste, numero, paiva, asno, alePros});
        int n = 0;
        for (const Rivi& r : rivit) {
            ++n;
            const double netto = KaksDes(r.maara * r.ahinta);
            const double vero = KaksDes(netto * r.alv / 100);
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, "
                                      "Asiakasnumero, Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], [yhteensä mk], "
                                      "[ale %], [ale mk], [netto mk], [alv %], [alv mk], [brutto mk], [kp-tili], "
                                      "[Järjestys]) VALUES ('28.2.2007 9:00:00', ?, ?, ?, ?, ?, ?, ?, 'kpl', ?, ?, "
                                      "0, 0, ?, ?, ?, ?, '3000', ?)"),
                       {tunniste, numero, paiva, asno, QString::number(n), QStringLiteral("Rivi ") + QString::number(n),
                        r.maara, r.ahinta, netto, netto, r.alv, vero, KaksDes(netto + vero),
                        r.jarjestys.isNull() ? vb::Variant::Null() : vb::Variant(r.jarjestys)});
        }
        if (reskontraan)
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, "
                                      "Asiakasnumero, Laskunnumero, [Laskun pvm], [Monesko karhu], Karhupäivä, "
                                      "Korkoprosentti) VALUES ('28.2.2007 9:00:00', ?, ?, '1', ?, ?, ?, '2', "
                                      "'10.3.2007', '11')"),
                       {tunniste, tunniste, asno, numero, paiva});
    }

    QStringList tyorivit() const
    {
        QStringList r;
        jet::Recordset rs = lasku->datTuoterivit->Database().OpenRecordset(
            QStringLiteral("SELECT Tuotenumero, Nimike, Määrä, [brutto mk], Järjestys FROM Tuoterivit"),
            jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringList{rs(0).Value().toStringOr(), rs(1).Value().toStringOr(),
                             LukuTekstina(rs(2).Value().toDoubleOr(0)), fe_RahamaaraLuvusta(rs(3).Value().toDoubleOr(0)),
                             rs(4).Value().toStringOr()}
                     .join(u'/');
        return r;
    }

    static QString solu(const Otsikkotiedot& taulu, int rivi) { return taulu.at(rivi).at(1).toStringOr(); }
    static double luku(const Otsikkotiedot& taulu, int rivi) { return yleisVal(solu(taulu, rivi)); }
    static QString tanaan() { return vb::Variant::fromDate(vb::Date()).toString(); }

    // Ends every row insert into the window's work table with an error of
    // the file itself.
    void estaRivikopio(bool esto = true)
    {
        sqlite3* h = nullptr;
        const QString polku = TilapaisKansio + QStringLiteral("trividb.tmp");
        ASSERT_EQ(sqlite3_open(QFile::encodeName(polku).constData(), &h), SQLITE_OK);
        const char* sql = esto ? "CREATE TRIGGER esto BEFORE INSERT ON Tuoterivit BEGIN SELECT RAISE(ABORT, 'esto'); END"
                               : "DROP TRIGGER esto";
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
};

} // namespace testtuki

namespace {

class VanhaLasku : public VanhatLaskutTesti {};

TEST_F(VanhaLasku, ACorrectionAnsweredYesBringsTheStoredHeaderNumberDateAndRowsInTheirTypedOrder)
{
    tallennettu(QStringLiteral("12"), QStringLiteral("0012"),
                {{QStringLiteral("2")}, {QStringLiteral("10")}, {QStringLiteral("1")}});
    forms::seams::expectMessage(QStringLiteral("Palautetaanko vanha laskunnumero ja päivämäärä?"), forms::vbYes);

    PohjaksiVanhaLasku(QStringLiteral("12"), -1);

    EXPECT_EQ(forms::seams::shownBoxes().first().title, "Avaa vanha lasku");
    EXPECT_EQ(tyorivit(), (QStringList{"3/Rivi 3/1/12,20/1", "1/Rivi 1/1/12,20/2", "2/Rivi 2/1/12,20/10"}));
    EXPECT_EQ(lasku->txtAsno->text(), "100");
    EXPECT_EQ(lasku->txtToimAsno->text(), "200");
    EXPECT_EQ(lasku->txtAsiakkaanMuistio1->text(), "Soita ensin");
    EXPECT_EQ(forms::get<frmAsiakas>().datAsiakas->Recordset()(QStringLiteral("Numero")).Value().toStringOr(), "100");
    EXPECT_EQ(solu(LaskOsTiedot, 0), "Virta Oy");
    EXPECT_EQ(solu(LaskOsTiedot, 4), "09 123");
    EXPECT_EQ(solu(ToimOsTiedot, 3), "02100 ESPOO");
    EXPECT_EQ(solu(Ots1Tiedot, 0), "0012");
    EXPECT_EQ(solu(Ots1Tiedot, 1), "20.2.2007");
    EXPECT_EQ(solu(Ots1Tiedot, 2), "7 vrk netto");
    EXPECT_NE(solu(Ots1Tiedot, 4), "999") << "the reference number is built anew";
    EXPECT_EQ(solu(Ots1Tiedot, 5), "8 vrk");
    EXPECT_EQ(solu(Ots1Tiedot, 6), "11%");
    EXPECT_EQ(solu(Ots2Tiedot, 2), "Nouto");
    EXPECT_EQ(solu(Ots3Tiedot, 0) + solu(Ots4Tiedot, 2), "L1L6");
    EXPECT_DOUBLE_EQ(luku(SummaTiedot, 5), 36.60);
    EXPECT_TRUE(kutsut.contains(QStringLiteral("LaskeErapaiva")));
    ASSERT_EQ(VanhanReskontranTiedot.size(), 9);
    EXPECT_EQ(VanhanReskontranTiedot.at(0).toStringOr(), "2");
    EXPECT_EQ(VanhanReskontranTiedot.at(1).toStringOr(), "10.3.2007");
    EXPECT_EQ(VanhanReskontranTiedot.at(8).toStringOr(), "11");
    EXPECT_EQ(AsiakirjaTyyppi, "lasku");
    EXPECT_TRUE(lasku->optLasku->value());
    EXPECT_EQ(MuokataanTallennettua, -1);
    EXPECT_EQ(PohjanLaskuntunniste, "12");
    EXPECT_EQ(PohjanIstunto, "28.2.2007 9:00:00");
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, ACorrectionAnsweredNoKeepsTheWindowsProposedNumberAndDate)
{
    tallennettu(QStringLiteral("12"), QStringLiteral("12"), {{QString()}, {QStringLiteral("0")}, {QString()}},
                QStringLiteral("100"), QStringLiteral("20.2.2007"), 0, false);
    const QString numero = solu(Ots1Tiedot, 0);
    const QString paiva = solu(Ots1Tiedot, 1);
    VanhanReskontranTiedot = {vb::Variant(QStringLiteral("vanha"))};
    forms::seams::expectMessage(QStringLiteral("Palautetaanko vanha laskunnumero ja päivämäärä?"), forms::vbNo);

    PohjaksiVanhaLasku(QStringLiteral("12"), -1);

    EXPECT_EQ(solu(Ots1Tiedot, 0), numero);
    EXPECT_EQ(solu(Ots1Tiedot, 1), paiva);
    EXPECT_NE(numero, "12");
    EXPECT_EQ(tyorivit(), (QStringList{"1/Rivi 1/1/12,20/", "2/Rivi 2/1/12,20/0", "3/Rivi 3/1/12,20/"}))
        << "rows without an order keep the stored order";
    EXPECT_TRUE(VanhanReskontranTiedot.isEmpty()) << "no ledger row: nothing of it";
    EXPECT_EQ(MuokataanTallennettua, -1);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, AStoredReceiptLoadsAsAReceiptAndACustomerMissingFromTheRegisterAsStored)
{
    tallennettu(QStringLiteral("12"), QStringLiteral("12K"), {{QString()}}, QStringLiteral("777"));
    lasku->txtAsiakkaanMuistio1->setText(QStringLiteral("Edellisen muistio"));

    PohjaksiVanhaLasku(QStringLiteral("12"), 0);

    EXPECT_TRUE(lasku->optKuitti->value());
    EXPECT_EQ(AsiakirjaTyyppi, "kuitti");
    EXPECT_EQ(lasku->txtAsno->text(), "777");
    EXPECT_EQ(solu(LaskOsTiedot, 0), "Virta Oy");
    EXPECT_EQ(solu(ToimOsTiedot, 0), "Varasto Oy");
    EXPECT_EQ(lasku->txtAsiakkaanMuistio1->text(), "");
    EXPECT_TRUE(solu(Ots1Tiedot, 0).endsWith(u'K')) << "a receipt's number is proposed";
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty()) << "no question outside a correction";
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, ACreditNoteNegatesTheRowsAndTotalsUnderTheNextInvoiceNumberAndToday)
{
    asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("24"));
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsno.oma"), "41\r\n");
    tallennettu(QStringLiteral("30"), QStringLiteral("0030"),
                {{QString(), 2, 10.00, 24}, {QString(), 1, 5.00, 24}}, QStringLiteral("100"),
                QStringLiteral("20.2.2007"), 10);

    PohjaksiVanhaLaskuHyvityslaskuksi(QStringLiteral("30"), 0);

    EXPECT_EQ(solu(Ots1Tiedot, 0), "42");
    EXPECT_EQ(solu(Ots1Tiedot, 1), tanaan());
    EXPECT_EQ(OletusLaskupaiva, tanaan());
    EXPECT_EQ(tyorivit(), (QStringList{"/Tämä on hyvityslasku laskuun no 0030/0/0,00/", "1/Rivi 1/-2/-24,80/",
                                       "2/Rivi 2/-1/-6,20/"}));
    EXPECT_DOUBLE_EQ(luku(SummaTiedot, 0), -31.00);
    EXPECT_DOUBLE_EQ(luku(SummaTiedot, 1), 10);
    EXPECT_DOUBLE_EQ(luku(SummaTiedot, 2), -3.10);
    EXPECT_DOUBLE_EQ(luku(SummaTiedot, 5), -27.90);
    EXPECT_EQ(lasku->txtAsiakkaanMuistio1->text(), "") << "a credit note takes no memo";
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, AReceiptsCreditNoteTakesTheReceiptCounterWithItsK)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsno.oma"), "41\r\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("kuino.oma"), "15K\r\n");
    tallennettu(QStringLiteral("31"), QStringLiteral("5K"), {{QString()}});

    PohjaksiVanhaLaskuHyvityslaskuksi(QStringLiteral("31"), 0);

    EXPECT_EQ(solu(Ots1Tiedot, 0), "16K");
    EXPECT_TRUE(lasku->optKuitti->value());
    EXPECT_EQ(AsiakirjaTyyppi, "kuitti");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, ABatchRunReadsItsOwnSetsAndKeepsTheStoredNumberWithoutAsking)
{
    tallennettu(QStringLiteral("12"), QStringLiteral("12"), {{QStringLiteral("2")}, {QStringLiteral("1")}});
    rivi(QStringLiteral("9"), 1, 12.2);
    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    EraAjoKaynnissa = -1;
    TallennetunTulostus = -1;
    EraAjonLaskuotsikot = kanta.OpenRecordset(QStringLiteral("Laskuotsikot"), jet::dbOpenDynaset);
    EraAjonReskontra = kanta.OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenDynaset);
    EraAjonTuoterivit = kanta.OpenRecordset(QStringLiteral("Tuoterivit"), jet::dbOpenDynaset);

    PohjaksiVanhaLasku(QStringLiteral("12"), 0, QStringLiteral("silmukassa"));

    EXPECT_EQ(tyorivit(), (QStringList{"1/Rivi 1/1/12,20/", "2/Rivi 2/1/12,20/"}))
        << "the batch set's order, without Järjestys";
    EXPECT_EQ(solu(Ots1Tiedot, 0), "12");
    EXPECT_EQ(solu(Ots1Tiedot, 1), "20.2.2007");
    EXPECT_EQ(VanhanReskontranTiedot.value(0).toStringOr(), "2");
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(VanhaLasku, AMissingDocumentIsReportedAndLeavesNoCorrectionPending)
{
    AvattuListalta = -1;
    PohjaksiVanhaLasku(QStringLiteral("77"), -1);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit[0]), "5006|LsTiedosto|PohjaksiVanhaLasku");
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_EQ(AvattuListalta, 0);

    AvattuListalta = -1;
    PohjaksiVanhaLaskuHyvityslaskuksi(QStringLiteral("77"), 0);
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(raporttirivi(raportit[1]), "1919|LsTiedosto|PohjaksiVanhaLaskuHyvityslaskuksi");
    raportit.clear();
}

TEST_F(VanhaLasku, ACorrectionLoadFailingInItsRowCopyLeavesTheStoredInvoiceUnchangedWhenSaved)
{
    tallennettu(QStringLiteral("12"), QStringLiteral("12"), {{QStringLiteral("1")}, {QStringLiteral("2")}});
    estaRivikopio();
    AvattuListalta = -1;
    forms::seams::expectMessage(QStringLiteral("Palautetaanko vanha laskunnumero ja päivämäärä?"), forms::vbNo);

    PohjaksiVanhaLasku(QStringLiteral("12"), -1);

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit[0]), "5006|LsTiedosto|PohjaksiVanhaLasku");
    raportit.clear();
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_EQ(AvattuListalta, 0);

    // The half-loaded document saved: a new invoice beside the stored one.
    estaRivikopio(false);
    rivi(QStringLiteral("3"), 1, 12.2);
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();

    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 2);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Tuoterivit WHERE Laskuntunniste = '12'")).toDoubleOr(0), 2);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskutusnimi FROM Laskuotsikot WHERE Laskuntunniste = '12'")).toStringOr(),
              "Virta Oy");
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
