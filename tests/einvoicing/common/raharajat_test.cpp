// An invoice another program left past what the program holds as money, among
// good ones: every run of the e-invoicing menus that writes saved invoices
// into a file passes it over and tells it after the run as the batch print
// does; the others are written.

#include "einvoicing/common/raharajat.h"

#include "einvoicing/common/raharajatesti.h"
#include "einvoicing/directdebit/suoraveloitustesti.h"
#include "einvoicing/financing/frmrahoitusyhtio.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"

#include <QFile>
#include <functional>

using namespace kolvek;

namespace {

class Raharajat : public testtuki::RajaTesti<testtuki::SuoraveloitusTesti> {
protected:
    void SetUp() override
    {
        RajaTesti::SetUp();
        // The direct debit takes the payer's account from the card.
        jet::Database kanta = jet::OpenDatabase(asiakaskortisto());
        kanta.Execute(QStringLiteral("UPDATE Asiakkaat SET Laskutusosoite = '123456-785' WHERE Numero = '501'"));
        kanta.Close();
    }

    QString polku(const char* nimi) const { return yritysKansio() + QString::fromLatin1(nimi); }

    // Each run over invoices 1-3, giving the numbers of the invoices it wrote.
    struct Ajo {
        const char* nimi;
        std::function<QStringList(Raharajat&)> aja;
    };
    static QList<Ajo> ajot()
    {
        return {
            {"Finvoice",
             [](Raharajat& t) {
                 t.dialogi(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("L.XML")).cmdOK->press();
                 QStringList n;
                 for (const QByteArray& s : sanomat(t.tiedosto(QStringLiteral("L.XML"))))
                     n << arvo(polut(s), QStringLiteral("Finvoice/InvoiceDetails/InvoiceNumber"));
                 return n;
             }},
            {"the direct-debit request file",
             [](Raharajat& t) {
                 SvValinnat v = t.valinnat();
                 v.vika = QStringLiteral("3");
                 SvLoki loki;
                 t.aja(v, loki);
                 QStringList n;
                 // The totals 1, 2 and 3 in cents.
                 for (const QString& r : t.tietueet(v.tiedosto))
                     if (r.startsWith(u'3'))
                         n << QString::number(r.mid(30, 11).toInt() / 100);
                 return n;
             }},
            {"the financing company's transfer file",
             [](Raharajat& t) {
                 auto& f = forms::get<frmrahoitusyhtio>();
                 f.txtLaskusta->setText(QStringLiteral("1"));
                 f.txtLaskuun->setText(QStringLiteral("3"));
                 f.txtTiedosto->setText(t.polku("rahoitus.txt"));
                 f.opteimuuta->setValue(true);
                 f.cmdOk->press();
                 // The invoice records' numbers (positions 25-31).
                 QStringList n;
                 for (const QString& r : QString::fromLatin1(t.lueTiedosto(t.polku("rahoitus.txt"))).split(u'\n'))
                     if (r.mid(4, 1) == QLatin1String("3"))
                         n << QString::number(r.mid(24, 7).toInt());
                 return n;
             }},
        };
    }
};

TEST_F(Raharajat, EveryRunPassesOverAnInvoicePastTheMoneyRangeAndTellsIt)
{
    for (const testtuki::RajaTapaus& tapaus : testtuki::rajaTapaukset()) {
        SCOPED_TRACE(tapaus.nimi);
        for (const Ajo& ajo : ajot()) {
            SCOPED_TRACE(ajo.nimi);
            laskut(tapaus);
            for (const char* nimi : {"L.XML", "suoravel.txt", "rahoitus.txt"})
                QFile::remove(polku(nimi));
            if (tapaus.ohitetaan)
                forms::seams::expectMessage(testtuki::RajojenYliOhitettu);
            EXPECT_EQ(ajo.aja(*this), tapaus.ohitetaan ? (QStringList{"1", "3"}) : (QStringList{"1", "2", "3"}));
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        }
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Null and the empty text are no amount; a number and a text are read as
// the writers read them.
TEST(TallennettuRaha, ValuesWithinAndPastTheRange)
{
    const struct {
        vb::Variant arvo;
        bool rajoissa;
    } tapaukset[] = {
        {vb::Variant::Null(), true},
        {vb::Variant(QString()), true},
        {vb::Variant(-922337203685477.0), true},
        {vb::Variant(1e308), false},
        {vb::Variant(-1e16), false},
        {vb::Variant(QStringLiteral("12,5")), true},
        {vb::Variant(QStringLiteral("1 000 000 000 000 000")), false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.arvo.toStringOr().toStdString());
        EXPECT_EQ(fe_TallennettuRahaRajoissa(t.arvo), t.rajoissa);
    }
}

} // namespace
