// Field codes that read the invoice window: card-file fields of the
// customer and the product, and row fields of the document's rows.

#include "printouts/documents/kenttakoodit.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "platform/jet/database.h"
#include "printouts/documents/tuoterivitulostus.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shell/settings/perustiedot.h"

using namespace kolvek;

namespace {

class KenttakooditIkkunassa : public testtuki::LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        jet::Database asiakkaat = jet::CreateDatabase(yritysKansio() + QStringLiteral("kortit.zoc"), JetKieliasetus);
        asiakkaat.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT (255), Nimi TEXT (255), "
                                         "[Luotto mk] DOUBLE)"));
        asiakkaat.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('1', 'Eka Oy', 100)"));
        asiakkaat.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('2', 'Toka Oy', 150)"));
        asiakkaat.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT (255), Hylly TEXT (255))"));
        asiakkaat.Execute(QStringLiteral("INSERT INTO Tuotteet VALUES ('P1', 'A-12')"));
        asiakkaat.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
        asiakkaat.Close();
        asetaPerustieto(QStringLiteral("ASIAKKAAT"), yritysKansio() + QStringLiteral("kortit.zoc"));
        asetaPerustieto(QStringLiteral("TUOTTEET"), yritysKansio() + QStringLiteral("kortit.zoc"));
        ASSERT_TRUE(fe_AloitaTulostus());
    }
    void TearDown() override
    {
        if (printer::Printer().jobOpen())
            printer::Printer().KillDoc();
        LaskuTesti::TearDown();
    }

    frmLasku& ikkuna()
    {
        frmLasku& l = forms::get<frmLasku>();
        l.Show();
        return l;
    }

    static QString tulostettu(const QString& token)
    {
        printer::Printer().clearRecording();
        TulostaMuuttuja(token, QString());
        for (const auto& op : printer::Printer().recorded()) {
            if (op.kind == printer::RecordedOp::Text)
                return op.text;
        }
        return QStringLiteral("<none>");
    }
};

} // namespace

TEST_F(KenttakooditIkkunassa, CustomerFieldsComeFromTheCardOfTheTypedNumber)
{
    frmLasku& l = ikkuna();
    l.txtAsno->setText(QStringLiteral("2"));
    EXPECT_EQ(tulostettu(QStringLiteral("@AS_Nimi")), QStringLiteral("Toka Oy"));
    // A name ending "euro" reads the "mk" column.
    EXPECT_EQ(tulostettu(QStringLiteral("@AS_Luotto_euro")), QStringLiteral("150"));
    // The typed number is a value, never a part of the criteria.
    l.txtAsno->setText(QStringLiteral("x' OR Numero = '1"));
    EXPECT_EQ(tulostettu(QStringLiteral("@AS_Nimi")), QString());
    l.txtAsno->setText(QStringLiteral("9"));
    EXPECT_EQ(tulostettu(QStringLiteral("@AS_Nimi")), QString());
}

TEST_F(KenttakooditIkkunassa, AFieldTheCardFileLacksIsAnErrorOfTheCode)
{
    frmLasku& l = ikkuna();
    l.txtAsno->setText(QStringLiteral("1"));
    EXPECT_ANY_THROW(TulostaMuuttuja(QStringLiteral("@AS_Ei_ole"), QString()));
}

TEST_F(KenttakooditIkkunassa, ProductFieldsFollowTheCurrentPrintRow)
{
    ikkuna();
    RiviTila.Rivit.clear();
    TulostettavaRivi r{};
    r[0] = vb::Variant(QStringLiteral("P1"));
    RiviTila.Rivit.append(r);
    RiviTila.SeuraavaRivi = 0;
    EXPECT_EQ(tulostettu(QStringLiteral("@TU_Hylly")), QStringLiteral("A-12"));
    RiviTila.SeuraavaRivi = 1;
    EXPECT_EQ(tulostettu(QStringLiteral("@TU_Hylly")), QString());
}

TEST_F(KenttakooditIkkunassa, RowFieldCodesReadTheDocumentsRows)
{
    frmLasku& l = ikkuna();
    {
        jet::Database kanta = jet::OpenDatabase(tilapaisKansio() + QStringLiteral("trividb.tmp"));
        kanta.Execute(QStringLiteral(
            "INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, [a-hinta]) VALUES ('P1', 'Ruuvi', 3, 2.5)"));
        kanta.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä) VALUES ('P2', 'Mutteri', 0)"));
    }
    l.datTuoterivit->Refresh();
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("NIMIKE"), 2), QStringLiteral("Mutteri"));
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("a-hinta"), 1), QStringLiteral("2,50"));
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("määrä"), 2), QString());
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("nimike"), 3), QString());
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("nimike"), 0), QString());
    EXPECT_EQ(tulostettu(QStringLiteral("@NIMIKE(1)")), QStringLiteral("Ruuvi"));
    EXPECT_EQ(tulostettu(QStringLiteral("@YHTEENSÄ_MK(9)")), QString());
    EXPECT_EQ(TuoterivinLuukku(QStringLiteral("ei kenttää"), 1), QString());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit.back().kutsurivi, 4016);
    EXPECT_EQ(raportit.back().moduuli, QStringLiteral("frmLasku:TuoterivinLuukku"));
    EXPECT_EQ(raportit.back().rutiini, QStringLiteral("ei kenttää"));
}
