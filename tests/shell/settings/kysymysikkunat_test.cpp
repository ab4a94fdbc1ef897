// The cursor and printer question dialogs: what they keep in their files,
// and that the printer question decides whether a print job starts with the
// printer dialog.

#include "shell/settings/frmKursori.h"
#include "shell/settings/frmTulostimenKysyminen.h"

#include "shared/printing/tulostuksenaloitus.h"
#include "support/tulostustesti.h"

#include <QCoreApplication>

using namespace kolvek;

namespace {

// Runs the printer question and the cursor settings dialog under scripted drivers, and compares
// the bytes each leaves on disk. kysymys() and kursori() follow the same path: register a driver,
// show the form modally, let the driver note the loaded values, change them and press a button,
// then deliver deferred deletes. The printer choice is also followed into fe_AloitaTulostus() by
// counting printer dialogs. The two choices live in different folders, kysytulo.oma in the
// program's and kursori.oma in the company's.
class Kysymysikkunat : public testtuki::TulostusTesti {
protected:
    void TearDown() override
    {
        // Drivers are kept by form name, so each dialog's driver is cleared separately; one left
        // behind could write through pointers into a finished test.
        forms::seams::clearModalDriver(QStringLiteral("frmTulostimenKysyminen"));
        forms::seams::clearModalDriver(QStringLiteral("frmKursori"));
        TulostusTesti::TearDown();
    }

    // Opens the printer question, sets the box, presses OK or Peruuta.
    void kysymys(int valinta, bool hyvaksy, int* ladattu = nullptr)
    {
        forms::seams::setModalDriver(QStringLiteral("frmTulostimenKysyminen"), [=](forms::Form& lomake) {
            auto& f = static_cast<frmTulostimenKysyminen&>(lomake);
            if (ladattu)
                *ladattu = f.chkKysyTulostin->value();
            f.chkKysyTulostin->setValue(valinta);
            (hyvaksy ? f.cmdOK : f.cmdPeruuta)->press();
        });
        forms::get<frmTulostimenKysyminen>().Show(forms::vbModal);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Sets only the options passed as true; false means "leave as loaded", not "switch off".
    // Choosing one option is expected to clear the other, so (false, true) after a saved optLaskOs
    // ends as False and True in the file.
    void kursori(bool laskOs, bool asno, bool hyvaksy, bool* ladattuLaskOs = nullptr, bool* ladattuAsno = nullptr)
    {
        forms::seams::setModalDriver(QStringLiteral("frmKursori"), [=](forms::Form& lomake) {
            auto& f = static_cast<frmKursori&>(lomake);
            // Both loaded values are noted before either option is touched, since setting one may
            // change the other.
            if (ladattuLaskOs)
                *ladattuLaskOs = f.optLaskOs->value();
            if (ladattuAsno)
                *ladattuAsno = f.optAsno->value();
            if (laskOs)
                f.optLaskOs->setValue(true);
            if (asno)
                f.optAsno->setValue(true);
            (hyvaksy ? f.cmdOK : f.cmdPeruuta)->press();
        });
        forms::get<frmKursori>().Show(forms::vbModal);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Starts a print job; true when the printer dialog came up.
    bool tulostinKysyttiin()
    {
        const int ennen = printerDialogs();
        const bool tulos = fe_AloitaTulostus();
        // The job has to start in either case; the return value tells only whether the dialog was
        // shown on the way.
        EXPECT_TRUE(tulos);
        return printerDialogs() > ennen;
    }

    QString kysytulo() const { return ohjelmaKansio() + QStringLiteral("kysytulo.oma"); }
    QString kursoriOma() const { return yritysKansio() + QStringLiteral("kursori.oma"); }
};

} // namespace

TEST_F(Kysymysikkunat, TheDesignedDialogs)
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

    auto& c = forms::get<frmKursori>();
    EXPECT_EQ(c.caption(), QStringLiteral("Kursorin asetukset"));
    EXPECT_EQ(c.Frame1->caption(), QStringLiteral("Uudessa laskussa kursori palaa"));
    EXPECT_EQ(c.optLaskOs->caption(), QStringLiteral("asiakkaan nimi -taulukkoon"));
    EXPECT_EQ(c.optAsno->caption(), QStringLiteral("asiakasnumero-kenttään"));
    // With no kursori.oma written yet neither option is chosen, so a new company starts without a
    // preference.
    EXPECT_FALSE(c.optLaskOs->value());
    EXPECT_FALSE(c.optAsno->value());
    EXPECT_EQ(c.defaultButton(), c.cmdOK);
    EXPECT_EQ(c.cancelButton(), c.cmdPeruuta);

    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    if (!kansio.isEmpty()) {
        QDir().mkpath(kansio);
        forms::seams::screenshot(&k, kansio + QStringLiteral("/frmTulostimenKysyminen.png"));
        forms::seams::screenshot(&c, kansio + QStringLiteral("/frmKursori.png"));
    }
}

TEST_F(Kysymysikkunat, ThePrinterQuestionDecidesWhetherTheDialogComes)
{
    EXPECT_FALSE(tulostinKysyttiin());

    // -1 is not a value the test expects from the box, so the 0 checked below proves that the
    // driver ran and read the form.
    int ladattu = -1;
    kysymys(1, true, &ladattu);
    EXPECT_EQ(ladattu, 0);
    EXPECT_EQ(lueTiedosto(kysytulo()), QByteArray("chkKysyTulostin = 1\r\n"));
    forms::seams::nextPrinter(1);
    EXPECT_TRUE(tulostinKysyttiin());
    forms::seams::nextPrinter(1);
    EXPECT_TRUE(tulostinKysyttiin());

    // A batch run's later documents: no dialog.
    TulostinValittu = -1;
    EXPECT_FALSE(tulostinKysyttiin());
    // Reset before the next part, which expects a dialog again; with -1 the saved 1 would have no
    // effect.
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

TEST_F(Kysymysikkunat, TheCursorChoiceIsKeptInTheCompanyFolder)
{
    // Both start as true, so finding them false shows that the driver filled them in from an unset
    // dialog.
    bool laskOs = true, asno = true;
    kursori(true, false, true, &laskOs, &asno);
    EXPECT_FALSE(laskOs);
    EXPECT_FALSE(asno);
    // Options are stored as the words True and False, one line each, unlike the 1 or 0 of the
    // printer question's box.
    EXPECT_EQ(lueTiedosto(kursoriOma()), QByteArray("optLaskOs = True\r\noptAsno = False\r\n"));

    // Opens with the saved choice; Peruuta after a change keeps the file.
    kursori(false, true, false, &laskOs, &asno);
    EXPECT_TRUE(laskOs);
    EXPECT_FALSE(asno);
    EXPECT_EQ(lueTiedosto(kursoriOma()), QByteArray("optLaskOs = True\r\noptAsno = False\r\n"));

    kursori(false, true, true);
    // Only optAsno was set here, so the False for optLaskOs comes from the two options excluding
    // each other.
    EXPECT_EQ(lueTiedosto(kursoriOma()), QByteArray("optLaskOs = False\r\noptAsno = True\r\n"));
    // A copy in the program folder would carry one company's choice over to the others.
    EXPECT_FALSE(QFile::exists(ohjelmaKansio() + QStringLiteral("kursori.oma")));
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}
