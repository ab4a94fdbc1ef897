// A ledger row another program left with an open amount past what the
// program holds as money, among good ones: the statement, the printed
// reminder and the reminder and collection e-letters pass it over, tell it
// after the run as the batch print does and record nothing of it.

#include "reminders/documents/muistutus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "reminders/documents/rstulostetesti.h"
#include "reminders/eletter/frmKarhue1Kirje.h"
#include "reminders/eletter/frmKarhueKirje.h"
#include "reminders/eletter/karhuekirje.h"
#include "shared/state/ohjelmatila.h"

#include <QFile>
#include <functional>
#include <string>

using namespace kolvek;

namespace {

// What the run did not do to the row: the prints print, the e-letters write files.
QString ohitettu(const char* teko)
{
    // The list ends at 5002, the one row the test damages, so a box that also named a good invoice
    // would not match.
    return QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla enintään "
                          "922 337 203 685 477.\nNäitä laskuja ei ") +
           QString::fromUtf8(teko) + QStringLiteral(": 5002.");
}

class MuistutusRajat : public testtuki::RsTulosteTesti {
protected:
    void SetUp() override
    {
        RsTulosteTesti::SetUp();
        se_KytkeKarhueKirje();
        se_KytkePerintakirjeet();
        // Four row lines here and seven on the reminder leave room for three invoices, so a
        // missing 5002 cannot be put down to a full page.
        lom(QStringLiteral("tiliote.lom"), "Tiliote\n@TILIOTEOTSIKOT\n@TILIOTERIVI\n@TILIOTERIVI\n@TILIOTERIVI\n"
                                           "@TILIOTERIVI\n");
        lom(QStringLiteral("maksumui.lom"), "Maksumuistutus\n@MUISTUTUSOTSIKOT\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n"
                                            "@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n"
                                            "@MUISTUTUSRIVI\n");
        // Each text is a setting naming its own file: i = 3 ties PERINTÄTEKSTI3 to perint3.lom.
        for (int i = 1; i <= 8; ++i) {
            const QString nimi = QStringLiteral("perint%1.lom").arg(i);
            rs(("PERINTÄTEKSTI" + std::to_string(i)).c_str(), nimi);
            lom(nimi, "Muistutusteksti\n");
        }
    }
    void TearDown() override
    {
        // A run that fails midway can leave its driver set or its form open. The drivers hold a
        // reference to this fixture, so they are cleared before it goes.
        for (const char* nimi : {"frmKarhueKirje", "frmKarhue1Kirje"}) {
            forms::seams::clearModalDriver(QString::fromLatin1(nimi));
            if (forms::Form* f = forms::findForm(QString::fromLatin1(nimi)))
                forms::Unload(f);
        }
        RsTulosteTesti::TearDown();
    }

    QString kirjeet() const { return yritysKansio() + QStringLiteral("kirjeet.epl"); }

    // Each run over the customer's three overdue rows, giving the invoice
    // numbers it put out, and what its box says it did not do to the row.
    struct Ajo {
        const char* nimi;
        std::function<QStringList(MuistutusRajat&)> aja;
        // Completes the sentence in ohitettu, so it differs by run: one file for the reminder
        // letters, several for the collection letters, which are given a second path.
        const char* teko;
    };
    // Looks for the numbers in a fixed order, so the result tells which invoices appear, not where
    // or how often: 5003 before 5001 still gives 5001, 5003.
    static QStringList laskut(const QString& teksti)
    {
        QStringList t;
        for (const char* n : {"5001", "5002", "5003"})
            if (teksti.contains(QString::fromLatin1(n)))
                t << QString::fromLatin1(n);
        return t;
    }
    static QList<Ajo> ajot()
    {
        return {
            {"the statement",
             [](MuistutusRajat& t) {
                 t.nayta().mnuTulostaTiliote->choose();
                 return laskut(tekstit().join(u'\n'));
             },
             "tulostettu"},
            {"the printed reminder",
             [](MuistutusRajat& t) {
                 forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö maksumuistutus?"), forms::vbYes);
                 t.nayta().mnuTulostaMuistutus->choose();
                 return laskut(tekstit().join(u'\n'));
             },
             "tulostettu"},
            {"the reminder e-letters",
             [](MuistutusRajat& t) {
                 // Two good rows of 100 make the 200,00 in one letter; counting 5002 in would
                 // change the sum.
                 forms::seams::expectMessage(QStringLiteral("Karhuttu 1 kpl, 200,00 euroa"));
                 // Set before choose(), which shows the form modally and comes back once the
                 // driver has unloaded it. The letters are read after that.
                 forms::seams::setModalDriver(QStringLiteral("frmKarhueKirje"), [&](forms::Form& f) {
                     auto& d = static_cast<frmKarhueKirje&>(f);
                     d.valinnat.txtTiedosto->setText(t.kirjeet());
                     d.valinnat.optEiToimenpiteita->setValue(true);
                     d.cmdKarhua->Click();
                     forms::Unload(f);
                 });
                 t.nayta().mnuKarhuEkirje->choose();
                 return laskut(QString::fromLatin1(t.lueTiedosto(t.kirjeet())));
             },
             "kirjoitettu tiedostoon"},
            {"the collection e-letters",
             [](MuistutusRajat& t) {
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
             },
             "kirjoitettu tiedostoihin"},
        };
    }
};

TEST_F(MuistutusRajat, EveryRunPassesOverALedgerRowPastTheMoneyRangeAndRecordsNothingOfIt)
{
    for (const Ajo& ajo : ajot()) {
        SCOPED_TRACE(ajo.nimi);
        {
            // A run records in the ledger, so the next one starts from an emptied table and three
            // fresh rows.
            jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
            kanta.Execute(QStringLiteral("DELETE * FROM Reskontra"));
            kanta.Close();
        }
        for (const char* n : {"5001", "5002", "5003"})
            rivi(QString::fromLatin1(n), "13.2.2025", 100);
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // Written by SQL over the 100 that rivi gave: 1E308 fits a Double but is far past the
        // limit of about 9.2E14 in the box. The row lies between two good ones, so the run has to
        // get past it to reach 5003.
        kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Avoinna mk] = 1E308 WHERE Laskunnumero = '5002'"));
        kanta.Close();
        // Both e-letter runs use this path; without the removal the collection run could be judged
        // by the reminder run's letters.
        QFile::remove(kirjeet());
        p().clearJobs();
        // The printed runs are judged by the recorded texts, so the reminder would otherwise be
        // credited with the statement's numbers.
        p().clearRecording();
        forms::seams::expectMessage(ohitettu(ajo.teko));
        // Taken after the damage, so the comparison below holds the row to its damaged state, not
        // to the 100 it began with.
        const QStringList ennen = kirjanpito();
        EXPECT_EQ(ajo.aja(*this), (QStringList{"5001", "5003"}));
        // Shows that the box did come. The statement and the printed reminder expect the same
        // text, so one left over could be met by the wrong run.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // The row passed over is as it was, whatever the run recorded.
        EXPECT_EQ(kirjanpito().filter(QStringLiteral("5002")), ennen.filter(QStringLiteral("5002")));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
