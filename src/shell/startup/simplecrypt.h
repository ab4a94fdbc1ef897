#pragma once
// The program's own reversible cipher. It is weak by design and is kept for
// data that only needs hiding from a casual look; passwords are never put
// through it (see kirjautuminen.h).

#include <QString>

namespace kolvek {

// When `selva` is not empty it is enciphered into `salattu`; otherwise
// `salattu` is deciphered into `selva`. Works on the ANSI codes of the
// characters; the result is as long as the source. `avain` is SalausAvain
// in every call; only its first 255 characters count.
void SimpleCrypt(QString& selva, QString& salattu, const QString& avain);

} // namespace kolvek
