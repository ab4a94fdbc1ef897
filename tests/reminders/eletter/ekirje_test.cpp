// The e-letter file's shared records, conversion and file writer, and the
// options every e-letter dialog carries: defaults, state files without the
// password, the after-file action and the hints.

#include "reminders/eletter/ekirje.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace kolvek;

namespace {

// A bare form around the shared e-letter options. Each dialog kind gets its own type and its own
// form name, so forms of different kinds can be open side by side in one test.
template <eKirjeDialogi L>
class frmEkirjeKoe : public forms::Form {
public:
    eKirjeValinnat v;
    forms::TextBox* txtRivi;
    frmEkirjeKoe() : Form(QStringLiteral("frmEkirjeKoe") + QString::number(int(L))), v(*this, L)
    {
        txtRivi = new forms::TextBox(client(), QStringLiteral("txtRivi"));
        txtRivi->setMaxLength(94);
        // Typing in this box shows its length against the limit of 94, for example "Rivin pituus
        // 56/94".
        v.kytkeRivinPituus(*txtRivi);
        // The options report how far down they reach, and the hint, the text box and the height of
        // the form are placed from that. A change in the options' layout moves the rest along.
        const int ala = v.asettele(120, 120);
        v.asetteleVinkki(120, ala + 120, 6400, 1100);
        txtRivi->move(120, ala + 1300, 6400, 315);
        setClientSize(6700, ala + 1800);
    }
};

// A missing file and an empty one both give an empty array. Where the difference matters, check
// the folder listing or the file's existence as well.
QByteArray lue(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content and writes the bytes as given, so line ends must be spelled out as
// \r\n. A failed ASSERT_TRUE only leaves this helper; the calling test goes on.
void kirjoita(const QString& polku, const QByteArray& sisalto)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sisalto);
}

// What one line becomes in the file.
QByteArray tiedostoksi(const QString& polku, const QString& rivi)
{
    {
        // The inner block ends the writer's life before the file is read back. Without valmis()
        // the new content would not take the place of the old file.
        EplTiedosto t(polku);
        t.avaa();
        t.rivi(rivi);
        t.valmis();
    }
    return lue(polku);
}

// State files go to the company folder and TESTI.EPL straight into the temporary folder. The tests
// can therefore list the files of the temporary folder and expect TESTI.EPL alone.
class Ekirje : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
    }
    QString epl() const { return tilapaisKansio() + QStringLiteral("TESTI.EPL"); }
};

// The dialog opened in the company, its customer id (and password, when
// given) typed and the run started, then closed: what it offered in the
// password box and the header the run writes.
template <eKirjeDialogi L>
QString ajaYrityksessa(const QString& kansio, const QString& tunnus, const QString* salasana, QString& tarjottu)
{
    // Changing this global is the whole change of company. It comes before lueTila(), which reads
    // the state file and the remembered password by it.
    YritysKansio = kansio;
    auto& f = forms::get<frmEkirjeKoe<L>>();
    f.v.lueTila();
    // Taken before anything is typed, so it holds only what the dialog itself offers.
    tarjottu = f.v.txtSalasana->text();
    f.v.txtAsiakastunnus->setText(tunnus);
    if (salasana)
        f.v.txtSalasana->setText(*salasana);
    // Saving is also what puts the password in memory for the next time the dialog opens in this
    // company.
    f.v.tallennaTila();
    // The header is formed from the boxes, so it has to be read before the form is unloaded.
    const QString otsikko = f.v.EPL1();
    forms::Unload(f);
    return otsikko;
}

// One session: a run in company A, "Vaihda yritys" to B, a run there
// without typing a password, and back to A.
template <eKirjeDialogi L>
void salasanaYrityksittain(const QString& a, const QString& b)
{
    const QString aaaa = QStringLiteral("AAAA");
    QString tarjottu;
    // The first 14 characters are the record name (4), the customer id (6) and the password (4).
    // What was offered in this first run is not checked.
    EXPECT_EQ(ajaYrityksessa<L>(a, QStringLiteral("ALFA01"), &aaaa, tarjottu).left(14),
              QStringLiteral("EPL1ALFA01AAAA"));
    const QString otsikko = ajaYrityksessa<L>(b, QStringLiteral("BETA01"), nullptr, tarjottu);
    EXPECT_EQ(tarjottu, QString());
    // The four blanks after BETA01 are the password's place: the header stays in position even
    // without a password.
    EXPECT_EQ(otsikko.left(15), QStringLiteral("EPL1BETA01    0"));
    // Nothing is typed here either, so AAAA can only come from what was remembered for company A.
    ajaYrityksessa<L>(a, QStringLiteral("ALFA01"), nullptr, tarjottu);
    EXPECT_EQ(tarjottu, aaaa);
}

} // namespace

TEST(EkirjeTietueet, HeaderIsEightyCharactersByPositionWhateverTheBoxesHold)
{
    struct Tapaus {
        const char *tunnus, *salasana, *palvelu, *luokka, *yhteys, *odotettu;
    };
    // Counted from 0, the id is at 4-9, the password at 10-13, the service option at 15, the class
    // at 19 and the contact text at 40-79. Short values are filled with blanks and long ones cut:
    // in the last case "salasana" becomes "sala", "TJ" becomes "T", "12" becomes "1" and the
    // 43-character contact text loses its XYZ.
    const Tapaus tapaukset[] = {
        {"123456", "abcd", "T", "1", "Oy Testi/09-123",
         "EPL1123456abcd0TT001S  0                Oy Testi/09-123                         "},
        // A 7-character id is cut to 6; empty service option and class give a blank.
        {"1234567", "ab", "", "", "", "EPL1123456ab  0 T00 S  0                                                        "},
        {"", "salasana", "TJ", "12", "1234567890123456789012345678901234567890XYZ",
         "EPL1      sala0TT001S  0                1234567890123456789012345678901234567890"},
    };
    for (const Tapaus& t : tapaukset) {
        const QString r = fe_EPL1(QString::fromUtf8(t.tunnus), QString::fromUtf8(t.salasana),
                                  QString::fromUtf8(t.palvelu), QString::fromUtf8(t.luokka), QString::fromUtf8(t.yhteys));
        EXPECT_EQ(r.size(), 80) << t.tunnus;
        EXPECT_EQ(r, QString::fromUtf8(t.odotettu));
    }
}

TEST(EkirjeTietueet, LetterRecordCarriesThePostalCodeInEightAndIsEightyCharacters)
{
    // A postcode shorter than its field, none at all, and one too long. The record must keep its
    // length in each case, or the fields after the postcode would move.
    for (const char* paikka : {"00100 HELSINKI", "", "123456789012 KAUKANA"}) {
        const QString r = fe_EPLK(QString::fromUtf8(paikka));
        EXPECT_EQ(r.size(), 80) << paikka;
        EXPECT_TRUE(r.startsWith(QStringLiteral("EPLKFI"))) << paikka;
        EXPECT_EQ(r.mid(14, 3), QStringLiteral("100"));
        EXPECT_EQ(r.mid(17), QString(63, u' '));
    }
    // Only the part before the first blank is used, filled up to eight characters; the twelve
    // digits of the next case are cut to eight.
    EXPECT_EQ(fe_EPLK(QStringLiteral("00100 HELSINKI")).mid(6, 8), QStringLiteral("00100   "));
    EXPECT_EQ(fe_EPLK(QStringLiteral("123456789012 KAUKANA")).mid(6, 8), QStringLiteral("12345678"));
    EXPECT_EQ(fe_EPLViivakoodi(QStringLiteral("4123")), QStringLiteral("EPLB128C8544123"));
    // The control character, the font character and the text are joined as they are. The trailing
    // blanks of the text must stay.
    EXPECT_EQ(fe_EPLrivi(eplohjaus::Tyhja1, '8', QStringLiteral("x  ")), QStringLiteral("08x  "));
}

TEST_F(Ekirje, EachCharacterSetWritesTheScandinavianLettersAsItsBytes)
{
    const QString teksti = QStringLiteral("åäöÅÄÖ Aeo 1 ");
    struct Tapaus {
        eKirjeMerkisto m;
        QByteArray tavut;
    };
    const Tapaus tapaukset[] = {
        // Code page 850; the trailing blank stays, so the length is kept.
        {eKirjeMerkisto::Ascii, QByteArray("\x86\x84\x94\x8F\x8E\x99 Aeo 1 ")},
        {eKirjeMerkisto::Ebcdic, QByteArray("\xD0\xC0\xCE[{| Aeo 1 ")},
        {eKirjeMerkisto::Iso8559, QByteArray("\xE5\xE4\xF6\xC5\xC4\xD6 Aeo 1 ")},
        {eKirjeMerkisto::Ei, QByteArray("\xE5\xE4\xF6\xC5\xC4\xD6 Aeo 1 ")},
    };
    for (const Tapaus& t : tapaukset) {
        // The conversion replaces characters one for one. A change in length would break the
        // padded lines and the positions in the records.
        const QString k = fe_eKirjeKoodaus(teksti, t.m);
        EXPECT_EQ(k.size(), teksti.size());
        // Checked from the file and not only from the string, because the bytes depend on both
        // steps: the conversion picks the character and the writer puts it out as one byte.
        EXPECT_EQ(tiedostoksi(epl(), k), t.tavut + "\r\n") << int(t.m);
    }
    EXPECT_EQ(tiedostoksi(epl(), fe_eKirjeKoodaus(QStringLiteral("Ä"), eKirjeMerkisto::Ascii)), QByteArray("\x8E\r\n"));
    // EBCDIC touches nothing but the six letters.
    const QString muut = QStringLiteral("[]{}|\\ éüÉ@#$");
    // An own "[" stays "[", and "Å" also becomes "[", so EBCDIC text cannot be turned back.
    // Convert a text once, on its way to the file.
    EXPECT_EQ(fe_EbcdicMerkit(muut), muut);
}

TEST_F(Ekirje, LetterHeadHasElevenLinesPaddedConvertedAndTheFormCodeAsItIs)
{
    // The blanks around the sender's name are there to be trimmed: the first line must begin
    // "10Myyj", with no blanks after the 10.
    const eKirjeLahettaja l{QStringLiteral("  Myyjä Oy "), QStringLiteral("Tukku"), QStringLiteral("Katu 1"),
                            QStringLiteral("00100 HELSINKI")};
    const eKirjeVastaanottaja v{QStringLiteral("Åke Öhman"), {}, QStringLiteral("Tie 2"), QStringLiteral("00200 ESPOO")};
    const QStringList r = fe_eKirjeAlku(l, QStringLiteral("EPL8DEFF"), v, QStringLiteral("MAKSUMUISTUTUS"),
                                        eKirjeMerkisto::Ebcdic);
    ASSERT_EQ(r.size(), 11);
    // The form code line has no control characters in front and no padding, so it is left out of
    // the loop and compared whole below.
    const char* alut[] = {"10", " 0", " 0", " 0", nullptr, "20", " 0", " 0", " 0", " 0", "50"};
    for (int i = 0; i < 11; ++i) {
        if (!alut[i])
            continue;
        EXPECT_TRUE(r[i].startsWith(QLatin1String(alut[i]))) << i;
        // Two control characters and 33 of text make 35; the last line, which carries the title,
        // is one longer.
        EXPECT_EQ(r[i].size(), i == 10 ? 36 : 35) << i;
    }
    // "10Myyjä Oy" is 10 characters, so 25 blanks fill it up to 35.
    EXPECT_EQ(r[0], QStringLiteral("10Myyj") + QChar(0xC0) + QStringLiteral(" Oy") + QString(25, u' '));
    EXPECT_EQ(r[4], QStringLiteral("EPL8DEFF"));
    EXPECT_EQ(r[5].left(11), QStringLiteral("20[ke |hman"));
    // The line between the street and the town is written even though it is blank. Leaving it out
    // would shift the town and the title up.
    EXPECT_EQ(r[8], QStringLiteral(" 0") + QString(33, u' '));
    EXPECT_EQ(r[9].left(13), QStringLiteral(" 000200 ESPOO"));
}

TEST(EkirjeLeveydet, WidthRulesOfTheInvoiceAndReminderDialogs)
{
    struct Tapaus {
        QStringList leveydet;
        int lasku, muistutus;
    };
    // Both rules round each width and skip those that are empty, zero, negative or not a number.
    // The invoice rule also adds one blank between columns: 10, 5 and 2,6 give 10 + 5 + 3 = 18 for
    // the reminder and 18 + 2 = 20 for the invoice. With no usable column the invoice rule gives
    // -1, the blank taken off the end, so callers must be ready for a negative width.
    const Tapaus tapaukset[] = {
        {{}, -1, 0},
        {{"", "", ""}, -1, 0},
        {{"10", "0", "5", "", "2,6"}, 10 + 1 + 5 + 1 + 3 + 1 - 1, 18},
        {{"4", "9", "11", "11", "11", "6", "9", "12", "21"}, 94 + 9 - 1, 94},
        {{"-3", "abc", "7"}, 7, 7},
    };
    for (const Tapaus& t : tapaukset) {
        EXPECT_EQ(fe_SaratYhtLasku(t.leveydet), t.lasku) << t.leveydet.join(u';').toStdString();
        EXPECT_EQ(fe_SaratYhtMuistutus(t.leveydet), t.muistutus) << t.leveydet.join(u';').toStdString();
    }
}

TEST_F(Ekirje, AnUnfinishedFileLeavesTheEarlierFileAsItWasAndNoTemporaryFile)
{
    kirjoita(epl(), "vanha\r\n");
    {
        // The writer goes out of scope here with two lines written. Its destructor has to drop
        // them and the temporary file.
        EplTiedosto t(epl());
        t.avaa();
        t.rivi(QStringLiteral("EPL1"));
        t.rivi(QStringLiteral("EPLK"));
        // No valmis(): a run that failed.
    }
    EXPECT_EQ(lue(epl()), QByteArray("vanha\r\n"));
    EXPECT_EQ(QDir(tilapaisKansio()).entryList(QDir::Files), QStringList({QStringLiteral("TESTI.EPL")}));
    {
        // A finished run after the failed one replaces the old content completely. The trailing
        // blank of the second line must survive, since the records are padded with blanks.
        EplTiedosto t(epl());
        t.avaa();
        t.rivit({QStringLiteral("EPL1"), QStringLiteral("10Ä ")});
        t.valmis();
    }
    EXPECT_EQ(lue(epl()), QByteArray("EPL1\r\n10\xC4 \r\n"));
    EXPECT_EQ(QDir(tilapaisKansio()).entryList(QDir::Files), QStringList({QStringLiteral("TESTI.EPL")}));
}

TEST_F(Ekirje, DialogOptionsHaveTheirLengthsAndTheDefaultsOfEachDialog)
{
    // One check for all three dialog kinds; the parameters are the points where they differ. The
    // extra information box does not exist in the invoice dialog, so its pointer must be tested
    // before use there.
    auto tarkista = [](eKirjeValinnat& v, const QString& tiedosto, const QString& palvelu, const QString& luokka,
                       const QString& pohja, bool lisatieto) {
        EXPECT_EQ(v.txtTiedosto->text(), tiedosto);
        EXPECT_EQ(v.txtPalvelutoimenpiteet->text(), palvelu);
        EXPECT_EQ(v.txtKirjeluokka->text(), luokka);
        EXPECT_EQ(v.txtLomakePohja->text(), pohja);
        EXPECT_EQ(v.txtLisatieto != nullptr, lisatieto);
        EXPECT_TRUE(v.txtAsiakastunnus->text().isEmpty() && v.txtSalasana->text().isEmpty());
        EXPECT_TRUE(v.optASCII->value() && v.optMuistio->value());
        EXPECT_EQ(v.merkisto(), eKirjeMerkisto::Ascii);
        EXPECT_EQ(v.fraMerkisto->caption(), QStringLiteral("Merkistö"));
        EXPECT_EQ(v.optASCII->caption(), QStringLiteral("ASCII (PC-koodisivu 850)"));
        EXPECT_EQ(v.optEBCDIC->caption(), QStringLiteral("EBCDIC"));
        EXPECT_EQ(v.optISO8559->caption(), QStringLiteral("ISO 8559-1"));
        EXPECT_EQ(v.optMuistio->caption(), QStringLiteral("avaa Muistiossa"));
        EXPECT_EQ(v.optSuorita->caption(), QStringLiteral("suorita komento"));
        EXPECT_EQ(v.optEiToimenpiteita->caption(), QStringLiteral("ei tehdä muita toimenpiteitä"));
        EXPECT_EQ(v.cmdValitseKomento->caption(), QStringLiteral("&Valitse..."));
        EXPECT_EQ(v.fraVinkki->caption(), QStringLiteral("Vinkki:"));
        // The maximum lengths, typed past.
        const std::pair<forms::TextBox*, int> pituudet[] = {
            {v.txtAsiakastunnus, 6}, {v.txtSalasana, 4}, {v.txtPalvelutoimenpiteet, 1}, {v.txtKirjeluokka, 1},
            {v.txtYhteystiedot, 40}, {v.txtLomakePohja, 8}, {v.txtSahkoposti, 30}, {v.txtWWW, 30}};
        // Three characters more than the limit are typed and exactly the limit must remain. The
        // box is emptied first, since a default text would take up room, and it needs the focus
        // because SendKeys types into the focused control.
        for (auto [t, n] : pituudet) {
            t->setFocus();
            t->setText({});
            forms::SendKeys(QString(n + 3, u'x'), true);
            EXPECT_EQ(t->text().size(), n) << t->name().toStdString();
        }
    };
    auto& a = forms::get<frmEkirjeKoe<eKirjeDialogi::Lasku>>();
    // Shown before the check, which moves the focus from box to box.
    a.Show();
    tarkista(a.v, {}, {}, {}, QStringLiteral("EPL89816"), false);
    auto& b = forms::get<frmEkirjeKoe<eKirjeDialogi::Muistutus>>();
    b.Show();
    tarkista(b.v, QStringLiteral("C:\\EKIRJE\\TESTI.EPL"), QStringLiteral("T"), QStringLiteral("1"),
             QStringLiteral("EPL8DEFF"), true);
    auto& c = forms::get<frmEkirjeKoe<eKirjeDialogi::Perinta>>();
    c.Show();
    tarkista(c.v, QStringLiteral("C:\\EKIRJE\\TESTI.EPL"), QStringLiteral("T"), QStringLiteral("1"),
             QStringLiteral("EPL8DEFF"), true);
    // The picture is for looking at only and is saved when a picture folder is given; no check
    // depends on it.
    if (const QString kansio = testtuki::kuvaKansio(QStringLiteral("ekirje")); !kansio.isEmpty())
        c.grab().save(kansio + QStringLiteral("valinnat.png"));
}

TEST_F(Ekirje, PasswordStaysInMemoryAndNeverInTheStateFile)
{
    // An older state file with a password line in clear.
    kirjoita(YritysKansio + QStringLiteral("ekirje.oma"),
             "txtAsiakastunnus = 123456\r\ntxtSalasana = vanh\r\noptEBCDIC = True\r\n");
    auto& f = forms::get<frmEkirjeKoe<eKirjeDialogi::Lasku>>();
    f.v.lueTila();
    EXPECT_EQ(f.v.txtAsiakastunnus->text(), QStringLiteral("123456"));
    EXPECT_EQ(f.v.txtSalasana->text(), QString()); // the old line is ignored
    EXPECT_EQ(f.v.merkisto(), eKirjeMerkisto::Ebcdic);

    f.v.txtSalasana->setText(QStringLiteral("abcd"));
    // Saving rewrites the state file, so the old password line must disappear along with the new
    // password staying out.
    f.v.tallennaTila();
    EXPECT_EQ(f.v.txtSalasana->text(), QStringLiteral("abcd"));
    const QByteArray tila = lue(YritysKansio + QStringLiteral("ekirje.oma"));
    EXPECT_TRUE(tila.contains("txtAsiakastunnus = 123456"));
    EXPECT_FALSE(tila.contains("txtSalasana"));
    EXPECT_FALSE(tila.contains("abcd"));
    EXPECT_FALSE(tila.contains("vanh"));
    EXPECT_EQ(f.v.EPL1().mid(10, 4), QStringLiteral("abcd"));

    // The dialog opens again in the same program run: the password is back.
    forms::Unload(f);
    // The form is fetched anew after unloading, so its boxes start from the defaults. The id then
    // comes back from the state file and the password from memory.
    auto& g = forms::get<frmEkirjeKoe<eKirjeDialogi::Lasku>>();
    g.v.lueTila();
    EXPECT_EQ(g.v.txtSalasana->text(), QStringLiteral("abcd"));
    EXPECT_EQ(g.v.txtAsiakastunnus->text(), QStringLiteral("123456"));
}

// A password is offered only in the company it was typed in: another
// company's dialog of any kind shows none and its header carries none.
TEST_F(Ekirje, APasswordIsOfferedOnlyInTheCompanyItWasTypedIn)
{
    const QString a = yritysKansio();
    const QString b = tilapaisKansio() + QStringLiteral("yritysB/");
    // The folder has to exist before the first run in B, which saves its state file there.
    ASSERT_TRUE(QDir().mkpath(b));
    {
        SCOPED_TRACE("invoice dialog");
        // All three blocks use the same two companies, so by the second block A may already have a
        // password from the first. That is why the helper does not check what its first run is
        // offered.
        salasanaYrityksittain<eKirjeDialogi::Lasku>(a, b);
    }
    {
        SCOPED_TRACE("reminder dialog");
        salasanaYrityksittain<eKirjeDialogi::Muistutus>(a, b);
    }
    {
        SCOPED_TRACE("collection-letter dialog");
        salasanaYrityksittain<eKirjeDialogi::Perinta>(a, b);
    }
    for (const char* tila : {"ekirje.oma", "karhuekirje.oma", "karhue1kirje.oma"}) {
        EXPECT_FALSE(lue(a + QString::fromLatin1(tila)).contains("AAAA")) << tila;
        // The id is saved in B's own folder, which shows that the state file was written there and
        // the absence of a password is not just a missing file.
        EXPECT_TRUE(lue(b + QString::fromLatin1(tila)).contains("BETA01")) << tila;
    }
}

TEST_F(Ekirje, CollectionDialogReadsTheReminderStateWhileItsOwnIsMissing)
{
    kirjoita(YritysKansio + QStringLiteral("karhuekirje.oma"), "txtYhteystiedot = Muistuttaja\r\n");
    auto& c = forms::get<frmEkirjeKoe<eKirjeDialogi::Perinta>>();
    // With no karhue1kirje.oma yet, the values come from karhuekirje.oma.
    c.v.lueTila();
    EXPECT_EQ(c.v.txtYhteystiedot->text(), QStringLiteral("Muistuttaja"));
    c.v.txtYhteystiedot->setText(QStringLiteral("Perijä"));
    c.v.tallennaTila();
    EXPECT_TRUE(QFileInfo::exists(YritysKansio + QStringLiteral("karhue1kirje.oma")));
    // Saving creates the dialog's own file and leaves the reminder's file as it was, byte for
    // byte.
    EXPECT_EQ(lue(YritysKansio + QStringLiteral("karhuekirje.oma")), QByteArray("txtYhteystiedot = Muistuttaja\r\n"));
    // Emptied so that the text can only come from reading. Both files exist now, and the dialog's
    // own must win: "Perijä", not "Muistuttaja".
    c.v.txtYhteystiedot->setText({});
    c.v.lueTila();
    EXPECT_EQ(c.v.txtYhteystiedot->text(), QStringLiteral("Perijä"));
}

TEST_F(Ekirje, AfterFileActionStartsNotepadOrTheCommandWithThePathAsOneArgument)
{
    auto& f = forms::get<frmEkirjeKoe<eKirjeDialogi::Muistutus>>();
    // The blanks and the semicolon would split this path if it were joined into a command line. It
    // must reach the program as one argument.
    const QString polku = QStringLiteral("/tmp/ei ole/TESTI;rm -rf.EPL");
    f.v.optMuistio->setValue(true);
    f.v.jalkitoimi(polku);
    f.v.optSuorita->setValue(true);
    f.v.txtKomento->setText(QStringLiteral("/usr/bin/siirto"));
    f.v.jalkitoimi(polku);
    f.v.optEiToimenpiteita->setValue(true);
    f.v.jalkitoimi(polku);
    const auto k = forms::seams::started();
    // Three calls but two starts: with optEiToimenpiteita chosen nothing is started.
    ASSERT_EQ(k.size(), 2);
    EXPECT_EQ(k[0].kind, QStringLiteral("notepad"));
    EXPECT_EQ(k[0].target, polku);
    EXPECT_EQ(k[1].target, QStringLiteral("/usr/bin/siirto"));
    EXPECT_EQ(k[1].arguments, QStringList({polku}));
}

TEST_F(Ekirje, ChoosingTheCommandTakesAnExecutableAndKeepsTheBoxOnCancel)
{
    auto& f = forms::get<frmEkirjeKoe<eKirjeDialogi::Lasku>>();
    const QString ohjelma = tilapaisKansio() + QStringLiteral("siirto");
    kirjoita(ohjelma, "#!/bin/sh\n");
    // The dialog is for choosing an executable, so the file gets the permission to run.
    QFile(ohjelma).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    f.v.txtKomento->setText(QStringLiteral("vanha"));
    // The answer is queued before the button is pressed, because the dialog takes it while it
    // opens. A cancelled dialog must not clear the command already there.
    forms::seams::nextCancel();
    f.v.cmdValitseKomento->press();
    EXPECT_EQ(f.v.txtKomento->text(), QStringLiteral("vanha"));
    forms::seams::nextFile(ohjelma);
    f.v.cmdValitseKomento->press();
    EXPECT_EQ(f.v.txtKomento->text(), ohjelma);
    const auto d = forms::seams::dialogsShown();
    // The cancelled dialog counts too, so the chosen file belongs to the second one.
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[1].kind, QStringLiteral("open"));
    EXPECT_EQ(d[1].title, QStringLiteral("Valitse suoritettava komento"));
}

TEST_F(Ekirje, FocusShowsTheHintAndTypingShowsTheLineLength)
{
    auto& f = forms::get<frmEkirjeKoe<eKirjeDialogi::Muistutus>>();
    f.Show();
    // The hint follows focus events, which are delivered only when the event loop runs; the same
    // goes after each change of focus below.
    QApplication::processEvents();
    f.v.txtSalasana->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.v.lblAlaohje->caption(),
              QStringLiteral("Posti/Atkos antaa asiakastunnuksen vastuuhenkilölle. EPL1 tietueen positio 11:14"));
    f.v.txtLomakePohja->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.v.lblAlaohje->caption(), QStringLiteral("Lomakepohja AINA EPL89816"));
    f.txtRivi->setFocus();
    // The text is typed and not set, as the length has to follow the keys: 56 characters show
    // 56/94 and one more shows 57/94.
    forms::SendKeys(QString(56, u'a'), true);
    EXPECT_EQ(f.v.lblAlaohje->caption(), QStringLiteral("Rivin pituus 56/94"));
    forms::SendKeys(QStringLiteral("b"), true);
    EXPECT_EQ(f.v.lblAlaohje->caption(), QStringLiteral("Rivin pituus 57/94"));
    if (const QString kansio = testtuki::kuvaKansio(QStringLiteral("ekirje")); !kansio.isEmpty())
        f.grab().save(kansio + QStringLiteral("vinkki.png"));
}

TEST_F(Ekirje, ReminderDialogsConvertTheContactTextOfTheHeaderAndTheInvoiceDialogDoesNot)
{
    auto& a = forms::get<frmEkirjeKoe<eKirjeDialogi::Lasku>>();
    auto& b = forms::get<frmEkirjeKoe<eKirjeDialogi::Muistutus>>();
    for (eKirjeValinnat* v : {&a.v, &b.v}) {
        v->optEBCDIC->setValue(true);
        // The customer id holds letters that EBCDIC would change, to show that neither dialog
        // converts it.
        v->txtAsiakastunnus->setText(QStringLiteral("Äö"));
        v->txtYhteystiedot->setText(QStringLiteral("Pörrö Oy"));
    }
    EXPECT_EQ(a.v.EPL1().mid(4, 6), QStringLiteral("Äö    "));
    EXPECT_EQ(a.v.EPL1().mid(40).trimmed(), QStringLiteral("Pörrö Oy"));
    EXPECT_EQ(b.v.EPL1().mid(4, 6), QStringLiteral("Äö    "));
    // Only the reminder's contact text is converted, each ö becoming 0xCE. The invoice dialog
    // above keeps "Pörrö Oy" as typed.
    EXPECT_EQ(b.v.EPL1().mid(40).trimmed(), QStringLiteral("P") + QChar(0xCE) + QStringLiteral("rr") + QChar(0xCE) +
                                                QStringLiteral(" Oy"));
    EXPECT_EQ(b.v.EPL1().size(), 80);
}

TEST_F(Ekirje, AFailedOrEmptyRunLeavesTheEarlierFileAndStartsNothing)
{
    auto& f = forms::get<frmEkirjeKoe<eKirjeDialogi::Perinta>>();
    kirjoita(epl(), "vanha\r\n");
    struct Tapaus {
        bool tulos, virhe;
    };
    // The two ways a run can come to nothing: the callback returns false, or it raises an error.
    // In both cases a line has already been written, so there is something to throw away.
    for (const Tapaus t : {Tapaus{false, false}, Tapaus{true, true}}) {
        // Starts as true, so the check below passes only if the call returned false or the error
        // was caught.
        bool kirjoitettu = true;
        try {
            kirjoitettu = f.v.kirjoitaTiedosto(epl(), [&](EplTiedosto& e) {
                e.rivi(QStringLiteral("EPL1"));
                if (t.virhe)
                    vb::raise(5, QStringLiteral("kesken"));
                return t.tulos;
            });
        } catch (const vb::Error&) {
            kirjoitettu = false;
        }
        EXPECT_FALSE(kirjoitettu);
        EXPECT_EQ(lue(epl()), QByteArray("vanha\r\n"));
        EXPECT_EQ(QDir(tilapaisKansio()).entryList(QDir::Files), QStringList({QStringLiteral("TESTI.EPL")}));
        EXPECT_TRUE(forms::seams::started().isEmpty());
    }
    // Returning true from the callback is what puts the new file in place of the old one and lets
    // the after-file action run. No option has been touched, so the default, Notepad, is started.
    EXPECT_TRUE(f.v.kirjoitaTiedosto(epl(), [](EplTiedosto& e) {
        e.rivi(QStringLiteral("EPL1"));
        return true;
    }));
    EXPECT_EQ(lue(epl()), QByteArray("EPL1\r\n"));
    ASSERT_EQ(forms::seams::started().size(), 1);
    EXPECT_EQ(forms::seams::started().front().kind, QStringLiteral("notepad"));
}
