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

constexpr double Tarkkuus = 1e-6;

class Listat : public testtuki::LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        NykyinenIstunto = QStringLiteral("14.12.2026 9:00:00 K1");
        se_KytkeListat();
        kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        jet::Database k = jet::OpenDatabase(asiakaskortisto());
        k.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('1', 'Matti Meikäläinen')"));
        k.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('O''Neil', 'Irlantilainen Oy')"));
        k.Close();
        printer::Printer().clearJobs();
    }

    void TearDown() override
    {
        kanta.Close();
        for (const char* f : {"frmOtsikko", "frmJakso", "frmALVleveydet"})
            forms::seams::clearModalDriver(QString::fromLatin1(f));
        LaskuTesti::TearDown();
    }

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
    void alv(const QString& numero, const vb::Variant& asno, Arvot summat, const QString& pvm = "1.3.2005")
    {
        summat.insert(QStringLiteral("Istunto"), NykyinenIstunto);
        summat.insert(QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero);
        summat.insert(QStringLiteral("Laskunnumero"), numero);
        summat.insert(QStringLiteral("Päivämäärä"), pvm);
        summat.insert(QStringLiteral("Asiakasnumero"), asno);
        lisaa(QStringLiteral("ALV-erittely"), summat);
    }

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
        const bool kuitti = numero.endsWith(u'K');
        muut.insert(QStringLiteral("Istunto"), NykyinenIstunto);
        muut.insert(QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero);
        muut.insert(QStringLiteral("Reskontratunniste"), QStringLiteral("R") + numero);
        muut.insert(QStringLiteral("Tila"), kuitti ? QStringLiteral("5") : QStringLiteral("1"));
        muut.insert(QStringLiteral("Laskunnumero"), numero);
        if (!muut.contains(QStringLiteral("Laskun pvm")))
            muut.insert(QStringLiteral("Laskun pvm"), QStringLiteral("1.3.2005"));
        muut.insert(QStringLiteral("Laskutettu mk"), summa);
        if (!muut.contains(QStringLiteral("Asiakkaan nimi")))
            muut.insert(QStringLiteral("Asiakkaan nimi"), QStringLiteral("Asiakas ") + numero);
        lisaa(QStringLiteral("Reskontra"), muut);
    }

    frmLasku& ikkuna()
    {
        frmLasku& lasku = forms::get<frmLasku>();
        if (!lasku.visible())
            lasku.Show();
        return lasku;
    }

    void valitse(const char* nimi)
    {
        auto* m = dynamic_cast<forms::MenuItem*>(ikkuna().control(QString::fromLatin1(nimi)));
        ASSERT_NE(m, nullptr) << nimi;
        m->choose();
    }

    // A session item: frmOtsikko answered with "&OK" (the proposed title
    // kept) or "&Peruuta".
    void istunnonLista(const char* nimi, bool ok = true)
    {
        forms::seams::setModalDriver(QStringLiteral("frmOtsikko"), [this, ok](forms::Form& f) {
            auto& d = static_cast<frmOtsikko&>(f);
            ehdotettu = d.txtOtsikko->text();
            kuvateksti = d.caption();
            (ok ? d.cmdOK : d.cmdPeruuta)->press();
        });
        valitse(nimi);
    }

    // A period item answered with the dates.
    void jaksonLista(const char* nimi, const QString& alku, const QString& loppu)
    {
        forms::seams::setModalDriver(QStringLiteral("frmJakso"), [alku, loppu](forms::Form& f) {
            auto& d = static_cast<frmJakso&>(f);
            d.txtAlku->setText(alku);
            d.txtLoppu->setText(loppu);
            d.cmdOK->press();
        });
        valitse(nimi);
    }

    // The widths dialog through its menu item, the boxes set as given.
    void leveydet(const QStringList& arvot)
    {
        forms::seams::setModalDriver(QStringLiteral("frmALVleveydet"), [arvot](forms::Form& f) {
            auto& d = static_cast<frmALVleveydet&>(f);
            for (int i = 0; i < arvot.size(); ++i)
                d.txtLeveys(i)->setText(arvot[i]);
            d.cmdOK->press();
        });
        valitse("mnuAlvLeveydet");
    }

    static std::vector<Op> toimet(Op::Kind laji)
    {
        std::vector<Op> tulos;
        for (const Op& op : printer::Printer().recorded()) {
            if (op.kind == laji)
                tulos.push_back(op);
        }
        return tulos;
    }

    // The texts printed, each once; nullptr when the text was not printed.
    static std::optional<Op> teksti(const QString& t, int sivu = 0)
    {
        for (const Op& op : toimet(Op::Text)) {
            if (op.text == t && (sivu == 0 || op.page == sivu))
                return op;
        }
        return std::nullopt;
    }
    static double loppuu(const QString& t)
    {
        const auto op = teksti(t);
        EXPECT_TRUE(op) << t.toStdString();
        return op ? op->x2 : -1;
    }
    // The texts on the line of the text, left to right.
    static QStringList rivi(const QString& t)
    {
        const auto alku = teksti(t);
        EXPECT_TRUE(alku) << t.toStdString();
        if (!alku)
            return {};
        std::vector<Op> samalla;
        for (const Op& op : toimet(Op::Text)) {
            if (op.page == alku->page && std::abs(op.y - alku->y) < Tarkkuus)
                samalla.push_back(op);
        }
        std::sort(samalla.begin(), samalla.end(), [](const Op& a, const Op& b) { return a.x < b.x; });
        QStringList tulos;
        for (const Op& op : samalla)
            tulos << op.text;
        return tulos;
    }

    int tyot() const { return int(printer::Printer().jobs().size()); }

    void katsottavaksi(const QString& nimi)
    {
        pdfapu::tallennaKatsottavaksi(printer::Printer().lastOutputFile(), nimi);
    }

    jet::Database kanta;
    QString ehdotettu;
    QString kuvateksti;
};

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
    const Tapaus tapaukset[] = {
        {nullptr, {"Testi Oy"}},
        {"chkTulostetaan = 0\r\ntxtTulostuspaiva = 14.12.2026\r\n", {"Testi Oy"}},
        {"chkTulostetaan = 1\r\ntxtTulostuspaiva = 14.12.2026\r\n", {"Testi Oy", "14.12.2026"}},
    };
    alv(QStringLiteral("1"), QStringLiteral("1"), kanta1(100, 22));
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tiedosto ? t.tiedosto : "ei tiedostoa");
        QFile::remove(yritysKansio() + QStringLiteral("tulpvm.oma"));
        if (t.tiedosto)
            kirjoitaTiedosto(yritysKansio() + QStringLiteral("tulpvm.oma"), t.tiedosto);
        printer::Printer().clearRecording();
        istunnonLista("mnuAlvLaskutetutNyt");
        EXPECT_EQ(kuvateksti, QStringLiteral("ALV-erittely nyt laskutetuista"));
        QStringList ensimmainen;
        for (const Op& op : toimet(Op::Text)) {
            if (op.page == 1 && std::abs(op.y - 1.0) < Tarkkuus && !op.text.isEmpty())
                ensimmainen << op.text;
        }
        EXPECT_EQ(ensimmainen, t.ensimmainenRivi);
        EXPECT_NEAR(teksti(QStringLiteral("Testi Oy"))->x, 1.0, Tarkkuus);
        if (t.ensimmainenRivi.size() > 1) {
            EXPECT_NEAR(loppuu(QStringLiteral("14.12.2026")), 19.0, 1e-3);
        }
        // The title in 14 pt bold below.
        const auto o = teksti(ehdotettu);
        ASSERT_TRUE(o);
        EXPECT_TRUE(o->font.bold);
        EXPECT_EQ(o->font.size, 14);
    }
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
        bool loytyi = false;
        for (const Op& op : toimet(Op::Line)) {
            if (std::abs(op.y - (korkeus - 2.5)) < Tarkkuus) {
                loytyi = true;
                EXPECT_NEAR(op.x, 1.0, Tarkkuus);
                EXPECT_NEAR(op.x2, sivunLeveys - t.oikea, Tarkkuus);
            }
        }
        EXPECT_TRUE(loytyi);
        EXPECT_NEAR((sivu->x + sivu->x2) / 2, (sivunLeveys - t.oikea + 1.0) / 2, 1e-3);
    }
}

TEST_F(Listat, ARowBelowThePageLimitGoesToANewPageAfterTheFooterAndAFullHeading)
{
    for (int i = 1; i <= 80; ++i)
        reskontra(QString::number(i), 10);
    istunnonLista("mnuLaskutuslistaNyt");
    ASSERT_EQ(tyot(), 1);
    ASSERT_EQ(printer::Printer().jobs()[0].pages, 2);
    const double raja = printer::Printer().ScaleHeight() - 2.5 - 1.5 * printer::Printer().TextHeight("dq");
    int viimeinen = 0;
    for (const Op& op : toimet(Op::Text)) {
        bool luku = false;
        const int n = op.text.toInt(&luku);
        if (!luku || std::abs(op.x - 1.0) > Tarkkuus)
            continue;
        if (op.page == 1) {
            EXPECT_LE(op.y, raja) << n;
            viimeinen = std::max(viimeinen, n);
        }
    }
    ASSERT_GT(viimeinen, 10);
    ASSERT_LT(viimeinen, 80);
    // Page 2: company, title and captions, then the next row.
    EXPECT_TRUE(teksti(QStringLiteral("Sivu 1"), 1));
    EXPECT_TRUE(teksti(QStringLiteral("Testi Oy"), 2));
    EXPECT_TRUE(teksti(ehdotettu, 2));
    EXPECT_TRUE(teksti(QStringLiteral("Viitenumero"), 2));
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
    NykyinenIstunto = QStringLiteral("toinen");
    alv(QStringLiteral("1"), QStringLiteral("1"), kanta1(100, 22));
    reskontra(QStringLiteral("1"), 10);
    reskontra(QStringLiteral("2K"), 10);
    NykyinenIstunto = oma;
    for (const char* v : {"mnuAlvLaskutetutNyt", "mnuAlv22LaskutetutNyt", "mnuAlv170LaskutetutNyt",
                          "mnuLaskutuslistaNyt", "mnuKateislistaNyt"}) {
        SCOPED_TRACE(v);
        forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa"));
        istunnonLista(v);
    }
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa"));
    jaksonLista("mnuLaskutuslistaJaksoQy", QStringLiteral("1.1.2030"), QStringLiteral("2.1.2030"));
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa"));
    jaksonLista("mnuKateislistaPaivittain", QStringLiteral("1.1.2030"), QStringLiteral("2.1.2030"));
    EXPECT_EQ(tyot(), 0);

    // A cancelled title: no list even with rows to print.
    alv(QStringLiteral("3"), QStringLiteral("1"), kanta1(100, 22));
    istunnonLista("mnuAlvLaskutetutNyt", false);
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(tyot(), 0);
    EXPECT_FALSE(forms::get<frmOtsikko>().visible());
    EXPECT_TRUE(forms::get<frmOtsikko>().isLoaded());
}

} // namespace
