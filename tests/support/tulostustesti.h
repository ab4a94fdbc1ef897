#pragma once
// Fixture of the printing tests: the program fixture with the program state
// of a euro company, and helpers for printers and what was printed.

#include "platform/forms/seams.h"
#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"
#include "support/pdfapu.h"

#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

namespace testtuki {

class TulostusTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        kolvek::YritysNimi = QStringLiteral("Kolvek Testi Oy");
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
    }

    static printer::PrinterObject& p() { return printer::Printer(); }

    // Another PDF printer; its files go into `kansio` (default: the PDF
    // folder).
    void lisaaTulostin(const QString& nimi, const QString& kansio = {})
    {
        auto laite = *printer::findDevice(printer::pdfPrinterName());
        laite.name = nimi;
        laite.folder = kansio.isEmpty() ? pdfKansio() : kansio;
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
};

} // namespace testtuki
