// Leaving a company as the program leaves it: back to the company list with
// every database of the company closed, whatever windows were opened, so
// that the list's repair tools work on its files; and the program's own
// exit and the change of company with each kind of child window open.

#include "uusiyritystesti.h"

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "platform/forms/mdi.h"
#include "shared/database/tietokannat.h"
#include "shell/companies/frmYritykset.h"
#include "shell/periods/frmVuodet.h"

#include <QDirIterator>
#include <QFile>

using namespace kolvek;

namespace {

class Yrityksenvaihto : public testtuki::UusiYritysTesti {
protected:
    // Every database file under the company folder.
    QStringList tietokannat() const
    {
        QStringList kannat;
        QDirIterator i(yritysKansio(), QDir::Files, QDirIterator::Subdirectories);
        while (i.hasNext()) {
            const QString polku = i.next();
            QFile f(polku);
            if (f.open(QIODevice::ReadOnly) && f.read(15) == "SQLite format 3")
                kannat << polku;
        }
        kannat.sort();
        return kannat;
    }
};

TEST_F(Yrityksenvaihto, BackInTheCompanyListEveryDatabaseOfTheCompanyIsClosedAndTheRepairToolsWorkOnIt)
{
    salliva();
    avaaYritys("l");
    laskuja(2);
    // Each window of invoice entry and of the ledger opened (among them the
    // stored-order list, opened and cancelled).
    QStringList loydetyt = kayKomennot(QStringLiteral("frmLasku"), [this] { tyovaiheeseen("l"); });
    tyovaiheeseen("r");
    loydetyt << kayKomennot(QStringLiteral("frmAvoimetLaskut"), [this] { tyovaiheeseen("r"); });
    EXPECT_EQ(loydetyt, QStringList());
    raportit.clear();

    auto* reskontra = static_cast<frmAvoimetLaskut*>(forms::findForm(QStringLiteral("frmAvoimetLaskut")));
    ASSERT_NE(reskontra, nullptr);
    reskontra->mnuYritysVaihdaYritys->choose();
    auto* luettelo = static_cast<frmYritykset*>(forms::findForm(QStringLiteral("frmYritykset")));
    ASSERT_NE(luettelo, nullptr);
    EXPECT_TRUE(luettelo->visible());

    const QStringList kannat = tietokannat();
    for (const char* nimi : {"Testi.zeb", "asiakas.zoc", "tuote.zup", "aikleima.oma", "vamuutos.log"})
        EXPECT_TRUE(kannat.contains(yritysKansio() + QString::fromLatin1(nimi))) << nimi;
    for (const QString& kanta : kannat)
        EXPECT_FALSE(jet::IsDatabaseOpen(kanta)) << kanta.toStdString();

    const auto laskujenMaara = [this] {
        jet::Recordset rs = jet::OpenDatabase(laskutuskanta())
                                .OpenRecordset(QStringLiteral("SELECT Count(*) FROM Laskuotsikot"), jet::dbOpenSnapshot);
        const double n = rs(0).Value().toDoubleOr(-1);
        rs.Close();
        return n;
    };
    const double laskut = laskujenMaara();

    // Each compacted through the list's own menu, the billing database
    // repaired by each tool that works on it in place.
    sallivaPois();
    for (const QString& kanta : kannat) {
        SCOPED_TRACE(kanta.toStdString());
        forms::seams::nextFile(kanta);
        luettelo->mnuTiedostoTiivista->choose();
        EXPECT_TRUE(raportit.isEmpty());
    }
    forms::seams::nextFile(laskutuskanta());
    luettelo->mnuTaydennaLaskuntunnisteet->choose();
    forms::seams::nextFile(laskutuskanta());
    luettelo->mnuTiedostoKorjaaTunnisteet->choose();
    EXPECT_TRUE(raportit.isEmpty());
    // The repairs kept the invoices.
    EXPECT_EQ(laskujenMaara(), laskut);
}

// Back from the period list: the session stamp the entry opened goes too.
TEST_F(Yrityksenvaihto, BackFromThePeriodListTheCompanysDatabasesAreClosed)
{
    QString kansio = yritysKansio();
    kansio.chop(1);
    ASSERT_TRUE(fe_SiirryYritykseen(kansio, QStringLiteral("Kolvek Testi Oy")));
    auto* kaudet = static_cast<frmVuodet*>(forms::findForm(QStringLiteral("frmVuodet")));
    ASSERT_NE(kaudet, nullptr);
    EXPECT_TRUE(jet::IsDatabaseOpen(yritysKansio() + QStringLiteral("aikleima.oma")));
    kaudet->mnuVaihdaYritys->choose();
    ASSERT_NE(forms::findForm(QStringLiteral("frmYritykset")), nullptr);
    for (const QString& kanta : tietokannat())
        EXPECT_FALSE(jet::IsDatabaseOpen(kanta)) << kanta.toStdString();
    EXPECT_TRUE(raportit.isEmpty());
}

// "Vaihda tietokanta" back to the period list, from the ledger after every
// window of invoice entry and of the ledger was opened, and from each card
// file: nothing of the billing database left stays open (only the session
// stamp, which the period list ends or pauses), and opening the period
// again compacts it.
TEST_F(Yrityksenvaihto, BackInThePeriodListTheBillingDatabaseLeftIsClosedAndOpeningItAgainCompactsIt)
{
    QStringList vaiheet;
    se_AsetaKorjauksenVaiheKuuntelija([&](const QString& vaihe) { vaiheet << vaihe; });
    const QString leima = yritysKansio() + QStringLiteral("aikleima.oma");
    salliva();
    avaaYritys("l");
    laskuja(2);
    QStringList loydetyt = kayKomennot(QStringLiteral("frmLasku"), [this] { tyovaiheeseen("l"); });
    tyovaiheeseen("r");
    loydetyt << kayKomennot(QStringLiteral("frmAvoimetLaskut"), [this] { tyovaiheeseen("r"); });
    EXPECT_EQ(loydetyt, QStringList());
    raportit.clear();
    sallivaPois();

    // Left from each phase, and the next phase opened from the period list.
    const char* const tyovaiheet[] = {"r", "l", "a", "t", "l"};
    for (int i = 0; i + 1 < int(std::size(tyovaiheet)); ++i) {
        SCOPED_TRACE(tyovaiheet[i]);
        auto* paa = forms::MdiForm::current();
        ASSERT_NE(paa, nullptr);
        forms::Form* aktiivinen = paa->activeChild();
        ASSERT_NE(aktiivinen, nullptr);
        auto* kohta = dynamic_cast<forms::MenuItem*>(aktiivinen->control(QStringLiteral("mnuYritysVaihdaTietokanta")));
        ASSERT_NE(kohta, nullptr) << aktiivinen->name().toStdString();
        forms::seams::expectMessage(QStringLiteral("Tallennetaanko varmuuskopio ?"), forms::vbNo);
        kohta->choose();
        // The unloaded windows go, with what their data controls hold, once
        // the event loop is back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* kaudet = static_cast<frmVuodet*>(forms::findForm(QStringLiteral("frmVuodet")));
        ASSERT_NE(kaudet, nullptr);
        EXPECT_TRUE(kaudet->visible());
        for (const QString& kanta : tietokannat())
            EXPECT_EQ(jet::IsDatabaseOpen(kanta), kanta == leima) << kanta.toStdString();
        EXPECT_FALSE(AikaleimaRs.isNothing());

        vaiheet.clear();
        avaaKausi(tyovaiheet[i + 1]);
        EXPECT_EQ(vaiheet, (QStringList{QStringLiteral("tiivistetty"), QStringLiteral("tarkistettu")}));
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    }
}

// The main window with each kind of child window open, left through the
// program's own exit (Tiedosto › Lopeta) and through the change of company
// (Yritys › Vaihda yritys) of the active child: the children are unloaded
// before the main window, none goes down with it, and nothing is left.
TEST_F(Yrityksenvaihto, TheOwnExitAndTheChangeOfCompanyUnloadEveryChildWindowBeforeTheMainWindow)
{
    struct Tapaus {
        const char* tyovaihe;
        const char* lisaa; // a menu item of the active child that opens another child
        std::vector<const char*> lapset;
    };
    const Tapaus tapaukset[] = {
        {"l", nullptr, {"frmLasku", "frmAsiakas", "frmTuote"}},
        {"r", "mnuNaytaEraantyneet", {"frmAvoimetLaskut"}},
        {"a", nullptr, {"frmRivitila", "frmSelaustila", "frmRajattu"}},
        {"t", nullptr, {"frmRivitila", "frmSelaustila", "frmRajattu"}},
    };
    for (const bool lopetus : {true, false}) {
        for (const Tapaus& t : tapaukset) {
            SCOPED_TRACE(std::string(t.tyovaihe) + (lopetus ? " Lopeta" : " Vaihda yritys"));
            forms::seams::reset();
            sallivaPois();
            avaaYritys(t.tyovaihe);
            auto* paa = forms::MdiForm::current();
            ASSERT_NE(paa, nullptr);
            forms::Form* aktiivinen = paa->activeChild();
            ASSERT_NE(aktiivinen, nullptr);
            if (t.lisaa)
                static_cast<forms::MenuItem*>(aktiivinen->control(QString::fromLatin1(t.lisaa)))->choose();
            QStringList lapset;
            for (forms::Form* f : paa->children())
                lapset << f->name();
            for (const char* nimi : t.lapset)
                EXPECT_TRUE(lapset.contains(QString::fromLatin1(nimi))) << nimi;
            EXPECT_GE(lapset.size(), int(t.lapset.size()) + (t.lisaa ? 1 : 0));

            // A child going down with the main window would find the frame
            // already gone.
            QStringList mukana;
            QObject vahti;
            for (forms::Form* f : paa->children())
                QObject::connect(f, &QObject::destroyed, &vahti, [&mukana, paa, nimi = f->name()] {
                    if (forms::MdiForm::current() != paa)
                        mukana << nimi;
                });
            aktiivinen = paa->activeChild();
            const QString valinta = lopetus ? QStringLiteral("Lopeta") : QStringLiteral("VaihdaYritys");
            forms::MenuItem* kohta = nullptr;
            for (forms::Control* c : aktiivinen->controls())
                if (auto* m = dynamic_cast<forms::MenuItem*>(c); m && m->name().endsWith(valinta) && m->visible())
                    kohta = m;
            ASSERT_NE(kohta, nullptr) << aktiivinen->name().toStdString();
            if (lopetus)
                forms::seams::expectMessage(QStringLiteral("Lopetetaanko Kolvek Laskutus?"), forms::vbYes);
            forms::seams::expectMessage(QStringLiteral("Tallennetaanko varmuuskopio ?"), forms::vbNo);
            kohta->choose();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(mukana, QStringList());
            EXPECT_EQ(forms::MdiForm::current(), nullptr);
            if (lopetus) {
                EXPECT_TRUE(forms::seams::endRequested());
                EXPECT_TRUE(forms::loadedForms().isEmpty());
            } else {
                ASSERT_EQ(forms::loadedForms().size(), 1);
                EXPECT_EQ(forms::loadedForms()[0]->name(), QStringLiteral("frmYritykset"));
            }
            EXPECT_TRUE(raportit.isEmpty());
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        }
    }
}

} // namespace
