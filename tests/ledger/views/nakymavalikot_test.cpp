// The menus of the one-customer and overdue windows: the trees of their
// table, the items that differ from the main window's (one payment on the
// row, the deletion refreshing by the window's key, the search word), the
// one-customer window's double click, and the windows' pictures.

#include "ledger/views/nakymavalikot.h"

#include "ledger/dialogs/frmKysyAsno.h"
#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/payments/frmKirjaaSuoritus.h"
#include "ledger/views/frmAsAvoimet.h"
#include "ledger/views/frmEraantyneetLaskut.h"
#include "ledger/views/nakymatesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/application.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

using namespace kolvek;
using testtuki::asiakkaanAvoimet;
using testtuki::valikkopuu;
using testtuki::ylimmatValikot;

namespace {

// The expected text of menus that both windows share, in the form valikkopuu gives: name=caption,
// items parted by " | ", a submenu's items in square brackets and a separator line as "-". The
// captions keep their & marks, so a changed access key fails too.
const char* const Vaiheet = "mnuTyovaiheAsiakaskortisto=&Asiakaskortisto | mnuTyovaiheTuotekortisto=&Tuotekortisto | "
                            "mnuTyovaiheLaskunsyotto=&Laskunsyöttö | mnuTyovaihePika=&Pikakortisto["
                            "mnuPikakortistoTasta=&Tästä laskutustietokannasta... | "
                            "mnuPikakortistoValitusta=&Valitusta tietokannasta...]";
const char* const Ohjeet = "mnuOhjeAihe=Tästä &aiheesta | mnuOhjeSisallys=&Sisällys | "
                           "mnuOhjeEtsi=&Etsi ohje aiheesta... | mnuOhjeOhje=&Ohjeen käyttö | - | "
                           "mnuOhjeTietoja=&Tietoja Kolvek Laskutuksesta...";

// Each test starts from three overdue rows: R1 of invoice L1 for customer 1001, and R2 and R3 of
// invoice L2 for customer 1002. The tests open the windows the way the program does, choose menu
// items, and put lambdas in the program's hooks to record the arguments or change the database.
// Whether a window was rebuilt is told from the address of its form, so a test fetches the form
// again after an action that rebuilds it.
class Nakymavalikot : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        // Overdue on the ledger's today 15.3.2025.
        rivi("L1", "R1", "Aalto Oy", "1001", "11", "1.2.2025");
        // Two rows share one invoice and customer, so tests can tell an action on the row from one
        // on the whole invoice. R3 is also a target that a search by invoice or customer alone
        // could miss.
        rivi("L2", "R2", "Berg Ab", "1002", "12", "1.3.2025");
        rivi("L2", "R3", "Berg Ab", "1002", "12", "1.3.2025");
    }

    void TearDown() override
    {
        // findForm gives null for a window the test did not open, and that one is skipped. The
        // views are unloaded before the base fixture is taken down.
        for (const char* nimi : {"frmAsAvoimet", "frmEraantyneetLaskut"})
            if (forms::Form* f = forms::findForm(QString::fromLatin1(nimi)))
                forms::Unload(f);
        AvoimetTesti::TearDown();
    }

    // Adds one ledger row straight to the database, through a connection of its own that is closed
    // at once. The rows differ in their identifiers, customer, number and due date; the state '1',
    // the invoice date 1.1.2025 and both sums of 100 are fixed. Rows must be in place before a
    // window is opened, since the window's list is read from the database.
    void rivi(const char* lasku, const char* tunniste, const char* nimi, const char* asno, const char* numero,
              const char* erapaiva)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, [Asiakkaan nimi], "
                                     "Asiakasnumero, Laskunnumero, [Laskun pvm], [Eräpäivä], [Laskutettu mk], "
                                     "[Avoinna mk]) VALUES (?, ?, '1', ?, ?, ?, '1.1.2025', ?, 100, 100)"),
                      {QString::fromUtf8(lasku), QString::fromUtf8(tunniste), QString::fromUtf8(nimi),
                       QString::fromUtf8(asno), QString::fromUtf8(numero), QString::fromUtf8(erapaiva)});
        kanta.Close();
    }

    // Goes through the program's own opening routine and then fetches the form. The reference
    // holds until something rebuilds the window; after that it must be fetched again.
    static frmEraantyneetLaskut& eraantyneet()
    {
        NaytaEraantyneetLaskut();
        return forms::get<frmEraantyneetLaskut>();
    }

    // Reads the field from the data control's current row, so the result depends on where the
    // recordset stands at the time of the call.
    static QString arvo(forms::DataControl& data, const char* kentta)
    {
        return data.Recordset()(QString::fromUtf8(kentta)).Value().toStringOr();
    }

    // Saves a picture of the window when the test run gives a picture folder; with an empty folder
    // name nothing is written. The picture is not compared with anything.
    static void kuva(forms::Form& w, const char* nimi)
    {
        if (const QString kansio = testtuki::kuvaKansio(QStringLiteral("avoimet")); !kansio.isEmpty())
            w.grab().save(kansio + QString::fromLatin1(nimi));
    }
};

TEST_F(Nakymavalikot, TheOneCustomersWindowHasTheMenusOfItsTable)
{
    nayta();
    frmAsAvoimet& w = asiakkaanAvoimet(QStringLiteral("1002"));
    kuva(w, "frmAsAvoimet.png");
    EXPECT_EQ(ylimmatValikot(w), QStringList({"&Tiedosto", "&Muokkaa", "T&ulosta", "Työ&vaihe", "&Yritys", "&Ikkuna",
                                       "&Ohje"}));
    EXPECT_EQ(valikkopuu(*w.mnuTiedosto), QStringLiteral("mnuTiedostoLopeta=&Lopeta"));
    EXPECT_EQ(valikkopuu(*w.mnuMuokkaa),
              QStringLiteral("mnuEtsi=&Etsi ... | mnuAakkosta=&Järjestä ... | mnuEurolaskin=E&urolaskin... | - | "
                             "mnuKopioiLeikepoydalle=&Kopioi leikepöydälle | - | "
                             "mnuNaytaKaikkiSarat=&Näytä kaikki sarat"));
    EXPECT_EQ(valikkopuu(*w.mnuTulosta),
              QStringLiteral("mnuTulostaLuettelo=&Luettelo | mnuTulostaMuistutus=Asiakkaan &maksumuistutus | "
                             "mnuTulostaTiliote=Asiakkaan &tiliote"));
    EXPECT_EQ(valikkopuu(*w.mnuTyovaihe), QString::fromUtf8(Vaiheet));
    EXPECT_EQ(valikkopuu(*w.mnuYritys),
              QStringLiteral("mnuYritysVaihdaTietokanta=Vaihda &tietokanta | mnuYritysVaihdaYritys=Vaihda &yritys"));
    EXPECT_EQ(valikkopuu(*w.mnuIkkuna), QStringLiteral("mnuIkkunaLimittain=&Limittäin | mnuIkkunaVierekkain=&Vierekkäin | "
                                                "mnuIkkunaJarjesta=&Järjestä kuvakkeet"));
    EXPECT_EQ(valikkopuu(*w.mnuOhje), QString::fromUtf8(Ohjeet));
    // These two menus are in the window's menu table, and so in the list of top menus above, but
    // are hidden from the user.
    EXPECT_FALSE(w.mnuTyovaihe->visible());
    EXPECT_FALSE(w.mnuYritys->visible());
}

TEST_F(Nakymavalikot, TheOverdueWindowHasTheMenusOfItsTable)
{
    frmEraantyneetLaskut& w = eraantyneet();
    kuva(w, "frmEraantyneetLaskut.png");
    EXPECT_EQ(ylimmatValikot(w), QStringList({"&Tiedosto", "&Muokkaa", "T&ulosta", "&Näytä", "Työ&vaihe", "&Yritys",
                                       "&Ikkuna", "&Ohje"}));
    // Here K is the access key of Korjaa tapahtumaa, and copying uses L; in the one-customer
    // window, which has no such item, copying has K.
    EXPECT_EQ(valikkopuu(*w.mnuMuokkaa),
              QStringLiteral("mnuEtsi=&Etsi ... | mnuAakkosta=&Järjestä ... | mnuEurolaskin=E&urolaskin... | - | "
                             "mnuKopioiLeikepoydalle=Kopioi &leikepöydälle | - | "
                             "mnuMuokkaaKirjaaSuoritus=Kirjaa &suoritus... | "
                             "mnuMuokkaaKorjaaTapahtumaa=&Korjaa tapahtumaa... | "
                             "mnuMuokkaaPoistaLasku=P&oista koko lasku... | - | "
                             "mnuNaytaKaikkiSarat=&Näytä kaikki sarat"));
    EXPECT_EQ(valikkopuu(*w.mnuTulosta),
              QStringLiteral("mnuTulostaLuettelo=&Luettelo | mnuTulostaMuistutus=Asiakkaan &maksumuistutus | "
                             "mnuTulostaTiliote=Asiakkaan &tiliote | "
                             "mnuPostitustarrat=&Postitustarrat tänään maksumuistutuksen saaneille"));
    EXPECT_EQ(valikkopuu(*w.mnuNayta), QStringLiteral("mnuNaytaLaskunTapahtumat=&Laskun tapahtumat"));
    EXPECT_EQ(valikkopuu(*w.mnuTyovaihe), QString::fromUtf8(Vaiheet));
    EXPECT_EQ(valikkopuu(*w.mnuOhje), QString::fromUtf8(Ohjeet));
}

TEST_F(Nakymavalikot, APaymentIsRecordedOnTheRowAndTheRememberedDateIsKept)
{
    nayta();
    frmEraantyneetLaskut& w = eraantyneet();
    // R3 shares its invoice and customer with R2, so the dialog can show R3 only if the payment
    // follows the row's own identifier.
    w.datEraantyneetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = 'R3'"));
    MuistettuMaksupaiva = QStringLiteral("14.3.2025");
    QString rivilla;
    // The driver must be set before the menu item is chosen, as it works the dialog while it is
    // open. It notes the row, checks that opening the dialog did not overwrite the remembered
    // date, and leaves by the cancel button. If the dialog never opened, rivilla would stay empty
    // and the last check would fail.
    forms::seams::setModalDriver(QStringLiteral("frmKirjaaSuoritus"), [&](forms::Form& f) {
        auto& k = static_cast<frmKirjaaSuoritus&>(f);
        rivilla = k.datKirjattava->Recordset()(QStringLiteral("Reskontratunniste")).Value().toStringOr();
        EXPECT_EQ(MuistettuMaksupaiva, QStringLiteral("14.3.2025"));
        k.cmdPeruutaJatka->Click();
    });
    w.mnuMuokkaaKirjaaSuoritus->choose();
    forms::seams::clearModalDriver(QStringLiteral("frmKirjaaSuoritus"));
    EXPECT_EQ(rivilla, QStringLiteral("R3"));
}

TEST_F(Nakymavalikot, DeletingAnInvoiceRefreshesByTheWindowsOwnKeyAndASavedEditToo)
{
    nayta();
    frmEraantyneetLaskut& w = eraantyneet();
    w.datEraantyneetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = 'R2'"));
    QStringList poistetut;
    // Takes the place of the real deletion: notes the arguments and removes the whole invoice.
    // Chosen on R2, it gets L2/R2 and deletes both R2 and R3, which leaves R1 of the three rows.
    PoistaLasku.aseta([&](const vb::Variant& lasku, const vb::Variant& tunniste) {
        poistetut << lasku.toStringOr() + u'/' + tunniste.toStringOr();
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("DELETE * FROM Reskontra WHERE Laskuntunniste = ?"), {lasku});
        kanta.Close();
    });
    // The confirmation must be expected, with yes as its answer, before the item is chosen.
    forms::seams::expectMessage(QStringLiteral("Haluatko varmasti poistaa koko laskun?"), forms::vbYes);
    w.mnuMuokkaaPoistaLasku->choose();
    EXPECT_EQ(poistetut, QStringList({"L2/R2"}));
    // Both the main list and the overdue list are built again.
    frmEraantyneetLaskut& uusi = forms::get<frmEraantyneetLaskut>();
    // Three rows less the two of L2 leaves one. Counting on a clone does not move the window's own
    // current row.
    EXPECT_EQ(uusi.datEraantyneetLaskut->Recordset().Clone().RecordCount(), 1);
    EXPECT_EQ(ikkuna().datAvoimetLaskut->Recordset().Clone().RecordCount(), 1);

    // A cancelled edit leaves the list as it was; a saved one reads it again.
    QStringList muutetut;
    // The edit hook reports its outcome through Peruttu: -1 stands for a cancelled edit and 0 for
    // a saved one. R1 is the sole row left, so it is the one handed over.
    MuutaTietoja.aseta([&](const QString& tunniste) {
        muutetut << tunniste;
        Peruttu = -1;
    });
    uusi.mnuMuokkaaKorjaaTapahtumaa->choose();
    EXPECT_EQ(muutetut, QStringList({"R1"}));
    // The same address means the window was not rebuilt after the cancelled edit.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmEraantyneetLaskut")), &uusi);
    MuutaTietoja.aseta([&](const QString& tunniste) {
        muutetut << tunniste;
        Peruttu = 0;
    });
    uusi.mnuMuokkaaKorjaaTapahtumaa->choose();
    EXPECT_EQ(muutetut, QStringList({"R1", "R1"}));
    // After a saved edit the form is a new object, so uusi is used here just for its address, and
    // the row is read from the form fetched again.
    EXPECT_NE(forms::findForm(QStringLiteral("frmEraantyneetLaskut")), &uusi);
    EXPECT_EQ(arvo(*forms::get<frmEraantyneetLaskut>().datEraantyneetLaskut, "zReskontratunniste"), QStringLiteral("R1"));
}

TEST_F(Nakymavalikot, TheSearchUsesEachWindowsWordAndItsOwnRows)
{
    nayta();
    frmAsAvoimet& a = asiakkaanAvoimet(QStringLiteral("1002"));
    frmEraantyneetLaskut& e = eraantyneet();
    QStringList haut;
    // The hook reads the shared search state at the moment the search is called, so each window
    // must have set its word and its recordset before that. Customer 1002 has two rows, which
    // gives rsasavo/2; the overdue list has three, which gives rserla/3.
    rsEtsi.aseta([&] { haut << HakuKonteksti + u'/' + QString::number(KortistoRs.Clone().RecordCount()); });
    a.mnuEtsi->choose();
    e.mnuEtsi->choose();
    EXPECT_EQ(haut, QStringList({"rsasavo/2", "rserla/3"}));
}

TEST_F(Nakymavalikot, AHitChosenInTheSearchBecomesEachWindowsCurrentRow)
{
    nayta();
    frmAsAvoimet& a = asiakkaanAvoimet(QStringLiteral("1002"));
    frmEraantyneetLaskut& e = eraantyneet();
    // Plays the user's part in the search: finds R3 in a clone and hands it on. The window's own
    // recordset does not move with the clone, so it has to be brought to the hit by
    // SiirryHakutulokseen.
    rsEtsi.aseta([] {
        // The hit list hands over a copy of the chosen row.
        jet::Recordset osuma = KortistoRs.Clone();
        osuma.FindFirst(QStringLiteral("zReskontratunniste = 'R3'"));
        SiirryHakutulokseen(osuma);
    });
    // Both windows are open at once, so a hit must land in the window whose search was chosen, not
    // in the other one.
    const std::pair<forms::MenuItem*, forms::DataControl*> ikkunat[] = {{a.mnuEtsi, a.datAvoimetLaskut},
                                                                        {e.mnuEtsi, e.datEraantyneetLaskut}};
    for (const auto& [etsi, data] : ikkunat) {
        SCOPED_TRACE(data->name().toStdString());
        // Leaves any earlier position, so that the check below does not rest on where the window
        // happened to stand.
        data->Recordset().MoveFirst();
        etsi->choose();
        EXPECT_EQ(arvo(*data, "zReskontratunniste"), QStringLiteral("R3"));
    }
}

TEST_F(Nakymavalikot, CopyingPutsEveryRowOnTheClipboardAndKeepsTheCurrentRow)
{
    frmEraantyneetLaskut& e = eraantyneet();
    e.datEraantyneetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = 'R2'"));
    e.mnuKopioiLeikepoydalle->choose();
    // One line for each of the three rows and none for headings. Empty parts are skipped, so a
    // line end after the last row does not count as a fourth.
    EXPECT_EQ(forms::clipboardGetText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 3);
    // Going through the rows for the copy must not leave the window on another row than the R2 it
    // started from.
    EXPECT_EQ(arvo(*e.datEraantyneetLaskut, "zReskontratunniste"), QStringLiteral("R2"));
}

TEST_F(Nakymavalikot, DoubleClickEditsTheRowThenRebuildsAndRepositionsTheWindows)
{
    nayta();
    // A column other than the first is chosen in the main window, so that a rebuild that lost the
    // column would show.
    ikkuna().grdAvoimetLaskut->setCol(3);
    frmAsAvoimet& a = asiakkaanAvoimet(QStringLiteral("1002"));
    a.datAvoimetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = 'R3'"));
    // Acts as a saved edit, but writes the new name straight to the database. The windows can show
    // it only by reading their rows again. The update touches R3 alone, so the name also tells
    // that the right row is current.
    MuutaTietoja.aseta([](const QString& tunniste) {
        Peruttu = 0;
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Asiakkaan nimi] = 'Uusi nimi' WHERE Reskontratunniste = ?"),
                      {tunniste});
        kanta.Close();
    });
    a.grdAvoimetLaskut->DblClick();
    EXPECT_EQ(nykyinen("zReskontratunniste"), QStringLiteral("R3"));
    EXPECT_EQ(nykyinen("zAsiakkaan nimi"), QStringLiteral("Uusi nimi"));
    EXPECT_EQ(ikkuna().grdAvoimetLaskut->col(), 3);
    // The one-customer window is read again, on the same row.
    frmAsAvoimet& uusi = forms::get<frmAsAvoimet>();
    // The form was replaced, so from here on the test works with uusi; the old reference serves
    // just for the comparison.
    EXPECT_NE(&uusi, &a);
    EXPECT_EQ(arvo(*uusi.datAvoimetLaskut, "zReskontratunniste"), QStringLiteral("R3"));
    EXPECT_EQ(arvo(*uusi.datAvoimetLaskut, "zAsiakkaan nimi"), QStringLiteral("Uusi nimi"));

    // Cancelled, nothing is rebuilt.
    frmAvoimetLaskut* paa = &ikkuna();
    MuutaTietoja.aseta([](const QString&) { Peruttu = -1; });
    uusi.grdAvoimetLaskut->DblClick();
    EXPECT_EQ(&ikkuna(), paa);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAsAvoimet")), &uusi);
}

TEST_F(Nakymavalikot, ReminderStatementLabelsAndTheInvoicesRowsTakeTheCurrentRow)
{
    nayta();
    frmEraantyneetLaskut& e = eraantyneet();
    e.datEraantyneetLaskut->Recordset().FindFirst(QStringLiteral("zReskontratunniste = 'R2'"));
    QStringList kutsut;
    // The hook gets the customer as a condition text. The second argument must be left without a
    // value when the reminder is for one customer.
    TulostaMuistutus.aseta([&](const QString& s, const std::optional<QString>& kaikille) {
        kutsut << QStringLiteral("muistutus ") + s;
        EXPECT_FALSE(kaikille.has_value());
    });
    TulostaTiliote.aseta([&](const QString& s) { kutsut << QStringLiteral("tiliote ") + s; });
    NaytaLaskunTapahtumat.aseta([&](const vb::Variant& lasku, const vb::Variant& numero) {
        kutsut << QStringLiteral("tapahtumat ") + lasku.toStringOr() + u'/' + numero.toStringOr();
    });
    e.mnuTulostaMuistutus->choose();
    // The reminder's rounds are read again into the windows, the row kept.
    frmEraantyneetLaskut& uusi = forms::get<frmEraantyneetLaskut>();
    // The reminder rebuilt the window, so the next items are chosen from the new form. They also
    // prove the row was kept: had it fallen back to R1, the statement would be for 1001 and the
    // invoice L1/11 instead of 1002 and L2/12.
    EXPECT_NE(&uusi, &e);
    uusi.mnuTulostaTiliote->choose();
    uusi.mnuNaytaLaskunTapahtumat->choose();
    // The same statement item in the one-customer window must take the customer from that window's
    // own row, although the overdue window still stands on 1002.
    frmAsAvoimet& a = asiakkaanAvoimet(QStringLiteral("1001"));
    a.mnuTulostaTiliote->choose();
    EXPECT_EQ(kutsut, QStringList({"muistutus Asiakasnumero = '1002'", "tiliote Asiakasnumero = '1002'",
                                   "tapahtumat L2/12", "tiliote Asiakasnumero = '1001'"}));
    // The labels' hook is filled by a later issue.
    forms::seams::expectMessage(
        QStringLiteral("Toiminto ei ole vielä käytettävissä: PostitustarratMaksumuistutuksenSaaneille."));
    uusi.mnuPostitustarrat->choose();
    if (forms::MdiForm* paa = forms::MdiForm::current())
        kuva(*paa, "frmAsAvoimet-kehyksessa.png");
}

TEST_F(Nakymavalikot, TheSumPanelsFollowAColumnResize)
{
    frmEraantyneetLaskut& w = eraantyneet();
    const int ennen = w.pnlLaskutettu->left();
    // Widening the first column pushes the later ones to the right, so the panel under Laskutettu
    // has to move by the same amount. From the design width 2752 to 3252, the panel's left edge
    // grows by 500.
    forms::GridColumn& sarake = w.grdEraantyneetLaskut->Columns(0);
    const int leveys = int(sarake.width());
    sarake.setWidth(leveys + 500);
    int peru = 0;
    // The resize event is raised by hand after the width is set, as the panels are moved in its
    // handler. The second argument is the event's cancel flag, passed as zero.
    w.grdEraantyneetLaskut->ColResize(0, peru);
    // The panels stand at whole pixels.
    EXPECT_NEAR(w.pnlLaskutettu->left(), ennen + int(sarake.width()) - leveys, 15);
}

} // namespace
