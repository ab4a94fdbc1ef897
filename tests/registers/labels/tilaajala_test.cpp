// The subscriber file of a customer card file, written through the main
// window's save dialog, and the bank-line formatter that nothing calls.

#include "registers/labels/tilaajala.h"

#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/textfile.h"
#include "shared/state/ohjelmatila.h"

#include "../filtered/osakortistotesti.h"

using namespace kolvek;

namespace {

// The empty fixture only gives the tests of the save their own suite name; the helpers and
// KortistoRs come from what it includes.
class Tilaajala : public testtuki::OsakortistoTesti {};

TEST_F(Tilaajala, WritesOneUpperCasedLinePerCardSortedByPostOfficeAndAddress)
{
    // The three cards are expected back in the order 2, 1, 3, so a file written in the card file's
    // own order would fail.
    asiakaskortisto(3);
    const QString pitka = QStringLiteral("Äänekosken Öljy ja Kaasu Kauppa Oy"); // over 25
    KortistoRs.MoveLast();
    KortistoRs.Edit();
    KortistoRs(QStringLiteral("Nimi")).setValue(vb::Variant(pitka));
    KortistoRs.Update();
    const QString polku = tilapaisKansio() + QStringLiteral("lehti.001");
    // The dialog's answer and the expected box are set up before the call, since the save runs
    // through both before it returns.
    forms::seams::nextFile(polku);
    forms::seams::expectMessage(QStringLiteral("Tallennettu 3 kpl"));
    se_rsTallennaLakanaNyt(KortistoRs.Clone());

    const auto d = forms::seams::dialogsShown().last();
    EXPECT_EQ(d.kind, QStringLiteral("save"));
    EXPECT_EQ(d.title, QStringLiteral("Lehti:Tallennetaan 3kpl (Tilaajala, vaihtoehto 3)"));
    EXPECT_EQ(d.filter, QStringLiteral("tekstitiedosto (*.001)|*.001||"));
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("VALMIS"));

    // Passing true cuts a longer text as well as padding a shorter one. Four fields of 25 and the
    // line end make 102 characters. The long name is cut after "KAASU ", whose blank is its 25th
    // character.
    auto rivi = [](const QString& a, const QString& b, const QString& c, const QString& e) {
        return a.leftJustified(25, u' ', true) + b.leftJustified(25, u' ', true) + c.leftJustified(25, u' ', true)
               + e.leftJustified(25, u' ', true) + QStringLiteral("\r\n");
    };
    // 00100 HELSINKI first, then Tampere by postcode.
    const QString odotettu = rivi(QStringLiteral("ASIAKAS 2"), {}, QStringLiteral("KATU 2"), QStringLiteral("00100 HELSINKI"))
                             + rivi(QStringLiteral("ASIAKAS 1"), {}, QStringLiteral("KATU 1"), QStringLiteral("33101 TAMPERE"))
                             + rivi(QStringLiteral("ÄÄNEKOSKEN ÖLJY JA KAASU "), {}, QStringLiteral("KATU 3"),
                                    QStringLiteral("33103 TAMPERE"));
    // The comparison is of bytes: in code page 850 Ä and Ö take one byte each, so the columns stay
    // 25 bytes wide for Finnish names too.
    EXPECT_EQ(lueTiedosto(polku), vb::encode(odotettu, vb::CodePage::Oem850));
    EXPECT_EQ(lueTiedosto(polku).size(), 3 * 102);
}

TEST_F(Tilaajala, CancellingTheDialogSaysNothingWasSaved)
{
    asiakaskortisto(3);
    forms::seams::nextCancel();
    forms::seams::expectMessage(QStringLiteral("Ei tallennettu !"));
    se_rsTallennaLakanaNyt(KortistoRs.Clone());
    // One box in all means that the closing "VALMIS" box did not follow the cancelled save.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
}

TEST_F(Tilaajala, AnEmptySetHasNothingToSave)
{
    asiakaskortisto(0);
    const QString polku = tilapaisKansio() + QStringLiteral("tyhja.001");
    forms::seams::nextFile(polku);
    forms::seams::expectMessage(QStringLiteral("Ei tallennettavaa !"));
    se_rsTallennaLakanaNyt(KortistoRs.Clone());
    // A file name stood ready for the dialog, so the missing file shows that an empty set does not
    // leave even an empty file behind.
    EXPECT_FALSE(QFile::exists(polku));
}

TEST(ViitesiirtoRivi, FormatsEachKindOfLine)
{
    QTemporaryDir kansio;
    const QString polku = kansio.path() + QStringLiteral("/ulos.txt");
    vb::TextFile ulos(polku, vb::TextFile::Output);
    // Positions 1-based as in the bank's record.
    auto rivi = [](std::initializer_list<std::pair<int, QString>> osat) {
        // Each text overwrites as many blanks as it is long, so the record keeps its 90 characters
        // and later positions do not shift. Position 90 is index 89, the last one.
        QString r(90, u' ');
        for (const auto& [alku, teksti] : osat)
            r.replace(alku - 1, teksti.size(), teksti);
        return r;
    };
    struct Tapaus {
        QString rivi;
        QString odotettu;
    };
    // The first character picks the format. Dates turn from 260305 into 5.3.2026, amounts are in
    // cents, so 0000012550 gives 125,50, and leading zeros fall off the reference and the counts.
    // The header of seven characters ends after its date, and its result after the first comma. An
    // unknown kind and an empty line come back unchanged.
    const QList<Tapaus> tapaukset = {
        {rivi({{1, QStringLiteral("0")}, {2, QStringLiteral("260305")}, {14, QStringLiteral("PANKKI OY")},
               {24, QStringLiteral("123456789")}}),
         QStringLiteral("5.3.2026, PANKKI OY, 123456789")},
        {QStringLiteral("0261112"), QStringLiteral("12.11.2026, ")},
        {rivi({{1, QStringLiteral("3")}, {22, QStringLiteral("260102")}, {44, QStringLiteral("00000000000000012345")},
               {64, QStringLiteral("VIRTANEN MAT")}, {78, QStringLiteral("0000012550")}, {88, QStringLiteral("A")},
               {90, QStringLiteral("1")}}),
         QStringLiteral("VIRTANEN MAT 12345") + QString(16, u' ') + QStringLiteral("2.1.2026   A  1") + QString(6, u' ')
             + QStringLiteral("125,50")},
        {rivi({{1, QStringLiteral("9")}, {2, QStringLiteral("000003")}, {8, QStringLiteral("00000012550")},
               {19, QStringLiteral("000000")}, {25, QStringLiteral("00000000000")}, {36, QStringLiteral("000001")},
               {42, QStringLiteral("00000000100")}}),
         QStringLiteral("Tapahtumia 3 kpl, maksuja 125,50e, epäonnistuneita suoraveloituksia 1 kpl, 1,00e ")},
        {QStringLiteral("7 muu rivi"), QStringLiteral("7 muu rivi")},
        {QString(), QString()},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.rivi.toStdString());
        EXPECT_EQ(fe_ViitesiirtoRiviLuettavaksi(t.rivi, ulos), t.odotettu);
    }
    // Closed before it is read back, so that what the formatter wrote is in the file.
    ulos.close();
    EXPECT_EQ(vb::readTextFile(polku), QString(80, u'-') + QStringLiteral("\r\n")) << "the rule before the total only";
}

} // namespace
