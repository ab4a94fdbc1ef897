// The ledger as at a past date over a ledger of paid, partly paid and
// unpaid invoices, by both methods: what is listed, with how much open, the
// limits, the cases where the methods part, the failures and the refresh
// that closes the window.

#include "ledger/views/avoimetperpvm.h"

#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/views/frmAvoimetPerPvm.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/numbers.h"

#include <QFile>

using namespace kolvek;

namespace {

const QString Vanha;
const QString Uusi = QStringLiteral("uusi");

struct Rivi {
    const char* lasku;      // Laskuntunniste
    const char* tunniste;   // Reskontratunniste
    const char* tila;
    const char* asno;
    const char* laskunPvm;  // nullptr: Null
    double laskutettu;
    double avoinna;
    const char* maksupaiva; // nullptr: Null
    double suoritusta;
    double kassaAle;
    double ylikorkoa;
};

class AvoimetPerPvm : public testtuki::AvoimetTesti {
protected:
    void lisaa(std::initializer_list<Rivi> rivit)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        for (const Rivi& r : rivit) {
            const auto teksti = [](const char* t) { return t ? vb::Variant(QString::fromUtf8(t)) : vb::Variant::Null(); };
            kanta.Execute(
                QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                               "[Asiakkaan nimi], Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk], "
                               "[Viimeisin suorituspäivä], [Viimeisin suoritus mk], [Suoritusta mk], [Kassa-alea mk], "
                               "[Ylikorkoa mk]) VALUES (?, ?, ?, ?, ?, ?, ?, '1.3.2025', ?, ?, ?, ?, ?, ?, ?)"),
                {teksti(r.lasku), teksti(r.tunniste), teksti(r.tila), teksti(r.asno),
                 QStringLiteral("Asiakas ") + QString::fromUtf8(r.asno), teksti(r.lasku), teksti(r.laskunPvm),
                 r.laskutettu, r.avoinna, teksti(r.maksupaiva), r.suoritusta + r.ylikorkoa, r.suoritusta,
                 r.kassaAle, r.ylikorkoa});
        }
        kanta.Close();
    }

    // The ledger of the cases, as at 31.1.2025:
    void kirjanpito()
    {
        lisaa({// 100 dated 10.1., 40 paid 15.1., 60 paid 20.2.: 60 open.
               {"1", "1", "4", "10", "10.1.2025", 100, 60, "15.1.2025", 40, 0, 0},
               {"1", "11", "3", "10", "10.1.2025", 100, 0, "20.2.2025", 60, 0, 0},
               // Unpaid: its stored open amount.
               {"2", "2", "1", "20", "1.1.2025", 70, 70, nullptr, 0, 0, 0},
               // Its only payment came later: all of it open.
               {"3", "3", "2", "10", "1.1.2025", 100, 70, "1.3.2025", 30, 0, 0},
               // Paid in full on the date itself: gone.
               {"4", "4", "3", "20", "2.1.2025", 50, 0, "31.1.2025", 50, 0, 0},
               // A cash discount by the date counts as paid: 50 open.
               {"5", "5", "4", "20", "3.1.2025", 100, 50, "20.1.2025", 45, 5, 0},
               {"5", "12", "3", "20", "3.1.2025", 100, 0, "10.2.2025", 50, 0, 0},
               // The interest in a payment settles nothing: 60 open.
               {"7", "7", "4", "10", "4.1.2025", 100, 60, "10.1.2025", 40, 0, 5},
               {"7", "13", "3", "10", "4.1.2025", 100, 0, "25.2.2025", 60, 0, 0},
               // Invoiced after the date.
               {"6", "6", "1", "10", "1.2.2025", 90, 90, nullptr, 0, 0, 0},
               // An advance, a receipt and a used advance never.
               {nullptr, "8", "7", "10", nullptr, 0, -150, "5.1.2025", 150, 0, 0},
               {"9", "9", "5", "10", "5.1.2025", 10, 0, "5.1.2025", 10, 0, 0},
               {nullptr, "10", "8", "10", "5.1.2025", 0, 0, "5.1.2025", 0, 0, 0}});
    }

    frmAvoimetPerPvm& ikkuna() { return forms::get<frmAvoimetPerPvm>(); }

    // "invoice:open" of each listed row, in invoice order.
    QStringList listattu()
    {
        jet::Recordset rs = ikkuna().datAvoimetPerPvm->Recordset().Clone();
        QStringList tulos;
        if (rs.RecordCount() == 0)
            return tulos;
        rs.MoveFirst();
        while (!rs.Eof()) {
            tulos << vb::CStr(rs(QStringLiteral("zLaskuntunniste")).Value()) + u':'
                         + QString::number(vb::CDbl(rs(QStringLiteral("zAvoinna mk")).Value()));
            rs.MoveNext();
        }
        tulos.sort();
        return tulos;
    }
};

TEST_F(AvoimetPerPvm, EachInvoiceOpenOnTheDateIsListedOnceWithWhatWasOpenThenByBothMethods)
{
    kirjanpito();
    for (const QString& tapa : {Vanha, Uusi}) {
        SCOPED_TRACE(tapa.toStdString());
        NaytaAvoimetPerPvm(QStringLiteral("31.1.2025"), QString(), QString(), QString(), tapa);
        frmAvoimetPerPvm& w = ikkuna();
        EXPECT_TRUE(w.visible());
        EXPECT_EQ(w.caption(), QStringLiteral("Avoimet laskut per 31.1.2025"));
        EXPECT_EQ(listattu(), (QStringList{"1:60", "2:70", "3:100", "5:50", "7:60"}));
        // The row kept is the current one, with the latest payment.
        jet::Recordset rs = w.datAvoimetPerPvm->Recordset().Clone();
        rs.FindFirst(QStringLiteral("zLaskuntunniste = '1'"));
        EXPECT_EQ(vb::CStr(rs(QStringLiteral("zReskontratunniste")).Value()), QStringLiteral("11"));
        EXPECT_EQ(vb::CStr(rs(QStringLiteral("zMaksupäivä")).Value()), QStringLiteral("20.2.2025"));
        EXPECT_EQ(w.pnlLaskutettu->caption().trimmed(), QStringLiteral("470,00"));
        EXPECT_EQ(w.pnlAvoinna->caption().trimmed(), QStringLiteral("340,00"));
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    EXPECT_TRUE(QFile::exists(tilapaisKansio() + QStringLiteral("rsapdb2.tmp")));
}

TEST_F(AvoimetPerPvm, BeforeItsInvoiceDateAndAfterItsLastPaymentAnInvoiceIsNotListed)
{
    lisaa({{"1", "1", "4", "10", "10.1.2025", 100, 60, "15.1.2025", 40, 0, 0},
           {"1", "11", "3", "10", "10.1.2025", 100, 0, "20.2.2025", 60, 0, 0}});
    const struct {
        const char* pvm;
        QStringList odotus;
    } tapaukset[] = {{"5.1.2025", {}}, {"10.1.2025", {"1:100"}}, {"15.1.2025", {"1:60"}},
                     {"19.2.2025", {"1:60"}}, {"20.2.2025", {}},      {"28.2.2025", {}}};
    for (const auto& t : tapaukset) {
        for (const QString& tapa : {Vanha, Uusi}) {
            SCOPED_TRACE(std::string(t.pvm) + " " + tapa.toStdString());
            NaytaAvoimetPerPvm(QString::fromUtf8(t.pvm), QString(), QString(), QString(), tapa);
            EXPECT_EQ(listattu(), t.odotus);
        }
    }
}

TEST_F(AvoimetPerPvm, TheCustomerAndTheInvoiceDateLimitTheListAndTypedTextsStayLiteral)
{
    kirjanpito();
    const struct {
        const char* alku;
        const char* loppu;
        const char* asiakas;
        QStringList odotus;
    } tapaukset[] = {
        {"", "", "20", {"2:70", "5:50"}},
        {"2.1.2025", "4.1.2025", "", {"5:50", "7:60"}},
        {"3.1.2025", "", "10", {"1:60", "7:60"}},
        {"", "1.1.2025", "", {"2:70", "3:100"}},
        {"", "", "10' AND zAsiakasnumero <> '20", {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.asiakas);
        NaytaAvoimetPerPvm(QStringLiteral("31.1.2025"), QString::fromUtf8(t.alku), QString::fromUtf8(t.loppu),
                           QString::fromUtf8(t.asiakas), Uusi);
        EXPECT_EQ(listattu(), t.odotus);
    }
}

TEST_F(AvoimetPerPvm, TheMethodsPartOnlyWhereTheRowsTellDifferentStories)
{
    lisaa({// Nothing open, but no payment date to close it by.
           {"1", "1", "3", "10", "1.1.2025", 80, 0, nullptr, 0, 0, 0},
           // Open today, with a row of nothing open paid before the date.
           {"2", "2", "4", "10", "1.1.2025", 100, 0, "10.1.2025", 100, 0, 0},
           {"2", "3", "2", "10", "1.1.2025", 100, 30, "1.2.2025", 0, 0, 0}});
    NaytaAvoimetPerPvm(QStringLiteral("31.1.2025"), QString(), QString(), QString(), Vanha);
    EXPECT_EQ(listattu(), (QStringList{"1:0"}));
    NaytaAvoimetPerPvm(QStringLiteral("31.1.2025"), QString(), QString(), QString(), Uusi);
    EXPECT_EQ(listattu(), (QStringList{"2:0"}));
}

TEST_F(AvoimetPerPvm, AFailedBuildReportsItsStepAndStatementAndLeavesNoWindow)
{
    lisaa({{"1", "1", "1", "10", "1.1.2025", 80, 80, nullptr, 0, 0, 0},
           {"2", "2", "4", "10", "1.1.2025", 100, 60, "15.1.2025", 40, 0, 0},
           {"2", "3", "2", "10", "1.1.2025", 100, 30, "kk", 30, 0, 0}});
    NaytaAvoimetPerPvm(QStringLiteral("31.1.2025"), QString(), QString(), QString(), Uusi);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 3289);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("RsNayta"));
    EXPECT_TRUE(raportit[0].rutiini.startsWith(
        QStringLiteral("NaytaAvoimetPerPvm, deb = 5; SELECT Sum([zMaksu mk] + [zKassaAle mk]) FROM [Avoimet-per-pvm] "
                       "WHERE (zLaskuntunniste = '2' AND CDate([zMaksupäivä]) <= DateValue('31.1.2025'))")))
        << raportit[0].rutiini.toStdString();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAvoimetPerPvm")), nullptr);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    // The as-at date is no date (and no way into the statement either):
    // the first statement that converts it fails, an earlier window goes.
    raportit.clear();
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("DELETE * FROM Reskontra WHERE Laskuntunniste = '2'"));
        kanta.Close();
    }
    NaytaAvoimetPerPvm(QStringLiteral("31.1.2025"), QString(), QString(), QString(), Uusi);
    ASSERT_NE(forms::findForm(QStringLiteral("frmAvoimetPerPvm")), nullptr);
    for (const char* pvm : {"31.2.2025", "1.1.2025') OR ('1"}) {
        NaytaAvoimetPerPvm(QString::fromUtf8(pvm), QString(), QString(), QString(), Vanha);
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].kutsurivi, 3289);
        EXPECT_EQ(raportit[0].rutiini, QStringLiteral("NaytaAvoimetPerPvm, deb = 3.2; DELETE * FROM [Avoimet-per-pvm] "
                                                      "WHERE CDate([zLaskun pvm]) > DateValue(")
                                           + jet::sql::quoteText(QString::fromUtf8(pvm)) + u')');
        EXPECT_EQ(forms::findForm(QStringLiteral("frmAvoimetPerPvm")), nullptr);
        raportit.clear();
    }
}

// Ledger rows an older import left without an invoice identifier cannot be
// told from another invoice's: each stands as an invoice of its own, by
// both methods. A row without its own identifier is no invoice's current
// row and goes with the others.
TEST_F(AvoimetPerPvm, ARowWithoutAnIdentifierStandsAloneAndTheViewIsBuilt)
{
    lisaa({// Unpaid.
           {nullptr, "21", "1", "10", "1.1.2025", 70, 70, nullptr, 0, 0, 0},
           // Paid in full on 20.1.
           {nullptr, "22", "3", "10", "2.1.2025", 50, 0, "20.1.2025", 50, 0, 0},
           // 40 of 100 paid on 10.1.
           {nullptr, "23", "2", "20", "3.1.2025", 100, 60, "10.1.2025", 40, 0, 0},
           // 40 paid on 15.1, the rest on 20.2 on a row without its own identifier.
           {"4", "4", "4", "20", "4.1.2025", 100, 60, "15.1.2025", 40, 0, 0},
           {"4", nullptr, "3", "20", "4.1.2025", 100, 0, "20.2.2025", 60, 0, 0}});
    const struct {
        const char* pvm;
        QStringList odotus;
    } tapaukset[] = {
        {"5.1.2025", {"21:70", "22:50", "23:100", "4:100"}},
        {"15.1.2025", {"21:70", "22:50", "23:60", "4:60"}},
        {"31.1.2025", {"21:70", "23:60", "4:60"}},
    };
    for (const auto& t : tapaukset) {
        for (const QString& tapa : {Vanha, Uusi}) {
            SCOPED_TRACE(std::string(t.pvm) + " " + tapa.toStdString());
            NaytaAvoimetPerPvm(QString::fromUtf8(t.pvm), QString(), QString(), QString(), tapa);
            ASSERT_TRUE(raportit.isEmpty()) << raportit[0].rutiini.toStdString();
            // "ledger row:open" of each listed row.
            jet::Recordset rs = ikkuna().datAvoimetPerPvm->Recordset().Clone();
            QStringList listatut;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                listatut << rs(QStringLiteral("zReskontratunniste")).Value().toStringOr(QStringLiteral("Null")) + u':'
                                + QString::number(vb::CDbl(rs(QStringLiteral("zAvoinna mk")).Value()));
            listatut.sort();
            EXPECT_EQ(listatut, t.odotus);
        }
    }
}

TEST_F(AvoimetPerPvm, EveryLedgerChangeClosesTheWindow)
{
    kirjanpito();
    NaytaAvoimetPerPvm(QStringLiteral("31.1.2025"), QString(), QString(), QString(), Uusi);
    ASSERT_NE(forms::findForm(QStringLiteral("frmAvoimetPerPvm")), nullptr);
    UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAvoimetPerPvm")), nullptr);
    // And the view builds again over the same files.
    NaytaAvoimetPerPvm(QStringLiteral("31.1.2025"), QString(), QString(), QString(), Uusi);
    EXPECT_EQ(listattu().size(), 5);
}

} // namespace
