#pragma once
// The old string functions. Positions are 1-based as they were; a bad
// position or length raises error 5. Text compare is the Finnish order.

#include "platform/runtime/variant.h"

#include <QString>

namespace vb {

QString Left(const QString& s, int length);
QString Right(const QString& s, int length);
QString Mid(const QString& s, int start, int length = -1);
// Mid statement: overwrites characters from start, never changing the length.
void MidReplace(QString& target, int start, const QString& replacement, int length = -1);

// 0 when not found; an empty `find` gives `start` (or 0 past the end).
int InStr(const QString& s, const QString& find, CompareMethod method = vbBinaryCompare);
int InStr(int start, const QString& s, const QString& find, CompareMethod method = vbBinaryCompare);
int InStrRev(const QString& s, const QString& find, int start = -1,
             CompareMethod method = vbBinaryCompare);

inline int Len(const QString& s) { return static_cast<int>(s.size()); }

// Only blanks (not tabs) are trimmed, as in the old runtime.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);

QString UCase(const QString& s);
QString LCase(const QString& s);

// The text from `start` on with `count` replacements (-1 = all).
QString Replace(const QString& s, const QString& find, const QString& replacement,
                int start = 1, int count = -1, CompareMethod method = vbBinaryCompare);

// One line of text: each CR LF, CR or LF becomes one space.
QString oneLine(const QString& s);

QString Space(int n);
QString String(int n, QChar c);
QString String(int n, const QString& firstCharOf); // error 5 when empty
QString StringOfCode(int n, int ansiCode);         // String(n, 65)

// Code page 1252; Asc of "" raises 5, Chr outside 0..255 raises 5.
int Asc(const QString& s);
QString Chr(int ansiCode);
int AscW(const QString& s);
QString ChrW(int unicode);

// -1, 0 or 1.
int StrComp(const QString& a, const QString& b, CompareMethod method = vbBinaryCompare);
// Null when either is Null, as the old StrComp on Variants.
Variant StrComp(const Variant& a, const Variant& b, CompareMethod method = vbBinaryCompare);

QString StrReverse(const QString& s);

// The Finnish text order: case-insensitive; blanks and punctuation, then
// digits, then letters A..Z, Å, Ä, Ö (Ü with Y, other accented letters
// after their base letter). A strict weak order, allocation-free; the
// database layer's collation. Returns <0, 0 or >0.
int compareFinnish(const QString& a, const QString& b);
int compareFinnish(QStringView a, QStringView b);
bool equalsFinnish(const QString& a, const QString& b);
// The same order on UTF-8 texts, without decoding while both are ASCII.
int compareFinnishUtf8(const char* a, qsizetype na, const char* b, qsizetype nb);
// The old "Like" operator with * ? # [list] [!list], Finnish case-insensitive
// when method is vbTextCompare.
bool Like(const QString& s, const QString& pattern, CompareMethod method = vbBinaryCompare);

} // namespace vb
