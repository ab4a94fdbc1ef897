#include "shared/errors/virheraportti.h"
#include "shared/errors/laskematonnumero.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/lockfile.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/errors/kaynnistyskerta.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <QDebug>
#include <QList>
#include <QStringConverter>
#include <QStringEncoder>

#include <optional>
#include <utility>

namespace kolvek {

namespace {

const QString CrLf = QStringLiteral("\r\n");

std::function<void(const Virheraportti&)>& kuuntelija()
{
    static std::function<void(const Virheraportti&)> k;
    return k;
}

// The reports kept while a RaportitMyohemmin lives.
struct Myohempi {
    int kutsurivi;
    QString moduuli;
    QString rutiini;
    vb::ErrObject virhe;
};
int g_myohemmin = 0;
QList<Myohempi> g_myohemmat;

// A line of the log in 1252 when the viewer reads those bytes back as the
// line, else in UTF-8 (a letter 1252 lacks, or 1252 bytes that are valid
// UTF-8 of other letters). Without a byte-order mark the viewer
// (vb::readDetectedLinesLeniently) decides each line by itself: valid UTF-8 is
// UTF-8, anything else 1252.
QByteArray lokinRivi(const QString& rivi)
{
    const QByteArray ansi = vb::encode(rivi, vb::CodePage::Ansi1252);
    const QString takaisin =
        ansi.isValidUtf8() ? QString::fromUtf8(ansi) : vb::decode(ansi, vb::CodePage::Ansi1252);
    return takaisin == rivi ? ansi : rivi.toUtf8();
}

// The log is appended to, so its older entries keep their bytes: each line
// of the entry is chosen by itself (lokinRivi), between the same CR and LF
// the viewer splits at. A log an editor saved behind a byte-order mark gets
// the entry in the mark's encoding (UTF-8 reads back whatever older lines
// of 1252 stand before it).
QByteArray lokinTavut(const QString& merkinta, std::optional<QStringConverter::Encoding> merkki)
{
    if (merkki) {
        QStringEncoder koodain(*merkki);
        return koodain(merkinta);
    }
    QByteArray tavut;
    qsizetype alku = 0;
    for (qsizetype i = 0; i < merkinta.size(); ++i) {
        if (merkinta[i] != u'\r' && merkinta[i] != u'\n')
            continue;
        tavut += lokinRivi(merkinta.mid(alku, i - alku));
        tavut += char(merkinta[i].unicode());
        alku = i + 1;
    }
    return tavut + lokinRivi(merkinta.mid(alku));
}

// The whole entry goes out in one write, so an entry is never left half
// written by a later failure. A log that cannot be written is not worth a
// second report: the user sees the window anyway.
void kirjoitaLokiin(const QString& raportti)
{
    nielaise("the user sees the window anyway", [&] {
        const QString merkinta = fe_VirheraportinOtsake() + CrLf + raportti + CrLf + QString(70, u'-') + CrLf;
        const QString polku = fe_VirhelokinPolku();
        std::optional<QStringConverter::Encoding> merkki;
        QByteArray tasaus;
        // The log is the program's own: an entry goes only into a file of
        // one name at its name, else into a new file there.
        if (vb::isPlainFile(polku)) {
            const QByteArray alku = vb::readFileBytes(polku, 1, 4);
            if (vb::startsWithByteOrderMark(alku))
                merkki = QStringConverter::encodingForData(alku);
            // A UTF-16 or UTF-32 log that an odd number of bytes ended (an
            // older entry of one byte a letter) is brought back in step, or
            // this entry and every later one would read as other letters.
            const int koko = merkki == QStringConverter::Utf32LE || merkki == QStringConverter::Utf32BE ? 4
                           : merkki == QStringConverter::Utf16LE || merkki == QStringConverter::Utf16BE ? 2
                                                                                                        : 1;
            if (const qint64 yli = vb::FileLen(polku) % koko; yli != 0)
                tasaus = QByteArray(koko - yli, '\0');
        }
        vb::appendToOwnFile(polku, tasaus + lokinTavut(merkinta, merkki), true);
    });
}

} // namespace

void se_AsetaVirheraportinKuuntelija(std::function<void(const Virheraportti&)> k)
{
    kuuntelija() = std::move(k);
}

QString fe_VirhelokinPolku()
{
    return vb::withSlash(vb::appPath()) + QStringLiteral("virhelog.txt");
}

QString fe_VirheraportinOtsake()
{
    QString s;
    // Made while an error is reported: that error stays the current one.
    const vb::ErrObject raportoitava = vb::Err();
    kasitellen([&] {
        s += vb::appTitle() + QStringLiteral(" - virheraportti") + CrLf;
        s += CrLf;
        s += QStringLiteral("6.0-versio: ") + VersioPaiva + CrLf;
        s += QStringLiteral("App.Path: ") + vb::appPath() + CrLf;
        s += QStringLiteral("App.EXEName: ") + vb::exeName() + CrLf;
        s += QStringLiteral("Työhakemisto: ") + YritysKansio + CrLf;
        s += QStringLiteral("Tulostettu: ") + vb::CStr(vb::Variant::fromDate(vb::Date())) + CrLf;
        s += QStringLiteral("Kello: ") + vb::CStr(vb::Variant::fromDate(vb::Time())) + CrLf;
        s += CrLf;
    }, [&] {
        s += QStringLiteral("\n\rVirhe virherivin muodostuksessa:") + vb::Err().Description;
        vb::Err() = raportoitava;
    });
    return s;
}

QString fe_HakuehtoKoodaus(const QString& teksti)
{
    static const QString sallitut = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789;.-");
    QString tulos;
    tulos.reserve(teksti.size() * 3);
    for (QChar c : teksti) {
        if (c == u' ')
            c = u';';
        // Only plain ASCII may pass unencoded: a few other letters have an
        // ASCII lower-case form, and the terms end up in a web address.
        if (c.unicode() < 128 && sallitut.contains(c.toLower())) {
            tulos += c;
        } else {
            int koodi = vb::ansiCode(c);
            if (koodi < 0)
                koodi = int('?');
            tulos += u'%' + QStringLiteral("%1").arg(koodi & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return tulos;
}

QString fe_VirheenKuvaus(int kutsurivi, const QString& moduuli, const QString& rutiini,
                         const QString& rivinvaihto)
{
    const vb::ErrObject& err = vb::Err();
    return err.Description + rivinvaihto
         + QStringLiteral("(virhe ") + QString::number(err.Number) + u')' + rivinvaihto
         + rivinvaihto
         + QStringLiteral("Kutsurivi     ") + vb::Str(double(kutsurivi)) + rivinvaihto
         + QStringLiteral("Moduulista   ") + moduuli + rivinvaihto
         + QStringLiteral("Rutiinista     ") + rutiini;
}

QString fe_VirheenHakuehdot(int kutsurivi, const QString& moduuli, const QString& rutiini)
{
    const vb::ErrObject& err = vb::Err();
    return QStringLiteral("terms=") + fe_HakuehtoKoodaus(err.Description)
         + QStringLiteral("+virhe;") + fe_HakuehtoKoodaus(QString::number(err.Number))
         + u'+' + fe_HakuehtoKoodaus(QString::number(kutsurivi))
         + u'+' + fe_HakuehtoKoodaus(moduuli)
         + u'+' + fe_HakuehtoKoodaus(rutiini);
}

void se_RaportoiVirhe(int kutsurivi, const QString& moduuli, const QString& rutiini)
{
    // Called from inside handlers: nothing may escape, and the caller's
    // current error must still be there afterwards.
    const vb::ErrObject virhe = vb::Err();
    if (g_myohemmin > 0) {
        g_myohemmat.append({kutsurivi, moduuli, rutiini, virhe});
        return;
    }
    nielaise("a report must never end in an error of its own", [&] {
        // Before the window system is up (or in a program without it) the
        // report can only go to the log and to standard error.
        const bool ikkunat = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        // No fault: the words say what happened and what to do, whichever
        // road the write, the lock or the number took.
        const bool toisenKayttajan =
            virhe.Number == jet::sql::dbErrOtherUsersFile || virhe.Number == vb::errOtherUsersFile;
        if (virhe.Number == jet::sql::dbErrFileReplaced || virhe.Number == vb::errLockNameTaken || toisenKayttajan ||
            virhe.Number == LaskematonNumero || virhe.Number == LaskurinKirjoitusvirhe) {
            // Another user's file that every step of a launch meets: once.
            if (toisenKayttajan && !fe_KerrotaankoKaynnistyksessa(virhe.Description)) {
                vb::Err() = virhe;
                return;
            }
            if (ikkunat) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(virhe.Description, forms::vbExclamation);
            } else {
                qWarning().noquote() << virhe.Description;
            }
            vb::Err() = virhe;
            return;
        }
        if (kuuntelija()) {
            kuuntelija()(Virheraportti{kutsurivi, moduuli, rutiini, virhe.Number, virhe.Description});
            vb::Err() = virhe;
            return;
        }
        if (virhe.Number == 3014) {
            const QString viesti = QStringLiteral("Pulma 3014. Sammuta ohjelma ja käynnistä se uudelleen, niin "
                                                  "pääset jatkamaan työskentelyä.");
            if (ikkunat)
                forms::MsgBox(viesti);
            else
                qWarning().noquote() << viesti;
            vb::Err() = virhe;
            return;
        }
        if (ikkunat)
            forms::setMousePointer(forms::vbDefault);
        const QString virheTeksti = fe_VirheenKuvaus(kutsurivi, moduuli, rutiini);
        const QString hakuEhdot = fe_VirheenHakuehdot(kutsurivi, moduuli, rutiini);

        // Logged before the window is shown: ending the program from the
        // window, a crash or a second error while it is open would
        // otherwise lose the entry.
        kirjoitaLokiin(virheTeksti);
        if (!ikkunat) {
            qWarning().noquote() << virheTeksti;
            vb::Err() = virhe;
            return;
        }

        // The problem window is the shell's. A program part that runs
        // without it still shows the report, in a plain box.
        if (NaytaPulma.taytetty())
            NaytaPulma(virheTeksti, hakuEhdot);
        else
            forms::MsgBox(fe_VirheenKuvaus(kutsurivi, moduuli, rutiini, QStringLiteral("\n")), forms::vbExclamation,
                          QStringLiteral("Pulma"));
    });
    vb::Err() = virhe;
}

QString fe_VirheenSanat()
{
    QString syy = vb::Err().Description.trimmed();
    if (!syy.endsWith(u'.') && !syy.endsWith(u'!') && !syy.endsWith(u'?'))
        syy += u'.';
    return syy;
}

void se_VirheIlmoitus(const QString& otsikko)
{
    const vb::ErrObject& err = vb::Err();
    forms::MsgBox(QStringLiteral("Virhe:") + QString::number(err.Number) + u'\n' + err.Description,
                  forms::vbExclamation, otsikko);
}

void se_RaportoiVirheViestina(int kutsurivi, const QString& moduuli, const QString& rutiini)
{
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(fe_VirheenKuvaus(kutsurivi, moduuli, rutiini, QStringLiteral("\n")), forms::vbExclamation,
                  QStringLiteral("Pulma"));
}

RaportitMyohemmin::RaportitMyohemmin()
{
    ++g_myohemmin;
}

RaportitMyohemmin::~RaportitMyohemmin()
{
    if (--g_myohemmin > 0)
        return;
    const vb::ErrObject nykyinen = vb::Err();
    for (const Myohempi& r : std::exchange(g_myohemmat, {})) {
        vb::Err() = r.virhe;
        se_RaportoiVirhe(r.kutsurivi, r.moduuli, r.rutiini);
    }
    vb::Err() = nykyinen;
}

} // namespace kolvek
