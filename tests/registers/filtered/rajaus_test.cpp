// The filtered set's commands on real card files: filling it by a
// condition, sorting the window's view, deleting, emptying and appending
// the register's current card.

#include "registers/filtered/rajaus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "registers/filtered/frmRajattu.h"
#include "shared/state/ohjelmatila.h"

#include "osakortistotesti.h"

using namespace kolvek;

namespace {

class Osakortisto : public testtuki::OsakortistoTesti {};

const QStringList TampereenKortit = {QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("1005")};

TEST_F(Osakortisto, AppendingTwiceDoublesTheMatchingCardsAndReplacingHoldsThemOnce)
{
    asiakaskortisto(6);
    const QString ehto = QStringLiteral("[Paikka] >= '33100'");

    RajausSQL(ehto, -1);
    // The set's window is loaded to show the set.
    EXPECT_NE(forms::findForm(QStringLiteral("frmRajattu")), nullptr);
    RajausSQL(ehto, -1);
    EXPECT_EQ(rajatut(), TampereenKortit + TampereenKortit);
    // The copies are whole cards, column by column.
    EXPECT_EQ(kokoTaulu(QStringLiteral("zzRajattu")).first(), kokoTaulu(QStringLiteral("Asiakkaat")).first());

    RajausSQL(ehto, 0);
    EXPECT_EQ(rajatut(), TampereenKortit);
    EXPECT_EQ(gridissa(rajattu(), QStringLiteral("Numero")), TampereenKortit);
    EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Numero")).size(), 6);
}

TEST_F(Osakortisto, ARejectedConditionIsReportedAndEmptiesOnlyASetThatWasNotAppendedTo)
{
    asiakaskortisto(6);
    struct Tapaus {
        const char* ehto;
        int liita;
        QStringList jaljella;
    };
    const Tapaus tapaukset[] = {
        {"[Alennus] = abc", -1, TampereenKortit},
        {"[Alennus] = abc", 0, {}},
        {"", 0, {}},
        {"[Nimi] = 'Asiakas 1", 0, {}},
    };
    for (const Tapaus& t : tapaukset) {
        RajausSQL(QStringLiteral("[Paikka] >= '33100'"), 0);
        RajausSQL(QString::fromUtf8(t.ehto), t.liita);
        ASSERT_EQ(raportit.size(), 1) << t.ehto;
        EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("22|KoRajaus|RajausSQL")) << t.ehto;
        raportit.clear();
        EXPECT_EQ(rajatut(), t.jaljella) << t.ehto << " " << t.liita;
        EXPECT_EQ(gridissa(rajattu(), QStringLiteral("Numero")), t.jaljella) << t.ehto;
    }
}

TEST_F(Osakortisto, AConditionThatEndsItsStatementChangesNoTable)
{
    asiakaskortisto(4);
    RajausSQL(QStringLiteral("[Paikka] >= '33100'"), 0);
    const QStringList asiakkaat = kokoTaulu(QStringLiteral("Asiakkaat"));

    for (const int liita : {-1, 0}) {
        RajausSQL(QStringLiteral("Nimi = 'x'; DELETE * FROM Asiakkaat"), liita);
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit.front().numero, 3142);
        raportit.clear();
        EXPECT_EQ(kokoTaulu(QStringLiteral("Asiakkaat")), asiakkaat);
        EXPECT_EQ(rajatut(), (QStringList{QStringLiteral("1001"), QStringLiteral("1003")}));
    }
}

TEST_F(Osakortisto, SortingByNameDescendingOrdersTheWindowWhileTheTableKeepsItsOrder)
{
    asiakaskortisto(3);
    RajausSQL(QStringLiteral("[Numero] <> ''"), 0);
    const int nimi = 0;   // Nimi is the register's first field

    RajatutJarjestaKortit(nimi, 0);
    const QStringList laskevasti = {QStringLiteral("Asiakas 3"), QStringLiteral("Asiakas 2"),
                                    QStringLiteral("Asiakas 1")};
    EXPECT_EQ(gridissa(rajattu(), QStringLiteral("Nimi")), laskevasti);
    EXPECT_EQ(rajatut(QStringLiteral("Nimi")), (QStringList{QStringLiteral("Asiakas 1"), QStringLiteral("Asiakas 2"),
                                                             QStringLiteral("Asiakas 3")}));

    RajatutJarjestaKortit(nimi, -1);
    EXPECT_EQ(gridissa(rajattu(), QStringLiteral("Nimi")).first(), QStringLiteral("Asiakas 1"));

    // Opened again, the window shows the table unsorted.
    forms::Unload(rajattu());
    RajatutJarjestaKortit(nimi, 0);
    forms::Unload(rajattu());
    EXPECT_EQ(gridissa(rajattu(), QStringLiteral("Nimi")).first(), QStringLiteral("Asiakas 1"));
}

TEST_F(Osakortisto, DeletingFromTheSetTakesTheCurrentRowOnOkOnly)
{
    asiakaskortisto(6);
    RajausSQL(QStringLiteral("[Paikka] >= '33100'"), 0);
    jet::Recordset rs = rajattu().datRajattu->Recordset();
    rs.MoveFirst();
    rs.MoveNext();

    forms::seams::expectMessage(QStringLiteral("Poistan tämän rivin/kortin valittujen joukosta."), forms::vbCancel);
    RajatutMuokkaaPoista();
    EXPECT_EQ(rajatut(), TampereenKortit);

    forms::seams::expectMessage(QStringLiteral("Poistan tämän rivin/kortin valittujen joukosta."), forms::vbOK);
    RajatutMuokkaaPoista();
    EXPECT_EQ(rajatut(), (QStringList{QStringLiteral("1001"), QStringLiteral("1005")}));
    EXPECT_EQ(rs(QStringLiteral("Numero")).Value().toString(), QStringLiteral("1005"));
    // The register itself keeps every card.
    EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Numero")).size(), 6);
}

TEST_F(Osakortisto, DeletingFromAnEmptySetAsksNothingAndDoesNothing)
{
    asiakaskortisto(6);
    RajausSQL(QStringLiteral("[Paikka] = 'ei mikään'"), 0);
    ASSERT_EQ(rajatut(), QStringList());
    RajatutMuokkaaPoista();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Numero")).size(), 6);
}

TEST_F(Osakortisto, TheCurrentCardIsAppendedByPositionAndShowsInTheWindow)
{
    asiakaskortisto(4);
    kolvek::frmRajattu& f = rajattu();
    KortistoRs.MoveFirst();
    KortistoRs.MoveNext();
    KortistoRs.MoveNext();

    LiitaRajattuun();
    LiitaRajattuun();
    EXPECT_EQ(rajatut(), (QStringList{QStringLiteral("1003"), QStringLiteral("1003")}));
    EXPECT_EQ(kokoTaulu(QStringLiteral("zzRajattu")).first(), kokoTaulu(QStringLiteral("Asiakkaat")).at(2));
    EXPECT_EQ(gridissa(f, QStringLiteral("Numero")), rajatut());
    EXPECT_EQ(f.grdRajattu->approxCount(), 2);
}

TEST_F(Osakortisto, WithoutTheWindowTheCardGoesStraightIntoTheTable)
{
    asiakaskortisto(2);
    LiitaRajattuun();
    EXPECT_EQ(rajatut(), QStringList{QStringLiteral("1001")});
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRajattu")), nullptr);
}

TEST_F(Osakortisto, WithoutACurrentCardNothingIsAppended)
{
    asiakaskortisto(2);
    RajausSQL(QStringLiteral("[Numero] = '1002'"), 0);
    KortistoRs.MoveLast();
    KortistoRs.MoveNext();
    try {
        LiitaRajattuun();
        ADD_FAILURE() << "no error without a current card";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 3021);
    }
    EXPECT_EQ(rajatut(), QStringList{QStringLiteral("1002")});
}

} // namespace
