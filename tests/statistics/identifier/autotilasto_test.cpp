// The identifier rows report: the dialog's controls and state file, the
// date check, the join on the chosen header field, the numeric order and
// the two outputs.

#include "statistics/identifier/autotilasto.h"

#include "../tilastotesti.h"
#include "platform/forms/msgbox.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/files.h"
#include "statistics/identifier/frmAutoHistoria.h"
#include "statistics/summary/asiakasyhteenveto.h"
#include "support/pdfapu.h"
#include "support/ruudunsummat.h"

using namespace kolvek;

namespace {

// Drives the identifier report from its dialog to its output and checks which invoice rows come
// out, in what order and with what sums. A test adds invoices to the invoicing database, registers
// a driver that fills in the dialog with the chosen values, and then calls the report, which shows
// the dialog and so runs the driver. Paper output is read back from the printer's recording,
// screen output from the sums of the grid. The defaults here give a run for the year 2005 to the
// screen, so a test sets just the values it is about.
struct Valinta {
    QString alku = QStringLiteral("1.1.2005");
    QString loppu = QStringLiteral("31.12.2005");
    QString tunnus = QStringLiteral("ABC-123");
    QString kentta = QStringLiteral("optViitteenne");
    QString jarjestys = QStringLiteral("optAsc");
    QString tulostus = QStringLiteral("optRuudulle");
};

class Tunnusrivit : public testtuki::TilastoTesti {
protected:
    // Returns the printed texts in the order they were recorded, leaving out other kinds of
    // operation. The recording belongs to the shared printer object, so a test that prints more
    // than once clears it before each run; otherwise the rows of the earlier report would be
    // counted again.
    static QStringList painetut()
    {
        QStringList t;
        for (const auto& op : printer::Printer().recorded())
            if (op.kind == printer::RecordedOp::Text)
                t << op.text;
        return t;
    }
    // Adds an invoice header and one product row, tied together by Laskuntunniste. The same value
    // is also written as the row's Laskunnumero, so the tests can recognise an invoice by its
    // number in the output. The quantity is fixed at 1 and the gross amount at 12.4, which the
    // expected sums build on.
    void lisaaLaskuTunnuksin(const QString& tunniste, const QString& paiva, const QString& viitteenne,
                             const QString& viitteemme, const QString& toimitusasno)
    {
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        k.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Päivämäärä, Viitteenne, Viitteemme, "
                                 "Toimitusasno) VALUES (?, ?, ?, ?, ?)"),
                  {tunniste, paiva, viitteenne, viitteemme, toimitusasno});
        k.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Päivämäärä, Tuotenumero, "
                                 "Nimike, Määrä, [brutto mk]) VALUES (?, ?, ?, 'P1', 'Kynä', 1, 12.4)"),
                  {tunniste, tunniste, paiva});
        k.Close();
    }
    // Must be called before the report, since the driver runs while the modal dialog is being
    // shown. The choices are captured by value because the lambda outlives this call. The option
    // buttons are found by control name, so the strings in Valinta have to match the names in the
    // form.
    static void ohjaa(Valinta v)
    {
        forms::seams::setModalDriver(QStringLiteral("frmAutoHistoria"), [v](forms::Form& f) {
            auto& d = static_cast<frmAutoHistoria&>(f);
            d.txtAlku->setText(v.alku);
            d.txtLoppu->setText(v.loppu);
            d.txtTunnus->setText(v.tunnus);
            d.txtOtsikko->setText(QStringLiteral("Auton ABC-123 historia"));
            for (const QString& n : {v.kentta, v.jarjestys, v.tulostus})
                static_cast<forms::OptionButton*>(d.control(n))->setValue(true);
            d.cmdOK->press();
        });
    }
};

TEST_F(Tunnusrivit, TheDialogHasItsControlsAndDefaultsAndKeepsItsStateInAutohistOma)
{
    frmAutoHistoria& d = forms::get<frmAutoHistoria>();
    d.Show();
    EXPECT_EQ(d.caption(), QStringLiteral("Tunnuksen tuoterivit -tilasto"));
    EXPECT_TRUE(d.optViitteenne->value());
    EXPECT_TRUE(d.optDesc->value());
    EXPECT_TRUE(d.optRuudulle->value());
    const struct {
        QString saatu;
        const char* teksti;
    } tekstit[] = {
        {d.lblAlku->caption(), "&Alkaen päivästä"},      {d.lblAlkuEsim->caption(), "esim. 1.5.2002"},
        {d.lblLoppu->caption(), "päätt&yen päivään"},    {d.lblLoppuEsim->caption(), "esim. 31.5.2002"},
        {d.lblTunnus->caption(), "T&unnus on"},          {d.fraKentta->caption(), "Tunnus on kentässä"},
        {d.optViitteenne->caption(), "Viittee&nne"},     {d.optViitteemme->caption(), "Viittee&mme"},
        {d.optToimAsno->caption(), "&Toimitusasiakasnumero"}, {d.fraJarjestys->caption(), "Tapahtumien järjestys"},
        {d.optAsc->caption(), "&vanhimmasta uusimpaan"}, {d.optDesc->caption(), "uu&simmasta vanhimpaan"},
        {d.fraTulostetaan->caption(), "Tulostetaan"},    {d.optRuudulle->caption(), "&ruudulle"},
        {d.optPaperille->caption(), "pap&erille"},       {d.lblOtsikko->caption(), "Otsikko"},
        {d.cmdOK->caption(), "&OK"},                     {d.cmdPeruuta->caption(), "&Peruuta"},
    };
    for (const auto& t : tekstit)
        EXPECT_EQ(t.saatu, QString::fromUtf8(t.teksti));
    EXPECT_TRUE(d.cmdOK->isDefault());
    EXPECT_TRUE(d.cmdPeruuta->isCancel());
    forms::seams::screenshot(
        &d, testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i51frmAutoHistoria.png")));

    // "&OK" saves before the date check; the dialog stays open.
    d.txtTunnus->setText(QStringLiteral("XYZ"));
    d.optToimAsno->setValue(true);
    // The empty start date makes the date check fail after the identifier and the field choice
    // have been changed, so the test can see that those two are saved even though OK is refused.
    d.txtAlku->setText(QString());
    forms::seams::expectMessage(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
    d.cmdOK->press();
    EXPECT_TRUE(d.isVisible());
    // Checked before the form is unloaded, because unloading writes the state as well and would
    // hide a missing save on OK.
    EXPECT_TRUE(vb::fileExists(d.tilatiedosto()));
    forms::Unload(&d);
    frmAutoHistoria& uusi = forms::get<frmAutoHistoria>();
    forms::Load(uusi);
    EXPECT_EQ(uusi.txtTunnus->text(), QStringLiteral("XYZ"));
    EXPECT_TRUE(uusi.optToimAsno->value());
    // Unloading saves too.
    uusi.txtTunnus->setText(QStringLiteral("ABC"));
    forms::Unload(&uusi);
    forms::Load(forms::get<frmAutoHistoria>());
    EXPECT_EQ(forms::get<frmAutoHistoria>().txtTunnus->text(), QStringLiteral("ABC"));
}

TEST_F(Tunnusrivit, RowsOfTheInvoicesCarryingTheIdentifierInTheChosenFieldInNumericOrder)
{
    const QString p = QStringLiteral("15.3.2005");
    // Each invoice covers one condition: 9 and 10 differ in order as text and as numbers, 9 also
    // has an apostrophe in Viitteemme and another customer number, 11 has the identifier in lower
    // case, 12 falls outside the period, and 13 holds a literal asterisk.
    lisaaLaskuTunnuksin(QStringLiteral("10"), p, QStringLiteral("ABC-123"), QStringLiteral("MM"), QStringLiteral("7"));
    lisaaLaskuTunnuksin(QStringLiteral("9"), p, QStringLiteral("ABC-123"), QStringLiteral("O'Neil"),
                        QStringLiteral("8"));
    lisaaLaskuTunnuksin(QStringLiteral("11"), p, QStringLiteral("abc-123"), QStringLiteral("MM"), QStringLiteral("7"));
    lisaaLaskuTunnuksin(QStringLiteral("12"), QStringLiteral("1.1.2006"), QStringLiteral("ABC-123"),
                        QStringLiteral("MM"), QStringLiteral("7"));
    lisaaLaskuTunnuksin(QStringLiteral("13"), p, QStringLiteral("ABC-*"), QStringLiteral("MM"), QStringLiteral("7"));

    // In numeric order 9 comes before 10 and 11, whereas text order would put it last. ABC-* finds
    // just invoice 13, so the asterisk is compared as a character and not as a wildcard. Customer
    // number 7 is on 10, 11, 12 and 13, but 12 is dated 2006 and drops out, which leaves 13, 11,
    // 10 in descending order.
    const struct {
        const char* kentta;
        const char* tunnus;
        const char* jarjestys;
        QStringList odotettu;
    } tapaukset[] = {
        // The database's text comparison ignores case.
        {"optViitteenne", "ABC-123", "optAsc", {"9", "10", "11"}},
        {"optViitteenne", "ABC-123", "optDesc", {"11", "10", "9"}},
        {"optViitteenne", "ABC-*", "optAsc", {"13"}},
        {"optViitteemme", "O'Neil", "optAsc", {"9"}},
        {"optToimAsno", "7", "optDesc", {"13", "11", "10"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tunnus);
        Valinta v;
        v.kentta = QString::fromUtf8(t.kentta);
        v.tunnus = QString::fromUtf8(t.tunnus);
        v.jarjestys = QString::fromUtf8(t.jarjestys);
        v.tulostus = QStringLiteral("optPaperille");
        printer::Printer().clearRecording();
        ohjaa(v);
        AutoHistoriaTilastoNyt();
        // Keeps only texts that are exactly one of the invoice numbers. Invoice 12 is in the list
        // as well, so a row from outside the period would show up as a failure.
        QStringList lsnot;
        for (const QString& teksti : painetut())
            if (QStringList({"9", "10", "11", "12", "13"}).contains(teksti))
                lsnot << teksti;
        EXPECT_EQ(lsnot, t.odotettu);
        EXPECT_TRUE(raportit.nakemattomat().isEmpty());
    }
}

// A field left empty is stored Null by invoice entry and was stored as the
// empty text by the text import: an empty identifier finds both.
TEST_F(Tunnusrivit, AnEmptyIdentifierFindsTheInvoicesWhoseFieldIsEmptyWhicheverWayItWasStored)
{
    const QString p = QStringLiteral("15.3.2005");
    lisaaLaskuTunnuksin(QStringLiteral("21"), p, QStringLiteral("ABC-123"), QStringLiteral("MM"), QStringLiteral("7"));
    lisaaLaskuTunnuksin(QStringLiteral("22"), p, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("7"));
    lisaaLaskuTunnuksin(QStringLiteral("23"), p, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("7"));
    {
        // Invoices 22 and 23 are given their empty fields by literal SQL, one as Null and one as
        // the empty text, so the case does not depend on how an empty parameter is stored.
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        k.Execute(QStringLiteral("UPDATE Laskuotsikot SET Viitteenne = Null, Viitteemme = Null "
                                 "WHERE Laskuntunniste = '22'"));
        k.Execute(QStringLiteral("UPDATE Laskuotsikot SET Viitteenne = '', Viitteemme = '' "
                                 "WHERE Laskuntunniste = '23'"));
        k.Close();
    }
    for (const char* kentta : {"optViitteenne", "optViitteemme"}) {
        SCOPED_TRACE(kentta);
        Valinta v;
        v.kentta = QString::fromLatin1(kentta);
        v.tunnus = QString();
        v.tulostus = QStringLiteral("optPaperille");
        printer::Printer().clearRecording();
        ohjaa(v);
        AutoHistoriaTilastoNyt();
        QStringList lsnot;
        for (const QString& teksti : painetut())
            if (QStringList({"21", "22", "23"}).contains(teksti))
                lsnot << teksti;
        // Invoice 21 has both fields filled in and must stay out: an empty identifier is a
        // condition of its own and does not mean that the filter is left off.
        EXPECT_EQ(lsnot, (QStringList{"22", "23"}));
        EXPECT_TRUE(raportit.nakemattomat().isEmpty());
    }
}

TEST_F(Tunnusrivit, TheScreenSumsTheQuantityAndTheAmountsButNotThePriceOrThePercentages)
{
    const QString p = QStringLiteral("15.3.2005");
    lisaaLaskuTunnuksin(QStringLiteral("1"), p, QStringLiteral("ABC-123"), QString(), QString());
    lisaaLaskuTunnuksin(QStringLiteral("2"), p, QStringLiteral("ABC-123"), QString(), QString());
    // Each row: one piece at 12,50, 20 % off, 24 % VAT.
    jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
    // There is no WHERE, so both rows get the same values. The gross amount is left at the 12.4
    // from the insert, which agrees with net 10 plus VAT 2.4.
    k.Execute(QStringLiteral("UPDATE Tuoterivit SET [a-hinta] = 12.5, [yhteensä mk] = 12.5, [ale %] = 20, "
                             "[ale mk] = 2.5, [netto mk] = 10, [alv %] = 24, [alv mk] = 2.4"));
    k.Close();
    ohjaa(Valinta());
    AutoHistoriaTilastoNyt();
    // Istunto Laskuntunniste Laskunnumero Päivämäärä Asiakasnumero Tuotenumero Tuoteryhmä Nimike Määrä
    // Yksikkö a-hinta yhteensä [ale %] ale netto [alv %] [alv mk] brutto kp-tili Järjestys
    EXPECT_EQ(testtuki::ruudunSummat(), QStringList({"", "", "", "", "", "", "", "", "2,00", "", "", "25,00", "",
                                                     "5,00", "20,00", "", "4,80", "24,80", "", ""}));
    forms::seams::screenshot(forms::findForm(QStringLiteral("frmRuudulle")),
                             testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("tunnusrivit-summat.png")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tunnusrivit, NoMatchingRowGivesTheOutputsMessageAndCancelEndsWithoutReport)
{
    Valinta v;
    v.tunnus = QStringLiteral("ei ole");
    ohjaa(v);
    // The message has to be expected before the report runs, as it comes up during the call.
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    AutoHistoriaTilastoNyt();
    // With no rows the screen form must not be left open behind the message.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);

    forms::seams::setModalDriver(QStringLiteral("frmAutoHistoria"), [](forms::Form& f) {
        static_cast<frmAutoHistoria&>(f).cmdPeruuta->press();
    });
    AutoHistoriaTilastoNyt();
    // The count covers the whole test: the one box is the message of the first run, so cancelling
    // added none.
    EXPECT_TRUE(forms::seams::shownBoxes().size() == 1);
}

TEST_F(Tunnusrivit, ThePaperLayoutPrintsTheSevenColumnsUnderTheTitle)
{
    const QString p = QStringLiteral("15.3.2005");
    // Three invoices of 12.4 give the 37,20 looked for among the printed texts below.
    for (int i = 1; i <= 3; ++i)
        lisaaLaskuTunnuksin(QString::number(i), p, QStringLiteral("ABC-123"), QStringLiteral("MM"),
                            QStringLiteral("7"));
    Valinta v;
    v.tulostus = QStringLiteral("optPaperille");
    printer::Printer().clearRecording();
    ohjaa(v);
    AutoHistoriaTilastoNyt();
    const QStringList tekstit = painetut();
    for (const char* t : {"Auton ABC-123 historia", "Lsno", "Pvm", "Asno", "Tnro", "Nimike", "Määrä", "Summa", "Kynä",
                          "37,20"})
        EXPECT_TRUE(tekstit.contains(QString::fromUtf8(t))) << t;
    // The product group is not one of the seven columns on paper, so its heading must be absent.
    EXPECT_FALSE(tekstit.contains(QStringLiteral("Ryhmä")));
    // The page image is made only where pdftoppm is installed. Elsewhere the test still checks the
    // recorded texts.
    if (pdfapu::pdftoppmLoytyy()) {
        EXPECT_FALSE(pdfapu::renderoi(printer::Printer().lastOutputFile(), 1, 80,
            testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i51tunnusrivit.png")))
                         .isNull());
    }
}

TEST_F(Tunnusrivit, AReducedRightsUserIsRefusedAndTheMenuItemOpensTheDialog)
{
    // With both values at zero the report must return before showing the dialog, so the driver
    // registered below is never run and the list of modal shows stays empty.
    Kayttooikeus = 0;
    TilastotSallittu = 0;
    ohjaa(Valinta());
    AutoHistoriaTilastoNyt();
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
    // TilastotSallittu stays at zero, so this value alone is enough to open the dialog.
    Kayttooikeus = -1;
    se_KytkeYhteenvetotilastot();
    // The dialog is cancelled at once, since only its opening is of interest here.
    forms::seams::setModalDriver(QStringLiteral("frmAutoHistoria"), [](forms::Form& f) {
        static_cast<frmAutoHistoria&>(f).cmdPeruuta->press();
    });
    kolvek::AutoHistoriaTilasto();
    EXPECT_EQ(forms::seams::modalShows(), QStringList({"frmAutoHistoria"}));
}

} // namespace
