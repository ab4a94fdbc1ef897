// One sale is one document: an invoice, receipt, order or delivery note the
// window kept after its save is stored once however often it is saved again,
// by the button "Talle&nna" or by the print button's acceptance. The number
// a save stored is the document's own: a second save asks the question of
// a number in use, where the program's proposal that another workstation
// took meanwhile moves on without a word.

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/saving/tallennus.h"
#include "orders/saving/tilaustallennus.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "printouts/documents/laskuntulostustesti.h"

using namespace kolvek;

namespace {

struct Laji {
    const char* tyyppi;
    const char* otsikot;   // the header table of the kind
    const char* kysymys;   // the order's or note's number question, or none
    const char* sana;      // the order's or note's overwrite question's word
    const char* hyvaksy;   // the print's acceptance question
    const char* lomake;    // its template
    const char* tyhjenna;  // the question after a save
};

const Laji Lasku{"lasku", "Laskuotsikot", nullptr, nullptr, "Hyväksytäänkö lasku?", "lasku.lom",
                 "Tyhjennetäänkö laskunsyöttöikkuna?"};
const Laji Kuitti{"kuitti", "Laskuotsikot", nullptr, nullptr, "Hyväksytäänkö kuitti?", "kuitti.lom",
                  "Tyhjennetäänkö laskunsyöttöikkuna?"};
const Laji Tilaus{"tilaus", "Tilausotsikot", "Millä numerolla tilaus tallennetaan?", "Tilaus",
                  "Tallennetaanko tilaus?", "tilaus.lom", "Tyhjennetäänkö syöttöikkuna?"};
const Laji Lahete{"lähete", "Laheteotsikot", "Millä nimellä lähete tallennetaan?", "Lähete",
                  "Tallennetaanko lähete?", "lahete.lom", "Tyhjennetäänkö syöttöikkuna?"};

struct Tapaus {
    const char* nimi;
    const Laji* laji;
    bool tulostaen;     // the second save from the print button
    bool viety;         // another workstation stored the proposal first
};

void PrintTo(const Tapaus& t, std::ostream* os)
{
    *os << t.nimi;
}

class Kahdesti : public testtuki::LaskuntulostusTesti, public ::testing::WithParamInterface<Tapaus> {
protected:
    void SetUp() override
    {
        LaskuntulostusTesti::SetUp();
        se_KytkeTallennus();
        se_KytkeTilaustallennus();
        lomake("@NIMIKE(*)\n", QString::fromLatin1(GetParam().laji->lomake));
        ASSERT_TRUE(LuoTilaustaulut());
        ASSERT_TRUE(LuoLahetetaulut());
    }

    const Laji& laji() const { return *GetParam().laji; }

    // A new document of the kind with its proposed number: customer 1001
    // and a row of 101.
    QString uusi()
    {
        TyhjennaLaskunsyottoikkuna();
        AsiakirjaTyyppi = QString::fromUtf8(laji().tyyppi);
        lasku->valitseTyyppinappi(AsiakirjaTyyppi);
        AsetaValitunTyypinNumero();
        asiakas(QStringLiteral("1001"), QStringLiteral("Virta Oy"));
        rivi(QStringLiteral("101"), 1, 12.20);
        summat(12.20, 12.20);
        LaskuaMuutettu = -1;
        return numero();
    }
    static QString numero() { return Ots1Tiedot[0][1].toStringOr(); }

    // Another workstation's document of the kind under the number.
    void toisenAsiakirja(const QString& n)
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        if (laji().kysymys)
            db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Asiakasnumero) VALUES ('toinen', ?, '7')")
                           .arg(QString::fromLatin1(laji().otsikot)),
                       {n});
        else
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Asiakasnumero) "
                                      "VALUES ('toinen', '90', ?, '7')"),
                       {n});
    }

    // The numbers of the kind's stored documents of customer 1001.
    QStringList omat() const
    {
        const bool laskuna = !laji().kysymys;
        QStringList n;
        jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                .OpenRecordset(QStringLiteral("SELECT %1 FROM [%2] WHERE Asiakasnumero = '1001' "
                                                              "ORDER BY Val(%1)")
                                                   .arg(laskuna ? QStringLiteral("Laskunnumero")
                                                                : QStringLiteral("Laskuntunniste"),
                                                        QString::fromLatin1(laji().otsikot)),
                                               jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            n << rs(0).Value().toStringOr();
        return n;
    }

    // The save's questions of the number: the order's and note's number
    // box answered with the window's number, then a number in use asked
    // about and refused.
    void odotaNumeronKysymykset(const QString& n, bool kaytossa)
    {
        if (laji().kysymys) {
            forms::seams::expectInput(QString::fromUtf8(laji().kysymys), n);
            if (kaytossa)
                forms::seams::expectMessage(QString::fromUtf8(laji().sana) + QStringLiteral(" '") + n
                                                + QStringLiteral("' on jo levyllä. Tallennetaanko vanhan päälle?"),
                                            forms::vbCancel);
        } else if (kaytossa) {
            forms::seams::expectMessage(QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"),
                                        forms::vbNo);
        }
    }
};

TEST_P(Kahdesti, ASecondSaveOfTheKeptDocumentAsksAboutItsNumberAndStoresNothingMore)
{
    const Tapaus& t = GetParam();
    const QString ehdotus = uusi();
    ASSERT_FALSE(ehdotus.isEmpty());
    if (t.viety)
        toisenAsiakirja(ehdotus);

    // The first save: a proposal taken meanwhile moves on without a word.
    odotaNumeronKysymykset(ehdotus, false);
    forms::seams::expectMessage(QString::fromUtf8(laji().tyhjenna), forms::vbNo);
    lasku->cmdTallenna->press();
    ASSERT_TRUE(forms::seams::pendingExpectations().isEmpty());
    const QString oma = numero();
    EXPECT_EQ(oma != ehdotus, t.viety);
    EXPECT_EQ(omat(), QStringList{oma});
    EXPECT_EQ(LaskuaMuutettu, 0);

    // Saved again, the number is asked about as any number in use, and the
    // refusal stores nothing and clears nothing.
    if (t.tulostaen)
        forms::seams::expectMessage(QString::fromUtf8(laji().hyvaksy), forms::vbYes);
    odotaNumeronKysymykset(oma, true);
    (t.tulostaen ? lasku->cmdTulosta : lasku->cmdTallenna)->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(omat(), QStringList{oma});
    EXPECT_EQ(numero(), oma);
    EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("1001"));
    EXPECT_EQ(TallennusPeruttu, 0);
    if (!laji().kysymys)
        EXPECT_EQ(maara(QStringLiteral("Reskontra")), 1);

    // A new document after it takes the next number, without a question.
    const QString seuraava = uusi();
    EXPECT_EQ(vb::Val(seuraava), vb::Val(oma) + 1);
    odotaNumeronKysymykset(seuraava, false);
    forms::seams::expectMessage(QString::fromUtf8(laji().tyhjenna), forms::vbYes);
    lasku->cmdTallenna->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(omat(), (QStringList{oma, seuraava}));
    EXPECT_TRUE(raportit.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Asiakirjat, Kahdesti,
    ::testing::Values(Tapaus{"Invoice", &Lasku, false, false}, Tapaus{"InvoiceTakenElsewherePrinted", &Lasku, true, true},
                      Tapaus{"ReceiptTakenElsewhere", &Kuitti, false, true}, Tapaus{"ReceiptPrinted", &Kuitti, true, false},
                      Tapaus{"Order", &Tilaus, false, false}, Tapaus{"OrderTakenElsewherePrinted", &Tilaus, true, true},
                      Tapaus{"NoteTakenElsewhere", &Lahete, false, true}, Tapaus{"NotePrinted", &Lahete, true, false}),
    [](const ::testing::TestParamInfo<Tapaus>& tapaus) { return std::string(tapaus.param.nimi); });

} // namespace
