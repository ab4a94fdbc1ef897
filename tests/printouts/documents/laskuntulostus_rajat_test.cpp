// A document its save would refuse never goes on paper: a stored order or
// delivery note whose rows another tool wrote past what the program holds
// as money, a typed document with a row at a VAT rate of no class, any
// document while the company's basic settings cannot be read or while the
// company folder may not be written in. Every road
// that would put it on paper or into a PDF refuses it as the save does,
// before anything is printed; the document stays in the window and its
// number is not given away. The same document at the limit prints, and so
// does one whose settings read again.

#include "printouts/documents/laskuntulostus.h"

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/rows/tuoterivi.h"
#include "orders/opening/pohjaksi.h"
#include "orders/saving/tilaustallennus.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "printouts/countercurrency/vastarahatulostus.h"
#include "printouts/documents/laskuntulostustesti.h"
#include "printouts/ownform/omalomake.h"
#include "support/kayttajanoikeudet.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

#include <sys/stat.h>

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

    // A typed document of the type ("lasku", "tilaus", ...) to customer
    // 100, numbered as the program proposes: a row of 10 net at each rate.
    void kirjoitettu(const QString& tyyppi, const QList<double>& alvit)
    {
        UusiLasku();
        AsiakirjaTyyppi = tyyppi;
        lasku->valitseTyyppinappi(tyyppi);
        AsetaValitunTyypinNumero();
        jet::Database rivit = lasku->datTuoterivit->Database();
        double yht = 0;
        for (const double alv : alvit) {
            const double vero = KaksDes(10 * alv / 100);
            rivit.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä, [a-hinta], [yhteensä mk], "
                                         "[netto mk], [alv %], [alv mk], [brutto mk]) "
                                         "VALUES ('Työ', 1, 10, 10, 10, ?, ?, ?)"),
                          {alv, vero, 10 + vero});
            yht += 10 + vero;
        }
        lasku->datTuoterivit->Refresh();
        summat(yht, yht);
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        Ots1Tiedot[1][1] = vb::Variant(QStringLiteral("1.3.2007"));
        LaskuaMuutettu = -1;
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
                 if (t.lomakeValitaan)
                     forms::seams::nextFile(t.oma);
                 t.lasku->cmdOmalomake->press();
             }},
            {"Tulosta > Omalomake",
             [](TulostusRajat& t) {
                 if (t.lomakeValitaan)
                     forms::seams::nextFile(t.oma);
                 t.lasku->mnuTulostaOmalomake->choose();
             }},
        };
    }

    QString oma;
    // A road refused before its file dialog chooses no own form.
    bool lomakeValitaan = true;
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

// Rows at -100, 7, 50 and 24,5 % among those of the classes, each told
// when typed: no road prints them at another class's rate, every road
// tells the first such rate in the save's words, and the number the
// program proposed stays its own for the document.
TEST_F(TulostusRajat, EveryRoadToPaperRefusesARowAtARateOfNoClassAndGivesNoNumberAway)
{
    const struct Tapaus {
        const char* tyyppi;
        QList<double> alvit;
        const char* kerrottu;
        const char* eiTulostettu;
    } tapaukset[] = {
        {"lasku", {22, -100, 7, 50, 24.5}, "-100", "laskua"},
        {"tilaus", {7}, "7", "tilausta"},
        {"kuitti", {8, 24.5}, "24,5", "kuittia"},
        {"lähete", {50, 17}, "50", "lähetettä"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tyyppi);
        kirjoitettu(QString::fromUtf8(t.tyyppi), t.alvit);
        const vb::Variant numero = Ots1Tiedot[0][1];
        const QString ehdotettu = EhdotettuLaskunnumero;
        const QString laskuri = fe_LueYksiRivi(yritysKansio() + QStringLiteral("lsno.oma"));
        for (const Tie& tie : tiet()) {
            SCOPED_TRACE(tie.nimi);
            forms::seams::expectMessage(QStringLiteral("Tuoterivin ALV-prosentti ") + QString::fromUtf8(t.kerrottu)
                                        + QStringLiteral(" ei kuulu mihinkään ALV-kantaan, eikä ")
                                        + QString::fromUtf8(t.eiTulostettu)
                                        + QStringLiteral(" tulostettu.\nALV-kannat ovat 22, 17, 8 ja 0 %. Lisää "
                                                         "ALV-kanta valitsemalla Määritä|Perustiedot."));
            tie.tulosta(*this);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_TRUE(p().jobs().empty());
            EXPECT_TRUE(p().recorded().empty());
            EXPECT_TRUE(pdft().isEmpty());
            EXPECT_EQ(tyorivit(), t.alvit.size());
            EXPECT_EQ(AsiakirjaTyyppi, QString::fromUtf8(t.tyyppi));
            EXPECT_EQ(Ots1Tiedot[0][1], numero);
            EXPECT_EQ(EhdotettuLaskunnumero, ehdotettu);
            EXPECT_EQ(lasku->TulostetaanVastarahassa, 0);
            EXPECT_EQ(Tulostus.TulostusKesken, 0);
        }
        EXPECT_EQ(fe_LueYksiRivi(yritysKansio() + QStringLiteral("lsno.oma")), laskuri);
        for (const char* taulu : {"Laskuotsikot", "Tilausotsikot", "Laheteotsikot"})
            EXPECT_EQ(maara(QString::fromLatin1(taulu)), 0) << taulu;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// perus.oma a folder, or saved by an editor with the UTF-8 mark before its
// 1252 letters: told once at the launch, and then every road to paper
// refuses in a box naming the file, before its offers, until the file
// reads again.
TEST_F(TulostusRajat, EveryRoadToPaperRefusesWhileTheBasicSettingsCannotBeRead)
{
    const QString perus = yritysKansio() + QStringLiteral("perus.oma");
    const QByteArray ehja = lueTiedosto(perus);
    ASSERT_TRUE(ehja.contains("\xC4")) << "the settings hold 1252 letters";
    const QString nimi = QFileInfo(perus).absoluteFilePath();
    kirjoitettu(QStringLiteral("lasku"), {22, 8});
    const vb::Variant numero = Ots1Tiedot[0][1];
    const QString ehdotettu = EhdotettuLaskunnumero;
    lomakeValitaan = false;
    const std::function<void()> vauriot[] = {
        [&] {
            QFile::remove(perus);
            ASSERT_TRUE(QDir().mkpath(perus));
        },
        [&] { kirjoitaTiedosto(perus, "\xEF\xBB\xBF" + ehja); },
    };
    int kerrottu = 0;
    for (const auto& vahingoita : vauriot) {
        SCOPED_TRACE(kerrottu);
        // Whole first: a failure is told again once the file has read.
        QDir(perus).removeRecursively();
        kirjoitaTiedosto(perus, ehja);
        ASSERT_FALSE(Perustieto(QStringLiteral("NIMI")).isEmpty());
        vahingoita();
        // The launch tells it once and entry goes on.
        forms::seams::expectMessage(QStringLiteral("Ohjelma jatkaa ilman tiedoston asetuksia."));
        EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QString());
        for (const Tie& tie : tiet()) {
            SCOPED_TRACE(tie.nimi);
            const int ennen = int(forms::seams::shownBoxes().size());
            forms::seams::expectMessage(QStringLiteral("\n\nLaskua ei tulostettu, koska yrityksen perustietoja ei "
                                                       "voi lukea. Korjaa tiedosto tai palauta se varmuuskopiosta."));
            tie.tulosta(*this);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            ASSERT_EQ(forms::seams::shownBoxes().size(), ennen + 1);
            EXPECT_TRUE(forms::seams::shownBoxes().last().prompt.startsWith(
                QStringLiteral("Asetustiedostoa ") + nimi + QStringLiteral(" ei voi lukea.\n")));
            EXPECT_TRUE(p().jobs().empty());
            EXPECT_TRUE(pdft().isEmpty());
            EXPECT_EQ(tyorivit(), 2);
            EXPECT_EQ(Ots1Tiedot[0][1], numero);
            EXPECT_EQ(EhdotettuLaskunnumero, ehdotettu);
        }
        ++kerrottu;
    }
    EXPECT_EQ(lueTiedosto(perus), "\xEF\xBB\xBF" + ehja) << "the file is left as it is";

    // Read whole again, the document prints.
    kirjoitaTiedosto(perus, ehja);
    forms::seams::expectMessage(HyvaksymisKysymys(Tulostusajo::Lasku), forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tyot(), 1);
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
    EXPECT_TRUE(raportit.isEmpty());
}

// A counter the save cannot count from, and a number in the cell it cannot
// count: a paper would carry a number no save stores. Every road refuses
// in the save's words before anything is printed.
TEST_F(TulostusRajat, EveryRoadToPaperRefusesANumberOrCounterItsSaveCannotCount)
{
    const QString lsno = yritysKansio() + QStringLiteral("lsno.oma");
    const struct {
        const char* laskuri;
        const char* numero; // none: as proposed
        QString syy;
    } tapaukset[] = {
        {"9223372036854775808", nullptr,
         QStringLiteral("Laskunumeroiden laskurista ") + lsno +
             QStringLiteral(" (\"9223372036854775808\") ohjelma ei voi laskea seuraavaa numeroa: se laskee laskujen "
                            "numerot enintään 15-numeroisina kokonaislukuina. Kirjoita tiedostoon viimeksi tallennetun "
                            "laskun numero.")},
        {"41", "9007199254740993",
         QStringLiteral("Laskun numero \"9007199254740993\" ei kelpaa: ohjelma laskee laskujen numerot enintään "
                        "15-numeroisina kokonaislukuina. Kirjoita kenttään Laskun numero enintään 15-numeroinen "
                        "kokonaisluku.")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.laskuri);
        kirjoitaTiedosto(lsno, QByteArray(t.laskuri) + "\r\n");
        kirjoitettu(QStringLiteral("lasku"), {22});
        if (t.numero)
            Ots1Tiedot[0][1] = vb::Variant(QString::fromLatin1(t.numero));
        const vb::Variant numero = Ots1Tiedot[0][1];
        for (const Tie& tie : tiet()) {
            SCOPED_TRACE(tie.nimi);
            forms::seams::expectMessage(t.syy + QStringLiteral("\nLaskua ei tulostettu."));
            const qsizetype ennen = forms::seams::shownBoxes().size();
            tie.tulosta(*this);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_EQ(forms::seams::shownBoxes().size(), ennen + 1);
            EXPECT_TRUE(p().jobs().empty());
            EXPECT_TRUE(p().recorded().empty());
            EXPECT_TRUE(pdft().isEmpty());
            EXPECT_EQ(Ots1Tiedot[0][1], numero);
            EXPECT_EQ(Tulostus.TulostusKesken, 0);
        }
        EXPECT_EQ(lueTiedosto(lsno), QByteArray(t.laskuri) + "\r\n");
        EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// A company folder the program may not write in (a read-only share, told
// once at the launch): a typed invoice accepted on paper would carry a
// number its save then refuses, and the next invoice would get it too.
// Every road refuses before anything is printed, in the save's words; the
// number stays the document's. With the rights back it prints, and
// accepted it is stored under that number. Root passes every permission
// check, so the rights are a user's (KayttajanOikeudet).
TEST_F(TulostusRajat, EveryRoadToPaperRefusesWhileTheCompanyFolderCannotBeWritten)
{
    const QString kansio = QDir::cleanPath(yritysKansio());
    kirjoitettu(QStringLiteral("lasku"), {22, 8});
    const vb::Variant numero = Ots1Tiedot[0][1];
    const QString ehdotettu = EhdotettuLaskunnumero;
    const QString laskuri = fe_LueYksiRivi(yritysKansio() + QStringLiteral("lsno.oma"));
    const QByteArray kanta = lueTiedosto(LaskutusTietokannanPolku);
    {
        struct Suljettu {
            QByteArray kansio;
            explicit Suljettu(const QString& k) : kansio(QFile::encodeName(k)) { ::chmod(kansio.constData(), 0555); }
            ~Suljettu() { ::chmod(kansio.constData(), 0755); }
        } suljettu(kansio);
        const testtuki::KayttajanOikeudet kayttajana;
        for (const Tie& tie : tiet()) {
            SCOPED_TRACE(tie.nimi);
            forms::seams::expectMessage(QStringLiteral("Kansioon ") + kansio
                                        + QStringLiteral(" ei ole kirjoitusoikeutta, eikä laskua tulostettu."));
            const qsizetype ennen = forms::seams::shownBoxes().size();
            tie.tulosta(*this);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_EQ(forms::seams::shownBoxes().size(), ennen + 1);
            EXPECT_TRUE(p().jobs().empty());
            EXPECT_TRUE(p().recorded().empty());
            EXPECT_TRUE(pdft().isEmpty());
            EXPECT_EQ(tyorivit(), 2);
            EXPECT_EQ(Ots1Tiedot[0][1], numero);
            EXPECT_EQ(EhdotettuLaskunnumero, ehdotettu);
            EXPECT_EQ(lasku->TulostetaanVastarahassa, 0);
            EXPECT_EQ(Tulostus.TulostusKesken, 0);
        }
        EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString();
    }
    EXPECT_EQ(fe_LueYksiRivi(yritysKansio() + QStringLiteral("lsno.oma")), laskuri);
    EXPECT_EQ(lueTiedosto(LaskutusTietokannanPolku), kanta);

    // The rights back: printed and accepted, stored under its own number.
    forms::seams::expectMessage(HyvaksymisKysymys(Tulostusajo::Lasku), forms::vbYes);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tyot(), 1);
    ASSERT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot")).toStringOr(), numero.toStringOr());
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
