// The lists of stored orders and delivery notes behind the entry window's
// "T&ilaus" and "Lä&hete" menus: no window without documents, the order
// they come in and keep, opening the chosen one, searching, and deleting
// one with its rows and counters in one go.

#include "orders/lists/asiakirjalistat.h"

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "orders/lists/frmAsiakirjaLista.h"
#include "orders/saving/tilaustallennus.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "support/lapsiohjelma.h"
#include "support/raportit.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

using namespace kolvek;
using namespace testtuki;

namespace {

// The two kinds of document: their header and row tables.
struct Laji {
    const char* otsikot;
    const char* rivit;
};
const Laji Tilaus{"Tilausotsikot", "Tilausrivit"};
const Laji Lahete{"Laheteotsikot", "Laheterivit"};

// Stores orders and delivery notes straight into the billing database and then works the four
// lists through the entry window's menus. valitse() scripts one modal list and returns when it has
// closed; the tests then compare the tables, the product counters, the boxes shown and the error
// reports. The document tables are not part of the set-up, because some tests need a database
// without them.
class AsiakirjaListat : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkeTallennus();
        se_KytkeTilaustallennus();
        se_KytkeAsiakirjaListat();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Varasto Oy"));
        // Ten in stock and four in "Menossa kpl" are the starting figures for the counter checks
        // of the delete tests.
        lisaaTuote(QStringLiteral("1"), 10, 4);
        lisaaTuote(QStringLiteral("2"), 10, 4);
    }

    void taulut()
    {
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(LuoTilaustaulut());
        ASSERT_TRUE(LuoLahetetaulut());
    }

    // A stored document of customer 100 with one row per (product, pieces).
    void tallennettu(const Laji& laji, const QString& tunniste, const QString& paiva,
                     const QString& viitteenne = QStringLiteral("V"),
                     const QList<std::pair<QString, double>>& rivit = {})
    {
        // Writes past the program's own save, so no product counter moves: a test that deletes the
        // document starts from the 10 and 4 of the set-up.
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // Only the table name is put into the text, as it cannot be a parameter. The values are
        // bound, so an identifier with apostrophes is stored as it stands. The due date is the
        // same as the date.
        db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Päivämäärä, Eräpäivä, Asiakasnumero, "
                                  "Laskutusnimi, Maksuehto, Viitteenne, Loppusumma) VALUES ('28.2.2007 9:00:00', ?, "
                                  "?, ?, '100', 'Varasto Oy', '14 vrk netto', ?, 0)")
                       .arg(QString::fromLatin1(laji.otsikot)),
                   {tunniste, paiva, paiva, viitteenne});
        // Only the quantity varies. The amounts are fixed and do not follow it, since the tests
        // look at pieces alone.
        for (const auto& [tuote, kpl] : rivit)
            db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Tuotenumero, Nimike, Määrä, "
                                      "[a-hinta], [yhteensä mk], [netto mk], [alv %], [alv mk], [brutto mk]) VALUES "
                                      "('28.2.2007 9:00:00', ?, ?, 'Rivi', ?, 10, 10, 10, 22, 2.2, 12.2)")
                           .arg(QString::fromLatin1(laji.rivit)),
                       {tunniste, tuote, kpl});
    }

    static QStringList tunnisteet(frmAsiakirjaLista& f)
    {
        QStringList r;
        // Walks a clone, which has a position of its own, so that reading the list does not move
        // the row the buttons act on.
        jet::Recordset rs = f.datLaskut->Recordset().Clone();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            r << rs(QStringLiteral("Laskuntunniste")).Value().toStringOr();
        return r;
    }

    // Chooses the menu item of the entry window; `ajo` works on the list.
    void valitse(forms::MenuItem* frmLasku::*valikko, const char* lomake, std::function<void(frmAsiakirjaLista&)> ajo)
    {
        const QString nimi = QString::fromLatin1(lomake);
        // The callback is copied into the driver. It may still refer to the test's locals, because
        // choose() returns only after the modal list has closed.
        forms::seams::setModalDriver(nimi, [ajo](forms::Form& f) { ajo(static_cast<frmAsiakirjaLista&>(f)); });
        (lasku->*valikko)->choose();
        // Taken off again so that a later showing of the same list does not run this callback.
        forms::seams::clearModalDriver(nimi);
    }

    int lukumaara(const char* taulu, const QString& tunniste) const
    {
        // The identifier is put into the text as it is, so this works for identifiers without an
        // apostrophe; the test that has one counts with maara() and the other note's number.
        return lasku_(QStringLiteral("SELECT Count(*) FROM [%1] WHERE Laskuntunniste = '%2'")
                          .arg(QString::fromLatin1(taulu), tunniste))
            .toDoubleOr(0);
    }

    // Every row delete of the table fails in the file itself.
    void estaPoisto(const char* taulu, bool esto = true)
    {
        // Goes to the file through SQLite itself, so that the failure arises below the program's
        // database layer, as a real one would.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(LaskutusTietokannanPolku).constData(), &h), SQLITE_OK);
        // RAISE(ABORT) undoes only the statement that fired the trigger and leaves an open
        // transaction open, so whatever was deleted earlier in it comes back only if the program
        // rolls back. The trigger fires per row, and its fixed name lets the other branch drop it
        // without the table.
        const QByteArray sql = esto ? QByteArray("CREATE TRIGGER esto BEFORE DELETE ON ") + taulu
                                          + " BEGIN SELECT RAISE(ABORT, 'esto'); END"
                                    : QByteArray("DROP TRIGGER esto");
        EXPECT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }

    static void kuva(forms::Form& f, const char* nimi)
    {
        // KOLVEK_KUVAT keeps the picture for a look.
        const QString kuvat = qEnvironmentVariable("KOLVEK_KUVAT");
        if (!kuvat.isEmpty()) {
            EXPECT_TRUE(f.grab().save(QDir(kuvat).filePath(QString::fromLatin1(nimi) + QStringLiteral(".png"))));
        }
    }
};

TEST_F(AsiakirjaListat, WithoutStoredDocumentsOrTheirTableEveryMenuShowsItsMessageAndNoWindow)
{
    // Pointers to members let one loop go through the menu items of the window.
    const struct {
        forms::MenuItem* frmLasku::*valikko;
        const char* viesti;
    } tapaukset[] = {
        {&frmLasku::mnuTilausAvaa, "Ei tilauksia"},
        {&frmLasku::mnuTilausPoista, "Ei tilauksia"},
        {&frmLasku::mnuLaheteAvaa, "Ei lähetteitä"},
        {&frmLasku::mnuLahetePoista, "Ei lähetteitä"},
    };
    // First a billing database that never had the tables, then empty tables.
    for (const bool tauluja : {false, true}) {
        // The first round runs without the tables, the second with empty ones; the user must see
        // the same message in both.
        if (tauluja)
            taulut();
        for (const auto& t : tapaukset) {
            const QString viesti = QString::fromUtf8(t.viesti);
            forms::seams::expectMessage(viesti);
            (lasku->*t.valikko)->choose();
            // Stops here if no box came, as last() needs a list that is not empty.
            ASSERT_FALSE(forms::seams::shownBoxes().isEmpty());
            const forms::seams::ShownBox laatikko = forms::seams::shownBoxes().last();
            EXPECT_EQ(laatikko.prompt, viesti);
            // vbExclamation is 48, made of the bits 16 and 32 that stand alone for the critical
            // and the question icon. The masked value is therefore compared with the whole
            // constant and not just tested for non-zero.
            EXPECT_EQ(laatikko.buttons & forms::vbExclamation, forms::vbExclamation) << t.viesti;
        }
    }
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// This workstation finds no documents on a billing database that never had
// them; another then saves its first order and first delivery note, making
// their tables. Every list of this one shows them at once.
TEST_F(AsiakirjaListat, TheFirstDocumentsAnotherProgramSavesAreListedAtOnce)
{
    // The test plays two parts. With this variable set it is the other program, which saves the
    // first documents into the folder named by the variable; without it, it is the workstation
    // that looks at the lists and starts the other one.
    const char* const Toinen = "KOLVEK_ENSIMMAISET_TALLENTAVA";
    if (const QString kansio = qEnvironmentVariable(Toinen); !kansio.isEmpty()) {
        // The child has had a set-up of its own, so both paths are turned to the parent's folder
        // before anything is saved.
        YritysKansio = kansio;
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        const struct {
            const char* tyyppi;
            void (*numero)();
            const char* kysymys;
            void (*tallenna)();
        } lajit[] = {{"tilaus", &AsetaTilausnumero, "Millä numerolla tilaus tallennetaan?", &TallennaTilausNyt},
                     {"lähete", &AsetaLahetenumero, "Millä nimellä lähete tallennetaan?", &TallennaLaheteNyt}};
        for (const auto& l : lajit) {
            AsiakirjaTyyppi = QString::fromUtf8(l.tyyppi);
            // The type button has to agree with the type set above, as a user's click would have
            // left it.
            lasku->valitseTyyppinappi(AsiakirjaTyyppi);
            // Empties the work table, so that the order's row does not go into the delivery note
            // as well.
            lasku->datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
            // The number has to be set before the save is scripted: the answer given below is the
            // number this call leaves in the header grid.
            l.numero();
            rivi(QStringLiteral("1"), 1, 12.20);
            summat(12.20, 12.20);
            asiakas(QStringLiteral("100"), QStringLiteral("Varasto Oy"));
            forms::seams::expectInput(QString::fromUtf8(l.kysymys), Ots1Tiedot[0][1].toStringOr());
            l.tallenna();
            EXPECT_EQ(TallennusPeruttu, 0) << l.tyyppi;
        }
        EXPECT_TRUE(raportit.isEmpty());
        // The child ends here; the checks below belong to the parent.
        return;
    }

    // The session keeps the billing database open meanwhile, as a list's set
    // or a run's handle in the program state does.
    const jet::Database istunto = jet::OpenDatabase(LaskutusTietokannanPolku);
    const struct {
        forms::MenuItem* frmLasku::*valikko;
        const char* lomake;
        const char* viesti;
    } listat[] = {
        {&frmLasku::mnuTilausAvaa, "frmTilaukset", "Ei tilauksia"},
        {&frmLasku::mnuTilausPoista, "frmTilausPois", "Ei tilauksia"},
        {&frmLasku::mnuLaheteAvaa, "frmLahetteet", "Ei lähetteitä"},
        {&frmLasku::mnuLahetePoista, "frmLahetePois", "Ei lähetteitä"},
    };
    // The first pass meets a database without the tables. Had this session remembered them as
    // missing, the second pass below would fail.
    for (const auto& l : listat) {
        forms::seams::expectMessage(QString::fromUtf8(l.viesti));
        (lasku->*l.valikko)->choose();
    }
    // Four boxes, one per list. The same count is asked for at the end, which proves that the
    // second pass showed no message.
    ASSERT_EQ(forms::seams::shownBoxes().size(), 4);
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());

    // Runs this same test in a process of its own with the variable set, and waits until it has
    // ended, so both documents are stored before the lists are opened again.
    const auto lapsi = kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Toinen), yritysKansio()}});
    odotaLoppuun(*lapsi);

    for (const auto& l : listat) {
        SCOPED_TRACE(l.lomake);
        QStringList listalla;
        valitse(l.valikko, l.lomake, [&](frmAsiakirjaLista& f) {
            listalla = tunnisteet(f);
            f.cmdPeruuta->press();
        });
        // One document of each kind, under the number 1. The two lists of the same kind must
        // agree.
        EXPECT_EQ(listalla, QStringList{QStringLiteral("1")});
    }
    EXPECT_EQ(forms::seams::modalShows().size(), 4);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 4) << "no more messages";
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(AsiakirjaListat, AnotherFailureOfTheListIsReportedUnderItsProcedure)
{
    // The lists are opened through their procedures here, and each has an error number and a
    // procedure name of its own.
    const struct {
        void (*nayta)();
        const char* rivi;
    } tapaukset[] = {
        {AvaaTilausNyt, "5124|Tilaus|AvaaTilaus"},
        {AvaaLaheteNyt, "5124|Lahete|AvaaLahete"},
        {PoistaTilausNyt, "4109|Tilaus|PoistaTilaus"},
        {PoistaLaheteNyt, "4116|Lahete|PoistaLahete"},
    };
    // A billing database that is not there is no missing table.
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("eiole.zeb");
    for (const auto& t : tapaukset) {
        t.nayta();
        // Exactly one report for each list; the list is cleared at the end of the round so that
        // the next one counts from zero.
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raporttirivi(raportit.front()), t.rivi);
        raportit.clear();
    }
    // A database that cannot be found must not pass for one without documents, so "Ei tilauksia"
    // or "Ei lähetteitä" may not appear.
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
}

TEST_F(AsiakirjaListat, TheOrderListSortsKeepsTheSortOnlyWhenOpenedAndOpensTheChosenOrder)
{
    taulut();
    // Numbers, dates and references are chosen so that each sort gives a different order: 9 is
    // newer than 10 but older than 11, and 9 and 10 share the reference Anna.
    tallennettu(Tilaus, QStringLiteral("9"), QStringLiteral("2.3.2005"), QStringLiteral("Anna"));
    tallennettu(Tilaus, QStringLiteral("10"), QStringLiteral("1.3.2005"), QStringLiteral("Anna"));
    tallennettu(Tilaus, QStringLiteral("11"), QStringLiteral("3.3.2005"), QStringLiteral("Bertta"),
                {{QStringLiteral("1"), 2}});
    QStringList alussa, viitteittain, laskevasti;
    valitse(&frmLasku::mnuTilausAvaa, "frmTilaukset", [&](frmAsiakirjaLista& f) {
        EXPECT_EQ(f.caption(), "Avaa tilaus");
        alussa = tunnisteet(f);
        // A sort is chosen with two controls, the field and the direction; the list is read only
        // after both are set.
        f.lstJarjKentta->setText(QStringLiteral("Viitteenne"));
        f.optAsc->setValue(true);
        viitteittain = tunnisteet(f);
        f.lstJarjKentta->setText(QStringLiteral("Päivämäärä"));
        f.optDesc->setValue(true);
        laskevasti = tunnisteet(f);
        // The button acts on the current row. With the newest date first, that is now order 11.
        f.datLaskut->Recordset().MoveFirst();
        f.cmdAvaa->press();
    });
    EXPECT_EQ(alussa, (QStringList{"11", "10", "9"})) << "the newest number first, 10 before 9";
    EXPECT_EQ(viitteittain, (QStringList{"9", "10", "11"})) << "equal references newest date first";
    // The dates run 3.3., 2.3., 1.3., which puts 9 before 10, unlike the order the list opened in.
    EXPECT_EQ(laskevasti, (QStringList{"11", "9", "10"}));
    EXPECT_EQ(PohjanaTilaus, "11") << "the current row is opened";
    EXPECT_EQ(AsiakirjaTyyppi, "tilaus");
    EXPECT_EQ(lasku->txtAsno->text(), "100");
    EXPECT_EQ(AvattuListalta, -1);
    EXPECT_EQ(MuokataanTallennettua, 0) << "the list's replace flag is 0";

    // The next opening comes in the order chosen; "&Peruuta" keeps no choice.
    QString kentta;
    // The list now opens by Päivämäärä descending, the sort in force when "A&vaa" was pressed. The
    // field, the direction and the rows themselves are all checked, as the controls could show one
    // sort and the list another.
    valitse(&frmLasku::mnuTilausAvaa, "frmTilaukset", [&](frmAsiakirjaLista& f) {
        kentta = f.lstJarjKentta->text();
        alussa = tunnisteet(f);
        EXPECT_TRUE(f.optDesc->value());
        // Changes the sort and then cancels; the third opening shows that this change was dropped.
        f.lstJarjKentta->setText(QStringLiteral("Viitteenne"));
        f.optAsc->setValue(true);
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(kentta, "Päivämäärä");
    EXPECT_EQ(alussa, (QStringList{"11", "9", "10"}));
    // The third opening must look like the second one did before its sort was changed.
    valitse(&frmLasku::mnuTilausAvaa, "frmTilaukset", [&](frmAsiakirjaLista& f) {
        kentta = f.lstJarjKentta->text();
        alussa = tunnisteet(f);
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(kentta, "Päivämäärä");
    EXPECT_EQ(alussa, (QStringList{"11", "9", "10"}));
    EXPECT_TRUE(QFile::exists(YritysKansio + QStringLiteral("tilaava.oma")));
    EXPECT_TRUE(raportit.isEmpty());
}

// Orders and notes an older import left without an identifier: every list
// opens with them last, the others in Val's order, and "A&vaa" leaves such
// a document alone, told: its rows cannot be told from another's.
TEST_F(AsiakirjaListat, ADocumentWithoutAnIdentifierIsListedLastAndIsNotOpened)
{
    taulut();
    for (const Laji* l : {&Tilaus, &Lahete}) {
        // The middle document gets the name "vanha" first, so that its header and row can be found
        // and set to Null together afterwards.
        tallennettu(*l, QStringLiteral("9"), QStringLiteral("1.3.2005"), QStringLiteral("V"), {{QStringLiteral("1"), 1}});
        tallennettu(*l, QStringLiteral("vanha"), QStringLiteral("2.3.2005"), QStringLiteral("V"),
                    {{QStringLiteral("2"), 1}});
        tallennettu(*l, QStringLiteral("10"), QStringLiteral("3.3.2005"));
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // Header and row table both lose the identifier, which leaves nothing to tie the row to
        // its header.
        for (const char* taulu : {l->otsikot, l->rivit})
            db.Execute(QStringLiteral("UPDATE [%1] SET Laskuntunniste = Null WHERE Laskuntunniste = 'vanha'")
                           .arg(QString::fromLatin1(taulu)));
        db.Close();
    }
    const struct {
        forms::MenuItem* frmLasku::*valikko;
        const char* lomake;
    } tapaukset[] = {
        {&frmLasku::mnuTilausAvaa, "frmTilaukset"},
        {&frmLasku::mnuLaheteAvaa, "frmLahetteet"},
        {&frmLasku::mnuTilausPoista, "frmTilausPois"},
        {&frmLasku::mnuLahetePoista, "frmLahetePois"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.lomake);
        QStringList alussa, nousevasti;
        // Stays false in the two delete lists, which have no "A&vaa" button; the check after the
        // list has closed counts on that.
        bool auki = false;
        valitse(t.valikko, t.lomake, [&](frmAsiakirjaLista& f) {
            alussa = tunnisteet(f);
            f.lstJarjKentta->setText(QStringLiteral("Laskuntunniste"));
            f.optAsc->setValue(true);
            nousevasti = tunnisteet(f);
            // The pointer is null in the delete lists, so this picks out the lists that open a
            // document.
            if (f.cmdAvaa) {
                // The ascending sort has just put the Null identifier first, so the first row is
                // the document that must be refused.
                f.datLaskut->Recordset().MoveFirst();
                forms::seams::expectMessage(
                    (t.lomake == QLatin1String("frmTilaukset") ? QStringLiteral("Tilauksella")
                                                               : QStringLiteral("Lähetteellä"))
                    + QStringLiteral(" ei ole omaa numeroa, joten sitä ei voi avata."));
                f.cmdAvaa->press();
                // Read before "&Peruuta" closes the list: the refusal has to leave it open for
                // another choice.
                auki = f.isVisible();
            }
            f.cmdPeruuta->press();
        });
        // The opening order is descending by number, 10 before 9, and Null comes last. Turned to
        // ascending, Null comes first.
        EXPECT_EQ(alussa, (QStringList{"10", "9", ""}));
        EXPECT_EQ(nousevasti, (QStringList{"", "9", "10"}));
        EXPECT_EQ(auki, t.lomake == QLatin1String("frmTilaukset") || t.lomake == QLatin1String("frmLahetteet"));
    }
    // A refused document must not have become the window's base in either kind.
    EXPECT_EQ(PohjanaTilaus, QString());
    EXPECT_EQ(PohjanaLahete, QString());
    EXPECT_TRUE(raportit.isEmpty());
}

// Two orders or notes under no number of their own (an older import's Null,
// another program's empty or blank text, one number twice, as an import
// asked about an overlap leaves them): "A&vaa" and "P&oista" on either
// tell so, open nothing, ask nothing and delete nothing, and the list stays
// for another choice. A typed name is a number of its own.
TEST_F(AsiakirjaListat, ADocumentWithoutANumberOfItsOwnIsNeitherOpenedNorDeleted)
{
    taulut();
    const struct {
        const Laji* laji;
        forms::MenuItem* frmLasku::*valikko;
        const char* lomake;
        const char* viesti;
    } listat[] = {
        {&Tilaus, &frmLasku::mnuTilausAvaa, "frmTilaukset", "Tilauksella ei ole omaa numeroa, joten sitä ei voi avata."},
        {&Lahete, &frmLasku::mnuLaheteAvaa, "frmLahetteet", "Lähetteellä ei ole omaa numeroa, joten sitä ei voi avata."},
        {&Tilaus, &frmLasku::mnuTilausPoista, "frmTilausPois",
         "Tilauksella ei ole omaa numeroa, joten sitä ei voi poistaa."},
        {&Lahete, &frmLasku::mnuLahetePoista, "frmLahetePois",
         "Lähetteellä ei ole omaa numeroa, joten sitä ei voi poistaa."},
    };
    // Null, an empty text, two blanks and an ordinary number. Each goes to two documents, so that
    // even 9, a proper number, does not tell its document from the other.
    const vb::Variant numerot[] = {vb::Variant::Null(), QString(""), QString("  "), QString("9")};
    // Four lists with four identifiers make sixteen rounds, each on tables filled afresh.
    for (const auto& l : listat)
        for (const vb::Variant& numero : numerot) {
            // Null is written out as a word, as it would otherwise look like the empty text in the
            // trace.
            SCOPED_TRACE(std::string(l.lomake) + " '" + numero.toStringOr(QStringLiteral("Null")).toStdString() + "'");
            {
                // Both tables are emptied so that the counts of three at the end hold in every
                // round.
                jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
                for (const char* taulu : {l.laji->otsikot, l.laji->rivit})
                    db.Execute(QStringLiteral("DELETE * FROM [%1]").arg(QString::fromLatin1(taulu)));
                db.Close();
            }
            // Number 10 has a number of its own. It is passed over in the loop and must still be
            // there at the end.
            tallennettu(*l.laji, QStringLiteral("10"), QStringLiteral("1.3.2005"), QStringLiteral("V"),
                        {{QStringLiteral("1"), 1}});
            // Both documents are stored under one temporary name with different dates. The update
            // below then gives both headers and both rows the identifier under test in one go.
            for (const char* paiva : {"2.3.2005", "3.3.2005"})
                tallennettu(*l.laji, QStringLiteral("vieras"), QString::fromLatin1(paiva), QStringLiteral("V"),
                            {{QStringLiteral("2"), 1}});
            {
                jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
                // The identifier is bound as a parameter, so Null, empty and blank all go through
                // the same statement.
                for (const char* taulu : {l.laji->otsikot, l.laji->rivit})
                    db.Execute(QStringLiteral("UPDATE [%1] SET Laskuntunniste = ? WHERE Laskuntunniste = 'vieras'")
                                   .arg(QString::fromLatin1(taulu)),
                               {numero});
                db.Close();
            }
            // The counters of both products are noted, as a refused delete may not move them.
            const QStringList ennen = {QString::number(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl"))),
                                       QString::number(tuote(QStringLiteral("2"), QStringLiteral("Menossa kpl")))};
            // The boxes add up over the rounds, so each round counts only those that came after
            // this point.
            const qsizetype nahdyt = forms::seams::shownBoxes().size();
            int painettu = 0;
            bool auki = true;
            valitse(l.valikko, l.lomake, [&](frmAsiakirjaLista& f) {
                // Unlike in tunnisteet(), this is the list's own set and no clone: stepping
                // through it moves the current row, which is the one the button acts on.
                jet::Recordset rs = f.datLaskut->Recordset();
                for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                    // This one could be opened or deleted, so the button is not pressed on it.
                    if (rs(QStringLiteral("Laskuntunniste")).Value().toStringOr() == QLatin1String("10"))
                        continue;
                    forms::seams::expectMessage(QString::fromUtf8(l.viesti));
                    (f.cmdAvaa ? f.cmdAvaa : f.cmdPoista)->press();
                    ++painettu;
                    // Once the list has closed the value stays false, even if a later press were
                    // to find it open.
                    auki = auki && f.isVisible();
                }
                f.cmdPeruuta->press();
            });
            // Both documents that share the identifier were tried, not only the first.
            EXPECT_EQ(painettu, 2);
            EXPECT_TRUE(auki);
            // Two boxes for two presses: the refusals came and no delete question beside them.
            EXPECT_EQ(forms::seams::shownBoxes().size() - nahdyt, 2);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_EQ(PohjanaTilaus, QString());
            EXPECT_EQ(PohjanaLahete, QString());
            // Three headers and three rows: number 10 and the two under test.
            for (const char* taulu : {l.laji->otsikot, l.laji->rivit})
                EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM [%1]").arg(QString::fromLatin1(taulu))).toDoubleOr(0),
                          3)
                    << taulu;
            EXPECT_EQ((QStringList{QString::number(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl"))),
                                   QString::number(tuote(QStringLiteral("2"), QStringLiteral("Menossa kpl")))}),
                      ennen);
        }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(AsiakirjaListat, SortingByADateColumnHoldingNoDateKeepsTheOrderWithoutAMessage)
{
    taulut();
    tallennettu(Lahete, QStringLiteral("9"), QStringLiteral("2.3.2005"));
    tallennettu(Lahete, QStringLiteral("10"), QStringLiteral("1.3.2005"));
    // "heti" is not a date, so a sort through CDate on this column cannot be carried out.
    jet::OpenDatabase(LaskutusTietokannanPolku)
        .Execute(QStringLiteral("UPDATE Laheteotsikot SET Eräpäivä = 'heti' WHERE Laskuntunniste = '9'"));
    QStringList ennen, jalkeen;
    valitse(&frmLasku::mnuLaheteAvaa, "frmLahetteet", [&](frmAsiakirjaLista& f) {
        EXPECT_EQ(f.caption(), "Avaa lähete");
        ennen = tunnisteet(f);
        // The choice fails on note 9, and the list has to keep the rows and the order it had.
        f.lstJarjKentta->setText(QStringLiteral("Eräpäivä"));
        f.optAsc->setValue(true);
        jalkeen = tunnisteet(f);
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(ennen, (QStringList{"10", "9"}));
    // The order is the opening one, 10 before 9, and the failed sort gave neither a message nor a
    // report.
    EXPECT_EQ(jalkeen, ennen);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(AsiakirjaListat, TheSortStatementsByKindOfField)
{
    // Three kinds of field: numbers are sorted through ValKey, dates through CDate, and other
    // fields as they are with the date added as a second key. The chosen direction applies to the
    // first key; the second stays descending either way, so equal names come newest first.
    const struct {
        const char* taulu;
        const char* kentta;
        bool laskevasti;
        const char* lause;
    } tapaukset[] = {
        {"Tilausotsikot", "Laskuntunniste", true,
         "SELECT * FROM Tilausotsikot ORDER BY ValKey([Laskuntunniste]) DESC"},
        {"Laheteotsikot", "Laskunnumero", false, "SELECT * FROM Laheteotsikot ORDER BY ValKey([Laskunnumero])"},
        {"Tilausotsikot", "Päivämäärä", false, "SELECT * FROM Tilausotsikot ORDER BY CDate([Päivämäärä])"},
        {"Laheteotsikot", "Eräpäivä", true, "SELECT * FROM Laheteotsikot ORDER BY CDate([Eräpäivä]) DESC"},
        {"Tilausotsikot", "Viitteenne", false,
         "SELECT * FROM Tilausotsikot ORDER BY [Viitteenne], CDate([Päivämäärä]) DESC"},
        {"Laheteotsikot", "Laskutusnimi", true,
         "SELECT * FROM Laheteotsikot ORDER BY [Laskutusnimi] DESC, CDate([Päivämäärä]) DESC"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(AsiakirjaListanJarjestys(QString::fromLatin1(t.taulu), QString::fromUtf8(t.kentta), t.laskevasti),
                  QString::fromUtf8(t.lause));
}

TEST_F(AsiakirjaListat, EachListSearchesInItsOwnContextWithoutTheResultSet)
{
    taulut();
    // Each kind gets three documents with the same date and customer, so that only the identifier
    // tells them apart.
    for (const Laji* l : {&Tilaus, &Lahete})
        for (const char* id : {"1", "2", "3"})
            tallennettu(*l, QString::fromLatin1(id), QStringLiteral("1.3.2005"));
    const struct {
        forms::MenuItem* frmLasku::*valikko;
        const char* lomake;
        const char* otsikko;
        const char* konteksti;
    } tapaukset[] = {
        {&frmLasku::mnuTilausAvaa, "frmTilaukset", "Avaa tilaus", "avaatilaus"},
        {&frmLasku::mnuLaheteAvaa, "frmLahetteet", "Avaa lähete", "avaalahete"},
        {&frmLasku::mnuTilausPoista, "frmTilausPois", "Poista tilaus", "poistilaus"},
        {&frmLasku::mnuLahetePoista, "frmLahetePois", "Poista lähete", "poislahete"},
    };
    QString konteksti;
    int ilman = 0;
    // Stands in for the search window. It notes the context and the flag while the search runs,
    // then finds document 2 in the set the list handed over.
    rsEtsi.aseta([&] {
        konteksti = HakuKonteksti;
        ilman = HakuIlmanTulosjoukkoa;
        // Moves the shared search set; the list must then stand on the same row.
        KortistoRs.FindFirst(QStringLiteral("Laskuntunniste = '2'"));
    });
    for (const auto& t : tapaukset) {
        QString rivi, kentta;
        QStringList painikkeet;
        valitse(t.valikko, t.lomake, [&](frmAsiakirjaLista& f) {
            EXPECT_EQ(f.caption(), QString::fromUtf8(t.otsikko));
            // A list has either the open or the delete button, and the other pointer is null.
            painikkeet << (f.cmdAvaa ? f.cmdAvaa : f.cmdPoista)->caption() << f.cmdEtsi->caption()
                       << f.cmdPeruuta->caption() << f.lblJarjesta->caption() << f.lblMukaan->caption()
                       << f.fraSuunta->caption() << f.optAsc->caption() << f.optDesc->caption();
            EXPECT_EQ(f.lstJarjKentta->listCount(), 34) << "every header column";
            f.lstJarjKentta->setText(QStringLiteral("Laskutusnimi"));
            kuva(f, t.lomake);
            f.cmdEtsi->press();
            rivi = f.datLaskut->Recordset()(QStringLiteral("Laskuntunniste")).Value().toStringOr();
            f.cmdPeruuta->press();
        });
        EXPECT_EQ(konteksti, QString::fromLatin1(t.konteksti));
        // The flag is -1 only while the search runs and must be back at 0 afterwards, or the next
        // search from elsewhere would inherit it.
        EXPECT_EQ(ilman, -1);
        EXPECT_EQ(HakuIlmanTulosjoukkoa, 0);
        EXPECT_EQ(rivi, "2") << "the hit is the list's current row";
        // The contexts of the two opening lists start with "avaa", which decides the caption
        // expected on the first button.
        const bool avaus = QString::fromLatin1(t.konteksti).startsWith(QStringLiteral("avaa"));
        EXPECT_EQ(painikkeet, (QStringList{avaus ? "A&vaa" : "P&oista", "&Etsi...", "&Peruuta", "Järjestä kentän",
                                           "mukaan", "suunta", "nousevasti", "laskevasti"}));
    }
    EXPECT_EQ(forms::seams::modalShows().size(), 4);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(AsiakirjaListat, DeletingAnOrderAsksTwiceAndTakesHeaderRowsAndCountersTogether)
{
    taulut();
    // Order 12 has three pieces of product 1 and one of product 2. Order 13 shares product 1, so a
    // delete that reached too far would show in the counter as well as in the rows.
    tallennettu(Tilaus, QStringLiteral("12"), QStringLiteral("1.3.2005"), QStringLiteral("V"),
                {{QStringLiteral("1"), 3}, {QStringLiteral("2"), 1}});
    tallennettu(Tilaus, QStringLiteral("13"), QStringLiteral("2.3.2005"), QStringLiteral("V"),
                {{QStringLiteral("1"), 1}});
    const QString kysymys = QStringLiteral("Haluatko varmasti poistaa tilauksen 12 / 1.3.2005 / Varasto Oy ?");
    // The list opens with the newest number first, on 13, so the row has to be moved to 12 before
    // the button is pressed.
    auto poista = [&](frmAsiakirjaLista& f) {
        f.datLaskut->Recordset().FindFirst(QStringLiteral("Laskuntunniste = '12'"));
        f.cmdPoista->press();
    };

    // No to the first question keeps the window open.
    bool auki = false;
    forms::seams::expectMessage(kysymys, forms::vbNo);
    valitse(&frmLasku::mnuTilausPoista, "frmTilausPois", [&](frmAsiakirjaLista& f) {
        EXPECT_EQ(f.caption(), "Poista tilaus");
        poista(f);
        // Read inside the callback, while the list is still there: the first No must leave it
        // open.
        auki = f.isVisible();
        f.cmdPeruuta->press();
    });
    EXPECT_TRUE(auki);
    const forms::seams::ShownBox eka = forms::seams::shownBoxes().last();
    EXPECT_EQ(eka.title, "TILAUKSEN POISTAMINEN");
    // No is the default button of the first question, so pressing Enter alone deletes nothing. The
    // second question, checked further down, has no such default.
    EXPECT_EQ(eka.buttons, forms::vbYesNo | forms::vbDefaultButton2);

    // Yes, then No: closed without deleting.
    forms::seams::expectMessage(kysymys, forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Poistetaanko tilaus 12"), forms::vbNo);
    valitse(&frmLasku::mnuTilausPoista, "frmTilausPois", [&](frmAsiakirjaLista& f) {
        poista(f);
        // A No to the second question closes the list by itself, so "&Peruuta" is not pressed
        // here.
        auki = f.isVisible();
    });
    EXPECT_FALSE(auki);
    EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbYesNo);
    // Header, both rows and the counter are as stored: nothing may be written before the second
    // Yes.
    EXPECT_EQ(lukumaara("Tilausotsikot", QStringLiteral("12")), 1);
    EXPECT_EQ(lukumaara("Tilausrivit", QStringLiteral("12")), 2);
    EXPECT_EQ(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl")), 4);

    // A failure between the two deletes: the order and the counters stay.
    estaPoisto("Tilausrivit");
    forms::seams::expectMessage(kysymys, forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Poistetaanko tilaus 12"), forms::vbYes);
    valitse(&frmLasku::mnuTilausPoista, "frmTilausPois", [&](frmAsiakirjaLista& f) {
        poista(f);
        // Closes the list if the failure left it open, as the modal showing would not end
        // otherwise. Which of the two happens is not checked.
        if (f.isVisible())
            f.cmdPeruuta->press();
    });
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), "4111|frmTilausPois|cmdPoista_Click");
    // Cleared so that the empty list at the end speaks for the delete that goes through.
    raportit.clear();
    // The trigger blocks only the rows, so a header still there shows that the whole delete was
    // taken back and not just the part that failed.
    EXPECT_EQ(lukumaara("Tilausotsikot", QStringLiteral("12")), 1);
    EXPECT_EQ(lukumaara("Tilausrivit", QStringLiteral("12")), 2);
    // Both counters still stand at 4; counters lowered without the delete would be wrong from then
    // on.
    EXPECT_EQ(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl")), 4);
    EXPECT_EQ(tuote(QStringLiteral("2"), QStringLiteral("Menossa kpl")), 4);

    // Yes and Yes: header and rows gone, the rows taken off Menossa kpl.
    estaPoisto("Tilausrivit", false);
    forms::seams::expectMessage(kysymys, forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Poistetaanko tilaus 12"), forms::vbYes);
    // The same callback as before, but now without a trigger in the way; the list closes by itself
    // after the delete.
    valitse(&frmLasku::mnuTilausPoista, "frmTilausPois", poista);
    EXPECT_EQ(lukumaara("Tilausotsikot", QStringLiteral("12")), 0);
    EXPECT_EQ(lukumaara("Tilausrivit", QStringLiteral("12")), 0);
    EXPECT_EQ(lukumaara("Tilausrivit", QStringLiteral("13")), 1) << "another order is left alone";
    // Product 1 goes from 4 to 1 for the three pieces of the order and product 2 from 4 to 3 for
    // its one piece. Stock stays at 10, as an order had not taken anything out of it.
    EXPECT_EQ(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl")), 1);
    EXPECT_EQ(tuote(QStringLiteral("2"), QStringLiteral("Menossa kpl")), 3);
    EXPECT_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 10);
    EXPECT_TRUE(QFile::exists(YritysKansio + QStringLiteral("tilapois.oma")));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(AsiakirjaListat, DeletingADeliveryNoteTakesItsRowsBackIntoStockWhenNotesTakeThemOut)
{
    taulut();
    // With this setting delivery notes take their goods out of stock, so deleting one has to put
    // them back.
    kirjoitaTiedosto(YritysKansio + QStringLiteral("varavahe.oma"), "optLahetteesta = True\r\n");
    // Note 7 is the one that must survive, with its row and its product's stock.
    tallennettu(Lahete, QStringLiteral("7"), QStringLiteral("1.3.2005"), QStringLiteral("V"),
                {{QStringLiteral("1"), 2}});
    // An identifier that would break a statement built by hand.
    tallennettu(Lahete, QStringLiteral("8' OR '1'='1"), QStringLiteral("2.3.2005"), QStringLiteral("V"),
                {{QStringLiteral("2"), 1}});
    // The identifier appears in both questions exactly as stored, apostrophes included.
    forms::seams::expectMessage(QStringLiteral("Haluatko varmasti poistaa lähetteen 8' OR '1'='1 / 2.3.2005 / "
                                               "Varasto Oy ?"),
                                forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Poistetaanko lähete 8' OR '1'='1"), forms::vbYes);
    valitse(&frmLasku::mnuLahetePoista, "frmLahetePois", [&](frmAsiakirjaLista& f) {
        // The row is found by name and date, because the identifier's apostrophes would end the
        // text in a search condition.
        f.datLaskut->Recordset().FindFirst(QStringLiteral("Laskutusnimi = 'Varasto Oy' AND Päivämäärä = '2.3.2005'"));
        f.cmdPoista->press();
    });
    EXPECT_EQ(forms::seams::shownBoxes().first().title, "LÄHETTEEN POISTAMINEN");
    // One header left, and the row left is that of note 7. Put into a statement as plain text, the
    // other identifier would make the condition true for every row, and note 7 would be gone too.
    EXPECT_EQ(maara(QStringLiteral("Laheteotsikot")), 1);
    EXPECT_EQ(lukumaara("Laheterivit", QStringLiteral("7")), 1);
    EXPECT_EQ(maara(QStringLiteral("Laheterivit")), 1);
    // The one piece of the deleted note comes back: stock goes from 10 to 11 and "Menossa kpl"
    // from 4 to 5.
    EXPECT_EQ(tuote(QStringLiteral("2"), QStringLiteral("Varastossa kpl")), 11);
    EXPECT_EQ(tuote(QStringLiteral("2"), QStringLiteral("Menossa kpl")), 5);
    // Product 1 is only on note 7, so its stock must not move.
    EXPECT_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 10);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
