// "Omalomaketulostin": the set-up through the caller contract, the layout
// file, the register menus' captions from it, the editing buttons and the
// lock.

#include "platform/forms/seams.h"
#include "platform/jet/field.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"

#include "omalomaketesti.h"

#include <QFile>

using namespace kolvek;

namespace {

// Drives the own-card-form window through its controls as a user would and checks captions, saved
// layout files, menu captions and printed text. Each test first makes a card file with
// asiakaskortisto(), then opens the window with avaa(), whose second argument names the layout and
// so the file it is kept in. Opening the same name again after leaving shows what the file
// preserved. Message boxes and the modal window would wait for a user, so their answers are
// registered through forms::seams before the press that brings them up.
class OmalomakeIkkuna : public testtuki::OmalomakeTesti {
protected:
    // Builds the layout's path in the company folder: "ak2" becomes "omalomake-ak2.oma". The
    // window has to use the same naming, or the checks on saved files fail.
    QString tiedosto(const QString& nimi) const
    {
        return yritysKansio() + QStringLiteral("omalomake-") + nimi + QStringLiteral(".oma");
    }
};

TEST_F(OmalomakeIkkuna, OpensWithEveryControlAndTheGuide)
{
    asiakaskortisto(2);
    frmOmalomake& f = avaa();
    EXPECT_EQ(f.caption(), QStringLiteral("Omalomaketulostin"));
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.lblOhje->caption(),
              QStringLiteral("Voit antaa muotoiluohjeen (format expression) myös aaltosuluissa muuttujan perässä, "
                             "esim. @ostanut*mk{0.00} huom: korvaa välilyönti  * esim @ostanut*mk{###*##0.00}"));
    const std::pair<forms::CommandButton*, const char*> painikkeet[] = {
        {f.cmdTulosta(0), "&Tulosta"}, {f.cmdTulosta(1), "Tulosta &yhdelle"},
        {f.cmdTulosta(2), "Tulosta lomake&sovitus"}, {f.cmdTulosta(3), "T&estaa (2 sivua)"},
        {f.cmdLisaaYksi, "< &Lisää"}, {f.cmdLisaaKaikki, "<< &Kaikki"},
        {f.cmdTallenna, "T&allenna"}, {f.cmdPoistu, "&Poistu"}};
    // The captions are plain char literals containing ä, so they are decoded as UTF-8 before
    // comparing. The & marks the access key and is part of the caption.
    for (const auto& [b, teksti] : painikkeet)
        EXPECT_EQ(b->caption(), QString::fromUtf8(teksti));
    EXPECT_EQ(f.fraArkille->caption(), QStringLiteral("Arkille tulostuu"));
    EXPECT_EQ(f.optYksiPerArkki->caption(), QStringLiteral("Yksi kortti / arkki (oma arkki jokaiselle)"));
    EXPECT_EQ(f.fraPyoristys->caption(), QStringLiteral("Numeeristen kenttien pyöristys"));
    EXPECT_EQ(f.txtVasMarg->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtLomsov->fontName(), QStringLiteral("Courier New"));

    // The set-up: the fields in order, the printers with the current one,
    // and the request cleared.
    const jet::Fields kentat = KortistoRs.Fields();
    // Asserted rather than expected, because the loop below indexes the list by the record set's
    // field count.
    ASSERT_EQ(f.lstKentat->listCount(), kentat.Count());
    for (int i = 0; i < kentat.Count(); ++i)
        EXPECT_EQ(f.lstKentat->list(i), kentat(i).Name());
    EXPECT_EQ(f.cboTulostin->text(), printer::Printer().DeviceName());
    EXPECT_EQ(f.lblAction->caption(), QString());
    // Choosing the proportional font changes the edit box at once, without saving or reopening.
    f.optSuhteutettu->setValue(true);
    EXPECT_EQ(f.txtLomsov->fontName(), QStringLiteral("Ms Sans Serif"));
}

TEST_F(OmalomakeIkkuna, LeavingSavesTheLayoutAndTheRegisterMenusTakeItsTitle)
{
    asiakaskortisto(2);
    // The line break matters here: the layout file has to give both lines back as one text.
    frmOmalomake& f = avaa(QStringLiteral("@Nimi\r\n@Osoite"), QStringLiteral("ak2"));
    f.txtOtsikko->setText(QStringLiteral("Asiakaskirje"));
    f.txtVasMarg->setText(QStringLiteral("1,5"));
    f.optSuhteutettu->setValue(true);
    f.optMontaArkille->setValue(true);
    f.optAlaPyorista->setValue(true);
    // The save button is not pressed, so whatever the file holds was written by leaving.
    f.cmdPoistu->press();
    // The window must really be gone; otherwise the next avaa() could show values left in memory
    // instead of those read from the file.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmOmalomake")), nullptr);
    EXPECT_EQ(fe_LueIni(tiedosto(QStringLiteral("ak2")), QString(), QStringLiteral("txtOtsikko")),
              QStringLiteral("Asiakaskirje"));

    // With an empty layout avaa() types nothing, so the text checked below comes from the file.
    frmOmalomake& g = avaa({}, QStringLiteral("ak2"));
    EXPECT_EQ(g.txtLomsov->text(), QStringLiteral("@Nimi\r\n@Osoite"));
    EXPECT_EQ(g.txtVasMarg->text(), QStringLiteral("1,5"));
    EXPECT_TRUE(g.optSuhteutettu->value());
    EXPECT_TRUE(g.optMontaArkille->value());
    EXPECT_TRUE(g.optAlaPyorista->value());
    EXPECT_EQ(g.txtLomsov->fontName(), QStringLiteral("Ms Sans Serif"));
    // Another layout has its own file.
    forms::Unload(g);
    EXPECT_EQ(avaa({}, QStringLiteral("ak3")).txtLomsov->text(), QString());

    // Menu item 2 takes the title saved in layout "ak2". No title was given to "ak3", so item 3
    // falls back to its numbered caption.
    EXPECT_EQ(rajattu().mnuAOmalomake(2)->caption(), QStringLiteral("Asiakaskirje"));
    EXPECT_EQ(rajattu().mnuAOmalomake(3)->caption(), QStringLiteral("Omalomake 3"));
}

TEST_F(OmalomakeIkkuna, TheRegistersMenuOpensItOnTheirCurrentCard)
{
    asiakaskortisto(3);
    se_KytkeOmalomake();
    // Moves to the second card, 1002, so that a print starting from the first card, 1001, would be
    // noticed.
    KortistoRs.MoveNext();
    jet::Recordset kopio = KortistoRs.Clone();
    // The clone keeps a position of its own; the bookmark puts it on the same card as KortistoRs.
    kopio.setBookmark(KortistoRs.Bookmark());
    NaytaOmalomake(kopio, QStringLiteral("ak4"), QStringLiteral("a"), QStringLiteral("14.12.2026"));
    frmOmalomake& f = forms::get<frmOmalomake>();
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.lblTiedosto->caption(), QStringLiteral("ak4"));
    f.txtLomsov->setText(QStringLiteral("@Numero"));
    f.cmdTulosta(TulostaYhdelleKortille)->press();
    EXPECT_EQ(tekstit(), QStringList{"1002"});
    // Unlike leaving, saving writes the file and keeps the window open.
    f.cmdTallenna->press();
    EXPECT_TRUE(QFile::exists(tiedosto(QStringLiteral("ak4"))));
    EXPECT_TRUE(f.visible());
}

// The SQL report window's "Omalomake n": its own set, modal, over a window
// a register left open.
TEST_F(OmalomakeIkkuna, AReportsSetOpensItModallyOnTheReportsCurrentRow)
{
    asiakaskortisto(3);
    // Leaves a modeless window open on layout "ak1", the state in which the report has to open its
    // own.
    avaa(QStringLiteral("@Nimi"));
    jet::Recordset raportti = KortistoRs.OpenRecordset(jet::dbOpenSnapshot);
    // The report stands on 1003 while KortistoRs keeps its own position, so the printed number
    // tells which set was used.
    raportti.MoveLast();
    QStringList nahty;
    // Registered before the opening call, since a modal window holds that call until it is closed.
    // The driver works inside it and must end with cmdPoistu; what it saw is collected in nahty
    // and checked afterwards.
    forms::seams::setModalDriver(QStringLiteral("frmOmalomake"), [&](forms::Form& ikkuna) {
        auto& f = static_cast<frmOmalomake&>(ikkuna);
        nahty << f.lblTiedosto->caption() << f.lstKentat->list(0);
        f.txtLomsov->setText(QStringLiteral("@Numero"));
        f.cmdTulosta(TulostaYhdelleKortille)->press();
        f.cmdPoistu->press();
    });
    se_AvaaOmalomake(raportti, QStringLiteral("sql1-2"), forms::vbModal);
    // The driver captures local variables by reference, so it must not outlive this test.
    forms::seams::clearModalDriver(QStringLiteral("frmOmalomake"));
    EXPECT_EQ(nahty, (QStringList{"sql1-2", KortistoRs.Fields()(0).Name()}));
    EXPECT_EQ(tekstit(), QStringList{"1003"});
    // Printing leaves the caller's record set on the row it was on.
    EXPECT_EQ(raportti(QStringLiteral("Numero")).Value().toString(), QStringLiteral("1003"));
    EXPECT_TRUE(QFile::exists(tiedosto(QStringLiteral("sql1-2"))));
}

TEST_F(OmalomakeIkkuna, AddingMarkersGoesLineByLine)
{
    asiakaskortisto(1);
    frmOmalomake& f = avaa();
    f.lstKentat->setText(QStringLiteral("Ostanut mk"));
    f.cmdLisaaYksi->press();
    // The space in the field name becomes * in the marker, because a space would end the name. A
    // space follows the marker but stays outside the selection.
    EXPECT_EQ(f.txtLomsov->text(), QStringLiteral("@Ostanut*mk "));
    EXPECT_EQ(f.txtLomsov->selText(), QStringLiteral("@Ostanut*mk"));
    f.lstKentat->setText(QStringLiteral("Nimi"));
    f.cmdLisaaYksi->press();
    // The new marker goes right after the selected one, on a line of its own and before the old
    // trailing space. That space and the new marker's own make the two at the end.
    EXPECT_EQ(f.txtLomsov->text(), QStringLiteral("@Ostanut*mk\r\n@Nimi  "));
    EXPECT_EQ(f.txtLomsov->selText(), QStringLiteral("@Nimi"));

    // Every field at the cursor, the cursor back where it was.
    f.txtLomsov->setText(QStringLiteral("AB"));
    // Puts the cursor between A and B, so the text must be split there and B must end up after the
    // last marker.
    f.txtLomsov->setSelStart(1);
    forms::seams::expectMessage(QStringLiteral("Lisätäänkö kaikki kentät"), forms::vbNo);
    f.cmdLisaaKaikki->press();
    EXPECT_EQ(f.txtLomsov->text(), QStringLiteral("AB"));
    forms::seams::expectMessage(QStringLiteral("Lisätäänkö kaikki kentät"), forms::vbYes);
    f.cmdLisaaKaikki->press();
    QString odotettu = QStringLiteral("A");
    // Each field brings its own line break in front, so A stays alone on the first line and B
    // follows the last marker directly.
    for (int i = 0; i < f.lstKentat->listCount(); ++i)
        odotettu += QStringLiteral("\r\n@") + f.lstKentat->list(i).replace(u' ', u'*');
    EXPECT_EQ(f.txtLomsov->text(), odotettu + u'B');
    // Makes sure the expected text really contains a field name with a space; without one the
    // replacement would go untested.
    EXPECT_TRUE(odotettu.contains(QStringLiteral("\r\n@Ostanut*mk")));
    EXPECT_EQ(f.txtLomsov->selStart(), 1);
}

TEST_F(OmalomakeIkkuna, ALockedFormStaysLockedWhenTheUnlockIsRefused)
{
    asiakaskortisto(1);
    frmOmalomake& f = avaa(QStringLiteral("@Nimi"));
    f.txtOtsikko->setText(QStringLiteral("Lukittu"));
    f.chkLukitse->setValue(forms::CheckBox::vbChecked);
    EXPECT_FALSE(f.txtLomsov->enabled());
    // Leaving stores the lock with the layout, so the next window must come up locked.
    f.cmdPoistu->press();

    frmOmalomake& g = avaa({}, QStringLiteral("ak1"));
    // Checks both halves of the lock: controls that change the layout follow it, while printing,
    // saving, leaving and the lock box itself stay enabled in either state. The casts give the
    // differing control types one common type for the list.
    const auto lukittu = [&g](bool odotettu) {
        for (forms::Control* c : {static_cast<forms::Control*>(g.txtLomsov), static_cast<forms::Control*>(g.lstKentat),
                                  static_cast<forms::Control*>(g.txtOtsikko), static_cast<forms::Control*>(g.txtVasMarg),
                                  static_cast<forms::Control*>(g.optTasavalinen), static_cast<forms::Control*>(g.cboTulostin),
                                  static_cast<forms::Control*>(g.opt2Desim), static_cast<forms::Control*>(g.cmdLisaaYksi),
                                  static_cast<forms::Control*>(g.cmdLisaaKaikki)})
            EXPECT_EQ(c->enabled(), !odotettu) << c->key().toStdString();
        for (forms::Control* c : {static_cast<forms::Control*>(g.cmdTulosta(0)), static_cast<forms::Control*>(g.cmdTulosta(3)),
                                  static_cast<forms::Control*>(g.cmdTallenna), static_cast<forms::Control*>(g.cmdPoistu),
                                  static_cast<forms::Control*>(g.chkLukitse)})
            EXPECT_TRUE(c->enabled()) << c->key().toStdString();
    };
    EXPECT_EQ(g.chkLukitse->value(), forms::CheckBox::vbChecked);
    lukittu(true);
    g.Show();
    kuva(g, QStringLiteral("frmOmalomake-lukittu"));

    forms::seams::expectMessage(QStringLiteral("Poistatko lukituksen määrityksistä"), forms::vbNo);
    g.chkLukitse->setValue(forms::CheckBox::vbUnchecked);
    // A No puts the tick back, so the box and the disabled controls still agree.
    EXPECT_EQ(g.chkLukitse->value(), forms::CheckBox::vbChecked);
    lukittu(true);

    forms::seams::expectMessage(QStringLiteral("Poistatko lukituksen määrityksistä"), forms::vbYes);
    g.chkLukitse->setValue(forms::CheckBox::vbUnchecked);
    lukittu(false);
    // Fills the unlocked window with a typical layout for the picture only; nothing is printed
    // from it.
    g.txtLomsov->setText(QStringLiteral("Nimi:    @Nimi\r\nOsoite:  @Osoite\r\nPaikka:  @Paikka\r\n"
                                        "Ostanut: @ostanut*mk{###*##0.00}"));
    kuva(g, QStringLiteral("frmOmalomake"));
}

} // namespace
