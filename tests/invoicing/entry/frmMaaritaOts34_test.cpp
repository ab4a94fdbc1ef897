// The free header fields' dialog as invoice entry reads it: its lists of the
// customer columns, its restored settings, and a missing card file.

#include "invoicing/entry/frmMaaritaOts34.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/header/asiakashaku.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "laskutesti.h"
#include "platform/forms/seams.h"

#include <QFile>

using namespace kolvek;

namespace {

// The settings file and the card file are both read while a form loads, so each test prepares them
// on disk before its first forms::get.
class Lisakentat : public testtuki::LaskuTesti {
protected:
    // Built at each call from the company folder, so it follows the folder the fixture has set up.
    QString lasots34() const { return yritysKansio() + QStringLiteral("lasots34.oma"); }
};

TEST_F(Lisakentat, TheListsOfferTheCustomerColumnsAfterAnEmptyEntryAndTheFileIsRestored)
{
    // The keys stand in mixed order and some fields are left out, so values have to be matched by
    // key and index, not by line.
    kirjoitaTiedosto(lasots34(), QStringLiteral("chkPiilota = 0\r\ncboAkKentta(5) =\r\ncboAkKentta(1) = Nimi\r\n"
                                                "txtOtsikko(5) = Kuljetus\r\ntxtOtsikko(0) = Tilaaja\r\n")
                                     .toLatin1());
    frmMaaritaOts34& d = forms::get<frmMaaritaOts34>();
    // The leading empty entry lets a field be tied to no customer column; the rest are the card
    // table's columns in order.
    const QStringList odotetut = {QString(), QStringLiteral("Numero"), QStringLiteral("Nimi"),
                                  QStringLiteral("Lisänimi"), QStringLiteral("Osoite")};
    for (int i = 0; i < 6; ++i) {
        QStringList rivit;
        for (int k = 0; k < d.cboAkKentta(i)->listCount(); ++k)
            rivit << d.cboAkKentta(i)->list(k);
        // Each of the six lists must be the same, whatever entry the file has selected in it.
        EXPECT_EQ(rivit, odotetut) << i;
    }
    EXPECT_EQ(d.cboAkKentta(1)->text(), "Nimi");
    EXPECT_EQ(d.cboAkKentta(5)->text(), "");
    EXPECT_EQ(d.txtOtsikko(0)->text(), "Tilaaja");
    EXPECT_EQ(d.txtOtsikko(5)->text(), "Kuljetus");
    // get loads the dialog without showing it, which lets the invoice window read its settings
    // unseen.
    EXPECT_FALSE(d.visible());
}

TEST_F(Lisakentat, AMissingCardFileLeavesTheCaptionsEmptyAndIsToldOnceByThePaymentTerm)
{
    // Both captions are given on purpose: the empty texts expected below then come from the
    // missing card file, not from an empty settings file.
    kirjoitaTiedosto(lasots34(), "txtOtsikko(0) = Tilaaja\r\ntxtOtsikko(3) = Kuljetus\r\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("maartab.oma"), "chkToimOs = 1\r\n");
    QFile::remove(asiakaskortisto());
    frmMaaritaOts34& d = forms::get<frmMaaritaOts34>();
    EXPECT_EQ(d.cboAkKentta(0)->listCount(), 0);
    EXPECT_EQ(d.txtOtsikko(0)->text(), "");
    // The window's header takes its captions from the dialog; its payment
    // term tells of the missing file.
    forms::seams::expectMessage(QStringLiteral("En löydä tiedostoa ") + asiakaskortisto() +
                                QStringLiteral("\nTarkista asiakaskortiston polkumääritys valitsemalla "
                                               "Määritä|Perustiedot.\nTarkista myös, onko tiedostoa olemassa ja "
                                               "tarvittaessa kopioi se toisesta yrityksestä."));
    frmLasku& lasku = forms::get<frmLasku>();
    // The first index is the row, and column 0 its caption. Row 0 of Ots4Tiedot is field 3, so the
    // "Kuljetus" of the file would have appeared there.
    EXPECT_EQ(Ots3Tiedot[0][0].toString(), "");
    EXPECT_EQ(Ots4Tiedot[0][0].toString(), "");
    // The memo caption, which opens the file too, says nothing more, and
    // the window's load goes on to its end (the tab order, last).
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(lasku.txtToimAsno->tabIndex(), 2);
}

TEST_F(Lisakentat, TheWindowsLoadWritesTheDefaultsWhenTheFileIsMissing)
{
    forms::get<frmLasku>();
    // The whole file is compared byte for byte: indexes run from 5 down to 0, lines end in CRLF,
    // and ä is one Latin-1 byte, hence toLatin1.
    EXPECT_EQ(lueTiedosto(lasots34()),
              QStringLiteral("chkPiilota = 0\r\ncboAkKentta(5) =\r\ncboAkKentta(4) =\r\ncboAkKentta(3) =\r\n"
                             "cboAkKentta(2) =\r\ncboAkKentta(1) =\r\ncboAkKentta(0) =\r\ntxtOtsikko(5) = Lisätieto "
                             "6\r\ntxtOtsikko(4) = Lisätieto 5\r\ntxtOtsikko(3) = Lisätieto 4\r\ntxtOtsikko(2) = "
                             "Lisätieto 3\r\ntxtOtsikko(1) = Lisätieto 2\r\ntxtOtsikko(0) = Lisätieto 1\r\n")
                  .toLatin1());
    EXPECT_EQ(Ots3Tiedot[2][0].toString(), "Lisätieto 3");
    // Fields 0 to 2 go to Ots3Tiedot and 3 to 5 to Ots4Tiedot, so the fourth caption starts the
    // second array.
    EXPECT_EQ(Ots4Tiedot[0][0].toString(), "Lisätieto 4");
}

TEST_F(Lisakentat, HiddenFieldsGiveTheRowsTheirRoom)
{
    kirjoitaTiedosto(lasots34(), "chkPiilota = 1\r\ntxtOtsikko(0) = Tilaaja\r\n");
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    // An existing file is left as it is, even with most keys absent; defaults are written only
    // when there is no file.
    EXPECT_EQ(lueTiedosto(lasots34()), "chkPiilota = 1\r\ntxtOtsikko(0) = Tilaaja\r\n");
    // isVisibleTo asks about the panel's own state relative to the window, so it does not depend
    // on whether the window is on screen.
    EXPECT_FALSE(lasku.pnlOts3->isVisibleTo(&lasku));
    EXPECT_FALSE(lasku.pnlOts4->isVisibleTo(&lasku));
    // With the fields shown the rows start at 4410, so hiding them lifts the panel by 710.
    EXPECT_NEAR(lasku.pnlTuoterivit->top(), 3700, 15);
    EXPECT_EQ(Ots3Tiedot[0][0].toString(), "Tilaaja");
}

} // namespace

namespace {

// NaytaMaaritaOts34 shows the dialog modally and returns only when it closes, so each test
// installs a driver first that fills the dialog and presses a button.
class Lisakenttienhyvaksynta : public testtuki::LaskuTesti {};

TEST_F(Lisakenttienhyvaksynta, OkGivesNewCaptionsHidesOrShowsTheFieldsAndFillsThemFromTheCard)
{
    // The customer is written and the connection closed before the invoice window is loaded.
    jet::Database kanta = jet::OpenDatabase(asiakaskortisto());
    kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite) VALUES ('100', 'Virta Oy', 'Katu 1')"));
    kanta.Close();
    frmLasku& l = forms::get<frmLasku>();
    l.Show();
    // A leftover value in a row whose caption is not changed, to show that OK empties every row
    // and not just the edited one.
    Ots3Tiedot[1][1] = vb::Variant("vanha");
    se_KytkeAsiakashaku();
    forms::seams::setModalDriver(QStringLiteral("frmMaaritaOts34"), [](forms::Form& f) {
        auto& d = static_cast<frmMaaritaOts34&>(f);
        d.txtOtsikko(0)->setText(QStringLiteral("Tilaaja"));
        d.cboAkKentta(0)->setText(QStringLiteral("Nimi"));
        // Hiding affects only the panels: the captions and values are still set in the arrays, as
        // the checks after the call show.
        d.chkPiilota->setValue(forms::CheckBox::vbChecked);
        d.client()->grab().save(
            testtuki::kuvaPolku(QStringLiteral("laskunsyotto"), QStringLiteral("i19_frmMaaritaOts34.png")));
        // Without this press the dialog would stay open and the modal call would not return.
        d.cmdOK->press();
    });
    // No customer yet: the fields are only emptied under their new captions.
    EXPECT_TRUE(NaytaMaaritaOts34());
    EXPECT_EQ(Ots3Tiedot[0][0].toString(), "Tilaaja");
    // The value is Null, not an empty string, so isNull is the test that tells them apart.
    EXPECT_TRUE(Ots3Tiedot[0][1].isNull());
    EXPECT_TRUE(Ots3Tiedot[1][1].isNull());
    EXPECT_FALSE(l.pnlOts3->visible());
    EXPECT_NEAR(l.pnlTuoterivit->top(), 3700, 15);
    EXPECT_NEAR(l.Label3->top(), 3440, 15);

    // Now there is a customer to fill from: its number is in the window and the card's recordset
    // stands on a record.
    l.txtAsno->setText(QStringLiteral("100"));
    forms::get<frmAsiakas>().datAsiakas->Recordset().MoveFirst();
    // This pass changes only the tick. The caption and the column choice must come back from the
    // file saved by the first OK.
    forms::seams::setModalDriver(QStringLiteral("frmMaaritaOts34"), [](forms::Form& f) {
        auto& d = static_cast<frmMaaritaOts34&>(f);
        EXPECT_EQ(d.txtOtsikko(0)->text(), "Tilaaja") << "read back from lasots34.oma";
        d.chkPiilota->setValue(forms::CheckBox::vbUnchecked);
        d.cmdOK->press();
    });
    EXPECT_TRUE(NaytaMaaritaOts34());
    // Field 0 was tied to Nimi in the first pass, so its value is the Nimi of customer 100; the
    // grid must show the same as the array.
    EXPECT_EQ(Ots3Tiedot[0][1].toString(), "Virta Oy");
    EXPECT_EQ(l.grdOts3->Columns(1).cellText(vb::Variant(" 0")), "Virta Oy");
    EXPECT_TRUE(l.pnlOts3->visible());
    EXPECT_NEAR(l.pnlTuoterivit->top(), 4410, 15);
    EXPECT_NEAR(l.lblRivi->top(), 4150, 15);
}

TEST_F(Lisakenttienhyvaksynta, PeruutaLeavesTheFileAsItWas)
{
    // The file is created first, so there are real contents to compare with afterwards.
    LuoLisakenttienOletukset();
    const QByteArray ennen = lueTiedosto(yritysKansio() + QStringLiteral("lasots34.oma"));
    se_KytkeAsiakashaku();
    forms::seams::setModalDriver(QStringLiteral("frmMaaritaOts34"), [](forms::Form& f) {
        auto& d = static_cast<frmMaaritaOts34&>(f);
        d.txtOtsikko(0)->setText(QStringLiteral("Tilaaja"));
        d.cmdPeruuta->press();
    });
    // True comes back here just as after OK, so the result does not tell whether the choices were
    // kept; the file does.
    EXPECT_TRUE(NaytaMaaritaOts34());
    EXPECT_EQ(lueTiedosto(yritysKansio() + QStringLiteral("lasots34.oma")), ennen);
}

} // namespace
