// A row of the document being entered computed in the work table: the
// settings files as the arithmetic reads them, the totals after the row,
// the reports of a row that cannot be computed, the unit price field of a
// product and the row's bookkeeping account.

#include "invoicing/rows/tuoterivi.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "invoicing/picklists/frmTuote.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/seams.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/format.h"
#include "registers/cardfiles/kortistot.h"

#include <map>

using namespace kolvek;

namespace {

// Tests of the arithmetic without a shown window or typed keys: a row is written into the work
// table through the invoice window's Data control, a computing procedure is called with the column
// that changed, and the same row is read back. Creating the window in SetUp is what makes the Data
// control available; the calls recorded meanwhile are cleared.
class Rivilaskenta : public testtuki::LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        forms::get<frmLasku>();
        kutsut.clear();
    }

    // Each call reaches the same record set and the same current row, which is why Edit, setValue
    // and Update can be made through separate calls to it.
    jet::Recordset rivit() { return forms::get<frmLasku>().datTuoterivit->Recordset(); }

    // Fields not in the map stay null, which is how a test leaves a rate or a unit for the
    // arithmetic to fill. After AddNew and Update the earlier record is still current, as in DAO,
    // so MoveLast is needed to make the new row the one that gets computed.
    void lisaaRivi(const std::map<int, vb::Variant>& kentat)
    {
        jet::Recordset rs = rivit();
        rs.AddNew();
        for (const auto& [sarake, arvo] : kentat)
            rs(sarake).setValue(arvo);
        rs.Update();
        rs.MoveLast();
    }

    vb::Variant kentta(int sarake) { return rivit()(sarake).Value(); }
    double luku(int sarake) { return kentta(sarake).toDouble(); }

    // The settings files are ANSI.
    void kirjoita(const QString& tiedosto, const QString& sisalto)
    {
        kirjoitaTiedosto(yritysKansio() + tiedosto, sisalto.toLatin1());
    }
};

} // namespace

TEST_F(Rivilaskenta, TheRowIsStoredAndTheTotalsFollow)
{
    lisaaRivi({{TrTuotenumero, "100"}, {TrMaara, 2.0}, {TrAhinta, 50.0}, {TrAlvProsentti, 22.0}});
    LaskeTuoterivinLuvutNyt(TrAhinta);
    EXPECT_DOUBLE_EQ(luku(TrYhteensa), 100);
    EXPECT_DOUBLE_EQ(luku(TrNettoMk), 100);
    EXPECT_DOUBLE_EQ(luku(TrAlvMk), 22);
    EXPECT_DOUBLE_EQ(luku(TrBruttoMk), 122);
    EXPECT_EQ(SummaTiedot[0][1].toStringOr(), "122,00");

    // A batch run sums once per document; a typed net sum always sums.
    EraAjoKaynnissa = -1;
    // A marker text that no summing could produce: if it is still there after the call, the totals
    // were not touched.
    SummaTiedot[0][1] = vb::Variant(QStringLiteral("ennallaan"));
    LaskeTuoterivinLuvutNyt(TrAhinta);
    EXPECT_EQ(SummaTiedot[0][1].toStringOr(), "ennallaan");
    rivit().Edit();
    // The net sum goes from 100 to 90, so the computation turns the difference into a discount of
    // 10 and adds 22 % of 90, 19.80, for a gross of 109.80.
    rivit()(TrNettoMk).setValue(vb::Variant(90.0));
    rivit().Update();
    LaskeTuoterivinLuvutALVNyt(TrNettoMk);
    EXPECT_EQ(SummaTiedot[0][1].toStringOr(), "109,80");
    // The batch run's sums walk the row record set itself.
    rivit().MoveFirst();
    EXPECT_DOUBLE_EQ(luku(TrAleMk), 10);
    EXPECT_DOUBLE_EQ(luku(TrBruttoMk), 109.8);
}

// Under gross pricing the unit price includes the tax: 2 * 61 = 122 is the gross, and 122 / 1.22 =
// 100 the net. The row is added without a rate, so the 22 comes from the default.
TEST_F(Rivilaskenta, GrossPricingComesFromTheBasicSettings)
{
    asetaPerustieto(QStringLiteral("HINNOITTELUTAPA"), QStringLiteral("brutto"));
    lisaaRivi({{TrTuotenumero, "100"}, {TrMaara, 2.0}, {TrAhinta, 61.0}});
    LaskeTuoterivinLuvutNyt(TrAhinta);
    EXPECT_DOUBLE_EQ(luku(TrAlvProsentti), 22);
    EXPECT_DOUBLE_EQ(luku(TrBruttoMk), 122);
    EXPECT_DOUBLE_EQ(luku(TrNettoMk), 100);
}

TEST_F(Rivilaskenta, TheOptionFilesChangeTheArithmetic)
{
    kirjoita(QStringLiteral("kolmkert.oma"), "chkKolmenKertolasku = 1\r\nchkMinimiveloitus = 1\r\n"
                                             "txtMinimiveloitus = 10\r\nchkLaskennantulosMaarakenttaan = 0\r\n");
    kirjoita(QStringLiteral("alvkaytt.oma"), "optUusiTuote = True\r\noptTekstirivi = False\r\n");
    kirjoita(QStringLiteral("ntoahin.oma"), "chkLaske = 1\r\nlstKentta = Tuoteryhmä\r\ntxtDesim = 0\r\n");
    kirjoita(QStringLiteral("maarbrsy.oma"), "optAhinta = True\r\noptAlennus = False\r\n");
    kirjoita(QStringLiteral("monipale.oma"), "chkLaske = 1\r\nlstKentta = kp-tili\r\ntxtDesimaalit = 2\r\n");
    // Read back first so that a wrong amount further down can be told from a wrongly read file.
    // Some switches arrive as booleans and others as the file's own text, such as "False" and "1",
    // and a missing one of the latter is an empty text.
    const RivilaskennanAsetukset a = LueRivilaskennanAsetukset();
    EXPECT_TRUE(a.nettohinnoittelu);
    EXPECT_EQ(a.oletusAlvKoodi, "22");
    EXPECT_EQ(a.oletusYksikko, "kpl");
    EXPECT_EQ(a.tekstirivi, "False");
    EXPECT_EQ(a.kolmenKertolasku, "1");
    EXPECT_TRUE(a.minimiveloitus);
    EXPECT_EQ(a.minimi, "10");
    EXPECT_FALSE(a.tulosMaaraan);
    EXPECT_TRUE(a.porrasAle);
    EXPECT_EQ(a.porrasAleKentta, "kp-tili");
    EXPECT_EQ(a.nettoAhinta, "1");
    EXPECT_EQ(a.nettoAhinnanKentta, "Tuoteryhmä");
    EXPECT_EQ(a.nettoAhinnanDesimaalit, "0");
    EXPECT_TRUE(a.summastaAhinta);

    // A text row takes the default rate and unit; the steps in kp-tili, the
    // net unit price with two decimals.
    lisaaRivi({{TrNimike, "Asennus"}, {TrMaara, 4.0}, {TrYksikko, "2*3"}, {TrAhinta, 1.22}, {TrKpTili, "50%"}});
    // The unit "2*3" gives 6, which the minimum raises to 10, so the sum is 4 * 10 * 1.22 = 48.80.
    // The 50 % found in kp-tili halves it to 24.40. The net unit price, 1.22 less 50 % = 0.61, is
    // rounded to the file's 0 decimals and lands in Tuoteryhmä as "1,00".
    LaskeTuoterivinLuvutNyt(TrNimike);
    EXPECT_DOUBLE_EQ(luku(TrYhteensa), 48.8);
    EXPECT_DOUBLE_EQ(luku(TrAleProsentti), 50);
    EXPECT_DOUBLE_EQ(luku(TrNettoMk), 24.4);
    EXPECT_DOUBLE_EQ(luku(TrAlvProsentti), 22);
    EXPECT_EQ(kentta(TrTuoteryhma).toString(), "1,00");
    EXPECT_EQ(kentta(TrYksikko).toString(), "2*3");
}

// With no option files a row that has only a name is treated as plain text: quantity and rate
// become 0 and the unit stays null. Compare the test before this one, where "optTekstirivi =
// False" gives such a row the default rate.
TEST_F(Rivilaskenta, MissingFilesLeaveTheDesignDefaults)
{
    const RivilaskennanAsetukset a = LueRivilaskennanAsetukset();
    EXPECT_EQ(a.tekstirivi, "");
    EXPECT_EQ(a.kolmenKertolasku, "");
    EXPECT_FALSE(a.porrasAle);
    EXPECT_EQ(a.nettoAhinta, "");
    EXPECT_FALSE(a.summastaAhinta);
    lisaaRivi({{TrNimike, "Vapaa teksti"}});
    LaskeTuoterivinLuvutNyt(TrNimike);
    EXPECT_DOUBLE_EQ(luku(TrMaara), 0);
    EXPECT_DOUBLE_EQ(luku(TrAlvProsentti), 0);
    EXPECT_TRUE(kentta(TrYksikko).isNull());
}

TEST_F(Rivilaskenta, ARefusedDecimalCountIsReportedAndWritesNothingIntoItsColumn)
{
    kirjoita(QStringLiteral("ntoahin.oma"), "chkLaske = 1\r\nlstKentta = Nimike\r\ntxtDesim = -3\r\n");
    lisaaRivi({{TrTuotenumero, "1"}, {TrNimike, "Ruuvi"}, {TrMaara, 1.0}, {TrAhinta, 5.0}});
    // The negative decimal count spoils only the net unit price. Its target column Nimike ends up
    // empty in place of "Ruuvi", one report is made, and the row's amounts are still computed: 5
    // plus 22 % is 6.10.
    LaskeTuoterivinLuvutNyt(TrAhinta);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "5012|LsLaskunSyotto|Des");
    EXPECT_EQ(kentta(TrNimike).toString(), "");
    EXPECT_DOUBLE_EQ(luku(TrBruttoMk), 6.1);
}

// A rate of -100 % makes the divisor from gross to net 1 - 100 / 100 = 0. Both procedures are
// tried on the row, and each must make a report under its own name. The null in the sum column
// shows that no half-computed amounts were written to the row.
TEST_F(Rivilaskenta, ARowThatCannotBeComputedKeepsWhatWasTypedAndTheTotalsStay)
{
    lisaaRivi({{TrTuotenumero, "1"}, {TrMaara, 1.0}, {TrAhinta, 5.0}, {TrAlvProsentti, -100.0},
               {TrBruttoMk, 5.0}});
    asetaPerustieto(QStringLiteral("HINNOITTELUTAPA"), QStringLiteral("brutto"));
    LaskeTuoterivinLuvutNyt(TrAhinta);
    LaskeTuoterivinLuvutALVNyt(TrBruttoMk);
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "5016|LsLaskunSyotto|LaskeTuoterivinLuvut");
    EXPECT_EQ(raportit[0].numero, 11);
    EXPECT_EQ(testtuki::raporttirivi(raportit[1]), "5004|LsLaskunSyotto|LaskeTuoterivinLuvutALV");
    EXPECT_TRUE(kentta(TrYhteensa).isNull());
    EXPECT_TRUE(kutsut.isEmpty());
}

TEST_F(Rivilaskenta, DivisionsWithoutASumGiveZeroAndTheTotalsAreRecomputed)
{
    // Määrä 0, ale mk 5.00 at 22.
    lisaaRivi({{TrTuotenumero, "1"}, {TrMaara, 0.0}, {TrAleMk, 5.0}, {TrAlvProsentti, 22.0}});
    // The discount is 5 of a sum of 0, so its percentage would be a division by zero and is set to
    // 0. The amount itself still counts: net -5, tax -1.10, gross -6.10.
    LaskeTuoterivinLuvutNyt(TrAleMk);
    EXPECT_DOUBLE_EQ(luku(TrAleProsentti), 0);
    EXPECT_DOUBLE_EQ(luku(TrNettoMk), -5);
    EXPECT_DOUBLE_EQ(luku(TrAlvMk), -1.1);
    EXPECT_DOUBLE_EQ(luku(TrBruttoMk), -6.1);
    // A rate typed on a priced row without quantity.
    lisaaRivi({{TrTuotenumero, "2"}, {TrMaara, 0.0}, {TrAhinta, 10.0}, {TrNettoMk, 5.0}, {TrAlvProsentti, 17.0}});
    LaskeTuoterivinLuvutALVNyt(TrAlvProsentti);
    EXPECT_DOUBLE_EQ(luku(TrAleProsentti), 0);
    // A sum typed in the a-price mode without quantity.
    kirjoita(QStringLiteral("maarbrsy.oma"), "optAhinta = True\r\noptAlennus = False\r\n");
    lisaaRivi({{TrTuotenumero, "3"}, {TrMaara, 0.0}, {TrAhinta, 10.0}, {TrNettoMk, 50.0}, {TrAlvProsentti, 22.0}});
    // In this mode a typed net sum would change the unit price by dividing by the quantity. At
    // quantity 0 the price keeps its 10, and the tax is still worked out from the typed 50: 50 *
    // 1.22 = 61.
    LaskeTuoterivinLuvutALVNyt(TrNettoMk);
    EXPECT_DOUBLE_EQ(luku(TrAhinta), 10);
    EXPECT_DOUBLE_EQ(luku(TrBruttoMk), 61);
    // The totals follow every row.
    jet::Recordset kaikki = rivit().Clone();
    // The gross is added up through a clone, which has a position of its own, so the walk leaves
    // the Data control's current row where it was.
    double brutto = 0;
    for (kaikki.MoveFirst(); !kaikki.Eof(); kaikki.MoveNext())
        brutto += kaikki(TrBruttoMk).Value().toDouble();
    EXPECT_EQ(SummaTiedot[0][1].toStringOr(), vb::Format(brutto, QStringLiteral("0.00")));
    EXPECT_TRUE(raportit.isEmpty());
}

// The account follows the class the rate belongs to. 12 belongs to none, and the row added after
// the loop has no rate at all; in both cases the account already on the row, "vanha", must
// survive.
TEST_F(Rivilaskenta, TheRatesClassGivesTheDefaultAccount)
{
    struct {
        double alv;
        const char* tili;
    } const tapaukset[] = {{22, "3000"}, {17, "3001"}, {8, "3004"}, {0, "3005"}, {12, "vanha"}};
    for (const auto& t : tapaukset) {
        lisaaRivi({{TrAlvProsentti, t.alv}, {TrKpTili, "vanha"}});
        KpTiliksiKannanOletustiliNyt();
        EXPECT_EQ(kentta(TrKpTili).toString(), t.tili) << t.alv;
    }
    lisaaRivi({{TrKpTili, "vanha"}});
    KpTiliksiKannanOletustiliNyt();
    EXPECT_EQ(kentta(TrKpTili).toString(), "vanha");
}

// The order of choice is the product's own code, then the account of the row's rate. O'Neil has
// the code 3400, which beats 3001 for 17 %; product 200 has a null code and gets 3001; 999 is not
// in the file and gets 3000 for 22 %. The apostrophe checks that a product number cannot break the
// look-up. The inner block closes the card file before the procedure opens it.
TEST_F(Rivilaskenta, TheProductsPostingCodeComesBeforeTheClassAccount)
{
    const QString kortisto = yritysKansio() + QStringLiteral("oma.zup");
    {
        jet::Database kanta = jet::CreateDatabase(kortisto, JetKieliasetus);
        kanta.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT (255), Tiliöintikoodi TEXT (255))"));
        kanta.Execute(QStringLiteral("INSERT INTO Tuotteet VALUES ('O''Neil', '3400')"));
        kanta.Execute(QStringLiteral("INSERT INTO Tuotteet VALUES ('200', NULL)"));
        kanta.Close();
    }
    lisaaRivi({{TrTuotenumero, "O'Neil"}, {TrAlvProsentti, 17.0}});
    KpTiliksiTuotteenTiliointikoodiKortistosta(vb::Variant("O'Neil"), kortisto);
    EXPECT_EQ(kentta(TrKpTili).toString(), "3400");
    lisaaRivi({{TrTuotenumero, "200"}, {TrAlvProsentti, 17.0}});
    KpTiliksiTuotteenTiliointikoodiKortistosta(vb::Variant("200"), kortisto);
    EXPECT_EQ(kentta(TrKpTili).toString(), "3001");
    lisaaRivi({{TrTuotenumero, "999"}, {TrAlvProsentti, 22.0}});
    KpTiliksiTuotteenTiliointikoodiKortistosta(vb::Variant("999"), kortisto);
    EXPECT_EQ(kentta(TrKpTili).toString(), "3000");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Rivilaskenta, TheUnitPriceFieldFollowsTheSettingAndTheCustomersChoice)
{
    const QString kortisto = yritysKansio() + QStringLiteral("hinnat.zup");
    jet::Database kanta = jet::CreateDatabase(kortisto, JetKieliasetus);
    kanta.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT (255), Myyntihinta DOUBLE, Myyntihinta2 "
                                 "DOUBLE, Myyntihinta3 DOUBLE, Hinta TEXT (255))"));
    kanta.Execute(QStringLiteral("INSERT INTO Tuotteet VALUES ('1', 10, 20, NULL, '4,50')"));
    // The product's record set is opened once and stays on its single row, so the prices below
    // differ only by the settings file and the customer number.
    jet::Recordset tuote = kanta.OpenRecordset(QStringLiteral("Tuotteet"), jet::dbOpenDynaset);
    {
        // Hinnasto is not among the customer register's columns here, so the test adds it.
        // Customers 7 and 8 hold the number of a price, while 9 holds the name of a field.
        jet::Database asiakkaat = jet::OpenDatabase(asiakaskortisto());
        asiakkaat.Execute(QStringLiteral("ALTER TABLE Asiakkaat ADD COLUMN Hinnasto TEXT (255)"));
        asiakkaat.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Hinnasto) VALUES ('7', 'A', '2')"));
        asiakkaat.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Hinnasto) VALUES ('8', 'B', '3')"));
        asiakkaat.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Hinnasto) VALUES ('9', 'C', 'Hinta')"));
        asiakkaat.Close();
    }
    const auto hinta = [&](const QString& asiakas) { return ValitseAhinnanKenttaTuotteelle(tuote, asiakas); };
    // Without the file: Myyntihinta.
    EXPECT_DOUBLE_EQ(hinta(QStringLiteral("7")).toDouble(), 10);
    kirjoita(QStringLiteral("ahinta.oma"), "lstTkKentta = Myyntihinta2\r\nlstAkKentta = Hinnasto\r\n");
    // With no customer the field named in the file applies, 20. Customer 9 leads to the text field
    // Hinta, whose "4,50" must be read with its decimal comma as 4.5. A number not found in the
    // register, x'y, falls back to the file's field, and its apostrophe must not upset the search.
    EXPECT_DOUBLE_EQ(hinta(QString()).toDouble(), 20);
    EXPECT_DOUBLE_EQ(hinta(QStringLiteral("7")).toDouble(), 20);
    // Myyntihinta3 is empty: the sales price.
    EXPECT_DOUBLE_EQ(hinta(QStringLiteral("8")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(hinta(QStringLiteral("9")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(hinta(QStringLiteral("x'y")).toDouble(), 20);
    // A field the register does not have gives the sales price.
    kirjoita(QStringLiteral("ahinta.oma"), "lstTkKentta = OVH\r\nlstAkKentta =\r\n");
    EXPECT_DOUBLE_EQ(hinta(QStringLiteral("7")).toDouble(), 10);
    tuote.Close();
    kanta.Close();
    EXPECT_TRUE(raportit.isEmpty());
}

// The hooks are emptied first, so a hook found filled afterwards can only have been filled by the
// start-up call. The last part goes through a hook instead of the procedure behind it: 3 * 10 plus
// 22 % is 36.60.
TEST_F(Rivilaskenta, StartUpFillsTheHooksOfTheRowArithmetic)
{
    TyhjennaKoukut();
    se_KytkeRivilaskenta();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"LaskeTuoterivinLuvut", "LaskeTuoterivinLuvutALV", "ValitseAhinnanKentta",
                             "KpTiliksiTuotteenTiliointikoodi", "KpTiliksiKannanOletustili"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
    // The grid reaches the arithmetic through its hook.
    lisaaRivi({{TrTuotenumero, "100"}, {TrMaara, 3.0}, {TrAhinta, 10.0}});
    EXPECT_TRUE(LaskeTuoterivinLuvut(TrMaara));
    EXPECT_DOUBLE_EQ(luku(TrBruttoMk), 36.6);
    EXPECT_EQ(SummaTiedot[0][1].toStringOr(), "36,60");
}

TEST_F(Rivilaskenta, TheMenusHooksOpenTheSixDialogs)
{
    TyhjennaKoukut();
    se_KytkeRivilaskenta();
    const std::pair<const char*, Koukku<void()>*> dialogit[] = {
        {"frmALVkayttaytyminen", &NaytaALVkayttaytyminen},
        {"frmKolmenKertolasku", &NaytaKolmenKertolasku},
        {"frmNettoAhinta", &NaytaNettoAhinta},
        {"frmPorrasAle", &NaytaPorrasAle},
        {"frmMaaritaBruttohinnanSyotto", &NaytaMaaritaBruttohinnanSyotto},
        {"frmMaaritaAhinta", &NaytaMaaritaAhinta},
    };
    for (const auto& [nimi, koukku] : dialogit) {
        const QString lomake = QString::fromLatin1(nimi);
        QString naytetty;
        // A modal dialog does not return until it is closed, so the driver is installed before the
        // hook is called. It notes the name of the form that came up and presses cmdPeruuta, which
        // lets the call come back.
        forms::seams::setModalDriver(lomake, [&](forms::Form& f) {
            naytetty = f.name();
            static_cast<forms::CommandButton*>(f.control(QStringLiteral("cmdPeruuta")))->press();
        });
        EXPECT_TRUE((*koukku)());
        forms::seams::clearModalDriver(lomake);
        EXPECT_EQ(naytetty, lomake);
        EXPECT_FALSE(fe_TyhjatKoukut().contains(koukku->nimi()));
    }
}

// Here the price comes from the real pick list, not from a record set handed over by the test. The
// card file and ahinta.oma are written before frmTuote is created, and the two prices differ, so
// 15 can only be Myyntihinta2.
TEST_F(Rivilaskenta, ThePriceIsReadFromTheProductPickListsCurrentRow)
{
    {
        jet::Database kanta = jet::CreateDatabase(yritysKansio() + QStringLiteral("tuote.zup"), JetKieliasetus);
        kanta.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
        kanta.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Myyntihinta, Myyntihinta2) VALUES ('1', "
                                     "12.5, 15)"));
        kanta.Close();
    }
    kirjoita(QStringLiteral("ahinta.oma"), QStringLiteral("lstTkKentta = Myyntihinta2\r\nlstAkKentta =\r\n"));
    se_KytkeRivilaskenta();
    frmTuote& lista = forms::get<frmTuote>();
    lista.datTuote->Recordset().MoveFirst();
    // The hook's result is an optional, so its presence is asserted before it is dereferenced.
    const std::optional<vb::Variant> hinta = ValitseAhinnanKentta();
    ASSERT_TRUE(hinta.has_value());
    EXPECT_DOUBLE_EQ(hinta->toDouble(), 15);
}
