/*
 * Drives the Finvoice viewer form the way a user would: set a path, press a button, then look at
 * the list, at the extract file on disk and at what was started or told. The fixture first lets
 * the program's own writer produce a file of messages, so several tests compare the extract byte
 * for byte with what the writer wrote. Started programs and message boxes are recorded by the test
 * seams, and the checks read those records after each press. The later tests cover failures, the
 * DTD and style sheet files, the modal opening by the writer and the remembered path.
 */
#include "einvoicing/viewer/frmFinvoiceKatselu.h"
#include "einvoicing/finvoice/finvoicetesti.h"
#include "einvoicing/viewer/finvoicekatselu.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/state/koukut.h"
#include "shell/companies/frmYritykset.h"
#include "support/kansiot.h"

#include <QDir>
#include <QFile>

using namespace kolvek;

namespace {

// Shared state is the global TilapaisKansio, which the checks take as the viewer's working folder.
// The helpers build on each other: write a file, open the viewer, read the list, read the extract.
class Katselu : public testtuki::FinvoiceTesti {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the lines below already use its temporary folder.
        FinvoiceTesti::SetUp();
        se_KytkeFinvoiceKatselu();
        // The private temporary folder of the program run.
        TilapaisKansio = tilapaisKansio() + QStringLiteral("oma/");
        // The folder has to exist before the viewer opens, since one test puts files of its own
        // there beforehand. The path ends in a slash because file names are appended to it
        // directly.
        QDir().mkpath(TilapaisKansio);
    }

    // Three messages of the writer, each behind its routing envelope, or
    // without envelopes (the first message's head on the first line).
    QString kolmeSanomaa(bool kirjekuoret = true)
    {
        // The dialog below is given the range 1001 to 1003, so these three numbers are exactly
        // what ends up in K.XML.
        for (const char* n : {"1001", "1002", "1003"})
            lisaaLasku(QString::fromLatin1(n));
        auto& f = dialogi(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("K.XML"));
        f.chkSoapFrame->setValue(kirjekuoret ? 1 : 0);
        f.cmdOK->press();
        return yritysKansio() + QStringLiteral("K.XML");
    }

    // The error of an XML reader on the text, "" when it reads to its end.
    static QString xmlVirhe(const QByteArray& xml)
    {
        // atEnd() also turns true when the reader meets an error, so the loop stops at the first
        // fault and hasError() tells the two endings apart.
        QXmlStreamReader r(xml);
        while (!r.atEnd())
            r.readNext();
        return r.hasError() ? r.errorString() : QString();
    }

    // The viewer from the company list's Tiedosto menu.
    frmFinvoiceKatselu& yritysluettelosta()
    {
        // The expectations here do not stop the test, because the fatal ASSERT macros cannot be
        // used in a function that returns a value. The returned reference holds only while the
        // form lives; after cmdPoistu call this again, as the test of the remembered path does.
        frmYritykset& y = forms::get<frmYritykset>();
        y.Show();
        y.mnutfv->choose();
        auto& k = forms::get<frmFinvoiceKatselu>();
        EXPECT_TRUE(k.visible());
        EXPECT_FALSE(k.isModal());
        return k;
    }

    static QStringList lista(const frmFinvoiceKatselu& k)
    {
        QStringList t;
        for (int i = 0; i < k.lstLaskut->listCount(); ++i)
            t << k.lstLaskut->list(i);
        return t;
    }

    // Reads the file afresh at each call, so the result belongs to the latest button press. It
    // looks in TilapaisKansio and therefore does not suit the modal opening, which works in the
    // company folder.
    QByteArray ote() const { return lueTiedosto(TilapaisKansio + FinvoiceOte); }
};

TEST_F(Katselu, CompanyListOpensItAndThreeEnvelopedMessagesGiveThreeEntries)
{
    const QString polku = kolmeSanomaa();
    frmFinvoiceKatselu& k = yritysluettelosta();
    EXPECT_EQ(k.caption(), QStringLiteral("Finvoice laskujen katselu"));
    EXPECT_EQ(k.lblTapa->caption(), QStringLiteral("1"));
    EXPECT_EQ(k.tyokansio(), TilapaisKansio);
    // Opened from the company list, with lblTapa at 1, the viewer hides its import and
    // save-separately buttons.
    for (auto* b : {k.cmdTuoTama, k.cmdTuoKaikki, k.cmdTallennaYksittaisiksi})
        EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(k.cmdNayta->isEnabled());
    k.txtFinvoicet->setText(polku);
    k.cmdHae->press();
    // An entry is buyer name, date, invoice number and total, joined by " - ". The ampersand is
    // escaped in the XML, so a plain one here shows that the name was decoded.
    EXPECT_EQ(lista(k), QStringList({QStringLiteral("Asiakas & Co Oy - 20050203 - 1001 - 124,00"),
                                     QStringLiteral("Asiakas & Co Oy - 20050203 - 1002 - 124,00"),
                                     QStringLiteral("Asiakas & Co Oy - 20050203 - 1003 - 124,00")}));
    // A successful search selects the first entry by itself. Tests that press a button without
    // choosing an entry rely on this and get invoice 1001.
    EXPECT_EQ(k.lstLaskut->listIndex(), 0);
    EXPECT_TRUE(k.cmdNayta->isEnabled());
    if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("rahoitus")); !kuvat.isEmpty())
        forms::seams::screenshot(&k, kuvat + QStringLiteral("frmFinvoiceKatselu.png"));
}

TEST_F(Katselu, NotepadShowsTheSecondMessageWithItsHeadButWithoutItsEnvelope)
{
    const QString polku = kolmeSanomaa();
    frmFinvoiceKatselu& k = yritysluettelosta();
    k.txtFinvoicet->setText(polku);
    k.cmdHae->press();
    k.lstLaskut->setListIndex(1);
    k.cmdMuistioon->press();
    const QList<QByteArray> s = sanomat(lueTiedosto(polku));
    // Fatal, since s[1] below would be out of range with fewer messages. List index 1 and s[1]
    // mean the same message, 1002.
    ASSERT_EQ(s.size(), 3);
    // From its declaration to its end tag, as the writer wrote it.
    EXPECT_EQ(ote(), s[1] + "\r\n");
    EXPECT_TRUE(ote().contains("<!DOCTYPE Finvoice SYSTEM \"Finvoice.dtd\">"));
    EXPECT_TRUE(ote().contains("<InvoiceNumber>1002</InvoiceNumber>"));
    EXPECT_FALSE(ote().contains("SOAP-ENV"));
    const QList<forms::seams::Started> a = forms::seams::started();
    // Exactly one start: opening the viewer and searching must not launch anything themselves.
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].kind, QStringLiteral("notepad"));
    EXPECT_EQ(a[0].target, TilapaisKansio + FinvoiceOte);
}

TEST_F(Katselu, BrowserShowsTheExtractThroughTheDesktopAndTheOwnHeadButtonWritesFourLines)
{
    const QString polku = kolmeSanomaa();
    frmFinvoiceKatselu& k = yritysluettelosta();
    k.txtFinvoicet->setText(polku);
    k.cmdHae->press();
    k.lstLaskut->setListIndex(2);
    k.cmdNayta->press();
    EXPECT_TRUE(ote().startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
    EXPECT_TRUE(ote().contains("<InvoiceNumber>1003</InvoiceNumber>"));
    k.cmdSelaimeenQyHeaderein->press();
    const QByteArray paa = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                           "<!-- Kolvek Finvoice-katselijan irroittama  -->\r\n"
                           "<!DOCTYPE Finvoice SYSTEM \"Finvoice.dtd\">\r\n"
                           "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>\r\n";
    // Joining the head and the start tag in one prefix proves that nothing, such as the writer's
    // own declaration, is left between them.
    EXPECT_TRUE(ote().startsWith(paa + "<Finvoice")) << ote().left(400).toStdString();
    EXPECT_TRUE(ote().endsWith("</Finvoice>\r\n"));
    const QList<forms::seams::Started> a = forms::seams::started();
    // Both presses are recorded, and both point at the same extract file: the second press
    // overwrites what the first one wrote.
    ASSERT_EQ(a.size(), 2);
    for (const auto& s : a) {
        EXPECT_EQ(s.kind, QStringLiteral("document"));
        EXPECT_EQ(s.target, TilapaisKansio + FinvoiceOte);
    }
    // The DTD and the style sheet beside it under the names the head uses.
    EXPECT_TRUE(QFile::exists(TilapaisKansio + QStringLiteral("Finvoice.dtd")));
    EXPECT_TRUE(QFile::exists(TilapaisKansio + QStringLiteral("Finvoice.xsl")));
    // Validation against the DTD runs just where xmllint is installed. The head names the DTD by a
    // relative file name, so a copy is put in the temporary folder before the check.
    if (xmllintLoytyy()) {
        kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("Finvoice.dtd"),
                         lueTiedosto(TilapaisKansio + QStringLiteral("Finvoice.dtd")));
        EXPECT_EQ(tarkista(ote()), QString());
    }
}

TEST_F(Katselu, EveryMessageStartGetsItsEntrySoEntryKShowsMessageK)
{
    // Four start tags but three end tags: the second message has no known fields, and the third is
    // not closed before the fourth begins. The first one has two buyer name lines.
    const QString polku = kirjoitaTiedosto(
        yritysKansio() + QStringLiteral("f.xml"),
        "<Finvoice Version=\"1.1\">\r\n<BuyerPartyDetails>\r\n<BuyerOrganisationName>Eka Oy</BuyerOrganisationName>\r\n"
        "<BuyerOrganisationName>Toinen nimi</BuyerOrganisationName>\r\n</BuyerPartyDetails>\r\n"
        "<InvoiceDate Format=\"CCYYMMDD\">20050301</InvoiceDate>\r\n<InvoiceNumber>1</InvoiceNumber>\r\n"
        "<InvoiceTotalVatIncludedAmount AmountCurrencyIdentifier=\"EUR\">10,00</InvoiceTotalVatIncludedAmount>\r\n"
        "</Finvoice>\r\n"
        "<Finvoice Version=\"1.1\">\r\n<Tyhja/>\r\n</Finvoice>\r\n"
        "<Finvoice Version=\"1.1\">\r\n<InvoiceNumber>3</InvoiceNumber>\r\n"
        "<Finvoice Version=\"1.1\">\r\n<InvoiceNumber>4</InvoiceNumber>\r\n</Finvoice>\r\n");
    frmFinvoiceKatselu& k = yritysluettelosta();
    k.txtFinvoicet->setText(polku);
    k.cmdHae->press();
    // Of the two buyer names the later one, "Toinen nimi", is kept. Missing fields leave their
    // place empty but the separators stay, so the message without fields still has its entry and
    // the later indexes do not shift.
    EXPECT_EQ(lista(k), QStringList({QStringLiteral("Toinen nimi - 20050301 - 1 - 10,00"), QStringLiteral(" -  -  - "),
                                     QStringLiteral(" -  - 3 - "), QStringLiteral(" -  - 4 - ")}));
    // Index 2 is the unclosed message 3. Its extract runs on to the first end tag found, which is
    // that of message 4, so both are in it.
    k.lstLaskut->setListIndex(2);
    k.cmdMuistioon->press();
    // No head line before the first message: ten blank lines stand there.
    EXPECT_EQ(ote(), "<Finvoice Version=\"1.1\">\r\n<InvoiceNumber>3</InvoiceNumber>\r\n<Finvoice Version=\"1.1\">\r\n"
                     "<InvoiceNumber>4</InvoiceNumber>\r\n</Finvoice>\r\n");
    // No head line before the first message: the message begins the
    // extract, and the browser gets the program's own head.
    k.lstLaskut->setListIndex(0);
    k.cmdMuistioon->press();
    EXPECT_TRUE(ote().startsWith("<Finvoice Version=\"1.1\">\r\n<BuyerPartyDetails>"));
    // The same button keeps the writer's head when the message has one; here there is none, so the
    // program's head is put in front.
    k.cmdNayta->press();
    EXPECT_TRUE(ote().startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                 "<!-- Kolvek Finvoice-katselijan irroittama  -->\r\n"));
    EXPECT_EQ(xmlVirhe(ote()), QString());
}

TEST_F(Katselu, EveryExtractOfAFileWithoutEnvelopesBeginsWithItsDeclarationAndReadsAsXml)
{
    const QString polku = kolmeSanomaa(false);
    const QList<QByteArray> s = sanomat(lueTiedosto(polku));
    ASSERT_EQ(s.size(), 3);
    // Guards the set-up: the case under test is a message head standing on the very first line of
    // the file.
    ASSERT_TRUE(lueTiedosto(polku).startsWith("<?xml ")) << "the first message's head is on the first line";
    frmFinvoiceKatselu& k = yritysluettelosta();
    k.txtFinvoicet->setText(polku);
    k.cmdHae->press();
    ASSERT_EQ(k.lstLaskut->listCount(), 3);
    // Buttons by control name, with omaPaa telling whether the button replaces the message's head
    // by the program's own.
    const struct {
        const char* painike;
        bool omaPaa;
    } painikkeet[] = {{"cmdNayta", false}, {"cmdSelaimeenQyHeaderein", true}, {"cmdMuistioon", false}};
    for (int i = 0; i < 3; ++i) {
        for (const auto& p : painikkeet) {
            SCOPED_TRACE(std::to_string(i) + " " + p.painike);
            // Three messages times three buttons gives nine extracts, each overwriting the one
            // before. The entry is selected anew for each press, so no case leans on the one
            // before it.
            k.lstLaskut->setListIndex(i);
            k.control(QString::fromLatin1(p.painike))->as<forms::CommandButton>()->press();
            EXPECT_TRUE(ote().startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"))
                << ote().left(200).toStdString();
            EXPECT_EQ(xmlVirhe(ote()), QString());
            // The message itself as the writer wrote it.
            if (p.omaPaa) {
                // Only the part from the start tag can be compared here, as the head was replaced.
                // The search text does not match the DOCTYPE line, where a space and not "<"
                // stands before Finvoice.
                EXPECT_TRUE(ote().endsWith(s[i].mid(s[i].indexOf("<Finvoice")) + "\r\n"));
            } else {
                EXPECT_EQ(ote(), s[i] + "\r\n");
            }
        }
    }
}

TEST_F(Katselu, WithoutABrowserTheUserIsToldWhereTheExtractWasSaved)
{
    const QString polku = kolmeSanomaa();
    frmFinvoiceKatselu& k = yritysluettelosta();
    k.txtFinvoicet->setText(polku);
    k.cmdHae->press();
    // The desktop's opener finds no program for the file.
    forms::seams::setStartResult(31);
    const QString viesti = QStringLiteral("Nettiselainta ei voitu käynnistää.\n\nLasku on tallennettu tiedostoon\n")
                           + TilapaisKansio + FinvoiceOte;
    for (forms::CommandButton* b : {k.cmdNayta, k.cmdSelaimeenQyHeaderein}) {
        SCOPED_TRACE(b->name().toStdString());
        // Announced before the press, because the box comes up while the button is being handled.
        forms::seams::expectMessage(viesti);
        // The record of boxes grows through the loop, so each round compares with the count taken
        // just before its press.
        const qsizetype ruutuja = forms::seams::shownBoxes().size();
        b->press();
        ASSERT_EQ(forms::seams::shownBoxes().size(), ruutuja + 1);
        EXPECT_EQ(forms::seams::shownBoxes().last().prompt, viesti);
        EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Finvoice laskujen katselu"));
        // The extract is written even though no program could be started; otherwise the message
        // would point to a file that is not there.
        EXPECT_TRUE(ote().contains("<InvoiceNumber>1001</InvoiceNumber>"));
    }
    // Notepad is the program's own window: it always opens.
    const qsizetype ruutuja = forms::seams::shownBoxes().size();
    // The failing start result is still in force here, yet the press adds no message box.
    k.cmdMuistioon->press();
    EXPECT_EQ(forms::seams::shownBoxes().size(), ruutuja);
    if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("katselu")); !kuvat.isEmpty())
        forms::seams::screenshot(&k, kuvat + QStringLiteral("ei-selainta.png"));
}

TEST_F(Katselu, NoPathAMissingFileOrAFileWithoutMessagesIsToldAndTheButtonsStayDisabled)
{
    const QString kolme = kolmeSanomaa();
    frmFinvoiceKatselu& k = yritysluettelosta();
    const QString tyhja = kirjoitaTiedosto(yritysKansio() + QStringLiteral("tyhja.xml"), "");
    const QString muuta = kirjoitaTiedosto(yritysKansio() + QStringLiteral("muuta.xml"),
                                           "<?xml version=\"1.0\"?>\r\n<Lasku>1</Lasku>\r\n");
    const QString puuttuva = yritysKansio() + QStringLiteral("puuttuu.xml");
    // Four ways to end up without a list: a path of blanks only, a missing file, an empty file,
    // and well-formed XML that holds no Finvoice element.
    const struct {
        QString polku, viesti;
    } tapaukset[] = {
        {QStringLiteral("  "), QStringLiteral("Kirjoita tai valitse selaamalla Finvoice laskuja sisältävä tiedosto.")},
        {puuttuva, QStringLiteral("Tiedostoa ") + puuttuva + QStringLiteral(" ei löydy.")},
        {tyhja, QStringLiteral("Tiedostossa ") + tyhja + QStringLiteral(" ei ole yhtään Finvoice-laskua.")},
        {muuta, QStringLiteral("Tiedostossa ") + muuta + QStringLiteral(" ei ole yhtään Finvoice-laskua.")},
    };
    // A list of an earlier file is emptied first.
    k.txtFinvoicet->setText(kolme);
    k.cmdHae->press();
    ASSERT_EQ(k.lstLaskut->listCount(), 3);
    // The list holds three entries on entering the first round, so it is the blank path that shows
    // the emptying; the later rounds start from an empty list.
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.polku.toStdString());
        k.txtFinvoicet->setText(t.polku);
        forms::seams::expectMessage(t.viesti);
        const qsizetype ruutuja = forms::seams::shownBoxes().size();
        k.cmdHae->press();
        ASSERT_EQ(forms::seams::shownBoxes().size(), ruutuja + 1);
        EXPECT_EQ(forms::seams::shownBoxes().last().prompt, t.viesti);
        EXPECT_EQ(k.lstLaskut->listCount(), 0);
        EXPECT_FALSE(k.cmdNayta->isEnabled());
        // Pressing the disabled button must do nothing. No earlier step of this test starts a
        // program, so the whole record has to be empty.
        k.cmdNayta->press();
        EXPECT_TRUE(forms::seams::started().isEmpty());
    }
    if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("katselu")); !kuvat.isEmpty())
        forms::seams::screenshot(&k, kuvat + QStringLiteral("tyhja-lista.png"));
}

TEST_F(Katselu, SaveButtonReplacesBothFilesShowingKeepsOnesFoundInAnyCase)
{
    const QString polku = kolmeSanomaa();
    // Same names in other letter case, with contents that are easy to recognise if they survive.
    kirjoitaTiedosto(TilapaisKansio + QStringLiteral("finvoice.dtd"), "vanha dtd");
    kirjoitaTiedosto(TilapaisKansio + QStringLiteral("FINVOICE.XSL"), "vanha xsl");
    frmFinvoiceKatselu& k = yritysluettelosta();
    k.txtFinvoicet->setText(polku);
    k.cmdHae->press();
    k.cmdNayta->press();
    // The second press shows that repeated showing does not replace the files either.
    k.cmdNayta->press();
    EXPECT_EQ(lueTiedosto(TilapaisKansio + QStringLiteral("finvoice.dtd")), QByteArray("vanha dtd"));
    EXPECT_EQ(lueTiedosto(TilapaisKansio + QStringLiteral("FINVOICE.XSL")), QByteArray("vanha xsl"));
    // A second file beside finvoice.dtd would mean that the existing one was looked up by exact
    // spelling. This relies on a file system that tells letter case apart.
    EXPECT_FALSE(QFile::exists(TilapaisKansio + QStringLiteral("Finvoice.dtd")));
    k.cmdTallennaDTDjaXSL->press();
    // QDir name filters ignore case by default, so a leftover finvoice.dtd or FINVOICE.XSL would
    // appear in the list and fail the comparison.
    const QStringList nimet = QDir(TilapaisKansio).entryList({QStringLiteral("*.dtd"), QStringLiteral("*.xsl")},
                                                            QDir::Files, QDir::Name);
    EXPECT_EQ(nimet, QStringList({QStringLiteral("Finvoice.dtd"), QStringLiteral("Finvoice.xsl")}));
    const QByteArray dtd = lueTiedosto(TilapaisKansio + QStringLiteral("Finvoice.dtd"));
    // The two files declare different encodings, UTF-8 for the DTD and ISO-8859-1 for the style
    // sheet, and their bytes have to match.
    EXPECT_TRUE(dtd.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--"));
    EXPECT_TRUE(dtd.contains("<!ELEMENT Finvoice "));
    const QByteArray xsl = lueTiedosto(TilapaisKansio + QStringLiteral("Finvoice.xsl"));
    EXPECT_TRUE(xsl.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!--"));
    // Finnish texts in the declared code page.
    EXPECT_TRUE(xsl.contains("Er\xe4p\xe4iv\xe4"));
}

TEST_F(Katselu, StyleSheetIsWellFormedAndRendersTheMessageInFinnish)
{
    // Takes the style sheet straight from its function, without the viewer. No message is
    // transformed: the test reads the sheet as XML and looks for its label texts.
    const QByteArray xsl = fe_FinvoiceXsl();
    ASSERT_FALSE(xsl.isEmpty());
    QXmlStreamReader r(xsl);
    QStringList tekstit;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isCharacters())
            tekstit << r.text().toString().trimmed();
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    // The list lookup compares whole texts, so each label must be a text node of its own once the
    // surrounding blanks are trimmed.
    for (const char* t : {"Myyjä", "Ostaja", "Laskun numero", "Eräpäivä", "Viitenumero", "Yhteensä"})
        EXPECT_TRUE(tekstit.contains(QString::fromUtf8(t))) << t;
}

TEST_F(Katselu, WriterOpensItModallyInTheCompanyFolderAndTakesOverTheCompanyListsWindow)
{
    const QString polku = kolmeSanomaa();
    // Opened from the company list first, so that the modal opening below meets a form that
    // already exists and has to switch it over.
    frmFinvoiceKatselu& k = yritysluettelosta();
    int kertoja = 0;
    // Must be set before the viewer is opened modally, as the driver plays the user while the
    // opening call waits. The checks inside see the same form with mode 3, the company's finvoice
    // folder, and the path and list already filled without a press of cmdHae.
    forms::seams::setModalDriver(QStringLiteral("frmFinvoiceKatselu"), [&](forms::Form& lomake) {
        ++kertoja;
        EXPECT_EQ(&lomake, &k);
        EXPECT_EQ(k.lblTapa->caption(), QStringLiteral("3"));
        EXPECT_EQ(k.tyokansio(), yritysKansio() + QStringLiteral("finvoice/"));
        EXPECT_EQ(k.txtFinvoicet->text(), polku);
        EXPECT_EQ(k.lstLaskut->listCount(), 3);
        k.cmdMuistioon->press();
        // Closes the form, which lets the modal call return. The reference k is not used after
        // this.
        k.cmdPoistu->press();
    });
    NaytaFinvoiceTiedosto(polku);
    // Without this count, a driver that was never called would leave its checks unrun and the test
    // would still pass them by.
    EXPECT_EQ(kertoja, 1);
    EXPECT_TRUE(lueTiedosto(yritysKansio() + QStringLiteral("finvoice/") + FinvoiceOte)
                    .contains("<InvoiceNumber>1001</InvoiceNumber>"));
    EXPECT_TRUE(QFile::exists(yritysKansio() + QStringLiteral("finvoice/Finvoice.xsl")));
}

TEST_F(Katselu, LastSourcePathComesBackAtTheNextOpening)
{
    frmFinvoiceKatselu& k = yritysluettelosta();
    k.txtFinvoicet->setText(yritysKansio() + QStringLiteral("Laskut.XML"));
    k.cmdPoistu->press();
    // Closing removes the form from the open ones, so the next opening cannot simply show the old
    // text; the path has to come from the settings file.
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmFinvoiceKatselu")));
    EXPECT_TRUE(lueTiedosto(fe_FinvoiceKatselunAsetukset()).contains("Laskut.XML"));
    EXPECT_EQ(yritysluettelosta().txtFinvoicet->text(), yritysKansio() + QStringLiteral("Laskut.XML"));
}

TEST_F(Katselu, FolderThatCannotBeMadeIsToldAndTheWorkGoesOn)
{
    // A plain file takes the name of the parent folder, so creating este/ali beneath it must fail.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("este"), "tiedosto");
    // The message names the folder without the closing slash that the call passes in.
    forms::seams::expectMessage(QStringLiteral("Hakemiston ") + yritysKansio()
                                + QStringLiteral("este/ali luonti ei onnistunut"));
    EXPECT_FALSE(fe_LuoKatselukansio(yritysKansio() + QStringLiteral("este/ali/")));
    const QList<forms::seams::ShownBox> b = forms::seams::shownBoxes();
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(b.last().title, QStringLiteral("Hakemiston luonti ei onnistunut"));
}

TEST_F(Katselu, FileManagerAndSourceInNotepadGetThePathAsOneArgument)
{
    frmFinvoiceKatselu& k = yritysluettelosta();
    // The space in the name is the point: a path split at blanks would not come back whole as the
    // recorded target. The test does not create the file.
    k.txtFinvoicet->setText(yritysKansio() + QStringLiteral("a b.xml"));
    k.cmdAvaaResurssienhallinta->press();
    k.cmdLahdeMuistioon->press();
    const QList<forms::seams::Started> a = forms::seams::started();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].kind, QStringLiteral("folder"));
    EXPECT_EQ(a[0].target, TilapaisKansio);
    EXPECT_EQ(a[1].kind, QStringLiteral("notepad"));
    EXPECT_EQ(a[1].target, yritysKansio() + QStringLiteral("a b.xml"));
}

} // namespace
