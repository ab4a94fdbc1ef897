// Quitting: the question, and the end of the work-session stamp that the
// company list leaves alone.

#include "shell/mainwindow/lopetus.h"

#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/database/aikaleima.h"
#include "shared/state/ohjelmatila.h"
#include "shell/companies/frmYritykset.h"
#include "shell/startup/yleisrutiinit.h"
#include "support/ohjelmatesti.h"

#include <QApplication>
#include <QLockFile>

using namespace kolvek;

namespace {

// A form whose one role is not to be the company list. It needs a constructor without arguments so
// that forms::get can create it.
class frmTyoikkuna : public forms::Form {
public:
    frmTyoikkuna() : Form(QStringLiteral("frmTyoikkuna")) {}
};

// Every test starts with an open stamp row for "beta" and quits from some active window. What is
// checked is the end request, the two exit flags and whether paattyi() still gives "-".
class Lopetus : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        AsetaKaynnistysarvot();
        asetaKello(12, 12, 2026, 8, 0);
        YritysKansio = yritysKansio();
        YritysNimi = QStringLiteral("beta");
        se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
    }
    // The end time of the company's only stamp row, "-" while it is open.
    QString paattyi() const
    {
        jet::Database db = jet::OpenDatabase(yritysKansio() + QStringLiteral("aikleima.oma"), false, true);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenSnapshot);
        // A null end time becomes "-", so the tests can tell an open row from an ended one by a
        // plain comparison.
        const QString arvo = rs(QStringLiteral("Päättyi")).Value().toStringOr(QStringLiteral("-"));
        db.Close();
        return arvo;
    }
    // Shows the list and makes it the active window, so that the quit starts from there. A later
    // forms::get returns this same form.
    static frmYritykset& lista()
    {
        frmYritykset& f = forms::get<frmYritykset>();
        f.Show();
        forms::detail::activate(&f);
        return f;
    }
    static constexpr const char* Kysymys = "Lopetetaanko Kolvek Laskutus?";
};

TEST_F(Lopetus, NoKeepsEverything)
{
    frmYritykset& f = lista();
    forms::seams::expectMessage(QString::fromUtf8(Kysymys), forms::vbNo);
    f.mnuTiedostoLopeta->choose();
    EXPECT_FALSE(forms::seams::endRequested());
    EXPECT_EQ(forms::findForm(QStringLiteral("frmYritykset")), &f);
    // The lock on the list database must still be held, because the list stays in use after "No".
    EXPECT_NE(YritysluettelonLukko, nullptr);
    // Both flags keep their 0; a "Yes" turns them to -1, as the next test shows.
    EXPECT_EQ(PoistutaanTietokannasta, 0);
    EXPECT_EQ(OhjelmaJatkuu, 0);
    EXPECT_EQ(paattyi(), QStringLiteral("-"));
}

TEST_F(Lopetus, YesFromTheCompanyListEndsWithoutAnEndStamp)
{
    // The lock's path is read before quitting, while the list and its data control are certain to
    // exist.
    const QString lukko = lista().dataNaytaYritykset->databaseName() + QStringLiteral(".lock");
    forms::seams::expectMessage(QString::fromUtf8(Kysymys), forms::vbYes);
    forms::get<frmYritykset>().mnuTiedostoLopeta->choose();
    EXPECT_TRUE(forms::seams::endRequested());
    // The row stays open even though the program ends: quitting from the list does not touch the
    // stamp.
    EXPECT_EQ(paattyi(), QStringLiteral("-"));
    EXPECT_EQ(PoistutaanTietokannasta, -1);
    EXPECT_EQ(OhjelmaJatkuu, -1);
    // The next copy may take the list database at once.
    QLockFile seuraava(lukko);
    // A wait of 0 makes the try fail immediately if the lock is still held, so the quit itself
    // must have released it.
    EXPECT_TRUE(seuraava.tryLock(0));
}

TEST_F(Lopetus, YesFromAWorkWindowEndsTheStamp)
{
    frmTyoikkuna& f = forms::get<frmTyoikkuna>();
    f.Show();
    forms::detail::activate(&f);
    forms::seams::expectMessage(QString::fromUtf8(Kysymys), forms::vbYes);
    // Called directly, since this form has no quit menu of its own.
    Lopeta();
    EXPECT_TRUE(forms::seams::endRequested());
    EXPECT_NE(paattyi(), QStringLiteral("-"));
}

} // namespace
