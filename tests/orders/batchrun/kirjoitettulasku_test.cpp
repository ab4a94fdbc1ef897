// An invoice typed into the window and not saved, when a run or the
// sibling's note is started over it: the runs that make their invoices
// over the window's document ask first, as leaving the window asks; No
// lets it go and the run goes on, Yes saves it first, and a Yes whose save
// stored nothing keeps it in the window with nothing run. The runs that
// bill the typed invoice as their template ask nothing.

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/instalments/frmOsamaksu2.h"
#include "invoicing/instalments/osamaksutesti.h"
#include "invoicing/options/frmSarjalaskutusMonirivinen.h"
#include "invoicing/rows/tuoterivigridi.h"
#include "orders/collective/frmLaskutuslisa.h"
#include "orders/collective/kerailylaskutus.h"
#include "orders/collective/lahetevalinta.h"
#include "orders/handover/movrasta.h"
#include "orders/instalments/osamaksulaskutus.h"
#include "orders/serial/sarjalaskutus.h"
#include "orders/serial/sarjatesti.h"
#include "orders/textimport/laskujentuonti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/textfile.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/system/tiedostot.h"
#include "shell/settings/perustiedot.h"
#include "support/raportit.h"

#include <QFile>
#include <functional>

using namespace kolvek;
using namespace testtuki;

namespace {

const QString Kysymys =
    QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?");
const QString Kaytossa = QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?");
const QString Kovalevylla = QStringLiteral("Laskut ovat kovalevyllä.");

class KirjoitettuLasku : public SarjaTesti {
protected:
    void SetUp() override
    {
        SarjaTesti::SetUp();
        se_KytkeTuoterivit();
        se_KytkeSarjalaskutus();
        se_KytkeKerailylaskutus();
        se_KytkeLaskujenTuonti();
        se_KytkeOsamaksulaskutus();
        se_KytkeMovrasta();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Osto Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
        // The number the refused save is asked about.
        ASSERT_NO_FATAL_FAILURE(tallennaVirranLasku(QStringLiteral("40"), {{QStringLiteral("1"), 1, 12.2}}));
        ASSERT_TRUE(LuoLahetetaulut());
        // A card file of one customer for the serial runs.
        QFile::remove(sarja());
        jet::Database k = jet::CreateDatabase(sarja(), JetKieliasetus);
        k.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
        k.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Maksuehto) VALUES ('7', 'Sarja Oy', '1')"));
        k.Close();
    }

    QString sarja() const { return yritysKansio() + QStringLiteral("sarja.zoc"); }

    // Customer 1001's invoice of one row typed and not saved; under the
    // stored number 40 when its save is to be refused.
    void kirjoitettu(bool numeroKaytossa)
    {
        AsiakirjaTyyppi = QStringLiteral("lasku");
        lasku->valitseTyyppinappi(AsiakirjaTyyppi);
        UusiLasku();
        asiakas(QStringLiteral("1001"), QStringLiteral("Osto Oy"));
        rivi(QStringLiteral("1"), 1, 12.20);
        summat(12.20, 12.20);
        if (numeroKaytossa)
            Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("40"));
        LaskuaMuutettu = -1;
    }
    static QString numero() { return Ots1Tiedot[0][1].toStringOr(); }
    QStringList tyorivit() const
    {
        return kyselynRivit(TilapaisKansio + QStringLiteral("trividb.tmp"),
                            QStringLiteral("SELECT Nimike FROM Tuoterivit"));
    }
    int laskuja(const char* asno) const
    {
        return int(lasku_(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Asiakasnumero = '%1'")
                              .arg(QString::fromLatin1(asno)))
                       .toDoubleOr(-1));
    }

    // One stored note 57 of customer 300, and no other.
    void lahete() const
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("DELETE * FROM Laheteotsikot"));
        db.Execute(QStringLiteral("DELETE * FROM Laheterivit"));
        db.Execute(QStringLiteral("INSERT INTO Laheteotsikot (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                  "Laskutusnimi, Loppusumma) VALUES ('vanha', '57', '1.3.2007', '300', 'Kolmas Oy', 5)"));
        db.Execute(QStringLiteral("INSERT INTO Laheterivit (Istunto, Laskuntunniste, Nimike, Määrä, [a-hinta], "
                                  "[brutto mk], [Järjestys]) VALUES ('vanha', '57', 'Toimitettu', 1, 5, 5, 1)"));
    }
    static void laskutuslisa()
    {
        forms::seams::setModalDriver(QStringLiteral("frmLaskutuslisa"), [](forms::Form& f) {
            static_cast<frmLaskutuslisa&>(f).cmdOK->press();
        });
    }
    static void kaikkiValitaan(const char* lomake)
    {
        forms::seams::setModalDriver(QString::fromLatin1(lomake), [](forms::Form& f) {
            auto& l = static_cast<LahetevalintaLomake&>(f);
            l.cmdMustaaKaikki->press();
            l.cmdAvaa->press();
        });
    }

    // The sibling program's note 12 of customer 100, beside the card file.
    static void siirtolahete()
    {
        const QString polku =
            fe_PaljasHakemisto(Perustieto(QStringLiteral("ASIAKKAAT"))) + QStringLiteral("/~mv2kl.tmp");
        if (!QFile::exists(polku)) {
            jet::CreateDatabase(polku, JetKieliasetus).Close();
            ASSERT_TRUE(LuoLahetetaulut(polku));
            jet::OpenDatabase(polku).Execute(
                QStringLiteral("INSERT INTO Laheteotsikot (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                               "Laskutusnimi, Loppusumma) VALUES ('MV', '12', '20.2.2007', '100', 'Virta Oy', 0)"));
        }
    }

    // An invoice of card 500 with one row of product 1.
    QString tuontitiedosto() const
    {
        QStringList r;
        QStringList asiakas(13);
        asiakas[0] = QStringLiteral("Tuonti Oy");
        asiakas[5] = QStringLiteral("500");
        QStringList rivi(14);
        rivi[0] = QStringLiteral("1");
        rivi[2] = QStringLiteral("Mutteri");
        rivi[3] = QStringLiteral("2");
        rivi[5] = QStringLiteral("5");
        rivi[10] = QStringLiteral("22");
        r << asiakas << QStringList(13) << QStringList(3) << rivi << QStringLiteral("*");
        const QString polku = yritysKansio() + QStringLiteral("tuonti.txt");
        vb::writeLines(polku, r);
        return polku;
    }
};

// Each run over customer 1001's typed invoice, with each answer to the
// question: what the run makes is counted (the invoices of its customer,
// the note loaded), and where it does not run the typed invoice stays in
// the window as it was, still to be saved.
TEST_F(KirjoitettuLasku, ARunOverItAsksFirstAndARefusedSaveKeepsItWithNothingRun)
{
    struct Ajo {
        const char* nimi;
        // The run's input and its own boxes before the question.
        std::function<void()> valmistele;
        // Its boxes after the question, when it runs.
        std::function<void()> lopuksi;
        std::function<void()> aja;
        // What it has made so far.
        std::function<int()> tehty;
    };
    const Ajo ajot[] = {
        {"multi-row serial invoicing",
         [this] {
             forms::seams::setModalDriver(QStringLiteral("frmSarjalaskutusMonirivinen"), [](forms::Form& f) {
                 auto& d = static_cast<frmSarjalaskutusMonirivinen&>(f);
                 for (int i = 0; i < frmSarjalaskutusMonirivinen::Riveja; ++i) {
                     for (forms::ComboBox* l : {d.lstTuoteno(i), d.lstSelite(i), d.lstMaara(i), d.lstAhinta(i),
                                                d.lstAlvPros(i)})
                         l->setText(QString());
                     for (forms::TextBox* t : {d.txtTuoteno(i), d.txtSelite(i), d.txtMaara(i), d.txtAhinta(i),
                                               d.txtAlvPros(i)})
                         t->setText(QString());
                 }
                 d.txtSelite(0)->setText(QStringLiteral("Huolto"));
                 d.txtMaara(0)->setText(QStringLiteral("1"));
                 d.txtAhinta(0)->setText(QStringLiteral("50"));
                 d.cmdOK->press();
             });
             forms::seams::nextFile(sarja());
         },
         [] { forms::seams::expectMessage(QStringLiteral("Tallennettiin 1 lasku")); },
         [] { mnuSarjalaskutaMonirivinen(); }, [this] { return laskuja("7"); }},
        {"collective invoicing of all notes",
         [this] {
             lahete();
             laskutuslisa();
             forms::seams::expectMessage(QStringLiteral("Luonko kaikista lähetteistä asiakaskohtaiset laskut "
                                                        "kovalevylle?"),
                                         forms::vbYes);
         },
         [] { forms::seams::expectMessage(Kovalevylla); }, [] { KerailylaskutaNyt(); },
         [this] { return laskuja("300"); }},
        {"collective invoicing of chosen notes",
         [this] {
             lahete();
             laskutuslisa();
             kaikkiValitaan("frmValitseLahAsiakas");
             kaikkiValitaan("frmValitseLahetteet");
         },
         [] { forms::seams::expectMessage(Kovalevylla); }, [] { KerailylaskutaValitutNyt(); },
         [this] { return laskuja("300"); }},
        {"import from a text file", [] {}, [] {}, [this] { TuoLaskutTiedostosta(tuontitiedosto()); },
         [this] { return laskuja("500"); }},
        {"the sibling's note", [] { siirtolahete(); }, [] {}, [] { MovrastaNyt(); },
         [] { return AsiakirjaTyyppi == QStringLiteral("lähete") && numero() == QLatin1String("12") ? 1 : 0; }},
    };
    const struct {
        const char* nimi;
        int vastaus;
        bool numeroKaytossa; // the save asks about number 40, and is answered No
    } vastaukset[] = {
        {"No", forms::vbNo, false},
        {"Yes", forms::vbYes, false},
        {"Yes refused by its save", forms::vbYes, true},
    };
    for (const Ajo& ajo : ajot) {
        for (const auto& v : vastaukset) {
            SCOPED_TRACE(std::string(ajo.nimi) + ", " + v.nimi);
            kirjoitettu(v.numeroKaytossa);
            const QString kirjoitettuNumero = numero();
            const int omia = laskuja("1001");
            const int ennen = ajo.tehty();
            ajo.valmistele();
            forms::seams::expectMessage(Kysymys, v.vastaus);
            if (v.numeroKaytossa)
                forms::seams::expectMessage(Kaytossa, forms::vbNo);
            const bool ajetaan = !v.numeroKaytossa;
            if (ajetaan)
                ajo.lopuksi();

            ajo.aja();

            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty())
                << forms::seams::pendingExpectations().join(u'|').toStdString();
            const bool tallennettu = v.vastaus == forms::vbYes && !v.numeroKaytossa;
            EXPECT_EQ(laskuja("1001"), omia + (tallennettu ? 1 : 0));
            EXPECT_EQ(ajo.tehty(), ennen + (ajetaan ? 1 : 0));
            if (!ajetaan) {
                EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("1001"));
                EXPECT_EQ(numero(), kirjoitettuNumero);
                EXPECT_EQ(tyorivit(), QStringList{QStringLiteral("Rivi 1")});
                EXPECT_EQ(LaskuaMuutettu, -1);
            }
            EXPECT_EQ(TallennusPeruttu, 0);
            EXPECT_EQ(EraAjoKaynnissa, 0);
            EXPECT_TRUE(raportit.isEmpty());
            raportit.clear();
        }
    }
}

// The serial run of one template and the instalment run bill the invoice
// typed in the window: asking to save it first would store the same sale
// once more beside their invoices.
TEST_F(KirjoitettuLasku, TheRunsThatBillItAsTheirTemplateAskNothing)
{
    // Same sum for all: card 7 gets the typed row.
    kirjoitettu(false);
    forms::seams::expectMessage(QStringLiteral("Kirjoita ensin lasku, jollainen tulostetaan joka asiakkaalle."),
                                forms::vbYes);
    forms::seams::nextFile(sarja());
    forms::seams::expectMessage(QStringLiteral("Tallennettiin 1 lasku"));
    mnuSarjalaskuta(1);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(sarake(QStringLiteral("SELECT Tuoterivit.Nimike FROM Laskuotsikot INNER JOIN Tuoterivit ON "
                                    "Laskuotsikot.Laskuntunniste = Tuoterivit.Laskuntunniste WHERE "
                                    "Laskuotsikot.Asiakasnumero = '7'")),
              QStringList{QStringLiteral("Rivi 1")});
    EXPECT_EQ(laskuja("1001"), 0);

    // Three instalments of the typed customer's purchase, and nothing else.
    kirjoitettu(false);
    forms::seams::setModalDriver(QStringLiteral("frmOsamaksu1"), [](forms::Form& f) {
        auto& d = static_cast<frmOsamaksu1&>(f);
        leasingSuunnitelma(d);
        d.optTuoterivitLsIkkunasta->setValue(true);
        d.cmdJatka->press();
    });
    forms::seams::setModalDriver(QStringLiteral("frmOsamaksu2"), [](forms::Form& f) {
        auto& d = static_cast<frmOsamaksu2&>(f);
        d.optAsiakkaalle->setValue(true);
        d.cmdLuo->press();
    });
    OsamaksulaskutusNyt();
    EXPECT_EQ(laskuja("1001"), 3);
    EXPECT_EQ(TallennusPeruttu, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
