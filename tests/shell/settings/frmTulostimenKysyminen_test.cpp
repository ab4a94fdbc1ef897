// "Tulostimen kysyminen": what the dialog shows, what it keeps in its file,
// and that its choice decides whether a print job starts with the printer
// dialog.

#include "shell/settings/frmTulostimenKysyminen.h"

#include "shared/printing/tulostuksenaloitus.h"
#include "support/tulostustesti.h"

#include <QCoreApplication>

using namespace kolvek;

namespace {

// Opens the printer question dialog under a scripted driver and checks its captions and buttons,
// the line it writes to kysytulo.oma, and whether a later print job brings up the printer dialog.
// kysymys() answers the dialog and tulostinKysyttiin() then starts a job. Neither hands anything
// to the other, so the choice has to travel through the program itself. The driver must be
// registered before the modal Show, because the test only continues once the dialog has been
// answered.
class Tulostimenkysyminen : public testtuki::TulostusTesti {
protected:
    void TearDown() override
    {
        // The driver may hold pointers or references to a finished test's locals, so it is removed
        // before another test can open the dialog.
        forms::seams::clearModalDriver(QStringLiteral("frmTulostimenKysyminen"));
        TulostusTesti::TearDown();
    }

    // Opens the printer question, sets the box, presses OK or Peruuta.
    void kysymys(int valinta, bool hyvaksy, int* ladattu = nullptr)
    {
        forms::seams::setModalDriver(QStringLiteral("frmTulostimenKysyminen"), [=](forms::Form& lomake) {
            auto& f = static_cast<frmTulostimenKysyminen&>(lomake);
            // Read before the box is changed, so the caller gets the value the dialog opened with
            // and not the one set here.
            if (ladattu)
                *ladattu = f.chkKysyTulostin->value();
            f.chkKysyTulostin->setValue(valinta);
            (hyvaksy ? f.cmdOK : f.cmdPeruuta)->press();
        });
        forms::get<frmTulostimenKysyminen>().Show(forms::vbModal);
        // Deferred deletes wait for an event loop; they are delivered by hand here, so that none
        // is left over for the next step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Starts a print job; true when the printer dialog came up.
    bool tulostinKysyttiin()
    {
        // Compared with the earlier count and not with zero, because one test starts several jobs.
        const int ennen = printerDialogs();
        const bool tulos = fe_AloitaTulostus();
        EXPECT_TRUE(tulos);
        return printerDialogs() > ennen;
    }

    QString kysytulo() const { return ohjelmaKansio() + QStringLiteral("kysytulo.oma"); }
};

} // namespace

TEST_F(Tulostimenkysyminen, TheDialogIsLaidOutAsDesigned)
{
    auto& k = forms::get<frmTulostimenKysyminen>();
    EXPECT_EQ(k.caption(), QStringLiteral("Tulostimen kysyminen"));
    EXPECT_EQ(k.chkKysyTulostin->caption(),
              QStringLiteral("kysy jokaisen paperitulosteen yhteydessä, mille kirjoittimelle tulostetaan"));
    EXPECT_EQ(k.chkKysyTulostin->value(), 0);
    EXPECT_EQ(k.defaultButton(), k.cmdOK);
    EXPECT_EQ(k.cancelButton(), k.cmdPeruuta);
    EXPECT_EQ(k.cmdOK->caption(), QStringLiteral("&OK"));
    EXPECT_EQ(k.cmdPeruuta->caption(), QStringLiteral("&Peruuta"));

    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    if (!kansio.isEmpty()) {
        QDir().mkpath(kansio);
        forms::seams::screenshot(&k, kansio + QStringLiteral("/frmTulostimenKysyminen.png"));
    }
}

TEST_F(Tulostimenkysyminen, TheChoiceDecidesWhetherThePrinterDialogComes)
{
    EXPECT_FALSE(tulostinKysyttiin());

    int ladattu = -1;
    kysymys(1, true, &ladattu);
    EXPECT_EQ(ladattu, 0);
    EXPECT_EQ(lueTiedosto(kysytulo()), QByteArray("chkKysyTulostin = 1\r\n"));
    // The answer has to be given before the job starts; each job expected to show the dialog gets
    // its own.
    forms::seams::nextPrinter(1);
    EXPECT_TRUE(tulostinKysyttiin());
    forms::seams::nextPrinter(1);
    EXPECT_TRUE(tulostinKysyttiin());

    // A batch run's later documents: no dialog.
    TulostinValittu = -1;
    EXPECT_FALSE(tulostinKysyttiin());
    // Back to 0, or the later jobs would show no dialog: -1 holds it back even while the saved
    // choice is 1.
    TulostinValittu = 0;

    // Peruuta keeps the old choice; the dialog opens with it.
    kysymys(0, false, &ladattu);
    EXPECT_EQ(ladattu, 1);
    EXPECT_EQ(lueTiedosto(kysytulo()), QByteArray("chkKysyTulostin = 1\r\n"));
    forms::seams::nextPrinter(1);
    EXPECT_TRUE(tulostinKysyttiin());

    kysymys(0, true);
    EXPECT_EQ(lueTiedosto(kysytulo()), QByteArray("chkKysyTulostin = 0\r\n"));
    EXPECT_FALSE(tulostinKysyttiin());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tulostimenkysyminen, ThePrintersAreListedWithThePdfPrinterByItsFinnishName)
{
    lisaaTulostin(QStringLiteral("Tarrakirjoitin"));
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    QString lista;
    forms::seams::setModalDriver(QStringLiteral("frmTulostimenKysyminen"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmTulostimenKysyminen&>(lomake);
        lista = f.lblTulostimet->caption();
        if (!kansio.isEmpty()) {
            QDir().mkpath(kansio);
            forms::seams::screenshot(&f, kansio + QStringLiteral("/frmTulostimenKysyminen-tulostimet.png"));
        }
        f.cmdPeruuta->press();
    });
    forms::get<frmTulostimenKysyminen>().Show(forms::vbModal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The label shows the folder with the platform's own separators, so the expected text is
    // converted the same way before comparing.
    const QString pdf = QDir::toNativeSeparators(pdfKansio());
    EXPECT_EQ(lista, QStringLiteral("Tulostimet:\n    PDF-tiedosto (tallennetaan kansioon ") + pdf
                         + QStringLiteral(")\n    Tarrakirjoitin (tallennetaan kansioon ") + pdf + u')');
    EXPECT_TRUE(raportit.isEmpty());
}
