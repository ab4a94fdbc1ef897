#pragma once
// The ledger company of the main-window tests with KORKOPROSENTTI 10, the
// two runs customer by customer on their hooks, ledger rows of any customer
// and due date, and the lines the PDF printer recorded.

#include "ledger/mainwindow/avoimettesti.h"
#include "payments/bycustomer/avoimetasiakkaittain.h"
#include "platform/printer/printerobject.h"
#include "shared/settings/asetustiedostot.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace testtuki {

class AsiakkaittainTesti : public AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        kolvek::se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(),
                               QStringLiteral("KORKOPROSENTTI"), QStringLiteral("10"));
        kolvek::se_KytkeAsiakkaittain();
    }

    // A ledger row invoiced 1.2.2025 (an advance, "7", undated); a null
    // `era` is a Null due date.
    void rivi(const QString& asno, const vb::Variant& nimi, const QString& numero, const char* era, double avoinna,
              const QString& tila = QStringLiteral("1"), double laskutettu = 0)
    {
        jet::Database kanta = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, [Asiakkaan nimi], "
                                     "Asiakasnumero, Laskunnumero, [Laskun pvm], [Eräpäivä], [Laskutettu mk], "
                                     "[Avoinna mk]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {vb::Variant(numero), vb::Variant(QString::number(++m_tunniste)), vb::Variant(tila), nimi,
                       vb::Variant(asno), vb::Variant(numero),
                       tila == QLatin1String("7") ? vb::Variant::Null() : vb::Variant(QStringLiteral("1.2.2025")),
                       era ? vb::Variant(QString::fromUtf8(era)) : vb::Variant::Null(),
                       vb::Variant(laskutettu == 0 ? avoinna : laskutettu), vb::Variant(avoinna)});
        kanta.Close();
    }

    static std::vector<printer::RecordedOp> tekstit()
    {
        const auto& kaikki = printer::Printer().recorded();
        std::vector<printer::RecordedOp> tulos;
        std::copy_if(kaikki.begin(), kaikki.end(), std::back_inserter(tulos),
                     [](const auto& op) { return op.kind == printer::RecordedOp::Text; });
        return tulos;
    }
    // Every printed line: its page, and its texts left to right joined by "|".
    static std::vector<std::pair<int, QString>> rivit()
    {
        std::map<std::pair<int, long long>, std::vector<printer::RecordedOp>> jarjestys;
        for (const auto& op : tekstit())
            jarjestys[{op.page, std::llround(op.y * 1000)}].push_back(op);
        std::vector<std::pair<int, QString>> tulos;
        for (auto& [kohta, opit] : jarjestys) {
            std::sort(opit.begin(), opit.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
            QStringList osat;
            for (const auto& op : opit)
                osat << op.text;
            tulos.emplace_back(kohta.first, osat.join(u'|'));
        }
        return tulos;
    }
    // The printed lines that start with the text.
    static QStringList alkavat(const QString& alku)
    {
        QStringList tulos;
        for (const auto& [sivu, rivi] : rivit()) {
            if (rivi.startsWith(alku))
                tulos << rivi;
        }
        return tulos;
    }

private:
    int m_tunniste = 0;
};

} // namespace testtuki
