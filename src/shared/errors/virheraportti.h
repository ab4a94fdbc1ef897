#pragma once
// The program's error reporter. Every procedure with its own error handler
// ends here through the wrapper of virhesuoja.h, which makes the caught
// error current (vb::Err().capture()) first. The
// report is appended to the error log "virhelog.txt" of the program folder
// and then shown in the problem window through the hook NaytaPulma, which the
// shell fills (shared/state/koukut.h); without it, in a plain box "Pulma".

#include <QString>
#include <functional>

namespace kolvek {

// Reports the current error vb::Err() with the caller's call-site number,
// module text and procedure name. Error 3014 gets a fixed message only. A
// write into a database file another workstation has replaced since this
// program opened it (3991: the field renaming, an upgrade) is no fault: it
// is told in a box in the error's own words, neither logged nor handed to
// the listener below; so is a lock file's name taken by something the
// program cannot replace (vb::errLockNameTaken), and a database file of
// another user that this one may not write (jet::sql::dbErrOtherUsersFile,
// once in a launch). Never throws, never clears the current error.
void se_RaportoiVirhe(int kutsurivi, const QString& moduuli, const QString& rutiini);

// One report as it was made; handed to the listener below.
struct Virheraportti {
    int kutsurivi = 0;
    QString moduuli;
    QString rutiini;
    int numero = 0;
    QString kuvaus;
};

// Test seam: when set, every report is handed to the listener instead: no
// message, no window and no log entry, so that tests of other subsystems are
// never held up by a modal window.
void se_AsetaVirheraportinKuuntelija(std::function<void(const Virheraportti&)> kuuntelija);

// The nine header lines of a log entry and of a printed report, each ending
// with CR LF.
QString fe_VirheraportinOtsake();

// The six report lines of the current error, joined with `rivinvaihto`.
QString fe_VirheenKuvaus(int kutsurivi, const QString& moduuli, const QString& rutiini,
                         const QString& rivinvaihto = QStringLiteral("\r\n"));
// "terms=" and the five encoded search terms of the current error.
QString fe_VirheenHakuehdot(int kutsurivi, const QString& moduuli, const QString& rutiini);

// A text for a web search: blanks become ";", letters, digits and ";.-"
// stay, anything else becomes "%" and its two-digit ANSI code ("ä" "%E4").
QString fe_HakuehtoKoodaus(const QString& teksti);

// The error log of the program folder.
QString fe_VirhelokinPolku();

// The current error's own words, ending in a full stop, without its
// number: what a refusal tells the user of a line its table cannot take.
QString fe_VirheenSanat();

// "Virhe:" + the current error's number, LF and its description, with the
// exclamation icon and the given title.
void se_VirheIlmoitus(const QString& otsikko);

// The report lines of the current error in a plain message box titled
// "Pulma"; nothing is logged.
void se_RaportoiVirheViestina(int kutsurivi, const QString& moduuli, const QString& rutiini);

// While one lives, se_RaportoiVirhe keeps its reports; they are made, in
// order, when the last one ends. For a step that may fail while holding a
// lock other workstations wait on (the company's invoice numbers): the
// step lets the lock go before the end, so that no report's window waits
// with it held.
class RaportitMyohemmin {
public:
    RaportitMyohemmin();
    ~RaportitMyohemmin();
    RaportitMyohemmin(const RaportitMyohemmin&) = delete;
    RaportitMyohemmin& operator=(const RaportitMyohemmin&) = delete;
};

} // namespace kolvek
