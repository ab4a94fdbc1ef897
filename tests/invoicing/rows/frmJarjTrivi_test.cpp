// "Järjestä tuoterivit": the rows in the order of a field.

#include "invoicing/rows/frmJarjTrivi.h"

#include "platform/forms/seams.h"
#include "tuoteritesti.h"

using namespace kolvek;

namespace {

class JarjTrivi : public testtuki::TuoteriviTesti {};

TEST_F(JarjTrivi, ByNameDescendingReordersTheRows)
{
    luoTuotekortisto({}, false);
    // The quantities differ from row to row, so the result shows whether whole rows moved or only
    // their names.
    lisaaRivi(QStringLiteral("1"), QStringLiteral("Bulttisarja"), 1.0);
    lisaaRivi(QStringLiteral("2"), QStringLiteral("Aluslevy"), 2.0);
    lisaaRivi(QStringLiteral("3"), QStringLiteral("Öljy"), 3.0);
    frmLasku& lasku = avaa();
    frmJarjTrivi& f = forms::get<frmJarjTrivi>();
    EXPECT_EQ(f.caption(), "Järjestä tuoterivit");
    ASSERT_EQ(f.lstKentat->listCount(), 15);
    EXPECT_EQ(f.lstKentat->text(), "Tuotenumero");
    EXPECT_TRUE(f.optNouseva->value());
    f.show();
    forms::seams::screenshot(
        &f, testtuki::kuvaPolku(QStringLiteral("tuoterivit"), QStringLiteral("i18t_frmJarjTrivi.png")));
    // The list counts from 0: the product number is first and chosen at the start, and index 2 is
    // the name.
    f.lstKentat->setListIndex(2);
    f.optLaskeva->setValue(true);
    f.cmdOK->Click();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmJarjTrivi")), nullptr);
    // In falling order Ö comes before B and A, and each name still has the quantity it was added
    // with.
    EXPECT_EQ(rivit({QStringLiteral("Nimike"), QStringLiteral("Määrä")}),
              (QStringList{"Öljy|3", "Bulttisarja|1", "Aluslevy|2"}));
    // The grid has the same three rows, none lost or doubled, and its last heading is still in
    // place after the rows were laid anew.
    EXPECT_EQ(lasku.grdTuoterivit->approxCount(), 3);
    EXPECT_EQ(lasku.grdTuoterivit->Columns(13).caption(), "kp-tili");
    // Looks into the work database over a connection of its own: the table zzTuoterivit must not
    // be there once the sorting is done.
    jet::Database kanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
    QStringList taulut;
    for (int i = 0; i < kanta.TableDefs().Count(); ++i)
        taulut << kanta.TableDefs()(i).Name();
    EXPECT_FALSE(taulut.contains(QStringLiteral("zzTuoterivit"))) << taulut.join(u',').toStdString();
}

TEST_F(JarjTrivi, CancelLeavesTheRowsAsTheyAre)
{
    luoTuotekortisto({}, false);
    lisaaRivi(QStringLiteral("1"), QStringLiteral("B"), 1.0);
    lisaaRivi(QStringLiteral("2"), QStringLiteral("A"), 2.0);
    avaa();
    frmJarjTrivi& f = forms::get<frmJarjTrivi>();
    // A rising order by name would give A, B. The rows stay B, A, so choosing a field sorts
    // nothing before OK.
    f.lstKentat->setListIndex(2);
    f.cmdPeruuta->Click();
    EXPECT_EQ(rivit({QStringLiteral("Nimike")}), (QStringList{"B", "A"}));
}

} // namespace
