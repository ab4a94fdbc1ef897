// The serial invoice's instruction dialog: its lists hold the customer card
// file's columns, its file is kept in the company folder, and the buttons
// tell the run whether to go on.

#include "invoicing/options/frmSarjalaskunSelitemuodostus.h"

#include "invoicing/options/sarjatesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/runtime/folders.h"
#include "shared/settings/asetustiedostot.h"

using namespace kolvek;

namespace {

// Shows one dialog three times and judges each showing by Peruttu and by the contents of
// sarjseli.oma. The showings build on one another: the first writes the file with the save button,
// the second must find those values after the form has been unloaded, and the third changes a
// field and cancels, which must leave the file as it was.
class Selitemuodostus : public testtuki::SarjaTesti {};

} // namespace

TEST_F(Selitemuodostus, TheInstructionDialogListsTheCustomerColumnsAndKeepsItsFileInTheCompanyFolder)
{
    // Another current folder than the company's: the file still goes there.
    vb::setCurrentFolder(tilapaisKansio());
    nayta<frmSarjalaskunSelitemuodostus>([&](frmSarjalaskunSelitemuodostus& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Sarjalaskun tulostusohje"));
        for (const forms::ComboBox* c : {f.cbo1, f.cbo2, f.cbo3, f.cboAhinta, f.cboMaara})
            EXPECT_EQ(rivit(c), sarakkeet) << c->name().toStdString();
        EXPECT_EQ(f.cmdOK->caption(), QStringLiteral("&Laskuta"));
        EXPECT_EQ(f.cmdTallenna->caption(), QStringLiteral("&Tallenna"));
        f.chk1->setValue(1);
        f.cbo1->setText(QStringLiteral("Nimi"));
        f.cboAhinta->setText(QStringLiteral("Lisänimi"));
        kuva(f, QStringLiteral("frmSarjalaskunSelitemuodostus"));
        f.cmdTallenna->press();
    });
    // Saving alone gives the same -1 as cancelling, so the run does not go on; pressing cmdOK
    // below gives 0.
    EXPECT_EQ(Peruttu, -1);
    const QString tiedosto = yritysKansio() + QStringLiteral("sarjseli.oma");
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("cbo1")), QStringLiteral("Nimi"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("chk1")), QStringLiteral("1"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("cboAhinta")), QStringLiteral("Lisänimi"));
    EXPECT_FALSE(QFile::exists(tilapaisKansio() + QStringLiteral("sarjseli.oma")));

    // The form is unloaded so that the next showing has to fetch its values from the file and
    // cannot pass on what its controls still held.
    forms::Unload(forms::get<frmSarjalaskunSelitemuodostus>());
    nayta<frmSarjalaskunSelitemuodostus>([](frmSarjalaskunSelitemuodostus& f) {
        EXPECT_EQ(f.cbo1->text(), QStringLiteral("Nimi"));
        EXPECT_EQ(f.chk1->value(), 1);
        f.cboMaara->setText(QStringLiteral("Numero"));
        f.cmdOK->press();
    });
    EXPECT_EQ(Peruttu, 0);
    EXPECT_EQ(fe_LueIni(yritysKansio() + QStringLiteral("sarjseli.oma"), {}, QStringLiteral("cboMaara")),
              QStringLiteral("Numero"));

    // The file holds "Numero" for cboMaara here, so a cancel that saved "Nimi" would change the
    // bytes.
    const QByteArray ennen = lueTiedosto(tiedosto);
    nayta<frmSarjalaskunSelitemuodostus>([](frmSarjalaskunSelitemuodostus& f) {
        f.cboMaara->setText(QStringLiteral("Nimi"));
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(lueTiedosto(tiedosto), ennen);
}
