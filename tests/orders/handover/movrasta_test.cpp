// The delivery note the sibling order-handling program hands over in
// "~mv2kl.tmp" beside the customer card file: the button, the missing
// file's message, the note loaded as a new one under the sibling's number
// with its marker, the file left as it was, and the save it leads to.

#include "orders/handover/movrasta.h"

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "orders/saving/tilaustallennus.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "registers/counters/tilasto.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kansiot.h"
#include "support/raportit.h"

#include <QCryptographicHash>
#include <QDir>

using namespace kolvek;
using namespace testtuki;

namespace {

// Puts the sibling's hand-over file next to the shared customer card file and gives the tests the
// means to fill it and to see that it stays untouched. A test makes the file with luoSiirto(),
// adds notes with siirtolahete(), takes tiiviste() once the last note is written, presses the
// button of the entry window and compares the hash again. The loaded rows are read back from the
// window's own work table with tyorivit().
class Sisarohjelma : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkeMovrasta();
        se_KytkeTilaustallennus();
        // The question about unsaved changes comes through this hook. The tests expect it before a
        // second load and when the window is left.
        TarkistaTallennus.aseta(&TarkistaTallennusNyt);
        // The sibling and invoicing share the customer card file's folder.
        kansio = yritysKansio() + QStringLiteral("yhteinen");
        ASSERT_TRUE(QDir().mkpath(kansio));
        ASSERT_TRUE(vb::copyFile(asiakaskortisto(), kansio + QStringLiteral("/asiakkaat.zoc"), false));
        // The place of the hand-over file follows from this setting: the program is expected to
        // look for it in the folder of the customer card file, which is where siirto() points.
        asetaPerustieto(QStringLiteral("ASIAKKAAT"), kansio + QStringLiteral("/asiakkaat.zoc"));
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        // Ten pieces of each product in stock and none in "Menossa kpl", so a save that lowered
        // the stock by a row of one piece would show as 9.
        for (const char* t : {"1", "2", "3"})
            lisaaTuote(QString::fromLatin1(t), 10, 0);
    }

    QString siirto() const { return kansio + QStringLiteral("/~mv2kl.tmp"); }

    // The hand-over file as the sibling writes it: the billing database's
    // delivery-note tables, made through the database layer.
    void luoSiirto()
    {
        // The new database is closed at once; LuoLahetetaulut then works on it by its path.
        jet::CreateDatabase(siirto(), JetKieliasetus).Close();
        ASSERT_TRUE(LuoLahetetaulut(siirto()));
    }
    // Writes one header and one row per entry of jarjestykset, the entry being the row's
    // Järjestys. Product number and name count the order of insertion instead: {"2", "1"} for note
    // 12 gives the row 12/1 with Järjestys 2 and the row 12/2 with Järjestys 1, so the names show
    // which of the two orders a reader followed.
    void siirtolahete(const QString& numero, const QString& lisatieto6, const QStringList& jarjestykset)
    {
        jet::Database db = jet::OpenDatabase(siirto());
        // The delivery customer 200 differs from the invoiced customer 100, so that a mix-up of
        // the two fields shows. The session 'MV' is looked for later in PohjanIstunto.
        db.Execute(QStringLiteral("INSERT INTO Laheteotsikot (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                  "Laskutusnimi, Toimitusasno, Maksuehto, Viitteenne, Lisätieto6, Loppusumma) "
                                  "VALUES ('MV', ?, '20.2.2007', '100', 'Virta Oy', '200', '7 vrk netto', 'Tilaus 5', "
                                  "?, 0)"),
                   {numero, lisatieto6});
        int n = 0;
        for (const QString& j : jarjestykset) {
            ++n;
            // The amounts agree with each other: 10 net and 22 % tax of 2.2 make 12.2 gross.
            // Ordered (2) and delivered (1) differ on purpose of telling the columns apart.
            db.Execute(QStringLiteral("INSERT INTO Laheterivit (Istunto, Laskuntunniste, Tuotenumero, Nimike, Määrä, "
                                      "Tilattu, Toimitettu, [a-hinta], [yhteensä mk], [netto mk], [alv %], [alv mk], "
                                      "[brutto mk], Järjestys) "
                                      "VALUES ('MV', ?, ?, ?, 1, 2, 1, 12.2, 12.2, 10, 22, 2.2, 12.2, ?)"),
                       {numero, QString::number(n), numero + QStringLiteral("/") + QString::number(n), j});
        }
    }

    QStringList tyorivit() const
    {
        QStringList r;
        // There is no ORDER BY: the names come as the work table yields them, so the expected
        // lists also check the order in which the rows were loaded.
        jet::Recordset rs = lasku->datTuoterivit->Database().OpenRecordset(QStringLiteral("SELECT Nimike FROM Tuoterivit"),
                                                                            jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(0).Value().toStringOr();
        return r;
    }
    // Hashes the whole file, so that a changed byte anywhere in it shows, not only a changed note.
    QByteArray tiiviste() const { return QCryptographicHash::hash(lueTiedosto(siirto()), QCryptographicHash::Sha256); }
    // Column 1 of a header grid holds the value; column 0 holds the caption, such as
    // "Lähetenumero".
    static QString solu(const Otsikkotiedot& taulu, int rivi) { return taulu.at(rivi).at(1).toStringOr(); }

    QString kansio;
};

TEST_F(Sisarohjelma, WithoutTheFileTheButtonSaysWhereItLookedAndChangesNothing)
{
    rivi(QStringLiteral("3"), 1, 12.2);
    // Cleared after the row is added, so that the check below sees only what the button itself
    // does to the flag.
    LaskuaMuutettu = 0;
    const QString tyyppi = AsiakirjaTyyppi;
    forms::seams::expectMessage(QStringLiteral("Tiedostoa ") + siirto() +
                                QStringLiteral(" ei ole olemassa.\nPaina ensin Kolvek Tilaustenkäsittelyssä "
                                               "lähetteen auki ollessa Laskutukseen-painiketta.\nTai määrittele "
                                               "perustietoihin asiakaskortistoksi tilaustenkäsittelyn tietokanta."));
    lasku->cmdTilaustenkasittelysta->press();
    // Exactly one box: the missing file's message, with no question about the row already in the
    // window.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(tyorivit(), QStringList({"Rivi 3"}));
    EXPECT_EQ(AsiakirjaTyyppi, tyyppi);
    EXPECT_EQ(LaskuaMuutettu, 0);
    // Looking for the file must not leave an empty database behind, which the next press would
    // take for a hand-over.
    EXPECT_FALSE(vb::fileExists(siirto()));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Sisarohjelma, TheFirstNoteLoadsAsANewNoteUnderTheSiblingsNumberAndItsSaveCountsTheNumber)
{
    luoSiirto();
    // Note 12 is written first and is the one that must be loaded; note 57 has to stay out of the
    // window. The rows of 12 are written against their Järjestys.
    siirtolahete(QStringLiteral("12"), SisarohjelmanMerkki, {QStringLiteral("2"), QStringLiteral("1")});
    siirtolahete(QStringLiteral("57"), QString(), {QStringLiteral("1")});
    // Taken after the last write of the test itself, so that a difference later comes from the
    // program.
    const QByteArray ennen = tiiviste();
    // The window held a note opened from the billing database.
    PohjanaLahete = QStringLiteral("4");
    PohjanaTilaus = QStringLiteral("8");
    // -1 is True here. Loading has to bring this to 0 and empty the two numbers above, or the
    // hand-over would pass for an edit of the note that was open before.
    MuokataanTallennettua = -1;

    // The second round loads the same note over the first one and must end in the same state, for
    // example with two work rows and not four.
    for (int kerta = 1; kerta <= 2; ++kerta) {
        SCOPED_TRACE(kerta);
        // The note loaded before is marked changed: asked about before the
        // next one replaces it.
        if (kerta == 2)
            forms::seams::expectMessage(QStringLiteral("Lähetettä ei ole tallennettu viimeisimpien muutosten jälkeen. "
                                                       "Tallennetaanko ennen poistumista?"),
                                        forms::vbNo);
        lasku->cmdTilaustenkasittelysta->press();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // Sorted by Järjestys: 12/2 has 1 and 12/1 has 2.
        EXPECT_EQ(tyorivit(), QStringList({"12/2", "12/1"}));
        EXPECT_EQ(Ots1Tiedot[0][0].toStringOr(), "Lähetenumero");
        EXPECT_EQ(solu(Ots1Tiedot, 0), "12");
        EXPECT_EQ(solu(Ots1Tiedot, 1), "20.2.2007");
        EXPECT_EQ(solu(Ots2Tiedot, 0), "Tilaus 5");
        // The marker travels in Lisätieto6. Note 57 was written with an empty one, so this also
        // tells the two notes apart.
        EXPECT_EQ(solu(Ots4Tiedot, 2), SisarohjelmanMerkki);
        EXPECT_EQ(lasku->txtAsno->text(), "100");
        EXPECT_EQ(lasku->txtToimAsno->text(), "200");
        EXPECT_EQ(AsiakirjaTyyppi, "lähete");
        EXPECT_TRUE(lasku->optLahete->value());
        EXPECT_EQ(PohjanaLahete, "");
        EXPECT_EQ(PohjanaTilaus, "");
        EXPECT_EQ(MuokataanTallennettua, 0);
        // PohjanLaskuntunniste and PohjanIstunto name the note inside the hand-over file, whereas
        // the similarly named PohjanaLahete, checked above, must be empty.
        EXPECT_EQ(PohjanLaskuntunniste, "12");
        EXPECT_EQ(PohjanIstunto, "MV");
        EXPECT_EQ(PohjanaLahetteenPaiva, "20.2.2007");
        // The note counts as changed as soon as it is loaded, because the billing database does
        // not hold it yet. The question in the second round and the one on leaving the window both
        // depend on this.
        EXPECT_EQ(LaskuaMuutettu, -1);
        EXPECT_EQ(tiiviste(), ennen) << "the hand-over file is only read";
        EXPECT_TRUE(raportit.isEmpty());
    }
    if (const QString kuvat = kuvaKansio(QStringLiteral("movrasta")); !kuvat.isEmpty())
        forms::seams::screenshot(lasku, kuvat + QStringLiteral("frmLasku.png"));

    // Leaving the window asks to save the note, under the sibling's number.
    // The sibling took the goods out of stock already: a note that lowers
    // the stock here does not lower it again.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("varavahe.oma"), "optLahetteesta = True\r\n");
    forms::seams::expectMessage(QStringLiteral("Lähetettä ei ole tallennettu viimeisimpien muutosten jälkeen. "
                                               "Tallennetaanko ennen poistumista?"),
                                forms::vbYes);
    forms::seams::expectInput(QStringLiteral("Millä nimellä lähete tallennetaan?"), QStringLiteral("12"));
    forms::Unload(lasku);
    // The scripted answer alone would not show what was proposed; the box's default text proves
    // that the program itself offered 12.
    EXPECT_EQ(forms::seams::shownBoxes().last().defaultText, "12");
    // The save must also record 12 as the greatest delivery note number used.
    EXPECT_EQ(fe_LueIniHiljaa(yritysKansio() + QStringLiteral("lahete.oma"), QString(),
                              QStringLiteral("SUURIN KÄYTETTY LÄHETENUMERO")),
              "12");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Lisätieto6 FROM Laheteotsikot WHERE Laskuntunniste = '12'")).toStringOr(),
              SisarohjelmanMerkki);
    // Two rows are those of note 12; the row of note 57 never reached the billing database.
    EXPECT_EQ(maara(QStringLiteral("Laheterivit")), 2);
    // Both rows have the quantity 1, so stock taken out a second time would leave 9.
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 10);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("2"), QStringLiteral("Varastossa kpl")), 10);
    EXPECT_EQ(tiiviste(), ennen);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Sisarohjelma, ASiblingsNumberTakenAlreadyIsAskedAboutNotMovedOn)
{
    luoSiirto();
    siirtolahete(QStringLiteral("12"), SisarohjelmanMerkki, {QStringLiteral("1")});
    ASSERT_TRUE(LuoLahetetaulut());
    // Customer 300 marks the note already stored, as the one handed over belongs to customer 100.
    jet::OpenDatabase(LaskutusTietokannanPolku)
        .Execute(QStringLiteral("INSERT INTO Laheteotsikot (Laskuntunniste, Asiakasnumero) VALUES ('12', '300')"));
    // The window had proposed 12 for a new note of its own.
    EhdotettuLaskunnumero = QStringLiteral("12");
    lasku->cmdTilaustenkasittelysta->press();
    forms::seams::expectInput(QStringLiteral("Millä nimellä lähete tallennetaan?"), QStringLiteral("12"));
    forms::seams::expectMessage(QStringLiteral("Lähete '12' on jo levyllä. Tallennetaanko vanhan päälle?"),
                                forms::vbCancel);
    // The save is called directly instead of by leaving the window. The answer 12 meets the stored
    // note 12, which must lead to the overwrite question and not to another number.
    TallennaLaheteNyt();
    EXPECT_EQ(TallennusPeruttu, -1);
    // Customer 300 shows that the old header was not overwritten, and the count of one below that
    // the note was not stored under another number either.
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Asiakasnumero FROM Laheteotsikot WHERE Laskuntunniste = '12'")).toStringOr(),
              "300");
    EXPECT_EQ(maara(QStringLiteral("Laheteotsikot")), 1);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Sisarohjelma, AFileWithoutANoteIsReportedAndLeftAsItWas)
{
    // The tables exist but hold no rows, which is a different case from the missing file: it ends
    // in an error report, not in a message.
    luoSiirto();
    const QByteArray ennen = tiiviste();
    lasku->cmdTilaustenkasittelysta->press();
    ASSERT_EQ(raportit.size(), 1);
    // A report line reads error number, place and procedure, separated by bars.
    EXPECT_EQ(raporttirivi(raportit.front()), "5006|MovrastaTuominen|PohjaksiLaheteMovrasta");
    EXPECT_EQ(tiiviste(), ennen);
}

} // namespace
