// Printed document numbers: the largest stored invoice number, the counter
// files' write-back rule, and the two questions before a save.

#include "invoicing/numbers/laskunnumerot.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "invoicing/numbers/laskutuskanta.h"
#include "invoicing/database/tilaustaulut.h"
#include "shared/settings/asetustiedostot.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "support/ohjelmatesti.h"
#include "support/vaurio.h"

#include <QDir>
#include <QFile>
#include <functional>

using namespace kolvek;
using namespace testtuki;

namespace {

// What the whole ordering gave before the index: the first stored number
// of the series below the new one in Val order, the predecessor when none;
// "#<n>" when the statement raised.
QString edellinenKokoJarjestyksesta(jet::Database& db, const QString& numero)
{
    // A last letter K marks a receipt. The two kinds are separate series, so "15" and "15K" are
    // different numbers.
    const bool kuitti = numero.endsWith(u'K');
    // The number just below in the same series: "13K" reads as 13, less one is 12, Str puts a
    // space where the sign would be, and trimmed with the letter back it is "12K".
    const QString odotettu = vb::Str(vb::Val(numero) - 1).trimmed() + (kuitti ? QStringLiteral("K") : QString());
    try {
        // The order is by value and not by text, since as text "10" comes before "9". The limit is
        // strict, so the new number itself is left out even if it is stored.
        jet::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Right([Laskunnumero],1) ") +
                (kuitti ? QStringLiteral("=") : QStringLiteral("<>")) +
                QStringLiteral(" 'K' AND Val([Laskunnumero]) < ? ORDER BY Val([Laskunnumero]) DESC"),
            {vb::Variant(vb::Val(numero))}, jet::dbOpenSnapshot);
        // With nothing below it the predecessor is returned, which makes the caller expect no
        // question.
        return rs.Eof() ? odotettu : rs(0).Value().toStringOr();
    } catch (const vb::Error& e) {
        return QStringLiteral("#") + QString::number(e.number());
    }
}

// Each test starts with a fresh billing database. The functions under test find it through
// LaskutusTietokannanPolku, while db is the test's own handle for filling it or breaking it. What
// they have to say comes out either as a box or as an entry in raportit, and the tests check both.
class Laskunnumerot : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("lasku2024.zeb");
        db = luoLaskutuskanta(LaskutusTietokannanPolku);
    }

    // Gives the headers the identifiers 1, 2, 3 and so on. A second call starts from 1 again, so a
    // test that calls it twice empties the table first.
    void numerot(std::initializer_list<const char*> luvut)
    {
        int tunnus = 0;
        for (const char* n : luvut)
            lisaaOtsikko(db, QString::number(++tunnus), QString::fromLatin1(n));
    }

    // Builds the question from its parts: sarja is the plural form for the series, while sarjan is
    // joined to "numero" and "numerolla", so "laskun" gives "laskunnumero".
    static QString kysymys(const QString& sarja, const QString& sarjan, const QString& edellinen, const QString& uusi)
    {
        return QStringLiteral("Välistä on jäänyt ") + sarja + QStringLiteral(" käyttämättä.\nSuurin aiemmin käytetty ") +
               sarjan + QStringLiteral("numero on ") + edellinen + QStringLiteral("\nTallennetaanko silti ") + sarjan +
               QStringLiteral("numerolla ") + uusi + QStringLiteral(" ?");
    }

    // Puts each new number to the check and compares the outcome with the whole ordering. A
    // failing statement must give no answer and one report, a found predecessor must give false
    // and no box, and anything else must give a question naming the number found.
    void tarkistaEdelliset(const QList<const char*>& tallennetut, const QStringList& uudet)
    {
        korvaaNumerot(db, tallennetut);
        for (const QString& uusi : uudet) {
            const bool kuitti = uusi.endsWith(u'K');
            const QString edellinen = edellinenKokoJarjestyksesta(db, uusi);
            // Compared as text with the number found. For a new "10" the predecessor is "9": a
            // stored "9" passes, but a stored "09" found first is asked about although both read
            // as 9.
            const QString odotettu = vb::Str(vb::Val(uusi) - 1).trimmed() + (kuitti ? QStringLiteral("K") : QString());
            // The list of boxes grows through the whole test, so the count is taken for each
            // number and raised only where a question is due. The comparison after the branches
            // then catches a box too many.
            qsizetype laatikoita = forms::seams::shownBoxes().size();
            if (edellinen.startsWith(u'#')) {
                EXPECT_EQ(fe_LaskunnumeroHypannyt(uusi), std::nullopt) << uusi.toStdString();
                ASSERT_EQ(raportit.size(), 1) << uusi.toStdString();
                EXPECT_EQ(raporttirivi(raportit[0]), QStringLiteral("5134|frmLasku|LaskunnumeroHypannyt"));
                // Cleared so that the next failing number again finds exactly one report.
                raportit.clear();
            } else if (edellinen == odotettu) {
                EXPECT_EQ(fe_LaskunnumeroHypannyt(uusi), std::optional<bool>(false)) << uusi.toStdString();
            } else {
                forms::seams::expectMessage(kuitti ? kysymys(QStringLiteral("kuitinnnumeroita"), QStringLiteral("kuitin"),
                                                             edellinen, uusi)
                                                   : kysymys(QStringLiteral("laskunnumeroita"), QStringLiteral("laskun"),
                                                             edellinen, uusi),
                                            forms::vbNo);
                // No means the number is not accepted, which the check returns as true.
                EXPECT_EQ(fe_LaskunnumeroHypannyt(uusi), std::optional<bool>(true)) << uusi.toStdString();
                ++laatikoita;
            }
            EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita) << uusi.toStdString();
        }
    }

    jet::Database db;
};

} // namespace

TEST_F(Laskunnumerot, TheLargestInvoiceNumberLeavesReceiptsOut)
{
    EXPECT_EQ(SuurinLaskunnumeroNyt(), QString());
    numerot({"7", "41K", "12", "3K"});
    // By value the largest is 12, although "7" is greater as text, and 41K is left out as a
    // receipt.
    EXPECT_EQ(SuurinLaskunnumeroNyt(), QStringLiteral("12"));
    SisainenAsennus = -1;
    // With this setting on, receipts count too: 41K is the largest, and it is given without its
    // letter.
    EXPECT_EQ(SuurinLaskunnumeroNyt(), QStringLiteral("41"));
    SisainenAsennus = 0;
    db.Execute(QStringLiteral("DELETE * FROM Laskuotsikot"));
    numerot({"5K"});
    // A table with nothing but receipts gives the same empty answer as an empty table.
    EXPECT_EQ(SuurinLaskunnumeroNyt(), QString());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Laskunnumerot, AFailedSearchReportsTheStepItReached)
{
    // The table is made again without the Laskunnumero column. It exists, so this is a failing
    // statement that goes to the reports, unlike the wholly missing table in the next test, which
    // is told in a box.
    db.Execute(QStringLiteral("DROP TABLE Laskuotsikot"));
    db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Laskuntunniste TEXT(20))"));
    forms::setMousePointer(forms::vbHourglass);
    EXPECT_EQ(fe_SuurinLaskunnumero(), std::nullopt);
    EXPECT_EQ(SuurinLaskunnumeroNyt(), QString());
    // One report from each of the two calls.
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(raporttirivi(raportit.front()), QStringLiteral("5009|LsTiedosto|SuurinLaskunnumero, paikka 2"));
    // The failure takes the hourglass away.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// A billing database that cannot be used now is no fault to report: it is
// told in a box naming it, once, until it reads again; no largest number
// comes from it.
TEST_F(Laskunnumerot, ADatabaseThatCannotBeReadIsToldOnceInABoxUntilItReadsAgain)
{
    const QString kanta = LaskutusTietokannanPolku;
    const QString loppu = QStringLiteral("\n\nOhjelma ei ehdota laskulle numeroa ennen kuin tietokannan voi lukea.");
    struct Tapaus {
        const char* nimi;
        std::function<void()> riko;
        QString kuvaus;
    };
    // Three ways to make the database unusable, each with the text its box must carry. They act on
    // the file itself, so they are run with no connection open to it.
    const Tapaus tapaukset[] = {
        {"missing", [&] { ASSERT_TRUE(QFile::remove(kanta)); },
         QStringLiteral("Tiedostoa '%1' ei löydy.").arg(kanta)},
        {"damaged", [&] { turmeleTaulu(kanta, QStringLiteral("Laskuotsikot")); },
         QStringLiteral("Tietokantaa '%1' ei voi avata. Tiedosto voi olla vioittunut.").arg(kanta)},
        {"no headers",
         [&] {
             jet::Database d = jet::OpenDatabase(kanta);
             d.Execute(QStringLiteral("DROP TABLE Laskuotsikot"));
             d.Close();
         },
         kanta + QStringLiteral(":\nTietokantamoottori ei löydä taulua tai kyselyä 'Laskuotsikot'. Tarkista, että se "
                                "on olemassa ja että sen nimi on kirjoitettu oikein.")},
    };
    numerot({"7"});
    // The test's own handle is closed first, as the file is about to be removed or damaged.
    db.Close();
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Each way is tried twice. The second round breaks the file that the end of the first made
        // whole, which shows that a good read lets the box appear again.
        for (int kerta = 0; kerta < 2; ++kerta) {
            // Closes what earlier calls left open, so the next read meets the file as it is on
            // disk.
            jet::CloseAllDatabases();
            t.riko();
            forms::setMousePointer(forms::vbHourglass);
            forms::seams::expectMessage(QStringLiteral("Laskutustietokannan suurinta laskunnumeroa ei voi lukea:\n")
                                        + t.kuvaus + loppu);
            EXPECT_EQ(fe_SuurinLaskunnumero(), std::nullopt);
            // An empty list means the box did appear; on its own, the missing answer would not
            // show that.
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            // Asked again: nothing more is said.
            const qsizetype laatikoita = forms::seams::shownBoxes().size();
            EXPECT_EQ(fe_SuurinLaskunnumero(), std::nullopt);
            EXPECT_EQ(SuurinLaskunnumeroNyt(), QString());
            EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita);
            // The pointer stays as the caller set it, whereas a reported failure puts it back to
            // the default.
            EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);
            EXPECT_TRUE(raportit.isEmpty());

            // Whole again: read, and a new failure is told again.
            jet::CloseAllDatabases();
            // In the missing case there is nothing left to remove; otherwise the broken file must
            // go before a new one is made in its place.
            ASSERT_TRUE(!QFile::exists(kanta) || QFile::remove(kanta));
            jet::Database uusi = luoLaskutuskanta(kanta);
            lisaaOtsikko(uusi, QStringLiteral("1"), QStringLiteral("7"));
            uusi.Close();
            // This successful read is what allows the next failure to be told.
            EXPECT_EQ(fe_SuurinLaskunnumero(), std::optional<QString>(QStringLiteral("7")));
        }
    }
}

TEST_F(Laskunnumerot, TheReceiptCounterIsTheFirstLineOfItsFile)
{
    // No counter file yet: the answer is an empty text and not an error.
    EXPECT_EQ(SuurinKuitinnumero(), QString());
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("kuino.oma"), "15K\r\n16K\r\n");
    EXPECT_EQ(SuurinKuitinnumero(), QStringLiteral("15K"));
}

// The rule behind the cases: a document not opened from a list writes its number even when it is
// lower, 40 over 41. One opened from a list writes only a larger number, so 41 over 41 stays,
// unless it was made from a base document, when 40 is written after all.
TEST_F(Laskunnumerot, TheCounterMovesUnlessAStoredDocumentIsSavedAgainBelowIt)
{
    struct Tapaus {
        const char* numero;
        const char* laskuri;
        bool pohjasta;
        bool listalta;
        bool kirjoitetaan;
    };
    // The numbers are compared by value: 9K does not replace 15K, though it is greater as text. An
    // empty counter and "abc" both read as 0, so 5 is written and "abc" is not.
    const Tapaus tapaukset[] = {
        {"42", "41", false, false, true},  {"40", "41", false, false, true},  // downwards too
        {"40", "41", false, true, false},  {"41", "41", false, true, false},
        {"42", "41", false, true, true},   {"40", "41", true, true, true},
        {"16K", "15K", false, true, true}, {"9K", "15K", false, true, false},
        {"5", "", false, true, true},      {"abc", "", false, true, false},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(fe_KirjoitetaankoLaskuriin(QString::fromLatin1(t.numero), QString::fromLatin1(t.laskuri), t.pohjasta,
                                             t.listalta),
                  t.kirjoitetaan)
            << t.numero << " " << t.laskuri << " " << t.pohjasta << t.listalta;
}

TEST_F(Laskunnumerot, ANumberInUseIsToldApartFromItsReceiptTwin)
{
    // The receipt 15K has no invoice 15 beside it, and 3 has no receipt 3K. The apostrophe in O'7
    // must not break the search.
    numerot({"15K", "O'7", "3"});
    struct Tapaus {
        const char* numero;
        bool kaytossa;
    };
    for (const Tapaus& t : {Tapaus{"15", false}, Tapaus{"15K", true}, Tapaus{"3", true}, Tapaus{"3K", false},
                            Tapaus{"O'7", true}, Tapaus{"4", false}}) {
        // The whole text is compared, letter included, so 15 is free while 15K is taken.
        EXPECT_EQ(fe_LaskunnumeroKaytossa(QString::fromLatin1(t.numero), false), std::optional<bool>(t.kaytossa))
            << t.numero;
    }
    EXPECT_TRUE(raportit.isEmpty());

    // A batch run looks in its own record set, opened on the same table.
    EraAjonLaskuotsikot = db.OpenRecordset(QStringLiteral("Laskuotsikot"), jet::dbOpenDynaset, jet::dbReadOnly);
    EXPECT_EQ(fe_LaskunnumeroKaytossa(QStringLiteral("15K"), true), std::optional<bool>(true));
    EXPECT_EQ(fe_LaskunnumeroKaytossa(QStringLiteral("15"), true), std::optional<bool>(false));
    // A number saved since the run began is not in the run's set; inside
    // the save it counts as taken only when another work session saved it.
    lisaaOtsikko(db, QStringLiteral("4"), QStringLiteral("15"));
    EXPECT_EQ(fe_LaskunnumeroKaytossa(QStringLiteral("15"), true), std::optional<bool>(false));
    // Gives this work session a name, against which the session stored with a header can be
    // compared.
    NykyinenIstunto = QStringLiteral("1.1.2005 10:00:00");
    EXPECT_EQ(fe_LaskunnumeroMuualla(QStringLiteral("15")), std::optional<bool>(true));
    db.Execute(QStringLiteral("UPDATE Laskuotsikot SET Istunto = ? WHERE Laskunnumero = '15'"), {vb::Variant(NykyinenIstunto)});
    // The header now carries this session's own name, so the number was saved here and does not
    // count as taken elsewhere.
    EXPECT_EQ(fe_LaskunnumeroMuualla(QStringLiteral("15")), std::optional<bool>(false));
    // 15K was stored without this session's name and still counts as another's.
    EXPECT_EQ(fe_LaskunnumeroMuualla(QStringLiteral("15K")), std::optional<bool>(true));
}

// A failed check gives nullopt and not false, because false would tell the save that the number is
// free.
TEST_F(Laskunnumerot, ACheckThatCannotBeMadeIsNoAnswer)
{
    // A batch run without its record set, and a database without the table.
    EXPECT_EQ(fe_LaskunnumeroKaytossa(QStringLiteral("1"), true), std::nullopt);
    db.Execute(QStringLiteral("DROP TABLE Laskuotsikot"));
    EXPECT_EQ(fe_LaskunnumeroKaytossa(QStringLiteral("1"), false), std::nullopt);
    EXPECT_EQ(fe_LaskunnumeroHypannyt(QStringLiteral("7")), std::nullopt);
    // Three failures in the order of the calls. The first two carry the same number although their
    // causes differ: no record set, and no table.
    ASSERT_EQ(raportit.size(), 3);
    EXPECT_EQ(raporttirivi(raportit[0]), QStringLiteral("5133|frmLasku|LaskunnumeroJoKaytossa"));
    EXPECT_EQ(raporttirivi(raportit[1]), QStringLiteral("5133|frmLasku|LaskunnumeroJoKaytossa"));
    EXPECT_EQ(raporttirivi(raportit[2]), QStringLiteral("5134|frmLasku|LaskunnumeroHypannyt"));
}

TEST_F(Laskunnumerot, SkippedNumbersAreAskedAboutWithNoAsTheDefault)
{
    // For invoice 7 the receipts do not count, so the largest number below it is 4. The
    // predecessor would be 6, which makes a gap and a question.
    numerot({"2", "4", "1", "5K", "7K"});
    forms::setMousePointer(forms::vbHourglass);
    forms::seams::expectMessage(kysymys(QStringLiteral("laskunnumeroita"), QStringLiteral("laskun"), QStringLiteral("4"),
                                        QStringLiteral("7")),
                                forms::vbNo);
    EXPECT_EQ(fe_LaskunnumeroHypannyt(QStringLiteral("7")), std::optional<bool>(true));
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 1);
    // The second button, No, is the default, so pressing Enter by habit does not accept the gap.
    EXPECT_EQ(laatikot[0].buttons, forms::vbYesNo | forms::vbDefaultButton2);
    // No title of its own: the application's.
    EXPECT_EQ(laatikot[0].title, vb::appTitle());
    // After No the save goes no further, and the pointer is the ordinary one again.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    // Yes saves anyway, under the hourglass again.
    forms::seams::expectMessage(kysymys(QStringLiteral("kuitinnnumeroita"), QStringLiteral("kuitin"),
                                        QStringLiteral("7K"), QStringLiteral("9K")),
                                forms::vbYes);
    // For 9K the largest receipt below is 7K, while 8K would follow on without a gap. Yes accepts
    // it, and the check returns false as if nothing had been skipped.
    EXPECT_EQ(fe_LaskunnumeroHypannyt(QStringLiteral("9K")), std::optional<bool>(false));
    EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Laskunnumerot, NoQuestionWhenTheNumberFollowsTheLargestBelowIt)
{
    // The 04K lies above 3K and must not disturb it: below 3K the largest is 2K, which is just the
    // one before.
    numerot({"2", "4", "5", "1K", "2K", "04K"});
    // 5 after 4; 3 when 5 and 2 exist; the first of an empty series; 3K after 2K.
    for (const char* n : {"5", "3", "1K", "3K"})
        EXPECT_EQ(fe_LaskunnumeroHypannyt(QString::fromLatin1(n)), std::optional<bool>(false)) << n;
    db.Execute(QStringLiteral("DELETE * FROM Laskuotsikot"));
    // With no stored numbers at all, even a start from 8 is no gap.
    EXPECT_EQ(fe_LaskunnumeroHypannyt(QStringLiteral("8")), std::optional<bool>(false));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Laskunnumerot, AStoredNumberWithLeadingZerosIsComparedAsText)
{
    // 004 reads as 4, the number just before 5, but its text is not "4". The question is asked and
    // shows the number in its stored form.
    numerot({"004"});
    forms::seams::expectMessage(kysymys(QStringLiteral("laskunnumeroita"), QStringLiteral("laskun"),
                                        QStringLiteral("004"), QStringLiteral("5")),
                                forms::vbNo);
    EXPECT_EQ(fe_LaskunnumeroHypannyt(QStringLiteral("5")), std::optional<bool>(true));
}

TEST_F(Laskunnumerot, TheSkippedNumberCheckFindsWhatTheWholeOrderingFoundFirst)
{
    // nullptr stores Null.
    const QList<QPair<QList<const char*>, QStringList>> tapaukset = {
        {{}, {"1", "5", "1K"}},
        {{"9", "10"}, {"11", "10", "12"}},
        {{"09", "9"}, {"10"}},
        {{"9", "09"}, {"10"}},
        {{"5K", "7", "12K", "A3", "3abc", " 4"}, {"6K", "13K", "8", "4", "5", "1K"}},
        {{"1e3", "999"}, {"1001", "1000"}},
        {{"&H10", "15"}, {"17", "16"}},
        {{"2", "2.5", "3"}, {"3", "4"}},
        {{"3", nullptr}, {"4", "4K"}},
        {{"3", "1e400"}, {"4"}},
        {{"3K", "1e400K", "2"}, {"4K", "3"}},
    };
    // With the index on ValKey and without it.
    for (const bool indeksilla : {true, false}) {
        // The pass with the index has to come first, since dropping it is not undone within the
        // test.
        if (!indeksilla) {
            ASSERT_TRUE(poistaValKeyIndeksi(db));
        }
        for (const auto& [tallennetut, uudet] : tapaukset)
            tarkistaEdelliset(tallennetut, uudet);
    }
}

namespace {

// The numbering of a new document in the entry window.
class Numerointi : public LaskuTesti {
protected:
    // The window comes last, so that the billing database and its path are in place when it is
    // first shown.
    void SetUp() override
    {
        LaskuTesti::SetUp();
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("lasku2024.zeb");
        db = luoLaskutuskanta(LaskutusTietokannanPolku);
        lasku = &forms::get<frmLasku>();
        lasku->Show();
    }

    // As in Laskunnumerot, the identifiers start from 1 at each call.
    void numerot(std::initializer_list<const char*> luvut)
    {
        int tunnus = 0;
        for (const char* n : luvut)
            lisaaOtsikko(db, QString::number(++tunnus), QString::fromLatin1(n));
    }

    // Row 0 as the array holds it and as the grid shows it, and the panel.
    void odota(const char* otsikko, const char* numero, int korkeus)
    {
        EXPECT_EQ(Ots1Tiedot[0][0].toStringOr(), QString::fromUtf8(otsikko));
        EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), QString::fromUtf8(numero));
        // A grid row is named by its number as text with a leading space, the way Str writes a
        // number that is not negative.
        EXPECT_EQ(lasku->grdOts1->Columns(0).cellText(vb::Variant(" 0")), QString::fromUtf8(otsikko));
        EXPECT_EQ(lasku->grdOts1->Columns(1).cellText(vb::Variant(" 0")), QString::fromUtf8(numero));
        // The panel's height follows the kind of document: 520 for a receipt, 2205 for the other
        // kinds. A difference of up to 15 is let through.
        EXPECT_NEAR(lasku->pnlOts1->height(), korkeus, 15);
    }

    jet::Database db;
    frmLasku* lasku = nullptr;
};

} // namespace

// With neither counter files nor stored documents both series start from one. Changing from
// receipt to invoice replaces the heading, the number and the panel height together.
TEST_F(Numerointi, AnEmptyCompanyProposesOneAndOneK)
{
    AsetaKuitinnumero();
    odota("Kuitin numero", "1K", 520);
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    if (!kansio.isEmpty()) {
        QDir().mkpath(kansio);
        forms::seams::screenshot(lasku, kansio + QStringLiteral("/frmLasku_kuitti.png"));
    }
    AsetaLaskunnumero();
    odota("Laskun numero", "1", 2205);
    // The other rows stay as the new document has them.
    EXPECT_EQ(Ots1MR, 9);
    EXPECT_EQ(lasku->grdOts1->Columns(0).cellText(vb::Variant(" 1")), QStringLiteral("Päivämäärä"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Numerointi, TheInvoiceCounterFileGoesFirstUnlessItGivesNothing)
{
    // The largest invoice is 17, so the database would give 18. The receipt 30K must not raise it.
    numerot({"17", "30K", "9"});
    struct Tapaus {
        const char* lsno;
        const char* odotettu;
    };
    // The file's number plus one is used even when the database is already past it: 5 gives 6
    // although 17 is stored. A file that reads as zero, as 0, abc and an empty line do, leaves the
    // number to the database, 17 + 1 = 18.
    for (const Tapaus& t : {Tapaus{"41", "42"}, Tapaus{"0", "18"}, Tapaus{"abc", "18"}, Tapaus{"", "18"},
                            Tapaus{"5", "6"}}) {
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsno.oma"), QByteArray(t.lsno) + "\r\n");
        AsetaLaskunnumero();
        SCOPED_TRACE(t.lsno);
        odota("Laskun numero", t.odotettu, 2205);
    }
}

// A new invoice whose number would come from a database that could not be
// read gets none: the cell stays empty, and the box says why once, though
// the new document and its number type each read the database.
TEST_F(Numerointi, NoInvoiceNumberIsProposedFromADatabaseThatCouldNotBeRead)
{
    numerot({"7"});
    // Closed before the damage is done, so the next read has to open the damaged file.
    db.Close();
    turmeleTaulu(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"));
    forms::seams::expectMessage(QStringLiteral("Laskutustietokannan suurinta laskunnumeroa ei voi lukea:\nTietokantaa '")
                                + LaskutusTietokannanPolku
                                + QStringLiteral("' ei voi avata. Tiedosto voi olla vioittunut.\n\nOhjelma ei "
                                                 "ehdota laskulle numeroa ennen kuin tietokannan voi lukea."));

    UusiLasku();

    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    odota("Laskun numero", "", 2205);
    // The proposal is left empty as well as the cell, so the program does not take the empty cell
    // for a number it has proposed.
    EXPECT_EQ(EhdotettuLaskunnumero, QString());
    EXPECT_FALSE(LaskunnumeroEhdotettu());
    // The type chosen again: still none, and nothing more said.
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("5K"));
    AsetaLaskunnumero();
    // The 5K put in the cell is gone: a missing proposal empties the cell and does not leave the
    // old number standing.
    odota("Laskun numero", "", 2205);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(raportit.isEmpty());

    // The company's counter needs no database.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsno.oma"), "41\r\n");
    AsetaLaskunnumero();
    // The database is still damaged, yet 41 + 1 = 42 comes from the counter file alone.
    odota("Laskun numero", "42", 2205);
    EXPECT_EQ(EhdotettuLaskunnumero, QStringLiteral("42"));
}

TEST_F(Numerointi, TheReceiptNumberFollowsItsCounterFileOnly)
{
    // A stored receipt 40K would give 41K if the database were asked. The counter's 15K gives 16K.
    numerot({"40K"});
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("kuino.oma"), "15K\r\n");
    AsetaKuitinnumero();
    odota("Kuitin numero", "16K", 520);
}

TEST_F(Numerointi, OrdersAndDeliveryNotesTakeTheirNextNumbers)
{
    // The file says that 57 is the largest order number used. Whether it is believed depends on
    // the order tables, which do not exist yet.
    se_IniKirjoita(yritysKansio() + QStringLiteral("tilaus.oma"), QString(),
                   QStringLiteral("SUURIN KÄYTETTY TILAUSNUMERO"), QStringLiteral("57"));
    // Without Tilausotsikot the file is not read.
    AsetaTilausnumero();
    odota("Tilausnumero", "1", 2205);
    AsetaLahetenumero();
    odota("Lähetenumero", "1", 2205);

    // Once the tables exist the same file is read, and the number is 57 + 1 = 58.
    ASSERT_TRUE(LuoTilaustaulut());
    AsetaTilausnumero();
    odota("Tilausnumero", "58", 2205);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Numerointi, TheChecksReadTheNumberCell)
{
    numerot({"4", "15K"});
    // Makes the document an invoice with a proposed number. The cell is then overwritten directly,
    // which stands for a number typed by the user.
    AsetaLaskunnumero();
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("7"));
    forms::seams::expectMessage(QStringLiteral("Välistä on jäänyt laskunnumeroita käyttämättä.\n"
                                               "Suurin aiemmin käytetty laskunnumero on 4\n"
                                               "Tallennetaanko silti laskunnumerolla 7 ?"),
                                forms::vbNo);
    EXPECT_EQ(LaskunnumeroHypannyt(), std::optional<bool>(true));
    // Batch runs and collective invoicing are not asked.
    EXPECT_EQ(LaskunnumeroHypannyt(QStringLiteral("silmukassa")), std::optional<bool>(false));
    // Each of the two arguments is enough by itself to skip the question, though the cell still
    // holds the 7 that was asked about above.
    EXPECT_EQ(LaskunnumeroHypannyt(std::nullopt, QStringLiteral("keräilylaskutus")), std::optional<bool>(false));

    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("15"));
    // Invoice 15 is free, as only the receipt 15K is stored.
    EXPECT_EQ(LaskunnumeroJoKaytossa(), std::optional<bool>(false));
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("15K"));
    EXPECT_EQ(LaskunnumeroJoKaytossa(), std::optional<bool>(true));
    // The cell still holds 15K, which was just found in use. With both arguments given the answer
    // is false all the same.
    EXPECT_EQ(LaskunnumeroJoKaytossa(QStringLiteral("silmukassa"), QStringLiteral("keräilylaskutus")),
              std::optional<bool>(false));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Numerointi, TheSaveMovesTheCounterOfItsKind)
{
    const QString lsno = yritysKansio() + QStringLiteral("lsno.oma");
    const QString kuino = yritysKansio() + QStringLiteral("kuino.oma");
    kirjoitaTiedosto(lsno, "41\r\n");
    AsetaLaskunnumero();
    // A new document numbered 30, below the counter's 41. The counter follows it downwards.
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("30"));
    KirjoitaNumerolaskuri();
    EXPECT_EQ(fe_LueYksiRivi(lsno), QStringLiteral("30"));

    // A stored invoice opened from a list and saved again below the counter.
    kirjoitaTiedosto(lsno, "41\r\n");
    // The cell still holds 30, but now the document was opened from a list, so the higher counter
    // stays.
    AvattuListalta = -1;
    KirjoitaNumerolaskuri();
    EXPECT_EQ(fe_LueYksiRivi(lsno), QStringLiteral("41"));
    // With an order as its base the same document is handled as a new one, and the counter goes
    // down to 30 again.
    PohjanaTilaus = QStringLiteral("3");
    KirjoitaNumerolaskuri();
    EXPECT_EQ(fe_LueYksiRivi(lsno), QStringLiteral("30"));

    // The kind of document chooses the file: a receipt moves kuino.oma and leaves lsno.oma alone.
    AsiakirjaTyyppi = QStringLiteral("kuitti");
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("16K "));
    KirjoitaNumerolaskuri();
    // The cell's text is written as it stands, with its trailing space.
    EXPECT_EQ(lueTiedosto(kuino), QByteArray("16K \r\n"));
    EXPECT_EQ(fe_LueYksiRivi(lsno), QStringLiteral("30"));
}
