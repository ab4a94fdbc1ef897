/*
 * Drives the dialog that chooses a separate invoice template for direct-debit customers, with its
 * copy, browse, save and cancel buttons. The choice is followed from the text box to the state
 * file in the company folder, and from there to the template that the invoice window's document
 * gets for a given customer. Copying fills the text box but stores nothing; only saving does, and
 * the printing part relies on the saved state.
 */
#include "einvoicing/directdebittemplate/frmMaaritaSuoraveloitusLomake.h"
#include "einvoicing/directdebit/suoraveloitustesti.h"

#include "invoicing/entry/frmLasku.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "printouts/documents/laskuntulostus.h"

#include <QDir>
#include <QFile>

using namespace kolvek;

namespace {

class SuoraveloitusLomake_ : public testtuki::SuoraveloitusTesti {
protected:
    void SetUp() override
    {
        // The fixture must be set up first, since the setting belongs to its company. The name has
        // no folder, and the tests place the file itself in the company folder, or leave it out.
        SuoraveloitusTesti::SetUp();
        asetaPerustieto(QStringLiteral("LOMAKESOVITUS"), QStringLiteral("lasku.lom"));
    }
    QString laskulomake() const { return yritysKansio() + QStringLiteral("lasku.lom"); }
    QStringList suoravelolomakkeet() const
    {
        return QDir(yritysKansio()).entryList({QStringLiteral("suoravelo*.lom")}, QDir::Files, QDir::Name);
    }
};

// With numbers 1 and 3 taken the copy becomes suoravelo2.lom: the gap is filled rather than the
// highest number raised, and neither existing file is overwritten.
TEST_F(SuoraveloitusLomake_, CopyTakesTheSmallestFreeNumberAndOpensItForEditing)
{
    kirjoitaTiedosto(laskulomake(), "@NIMIKE(*)\r\nloppu\r\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("suoravelo1.lom"), "1");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("suoravelo3.lom"), "3");
    auto& f = forms::get<frmMaaritaSuoraveloitusLomake>();
    f.cmdKopioi->press();
    const QString kopio = yritysKansio() + QStringLiteral("suoravelo2.lom");
    EXPECT_EQ(lueTiedosto(kopio), QByteArray("@NIMIKE(*)\r\nloppu\r\n"));
    EXPECT_EQ(f.txtSvLomake->text(), kopio);
    // The copy is handed to Notepad at once. Its path may come as the target or as an argument, so
    // both are accepted below.
    const QList<forms::seams::Started> ohjelmat = forms::seams::started();
    ASSERT_EQ(ohjelmat.size(), 1);
    EXPECT_EQ(ohjelmat[0].kind, QStringLiteral("notepad"));
    EXPECT_TRUE(ohjelmat[0].target.contains(QStringLiteral("suoravelo2.lom"))
                || ohjelmat[0].arguments.contains(kopio));
    // Stored only by "&Tallenna".
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("svlomake.oma")));
}

// Nothing may follow from a failed copy: no new template, no started program, no text in the box.
// The user gets a message, and no error report is made.
TEST_F(SuoraveloitusLomake_, MissingInvoiceTemplateIsNotCopied)
{
    // A folder set as the template, though it holds one, is missing too.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lomakkeet/lasku.lom"), "@NIMIKE(*)\r\n");
    auto& f = forms::get<frmMaaritaSuoraveloitusLomake>();
    // The first path names a file that was never written. The second is an existing folder, so a
    // check that merely asks whether the path exists would let it through.
    for (const QString& lomake : {laskulomake(), yritysKansio() + QStringLiteral("lomakkeet/")}) {
        SCOPED_TRACE(lomake.toStdString());
        asetaPerustieto(QStringLiteral("LOMAKESOVITUS"), lomake);
        forms::seams::expectMessage(QStringLiteral("Laskulomakesovitusta ") + lomake + QStringLiteral(" ei löydy"));
        f.cmdKopioi->press();
        EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Ei voi kopioida"));
        EXPECT_TRUE(suoravelolomakkeet().isEmpty());
        EXPECT_TRUE(forms::seams::started().isEmpty());
        EXPECT_EQ(f.txtSvLomake->text(), QString());
        EXPECT_TRUE(raportit.isEmpty());
    }
}

// Follows one choice through the menu, the dialog, the state file and the document. The template
// is used when the choice is on and the customer's billing address holds an account number.
TEST_F(SuoraveloitusLomake_, SavedChoicePrintsDirectDebitCustomersThroughTheTemplate)
{
    const QString oma = kirjoitaTiedosto(yritysKansio() + QStringLiteral("suoravelo1.lom"), "Suoraveloitus\r\n");
    // Ten digits are taken for an account number and nine are not, so these two customers lie on
    // either side of the limit.
    lisaaMaksaja(QStringLiteral("610"), QStringLiteral("Pitkä"), QStringLiteral("1234567890"));
    lisaaMaksaja(QStringLiteral("609"), QStringLiteral("Lyhyt"), QStringLiteral("123456789"));
    // The wiring comes before the invoice window is used, as the menu item chosen below depends on
    // it.
    se_KytkeSuoraveloitusLomake();
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    lasku.mnuMaaritaSuoraveloitusLomake->choose();
    auto& f = forms::get<frmMaaritaSuoraveloitusLomake>();
    EXPECT_TRUE(f.visible());
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.caption(), QStringLiteral("Suoraveloituksen laskulomakesovituksen määrittäminen"));
    forms::seams::nextFile(oma);
    f.cmdValitse->press();
    EXPECT_EQ(forms::seams::dialogsShown().last().title,
              QStringLiteral("Valitse suoraveloituslaskussa käytettävä lomakesovitus"));
    EXPECT_EQ(f.txtSvLomake->text(), oma.toLower());
    // The browser gave the path in lower case. The original spelling is put back because the
    // document's template is compared with it further down.
    f.txtSvLomake->setText(oma);
    f.chkSvLomake->setValue(1);
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("suoraveloitus")); !k.isEmpty())
        forms::seams::screenshot(&f, k + QStringLiteral("frmMaaritaSuoraveloitusLomake.png"));
    f.cmdTallenna->press();
    EXPECT_FALSE(f.visible());
    const QByteArray tila = lueTiedosto(yritysKansio() + QStringLiteral("svlomake.oma"));
    EXPECT_TRUE(tila.contains("chkSvLomake = 1\r\n"));
    // Kept relative to the company folder.
    EXPECT_TRUE(tila.contains(("txtSvLomake = " + QStringLiteral("suoravelo1.lom") + "\r\n").toUtf8()));

    const struct {
        const char* asiakas;
        bool oma;
    } tapaukset[] = {{"610", true}, {"609", false}, {"699", false}};
    // The customer with the template comes first, so the next two rows also show that the choice
    // does not stick to the window when the customer changes.
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.asiakas);
        lasku.txtAsno->setText(QString::fromLatin1(t.asiakas));
        EXPECT_EQ(AsiakirjaIkkunasta().lomakesovitus == oma, t.oma);
    }

    // Cancelling a changed dialog keeps the stored choice.
    lasku.mnuMaaritaSuoraveloitusLomake->choose();
    auto& g = forms::get<frmMaaritaSuoraveloitusLomake>();
    // The dialog comes up with the stored value, not with an empty box.
    EXPECT_EQ(g.chkSvLomake->value(), 1);
    g.chkSvLomake->setValue(0);
    g.cmdPeruuta->press();
    // The box was cleared before cancelling, so customer 610 still getting the template proves
    // that the stored choice is what counts.
    lasku.txtAsno->setText(QStringLiteral("610"));
    EXPECT_EQ(AsiakirjaIkkunasta().lomakesovitus, oma);
}

} // namespace
