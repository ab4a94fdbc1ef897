// A product card changed in the register's browse view on one workstation
// while another workstation saves an invoice selling the product: the
// sale's change of the stock is not written over. The count typed on the
// card is refused in the register's words, the card shows what is stored,
// and typed again over it the count is stored.

#include "invoicing/saving/tallennustesti.h"
#include "platform/forms/seams.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/modes/kortistotila.h"
#include "shared/state/ohjelmatila.h"
#include "support/lapsiohjelma.h"

#include <QApplication>
#include <QToolButton>

using namespace kolvek;
using namespace testtuki;

namespace {

const char* const Myyja = "KOLVEK_KORTIN_MYYJA";

class KorttiToisella : public TallennusTesti {
protected:
    void TearDown() override
    {
        forms::detail::discardAllForms();
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
        TallennusTesti::TearDown();
    }

    // The product register on the card file, in its browse view on the
    // first card.
    frmSelaustila& selaus()
    {
        KortistoTila = QStringLiteral("tuote");
        AsetaSanatNyt();
        KortistoTietokanta = tuotekortisto();
        KortistoLahdetaulu = QStringLiteral("Tuotteet");
        KortistoRs = jet::OpenDatabase(KortistoTietokanta).OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
        KortistoRs.MoveLast();
        KortistoRs.MoveFirst();
        forms::get<testtuki::frmMDI>().Show();
        frmSelaustila& f = forms::get<frmSelaustila>();
        f.Show();
        QApplication::processEvents();
        return f;
    }

    static forms::TextBox* laatikko(frmSelaustila& f, const QString& kentta)
    {
        for (int i = 0; i < f.laatikoita(); ++i) {
            if (KortistoRs.Fields().Item(i).Name() == kentta)
                return f.Text1(i);
        }
        return nullptr;
    }

    static void kirjoita(forms::TextBox* b, const QString& teksti)
    {
        b->setFocus();
        forms::SendKeys(QStringLiteral("{END}+{HOME}") + teksti, true);
        QApplication::processEvents();
    }
};

TEST_F(KorttiToisella, ACountTypedWhileAnotherWorkstationSellsTheProductIsRefusedAndTheSaleStays)
{
    // Workstation 1: an invoice selling 3 of PQ1, saved on the company.
    if (qEnvironmentVariableIsSet(Myyja)) {
        YritysKansio = qEnvironmentVariable(Myyja);
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        UusiLasku();
        rivi(QStringLiteral("PQ1"), 3, 36.60);
        summat(36.60, 36.60);
        TallennaLaskuNyt();
        EXPECT_EQ(TallennusPeruttu, 0);
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    lisaaTuote(QStringLiteral("PQ1"), 40);
    lisaaTuote(QStringLiteral("PQ2"), 5);
    struct Tapa {
        const char* kuvaus;
        std::function<void(frmSelaustila&)> jata;
    };
    const Tapa tavat[] = {
        {"to the next card", [](frmSelaustila& f) { f.datKortisto->findChildren<QToolButton*>().at(2)->click(); }},
        {"\"Päivitä\"", [](frmSelaustila& f) { f.cmdPaivita->press(); }},
    };
    for (const Tapa& t : tavat) {
        SCOPED_TRACE(t.kuvaus);
        jet::OpenDatabase(tuotekortisto())
            .Execute(QStringLiteral("UPDATE Tuotteet SET [Varastossa kpl] = 40 WHERE Tuotenumero = 'PQ1'"));
        double varastossa = 40;
        // Workstation 2 counts 50 on the card and stays on it.
        frmSelaustila& f = selaus();
        forms::TextBox* varasto = laatikko(f, QStringLiteral("Varastossa kpl"));
        ASSERT_NE(varasto, nullptr);
        ASSERT_EQ(f.Text1(0)->text() + u'|' + varasto->text(), QStringLiteral("PQ1|40"));
        kirjoita(varasto, QStringLiteral("50"));

        auto myyja = kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Myyja), yritysKansio()}});
        odotaLoppuun(*myyja);
        varastossa -= 3;
        ASSERT_DOUBLE_EQ(tuote(QStringLiteral("PQ1"), QStringLiteral("Varastossa kpl")), varastossa);
        const double myyty = tuote(QStringLiteral("PQ1"), QStringLiteral("Myyty kpl"));

        forms::seams::expectMessage(KorttiMuutettuMuualla);
        t.jata(f);
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_DOUBLE_EQ(tuote(QStringLiteral("PQ1"), QStringLiteral("Varastossa kpl")), varastossa);
        EXPECT_DOUBLE_EQ(tuote(QStringLiteral("PQ1"), QStringLiteral("Myyty kpl")), myyty);
        // Still on the card, as stored.
        EXPECT_EQ(KortistoRs.AbsolutePosition(), 0);
        EXPECT_EQ(varasto->text(), vb::Variant(varastossa).toString());
        EXPECT_FALSE(f.datKortisto->dataChanged(varasto));

        // Counted again over what is stored now: stored, and the card moves on.
        kirjoita(varasto, QStringLiteral("50"));
        f.datKortisto->findChildren<QToolButton*>().at(2)->click();
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(tuote(QStringLiteral("PQ1"), QStringLiteral("Varastossa kpl")), 50);
        EXPECT_DOUBLE_EQ(tuote(QStringLiteral("PQ1"), QStringLiteral("Myyty kpl")), myyty);
        EXPECT_EQ(KortistoRs.AbsolutePosition(), 1);
        EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
        EXPECT_TRUE(raportit.isEmpty());
        forms::Unload(&f);
        forms::seams::reset();
    }
}

} // namespace
