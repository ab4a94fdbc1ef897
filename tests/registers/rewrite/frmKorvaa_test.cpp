// "Korvaa" reached from the row view of a real customer card file, with its
// question answered through the seams: whole names only, case ignored; an
// empty old text; the money field offered in euros; apostrophes; no field
// chosen; No; and the three register windows back on the first card.

#include "registers/rewrite/frmKorvaa.h"

#include "../modes/kortistotilatesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/recordset.h"
#include "registers/rewrite/korvaus.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <QDir>

using namespace kolvek;

namespace {

const QString Kysymys = QStringLiteral("Korvaan tekstin 'oy'\ntekstillä 'Oy'\nkentässä 'Nimi'.\nKorvataanko?");

class Korvaa : public testtuki::KortistotilaTesti {
protected:
    void SetUp() override
    {
        KortistotilaTesti::SetUp();
        NaytaKorvaa.aseta(&NaytaKorvaaNyt);
    }

    // The customers' card file with these names (each with "Ostanut mk"
    // as its position) taken into use with its three windows.
    void asiakkaat(const QList<vb::Variant>& nimet)
    {
        const QString polku = kortisto(QStringLiteral("asiakas"), 0);
        {
            jet::Database db = jet::OpenDatabase(polku);
            for (int i = 0; i < nimet.size(); ++i)
                db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Numero, [Ostanut mk]) VALUES (?, ?, ?)"),
                           {nimet[i], QString::number(1001 + i), i + 1});
            db.Close();
        }
        KaynnistaAsiakaskortistoNyt(polku, 0);
        ASSERT_EQ(rekisterinIkkunat().size(), 3);
        // The row view stands elsewhere than on the first card beforehand.
        KortistoRs.MoveLast();
    }

    // The dialog through the row view's "Ko&rvaa...", filled and "&OK".
    static void korvaa(const QString& vanha, const QString& uusi, const QString& kentta)
    {
        forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [=](forms::Form& f) {
            auto& k = static_cast<frmKorvaa&>(f);
            k.txtVanha->setText(vanha);
            k.txtUusi->setText(uusi);
            if (!kentta.isEmpty()) {
                ASSERT_GE(k.lstKentta->findItem(kentta), 0) << kentta.toStdString();
                k.lstKentta->setText(kentta);
            }
            k.cmdOK->click();
            // Left open after a message: cancelled.
            if (f.isLoaded() && f.visible())
                k.cmdPeruuta->click();
        });
        forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
        QApplication::processEvents();
    }

    static QStringList sarake(const QString& kentta)
    {
        return rivit(KortistoTietokanta,
                     QStringLiteral("SELECT [") + kentta + QStringLiteral("] FROM Asiakkaat ORDER BY Numero"));
    }

    // The names as the row view's grid shows them.
    static QStringList ruudukonNimet()
    {
        forms::DataGrid* g = forms::get<frmRivitila>().grdRivitila;
        QStringList r;
        for (int i = 0; i < g->approxCount(); ++i)
            r << g->Columns(0).cellText(g->rowBookmark(i));
        return r;
    }
};

} // namespace

TEST_F(Korvaa, ReplacingOyInTheNameChangesWholeNamesOnlyAndBringsTheWindowsBackOnTheFirstCard)
{
    asiakkaat({QStringLiteral("OY"), QStringLiteral("oy"), QStringLiteral("Oy Ab"), QStringLiteral("Aalto oy")});
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    korvaa(QStringLiteral("oy"), QStringLiteral("Oy"), QStringLiteral("Nimi"));

    const QStringList nimet = {QStringLiteral("Oy"), QStringLiteral("Oy"), QStringLiteral("Oy Ab"),
                               QStringLiteral("Aalto oy")};
    EXPECT_EQ(sarake(QStringLiteral("Nimi")), nimet);
    const forms::seams::ShownBox kysymys = forms::seams::shownBoxes().constLast();
    EXPECT_EQ(kysymys.title, QStringLiteral("Korvaa teksti"));
    EXPECT_EQ(kysymys.buttons, forms::vbYesNo | forms::vbDefaultButton2);
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmKorvaa")));
    EXPECT_EQ(rekisterinIkkunat(), (QStringList{QStringLiteral("frmRajattu"), QStringLiteral("frmSelaustila"),
                                                QStringLiteral("frmRivitila")}));
    EXPECT_EQ(ruudukonNimet(), nimet);
    EXPECT_EQ(vb::CStr(KortistoRs(QStringLiteral("Numero")).Value()), QStringLiteral("1001"));
}

TEST_F(Korvaa, EachReplacementTheUserMakesReachesTheStoredFieldAsTyped)
{
    struct Tapaus {
        const char* nimi;
        QList<vb::Variant> ennen;
        const char* vanha;
        const char* uusi;
        const char* kentta;   // as offered
        const char* tallennettu;
        QStringList jalkeen;
    };
    const QList<Tapaus> tapaukset = {
        {"an empty old text", {QStringLiteral("A"), QString(), vb::Variant::Null(), QStringLiteral(" ")}, "", "Nimetön",
         "Nimi", "Nimi", {"A", "Nimetön", "Nimetön", " "}},
        {"apostrophes", {QStringLiteral("O'Brien"), QStringLiteral("Brien")}, "O'Brien", "O'Neil", "Nimi", "Nimi",
         {"O'Neil", "Brien"}},
        {"the money field in euros", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, "2", "20,5",
         "Ostanut euro", "Ostanut mk", {"1", "20,5", "3"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        asiakkaat(t.ennen);
        forms::seams::expectMessage(QStringLiteral("Korvaan tekstin '") + QString::fromUtf8(t.vanha)
                                        + QStringLiteral("'\ntekstillä '") + QString::fromUtf8(t.uusi)
                                        + QStringLiteral("'\nkentässä '") + QString::fromUtf8(t.kentta)
                                        + QStringLiteral("'.\nKorvataanko?"),
                                    forms::vbYes);
        korvaa(QString::fromUtf8(t.vanha), QString::fromUtf8(t.uusi), QString::fromUtf8(t.kentta));
        EXPECT_EQ(sarake(QString::fromUtf8(t.tallennettu)), t.jalkeen);
        EXPECT_EQ(rekisterinIkkunat().size(), 3);
    }
}

TEST_F(Korvaa, NoFieldChosenIsToldAndTheDialogStays)
{
    asiakkaat({QStringLiteral("oy")});
    forms::seams::expectMessage(QStringLiteral("Valitse kenttä, jossa korvataan."));
    bool jai = false;
    forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [&](forms::Form& f) {
        auto& k = static_cast<frmKorvaa&>(f);
        k.txtVanha->setText(QStringLiteral("oy"));
        k.lstKentta->setListIndex(-1);
        k.cmdOK->click();
        jai = f.visible();
        k.cmdPeruuta->click();
    });
    forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
    EXPECT_TRUE(jai);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(sarake(QStringLiteral("Nimi")), QStringList{QStringLiteral("oy")});
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmKorvaa")));
}

TEST_F(Korvaa, NoToTheQuestionChangesNothing)
{
    asiakkaat({QStringLiteral("OY"), QStringLiteral("oy")});
    forms::seams::expectMessage(Kysymys, forms::vbNo);
    korvaa(QStringLiteral("oy"), QStringLiteral("Oy"), QStringLiteral("Nimi"));
    EXPECT_EQ(sarake(QStringLiteral("Nimi")), (QStringList{QStringLiteral("OY"), QStringLiteral("oy")}));
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmKorvaa")));
    EXPECT_EQ(rekisterinIkkunat().size(), 3);
}

// A NUL once reached the statement and ended in the database's report:
// a control character in either value is refused before anything runs.
TEST_F(Korvaa, AControlCharacterInATypedValueIsRefusedBeforeAnyStatementAndTheDialogStays)
{
    struct Tapaus {
        const char* nimi;
        QString vanha;
        QString uusi;
        const char* viesti;
    };
    const QList<Tapaus> tapaukset = {
        {"a NUL in the old", QStringLiteral("oy") + QChar(0) + QStringLiteral("x"), QStringLiteral("Oy"), "Vanhassa"},
        {"a tab in the new", QStringLiteral("oy"), QStringLiteral("O\ty"), "Uudessa"},
        {"a line feed in the old", QStringLiteral("o\ny"), QStringLiteral("Oy"), "Vanhassa"},
        {"a C1 control in the new", QStringLiteral("oy"), QStringLiteral("O") + QChar(0x85), "Uudessa"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        asiakkaat({QStringLiteral("oy"), QStringLiteral("OY")});
        forms::seams::expectMessage(QString::fromUtf8(t.viesti) + QStringLiteral(" tekstissä on ohjausmerkki"));
        const qsizetype laatikoita = forms::seams::shownBoxes().size();
        bool jai = false;
        forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [&](forms::Form& f) {
            auto& k = static_cast<frmKorvaa&>(f);
            k.txtVanha->setText(t.vanha);
            k.txtUusi->setText(t.uusi);
            k.lstKentta->setText(QStringLiteral("Nimi"));
            ASSERT_EQ(k.txtVanha->text(), t.vanha);
            ASSERT_EQ(k.txtUusi->text(), t.uusi);
            k.cmdOK->click();
            jai = f.isLoaded() && f.visible();
            if (jai)
                k.cmdPeruuta->click();
        });
        forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
        QApplication::processEvents();
        EXPECT_TRUE(jai);
        // Only the refusal: no question, no report.
        ASSERT_EQ(forms::seams::shownBoxes().size(), laatikoita + 1);
        EXPECT_EQ(forms::seams::shownBoxes().constLast().title, QStringLiteral("Korvaa teksti"));
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(sarake(QStringLiteral("Nimi")), (QStringList{QStringLiteral("oy"), QStringLiteral("OY")}));
    }
}

TEST_F(Korvaa, AValueTheFieldCannotTakeIsReportedAndTheWindowsComeBack)
{
    asiakkaat({QStringLiteral("A"), QStringLiteral("B")});
    forms::seams::expectMessage(QStringLiteral("Korvaan tekstin '1'\ntekstillä 'x'\nkentässä 'Ostanut euro'."),
                                forms::vbYes);
    korvaa(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("Ostanut euro"));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("9285|euro.bas|se_RsMuutaDouble"));
    EXPECT_EQ(sarake(QStringLiteral("Ostanut mk")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(rekisterinIkkunat().size(), 3);
}

TEST_F(Korvaa, TheDialogAsTheUserSeesIt)
{
    asiakkaat({QStringLiteral("oy")});
    const QString kansio = testtuki::kuvaKansio(QStringLiteral("korvaa"));
    QStringList kentat;
    QString otsikko;
    forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [&](forms::Form& f) {
        auto& k = static_cast<frmKorvaa&>(f);
        otsikko = f.caption();
        for (int i = 0; i < k.lstKentta->listCount(); ++i)
            kentat << k.lstKentta->list(i);
        k.txtVanha->setText(QStringLiteral("oy"));
        k.txtUusi->setText(QStringLiteral("Oy"));
        k.lstKentta->setText(QStringLiteral("Nimi"));
        QApplication::processEvents();
        if (!kansio.isEmpty())
            f.grab().save(kansio + QStringLiteral("frmKorvaa.png"));
        k.cmdPeruuta->click();
    });
    forms::get<frmRivitila>().valikko(QStringLiteral("mnuKorvaa"))->choose();
    EXPECT_EQ(otsikko, QStringLiteral("Korvaa"));
    EXPECT_TRUE(kentat.contains(QStringLiteral("Ostanut euro")));
    EXPECT_FALSE(kentat.contains(QStringLiteral("Ostanut mk")));
    EXPECT_EQ(kentat.size(), 46);
}

TEST_F(Korvaa, WithoutAnOpenRegisterTheLoadingIsReportedAndTheDialogOffersNoField)
{
    KortistoRs = jet::Recordset();
    int kentat = -1;
    forms::seams::setModalDriver(QStringLiteral("frmKorvaa"), [&](forms::Form& f) {
        auto& k = static_cast<frmKorvaa&>(f);
        kentat = k.lstKentta->listCount();
        k.cmdPeruuta->click();
    });
    NaytaKorvaaNyt();
    EXPECT_EQ(kentat, 0);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("8287|frmKorvaa|Form_Load"));
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmKorvaa")));
}
