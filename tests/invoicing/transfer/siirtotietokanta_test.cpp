// Transfer files: which rows an export takes, the file made only whole, the
// import's renumbering in one transaction, the order and delivery-note
// imports' overlap question, and both windows through invoice entry's hooks.

#include "invoicing/transfer/siirtotietokanta.h"

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/options/valintatesti.h"
#include "invoicing/transfer/frmSiirtoTuo.h"
#include "invoicing/transfer/frmSiirtoVie.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "support/kaksiohjelmaa.h"
#include "support/kansiot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace kolvek;
using namespace testtuki;

namespace {

const QStringList LaskuTaulut = {QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit"),
                                 QStringLiteral("ALV-erittely"), QStringLiteral("Reskontra")};

QString kysymys(const QString& tiedosto)
{
    return QStringLiteral("Tiedosto ") + tiedosto
           + QStringLiteral(" on jo levyllä.\nHaluatko varmasti viedä sen tilalle?");
}

const QString Paallekkain = QStringLiteral(
    "Huom! Vastaanottavassa laskutustietokannassa on jo tilauksia samalla numerolla kuin siirtotiedostossa. "
    "Tällöin tilausten tiedot menevät ristiin. Jatketaanko tuomista silti?");

class Siirto : public ValintaTesti {
protected:
    void SetUp() override
    {
        ValintaTesti::SetUp();
        se_KytkeSiirto();
    }

    // An invoice in all four tables; the ledger row only with an identifier.
    static void lisaaLasku(const QString& kanta, int tunniste, const QString& numero, int reskontra = 0)
    {
        jet::Database db = jet::OpenDatabase(kanta);
        const QString id = QString::number(tunniste);
        for (const QString& t : {QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit"), QStringLiteral("ALV-erittely")})
            db.Execute(QStringLiteral("INSERT INTO [") + t + QStringLiteral("] (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
                       {id, numero});
        if (reskontra)
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero) "
                                      "VALUES (?, ?, ?)"),
                       {id, QString::number(reskontra), numero});
        db.Close();
    }

    static void lisaaTilaus(const QString& kanta, const QString& otsikot, const QString& rivit, int tunniste)
    {
        jet::Database db = jet::OpenDatabase(kanta);
        const QString id = QString::number(tunniste);
        db.Execute(QStringLiteral("INSERT INTO [") + otsikot + QStringLiteral("] (Laskuntunniste) VALUES (?)"), {id});
        db.Execute(QStringLiteral("INSERT INTO [") + rivit + QStringLiteral("] (Laskuntunniste, Nimike) VALUES (?, 'x')"),
                   {id});
        db.Close();
    }

    static QStringList sarake(const QString& kanta, const QString& taulu, const QString& nimi = QStringLiteral("Laskuntunniste"))
    {
        jet::Database db = jet::OpenDatabase(kanta, false, true);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [") + nimi + QStringLiteral("] FROM [") + taulu
                                                 + QStringLiteral("] ORDER BY Val([") + nimi + QStringLiteral("])"),
                                             jet::dbOpenSnapshot);
        QStringList arvot;
        while (!rs.Eof()) {
            arvot << vb::CStr(rs.Fields().Item(0).Value());
            rs.MoveNext();
        }
        rs.Close();
        db.Close();
        return arvot;
    }

    void vie(const QString& alku, const QString& loppu, const QString& tiedosto, int laji = 0)
    {
        aja<frmSiirtoVie>([] { NaytaSiirtoVie(); }, [&](frmSiirtoVie& f) {
            (laji == 0 ? f.optLaskut : laji == 1 ? f.optTilaukset : f.optLahetteet)->setValue(true);
            f.txtNumerosta->setText(alku);
            f.txtNumeroon->setText(loppu);
            f.txtSiirtoTiedosto->setText(tiedosto);
            f.cmdVie->Click();
            if (f.isLoaded())
                f.cmdPeruuta->Click();
        });
    }

    void tuo(const QString& tiedosto, int laji = 0)
    {
        aja<frmSiirtoTuo>([] { NaytaSiirtoTuo(); }, [&](frmSiirtoTuo& f) {
            (laji == 0 ? f.optLaskut : laji == 1 ? f.optTilaukset : f.optLahetteet)->setValue(true);
            f.txtSiirtoTiedosto->setText(tiedosto);
            f.cmdTuo->Click();
            if (f.isLoaded())
                f.cmdPeruuta->Click();
        });
    }

    // Invoices 105 to 110 have identifiers 6 to 12 with a receipt and a
    // credit note between them and 9 missing; 100 and 200 lie outside.
    void taytaLaskut()
    {
        const QString k = LaskutusTietokannanPolku;
        for (int i = 1; i <= 5; ++i)
            lisaaLasku(k, i, QString::number(99 + i), i);
        lisaaLasku(k, 6, QStringLiteral("105"), 6);
        lisaaLasku(k, 7, QStringLiteral("106"), 7);
        lisaaLasku(k, 8, QStringLiteral("3K"), 8);
        lisaaLasku(k, 10, QStringLiteral("107"), 10);
        lisaaLasku(k, 11, QStringLiteral("108"));
        lisaaLasku(k, 12, QStringLiteral("110"), 12);
        lisaaLasku(k, 13, QStringLiteral("111"), 13);
        lisaaLasku(k, 100, QStringLiteral("200"), 100);
    }

    QString siirtotiedosto() const { return yritysKansio() + QStringLiteral("siirto.zeb"); }
};

TEST_F(Siirto, InvoiceExportTakesEveryDocumentBetweenTheTwoInvoicesIdentifiers)
{
    taytaLaskut();
    vie(QStringLiteral("105"), QStringLiteral("110"), siirtotiedosto());
    const QStringList odotetut = {"6", "7", "8", "10", "11", "12"};
    // Invoice 108 has no ledger row.
    const QStringList reskontra = {"6", "7", "8", "10", "12"};
    for (const QString& t : LaskuTaulut)
        EXPECT_EQ(sarake(siirtotiedosto(), t), t == QLatin1String("Reskontra") ? reskontra : odotetut) << t.toStdString();

    // The next opening shows the last choices; the bounds in the other order
    // give the same rows.
    QFile::remove(siirtotiedosto());
    aja<frmSiirtoVie>([] { NaytaSiirtoVie(); }, [&](frmSiirtoVie& f) {
        EXPECT_EQ(f.txtNumerosta->text(), "105");
        EXPECT_EQ(f.txtNumeroon->text(), "110");
        EXPECT_EQ(f.txtSiirtoTiedosto->text(), siirtotiedosto());
        EXPECT_TRUE(f.optLaskut->value());
        if (const QString k = kuvaKansio(QStringLiteral("siirto")); !k.isEmpty())
            forms::seams::screenshot(&f, k + QStringLiteral("frmSiirtoVie.png"));
        f.txtNumerosta->setText(QStringLiteral("110"));
        f.txtNumeroon->setText(QStringLiteral("105"));
        f.cmdVie->Click();
    });
    EXPECT_EQ(sarake(siirtotiedosto(), QStringLiteral("Laskuotsikot")), odotetut);
}

TEST_F(Siirto, AnExistingFileIsAskedAboutAndNoLeavesItAsItWas)
{
    taytaLaskut();
    kirjoitaTiedosto(siirtotiedosto(), "vanha siirto");
    forms::seams::expectMessage(kysymys(siirtotiedosto()), forms::vbNo);
    vie(QStringLiteral("105"), QStringLiteral("106"), siirtotiedosto());
    EXPECT_EQ(lueTiedosto(siirtotiedosto()), QByteArray("vanha siirto"));
    const forms::seams::ShownBox laatikko = forms::seams::shownBoxes().front();
    EXPECT_EQ(laatikko.title, "Tiedosto on jo levyllä");
    EXPECT_EQ(laatikko.buttons, forms::vbYesNo + forms::vbInformation);

    forms::seams::expectMessage(kysymys(siirtotiedosto()), forms::vbYes);
    vie(QStringLiteral("105"), QStringLiteral("106"), siirtotiedosto());
    EXPECT_EQ(sarake(siirtotiedosto(), QStringLiteral("Laskuotsikot")), (QStringList{"6", "7"}));
}

TEST_F(Siirto, AnUnknownInvoiceNumberIsToldAndNothingIsMade)
{
    taytaLaskut();
    forms::seams::expectMessage(QStringLiteral("Laskunnumeroa 999 ei ole olemassa."));
    vie(QStringLiteral("105"), QStringLiteral("999"), siirtotiedosto());
    EXPECT_FALSE(QFile::exists(siirtotiedosto()));
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("siirto.zeb*")}, QDir::Files), QStringList());
}

TEST_F(Siirto, AnExportThatFailsLeavesNoFile)
{
    taytaLaskut();
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("DROP TABLE Reskontra"));
        db.Close();
    }
    vie(QStringLiteral("105"), QStringLiteral("110"), siirtotiedosto());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), "4181|frmSiirtoVie|cmdVie_Click");
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("siirto.zeb*")}, QDir::Files), QStringList());
}

TEST_F(Siirto, OrderBoundsReachTheStatementOnlyAsWholeNumbers)
{
    ASSERT_TRUE(LuoTilaustaulut());
    for (int i = 1; i <= 5; ++i)
        lisaaTilaus(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), i);
    const struct {
        const char* alku;
        const char* loppu;
    } vaarat[] = {{"1", "2 OR 1=1"}, {"1.5", "3"}, {"", "3"}, {"1", "x"}, {"-1", "3"}};
    for (const auto& v : vaarat) {
        forms::seams::expectMessage(QStringLiteral("Syötä numeroiksi kokonaisluvut."));
        vie(QString::fromUtf8(v.alku), QString::fromUtf8(v.loppu), siirtotiedosto(), 1);
        EXPECT_FALSE(QFile::exists(siirtotiedosto())) << v.alku << " " << v.loppu;
    }
    vie(QStringLiteral(" 4 "), QStringLiteral("2"), siirtotiedosto(), 1);
    EXPECT_EQ(sarake(siirtotiedosto(), QStringLiteral("Tilausotsikot")), (QStringList{"2", "3", "4"}));
    EXPECT_EQ(sarake(siirtotiedosto(), QStringLiteral("Tilausrivit")), (QStringList{"2", "3", "4"}));
}

TEST_F(Siirto, PathsWithAnApostropheAreQuoted)
{
    const QString kansio = tilapaisKansio() + QStringLiteral("o'brien/");
    QDir().mkpath(kansio);
    const QString lahde = kansio + QStringLiteral("lähde'laskut.zeb");
    ASSERT_TRUE(LuoSaveTietokantaNyt(lahde));
    lisaaLasku(lahde, 3, QStringLiteral("50"), 1);
    LaskutusTietokannanPolku = lahde;
    const QString tiedosto = kansio + QStringLiteral("siirto'.zeb");
    ASSERT_TRUE(VieLaskutSiirtotiedostoon(QStringLiteral("50"), QStringLiteral("50"), tiedosto));
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("laskut.zeb");
    lisaaLasku(LaskutusTietokannanPolku, 7, QStringLiteral("1"), 2);
    TilapaisKansio = kansio;
    ASSERT_TRUE(TuoLaskutSiirtotiedostosta(tiedosto));
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot")), (QStringList{"7", "8"}));
}

class SiirtoTuonti : public Siirto {
protected:
    // A transfer file of invoices 3 to 5 (ledger rows 1 to 3) made by an
    // export from another billing database.
    void SetUp() override
    {
        Siirto::SetUp();
        const QString lahde = tilapaisKansio() + QStringLiteral("toinen.zeb");
        ASSERT_TRUE(LuoSaveTietokantaNyt(lahde));
        for (int i = 3; i <= 5; ++i)
            lisaaLasku(lahde, i, QString::number(500 + i), i - 2);
        const QString oma = LaskutusTietokannanPolku;
        LaskutusTietokannanPolku = lahde;
        ASSERT_TRUE(VieLaskutSiirtotiedostoon(QStringLiteral("503"), QStringLiteral("505"), siirtotiedosto()));
        LaskutusTietokannanPolku = oma;
        for (int i = 1; i <= 40; ++i)
            lisaaLasku(LaskutusTietokannanPolku, i, QString::number(i), i);
        ennen = lueTiedosto(siirtotiedosto());
    }

    QByteArray ennen;
};

TEST_F(SiirtoTuonti, InvoicesGetTheIdentifiersAfterTheDatabasesLargest)
{
    tuo(siirtotiedosto());
    const QStringList uudet = {"41", "42", "43"};
    for (const QString& t : LaskuTaulut)
        EXPECT_EQ(sarake(LaskutusTietokannanPolku, t).mid(40), uudet) << t.toStdString();
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), QStringLiteral("Reskontratunniste")).mid(40),
              uudet);
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskunnumero")).mid(40),
              (QStringList{"503", "504", "505"}));
    EXPECT_EQ(lueTiedosto(siirtotiedosto()), ennen);
    EXPECT_TRUE(QFile::exists(tilapaisKansio() + QStringLiteral("~siirtuo.tmp")));
    EXPECT_TRUE(QFile::exists(yritysKansio() + QStringLiteral("siirtuo.oma")));
}

TEST_F(SiirtoTuonti, AFailureBetweenTwoInsertsLeavesTheBillingDatabaseAsItWas)
{
    // The file's product rows have a column the billing database lacks: the
    // headers go in first, the rows fail.
    {
        jet::Database db = jet::OpenDatabase(siirtotiedosto());
        db.Execute(QStringLiteral("ALTER TABLE Tuoterivit ADD COLUMN Ylimaarainen TEXT (255)"));
        db.Close();
    }
    tuo(siirtotiedosto());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), "4183|frmSiirtoTuo|cmdTuo_Click");
    for (const QString& t : LaskuTaulut)
        EXPECT_EQ(sarake(LaskutusTietokannanPolku, t).size(), 40) << t.toStdString();
}

// Two workstations importing at once: each takes its identifiers under the
// write lock that inserts them, so no two documents or ledger rows share one.
TEST_F(SiirtoTuonti, TwoWorkstationsImportingAtOnceGetIdentifiersOfTheirOwn)
{
    if (KaksiOhjelmaa::lapsena()) {
        LaskutusTietokannanPolku = KaksiOhjelmaa::kansio() + QStringLiteral("laskut.zeb");
        KaksiOhjelmaa::lahtoviiva();
        EXPECT_TRUE(TuoLaskutSiirtotiedostosta(siirtotiedosto()));
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }
    jet::CloseAllDatabases();
    {
        KaksiOhjelmaa ohjelmat(yritysKansio());
        ohjelmat.odota();
    }
    QStringList kaikki;
    for (int i = 1; i <= 46; ++i)
        kaikki << QString::number(i);
    for (const QString& t : LaskuTaulut)
        EXPECT_EQ(sarake(LaskutusTietokannanPolku, t), kaikki) << t.toStdString();
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), QStringLiteral("Reskontratunniste")), kaikki);
}

TEST_F(Siirto, AMissingFileIsToldAndTheWindowStays)
{
    const QString puuttuva = yritysKansio() + QStringLiteral("ei.zeb");
    forms::seams::expectMessage(QStringLiteral("Tiedostoa ") + puuttuva
                                + QStringLiteral(" ei ole olemassa. Syötä oikea siirtotiedoston polku ja nimi."));
    aja<frmSiirtoTuo>([] { NaytaSiirtoTuo(); }, [&](frmSiirtoTuo& f) {
        f.txtSiirtoTiedosto->setText(puuttuva);
        f.cmdTuo->Click();
        EXPECT_TRUE(f.isLoaded());
        if (const QString k = kuvaKansio(QStringLiteral("siirto")); !k.isEmpty())
            forms::seams::screenshot(&f, k + QStringLiteral("frmSiirtoTuo.png"));
        forms::seams::nextFile(yritysKansio() + QStringLiteral("valittu.zeb"));
        f.cmdSelaa->Click();
        EXPECT_EQ(f.txtSiirtoTiedosto->text(), yritysKansio() + QStringLiteral("valittu.zeb"));
        f.cmdPeruuta->Click();
    });
    const QList<forms::seams::DialogShown> dialogit = forms::seams::dialogsShown();
    ASSERT_EQ(dialogit.size(), 1);
}

TEST_F(Siirto, OverlappingOrdersAreAskedAboutAndNoChangesNothing)
{
    // The file: orders 3 and 4 from another database.
    const QString lahde = tilapaisKansio() + QStringLiteral("toinen.zeb");
    ASSERT_TRUE(LuoSaveTietokantaNyt(lahde));
    ASSERT_TRUE(LuoTilaustaulut(lahde));
    lisaaTilaus(lahde, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), 3);
    lisaaTilaus(lahde, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), 4);
    const QString oma = LaskutusTietokannanPolku;
    LaskutusTietokannanPolku = lahde;
    ASSERT_TRUE(VieTilauksetSiirtotiedostoon(QStringLiteral("1"), QStringLiteral("9"), siirtotiedosto()));
    LaskutusTietokannanPolku = oma;

    // Into a database that never held orders: the tables are made first.
    ASSERT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot")));
    tuo(siirtotiedosto(), 1);
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot")), (QStringList{"3", "4"}));

    // Again: they overlap now. No leaves the database as it is; Yes keeps
    // the identifiers.
    forms::seams::expectMessage(Paallekkain, forms::vbNo);
    tuo(siirtotiedosto(), 1);
    const forms::seams::ShownBox laatikko = forms::seams::shownBoxes().back();
    EXPECT_EQ(laatikko.title, "Tilausten tuonti siirtotiedostosta");
    EXPECT_EQ(laatikko.buttons, forms::vbYesNo + forms::vbDefaultButton2);
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Tilausrivit")), (QStringList{"3", "4"}));
    forms::seams::expectMessage(Paallekkain, forms::vbYes);
    tuo(siirtotiedosto(), 1);
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot")), (QStringList{"3", "3", "4", "4"}));
}

TEST_F(Siirto, DeliveryNotesTravelTheSameWay)
{
    ASSERT_TRUE(LuoLahetetaulut());
    for (int i = 1; i <= 3; ++i)
        lisaaTilaus(LaskutusTietokannanPolku, QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"), i);
    vie(QStringLiteral("2"), QStringLiteral("3"), siirtotiedosto(), 2);
    EXPECT_EQ(sarake(siirtotiedosto(), QStringLiteral("Laheterivit")), (QStringList{"2", "3"}));
    forms::seams::expectMessage(QStringLiteral(
                                    "Huom! Vastaanottavassa laskutustietokannassa on jo lähetteitä samalla numerolla "
                                    "kuin siirtotiedostossa. Tällöin lähetteiden tiedot menevät ristiin. Jatketaanko "
                                    "tuomista silti?"),
                                forms::vbYes);
    tuo(siirtotiedosto(), 2);
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Laheteotsikot")), (QStringList{"1", "2", "2", "3", "3"}));
    EXPECT_EQ(forms::seams::shownBoxes().back().title, "Lähetteiden tuonti siirtotiedostosta");
}

} // namespace
