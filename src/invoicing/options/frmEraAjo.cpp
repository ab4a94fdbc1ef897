/*
 * Asks for the invoice number range and the print options of a batch run. KysyEraAjo drops an
 * earlier instance, presets Peruttu to cancelled and shows the form modally, and loading proposes
 * the numbers of the latest document date. Both buttons only hide the form, so the caller can
 * still read its controls afterwards. The outcome and the direct debit choice travel in the shared
 * variables Peruttu and SuoraveloitusIlmoitusKaikille.
 */
#include "invoicing/options/frmEraAjo.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

// The callers place the options at y 330, 630 and 930; with a height of 300 they follow each other
// without overlapping.
forms::OptionButton* valinta(forms::Frame* kehys, const QString& nimi, const QString& teksti, int y)
{
    auto* o = new forms::OptionButton(kehys, nimi);
    o->setCaption(teksti);
    o->move(180, y, 5400, 300);
    return o;
}

// Gives the first column of the first row as text, or "" when the query finds no rows, so the
// statement must select the wanted value first and sort it to the top.
QString ensimmainen(jet::Database& kanta, const QString& lause)
{
    jet::Recordset rs = kanta.OpenRecordset(lause, jet::dbOpenSnapshot);
    const QString arvo = rs.Eof() ? QString() : rs.Fields().Item(0).Value().toStringOr();
    rs.Close();
    return arvo;
}

} // namespace

frmEraAjo::frmEraAjo() : Form(QStringLiteral("frmEraAjo"))
{
    setCaption(QStringLiteral("Tulostetaan laskuja eräajona"));
    lblEkaLsno = SijoitettuSeloste(this, QStringLiteral("lblEkaLsno"), QStringLiteral("alkaen laskunnumerosta"), 240,
                                   240, 2640);
    txtEkaLsno = SijoitettuKentta(this, QStringLiteral("txtEkaLsno"), 2940, 240, 1800);
    lblVikaLsno = SijoitettuSeloste(this, QStringLiteral("lblVikaLsno"), QStringLiteral("päättyen laskunnumeroon"), 240,
                                    660, 2640);
    txtVikaLsno = SijoitettuKentta(this, QStringLiteral("txtVikaLsno"), 2940, 660, 1800);
    fraVerkkolaskut = new forms::Frame(this, QStringLiteral("fraVerkkolaskut"));
    fraVerkkolaskut->setCaption(QStringLiteral("Mitä tehdään Finvoice-verkkolaskuina lähteville"));
    fraVerkkolaskut->move(240, 1140, 7320, 1320);
    optKaikki = valinta(fraVerkkolaskut, QStringLiteral("optKaikki"), QStringLiteral("Kaikki tulostetaan"), 330);
    opteiverkkolaskut = valinta(fraVerkkolaskut, QStringLiteral("opteiverkkolaskut"),
                                QStringLiteral("Ei Finvoice-verkkolaskuja tulosteta"), 630);
    optVerkkolaskut = valinta(fraVerkkolaskut, QStringLiteral("optVerkkolaskut"),
                              QStringLiteral("Vain Finvoice-verkkolaskut tulostetaan"), 930);
    // One option is chosen from the start, so the caller finds a valid choice even if the user
    // touches none of them.
    optKaikki->setValue(true);
    chkSuoraveloitus = new forms::CheckBox(this, QStringLiteral("chkSuoraveloitus"));
    chkSuoraveloitus->setCaption(QStringLiteral("Tulostetaan kaikille suoraveloituksen ennakkoilmoitus"));
    chkSuoraveloitus->move(240, 2580, 7320, 300);
    chkErillisina = new forms::CheckBox(this, QStringLiteral("chkErillisina"));
    chkErillisina->setCaption(QStringLiteral("Tulosta jokainen lasku omana tulostustyönään. (Tällöin laskun sivunumero "
                                             "alkaa aina ykkösestä)"));
    chkErillisina->move(240, 2940, 7560, 300);
    cmdOK = OKPainike(this);
    cmdPeruuta = PeruutaPainike(this);
    setClientSize(8040, 4020);
    cmdOK->move(4980, 3420, 1335, 420);
    cmdPeruuta->move(6465, 3420, 1335, 420);
    cmdOK->Click.connect(this, &frmEraAjo::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmEraAjo::cmdPeruuta_Click);
}

void frmEraAjo::Form_Load()
{
    suojattu(4065, "frmEraAjo", "Form_Load", OsoitinPalautetaan, [&] {
        // Both ends come from one call, so they belong to the same date. With no documents both
        // fields are set blank.
        const Numerovali vali = fe_ViimeisimmanPaivanNumerot(LaskutusTietokannanPolku);
        txtEkaLsno->setText(vali.eka);
        txtVikaLsno->setText(vali.vika);
    });
}

void frmEraAjo::cmdOK_Click()
{
    // Only a ticked box (value 1) gives -1, the True of Visual Basic; other values give 0. The
    // number range, the e-invoice options and chkErillisina are not copied anywhere: the caller
    // reads them from the hidden form.
    SuoraveloitusIlmoitusKaikille = chkSuoraveloitus->value() == 1 ? -1 : 0;
    Peruttu = 0;
    Hide();
}

// Leaves SuoraveloitusIlmoitusKaikille as it was, so a caller must look at Peruttu first.
void frmEraAjo::cmdPeruuta_Click()
{
    Peruttu = -1;
    Hide();
}

Numerovali fe_ViimeisimmanPaivanNumerot(const QString& laskutuskanta)
{
    jet::Database kanta = jet::OpenDatabase(laskutuskanta);
    Numerovali vali;
    // The date column is compared as text further down, so CDate is needed for the sorting: as
    // text, descending, "9.5.1997" would come before "31.5.1997", while as dates the 31st comes
    // first.
    const QString paiva = ensimmainen(
        kanta, QStringLiteral("SELECT TOP 1 [Päivämäärä] FROM Laskuotsikot ORDER BY CDate([Päivämäärä]) DESC"));
    // An empty date means there is nothing to look up; both numbers then stay "".
    if (!paiva.isEmpty()) {
        // The date goes back in the same text form it was read in. The statement ends in a space
        // so that the sort direction can be appended: DESC puts the last number on top, ASC the
        // first.
        const QString ehto = QStringLiteral("SELECT TOP 1 [Laskunnumero] FROM Laskuotsikot WHERE Päivämäärä = ") +
                             jet::sql::quoteText(paiva) + QStringLiteral(" ORDER BY Laskunnumero ");
        vali.vika = ensimmainen(kanta, ehto + QStringLiteral("DESC"));
        vali.eka = ensimmainen(kanta, ehto + QStringLiteral("ASC"));
    }
    kanta.Close();
    return vali;
}

bool KysyEraAjo()
{
    // Unloading throws away the values typed last time and makes Form_Load run again, so the range
    // is looked up anew for each batch.
    if (forms::Form* vanha = forms::findForm(QStringLiteral("frmEraAjo")))
        forms::Unload(vanha);
    Peruttu = -1; // closed from its frame: as cancelled
    forms::get<frmEraAjo>().Show(forms::vbModal);
    // Within this dialog only cmdOK_Click sets 0, so every other way out counts as cancelled.
    return Peruttu == 0;
}

} // namespace kolvek
