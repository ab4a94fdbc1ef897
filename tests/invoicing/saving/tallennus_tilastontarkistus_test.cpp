// The sales counter check right after the entry window saved a document:
// the check rounds each scaled row as the save counted it, so a correctly
// counted card is never listed.

#include "invoicing/saving/tallennus.h"

#include "invoicing/saving/tallennustesti.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "registers/counters/tilastontarkistus.h"

using namespace kolvek;
using namespace testtuki;

namespace {

class Tarkistus : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        for (const char* numero : {"100", "200"}) {
            lisaaTuote(QString::fromLatin1(numero));
            jet::OpenDatabase(tuotekortisto())
                .Execute(QStringLiteral("UPDATE Tuotteet SET [Myyty kpl] = 0, [Myyty mk] = 0"));
        }
    }

    // The check from the product register, answering No to printing and
    // to the correction; the rows of its list.
    QStringList tarkista()
    {
        KortistoTila = QStringLiteral("tuote");
        KortistoTietokanta = tuotekortisto();
        KortistoLahdetaulu = QStringLiteral("Tuotteet");
        forms::seams::expectMessage(QStringLiteral("Tämän toiminnon suorittaminen saattaa kestää useita minuutteja. "
                                                   "Etenemistä voit seurata otsikkopalkkiin ilmestyvästä laskurista. "
                                                   "Jatketaanko?"),
                                    forms::vbYes);
        forms::seams::expectMessage(QStringLiteral("Tulostetaanko paperille?"), forms::vbNo);
        forms::seams::expectMessage(QStringLiteral("Korjataanko tuotekortisto automaattisesti?"), forms::vbNo);
        TarkistaMyyntitilastoNyt();
        jet::Recordset rs = jet::OpenDatabase(fe_TilastontarkistusKanta())
                                .OpenRecordset(QStringLiteral("SELECT Numero FROM Tilastontarkistus"),
                                               jet::dbOpenSnapshot);
        QStringList numerot;
        for (; !rs.Eof(); rs.MoveNext())
            numerot << vb::CStr(rs(0).Value());
        return numerot;
    }
};

TEST_F(Tarkistus, ACreditNoteWithInvoiceDiscountIsCheckedRightAfterItsSaveWithNothingListed)
{
    // −0.25 × 0.9 = −0.225 a row: the counters round it to −0.23.
    rivi(QStringLiteral("100"), -1, -0.25);
    rivi(QStringLiteral("200"), -1, -0.25);
    LaskeSummat();
    SummaTiedot[1][1] = vb::Variant(QStringLiteral("10"));
    LaskeLoppusummat(-1);
    ASSERT_EQ(vb::CStr(SummaTiedot[5][1]), QStringLiteral("-0,45"));
    TallennaLaskuNyt();
    ASSERT_EQ(TallennusPeruttu, 0);
    ASSERT_DOUBLE_EQ(tuote(QStringLiteral("100"), QStringLiteral("Myyty mk")), -0.23);
    ASSERT_DOUBLE_EQ(tuote(QStringLiteral("200"), QStringLiteral("Myyty kpl")), -1);

    EXPECT_TRUE(tarkista().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
