#pragma once
// Showing the allocation proposal for editing.

namespace kolvek {

// Shows frmKTLehdotus modally over KTL of the work database. Peruttu is 0
// after "Kirjaa &reskontraan" and -1 after "&Keskeytä" or the frame's close.
void NaytaKTLehdotus();

} // namespace kolvek
