// The repair tools of the company list's "&Korjaa" menu, run from the menu
// of a real company list on real billing databases, with the answers
// through the seams.

#include "shell/companies/korjaustyokalut.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/textfile.h"
#include "shared/database/tietokannat.h"
#include "shell/companies/frmKorjataanTunnisteita.h"
#include "shell/companies/frmYritykset.h"
#include "support/kansiot.h"
#include "support/laskutuskantatesti.h"
#include "support/lapsiohjelma.h"
#include "yritysluettelotesti.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QThread>

using namespace kolvek;

namespace {

// Shared by the four identifier and ledger tools in the table below. The two date tools expect the
// same text without the closing bars, so their filters are spelled out there separately.
const QString Laskutustietokannat = QStringLiteral("Laskutustietokannat (*.zeb)|*.zeb||");

// Fixture for running the tools against a real database file. A test fills the tables through
// kanta(), closes the database, queues the dialog and box answers in forms::seams and then chooses
// the menu item. The outcome is read back from the database, the printer recording, the shown
// boxes, the log files or raportit. Answers have to be queued before choose(), because the tool
// asks its questions while choose() is running.
class Korjaustyokalut : public testtuki::YritysluetteloTesti {
protected:
    void SetUp() override
    {
        // The base goes first, so the assignments below are the ones in force when a test begins.
        YritysluetteloTesti::SetUp();
        // These hooks get the real tools, so a menu choice does the actual work.
        // TaydennaLaskuntunnisteetValitusta and KorjaaTunnisteetValitusta are not set here; a test
        // that chooses their items must set them itself, with a work function of its own.
        TiivistaTietokantaPaikallaan.aseta(&TiivistaTietokantaPaikallaanNyt);
        PoistaTrividb.aseta(&PoistaTrividbNyt);
        KaynnistaLevyntarkistus.aseta(&KaynnistaLevyntarkistusNyt);
        VertaaReskontraJaTuoterivit.aseta(&VertaaReskontraJaTuoterivitNyt);
        AsnotReskontranMukaisiksi.aseta(&AsnotReskontranMukaisiksiNyt);
        EtsiVirheellinenPaivamaara.aseta(&EtsiVirheellinenPaivamaaraNyt);
        EtsiVirheellinenSuorituspaiva.aseta(&EtsiVirheellinenSuorituspaivaNyt);
        // Only the folder is made here. The file appears when kanta() or the test itself writes
        // it, which lets a test put something other than a database at this path.
        m_kanta = ohjelmaKansio() + QStringLiteral("yritys/2007.zeb");
        QDir().mkpath(ohjelmaKansio() + QStringLiteral("yritys"));
    }

    // Fetches the company list form and shows it, so that its menu items can be chosen through the
    // returned reference.
    frmYritykset& lista()
    {
        frmYritykset& f = forms::get<frmYritykset>();
        f.Show();
        return f;
    }

    // A billing database of the four tables (every column text or double).
    jet::Database kanta()
    {
        // The first call creates the tables and later calls reopen the same file with its rows. A
        // test that wants empty tables again has to delete the file first.
        if (!QFile::exists(m_kanta)) {
            return testtuki::luoLaskutustaulut(m_kanta);
        }
        return jet::OpenDatabase(m_kanta);
    }
    // Runs a query and returns the first column of its rows as text, in the order the recordset
    // gives them. Further columns are ignored, and a query without rows gives an empty list.
    static QStringList arvot(jet::Database& db, const QString& lause)
    {
        QStringList r;
        jet::Recordset rs = db.OpenRecordset(lause, jet::dbOpenSnapshot);
        while (!rs.Eof()) {
            const vb::Variant v = rs(0).Value();
            // Null is written as a word, so that an expected list can tell it from an empty
            // string. The customer number test depends on this difference.
            r << (v.isNull() ? QStringLiteral("Null") : vb::CStr(v));
            rs.MoveNext();
        }
        return r;
    }
    // Hash of the whole database file. Equal values before and after a tool mean that no byte was
    // changed, which a comparison of rows could not show.
    QByteArray tiiviste() const
    {
        QFile f(m_kanta);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // The texts sent to the printer, in printing order. Other recorded operations are skipped, so
    // an expected list holds only texts, including empty ones.
    static QStringList tulostetut()
    {
        QStringList r;
        for (const auto& op : printer::Printer().recorded())
            if (op.kind == printer::RecordedOp::Text)
                r << op.text;
        return r;
    }
    // Counts the documents that were ended. One that was begun but not finished does not show up
    // in this number.
    static int asiakirjat()
    {
        int n = 0;
        for (const auto& op : printer::Printer().recorded())
            n += op.kind == printer::RecordedOp::EndDoc ? 1 : 0;
        return n;
    }

    QString m_kanta;
};

// Chooses the seven items that ask for a database, one after another, with a cancel waiting each
// time. The question must look right, and the tool must then stop without starting a program,
// printing or leaving a busy pointer.
TEST_F(Korjaustyokalut, EveryDatabaseQuestionHasItsTitleFilterFlagsAndTheProgramsOwnFolderAndACancelEndsSilently)
{
    frmYritykset& f = lista();
    // The Nyt function takes the actual work as a parameter. Here that work fails the test if it
    // is reached, which is how running on after a cancel would be noticed.
    TaydennaLaskuntunnisteetValitusta.aseta([] {
        TaydennaLaskuntunnisteetValitustaNyt([](const QString&) { ADD_FAILURE() << "ran after a cancel"; });
    });
    KorjaaTunnisteetValitusta.aseta([] {
        KorjaaTunnisteetValitustaNyt([](const QString&, const std::function<void(qint64)>&) { ADD_FAILURE(); });
    });
    // The titles are plain char text with Finnish letters, so they are converted with fromUtf8
    // when compared.
    const struct {
        forms::MenuItem* kohta;
        const char* otsikko;
        QString suodatin;
    } tapaukset[] = {
        {f.mnuTiedostoTiivista, "Anna korjattavan/tiivistettävän tietokannan nimi",
         QStringLiteral("Tietokannat (*.zeb;*.zoc;*.zup)|*.zeb;*.zoc;*.zup|Kaikki tiedostot (*.*)|*.*||")},
        {f.mnuTaydennaLaskuntunnisteet, "Täydennä laskuntunnisteet", Laskutustietokannat},
        {f.mnuTiedostoKorjaaTunnisteet, "Korjaa tunnisteet", Laskutustietokannat},
        {f.mnuVertaa, "Vertaa reskontra ja laskurivit", Laskutustietokannat},
        {f.mnuAsnotRsMuk, "Asiakasnumerot reskontran mukaisiksi", Laskutustietokannat},
        {f.mnuEtsiPaivamaaraVirhe, "Etsi virheellinen päivämäärä laskuotsikoista",
         QStringLiteral("Laskutustietokannat (*.zeb)|*.zeb")},
        {f.mnuEtsiVirheellinenSuorituspaiva, "Etsi virheellinen suorituspäivä reskontrasta",
         QStringLiteral("Laskutustietokannat (*.zeb)|*.zeb")},
    };
    // A chosen root: the question still starts in the program's own folder.
    OhjelmaKansio = yritysKansio();
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.otsikko);
        forms::seams::nextCancel();
        // The list of shown dialogs grows through the whole loop, so each pass compares with the
        // count it started from.
        const qsizetype ennen = forms::seams::dialogsShown().size();
        t.kohta->choose();
        // Exactly one question per choice. It is an ASSERT because last() below must be the dialog
        // of this pass and not one left from an earlier item.
        ASSERT_EQ(forms::seams::dialogsShown().size(), ennen + 1);
        const forms::seams::DialogShown d = forms::seams::dialogsShown().last();
        EXPECT_EQ(d.kind, QStringLiteral("open"));
        EXPECT_EQ(d.title, QString::fromUtf8(t.otsikko));
        EXPECT_EQ(d.filter, t.suodatin);
        EXPECT_EQ(d.flags, 4100);
        EXPECT_EQ(d.defaultExt, QStringLiteral("zeb"));
        EXPECT_EQ(d.fileName, QString());
        // Both sides get a closing slash, so only the folder itself is compared and not how it was
        // written.
        EXPECT_EQ(vb::withSlash(d.initDir), vb::withSlash(vb::appPath()));
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    EXPECT_TRUE(forms::seams::started().isEmpty());
    EXPECT_EQ(asiakirjat(), 0);
}

// Fills the file, empties half of it and compacts it. The row checks show that nothing was lost,
// and the size check shows that the file was really rewritten.
TEST_F(Korjaustyokalut, CompactingInPlaceKeepsEveryRowInTheSameFile)
{
    {
        jet::Database db = kanta();
        for (int i = 0; i < 200; ++i)
            testtuki::lisaaArvot(db, QStringLiteral("Tuoterivit"), {QStringLiteral("Laskuntunniste"), QStringLiteral("Nimike")},
                  {vb::Variant(QString::number(i)), vb::Variant(QString(200, u'x'))});
        // The identifiers are text, so Val is needed to compare them as numbers: as text "2"
        // already sorts after "100". Rows 0 to 99 stay, which gives the count 100 and the highest
        // identifier 99 expected below.
        db.Execute(QStringLiteral("DELETE FROM Tuoterivit WHERE Val(Laskuntunniste) >= 100"));
        db.Close();
    }
    // Measured after the close and after the deletion, so the size still includes the room of the
    // deleted rows that compacting should give back.
    const qint64 koko = QFileInfo(m_kanta).size();
    frmYritykset& f = lista();
    forms::seams::nextFile(m_kanta);
    f.mnuTiedostoTiivista->choose();

    jet::Database db = jet::OpenDatabase(m_kanta);
    EXPECT_EQ(arvot(db, QStringLiteral("SELECT Count(*) FROM Tuoterivit")), QStringList{QStringLiteral("100")});
    EXPECT_EQ(arvot(db, QStringLiteral("SELECT Max(Val(Laskuntunniste)) FROM Tuoterivit")), QStringList{QStringLiteral("99")});
    db.Close();
    // Without this check an untouched file would pass too, since its rows are the same.
    EXPECT_LT(QFileInfo(m_kanta).size(), koko);
    // The compacted copy is left in the program folder, under a name of the
    // program's own.
    const QStringList kopiot = QDir(OhjelmaKansio).entryList({QStringLiteral("~korjapu.kolvek-*.tmp")}, QDir::Files);
    // Stops here if the copy is missing, because first() on an empty list is not allowed.
    ASSERT_EQ(kopiot.size(), 1);
    EXPECT_TRUE(vb::isOwnWorkFileName(kopiot.first(), QStringLiteral("korjapu")));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// The other workstation's part: holds the database exclusively until told.
TEST_F(Korjaustyokalut, AFileHeldByAnotherProgramIsReportedAndStaysByteForByte)
{
    const QString pidettava = qEnvironmentVariable("KOLVEK_KORJAA_PIDA");
    if (!pidettava.isEmpty()) {
        jet::Database db = jet::OpenDatabase(pidettava, true);
        // Opening for writing creates the empty marker, and the temporary QFile closes it at once.
        // It must come after the exclusive open, or the parent could run the tool before the file
        // is held.
        QFile(pidettava + QStringLiteral(".pidetaan")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(testtuki::odotaTiedostoa(pidettava + QStringLiteral(".vapauta")));
        db.Close();
        return;
    }
    {
        jet::Database db = kanta();
        testtuki::lisaaArvot(db, QStringLiteral("Reskontra"), {QStringLiteral("Reskontratunniste")}, {vb::Variant(QStringLiteral("1"))});
        // The parent has to let go of the file before the child asks for it exclusively.
        db.Close();
    }
    // Taken before the child starts, while nobody has the file open.
    const QByteArray ennen = tiiviste();
    auto lapsi = testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QStringLiteral("KOLVEK_KORJAA_PIDA"), m_kanta}});
    ASSERT_TRUE(testtuki::odotaTiedostoa(m_kanta + QStringLiteral(".pidetaan")));

    frmYritykset& f = lista();
    forms::seams::nextFile(m_kanta);
    f.mnuTiedostoTiivista->choose();
    // Released only after the tool has had its try. The parent then waits for the child to end, so
    // the file is free again when it is hashed below.
    QFile(m_kanta + QStringLiteral(".vapauta")).open(QIODevice::WriteOnly);
    testtuki::odotaLoppuun(*lapsi);

    // The error does not come out of choose(). It ends up as one entry in raportit, whose line
    // names the form and the menu handler where it happened.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("31|frmYritykset|mnuTiedostoTiivista_Click"));
    EXPECT_EQ(tiiviste(), ennen);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// Runs the comparison over four small databases. Identifiers missing from the ledger give one
// printed document and no box; otherwise nothing is printed and one message says that no
// difference was found.
TEST_F(Korjaustyokalut, ComparePrintsTheIdentifiersWithoutALedgerRowAndWithoutDifferencesSaysSo)
{
    const QString eiEroja =
        QStringLiteral("Eroja ei löytynyt: jokaisen tuoterivin laskuntunniste on myös reskontrassa.");
    // In "one missing" the invoice rows are 1, 3, 3, 2 and the ledger has 1 and 2. Only 3 is
    // missing, and it is printed once although two rows carry it, followed by an empty text. The
    // identifier 4'B checks that a quote does not break the search in the ledger.
    const struct {
        const char* nimi;
        QStringList rivit;     // invoice rows' identifiers
        QStringList reskontra; // ledger rows' identifiers
        int asiakirjoja;
        QStringList tulostettu;
    } tapaukset[] = {
        {"no invoice rows", {}, {QStringLiteral("1")}, 0, {}},
        {"one missing", {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("2")},
         {QStringLiteral("1"), QStringLiteral("2")}, 1,
         {QStringLiteral("Puuttuu reskontrasta laskuntunniste 3"), QString()}},
        {"none missing", {QStringLiteral("1")}, {QStringLiteral("1")}, 0, {}},
        {"a quote in an identifier", {QStringLiteral("4'B")}, {QStringLiteral("4'B")}, 0, {}},
    };
    frmYritykset& f = lista();
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Makes kanta() create empty tables again; otherwise the rows of the previous case would
        // be compared too.
        QFile::remove(m_kanta);
        jet::Database db = kanta();
        for (const QString& r : t.rivit)
            testtuki::lisaaArvot(db, QStringLiteral("Tuoterivit"), {QStringLiteral("Laskuntunniste")}, {vb::Variant(r)});
        for (const QString& r : t.reskontra)
            testtuki::lisaaArvot(db, QStringLiteral("Reskontra"), {QStringLiteral("Laskuntunniste")}, {vb::Variant(r)});
        db.Close();
        jet::CloseAllDatabases();
        // Starts the printer recording afresh, so the job, document and text counts below belong
        // to this case alone.
        printer::resetForTests(pdfKansio());
        forms::seams::nextFile(m_kanta);
        // The shown boxes are not cleared between cases, so the new ones are counted as a
        // difference.
        const qsizetype ruutuja = forms::seams::shownBoxes().size();
        if (t.asiakirjoja == 0)
            forms::seams::expectMessage(eiEroja);
        f.mnuVertaa->choose();
        ASSERT_EQ(forms::seams::shownBoxes().size() - ruutuja, t.asiakirjoja == 0 ? 1 : 0);
        if (t.asiakirjoja == 0) {
            EXPECT_EQ(forms::seams::shownBoxes().last().prompt, eiEroja);
            EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Vertaa reskontra ja laskurivit"));
            EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        }
        EXPECT_EQ(printer::Printer().jobs().size(), size_t(t.asiakirjoja));
        EXPECT_EQ(asiakirjat(), t.asiakirjoja);
        EXPECT_EQ(tulostetut(), t.tulostettu);
        if (t.asiakirjoja > 0) {
            // The font and scale are looked at only when something was printed, since the other
            // cases have no document to set them for.
            EXPECT_EQ(printer::Printer().FontName(), QStringLiteral("Times New Roman"));
            EXPECT_EQ(printer::Printer().FontSize(), 10);
            EXPECT_EQ(printer::Printer().ScaleMode(), printer::vbCentimeters);
            const QString kuvat = testtuki::kuvaKansio(QStringLiteral("korjaa"));
            // The PDF is kept only when a picture folder is given. The number in its name is the
            // count of printed texts, so the one printing case gives vertaa_2.pdf.
            if (!kuvat.isEmpty())
                QFile::copy(printer::Printer().lastOutputFile(),
                            kuvat + QStringLiteral("vertaa_%1.pdf").arg(int(t.tulostettu.size())));
        }
    }
}

// Checks the rule per document: a row takes the customer number of the ledger row with the same
// identifier, a row whose own number is Null is left alone, and so is a row whose document is not
// in the ledger.
TEST_F(Korjaustyokalut, CustomerNumbersFollowTheLedgerRowOfTheirDocumentExceptWhereTheyAreNull)
{
    {
        jet::Database db = kanta();
        const QStringList s{QStringLiteral("Laskuntunniste"), QStringLiteral("Asiakasnumero")};
        testtuki::lisaaArvot(db, QStringLiteral("Reskontra"), s, {vb::Variant(QStringLiteral("1")), vb::Variant(QStringLiteral("12'A"))});
        testtuki::lisaaArvot(db, QStringLiteral("Reskontra"), s, {vb::Variant(QStringLiteral("2")), vb::Variant::Null()});
        testtuki::lisaaArvot(db, QStringLiteral("Reskontra"), s, {vb::Variant(QStringLiteral("3")), vb::Variant(QStringLiteral("30"))});
        // The same five rows go into each of the three tables. Document 1 turns 99 into 12'A but
        // keeps its Null, 2 turns 20 into an empty string, 3 turns 31 into 30, and 4 keeps 40
        // because the ledger does not know it.
        for (const char* taulu : {"Tuoterivit", "ALV-erittely", "Laskuotsikot"}) {
            const QString t = QString::fromLatin1(taulu);
            testtuki::lisaaArvot(db, t, s, {vb::Variant(QStringLiteral("1")), vb::Variant(QStringLiteral("99"))});
            testtuki::lisaaArvot(db, t, s, {vb::Variant(QStringLiteral("1")), vb::Variant::Null()});
            testtuki::lisaaArvot(db, t, s, {vb::Variant(QStringLiteral("2")), vb::Variant(QStringLiteral("20"))});
            testtuki::lisaaArvot(db, t, s, {vb::Variant(QStringLiteral("3")), vb::Variant(QStringLiteral("31"))});
            testtuki::lisaaArvot(db, t, s, {vb::Variant(QStringLiteral("4")), vb::Variant(QStringLiteral("40"))});
        }
        db.Close();
    }
    frmYritykset& f = lista();
    forms::seams::nextFile(m_kanta);
    f.mnuAsnotRsMuk->choose();

    jet::Database db = jet::OpenDatabase(m_kanta);
    for (const char* taulu : {"Tuoterivit", "ALV-erittely", "Laskuotsikot"}) {
        SCOPED_TRACE(taulu);
        // The ledger's Null becomes "": the rows of document 2 are set to it.
        EXPECT_EQ(arvot(db, QStringLiteral("SELECT Asiakasnumero FROM [%1]").arg(QString::fromLatin1(taulu))),
                  (QStringList{QStringLiteral("12'A"), QStringLiteral("Null"), QString(), QStringLiteral("30"),
                               QStringLiteral("40")}));
    }
}

// Dates are stored as text here, so impossible ones can be written. Of the headers, 101 has a day
// that February lacks and 102 is empty; both are listed, while 100 is a real date. In the ledger,
// 2 is empty and 4 has day 32; both are listed, but the Null of row 3 is accepted.
TEST_F(Korjaustyokalut, TheDateToolsListMalformedDatesInTheirLogsAndOpenThemInNotepad)
{
    {
        jet::Database db = kanta();
        const QStringList o{QStringLiteral("Laskunnumero"), QStringLiteral("Päivämäärä")};
        testtuki::lisaaArvot(db, QStringLiteral("Laskuotsikot"), o, {vb::Variant(QStringLiteral("100")), vb::Variant(QStringLiteral("1.2.2007"))});
        testtuki::lisaaArvot(db, QStringLiteral("Laskuotsikot"), o, {vb::Variant(QStringLiteral("101")), vb::Variant(QStringLiteral("31.2.2007"))});
        testtuki::lisaaArvot(db, QStringLiteral("Laskuotsikot"), o, {vb::Variant(QStringLiteral("102")), vb::Variant(QString())});
        const QStringList r{QStringLiteral("Reskontratunniste"), QStringLiteral("Viimeisin suorituspäivä")};
        testtuki::lisaaArvot(db, QStringLiteral("Reskontra"), r, {vb::Variant(QStringLiteral("1")), vb::Variant(QStringLiteral("5.3.2007"))});
        testtuki::lisaaArvot(db, QStringLiteral("Reskontra"), r, {vb::Variant(QStringLiteral("2")), vb::Variant(QString())});
        testtuki::lisaaArvot(db, QStringLiteral("Reskontra"), r, {vb::Variant(QStringLiteral("3")), vb::Variant::Null()});
        testtuki::lisaaArvot(db, QStringLiteral("Reskontra"), r, {vb::Variant(QStringLiteral("4")), vb::Variant(QStringLiteral("32.1.2007"))});
        db.Close();
    }
    frmYritykset& f = lista();
    // Each tool asks for its file separately, so one answer is queued before each choice.
    forms::seams::nextFile(m_kanta);
    f.mnuEtsiPaivamaaraVirhe->choose();
    forms::seams::nextFile(m_kanta);
    f.mnuEtsiVirheellinenSuorituspaiva->choose();

    const QString viiva(31, u'-');
    // Three lines per finding: the row's number, the faulty value and a line of 31 dashes. An
    // empty invoice date leaves just the column name and a space.
    EXPECT_EQ(vb::readLines(OhjelmaKansio + QStringLiteral("pvm.log")),
              (QStringList{QStringLiteral("Laskunnumero 101"), QStringLiteral("Päivämäärä 31.2.2007"), viiva,
                           QStringLiteral("Laskunnumero 102"), QStringLiteral("Päivämäärä "), viiva}));
    // Unlike the invoice log, this one describes an empty value in words, to set it apart from
    // Null.
    EXPECT_EQ(vb::readLines(OhjelmaKansio + QStringLiteral("rspvm.log")),
              (QStringList{QStringLiteral("Reskontratunniste 2"),
                           QStringLiteral("Viimeisin suorituspäivä on tyhjä merkkijono (ei kuitenkaan null)"), viiva,
                           QStringLiteral("Reskontratunniste 4"), QStringLiteral("Viimeisin suorituspäivä 32.1.2007"),
                           viiva}));
    const QList<forms::seams::Started> aloitetut = forms::seams::started();
    ASSERT_EQ(aloitetut.size(), 2);
    EXPECT_EQ(aloitetut[0].kind, QStringLiteral("notepad"));
    // The log may be handed over either as the target or at the end of the arguments; both are
    // accepted.
    EXPECT_TRUE(aloitetut[0].target.endsWith(QStringLiteral("pvm.log")) || aloitetut[0].arguments.join(u' ').endsWith(QStringLiteral("pvm.log")));
    EXPECT_EQ(aloitetut[1].kind, QStringLiteral("notepad"));
}

// The file exists but holds plain text, so opening it as a database fails. The tool shows this in
// a box of its own, with the error text and number in the title and advice in the prompt.
TEST_F(Korjaustyokalut, ADateToolOnAFileThatIsNoDatabaseTellsWhatToTry)
{
    kirjoitaTiedosto(m_kanta, "ei tietokanta");
    frmYritykset& f = lista();
    forms::seams::expectMessage(QStringLiteral("* Kokeile sitten uudestaan"));
    forms::seams::nextFile(m_kanta);
    f.mnuEtsiPaivamaaraVirhe->choose();
    const forms::seams::ShownBox b = forms::seams::shownBoxes().last();
    EXPECT_TRUE(b.prompt.startsWith(QStringLiteral("Virhe:")));
    EXPECT_EQ(b.title, QStringLiteral("VIRHE:Couldn't open file (Virhe 3051)"));
    EXPECT_EQ(b.buttons, 48);
    // A failed opening must not leave a log behind, as that could be taken for a finished search.
    EXPECT_FALSE(QFile::exists(OhjelmaKansio + QStringLiteral("pvm.log")));
}

// Goes through the three outcomes in order: no file, the answer No and the answer Yes. The file
// written after the first step serves both of the others, because No has to leave it in place.
TEST_F(Korjaustyokalut, TheRowWorkDatabaseIsDeletedOnYesAndAMissingOneIsTold)
{
    frmYritykset& f = lista();
    const QString trivi = TilapaisKansio + QStringLiteral("trividb.tmp");
    forms::seams::expectMessage(QStringLiteral("Tiedostoa ") + trivi + QStringLiteral(" ei ollut levyllä"));
    f.mnuPoistaTriviDB->choose();
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Poisto ei tarpeen"));

    kirjoitaTiedosto(trivi, "x");
    forms::seams::expectMessage(QStringLiteral("Poistetaanko tiedosto ") + trivi, forms::vbNo);
    f.mnuPoistaTriviDB->choose();
    EXPECT_TRUE(QFile::exists(trivi));
    // Yes leads to two boxes, the question and then the confirmation, so both are queued, in that
    // order, before the choice.
    forms::seams::expectMessage(QStringLiteral("Poistetaanko tiedosto ") + trivi, forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Poistettu ") + trivi);
    f.mnuPoistaTriviDB->choose();
    EXPECT_FALSE(QFile::exists(trivi));
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Poisto onnistui"));
}

TEST_F(Korjaustyokalut, TheDiskCheckerItemTellsThatNoCheckerExistsAndStartsNothing)
{
    frmYritykset& f = lista();
    forms::seams::expectMessage(QStringLiteral("Levyn tarkistusohjelmaa (Scandisk tai Chkdsk) ei ole tässä järjestelmässä."));
    f.mnuAjaScandisk->choose();
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

TEST_F(Korjaustyokalut, TheIdentifierToolsHandTheChosenPathOnAndTheResetRunsInsideItsProgressWindow)
{
    QStringList kutsut;
    TaydennaLaskuntunnisteetValitusta.aseta([&] {
        TaydennaLaskuntunnisteetValitustaNyt([&](const QString& t) { kutsut << QStringLiteral("täydennä ") + t; });
    });
    KorjaaTunnisteetValitusta.aseta([&] {
        KorjaaTunnisteetValitustaNyt([&](const QString& t, const std::function<void(qint64)>& laskuri) {
            auto* ikkuna = forms::findForm(QStringLiteral("frmKorjataanTunnisteita"));
            // In a lambda this ASSERT leaves only the lambda. The note at its end is then not
            // made, so the comparison of kutsut fails as well.
            ASSERT_NE(ikkuna, nullptr);
            EXPECT_TRUE(ikkuna->isVisible());
            auto& k = static_cast<frmKorjataanTunnisteita&>(*ikkuna);
            EXPECT_EQ(k.caption(), QStringLiteral("Korjataan tunnisteita"));
            EXPECT_EQ(k.lblOhje->caption(), QStringLiteral("Korjataan tunnisteita, odota ..."));
            // The counter handed to the work must update the label before it returns: 250 is to be
            // readable as "250" on the next line.
            laskuri(250);
            EXPECT_EQ(k.lblLaskuri->caption(), QStringLiteral("250"));
            const QString kuvat = testtuki::kuvaKansio(QStringLiteral("korjaa"));
            if (!kuvat.isEmpty())
                forms::seams::screenshot(ikkuna, kuvat + QStringLiteral("frmKorjataanTunnisteita.png"));
            kutsut << QStringLiteral("korjaa ") + t;
        });
    });
    // Creates the file, so that the chosen path exists. The replaced work never opens it.
    kanta().Close();
    frmYritykset& f = lista();
    forms::seams::nextFile(m_kanta);
    f.mnuTaydennaLaskuntunnisteet->choose();
    forms::seams::nextFile(m_kanta);
    f.mnuTiedostoKorjaaTunnisteet->choose();
    EXPECT_EQ(kutsut, (QStringList{QStringLiteral("täydennä ") + m_kanta, QStringLiteral("korjaa ") + m_kanta}));
    // The form must be unloaded when the reset is over, not merely hidden.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmKorjataanTunnisteita")), nullptr);
}

// The work raises an error while the progress window is open. The window still has to be closed on
// the way out, and the error has to reach the handler of the menu item, which is what the report
// names.
TEST_F(Korjaustyokalut, TheProgressWindowGoesAlsoWhenTheResetFails)
{
    KorjaaTunnisteetValitusta.aseta([] {
        KorjaaTunnisteetValitustaNyt([](const QString&, const std::function<void(qint64)>&) { vb::raise(3049); });
    });
    kanta().Close();
    frmYritykset& f = lista();
    forms::seams::nextFile(m_kanta);
    f.mnuTiedostoKorjaaTunnisteet->choose();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmKorjataanTunnisteita")), nullptr);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("4088|frmYritykset|mnuTiedostoKorjaaTunnisteet_Click"));
}

// These two tools are called directly, as no menu item leads to them. The same file is first
// repaired in place and then used as the source for a compacted copy.
TEST_F(Korjaustyokalut, TheToolsWithoutAMenuItemRepairAChosenFileAndCompactIntoANewOne)
{
    {
        jet::Database db = kanta();
        for (int i = 0; i < 20; ++i)
            testtuki::lisaaArvot(db, QStringLiteral("Reskontra"), {QStringLiteral("Reskontratunniste")}, {vb::Variant(QString::number(i))});
        db.Close();
    }
    lista();
    forms::seams::nextFile(m_kanta);
    KorjaaValittuTietokanta();
    forms::seams::DialogShown d = forms::seams::dialogsShown().last();
    EXPECT_EQ(d.title, QStringLiteral("Korjaa tietokanta"));
    EXPECT_EQ(d.filter, QStringLiteral("Tietokannat (*.zeb;*.zoc;*.zup)|*.zeb;*.zoc;*.zup"));

    const QString uusi = ohjelmaKansio() + QStringLiteral("yritys/uusi.zeb");
    // The tool asks twice, first for the source and then for the new name, and the answers are
    // used in that order.
    forms::seams::nextFile(m_kanta);
    forms::seams::nextFile(uusi);
    TiivistaUudeksiTiedostoksi();
    d = forms::seams::dialogsShown().last();
    EXPECT_EQ(d.kind, QStringLiteral("save"));
    EXPECT_EQ(d.title, QStringLiteral("Minkänimiseksi korjattu/tiivistetty tietokanta talletetaan?"));
    EXPECT_EQ(d.filter, QStringLiteral("Kaikki tiedostot (*.*)|*.*||"));
    EXPECT_EQ(d.defaultExt, QStringLiteral("zeb"));
    EXPECT_EQ(d.flags, 4100);
    // The save question starts in the folder of the chosen source, not in the program's own folder
    // like the menu tools' questions.
    EXPECT_EQ(vb::withSlash(d.initDir), ohjelmaKansio() + QStringLiteral("yritys/"));
    // Both files are opened: the original to see that repairing and copying kept its 20 rows, the
    // new one to see that it received them.
    for (const QString& polku : {m_kanta, uusi}) {
        jet::Database db = jet::OpenDatabase(polku);
        EXPECT_EQ(arvot(db, QStringLiteral("SELECT Count(*) FROM Reskontra")), QStringList{QStringLiteral("20")});
        db.Close();
    }
}

} // namespace
