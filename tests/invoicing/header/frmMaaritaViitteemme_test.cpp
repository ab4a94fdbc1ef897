// The reference rows' card-field dialog: its lists of the customer columns,
// the labels as the users know them, maarvmme.oma, and OK filling the
// reference rows from the customer the pick list stands on.

#include "invoicing/header/frmMaaritaViitteemme.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "invoicing/header/asiakashaku.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"

#include <QApplication>

using namespace kolvek;

namespace {

// Checks that OK in the card-field dialog saves the chosen column and copies that column of the
// current customer into the reference rows, both in Ots2Tiedot and in the grid.
class Viitteemme : public testtuki::LaskuTesti {};

TEST_F(Viitteemme, OkSavesTheChoiceAndFillsTheReferenceRowsFromTheCurrentCard)
{
    jet::Database kanta = jet::OpenDatabase(asiakaskortisto());
    kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite) VALUES ('100', 'Virta Oy', 'Katu 1')"));
    kanta.Close();
    frmLasku& l = forms::get<frmLasku>();
    l.Show();
    QApplication::processEvents();
    l.txtAsno->setText(QStringLiteral("100"));
    // The value is taken from the record this recordset stands on, so it is moved to one before
    // the dialog opens.
    forms::get<frmAsiakas>().datAsiakas->Recordset().MoveFirst();
    se_KytkeAsiakashaku();
    forms::seams::setModalDriver(QStringLiteral("frmMaaritaViitteemme"), [](forms::Form& f) {
        auto& d = static_cast<frmMaaritaViitteemme&>(f);
        EXPECT_EQ(d.caption(), "Mistä asiakaskortiston kentästä tuodaan tieto?");
        EXPECT_EQ(d.lblRivi(0)->caption(), "Vitteenne");
        EXPECT_EQ(d.lblRivi(1)->caption(), "Vitteemme");
        EXPECT_EQ(d.lblRivi(2)->caption(), "Toimitus");
        EXPECT_EQ(d.lblKentat->caption(), "saa arvon asiakaskortiston kentästä:");
        EXPECT_EQ(d.cboAkKentta(2)->listCount(), 5);
        // The blank first entry lets a reference row stay tied to no column.
        EXPECT_EQ(d.cboAkKentta(2)->list(0), "");
        // Box 2 belongs to reference row 2: Osoite chosen here is saved under the key
        // cboAkKentta(2), and the card's Katu 1 ends up in Ots2Tiedot[2][1].
        d.cboAkKentta(2)->setText(QStringLiteral("Osoite"));
        d.client()->grab().save(
            testtuki::kuvaPolku(QStringLiteral("laskunotsikko"), QStringLiteral("i19_frmMaaritaViitteemme.png")));
        d.cmdOK->press();
    });
    EXPECT_TRUE(NaytaMaaritaViitteemme());
    EXPECT_EQ(fe_LueIniHiljaa(yritysKansio() + QStringLiteral("maarvmme.oma"), QString(),
                              QStringLiteral("cboAkKentta(2)")),
              "Osoite");
    EXPECT_EQ(Ots2Tiedot[2][1].toString(), "Katu 1");
    // The grid's bookmark is the row number with a leading space, so " 2" is the same row as index
    // 2 of the array.
    EXPECT_EQ(l.grdOts2->Columns(1).cellText(vb::Variant(" 2")), "Katu 1");
    EXPECT_TRUE(Ots2Tiedot[0][1].isNull()) << "an untied row is left alone";
}

} // namespace
