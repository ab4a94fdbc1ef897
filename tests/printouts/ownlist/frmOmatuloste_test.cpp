// "Omatulosteen määrittely" on its own: the entries and defaults it opens
// with, the total of the column widths and the heading a chosen field gives.
// KOLVEK_KUVAT=<folder> keeps a picture of the dialog in <folder>/omatuloste/.

#include "printouts/ownlist/frmOmatuloste.h"

#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/values/pyoristys.h"
#include "support/kansiot.h"
#include "support/tulostustesti.h"

#include <QApplication>

using namespace kolvek;

namespace {

// The three columns of Tuotteet are there for their names: they become the choices in the field
// lists. The table stays empty because these tests set up the dialog and never print from it.
class Omatulosteenmaarittely : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        db = jet::CreateDatabase(yritysKansio() + QStringLiteral("lista.zoc"), JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE [Tuotteet] (Tuotenumero TEXT (20), Nimike TEXT (60), Myyntihinta DOUBLE)"));
    }
    void TearDown() override
    {
        // The dialog was given a recordset of this database, so the forms are discarded before the
        // database closes.
        forms::detail::discardAllForms();
        db.Close();
        TulostusTesti::TearDown();
    }

    // Gives the dialog its field lists without showing it, so the tests can set and read its
    // controls directly and no modal loop has to be answered.
    frmOmatuloste& avaa()
    {
        frmOmatuloste& f = forms::get<frmOmatuloste>();
        f.LisaaKentat(db.OpenRecordset(QStringLiteral("Tuotteet"), jet::dbOpenDynaset));
        return f;
    }

    jet::Database db;
};

TEST_F(Omatulosteenmaarittely, OpensWithTheFieldsTheNineEntriesAndTheDefaults)
{
    frmOmatuloste& f = avaa();
    EXPECT_EQ(f.caption(), QStringLiteral("Omatulosteen määrittely"));
    const QStringList ohjeet = {"vasemmalle tasaus",         "oikealle tasaus",
                                "päivämäärämuoto",           "1 desim., ei yhteenlaskua",
                                "2 desim., ei yhteenlaskua", "kokonaisluku, yhteenlasku",
                                "1 desim., yhteenlasku",     "2 desim., yhteenlasku",
                                "yhteenlasku"};
    const QStringList koodit = {"v;", "o;", "p;", "y;", "r;", "0;", "0.0;", "0.00;", ".;"};
    // The dialog has ten column rows, 0 to 9. The trace adds the row number to a failure, as the
    // same checks run for each of them.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        QStringList kentat, saadut;
        for (int k = 0; k < f.lstKentta(i)->listCount(); ++k)
            kentat << f.lstKentta(i)->list(k);
        // The empty first entry shifts the fields by one: list index 1 is Tuotenumero, 2 is Nimike
        // and 3 is Myyntihinta. The tests that choose by index rely on this.
        EXPECT_EQ(kentat, (QStringList{"", "Tuotenumero", "Nimike", "Myyntihinta"}));
        for (int k = 0; k < f.lstTabOhje(i)->listCount(); ++k)
            saadut << f.lstTabOhje(i)->list(k);
        EXPECT_EQ(saadut, ohjeet);
        EXPECT_EQ(f.lstTabOhje(i)->listIndex(), -1);
    }
    // The codes stand in the same order as the entries above, so the list index is the link
    // between them: index 7, "2 desim., yhteenlasku", gives "0.00;". Index -1, a row without a
    // choice, gives the bare separator.
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(fe_TabOhjeenKoodi(k), koodit[k]) << k;
    EXPECT_EQ(fe_TabOhjeenKoodi(-1), QStringLiteral(";"));
    EXPECT_EQ(f.txtFonttikoko->text(), QStringLiteral("10"));
    // ScaleWidth answers in the current scale mode, so centimetres are set before it is read. The
    // caption is the width less 1.5 cm, rounded with KaksDes: a width of 19 would show as 17,5.
    printer::Printer().setScaleMode(printer::vbCentimeters);
    const double leveys = printer::Printer().ScaleWidth() - 1.5;
    EXPECT_GT(leveys, 15);
    EXPECT_EQ(f.pnlKirjoittimenLeveys->caption(), vb::CStr(KaksDes(leveys)));
    EXPECT_FALSE(printer::Printer().FontTransparent());
    EXPECT_EQ(f.cmdOK->caption(), QStringLiteral("&Tulosta"));
    EXPECT_EQ(f.cmdTestituloste->caption(), QStringLiteral("T&estituloste"));
    EXPECT_EQ(f.cmdTallenna->caption(), QStringLiteral("T&allenna"));
    EXPECT_EQ(f.cmdPeruuta->caption(), QStringLiteral("&Peruuta"));

    const QString kansio = testtuki::kuvaKansio(QStringLiteral("omatuloste"));
    if (!kansio.isEmpty()) {
        // The sample values come after the checks of the defaults, so keeping a picture cannot
        // change what those checks see.
        f.lstKentta(0)->setListIndex(1);
        f.lstKentta(1)->setListIndex(2);
        f.lstKentta(2)->setListIndex(3);
        f.txtOtsikko(2)->setText(QStringLiteral("Hinta €"));
        for (int i : {0, 1, 2})
            f.txtLeveys(i)->setText(QStringList{"3", "8", "2,5"}[i]);
        f.lstTabOhje(0)->setListIndex(0);
        f.lstTabOhje(1)->setListIndex(0);
        f.lstTabOhje(2)->setListIndex(7);
        f.txtMenuNimi->setText(QStringLiteral("Hinnasto"));
        f.txtPaaotsikko->setText(QStringLiteral("Hinnasto 2027"));
        f.txtOtsikko2->setText(QStringLiteral("Hinnat sisältävät arvonlisäveron"));
        f.Show();
        QApplication::processEvents();
        f.grab().save(kansio + QStringLiteral("frmOmatuloste.png"));
    }
}

TEST_F(Omatulosteenmaarittely, TheTotalWidthCountsEachUsedColumnWithItsGap)
{
    struct Tapaus {
        QStringList leveydet;
        const char* yhteensa;
    };
    // A positive width adds itself and a gap of 0.1: 4 + 0.1 + 3 + 0.1 = 7.2, while the 0 adds
    // nothing, not even a gap. In the second case only 1,5 and 2.5 count, giving 4.2; the blank,
    // the negative and the letters are passed over. Comma and point both work as the decimal mark.
    const Tapaus tapaukset[] = {
        {{"4", "3", "0"}, "7,2"},
        {{"1,5", "", "-2", "abc", "2.5"}, "4,2"},
        {{}, "0"},
    };
    for (const Tapaus& t : tapaukset) {
        frmOmatuloste& f = avaa();
        for (int i = 0; i < t.leveydet.size(); ++i)
            f.txtLeveys(i)->setText(t.leveydet[i]);
        // With no widths to set, an empty text goes to the last row, and the total has to read 0
        // and not stay blank.
        if (t.leveydet.isEmpty())
            f.txtLeveys(9)->setText(QString());
        EXPECT_EQ(f.pnlLeveysYhteensa->caption(), QString::fromLatin1(t.yhteensa)) << t.leveydet.join(u' ').toStdString();
        // The next case needs a new dialog. Otherwise the widths 1,5 and 2.5 of the second case
        // would still be there in the third, which expects 0.
        forms::Unload(f);
    }
}

TEST_F(Omatulosteenmaarittely, AChosenFieldFillsOnlyAnEmptyHeading)
{
    frmOmatuloste& f = avaa();
    f.txtOtsikko(1)->setText(QStringLiteral("Tuote"));
    // Both rows choose Nimike. Row 0 has no heading and takes the field's name; row 1 was given
    // its heading beforehand and keeps it.
    f.lstKentta(0)->setListIndex(2);
    f.lstKentta(1)->setListIndex(2);
    EXPECT_EQ(f.txtOtsikko(0)->text(), QStringLiteral("Nimike"));
    EXPECT_EQ(f.txtOtsikko(1)->text(), QStringLiteral("Tuote"));
    // Another field later leaves the heading the first one gave.
    f.lstKentta(0)->setListIndex(3);
    EXPECT_EQ(f.txtOtsikko(0)->text(), QStringLiteral("Nimike"));
}

} // namespace
