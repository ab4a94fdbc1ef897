// The statistics dialogs: captions and first options, the date boxes, the
// checks of "&Tulosta", what "&Peruuta" leaves for the next showing, the
// salesperson dialogs' "kaikista", the hint window and the statistics
// method dialog.

#include "statistics/dialogs/tilastodialogi.h"

#include "../tilastotesti.h"
#include "platform/forms/seams.h"
#include "statistics/dialogs/frmTilastoAsRivit.h"
#include "statistics/dialogs/frmTilastoAsTuotteittain.h"
#include "statistics/dialogs/frmTilastoAsYv.h"
#include "statistics/dialogs/frmTilastoKysy.h"
#include "statistics/dialogs/frmTilastoMyyjaLaskuittain.h"
#include "statistics/dialogs/frmTilastoMyyjaTuotteittain.h"
#include "statistics/dialogs/frmTilastoSuorituksetMyyjittain.h"
#include "statistics/dialogs/frmTilastoTuAsiakkaittain.h"
#include "statistics/dialogs/frmTilastointitapa.h"
#include "statistics/dialogs/frmVinkkiTuoteryhma.h"

#include <QApplication>
#include <functional>

using namespace kolvek;

namespace {

// Drives the statistics dialogs as a user would. A test gives kysy a driver, which the modal seam
// runs on the form while Kysy shows it; the driver fills boxes and ends the showing by pressing a
// button. What the showing left is then checked from Kysy's result, from Peruttu and from the
// dialog's .oma state file under yritysKansio(). The form keeps its contents between showings
// within a test, so the order of the kysy calls matters: each starts from what the previous one
// left or saved.
class Tilastodialogit : public testtuki::TilastoTesti {
protected:
    // Every option button of the form that is selected, by name.
    static QStringList valitut(forms::Form& f)
    {
        // The names come in the order of f.controls(), so a caller comparing them either sorts
        // first or relies on that order.
        QStringList nimet;
        // The cast gives null for a control of another kind, which leaves it out before value() is
        // called.
        for (forms::Control* c : f.controls())
            if (auto* o = dynamic_cast<forms::OptionButton*>(c); o && o->value())
                nimet << o->name();
        return nimet;
    }
    // Runs the dialog through Kysy with the driver; answers Kysy's result.
    template<class T>
    bool kysy(std::function<void(T&)> ohjain)
    {
        // The driver has to be in place before Kysy, which runs it from inside its own call. It is
        // registered under the name of T's own form, which is what makes the cast back to T valid.
        forms::seams::setModalDriver(forms::get<T>().name(), [ohjain](forms::Form& f) { ohjain(static_cast<T&>(f)); });
        return forms::get<T>().Kysy();
    }
};

// One row of the table in the test below. The form is fetched through a function returning the
// base class, so dialogs of different types fit one table and each is fetched only when its row is
// reached. The order of the names in valitut does not matter.
struct Dialogi {
    const char* nimi;
    std::function<TilastoDialogi&()> avaa;
    const char* otsikko;
    QStringList valitut;
};

TEST_F(Tilastodialogit, EachDialogOpensWithItsCaptionAndFirstOptionsAndLooksRight)
{
    // Several names in a row belong to separate option groups, since they are selected at the same
    // time. The empty list of frmTilastoAsRivit is a check too: no option button may be selected
    // there.
    const Dialogi dialogit[] = {
        {"frmTilastoKysy", [] () -> TilastoDialogi& { return forms::get<frmTilastoKysy>(); }, "Tilasto",
         {"optRuudulle", "optKaikki"}},
        {"frmTilastoAsRivit", [] () -> TilastoDialogi& { return forms::get<frmTilastoAsRivit>(); },
         "Asiakkaan viimeaikaiset ostot", {}},
        {"frmTilastoAsTuotteittain", [] () -> TilastoDialogi& { return forms::get<frmTilastoAsTuotteittain>(); },
         "Asiakkaan ostot tuotteittain", {"optRuudulle", "optKaikki"}},
        {"frmTilastoAsYv", [] () -> TilastoDialogi& { return forms::get<frmTilastoAsYv>(); }, "Asiakasyhteenveto",
         {"optRuudulle", "optAakkos"}},
        {"frmTilastoMyyjaLaskuittain", [] () -> TilastoDialogi& { return forms::get<frmTilastoMyyjaLaskuittain>(); },
         "Myyjän myynti laskuittain", {"optRuudulle", "optYksiMyyja"}},
        {"frmTilastoMyyjaTuotteittain",
         [] () -> TilastoDialogi& { return forms::get<frmTilastoMyyjaTuotteittain>(); }, "Myyjän myynti tuotteittain",
         {"optRuudulle", "optYksiMyyja", "optKaikkiTuotteet"}},
        {"frmTilastoSuorituksetMyyjittain",
         [] () -> TilastoDialogi& { return forms::get<frmTilastoSuorituksetMyyjittain>(); }, "Suoritukset myyjittäin",
         {"optRuudulle", "optYksiMyyja"}},
        {"frmTilastoTuAsiakkaittain", [] () -> TilastoDialogi& { return forms::get<frmTilastoTuAsiakkaittain>(); },
         "Tuotteen myynti asiakkaittain", {"optRuudulle", "optTuote"}},
    };
    for (const Dialogi& d : dialogit) {
        SCOPED_TRACE(d.nimi);
        TilastoDialogi& f = d.avaa();
        EXPECT_EQ(f.name(), QString::fromLatin1(d.nimi));
        // Captions can hold letters such as ä and are decoded as UTF-8; the form names are plain
        // ASCII.
        EXPECT_EQ(f.caption(), QString::fromUtf8(d.otsikko));
        QStringList odotetut = d.valitut;
        QStringList saadut = valitut(f);
        // Both lists are sorted, so moving a control on the form does not break the comparison.
        odotetut.sort();
        saadut.sort();
        EXPECT_EQ(saadut, odotetut);
        EXPECT_TRUE(f.txtAlkaen->text().isEmpty());
        EXPECT_EQ(f.cmdTulosta->caption(), QStringLiteral("&Tulosta"));
        EXPECT_EQ(f.defaultButton(), f.cmdTulosta);
        EXPECT_TRUE(forms::seams::screenshot(&f,
            testtuki::kuvaPolku(
                QStringLiteral("tilastot"), QStringLiteral("i27tilasto-") + f.name() + QStringLiteral(".png"))));
    }
}

TEST_F(Tilastodialogit, TulostaAsksForTheMissingDatesFirstAndThenSavesAndHides)
{
    bool hyvaksytty = kysy<frmTilastoKysy>([](frmTilastoKysy& d) {
        // The expectation comes before the press, because the message box is raised and answered
        // while press() runs.
        forms::seams::expectMessage(QStringLiteral("Anna alkaen-päivä"));
        d.cmdTulosta->press();
        d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
        forms::seams::expectMessage(QStringLiteral("Anna päättyen-päivä"));
        d.cmdTulosta->press();
        // A refused "&Tulosta" must leave the dialog open with nothing saved; otherwise the end
        // date below could not be filled in and accepted in the same showing.
        EXPECT_TRUE(d.visible());
        EXPECT_FALSE(QFile::exists(d.tilatiedosto()));
        d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
        d.cmdTulosta->press();
    });
    EXPECT_TRUE(hyvaksytty);
    EXPECT_EQ(Peruttu, 0);
    EXPECT_FALSE(forms::get<frmTilastoKysy>().visible());
    // The file name is written out rather than taken from tilatiedosto(), so a changed name would
    // fail here.
    EXPECT_TRUE(QString::fromLatin1(lueTiedosto(yritysKansio() + QStringLiteral("tilastok.oma")))
                    .contains(QStringLiteral("txtPaattyen = 31.12.2005")));

    hyvaksytty = kysy<frmTilastoAsYv>([](frmTilastoAsYv& d) {
        d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
        d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
        // Both ends of the period are filled in, so the due date is the only one left to ask for.
        forms::seams::expectMessage(QStringLiteral("Anna erääntymispäivä"));
        d.cmdTulosta->press();
        d.txtEraantynytPvm->setText(QStringLiteral("1.2.2006"));
        d.cmdTulosta->press();
    });
    EXPECT_TRUE(hyvaksytty);
    EXPECT_TRUE(QFile::exists(yritysKansio() + QStringLiteral("tilasiyv.oma")));
}

TEST_F(Tilastodialogit, ADateBoxLeftWithNoDateIsEmptiedAndADateTakesTheShortForm)
{
    kysy<frmTilastoKysy>([](frmTilastoKysy& d) {
        // Pairs of typed text and what the box holds after it is left. 31.2.2005 is no real day
        // and is emptied like the word "huomenna", while 1.3.05 gets its full year, 1.3.2005.
        const struct {
            const char* kirjoitettu;
            const char* jaa;
        } tapaukset[] = {{"31.2.2005", ""}, {"1.3.05", "1.3.2005"}, {"huomenna", ""}, {"", ""}};
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(t.kirjoitettu);
            // The check belongs to leaving the box, so the box needs the focus before it can lose
            // it to txtPaattyen. The events are processed after each move so that the focus change
            // has been handled before the text is read.
            d.txtAlkaen->setFocus();
            QApplication::processEvents();
            d.txtAlkaen->setText(QString::fromUtf8(t.kirjoitettu));
            d.txtPaattyen->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(d.txtAlkaen->text(), QString::fromUtf8(t.jaa));
        }
        // The last case left the start date empty, so "&Tulosta" is refused even with an end date.
        // The dialog then stays open, and "&Peruuta" is needed to end the showing.
        d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
        forms::seams::expectMessage(QStringLiteral("Anna alkaen-päivä"));
        d.cmdTulosta->press();
        d.cmdPeruuta->press();
    });
}

// "&Peruuta" hides the dialog without saving; the next showing reads the
// state file, so it brings back the values of the last "&Tulosta". Before
// any "&Tulosta" there is no file, and the cancelled values stay.
TEST_F(Tilastodialogit, AfterPeruutaTheNextShowingHasTheLastAcceptedValues)
{
    // The same cancelled change is made twice: first with no state file, then over a saved one.
    auto muuta = [](frmTilastoKysy& d) {
        d.txtAlkaen->setText(QStringLiteral("1.6.2005"));
        d.optTuoteryhma->setValue(true);
        d.txtTuoteryhma->setText(QStringLiteral("kynät"));
        d.cmdPeruuta->press();
    };
    EXPECT_FALSE(kysy<frmTilastoKysy>(muuta));
    EXPECT_EQ(Peruttu, -1);
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("tilastok.oma")));
    QString nahty;
    // The values are read before the driver changes anything, so nahty tells what the showing
    // opened with. What is then accepted differs from the cancelled values in the start date, the
    // option and the product group, so the two cannot be confused later.
    kysy<frmTilastoKysy>([&](frmTilastoKysy& d) {
        nahty = d.txtAlkaen->text() + u' ' + d.txtTuoteryhma->text();
        d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
        d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
        d.optKaikki->setValue(true);
        d.txtTuoteryhma->setText(QString());
        d.cmdTulosta->press();
    });
    EXPECT_EQ(nahty, QStringLiteral("1.6.2005 kynät"));
    const QByteArray tallennettu = lueTiedosto(yritysKansio() + QStringLiteral("tilastok.oma"));

    EXPECT_FALSE(kysy<frmTilastoKysy>(muuta));
    // Comparing the whole content shows that cancelling wrote nothing, not merely that one value
    // survived.
    EXPECT_EQ(lueTiedosto(yritysKansio() + QStringLiteral("tilastok.oma")), tallennettu);
    kysy<frmTilastoKysy>([&](frmTilastoKysy& d) {
        nahty = d.txtAlkaen->text() + u' ' + d.txtTuoteryhma->text() + u' ' + valitut(d).join(u',');
        d.cmdPeruuta->press();
    });
    // The two spaces are the separators on either side of the empty product group: "1.1.2005",
    // space, nothing, space, then the options in control order.
    EXPECT_EQ(nahty, QStringLiteral("1.1.2005  optRuudulle,optKaikki"));
}

TEST_F(Tilastodialogit, KaikistaMovesScreenAndClipboardToThePrinterAlsoWhenTheStateIsRead)
{
    const std::function<MyyjaDialogi&()> dialogit[] = {
        [] () -> MyyjaDialogi& { return forms::get<frmTilastoMyyjaLaskuittain>(); },
        [] () -> MyyjaDialogi& { return forms::get<frmTilastoMyyjaTuotteittain>(); },
        [] () -> MyyjaDialogi& { return forms::get<frmTilastoSuorituksetMyyjittain>(); },
    };
    for (const auto& avaa : dialogit) {
        MyyjaDialogi& d = avaa();
        SCOPED_TRACE(d.name().toStdString());
        // The second round starts with "kaikista" still selected from the first. Going back to
        // optYksiMyyja makes choosing it a real change again and lets the clipboard be selected.
        for (forms::OptionButton* alku : {d.optRuudulle, d.optLeikepoydalle}) {
            d.optYksiMyyja->setValue(true);
            alku->setValue(true);
            d.optKaikkiMyyjat->setValue(true);
            EXPECT_TRUE(d.optKirjoittimelle->value());
            // The dialog is not being shown here, so isVisible() would be false for all its
            // controls. isVisibleTo(&d) tells whether the button itself is hidden.
            EXPECT_FALSE(d.optRuudulle->isVisibleTo(&d));
            EXPECT_FALSE(d.optLeikepoydalle->isVisibleTo(&d));
        }
        // The disk is not moved to the printer. Returning to one salesperson brings the two hidden
        // buttons back but does not select the screen again.
        d.optLevylle->setValue(true);
        d.optKaikkiMyyjat->setValue(true);
        EXPECT_TRUE(d.optLevylle->value());
        d.optYksiMyyja->setValue(true);
        EXPECT_TRUE(d.optRuudulle->isVisibleTo(&d));
        EXPECT_TRUE(d.optLeikepoydalle->isVisibleTo(&d));
        EXPECT_FALSE(d.optRuudulle->value());

        // A state saved with "kaikista" and the screen.
        d.optRuudulle->setValue(true);
        kirjoitaTiedosto(d.tilatiedosto(),
                         "optRuudulle = True\r\noptKirjoittimelle = False\r\noptKaikkiMyyjat = True\r\n");
        // The driver is set directly, since kysy needs the concrete form type and the loop knows
        // only MyyjaDialogi.
        forms::seams::setModalDriver(d.name(), [](forms::Form& f) {
            auto& m = static_cast<MyyjaDialogi&>(f);
            EXPECT_TRUE(m.optKirjoittimelle->value());
            EXPECT_FALSE(m.optRuudulle->isVisibleTo(&m));
            m.cmdPeruuta->press();
        });
        d.Kysy();
    }
}

TEST_F(Tilastodialogit, VinkkiShowsTheHintWhichSuljeCloses)
{
    QString teksti;
    // The hint opens from within the other dialog's driver, so its own driver must be registered
    // before that showing starts. The text is copied out because the form no longer exists
    // afterwards.
    forms::seams::setModalDriver(QStringLiteral("frmVinkkiTuoteryhma"), [&](forms::Form& f) {
        auto& v = static_cast<frmVinkkiTuoteryhma&>(f);
        teksti = v.lblVinkki->text();
        EXPECT_EQ(v.caption(), QStringLiteral("Vinkki"));
        EXPECT_EQ(v.defaultButton(), v.cmdSulje);
        forms::seams::screenshot(
            &v, testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i27tilasto-frmVinkkiTuoteryhma.png")));
        v.cmdSulje->press();
    });
    kysy<frmTilastoKysy>([](frmTilastoKysy& d) {
        d.cmdVinkki->press();
        d.cmdPeruuta->press();
    });
    EXPECT_EQ(teksti, QStringLiteral(
                          "Jos haluat etsiä tuoteryhmän osan perusteella, ympäröi osa tähdillä. Esimerkiksi *naisten* "
                          "löytää sekä 'punaisten' että 'naisten osasto'. Voit myös käyttää kysymysmerkkiä siten, että "
                          "sen paikalla saa olla mikä tahansa kirjain. Esimerkiksi ??aa löytää 'aaaa', 'enaa', 12aa' "
                          "jne."));
    // Unlike the statistics dialogs, which are hidden and keep their values, the hint window is
    // gone once closed.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmVinkkiTuoteryhma")), nullptr);
}

TEST_F(Tilastodialogit, TheStatisticsMethodOpensOnGrossAndOkSavesItsChoice)
{
    se_KytkeTilastot();
    forms::seams::setModalDriver(QStringLiteral("frmTilastointitapa"), [](forms::Form& f) {
        auto& t = static_cast<frmTilastointitapa&>(f);
        EXPECT_EQ(t.caption(), QStringLiteral("Määritä tilastointitapa"));
        // Nothing has been saved in this test yet, so gross is the choice the dialog starts from.
        EXPECT_TRUE(t.optBrutto->value());
        EXPECT_EQ(t.optBrutto->caption(), QStringLiteral("&verollisin hinnoin"));
        forms::seams::screenshot(
            &t, testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i27tilasto-frmTilastointitapa.png")));
        t.optNetto->setValue(true);
        t.cmdOK->press();
    });
    NaytaTilastointitapa();
    EXPECT_TRUE(QString::fromLatin1(lueTiedosto(yritysKansio() + QStringLiteral("tilatapa.oma")))
                    .contains(QStringLiteral("optNetto = True")));
    forms::seams::setModalDriver(QStringLiteral("frmTilastointitapa"), [](forms::Form& f) {
        auto& t = static_cast<frmTilastointitapa&>(f);
        // The second showing opens on the accepted net choice. Switching to gross and cancelling
        // must leave tilatapa.oma as it was, which the last check reads from the file.
        EXPECT_TRUE(t.optNetto->value());
        t.optBrutto->setValue(true);
        t.cmdPeruuta->press();
    });
    NaytaTilastointitapa();
    EXPECT_TRUE(QString::fromLatin1(lueTiedosto(yritysKansio() + QStringLiteral("tilatapa.oma")))
                    .contains(QStringLiteral("optNetto = True")));
}

} // namespace
