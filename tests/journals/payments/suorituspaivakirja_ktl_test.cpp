// The payment journal of a bank's reference-payment file booked through
// "Kirjaa KTL...": overpayments kept as advances, one with interest and a
// collection fee; every voucher, the per-account journal and the printed
// totals balance, the advances on their account with their amounts.

#include "journals/database/frmRuudullePvk.h"
#include "journals/paivakirjatesti.h"
#include "journals/payments/frmSuoritusPvk.h"
#include "journals/payments/suorituspaivakirja.h"
#include "ledger/payments/frmKirjaaSuoritus.h"
#include "ledger/payments/suoritussarja.h"
#include "payments/ktltesti.h"
#include "payments/run/ktlajo.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/seams.h"
#include "platform/runtime/clock.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/settings/rsperustiedot.h"

#include <gtest/gtest.h>

using namespace kolvek;
using testtuki::Maksu;

namespace {

namespace seams = forms::seams;

const char* const Ikkunat[] = {"frmValitsePankki", "frmKTLtiedosto", "frmKTLehdotus", "frmKTLpoisto",
                               "frmSuoritusPvk",   "frmRuudullePvk", "frmKirjaaSuoritus"};

// The detailed journal of the file of kirjaaKaksiEnnakkoaSamalleAsiakkaalle.
const QStringList KaksiEnnakkoaKirjattuna = {
    "42|11.3.2025|SU|~|1|Asiakas 1|1730|1700|100.00",
    "43|11.3.2025|SU|~||Asiakas 7|1730|****|1020.00",
    "43|11.3.2025|SU|~|2|Asiakas 7|****|1700|1000.00",
    "43|11.3.2025|SU|~||Asiakas 7|****|7300|8.22",
    "43|11.3.2025|SU|~||Asiakas 7|****|3300|5.00",
    "43|11.3.2025|SU|~||Asiakas 7|****|2870|6.78",
    "44|11.3.2025|SU|~||Asiakas 7|1730|****|50.00",
    "44|11.3.2025|SU|~|3|Asiakas 7|****|1700|40.00",
    "44|11.3.2025|SU|~||Asiakas 7|****|2870|10.00",
    "45|11.3.2025|SU|~|ENSU|Asiakas 1|1730|2870|30.00",
};

void paina(forms::Form& f, const char* painike)
{
    f.control(QString::fromLatin1(painike))->as<forms::CommandButton>()->Click();
}

class KTLnSuorituspaivakirja : public testtuki::PaivakirjaTesti {
protected:
    void SetUp() override
    {
        PaivakirjaTesti::SetUp();
        vb::setNow(vb::DateSerial(2025, 3, 20));
        // The ledger is the billing database's, as in a company's period.
        ReskontraTietokanta = LaskutusTietokannanPolku;
        LuoOletusRsPerustiedot();
        const QString rsperus = yritysKansio() + QStringLiteral("rsperus.oma");
        se_IniKirjoita(rsperus, QString(), QStringLiteral("KORKOPERITÄÄN"), QStringLiteral("kyllä"));
        se_IniKirjoita(rsperus, QString(), QStringLiteral("PERINTÄKULUT"), QStringLiteral("5.00"));
        se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("ktlpap.oma"), "chkKirjatut = 0\r\nchkLoytymattomat = 0\r\n");
        // The run starts from the ledger window, whose refresh shows the open list again.
        forms::get<frmMDI>().Show();
        se_KytkeKTL();
        se_KytkePaivakirjat();
    }

    void TearDown() override
    {
        for (const char* f : Ikkunat)
            seams::clearModalDriver(QString::fromLatin1(f));
        vb::resetClock();
        PaivakirjaTesti::TearDown();
    }

    // An open invoice of the customer (by default one of its own) with its reference.
    void avoinLasku(const QString& numero, const QString& viite, double avoinna, const QString& erapaiva,
                    QString asiakas = {})
    {
        if (asiakas.isEmpty())
            asiakas = numero;
        lisaa(QStringLiteral("Reskontra"), {{QStringLiteral("Reskontratunniste"), numero},
                                            {QStringLiteral("Laskuntunniste"), numero},
                                            {QStringLiteral("Laskunnumero"), numero},
                                            {QStringLiteral("Tila"), QStringLiteral("1")},
                                            {QStringLiteral("Viitenumero"), viite},
                                            {QStringLiteral("Asiakasnumero"), asiakas},
                                            {QStringLiteral("Asiakkaan nimi"), QStringLiteral("Asiakas ") + asiakas},
                                            {QStringLiteral("Laskun pvm"), QStringLiteral("1.2.2025")},
                                            {QStringLiteral("Eräpäivä"), erapaiva},
                                            {QStringLiteral("Laskutettu mk"), avoinna},
                                            {QStringLiteral("Avoinna mk"), avoinna}});
    }

    // "Kirjaa KTL..." of the file with the proposal as the program made it.
    void kirjaa(const QList<Maksu>& maksut)
    {
        const QString tiedosto = tilapaisKansio() + QStringLiteral("pankki.ktl");
        vb::writeLines(tiedosto, testtuki::ktlRivit(maksut));
        seams::setModalDriver(QStringLiteral("frmValitsePankki"), [](forms::Form& f) { paina(f, "cmdOK"); });
        seams::nextFile(tiedosto);
        seams::setModalDriver(QStringLiteral("frmKTLtiedosto"), [](forms::Form& f) { paina(f, "cmdJatka"); });
        seams::setModalDriver(QStringLiteral("frmKTLehdotus"), [](forms::Form& f) { paina(f, "cmdKirjaa"); });
        seams::setModalDriver(QStringLiteral("frmKTLpoisto"), [](forms::Form& f) { paina(f, "cmdOK"); });
        AjaKTLnkirjaus();
    }

    // The journal of March into the dialog's path, printed.
    QStringList paivakirja(bool tileittain)
    {
        seams::setModalDriver(QStringLiteral("frmSuoritusPvk"), [this](forms::Form& f) {
            auto& d = static_cast<frmSuoritusPvk&>(f);
            if (!siirto.isEmpty())
                d.txtPolku->setText(siirto);
            siirto = d.txtPolku->text();
            d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
            d.txtMyyntisaamiset->setText(QStringLiteral("1700"));
            d.txtSaadutEnnakot->setText(QStringLiteral("2870"));
            d.txtTositelaji->setText(QStringLiteral("SU"));
            d.cmdOK->press();
        });
        seams::setModalDriver(QStringLiteral("frmRuudullePvk"),
                              [](forms::Form& f) { static_cast<frmRuudullePvk&>(f).cmdPaperille->press(); });
        p().clearRecording();
        EXPECT_TRUE(tileittain ? SuorituspaivakirjaTileittain() : Suorituspaivakirja());
        return rivit(siirto, SuorituspaivakirjanTaulu);
    }

    QString siirto;   // the journal the bookkeeping takes; typed into the dialog when set

    // A file paying invoice 1 twice, the second payment wholly advance, and
    // customer 7 overpaying invoices 2 and 3 by different amounts, invoice
    // 2 thirty days late with interest and the fee.
    void kirjaaKaksiEnnakkoaSamalleAsiakkaalle()
    {
        avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100, QStringLiteral("31.3.2025"));
        avoinLasku(QStringLiteral("2"), QStringLiteral("222"), 1000, QStringLiteral("9.2.2025"), QStringLiteral("7"));
        avoinLasku(QStringLiteral("3"), QStringLiteral("333"), 40, QStringLiteral("31.3.2025"), QStringLiteral("7"));
        QList<Maksu> maksut{{QStringLiteral("111"), 10000}, {QStringLiteral("222"), 102000},
                            {QStringLiteral("333"), 5000}, {QStringLiteral("111"), 3000}};
        for (qsizetype i = 0; i < maksut.size(); ++i)
            maksut[i].arkisto = QStringLiteral("A%1").arg(i);
        kirjaa(maksut);
        ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    }

    // The payment window pays the invoice with the identifier on 25.3.2025
    // from the customer's advance that holds the amount given.
    void maksaEnnakolla(const QString& tunniste, double ennakko)
    {
        seams::setModalDriver(QStringLiteral("frmKirjaaSuoritus"), [ennakko](forms::Form& f) {
            auto& k = static_cast<frmKirjaaSuoritus&>(f);
            k.txtMaksupaiva->setText(QStringLiteral("25.3.2025"));
            k.cmdEnsulla->Click();
            jet::Recordset lista = k.datEnsut->Recordset();
            while (!lista.Eof() && qRound64(lista(QStringLiteral("Avoinna mk")).Value().toDouble() * 100)
                                       != -qRound64(ennakko * 100))
                lista.MoveNext();
            ASSERT_FALSE(lista.Eof());
            k.grdEnsut->DblClick();
            k.cmdOKjatka->Click();
            EXPECT_FALSE(k.visible());
        });
        KirjaaSuoritus(tunniste);
        ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    }
};

} // namespace

TEST_F(KTLnSuorituspaivakirja, EveryVoucherOfABookedFileBalancesWithItsAdvanceOnTheAdvanceAccount)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 90.61, QStringLiteral("31.3.2025"));
    // Paid 30 days late: interest 8,22 at 10 %, and the fee of 5,00.
    avoinLasku(QStringLiteral("2"), QStringLiteral("222"), 1000, QStringLiteral("9.2.2025"));
    avoinLasku(QStringLiteral("3"), QStringLiteral("333"), 40, QStringLiteral("31.3.2025"));
    Maksu b{QStringLiteral("222"), 102000};
    b.arkisto = QStringLiteral("A2");
    Maksu c{QStringLiteral("333"), 5000};
    c.arkisto = QStringLiteral("A3");
    kirjaa({Maksu{QStringLiteral("111"), 10000}, b, c});
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();

    EXPECT_EQ(paivakirja(false), QStringList({
                                     "42|11.3.2025|SU|~||Asiakas 1|1730|****|100.00",
                                     "42|11.3.2025|SU|~|1|Asiakas 1|****|1700|90.61",
                                     "42|11.3.2025|SU|~||Asiakas 1|****|2870|9.39",
                                     "43|11.3.2025|SU|~||Asiakas 2|1730|****|1020.00",
                                     "43|11.3.2025|SU|~|2|Asiakas 2|****|1700|1000.00",
                                     "43|11.3.2025|SU|~||Asiakas 2|****|7300|8.22",
                                     "43|11.3.2025|SU|~||Asiakas 2|****|3300|5.00",
                                     "43|11.3.2025|SU|~||Asiakas 2|****|2870|6.78",
                                     "44|11.3.2025|SU|~||Asiakas 3|1730|****|50.00",
                                     "44|11.3.2025|SU|~|3|Asiakas 3|****|1700|40.00",
                                     "44|11.3.2025|SU|~||Asiakas 3|****|2870|10.00",
                                 }));
    EXPECT_EQ(erotukset(siirto, SuorituspaivakirjanTaulu), (QMap<qint64, qint64>{{42, 0}, {43, 0}, {44, 0}}));
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Debet yht.")), "1 170,00");
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Kredit yht.")), "-1 170,00");

    EXPECT_EQ(paivakirja(true), QStringList({
                                    "~|~|~|~|~|~|1730|~|1170.00",
                                    "~|~|~|~|~|~|~|1700|1130.61",
                                    "~|~|~|~|~|~|~|2870|26.17",
                                    "~|~|~|~|~|~|~|3300|5.00",
                                    "~|~|~|~|~|~|~|7300|8.22",
                                }));
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Debet yht.")), "1 170,00");
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Kredit yht.")), "-1 170,00");
    EXPECT_TRUE(raportit.isEmpty());
}

// Every payment of the file in one voucher of its own, the advance of each
// on the advance account with its own amount: the payment wholly advance
// with the voucher it took, each of one customer's two overpayments with
// the advance it left, beside the fee of the late one.
TEST_F(KTLnSuorituspaivakirja, EveryPaymentOfAFileReachesTheJournalOnceWithItsOwnAdvance)
{
    kirjaaKaksiEnnakkoaSamalleAsiakkaalle();
    siirto = yritysKansio() + QStringLiteral("_siirto.zam");

    EXPECT_EQ(paivakirja(false), KaksiEnnakkoaKirjattuna);
    EXPECT_EQ(erotukset(siirto, SuorituspaivakirjanTaulu), (QMap<qint64, qint64>{{42, 0}, {43, 0}, {44, 0}, {45, 0}}));
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Debet yht.")), "1 200,00");
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Kredit yht.")), "-1 200,00");

    EXPECT_EQ(paivakirja(true), QStringList({
                                    "~|~|~|~|~|~|1730|~|1200.00",
                                    "~|~|~|~|~|~|~|1700|1140.00",
                                    "~|~|~|~|~|~|~|2870|46.78",
                                    "~|~|~|~|~|~|~|3300|5.00",
                                    "~|~|~|~|~|~|~|7300|8.22",
                                }));
    EXPECT_EQ(siirto, yritysKansio() + QStringLiteral("_siirto.zam"));
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Debet yht.")), "1 200,00");
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Kredit yht.")), "-1 200,00");
    EXPECT_TRUE(raportit.isEmpty());
}

// Advances used since in the payment window, one of them left on a copy
// of its row: each payment's voucher keeps the advance it left, the
// payment that was wholly advance comes once, and each use is a voucher
// of its own from the advance account.
TEST_F(KTLnSuorituspaivakirja, AdvancesUsedSinceKeepTheirVouchersAsBooked)
{
    avoinLasku(QStringLiteral("101"), QStringLiteral("1012"), 20, QStringLiteral("31.3.2025"), QStringLiteral("1"));
    avoinLasku(QStringLiteral("102"), QStringLiteral("1025"), 5, QStringLiteral("31.3.2025"), QStringLiteral("7"));
    kirjaaKaksiEnnakkoaSamalleAsiakkaalle();
    maksaEnnakolla(QStringLiteral("101"), 30);
    maksaEnnakolla(QStringLiteral("102"), 6.78);

    EXPECT_EQ(paivakirja(false), KaksiEnnakkoaKirjattuna + QStringList({
                                                               "46|25.3.2025|SU|~|101|Asiakas 1|2870|1700|20.00",
                                                               "47|25.3.2025|SU|~|102|Asiakas 7|2870|1700|5.00",
                                                           }));
    EXPECT_EQ(erotukset(siirto, SuorituspaivakirjanTaulu),
              (QMap<qint64, qint64>{{42, 0}, {43, 0}, {44, 0}, {45, 0}, {46, 0}, {47, 0}}));
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Debet yht.")), "1 225,00");
    EXPECT_TRUE(raportit.isEmpty());
}

// The same file with every payment under one voucher number, as a day's
// bank statement is often booked, and again with the advances used since:
// each advance comes once, with the payment that left it (the one
// answering its difference exactly first, beside the late one's fee), the
// payment wholly advance as a payment of its own, and the voucher balances.
TEST_F(KTLnSuorituspaivakirja, PaymentsUnderOneVoucherNumberTakeEachAdvanceOnceWithItsOwnPayment)
{
    avoinLasku(QStringLiteral("101"), QStringLiteral("1012"), 20, QStringLiteral("31.3.2025"), QStringLiteral("1"));
    kirjaaKaksiEnnakkoaSamalleAsiakkaalle();
    {
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Suorituksen tositenumero] = '42' "
                                     "WHERE NOT ISNULL([Suorituksen tositenumero])"));
        kanta.Close();
    }
    QStringList odotetut;
    for (const QString& r : KaksiEnnakkoaKirjattuna)
        odotetut << QStringLiteral("42") + r.mid(r.indexOf(u'|'));
    odotetut.sort();
    QStringList saadut = paivakirja(false);
    saadut.sort();
    EXPECT_EQ(saadut, odotetut);
    EXPECT_EQ(erotukset(siirto, SuorituspaivakirjanTaulu), (QMap<qint64, qint64>{{42, 0}}));

    // The wholly advance payment split by its use: still once.
    maksaEnnakolla(QStringLiteral("101"), 30);
    saadut = paivakirja(false);
    saadut.sort();
    odotetut << QStringLiteral("46|25.3.2025|SU|~|101|Asiakas 1|2870|1700|20.00");
    odotetut.sort();
    EXPECT_EQ(saadut, odotetut);
    EXPECT_EQ(erotukset(siirto, SuorituspaivakirjanTaulu), (QMap<qint64, qint64>{{42, 0}, {46, 0}}));
    EXPECT_TRUE(raportit.isEmpty());
}
