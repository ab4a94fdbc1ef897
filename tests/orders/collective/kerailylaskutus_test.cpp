// Collective invoicing of delivery notes: the note's text row, its rows
// copied as stored, the two runs (every note, chosen customers and notes),
// and that a note is deleted only with the invoice that carries it saved:
// in one transaction, whatever moment the program stops, and only as it
// stands under the write lock when two workstations invoice at once.

#include "orders/collective/kerailylaskutus.h"

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/header/asiakashaku.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennusryhma.h"
#include "invoicing/saving/toinentyoasema.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/totals/summat.h"
#include "orders/collective/frmLaskutuslisa.h"
#include "orders/collective/lahetevalinta.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/functions.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kaksiohjelmaa.h"
#include "support/kyselyt.h"
#include "support/lapsiohjelma.h"
#include "support/raportit.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>

using namespace kolvek;
using namespace testtuki;

namespace {

const QString Kysymys = QStringLiteral("Luonko kaikista lähetteistä asiakaskohtaiset laskut kovalevylle?");
const QString LoppuKaikki = QStringLiteral(
    "Laskut ovat kovalevyllä. Voit tarkastella niitä toiminnolla Tiedosto|Avaa vanha lasku ja tulostaa niitä "
    "yksitellen tai kerralla toiminnolla Tiedosto|Tulostaeräajona.");
const QString LoppuValitut = QStringLiteral(
    "Laskut ovat kovalevyllä. Voit tarkastella niitä toiminnolla Tiedosto|Avaa vanha lasku ja tulostaa niitä "
    "yksitellen tai kerralla toiminnolla Tiedosto|Tulosta eräajona.");

class Kerailylaskutus : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkeTallennus();
        se_KytkeAsiakashaku();
        se_KytkeLaskunnumerot();
        se_KytkePoimintalistat();
        se_KytkeSummat();
        se_KytkeKerailylaskutus();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaAsiakas(QStringLiteral("300"), QStringLiteral("Kolmas Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
        ASSERT_TRUE(LuoLahetetaulut());
    }

    void TearDown() override
    {
        se_AsetaTallennuksenKuuntelija(nullptr);
        TallennusTesti::TearDown();
    }

    // A stored note and its rows (name, gross amount, Järjestys).
    struct Rivi {
        const char* nimike;
        double brutto;
        int jarjestys;
    };
    void lahete(const QString& numero, const QString& asno, const vb::Variant& toimasno, const QString& paiva,
                double loppusumma, const QList<Rivi>& rivit = {})
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("INSERT INTO Laheteotsikot (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                  "Laskutusnimi, Toimitusasno, Toimitusnimi, Loppusumma) VALUES ('vanha', ?, ?, ?, ?, "
                                  "?, ?, ?)"),
                   {numero, paiva, asno, QStringLiteral("Nimi ") + asno + QStringLiteral("   "), toimasno,
                    QStringLiteral("Toimitus ") + toimasno.toStringOr(), loppusumma});
        for (const Rivi& r : rivit)
            db.Execute(QStringLiteral("INSERT INTO Laheterivit (Istunto, Laskuntunniste, Tuotenumero, Nimike, Määrä, "
                                      "[a-hinta], [yhteensä mk], [netto mk], [alv %], [alv mk], [brutto mk], "
                                      "[Järjestys]) VALUES ('vanha', ?, '1', ?, 1, ?, ?, ?, 22, ?, ?, ?)"),
                       {numero, QString::fromUtf8(r.nimike), r.brutto, r.brutto, r.brutto - 1, 1.0, r.brutto,
                        r.jarjestys});
    }

    QStringList sarake(const QString& sql) const { return kyselynRivit(LaskutusTietokannanPolku, sql); }
    QStringList lahetteet() const
    {
        return sarake(QStringLiteral("SELECT Laskuntunniste FROM Laheteotsikot ORDER BY Val(Laskuntunniste)"));
    }
    // Each stored invoice: identifier|number|customer|delivery customer.
    QStringList laskut() const
    {
        return sarake(QStringLiteral("SELECT Laskuntunniste, Laskunnumero, Asiakasnumero, Toimitusasno FROM "
                                     "Laskuotsikot ORDER BY Val(Laskuntunniste)"));
    }
    // The rows of the invoice of the identifier: name|gross.
    QStringList laskunRivit(const QString& tunniste) const
    {
        return sarake(QStringLiteral("SELECT Nimike, [brutto mk] FROM Tuoterivit WHERE Laskuntunniste = '") +
                      tunniste + QStringLiteral("'"));
    }

    // The extra rows typed once, in use or not.
    static void laskutuslisa(bool kaytossa)
    {
        LuoLaskutuslisaApuTietokanta();
        jet::OpenDatabase(LaskutuslisaKanta())
            .Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä, [brutto mk]) VALUES ('Rahti', 1, 9.5)"));
        se_IniKirjoita(LaskutuslisaAsetukset(), QString(), QStringLiteral("chkKaytetaan"),
                       kaytossa ? QStringLiteral("1") : QStringLiteral("0"));
    }
    static void hyvaksyLaskutuslisa()
    {
        forms::seams::setModalDriver(QStringLiteral("frmLaskutuslisa"), [](forms::Form& f) {
            static_cast<frmLaskutuslisa&>(f).cmdOK->press();
        });
    }

    // Another workstation's change of the billing database, through a
    // handle of its own.
    static void toinenTyoasema(const QString& sql)
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(LaskutusTietokannanPolku).constData(), &h, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        jet::sql::registerFunctions(h);
        sqlite3_busy_timeout(h, 10000);
        char* virhe = nullptr;
        const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &virhe);
        EXPECT_EQ(rc, SQLITE_OK) << (virhe ? virhe : "");
        sqlite3_free(virhe);
        sqlite3_close(h);
    }

    // Notes of `pareja` pairs of customer and delivery customer, two a
    // pair, numbered from `alku`; each with two rows named after it,
    // "<note>/1" and "<note>/2", so that an invoice row tells its note.
    QStringList pareittain(int alku, int pareja)
    {
        QStringList numerot;
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        jet::Transaction tx(db);
        for (int i = 0; i < 2 * pareja; ++i) {
            const QString n = QString::number(alku + i);
            const QString a = QString::number(1000 + i % pareja);
            db.Execute(QStringLiteral("INSERT INTO Laheteotsikot (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                      "Laskutusnimi, Toimitusasno, Toimitusnimi, Loppusumma) VALUES ('vanha', ?, "
                                      "'1.3.2007', ?, ?, ?, 'Toimitus', 4)"),
                       {n, a, QStringLiteral("Nimi ") + a, a + u'0'});
            for (int r = 1; r <= 2; ++r)
                db.Execute(QStringLiteral("INSERT INTO Laheterivit (Istunto, Laskuntunniste, Tuotenumero, Nimike, "
                                          "Määrä, [a-hinta], [yhteensä mk], [netto mk], [alv %], [alv mk], [brutto "
                                          "mk], [Järjestys]) VALUES ('vanha', ?, '1', ?, 1, ?, ?, ?, 22, ?, ?, ?)"),
                           {n, n + u'/' + QString::number(r), 1.0 * r, 1.0 * r, 0.8 * r, 0.2 * r, 1.0 * r,
                            QString::number(r)});
            numerot << n;
        }
        tx.Commit();
        return numerot;
    }

    // What the stored invoices hold of the notes: every invoice has a note
    // and a total above 0,00, with the text row and both rows of each of
    // its notes; no note is on two invoices; a note still stored is on
    // none, with both its rows; a note gone is on one. Numbers, identifiers
    // and ledger rows are each the invoice's own. With `loppuun` no note of
    // `numerot` is left.
    void laskutOikein(const QStringList& numerot, bool loppuun)
    {
        QHash<QString, QStringList> teksteina;
        QHash<QString, QStringList> riveina;
        QHash<QString, int> lahetteita;
        for (const QString& r : sarake(QStringLiteral("SELECT Laskuntunniste, Nimike FROM Tuoterivit"))) {
            const QString tunniste = r.section(u'|', 0, 0);
            const QString nimike = r.section(u'|', 1);
            if (nimike.startsWith(QStringLiteral("Lähete "))) {
                teksteina[nimike.section(u' ', 1, 1)] << tunniste;
                ++lahetteita[tunniste];
            } else {
                riveina[nimike.section(u'/', 0, 0)] << tunniste;
            }
        }
        const QStringList jaljella = lahetteet();
        const QSet<QString> tallessa(jaljella.cbegin(), jaljella.cend());
        for (const QString& n : numerot) {
            SCOPED_TRACE("lähete " + n.toStdString());
            if (tallessa.contains(n)) {
                EXPECT_TRUE(teksteina.value(n).isEmpty()) << "a note still stored is on a stored invoice";
                EXPECT_TRUE(riveina.value(n).isEmpty()) << "a note still stored has its rows on an invoice";
                EXPECT_EQ(sarake(QStringLiteral("SELECT Nimike FROM Laheterivit WHERE Laskuntunniste = '") + n +
                                 QStringLiteral("'"))
                              .size(),
                          2);
                continue;
            }
            ASSERT_EQ(teksteina.value(n).size(), 1) << "a note gone must be on exactly one invoice";
            const QString laskussa = teksteina.value(n).front();
            EXPECT_EQ(riveina.value(n), (QStringList{laskussa, laskussa})) << "its rows on the invoice of its text row";
        }
        if (loppuun) {
            EXPECT_TRUE(jaljella.isEmpty()) << jaljella.join(u',').toStdString();
            EXPECT_TRUE(sarake(QStringLiteral("SELECT Laskuntunniste FROM Laheterivit")).isEmpty());
        }
        const QStringList otsikot =
            sarake(QStringLiteral("SELECT Laskuntunniste, Laskunnumero, Loppusumma FROM Laskuotsikot"));
        QSet<QString> tunnisteet;
        QSet<QString> numeroita;
        for (const QString& o : otsikot) {
            SCOPED_TRACE("lasku " + o.toStdString());
            const QString tunniste = o.section(u'|', 0, 0);
            EXPECT_GT(lahetteita.value(tunniste), 0) << "an invoice without a note";
            EXPECT_GT(o.section(u'|', 2).replace(u',', u'.').toDouble(), 0) << "a 0,00 invoice";
            tunnisteet.insert(tunniste);
            numeroita.insert(o.section(u'|', 1, 1));
        }
        EXPECT_EQ(tunnisteet.size(), otsikot.size()) << "two invoices with one identifier";
        EXPECT_EQ(numeroita.size(), otsikot.size()) << "two invoices with one number";
        const QStringList reskontra = sarake(QStringLiteral("SELECT Reskontratunniste FROM Reskontra"));
        EXPECT_EQ(reskontra.size(), otsikot.size());
        EXPECT_EQ(QSet<QString>(reskontra.cbegin(), reskontra.cend()).size(), reskontra.size());
    }
};

// The reports, each with its error, for a child's failure message.
std::string raportteina(const Raportit& r)
{
    QStringList rivit;
    for (const Virheraportti& v : r)
        rivit << raporttirivi(v) + QStringLiteral(" #") + QString::number(v.numero) + u' ' + v.kuvaus;
    return rivit.join(u'\n').toStdString();
}

struct Selite {
    const char* numero;
    const char* paiva;
    double summa;
    const char* teksti;
};

TEST_F(Kerailylaskutus, TheNoteTextRowShowsTheDateAsStoredAndTheTotalGroupedByThousands)
{
    const Selite tapaukset[] = {
        {"57", "12.3.2004", 1234.5, "Lähete 57 / 12.3.2004 / 1 234,50 €"},
        {"58", "12.3.2004", 1234, "Lähete 58 / 12.3.2004 / 1 234,00 €"},
        {"9", "1.1.05", 0.5, "Lähete 9 / 1.1.05 / 0,50 €"},
        {"10", "2.2.2005", 1234567.891, "Lähete 10 / 2.2.2005 / 1 234 567,89 €"},
    };
    for (const Selite& t : tapaukset)
        EXPECT_EQ(LahetteenSeliteteksti(QString::fromLatin1(t.numero), vb::Variant(QString::fromLatin1(t.paiva)),
                                        vb::Variant(t.summa)),
                  QString::fromUtf8(t.teksti));
}

TEST_F(Kerailylaskutus, ANotesRowsAreCopiedAsStoredInTheirTypedOrderWhateverQuotesTheNumberHolds)
{
    UusiLasku();
    lahete(QStringLiteral("5'7"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 3,
           {{"toinen", 2.5, 2}, {"ensimmäinen", 1.25, 1}});
    lahete(QStringLiteral("57"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 3,
           {{"muu", 7, 1}});
    jet::Database trivi = lasku->datTuoterivit->Database();
    trivi.Execute(LaheterivienKopio(QStringLiteral("5'7")));
    jet::Recordset rs = trivi.OpenRecordset(QStringLiteral("SELECT Nimike, [brutto mk], [netto mk], Järjestys FROM "
                                                           "Tuoterivit"),
                                            jet::dbOpenSnapshot);
    QStringList rivit;
    for (; !rs.Eof(); rs.MoveNext())
        rivit << rs(0).Value().toStringOr() + u'|' + rs(1).Value().toStringOr() + u'|' + rs(2).Value().toStringOr() +
                     u'|' + (rs(3).Value().isNull() ? QStringLiteral("Null") : rs(3).Value().toStringOr());
    EXPECT_EQ(rivit, (QStringList{"ensimmäinen|1,25|0,25|Null", "toinen|2,5|1,5|Null"}));

    // Saved with the invoice, the note goes in the same transaction.
    lasku->datTuoterivit->Refresh();
    summat(3.75, 3.75);
    TallennaLaskuNyt(std::nullopt, std::nullopt, {}, {{false, QStringLiteral("5'7"), QStringLiteral("vanha")}});
    EXPECT_EQ(TallennusPeruttu, 0);
    EXPECT_EQ(laskut().size(), 1);
    EXPECT_EQ(lahetteet(), QStringList{"57"});
    EXPECT_EQ(sarake(QStringLiteral("SELECT Laskuntunniste FROM Laheterivit")), QStringList{"57"});
}

TEST_F(Kerailylaskutus, WithoutNotesNothingIsAsked)
{
    forms::seams::expectMessage(QStringLiteral("Ei lähetteitä."));
    KerailylaskutaNyt();
    forms::seams::expectMessage(QStringLiteral("Ei laskuttamattomia lähetteitä."));
    KerailylaskutaValitutNyt();
    EXPECT_EQ(EraAjoKaynnissa, 0);
}

// A run of every note that does not start (no notes, No to its question,
// the extra rows cancelled) leaves the invoice typed in the window whole,
// its rows too.
TEST_F(Kerailylaskutus, ARunThatDoesNotStartLeavesTheTypedInvoicesRows)
{
    const auto tyorivit = [] {
        return kyselynRivit(TilapaisKansio + QStringLiteral("trividb.tmp"), QStringLiteral("SELECT Nimike FROM Tuoterivit"));
    };
    rivi(QStringLiteral("1"), 1, 12.2);
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    LaskuaMuutettu = -1;
    forms::seams::expectMessage(QStringLiteral("Ei lähetteitä."));
    KerailylaskutaNyt();
    EXPECT_EQ(tyorivit(), QStringList{QStringLiteral("Rivi 1")});

    lahete(QStringLiteral("57"), QStringLiteral("300"), QString(), QStringLiteral("1.3.2007"), 5);
    forms::seams::expectMessage(Kysymys, forms::vbNo);
    KerailylaskutaNyt();
    EXPECT_EQ(tyorivit(), QStringList{QStringLiteral("Rivi 1")});
    forms::seams::setModalDriver(QStringLiteral("frmLaskutuslisa"), [](forms::Form& f) {
        static_cast<frmLaskutuslisa&>(f).cmdPeruuta->press();
    });
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    KerailylaskutaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tyorivit(), QStringList{QStringLiteral("Rivi 1")});
    EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("100"));
    EXPECT_EQ(LaskuaMuutettu, -1);
    EXPECT_EQ(lahetteet(), QStringList{QStringLiteral("57")});
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Kerailylaskutus, AllNotesMakeOneInvoicePerCustomerPairWithTheNotesInOrderAndTheExtraRowsLast)
{
    lahete(QStringLiteral("58"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("13.3.2004"), 1234,
           {{"b2", 1234, 2}, {"b1", 0, 1}});
    lahete(QStringLiteral("57"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("12.3.2004"), 1234.5,
           {{"a1", 1234.5, 0}});
    lahete(QStringLiteral("59"), QStringLiteral("100"), vb::Variant::Null(), QStringLiteral("14.3.2004"), 0);
    laskutuslisa(true);
    hyvaksyLaskutuslisa();
    se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("lsno.oma"), QStringLiteral("40"));
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectMessage(LoppuKaikki);

    KerailylaskutaNyt();

    const QStringList tehdyt = laskut();
    ASSERT_EQ(tehdyt.size(), 2);
    const QString eka = tehdyt[0].section(u'|', 0, 0);
    const QString toka = tehdyt[1].section(u'|', 0, 0);
    EXPECT_EQ(tehdyt[0].section(u'|', 1), "41|100|200");
    EXPECT_EQ(tehdyt[1].section(u'|', 1), "42|100|");
    EXPECT_EQ(toka.toLongLong(), eka.toLongLong() + 1) << "consecutive identifiers";
    EXPECT_EQ(laskunRivit(eka), (QStringList{"Lähete 57 / 12.3.2004 / 1 234,50 €|0", "a1|1234,5",
                                             "Lähete 58 / 13.3.2004 / 1 234,00 €|0", "b1|0", "b2|1234",
                                             "Rahti|9,5"}));
    EXPECT_EQ(laskunRivit(toka), (QStringList{"Lähete 59 / 14.3.2004 / 0,00 €|0", "Rahti|9,5"}));
    EXPECT_TRUE(lahetteet().isEmpty());
    EXPECT_TRUE(sarake(QStringLiteral("SELECT Laskuntunniste FROM Laheterivit")).isEmpty());
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_TRUE(lasku->txtAsno->text().isEmpty()) << "an empty document after the run";
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Kerailylaskutus, ARefusedSaveStopsTheRunAndKeepsThatInvoicesNotes)
{
    lahete(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 5,
           {{"r1", 5, 1}});
    lahete(QStringLiteral("2"), QStringLiteral("300"), QString(), QStringLiteral("1.3.2007"), 6, {{"r2", 6, 1}});
    lahete(QStringLiteral("3"), QStringLiteral("300"), QString(), QStringLiteral("1.3.2007"), 7, {{"r3", 7, 1}});
    laskutuslisa(false);
    hyvaksyLaskutuslisa();
    int tallennuksia = 0;
    se_AsetaTallennuksenKuuntelija([&](const QString& vaihe) {
        if (vaihe == QLatin1String("TallennaOtsikkotiedot") && ++tallennuksia == 2)
            throw vb::Error(3022, QStringLiteral("Levy täynnä"));
    });
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Laskua ei tallennettu, joten keräilylaskutus keskeytettiin. Sen "
                                               "lähetteet jäivät tallennetuiksi: 2, 3."));

    KerailylaskutaNyt();

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), "5150|frmLasku|TallennaLasku");
    EXPECT_EQ(laskut().size(), 1);
    EXPECT_EQ(lahetteet(), (QStringList{"2", "3"}));
    EXPECT_EQ(sarake(QStringLiteral("SELECT Nimike FROM Laheterivit ORDER BY Nimike")),
              (QStringList{"r2", "r3"}));
    EXPECT_EQ(EraAjoKaynnissa, 0);
}

// Another workstation has saved invoice 41 and not yet written its number
// into lsno.oma: the run, reading 40 there, moves on to the next free
// number without a question, never saving two invoices under one number.
TEST_F(Kerailylaskutus, ANumberAnotherWorkstationHasSavedMovesTheInvoiceOnToTheNextFreeWithoutAQuestion)
{
    lahete(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 5,
           {{"r1", 5, 1}});
    lahete(QStringLiteral("2"), QStringLiteral("300"), vb::Variant::Null(), QStringLiteral("1.3.2007"), 6,
           {{"r2", 6, 1}});
    laskutuslisa(false);
    hyvaksyLaskutuslisa();
    se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("lsno.oma"), QStringLiteral("40"));
    toinenTyoasema(QStringLiteral("INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Loppusumma) "
                                  "VALUES ('toinen', '1', '41', 9)"));
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectMessage(LoppuKaikki);

    KerailylaskutaNyt();

    EXPECT_EQ(sarake(QStringLiteral("SELECT Laskunnumero, Asiakasnumero FROM Laskuotsikot ORDER BY "
                                    "Val(Laskunnumero)")),
              (QStringList{"41|", "42|100", "43|300"}));
    EXPECT_EQ(fe_LueYksiRivi(yritysKansio() + QStringLiteral("lsno.oma")), "43");
    EXPECT_TRUE(lahetteet().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// Another workstation holds the billing database's write lock past the
// wait (a long import, say) when the run would read its first pair: the
// run stops in a box in the lock's words, with no report and no invoice,
// and the notes stay.
TEST_F(Kerailylaskutus, AnotherWorkstationHoldingTheWriteLockPastTheWaitStopsTheRunInABoxAndKeepsTheNotes)
{
    if (toisenaTyoasemana())
        return;
    LyhytOdotus odotus;
    lahete(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 5,
           {{"r1", 5, 1}});
    laskutuslisa(false);
    hyvaksyLaskutuslisa();
    ToinenTyoasema toinen(LaskutusTietokannanPolku, Lukko::Kirjoitus);
    forms::seams::expectMessage(Kysymys, forms::vbYes, [&] { toinen.lukitse(); });
    forms::seams::expectMessage(QStringLiteral("\n\nKeräilylaskutus keskeytettiin. Laskuttamattomat lähetteet jäivät "
                                               "tallennetuiksi."));

    KerailylaskutaNyt();
    toinen.vapauta();

    const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes();
    ASSERT_EQ(ruudut.size(), 2);
    EXPECT_TRUE(lukonSanoin(ruudut[1].prompt, LaskutusTietokannanPolku)) << ruudut[1].prompt.toStdString();
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_EQ(lahetteet(), QStringList{"1"});
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_TRUE(raportit.isEmpty()) << raportteina(raportit);
}

// Whether there are notes at all is asked of the billing database the run
// has open, without a handler of its own: another workstation holding the
// file past the wait fails the run, once, and notes that are there are
// never called none.
TEST_F(Kerailylaskutus, ALookForNotesThatCannotReadTheFileFailsTheRunRatherThanFindingNone)
{
    if (toisenaTyoasemana())
        return;
    LyhytOdotus odotus;
    lahete(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 5,
           {{"r1", 5, 1}});
    // The session's handle on the billing database, opened before the hold.
    jet::Database istunto = jet::OpenDatabase(LaskutusTietokannanPolku);
    ToinenTyoasema toinen(LaskutusTietokannanPolku, Lukko::Yksinomainen);
    toinen.lukitse();

    KerailylaskutaNyt();
    toinen.vapauta();

    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    ASSERT_EQ(raportit.size(), 1) << raportteina(raportit);
    EXPECT_EQ(raporttirivi(raportit.front()), "4099|frmLasku|Kerailylaskuta");
    raportit.clear();
    EXPECT_EQ(lahetteet(), QStringList{"1"});
    EXPECT_EQ(EraAjoKaynnissa, 0);
}

// A child of the two-program test waits at its question until the other
// has come to its own: both have found the notes, and their runs start
// together.
void kysymyksella(const QString& kansio)
{
    QFile(kansio + KaksiOhjelmaa::rooli() + QStringLiteral(".kysymys")).open(QIODevice::WriteOnly);
    const QDeadlineTimer loppu(60000);
    while (!(QFile::exists(kansio + QStringLiteral("A.kysymys")) && QFile::exists(kansio + QStringLiteral("B.kysymys")))) {
        ASSERT_FALSE(loppu.hasExpired()) << "the other program never came to its question";
        QThread::msleep(1);
    }
}

// Two workstations run "&Kaikki..." over the same notes at one moment:
// each note is invoiced once, by whichever run read it first under the
// write lock; no invoice is stored without notes or at 0,00, no note is
// deleted without its invoice, and no two invoices share a number or an
// identifier. KOLVEK_KIERROKSET runs more rounds by hand.
TEST_F(Kerailylaskutus, TwoProgramsInvoicingAllNotesAtOnceInvoiceEachNoteOnceAndNoInvoiceWithoutNotes)
{
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        NykyinenIstunto = QStringLiteral("1.3.2007 10:%1:0%2")
                              .arg(qEnvironmentVariable("KOLVEK_KIERROS"), KaksiOhjelmaa::rooli() == u"A" ? u"1" : u"2");
        hyvaksyLaskutuslisa();
        const QString kansio = YritysKansio;
        forms::seams::expectMessage(Kysymys, forms::vbYes, [kansio] { kysymyksella(kansio); });
        forms::seams::expectMessage(LoppuKaikki);
        KaksiOhjelmaa::lahtoviiva();
        KerailylaskutaNyt();
        EXPECT_TRUE(raportit.isEmpty()) << raportteina(raportit);
        return;
    }
    laskutuslisa(false);
    QStringList numerot;
    const int kierroksia = kierrokset(3);
    for (int kierros = 0; kierros < kierroksia; ++kierros) {
        SCOPED_TRACE("kierros " + std::to_string(kierros));
        for (const char* merkki : {"A.lahto", "B.lahto", "A.kysymys", "B.kysymys"})
            QFile::remove(yritysKansio() + QString::fromLatin1(merkki));
        // Twelve notes of six customers; every other round more than a
        // group of saves, so that the lock passes between the runs midway.
        numerot << pareittain(1000 * (kierros + 1), kierros % 2 == 0 ? 6 : TallennusryhmanKoko + 5);
        KaksiOhjelmaa ohjelmat(yritysKansio(), {{QStringLiteral("KOLVEK_KIERROS"), QString::number(kierros)}});
        ohjelmat.odota();
        ASSERT_NO_FATAL_FAILURE(laskutOikein(numerot, true));
    }
    const QStringList istunnot = sarake(QStringLiteral("SELECT DISTINCT Istunto FROM Laskuotsikot"));
    std::printf("%d kierrosta, %d laskua, %d istuntoa tallensi\n", kierroksia,
                int(sarake(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot")).size()), int(istunnot.size()));
}

// The child of the kill test: invokes every note of the folder, telling
// the parent of each save (inside its transaction). With KOLVEK_PYSAHDY it
// stops after the first group of saves has committed (the moment the
// notes of the last invoice saved used to be deleted on their own) and
// waits to be killed.
const char* const Kerailija = "KOLVEK_KERAILIJAN_KANSIO";

// A run killed at moments its progress chooses: after the first group
// commit, or after a random number of saves, wherever the kill lands.
// After each kill no note whose rows are on a stored invoice is still
// there, and the next run invoices what is left, each note once. Each run
// has more than a group of invoices, so a group commits within it. The
// last run is not killed. KOLVEK_KATKAISUERAT asks for more kills.
TEST_F(Kerailylaskutus, ARunKilledAtAnyMomentLeavesNoNoteWhoseRowsAreOnAStoredInvoiceAndNoneIsInvoicedTwice)
{
    constexpr int Pareja = TallennusryhmanKoko + 5;
    const QString lapsenKansio = qEnvironmentVariable(Kerailija);
    if (!lapsenKansio.isEmpty()) {
        YritysKansio = lapsenKansio;
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        NykyinenIstunto = QStringLiteral("1.3.2007 11:00:") + qEnvironmentVariable("KOLVEK_ERA");
        hyvaksyLaskutuslisa();
        se_AsetaTallennuksenKuuntelija([](const QString& vaihe) {
            if (vaihe != QLatin1String("TallennaReskontra"))
                return;
            std::printf("tallennettu\n");
            std::fflush(stdout);
        });
        if (qEnvironmentVariableIsSet("KOLVEK_PYSAHDY")) {
            se_AsetaRyhmanKuuntelija([] {
                std::printf("odottaa\n");
                std::fflush(stdout);
                // The parent never writes; the end of input means it is gone.
                std::getchar();
                std::_Exit(1);
            });
        }
        forms::seams::expectMessage(Kysymys, forms::vbYes);
        forms::seams::expectMessage(LoppuKaikki);
        KerailylaskutaNyt();
        se_AsetaRyhmanKuuntelija(nullptr);
        EXPECT_TRUE(raportit.isEmpty()) << raportteina(raportit);
        return;
    }

    laskutuslisa(false);
    const int erat = qEnvironmentVariableIsSet("KOLVEK_KATKAISUERAT")
                         ? qEnvironmentVariableIntValue("KOLVEK_KATKAISUERAT")
                         : 3;
    QStringList numerot;
    for (int era = 0; era <= erat; ++era) {
        SCOPED_TRACE("erä " + std::to_string(era));
        const bool tapetaan = era < erat;
        const bool pysahtyy = tapetaan && era % 2 == 0;
        numerot << pareittain(1000 * (era + 1), Pareja);
        jet::CloseAllDatabases();
        QList<std::pair<QString, QString>> muuttujat = {{QString::fromLatin1(Kerailija), yritysKansio()},
                                                        {QStringLiteral("KOLVEK_ERA"), QString::number(era)}};
        if (pysahtyy)
            muuttujat.append({QStringLiteral("KOLVEK_PYSAHDY"), QStringLiteral("1")});
        std::unique_ptr<QProcess> lapsi = kaynnistaLapsi(tamaTesti(), muuttujat);
        ASSERT_TRUE(lapsi->waitForStarted(120000));
        if (tapetaan) {
            QByteArray tuloste;
            const auto odota = [&](const char* rivi, int kertaa) {
                for (;;) {
                    tuloste += lapsi->readAll();
                    if (tuloste.count(rivi) >= kertaa)
                        return true;
                    if (!lapsi->waitForReadyRead(120000))
                        return (tuloste += lapsi->readAll()).count(rivi) >= kertaa;
                }
            };
            if (pysahtyy) {
                ASSERT_TRUE(odota("odottaa\n", 1)) << tuloste.toStdString();
            } else {
                const int tallennuksia = QRandomGenerator::global()->bounded(Pareja);
                ASSERT_TRUE(odota("tallennettu\n", tallennuksia)) << tuloste.toStdString();
            }
            lapsi->kill();
            ASSERT_TRUE(lapsi->waitForFinished(120000));
            ASSERT_EQ(lapsi->exitStatus(), QProcess::CrashExit) << (tuloste + lapsi->readAll()).toStdString();
        } else {
            ASSERT_NO_FATAL_FAILURE(odotaLoppuun(*lapsi));
        }
        // Read through a connection that may write: the killed run's
        // journal is rolled back first.
        jet::CloseAllDatabases();
        ASSERT_NO_FATAL_FAILURE(laskutOikein(numerot, !tapetaan));
    }
    std::printf("%d katkaisua, %d laskua\n", erat, int(laskut().size()));
    EXPECT_TRUE(raportit.isEmpty());
}

// The card file's first card, 2001, gives a discount and a payment term of
// its own; 1004 has a card with a discount and a term; 1003 and 1005 have
// none.
class KerailyAlennus : public Kerailylaskutus {
protected:
    void SetUp() override
    {
        Kerailylaskutus::SetUp();
        jet::Database a = jet::OpenDatabase(asiakaskortisto());
        a.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
        a.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('2', '30 vrk netto')"));
        a.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('3', '21 vrk netto')"));
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Alennus, Maksuehto) VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("2001"), QStringLiteral("Ensimmäinen Oy"), 10.0, QStringLiteral("2")});
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Alennus, Maksuehto) VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("1004"), QStringLiteral("Neljäs Oy"), 7.5, QStringLiteral("3")});
    }

    // Each stored invoice by its number: customer|Ale %|Ale mk|Loppusumma|
    // Maksuehto|Eräpäivä, and its ledger row's amount.
    QStringList laskujenRahat() const
    {
        return sarake(QStringLiteral("SELECT Laskuotsikot.Asiakasnumero, [Ale %], [Ale mk], Loppusumma, Maksuehto, "
                                     "Laskuotsikot.Eräpäivä, Reskontra.[Laskutettu mk] FROM Laskuotsikot LEFT JOIN "
                                     "Reskontra ON Reskontra.Laskuntunniste = Laskuotsikot.Laskuntunniste ORDER BY "
                                     "Val(Laskuotsikot.Laskunnumero)"));
    }
};

TEST_F(KerailyAlennus, ACustomerWithoutACardOrANumberGetsNoCardsDiscountOrTermAndOneWithACardGetsItsOwn)
{
    lahete(QStringLiteral("1"), QStringLiteral("1003"), vb::Variant::Null(), QStringLiteral("1.3.2007"), 193.08,
           {{"a", 193.08, 1}});
    lahete(QStringLiteral("2"), QString(), vb::Variant::Null(), QStringLiteral("1.3.2007"), 91.07, {{"b", 91.07, 1}});
    lahete(QStringLiteral("3"), QStringLiteral("1004"), vb::Variant::Null(), QStringLiteral("1.3.2007"), 250.30,
           {{"c", 250.30, 1}});
    lahete(QStringLiteral("4"), QStringLiteral("1005"), vb::Variant::Null(), QStringLiteral("1.3.2007"), 40,
           {{"d", 40, 1}});
    laskutuslisa(false);
    hyvaksyLaskutuslisa();
    se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("lsno.oma"), QStringLiteral("40"));
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectMessage(LoppuKaikki);

    KerailylaskutaNyt();

    // 1004: 250,30 less 7,5 % (18,7725, so 18,77) is 231,53, at its own
    // term; the others are their rows' sums at a new invoice's term, the
    // card file's first, not 2001's 10 % and "30 vrk netto".
    EXPECT_EQ(laskujenRahat(), (QStringList{"1003|0|0|193,08|14 vrk netto|15.3.2007|193,08",
                                            "|0|0|91,07|14 vrk netto|15.3.2007|91,07",
                                            "1004|7,5|18,77|231,53|21 vrk netto|22.3.2007|231,53",
                                            "1005|0|0|40|14 vrk netto|15.3.2007|40"}));
    EXPECT_TRUE(lahetteet().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// The chosen run: how each customer's notes dialog is answered.
class KerailyValitut : public Kerailylaskutus {
protected:
    void SetUp() override
    {
        Kerailylaskutus::SetUp();
        lahete(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 5,
               {{"r1", 5, 1}});
        lahete(QStringLiteral("2"), QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("1.3.2007"), 6,
               {{"r2", 6, 1}});
        lahete(QStringLiteral("3"), QStringLiteral("300"), QStringLiteral("500"), QStringLiteral("1.3.2007"), 7,
               {{"r3", 7, 1}});
        laskutuslisa(false);
        hyvaksyLaskutuslisa();
        forms::seams::setModalDriver(QStringLiteral("frmValitseLahAsiakas"), [](forms::Form& f) {
            auto& a = static_cast<frmValitseLahAsiakas&>(f);
            a.cmdMustaaKaikki->press();
            a.cmdAvaa->press();
        });
    }

    // The answers to the notes dialog, one per customer shown: "jatka"
    // (every note chosen, last first), "ohita" or "keskeyta".
    void vastaukset(const QStringList& v)
    {
        auto jaljella = std::make_shared<QStringList>(v);
        forms::seams::setModalDriver(QStringLiteral("frmValitseLahetteet"), [jaljella](forms::Form& f) {
            auto& l = static_cast<frmValitseLahetteet&>(f);
            const QString vastaus = jaljella->takeFirst();
            if (vastaus == QLatin1String("ohita")) {
                l.cmdOhita->press();
            } else if (vastaus == QLatin1String("keskeyta")) {
                l.cmdKeskeyta->press();
            } else {
                for (int i = l.grdLaskut->approxCount() - 1; i >= 0; --i)
                    l.grdLaskut->selBookmarks().Add(l.grdLaskut->rowBookmark(i));
                l.cmdAvaa->press();
            }
        });
    }
};

TEST_F(KerailyValitut, SkippingTheFirstCustomerLeavesItsNotesAndTheLastChosenNoteGivesTheDeliveryCustomer)
{
    vastaukset({QStringLiteral("ohita"), QStringLiteral("jatka")});
    forms::seams::expectMessage(LoppuValitut);
    KerailylaskutaValitutNyt();
    const QStringList tehdyt = laskut();
    ASSERT_EQ(tehdyt.size(), 1);
    EXPECT_EQ(tehdyt[0].section(u'|', 2), "300|400");
    EXPECT_EQ(laskunRivit(tehdyt[0].section(u'|', 0, 0)),
              (QStringList{"Lähete 3 / 1.3.2007 / 7,00 €|0", "r3|7", "Lähete 2 / 1.3.2007 / 6,00 €|0", "r2|6"}));
    EXPECT_EQ(lahetteet(), QStringList{"1"});
    EXPECT_EQ(sarake(QStringLiteral("SELECT Nimike FROM Laheterivit")), QStringList{"r1"});
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(KerailyValitut, StoppingKeepsTheInvoicesSavedBeforeAndLeavesNormalMode)
{
    vastaukset({QStringLiteral("jatka"), QStringLiteral("keskeyta")});
    KerailylaskutaValitutNyt();
    const QStringList tehdyt = laskut();
    ASSERT_EQ(tehdyt.size(), 1);
    EXPECT_EQ(tehdyt[0].section(u'|', 2), "100|200");
    EXPECT_EQ(lahetteet(), (QStringList{"2", "3"}));
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_FALSE(EraAjonLaskuntunniste.isEmpty());
    EXPECT_NE(EraAjonLaskuntunniste, tehdyt[0].section(u'|', 0, 0));
    EXPECT_TRUE(raportit.isEmpty());
}

// While the user chooses customer 300's notes (the box lets the write lock
// go), another workstation invoices some of them. Chosen still, they are
// passed over: the invoice holds the notes left, or is not made when none
// is left; no note is deleted without its invoice.
TEST_F(KerailyValitut, NotesAnotherWorkstationInvoicesWhileTheyAreChosenArePassedOver)
{
    struct Tapaus {
        const char* toinenLaskuttaa;
        QStringList rivit; // of customer 300's invoice; none: no invoice
        const char* toimitusasiakas;
    };
    const Tapaus tapaukset[] = {
        {"'3'", {"Lähete 2 / 1.3.2007 / 6,00 €|0", "r2|6"}, "400"},
        {"'2', '3'", {}, ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.toinenLaskuttaa);
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra", "Laheteotsikot",
                                  "Laheterivit"})
            db.Execute(QStringLiteral("DELETE * FROM [") + QString::fromLatin1(taulu) + u']');
        lahete(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("1.3.2007"), 5,
               {{"r1", 5, 1}});
        lahete(QStringLiteral("2"), QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("1.3.2007"), 6,
               {{"r2", 6, 1}});
        lahete(QStringLiteral("3"), QStringLiteral("300"), QStringLiteral("500"), QStringLiteral("1.3.2007"), 7,
               {{"r3", 7, 1}});
        int naytetty = 0;
        const QString ehto = QStringLiteral(" WHERE Laskuntunniste IN (") + QString::fromLatin1(t.toinenLaskuttaa) + u')';
        forms::seams::setModalDriver(QStringLiteral("frmValitseLahetteet"), [&](forms::Form& f) {
            auto& l = static_cast<frmValitseLahetteet&>(f);
            if (++naytetty == 2)
                toinenTyoasema(QStringLiteral("DELETE FROM Laheterivit") + ehto + QStringLiteral("; DELETE FROM Laheteotsikot") +
                               ehto);
            for (int i = l.grdLaskut->approxCount() - 1; i >= 0; --i)
                l.grdLaskut->selBookmarks().Add(l.grdLaskut->rowBookmark(i));
            l.cmdAvaa->press();
        });
        forms::seams::expectMessage(LoppuValitut);

        KerailylaskutaValitutNyt();

        const QStringList tehdyt = laskut();
        ASSERT_EQ(tehdyt.size(), t.rivit.isEmpty() ? 1 : 2);
        EXPECT_EQ(tehdyt[0].section(u'|', 2), "100|200");
        if (!t.rivit.isEmpty()) {
            EXPECT_EQ(tehdyt[1].section(u'|', 2), QStringLiteral("300|") + QString::fromLatin1(t.toimitusasiakas));
            EXPECT_EQ(laskunRivit(tehdyt[1].section(u'|', 0, 0)), t.rivit);
        }
        EXPECT_TRUE(lahetteet().isEmpty());
        EXPECT_TRUE(sarake(QStringLiteral("SELECT Nimike FROM Laheterivit")).isEmpty());
        EXPECT_EQ(EraAjoKaynnissa, 0);
        EXPECT_TRUE(raportit.isEmpty());
    }
}

TEST_F(KerailyValitut, ARefusedSaveOfTheSecondInvoiceNamesItsNotesAndKeepsThem)
{
    vastaukset({QStringLiteral("jatka"), QStringLiteral("jatka")});
    int tallennuksia = 0;
    se_AsetaTallennuksenKuuntelija([&](const QString& vaihe) {
        if (vaihe == QLatin1String("TallennaOtsikkotiedot") && ++tallennuksia == 2)
            throw vb::Error(3022, QStringLiteral("Levy täynnä"));
    });
    forms::seams::expectMessage(QStringLiteral("Laskua ei tallennettu, joten keräilylaskutus keskeytettiin. Sen "
                                               "lähetteet jäivät tallennetuiksi: 3, 2."));
    KerailylaskutaValitutNyt();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(laskut().size(), 1);
    EXPECT_EQ(lahetteet(), (QStringList{"2", "3"}));
    EXPECT_EQ(sarake(QStringLiteral("SELECT Nimike FROM Laheterivit ORDER BY Nimike")), (QStringList{"r2", "r3"}));
    EXPECT_EQ(EraAjoKaynnissa, 0);
}

} // namespace
