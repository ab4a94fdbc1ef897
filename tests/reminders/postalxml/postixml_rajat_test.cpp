// An invoice another program left past what the program holds as money, among
// good ones: the postal service's two XML invoice files and its e-letter
// invoice file pass it over and tell it after the run as the batch print
// does; the others are written.

#include "reminders/postalxml/postixml.h"

#include "einvoicing/common/raharajatesti.h"
#include "invoicing/entry/frmLasku.h"
#include "reminders/postalxml/postixmltesti.h"
#include "reminders/eletter/frmXmleKirje.h"
#include "shared/state/koukut.h"

#include <QFile>
#include <functional>

using namespace kolvek;

namespace {

class PostiRajat : public testtuki::RajaTesti<testtuki::PostiXmlTesti> {
protected:
    void SetUp() override
    {
        RajaTesti::SetUp();
        asetaPerustieto(QStringLiteral("LASKUTEKSTI"), QStringLiteral("LASKU"));
        se_KytkeXmleKirje();
    }

    QString kirjeet() const { return yritysKansio() + QStringLiteral("LASKUT.EPL"); }

    // Each run over invoices 1-3, giving the numbers of the invoices it wrote.
    struct Ajo {
        const char* nimi;
        std::function<QStringList(PostiRajat&)> aja;
    };
    static QList<Ajo> ajot()
    {
        const auto laskunumerot = [](PostiRajat& t) {
            return loydetyt(QString::fromLatin1(t.tavut()), QStringLiteral("<InvNr>(\\d+)</InvNr>"));
        };
        return {
            {"the standard XML",
             [=](PostiRajat& t) {
                 t.aja<frmXmlPostiVakio>(QStringLiteral("1"), QStringLiteral("3"), {});
                 return laskunumerot(t);
             }},
            {"the Laskunet XML",
             [=](PostiRajat& t) {
                 t.aja<frmXmlPostiLaskunet>(QStringLiteral("1"), QStringLiteral("3"), [](frmXmlPostiLaskunet& f) {
                     f.txtEranTunniste->setText(QStringLiteral("ERA1"));
                     f.txtMyyjanSahkoposti->setText(QStringLiteral("myynti@example.fi"));
                     f.txtMyyjanID->setText(QStringLiteral("003712345671"));
                 });
                 return laskunumerot(t);
             }},
            {"the e-letter invoices",
             [](PostiRajat& t) {
                 forms::seams::setModalDriver(QStringLiteral("frmXmleKirje"), [&](forms::Form& lomake) {
                     auto& f = static_cast<frmXmleKirje&>(lomake);
                     f.txtEkaLsno->setText(QStringLiteral("1"));
                     f.txtVikaLsno->setText(QStringLiteral("3"));
                     f.valinnat.txtTiedosto->setText(t.kirjeet());
                     f.valinnat.optEiToimenpiteita->setValue(true);
                     f.txtTuoteSaranLeveys(3)->setText(QStringLiteral("20"));
                     f.cmdOK->press();
                 });
                 frmLasku& l = forms::get<frmLasku>();
                 l.Show();
                 l.mnuXmleKirje->choose();
                 // Each letter's title.
                 return loydetyt(QString::fromLatin1(t.lueTiedosto(t.kirjeet())), QStringLiteral("LASKU (\\d+)"));
             }},
        };
    }
};

TEST_F(PostiRajat, EveryPostalRunPassesOverAnInvoicePastTheMoneyRangeAndTellsIt)
{
    for (const testtuki::RajaTapaus& tapaus : testtuki::rajaTapaukset()) {
        SCOPED_TRACE(tapaus.nimi);
        for (const Ajo& ajo : ajot()) {
            SCOPED_TRACE(ajo.nimi);
            laskut(tapaus);
            QFile::remove(yritysKansio() + QStringLiteral("posti.xml"));
            QFile::remove(kirjeet());
            if (tapaus.ohitetaan)
                forms::seams::expectMessage(testtuki::RajojenYliOhitettu);
            EXPECT_EQ(ajo.aja(*this), tapaus.ohitetaan ? (QStringList{"1", "3"}) : (QStringList{"1", "2", "3"}));
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        }
    }
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
