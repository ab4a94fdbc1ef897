// A product's price past what the program holds as money, through each road
// by which a price enters the product register: the row view's cell, the
// browse view's box, re-pricing, the CSV import and the merges. Each
// refuses 1e308 and a number just past 922 337 203 685 477 in words,
// storing nothing of it (a file or a run whole or not at all), and takes a
// number just inside. The clipboard paste refuses a number no double holds
// in the card's other number columns in the same box.

#include "registers/cardfiles/tuotehinnat.h"

#include "platform/forms/application.h"
#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/filtered/rajaus.h"
#include "registers/rewrite/frmHinnoittaminen.h"
#include "registers/rewrite/frmKorvaa.h"
#include "registers/rewrite/frmMuutaRsTietoa.h"
#include "registers/rewrite/hinnoittelu.h"
#include "registers/rowview/frmRivitila.h"
#include "registers/rowview/rivitoiminnot.h"
#include "registers/transfer/csvtuonti.h"
#include "registers/transfer/dostiedostot.h"
#include "registers/transfer/frmTkKentatDOSista.h"
#include "registers/transfer/frmYhdistaCSV.h"
#include "registers/transfer/frmYhdistaPinderaKortisto.h"
#include "registers/transfer/frmYhdistaTaulu.h"
#include "registers/transfer/yhdistaminen.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include "../modes/kortistotilatesti.h"

#include <QApplication>
#include <QFile>

#include <functional>

using namespace kolvek;

namespace {

// 1e308 in digits, as a user types it.
const QString Valtava = QStringLiteral("1") + QString(308, u'0');
const QString JuuriYli = QStringLiteral("922337203685478");
const QString JuuriAlle = QStringLiteral("922337203685477");

const QString Hylatty = QStringLiteral("Liian suuri luku. Tuotteen hinnat saavat olla enintään 922 337 203 685 477.");
const QString EiLisatty = QStringLiteral("\nKortistoon ei lisätty yhtään riviä.");

class Tuotehinnat : public testtuki::KortistotilaTesti {
protected:
    void SetUp() override
    {
        KortistotilaTesti::SetUp();
        se_KytkeRivitoiminnot();
        se_KytkeHinnoittelu();
        se_KytkeCsvTuonti();
        NaytaKorvaa.aseta(&NaytaKorvaaNyt);
        paaikkuna();
    }

    void TearDown() override
    {
        for (const char* lomake : {"frmHinnoittaminen", "frmKorvaa", "frmTkKentatDOSista", "frmYhdistaCSV", "frmYhdistaPinderaKortisto", "frmYhdistaTaulu"})
            forms::seams::clearModalDriver(QString::fromLatin1(lomake));
        KortistotilaTesti::TearDown();
    }

    // The product register of one card, "100" at 1 bought and sold, taken
    // into use in its windows.
    void rekisteri()
    {
        polku = kortisto(QStringLiteral("tuote"), 0);
        jet::OpenDatabase(polku).Execute(QStringLiteral(
            "INSERT INTO Tuotteet (Tuotenumero, Nimike, Ostohinta, Myyntihinta) VALUES ('100', 'Ruuvi', 1, 1)"));
        ASSERT_TRUE(KaynnistaTuotekortisto(polku, 0));
        QApplication::processEvents();
    }

    // The sales prices by product number, in table order.
    QStringList hinnat(const char* taulu = "Tuotteet") const
    {
        return rivit(polku, QStringLiteral("SELECT Tuotenumero, Myyntihinta FROM ") + QLatin1String(taulu));
    }

public:
    // Another product card file: "201" at 5, then "200" at the price.
    QString toinen(const QString& hinta)
    {
        const QString tehty = tilapaisKansio() + QStringLiteral("toinen.zup");
        QFile::remove(tehty);
        jet::Database db = jet::CreateDatabase(tehty, JetKieliasetus);
        db.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Myyntihinta) VALUES ('201', 'Hyvä', 5)"));
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Myyntihinta) VALUES ('200', 'Uusi', ?)"),
                   {vb::Variant(vb::Val(hinta))});
        db.Close();
        return tehty;
    }

    using KortistotilaTesti::tilapaisKansio;

    // A text file of the lines in the temporary folder.
    QString tiedosto(const QString& nimi, const QString& rivit)
    {
        return kirjoitaTiedosto(tilapaisKansio() + nimi, rivit.toLatin1());
    }

    // The table choice of the merges.
    static void valitse(const QString& taulu)
    {
        forms::seams::setModalDriver(QStringLiteral("frmYhdistaTaulu"), [=](forms::Form& f) {
            auto& d = static_cast<frmYhdistaTaulu&>(f);
            d.lstTaulut->setText(taulu);
            d.cmdOK->press();
        });
    }

    QString polku;
};

// An entry road: enters the price text for card "100" or as a new card
// "200", and gives what it refuses it with.
struct Tie {
    const char* nimi;
    std::function<void(Tuotehinnat&, const QString&)> syota;
    std::function<QString(const QString&)> hylkays;
    bool uusiKortti;   // the price comes as a new card "200" after "201"
    const char* taulu;   // where it is stored
    const char* kysymys; // the run's question, answered Yes before anything is stored
};

void PrintTo(const Tie& tie, std::ostream* os)
{
    *os << tie.nimi;
}

int sarakeNimella(forms::DataGrid& g, const QString& kentta)
{
    for (int i = 0; i < g.columnCount(); ++i) {
        if (g.Columns(i).dataField() == kentta)
            return i;
    }
    ADD_FAILURE() << "no column " << kentta.toStdString();
    return 0;
}

const Tie Tiet[] = {
    {"row view cell",
     [](Tuotehinnat&, const QString& hinta) {
         frmRivitila& f = forms::get<frmRivitila>();
         f.Show();
         forms::DataGrid& g = *f.grdRivitila;
         g.setFocus();
         g.setRow(0);
         g.setCol(sarakeNimella(g, QStringLiteral("Myyntihinta")));
         forms::SendKeys(QStringLiteral("{BS}").repeated(8) + hinta + QStringLiteral("{ENTER}"), true);
         QApplication::processEvents();
         if (g.editActive())
             g.Refresh();
         else
             g.Update();
     },
     [](const QString&) { return Hylatty; }, false, "Tuotteet", nullptr},
    {"filtered view cell",
     [](Tuotehinnat&, const QString& hinta) {
         RajausSQL(QStringLiteral("[Tuotenumero] <> ''"), 0);
         frmRajattu& f = forms::get<frmRajattu>();
         f.Show();
         QApplication::processEvents();
         forms::DataGrid& g = *f.grdRajattu;
         g.setFocus();
         g.setRow(0);
         g.setCol(sarakeNimella(g, QStringLiteral("Myyntihinta")));
         forms::SendKeys(QStringLiteral("{BS}").repeated(8) + hinta + QStringLiteral("{ENTER}"), true);
         QApplication::processEvents();
         if (g.editActive())
             g.Refresh();
         else
             g.Update();
     },
     [](const QString&) { return Hylatty; }, false, "zzRajattu", nullptr},
    {"browse view box",
     [](Tuotehinnat&, const QString& hinta) {
         frmSelaustila& f = forms::get<frmSelaustila>();
         f.Show();
         KortistoRs.MoveFirst();
         const int i = KortistoRs.Fields().Item(QStringLiteral("Myyntihinta")).OrdinalPosition();
         f.Text1(i)->setFocus();
         forms::SendKeys(QStringLiteral("{END}") + QStringLiteral("{BS}").repeated(8) + hinta, true);
         QApplication::processEvents();
         f.cmdPaivita->press();
         QApplication::processEvents();
         if (f.cmdPeruuta->visible())
             f.cmdPeruuta->press();
     },
     [](const QString&) { return Hylatty; }, false, "Tuotteet", nullptr},
    {"re-pricing",
     [](Tuotehinnat&, const QString& hinta) {
         forms::seams::setModalDriver(QStringLiteral("frmHinnoittaminen"), [=](forms::Form& f) {
             auto& d = static_cast<frmHinnoittaminen&>(f);
             d.txtKerroin->setText(hinta);
             d.cmdOK->press();
         });
         RivitilaHinnoita();
     },
     [](const QString&) {
         return Hylatty + QStringLiteral(" Tuotteen 100 myyntihinta olisi sitä suurempi, eikä yhtään hintaa muutettu.");
     },
     false, "Tuotteet", "Aloitetaanko"},
    {"replace",
     [](Tuotehinnat&, const QString& hinta) {
         forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [=](forms::Form& f) {
             auto& k = static_cast<frmKorvaa&>(f);
             k.txtVanha->setText(QStringLiteral("1"));
             k.txtUusi->setText(hinta);
             k.lstKentta->setText(QStringLiteral("Myyntihinta"));
             // The question comes only for a price the field takes.
             if (hinta == JuuriAlle)
                 forms::seams::expectMessage(QStringLiteral("Korvaan tekstin"), forms::vbYes);
             k.cmdOK->click();
             // Left open after a refusal: cancelled.
             if (f.isLoaded() && f.visible())
                 k.cmdPeruuta->click();
         });
         forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
         QApplication::processEvents();
     },
     [](const QString&) { return Hylatty; }, false, "Tuotteet", nullptr},
    {"CSV import",
     [](Tuotehinnat& t, const QString& hinta) {
         const QString tiedosto =
             t.tiedosto(QStringLiteral("hinnat.csv"), QStringLiteral("201;Hyvä;5\r\n200;Uusi;") + hinta);
         forms::seams::setModalDriver(QStringLiteral("frmYhdistaCSV"), [=](forms::Form& lomake) {
             auto& f = static_cast<frmYhdistaCSV&>(lomake);
             f.txtTiedosto->setText(tiedosto);
             for (int i = 1; i <= f.rivienMaara(); ++i) {
                 const QString sarake = f.lblKentta(i)->caption();
                 f.txtLiita(i)->setText(sarake == QLatin1String("Tuotenumero")   ? QStringLiteral("1")
                                        : sarake == QLatin1String("Nimike")      ? QStringLiteral("2")
                                        : sarake == QLatin1String("Myyntihinta") ? QStringLiteral("3")
                                                                                 : QStringLiteral("0"));
             }
             f.cmdAloita->press();
         });
         RivitilaYhdistaCsv();
     },
     [](const QString& hinta) {
         return QStringLiteral("Riviä 2 ei voitu tallentaa: sarakkeeseen Myyntihinta tuleva arvo \"") + hinta
                + QStringLiteral("\" on liian suuri. Tuotteen hinnat saavat olla enintään 922 337 203 685 477.")
                + EiLisatty;
     },
     true, "Tuotteet", nullptr},
    {"merge by column name",
     [](Tuotehinnat& t, const QString& hinta) {
         const QString lahde = t.toinen(hinta);
         Tuotehinnat::valitse(QStringLiteral("Tuotteet"));
         forms::seams::nextFile(lahde);
         YhdistaKortistoNyt();
     },
     [](const QString&) {
         return QStringLiteral("Taulun Tuotteet riviä 2 ei voitu tallentaa (sarake Myyntihinta): ") + Hylatty + EiLisatty;
     },
     true, "Tuotteet", nullptr},
    {"merge by column order",
     [](Tuotehinnat& t, const QString& hinta) {
         const QString lahde = t.toinen(hinta);
         Tuotehinnat::valitse(QStringLiteral("Tuotteet"));
         forms::seams::nextFile(lahde);
         YhdistaKortistoNavigoidenNyt();
     },
     [](const QString&) {
         return QStringLiteral("Taulun Tuotteet riviä 2 ei voitu tallentaa (sarake Myyntihinta): ") + Hylatty + EiLisatty;
     },
     true, "Tuotteet", nullptr},
    {"sibling card file merge",
     [](Tuotehinnat& t, const QString& hinta) {
         // Three fields of widths 10, 20 and 20: the number, the name and
         // the price.
         QStringList kuvaus;
         for (int i = 1; i <= 21; ++i)
             kuvaus << QStringLiteral("rivi %1").arg(i);
         kuvaus << QStringLiteral("3") << QString() << QStringLiteral("NUMERO") << QStringLiteral("NIMI")
                << QStringLiteral("HINTA") << QString() << QStringLiteral("10") << QStringLiteral("20")
                << QStringLiteral("20");
         const QString polku = t.tilapaisKansio() + QStringLiteral("tute$oma.rek");
         vb::writeLines(polku, kuvaus, vb::CodePage::Oem850);
         const auto tietue = [](const QString& numero, const QString& nimi, const QString& luku) {
             return QByteArray("\0\1\2\3", 4)
                    + vb::encode(numero.leftJustified(10) + nimi.leftJustified(20) + luku.leftJustified(20),
                                 vb::CodePage::Oem850);
         };
         QFile data(t.tilapaisKansio() + QStringLiteral("tute$rek.rek"));
         data.open(QIODevice::WriteOnly);
         data.write(QByteArray("HDR01") + tietue(QStringLiteral("201"), QStringLiteral("Hyvä"), QStringLiteral("5"))
                    + tietue(QStringLiteral("200"), QStringLiteral("Uusi"), hinta));
         data.close();
         forms::seams::setModalDriver(QStringLiteral("frmYhdistaPinderaKortisto"), [](forms::Form& f) {
             auto& d = static_cast<frmYhdistaPinderaKortisto&>(f);
             for (int i = 0; d.lblWinKentta.contains(i); ++i) {
                 const QString sarake = d.lblWinKentta(i)->caption();
                 d.lstPinderaKentat(i)->setListIndex(sarake == QLatin1String("Tuotenumero")   ? 1
                                                     : sarake == QLatin1String("Nimike")      ? 2
                                                     : sarake == QLatin1String("Myyntihinta") ? 3
                                                                                              : 0);
             }
             d.cmdOK->press();
         });
         forms::seams::nextFile(polku);
         YhdistaPinderaKortistoNyt();
     },
     [](const QString&) {
         return QStringLiteral("Tietuetta 2 ei voitu tallentaa (sarake Myyntihinta): ") + Hylatty + EiLisatty;
     },
     true, "Tuotteet", nullptr},
    {"DOS card file merge",
     [](Tuotehinnat& t, const QString& hinta) {
         // Six lines a card, each 255 characters in OEM: the mapping's
         // defaults read the number from line 1, the name from 3 and the
         // sales price from 6.
         QByteArray tavut;
         for (const QString& rivi : {QStringLiteral("201"), QString(), QStringLiteral("Hyvä"), QString(), QString(),
                                     QStringLiteral("5"), QStringLiteral("200"), QString(), QStringLiteral("Uusi"),
                                     QString(), QString(), hinta})
             tavut += vb::encode(rivi.left(255).leftJustified(255, u' '), vb::CodePage::Oem850) + "\r\n";
         const QString polku = t.tilapaisKansio() + QStringLiteral("tuotteet.kto");
         QFile tiedosto(polku);
         tiedosto.open(QIODevice::WriteOnly);
         tiedosto.write(tavut);
         tiedosto.close();
         forms::seams::setModalDriver(QStringLiteral("frmTkKentatDOSista"), [](forms::Form& f) {
             static_cast<frmTkKentatDOSista&>(f).cmdOK->press();
         });
         forms::seams::nextFile(polku);
         YhdistaDOSkortistoNyt();
     },
     [](const QString&) {
         return QStringLiteral("Riviltä 7 alkavaa korttia ei voitu tallentaa (sarake Myyntihinta): ") + Hylatty
                + EiLisatty;
     },
     true, "Tuotteet", nullptr},
    {"older CSV merge",
     [](Tuotehinnat& t, const QString& hinta) {
         // Column by column: number, group, name, name 2, unit, purchase
         // and sales price.
         forms::seams::nextFile(
             t.tiedosto(QStringLiteral("vanha.csv"), QStringLiteral("201;;Hyvä;;;1;5\r\n200;;Uusi;;;1;") + hinta));
         YhdistaCSVkortistoVanha();
     },
     [](const QString&) { return QStringLiteral("Riviä 2 ei voitu tallentaa (sarake Myyntihinta): ") + Hylatty + EiLisatty; },
     true, "Tuotteet", nullptr},
};

class Tuotehinta : public Tuotehinnat, public ::testing::WithParamInterface<Tie> {};

TEST_P(Tuotehinta, APricePastTheMoneyRangeIsRefusedInWordsAndOneJustInsideIsTaken)
{
    const Tie& tie = GetParam();
    for (const QString& hinta : {Valtava, JuuriYli, JuuriAlle}) {
        SCOPED_TRACE(hinta.left(20).toStdString());
        rekisteri();
        const bool otetaan = hinta == JuuriAlle;
        if (tie.kysymys)
            forms::seams::expectMessage(QString::fromLatin1(tie.kysymys), forms::vbYes);
        if (!otetaan)
            forms::seams::expectMessage(tie.hylkays(hinta));
        tie.syota(*this, hinta);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        QStringList odotettu{QStringLiteral("100|") + (otetaan && !tie.uusiKortti ? hinta : QStringLiteral("1"))};
        if (otetaan && tie.uusiKortti)
            odotettu << QStringLiteral("201|5") << QStringLiteral("200|") + hinta;
        EXPECT_EQ(hinnat(tie.taulu), odotettu);
        for (const char* lomake : {"frmHinnoittaminen", "frmKorvaa", "frmTkKentatDOSista", "frmYhdistaCSV", "frmYhdistaPinderaKortisto", "frmYhdistaTaulu"})
            forms::seams::clearModalDriver(QString::fromLatin1(lomake));
    }
}

INSTANTIATE_TEST_SUITE_P(Tiet, Tuotehinta, ::testing::ValuesIn(Tiet),
                         [](const ::testing::TestParamInfo<Tie>& tieto) {
                             QString nimi = QString::fromLatin1(tieto.param.nimi);
                             nimi.remove(u' ').remove(u'-');
                             return nimi.toStdString();
                         });

// "Muuta tietoa" multiplying the sales price: a run that would put a price
// past the range is reported as its other refused rows are (701, in the
// same words) and changes no card.
TEST_F(Tuotehinnat, ChangingTheFieldByAFactorPastTheMoneyRangeChangesNoCard)
{
    se_KytkeMuutaTietoa();
    for (const QString& hinta : {Valtava, JuuriYli, JuuriAlle}) {
        SCOPED_TRACE(hinta.left(20).toStdString());
        rekisteri();
        RivitilaMuutaTietoa();
        auto* f = static_cast<frmMuutaRsTietoa*>(forms::findForm(QStringLiteral("frmMuutaRsTietoa")));
        ASSERT_NE(f, nullptr);
        f->cboMuutettava->setListIndex(f->cboMuutettava->findItem(QStringLiteral("Myyntihinta")));
        f->txtKerroin->setText(hinta);
        forms::seams::expectMessage(QStringLiteral("Muokataan tietoa Myyntihinta seuraavasti:"), forms::vbYes);
        forms::seams::expectMessage(QStringLiteral("VARMISTA VIELÄ:MUOKKAUS ON PERUUTTAMATON, MUOKATAANKO"),
                                    forms::vbYes);
        f->cmdAloita->press();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        if (hinta == JuuriAlle) {
            EXPECT_TRUE(raportit.isEmpty());
            EXPECT_EQ(hinnat(), QStringList{QStringLiteral("100|") + hinta});
        } else {
            ASSERT_EQ(raportit.size(), 1);
            EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("701|frmMuutaRsTietoa|muokkaa"));
            EXPECT_EQ(raportit[0].kuvaus, Hylatty);
            EXPECT_EQ(hinnat(), QStringList{QStringLiteral("100|1")});
            forms::Unload(f);
        }
        raportit.clear();
    }
}

// "Muokkaa → Liitä leikepöydältä" of the row view and the filtered view:
// how each is shown and its paste chosen.
struct Liitosnakyma {
    const char* nimi;
    const char* taulu;   // where the paste goes
    std::function<jet::Recordset()> avaa;   // the view shown, its set
    std::function<void()> liita;
};

std::vector<Liitosnakyma> liitosnakymat()
{
    return {
        {"row view", "Tuotteet",
         [] {
             forms::get<frmRivitila>().Show();
             return KortistoRs;
         },
         [] { forms::get<frmRivitila>().valikko(QStringLiteral("mnuLiitaLeikepoydalta"))->choose(); }},
        {"filtered view", "zzRajattu",
         [] {
             RajausSQL(QStringLiteral("[Tuotenumero] <> ''"), 0);
             frmRajattu& f = forms::get<frmRajattu>();
             f.Show();
             QApplication::processEvents();
             return f.datRajattu->Recordset();
         },
         [] { forms::get<frmRajattu>().mnuLiita->choose(); }},
    };
}

// Two cards numbered from `numero` for the set's columns, the first with 5
// in the column, the second with the value.
QString liitettavat(const jet::Recordset& rs, const QString& sarake, int numero, const QString& arvo2)
{
    QString teksti;
    const jet::Fields kentat = rs.Fields();
    for (const QString& arvo : {QStringLiteral("5"), arvo2}) {
        QStringList solut;
        for (int i = 0; i < kentat.Count(); ++i) {
            const QString kentta = kentat.Item(i).Name();
            solut << (kentta == QLatin1String("Tuotenumero") ? QString::number(numero++)
                      : kentta == QLatin1String("Nimike")    ? QStringLiteral("Uusi")
                      : kentta == sarake                     ? arvo
                                                             : QString());
        }
        teksti += solut.join(u'\t') + QStringLiteral("\r\n");
    }
    return teksti;
}

const QString Kysymys = QStringLiteral("Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?");

// A price past the money range in either price column is refused as a
// typed one, naming its line and column, and nothing of the paste is
// stored; a price just inside the range either way is.
TEST_F(Tuotehinnat, APastedPricePastTheMoneyRangeIsRefusedAndNothingOfThePasteIsStored)
{
    for (const Liitosnakyma& n : liitosnakymat()) {
        SCOPED_TRACE(n.nimi);
        rekisteri();
        jet::Recordset joukko = n.avaa();
        const QStringList ennen = hinnat(n.taulu);
        for (const char* sarake : {"Ostohinta", "Myyntihinta"}) {
            for (const QString& hinta : {QStringLiteral("1e308"), JuuriYli, QStringLiteral("-1E300"),
                                         QStringLiteral("1,5E16"), QStringLiteral("-922337203685478")}) {
                SCOPED_TRACE(std::string(sarake) + " " + hinta.toStdString());
                forms::clipboardSetText(liitettavat(joukko, QString::fromLatin1(sarake), 200, hinta));
                forms::seams::expectMessage(Kysymys, forms::vbYes);
                forms::seams::expectMessage(QStringLiteral("Riviä 2 ei voitu tallentaa (sarake ") + QLatin1String(sarake)
                                            + QStringLiteral("): ") + Hylatty + EiLisatty);
                n.liita();
                EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
                EXPECT_EQ(hinnat(n.taulu), ennen);
                EXPECT_EQ(hinnat(), QStringList{QStringLiteral("100|1")});
                // The view's set shows the rows as they are.
                joukko.MoveLast();
                EXPECT_EQ(joukko.RecordCount(), 1);
            }
        }
        // Just inside the range either way, in both columns.
        forms::clipboardSetText(liitettavat(joukko, QStringLiteral("Ostohinta"), 200, QStringLiteral("-922337203685477")));
        forms::seams::expectMessage(Kysymys, forms::vbYes);
        n.liita();
        forms::clipboardSetText(liitettavat(joukko, QStringLiteral("Myyntihinta"), 300, JuuriAlle));
        forms::seams::expectMessage(Kysymys, forms::vbYes);
        n.liita();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(rivit(polku, QStringLiteral("SELECT Tuotenumero, Ostohinta, Myyntihinta FROM ") + QLatin1String(n.taulu)),
                  (QStringList{QStringLiteral("100|1|1"), QStringLiteral("200|5|0"),
                               QStringLiteral("201|-922337203685477|0"), QStringLiteral("300|0|5"),
                               QStringLiteral("301|0|922337203685477")}));
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
    }
}

// A number no double holds in another number column of the card (its
// stock, its VAT code) is refused in the same box, in the number reader's
// words: it had gone to the problem window and stored 0. A number past the
// money range that a double holds is no price there and is stored.
TEST_F(Tuotehinnat, APastedNumberPastAnyDoubleInAnotherColumnIsRefusedAsAPriceIs)
{
    for (const Liitosnakyma& n : liitosnakymat()) {
        SCOPED_TRACE(n.nimi);
        rekisteri();
        jet::Recordset joukko = n.avaa();
        const QString kysely = QStringLiteral("SELECT Tuotenumero, [Varastossa kpl], ALVkoodi FROM ") + QLatin1String(n.taulu);
        const QStringList ennen = rivit(polku, kysely);
        for (const char* sarake : {"Varastossa kpl", "ALVkoodi"}) {
            for (const QString& luku : {QStringLiteral("1e309"), QStringLiteral("-1,5E400"), Valtava + QStringLiteral("00")}) {
                SCOPED_TRACE(std::string(sarake) + " " + luku.left(20).toStdString());
                forms::clipboardSetText(liitettavat(joukko, QString::fromLatin1(sarake), 200, luku));
                forms::seams::expectMessage(Kysymys, forms::vbYes);
                forms::seams::expectMessage(QStringLiteral("Riviä 2 ei voitu tallentaa (sarake ") + QLatin1String(sarake)
                                            + QStringLiteral("): Ylivuoto.") + EiLisatty);
                n.liita();
                EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
                EXPECT_TRUE(raportit.isEmpty());
                raportit.clear();
                EXPECT_EQ(rivit(polku, kysely), ennen);
                joukko.MoveLast();
                EXPECT_EQ(joukko.RecordCount(), 1);
            }
        }
        forms::clipboardSetText(liitettavat(joukko, QStringLiteral("Varastossa kpl"), 300, QStringLiteral("1e20")));
        forms::seams::expectMessage(Kysymys, forms::vbYes);
        n.liita();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(rivit(polku, kysely).mid(1), (QStringList{QStringLiteral("300|5|0"), QStringLiteral("301|1E+20|0")}));
    }
}

// The prices are the card's money columns; its counts, codes and texts
// are not looked at.
TEST(TuotteenHinnat, TheMoneyColumnsOfTheProductCardAreItsPrices)
{
    for (const char* sarake : {"Ostohinta", "Myyntihinta", "myyntihinta2", "Myyntihinta3", "Myyty mk", "Ostettu mk"})
        EXPECT_TRUE(fe_OnkoTuotteenHinta(QString::fromLatin1(sarake))) << sarake;
    for (const char* sarake : {"ALVkoodi", "Myyty kpl", "Varastossa kpl", "Tuotenumero", "Alennus"})
        EXPECT_FALSE(fe_OnkoTuotteenHinta(QString::fromLatin1(sarake))) << sarake;
    EXPECT_TRUE(fe_TuotteenHintaRajoissa(QStringLiteral("ALVkoodi"), vb::Variant(1e308)));
    EXPECT_TRUE(fe_TuotteenHintaRajoissa(QStringLiteral("Myyntihinta"), vb::Variant::Null()));
    EXPECT_TRUE(fe_TuotteenHintaRajoissa(QStringLiteral("Myyntihinta"), vb::Variant(-922337203685477.0)));
    EXPECT_FALSE(fe_TuotteenHintaRajoissa(QStringLiteral("Myyntihinta"), vb::Variant(-922337203685478.0)));
    EXPECT_FALSE(fe_TuotteenHintaRajoissa(QStringLiteral("Ostohinta"), vb::Variant(QStringLiteral("1e308"))));
}

} // namespace
