#pragma once
// The .oma settings files: the one-value file (a single line) and the
// key-and-value file (lines "key = value"). Text with CR LF line ends, ANSI
// (1252) unless the text holds a letter 1252 lacks or its 1252 bytes would
// read back as other letters: then UTF-8 behind its byte-order mark. A file
// a user saved in an editor is read in the encoding its bytes show
// (fe_AsetustiedostonRivit). Every call opens, uses and closes its file;
// nothing is cached.
//
// A new file, and a file of this user's own, is never rewritten in place:
// the new contents go to a work file beside it, "~<file>.kolvek-<eight
// letters and digits>.tmp", which then replaces the old one, so a failed
// write leaves the old file whole. Another user's file is written in place
// when this user may write it, so that it stays its owner's with its
// rights (a sticky folder forbids replacing it anyway): only a regular
// file of that one name, never through a link, stopped at any moment
// reading as the old text or the new (vb::writeInPlace, under the same
// lock), put back as it was on a failure. One
// this user may not write is refused in words naming its owner and who can
// give the right (vb::errOtherUsersFile, told in a box), never replaced. A link at the name stays a link: the
// file it leads to is replaced or written.
// Nothing is written into a file whose read failed in a window that is
// still loaded (lukuvirheet.h), through a link that leads to no file, or
// into anything at the name that is no settings text (a folder, a
// database, a binary file): those are refused in words naming the file.
//
// Every writer holds "<file>.lock" beside the file from before its read to
// after the replace, so that two programs writing different keys keep each
// other's. It waits up to five seconds for another program's lock; a lock
// whose program has ended (here or on another workstation) is taken at
// once, one of a running program never. A lock that cannot be had is error
// 70, reported as the writer reports its other failures; the one-value
// writers, which report little else, report this one. Under the lock a
// writer first removes the work files of the same file that a writer
// stopped before its replace left behind, and nothing else: a file the
// user keeps beside it ("perus.oma.backup") is theirs.
//
// A key or value given to se_IniKirjoita, and a line given to
// se_LisaaYksiRivi, KorvaaTiedostoRiveilla or Kirjoituslukko::korvaa, stays
// one line: each CR LF, CR or LF in it is written as one space, so that a
// two-line text cannot add keys of its own to the file. se_KirjoitaYksiRivi
// and KorvaaTekstitiedosto write what they are given: some callers write
// several lines through them on purpose.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vb {
class LockFile;
}

namespace kolvek {

// The lines of a settings file as the readers see them: in the encoding its
// bytes show (vb::decodeDetected: a byte-order mark, else each line UTF-8
// when valid), except that a file without a mark holding a letter followed
// by a dialog's line break "¿" ("Ö¿", "ä¿¿", which can be valid UTF-8) is
// wholly the program's own 1252 (see the source). Whatever the writers below
// write reads back so as they wrote it. The name is resolved once a read.
// Raises what the file routines raise, vb::NotTextError naming the file
// (also for a NUL, in no text), error 75 in words naming it for a database
// and for a link that leads to no file, 70 for a file this user may not
// read, naming its owner and who can give the right.
QStringList fe_AsetustiedostonRivit(const QString& polku);

// The first line of the file; "" when the file is missing, empty or
// unreadable. Never reports.
QString fe_LueYksiRivi(const QString& polku);
// Creates or replaces the file with the single line. Reports only a lock
// that cannot be had, a text that cannot be written (a control character
// beside a letter 1252 lacks) and a file that is no settings text or a link
// that leads to no file; on any failure the old file stays as it was.
void se_KirjoitaYksiRivi(const QString& polku, const QString& arvo);
// The bytes se_KirjoitaYksiRivi writes for the value: the value and CR LF
// in the settings files' encoding, which fe_LueYksiRivi reads back as the
// value. vb::Error 5 in words naming the file for a text that cannot be
// written so.
QByteArray fe_YhdenRivinTavut(const QString& polku, const QString& arvo);
// The writers' replace, for a writer that keeps the file's other writers
// out by a lock of its own (the company's number counters): the work files
// a writer of the file stopped before its replace left are removed, then
// the bytes go into a new work file of the program's own beside the file
// (made O_EXCL|O_NOFOLLOW, its rights the old file's, synced), which is
// renamed over it; another user's file is written in place or refused, as
// above. `tiedosto` is the file itself, no link. Raises the file error
// (vb::raiseFileError), vb::errOtherUsersFile naming the owner of another
// user's file this user may not write; on any failure the file stays as it was.
void se_KorvaaTiedostoTavuilla(const QString& tiedosto, const QByteArray& tavut);
// Appends the line, creating the file when missing; the whole file is
// written in one encoding. Reports as se_KirjoitaYksiRivi, except that a
// file that is there but cannot be read is told once (lukuvirheet.h) and
// kept.
void se_LisaaYksiRivi(const QString& polku, const QString& arvo);

// The value of the first line that begins with the trimmed key and " = ",
// compared without regard to case; the rest of that line, trimmed. "" when
// the key, the file or anything else is missing. Never reports. The second
// argument is ignored (callers pass it by habit).
QString fe_LueIniHiljaa(const QString& polku, const QString& eiKaytossa, const QString& avain);
// As fe_LueIniHiljaa; a missing file gives "" silently, one that is there
// but cannot be read is told once (lukuvirheet.h), any other failure is
// reported.
QString fe_LueIni(const QString& polku, const QString& eiKaytossa, const QString& avain);

// A batch run reads the settings that steer each save (the basic settings,
// how counters are counted) once: between MuistaAjonAsetukset(true) and
// MuistaAjonAsetukset(false), while EraAjoKaynnissa is set, fe_AjonAsetus
// gives the value first read for the file and key, and reads otherwise.
// This program's own write of the file forgets its values. Counters and
// numbers never go through it: another workstation changes them during a
// run.
void MuistaAjonAsetukset(bool muista);
QString fe_AjonAsetus(const QString& polku, const QString& avain, const std::function<QString()>& lue);
// fe_LueIniHiljaa through fe_AjonAsetus.
QString fe_LueIniAjossa(const QString& polku, const QString& avain);

// Sets the key to the value: the first line that the readers above would
// match for the key is replaced by "key = value" (the key trimmed, as the
// caller spells it); when no line matches, the line is appended. Other lines
// are kept as they are, letters and all. A missing file is created with the
// one line. The temporary folder argument is accepted for the old callers
// and not used: the new file is made beside the settings file. A file that
// is there but cannot be read is told once (lukuvirheet.h) and left as it
// is; other failures are reported.
void se_IniKirjoita(const QString& polku, const QString& eiKaytossa, const QString& avain,
                    const QString& arvo, const QString& tilapaisKansio = {});

// The temporary folder, ending with "/": TEMP, else TMP, else (or when that
// folder does not exist) the program folder.
QString fe_TempHakemisto();

// Replaces the file with the lines, each ended with CR LF, in the settings
// files' encoding (above), through a work file beside it, under the file's
// lock; a line break inside a line is written as a space. Raises vb::Error
// (75, also for a read-only file, a file that is no settings text and a
// link that leads to no file, 76 when the folder is missing, 70 when the
// lock cannot be had, 5 for a text that cannot be written) and leaves the
// old file unchanged on failure.
void KorvaaTiedostoRiveilla(const QString& polku, const QStringList& rivit);
// The same for a file that is no settings file (a report, a transfer file),
// in 1252 always: a line's own breaks are written as they are, and what the
// file held is not asked (the user chose to replace it).
void KorvaaTekstitiedosto(const QString& polku, const QStringList& rivit);

// The writers' lock of the file, for a caller whose read-modify-write spans
// work of its own (a number read, used in a database transaction and then
// written back) with no other program's writer in between. Waits for
// another program's lock as the writers do: vb::Error 70 when it cannot be
// had, 76 when the folder is missing. A wait past a moment is shown ("…
// vapauttaa tiedoston <name>…", vb::WaitNotice).
class Kirjoituslukko {
public:
    explicit Kirjoituslukko(const QString& polku);
    ~Kirjoituslukko();
    Kirjoituslukko(const Kirjoituslukko&) = delete;
    Kirjoituslukko& operator=(const Kirjoituslukko&) = delete;

    // Replaces the locked file with the lines, as KorvaaTiedostoRiveilla.
    void korvaa(const QStringList& rivit);
    // Lets the lock go before the end of the work, e.g. before a message
    // box; nothing is written through it afterwards.
    void vapauta();

private:
    QString m_kohde;
    std::unique_ptr<vb::LockFile> m_lukko;
};

// Test seam: runs in a writer once its work file is written whole, before
// the work file replaces the file; given the work file's name. A file
// written in place is given itself, at each step of vb::writeInPlace (its
// side file written, each block of the new text, the end). Empty: nothing
// runs.
void se_AsetaKirjoituksenValivaihe(std::function<void(const QString& tyotiedosto)> vaihe);

// Test seam: how long a writer waits for another program's lock, in
// milliseconds; returns the previous wait. se_PalautaLukonOdotus puts the
// program's own wait back (the program test fixture calls it).
int se_AsetaLukonOdotus(int millisekuntia);
void se_PalautaLukonOdotus();

} // namespace kolvek
