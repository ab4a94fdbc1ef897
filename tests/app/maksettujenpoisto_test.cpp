// The road a user took to "Poista maksettuja...": a new company, invoices
// and a credit note typed, every command of the ledger's "Muokkaa" menu,
// a reference-payment run and the payment journal. After each step the
// program holds one handle on each database of the company, outside any
// transaction, so that the purge's write is never held off by the program
// itself; and the purge then removes the paid invoices.

#include "uusiyritystesti.h"

#include "invoicing/oldinvoices/frmVanhatLaskut.h"
#include "journals/payments/frmSuoritusPvk.h"
#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "payments/ktltesti.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"

#include <QFileInfo>

using namespace kolvek;

namespace {

class Maksettujenpoisto : public testtuki::UusiYritysTesti {
protected:
    // Each database of the company held by more than one handle, or inside
    // a transaction, after the step named: one line each.
    void tarkista(const QString& vaihe)
    {
        for (const QString& tiedosto : {laskutuskanta(), asiakaskortisto(), tuotekortisto()}) {
            const jet::sql::FileHold h = jet::sql::holdOn(tiedosto);
            if (h.handles > 1 || h.reading > 0 || h.writing > 0)
                pidot << QStringLiteral("%1: %2: %3 kahvaa, %4 lukee, %5 kirjoittaa")
                             .arg(vaihe, QFileInfo(tiedosto).fileName())
                             .arg(h.handles)
                             .arg(h.reading)
                             .arg(h.writing);
        }
    }

    static frmAvoimetLaskut& reskontra()
    {
        return *static_cast<frmAvoimetLaskut*>(forms::findForm(QStringLiteral("frmAvoimetLaskut")));
    }

    static void painaa(const char* lomake, const char* painike)
    {
        forms::seams::setModalDriver(QString::fromLatin1(lomake), [painike](forms::Form& f) {
            f.control(QString::fromLatin1(painike))->as<forms::CommandButton>()->Click();
        });
    }

    // The ledger's rows paid in full and those still open.
    std::pair<int, int> maksetutJaAvoimet()
    {
        jet::Recordset rs = jet::OpenDatabase(laskutuskanta())
                                .OpenRecordset(QStringLiteral("SELECT Sum(IIf(Abs([Avoinna mk]) < 0.0001, 1, 0)), "
                                                              "Sum(IIf(Abs([Avoinna mk]) < 0.0001, 0, 1)) FROM Reskontra"),
                                               jet::dbOpenSnapshot);
        return {int(rs(0).Value().toDoubleOr(-1)), int(rs(1).Value().toDoubleOr(-1))};
    }

    // The bank's file of full payments of the first ten open invoices,
    // paid and booked today.
    QString pankinTiedosto()
    {
        QList<testtuki::Maksu> maksut;
        jet::Recordset rs = jet::OpenDatabase(laskutuskanta())
                                .OpenRecordset(QStringLiteral("SELECT Viitenumero, [Avoinna mk] FROM Reskontra "
                                                              "WHERE [Avoinna mk] > 0 ORDER BY Reskontratunniste"),
                                               jet::dbOpenSnapshot);
        const QString tanaan = vb::Format(vb::Variant::fromDate(vb::Date()), QStringLiteral("yymmdd"));
        for (int i = 0; i < 10 && !rs.Eof(); ++i, rs.MoveNext()) {
            testtuki::Maksu m;
            m.viite = rs(0).Value().toStringOr();
            m.sentit = qRound64(rs(1).Value().toDoubleOr(0) * 100);
            m.maksupaiva = tanaan;
            m.kirjauspaiva = tanaan;
            m.arkisto = QStringLiteral("A%1").arg(i);
            maksut << m;
        }
        rs.Close();
        EXPECT_EQ(maksut.size(), 10);
        const QString polku = tilapaisKansio() + QStringLiteral("pankki.ktl");
        vb::writeLines(polku, testtuki::ktlRivit(maksut));
        return polku;
    }

    QStringList pidot;
};

TEST_F(Maksettujenpoisto, EveryStepOnTheWayToThePurgeLeavesOneHandleOnEachDatabaseAndThePurgeRemovesThePaid)
{
    salliva();
    avaaYritys("l");
    laskuja(15);
    tarkista(QStringLiteral("laskut"));

    // "Avaa..." and "Tee tästä hyvityslasku" on the newest invoice, saved.
    auto& lasku = forms::get<frmLasku>();
    painaa("frmVanhatLaskut", "cmdHyvityslaskuksi");
    lasku.cmdAvaa->press();
    QApplication::processEvents();
    tarkista(QStringLiteral("hyvityslasku avattu"));
    lasku.mnuTiedostoTallenna->choose();
    QApplication::processEvents();
    tarkista(QStringLiteral("hyvityslasku tallennettu"));

    tyovaiheeseen("r");
    tarkista(QStringLiteral("reskontra"));
    QStringList loydetyt = kayKomennot(QStringLiteral("frmAvoimetLaskut"), [this] { tyovaiheeseen("r"); },
                                       QStringLiteral("mnuMuokkaa"), [this](const QString& k) { tarkista(k); });
    EXPECT_GT(valitut.value(QStringLiteral("frmAvoimetLaskut")), 10);

    tyovaiheeseen("r");
    const auto [maksettujaEnnen, avoimiaEnnen] = maksetutJaAvoimet();
    painaa("frmValitsePankki", "cmdOK");
    painaa("frmKTLtiedosto", "cmdJatka");
    painaa("frmKTLehdotus", "cmdKirjaa");
    painaa("frmKTLpoisto", "cmdOK");
    forms::seams::nextFile(pankinTiedosto());
    reskontra().mnuTiedostoKTL->choose();
    QApplication::processEvents();
    tarkista(QStringLiteral("KTL"));
    const auto [maksettuja, avoimia] = maksetutJaAvoimet();
    EXPECT_EQ(maksettuja, maksettujaEnnen + 10);
    EXPECT_EQ(avoimia, avoimiaEnnen - 10);
    EXPECT_EQ(forms::seams::modalShows().count(QStringLiteral("frmKTLpoisto")), 1);

    forms::seams::setModalDriver(QStringLiteral("frmSuoritusPvk"), [](forms::Form& f) {
        auto& d = static_cast<frmSuoritusPvk&>(f);
        d.txtAlkaen->setText(QStringLiteral("1.1.2000"));
        d.txtPaattyen->setText(QStringLiteral("31.12.2099"));
        d.cmdOK->press();
    });
    painaa("frmRuudullePvk", "cmdPoistu");
    reskontra().mnuSuorituspaivakirja->choose();
    QApplication::processEvents();
    tarkista(QStringLiteral("suorituspäiväkirja"));
    EXPECT_EQ(forms::seams::modalShows().count(QStringLiteral("frmRuudullePvk")), 1);

    const QString huomenna = vb::Format(vb::Variant::fromDate(vb::Date() + 1), QStringLiteral("d.m.yyyy"));
    forms::seams::expectMessage(QStringLiteral("Tämä toiminto poistaa reskontrasta vanhoja laskuja. Huomaa, että "
                                               "poistetulta jaksolta et enää saa myöhässä maksettujen listaa "
                                               "(korkolaskun liitteeksi) etkä avoimet-per-pvm-listaa. Haluatko jatkaa?"),
                                forms::vbYes);
    forms::seams::expectInput(QStringLiteral("Poistetaan reskontrasta vanhat, kokonaan maksetut laskut.\n"
                                             "Anna päivämäärä, jota vanhemmat poistetaan.\n"
                                             "(Huom: avoimia ei poisteta)"),
                              huomenna);
    const qsizetype raportteja = raportit.lista().size();
    reskontra().mnuPoistaMaksettuja->choose();
    QApplication::processEvents();
    for (qsizetype i = raportteja; i < raportit.lista().size(); ++i)
        loydetyt << QStringLiteral("Poista maksettuja: ") + testtuki::raporttirivi(raportit[i]) + u' '
                        + raportit[i].kuvaus;
    tarkista(QStringLiteral("poisto"));

    EXPECT_EQ(pidot, QStringList());
    EXPECT_EQ(loydetyt, QStringList()) << poikkeamat.join(u'\n').toStdString();
    // The invoices the bank's file paid are gone, the open ones stay.
    const auto [maksettujaJaljella, avoimiaJaljella] = maksetutJaAvoimet();
    EXPECT_LE(maksettujaJaljella, maksettuja - 10);
    EXPECT_EQ(avoimiaJaljella, avoimia);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    raportit.clear();
}

} // namespace
