// Taking a card file into use, opening and creating card files from the
// File menu, the three register windows, quitting and deleting a card.

#include "registers/modes/kortistotila.h"

#include "kortistotilatesti.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/folders.h"
#include "registers/modes/frmAvaaTaulu.h"
#include "registers/modes/rajattulukko.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/filtered/frmRajausSQL.h"
#include "registers/filtered/rajaus.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/periods/velho.h"
#include "support/kaksiohjelmaa.h"
#include "support/lapsiohjelma.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <unistd.h>
#include <utility>

using namespace kolvek;

namespace {

// Tests of the commands themselves, which set the mode, file and table globals by hand where no
// launcher does it for them. KortistoRs, KortistoTietokanta and KortistoLahdetaulu are shared
// state, so a test that loops over cases sets them anew or clears up between rounds.
class Kortistotila : public testtuki::KortistotilaTesti {
protected:
    // The customer card file of n cards taken into use by its launcher.
    QString asiakkaatKaytossa(int n)
    {
        const QString polku = kortisto(QStringLiteral("asiakas"), n);
        KaynnistaAsiakaskortistoNyt(polku, 0);
        return polku;
    }

    // The names come as an ordered list, so comparing two tables also compares the order of their
    // columns.
    static QStringList sarakkeet(const QString& tietokanta, const QString& taulu)
    {
        return nimet(tietokanta, taulu);
    }
};

TEST_F(Kortistotila, TakingIntoUseMakesTheFilteredSetAgainEmptyWithTheRegistersColumns)
{
    const QString polku = kortisto(QStringLiteral("asiakas"), 120);
    {
        // The set is replaced by one with a foreign column and a row. Merely emptying it would
        // leave the column Vanha, and keeping it would leave the row, so the checks below pass
        // only if the table is built anew. The database is closed before the launcher opens the
        // same file.
        jet::Database db = jet::OpenDatabase(polku);
        db.Execute(QStringLiteral("DROP TABLE zzRajattu"));
        db.Execute(QStringLiteral("CREATE TABLE zzRajattu (Vanha TEXT (10))"));
        db.Execute(QStringLiteral("INSERT INTO zzRajattu VALUES ('x')"));
        db.Close();
    }
    KaynnistaAsiakaskortistoNyt(polku, 0);

    EXPECT_EQ(sarakkeet(polku, QStringLiteral("zzRajattu")), sarakkeet(polku, QStringLiteral("Asiakkaat")));
    EXPECT_EQ(rivimaara(polku, QStringLiteral("zzRajattu")), 0);
    ASSERT_TRUE(KortistoRs);
    EXPECT_EQ(KortistoRs.RecordCount(), 120);
    // Positions count from zero, so this is the first of the 120 cards.
    EXPECT_EQ(KortistoRs.AbsolutePosition(), 0);
    EXPECT_EQ(rekisterinIkkunat(),
              (QStringList{QStringLiteral("frmRajattu"), QStringLiteral("frmSelaustila"), QStringLiteral("frmRivitila")}));

    // The SQL conditions' dialog starts afresh for the table taken into use.
    forms::get<frmRajausSQL>();
    // The flag 0 takes the same file and table again from the globals the launcher left. The
    // dialog brought up just above must be gone afterwards, while the register windows are still
    // three and not six.
    OtaKortistoKayttoonNyt(0);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRajausSQL")), nullptr);
    EXPECT_EQ(rekisterinIkkunat().size(), 3);
}

TEST_F(Kortistotila, TheThreeWindowsStandSideBySideInTheirOrder)
{
    asiakkaatKaytossa(3);
    const QList<forms::Form*> lapset = paaikkuna().children();
    QList<QRect> paikat;
    QStringList nimet;
    for (forms::Form* f : lapset) {
        // Children without a frame in the main window, or hidden ones, have no place in the row
        // and would upset both the names and the rectangles.
        if (!f->subWindow() || !f->visible())
            continue;
        nimet << f->name();
        paikat << f->subWindow()->geometry();
    }
    // An assertion that ends the test, since the loop below compares rectangles by index and means
    // something only for these three windows.
    ASSERT_EQ(nimet,
              (QStringList{QStringLiteral("frmRajattu"), QStringLiteral("frmSelaustila"), QStringLiteral("frmRivitila")}));
    for (int i = 1; i < paikat.size(); ++i) {
        EXPECT_EQ(paikat[i].top(), paikat[0].top());
        EXPECT_EQ(paikat[i].height(), paikat[0].height());
        // QRect's right edge is the last pixel inside, left + width - 1. A window at 0 that is 300
        // wide has its right edge at 299, so the next one must start at 300, with neither gap nor
        // overlap.
        EXPECT_EQ(paikat[i].left(), paikat[i - 1].right() + 1);
    }
}

TEST_F(Kortistotila, TheFlagMinusOneKeepsTheRecordSetTheCallerOpened)
{
    paaikkuna();
    const QString polku = kortisto(QStringLiteral("asiakas"), 5);
    AvaaKortistoRsNyt(polku, QStringLiteral("Asiakkaat"));
    // From the last of five cards, index 4, one step back gives index 3, which is card 1004.
    // Neither end of the set is used, so a set opened again or moved to its first or last card
    // would show.
    KortistoRs.MoveLast();
    KortistoRs.MovePrevious();
    const jet::Recordset avattu = KortistoRs;
    // With -1 the caller has opened KortistoRs itself, but the file and table must still be named
    // in the globals: the filtered set is made in that file all the same, as the last check of
    // this test shows.
    KortistoTietokanta = polku;
    KortistoLahdetaulu = QStringLiteral("Asiakkaat");
    OtaKortistoKayttoonNyt(-1);
    EXPECT_EQ(KortistoRs.AbsolutePosition(), 3);
    EXPECT_EQ(KortistoRs.Fields().Item(QStringLiteral("Numero")).Value().toStringOr(), QStringLiteral("1004"));
    EXPECT_EQ(rivimaara(polku, QStringLiteral("zzRajattu")), 0);
}

TEST_F(Kortistotila, AMissingCardFileIsReportedAndNoWindowShows)
{
    paaikkuna();
    // The path is in the existing company folder, so it is the file alone that is missing.
    KortistoTietokanta = yritysKansio() + QStringLiteral("eiole.zoc");
    KortistoLahdetaulu = QStringLiteral("Asiakkaat");
    OtaKortistoKayttoonNyt(0);
    // Exactly one report, and an assertion, because the next line reads the first element.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|KoTiedosto|OtaKortistoKayttoon"));
    EXPECT_TRUE(rekisterinIkkunat().isEmpty());
}

TEST_F(Kortistotila, OpeningACardFileOffersItsTablesWithTheModesOwnSelected)
{
    // The mode's own table is selected wherever it stands in the list: Tuotteet after Alfa,
    // Asiakkaat after Beta. Where the mode has no table of its own in the file, the first is
    // selected, so the customer mode gets Alfa although Tuotteet is there too.
    const struct {
        const char* tila;
        QStringList taulut;
        const char* valittu;
    } tapaukset[] = {
        {"tuote", {QStringLiteral("Alfa"), QStringLiteral("Tuotteet")}, "Tuotteet"},
        {"asiakas", {QStringLiteral("Alfa"), QStringLiteral("Tuotteet")}, "Alfa"},
        {"asiakas", {QStringLiteral("Beta"), QStringLiteral("Asiakkaat"), QStringLiteral("MSysObjects")}, "Asiakkaat"},
        {"pika", {QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit")}, "Laskuotsikot"},
    };
    int n = 0;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tila);
        KortistoTila = QString::fromLatin1(t.tila);
        // Called after the mode is set, because the words it sets up, such as the dialog's title
        // and filter, follow KortistoTila.
        AsetaSanatNyt();
        // Each round has a file of its own, kanta1.zoc and so on. A leftover zzRajattu is added to
        // the file but not to t.taulut, so the offered list must come without it.
        const QString polku = tauluin(QStringLiteral("kanta%1.zoc").arg(++n), t.taulut + QStringList{QStringLiteral("zzRajattu")});
        QStringList tarjotut;
        QString valittu;
        // The driver acts as the user while the chooser is up, inside AvaaKortistoNyt. It fills
        // the two variables by reference, so they are declared before it and read only after the
        // call. Copying the list comes before the click that closes the form.
        forms::seams::setModalDriver(QStringLiteral("frmAvaaTaulu"), [&](forms::Form& f) {
            auto& v = static_cast<frmAvaaTaulu&>(f);
            for (int i = 0; i < v.lstTaulut->listCount(); ++i)
                tarjotut << v.lstTaulut->list(i);
            valittu = v.lstTaulut->text();
            v.cmdPeruuta->Click();
        });
        forms::seams::nextFile(polku);
        AvaaKortistoNyt();
        QStringList odotetut = t.taulut;
        // System tables are not offered. Only the third case has one; in the others removeAll
        // finds nothing.
        odotetut.removeAll(QStringLiteral("MSysObjects"));
        EXPECT_EQ(tarjotut, odotetut);
        EXPECT_EQ(valittu, QString::fromLatin1(t.valittu));
        // The left filtered set is gone; "&Peruuta" leaves no card file open.
        EXPECT_FALSE(taulut(polku).contains(QStringLiteral("zzRajattu")));
        // Leaving the chooser with Peruuta empties the path, unlike a cancelled file dialog, which
        // leaves the earlier one standing.
        EXPECT_EQ(KortistoTietokanta, QString());
    }
}

TEST_F(Kortistotila, TheOpenDialogNamesTheModesCardFiles)
{
    const struct {
        const char* tila;
        const char* otsikko;
        const char* suodatin;
    } tapaukset[] = {
        {"asiakas", "Avaa asiakaskortisto", "asiakaskortisto (*.zoc)|*.zoc||"},
        {"tuote", "Avaa tuotekortisto", "tuotekortisto (*.zup)|*.zup||"},
        {"pika", "Avaa kortisto", "kortisto (*.z*)|*.z*||"},
    };
    // Set here because the dialog is expected to start in this folder.
    OhjelmaKansio = ohjelmaKansio();
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tila);
        KortistoTila = QString::fromLatin1(t.tila);
        AsetaSanatNyt();
        // A marker that is no real path: clearing it or writing anything to it during a cancelled
        // dialog would be seen below.
        KortistoTietokanta = QStringLiteral("ennallaan");
        forms::seams::nextCancel();
        AvaaKortistoNyt();
        const forms::seams::DialogShown d = forms::seams::dialogsShown().last();
        EXPECT_EQ(d.kind, QStringLiteral("open"));
        EXPECT_EQ(d.title, QString::fromUtf8(t.otsikko));
        EXPECT_EQ(d.filter, QString::fromUtf8(t.suodatin));
        EXPECT_EQ(d.initDir, ohjelmaKansio());
        // Compared for equality, so an additional flag fails as well as a missing one.
        EXPECT_EQ(d.flags, forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly);
        // Cancel changes nothing.
        EXPECT_EQ(KortistoTietokanta, QStringLiteral("ennallaan"));
        EXPECT_EQ(paaikkuna().CommonDialog1->FileName, QString());
    }
}

TEST_F(Kortistotila, ADatabaseOfOnlySystemTablesAndTheFilteredSetCannotBeOpened)
{
    KortistoTila = QStringLiteral("asiakas");
    AsetaSanatNyt();
    // Neither table counts as one to open: the first is a system table and the second is the
    // filtered set, which is dropped before the tables are counted as none.
    const QString polku = tauluin(QStringLiteral("tyhja.zoc"), {QStringLiteral("MSysObjects"), QStringLiteral("zzRajattu")});
    forms::seams::nextFile(polku);
    forms::seams::expectMessage(QStringLiteral("En voi avata. Tietokannassa ei tauluja."));
    AvaaKortistoNyt();
    EXPECT_EQ(KortistoTietokanta, QString());
    EXPECT_FALSE(taulut(polku).contains(QStringLiteral("zzRajattu")));
    // The refusal comes before the chooser, so no modal form may have been shown, not even an
    // empty list.
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
    EXPECT_TRUE(rekisterinIkkunat().isEmpty());
}

TEST_F(Kortistotila, TheChoicesOkAndADoubleClickTakeTheTableIntoUseInTheCompanyFolder)
{
    for (const bool kaksoisnapsautus : {false, true}) {
        SCOPED_TRACE(kaksoisnapsautus);
        const QString polku = kortisto(QStringLiteral("tuote"), 4);
        // The current folder is moved elsewhere first. Otherwise the later check of the company
        // folder could pass without the command having changed anything.
        vb::ChDir(tilapaisKansio());
        forms::seams::setModalDriver(QStringLiteral("frmAvaaTaulu"), [&](forms::Form& f) {
            auto& v = static_cast<frmAvaaTaulu&>(f);
            kuva(&v, QStringLiteral("frmAvaaTaulu"));
            if (kaksoisnapsautus)
                v.lstTaulut->DblClick();
            else
                v.cmdOK->Click();
        });
        forms::seams::nextFile(polku);
        AvaaKortistoNyt();
        EXPECT_EQ(KortistoTietokanta, polku);
        EXPECT_EQ(KortistoLahdetaulu, QStringLiteral("Tuotteet"));
        // The slash is added because yritysKansio() ends with one, as the paths built on it
        // elsewhere show, while the current folder may come without.
        EXPECT_EQ(vb::withSlash(vb::CurDir()), yritysKansio());
        ASSERT_TRUE(KortistoRs);
        EXPECT_EQ(KortistoRs.RecordCount(), 4);
        EXPECT_EQ(rivimaara(polku, QStringLiteral("zzRajattu")), 0);
        EXPECT_EQ(rekisterinIkkunat().size(), 3);
        // Unloads this round's windows, so that the three counted in the next round are its own.
        KoPoistaLapsiIkkunat();
    }
}

TEST_F(Kortistotila, ANewCardFileTakesTheNameExactlyAsTyped)
{
    const QString vanha = asiakkaatKaytossa(2);
    // The name has no extension although the filter says *.zoc. The file must appear as "uusi",
    // and no "uusi.zoc" may be made beside it or instead of it.
    const QString uusi = yritysKansio() + QStringLiteral("uusi");
    // A card file is open, so the closing question comes before the save dialog and needs its
    // answer ready.
    forms::seams::expectMessage(QStringLiteral("Suljenko nykyisen kortiston?"), forms::vbYes);
    forms::seams::nextFile(uusi);
    TiedostoUusi();

    const forms::seams::DialogShown d = forms::seams::dialogsShown().last();
    EXPECT_EQ(d.kind, QStringLiteral("save"));
    EXPECT_EQ(d.title, QStringLiteral("Luo uusi asiakaskortisto"));
    EXPECT_EQ(d.filter, QStringLiteral("asiakaskortisto (*.zoc)|*.zoc||"));
    EXPECT_EQ(d.flags, forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly);
    EXPECT_TRUE(QFile::exists(uusi));
    EXPECT_FALSE(QFile::exists(uusi + QStringLiteral(".zoc")));
    EXPECT_EQ(KortistoTietokanta, uusi);
    EXPECT_EQ(KortistoRs.RecordCount(), 0);
    EXPECT_EQ(rekisterinIkkunat().size(), 3);
    // Making a new card file must not touch the one that was open: its two cards are counted from
    // the file itself.
    EXPECT_EQ(rivimaara(vanha, QStringLiteral("Asiakkaat")), 2);
}

TEST_F(Kortistotila, ANewCardFileOverAnExistingOneStartsEmpty)
{
    const QString polku = kortisto(QStringLiteral("tuote"), 3);
    forms::seams::nextFile(polku);
    // Called directly rather than through TiedostoUusi, so no closing question is prepared. The
    // three cards at the chosen path have to disappear, since a new file replaces the old one and
    // does not add to it.
    UusiKortisto();
    EXPECT_EQ(rivimaara(polku, QStringLiteral("Tuotteet")), 0);
    EXPECT_EQ(KortistoTietokanta, polku);
}

TEST_F(Kortistotila, NoToClosingLeavesTheCardFileAndItsWindowsAsTheyWere)
{
    const QString polku = asiakkaatKaytossa(3);
    // Position 1 serves as a mark: taking the file into use again would put the record set back to
    // 0.
    KortistoRs.MoveNext();
    for (const bool avaa : {true, false}) {
        forms::seams::expectMessage(QStringLiteral("Suljenko nykyisen kortiston?"), forms::vbNo);
        // Both commands ask through the same question, and after No neither may go on to its file
        // dialog.
        avaa ? TiedostoAvaa() : TiedostoUusi();
        EXPECT_TRUE(forms::seams::dialogsShown().isEmpty());
        EXPECT_EQ(KortistoTietokanta, polku);
        EXPECT_EQ(rekisterinIkkunat().size(), 3);
        EXPECT_EQ(KortistoRs.AbsolutePosition(), 1);
    }
    // No is the default button.
    EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbYesNo | forms::vbDefaultButton2);
}

TEST_F(Kortistotila, YesToClosingUnloadsTheWindowsBeforeTheDialog)
{
    asiakkaatKaytossa(3);
    forms::seams::expectMessage(QStringLiteral("Suljenko nykyisen kortiston?"), forms::vbYes);
    // The dialog is cancelled, so no card file is taken into use after it. That the windows are
    // gone nevertheless shows that they were unloaded on the answer Yes and not on a successful
    // opening.
    forms::seams::nextCancel();
    TiedostoAvaa();
    EXPECT_TRUE(rekisterinIkkunat().isEmpty());
    // Without an open card file nothing is asked.
    KortistoTietokanta.clear();
    // No box is prepared here: with an empty KortistoTietokanta the answer is true straight away.
    EXPECT_TRUE(SaaSulkea());
}

TEST_F(Kortistotila, NoToQuittingLeavesTheRegisterUsableAndYesClosesTheRecordSet)
{
    // An empty function takes the hook's place, so that quitting goes on to its own question
    // without other work.
    TarjoaVarmuus.aseta([] {});
    asiakkaatKaytossa(3);
    forms::seams::expectMessage(QStringLiteral("Lopetetaanko Kolvek Laskutus?"), forms::vbNo);
    TiedostoLopeta();
    EXPECT_FALSE(forms::seams::endRequested());
    EXPECT_EQ(rekisterinIkkunat().size(), 3);
    // Moving in the record set proves that it was not closed before the question was answered.
    KortistoRs.MoveNext();
    EXPECT_EQ(KortistoRs.AbsolutePosition(), 1);

    forms::seams::expectMessage(QStringLiteral("Lopetetaanko Kolvek Laskutus?"), forms::vbYes);
    TiedostoLopeta();
    // The end is only requested under test, so the program lives on and the state left behind can
    // be examined.
    EXPECT_TRUE(forms::seams::endRequested());
    // A closed record set throws on any move, which is how the test tells that Yes closed it.
    EXPECT_THROW(KortistoRs.MoveFirst(), vb::Error);
}

TEST_F(Kortistotila, QuittingWithoutARecordSetIsNoError)
{
    TarjoaVarmuus.aseta([] {});
    paaikkuna();
    forms::seams::expectMessage(QStringLiteral("Lopetetaanko Kolvek Laskutus?"), forms::vbYes);
    // No card file has been taken into use, so there is no record set to close, and quitting must
    // get past that to the request to end.
    TiedostoLopeta();
    EXPECT_TRUE(forms::seams::endRequested());
}

TEST_F(Kortistotila, DeletingACardMovesToTheNextElseToTheLast)
{
    const struct {
        int kortteja;
        // Steps from the first card, so 1 means card 1002. Deleting it moves on to 1003; deleting
        // 1003, the last, falls back to 1002; deleting a lone card leaves no current card; and
        // Cancel stays on 1002 with the three cards in place.
        int kohta;
        int vastaus;
        const char* jaljella;
        const char* nykyinen;
    } tapaukset[] = {
        {3, 1, forms::vbOK, "1001 1003", "1003"},
        {3, 2, forms::vbOK, "1001 1002", "1002"},
        {1, 0, forms::vbOK, "", ""},
        {3, 1, forms::vbCancel, "1001 1002 1003", "1002"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.jaljella);
        const QString polku = kortisto(QStringLiteral("asiakas"), t.kortteja);
        AvaaKortistoRsNyt(polku, QStringLiteral("Asiakkaat"));
        KortistoRs.MoveFirst();
        for (int i = 0; i < t.kohta; ++i)
            KortistoRs.MoveNext();
        forms::seams::expectMessage(QStringLiteral("Poistan tämän rivin/kortin."), t.vastaus);
        MuokkaaPoista();
        QStringList numerot;
        // Read from the file with a query of its own, so the deletion is checked in the table and
        // not just in KortistoRs.
        for (const QString& r : rivit(polku, QStringLiteral("SELECT Numero FROM Asiakkaat")))
            numerot << r;
        EXPECT_EQ(numerot.join(u' '), QString::fromLatin1(t.jaljella));
        // After the lone card is deleted there is no current record to read a field from, so an
        // empty text stands for it and matches the empty string in the table of cases.
        const QString nykyinen = KortistoRs.Eof() || KortistoRs.Bof()
                                     ? QString()
                                     : KortistoRs.Fields().Item(QStringLiteral("Numero")).Value().toStringOr();
        EXPECT_EQ(nykyinen, QString::fromLatin1(t.nykyinen));
        EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbOKCancel);
        // Closed and replaced by an empty record set, so that the next round does not start with
        // one on this round's file.
        KortistoRs.Close();
        KortistoRs = jet::Recordset();
    }
}

// The second program of the test below: takes the card file into use while
// the first shows its filtered set, told in a box what stands at the set's
// lock name when it is given.
const char* const ToinenMuuttuja = "KOLVEK_TOINEN_KORTISTO";
const char* const KerrottavaMuuttuja = "KOLVEK_TOINEN_KERROTTAVA";

// The set's lock file may have come to have another name in another folder,
// as a hard-linked snapshot of the company folder gives it: the program
// showing the set holds it still, so another program cannot take it (told,
// in the lock's words) and leaves the set alone. It may have been removed
// (a cleaning script removing "*.lock"): the other program makes a new one
// and still leaves the set alone.
TEST_F(Kortistotila, AnotherProgramsFilteredSetStaysWhenTheFileIsTakenIntoUse)
{
    const QString toisen = qEnvironmentVariable(ToinenMuuttuja);
    // The test runs its own executable again as the second program. With the variable set, this
    // run plays that part and returns before the main part below; without the return it would go
    // on to start children of its own.
    if (!toisen.isEmpty()) {
        paaikkuna();
        KortistoTila = QStringLiteral("asiakas");
        AsetaSanatNyt();
        KortistoTietokanta = toisen;
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
        // The variable is set only when a box is expected. In the other runs no box is prepared,
        // so there the file has to be taken into use without one.
        if (const QString kerrottava = qEnvironmentVariable(KerrottavaMuuttuja); !kerrottava.isEmpty())
            forms::seams::expectMessage(kerrottava);
        OtaKortistoKayttoonNyt(0);
        // The second program gets its full record set of ten cards and its three windows in every
        // case: a filtered set held by another program does not stop the card file from being
        // used.
        EXPECT_EQ(KortistoRs.RecordCount(), 10);
        EXPECT_EQ(rekisterinIkkunat().size(), 3);
        return;
    }
    enum Lukolle { Ennallaan, ToinenNimi, Poistettu };
    const struct {
        const char* nimi;
        const char* kortistonNimi;
        Lukolle lukolle;
    } tapaukset[] = {
        {"the lock of one name", "asiakkaat.zoc", Ennallaan},
        {"the lock with another name in another folder", "kuvattu.zoc", ToinenNimi},
        {"the lock removed", "siivottu.zoc", Poistettu},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = kortisto(QStringLiteral("asiakas"), 10, QString::fromLatin1(t.kortistonNimi));
        // This program shows a filtered set of three cards.
        ASSERT_TRUE(KaynnistaAsiakaskortisto(polku, 0));
        // Numero is compared as text, which works here because the numbers are equally long: 1001,
        // 1002 and 1003 pass, and 1004 to 1010 do not.
        RajausSQL(QStringLiteral("Numero <= '1003'"), 0);
        frmRajattu& rajattu = forms::get<frmRajattu>();
        ASSERT_EQ(rajattu.datRajattu->Recordset().RecordCount(), 3);
        // The name is built on the canonical path, with symbolic links resolved, since the message
        // expected below quotes this path in full.
        const QString lukko = QFileInfo(polku).canonicalFilePath() + QStringLiteral(".rajattu.lock");
        QList<std::pair<QString, QString>> muuttujat{{QString::fromLatin1(ToinenMuuttuja), polku}};
        if (t.lukolle == Poistettu) {
            // Unlinking removes the name but not the file that this program holds open, so the
            // holder keeps its lock while the name becomes free for a new file.
            ASSERT_EQ(::unlink(QFile::encodeName(lukko).constData()), 0);
        }
        if (t.lukolle == ToinenNimi) {
            const QString kuva = tilapaisKansio() + QStringLiteral("kuva/");
            ASSERT_TRUE(QDir().mkpath(kuva));
            // A hard link gives the same file a second name, so the lock name now stands for a
            // file with two names, which the second program must report. Hard links cannot cross
            // file systems, so both folders have to be on the same one.
            ASSERT_EQ(::link(QFile::encodeName(lukko).constData(),
                             QFile::encodeName(kuva + QFileInfo(lukko).fileName()).constData()),
                      0);
            muuttujat.append({QString::fromLatin1(KerrottavaMuuttuja),
                              QStringLiteral("Lukkotiedoston paikalla on tiedosto, jolla on muitakin nimiä: ") + lukko});
        }
        // Started while this program still shows its set, and waited for before the rows are
        // counted, so the three rows are what the other program left.
        auto toinen = testtuki::kaynnistaLapsi(testtuki::tamaTesti(), muuttujat);
        testtuki::odotaLoppuun(*toinen);
        EXPECT_EQ(rivimaara(polku, QStringLiteral("zzRajattu")), 3);
        // The table is counted first and the window's data read again after it, so the check
        // covers both the file and what the user sees of it.
        rajattu.datRajattu->Refresh();
        EXPECT_EQ(rajattu.datRajattu->Recordset().RecordCount(), 3);
        // Once nobody shows it, taking the file into use empties it.
        KoPoistaLapsiIkkunat();
        // Started without the message variable in each of the three cases, the hard-linked one
        // included: once the windows are unloaded nothing remains to be told, and the set is
        // emptied. The reference rajattu must not be used after the unloading.
        auto kolmas = testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QString::fromLatin1(ToinenMuuttuja), polku}});
        testtuki::odotaLoppuun(*kolmas);
        EXPECT_EQ(rivimaara(polku, QStringLiteral("zzRajattu")), 0);
    }
}

// In a child of two: waits at the start of round i until the other program
// has come to it too, so that each round's work really meets.
bool kierroksenAlku(int i)
{
    using testtuki::KaksiOhjelmaa;
    // In round 4 A makes kierros4.A and waits for kierros4.B, while B does the reverse. The round
    // number is part of the name because the files stay behind: with one name for all rounds the
    // second wait would end at once.
    const QString alku = KaksiOhjelmaa::kansio() + QStringLiteral("kierros") + QString::number(i) + u'.';
    // Opening for writing creates the empty file, and the temporary object closes it at the end of
    // the statement. Its existence is the whole signal. It must be made before the wait, or both
    // programs would wait for each other.
    QFile(alku + KaksiOhjelmaa::rooli()).open(QIODevice::WriteOnly);
    return testtuki::odotaTiedostoa(alku + (KaksiOhjelmaa::rooli() == QLatin1String("A") ? u'B' : u'A'));
}

TEST_F(Kortistotila, TwoProgramsTakingTheFileIntoUseAtOnceBothShowTheirWindowsUnreported)
{
    using testtuki::KaksiOhjelmaa;
    // Both children run this branch and the parent the part after it, so the parent's own checks
    // are made once, when the children have finished.
    if (KaksiOhjelmaa::lapsena()) {
        paaikkuna();
        KortistoTila = QStringLiteral("asiakas");
        AsetaSanatNyt();
        KortistoTietokanta = KaksiOhjelmaa::kansio() + QStringLiteral("asiakkaat.zoc");
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
        // The slow and uneven start of the programs is left behind this line; the rounds then
        // synchronise themselves one by one.
        KaksiOhjelmaa::lahtoviiva();
        // Every round is run even after a failure, so that the other
        // program is not left waiting at the next one.
        qsizetype nahdyt = 0;
        for (int i = 0; i < testtuki::kierrokset(30); ++i) {
            // The one failure that ends the loop: when the other program does not come, later
            // rounds could not meet either.
            ASSERT_TRUE(kierroksenAlku(i)) << "the other program never came to round " << i;
            OtaKortistoKayttoonNyt(0);
            // The index carries on from round to round, so a report fails once, under the round it
            // arose in. With two reports after round 0, round 1 starts looking at index 2.
            for (; nahdyt < raportit.size(); ++nahdyt)
                ADD_FAILURE() << "round " << i << ": " << testtuki::raporttirivi(raportit[nahdyt]).toStdString() << " "
                              << raportit[nahdyt].numero << " " << raportit[nahdyt].kuvaus.toStdString();
            EXPECT_EQ(rekisterinIkkunat().size(), 3) << "round " << i;
            // Looked for before it is fetched, so that a missing window is a failure of the count
            // above and is not brought into being by this check.
            if (forms::findForm(QStringLiteral("frmRajattu"))) {
                const jet::Recordset rajattu = forms::get<frmRajattu>().datRajattu->Recordset();
                EXPECT_TRUE(rajattu) << "round " << i;
                // The expectation above lets the test go on, so the record set is tested again
                // before its fields are read. A null one is recorded as a failure and the
                // remaining rounds still run.
                if (rajattu) {
                    EXPECT_EQ(rajattu.Fields().Count(), 46) << "round " << i;
                }
            }
        }
        return;
    }
    // The file is made before the children are started, since they look for it by name in the
    // folder handed to them.
    const QString polku = kortisto(QStringLiteral("asiakas"), 10);
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();
    EXPECT_EQ(sarakkeet(polku, QStringLiteral("zzRajattu")), sarakkeet(polku, QStringLiteral("Asiakkaat")));
    // Whatever order the two programs worked in, one complete and empty set must remain, with the
    // register's columns in the register's order.
    EXPECT_EQ(rivimaara(polku, QStringLiteral("zzRajattu")), 0);
}

// The three windows over one card file, reached as the user reaches them.
class Kortistoikkunat : public testtuki::KortistotilaTesti {
protected:
    // With KOLVEK_KUVAT set, the main window is kept there as a picture.
    static void kuva(const QString& nimi) { rinnakkainKuvaksi(nimi); }

    // The caption of the register column of that name in the grid.
    static QString otsikko(const forms::GridBase& grid, const QString& kentta)
    {
        // Searches by the data field, because that name stays fixed while the caption follows the
        // currency. A missing column gives a text that no expected caption equals, so the failure
        // shows what was wrong.
        for (int i = 0; i < grid.columnCount(); ++i)
            if (grid.Columns(i).dataField() == kentta)
                return grid.Columns(i).caption();
        return QStringLiteral("<ei saraketta>");
    }
};

TEST_F(Kortistoikkunat, TheCustomerPhaseShowsTheCardsInTheThreeWindowsMovingTogether)
{
    const QString polku = kortisto(QStringLiteral("asiakas"), 120);
    ASSERT_TRUE(KaynnistaAsiakaskortisto(polku, 0));
    EXPECT_EQ(rekisterinIkkunat(),
              (QStringList{QStringLiteral("frmRajattu"), QStringLiteral("frmSelaustila"), QStringLiteral("frmRivitila")}));
    frmRivitila& rivit = forms::get<frmRivitila>();
    frmSelaustila& selaus = forms::get<frmSelaustila>();
    frmRajattu& rajattu = forms::get<frmRajattu>();
    EXPECT_EQ(rivit.caption(), QStringLiteral("Rivitila - rivi 1/120"));
    // The position counts from zero and the captions from one: 4 shows as 5/120 and is card 1005.
    // It is set through the row window's data only, so the browse window and KortistoRs agree
    // below only if they share the current card.
    rivit.datKortisto->Recordset().setAbsolutePosition(4);
    EXPECT_EQ(rivit.caption(), QStringLiteral("Rivitila - rivi 5/120"));
    EXPECT_EQ(selaus.caption(), QStringLiteral("Selaustila - kortti 5/120"));
    EXPECT_EQ(selaus.Text1(5)->text(), QStringLiteral("1005"));
    EXPECT_EQ(KortistoRs.Fields().Item(QStringLiteral("Numero")).Value().toStringOr(), QStringLiteral("1005"));
    // The dial button of the customer phase.
    EXPECT_TRUE(selaus.cmdSoita->isVisibleTo(&selaus));
    // The field in the table is still called "Ostanut mk"; what changes for a euro company is the
    // caption, in both grids and on the browse window's label.
    EXPECT_EQ(otsikko(*rivit.grdRivitila, QStringLiteral("Ostanut mk")), QStringLiteral("Ostanut euro"));
    EXPECT_EQ(selaus.Label1(9)->caption(), QStringLiteral("Ostanut euro"));
    EXPECT_EQ(otsikko(*rajattu.grdRajattu, QStringLiteral("Ostanut mk")), QStringLiteral("Ostanut euro"));
    kuva(QStringLiteral("asiakaskortisto"));
}

TEST_F(Kortistoikkunat, AMarkkaCompanyKeepsTheMarkkaCaptions)
{
    // Set before the launch, because the captions checked below are already in place when the
    // launcher returns.
    YrityksenRahayksikko = QStringLiteral("mk");
    const QString polku = kortisto(QStringLiteral("asiakas"), 2);
    ASSERT_TRUE(KaynnistaAsiakaskortisto(polku, 0));
    EXPECT_EQ(otsikko(*forms::get<frmRivitila>().grdRivitila, QStringLiteral("Ostanut mk")), QStringLiteral("Ostanut mk"));
    EXPECT_EQ(forms::get<frmSelaustila>().Label1(9)->caption(), QStringLiteral("Ostanut mk"));
    EXPECT_EQ(otsikko(*forms::get<frmRajattu>().grdRajattu, QStringLiteral("Ostanut mk")), QStringLiteral("Ostanut mk"));
}

TEST_F(Kortistoikkunat, TheProductPhaseShowsTheProducts)
{
    const QString polku = kortisto(QStringLiteral("tuote"), 12);
    ASSERT_TRUE(KaynnistaTuotekortisto(polku, 0));
    EXPECT_EQ(forms::get<frmRivitila>().caption(), QStringLiteral("Rivitila - rivi 1/12"));
    EXPECT_EQ(forms::get<frmSelaustila>().caption(), QStringLiteral("Selaustila - kortti 1/12"));
    EXPECT_EQ(KortistoRs.Fields().Item(QStringLiteral("Nimike")).Value().toStringOr(), QStringLiteral("Tuote 1"));
    // No dial button for products.
    EXPECT_FALSE(forms::get<frmSelaustila>().cmdSoita->isVisibleTo(&forms::get<frmSelaustila>()));
    EXPECT_EQ(rekisterinIkkunat().size(), 3);
    kuva(QStringLiteral("tuotekortisto"));
}

TEST_F(Kortistoikkunat, TheWizardsCardFileStepsOpenTheExistingFilesInTheThreeWindows)
{
    se_KytkePerustamisvelho();
    const struct {
        const char* tila;
        const char* avain;
        const char* nimi;
        const char* tyovaihe;
    } tapaukset[] = {
        {"asiakas", "ASIAKKAAT", "asiakas.zoc", "ak"},
        {"tuote", "TUOTTEET", "tuote.zup", "tk"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tila);
        const QString polku = kortisto(QString::fromLatin1(t.tila), 7, QString::fromLatin1(t.nimi));
        // The step launchers take no path. They have to find the card file under its key in
        // perus.oma, so the path is written there before each is called.
        se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), QString(), QString::fromLatin1(t.avain), polku);
        if (QLatin1String(t.tila) == QLatin1String("asiakas"))
            EXPECT_TRUE(KaynnistaAsiakaskortistoVelhosta());
        else
            EXPECT_TRUE(KaynnistaTuotekortistoVelhosta());
        EXPECT_EQ(Tyovaihe, QString::fromLatin1(t.tyovaihe));
        EXPECT_EQ(KortistoTietokanta, polku);
        EXPECT_EQ(forms::get<frmRivitila>().caption(), QStringLiteral("Rivitila - rivi 1/7"));
        EXPECT_EQ(forms::get<frmRivitila>().datKortisto->Recordset().RecordCount(), 7);
        EXPECT_TRUE(paaikkuna().pnlJatka->isVisibleTo(&paaikkuna()));
        // The customer windows are not unloaded between the rounds, so in the second round three
        // means that the product windows have taken their place and not joined them.
        EXPECT_EQ(rekisterinIkkunat().size(), 3);
        // No "not available yet" box, nor any other.
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    }
}

TEST_F(Kortistoikkunat, TheCloseBoxesOfTheThreeWindowsDoNothing)
{
    ASSERT_TRUE(KaynnistaAsiakaskortisto(kortisto(QStringLiteral("asiakas"), 3), 0));
    for (const QString& nimi : rekisterinIkkunat()) {
        SCOPED_TRACE(nimi.toStdString());
        // The reason given is the one a form gets from its own close box, and the refusal is seen
        // both as false from Unload and as a window still visible. Unloading by the program, as
        // when a card file is closed, is a different matter.
        EXPECT_FALSE(forms::Unload(forms::findForm(nimi), forms::vbFormControlMenu));
        EXPECT_TRUE(forms::findForm(nimi)->visible());
    }
    EXPECT_EQ(rekisterinIkkunat().size(), 3);
}

TEST_F(Kortistoikkunat, TheFileMenusOfTheWindowsReachTheRegistersCommands)
{
    const QString polku = kortisto(QStringLiteral("asiakas"), 3);
    ASSERT_TRUE(KaynnistaAsiakaskortisto(polku, 0));
    // "&Avaa kortisto..." of the filtered set, answered No.
    forms::seams::expectMessage(QStringLiteral("Suljenko nykyisen kortiston?"), forms::vbNo);
    // The question proves that the menu reached the command. With No as the answer no file dialog
    // follows, so none is prepared.
    forms::get<frmRajattu>().mnuAvaa->Click();
    EXPECT_EQ(rekisterinIkkunat().size(), 3);
    // "&Lopeta" answered No leaves the register usable.
    forms::seams::expectMessage(QStringLiteral("Lopetetaanko Kolvek Laskutus?"), forms::vbNo);
    forms::get<frmRajattu>().mnuLopeta->Click();
    EXPECT_FALSE(forms::seams::endRequested());
    // After the refused quit the record set still moves and the row window still follows it to
    // 3/3.
    KortistoRs.MoveLast();
    EXPECT_EQ(forms::get<frmRivitila>().caption(), QStringLiteral("Rivitila - rivi 3/3"));
}

TEST_F(Kortistoikkunat, TheQuickCardFileShowsTheChosenTableOfTheBillingDatabase)
{
    // This phase takes its file from the billing database's path, so the path is set before the
    // launch and no file dialog is answered here.
    LaskutusTietokannanPolku = tauluin(QStringLiteral("2026.zeb"), {QStringLiteral("Asiakkaat"), QStringLiteral("Laskuotsikot")});
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES ('Eka')"));
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES ('Toka')"));
        // Closed before the launcher opens the same file, with the two rows that the caption below
        // counts.
        db.Close();
    }
    QString valittu;
    forms::seams::setModalDriver(QStringLiteral("frmAvaaTaulu"), [&](forms::Form& f) {
        auto& v = static_cast<frmAvaaTaulu&>(f);
        // The selection is read before OK is clicked. Laskuotsikot is second in the file, so it
        // was chosen for the mode and not for its place.
        valittu = v.lstTaulut->text();
        v.cmdOK->Click();
    });
    ASSERT_TRUE(KaynnistaPikakortistoTasta());
    EXPECT_EQ(valittu, QStringLiteral("Laskuotsikot"));
    EXPECT_EQ(KortistoLahdetaulu, QStringLiteral("Laskuotsikot"));
    EXPECT_EQ(rekisterinIkkunat().size(), 3);
    EXPECT_EQ(forms::get<frmRivitila>().caption(), QStringLiteral("Rivitila - rivi 1/2"));
    EXPECT_EQ(forms::get<frmSelaustila>().Text1(0)->text(), QStringLiteral("Eka"));
    // The filtered set copies the columns of the chosen table, here the single Nimi, and not those
    // of a customer or product register.
    EXPECT_EQ(nimet(LaskutusTietokannanPolku, QStringLiteral("zzRajattu")), QStringList{QStringLiteral("Nimi")});
    EXPECT_EQ(rivimaara(LaskutusTietokannanPolku, QStringLiteral("zzRajattu")), 0);
}

} // namespace
