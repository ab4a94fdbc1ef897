/*
 * Prepares a company in which the open-invoices window can be built and used. SetUp sets the paths
 * first, then creates the databases and settings at those paths, and last shows the main window
 * and fills the hook that builds the view. A test then adds rows with avoin and kortti, builds the
 * window with nayta, and reads the outcome from the current row or straight from the ledger table.
 * The helpers find the databases through the same shared paths and settings as the program, so
 * both work on the same files.
 */
#pragma once
// A company with a billing database, its ledger's processing date
// 15.3.2025, a customer card file (table Asiakkaat) named by perus.oma, and
// the open-invoices view built over the ledger into frmAvoimetLaskut.

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "invoicing/database/laskutuskanta.h"
#include "ledger/views/rsnayta.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/settings/perustiedot.h"
#include "shell/settings/rsperustiedot.h"
#include "support/laskutuskantatesti.h"
#include "support/ohjelmatesti.h"
#include "support/testilomakkeet.h"

#include <QDir>

namespace testtuki {

// A derived fixture with its own SetUp calls this one first, since avoin needs the ledger created
// here.
class AvoimetTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        kolvek::TilapaisKansio = tilapaisKansio();
        // The window writes its layout file into the current folder, so that folder has to be the
        // company's.
        QDir::setCurrent(yritysKansio());

        kolvek::LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("laskut.zeb");
        // Invoices and ledger share one database file.
        kolvek::ReskontraTietokanta = kolvek::LaskutusTietokannanPolku;
        ASSERT_TRUE(kolvek::LuoSaveTietokantaNyt(kolvek::LaskutusTietokannanPolku));
        kolvek::LuoOletusRsPerustiedot();
        // Written over the defaults just made. The rows of avoin fall due on this same day and are
        // therefore 0 days overdue.
        kolvek::se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(),
                               QStringLiteral("KÄSITTELYPÄIVÄ"), QStringLiteral("15.3.2025"));

        const QString kortisto = yritysKansio() + QStringLiteral("asiakas.zoc");
        jet::Database asiakas = jet::CreateDatabase(kortisto, kolvek::JetKieliasetus);
        asiakas.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), [Lisänimi] TEXT(50), "
                                       "Osoite TEXT(50), Paikka TEXT(50), Puhelin TEXT(30))"));
        asiakas.Close();
        kolvek::LuoOletusPerustiedot();
        const QString perus = yritysKansio() + QStringLiteral("perus.oma");
        // The old content is read while the argument is built, before the file is replaced, so the
        // defaults follow the new first line.
        kirjoitaTiedosto(perus, (QStringLiteral("ASIAKKAAT = ") + kortisto + QStringLiteral("\r\n")).toLatin1()
                                    + lueTiedosto(perus));

        forms::MdiForm& paa = forms::get<frmMDI>();
        paa.setClientSize(16000, 9000);
        paa.Show();
        // Commands that change the ledger rebuild the view through this hook.
        kolvek::NaytaAvoimetLaskut.aseta(&kolvek::NaytaAvoimetLaskutNyt);
    }

    void TearDown() override
    {
        // Unloading writes the layout file, so it comes before the base's teardown. With no such
        // window there is nothing to unload.
        if (forms::Form* f = forms::findForm(QStringLiteral("frmAvoimetLaskut")))
            forms::Unload(f);
        OhjelmaTesti::TearDown();
    }

    // An open ledger row ("1", or "7" for an advance), due on the ledger's
    // today; an empty invoice identifier is Null.
    void avoin(const QString& laskuntunniste, const QString& tunniste, const QString& nimi, const QString& asno,
               const QString& numero, double laskutettu, double avoinna, const QString& tila = QStringLiteral("1"))
    {
        jet::Database kanta = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        // Values are bound, so a name like O'Neill needs no care. The fixed address lets a test
        // tell an updated row from an untouched one.
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, [Asiakkaan nimi], "
                                     "Asiakasnumero, Laskunnumero, [Laskun pvm], [Eräpäivä], [Laskutettu mk], "
                                     "[Avoinna mk], [Asiakkaan osoite]) "
                                     "VALUES (?, ?, ?, ?, ?, ?, '1.3.2025', '15.3.2025', ?, ?, 'Vanha tie 1')"),
                      {laskuntunniste.isEmpty() ? vb::Variant::Null() : vb::Variant(laskuntunniste),
                       vb::Variant(tunniste), vb::Variant(tila), vb::Variant(nimi), vb::Variant(asno),
                       vb::Variant(numero), vb::Variant(laskutettu), vb::Variant(avoinna)});
        kanta.Close();
    }

    // The insert names no columns, so the arguments follow the order of the table's CREATE
    // statement.
    void kortti(const QString& numero, const QString& nimi, const QString& lisanimi, const QString& osoite,
                const QString& paikka, const QString& puhelin)
    {
        jet::Database asiakas = jet::OpenDatabase(kolvek::Perustieto(QStringLiteral("ASIAKKAAT")));
        asiakas.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (?, ?, ?, ?, ?, ?)"),
                        {numero, nimi, lisanimi, osoite, paikka, puhelin});
        asiakas.Close();
    }

    // Each ledger row: the columns named, "|" between them, Null as "Null".
    QStringList reskontra(const QStringList& sarakkeet)
    {
        jet::Database kanta = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        const QStringList tulos = rivit(kanta, QStringLiteral("Reskontra"), sarakkeet);
        kanta.Close();
        return tulos;
    }

    // The open-invoices view built and its window shown.
    kolvek::frmAvoimetLaskut& nayta()
    {
        // A rebuild makes a new window, so a reference from an earlier call is not to be used
        // after it.
        kolvek::NaytaAvoimetLaskutNyt();
        return ikkuna();
    }

    kolvek::frmAvoimetLaskut& ikkuna() { return forms::get<kolvek::frmAvoimetLaskut>(); }

    // The current row's value of a view column.
    QString nykyinen(const char* kentta)
    {
        // Reads at the list's position, so it also shows whether a command moved the row.
        return ikkuna().datAvoimetLaskut->Recordset()(QString::fromUtf8(kentta)).Value().toStringOr();
    }
};

} // namespace testtuki
