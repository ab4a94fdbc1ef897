// The report variants on the PDF printer: sections sharing the caller's
// job, the bookkeeping journal over a journal table of a real database with
// its totals and closing balance, and the copies that differ from the main
// engine in small ways. KOLVEK_TULOSTE=<folder> keeps the journal's PDF there.

#include "shared/printing/rspaperille.h"

#include "platform/jet/database.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "shared/database/tietokannat.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/values/luvut.h"
#include "support/tulostustesti.h"

#include <QDir>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// The table name contains ä, and the fixture's SQL always wraps it in brackets. Since a name
// cannot be bound as a parameter, it is joined into the statement text.
const QString Paivakirja = QStringLiteral("pvk01_laskutuspäiväkirja");
// One heading per table column, eleven in all, separated by semicolons. The empty ones (third,
// seventh, eleventh) stand at Tositelaji, Selite2 and Tunniste, so this list, the widths and the
// column order must change together.
const QString Otsikot = QStringLiteral("Tosno;Päivämäärä;;Kust.p.;Lsno;Selite1;;Debet;Kredit;Summa;");
// Widths in centimetres, in the same column order as the headings. Zero hides a column: the LA of
// Tositelaji must then be missing from the page.
const QString Leveydet = QStringLiteral("1.3;2.3;0;2;2.1;4.3;0;1.4;1.4;2.3;0");

// Gives each test a fresh database with the small table Osa, and on request a journal table whose
// totals are known. The tests print through the report routines and then read back the operations
// the printer recorded: texts, lines, positions, fonts and jobs.
class Variantit : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the database is opened and
        // closed within its lifetime.
        TulostusTesti::SetUp();
        polku = yritysKansio() + QStringLiteral("paivakirja.mdb");
        db = jet::CreateDatabase(polku, JetKieliasetus);
        // One text column and two number columns are enough for the section tests: they show text
        // and number formats, sums, and the special treatment of a row whose text is EROTUS.
        db.Execute(QStringLiteral("CREATE TABLE Osa (Selite TEXT(50), Arvo DOUBLE, Erotus DOUBLE)"));
    }
    void TearDown() override
    {
        db.Close();
        TulostusTesti::TearDown();
    }

    // Fills the journal so that each total differs from what a simpler count would give. Debit is
    // 100 + 50 + 30 = 180, credit 100 + 50 = 150, entries 1 + 1 + 2 + 1 + 0 = 5. Voucher changes
    // run 1, 2, 1, 3, which makes 4, although there are only three distinct numbers. The plain sum
    // of the amounts is 300, a figure that must not appear on the page.
    void luoPaivakirja(int lisarivit = 0)
    {
        db.Execute(QStringLiteral("CREATE TABLE [") + Paivakirja
                   + QStringLiteral("] (Tositenumero LONG, Paivamaara TEXT(11), Tositelaji TEXT(8), "
                                    "Kustannuspaikka TEXT(6), Laskunnumero TEXT(8), Selite1 TEXT(30), "
                                    "Selite2 TEXT(30), Debet TEXT(8), Kredit TEXT(8), Summa DOUBLE, "
                                    "Tunniste TEXT(1))"));
        // The fixed fields are the same on each row. Two are used as markers: LA sits in a hidden
        // column, and Lasku is printed once per row, so it can be counted to learn how many rows a
        // page holds.
        const auto rivi = [&](int tosite, const char* debet, const char* kredit, double summa) {
            db.Execute(QStringLiteral("INSERT INTO [") + Paivakirja
                           + QStringLiteral("] VALUES (?, '1.3.2026', 'LA', '', '100', 'Lasku', '', ?, ?, ?, '')"),
                       {vb::Variant(tosite), vb::Variant(QString::fromUtf8(debet)),
                        vb::Variant(QString::fromUtf8(kredit)), vb::Variant(summa)});
        };
        rivi(1, "1700", "****", 100);
        rivi(1, "****", "3000", 100); // the same voucher
        rivi(2, "1700", "3000", 50);  // both sides: two entries
        rivi(1, "1700", "****", 30);  // the first voucher again counts once more
        rivi(3, "****", "****", 20);  // no entry at all
        // The extra rows have **** on both sides, so they lengthen the report and raise the row
        // and voucher counts but leave debit, credit and balance alone.
        for (int i = 0; i < lisarivit; ++i)
            rivi(10 + i, "****", "****", 1);
    }

    void osa(const char* selite, double arvo, double erotus)
    {
        db.Execute(QStringLiteral("INSERT INTO Osa VALUES (?, ?, ?)"),
                   {vb::Variant(QString::fromUtf8(selite)), vb::Variant(arvo), vb::Variant(erotus)});
    }

    jet::Recordset avaa(const QString& sql)
    {
        return db.OpenRecordset(sql, jet::dbOpenSnapshot);
    }

    // The line step the reports use: 1.1 times the text height. It is measured at the moment of
    // the call, so call it while the printer still has the font of the report being checked.
    static double askel() { return 1.1 * p().TextHeight(QStringLiteral("dq")); }

    // The tests count on a match of the whole text: Rivi 1 must be found once even when Rivi 10 is
    // on the page too.
    static std::vector<RecordedOp> teksti(const QString& t) { return p().recordedText(t); }
    // Fails the test unless the text was printed exactly once, but does not stop it. With no match
    // it returns an empty operation, so later checks on its position may fail as a consequence;
    // read the first failure first.
    static RecordedOp ainoa(const QString& t)
    {
        const auto ops = teksti(t);
        EXPECT_EQ(ops.size(), 1u) << t.toStdString();
        return ops.empty() ? RecordedOp() : ops.front();
    }
    // The text op whose trimmed text is t.
    static RecordedOp trimmattu(const QString& t)
    {
        for (const auto& op : toimet(RecordedOp::Text)) {
            if (op.text.trimmed() == t)
                return op;
        }
        ADD_FAILURE() << "no text " << t.toStdString();
        return {};
    }
    // The value printed on the label's line.
    static RecordedOp arvoRivilla(const RecordedOp& selite)
    {
        // Takes the first recorded text that lies right of the label on the same page and the same
        // y. It suits lines with a label and one value; on a line with more texts, the order of
        // printing would decide which one is returned.
        for (const auto& op : toimet(RecordedOp::Text)) {
            if (op.page == selite.page && std::abs(op.y - selite.y) < 1e-6 && op.x > selite.x)
                return op;
        }
        ADD_FAILURE() << "no value beside " << selite.text.toStdString();
        return {};
    }

    // Prints the whole journal table and checks what must hold after each run, including one that
    // ends in an error. The parameter taulu names only the table for the closing balance; the rows
    // always come from Paivakirja, so a test can spoil the balance alone.
    void paivakirjaPaperille(int etumerkki, const QString& selite, const QString& tili, const QString& taulu)
    {
        jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM [") + Paivakirja + QStringLiteral("]"));
        // These are variables because the routine writes to its list arguments: koodit goes in
        // empty and comes back filled.
        QString leveydet = Leveydet, koodit;
        se_RsPaperilleSuorPvk(etumerkki, selite, tili, polku, taulu, rs,
                              QStringLiteral("Laskutuspäiväkirja jaksolta 1.3.2026 - 31.3.2026"),
                              QStringLiteral("Katu 1"), QStringLiteral("Kaupunki"), Otsikot, leveydet, koodit,
                              QString(), 10, QStringLiteral("Times New Roman"));
        // An empty code list is filled from the columns: the DOUBLE column Summa gets 0.00, and
        // the text columns and the LONG voucher number get v.
        EXPECT_EQ(koodit, "v;v;v;v;v;v;v;v;v;0.00;v;");
        // The caller's record set lives on after the balance's own connection closed.
        rs.MoveFirst();
        // Fields are numbered from zero, so 9 is Summa, and the first row's amount is 100.
        EXPECT_EQ(rs[9].Value().toDouble(), 100);
    }

    // The journal routine gets this path besides the record set, because it opens a connection of
    // its own for the closing balance.
    QString polku;
    jet::Database db;
};

} // namespace

TEST_F(Variantit, AJournalEndsWithItsTotalsAndTheClosingBalanceOfTheAccount)
{
    luoPaivakirja();
    paivakirjaPaperille(1, QStringLiteral("Laskut yht."), QStringLiteral("1700"), Paivakirja);
    // Errors from the report routines are gathered in raportit, so an empty list means that the
    // run met none.
    ASSERT_TRUE(raportit.isEmpty());
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs()[0].pages, 1);

    // The values end 1 cm from the right edge of the printable width, whatever their length.
    const double oikea = p().ScaleWidth() - 1;
    // The lines in the order they must stand on the page. Credit is printed as negative, and the
    // closing balance of account 1700 is its debits, 100 + 50 + 30, with no credits against them.
    const struct {
        const char* selite;
        const char* arvo;
    } rivit[] = {
        {"Debet yht.", "180,00"}, {"Kredit yht.", "-150,00"}, {"Rivejä", "5 kpl"},
        {"Vientejä", "5 kpl"},    {"Tositteita", "4 kpl"},    {"Laskut yht.", "180,00"},
    };
    // Each label must lie lower than the one before it, which proves the order of the block as
    // well as its contents.
    double edellinen = 0;
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.selite);
        const RecordedOp selite = ainoa(QString::fromUtf8(r.selite));
        EXPECT_DOUBLE_EQ(selite.x, 13.5);
        EXPECT_GT(selite.y, edellinen);
        edellinen = selite.y;
        const RecordedOp arvo = arvoRivilla(selite);
        EXPECT_EQ(arvo.text.trimmed(), QString::fromUtf8(r.arvo));
        // The right edge is compared with a tolerance, since it comes from a measured text width.
        EXPECT_NEAR(arvo.x2, oikea, 1e-4);
    }
    // No sum row: the amounts' column total stands nowhere.
    EXPECT_TRUE(teksti(QStringLiteral("300,00")).empty());
    // The hidden columns are not printed; the voucher numbers are.
    EXPECT_TRUE(teksti(QStringLiteral("LA")).empty());
    // Voucher 2 has a single row, so its number must be printed once.
    EXPECT_EQ(teksti(QStringLiteral("2")).size(), 1u);
    EXPECT_EQ(ainoa(QStringLiteral("Sivu 1")).page, 1);

    const QString kohde = qEnvironmentVariable("KOLVEK_TULOSTE");
    if (!kohde.isEmpty()) {
        QDir().mkpath(kohde);
        // QFile::copy does not overwrite an existing file, so the PDF of an earlier run has to be
        // removed first.
        QFile::remove(kohde + QStringLiteral("/paivakirja.pdf"));
        QFile::copy(p().lastOutputFile(), kohde + QStringLiteral("/paivakirja.pdf"));
    }
}

TEST_F(Variantit, TheBalanceTakesTheAccountAsAValueAndTheSignFromTheCaller)
{
    luoPaivakirja();
    // The caller's factor is applied to the finished balance: -1 times 180 gives -180,00.
    paivakirjaPaperille(-1, QStringLiteral("Saamiset vähenivät"), QStringLiteral("1700"), Paivakirja);
    EXPECT_EQ(arvoRivilla(ainoa(QStringLiteral("Saamiset vähenivät"))).text.trimmed(), "-180,00"); // the sign next to the digits
    // The recording gathers texts over all jobs. Without clearing it, the label Saldo would be
    // found twice and ainoa would fail.
    p().clearRecording();
    // A quote in the account is a value like any other.
    paivakirjaPaperille(1, QStringLiteral("Saldo"), QStringLiteral("17' OR '1'='1"), Paivakirja);
    // No row has this text as its account, so the balance is zero.
    EXPECT_EQ(arvoRivilla(ainoa(QStringLiteral("Saldo"))).text.trimmed(), "0,00");
    p().clearRecording();
    paivakirjaPaperille(1, QStringLiteral("Saldo"), QStringLiteral("3000"), Paivakirja);
    // Account 3000 is only on the credit side, 100 + 50, so its balance is negative even with the
    // factor 1.
    EXPECT_EQ(arvoRivilla(ainoa(QStringLiteral("Saldo"))).text.trimmed(), "-150,00");
    ASSERT_TRUE(raportit.isEmpty());

    // A table name that would close its bracket is refused, and the job ended.
    p().clearRecording();
    // The rows are still read from the real table, so the run gets as far as the balance before it
    // fails. The checks inside the helper hold here too: the codes have been filled and the
    // caller's record set can still be read.
    paivakirjaPaperille(1, QStringLiteral("Saldo"), QStringLiteral("1700"), Paivakirja + QStringLiteral("] --"));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 2029);
    EXPECT_EQ(raportit[0].rutiini, "se_RsPaperilleSuorPvk");
    EXPECT_FALSE(p().jobOpen());
    EXPECT_TRUE(teksti(QStringLiteral("Saldo")).empty());
}

TEST_F(Variantit, ATotalsBlockWithoutEightFreeLinesGoesToANewPage)
{
    luoPaivakirja(200);
    // How far a full page of rows goes.
    jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM [") + Paivakirja + QStringLiteral("]"));
    QString l = Leveydet, k;
    se_RsPaperilleSuorPvkLyhyt(rs, QStringLiteral("Päiväkirja"), QString(), QString(), Otsikot, l, k, QString(), 10,
                               QString());
    ASSERT_TRUE(raportit.isEmpty());
    int sivulla = 0;
    // Each printed row has one text Lasku, so the count on page 1 is the number of rows a full
    // page takes. It is measured here instead of written as a constant, because it depends on font
    // and paper.
    for (const auto& op : toimet(RecordedOp::Text))
        sivulla += op.page == 1 && op.text == QLatin1String("Lasku") ? 1 : 0;
    // Makes sure that the row counts below, down to sivulla - 9, stay well above zero.
    ASSERT_GT(sivulla, 30);
    EXPECT_TRUE(teksti(QStringLiteral("Laskut yht.")).empty()); // the short one has no balance
    // The five basic rows and the 200 extra ones.
    EXPECT_EQ(arvoRivilla(ainoa(QStringLiteral("Rivejä"))).text, " 205 kpl");

    // Six rows fewer than a full page leave six free lines: too few for the journal, which needs
    // 8, and just enough for the short copy, which needs 6. Nine free lines are enough for the
    // journal as well.
    const struct {
        int riveja;
        int varaa;
        bool uudelleSivulle;
    } tapaukset[] = {
        {sivulla - 6, 8, true},   // the journal keeps 8 lines
        {sivulla - 6, 6, false},  // the short one 6
        {sivulla - 9, 8, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.riveja << " " << t.varaa);
        p().clearRecording();
        jet::Recordset osa = avaa(QStringLiteral("SELECT TOP %1 * FROM [").arg(t.riveja) + Paivakirja
                                  + QStringLiteral("]"));
        // Declared anew for each case, so that codes filled in by one run do not reach the next.
        QString leveydet = Leveydet, koodit;
        if (t.varaa == 8)
            se_RsPaperilleSuorPvk(1, QStringLiteral("Laskut yht."), QStringLiteral("1700"), polku, Paivakirja, osa,
                                  QStringLiteral("Päiväkirja"), QString(), QString(), Otsikot, leveydet, koodit,
                                  QString(), 10, QString());
        else
            se_RsPaperilleSuorPvkLyhyt(osa, QStringLiteral("Päiväkirja"), QString(), QString(), Otsikot, leveydet,
                                       koodit, QString(), 10, QString());
        const RecordedOp debet = ainoa(QStringLiteral("Debet yht."));
        EXPECT_EQ(debet.page, t.uudelleSivulle ? 2 : 1);
        // The heading is repeated when the totals move to a new page, so the title count shows the
        // page break too.
        EXPECT_EQ(teksti(QStringLiteral("Päiväkirja")).size(), t.uudelleSivulle ? 2u : 1u);
        // The block must also end above the bottom margin, not merely begin on the right page.
        EXPECT_LT(ainoa(QStringLiteral("Tositteita")).y, p().ScaleHeight() - 2.5);
    }
    ASSERT_TRUE(raportit.isEmpty());
}

TEST_F(Variantit, AnEmptyJournalIsToldWithItsTitle)
{
    luoPaivakirja();
    jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM [") + Paivakirja + QStringLiteral("] WHERE Summa < 0"));
    QString l = Leveydet, k;
    // The expected message has to be registered before the call, as the box comes up during it.
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    se_RsPaperilleSuorPvk(1, QStringLiteral("Laskut yht."), QStringLiteral("1700"), polku, Paivakirja, rs,
                          QStringLiteral("Laskutuspäiväkirja"), QString(), QString(), Otsikot, l, k, QString(), 10,
                          QString());
    EXPECT_EQ(forms::seams::shownBoxes().last().title, "Laskutuspäiväkirja");
    // The empty set is noticed before a print job exists, so nothing has to be cancelled.
    EXPECT_TRUE(p().jobs().empty());
}

TEST_F(Variantit, SectionsShareTheCallersJobAndAnEmptyOnePrintsNothing)
{
    osa("Myynti", 12.5, 100);
    osa("EROTUS", 0, 87.5);
    osa("Muu", 1, 2);
    // The caller opens the job here and ends it below; the section routine does neither. That is
    // how several sections come to share one page.
    ASSERT_TRUE(fe_AloitaTulostus());
    // All positions and widths in these tests are in centimetres, so the scale is set before
    // anything is printed or measured.
    p().setScaleMode(printer::vbCentimeters);
    const auto osio = [&](const QString& otsikko, const QString& ehto) {
        jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Osa WHERE ") + ehto);
        QString l = QStringLiteral("4;3;3"), k = QStringLiteral("v;v;0.00");
        se_RsPaperillePatka(rs, otsikko, QStringLiteral("Alaotsikko"), QString(), QString(), l, k, QString(), 10,
                            QString());
    };
    osio(QStringLiteral("Asiakas 1"), QStringLiteral("Selite <> 'Muu'"));
    // Remembered so that the empty section can be shown to leave the position untouched.
    const double ensimmaisenJalkeen = p().CurrentY();
    osio(QStringLiteral("Tyhjä"), QStringLiteral("Arvo < 0"));
    EXPECT_DOUBLE_EQ(p().CurrentY(), ensimmaisenJalkeen);
    osio(QStringLiteral("Asiakas 2"), QStringLiteral("Selite = 'Muu'"));
    ASSERT_TRUE(p().jobOpen());
    // The sections leave the last page's footer to the caller, who has to print it before ending
    // the job.
    se_RsPaperilleFooter();
    p().EndDoc();
    ASSERT_TRUE(raportit.isEmpty());
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs()[0].pages, 1);

    // Each section: title in 12 pt where it begins, its rows, its sum row;
    // the next two line steps below.
    const RecordedOp eka = ainoa(QStringLiteral("Asiakas 1")), toka = ainoa(QStringLiteral("Asiakas 2"));
    EXPECT_EQ(eka.font.size, 12);
    EXPECT_DOUBLE_EQ(eka.y, 0);
    EXPECT_TRUE(teksti(QStringLiteral("Tyhjä")).empty());
    // The sum row includes the EROTUS row: 100 + 87,5 = 187,50.
    const RecordedOp summa1 = ainoa(QStringLiteral("187,50"));
    EXPECT_NEAR(toka.y, summa1.y + 2 * askel(), 1e-6);
    EXPECT_NEAR(ensimmaisenJalkeen, summa1.y + 2 * askel(), 1e-6);
    // The second section has one row, so its amount and its sum are the same text.
    EXPECT_EQ(teksti(QStringLiteral("2,00")).size(), 2u);
    // The column headings are printed for the two sections with rows and not for the empty one.
    EXPECT_EQ(teksti(QStringLiteral("Selite")).size(), 2u);
    // Text columns with the regional separator; the EROTUS row's last
    // column alone in bold.
    EXPECT_EQ(ainoa(QStringLiteral("12,5")).font.bold, false);
    EXPECT_TRUE(ainoa(QStringLiteral("87,50")).font.bold);
    EXPECT_FALSE(ainoa(QStringLiteral("EROTUS")).font.bold);
    EXPECT_FALSE(ainoa(QStringLiteral("100,00")).font.bold);
}

TEST_F(Variantit, CopiesIntoTheCallersJobDifferAsTheirNamesSay)
{
    osa("Mittari_1234xyz", 3, 4);
    osa("EROTUS", 1.5, 2.25);
    // Starts each copy on a clean recording and a new job at a chosen height. The scale mode is
    // set before the position, so y is read as centimetres.
    const auto aloita = [&](double y) {
        p().clearRecording();
        ASSERT_TRUE(fe_AloitaTulostus());
        p().setScaleMode(printer::vbCentimeters);
        p().setCurrentY(y);
    };
    // Checks for errors and then discards the job, so the next block can open its own.
    const auto lopeta = [&] {
        ASSERT_TRUE(raportit.isEmpty());
        p().KillDoc();
    };
    QString l, k;

    {
        SCOPED_TRACE("EiEnddoc of an empty set: heading without the company, rule, sums of zeros");
        aloita(0);
        jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Osa WHERE Arvo < 0"));
        // Empty lists ask the routine to work out widths and codes itself; the checks below look
        // at what it wrote back.
        l.clear();
        k.clear();
        se_RsPaperilleEiEnddoc(rs, QStringLiteral("Otsikko"), QString(), QString(), QString(), l, k, QString(), 10,
                               QString());
        EXPECT_DOUBLE_EQ(ainoa(QStringLiteral("Otsikko")).y, 1.0);
        EXPECT_TRUE(teksti(QStringLiteral("Kolvek Testi Oy")).empty());
        // One zero for each of the two number columns, though there are no rows to add up.
        EXPECT_EQ(teksti(QStringLiteral("0,00")).size(), 2u);
        EXPECT_TRUE(l.endsWith(QLatin1Char(';')));
        // The computed width shares the page evenly: the printable width less the left margin of
        // 1.5, a further 0.3 and a gap of 0.1 per column, divided by the three columns.
        EXPECT_NEAR(fe_yleisvalVariant(vb::Variant(l.section(QLatin1Char(';'), 0, 0))),
                    (p().ScaleWidth() - 1.5 - 0.3 - 3 * 0.1) / 3, 1e-6);
        EXPECT_TRUE(p().jobOpen());
        lopeta();
    }
    {
        SCOPED_TRACE("EiEnddoc2: no heading first, a dashed rule over the sums");
        aloita(3);
        jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Osa"));
        l = QStringLiteral("4;3;3");
        k = QStringLiteral("v;r;0.00");
        se_RsPaperilleEiEnddoc2(rs, QStringLiteral("Otsikko"), QString(), QString(), QString(), l, k, QString(), 10,
                                QString());
        EXPECT_TRUE(teksti(QStringLiteral("Otsikko")).empty());
        EXPECT_EQ(teksti(QStringLiteral("2,25")).size(), 1u);
        EXPECT_EQ(teksti(QStringLiteral("6,25")).size(), 1u); // 4 + 2.25
        const auto viivat = toimet(RecordedOp::Line);
        // The single line is the dashed one above the sums, so this copy draws no rule under the
        // headings. The pen must be solid again afterwards, or later lines in the caller's job
        // would be dashed.
        ASSERT_EQ(viivat.size(), 1u);
        EXPECT_EQ(viivat[0].drawStyle, printer::vbDash);
        EXPECT_EQ(p().DrawStyle(), printer::vbSolid);
        lopeta();
    }
    {
        SCOPED_TRACE("Patka2 below the top: no heading, code 2, bold EROTUS, no sum row, first row uncut");
        aloita(3);
        jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Osa"));
        // The first column is only 1 cm wide, too narrow for either text, which shows that the
        // first row is left whole while the next one is cut.
        l = QStringLiteral("1;3;3");
        k = QStringLiteral("v;2;0.00");
        se_RsPaperillePatka2(rs, QStringLiteral("Otsikko"), QString(), QString(), QString(), l, k, QString(), 10,
                             QString());
        EXPECT_TRUE(teksti(QStringLiteral("Otsikko")).empty());
        // Code 2 prints two decimals against the column's right edge: 1.5 + 1 + 0.1 + 3 = 5.6.
        EXPECT_NEAR(ainoa(QStringLiteral("3,00")).x2, 1.5 + 1 + 0.1 + 3, 1e-4);
        EXPECT_EQ(teksti(QStringLiteral("Mittari_1234xyz")).size(), 1u);
        EXPECT_TRUE(ainoa(QStringLiteral("2,25")).font.bold);
        EXPECT_TRUE(teksti(QStringLiteral("6,25")).empty());
        EXPECT_TRUE(toimet(RecordedOp::Line).empty());
        bool eroLeikattu = false;
        // Looks for a shortened beginning of EROTUS. Empty texts are left out because every string
        // starts with the empty one.
        for (const auto& op : toimet(RecordedOp::Text))
            eroLeikattu |= QStringLiteral("EROTUS").startsWith(op.text) && op.text.size() < 6 && !op.text.isEmpty();
        EXPECT_TRUE(eroLeikattu);
        // Two records move the position by one step only, so it ends on the line of the last row
        // and not below it.
        EXPECT_NEAR(p().CurrentY(), 3 + askel(), 1e-6);
        lopeta();
    }
    {
        SCOPED_TRACE("PatkaLukema below the top: the heading row alone; Mittari_ cut");
        aloita(3);
        jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Osa"));
        l = QStringLiteral("4;3;3");
        k = QStringLiteral("v;v;v");
        se_RsPaperillePatkaLukema(rs, QStringLiteral("Otsikko"), QString(), QString(), QString(), l, k, QString(), 10,
                                  QString());
        EXPECT_TRUE(teksti(QStringLiteral("Otsikko")).empty());
        EXPECT_EQ(teksti(QStringLiteral("Selite")).size(), 1u);
        // The first eleven characters, Mittari_123, are dropped and 4xyz is left.
        EXPECT_EQ(teksti(QStringLiteral("4xyz")).size(), 1u);
        lopeta();
    }
    {
        SCOPED_TRACE("Otsikko2: the title where y stands, code 2 heading at the right edge");
        aloita(4);
        jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Osa"));
        l = QStringLiteral("4;3;3");
        k = QStringLiteral("v;2;v");
        se_RsPaperilleOtsikko2(rs, QStringLiteral("Otsikko"), QStringLiteral("Ala"), QString(), QString(), l, k,
                               QString(), 10, QString());
        EXPECT_DOUBLE_EQ(ainoa(QStringLiteral("Otsikko")).y, 4);
        // The heading follows its column's code: with code 2 it ends at the column's right edge,
        // 1.5 + 4 + 0.1 + 3 = 8.6.
        EXPECT_NEAR(ainoa(QStringLiteral("Arvo")).x2, 1.5 + 4 + 0.1 + 3, 1e-4);
        EXPECT_LT(ainoa(QStringLiteral("Kolvek Testi Oy")).y, ainoa(QStringLiteral("Ala")).y);
        lopeta();
    }
    {
        SCOPED_TRACE("OtsikkoEiEnddoc2: the heading row at y and a rule from 1.0");
        aloita(5);
        jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Osa"));
        l.clear();
        k.clear();
        se_RsPaperilleOtsikkoEiEnddoc2(rs, {}, {}, {}, QString(), l, k, QString(), 10, QString());
        EXPECT_DOUBLE_EQ(ainoa(QStringLiteral("Selite")).y, 5);
        const auto viivat = toimet(RecordedOp::Line);
        ASSERT_EQ(viivat.size(), 1u);
        EXPECT_DOUBLE_EQ(viivat[0].x, 1.0);
        // The codes come from the field types, text giving v and DOUBLE giving 0.00.
        EXPECT_EQ(k, "v;0.00;0.00;");
        lopeta();
    }
    {
        SCOPED_TRACE("PystyEiEndDoc: a card per record");
        aloita(2);
        jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Osa"));
        se_RsPaperillePystyEiEndDoc(rs, QStringLiteral("Kortit"), QString(), QString(), 10, QString());
        EXPECT_TRUE(ainoa(QStringLiteral("Kortit")).font.bold);
        // On a card the field names are printed again for each record, so two records give the
        // name twice, at the left margin, with the values ending at 19.
        EXPECT_EQ(teksti(QStringLiteral("Erotus")).size(), 2u);
        for (const auto& op : teksti(QStringLiteral("Erotus")))
            EXPECT_DOUBLE_EQ(op.x, 1.5);
        EXPECT_NEAR(ainoa(QStringLiteral("2,25")).x2, 19, 1e-4);
        lopeta();
    }
}

TEST_F(Variantit, TheRuledCopyDrawsDashCellsAsRulesAndGapsRightAlignedColumns)
{
    osa("Eka", 1, 2);
    // A cell of dashes asks for a rule. Its zeros keep the second column's sum at 1 + 0 + 3 = 4.
    osa("-----", 0, 0);
    osa("Toka", 3, 4);
    jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Osa"));
    QString l = QStringLiteral("3;2;2"), k = QStringLiteral("v;0.00;v");
    se_RsPaperilleViivoin(rs, QStringLiteral("Viivoin"), QString(), QString(), QString(), QString(), QString(),
                          QString(), l, k, QString(), 10, QString());
    ASSERT_TRUE(raportit.isEmpty());
    // The third column starts 0.3 cm right of its place in the rows and the
    // first page's headings, not in the sum row.
    const double kolmas = 1.5 + 3 + 0.1 + 2 + 0.1 + 0.3;
    // The expected place is 1.5 + 3 + 0.1 + 2 + 0.1 + 0.3 = 7.0; without the extra gap it would be
    // 6.7, close against the right-aligned numbers of the second column.
    EXPECT_NEAR(ainoa(QStringLiteral("Erotus")).x, kolmas, 1e-4);
    EXPECT_NEAR(ainoa(QStringLiteral("4")).x, kolmas, 1e-4);
    // The dashes are a rule across the first column at the row's top, and
    // that row takes only 0.2 text heights.
    const RecordedOp eka = ainoa(QStringLiteral("Eka")), toka = ainoa(QStringLiteral("Toka"));
    // The rule is expected one step below Eka, from the left margin 1.5 across the column's 3 cm
    // to 4.5.
    bool viiva = false;
    for (const auto& op : toimet(RecordedOp::Line))
        viiva |= std::abs(op.y - (eka.y + askel())) < 1e-6 && std::abs(op.x - 1.5) < 1e-6 && std::abs(op.x2 - 4.5) < 1e-6;
    EXPECT_TRUE(viiva);
    // Eka takes a full line step and the rule row only 0.2 text heights, so Toka lies that much
    // lower and not two steps.
    EXPECT_NEAR(toka.y - eka.y, askel() + 0.2 * p().TextHeight(QStringLiteral("dq")), 1e-6);
    EXPECT_TRUE(teksti(QStringLiteral("-----")).empty());
    // Only the second column has a number code, so 4,00 is its sum. It ends at 6.6, which the
    // extra gap does not move.
    EXPECT_NEAR(ainoa(QStringLiteral("4,00")).x2, 1.5 + 3 + 0.1 + 2, 1e-4);
}

TEST_F(Variantit, ASectionGoingOverAPageCarriesItsHeadingToTheNextPage)
{
    jet::Transaction t(db);
    // Each row has its own text and the amount 1, so lost or repeated rows show both in the texts
    // and in the sum of 80.
    for (int i = 0; i < 80; ++i)
        db.Execute(QStringLiteral("INSERT INTO Osa VALUES (?, ?, ?)"),
                   {vb::Variant(QStringLiteral("Rivi %1").arg(i)), vb::Variant(i), vb::Variant(1.0)});
    // The rows are committed before the report opens its record set.
    t.Commit();
    ASSERT_TRUE(fe_AloitaTulostus());
    p().setScaleMode(printer::vbCentimeters);
    // Starting at 12 cm leaves room for only part of the 80 rows, which forces a page break inside
    // the section.
    p().setCurrentY(12);
    jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Osa"));
    QString l = QStringLiteral("4;3;3"), k = QStringLiteral("v;v;0.00");
    se_RsPaperillePatka(rs, QStringLiteral("Asiakas 1"), QString(), QString(), QString(), l, k, QString(), 10,
                        QString());
    se_RsPaperilleFooter();
    p().EndDoc();
    ASSERT_TRUE(raportit.isEmpty());
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs()[0].pages, 2);
    const auto otsikot = teksti(QStringLiteral("Asiakas 1"));
    ASSERT_EQ(otsikot.size(), 2u);
    EXPECT_DOUBLE_EQ(otsikot[0].y, 12);
    EXPECT_EQ(otsikot[1].page, 2);
    // On the new page the heading starts at the top margin, 1.0, and not at the height where the
    // section began.
    EXPECT_DOUBLE_EQ(otsikot[1].y, 1.0);
    // The caller's footer call comes when page 2 is already current, so the footer of page 1 must
    // have been printed by the section at the page break.
    EXPECT_EQ(ainoa(QStringLiteral("Sivu 1")).page, 1);
    EXPECT_EQ(ainoa(QStringLiteral("80,00")).page, 2);
    // Each row must be printed exactly once: none dropped at the page break and none repeated
    // after the new heading.
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(teksti(QStringLiteral("Rivi %1").arg(i)).size(), 1u) << i;
}
