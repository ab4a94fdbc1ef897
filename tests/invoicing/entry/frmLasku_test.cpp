// The invoice entry window: its controls by name and place, and the
// document its load sets up.

#include "invoicing/entry/frmLasku.h"

#include "laskutesti.h"

using namespace kolvek;

namespace {

class Laskuikkuna : public testtuki::LaskuTesti {};

TEST_F(Laskuikkuna, LoadsWithItsControlsInTheirDesignedPlaces)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    EXPECT_EQ(lasku.caption(), "Laskun syöttö");
    struct Paikka {
        const char* nimi;
        int vasen, yla, leveys, korkeus;
    };
    const Paikka paikat[] = {
        {"txtAsno", 315, 420, 840, 300},        {"txtToimAsno", 315, 1875, 855, 300},
        {"pnlLaskOs", 1275, 60, 3555, 1470},    {"pnlToimOs", 1290, 1650, 3555, 1470},
        {"pnlOts1", 4950, 60, 3000, 2205},      {"pnlOts2", 4950, 2355, 3000, 765},
        {"pnlOts3", 1815, 3240, 3000, 765},     {"pnlOts4", 4950, 3240, 3000, 765},
        {"pnlSummat", 8040, 60, 2550, 1485},    {"SSFrame1", 8025, 1605, 2490, 885},
        {"lblAvoimet", 8190, 3465, 4605, 465},  {"pnlTuoterivit", 315, 4410, 6585, 2595},
    };
    for (const Paikka& p : paikat) {
        SCOPED_TRACE(p.nimi);
        forms::Control* c = lasku.control(QString::fromLatin1(p.nimi));
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(c->left(), p.vasen, 15);
        EXPECT_NEAR(c->top(), p.yla, 15);
        EXPECT_NEAR(c->width(), p.leveys, 15);
        EXPECT_NEAR(c->height(), p.korkeus, 15);
    }
    for (const char* nimi : {"grdLaskOs", "grdToimOs", "grdOts1", "grdOts2", "grdOts3", "grdOts4", "grdSummat",
                             "optLasku", "optKuitti", "optTilaus", "optLahete", "grdTuoterivit", "datTuoterivit",
                             "pnlMaaraYht", "pnlYhtMkYht", "pnlAleMkYht", "pnlNtoMkYht", "pnlAlvMkYht",
                             "pnlLoppusumma"})
        EXPECT_NE(lasku.control(QString::fromLatin1(nimi)), nullptr) << nimi;
    EXPECT_EQ(lasku.grdOts1->form(), &lasku);
}

TEST_F(Laskuikkuna, LoadShowsTheNewHeaderArraysInTheirGrids)
{
    OletusLaskupaiva = QStringLiteral("3.2.2025");
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    EXPECT_EQ(Ots1MR, 9);
    EXPECT_EQ(lasku.grdOts1->approxCount(), 9);
    EXPECT_EQ(lasku.grdOts1->Columns(0).cellText(vb::Variant(" 1")), "Päivämäärä");
    EXPECT_EQ(lasku.grdOts1->Columns(1).cellText(vb::Variant(" 1")), "3.2.2025");
    EXPECT_EQ(lasku.grdOts1->Columns(1).cellText(vb::Variant(" 2")), "14 vrk netto");
    EXPECT_EQ(lasku.grdLaskOs->approxCount(), 5);
    EXPECT_EQ(lasku.grdSummat->approxCount(), 6);
    EXPECT_EQ(lasku.grdOts3->Columns(0).cellText(vb::Variant(" 0")), "Lisätieto 1");
    EXPECT_EQ(lasku.grdOts4->Columns(0).cellText(vb::Variant(" 2")), "Lisätieto 6");
    EXPECT_EQ(lasku.grdTuoterivit->columnCount(), 15);
    EXPECT_TRUE(lasku.optLasku->value());
}

} // namespace
