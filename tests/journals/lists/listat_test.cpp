// The invoice window's printed lists through its T&ulosta items: the page
// frame, the VAT breakdowns with their width dialog, the invoice lists and
// the cash-sale lists, checked in the printer's recording.

#include "journals/lists/listat.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "invoicing/options/frmJakso.h"
#include "journals/lists/alverittelylistat.h"
#include "journals/lists/frmALVleveydet.h"
#include "journals/lists/frmOtsikko.h"
#include "journals/lists/laskulistat.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/printer/printerobject.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"

#include <QMap>
#include <cmath>

using namespace kolvek;

namespace {

using Arvot = QMap<QString, vb::Variant>;
using Op = printer::RecordedOp;

// Allowed difference for positions in centimetres that should agree exactly. Right edges are
// mostly checked with the looser 1e-3.
constexpr double Tarkkuus = 1e-6;

// Drives the lists as a user would: the helpers store rows, answer the dialog a menu item opens,
// and then search the printer's recording for texts and lines by their place on the page.
class Listat : public testtuki::LaskuTesti {
protected:
    // The base is set up first and the rest builds on it. The session text must be in place before
    // rows are stored, as alv() and reskontra() copy it into them and the lists of the current
    // session select by it.
    void SetUp() override
    {
        LaskuTesti::SetUp();
        NykyinenIstunto = QStringLiteral("14.12.2026 9:00:00 K1");
        // Fills the window's hooks with the lists, without which the menu items of these tests
        // would have nothing to print with.
        se_KytkeListat();
        kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        jet::Database k = jet::OpenDatabase(asiakaskortisto());
        k.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('1', 'Matti Meikäläinen')"));
        // The doubled quote is SQL's way to write one quote, so the stored number is O'Neil.
        k.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('O''Neil', 'Irlantilainen Oy')"));
        k.Close();
        // Makes tyot() count from zero in each test.
        printer::Printer().clearJobs();
    }

    // The drivers are removed because they may hold the test object or its local variables, which
    // are gone when the next test opens the same dialog. The database is closed before the base
    // takes down its own part.
    void TearDown() override
    {
        kanta.Close();
        for (const char* f : {"frmOtsikko", "frmJakso", "frmALVleveydet"})
            forms::seams::clearModalDriver(QString::fromLatin1(f));
        LaskuTesti::TearDown();
    }

    // The brackets let table names with a hyphen, such as ALV-erittely, stand in the query. An
    // empty Variant as a value stores Null, which the tests of the Null markers use.
    void lisaa(const QString& taulu, const Arvot& arvot)
    {
        jet::Recordset rs = kanta.OpenRecordset(u'[' + taulu + u']', jet::dbOpenDynaset);
        rs.AddNew();
        for (auto i = arvot.cbegin(); i != arvot.cend(); ++i)
            rs(i.key()).setValue(i.value());
        rs.Update();
        rs.Close();
    }

    // A VAT row of invoice `numero` (identifier "T" + numero) in this work
    // session; the amounts by column name.
    void alv(const QString& numero, const vb::Variant& asno, const Arvot& summat, const QString& pvm = "1.3.2005")
    {
        // Every amount starts at 0, because a column left out would be Null and would print as a
        // marker instead of 0,00. The given amounts then replace these by key, and an empty
        // Variant among them puts a Null back on purpose.
        Arvot rivi;
        for (const char* luokka : {"Kanta 1", "Kanta 2", "Kanta 3", "Kanta 4", "Kanta 0", "Kanta veroton", "Yhteensä"})
            for (const char* osa : {": peruste", ": vero", ": brutto"})
                rivi.insert(QString::fromUtf8(luokka) + QString::fromLatin1(osa), 0.0);
        for (auto i = summat.cbegin(); i != summat.cend(); ++i)
            rivi.insert(i.key(), i.value());
        lisaaAlv(numero, asno, rivi, pvm);
    }
    // Adds the session and the identifying columns last, so they win over the same keys in the
    // given amounts.
    void lisaaAlv(const QString& numero, const vb::Variant& asno, Arvot summat, const QString& pvm)
    {
        summat.insert(QStringLiteral("Istunto"), NykyinenIstunto);
        summat.insert(QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero);
        summat.insert(QStringLiteral("Laskunnumero"), numero);
        summat.insert(QStringLiteral("Päivämäärä"), pvm);
        summat.insert(QStringLiteral("Asiakasnumero"), asno);
        lisaa(QStringLiteral("ALV-erittely"), summat);
    }

    // Stores just what the full VAT list needs to find the billing name. An invoice stored without
    // this call prints with no name.
    void otsikko(const QString& numero, const QString& nimi)
    {
        lisaa(QStringLiteral("Laskuotsikot"), {{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
                                               {QStringLiteral("Laskunnumero"), numero},
                                               {QStringLiteral("Laskutusnimi"), nimi}});
    }

    // A ledger row of this session: state "1" for an invoice, "5" for a
    // receipt (number ending "K").
    void reskontra(const QString& numero, double summa, Arvot muut = {})
    {
        // The number alone decides the kind of document, so "2K" lands in the cash lists and "2"
        // in the invoice lists.
        const bool kuitti = numero.endsWith(u'K');
        muut.insert(QStringLiteral("Istunto"), NykyinenIstunto);
        muut.insert(QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero);
        muut.insert(QStringLiteral("Reskontratunniste"), QStringLiteral("R") + numero);
        muut.insert(QStringLiteral("Tila"), kuitti ? QStringLiteral("5") : QStringLiteral("1"));
        muut.insert(QStringLiteral("Laskunnumero"), numero);
        // The date and the customer name are defaults that the caller may override. The session,
        // identifiers, state, number and amount are always set from here.
        if (!muut.contains(QStringLiteral("Laskun pvm")))
            muut.insert(QStringLiteral("Laskun pvm"), QStringLiteral("1.3.2005"));
        muut.insert(QStringLiteral("Laskutettu mk"), summa);
        if (!muut.contains(QStringLiteral("Asiakkaan nimi")))
            muut.insert(QStringLiteral("Asiakkaan nimi"), QStringLiteral("Asiakas ") + numero);
        lisaa(QStringLiteral("Reskontra"), muut);
    }

    // Shows the window on the first call and then hands back the same one, so that a test can
    // choose several items in a row without showing it again.
    frmLasku& ikkuna()
    {
        frmLasku& lasku = forms::get<frmLasku>();
        if (!lasku.visible())
            lasku.Show();
        return lasku;
    }

    void valitse(const char* nimi)
    {
        // The cast gives null both for a name that is not found and for a control that is no menu
        // item. The assertion then leaves only this helper, so a test goes on and fails at its
        // later checks.
        auto* m = dynamic_cast<forms::MenuItem*>(ikkuna().control(QString::fromLatin1(nimi)));
        ASSERT_NE(m, nullptr) << nimi;
        m->choose();
    }

    // A session item: frmOtsikko answered with "&OK" (the proposed title
    // kept) or "&Peruuta".
    void istunnonLista(const char* nimi, bool ok = true)
    {
        // Notes the proposed title and the caption before pressing a button; the tests compare
        // them afterwards and use the title to find the heading. The driver stays set after the
        // call and holds the test object, hence the clearing in TearDown.
        forms::seams::setModalDriver(QStringLiteral("frmOtsikko"), [this, ok](forms::Form& f) {
            auto& d = static_cast<frmOtsikko&>(f);
            ehdotettu = d.txtOtsikko->text();
            kuvateksti = d.caption();
            (ok ? d.cmdOK : d.cmdPeruuta)->press();
        });
        valitse(nimi);
    }

    // A period item answered with the dates (and the title, when given).
    void jaksonLista(const char* nimi, const QString& alku, const QString& loppu, const QString& otsikko = {})
    {
        // The texts are captured by value, since the driver remains set when this call has ended.
        // Without a title the proposed one is left in the box.
        forms::seams::setModalDriver(QStringLiteral("frmJakso"), [alku, loppu, otsikko](forms::Form& f) {
            auto& d = static_cast<frmJakso&>(f);
            d.txtAlku->setText(alku);
            d.txtLoppu->setText(loppu);
            if (!otsikko.isEmpty())
                d.txtOtsikko->setText(otsikko);
            d.cmdOK->press();
        });
        valitse(nimi);
    }

    // The widths dialog through its menu item, the boxes set as given.
    void leveydet(const QStringList& arvot)
    {
        // A value goes to the box with the same index, and a shorter list leaves the remaining
        // boxes as they were. OK stores the widths for the lists printed after this.
        forms::seams::setModalDriver(QStringLiteral("frmALVleveydet"), [arvot](forms::Form& f) {
            auto& d = static_cast<frmALVleveydet&>(f);
            for (int i = 0; i < arvot.size(); ++i)
                d.txtLeveys(i)->setText(arvot[i]);
            d.cmdOK->press();
        });
        valitse("mnuAlvLeveydet");
    }

    // Copies the recorded operations of one kind in the order they were made. A test that prints
    // twice clears the recording in between, or the searches would also meet the first list.
    static std::vector<Op> toimet(Op::Kind laji)
    {
        std::vector<Op> tulos;
        for (const Op& op : printer::Printer().recorded()) {
            if (op.kind == laji)
                tulos.push_back(op);
        }
        return tulos;
    }

    // The first print of the text (blanks around it, as the amount and
    // reference formats give them, left out); none when it was not printed.
    static std::optional<Op> teksti(const QString& t, int sivu = 0)
    {
        // Page 0 means any page. The first match wins, so a text that is printed in several places
        // is found at its earliest one.
        for (const Op& op : toimet(Op::Text)) {
            if (op.text.trimmed() == t && (sivu == 0 || op.page == sivu))
                return op;
        }
        return std::nullopt;
    }
    // The right edge of a text, by which the columns of amounts are checked. A missing text is
    // reported here, and -1 then fails the caller's comparison as well instead of reading an empty
    // value.
    static double loppuu(const QString& t)
    {
        const auto op = teksti(t);
        EXPECT_TRUE(op) << t.toStdString();
        return op ? op->x2 : -1;
    }
    // The texts on the line of the text, left to right, empty ones left out.
    static QStringList rivi(const QString& t)
    {
        const auto alku = teksti(t);
        EXPECT_TRUE(alku) << t.toStdString();
        if (!alku)
            return {};
        std::vector<Op> samalla;
        for (const Op& op : toimet(Op::Text)) {
            if (op.page == alku->page && std::abs(op.y - alku->y) < Tarkkuus && !op.text.trimmed().isEmpty())
                samalla.push_back(op);
        }
        std::sort(samalla.begin(), samalla.end(), [](const Op& a, const Op& b) { return a.x < b.x; });
        QStringList tulos;
        for (const Op& op : samalla)
            tulos << op.text.trimmed();
        return tulos;
    }

    // Counts finished jobs, which clearRecording() leaves alone; a second list in one test is
    // therefore expected to make it 2.
    int tyot() const { return int(printer::Printer().jobs().size()); }

    // Keeps the last printed file under the given name for looking at. It checks nothing.
    void katsottavaksi(const QString& nimi)
    {
        pdfapu::tallennaKatsottavaksi(printer::Printer().lastOutputFile(), nimi);
    }

    // The test's own connection to the billing database, used for storing the rows. It is open
    // from SetUp to TearDown.
    jet::Database kanta;
    // Set by the title dialog's driver in istunnonLista(), and so valid only after such a list has
    // been chosen.
    QString ehdotettu;
    QString kuvateksti;
};

// Amounts of class 1 with the same gross as the total of the invoice: 100 and 22 give 122 in both.
// The base and tax of the total stay at 0, which is why the full list shows 0,00 in its last
// column.
Arvot kanta1(double peruste, double vero)
{
    return {{QStringLiteral("Kanta 1: peruste"), peruste},
            {QStringLiteral("Kanta 1: vero"), vero},
            {QStringLiteral("Kanta 1: brutto"), peruste + vero},
            {QStringLiteral("Yhteensä: brutto"), peruste + vero}};
}

TEST_F(Listat, TheHeadingPrintsTheDateOfTulpvmUnlessItSaysNotTo)
{
    struct Tapaus {
        const char* tiedosto; // nullptr: no tulpvm.oma
        QStringList ensimmainenRivi;
    };
    // The date is printed only when the file exists and its switch is 1. The middle case has a
    // date but the switch at 0, so the date alone must not be enough.
    const Tapaus tapaukset[] = {
        {nullptr, {"Testi Oy"}},
        {"chkTulostetaan = 0\r\ntxtTulostuspaiva = 14.12.2026\r\n", {"Testi Oy"}},
        {"chkTulostetaan = 1\r\ntxtTulostuspaiva = 14.12.2026\r\n", {"Testi Oy", "14.12.2026"}},
    };
    alv(QStringLiteral("1"), QStringLiteral("1"), kanta1(100, 22));
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tiedosto ? t.tiedosto : "ei tiedostoa");
        // Removes the file of the previous round, so that the case without a file really has none.
        QFile::remove(yritysKansio() + QStringLiteral("tulpvm.oma"));
        if (t.tiedosto)
            kirjoitaTiedosto(yritysKansio() + QStringLiteral("tulpvm.oma"), t.tiedosto);
        // Without this the searches below would find the heading of the previous round.
        printer::Printer().clearRecording();
        istunnonLista("mnuAlvLaskutetutNyt");
        EXPECT_EQ(kuvateksti, QStringLiteral("ALV-erittely nyt laskutetuista"));
        QStringList ensimmainen;
        for (const Op& op : toimet(Op::Text)) {
            // The first line of the heading lies 1.0 cm from the top. All its texts are gathered,
            // so a date that should be absent would show up as an extra one.
            if (op.page == 1 && std::abs(op.y - 1.0) < Tarkkuus && !op.text.isEmpty())
                ensimmainen << op.text;
        }
        EXPECT_EQ(ensimmainen, t.ensimmainenRivi);
        EXPECT_NEAR(teksti(QStringLiteral("Testi Oy"))->x, 1.0, Tarkkuus);
        if (t.ensimmainenRivi.size() > 1) {
            // The company name begins at the left margin, while the date is set by its right edge
            // at 19.0 cm.
            EXPECT_NEAR(loppuu(QStringLiteral("14.12.2026")), 19.0, 1e-3);
        }
        // The title in 14 pt bold below.
        const auto o = teksti(ehdotettu);
        ASSERT_TRUE(o);
        EXPECT_TRUE(o->font.bold);
        EXPECT_EQ(o->font.size, 14);
    }
    // One job for each case; clearing the recording does not remove them.
    EXPECT_EQ(tyot(), 3);
}

// The footer: the rule between the margins of the list, "Sivu n" centred
// between them; the VAT lists have no right margin, the others 1.0 cm.
TEST_F(Listat, TheFooterRuleAndPageNumberFollowTheMarginsOfTheList)
{
    alv(QStringLiteral("1"), QStringLiteral("1"), kanta1(100, 22));
    reskontra(QStringLiteral("1"), 122);
    struct Tapaus {
        const char* valikko;
        double oikea;
    };
    // One list of each kind: the VAT list, whose rule runs to the right edge of the page, and the
    // invoice list, whose rule ends 1.0 cm before it.
    for (const Tapaus& t : {Tapaus{"mnuAlvLaskutetutNyt", 0.0}, Tapaus{"mnuLaskutuslistaNyt", 1.0}}) {
        SCOPED_TRACE(t.valikko);
        printer::Printer().clearRecording();
        istunnonLista(t.valikko);
        // The list leaves the printer in centimetres.
        const double sivunLeveys = printer::Printer().ScaleWidth();
        const auto sivu = teksti(QStringLiteral("Sivu 1"));
        ASSERT_TRUE(sivu);
        EXPECT_TRUE(sivu->font.italic);
        const double korkeus = printer::Printer().ScaleHeight();
        // A list may draw other lines too, so the rule is recognised by its height, 2.5 cm above
        // the bottom. The flag keeps the test from passing when no line is found there.
        bool loytyi = false;
        for (const Op& op : toimet(Op::Line)) {
            if (std::abs(op.y - (korkeus - 2.5)) < Tarkkuus) {
                loytyi = true;
                EXPECT_NEAR(op.x, 1.0, Tarkkuus);
                EXPECT_NEAR(op.x2, sivunLeveys - t.oikea, Tarkkuus);
            }
        }
        EXPECT_TRUE(loytyi);
        // The centre between the margins is the mean of 1.0 and the right end of the rule. With no
        // right margin the number therefore stands half a centimetre further right than with one
        // of 1.0 cm.
        EXPECT_NEAR((sivu->x + sivu->x2) / 2, (sivunLeveys - t.oikea + 1.0) / 2, 1e-3);
    }
}

TEST_F(Listat, ARowBelowThePageLimitGoesToANewPageAfterTheFooterAndAFullHeading)
{
    // Enough rows to fill one page and run over to a second, but not to a third.
    for (int i = 1; i <= 80; ++i)
        reskontra(QString::number(i), 10);
    istunnonLista("mnuLaskutuslistaNyt");
    ASSERT_EQ(tyot(), 1);
    ASSERT_EQ(printer::Printer().jobs()[0].pages, 2);
    // The lowest place where a row may still begin: 2.5 cm are kept for the footer and one and a
    // half line heights above it.
    const double raja = printer::Printer().ScaleHeight() - 2.5 - 1.5 * printer::Printer().TextHeight("dq");
    int viimeinen = 0;
    for (const Op& op : toimet(Op::Text)) {
        bool luku = false;
        const int n = op.text.toInt(&luku);
        // The invoice number is the whole number that stands at the left margin. Other texts, and
        // numbers in other columns, are passed over.
        if (!luku || std::abs(op.x - 1.0) > Tarkkuus)
            continue;
        if (op.page == 1) {
            EXPECT_LE(op.y, raja) << n;
            viimeinen = std::max(viimeinen, n);
        }
    }
    // Both bounds are needed: some rows must have been found on page 1, and some must be left over
    // for page 2.
    ASSERT_GT(viimeinen, 10);
    ASSERT_LT(viimeinen, 80);
    // Page 2: company, title and captions, then the next row.
    EXPECT_TRUE(teksti(QStringLiteral("Sivu 1"), 1));
    EXPECT_TRUE(teksti(QStringLiteral("Testi Oy"), 2));
    EXPECT_TRUE(teksti(ehdotettu, 2));
    EXPECT_TRUE(teksti(QStringLiteral("Viitenumero"), 2));
    // The row after the last one of page 1 has to open page 2, so no row is lost or printed twice
    // at the break. It must also lie below the captions.
    const auto seuraava = teksti(QString::number(viimeinen + 1), 2);
    ASSERT_TRUE(seuraava);
    EXPECT_GT(seuraava->y, teksti(QStringLiteral("Viitenumero"), 2)->y);
    EXPECT_TRUE(teksti(QStringLiteral("Sivu 2"), 2));
    katsottavaksi(QStringLiteral("laskutuslista-2-sivua"));
}

TEST_F(Listat, NothingSelectedOrACancelledTitlePrintsNothing)
{
    // Another session's documents only.
    const QString oma = NykyinenIstunto;
    // The rows take the session that is current when they are stored. It is put back before the
    // lists are chosen, so they find nothing of their own.
    NykyinenIstunto = QStringLiteral("toinen");
    alv(QStringLiteral("1"), QStringLiteral("1"), kanta1(100, 22));
    reskontra(QStringLiteral("1"), 10);
    reskontra(QStringLiteral("2K"), 10);
    NykyinenIstunto = oma;
    for (const char* v : {"mnuAlvLaskutetutNyt", "mnuAlv22LaskutetutNyt", "mnuAlv170LaskutetutNyt",
                          "mnuLaskutuslistaNyt", "mnuKateislistaNyt"}) {
        SCOPED_TRACE(v);
        // The message is announced before the item is chosen, since it comes while the menu choice
        // is still running.
        forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa"));
        istunnonLista(v);
    }
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa"));
    // The period lists look at dates and not at the session, so a period with no documents in it
    // is used here.
    jaksonLista("mnuLaskutuslistaJaksoQy", QStringLiteral("1.1.2030"), QStringLiteral("2.1.2030"));
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa"));
    jaksonLista("mnuKateislistaPaivittain", QStringLiteral("1.1.2030"), QStringLiteral("2.1.2030"));
    EXPECT_EQ(tyot(), 0);

    // A cancelled title: no list even with rows to print.
    alv(QStringLiteral("3"), QStringLiteral("1"), kanta1(100, 22));
    istunnonLista("mnuAlvLaskutetutNyt", false);
    // Cancelling is reported through this shared variable, where -1 means cancelled; an accepted
    // title sets it to 0.
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(tyot(), 0);
    // The dialog is hidden after the answer but not unloaded.
    EXPECT_FALSE(forms::get<frmOtsikko>().visible());
    EXPECT_TRUE(forms::get<frmOtsikko>().isLoaded());
}

// The full list with the default widths: the columns' right edges, three
// lines an invoice in the order of Val(Laskunnumero), the billing name by
// the identifier (also one with a quote), the markers of Null amounts and the
// bold totals.
TEST_F(Listat, TheFullVatListPrintsEveryClassAtTheDefaultEdges)
{
    // The gross stays 244 although the tax becomes Null, which shows that the list prints the
    // stored gross and does not add it up itself.
    Arvot kymmenen = kanta1(200, 44);
    kymmenen.insert(QStringLiteral("Kanta 1: vero"), vb::Variant());
    kymmenen.insert(QStringLiteral("Kanta veroton: brutto"), vb::Variant());
    kymmenen.insert(QStringLiteral("Kanta 2: peruste"), vb::Variant());
    // Stored in the order 10, 2, 1', so that neither the order of storing nor a text order would
    // give the expected 1', 2, 10.
    alv(QStringLiteral("10"), QStringLiteral("1"), kymmenen);
    alv(QStringLiteral("2"), QStringLiteral("1"), kanta1(100, 22));
    alv(QStringLiteral("1'"), QStringLiteral("1"), kanta1(50, 11));
    otsikko(QStringLiteral("10"), QStringLiteral("Kymppi Oy"));
    otsikko(QStringLiteral("1'"), QStringLiteral("Lainausmerkki Oy"));
    istunnonLista("mnuAlvLaskutetutNyt");
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(ehdotettu, QStringLiteral("ALV-erittely, laskutetut ") + NykyinenIstunto);

    // Seven columns 2 cm apart, which is the default width. The last edge is fixed at 19.5 and the
    // others are counted back from it.
    const std::pair<const char*, double> otsikot[] = {{"ALV 22%", 7.5}, {"ALV 17%", 9.5}, {"ALV 8%", 11.5},
                                                      {"ALV %", 13.5},  {"ALV 0%", 15.5}, {"AL-veroton", 17.5},
                                                      {"yhteensä", 19.5}};
    for (const auto& [t, reuna] : otsikot)
        EXPECT_NEAR(loppuu(QString::fromUtf8(t)), reuna, 1e-3) << t;
    EXPECT_EQ(rivi(QStringLiteral("Lsno")), QStringList({"Lsno", "Pvm", "Asiakas", "ALV 22%", "ALV 17%", "ALV 8%",
                                                          "ALV %", "ALV 0%", "AL-veroton", "yhteensä"}));

    // Val order: 1' (Val 1), 2, 10; the name of an invoice without a header
    // is empty.
    QStringList numerot;
    for (const Op& op : toimet(Op::Text)) {
        if (std::abs(op.x - 1.0) < Tarkkuus && (op.text == "1'" || op.text == "2" || op.text == "10"))
            numerot << op.text;
    }
    EXPECT_EQ(numerot, QStringList({"1'", "2", "10"}));
    // Val reads "1'" as 1, so this row comes first. Its name shows that the quote in the
    // identifier did not break the search for the header.
    EXPECT_EQ(rivi(QStringLiteral("1'")), QStringList({"1'", "1.3.2005", "Lainausmerkki Oy", "50,00", "0,00", "0,00",
                                                        "0,00", "0,00", "0,00", "0,00"}));
    // The invoice has no header, so the first amount follows the date directly.
    EXPECT_EQ(rivi(QStringLiteral("2")).mid(0, 4), QStringList({"2", "1.3.2005", "100,00", "0,00"}));
    // The first line of an invoice holds the bases, where a Null prints as "NULL". The tax line
    // spells it "NuLL" and the gross line "nULL", so the three can be told apart on paper.
    const QStringList kymppi = rivi(QStringLiteral("10"));
    EXPECT_EQ(kymppi, QStringList({"10", "1.3.2005", "Kymppi Oy", "200,00", "NULL", "0,00", "0,00", "0,00", "0,00",
                                   "0,00"}));
    const auto peruste = teksti(QStringLiteral("200,00"));
    ASSERT_TRUE(peruste);
    EXPECT_NEAR(peruste->x2, 7.5, 1e-3);
    // The tax line and the gross line below it.
    QStringList alemmat;
    // Looks for the next two lines in the column of class 1. The font size in points divided by
    // 28.35 is its height in centimetres, and two and a half of these reach both lines but not the
    // next invoice.
    for (const Op& op : toimet(Op::Text)) {
        if (op.page == peruste->page && op.y > peruste->y + Tarkkuus && op.y < peruste->y + 2.5 * op.font.size / 28.35
            && std::abs(op.x2 - 7.5) < 1e-3)
            alemmat << op.text;
    }
    EXPECT_EQ(alemmat, QStringList({"NuLL", "244,00"}));
    EXPECT_TRUE(teksti(QStringLiteral("nULL")));
    EXPECT_NEAR(teksti(QStringLiteral("nULL"))->x2, 17.5, 1e-3);

    const QStringList yhteensa = rivi(QStringLiteral("YHTEENSÄ"));
    // The bases add up to 50 + 100 + 200 = 350.
    EXPECT_EQ(yhteensa, QStringList({"YHTEENSÄ", "Peruste", "350,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                     "0,00"}));
    EXPECT_TRUE(teksti(QStringLiteral("YHTEENSÄ"))->font.bold);
    // A Null counts as nothing in the totals: the tax is 11 + 22 = 33, while the gross 61 + 122 +
    // 244 = 427 still has all three invoices.
    EXPECT_EQ(rivi(QStringLiteral("Vero")), QStringList({"Vero", "33,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                                          "0,00"}));
    EXPECT_EQ(rivi(QStringLiteral("Brutto")).mid(0, 2), QStringList({"Brutto", "427,00"}));
    katsottavaksi(QStringLiteral("alv-erittelylista"));
}

// frmALVleveydet: "2" in every box without alvlevey.oma, "&Peruuta" keeps
// nothing, "&OK" saves; a class of width 0 leaves the list with its
// amounts and totals, and the columns to its left close up.
TEST_F(Listat, AZeroWidthHidesItsClassAndTheColumnsToItsLeftCloseUp)
{
    QStringList alussa;
    forms::seams::setModalDriver(QStringLiteral("frmALVleveydet"), [&](forms::Form& f) {
        auto& d = static_cast<frmALVleveydet&>(f);
        alussa << d.caption() << d.lblVerokanta->caption() << d.lblLeveys->caption();
        // The boxes are the six VAT classes. The seventh column of the list, the total, has no
        // width of its own here.
        for (int i = 0; i < 6; ++i)
            alussa << d.lblKanta(i)->caption() + u'=' + d.txtLeveys(i)->text();
        // Changes a width before cancelling, so that the missing file afterwards proves that the
        // change was dropped.
        d.txtLeveys(0)->setText(QStringLiteral("9"));
        const QString kuvat = testtuki::kuvaKansio(QStringLiteral("listat"));
        // The picture is taken only when a folder for pictures is given.
        if (!kuvat.isEmpty())
            d.grab().save(kuvat + QStringLiteral("frmALVleveydet.png"));
        d.cmdPeruuta->press();
    });
    valitse("mnuAlvLeveydet");
    EXPECT_EQ(alussa, QStringList({"ALV-erittelylistan sarakkeiden leveydet", "Verokanta", "Leveys, cm", "1=2",
                                   "2=2", "3=2", "4=2", "5=2", "6=2"}));
    EXPECT_FALSE(QFile::exists(fe_AlvLeveydetTiedosto()));

    // Index 2 is the third class, whose caption in the list is "ALV 8%".
    leveydet({"2", "2", "0", "2", "2", "2"});
    EXPECT_TRUE(lueTiedosto(fe_AlvLeveydetTiedosto()).contains("txtLeveys(2) = 0"));
    // OK unloads the dialog, so the list below has to load it again to read the widths.
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmALVleveydet")));

    Arvot summat = kanta1(100, 22);
    // An amount in the hidden class, to show that it is missing from the row and from the totals
    // too.
    summat.insert(QStringLiteral("Kanta 3: peruste"), 30.0);
    alv(QStringLiteral("1"), QStringLiteral("1"), summat);
    istunnonLista("mnuAlvLaskutetutNyt");
    ASSERT_EQ(tyot(), 1);
    EXPECT_FALSE(teksti(QStringLiteral("ALV 8%")));
    EXPECT_FALSE(teksti(QStringLiteral("30,00")));
    // The columns left of the hidden one move 2 cm to the right, from 9.5 to 11.5 and from 7.5 to
    // 9.5. Those to its right, like "ALV %" at 13.5, stay where they were.
    EXPECT_NEAR(loppuu(QStringLiteral("ALV 17%")), 11.5, 1e-3);
    EXPECT_NEAR(loppuu(QStringLiteral("ALV 22%")), 9.5, 1e-3);
    EXPECT_NEAR(loppuu(QStringLiteral("ALV %")), 13.5, 1e-3);
    // Two labels and six amounts, one fewer than in the full list. The tax line has one label.
    EXPECT_EQ(rivi(QStringLiteral("YHTEENSÄ")).size(), 2 + 6);
    EXPECT_EQ(rivi(QStringLiteral("Vero")).size(), 1 + 6);
    // The list loaded the dialog unseen to read its widths.
    EXPECT_TRUE(forms::get<frmALVleveydet>().isLoaded());
    EXPECT_FALSE(forms::get<frmALVleveydet>().visible());
    katsottavaksi(QStringLiteral("alv-erittelylista-kanta3-piilossa"));

    // Columns so wide that no room is left for the name: the list prints
    // without it rather than failing on the cut.
    otsikko(QStringLiteral("1"), QStringLiteral("Laskutettava Oy"));
    // A width sets how far the column to the left is moved: with 9 cm for the second class the
    // first one ends at 9.5 - 9 = 0.5, left of the margin itself.
    leveydet({"2", "9", "2", "2", "2", "2"});
    printer::Printer().clearRecording();
    istunnonLista("mnuAlvLaskutetutNyt");
    ASSERT_EQ(tyot(), 2);
    EXPECT_NEAR(loppuu(QStringLiteral("ALV 22%")), 0.5, 1e-3);
    EXPECT_TRUE(teksti(QStringLiteral("YHTEENSÄ")));
    EXPECT_FALSE(teksti(QStringLiteral("Laskutettava Oy")));
    // The row is looked up by its date. The columns now overlap, so their order from left to right
    // says nothing, and the texts are sorted before they are compared.
    QStringList r = rivi(QStringLiteral("1.3.2005"));
    r.sort();
    EXPECT_EQ(r.mid(0, 3), QStringList({"0,00", "0,00", "0,00"}));
    EXPECT_TRUE(r.contains(QStringLiteral("100,00")) && r.contains(QStringLiteral("1")));
}

// The 22 % list: names from the customer register by number (also one with
// a quote), "NULL" for a Null number, "" for a number not in the register.
TEST_F(Listat, TheTwentyTwoPercentListNamesTheCustomerFromTheRegister)
{
    // The tax is taken away after the gross was worked out, so the row still prints 12,20 beside
    // its "NuLL".
    Arvot nullVero = kanta1(10, 2.2);
    nullVero.insert(QStringLiteral("Kanta 1: vero"), vb::Variant());
    alv(QStringLiteral("1"), QStringLiteral("1"), kanta1(100, 22));
    alv(QStringLiteral("2"), vb::Variant(), kanta1(200, 44));
    alv(QStringLiteral("3"), QStringLiteral("O'Neil"), nullVero);
    // Number 99 is not in the register. The row prints without a name and has one text fewer than
    // the others.
    alv(QStringLiteral("4"), QStringLiteral("99"), kanta1(1, 0.22));
    istunnonLista("mnuAlv22LaskutetutNyt");
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(rivi(QStringLiteral("Lsno")),
              QStringList({"Lsno", "Pvm", "Asiakas", "veroton 22%", "vero 22%", "verollinen 22%", "yhteensä"}));
    const std::pair<const char*, double> reunat[] = {
        {"veroton 22%", 11.2}, {"vero 22%", 13.7}, {"verollinen 22%", 16.5}, {"yhteensä", 19.0}};
    for (const auto& [t, reuna] : reunat)
        EXPECT_NEAR(loppuu(QString::fromUtf8(t)), reuna, 1e-3) << t;
    EXPECT_EQ(rivi(QStringLiteral("1")),
              QStringList({"1", "1.3.2005", "Matti Meikäläinen", "100,00", "22,00", "122,00", "122,00"}));
    EXPECT_EQ(rivi(QStringLiteral("2")), QStringList({"2", "1.3.2005", "NULL", "200,00", "44,00", "244,00", "244,00"}));
    EXPECT_EQ(rivi(QStringLiteral("3")),
              QStringList({"3", "1.3.2005", "Irlantilainen Oy", "10,00", "NuLL", "12,20", "12,20"}));
    EXPECT_NEAR(teksti(QStringLiteral("NuLL"))->x2, 13.7, 1e-3);
    EXPECT_EQ(rivi(QStringLiteral("4")), QStringList({"4", "1.3.2005", "1,00", "0,22", "1,22", "1,22"}));
    // The Null tax adds nothing: 22 + 44 + 0,22 = 66,22. The bases are 100 + 200 + 10 + 1 = 311,
    // and both gross columns come to 379,42.
    EXPECT_EQ(rivi(QStringLiteral("YHTEENSÄ")), QStringList({"YHTEENSÄ", "311,00", "66,22", "379,42", "379,42"}));
    katsottavaksi(QStringLiteral("alv-22"));
}

// The 17 % / 0 % list leaves out, also from its totals, the invoices with
// neither a class 2 base nor a class 0 gross.
TEST_F(Listat, TheSeventeenAndZeroListLeavesOutInvoicesWithNothingInItsClasses)
{
    // An invoice with class 1 amounts only. It must be missing from the rows, and its 122 from the
    // total column.
    alv(QStringLiteral("1"), QStringLiteral("1"), kanta1(100, 22));
    alv(QStringLiteral("2"), QStringLiteral("1"), {{QStringLiteral("Kanta 2: peruste"), 100.0},
                                                   {QStringLiteral("Kanta 2: vero"), 17.0},
                                                   {QStringLiteral("Kanta 2: brutto"), 117.0},
                                                   {QStringLiteral("Yhteensä: brutto"), 117.0}});
    // Has no class 2 amounts at all and is listed for its class 0 gross alone.
    alv(QStringLiteral("3"), QStringLiteral("O'Neil"), {{QStringLiteral("Kanta 0: brutto"), 50.0},
                                                        {QStringLiteral("Yhteensä: brutto"), 50.0}});
    istunnonLista("mnuAlv170LaskutetutNyt");
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(rivi(QStringLiteral("Lsno")), QStringList({"Lsno", "Pvm", "Asiakas", "veroton 17%", "vero 17%",
                                                          "verollinen 17%", "veroton 0%", "yhteensä"}));
    const std::pair<const char*, double> reunat[] = {{"veroton 17%", 10.5}, {"vero 17%", 12.5},
                                                     {"verollinen 17%", 15.0}, {"veroton 0%", 17.0},
                                                     {"yhteensä", 19.0}};
    for (const auto& [t, reuna] : reunat)
        EXPECT_NEAR(loppuu(QString::fromUtf8(t)), reuna, 1e-3) << t;
    EXPECT_FALSE(teksti(QStringLiteral("1")));
    EXPECT_EQ(rivi(QStringLiteral("2")),
              QStringList({"2", "1.3.2005", "Matti Meikäläinen", "100,00", "17,00", "117,00", "0,00", "117,00"}));
    EXPECT_EQ(rivi(QStringLiteral("3")),
              QStringList({"3", "1.3.2005", "Irlantilainen Oy", "0,00", "0,00", "0,00", "50,00", "50,00"}));
    // Made of the two listed invoices, 117 + 50 = 167. With the first one included the last figure
    // would be 289.
    EXPECT_EQ(rivi(QStringLiteral("YHTEENSÄ")),
              QStringList({"YHTEENSÄ", "100,00", "17,00", "117,00", "50,00", "167,00"}));
    katsottavaksi(QStringLiteral("alv-17-0"));
}

// The invoice list: the layout of lasklist.oma read for the headings and
// every row, the cash-discount amount only when not 0, the reference in
// groups of five, and the total of the amounts as printed.
TEST_F(Listat, TheInvoiceListFollowsItsLayoutAndTotalsTheAmountsAsPrinted)
{
    const QString pitka = QStringLiteral("Hyvin Pitkäniminen Asiakasyritys Oy");
    // The amount prints as 100,00 on both invoices but the stored sum, 200.008, would print as
    // 200,01. That is how the total below tells the two ways of adding apart.
    reskontra(QStringLiteral("1"), 100.004,
              {{QStringLiteral("Kassa-mk"), 0.0}, {QStringLiteral("Kassa-ale pvm"), QStringLiteral("8.3.2005")},
               {QStringLiteral("Viitenumero"), QStringLiteral("12345678901234567890")},
               {QStringLiteral("Eräpäivä"), QStringLiteral("15.3.2005")},
               {QStringLiteral("Asiakkaan nimi"), pitka}});
    reskontra(QStringLiteral("2"), 100.004,
              {{QStringLiteral("Kassa-mk"), 2.5}, {QStringLiteral("Kassa-ale pvm"), QStringLiteral("9.3.2005")},
               {QStringLiteral("Viitenumero"), QStringLiteral("1234567")}});
    istunnonLista("mnuLaskutuslistaNyt");
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(kuvateksti, QStringLiteral("Laskutuslista nyt laskutetuista"));
    EXPECT_EQ(rivi(QStringLiteral("Lsno")), QStringList({"Lsno", "Pvm", "Asiakas", "Kassa pvm", "Kassa euro",
                                                          "Viitenumero", "Eräpäivä", "euroa"}));
    EXPECT_NEAR(loppuu(QStringLiteral("Kassa euro")), 11.5, 1e-3);
    EXPECT_NEAR(loppuu(QStringLiteral("euroa")), 19.2, 1e-3);
    const QStringList eka = rivi(QStringLiteral("1"));
    // Seven texts under eight captions: the cash-discount date is printed although the amount is
    // 0, but the amount itself is left out.
    ASSERT_EQ(eka.size(), 7);
    // The name is cut at its end until it fits its column, so the printed text must be a true
    // beginning of the stored one.
    EXPECT_TRUE(pitka.startsWith(eka[2]) && eka[2].size() < pitka.size()) << eka[2].toStdString();
    EXPECT_LE(teksti(eka[2])->x2 - teksti(eka[2])->x, 3.1);
    EXPECT_EQ(eka[3], QStringLiteral("8.3.2005"));
    EXPECT_EQ(eka[4], QStringLiteral("12345 67890 12345 67890"));
    EXPECT_EQ(eka.mid(5), QStringList({"15.3.2005", "100,00"}));
    const QStringList toka = rivi(QStringLiteral("2"));
    // The groups of five are counted from the right: seven digits give "12 34567", with the short
    // group first.
    EXPECT_EQ(toka.mid(3, 3), QStringList({"9.3.2005", "2,50", "12 34567"}));
    EXPECT_NEAR(loppuu(QStringLiteral("2,50")), 11.5, 1e-3);

    // The total of what was printed: 100,00 + 100,00, not the stored 200,008.
    EXPECT_EQ(rivi(QStringLiteral("Yhteensä")), QStringList({"Yhteensä", "200,00"}));
    const auto summa = teksti(QStringLiteral("200,00"));
    EXPECT_TRUE(summa->font.bold);
    EXPECT_NEAR(summa->x2, 19.0, 1e-3);
    EXPECT_NEAR(teksti(QStringLiteral("Yhteensä"))->x, 15.3, 1e-3);
    std::vector<Op> alle;
    // The total is underlined twice. The two lines are picked out by lying below the total and
    // ending at its right edge.
    for (const Op& op : toimet(Op::Line)) {
        if (op.y > summa->y && std::abs(op.x2 - 19.0) < 1e-3)
            alle.push_back(op);
    }
    ASSERT_EQ(alle.size(), 2u);
    // Under the whole printed text, as wide as it is in plain type.
    const double w = printer::Printer().TextWidth(summa->text);
    for (const Op& op : alle)
        EXPECT_NEAR(op.x, 19.0 - w, 1e-3);
    EXPECT_GT(alle[1].y, alle[0].y);
    katsottavaksi(QStringLiteral("laskutuslista"));

    // The wide-name layout: no cash-discount captions or columns, the name
    // fitted to 6.7 cm.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lasklist.oma"), "chkNimiLeveana = 1\r\n");
    printer::Printer().clearRecording();
    istunnonLista("mnuLaskutuslistaNyt");
    ASSERT_EQ(tyot(), 2);
    EXPECT_EQ(rivi(QStringLiteral("Lsno")),
              QStringList({"Lsno", "Pvm", "Asiakas", "Viitenumero", "Eräpäivä", "euroa"}));
    // The same name that was cut above now fits whole, and the row goes straight from it to the
    // reference.
    EXPECT_EQ(rivi(QStringLiteral("1")).mid(2), QStringList({pitka, "12345 67890 12345 67890", "15.3.2005", "100,00"}));
    EXPECT_FALSE(teksti(QStringLiteral("2,50")));
    EXPECT_FALSE(teksti(QStringLiteral("8.3.2005")));
    katsottavaksi(QStringLiteral("laskutuslista-leveanimi"));
}

TEST_F(Listat, TheInvoiceListWithOurReferenceReadsTheHeadersOfThePeriod)
{
    // This list is fed from the invoice headers. The ledger stays empty in this test, so nothing
    // printed here can come from it.
    lisaa(QStringLiteral("Laskuotsikot"),
          {{QStringLiteral("Laskuntunniste"), QStringLiteral("T7")}, {QStringLiteral("Laskunnumero"), QStringLiteral("7")},
           {QStringLiteral("Viitteemme"), QStringLiteral("L-15")}, {QStringLiteral("Päivämäärä"), QStringLiteral("3.3.2005")},
           {QStringLiteral("Laskutusnimi"), QStringLiteral("Hyvin Pitkäniminen Asiakasyritys Oy")},
           {QStringLiteral("Viitenumero"), QStringLiteral("70")}, {QStringLiteral("Eräpäivä"), QStringLiteral("17.3.2005")},
           {QStringLiteral("Loppusumma"), 1234567.5}});
    // A receipt inside the period. Its number ends in K, and both its row and its 5,00 must be
    // missing.
    lisaa(QStringLiteral("Laskuotsikot"),
          {{QStringLiteral("Laskuntunniste"), QStringLiteral("T8")}, {QStringLiteral("Laskunnumero"), QStringLiteral("8K")},
           {QStringLiteral("Päivämäärä"), QStringLiteral("3.3.2005")}, {QStringLiteral("Loppusumma"), 5.0}});
    jaksonLista("mnuLaskutuslistaJaksoQy", QStringLiteral("1.3.2005"), QStringLiteral("31.3.2005"));
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(rivi(QStringLiteral("Lsno")),
              QStringList({"Lsno", "Lähete", "Pvm", "Asiakas", "Viitenumero", "Eräpäivä", "euroa"}));
    const QStringList r = rivi(QStringLiteral("7"));
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r.mid(0, 3), QStringList({"7", "L-15", "3.3.2005"}));
    // The name has a column of about 5 cm here and is cut to it, so its printed text is used to
    // find its place.
    EXPECT_LE(teksti(r[3])->x2 - teksti(r[3])->x, 5.1);
    EXPECT_NEAR(teksti(r[3])->x, 6.7, 1e-3);
    EXPECT_EQ(r.mid(4), QStringList({"70", "17.3.2005", "1 234 567,50"}));
    EXPECT_FALSE(teksti(QStringLiteral("8K")));
    // The amounts are printed with a space between the thousands, in the total as well as in the
    // rows.
    EXPECT_EQ(rivi(QStringLiteral("Yhteensä")), QStringList({"Yhteensä", "1 234 567,50"}));
    katsottavaksi(QStringLiteral("laskutuslista-viitteemme"));
}

// The cash-sale list totals the stored amounts; the per-day list has one
// row per date text, in the text order, and the engine's sum row.
TEST_F(Listat, TheCashListsTotalTheStoredAmountsAndTheDaysComeInTextOrder)
{
    // Two amounts with a part below a cent and one without: 100.004 + 100.004 + 5 = 205.008. The
    // list prints 205,01 although its rows show 100,00, 100,00 and 5,00.
    reskontra(QStringLiteral("1K"), 100.004, {{QStringLiteral("Laskun pvm"), QStringLiteral("2.3.2005")}});
    reskontra(QStringLiteral("2K"), 100.004, {{QStringLiteral("Laskun pvm"), QStringLiteral("10.3.2005")},
                                              {QStringLiteral("Asiakkaan nimi"), QStringLiteral("Hyvin Pitkäniminen Asiakasyritys Oy")}});
    reskontra(QStringLiteral("3K"), 5.0, {{QStringLiteral("Laskun pvm"), QStringLiteral("2.3.2005")}});
    // An invoice and not a receipt, so it must stay out of the cash lists.
    reskontra(QStringLiteral("4"), 7.0);
    istunnonLista("mnuKateislistaNyt");
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(rivi(QStringLiteral("Kuitti no")), QStringList({"Kuitti no", "Pvm", "Asiakas", "euroa"}));
    EXPECT_NEAR(loppuu(QStringLiteral("euroa")), 18.0, 1e-3);
    EXPECT_EQ(rivi(QStringLiteral("2K")),
              QStringList({"2K", "10.3.2005", "Hyvin Pitkäniminen Asiakasyritys Oy", "100,00"}));
    EXPECT_FALSE(teksti(QStringLiteral("4")));
    EXPECT_EQ(rivi(QStringLiteral("Yhteensä")), QStringList({"Yhteensä", "205,01"}));
    EXPECT_NEAR(loppuu(QStringLiteral("205,01")), 18.0, 1e-3);
    EXPECT_NEAR(teksti(QStringLiteral("Yhteensä"))->x, 14.3, 1e-3);
    // Its own rule under the captions, between the margins.
    const double leveys = printer::Printer().ScaleWidth();
    const double y = teksti(QStringLiteral("Kuitti no"))->y;
    bool viiva = false;
    for (const Op& op : toimet(Op::Line)) {
        // Only lines within a centimetre below the captions count, which leaves out the footer
        // rule and the lines at the total.
        if (op.y > y && op.y < y + 1.0) {
            viiva = true;
            EXPECT_NEAR(op.x, 1.0, Tarkkuus);
            EXPECT_NEAR(op.x2, leveys - 1.0, Tarkkuus);
        }
    }
    EXPECT_TRUE(viiva);
    katsottavaksi(QStringLiteral("kateismyyntilista"));

    // The cash list also has dates and totals, so its recording has to go before the next list is
    // searched.
    printer::Printer().clearRecording();
    jaksonLista("mnuKateislistaPaivittain", QStringLiteral("1.3.2005"), QStringLiteral("31.3.2005"),
                QStringLiteral("Käteismyynti päivittäin maaliskuu"));
    ASSERT_EQ(tyot(), 2);
    EXPECT_TRUE(teksti(QStringLiteral("Käteismyynti päivittäin maaliskuu")));
    QStringList paivat;
    for (const Op& op : toimet(Op::Text)) {
        if (op.text.endsWith(QStringLiteral(".3.2005")))
            paivat << op.text;
    }
    // The dates are compared as texts, and "10.3.2005" comes before "2.3.2005" because 1 sorts
    // before 2.
    EXPECT_EQ(paivat, QStringList({"10.3.2005", "2.3.2005"}));
    EXPECT_EQ(rivi(QStringLiteral("10.3.2005")), QStringList({"10.3.2005", "100,00"}));
    // Receipts 1K and 3K share a date and make one row: 100,00 + 5,00.
    EXPECT_EQ(rivi(QStringLiteral("2.3.2005")), QStringList({"2.3.2005", "105,00"}));
    // The engine sums the amounts at cents.
    EXPECT_TRUE(teksti(QStringLiteral("205,00")));
    EXPECT_TRUE(teksti(QStringLiteral("Käteismyynti euroa")));
    katsottavaksi(QStringLiteral("kateismyynti-paivittain"));
}

// A failing list ends its job and reports under its own call site; the VAT
// lists name the stage they reached.
TEST_F(Listat, AFailingListReportsUnderItsCallSite)
{
    alv(QStringLiteral("1"), QStringLiteral("1"), kanta1(100, 22));
    // The column does not exist, so each list fails when it opens its query.
    const QString ehto = QStringLiteral("Puuttuva = 1");
    const QString alvLause = QStringLiteral("Vaihe:3.avataan RS:SELECT * FROM [ALV-erittely] WHERE Puuttuva = 1");
    struct Tapaus {
        // The routines are called directly with a title and a condition, past the menu and the
        // title dialog, as a menu item could not pass a failing condition.
        void (*rutiini)(const QString&, const QString&);
        QString raportti;
    };
    // The expected texts give the error number and the place of the call. The VAT lists add the
    // stage and the whole query, so a change in a query or its spacing shows here too.
    const Tapaus tapaukset[] = {
        {TulostaALVerittelyListaNyt, "5006|LsTulosta:TulostaALVerittelyLista|" + alvLause + " ORDER BY Val([Laskunnumero])"},
        {TulostaALVerittely22Nyt, "5006|LsTulosta:TulostaALVerittely22|" + alvLause + " ORDER BY Val([Laskunnumero])"},
        {TulostaALVerittely170Nyt,
         "5006|LsTulosta:TulostaALVerittely170|" + alvLause
             + " AND ([Kanta 2: peruste] <> 0 OR [Kanta 0: brutto] <> 0)  ORDER BY Val([Laskunnumero])"},
        {TulostaKasireskontraListaNyt, "5010|LsTulosta|TulostaKasireskontraLista"},
        {TulostaKasireskontraListaQyNyt, "5182|LsTulosta|TulostaKasireskontraListaQy"},
        {TulostaKateisListaNyt, "5002|LsTulosta|TulostaKateisLista"},
        {TulostaKateisPaivittainNyt, "5002|LsTulosta|TulostaKateisPaivittain"},
    };
    for (const Tapaus& t : tapaukset) {
        t.rutiini(QStringLiteral("Otsikko"), ehto);
        // Exactly one report per list, and stopping here keeps front() from being read on an empty
        // collection. The reports are cleared for the next round.
        ASSERT_EQ(raportit.size(), 1) << t.raportti.toStdString();
        EXPECT_EQ(testtuki::raporttirivi(raportit.front()), t.raportti);
        raportit.clear();
        // A job left open by a failed list would take in the pages of the next one.
        EXPECT_FALSE(printer::Printer().jobOpen());
    }
    EXPECT_EQ(tyot(), 0);
}

TEST_F(Listat, TheTitleDialogLooksRight)
{
    QStringList nakyi;
    forms::seams::setModalDriver(QStringLiteral("frmOtsikko"), [&](forms::Form& f) {
        auto& d = static_cast<frmOtsikko&>(f);
        nakyi << d.caption() << d.lblOtsikko->caption() << d.txtOtsikko->text() << d.cmdOK->caption()
              << d.cmdPeruuta->caption();
        const QString kuvat = testtuki::kuvaKansio(QStringLiteral("listat"));
        if (!kuvat.isEmpty())
            d.grab().save(kuvat + QStringLiteral("frmOtsikko.png"));
        d.txtOtsikko->setText(QStringLiteral("Oma otsikko"));
        d.cmdOK->press();
    });
    // Starts from the cancelled value, so the 0 below must have been set by the accepted dialog.
    Peruttu = -1;
    // Asked directly, without a list: the first text becomes the caption and the second the
    // proposed title. The answer is the text in the box when OK is pressed, here the changed one.
    const std::optional<QString> otsikko = KysyListanOtsikko(QStringLiteral("Lista"), QStringLiteral("Ehdotus"));
    EXPECT_EQ(nakyi, QStringList({"Lista", "Otsikko", "Ehdotus", "&OK", "&Peruuta"}));
    EXPECT_EQ(otsikko, QStringLiteral("Oma otsikko"));
    EXPECT_EQ(Peruttu, 0);
    EXPECT_FALSE(forms::get<frmOtsikko>().visible());
}

} // namespace
