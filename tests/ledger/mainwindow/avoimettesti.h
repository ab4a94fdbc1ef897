#pragma once
// A company with a billing database (table Reskontra), a customer card file
// (table Asiakkaat) named by perus.oma, and the open-invoices view database
// rsavdb.tmp whose [Avoimet laskut] the test fills as the view would; the
// window frmAvoimetLaskut shown over it. The hook NaytaAvoimetLaskut
// rebuilds it the same way (a new window over the view) and counts.

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shell/settings/perustiedot.h"
#include "support/laskutuskantatesti.h"
#include "support/ohjelmatesti.h"
#include "support/testilomakkeet.h"

#include <QDir>

namespace testtuki {

class AvoimetTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        kolvek::TilapaisKansio = tilapaisKansio();
        QDir::setCurrent(yritysKansio());

        kolvek::LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("laskut.zeb");
        kolvek::ReskontraTietokanta = kolvek::LaskutusTietokannanPolku;
        lasku = jet::CreateDatabase(kolvek::LaskutusTietokannanPolku, kolvek::JetKieliasetus);
        luoTaulu(lasku, QStringLiteral("Reskontra"), sarakkeet(RESKONTRA));

        const QString kortisto = yritysKansio() + QStringLiteral("asiakas.zoc");
        asiakas = jet::CreateDatabase(kortisto, kolvek::JetKieliasetus);
        asiakas.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), [Lisänimi] TEXT(50), "
                                       "Osoite TEXT(50), Paikka TEXT(50), Puhelin TEXT(30))"));
        kolvek::LuoOletusPerustiedot();
        const QString perus = yritysKansio() + QStringLiteral("perus.oma");
        kirjoitaTiedosto(perus, (QStringLiteral("ASIAKKAAT = ") + kortisto + QStringLiteral("\r\n")).toLatin1()
                                    + lueTiedosto(perus));

        nakyma = jet::CreateDatabase(kolvek::TilapaisKansio + QStringLiteral("rsavdb.tmp"), kolvek::JetKieliasetus);
        nakyma.Execute(QStringLiteral(
            "CREATE TABLE [Avoimet laskut] (zLaskuntunniste TEXT(20), zReskontratunniste TEXT(20), "
            "[zAsiakkaan nimi] TEXT(50), zAsiakasnumero TEXT(20), zLaskunnumero TEXT(20), [zLaskun pvm] TEXT(20), "
            "[zEräpäivä] TEXT(20), [zLaskutettu mk] DOUBLE, [zAvoinna mk] DOUBLE, [zYlipäiviä] DOUBLE)"));

        forms::MdiForm& paa = forms::get<frmMDI>();
        paa.setClientSize(16000, 9000);
        paa.Show();

        kolvek::NaytaAvoimetLaskut.aseta([this] {
            ++rakennettu;
            if (forms::Form* f = forms::findForm(QStringLiteral("frmAvoimetLaskut")))
                forms::Unload(f);
            nayta();
        });
    }

    void TearDown() override
    {
        if (forms::Form* f = forms::findForm(QStringLiteral("frmAvoimetLaskut")))
            forms::Unload(f);
        lasku.Close();
        asiakas.Close();
        nakyma.Close();
        OhjelmaTesti::TearDown();
    }

    // A view row: identifiers, customer, invoice number and the two sums.
    void avoin(const QString& laskuntunniste, const QString& tunniste, const QString& nimi, const QString& asno,
               const QString& numero, double laskutettu, double avoinna)
    {
        nakyma.Execute(QStringLiteral("INSERT INTO [Avoimet laskut] VALUES (?, ?, ?, ?, ?, '1.3.2025', '15.3.2025', "
                                      "?, ?, 0)"),
                       {laskuntunniste.isEmpty() ? vb::Variant::Null() : vb::Variant(laskuntunniste), vb::Variant(tunniste), vb::Variant(nimi),
                        vb::Variant(asno), vb::Variant(numero), vb::Variant(laskutettu), vb::Variant(avoinna)});
    }

    void reskontrarivi(const QString& tunniste, const QString& tila, const QString& asno, const QString& nimi)
    {
        lasku.Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Tila, Asiakasnumero, [Asiakkaan nimi], "
                                     "[Asiakkaan osoite]) VALUES (?, ?, ?, ?, 'Vanha tie 1')"),
                      {tunniste, tila, asno, nimi});
    }

    void kortti(const QString& numero, const QString& nimi, const QString& lisanimi, const QString& osoite,
                const QString& paikka, const QString& puhelin)
    {
        asiakas.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (?, ?, ?, ?, ?, ?)"),
                        {numero, nimi, lisanimi, osoite, paikka, puhelin});
    }

    // The window over the view, as the view shows it.
    kolvek::frmAvoimetLaskut& nayta()
    {
        kolvek::frmAvoimetLaskut& w = forms::get<kolvek::frmAvoimetLaskut>();
        w.datAvoimetLaskut->setDatabaseName(kolvek::TilapaisKansio + QStringLiteral("rsavdb.tmp"));
        w.datAvoimetLaskut->setRecordSource(QStringLiteral("Avoimet laskut"));
        w.datAvoimetLaskut->Refresh();
        w.Show();
        return w;
    }

    kolvek::frmAvoimetLaskut& ikkuna() { return forms::get<kolvek::frmAvoimetLaskut>(); }

    // The current row's value of a view column.
    QString nykyinen(const char* kentta)
    {
        return ikkuna().datAvoimetLaskut->Recordset()(QString::fromUtf8(kentta)).Value().toStringOr();
    }

    jet::Database lasku;
    jet::Database asiakas;
    jet::Database nakyma;
    int rakennettu = 0;
};

} // namespace testtuki
