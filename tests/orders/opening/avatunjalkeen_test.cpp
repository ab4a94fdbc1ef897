// A document opened into the entry window from another file (an order, a
// delivery note, one handed over by the order program, an old invoice, a
// credit note, the notes of a collective run) leaves that file attached to
// nothing: the rows' work database takes no lock of the billing database
// along with its own, so the writes that follow (the text import, a serial
// run, a save, a collective run, a transfer import of notes) never wait on
// the program's own lock as on another workstation's, and none of them
// leaves a file attached that the next write would have to lock.

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/oldinvoices/vanhalasku.h"
#include "invoicing/transfer/siirtotietokanta.h"
#include "orders/collective/frmLaskutuslisa.h"
#include "orders/collective/kerailylaskutus.h"
#include "orders/handover/movrasta.h"
#include "orders/opening/pohjaksi.h"
#include "orders/serial/sarjalaskutus.h"
#include "orders/textimport/tuontitesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/connection.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "support/raportit.h"

#include <functional>

using namespace kolvek;
using namespace testtuki;

namespace {

// The run's messages are matched by their text, so these two must change together with the prompts
// of the collective run. The first is answered with Yes, the second is only shown.
const QString Kerailyyn = QStringLiteral("Luonko kaikista lähetteistä asiakaskohtaiset laskut kovalevylle?");
const QString KerailyValmis = QStringLiteral(
    "Laskut ovat kovalevyllä. Voit tarkastella niitä toiminnolla Tiedosto|Avaa vanha lasku ja tulostaa niitä "
    "yksitellen tai kerralla toiminnolla Tiedosto|Tulostaeräajona.");

// Fixture for one pattern repeated in every test: open a document by some road, clear the window,
// then write. The tests below supply only the write; the roads, the handle counts and the checks
// on messages and reports are kept in jokaisenAvauksenJalkeen.
class AvatunJalkeen : public TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        se_KytkeKerailylaskutus();
        se_KytkeSarjalaskutus();
        // No user is there to close this form, so the driver presses OK whenever a collective run
        // shows it modally.
        forms::seams::setModalDriver(QStringLiteral("frmLaskutuslisa"), [](forms::Form& f) {
            static_cast<frmLaskutuslisa&>(f).cmdOK->press();
        });
        lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"),
                    QStringLiteral("Oulu"));
        // Product 1 costs 2.5 without tax at 22 %, thus 3.05 with it. The sums expected in the
        // tests follow from this card.
        lisaaHinnoiteltuTuote(QStringLiteral("1"), QStringLiteral("Mutteri"), 2.5, QStringLiteral("22"));
        ASSERT_TRUE(LuoTilaustaulut());
        ASSERT_TRUE(LuoLahetetaulut());
    }

    // A stored order or note (or one in another file) of card 100 with one
    // row of product 1.
    static void asiakirja(const QString& kanta, const QString& otsikot, const QString& rivit, const QString& numero)
    {
        // The path is a parameter because the same document is stored both in the billing database
        // and in a file handed over. Header and row are joined by the identifier, bound as a
        // parameter, while the table name has to be put into the text. The amounts agree with each
        // other: 10 net and 2.2 tax make 12.2.
        jet::Database db = jet::OpenDatabase(kanta);
        db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                  "Laskutusnimi, Maksuehto, Loppusumma) VALUES ('vanha', ?, '20.2.2007', '100', "
                                  "'Virta Oy', '14 vrk netto', 12.2)")
                       .arg(otsikot),
                   {numero});
        db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Tuotenumero, Nimike, Määrä, [a-hinta], "
                                  "[yhteensä mk], [netto mk], [alv %], [alv mk], [brutto mk], Järjestys) VALUES "
                                  "('vanha', ?, '1', 'Mutteri', 1, 12.2, 12.2, 10, 22, 2.2, 12.2, 1)")
                       .arg(rivit),
                   {numero});
    }

    void lahete(const QString& numero)
    {
        asiakirja(LaskutusTietokannanPolku, QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"), numero);
    }

    QString tallennettuLasku()
    {
        // The opening functions take the identifier, not the invoice number, so it is read back
        // after the save. Number 7 finds a single invoice because the tables are emptied before
        // each road.
        tallennaVirranLasku(QStringLiteral("7"), {{QStringLiteral("1"), 1, 12.2}});
        return lasku_(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = '7'")).toStringOr();
    }

    void kerailylaskuta()
    {
        // Both expectations are set before the run, which shows its messages while it is under
        // way. One that never appears stays pending and fails the check made after the write.
        forms::seams::expectMessage(Kerailyyn, forms::vbYes);
        forms::seams::expectMessage(KerailyValmis);
        KerailylaskutaNyt();
    }

    // The handles the program has on the billing database, none of them in
    // a transaction.
    static int kahvat()
    {
        const jet::sql::FileHold h = jet::sql::holdOn(LaskutusTietokannanPolku);
        // Checked at each count, so a transaction left open by an opening or by a write fails here
        // even if the number of handles is right.
        EXPECT_EQ(h.reading + h.writing, 0);
        return h.handles;
    }

    // Each road that opens a document into the window, followed by the
    // write, which checks what it wrote.
    void jokaisenAvauksenJalkeen(const std::function<void()>& kirjoita)
    {
        // The roads are built as lambdas so that each prepares its own document just before
        // opening it, after the tables have been emptied. An ASSERT that fails inside one leaves
        // only that lambda, and the loop goes on to its checks.
        const struct {
            const char* nimi;
            std::function<void()> avaa;
        } avaukset[] = {
            {"an order", [] {
                 asiakirja(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"),
                           QStringLiteral("12"));
                 PohjaksiTilaus(QStringLiteral("12"), 0);
             }},
            {"a delivery note", [this] {
                 lahete(QStringLiteral("4"));
                 PohjaksiLahete(QStringLiteral("4"), 0);
             }},
            {"a note handed over", [this] {
                 const QString siirto = yritysKansio() + QStringLiteral("~mv2kl.tmp");
                 QFile::remove(siirto);
                 // The new file is closed at once, since a handle kept here would be counted below
                 // as one the opening had left. The note tables are then created in this file
                 // instead of the billing database.
                 jet::CreateDatabase(siirto, JetKieliasetus).Close();
                 ASSERT_TRUE(LuoLahetetaulut(siirto));
                 asiakirja(siirto, QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"),
                           QStringLiteral("9"));
                 PohjaksiLaheteMovrasta(siirto);
                 // The test holds no connection of its own to this file, so the count must be
                 // exactly zero, unlike that of the billing database, which is compared with a
                 // baseline.
                 EXPECT_EQ(jet::sql::holdOn(siirto).handles, 0) << "the order program's file is let go";
             }},
            {"an old invoice", [this] { PohjaksiVanhaLasku(tallennettuLasku(), 0); }},
            {"a credit note", [this] { PohjaksiVanhaLaskuHyvityslaskuksi(tallennettuLasku(), 0); }},
            {"the notes of a collective run", [this] {
                 lahete(QStringLiteral("3"));
                 kerailylaskuta();
             }},
        };
        for (const auto& a : avaukset) {
            SCOPED_TRACE(a.nimi);
            // Emptying the tables keeps documents of the previous road out of this one. It also
            // removes whatever a test stored before the loop, such as note 30 of the transfer
            // test.
            for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra", "Laheteotsikot",
                                      "Laheterivit", "Tilausotsikot", "Tilausrivit"})
                jet::OpenDatabase(LaskutusTietokannanPolku)
                    .Execute(QStringLiteral("DELETE * FROM [") + QString::fromLatin1(taulu) + u']');
            TyhjennaLaskunsyottoikkuna();
            // The program's own connection to the file, held open: any other
            // handle on it is one more.
            const jet::Database pidetty = jet::OpenDatabase(LaskutusTietokannanPolku);
            // The baseline is taken with the window empty and the held connection open. Later
            // counts may be lower but not higher, so a handle closed meanwhile does no harm and
            // one left behind is seen.
            const int kahviaEnnen = kahvat();

            a.avaa();
            // "Tyhjennä laskunsyöttöikkuna"
            TyhjennaLaskunsyottoikkuna();
            EXPECT_LE(kahvat(), kahviaEnnen) << "nothing of the billing database kept by the opening";
            // Boxes shown by the opening itself are left out; a collective run used as the road
            // has shown its own by now. Only those of the write are searched for the word of a
            // lock.
            const qsizetype ruutujaEnnen = forms::seams::shownBoxes().size();
            kirjoita();

            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            for (const forms::seams::ShownBox& b : forms::seams::shownBoxes().mid(ruutujaEnnen))
                EXPECT_FALSE(b.prompt.contains(QStringLiteral("lukit"))) << b.prompt.toStdString();
            EXPECT_TRUE(raportit.isEmpty())
                << (raportit.isEmpty() ? std::string() : raporttirivi(raportit[0]).toStdString());
            // Reports are cleared so that a failure on one road is not counted again on the next.
            raportit.clear();
            // The flag has to be down again after each write, or the next road would start as if a
            // run were still going on.
            EXPECT_EQ(EraAjoKaynnissa, 0);
            EXPECT_LE(kahvat(), kahviaEnnen) << "nothing of the billing database kept by the write";
        }
    }
};

} // namespace

TEST_F(AvatunJalkeen, TheTextImportStoresEveryInvoice)
{
    jokaisenAvauksenJalkeen([this] {
        // Counted anew on each pass, because some roads leave an invoice of their own behind; only
        // the growth belongs to the write.
        const int ennen = laskut().size();
        // The asterisk ends the first invoice. It has 2 + 3 pieces at 2.5, so 12.5 and 2.75 tax
        // make 15.25; the second has 4 pieces, so 10 and 2.2 make 12.2.
        const QStringList sisalto =
            asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) +
            rivi(QStringLiteral("1"), QString(), QStringLiteral("2"), QStringLiteral("0"), QString()) +
            rivi(QStringLiteral("1"), QString(), QStringLiteral("3"), QStringLiteral("0"), QString()) +
            QStringList{QStringLiteral("*")} + asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) +
            rivi(QStringLiteral("1"), QString(), QStringLiteral("4"), QStringLiteral("0"), QString());
        TuoLaskutTiedostosta(tiedosto(sisalto));
        const QStringList summat = laskut(QStringLiteral("Loppusumma"));
        // An ASSERT, since the sums compared next are those after the first `ennen` ones.
        ASSERT_EQ(summat.size(), ennen + 2);
        EXPECT_EQ(summat.mid(ennen), (QStringList{"15,25", "12,2"})) << "every row priced from its card";
    });
}

TEST_F(AvatunJalkeen, ASerialRunStoresAnInvoiceForEveryCard)
{
    const QString sarja = yritysKansio() + QStringLiteral("sarja.zoc");
    {
        // The block ends the life of this connection before the runs begin, so the card file is
        // opened by the serial run alone. Its three cards give the three invoices expected below.
        jet::Database k = jet::CreateDatabase(sarja, JetKieliasetus);
        k.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
        for (const char* n : {"1", "2", "3"})
            k.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka, Maksuehto) VALUES (?, "
                                     "'Sarja Oy', 'Katu', '00100 HELSINKI', '1')"),
                      {QString::fromLatin1(n)});
    }
    jokaisenAvauksenJalkeen([&] {
        const int ennen = laskut().size();
        UusiLasku();
        // The qualified name is needed: plain rivi means the import fixture's function, which
        // builds a line of the text file. This one enters a row in the window, as the run needs a
        // model invoice there first.
        TallennusTesti::rivi(QStringLiteral("1"), 2, 20);
        forms::seams::expectMessage(QStringLiteral("Kirjoita ensin lasku, jollainen tulostetaan joka asiakkaalle. "
                                                   "Aloitetaanko laskutus?"),
                                    forms::vbYes);
        // The file choice and the answers are queued before the run, which asks for them as it
        // goes.
        forms::seams::nextFile(sarja);
        forms::seams::expectMessage(QStringLiteral("Tallennettiin 3 laskua"));
        Sarjalaskuta(1);
        EXPECT_EQ(laskut().size(), ennen + 3);
    });
}

TEST_F(AvatunJalkeen, ASaveStoresTheInvoice)
{
    jokaisenAvauksenJalkeen([this] {
        const int ennen = laskut().size();
        UusiLasku();
        // The save uses the number UusiLasku has put in the header data, not the fixed 7 of the
        // old invoice roads. The row sums are 2 and 1 times 3.05.
        tallennaVirranLasku(Ots1Tiedot[0][1].toStringOr(),
                            {{QStringLiteral("1"), 2, 6.1}, {QStringLiteral("1"), 1, 3.05}});
        EXPECT_EQ(laskut().size(), ennen + 1);
    });
}

TEST_F(AvatunJalkeen, ACollectiveRunInvoicesEveryNote)
{
    jokaisenAvauksenJalkeen([this] {
        const int ennen = laskut().size();
        // Every note stored here belongs to customer 100, so the run makes one invoice however
        // many there are, including any that the opening left in the table. Afterwards no note may
        // remain.
        lahete(QStringLiteral("20"));
        lahete(QStringLiteral("21"));
        kerailylaskuta();
        EXPECT_EQ(laskut().size(), ennen + 1);
        EXPECT_EQ(maara(QStringLiteral("Laheteotsikot")), 0);
    });
}

TEST_F(AvatunJalkeen, ATransferImportOfNotesStoresThem)
{
    const QString siirto = yritysKansio() + QStringLiteral("siirto.tmp");
    lahete(QStringLiteral("30"));
    // Exported once, before the loop, and imported again on each road. The loop empties the note
    // tables first, so note 30 is not there already when it comes back.
    ASSERT_TRUE(VieLahetteetSiirtotiedostoon(QStringLiteral("30"), QStringLiteral("30"), siirto));
    jokaisenAvauksenJalkeen([&] {
        const int ennen = maara(QStringLiteral("Laheteotsikot"));
        EXPECT_TRUE(TuoLahetteetSiirtotiedostosta(siirto));
        EXPECT_EQ(maara(QStringLiteral("Laheteotsikot")), ennen + 1);
    });
}
