// Start-up only: the converter by default, the invoicing application with
// "laskutus" (optionally with a billing database and a work phase).

#include "app/kuvake.h"
#include "app/kytkennat.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/waitnotice.h"
#include "shared/database/aikaleima.h"
#include "shared/printing/pdfilmoitus.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shell/companies/frmYritykset.h"
#include "shell/converter/aloitus.h"
#include "shell/periods/pikakaynnistys.h"
#include "shell/startup/kirjautuminen.h"
#include "shell/startup/ohjelmakansio.h"
#include "shell/startup/yleisrutiinit.h"

#include <QApplication>
#include <QFont>
#include <QStringList>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    const std::unique_ptr<QApplication> app = forms::startApplication(argc, argv);
    if (!app)
        return 1;
    // A wait for another workstation's lock shows the hourglass and what it
    // waits for, and keeps the windows painted.
    forms::installWaitNotice();
    QApplication::setApplicationName(QStringLiteral("Kolvek Laskutus"));
    // Every window's title bar shows the program's own icon.
    kolvek::AsetaOhjelmanKuvake();
    QGuiApplication::setDesktopFileName(QStringLiteral("kolvek-laskutus"));
    // Message and input boxes in the same face and size as the program's forms.
    QApplication::setFont(QFont(QStringLiteral("Arial"), 8));
    const QStringList args = QApplication::arguments().mid(1);
    kolvek::se_KytkeKoukut();
    // A printout written to a PDF file tells where the file went.
    kolvek::se_KytkePdfIlmoitus();

    if (args.isEmpty()) {
        forms::installFinnishTranslations();
        kolvek::Main();
        return QApplication::exec();
    }
    if (args.first().compare(QStringLiteral("laskutus"), Qt::CaseInsensitive) == 0) {
        forms::installFinnishTranslations();
        kolvek::AsetaKaynnistysarvot();
        kolvek::se_ValmisteleOhjelmakansio(kolvek::OhjelmaKansio);
        kolvek::se_KytkeTulostinvalinta();
        if (!kolvek::SaaKaynnistaa())
            return 1;
        kolvek::se_AikaleimaKysyTyontekijamaaritys();
        if (args.size() == 3) {
            kolvek::Pikakaynnistys(args.at(1), args.at(2));
            // A word that starts no phase leaves nothing to work in.
            if (forms::loadedForms().isEmpty())
                return 0;
            return QApplication::exec();
        }
        forms::get<kolvek::frmYritykset>().Show();
        return QApplication::exec();
    }
    std::fprintf(stderr, "Käyttö: kolvek [laskutus [laskutustietokanta työvaihe]]\n");
    return 2;
}
