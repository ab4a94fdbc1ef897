// Field codes of the layout templates, printed on the PDF printer: the
// values of the document and the basic settings, the actions, logos,
// hooks of later printouts, the printer switch and unknown codes.

#include "printouts/documents/kenttakoodit.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/variant.h"
#include "printouts/documents/lomakesovitus.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"
#include "shell/settings/perustiedot.h"
#include "support/tulostustesti.h"

#include <QImage>

using namespace kolvek;

namespace {

// Prints layout codes one token at a time through TulostaMuuttuja and checks what the test printer
// recorded: texts, fonts, positions, pictures and job endings. The input is shared state, not
// arguments: the document arrays such as Ots1Tiedot and SummaTiedot, the run state in Tulostus,
// and settings written to perus.oma. SetUp must open the print job and blank the arrays first,
// because the tests fill in just the cells they need. Since the recording grows through a test, a
// check has to look at the newest operation or at the whole list in call order.
class Kenttakoodit : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        LuoOletusPerustiedot();
        ASSERT_TRUE(fe_AloitaTulostus());
        // These arrays are globals, so they are replaced for every test to keep values from
        // leaking between tests. The row counts are the limits for aseta: 9 rows in Ots1Tiedot
        // make row 8, the cash discount amount, the last one usable.
        LaskOsTiedot = tyhja(5);
        ToimOsTiedot = tyhja(5);
        Ots1Tiedot = tyhja(9);
        Ots2Tiedot = tyhja(3);
        Ots3Tiedot = tyhja(3);
        Ots4Tiedot = tyhja(3);
        SummaTiedot = tyhja(6);
        p().setCurrentX(5);
        p().setCurrentY(5);
    }
    void TearDown() override
    {
        // A test may have ended or discarded its job already, so the job is dropped only while one
        // is still open, and before the base class takes its own things down.
        if (p().jobOpen())
            p().KillDoc();
        TulostusTesti::TearDown();
    }

    // A row has two cells, and the value sits in the second, which is why aseta writes to column
    // 1.
    static Otsikkotiedot tyhja(int rivit) { return Otsikkotiedot(rivit, QList<vb::Variant>{vb::Variant(), vb::Variant()}); }
    static void aseta(Otsikkotiedot& t, int rivi, const QString& arvo) { t[rivi][1] = vb::Variant(arvo); }

    // The text one code printed ("<none>" when it printed nothing).
    static QString tulosta(const QString& token, const QString& omalomake = {})
    {
        // The recording still holds the texts of earlier codes, so the count before the call is
        // what tells a silent code from one that printed. When a code prints several texts, only
        // the last is returned.
        const qsizetype ennen = tekstit().size();
        TulostaMuuttuja(token, omalomake);
        const QStringList nyt = tekstit();
        if (nyt.size() == ennen)
            return QStringLiteral("<none>");
        return nyt.back();
    }

    void perus(const QString& avain, const QString& arvo)
    {
        // The key goes in without a section name. A test may write the same key again and expect
        // the next code to print the new value, as the account test does.
        se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), {}, avain, arvo);
    }
};

} // namespace

TEST_F(Kenttakoodit, DocumentAndTotalCodesPrintTheirValues)
{
    aseta(Ots1Tiedot, 0, QStringLiteral("1001"));
    // The # is a mark inside the payment term and must not reach the paper: "14 pv#netto" prints
    // as "14 pvnetto".
    aseta(Ots1Tiedot, 2, QStringLiteral("14 pv#netto"));
    aseta(Ots1Tiedot, 4, QStringLiteral("1234567890"));
    // The trailing spaces are there to be cut: the expected text ends at "viite".
    aseta(Ots2Tiedot, 1, QStringLiteral("Meidän viite   "));
    aseta(LaskOsTiedot, 3, QStringLiteral("00100 HELSINKI"));
    aseta(SummaTiedot, 5, QStringLiteral("1234,56"));
    // The cells are net, VAT and gross. The ALV2 codes read row 1, so the code's number is one
    // above the row: @ALV2PERUSTE gives 100,00 and @ALV2VERO 14,00. Row 6 holds the totals, from
    // which @ALVYHTBRUTTO gives 1234,56.
    AlvErittelyTaulukko[1] = {100.0, 14.0, 114.0};
    AlvErittelyTaulukko[6] = {1000.0, 234.56, 1234.56};
    Tulostus.SivunumeroNyt = 2;
    Tulostus.SivujaYhteensa = 3;
    // Some codes have both a name and a number and must print alike: @HSSUMMA and @13,
    // @LOPPUSUMMA_RY and @196, @RY and @197, @VRY and @195. @KASSA-ALENNUS gives a bare 0,00 here
    // because no discount is set; with one it prints a whole sentence.
    const struct {
        const char* token;
        const char* odotettu;
    } tapaukset[] = {
        {"@LASKUNNUMERO", "1001"},
        {"@TILAUSNUMERO", "1001"},
        {"@MAKSUEHTO", "14 pvnetto"},
        {"@VIITENUMERO", "12345 67890"},
        {"@VIITTEEMME", "Meidän viite"},
        {"@LASKUTUSPAIKKA", "00100 HELSINKI"},
        {"@LOPPUSUMMA", "1234,56"},
        {"@SIVUNUMERO", "Sivu 2(3)"},
        {"@HSSUMMA", "1234,56(sis alv 234,56)"},
        {"@13", "1234,56(sis alv 234,56)"},
        {"@ALV2PERUSTE", "100,00"},
        {"@ALV2VERO", "14,00"},
        {"@ALVYHTBRUTTO", "1234,56"},
        {"@ALV0TEKSTI", "ALV 0%"},
        {"@ALVTONTEKSTI", "AL-veroton"},
        {"@ALVYHTTEKSTI", "yhteensä"},
        {"@KASSA-ALENNUS", "0,00"},
        {"@RY", "EURO"},
        {"@LOPPUSUMMA_RY", "1234,56 EURO"},
        {"@196", "1234,56 EURO"},
        {"@197", "EURO"},
        {"@VRY", "mk"},
        {"@195", "mk"},
    };
    // Expected texts such as "Meidän viite" hold letters outside ASCII, so the literals must be
    // read as UTF-8.
    for (const auto& t : tapaukset)
        EXPECT_EQ(tulosta(QString::fromUtf8(t.token)), QString::fromUtf8(t.odotettu)) << t.token;
    // The rate comes from the basic settings, so the expected text is built from KANTA1 and not
    // fixed to one percentage.
    EXPECT_EQ(tulosta(QStringLiteral("@ALV1TEKSTI")), QStringLiteral("ALV ") + Perustieto(QStringLiteral("KANTA1")) + u'%');
    // The other currency: the same amount converted, two decimals.
    const QString vr = tulosta(QStringLiteral("@ALV2VERO_VR"));
    // The conversion gives a number with a decimal point, while the printout has two decimals and
    // a comma, hence the replacement.
    EXPECT_EQ(vr, QString::number(fe_yleisval(fe_VastaRahanaVariant(vb::Variant(14.0))), 'f', 2).replace(u'.', u','));
    // Without this check the test would also pass if the conversion left the amount as it was.
    EXPECT_NE(vr, QStringLiteral("14,00"));
    EXPECT_EQ(tulosta(QStringLiteral("@LOPPUSUMMA_VRY")),
              fe_VastaRahanaVariant(SummaTiedot[5][1]) + QStringLiteral(" mk"));
}

TEST_F(Kenttakoodit, TheReferenceIsGroupedInFivesFromTheRight)
{
    // Counting from the right leaves the short group first: the 12 digits of "123456789012" split
    // into 2, 5 and 5, and five digits get no space at all.
    const struct {
        const char* viite;
        const char* odotettu;
    } tapaukset[] = {{"1234567890", "12345 67890"}, {"123456789012", "12 34567 89012"}, {"12345", "12345"}, {"", "<none>"}};
    for (const auto& t : tapaukset) {
        aseta(Ots1Tiedot, 4, QString::fromLatin1(t.viite));
        const QString tulos = tulosta(QStringLiteral("@VIITENUMERO"));
        // For an empty reference both outcomes are accepted: no text at all, or a text that is
        // empty.
        EXPECT_TRUE(tulos == QString::fromLatin1(t.odotettu) || (tulos.isEmpty() && !*t.viite)) << t.viite;
    }
}

TEST_F(Kenttakoodit, TheCashDiscountCodesFollowTheDiscountAmount)
{
    aseta(SummaTiedot, 5, QStringLiteral("1234,56"));
    aseta(Ots1Tiedot, 7, QStringLiteral("20.1.2027"));
    aseta(Ots1Tiedot, 8, QStringLiteral("10,00"));
    // With a discount the code prints the sum left to pay, not the discount: 1234,56 - 10,00 = 1
    // 224,56. The discount itself comes from @KASSASUMMA.
    EXPECT_EQ(tulosta(QStringLiteral("@KASSA-ALENNUS")), QStringLiteral("Kassa-alennus = 1 224,56 euroa"));
    EXPECT_EQ(tulosta(QStringLiteral("@KASSA-ALE")), QStringLiteral("Kassa 10,00 ") + fe_Rahayksikko() +
                                                          QStringLiteral(" per 20.1.2027"));
    EXPECT_EQ(tulosta(QStringLiteral("@KASSAPÄIVÄ")), QStringLiteral("20.1.2027"));
    EXPECT_EQ(tulosta(QStringLiteral("@KASSASUMMA")), QStringLiteral("10,00"));
}

TEST_F(Kenttakoodit, AHashTokenEndsWhereItStoodAndAnAtTokenStartsThere)
{
    aseta(SummaTiedot, 5, QStringLiteral("1234,56"));
    p().setCurrentX(12);
    TulostaMuuttuja(QStringLiteral("#LOPPUSUMMA"), {});
    auto tekstit_ = toimet(printer::RecordedOp::Text);
    ASSERT_FALSE(tekstit_.empty());
    // x2 is the right edge of the text, so a # code is right-aligned to the print position. This
    // is what lines up amounts of different lengths in a column.
    EXPECT_NEAR(tekstit_.back().x2, 12, 0.02);
    // The position is set again so that the second code starts from the same point wherever the
    // first one left it.
    p().setCurrentX(12);
    TulostaMuuttuja(QStringLiteral("@LOPPUSUMMA"), {});
    tekstit_ = toimet(printer::RecordedOp::Text);
    EXPECT_NEAR(tekstit_.back().x, 12, 0.02);
}

TEST_F(Kenttakoodit, BillerCodesAreBoldAndHeadingCodesFourteenPointsThenTheBasicFontComesBack)
{
    perus(QStringLiteral("NIMI"), QStringLiteral("Laskuttaja Oy"));
    perus(QStringLiteral("HYVITYSLASKUTEKSTI"), QStringLiteral("HYVITYSLASKU"));
    // The negative total is what makes @LASKUTEKSTI print the credit note text from
    // HYVITYSLASKUTEKSTI.
    aseta(SummaTiedot, 5, QStringLiteral("-10,00"));
    TulostaMuuttuja(QStringLiteral("@LASKUTTAJANNIMI"), {});
    TulostaMuuttuja(QStringLiteral("@LASKUTEKSTI"), {});
    TulostaMuuttuja(QStringLiteral("@LOPPUSUMMA"), {});
    const auto t = toimet(printer::RecordedOp::Text);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, QStringLiteral("Laskuttaja Oy"));
    EXPECT_TRUE(t[0].font.bold);
    EXPECT_EQ(t[1].text, QStringLiteral("HYVITYSLASKU"));
    EXPECT_TRUE(t[1].font.bold);
    EXPECT_DOUBLE_EQ(t[1].font.size, 14);
    // The total is printed after the two styled codes, so its plain 10 points show that neither
    // bold nor the size of 14 carries over to the next code.
    EXPECT_FALSE(t[2].font.bold);
    EXPECT_DOUBLE_EQ(t[2].font.size, 10);
    EXPECT_FALSE(p().FontBold());
}

TEST_F(Kenttakoodit, PositionCodesMoveThePrintPositionAndPrintNothing)
{
    const double h = p().TextHeight(QStringLiteral("dq"));
    // The number in the code is in millimetres and the expected shift in centimetres, positive
    // down the page. @NOSTA5 takes 10 to 9.5, and a minus sign turns the direction, so @NOSTA-20
    // takes it to 12. Without a number the shift follows the text height h.
    const struct {
        const char* token;
        double siirto; // down, cm
    } tapaukset[] = {{"@NOSTA5", -0.5}, {"@NOSTA-20", 2.0}, {"@LASKE1", 0.1}, {"@LASKE-3", -0.3},
                     {"@NOSTA", -2.2 * h}, {"@10", -2.2 * h}, {"@9999", -1.8 * h}};
    for (const auto& t : tapaukset) {
        p().setCurrentY(10);
        EXPECT_EQ(tulosta(QString::fromLatin1(t.token)), QStringLiteral("<none>")) << t.token;
        EXPECT_NEAR(p().CurrentY(), 10 + t.siirto, 1e-9) << t.token;
    }
}

TEST_F(Kenttakoodit, ModeCodesSetTheRunState)
{
    // The steps build on each other: from an empty state @BOLD gives "2", @11 brings back the
    // empty state, and only then does the "2" after @BOLDOFF prove anything. Reordering them would
    // weaken the checks.
    Tulostus.LihavointiTila = QString();
    TulostaMuuttuja(QStringLiteral("@BOLD"), {});
    EXPECT_EQ(Tulostus.LihavointiTila, QStringLiteral("2"));
    TulostaMuuttuja(QStringLiteral("@11"), {});
    EXPECT_EQ(Tulostus.LihavointiTila, QString());
    TulostaMuuttuja(QStringLiteral("@BOLDOFF"), {});
    EXPECT_EQ(Tulostus.LihavointiTila, QStringLiteral("2"));
    TulostaMuuttuja(QStringLiteral("@VÄLISTYSOFF"), {});
    EXPECT_EQ(Tulostus.ValistysTila, QStringLiteral("2"));
    TulostaMuuttuja(QStringLiteral("@12"), {});
    EXPECT_EQ(Tulostus.ValistysTila, QString());
    TulostaMuuttuja(QStringLiteral("@EANPÄÄLLE"), {});
    EXPECT_TRUE(Tulostus.EanRiveille);
    TulostaMuuttuja(QStringLiteral("@EANPOIS"), {});
    EXPECT_FALSE(Tulostus.EanRiveille);
    // Cleared first so that the true value below can come only from @000.
    Tulostus.EiRivinvaihtoa = false;
    TulostaMuuttuja(QStringLiteral("@000"), {});
    EXPECT_TRUE(Tulostus.EiRivinvaihtoa);
    EXPECT_TRUE(tekstit().isEmpty());
}

TEST_F(Kenttakoodit, UnknownCodesShowTheMessageEachTimeAndPrintNothing)
{
    // The message names the file to correct, and its path is the company folder followed by this
    // setting.
    perus(QStringLiteral("LOMAKESOVITUS"), QStringLiteral("lasku.lom"));
    Tulostus.AsiakirjanTyyppi = Tulostusajo::Lasku;
    const QString viesti =
        QStringLiteral("Lomakesovituksessa tuntematon koodaus '@LOPPUSUMA'.Korjaa tiedosto '") + yritysKansio()
        + QStringLiteral("lasku.lom'");
    // The second round shows that the message is not silenced once it has been shown.
    for (int kerta = 0; kerta < 2; ++kerta) {
        // The expected box and its answer must be queued before the code is printed, since the box
        // comes up during that call.
        forms::seams::expectMessage(viesti, forms::vbOK);
        EXPECT_EQ(tulosta(QStringLiteral("@LOPPUSUMA")), QStringLiteral("<none>"));
    }
    // Near misses of valid codes: a shift of 21, a shift of 0, and a name in lower case. Only the
    // part of the message that names the code is given here.
    for (const char* token : {"@NOSTA21", "@LASKE0", "@nimike"}) {
        forms::seams::expectMessage(QStringLiteral("tuntematon koodaus '") + QString::fromLatin1(token), forms::vbOK);
        EXPECT_EQ(tulosta(QString::fromLatin1(token)), QStringLiteral("<none>")) << token;
    }
    // When the name of an own form is passed along, the message names that form instead of the
    // file in the settings, and its wording differs.
    forms::seams::expectMessage(QStringLiteral("Lomakesovituksessa 'oma.lom' on tuntematon koodaus '#X'."
                                               "Tarkista, onko kyseinen lomakesovitus tarkoitettu "
                                               "laskuntulostukseen ja tarvittaessa korjaa se."),
                                forms::vbOK);
    EXPECT_EQ(tulosta(QStringLiteral("#X"), QStringLiteral("oma.lom")), QStringLiteral("<none>"));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

TEST_F(Kenttakoodit, ALogoWithOnlyAWidthKeepsItsProportionsAndThePositionStays)
{
    const QString kuva = yritysKansio() + QStringLiteral("Logo.png");
    // The picture is twice as wide as it is high, so the missing measure can be worked out: a
    // width of 4 gives a height of 2, and a height of 1,5 gives a width of 3.
    QImage i(200, 100, QImage::Format_RGB32);
    i.fill(Qt::red);
    ASSERT_TRUE(i.save(kuva, "PNG"));
    const QString logot = yritysKansio() + QStringLiteral("logot.oma");
    se_IniKirjoita(logot, {}, QStringLiteral("LOGO1"), kuva);
    se_IniKirjoita(logot, {}, QStringLiteral("LEVEYS1"), QStringLiteral("4"));
    se_IniKirjoita(logot, {}, QStringLiteral("LOGO2"), kuva);
    se_IniKirjoita(logot, {}, QStringLiteral("KORKEUS2"), QStringLiteral("1,5"));
    se_IniKirjoita(logot, {}, QStringLiteral("LOGO3"), yritysKansio() + QStringLiteral("eiole.png"));
    // A folder, though it holds the picture, is no logo either.
    se_IniKirjoita(logot, {}, QStringLiteral("LOGO0"), yritysKansio());
    p().setCurrentX(3);
    p().setCurrentY(2);
    // The number in the code is one above the number in the key: @LOGO2 draws LOGO1 and @LOGO3
    // draws LOGO2. @LOGO4 meets the missing file, @LOGO5 finds no entry, and @LOGO1 meets the
    // folder in LOGO0. That is why just two pictures are expected, the first of them 4 wide.
    TulostaMuuttuja(QStringLiteral("@LOGO2"), {});
    TulostaMuuttuja(QStringLiteral("@LOGO3"), {});
    TulostaMuuttuja(QStringLiteral("@LOGO4"), {});
    TulostaMuuttuja(QStringLiteral("@LOGO5"), {});
    TulostaMuuttuja(QStringLiteral("@LOGO1"), {});
    // The position must be exactly where it was, so that a logo does not shift the fields printed
    // after it.
    EXPECT_DOUBLE_EQ(p().CurrentX(), 3);
    EXPECT_DOUBLE_EQ(p().CurrentY(), 2);
    const auto kuvat = toimet(printer::RecordedOp::Picture);
    ASSERT_EQ(kuvat.size(), 2u);
    EXPECT_NEAR(kuvat[0].x2 - kuvat[0].x, 4, 1e-6);
    EXPECT_NEAR(kuvat[0].y2 - kuvat[0].y, 2, 1e-6);
    EXPECT_NEAR(kuvat[1].x2 - kuvat[1].x, 3, 1e-6);
    EXPECT_NEAR(kuvat[1].y2 - kuvat[1].y, 1.5, 1e-6);
    EXPECT_NEAR(kuvat[0].x, 3, 1e-6);
    EXPECT_NEAR(kuvat[0].y, 2, 1e-6);
    EXPECT_TRUE(tekstit().isEmpty());
}

TEST_F(Kenttakoodit, LaterPrintoutsAreReachedThroughTheirHooks)
{
    QStringList kutsut;
    // Each hook is replaced by one that notes its name and argument, so a single list shows which
    // hook was called, with what, and in which order.
    PiirraLomakekehys.aseta([&](const QString& tapa, int sivu) { kutsut << tapa + QString::number(sivu); });
    TulostaEANValitunRivinEAN.aseta([&](int rivi) { kutsut << QStringLiteral("EAN") + QString::number(rivi); });
    ViivakoodiLaskuun.aseta([&](int tapa) { kutsut << QStringLiteral("pankki") + QString::number(tapa); });
    Tulostus.SivunumeroNyt = 2;
    // @YO and @PST pass on the current page, here 2, while @EAN(3) passes the number in its
    // brackets. Both bank codes reach the same hook with the value 1.
    for (const char* t : {"@YO", "@PST", "@EAN(3)", "@PANKKIKOODI", "@PANKKIVIIVAKOODI"})
        TulostaMuuttuja(QString::fromLatin1(t), {});
    EXPECT_EQ(kutsut, (QStringList{QStringLiteral("YO2"), QStringLiteral("PST2"), QStringLiteral("EAN3"),
                                   QStringLiteral("pankki1"), QStringLiteral("pankki1")}));
    EXPECT_TRUE(tekstit().isEmpty());
}

TEST_F(Kenttakoodit, BracketHelpersAndTheDeliveryHeading)
{
    EXPECT_EQ(EnnenSulkua(QStringLiteral("NIMIKE(2)")), QStringLiteral("NIMIKE"));
    // Without a bracket the result is empty, not the whole name.
    EXPECT_EQ(EnnenSulkua(QStringLiteral("NIMIKE")), QString());
    EXPECT_EQ(SulunNumero(QStringLiteral("NIMIKE( 12 )")), 12);
    // Zero stands both for brackets without a number and for no brackets at all.
    EXPECT_EQ(SulunNumero(QStringLiteral("NIMIKE(x)")), 0);
    EXPECT_EQ(SulunNumero(QStringLiteral("NIMIKE")), 0);
    EXPECT_EQ(Toimitusotsikko(), QString());
    // A row of spaces counts as empty, so it brings up no delivery heading; the street set below
    // does.
    aseta(ToimOsTiedot, 4, QStringLiteral("   "));
    EXPECT_EQ(Toimitusotsikko(), QString());
    aseta(ToimOsTiedot, 2, QStringLiteral("Katu 1"));
    EXPECT_EQ(Toimitusotsikko(), QStringLiteral("Toimitusosoite:"));
    // The comma operator runs the print first and then reads the recording, so the list already
    // holds the heading.
    const auto t = (TulostaMuuttuja(QStringLiteral("@TOIMITUSOTSIKKO"), {}), toimet(printer::RecordedOp::Text));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].font.bold);
    // Without the invoice window there are no rows to print.
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("Nimike"), 1), QString());
    EXPECT_EQ(TuoterivinLuukku(QString(), 1), QString());
}

TEST_F(Kenttakoodit, ThePrinterSwitchDiscardsAnEmptyJobAndEndsAStartedOne)
{
    lisaaTulostin(QStringLiteral("Toinen"));
    const QString ensimmainen = p().DeviceName();
    // The name is compared without regard to case, so asking for the printer already in use
    // changes nothing.
    TulostaMuuttuja(QStringLiteral("@KIRJOITIN[") + ensimmainen.toLower() + u']', {});
    EXPECT_EQ(p().DeviceName(), ensimmainen);

    // An empty text at the top of the page leaves a job with nothing on it. The switch must
    // discard such a job with KillDoc, or a blank sheet would come out.
    p().setCurrentY(0);
    p().PrintNoLineEnd(QString());
    p().setCurrentY(0);
    TulostaMuuttuja(QStringLiteral("@KIRJOITIN[Toinen]"), {});
    EXPECT_EQ(p().DeviceName(), QStringLiteral("Toinen"));
    EXPECT_FALSE(toimet(printer::RecordedOp::KillDoc).empty());
    // This has to be checked before the next switch, which does record an EndDoc.
    EXPECT_TRUE(toimet(printer::RecordedOp::EndDoc).empty());

    p().setCurrentY(5);
    // Now the page has text on it, so the switch must finish the job with EndDoc and keep what was
    // printed. Empty brackets lead back to the printer used at the start.
    p().PrintNoLineEnd(QStringLiteral("teksti"));
    TulostaMuuttuja(QStringLiteral("@tulostin[]"), {});
    EXPECT_EQ(p().DeviceName(), ensimmainen);
    EXPECT_FALSE(toimet(printer::RecordedOp::EndDoc).empty());
}

TEST_F(Kenttakoodit, AFontAfterTheCodeOverridesTheBoldOfTheBillerCodes)
{
    perus(QStringLiteral("NIMI"), QStringLiteral("Laskuttaja Oy"));
    // The font named in brackets wins over the code's own bold: normaali gives plain 10 points,
    // otsikko bold 14.
    TulostaMuuttuja(QStringLiteral("@LASKUTTAJANNIMI[normaali]"), {});
    TulostaMuuttuja(QStringLiteral("@LASKUTTAJANNIMI[otsikko]"), {});
    const auto t = toimet(printer::RecordedOp::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QStringLiteral("Laskuttaja Oy"));
    EXPECT_FALSE(t[0].font.bold);
    EXPECT_DOUBLE_EQ(t[0].font.size, 10);
    EXPECT_TRUE(t[1].font.bold);
    EXPECT_DOUBLE_EQ(t[1].font.size, 14);
}

TEST_F(Kenttakoodit, ClockCodesPrintTodayAndTheTime)
{
    const QString pvm = vb::Variant::fromDate(vb::Date()).toString();
    EXPECT_EQ(tulosta(QStringLiteral("@PVM")), pvm);
    // Only the date and the two spaces after it are compared, because the time moves on between
    // calls.
    EXPECT_TRUE(tulosta(QStringLiteral("@PVMKELLO")).startsWith(pvm + QStringLiteral("  ")));
    EXPECT_FALSE(tulosta(QStringLiteral("@KELLO")).isEmpty());
}

TEST_F(Kenttakoodit, TheBillersIbanAndBicComeFromTheAccountInEitherForm)
{
    struct Tapaus {
        const char* tili;
        const char* iban;
        const char* bic;
    };
    // A domestic account is padded with zeros to 14 digits before the IBAN is formed, and where
    // they go depends on the bank: 123456-785 gets them after the sixth digit, 405556-172 after
    // the seventh, giving 4055 5610 0000 72. An IBAN is only regrouped in fours and put in
    // capitals, and text that is no account prints unchanged.
    const Tapaus tapaukset[] = {
        {"123456-785", "FI21 1234 5600 0007 85", "NDEAFIHH"},
        {"FI21 1234 5600 0007 85", "FI21 1234 5600 0007 85", "NDEAFIHH"},
        {"fi2112345600000785", "FI21 1234 5600 0007 85", "NDEAFIHH"},
        {"405556-172", "FI40 4055 5610 0000 72", "HELSFIHH"},
        {"DE89370400440532013000", "DE89 3704 0044 0532 0130 00", ""},
        {"Pankki 123", "Pankki 123", ""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tili);
        perus(QStringLiteral("PANKKI3"), QString::fromLatin1(t.tili));
        EXPECT_EQ(tulosta(QStringLiteral("@LASKUTTAJANIBAN3")), QString::fromLatin1(t.iban));
        // This must come before the BIC is printed, as it looks at the newest text.
        EXPECT_TRUE(toimet(printer::RecordedOp::Text).back().font.bold);
        EXPECT_EQ(tulosta(QStringLiteral("@LASKUTTAJANBIC3")), QString::fromLatin1(t.bic));
    }
    // No value, as opposed to an empty one, means that the name is not an account code: the number
    // 5, a missing number and another biller field all give this.
    EXPECT_FALSE(LaskuttajanTilikoodi(QStringLiteral("LASKUTTAJANIBAN5")).has_value());
    EXPECT_FALSE(LaskuttajanTilikoodi(QStringLiteral("LASKUTTAJANIBAN")).has_value());
    EXPECT_FALSE(LaskuttajanTilikoodi(QStringLiteral("LASKUTTAJANNIMI")).has_value());
    EXPECT_FALSE(p().FontBold());
}
