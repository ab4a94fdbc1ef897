// Field codes that read the invoice window: card-file fields of the
// customer and the product, and row fields of the document's rows.

#include "printouts/documents/kenttakoodit.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "platform/jet/database.h"
#include "printouts/documents/tuoterivitulostus.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shell/settings/perustiedot.h"

#include <sqlite3.h>
#include <cstring>

using namespace kolvek;

namespace {

// Each test starts with a small card file on disk, the settings pointing at it and a print job
// open. A test then fills the window or the print rows, runs a field code and compares the text
// the printer recorded. Customers and products share one file, so both kinds of card code read the
// same database.
class KenttakooditIkkunassa : public testtuki::LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        jet::Database asiakkaat = jet::CreateDatabase(yritysKansio() + QStringLiteral("kortit.zoc"), JetKieliasetus);
        asiakkaat.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT (255), Nimi TEXT (255), "
                                         "[Luotto mk] DOUBLE)"));
        asiakkaat.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('1', 'Eka Oy', 100)"));
        asiakkaat.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('2', 'Toka Oy', 150)"));
        asiakkaat.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT (255), Hylly TEXT (255))"));
        asiakkaat.Execute(QStringLiteral("INSERT INTO Tuotteet VALUES ('P1', 'A-12')"));
        asiakkaat.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
        asiakkaat.Close();
        asetaPerustieto(QStringLiteral("ASIAKKAAT"), yritysKansio() + QStringLiteral("kortit.zoc"));
        asetaPerustieto(QStringLiteral("TUOTTEET"), yritysKansio() + QStringLiteral("kortit.zoc"));
        // A fatal failure here makes the test body be skipped, so no test runs its codes without
        // an open print job. TearDown still runs, which is why it asks whether a job is open
        // before killing it.
        ASSERT_TRUE(fe_AloitaTulostus());
    }
    void TearDown() override
    {
        if (printer::Printer().jobOpen())
            printer::Printer().KillDoc();
        LaskuTesti::TearDown();
    }

    frmLasku& ikkuna()
    {
        frmLasku& l = forms::get<frmLasku>();
        l.Show();
        return l;
    }

    static QString tulostettu(const QString& token)
    {
        printer::Printer().clearRecording();
        TulostaMuuttuja(token, QString());
        for (const auto& op : printer::Printer().recorded()) {
            if (op.kind == printer::RecordedOp::Text)
                return op.text;
        }
        return QStringLiteral("<none>");
    }
};

} // namespace

TEST_F(KenttakooditIkkunassa, CustomerFieldsComeFromTheCardOfTheTypedNumber)
{
    frmLasku& l = ikkuna();
    l.txtAsno->setText(QStringLiteral("2"));
    // The part after "@AS_" is the column name. In the next code an underscore also stands for the
    // space in [Luotto mk], and the stored 150 is printed without conversion.
    EXPECT_EQ(tulostettu(QStringLiteral("@AS_Nimi")), QStringLiteral("Toka Oy"));
    // A name ending "euro" reads the "mk" column.
    EXPECT_EQ(tulostettu(QStringLiteral("@AS_Luotto_euro")), QStringLiteral("150"));
    // The typed number is a value, never a part of the criteria.
    l.txtAsno->setText(QStringLiteral("x' OR Numero = '1"));
    // Spliced into the criteria, this input would also match card 1 and print "Eka Oy". Compared
    // as one value it equals no Numero, so the text is empty.
    EXPECT_EQ(tulostettu(QStringLiteral("@AS_Nimi")), QString());
    l.txtAsno->setText(QStringLiteral("9"));
    EXPECT_EQ(tulostettu(QStringLiteral("@AS_Nimi")), QString());
}

TEST_F(KenttakooditIkkunassa, AFieldTheCardFileLacksIsAnErrorOfTheCode)
{
    frmLasku& l = ikkuna();
    l.txtAsno->setText(QStringLiteral("1"));
    // Card 1 exists, so only the column can fail. A missing card gives an empty text, but a
    // missing column throws.
    EXPECT_ANY_THROW(TulostaMuuttuja(QStringLiteral("@AS_Ei_ole"), QString()));
}

TEST_F(KenttakooditIkkunassa, ProductFieldsFollowTheCurrentPrintRow)
{
    ikkuna();
    // RiviTila is shared state outside the fixture. Rows left in it would come before the one
    // added here, and index 0 would not be P1.
    RiviTila.Rivit.clear();
    TulostettavaRivi r{};
    r[0] = vb::Variant(QStringLiteral("P1"));
    RiviTila.Rivit.append(r);
    RiviTila.SeuraavaRivi = 0;
    EXPECT_EQ(tulostettu(QStringLiteral("@TU_Hylly")), QStringLiteral("A-12"));
    // SeuraavaRivi counts from zero, so with one row in the list 1 is already past the end. The
    // code must then print an empty text instead of reading beyond the list.
    RiviTila.SeuraavaRivi = 1;
    EXPECT_EQ(tulostettu(QStringLiteral("@TU_Hylly")), QString());
}

// The number picks the card as a find of "Numero = '<number>'" on the
// card file does: the column's own comparison (Finnish case rules for a
// text, the number's value for a number column), the first of two cards of
// one number, nothing for a number no card has.
TEST_F(KenttakooditIkkunassa, TheNumberPicksTheCardAsTheCardFileComparesIt)
{
    const QString tiedosto = yritysKansio() + QStringLiteral("lukukortit.zoc");
    {
        jet::Database db = jet::CreateDatabase(tiedosto, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero LONG, Nimi TEXT (255))"));
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (12, 'Luku Oy')"));
        db.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
    }
    {
        jet::Database db = jet::OpenDatabase(yritysKansio() + QStringLiteral("kortit.zoc"));
        // The two '0012' cards differ only in name, so the result shows which was picked: the
        // first one inserted. 'Åke' checks that case is folded outside ASCII too.
        for (const char* arvot : {"('0012', 'Etunolla Oy', 0)", "('ab7', 'Pienet Oy', 0)", "('Åke', 'Åke Oy', 0)",
                                  "('12', 'Kaksitoista Oy', 0)", "('0012', 'Toinen etunolla Oy', 0)"})
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ") + QString::fromUtf8(arvot));
    }
    // In the text column "012" equals neither "0012" nor "12", and the trailing space in "12 "
    // also counts, so both find nothing. In the number column "0012" has the value 12 and finds
    // "Luku Oy".
    const struct {
        bool lukusarake;
        const char* numero;
        const char* nimi;
    } tapaukset[] = {
        {false, "0012", "Etunolla Oy"},  {false, "12", "Kaksitoista Oy"}, {false, "AB7", "Pienet Oy"},
        {false, "åKE", "Åke Oy"},        {false, "012", ""},              {false, "12 ", ""},
        {false, "", ""},                 {true, "12", "Luku Oy"},         {true, "0012", "Luku Oy"},
        {true, "13", ""},
    };
    frmLasku& l = ikkuna();
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.lukusarake ? "number column: " : "text column: ") + t.numero);
        // The file changes while the window and print job stay open, so the code has to follow the
        // setting at each call. "12" is in both files under different names, which would reveal a
        // read from the wrong one.
        asetaPerustieto(QStringLiteral("ASIAKKAAT"),
                        t.lukusarake ? tiedosto : yritysKansio() + QStringLiteral("kortit.zoc"));
        l.txtAsno->setText(QString::fromUtf8(t.numero));
        EXPECT_EQ(tulostettu(QStringLiteral("@AS_Nimi")), QString::fromUtf8(t.nimi));
    }
}

// A card-file code reads the card it names, not the whole card file: a
// register of thousands prints its fields as fast as one of ten.
TEST_F(KenttakooditIkkunassa, ACardFieldReadsOnlyTheCardItNames)
{
    jet::Database db = jet::OpenDatabase(yritysKansio() + QStringLiteral("kortit.zoc"));
    // One transaction covers all 600 inserts, which spares a separate commit for each.
    db.BeginTrans();
    for (int i = 100; i < 400; ++i) {
        const QString n = QString::number(i);
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (?, ?, 0)"),
                   {vb::Variant(n), vb::Variant(QStringLiteral("Asiakas ") + n)});
        db.Execute(QStringLiteral("INSERT INTO Tuotteet VALUES (?, ?)"),
                   {vb::Variant(QStringLiteral("P") + n), vb::Variant(QStringLiteral("H-") + n)});
    }
    db.CommitTrans();
    db.Execute(QStringLiteral("CREATE INDEX Numero ON Asiakkaat (Numero)"));
    db.Execute(QStringLiteral("CREATE INDEX Tuotenumero ON Tuotteet (Tuotenumero)"));

    frmLasku& l = ikkuna();
    l.txtAsno->setText(QStringLiteral("250"));
    RiviTila.Rivit.clear();
    TulostettavaRivi r{};
    // P399 is the last product inserted, so reading cards from the start until it matched would
    // pass hundreds of rows.
    r[0] = vb::Variant(QStringLiteral("P399"));
    RiviTila.Rivit.append(r);
    RiviTila.SeuraavaRivi = 0;

    // The codes open the card file on the connection this one holds.
    int luettu = 0;
    sqlite3* h = db.connection()->handle();
    sqlite3_trace_v2(
        h, SQLITE_TRACE_ROW,
        [](unsigned, void* laskuri, void* lause, void*) {
            // For a row event SQLite passes the statement as the third argument. Its SQL text is
            // checked so that rows from statements on other tables don't add to the count.
            const char* teksti = sqlite3_sql(static_cast<sqlite3_stmt*>(lause));
            if (std::strstr(teksti, "Asiakkaat") || std::strstr(teksti, "Tuotteet"))
                ++*static_cast<int*>(laskuri);
            return 0;
        },
        &luettu);
    EXPECT_EQ(tulostettu(QStringLiteral("@AS_Nimi")), QStringLiteral("Asiakas 250"));
    EXPECT_EQ(tulostettu(QStringLiteral("@TU_Hylly")), QStringLiteral("H-399"));
    // A number without a card is counted too, so a miss must not fall back on reading the whole
    // table.
    l.txtAsno->setText(QStringLiteral("9"));
    EXPECT_EQ(tulostettu(QStringLiteral("@AS_Nimi")), QString());
    // The callback writes to the local luettu, so it is removed before that variable goes out of
    // scope.
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    // The trace counts rows returned by statements, not rows SQLite visits internally. Two hits
    // and one miss need only a few, while fetching either table whole would give at least 300.
    EXPECT_LE(luettu, 10);
}

TEST_F(KenttakooditIkkunassa, RowFieldCodesReadTheDocumentsRows)
{
    frmLasku& l = ikkuna();
    {
        jet::Database kanta = jet::OpenDatabase(tilapaisKansio() + QStringLiteral("trividb.tmp"));
        kanta.Execute(QStringLiteral(
            "INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, [a-hinta]) VALUES ('P1', 'Ruuvi', 3, 2.5)"));
        kanta.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä) VALUES ('P2', 'Mutteri', 0)"));
    }
    // The rows were inserted through a separate database object, so the window's data control has
    // to be refreshed before the codes look for them.
    l.datTuoterivit->Refresh();
    // Rows are numbered from one here, unlike SeuraavaRivi, and the case of the column name
    // doesn't matter.
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("NIMIKE"), 2), QStringLiteral("Mutteri"));
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("a-hinta"), 1), QStringLiteral("2,50"));
    // Mutteri has the quantity 0, which comes out as an empty text and not as "0".
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("määrä"), 2), QString());
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("nimike"), 3), QString());
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("nimike"), 0), QString());
    EXPECT_EQ(tulostettu(QStringLiteral("@NIMIKE(1)")), QStringLiteral("Ruuvi"));
    EXPECT_EQ(tulostettu(QStringLiteral("@YHTEENSÄ_MK(9)")), QString());
    // An unknown column gives an empty text and leaves a report, where a customer card code would
    // throw.
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("ei kenttää"), 1), QString());
    // Exactly one report also proves that the row numbers 0, 3 and 9 above were not reported as
    // errors. The check is fatal because back() must not be called on an empty list.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit.back().kutsurivi, 4016);
    EXPECT_EQ(raportit.back().moduuli, QStringLiteral("frmLasku:TuoterivinLuukku"));
    EXPECT_EQ(raportit.back().rutiini, QStringLiteral("ei kenttää"));
}
