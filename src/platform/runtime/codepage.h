#pragma once
// Code pages at the file boundary. Text is QString in memory; files are ANSI
// (1252) unless their format says otherwise. A character the target page
// lacks is written as "?".

#include <QByteArray>
#include <QString>

namespace vb {

enum class CodePage {
    Ansi1252, // Windows Western; the five unassigned bytes map to U+0081 etc.
    Oem850,   // DOS multilingual, the Finnish OEM page
    Latin1,   // ISO-8859-1
    Iso646Fi, // 7-bit Finnish/Swedish: [ \ ] { | } are Ä Ö Å ä ö å
};

QByteArray encode(const QString& text, CodePage page);
QString decode(const QByteArray& bytes, CodePage page);

// Text another program may have written (an import, a file a user saved in
// an editor), its encoding chosen by its bytes: a byte-order mark (UTF-8,
// UTF-16 or UTF-32, either byte order) names it and is no text (bytes no
// text of it raise NotTextError, nottext.h); otherwise each line is UTF-8
// when valid, else 1252, as old files and the program's own are.
QString decodeDetected(const QByteArray& bytes);
// Whether the bytes begin with a byte-order mark decodeDetected knows.
bool startsWithByteOrderMark(QByteArrayView bytes);

// Single character helpers: -1 / QChar('?') semantics as encode/decode.
int ansiCode(QChar c);     // code of c in 1252, or -1 when it has none
QChar ansiChar(int code);  // 0..255 in 1252

// The old CharToOemA / OemToCharA on strings that hold one ANSI byte per
// character: CharToOem gives the text whose 1252 bytes are the 850 bytes of
// the input; OemToChar reads the 1252 bytes of its input as 850.
QString CharToOem(const QString& text);
QString OemToChar(const QString& text);

} // namespace vb
