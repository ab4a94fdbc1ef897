// After a road that reads another file (IN '...') through a connection the
// program's windows keep open, the runs that write cards and rows store all
// they write and never wait on the program's own lock. The statement
// attaches the file to that connection; SQLite takes every attached file
// into the connection's next write transaction, and a text import, a serial
// run and an instalment run hold the billing database in their group of
// saves while they add new products (the import also customers) to the card
// files.
//
// The pairs are those where the fault showed: the roads that left the billing
// database on the product or the customer card file's connection, or the
// product card file on the billing database's, each followed by runs that
// write that card file under their group. The other roads read another file
// into a work database that goes with them (a salesperson's sales, the
// period journal) or keep one attached that no write of the program locks
// (the forecast's work file, the product sales' work file on the product card
// file); they are followed by the text import, which writes the most files
// under its group. The field names and the billing database's upgrade copy a
// file into a work database closed before they end, and the documents opened
// into the window are tested in orders/opening. A typed save writes the card
// files after its commit, so no lock of the program's own is held then; a
// card typed in a register view meets one only while another workstation
// writes the billing database, which the second test has.

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/instalments/frmOsamaksu1.h"
#include "invoicing/instalments/frmOsamaksu2.h"
#include "invoicing/instalments/osamaksutesti.h"
#include "invoicing/newdata/uudettiedot.h"
#include "invoicing/saving/toinentyoasema.h"
#include "journals/invoicing/jaksonpaivakirjat.h"
#include "orders/backlog/kantadialogi.h"
#include "orders/backlog/tilauskanta.h"
#include "orders/instalments/osamaksulaskutus.h"
#include "orders/serial/sarjalaskutus.h"
#include "orders/textimport/tuontitesti.h"
#include "payments/forecast/rahoitusennuste.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/connection.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/state/koukut.h"
#include "statistics/customers/asiakastilastot.h"
#include "statistics/dialogs/frmTilastoAsTuotteittain.h"
#include "statistics/dialogs/frmTilastoAsYv.h"
#include "statistics/dialogs/frmTilastoKysy.h"
#include "statistics/dialogs/frmTilastoMyyjaTuotteittain.h"
#include "statistics/dialogs/frmTilastoTuAsiakkaittain.h"
#include "statistics/dialogs/tilastodialogi.h"
#include "statistics/products/tuotetilastot.h"
#include "statistics/salespeople/myyjatilastot.h"
#include "statistics/summary/asiakasyhteenveto.h"
#include "support/raportit.h"
#include "support/virheet.h"

#include <functional>

using namespace kolvek;
using namespace testtuki;

namespace {

const QString Alku = QStringLiteral("1.1.2000");
const QString Loppu = QStringLiteral("31.12.2099");

class RaporttienJalkeen : public TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        se_KytkeUudetTiedot();
        se_KytkeSarjalaskutus();
        se_KytkeOsamaksulaskutus();
        se_KytkeTilauskannat();
        Kayttooikeus = -1;
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("maarkate.oma"), "optNetto = True\r\noptBrutto = False\r\n");
        lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"),
                    QStringLiteral("Oulu"));
        lisaaHinnoiteltuTuote(QStringLiteral("1"), QStringLiteral("Mutteri"), 2.5, QStringLiteral("22"));
        ASSERT_TRUE(LuoTilaustaulut());
        ASSERT_TRUE(LuoLahetetaulut());
        tallennaVirranLasku(QStringLiteral("7"), {{QStringLiteral("1"), 1, 12.2}});
        for (const char* taulu : {"Tilausrivit", "Laheterivit"})
            jet::OpenDatabase(LaskutusTietokannanPolku)
                .Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                        "Tuotenumero, Nimike, Määrä, [yhteensä mk], [netto mk], [alv %], [alv mk], "
                                        "[brutto mk]) VALUES ('vanha', '4', '20.2.2007', '100', '1', 'Mutteri', 1, "
                                        "12.2, 10, 22, 2.2, 12.2)")
                             .arg(QString::fromLatin1(taulu)));
        jet::Database sarja = jet::CreateDatabase(sarjakortisto(), JetKieliasetus);
        sarja.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
        for (const char* n : {"1", "2"})
            sarja.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka, Maksuehto) VALUES "
                                         "(?, 'Sarja Oy', 'Katu', '00100 HELSINKI', '1')"),
                          {QString::fromLatin1(n)});
    }

    QString sarjakortisto() const { return yritysKansio() + QStringLiteral("sarja.zoc"); }

    // The roads, each as the user takes it.
    static void backlog(void (*raportti)(), const QString& lomake, const char* tulostus)
    {
        forms::seams::setModalDriver(lomake, [tulostus](forms::Form& f) {
            auto& d = static_cast<Kantadialogi&>(f);
            d.optKaikkiAsiakkaat->setValue(true);
            d.kaikki()->setValue(true);
            d.control(QString::fromLatin1(tulostus))->as<forms::OptionButton>()->setValue(true);
            d.cmdOK->press();
        });
        raportti();
        if (forms::Form* ruutu = forms::findForm(QStringLiteral("frmRuudulle")))
            forms::Unload(ruutu);
    }
    static void jakso(TilastoDialogi& d)
    {
        d.txtAlkaen->setText(Alku);
        d.txtPaattyen->setText(Loppu);
        d.optLeikepoydalle->setValue(true);
    }
    static void asiakkaanOstot()
    {
        forms::seams::setModalDriver(QStringLiteral("frmTilastoAsTuotteittain"), [](forms::Form& f) {
            auto& d = static_cast<frmTilastoAsTuotteittain&>(f);
            jakso(d);
            d.txtAsno->setText(QStringLiteral("100"));
            d.optKaikki->setValue(true);
            d.cmdTulosta->press();
        });
        AsiakkaanOstotTuotteittainNyt();
    }
    static void tuotteenAsiakkaat()
    {
        forms::seams::setModalDriver(QStringLiteral("frmTilastoTuAsiakkaittain"), [](forms::Form& f) {
            auto& d = static_cast<frmTilastoTuAsiakkaittain&>(f);
            jakso(d);
            d.optTuote->setValue(true);
            d.txtTuotenumero->setText(QStringLiteral("1"));
            d.cmdTulosta->press();
        });
        TuotteenMyyntiAsiakkaittainNyt();
    }
    static void yhteenveto()
    {
        forms::seams::setModalDriver(QStringLiteral("frmTilastoAsYv"), [](forms::Form& f) {
            auto& d = static_cast<frmTilastoAsYv&>(f);
            jakso(d);
            d.optAsnoKaikki->setValue(true);
            d.txtEraantynytPvm->setText(QStringLiteral("15.6.2005"));
            d.optAakkos->setValue(true);
            d.optKaikki->setValue(true);
            d.cmdTulosta->press();
        });
        AsiakasyhteenvetoNyt();
    }
    static void tuotteittain()
    {
        forms::seams::setModalDriver(QStringLiteral("frmTilastoKysy"), [](forms::Form& f) {
            auto& d = static_cast<frmTilastoKysy&>(f);
            jakso(d);
            d.optKaikki->setValue(true);
            d.cmdTulosta->press();
        });
        MyyntiTuotteittainNyt();
    }
    static void myyjanTuotteet()
    {
        forms::seams::setModalDriver(QStringLiteral("frmTilastoMyyjaTuotteittain"), [](forms::Form& f) {
            auto& d = static_cast<frmTilastoMyyjaTuotteittain&>(f);
            jakso(d);
            d.optKaikkiMyyjat->setValue(true);
            d.cmdTulosta->press();
        });
        MyyjanMyyntiTuotteittainNyt();
    }
    void paivakirja()
    {
        JaksoPvkAsetukset a;
        a.alku = Alku;
        a.loppu = Loppu;
        a.tosite = 7;
        a.tositelaji = QStringLiteral("MY");
        a.myyntisaamiset = QStringLiteral("1500");
        a.kateismyynti = QStringLiteral("1700");
        a.polku = yritysKansio() + QStringLiteral("pvk.mdb");
        jet::Database laskutus = jet::OpenDatabase(LaskutusTietokannanPolku);
        UusiPaivakirja pvk(a.polku, LaskutuspaivakirjanTaulu);
        TaytaTileittain(a, LaskutusTietokannanPolku, laskutus, pvk);
        pvk.korvaa();
    }

    // The forecast's list stays open in its window.
    void ennuste()
    {
        ennusteenRivit = fe_Rahoitusennuste(LaskutusTietokannanPolku, yritysKansio() + QStringLiteral("osto.mdb"),
                                            EnnusteListaus::Laskuittain, nullptr);
        EXPECT_FALSE(ennusteenRivit.isNothing());
    }
    jet::Recordset ennusteenRivit;

    // The writes, each with a product the register lacks; `n` makes it
    // new for each pair. The import's second invoice also changes the
    // address on customer 100's card, while its group holds the billing
    // database.
    void tuonti(int n)
    {
        const int ennen = int(laskut().size());
        const QString tuote = QStringLiteral("U%1").arg(n);
        const QString uusiAsiakas = QString::number(500 + n);
        const QString osoite = QStringLiteral("Uusikatu %1").arg(n);
        TuoLaskutTiedostosta(tiedosto(
            asiakas(uusiAsiakas, QStringLiteral("Uusi Oy"), QStringLiteral("Tie 2"), QStringLiteral("Oulu"))
            + tyhjaAsiakas() + QStringList(3)
            + rivi(tuote, QStringLiteral("Uusi"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"))
            + QStringList{QStringLiteral("*")}
            + asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"), osoite, QStringLiteral("Oulu"))
            + tyhjaAsiakas() + QStringList(3)
            + rivi(tuote, QString(), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("0"))));
        EXPECT_EQ(int(laskut().size()), ennen + 2);
        EXPECT_TRUE(onTuote(tuote));
        const QStringList kortteja = kortit(QStringLiteral("Numero, Nimi, Osoite"));
        EXPECT_TRUE(kortteja.contains(uusiAsiakas + QStringLiteral("|Uusi Oy|Tie 2")));
        EXPECT_TRUE(kortteja.contains(QStringLiteral("100|Virta Oy|") + osoite));
    }
    void sarjalaskutus(int n)
    {
        const int ennen = int(laskut().size());
        const QString tuote = QStringLiteral("U%1").arg(n);
        UusiLasku();
        TallennusTesti::rivi(tuote, 2, 20);
        forms::seams::expectMessage(QStringLiteral("Kirjoita ensin lasku, jollainen tulostetaan joka asiakkaalle. "
                                                   "Aloitetaanko laskutus?"),
                                    forms::vbYes);
        forms::seams::nextFile(sarjakortisto());
        forms::seams::expectMessage(QStringLiteral("Tallennettiin 2 laskua"));
        Sarjalaskuta(1);
        EXPECT_EQ(int(laskut().size()), ennen + 2);
        EXPECT_TRUE(onTuote(tuote));
    }
    void osamaksut(int n)
    {
        const int ennen = int(laskut().size());
        const QString tuote = QStringLiteral("U%1").arg(n);
        UusiLasku();
        lasku->txtAsno->setText(QStringLiteral("100"));
        TallennusTesti::rivi(tuote, 1, 10);
        forms::seams::setModalDriver(QStringLiteral("frmOsamaksu1"), [](forms::Form& f) {
            auto& d = static_cast<frmOsamaksu1&>(f);
            leasingSuunnitelma(d);
            d.optTuoterivitLsIkkunasta->setValue(true);
            d.cmdJatka->press();
        });
        forms::seams::setModalDriver(QStringLiteral("frmOsamaksu2"), [](forms::Form& f) {
            auto& d = static_cast<frmOsamaksu2&>(f);
            d.optAsiakkaalle->setValue(true);
            d.cmdLuo->press();
        });
        OsamaksulaskutusNyt();
        EXPECT_EQ(int(laskut().size()), ennen + 3);
        EXPECT_TRUE(onTuote(tuote));
    }

    bool onTuote(const QString& numero) const
    {
        return !sarake(tuotekortisto(), QStringLiteral("SELECT Tuotenumero FROM Tuotteet WHERE Tuotenumero = '")
                                            + numero + u'\'')
                    .isEmpty();
    }

    // The road, then the write, with the windows' handles on the files kept
    // open as the program keeps them: nothing reported, no lock told of,
    // and no handle of the billing database left inside a transaction.
    void pari(const std::function<void()>& tie, const std::function<void()>& kirjoitus)
    {
        const jet::Database laskutus = jet::OpenDatabase(LaskutusTietokannanPolku);
        const jet::Database tuotteet = jet::OpenDatabase(tuotekortisto());
        const jet::Database asiakkaat = jet::OpenDatabase(asiakaskortisto());
        tie();
        EXPECT_TRUE(raportit.isEmpty()) << (raportit.isEmpty() ? std::string() : raporttirivi(raportit[0]).toStdString());
        raportit.clear();
        const qsizetype ruutujaEnnen = forms::seams::shownBoxes().size();
        kirjoitus();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        for (const forms::seams::ShownBox& b : forms::seams::shownBoxes().mid(ruutujaEnnen))
            EXPECT_FALSE(b.prompt.contains(QStringLiteral("lukit")) || b.prompt.contains(QStringLiteral("ei lisätty")))
                << b.prompt.toStdString();
        EXPECT_TRUE(raportit.isEmpty()) << (raportit.isEmpty() ? std::string() : raporttirivi(raportit[0]).toStdString());
        raportit.clear();
        EXPECT_EQ(EraAjoKaynnissa, 0);
        const jet::sql::FileHold h = jet::sql::holdOn(LaskutusTietokannanPolku);
        EXPECT_EQ(h.reading + h.writing, 0);
    }
};

TEST_F(RaporttienJalkeen, EveryRunThatWritesCardsStoresItAllAfterARoadThatReadAnotherFile)
{
    enum Kirjoitus { Tuonti, Sarja, Osamaksu };
    const struct {
        const char* tie;
        std::function<void()> aja;
        QList<Kirjoitus> kirjoitukset;
    } tiet[] = {
        // The billing database on the product card file's connection.
        {"the delivery-note backlog on the screen, closed",
         [] { backlog(&TulostaLahetekantaNyt, QStringLiteral("frmLahetekanta"), "optRuudulle"); },
         {Tuonti, Sarja, Osamaksu}},
        {"the order backlog on the clipboard",
         [] { backlog(&TulostaTilauskantaNyt, QStringLiteral("frmTilauskanta"), "optLeikepoydalle"); },
         {Tuonti, Sarja}},
        {"a customer's purchases by product", &asiakkaanOstot, {Tuonti, Osamaksu}},
        // The billing database on the customer card file's connection.
        {"a product's sales by customer", &tuotteenAsiakkaat, {Tuonti}},
        // The product card file on the billing database's connection.
        {"the customer summary", &yhteenveto, {Tuonti, Sarja, Osamaksu}},
        // Nothing the program locks left attached.
        {"the product sales", &tuotteittain, {Tuonti}},
        {"a salesperson's sales by product", &myyjanTuotteet, {Tuonti}},
        {"the period journal by accounts", [this] { paivakirja(); }, {Tuonti}},
        {"the payment forecast", [this] { ennuste(); }, {Tuonti}},
    };
    int n = 0;
    for (const auto& t : tiet) {
        for (Kirjoitus k : t.kirjoitukset) {
            ++n;
            SCOPED_TRACE(std::string(t.tie) + (k == Tuonti ? ", then a text import"
                                               : k == Sarja ? ", then a serial run"
                                                            : ", then an instalment run"));
            pari(t.aja, [&] {
                if (k == Tuonti)
                    tuonti(n);
                else if (k == Sarja)
                    sarjalaskutus(n);
                else
                    osamaksut(n);
            });
        }
    }
}

// A card typed in a register view after the note backlog, while another
// workstation saves into the billing database (its import holding it): the
// product card file's connection kept the billing database attached, and the
// view's record set writes a changed card in a write transaction of its own,
// which took the billing database along and waited for the other
// workstation until it failed as locked. A new card is one statement, which
// takes only the file it writes.
TEST_F(RaporttienJalkeen, ACardTypedInARegisterViewDoesNotWaitForAnotherWorkstationsSave)
{
    if (toisenaTyoasemana())
        return;
    ToinenTyoasema toinen(LaskutusTietokannanPolku, Lukko::Kirjoitus);
    jet::Database tuotteet = jet::OpenDatabase(tuotekortisto());
    backlog(&TulostaLahetekantaNyt, QStringLiteral("frmLahetekanta"), "optRuudulle");
    toinen.lukitse();
    jet::Recordset kortit = tuotteet.OpenRecordset(QStringLiteral("Tuotteet"), jet::dbOpenDynaset);
    EXPECT_EQ(virhe([&] {
                  kortit.FindFirst(QStringLiteral("Tuotenumero = '1'"));
                  kortit.Edit();
                  kortit(QStringLiteral("Nimike")) = QStringLiteral("Mutteri M8");
                  kortit.Update();
                  kortit.AddNew();
                  kortit(QStringLiteral("Tuotenumero")) = QStringLiteral("2");
                  kortit(QStringLiteral("Nimike")) = QStringLiteral("Ruuvi");
                  kortit.Update();
              }),
              0);
    toinen.vapauta();
    EXPECT_EQ(sarake(tuotekortisto(), QStringLiteral("SELECT Tuotenumero, Nimike FROM Tuotteet ORDER BY Tuotenumero")),
              (QStringList{"1|Mutteri M8", "2|Ruuvi"}));
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
