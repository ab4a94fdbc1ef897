#pragma once
// The ledger main window of a company with a billing database, and a
// purchase ledger beside it ("ostot.zik", table Ostolaskut with the
// columns the forecast reads), for the financing forecast's tests.

#include "ledger/mainwindow/avoimettesti.h"
#include "payments/forecast/frmRahoitusennuste.h"
#include "payments/forecast/rahoitusennuste.h"
#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "shared/database/tietokannat.h"

#include <QApplication>
#include <functional>

namespace testtuki {

class EnnusteTesti : public AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        kolvek::se_KytkeRahoitusennuste();
        ostoreskontra = yritysKansio() + QStringLiteral("ostot.zik");
    }

    // A purchase ledger with its table and no rows.
    void luoOstoreskontra(const QString& polku)
    {
        jet::Database kanta = jet::CreateDatabase(polku, kolvek::JetKieliasetus);
        kanta.Execute(QStringLiteral("CREATE TABLE Ostolaskut ([Myyjän nimi] TEXT(50), [Eräpäivä] TEXT(20), "
                                     "Avoinna DOUBLE, Tila TEXT(1))"));
        kanta.Close();
    }

    void osto(const QString& myyja, const QString& erapaiva, double avoinna, const QString& tila = QStringLiteral("1"))
    {
        if (!QFileInfo::exists(ostoreskontra))
            luoOstoreskontra(ostoreskontra);
        jet::Database kanta = jet::OpenDatabase(ostoreskontra);
        kanta.Execute(QStringLiteral("INSERT INTO Ostolaskut VALUES (?, ?, ?, ?)"),
                      {vb::Variant(myyja), vb::Variant(erapaiva), vb::Variant(avoinna), vb::Variant(tila)});
        kanta.Close();
    }

    // A ledger row of the billing database; an empty due date is Null.
    void myynti(const QString& nimi, const QString& erapaiva, double avoinna, const QString& tila = QStringLiteral("1"))
    {
        jet::Database kanta = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Tila, [Asiakkaan nimi], [Eräpäivä], [Avoinna mk]) "
                                     "VALUES (?, ?, ?, ?)"),
                      {vb::Variant(tila), vb::Variant(nimi),
                       erapaiva.isEmpty() ? vb::Variant::Null() : vb::Variant(erapaiva), vb::Variant(avoinna)});
        kanta.Close();
    }

    // T&ulosta › "&Rahoitusennuste..." of the ledger main window, the dialog
    // filled by `tayta` and run with "&Tulosta".
    void aja(const std::function<void(kolvek::frmRahoitusennuste&)>& tayta)
    {
        forms::seams::setModalDriver(QStringLiteral("frmRahoitusennuste"), [&](forms::Form& f) {
            auto& d = static_cast<kolvek::frmRahoitusennuste&>(f);
            tayta(d);
            d.cmdTulosta->Click();
        });
        nayta().mnuRahoitusennuste->choose();
        forms::seams::clearModalDriver(QStringLiteral("frmRahoitusennuste"));
    }

    // The forecast of both files in the listing, copied to the clipboard;
    // its lines.
    QStringList leikepoydalle(forms::OptionButton* kolvek::frmRahoitusennuste::*listaus,
                              const QString& zeb = QStringLiteral("="), const QString& zik = QStringLiteral("="))
    {
        aja([&](kolvek::frmRahoitusennuste& d) {
            d.txtDbZeb->setText(zeb == QLatin1String("=") ? kolvek::LaskutusTietokannanPolku : zeb);
            d.txtDbZik->setText(zik == QLatin1String("=") ? ostoreskontra : zik);
            (d.*listaus)->setValue(true);
            d.optLeikepoydalle->setValue(true);
        });
        QString teksti = forms::clipboardGetText();
        if (teksti.endsWith(QStringLiteral("\r\n")))
            teksti.chop(2);
        return teksti.isEmpty() ? QStringList() : teksti.split(QStringLiteral("\r\n"));
    }

    QString ostoreskontra;
};

} // namespace testtuki
