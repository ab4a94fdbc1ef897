// The two serial invoicing dialogs: their lists hold the customer card
// file's columns, their state files are kept in the company folder, and the
// buttons tell the run whether to go on.

#include "invoicing/options/frmSarjalaskunSelitemuodostus.h"
#include "invoicing/options/frmSarjalaskutusMonirivinen.h"
#include "invoicing/options/valintatesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "platform/runtime/folders.h"
#include "shared/settings/asetustiedostot.h"

using namespace kolvek;

namespace {

// Shows both serial invoicing dialogs modally, fills some fields, presses a button, and then
// compares Peruttu and the state file in the company folder with what the button should have done.
// Each test goes through the same path: accept or save, unload the form, show it again to see the
// values come back, and cancel with a changed field to see the file stay the same. The class adds
// the modal showing and the expected column list to the common option dialog fixture.
class Sarjalaskutus : public testtuki::ValintaTesti {
protected:
    // Hands aja() an opener that shows the form modally. The driver runs while the form is open
    // and must press a button that closes it, or Show() does not return. Lomake cannot be deduced
    // from a lambda, so callers name it.
    template<class Lomake>
    void nayta(const std::function<void(Lomake&)>& ajuri)
    {
        aja<Lomake>([] { forms::get<Lomake>().Show(forms::vbModal); }, ajuri);
    }

    // Collects the list's rows in order, empty ones included, so that one comparison covers
    // contents, order and count.
    static QStringList rivit(const forms::ComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->listCount(); ++i)
            r << c->list(i);
        return r;
    }

    // The expected rows start with an empty one, ahead of the column names.
    const QStringList sarakkeet{"", "Numero", "Nimi", "Lisänimi", "Osoite"};
};

} // namespace

TEST_F(Sarjalaskutus, TheInstructionDialogListsTheCustomerColumnsAndKeepsItsFileInTheCompanyFolder)
{
    // Another current folder than the company's: the file still goes there.
    vb::setCurrentFolder(tilapaisKansio());
    nayta<frmSarjalaskunSelitemuodostus>([&](frmSarjalaskunSelitemuodostus& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Sarjalaskun tulostusohje"));
        // The control's name goes into the failure message, as the loop would otherwise not tell
        // which of the five lists differs.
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
    // The save button closes the dialog but does not let the run go on: Peruttu is -1, as after a
    // cancel.
    EXPECT_EQ(Peruttu, -1);
    const QString tiedosto = yritysKansio() + QStringLiteral("sarjseli.oma");
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("cbo1")), QStringLiteral("Nimi"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("chk1")), QStringLiteral("1"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("cboAhinta")), QStringLiteral("Lisänimi"));
    EXPECT_FALSE(QFile::exists(tilapaisKansio() + QStringLiteral("sarjseli.oma")));

    // Without the unload the next showing could pass on values left in the controls rather than
    // read from the file.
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

    // Taken after the OK has saved "Numero", so the cancelled "Nimi" would show as a difference.
    const QByteArray ennen = lueTiedosto(tiedosto);
    nayta<frmSarjalaskunSelitemuodostus>([](frmSarjalaskunSelitemuodostus& f) {
        f.cboMaara->setText(QStringLiteral("Nimi"));
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(lueTiedosto(tiedosto), ennen);
}

TEST_F(Sarjalaskutus, TheMultiRowDialogHasTenRowsOfFivePairsAndKeepsThemInItsFile)
{
    nayta<frmSarjalaskutusMonirivinen>([&](frmSarjalaskutusMonirivinen& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Sarjalaskutus - monirivinen lasku asiakaskortistosta"));
        QStringList otsikot;
        // The five heading captions are gathered into one list, so a wrong order fails as well as
        // a wrong text.
        for (int s = 0; s < 5; ++s)
            otsikot << f.lblOtsikko(s)->caption();
        EXPECT_EQ(otsikot, QStringList({"Tuotenumero", "Nimike", "Määrä", "à-hinta", "alv-prosentti"}));
        EXPECT_EQ(f.lblRivi(0)->caption(), QStringLiteral("1"));
        EXPECT_EQ(f.lblRivi(9)->caption(), QStringLiteral("10"));
        EXPECT_EQ(rivit(f.lstTuoteno(0)), sarakkeet);
        EXPECT_EQ(rivit(f.lstAlvPros(9)), sarakkeet);
        EXPECT_EQ(f.cmdOK->caption(), QStringLiteral("&Sarjalaskuta"));
        f.lstSelite(0)->setText(QStringLiteral("Nimi"));
        f.txtTuoteno(0)->setText(QStringLiteral("100"));
        // Index 9 is the last row; together with the entries in row 0 it shows that both ends of
        // the grid are saved.
        f.txtAhinta(9)->setText(QStringLiteral("12,50"));
        kuva(f, QStringLiteral("frmSarjalaskutusMonirivinen"));
        f.cmdOK->press();
    });
    EXPECT_EQ(Peruttu, 0);
    const QString tiedosto = yritysKansio() + QStringLiteral("sarjamon.oma");
    // The row index is part of the key, which keeps the ten rows apart in a flat file.
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("lstSelite(0)")), QStringLiteral("Nimi"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("txtTuoteno(0)")), QStringLiteral("100"));
    EXPECT_EQ(fe_LueIni(tiedosto, {}, QStringLiteral("txtAhinta(9)")), QStringLiteral("12,50"));

    forms::Unload(forms::get<frmSarjalaskutusMonirivinen>());
    const QByteArray ennen = lueTiedosto(tiedosto);
    nayta<frmSarjalaskutusMonirivinen>([](frmSarjalaskutusMonirivinen& f) {
        EXPECT_EQ(f.lstSelite(0)->text(), QStringLiteral("Nimi"));
        EXPECT_EQ(f.txtAhinta(9)->text(), QStringLiteral("12,50"));
        // Changes a saved value, "12,50" to "1", so that a cancel which still wrote the file would
        // be noticed.
        f.txtAhinta(9)->setText(QStringLiteral("1"));
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(lueTiedosto(tiedosto), ennen);
}
