#pragma once
// The fixture of the product-row tests: invoice entry's window on a company
// with its default basic settings and a product card file tuote.zup (the
// register's own columns, a Viivakoodi column when asked), a stand-in for
// the product pick list's Data control, and recorders in the hooks of the
// row arithmetic and the totals.

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/keys.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"

#include <QApplication>
#include <QStringList>

namespace testtuki {

// The product pick list as the row entry sees it: a Data control on
// Tuotteet, inside a form of its own.
class frmTuoteTesti : public forms::Form {
public:
    forms::DataControl* datTuote;
    forms::DataGrid* grdTuote;
    frmTuoteTesti() : Form(QStringLiteral("frmTuoteTesti"))
    {
        setClientSize(6000, 3000);
        datTuote = new forms::DataControl(this, QStringLiteral("datTuote"));
        datTuote->setVisible(false);
        grdTuote = new forms::DataGrid(this, QStringLiteral("grdTuote"));
        grdTuote->move(0, 0, 6000, 3000);
        grdTuote->setDataSource(datTuote);
    }
};

struct Tuote {
    QString numero;
    QString nimike;
    vb::Variant hinta = vb::Variant::Null();
    QString ryhma = {};
    QString yksikko = {};
    vb::Variant alv = vb::Variant::Null();
    QString viivakoodi = {};
    QString tilikoodi = {};
};

class TuoteriviTesti : public LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        kolvek::PiippausSallittu = -1;
        kolvek::TuotelistanTiedot.aseta([] { return forms::get<frmTuoteTesti>().datTuote; });
        kolvek::LaskeTuoterivinLuvut.aseta(
            [this](int s) { kutsut << QStringLiteral("LaskeTuoterivinLuvut(%1)").arg(s); });
        kolvek::LaskeTuoterivinLuvutALV.aseta(
            [this](int s) { kutsut << QStringLiteral("LaskeTuoterivinLuvutALV(%1)").arg(s); });
        kolvek::KpTiliksiTuotteenTiliointikoodi.aseta([this](const vb::Variant& n) {
            kutsut << QStringLiteral("KpTiliksiTuotteenTiliointikoodi(%1)").arg(n.toStringOr());
        });
        kolvek::KpTiliksiKannanOletustili.aseta([this] { kutsut << QStringLiteral("KpTiliksiKannanOletustili"); });
        // The price field of a new company: the product's Myyntihinta.
        kolvek::ValitseAhinnanKentta.aseta(
            [] { return forms::get<frmTuoteTesti>().datTuote->Recordset()(QStringLiteral("Myyntihinta")).Value(); });
    }

    QString tuotekortisto() const { return yritysKansio() + QStringLiteral("tuote.zup"); }

    void luoTuotekortisto(const QList<Tuote>& tuotteet, bool viivakoodi, const QString& polku = {})
    {
        const QString tiedosto = polku.isEmpty() ? tuotekortisto() : polku;
        jet::Database kanta = jet::CreateDatabase(tiedosto, kolvek::JetKieliasetus);
        kanta.Execute(kolvek::fe_KortistonLuontilause(QStringLiteral("Tuotteet"), kolvek::TuotteetSarakkeet()));
        if (viivakoodi)
            kanta.Execute(QStringLiteral("ALTER TABLE Tuotteet ADD COLUMN Viivakoodi TEXT (255)"));
        for (const Tuote& t : tuotteet) {
            kanta.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Myyntihinta, Tuoteryhmä, Yksikkö, "
                                         "ALVkoodi, Tiliöintikoodi) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {t.numero, t.nimike, t.hinta, t.ryhma, t.yksikko, t.alv, t.tilikoodi});
            if (viivakoodi && !t.viivakoodi.isEmpty())
                kanta.Execute(QStringLiteral("UPDATE Tuotteet SET Viivakoodi = ? WHERE Tuotenumero = ?"),
                              {t.viivakoodi, t.numero});
        }
        kanta.Close();
    }

    // The window shown with the pick list on the card file, the focus in
    // the row grid's first column.
    kolvek::frmLasku& avaa()
    {
        frmTuoteTesti& lista = forms::get<frmTuoteTesti>();
        lista.datTuote->setDatabaseName(tuotekortisto());
        lista.datTuote->setRecordSource(QStringLiteral("Tuotteet"));
        lista.datTuote->Refresh();
        kolvek::frmLasku& lasku = forms::get<kolvek::frmLasku>();
        lasku.Show();
        QApplication::processEvents();
        lasku.grdTuoterivit->setFocus();
        QApplication::processEvents();
        lasku.grdTuoterivit->setCol(0);
        kutsut.clear();
        return lasku;
    }

    void kirjoita(const QString& nappaimet) { forms::SendKeys(nappaimet, true); }

    // The rows as stored, one text per row of the given fields joined by "|".
    QStringList rivit(const QStringList& kentat) const
    {
        jet::Database kanta = jet::OpenDatabase(kolvek::TilapaisKansio + QStringLiteral("trividb.tmp"));
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("Tuoterivit"), jet::dbOpenSnapshot);
        QStringList tulos;
        while (!rs.Eof()) {
            QStringList osat;
            for (const QString& k : kentat)
                osat << rs(k).Value().toStringOr();
            tulos << osat.join(u'|');
            rs.MoveNext();
        }
        return tulos;
    }

    void lisaaRivi(const QString& numero, const QString& nimike, const vb::Variant& maara = vb::Variant::Null(),
                   const vb::Variant& brutto = vb::Variant::Null())
    {
        jet::Database kanta = jet::OpenDatabase(kolvek::TilapaisKansio + QStringLiteral("trividb.tmp"));
        kanta.Execute(
            QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, [brutto mk]) VALUES (?, ?, ?, ?)"),
            {numero, nimike, maara, brutto});
    }
};

} // namespace testtuki
