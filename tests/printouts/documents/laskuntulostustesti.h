#pragma once
// The fixture of the tests that print the invoice window's document: the
// save's fixture with a company's basic settings, the print run's field
// codes and commands wired, every field code seen by `kunKoodi` before it
// prints, and the PDF printer's jobs counted.

#include "invoicing/saving/tallennustesti.h"
#include "platform/printer/printerobject.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/laskuntulostus.h"
#include "shell/settings/perustiedot.h"

#include <QFile>
#include <functional>

namespace testtuki {

class LaskuntulostusTesti : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        kolvek::Tulostus = kolvek::Tulostusajo();
        // A fresh company: the default basic settings, no vasmarg.oma.
        if (!QFile::exists(yritysKansio() + QStringLiteral("perus.oma")))
            kolvek::LuoOletusPerustiedot();
        ASSERT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("vasmarg.oma")));
        kolvek::se_KytkeKenttakoodit();
        kolvek::se_KytkeLaskuntulostus();
        kolvek::TulostaKenttakoodi.aseta([this](const QString& teksti, const QString& omalomake) {
            if (kunKoodi)
                kunKoodi(teksti);
            kolvek::TulostaMuuttuja(teksti, omalomake);
        });
        p().clearJobs();
        p().clearRecording();
    }
    void TearDown() override
    {
        if (p().jobOpen())
            p().KillDoc();
        kolvek::Tulostus = kolvek::Tulostusajo();
        kolvek::RiviTila = {};
        TallennusTesti::TearDown();
    }

    static printer::PrinterObject& p() { return printer::Printer(); }
    // The jobs sent to the printer (a discarded one is not).
    static int tyot()
    {
        int n = 0;
        for (const auto& j : p().jobs())
            n += j.killed ? 0 : 1;
        return n;
    }
    static std::vector<printer::RecordedOp> tekstit(const QString& teksti) { return p().recordedText(teksti); }

    QString lomake(const QByteArray& sisalto, const QString& nimi = QStringLiteral("lasku.lom"))
    {
        return kirjoitaTiedosto(yritysKansio() + nimi, QString::fromUtf8(sisalto).toLatin1());
    }

    std::function<void(const QString&)> kunKoodi;
};

} // namespace testtuki
