#pragma once
// Starting other programs and documents for the program: documents and
// folders through the desktop's opener, "NOTEPAD" as the program's own
// Notepad window, web pages, the maker's support pages and telephone calls
// (a "tel:" address). Programs get their arguments as a list; nothing builds
// a command line from text. Results are the shell's: above 32 means started.

#include <QString>
#include <QStringList>

namespace kolvek {

// Opens the file: a document with its program, a folder in the file
// manager, a program (found on the search path) with the arguments.
// "NOTEPAD" opens the first argument in the program's Notepad window,
// "explorer" opens the folder named in its arguments. No message.
long fe_KaynnistaTiedosto(const QString& tiedosto, const QStringList& parametrit = {});
// The file in Notepad.
void se_AvaaMuistiossa(const QString& tiedosto);
// A web address in the browser; a local document or script is opened
// itself, a relative name taken from the workstation folder ("C:\"). No
// message.
long fe_AvaaNettisivu(const QString& osoite);
long fe_AvaaNettisivuSuurena(const QString& osoite);
// The folder in the file manager.
void se_AvaaResurssienhallinta(const QString& kansio);
// The program never runs on the 16-bit system this asked about: False.
bool fe_OnkoVanhaWindows();
// The folder that stood for the Windows folder, with "/": "windir", else
// "winbootdir", else the workstation folder.
QString fe_WindowsHakemisto();
// The product family's common folder "kolvek" on the workstation ("c:\kolvek"),
// created when asked; "" when it is missing and not to be created.
QString fe_Kolvekhakemisto(int luo);
// A call to the number through the desktop's "tel:" handler: 0 when it was
// handed over, negative when nothing took it. A blank number is refused with
// a message.
long fe_Soita(const QString& puhelinnumero, const QString& kenelle);

// The maker's support pages: 0 the program's support page, 1 the customer
// page, 2 the support search for the error the problem window shows. The
// site root and domain label are settings (empty by default); without a
// root the user is told so and nothing opens. When the page cannot be
// opened the user may copy the address to the clipboard.
void se_AvaaTukisivu(int mika);
// Older form of the same, without the search.
void se_AvaaTukisivuKomentona(int mika);

// The site root of the maker's pages with its "/", "" when not set.
QString fe_Tukisivusto();

} // namespace kolvek
