#pragma once
// Every printer test starts from a fresh printer object on the PDF printer,
// which writes into the test's own folder; the machine's printers are
// hidden so that nothing reaches paper.

#include "platform/printer/printerobject.h"
#include "support/kansiot.h"

#include <QDir>
#include <QStringList>

class TulostinTesti : public testtuki::KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        m_pdf = tilapaisKansio() + QStringLiteral("pdf/");
        printer::resetForTests(m_pdf);
    }
    void TearDown() override
    {
        printer::resetForTests(m_pdf);
        KansioTesti::TearDown();
    }

    QString pdfKansio() const { return m_pdf; }
    QStringList pdfTiedostot() const
    {
        return QDir(m_pdf).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    // A second PDF printer with its own resolution and trays.
    printer::PrinterDevice lisaaTulostin(const QString& nimi, double dpi,
                                      std::vector<int> lokerot = {printer::vbPRBNAuto})
    {
        printer::PrinterDevice d;
        d.name = nimi;
        d.dpiX = d.dpiY = dpi;
        d.bins = std::move(lokerot);
        d.defaultBin = d.bins.front();
        d.folder = m_pdf + nimi + QLatin1Char('/');
        printer::addPdfPrinter(d);
        return d;
    }

private:
    QString m_pdf;
};
