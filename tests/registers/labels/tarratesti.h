#pragma once
// The label tests' fixture: a card file in the customer phase, the texts the
// printer recorded, and pictures kept under "tarrat" for a look.

#include "platform/printer/printerobject.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"

#include "../filtered/osakortistotesti.h"

#include <QApplication>
#include <optional>
#include <vector>

namespace testtuki {

class TarraTesti : public OsakortistoTesti {
protected:
    void SetUp() override
    {
        OsakortistoTesti::SetUp();
        kolvek::Tyovaihe = QStringLiteral("ak");
    }

    static std::vector<printer::RecordedOp> tekstit()
    {
        std::vector<printer::RecordedOp> tulos;
        for (const auto& op : printer::Printer().recorded()) {
            if (op.kind == printer::RecordedOp::Text)
                tulos.push_back(op);
        }
        return tulos;
    }
    // The first text printed with exactly that value.
    static std::optional<printer::RecordedOp> teksti(const QString& arvo)
    {
        for (const auto& op : tekstit()) {
            if (op.text == arvo)
                return op;
        }
        return std::nullopt;
    }

    static void kuva(QWidget& w, const QString& nimi)
    {
        const QString kansio = kuvaKansio(QStringLiteral("tarrat"));
        if (kansio.isEmpty())
            return;
        QApplication::processEvents();
        w.grab().save(kansio + nimi + QStringLiteral(".png"));
    }
};

} // namespace testtuki
