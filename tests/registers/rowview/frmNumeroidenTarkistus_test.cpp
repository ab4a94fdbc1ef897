// The number-check dialog: its two boxes in numtark.oma, Cancel writing
// nothing, and how the checks read the file.

#include "registers/rowview/frmNumeroidenTarkistus.h"

#include "platform/forms/seams.h"
#include "registers/cardfiles/kortistotesti.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"

#include <QApplication>
#include <QDir>

using namespace kolvek;

namespace {

// The dialog is driven from inside by a modal driver and judged from outside once it has closed:
// by the text stored in numtark.oma and by what fe_NumeroidenTarkistusPaalla makes of that text.
// SetUp connects the hook that valitse opens the dialog through, and tiedosto names the one file
// that the dialog, the checks and the tests share.
class NumeroidenTarkistus : public testtuki::KortistoTesti {
protected:
    void SetUp() override
    {
        KortistoTesti::SetUp();
        se_KytkeNumeroidenTarkistus();
    }

    QString tiedosto() const { return yritysKansio() + QStringLiteral("numtark.oma"); }

    // Opens the dialog through the invoice window's hook, checks what it
    // shows, sets the boxes and presses OK or Cancel.
    void valitse(int asiakas, int tuote, bool ok, int naytettyAsiakas, int naytettyTuote, const QString& kuva = {})
    {
        // The driver has to be in place before the dialog is shown, because it runs while the
        // modal call is still waiting. It captures by value, so it holds its own copies of the
        // arguments.
        forms::seams::setModalDriver(QStringLiteral("frmNumeroidenTarkistus"), [=](forms::Form& f) {
            auto& d = static_cast<frmNumeroidenTarkistus&>(f);
            EXPECT_EQ(d.caption(), "Numeroiden tarkistus");
            EXPECT_EQ(d.chkAsiakasnumero->value(), naytettyAsiakas);
            EXPECT_EQ(d.chkTuotenumero->value(), naytettyTuote);
            d.chkAsiakasnumero->setValue(asiakas);
            d.chkTuotenumero->setValue(tuote);
            // The picture is taken after the boxes are set and before the button is pressed, so it
            // shows the new values. Pending events are handled first to let the boxes repaint.
            if (!kuva.isEmpty() && QDir().mkpath(QFileInfo(kuva).path())) {
                QApplication::processEvents();
                d.grab().save(kuva);
            }
            (ok ? d.cmdOK : d.cmdPeruuta)->press();
        });
        EXPECT_TRUE(NaytaNumeroidenTarkistus());
    }
};

TEST_F(NumeroidenTarkistus, OkKeepsBothBoxesAndTheDialogOpensWithThem)
{
    // Nothing saved yet: both boxes as the design leaves them.
    const QString kansio = testtuki::kuvaKansio(QStringLiteral("rivitila"));
    // With no file the dialog shows 0 and 0, although the checks count a missing value as on. The
    // two readings differ until OK has written both values.
    valitse(0, 1, true, 0, 0, kansio.isEmpty() ? QString() : kansio + QStringLiteral("frmNumeroidenTarkistus.png"));
    EXPECT_EQ(fe_LueIniHiljaa(tiedosto(), QString(), QStringLiteral("chkAsiakasnumero")), "0");
    EXPECT_EQ(fe_LueIniHiljaa(tiedosto(), QString(), QStringLiteral("chkTuotenumero")), "1");
    EXPECT_FALSE(fe_NumeroidenTarkistusPaalla(QStringLiteral("chkAsiakasnumero")));
    EXPECT_TRUE(fe_NumeroidenTarkistusPaalla(QStringLiteral("chkTuotenumero")));

    valitse(1, 0, true, 0, 1);
    EXPECT_TRUE(fe_NumeroidenTarkistusPaalla(QStringLiteral("chkAsiakasnumero")));
    EXPECT_FALSE(fe_NumeroidenTarkistusPaalla(QStringLiteral("chkTuotenumero")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(NumeroidenTarkistus, CancelLeavesTheFileAsItWas)
{
    // The stored pair 1 and 0 is the opposite of the 0 and 1 set before Cancel, so a write of
    // either box would change the bytes compared below.
    const QByteArray ennen = "chkAsiakasnumero = 1\r\nchkTuotenumero = 0\r\n";
    kirjoitaTiedosto(tiedosto(), ennen);
    valitse(0, 1, false, 1, 0);
    EXPECT_EQ(lueTiedosto(tiedosto()), ennen);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(NumeroidenTarkistus, ACheckIsOnUnlessItsValueIsExactlyZero)
{
    struct Tapaus {
        const char* sisalto;   // nullptr: no file
        bool asiakas;
        bool tuote;
    };
    // The stored text is compared, not its number: "00" and an empty value leave a check on, and
    // so does "False". A file naming one check leaves the other on.
    const QList<Tapaus> tapaukset = {
        {nullptr, true, true},
        {"chkTuotenumero = 0\r\n", true, false},
        {"chkAsiakasnumero = 0\r\nchkTuotenumero = 1\r\n", false, true},
        {"chkAsiakasnumero = 00\r\nchkTuotenumero = \r\n", true, true},
        {"chkAsiakasnumero = False\r\n", true, true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.sisalto ? t.sisalto : "no file");
        // A file left by the case before would otherwise be read in the case that has none.
        QFile::remove(tiedosto());
        if (t.sisalto)
            kirjoitaTiedosto(tiedosto(), QByteArray(t.sisalto));
        EXPECT_EQ(fe_NumeroidenTarkistusPaalla(QStringLiteral("chkAsiakasnumero")), t.asiakas);
        EXPECT_EQ(fe_NumeroidenTarkistusPaalla(QStringLiteral("chkTuotenumero")), t.tuote);
    }
}

} // namespace
