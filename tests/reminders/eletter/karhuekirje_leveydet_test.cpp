// The reminder and collection e-letters in the dialogs' default columns
// (open amount 11 wide): a letter with an amount or total wider than its
// column is not written, its invoices are told after the run, and the
// collection run records nothing of it; one at the column's edge is written
// whole.

#include "reminders/eletter/karhuekirje.h"

#include "einvoicing/common/raharajat.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "reminders/documents/rstulostetesti.h"
#include "reminders/eletter/frmKarhue1Kirje.h"
#include "reminders/eletter/frmKarhueKirje.h"
#include "reminders/eletter/perintakirje.h"
#include "shared/state/ohjelmatila.h"

#include <QFile>
#include <functional>

using namespace kolvek;

namespace {

class KirjeidenLeveydet : public testtuki::RsTulosteTesti {
protected:
    void SetUp() override
    {
        RsTulosteTesti::SetUp();
        // No interest: the open amount alone fills the columns.
        rs("KORKOPROSENTTI", "0");
        se_KytkeKarhueKirje();
        se_KytkePerintakirjeet();
    }
    void TearDown() override
    {
        for (const char* nimi : {"frmKarhueKirje", "frmKarhue1Kirje"}) {
            forms::seams::clearModalDriver(QString::fromLatin1(nimi));
            if (forms::Form* f = forms::findForm(QString::fromLatin1(nimi)))
                forms::Unload(f);
        }
        RsTulosteTesti::TearDown();
    }

    QString kirjeet() const { return yritysKansio() + QStringLiteral("kirjeet.epl"); }

    static QStringList laskut(const QString& teksti)
    {
        QStringList t;
        for (const char* n : {"5001", "5002", "5003", "5004"})
            if (teksti.contains(QString::fromLatin1(n)))
                t << QString::fromLatin1(n);
        return t;
    }

    // Each run, giving the invoice numbers its file holds.
    struct Ajo {
        const char* nimi;
        std::function<QStringList(KirjeidenLeveydet&)> aja;
    };
    static QList<Ajo> ajot()
    {
        return {
            {"the reminder e-letters",
             [](KirjeidenLeveydet& t) {
                 forms::seams::expectMessage(QStringLiteral("Karhuttu "));
                 forms::seams::setModalDriver(QStringLiteral("frmKarhueKirje"), [&](forms::Form& f) {
                     auto& d = static_cast<frmKarhueKirje&>(f);
                     d.valinnat.txtTiedosto->setText(t.kirjeet());
                     d.valinnat.optEiToimenpiteita->setValue(true);
                     d.cmdKarhua->Click();
                     forms::Unload(f);
                 });
                 t.nayta().mnuKarhuEkirje->choose();
                 return laskut(QString::fromLatin1(t.lueTiedosto(t.kirjeet())));
             }},
            {"the collection e-letters",
             [](KirjeidenLeveydet& t) {
                 forms::seams::setModalDriver(QStringLiteral("frmKarhue1Kirje"), [&](forms::Form& f) {
                     auto& d = static_cast<frmKarhue1Kirje&>(f);
                     d.ek.txtTiedosto->setText(t.kirjeet());
                     d.txtPerintatoimistolleTD->setText(t.yritysKansio() + QStringLiteral("toimistolle.txt"));
                     forms::seams::expectMessage(
                         QStringLiteral("Merkitään nämä laskut perityiksi ja siirretään jatkoperintään"), forms::vbYes);
                     d.cmdSuorita[1]->press();
                     d.cmdPeruuta->press();
                 });
                 t.nayta().mnuKarhue1kirje->choose();
                 return laskut(QString::fromLatin1(t.lueTiedosto(t.kirjeet())));
             }},
        };
    }
};

TEST_F(KirjeidenLeveydet, ALetterWiderThanItsColumnsIsToldAndNeitherWrittenNorRecorded)
{
    // Customer 1002's rows; 5001 and 5003 are customer 1001's, 100 each.
    const struct {
        const char* nimi;
        QList<double> avoinna;
        // By run: the invoices told, the others written.
        QStringList muistutus, perinta;
    } tapaukset[] = {
        {"an amount at the column's edge", {99999999.99}, {}, {}},
        {"an amount one digit wider", {100000000.0}, {"5002"}, {"5002"}},
        // A reminder letter totals its rows; a collection letter has one.
        {"rows whose total is wider", {60000000.0, 60000000.0}, {"5002", "5004"}, {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QList<Ajo> kaikki = ajot();
        for (qsizetype i = 0; i < kaikki.size(); ++i) {
            const Ajo& ajo = kaikki.at(i);
            SCOPED_TRACE(ajo.nimi);
            {
                jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
                kanta.Execute(QStringLiteral("DELETE * FROM Reskontra"));
                kanta.Close();
            }
            rivi(QStringLiteral("5001"), "13.2.2025", 100);
            rivi(QStringLiteral("5002"), "13.2.2025", t.avoinna.at(0), QStringLiteral("1"), {}, QStringLiteral("1002"));
            rivi(QStringLiteral("5003"), "13.2.2025", 100);
            if (t.avoinna.size() > 1)
                rivi(QStringLiteral("5004"), "13.2.2025", t.avoinna.at(1), QStringLiteral("1"), {},
                     QStringLiteral("1002"));
            QFile::remove(kirjeet());
            const QStringList ohitetut = i == 0 ? t.muistutus : t.perinta;
            if (!ohitetut.isEmpty())
                forms::seams::expectMessage(fe_KenttaanMahtumattomatTeksti(ohitetut, MuistutussarakkeetOhje));
            const QStringList ennen = kirjanpito();
            QStringList kirjoitetut{"5001", "5002", "5003"};
            if (t.avoinna.size() > 1)
                kirjoitetut << QStringLiteral("5004");
            for (const QString& n : ohitetut)
                kirjoitetut.removeAll(n);
            EXPECT_EQ(ajo.aja(*this), kirjoitetut);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            // A row left out is as it was, whatever the run recorded.
            for (const QString& n : ohitetut)
                EXPECT_EQ(kirjanpito().filter(n), ennen.filter(n));
        }
    }
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
