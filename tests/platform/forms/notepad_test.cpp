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

} // namespace
