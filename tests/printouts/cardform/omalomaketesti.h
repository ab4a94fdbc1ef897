#pragma once
// The own card form's fixture: a customer card file of the registers, the
// window opened on it through the caller contract, what the printer
// recorded, and pictures kept under "omalomake" for a look.

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"
#include "printouts/cardform/frmOmalomake.h"
#include "printouts/cardform/omalomake.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"

#include "../../registers/filtered/osakortistotesti.h"

#include <QApplication>
#include <QStringList>
#include <vector>

namespace testtuki {

class OmalomakeTesti : public OsakortistoTesti {
protected:
    // A change to the cards, then KortistoRs opened again on them.
    void muutaKortteja(const QString& sql, const QList<vb::Variant>& arvot = {})
    {
        jet::Database db = jet::OpenDatabase(kolvek::KortistoTietokanta);
        db.Execute(sql, arvot);
        db.Close();
        avaaRekisteri();
    }

    // The window over KortistoRs as a register opens it, with the layout
    // typed in.
    static kolvek::frmOmalomake& avaa(const QString& lomake = {}, const QString& nimi = QStringLiteral("ak1"))
    {
        kolvek::se_AvaaOmalomake(kolvek::KortistoRs, nimi, forms::vbModeless);
        auto& f = forms::get<kolvek::frmOmalomake>();
        if (!lomake.isEmpty())
            f.txtLomsov->setText(lomake);
        return f;
    }

    static printer::PrinterObject& p() { return printer::Printer(); }

    static std::vector<printer::RecordedOp> tekstiOpit()
    {
        std::vector<printer::RecordedOp> tulos;
        for (const auto& op : p().recorded()) {
            if (op.kind == printer::RecordedOp::Text)
                tulos.push_back(op);
        }
        return tulos;
    }
    static QStringList tekstit()
    {
        QStringList tulos;
        for (const auto& op : tekstiOpit())
            tulos << op.text;
        return tulos;
    }

    // Another PDF printer writing into `kansio`.
    QString lisaaTulostin(const QString& nimi, const QString& kansio)
    {
        auto laite = *printer::findDevice(printer::pdfPrinterName());
        laite.name = nimi;
        laite.folder = kansio;
        printer::addPdfPrinter(laite);
        return nimi;
    }

    static void kuva(QWidget& w, const QString& nimi)
    {
        const QString kansio = kuvaKansio(QStringLiteral("omalomake"));
        if (kansio.isEmpty())
            return;
        QApplication::processEvents();
        w.grab().save(kansio + nimi + QStringLiteral(".png"));
    }
};

} // namespace testtuki
