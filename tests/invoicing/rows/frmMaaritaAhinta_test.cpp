// "Määritä kenttä, josta a-hinta otetaan": the fields of the two registers
// offered, the defaults, and the choice kept in ahinta.oma.

#include "invoicing/rows/frmMaaritaAhinta.h"

#include "rividialogitesti.h"

using namespace kolvek;

namespace {

using MaaritaAhinta = testtuki::RiviDialogiTesti;

// All entries in their order, chosen or not, so that a test can compare the whole list at once.
QStringList lista(const forms::ComboBox* b)
{
    QStringList rivit;
    for (int i = 0; i < b->listCount(); ++i)
        rivit << b->list(i);
    return rivit;
}

} // namespace

TEST_F(MaaritaAhinta, TheRegistersFieldsAreOfferedWithTheSalesPriceFirstChosen)
{
    auto& d = forms::get<frmMaaritaAhinta>();
    EXPECT_EQ(d.caption(), "Määritä kenttä, josta a-hinta otetaan");
    EXPECT_EQ(d.Label1->caption(), "Oletuksena a-hinta otetaan tuotekortiston kentästä");
    EXPECT_EQ(d.Label2->caption(), "Jos asiakaskortistossa on asiakkaalle määritelty ");
    EXPECT_EQ(d.Label3->caption(), "-kenttään jonkin tuotekortiston kentän nimi, niin käytä sitä. Tai lyhennetyt "
                                   "merkinnät:    1= Myyntihinta, 2= Myyntihinta2, 3= Myyntihinta3, 4= OVH");
    // No product card file yet: the columns of a new one.
    const QStringList tuote = lista(d.lstTkKentta);
    // The file is missing, yet the list has all 25 columns. The sales price is the seventh, index
    // 6, so the choice is not simply the first entry.
    EXPECT_EQ(tuote.size(), 25);
    EXPECT_EQ(tuote.value(6), "Myyntihinta");
    EXPECT_EQ(d.lstTkKentta->text(), "Myyntihinta");
    // The customer list opens with an empty entry, and that is the one chosen: by default no
    // customer field has a say in the price.
    EXPECT_EQ(lista(d.lstAkKentta), (QStringList{"", "Numero", "Nimi", "Lisänimi", "Osoite"}));
    EXPECT_EQ(d.lstAkKentta->listIndex(), 0);
    kuvaa(d);
}

TEST_F(MaaritaAhinta, TheChoiceIsSavedOnOkAndRestored)
{
    aja<frmMaaritaAhinta>([](frmMaaritaAhinta& d) {
        // The entry is chosen by its text, which has to be one of those in the list.
        d.lstTkKentta->setText(QStringLiteral("Myyntihinta3"));
        d.lstAkKentta->setText(QStringLiteral("Lisänimi"));
        d.cmdOK->press();
    });
    // Compared in Latin-1, as the ä of the field name is a single byte in the file.
    EXPECT_EQ(lueTiedosto(tiedosto("ahinta.oma")), QStringLiteral("lstTkKentta = Myyntihinta3\r\nlstAkKentta = Lisänimi\r\n").toLatin1());
    QString valittu;
    aja<frmMaaritaAhinta>([&](frmMaaritaAhinta& d) {
        valittu = d.lstTkKentta->text() + u'/' + d.lstAkKentta->text();
        // Index 0 is the empty entry. Had Cancel saved it, the customer field's line below would
        // have lost its name.
        d.lstAkKentta->setListIndex(0);
        d.cmdPeruuta->press();
    });
    EXPECT_EQ(valittu, "Myyntihinta3/Lisänimi");
    EXPECT_EQ(lueTiedosto(tiedosto("ahinta.oma")), QStringLiteral("lstTkKentta = Myyntihinta3\r\nlstAkKentta = Lisänimi\r\n").toLatin1());
}
