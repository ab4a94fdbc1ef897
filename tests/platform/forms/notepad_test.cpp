// The Notepad window's code page and line ends.

#include "lomaketesti.h"

#include "platform/forms/notepad.h"

#include <QPlainTextEdit>

namespace {

class Muistio : public testtuki::LomakeTesti {};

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
    const auto utf16 = [](const QString& t) {
        return QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    };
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
         QStringLiteral("# ne olivat käytössä\ncp '/a/ä' '/b/ö'\n# jälkeen ŀ").toUtf8()},
        {"UTF-8 behind its mark", "\xEF\xBB\xBF" + QStringLiteral("Åbo\r\nÖ\r\n").toUtf8(),
         QStringLiteral("Åbo\r\nÖ"), QStringLiteral("\nŌ"),
         "\xEF\xBB\xBF" + QStringLiteral("Åbo\r\nÖ\r\nŌ").toUtf8()},
        {"UTF-16 behind its mark", "\xFF\xFE" + utf16(QStringLiteral("Öljy\r\n")), QStringLiteral("Öljy"),
         QStringLiteral("\nä"), "\xFF\xFE" + utf16(QStringLiteral("Öljy\r\nä"))},
        // Plain ASCII is 1252 as well: a letter typed in goes as 1252.
        {"ASCII with LF line ends", QByteArray("cp a b\n"), QStringLiteral("cp a b"), QStringLiteral("\n# ä"),
         QByteArray("cp a b\n# \xE4")},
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

} // namespace
