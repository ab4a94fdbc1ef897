#pragma once
// Invoice entry's window on a new document, rows put straight into its work
// database, and readers of the arrays and panels the totals fill.

#include "invoicing/entry/frmLasku.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "../entry/laskutesti.h"

namespace testtuki {

class SummaTesti : public LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        kolvek::se_KytkeSummat();
    }

    kolvek::frmLasku& ikkuna()
    {
        kolvek::frmLasku& lasku = forms::get<kolvek::frmLasku>();
        lasku.Show();
        return lasku;
    }

    // A new document whose type ketjunva.oma gives ("optKuitti" a receipt).
    kolvek::frmLasku& uusiAsiakirja(const char* ketjunva = nullptr)
    {
        if (ketjunva)
            kirjoitaTiedosto(yritysKansio() + QStringLiteral("ketjunva.oma"), QByteArray(ketjunva) + " = True\r\n");
        kolvek::frmLasku& lasku = ikkuna();
        kolvek::UusiLasku();
        return lasku;
    }

    QString trividb() const { return tilapaisKansio() + QStringLiteral("trividb.tmp"); }

    // A computed row as the row arithmetic leaves it; the grid shows it.
    void lisaaRivi(double brutto, double alvProsentti, double maara = 1, const QString& taulu = QStringLiteral("Tuoterivit"))
    {
        const double alv = brutto * alvProsentti / (100 + alvProsentti);
        jet::Database kanta = jet::OpenDatabase(trividb());
        kanta.Execute(QStringLiteral("INSERT INTO [%1] (Tuotenumero, Määrä, [yhteensä mk], [ale mk], [netto mk], "
                                     "[alv %], [alv mk], [brutto mk]) VALUES ('T', %2, %3, 0, %4, %5, %6, %3)")
                          .arg(taulu)
                          .arg(maara)
                          .arg(brutto, 0, 'g', 15)
                          .arg(brutto - alv, 0, 'g', 15)
                          .arg(alvProsentti, 0, 'g', 15)
                          .arg(alv, 0, 'g', 15));
        kanta.Close();
        forms::get<kolvek::frmLasku>().datTuoterivit->Refresh();
    }

    static QString arvo(const kolvek::Otsikkotiedot& taulu, int rivi)
    {
        return taulu.at(rivi).at(1).toStringOr(QStringLiteral("Null"));
    }

    static QStringList summat()
    {
        QStringList s;
        for (int i = 0; i < 6; ++i)
            s << arvo(kolvek::SummaTiedot, i);
        return s;
    }
};

} // namespace testtuki
