// A stored order or delivery note whose rows another tool wrote past what
// the program holds as money, opened in the invoice window: every road
// that would put it on paper or into a PDF refuses it as the save does,
// before anything is printed, and the document stays in the window. The
// same document at the limit prints.

#include "printouts/documents/laskuntulostus.h"

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/rows/tuoterivi.h"
#include "orders/opening/pohjaksi.h"
#include "orders/saving/tilaustallennus.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "printouts/countercurrency/vastarahatulostus.h"
#include "printouts/documents/laskuntulostustesti.h"
#include "printouts/ownform/omalomake.h"

#include <QDir>
#include <functional>

using namespace kolvek;

namespace {

class TulostusRajat : public testtuki::LaskuntulostusTesti {
protected:
    void SetUp() override
    {
        LaskuntulostusTesti::SetUp();
        se_KytkeTilaustallennus();
        se_KytkeVastarahatulostus();
        se_KytkeOmalomaketulostus();
        ASSERT_TRUE(LuoTilaustaulut());
        ASSERT_TRUE(LuoLahetetaulut());
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        const QByteArray sisalto = "@NIMIKE(*)\n" + QByteArray(69, ' ') + "#LOPPUSUMMA\nloppu\n";
        for (const char* nimi : {"lasku.lom", "tilaus.lom", "lahete.lom"})
            lomake(sisalto, QString::fromLatin1(nimi));
        oma = lomake(sisalto, QStringLiteral("oma.lom"));
    }

    struct Rivi {
        double ahinta, brutto;
    };
    // A stored order ("12") or note ("4") as another tool wrote it: one
    // product a row, each row a piece at its unit price and gross amount,
    // without VAT.
    void tallennettu(bool tilaus, const QList<Rivi>& rivit)
    {
        const QString numero = tilaus ? QStringLiteral("12") : QStringLiteral("4");
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                  "Laskutusnimi, Maksuehto, Eräpäivä, [Ale %], [Ale mk], Loppusumma) VALUES "
                                  "('28.2.2007 9:00:00', ?, '20.2.2007', '100', 'Virta Oy', '7 vrk netto', "
                                  "'27.2.2007', 0, 0, 0)")
                       .arg(tilaus ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot")),
                   {numero});
        int n = 0;
        for (const Rivi& r : rivit) {
            ++n;
            db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Tuotenumero, Nimike, Määrä, "
                                      "[a-hinta], [yhteensä mk], [netto mk], [alv %], [alv mk], [brutto mk], "
                                      "[Järjestys]) VALUES ('28.2.2007 9:00:00', ?, ?, ?, 1, ?, ?, ?, 0, 0, ?, ?)")
                           .arg(tilaus ? QStringLiteral("Tilausrivit") : QStringLiteral("Laheterivit")),
                       {numero, QString::number(n), QStringLiteral("Rivi ") + QString::number(n), r.ahinta,
                        r.brutto, r.brutto, r.brutto, n});
        }
    }
    void avaa(bool tilaus)
    {
        if (tilaus)
            PohjaksiTilaus(QStringLiteral("12"), 0);
        else
            PohjaksiLahete(QStringLiteral("4"), 0);
    }

    int tyorivit() const
    {
        return int(arvo(tilapaisKansio() + QStringLiteral("trividb.tmp"), QStringLiteral("SELECT Count(*) FROM Tuoterivit"))
                       .toDoubleOr(-1));
    }
    QStringList pdft() const { return QDir(pdfKansio()).entryList(QDir::Files); }

    // The window's roads to paper, each as the user takes it.
    struct Tie {
        const char* nimi;
        std::function<void(TulostusRajat&)> tulosta;
    };
    static QList<Tie> tiet()
    {
        return {
            {"the print button", [](TulostusRajat& t) { t.lasku->cmdTulosta->press(); }},
            {"Tulosta > Lasku/kuitti/tilaus/lähete", [](TulostusRajat& t) { t.lasku->mnuTulostaLasku->choose(); }},
            {"Tiedosto > Tulosta", [](TulostusRajat& t) { t.lasku->mnuTiedostoTulosta->choose(); }},
            {"the other currency's button", [](TulostusRajat& t) { t.lasku->cmdTulostaVr->press(); }},
            {"a # in the payment term",
             [](TulostusRajat& t) {
                 const vb::Variant ehto = Ots1Tiedot[2][1];
                 Ots1Tiedot[2][1] = vb::Variant(QStringLiteral("7 vrk netto #"));
                 t.lasku->cmdTulosta->press();
                 Ots1Tiedot[2][1] = ehto;
             }},
            {"the own form's button",
             [](TulostusRajat& t) {
                 forms::seams::nextFile(t.oma);
                 t.lasku->cmdOmalomake->press();
             }},
            {"Tulosta > Omalomake",
             [](TulostusRajat& t) {
                 forms::seams::nextFile(t.oma);
                 t.lasku->mnuTulostaOmalomake->choose();
             }},
        };
    }

    QString oma;
};

const QString Raja = QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla enintään "
                                    "922 337 203 685 477.");

TEST_F(TulostusRajat, EveryRoadToPaperRefusesADocumentPastTheMoneyRangeAndLeavesItInTheWindow)
{
    enum Tyyppi { Lasku, Tilaus, Lahete };
    const struct Tapaus {
        bool tilaus;
        QList<Rivi> rivit;
        const char* kerrottu; // when opened
        Tyyppi tulostetaan;
        const char* eiTulostettu;
    } tapaukset[] = {
        {true, {{12.2, 12.2}, {1e308, 12.2}}, " tuoterivi 2", Tilaus, "Tilausta"},
        {true, {{12.2, 12.2}, {1e308, 12.2}}, " tuoterivi 2", Lasku, "Laskua"},
        {false, {{12.2, -1e308}}, " tuoterivi 1", Lahete, "Lähetettä"},
        {true, {{5e14, 5e14}, {5e14, 5e14}}, " tuoterivien summat", Tilaus, "Tilausta"},
        {false, {{5e14, 5e14}, {5e14, 5e14}}, " tuoterivien summat", Lasku, "Laskua"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.kerrottu) + " " + t.eiTulostettu);
        tallennettu(t.tilaus, t.rivit);
        forms::seams::expectMessage((t.tilaus ? QStringLiteral("Tilauksen 12") : QStringLiteral("Lähetteen 4"))
                                    + QString::fromUtf8(t.kerrottu) + QStringLiteral(": ") + Raja
                                    + QStringLiteral("\nKorjaa se ennen tallentamista."));
        avaa(t.tilaus);
        if (t.tulostetaan == Lasku)
            lasku->optLasku->setValue(true);
        const QString tyyppi = AsiakirjaTyyppi;
        for (const Tie& tie : tiet()) {
            SCOPED_TRACE(tie.nimi);
            forms::seams::expectMessage(Raja + u'\n' + QString::fromUtf8(t.eiTulostettu)
                                        + QStringLiteral(" ei tulostettu."));
            tie.tulosta(*this);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_TRUE(p().jobs().empty());
            EXPECT_TRUE(pdft().isEmpty());
            EXPECT_EQ(tyorivit(), t.rivit.size());
            EXPECT_EQ(AsiakirjaTyyppi, tyyppi);
            EXPECT_EQ(lasku->TulostetaanVastarahassa, 0);
            EXPECT_EQ(Tulostus.TulostusKesken, 0);
        }
        EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
        EXPECT_EQ(maara(t.tilaus ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot")), 1);
        EXPECT_TRUE(raportit.isEmpty());
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const char* taulu : {"Tilausotsikot", "Tilausrivit", "Laheteotsikot", "Laheterivit"})
            db.Execute(QStringLiteral("DELETE * FROM [") + QString::fromLatin1(taulu) + u']');
    }
}

TEST_F(TulostusRajat, TheSameDocumentAtTheLimitPrintsOnEveryRoad)
{
    tallennettu(true, {{922337203685477, 922337203685477}});
    avaa(true);
    ASSERT_TRUE(forms::seams::shownBoxes().isEmpty());
    int tulostettu = 0;
    for (const Tie& tie : tiet()) {
        SCOPED_TRACE(tie.nimi);
        // The menus' own form asks nothing after its print.
        if (qstrcmp(tie.nimi, "Tulosta > Omalomake") != 0)
            forms::seams::expectMessage(QStringLiteral("Tallennetaanko tilaus?"), forms::vbNo);
        tie.tulosta(*this);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(tyot(), ++tulostettu);
        EXPECT_EQ(tyorivit(), 1);
    }
    EXPECT_EQ(pdft().size(), tiet().size());
    // The total at the limit on every page but the other currency's.
    EXPECT_EQ(tekstit(QStringLiteral("922337203685477,00")).size(), tiet().size() - 2);
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
