// The document being entered: the new-document operation and its batch
// twin, the work databases of the rows, the row grid's settings and the
// helpers that empty the window.

#include "invoicing/entry/asiakirja.h"

#include "invoicing/entry/frmLasku.h"
#include "platform/forms/seams.h"
#include "platform/jet/tabledef.h"
#include "shared/values/valuutta.h"
#include "laskutesti.h"

#include <QDir>
#include <QFile>

using namespace kolvek;

namespace {

// Sets the header arrays, global flags and company files directly, runs the new-document
// operation, and then compares the arrays, the grids and the stored rows. The helpers keep apart
// what an array holds (arvo), what a grid shows (kentta) and what the work database file contains
// (rivit), because a test may need one to change without the others.
class Asiakirja : public testtuki::LaskuTesti {
protected:
    // The first call in a test also loads the window, and the load makes a header of its own.
    // Settings the load should see are therefore made before this call, and tests that compare the
    // recorded calls exactly clear kutsut after it.
    frmLasku& ikkuna()
    {
        frmLasku& lasku = forms::get<frmLasku>();
        lasku.Show();
        return lasku;
    }

    QString trividb() const { return tilapaisKansio() + QStringLiteral("trividb.tmp"); }

    // Rows as an earlier run or the user left them.
    void lisaaRivit(const QString& polku, int kpl)
    {
        jet::Database kanta = jet::OpenDatabase(polku);
        // The single arg fills both %1 places, so kpl = 3 adds T0, T1 and T2 with the quantities
        // 0, 1 and 2. The rows go in past the window, whose grid shows them only after
        // datTuoterivit is refreshed.
        for (int i = 0; i < kpl; ++i)
            kanta.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Määrä) VALUES ('T%1', %1)").arg(i));
    }

    // Opens the file anew and counts the table itself, so the result does not depend on the record
    // set the window is bound to.
    static long rivit(const QString& polku)
    {
        return jet::OpenDatabase(polku).TableDefs().Item(QStringLiteral("Tuoterivit")).RecordCount();
    }

    // Column 0 of a header array is the caption and column 1 the value. A Null value comes back as
    // the text "Null", which keeps it distinct from an empty string in the comparisons.
    static QString arvo(const Otsikkotiedot& taulu, int rivi) { return taulu.at(rivi).at(1).toStringOr("Null"); }

    static QString kentta(forms::UnboundGrid* gridi, int rivi)
    {
        // The row is named to the grid by a bookmark made of a space and the row number, " 3" for
        // row 3. A Null value shows as empty text here, where arvo gives "Null".
        return gridi->Columns(1).cellText(vb::Variant(QStringLiteral(" %1").arg(rivi)));
    }

    void kirjoitaKetjunva(const QString& polku, const QByteArray& sisalto)
    {
        // The folder is made first, because opening a file for writing does not create the folders
        // above it. mkpath also succeeds when the folder is already there.
        QDir().mkpath(QFileInfo(polku).absolutePath());
        kirjoitaTiedosto(polku, sisalto);
    }

    // Needs only the path of the customer card file, so it can be built after the file itself has
    // been removed.
    QString poissaoloviesti() const
    {
        return QStringLiteral("En löydä tiedostoa ") + asiakaskortisto() +
               QStringLiteral("\nTarkista asiakaskortiston polkumääritys valitsemalla Määritä|Perustiedot.\n"
                              "Tarkista myös, onko tiedostoa olemassa ja tarvittaessa kopioi se toisesta "
                              "yrityksestä.");
    }
};

TEST_F(Asiakirja, TheNextDocumentProposesTheDateOfTheOneFinished)
{
    // Set before the window is opened, since the header made during the load already takes its
    // date from here.
    OletusLaskupaiva = QStringLiteral("3.2.2025");
    frmLasku& lasku = ikkuna();
    EXPECT_EQ(kentta(lasku.grdOts1, 1), "3.2.2025");

    // Stands for the user changing the date of the invoice. UusiLasku has to pick it up before it
    // remakes the array, as the new header then shows the same date.
    Ots1Tiedot[1][1] = vb::Variant("5.2.2025");
    UusiLasku();
    EXPECT_EQ(OletusLaskupaiva, "5.2.2025");
    EXPECT_EQ(kentta(lasku.grdOts1, 1), "5.2.2025");

    // A stored invoice opened for replacement does not move the proposal.
    MuokataanTallennettua = -1;
    // With MuokataanTallennettua set, 9.9.2024 is passed over and the proposal stays at 5.2.2025.
    // The flag is down afterwards, so the exception covers one document only.
    Ots1Tiedot[1][1] = vb::Variant("9.9.2024");
    UusiLasku();
    EXPECT_EQ(kentta(lasku.grdOts1, 1), "5.2.2025");
    EXPECT_EQ(MuokataanTallennettua, 0);
}

TEST_F(Asiakirja, ANewDocumentStartsFromEmptyArraysAndClearedFlags)
{
    frmLasku& lasku = ikkuna();
    // Everything the operation should reset is first given a value that differs from the expected
    // one; otherwise the checks below would pass even if nothing were cleared.
    LaskOsTiedot[0][1] = vb::Variant("Matti Meikäläinen");
    SummaTiedot[5][1] = vb::Variant("12,40");
    Ots3Tiedot[0][1] = vb::Variant("x");
    lasku.txtAsno->setText(QStringLiteral("1001"));
    lasku.pnlLoppusumma->setCaption(QStringLiteral("12,40"));
    lasku.lblAvoimet->setVisible(true);
    AvattuListalta = -1;
    PohjanaTilaus = QStringLiteral("T1");
    PohjanaLahete = QStringLiteral("L1");
    LaskuaMuutettu = -1;
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsno.oma"), "41\r\n");

    UusiLasku();

    EXPECT_EQ(arvo(LaskOsTiedot, 0), "Null");
    EXPECT_EQ(kentta(lasku.grdLaskOs, 0), "");
    EXPECT_EQ(arvo(SummaTiedot, 5), "Null");
    EXPECT_EQ(arvo(Ots3Tiedot, 0), "Null");
    EXPECT_EQ(lasku.txtAsno->text(), "");
    EXPECT_EQ(lasku.pnlLoppusumma->caption(), "");
    // isVisibleTo asks whether the label would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(lasku.lblAvoimet->isVisibleTo(&lasku));
    EXPECT_EQ(AvattuListalta, 0);
    EXPECT_EQ(PohjanaTilaus, "");
    EXPECT_EQ(PohjanaLahete, "");
    EXPECT_EQ(LaskuaMuutettu, 0);
    // The number comes from the counter file written above, without its line end.
    EXPECT_EQ(ViimeisinLaskunnumero, "41");
    EXPECT_EQ(arvo(Ots1Tiedot, 2), "14 vrk netto");
    EXPECT_EQ(arvo(Ots1Tiedot, 5), "14 vrk");
    EXPECT_EQ(arvo(Ots1Tiedot, 6), "10%");
    EXPECT_EQ(arvo(Ots1Tiedot, 4), "Null");
    EXPECT_EQ(kutsut.count(QStringLiteral("TuotelistaTuotekortistoon")), 1);
    EXPECT_EQ(kutsut.count(QStringLiteral("LaskeErapaiva")), 2) << "the load's header and the new one";
}

TEST_F(Asiakirja, ReferencesCarryOverOnlyWhenTheBasicSettingSaysKylla)
{
    struct Tapaus {
        const char* viitteemmeJaa;
        const char* toimitusJaa;
        const char* viitteemme;
        const char* toimitus;
    };
    // Only the exact text "kyllä" carries a value over. The last case shows that neither a capital
    // letter nor a trailing space is forgiven: both fields come out Null.
    const Tapaus tapaukset[] = {
        {"kyllä", "ei", "Matti", "Null"},
        {"ei", "kyllä", "Null", "Posti"},
        {"", "", "Null", "Null"},
        {"Kyllä", "kyllä ", "Null", "Null"},
    };
    frmLasku& lasku = ikkuna();
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.viitteemmeJaa);
        // Removed on each round so that the settings of the previous case cannot decide this one.
        QFile::remove(yritysKansio() + QStringLiteral("perus.oma"));
        asetaPerustieto(QStringLiteral("VIITTEEMMEJÄÄ"), QString::fromUtf8(t.viitteemmeJaa));
        asetaPerustieto(QStringLiteral("TOIMITUSJÄÄ"), QString::fromUtf8(t.toimitusJaa));
        Ots2Tiedot[0][1] = vb::Variant("Teidän");
        Ots2Tiedot[1][1] = vb::Variant("Matti");
        Ots2Tiedot[2][1] = vb::Variant("Posti");
        UusiLasku();
        // The previous values are remembered whatever the settings say; the settings decide only
        // whether they are put into the new header.
        EXPECT_EQ(EdellinenViitteemme, "Matti");
        EXPECT_EQ(EdellinenToimitus, "Posti");
        EXPECT_EQ(arvo(Ots2Tiedot, 0), "Null");
        EXPECT_EQ(arvo(Ots2Tiedot, 1), t.viitteemme);
        EXPECT_EQ(arvo(Ots2Tiedot, 2), t.toimitus);
        EXPECT_EQ(kentta(lasku.grdOts2, 1), QString::fromUtf8(t.viitteemme).replace(QStringLiteral("Null"), QString()));
    }
}

TEST_F(Asiakirja, TheStageFileChoosesTheTypeReceiptFirstAndTheTypeIsNumbered)
{
    struct Tapaus {
        const char* ketjunva;
        const char* tyyppi;
        const char* nappi;
        const char* otsikko;
        int korkeus;
    };
    // The cases run from no file at all, through all three lines True, where the receipt wins, to
    // the receipt False, where the order wins over the delivery note. In the last one "true" in
    // lower case does not count as True, so the type falls back to invoice.
    const Tapaus tapaukset[] = {
        {nullptr, "lasku", "optLasku", "Laskun numero", 2205},
        {"optKuitti = True\r\noptTilaus = True\r\noptLahete = True\r\n", "kuitti", "optKuitti", "Kuitin numero",
         520},
        {"optKuitti = False\r\noptTilaus = True\r\noptLahete = True\r\n", "tilaus", "optTilaus", "Tilausnumero",
         2205},
        {"optLahete = True\r\n", "lähete", "optLahete", "Lähetenumero", 2205},
        {"optKuitti = true\r\n", "lasku", "optLasku", "Laskun numero", 2205},
    };
    frmLasku& lasku = ikkuna();
    const QString polku = yritysKansio() + QStringLiteral("ketjunva.oma");
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tyyppi);
        QFile::remove(polku);
        if (t.ketjunva)
            kirjoitaTiedosto(polku, t.ketjunva);
        UusiLasku();
        EXPECT_EQ(AsiakirjaTyyppi, QString::fromUtf8(t.tyyppi));
        const auto* nappi = lasku.control(QString::fromLatin1(t.nappi))->as<forms::OptionButton>();
        EXPECT_TRUE(nappi->value());
        // The flag has to be down again once the operation has chosen the button itself.
        EXPECT_FALSE(lasku.TyyppinapitOhitetaan);
        EXPECT_EQ(lasku.grdOts1->Columns(0).cellText(vb::Variant(" 0")), QString::fromUtf8(t.otsikko));
        EXPECT_NEAR(lasku.pnlOts1->height(), t.korkeus, 15);
    }
    // An empty company's first receipt and first invoice.
    kirjoitaTiedosto(polku, "optKuitti = True\r\n");
    // Nothing is saved between the two documents, so both series start at one: the receipt is 1K,
    // and the invoice after it is 1 and not 2.
    UusiLasku();
    EXPECT_EQ(kentta(lasku.grdOts1, 0), "1K");
    QFile::remove(polku);
    UusiLasku();
    EXPECT_EQ(kentta(lasku.grdOts1, 0), "1");
}

TEST_F(Asiakirja, TheWorkstationsOwnStageFileWinsWhenItExists)
{
    ikkuna();
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("ketjunva.oma"), "optTilaus = True\r\n");
    UusiLasku();
    EXPECT_EQ(AsiakirjaTyyppi, "tilaus");

    // The company's own file still says order at this point, so the receipt can come only from the
    // workstation's file. The first character of YritysKansio is cut off before the name is joined
    // to the workstation's folder.
    kirjoitaKetjunva(asemaKansio() + YritysKansio.mid(1) + QStringLiteral("ketjunva.oma"), "optKuitti = True\r\n");
    UusiLasku();
    EXPECT_EQ(AsiakirjaTyyppi, "kuitti");
}

TEST_F(Asiakirja, AnArgumentAlwaysGivesAnInvoice)
{
    frmLasku& lasku = ikkuna();
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("ketjunva.oma"), "optKuitti = True\r\n");
    // The stage file asks for a receipt, yet the argument gives an invoice. The call without an
    // argument further down gives the receipt, which shows that the file was readable all along.
    UusiLasku(QStringLiteral("vaihe on lasku"));
    EXPECT_EQ(AsiakirjaTyyppi, "lasku");
    EXPECT_TRUE(lasku.optLasku->value());

    UusiLasku();
    EXPECT_EQ(AsiakirjaTyyppi, "kuitti");
    // The batch twin takes its payment term from this record set, so it is opened before the call.
    EraAjonMaksuehdot = jet::OpenDatabase(asiakaskortisto()).OpenRecordset(QStringLiteral("Maksuehdot"));
    UusiLaskuSilmukassa(QStringLiteral("vaihe on lasku"));
    EXPECT_EQ(AsiakirjaTyyppi, "lasku");
    EXPECT_TRUE(lasku.optLasku->value());
}

TEST_F(Asiakirja, TheCursorStartsInTheCustomerNumberUnlessKursoriOmaSaysTheAddress)
{
    frmLasku& lasku = ikkuna();
    // The focus is first moved elsewhere, so that finding it in txtAsno proves the operation put
    // it there.
    lasku.grdOts2->setFocus();
    UusiLasku();
    EXPECT_TRUE(lasku.txtAsno->hasFocus());

    kirjoitaTiedosto(yritysKansio() + QStringLiteral("kursori.oma"), "optLaskOs = True\r\noptAsno = False\r\n");
    UusiLasku();
    EXPECT_TRUE(lasku.grdLaskOs->hasFocus());
    // Row 0, column 1 is the value cell of the name, the first line of the address; column 0 holds
    // the captions.
    EXPECT_EQ(lasku.grdLaskOs->row(), 0);
    EXPECT_EQ(lasku.grdLaskOs->col(), 1);

    kirjoitaTiedosto(yritysKansio() + QStringLiteral("kursori.oma"), "optLaskOs = False\r\noptAsno = True\r\n");
    UusiLasku();
    EXPECT_TRUE(lasku.txtAsno->hasFocus());
}

TEST_F(Asiakirja, RowsLeftInTheWorkDatabaseByAnEarlierRunAreGone)
{
    lisaaRivit(trividb(), 3);
    ASSERT_EQ(rivit(trividb()), 3);
    // The rows are emptied before the window is opened, so the grid is empty from its first
    // showing. The second half covers the other order, with the window already open and showing
    // rows.
    LuoTuoteriviApuTietokantaNyt();
    frmLasku& lasku = ikkuna();
    EXPECT_EQ(rivit(trividb()), 0);
    EXPECT_EQ(lasku.grdTuoterivit->approxCount(), 0);

    lisaaRivit(trividb(), 2);
    // The rows were added through another connection, so the grid has to be refreshed before it
    // shows them. The ASSERT makes sure there is something for UusiLasku to clear.
    lasku.datTuoterivit->Refresh();
    ASSERT_EQ(lasku.grdTuoterivit->approxCount(), 2);
    UusiLasku();
    EXPECT_EQ(rivit(trividb()), 0);
    EXPECT_EQ(lasku.grdTuoterivit->approxCount(), 0);
}

TEST_F(Asiakirja, ABatchRunEmptiesTheRowsThroughItsRecordSetAndKeepsTheBinding)
{
    frmLasku& lasku = ikkuna();
    lisaaRivit(trividb(), 4);
    lasku.datTuoterivit->Refresh();
    // Kept for comparison: after the emptying the window must still hold this very record set, not
    // a new one opened on the same table.
    const jet::Recordset sidottu = lasku.datTuoterivit->Recordset();
    // During a batch run the rows are deleted one record set deep, through the set the grid is
    // bound to, so the fifteen columns need not be set up again.
    EraAjoKaynnissa = -1;
    TyhjennaTuoterivit();
    EXPECT_EQ(rivit(trividb()), 0);
    EXPECT_TRUE(lasku.datTuoterivit->Recordset() == sidottu);
    EXPECT_EQ(lasku.grdTuoterivit->approxCount(), 0);
    EXPECT_EQ(lasku.grdTuoterivit->columnCount(), 15);

    // An empty set is left as it is.
    TyhjennaTuoterivit();
    EXPECT_TRUE(lasku.datTuoterivit->Recordset() == sidottu);
}

TEST_F(Asiakirja, TheWorkDatabasesAreMadeByTheExactStatement)
{
    // Removed so that the call has to create the database and not merely empty an existing one.
    QFile::remove(trividb());
    LuoTuoteriviApuTietokantaNyt();
    const QString lisa = yritysKansio() + QStringLiteral("lasklisa.tmp");
    LuoLaskutuslisaApuTietokanta();
    struct Sarake {
        const char* nimi;
        int tyyppi;
    };
    // Type 10 is DAO's text and 7 its double, which agrees with TEXT and DOUBLE in the statement
    // checked below. The order matters too, since the grid's columns are addressed by number.
    const Sarake sarakkeet[] = {
        {"Tuotenumero", 10}, {"Tuoteryhmä", 10}, {"Nimike", 10},      {"Määrä", 7},        {"Yksikkö", 10},
        {"a-hinta", 7},      {"yhteensä mk", 7}, {"ale %", 7},        {"ale mk", 7},       {"netto mk", 7},
        {"alv %", 7},        {"alv mk", 7},      {"brutto mk", 7},    {"kp-tili", 10},     {"Järjestys", 10},
    };
    for (const QString& polku : {trividb(), lisa}) {
        SCOPED_TRACE(polku.toStdString());
        jet::Database kanta = jet::OpenDatabase(polku);
        QStringList taulut;
        for (int i = 0; i < kanta.TableDefs().Count(); ++i) {
            const QString nimi = kanta.TableDefs().Item(i).Name();
            // Tables whose names begin with MSys are Jet's own system tables and are left out of
            // the comparison.
            if (!nimi.startsWith(QStringLiteral("MSys")))
                taulut << nimi;
        }
        EXPECT_EQ(taulut, QStringList{QStringLiteral("Tuoterivit")});
        const jet::Fields kentat = kanta.TableDefs().Item(QStringLiteral("Tuoterivit")).Fields();
        ASSERT_EQ(kentat.Count(), 15);
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(kentat.Item(i).Name(), QString::fromUtf8(sarakkeet[i].nimi));
            EXPECT_EQ(kentat.Item(i).Type(), sarakkeet[i].tyyppi) << sarakkeet[i].nimi;
            if (sarakkeet[i].tyyppi == 10) {
                EXPECT_EQ(kentat.Item(i).Size(), 255) << sarakkeet[i].nimi;
            }
        }
        kanta.Close();
    }
    EXPECT_EQ(TuoteriviTaulunLuonti(),
              "CREATE TABLE [Tuoterivit] (Tuotenumero TEXT (255),Tuoteryhmä TEXT (255),Nimike TEXT (255),Määrä "
              "DOUBLE,Yksikkö TEXT (255),[a-hinta] DOUBLE,[yhteensä mk] DOUBLE,[ale %] DOUBLE,[ale mk] DOUBLE,"
              "[netto mk] DOUBLE,[alv %] DOUBLE,[alv mk] DOUBLE,[brutto mk] DOUBLE,[kp-tili] TEXT (255),"
              "[Järjestys] TEXT (255))");

    // The extra rows of collective invoices stay; the rows of entry do not.
    lisaaRivit(lisa, 2);
    // Both files get two rows and both creating calls are run again. lasklisa.tmp keeps its two,
    // while trividb.tmp is back to none, so only the second call may be used where rows are to be
    // discarded.
    lisaaRivit(trividb(), 2);
    LuoLaskutuslisaApuTietokanta();
    LuoTuoteriviApuTietokantaNyt();
    EXPECT_EQ(rivit(lisa), 2);
    EXPECT_EQ(rivit(trividb()), 0);
}

TEST_F(Asiakirja, TheScreenColumnFileHidesAndSizesTheRowColumns)
{
    struct Tapaus {
        const char* nakyy3;
        bool nakyvissa;
    };
    // Only 0 shows the column. Both -1 and 5 hide it, so the value is compared with zero and not
    // with -1.
    const Tapaus tapaukset[] = {{"0", true}, {"-1", false}, {"5", false}};
    frmLasku& lasku = ikkuna();
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nakyy3);
        QString sisalto;
        // The widths are 1000 plus the column number, so column 3 must come out as 1003 and column
        // 13 as 1013; a shift by one column would show. Column 14 has no lines in the file and
        // stays hidden.
        for (int i = 0; i <= 13; ++i)
            sisalto += QStringLiteral("LEVEYS%1 = %2\r\nNÄKYY%1 = %3\r\n")
                           .arg(i)
                           .arg(1000 + i)
                           .arg(i == 3 ? QString::fromLatin1(t.nakyy3) : QStringLiteral("0"));
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("saratruu.oma"), sisalto.toLatin1());
        UusiLasku();
        const forms::DataGrid& gridi = *lasku.grdTuoterivit;
        EXPECT_EQ(gridi.Columns(3).visible(), t.nakyvissa);
        EXPECT_TRUE(gridi.Columns(2).visible());
        EXPECT_FALSE(gridi.Columns(14).visible());
        EXPECT_EQ(gridi.Columns(3).width(), 1003);
        EXPECT_EQ(gridi.Columns(13).width(), 1013);
    }
}

TEST_F(Asiakirja, TheRowColumnsTakeFormatsAndThePrintedCaptions)
{
    frmLasku& lasku = ikkuna();
    const forms::DataGrid& gridi = *lasku.grdTuoterivit;
    EXPECT_EQ(gridi.Columns(0).caption(), Saratieto(QStringLiteral("OTSIKKO0")));
    EXPECT_EQ(gridi.Columns(3).caption(), "määrä");
    EXPECT_EQ(gridi.Columns(13).caption(), "kp-tili");
    EXPECT_EQ(gridi.Columns(0).alignment(), forms::dbgLeft);
    EXPECT_EQ(gridi.Columns(3).alignment(), forms::dbgRight);
    EXPECT_EQ(gridi.Columns(4).alignment(), forms::dbgLeft);
    // The unit price shows at least two and at most five decimals: 1.5 becomes 1.50, while 1.23456
    // keeps them all. The sum in column 6 has exactly two, and the percentages in columns 7 and 10
    // have no fixed number.
    EXPECT_EQ(gridi.Columns(5).numberFormat(), "###########0.00###");
    EXPECT_EQ(gridi.Columns(6).numberFormat(), "###########0.00");
    EXPECT_EQ(gridi.Columns(7).numberFormat(), "General Number");
    EXPECT_EQ(gridi.Columns(10).numberFormat(), "General Number");
    EXPECT_EQ(gridi.Columns(14).alignment(), forms::dbgRight);

    // The column dialog's new captions reach the grid.
    QByteArray sarat = lueTiedosto(yritysKansio() + QStringLiteral("sarat.oma"));
    // The text is inserted in front of the old caption, so "määrä" becomes "kplmäärä". Column 13
    // is checked as well, to show that the other captions survive the rereading.
    sarat.replace("OTSIKKO3 = ", "OTSIKKO3 = kpl");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("sarat.oma"), sarat);
    UudistaRuutusaraotsikot();
    EXPECT_EQ(gridi.Columns(3).caption(), "kplmäärä");
    EXPECT_EQ(gridi.Columns(13).caption(), "kp-tili");
}

TEST_F(Asiakirja, AMissingCustomerFileIsToldAndLeavesThePaymentTermNull)
{
    // Opened while the card file still exists, so that its absence is met by UusiLasku alone. The
    // calls recorded by the load are then cleared.
    frmLasku& lasku = ikkuna();
    kutsut.clear();
    QFile::remove(asiakaskortisto());
    forms::seams::expectMessage(poissaoloviesti());
    UusiLasku();
    EXPECT_EQ(arvo(Ots1Tiedot, 2), "Null");
    EXPECT_EQ(arvo(Ots1Tiedot, 3), "Null");
    // The notice period and the interest rate are filled in all the same, as they do not come from
    // the customer card file. Only the term and the due date that depends on it stay Null.
    EXPECT_EQ(arvo(Ots1Tiedot, 5), "14 vrk");
    EXPECT_EQ(arvo(Ots1Tiedot, 6), "10%");
    EXPECT_FALSE(kutsut.contains(QStringLiteral("LaskeErapaiva")));
    EXPECT_EQ(kentta(lasku.grdOts1, 2), "");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Asiakirja, AnEmptyTermTableLeavesThePaymentTermNull)
{
    ikkuna();
    kutsut.clear();
    QFile::remove(asiakaskortisto());
    // The file is there but its term table has no rows. Unlike with a missing file, no box is
    // expected; the term stays Null and no due date is calculated.
    luoAsiakaskortisto(asiakaskortisto(), false);
    UusiLasku();
    EXPECT_EQ(arvo(Ots1Tiedot, 2), "Null");
    EXPECT_FALSE(kutsut.contains(QStringLiteral("LaskeErapaiva")));
}

TEST_F(Asiakirja, TheBatchTwinKeepsTheOpenInvoicesLabelAndTheProductListAndTakesTheRunsTerms)
{
    frmLasku& lasku = ikkuna();
    const QString toinen = tilapaisKansio() + QStringLiteral("erakortisto.zoc");
    {
        jet::Database kanta = jet::CreateDatabase(toinen, JetKieliasetus);
        kanta.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
        kanta.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('9', '60 pv netto')"));
        kanta.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('8', '30 pv netto')"));
    }
    EraAjonMaksuehdot = jet::OpenDatabase(toinen).OpenRecordset(QStringLiteral("Maksuehdot"));
    // Leaves the set on "30 pv netto". The expected term is "60 pv netto", so the batch twin has
    // to return to the first record by itself and not rely on where the previous round stopped.
    EraAjonMaksuehdot.MoveLast();
    lasku.lblAvoimet->setVisible(true);
    MuokataanTallennettua = -1;
    Ots1Tiedot[1][1] = vb::Variant("9.9.2024");
    kutsut.clear();

    UusiLaskuSilmukassa();

    EXPECT_TRUE(lasku.lblAvoimet->isVisibleTo(&lasku));
    // The batch twin moves the proposed date even though MuokataanTallennettua is set, whereas
    // UusiLasku would have kept the old one.
    EXPECT_EQ(OletusLaskupaiva, "9.9.2024");
    EXPECT_EQ(arvo(Ots1Tiedot, 2), "60 pv netto");
    // The whole list is compared, so this also proves that the product list was not reread.
    EXPECT_EQ(kutsut, QStringList{QStringLiteral("LaskeErapaiva")});
    EXPECT_EQ(MuokataanTallennettua, 0);
    EXPECT_EQ(LaskuaMuutettu, 0);
}

TEST_F(Asiakirja, TheLauncherEmptiesTheRowsThroughItsHook)
{
    // Connects the hook first; LuoTuoteriviApuTietokanta reaches the emptying through it.
    se_KytkeAsiakirja();
    lisaaRivit(trividb(), 2);
    ASSERT_TRUE(LuoTuoteriviApuTietokanta());
    EXPECT_EQ(rivit(trividb()), 0);
}

TEST_F(Asiakirja, EachHeaderArrayIsMadeWithItsCaptionsAndItsGridsColumns)
{
    frmLasku& lasku = ikkuna();
    struct Tapaus {
        // A plain function pointer, so one loop can run all seven set-ups. AlustaOts1Gridi goes in
        // through a lambda without captures, which converts to this type.
        void (*alusta)();
        forms::UnboundGrid* gridi;
        const Otsikkotiedot* taulu;
        const int* rivit;
        QStringList otsikot;
        int leveys0, leveys1, tasaus1;
    };
    const QString yksikko = fe_Rahayksikko();
    const Tapaus tapaukset[] = {
        {AlustaLaskOsGridi, lasku.grdLaskOs, &LaskOsTiedot, &LaskMR,
         {"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin"}, 800, 2700, forms::dbgLeft},
        {AlustaToimOsGridi, lasku.grdToimOs, &ToimOsTiedot, &ToimMR,
         {"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin"}, 800, 2700, forms::dbgLeft},
        {[] { AlustaOts1Gridi(); }, lasku.grdOts1, &Ots1Tiedot, &Ots1MR,
         {"Laskun numero", "Päivämäärä", "Maksuehto", "Eräpäivä", "Viitenumero", "Huomautusaika", "Viivekorko",
          "Kassa-ale pvm", "Kassa-" + yksikko},
         1250, 1700, forms::dbgLeft},
        {AlustaOts2Gridi, lasku.grdOts2, &Ots2Tiedot, &Ots2MR, {"Viitteenne", "Viitteemme", "Toimitus"}, 1250, 1700,
         forms::dbgLeft},
        {AlustaOts3Gridi, lasku.grdOts3, &Ots3Tiedot, &Ots3MR, {"Lisätieto 1", "Lisätieto 2", "Lisätieto 3"}, 1250,
         1700, forms::dbgLeft},
        {AlustaOts4Gridi, lasku.grdOts4, &Ots4Tiedot, &Ots4MR, {"Lisätieto 4", "Lisätieto 5", "Lisätieto 6"}, 1250,
         1700, forms::dbgLeft},
        {AlustaSummaGridi, lasku.grdSummat, &SummaTiedot, &SummaMR,
         {"Tuoterivit yht", "Laskun ale %", "Laskun ale " + yksikko, "Alennettu", "Pyöristys", "Loppusumma"}, 1200,
         1300, forms::dbgRight},
    };
    // Used by the header set-up: 41 as the last number gives 42 as the proposal, and the date is
    // taken as it stands.
    ViimeisinLaskunnumero = QStringLiteral("41");
    OletusLaskupaiva = QStringLiteral("1.3.2025");
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.gridi->name().toStdString());
        // Moved off column 1 beforehand, so that the check on col() shows the set-up placed the
        // cursor in the value column.
        t.gridi->setCol(0);
        t.alusta();
        // The row counter and the size of the array are separate variables and have to agree with
        // each other as well as with the captions.
        ASSERT_EQ(*t.rivit, t.otsikot.size());
        ASSERT_EQ(t.taulu->size(), t.otsikot.size());
        QStringList otsikot;
        for (const QList<vb::Variant>& rivi : *t.taulu) {
            ASSERT_EQ(rivi.size(), 2);
            otsikot << rivi.at(0).toString();
        }
        EXPECT_EQ(otsikot, t.otsikot);
        EXPECT_EQ(t.gridi->Columns(0).width(), t.leveys0);
        EXPECT_EQ(t.gridi->Columns(1).width(), t.leveys1);
        EXPECT_EQ(t.gridi->Columns(0).alignment(), forms::dbgLeft);
        EXPECT_EQ(t.gridi->Columns(1).alignment(), t.tasaus1);
        EXPECT_TRUE(t.gridi->Columns(0).locked());
        EXPECT_FALSE(t.gridi->Columns(1).locked());
        EXPECT_EQ(t.gridi->row(), 0);
        EXPECT_EQ(t.gridi->col(), 1);
    }
    // Before the numbering, the number after the last one used, and the
    // proposed date.
    EXPECT_EQ(arvo(Ots1Tiedot, 0), "42");
    EXPECT_EQ(arvo(Ots1Tiedot, 1), "1.3.2025");
    for (const Otsikkotiedot* taulu : {&LaskOsTiedot, &Ots3Tiedot, &Ots4Tiedot, &SummaTiedot})
        for (const QList<vb::Variant>& rivi : *taulu)
            EXPECT_TRUE(rivi.at(1).isNull());
}

TEST_F(Asiakirja, AnEmptyTextBecomesNull)
{
    // Blanks count as empty and are trimmed from both ends of other text. "0" stays as it is,
    // since the test is for missing text and not for a zero value.
    EXPECT_TRUE(TyhjaNulliksi(QString()).isNull());
    EXPECT_TRUE(TyhjaNulliksi(QStringLiteral("   ")).isNull());
    EXPECT_EQ(TyhjaNulliksi(QStringLiteral("  Oy Ab  ")).toString(), "Oy Ab");
    EXPECT_EQ(TyhjaNulliksi(QStringLiteral("0")).toString(), "0");
}

} // namespace
