// The Notepad window's code page and line ends: what is read is written
// back, an edited line in its own encoding, and a letter the encoding
// lacks is told.

#include "lomaketesti.h"

#include "platform/forms/notepad.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/lockfile.h"
#include "support/kayttajanoikeudet.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Muistio : public testtuki::LomakeTesti {};

QByteArray utf16(const QString& t)
{
    return QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
}

// Text added at the end of the window's line `rivi` (from 0), as typed.
void lisaaRiville(forms::NotepadWindow& ikkuna, int rivi, const QString& teksti)
{
    QTextCursor kohdistin(ikkuna.editor()->document()->findBlockByNumber(rivi));
    kohdistin.movePosition(QTextCursor::EndOfBlock);
    kohdistin.insertText(teksti);
}

TEST_F(Muistio, NotepadReadsAndWritesCodePage1252WithCrLf)
{
    // "Äänekoski" and "Öljy" in code page 1252, lines ended by CR LF and LF.
    const QByteArray tavut("\xC4\xE4nekoski\r\n\xD6ljy \x80\n", 17);
    const QString polku = kirjoitaTiedosto(yritysKansio() + "sepaksi.txt", tavut);
    auto* ikkuna = new forms::NotepadWindow(polku);
    EXPECT_EQ(ikkuna->text(), QString::fromUtf8("Äänekoski\r\nÖljy €"));
    EXPECT_EQ(ikkuna->windowTitle(), "sepaksi.txt - Muistio");

    ikkuna->setText(QString::fromUtf8("Åbo\nÖ"));
    ASSERT_TRUE(ikkuna->save());
    EXPECT_EQ(lueTiedosto(polku), QByteArray("\xC5" "bo\r\n\xD6"));

    // A new file opens empty and is made on saving.
    auto* uusi = new forms::NotepadWindow(yritysKansio() + "uusi.txt");
    EXPECT_EQ(uusi->text(), "");
    uusi->editor()->setPlainText("x");
    ASSERT_TRUE(uusi->save());
    EXPECT_EQ(lueTiedosto(yritysKansio() + "uusi.txt"), QByteArray("x"));
    delete ikkuna;
    delete uusi;
}

// A file of UTF-8 text (a shell script the program wrote, whose names are
// the disk's bytes) or one behind a byte-order mark reads as its letters,
// and is written back in its own encoding and line ends: a script saved
// from the window still runs and still names its files.
TEST_F(Muistio, NotepadKeepsTheEncodingAndLineEndsOfATextItWasNotWrittenInCodePage1252)
{
    const struct {
        const char* nimi;
        QByteArray tavut;
        QString luettu;
        QString lisatty;
        QByteArray tallennettu;
    } tapaukset[] = {
        {"UTF-8 with LF line ends",
         QStringLiteral("# ne olivat käytössä\ncp '/a/ä' '/b/ö'\n").toUtf8(),
         QStringLiteral("# ne olivat käytössä\ncp '/a/ä' '/b/ö'"), QStringLiteral("\n# jälkeen ŀ"),
         QStringLiteral("# ne olivat käytössä\ncp '/a/ä' '/b/ö'\n# jälkeen ŀ\n").toUtf8()},
        {"UTF-8 behind its mark", "\xEF\xBB\xBF" + QStringLiteral("Åbo\r\nÖ\r\n").toUtf8(),
         QStringLiteral("Åbo\r\nÖ"), QStringLiteral("\nŌ"),
         "\xEF\xBB\xBF" + QStringLiteral("Åbo\r\nÖ\r\nŌ\r\n").toUtf8()},
        {"UTF-16 behind its mark", "\xFF\xFE" + utf16(QStringLiteral("Öljy\r\n")), QStringLiteral("Öljy"),
         QStringLiteral("\nä"), "\xFF\xFE" + utf16(QStringLiteral("Öljy\r\nä\r\n"))},
        // Plain ASCII is 1252 as well: a letter typed in goes as 1252.
        {"ASCII with LF line ends", QByteArray("cp a b\n"), QStringLiteral("cp a b"), QStringLiteral("\n# ä"),
         QByteArray("cp a b\n# \xE4\n")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = kirjoitaTiedosto(yritysKansio() + "loput.sh", t.tavut);
        forms::NotepadWindow ikkuna(polku);
        EXPECT_EQ(ikkuna.text(), t.luettu);
        ikkuna.editor()->moveCursor(QTextCursor::End);
        ikkuna.editor()->insertPlainText(t.lisatty);
        ASSERT_TRUE(ikkuna.save());
        EXPECT_EQ(lueTiedosto(polku), t.tallennettu);
    }
}

// Opened and saved with nothing typed, every file is as it was, byte for
// byte: a no-break space, letters 1252 lacks, a UTF-8 line among 1252
// lines, every kind of line end, the last line break or none, separators
// the window shows as line breaks, a U+FEFF starting a line.
TEST_F(Muistio, AFileSavedWithNothingTypedIsWrittenAsItWas)
{
    const struct {
        const char* nimi;
        QByteArray tavut;
    } tapaukset[] = {
        {"UTF-8 beyond 1252", QStringLiteral("Poznań Ő €\r\nŁódź\r\n").toUtf8()},
        {"no-break space in UTF-8", QStringLiteral("hinta 10\u00A0€\n").toUtf8()},
        {"no-break space in 1252", QByteArray("hinta 10\xA0\x80\r\n")},
        {"a UTF-8 line among 1252 lines",
         "H\xE4meenlinna\r\n" + QStringLiteral("Yhtiö (UTF-8)\r\nPoznań Ő €\r\n").toUtf8() + "\xC5" "bo\r\n"},
        {"CR LF, no last line break", QByteArray("a\r\nb")},
        {"LF, a last line break", QByteArray("a\nb\n")},
        {"LF, no last line break", QByteArray("a\nb")},
        {"CR, LF and CR LF", QByteArray("a\rb\nc\r\nd\r")},
        {"empty lines at the end", QByteArray("a\r\n\r\n\r\n")},
        {"one line break", QByteArray("\n")},
        {"empty", QByteArray()},
        {"line and paragraph separators in UTF-8",
         QStringLiteral("A\u2028B\nC\u2029D\u2029\nE\uFDD0F\n").toUtf8()},
        {"U+FEFF starting a line, controls", QStringLiteral("eka\n\uFEFFtoka\ta\fb\vc\u0085d\n").toUtf8()},
        {"a 1252 line behind the UTF-8 mark", "\xEF\xBB\xBF" + QStringLiteral("Åbo\r\n").toUtf8() + "\xC5" "bo\r\n"},
        {"UTF-16 with separators", "\xFF\xFE" + utf16(QStringLiteral("Ö\u2029Ő\u00A0\r\n\u2028x"))},
        {"a DOS end mark", QByteArray("\xC5" "bo\r\n\x1A")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = kirjoitaTiedosto(yritysKansio() + "lasku.lom", t.tavut);
        forms::NotepadWindow ikkuna(polku);
        ASSERT_TRUE(ikkuna.save());
        EXPECT_EQ(lueTiedosto(polku).toHex(' '), t.tavut.toHex(' '));
    }
    // The window shows the no-break space as it is.
    kirjoitaTiedosto(yritysKansio() + "lasku.lom", "H\xE4meenlinna\r\nhinta 10\xA0\x80\r\n"
                                                       + QStringLiteral("Yhtiö (UTF-8) Poznań Ő\r\n").toUtf8());
    forms::NotepadWindow ikkuna(yritysKansio() + "lasku.lom");
    EXPECT_EQ(ikkuna.text(), QStringLiteral("Hämeenlinna\r\nhinta 10\u00A0€\r\nYhtiö (UTF-8) Poznań Ő"));
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("muistio"));
    if (!kuvat.isEmpty()) {
        ikkuna.resize(520, 200);
        forms::seams::screenshot(&ikkuna, kuvat + QStringLiteral("sekalainen.png"));
    }
}

// Lines edited, added and removed: the others keep their bytes and line
// ends; an edited line goes in its own encoding, a new one in the file's
// with the file's line end.
TEST_F(Muistio, AnEditedLineIsWrittenInItsOwnEncodingAndTheRestAsTheyWere)
{
    const QByteArray sekalainen = "H\xE4meenlinna\r\n" + QStringLiteral("Yhtiö (UTF-8)\n").toUtf8()
                                  + "hinta 10\xA0\x80\r\n" + "\xC5" "bo\r\n" + "loppu";
    const struct {
        const char* nimi;
        QByteArray tavut;
        std::function<void(forms::NotepadWindow&)> muokkaa;
        QByteArray tallennettu;
    } tapaukset[] = {
        {"the UTF-8 line edited", sekalainen,
         [](forms::NotepadWindow& w) { lisaaRiville(w, 1, QStringLiteral(" Poznań")); },
         "H\xE4meenlinna\r\n" + QStringLiteral("Yhtiö (UTF-8) Poznań\n").toUtf8() + "hinta 10\xA0\x80\r\n"
             + "\xC5" "bo\r\n" + "loppu"},
        {"a 1252 line edited, a line added after the last", sekalainen,
         [](forms::NotepadWindow& w) {
             lisaaRiville(w, 0, QStringLiteral(" ä"));
             lisaaRiville(w, 4, QStringLiteral("\nÖ\u00A0"));
         },
         "H\xE4meenlinna \xE4\r\n" + QStringLiteral("Yhtiö (UTF-8)\n").toUtf8() + "hinta 10\xA0\x80\r\n"
             + "\xC5" "bo\r\n" + "loppu\r\n\xD6\xA0"},
        {"lines removed and added between", sekalainen,
         [](forms::NotepadWindow& w) {
             QTextCursor c(w.editor()->document()->findBlockByNumber(2));
             c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
             c.removeSelectedText();
             lisaaRiville(w, 0, QStringLiteral("\nuusi ä"));
         },
         "H\xE4meenlinna\r\nuusi \xE4\r\n" + QStringLiteral("Yhtiö (UTF-8)\n").toUtf8() + "\xC5" "bo\r\n" + "loppu"},
        {"UTF-8 with LF, a separator kept", QStringLiteral("a\u2029b\nc\u00A0d\n").toUtf8(),
         [](forms::NotepadWindow& w) { lisaaRiville(w, 1, QStringLiteral("ő")); },
         QStringLiteral("a\u2029bő\nc\u00A0d\n").toUtf8()},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = kirjoitaTiedosto(yritysKansio() + "lasku.lom", t.tavut);
        forms::NotepadWindow ikkuna(polku);
        t.muokkaa(ikkuna);
        ASSERT_TRUE(ikkuna.save());
        EXPECT_EQ(lueTiedosto(polku).toHex(' '), t.tallennettu.toHex(' '));
        // Saved again, what was written is what was read.
        ASSERT_TRUE(ikkuna.save());
        EXPECT_EQ(lueTiedosto(polku).toHex(' '), t.tallennettu.toHex(' '));
    }
}

// A letter that code page 1252 lacks, typed into a line written in it, is
// told in a box and nothing is written: never a "?" in its place.
TEST_F(Muistio, ALetterTheEncodingLacksIsToldAndNothingIsWritten)
{
    const QByteArray tavut("H\xE4meenlinna\r\nloppu\r\n");
    const QString polku = kirjoitaTiedosto(yritysKansio() + "lasku.lom", tavut);
    forms::NotepadWindow ikkuna(polku);
    lisaaRiville(ikkuna, 0, QStringLiteral(" Poznań"));
    forms::seams::expectMessage(QStringLiteral("Tiedostoa lasku.lom ei tallennettu, koska sen merkistössä (Windows-1252) "
                                               "ei ole merkkiä \"ń\" (rivi 1).\n\nPoista tai vaihda merkki ja tallenna "
                                               "uudelleen."));
    EXPECT_FALSE(ikkuna.save());
    EXPECT_EQ(lueTiedosto(polku), tavut);
    EXPECT_TRUE(ikkuna.editor()->document()->isModified());

    lisaaRiville(ikkuna, 1, QStringLiteral(" Ő 😀"));
    forms::seams::expectMessage(QStringLiteral("Tiedostoa lasku.lom ei tallennettu, koska sen merkistössä (Windows-1252) "
                                               "ei ole merkkejä \"ń\", \"Ő\" ja \"😀\" (rivit 1 ja 2).\n\nPoista tai "
                                               "vaihda merkit ja tallenna uudelleen."));
    EXPECT_FALSE(ikkuna.save());
    EXPECT_EQ(lueTiedosto(polku), tavut);
}

// A file opened through a link is saved as the file the link leads to is
// written: another user's in place, staying theirs with its rights, where
// this user may write it; else one box naming its owner, and the file as
// it was. As root (without its powers) and as "nobody", in a folder with
// the sticky bit and in one without, the link staying a link.
TEST_F(Muistio, ASaveThroughALinkToAnotherUsersFileWritesItInPlaceOrNamesItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(yritysKansio()));
    const QString kohde = yritysKansio() + "muistio.txt";
    const QString linkki = yritysKansio() + "linkki.txt";
    const QByteArray vanha("vanha rivi\r\n");
    const QByteArray uusi("vanha rivi lis\xE4tty\r\n");
    const struct {
        const char* nimi;
        mode_t kansio;
        bool rootin;   // the file root's, saved by nobody; else the reverse
        mode_t oikeudet;
    } tapaukset[] = {
        {"root saves nobody's file, sticky folder", 01777, false, 0666},
        {"root saves nobody's file", 0777, false, 0666},
        {"nobody saves root's file, sticky folder", 01777, true, 0666},
        {"nobody saves root's file", 0777, true, 0666},
        {"nobody may not write root's file", 01777, true, 0644},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QFile::remove(linkki);
        QFile::remove(kohde);
        ASSERT_EQ(::chmod(QFile::encodeName(yritysKansio()).constData(), t.kansio), 0);
        kirjoitaTiedosto(kohde, vanha);
        const uid_t omistaja = t.rootin ? 0 : testtuki::Nobody;
        ASSERT_EQ(::chown(QFile::encodeName(kohde).constData(), omistaja, omistaja), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(kohde).constData(), t.oikeudet), 0);
        ASSERT_EQ(::symlink("muistio.txt", QFile::encodeName(linkki).constData()), 0);
        const bool saa = (t.oikeudet & 0002) != 0;
        // The other user's program tells what its seams met in its answer.
        const auto tallenna = [&](const QStringList* virheet) {
            forms::NotepadWindow ikkuna(linkki);
            lisaaRiville(ikkuna, 0, QStringLiteral(" lisätty"));
            if (!saa)
                forms::seams::expectMessage(QStringLiteral("Tiedostoa %1 ei voi tallentaa.\n\n%2")
                                                .arg(linkki, vb::otherUsersFileText(kohde, omistaja)));
            const bool tallennettu = ikkuna.save();
            return tallennettu == saa && (!virheet || virheet->isEmpty());
        };
        if (t.rootin) {
            EXPECT_TRUE(testtuki::toisenaKayttajana(022, [&] { return tallenna(keraaVirheet()); }));
        } else {
            const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER});
            EXPECT_TRUE(tallenna(nullptr));
        }
        EXPECT_EQ(lueTiedosto(kohde), saa ? uusi : vanha);
        EXPECT_TRUE(QFileInfo(linkki).isSymLink());
        struct stat st = {};
        ASSERT_EQ(::stat(QFile::encodeName(kohde).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, omistaja);
        EXPECT_EQ(st.st_mode & 07777, t.oikeudet);
        EXPECT_EQ(QDir(yritysKansio()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                  QStringList({QStringLiteral("linkki.txt"), QStringLiteral("muistio.txt")}));
    }
}

} // namespace
