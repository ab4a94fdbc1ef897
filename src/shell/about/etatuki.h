#pragma once
// Remote support: the maker's page where a support person can take over the
// user's screen. The older direct connection start (a settings file and a
// Windows remote-control server) is not offered.

#include <QString>

namespace kolvek {

// Opens the remote-support page of the program's settings in the browser;
// without an address the user is told so and nothing opens.
void KaynnistaEtatuki();

// An address setting of the program's settings file opened in the browser;
// "" tells the user where the address is set, under the title. True when
// the page was handed to the browser.
bool fe_AvaaAsetettuOsoite(const char* avain, const QString& mika, const QString& otsikko);

} // namespace kolvek
