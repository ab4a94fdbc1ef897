// The salesperson reports over invoices without a salesperson however they
// were stored: by the text import, by invoice entry's own save, and with
// the empty text as the import stored it before. Each is one empty
// salesperson, listed once with the sums of all.

#include "statistics/salespeople/myyjatilastot.h"

#include "invoicing/entry/asiakirja.h"
#include "orders/textimport/tuontitesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "statistics/dialogs/frmTilastoKysy.h"
#include "statistics/dialogs/frmTilastoMyyjaLaskuittain.h"
#include "statistics/dialogs/frmTilastoMyyjaTuotteittain.h"
#include "statistics/dialogs/frmTilastoSuorituksetMyyjittain.h"
#include "support/pdfapu.h"

using namespace kolvek;

namespace {

class TyhjaMyyja : public testtuki::TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        Kayttooikeus = -1;
        YrityksenRahayksikko = QStringLiteral("EURO");
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("maarkate.oma"), "optNetto = True\r\noptBrutto = False\r\n");
    }

    // Invoices 1 to 4 of customer 100 on 1.3.2007: 1 imported without a
    // salesperson (net 720), 2 typed in the window without one (net 100),
    // 3 imported by an older import with the empty text (net 50), 4
    // imported for MM (net 30). Rows without product numbers, at 22 %.
    void laskut()
    {
        lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"),
                    QStringLiteral("Oulu"));
        const auto tuotava = [](const QString& myyja, const QString& nimike, const QString& maara,
                              const QString& hinta) {
            return asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList{myyja, QString(), QString()} +
                   rivi(QString(), nimike, maara, hinta) + QStringList{QStringLiteral("*")};
        };
        TuoLaskutTiedostosta(tiedosto(tuotava({}, QStringLiteral("Asennus"), QStringLiteral("2"),
                                            QStringLiteral("360"))));

        UusiLasku();
        TallennusTesti::rivi(QString(), 1, 122);
        summat(122, 122);
        TallennusTesti::asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        LaskuaMuutettu = -1;
        forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
        TallennaLaskuValikostaNyt();

        TuoLaskutTiedostosta(tiedosto(tuotava({}, QStringLiteral("Huolto"), QStringLiteral("1"),
                                            QStringLiteral("50")) +
                                      tuotava(QStringLiteral("MM"), QStringLiteral("Tarvike"), QStringLiteral("3"),
                                            QStringLiteral("10"))));
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("UPDATE Laskuotsikot SET Viitteemme = '' WHERE Laskunnumero = '3'"));
        ASSERT_EQ(sarake(LaskutusTietokannanPolku,
                         QStringLiteral("SELECT Laskuotsikot.Laskunnumero, IsNull(Viitteemme), [ALV-erittely].[Yhteensä: peruste] "
                                        "FROM Laskuotsikot INNER JOIN [ALV-erittely] "
                                        "ON Laskuotsikot.Laskuntunniste = [ALV-erittely].Laskuntunniste "
                                        "ORDER BY Val(Laskuotsikot.Laskunnumero)")),
                  (QStringList{"1|-1|720", "2|-1|100", "3|0|50", "4|0|30"}));
        // Paid in full on the 10th.
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("UPDATE Reskontra SET [Viimeisin suorituspäivä] = '10.3.2007', "
                                    "[Viimeisin suoritus mk] = [Laskutettu mk]"));
        ASSERT_TRUE(raportit.isEmpty());
    }

    template <typename D>
    static void ohjaaMyyja(const QString& myyja, bool kaikki, const QString& tulostus)
    {
        forms::seams::setModalDriver(forms::get<D>().name(), [=](forms::Form& f) {
            auto& d = static_cast<D&>(f);
            d.txtAlkaen->setText(QStringLiteral("1.1.2007"));
            d.txtPaattyen->setText(QStringLiteral("31.12.2007"));
            (kaikki ? d.optKaikkiMyyjat : d.optYksiMyyja)->setValue(true);
            d.txtMyyja->setText(myyja);
            static_cast<forms::OptionButton*>(d.control(tulostus))->setValue(true);
            d.cmdTulosta->press();
        });
    }
    static QStringList leikepoyta()
    {
        QStringList rivit = forms::clipboardGetText().split(QStringLiteral("\r\n"));
        while (!rivit.isEmpty() && rivit.last().isEmpty())
            rivit.removeLast();
        return rivit;
    }
    static void tyhjennaTyot()
    {
        printer::Printer().clearJobs();
        printer::Printer().clearRecording();
    }
    // The texts of each print job since they were cleared, a list a job.
    static QList<QStringList> tyot()
    {
        QList<QStringList> tulos{QStringList()};
        for (const auto& op : printer::Printer().recorded()) {
            if (op.kind == printer::RecordedOp::Text)
                tulos.last() << op.text;
            else if (op.kind == printer::RecordedOp::EndDoc)
                tulos.append(QStringList());
        }
        if (tulos.last().isEmpty())
            tulos.removeLast();
        return tulos;
    }
    static void ohjaaKate()
    {
        forms::seams::setModalDriver(QStringLiteral("frmTilastoKysy"), [](forms::Form& f) {
            auto& d = static_cast<frmTilastoKysy&>(f);
            d.txtAlkaen->setText(QStringLiteral("1.1.2007"));
            d.txtPaattyen->setText(QStringLiteral("31.12.2007"));
            d.optKaikki->setValue(true);
            d.optLeikepoydalle->setValue(true);
            d.cmdTulosta->press();
        });
    }
};

}

TEST_F(TyhjaMyyja, EveryInvoiceWithoutASalespersonIsListedOnceUnderOneEmptySalespersonOnPaper)
{
    laskut();
    ohjaaMyyja<frmTilastoMyyjaLaskuittain>({}, true, QStringLiteral("optKirjoittimelle"));
    tyhjennaTyot();
    MyyjanMyyntiLaskuittainNyt();
    ASSERT_TRUE(raportit.isEmpty());
    ASSERT_EQ(printer::Printer().jobs().size(), 2u);
    const QList<QStringList> tekstit = tyot();
    ASSERT_EQ(tekstit.size(), 2);
    EXPECT_TRUE(tekstit[0].contains(QStringLiteral("Myyjä: ")));
    EXPECT_TRUE(tekstit[1].contains(QStringLiteral("Myyjä: MM")));
    // Each invoice once and their sum; MM's invoice and its sum.
    for (const char* summa : {"720,00", "100,00", "50,00", "870,00"})
        EXPECT_EQ(tekstit[0].count(QString::fromLatin1(summa)), 1) << summa << tekstit[0].join(u'|').toStdString();
    EXPECT_EQ(tekstit[0].count(QStringLiteral("30,00")), 0);
    EXPECT_EQ(tekstit[1].count(QStringLiteral("30,00")), 2) << tekstit[1].join(u'|').toStdString();
    pdfapu::tallennaKatsottavaksi(printer::Printer().jobs().front().file, QStringLiteral("myyjan_myynti_laskuittain"));
}

// One salesperson typed empty finds the same invoices; so do the payments,
// the products and the margin per salesperson.
TEST_F(TyhjaMyyja, EverySalespersonReportSumsTheEmptySalespersonsInvoicesTogether)
{
    laskut();
    ohjaaMyyja<frmTilastoMyyjaLaskuittain>({}, false, QStringLiteral("optLeikepoydalle"));
    MyyjanMyyntiLaskuittainNyt();
    // Lsno Pvm Asno Asiakas Veroton
    EXPECT_EQ(leikepoyta(), (QStringList{"1\t1.3.2007\t100\tVirta Oy\t720", "2\t1.3.2007\t100\tVirta Oy\t100",
                                         "3\t1.3.2007\t100\tVirta Oy\t50"}));

    ohjaaMyyja<frmTilastoSuorituksetMyyjittain>({}, false, QStringLiteral("optLeikepoydalle"));
    SuorituksetMyyjittainNyt();
    QStringList maksut;
    for (const QString& r : leikepoyta())
        maksut << r.section(u'\t', 3, 3) + u'|' + r.section(u'\t', 7, 7);
    // Lsno and the payment: the gross of each.
    EXPECT_EQ(maksut, (QStringList{"1|878,4", "2|122", "3|61"}));

    ohjaaMyyja<frmTilastoMyyjaTuotteittain>({}, false, QStringLiteral("optLeikepoydalle"));
    MyyjanMyyntiTuotteittainNyt();
    // Koodi Ryhmä Nimike Ostohinta [m kpl] [veroton yht] ...: the rows
    // without a product are one product.
    ASSERT_EQ(leikepoyta().size(), 1);
    EXPECT_EQ(leikepoyta()[0].section(u'\t', 4, 5), "4\t870");

    ohjaaKate();
    KatelaskelmaMyyjittainNyt();
    // Myyjä [Verollinen myynti] [Veroton myynti] Kate [Kate%]
    EXPECT_EQ(leikepoyta(), (QStringList{"\t1061,4\t870\t\t0", "MM\t36,6\t30\t\t0"}));

    // Every salesperson: the empty one once, MM once.
    ohjaaMyyja<frmTilastoMyyjaTuotteittain>({}, true, QStringLiteral("optKirjoittimelle"));
    tyhjennaTyot();
    MyyjanMyyntiTuotteittainNyt();
    EXPECT_EQ(printer::Printer().jobs().size(), 2u);
    ohjaaMyyja<frmTilastoSuorituksetMyyjittain>({}, true, QStringLiteral("optKirjoittimelle"));
    tyhjennaTyot();
    SuorituksetMyyjittainNyt();
    const QList<QStringList> tekstit = tyot();
    ASSERT_EQ(tekstit.size(), 2);
    EXPECT_TRUE(tekstit[0].contains(QStringLiteral("Suoritukset myyjän  myynnistä")));
    EXPECT_EQ(tekstit[0].count(QStringLiteral("878,40")), 1);
    EXPECT_TRUE(tekstit[1].contains(QStringLiteral("Suoritukset myyjän MM myynnistä")));
    EXPECT_TRUE(raportit.isEmpty());
}
