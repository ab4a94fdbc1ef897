// Saving orders and delivery notes from the entry window: the number
// question, the overwrite question, the source order of a note, the
// counters and the last number used, quotes in the keys, and a failure
// inside the save's transaction.

#include "orders/saving/tilaustallennus.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/database/tilaustaulut.h"
#include "invoicing/totals/viite.h"
#include "orders/opening/pohjaksi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/functions.h"
#include "support/kaksiohjelmaa.h"
#include "support/raportit.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <sqlite3.h>
#include <string_view>

using namespace kolvek;
using namespace testtuki;

namespace {

// The number questions are matched word for word by expectInput, so each text stands here once.
// The Laji structs further down keep references to these two constants, which works because
// namespace constants outlive any test.
const QString KysyTilaus = QStringLiteral("Millä numerolla tilaus tallennetaan?");
const QString KysyLahete = QStringLiteral("Millä nimellä lähete tallennetaan?");
const QString Tyhjennetaanko = QStringLiteral("Tyhjennetäänkö syöttöikkuna?");

// Builds the overwrite question the save is expected to ask: paalle("Tilaus", "7") gives "Tilaus
// '7' on jo levyllä. Tallennetaanko vanhan päälle?". The number goes in as it is, so 12'A stands
// in the text with its own quote unchanged.
QString paalle(const QString& sana, const QString& numero)
{
    return sana + QStringLiteral(" '") + numero + QStringLiteral("' on jo levyllä. Tallennetaanko vanhan päälle?");
}

// Fixture with customer 100 and four products, each starting with 4 in "Menossa kpl". Products 1,
// 2 and 3 are what kolmeRivia puts in the window; product 9 is kept out of it, so a change in its
// counter can only come from a stored document being replaced or deleted.
class Tilaustallennus : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkeTilaustallennus();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        for (const char* t : {"1", "2", "3", "9"})
            lisaaTuote(QString::fromLatin1(t), 10, 4);
        tyyppi(QStringLiteral("tilaus"));
    }

    // The listeners are installed through free functions and several of them capture a test's
    // locals by reference. A failed ASSERT returns before the test can remove its own listener, so
    // they are cleared here; otherwise a later save could call into locals that no longer exist.
    void TearDown() override
    {
        se_AsetaTilaustallennuksenKuuntelija(nullptr);
        se_AsetaTilaustaulujenLuontiKuuntelija({});
        TallennusTesti::TearDown();
    }

    // Sets the program's document type and the window's type button together so that the two
    // agree. Tests that turn an order into a note in the middle call it again before the note is
    // saved.
    void tyyppi(const QString& t)
    {
        AsiakirjaTyyppi = t;
        lasku->valitseTyyppinappi(t);
    }

    // Rows of products 1, 2, 3 to customer 100, proposed under the number.
    void kolmeRivia(const QString& numero, const QString& asno = QStringLiteral("100"))
    {
        // The quantities differ so that the counters tell the rows apart: from 4 each, a saved
        // order takes products 1, 2 and 3 to 5, 6 and 7. At 12.20 apiece the rows come to 12.20 +
        // 24.40 + 36.60 = 73.20, the sum given below. Tests that call this in a loop and count
        // stored rows empty Tuoterivit first.
        rivi(QStringLiteral("1"), 1, 12.20);
        rivi(QStringLiteral("2"), 2, 24.40);
        rivi(QStringLiteral("3"), 3, 36.60);
        summat(73.20, 73.20);
        asiakas(asno, QStringLiteral("Virta Oy"));
        // This cell is both the number the save offers as the default answer and the place where
        // the number finally used is left.
        Ots1Tiedot[0][1] = vb::Variant(numero);
        Ots1Tiedot[1][1] = vb::Variant(QStringLiteral("1.3.2007"));
        // The trailing blanks are deliberate: the stored Viitteenne is expected without them.
        Ots2Tiedot[0][1] = vb::Variant(QStringLiteral("Ostajan 77   "));
        // -1 marks unsaved changes. A save that goes through turns it to 0, so a test that finds
        // -1 afterwards knows that the document still counts as unsaved.
        LaskuaMuutettu = -1;
    }

    // A stored document: its header and one row per product, 2 pieces each.
    void tallennettu(const QString& otsikot, const QString& rivit, const QString& numero,
                     const QStringList& tuotteet)
    {
        // The tables are made only when missing, so a test can store several documents or call
        // this once per round. A failed ASSERT here leaves this helper only, not the test that
        // called it.
        if (!fe_OnkoTaulu(LaskutusTietokannanPolku, otsikot)) {
            ASSERT_TRUE(otsikot == QLatin1String("Tilausotsikot") ? LuoTilaustaulut() : LuoLahetetaulut());
        }
        // Istunto is 'vanha', which no save by the program writes: its own stamp looks like
        // "1.3.2007 10:00:00". A test can therefore tell an untouched document from a replaced
        // one, and PohjanIstunto must be 'vanha' for a window said to have been opened from it.
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Asiakasnumero) VALUES ('vanha', ?, '100')")
                       .arg(otsikot),
                   {numero});
        // Järjestys runs from 1 in the order of the list. Date, customer and invoice number of the
        // rows are left out, so product 9 stored first reads back as "9|1|vanha|Null|Null|Null".
        // With no products only the header is stored.
        int n = 0;
        for (const QString& t : tuotteet)
            db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Tuotenumero, Määrä, [Järjestys]) "
                                      "VALUES ('vanha', ?, ?, 2, ?)")
                           .arg(rivit),
                       {numero, t, QString::number(++n)});
    }

    QStringList numerot(const QString& taulu) const
    {
        // One entry per row of the table, duplicates kept. On a header table this shows a document
        // stored twice; on a rows table a document of three rows gives its number three times.
        QStringList n;
        jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                .OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM [%1] ORDER BY Laskuntunniste")
                                                   .arg(taulu),
                                               jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            n << rs(0).Value().toStringOr();
        return n;
    }

    // The rows of a document: product/Järjestys/keys.
    QStringList rivit(const QString& taulu, const QString& numero) const
    {
        // Each row becomes one text of six fields parted by '|', in the order of the SELECT. A
        // null is written out as "Null" so that it is not taken for an empty text. The number is
        // passed as a parameter, which lets 12'A be looked up like any other.
        QStringList r;
        jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                .OpenRecordset(QStringLiteral("SELECT Tuotenumero, [Järjestys], Istunto, Päivämäärä, "
                                                              "Asiakasnumero, Laskunnumero FROM [%1] WHERE "
                                                              "Laskuntunniste = ?")
                                                   .arg(taulu),
                                               {vb::Variant(numero)}, jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList k;
            for (int i = 0; i < 6; ++i)
                k << (rs(i).Value().isNull() ? QStringLiteral("Null") : rs(i).Value().toStringOr());
            r << k.join(u'|');
        }
        return r;
    }

    // "Menossa kpl" of products 1, 2, 3 and 9, in that order. The list is 4, 4, 4, 4 when no save
    // has touched the counters.
    QStringList menossa() const
    {
        QStringList m;
        for (const char* t : {"1", "2", "3", "9"})
            m << QString::number(tuote(QString::fromLatin1(t), QStringLiteral("Menossa kpl")));
        return m;
    }

    // Reads the last number used from a file of the company folder; tests in which it was not
    // recorded expect an empty text. The key is decoded as UTF-8 because it holds letters such as
    // Ä.
    QString suurin(const char* tiedosto, const char* avain) const
    {
        return fe_LueIniHiljaa(yritysKansio() + QString::fromLatin1(tiedosto), QString(), QString::fromUtf8(avain));
    }
};


// Goes through the menu's save, which asks after saving whether the window is emptied. The tests
// that call TallennaTilausNyt directly queue no answer to that question.
TEST_F(Tilaustallennus, ANewOrderIsStoredUnderTheProposedNumberWithItsRowsInOrder)
{
    kolmeRivia(QStringLiteral("5"));
    // The answers are queued before the save starts, since its boxes come up inside the call and
    // the test gets control back only when the whole save is over. They are listed in the order in
    // which the boxes appear.
    forms::seams::expectInput(KysyTilaus, QStringLiteral("5"));
    forms::seams::expectMessage(Tyhjennetaanko, forms::vbNo);
    TallennaTilausValikostaNyt();

    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    // An ASSERT, because the next lines index the list and an empty one must stop the test here.
    ASSERT_GE(laatikot.size(), 1);
    EXPECT_EQ(laatikot[0].title, "Tallenna tilaus");
    EXPECT_EQ(laatikot[0].defaultText, "5");
    EXPECT_EQ(numerot(QStringLiteral("Tilausotsikot")), QStringList{"5"});
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Asiakasnumero FROM Tilausotsikot")).toStringOr(), "100");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskutusnimi FROM Tilausotsikot")).toStringOr(), "Virta Oy");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Viitteenne FROM Tilausotsikot")).toStringOr(), "Ostajan 77");
    // The stamp is a date with a time, while the window gave only the date "1.3.2007". It is the
    // save's own mark, stored on the header and repeated on each row below.
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Istunto FROM Tilausotsikot")).toStringOr(), "1.3.2007 10:00:00");
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT Loppusumma FROM Tilausotsikot")).toDoubleOr(0), 73.20);
    EXPECT_TRUE(lasku_(QStringLiteral("SELECT Vaihe FROM Tilausotsikot")).isNull());
    EXPECT_TRUE(lasku_(QStringLiteral("SELECT Laskunnumero FROM Tilausotsikot")).isNull());
    // Fields are product, Järjestys, Istunto, date, customer and invoice number. The rows take the
    // header's keys, and the invoice number stays null because an order has not been billed.
    EXPECT_EQ(rivit(QStringLiteral("Tilausrivit"), QStringLiteral("5")),
              (QStringList{"1|1|1.3.2007 10:00:00|1.3.2007|100|Null", "2|2|1.3.2007 10:00:00|1.3.2007|100|Null",
                           "3|3|1.3.2007 10:00:00|1.3.2007|100|Null"}));
    // From 4 each: 4 + 1, 4 + 2 and 4 + 3 for the ordered products, while product 9 was not on the
    // order and keeps its 4.
    EXPECT_EQ(menossa(), (QStringList{"5", "6", "7", "4"}));
    EXPECT_EQ(suurin("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO"), "5");
    // Saving an order must leave the invoices alone, though the window is shared with them.
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_EQ(TallennusPeruttu, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

// Orders and notes are numbered apart: the note is saved under 5 while order 5 is on disk, and no
// overwrite question is queued. PohjanaTilaus is not set either, so the note does not count as
// made from the order and no deletion is offered.
TEST_F(Tilaustallennus, AnOrderAndANoteMayBothBeFive)
{
    kolmeRivia(QStringLiteral("5"));
    forms::seams::expectInput(KysyTilaus, QStringLiteral("5"));
    TallennaTilausNyt();
    tyyppi(QStringLiteral("lähete"));
    forms::seams::expectInput(KysyLahete, QStringLiteral("5"));
    TallennaLaheteNyt();

    EXPECT_EQ(numerot(QStringLiteral("Tilausotsikot")), QStringList{"5"});
    EXPECT_EQ(numerot(QStringLiteral("Laheteotsikot")), QStringList{"5"});
    EXPECT_EQ(rivit(QStringLiteral("Laheterivit"), QStringLiteral("5")).size(), 3);
    EXPECT_EQ(suurin("lahete.oma", "SUURIN KÄYTETTY LÄHETENUMERO"), "5");
    EXPECT_EQ(forms::seams::shownBoxes().last().title, "Tallenna lähete");
    // Each kind has 5 as its largest number, so the next free one is 6 for both, worked out
    // separately.
    EXPECT_EQ(VapaaTilauksenLaskuntunniste(), "6");
    EXPECT_EQ(VapaaLahetteenLaskuntunniste(), "6");
    EXPECT_TRUE(raportit.isEmpty());
}

// A rate typed as the class's number ("1" for the first) is refused as the
// invoice save refuses it, before the number is asked; the note would
// otherwise wait to be refused by collective invoicing.
TEST_F(Tilaustallennus, ARowAtAVatRateOfNoClassIsRefusedBeforeTheNumberQuestion)
{
    // The second word is the form the refusal uses, as in "eikä tilausta tallennettu" or "eikä
    // lähetettä tallennettu".
    const std::pair<const char*, const char*> tapaukset[] = {{"tilaus", "tilausta"}, {"lähete", "lähetettä"}};
    for (const auto& [laji, sana] : tapaukset) {
        SCOPED_TRACE(laji);
        tyyppi(QString::fromUtf8(laji));
        kolmeRivia(QStringLiteral("5"));
        // The last argument is the row's VAT rate, 1 percent here. The three rows before it are
        // acceptable, so a single bad row is enough to refuse the whole document.
        rivi(QStringLiteral("9"), 1, 10, 1);
        // The refusal leaves -1 behind. Without this reset the second round would find the first
        // one's value and pass even if the note were let through.
        TallennusPeruttu = 0;
        // Only the refusal is queued and no answer to a number question. The check for pending
        // expectations below then shows that the box really came up.
        forms::seams::expectMessage(QStringLiteral("Tuoterivin ALV-prosentti 1 ei kuulu mihinkään ALV-kantaan, eikä ")
                                    + QString::fromUtf8(sana) + QStringLiteral(" tallennettu."));
        (laji == std::string_view("tilaus") ? TallennaTilausNyt : TallennaLaheteNyt)();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(forms::seams::shownBoxes().back().buttons, forms::vbExclamation);
        EXPECT_EQ(TallennusPeruttu, -1);
        EXPECT_EQ(LaskuaMuutettu, -1);
    }
    // The refusal comes before the save makes its tables, so neither kind's header table exists
    // after both rounds.
    EXPECT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot")));
    EXPECT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Laheteotsikot")));
    EXPECT_EQ(menossa(), (QStringList{"4", "4", "4", "4"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Saved under another number than the window proposed, typed into the
// number question: the window then shows the number the document is
// stored under, so a second save offers that one and asks to overwrite
// it, instead of offering the proposal, still free, and storing the same
// order or note a second time.
TEST_F(Tilaustallennus, ASaveUnderATypedNumberLeavesThatNumberInTheWindowForTheNextSave)
{
    const struct {
        const char* tyyppi;
        const char* kysymys;
        const char* sana;
        const char* taulu;
        void (*tallenna)();
    } tapaukset[] = {
        {"tilaus", "Millä numerolla tilaus tallennetaan?", "Tilaus", "Tilausotsikot", &TallennaTilausNyt},
        {"lähete", "Millä nimellä lähete tallennetaan?", "Lähete", "Laheteotsikot", &TallennaLaheteNyt},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tyyppi);
        tyyppi(QString::fromUtf8(t.tyyppi));
        kolmeRivia(QStringLiteral("5"));
        // The window's number is marked as the program's own proposal. The user then types 7 over
        // it, so the save ends under a number that differs from both the proposal and the cell.
        EhdotettuLaskunnumero = QStringLiteral("5");
        forms::seams::expectInput(QString::fromUtf8(t.kysymys), QStringLiteral("7"));
        t.tallenna();
        EXPECT_EQ(TallennusPeruttu, 0);
        EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), QStringLiteral("7"));
        EXPECT_EQ(LaskuaMuutettu, 0);

        // Saved again as it stands: the stored number offered, and Yes
        // replaces the document.
        LaskuaMuutettu = -1;
        // The default must now be 7, read from the window's cell. Were 5 still offered, it would
        // be free and accepted without a question, and the document would end up on disk twice.
        forms::seams::expectInput(QString::fromUtf8(t.kysymys), QStringLiteral("7"));
        forms::seams::expectMessage(paalle(QString::fromUtf8(t.sana), QStringLiteral("7")), forms::vbYes);
        t.tallenna();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // The boxes are picked from the end, because the list may also hold those of the earlier
        // saves in this test: the last is the overwrite question and the one before it the number
        // question.
        const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
        ASSERT_GE(laatikot.size(), 2);
        EXPECT_EQ(laatikot[laatikot.size() - 2].defaultText, QStringLiteral("7"));
        EXPECT_EQ(numerot(QString::fromUtf8(t.taulu)), QStringList{QStringLiteral("7")});
        EXPECT_EQ(TallennusPeruttu, 0);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// An empty answer ends the save with a message but is not treated as a cancel: TallennusPeruttu
// stays 0, whereas Cancel in the overwrite question sets it to -1. That nothing was stored shows
// in LaskuaMuutettu, still -1, and in the tables, which were not even made.
TEST_F(Tilaustallennus, AnEmptyAnswerSavesNothing)
{
    kolmeRivia(QStringLiteral("5"));
    forms::seams::expectInput(KysyTilaus, QString());
    forms::seams::expectMessage(QStringLiteral("Ei tallennettu."));
    TallennaTilausNyt();

    EXPECT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot")));
    EXPECT_EQ(menossa(), (QStringList{"4", "4", "4", "4"}));
    EXPECT_EQ(suurin("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO"), "");
    EXPECT_EQ(TallennusPeruttu, 0);
    EXPECT_EQ(LaskuaMuutettu, -1);
}

// No to overwriting leads back to the number question instead of ending the save, and Cancel ends
// it. The queue therefore holds two pairs of question and answer for a single call.
TEST_F(Tilaustallennus, NoAsksAgainWithTheHeadersNumberAndCancelSavesNothing)
{
    tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("7"),
                {QStringLiteral("9")});
    kolmeRivia(QStringLiteral("5"));
    forms::seams::expectInput(KysyTilaus, QStringLiteral("7"));
    forms::seams::expectMessage(paalle(QStringLiteral("Tilaus"), QStringLiteral("7")), forms::vbNo);
    forms::seams::expectInput(KysyTilaus, QStringLiteral("7"));
    forms::seams::expectMessage(paalle(QStringLiteral("Tilaus"), QStringLiteral("7")), forms::vbCancel);
    TallennaTilausNyt();

    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    // Exactly four boxes: number, overwrite, number, overwrite. The indexes below depend on this
    // count.
    ASSERT_EQ(laatikot.size(), 4);
    EXPECT_EQ(laatikot[1].title, "Tilaus on jo levyllä");
    EXPECT_EQ(laatikot[1].buttons, forms::vbYesNoCancel | forms::vbQuestion);
    // The second number question offers 5 from the header again, not the 7 just typed. The typed
    // number goes to the window only when the document is stored under it.
    EXPECT_EQ(laatikot[2].defaultText, "5");
    EXPECT_EQ(TallennusPeruttu, -1);
    EXPECT_EQ(numerot(QStringLiteral("Tilausotsikot")), QStringList{"7"});
    EXPECT_EQ(rivit(QStringLiteral("Tilausrivit"), QStringLiteral("7")), QStringList{"9|1|vanha|Null|Null|Null"});
    EXPECT_EQ(menossa(), (QStringList{"4", "4", "4", "4"}));
    EXPECT_EQ(suurin("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO"), "");
}

TEST_F(Tilaustallennus, YesReplacesTheStoredOrderAndTakesItOffTheCountersOnlyWhenOpenedFromTheList)
{
    // listalta goes to AvattuListalta, where -1 means opened from the list. The stored order has 2
    // pieces of product 9 and the new one none, so product 9 falls from 4 to 2 only when the old
    // order is taken off. The last number is recorded only for the new order; in the other two
    // PohjanaTilaus is the number saved under, and the file stays without it.
    const struct {
        const char* kuvaus;
        QString pohjana;
        int listalta;
        QStringList menossa;
        QString suurin;
    } tapaukset[] = {
        {"a new order", {}, 0, {"5", "6", "7", "4"}, "7"},
        {"loaded, not from the list", QStringLiteral("7"), 0, {"5", "6", "7", "4"}, ""},
        {"opened from the list", QStringLiteral("7"), -1, {"5", "6", "7", "2"}, ""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kuvaus);
        {
            // Each round starts from the same state, otherwise the counters of the round before
            // would add up. The block also ends the connection's scope before the save runs.
            jet::Database db = jet::OpenDatabase(tuotekortisto());
            db.Execute(QStringLiteral("UPDATE Tuotteet SET [Menossa kpl] = 4"));
        }
        // In the first round the tables do not exist yet; tallennettu makes them below.
        if (fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot"))) {
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            db.Execute(QStringLiteral("DELETE * FROM Tilausotsikot"));
            db.Execute(QStringLiteral("DELETE * FROM Tilausrivit"));
        }
        // The first round records 7 in this file. Left in place, it would make the other two
        // rounds, which expect no number, fail.
        QFile::remove(yritysKansio() + QStringLiteral("tilaus.oma"));
        // Empties the window's work table, so that the three rows of this round are not joined to
        // those of the round before.
        lasku->datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
        tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("7"),
                    {QStringLiteral("9")});
        kolmeRivia(QStringLiteral("7"));
        PohjanaTilaus = t.pohjana;
        AvattuListalta = t.listalta;
        forms::seams::expectInput(KysyTilaus, QStringLiteral("7"));
        forms::seams::expectMessage(paalle(QStringLiteral("Tilaus"), QStringLiteral("7")), forms::vbYes);
        TallennaTilausNyt();

        EXPECT_EQ(numerot(QStringLiteral("Tilausotsikot")), QStringList{"7"});
        EXPECT_EQ(rivit(QStringLiteral("Tilausrivit"), QStringLiteral("7")).size(), 3);
        EXPECT_EQ(menossa(), t.menossa);
        EXPECT_EQ(suurin("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO"), t.suurin);
        EXPECT_EQ(TallennusPeruttu, 0);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilaustallennus, ANoteMadeFromAnOrderOffersToDeleteTheOrder)
{
    // No comes first, then Yes. Either way the note is saved; the answer decides only whether the
    // order goes.
    for (const int vastaus : {forms::vbNo, forms::vbYes}) {
        SCOPED_TRACE(vastaus == forms::vbYes ? "Yes" : "No");
        if (fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot"))) {
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            db.Execute(QStringLiteral("DELETE * FROM Tilausotsikot"));
            db.Execute(QStringLiteral("DELETE * FROM Tilausrivit"));
        }
        tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("12"),
                    {QStringLiteral("9"), QStringLiteral("1")});
        lasku->datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
        kolmeRivia(QStringLiteral("3"));
        tyyppi(QStringLiteral("lähete"));
        PohjanaTilaus = QStringLiteral("12");
        // Must equal the Istunto of the stored order. The deletion is made only if the order on
        // disk still carries the stamp it had when it was opened.
        PohjanIstunto = QStringLiteral("vanha");
        // The notes of the first round are not cleared, so the second round takes 4. With 3 again
        // the overwrite question would come up, and no answer is queued for it.
        const QString numero = vastaus == forms::vbYes ? QStringLiteral("4") : QStringLiteral("3");
        forms::seams::expectInput(KysyLahete, numero);
        forms::seams::expectMessage(QStringLiteral("Poistetaanko tilaus '12' levyltä?"), vastaus);
        TallennaLaheteNyt();

        EXPECT_EQ(forms::seams::shownBoxes().last().title, "Tallenna lasku");
        EXPECT_EQ(numerot(QStringLiteral("Tilausotsikot")).size(), vastaus == forms::vbYes ? 0 : 1);
        // The order's two rows go together with its header, or stay together with it.
        EXPECT_EQ(rivit(QStringLiteral("Tilausrivit"), QStringLiteral("12")).size(), vastaus == forms::vbYes ? 0 : 2);
        EXPECT_EQ(rivit(QStringLiteral("Laheterivit"), numero).size(), 3);
        // The window still remembers which order the note was made from, even when that order has
        // just been deleted.
        EXPECT_EQ(PohjanaTilaus, "12");
        // Neither the deleted order nor the note moves what is promised.
        EXPECT_EQ(menossa(), (QStringList{"4", "4", "4", "4"}));
        EXPECT_EQ(suurin("lahete.oma", "SUURIN KÄYTETTY LÄHETENUMERO"), numero);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The order a note is made of may be billed, deleted or saved again on
// another workstation while the deletion question waits. The note goes in
// with the order's deletion only as the order was opened; otherwise
// nothing is written, the user is told, and the order stays as the other
// left it.
TEST_F(Tilaustallennus, ANoteDeletesItsSourceOrderOnlyAsItWasOpened)
{
    // tilausrivejaJaljella counts the order's rows afterwards. The order has two: saved with its
    // deletion they fall to 0, billed or deleted elsewhere they are also 0, and saved again
    // elsewhere with one row more they are 2 + 1 = 3.
    struct Tapaus {
        const char* toinen; // what another workstation does meanwhile
        bool tallennetaan;
        int tilausrivejaJaljella;
    };
    const Tapaus tapaukset[] = {
        {"", true, 0},
        {"DELETE FROM Tilausrivit; DELETE FROM Tilausotsikot", false, 0},
        {"UPDATE Tilausotsikot SET Istunto = 'toinen'; INSERT INTO Tilausrivit (Laskuntunniste) VALUES ('12')", false,
         3},
    };
    const QString tiedosto = LaskutusTietokannanPolku;
    // Plays the other workstation over a connection of its own, straight through SQLite, so that
    // nothing of it passes through the program's state. An ASSERT inside leaves only the lambda.
    const auto toinen = [tiedosto](const char* sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // A bare SQLite connection does not know the SQL functions the database layer adds to its
        // own, so they are registered before the statements are run.
        jet::sql::registerFunctions(h);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.toinen);
        if (fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot"))) {
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            // The note tables come only with the first note saved, so each table is looked for
            // before it is emptied.
            for (const char* taulu : {"Tilausotsikot", "Tilausrivit", "Laheteotsikot", "Laheterivit"}) {
                if (fe_OnkoTaulu(LaskutusTietokannanPolku, QString::fromLatin1(taulu)))
                    db.Execute(QStringLiteral("DELETE * FROM [%1]").arg(QString::fromLatin1(taulu)));
            }
        }
        tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("12"),
                    {QStringLiteral("9"), QStringLiteral("1")});
        lasku->datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
        kolmeRivia(QStringLiteral("3"));
        tyyppi(QStringLiteral("lähete"));
        PohjanaTilaus = QStringLiteral("12");
        PohjanIstunto = QStringLiteral("vanha");
        forms::seams::expectInput(KysyLahete, QStringLiteral("3"));
        // The callback runs while the deletion question is up, after the order was opened and
        // before the Yes takes effect. This is the gap in which the other workstation's change
        // must be noticed.
        forms::seams::expectMessage(QStringLiteral("Poistetaanko tilaus '12' levyltä?"), forms::vbYes, [&] {
            if (*t.toinen)
                toinen(t.toinen);
        });
        if (!t.tallennetaan)
            forms::seams::expectMessage(QStringLiteral("Tilausta '12' ei ole enää levyllä sellaisena kuin se avattiin: "
                                                       "toinen työasema on laskuttanut, poistanut tai muuttanut sen. "
                                                       "Lähetettä ei tallennettu."));
        TallennaLaheteNyt();
        // A refused note counts as cancelled, unlike the first case, where the order was untouched
        // and both the note and the deletion went in.
        EXPECT_EQ(TallennusPeruttu, t.tallennetaan ? 0 : -1);
        EXPECT_EQ(numerot(QStringLiteral("Laheteotsikot")), t.tallennetaan ? QStringList{"3"} : QStringList{});
        // In the refused cases the count is what the other workstation left, which shows that this
        // save deleted nothing even though the user had answered Yes.
        EXPECT_EQ(maara(QStringLiteral("Tilausrivit")), t.tilausrivejaJaljella);
        if (!t.tallennetaan) {
            EXPECT_EQ(forms::seams::shownBoxes().last().title, "Tallenna lähete");
        }
        // The refusal's -1 must not be carried into the next case.
        TallennusPeruttu = 0;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Set up like an order opened from the list, with AvattuListalta -1 and the same number, which for
// an order would take the old rows off the counters. For a note the stock, promised and sold
// counts of product 9, the one on the replaced note, must all stay as they were.
TEST_F(Tilaustallennus, ANoteReplacingANoteNeverTouchesTheCounters)
{
    tallennettu(QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"), QStringLiteral("4"),
                {QStringLiteral("9")});
    kolmeRivia(QStringLiteral("4"));
    tyyppi(QStringLiteral("lähete"));
    PohjanaLahete = QStringLiteral("4");
    AvattuListalta = -1;
    const QStringList ennen = {QString::number(tuote(QStringLiteral("9"), QStringLiteral("Varastossa kpl"))),
                               QString::number(tuote(QStringLiteral("9"), QStringLiteral("Menossa kpl"))),
                               QString::number(tuote(QStringLiteral("9"), QStringLiteral("Myyty kpl")))};
    forms::seams::expectInput(KysyLahete, QStringLiteral("4"));
    forms::seams::expectMessage(paalle(QStringLiteral("Lähete"), QStringLiteral("4")), forms::vbYes);
    TallennaLaheteNyt();

    EXPECT_EQ(forms::seams::shownBoxes().last().title, "Lähete on jo levyllä");
    EXPECT_EQ(rivit(QStringLiteral("Laheterivit"), QStringLiteral("4")).size(), 3);
    const QStringList jalkeen = {QString::number(tuote(QStringLiteral("9"), QStringLiteral("Varastossa kpl"))),
                                 QString::number(tuote(QStringLiteral("9"), QStringLiteral("Menossa kpl"))),
                                 QString::number(tuote(QStringLiteral("9"), QStringLiteral("Myyty kpl")))};
    EXPECT_EQ(jalkeen, ennen);
    // Number 4 was the opened note's own, so it is not recorded as newly used.
    EXPECT_EQ(suurin("lahete.oma", "SUURIN KÄYTETTY LÄHETENUMERO"), "");
    EXPECT_TRUE(raportit.isEmpty());
}

// Three keys carry a quote: the document's number, the customer's number and the date. The first
// save inserts them, the second looks up and replaces the document, and the last part opens it
// again, so a quote that broke any of those statements would show up here.
TEST_F(Tilaustallennus, ANumberWithAQuoteSavesReplacesAndReopens)
{
    kolmeRivia(QStringLiteral("12'A"), QStringLiteral("10'0"));
    Ots1Tiedot[1][1] = vb::Variant(QStringLiteral("1.3.'07"));
    forms::seams::expectInput(KysyTilaus, QStringLiteral("12'A"));
    TallennaTilausNyt();
    forms::seams::expectInput(KysyTilaus, QStringLiteral("12'A"));
    forms::seams::expectMessage(paalle(QStringLiteral("Tilaus"), QStringLiteral("12'A")), forms::vbYes);
    TallennaTilausNyt();

    EXPECT_EQ(numerot(QStringLiteral("Tilausotsikot")), QStringList{"12'A"});
    // The typed date 1.3.'07 goes to the rows as it is, while Istunto remains 1.3.2007 10:00:00:
    // the stamp is not formed from the window's date. Still three rows, so the second save
    // replaced the first one's instead of adding to them.
    EXPECT_EQ(rivit(QStringLiteral("Tilausrivit"), QStringLiteral("12'A")),
              (QStringList{"1|1|1.3.2007 10:00:00|1.3.'07|10'0|Null", "2|2|1.3.2007 10:00:00|1.3.'07|10'0|Null",
                           "3|3|1.3.2007 10:00:00|1.3.'07|10'0|Null"}));

    // The window is started afresh, so what is checked below has been read from the disk and is
    // not left over from the save.
    UusiLasku();
    // The reference number is built of digits only: the letter is told.
    forms::seams::expectMessage(QStringLiteral("saa olla vain numeroita"));
    PohjaksiTilaus(QStringLiteral("12'A"), 0);
    EXPECT_EQ(lasku->txtAsno->text(), "10'0");
    EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), "12'A");
    // Opening an order as the base of a document leaves the order itself on disk.
    EXPECT_EQ(maara(QStringLiteral("Tilausrivit")), 3);
    QStringList tyorivit;
    jet::Recordset tyo = lasku->datTuoterivit->Database().OpenRecordset(
        QStringLiteral("SELECT Tuotenumero, Määrä FROM Tuoterivit"), jet::dbOpenSnapshot);
    for (; !tyo.Eof(); tyo.MoveNext())
        tyorivit << tyo(0).Value().toStringOr() + u'/' + tyo(1).Value().toStringOr();
    // Product and quantity of the window's rows after reopening, the same pairs that kolmeRivia
    // entered.
    EXPECT_EQ(tyorivit, (QStringList{"1/1", "2/2", "3/3"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// The error comes in the middle of a replacement, when the old order may already have been removed
// inside the transaction. What is checked is that the rollback brings back the old header and
// rows, and that counters and window are left as if no save had been tried.
TEST_F(Tilaustallennus, AFailureAfterTheHeaderLeavesTheReplacedOrderAsItWas)
{
    tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("7"),
                {QStringLiteral("9"), QStringLiteral("1")});
    kolmeRivia(QStringLiteral("7"));
    PohjanaTilaus = QStringLiteral("7");
    AvattuListalta = -1;
    // The listener is called with the name of the stage the save has reached. Throwing from it
    // stands for a disk error at that very point.
    se_AsetaTilaustallennuksenKuuntelija([](const QString& vaihe) {
        if (vaihe == QLatin1String("TallennaTilausotsikot"))
            throw vb::Error(3043, QStringLiteral("Levyvirhe"));
    });
    forms::seams::expectInput(KysyTilaus, QStringLiteral("7"));
    forms::seams::expectMessage(paalle(QStringLiteral("Tilaus"), QStringLiteral("7")), forms::vbYes);
    TallennaTilausNyt();

    ASSERT_EQ(raportit.size(), 1);
    // The report names the save as a whole, TallennaTilaus, since the error was raised outside the
    // rows writer. When the rows writer itself fails, the report names that one instead.
    EXPECT_EQ(raporttirivi(raportit[0]), "4058|Tilaus|TallennaTilaus");
    EXPECT_EQ(TallennusPeruttu, -1);
    EXPECT_EQ(numerot(QStringLiteral("Tilausotsikot")), QStringList{"7"});
    // The number alone would not tell the old order from the new one, as both are 7. The stamp
    // 'vanha' does.
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Istunto FROM Tilausotsikot")).toStringOr(), "vanha");
    EXPECT_EQ(rivit(QStringLiteral("Tilausrivit"), QStringLiteral("7")),
              (QStringList{"9|1|vanha|Null|Null|Null", "1|2|vanha|Null|Null|Null"}));
    EXPECT_EQ(menossa(), (QStringList{"4", "4", "4", "4"}));
    EXPECT_EQ(LaskuaMuutettu, -1);
}

// An ownerless row, with no Laskuntunniste, is put in the rows table before the save. If the save
// claimed rows merely because their number is null, order 8 would get four rows instead of three
// and the ownerless one would be gone.
TEST_F(Tilaustallennus, RowsOfAnEarlierFailureAreNotAdopted)
{
    tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("7"), {});
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("INSERT INTO Tilausrivit (Tuotenumero, Määrä) VALUES ('9', 1)"));
    }
    kolmeRivia(QStringLiteral("8"));
    forms::seams::expectInput(KysyTilaus, QStringLiteral("8"));
    TallennaTilausNyt();

    EXPECT_EQ(rivit(QStringLiteral("Tilausrivit"), QStringLiteral("8")).size(), 3);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Tilausrivit WHERE Laskuntunniste Is Null")).toDoubleOr(0),
              1);
    EXPECT_TRUE(raportit.isEmpty());
}

// The rows table is replaced with one that has only the number column, so the real rows writer
// fails on its own without a listener. The table has to exist, because a missing one would be made
// anew by the save and the failure would not come.
TEST_F(Tilaustallennus, ARowsWriterThatFailsIsReportedAndLeavesNoHeader)
{
    ASSERT_TRUE(LuoTilaustaulut());
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("DROP TABLE Tilausrivit"));
        db.Execute(QStringLiteral("CREATE TABLE Tilausrivit (Laskuntunniste TEXT (255))"));
    }
    kolmeRivia(QStringLiteral("5"));
    forms::seams::expectInput(KysyTilaus, QStringLiteral("5"));
    TallennaTilausNyt();

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit[0]), "5024|Tilaus|TallennaTilausrivit");
    // The header had been written before the rows and must be rolled back with them: an empty
    // list, not a header without rows.
    EXPECT_EQ(numerot(QStringLiteral("Tilausotsikot")), QStringList());
    EXPECT_EQ(TallennusPeruttu, -1);
    EXPECT_EQ(menossa(), (QStringList{"4", "4", "4", "4"}));
    EXPECT_EQ(suurin("tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO"), "");
}

// A document with no rows is the milder case beside the failing rows writer: the writer reports it
// under its own name, but the save goes on. The header is stored, the last number is recorded and
// nothing is marked as cancelled.
TEST_F(Tilaustallennus, ADocumentWithoutRowsIsToldByTheRowsWriterAndItsHeaderIsSaved)
{
    const struct {
        const char* tyyppi;
        QString kysymys, otsikot, rivit, tiedosto, avain, raportti;
    } tapaukset[] = {
        {"tilaus", KysyTilaus, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"),
         QStringLiteral("tilaus.oma"), QStringLiteral("SUURIN KÄYTETTY TILAUSNUMERO"),
         QStringLiteral("5024|Tilaus|TallennaTilausrivit")},
        {"lähete", KysyLahete, QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"),
         QStringLiteral("lahete.oma"), QStringLiteral("SUURIN KÄYTETTY LÄHETENUMERO"),
         QStringLiteral("5024|Lahete|TallennaLaheterivit")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tyyppi);
        tyyppi(QString::fromUtf8(t.tyyppi));
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("6"));
        LaskuaMuutettu = -1;
        forms::seams::expectInput(t.kysymys, QStringLiteral("6"));
        if (QString::fromUtf8(t.tyyppi) == QLatin1String("tilaus"))
            TallennaTilausNyt();
        else
            TallennaLaheteNyt();

        // One report per round; the list is emptied below so that the next round counts only its
        // own.
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raporttirivi(raportit[0]), t.raportti);
        EXPECT_EQ(raportit[0].numero, 3021);
        raportit.clear();
        EXPECT_EQ(numerot(t.otsikot), QStringList{"6"});
        EXPECT_EQ(maara(t.rivit), 0);
        EXPECT_EQ(TallennusPeruttu, 0);
        EXPECT_EQ(LaskuaMuutettu, 0);
        EXPECT_EQ(fe_LueIniHiljaa(yritysKansio() + t.tiedosto, QString(), t.avain), "6");
    }
}

// The user has already agreed to the order's deletion when the error comes at the rows of the
// note. Note and deletion stand or fall together, so the order must still be there with both rows
// and its old stamp.
TEST_F(Tilaustallennus, AFailedNoteSaveKeepsTheSourceOrderItWasToDelete)
{
    tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("12"),
                {QStringLiteral("9"), QStringLiteral("1")});
    kolmeRivia(QStringLiteral("3"));
    tyyppi(QStringLiteral("lähete"));
    PohjanaTilaus = QStringLiteral("12");
    PohjanIstunto = QStringLiteral("vanha");
    se_AsetaTilaustallennuksenKuuntelija([](const QString& vaihe) {
        if (vaihe == QLatin1String("TallennaLaheterivit"))
            throw vb::Error(3043, QStringLiteral("Levyvirhe"));
    });
    forms::seams::expectInput(KysyLahete, QStringLiteral("3"));
    forms::seams::expectMessage(QStringLiteral("Poistetaanko tilaus '12' levyltä?"), forms::vbYes);
    TallennaLaheteNyt();

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit[0]), "4057|Lahete|TallennaLahete");
    EXPECT_EQ(TallennusPeruttu, -1);
    EXPECT_EQ(numerot(QStringLiteral("Tilausotsikot")), QStringList{"12"});
    EXPECT_EQ(rivit(QStringLiteral("Tilausrivit"), QStringLiteral("12")),
              (QStringList{"9|1|vanha|Null|Null|Null", "1|2|vanha|Null|Null|Null"}));
    EXPECT_EQ(numerot(QStringLiteral("Laheteotsikot")), QStringList());
    // The rows are checked apart from the header, since rows left without a header would not show
    // in the list of numbers.
    EXPECT_EQ(maara(QStringLiteral("Laheterivit")), 0);
    EXPECT_EQ(suurin("lahete.oma", "SUURIN KÄYTETTY LÄHETENUMERO"), "");
    EXPECT_EQ(LaskuaMuutettu, -1);
}

} // namespace

// The parent starts two copies of the program on this same test, and lapsena() tells a copy that
// it is one. The copies do the saving and return early; the parent prepares the folder and checks
// what they left behind.
TEST_F(Tilaustallennus, TwoProgramsSavingOrdersAndNotesAtOnceGiveEachItsOwnNumberWithoutAsking)
{
    // Two workstations save orders and delivery notes by turns on one
    // company folder, each under the number its window proposes.
    constexpr int Kerrat = 20;
    struct Laji {
        void (*numero)();
        const QString& kysymys;
        void (*tallenna)();
    };
    const Laji lajit[] = {{&AsetaTilausnumero, KysyTilaus, &TallennaTilausNyt},
                          {&AsetaLahetenumero, KysyLahete, &TallennaLaheteNyt}};
    // The copy has been through SetUp like any test, so the company folder and the billing
    // database are turned here to the shared ones before anything is saved.
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        // Both copies are held until the other is ready. Without this one could be through its
        // saves before the other had started, and nothing would collide.
        KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < Kerrat; ++i) {
            for (const Laji& l : lajit) {
                lasku->datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
                l.numero();
                rivi(QString(), 1, 12.20);
                summat(12.20, 12.20);
                // Only the number question is queued, and it is answered with the proposal. If the
                // other program took that number meanwhile, the save has to find another by
                // itself, without an overwrite question.
                forms::seams::expectInput(l.kysymys, Ots1Tiedot[0][1].toStringOr());
                l.tallenna();
                // An ASSERT with the round and the question in its text, so that a copy stops at
                // its first failed save and the output tells where.
                ASSERT_EQ(TallennusPeruttu, 0) << i << " " << l.kysymys.toStdString();
            }
        }
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    // The tables are made before the copies start, which keeps this test to the numbers. Programs
    // that race to make the tables have tests of their own below.
    ASSERT_TRUE(LuoTilaustaulut());
    ASSERT_TRUE(LuoLahetetaulut());
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();

    for (const char* taulu : {"Tilausotsikot", "Tilausrivit", "Laheteotsikot", "Laheterivit"}) {
        const QStringList n = numerot(QString::fromLatin1(taulu));
        // Two programs with 20 rounds each store 40 documents of each kind, and as each document
        // has a single row, the rows tables hold 40 as well. The set of 40 below shows that no
        // number was given twice.
        EXPECT_EQ(n.size(), 2 * Kerrat) << taulu;
        EXPECT_EQ(QSet<QString>(n.begin(), n.end()).size(), 2 * Kerrat) << taulu;
    }
}

// Two workstations propose one number for an order (and then a note) at
// once; the one to save second finds it taken and moves on to the next
// free number, and the reference formed from the number follows it: each
// stored reference is built from its own document's number.
TEST_F(Tilaustallennus, TwoProgramsOnOneProposalEachStoreTheReferenceOfTheirOwnNumber)
{
    // nimi becomes part of the marker files' names, which is why it is spelled without ä.
    struct Laji {
        const char* nimi;
        void (*numero)();
        const QString& kysymys;
        void (*tallenna)();
        const char* otsikot;
    };
    const Laji lajit[] = {{"tilaus", &AsetaTilausnumero, KysyTilaus, &TallennaTilausNyt, "Tilausotsikot"},
                          {"lahete", &AsetaLahetenumero, KysyLahete, &TallennaLaheteNyt, "Laheteotsikot"}};
    // The reference of the number as "1A" forms it.
    const auto viite = [](const QString& numero) {
        // The digit 1, the number padded with zeros to six places, and the check digit: for number
        // 2 the body is 1000002.
        const QString runko = u'1' + numero.rightJustified(6, u'0');
        return runko + ViitteenTarkiste(runko);
    };
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        // Gives this copy its role, A or B, and that of the other. The markers below are files in
        // the shared folder named by role, kind and stage, such as "A.tilaus.ehdotettu".
        const KaksiOhjelmaa::Vuorot vuorot;
        const auto merkki = [](const QString& rooli, const char* laji, const char* mika) {
            return KaksiOhjelmaa::kansio() + rooli + u'.' + QString::fromLatin1(laji) + u'.' + QString::fromLatin1(mika);
        };
        KaksiOhjelmaa::lahtoviiva();
        for (const Laji& l : lajit) {
            SCOPED_TRACE(l.nimi);
            lasku->datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
            l.numero();
            rivi(QString(), 1, 12.20);
            summat(12.20, 12.20);
            asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
            // The window forms the reference of the proposal.
            MuodostaViitenumero();
            const QString ehdotus = Ots1Tiedot[0][1].toStringOr();
            // Checked before the save, so that a wrong reference at the end can be put down to the
            // save and not to the window.
            ASSERT_EQ(Ots1Tiedot[4][1].toStringOr(), viite(ehdotus));
            // Both have the proposal before either saves; A saves first.
            QFile(merkki(vuorot.oma(), l.nimi, "ehdotettu")).open(QIODevice::WriteOnly);
            // Each copy leaves its own marker first and then waits for the other's. In the
            // opposite order both would wait for a file that neither had made.
            ASSERT_TRUE(vuorot.odota(merkki(vuorot.muu(), l.nimi, "ehdotettu"), merkki(vuorot.muu(), l.nimi, "ehdotettu")));
            // B goes on only when A has stored its document, so the number B still shows is surely
            // taken by then.
            if (vuorot.oma() == QLatin1String("B")) {
                ASSERT_TRUE(vuorot.odota(merkki(QStringLiteral("A"), l.nimi, "tallennettu"),
                                         merkki(QStringLiteral("A"), l.nimi, "tallennettu")));
            }
            // Both answer with the number they proposed. For A it is free; B's save has to move on
            // to the next one and form the reference again.
            forms::seams::expectInput(l.kysymys, ehdotus);
            l.tallenna();
            ASSERT_EQ(TallennusPeruttu, 0);
            if (vuorot.oma() == QLatin1String("A"))
                QFile(merkki(vuorot.oma(), l.nimi, "tallennettu")).open(QIODevice::WriteOnly);
        }
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        return;
    }

    // The settings and tables are put in place before the copies start, since they work on this
    // folder.
    asetaPerustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), QStringLiteral("kyllä"));
    asetaPerustieto(QStringLiteral("VIITENUMERONMUODOSTUS"), QStringLiteral("1A"));
    ASSERT_TRUE(LuoTilaustaulut());
    ASSERT_TRUE(LuoLahetetaulut());
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();

    for (const Laji& l : lajit) {
        SCOPED_TRACE(l.nimi);
        QStringList tallennetut;
        // Sorted by the value of the number and not by its text, so that the list stands in the
        // order of the expected one.
        jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                .OpenRecordset(QStringLiteral("SELECT Laskuntunniste, Viitenumero FROM [%1] ORDER BY "
                                                              "Val(Laskuntunniste)")
                                                   .arg(QString::fromLatin1(l.otsikot)),
                                               jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            tallennetut << rs(0).Value().toStringOr() + u'|' + rs(1).Value().toStringOr();
        // Documents 1 and 2, each with the reference of its own number. If B had kept the
        // reference of its proposal, the second line would end with that of number 1.
        QStringList odotetut;
        for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")})
            odotetut << n + u'|' + viite(n);
        EXPECT_EQ(tallennetut, odotetut);
    }
}

TEST_F(Tilaustallennus, TablesAnotherProgramMadeBetweenTheLookAndTheMakeAreTablesMade)
{
    // On a billing database without the order and note tables, the other
    // workstation saves its first document of the kind after this one has
    // found the tables missing and before it makes them.
    const char* const Toinen = "KOLVEK_TAULUT_TEKEVA";
    struct Laji {
        const char* tyyppi;
        void (*numero)();
        const QString& kysymys;
        void (*tallenna)();
        const char* luonti;
        const char* otsikot;
    };
    const Laji lajit[] = {
        {"tilaus", &AsetaTilausnumero, KysyTilaus, &TallennaTilausNyt, "LuoTilaustaulut", "Tilausotsikot"},
        {"lähete", &AsetaLahetenumero, KysyLahete, &TallennaLaheteNyt, "LuoLahetetaulut", "Laheteotsikot"}};
    // Proposes a number, enters one row and saves. Parent and copy go through the same steps, so
    // each of them believes it is storing the first document of its kind.
    const auto ensimmainen = [this](const Laji& l) {
        tyyppi(QString::fromUtf8(l.tyyppi));
        l.numero();
        rivi(QString(), 1, 12.20);
        summat(12.20, 12.20);
        forms::seams::expectInput(l.kysymys, Ots1Tiedot[0][1].toStringOr());
        l.tallenna();
    };
    if (const QString toinen = qEnvironmentVariable(Toinen); !toinen.isEmpty()) {
        // Takes everything from the second field to the end, so a folder name that itself holds a
        // '|' would stay whole.
        YritysKansio = toinen.section(u'|', 1);
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        for (const Laji& l : lajit) {
            if (toinen.section(u'|', 0, 0) == QString::fromUtf8(l.tyyppi))
                ensimmainen(l);
        }
        EXPECT_EQ(TallennusPeruttu, 0);
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    for (const Laji& l : lajit) {
        SCOPED_TRACE(l.tyyppi);
        // The tables have to be missing at this point, or the save would skip the stage where the
        // listener starts the other program.
        ASSERT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, QString::fromLatin1(l.otsikot)));
        int kertaa = 0;
        // At the stage named in luonti the save has found no tables and has not made them yet. The
        // other program is started there and waited for to its end, so its tables and its document
        // are complete when this save goes on. This works only while the save holds no write lock,
        // as the other could not commit against it.
        se_AsetaTilaustallennuksenKuuntelija([&](const QString& vaihe) {
            if (vaihe != QLatin1String(l.luonti))
                return;
            ++kertaa;
            const auto lapsi =
                kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Toinen),
                                              QString::fromUtf8(l.tyyppi) + u'|' + yritysKansio()}});
            odotaLoppuun(*lapsi);
        });
        ensimmainen(l);
        se_AsetaTilaustallennuksenKuuntelija(nullptr);

        // The stage is passed once. A second pass would start a second program, and the list of
        // numbers would have three entries.
        EXPECT_EQ(kertaa, 1);
        EXPECT_EQ(TallennusPeruttu, 0);
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        // Both proposed number 1. The other stored its document first, so this one is refused that
        // number and takes 2.
        EXPECT_EQ(numerot(QString::fromLatin1(l.otsikot)), (QStringList{"1", "2"}))
            << "the other's document first, this one's moved on to the next free number";
    }
}

// A billing database left with the header table alone (a program stopped
// while an older version made the pair): the next order and the next note
// save, the rows table made beside the header table.
TEST_F(Tilaustallennus, ADatabaseWithTheHeaderTableAloneTakesTheNextOrderAndNote)
{
    const struct {
        const char* tyyppi;
        const QString& kysymys;
        void (*tallenna)();
        const char* otsikot;
        const char* rivit;
    } lajit[] = {{"tilaus", KysyTilaus, &TallennaTilausNyt, "Tilausotsikot", "Tilausrivit"},
                 {"lähete", KysyLahete, &TallennaLaheteNyt, "Laheteotsikot", "Laheterivit"}};
    for (const auto& l : lajit) {
        SCOPED_TRACE(l.tyyppi);
        const QString otsikot = QString::fromLatin1(l.otsikot);
        {
            // Only the header table is made, with the order headers' column list, which is used
            // for the notes' header table as well.
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            db.Execute(fe_LuoTauluLause(otsikot, fe_TilausotsikoidenSarakkeet()));
            db.Close();
        }
        lasku->datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
        tyyppi(QString::fromUtf8(l.tyyppi));
        kolmeRivia(QStringLiteral("4"));
        forms::seams::expectInput(l.kysymys, QStringLiteral("4"));
        l.tallenna();

        EXPECT_EQ(TallennusPeruttu, 0);
        // Each report is written out as a failure of its own, so the output tells what went wrong
        // and not only how many reports there were.
        for (const Virheraportti& r : raportit)
            ADD_FAILURE() << raporttirivi(r).toStdString() << " " << r.kuvaus.toStdString();
        raportit.clear();
        EXPECT_EQ(numerot(otsikot), QStringList{"4"});
        EXPECT_EQ(rivit(QString::fromLatin1(l.rivit), QStringLiteral("4")).size(), 3);
    }
}

// The other workstation looks for the tables while this one is between
// making the header table and the rows table: it finds both or neither, and
// its first document of the kind is stored beside this one's.
TEST_F(Tilaustallennus, AnotherProgramLookingBetweenTheTwoTablesFindsBothOrNeither)
{
    // Names the environment variable of this test's copies; the value is again the kind and the
    // folder, parted by '|'.
    const char* const Toinen = "KOLVEK_VALISSA_KATSOVA";
    struct Laji {
        const char* tyyppi;
        void (*numero)();
        const QString& kysymys;
        void (*tallenna)();
        const char* otsikot;
        const char* rivit;
    };
    const Laji lajit[] = {
        {"tilaus", &AsetaTilausnumero, KysyTilaus, &TallennaTilausNyt, "Tilausotsikot", "Tilausrivit"},
        {"lähete", &AsetaLahetenumero, KysyLahete, &TallennaLaheteNyt, "Laheteotsikot", "Laheterivit"}};
    const auto ensimmainen = [this](const Laji& l) {
        lasku->datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
        tyyppi(QString::fromUtf8(l.tyyppi));
        l.numero();
        rivi(QString(), 1, 12.20);
        summat(12.20, 12.20);
        forms::seams::expectInput(l.kysymys, Ots1Tiedot[0][1].toStringOr());
        l.tallenna();
    };
    // The other's sign that it has looked and is about to make the tables.
    const auto katsottu = [](const QString& kansio) { return kansio + QStringLiteral("katsottu"); };
    if (const QString toinen = qEnvironmentVariable(Toinen); !toinen.isEmpty()) {
        YritysKansio = toinen.section(u'|', 1);
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        // Stage names that begin with "Luo" are those where the tables are about to be made.
        // Reaching one means that this copy has looked and found none, and the empty file tells
        // the parent so.
        se_AsetaTilaustallennuksenKuuntelija([&](const QString& vaihe) {
            if (vaihe.startsWith(QLatin1String("Luo")))
                QFile(katsottu(YritysKansio)).open(QIODevice::WriteOnly);
        });
        for (const Laji& l : lajit) {
            if (toinen.section(u'|', 0, 0) == QString::fromUtf8(l.tyyppi))
                ensimmainen(l);
        }
        EXPECT_EQ(TallennusPeruttu, 0);
        for (const Virheraportti& r : raportit)
            ADD_FAILURE() << raporttirivi(r).toStdString() << " " << r.kuvaus.toStdString();
        raportit.clear();
        return;
    }

    for (const Laji& l : lajit) {
        SCOPED_TRACE(l.tyyppi);
        // Each kind gets a folder of its own with the settings and a new billing database. In a
        // shared folder the "katsottu" file of the first round would still be there in the second,
        // and the parent would go on before the other program had looked.
        const QString kansio = yritysKansio() + QString::fromLatin1(l.otsikot) + u'/';
        ASSERT_TRUE(QDir().mkpath(kansio));
        for (const QString& tiedosto : QDir(yritysKansio()).entryList({QStringLiteral("*.oma")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(yritysKansio() + tiedosto, kansio + tiedosto));
        YritysKansio = kansio;
        LaskutusTietokannanPolku = kansio + QStringLiteral("laskut.zeb");
        ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
        std::unique_ptr<QProcess> lapsi;
        // Called with the name of the table about to be made. Waiting for the rows table means
        // that the header table has already been made, and the check of lapsi keeps a second call
        // from starting another program.
        se_AsetaTilaustaulujenLuontiKuuntelija([&](const QString& taulu) {
            if (taulu != QLatin1String(l.rivit) || lapsi)
                return;
            lapsi = kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Toinen),
                                                  QString::fromUtf8(l.tyyppi) + u'|' + kansio}});
            // Until it has looked: it waits for this one's write lock to
            // make the tables, or it has gone on without making them.
            const QDeadlineTimer loppu(60000);
            // The parent waits only for the sign and not for the other's end: it has the write
            // lock in the middle of making the tables, and the other cannot finish before that
            // lock is given up.
            while (!QFile::exists(katsottu(kansio)) && lapsi->state() != QProcess::NotRunning) {
                ASSERT_FALSE(loppu.hasExpired()) << "the other program never looked";
                // A pause of at most 2 milliseconds per turn, which also lets the process object
                // notice that the other program has ended.
                lapsi->waitForFinished(2);
            }
        });
        ensimmainen(l);
        se_AsetaTilaustaulujenLuontiKuuntelija({});
        // Shows that the listener really started the other program; otherwise the checks below
        // would be about a single workstation.
        ASSERT_TRUE(lapsi);
        // Waited for only now, when this one's save is over and the tables are free for the other
        // to use.
        odotaLoppuun(*lapsi);

        EXPECT_EQ(TallennusPeruttu, 0);
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        // One document from each program. Had the other seen the header table alone, its save
        // could have failed for want of the rows table, and number 2 would be missing.
        EXPECT_EQ(numerot(QString::fromLatin1(l.otsikot)), (QStringList{"1", "2"}));
        EXPECT_EQ(numerot(QString::fromLatin1(l.rivit)), (QStringList{"1", "2"}));
    }
}

// Four workstations save their first documents at once on a billing
// database without the order and note tables, each an order and a note,
// two of them the note first: every document is stored, none cancelled
// for a table another had not finished making. Each round has a company
// folder of its own; KOLVEK_KIERROKSET runs more rounds by hand.
TEST_F(Tilaustallennus, FourProgramsSavingTheirFirstNotesAndOrdersAtOnceStoreEveryOne)
{
    constexpr int Ohjelmia = 4;
    const char* const Muuttuja = "KOLVEK_ENSIMMAISET_ASIAKIRJAT";
    struct Laji {
        const char* tyyppi;
        void (*numero)();
        const QString& kysymys;
        void (*tallenna)();
    };
    const Laji lajit[] = {{"tilaus", &AsetaTilausnumero, KysyTilaus, &TallennaTilausNyt},
                          {"lähete", &AsetaLahetenumero, KysyLahete, &TallennaLaheteNyt}};
    // Folder of one round under the root, for instance "k0/" for the first.
    const auto kierroksenKansio = [](const QString& juuri, int k) { return juuri + QStringLiteral("k%1/").arg(k); };
    if (const QString oma = qEnvironmentVariable(Muuttuja); !oma.isEmpty()) {
        odotaKilpailijaaKuormassa();
        // The variable holds the program's own number, the count of rounds and the root folder.
        // The folder is last, so the rest of the text can be taken whole.
        const int nro = oma.section(u'|', 0, 0).toInt();
        const int kierroksia = oma.section(u'|', 1, 1).toInt();
        const QString juuri = oma.section(u'|', 2);
        for (int k = 0; k < kierroksia; ++k) {
            YritysKansio = kierroksenKansio(juuri, k);
            LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
            // The four meet at the round's start line.
            QFile(YritysKansio + QStringLiteral("lahto.%1").arg(nro)).open(QIODevice::WriteOnly);
            // Each program leaves its own file first and then waits for all four, its own among
            // them, so none gets past this line before the last one has arrived.
            for (int i = 0; i < Ohjelmia; ++i)
                ASSERT_TRUE(odotaTiedostoa(YritysKansio + QStringLiteral("lahto.%1").arg(i)));
            for (int j = 0; j < 2; ++j) {
                // The program's number decides what comes first: 0 and 2 start with the order, 1
                // and 3 with the note. For program 1 the indexes are (1 + 0) % 2 = 1 and (1 + 1) %
                // 2 = 0. So both pairs of tables are fought over from the first moment.
                const Laji& l = lajit[(nro + j) % 2];
                lasku->datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
                tyyppi(QString::fromUtf8(l.tyyppi));
                l.numero();
                rivi(QString(), 1, 12.20);
                summat(12.20, 12.20);
                forms::seams::expectInput(l.kysymys, Ots1Tiedot[0][1].toStringOr());
                l.tallenna();
                for (const Virheraportti& r : raportit)
                    ADD_FAILURE() << "round " << k << " " << l.tyyppi << ": " << raporttirivi(r).toStdString() << " "
                                  << r.kuvaus.toStdString();
                raportit.clear();
                // The others go on to the next round's start line.
                EXPECT_EQ(TallennusPeruttu, 0) << "round " << k << " " << l.tyyppi;
                // Cleared for the next save, so that one cancelled save is reported once and not
                // again for those after it.
                TallennusPeruttu = 0;
            }
        }
        return;
    }

    // Eight rounds unless told otherwise. The same figure is handed to the four programs, as
    // parent and copies must agree on which folders exist.
    const int kierroksia = kierrokset(8);
    // Each round's company has this one's settings and a billing database
    // of its own.
    const QStringList asetukset = QDir(yritysKansio()).entryList({QStringLiteral("*.oma")}, QDir::Files);
    // The folders of all rounds are ready before any program is started, since the programs go
    // from one round to the next without the parent.
    for (int k = 0; k < kierroksia; ++k) {
        const QString kansio = kierroksenKansio(yritysKansio(), k);
        ASSERT_TRUE(QDir().mkpath(kansio));
        for (const QString& tiedosto : asetukset)
            ASSERT_TRUE(QFile::copy(yritysKansio() + tiedosto, kansio + tiedosto));
        ASSERT_TRUE(LuoSaveTietokantaNyt(kansio + QStringLiteral("laskut.zeb")));
    }
    std::vector<std::unique_ptr<QProcess>> lapset;
    // All four are started before the first is waited for. Waiting for one at a time would never
    // end, because each stands at the start line until the other three have come.
    for (int i = 0; i < Ohjelmia; ++i)
        lapset.push_back(kaynnistaLapsi(
            tamaTesti(), {{QString::fromLatin1(Muuttuja),
                           QStringLiteral("%1|%2|%3").arg(i).arg(kierroksia).arg(yritysKansio())}}));
    for (auto& lapsi : lapset)
        odotaLoppuun(*lapsi);

    for (int k = 0; k < kierroksia; ++k) {
        LaskutusTietokannanPolku = kierroksenKansio(yritysKansio(), k) + QStringLiteral("laskut.zeb");
        for (const char* taulu : {"Tilausotsikot", "Tilausrivit", "Laheteotsikot", "Laheterivit"}) {
            // Each program stores one order and one note of one row, so each of the four tables
            // holds four lines per round. Four different numbers among them show that no document
            // took another's place.
            const QStringList n = numerot(QString::fromLatin1(taulu));
            EXPECT_EQ(n.size(), Ohjelmia) << "round " << k << " " << taulu;
            EXPECT_EQ(QSet<QString>(n.begin(), n.end()).size(), Ohjelmia) << "round " << k << " " << taulu;
        }
    }
}
