#pragma once
// Fixture of the printing tests: private folders, the PDF printer writing
// into the test's temporary folder, the test seams on (an unexpected box or
// dialog fails the test), the program state of a company and every error
// report collected.

#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"
#include "shared/errors/virheraportti.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"
#include "support/saumat.h"

#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

namespace testtuki {

class TulostusTesti : public KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        avaaSaumat();
        m_pdf = tilapaisKansio() + QStringLiteral("pdf/");
        printer::resetForTests(m_pdf);
        kolvek::OhjelmaKansio = ohjelmaKansio();
        kolvek::YritysKansio = yritysKansio();
        kolvek::YritysNimi = QStringLiteral("Kolvek Testi Oy");
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
        kolvek::TulostinValittu = 0;
        kolvek::RaportinAlareuna = 2.5f;
        kolvek::RaportinVasenReuna = 1.5f;
        kolvek::RaportinSarakevali = 0.1f;
        kolvek::RaportinRivivali = 1.1f;
        kolvek::se_TulostuksenAloitusAlkutilaan();
        forms::setMousePointer(forms::vbDefault);
        kolvek::se_AsetaVirheraportinKuuntelija([this](const kolvek::Virheraportti& r) { raportit.append(r); });
    }
    void TearDown() override
    {
        suljeSaumat();
        kolvek::se_AsetaVirheraportinKuuntelija({});
        printer::resetForTests(m_pdf);
        kolvek::se_TulostuksenAloitusAlkutilaan();
        KansioTesti::TearDown();
    }

    static printer::PrinterObject& p() { return printer::Printer(); }

    // Another PDF printer; its files go into `kansio` (default: the PDF
    // folder).
    void lisaaTulostin(const QString& nimi, const QString& kansio = {})
    {
        auto laite = *printer::findDevice(printer::pdfPrinterName());
        laite.name = nimi;
        laite.folder = kansio.isEmpty() ? m_pdf : kansio;
        printer::addPdfPrinter(laite);
    }
    // A printer that cannot open a job: its folder is a file.
    void lisaaRikkinainenTulostin(const QString& nimi)
    {
        const QString tiedosto = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("eikansio"), "x");
        lisaaTulostin(nimi, tiedosto);
    }

    static std::vector<printer::RecordedOp> toimet(printer::RecordedOp::Kind laji)
    {
        std::vector<printer::RecordedOp> tulos;
        for (const auto& op : p().recorded()) {
            if (op.kind == laji)
                tulos.push_back(op);
        }
        return tulos;
    }
    static QStringList tekstit()
    {
        QStringList tulos;
        for (const auto& op : toimet(printer::RecordedOp::Text))
            tulos << op.text;
        return tulos;
    }
    static int printerDialogs()
    {
        int n = 0;
        for (const auto& d : forms::seams::dialogsShown())
            n += d.kind == QLatin1String("printer") ? 1 : 0;
        return n;
    }

    QString pdfKansio() const { return m_pdf; }

    QList<kolvek::Virheraportti> raportit;

private:
    QString m_pdf;
};

} // namespace testtuki
