/*
 * Checks the financing forecast's dialog itself: what its fields hold on loading, where its browse
 * buttons start looking, and that a path picked with them leads to a forecast. A test reaches the
 * dialog in two ways. dialogi() gives the form without running anything, and the test unloads it
 * afterwards; aja() opens it from the ledger window's menu, fills it and presses its print button,
 * after which the choices are found saved. The company folder and the open billing database are
 * program-wide state that the dialog reads, so they have to be in place before it is loaded.
 */
#include "payments/forecast/ennustetesti.h"
#include "platform/forms/commondialog.h"
#include "platform/runtime/folders.h"
#include "support/kansiot.h"

#include <QDir>

namespace kolvek {
namespace {

class FrmRahoitusennuste : public testtuki::EnnusteTesti {
protected:
    frmRahoitusennuste& dialogi() { return forms::get<frmRahoitusennuste>(); }
};

// On load the saved state comes back; an empty billing path gets the open
// billing database, an empty purchase-ledger path stays empty.
TEST_F(FrmRahoitusennuste, LoadRestoresTheSavedStateAndFillsOnlyTheBillingPath)
{
    frmRahoitusennuste& d = dialogi();
    EXPECT_EQ(d.txtDbZeb->text(), LaskutusTietokannanPolku);
    EXPECT_EQ(d.txtDbZik->text(), QString());
    EXPECT_TRUE(d.optLaskuittain->value());
    EXPECT_TRUE(d.optPaperille->value());
    forms::Unload(d);

    // Each value differs from what the first load showed, so finding it again below can only come
    // from the saved state. The test creates no file for either path: the choices are kept even
    // when the run has nothing to forecast.
    aja([&](frmRahoitusennuste& f) {
        f.txtDbZeb->setText(yritysKansio() + QStringLiteral("muu.zeb"));
        f.txtDbZik->setText(ostoreskontra);
        f.optViikottain->setValue(true);
        f.optLeikepoydalle->setValue(true);
    });
    frmRahoitusennuste& taas = dialogi();
    EXPECT_EQ(taas.txtDbZeb->text(), yritysKansio() + QStringLiteral("muu.zeb"));
    EXPECT_EQ(taas.txtDbZik->text(), ostoreskontra);
    EXPECT_TRUE(taas.optViikottain->value());
    EXPECT_TRUE(taas.optLeikepoydalle->value());
    forms::Unload(taas);
    EXPECT_TRUE(raportit.isEmpty());
}

// The browse dialogs start in the company folder when it lies under the
// program's folder of that name, else in that folder of the program's drive
// (the workstation folder), else where the dialog would by itself.
TEST_F(FrmRahoitusennuste, BrowseStartsInTheProgramsFolderOfTheSideWhenThereIsOne)
{
    const QString hubraYritys = tilapaisKansio() + QStringLiteral("hubra/firma/");
    QDir().mkpath(hubraYritys);
    const QString asemanPelvo = vb::withSlash(vb::mapPath(QStringLiteral("c:\\pelvo")));
    const QString asemanHubra = vb::withSlash(vb::mapPath(QStringLiteral("c:\\hubra")));
    // Each case gives the side browsed, the company folder, a drive folder to create beforehand
    // and the expected start folder. The billing side goes by hubra and the purchase side by
    // pelvo, so in the last case a company under hubra is no help to the purchase side and the
    // start folder stays empty.
    const struct {
        bool zik;
        QString yritys;
        QString luotava;
        QString alku;
    } tapaukset[] = {
        {false, hubraYritys, {}, hubraYritys},
        {false, yritysKansio(), asemanHubra, vb::mapPath(QStringLiteral("c:\\hubra"))},
        {false, yritysKansio(), {}, {}},
        {true, tilapaisKansio() + QStringLiteral("pelvo/firma/"), {}, tilapaisKansio() + QStringLiteral("pelvo/firma/")},
        {true, yritysKansio(), asemanPelvo, vb::mapPath(QStringLiteral("c:\\pelvo"))},
        {true, hubraYritys, {}, {}},
    };
    for (const auto& t : tapaukset) {
        // Both drive folders go before each case, since an earlier one may have made them: the
        // second case creates the hubra folder and the third expects none.
        QDir(asemanHubra).removeRecursively();
        QDir(asemanPelvo).removeRecursively();
        QDir().mkpath(t.yritys);
        if (!t.luotava.isEmpty())
            QDir().mkpath(t.luotava);
        YritysKansio = t.yritys;
        frmRahoitusennuste& d = dialogi();
        // The cancel has to be waiting before the click, which opens the file dialog at once. A
        // cancelled dialog is still recorded with the settings it was shown with.
        forms::seams::nextCancel();
        (t.zik ? d.cmdSelaaZik : d.cmdSelaaZeb)->Click();
        const forms::seams::DialogShown n = forms::seams::dialogsShown().back();
        EXPECT_EQ(n.initDir, t.alku) << t.yritys.toStdString() << " " << t.zik;
        EXPECT_EQ(n.kind, QStringLiteral("open"));
        EXPECT_EQ(n.fileName, QString());
        EXPECT_EQ(n.flags, 4100);
        EXPECT_EQ(n.title, t.zik ? QStringLiteral("Valitse ostoreskontra-aineisto")
                                 : QStringLiteral("Valitse laskutustietokanta"));
        EXPECT_EQ(n.filter, t.zik ? QStringLiteral("Ostoreskontrat (*.zik)|*.zik||")
                                  : QStringLiteral("Laskutustietokannat (*.zeb)|*.zeb||"));
        EXPECT_EQ(n.defaultExt, t.zik ? QStringLiteral("zik") : QStringLiteral("zeb"));
        forms::Unload(d);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// A chosen path goes into the box in lower case; on a case-sensitive file
// system the forecast still finds the file behind it. Cancel changes nothing.
TEST_F(FrmRahoitusennuste, ALowerCasedChosenPathStillFindsItsFile)
{
    // Capitals in both the folder and the file name, so that the lower-cased path differs from the
    // real one in more than its last part.
    const QString kansio = yritysKansio() + QStringLiteral("Pelvo/");
    QDir().mkpath(kansio);
    // Set before osto(), which creates the purchase ledger at this path when it is not there yet.
    ostoreskontra = kansio + QStringLiteral("Ostot.ZIK");
    osto(QStringLiteral("Myyjä X"), QStringLiteral("5.3.2025"), 40.00);
    myynti(QStringLiteral("Asiakas A"), QStringLiteral("5.3.2025"), 100.10);

    aja([&](frmRahoitusennuste& d) {
        forms::seams::nextFile(ostoreskontra);
        d.cmdSelaaZik->Click();
        EXPECT_EQ(d.txtDbZik->text(), ostoreskontra.toLower());
        forms::seams::nextCancel();
        d.cmdSelaaZik->Click();
        EXPECT_EQ(d.txtDbZik->text(), ostoreskontra.toLower());
        d.optPaivittain->setValue(true);
        d.optLeikepoydalle->setValue(true);
    });
    // Sale and purchase fall on the same day and share a row: 100,1 in, 40 out, a difference of
    // 60,1 and, as this is the first row, the same running forecast. The billing path was never
    // typed in, so the sale also shows that the default path was used.
    EXPECT_EQ(forms::clipboardGetText(), QStringLiteral("5.3.2025\t100,1\t40\t60,1\t60,1\r\n"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(FrmRahoitusennuste, ScreenshotOfTheDialog)
{
    const QString kansio = testtuki::kuvaKansio(QStringLiteral("rahoitusennuste"));
    if (kansio.isEmpty())
        GTEST_SKIP() << "KOLVEK_KUVAT is not set";
    // Only text for the picture: the print button is not pressed, so no file is needed at this
    // path.
    ostoreskontra = QStringLiteral("/home/toimisto/pelvo/firma/ostot.zik");
    frmRahoitusennuste& d = dialogi();
    d.txtDbZik->setText(ostoreskontra);
    d.Show();
    // Lets the window handle its pending events, painting among them, before the picture is taken.
    QApplication::processEvents();
    d.grab().save(kansio + QStringLiteral("frmRahoitusennuste.png"));
    forms::Unload(d);
}

} // namespace
} // namespace kolvek
