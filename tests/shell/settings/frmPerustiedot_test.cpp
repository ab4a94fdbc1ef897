// "Perustavat määritykset": the window over perus.oma, driven as the user
// drives it, on real files in the test's company folder.

#include "shell/settings/frmPerustiedot.h"

#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "shell/companies/frmLuoUusiYritys.h"
#include "shell/settings/perustiedot.h"
#include "support/kansiot.h"
#include "support/ohjelmatesti.h"
#include "support/tiedostokoko.h"
#include "shell/settings/sovituseditori.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QDir>
#include <QFileInfo>
#include <functional>

using namespace kolvek;

namespace {

const QString Lomake = QStringLiteral("frmPerustiedot");

// Runs the settings window on a perus.oma in a folder of its own. A test writes the file with
// kirjoita, opens the window with avaa or hyvaksy and reads the result with rivit or arvo.
class PerustiedotIkkuna : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // A fixed time, so that nothing written or shown can depend on the day of the run.
        asetaKello(1, 3, 2027, 9, 30);
    }
    void TearDown() override
    {
        forms::seams::clearModalDriver(Lomake);
        OhjelmaTesti::TearDown();
    }

    // Opens the window once and runs vaihe in it. The step has to close the window by OK or
    // Peruuta, as Show is modal and returns only then; because of that the driver can hold vaihe
    // by reference.
    void avaa(const std::function<void(frmPerustiedot&)>& vaihe)
    {
        forms::seams::setModalDriver(Lomake, [&](forms::Form& f) { vaihe(static_cast<frmPerustiedot&>(f)); });
        forms::get<frmPerustiedot>().Show(forms::vbModal);
        // Deletions posted by the closed window are carried out here, as no event loop runs
        // between two openings. Checks that no form is loaded come after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void hyvaksy()
    {
        avaa([](frmPerustiedot& f) { f.cmdOK->press(); });
    }

    QString perus() const { return yritysKansio() + QStringLiteral("perus.oma"); }
    // Splits at CR LF. The file must end in a line break, which leaves one empty last element; it
    // is checked and taken off, so size() is the number of lines written.
    QStringList rivit() const
    {
        QStringList r = vb::decode(lueTiedosto(perus()), vb::CodePage::Ansi1252).split(QStringLiteral("\r\n"));
        EXPECT_EQ(r.takeLast(), QString());
        return r;
    }
    // The reverse of rivit: the lines get CR LF between them and after the last one, and letters
    // such as Ä become single Windows-1252 bytes.
    void kirjoita(const QStringList& r)
    {
        kirjoitaTiedosto(perus(),
                         vb::encode(r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), vb::CodePage::Ansi1252));
    }
    // The value written for the key; fails when the key is not written once.
    QString arvo(const QString& avain) const
    {
        // The " = " belongs to what is compared, so a key cannot match another key that begins
        // with the same letters.
        const QString etuliite = avain + QStringLiteral(" = ");
        QStringList loydetyt;
        for (const QString& r : rivit()) {
            if (r.startsWith(etuliite))
                loydetyt << r.mid(etuliite.size());
        }
        EXPECT_EQ(loydetyt.size(), 1) << avain.toStdString();
        // value(0) gives an empty text when the key is missing, so the failure above is reported
        // without reading past the end of the list.
        return loydetyt.value(0);
    }

    // The file the new-company window writes: the typed biller data and
    // the unit, and no receipt rounding, trays or keep-choices.
    QStringList uudenYrityksenTiedosto() const
    {
        // The fields left out stay at their defaults. The unit "mk" is one the window's list
        // knows, and later tests expect it to come through unchanged.
        UudenYrityksenTiedot t;
        t.nimi = QStringLiteral("Oy Ab Testi");
        t.osoite = QStringLiteral("Katu 1");
        t.paikka = QStringLiteral("00100 HELSINKI");
        t.rahayksikko = QStringLiteral("mk");
        t.ylaosanTeksti1 = QStringLiteral("Oy Ab");
        t.ylaosanTeksti2 = QStringLiteral("Testi");
        return fe_UudenYrityksenPerustiedot(t, yritysKansio());
    }
};

// The 59 keys in the order in which OK writes them. The first test compares line i of the file
// with entry i here, so a new key must be added at its exact place and the count changed with it.
const char* const Avainjarjestys[] = {
    "NIMI", "OSOITE", "PAIKKA", "PUH1", "PUH2", "PANKKI1", "PANKKI2", "PANKKI3", "PANKKI4", "ALVREK", "LY-TUNNUS",
    "KAUPPAREK", "RAHAYKSIKKÖ", "ASIAKKAAT", "TUOTTEET", "LOMAKESOVITUS", "KUITTISOVITUS", "TILAUSSOVITUS",
    "LÄHETESOVITUS", "TULOSTEITAKPL", "TILAUKSIAKPL", "LÄHETTEITÄKPL", "KOPIOIDENLKMMERKISSÄ", "YLÄOSANTEKSTI1",
    "YLÄOSANTEKSTI2", "LASKUTEKSTI", "HYVITYSLASKUTEKSTI", "KUITTITEKSTI", "ALVTEKSTI", "VÄLISUMMATEKSTI",
    "ALENNUSTEKSTI", "ALENNETTUTEKSTI", "PYÖRISTYSTEKSTI", "LOPPUSUMMATEKSTI", "LOPPUPANKKISIIRROT",
    "LASKUNNUMEROPOIKKEUKSET", "VIITENUMEROKÄYTÖSSÄ", "VIITENUMERONMUODOSTUS", "HUOMAUTUSAIKA", "VIIVEKORKO",
    "HINNOITTELUTAPA", "OLETUSYKSIKKÖKOODI", "OLETUSALVKOODI", "PENNINPYÖRISTYS", "KUITINPYÖRISTYS", "KANTA1",
    "KANTA2", "KANTA3", "KANTA4", "OLETUSTILI1", "OLETUSTILI2", "OLETUSTILI3", "OLETUSTILI4", "OLETUSTILI0",
    "OLETUSTILIVEROTON", "VIITTEEMMEJÄÄ", "TOIMITUSJÄÄ", "LASKULOKEROSTA", "KOPIOTLOKEROSTA",
};

} // namespace

TEST_F(PerustiedotIkkuna, OkOnTheDefaultFileWritesTheFiftyNineKeysInOrder)
{
    // Starts from 0 so that the check at the end shows that OK leaves the flag alone; Peruuta
    // would set it to -1.
    Peruttu = 0;
    avaa([](frmPerustiedot& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Perustavat määritykset"));
        EXPECT_EQ(f.txtNimi->text(), QStringLiteral("Kolvek Malliyritys Oy"));
        EXPECT_EQ(f.lstLaskuLokerosta->text(), QStringLiteral("7 - oletus"));
        // The default file has no unit. Item 0 stands for none, and OK writes it as an empty
        // RAHAYKSIKKÖ.
        EXPECT_EQ(f.cboRy->listIndex(), 0);
        EXPECT_TRUE(f.optNetto->value());
        EXPECT_TRUE(f.optViitteemmeJaaEi->value());
        EXPECT_TRUE(f.optToimitusJaaEi->value());
        EXPECT_EQ(f.txtKopioidenLkmMerkissa->text(), QStringLiteral("1"));
        // These controls are looked up by name and must be hidden. The hidden boxes still take
        // part in saving, as TypedValuesAreWrittenTrimmedAndRoundingsByTheirRule shows with
        // LOPPUPANKKISIIRROT.
        for (const char* piilossa : {"txtKopioidenLkmMerkissa", "txtLoppupankkisiirrot", "txtViitenumeroKaytossa",
                                     "txtLsnoPoikkeus", "txtHinnoittelutapa", "lblHelp"})
            EXPECT_FALSE(f.control(QString::fromLatin1(piilossa))->visible()) << piilossa;
        EXPECT_EQ(f.defaultButton(), f.cmdOK);
        EXPECT_EQ(f.cancelButton(), f.cmdPeruuta);
        f.cmdOK->press();
    });
    const QStringList r = rivit();
    // Stops the test on a wrong count, since the loop below reads 59 elements by index.
    ASSERT_EQ(r.size(), 59);
    for (int i = 0; i < 59; ++i)
        EXPECT_TRUE(r[i].startsWith(QString::fromUtf8(Avainjarjestys[i]) + QStringLiteral(" = "))) << r[i].toStdString();
    // The default file's values, and those it lacks as the reader gives them.
    struct Odotus {
        const char* avain;
        QString arvo;
    };
    const Odotus odotukset[] = {
        {"NIMI", QStringLiteral("Kolvek Malliyritys Oy")},
        {"PANKKI2", QString()},
        {"RAHAYKSIKKÖ", QString()},
        // Kept relative to the company folder.
        {"ASIAKKAAT", QStringLiteral("asiakas.zoc")},
        {"TILAUKSIAKPL", QStringLiteral("1")},
        {"LÄHETTEITÄKPL", QStringLiteral("1")},
        {"HYVITYSLASKUTEKSTI", QStringLiteral("HYVITYSLASKU")},
        {"VIITENUMEROKÄYTÖSSÄ", QStringLiteral("kyllä")},
        {"HINNOITTELUTAPA", QStringLiteral("netto")},
        {"PENNINPYÖRISTYS", QStringLiteral("e")},
        {"KUITINPYÖRISTYS", QStringLiteral("5")},
        {"KANTA4", QString()},
        {"VIITTEEMMEJÄÄ", QStringLiteral("ei")},
        {"TOIMITUSJÄÄ", QStringLiteral("ei")},
        {"LASKULOKEROSTA", QStringLiteral("7")},
        {"KOPIOTLOKEROSTA", QStringLiteral("7")},
    };
    for (const Odotus& o : odotukset)
        EXPECT_EQ(arvo(QString::fromUtf8(o.avain)), o.arvo) << o.avain;
    // OK also brings the running program up to date, not just the file: name and unit are set from
    // what was saved.
    EXPECT_EQ(YritysNimi, QStringLiteral("Kolvek Malliyritys Oy"));
    EXPECT_EQ(YrityksenRahayksikko, QString());
    EXPECT_EQ(Peruttu, 0);
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(PerustiedotIkkuna, OkOnANewCompanysFileFillsTheKeysItLacks)
{
    const QStringList uusi = uudenYrityksenTiedosto();
    // Five fewer than OK writes. All 54 lines are looked for again after OK, so exactly five are
    // added.
    ASSERT_EQ(uusi.size(), 54);
    // A credit note's heading, and no reference handed on to the next
    // invoice unless chosen here.
    for (const char* rivi : {"HYVITYSLASKUTEKSTI = HYVITYSLASKU", "VIITTEEMMEJÄÄ = ei", "TOIMITUSJÄÄ = ei"})
        EXPECT_TRUE(uusi.contains(QString::fromUtf8(rivi))) << rivi;
    kirjoita(uusi);
    Peruttu = 0;
    avaa([](frmPerustiedot& f) {
        EXPECT_EQ(f.txtHyvityslaskuteksti->text(), QStringLiteral("HYVITYSLASKU"));
        EXPECT_TRUE(f.optViitteemmeJaaEi->value());
        EXPECT_TRUE(f.optToimitusJaaEi->value());
        // An empty folder name means that no pictures are wanted. The loop condition then ends it
        // at once, and the tab stays where it was.
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("perustiedot"));
        for (int i = 0; i < f.SSTab1->tabs() && !kansio.isEmpty(); ++i) {
            f.SSTab1->setTab(i);
            forms::seams::screenshot(&f, kansio + QStringLiteral("uusi-yritys-%1.png").arg(i));
        }
        f.cmdOK->press();
    });
    const QStringList r = rivit();
    ASSERT_EQ(r.size(), 59);
    // The receipt rounding is e here, while the default file of the first test gives 5: the two
    // kinds of company do not share that value. The unit and PENNINPYÖRISTYS = 10 are the new
    // company's own.
    for (const char* rivi : {"TILAUKSIAKPL = 1", "LÄHETTEITÄKPL = 1", "KUITINPYÖRISTYS = e", "PENNINPYÖRISTYS = 10",
                             "LASKULOKEROSTA = 7", "KOPIOTLOKEROSTA = 7", "RAHAYKSIKKÖ = mk"})
        EXPECT_TRUE(r.contains(QString::fromUtf8(rivi))) << rivi;
    // Every line of the new company's file is kept as it was.
    for (const QString& rivi : uusi)
        EXPECT_TRUE(r.contains(rivi)) << rivi.toStdString();

    // A company made before keeps its own settings: its empty heading.
    QStringList vanha = uusi;
    // Without its line the heading is read as empty and must be written as empty. Filling in
    // HYVITYSLASKU here would change the credit notes of existing companies.
    vanha.removeAll(QStringLiteral("HYVITYSLASKUTEKSTI = HYVITYSLASKU"));
    kirjoita(vanha);
    hyvaksy();
    EXPECT_TRUE(rivit().contains(QStringLiteral("HYVITYSLASKUTEKSTI = ")));
    EXPECT_EQ(YritysNimi, QStringLiteral("Oy Ab Testi"));
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("mk"));
    EXPECT_EQ(Peruttu, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

// Whether Viitteemme and Toimitus go on to the next invoice is read as
// invoice entry reads it: only "kyllä" keeps them. A file without the
// lines (every company made before they were written) shows "ei", and OK
// writes "ei": accepting the window turns no keeping on.
TEST_F(PerustiedotIkkuna, KeepChoicesAreShownAsInvoiceEntryReadsThemAndWrittenSo)
{
    QStringList ilman = uudenYrityksenTiedosto();
    // Takes both lines out, 54 less 2, so each case can add its own value without leaving a key in
    // the file twice.
    ilman.removeIf([](const QString& r) {
        return r.startsWith(QStringLiteral("VIITTEEMMEJÄÄ")) || r.startsWith(QStringLiteral("TOIMITUSJÄÄ"));
    });
    ASSERT_EQ(ilman.size(), 52);
    const struct {
        const char* nimi;
        // A null pointer and an empty text are different cases: the first leaves the lines out,
        // the second writes "VIITTEEMMEJÄÄ = " with nothing behind it.
        const char* arvo;   // both lines' value; none: no lines
        bool kylla;
    } tapaukset[] = {
        {"no lines", nullptr, false}, {"empty", "", false},       {"ei", "ei", false},
        {"kyllä", "kyllä", true},     {"another word", "joo", false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QStringList tiedosto = ilman;
        if (t.arvo) {
            // The lines go to the end of the file, away from their usual place, so they must be
            // found by key and not by position.
            tiedosto << QStringLiteral("VIITTEEMMEJÄÄ = ") + QString::fromUtf8(t.arvo)
                     << QStringLiteral("TOIMITUSJÄÄ = ") + QString::fromUtf8(t.arvo);
        }
        kirjoita(tiedosto);
        avaa([&](frmPerustiedot& f) {
            // Both buttons of each pair are checked, because a pair with neither chosen would pass
            // a check of "kyllä" alone.
            EXPECT_EQ(f.optViitteemmeJaaKylla->value(), t.kylla);
            EXPECT_EQ(f.optViitteemmeJaaEi->value(), !t.kylla);
            EXPECT_EQ(f.optToimitusJaaKylla->value(), t.kylla);
            EXPECT_EQ(f.optToimitusJaaEi->value(), !t.kylla);
            const QString kansio = testtuki::kuvaKansio(QStringLiteral("perustiedot"));
            // One picture is enough: the case without lines, on the tab with index 2.
            if (!t.arvo && !kansio.isEmpty()) {
                f.SSTab1->setTab(2);
                forms::seams::screenshot(&f, kansio + QStringLiteral("ilman-sailytyksia.png"));
            }
            f.cmdOK->press();
        });
        // Anything but "kyllä" turns into "ei" in the file. The word "joo" is thus not kept, and
        // an empty value is filled.
        const QString kirjoitettu = t.kylla ? QStringLiteral("kyllä") : QStringLiteral("ei");
        EXPECT_EQ(arvo(QStringLiteral("VIITTEEMMEJÄÄ")), kirjoitettu);
        EXPECT_EQ(arvo(QStringLiteral("TOIMITUSJÄÄ")), kirjoitettu);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Walks stored values through the window and back. A known value survives, and an unknown one is
// replaced by what the window shows for it.
TEST_F(PerustiedotIkkuna, StoredTraysAndUnitsAreShownAndWrittenByTheirRules)
{
    struct Tapaus {
        QString tallennettu; // LASKULOKEROSTA and RAHAYKSIKKÖ
        QString lokero;      // the item shown
        QString kirjoitettu;
        QString ry;          // RAHAYKSIKKÖ stored
        int ryIndeksi;
    };
    // Trays go by number: empty gives 7, "4 - käsin" is read as 4, and 9, which no item has, falls
    // to the first item and is written as 1. Units must match to the letter: "mk" and "EURO" are
    // items 1 and 2, while "euro" and "MK" match nothing and fall to item 0.
    const Tapaus tapaukset[] = {
        {QStringLiteral("3"), QStringLiteral("3 - keski"), QStringLiteral("3"), QStringLiteral("mk"), 1},
        {QString(), QStringLiteral("7 - oletus"), QStringLiteral("7"), QStringLiteral("EURO"), 2},
        {QStringLiteral("9"), QStringLiteral("1 - ylä"), QStringLiteral("1"), QStringLiteral("euro"), 0},
        {QStringLiteral("4 - käsin"), QStringLiteral("4 - käsin"), QStringLiteral("4"), QStringLiteral("MK"), 0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tallennettu.toStdString() + " " + t.ry.toStdString());
        // Puts the default file back, since OK in the previous round has rewritten it with that
        // round's tray and unit.
        LuoOletusPerustiedot();
        QStringList tiedosto = rivit();
        tiedosto.replaceInStrings(QStringLiteral("LASKULOKEROSTA = 7"), QStringLiteral("LASKULOKEROSTA = ") + t.tallennettu);
        // Can be appended without making a second line, because the default file has no
        // RAHAYKSIKKÖ line.
        tiedosto << QStringLiteral("RAHAYKSIKKÖ = ") + t.ry;
        kirjoita(tiedosto);
        avaa([&](frmPerustiedot& f) {
            EXPECT_EQ(f.lstLaskuLokerosta->text(), t.lokero);
            // Only the invoice tray was changed, so the copies' tray must still show the default.
            EXPECT_EQ(f.lstKopiotLokerosta->text(), QStringLiteral("7 - oletus"));
            EXPECT_EQ(f.cboRy->listIndex(), t.ryIndeksi);
            f.cmdOK->press();
        });
        EXPECT_EQ(arvo(QStringLiteral("LASKULOKEROSTA")), t.kirjoitettu);
        // Item 0 is written as an empty unit, so "euro" and "MK" are lost from the file when the
        // window is accepted.
        const QString ry = t.ryIndeksi == 0 ? QString() : t.ry;
        EXPECT_EQ(arvo(QStringLiteral("RAHAYKSIKKÖ")), ry);
        EXPECT_EQ(YrityksenRahayksikko, ry);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(PerustiedotIkkuna, TypedValuesAreWrittenTrimmedAndRoundingsByTheirRule)
{
    LuoOletusPerustiedot();
    // Prepares two lines that no step below touches: a value differing from the default behind a
    // hidden box, and a key unknown to the window. The first must survive and the second must go.
    kirjoita(rivit().replaceInStrings(QStringLiteral("LOPPUPANKKISIIRROT = kyllä"), QStringLiteral("LOPPUPANKKISIIRROT = ei"))
             << QStringLiteral("VANHAAVAIN = pois"));
    struct Tapaus {
        QString pyoristys;
        QString kirjoitettu;
    };
    // The same text is typed into both rounding boxes. Blank, e and any zero, also "0,0" with a
    // decimal comma, are written as e; other numbers are written as typed but trimmed, so " 5 "
    // gives 5.
    const Tapaus tapaukset[] = {
        {QStringLiteral("0"), QStringLiteral("e")},  {QStringLiteral("e"), QStringLiteral("e")},
        {QStringLiteral(" "), QStringLiteral("e")},  {QString(), QStringLiteral("e")},
        {QStringLiteral("10"), QStringLiteral("10")}, {QStringLiteral(" 5 "), QStringLiteral("5")},
        {QStringLiteral("0,0"), QStringLiteral("e")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.pyoristys.toStdString());
        // Each round opens the file that the OK of the round before wrote, so the last checks also
        // show that seven savings in a row lose nothing.
        avaa([&](frmPerustiedot& f) {
            f.txtPenninpyoristys->setText(t.pyoristys);
            f.txtKuitinpyoristys->setText(t.pyoristys);
            f.txtNimi->setText(QStringLiteral("  Testi Oy  "));
            f.txtHyvityslaskuteksti->setText(QStringLiteral(" HYVITYSLASKU"));
            // This does not reach the file: VIITENUMEROKÄYTÖSSÄ is expected as "kyllä" below,
            // whatever the hidden box holds.
            f.txtViitenumeroKaytossa->setText(QStringLiteral("ei"));
            f.optBrutto->setValue(true);
            f.optViitteemmeJaaKylla->setValue(true);
            f.optToimitusJaaKylla->setValue(true);
            // The index counts from 0, so 1 picks "2 - ala", and the tray's number 2 is written,
            // not the index.
            f.lstKopiotLokerosta->setListIndex(1);
            f.cmdOK->press();
        });
        EXPECT_EQ(arvo(QStringLiteral("PENNINPYÖRISTYS")), t.kirjoitettu);
        EXPECT_EQ(arvo(QStringLiteral("KUITINPYÖRISTYS")), t.kirjoitettu);
    }
    EXPECT_EQ(arvo(QStringLiteral("NIMI")), QStringLiteral("Testi Oy"));
    EXPECT_EQ(YritysNimi, QStringLiteral("Testi Oy"));
    EXPECT_EQ(arvo(QStringLiteral("HYVITYSLASKUTEKSTI")), QStringLiteral("HYVITYSLASKU"));
    EXPECT_EQ(arvo(QStringLiteral("VIITENUMEROKÄYTÖSSÄ")), QStringLiteral("kyllä"));
    EXPECT_EQ(arvo(QStringLiteral("HINNOITTELUTAPA")), QStringLiteral("brutto"));
    EXPECT_EQ(arvo(QStringLiteral("VIITTEEMMEJÄÄ")), QStringLiteral("kyllä"));
    EXPECT_EQ(arvo(QStringLiteral("TOIMITUSJÄÄ")), QStringLiteral("kyllä"));
    EXPECT_EQ(arvo(QStringLiteral("KOPIOTLOKEROSTA")), QStringLiteral("2"));
    // A hidden box carries its key; a key outside the list is gone.
    EXPECT_EQ(arvo(QStringLiteral("LOPPUPANKKISIIRROT")), QStringLiteral("ei"));
    // The count is back at 59 although a line was added to the file, so the unknown key was
    // dropped and not moved.
    EXPECT_EQ(rivit().size(), 59);
    EXPECT_FALSE(rivit().join(u'\n').contains(QStringLiteral("VANHAAVAIN")));
    EXPECT_TRUE(raportit.isEmpty());
}

// Changes are made in the window first, so the test would notice if they reached the file or the
// program's state before OK.
TEST_F(PerustiedotIkkuna, CancelSetsTheFlagAndLeavesTheFileByteForByte)
{
    // A setting is read before the bytes are taken, so whatever that first read leaves on disk is
    // already part of the comparison.
    Perustieto(QStringLiteral("NIMI"));
    const QByteArray ennen = lueTiedosto(perus());
    // A name that stands neither in the file nor in the box. It shows that Peruuta does not even
    // load the saved name into the program.
    YritysNimi = QStringLiteral("Ennallaan");
    Peruttu = 0;
    avaa([](frmPerustiedot& f) {
        f.txtNimi->setText(QStringLiteral("Muutettu"));
        // Item 2 would give EURO; the empty unit expected below proves that the choice was
        // dropped.
        f.cboRy->setListIndex(2);
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(lueTiedosto(perus()), ennen);
    // -1 is true, the value by which the caller can tell Peruuta from OK.
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(YritysNimi, QStringLiteral("Ennallaan"));
    EXPECT_EQ(YrityksenRahayksikko, QString());
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// The write is made to break off halfway. The old settings must survive whole, and the user must
// still have the window with the typed data.
TEST_F(PerustiedotIkkuna, AFailedWriteKeepsTheOldFileTheNameAndTheWindow)
{
    Perustieto(QStringLiteral("NIMI"));
    const QByteArray ennen = lueTiedosto(perus());
    YritysNimi = QStringLiteral("Kolvek Malliyritys Oy");
    avaa([&](frmPerustiedot& f) {
        f.txtNimi->setText(QStringLiteral("Uusi Nimi Oy"));
        f.cboRy->setListIndex(2);
        {
            // Limits the size of files to half of the present one, so the new contents cannot be
            // written in full. The limit has a block of its own and covers just the press of OK.
            testtuki::TiedostokokoRaja raja(static_cast<rlim_t>(ennen.size() / 2));
            f.cmdOK->press();
        }
        // OK closes the window after a success, so an open window is the user's sign that nothing
        // was saved. It also means that the test has to close it with Peruuta.
        EXPECT_TRUE(f.visible());
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(lueTiedosto(perus()), ennen);
    // The failed attempt may leave no partial or temporary file beside perus.oma.
    EXPECT_EQ(QDir(yritysKansio()).entryList(QDir::Files), QStringList{QStringLiteral("perus.oma")});
    EXPECT_EQ(YritysNimi, QStringLiteral("Kolvek Malliyritys Oy"));
    EXPECT_EQ(YrityksenRahayksikko, QString());
    // The failure is reported once, under the button's own handler, and the name and unit stay as
    // they were.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("5002|frmPerustiedot|cmdOK_Click"));
}

TEST_F(PerustiedotIkkuna, TheReferenceHintShowsWhileItsBoxHasTheFocus)
{
    const QString vinkki = QStringLiteral("A - Lsno      B - Asno     C - VV       D - KK       E - PP       "
                                          "F - ToimAsn  G - Vnne   H - Vmme   I - Toimitus 0..9 vakiot");
    avaa([&](frmPerustiedot& f) {
        // The window becomes active first, as in front of a user.
        QCoreApplication::processEvents();
        // The box lies on the tab with index 2. It has to be in front first, as a control that is
        // not visible cannot take the focus.
        f.SSTab1->setTab(2);
        f.txtViitenumeronMuodostus->setFocus();
        // Focus changes reach the window as events, so the queue is run before the label is looked
        // at.
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.lblHelp->visible());
        EXPECT_EQ(f.lblHelp->caption(), vinkki);
        // A move to another box of the same window is enough to hide the hint.
        f.txtHuomautusaika->setFocus();
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.lblHelp->visible());
        f.cmdPeruuta->press();
    });
    EXPECT_TRUE(raportit.isEmpty());
}

// Runs each file button twice, once with a file chosen and once cancelled, and opens the layout
// files in the editor through the button beside them.
TEST_F(PerustiedotIkkuna, FilesAreChosenAndTemplatesEditedThroughTheirBoxes)
{
    struct Tapaus {
        const char* painike;
        const char* kentta;
        QString otsikko;
        QString suodatin;
        QString valittu;
        // Card files keep the path as chosen, while layout paths are lower-cased as a whole,
        // folder included: "Oma.LOM" ends up as "oma.lom".
        QString tulos; // the box afterwards
        // Null for the two card files, which have no edit button; the checks of the started editor
        // are skipped for them.
        const char* muokkaa;
    };
    const QString k = yritysKansio();
    const Tapaus tapaukset[] = {
        {"cmdValitseWtk", "txtAsiakaskortisto", QStringLiteral("Valitse asiakaskortisto"),
         QStringLiteral("Kolvek asiakaskortisto (*.zoc)|*.zoc||"), k + QStringLiteral("Muut.zoc"),
         k + QStringLiteral("Muut.zoc"), nullptr},
        {"cmdValitseWak", "txtTuotekortisto", QStringLiteral("Valitse tuotekortisto"),
         QStringLiteral("Kolvek tuotekortisto (*.zup)|*.zup||"), k + QStringLiteral("Muut.zup"),
         k + QStringLiteral("Muut.zup"), nullptr},
        {"cmdValitseLomSov", "txtLomakesovitus", QStringLiteral("Valitse laskun lomakesovitus"),
         QStringLiteral("Lomakesovitukset (*.lom)|*.lom||"), k + QStringLiteral("Oma.LOM"), (k + QStringLiteral("oma.lom")).toLower(),
         "cmdMuokkaaLomSov"},
        {"cmdValitseKuiSov", "txtKuittisovitus", QStringLiteral("Valitse kuitin lomakesovitus"),
         QStringLiteral("Lomakesovitukset (*.lom)|*.lom||"), k + QStringLiteral("K.lom"), (k + QStringLiteral("k.lom")).toLower(),
         "cmdMuokkaaKuiSov"},
        {"cmdValitseTilSov", "txtTilaussovitus", QStringLiteral("Valitse tilauksen lomakesovitus"),
         QStringLiteral("Lomakesovitukset (*.lom)|*.lom||"), k + QStringLiteral("T.lom"), (k + QStringLiteral("t.lom")).toLower(),
         "cmdMuokkaaTilSov"},
        {"cmdValitseLahSov", "txtLahetesovitus", QStringLiteral("Valitse lähetteen lomakesovitus"),
         QStringLiteral("Lomakesovitukset (*.lom)|*.lom||"), k + QStringLiteral("L.lom"), (k + QStringLiteral("l.lom")).toLower(),
         "cmdMuokkaaLahSov"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.painike);
        // Lower-cased layout paths still find the file in the test's
        // mixed-case folder.
        kirjoitaTiedosto(k + QFileInfo(t.tulos).fileName(), "x");
        // The two answers are used in this order: the first press gets the file and the second
        // press the cancel.
        forms::seams::nextFile(t.valittu);
        forms::seams::nextCancel();
        avaa([&](frmPerustiedot& f) {
            // The controls are found by the names in the table, and the assertion below catches a
            // name or a type that does not fit before it is used.
            auto* painike = f.control(QString::fromLatin1(t.painike))->as<forms::CommandButton>();
            auto* kentta = f.control(QString::fromLatin1(t.kentta))->as<forms::TextBox>();
            ASSERT_TRUE(painike && kentta);
            painike->press();
            EXPECT_EQ(kentta->text(), t.tulos);
            // Cancel changes nothing.
            painike->press();
            EXPECT_EQ(kentta->text(), t.tulos);
            if (t.muokkaa)
                f.control(QString::fromLatin1(t.muokkaa))->as<forms::CommandButton>()->press();
            const auto d = forms::seams::dialogsShown();
            // One dialog for each press. The edit button in between must not open a third.
            ASSERT_EQ(d.size(), 2);
            EXPECT_EQ(d[0].title, t.otsikko);
            EXPECT_EQ(d[0].filter, t.suodatin);
            EXPECT_EQ(d[0].initDir, yritysKansio());
            f.cmdPeruuta->press();
        });
        if (t.muokkaa) {
            // The box holds a lower-cased path, yet the editor must get the real folder with its
            // capitals, since on a case-sensitive file system the lower-cased path leads nowhere.
            ASSERT_EQ(forms::seams::started().size(), 1);
            EXPECT_EQ(forms::seams::started()[0].kind, QStringLiteral("notepad"));
            EXPECT_EQ(forms::seams::started()[0].target, k + QFileInfo(t.tulos).fileName());
        }
        // Clears the dialogs and started programs, which are counted from the beginning in the
        // next round.
        forms::seams::reset();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(PerustiedotIkkuna, EveryTabIsLaidOutForAFinnishUser)
{
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    avaa([&](frmPerustiedot& f) {
        const QString otsikot[4] = {QStringLiteral("Laskuttajan tiedot"), QStringLiteral("Tiedostot ja tulostus"),
                                    QStringLiteral("Syöttötoiminnot"), QStringLiteral("ALV")};
        ASSERT_EQ(f.SSTab1->tabs(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(f.SSTab1->tabCaption(i), otsikot[i]);
            f.SSTab1->setTab(i);
            // With the focus in this box the hint is visible too, so the picture shows this tab at
            // its fullest.
            if (i == 2) {
                f.txtViitenumeronMuodostus->setFocus();
                QCoreApplication::processEvents();
            }
            if (!kansio.isEmpty()) {
                QDir().mkpath(kansio);
                forms::seams::screenshot(&f, kansio + QStringLiteral("/frmPerustiedot%1.png").arg(i));
            }
        }
        // The tray numbers jump from 4 to 7, so an item's index is not its number: index 4 is "7 -
        // oletus".
        QStringList lokerot;
        for (int i = 0; i < f.lstLaskuLokerosta->listCount(); ++i)
            lokerot << f.lstLaskuLokerosta->list(i);
        EXPECT_EQ(lokerot, (QStringList{QStringLiteral("1 - ylä"), QStringLiteral("2 - ala"), QStringLiteral("3 - keski"),
                                         QStringLiteral("4 - käsin"), QStringLiteral("7 - oletus")}));
        f.cmdPeruuta->press();
    });
}

// The editor is opened from a modal dialog, which normally blocks other windows. It must still
// receive keys, and the file must stay as it was when nothing is saved.
TEST_F(PerustiedotIkkuna, TheTemplateEditorTakesInputWhileTheDialogIsOpen)
{
    const QString sovitus = yritysKansio() + QStringLiteral("lasku.lom");
    kirjoitaTiedosto(sovitus, "[Lasku]\r\n");
    avaa([&](frmPerustiedot& f) {
        // The edit button is on the tab with index 1, which has to be in front before the button
        // can be used.
        f.SSTab1->setTab(1);
        f.txtLomakesovitus->setText(sovitus);
        testtuki::editoriOttaaSyotteen(f, *f.cmdMuokkaaLomSov, QStringLiteral("frmPerustiedot-muokkaus"));
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(lueTiedosto(sovitus), QByteArray("[Lasku]\r\n"));
}

// A settings file that is there but cannot be read: the window says so once
// and OK writes nothing into it, also when the file reads again before OK
// (the fields are still not what it holds); the company's name and unit
// stay, as after "Peruuta". A link that leads to no file is one: no default
// file is written through it or over it, and it stays as it was.
TEST_F(PerustiedotIkkuna, AFileThatCannotBeReadIsToldOnceAndOkLeavesItAsItIs)
{
    // Byte D6 is Ö in Windows-1252. The name and unit here differ from those set before the window
    // opens, so a late reading of the file would show in the program's state.
    const QByteArray luettava = "NIMI = Oy Luettava\r\nRAHAYKSIKK\xD6 = EURO\r\n";
    // A place outside the company folder for the links to point at. It has to stay empty, which
    // shows that nothing was written through a link.
    const QString muualla = tilapaisKansio() + QStringLiteral("muualla/");
    ASSERT_TRUE(QDir().mkpath(muualla));
    const struct {
        const char* nimi;
        std::function<void()> tee;
        // True when the file is replaced by a readable one after the window has opened but before
        // OK is pressed.
        bool luettavaksiValissa;
        // Where the link must still lead afterwards. Empty for the cases that use no link, which
        // selects the other checks below.
        QString linkinKohde;
    } tapaukset[] = {
        {"bytes that are no text behind a byte-order mark",
         [&] { kirjoitaTiedosto(perus(), "\xEF\xBB\xBFNIMI = Oy\x01\r\nOSOITE = Katu 1\r\n"); }, false, {}},
        {"a folder by its name", [&] { ASSERT_TRUE(QDir().mkpath(perus() + QStringLiteral("/sisalla"))); }, false, {}},
        {"made readable while the window is open",
         [&] { kirjoitaTiedosto(perus(), "\xEF\xBB\xBFNIMI = Oy\x02\r\n"); }, true, {}},
        {"a link to a file that is not there",
         [&] { ASSERT_TRUE(QFile::link(muualla + QStringLiteral("perus.oma"), perus())); }, false,
         muualla + QStringLiteral("perus.oma")},
        {"a link into a folder that is not there",
         [&] { ASSERT_TRUE(QFile::link(muualla + QStringLiteral("pois/perus.oma"), perus())); }, false,
         muualla + QStringLiteral("pois/perus.oma")},
        {"a link to itself", [&] { ASSERT_TRUE(QFile::link(perus(), perus())); }, false, perus()},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Two calls, because the case before may have left a folder with contents or else a file
        // or a link; neither call removes both kinds.
        QDir(perus()).removeRecursively();
        QFile::remove(perus());
        t.tee();
        // Name, unit and flag get values that neither the files nor the typed text contain, so any
        // change made by the window shows.
        YritysNimi = QStringLiteral("Ennallaan Oy");
        YrityksenRahayksikko = QStringLiteral("mk");
        Peruttu = 0;
        forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + perus() + QStringLiteral(" ei voi lukea.\n"));
        // The list of shown boxes runs on through the cases, so its length is remembered and just
        // this case's boxes are looked at.
        const qsizetype laatikoita = forms::seams::shownBoxes().size();
        avaa([&](frmPerustiedot& f) {
            // The box stays empty although some of the files contain a NIMI line: nothing is shown
            // from a file that could not be read as a whole.
            EXPECT_EQ(f.txtNimi->text(), QString());
            f.txtNimi->setText(QStringLiteral("Uusi Nimi Oy"));
            // From here on the file could be read, but the boxes are still those of the failed
            // reading. Saving them would wipe out the good settings, so OK must hold back here
            // too.
            if (t.luettavaksiValissa)
                kirjoitaTiedosto(perus(), luettava);
            f.cmdOK->press();
        });
        const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes().mid(laatikoita);
        // One box for opening and OK together: pressing OK may not repeat the message.
        ASSERT_EQ(laatikot.size(), 1);
        EXPECT_TRUE(laatikot[0].prompt.endsWith(
            QStringLiteral("\n\nIkkuna ei näytä tiedoston asetuksia eikä tallenna niitä. Korjaa tiedosto tai palauta "
                           "se varmuuskopiosta.")))
            << laatikot[0].prompt.toStdString();
        if (!t.linkinKohde.isEmpty()) {
            // A default file written over the link would have turned it into an ordinary file, so
            // both its kind and its target are checked.
            EXPECT_TRUE(QFileInfo(perus()).isSymLink());
            EXPECT_EQ(QFileInfo(perus()).symLinkTarget(), t.linkinKohde);
            // System is in the filter so that a broken link would be listed as well.
            EXPECT_EQ(QDir(muualla).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                      QStringList());
        } else if (QFileInfo(perus()).isDir())
            EXPECT_EQ(QDir(perus()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                      QStringList{QStringLiteral("sisalla")});
        else if (t.luettavaksiValissa)
            EXPECT_EQ(lueTiedosto(perus()), luettava);
        else
            EXPECT_EQ(lueTiedosto(perus()), QByteArray("\xEF\xBB\xBFNIMI = Oy\x01\r\nOSOITE = Katu 1\r\n"));
        // Hidden files are included, so that a temporary file left behind under a dotted name
        // would be found. Taking perus.oma out does nothing when it is a folder or a broken link
        // and is not listed.
        QStringList muut = QDir(yritysKansio()).entryList(QDir::Files | QDir::Hidden);
        muut.removeOne(QStringLiteral("perus.oma"));
        EXPECT_EQ(muut, QStringList());
        EXPECT_EQ(YritysNimi, QStringLiteral("Ennallaan Oy"));
        EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("mk"));
        // The flag is -1 although OK was pressed. A caller that looks at it therefore treats the
        // unreadable file like a cancelled window and does not go on as if settings had been
        // saved.
        EXPECT_EQ(Peruttu, -1);
        EXPECT_TRUE(forms::loadedForms().isEmpty());
        EXPECT_TRUE(raportit.isEmpty()) << raportit.lista().size();
        // Empties the list so that a report from this case is not counted again in the next one.
        raportit.clear();
    }
}
