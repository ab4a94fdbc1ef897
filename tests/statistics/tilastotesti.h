/*
 * Prepares a company with its own product database and runs statistics reports against rows the
 * tests store. SetUp creates the product file and enters its path in the company's settings; the
 * storing helpers and the reports depend on that. Each helper opens a database, writes one row and
 * closes it again, so nothing is held open when a report starts. aja then sets the dialog's
 * answers, runs the report and returns the clipboard as lines.
 */
#pragma once
// The statistics tests' fixture: the invoice window's company (billing
// database, main window) with a product card file named as TUOTTEET, full
// rights, and helpers that store invoices, rows and products and run a
// report through its dialog.

#include "invoicing/entry/laskutesti.h"
#include "platform/forms/application.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "statistics/dialogs/frmTilastoKysy.h"

#include <QStringList>
#include <functional>

namespace testtuki {

class TilastoTesti : public LaskuTesti {
protected:
    void SetUp() override
    {
        // Comes first, because the lines below need the company folder and the settings the base
        // sets up.
        LaskuTesti::SetUp();
        kolvek::Kayttooikeus = -1;
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
        tuotekortisto = yritysKansio() + QStringLiteral("tuote.zup");
        jet::Database k = jet::CreateDatabase(tuotekortisto, kolvek::JetKieliasetus);
        // The columns have to cover those that lisaaTuote fills; the table starts without rows.
        k.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT (255), Tuoteryhmä TEXT (255), "
                                 "Nimike TEXT (255), Yksikkö TEXT (255), Ostohinta DOUBLE, Myyntihinta DOUBLE, "
                                 "ALVkoodi DOUBLE)"));
        k.Close();
        // Entered after the file has been created and closed, so the setting points to a finished
        // database.
        asetaPerustieto(QStringLiteral("TUOTTEET"), tuotekortisto);
        asetaPerustieto(QStringLiteral("HINNOITTELUTAPA"), QStringLiteral("netto"));
    }

    // The purchase price is a Variant, so a test can also store a product whose price is Null or
    // text. The unit is fixed as kpl.
    void lisaaTuote(const QString& numero, const QString& ryhma, const QString& nimike, const vb::Variant& ostohinta,
                    double alv = 24, double myyntihinta = 50)
    {
        jet::Database k = jet::OpenDatabase(tuotekortisto);
        // The values follow the column order of the statement, with the selling price before the
        // VAT code, while the parameters have them the other way round.
        k.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, Ostohinta, "
                                 "Myyntihinta, ALVkoodi) VALUES (?, ?, ?, 'kpl', ?, ?, ?)"),
                  {numero, ryhma, nimike, ostohinta, myyntihinta, alv});
        k.Close();
    }

    // Stores the heading only. Rows belong to it through the same tunniste and are added
    // separately.
    void lisaaLasku(const QString& tunniste, const QString& paiva, double aleMk, double loppusumma)
    {
        jet::Database k = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
        k.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Päivämäärä, [Ale mk], Loppusumma) "
                                 "VALUES (?, ?, ?, ?)"),
                  {tunniste, paiva, aleMk, loppusumma});
        k.Close();
    }

    // A row whose net, VAT and gross follow from the gross at 24 %.
    void lisaaRivi(const QString& tunniste, const QString& paiva, const QString& tuote, const QString& ryhma,
                   double maara, double brutto)
    {
        // For example, a gross of 124 gives net 100 and VAT 24. The discount is 0, so the total
        // before discount equals the gross.
        const double netto = brutto / 1.24;
        lisaaRiviArvoin(tunniste, paiva, tuote, ryhma, maara, brutto, 0, netto, brutto - netto, brutto);
    }
    // Stores the amounts as given, without checking that they agree, so a test can build rows
    // whose net, VAT and gross do not add up.
    void lisaaRiviArvoin(const QString& tunniste, const QString& paiva, const QString& tuote, const QString& ryhma,
                         double maara, double yhteensa, double ale, double netto, double alv, double brutto)
    {
        jet::Database k = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
        k.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Päivämäärä, Tuotenumero, Tuoteryhmä, "
                                 "Määrä, [yhteensä mk], [ale mk], [netto mk], [alv mk], [brutto mk]) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {tunniste, paiva, tuote, ryhma, maara, yhteensa, ale, netto, alv, brutto});
        k.Close();
    }

    // What the dialog gets: the period, the product group ("" = all) and
    // the output option's name.
    struct Valinnat {
        QString alku = QStringLiteral("1.1.2005");
        QString loppu = QStringLiteral("31.12.2005");
        QString ryhma;
        // Separate from the group text, so the group option can also be chosen with an empty
        // group.
        bool ryhmaValittu = false;
        QString tulostus = QStringLiteral("optLeikepoydalle");
    };
    static void ohjaaKysely(const Valinnat& v)
    {
        // A copy of the choices is captured, because the driver is called only when the report
        // opens its dialog.
        forms::seams::setModalDriver(QStringLiteral("frmTilastoKysy"), [v](forms::Form& f) {
            auto& d = static_cast<kolvek::frmTilastoKysy&>(f);
            d.txtAlkaen->setText(v.alku);
            d.txtPaattyen->setText(v.loppu);
            (v.ryhmaValittu ? d.optTuoteryhma : d.optKaikki)->setValue(true);
            d.txtTuoteryhma->setText(v.ryhma);
            static_cast<forms::OptionButton*>(d.control(v.tulostus))->setValue(true);
            d.cmdTulosta->press();
        });
    }
    // The report run through the dialog into the clipboard: its lines.
    QStringList aja(const std::function<void()>& raportti) { return aja(raportti, Valinnat()); }
    // Merging the two overloads through a default argument would not work on common compilers: the
    // member initialisers of Valinnat are not usable there until the enclosing class is complete.
    QStringList aja(const std::function<void()>& raportti, const Valinnat& v)
    {
        ohjaaKysely(v);
        // Without this a report that writes nothing would return the lines of the run before it.
        forms::clipboardClear();
        raportti();
        QStringList rivit = forms::clipboardGetText().split(QStringLiteral("\r\n"));
        // Removes the empties after the last line ending. An empty clipboard splits into one empty
        // text, so it becomes an empty list; empty lines in the middle are kept.
        while (!rivit.isEmpty() && rivit.last().isEmpty())
            rivit.removeLast();
        return rivit;
    }

    // Lists only tables whose names begin with zz, the scratch tables of the reports. The result
    // is sorted, so comparisons do not depend on the order in the database.
    QStringList taulut(const QString& polku)
    {
        jet::Database k = jet::OpenDatabase(polku);
        QStringList nimet;
        const jet::TableDefs t = k.TableDefs();
        for (int i = 0; i < t.Count(); ++i) {
            if (t.Item(i).Name().startsWith(QLatin1String("zz")))
                nimet << t.Item(i).Name();
        }
        k.Close();
        nimet.sort();
        return nimet;
    }

    // Path of the product database; empty until SetUp has run.
    QString tuotekortisto;
};

} // namespace testtuki
