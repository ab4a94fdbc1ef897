// EAN-13 barcodes on the rows of the document the invoice window prints:
// where the code is taken from and where it goes by the settings of
// "Viivakoodin tulostuminen lähetteeseen tai laskuun tuoteriville", read
// back by the tests' EAN-13 reader from the recording and from the 600 dpi
// rendering (and by zbarimg when it is there).

#include "printouts/ean/eanrivit.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "printouts/documents/laskuntulostustesti.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"
#include "support/viivakoodinlukija.h"

#include <QProcess>
#include <set>
#include <QStandardPaths>
#include <cmath>
#include <utility>

using namespace kolvek;
using printer::RecordedOp;

namespace {

constexpr double PikseliaSenttiin = 600 / 2.54;
// The symbol's quiet zone before its first bar, as the barcode printer
// measures it (567 twips to the centimetre, 2.4 twips a pixel).
constexpr double Hiljainen = 0.363 * 236.25;
// The PDF printer's unprintable margin, 12 points, in 600 dpi pixels.
constexpr int Reuna = 100;

const QString Rivikoodi = QStringLiteral("036000291452");
const QString Rivikoodi13 = QStringLiteral("0036000291452");
const QString Korttikoodi = QStringLiteral("5901234123457");

using Asetukset = std::vector<std::pair<const char*, const char*>>;

class EanRivit : public testtuki::LaskuntulostusTesti {
protected:
    void SetUp() override
    {
        LaskuntulostusTesti::SetUp();
        se_KytkeEanRivit();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        // Every product card holds a valid code but the one of "9".
        for (const QString& t : {Rivikoodi, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("036000291453")})
            tuote(t, Korttikoodi);
        tuote(QStringLiteral("7"), Rivikoodi);
        tuote(QStringLiteral("9"), QStringLiteral("123"));
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    }
    void TearDown() override
    {
        RivinEanViivakoodi = {};
        LaskuntulostusTesti::TearDown();
    }

    void tuote(const QString& numero, const QString& nimike2)
    {
        lisaaTuote(numero, 10);
        jet::OpenDatabase(tuotekortisto())
            .Execute(QStringLiteral("UPDATE Tuotteet SET Nimike2 = ? WHERE Tuotenumero = ?"), {nimike2, numero});
    }
    // The document's rows anew: product numbers, and a description instead
    // of "Rivi " + number where one is given.
    void rivit(const QStringList& numerot, const QString& nimike = QString())
    {
        jet::Database db = lasku->datTuoterivit->Database();
        db.Execute(QStringLiteral("DELETE FROM Tuoterivit"));
        for (const QString& n : numerot)
            rivi(n, 1, 12.20);
        if (!nimike.isEmpty())
            db.Execute(QStringLiteral("UPDATE Tuoterivit SET Nimike = ?"), {nimike});
        lasku->datTuoterivit->Refresh();
        summat(12.20 * numerot.size(), 12.20 * numerot.size());
        LaskuaMuutettu = -1;
    }
    // eanlaskuun.oma written anew with the invoice's switch and these keys;
    // the dialog reads it at its next load.
    void asetukset(const Asetukset& avaimet, bool laskuun = true)
    {
        const QString polku = yritysKansio() + QStringLiteral("eanlaskuun.oma");
        QFile::remove(polku);
        se_IniKirjoita(polku, QString(), QStringLiteral("chkLaskuun"),
                       laskuun ? QStringLiteral("1") : QStringLiteral("0"));
        for (const auto& [avain, arvo] : avaimet)
            se_IniKirjoita(polku, QString(), QString::fromUtf8(avain), QString::fromUtf8(arvo));
        if (forms::Form* f = forms::findForm(QStringLiteral("frmMaaritaViivakoodiLaskunTuoteriville")))
            forms::Unload(f);
    }
    static Asetukset haku(int tapa, const char* rivilla = "Tuotenumero", const char* paikka = "optRivinAlapuolella")
    {
        static const char* const valinnat[] = {"optHaeViivakoodia(0)", "optHaeViivakoodia(1)",
                                               "optHaeViivakoodia(2)", "optHaeViivakoodia(3)"};
        Asetukset a{{"cboLaskurivilla", rivilla},
                    {"OptRivinLoppuun", std::string_view(paikka) == "OptRivinLoppuun" ? "True" : "False"},
                    {"optRivinAlapuolella", std::string_view(paikka) == "optRivinAlapuolella" ? "True" : "False"}};
        for (int i = 0; i < 4; ++i)
            a.push_back({valinnat[i], i == tapa ? "True" : "False"});
        return a;
    }

    void tulosta()
    {
        p().clearJobs();
        p().clearRecording();
        forms::seams::expectMessage(QStringLiteral("Hyväksytäänkö lasku?"), forms::vbNo);
        lasku->cmdTulosta->press();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        ASSERT_EQ(tyot(), 1);
    }

    // What was drawn of one kind in one scale: the barcodes' lines are in
    // pixels, the totals' rules and the texts of the rows in centimetres.
    static std::vector<RecordedOp> piirretyt(RecordedOp::Kind laji, int mittakaava)
    {
        std::vector<RecordedOp> tulos;
        for (const auto& op : p().recorded()) {
            if (op.kind == laji && op.scaleMode == mittakaava && (laji != RecordedOp::Text || !op.text.isEmpty()))
                tulos.push_back(op);
        }
        return tulos;
    }
    static std::vector<RecordedOp> viivat() { return piirretyt(RecordedOp::Line, printer::vbPixels); }
    // The bars drawn, read as one symbol; "" when there are none.
    static QString luettu()
    {
        std::vector<QRectF> alueet;
        for (const auto& op : viivat())
            alueet.push_back(op.device);
        if (alueet.empty())
            return {};
        return viivakoodinlukija::lueEan13(
            viivakoodinlukija::moduuleina(viivakoodinlukija::ajot(viivakoodinlukija::tummatSarakkeet(alueet))));
    }
    // Where the symbol starts, in centimetres: its first bar after the
    // quiet zone and the top of its bars.
    static QPointF alku()
    {
        const auto v = viivat();
        if (v.empty())
            return {-1, -1};
        return {(v.front().x - Hiljainen) / PikseliaSenttiin, v.front().y / PikseliaSenttiin};
    }
    static std::vector<RecordedOp> tekstitSenteissa() { return piirretyt(RecordedOp::Text, printer::vbCentimeters); }
};

const QByteArray Rivilomake = "@TUOTERIVI\n\n\n\n\n@TUOTERIVI\n\n\n\n\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n"
                              "@TUOTERIVI\nloppu\n";

} // namespace

TEST_F(EanRivit, ATwelveDigitRowCodePrintsWithALeadingZeroTwoCentimetresAfterTheRowOrUnderIt)
{
    lomake(Rivilomake);
    // Only the number, the group, the description, the quantity and the
    // unit: the row ends well inside the paper.
    const QString sarat = yritysKansio() + QStringLiteral("sarat.oma");
    if (!QFile::exists(sarat))
        LuoOletusSaratiedot();
    kirjoitaTiedosto(sarat, "LEVEYS5 = 0\r\nLEVEYS6 = 0\r\nLEVEYS7 = 0\r\nLEVEYS8 = 0\r\nLEVEYS9 = 0\r\n"
                            "LEVEYS10 = 0\r\nLEVEYS11 = 0\r\nLEVEYS12 = 0\r\n" + lueTiedosto(sarat));
    rivit({Rivikoodi, QStringLiteral("2")});
    // The sheet as it prints without barcodes.
    asetukset(haku(2), false);
    tulosta();
    EXPECT_EQ(luettu(), QString());
    const auto ilman = tekstitSenteissa();
    const auto rivi1 = std::find_if(ilman.begin(), ilman.end(),
                                    [](const RecordedOp& op) { return op.text.startsWith(QStringLiteral("Rivi 0")); });
    ASSERT_NE(rivi1, ilman.end());
    double rivinLoppu = 0;
    for (const auto& op : ilman) {
        if (op.y == rivi1->y)
            rivinLoppu = std::max(rivinLoppu, op.x2);
    }
    ASSERT_GT(rivinLoppu, rivi1->x2);

    const struct {
        const char* paikka;
        double x, y;
    } tapaukset[] = {
        {"OptRivinLoppuun", rivinLoppu + 2, rivi1->y},
        {"optRivinAlapuolella", rivi1->x2, rivi1->y + 1.1 * (rivi1->y2 - rivi1->y) + 0.1},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.paikka);
        asetukset(haku(2, "Tuotenumero", t.paikka));
        tulosta();
        EXPECT_EQ(luettu(), Rivikoodi13);
        EXPECT_NEAR(alku().x(), t.x, 0.5 / PikseliaSenttiin);
        EXPECT_NEAR(alku().y(), t.y, 0.5 / PikseliaSenttiin);
        // Every text, the next row's included, where it was without the code.
        const auto tekstit = tekstitSenteissa();
        ASSERT_EQ(tekstit.size(), ilman.size());
        for (size_t i = 0; i < tekstit.size(); ++i) {
            EXPECT_EQ(tekstit[i].text, ilman[i].text);
            EXPECT_DOUBLE_EQ(tekstit[i].x, ilman[i].x) << qPrintable(tekstit[i].text);
            EXPECT_DOUBLE_EQ(tekstit[i].y, ilman[i].y) << qPrintable(tekstit[i].text);
        }

        // The page as the PDF printer wrote it, read across the middle of the bars.
        if (!pdfapu::pdftoppmLoytyy())
            continue;
        const QPoint vasenYla(Reuna + int(std::lround(t.x * PikseliaSenttiin)) - 40,
                              Reuna + int(std::lround(t.y * PikseliaSenttiin)) - 40);
        const QString png = tilapaisKansio() + QStringLiteral("ean.png");
        const QImage kuva = pdfapu::renderoi(p().lastOutputFile(), 1, 600, png, QRect(vasenYla, QSize(1000, 360)));
        ASSERT_FALSE(kuva.isNull());
        const int keski = 40 + int(0.4 * PikseliaSenttiin);
        EXPECT_EQ(viivakoodinlukija::lueEan13(viivakoodinlukija::moduuleina(
                      viivakoodinlukija::ajot(viivakoodinlukija::tummatRivilla(kuva, keski)))),
                  Rivikoodi13);
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (!zbarimg.isEmpty()) {
            QProcess lukija;
            lukija.start(zbarimg, {QStringLiteral("-q"), png});
            ASSERT_TRUE(lukija.waitForFinished(60000));
            EXPECT_EQ(QString::fromUtf8(lukija.readAllStandardOutput()).trimmed(),
                      QStringLiteral("EAN-13:") + Rivikoodi13);
        }
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("ean"));
        if (!kansio.isEmpty())
            pdfapu::renderoi(p().lastOutputFile(), 1, 100,
                             kansio + QString::fromLatin1(t.paikka) + QStringLiteral("-100dpi.png"));
    }
}

TEST_F(EanRivit, TheCodeComesFromTheRowOrTheCardAsChosenAndOnlyAValidOnePrints)
{
    lomake(Rivilomake);
    const struct {
        int haku;
        const char* rivilla;
        const char* tuote;
        const char* nimike;
        QString odotettu;
    } tapaukset[] = {
        // "vain laskuriviltä": an invalid row code prints nothing though the card's is valid.
        {2, "Tuotenumero", "036000291453", "", QString()},
        // "ensin laskuriviltä, sitten tuotekortistosta": an empty row field gives the card's.
        {0, "Tuoteryhmä", "1", "", Korttikoodi},
        {0, "Tuotenumero", "036000291452", "", Rivikoodi13},
        // "ensin tuotekortistosta, sitten laskuriviltä": a 12-digit card code gets its 0.
        {1, "Tuotenumero", "036000291452", "", Korttikoodi},
        {1, "Tuotenumero", "7", "", Rivikoodi13},
        {1, "Nimike", "9", "5901234123457", Korttikoodi},
        // "vain tuotekortistosta".
        {3, "Tuotenumero", "9", "", QString()},
        {3, "Tuotenumero", "8", "", QString()},
        // A product number is a value of the look-up, never part of its criteria.
        {3, "Tuotenumero", "x' OR Tuotenumero <> '", "", QString()},
        // The description's first or last 13 characters, trimmed.
        {2, "Nimikkeen lopussa", "3", "Maito 1 l 0036000291452", Rivikoodi13},
        {2, "Nimikkeen alussa", "3", "036000291452 Maito 1 l", Rivikoodi13},
        {2, "Nimikkeen alussa", "3", "Maito 1 l 0036000291452", QString()},
        {2, "Yksikkö", "3", "", QString()},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.rivilla) + " " + t.tuote + " " + std::to_string(t.haku));
        asetukset(haku(t.haku, t.rivilla));
        rivit({QString::fromUtf8(t.tuote)}, QString::fromUtf8(t.nimike));
        tulosta();
        EXPECT_EQ(luettu(), t.odotettu);
        if (t.odotettu.isEmpty()) {
            EXPECT_TRUE(viivat().empty());
        }
    }
}

TEST_F(EanRivit, TheTemplateCodeDrawsTheCodeOfTheRowItNamesAndNothingPastTheLastRow)
{
    // The rows themselves get none: the invoice's switch is off.
    asetukset(haku(2), false);
    rivit({QStringLiteral("1"), Rivikoodi, QStringLiteral("3")});
    for (int n : {2, 5, 0}) {
        SCOPED_TRACE(n);
        lomake("@EAN(" + QByteArray::number(n) + ")\n" + Rivilomake);
        tulosta();
        EXPECT_EQ(luettu(), n == 2 ? Rivikoodi13 : QString());
        if (n == 2) {
            // At the code's place, 0.1 cm lower; the rows stay where they were.
            EXPECT_NEAR(alku().x(), 1, 0.5 / PikseliaSenttiin);
            EXPECT_NEAR(alku().y(), 0.1, 0.5 / PikseliaSenttiin);
        }
        EXPECT_EQ(p().recordedText(QStringLiteral("Rivi 3")).size(), 1u);
    }
    EXPECT_EQ(raportit.size(), 0);
}

TEST_F(EanRivit, TheTemplateSwitchesTurnTheRowsBarcodesOnAndOff)
{
    rivit({Rivikoodi, Rivikoodi, Rivikoodi});
    const struct {
        bool laskuun;
        QByteArray lomake;
        int symboleja;
    } tapaukset[] = {
        {false, "@TUOTERIVI\n\n\n\n\n@EANPAALLE\n@TUOTERIVI\n\n\n\n\n@EANPOIS\n@TUOTERIVI\n", 1},
        {false, "@EANPÄÄLLE\n@TUOTERIVI\n\n\n\n\n@TUOTERIVI\n\n\n\n\n@TUOTERIVI\n", 3},
        {true, "@TUOTERIVI\n\n\n\n\n@TUOTERIVI\n\n\n\n\n@EANPOIS\n@TUOTERIVI\n", 2},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.lomake.toStdString());
        asetukset(haku(2), t.laskuun);
        lomake(t.lomake + "@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\nloppu\n");
        tulosta();
        // One symbol per row drawn, each under its own row.
        std::set<double> rivit;
        for (const auto& op : viivat())
            rivit.insert(op.y);
        EXPECT_EQ(int(rivit.size()), t.symboleja);
    }
}

