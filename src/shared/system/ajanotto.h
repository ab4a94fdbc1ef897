#pragma once
// The developer's timing text and trace file. The trace works only while
// TulostuksenVaihe holds "-1", which nothing in the program stores.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kolvek {

// The tick count as hours, minutes, seconds and milliseconds, "5:07:03:045"
// with ":" (minutes and seconds two digits, milliseconds three).
QString fe_AikaTekstina(qint64 millisekunnit, QChar erotin = u':');

// The timing text of the clock now. Mode 3 empties the timing log first;
// with a mode given or a log already begun, the text and the place are added
// to the log; mode 2 then writes the log to "c:\~debug.tmp", opens it in
// Notepad and empties it.
QString fe_Ajanotto(std::optional<int> tila = std::nullopt, const QString& paikka = {});
// The same clock reading with "_" between the parts, for file names.
QString fe_AjanottoTunnus();

// The trace file "~debug.tmp" of the program folder, emptied on opening.
void se_AvaaDebugLoki();
// One trace line: the timing text, " / " and the text.
void se_DebugRivi(const QString& teksti);
void se_SuljeDebugLoki();
// A plain message box while the trace is on.
void se_DebugViesti(const QString& teksti);
// A message box titled "Debug-viesti", trace or not.
void se_DebugIlmoitus(const QString& teksti);

} // namespace kolvek
