// The own-printout engine on the PDF printer with a real table: the slots
// and their codes, the test print and the page limit, the default lists, an
// empty set and printer failures. KOLVEK_TULOSTE=<folder> keeps the test
// print and its rendered page there.

#include "shared/printing/omatuloste.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "shared/database/tietokannat.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "support/tulostustesti.h"

#include <QDir>
#include <optional>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// Ten slots as the definition dialog's callers build them: a slot's value
// and ";" for every slot.
const QString Kentat = QStringLiteral("Numero;Nimi;;Hinta;Hinta;Hinta;Paino;Hinta;Pvm;;");
const QString Otsikot = QStringLiteral("Nro;Nimi;;Hinta v;Hinta r;Hinta .;Paino;Hinta 0;Pvm;;");
const QString Leveydet = QStringLiteral("1;4;;2;2;2;1,5;1,5;2;;");
const QString Koodit = QStringLiteral("0;v;;y;r;.;0.0;0.00;p;;");

class Omatuloste : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        db = jet::CreateDatabase(yritysKansio() + QStringLiteral("omat.zoc"), JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE [Tuotteet] (Numero LONG, Nimi TEXT (60), Hinta DOUBLE, "
                                  "Paino DOUBLE, Pvm DATETIME)"));
    }
    void TearDown() override
    {
        rs = jet::Recordset();
        db.Close();
        TulostusTesti::TearDown();
    }

    void lisaa(int maara)
    {
        db.BeginTrans();
        for (int i = 1; i <= maara; ++i)
            db.Execute(QStringLiteral("INSERT INTO [Tuotteet] VALUES (%1, 'Tuote %1', %1.125, 0.25, #3/1/2026#)").arg(i));
        db.CommitTrans();
    }
    jet::Recordset& avaa()
    {
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Tuotteet] ORDER BY Numero"), jet::dbOpenDynaset).Clone();
        return rs;
    }
    void tulosta(const QString& merkki = {}, int koko = 10, const QString& leveydet = Leveydet,
                 const QString& koodit = Koodit, const QString& kentat = Kentat)
    {
        se_RsOmaPaperille(avaa(), QStringLiteral("Hinnasto 2026"), QStringLiteral("Alaotsikko 2"), QString(),
                          kentat, Otsikot, leveydet, koodit, merkki, koko, QString());
    }

    static int rivienMaara()
    {
        int n = 0;
        for (const auto& op : toimet(RecordedOp::Text))
            n += op.text.startsWith(QStringLiteral("Tuote ")) ? 1 : 0;
        return n;
    }
    static std::optional<RecordedOp> teksti(const QString& t)
    {
        const auto ops = p().recordedText(t);
        if (ops.empty())
            return std::nullopt;
        return ops.back();
    }

    jet::Database db;
    jet::Recordset rs;
};

} // namespace

TEST_F(Omatuloste, SlotsPrintByTheirCodesAndSumTheirWay)
{
    lisaa(2);
    tulosta();
    ASSERT_TRUE(raportit.isEmpty());
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs()[0].pages, 1);

    const auto otsikko = teksti(QStringLiteral("Hinnasto 2026"));
    ASSERT_TRUE(otsikko);
    EXPECT_TRUE(otsikko->font.bold);
    EXPECT_EQ(otsikko->font.size, 14);
    EXPECT_DOUBLE_EQ(otsikko->y, 1.0);
    EXPECT_DOUBLE_EQ(otsikko->x, 1.5);
    for (const char* t : {"Kolvek Testi Oy", "Alaotsikko 2"})
        EXPECT_DOUBLE_EQ(teksti(QString::fromUtf8(t))->x, 1.5) << t;

    // The slot without a width takes no room: "Nimi" at 1.5 + 1 + 0.1, and
    // the heading of a right-aligned code ends at its slot's edge.
    EXPECT_NEAR(teksti(QStringLiteral("Nimi"))->x, 2.6, 1e-6);
    EXPECT_NEAR(teksti(QStringLiteral("Tuote 1"))->x, 2.6, 1e-6);
    const double hinta = 2.6 + 4 + 0.1;
    EXPECT_NEAR(teksti(QStringLiteral("Hinta v"))->x2, hinta + 2, 1e-6);

    // Row 2: "y" one decimal, "r" two, "." the value as it is, "0.0" and
    // "0.00" formatted, "p" the date as the platform shows it.
    const auto rivi = teksti(QStringLiteral("Tuote 2"));
    ASSERT_TRUE(rivi);
    QStringList solut;
    for (const auto& op : toimet(RecordedOp::Text))
        if (op.y == rivi->y)
            solut << op.text;
    EXPECT_EQ(solut, (QStringList{"2", "Tuote 2", "2,1", "2,13", "2,125", "0,3", "2,13", "1.3.2026"}));
    EXPECT_NEAR(teksti(QStringLiteral("2,125"))->x2, hinta + 3 * 2 + 2 * 0.1, 1e-6);

    // Sums: "0" and "0.0"/"0.00" add the printed figures, "." the values;
    // "y", "r", "v" and "p" have none.
    QStringList summat;
    for (const auto& op : toimet(RecordedOp::Text))
        if (op.y > rivi->y + 0.1 && op.y < p().ScaleHeight() - 3)
            summat << op.text;
    EXPECT_EQ(summat, (QStringList{"3", " 3.25", "0,6", "3,26"}));
}

TEST_F(Omatuloste, ATestPrintStopsAfterSeventeenRecordsAndClearsThePageLimit)
{
    lisaa(100);
    TulosteenSivuraja = 1;
    tulosta(Testituloste);
    ASSERT_TRUE(raportit.isEmpty());
    EXPECT_EQ(TulosteenSivuraja, 0);
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs()[0].pages, 1);
    EXPECT_EQ(rivienMaara(), 17);
    EXPECT_TRUE(teksti(QStringLiteral("Tuote 17")));
    EXPECT_FALSE(teksti(QStringLiteral("Tuote 18")));
    // 1 + ... + 17 = 153; the rule under the last row; the footer.
    const auto summa = teksti(QStringLiteral("153"));
    ASSERT_TRUE(summa);
    const auto viimeinen = teksti(QStringLiteral("Tuote 17"));
    bool viiva = false;
    for (const auto& op : toimet(RecordedOp::Line))
        viiva |= op.y > viimeinen->y && op.y < summa->y;
    EXPECT_TRUE(viiva);
    EXPECT_TRUE(teksti(QStringLiteral("Sivu 1")));

    const QByteArray kansio = qgetenv("KOLVEK_TULOSTE");
    if (!kansio.isEmpty()) {
        const QString k = QString::fromLocal8Bit(kansio) + QLatin1Char('/');
        QDir().mkpath(k);
        QFile::remove(k + QStringLiteral("omatuloste.pdf"));
        QFile::copy(p().lastOutputFile(), k + QStringLiteral("omatuloste.pdf"));
        pdfapu::renderoi(p().lastOutputFile(), 1, 100, k + QStringLiteral("omatuloste-1.png"));
    }

    // The next run prints every record, over several pages.
    p().clearRecording();
    p().clearJobs();
    tulosta();
    ASSERT_TRUE(raportit.isEmpty());
    EXPECT_EQ(rivienMaara(), 100);
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_GE(p().jobs()[0].pages, 3);
    EXPECT_TRUE(teksti(QStringLiteral("5050")));
}

TEST_F(Omatuloste, AFontTooLargeForSeventeenRowsStopsAtThePageLimit)
{
    lisaa(100);
    TulosteenSivuraja = 1;
    // The number and name slots wide enough for 48 pt.
    tulosta(Testituloste, 48, QStringLiteral("3;12;;2;2;2;1,5;1,5;2;;"));
    ASSERT_TRUE(raportit.isEmpty());
    EXPECT_EQ(TulosteenSivuraja, 0);
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs()[0].pages, 2);
    const int rivit = rivienMaara();
    EXPECT_GT(rivit, 0);
    EXPECT_LT(rivit, 17);
    // Page 1: the rows and one footer; page 2: the heading, the sums of
    // those rows and the footer.
    int sivu1 = 0, sivu2 = 0;
    for (const auto& op : toimet(RecordedOp::Text)) {
        if (op.text.startsWith(QStringLiteral("Sivu ")))
            (op.page == 1 ? sivu1 : sivu2) += 1;
        if (op.text.startsWith(QStringLiteral("Tuote "))) {
            EXPECT_EQ(op.page, 1);
        }
    }
    EXPECT_EQ(sivu1, 1);
    EXPECT_EQ(sivu2, 1);
    const auto summa = teksti(QString::number(rivit * (rivit + 1) / 2));
    ASSERT_TRUE(summa);
    EXPECT_EQ(summa->page, 2);
    EXPECT_EQ(p().recordedText(QStringLiteral("Hinnasto 2026")).size(), 2u);
}

TEST_F(Omatuloste, EmptyListsTakeTheFieldsDefaults)
{
    lisaa(3);
    tulosta({}, 0, QString(), QString(), QStringLiteral("Numero;Nimi;Hinta;Paino;Pvm;"));
    ASSERT_TRUE(raportit.isEmpty());
    // Five equal columns over the printable width; Double fields "0.00"
    // and summed, the others as text.
    const double leveys = (p().ScaleWidth() - 1.5 - 5 * 0.1) / 5;
    const auto hinta = teksti(QStringLiteral("3,13"));
    ASSERT_TRUE(hinta);
    EXPECT_EQ(hinta->font.size, 10);
    EXPECT_NEAR(hinta->x2, 1.5 + 3 * leveys + 2 * 0.1, 0.02);
    EXPECT_TRUE(teksti(QStringLiteral("6,39")));   // 1,13 + 2,13 + 3,13
    EXPECT_TRUE(teksti(QStringLiteral("0,75")));
    EXPECT_FALSE(teksti(QStringLiteral("6")));     // the Long column is text
}

TEST_F(Omatuloste, AnEmptySetShowsOnlyTheMessageUnderTheMainTitle)
{
    TulosteenSivuraja = 1;
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    tulosta(Testituloste);
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 1);
    EXPECT_EQ(laatikot[0].title, QStringLiteral("Hinnasto 2026"));
    EXPECT_EQ(laatikot[0].buttons, forms::vbInformation);
    EXPECT_TRUE(p().recorded().empty());
    EXPECT_TRUE(p().jobs().empty());
    EXPECT_EQ(TulosteenSivuraja, 0);
}

TEST_F(Omatuloste, AFailureEndsTheJobOnceAndClearsThePageLimit)
{
    lisaa(3);
    const struct {
        const char* nimi;
        bool rikki;           // the printer cannot open a job
        const char* kentat;   // a field the set lacks fails the row
        int numero;
        const char* raportti;
    } tapaukset[] = {
        {"printer", true, nullptr, 482, "2042|euro|se_RsOmaPaperilleOtsikko"},
        {"field", false, "Numero;Puuttuva;", 3265, "2041|euro|se_RsOmaPaperille"},
    };
    lisaaRikkinainenTulostin(QStringLiteral("Rikki"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        raportit.clear();
        p().clearJobs();
        p().clearRecording();
        se_ValitseTulostin(t.rikki ? QStringLiteral("Rikki") : QString());
        TulostinValittu = -1;
        TulosteenSivuraja = 1;
        forms::setMousePointer(forms::vbHourglass);
        tulosta(Testituloste, 10, Leveydet, Koodit, t.kentat ? QString::fromUtf8(t.kentat) : Kentat);

        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].numero, t.numero);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QString::fromUtf8(t.raportti));
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        EXPECT_FALSE(p().jobOpen());
        EXPECT_TRUE(fe_TulostusKatkennut());
        EXPECT_EQ(TulosteenSivuraja, 0);
        EXPECT_TRUE(p().recordedText(QStringLiteral("Sivu 1")).empty());
    }
    se_ValitseTulostin(QString());
}
