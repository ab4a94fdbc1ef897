/*
 * Deletes a company's folder after checks on its path and two confirmations, and clears read-only
 * flags in and just below the program folder. The deletion runs in a fixed order: path checks,
 * both questions, the folder's own files, then the folder itself. A text naming the current step
 * is kept outside the guarded block, so the error handler can tell which step failed. The flag
 * clearing is independent of it and asks nothing.
 */
#include "shell/companies/yrityspoisto.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "shared/errors/virhesuoja.h"
#include "shared/system/tiedostot.h"

#include <QDir>
#include <QFileInfo>

namespace kolvek {

namespace {

const QString Lf = QStringLiteral("\n");

// Folders whose removal would take far more than a company with it: the
// root, a folder straight under it and the home folder.
bool fe_KiellettyPoistettava(const QString& kansio)
{
    // The path is made absolute and cleaned before its slashes are counted, so a trailing "/" or a
    // ".." cannot hide its real depth. "/srv/x/.." becomes "/srv", one slash, and is refused;
    // "/srv/firma" has two and passes. A home folder such as "/home/user" has two as well, hence
    // its own comparison.
    const QString polku = QDir::cleanPath(QFileInfo(vb::mapPath(kansio)).absoluteFilePath());
    return polku == QLatin1String("/") || polku.count(u'/') <= 1 || polku == QDir::cleanPath(QDir::homePath());
}

bool kysyPoisto(const QString& teksti)
{
    // The second button, No, is the default, so a bare Enter declines.
    return forms::MsgBox(teksti, forms::vbYesNo | forms::vbCritical | forms::vbDefaultButton2,
                         QStringLiteral("POISTETAAN YRITYKSEN AINEISTO"))
           == forms::vbYes;
}

// The folder's own files; a folder without any is no failure.
void poistaKansionTiedostot(const QString& kansio)
{
    // Error 53 means that no file matched the pattern; it is the one number named as tolerable
    // here.
    sietaen({53}, [&] { vb::Kill(kansio + QStringLiteral("/*.*")); });
}

} // namespace

void se_PoistaYritysNyt(const QString& nimi, const QString& kansio)
{
    QString vaihe;
    kasitellen(
        [&] {
            if (kansio.size() <= 4) {
                forms::MsgBox(QStringLiteral("hakemisto '") + kansio + QStringLiteral("' tyhjä, ei poisteta"));
                return;
            }
            if (fe_KiellettyPoistettava(kansio)) {
                forms::MsgBox(QStringLiteral("Hakemistoa '") + kansio + QStringLiteral("' ei poisteta."),
                              forms::vbExclamation);
                return;
            }
            // The second question is asked only after a Yes to the first, and nothing has been
            // touched before both are answered.
            const bool vastattuKylla = kysyPoisto(QStringLiteral("Poistetaan yrityksen ") + Lf + nimi + Lf
                                          + QStringLiteral("aineisto hakemistosta ") + kansio + Lf)
                               && kysyPoisto(QStringLiteral("VAROITUS:") + Lf + QStringLiteral("POISTAMINEN ON LOPULLINEN")
                                             + Lf + QStringLiteral("POISTETTUA AINEISTOA EI VOI PALAUTTAA") + Lf + Lf
                                             + QStringLiteral("Poistetaanko yrityksen") + Lf + nimi + Lf
                                             + QStringLiteral("aineisto hakemistosta ") + kansio + Lf);
            if (!vastattuKylla) {
                forms::MsgBox(QStringLiteral("Ei poistettu"), forms::vbInformation, QStringLiteral("EI POISTETTU"));
                return;
            }
            // Set before the step it describes, because the handler below appends its value to the
            // report.
            vaihe = QStringLiteral("Tiedostoja ei voinut poistaa");
            poistaKansionTiedostot(kansio);
            vaihe = QStringLiteral("Hakemistoja ei voinut poistaa");
            const QString alku = QStringLiteral("Yrityksen ") + nimi + QStringLiteral(" hakemisto ") + kansio;
            if (fe_PoistaHakemisto(kansio))
                forms::MsgBox(alku + QStringLiteral(" poistettu !"), forms::vbInformation,
                              QStringLiteral("HAKEMISTO POISTETTU"));
            else
                forms::MsgBox(alku + QStringLiteral(" poistaminen ei onnistunut !"), forms::vbInformation,
                              QStringLiteral("Poista hakemisto Resurssienhallinnalla"));
        },
        [&] {
            // 75 is the path or file access error; the report then adds that subfolders are the
            // probable cause.
            if (vb::Err().Number == 75)
                vaihe += QStringLiteral(" (todennäköisesti alihakemistoja)");
            raportoi(12,
                     QStringLiteral("Yrityksen hakemiston ") + kansio + QStringLiteral(" poistaminen ei onnistunut.") + Lf
                         + QStringLiteral("Poista hakemisto ") + kansio + QStringLiteral(" resurssienhallintaohjelmalla.")
                         + Lf,
                     QStringLiteral("euro:se_PoistaYritys") + Lf + vaihe, OsoitinPalautetaan);
        });
}

void se_PoistaKirjoitussuojausNyt()
{
    suojattu(7229, "EuroBasYhteinen", "se_PoistaKirjoitussuojaus", OsoitinPalautetaan, [] {
        forms::setMousePointer(forms::vbHourglass);
        const QString oma = vb::withSlash(vb::programFolder());
        QStringList kansiot{oma};
        for (const QString& nimi : vb::listFiles(oma + u'*', vb::vbDirectory)) {
            // A listing with vbDirectory can hold plain files too, so each name is tested before
            // it counts as a folder. Only this one level is gathered; the folders found are not
            // searched for more.
            if (vb::folderExists(oma + nimi))
                kansiot << oma + nimi + u'/';
        }
        for (const QString& kansio : kansiot) {
            for (const QString& nimi : vb::listFiles(kansio + u'*')) {
                const QString polku = kansio + nimi;
                // The flag is written only where it is set; other files are not touched.
                if (vb::fileExists(polku) && vb::isReadOnly(polku))
                    vb::setReadOnly(polku, false);
            }
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

} // namespace kolvek
