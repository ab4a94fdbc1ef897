/*
 * Gives the invoiced list's cases a fresh company whose ledger rows they choose themselves. SetUp
 * makes one database file and points both the billing and the ledger path at it, and lisaa then
 * inserts rows straight into its Reskontra table, past the program's own invoicing. A case
 * therefore calls lisaa before it opens a list.
 */
#pragma once
// A company whose billing database is also its ledger, with rows put in by
// hand for the invoiced list of a period.

#include "invoicing/database/laskutuskanta.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/jet/database.h"
#include "platform/runtime/variant.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/frmMDI.h"
#include "support/ohjelmatesti.h"

#include <QStringList>

namespace testtuki {

struct LaskutettuRivi {
    const char* tila;
    const char* asno;
    const char* lsno;
    const char* laskunPvm; // nullptr: Null
    const char* erapaiva;
    const char* laskutettu; // nullptr: Null, else a number
};

class LaskutetutTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        kolvek::TilapaisKansio = tilapaisKansio();
        kolvek::LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2025.zeb");
        kolvek::ReskontraTietokanta = kolvek::LaskutusTietokannanPolku;
        // A failure here ends SetUp, and GoogleTest then leaves out the body of the case.
        ASSERT_TRUE(kolvek::LuoSaveTietokantaNyt(kolvek::LaskutusTietokannanPolku));
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
        forms::MdiForm& paa = forms::get<kolvek::frmMDI>();
        paa.setClientSize(16000, 10000);
        paa.Show();
    }

    void lisaa(std::initializer_list<LaskutettuRivi> rivit)
    {
        jet::Database kanta = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
        for (const LaskutettuRivi& r : rivit) {
            // Counted on over all calls in a case, so no two rows share an identifier; the first
            // row gets 1 both as invoice and as ledger row.
            const QString tunniste = QString::number(++m_tunniste);
            const QString asno = QString::fromUtf8(r.asno);
            kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                         "Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], [Asiakkaan nimi], "
                                         "Viitenumero) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {tunniste, tunniste, QString::fromUtf8(r.tila), asno, QString::fromUtf8(r.lsno),
                           r.laskunPvm ? vb::Variant(QString::fromUtf8(r.laskunPvm)) : vb::Variant::Null(),
                           QString::fromUtf8(r.erapaiva),
                           r.laskutettu ? vb::Variant(QString::fromUtf8(r.laskutettu).toDouble()) : vb::Variant::Null(),
                           QStringLiteral("Asiakas ") + asno, QStringLiteral("1232")});
        }
        kanta.Close();
    }

private:
    int m_tunniste = 0;
};

} // namespace testtuki
