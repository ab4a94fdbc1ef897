// The company's basic settings file and the invoice-row column files, on
// real files in the test's company folder.

#include "shell/settings/perustiedot.h"

#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/lockfile.h"
#include "platform/runtime/regional.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virheraportti.h"
#include "shell/startup/yleisrutiinit.h"
#include "support/kayttajanoikeudet.h"
#include "support/ohjelmatesti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QStringList>

using namespace kolvek;

namespace {

class Perustiedot : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        // The start values come first and the folder after them, so the test's own company folder
        // is what remains in the global.
        AsetaKaynnistysarvot();
        YritysKansio = yritysKansio();
    }

    // "call site procedure" of each report.
    QStringList raporttirivit() const
    {
        QStringList r;
        for (const Virheraportti& v : raportit)
            r << QStringLiteral("%1 %2").arg(v.kutsurivi).arg(v.rutiini);
        return r;
    }

    // Reads a settings file as its lines. The text must end in a line break, so splitting leaves
    // one empty piece at the end, which is dropped: "A\r\nB\r\n" gives A, B and "", and returns A
    // and B. An empty line inside the file would still show up.
    QStringList rivit(const char* nimi) const
    {
        const QByteArray tavut = lueTiedosto(yritysKansio() + QString::fromLatin1(nimi));
        EXPECT_TRUE(tavut.endsWith("\r\n"));
        QStringList r = vb::decode(tavut, vb::CodePage::Ansi1252).split(QStringLiteral("\r\n"));
        r.removeLast();
        return r;
    }
    // The counterpart of rivit(): the joined lines get a closing line break and are written in
    // code page 1252, so a test can hand over plain lines with Finnish letters.
    void kirjoita(const char* nimi, const QStringList& r)
    {
        kirjoitaTiedosto(yritysKansio() + QString::fromLatin1(nimi),
                         vb::encode(r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), vb::CodePage::Ansi1252));
    }
};

TEST_F(Perustiedot, TheFirstReadWritesTheDefaultFileWithEveryKey)
{
    // No perus.oma exists yet; this single read has to create it and still return the value from
    // it.
    EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Kolvek Malliyritys Oy"));
    // This key is not among the defaults below. An unknown key reads as empty and, as the end of
    // the test shows, makes no report.
    EXPECT_EQ(Perustieto(QStringLiteral("RAHAYKSIKKÖ")), QString());

    const QStringList odotettu{
        QStringLiteral("NIMI = Kolvek Malliyritys Oy"),
        QStringLiteral("OSOITE = Ohjelmistokuja 1 A"),
        QStringLiteral("PAIKKA = 99999 SOFTALA"),
        QStringLiteral("PUH1 = puh 012-345 6789"),
        QStringLiteral("PUH2 = fax 012-345 6780"),
        QStringLiteral("PANKKI1 = "),
        QStringLiteral("PANKKI2 = "),
        QStringLiteral("PANKKI3 = "),
        QStringLiteral("PANKKI4 = "),
        QStringLiteral("ALVREK = ALV REK."),
        QStringLiteral("LY-TUNNUS = Y-tunus XXXXX-X"),
        QStringLiteral("KAUPPAREK = Kaupparek. XXX.XXX"),
        QStringLiteral("ASIAKKAAT = ") + QStringLiteral("asiakas.zoc"),
        QStringLiteral("TUOTTEET = ") + QStringLiteral("tuote.zup"),
        QStringLiteral("LOMAKESOVITUS = ") + QStringLiteral("lasku.lom"),
        QStringLiteral("KUITTISOVITUS = ") + QStringLiteral("kuitti.lom"),
        QStringLiteral("TILAUSSOVITUS = ") + QStringLiteral("tilaus.lom"),
        QStringLiteral("LÄHETESOVITUS = ") + QStringLiteral("lahete.lom"),
        QStringLiteral("TULOSTEITAKPL = 1"),
        QStringLiteral("KOPIOIDENLKMMERKISSÄ = 1"),
        QStringLiteral("YLÄOSANTEKSTI1 = KOLVEK"),
        QStringLiteral("YLÄOSANTEKSTI2 = Malliyritys Oy"),
        QStringLiteral("LASKUTEKSTI = LASKU"),
        QStringLiteral("HYVITYSLASKUTEKSTI = HYVITYSLASKU"),
        QStringLiteral("KUITTITEKSTI = KUITTI"),
        QStringLiteral("ALVTEKSTI = ALV"),
        QStringLiteral("VÄLISUMMATEKSTI = Tuoterivit yht."),
        QStringLiteral("ALENNUSTEKSTI = Alennus"),
        QStringLiteral("ALENNETTUTEKSTI = Alennettu hinta"),
        QStringLiteral("PYÖRISTYSTEKSTI = Pyöristys"),
        QStringLiteral("LOPPUSUMMATEKSTI = Loppusumma"),
        QStringLiteral("LOPPUPANKKISIIRROT = kyllä"),
        QStringLiteral("LASKUNNUMEROPOIKKEUKSET = kyllä"),
        QStringLiteral("VIITENUMEROKÄYTÖSSÄ = kyllä"),
        QStringLiteral("VIITENUMERONMUODOSTUS = BA"),
        QStringLiteral("HUOMAUTUSAIKA = 14 vrk"),
        QStringLiteral("VIIVEKORKO = 10%"),
        QStringLiteral("HINNOITTELUTAPA = netto"),
        QStringLiteral("OLETUSYKSIKKÖKOODI = kpl"),
        QStringLiteral("OLETUSALVKOODI = 25,5"),
        QStringLiteral("PENNINPYÖRISTYS = e"),
        QStringLiteral("KUITINPYÖRISTYS = 5"),
        QStringLiteral("KANTA1 = 25,5"),
        QStringLiteral("KANTA2 = 13,5"),
        QStringLiteral("KANTA3 = 10"),
        QStringLiteral("KANTA4 = "),
        QStringLiteral("OLETUSTILI1 = 3000"),
        QStringLiteral("OLETUSTILI2 = 3001"),
        QStringLiteral("OLETUSTILI3 = 3004"),
        QStringLiteral("OLETUSTILI4 = "),
        QStringLiteral("OLETUSTILI0 = 3005"),
        QStringLiteral("OLETUSTILIVEROTON = 3006"),
        QStringLiteral("VIITTEEMMEJÄÄ = ei"),
        QStringLiteral("TOIMITUSJÄÄ = ei"),
        QStringLiteral("LASKULOKEROSTA = 7"),
        QStringLiteral("KOPIOTLOKEROSTA = 7"),
    };
    // Checks the expected list itself first, so a line lost from it is not mistaken for a fault in
    // the written file.
    ASSERT_EQ(odotettu.size(), 56);
    EXPECT_EQ(rivit("perus.oma"), odotettu);
    // ANSI on disk: "Ä" is one byte.
    EXPECT_TRUE(lueTiedosto(yritysKansio() + QStringLiteral("perus.oma")).contains("L\xC4HETESOVITUS = "));

    // Every key reads back as written.
    for (const QString& r : odotettu) {
        // Splits at the first " = ", so the value starts three characters later. "PANKKI1 = " has
        // p = 7 and the value from position 10, which is empty. "ASIAKKAAT = asiakas.zoc" is a
        // path setting and is expected back with the company folder in front.
        const qsizetype p = r.indexOf(QStringLiteral(" = "));
        // A path is kept relative to the company folder and read in it.
        const QString odotus = fe_OnPerusPolkuasetus(r.left(p)) ? yritysKansio() + r.mid(p + 3) : r.mid(p + 3);
        EXPECT_EQ(Perustieto(r.left(p)), odotus) << r.toStdString();
    }
    EXPECT_TRUE(raportit.isEmpty()) << raporttirivit().join(u',').toStdString();
}

// A new company gets today's rates; a company of its own keeps the rates
// its file has, whatever the defaults.
TEST_F(Perustiedot, AnOldSettingsFileKeepsItsSampleRates)
{
    kirjoita("perus.oma", {
                              QStringLiteral("NIMI = Vanha Oy"),
                              QStringLiteral("OLETUSALVKOODI = 22"),
                              QStringLiteral("KANTA1 = 22"),
                              QStringLiteral("KANTA2 = 17"),
                              QStringLiteral("KANTA3 = 8"),
                              QStringLiteral("KANTA4 = "),
                          });
    // The bytes are kept for comparison after the reads: keys missing from an existing file must
    // not be filled in with defaults, nor the file be written anew.
    const QByteArray ennen = lueTiedosto(yritysKansio() + QStringLiteral("perus.oma"));
    EXPECT_EQ(Perustieto(QStringLiteral("OLETUSALVKOODI")), QStringLiteral("22"));
    EXPECT_EQ(Perustieto(QStringLiteral("KANTA1")), QStringLiteral("22"));
    EXPECT_EQ(Perustieto(QStringLiteral("KANTA2")), QStringLiteral("17"));
    EXPECT_EQ(Perustieto(QStringLiteral("KANTA3")), QStringLiteral("8"));
    // An empty value in the file stays empty; it is not replaced by a default.
    EXPECT_EQ(Perustieto(QStringLiteral("KANTA4")), QString());
    EXPECT_EQ(lueTiedosto(yritysKansio() + QStringLiteral("perus.oma")), ennen);
    EXPECT_TRUE(raportit.isEmpty());
}

// Shows the matching rule line by line. "NIMI=Ilman välejä" is passed over because the separator
// must be " = " with its spaces, and "nimi" is a key of its own. From "NIMI =  Oy Väli Ab "
// exactly one space after the equals sign belongs to the separator, so the value keeps its leading
// and trailing space. For PANKKI2 the empty line is skipped, the second line wins and the later
// one is ignored. PANKKI does not match the longer PANKKI2.
TEST_F(Perustiedot, AKeyMatchesExactlyAndTheFirstNonEmptyValueWins)
{
    kirjoita("perus.oma", {
                              QStringLiteral("nimi = pienillä"),
                              QStringLiteral("NIMI=Ilman välejä"),
                              QStringLiteral("PANKKI2 = "),
                              QStringLiteral("NIMI =  Oy Väli Ab "),
                              QStringLiteral("PANKKI2 = FI40 4055 5610 0000 72"),
                              QStringLiteral("PANKKI2 = myöhempi"),
                              QStringLiteral("PANKKI = lyhyt"),
                          });
    struct Tapaus {
        const char* avain;
        QString arvo;
    };
    const Tapaus tapaukset[] = {
        {"NIMI", QStringLiteral(" Oy Väli Ab ")},
        {"nimi", QStringLiteral("pienillä")},
        {"PANKKI2", QStringLiteral("FI40 4055 5610 0000 72")},
        {"PANKKI", QStringLiteral("lyhyt")},
        {"PANKKI3", QString()},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(Perustieto(QString::fromUtf8(t.avain)), t.arvo) << t.avain;
}

// Saved in an editor: a byte-order mark once hid the first key, and UTF-8
// read as other letters.
TEST_F(Perustiedot, AFileSavedInAnEditorIsReadInTheEncodingItsBytesShow)
{
    const QString perus = QStringLiteral("NIMI = Äijälä Oy\r\nPANKKI = Säästö\r\n");
    const QString sarat = QStringLiteral("OTSIKKO0 = Määrä\r\nJÄRJESTYS1 = 1\r\n");
    // Turns the text into the bytes an editor would save for the named case. The name is wrapped
    // in a QByteArray so that == compares the text and not two pointers. The marks are put in
    // front by hand, as neither toUtf8() nor QStringEncoder with its default flags writes one. Any
    // other name falls through to code page 1252.
    const auto tavut = [](const char* mika, const QString& teksti) -> QByteArray {
        const QByteArray laji(mika);
        if (laji == "UTF-8 with its mark")
            return "\xEF\xBB\xBF" + teksti.toUtf8();
        if (laji == "UTF-8")
            return teksti.toUtf8();
        if (laji == "UTF-16 LE with its mark")
            return "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(teksti));
        return vb::encode(teksti, vb::CodePage::Ansi1252);
    };
    // Without a mark only the bytes tell the encodings apart. "Ä" is C3 84 in UTF-8 but the single
    // byte C4 in code page 1252, and C4 followed by the "i" of "Äijälä" is not valid UTF-8.
    for (const char* mika : {"UTF-8 with its mark", "UTF-8", "UTF-16 LE with its mark", "ANSI"}) {
        SCOPED_TRACE(mika);
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"), tavut(mika, perus));
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("sarat.oma"), tavut(mika, sarat));
        EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Äijälä Oy"));
        EXPECT_EQ(Perustieto(QStringLiteral("PANKKI")), QStringLiteral("Säästö"));
        EXPECT_EQ(Saratieto(QStringLiteral("OTSIKKO0")), QStringLiteral("Määrä"));
        // The key JÄRJESTYS1 has an "Ä" of its own, so a wrong decoding would lose the whole line
        // and not just spoil a value.
        EXPECT_EQ(SaraJarjestyksessa(1), 1);
        EXPECT_EQ(Saratiedot().otsikko[0], QStringLiteral("Määrä"));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Covers the two copy counts that are corrected on reading. A missing line, 0, an empty value and
// text that is no number all come back as "1", while "3" is returned unchanged. Neither key is
// among the default file's lines, so the missing-line case is what a new company meets.
TEST_F(Perustiedot, CopyCountsAreAtLeastOne)
{
    struct Tapaus {
        const char* rivi;   // nullptr: no line
        const char* arvo;
    };
    const Tapaus tapaukset[] = {
        {nullptr, "1"}, {"0", "1"}, {"", "1"}, {"abc", "1"}, {"3", "3"},
    };
    for (const char* avain : {"TILAUKSIAKPL", "LÄHETTEITÄKPL"}) {
        for (const Tapaus& t : tapaukset) {
            // Keeps one ordinary line in the file, so the case without a copy line still reads a
            // file with content.
            QStringList r{QStringLiteral("NIMI = Oy")};
            if (t.rivi)
                r << QString::fromUtf8(avain) + QStringLiteral(" = ") + QString::fromUtf8(t.rivi);
            kirjoita("perus.oma", r);
            EXPECT_EQ(Perustieto(QString::fromUtf8(avain)), QString::fromUtf8(t.arvo))
                << avain << " " << (t.rivi ? t.rivi : "(ei riviä)");
        }
    }
    // Other keys are taken as they stand.
    kirjoita("perus.oma", {QStringLiteral("TULOSTEITAKPL = 0")});
    EXPECT_EQ(Perustieto(QStringLiteral("TULOSTEITAKPL")), QStringLiteral("0"));
}

// Points the program at a folder that does not exist, so the defaults can be neither written nor
// read. Callers still get an empty string, 0.0 or -1 and no exception, and the trouble shows only
// in the reports. They come in pairs, first from the routine that failed to create the file and
// then from the reader that needed it.
TEST_F(Perustiedot, AnUnwritableCompanyFolderGivesEmptyValuesAndReports)
{
    YritysKansio = yritysKansio() + QStringLiteral("puuttuu/");
    EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QString());
    EXPECT_EQ(raporttirivit(), (QStringList{QStringLiteral("5001 LuoOletusPerustiedot"), QStringLiteral("5004 Perustieto")}));
    // Cleared so that the next comparison holds the column readers' reports alone.
    raportit.clear();
    EXPECT_EQ(Saratieto(QStringLiteral("OTSIKKO0")), QString());
    EXPECT_EQ(RuutuSaratieto(QStringLiteral("LEVEYS0")), 0.0);
    EXPECT_EQ(raporttirivit(), (QStringList{QStringLiteral("5003 LuoOletusSaratiedot"), QStringLiteral("5007 Saratieto"),
                                     QStringLiteral("5002 LuoOletusRuutuSaratiedot"),
                                     QStringLiteral("5005 RuutuSaratieto")}));
    // All columns at once: one report, no columns.
    raportit.clear();
    const Sarakeasetukset kaikki = Saratiedot();
    EXPECT_EQ(kaikki.otsikko[0], QString());
    // -1 marks a place without a column; 0 would be wrong here, as it is the number of the first
    // column.
    EXPECT_EQ(kaikki.jarjestyksessa[1], -1);
    EXPECT_EQ(raporttirivit(), (QStringList{QStringLiteral("5003 LuoOletusSaratiedot"), QStringLiteral("5007 Saratieto")}));
}

// A file that is there but cannot be read is no missing file: no defaults
// are written over it, and it is told once in a box naming it, however
// many settings are read from it, until it reads whole again.
TEST_F(Perustiedot, AFileThatCannotBeReadIsToldOnceUntilItReadsAgainAndKeptAsItIs)
{
    const QString perus = yritysKansio() + QStringLiteral("perus.oma");
    const QString sarat = yritysKansio() + QStringLiteral("sarat.oma");
    const QString ruutu = yritysKansio() + QStringLiteral("saratruu.oma");
    // The file opens normally and starts like UTF-8 text, but a control character 01 follows the
    // name. The reader has to refuse the whole file and not return the part that looks right.
    const QByteArray lukukelvoton = "\xEF\xBB\xBFNIMI = Oy\x01\r\n";
    // Announces the box before the read that raises it. The given text is only the beginning of
    // the prompt; its ending is checked separately below.
    const auto lukematon = [](const QString& polku) {
        forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + polku + QStringLiteral(" ei voi lukea.\n"));
    };
    for (const QString& p : {perus, sarat, ruutu})
        kirjoitaTiedosto(p, lukukelvoton);
    lukematon(perus);
    lukematon(sarat);
    lukematon(ruutu);
    // Three rounds of six reads make 18 failed reads over three files, for which only three boxes
    // may appear. The file is remembered as told, not the key or the function, since different
    // functions read the same sarat.oma.
    for (int kierros = 0; kierros < 3; ++kierros) {
        EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QString());
        EXPECT_EQ(Perustieto(QStringLiteral("OSOITE")), QString());
        EXPECT_EQ(Saratieto(QStringLiteral("OTSIKKO0")), QString());
        EXPECT_EQ(Saratiedot().jarjestyksessa[1], -1);
        EXPECT_EQ(SaraJarjestyksessa(1), -1);
        EXPECT_EQ(RuutuSaratieto(QStringLiteral("LEVEYS0")), 0.0);
    }
    ASSERT_EQ(forms::seams::shownBoxes().size(), 3);
    EXPECT_TRUE(forms::seams::shownBoxes()[0].prompt.endsWith(
        QStringLiteral("\n\nOhjelma jatkaa ilman tiedoston asetuksia. Korjaa tiedosto tai palauta se varmuuskopiosta.")));
    // The bytes must be the same as before, which shows that no defaults were written over the
    // damaged files.
    for (const QString& p : {perus, sarat, ruutu})
        EXPECT_EQ(lueTiedosto(p), lukukelvoton);
    // An unreadable file is told in a box and not as an error report, unlike the missing folder in
    // the test above.
    EXPECT_TRUE(raportit.isEmpty());

    // Read whole once, the next failure is told again.
    kirjoita("perus.oma", {QStringLiteral("NIMI = Oy Korjattu")});
    // This successful read ends the silence for perus.oma; without it the next failure would go
    // untold.
    EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Oy Korjattu"));
    // A folder takes the file's name. Something exists there, so it must not count as missing, yet
    // it cannot be read as a file.
    QFile::remove(perus);
    ASSERT_TRUE(QDir().mkpath(perus));
    lukematon(perus);
    EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QString());
    EXPECT_EQ(Perustieto(QStringLiteral("OSOITE")), QString());
    // The three boxes from the first part and one new one, although two settings were asked for.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 4);
    EXPECT_TRUE(QFileInfo(perus).isDir());
    EXPECT_TRUE(raportit.isEmpty());
}

// A perus.oma this user may not read is told as what it is, as a folder at
// its name is: whose file it is, and who can give the right to read it. No
// defaults are written over it.
TEST_F(Perustiedot, AFileThisUserMayNotReadIsToldWhoseItIsAndKept)
{
    // Giving a file to another owner takes root's rights, so in an ordinary run the test is marked
    // skipped and checks nothing.
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    const QString perus = yritysKansio() + QStringLiteral("perus.oma");
    // Two ways of lacking the right to read, each with its own wording. Mode 0600 under another
    // owner shuts out everyone else, so the message names the owner and who can help. Mode 0200
    // lets the owner write but not read, and naming the owner would explain nothing there.
    const struct {
        const char* nimi;
        uid_t omistaja;
        mode_t oikeudet;
        QString sanat;
    } tapaukset[] = {
        {"another user's", testtuki::Nobody, 0600,
         QStringLiteral("Tiedosto '") + perus + QStringLiteral("' on toisen käyttäjän (") +
             vb::ownerName(testtuki::Nobody) +
             QStringLiteral(") tiedosto, eikä tällä käyttäjällä ole oikeutta lukea sitä. Tiedoston omistaja tai "
                            "ylläpitäjä voi antaa lukuoikeuden kaikille kansion käyttäjille.")},
        {"this user's own", ::geteuid(), 0200,
         QStringLiteral("Käyttö estetty: tiedostoon ") + perus + QStringLiteral(" ei ole lukuoikeutta.")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Read whole in between: each is told.
        kirjoita("perus.oma", {QStringLiteral("NIMI = Oy Luettava")});
        // The round before left another owner and mode behind; both are reset so that the read
        // below succeeds.
        ASSERT_EQ(::chown(QFile::encodeName(perus).constData(), 0, 0), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(perus).constData(), 0644), 0);
        // More than a check of the setup: a successful read is what allows the next failure to be
        // told again.
        ASSERT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Oy Luettava"));
        const QByteArray tavut = lueTiedosto(perus);
        ASSERT_EQ(::chown(QFile::encodeName(perus).constData(), t.omistaja, t.omistaja), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(perus).constData(), t.oikeudet), 0);
        forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + perus + QStringLiteral(" ei voi lukea.\n") +
                                    t.sanat + QStringLiteral("\n\n"));
        // Boxes add up over the cases, so each case counts from where it started.
        const qsizetype laatikoita = forms::seams::shownBoxes().size();
        {
            // Root reads a file whatever its mode, so the reads run with the user's rights while
            // this object lives. The block ends it before the file's bytes are compared, which
            // needs root's rights again.
            const testtuki::KayttajanOikeudet kayttajana;
            EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QString());
            EXPECT_EQ(Perustieto(QStringLiteral("OSOITE")), QString());
        }
        EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita + 1);
        // Nothing may be left waiting, which shows that the box came with the expected words for
        // this case.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(lueTiedosto(perus), tavut);
        EXPECT_TRUE(raportit.isEmpty());
    }
}

// A perus.oma that is a link leading to no file, its end missing or its
// links going round, is a settings file that cannot be read: told once in a
// box naming it however many settings are read, and no defaults are
// written through it (a file elsewhere) or over it (the link replaced), by
// the readers or by a new billing database's defaults.
TEST_F(Perustiedot, ALinkThatLeadsToNoFileIsToldOnceAndNoDefaultsAreWrittenThroughOrOverIt)
{
    const QString perus = yritysKansio() + QStringLiteral("perus.oma");
    // The link's target lies outside the company folder, so a file written through the link would
    // turn up here.
    const QString muualla = tilapaisKansio() + QStringLiteral("muualla/");
    ASSERT_TRUE(QDir().mkpath(muualla));
    // The first link points to a name where no file exists, the second to itself. Opening either
    // fails, and a plain existence check, which follows links, would call both missing and invite
    // the defaults to be written.
    const struct {
        const char* nimi;
        QString kohde;
        const char* sanat;
    } tapaukset[] = {
        {"a link to a file that is not there", muualla + QStringLiteral("perus.oma"), " on linkki kohteeseen "},
        {"a link to itself", perus, " on linkki, jonka linkit kiertävät kehää"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Read whole in between: each is told.
        QFile::remove(perus);
        // The old link has to be gone before this write, which would otherwise follow it to its
        // target.
        kirjoita("perus.oma", {QStringLiteral("NIMI = Oy Luettava")});
        ASSERT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Oy Luettava"));
        QFile::remove(perus);
        ASSERT_TRUE(QFile::link(t.kohde, perus));
        // QDir::System is needed in the filter, because Qt leaves broken links out of a listing
        // without it.
        const QStringList ennen = QDir(yritysKansio()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
        forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + perus + QStringLiteral(" ei voi lukea.\nTiedosto ")
                                    + perus + QString::fromUtf8(t.sanat));
        const qsizetype laatikoita = forms::seams::shownBoxes().size();
        // Nine reads and three direct calls to write the defaults, all of which together may show
        // a single box.
        for (int kierros = 0; kierros < 3; ++kierros) {
            EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QString());
            EXPECT_EQ(Perustieto(QStringLiteral("ASIAKKAAT")), QString());
            EXPECT_EQ(Perustieto(QStringLiteral("TULOSTEITAKPL")), QString());
            // Called directly, as the way in that does not start from a reader; it has to respect
            // the link as well.
            LuoOletusPerustiedot();
        }
        const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes().mid(laatikoita);
        ASSERT_EQ(laatikot.size(), 1);
        EXPECT_TRUE(laatikot[0].prompt.endsWith(QStringLiteral(
            "\n\nOhjelma jatkaa ilman tiedoston asetuksia. Korjaa tiedosto tai palauta se varmuuskopiosta.")));
        EXPECT_TRUE(raportit.isEmpty()) << raporttirivit().join(u',').toStdString();
        // Still a link with the same target, so it was not replaced by a regular file.
        EXPECT_TRUE(QFileInfo(perus).isSymLink());
        EXPECT_EQ(QFileInfo(perus).symLinkTarget(), t.kohde);
        // The same names as before, so no temporary or backup file was left beside the link
        // either.
        EXPECT_EQ(QDir(yritysKansio()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), ennen);
        // Empty in both cases; for the first link this is the proof that nothing was written
        // through it.
        EXPECT_EQ(QDir(muualla).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System), QStringList());
    }
}

TEST_F(Perustiedot, ThePrintedColumnsAreWrittenWithTheirDefaultsAndTheCompanyUnit)
{
    // Written when first asked, with the company's currency word.
    YrityksenRahayksikko = QStringLiteral("mk");
    // The heading is "yht." followed by the company's unit, so "mk" gives "yht.mk". Further down
    // "EURO" gives "yht.euro", which shows that the unit is put in lower case.
    EXPECT_EQ(Saratieto(QStringLiteral("OTSIKKO6")), QStringLiteral("yht.mk"));
    const QStringList r = rivit("sarat.oma");
    ASSERT_EQ(r.size(), 39);
    EXPECT_EQ(r.mid(0, 3), (QStringList{QStringLiteral("OTSIKKO0 = numero"), QStringLiteral("LEVEYS0 = 1,1"),
                                        QStringLiteral("JÄRJESTYS0 = 1")}));
    EXPECT_EQ(r.mid(6, 3), (QStringList{QStringLiteral("OTSIKKO2 = nimike"), QStringLiteral("LEVEYS2 = 2"),
                                        QStringLiteral("JÄRJESTYS2 = 3")}));
    EXPECT_EQ(r.mid(36, 3), (QStringList{QStringLiteral("OTSIKKO12 = bto mk"), QStringLiteral("LEVEYS12 = 1,4"),
                                         QStringLiteral("JÄRJESTYS12 = 13")}));
    EXPECT_EQ(Saratieto(QStringLiteral("OTSIKKO8")), QStringLiteral("ale mk"));
    EXPECT_EQ(Saratieto(QStringLiteral("OTSIKKO3")), QStringLiteral("määrä"));
    // The key of column 1 is met before those of 10 to 12.
    EXPECT_EQ(Saratieto(QStringLiteral("JÄRJESTYS1")), QStringLiteral("2"));
    // An unknown key reads as empty, and no report is made of it.
    EXPECT_EQ(Saratieto(QStringLiteral("EIOLE")), QString());

    // Places count from 1 and columns from 0. The default order of column 0 is 1, so place 1 holds
    // column 0 and place 13 holds column 12.
    for (int paikka = 1; paikka <= 13; ++paikka)
        EXPECT_EQ(SaraJarjestyksessa(paikka), paikka - 1);
    // Read at once, the same values.
    const Sarakeasetukset kaikki = Saratiedot();
    // Widths and headings are indexed by column, but jarjestyksessa by place, hence the i + 1. Its
    // element 0 stands for no place.
    for (int i = 0; i <= 12; ++i) {
        EXPECT_EQ(kaikki.leveys[i], Saratieto(QStringLiteral("LEVEYS%1").arg(i))) << i;
        EXPECT_EQ(kaikki.otsikko[i], Saratieto(QStringLiteral("OTSIKKO%1").arg(i))) << i;
        EXPECT_EQ(kaikki.jarjestyksessa[i + 1], i) << i;
    }

    YrityksenRahayksikko = QStringLiteral("EURO");
    // Changing the unit does not touch a file that already exists, so the defaults are written
    // again by hand.
    LuoOletusSaratiedot();
    EXPECT_EQ(Saratieto(QStringLiteral("OTSIKKO6")), QStringLiteral("yht.euro"));
    EXPECT_TRUE(raportit.isEmpty()) << raporttirivit().join(u',').toStdString();
}

// Column files follow another rule than perus.oma, where an empty value is skipped: here the first
// line with the key decides. OTSIKKO0 stays empty although a later line says "numero", which lets
// a company print a column without a heading.
TEST_F(Perustiedot, TheFirstMatchingColumnLineDecidesEvenWhenEmpty)
{
    kirjoita("sarat.oma", {
                              QStringLiteral("OTSIKKO0 = "),
                              QStringLiteral("OTSIKKO0 = numero"),
                              QStringLiteral("LEVEYS0 = 1.1"),
                              QStringLiteral("JÄRJESTYS0 = 2"),
                              QStringLiteral("JÄRJESTYS1 = 1"),
                          });
    EXPECT_EQ(Saratieto(QStringLiteral("OTSIKKO0")), QString());
    // JÄRJESTYS1 = 1 puts column 1 first and JÄRJESTYS0 = 2 puts column 0 second, so the lookup
    // runs from place to column, the reverse of how the file states it.
    EXPECT_EQ(SaraJarjestyksessa(1), 1);
    EXPECT_EQ(SaraJarjestyksessa(2), 0);
    // No column at position 7: a value the printouts recognise.
    EXPECT_EQ(SaraJarjestyksessa(7), -1);
    const Sarakeasetukset kaikki = Saratiedot();
    EXPECT_EQ(kaikki.otsikko[0], QString());
    // Widths are handed over as text just as written, with a point here and with a comma in the
    // defaults; turning them into numbers is left to the caller.
    EXPECT_EQ(kaikki.leveys[0], QStringLiteral("1.1"));
    // A column without a width line gets an empty text, not a default width.
    EXPECT_EQ(kaikki.leveys[1], QString());
    EXPECT_EQ(kaikki.jarjestyksessa[1], 1);
    EXPECT_EQ(kaikki.jarjestyksessa[2], 0);
    EXPECT_EQ(kaikki.jarjestyksessa[7], -1);
}

// Screen columns are returned as numbers, not as text. The defaults are written with a decimal
// point, yet a width typed as "500,5" is read as 500.5 too, so both marks have to be understood. A
// key that is not in the file gives 0.0.
TEST_F(Perustiedot, ScreenColumnsKeepTheirWidthAndVisibility)
{
    EXPECT_DOUBLE_EQ(RuutuSaratieto(QStringLiteral("LEVEYS13")), 645.1654);
    const QStringList r = rivit("saratruu.oma");
    // Fourteen columns, 0 to 13, with a width and a visibility line each.
    ASSERT_EQ(r.size(), 28);
    EXPECT_EQ(r.first(), QStringLiteral("LEVEYS0 = 645.1654"));
    EXPECT_EQ(r.at(1), QStringLiteral("NÄKYY0 = 0"));
    EXPECT_EQ(r.last(), QStringLiteral("NÄKYY13 = 0"));

    kirjoita("saratruu.oma", {QStringLiteral("LEVEYS3 = 500,5"), QStringLiteral("NÄKYY3 = -1")});
    EXPECT_DOUBLE_EQ(RuutuSaratieto(QStringLiteral("LEVEYS3")), 500.5);
    // Visibility keeps the value -1, Basic's True, and is not turned into 1.
    EXPECT_EQ(RuutuSaratieto(QStringLiteral("NÄKYY3")), -1.0);
    EXPECT_EQ(RuutuSaratieto(QStringLiteral("NÄKYY4")), 0.0);
}

// The register's age is judged by the number of fields alone: 13 and 41 fields give 0, and 46 give
// -1. The table's name plays no part, and counts from 42 to 45 are not settled here.
TEST_F(Perustiedot, TheNewCustomerRegisterIsRecognisedByItsFieldCount)
{
    const QString polku = yritysKansio() + QStringLiteral("asiakas.zoc");
    jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
    // Makes a table with exactly the asked number of fields: Nimi comes first, so the loop adds
    // one less, K1 to K12 for 13. Two rows are added so that the first and the last record differ.
    auto luo = [&](const QString& taulu, int kenttia) {
        QStringList sarakkeet{QStringLiteral("Nimi TEXT(255)")};
        for (int i = 1; i < kenttia; ++i)
            sarakkeet << QStringLiteral("K%1 TEXT(50)").arg(i);
        db.Execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(taulu, sarakkeet.join(u',')));
        db.Execute(QStringLiteral("INSERT INTO [%1] (Nimi) VALUES ('A')").arg(taulu));
        db.Execute(QStringLiteral("INSERT INTO [%1] (Nimi) VALUES ('B')").arg(taulu));
    };
    luo(QStringLiteral("Vanha"), 13);
    luo(QStringLiteral("Raja"), 41);
    luo(QStringLiteral("Asiakkaat"), 46);
    for (const auto& [taulu, odotettu] : {std::pair{"Vanha", 0}, std::pair{"Raja", 0}, std::pair{"Asiakkaat", -1}}) {
        jet::Recordset rs = db.OpenRecordset(QString::fromLatin1(taulu));
        // Moves off the first record, so the check for "B" below shows that the question leaves
        // the caller's place in the recordset alone.
        rs.MoveLast();
        EXPECT_EQ(OnkoMuistio1kenttaa(rs), odotettu) << taulu;
        EXPECT_EQ(rs(0).Value().toString(), QStringLiteral("B"));
    }
    // A recordset that was never opened counts as the old kind and makes one report; no exception
    // reaches the caller.
    EXPECT_EQ(OnkoMuistio1kenttaa(jet::Recordset()), 0);
    EXPECT_EQ(raporttirivit(), QStringList{QStringLiteral("1881 OnkoMuistio1kenttaa")});
    db.Close();
}

} // namespace
