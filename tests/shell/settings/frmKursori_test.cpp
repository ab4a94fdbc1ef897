// "Kursorin asetukset": what the dialog shows, and that the cursor choice is
// kept in the company folder.

#include "shell/settings/frmKursori.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/seams.h"
#include "support/ohjelmatesti.h"

#include <QCoreApplication>
#include <QDir>

using namespace kolvek;

namespace {

// Opens the real dialog on a company folder of the test's own. Each opening goes through
// kursori(), which returns after the dialog has been closed.
class Kursoriasetukset : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
    }
    void TearDown() override
    {
        // Drops the driver, which would otherwise still answer for frmKursori in a later test.
        forms::seams::clearModalDriver(QStringLiteral("frmKursori"));
        OhjelmaTesti::TearDown();
    }

    // Opens the dialog once, first reads the loaded choice into the pointers given, then makes the
    // changes and closes with OK or Peruuta. A false laskOs or asno leaves its button alone and
    // does not clear it.
    void kursori(bool laskOs, bool asno, bool hyvaksy, bool* ladattuLaskOs = nullptr, bool* ladattuAsno = nullptr)
    {
        forms::seams::setModalDriver(QStringLiteral("frmKursori"), [=](forms::Form& lomake) {
            auto& f = static_cast<frmKursori&>(lomake);
            if (ladattuLaskOs)
                *ladattuLaskOs = f.optLaskOs->value();
            if (ladattuAsno)
                *ladattuAsno = f.optAsno->value();
            // Setting one button is enough to clear the other, as the third opening in the test
            // below shows: asno alone turns optLaskOs to False in the file.
            if (laskOs)
                f.optLaskOs->setValue(true);
            if (asno)
                f.optAsno->setValue(true);
            (hyvaksy ? f.cmdOK : f.cmdPeruuta)->press();
        });
        forms::get<frmKursori>().Show(forms::vbModal);
        // Carries out deletions that were posted for later, so that the next opening starts with a
        // new form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString kursoriOma() const { return yritysKansio() + QStringLiteral("kursori.oma"); }
};

} // namespace

TEST_F(Kursoriasetukset, TheDialogIsLaidOutAsDesigned)
{
    auto& c = forms::get<frmKursori>();
    EXPECT_EQ(c.caption(), QStringLiteral("Kursorin asetukset"));
    EXPECT_EQ(c.Frame1->caption(), QStringLiteral("Uudessa laskussa kursori palaa"));
    EXPECT_EQ(c.optLaskOs->caption(), QStringLiteral("asiakkaan nimi -taulukkoon"));
    EXPECT_EQ(c.optAsno->caption(), QStringLiteral("asiakasnumero-kenttään"));
    EXPECT_FALSE(c.optLaskOs->value());
    EXPECT_FALSE(c.optAsno->value());
    EXPECT_EQ(c.defaultButton(), c.cmdOK);
    EXPECT_EQ(c.cancelButton(), c.cmdPeruuta);

    // Pictures are taken only when the variable names a folder; otherwise the test leaves none.
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    if (!kansio.isEmpty()) {
        QDir().mkpath(kansio);
        forms::seams::screenshot(&c, kansio + QStringLiteral("/frmKursori.png"));
    }
}

TEST_F(Kursoriasetukset, TheCursorChoiceIsKeptInTheCompanyFolder)
{
    // Both start as true, so the false values expected below prove that the driver ran and read
    // the buttons.
    bool laskOs = true, asno = true;
    kursori(true, false, true, &laskOs, &asno);
    EXPECT_FALSE(laskOs);
    EXPECT_FALSE(asno);
    EXPECT_EQ(lueTiedosto(kursoriOma()), QByteArray("optLaskOs = True\r\noptAsno = False\r\n"));

    // Opens with the saved choice; Peruuta after a change keeps the file.
    kursori(false, true, false, &laskOs, &asno);
    EXPECT_TRUE(laskOs);
    EXPECT_FALSE(asno);
    EXPECT_EQ(lueTiedosto(kursoriOma()), QByteArray("optLaskOs = True\r\noptAsno = False\r\n"));

    // Nothing is read back here, so both pointers stay null. The dialog opens with the first
    // choice, as the cancelled change was not saved.
    kursori(false, true, true);
    EXPECT_EQ(lueTiedosto(kursoriOma()), QByteArray("optLaskOs = False\r\noptAsno = True\r\n"));
    // The file belongs to the company, so none may appear in the program folder.
    EXPECT_FALSE(QFile::exists(ohjelmaKansio() + QStringLiteral("kursori.oma")));
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}
