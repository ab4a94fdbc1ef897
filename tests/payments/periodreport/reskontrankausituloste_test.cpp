// The ledger's period report over a ledger of open, paid and partly paid
// invoices, payments, advances and receipts: what each customer gets, the
// totals, the empty date's message, the dialog and its checks, the three
// outputs, and two workstations making the report at once.

#include "payments/periodreport/reskontrankausituloste.h"

#include "ledger/mainwindow/avoimettesti.h"
#include "payments/periodreport/frmReKaEdistys.h"
#include "payments/periodreport/frmResKausi.h"
#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/textfile.h"
#include "shared/printing/frmRuudulle.h"
#include "support/kaksiohjelmaa.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"

#include <QFile>
#include <QRegularExpression>

using namespace kolvek;

namespace {

// These tests fill a ledger database with rows and customer cards, make the period report either
// by calling the run directly or through the ledger window's dialog, and compare the result with
// text written out beforehand. A direct run with an empty output name is checked from the report
// table it leaves behind; the others are followed to the recorded printer, the clipboard or the
// screen window. Rows must be in the ledger before the run, and the dialog's driver and the
// expected messages must be set before the step that raises them. The last test runs its own body
// again in two child programs working in one common folder.
const QString Alku = QStringLiteral("1.2.2025");
const QString Loppu = QStringLiteral("28.2.2025");

// A ledger row; a date given as nullptr is Null.
struct Rivi {
    // The fields are filled by position, so their order here is also the order of the values in
    // every braced row below. The texts become Null when nullptr; the amounts cannot be Null and
    // give 0 instead.
    const char *asno, *tila, *numero, *laskunPvm;
    double laskutettu, avoinna;
    const char* maksupaiva;
    // Both amounts are given as positive and come out negative in the report: 95 and 5 of invoice
    // 61 become the rows -95 and -5.
    double suoritusta, kassaAle;
};

// The cases of the period 1.2.–28.2.2025, one customer each.
const std::initializer_list<Rivi> Kirjanpito = {
    // On the start and the end date in the period, the day before in the opening.
    {"2", "1", "21", "1.2.2025", 100, 100, nullptr, 0, 0},
    {"2", "1", "22", "31.1.2025", 30, 30, nullptr, 0, 0},
    {"2", "1", "23", "28.2.2025", 50, 50, nullptr, 0, 0},
    // An opening balance and nothing in the period.
    {"10", "1", "11", "15.1.2025", 70, 70, nullptr, 0, 0},
    // Everything after the end; a zero opening and nothing in the period.
    {"20", "1", "24", "1.3.2025", 80, 80, nullptr, 0, 0},
    {"30", "3", "31", "10.1.2025", 50, 0, "20.1.2025", 50, 0},
    // Paid in two parts: a history row and the current row.
    {"40", "4", "41", "3.2.2025", 100, 60, "5.2.2025", 40, 0},
    {"40", "3", "41", "3.2.2025", 100, 0, "20.2.2025", 60, 0},
    // A receipt and a used advance give nothing, an open advance without
    // dates shows on the end date.
    {"50", "5", "51", "10.2.2025", 20, 0, "10.2.2025", 20, 0},
    {"50", "8", nullptr, "12.2.2025", 0, 0, "12.2.2025", 0, 0},
    {"50", "7", nullptr, nullptr, 0, -150, nullptr, 0, 0},
    // A cash discount.
    {"60", "3", "61", "1.2.2025", 100, 0, "10.2.2025", 95, 5},
    // No card.
    {"70", "1", "71", "5.2.2025", 10, 10, nullptr, 0, 0},
    // Invoiced before the period, paid within it.
    {"100", "3", "101", "10.1.2025", 200, 0, "10.2.2025", 200, 0},
};

// One string per report row, six columns joined by "|". The last column is a running balance:
// customer 2 opens at 30, invoice 21 makes it 130 and invoice 23 makes it 180. Invoice 41 has two
// ledger rows but appears once as an invoice, followed by its two payments. Customers 20 and 30
// are absent, having a zero opening and no events. Customer 70 without a card gets an empty name,
// not Null. Customer 2 comes before 10 and 100, which an order by text would not give.
const QStringList Raportti = {
    "2|Asiakas 2|Alkusaldo|1.2.2025|Null|30",
    "Null|Null|Lasku 21|1.2.2025|100|130",
    "Null|Null|Lasku 23|28.2.2025|50|180",
    "Null|Null|Loppusaldo|28.2.2025|Null|180",
    "10|Asiakas 10|Alkusaldo|1.2.2025|Null|70",
    "Null|Null|Loppusaldo|28.2.2025|Null|70",
    "40|Asiakas 40|Alkusaldo|1.2.2025|Null|0",
    "Null|Null|Lasku 41|3.2.2025|100|100",
    "Null|Null|Suoritus laskuun 41|5.2.2025|-40|60",
    "Null|Null|Suoritus laskuun 41|20.2.2025|-60|0",
    "Null|Null|Loppusaldo|28.2.2025|Null|0",
    "50|Asiakas 50|Alkusaldo|1.2.2025|Null|0",
    "Null|Null|Ennakkosuoritus|28.2.2025|-150|-150",
    "Null|Null|Loppusaldo|28.2.2025|Null|-150",
    "60|Asiakas 60|Alkusaldo|1.2.2025|Null|0",
    "Null|Null|Lasku 61|1.2.2025|100|100",
    "Null|Null|Suoritus laskuun 61|10.2.2025|-95|5",
    "Null|Null|Kassa-alennus laskusta 61|10.2.2025|-5|0",
    "Null|Null|Loppusaldo|28.2.2025|Null|0",
    "70||Alkusaldo|1.2.2025|Null|0",
    "Null|Null|Lasku 71|5.2.2025|10|10",
    "Null|Null|Loppusaldo|28.2.2025|Null|10",
    "100|Asiakas 100|Alkusaldo|1.2.2025|Null|200",
    "Null|Null|Suoritus laskuun 101|10.2.2025|-200|0",
    "Null|Null|Loppusaldo|28.2.2025|Null|0",
};

// The sums follow from the blocks above: openings 30 + 70 + 200 = 300, invoices 100 + 50 + 100 +
// 100 + 10 = 360, payments 40 + 60 + 95 + 200 = 395. The last row closes the account, 300 + 360 -
// 395 - 5 - 150 = 110, which is also the sum of the customers' closing balances. In the six sum
// rows the date is an empty text, while the amount is Null.
const QStringList Yhteensa = {
    "|Asiakkaat yhteensä|Null|Null|Null|Null",
    "Null|Null|Saldot kauden alussa||Null|300",
    "Null|Null|Laskutus kauden aikana||Null|360",
    "Null|Null|Suoritukset kauden aikana||Null|-395",
    "Null|Null|Kassa-alennukset kauden aikana||Null|-5",
    "Null|Null|Ennakkosuoritukset kauden aikana||Null|-150",
    "Null|Null|Saldot kauden lopussa||Null|110",
};

// The whole text of the message box must match, line breaks included. The customer's number occurs
// in it twice, first in the explanation and then in the search condition the user is told to
// enter.
QString tyhjanViesti(const QString& asno)
{
    return QStringLiteral("Null-arvon virheellinen käyttö\n\nAsiakkaan numero ") + asno
           + QStringLiteral(" laskenta ei onnistu,\nkoska jossain on tyhjää, vaikkei saisi.\n"
                            "Mene Myyntireskontra-työvaiheen Näytä|Kaikki reskontratapahtumat,\n"
                            "Muokkaa|Etsi, Asiakasnumero = ")
           + asno
           + QStringLiteral(", Näytä tulosjoukko.\n"
                            "Jos rivin lähinnä nollaa ja tarpeeton, paina Valitse, mustaa rivi ja poista se.\n"
                            "Muutoin jos rivin [Viimeisin suorituspäivä] on tyhjä, syötä siihen sopiva päiväys.");
}

// Adds to the ledger fixture a fixed clock, helpers that fill the ledger and the cards, and two
// ways to get at a report: reading its table and driving the dialog.
class Kausituloste : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        // The date prompts of the dialog show today's date as the model, so the tests that compare
        // them need a day that stands still.
        vb::setNow(vb::DateSerial(2026, 12, 14));
    }

    void TearDown() override
    {
        // The clock is global to the program; without the reset later tests would go on living in
        // December 2026.
        vb::resetClock();
        AvoimetTesti::TearDown();
    }

    void lisaa(std::initializer_list<Rivi> rivit)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // The numbering starts from 1 in each call, so a row added by a second call repeats an
        // identifier of the first one.
        int tunniste = 0;
        for (const Rivi& r : rivit) {
            // The text must be turned into a Variant here, because a nullptr has to reach the
            // table as a real Null and not as an empty string; the Null dates are what several
            // tests depend on.
            const auto teksti = [](const char* t) { return t ? vb::Variant(QString::fromUtf8(t)) : vb::Variant::Null(); };
            // The invoice number goes into two columns, so the two rows of invoice 41 share their
            // Laskuntunniste as well. The values travel as parameters, which lets the apostrophe
            // of customer 10'01 through unchanged.
            kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                         "Laskunnumero, [Laskun pvm], [Laskutettu mk], [Avoinna mk], "
                                         "[Viimeisin suorituspäivä], [Suoritusta mk], [Kassa-alea mk]) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {teksti(r.numero), QString::number(++tunniste), teksti(r.tila), teksti(r.asno),
                           teksti(r.numero), teksti(r.laskunPvm), r.laskutettu, r.avoinna, teksti(r.maksupaiva),
                           r.suoritusta, r.kassaAle});
        }
        kanta.Close();
    }

    // Cards "Asiakas <number>" for the numbers.
    void kortit(std::initializer_list<const char*> numerot)
    {
        for (const char* n : numerot)
            kortti(QString::fromUtf8(n), QStringLiteral("Asiakas ") + QString::fromUtf8(n), {}, {}, {}, {});
    }

    void kirjanpito()
    {
        // Customer 70 has a ledger row but is missing from the cards, which is what gives the
        // empty name in its expected block.
        lisaa(Kirjanpito);
        kortit({"2", "10", "20", "30", "40", "50", "60", "100"});
    }

    // The report table as the last run left it.
    QStringList raportti()
    {
        // Opens the file the run has left and closes it before returning, since the next run puts
        // a new file in its place. It can only be called when a run has produced the file.
        jet::Database kanta = jet::OpenDatabase(fe_KausitulosteKanta());
        const QStringList tulos =
            testtuki::rivit(kanta, QStringLiteral("Kausituloste"),
                  {"Asiakasnumero", "Asiakkaan nimi", "Selite", "Päiväys", "Summa", "Saldo"});
        kanta.Close();
        return tulos;
    }

    // The dialog through the ledger window's menu, filled and accepted.
    void dialogilla(const QString& alku, const QString& loppu, forms::OptionButton* frmResKausi::*tulostus,
                    const QString& asno = {})
    {
        se_KytkeResKausi();
        // The driver has to be in place before the menu is chosen, because the modal dialog holds
        // up the choose() call until it is done. The output button comes as a pointer to member,
        // so one helper serves paper, clipboard and screen. An empty customer number selects all
        // customers.
        forms::seams::setModalDriver(QStringLiteral("frmResKausi"), [&](forms::Form& f) {
            auto& d = static_cast<frmResKausi&>(f);
            d.txtAlku->setText(alku);
            d.txtLoppu->setText(loppu);
            (asno.isEmpty() ? d.optKaikkiAsiakkaat : d.optYksiAsiakas)->setValue(true);
            d.txtAsno->setText(asno);
            (d.*tulostus)->setValue(true);
            d.cmdOK->press();
        });
        nayta().mnuReskontranKausituloste->choose();
        // When choose() returns, both the dialog and the progress window must be gone whatever
        // output was picked; a form left loaded would be found here by its name.
        EXPECT_EQ(forms::findForm(QStringLiteral("frmResKausi")), nullptr);
        EXPECT_EQ(forms::findForm(QStringLiteral("frmReKaEdistys")), nullptr);
    }
};

TEST_F(Kausituloste, EachCustomerGetsItsOpeningEventsAndClosingAndTheRunItsTotals)
{
    kirjanpito();
    // The empty last argument asks for no output, so only the table is made and can be read back.
    reka_KaikistaAsiakkaista(Alku, Loppu, QString());
    EXPECT_EQ(raportti(), Raportti + Yhteensa);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmReKaEdistys")), nullptr);
    EXPECT_TRUE(QFile::exists(fe_KausitulosteenTapahtumat()));
}

TEST_F(Kausituloste, OneCustomerGetsItsBlockWithoutTotalsAndItsNumberReachesTheLedgerQuoted)
{
    kirjanpito();
    // The apostrophe would end a quoted text in a query unless it is handled, and 12.5 shows that
    // amounts are read back with a decimal comma, as "12,5".
    lisaa({{"10'01", "1", "9", "3.2.2025", 12.5, 12.5, nullptr, 0, 0}});
    kortit({"10'01"});
    // Each run replaces the previous report, so every case sees its own rows only. Raportti.mid(4,
    // 2) is the block of customer 10, after the four rows of customer 2. Customer 20 has nothing
    // up to the end date and 999 is not in the ledger at all; both leave a table without rows.
    const struct {
        const char* asno;
        QStringList odotus;
    } tapaukset[] = {
        {"10'01",
         {"10'01|Asiakas 10'01|Alkusaldo|1.2.2025|Null|0", "Null|Null|Lasku 9|3.2.2025|12,5|12,5",
          "Null|Null|Loppusaldo|28.2.2025|Null|12,5"}},
        {"10", Raportti.mid(4, 2)},
        {"20", {}},
        {"999", {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.asno);
        reka_YhdestaAsiakkaasta(QString::fromUtf8(t.asno), Alku, Loppu, QString());
        EXPECT_EQ(raportti(), t.odotus);
    }
}

TEST_F(Kausituloste, AnEmptyDateStopsOnlyItsCustomerWithTheMessageNamingIt)
{
    // The second row of customer 5 is a payment of 10 without a payment date, and that Null stops
    // the customer. Its first row is in order by itself, yet it must not reach the report or the
    // totals either.
    lisaa({{"5", "1", "1", "3.2.2025", 40, 40, nullptr, 0, 0},
           {"5", "3", "2", "3.2.2025", 10, 0, nullptr, 10, 0},
           {"6", "1", "3", "4.2.2025", 25, 25, nullptr, 0, 0},
           {"7", "1", "4", "5.2.2025", 15, 15, nullptr, 0, 0}});
    kortit({"5", "6", "7"});
    QString edistys;
    // This runs while the message is up, the one moment when the progress window can be looked at
    // in the middle of the run. The ASSERT leaves only the lambda; the caption then stays empty
    // and the comparison after the run fails too.
    forms::seams::expectMessage(tyhjanViesti(QStringLiteral("5")), forms::vbOK, [&] {
        auto* f = static_cast<frmReKaEdistys*>(forms::findForm(QStringLiteral("frmReKaEdistys")));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->visible());
        EXPECT_EQ(f->lblLasken->caption(), QStringLiteral("Lasken asiakasta"));
        edistys = f->lblAsiakas->caption();
    });
    reka_KaikistaAsiakkaista(Alku, Loppu, QString());
    EXPECT_EQ(edistys, QStringLiteral("1 / 3"));
    const QStringList r = raportti();
    // Customers 6 and 7 give three rows each, opening, invoice and closing, followed by the seven
    // rows of totals. Index 6 is the heading of the totals, so the sums begin at 7. The closing
    // sum is 25 + 15 = 40, without the 40 of customer 5.
    ASSERT_EQ(r.size(), 6 + 7);
    EXPECT_EQ(r.first(), QStringLiteral("6|Asiakas 6|Alkusaldo|1.2.2025|Null|0"));
    EXPECT_EQ(r.at(3), QStringLiteral("7|Asiakas 7|Alkusaldo|1.2.2025|Null|0"));
    EXPECT_EQ(r.at(7), QStringLiteral("Null|Null|Saldot kauden alussa||Null|0"));
    EXPECT_EQ(r.last(), QStringLiteral("Null|Null|Saldot kauden lopussa||Null|40"));
}

TEST_F(Kausituloste, TheTotalsComeWithoutAnyCustomerAndAnEmptyLedgerGivesNothing)
{
    // With an empty ledger even the request for paper ends without a report file and without
    // anything sent to the printer.
    reka_KaikistaAsiakkaista(Alku, Loppu, QStringLiteral("paperi"));
    EXPECT_FALSE(QFile::exists(fe_KausitulosteKanta()));
    EXPECT_TRUE(printer::Printer().recorded().empty());

    lisaa({{"20", "1", "24", "1.3.2025", 80, 80, nullptr, 0, 0}});
    reka_KaikistaAsiakkaista(Alku, Loppu, QString());
    // The expected zeros are made from the normal totals by replacing the number at the end of
    // each row, so "|-395" becomes "|0". The heading row ends in Null and stays as it is.
    QStringList nollat = Yhteensa;
    for (QString& r : nollat)
        r.replace(QRegularExpression(QStringLiteral("\\|-?\\d+$")), QStringLiteral("|0"));
    EXPECT_EQ(raportti(), nollat);
}

TEST_F(Kausituloste, ADateThatIsNoDateIsAskedAgainAfterTheDialogIsSaved)
{
    se_KytkeResKausi();
    const QString tanaan = QStringLiteral("14.12.2026");
    const QString tila = yritysKansio() + QStringLiteral("reskausi.oma");
    // Counts the openings of the dialog, because the same driver serves both: the first round
    // enters bad dates and cancels, the second looks at what was kept.
    int kierros = 0;
    forms::seams::setModalDriver(QStringLiteral("frmResKausi"), [&](forms::Form& f) {
        auto& d = static_cast<frmResKausi&>(f);
        ++kierros;
        if (kierros == 1) {
            d.txtAlku->setText(QStringLiteral("32.1.2024"));
            d.txtLoppu->setText(QStringLiteral("31.1.2024"));
            d.optRuudulle->setValue(true);
            // Only the start date is complained about, and the dialog stays open with the focus in
            // that field. The state file already holds 32.1.2024 at this point, so saving comes
            // before the check of the dates.
            forms::seams::expectMessage(QStringLiteral("Syötä alkupäivä muodossa ") + tanaan);
            d.cmdOK->press();
            EXPECT_TRUE(d.visible());
            EXPECT_TRUE(d.txtAlku->hasFocus());
            EXPECT_TRUE(vb::readLines(tila).contains(QStringLiteral("txtAlku = 32.1.2024")));

            d.txtAlku->setText(QStringLiteral("1.1.2024"));
            d.txtLoppu->setText(QStringLiteral("joulukuu"));
            forms::seams::expectMessage(QStringLiteral("Syötä loppupäivä muodossa ") + tanaan);
            d.cmdOK->press();
            EXPECT_TRUE(d.visible());
            EXPECT_TRUE(d.txtLoppu->hasFocus());
            // Cancelling does not take back what the second press of OK saved, which is why the
            // next round finds "joulukuu" in the end date.
            d.cmdPeruuta->press();
        } else {
            // Everything as it was last saved.
            EXPECT_EQ(d.txtAlku->text(), QStringLiteral("1.1.2024"));
            EXPECT_EQ(d.txtLoppu->text(), QStringLiteral("joulukuu"));
            EXPECT_TRUE(d.optRuudulle->value());
            EXPECT_TRUE(d.optKaikkiAsiakkaat->value());
            d.cmdPeruuta->press();
        }
    });
    frmAvoimetLaskut& w = nayta();
    w.mnuReskontranKausituloste->choose();
    w.mnuReskontranKausituloste->choose();
    EXPECT_EQ(kierros, 2);
    // Neither round got past the date checks, so no run was started and no report file exists.
    EXPECT_FALSE(QFile::exists(fe_KausitulosteKanta()));
}

TEST_F(Kausituloste, OnPaperTheReportHasItsTitlePeriodHeadingsAndRows)
{
    kirjanpito();
    dialogilla(Alku, Loppu, &frmResKausi::optPaperille);
    QStringList tekstit;
    // The printer records its drawing operations, and only the texts are collected. The font size
    // is checked from a single row of the report body.
    for (const auto& op : printer::Printer().recorded()) {
        if (op.kind == printer::RecordedOp::Text) {
            tekstit << op.text;
            if (op.text == QLatin1String("Suoritus laskuun 41")) {
                EXPECT_EQ(op.font.size, 10);
            }
        }
    }
    // On paper the amounts have two decimals, "-395,00", where the table gave "-395". The texts
    // are looked for anywhere in the output, so their order and place are not checked.
    for (const char* t : {"Reskontran kausituloste", "1.2.2025 - 28.2.2025", "Asno", "Nimi", "Tapahtuma", "Päiväys",
                          "Summa", "Saldo", "Asiakas 40", "Kassa-alennus laskusta 61", "-395,00",
                          "Saldot kauden lopussa", "110,00"})
        EXPECT_TRUE(tekstit.contains(QString::fromUtf8(t))) << t;
    const QString pdf = printer::Printer().lastOutputFile();
    pdfapu::tallennaKatsottavaksi(pdf, QStringLiteral("kausituloste"));
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("kausituloste"));
    // The picture is made only when a picture folder is set and pdftoppm is found; elsewhere the
    // test passes without it.
    if (!kuvat.isEmpty() && pdfapu::pdftoppmLoytyy()) {
        EXPECT_FALSE(pdfapu::renderoi(pdf, 1, 80, kuvat + QStringLiteral("paperilla.png")).isNull());
    }
    // The table is closed: the next run can put a new file in place.
    EXPECT_FALSE(jet::IsDatabaseOpen(fe_KausitulosteKanta()));
}

TEST_F(Kausituloste, OnTheClipboardTheRowsGoWithoutHeadings)
{
    kirjanpito();
    dialogilla(Alku, Loppu, &frmResKausi::optLeikepoydalle, QStringLiteral("60"));
    // Rows end in CR LF, and dropping empty parts removes the one after the last row. Customer 60
    // has exactly five rows, so a heading line or a row of totals would break the count. Null
    // columns come out empty, hence the two leading tabs on the discount row.
    const QStringList rivit = forms::clipboardGetText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rivit.size(), 5) << forms::clipboardGetText().toStdString();
    EXPECT_TRUE(rivit.first().startsWith(QStringLiteral("60\tAsiakas 60\tAlkusaldo\t1.2.2025\t"))) << rivit.first().toStdString();
    EXPECT_TRUE(rivit.at(3).startsWith(QStringLiteral("\t\tKassa-alennus laskusta 61\t10.2.2025\t-5"))) << rivit.at(3).toStdString();
    EXPECT_FALSE(jet::IsDatabaseOpen(fe_KausitulosteKanta()));
}

TEST_F(Kausituloste, OnScreenTheWindowKeepsTheTableWithEverySumBoxHiddenUntilTheNextRun)
{
    kirjanpito();
    dialogilla(Alku, Loppu, &frmResKausi::optRuudulle);
    auto* ruutu = static_cast<frmRuudulle*>(forms::findForm(QStringLiteral("frmRuudulle")));
    ASSERT_NE(ruutu, nullptr);
    EXPECT_TRUE(ruutu->visible());
    // The report has 25 rows for the customers and 7 for the totals, 32 together.
    EXPECT_EQ(ruutu->datRuudulle->Recordset().RecordCount(), Raportti.size() + Yhteensa.size());
    const int sarakkeita = ruutu->grdRuudulle->columnCount();
    EXPECT_EQ(sarakkeita, 6);
    for (int i = 0; i < sarakkeita; ++i)
        EXPECT_FALSE(ruutu->lblSumma(i)->visible()) << i;
    // Here the table stays open for as long as the window shows it, unlike after paper and the
    // clipboard, where the same check expects it closed.
    EXPECT_TRUE(jet::IsDatabaseOpen(fe_KausitulosteKanta()));
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("kausituloste"));
    if (!kuvat.isEmpty()) {
        ruutu->setWindowState(forms::vbMaximized);
        forms::seams::screenshot(forms::MdiForm::current(), kuvat + QStringLiteral("ruudulla.png"));
    }

    // The next run takes the window and its table away first.
    reka_KaikistaAsiakkaista(QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025"), QString());
    // The window holds the report file open, so it has to go before a new file can take the old
    // one's place.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    // March: the closing balances of 2, 10 and 70 carried over, 20's
    // invoice and the undated advance of 50 on the new end date.
    EXPECT_EQ(raportti().size(), 2 + 2 + 3 + 3 + 2 + 7);
}

// On the screen the dialog goes at once: a message of the run comes with
// the dialog already hidden.
TEST_F(Kausituloste, ForTheScreenTheDialogIsHiddenBeforeTheRun)
{
    lisaa({{"90", "4", "91", "3.2.2025", 10, 0, nullptr, 10, 0}});
    // Starts as true so that the test also fails if the message, and with it the lambda, does not
    // come.
    bool nakyi = true;
    forms::seams::expectMessage(tyhjanViesti(QStringLiteral("90")), forms::vbOK, [&] {
        nakyi = forms::findForm(QStringLiteral("frmResKausi"))->visible();
    });
    // The only customer was stopped by its empty date, so the report has no rows, and a second
    // message takes the place of the window.
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    dialogilla(Alku, Loppu, &frmResKausi::optRuudulle, QStringLiteral("90"));
    EXPECT_FALSE(nakyi);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
}

TEST_F(Kausituloste, TheDialogAndTheProgressWindowLookRight)
{
    // The pictures are for looking at: the test checks that they could be saved, not what they
    // show, and is skipped when no folder is set.
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("kausituloste"));
    if (kuvat.isEmpty())
        GTEST_SKIP() << "KOLVEK_KUVAT not set";
    frmResKausi& d = forms::get<frmResKausi>();
    d.txtAlku->setText(Alku);
    d.txtLoppu->setText(Loppu);
    d.optYksiAsiakas->setValue(true);
    d.txtAsno->setText(QStringLiteral("1001"));
    d.Show();
    EXPECT_TRUE(forms::seams::screenshot(&d, kuvat + QStringLiteral("frmResKausi.png")));
    forms::Unload(d);
    frmReKaEdistys& e = forms::get<frmReKaEdistys>();
    e.lblAsiakas->setCaption(QStringLiteral("3 / 120"));
    e.Show();
    EXPECT_TRUE(forms::seams::screenshot(&e, kuvat + QStringLiteral("frmReKaEdistys.png")));
    forms::Unload(e);
}

// Two workstations make the report of their own period at once, again and
// again: each gets its own report, never rows of the other's.
TEST_F(Kausituloste, TwoWorkstationsMakingTheReportAtOnceEachGetTheirOwn)
{
    using testtuki::KaksiOhjelmaa;
    const QStringList jaksot[] = {{"1.2.2025", "28.2.2025"}, {"1.1.2025", "31.1.2025"}};
    // The same test body runs in the parent and in both children. A child takes its period by its
    // role, A the first and the other one the second, and leaves by the return below without
    // reaching the parent's part.
    if (KaksiOhjelmaa::lapsena()) {
        const QString kansio = KaksiOhjelmaa::kansio();
        const int oma = KaksiOhjelmaa::rooli() == QLatin1String("A") ? 0 : 1;
        // SetUp has run in the child as well, so the paths are turned here to the parent's folder.
        // Both children then work on the same ledger; without this each would report from its own.
        YritysKansio = kansio;
        LaskutusTietokannanPolku = kansio + QStringLiteral("laskut.zeb");
        ReskontraTietokanta = LaskutusTietokannanPolku;
        const QString odotus = QString::fromUtf8(lueTiedosto(kansio + QString::number(oma) + QStringLiteral(".txt")));
        ASSERT_FALSE(odotus.isEmpty());
        KaksiOhjelmaa::lahtoviiva();
        // An unset or unreadable variable gives 0, which falls back to 6 rounds.
        const int kierroksia = qEnvironmentVariableIntValue("KOLVEK_KIERROKSET") > 0
                                   ? qEnvironmentVariableIntValue("KOLVEK_KIERROKSET")
                                   : 6;
        for (int k = 0; k < kierroksia; ++k) {
            // Emptied before each round, so that the text of the previous round cannot pass for
            // the result of this one.
            forms::clipboardClear();
            reka_KaikistaAsiakkaista(jaksot[oma].at(0), jaksot[oma].at(1), QStringLiteral("leike"));
            ASSERT_TRUE(raportit.isEmpty()) << k << " " << testtuki::raporttirivi(raportit.front()).toStdString();
            ASSERT_EQ(forms::clipboardGetText(), odotus) << k;
        }
        return;
    }
    kirjanpito();
    // Before the children start, the parent makes each report alone and writes it to 0.txt and
    // 1.txt. The children compare their clipboard with these, so a row from the other period shows
    // up as a difference.
    for (int i = 0; i < 2; ++i) {
        reka_KaikistaAsiakkaista(jaksot[i].at(0), jaksot[i].at(1), QStringLiteral("leike"));
        kirjoitaTiedosto(yritysKansio() + QString::number(i) + QStringLiteral(".txt"),
                         forms::clipboardGetText().toUtf8());
    }
    // The parent must not keep the ledger or the report open while the two programs work on the
    // same files.
    jet::CloseAllDatabases();
    testtuki::KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();
}

} // namespace
