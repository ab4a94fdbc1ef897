// The invoice and receipt saves count their numbers from the company's
// counters exactly: each save returns with a number of plain digits that
// no other invoice carries, or stores nothing and says in one box which
// counter (or which number typed) the program cannot count, and what to do.

#include "invoicing/numbers/laskunnumerot.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "tallennustesti.h"

#include <QFile>

using namespace kolvek;
using namespace testtuki;

namespace {

class Laskurilla : public TallennusTesti {
protected:
    // A new document of one row saved; the number it was stored with, none
    // when the save stored nothing.
    std::optional<QString> tallennaUusi(bool kuitti)
    {
        UusiLasku();
        if (kuitti) {
            AsiakirjaTyyppi = QStringLiteral("kuitti");
            lasku->valitseTyyppinappi(AsiakirjaTyyppi);
            AsetaKuitinnumero();
        }
        rivi(QString(), 1, 12.20);
        summat(12.20, 12.20);
        TallennaLaskuNyt();
        if (std::exchange(TallennusPeruttu, 0) != 0)
            return std::nullopt;
        return Ots1Tiedot[0][1].toStringOr();
    }

    QStringList tallennetut() const
    {
        QStringList numerot;
        for (jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                     .OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY "
                                                                   "Val(Laskuntunniste)"),
                                                    jet::dbOpenSnapshot);
             !rs.Eof(); rs.MoveNext())
            numerot << rs(0).Value().toStringOr();
        return numerot;
    }

    void tyhjennaKanta()
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            db.Execute(QStringLiteral("DELETE * FROM [%1]").arg(QString::fromLatin1(taulu)));
    }
};

} // namespace

// Two saves in a row from each counter, typed in the window: the second is
// where a number the counting could not move on from came back for ever.
TEST_F(Laskurilla, EachCounterGivesPlainDigitsNoneTwiceOrRefusesTheSaveInABoxNamingIt)
{
    const QString lsno = yritysKansio() + QStringLiteral("lsno.oma");
    const QString kuino = yritysKansio() + QStringLiteral("kuino.oma");
    const QString eiLaskua = QStringLiteral("\n\nLaskua ei tallennettu.");
    const QString lsnoKorjataan = QStringLiteral(
        "ohjelma ei voi laskea seuraavaa numeroa: se laskee laskujen numerot enintään 15-numeroisina "
        "kokonaislukuina. Kirjoita tiedostoon viimeksi tallennetun laskun numero.");
    const QString kuinoKorjataan = QStringLiteral(
        "ohjelma ei voi laskea seuraavaa numeroa: se laskee kuittien numerot enintään 15-numeroisina "
        "kokonaislukuina. Kirjoita tiedostoon viimeksi tallennetun kuitin numero, esimerkiksi 15K.");
    const auto laskurista = [](const QString& polku, const char* laskuri, const QString& korjataan) {
        return polku + QStringLiteral(" (\"") + QString::fromLatin1(laskuri) + QStringLiteral("\") ") + korjataan;
    };
    const struct {
        bool kuitti;
        const char* laskuri;
        QStringList tallennetaan; // none: refused in the box
        QString laatikko;
    } tapaukset[] = {
        {false, "9223372036854775808", {}, laskurista(lsno, "9223372036854775808", lsnoKorjataan)},
        {false, "9007199254740993", {}, laskurista(lsno, "9007199254740993", lsnoKorjataan)},
        {false, "1E400", {}, laskurista(lsno, "1E400", lsnoKorjataan)},
        {true, "9223372036854775808K", {}, laskurista(kuino, "9223372036854775808K", kuinoKorjataan)},
        {true, "1E400K", {}, laskurista(kuino, "1E400K", kuinoKorjataan)},
        // The largest number counted: no number after it is proposed.
        {false, "999999999999999", {},
         QStringLiteral("Seuraava vapaa laskunnumero olisi yli 15-numeroinen, eikä ohjelma voi laskea sitä. Kirjoita "
                        "laskulle vapaa numero, jossa on enintään 15 numeroa.")},
        {true, "999999999999999K", {},
         QStringLiteral("Seuraava vapaa kuitin numero olisi yli 15-numeroinen, eikä ohjelma voi laskea sitä. Kirjoita "
                        "kuitille vapaa numero, jossa on enintään 15 numeroa ja K.")},
        // No number in the counter: the database decides.
        {false, "abc", {"1", "2"}, {}},
        {false, "41", {"42", "43"}, {}},
        {false, "123456789012345", {"123456789012346", "123456789012347"}, {}},
        {true, "15K", {"16K", "17K"}, {}},
        {true, "123456789012345K", {"123456789012346K", "123456789012347K"}, {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.laskuri);
        tyhjennaKanta();
        const QString polku = t.kuitti ? kuino : lsno;
        QFile::remove(lsno);
        QFile::remove(kuino);
        kirjoitaTiedosto(polku, QByteArray(t.laskuri) + "\r\n");
        QStringList saatiin;
        for (int kerta = 0; kerta < 2; ++kerta) {
            const qsizetype laatikoita = forms::seams::shownBoxes().size();
            if (t.tallennetaan.isEmpty())
                forms::seams::expectMessage(t.laatikko + eiLaskua);
            const std::optional<QString> numero = tallennaUusi(t.kuitti);
            ASSERT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita + (t.tallennetaan.isEmpty() ? 1 : 0));
            if (numero)
                saatiin << *numero;
        }
        if (t.tallennetaan.isEmpty()) {
            EXPECT_TRUE(saatiin.isEmpty());
            EXPECT_EQ(forms::seams::shownBoxes().last().title, "Tallenna lasku");
            EXPECT_TRUE(tallennetut().isEmpty());
            EXPECT_EQ(lueTiedosto(polku), QByteArray(t.laskuri) + "\r\n");
        } else {
            EXPECT_EQ(saatiin, t.tallennetaan);
            EXPECT_EQ(tallennetut(), t.tallennetaan);
            EXPECT_EQ(lueTiedosto(polku), t.tallennetaan.last().toLatin1() + "\r\n");
        }
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
    }
}

TEST_F(Laskurilla, TheCounterBoxNamesTheFileItsTextAndWhatToDo)
{
    const QString lsno = yritysKansio() + QStringLiteral("lsno.oma");
    kirjoitaTiedosto(lsno, "1E400\r\n");
    forms::seams::expectMessage(QStringLiteral("Laskunumeroiden laskurista ") + lsno +
                                QStringLiteral(" (\"1E400\") ohjelma ei voi laskea seuraavaa numeroa: se laskee laskujen "
                                               "numerot enintään 15-numeroisina kokonaislukuina. Kirjoita tiedostoon "
                                               "viimeksi tallennetun laskun numero.\n\nLaskua ei tallennettu."));
    EXPECT_EQ(tallennaUusi(false), std::nullopt);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());

    // Mended, the next save numbers on from it.
    kirjoitaTiedosto(lsno, "100\r\n");
    EXPECT_EQ(tallennaUusi(false), std::optional<QString>(QStringLiteral("101")));
    EXPECT_TRUE(raportit.isEmpty());
}

// A number that came into the cell other than by typing (a stored
// invoice's, a file's) and that the counting cannot take is refused naming
// the field; so is one that would leave no number after it.
TEST_F(Laskurilla, ANumberInTheCellPastFifteenDigitsIsRefusedNamingTheField)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsno.oma"), "41\r\n");
    for (const char* numero : {"9007199254740993", "1E+15", "9.22337203685478E+18"}) {
        SCOPED_TRACE(numero);
        UusiLasku();
        Ots1Tiedot[0][1] = vb::Variant(QString::fromLatin1(numero));
        rivi(QString(), 1, 12.20);
        summat(12.20, 12.20);
        forms::seams::expectMessage(QStringLiteral("Laskun numero \"") + QString::fromLatin1(numero) +
                                    QStringLiteral("\" ei kelpaa: ohjelma laskee laskujen numerot enintään "
                                                   "15-numeroisina kokonaislukuina. Kirjoita kenttään Laskun numero "
                                                   "enintään 15-numeroinen kokonaisluku.\n\nLaskua ei tallennettu."));
        TallennaLaskuNyt();
        EXPECT_EQ(std::exchange(TallennusPeruttu, 0), -1);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(tallennetut().isEmpty());
        EXPECT_EQ(laskuri("lsno.oma"), "41");
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Another program saved the proposal and the numbers after it: the save
// moves on past them all, each step past the last, however large the
// number.
TEST_F(Laskurilla, AProposalTakenElsewhereMovesOnExactlyPastTheNumbersStored)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsno.oma"), "999999999999990\r\n");
    UusiLasku();
    ASSERT_EQ(Ots1Tiedot[0][1].toStringOr(), "999999999999991");
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    for (const char* muualla : {"999999999999991", "999999999999992"})
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Istunto) VALUES (?, ?, 'x')"),
                   {vb::Variant(QStringLiteral("9") + QString::fromLatin1(muualla).right(1)),
                    vb::Variant(QString::fromLatin1(muualla))});
    rivi(QString(), 1, 12.20);
    summat(12.20, 12.20);
    TallennaLaskuNyt();
    ASSERT_EQ(std::exchange(TallennusPeruttu, 0), 0);
    EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), "999999999999993");
    EXPECT_EQ(laskuri("lsno.oma"), "999999999999993");

    // None left after the largest counted: refused, named.
    for (const char* muualla : {"999999999999994", "999999999999995", "999999999999996", "999999999999997",
                                "999999999999998", "999999999999999"})
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Istunto) VALUES (?, ?, 'x')"),
                   {vb::Variant(QStringLiteral("8") + QString::fromLatin1(muualla).right(1)),
                    vb::Variant(QString::fromLatin1(muualla))});
    UusiLasku();
    ASSERT_EQ(Ots1Tiedot[0][1].toStringOr(), "999999999999994");
    rivi(QString(), 1, 12.20);
    summat(12.20, 12.20);
    forms::seams::expectMessage(QStringLiteral("Seuraava vapaa laskunnumero olisi yli 15-numeroinen, eikä ohjelma voi "
                                               "laskea sitä. Kirjoita laskulle vapaa numero, jossa on enintään 15 "
                                               "numeroa.\n\nLaskua ei tallennettu."));
    TallennaLaskuNyt();
    EXPECT_EQ(std::exchange(TallennusPeruttu, 0), -1);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(laskuri("lsno.oma"), "999999999999993");
    EXPECT_TRUE(raportit.isEmpty());
}
