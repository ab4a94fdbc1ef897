// "Valitse osajoukko" on a real customer card file: the matching cards go to
// zzRajattu appended or in place of the set, a Double field takes only a
// number, and the dialog opens with "&Liitä jatkoksi" chosen.

#include "registers/filtered/frmRajaus.h"

#include "platform/forms/seams.h"
#include "rajaustesti.h"

using namespace kolvek;

namespace {

// Fixture for the dialog that builds one condition from a field, an operator and a value. Each
// rajaa call is a complete opening: it checks the starting options, fills the controls, presses OK
// and expects the form to be unloaded. Nothing typed carries over to the next call; only the rows
// in zzRajattu do.
class RajausDialogi : public testtuki::RajausTesti {
protected:
    void SetUp() override
    {
        RajausTesti::SetUp();
        otaKayttoon();
    }

    // Opens the dialog, checks how it opens, fills it and presses "&OK".
    void rajaa(const QString& kentta, const QString& operaattori, const QString& arvo, bool ainoaksi = false)
    {
        // Set by the driver, so a dialog that did not open cannot pass unnoticed along with the
        // checks inside it.
        bool ajettu = false;
        forms::seams::setModalDriver(QStringLiteral("frmRajaus"), [&](forms::Form& f) {
            auto& d = static_cast<frmRajaus&>(f);
            ajettu = true;
            EXPECT_TRUE(d.optLiita->value()) << "\"&Liitä jatkoksi\" is the choice on every opening";
            EXPECT_FALSE(d.optAseta->value());
            d.lstKentta->setText(kentta);
            d.lstOperaattori->setText(operaattori);
            // Reading both texts back confirms that the lists took the wanted rows before OK is
            // pressed.
            ASSERT_EQ(d.lstKentta->text(), kentta);
            ASSERT_EQ(d.lstOperaattori->text(), operaattori);
            d.txtEhto->setText(arvo);
            // Append needs no click, because a new dialog already has it chosen.
            if (ainoaksi)
                d.optAseta->setValue(true);
            d.cmdOK->press();
        });
        forms::get<frmRajaus>().Show(forms::vbModal);
        EXPECT_TRUE(ajettu);
        EXPECT_EQ(forms::findForm(QStringLiteral("frmRajaus")), nullptr) << "OK unloads the dialog";
    }
};

} // namespace

TEST_F(RajausDialogi, PaikkaFromThirtyThreeHundredAppendedTwiceHoldsTheCardsTwiceAndSetAsOnlyOnce)
{
    const QStringList kolme = {QStringLiteral("Berg Ky"), QStringLiteral("Carlson Oy"), QStringLiteral("O'Brien Ltd")};
    rajaa(QStringLiteral("Paikka"), QStringLiteral(">="), QStringLiteral("33100"));
    EXPECT_EQ(nimet(), kolme);
    // Appending does not look for cards already in the set: three rows and the same three again
    // make six, the second batch after the first.
    rajaa(QStringLiteral("Paikka"), QStringLiteral(">="), QStringLiteral("33100"));
    EXPECT_EQ(nimet(), kolme + kolme);
    // Replace mode drops all six and writes the three matches once.
    rajaa(QStringLiteral("Paikka"), QStringLiteral(">="), QStringLiteral("33100"), true);
    EXPECT_EQ(nimet(), kolme);
    EXPECT_EQ(nimet(QStringLiteral("Asiakkaat")).size(), 5) << "the register itself is never changed";
}

TEST_F(RajausDialogi, TextOfADoubleFieldIsReportedAndTheSetKeepsItsRows)
{
    // The pattern has a star only in front, so the field must end in the town's name. The two
    // matches give the set something to lose.
    rajaa(QStringLiteral("Paikka"), QStringLiteral("LIKE"), QStringLiteral("*TAMPERE"));
    const QStringList ennen = kaikki(QStringLiteral("zzRajattu"));
    ASSERT_EQ(ennen.size(), 2);
    // The bad value must leave the set alone in replace mode too, where the old rows would
    // otherwise be removed.
    for (const bool ainoaksi : {false, true}) {
        SCOPED_TRACE(ainoaksi);
        // rajaa also expects the form to be gone after OK, so a reported error does not keep the
        // dialog open.
        rajaa(QStringLiteral("Alennus"), QStringLiteral("="), QStringLiteral("abc"), ainoaksi);
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("40|frmRajaus|cmdOK_Click"));
        EXPECT_EQ(raportit[0].numero, 3464);
        raportit.clear();
        EXPECT_EQ(kaikki(QStringLiteral("zzRajattu")), ennen);
    }
}

TEST_F(RajausDialogi, TypedValuesOnlyEverCompareAsValues)
{
    struct Tapaus {
        const char* kentta;
        const char* operaattori;
        const char* arvo;
        QStringList nimet;
    };
    // Pasted into the SQL as it stands, the second value would read Nimi = 'x' OR 'a' = 'a' and
    // match all five cards; as a value it matches none. A semicolon is accepted here, since it is
    // only part of a name to look for. The pattern ?a* wants an "a" as the second letter, which
    // leaves out Berg Ky and O'Brien Ltd. Carlson Oy passes >= 10 but not the > 10 used in the SQL
    // dialog's test, so its Alennus is exactly 10.
    const QList<Tapaus> tapaukset = {
        {"Nimi", "=", "O'Brien Ltd", {"O'Brien Ltd"}},
        {"Nimi", "=", "x' OR 'a' = 'a", {}},
        {"Nimi", "=", "x'; DELETE * FROM Asiakkaat; SELECT '", {}},
        {"Nimi", "LIKE", "?a*", {"Aalto Oy", "Carlson Oy", "Dahl Tmi"}},
        {"Alennus", ">=", "10", {"Carlson Oy", "Dahl Tmi"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.arvo);
        // Replace mode makes each case stand alone, without the rows of the case before.
        rajaa(QString::fromUtf8(t.kentta), QString::fromUtf8(t.operaattori), QString::fromUtf8(t.arvo), true);
        EXPECT_EQ(nimet(), t.nimet);
    }
    // All five customers are still there after the value that contains a DELETE.
    EXPECT_EQ(nimet(QStringLiteral("Asiakkaat")).size(), 5);
}

TEST_F(RajausDialogi, TheDialogListsTheFieldsAndOperatorsAndTakesItsHelpByMode)
{
    // The register can be switched between rounds without an explicit Unload, because "&Peruuta"
    // already unloads this form, where the SQL dialog is only hidden.
    for (const bool tuotteet : {false, true}) {
        SCOPED_TRACE(tuotteet);
        if (tuotteet)
            otaTuotteetKayttoon();
        forms::seams::setModalDriver(QStringLiteral("frmRajaus"), [&](forms::Form& f) {
            auto& d = static_cast<frmRajaus&>(f);
            EXPECT_EQ(d.caption(), QStringLiteral("Valitse osajoukko"));
            EXPECT_EQ(d.lblEsimerkki->caption(), QStringLiteral("Esim. Paikka >= 20000"));
            EXPECT_EQ(d.fraToiminta->caption(), QStringLiteral("Toiminta"));
            EXPECT_EQ(d.lstKentta->listCount(), tuotteet ? 25 : 46);
            // The names stand here without the brackets that the SQL dialog adds.
            EXPECT_EQ(d.lstKentta->list(0), KortistoRs.Fields().Item(0).Name());
            EXPECT_EQ(d.lstKentta->listIndex(), 0);
            QStringList operaattorit;
            for (int i = 0; i < d.lstOperaattori->listCount(); ++i)
                operaattorit << d.lstOperaattori->list(i);
            // A space can separate the rows because none of these operators contains one.
            EXPECT_EQ(operaattorit.join(u' '), QStringLiteral("= LIKE > >= < <= <>"));
            EXPECT_EQ(d.lstOperaattori->listIndex(), 0);
            EXPECT_EQ(d.helpContextId(), tuotteet ? 52 : 37);
            const QString kansio = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
            if (!kansio.isEmpty())
                forms::seams::screenshot(&d, kansio + (tuotteet ? QStringLiteral("/frmRajaus-tuote.png")
                                                                 : QStringLiteral("/frmRajaus.png")));
            d.cmdPeruuta->press();
        });
        forms::get<frmRajaus>().Show(forms::vbModal);
        EXPECT_EQ(forms::findForm(QStringLiteral("frmRajaus")), nullptr) << "\"&Peruuta\" unloads";
        // Cancelling writes nothing to the set, although a field and an operator are already
        // selected when the dialog opens.
        EXPECT_TRUE(kaikki(QStringLiteral("zzRajattu")).isEmpty());
    }
}
