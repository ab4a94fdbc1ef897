// The stock log, a purchase into stock, the zeroing of stock columns and
// the choice of the document that takes goods out of stock.

#include "registers/stock/varastonmuutosloki.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/counters/tilasto.h"
#include "registers/stock/frmLisaaVarastoon.h"
#include "registers/stock/frmNollaaVarasto.h"
#include "registers/stock/frmVarastonVahentaminen.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "support/kilpailijanodotus.h"
#include "support/lapsiohjelma.h"
#include "support/ohjelmatesti.h"

#include "../modes/kortistotilatesti.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace kolvek;

namespace {

// One row of the log as loki() reads it. The members stand in the order in which loki() fills
// them, so a change in one needs the same change in the other. A Null text column is read as an
// empty string, which means the tests do not tell the two apart.
struct Lokirivi {
    double id;
    QString tuotenumero, nimike;
    double ennen, muutos, jalkeen;
    QString ohjelma, numero, tyovaihe, aliohjelma;
};

// Fixture for the stock tests. Each test starts with default settings in its company folder and
// the program code QZ. A test makes its product cards with luoTuotteet, runs a dialog through osto
// or nollaa, and then compares the card columns read by tuote and the log rows read by loki.
class Varasto : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // The folders and the program code are in place before the default settings are made. The
        // code also matters later, because both the folder of the log and the program name on its
        // rows depend on it.
        OhjelmaKoodi = QStringLiteral("QZ");
        LuoOletusPerustiedot();
    }
    void TearDown() override
    {
        // The drivers may hold references to variables of the finished test, so none may be left
        // for a later test to run.
        for (const char* nimi : {"frmLisaaVarastoon", "frmNollaaVarasto", "frmVarastonVahentaminen"})
            forms::seams::clearModalDriver(QString::fromLatin1(nimi));
        OhjelmaTesti::TearDown();
    }

    QString tuotekortisto() const { return Perustieto(QStringLiteral("TUOTTEET")); }

    // Makes the card file afresh with just the given products. Each has 5 in Myyty kpl, so a test
    // can see whether the sold column was touched. Ostohinta and the purchase columns are not
    // given and stay Null until a purchase writes them.
    void luoTuotteet(const QList<std::pair<QString, double>>& tuotteet)
    {
        QFile::remove(tuotekortisto());
        jet::Database t = jet::CreateDatabase(tuotekortisto(), JetKieliasetus);
        t.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
        for (const auto& [numero, varastossa] : tuotteet)
            t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, [Varastossa kpl], [Myyty kpl]) "
                                     "VALUES (?, ?, ?, 5)"),
                      {numero, QStringLiteral("Tuote ") + numero, varastossa});
        t.Close();
    }

    // Reads one column of one product, which must exist. Null comes back as -1, so that a column
    // never written can be told from one that holds 0. The column name is put into the statement
    // as text, since a parameter can only stand for a value.
    double tuote(const QString& numero, const QString& sarake) const
    {
        jet::Recordset rs = jet::OpenDatabase(tuotekortisto())
                                .OpenRecordset(QStringLiteral("SELECT [%1] FROM Tuotteet WHERE Tuotenumero = ?")
                                                   .arg(sarake),
                                               {numero}, jet::dbOpenSnapshot);
        return rs(0).Value().isNull() ? -1 : rs(0).Value().toDoubleOr(0);
    }

    // Reads the log at VarastolokinPolku, so that path must be set first, by preparing the log or
    // by hand. The rows come in ID order, which makes the last element the row with the largest
    // ID.
    QList<Lokirivi> loki() const
    {
        QList<Lokirivi> rivit;
        jet::Recordset rs = jet::OpenDatabase(VarastolokinPolku)
                                .OpenRecordset(QStringLiteral("SELECT * FROM Varastonmuutokset ORDER BY ID"),
                                               jet::dbOpenSnapshot);
        const auto t = [&](const char* s) {
            const vb::Variant v = rs(QString::fromUtf8(s)).Value();
            return v.isNull() ? QString() : v.toString();
        };
        const auto l = [&](const char* s) { return rs(QString::fromUtf8(s)).Value().toDoubleOr(0); };
        for (; !rs.Eof(); rs.MoveNext())
            rivit.append({l("ID"), t("Tuotenumero"), t("Nimike"), l("Ennen"), l("Muutos"), l("Jälkeen"),
                          t("Ohjelma"), t("Numero"), t("Työvaihe"), t("Aliohjelma")});
        return rivit;
    }

    // The purchase dialog as the row view opens it; `kierros` fills the
    // boxes and presses a button, once or more.
    void osto(const QString& numero, const std::function<void(frmLisaaVarastoon&)>& kierros)
    {
        // The dialog works on the shared KortistoRs, so it is opened here as the register would
        // have it. The driver must be set before Show, because a modal Show returns only after the
        // driver has closed the dialog.
        jet::Database kanta = jet::OpenDatabase(tuotekortisto());
        KortistoRs = kanta.OpenRecordset(QStringLiteral("Tuotteet"), jet::dbOpenDynaset);
        forms::seams::setModalDriver(QStringLiteral("frmLisaaVarastoon"),
                                     [&](forms::Form& f) { kierros(static_cast<frmLisaaVarastoon&>(f)); });
        frmLisaaVarastoon& d = forms::get<frmLisaaVarastoon>();
        // The dialog learns from its tag which product is bought. The caption is only for the
        // reader.
        d.setTag(numero);
        d.setCaption(QStringLiteral("Lisätään Tuote ") + numero + QStringLiteral(" , ") + numero);
        d.dat->setRecordset(KortistoRs);
        d.Show(forms::vbModal);
        // Carries out the deletion of the closed dialog now. Without an event loop it would stay
        // pending, and the next purchase could meet the old window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The shared set is let go before the database it was opened from goes out of scope at the
        // end of this method.
        KortistoRs = jet::Recordset();
    }
    static std::function<void(frmLisaaVarastoon&)> ostetaan(const QString& kpl, const QString& kplHinta,
                                                             const QString& yhteensa)
    {
        // Captures copies, because the function is called long after ostetaan has returned. The
        // texts go into the boxes as typed, so a test can give a decimal comma, a dot or an empty
        // box.
        return [=](frmLisaaVarastoon& d) {
            d.txtKpl->setText(kpl);
            d.txtKplHinta->setText(kplHinta);
            d.txtYhthinta->setText(yhteensa);
            d.cmdOk->press();
        };
    }

    // The zeroing dialog: the boxes ticked as given, answered Yes or cancelled.
    void nollaa(const QList<forms::CheckBox* frmNollaaVarasto::*>& valinnat, bool hyvaksy,
                QList<int>* aiemmat = nullptr)
    {
        forms::seams::setModalDriver(QStringLiteral("frmNollaaVarasto"), [=](forms::Form& f) {
            auto& d = static_cast<frmNollaaVarasto&>(f);
            // Read before the boxes are cleared below, as this is the only moment when the ticks
            // left by the previous use can be seen.
            if (aiemmat)
                *aiemmat = {d.chkVarastossaKpl->value(), d.chkMyytyKpl->value()};
            // The dialog remembers its ticks between uses, so all the boxes are cleared first and
            // only the ones given take part.
            for (forms::CheckBox* c : {d.chkVarastossaKpl, d.chkOstettuKpl, d.chkOstettu, d.chkMyytyKpl, d.chkMyyty,
                                       d.chkTulossaKpl, d.chkMenossaKpl, d.chkLaskuttamattaKpl})
                c->setValue(0);
            // The choices are pointers to members, because the caller names the boxes before there
            // is a dialog to take them from.
            for (auto v : valinnat)
                (d.*v)->setValue(1);
            // The question is expected only when the zeroing is accepted. Cancel has to close the
            // dialog without asking.
            if (hyvaksy)
                forms::seams::expectMessage(
                    QStringLiteral("Nollataan kaikkien tuotteiden valitut kentät. Nollataanko ?"), forms::vbYes);
            (hyvaksy ? d.cmdOK : d.cmdPeruuta)->press();
        });
        // This call opens the dialog itself, so the driver above has to be in place by now.
        NollaaVarastoNyt(QStringLiteral("frmTuote"));
    }

    // Saves a picture of the window only when KOLVEK_TULOSTE names a folder. In an ordinary run it
    // does nothing.
    void kuva(forms::Form& f, const QString& nimi)
    {
        const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
        if (kansio.isEmpty())
            return;
        QDir().mkpath(kansio);
        forms::seams::screenshot(&f, kansio + QStringLiteral("/") + nimi + QStringLiteral(".png"));
    }
};

} // namespace

// The folder depends on the program code and on the path of the product card file. With QZ a plain
// file name means the company folder and a full path means its own folder. QV keeps to the company
// folder even with a full path, and an unknown code gives an empty folder.
TEST_F(Varasto, TheLogLiesBesideTheProductCardFileOrInTheCompanyFolder)
{
    const QString muu = tilapaisKansio() + QStringLiteral("tuotteet/");
    QDir().mkpath(muu);
    struct Tapaus {
        const char* koodi;
        QString tuotteet;
        QString kansio;
    } tapaukset[] = {
        {"QZ", QStringLiteral("tuote.zup"), yritysKansio()},
        {"QZ", muu + QStringLiteral("tuote.zup"), muu},
        {"QV", muu + QStringLiteral("tuote.zup"), yritysKansio()},
        {"XX", muu + QStringLiteral("tuote.zup"), QString()},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.koodi) + " " + t.tuotteet.toStdString());
        OhjelmaKoodi = QString::fromLatin1(t.koodi);
        // The settings file is written over in each round, so vml_Kansio has to go by the new
        // value and not by the one of the round before.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"),
                         (QStringLiteral("TUOTTEET = ") + t.tuotteet + QStringLiteral("\r\n")).toUtf8());
        EXPECT_EQ(vml_Kansio(), t.kansio);
    }
    // The settings left by the last round still point to the other folder, so under QZ the log has
    // to appear there and not in the company folder.
    OhjelmaKoodi = QStringLiteral("QZ");
    vml_AlustaVarastonmuutoslokiNyt();
    EXPECT_TRUE(QFile::exists(muu + QStringLiteral("vamuutos.log")));
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("vamuutos.log")));
}

TEST_F(Varasto, EachRowTakesTheIdOneAboveTheLargest)
{
    vml_AlustaVarastonmuutoslokiNyt();
    // The numbers are the stock before, the change and the stock after: 5 - 2 = 3. The caller
    // gives all three, and they are stored as given.
    vml_KirjaaTapahtumaNyt(QStringLiteral("100"), QStringLiteral("Ruuvi"), 5, -2, 3, QStringLiteral("L1001"),
                           QStringLiteral("1.3.2007"), QStringLiteral("lasku"), QStringLiteral("KasvataTuotetilastoa"));
    vml_KirjaaTapahtumaNyt(QStringLiteral("200"), QString(), 0, 1, 1, QString(), QString(), QStringLiteral("x"),
                           QStringLiteral("y"));
    QList<Lokirivi> rivit = loki();
    ASSERT_EQ(rivit.size(), 2);
    EXPECT_EQ(rivit[0].id, 1);
    EXPECT_EQ(rivit[1].id, 2);
    EXPECT_EQ(rivit[0].ohjelma, QStringLiteral("Kolvek Laskutus"));
    EXPECT_EQ(rivit[0].numero, QStringLiteral("L1001"));
    EXPECT_EQ(rivit[0].muutos, -2);

    // Rows removed by other means: the largest left decides; prepared
    // again, the same file goes on.
    jet::OpenDatabase(VarastolokinPolku).Execute(QStringLiteral("UPDATE Varastonmuutokset SET ID = 7 WHERE ID = 2"));
    // Preparing a log that exists must not empty it. The three rows counted below are the two old
    // ones and the one written next.
    vml_AlustaVarastonmuutoslokiNyt();
    // A code that has no program name: the row is still written, with the name left empty.
    OhjelmaKoodi = QStringLiteral("QX");
    vml_KirjaaTapahtumaNyt(QString(), QString(), 0, 0, 0, QString(), QString(), QString(), QString());
    rivit = loki();
    ASSERT_EQ(rivit.size(), 3);
    // The largest ID is 7 after the update, so the next is 8. Counting the rows would have given
    // 3.
    EXPECT_EQ(rivit[2].id, 8);
    EXPECT_EQ(rivit[2].ohjelma, QString());
}

// A row goes into the log where the settings put it when the row is
// written, whatever changed the paths since the log was prepared: not
// prepared at all, the product card file moved to another folder, a folder
// gone and back. A log that cannot be opened is told once in a box naming
// its folder, however many rows meet it, and never reported.
TEST_F(Varasto, ARowGoesIntoTheLogWhereTheSettingsPutItNow)
{
    // This folder is made before the cases start, while the other one stays missing until the case
    // that brings it back.
    const QString muu = tilapaisKansio() + QStringLiteral("muualla/");
    const QString poissa = tilapaisKansio() + QStringLiteral("poissa/");
    // Changes only the settings. The log is not prepared again after it, so the writing of a row
    // has to notice the new path by itself.
    const auto tuotteet = [&](const QString& polku) {
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"),
                         (QStringLiteral("TUOTTEET = ") + polku + QStringLiteral("\r\n")).toUtf8());
    };
    // Looks for the file first and gives an empty list when there is none, so that a folder
    // without a log can be compared like the others.
    const auto rivit = [](const QString& kansio) {
        if (!QFile::exists(kansio + QStringLiteral("vamuutos.log")))
            return QStringList();
        QStringList numerot;
        jet::Recordset rs =
            jet::OpenDatabase(kansio + QStringLiteral("vamuutos.log"))
                .OpenRecordset(QStringLiteral("SELECT Tuotenumero FROM Varastonmuutokset ORDER BY ID"),
                               jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            numerot << rs(0).Value().toString();
        return numerot;
    };
    const QString eiAvaudu = QStringLiteral("Varastonmuutoslokia ei voi avata kansiossa ") + QDir::cleanPath(poissa) +
                             QStringLiteral(":\nKansiota ") + QDir::cleanPath(poissa) + QStringLiteral(" ei ole.");
    struct Tapaus {
        const char* nimi;
        QString tuotteet;
        QStringList rivinumerot;
        bool kansioTehdaan = false;
        QStringList laatikot = {};
    };
    // The cases run in this order and build on each other: the settings, the folders and the rows
    // written so far carry over from one to the next.
    const Tapaus tapaukset[] = {
        {"the log never prepared", QStringLiteral("tuote.zup"), {QStringLiteral("1")}},
        {"the product card file moved to another folder", muu + QStringLiteral("tuote.zup"),
         {QStringLiteral("2"), QStringLiteral("3")}},
        {"a folder that is not there", poissa + QStringLiteral("tuote.zup"),
         {QStringLiteral("4"), QStringLiteral("5")}, false, {eiAvaudu}},
        {"the same folder back", poissa + QStringLiteral("tuote.zup"), {QStringLiteral("6")}, true},
        {"the company folder again", QStringLiteral("tuote.zup"), {QStringLiteral("7")}},
    };
    ASSERT_TRUE(QDir().mkpath(muu));
    // The rows that should be in each folder, gathered over the cases. All three logs are compared
    // after every case, so a row that landed in the wrong folder shows up as well as one that is
    // missing.
    QStringList yrityksessa, muualla, poissaKirjatut;
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        tuotteet(t.tuotteet);
        if (t.kansioTehdaan) {
            ASSERT_TRUE(QDir().mkpath(poissa));
        }
        for (const QString& laatikko : t.laatikot)
            forms::seams::expectMessage(laatikko);
        // The list of shown boxes grows through the whole test, so each case counts only those
        // added after this point.
        const qsizetype alku = forms::seams::shownBoxes().size();
        for (const QString& numero : t.rivinumerot)
            vml_KirjaaTapahtumaNyt(numero, QString(), 0, 1, 1, QString(), QString(), QString(), QString());
        EXPECT_EQ(forms::seams::shownBoxes().size() - alku, t.laatikot.size());
        // A box that was expected but never shown would be left here, so this and the count above
        // together allow exactly the boxes of the case.
        EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString();
        // Cleared so that a report fails only the case that caused it.
        raportit.clear();
        QStringList* kirjatut = t.tuotteet.startsWith(muu)      ? &muualla
                                : t.tuotteet.startsWith(poissa) ? &poissaKirjatut
                                                                : &yrityksessa;
        // When the log could not be opened its rows are lost and not kept for later. Rows 4 and 5
        // never appear, and once the folder is back its log holds only row 6.
        if (t.laatikot.isEmpty())
            *kirjatut += t.rivinumerot;
        EXPECT_EQ(rivit(yritysKansio()), yrityksessa);
        EXPECT_EQ(rivit(muu), muualla);
        EXPECT_EQ(rivit(poissa), poissaKirjatut);
    }
}

TEST_F(Varasto, APurchaseAveragesThePurchasePriceAndLogsTheChange)
{
    luoTuotteet({{QStringLiteral("100"), 0}, {QStringLiteral("200"), 0}});
    vml_AlustaVarastonmuutoslokiNyt();
    // The first purchase into an empty stock sets the price as typed: 10 pieces at 2.50 cost 25.
    osto(QStringLiteral("100"), ostetaan(QStringLiteral("10"), QStringLiteral("2,50"), QString()));
    EXPECT_EQ(tuote(QStringLiteral("100"), QStringLiteral("Ostohinta")), 2.5);
    EXPECT_EQ(tuote(QStringLiteral("100"), QStringLiteral("Ostettu kpl")), 10);
    EXPECT_EQ(tuote(QStringLiteral("100"), QStringLiteral("Ostettu mk")), 25);
    EXPECT_EQ(tuote(QStringLiteral("100"), QStringLiteral("Varastossa kpl")), 10);
    // The price is weighted by quantity: (10 * 2.50 + 10 * 3.50) / 20 = 3. A decimal dot is
    // accepted here as the comma was above.
    osto(QStringLiteral("100"), ostetaan(QStringLiteral("10"), QStringLiteral("3.50"), QString()));
    EXPECT_EQ(tuote(QStringLiteral("100"), QStringLiteral("Ostohinta")), 3);
    EXPECT_EQ(tuote(QStringLiteral("100"), QStringLiteral("Varastossa kpl")), 20);
    // Only the total is given, so the unit price is worked out from it: 100 / 3, stored as 33.33.
    // The money column keeps the full 100 and not 3 * 33.33.
    osto(QStringLiteral("200"), ostetaan(QStringLiteral("3"), QString(), QStringLiteral("100")));
    EXPECT_EQ(tuote(QStringLiteral("200"), QStringLiteral("Ostohinta")), 33.33);
    EXPECT_EQ(tuote(QStringLiteral("200"), QStringLiteral("Ostettu mk")), 100);

    const QList<Lokirivi> rivit = loki();
    ASSERT_EQ(rivit.size(), 3);
    EXPECT_EQ(rivit[0].id, 1);
    EXPECT_EQ(rivit[1].id, 2);
    EXPECT_EQ(rivit[1].tuotenumero, QStringLiteral("100"));
    EXPECT_EQ(rivit[1].nimike, QStringLiteral("Tuote 100"));
    // The second purchase found the 10 pieces of the first one, so its row goes from 10 by 10 to
    // 20.
    EXPECT_EQ(rivit[1].ennen, 10);
    EXPECT_EQ(rivit[1].muutos, 10);
    EXPECT_EQ(rivit[1].jalkeen, 20);
    EXPECT_EQ(rivit[1].tyovaihe, QStringLiteral("varastoonlisääminen"));
    EXPECT_EQ(rivit[1].aliohjelma, QStringLiteral("frmLisaaVarastoon"));
}

TEST_F(Varasto, APurchaseWithBothPricesOrNoQuantityIsRefusedAndTheDialogStays)
{
    luoTuotteet({{QStringLiteral("100"), 4}});
    vml_AlustaVarastonmuutoslokiNyt();
    // Both refusals are tried in one opening of the dialog. Each message is queued just before the
    // press that brings it up, and the final cancel is what ends the modal Show.
    osto(QStringLiteral("100"), [&](frmLisaaVarastoon& d) {
        kuva(d, QStringLiteral("frmLisaaVarastoon"));
        EXPECT_EQ(d.caption(), QStringLiteral("Lisätään Tuote 100 , 100"));
        EXPECT_EQ(d.cmdOk->caption(), QStringLiteral("&Lisää varastoon"));
        forms::seams::expectMessage(QStringLiteral("Anna joko yhteishinta tai kappalehinta"));
        ostetaan(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"))(d);
        EXPECT_TRUE(d.visible());
        forms::seams::expectMessage(QStringLiteral("Anna ostettu kappalemäärä"));
        ostetaan(QStringLiteral("0"), QStringLiteral("2"), QString())(d);
        EXPECT_TRUE(d.visible());
        d.cmdPeruuta->press();
    });
    EXPECT_EQ(tuote(QStringLiteral("100"), QStringLiteral("Varastossa kpl")), 4);
    // The price is still Null, read as -1, so a refused purchase did not write even a zero.
    EXPECT_EQ(tuote(QStringLiteral("100"), QStringLiteral("Ostohinta")), -1);
    EXPECT_TRUE(loki().isEmpty());
}

// A purchase whose typed number, or whose card column before or after it,
// is past what the program holds as money (or infinite) is refused in a box
// as a typed price is: the dialog stays, the card and the log as they were.
TEST_F(Varasto, APurchasePastTheMoneyRangeIsRefusedAndNothingIsStored)
{
    const QString hinta = QStringLiteral("Liian suuri luku. Tuotteen hinnat saavat olla enintään 922 337 203 685 477.");
    const QString maara = QStringLiteral("Liian suuri luku. Tuotteen määrät saavat olla enintään 922 337 203 685 477.");
    // The typed texts and the state of the card for one purchase. The last member tells which of
    // the two messages is due: the one about prices or the one about quantities.
    const struct Tapaus {
        const char* kortilla;  // the card's columns before the purchase
        const char *kpl, *kplHinta, *yhteensa;
        bool hinnat;
    } tapaukset[] = {
        {"", "1", "1e308", "", true},
        {"", "1", "", "1e308", true},
        {"", "1", "1E+309", "", true},
        {"", "1e308", "1", "", false},
        {"", "-9,3E14", "1", "", false},
        // Two purchases within the range whose sum is not.
        {"[Ostettu mk] = 922337203685477", "1", "922337203685477", "", true},
        {"[Varastossa kpl] = 922337203685477", "1", "1", "", false},
        // A column an older purchase left past the range, or infinite.
        {"Ostohinta = 1E308", "1", "1", "", true},
        {"[Ostettu mk] = ?", "1", "1", "", true},
    };
    // Every case has a product of its own, numbered from 100 and with a stock of 4, so what one
    // case stores on its card cannot affect the next.
    QList<std::pair<QString, double>> tuotteet;
    for (std::size_t i = 0; i < std::size(tapaukset); ++i)
        tuotteet.append({QString::number(100 + i), 4});
    luoTuotteet(tuotteet);
    vml_AlustaVarastonmuutoslokiNyt();
    const QStringList sarakkeet = {QStringLiteral("Ostohinta"), QStringLiteral("Ostettu kpl"),
                                   QStringLiteral("Ostettu mk"), QStringLiteral("Varastossa kpl")};
    for (std::size_t i = 0; i < std::size(tapaukset); ++i) {
        const Tapaus& t = tapaukset[i];
        SCOPED_TRACE(std::string(t.kortilla) + " " + t.kpl + " " + t.kplHinta + " " + t.yhteensa);
        const QString numero = QString::number(100 + i);
        // The question mark stands for infinity, which cannot be written as a number in the
        // statement. Every other text is a ready assignment for the UPDATE below.
        if (std::strchr(t.kortilla, '?')) {
            // Written as a purchase wrote it: a parameter would bind it Null.
            jet::Recordset rs = jet::OpenDatabase(tuotekortisto())
                                    .OpenRecordset(QStringLiteral("SELECT * FROM Tuotteet WHERE Tuotenumero = ?"),
                                                   {numero}, jet::dbOpenDynaset);
            rs.Edit();
            rs(QStringLiteral("Ostettu mk")) = vb::Variant(std::numeric_limits<double>::infinity());
            rs.Update();
            rs.Close();
            // Makes sure the infinity really got into the file. Otherwise the case would test an
            // ordinary card.
            ASSERT_TRUE(std::isinf(tuote(numero, QStringLiteral("Ostettu mk"))));
        } else if (*t.kortilla) {
            jet::OpenDatabase(tuotekortisto())
                .Execute(QStringLiteral("UPDATE Tuotteet SET ") + QString::fromLatin1(t.kortilla)
                             + QStringLiteral(" WHERE Tuotenumero = ?"),
                         {numero});
        }
        // The columns as they stand after the case has set up its card. Null reads as -1 both here
        // and after the refusal, and an infinite value equals itself, so a plain comparison covers
        // these too.
        QList<double> ennen;
        for (const QString& s : sarakkeet)
            ennen << tuote(numero, s);
        osto(numero, [&](frmLisaaVarastoon& d) {
            forms::seams::expectMessage(t.hinnat ? hinta : maara);
            ostetaan(QString::fromLatin1(t.kpl), QString::fromLatin1(t.kplHinta), QString::fromLatin1(t.yhteensa))(d);
            EXPECT_TRUE(d.visible());
            // The refused dialog stays open, so it has to be cancelled before osto can return.
            d.cmdPeruuta->press();
        });
        for (qsizetype s = 0; s < sarakkeet.size(); ++s)
            EXPECT_EQ(tuote(numero, sarakkeet[s]), ennen[s]) << sarakkeet[s].toStdString();
    }
    // Checked once after all the cases: not one of the refused purchases left a row in the log.
    EXPECT_TRUE(loki().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// Checks the calculation alone, without a dialog or a card file. Stock above zero gives a weighted
// price: 5 pieces at 2 and 5 for nothing give 10 / 10 = 1, and (2 * 1.126 + 2 * 1) / 4 = 1.063.
// Stock below zero has no price worth averaging, so the new one is taken as it is. When stock and
// purchase cancel out there is nothing to divide by, and the old price stays.
TEST_F(Varasto, PurchaseArithmeticFollowsTheStockOnTheCard)
{
    struct Tapaus {
        double varastossa, ostohinta, kpl;
        const char *kplHinta, *yhteensa;
        double uusiHinta, ostettuMk;
    } tapaukset[] = {
        {5, 2, 5, "", "", 1, 0},            // no price: the goods at 0
        {-3, 2, 2, "4", "", 4, 8},          // stock below 0: the typed price
        {-3, 2, 3, "", "9", 3, 9},          // stock below 0: the total's unit price
        {2, 1.126, 2, "1", "", 1.063, 2},   // three decimals of the card kept
        {3, 2, -3, "5", "", 2, -15},        // stock + purchase 0: the price stays
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.varastossa);
        // The two zeros are the quantity and money bought earlier, so the results compared below
        // are those of this purchase alone.
        const Ostolaskelma o = fe_Ostolaskelma(t.varastossa, t.ostohinta, 0, 0, t.kpl, QString::fromLatin1(t.kplHinta),
                                               QString::fromLatin1(t.yhteensa));
        EXPECT_DOUBLE_EQ(o.ostettuMk, t.ostettuMk);
        EXPECT_DOUBLE_EQ(o.varastossa, t.varastossa + t.kpl);
        EXPECT_DOUBLE_EQ(o.ostettuKpl, t.kpl);
        EXPECT_DOUBLE_EQ(o.ostohinta, t.uusiHinta);
    }
}

TEST_F(Varasto, ZeroingTheStockZeroesEveryProductAndLogsOneRow)
{
    // One stock is below zero, since zeroing has to bring that up to 0 as well as the others down.
    luoTuotteet({{QStringLiteral("100"), 4}, {QStringLiteral("200"), -2}, {QStringLiteral("300"), 9}});
    vml_AlustaVarastonmuutoslokiNyt();
    nollaa({&frmNollaaVarasto::chkVarastossaKpl}, true);
    for (const char* numero : {"100", "200", "300"}) {
        EXPECT_EQ(tuote(QString::fromLatin1(numero), QStringLiteral("Varastossa kpl")), 0);
        EXPECT_EQ(tuote(QString::fromLatin1(numero), QStringLiteral("Myyty kpl")), 5);
    }
    const QList<Lokirivi> rivit = loki();
    // The whole zeroing is one event in the log. The row belongs to no single product, so its
    // number and name are empty and its stock figures are 0.
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0].tuotenumero, QString());
    EXPECT_EQ(rivit[0].nimike, QString());
    EXPECT_EQ(rivit[0].ennen, 0);
    EXPECT_EQ(rivit[0].jalkeen, 0);
    EXPECT_EQ(rivit[0].tyovaihe, QStringLiteral("varaston nollaaminen"));
    EXPECT_EQ(rivit[0].aliohjelma, QStringLiteral("NollaaVarasto"));

    // The ticks are kept for the next use; a cancel changes nothing.
    jet::OpenDatabase(tuotekortisto()).Execute(QStringLiteral("UPDATE Tuotteet SET [Varastossa kpl] = 3"));
    QList<int> aiemmat;
    // Ticks another box and cancels. The first element of aiemmat is 1 because the stock box was
    // ticked in the accepted run before, the second is 0 because the sold box was not.
    nollaa({&frmNollaaVarasto::chkMyytyKpl}, false, &aiemmat);
    EXPECT_EQ(aiemmat, QList<int>({1, 0}));
    EXPECT_EQ(tuote(QStringLiteral("100"), QStringLiteral("Varastossa kpl")), 3);
    EXPECT_EQ(tuote(QStringLiteral("100"), QStringLiteral("Myyty kpl")), 5);
    EXPECT_EQ(loki().size(), 1);

    // Other columns only: no log row.
    nollaa({&frmNollaaVarasto::chkMyytyKpl, &frmNollaaVarasto::chkOstettu}, true);
    EXPECT_EQ(tuote(QStringLiteral("300"), QStringLiteral("Myyty kpl")), 0);
    EXPECT_EQ(tuote(QStringLiteral("300"), QStringLiteral("Varastossa kpl")), 3);
    // Still the one row of the first zeroing: only a change to the stock column is logged,
    // although the sold column was zeroed here.
    EXPECT_EQ(loki().size(), 1);
}

TEST_F(Varasto, TheZeroingDialogNamesTheCompanysCurrency)
{
    frmNollaaVarasto& d = forms::get<frmNollaaVarasto>();
    // Shown without vbModal, so the call returns at once and the captions can be read without a
    // driver.
    d.Show();
    EXPECT_EQ(d.caption(), QStringLiteral("Nollaa varasto (kaikkien tuotteiden valitut kentät nolliksi)"));
    EXPECT_TRUE(d.chkOstettu->caption().startsWith(QStringLiteral("Ostettu ")));
    // Some text must follow the word. Which currency it is depends on the settings, so the test
    // does not fix it.
    EXPECT_NE(d.chkOstettu->caption(), QStringLiteral("Ostettu "));
    EXPECT_TRUE(d.chkMyyty->caption().startsWith(QStringLiteral("Myyty ")));
    kuva(d, QStringLiteral("frmNollaaVarasto"));
    d.Hide();
}

TEST_F(Varasto, TheStockDecreasingDocumentIsKeptInTheCompanyFolder)
{
    forms::seams::setModalDriver(QStringLiteral("frmVarastonVahentaminen"), [&](forms::Form& f) {
        auto& d = static_cast<frmVarastonVahentaminen&>(f);
        kuva(d, QStringLiteral("frmVarastonVahentaminen"));
        // Choosing one option has to clear the others: the file compared below holds one True and
        // two False.
        d.optLahetteesta->setValue(true);
        d.cmdOK->press();
    });
    forms::get<frmVarastonVahentaminen>().Show(forms::vbModal);
    // The closed dialog is deleted before the next get, so the second opening has to load its
    // choice from the file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(lueTiedosto(yritysKansio() + QStringLiteral("varavahe.oma")),
              QByteArray("optLaskusta = False\r\noptLahetteesta = True\r\noptTilauksesta = False\r\n"));
    EXPECT_EQ(VarastoVaheneeAsiakirjasta(), QStringLiteral("lähete"));

    bool ladattu = false;
    forms::seams::setModalDriver(QStringLiteral("frmVarastonVahentaminen"), [&](forms::Form& f) {
        auto& d = static_cast<frmVarastonVahentaminen&>(f);
        // Read before the choice is changed, so it shows what the dialog loaded. The variable
        // starts as false, which means a driver that never ran would fail the check as well.
        ladattu = d.optLahetteesta->value();
        d.optTilauksesta->setValue(true);
        d.cmdPeruuta->press();
    });
    forms::get<frmVarastonVahentaminen>().Show(forms::vbModal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ladattu);
    // The other option was chosen but the dialog was cancelled, so the stored document is
    // unchanged.
    EXPECT_EQ(VarastoVaheneeAsiakirjasta(), QStringLiteral("lähete"));
}

// Two programs of one company folder writing the log at once, the log new
// (neither finds a file) or there already: every row of both is kept, each
// with an ID of its own, and neither reports anything.
TEST_F(Varasto, TwoProgramsWritingOneLogAtOnceKeepEveryRowUnderItsOwnId)
{
    constexpr int Riveja = 150;
    // The same test body serves the parent and its two child processes. The variable is set only
    // for a child and holds its letter, A or B.
    const QString lapsi = qEnvironmentVariable("KOLVEK_LOKIN_KIRJOITTAJA");
    if (!lapsi.isEmpty()) {
        testtuki::odotaKilpailijaaKuormassa();
        YritysKansio = qEnvironmentVariable("KOLVEK_LOKIN_KANSIO");
        // Each child leaves a file to say it is ready and then waits for the files of both, so
        // that the two begin on the log at about the same time.
        QFile(YritysKansio + lapsi + QStringLiteral(".valmis")).open(QIODevice::WriteOnly);
        for (const char* kumpi : {"A.valmis", "B.valmis"})
            ASSERT_TRUE(testtuki::odotaTiedostoa(YritysKansio + QString::fromLatin1(kumpi)));
        vml_AlustaVarastonmuutoslokiNyt();
        // The letter and the running number make the product numbers: A0 to A149 from one child
        // and B0 to B149 from the other, so no two rows share one.
        for (int i = 0; i < Riveja; ++i)
            vml_KirjaaTapahtumaNyt(lapsi + QString::number(i), QString(), 0, 1, 1, QString(), QString(),
                                   QStringLiteral("lasku"), QStringLiteral("KasvataTuotetilastoa"));
        QStringList kuvaukset;
        for (const Virheraportti& r : raportit.lista())
            kuvaukset << r.rutiini + QStringLiteral(" ") + QString::number(r.numero) + QStringLiteral(": ") + r.kuvaus;
        // The reports themselves, so a failure seen once under load says why.
        EXPECT_TRUE(kuvaukset.isEmpty()) << kuvaukset.join(QStringLiteral("; ")).toStdString();
        // A child stops here. Going on would make it start children of its own.
        return;
    }

    for (const bool uusi : {true, false}) {
        SCOPED_TRACE(uusi ? "new log" : "log there");
        const QString kansio = tilapaisKansio() + (uusi ? QStringLiteral("uusi/") : QStringLiteral("vanha/"));
        QDir().mkpath(kansio);
        YritysKansio = kansio;
        LuoOletusPerustiedot();
        if (!uusi) {
            vml_AlustaVarastonmuutoslokiNyt();
            // The parent lets go of the log it has just made, so the children meet a finished file
            // that no one else holds open.
            VarastolokiKanta = jet::Database();
            jet::CloseAllDatabases();
        }
        std::vector<std::unique_ptr<QProcess>> lapset;
        for (const QString& tunnus : {QStringLiteral("A"), QStringLiteral("B")})
            lapset.push_back(testtuki::kaynnistaLapsi(
                QStringLiteral("Varasto.TwoProgramsWritingOneLogAtOnceKeepEveryRowUnderItsOwnId"),
                {{QStringLiteral("KOLVEK_LOKIN_KIRJOITTAJA"), tunnus}, {QStringLiteral("KOLVEK_LOKIN_KANSIO"), kansio}}));
        // Both children must have ended before the rows are counted.
        for (auto& l : lapset)
            testtuki::odotaLoppuun(*l);
        // Set by hand because loki() reads from this path, and in the first round the parent has
        // not prepared any log itself.
        VarastolokinPolku = kansio + QStringLiteral("vamuutos.log");
        const QList<Lokirivi> rivit = loki();
        EXPECT_EQ(rivit.size(), 2 * Riveja);
        // Sets drop duplicates, so 300 members in each show that no ID was given twice and that no
        // row was lost or written over by the other program.
        QSet<double> tunnisteet;
        QSet<QString> tuotteet;
        for (const Lokirivi& r : rivit) {
            tunnisteet.insert(r.id);
            tuotteet.insert(r.tuotenumero);
        }
        EXPECT_EQ(tunnisteet.size(), 2 * Riveja);
        EXPECT_EQ(tuotteet.size(), 2 * Riveja);
        // Closed before the folder is listed, so that only files left behind by the writers could
        // appear beside the four expected ones.
        jet::CloseAllDatabases();
        QStringList jaljella = QDir(kansio).entryList(QDir::Files);
        jaljella.sort();
        EXPECT_EQ(jaljella, QStringList({"A.valmis", "B.valmis", "perus.oma", "vamuutos.log"}));
    }
}

namespace {

// Zeroed from the row view of the register the windows show: the browse
// view counted only the card the set read again had reached ("kortti 1/1").
class VarastoRekisterissa : public testtuki::KortistotilaTesti {
protected:
    // The driver is cleared before the base class takes the windows down, so that it cannot act on
    // a dialog of a later test.
    void TearDown() override
    {
        forms::seams::clearModalDriver(QStringLiteral("frmNollaaVarasto"));
        KortistotilaTesti::TearDown();
    }
};

TEST_F(VarastoRekisterissa, ZeroingFromTheRowViewLeavesTheCaptionsCountingEveryCard)
{
    ASSERT_TRUE(KaynnistaTuotekortisto(kortisto(QStringLiteral("tuote"), 3), 0));
    // The captions before the zeroing. The same texts are expected after it, so neither the
    // position nor the count of three may change.
    ASSERT_EQ(nakymienOtsikot(), (QStringList{"Selaustila - kortti 1/3", "Rivitila - rivi 1/3"}));
    forms::seams::setModalDriver(QStringLiteral("frmNollaaVarasto"), [](forms::Form& f) {
        auto& d = static_cast<frmNollaaVarasto&>(f);
        d.chkMyytyKpl->setValue(forms::CheckBox::vbChecked);
        d.cmdOK->press();
    });
    forms::seams::expectMessage(QStringLiteral("Nollataan kaikkien tuotteiden valitut kentät. Nollataanko ?"),
                                forms::vbYes);
    // Goes through the row view's own menu, so the views get the refresh that a user's choice
    // would give them. Calling the zeroing directly could pass by that step.
    forms::get<frmRivitila>().valikko(QStringLiteral("mnuNollaaVarasto"))->choose();
    // Nothing left waiting means the question was really asked, so the captions below were read
    // after a zeroing that was accepted.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(nakymienOtsikot(), (QStringList{"Selaustila - kortti 1/3", "Rivitila - rivi 1/3"}));
    EXPECT_TRUE(raportit.isEmpty());
    rinnakkainKuvaksi(QStringLiteral("nollaa-varasto"));
}

} // namespace
