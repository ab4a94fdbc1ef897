/*
 * Checks how programs, documents, folders, web pages, phone numbers and support pages are opened.
 * The seams record what would have been started, as kind, target and arguments, and give back a
 * result that a test can set; above 32 means success. A test sets up its files and settings, calls
 * the function and compares the record, written out as text rows by the fixture, with the rows it
 * expects. Message boxes are announced with expectMessage before the call that shows them. Only
 * the Notepad test turns the seams off and opens a real window.
 */
#include "shared/system/kuori.h"

#include "jarjestelmatesti.h"
#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/notepad.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/folders.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ohjelmanasetukset.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>

using namespace kolvek;
using forms::seams::Started;

namespace {

class Kuori : public testtuki::JarjestelmaTesti {
protected:
    void asetaTukisivusto(const QString& juuri, const QString& tunnus = {})
    {
        se_IniKirjoita(OhjelmanAsetustiedosto(), {}, AsetusTukisivusto, juuri);
        se_IniKirjoita(OhjelmanAsetustiedosto(), {}, AsetusTukiverkkotunnus, tunnus);
    }
    static QString kuvaa(const Started& s)
    {
        return s.kind + "|" + s.target + "|" + s.arguments.join("¦");
    }
    // A start that was given a failing result is in the record too, so a row tells of a try, not
    // of a success.
    QStringList kaynnistykset() const
    {
        QStringList out;
        for (const Started& s : forms::seams::started())
            out << kuvaa(s);
        return out;
    }
};

// The name decides the opener: notepad in either spelling takes its argument as the target,
// explorer opens the folder at the end of its switches, and an address goes out as a url. A path
// is looked up in any letter case and becomes a document, a folder or a program, with the disk's
// spelling in the row.
TEST_F(Kuori, StartingAFileChoosesTheOpenerAndPassesTheArgumentsAsAList)
{
    const QString muistio = tyhja(yritysKansio() + "Muistio.txt");
    const QString lasku = tyhja(yritysKansio() + "lasku.pdf");
    const QString skripti = tyhja(yritysKansio() + "loput.sh");
    QFile::setPermissions(skripti, QFile::permissions(skripti) | QFile::ExeOwner);
    QDir().mkpath(asemaKansio() + "varmistus");

    // Arguments with blanks, quotes and shell characters stay one argument each.
    const QStringList hankalat{"a b", "\"; rm -rf ~ #", "$(id)"};
    // Values in braces are evaluated from left to right, so the starts are recorded in this order
    // and the expected rows below must keep it.
    const long tulokset[] = {
        fe_KaynnistaTiedosto("NOTEPAD", {"muistio.TXT"}),
        fe_KaynnistaTiedosto("notepad.exe", {lasku}),
        fe_KaynnistaTiedosto(yritysKansio() + "LASKU.pdf"),
        fe_KaynnistaTiedosto("C:\\varmistus"),
        fe_KaynnistaTiedosto(skripti, hankalat),
        fe_KaynnistaTiedosto("pakkaaja", hankalat),
        fe_KaynnistaTiedosto("explorer", {"/e,/select,c:\\"}),
        fe_KaynnistaTiedosto("https://www.esimerkki.fi/"),
    };
    for (long t : tulokset)
        EXPECT_GT(t, 32);
    EXPECT_EQ(kaynnistykset(), (QStringList{
                                   "notepad|" + muistio + "|",
                                   "notepad|" + lasku + "|",
                                   "document|" + lasku + "|",
                                   "folder|" + asemaKansio() + "varmistus|",
                                   "program|" + skripti + "|" + hankalat.join("¦"),
                                   "program|pakkaaja|" + hankalat.join("¦"),
                                   "folder|" + asemaKansio() + "|",
                                   "url|https://www.esimerkki.fi/|",
                               }));
    EXPECT_EQ(fe_KaynnistaTiedosto(""), 2);
}

TEST_F(Kuori, TheStartResultGoesToTheCallerWithoutAMessage)
{
    forms::seams::setStartResult(31);
    EXPECT_EQ(fe_KaynnistaTiedosto("puuttuva-ohjelma"), 31);
    EXPECT_EQ(fe_AvaaNettisivu("http://www.esimerkki.fi/"), 31);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Kuori, NotepadReallyOpensAndReadsTheFileInTheAnsiCodePage)
{
    // In code page 1252 "ä" is the single byte E4, which is not valid UTF-8 before the letters
    // that follow it here, so a file read as UTF-8 would not give the same text below.
    const QString polku = kirjoitaTiedosto(yritysKansio() + "Loput.txt",
                                           vb::encode(QStringLiteral("Varmistus päättyi\r\nÅäö"), vb::CodePage::Ansi1252));
    // With the seams off the call reaches a real NotepadWindow and leaves no record, which the
    // empty started list below confirms.
    forms::seams::enable(false);
    se_AvaaMuistiossa(yritysKansio() + "loput.TXT");
    forms::seams::enable(true);

    forms::NotepadWindow* ikkuna = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* n = qobject_cast<forms::NotepadWindow*>(w); n && n->isVisible())
            ikkuna = n;
    ASSERT_NE(ikkuna, nullptr);
    EXPECT_EQ(ikkuna->path(), polku);
    EXPECT_EQ(ikkuna->text(), QStringLiteral("Varmistus päättyi\r\nÅäö"));
    EXPECT_TRUE(ikkuna->windowTitle().endsWith("Loput.txt - Muistio"));
    EXPECT_TRUE(forms::seams::started().isEmpty());
    ikkuna->close();
    QApplication::processEvents();
}

TEST_F(Kuori, WebPagesOpenAsGivenAndARelativeNameAsADocumentOnTheWorkstation)
{
    // The support site has the same host as the first address below, in another letter case; even
    // so the address must go out as given, capitals kept.
    asetaTukisivusto("https://tuki.valmistaja.fi/", "valmistaja");
    const QString ohje = tyhja(asemaKansio() + "ohje.txt");
    fe_AvaaNettisivu("https://WWW.Valmistaja.FI/tukiqz.html");
    fe_AvaaNettisivu("www.muu.fi");
    fe_AvaaNettisivu("ohje.txt"); // relative to C:
    fe_AvaaNettisivuSuurena("mailto:tuki@muu.fi");
    EXPECT_EQ(kaynnistykset(), (QStringList{"url|https://WWW.Valmistaja.FI/tukiqz.html|", "url|www.muu.fi|",
                                            "document|" + ohje + "|", "url|mailto:tuki@muu.fi|"}));
}

// A number of blanks only gives the message and 0, with nothing started. Otherwise the blanks are
// taken out, so " 09 123 4567 " becomes tel:091234567. A successful start gives 0 as well, so 0
// alone does not tell that a call was opened; a failed start gives a negative value.
TEST_F(Kuori, ACallOpensATelAddressAndWithoutANumberSaysSo)
{
    forms::seams::expectMessage("Sorry, no phone number defined");
    EXPECT_EQ(fe_Soita("   ", "Matti"), 0);
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes().first().title, vb::appTitle());
    EXPECT_TRUE(forms::seams::started().isEmpty());

    EXPECT_EQ(fe_Soita(" 09 123 4567 ", "   "), 0);
    EXPECT_EQ(kaynnistykset(), QStringList{"url|tel:091234567|"});
    forms::seams::setStartResult(31);
    EXPECT_LT(fe_Soita("+358 40 123", ""), 0);
}

TEST_F(Kuori, SupportPagesWithoutAnAddressSaySo)
{
    for (int mika : {0, 1, 2}) {
        forms::seams::expectMessage("Ohjelman tukisivujen osoitetta ei ole asetettu");
        se_AvaaTukisivu(mika);
    }
    forms::seams::expectMessage("Ohjelman tukisivujen osoitetta ei ole asetettu");
    se_AvaaTukisivuKomentona(0);
    EXPECT_TRUE(forms::seams::started().isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().last().prompt.contains(OhjelmanAsetustiedosto()));
}

// The problem window as the support search finds it: by name, with the
// hidden search terms in lblUrl.
class frmPulma : public forms::Form {
public:
    forms::Label* lblUrl;
    frmPulma() : Form(QStringLiteral("frmPulma")) { lblUrl = new forms::Label(this, QStringLiteral("lblUrl")); }
};

// The search page takes its terms from the caption of lblUrl and its versio from VersioPaiva at
// the time of the call, so both are set first. The caption goes in unchanged: it brings its own
// "terms=", and its ";" and "+" are not encoded again.
TEST_F(Kuori, SupportPageAddressesAreBuiltOnTheSupportSite)
{
    asetaTukisivusto("https://tuki.valmistaja.fi/palvelu"); // the "/" is added
    se_AvaaTukisivu(0);
    se_AvaaTukisivu(1);
    auto& pulma = forms::get<frmPulma>();
    pulma.lblUrl->setCaption("terms=Type;mismatch+virhe;13+2008+X+Y");
    VersioPaiva = "7.11.2007";
    se_AvaaTukisivu(2);
    se_AvaaTukisivuKomentona(1);
    const QString juuri = "https://tuki.valmistaja.fi/palvelu/";
    EXPECT_EQ(kaynnistykset(),
              (QStringList{"url|" + juuri + "tukiqz.html|", "url|" + juuri + "asiakas.htm|",
                           "url|" + juuri
                               + "cgi-bin/search.pl?ehto=qz&terms=Type;mismatch+virhe;13+2008+X+Y"
                                 "&kutsuja=kolvek&versio=7.11.2007|",
                           "url|" + juuri + "asiakas.htm|"}));
}

TEST_F(Kuori, ASupportPageThatDoesNotOpenOffersItsLinkForTheClipboard)
{
    asetaTukisivusto("https://tuki.valmistaja.fi/");
    forms::seams::setStartResult(31);
    // A known text on the clipboard, so that answering No can be seen to leave it alone.
    forms::clipboardSetText("ennallaan");
    const QString osoite = "https://tuki.valmistaja.fi/tukiqz.html";

    forms::seams::expectMessage("Avaa selainohjelmaasi sivu \n" + osoite + "(r:31)\n\nKopioidaanko linkki leikepöydälle?",
                                forms::vbNo);
    se_AvaaTukisivu(0);
    EXPECT_EQ(forms::clipboardGetText(), "ennallaan");

    // The expected message may be just a part of the prompt: here it is the question at its end.
    forms::seams::expectMessage("Kopioidaanko linkki leikepöydälle?", forms::vbYes);
    se_AvaaTukisivu(0);
    EXPECT_EQ(forms::clipboardGetText(), osoite);
    EXPECT_EQ(forms::seams::shownBoxes().last().title, "Avaa selaimeesi sivu");
    EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbYesNo);

    // Nothing else was tried: no script was written or run.
    EXPECT_EQ(forms::seams::started().size(), 2);
    EXPECT_TRUE(nimet(asemaKansio()).isEmpty());
}

TEST_F(Kuori, WindowsFoldersMapToTheWorkstationFolder)
{
    EXPECT_FALSE(fe_OnkoVanhaWindows());
    vb::setEnviron("OS", QString()); // the old test looked at this too
    EXPECT_FALSE(fe_OnkoVanhaWindows());

    // windir goes before winbootdir: when windir is set below, winbootdir still has its value and
    // is passed over. With neither, the answer is the root of C:. The result ends in one "/"
    // whether the variable had an end separator or not.
    vb::setEnviron("windir", QString());
    vb::setEnviron("winbootdir", QString());
    EXPECT_EQ(fe_WindowsHakemisto(), asemaKansio());
    vb::setEnviron("winbootdir", "C:\\WINBOOT");
    EXPECT_EQ(fe_WindowsHakemisto(), asemaKansio() + "WINBOOT/");
    vb::setEnviron("windir", "C:\\WINDOWS\\");
    EXPECT_EQ(fe_WindowsHakemisto(), asemaKansio() + "WINDOWS/");
    vb::setEnviron("windir", QString());
    vb::setEnviron("winbootdir", QString());

    // With 0 the folder is only looked for and "" tells that it is missing; 1 makes it, after
    // which 0 finds it too.
    EXPECT_EQ(fe_Kolvekhakemisto(0), "");
    EXPECT_FALSE(QFileInfo::exists(asemaKansio() + "kolvek"));
    EXPECT_EQ(fe_Kolvekhakemisto(1), asemaKansio() + "kolvek");
    EXPECT_TRUE(QFileInfo(asemaKansio() + "kolvek").isDir());
    EXPECT_EQ(fe_Kolvekhakemisto(0), asemaKansio() + "kolvek");

    se_AvaaResurssienhallinta("C:\\kolvek");
    EXPECT_EQ(kaynnistykset(), QStringList{"folder|" + asemaKansio() + "kolvek|"});
}

} // namespace
