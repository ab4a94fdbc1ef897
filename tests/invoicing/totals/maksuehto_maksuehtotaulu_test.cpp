// A payment term added in the register's table "Maksuehdot" reaches invoice
// entry: typed as "#" and its code into the document's term, and as the
// code of a customer chosen in the customer pick list.

#include "invoicing/entry/frmLasku.h"
#include "invoicing/totals/maksuehto.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/keys.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "registers/rewrite/frmMaksuehdot.h"
#include "registers/rewrite/hinnoittelu.h"
#include "shared/state/koukut.h"

#include "../picklists/poimintatesti.h"

using namespace kolvek;

namespace {

class Maksuehtotaulusta : public testtuki::PoimintaTesti {
protected:
    void SetUp() override
    {
        PoimintaTesti::SetUp();
        vb::setNow(vb::DateSerial(2007, 3, 1) + 0.5);
        OletusLaskupaiva = QStringLiteral("1.3.2007");
        se_KytkeSummat();
        se_KytkeHinnoittelu();
        LaskeErapaiva.aseta(LaskeErapaivaNyt);
        AsiakkaanAlennusLaskulle.aseta([] {});
        // The customer register of the company is in use.
        KortistoTietokanta = asiakaskortisto();
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
    }

    void TearDown() override
    {
        forms::seams::clearModalDriver(QStringLiteral("frmMaksuehdot"));
        PoimintaTesti::TearDown();
    }

    // "5" "21 vrk netto" typed on the new-row line of "Maksuehdot" and
    // stored by "&OK".
    void lisaaEhto()
    {
        forms::seams::setModalDriver(QStringLiteral("frmMaksuehdot"), [](forms::Form& f) {
            auto& d = static_cast<frmMaksuehdot&>(f);
            forms::DataGrid& g = *d.grdMaksuehdot;
            QApplication::processEvents();
            g.setFocus();
            g.setRow(g.approxCount());
            g.setCol(0);
            forms::SendKeys(QStringLiteral("5{RIGHT}"), true);
            g.setCol(1);
            forms::SendKeys(QStringLiteral("21 vrk netto"), true);
            d.cmdOK->press();
        });
        NaytaMaksuehdot();
    }
};

TEST_F(Maksuehtotaulusta, ATermAddedInTheTableIsFoundByItsCodeTypedAsThePaymentTerm)
{
    lisaaEhto();
    frmLasku& l = avaaLasku();
    QApplication::processEvents();
    Ots1Tiedot[1][1] = vb::Variant("1.3.2007");
    l.grdOts1->Refresh();
    l.grdOts1->setFocus();
    l.grdOts1->setRow(2);
    l.grdOts1->setCol(1);
    forms::SendKeys(QStringLiteral("#5{ENTER}"), true);
    EXPECT_EQ(Ots1Tiedot[2][1].toString(), QStringLiteral("21 vrk netto"));
    EXPECT_EQ(vb::Format(Ots1Tiedot[3][1], QStringLiteral("d.m.yyyy")), QStringLiteral("22.3.2007"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Maksuehtotaulusta, ACustomerWithTheNewCodeBringsItsTermFromThePickList)
{
    lisaaEhto();
    jet::Database a = jet::OpenDatabase(asiakaskortisto());
    a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Maksuehto) VALUES ('1', 'Aalto', '5')"));
    a.Close();
    frmLasku& lasku = avaaLasku();
    SummaTiedot[5][1] = vb::Variant("100,00");
    frmAsiakas& f = avaaAsiakkaat();
    f.grdAsiakas->setRow(0);
    // The double click hands the customer's code to KasitteleMaksuehto.
    f.grdAsiakas->DblClick();
    EXPECT_EQ(lasku.txtAsno->text(), QStringLiteral("1"));
    EXPECT_EQ(Ots1Tiedot[2][1].toString(), QStringLiteral("21 vrk netto"));
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
