/*
 * Packs the billing database and the card files, then carries the packs and the company's own
 * files over to the removable medium, changing diskettes as needed. The public entries lead to
 * levykevarmuus, which packs first, has TallennaVarmuuskopionTiedot write tietoja.txt, calls
 * KopioiLevykkeelle file by file and ends with a closing tietoja.txt. The steps share the
 * Levyke... values and Peruttu, so the first tietoja.txt call must come before the copies: later
 * calls reuse the target and identifier it set. Low-level failures travel as runtime error
 * numbers, which KopioiLevykkeelle turns into questions for the user.
 */
#include "shell/backup/levykevarmuus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/filereader.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shell/backup/formVarmuuskopio.h"
#include "shell/periods/frmVuodet.h"
#include "shell/settings/perustiedot.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>
#include <zlib.h>

namespace kolvek {

namespace {

const char* const Moduuli = "LrkAloitus";
const QString Lf = QStringLiteral("\n");
// The tapa that skips the overwrite question. It is compared exactly, so any other text, the empty
// one included, leaves the question on.
const QString Ainapaalle = QStringLiteral("ainapäälle");

QString keskeytettyTeksti()
{
    return QStringLiteral("Varmuuskopiointi keskeytetty.") + Lf
           + QStringLiteral("Kaikkia tiedostoja ei ole varmuuskopioitu.");
}

// The start of both questions of a medium that cannot be written (71).
QString eiVoiKirjoittaaTeksti()
{
    // Ends in a line feed because KopioiLevykkeelle appends its own question to it.
    return QStringLiteral("Levykkeelle ei voi kirjoittaa.") + Lf + Lf
           + QStringLiteral("Tarkista että asemassa on tyhjä, formatoitu levy ja kokeile sitten uudestaan.") + Lf;
}

// The medium is missing when its folder is: the old "Disk not ready".
void vaadiLevyke(const QString& kohdeTiedosto)
{
    const QString kansio = QFileInfo(kohdeTiedosto).absolutePath();
    if (QFileInfo(kansio).isDir())
        return;
    const QString levyke = fe_Levykekansio();
    // 71 is kept for a missing medium, since TallennaVarmuuskopionTiedot offers a retry for that
    // number alone. With the medium at /media/levy/ present but its subfolder "varmuus" missing,
    // the error is 76.
    vb::raise(kohdeTiedosto.startsWith(levyke) && !QFileInfo(levyke).isDir() ? 71 : 76);
}

// The bytes written onto the medium in one go, so that a full medium is
// seen at the write that does not fit: 61, and the partial file removed.
// The runtime's copy reports a full disk as 75 and leaves nothing to tell.
// The file's name is the program's: made anew, an earlier copy removed
// first (a diskette has room for one), and a link, another name of a file
// or a pipe at the name removed, never written through.
class LevykeTiedosto {
public:
    // When a check here raises, no descriptor is held yet and the destructor does not run, so an
    // earlier copy stays as it was.
    explicit LevykeTiedosto(const QString& polku) : m_polku(polku)
    {
        vaadiLevyke(polku);
        const QFileInfo vanha(polku);
        // Making the name anew takes write permission on the folder, not on the file, so a
        // write-protected earlier copy is refused here with 70. A link is passed over, because
        // isWritable would answer for the file it points to.
        if (!vanha.isSymLink() && vanha.exists() && !vanha.isWritable())
            vb::raise(70);
        m_fd = vb::makeOwnFileAnew(polku, 0644);
        // 61 leads KopioiLevykkeelle to ask for another diskette; 75 gets its general question
        // with the error number.
        if (m_fd < 0)
            vb::raise(errno == ENOSPC ? 61 : 75);
    }
    // A descriptor still open here means that valmis was not reached, as when an error is passing
    // through; the partial file is then removed.
    ~LevykeTiedosto()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            QFile::remove(m_polku);
        }
    }
    // Two owners would close the same descriptor and remove the same file, so copying is ruled
    // out.
    LevykeTiedosto(const LevykeTiedosto&) = delete;
    LevykeTiedosto& operator=(const LevykeTiedosto&) = delete;

    // Writes the whole block or raises. The system may take fewer bytes than offered: of 65536 it
    // may take 40960, and the next round then offers the remaining 24576.
    void kirjoita(const char* data, qint64 koko)
    {
        while (koko > 0) {
            const ssize_t n = ::write(m_fd, data, static_cast<size_t>(koko));
            // Interrupted by a signal before anything was written; the same bytes are offered
            // again.
            if (n < 0 && errno == EINTR)
                continue;
            // A write of zero bytes counts as a full medium, otherwise the loop would go on
            // without progress.
            if (n <= 0)
                vb::raise(n == 0 || errno == ENOSPC || errno == EFBIG || errno == EDQUOT ? 61 : 75);
            data += n;
            koko -= n;
        }
    }
    // Kept: the file stays when the destructor runs.
    void valmis()
    {
        // The member is cleared before the closing, so that the destructor neither closes the
        // number again nor removes the finished file.
        const int fd = m_fd;
        m_fd = -1;
        // The system may accept bytes before they reach the medium. Forcing them out here lets a
        // late write error show before the copy counts as done.
        if (::fsync(fd) != 0 || ::close(fd) != 0) {
            // Saved at once, since removing the file may change errno.
            const int syy = errno;
            QFile::remove(m_polku);
            vb::raise(syy == ENOSPC || syy == EDQUOT ? 61 : 75);
        }
    }

private:
    QString m_polku;
    // Negative means that there is nothing for the destructor to close or remove: before the file
    // is made and after valmis.
    int m_fd = -1;
};

// Copies one file in blocks of 64 kilobytes. The source is checked and opened before
// LevykeTiedosto touches the medium, so a missing (53) or unreadable (70) source does not cost the
// user the earlier copy there.
void kopioiLevykkeelle(const QString& lahde, const QString& kohde)
{
    const QString polku = vb::resolvePath(lahde);
    if (!QFileInfo(polku).isFile())
        vb::raise(53);
    jet::sql::rollBackLeftWrite(polku);
    const std::unique_ptr<QIODevice> sisaan = vb::openForReading(polku);
    if (!sisaan)
        vb::raise(70);
    LevykeTiedosto ulos(kohde);
    QByteArray puskuri(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = sisaan->read(puskuri.data(), puskuri.size());
        // Raising here destroys ulos, which takes the partial copy off the medium.
        if (n < 0)
            vb::raise(75);
        if (n == 0)
            break;
        ulos.kirjoita(puskuri.constData(), n);
    }
    ulos.valmis();
}

// Goes through the same class as the copies, so a missing medium raises 71 here as well and
// TallennaVarmuuskopionTiedot can offer a retry.
void kirjoitaLevylle(const QString& polku, const QByteArray& sisalto)
{
    LevykeTiedosto ulos(polku);
    ulos.kirjoita(sisalto.constData(), sisalto.size());
    ulos.valmis();
}

QString nytPaivana()
{
    return vb::CStr(vb::Variant::fromDate(vb::Date()));
}

QString nytKellona()
{
    return vb::CStr(vb::Variant::fromDate(vb::Time()));
}

// Compresses a stream of any length with two fixed buffers: the outer loop feeds input, the inner
// one empties the output until deflate leaves room in the buffer.
void pakkaaTavut(QIODevice& sisaan, QSaveFile& ulos)
{
    // The zeroed structure makes zlib use its own default memory routines.
    z_stream z{};
    // 15 + 16: the gzip wrapper, which gzip and zcat read.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        vb::raise(7);
    QByteArray tulo(1 << 16, Qt::Uninitialized);
    QByteArray lahto(1 << 16, Qt::Uninitialized);
    siivoten([&] {
        int loppu = Z_NO_FLUSH;
        do {
            const qint64 n = sisaan.read(tulo.data(), tulo.size());
            if (n < 0)
                vb::raise(75);
            // Z_FINISH goes with the last block, and with a read of zero bytes, so an empty file
            // also becomes a complete gzip stream. With full reads, 150000 bytes come as 65536,
            // 65536 and 18928, the last one finishing.
            loppu = sisaan.atEnd() || n == 0 ? Z_FINISH : Z_NO_FLUSH;
            z.next_in = reinterpret_cast<Bytef*>(tulo.data());
            z.avail_in = static_cast<uInt>(n);
            do {
                z.next_out = reinterpret_cast<Bytef*>(lahto.data());
                z.avail_out = static_cast<uInt>(lahto.size());
                // Z_BUF_ERROR is let through: it only says that nothing was left to do, as when
                // the previous call filled the output exactly.
                if (deflate(&z, loppu) == Z_STREAM_ERROR)
                    vb::raise(5);
                // avail_out is the room left over: 60000 left of 65536 means 5536 bytes to write.
                const qint64 tehty = lahto.size() - static_cast<qint64>(z.avail_out);
                if (ulos.write(lahto.constData(), tehty) != tehty)
                    vb::raise(61);
            } while (z.avail_out == 0);
        } while (loppu != Z_FINISH);
    }, [&] { deflateEnd(&z); });
    // The normal end; the lambda above releases the same memory when packing fails.
    deflateEnd(&z);
}

// The destination of the older form and of a run without "uusi": the
// dialog's answer with "/" added, "" when cancelled.
QString kysyKohde(const QString& tietokanta)
{
    return fe_KysyVarmuuskopionKohde(QStringLiteral("Varmuuskopioidaan yrityksen ") + YritysNimi
                                     + QStringLiteral(" Laskutustietokanta ") + tietokanta);
}

// The steps of a run, reported under the caller's call site.
void levykevarmuus(const QString& tietokanta, bool kysyKohteesta, const QString& tapa, int kutsurivi,
                   const char* rutiini)
{
    kasitellen(
        [&] {
            LevykeTunniste.clear();
            // A cancellation left over from an earlier run would end this one at its first check.
            Peruttu = 0;
            QString kohde;
            if (kysyKohteesta) {
                kohde = kysyKohde(tietokanta);
                if (kohde.isEmpty())
                    return;
            }
            // Without the question the target is the medium's own folder, spelled in the form
            // fe_LevykeKohde translates.
            kohde = fe_LevykeKohde(kysyKohteesta ? kohde : QStringLiteral("a:\\"));
            forms::setMousePointer(forms::vbHourglass);

            // The card files a company lacks are left out of the run.
            QStringList lahteet{tietokanta};
            for (const char* avain : {"ASIAKKAAT", "TUOTTEET"}) {
                const QString kortisto = Perustieto(QString::fromLatin1(avain));
                if (!kortisto.isEmpty() && vb::fileExists(kortisto))
                    lahteet << kortisto;
            }
            // Packed first, all of them: a failure ends the run before
            // anything goes onto the medium.
            QStringList pakatut;
            // Index 0 is the billing database. Only it is named by fe_PakattuTietokanta and packed
            // with the database flag set; the lists must stay in the same order.
            for (qsizetype i = 0; i < lahteet.size(); ++i)
                pakatut << (i == 0 ? fe_PakattuTietokanta(lahteet[i]) : fe_PakattuKortisto(lahteet[i]));
            for (const QString& p : pakatut)
                fe_PoistaTiedosto(p);
            for (qsizetype i = 0; i < lahteet.size(); ++i)
                se_PakkaaTiedosto(lahteet[i], pakatut[i], i == 0);

            // Must come before the copies: it fixes the target folder, the run's identifier and
            // diskette number 1, and settles whether an older backup may be replaced.
            TallennaVarmuuskopionTiedot(kohde, 1, tapa);
            if (Peruttu == -1) {
                Peruttu = 0;
                forms::setMousePointer(forms::vbDefault);
                return;
            }
            QStringList kopioitavat = pakatut;
            for (const char* peite : {"*.oma", "*.lom"}) {
                for (const QString& nimi : vb::listFiles(YritysKansio + QString::fromLatin1(peite)))
                    kopioitavat << YritysKansio + nimi;
            }
            for (const QString& tiedosto : kopioitavat) {
                KopioiLevykkeelle(tiedosto, kohde);
                // The user was told and the pointer restored where Peruttu was set.
                if (Peruttu != 0)
                    return;
            }
            // Rewrites tietoja.txt on the diskette in use with the mark of the last one; laji 0
            // asks no overwrite question.
            TallennaVarmuuskopionTiedot(kohde, 0, tapa);
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Varmuuskopiointi suoritettu.") + Lf
                              + QStringLiteral("Kirjoita levykkeen päälle päivämäärä ja järjestysnumero"),
                          forms::vbInformation);
        },
        [&] { raportoi(kutsurivi, Moduuli, rutiini, OsoitinPalautetaan); });
}

// Overwrite check of TallennaVarmuuskopionTiedot: false when the user
// cancelled (Peruttu -1).
bool tarkistaKorvaus(bool tarkista, const QString& tapa)
{
    // Each round looks at the medium again, so a newly inserted diskette that also holds a backup
    // brings the same question. LevykeKorvausSallittu is left at -1 by a yes, and at 0 by a no,
    // after which KopioiLevykkeelle asks about each file already there.
    for (;;) {
        if (tapa == Ainapaalle)
            LevykeKorvausSallittu = -1;
        if (tapa == Ainapaalle || !tarkista || !fe_OnkoTiedosto(LevykeTietojaTiedosto))
            return true;
        if (forms::MsgBox(QStringLiteral("Levykkeelle on jo tallennettu varmuuskopio.") + Lf
                              + QStringLiteral("Korvataanko vanha varmuuskopio?"),
                          forms::vbYesNo | forms::vbInformation, QStringLiteral("LEVYKKEELLÄ ON JO VARMUUSKOPIO"))
            == forms::vbYes) {
            LevykeKorvausSallittu = -1;
            return true;
        }
        LevykeKorvausSallittu = 0;
        if (forms::MsgBox(QStringLiteral("Vaihda asemaan uusi levyke"), forms::vbOKCancel | forms::vbInformation,
                          QStringLiteral("VAIHDA UUSI LEVYKE"))
            != forms::vbOK) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Varmuuskopiointi keskeytetty"), forms::vbOKOnly,
                          QStringLiteral("Varmuuskopiointi keskeytetty"));
            Peruttu = -1;
            return false;
        }
    }
}

// The TUNNISTE line is the one read back later to tell whether the diskette was changed. In code
// page 1252 each letter is one byte, so PÄIVÄMÄÄRÄ takes 10 bytes, where UTF-8 would take 15.
void kirjoitaTietoja(int laji)
{
    QStringList rivit{QStringLiteral("HAKEMISTO = ") + YritysKansio, QStringLiteral("TUNNISTE = ") + LevykeTunniste,
                      QStringLiteral("PÄIVÄMÄÄRÄ = ") + nytPaivana(), QStringLiteral("KELLONAIKA = ") + nytKellona(),
                      QStringLiteral("LEVYKE = ") + QString::number(LevykeNumero)};
    if (laji == 0)
        rivit << QStringLiteral("VIIMEINENLEVYKE = TRUE");
    kirjoitaLevylle(LevykeTietojaTiedosto, vb::encode(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                                      vb::CodePage::Ansi1252));
}

QString virheenOtsikko(int numero)
{
    const QString teksti = vb::Err().Description;
    return teksti.isEmpty() ? vb::errorText(numero) : teksti;
}

// One attempt at the file; 0 when it was copied, the error number otherwise.
int yritaKopioida(const QString& lahde, const QString& kohdeTiedosto)
{
    // The error becomes a plain number, so the caller can choose its question and try again.
    return kasitellenLajia<vb::Error>(
        [&] {
            kopioiLevykkeelle(lahde, kohdeTiedosto);
            return 0;
        },
        [] { return vb::Err().Number; });
}

void eiVarmuuskopioitu(const QString& lahde)
{
    forms::MsgBox(QStringLiteral("Tiedostoa ") + lahde + QStringLiteral(" ei varmuuskopioitu."), forms::vbExclamation,
                  QStringLiteral("Huomautus"));
}

} // namespace

QString fe_Levykekansio()
{
    // Blanks alone count as no setting. The closing slash matters: fe_LevykeKohde appends
    // subfolders directly to this value.
    const QString oma = fe_OhjelmanAsetus(QString::fromLatin1(AsetusLevykeasema)).trimmed();
    return vb::withSlash(oma.isEmpty() ? vb::removableFolder() : vb::mapPath(oma));
}

// With the medium at /media/levy/, "A:\varmuus" becomes "A:/varmuus", loses the drive and its
// slashes, and gives "/media/levy/varmuus/". A bare "a:" gives the medium's folder itself.
QString fe_LevykeKohde(const QString& kohde)
{
    QString polku = kohde;
    polku.replace(u'\\', u'/');
    if (polku.size() >= 2 && polku[0].toLower() == u'a' && polku[1] == u':') {
        QString loput = polku.mid(2);
        while (loput.startsWith(u'/'))
            loput.remove(0, 1);
        return vb::withSlash(fe_Levykekansio() + loput);
    }
    return vb::withSlash(vb::mapPath(polku));
}

QString fe_PakattuTietokanta(const QString& tietokanta)
{
    return fe_eiext(tietokanta) + QStringLiteral(".ze_");
}

QString fe_PakattuKortisto(const QString& kortisto)
{
    // "asiakas.abc" becomes "asiakas.ab_". The path must not be empty, which levykevarmuus sees to
    // when it collects the card files.
    return kortisto.left(kortisto.size() - 1) + u'_';
}

// The order matters: lock, open, pack, let go of the reader, release the lock, and only then put
// the new file in place.
void se_PakkaaTiedosto(const QString& lahde, const QString& kohde, bool tietokanta)
{
    const QString polku = vb::resolvePath(lahde);
    // The shared lock of the database, held until the copy is made; a card
    // file is a database too.
    std::shared_ptr<jet::sql::Connection> lukko;
    if (tietokanta || jet::sql::isDatabaseFile(polku)) {
        // A write a stopped program left is rolled back first, as opening
        // the database does; a read-only connection cannot.
        jet::sql::rollBackLeftWrite(polku);
        lukko = jet::sql::Connection::open(polku, false, true);
        lukko->begin();
        // Called for the read it makes inside the transaction; the list itself is not used.
        lukko->tableNames();
    }
    // Read through the runtime, which keeps the locks this program holds.
    std::unique_ptr<QIODevice> sisaan = vb::openForReading(polku);
    if (!sisaan)
        vb::raise(QFileInfo(polku).isFile() ? 70 : 53);
    // QSaveFile writes to a temporary file and renames it at commit, so an earlier pack keeps its
    // name and contents if packing fails.
    QSaveFile ulos(vb::mapPath(kohde));
    if (!ulos.open(QIODevice::WriteOnly))
        vb::raise(75);
    siivoten([&] { pakkaaTavut(*sisaan, ulos); }, [&] { ulos.cancelWriting(); });
    sisaan.reset();
    if (lukko) {
        // Nothing was written in the transaction, so rolling back merely ends it. The packed bytes
        // are already in the temporary file, and other programs need not wait for the commit.
        lukko->rollback();
        lukko->close();
    }
    if (!ulos.commit())
        vb::raise(75);
}

void TeeVarmuuskopioUusi(const QString& tapa)
{
    TeeVarmuuskopioUusi(QStringLiteral("uusi"), tapa);
}

void TeeVarmuuskopioUusi(const QString& uusi, const QString& tapa)
{
    // Only whether uusi is empty counts. ValittuTietokanta is read at this moment, so the caller
    // sets it beforehand.
    levykevarmuus(ValittuTietokanta, uusi.isEmpty(), tapa, 9698, "TeeVarmuuskopioUusi");
}

void TallennaVarmuuskopionTiedot(const QString& kohde, int laji, const QString& tapa)
{
    kasitellen(
        [&] {
            // laji -1 keeps the previous target, which is why its callers pass empty texts.
            if (laji != -1) {
                LevykeKohde = kohde;
                LevykeTietojaTiedosto = LevykeKohde + QStringLiteral("tietoja.txt");
            }
            if (laji == 1 || LevykeTunniste.isEmpty()) {
                LevykeTunniste = nytPaivana() + u' ' + nytKellona();
                LevykeNumero = 1;
            }
            bool tarkista = laji == 1;
            if (laji == -1) {
                if (fe_OnkoTiedosto(LevykeTietojaTiedosto)) {
                    // The same identifier means that the run's own diskette is still in place:
                    // nothing is written or counted. Another identifier belongs to another backup
                    // and brings the overwrite question.
                    if (fe_LueIniHiljaa(LevykeTietojaTiedosto, {}, QStringLiteral("TUNNISTE")) == LevykeTunniste)
                        return;
                    tarkista = true;
                }
                // With diskette 1 full and an empty one inserted, no tietoja.txt is found and the
                // number goes from 1 to 2. It is counted before the overwrite check, so further
                // changes made there do not count again.
                ++LevykeNumero;
            }
            if (!tarkistaKorvaus(tarkista, tapa))
                return;
            for (;;) {
                // Only 71 comes back as a number and is retried; other errors leave the loop for
                // the report below.
                const int virhe = sietaen({71}, [&] { kirjoitaTietoja(laji); });
                if (virhe == 0)
                    return;
                if (forms::MsgBox(eiVoiKirjoittaaTeksti(), forms::vbOKCancel | forms::vbInformation, vb::errorText(71))
                    != forms::vbOK) {
                    forms::setMousePointer(forms::vbDefault);
                    forms::MsgBox(keskeytettyTeksti(), forms::vbExclamation, QStringLiteral("Huomautus"));
                    Peruttu = -1;
                    return;
                }
            }
        },
        [&] {
            raportoi(4010, "LrkAloitus:TallennaVarmuuskopionTiedot", LevykeTietojaTiedosto, OsoitinPalautetaan);
        });
}

void KopioiLevykkeelle(const QString& lahde, const QString& kohde)
{
    // Only the name part is kept, so files from different folders land side by side in the target.
    const QString kohdeTiedosto = kohde + fe_PolunNimiOsa(lahde);
    if (LevykeKorvausSallittu == 0 && vb::fileExists(kohdeTiedosto)) {
        const int vastaus = forms::MsgBox(
            QStringLiteral("Tiedosto ") + lahde + QStringLiteral(" on jo levyllä.") + Lf
                + QStringLiteral("Uusi kopioituu vanhan päälle.") + Lf
                + QStringLiteral("Vaihda tarvittaessa tyhjä levyke asemaan.") + Lf
                + QStringLiteral("Kopioidaanko tiedosto ") + lahde + u'?',
            forms::vbYesNo | forms::vbQuestion, QStringLiteral("TIEDOSTO ON JO LEVYLLÄ"));
        // Called before the answer is looked at, because the user may have changed the diskette
        // while the question was open, whichever button was then pressed.
        TallennaVarmuuskopionTiedot(QString(), -1, QString());
        if (Peruttu != 0)
            return;
        if (vastaus != forms::vbYes) {
            eiVarmuuskopioitu(lahde);
            return;
        }
    }
    for (;;) {
        const int virhe = yritaKopioida(lahde, kohdeTiedosto);
        if (virhe == 0)
            return;
        const QString koko = QString::number(static_cast<qint64>(fe_TiedostonKoko(lahde)));
        QString kysymys;
        QString otsikko;
        // The limit only selects the wording: with error 61 a file of 1455617 bytes is called too
        // large, one of 1455616 bytes gets the text of a full diskette. The answers are handled
        // alike.
        if (virhe == 61 && fe_TiedostonKoko(lahde) > 1455616) {
            kysymys = QStringLiteral("Tiedosto: ") + lahde + QStringLiteral(", koko ") + koko + QStringLiteral(" tavua")
                      + Lf + QStringLiteral("on (ehkä) liian suuri kopioitavaksi.") + Lf
                      + QStringLiteral("Vaihda asemaan isompi levy tai kopioi tämä tiedosto muuten.") + Lf + Lf
                      + QStringLiteral("Kopioidaanko tiedosto ") + lahde + QStringLiteral(" uudelle levylle?");
            otsikko = QStringLiteral("TIEDOSTO LIIAN SUURI KOPIOITAVAKSI LEVYKKEELLE");
        } else if (virhe == 61) {
            kysymys = QStringLiteral("Levyke on täynnä. Vaihda levyke.") + Lf + QStringLiteral("(tiedosto: ") + lahde
                      + QStringLiteral(", koko ") + koko + QStringLiteral(" tavua)") + Lf + Lf
                      + QStringLiteral("Kopioidaanko tiedosto ") + lahde + QStringLiteral(" uudelle levylle ?");
            otsikko = QStringLiteral("LEVYKE TÄYNNÄ");
        } else if (virhe == 71) {
            kysymys = eiVoiKirjoittaaTeksti() + QStringLiteral("Kopioidaanko tiedosto ") + lahde
                      + QStringLiteral(" uudestaan?");
            otsikko = virheenOtsikko(71);
        } else {
            kysymys = QStringLiteral("Tiedoston kopiointi ei onnistu.") + Lf + lahde + QStringLiteral(" -> ")
                      + kohdeTiedosto + Lf + QStringLiteral("Tiedoston koko: ") + koko + QStringLiteral(" tavua.") + Lf
                      + QStringLiteral("Virhenumero: ") + QString::number(virhe) + Lf
                      + QStringLiteral("Virheteksti: ") + vb::Err().Description + Lf + Lf
                      + QStringLiteral("Kokeillaanko uudestaan?");
            otsikko = QStringLiteral("Pulma");
        }
        const int vastaus = forms::MsgBox(kysymys, forms::vbYesNoCancel | forms::vbInformation, otsikko);
        if (vastaus == forms::vbYes) {
            // The diskette now in place gets its tietoja.txt before the file is tried again; an
            // unchanged one is recognised and left alone.
            TallennaVarmuuskopionTiedot(QString(), -1, QString());
            if (Peruttu != 0)
                return;
            continue;
        }
        // No skips this file only, and the run goes on with the next one. The diskette may still
        // have been changed, hence the tietoja.txt call.
        if (vastaus == forms::vbNo) {
            eiVarmuuskopioitu(lahde);
            TallennaVarmuuskopionTiedot(QString(), -1, QString());
            return;
        }
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(keskeytettyTeksti(), forms::vbExclamation, QStringLiteral("Huomautus"));
        // Ends the whole run: levykevarmuus checks this after each file.
        Peruttu = -1;
        return;
    }
}

void TeeLevykevarmuuskopioKysyen(const QString& tietokanta)
{
    QString kanta = tietokanta;
    if (kanta.isEmpty()) {
        // The cast gives null when there is no such form, and kanta then goes on empty.
        if (const auto* vuodet = dynamic_cast<const frmVuodet*>(forms::findForm(QStringLiteral("frmVuodet"))))
            kanta = vuodet->valittuTietokanta();
    }
    levykevarmuus(kanta, true, QString(), 14, "TeeVarmuuskopio");
}

void TeeLevykevarmuuskopioKysyen2()
{
    TeeLevykevarmuuskopioKysyen(LaskutusTietokannanPolku);
}

} // namespace kolvek
