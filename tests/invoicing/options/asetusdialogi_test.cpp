// The setting dialogs of invoice entry: "&OK" (or "&Tallenna") writes the
// dialog's file with its controls as keys, the next opening shows them, and
// "&Peruuta" leaves the file as it was.

#include "invoicing/options/asetusdialogi.h"

#include "invoicing/options/frmKetjunVaihe.h"
#include "invoicing/options/frmLaskuTxt.h"
#include "invoicing/options/frmMaaritaKopioteksti.h"
#include "invoicing/options/frmMaaritaLaskunVanhuus.h"
#include "invoicing/options/frmMaaritaLaskutuslista.h"
#include "invoicing/options/frmMaaritaViivakoodiLaskunTuoteriville.h"
#include "invoicing/options/frmViivakoodi.h"
#include "invoicing/options/valintatesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "shared/settings/asetustiedostot.h"

#include <utility>
#include <vector>

using namespace kolvek;

namespace {

using Arvot = std::vector<std::pair<const char*, const char*>>;

// One row of the table that the round-trip test walks. Each row opens its dialog twice through
// `avaa`: first `arvot` are entered and `painike` pressed, then `tiedosto` is read by the same
// keys, and the second opening must show the same values before Cancel. A new setting dialog
// therefore needs only a new row, as long as its saved keys are its control names.
struct Asetus {
    const char* lomake;
    std::function<void()> nayta;
    const char* tiedosto;
    const char* painike; // the button that saves
    // Order counts: the caption first, then the texts in the order the form hands out its
    // controls, because the whole list is compared.
    QStringList nakyvat; // the caption, then texts the dialog shows
    // The key is also the file's key, so a member of a control array carries its index, as in
    // "optHaeViivakoodia(3)". Ticks are "1" or "0", option buttons "True" or "False".
    Arvot arvot;         // typed, then read back by key
};

// Adds a product database to the options fixture, so that the product row barcode dialog has
// columns to list, and a way to drive a dialog by its form name without knowing its class.
class Asetusdialogit : public testtuki::ValintaTesti {
protected:
    void SetUp() override
    {
        // The base goes first, as the next line already writes into its folder.
        ValintaTesti::SetUp();
        jet::Database kanta = jet::CreateDatabase(yritysKansio() + QStringLiteral("tuote.zup"), JetKieliasetus);
        // The table stays without rows: the tests here look only at its columns, and the product
        // column test expects them in exactly this order.
        kanta.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT (50), Nimike TEXT (255), Nimike2 TEXT "
                                     "(255), EAN TEXT (20))"));
        kanta.Close();
    }

    // Opens the dialog; the driver sees it as a form with its controls by key.
    void avaa(const Asetus& a, const std::function<void(forms::Form&)>& ajuri)
    {
        // The driver has to be in place before the dialog is shown, since a modal show returns
        // only after the dialog has closed, and the driver is what closes it.
        forms::seams::setModalDriver(QString::fromLatin1(a.lomake), ajuri);
        a.nayta();
        forms::seams::clearModalDriver(QString::fromLatin1(a.lomake));
        // Qt frees objects given to deleteLater only when an event loop gets to them. Flushing
        // those deletions here keeps a closed form from lingering into the next opening or into
        // the check that it is unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Reads a control in the same text form the file uses. A missing control gives "<puuttuu avain>"
// with its key, so the comparison fails with a readable name instead of a null pointer ending the
// run.
QString teksti(forms::Form& f, const QString& avain)
{
    forms::Control* c = f.control(avain);
    return c ? c->defaultValue() : QStringLiteral("<puuttuu ") + avain + QStringLiteral(">");
}

// The text the user sees on the control.
QString nakyva(forms::Control* c)
{
    // Buttons, ticks and options are asked for their caption, because their default value is their
    // state: a ticked box would give "1" instead of its label.
    if (auto* b = dynamic_cast<forms::CommandButton*>(c))
        return b->caption();
    if (auto* r = dynamic_cast<forms::CheckBox*>(c))
        return r->caption();
    if (auto* o = dynamic_cast<forms::OptionButton*>(c))
        return o->caption();
    // Labels and text boxes end up here. A null control passes every cast above and is
    // dereferenced on this line, so callers must hand in an existing one.
    return c->defaultValue();
}

} // namespace

TEST_F(Asetusdialogit, EachSettingDialogWritesItsKeysShowsThemAgainAndCancelLeavesTheFile)
{
    // The barcode dialog fills its product card list from this database; its row in the table
    // picks "EAN" from there.
    asetaPerustieto(QStringLiteral("TUOTTEET"), yritysKansio() + QStringLiteral("tuote.zup"));
    // Most rows pass the dialog's own show function; frmLaskuTxt is shown through its form
    // instead. Option groups list the chosen button and the cleared ones, since every button has a
    // key of its own. "26,5" must come back with its comma, as text.
    const Asetus asetukset[] = {
        {"frmMaaritaLaskutuslista", &NaytaMaaritaLaskutuslistaNyt, "lasklist.oma", "cmdOK",
         {"Määritä laskutuslistan tulostus", "Tulosta asiakkaan nimi leveänä näkyviin, älä tulosta kassa-alennusta"},
         {{"chkNimiLeveana", "1"}}},
        {"frmMaaritaKopioteksti", &NaytaMaaritaKopiotekstiNyt, "kopiotxt.oma", "cmdOK",
         {"Määritä kopioihin tulostuva teksti",
          "Tulosta laskun yms. toiselle, kolmannelle jne. kopiolle seuraava teksti (esim. KOPIO):"},
         {{"txtKopioteksti", "KOPIO"}}},
        {"frmMaaritaLaskunVanhuus", &NaytaMaaritaLaskunVanhuusNyt, "aikaraja.oma", "cmdOK",
         {"Määritä huomautus vanhasta laskunpäivästä", "&Huomautetaan, jos laskunpäivä enemmän kuin",
          "päivää vanhempi kuin koneen kalenterin päivämäärä"},
         {{"chkHuomautetaan", "1"}, {"txtAikaraja", "7"}}},
        {"frmViivakoodi", &NaytaViivakoodiNyt, "viivakdi.oma", "cmdOK",
         {"Pankkiviivakoodi", "Tulosta pankkiviivakoodi laskuun", "Tulosta alkaen: yläreunan kohta",
          "vasemman reunan kohta",
          "Tulosta &yhteensopivalla tavalla (valitse vain jos viivakoodi ei muuten tulostu)"},
         {{"txtViivakoodiY", "26,5"}, {"txtViivakoodiX", "6"}, {"chkViivakoodi", "1"}, {"chkYhteensopiva", "1"}}},
        {"frmMaaritaViivakoodiLaskunTuoteriville", &NaytaMaaritaViivakoodiLaskunTuoterivilleNyt, "eanlaskuun.oma",
         "cmdOK",
         {"Viivakoodin tulostuminen lähetteeseen tai laskuun tuoteriville", "&Tallenna",
          "Tulosta viivakoodi tuoteriville ",
          "Laskuun", "Käteiskuittiin", "Tilaukseen", "Lähetteeseen", "Omalomaketulosteeseen",
          "ensin laskuriviltä, sitten tuotekortistosta", "ensin tuotekortistosta, sitten laskuriviltä",
          "vain laskuriviltä", "vain tuotekortistosta", "Tuoterivin lopussa (paperinsäästöä)",
          "Tuoterivin alapuolella (suositus)"},
         {{"chkLaskuun", "1"}, {"chkLahetteeseen", "1"}, {"cboLaskurivilla", "Nimikkeen lopussa"},
          {"cboTuotekortissa", "EAN"}, {"optHaeViivakoodia(3)", "True"}, {"optHaeViivakoodia(1)", "False"},
          {"OptRivinLoppuun", "True"}, {"optRivinAlapuolella", "False"}, {"chkKuittiin", "0"}}},
        {"frmLaskuTxt", [] { forms::get<frmLaskuTxt>().Show(forms::vbModal); }, "laskutxt.oma", "cmdOK",
         {"Tulosta laskut tekstitiedostoiksi", "&Tulosta", "Tulostetaan laskut kansioon",
          "Tulostetaan laskut alkaen numerosta", "päättyen numeroon", "Käytetään lomakesovitusta",
          "Tiedoston nimi muodostuu laskunnumeron kahdeksasta viimeisestä merkistä, esimerkiksi lasku no 34567 tulee "
          "levylle nimelle 34567.txt"},
         {{"txtKansio", "tekstit"}, {"txtEkaLsno", "100"}, {"txtVikaLsno", "120"}, {"txtLomakesovitus", "oma.lom"}}},
        {"frmKetjunVaihe", &NaytaKetjunVaiheNyt, "ketjunva.oma", "cmdOK",
         {"Oletusvaihe", "Lasku", "Käteiskuitti", "Tilaus", "Lähete", "&Vain tässä koneessa"},
         {{"optTilaus", "True"}, {"optKuitti", "False"}, {"optLasku", "False"}, {"optLahete", "False"}}},
    };
    for (const Asetus& a : asetukset) {
        SCOPED_TRACE(a.lomake);
        const QString tiedosto = yritysKansio() + QString::fromLatin1(a.tiedosto);
        QStringList nahty;
        avaa(a, [&](forms::Form& f) {
            nahty << f.caption();
            for (forms::Control* c : f.controls()) {
                const QString t = nakyva(c);
                // Only expected texts are gathered, so a further control does not fail the test,
                // while a missing text or a changed order does.
                if (a.nakyvat.contains(t))
                    nahty << t;
            }
            // A key without a control is passed over here; the second opening reports it through
            // `teksti`.
            for (const auto& [avain, arvo] : a.arvot)
                if (forms::Control* c = f.control(QString::fromLatin1(avain)))
                    c->setDefaultValue(QString::fromUtf8(arvo));
            ValintaTesti::kuva(f, f.name());
            // Ends the modal show. The cast is unchecked, so `painike` must name an existing
            // command button.
            static_cast<forms::CommandButton*>(f.control(QString::fromLatin1(a.painike)))->press();
        });
        // The first occurrence is kept, so a control repeating the caption leaves the caption at
        // the head of the list.
        nahty.removeDuplicates();
        EXPECT_EQ(nahty, a.nakyvat);
        // Read straight from the file, so that a dialog which merely remembered its values in
        // memory would not pass.
        for (const auto& [avain, arvo] : a.arvot)
            EXPECT_EQ(fe_LueIni(tiedosto, {}, QString::fromLatin1(avain)), QString::fromUtf8(arvo)) << avain;
        // Taken before the second opening, to be compared byte for byte after Cancel.
        const QByteArray tallennettu = lueTiedosto(tiedosto);

        avaa(a, [&](forms::Form& f) {
            for (const auto& [avain, arvo] : a.arvot) {
                // Checked before the control is altered below, otherwise the test would read its
                // own change.
                EXPECT_EQ(teksti(f, QString::fromLatin1(avain)), QString::fromUtf8(arvo)) << avain;
                // Text boxes and ticks are changed so that Cancel has something unsaved to drop;
                // had it written the file, "muutettu" or a cleared tick would show in the bytes.
                if (auto* t = dynamic_cast<forms::TextBox*>(f.control(QString::fromLatin1(avain))))
                    t->setText(QStringLiteral("muutettu"));
                if (auto* c = dynamic_cast<forms::CheckBox*>(f.control(QString::fromLatin1(avain))))
                    c->setValue(0);
            }
            EXPECT_EQ(nakyva(f.control(QStringLiteral("cmdPeruuta"))), QStringLiteral("&Peruuta"));
            static_cast<forms::CommandButton*>(f.control(QStringLiteral("cmdPeruuta")))->press();
        });
        EXPECT_EQ(lueTiedosto(tiedosto), tallennettu);
        EXPECT_FALSE(forms::findForm(QString::fromLatin1(a.lomake))) << "unloaded";
    }
}

// No setting file exists at the first opening, so the driver meets the defaults: option 1, the
// position below the row and no ticks. After saving, the form must be hidden but still loaded.
TEST_F(Asetusdialogit, TheProductRowBarcodeDialogListsTheProductCardColumnsAndStaysLoadedAfterSaving)
{
    asetaPerustieto(QStringLiteral("TUOTTEET"), yritysKansio() + QStringLiteral("tuote.zup"));
    QStringList sarakkeet;
    aja<frmMaaritaViivakoodiLaskunTuoteriville>(&NaytaMaaritaViivakoodiLaskunTuoterivilleNyt, [&](auto& f) {
        for (int i = 0; i < f.cboTuotekortissa->listCount(); ++i)
            sarakkeet << f.cboTuotekortissa->list(i);
        // The two chosen texts go after the columns: the expected list is the four columns, then
        // "Nimike2" from the product card box and "Tuotenumero" from the invoice row box.
        sarakkeet << f.cboTuotekortissa->text() << f.cboLaskurivilla->text();
        EXPECT_TRUE(f.optHaeViivakoodia(1)->value());
        EXPECT_TRUE(f.optRivinAlapuolella->value());
        // Five ticks added up: 0 means that none of them is on.
        EXPECT_EQ(f.chkLaskuun->value() + f.chkKuittiin->value() + f.chkTilaukseen->value() +
                      f.chkLahetteeseen->value() + f.chkOmalomakkeeseen->value(),
                  0);
        f.chkKuittiin->setValue(1);
        f.cmdOK->press();
    });
    EXPECT_EQ(sarakkeet, QStringList({"Tuotenumero", "Nimike", "Nimike2", "EAN", "Nimike2", "Tuotenumero"}));
    // The print may read the hidden window's controls.
    auto* f = static_cast<frmMaaritaViivakoodiLaskunTuoteriville*>(
        forms::findForm(QStringLiteral("frmMaaritaViivakoodiLaskunTuoteriville")));
    // Stops the test here, as the lines below use the pointer.
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->visible());
    EXPECT_EQ(f->chkKuittiin->value(), 1);
    // The tick has to be in both places, the loaded window and the file.
    EXPECT_TRUE(fe_AsetusValittu(yritysKansio() + QStringLiteral("eanlaskuun.oma"), QStringLiteral("chkKuittiin")));
}

// The caller learns the outcome from `Peruttu`, 0 after print and -1 after cancel, and from the
// form: hidden but loaded after print, unloaded after cancel. Cancel runs second, so -1 is a real
// change from the 0 before it.
TEST_F(Asetusdialogit, TheTextFilePrintGoesOnOnlyAfterPrint)
{
    aja<frmLaskuTxt>([] { forms::get<frmLaskuTxt>().Show(forms::vbModal); }, [](frmLaskuTxt& f) { f.cmdOK->press(); });
    EXPECT_EQ(Peruttu, 0);
    auto* f = forms::findForm(QStringLiteral("frmLaskuTxt"));
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->visible());
    aja<frmLaskuTxt>([] { forms::get<frmLaskuTxt>().Show(forms::vbModal); }, [](frmLaskuTxt& d) { d.cmdPeruuta->press(); });
    EXPECT_EQ(Peruttu, -1);
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmLaskuTxt")));
}

// The file is written by hand between two calls of the same function, so the answer must come from
// the file each time and not from a value kept since the first call. The line has spaces around
// its equals sign, which the reader has to accept.
TEST_F(Asetusdialogit, TheListSettingReadsAsTheListsReadIt)
{
    EXPECT_FALSE(fe_LaskutuslistanNimiLeveana());
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lasklist.oma"), "chkNimiLeveana = 1\r\n");
    EXPECT_TRUE(fe_LaskutuslistanNimiLeveana());
}
