#pragma once
// What the instalment dialogs' tests share: the plan of the examples and the
// plan dialog shown modally as the instalment run shows it.

#include "invoicing/instalments/frmOsamaksu1.h"
#include "platform/forms/seams.h"

#include <functional>

namespace testtuki {

// 3 instalments of 100,00 from 31.1.2025, one month apart, every invoice
// dated 15.1.2025, the texts "Leasing" and "Vuokra".
inline void leasingSuunnitelma(kolvek::frmOsamaksu1& d)
{
    d.txtEriaKpl->setText(QStringLiteral("3"));
    d.txtEranSumma->setText(QStringLiteral("100,00"));
    d.txtEkaErapaiva->setText(QStringLiteral("31.1.2025"));
    d.lstVali->setText(QStringLiteral("1 kuukausi"));
    d.txtLsPvm->setText(QStringLiteral("15.1.2025"));
    d.txtEkaTuoterivi->setText(QStringLiteral("Leasing"));
    d.txtTokaTuoterivi->setText(QStringLiteral("Vuokra"));
}

// `ohjaus` fills the dialog and presses a button.
inline void naytaSuunnitelma(const std::function<void(kolvek::frmOsamaksu1&)>& ohjaus)
{
    forms::seams::setModalDriver(QStringLiteral("frmOsamaksu1"),
                                 [ohjaus](forms::Form& f) { ohjaus(static_cast<kolvek::frmOsamaksu1&>(f)); });
    forms::get<kolvek::frmOsamaksu1>().Show(forms::vbModal);
}

} // namespace testtuki
