// The company's copy in euros: the folder proposal, the conversions of the
// databases and settings files, and the whole run from the period list's
// menu through its questions and its folder window.

#include "shell/euro/eurokopio.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/textfile.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/companies/yritysluettelo.h"
#include "shell/euro/frmKysyEuroHakemisto.h"
#include "support/kaksiohjelmaa.h"
#include "support/laskutuskantatesti.h"
#include "support/ohjelmatesti.h"
#include "support/toinenkirjoittaja.h"

#include <QDir>
#include <algorithm>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

using namespace kolvek;
using namespace testtuki;

namespace {

// Locale text passed to each database this fixture creates; its code page 1252 is also the one
// kirjoitaRivit writes the settings files in.
const QString Kieli = QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0");

// Fixture for the copying of a markka company into a new folder in euros. Tests build the company,
// queue the answers to the questions and the folder window, call the run and then look at the
// files left on disk. Some tests start their own executable again as a child process, which takes
// the branch at the top of the test body and returns from it.
class EuroKopio : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        // The base class must set up first, because ohjelmaKansio() is needed for the paths.
        // OhjelmaKansio and YritysKansio are the program's own globals, and the code under test
        // finds the company through them.
        OhjelmaTesti::SetUp();
        firma = ohjelmaKansio() + QStringLiteral("firma/");
        QDir().mkpath(firma);
        OhjelmaKansio = ohjelmaKansio();
        YritysKansio = firma;
    }

    // The markka company of the run: settings, a billing database, the
    // card files and the stamp database.
    void luoMarkkayritys(bool tilaustaulut = true)
    {
        // The lines cover the cases of the rewrite: the rounding, the unit, a path inside the
        // company, a path that only begins with the same letters, and the company's folder itself
        // without a slash at its end.
        kirjoitaRivit(firma + QStringLiteral("perus.oma"),
                      {QStringLiteral("NIMI = Firma Oy"), QStringLiteral("PENNINPYÖRISTYS = 10"),
                       QStringLiteral("RAHAYKSIKKÖ = mk"), QStringLiteral("ASIAKKAAT = ") + firma + QStringLiteral("asiakas.zoc"),
                       // A sibling folder that begins like the company's.
                       QStringLiteral("TUOTTEET = ") + ohjelmaKansio() + QStringLiteral("firmanimi/tuote.zup"),
                       QStringLiteral("LOMAKE = ") + firma.chopped(1)});
        // Has no unit line of its own, which lets a test see that the rewrite does not add one
        // once perus.oma has supplied it.
        kirjoitaRivit(firma + QStringLiteral("sarat.oma"),
                      {QStringLiteral("OTSIKKO5 = alv"), QStringLiteral("OTSIKKO6 = yht.mk")});
        {
            // Holds no money. It is here to show that a database of another kind is copied along
            // with its row.
            jet::Database leima = jet::CreateDatabase(firma + QStringLiteral("aikleima.oma"), Kieli);
            leima.Execute(QStringLiteral("CREATE TABLE Leima (Kone TEXT (50), Aika DOUBLE)"));
            leima.Execute(QStringLiteral("INSERT INTO Leima VALUES ('kone1', 1)"));
            leima.Close();
        }
        {
            jet::Database kanta = luoLaskutustaulut(firma + QStringLiteral("2007.zeb"));
            // The amounts are picked for their rounding: 100 and -100 markkas, -1 for the rounding
            // of negative values and 0.01 for a price that vanishes. The quantity 100 stands
            // beside them to reveal a conversion that touches too much.
            lisaaArvot(kanta, QStringLiteral("Laskuotsikot"), {QStringLiteral("Laskunnumero"), QStringLiteral("Loppusumma"), QStringLiteral("Ale mk")},
                       {vb::Variant(QStringLiteral("105")), vb::Variant(100.0), vb::Variant(-1.0)});
            lisaaArvot(kanta, QStringLiteral("Reskontra"), {QStringLiteral("Laskunnumero"), QStringLiteral("Kassa-mk"), QStringLiteral("Avoinna mk")},
                       {vb::Variant(QStringLiteral("105")), vb::Variant(-1.0), vb::Variant(100.0)});
            lisaaArvot(kanta, QStringLiteral("Tuoterivit"), {QStringLiteral("Laskunnumero"), QStringLiteral("a-hinta"), QStringLiteral("Määrä")},
                       {vb::Variant(QStringLiteral("105")), vb::Variant(0.01), vb::Variant(100.0)});
            lisaaArvot(kanta, QStringLiteral("ALV-erittely"), {QStringLiteral("Laskunnumero"), QStringLiteral("Kanta 1: vero"), QStringLiteral("Yhteensä: brutto")},
                       {vb::Variant(QStringLiteral("105")), vb::Variant(100.0), vb::Variant(-100.0)});
            // Without these four tables the database tests that a conversion accepts a company
            // with no orders or delivery notes.
            if (tilaustaulut) {
                luoTaulu(kanta, QStringLiteral("Tilausotsikot"), sarakkeet(TILAUSOTSIKOT));
                luoTaulu(kanta, QStringLiteral("Tilausrivit"), sarakkeet(TILAUSRIVIT));
                luoTaulu(kanta, QStringLiteral("Laheteotsikot"), sarakkeet(TILAUSOTSIKOT));
                luoTaulu(kanta, QStringLiteral("Laheterivit"), sarakkeet(LAHETERIVIT));
                lisaaArvot(kanta, QStringLiteral("Tilausotsikot"), {QStringLiteral("Loppusumma")}, {vb::Variant(100.0)});
                lisaaArvot(kanta, QStringLiteral("Laheterivit"), {QStringLiteral("brutto mk")}, {vb::Variant(100.0)});
            }
            kanta.Close();
        }
        luoKortisto(firma + QStringLiteral("tuote.zup"), QStringLiteral("Tuotteet"),
                    {QStringLiteral("Ostohinta"), QStringLiteral("Myyntihinta"), QStringLiteral("Myyntihinta2"),
                     QStringLiteral("Myyntihinta3"), QStringLiteral("Myyty mk"), QStringLiteral("Ostettu mk")});
        luoKortisto(firma + QStringLiteral("asiakas.zoc"), QStringLiteral("Asiakkaat"), {QStringLiteral("Ostanut mk")});
    }

    void kirjoitaRivit(const QString& polku, const QStringList& rivit)
    {
        // Lines end in CR LF, the last one too, and the bytes are in code page 1252, so Ö takes
        // one byte.
        kirjoitaTiedosto(polku, vb::encode(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), vb::CodePage::Ansi1252));
    }

    // A card file whose money columns hold 100 markkas; "Nimi" is no money.
    void luoKortisto(const QString& polku, const QString& taulu, const QStringList& rahat)
    {
        // "Nimi" holds the text 100 on purpose: if the conversion changed it as well, the number
        // read from it would no longer be 100.
        jet::Database kanta = jet::CreateDatabase(polku, Kieli);
        QStringList nimet = {QStringLiteral("Nimi")};
        for (const QString& r : rahat)
            nimet << u'#' + r;
        // The # in front of a money column is meant for luoTaulu only; the insert below and the
        // queries use the bare name.
        luoTaulu(kanta, taulu, nimet);
        QList<vb::Variant> arvot = {vb::Variant(QStringLiteral("100"))};
        for (qsizetype i = 0; i < rahat.size(); ++i)
            arvot << vb::Variant(100.0);
        // Names and values are matched by position, so "Nimi" has to come first in both lists.
        lisaaArvot(kanta, taulu, QStringList{QStringLiteral("Nimi")} + rahat, arvot);
        kanta.Close();
    }

    static double arvo(const QString& polku, const QString& lause)
    {
        // Reads the first field of the first row, so the query must return at least one row. The
        // recordset and the database are closed before the value is returned.
        jet::Database kanta = jet::OpenDatabase(polku);
        jet::Recordset rs = kanta.OpenRecordset(lause, jet::dbOpenSnapshot);
        const double tulos = rs.Fields().Item(0).Value().toDouble();
        rs.Close();
        kanta.Close();
        return tulos;
    }

    // Every file of the folder and its bytes.
    QMap<QString, QByteArray> tiedostot(const QString& kansio)
    {
        // The map allows a whole folder to be compared with ==, which finds added, missing and
        // changed files at once. Subfolders and hidden files are not listed.
        QMap<QString, QByteArray> tulos;
        for (const QString& nimi : QDir(kansio).entryList(QDir::Files))
            tulos.insert(nimi, lueTiedosto(kansio + nimi));
        return tulos;
    }

    // The folder window answered: the proposal checked, then the name.
    void vastaaKansio(const QString& ehdotus, const QString& nimi)
    {
        // Must be set before the run, since the window opens inside KopioiEuroiksiNyt and blocks
        // there until the driver clicks. The texts are captured by value because the driver is
        // called after this method has returned.
        forms::seams::setModalDriver(QStringLiteral("frmKysyEuroHakemisto"), [this, ehdotus, nimi](forms::Form& f) {
            auto& ikkuna = static_cast<frmKysyEuroHakemisto&>(f);
            EXPECT_EQ(ikkuna.lblAppPath->caption(), ohjelmaKansio());
            EXPECT_EQ(ikkuna.txtEuroHakemisto->text(), ehdotus);
            ikkuna.txtEuroHakemisto->setText(nimi);
            ikkuna.cmdOK->click();
        });
    }

    static void odotaKysymykset()
    {
        // The texts are fragments of the full prompts, which the test of the whole run compares
        // word for word. They are queued in the order in which the run asks.
        forms::seams::expectMessage(QStringLiteral("Kopioidaanko laskutusaineisto nyt euroiksi?"), forms::vbYes);
        forms::seams::expectMessage(QStringLiteral(" ja muunnetaan se euroiksi."), forms::vbYes);
    }

    void TearDown() override
    {
        // The listener is set through a free function and would outlive the test, so it is cleared
        // before the base class takes the fixture down.
        se_AsetaEurokopionVaiheKuuntelija({});
        OhjelmaTesti::TearDown();
    }

    // A child's part: the program folder and the company of the parent.
    static void lapsenaKansiossa(const QString& ohjelma)
    {
        // The child has run SetUp for itself, so the environment variable and both globals are
        // pointed at the parent's folder. The member `firma` is not changed and still names the
        // child's own folder; a child must not use it for the shared company.
        qputenv("KOLVEK_KANSIO", ohjelma.toLocal8Bit());
        OhjelmaKansio = ohjelma;
        YritysKansio = ohjelma + QStringLiteral("firma/");
    }

    // One run into the named folder, its questions answered; `valmis` when
    // it is to end with its message.
    static void kopioiNimella(const QString& nimi, bool valmis)
    {
        // The expected messages are queued before the run starts. A run that is to be killed must
        // not wait for the final message, which is why `valmis` decides whether it is expected.
        odotaKysymykset();
        if (valmis)
            forms::seams::expectMessage(QStringLiteral("Muunnettu!"));
        forms::seams::setModalDriver(QStringLiteral("frmKysyEuroHakemisto"), [nimi](forms::Form& f) {
            auto& ikkuna = static_cast<frmKysyEuroHakemisto&>(f);
            ikkuna.txtEuroHakemisto->setText(nimi);
            ikkuna.cmdOK->click();
        });
        KopioiEuroiksiNyt();
    }

    // The folder holds the whole euro company: every amount converted and
    // the settings in euros.
    void onKokonainenEuroyritys(const QString& kansio)
    {
        SCOPED_TRACE(kansio.toStdString());
        // The folder is given without a slash at its end, as the company list gives it.
        const QString k = kansio + u'/';
        EXPECT_TRUE(vb::readLines(k + QStringLiteral("perus.oma")).contains(QStringLiteral("RAHAYKSIKKÖ = EURO")));
        EXPECT_TRUE(vb::readLines(k + QStringLiteral("sarat.oma")).contains(QStringLiteral("OTSIKKO6 = yht.euro")));
        const QString zeb = k + QStringLiteral("2007.zeb");
        // One amount from each of five tables, then one from each card file: a run that stopped
        // between two databases or tables leaves 100 in at least one of them. 100 / 5.94573 is
        // 16.818..., rounded to 16.82.
        for (const char* lause : {"SELECT Loppusumma FROM Laskuotsikot", "SELECT [Avoinna mk] FROM Reskontra",
                                  "SELECT [Kanta 1: vero] FROM [ALV-erittely]", "SELECT Loppusumma FROM Tilausotsikot",
                                  "SELECT [brutto mk] FROM Laheterivit"})
            EXPECT_DOUBLE_EQ(arvo(zeb, QString::fromUtf8(lause)), 16.82) << lause;
        EXPECT_DOUBLE_EQ(arvo(k + QStringLiteral("tuote.zup"), QStringLiteral("SELECT [Ostettu mk] FROM Tuotteet")), 16.82);
        EXPECT_DOUBLE_EQ(arvo(k + QStringLiteral("asiakas.zoc"), QStringLiteral("SELECT [Ostanut mk] FROM Asiakkaat")), 16.82);
    }

    // The companies the list shows besides the markka company and the
    // fixture's own.
    QStringList muutYritykset()
    {
        QStringList kansiot;
        for (const Yritysrivi& y : fe_Yritykset(ohjelmaKansio())) {
            // The list gives folders without a slash at the end while `firma` and yritysKansio()
            // have one, so it is added before comparing; otherwise both would be counted as
            // strangers.
            if (y.kansio + u'/' != firma && y.kansio + u'/' != yritysKansio())
                kansiot << y.kansio;
        }
        return kansiot;
    }

    // What copies left in the program folder: work folders and their locks.
    QStringList tyokansiot() const
    {
        // Locks are files and work folders are folders, so all kinds of entries are asked for,
        // hidden ones included.
        return QDir(ohjelmaKansio()).entryList({QStringLiteral("~eurokopio-*")},
                                               QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Folder of the markka company, with a slash at its end. Where a path without it is needed,
    // chopped(1) removes it.
    QString firma;
};

TEST_F(EuroKopio, ProposalTakesFourLettersAndEuroThenDigitsAndIsEmptyAfterTenTakenNames)
{
    // The first four letters of "firma" and "euro" make eight characters. When that is taken, a
    // digit replaces the last letter: firmeur1, firmeur2 and so on up to firmeur9.
    EXPECT_EQ(EuroKohdeKansio(), QStringLiteral("firmeuro"));
    QDir().mkpath(ohjelmaKansio() + QStringLiteral("firmeuro"));
    // A file takes the name as well as a folder does.
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("firmeur1"), "x");
    EXPECT_EQ(EuroKohdeKansio(), QStringLiteral("firmeur2"));
    // Takes the remaining names, after which all ten are in use and the proposal is empty instead
    // of a longer name.
    for (int n = 2; n <= 9; ++n)
        QDir().mkpath(ohjelmaKansio() + QStringLiteral("firmeur") + QString::number(n));
    EXPECT_EQ(EuroKohdeKansio(), QString());
}

TEST_F(EuroKopio, RunCopiesTheMarkkaCompanyBesideTheProgramAndConvertsEveryAmount)
{
    luoMarkkayritys();
    // Taken before the run, to prove afterwards that the copy leaves the source files byte for
    // byte as they were.
    const QMap<QString, QByteArray> ennen = tiedostot(firma);
    // The clock is fixed because the date and time go into the log, which is compared line by line
    // below.
    asetaKello(31, 12, 2001, 14, 5, 0);
    odotaKysymykset();
    vastaaKansio(QStringLiteral("firmeuro"), QStringLiteral("firmeuro"));
    forms::seams::expectMessage(QStringLiteral("Muunnettu!"));

    KopioiEuroiksiNyt();

    const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes();
    // Stops here on another count, because the checks that follow index the list up to 2.
    ASSERT_EQ(ruudut.size(), 3);
    EXPECT_EQ(ruudut[0].prompt,
              QStringLiteral("Huomautus!\nJotta laskutusaineiston voi kopioida euroiksi\n"
                             "(1) alkuperäisen aineiston tulee olla markoissa\n(2) samalla istunnolla ei saa olla käyty\n"
                             "    muokkaamassa laskutusaineistoa\n    (tarvittaessa sulje laskutusohjelma ja\n"
                             "    käynnistä se uudelleen)\nKopioidaanko laskutusaineisto nyt euroiksi?"));
    EXPECT_EQ(ruudut[0].title, QStringLiteral("Laskutusaineiston kopiointi euroiksi"));
    EXPECT_EQ(ruudut[0].buttons, forms::vbYesNo | forms::vbInformation);
    const QString kohde = ohjelmaKansio() + QStringLiteral("firmeuro");
    EXPECT_EQ(ruudut[1].prompt, QStringLiteral("Muunnetaan euroiksi yrityksen \nFirma Oy laskutusaineisto.\n\n"
                                               "Kopioidaan hakemiston \n") +
                                    firma.chopped(1) + QStringLiteral("\naineisto hakemistoon\n") + kohde +
                                    QStringLiteral("\n ja muunnetaan se euroiksi."));
    EXPECT_EQ(ruudut[1].title, QStringLiteral("Muunnetaan laskutusaineisto euroiksi"));
    EXPECT_EQ(ruudut[1].buttons, forms::vbYesNo | forms::vbQuestion);
    EXPECT_EQ(ruudut[2].title, QStringLiteral("Laskutusaineiston muuntaminen euroiksi"));
    EXPECT_EQ(ruudut[2].buttons, forms::vbExclamation);

    const QString k = kohde + u'/';
    const QString zeb = k + QStringLiteral("2007.zeb");
    EXPECT_DOUBLE_EQ(arvo(zeb, QStringLiteral("SELECT Loppusumma FROM Laskuotsikot")), 16.82);
    // Negative amounts round by Int, which goes down: -1 / 5.94573 * 100 + 0.5 is about -16.3 and
    // becomes -17. Cutting off the decimals would give -0.16 instead.
    EXPECT_DOUBLE_EQ(arvo(zeb, QStringLiteral("SELECT [Ale mk] FROM Laskuotsikot")), -0.17);
    EXPECT_DOUBLE_EQ(arvo(zeb, QStringLiteral("SELECT [Kassa-mk] FROM Reskontra")), -0.17);
    EXPECT_DOUBLE_EQ(arvo(zeb, QStringLiteral("SELECT [Avoinna mk] FROM Reskontra")), 16.82);
    // Unit prices to cents like the rest; the quantity is no money.
    EXPECT_DOUBLE_EQ(arvo(zeb, QStringLiteral("SELECT [a-hinta] FROM Tuoterivit")), 0.0);
    EXPECT_DOUBLE_EQ(arvo(zeb, QStringLiteral("SELECT [Määrä] FROM Tuoterivit")), 100.0);
    EXPECT_DOUBLE_EQ(arvo(zeb, QStringLiteral("SELECT [Kanta 1: vero] FROM [ALV-erittely]")), 16.82);
    EXPECT_DOUBLE_EQ(arvo(zeb, QStringLiteral("SELECT [Yhteensä: brutto] FROM [ALV-erittely]")), -16.82);
    EXPECT_DOUBLE_EQ(arvo(zeb, QStringLiteral("SELECT Loppusumma FROM Tilausotsikot")), 16.82);
    EXPECT_DOUBLE_EQ(arvo(zeb, QStringLiteral("SELECT [brutto mk] FROM Laheterivit")), 16.82);
    for (const QString& s : {QStringLiteral("Ostohinta"), QStringLiteral("Myyntihinta"), QStringLiteral("Myyntihinta2"),
                             QStringLiteral("Myyntihinta3"), QStringLiteral("Myyty mk"), QStringLiteral("Ostettu mk")})
        EXPECT_DOUBLE_EQ(arvo(k + QStringLiteral("tuote.zup"), QStringLiteral("SELECT [") + s + QStringLiteral("] FROM Tuotteet")), 16.82) << s.toStdString();
    EXPECT_DOUBLE_EQ(arvo(k + QStringLiteral("asiakas.zoc"), QStringLiteral("SELECT [Ostanut mk] FROM Asiakkaat")), 16.82);
    // Val reads the text column as a number: still 100, so only the money columns were divided.
    EXPECT_DOUBLE_EQ(arvo(k + QStringLiteral("asiakas.zoc"), QStringLiteral("SELECT Val(Nimi) FROM Asiakkaat")), 100.0);

    // The rounding setting becomes e, the unit EURO, and paths into the company point to the copy.
    // The path to firmanimi stays, since the match must end at a folder boundary and not in the
    // middle of a name.
    EXPECT_EQ(vb::readLines(k + QStringLiteral("perus.oma")),
              QStringList({QStringLiteral("NIMI = Firma Oy"), QStringLiteral("PENNINPYÖRISTYS = e"),
                           QStringLiteral("RAHAYKSIKKÖ = EURO"), QStringLiteral("ASIAKKAAT = ") + k + QStringLiteral("asiakas.zoc"),
                           QStringLiteral("TUOTTEET = ") + ohjelmaKansio() + QStringLiteral("firmanimi/tuote.zup"),
                           QStringLiteral("LOMAKE = ") + kohde}));
    // perus.oma came first and held the unit: sarat.oma gets none.
    EXPECT_EQ(vb::readLines(k + QStringLiteral("sarat.oma")),
              QStringList({QStringLiteral("OTSIKKO5 = alv"), QStringLiteral("OTSIKKO6 = yht.euro")}));
    EXPECT_EQ(arvo(k + QStringLiteral("aikleima.oma"), QStringLiteral("SELECT Count(*) FROM Leima")), 1.0);

    // The source gained only the log, with its six keys in order.
    QMap<QString, QByteArray> jalkeen = tiedostot(firma);
    // take removes the log from the map as well as returning it, so the comparison with the
    // earlier state covers the other files only.
    const QByteArray loki = jalkeen.take(QStringLiteral("muunnett.oma"));
    EXPECT_EQ(jalkeen, ennen);
    EXPECT_EQ(vb::readLines(firma + QStringLiteral("muunnett.oma")),
              QStringList({QStringLiteral("TÄMÄON = EUROMUUNNOSLOKI"), QStringLiteral("LÄHDEHAKEMISTO = ") + firma,
                           QStringLiteral("KOHDEHAKEMISTO = ") + kohde, QStringLiteral("PÄIVÄMÄÄRÄ = 31.12.2001"),
                           QStringLiteral("KELLO = 14:05:00"), QStringLiteral("TILA = valmis")}));
    EXPECT_FALSE(loki.isEmpty());
    // Zero after a run carried to its end; the cancel button leaves -1 here.
    EXPECT_EQ(Peruttu, 0);

    // The company list shows the markka company last, the copy as a company in euros.
    const QList<Yritysrivi> yritykset = fe_Yritykset(ohjelmaKansio());
    // back() on an empty list is undefined, so the test must stop here if nothing is listed.
    ASSERT_FALSE(yritykset.isEmpty());
    EXPECT_EQ(yritykset.back().kansio + u'/', firma);
    EXPECT_TRUE(yritykset.back().muunnettu);
    const auto euroissa = std::find_if(yritykset.begin(), yritykset.end(),
                                       [&](const Yritysrivi& y) { return y.kansio == kohde; });
    // The iterator is dereferenced on the next line, so a missing copy has to end the test at this
    // point.
    ASSERT_NE(euroissa, yritykset.end());
    EXPECT_EQ(euroissa->rahayksikko, QStringLiteral("EURO"));
    EXPECT_EQ(tyokansiot(), QStringList());
}

TEST_F(EuroKopio, DatabaseWithoutOrderAndDeliveryNoteTablesConvertsWithoutReport)
{
    luoMarkkayritys(false);
    // Called directly on the company's folder, so the conversion happens in place and no copy is
    // made. The path is passed without its last slash.
    EXPECT_TRUE(MuunnaLaskutustietokannat(firma.chopped(1)));
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_DOUBLE_EQ(arvo(firma + QStringLiteral("2007.zeb"), QStringLiteral("SELECT Loppusumma FROM Laskuotsikot")), 16.82);
}

TEST_F(EuroKopio, FailureInProductConversionLeavesNoTargetFolderNoLogAndNoSuccessMessage)
{
    luoMarkkayritys();
    // A product card file without one of its money columns: its statement fails.
    QFile::remove(firma + QStringLiteral("tuote.zup"));
    // "Ostohinta" exists and its statement can succeed; the next column, "Myyntihinta", is missing
    // and stops the conversion halfway through the file.
    luoKortisto(firma + QStringLiteral("tuote.zup"), QStringLiteral("Tuotteet"), {QStringLiteral("Ostohinta")});
    odotaKysymykset();
    vastaaKansio(QStringLiteral("firmeuro"), QStringLiteral("firmeuro"));

    KopioiEuroiksiNyt();

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 4003);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("EuroMuunnos:MuunnaTuotekortistot"));
    // The report carries the failing statement itself. It shows the rule used for each amount:
    // divide by the rate, go to cents, add a half, take Int, return to whole units.
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("UPDATE [Tuotteet] SET [Myyntihinta] = int(([Myyntihinta] / 5.94573)*100+0.5)/100"));
    EXPECT_FALSE(QFileInfo::exists(ohjelmaKansio() + QStringLiteral("firmeuro")));
    EXPECT_FALSE(QFileInfo::exists(firma + QStringLiteral("muunnett.oma")));
    // Only the two questions were shown: the failure goes to the report, and the success message
    // is left out.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 2);
    EXPECT_EQ(tyokansiot(), QStringList());
}

TEST_F(EuroKopio, NoToTheSecondQuestionLeavesNoFolderAndCancelStopsBeforeIt)
{
    luoMarkkayritys();
    forms::seams::expectMessage(QStringLiteral("Kopioidaanko laskutusaineisto nyt euroiksi?"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral(" ja muunnetaan se euroiksi."), forms::vbNo);
    // The typed name differs from the proposal, so the check below looks for the folder the user
    // named.
    vastaaKansio(QStringLiteral("firmeuro"), QStringLiteral("oma"));
    KopioiEuroiksiNyt();
    EXPECT_FALSE(QFileInfo::exists(ohjelmaKansio() + QStringLiteral("oma")));
    EXPECT_FALSE(QFileInfo::exists(firma + QStringLiteral("muunnett.oma")));

    forms::seams::expectMessage(QStringLiteral("Kopioidaanko laskutusaineisto nyt euroiksi?"), forms::vbYes);
    // Cancelling ends the run before the second question, so only the first one is queued for this
    // round.
    forms::seams::setModalDriver(QStringLiteral("frmKysyEuroHakemisto"),
                                 [](forms::Form& f) { static_cast<frmKysyEuroHakemisto&>(f).cmdPeruuta->click(); });
    KopioiEuroiksiNyt();
    EXPECT_EQ(Peruttu, -1);
    // Lists every folder beside the program: the markka company and the fixture's own company, and
    // nothing from the two refused runs.
    EXPECT_EQ(QDir(ohjelmaKansio()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({QStringLiteral("firma"), QStringLiteral("yritys")}));

    // No answer for the folder window is set in this round, because No to the first question ends
    // the run before the window opens.
    forms::seams::expectMessage(QStringLiteral("Kopioidaanko laskutusaineisto nyt euroiksi?"), forms::vbNo);
    KopioiEuroiksiNyt();
}

TEST_F(EuroKopio, SettingsFileRewriteAppendsTheUnitUntilAFileHasOneAndKeepsPathCase)
{
    const QString lahde = ohjelmaKansio() + QStringLiteral("Firma");
    const QString kohde = ohjelmaKansio() + QStringLiteral("FirmEuro");
    QDir().mkpath(lahde);
    QDir().mkpath(kohde);
    // The path is written in small letters while the folder is not, to show that the match ignores
    // case. The replacement has the target's own spelling, and the rest of the line, /X.lom, keeps
    // its capitals.
    kirjoitaRivit(lahde + QStringLiteral("/a.oma"), {QStringLiteral("POLKU = ") + lahde.toLower() + QStringLiteral("/X.lom")});
    kirjoitaRivit(lahde + QStringLiteral("/b.oma"), {QStringLiteral("RAHAYKSIKKÖ = mk"), QStringLiteral("HINTA = 5 mk")});
    // Comes after b.oma, which already has a unit, so no unit line is added here. The path goes on
    // with "x" directly after the folder name and therefore means another folder.
    kirjoitaRivit(lahde + QStringLiteral("/c.oma"), {QStringLiteral("MUU = ") + lahde + QStringLiteral("x/y")});
    {
        // Saved in UTF-8 behind its mark.
        QFile d(lahde + QStringLiteral("/d.oma"));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // Ł and ź do not exist in code page 1252, so they survive only if the file is recognised
        // by its mark and also written back in UTF-8.
        d.write("\xEF\xBB\xBF" + QStringLiteral("RAHAYKSIKKÖ = mk\r\nNIMI = Łódź\r\n").toUtf8());
    }
    for (const char* nimi : {"a.oma", "b.oma", "c.oma", "d.oma"})
        QFile::copy(lahde + u'/' + QLatin1String(nimi), kohde + u'/' + QLatin1String(nimi));

    // The rewrite works on the files in the target folder, which is why they were copied there
    // first; the source path only tells it what to replace.
    EXPECT_TRUE(VaihdaPerustietojenHakemistopolku(lahde, kohde));

    EXPECT_EQ(vb::readLines(kohde + QStringLiteral("/a.oma")),
              QStringList({QStringLiteral("POLKU = ") + kohde + QStringLiteral("/X.lom"), QStringLiteral("RAHAYKSIKKÖ = EURO")}));
    EXPECT_EQ(vb::readLines(kohde + QStringLiteral("/b.oma")),
              QStringList({QStringLiteral("RAHAYKSIKKÖ = EURO"), QStringLiteral("HINTA = 5 euro")}));
    EXPECT_EQ(vb::readLines(kohde + QStringLiteral("/c.oma")), QStringList({QStringLiteral("MUU = ") + lahde + QStringLiteral("x/y")}));
    // Read with the settings reader instead of vb::readLines, as this file is not in code page
    // 1252.
    EXPECT_EQ(fe_AsetustiedostonRivit(kohde + QStringLiteral("/d.oma")),
              QStringList({QStringLiteral("RAHAYKSIKKÖ = EURO"), QStringLiteral("NIMI = Łódź")}));
}

TEST_F(EuroKopio, TwoProgramsCopyingOneCompanyAtOnceBothConvertAndTheLogKeepsItsSixKeys)
{
    // Both children run this branch at the same time on the parent's company, each with a target
    // named after its role, euroA or euroB.
    if (KaksiOhjelmaa::lapsena()) {
        const QString yhteinen = KaksiOhjelmaa::kansio();
        qputenv("KOLVEK_KANSIO", yhteinen.toLocal8Bit());
        YritysKansio = yhteinen + QStringLiteral("firma/");
        const QString nimi = QStringLiteral("euro") + KaksiOhjelmaa::rooli();
        odotaKysymykset();
        forms::seams::expectMessage(QStringLiteral("Muunnettu!"));
        forms::seams::setModalDriver(QStringLiteral("frmKysyEuroHakemisto"), [nimi](forms::Form& f) {
            auto& ikkuna = static_cast<frmKysyEuroHakemisto&>(f);
            ikkuna.txtEuroHakemisto->setText(nimi);
            // Waits for the other child just before the click, so that both copies start together
            // and not one after the other.
            KaksiOhjelmaa::lahtoviiva();
            ikkuna.cmdOK->click();
        });
        KopioiEuroiksiNyt();
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }
    luoMarkkayritys();
    const QMap<QString, QByteArray> ennen = tiedostot(firma);
    KaksiOhjelmaa ohjelmat(ohjelmaKansio());
    // Both children must have ended before the files are examined.
    ohjelmat.odota();

    QStringList kohteet;
    for (const QString& rooli : {QStringLiteral("A"), QStringLiteral("B")}) {
        const QString k = ohjelmaKansio() + QStringLiteral("euro") + rooli + u'/';
        kohteet << k.chopped(1);
        EXPECT_DOUBLE_EQ(arvo(k + QStringLiteral("2007.zeb"), QStringLiteral("SELECT Loppusumma FROM Laskuotsikot")), 16.82);
        EXPECT_DOUBLE_EQ(arvo(k + QStringLiteral("tuote.zup"), QStringLiteral("SELECT Ostohinta FROM Tuotteet")), 16.82);
        EXPECT_TRUE(vb::readLines(k + QStringLiteral("perus.oma")).contains(QStringLiteral("ASIAKKAAT = ") + k + QStringLiteral("asiakas.zoc")));
    }
    QMap<QString, QByteArray> jalkeen = tiedostot(firma);
    jalkeen.remove(QStringLiteral("muunnett.oma"));
    EXPECT_EQ(jalkeen, ennen);
    const QStringList loki = vb::readLines(firma + QStringLiteral("muunnett.oma"));
    // The two runs write the same log in the source folder. Six lines mean that one run's log is
    // there whole, not two logs joined or mixed.
    ASSERT_EQ(loki.size(), 6) << loki.join(u'|').toStdString();
    const QStringList avaimet = {QStringLiteral("TÄMÄON = "), QStringLiteral("LÄHDEHAKEMISTO = "), QStringLiteral("KOHDEHAKEMISTO = "),
                                 QStringLiteral("PÄIVÄMÄÄRÄ = "), QStringLiteral("KELLO = "), QStringLiteral("TILA = ")};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(loki[i].startsWith(avaimet[i])) << loki[i].toStdString();
    // Either run may have written last, so the target in the log may be euroA or euroB, but it has
    // to be one of them.
    EXPECT_TRUE(kohteet.contains(loki[2].mid(avaimet[2].size())));
    EXPECT_EQ(loki[5], QStringLiteral("TILA = valmis"));
}

// A run killed (kill -9) at each of its steps: until the copy has its name
// the company list shows nothing of it, and once it has, it is whole. The
// next copy removes the work folder or lock the killed one left, also one
// of its own name.
TEST_F(EuroKopio, ARunKilledAtAnyStepLeavesNoHalfMadeCompanyAndTheNextCopyRemovesWhatItLeft)
{
    const char* const Tapettava = "KOLVEK_EUROKOPIO_TAPETTAVA";
    // Child branch. The variable holds the parent's program folder, and a second one names the
    // step at which to stop.
    if (qEnvironmentVariableIsSet(Tapettava)) {
        lapsenaKansiossa(qEnvironmentVariable(Tapettava));
        const QString pysahdy = qEnvironmentVariable("KOLVEK_EUROKOPIO_VAIHE");
        se_AsetaEurokopionVaiheKuuntelija([pysahdy](const QString& vaihe, const QString&) {
            if (vaihe != pysahdy)
                return;
            // Creates an empty marker file that tells the parent the step was reached; the
            // temporary object closes it at the end of the statement. The endless sleep then keeps
            // the run at this step until the kill.
            QFile(OhjelmaKansio + QStringLiteral("pysahtyi")).open(QIODevice::WriteOnly);
            for (;;)
                QThread::msleep(100);
        });
        kopioiNimella(QStringLiteral("firmeuro"), false);
        return;
    }
    luoMarkkayritys();
    const QMap<QString, QByteArray> ennen = tiedostot(firma);
    const QString merkki = ohjelmaKansio() + QStringLiteral("pysahtyi");
    // "kanta": one database converted, the others still in markkas.
    for (const QString& vaihe : {QStringLiteral("tiedosto"), QStringLiteral("kopioitu"), QStringLiteral("kanta"),
                                 QStringLiteral("muunnettu"), QStringLiteral("nimetty")}) {
        SCOPED_TRACE(vaihe.toStdString());
        // The checks of the previous round opened databases in this process; they are closed so
        // that the parent holds nothing while the child copies.
        jet::CloseAllDatabases();
        {
            const std::unique_ptr<QProcess> lapsi = kaynnistaLapsi(
                tamaTesti(), {{QString::fromLatin1(Tapettava), ohjelmaKansio()}, {QStringLiteral("KOLVEK_EUROKOPIO_VAIHE"), vaihe}});
            // Ends when the marker appears or the child has stopped by itself. In the second case
            // the next check fails and prints what the child wrote, instead of waiting for ever.
            while (!QFileInfo::exists(merkki) && lapsi->state() != QProcess::NotRunning)
                lapsi->waitForFinished(10);
            ASSERT_TRUE(QFileInfo::exists(merkki)) << lapsi->readAll().toStdString();
            lapsi->kill();
            ASSERT_TRUE(lapsi->waitForFinished(60000));
        }
        // Without this the next round would find the old marker and kill its child before it
        // reached the step.
        QFile::remove(merkki);
        const QString kohde = ohjelmaKansio() + QStringLiteral("firmeuro");
        // Once the folder has its final name the copy counts as made: it is listed and complete,
        // and only the lock file is left. At the earlier steps the data is still in the work
        // folder and the final name does not exist.
        if (vaihe == QLatin1String("nimetty")) {
            EXPECT_EQ(muutYritykset(), QStringList{kohde});
            onKokonainenEuroyritys(kohde);
            EXPECT_EQ(tyokansiot(), QStringList{QStringLiteral("~eurokopio-firmeuro.lock")});
        } else {
            EXPECT_EQ(muutYritykset(), QStringList());
            EXPECT_FALSE(QFileInfo::exists(kohde));
            EXPECT_TRUE(tyokansiot().contains(QStringLiteral("~eurokopio-firmeuro")));
        }
        // The log is not written at any of these steps, not even after the naming.
        EXPECT_FALSE(QFileInfo::exists(firma + QStringLiteral("muunnett.oma")));

        // After "nimetty" the name firmeuro is in use and another must be given. In the other
        // rounds the same name is used again, so the run meets the remains of its own namesake.
        const QString seuraava = vaihe == QLatin1String("nimetty") ? QStringLiteral("toinen") : QStringLiteral("firmeuro");
        kopioiNimella(seuraava, true);
        onKokonainenEuroyritys(ohjelmaKansio() + seuraava);
        EXPECT_EQ(tyokansiot(), QStringList());
        QMap<QString, QByteArray> jalkeen = tiedostot(firma);
        jalkeen.remove(QStringLiteral("muunnett.oma"));
        EXPECT_EQ(jalkeen, ennen);

        jet::CloseAllDatabases();
        // Each round starts from the same state: no copies and no log. The log must go too, or the
        // check that a killed run left none would fail in the next round.
        QDir(kohde).removeRecursively();
        QDir(ohjelmaKansio() + QStringLiteral("toinen")).removeRecursively();
        QFile::remove(firma + QStringLiteral("muunnett.oma"));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Runs one after another killed at moments chosen by their progress: the
// company list shows only whole euro companies, and the next copy leaves
// no work folder. KOLVEK_KATKAISUERAT asks for more kills.
TEST_F(EuroKopio, RunsKilledAtRandomMomentsNeverLeaveAHalfMadeCompanyInTheList)
{
    const char* const Kopioija = "KOLVEK_EUROKOPIOIJA";
    // Child branch: copies the company again and again under new names until it is killed.
    if (qEnvironmentVariableIsSet(Kopioija)) {
        lapsenaKansiossa(qEnvironmentVariable(Kopioija));
        const int alku = qEnvironmentVariableIntValue("KOLVEK_EUROKOPIO_ALKU");
        se_AsetaEurokopionVaiheKuuntelija([](const QString& vaihe, const QString&) {
            // One line for each step, flushed at once. Output to a pipe is buffered, and without
            // the flush the parent would see the steps late or lose them in the kill.
            std::printf("%s\n", vaihe.toUtf8().constData());
            std::fflush(stdout);
        });
        // Far more runs than the parent lets happen, so the child is still working when the kill
        // comes.
        for (int k = 0; k < 1000; ++k) {
            kopioiNimella(QStringLiteral("euro") + QString::number(alku + k), true);
            ASSERT_TRUE(raportit.isEmpty());
        }
        return;
    }
    luoMarkkayritys();
    const int erat = qEnvironmentVariableIsSet("KOLVEK_KATKAISUERAT") ? qEnvironmentVariableIntValue("KOLVEK_KATKAISUERAT")
                                                                      : 3;
    // A run tells of each of the company's six files, its three databases
    // and its three steps.
    const int vaiheitaAjossa = 12;
    for (int era = 0; era < erat; ++era) {
        SCOPED_TRACE("erä " + std::to_string(era));
        jet::CloseAllDatabases();
        const std::unique_ptr<QProcess> lapsi =
            kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Kopioija), ohjelmaKansio()},
                                         {QStringLiteral("KOLVEK_EUROKOPIO_ALKU"), QString::number(1000 * era)}});
        ASSERT_TRUE(lapsi->waitForStarted(120000));
        // From 1 to 36 lines, which spreads the kill over about three runs of the child. The
        // generator is not seeded here, so each execution of the test picks other moments.
        const int rivit = 1 + int(QRandomGenerator::global()->bounded(3 * vaiheitaAjossa));
        QByteArray tuloste;
        // Output may arrive in parts of lines or several lines at a time, so the line ends are
        // counted over everything received. Two minutes without output ends the waiting, and the
        // check below then fails with the text so far.
        while (tuloste.count('\n') < rivit) {
            tuloste += lapsi->readAll();
            if (tuloste.count('\n') < rivit && !lapsi->waitForReadyRead(120000))
                break;
        }
        tuloste += lapsi->readAll();
        ASSERT_GE(tuloste.count('\n'), rivit) << tuloste.toStdString();
        lapsi->kill();
        ASSERT_TRUE(lapsi->waitForFinished(120000));
        // Confirms that the child died from the kill. A child that had ended by itself would not
        // have tested an interrupted run.
        ASSERT_EQ(lapsi->exitStatus(), QProcess::CrashExit) << (tuloste + lapsi->readAll()).toStdString();
        // Copies finished before the kill may be listed, and each has to be complete. An empty
        // list is accepted too, as the first run may have been the one cut.
        for (const QString& kansio : muutYritykset())
            onKokonainenEuroyritys(kansio);
    }
    // A lock file the kills left, empty or not, is taken at once.
    kopioiNimella(QStringLiteral("viimeinen"), true);
    onKokonainenEuroyritys(ohjelmaKansio() + QStringLiteral("viimeinen"));
    EXPECT_EQ(tyokansiot(), QStringList());
    EXPECT_TRUE(raportit.isEmpty());
}

// Another program in the middle of a save into a database of the company
// while the copy runs: the copy cannot be made now. The user is told so,
// nothing is left in the program folder and the company is as it was.
TEST_F(EuroKopio, ASecondProgramWritingTheSourceStopsTheCopyWithAMessageAndLeavesNoFolder)
{
    const char* const Kirjoittaja = "KOLVEK_EUROKOPIO_KIRJOITTAJA";
    if (qEnvironmentVariableIsSet(Kirjoittaja)) {
        jet::Database kanta = jet::OpenDatabase(qEnvironmentVariable(Kirjoittaja));
        // The row is inserted but not committed, so the child holds its write on the database
        // while the parent tries to copy. Returning without a commit drops the row, which the
        // comparison of the files at the end depends on.
        jet::Transaction tapahtuma(kanta);
        kanta.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero, Loppusumma) VALUES ('106', 50)"));
        std::printf("kirjoittaa\n");
        std::fflush(stdout);
        // The parent never writes; the end of input means it is done.
        std::getchar();
        return;
    }
    luoMarkkayritys();
    const QMap<QString, QByteArray> ennen = tiedostot(firma);
    // Done before the child starts, so that the parent has no database open when the child takes
    // the file.
    jet::CloseAllDatabases();
    const QString zeb = firma + QStringLiteral("2007.zeb");
    const std::unique_ptr<QProcess> lapsi = kaynnistaLapsi(tamaTesti(), {{QString::fromLatin1(Kirjoittaja), zeb}});
    QByteArray tuloste;
    // The copy may start only after the child has said that its insert is in progress; otherwise
    // the run could copy the file before it is held.
    while (!tuloste.contains("kirjoittaa\n") && lapsi->waitForReadyRead(120000))
        tuloste += lapsi->readAll();
    ASSERT_TRUE(tuloste.contains("kirjoittaa\n")) << tuloste.toStdString();

    odotaKysymykset();
    vastaaKansio(QStringLiteral("firmeuro"), QStringLiteral("firmeuro"));
    forms::seams::expectMessage(QStringLiteral("Laskutusaineistoa ei kopioitu euroiksi: tiedostoa\n") + zeb +
                                QStringLiteral("\nei voi nyt kopioida, koska toinen ohjelma käyttää sitä.\n\n"
                                               "Yritä uudelleen, kun muut ohjelmat eivät käytä yrityksen tiedostoja."));
    KopioiEuroiksiNyt();
    // Closing the channel is the end of input the child waits for in getchar; after that it can
    // leave its transaction and finish.
    lapsi->closeWriteChannel();
    odotaLoppuun(*lapsi);

    const forms::seams::ShownBox viesti = forms::seams::shownBoxes().back();
    EXPECT_EQ(viesti.title, QStringLiteral("Laskutusaineiston kopiointi euroiksi"));
    EXPECT_EQ(viesti.buttons, forms::vbExclamation);
    EXPECT_TRUE(raportit.isEmpty());
    // Hidden entries are included, so a forgotten lock or work folder would show up here as a
    // third name.
    EXPECT_EQ(QDir(ohjelmaKansio()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("firma"), QStringLiteral("yritys")}));
    EXPECT_EQ(tiedostot(firma), ennen);
}

// A database of the company this program holds itself (a card written but
// not committed, or the field renaming's write hold) stops the copy with
// the message, and the copy's look at the file keeps the program's lock:
// another workstation's write still waits, and the holder's commit is whole.
TEST_F(EuroKopio, ADatabaseTheProgramHoldsStopsTheCopyWithItsLockKept)
{
    // The helper starts this test again as its child process, and everything below belongs to the
    // parent.
    if (ToinenKirjoittaja::lapsena())
        return;
    luoMarkkayritys();
    jet::CloseAllDatabases();
    const QString zoc = firma + QStringLiteral("asiakas.zoc");
    // The copy's own wait for the lock this program holds.
    jet::sql::Connection::setBusyTimeout(200);
    ToinenKirjoittaja toinen;
    for (const bool muutos : {true, false}) {
        SCOPED_TRACE(muutos ? "a card not yet committed" : "a write hold");
        // The second workstation has its own insert ready before the lock is taken; kirjoita()
        // tries it later.
        toinen.avaa(zoc, QStringLiteral("INSERT INTO Asiakkaat (Nimi) VALUES ('toinen')"));
        testtuki::OmaPito pito(zoc, muutos, QStringLiteral("INSERT INTO Asiakkaat (Nimi) VALUES ('oma')"));
        odotaKysymykset();
        vastaaKansio(QStringLiteral("firmeuro"), QStringLiteral("firmeuro"));
        forms::seams::expectMessage(QStringLiteral("Laskutusaineistoa ei kopioitu euroiksi: tiedostoa\n") + zoc +
                                    QStringLiteral("\nei voi nyt kopioida, koska toinen ohjelma käyttää sitä.\n\n"
                                                   "Yritä uudelleen, kun muut ohjelmat eivät käytä yrityksen "
                                                   "tiedostoja."));

        KopioiEuroiksiNyt();

        // Tried after the run but before the release. If the copy had dropped the program's lock
        // while looking at the file, this write would have gone through instead of waiting.
        EXPECT_EQ(toinen.kirjoita(), ToinenKirjoittaja::Odotti);
        pito.paasta();
        // The card of the first round, committed; nobody else's.
        EXPECT_EQ(arvo(zoc, QStringLiteral("SELECT Count(*) FROM Asiakkaat")), 2);
        jet::CloseAllDatabases();
    }
    jet::sql::Connection::setBusyTimeout(3000);
    EXPECT_TRUE(raportit.isEmpty());
}

// The window only looks at the name: one another program takes before the
// run holds it is refused then, and the window asks again.
TEST_F(EuroKopio, ANameTakenAfterTheWindowAcceptedItIsAskedForAgain)
{
    luoMarkkayritys();
    // Counts the openings of the window. The driver captures it by reference, which works because
    // the run ends before this test method does.
    int kerta = 0;
    forms::seams::expectMessage(QStringLiteral("Kopioidaanko laskutusaineisto nyt euroiksi?"), forms::vbYes);
    forms::seams::setModalDriver(QStringLiteral("frmKysyEuroHakemisto"), [&](forms::Form& f) {
        auto& ikkuna = static_cast<frmKysyEuroHakemisto&>(f);
        ikkuna.txtEuroHakemisto->setText(kerta++ == 0 ? QStringLiteral("firmeuro") : QStringLiteral("toinen"));
        ikkuna.cmdOK->click();
        // The click has just accepted the free name, and the folder appears before the run can
        // take it, as if another program had made it. The counter is already 1 here, because it
        // was raised while the name was chosen.
        if (kerta == 1)
            QDir().mkpath(ohjelmaKansio() + QStringLiteral("firmeuro"));
    });
    // Comes between the first and the second question: the refusal is shown, the window opens
    // again, and the run goes on with the new name.
    forms::seams::expectMessage(QStringLiteral("Hakemisto on jo olemassa. Anna hakemistolle toinen nimi."));
    forms::seams::expectMessage(QStringLiteral(" ja muunnetaan se euroiksi."), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Muunnettu!"));
    KopioiEuroiksiNyt();
    EXPECT_EQ(kerta, 2);
    onKokonainenEuroyritys(ohjelmaKansio() + QStringLiteral("toinen"));
    // The folder made by the other program is still empty, so the refused attempt wrote nothing
    // into it.
    EXPECT_TRUE(QDir(ohjelmaKansio() + QStringLiteral("firmeuro")).isEmpty());
    EXPECT_EQ(tyokansiot(), QStringList());
}

} // namespace
