// The sibling program's ledger file added to the ledger from the ledger
// main window's "Yhdistä &Pindera-reskontra...".

#include "payments/imports/sisarreskontra.h"

#include "invoicing/database/laskutuskanta.h"
#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/codepage.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/settings/rsperustiedot.h"
#include "support/kaksiohjelmaa.h"
#include "support/laskutuskantatesti.h"
#include "support/ohjelmatesti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <sqlite3.h>
#include <utility>

using namespace kolvek;
using testtuki::KaksiOhjelmaa;

namespace {

using Kentat = QList<std::pair<int, QString>>;

// One record: its 480 characters blank but for the fields given at their
// positions (from 1), in the OEM code page, after four bytes that are no
// text of the record.
QByteArray tietue(const Kentat& kentat)
{
    QString teksti(480, u' ');
    for (const auto& kentta : kentat)
        teksti.replace(kentta.first - 1, kentta.second.size(), kentta.second);
    return QByteArray("\x01\xff\x00\x7f", 4) + vb::encode(teksti, vb::CodePage::Oem850);
}

// The file: a header the import does not read, then the records.
QByteArray tiedosto(const QList<QByteArray>& tietueet)
{
    QByteArray tavut("PIN\x00\x02", 5);
    for (const QByteArray& t : tietueet)
        tavut += t;
    return tavut;
}

// An invoice of the sibling program, its history row, and another invoice.
// The dates of the first: valid, blank, valid, valid, and one past the
// month's end; the second invoice's due date is no date at all.
QList<QByteArray> kolmeTietuetta()
{
    return {
        tietue({{1, "2"}, {2, "1001"}, {11, "S00001"}, {19, "00000123"}, {27, "12345"}, {47, "01.02.24"},
                {55, "T1"}, {69, "    100,00"}, {79, "15.02.24"}, {87, "  1 234,50"}, {97, "    234,50"},
                {107, " 1"}, {109, "20.02.24"}, {117, "   1000,00"}, {182, "32.01.24"}, {199, "Osamaksu"},
                {279, "Mäkinen Öljy Oy"}, {353, "Åvägen 1"}, {473, "K9"}}),
        tietue({{1, "4"}, {2, "1001"}, {19, "00000123"}, {47, "01.02.24"}, {87, "  1 234,50"},
                {97, "   1234,50"}, {279, "Mäkinen Öljy Oy"}}),
        tietue({{1, "1"}, {2, "1002"}, {19, "00000124"}, {47, "1.3.2024"}, {79, "maaliskuu"}, {87, "      50,5"},
                {97, "      50,5"}, {279, "Öberg Åsa"}}),
    };
}

// The ledger main window of a company's billing database, inside the
// program's main window, whose dialog the import asks with.
class Sisarreskontra : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        TilapaisKansio = tilapaisKansio();
        QDir::setCurrent(yritysKansio());
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("laskut.zeb");
        ReskontraTietokanta = LaskutusTietokannanPolku;
        ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
        LuoOletusRsPerustiedot();
        se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                       QStringLiteral("15.3.2025"));
        forms::get<frmMDI>().Show();
        NaytaAvoimetLaskut.aseta(&NaytaAvoimetLaskutNyt);
        se_KytkeSisarreskontra();
        NykyinenIstunto = QStringLiteral("14.3.2025 9:00:00");
    }

    void TearDown() override
    {
        if (forms::Form* f = forms::findForm(QStringLiteral("frmAvoimetLaskut")))
            forms::Unload(f);
        OhjelmaTesti::TearDown();
    }

    static frmAvoimetLaskut& ikkuna() { return forms::get<frmAvoimetLaskut>(); }
    static void nayta() { NaytaAvoimetLaskutNyt(); }

    // A ledger row of the company's own, open.
    static void avoin(const QString& laskuntunniste, const QString& tunniste, const QString& numero)
    {
        jet::OpenDatabase(ReskontraTietokanta)
            .Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                    "Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk]) "
                                    "VALUES (?, ?, '1', '1001', ?, '1.3.2025', '15.3.2025', 500, 500)"),
                     {laskuntunniste, tunniste, numero});
    }

    static QStringList reskontra(const QStringList& sarakkeet)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        const QStringList tulos = testtuki::rivit(kanta, QStringLiteral("Reskontra"), sarakkeet);
        kanta.Close();
        return tulos;
    }

    // The file written into the company folder.
    QString kirjoita(const QByteArray& tavut, const QString& nimi = QStringLiteral("reskntra.rek"))
    {
        const QString polku = yritysKansio() + nimi;
        kirjoitaTiedosto(polku, tavut);
        return polku;
    }

    // The main window's menu item, the file chosen in its dialog.
    void tuo(const QString& polku)
    {
        forms::seams::nextFile(polku);
        ikkuna().mnuTiedostoYhdistaPinderaReskontra->choose();
    }

    // Ends every insert of the invoice number into the ledger with an error
    // from the file itself.
    static void estaLisays(const char* laskunnumero)
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(ReskontraTietokanta).constData(), &h), SQLITE_OK);
        const std::string sql = std::string("CREATE TRIGGER esto BEFORE INSERT ON Reskontra WHEN NEW.Laskunnumero = '")
                                + laskunnumero + "' BEGIN SELECT RAISE(ABORT, 'esto'); END";
        EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }

    QStringList tunnisteet() { return reskontra({"Reskontratunniste", "Laskuntunniste", "Laskunnumero"}); }
};

} // namespace

TEST_F(Sisarreskontra, ThreeRecordsAddThreeRowsAsTheyStandAndAnInvoiceKeepsItsHistoryButNotTheLedgersNumber)
{
    // The ledger's own invoice 00000123 is another invoice than the file's.
    avoin(QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("00000123"));
    nayta();
    tuo(kirjoita(tiedosto(kolmeTietuetta())));

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    const forms::seams::DialogShown d = forms::seams::dialogsShown().last();
    EXPECT_EQ(d.kind, QStringLiteral("open"));
    EXPECT_EQ(d.title, QStringLiteral("Yhdistä Pindera-reskontra"));
    EXPECT_EQ(d.filter, QStringLiteral("Pindera-kortistot (*.rek)|*.rek||"));
    EXPECT_EQ(d.initDir, ohjelmaKansio());
    EXPECT_EQ(d.fileName, QStringLiteral("reskntra.rek"));
    EXPECT_EQ(d.defaultExt, QStringLiteral("rek"));
    EXPECT_EQ(d.flags, 4100);

    // One new invoice identifier for the invoice and its history row, above
    // every one the ledger holds; another for the second invoice.
    EXPECT_EQ(tunnisteet(), (QStringList{"9|7|00000123", "10|8|00000123", "11|8|00000123", "12|9|00000124"}));

    // Every text as it stands in the file, blanks included.
    const auto t = [](const char* teksti, int leveys) { return QString::fromUtf8(teksti).leftJustified(leveys); };
    const QString istunto = QStringLiteral("14.3.2025 9:00:00|");
    EXPECT_EQ(reskontra({"Istunto", "Tila", "Asiakasnumero", "Suorituksen istunto", "Viitenumero",
                         "Laskun tositenumero", "Viimeisin suoritus numero", "Asiakkaan nimi", "Asiakkaan osoite",
                         "Vapaa teksti", "Korkolasku numero", "Korkoprosentti"})
                  .mid(1),
              (QStringList{
                  istunto + "2|1001|S00001|" + t("12345", 20) + "|T1    | 1|" + t("Mäkinen Öljy Oy", 37) + "|"
                      + t("Åvägen 1", 37) + "|" + t("Osamaksu", 80) + "|K9      |Null",
                  istunto + "4|1001|      |" + t("", 20) + "|      |  |" + t("Mäkinen Öljy Oy", 37) + "|" + t("", 37)
                      + "|" + t("", 80) + "|        |Null",
                  istunto + "1|1002|      |" + t("", 20) + "|      |  |" + t("Öberg Åsa", 37) + "|" + t("", 37) + "|"
                      + t("", 80) + "|        |Null",
              }));
    // Dates only where the characters form one; amounts as typed amounts.
    EXPECT_EQ(reskontra({"Laskun pvm", "Kassa-ale pvm", "Eräpäivä", "Viimeisin suorituspäivä", "Karhupäivä",
                         "Kassa-mk", "Laskutettu mk", "Avoinna mk", "Viimeisin suoritus mk", "Suoritusta mk"})
                  .mid(1),
              (QStringList{"01.02.24|Null|15.02.24|20.02.24|Null|100|1234,5|234,5|1000|0",
                           "01.02.24|Null|Null|Null|Null|0|1234,5|1234,5|0|0",
                           "1.3.2024|Null|Null|Null|Null|0|50,5|50,5|0|0"}));

    // The open-invoices view was built again and shows the imported invoice.
    QStringList nakyvat;
    jet::Recordset rs = ikkuna().datAvoimetLaskut->Recordset();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        nakyvat << rs(QStringLiteral("zReskontratunniste")).Value().toStringOr();
    EXPECT_TRUE(nakyvat.contains(QStringLiteral("10"))) << nakyvat.join(u',').toStdString();
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("sisarreskontra")); !k.isEmpty())
        forms::get<frmMDI>().grab().save(k + QStringLiteral("avoimet.png"));
}

TEST_F(Sisarreskontra, ImportingTwiceAddsEveryRowTwiceEachImportAnInvoiceOfItsOwn)
{
    nayta();
    const QString polku = kirjoita(tiedosto(kolmeTietuetta()));
    tuo(polku);
    tuo(polku);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(tunnisteet(), (QStringList{"1|1|00000123", "2|1|00000123", "3|2|00000124", "4|3|00000123",
                                         "5|3|00000123", "6|4|00000124"}));
}

TEST_F(Sisarreskontra, AnErrorInTheLastRecordAddsNothingAndIsReported)
{
    avoin(QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("1"));
    nayta();
    estaLisays("00000124");
    tuo(kirjoita(tiedosto(kolmeTietuetta())));

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("315|RsTiedosto|YhdistaPinderaReskontra"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_EQ(tunnisteet(), (QStringList{"9|7|1"}));
}

// An amount beyond any number (a damaged file) refuses the file whole,
// naming its record and field: nothing is added and nothing reported;
// before, the import ended in an error report.
TEST_F(Sisarreskontra, AnAmountBeyondAnyNumberRefusesTheFileNamingItsRecordAndField)
{
    avoin(QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("1"));
    nayta();
    const QList<QByteArray> kolme = kolmeTietuetta();
    const QByteArray neljas = tietue({{1, "1"}, {2, "1003"}, {19, "00000125"}, {87, "    1E+309"}});
    const struct {
        const char* nimi;
        QList<QByteArray> tietueet;
        const char* vika;
    } tapaukset[] = {
        {"the last record", {kolme[0], kolme[1], kolme[2], neljas},
         "tietueen 4 kenttä Laskutettu mk on liian suuri luvuksi: \"1E+309\""},
        {"a negative one with a decimal comma",
         {tietue({{1, "1"}, {19, "00000125"}, {69, "-1,8E+308"}}), kolme[2]},
         "tietueen 1 kenttä Kassa-mk on liian suuri luvuksi: \"-1,8E+308\""},
        {"blanks inside", {kolme[0], tietue({{1, "1"}, {159, " 1 E 400"}})},
         "tietueen 2 kenttä Kassa-alea mk on liian suuri luvuksi: \"1 E 400\""},
        {"the first of two fields", {kolme[0], tietue({{97, "9E999"}, {133, "9E999"}}), neljas},
         "tietueen 2 kenttä Avoinna mk on liian suuri luvuksi: \"9E999\""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = kirjoita(tiedosto(t.tietueet));
        forms::seams::expectMessage(QStringLiteral("Tiedoston ") + polku + u' ' + QString::fromUtf8(t.vika) +
                                    QStringLiteral(".\nTiedosto voi olla vioittunut. "
                                                   "Reskontraan ei lisätty mitään."));
        tuo(polku);
        EXPECT_EQ(tunnisteet(), QStringList{"9|7|1"});
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    EXPECT_TRUE(raportit.isEmpty());
    const forms::seams::ShownBox ruutu = forms::seams::shownBoxes().last();
    EXPECT_EQ(ruutu.title, QStringLiteral("Yhdistä Pindera-reskontra"));
    EXPECT_EQ(ruutu.buttons, forms::vbExclamation);
}

// An amount past what the program holds as money refuses the file whole
// as well, naming its record and field; before, it was stored as it stood.
TEST_F(Sisarreskontra, AnAmountPastTheMoneyRangeRefusesTheFileNamingItsRecordAndField)
{
    avoin(QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("1"));
    nayta();
    const QList<QByteArray> kolme = kolmeTietuetta();
    const struct {
        int kohta;
        const char* kentta;
        const char* summa;
    } tapaukset[] = {
        {87, "Laskutettu mk", "1E300"},  {97, "Avoinna mk", "-1E300"},    {117, "Viimeisin suoritus mk", "9.9E307"},
        {69, "Kassa-mk", "1E16"},        {143, "Ylikorkoa mk", "1,5D300"}, {159, "Kassa-alea mk", "-9.2234E14"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.summa);
        const QString summa = QString::fromLatin1(t.summa).rightJustified(10);
        const QString polku =
            kirjoita(tiedosto({kolme[0], kolme[1], tietue({{1, "1"}, {19, "00000125"}, {t.kohta, summa}}), kolme[2]}));
        forms::seams::expectMessage(QStringLiteral("Tiedoston ") + polku + QStringLiteral(" tietueen 3 kenttä ")
                                    + QString::fromLatin1(t.kentta) + QStringLiteral(" on liian suuri rahamääräksi: \"")
                                    + QString::fromLatin1(t.summa)
                                    + QStringLiteral("\". Rahamäärät saavat olla enintään 922 337 203 685 477.\n"
                                                     "Tiedosto voi olla vioittunut. Reskontraan ei lisätty mitään."));
        tuo(polku);
        EXPECT_EQ(tunnisteet(), QStringList{"9|7|1"});
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Sisarreskontra, ACancelledDialogChangesNothing)
{
    nayta();
    forms::seams::nextCancel();
    ikkuna().mnuTiedostoYhdistaPinderaReskontra->choose();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(tunnisteet().isEmpty());
}

// A header without records adds nothing, and a DOS end-of-file mark after
// the last record carries nothing: neither is a damaged file.
TEST_F(Sisarreskontra, TheHeaderAloneAndAnEndMarkAfterTheLastRecordAreWholeFiles)
{
    nayta();
    tuo(kirjoita(tiedosto({})));
    EXPECT_TRUE(tunnisteet().isEmpty());
    tuo(kirjoita(tiedosto({kolmeTietuetta()[0]}) + "\x1a"));
    EXPECT_EQ(tunnisteet(), QStringList{"1|1|00000123"});
    EXPECT_TRUE(raportit.isEmpty());
}

// A file whose length is not the header and whole records (a copy cut
// short) is refused whole with a message naming the short record; before,
// its last record was dropped without a word and the rest imported.
TEST_F(Sisarreskontra, AFileNotOfWholeRecordsIsRefusedWholeNamingTheShortRecord)
{
    avoin(QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("1"));
    nayta();
    const QList<QByteArray> kolme = kolmeTietuetta();
    const struct {
        const char* nimi;
        QByteArray tavut;
        const char* vika;
    } tapaukset[] = {
        {"cut by three bytes", tiedosto(kolme).chopped(3), "tietue 3 on vajaa: 481 tavua"},
        {"a record's first bytes", tiedosto({kolme[0]}) + kolme[2].left(10), "tietue 2 on vajaa: 10 tavua"},
        {"two end marks", tiedosto({kolme[0]}) + "\x1a\x1a", "tietue 2 on vajaa: 2 tavua"},
        {"a cut header", QByteArray("PIN"), nullptr},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = kirjoita(t.tavut);
        const QString vika = t.vika ? QStringLiteral("Tiedoston ") + polku + u' ' + QString::fromUtf8(t.vika) +
                                          QStringLiteral(", kun kokonainen tietue on 484 tavua.")
                                    : QStringLiteral("Tiedosto ") + polku +
                                          QStringLiteral(" on vain 3 tavua: siitä puuttuu otsakekin.");
        forms::seams::expectMessage(vika +
                                    QStringLiteral("\nTiedosto on ehkä katkennut. Reskontraan ei lisätty mitään."));
        tuo(polku);
        EXPECT_EQ(tunnisteet(), QStringList{"9|7|1"});
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    EXPECT_TRUE(raportit.isEmpty());
    const forms::seams::ShownBox ruutu = forms::seams::shownBoxes().last();
    EXPECT_EQ(ruutu.title, QStringLiteral("Yhdistä Pindera-reskontra"));
    EXPECT_EQ(ruutu.buttons, forms::vbExclamation);
}

// Two workstations import the same file into one ledger at once: every row
// has an identifier of its own, and an invoice's identifier joins only the
// rows of the import that added it.
// The company folder typed in capitals for its folder in small letters (the
// quick start takes it as typed): the identifiers are searched through the
// import's own connection, which sees the rows added before them.
TEST_F(Sisarreskontra, AFolderSpelledInCapitalsGivesEachRowItsOwnIdentifierAndEachInvoiceItsOwnDocument)
{
    constexpr int Laskut = 100;
    YritysKansio = ohjelmaKansio() + QStringLiteral("YRITYS/");
    ReskontraTietokanta = YritysKansio + QStringLiteral("laskut.zeb");
    LaskutusTietokannanPolku = ReskontraTietokanta;
    ASSERT_FALSE(QFileInfo::exists(ReskontraTietokanta));
    avoin(QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("00000001"));
    QList<QByteArray> tietueet;
    for (int i = 1; i <= Laskut; ++i) {
        const QString numero = QString::number(i).rightJustified(8, u'0');
        tietueet << tietue({{1, "2"}, {19, numero}, {97, "10"}}) << tietue({{1, "4"}, {19, numero}, {97, "5"}});
    }
    nayta();
    tuo(kirjoita(tiedosto(tietueet)));
    EXPECT_TRUE(raportit.isEmpty());

    // Rows 10, 11, ... in the file's order; the invoices 8, 9, ... each
    // with its two rows.
    QStringList odotetut{QStringLiteral("9|7|00000001")};
    for (int i = 0; i < 2 * Laskut; ++i)
        odotetut << QStringLiteral("%1|%2|%3").arg(10 + i).arg(8 + i / 2).arg(QString::number(i / 2 + 1).rightJustified(8, u'0'));
    EXPECT_EQ(tunnisteet(), odotetut);
}

TEST_F(Sisarreskontra, TwoProgramsImportingAtOnceTakeIdentifiersOfTheirOwn)
{
    constexpr int Laskut = 40;
    const QString yhteinen = QStringLiteral("yhteinen.zeb");
    if (KaksiOhjelmaa::lapsena()) {
        ReskontraTietokanta = KaksiOhjelmaa::kansio() + yhteinen;
        NykyinenIstunto = KaksiOhjelmaa::rooli();
        nayta();
        KaksiOhjelmaa::lahtoviiva();
        tuo(KaksiOhjelmaa::kansio() + QStringLiteral("reskntra.rek"));
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    ReskontraTietokanta = yritysKansio() + yhteinen;
    ASSERT_TRUE(LuoSaveTietokantaNyt(ReskontraTietokanta));
    QList<QByteArray> tietueet;
    for (int i = 1; i <= Laskut; ++i) {
        const QString numero = QString::number(i).rightJustified(8, u'0');
        tietueet << tietue({{1, "4"}, {19, numero}, {97, "10"}}) << tietue({{1, "2"}, {19, numero}, {97, "5"}});
    }
    kirjoita(tiedosto(tietueet));
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();

    const QStringList rivit = reskontra({"Reskontratunniste", "Laskuntunniste", "Istunto", "Laskunnumero"});
    ASSERT_EQ(rivit.size(), 4 * Laskut);
    QSet<QString> rivitunnisteet;
    QHash<QString, QStringList> laskuittain;
    for (const QString& r : rivit) {
        const QStringList osat = r.split(u'|');
        rivitunnisteet << osat[0];
        laskuittain[osat[1]] << osat[2] + u'|' + osat[3];
    }
    EXPECT_EQ(rivitunnisteet.size(), rivit.size());
    EXPECT_EQ(laskuittain.size(), 2 * Laskut);
    for (auto it = laskuittain.cbegin(); it != laskuittain.cend(); ++it) {
        ASSERT_EQ(it.value().size(), 2) << it.key().toStdString();
        EXPECT_EQ(it.value()[0], it.value()[1]) << it.key().toStdString();
    }
}
