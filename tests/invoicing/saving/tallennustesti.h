/*
 * Gives a test a ready invoice window over fresh card files, then lets it fill in a document, save
 * it and read back what was stored. The filling helpers write where the save finds its input: the
 * window's work table, its fields and the global arrays of the document. The reading helpers open
 * the files by path on each call, so they see what is stored and not what the window holds. Rows
 * must be added before the totals, because part of the totals is summed from the work table.
 */
#pragma once
// The fixture of the save's and the counters' tests: invoice entry's
// fixture with customer and product card files of the full layout, the
// entry window shown, the VAT breakdown computed by class as the totals
// do, and the stock log's rows recorded.

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "invoicing/saving/tallennus.h"
#include "platform/runtime/numbers.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"

#include <QFile>
#include <sqlite3.h>

namespace testtuki {

// SetUp's hook fills this by position, so the order of the fields must stay that of its braces.
struct Lokirivi {
    QString tuotenumero;
    double ennen = 0, muutos = 0, jalkeen = 0;
    QString numero, paivays, tyovaihe, aliohjelma;
};

class TallennusTesti : public LaskuTesti {
protected:
    // The base comes first, since the paths used here lie in its folder. Its customer card file is
    // replaced by one with all the columns, and both new files are closed before the window opens.
    void SetUp() override
    {
        LaskuTesti::SetUp();
        kolvek::NykyinenIstunto = QStringLiteral("1.3.2007 10:00:00");
        QFile::remove(asiakaskortisto());
        {
            jet::Database a = jet::CreateDatabase(asiakaskortisto(), kolvek::JetKieliasetus);
            a.Execute(kolvek::fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), kolvek::AsiakkaatSarakkeet()));
            a.Execute(QStringLiteral("CREATE TABLE [Maksuehdot] (Koodi TEXT (255),Teksti TEXT (255))"));
            a.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('1', '14 vrk netto')"));
            a.Close();
            jet::Database t = jet::CreateDatabase(tuotekortisto(), kolvek::JetKieliasetus);
            t.Execute(kolvek::fe_KortistonLuontilause(QStringLiteral("Tuotteet"), kolvek::TuotteetSarakkeet()));
            t.Close();
        }
        // The hook's second argument is dropped; the others go to loki in the order they come, one
        // entry for each call. The lambda holds this fixture's address.
        kolvek::vml_KirjaaTapahtuma.aseta([this](const QString& tuote, const QString&, double ennen, double muutos,
                                                 double jalkeen, const QString& numero, const QString& paivays,
                                                 const QString& tyovaihe, const QString& aliohjelma) {
            loki.append({tuote, ennen, muutos, jalkeen, numero, paivays, tyovaihe, aliohjelma});
        });
        OletusLaskupaivaksi();
        lasku = &forms::get<kolvek::frmLasku>();
        lasku->Show();
    }

public:
    static void OletusLaskupaivaksi() { kolvek::OletusLaskupaiva = QStringLiteral("1.3.2007"); }

    QString tuotekortisto() const { return yritysKansio() + QStringLiteral("tuote.zup"); }

    void lisaaAsiakas(const QString& numero, const QString& nimi)
    {
        jet::OpenDatabase(asiakaskortisto())
            .Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"), {numero, nimi});
    }
    // Only the number and the two stock figures are the caller's; the name is made from the
    // number, so product "1" is called "Tuote 1".
    void lisaaTuote(const QString& numero, double varastossa = 0, double menossa = 0)
    {
        jet::OpenDatabase(tuotekortisto())
            .Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, [Varastossa kpl], [Menossa kpl]) "
                                    "VALUES (?, ?, ?, ?)"),
                     {numero, QStringLiteral("Tuote ") + numero, varastossa, menossa});
    }

    // A work row: the gross amount and the rate; net from them.
    void rivi(const QString& tuote, double maara, double brutto, double alv = 22)
    {
        // The gross amount includes the tax: 12.20 at 22 % gives 12.20 * 100 / 122 = 10.00 net,
        // and the tax stored below is the rest, 2.20.
        const double netto = kolvek::KaksDes(brutto * 100 / (100 + alv));
        // An empty product number is stored as Null, a row without a product. A zero quantity gets
        // unit price 0 instead of a division by zero.
        lasku->datTuoterivit->Database().Execute(
            QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], [yhteensä mk], "
                           "[netto mk], [alv %], [alv mk], [brutto mk]) VALUES (?, ?, ?, 'kpl', ?, ?, ?, ?, ?, ?)"),
            {tuote.isEmpty() ? vb::Variant::Null() : vb::Variant(tuote), QStringLiteral("Rivi ") + tuote, maara,
             maara == 0 ? 0.0 : brutto / maara, brutto, netto, alv, kolvek::KaksDes(brutto - netto), brutto});
        // The row went in past the Data control, which has to read its rows again to show it.
        lasku->datTuoterivit->Refresh();
    }

    // The totals as the window shows them: rows' total, amount payable.
    void summat(double rivitYht, double loppusumma)
    {
        using kolvek::SummaTiedot;
        SummaTiedot[0][1] = vb::Variant(kolvek::fe_RahamaaraLuvusta(rivitYht));
        // Row 2 takes what lies between the two sums: 100 and 98 give 2, equal sums give 0.
        SummaTiedot[2][1] = vb::Variant(kolvek::fe_RahamaaraLuvusta(rivitYht - loppusumma));
        SummaTiedot[5][1] = vb::Variant(kolvek::fe_RahamaaraLuvusta(loppusumma));
        // The quantity and net captions come from the work rows, not from the arguments. A sum
        // without GROUP BY gives one row even from an empty table, with Null sums that are shown
        // as 0.
        jet::Recordset rs = lasku->datTuoterivit->Database().OpenRecordset(
            QStringLiteral("SELECT Sum(Määrä), Sum([netto mk]) FROM Tuoterivit"), jet::dbOpenSnapshot);
        lasku->pnlMaaraYht->setCaption(kolvek::LukuTekstina(rs(0).Value().toDoubleOr(0)));
        lasku->pnlNtoMkYht->setCaption(kolvek::fe_RahamaaraLuvusta(rs(1).Value().toDoubleOr(0)));
    }

    // Fills in the document only. A test that looks at the customer's card adds it with
    // lisaaAsiakas.
    void asiakas(const QString& numero, const QString& nimi)
    {
        lasku->txtAsno->setText(numero);
        kolvek::LaskOsTiedot[0][1] = vb::Variant(nimi);
    }

    // One value of the first row a query gives, Null without a row.
    vb::Variant arvo(const QString& tietokanta, const QString& sql) const
    {
        jet::Recordset rs = jet::OpenDatabase(tietokanta).OpenRecordset(sql, jet::dbOpenSnapshot);
        return rs.Eof() ? vb::Variant::Null() : rs(0).Value();
    }
    vb::Variant lasku_(const QString& sql) const { return arvo(kolvek::LaskutusTietokannanPolku, sql); }
    // The brackets are needed for a name such as "ALV-erittely", whose hyphen would otherwise be
    // read as a minus.
    int maara(const QString& taulu) const
    {
        return lasku_(QStringLiteral("SELECT Count(*) FROM [") + taulu + QStringLiteral("]")).toDoubleOr(0);
    }
    // A missing product gives 0 just as a stored zero does, so an expected 0 does not prove that
    // the card exists.
    double tuote(const QString& numero, const QString& sarake) const
    {
        return arvo(tuotekortisto(), QStringLiteral("SELECT [%1] FROM Tuotteet WHERE Tuotenumero = '%2'")
                                         .arg(sarake, numero))
            .toDoubleOr(0);
    }
    double ostanut(const QString& numero, const QString& sarake = QStringLiteral("Ostanut mk")) const
    {
        return arvo(asiakaskortisto(),
                    QStringLiteral("SELECT [%1] FROM Asiakkaat WHERE Numero = '%2'").arg(sarake, numero))
            .toDoubleOr(0);
    }
    // Whether another program could write the file now, without waiting:
    // its write lock taken and a change committed.
    static bool toinenKirjoittaa(const QString& tiedosto)
    {
        sqlite3* h = nullptr;
        bool kirjoitti = false;
        // Without the create flag a missing file is an error and is not made. No busy timeout is
        // set on this connection, so a lock held by another makes the statements fail at once.
        if (sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            // BEGIN IMMEDIATE fails while another holds the write lock. The table made and dropped
            // gives COMMIT a real change to write, so a reader that holds up the commit is noticed
            // too, and the file's tables end as they were.
            kirjoitti = sqlite3_exec(h, "BEGIN IMMEDIATE; CREATE TABLE Toisen (x); DROP TABLE Toisen; COMMIT", nullptr,
                                     nullptr, nullptr) == SQLITE_OK;
            // The statements stop at the first failure, so a refused COMMIT leaves the transaction
            // open and its lock held until this. If BEGIN was what failed, the rollback has
            // nothing to end and its error is ignored.
            if (!kirjoitti)
                sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(h);
        return kirjoitti;
    }

    // The rows of a Data control's record set (a pick list, the work rows).
    static int rivienMaara(forms::DataControl& lista)
    {
        jet::Recordset rs = lista.Recordset();
        if (rs.isNothing() || rs.Eof())
            return 0;
        // As in DAO, the count is sure only once the last row has been visited.
        rs.MoveLast();
        return rs.RecordCount();
    }

    QString laskuri(const char* tiedosto) const
    {
        return kolvek::fe_LueYksiRivi(yritysKansio() + QString::fromLatin1(tiedosto));
    }

    // An invoice of customer 100 "Virta Oy" saved with its rows (product,
    // quantity, gross amount), its total their sum.
    struct Tallennettava {
        QString tuote;
        double maara, brutto;
    };
    // The products and the customer's card must be there already if their counters are to be
    // looked at. The number is put in after UusiLasku has started the document. A failed assertion
    // here ends only this helper, not the test that called it.
    void tallennaVirranLasku(const QString& numero, const QList<Tallennettava>& rivit)
    {
        kolvek::UusiLasku();
        kolvek::Ots1Tiedot[0][1] = vb::Variant(numero);
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        double yht = 0;
        for (const Tallennettava& r : rivit) {
            rivi(r.tuote, r.maara, r.brutto);
            yht += r.brutto;
        }
        summat(yht, yht);
        kolvek::TallennaLaskuNyt();
        ASSERT_EQ(kolvek::TallennusPeruttu, 0);
    }

    // What a deletion changes: the rows of the four tables, then the
    // counters of products 1 and 2 and of customer 100.
    QStringList poistonTila() const
    {
        // Ten entries in a fixed order, so that states before and after can be compared as whole
        // lists. Amounts are written with six significant digits: 12345.67 would read "12345.7".
        QStringList t;
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            t << QString::fromLatin1(taulu) + u'=' + QString::number(maara(QString::fromLatin1(taulu)));
        for (const char* s : {"Myyty kpl", "Myyty mk"})
            t << QString::number(tuote(QStringLiteral("1"), QString::fromLatin1(s)))
              << QString::number(tuote(QStringLiteral("2"), QString::fromLatin1(s)));
        t << QString::number(ostanut(QStringLiteral("100")))
          << QString::number(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")));
        return t;
    }

    // Set in SetUp and not owned here; the form belongs to the forms layer.
    kolvek::frmLasku* lasku = nullptr;
    QList<Lokirivi> loki;
};

} // namespace testtuki
