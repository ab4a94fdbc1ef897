// A stored invoice printed again as it stands is a copy of what was billed:
// after its VAT rate left the classes (class 1 from 22 to 25,5 %, as a new
// rate comes into force) it prints with its own rates and its stored VAT
// breakdown, from the window and in a batch. A changed document, or one
// that would be stored as a new one, is still refused before any paper.

#include "printouts/documents/laskuntulostus.h"

#include "invoicing/oldinvoices/vanhalasku.h"
#include "invoicing/options/frmEraAjo.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "printouts/batch/eraajotulostus.h"
#include "printouts/documents/laskuntulostustesti.h"
#include "support/kayttajanoikeudet.h"
#include "support/pdfapu.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace kolvek;

namespace {

const QString Hyvaksytaanko = QStringLiteral("Hyväksytäänkö lasku?");
const QString Palautetaanko = QStringLiteral("Palautetaanko vanha laskunnumero ja päivämäärä?");
// The breakdown as the invoice was billed at 22 and 17 %.
const QString Erittely = QStringLiteral("100,00+ALV 22% 22,00 + 100,00+ALV 17% 17,00 = 239,00");

class TallennetunKopio : public testtuki::LaskuntulostusTesti {
protected:
    void SetUp() override
    {
        LaskuntulostusTesti::SetUp();
        se_KytkeEraAjotulostus();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lomake("@LASKUNNUMERO\n@NIMIKE(*)\n@ALV-ERITTELY\n@ALV1TEKSTI\n@ALV1VERO\n@ALV2TEKSTI\n@ALV2VERO\n");
        // Typed at 22 and 17 %, printed and accepted: the program's own save
        // stores its breakdown.
        UusiLasku();
        rivi(QStringLiteral("1"), 1, 122.00, 22);
        rivi(QStringLiteral("2"), 1, 117.00, 17);
        summat(239.00, 239.00);
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        LaskuaMuutettu = -1;
        forms::seams::expectMessage(Hyvaksytaanko, forms::vbYes);
        lasku->cmdTulosta->press();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        ASSERT_EQ(maara(QStringLiteral("ALV-erittely")), 1);
        tunniste = lasku_(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot")).toStringOr();
        numero = lasku_(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot")).toStringOr();
        tallennettu = tallennetut();
        ASSERT_TRUE(tekstit(Erittely).size() == 1) << "as billed";

        // The new rate in force: 22 % is in no class.
        asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("25,5"));
        p().clearJobs();
        p().clearRecording();
    }

    // The stored invoice, its rows and its breakdown, as one text.
    QString tallennetut() const
    {
        QStringList t;
        for (const char* sql : {"SELECT Count(*) FROM Laskuotsikot", "SELECT Count(*) FROM Tuoterivit",
                                "SELECT Count(*) FROM Reskontra",
                                "SELECT [Kanta 1: vero] & '|' & [Kanta 2: vero] & '|' & [Yhteensä: brutto] FROM "
                                "[ALV-erittely]"})
            t << lasku_(QString::fromUtf8(sql)).toStringOr();
        return t.join(u';');
    }

    QString tunniste;
    QString numero;
    QString tallennettu;
};

const QString Kannaton = QStringLiteral("Tuoterivin ALV-prosentti 22 ei kuulu mihinkään ALV-kantaan, eikä laskua "
                                        "%1.\nALV-kannat ovat 25,5, 17, 8 ja 0 %. Lisää ALV-kanta valitsemalla "
                                        "Määritä|Perustiedot.");

} // namespace

// "Avaa vanha lasku", its number and date back, and Tulosta: the copy
// carries the stored breakdown at 22 %, the rate's own text, and no 25,5.
// Accepting it would store it anew at today's classes: that save refuses,
// and the stored invoice stays as it was.
TEST_F(TallennetunKopio, AStoredInvoiceOpenedAsItStandsPrintsItsOwnRatesAndBreakdownAfterARateChange)
{
    forms::seams::expectMessage(Palautetaanko, forms::vbYes);
    PohjaksiVanhaLasku(tunniste, -1);
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    ASSERT_EQ(tyot(), 1);
    pdfapu::tallennaKatsottavaksi(p().jobs()[0].file, QStringLiteral("tallennetun-kopio"));
    EXPECT_EQ(tekstit(numero).size(), 1u);
    EXPECT_EQ(tekstit(Erittely).size(), 1u);
    EXPECT_EQ(tekstit(QStringLiteral("ALV 22%")).size(), 1u);
    EXPECT_EQ(tekstit(QStringLiteral("ALV 17%")).size(), 1u);
    EXPECT_EQ(tekstit(QStringLiteral("22,00")).size(), 1u);
    EXPECT_EQ(tekstit(QStringLiteral("17,00")).size(), 1u);
    for (const auto& op : p().recorded())
        EXPECT_FALSE(op.text.contains(QStringLiteral("25,5"))) << op.text.toStdString();

    forms::seams::expectMessage(Hyvaksytaanko, forms::vbYes);
    forms::seams::expectMessage(Kannaton.arg(QStringLiteral("tallennettu")));
    lasku->cmdTulosta->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tyot(), 2);
    EXPECT_EQ(tallennetut(), tallennettu);
    EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("100"));
    EXPECT_TRUE(raportit.isEmpty());
}

// What the window holds is no longer the stored invoice as it stands:
// changed after the load, under a number of its own, or loaded as a base
// for a new one. Each is refused before any paper, as a typed one is.
TEST_F(TallennetunKopio, AChangedOrNewDocumentAtARateOfNoClassIsStillRefused)
{
    const struct {
        const char* nimi;
        int korjaus;
        bool palautetaan;
        bool muutetaan;
    } tapaukset[] = {
        {"opened as it stands and changed", -1, true, true},
        {"opened under a number of its own", -1, false, false},
        {"opened as a base", 0, false, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // From a new document in the window, its number the next one.
        UusiLasku();
        if (t.korjaus != 0)
            forms::seams::expectMessage(Palautetaanko, t.palautetaan ? forms::vbYes : forms::vbNo);
        PohjaksiVanhaLasku(tunniste, t.korjaus);
        if (t.muutetaan)
            lasku->txtToimAsno->setText(QStringLiteral("201"));
        forms::seams::expectMessage(Kannaton.arg(QStringLiteral("tulostettu")));
        lasku->cmdTulosta->press();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(tyot(), 0);
        EXPECT_TRUE(p().recorded().empty());
    }
    EXPECT_EQ(tallennetut(), tallennettu);
    EXPECT_TRUE(raportit.isEmpty());
}

// Tiedosto > Tulosta eräajona over the invoice: the stored breakdown and
// rates, not the leftover of today's classes put at 25,5 %.
TEST_F(TallennetunKopio, ABatchPrintOfAStoredInvoicePrintsItsStoredBreakdownAfterARateChange)
{
    forms::seams::setModalDriver(QStringLiteral("frmEraAjo"), [this](forms::Form& f) {
        auto& d = static_cast<frmEraAjo&>(f);
        d.txtEkaLsno->setText(numero);
        d.txtVikaLsno->setText(numero);
        d.cmdOK->press();
    });
    lasku->mnuTiedostoTulostaEraAjona->choose();
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(tekstit(Erittely).size(), 1u);
    EXPECT_EQ(tekstit(QStringLiteral("ALV 22%")).size(), 1u);
    for (const auto& op : p().recorded())
        EXPECT_FALSE(op.text.contains(QStringLiteral("25,5"))) << op.text.toStdString();
    EXPECT_EQ(tallennetut(), tallennettu);
    EXPECT_TRUE(raportit.isEmpty());
}

// A company folder the program may not write in refuses every print of a
// new document, whose save it would refuse; a batch print of stored
// invoices stores nothing, and gives their copies as before.
TEST_F(TallennetunKopio, ABatchPrintOfAStoredInvoicePrintsInACompanyFolderThatCannotBeWritten)
{
    forms::seams::setModalDriver(QStringLiteral("frmEraAjo"), [this](forms::Form& f) {
        auto& d = static_cast<frmEraAjo&>(f);
        d.txtEkaLsno->setText(numero);
        d.txtVikaLsno->setText(numero);
        d.cmdOK->press();
    });
    const QByteArray kansio = QFile::encodeName(QDir::cleanPath(yritysKansio()));
    ASSERT_EQ(::chmod(kansio.constData(), 0555), 0);
    {
        const testtuki::KayttajanOikeudet kayttajana;
        lasku->mnuTiedostoTulostaEraAjona->choose();
    }
    ::chmod(kansio.constData(), 0755);
    EXPECT_EQ(tyot(), 1);
    EXPECT_EQ(tekstit(Erittely).size(), 1u);
    EXPECT_EQ(tallennetut(), tallennettu);
    EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString();
}
