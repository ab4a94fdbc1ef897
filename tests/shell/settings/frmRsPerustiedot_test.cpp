// "Myyntireskontran perustiedot": the window over rsperus.oma, driven as the
// user drives it, on real files in the test's company folder.

#include "shell/settings/frmRsPerustiedot.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "shell/settings/rsperustiedot.h"
#include "support/kayttajanoikeudet.h"
#include "support/ohjelmatesti.h"
#include "support/tiedostokoko.h"
#include "shell/settings/sovituseditori.h"

#include <QCoreApplication>
#include <QDir>
#include <functional>

#include <sys/stat.h>

using namespace kolvek;

namespace {

// Key under which avaa registers the modal driver and TearDown clears it. The same name stands in
// the error report that the failed-write test expects.
const QString Lomake = QStringLiteral("frmRsPerustiedot");

// Each test prepares rsperus.oma, or leaves it out, then calls avaa with a step that fills the
// window and presses a button, and afterwards reads the file back with rivit() or as raw bytes.
// Index checks on rivit() rely on the fixed order of the 47 lines: 27 general settings at 0–26,
// then four lines for each of five banks, so bank n starts at 27 + 4n.
class RsPerustiedotIkkuna : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // The clock is fixed because the default dates derive from it: on 1.3.2027 the tests
        // expect 28.2.2027, the day before and also the last day of the previous month. Moving the
        // clock changes the expected dates in several tests.
        asetaKello(1, 3, 2027, 9, 30);
    }
    void TearDown() override
    {
        // avaa leaves its driver registered when it returns, so it is cleared here, before the
        // base class tears down the rest.
        forms::seams::clearModalDriver(Lomake);
        OhjelmaTesti::TearDown();
    }

    // Shows the window modally; the step works in it and leaves it
    // unloaded or hidden.
    void avaa(const std::function<void(frmRsPerustiedot&)>& vaihe)
    {
        // The driver must be set before Show, which blocks until the window is closed or hidden.
        // The step is held by reference, which works because it runs inside that call.
        forms::seams::setModalDriver(Lomake, [&](forms::Form& f) { vaihe(static_cast<frmRsPerustiedot&>(f)); });
        forms::get<frmRsPerustiedot>().Show(forms::vbModal);
        // A form released through deleteLater is destroyed only when its DeferredDelete event is
        // delivered. Delivering it here lets the caller's loadedForms() check, or a second avaa in
        // the same test, run without a form still waiting to be deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // yritysKansio() ends with a separator, so a file name is appended directly. Tests that need
    // the bare folder pass it through QDir::cleanPath.
    QString rsperus() const { return yritysKansio() + QStringLiteral("rsperus.oma"); }
    QStringList rivit() const
    {
        // Decoded as Windows-1252, because keys such as KÄSITTELYPÄIVÄ contain letters outside
        // ASCII.
        QStringList r = vb::decode(lueTiedosto(rsperus()), vb::CodePage::Ansi1252).split(QStringLiteral("\r\n"));
        // A file that ends with CRLF splits into one extra empty element. Taking it off checks the
        // final line end and keeps it out of the line count: 47 lines give 48 pieces before this.
        EXPECT_EQ(r.takeLast(), QString());
        return r;
    }
    // Inverse of rivit(): the same code page and a CRLF after the last line too, so a list written
    // here reads back unchanged.
    void kirjoita(const QStringList& r)
    {
        kirjoitaTiedosto(rsperus(),
                         vb::encode(r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), vb::CodePage::Ansi1252));
    }

    // Builds the full question for one account, so that the tests for unconvertible numbers and
    // for IBANs expect the same wording.
    static QString tilikysymys(const QString& tili)
    {
        return QStringLiteral("Tilinumero '") + tili
               + QStringLiteral("' ei ole muunnettavissa konekieliseen muotoon. KTL-tiedoston luku ei nyt osaisi sen "
                                "perusteella hakea kp-tiliä. Syötä tilinumero väliviivallisessa muodossa, esim. "
                                "101710-122, tai suomalaisena IBAN-tilinumerona, esim. FI21 1234 5600 0007 85"
                                "\n\nHyväksytäänko silti?");
    }
};

} // namespace

// The test puts no settings file in place, so the values shown are the defaults. Pressing OK
// untouched must give the complete file, in order, without a question or an error report.
TEST_F(RsPerustiedotIkkuna, OkOnTheDefaultsWritesTheFortySevenLines)
{
    avaa([](frmRsPerustiedot& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Myyntireskontran perustiedot"));
        EXPECT_EQ(f.txtKasittelypaiva->text(), QStringLiteral("28.2.2027"));
        EXPECT_EQ(f.txtErapaivatoleranssi->text(), QStringLiteral("0"));
        EXPECT_EQ(f.txtKassapaivatoleranssi->text(), QStringLiteral("0"));
        EXPECT_TRUE(f.optKirjauspaivaa->value());
        EXPECT_TRUE(f.optKorkoEi->value());
        EXPECT_FALSE(f.txtSuorTosno->visible());
        EXPECT_EQ(f.defaultButton(), f.cmdOK);
        EXPECT_EQ(f.cancelButton(), f.cmdPeruuta);
        f.cmdOK->press();
    });
    // Compared as a whole list, so the order counts as well as the values. A setting without a
    // value still gets its line, ending in the space after the equals sign, and reminders 5 to 8
    // share the template of reminder 4.
    QStringList odotettu{
        QStringLiteral("KÄSITTELYPÄIVÄ = 28.2.2027"),
        QStringLiteral("KORKOPROSENTTI = 10"),
        QStringLiteral("SUORITUSTENPÄIVÄ = 28.2.2027"),
        QStringLiteral("PERINTÄKULUT = 0.00"),
        QStringLiteral("PIENINPERITTÄVÄ = 20.00"),
        QStringLiteral("MAKSUTILI = 1730"),
        QStringLiteral("KASSA-ALETILI = 3050"),
        QStringLiteral("KORKOTILI = 7300"),
        QStringLiteral("PERINTÄKULUTILI = 3300"),
        QStringLiteral("SUORTOSNOVAIHTUU = 1"),
        QStringLiteral("MAKSUMUISTUTUS = ") + QStringLiteral("maksumui.lom"),
        QStringLiteral("PERINTÄTEKSTI1 = ") + QStringLiteral("perint1.lom"),
        QStringLiteral("PERINTÄTEKSTI2 = ") + QStringLiteral("perint2.lom"),
        QStringLiteral("PERINTÄTEKSTI3 = ") + QStringLiteral("perint3.lom"),
        QStringLiteral("PERINTÄTEKSTI4 = ") + QStringLiteral("perint4.lom"),
        QStringLiteral("PERINTÄTEKSTI5 = ") + QStringLiteral("perint4.lom"),
        QStringLiteral("PERINTÄTEKSTI6 = ") + QStringLiteral("perint4.lom"),
        QStringLiteral("PERINTÄTEKSTI7 = ") + QStringLiteral("perint4.lom"),
        QStringLiteral("PERINTÄTEKSTI8 = ") + QStringLiteral("perint4.lom"),
        QStringLiteral("TILIOTE = ") + QStringLiteral("tiliote.lom"),
        QStringLiteral("TILIOTETEKSTI = ") + QStringLiteral("tiliotxt.lom"),
        QStringLiteral("RAJAEURO = "),
        QStringLiteral("RAJAPROS = "),
        QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ = ei"),
        QStringLiteral("ERÄPÄIVÄTOLERANSSI = 0"),
        QStringLiteral("KASSAPÄIVÄTOLERANSSI = 0"),
        QStringLiteral("KORKOPERITÄÄN = ei"),
    };
    // Adds 5 × 4 lines to the 27 above. Bank 3, for example, takes indexes 39 to 42: name, account
    // number, ledger account and file path.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i);
        odotettu << QStringLiteral("PANKINNIMI") + n + QStringLiteral(" = ")
                 << QStringLiteral("TILINUMERO") + n + QStringLiteral(" = ")
                 << QStringLiteral("KP-TILI") + n + QStringLiteral(" = ")
                 << QStringLiteral("OLETUSHAKEMISTO") + n + QStringLiteral(" = ");
    }
    // Guards the expected list itself, so that a mistake in building it is not mistaken for a
    // wrong file.
    ASSERT_EQ(odotettu.size(), 47);
    EXPECT_EQ(rivit(), odotettu);
    // A window that was merely hidden would still be listed here; an empty list shows that OK
    // unloaded it.
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(RsPerustiedotIkkuna, TheWindowShowsTheStoredValuesAndWritesWhatIsTypedUntrimmed)
{
    LuoOletusRsPerustiedot();
    QStringList tiedosto = rivit();
    // Besides valid values, these lines carry two tolerances that are not plain numbers and a key,
    // VANHA, that the window does not know.
    tiedosto << QStringLiteral("ERÄPÄIVÄTOLERANSSI = viisi") << QStringLiteral("KASSAPÄIVÄTOLERANSSI = 5 päivää")
             << QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ = kyllä") << QStringLiteral("KORKOPERITÄÄN = kyllä")
             << QStringLiteral("PANKINNIMI3 = Nordea") << QStringLiteral("TILINUMERO3 = 101710-122")
             << QStringLiteral("KP-TILI3 = 1910") << QStringLiteral("OLETUSHAKEMISTO3 = /pankki/ktl.001")
             << QStringLiteral("VANHA = pois");
    kirjoita(tiedosto);

    avaa([](frmRsPerustiedot& f) {
        // Letters only show as 0; a number followed by letters as the number.
        EXPECT_EQ(f.txtErapaivatoleranssi->text(), QStringLiteral("0"));
        EXPECT_EQ(f.txtKassapaivatoleranssi->text(), QStringLiteral("5"));
        EXPECT_TRUE(f.optMaksupaivaa->value());
        EXPECT_TRUE(f.optKorkoKylla->value());
        EXPECT_EQ(f.txtPankinNimi(3)->text(), QStringLiteral("Nordea"));
        EXPECT_EQ(f.txtTilinumero(3)->text(), QStringLiteral("101710-122"));
        EXPECT_EQ(f.txtKpTili(3)->text(), QStringLiteral("1910"));
        EXPECT_EQ(f.txtOletushakemisto(3)->text(), QStringLiteral("/pankki/ktl.001"));

        // Spaces and the decimal comma are typed on purpose: the value must reach the file exactly
        // as entered, without trimming or reformatting.
        f.txtKorkoprosentti->setText(QStringLiteral(" 8,5 "));
        f.txtRajaEuro->setText(QStringLiteral("2"));
        // The file said kyllä for both choices, so the ei lines checked below can come only from
        // these two clicks.
        f.optKirjauspaivaa->setValue(true);
        f.optKorkoEi->setValue(true);
        // A Windows path is a full path as well.
        f.txtOletushakemisto(0)->setText(QStringLiteral("C:\\pankki\\ktl.001"));
        f.txtPankinNimi(4)->setText(QStringLiteral("Säästöpankki "));
        f.cmdOK->press();
    });
    const QStringList r = rivit();
    ASSERT_EQ(r.size(), 47);
    // Two spaces follow the equals sign: one belongs to the separator and one was typed. The typed
    // trailing space is kept as well.
    EXPECT_EQ(r[1], QStringLiteral("KORKOPROSENTTI =  8,5 "));
    // The tolerances are written as the window showed them, not as they were stored: "viisi"
    // became 0 and "5 päivää" became 5.
    EXPECT_EQ(r.mid(21, 6), (QStringList{QStringLiteral("RAJAEURO = 2"), QStringLiteral("RAJAPROS = "),
                                         QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ = ei"),
                                         QStringLiteral("ERÄPÄIVÄTOLERANSSI = 0"),
                                         QStringLiteral("KASSAPÄIVÄTOLERANSSI = 5"),
                                         QStringLiteral("KORKOPERITÄÄN = ei")}));
    EXPECT_EQ(r[30], QStringLiteral("OLETUSHAKEMISTO0 = C:\\pankki\\ktl.001"));
    EXPECT_EQ(r.mid(39, 4), (QStringList{QStringLiteral("PANKINNIMI3 = Nordea"),
                                         QStringLiteral("TILINUMERO3 = 101710-122"),
                                         QStringLiteral("KP-TILI3 = 1910"),
                                         QStringLiteral("OLETUSHAKEMISTO3 = /pankki/ktl.001")}));
    EXPECT_EQ(r[43], QStringLiteral("PANKINNIMI4 = Säästöpankki "));
    // OK writes the file anew from the window's own settings, so a line with an unknown key is not
    // carried over.
    EXPECT_FALSE(r.join(u'\n').contains(QStringLiteral("VANHA")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(RsPerustiedotIkkuna, AnAccountThatCannotBeConvertedIsAskedAboutWithNoAsTheDefault)
{
    LuoOletusRsPerustiedot();
    // Raw bytes rather than decoded lines, so that a change in encoding or line ends would show
    // too.
    const QByteArray ennen = lueTiedosto(rsperus());

    // No: the KTL tab with the focus in that box, nothing written.
    forms::seams::expectMessage(tilikysymys(QStringLiteral("123")), forms::vbNo);
    // After the answer No, press() returns with the window still open. The step must then leave
    // through cmdPeruuta, because avaa waits until the modal window is gone.
    avaa([](frmRsPerustiedot& f) {
        f.txtTilinumero(2)->setText(QStringLiteral("123"));
        f.txtPankinNimi(2)->setText(QStringLiteral("Pankki"));
        f.cmdOK->press();
        EXPECT_TRUE(f.visible());
        // Tabs count from 0, so 2 is the third one, KTL. The focus can be in the account box only
        // when its tab is in front.
        EXPECT_EQ(f.SSTab1->tab(), 2);
        EXPECT_TRUE(f.txtTilinumero(2)->hasFocus());
        EXPECT_EQ(f.txtPankinNimi(2)->text(), QStringLiteral("Pankki"));
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(lueTiedosto(rsperus()), ennen);
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("Tilinumero ei kelpaa"));
    // vbDefaultButton2 makes No the default, so pressing Enter by habit does not accept a doubtful
    // account number.
    EXPECT_EQ(forms::seams::shownBoxes()[0].buttons, forms::vbYesNo | forms::vbDefaultButton2);

    // Yes: the account is kept as typed; a valid account in another row is
    // not asked about.
    forms::seams::expectMessage(tilikysymys(QStringLiteral("123")), forms::vbYes);
    // Only one message is expected although two accounts are filled in, because 101710-122 is
    // already in a convertible form.
    avaa([](frmRsPerustiedot& f) {
        f.txtTilinumero(0)->setText(QStringLiteral("101710-122"));
        f.txtTilinumero(2)->setText(QStringLiteral("123"));
        f.cmdOK->press();
    });
    const QStringList r = rivit();
    ASSERT_EQ(r.size(), 47);
    // Account lines stand at 28 + 4n: index 28 for bank 0 and 36 for bank 2.
    EXPECT_EQ(r[28], QStringLiteral("TILINUMERO0 = 101710-122"));
    EXPECT_EQ(r[36], QStringLiteral("TILINUMERO2 = 123"));
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// A Finnish IBAN is taken without a question and written in the domestic
// form the bank's files carry; a foreign or mistyped one is asked about.
TEST_F(RsPerustiedotIkkuna, AFinnishIbanIsWrittenInTheDomesticForm)
{
    LuoOletusRsPerustiedot();
    // The country code and check digits are dropped, the first six digits go before the hyphen and
    // the padding zeros go out: 123456 00000785 gives 123456-785. For an account beginning with 5
    // the padding comes after the seventh digit, so 500001 2 0000012 gives 500001-212. FI22 is the
    // first number with wrong check digits, and DE89 is a German IBAN.
    const struct {
        const char* tili;
        const char* kirjoitettu;   // nullptr: asked about, then kept as typed
    } tapaukset[] = {
        {"FI21 1234 5600 0007 85", "123456-785"},
        {" fi2112345600000785 ", "123456-785"},
        {"FI58 1017 1000 0001 22", "101710-122"},
        {"FI96 5000 0120 0000 12", "500001-212"},
        {"FI22 1234 5600 0007 85", nullptr},
        {"DE89 3704 0044 0532 0130 00", nullptr},
    };
    // The rows share one settings file, so each pass opens with the account saved by the one
    // before and overwrites it.
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tili);
        const QString tili = QString::fromUtf8(t.tili);
        if (!t.kirjoitettu)
            forms::seams::expectMessage(tilikysymys(tili.trimmed()), forms::vbYes);
        avaa([&](frmRsPerustiedot& f) {
            f.txtTilinumero(1)->setText(tili);
            // Pictures are taken only when KOLVEK_TULOSTE names a folder. The file name is the
            // same for each row, so the last convertible one beginning with a capital F, FI96, is
            // the picture that remains.
            if (t.kirjoitettu && !qgetenv("KOLVEK_TULOSTE").isEmpty() && tili.startsWith(u'F')) {
                f.SSTab1->setTab(2);
                forms::seams::screenshot(&f, QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"))
                                                 + QStringLiteral("/frmRsPerustiedot-iban.png"));
            }
            f.cmdOK->press();
        });
        // Index 32 is 27 + 4 × 1 + 1, the account line of bank 1.
        EXPECT_EQ(rivit()[32], QStringLiteral("TILINUMERO1 = ")
                                   + (t.kirjoitettu ? QString::fromUtf8(t.kirjoitettu) : tili));
        forms::seams::reset();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The banks of an older file, named with the digit first, show in the window
// and are written back as the window names them.
TEST_F(RsPerustiedotIkkuna, TheBanksOfAnOlderFileAreShownAndWrittenWithTheDigitLast)
{
    LuoOletusRsPerustiedot();
    QStringList tiedosto = rivit();
    // The digit is the same row number in both spellings: 1PANKINNIMI belongs to row 1, not to the
    // first row, which is why row 0 is checked to be empty.
    tiedosto << QStringLiteral("1PANKINNIMI = Nordea") << QStringLiteral("1TILINUMERO = 101710-122")
             << QStringLiteral("1KP-TILI = 1911") << QStringLiteral("1OLETUSHAKEMISTO = /pankki/nordea/");
    kirjoita(tiedosto);
    avaa([](frmRsPerustiedot& f) {
        EXPECT_EQ(f.txtPankinNimi(1)->text(), QStringLiteral("Nordea"));
        EXPECT_EQ(f.txtTilinumero(1)->text(), QStringLiteral("101710-122"));
        EXPECT_EQ(f.txtKpTili(1)->text(), QStringLiteral("1911"));
        EXPECT_EQ(f.txtOletushakemisto(1)->text(), QStringLiteral("/pankki/nordea/"));
        EXPECT_EQ(f.txtPankinNimi(0)->text(), QString());
        f.cmdOK->press();
    });
    const QStringList r = rivit();
    // Still 47 lines, so the old spellings were replaced and not kept beside the new ones.
    ASSERT_EQ(r.size(), 47);
    EXPECT_EQ(r.mid(31, 4), (QStringList{QStringLiteral("PANKINNIMI1 = Nordea"),
                                         QStringLiteral("TILINUMERO1 = 101710-122"), QStringLiteral("KP-TILI1 = 1911"),
                                         QStringLiteral("OLETUSHAKEMISTO1 = /pankki/nordea/")}));
    // The reading function used outside the window finds the value under the new name as well.
    EXPECT_EQ(RsPankkitieto(1, QStringLiteral("KP-TILI")), QStringLiteral("1911"));
    EXPECT_TRUE(raportit.isEmpty());
}

// A bank's file name must include its folder. A bare name stops the saving and leaves the window
// open, while a blank one is accepted.
TEST_F(RsPerustiedotIkkuna, ABankFileNeedsItsFolder)
{
    LuoOletusRsPerustiedot();
    const QByteArray ennen = lueTiedosto(rsperus());
    // Only the fixed beginning of the message. An example path follows it, and the test requires
    // no more of that than a leading slash.
    const QString viesti = QStringLiteral("Anna KTL-välilehdellä oleviin pankkien tiedostonimiin koko hakemistopolku ja "
                                          "tiedostonnimi, esimerkiksi ");
    forms::seams::expectMessage(viesti, forms::vbOK);
    avaa([](frmRsPerustiedot& f) {
        // The outer spaces show that a refused name stays in its box exactly as typed, ready to be
        // corrected.
        f.txtOletushakemisto(1)->setText(QStringLiteral(" ktl.001 "));
        f.cmdOK->press();
        EXPECT_TRUE(f.visible());
        EXPECT_EQ(f.txtOletushakemisto(1)->text(), QStringLiteral(" ktl.001 "));
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(lueTiedosto(rsperus()), ennen);
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(forms::seams::shownBoxes()[0].prompt.startsWith(viesti));
    EXPECT_TRUE(forms::seams::shownBoxes()[0].prompt.mid(viesti.size()).startsWith(u'/'));

    // An empty name and a name with a folder pass.
    avaa([](frmRsPerustiedot& f) {
        f.txtOletushakemisto(1)->setText(QStringLiteral("/home/pankki/ktl.001"));
        // Spaces alone count as no name for this check, yet they are still written untrimmed: the
        // line read back at index 38 has the separator's space and these three.
        f.txtOletushakemisto(2)->setText(QStringLiteral("   "));
        f.cmdOK->press();
    });
    EXPECT_EQ(rivit()[34], QStringLiteral("OLETUSHAKEMISTO1 = /home/pankki/ktl.001"));
    EXPECT_EQ(rivit()[38], QStringLiteral("OLETUSHAKEMISTO2 =    "));
    EXPECT_TRUE(raportit.isEmpty());
}

// The changed rate makes sure there was something to lose: cancelling must neither store it nor
// rewrite the file with its old content.
TEST_F(RsPerustiedotIkkuna, CancelLeavesTheFileByteForByte)
{
    LuoOletusRsPerustiedot();
    const QByteArray ennen = lueTiedosto(rsperus());
    avaa([](frmRsPerustiedot& f) {
        f.txtKorkoprosentti->setText(QStringLiteral("99"));
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(lueTiedosto(rsperus()), ennen);
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(RsPerustiedotIkkuna, AFailedWriteKeepsTheOldFileAndTheWindow)
{
    LuoOletusRsPerustiedot();
    const QByteArray ennen = lueTiedosto(rsperus());
    avaa([&](frmRsPerustiedot& f) {
        f.txtKorkoprosentti->setText(QStringLiteral("11"));
        {
            // The limit equals the length of the old file, so the test relies on OK having to
            // write more than that. Changing the rate from 10 to 11 adds no length by itself. The
            // inner block ends the limit before the window is cancelled and the file is read.
            testtuki::TiedostokokoRaja raja(static_cast<rlim_t>(ennen.size()));
            f.cmdOK->press();
        }
        // A failed save must not close the window, or the user's entries would be lost along with
        // it.
        EXPECT_TRUE(f.visible());
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(lueTiedosto(rsperus()), ennen);
    // No partly written or temporary file may remain beside the settings file.
    EXPECT_EQ(QDir(yritysKansio()).entryList(QDir::Files), QStringList{QStringLiteral("rsperus.oma")});
    ASSERT_EQ(raportit.size(), 1);
    // The failure is reported once, under the form and the handler in which it arose.
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("211|frmRsPerustiedot|cmdOK_Click"));
}

// A company folder the program may not write in (a read-only share, told
// once at the launch): the window shows the settings it has, from the file
// or, with none, the defaults from memory; OK says in one box that nothing
// was stored and closes the window, so that the ledger opens on the
// settings it had. Root passes every permission check, so the rights are
// a user's (KayttajanOikeudet).
TEST_F(RsPerustiedotIkkuna, OkInACompanyFolderThatCannotBeWrittenTellsOnceAndCloses)
{
    // The message names the folder without its trailing separator, which cleanPath removes.
    const QString kansio = QDir::cleanPath(yritysKansio());
    const QString kerrottu = QStringLiteral("Kansioon ") + kansio
                             + QStringLiteral(" ei ole kirjoitusoikeutta. Myyntireskontran perustietoja ei "
                                              "tallennettu: reskontra käyttää aiempia perustietoja.");
    // The stored rate 12 differs from the default 10, so the rate in the window tells whether it
    // came from the file or from memory.
    const struct {
        const char* nimi;
        bool tiedosto;
        const char* korko;
    } tapaukset[] = {
        {"the settings file there", true, "12"},
        {"no settings file", false, "10"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The first row leaves its file behind, and the second one needs the folder without it.
        QFile::remove(rsperus());
        if (t.tiedosto) {
            LuoOletusRsPerustiedot();
            QStringList r = rivit();
            r[1] = QStringLiteral("KORKOPROSENTTI = 12");
            kirjoita(r);
        }
        const QByteArray ennen = t.tiedosto ? lueTiedosto(rsperus()) : QByteArray();
        // Hidden entries are included, so that a leftover file whose name begins with a dot would
        // also be noticed.
        const QStringList tiedostot = QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // Done after the settings file has been prepared, because from here on nothing can be
        // created in the folder.
        ASSERT_EQ(::chmod(QFile::encodeName(kansio).constData(), 0555), 0);
        {
            // The block ends this guard before the folder's rights are restored. Inside it use
            // EXPECT, not ASSERT: an ASSERT would return from the test and skip the chmod back to
            // 0755, leaving the folder write-protected.
            const testtuki::KayttajanOikeudet kayttajana;
            forms::seams::expectMessage(kerrottu);
            // Boxes of the previous row are still in the list, since this loop does not reset the
            // seams. The count is therefore compared with its value before opening.
            const qsizetype alku = forms::seams::shownBoxes().size();
            avaa([&](frmRsPerustiedot& f) {
                EXPECT_EQ(f.txtKorkoprosentti->text(), QString::fromLatin1(t.korko));
                EXPECT_EQ(f.txtKasittelypaiva->text(), QStringLiteral("28.2.2027"));
                f.txtKorkoprosentti->setText(QStringLiteral("99"));
                f.cmdOK->press();
            });
            EXPECT_EQ(forms::seams::shownBoxes().size(), alku + 1);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_TRUE(forms::loadedForms().isEmpty());
            // The 99 typed in the window must not linger in memory either: readers still get 12 or
            // 10.
            EXPECT_EQ(RsPerustieto(QStringLiteral("KORKOPROSENTTI")), QString::fromLatin1(t.korko));
        }
        ::chmod(QFile::encodeName(kansio).constData(), 0755);
        // The text after the macro is evaluated only when the check fails, that is, when there is
        // a first report to print.
        EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                        << raportit[0].kuvaus.toStdString();
        raportit.clear();
        EXPECT_EQ(QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), tiedostot);
        if (t.tiedosto)
            EXPECT_EQ(lueTiedosto(rsperus()), ennen);
    }
}

// Follows a template from the file dialog through the text box into the settings file, and then
// into the editor.
TEST_F(RsPerustiedotIkkuna, TemplatesAreChosenAndEditedThroughTheirOwnBox)
{
    struct Tapaus {
        // Index shared by the text box and its two buttons: 0 is the payment reminder, 1 to 8 the
        // reminder texts, 9 the statement form and 10 the statement text. The table takes both
        // ends of the range 1 to 8.
        int n;
        QString otsikko;
        const char* avain;
    };
    const Tapaus tapaukset[] = {
        {0, QStringLiteral("Valitse maksumuistutuksen lomakesovitus"), "MAKSUMUISTUTUS"},
        {1, QStringLiteral("Valitse 1. muistutuksen perintäteksti"), "PERINTÄTEKSTI1"},
        {8, QStringLiteral("Valitse 8. muistutuksen perintäteksti"), "PERINTÄTEKSTI8"},
        {9, QStringLiteral("Valitse tiliotteen lomakesovitus"), "TILIOTE"},
        {10, QStringLiteral("Valitse tiliotteen teksti"), "TILIOTETEKSTI"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.n);
        // The chosen path comes back lower-cased, folders too; the runtime
        // still finds the file in the test's mixed-case folder.
        const QString valittu = yritysKansio() + QStringLiteral("Oma") + QString::number(t.n) + QStringLiteral(".LOM");
        // The file on disk has the lower-case name while the dialog returns "Oma0.LOM", so the
        // test also covers file systems where case matters.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("oma") + QString::number(t.n) + QStringLiteral(".lom"), "x");
        // The answers are queued in the order the dialogs will open: the first press of cmdValitse
        // gets the path and the second a cancel.
        forms::seams::nextFile(valittu);
        forms::seams::nextCancel();
        avaa([&](frmRsPerustiedot& f) {
            // Read before the first choice, because the dialog is expected to open with the name
            // the box held at that moment.
            const QString alku = f.sovitusKentta(t.n)->text();
            f.cmdValitse(t.n)->press();
            EXPECT_EQ(f.sovitusKentta(t.n)->text(), valittu.toLower());
            // A cancelled dialog changes nothing.
            f.cmdValitse(t.n)->press();
            EXPECT_EQ(f.sovitusKentta(t.n)->text(), valittu.toLower());
            // Starts the editor and opens no file dialog, so the count below stays at the two from
            // cmdValitse.
            f.cmdMuokkaa(t.n)->press();
            const auto d = forms::seams::dialogsShown();
            ASSERT_EQ(d.size(), 2);
            EXPECT_EQ(d[0].title, t.otsikko);
            EXPECT_EQ(d[0].fileName, alku);
            EXPECT_EQ(d[0].initDir, yritysKansio());
            f.cmdOK->press();
        });
        // Kept relative to the company folder, read back in it.
        EXPECT_EQ(fe_LueIniHiljaa(yritysKansio() + QStringLiteral("rsperus.oma"), {}, QString::fromUtf8(t.avain)),
                  QStringLiteral("oma") + QString::number(t.n) + QStringLiteral(".lom"));
        // The file holds just "oma0.lom" while RsPerustieto returns the full path. The company
        // folder is recognised although the box had it in lower case, and it comes back in its
        // real spelling.
        EXPECT_EQ(RsPerustieto(QString::fromUtf8(t.avain)),
                  yritysKansio() + QStringLiteral("oma") + QString::number(t.n) + QStringLiteral(".lom"));
        ASSERT_FALSE(forms::seams::started().isEmpty());
        EXPECT_EQ(forms::seams::started().back().kind, QStringLiteral("notepad"));
        EXPECT_EQ(forms::seams::started().back().target,
                  yritysKansio() + QStringLiteral("oma") + QString::number(t.n) + QStringLiteral(".lom"));
        // Without this the next row would see these dialogs too, and its check for exactly two
        // would fail.
        forms::seams::reset();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(RsPerustiedotIkkuna, EveryTabIsLaidOutForAFinnishUser)
{
    // When the variable is unset the string is empty: the tabs are still switched and checked, but
    // no pictures are saved.
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    avaa([&](frmRsPerustiedot& f) {
        EXPECT_EQ(f.SSTab1->tabs(), 3);
        const QString otsikot[3] = {QStringLiteral("Perustiedot"), QStringLiteral("Tiedostot"), QStringLiteral("KTL")};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.SSTab1->tabCaption(i), otsikot[i]);
            f.SSTab1->setTab(i);
            if (!kansio.isEmpty()) {
                QDir().mkpath(kansio);
                forms::seams::screenshot(&f, kansio + QStringLiteral("/frmRsPerustiedot%1.png").arg(i));
            }
        }
        // Eleven templates: one payment reminder, eight reminder texts, and the form and text of
        // the statement. The five path boxes match the five banks.
        EXPECT_EQ(f.cmdValitse.count(), 11);
        EXPECT_EQ(f.cmdMuokkaa.count(), 11);
        EXPECT_EQ(f.txtOletushakemisto.count(), 5);
        f.cmdPeruuta->press();
    });
}

// The editor of "Muokkaa" opens modal over this modal dialog: otherwise it
// could not be typed into until the dialog was closed.
TEST_F(RsPerustiedotIkkuna, TheTemplateEditorTakesInputWhileTheDialogIsOpen)
{
    const QString sovitus = yritysKansio() + QStringLiteral("maksumui.lom");
    kirjoitaTiedosto(sovitus, "[Muistutus]\r\n");
    avaa([&](frmRsPerustiedot& f) {
        // The template buttons are on the second tab, which has to be in front before one of them
        // is used.
        f.SSTab1->setTab(1);
        f.sovitusKentta(0)->setText(sovitus);
        testtuki::editoriOttaaSyotteen(f, *f.cmdMuokkaa(0), QStringLiteral("frmRsPerustiedot-muokkaus"));
        f.cmdPeruuta->press();
    });
    // Opening the editor and then cancelling the dialog must leave the template itself as it was.
    EXPECT_EQ(lueTiedosto(sovitus), QByteArray("[Muistutus]\r\n"));
}
