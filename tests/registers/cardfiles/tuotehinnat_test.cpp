// A card's number past what the program holds as money, through each road
// by which one enters a register: the row view's cell, the browse view's
// box, re-pricing, replace, "Muuta tietoa", the CSV import, the merges and
// the clipboard paste. Each refuses 1e308 and a number just past
// 922 337 203 685 477 in the column's words, storing nothing of it (a file,
// a paste or a run whole or not at all), and takes a number just inside.
// The paste refuses a number no double holds in the card's other number
// columns in the same box.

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
#include <span>
#include <tuple>

using namespace kolvek;

namespace {

// 1e308 in digits, as a user types it.
const QString Valtava = QStringLiteral("1") + QString(308, u'0');
const QString JuuriYli = QStringLiteral("922337203685478");
const QString JuuriAlle = QStringLiteral("922337203685477");

const QString Hinnat = QStringLiteral("Tuotteen hinnat saavat olla enintään 922 337 203 685 477.");
const QString Maarat = QStringLiteral("Tuotteen määrät saavat olla enintään 922 337 203 685 477.");
const QString Ostot = QStringLiteral("Asiakkaan ostot saavat olla enintään 922 337 203 685 477.");
const QString Hylatty = QStringLiteral("Liian suuri luku. ") + Hinnat;

// The limit's words of a sales price or of the stock.
QString raja(const QString& sarake)
{
    return sarake == QLatin1String("Myyntihinta") ? Hinnat : Maarat;
}

QString hylatty(const QString& sarake)
{
    return QStringLiteral("Liian suuri luku. ") + raja(sarake);
}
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

    // The product register of one card, "100" at 1 bought and sold, one in
    // stock, taken into use in its windows.
    void rekisteri()
    {
        polku = kortisto(QStringLiteral("tuote"), 0);
        jet::OpenDatabase(polku).Execute(
            QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Ostohinta, Myyntihinta, [Varastossa kpl]) "
                           "VALUES ('100', 'Ruuvi', 1, 1, 1)"));
        ASSERT_TRUE(KaynnistaTuotekortisto(polku, 0));
        QApplication::processEvents();
    }

    // The customer register of one card, "1001", taken into use.
    void asiakasrekisteri()
    {
        polku = kortisto(QStringLiteral("asiakas"), 1);
        ASSERT_TRUE(KaynnistaAsiakaskortisto(polku, 0));
        QApplication::processEvents();
    }

    // The column (the sales price) by product number, in table order.
    QStringList hinnat(const char* taulu = "Tuotteet", const QString& sarake = QStringLiteral("Myyntihinta")) const
    {
        return rivit(polku, QStringLiteral("SELECT Tuotenumero, [") + sarake + QStringLiteral("] FROM ")
                                + QLatin1String(taulu));
    }

public:
    // Another product card file: "201" at 5 in the column, then "200" at
    // the value.
    QString toinen(const QString& sarake, const QString& arvo)
    {
        const QString tehty = tilapaisKansio() + QStringLiteral("toinen.zup");
        QFile::remove(tehty);
        jet::Database db = jet::CreateDatabase(tehty, JetKieliasetus);
        db.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
        const QString lisays =
            QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, [") + sarake + QStringLiteral("]) VALUES ");
        db.Execute(lisays + QStringLiteral("('201', 'Hyvä', 5)"));
        db.Execute(lisays + QStringLiteral("('200', 'Uusi', ?)"), {vb::Variant(vb::Val(arvo))});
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

// An entry road: enters the number text into the column for card "100" or
// as a new card "200", and gives what it refuses it with.
struct Tie {
    const char* nimi;
    std::function<void(Tuotehinnat&, const QString& sarake, const QString& arvo)> syota;
    std::function<QString(const QString& sarake, const QString& arvo)> hylkays;
    bool uusiKortti;   // the number comes as a new card "200" after "201"
    const char* taulu;   // where it is stored
    const char* kysymys; // the run's question, answered Yes before anything is stored
    bool vainHinnat = false;   // the road takes the sales price only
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

// The merges' refusal of the row or card, as each names it.
std::function<QString(const QString&, const QString&)> rivinHylkays(const char* rivi)
{
    return [rivi](const QString& sarake, const QString&) {
        return QString::fromUtf8(rivi) + QStringLiteral(" ei voitu tallentaa (sarake ") + sarake + QStringLiteral("): ")
               + hylatty(sarake) + EiLisatty;
    };
}

const Tie Tiet[] = {
    {"row view cell",
     [](Tuotehinnat&, const QString& sarake, const QString& arvo) {
         frmRivitila& f = forms::get<frmRivitila>();
         f.Show();
         forms::DataGrid& g = *f.grdRivitila;
         g.setFocus();
         g.setRow(0);
         g.setCol(sarakeNimella(g, sarake));
         forms::SendKeys(QStringLiteral("{BS}").repeated(8) + arvo + QStringLiteral("{ENTER}"), true);
         QApplication::processEvents();
         if (g.editActive())
             g.Refresh();
         else
             g.Update();
     },
     [](const QString& sarake, const QString&) { return hylatty(sarake); }, false, "Tuotteet", nullptr},
    {"filtered view cell",
     [](Tuotehinnat&, const QString& sarake, const QString& arvo) {
         RajausSQL(QStringLiteral("[Tuotenumero] <> ''"), 0);
         frmRajattu& f = forms::get<frmRajattu>();
         f.Show();
         QApplication::processEvents();
         forms::DataGrid& g = *f.grdRajattu;
         g.setFocus();
         g.setRow(0);
         g.setCol(sarakeNimella(g, sarake));
         forms::SendKeys(QStringLiteral("{BS}").repeated(8) + arvo + QStringLiteral("{ENTER}"), true);
         QApplication::processEvents();
         if (g.editActive())
             g.Refresh();
         else
             g.Update();
     },
     [](const QString& sarake, const QString&) { return hylatty(sarake); }, false, "zzRajattu", nullptr},
    {"browse view box",
     [](Tuotehinnat&, const QString& sarake, const QString& arvo) {
         frmSelaustila& f = forms::get<frmSelaustila>();
         f.Show();
         KortistoRs.MoveFirst();
         const int i = KortistoRs.Fields().Item(sarake).OrdinalPosition();
         f.Text1(i)->setFocus();
         forms::SendKeys(QStringLiteral("{END}") + QStringLiteral("{BS}").repeated(8) + arvo, true);
         QApplication::processEvents();
         f.cmdPaivita->press();
         QApplication::processEvents();
         if (f.cmdPeruuta->visible())
             f.cmdPeruuta->press();
     },
     [](const QString& sarake, const QString&) { return hylatty(sarake); }, false, "Tuotteet", nullptr},
    {"re-pricing",
     [](Tuotehinnat&, const QString&, const QString& kerroin) {
         forms::seams::setModalDriver(QStringLiteral("frmHinnoittaminen"), [=](forms::Form& f) {
             auto& d = static_cast<frmHinnoittaminen&>(f);
             d.txtKerroin->setText(kerroin);
             d.cmdOK->press();
         });
         RivitilaHinnoita();
     },
     [](const QString&, const QString&) {
         return Hylatty + QStringLiteral(" Tuotteen 100 myyntihinta olisi sitä suurempi, eikä yhtään hintaa muutettu.");
     },
     false, "Tuotteet", "Aloitetaanko", true},
    {"replace",
     [](Tuotehinnat&, const QString& sarake, const QString& arvo) {
         forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [=](forms::Form& f) {
             auto& k = static_cast<frmKorvaa&>(f);
             k.txtVanha->setText(QStringLiteral("1"));
             k.txtUusi->setText(arvo);
             k.lstKentta->setText(sarake);
             // The question comes only for a number the field takes.
             if (arvo == JuuriAlle)
                 forms::seams::expectMessage(QStringLiteral("Korvaan tekstin"), forms::vbYes);
             k.cmdOK->click();
             // Left open after a refusal: cancelled.
             if (f.isLoaded() && f.visible())
                 k.cmdPeruuta->click();
         });
         forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
         QApplication::processEvents();
     },
     [](const QString& sarake, const QString&) { return hylatty(sarake); }, false, "Tuotteet", nullptr},
    {"CSV import",
     [](Tuotehinnat& t, const QString& sarake, const QString& arvo) {
         const QString tiedosto =
             t.tiedosto(QStringLiteral("hinnat.csv"), QStringLiteral("201;Hyvä;5\r\n200;Uusi;") + arvo);
         forms::seams::setModalDriver(QStringLiteral("frmYhdistaCSV"), [=](forms::Form& lomake) {
             auto& f = static_cast<frmYhdistaCSV&>(lomake);
             f.txtTiedosto->setText(tiedosto);
             for (int i = 1; i <= f.rivienMaara(); ++i) {
                 const QString kentta = f.lblKentta(i)->caption();
                 f.txtLiita(i)->setText(kentta == QLatin1String("Tuotenumero") ? QStringLiteral("1")
                                        : kentta == QLatin1String("Nimike")    ? QStringLiteral("2")
                                        : kentta == sarake                     ? QStringLiteral("3")
                                                                               : QStringLiteral("0"));
             }
             f.cmdAloita->press();
         });
         RivitilaYhdistaCsv();
     },
     [](const QString& sarake, const QString& arvo) {
         return QStringLiteral("Riviä 2 ei voitu tallentaa: sarakkeeseen ") + sarake + QStringLiteral(" tuleva arvo \"")
                + arvo + QStringLiteral("\" on liian suuri. ") + raja(sarake) + EiLisatty;
     },
     true, "Tuotteet", nullptr},
    {"merge by column name",
     [](Tuotehinnat& t, const QString& sarake, const QString& arvo) {
         const QString lahde = t.toinen(sarake, arvo);
         Tuotehinnat::valitse(QStringLiteral("Tuotteet"));
         forms::seams::nextFile(lahde);
         YhdistaKortistoNyt();
     },
     rivinHylkays("Taulun Tuotteet riviä 2"), true, "Tuotteet", nullptr},
    {"merge by column order",
     [](Tuotehinnat& t, const QString& sarake, const QString& arvo) {
         const QString lahde = t.toinen(sarake, arvo);
         Tuotehinnat::valitse(QStringLiteral("Tuotteet"));
         forms::seams::nextFile(lahde);
         YhdistaKortistoNavigoidenNyt();
     },
     rivinHylkays("Taulun Tuotteet riviä 2"), true, "Tuotteet", nullptr},
    {"sibling card file merge",
     [](Tuotehinnat& t, const QString& sarake, const QString& arvo) {
         // Three fields of widths 10, 20 and 20: the number, the name and
         // the number for the column.
         QStringList kuvaus;
         for (int i = 1; i <= 21; ++i)
             kuvaus << QStringLiteral("rivi %1").arg(i);
         kuvaus << QStringLiteral("3") << QString() << QStringLiteral("NUMERO") << QStringLiteral("NIMI")
                << QStringLiteral("LUKU") << QString() << QStringLiteral("10") << QStringLiteral("20")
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
                    + tietue(QStringLiteral("200"), QStringLiteral("Uusi"), arvo));
         data.close();
         forms::seams::setModalDriver(QStringLiteral("frmYhdistaPinderaKortisto"), [=](forms::Form& f) {
             auto& d = static_cast<frmYhdistaPinderaKortisto&>(f);
             for (int i = 0; d.lblWinKentta.contains(i); ++i) {
                 const QString kentta = d.lblWinKentta(i)->caption();
                 d.lstPinderaKentat(i)->setListIndex(kentta == QLatin1String("Tuotenumero") ? 1
                                                     : kentta == QLatin1String("Nimike")    ? 2
                                                     : kentta == sarake                     ? 3
                                                                                            : 0);
             }
             d.cmdOK->press();
         });
         forms::seams::nextFile(polku);
         YhdistaPinderaKortistoNyt();
     },
     rivinHylkays("Tietuetta 2"), true, "Tuotteet", nullptr},
    {"DOS card file merge",
     [](Tuotehinnat& t, const QString& sarake, const QString& arvo) {
         // Six lines a card, each 255 characters in OEM: the number on line
         // 1, the name on 3 and the column's number on 6 (the sales price's
         // by default).
         QByteArray tavut;
         for (const QString& rivi : {QStringLiteral("201"), QString(), QStringLiteral("Hyvä"), QString(), QString(),
                                     QStringLiteral("5"), QStringLiteral("200"), QString(), QStringLiteral("Uusi"),
                                     QString(), QString(), arvo})
             tavut += vb::encode(rivi.left(255).leftJustified(255, u' '), vb::CodePage::Oem850) + "\r\n";
         const QString polku = t.tilapaisKansio() + QStringLiteral("tuotteet.kto");
         QFile tiedosto(polku);
         tiedosto.open(QIODevice::WriteOnly);
         tiedosto.write(tavut);
         tiedosto.close();
         forms::seams::setModalDriver(QStringLiteral("frmTkKentatDOSista"), [=](forms::Form& f) {
             auto& d = static_cast<frmTkKentatDOSista&>(f);
             for (int i = 0; d.lblWinKentta.contains(i); ++i) {
                 const QString kentta = d.lblWinKentta(i)->caption();
                 if (kentta == sarake)
                     d.txtDOSkentta(i)->setText(QStringLiteral("6"));
                 else if (d.txtDOSkentta(i)->text() == QLatin1String("6"))
                     d.txtDOSkentta(i)->setText(QString());
             }
             d.cmdOK->press();
         });
         forms::seams::nextFile(polku);
         YhdistaDOSkortistoNyt();
     },
     rivinHylkays("Riviltä 7 alkavaa korttia"), true, "Tuotteet", nullptr},
    {"older CSV merge",
     [](Tuotehinnat& t, const QString& sarake, const QString& arvo) {
         // Column by column: number, group, name, then empty up to the
         // column's number.
         const int paikka = KortistoRs.Fields().Item(sarake).OrdinalPosition();
         const auto rivi = [=](const QString& numero, const QString& nimi, const QString& luku) {
             QStringList kentat{numero, QString(), nimi};
             while (kentat.size() < paikka)
                 kentat << QString();
             return (kentat << luku).join(u';');
         };
         forms::seams::nextFile(t.tiedosto(
             QStringLiteral("vanha.csv"),
             rivi(QStringLiteral("201"), QStringLiteral("Hyvä"), QStringLiteral("5")) + QStringLiteral("\r\n")
                 + rivi(QStringLiteral("200"), QStringLiteral("Uusi"), arvo)));
         YhdistaCSVkortistoVanha();
     },
     rivinHylkays("Riviä 2"), true, "Tuotteet", nullptr},
};

// A road and the column it enters: the sales price, and the stock where the
// road takes it.
using TieJaSarake = std::tuple<Tie, const char*>;

std::vector<TieJaSarake> tiet()
{
    std::vector<TieJaSarake> tulos;
    for (const Tie& tie : Tiet) {
        tulos.emplace_back(tie, "Myyntihinta");
        if (!tie.vainHinnat)
            tulos.emplace_back(tie, "Varastossa kpl");
    }
    return tulos;
}

class Tuotehinta : public Tuotehinnat, public ::testing::WithParamInterface<TieJaSarake> {};

TEST_P(Tuotehinta, ANumberPastTheMoneyRangeIsRefusedInTheColumnsWordsAndOneJustInsideIsTaken)
{
    const auto& [tie, nimi] = GetParam();
    const QString sarake = QString::fromUtf8(nimi);
    for (const QString& arvo : {Valtava, JuuriYli, JuuriAlle}) {
        SCOPED_TRACE(arvo.left(20).toStdString());
        rekisteri();
        const bool otetaan = arvo == JuuriAlle;
        if (tie.kysymys)
            forms::seams::expectMessage(QString::fromLatin1(tie.kysymys), forms::vbYes);
        if (!otetaan)
            forms::seams::expectMessage(tie.hylkays(sarake, arvo));
        tie.syota(*this, sarake, arvo);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        QStringList odotettu{QStringLiteral("100|") + (otetaan && !tie.uusiKortti ? arvo : QStringLiteral("1"))};
        if (otetaan && tie.uusiKortti)
            odotettu << QStringLiteral("201|5") << QStringLiteral("200|") + arvo;
        EXPECT_EQ(hinnat(tie.taulu, sarake), odotettu);
        for (const char* lomake : {"frmHinnoittaminen", "frmKorvaa", "frmTkKentatDOSista", "frmYhdistaCSV", "frmYhdistaPinderaKortisto", "frmYhdistaTaulu"})
            forms::seams::clearModalDriver(QString::fromLatin1(lomake));
    }
}

INSTANTIATE_TEST_SUITE_P(Tiet, Tuotehinta, ::testing::ValuesIn(tiet()),
                         [](const ::testing::TestParamInfo<TieJaSarake>& tieto) {
                             QString nimi = QString::fromLatin1(std::get<0>(tieto.param).nimi)
                                            + QString::fromLatin1(std::get<1>(tieto.param));
                             nimi.remove(u' ').remove(u'-');
                             return nimi.toStdString();
                         });

// "Muuta tietoa" multiplying the sales price or the stock: a run that
// would put it past the range is reported as its other refused rows are
// (701, in the column's words) and changes no card.
TEST_F(Tuotehinnat, ChangingTheFieldByAFactorPastTheMoneyRangeChangesNoCard)
{
    se_KytkeMuutaTietoa();
    for (const QString& sarake : {QStringLiteral("Myyntihinta"), QStringLiteral("Varastossa kpl")}) {
        for (const QString& kerroin : {Valtava, JuuriYli, JuuriAlle}) {
            SCOPED_TRACE(sarake.toStdString() + " " + kerroin.left(20).toStdString());
            rekisteri();
            RivitilaMuutaTietoa();
            auto* f = static_cast<frmMuutaRsTietoa*>(forms::findForm(QStringLiteral("frmMuutaRsTietoa")));
            ASSERT_NE(f, nullptr);
            f->cboMuutettava->setListIndex(f->cboMuutettava->findItem(sarake));
            f->txtKerroin->setText(kerroin);
            forms::seams::expectMessage(QStringLiteral("Muokataan tietoa ") + sarake + QStringLiteral(" seuraavasti:"),
                                        forms::vbYes);
            forms::seams::expectMessage(QStringLiteral("VARMISTA VIELÄ:MUOKKAUS ON PERUUTTAMATON, MUOKATAANKO"),
                                        forms::vbYes);
            f->cmdAloita->press();
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            if (kerroin == JuuriAlle) {
                EXPECT_TRUE(raportit.isEmpty());
                EXPECT_EQ(hinnat("Tuotteet", sarake), QStringList{QStringLiteral("100|") + kerroin});
            } else {
                ASSERT_EQ(raportit.size(), 1);
                EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("701|frmMuutaRsTietoa|muokkaa"));
                EXPECT_EQ(raportit[0].kuvaus, hylatty(sarake));
                EXPECT_EQ(hinnat("Tuotteet", sarake), QStringList{QStringLiteral("100|1")});
                forms::Unload(f);
            }
            raportit.clear();
        }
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

// Those of the product register, or of the customer register.
std::vector<Liitosnakyma> liitosnakymat(bool asiakkaat = false)
{
    return {
        {"row view", asiakkaat ? "Asiakkaat" : "Tuotteet",
         [] {
             forms::get<frmRivitila>().Show();
             return KortistoRs;
         },
         [] { forms::get<frmRivitila>().valikko(QStringLiteral("mnuLiitaLeikepoydalta"))->choose(); }},
        {"filtered view", "zzRajattu",
         [=] {
             RajausSQL(asiakkaat ? QStringLiteral("[Numero] <> ''") : QStringLiteral("[Tuotenumero] <> ''"), 0);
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
            solut << (kentta == QLatin1String("Tuotenumero") || kentta == QLatin1String("Numero")
                          ? QString::number(numero++)
                      : kentta == QLatin1String("Nimike") || kentta == QLatin1String("Nimi") ? QStringLiteral("Uusi")
                      : kentta == sarake                                                      ? arvo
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

// Every number column of the product and the customer register at 1e308,
// just past the money range and just inside it: a column held to the range
// refuses the first two in its words, naming the line and the column, and
// nothing of the paste is stored; the rates (the VAT code, the discount)
// are not held to it and take all three.
TEST_F(Tuotehinnat, EveryNumberColumnPastedPastTheMoneyRangeIsRefusedInItsWordsIfTheRegisterHoldsItThere)
{
    const struct Sarake {
        const char* nimi;
        const QString* raja;   // the limit's words, none for a column not held
    } tuotteet[] = {
        {"Ostohinta", &Hinnat},      {"Myyntihinta", &Hinnat},     {"Myyntihinta2", &Hinnat},
        {"Myyntihinta3", &Hinnat},   {"ALVkoodi", nullptr},        {"Myyty kpl", &Maarat},
        {"Myyty mk", &Hinnat},       {"Ostettu kpl", &Maarat},     {"Ostettu mk", &Hinnat},
        {"Varastossa kpl", &Maarat}, {"Tilauspiste kpl", &Maarat}, {"Tulossa kpl", &Maarat},
        {"Menossa kpl", &Maarat},    {"Laskuttamatta kpl", &Maarat},
    },
      asiakkaat[] = {{"Alennus", nullptr}, {"Ostanut kpl", &Ostot}, {"Ostanut mk", &Ostot}};
    for (const bool asiakkaista : {false, true}) {
        for (const Liitosnakyma& n : liitosnakymat(asiakkaista)) {
            SCOPED_TRACE(std::string(n.nimi) + (asiakkaista ? " of customers" : " of products"));
            if (asiakkaista)
                asiakasrekisteri();
            else
                rekisteri();
            jet::Recordset joukko = n.avaa();
            int numero = 2000;
            for (const Sarake& s : asiakkaista ? std::span<const Sarake>(asiakkaat) : std::span<const Sarake>(tuotteet)) {
                const QString sarake = QString::fromLatin1(s.nimi);
                const QString kysely = QStringLiteral("SELECT [") + sarake + QStringLiteral("] FROM ") + QLatin1String(n.taulu);
                for (const QString& arvo : {QStringLiteral("1e308"), JuuriYli, JuuriAlle}) {
                    SCOPED_TRACE(s.nimi + (" " + arvo.toStdString()));
                    const bool otetaan = !s.raja || arvo == JuuriAlle;
                    QStringList odotettu = rivit(polku, kysely);
                    if (otetaan)
                        odotettu << QStringLiteral("5") << (arvo == JuuriYli || arvo == JuuriAlle ? arvo : QStringLiteral("1E+308"));
                    forms::clipboardSetText(liitettavat(joukko, sarake, numero, arvo));
                    forms::seams::expectMessage(Kysymys, forms::vbYes);
                    if (!otetaan)
                        forms::seams::expectMessage(QStringLiteral("Riviä 2 ei voitu tallentaa (sarake ") + sarake
                                                    + QStringLiteral("): Liian suuri luku. ") + *s.raja + EiLisatty);
                    n.liita();
                    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
                    EXPECT_TRUE(raportit.isEmpty());
                    raportit.clear();
                    EXPECT_EQ(rivit(polku, kysely), odotettu);
                    numero += otetaan ? 2 : 0;
                }
            }
        }
    }
}

// A number no double holds in a number column not held to the money range
// (the VAT code) is refused in the same box, in the number reader's words:
// it had gone to the problem window and stored 0.
TEST_F(Tuotehinnat, APastedNumberPastAnyDoubleInAColumnNotHeldToTheRangeIsRefusedInTheReadersWords)
{
    for (const Liitosnakyma& n : liitosnakymat()) {
        SCOPED_TRACE(n.nimi);
        rekisteri();
        jet::Recordset joukko = n.avaa();
        const QString kysely = QStringLiteral("SELECT Tuotenumero, ALVkoodi FROM ") + QLatin1String(n.taulu);
        const QStringList ennen = rivit(polku, kysely);
        for (const QString& luku : {QStringLiteral("1e309"), QStringLiteral("-1,5E400"), Valtava + QStringLiteral("00")}) {
            SCOPED_TRACE(luku.left(20).toStdString());
            forms::clipboardSetText(liitettavat(joukko, QStringLiteral("ALVkoodi"), 200, luku));
            forms::seams::expectMessage(Kysymys, forms::vbYes);
            forms::seams::expectMessage(QStringLiteral("Riviä 2 ei voitu tallentaa (sarake ALVkoodi): Ylivuoto.")
                                        + EiLisatty);
            n.liita();
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_TRUE(raportit.isEmpty());
            raportit.clear();
            EXPECT_EQ(rivit(polku, kysely), ennen);
            joukko.MoveLast();
            EXPECT_EQ(joukko.RecordCount(), 1);
        }
    }
}

// Null, a number as it stands and a text as the general reader reads it,
// by the column's name in any letter case; any other column is not looked
// at.
TEST(KortinLuvut, AValueIsHeldToTheMoneyRangeByItsColumn)
{
    EXPECT_TRUE(fe_KortinLukuRajoissa(QStringLiteral("ALVkoodi"), vb::Variant(1e308)));
    EXPECT_TRUE(fe_KortinLukuRajoissa(QStringLiteral("Nimike"), vb::Variant(QStringLiteral("1e308"))));
    EXPECT_TRUE(fe_KortinLukuRajoissa(QStringLiteral("Myyntihinta"), vb::Variant::Null()));
    EXPECT_TRUE(fe_KortinLukuRajoissa(QStringLiteral("Myyntihinta"), vb::Variant(-922337203685477.0)));
    EXPECT_FALSE(fe_KortinLukuRajoissa(QStringLiteral("Myyntihinta"), vb::Variant(-922337203685478.0)));
    EXPECT_FALSE(fe_KortinLukuRajoissa(QStringLiteral("Ostohinta"), vb::Variant(QStringLiteral("1e308"))));
    EXPECT_FALSE(fe_KortinLukuRajoissa(QStringLiteral("varastossa KPL"), vb::Variant(1e20)));
    EXPECT_EQ(fe_LiianSuuriLukuTeksti(QStringLiteral("varastossa KPL")), hylatty(QStringLiteral("Varastossa kpl")));
}

} // namespace
