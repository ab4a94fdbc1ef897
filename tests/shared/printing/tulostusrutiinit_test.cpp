// The print primitives on the PDF printer: positions from the recording,
// what the caller's variables hold afterwards, and what a failure does to
// the job.

#include "shared/printing/tulostusrutiinit.h"

#include "support/tulostustesti.h"

#include "platform/runtime/error.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "support/virheet.h"

#include <functional>

using namespace kolvek;
using printer::RecordedOp;

namespace {

class Primitiivit : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        ASSERT_TRUE(fe_AloitaTulostus());
        p().clearRecording();
    }
    static double korkeus() { return p().TextHeight(QStringLiteral("dq")); }
    static RecordedOp ainoa(RecordedOp::Kind laji)
    {
        const auto ops = toimet(laji);
        EXPECT_EQ(ops.size(), 1u) << printer::kindName(laji);
        return ops.empty() ? RecordedOp() : ops.front();
    }
};

const QString PitkaNimi = QStringLiteral("Osakeyhtiö Pitkänimisen Kaupan Tukku Ab");

} // namespace

TEST_F(Primitiivit, AValueIsCutFromTheRightToFitItsColumn)
{
    using Rutiini = void (*)(vb::Variant&, float);
    const struct {
        const char* nimi;
        Rutiini rutiini;
        bool oikealle;
    } rutiinit[] = {
        {"se_se_TulostaSaraanMahtuen", &se_se_TulostaSaraanMahtuen, false},
        {"se_TulostaSaraanMahtuen", &se_TulostaSaraanMahtuen, false},
        {"TulostaSaraanMahtuen", &TulostaSaraanMahtuen, false},
        {"TulostaOikeaanReunaan", &TulostaOikeaanReunaan, true},
    };
    ASSERT_EQ(PitkaNimi.size(), 39);
    for (const auto& r : rutiinit) {
        SCOPED_TRACE(r.nimi);
        p().clearRecording();
        p().setCurrentX(3);
        p().setCurrentY(4);
        vb::Variant arvo(PitkaNimi);
        r.rutiini(arvo, 2.0f);
        const RecordedOp op = ainoa(RecordedOp::Text);
        const QString tulostettu = op.text;
        EXPECT_TRUE(PitkaNimi.startsWith(tulostettu));
        EXPECT_GT(tulostettu.size(), 3);
        EXPECT_LE(p().TextWidth(tulostettu), 2.0);
        EXPECT_GT(p().TextWidth(PitkaNimi.left(tulostettu.size() + 1)), 2.0);
        EXPECT_EQ(arvo.toString(), tulostettu); // the caller's variable is cut too
        EXPECT_DOUBLE_EQ(op.y, 4);
        if (r.oikealle) {
            EXPECT_NEAR(op.x2, 5, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(op.x, 3);
            EXPECT_NEAR(p().CurrentX(), op.x2, 1e-9);
        }
    }
    // A value that fits keeps its type.
    vb::Variant luku(12.5);
    TulostaSaraanMahtuen(luku, 3.0f);
    EXPECT_EQ(luku.type(), vb::Variant::vbDouble);
    EXPECT_EQ(p().recorded().back().text, QStringLiteral("12,5"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Primitiivit, RightAlignedTextEndsAtTheColumnsEnd)
{
    p().setCurrentX(10);
    p().setCurrentY(6);
    TulostaOikeaanReunaan(vb::Variant(QStringLiteral("12,50")), 2.0f);
    const RecordedOp op = ainoa(RecordedOp::Text);
    EXPECT_EQ(op.text, QStringLiteral("12,50"));
    EXPECT_NEAR(op.x2, 12, 1e-9);
    EXPECT_NEAR(op.x, 12 - p().TextWidth(QStringLiteral("12,50")), 1e-9);
}

TEST_F(Primitiivit, ZeroWidthsAndNull)
{
    const struct {
        const char* nimi;
        std::function<void(const vb::Variant&, float)> rutiini;
        bool tyhjaNollassa; // prints an empty text at width 0
    } rutiinit[] = {
        {"se_se_TulostaSaraanMahtuen", [](const vb::Variant& a, float l) { se_se_TulostaSaraanMahtuen(a, l); }, true},
        {"se_TulostaSaraanMahtuen", [](const vb::Variant& a, float l) { se_TulostaSaraanMahtuen(a, l); }, true},
        {"TulostaSaraanMahtuen", [](const vb::Variant& a, float l) { TulostaSaraanMahtuen(a, l); }, false},
        {"TulostaOikeaanReunaan", [](const vb::Variant& a, float l) { TulostaOikeaanReunaan(a, l); }, false},
    };
    for (const auto& r : rutiinit) {
        SCOPED_TRACE(r.nimi);
        p().clearRecording();
        p().setCurrentX(7);
        r.rutiini(vb::Variant(QStringLiteral("Nimi")), 0.0f);
        if (r.tyhjaNollassa) {
            EXPECT_EQ(ainoa(RecordedOp::Text).text, QString());
        } else {
            EXPECT_TRUE(p().recorded().empty());
        }
        EXPECT_DOUBLE_EQ(p().CurrentX(), 7);

        p().clearRecording();
        r.rutiini(vb::Variant::Null(), 3.0f);
        EXPECT_TRUE(p().recorded().empty());
        EXPECT_DOUBLE_EQ(p().CurrentX(), 7);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Primitiivit, AWidthBelowZeroEndsTheJobAndIsReported)
{
    const struct {
        const char* moduuli;
        void (*rutiini)(vb::Variant&, float);
    } tapaukset[] = {
        {"euro:se_se_TulostaSaraanMahtuen", &se_se_TulostaSaraanMahtuen},
        {"KoRsTulosta:se_TulostaSaraanMahtuen", &se_TulostaSaraanMahtuen},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.moduuli);
        raportit.clear();
        p().clearJobs();
        ASSERT_TRUE(fe_AloitaTulostus());
        se_Print(QStringLiteral("Ennen virhettä"));
        forms::setMousePointer(forms::vbHourglass);
        vb::Variant arvo(QStringLiteral("abc"));
        t.rutiini(arvo, -1.0f);

        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].kutsurivi, 304);
        EXPECT_EQ(raportit[0].moduuli, QString::fromUtf8(t.moduuli));
        EXPECT_EQ(raportit[0].rutiini, QStringLiteral("arvo=,leveys=-1"));
        EXPECT_EQ(arvo.toString(), QString());
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        // What was printed went out; the job is over.
        EXPECT_FALSE(p().jobOpen());
        ASSERT_EQ(p().jobs().size(), 1u);
        EXPECT_FALSE(p().jobs()[0].killed);
        EXPECT_TRUE(QFile::exists(p().lastOutputFile()));

        // The caller goes on: nothing more is printed or reported.
        p().clearRecording();
        TulostaSaraanMahtuen(vb::Variant(QStringLiteral("rivi")), 3.0f);
        se_Print(QStringLiteral("rivi"));
        PaperilleViiva(1.5f);
        se_RsPaperilleFooter();
        se_SailytaTulostinfontti(); // the page break of a report engine
        TulostaSaraanMahtuen(vb::Variant(QStringLiteral("rivi")), 3.0f);
        EXPECT_TRUE(p().recorded().empty());
        EXPECT_FALSE(p().jobOpen());
        EXPECT_EQ(raportit.size(), 1);
    }
}

TEST_F(Primitiivit, APrinterErrorEndsTheJobAndTellsTheUser)
{
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("tulpvm.oma"),
                     "optKylla = True\r\ntxtTulostuspaiva = 5.3.2024\r\n");
    const struct {
        const char* rutiini;
        std::function<void()> kutsu;
        int kutsurivi;
        const char* moduuli;
        const char* nimi;
        bool osoitinPalautetaan;
    } tapaukset[] = {
        {"se_Print", [] { se_Print(QStringLiteral("x")); }, 2039, "euro", "se_Print", false},
        {"se_se_TulostaSaraanMahtuen", [] { se_se_TulostaSaraanMahtuen(vb::Variant(QStringLiteral("Nimi")), 3.0f); },
         304, "euro:se_se_TulostaSaraanMahtuen", "arvo=Nimi,leveys=3", true},
        {"TulostaOikeaanReunaan", [] { TulostaOikeaanReunaan(vb::Variant(QStringLiteral("12,50")), 2.5f); }, 304,
         "KoRsTulosta:TulostaOikeaanReunaan", "arvo=12,50,leveys=2,5", true},
        {"PaperilleViiva", [] { PaperilleViiva(1.5f); }, 2033, "euro", "PaperilleViiva", true},
        {"PaperilleKatkoviiva", [] { PaperilleKatkoviiva(1.5f); }, 2033, "euro", "PaperilleKatkoviiva", true},
        {"PiirraViiva", [] { PiirraViiva(1.5f); }, 296, "KoRsTulosta", "PiirraViiva", true},
        {"se_PaperilleOtsikko", [] { se_PaperilleOtsikko(QStringLiteral("Otsikko"), QString(), QString()); }, 2031,
         "euro", "se_PaperilleOtsikko", true},
        {"se_RsPaperilleFooter", [] { se_RsPaperilleFooter(); }, 2030, "euro", "se_RsPaperilleFooter", true},
        {"se_TulostaPaperilleMahtuen", [] { se_TulostaPaperilleMahtuen(QStringLiteral("sana toinen"), 2.0f); }, 8270,
         "EuroBasYht2", "se_TulostaPaperilleMahtuen", true},
        {"se_TulostaPvmJaRaha", [] { se_TulostaPvmJaRaha(); }, 8642, "euro", "se_TulostaPvmJaRaha", false},
    };
    lisaaRikkinainenTulostin(QStringLiteral("Rikki"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.rutiini);
        raportit.clear();
        se_ValitseTulostin(QStringLiteral("Rikki"));
        ASSERT_EQ(p().DeviceName(), QStringLiteral("Rikki"));
        p().setCurrentX(1.5);
        p().setCurrentY(5);
        forms::setMousePointer(forms::vbHourglass);
        t.kutsu();

        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].numero, 482);
        EXPECT_EQ(raportit[0].kutsurivi, t.kutsurivi);
        EXPECT_EQ(raportit[0].moduuli, QString::fromUtf8(t.moduuli));
        EXPECT_EQ(raportit[0].rutiini, QString::fromUtf8(t.nimi));
        EXPECT_EQ(forms::mousePointer(), t.osoitinPalautetaan ? forms::vbDefault : forms::vbHourglass);
        EXPECT_FALSE(p().jobOpen());
        EXPECT_TRUE(fe_TulostusKatkennut());
        EXPECT_EQ(p().DrawStyle(), printer::vbSolid);

        // The caller goes on with its page: nothing reaches the printer and
        // the user is not told again and again.
        se_Print(QStringLiteral("seuraava"));
        TulostaSaraanMahtuen(vb::Variant(QStringLiteral("seuraava")), 3.0f);
        se_RsPaperilleFooter();
        EXPECT_EQ(raportit.size(), 1);
        EXPECT_FALSE(p().jobOpen());
        se_ValitseTulostin(QString());
    }
    EXPECT_TRUE(p().jobs().empty());
}

TEST_F(Primitiivit, RulesOneLineStepBelowToTheRightEdge)
{
    RaportinRivivali = 1.5f;
    const double h = korkeus();
    const struct {
        const char* nimi;
        void (*rutiini)(float);
        double kerroin;
        int tyyli;
    } tapaukset[] = {
        {"PaperilleViiva", &PaperilleViiva, 1.5, printer::vbSolid},
        {"PaperilleKatkoviiva", &PaperilleKatkoviiva, 1.5, printer::vbDash},
        {"PiirraViiva", &PiirraViiva, 1.1, printer::vbSolid},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        p().clearRecording();
        p().setCurrentY(5);
        t.rutiini(1.5f);
        const RecordedOp op = ainoa(RecordedOp::Line);
        EXPECT_NEAR(op.y, 5 + t.kerroin * h, 1e-6);
        EXPECT_DOUBLE_EQ(op.y2, op.y);
        EXPECT_DOUBLE_EQ(op.x, 1.5);
        EXPECT_DOUBLE_EQ(op.x2, p().ScaleWidth());
        EXPECT_EQ(op.drawStyle, t.tyyli);
        EXPECT_NEAR(p().CurrentY(), op.y + 0.2 * h, 1e-6);
        EXPECT_EQ(p().DrawStyle(), printer::vbSolid);
    }
    // 10-pt text: the rule is about half a centimetre below y = 5.
    EXPECT_GT(1.1 * h, 0.35);
    EXPECT_LT(1.1 * h, 0.55);
}

TEST_F(Primitiivit, PrintAtTheLeftMargin)
{
    RaportinVasenReuna = 2.0f;
    p().setCurrentX(8);
    p().setCurrentY(3);
    se_Print(QStringLiteral("Rivi"));
    const RecordedOp op = ainoa(RecordedOp::Text);
    EXPECT_DOUBLE_EQ(op.x, 2.0);
    EXPECT_DOUBLE_EQ(op.y, 3);
    EXPECT_NEAR(p().CurrentY(), 3 + 1.1 * korkeus(), 1e-6);
}

TEST_F(Primitiivit, FooterWithThePageNumberBelowARule)
{
    p().Print(QStringLiteral("1"));
    p().NewPage();
    p().NewPage();
    p().setFontSize(10);
    p().setFontBold(true);
    p().clearRecording();
    se_RsPaperilleFooter();

    const RecordedOp viiva = ainoa(RecordedOp::Line);
    EXPECT_NEAR(viiva.y, p().ScaleHeight() - 2.5, 1e-9);
    EXPECT_DOUBLE_EQ(viiva.x, 1.5);
    EXPECT_DOUBLE_EQ(viiva.x2, p().ScaleWidth());
    const auto sivu = p().recordedText(QStringLiteral("Sivu 3"));
    ASSERT_EQ(sivu.size(), 1u);
    EXPECT_EQ(sivu[0].page, 3);
    EXPECT_NEAR((sivu[0].x + sivu[0].x2) / 2, p().ScaleWidth() / 2, 1e-9);
    EXPECT_GT(sivu[0].y, viiva.y);
    EXPECT_LT(sivu[0].y2, p().ScaleHeight());
    EXPECT_TRUE(sivu[0].font.italic);
    EXPECT_FALSE(sivu[0].font.bold);
    EXPECT_EQ(sivu[0].font.size, 14);
    // What follows is upright, not bold, in the size it had.
    EXPECT_FALSE(p().FontItalic());
    EXPECT_FALSE(p().FontBold());
    EXPECT_EQ(p().FontSize(), 10);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Primitiivit, HeadingWithDateTitleCompanyAndRule)
{
    const struct {
        const char* tiedosto; // nullptr: no tulpvm.oma
        bool paiva;
    } tapaukset[] = {
        {nullptr, false},
        {"chkTulostetaan = 0\r\ntxtTulostuspaiva = 5.3.2024\r\n", false},
        {"chkTulostetaan = 1\r\ntxtTulostuspaiva = 5.3.2024\r\n", true},
        {"txtTulostuspaiva = 5.3.2024\r\n", true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tiedosto ? t.tiedosto : "(ei tiedostoa)");
        QFile::remove(yritysKansio() + QStringLiteral("tulpvm.oma"));
        if (t.tiedosto)
            kirjoitaTiedosto(yritysKansio() + QStringLiteral("tulpvm.oma"), t.tiedosto);
        RaportinVasenReuna = 3;
        RaportinRivivali = 2;
        RaportinAlareuna = 1;
        RaportinSarakevali = 1;
        p().NewPage();
        p().clearRecording();
        se_PaperilleOtsikko(QStringLiteral("Avoimet laskut asiakkaittain"), QStringLiteral("Eräpäivä 31.3.2024"),
                            QString());

        EXPECT_FLOAT_EQ(RaportinVasenReuna, 1.5f);
        EXPECT_FLOAT_EQ(RaportinRivivali, 1.1f);
        EXPECT_FLOAT_EQ(RaportinAlareuna, 2.5f);
        EXPECT_FLOAT_EQ(RaportinSarakevali, 0.1f);
        const auto paiva = p().recordedText(QStringLiteral("5.3.2024"));
        if (t.paiva) {
            ASSERT_EQ(paiva.size(), 1u);
            EXPECT_NEAR(paiva[0].x2, 19, 1e-9);
            EXPECT_DOUBLE_EQ(paiva[0].y, 0);
        } else {
            EXPECT_TRUE(paiva.empty());
        }
        const auto otsikko = p().recordedText(QStringLiteral("Avoimet laskut asiakkaittain"));
        ASSERT_EQ(otsikko.size(), 1u);
        EXPECT_DOUBLE_EQ(otsikko[0].x, 1.5);
        EXPECT_DOUBLE_EQ(otsikko[0].y, 1.0);
        EXPECT_TRUE(otsikko[0].font.bold);
        EXPECT_EQ(otsikko[0].font.size, 14);
        const auto yritys = p().recordedText(QStringLiteral("Kolvek Testi Oy"));
        const auto ala = p().recordedText(QStringLiteral("Eräpäivä 31.3.2024"));
        ASSERT_EQ(yritys.size(), 1u);
        ASSERT_EQ(ala.size(), 1u);
        EXPECT_DOUBLE_EQ(yritys[0].x, 1.5);
        EXPECT_FALSE(yritys[0].font.bold);
        EXPECT_EQ(yritys[0].font.size, 10);
        EXPECT_GT(yritys[0].y, otsikko[0].y2);
        EXPECT_NEAR(ala[0].y - yritys[0].y, 1.1 * korkeus(), 1e-6);
        const RecordedOp viiva = ainoa(RecordedOp::Line);
        EXPECT_DOUBLE_EQ(viiva.x, 1.5);
        EXPECT_DOUBLE_EQ(viiva.x2, p().ScaleWidth());
        EXPECT_GT(viiva.y, ala[0].y2);
        EXPECT_LT(viiva.y, ala[0].y2 + 1.5 * korkeus());
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Primitiivit, PrintDateAndCurrencyLinesAtTheTopRight)
{
    p().setCurrentX(4);
    p().setCurrentY(12);
    se_TulostaPvmJaRaha();
    EXPECT_TRUE(p().recorded().empty());

    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("tulpvm.oma"),
                     "optKylla = True\r\noptEi = False\r\ntxtTulostuspaiva = 5.3.2024\r\n");
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("tulraha.oma"), "optKylla = True\r\n");
    for (const char* yksikko : {"mk", "EURO"}) {
        p().clearRecording();
        YrityksenRahayksikko = QString::fromUtf8(yksikko);
        se_TulostaPvmJaRaha();
        const auto ops = toimet(RecordedOp::Text);
        ASSERT_EQ(ops.size(), 2u);
        EXPECT_EQ(ops[0].text, QStringLiteral("Tulostettu 5.3.2024"));
        EXPECT_EQ(ops[1].text, YrityksenRahayksikko == QLatin1String("mk") ? QStringLiteral("Rahayksikkö = mk")
                                                                           : QStringLiteral("Rahayksikkö = euro"));
        EXPECT_NEAR(ops[0].x2, 19, 1e-9);
        EXPECT_NEAR(ops[1].x2, 19, 1e-9);
        EXPECT_DOUBLE_EQ(ops[0].y, 1.0);
        EXPECT_NEAR(ops[1].y, ops[0].y2, 1e-9);
        EXPECT_DOUBLE_EQ(p().CurrentX(), 4);
        EXPECT_DOUBLE_EQ(p().CurrentY(), 12);
    }
}

TEST_F(Primitiivit, WrappedIntoTheSpaceRightOfX)
{
    // Beyond the right edge: the message, nothing printed.
    p().setCurrentX(p().ScaleWidth() + 1);
    forms::seams::expectMessage(QStringLiteral("Sisäinen virhe: x ulkona paperilta!"));
    se_TulostaPaperilleMahtuen(QStringLiteral("teksti"), 1);
    EXPECT_TRUE(p().recorded().empty());

    const double h = korkeus();
    const QString sanat =
        QStringLiteral("  Lasku maksetaan viimeistään eräpäivänä tilille, jonka numero on laskun alareunassa. ");
    const QString pitkaSana(70, QLatin1Char('x'));
    for (const QString& teksti : {sanat, pitkaSana}) {
        SCOPED_TRACE(teksti.toStdString());
        p().clearRecording();
        p().setCurrentX(15);
        p().setCurrentY(8);
        const double leveys = p().ScaleWidth() - 15;
        se_TulostaPaperilleMahtuen(teksti, 14.5f);
        const auto ops = toimet(RecordedOp::Text);
        ASSERT_GE(ops.size(), 2u);
        QStringList rivit;
        for (size_t i = 0; i < ops.size(); ++i) {
            EXPECT_DOUBLE_EQ(ops[i].x, 14.5);
            EXPECT_LE(p().TextWidth(ops[i].text), leveys + 1e-9) << ops[i].text.toStdString();
            EXPECT_NEAR(ops[i].y, 8 + double(i) * 1.2 * h, 1e-6);
            rivit << ops[i].text;
        }
        if (teksti == pitkaSana)
            EXPECT_EQ(rivit.join(QString()), pitkaSana);
        else
            EXPECT_EQ(rivit.join(QLatin1Char(' ')), sanat.simplified());
        EXPECT_DOUBLE_EQ(p().CurrentY(), ops.back().y); // the last line stays pending
    }

    // A space narrower than a character still ends, a character a line.
    p().clearRecording();
    p().setCurrentX(p().ScaleWidth() - 0.01);
    se_TulostaPaperilleMahtuen(QStringLiteral("abc"), 20);
    EXPECT_EQ(tekstit(), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Primitiivit, AWholeDocumentWordWrapped)
{
    p().KillDoc();
    p().clearJobs();
    const QString sisennys = QStringLiteral("    ");
    const QString pitka = sisennys
                          + QStringLiteral("Virhe 3021: nykyistä tietuetta ei ole. Ohjelma yritti lukea "
                                           "laskun rivejä tietokannasta, mutta tietuejoukko oli jo lopussa, "
                                           "joten toiminto keskeytettiin ja tiedot jätettiin ennalleen.");
    const QString sana = QString(120, QLatin1Char('W'));
    se_TulostaRivitettyna(QStringLiteral("Ensimmäinen rivi   \r\nToinen rivi\r\n") + pitka + QStringLiteral("\r\n")
                          + sana);

    EXPECT_FALSE(p().jobOpen());
    ASSERT_EQ(p().jobs().size(), 1u);
    const auto ops = toimet(RecordedOp::Text);
    ASSERT_GE(ops.size(), 6u);
    const double askel = 1.2 * p().TextHeight(QStringLiteral("dq"));
    const double leveys = p().ScaleWidth() - 2.5;
    EXPECT_EQ(ops[0].text, QStringLiteral("Ensimmäinen rivi"));
    EXPECT_EQ(ops[1].text, QStringLiteral("Toinen rivi"));
    EXPECT_EQ(ops[0].font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(ops[0].font.size, 12);
    EXPECT_FALSE(ops[0].transparent);
    QStringList sanat;
    QString leveat;
    for (size_t i = 0; i < ops.size(); ++i) {
        EXPECT_DOUBLE_EQ(ops[i].x, 1.5);
        EXPECT_NEAR(ops[i].y, double(i) * askel, 1e-6);
        if (i < 2)
            continue;
        if (ops[i].text.startsWith(QLatin1Char('W'))) {
            leveat += ops[i].text.trimmed();
            continue;
        }
        // Each piece of the indented line carries the indentation once.
        EXPECT_TRUE(ops[i].text.startsWith(sisennys));
        EXPECT_NE(ops[i].text.at(sisennys.size()), QLatin1Char(' '));
        EXPECT_LE(p().TextWidth(ops[i].text), leveys + 1e-9);
        sanat << ops[i].text.simplified();
    }
    EXPECT_GE(sanat.size(), 2);
    EXPECT_EQ(sanat.join(QLatin1Char(' ')), pitka.simplified());
    // The word wider than the page is split, nothing of it lost.
    EXPECT_EQ(leveat, sana);
}

TEST_F(Primitiivit, BarsInCentimetresWithTheDefaultsHandedBack)
{
    p().setDrawWidth(3);
    p().setScaleMode(printer::vbMillimeters);
    p().setFontTransparent(true);
    float x = 0, y = 0, korkeus = 0, leveys = 0;
    se_TulostaViivatCmEiEndDoc(QStringLiteral("1010"), x, y, korkeus, leveys);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FLOAT_EQ(y, 25);
    EXPECT_FLOAT_EQ(korkeus, 1.1f);
    EXPECT_FLOAT_EQ(leveys, 10);
    const auto laatikot = toimet(RecordedOp::FilledBox);
    ASSERT_EQ(laatikot.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(laatikot[i].x, 5 + 5.0 * double(i));
        EXPECT_DOUBLE_EQ(laatikot[i].x2, 7.5 + 5.0 * double(i));
        EXPECT_DOUBLE_EQ(laatikot[i].y, 25);
        EXPECT_NEAR(laatikot[i].y2, 26.1, 1e-6);
        EXPECT_EQ(laatikot[i].scaleMode, printer::vbCentimeters);
        EXPECT_EQ(laatikot[i].drawWidth, 1);
    }
    EXPECT_TRUE(p().jobOpen());
    EXPECT_EQ(p().DrawWidth(), 3);
    EXPECT_EQ(p().ScaleMode(), printer::vbMillimeters);
    EXPECT_TRUE(p().FontTransparent());

    // A printer failing at the first bar gets its settings back.
    lisaaRikkinainenTulostin(QStringLiteral("Rikki"));
    ASSERT_TRUE(p().selectDevice(QStringLiteral("Rikki")));
    p().setScaleMode(printer::vbMillimeters);
    p().setCurrentX(12);
    p().setCurrentY(34);
    EXPECT_EQ(testtuki::virhe([&] { se_TulostaViivatCmEiEndDoc(QStringLiteral("1010"), x, y, korkeus, leveys); }), 482);
    EXPECT_EQ(p().DrawWidth(), 3);
    EXPECT_EQ(p().ScaleMode(), printer::vbMillimeters);
    EXPECT_TRUE(p().FontTransparent());
    EXPECT_DOUBLE_EQ(p().CurrentX(), 12);
    EXPECT_DOUBLE_EQ(p().CurrentY(), 34);

    // An empty pattern changes nothing, not even the caller's zeros.
    float a = 0, b = 0, c = 0, d = 0;
    p().clearRecording();
    se_TulostaViivatCmEiEndDoc(QString(), a, b, c, d);
    EXPECT_TRUE(p().recorded().empty());
    EXPECT_EQ(a + b + c + d, 0);
}
