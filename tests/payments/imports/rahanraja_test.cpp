// Money past what the program holds (SuurinRahamaara) on every road a
// number enters by other than typing into invoice entry: a purchase into
// stock, the transfer files of invoices, orders and delivery notes, an
// order and a note opened as an invoice's base, and the ledger merges of
// the sibling program's and the DOS program's files. At 1e308 and at
// 922337203685478 each road refuses, telling the user and storing nothing;
// 922337203685477, the largest whole amount within, goes in as it is. A
// file whose fixed columns are too narrow for a value carries the nearest
// it can: the sibling's ten columns 9.22338E14 and 9.22337E14, the DOS
// program's nine digits neither (its 1E308 is no whole amount).

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/transfer/siirtotietokanta.h"
#include "orders/opening/pohjaksi.h"
#include "payments/imports/dosreskontra.h"
#include "payments/imports/sisarreskontra.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "registers/stock/frmLisaaVarastoon.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/settings/rsperustiedot.h"

#include <QCoreApplication>
#include <QDir>
#include <functional>
#include <optional>

using namespace kolvek;

namespace {

// The words every refusal of the range carries, but the DOS import's.
const QString Raja = QStringLiteral("922 337 203 685 477");

// Each road is a method that feeds one amount in and returns what was stored, or nothing when it
// was refused. It queues the boxes the user should see before the step that shows them, and yli
// says whether a refusal is expected. The tables, customer 100 and product 1 come from SetUp, and
// one database is shared by all the roads, so each keeps to numbers of its own.
class Rahanraja : public testtuki::TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        QDir::setCurrent(yritysKansio());
        // The ledger is kept in the invoice database, so luku finds the merged rows through the
        // same path as the invoices.
        ReskontraTietokanta = LaskutusTietokannanPolku;
        LuoOletusRsPerustiedot();
        // Written after the defaults have been created, so this date is the one that stays in
        // force.
        se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                       QStringLiteral("15.3.2025"));
        // A failure here ends SetUp, and the test body is then not run against missing tables.
        ASSERT_TRUE(LuoTilaustaulut());
        ASSERT_TRUE(LuoLahetetaulut());
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"));
        OhjelmaKoodi = QStringLiteral("QZ");
        vml_AlustaVarastonmuutoslokiNyt();
    }

    void TearDown() override
    {
        // The driver set in osto refers to that call's arguments, so it must not outlive the test.
        forms::seams::clearModalDriver(QStringLiteral("frmLisaaVarastoon"));
        TallennusTesti::TearDown();
    }

    // The first column of the first row. No row and a Null both come back as nothing, so a refused
    // import and an empty amount look the same to the caller; a Count query gives a number even
    // when it is 0.
    std::optional<double> luku(const QString& sql, const QList<vb::Variant>& arvot = {}) const
    {
        jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku).OpenRecordset(sql, arvot, jet::dbOpenSnapshot);
        if (rs.Eof() || rs(0).Value().isNull())
            return std::nullopt;
        return rs(0).Value().toDoubleOr(0);
    }

    // One piece bought at the unit price typed, onto a card of its own.
    std::optional<double> osto(int i, const QString& hinta, bool yli)
    {
        // A new card for each value, osto0 to osto2, so an earlier purchase cannot affect the
        // prices and counters read below.
        const QString numero = QStringLiteral("osto%1").arg(i);
        lisaaTuote(numero);
        jet::Database kanta = jet::OpenDatabase(tuotekortisto());
        KortistoRs = kanta.OpenRecordset(QStringLiteral("Tuotteet"), jet::dbOpenDynaset);
        // The driver works while Show is waiting, so the references it takes to this call's
        // arguments are still valid.
        forms::seams::setModalDriver(QStringLiteral("frmLisaaVarastoon"), [&](forms::Form& f) {
            auto& d = static_cast<frmLisaaVarastoon&>(f);
            // With one piece the total equals the unit price, so the amount tested is the one
            // typed and no multiplication blurs the limit.
            d.txtKpl->setText(QStringLiteral("1"));
            d.txtKplHinta->setText(hinta);
            if (yli)
                forms::seams::expectMessage(Raja);
            d.cmdOk->press();
            // After a refusal the form stays open; without the cancel the modal Show would not
            // return.
            if (d.visible())
                d.cmdPeruuta->press();
        });
        frmLisaaVarastoon& d = forms::get<frmLisaaVarastoon>();
        // The card number and the recordset are given before Show, because the driver presses OK
        // during it.
        d.setTag(numero);
        d.dat->setRecordset(KortistoRs);
        d.Show(forms::vbModal);
        // Runs the deletions Qt has postponed, as no event loop is there to do it; the next value
        // should not meet this form again, and d must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KortistoRs = jet::Recordset();
        // No pieces bought means that the purchase was refused before the card was touched.
        if (tuote(numero, QStringLiteral("Ostettu kpl")) == 0)
            return std::nullopt;
        EXPECT_EQ(tuote(numero, QStringLiteral("Ostettu mk")), tuote(numero, QStringLiteral("Ostohinta")));
        return tuote(numero, QStringLiteral("Ostohinta"));
    }

    // A stored order or note whose one row another tool wrote at the
    // amount, opened and saved as an invoice.
    int sisallaTallennettuja = 0;
    // The row is written straight into the database, past the checks of the entry form, and then
    // opened as the base of an invoice and saved. The unit price is read back from the invoice
    // rows, so what comes back has gone through both opening and saving.
    std::optional<double> avattu(bool tilaus, int i, double arvo, bool yli)
    {
        // Orders get 10 to 12 and notes 20 to 22, so the item names built from them are unique and
        // can be used to find the invoice row.
        const QString id = QString::number((tilaus ? 10 : 20) + i);
        const QString nimike = QStringLiteral("Avattu ") + id;
        // The net amount is worked out of a price that includes 22 per cent tax: 122 would give
        // 100, leaving 22 as the tax.
        const double netto = KaksDes(arvo * 100 / 122);
        {
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                      "Laskutusnimi) VALUES ('28.2.2007 9:00:00', ?, '20.2.2007', '100', 'Virta Oy')")
                           .arg(tilaus ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot")),
                       {id});
            db.Execute(QStringLiteral("INSERT INTO [%1] (Laskuntunniste, Tuotenumero, Nimike, Määrä, [a-hinta], "
                                      "[yhteensä mk], [netto mk], [alv %], [alv mk], [brutto mk]) VALUES (?, '1', ?, "
                                      "1, ?, ?, ?, 22, ?, ?)")
                           .arg(tilaus ? QStringLiteral("Tilausrivit") : QStringLiteral("Laheterivit")),
                       {id, nimike, arvo, arvo, netto, KaksDes(arvo - netto), arvo});
            db.Close();
        }
        // The first warning comes when the document is opened, the second when saving is refused,
        // so they are queued in that order around the question of deleting the source document.
        if (yli)
            forms::seams::expectMessage(QStringLiteral("Korjaa se ennen tallentamista."));
        if (tilaus)
            PohjaksiTilaus(id, 0);
        else
            PohjaksiLahete(id, 0);
        // The document is to be saved as an invoice, whatever kind it was opened from.
        lasku->optLasku->setValue(true);
        forms::seams::expectMessage(QStringLiteral("Poistetaanko ")
                                        + (tilaus ? QStringLiteral("tilaus '") : QStringLiteral("lähete '")) + id
                                        + QStringLiteral("' levyltä?"),
                                    forms::vbYes);
        // The count goes up only for values within the range, as the second condition is not
        // evaluated otherwise. The order's saving finds 0 and expects no box; the note's finds 1
        // and expects the one about the counters.
        if (yli)
            forms::seams::expectMessage(QStringLiteral("Laskua ei tallennettu."));
        // A second sale at the edge to the same cards would take their money
        // counters past the range: they keep their values, told after it.
        else if (sisallaTallennettuja++ > 0)
            forms::seams::expectMessage(QStringLiteral(
                "Liian suuri luku. Nämä kortistojen laskurit jäivät ennalleen:\n"
                "Asiakas 100, Ostanut mk: Asiakkaan ostot saavat olla enintään 922 337 203 685 477.\n"
                "Tuote 1, Myyty mk: Tuotteen hinnat saavat olla enintään 922 337 203 685 477."));
        TallennaLaskuNyt();
        // Put back to 0 so that a cancelled saving does not carry over to the next value or road.
        TallennusPeruttu = 0;
        const std::optional<double> tallennettu =
            luku(QStringLiteral("SELECT [a-hinta] FROM Tuoterivit WHERE Nimike = ?"), {nimike});
        // When the row was stored, exactly one invoice header must hold the same total, so a row
        // without its proper header fails even though its price is right.
        if (tallennettu) {
            EXPECT_EQ(luku(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Laskuntunniste IN "
                                          "(SELECT Laskuntunniste FROM Tuoterivit WHERE Nimike = ?) "
                                          "AND Loppusumma = ?"),
                           {nimike, arvo}),
                      1);
        }
        return tallennettu;
    }

    // A document exported from a billing database of its own whose amounts
    // hold the value, imported into the company's.
    std::optional<double> siirto(int laji, int i, double arvo, bool yli)
    {
        // The kind and the value's index are in both file names, so no call meets a database or
        // transfer file left by another.
        const QString lahde = tilapaisKansio() + QStringLiteral("lahde-%1-%2.zeb").arg(laji).arg(i);
        const QString tiedosto = yritysKansio() + QStringLiteral("siirto-%1-%2.zeb").arg(laji).arg(i);
        EXPECT_TRUE(LuoSaveTietokantaNyt(lahde));
        // Invoices are numbered 501 to 503, orders and notes 100 to 102; the same number is both
        // the export's range and the key of the lookup afterwards.
        const QString numero = QString::number(laji == 0 ? 501 + i : 100 + i);
        {
            jet::Database db = jet::OpenDatabase(lahde);
            // Kind 0 is invoices, 1 orders and 2 delivery notes. An invoice has the amount in its
            // header, product row, tax breakdown and ledger row alike.
            if (laji == 0) {
                const vb::Variant n(numero);
                db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Loppusumma) "
                                          "VALUES ('1', ?, ?)"),
                           {n, arvo});
                db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, [a-hinta], "
                                          "[brutto mk]) VALUES ('1', ?, ?, ?)"),
                           {n, arvo, arvo});
                db.Execute(QStringLiteral("INSERT INTO [ALV-erittely] (Laskuntunniste, Laskunnumero, "
                                          "[Yhteensä: brutto]) VALUES ('1', ?, ?)"),
                           {n, arvo});
                db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero, "
                                          "[Laskutettu mk], [Avoinna mk]) VALUES ('1', '1', ?, ?, ?)"),
                           {n, arvo, arvo});
            }
            db.Close();
        }
        const QString otsikot = laji == 1 ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot");
        const QString rivit = laji == 1 ? QStringLiteral("Tilausrivit") : QStringLiteral("Laheterivit");
        if (laji != 0) {
            // The source database has to get the order or note tables before the inserts below can
            // be made.
            EXPECT_TRUE(laji == 1 ? LuoTilaustaulut(lahde) : LuoLahetetaulut(lahde));
            jet::Database db = jet::OpenDatabase(lahde);
            db.Execute(QStringLiteral("INSERT INTO [") + otsikot
                           + QStringLiteral("] (Laskuntunniste, Asiakasnumero, Loppusumma) VALUES (?, '100', ?)"),
                       {numero, arvo});
            db.Execute(QStringLiteral("INSERT INTO [") + rivit
                           + QStringLiteral("] (Laskuntunniste, Nimike, Määrä, [a-hinta], [brutto mk]) "
                                            "VALUES (?, 'Siirretty', 1, ?, ?)"),
                       {numero, arvo, arvo});
            db.Close();
        }
        const QString oma = LaskutusTietokannanPolku;
        // The export reads from the database this global names. It must be put back before the
        // import, or the document would return to its source and the company's database would stay
        // empty.
        LaskutusTietokannanPolku = lahde;
        const bool viety = laji == 0   ? VieLaskutSiirtotiedostoon(numero, numero, tiedosto)
                           : laji == 1 ? VieTilauksetSiirtotiedostoon(numero, numero, tiedosto)
                                       : VieLahetteetSiirtotiedostoon(numero, numero, tiedosto);
        LaskutusTietokannanPolku = oma;
        // The export has to succeed even for amounts past the range, so that it is the import that
        // meets them; the box is queued only after this.
        EXPECT_TRUE(viety);
        if (yli)
            forms::seams::expectMessage(Raja);
        const bool tuotu = laji == 0   ? TuoLaskutSiirtotiedostosta(tiedosto)
                           : laji == 1 ? TuoTilauksetSiirtotiedostosta(tiedosto)
                                       : TuoLahetteetSiirtotiedostosta(tiedosto);
        if (laji == 0) {
            const std::optional<double> summa =
                luku(QStringLiteral("SELECT Loppusumma FROM Laskuotsikot WHERE Laskunnumero = ?"), {numero});
            // The import's answer must agree with the database: true only with a stored invoice,
            // false only without one.
            EXPECT_EQ(tuotu, summa.has_value());
            if (summa) {
                // The ledger row must have come along with the same open amount as the invoice's
                // total.
                EXPECT_EQ(luku(QStringLiteral("SELECT [Avoinna mk] FROM Reskontra WHERE Laskunnumero = ?"), {numero}),
                          summa);
            }
            return summa;
        }
        const std::optional<double> hinta =
            luku(QStringLiteral("SELECT [a-hinta] FROM [") + rivit + QStringLiteral("] WHERE Laskuntunniste = ?"),
                 {numero});
        // The same agreement for orders and notes, this time judged by the row's unit price.
        EXPECT_EQ(tuotu, hinta.has_value());
        return hinta;
    }

    // A record of the sibling program's ledger file with the amount in its
    // invoiced and open amounts (ten columns each).
    std::optional<double> sisar(int i, const QString& summa, bool yli)
    {
        // Eight characters including the index, 00000702 for the third value; the leading zeros
        // are kept in the ledger, so the query uses the same text.
        const QString numero = QStringLiteral("0000070%1").arg(i);
        QString teksti(480, u' ');
        // Columns are counted from 1 and text is replaced by text of equal length, so the record
        // stays 480 long. Ten characters at 87 fill columns 87 to 96, and the next amount starts
        // at 97.
        const auto kentta = [&](int kohta, const QString& arvo) { teksti.replace(kohta - 1, arvo.size(), arvo); };
        kentta(1, QStringLiteral("1"));
        kentta(2, QStringLiteral("1001"));
        kentta(19, numero);
        // Padded from the left to ten characters; a shorter text such as 1E308 gets five blanks
        // before it.
        kentta(87, summa.rightJustified(10));
        kentta(97, summa.rightJustified(10));
        const QString polku = yritysKansio() + QStringLiteral("reskntra.rek");
        // The explicit lengths keep the zero bytes inside the two prefixes. The record is encoded
        // with one byte for each character, so the columns stay where they were placed.
        kirjoitaTiedosto(polku, QByteArray("PIN\x00\x02", 5) + QByteArray("\x01\xff\x00\x7f", 4)
                                    + vb::encode(teksti, vb::CodePage::Oem850));
        if (yli)
            forms::seams::expectMessage(Raja);
        // Answers the file dialog in advance, so it must be set before the merge is started.
        forms::seams::nextFile(polku);
        YhdistaPinderaReskontraNyt();
        return luku(QStringLiteral("SELECT [Laskutettu mk] FROM Reskontra WHERE Laskunnumero = ?"), {numero});
    }

    // A line of the DOS program's open items with the amount in its nine
    // columns.
    std::optional<double> dos(int i, const QString& summa, bool yli)
    {
        const QString polku = tilapaisKansio() + QStringLiteral("vanha.res");
        // The invoice number is written in six digits, 000901, and the ledger is searched for
        // plain 901.
        vb::writeLines(polku, {QStringLiteral("1001") + QStringLiteral("%1").arg(901 + i, 6, 10, QLatin1Char('0'))
                               + QStringLiteral("01.03.2415.03.24") + summa.rightJustified(9)});
        // This import has words of its own for the refusal, so the common text in Raja would not
        // match.
        if (yli)
            forms::seams::expectMessage(QStringLiteral("ei ole kokonainen rahamäärä"));
        forms::seams::nextFile(polku);
        mnuTiedostoYhdistaDOSres_Click();
        return luku(QStringLiteral("SELECT [Laskutettu mk] FROM Reskontra WHERE Laskunnumero = ?"),
                    {QString::number(901 + i)});
    }
};

} // namespace

// Every road in the table is run with every value it can carry, and the stored amount, the boxes
// shown and the error reports are judged in one place.
TEST_F(Rahanraja, EveryEntryRoadRefusesMoneyPastTheRangeAndTakesTheLargestWithin)
{
    // The order matters: the first two are past the range and the third is within it, which the
    // loop checks by the index.
    const double arvot[] = {1e308, 922337203685478, 922337203685477};
    using Tie = std::function<std::optional<double>(int i, double arvo, const QString& teksti, bool yli)>;
    // A road with an empty list of texts gets the number itself; the others get the text and
    // ignore the number.
    const struct {
        const char* nimi;
        Tie aja;
        // What the road carries for each value, when it is a text; none
        // where its columns cannot hold it.
        const char* tekstit[3];
    } tiet[] = {
        {"osto varastoon", [&](int i, double, const QString& t, bool yli) { return osto(i, t, yli); },
         {"1E308", "922337203685478", "922337203685477"}},
        {"avattu tilaus", [&](int i, double a, const QString&, bool yli) { return avattu(true, i, a, yli); }, {}},
        {"avattu lähete", [&](int i, double a, const QString&, bool yli) { return avattu(false, i, a, yli); }, {}},
        {"laskujen siirtotiedosto", [&](int i, double a, const QString&, bool yli) { return siirto(0, i, a, yli); },
         {}},
        {"tilausten siirtotiedosto", [&](int i, double a, const QString&, bool yli) { return siirto(1, i, a, yli); },
         {}},
        {"lähetteiden siirtotiedosto",
         [&](int i, double a, const QString&, bool yli) { return siirto(2, i, a, yli); }, {}},
        {"Pindera-reskontra", [&](int i, double, const QString& t, bool yli) { return sisar(i, t, yli); },
         {"1E308", "9.22338E14", "9.22337E14"}},
        {"DOS-avoimet", [&](int i, double, const QString& t, bool yli) { return dos(i, t, yli); },
         {"1E308", nullptr, nullptr}},
    };
    // The sibling's file goes through the program's own main window.
    forms::get<kolvek::frmMDI>();
    for (const auto& tie : tiet) {
        for (int i = 0; i < 3; ++i) {
            // The first text tells which sort of road this is. The DOS road has only 1E308, so its
            // second and third rounds are skipped.
            const bool teksteina = tie.tekstit[0] != nullptr;
            if (teksteina && !tie.tekstit[i])
                continue;
            const QString teksti = teksteina ? QString::fromLatin1(tie.tekstit[i]) : QString();
            // For a text the expectation is what the text says: 9.22337E14 is 922337000000000, not
            // the full amount in arvot, as the columns cannot carry more digits.
            const double odotettu = teksteina ? vb::Val(teksti) : arvot[i];
            const bool yli = !fe_RahamaaranRajoissa(odotettu);
            SCOPED_TRACE(std::string(tie.nimi) + " " + (teksteina ? teksti : vb::CStr(odotettu)).toStdString());
            // Checks the range function itself against the index, so a wrong limit there cannot
            // quietly turn the expectations round. 9.22338E14 also falls past the range, as
            // intended for the second place.
            EXPECT_EQ(yli, i < 2);
            const std::optional<double> tallennettu = tie.aja(i, arvot[i], teksti, yli);
            if (yli) {
                // The value is read for the message only when the check fails, and then there is
                // one.
                EXPECT_FALSE(tallennettu.has_value()) << *tallennettu;
            } else {
                // Fatal, because the next line reads the value and there may be none.
                ASSERT_TRUE(tallennettu.has_value());
                // Exact comparison works, since whole numbers of this size are held exactly in a
                // double.
                EXPECT_EQ(*tallennettu, odotettu);
            }
            // A box that was queued but not shown is still pending here, so a road that refuses
            // without telling the user fails too.
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty()) << forms::seams::pendingExpectations().join(
                QStringLiteral(" | ")).toStdString();
        }
    }
    // A refusal is to be a message to the user and not an error report, so the list must be empty
    // after all the roads.
    EXPECT_TRUE(raportit.isEmpty());
}
