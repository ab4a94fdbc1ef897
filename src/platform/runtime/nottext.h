#pragma once
// The refusal of a file another program wrote (decodeDetected,
// readDetectedLines) whose byte-order mark names an encoding its bytes are
// no text in: not UTF-8 after the UTF-8 mark; half a UTF-16 or UTF-32
// character at the end, half a surrogate pair, a code point past Unicode;
// UTF-16 without a single character below U+0100 (one-byte text behind the
// mark has no zero byte, while a file of these readers always holds a
// digit, a separator or a line end); or, behind any mark, a C0 control
// other than tab, LF, CR and FF (a NUL is left to the readers, which refuse
// it in words of their own, and a DOS end mark may close the file). A
// spreadsheet or editor writes no other control into text: behind a mark
// it is binary. Without a mark each line is decided by itself and nothing
// is refused here.

#include "platform/runtime/error.h"

#include <QByteArray>
#include <QString>

namespace vb {

// Error 5. The line is counted as splitLines counts it.
class NotTextError : public Error {
public:
    // The description is "Rivillä <line> <why>." or, with a file,
    // "Tiedoston <file> rivillä <line> <why>.".
    NotTextError(int line, const QString& why, const QString& file = {});

    int line() const { return m_line; }
    // What the line holds, "on …", to follow "Rivillä 3 " or "siinä ".
    const QString& why() const { return m_why; }

private:
    int m_line;
    QString m_why;
};

// decodeDetected of a file's bytes, its NotTextError naming the file.
QString decodeDetectedFile(const QByteArray& bytes, const QString& path);

} // namespace vb
