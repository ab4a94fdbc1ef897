// The report menu of invoice entry: the period, session and today items with
// their titles and criteria, the criteria run on a ledger, the period on
// screen, the postal labels, and the entries that only reach a routine.

#include "invoicing/entry/raporttivalikko.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuvalikot.h"
#include "invoicing/options/frmJakso.h"
#include "laskutesti.h"
#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/mdi.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/rawport.h"
#include "platform/printer/recording.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/files.h"
#include "shared/printing/frmRuudulle.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

using namespace kolvek;

namespace {

// One recorded call of a report routine: its name, the title and the criterion it was given. The
// tests compare these instead of printed pages.
struct Kutsu {
    QString rutiini;
    QString otsikko;
    QString ehto;
};

// Puts recorders in place of the report routines, so that choosing a menu item ends in an entry in
// kutsut2. The helpers open the form, find items by name, answer the period dialog and fill a
// ledger whose rows lie on the edges of the criteria.
class Raporttivalikko : public testtuki::LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        // The same text as the stamp nyt in kirjanpito(), which is what makes documents 10 and 11K
        // belong to the current session. Change both together.
        NykyinenIstunto = QStringLiteral("13.12.2026 10:00:00 K1");
        // Makes a recorder for one routine. The inner function keeps only the pointer to the name
        // and runs long after this line, so the name must be a string literal.
        const auto nauhuri = [this](const char* nimi) {
            return [this, nimi](const QString& otsikko, const QString& ehto) {
                kutsut2.append({QString::fromLatin1(nimi), otsikko, ehto});
            };
        };
        TulostaKasireskontraLista.aseta(nauhuri("TulostaKasireskontraLista"));
        TulostaKasireskontraListaQy.aseta(nauhuri("TulostaKasireskontraListaQy"));
        TulostaKateisLista.aseta(nauhuri("TulostaKateisLista"));
        TulostaKateisPaivittain.aseta(nauhuri("TulostaKateisPaivittain"));
        TulostaALVerittelyLista.aseta(nauhuri("TulostaALVerittelyLista"));
        TulostaALVerittely22.aseta(nauhuri("TulostaALVerittely22"));
        TulostaALVerittely170.aseta(nauhuri("TulostaALVerittely170"));
    }

    void TearDown() override
    {
        // The driver set by jakso() holds a pointer to this fixture and is registered outside it,
        // so it has to go before the fixture does.
        forms::seams::clearModalDriver(QStringLiteral("frmJakso"));
        LaskuTesti::TearDown();
    }

    frmLasku& avaa()
    {
        frmLasku& lasku = forms::get<frmLasku>();
        lasku.Show();
        return lasku;
    }

    // Goes by the control's name, since many of the items are not reached as members here. A wrong
    // name, or a control that is no menu item, fails the test with the name in the message.
    static forms::MenuItem* valikko(frmLasku& lasku, const char* nimi)
    {
        auto* m = dynamic_cast<forms::MenuItem*>(lasku.control(QString::fromLatin1(nimi)));
        EXPECT_NE(m, nullptr) << nimi;
        return m;
    }

    // The period dialog answered with the dates; records its caption, kind
    // and title.
    void jakso(const QString& alku, const QString& loppu, bool ok = true)
    {
        // Runs only when a menu item opens the dialog, hence the copies of the arguments. It stays
        // registered for later openings until another driver replaces it or TearDown clears it.
        forms::seams::setModalDriver(QStringLiteral("frmJakso"), [this, alku, loppu, ok](forms::Form& f) {
            auto& d = static_cast<frmJakso&>(f);
            d.txtAlku->setText(alku);
            d.txtLoppu->setText(loppu);
            // Caption and kind are read while the dialog is open, before the button is pressed, so
            // they are recorded for a cancelled dialog too.
            jaksonKuvateksti = d.caption();
            jaksonLaji = JaksoraportinLaji;
            (ok ? d.cmdOK : d.cmdPeruuta)->press();
        });
    }

    // Writes one document to the three tables the criteria are run on: the ledger, the invoice
    // headers and the VAT breakdown. A number ending in K marks a receipt. Without otsikonPvm all
    // three rows have the same date; with it the header and VAT rows get that date and only the
    // ledger row keeps pvm.
    void tallenna(const char* numero, const char* tila, const char* pvm, const char* istunto, const char* nimi,
                  double summa, const char* otsikonPvm = nullptr)
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // Ties the three rows together: number 10 gives "T10" in each table, and the ledger row
        // has "T10R" as its own identifier besides.
        const QString tunniste = QStringLiteral("T") + QString::fromLatin1(numero);
        // Dates go in as text such as "1.3.2024", which the criteria turn into dates with CDate.
        // The extra name and the street are built from the name and number, so document 10 gets
        // "Lisä Jokela" and "Katu 10", the lines the label test looks for.
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, "
                                  "Laskunnumero, [Laskun pvm], [Laskutettu mk], [Asiakkaan nimi], "
                                  "[Asiakkaan lisänimi], [Asiakkaan osoite], [Asiakkaan paikka]) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {vb::Variant(QString::fromUtf8(istunto)), vb::Variant(tunniste), vb::Variant(tunniste + u'R'),
                    vb::Variant(QString::fromLatin1(tila)), vb::Variant(QString::fromLatin1(numero)),
                    vb::Variant(QString::fromLatin1(pvm)), vb::Variant(summa), vb::Variant(QString::fromUtf8(nimi)),
                    vb::Variant(QStringLiteral("Lisä ") + QString::fromUtf8(nimi)),
                    vb::Variant(QStringLiteral("Katu ") + QString::fromLatin1(numero)),
                    vb::Variant(QStringLiteral("00100 HELSINKI"))});
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä) "
                                  "VALUES (?, ?, ?, ?)"),
                   {vb::Variant(QString::fromUtf8(istunto)), vb::Variant(tunniste),
                    vb::Variant(QString::fromLatin1(numero)),
                    vb::Variant(QString::fromLatin1(otsikonPvm ? otsikonPvm : pvm))});
        db.Execute(QStringLiteral("INSERT INTO [ALV-erittely] (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä) "
                                  "VALUES (?, ?, ?, ?)"),
                   {vb::Variant(QString::fromUtf8(istunto)), vb::Variant(tunniste),
                    vb::Variant(QString::fromLatin1(numero)),
                    vb::Variant(QString::fromLatin1(otsikonPvm ? otsikonPvm : pvm))});
    }

    // The fixture ledger: invoices and receipts of March, one of each in
    // April, a receipt whose ledger state was changed to "3", and the rows
    // of this session; the header dates of 7 and 8 differ from the ledger's.
    void kirjanpito()
    {
        const char* nyt = "13.12.2026 10:00:00 K1";
        const char* ennen = "1.3.2024 8:00:00 K1";
        tallenna("1", "1", "1.3.2024", ennen, "Aalto", 100);
        tallenna("2", "2", "15.3.2024", ennen, "Berg", 200);
        // On the last day of March, so the end of the period has to be inclusive; the next
        // document, on 1 April, is the first one outside.
        tallenna("3", "3", "31.3.2024", ennen, "Castrén", 300);
        tallenna("4", "1", "1.4.2024", ennen, "Dahl", 400);
        tallenna("5K", "5", "2.3.2024", ennen, "Eklund", 50);
        // The number says receipt while state "3" lies in the invoices' range of 1 to 3. Only the
        // test on the ending K keeps it out of the invoice list.
        tallenna("6K", "3", "3.3.2024", ennen, "Fors", 60);
        // In February by the ledger but in March by the header. Document 8 is the reverse, March
        // by the ledger and April by the header, so a list that used the wrong date would swap the
        // two.
        tallenna("7", "1", "29.2.2024", ennen, "Grön", 70, "5.3.2024");
        tallenna("8", "1", "10.3.2024", ennen, "Hovi", 80, "1.4.2024");
        tallenna("9K", "5", "1.4.2024", ennen, "Ilves", 90);
        tallenna("10", "1", "13.12.2026", nyt, "Jokela", 1000);
        tallenna("11K", "5", "13.12.2026", nyt, "Kallio", 110);
    }

    // Runs a criterion as the WHERE clause of a real query, so a criterion that Jet can't parse
    // fails here as well. The rows are sorted by Val, which reads the leading digits: "5K" counts
    // as 5, and "10" comes after "8" instead of before "2".
    QStringList numerot(const QString& taulu, const QString& ehto)
    {
        jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                .OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM [") + taulu
                                                   + QStringLiteral("] WHERE ") + ehto
                                                   + QStringLiteral(" ORDER BY Val([Laskunnumero])"),
                                               jet::dbOpenSnapshot);
        QStringList n;
        for (; !rs.Eof(); rs.MoveNext())
            n << rs(0).Value().toString();
        return n;
    }

    // Holds the calls in the order they came. Tests that choose several items clear it between
    // them so that the size check concerns one item.
    QList<Kutsu> kutsut2;
    QString jaksonKuvateksti;
    QString jaksonLaji;
};

TEST_F(Raporttivalikko, ThePeriodInvoiceListGetsItsTitleAndExactlyItsCriterion)
{
    frmLasku& lasku = avaa();
    // The two ends are typed differently on purpose: the title repeats "01.03.24" as it was typed,
    // while the criterion below has it as 1.3.2024.
    jakso(QStringLiteral("01.03.24"), QStringLiteral("31.3.2024"));
    valikko(lasku, "mnuLaskutuslistaJakso")->choose();
    ASSERT_EQ(kutsut2.size(), 1);
    EXPECT_EQ(kutsut2[0].rutiini, "TulostaKasireskontraLista");
    EXPECT_EQ(kutsut2[0].otsikko, "Laskutuslista 01.03.24 - 31.3.2024");
    // Three conditions must hold together: a state from 1 to 3, a ledger date within the period
    // with both ends included, and a number that doesn't end in K.
    EXPECT_EQ(kutsut2[0].ehto,
              "(Tila >= '1' AND Tila <= '3') AND (CDate([Laskun pvm]) >= DateValue('1.3.2024') AND "
              "CDate([Laskun pvm]) <= DateValue('31.3.2024')) AND (Right([Laskunnumero],1) <> 'K')");
    EXPECT_EQ(jaksonKuvateksti, "Laskutuslista valitulta jaksolta");

    kutsut2.clear();
    jakso(QStringLiteral("1.3.2024"), QStringLiteral("31.3.2024"));
    valikko(lasku, "mnuLaskutuslistaJakso")->choose();
    ASSERT_EQ(kutsut2.size(), 1);
    EXPECT_EQ(kutsut2[0].otsikko, "Laskutuslista 1.3.2024 - 31.3.2024");
}

TEST_F(Raporttivalikko, EveryPeriodItemSetsItsKindAndCaptionAndCallsItsRoutine)
{
    frmLasku& lasku = avaa();
    // The criterion is given as a pointer to its builder, so each row states which date and which
    // documents its item goes by.
    struct Kohta {
        const char* valikko;
        const char* laji;
        const char* kuvateksti;
        const char* rutiini;
        QString (*ehto)(const QString&, const QString&);
    };
    // The 22 and 170 items have the same kind, caption and criterion as the plain VAT items; only
    // the routine tells them apart. A routine wired to the wrong item shows up in no other column.
    const Kohta kohdat[] = {
        {"mnuLaskutuslistaJakso", "Laskujen käsiresk", "Laskutuslista valitulta jaksolta",
         "TulostaKasireskontraLista", fe_LaskujenEhto},
        {"mnuLaskutuslistaJaksoQy", "Laskujen käsiresk", "Laskutuslista (viitteemme) valitulta jaksolta",
         "TulostaKasireskontraListaQy", fe_OtsikkojenEhto},
        {"mnuKateislistaJakso", "Kuittien käsiresk", "Käteismyyntilista valitulta jaksolta", "TulostaKateisLista",
         fe_KuittienEhto},
        {"mnuKateislistaPaivittain", "KateisPaivittain", "Käteismyyntilista päivittäin valitulta jaksolta",
         "TulostaKateisPaivittain", fe_KuittienEhto},
        {"mnuAlvLaskutetutJakso", "Laskujen ALV", "Laskutettujen ALV-erittely valitulta jaksolta",
         "TulostaALVerittelyLista", fe_AlvLaskujenEhto},
        {"mnuAlvKateisJakso", "Kuittien ALV", "Käteismyynnin ALV-erittely valitulta jaksolta",
         "TulostaALVerittelyLista", fe_AlvKuittienEhto},
        {"mnuAlv22LaskutetutJakso", "Laskujen ALV", "Laskutettujen ALV-erittely valitulta jaksolta",
         "TulostaALVerittely22", fe_AlvLaskujenEhto},
        {"mnuAlv22KateisJakso", "Kuittien ALV", "Käteismyynnin ALV-erittely valitulta jaksolta",
         "TulostaALVerittely22", fe_AlvKuittienEhto},
        {"mnuAlv170LaskutetutJakso", "Laskujen ALV", "Laskutettujen ALV-erittely valitulta jaksolta",
         "TulostaALVerittely170", fe_AlvLaskujenEhto},
        {"mnuAlv170KateisJakso", "Kuittien ALV", "Käteismyynnin ALV-erittely valitulta jaksolta",
         "TulostaALVerittely170", fe_AlvKuittienEhto},
    };
    for (const Kohta& k : kohdat) {
        SCOPED_TRACE(k.valikko);
        // Without this the size check would count the calls of the earlier rows.
        kutsut2.clear();
        jakso(QStringLiteral("1.3.2024"), QStringLiteral("31.3.2024"));
        valikko(lasku, k.valikko)->choose();
        EXPECT_EQ(jaksonLaji, QString::fromUtf8(k.laji));
        EXPECT_EQ(jaksonKuvateksti, QString::fromUtf8(k.kuvateksti));
        ASSERT_EQ(kutsut2.size(), 1);
        EXPECT_EQ(kutsut2[0].rutiini, QString::fromLatin1(k.rutiini));
        // Title and criterion are compared with what the builders return, which proves the wiring
        // and not the wording. The wording is checked as literal text in the test above and after
        // this loop.
        EXPECT_EQ(kutsut2[0].otsikko, fe_JaksonOletusotsikko(QString::fromUtf8(k.laji), QStringLiteral("1.3.2024"),
                                                             QStringLiteral("31.3.2024")));
        EXPECT_EQ(kutsut2[0].ehto, k.ehto(QStringLiteral("1.3.2024"), QStringLiteral("31.3.2024")));
    }
    EXPECT_EQ(fe_AlvKuittienEhto(QStringLiteral("1.3.2024"), QStringLiteral("31.3.2024")),
              "CDate([Päivämäärä]) >= DateValue('1.3.2024') AND CDate([Päivämäärä]) <= DateValue('31.3.2024') "
              "AND Right([Laskunnumero],1) = 'K'");
}

TEST_F(Raporttivalikko, TheCriteriaSelectTheirDocumentsOnALedger)
{
    kirjanpito();
    const QString a = QStringLiteral("1.3.2024");
    const QString b = QStringLiteral("31.3.2024");
    // A receipt whose state became "3" is still no invoice; the cash list
    // never takes an invoice.
    EXPECT_EQ(numerot(QStringLiteral("Reskontra"), fe_LaskujenEhto(a, b)), QStringList({"1", "2", "3", "8"}));
    // 6K drops out here too, since this list asks for state "5" besides the K, and 9K is dated 1
    // April. A receipt in state "3" is therefore in neither ledger list.
    EXPECT_EQ(numerot(QStringLiteral("Reskontra"), fe_KuittienEhto(a, b)), QStringList({"5K"}));
    // "(viitteemme)" and the VAT lists go by the header date.
    EXPECT_EQ(numerot(QStringLiteral("Laskuotsikot"), fe_OtsikkojenEhto(a, b)), QStringList({"1", "2", "3", "7"}));
    // Document 7 is in by its header date of 5 March and 8 is out by its 1 April, the opposite of
    // the ledger list above.
    EXPECT_EQ(numerot(QStringLiteral("ALV-erittely"), fe_AlvLaskujenEhto(a, b)), QStringList({"1", "2", "3", "7"}));
    // The VAT criterion looks at the date and the number's ending but not at the state, so 6K is a
    // receipt here although the cash list leaves it out.
    EXPECT_EQ(numerot(QStringLiteral("ALV-erittely"), fe_AlvKuittienEhto(a, b)), QStringList({"5K", "6K"}));
    // This session's only.
    EXPECT_EQ(numerot(QStringLiteral("Reskontra"), fe_IstunnonLaskujenEhto()), QStringList({"10"}));
    EXPECT_EQ(numerot(QStringLiteral("Reskontra"), fe_IstunnonKuittienEhto()), QStringList({"11K"}));
    EXPECT_EQ(numerot(QStringLiteral("ALV-erittely"), fe_IstunnonAlvLaskujenEhto()), QStringList({"10"}));
    EXPECT_EQ(numerot(QStringLiteral("ALV-erittely"), fe_IstunnonAlvKuittienEhto()), QStringList({"11K"}));
}

TEST_F(Raporttivalikko, SessionItemsAskTheTitleWithTheirCaptionAndDefault)
{
    QList<QStringList> kysytyt;
    // Stands in for the title dialog. It sets Peruttu to 0, the sign of an accepted dialog, and
    // returns a title that differs from the default, so the check on the recorded title proves
    // that the answer is passed on and not the default.
    KysyListanOtsikko.aseta([&](const QString& kuvateksti, const QString& oletus) {
        kysytyt << QStringList{kuvateksti, oletus};
        Peruttu = 0;
        return oletus + QStringLiteral(" (muokattu)");
    });
    frmLasku& lasku = avaa();
    const QString s = NykyinenIstunto;
    struct Kohta {
        const char* valikko;
        const char* kuvateksti;
        const char* oletus;
        const char* rutiini;
        QString ehto;
    };
    // The session stamp is missing from the default titles in this table and is added in the
    // checks: "Laskutuslista " becomes "Laskutuslista 13.12.2026 10:00:00 K1". The VAT rows have
    // no condition on the state, as their table has only the number to tell invoices from
    // receipts.
    const Kohta kohdat[] = {
        {"mnuLaskutuslistaNyt", "Laskutuslista nyt laskutetuista", "Laskutuslista ", "TulostaKasireskontraLista",
         "(Tila >= '1' AND Tila <= '3') AND (Istunto = '" + s + "')"},
        {"mnuKateislistaNyt", "Lista tämänkertaisista käteismyynneistä", "Käteismyyntilista ", "TulostaKateisLista",
         "(Tila = '5') AND (Istunto = '" + s + "') AND (Right([Laskunnumero],1) = 'K')"},
        {"mnuAlvLaskutetutNyt", "ALV-erittely nyt laskutetuista", "ALV-erittely, laskutetut ",
         "TulostaALVerittelyLista", "Istunto = '" + s + "' AND Right([Laskunnumero],1) <> 'K'"},
        {"mnuAlvKateisNyt", "ALV-erittely tämänkertaisista käteismyynneistä", "ALV-erittely, käteismyynnit ",
         "TulostaALVerittelyLista", "Istunto = '" + s + "' AND Right([Laskunnumero],1) = 'K'"},
        {"mnuAlv22LaskutetutNyt", "ALV-erittely nyt laskutetuista", "ALV-erittely, laskutetut ",
         "TulostaALVerittely22", "Istunto = '" + s + "' AND Right([Laskunnumero],1) <> 'K'"},
        {"mnuAlv22KateisNyt", "ALV-erittely tämänkertaisista käteismyynneistä", "ALV-erittely, käteismyynnit ",
         "TulostaALVerittely22", "Istunto = '" + s + "' AND Right([Laskunnumero],1) = 'K'"},
        {"mnuAlv170LaskutetutNyt", "ALV-erittely nyt laskutetuista", "ALV-erittely, laskutetut ",
         "TulostaALVerittely170", "Istunto = '" + s + "' AND Right([Laskunnumero],1) <> 'K'"},
        {"mnuAlv170KateisNyt", "ALV-erittely tämänkertaisista käteismyynneistä", "ALV-erittely, käteismyynnit ",
         "TulostaALVerittely170", "Istunto = '" + s + "' AND Right([Laskunnumero],1) = 'K'"},
    };
    for (const Kohta& k : kohdat) {
        SCOPED_TRACE(k.valikko);
        kutsut2.clear();
        kysytyt.clear();
        valikko(lasku, k.valikko)->choose();
        // Stops the test if the title was not asked exactly once, as the next lines index the
        // list.
        ASSERT_EQ(kysytyt.size(), 1);
        EXPECT_EQ(kysytyt[0][0], QString::fromUtf8(k.kuvateksti));
        EXPECT_EQ(kysytyt[0][1], QString::fromUtf8(k.oletus) + s);
        ASSERT_EQ(kutsut2.size(), 1);
        EXPECT_EQ(kutsut2[0].rutiini, QString::fromLatin1(k.rutiini));
        EXPECT_EQ(kutsut2[0].otsikko, QString::fromUtf8(k.oletus) + s + QStringLiteral(" (muokattu)"));
        EXPECT_EQ(kutsut2[0].ehto, k.ehto);
    }
}

TEST_F(Raporttivalikko, TheSessionStampGoesIntoTheCriterionQuoted)
{
    // An apostrophe would end the text literal in the SQL, so the criterion has to double it.
    NykyinenIstunto = QStringLiteral("O'Brien");
    EXPECT_EQ(fe_IstunnonLaskujenEhto(), "(Tila >= '1' AND Tila <= '3') AND (Istunto = 'O''Brien')");
    kirjanpito();
    // Running the query shows that the quoted stamp still parses. The result is empty because the
    // ledger's rows carry fixed stamps and none of them is this one.
    EXPECT_TRUE(numerot(QStringLiteral("Reskontra"), fe_IstunnonLaskujenEhto()).isEmpty());
}

TEST_F(Raporttivalikko, ACancelledPeriodOrTitleDialogCallsNothing)
{
    frmLasku& lasku = avaa();
    // One registration answers all three period items below. The dates are valid, so only the
    // Cancel button can be what stops them.
    jakso(QStringLiteral("1.3.2024"), QStringLiteral("31.3.2024"), false);
    valikko(lasku, "mnuLaskutuslistaJakso")->choose();
    valikko(lasku, "mnuKateislistaPaivittain")->choose();
    valikko(lasku, "mnuLaskutuslistaRuudulle")->choose();
    int kysytty = 0;
    KysyListanOtsikko.aseta([&](const QString&, const QString& oletus) {
        ++kysytty;
        // Peruttu is the only sign of cancelling here, since the hook still returns a usable
        // title. An item that looked at the title alone would go on and print.
        Peruttu = -1;
        return oletus;
    });
    valikko(lasku, "mnuLaskutuslistaNyt")->choose();
    valikko(lasku, "mnuAlvKateisNyt")->choose();
    EXPECT_EQ(kysytty, 2);
    EXPECT_TRUE(kutsut2.isEmpty());
    // The on-screen list calls no report routine, so its cancelling is seen from its form not
    // having been opened.
    EXPECT_TRUE(forms::findForm(QStringLiteral("frmRuudulle")) == nullptr);

    // Until the title dialog is there, the session items say so and call
    // nothing.
    KysyListanOtsikko.tyhjenna();
    // Has to be set before the item is chosen, because the message comes while choose() is still
    // running.
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: KysyListanOtsikko."));
    valikko(lasku, "mnuLaskutuslistaNyt")->choose();
    EXPECT_TRUE(kutsut2.isEmpty());
}

TEST_F(Raporttivalikko, TodayItemsTakeTodayWithoutADialog)
{
    frmLasku& lasku = avaa();
    // Today's date as text, used both in the title and as both ends of the period.
    const QString tanaan = vb::CStr(vb::Variant::fromDate(vb::Date()));
    valikko(lasku, "mnuLaskutuslistaTanaan")->choose();
    valikko(lasku, "mnuLaskutuslistaTanaanQy")->choose();
    ASSERT_EQ(kutsut2.size(), 2);
    EXPECT_EQ(kutsut2[0].rutiini, "TulostaKasireskontraLista");
    EXPECT_EQ(kutsut2[0].otsikko, QStringLiteral("Laskutetut ") + tanaan);
    // The same day as start and end makes a period of one day, as both ends are included.
    EXPECT_EQ(kutsut2[0].ehto, fe_LaskujenEhto(tanaan, tanaan));
    EXPECT_EQ(kutsut2[1].rutiini, "TulostaKasireskontraListaQy");
    EXPECT_EQ(kutsut2[1].otsikko, QStringLiteral("Laskutetut ") + tanaan);
    EXPECT_EQ(kutsut2[1].ehto, fe_OtsikkojenEhto(tanaan, tanaan));
    // The kind is set even though no period dialog was opened.
    EXPECT_EQ(JaksoraportinLaji, "Laskujen käsiresk");
}

TEST_F(Raporttivalikko, AnUnreadablePeriodIsReportedUnderTheItemsCallSite)
{
    frmLasku& lasku = avaa();
    // Leaves the dialog by Hide instead of pressing OK. With Peruttu at 0 the menu item takes the
    // answer as accepted and goes on with "abc" as its start date.
    forms::seams::setModalDriver(QStringLiteral("frmJakso"), [](forms::Form& f) {
        // A dialog that let text through: the handler's own report.
        Peruttu = 0;
        static_cast<frmJakso&>(f).txtAlku->setText(QStringLiteral("abc"));
        f.Hide();
    });
    valikko(lasku, "mnuKateislistaJakso")->choose();
    ASSERT_EQ(raportit.size(), 1);
    // The report names the form and the menu item, so the error is traced to the item that was
    // chosen and not to the dialog.
    EXPECT_TRUE(testtuki::raporttirivi(raportit.front()).startsWith(QStringLiteral("5138|frmLasku|mnuKateislistaJakso")))
        << testtuki::raporttirivi(raportit.front()).toStdString();
    raportit.clear();
    // The error ended the item before its routine was reached.
    EXPECT_TRUE(kutsut2.isEmpty());
}

TEST_F(Raporttivalikko, ThePeriodOnScreenShowsTheInvoicesWithTheirSum)
{
    kirjanpito();
    frmLasku& lasku = avaa();
    jakso(QStringLiteral("1.3.2024"), QStringLiteral("31.3.2024"));
    valikko(lasku, "mnuLaskutuslistaRuudulle")->choose();
    // Lets pending events run before the new form is looked up and its contents are read.
    QApplication::processEvents();
    EXPECT_EQ(jaksonKuvateksti, "Laskutuslista valitulta jaksolta ruudulle");
    EXPECT_EQ(jaksonLaji, "Laskujen käsiresk");
    auto* r = dynamic_cast<frmRuudulle*>(forms::findForm(QStringLiteral("frmRuudulle")));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->caption(), "Tuloste ruudulle");
    forms::DataGrid& grid = *r->grdRuudulle;
    // Must hold before column 3 and its sum label are used.
    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.Columns(3).caption(), "Laskutettu");
    // The sum of documents 1, 2, 3 and 8: 100 + 200 + 300 + 80. Document 8 counts because the
    // ledger date decides; 7, with its 70, stays out for the same reason.
    EXPECT_EQ(r->lblSumma(3)->caption(), "680,00");
    jet::Recordset rs = r->datRuudulle->Recordset();
    // A DAO recordset may count only the rows visited so far, so the last one is visited before
    // RecordCount is read.
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 4);
    // The pointer must be back to normal once the list is on screen.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("valikot")); !k.isEmpty())
        forms::seams::screenshot(forms::MdiForm::current(), k + QStringLiteral("ruudulle.png"));
}

TEST_F(Raporttivalikko, PostalLabelsOfASessionWithoutDocumentsSayNothingToPrint)
{
    kirjanpito();
    // A stamp that no ledger row carries, so the session has nothing to print although the ledger
    // is full.
    NykyinenIstunto = QStringLiteral("14.12.2026 9:00:00 K1");
    int kysytty = 0;
    KysyTarrojenKohde.aseta([&] {
        ++kysytty;
        return TarrojenKohde{};
    });
    frmLasku& lasku = avaa();
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa"));
    valikko(lasku, "mnuPostitustarratIstunto")->choose();
    // The documents are looked for before the target is asked, so the user isn't asked where to
    // print nothing.
    EXPECT_EQ(kysytty, 0);
}

TEST_F(Raporttivalikko, PostalLabelsGoToThePortWithTheLedgerNamesAndAddresses)
{
    kirjanpito();
    const QString polku = tilapaisKansio() + QStringLiteral("lpt1.txt");
    // Sends what is written to LPT1: to a file in the temporary folder, where the test can read it
    // back.
    printer::setPortPath(QStringLiteral("LPT1:"), polku);
    KysyTarrojenKohde.aseta([] {
        // Labels for the matrix printer are written to a port, so the target names a port and the
        // lines per label but no printer or sheet layout.
        TarrojenKohde k;
        k.matriisille = true;
        k.portti = QStringLiteral("LPT1:");
        k.riveja = QStringLiteral("5,6");
        return k;
    });
    frmLasku& lasku = avaa();
    valikko(lasku, "mnuPostitustarratIstunto")->choose();
    // The port gets text in code page 850, which must be decoded before "Lisä" can be compared.
    // Each line ends in CR LF, so 12 lines split into 13 parts, the last one empty.
    const QStringList rivit = vb::decode(lueTiedosto(polku), vb::CodePage::Oem850).split(QStringLiteral("\r\n"));
    // Two documents of this session, a label of six lines each ("5,6" rounds).
    ASSERT_EQ(rivit.size(), 2 * 6 + 1);
    EXPECT_EQ(rivit.mid(0, 4), QStringList({"Jokela", "Lisä Jokela", "Katu 10", "00100 HELSINKI"}));
    // The second label begins at index 6, after four lines of name and address and two to fill the
    // label. Kallio is receipt 11K: the session's labels take receipts as well as invoices.
    EXPECT_EQ(rivit[6], "Kallio");
    EXPECT_EQ(Peruttu, 0);
}

TEST_F(Raporttivalikko, PostalLabelsOfAPeriodTakeItsInvoicesOnSheets)
{
    kirjanpito();
    // Without matriisille the target is a printer with a sheet layout, here 2 labels across and 8
    // down.
    KysyTarrojenKohde.aseta([] {
        TarrojenKohde k;
        k.tulostin = printer::Printer().DeviceName();
        k.rinnan = QStringLiteral("2");
        k.allekkain = QStringLiteral("8");
        return k;
    });
    frmLasku& lasku = avaa();
    const QString tanaan = vb::CStr(vb::Variant::fromDate(vb::Date()));
    // Written out instead of using jakso(), because the dialog's starting values are checked
    // before they are overwritten: today at both ends, no title and an empty report kind. The
    // captured date is a local that lives until choose() has returned.
    forms::seams::setModalDriver(QStringLiteral("frmJakso"), [&](forms::Form& f) {
        auto& d = static_cast<frmJakso&>(f);
        EXPECT_EQ(d.caption(), "Postitustarrat valitulta jaksolta");
        EXPECT_EQ(d.txtAlku->text(), tanaan);
        EXPECT_EQ(d.txtLoppu->text(), tanaan);
        EXPECT_EQ(d.txtOtsikko->text(), QString());
        EXPECT_EQ(JaksoraportinLaji, QString());
        d.txtAlku->setText(QStringLiteral("1.3.2024"));
        d.txtLoppu->setText(QStringLiteral("31.3.2024"));
        d.cmdOK->press();
    });
    valikko(lasku, "mnuPostitustarratJakso")->choose();
    QStringList tekstit;
    // The recording holds other operations besides text, so the printed strings are picked out
    // first.
    for (const printer::RecordedOp& op : printer::Printer().recorded())
        if (op.kind == printer::RecordedOp::Text)
            tekstit << op.text;
    // Hovi is in by its ledger date of 10 March, though its header says April. "Katu 8" shows that
    // the address is printed along with the name.
    for (const char* nimi : {"Aalto", "Berg", "Castrén", "Hovi", "Katu 8"})
        EXPECT_TRUE(tekstit.contains(QString::fromUtf8(nimi))) << nimi;
    // Each is out for its own reason: Dahl falls on 1 April, Eklund and Fors are receipts, Grön is
    // in February by the ledger and Jokela belongs to December.
    for (const char* nimi : {"Dahl", "Eklund", "Fors", "Grön", "Jokela"})
        EXPECT_FALSE(tekstit.contains(QString::fromUtf8(nimi))) << nimi;
}

TEST_F(Raporttivalikko, TheMenusHoldTheReportTreeAroundTheEntriesAlreadyThere)
{
    frmLasku& lasku = avaa();
    // Turns a submenu into a list of its visible entries in order, with "-" for a separator. The
    // texts keep their & marks, so a moved access key fails the comparison just as a moved entry
    // does.
    const auto alavalikot = [&](forms::MenuItem* m) {
        QStringList s;
        for (QAction* a : m->action()->menu()->actions())
            if (a->isVisible())
                s << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return s;
    };
    const QStringList tulosta = alavalikot(lasku.mnuTulosta);
    EXPECT_EQ(tulosta, QStringList({"&Lasku/kuitti/tilaus/lähete", "&Omalomake...", "-", "&ALV-erittelylista",
                                    "La&skutuslista", "&Käteismyyntilista", "Postit&ustarrat", "-",
                                    "Laskutus&päiväkirja...", "Laskutuspäiväkirja &bruttosummin...",
                                    "Laskutuspäiväkirja t&ileittäin...", "&Tilauskanta...", "L&ähetekanta...",
                                    "Asiakkaan viimeaikaiset ostot..."}))
        << tulosta.join(u'|').toStdString();
    EXPECT_EQ(alavalikot(valikko(lasku, "mnuAlv")),
              QStringList({"&Laskutetuista", "&Käteismyynnistä", "&Määritä leveydet...", "-", "&Verokanta 22%",
                           "&Verokanta 17% ja 0%"}));
    // The three VAT branches offer the same two choices. Those for receipts, checked next, differ
    // in the wording of the first.
    for (const char* alv : {"mnuAlvLaskutetut", "mnuAlv22Laskutetut", "mnuAlv170Laskutetut"})
        EXPECT_EQ(alavalikot(valikko(lasku, alv)), QStringList({"&Nyt laskutetuista", "Valitulta &jaksolta..."}));
    for (const char* alv : {"mnuAlvKateis", "mnuAlv22Kateis", "mnuAlv170Kateis"})
        EXPECT_EQ(alavalikot(valikko(lasku, alv)), QStringList({"&Nyt kirjoitetuista", "Valitulta &jaksolta..."}));
    EXPECT_EQ(alavalikot(valikko(lasku, "mnuLaskutuslista")),
              QStringList({"&Nyt laskutetuista", "&Tänään laskutetuista", "Valitulta &jaksolta...",
                           "Valitulta jaksolta &ruudulle...", "Tä&nään laskutetuista (viitteemme)",
                           "Valitulta j&aksolta (viitteemme)"}));
    EXPECT_EQ(alavalikot(valikko(lasku, "mnuKateislista")),
              QStringList({"&Nyt kirjoitetuista", "Valitulta &jaksolta...", "&Päivittäin jaksolta..."}));
    EXPECT_EQ(alavalikot(valikko(lasku, "mnuPostitustarrat")),
              QStringList({"Tämän istunnon laskutetuista", "Valitulta jaksolta"}));
    EXPECT_EQ(alavalikot(lasku.mnuTilasto),
              QStringList({"Katelaskelmien m&ääritykset...", "-", "&Myynti tuotteittain...",
                           "&Katelaskelma tuotteittain...", "&Asiakkaan viimeaikaiset ostot...",
                           "Asiakkaan ostot &tuotteittain...", "A&siakkaan kate tuotteittain...",
                           "T&uotteen myynti asiakkaittain...", "M&yyjän myynti tuotteittain...",
                           "Kat&elaskelma myyjittäin...", "Myyjän myynti &laskuittain...", "Asiakasy&hteenveto...",
                           "Tu&nnuksen tuoterivit...", "Su&oritukset myyjittäin...", "Kyselytilastot (S&QL)"}));

    // Pictures are taken only when a folder for them is given; the checks above don't depend on
    // it.
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("valikot")); !k.isEmpty()) {
        for (forms::MenuItem* m : {lasku.mnuTulosta, lasku.mnuTilasto, valikko(lasku, "mnuAlv"),
                                   valikko(lasku, "mnuLaskutuslista")}) {
            QMenu* avattu = m->action()->menu();
            // The menu is opened for its picture and hidden again before the next one.
            avattu->popup(QPoint(0, 0));
            forms::seams::screenshot(avattu, k + m->name() + QStringLiteral(".png"));
            avattu->hide();
        }
    }
}

TEST_F(Raporttivalikko, EntriesThatOnlyReachARoutineSayWhileItIsNotThere)
{
    frmLasku& lasku = avaa();
    struct Kohta {
        const char* valikko;
        const char* koukku;
    };
    // Pairs each item with the hook it calls, whose name appears in the message. Two items, one in
    // the print menu and one in the statistics menu, share AsiakkaanViimeaikaisetOstot.
    const Kohta kohdat[] = {
        {"mnuAlvLeveydet", "NaytaALVleveydet"},
        {"mnuTulostaPaivakirjaBrutto", "LaskutuspaivakirjaKuunBrutto"},
        {"mnuTulostaPaivakirjaTileittain", "LaskutuspaivakirjaTileittain"},
        {"mnuTulostaAsViimeaikaiset", "AsiakkaanViimeaikaisetOstot"},
        {"mnuTilastoAsViimeaikaiset", "AsiakkaanViimeaikaisetOstot"},
        {"mnuTilastoAsTuotteittain", "AsiakkaanOstotTuotteittain"},
        {"mnuTilastoAsKate", "AsiakkaanKateTuotteittain"},
        {"mnuTilastoTuAsiakkaittain", "TuotteenMyyntiAsiakkaittain"},
        {"mnuTilastoMyyjaTuotteittain", "MyyjanMyyntiTuotteittain"},
        {"mnuTilastoKateMyyjittain", "KatelaskelmaMyyjittain"},
        {"mnuTilastoMyyjaLaskuittain", "MyyjanMyyntiLaskuittain"},
        {"mnuTilastoAsYv", "Asiakasyhteenveto"},
        {"mnuTilastoTunnusRivit", "AutoHistoriaTilasto"},
        {"mnuTilastoSuorituksetMyyjittain", "SuorituksetMyyjittain"},
    };
    for (const Kohta& k : kohdat) {
        SCOPED_TRACE(k.valikko);
        forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: ") + QString::fromLatin1(k.koukku)
                                    + u'.');
        valikko(lasku, k.valikko)->choose();
    }
    // Nothing may be left waiting: each item must have shown its own message, not just have done
    // nothing.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    int kutsuttu = 0;
    // With a routine set in the hook, the same item calls it, and the message expected in the loop
    // no longer comes.
    Asiakasyhteenveto.aseta([&] { ++kutsuttu; });
    valikko(lasku, "mnuTilastoAsYv")->choose();
    EXPECT_EQ(kutsuttu, 1);

    // The stored queries still reach their hook with the number after the
    // menus were rebuilt.
    QList<int> kyselyt;
    NaytaSQLtilasto.aseta([&](int n) { kyselyt << n; });
    AlustaLaskuvalikot(lasku);
    // Must hold before item 3 is taken from the control array.
    ASSERT_GE(lasku.mnuSQLKysely.count(), 3);
    lasku.mnuSQLKysely(3)->choose();
    // Exactly one call with the item's own number: building the menus again must not connect an
    // item twice.
    EXPECT_EQ(kyselyt, QList<int>({3}));
}

} // namespace
