#include "einvoicing/common/raharajat.h"
#include "einvoicing/financing/frmrahoitusyhtio.h"
#include "einvoicing/financing/rahoitustiedosto.h"
#include "einvoicing/finvoice/finvoicetesti.h"
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/state/koukut.h"
#include "support/kansiot.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

using namespace kolvek;
using testtuki::Arvot;

namespace {

class Rahoitus : public testtuki::FinvoiceTesti {
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the clock is fixed: the batch record and the trailer
        // carry this moment as 0503140907.
        FinvoiceTesti::SetUp();
        asetaKello(14, 3, 2005, 9, 7);
    }

    QString polku() const { return yritysKansio() + QStringLiteral("rahoitus.txt"); }

    // Fills in every field a run needs and returns the dialog, so that a test can change a single
    // field before pressing a button. It does not show the dialog. A test that looks at visibility
    // or focus has to call Show() itself.
    frmrahoitusyhtio& dialogi(const QString& eka, const QString& vika)
    {
        auto& f = forms::get<frmrahoitusyhtio>();
        f.txtLaskusta->setText(eka);
        f.txtLaskuun->setText(vika);
        f.txtTiedosto->setText(polku());
        f.txtSovellustunnus->setText(QStringLiteral("LA01"));
        f.txtMyyjanYtunnus->setText(QStringLiteral("1234567-1"));
        f.txtSopimusnumero->setText(QStringLiteral("4711"));
        f.txtRahoitusyhtio->setText(QStringLiteral("OK"));
        f.txtSiirtaja->setText(QStringLiteral("Testi Oy"));
        f.txtSiirtoluettelonnumero->setText(QStringLiteral("12"));
        f.txtSalasana->setText(QStringLiteral("654321"));
        f.txtrahyhtkohtv->setText(QStringLiteral("varaus"));
        f.txtokotieto1->setText(QStringLiteral("X1"));
        // Option 4 takes the buyer's business id from the customer card's own field for it.
        f.optOstajanYtiedossa(4)->setValue(true);
        f.opteimuuta->setValue(true);
        return f;
    }

    // The file's lines without their CR LF; every line must be 400 long.
    QStringList rivit()
    {
        const QByteArray sisalto = lueTiedosto(polku());
        EXPECT_TRUE(sisalto.endsWith("\r\n"));
        QStringList tulos = QString::fromLatin1(sisalto).split(QStringLiteral("\r\n"));
        // The text ends in CR LF, so splitting leaves an empty last item that is no line.
        tulos.removeLast();
        for (const QString& r : tulos)
            EXPECT_EQ(r.size(), 400) << r.toStdString();
        return tulos;
    }

    // Positions from..to, counted from 1.
    static QString paikat(const QString& rivi, int alku, int loppu) { return rivi.mid(alku - 1, loppu - alku + 1); }

    // Adds an invoice as a header and its ledger row, with the same total in both. kassaMk is what
    // remains to be paid after the cash discount, not the discount itself. The changes apply to
    // the header alone and are made last, so they win over the total as well.
    void lasku(const QString& numero, double summa, const QString& kassaAlePvm = {}, double kassaMk = 0,
               const Arvot& muutokset = {})
    {
        Arvot o = otsikko(numero);
        o[QStringLiteral("Loppusumma")] = summa;
        for (auto it = muutokset.cbegin(); it != muutokset.cend(); ++it)
            o[it.key()] = it.value();
        lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), o);
        Arvot r = reskontra(numero, kassaAlePvm);
        r[QStringLiteral("Kassa-mk")] = kassaMk;
        r[QStringLiteral("Laskutettu mk")] = summa;
        lisaa(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), r);
    }
};

QString tyhjaa(int n)
{
    return QString(n, u' ');
}

// The checks sit in a driver that runs while the modal dialog is open.
TEST_F(Rahoitus, MenuOpensTheDialogWithLA01AndItsCaptions)
{
    se_KytkeRahoitus();
    // If the dialog never opened, the driver's checks would be skipped without a sound; this flag
    // turns that into a failure.
    bool nahty = false;
    forms::seams::setModalDriver(QStringLiteral("frmrahoitusyhtio"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmrahoitusyhtio&>(lomake);
        nahty = true;
        EXPECT_EQ(f.caption(), QStringLiteral("Laskusaatavarahoitus - laskuaineiston siirtotiedosto (OKO, Nordea)"));
        EXPECT_EQ(f.txtSovellustunnus->text(), QStringLiteral("LA01"));
        EXPECT_EQ(f.lblSovellustunnusVihje->caption(), QStringLiteral("(Nordea: KRFL, OKO: LA01)"));
        EXPECT_EQ(f.optOstajanYtiedossa(1)->caption(), QStringLiteral("koodirivi -kentässä ainoana tietona"));
        EXPECT_EQ(f.fraJalkeen->caption(), QStringLiteral("Kun tiedosto on muodostettu: "));
        EXPECT_TRUE(f.opteimuuta->value());
        for (auto* b : {f.cmdOk, f.cmdTestaa, f.cmdPeruuta})
            EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(f.cmdOk->caption(), QStringLiteral("&Ok"));
        EXPECT_EQ(f.cmdSelaaTiedosto->caption(), QStringLiteral("&Selaa"));
        if (const QString k = testtuki::kuvaKansio(QStringLiteral("rahoitus")); !k.isEmpty())
            forms::seams::screenshot(&f, k + QStringLiteral("frmrahoitusyhtio.png"));
        // Cancel ends the modal dialog, so that the menu call returns to the test.
        f.cmdPeruuta->press();
    });
    frmLasku& l = forms::get<frmLasku>();
    l.Show();
    l.mnuRahoitusyhtio->choose();
    EXPECT_TRUE(nahty);
    // Cancelling is left in a shared variable as -1, the value of True in Visual Basic.
    EXPECT_EQ(Peruttu, -1);
}

// One invoice and one credit note give six lines. The expected texts are built up field by field,
// and their lengths add up to 400, so changing the width of one field means changing the filling
// next to it.
TEST_F(Rahoitus, InvoiceAndCreditNoteGiveTheirRecordsAndTheTrailerCountsThemApart)
{
    lasku(QStringLiteral("1001"), 1234.50);
    lasku(QStringLiteral("1002"), -80.00);
    dialogi(QStringLiteral("1001"), QStringLiteral("1002")).cmdOk->press();
    const QStringList r = rivit();
    ASSERT_EQ(r.size(), 6);
    // The hyphen is dropped from the seller's business id, and the numbers are filled with zeros
    // to six digits: 4711 becomes 004711 and list number 12 becomes 000012.
    EXPECT_EQ(r[0], QStringLiteral("LA010") + QStringLiteral("12345671") + tyhjaa(9) + QStringLiteral("0503140907")
                        + QStringLiteral("004711EUROK") + QStringLiteral("Testi Oy") + tyhjaa(22)
                        + QStringLiteral("000012654321") + QStringLiteral("varaus") + tyhjaa(85)
                        + QStringLiteral("X1 ") + tyhjaa(221));
    // The customer record is tied to its contract and customer by positions 6 to 21, which the
    // invoice record repeats.
    EXPECT_EQ(r[1], QStringLiteral("LA011004711501       7654321?  ASIAKAS & CO OY") + tyhjaa(15) + tyhjaa(30)
                        + QStringLiteral("KUJA 1") + tyhjaa(14) + QStringLiteral("00100 HELSINKI") + tyhjaa(6)
                        + QStringLiteral("09 123") + tyhjaa(7) + tyhjaa(56) + QStringLiteral("FIEUR") + tyhjaa(195));
    // The invoice number is in positions 25 to 31, the kind 01 in 47 to 48 and the total in cents
    // in 49 to 60, where 1234.50 becomes 000000123450.
    EXPECT_EQ(r[2], QStringLiteral("LA013004711501       0000001001050203EUR05020301000000123450050217000000")
                        + QString(12, u'0') + tyhjaa(18) + tyhjaa(12) + QString(24, u'0') + tyhjaa(36) + u' '
                        + tyhjaa(225));
    // A credit note is told by the kind 02. Its amount is written without a sign, so -80.00 gives
    // 8000 cents.
    EXPECT_EQ(paikat(r[4], 47, 48), QStringLiteral("02"));
    EXPECT_EQ(paikat(r[4], 49, 60), QStringLiteral("000000008000"));
    // After the time come the count of both kinds together, 2, then the count and total of the
    // invoices, and the count and total of the credit notes. The totals are 13 digits wide and not
    // set off against each other.
    EXPECT_EQ(r[5], QStringLiteral("LA019") + QStringLiteral("12345671") + tyhjaa(9) + QStringLiteral("0503140907")
                        + QStringLiteral("000002") + QStringLiteral("000001") + QStringLiteral("0000000123450")
                        + QStringLiteral("000001") + QStringLiteral("0000000008000") + QString(38, u'0')
                        + tyhjaa(286));
}

// The discount is the total less the cash price: 100.00 - 98.00 gives 200 cents. The date and the
// mark go together, while the amount stands on its own, so a row may have one without the other.
TEST_F(Rahoitus, CashDiscountGivesItsAmountDateAndMarkButNotOnACreditNote)
{
    struct Tapaus {
        double summa, kassaMk;
        const char* pvm;
        const char* ale;
        const char* alePvm;
        QChar merkki;
    };
    // A cash price of zero, or one equal to the total, leaves the amount blank but keeps the date.
    // A missing date and a word in its place both give zeros and no mark. The credit note loses
    // all three.
    const Tapaus tapaukset[] = {
        {100.00, 98.00, "10.3.2005", "000000000200", "050310", u'1'},
        {100.00, 98.00, "", "000000000200", "000000", u' '},
        {100.00, 0, "10.3.2005", "            ", "050310", u'1'},
        {100.00, 100.00, "10.3.2005", "            ", "050310", u'1'},
        {-100.00, 98.00, "10.3.2005", "            ", "000000", u' '},
        {100.00, 98.00, "heti", "000000000200", "000000", u' '},
    };
    int n = 1000;
    for (const Tapaus& t : tapaukset)
        lasku(QString::number(++n), t.summa, QString::fromLatin1(t.pvm), t.kassaMk);
    dialogi(QStringLiteral("1001"), QString::number(n)).cmdOk->press();
    const QStringList r = rivit();
    ASSERT_EQ(r.size(), 2 + 2 * int(std::size(tapaukset)));
    for (int i = 0; i < int(std::size(tapaukset)); ++i) {
        // The batch record and the customer record come before the first invoice record, hence the
        // 2.
        const QString& l = r[2 + 2 * i];
        const Tapaus& t = tapaukset[i];
        EXPECT_EQ(paikat(l, 103, 114), QString::fromLatin1(t.ale)) << i;
        EXPECT_EQ(paikat(l, 67, 72), QString::fromLatin1(t.alePvm)) << i;
        // at() counts from 0, so this is position 175.
        EXPECT_EQ(l.at(174), t.merkki) << i;
    }
}

// An empty range is no error: the file is still made. Positions 33 to 114 of the trailer hold its
// counts and totals, and the zeros are written out rather than left blank.
TEST_F(Rahoitus, EmptyRangeGivesTheBatchRecordAndATrailerOfZeros)
{
    lasku(QStringLiteral("1001"), 10);
    dialogi(QStringLiteral("2000"), QStringLiteral("3000")).cmdOk->press();
    const QStringList r = rivit();
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("LA010")));
    EXPECT_EQ(paikat(r[1], 1, 5), QStringLiteral("LA019"));
    EXPECT_EQ(paikat(r[1], 33, 114), QString(82, u'0'));
}

// The customer number has twelve digits but its field ten, and both records must cut it alike.
// Each possible source on the card holds a different business id, so the one in the file tells
// where it was read.
TEST_F(Rahoitus, LongCustomerNumberIsCutToTenAndTheBusinessIdComesFromTheChosenSource)
{
    lisaa(asiakaskortisto(), QStringLiteral("Asiakkaat"),
          {{QStringLiteral("Numero"), QStringLiteral("123456789012")},
           {QStringLiteral("Koodirivi"), QStringLiteral("1111111-1+b+c+d+5555555-5")},
           {QStringLiteral("Toimitusosoite"), QStringLiteral("2222222-2")},
           {QStringLiteral("Laskutusosoite"), QStringLiteral("3333333-3")},
           {QStringLiteral("Y-tunnus"), QStringLiteral("4444444-4")}});
    lasku(QStringLiteral("1001"), 10, {}, 0, {{QStringLiteral("Asiakasnumero"), QStringLiteral("123456789012")}});
    // Source 0 is the last part of the code line and source 1 its first part. The final entry is
    // for no source chosen: the whole code line without hyphens, cut to ten characters.
    const char* odotetut[] = {"55555555  ", "11111111  ", "22222222  ", "33333333  ", "44444444  ",
                              "11111111+b"};
    // -1 stands for the round in which no option is on.
    for (int lahde = -1; lahde < 5; ++lahde) {
        frmrahoitusyhtio& f = dialogi(QStringLiteral("1001"), QStringLiteral("1001"));
        // dialogi() switches option 4 on each time, so all five are set here and not just the
        // wanted one.
        for (int i = 0; i < 5; ++i)
            f.optOstajanYtiedossa(i)->setValue(i == lahde);
        f.cmdOk->press();
        const QStringList r = rivit();
        ASSERT_EQ(r.size(), 4);
        EXPECT_EQ(paikat(r[1], 12, 21), QStringLiteral("1234567890"));
        EXPECT_EQ(paikat(r[2], 12, 21), QStringLiteral("1234567890"));
        EXPECT_EQ(paikat(r[1], 22, 31), QString::fromLatin1(odotetut[lahde < 0 ? 5 : lahde])) << lahde;
    }
}

// 0999 has a leading zero and 1002K a letter, so neither counts as a whole number within the
// range. The other three come out in order although they were stored out of order.
TEST_F(Rahoitus, RangeTakesStoredWholeNumbersInAscendingOrderWithTheFirstHeader)
{
    lasku(QStringLiteral("1003"), 3);
    lasku(QStringLiteral("0999"), 9);
    lasku(QStringLiteral("1001"), 1);
    lasku(QStringLiteral("1002K"), 5);
    lasku(QStringLiteral("1002"), 2);
    // A second header of number 1001 with an identifier of its own.
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"),
          {{QStringLiteral("Laskuntunniste"), QStringLiteral("X1")},
           {QStringLiteral("Laskunnumero"), QStringLiteral("1001")},
           {QStringLiteral("Loppusumma"), 77.0}});
    QList<QStringList> tulokset;
    // The second limit is far above the stored numbers and must change nothing.
    for (const char* vika : {"1003", "999999999"}) {
        dialogi(QStringLiteral("1"), QString::fromLatin1(vika)).cmdOk->press();
        tulokset << rivit();
    }
    ASSERT_EQ(tulokset[0].size(), 8);
    // The two files have to be equal line by line, so the loops below look at the first alone.
    EXPECT_EQ(tulokset[0], tulokset[1]);
    QStringList numerot, summat;
    for (int i = 2; i < 8; i += 2) {
        numerot << paikat(tulokset[0][i], 25, 31);
        summat << paikat(tulokset[0][i], 49, 60);
    }
    EXPECT_EQ(numerot, QStringList({"0001001", "0001002", "0001003"}));
    // Number 1001 gives 100 cents from its first header; the 77.00 of the second one appears
    // nowhere.
    EXPECT_EQ(summat, QStringList({"000000000100", "000000000200", "000000000300"}));
}

// Testaa can be repeated: nothing it does may alter the next file. The transfer-list number
// therefore stays at 12.
TEST_F(Rahoitus, TestaaTwiceWritesTheSameFileTwiceAndOpensItInNotepad)
{
    lasku(QStringLiteral("1001"), 10);
    frmrahoitusyhtio& f = dialogi(QStringLiteral("1001"), QStringLiteral("1001"));
    f.cmdTestaa->press();
    const QByteArray eka = lueTiedosto(polku());
    f.cmdTestaa->press();
    EXPECT_EQ(lueTiedosto(polku()), eka);
    // Four records of 400 characters, each followed by CR LF, make 1608 bytes.
    EXPECT_EQ(eka.size(), 4 * 402);
    const QList<forms::seams::Started> s = forms::seams::started();
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].kind, QStringLiteral("notepad"));
    EXPECT_EQ(s[1].target, polku());
    EXPECT_EQ(f.txtSiirtoluettelonnumero->text(), QStringLiteral("12"));
}

// The range holds no invoices, yet the file is written and the command runs.
TEST_F(Rahoitus, AfterTheWriteTheCommandGetsThePathAsItsOneArgument)
{
    frmrahoitusyhtio& f = dialogi(QStringLiteral("1"), QStringLiteral("2"));
    f.optKomento->setValue(true);
    f.txtKomento->setText(QStringLiteral("/usr/bin/lahetin"));
    f.cmdTestaa->press();
    const QList<forms::seams::Started> s = forms::seams::started();
    // The command is started first. The other start is the Notepad that Testaa opens.
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].kind, QStringLiteral("program"));
    EXPECT_EQ(s[0].target, QStringLiteral("/usr/bin/lahetin"));
    // The path is a single list item, so a blank in it would not split it into two arguments.
    EXPECT_EQ(s[0].arguments, QStringList{polku()});
}

// The dialog is opened twice. In the first round the old password must not be taken from the file,
// though the line beside it is; in the second, the password typed in the first must still be
// there.
TEST_F(Rahoitus, PasswordStaysInMemoryButNeverInTheStateFile)
{
    // An earlier version kept it there: the line is neither taken nor kept.
    kirjoitaTiedosto(fe_RahoitusAsetustiedosto(), "txtSalasana = 111111\r\ntxtSiirtaja = Vanha Oy\r\n");
    se_KytkeRahoitus();
    // The same driver serves both openings, and the count tells them apart.
    int kerta = 0;
    forms::seams::setModalDriver(QStringLiteral("frmrahoitusyhtio"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmrahoitusyhtio&>(lomake);
        ++kerta;
        EXPECT_EQ(f.txtSiirtaja->text(), QStringLiteral("Vanha Oy"));
        if (kerta == 1) {
            EXPECT_EQ(f.txtSalasana->text(), QString());
            f.txtLaskusta->setText(QStringLiteral("1"));
            f.txtLaskuun->setText(QStringLiteral("1"));
            f.txtTiedosto->setText(polku());
            f.txtSalasana->setText(QStringLiteral("246810"));
            f.cmdOk->press();
        } else {
            EXPECT_EQ(f.txtSalasana->text(), QStringLiteral("246810"));
            f.cmdPeruuta->press();
        }
    });
    // Returns when the driver has pressed a button, so the state file can be read right after it.
    NaytaRahoitusyhtio();
    const QByteArray tila = lueTiedosto(fe_RahoitusAsetustiedosto());
    EXPECT_FALSE(tila.contains("Salasana")) << tila.toStdString();
    EXPECT_FALSE(tila.contains("111111"));
    EXPECT_TRUE(tila.contains("txtSiirtaja = Vanha Oy"));
    // The password does belong in the transfer file, in positions 80 to 85 of the batch record.
    // value() gives an empty text if there are no lines, so a missing file fails the check instead
    // of stopping the test.
    EXPECT_EQ(paikat(rivit().value(0), 80, 85), QStringLiteral("246810"));
    NaytaRahoitusyhtio();
    EXPECT_EQ(kerta, 2);
    // The second opening ended in Cancel, which must not write the password either.
    EXPECT_FALSE(lueTiedosto(fe_RahoitusAsetustiedosto()).contains("246810"));
}

// Creating the form is enough to remove the line: it is neither shown nor saved here.
TEST_F(Rahoitus, OpeningDropsAnOldPasswordLineAtOnce)
{
    kirjoitaTiedosto(fe_RahoitusAsetustiedosto(), "txtSalasana = 111111\r\n");
    forms::get<frmrahoitusyhtio>();
    EXPECT_FALSE(lueTiedosto(fe_RahoitusAsetustiedosto()).contains("111111"));
}

// The invoice itself would do for a transfer; the company's currency unit is the one thing that
// stops the run.
TEST_F(Rahoitus, MarkkaCompanyIsRefusedBeforeAnyFileIsMade)
{
    YrityksenRahayksikko = QStringLiteral("mk");
    lasku(QStringLiteral("1001"), 10);
    forms::seams::expectMessage(QStringLiteral("Yrityksen rahayksikkö on markka."));
    dialogi(QStringLiteral("1001"), QStringLiteral("1001")).cmdOk->press();
    EXPECT_FALSE(QFile::exists(polku()));
}

// A typed number past its six digits refuses the run before any file; an
// invoice number past seven digits, or below 0 where the field has no sign,
// leaves its invoice out and is told.
TEST_F(Rahoitus, DigitFieldsAreNeverCut)
{
    // The range used below covers all three numbers. 9999999 is the largest that fits in seven
    // digits, 10000000 is one too long and -5 would need a sign.
    lasku(QStringLiteral("-5"), 5);
    lasku(QStringLiteral("9999999"), 7);
    lasku(QStringLiteral("10000000"), 8);
    // An empty list of numbers means that the run is refused and no file is made. A row without a
    // change keeps the values of dialogi().
    const struct {
        const char* nimi;
        std::function<void(frmrahoitusyhtio&)> muuta;
        QString viesti;
        QStringList numerot;
    } tapaukset[] = {
        {"the numbers of the range", {}, fe_KenttaanMahtumattomatTeksti({QStringLiteral("-5"), QStringLiteral("10000000")}),
         {QStringLiteral("9999999")}},
        {"a contract number of seven digits",
         [](frmrahoitusyhtio& f) { f.txtSopimusnumero->setText(QStringLiteral(" 1234567 ")); },
         QStringLiteral("Kenttään \"rahoituslimiitin sopimusnumero\" mahtuu siirtotiedostossa enintään 6 numeroa"),
         {}},
        {"a transfer-list number of seven digits",
         [](frmrahoitusyhtio& f) { f.txtSiirtoluettelonnumero->setText(QStringLiteral("1000000")); },
         QStringLiteral("Kenttään \"juokseva siirtoluettelon numero\""), {}},
        {"a password of seven digits",
         [](frmrahoitusyhtio& f) { f.txtSalasana->setText(QStringLiteral("1234567")); },
         QStringLiteral("Kenttään \"salasana\""), {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QFile::remove(polku());
        // The limits themselves may be negative or longer than seven digits, as they are not
        // written to the file.
        frmrahoitusyhtio& f = dialogi(QStringLiteral("-10"), QStringLiteral("99999999"));
        // Calling an empty std::function would throw.
        if (t.muuta)
            t.muuta(f);
        forms::seams::expectMessage(t.viesti);
        f.cmdOk->press();
        // An expected message that was never shown would still be waiting here.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        if (t.numerot.isEmpty()) {
            EXPECT_FALSE(QFile::exists(polku()));
            continue;
        }
        QStringList numerot;
        // A 3 in position 5 marks an invoice record, so the customer records are passed over.
        for (const QString& r : rivit())
            if (paikat(r, 5, 5) == QLatin1String("3"))
                numerot << paikat(r, 25, 31);
        EXPECT_EQ(numerot, t.numerot);
    }
}

// The count has six digits and each total 13, so 99999999999.99 is the largest total that fits. An
// empty text means that everything does. The credit total is held as a negative number, and its
// size is what is measured.
TEST(RahoitusSummat, CountsAndTotalsFitUpToTheirFields)
{
    RahoitusSummat s;
    s.laskuja = 999999;
    s.veloitukset = 99999999999.99;
    s.hyvitykset = -99999999999.99;
    EXPECT_EQ(fe_RahoitusSummatEiMahdu(s), QString());
    s.laskuja = 1000000;
    EXPECT_NE(fe_RahoitusSummatEiMahdu(s), QString());
    // The count is put back within its limits so that the credit total alone can cause the
    // refusal.
    s.laskuja = 1;
    s.hyvitykset = -100000000000.0;
    EXPECT_NE(fe_RahoitusSummatEiMahdu(s), QString());
}

// The end is below the start, so the run is refused. Equal limits are accepted, as other tests use
// 1001 to 1001.
TEST_F(Rahoitus, RefusedRangeWritesNothingAndOkStillCloses)
{
    forms::seams::expectMessage(
        QStringLiteral("Päättyen-laskunnumeron on oltava suurempi kuin alkaen-laskunnumeron."));
    frmrahoitusyhtio& f = dialogi(QStringLiteral("5"), QStringLiteral("4"));
    // Without this the dialog would be hidden from the beginning, and the last check would prove
    // nothing.
    f.Show();
    f.cmdOk->press();
    EXPECT_FALSE(QFile::exists(polku()));
    EXPECT_FALSE(f.visible());
}

// Blanks alone count as no name.
TEST_F(Rahoitus, WithoutAFileNameNothingIsWrittenAndTheUserIsAskedForOne)
{
    lasku(QStringLiteral("1001"), 10);
    frmrahoitusyhtio& f = dialogi(QStringLiteral("1001"), QStringLiteral("1001"));
    f.txtTiedosto->setText(QStringLiteral("  "));
    forms::seams::expectMessage(QStringLiteral("Syötä tiedoston polku ja nimi."));
    f.cmdOk->press();
    EXPECT_TRUE(raportit.isEmpty());
    // The pointer must be back to normal even though the run ended early.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList());
}

// Invoice 5000 lies outside the range, yet it shares its identifier with invoice 1002 and that
// stops the whole run, not just the one invoice.
TEST_F(Rahoitus, DuplicateIdentifierStopsAndLeavesTheEarlierFileAsItWas)
{
    kirjoitaTiedosto(polku(), "vanha\r\n");
    lasku(QStringLiteral("1001"), 10);
    lasku(QStringLiteral("1002"), 20);
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"),
          {{QStringLiteral("Laskuntunniste"), QStringLiteral("T1002")},
           {QStringLiteral("Laskunnumero"), QStringLiteral("5000")}});
    forms::seams::expectMessage(QStringLiteral(
        "Usealla eri laskulla on sama laskuntunniste 'T1002'. Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|"
        "Korjaa tunnisteet"));
    dialogi(QStringLiteral("1001"), QStringLiteral("1002")).cmdOk->press();
    EXPECT_EQ(lueTiedosto(polku()), QByteArray("vanha\r\n"));
    // The star after the name would also catch a working file named after the target.
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("rahoitus.txt*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("rahoitus.txt")});
}

// Invoice 1002 has a header but no ledger row. Yes skips it, No writes it all the same, and Cancel
// ends the run without touching the file.
TEST_F(Rahoitus, MissingLedgerRowAsksAndEachAnswerDoesItsOwn)
{
    lasku(QStringLiteral("1001"), 10);
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), otsikko(QStringLiteral("1002")));
    lasku(QStringLiteral("1003"), 30);
    const QString kysymys =
        QStringLiteral("Reskontra-taulussa ei ole laskua numero 1002. Siirrytäänkö seuraavaan laskuun?");
    struct Tapaus {
        int vastaus;
        int riveja;
    };
    // Yes leaves two invoices, 2 + 2 * 2 = 6 lines; No keeps all three, 2 + 2 * 3 = 8.
    for (const Tapaus t : {Tapaus{forms::vbYes, 6}, Tapaus{forms::vbNo, 8}}) {
        forms::seams::expectMessage(kysymys, t.vastaus);
        dialogi(QStringLiteral("1001"), QStringLiteral("1003")).cmdOk->press();
        EXPECT_EQ(rivit().size(), t.riveja);
    }
    const QStringList r = rivit();
    EXPECT_EQ(paikat(r[4], 25, 31), QStringLiteral("0001002"));
    EXPECT_EQ(paikat(r[4], 49, 60), QStringLiteral("000000012400"));
    forms::seams::expectMessage(kysymys, forms::vbCancel);
    kirjoitaTiedosto(polku(), "vanha\r\n");
    dialogi(QStringLiteral("1001"), QStringLiteral("1003")).cmdOk->press();
    EXPECT_EQ(lueTiedosto(polku()), QByteArray("vanha\r\n"));
}

// Both buttons: the user is told, the file box gets the focus and nothing
// is written (neither the folder nor a file beside it).
TEST_F(Rahoitus, FolderThatDoesNotExistIsToldBeforeAnythingIsWritten)
{
    lasku(QStringLiteral("1001"), 10);
    const QString puuttuva = yritysKansio() + QStringLiteral("puuttuu");
    for (const bool testaa : {true, false}) {
        SCOPED_TRACE(testaa ? "Testaa" : "Ok");
        frmrahoitusyhtio& f = dialogi(QStringLiteral("1001"), QStringLiteral("1001"));
        f.txtTiedosto->setText(puuttuva + QStringLiteral("/rahoitus.txt"));
        f.Show();
        // The focus is put elsewhere first, so that finding it in the file box later shows that it
        // was moved.
        f.txtLaskusta->setFocus();
        forms::seams::expectMessage(QStringLiteral("Hakemistoa ") + puuttuva
                                    + QStringLiteral(" ei ole olemassa. Syötä tiedostonimeen sellainen polku, joka "
                                                     "on olemassa."));
        (testaa ? f.cmdTestaa : f.cmdOk)->press();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        // Ok closes the dialog even after a refusal, so the focus can be checked for Testaa only.
        if (testaa) {
            EXPECT_TRUE(f.txtTiedosto->hasFocus());
        }
        EXPECT_TRUE(forms::seams::started().isEmpty());
        EXPECT_FALSE(QDir(puuttuva).exists());
        EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("*.txt*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

// Here the failure comes from the file system and not from a check, so it ends in an error report
// instead of a message.
TEST_F(Rahoitus, FailureIsReportedAndNoFileIsLeft)
{
    // The name is taken by a folder: the file cannot be put in its place.
    const QString kansio = yritysKansio() + QStringLiteral("rahoitus.txt");
    ASSERT_TRUE(QDir().mkpath(kansio));
    frmrahoitusyhtio& f = dialogi(QStringLiteral("1"), QStringLiteral("2"));
    f.txtTiedosto->setText(kansio);
    f.cmdOk->press();
    // The next line reads the first report, so the test has to stop if there is none.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "8340|frmrahoitusyhtio|TallennaLinjaLaskut");
    EXPECT_TRUE(QFileInfo(kansio).isDir());
    // Folders are not listed, so the one that took the name does not count; a leftover working
    // file would.
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("rahoitus.txt*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

// The dialog is a save dialog that opens with the name already in the box. Choosing a file only
// changes the box.
TEST_F(Rahoitus, FileBrowserAsksBeforeOverwritingAndCancelChangesNothing)
{
    frmrahoitusyhtio& f = dialogi(QStringLiteral("1"), QStringLiteral("2"));
    forms::seams::nextCancel();
    f.cmdSelaaTiedosto->press();
    EXPECT_EQ(f.txtTiedosto->text(), polku());
    forms::seams::nextFile(yritysKansio() + QStringLiteral("uusi.txt"));
    f.cmdSelaaTiedosto->press();
    EXPECT_EQ(f.txtTiedosto->text(), yritysKansio() + QStringLiteral("uusi.txt"));
    const QList<forms::seams::DialogShown> d = forms::seams::dialogsShown();
    // The cancelled dialog is counted as well, and it is the one examined below.
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[0].kind, QStringLiteral("save"));
    EXPECT_EQ(d[0].filter, QStringLiteral(" (*.txt)|*.txt||(*.*)|*.*||"));
    EXPECT_TRUE(d[0].flags & forms::cdlOFNOverwritePrompt);
    EXPECT_EQ(d[0].fileName, polku());
}

} // namespace
