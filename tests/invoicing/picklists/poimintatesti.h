/*
 * Before each test this builds a customer card file with its payment terms and an empty product
 * card file, both from the program's own column lists. The tests then add cards, open the windows,
 * type into a grid and read a column back from the file. Each helper that writes opens its own
 * connection and closes it before it returns, so a card added before a window opens is already in
 * the file. The customer and product files are separate databases, so what a test does to one
 * leaves the other alone.
 */
#pragma once
// The pick lists' fixture: invoice entry's company with full customer and
// product card files at the paths of the default basic settings, the
// invoice window and both lists shown in the main window.

#include "invoicing/entry/frmLasku.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/database/tietokannat.h"

#include "../entry/laskutesti.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace testtuki {

class PoimintaTesti : public LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        // Removing a file that isn't there only returns false, so this step holds whether or not
        // the base set-up has left a customer file at the path.
        QFile::remove(asiakaskortisto());
        jet::Database a = jet::CreateDatabase(asiakaskortisto(), kolvek::JetKieliasetus);
        a.Execute(kolvek::fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), kolvek::AsiakkaatSarakkeet()));
        a.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
        // The insert names no columns, so it leans on the order in the CREATE TABLE above: code
        // first, text second.
        for (const auto& [koodi, teksti] : kolvek::OletusMaksuehdot())
            a.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES (?, ?)"), {vb::Variant(koodi), vb::Variant(teksti)});
        a.Close();
        jet::Database t = jet::CreateDatabase(tuotekortisto(), kolvek::JetKieliasetus);
        t.Execute(kolvek::fe_KortistonLuontilause(QStringLiteral("Tuotteet"), kolvek::TuotteetSarakkeet()));
        t.Close();
    }

    QString tuotekortisto() const { return yritysKansio() + QStringLiteral("tuote.zup"); }

    void lisaaAsiakas(const QString& numero, const QString& nimi, const QString& toimitus = {})
    {
        jet::Database a = jet::OpenDatabase(asiakaskortisto());
        // The additional name ends in two blanks, so code that trims it gives a different text
        // from code that copies it.
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Lisänimi, Osoite, Paikka, Puhelin, "
                                 "Toimitusosoite) VALUES (?, ?, 'Lisä  ', 'Katu 1', '00100 Helsinki', '09 123', ?)"),
                  {vb::Variant(numero), vb::Variant(nimi), vb::Variant(toimitus)});
        a.Close();
    }

    void lisaaTuote(const QString& numero, const vb::Variant& alvkoodi, const vb::Variant& tili = vb::Variant::Null(),
                    const vb::Variant& yksikko = vb::Variant::Null())
    {
        jet::Database t = jet::OpenDatabase(tuotekortisto());
        // The values bind in the order of the question marks: number, unit, VAT code, account. The
        // method's own parameters run in another order, with the unit last.
        t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, Myyntihinta, "
                                 "ALVkoodi, Tiliöintikoodi) VALUES (?, 'R1', 'Ruuvi', ?, 12.5, ?, ?)"),
                  {vb::Variant(numero), yksikko, alvkoodi, tili});
        t.Close();
    }

    // The column of a card file's table, row by row as another connection
    // reads it ("Null" for Null).
    QStringList sarake(const QString& kortisto, const QString& taulu, const QString& kentta)
    {
        jet::Database db = jet::OpenDatabase(kortisto);
        // Only the field name is put in brackets, so the table's name has to be a plain one. An
        // empty table gives an empty list.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [") + kentta + QStringLiteral("] FROM ") + taulu,
                                             jet::dbOpenSnapshot);
        QStringList arvot;
        while (!rs.Eof()) {
            arvot << rs(0).Value().toStringOr(QStringLiteral("Null"));
            rs.MoveNext();
        }
        return arvot;
    }

    kolvek::frmLasku& avaaLasku()
    {
        kolvek::frmLasku& lasku = forms::get<kolvek::frmLasku>();
        lasku.Show();
        return lasku;
    }
    kolvek::frmAsiakas& avaaAsiakkaat()
    {
        kolvek::frmAsiakas& f = forms::get<kolvek::frmAsiakas>();
        f.Show();
        // Events already posted by showing the window are handled here, before the test touches
        // its controls.
        QApplication::processEvents();
        return f;
    }
    kolvek::frmTuote& avaaTuotteet()
    {
        kolvek::frmTuote& f = forms::get<kolvek::frmTuote>();
        f.Show();
        QApplication::processEvents();
        return f;
    }

    // Types into a cell of the grid (the new-row line past the last row)
    // and writes the row.
    static void kirjoita(forms::DataGrid& g, int rivi, int sarake, const QString& teksti)
    {
        // The grid takes the focus and the cell is chosen before the keys are sent, as typed keys
        // go to whatever holds the focus.
        g.setFocus();
        g.setRow(rivi);
        g.setCol(sarake);
        forms::SendKeys(teksti + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        g.Update();
    }
};

} // namespace testtuki
