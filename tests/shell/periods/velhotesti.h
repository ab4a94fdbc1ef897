/*
 * Sets up a company folder in which the wizard can be run from its first page to invoice entry
 * without the real card files, database creation or invoice window. SetUp makes the files and
 * fills the hooks; from then on each service call is written as a line to kutsut, and each page
 * shown leaves its name in sivut and, if it has step labels, its bold step in lihavoinnit. A test
 * sets the page drivers first, opens the list with kausiluettelo(), presses its button and moves
 * past the card-file phases with jatka(). The three lists grow until the test empties them.
 */
#pragma once
// The new-database wizard's fixture: a company with two billing databases,
// the shell's hooks filled and every service the wizard reaches recorded.

#include "../companies/yritysluettelotesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/periods/frmVelhoSivu.h"
#include "shell/periods/frmVuodet.h"
#include "shell/periods/kausiluettelo.h"
#include "shell/settings/frmPerustiedot.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/kuorenkytkennat.h"

#include <QDir>
#include <functional>

namespace testtuki {

inline const QString VelhonOtsikko = QStringLiteral("KOLVEK LASKUTUS - Acme Oy");

// Pages without a driver of their own have to be given one by the test, with hyvaksy, peru or
// vastaa. Just the settings window gets its accepting driver already in SetUp.
class Perustamisvelho : public testtuki::YritysluetteloTesti {
protected:
    void SetUp() override
    {
        YritysluetteloTesti::SetUp();
        // A fixed clock keeps the run independent of the day it is made on.
        asetaKello(12, 12, 2026, 10);
        kansio = yritys(QStringLiteral("acme"), QStringLiteral("Acme Oy"), QStringLiteral("EURO"));
        // Must be set before LuoOletusPerustiedot, which writes perus.oma into the company folder.
        kolvek::YritysKansio = kansio;
        kolvek::LuoOletusPerustiedot();
        kolvek::YritysNimi = QStringLiteral("Acme Oy");
        // The customer card file exists, the product card file not yet.
        kirjoitaTiedosto(kansio + QStringLiteral("asiakas.zoc"), "x");
        laskutus(QStringLiteral("acme.zeb"));
        laskutus(QStringLiteral("acme1.zeb"));
        // The recorders go in after this call, so they replace whatever it has put into the same
        // hooks. In the other order the wizard could reach the real services.
        kolvek::se_KytkeKuori();
        tallennaKoukut();
        hyvaksyPerustiedot();
    }

    void hyvaksyPerustiedot()
    {
        // The name is typed because the wizard pages must carry it in their caption, which vastaa
        // compares with VelhonOtsikko.
        vastaa(QStringLiteral("frmPerustiedot"), [](forms::Form& f) {
            auto& p = static_cast<kolvek::frmPerustiedot&>(f);
            p.txtNimi->setText(QStringLiteral("Acme Oy"));
            p.cmdOK->press();
        });
    }

    // Every service the wizard reaches, written down with its arguments.
    void tallennaKoukut()
    {
        kolvek::vml_AlustaVarastonmuutosloki.aseta([this] { kutsut << QStringLiteral("varastoloki"); });
        kolvek::AsetaSanat.aseta([this](const QString& t) { kutsut << QStringLiteral("sanat ") + t; });
        // Paths are written relative to the company folder, so the expected lines do not depend on
        // where the test's folders lie.
        kolvek::AvaaKortistoRs.aseta([this](const QString& k, const QString& t) {
            kutsut << QStringLiteral("avaa ") + QDir(kansio).relativeFilePath(k) + u' ' + t;
        });
        kolvek::LuoUusiTietokanta.aseta(
            [this](const QString& k) { kutsut << QStringLiteral("luo ") + QDir(kansio).relativeFilePath(k); });
        // Besides recording, it shows the frame as the real launcher would. Without that jatka()
        // would find no frame to press.
        kolvek::KaynnistaAsiakaskortisto.aseta([this](const QString& k, int jatka) {
            kutsut << QStringLiteral("asiakaskortisto ") + QDir(kansio).relativeFilePath(k) + u' '
                          + QString::number(jatka) + u' ' + kolvek::Tyovaihe;
            kehys(jatka);
        });
        kolvek::KaynnistaTuotekortisto.aseta([this](const QString& k, int jatka) {
            kutsut << QStringLiteral("tuotekortisto ") + QDir(kansio).relativeFilePath(k) + u' '
                          + QString::number(jatka) + u' ' + kolvek::Tyovaihe;
            kehys(jatka);
        });
        // Answers true without making a file, so the wizard goes on to invoice entry. kansio ends
        // in a slash, so cutting its length off the path leaves the bare file name.
        kolvek::LuoSaveTietokanta.aseta([this](const QString& t) {
            kutsut << QStringLiteral("luo laskutus ") + t.mid(kansio.size()) + u' '
                          + QString::number(kolvek::TyovaiheetKaytossa);
            return true;
        });
        kolvek::KaynnistaLaskunSyotto.aseta([this](const QString& t) {
            kutsut << QStringLiteral("laskunsyöttö ") + t.mid(kansio.size()) + u' ' + kolvek::Tyovaihe;
        });
    }

    // A billing database of the company, with no invoices.
    void laskutus(const QString& nimi)
    {
        jet::Database db = jet::CreateDatabase(kansio + nimi, kolvek::JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot ([Laskunnumero] LONG, [Päivämäärä] TEXT(20))"));
        db.Close();
    }

    // The card-file phase's frame as its launcher shows it.
    static void kehys(int jatka)
    {
        kolvek::frmMDI& f = forms::get<kolvek::frmMDI>();
        // The flag is -1 for true; with another value the panel stays hidden and jatka() fails.
        f.pnlJatka->setVisible(jatka == -1);
        f.Show();
    }

public:
    // "Jatka perustamista!" of the frame the card-file phase runs in.
    static void jatka()
    {
        auto* f = static_cast<kolvek::frmMDI*>(forms::findForm(QStringLiteral("frmMDI")));
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->pnlJatka->isVisible());
        f->cmdJatka->Click();
    }

    // The page's driver: checks its caption and bold step, then runs.
    void vastaa(const QString& sivu, std::function<void(forms::Form&)> ohjain)
    {
        forms::seams::setModalDriver(sivu, [this, sivu, ohjain](forms::Form& f) {
            sivut << sivu;
            // The settings window passes through here too but is no wizard page, so neither
            // caption nor step is checked for it.
            if (auto* s = dynamic_cast<kolvek::frmVelhoSivu*>(&f)) {
                EXPECT_EQ(f.caption(), VelhonOtsikko) << sivu.toStdString();
                // One character for each step label, X for bold: "-X--" is the second of four
                // steps.
                QString lihavat;
                for (forms::Label* l : s->lblVaihe)
                    lihavat += l->fontBold() ? u'X' : u'-';
                lihavoinnit << lihavat;
            }
            // Comes last, because the driver normally closes the page and its labels could not be
            // read any more.
            ohjain(f);
        });
    }
    // For pages derived from frmVelhoSivu alone, since the cast is not checked. The settings
    // window has hyvaksyPerustiedot instead.
    void hyvaksy(const QString& sivu)
    {
        vastaa(sivu, [](forms::Form& f) { static_cast<kolvek::frmVelhoSivu&>(f).cmdOK->press(); });
    }
    void peru(const QString& sivu)
    {
        vastaa(sivu, [](forms::Form& f) { static_cast<kolvek::frmVelhoSivu&>(f).cmdPeruuta->press(); });
    }

    // Shows the list on each call, so it cannot be used to ask whether the list is visible;
    // kausiluetteloNakyy does that without touching it.
    kolvek::frmVuodet& kausiluettelo()
    {
        kolvek::NaytaKausiluettelo(QString());
        return forms::get<kolvek::frmVuodet>();
    }

    QStringList tiedostot() const { return QDir(kansio).entryList(QDir::Files, QDir::Name); }

    // A list that is not loaded counts as not shown, which findForm tells without loading it.
    static bool kausiluetteloNakyy()
    {
        forms::Form* f = forms::findForm(QStringLiteral("frmVuodet"));
        return f && f->isVisible();
    }

    QString kansio;
    QStringList kutsut, sivut, lihavoinnit;
};

} // namespace testtuki
