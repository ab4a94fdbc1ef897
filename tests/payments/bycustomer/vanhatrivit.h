#pragma once
// Ledger rows as the old programs left them, brought in through the ledger
// window's own imports: the DOS ledger's open items (.res) carry no name or
// address at all, the sibling program's records (.rek) blank ones.

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "payments/imports/dosreskontra.h"
#include "payments/imports/sisarreskontra.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/textfile.h"

#include <QFile>
#include <initializer_list>

namespace testtuki {

// An open item of the old programs: the customer number (four
// characters), the invoice number and the amount, invoiced 1.2.2025 and
// due 13.2.2025.
struct VanhaRivi {
    const char* asiakasnumero;
    int laskunnumero;
    double summa;
};

namespace vanhatrivit {

inline QString summa(double s, int leveys)
{
    return QString::number(s, 'f', 2).replace(u'.', u',').rightJustified(leveys);
}

} // namespace vanhatrivit

// Written into "avoimet.res" of `kansio` and chosen in the window's File ›
// "Yhdistä DOS-&avoimet (.res)...".
inline void tuoDosAvoimet(kolvek::frmAvoimetLaskut& w, const QString& kansio, std::initializer_list<VanhaRivi> rivit)
{
    kolvek::se_KytkeDOSreskontra();
    QStringList tiedosto;
    for (const VanhaRivi& r : rivit)
        tiedosto << QString::fromLatin1(r.asiakasnumero).leftJustified(4, u' ', true)
                        + QString::number(r.laskunnumero).rightJustified(6, u'0') + QStringLiteral("01.02.25")
                        + QStringLiteral("13.02.25") + vanhatrivit::summa(r.summa, 9);
    const QString polku = kansio + QStringLiteral("avoimet.res");
    vb::writeLines(polku, tiedosto);
    forms::seams::nextFile(polku);
    w.mnuTiedostoYhdistaDOSres->choose();
}

// Written into "reskntra.rek" of `kansio` (a header, then a record an
// item, its name and address fields blank) and chosen in the window's
// "Yhdistä &Pindera-reskontra...".
inline void tuoSisarReskontra(kolvek::frmAvoimetLaskut& w, const QString& kansio,
                              std::initializer_list<VanhaRivi> rivit)
{
    kolvek::se_KytkeSisarreskontra();
    QByteArray tiedosto("PIN\x00\x02", 5);
    for (const VanhaRivi& r : rivit) {
        QString tietue(480, u' ');
        const std::pair<int, QString> kentat[] = {
            {1, QStringLiteral("1")},
            {2, QString::fromLatin1(r.asiakasnumero)},
            {19, QString::number(r.laskunnumero).rightJustified(8, u'0')},
            {47, QStringLiteral("01.02.25")},
            {79, QStringLiteral("13.02.25")},
            {87, vanhatrivit::summa(r.summa, 10)},
            {97, vanhatrivit::summa(r.summa, 10)},
        };
        for (const auto& [kohta, arvo] : kentat)
            tietue.replace(kohta - 1, arvo.size(), arvo);
        tiedosto += QByteArray("\x01\xff\x00\x7f", 4) + vb::encode(tietue, vb::CodePage::Oem850);
    }
    const QString polku = kansio + QStringLiteral("reskntra.rek");
    QFile f(polku);
    if (f.open(QIODevice::WriteOnly))
        f.write(tiedosto);
    f.close();
    forms::seams::nextFile(polku);
    w.mnuTiedostoYhdistaPinderaReskontra->choose();
}

} // namespace testtuki
