/*
 * Builds a dialog with one row of controls per print font and keeps their contents in a file of
 * the company folder. Loading fills the controls from that file and OK writes them back, so a font
 * picked in a row is stored only when OK is pressed. The row index ties everything together: the
 * same number reaches a row's label, boxes and button. One common font dialog serves all the rows.
 */
#include "printouts/settings/frmFontit.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    // Built on each call, so the path follows the company folder in use at that moment.
    return YritysKansio + QStringLiteral("fontit.oma");
}

// Rows 0 and 1 have fixed names; from row 2 on the number in brackets is e - 1, so row 2 is
// "@...[1]" and row 7 is "@...[6]".
QString rivinNimi(int e)
{
    if (e == 0)
        return QStringLiteral("Otsikot");
    if (e == 1)
        return QStringLiteral("Normaaliteksti");
    return QStringLiteral("@...[") + QString::number(e - 1) + u']';
}

// Row e stands at Ylin + e * Rivivali: row 0 at 1500 and row 7 at 4440. The window height and the
// buttons' place follow from the same two values and Riveja.
constexpr int Ylin = 1500;
constexpr int Rivivali = 420;

} // namespace

frmFontit::frmFontit() : Form(QStringLiteral("frmFontit"))
{
    setCaption(QStringLiteral("Fontin määrittäminen"));
    setClientSize(8400, Ylin + Riveja * Rivivali + 900);
    lblOhje = new forms::Label(this, QStringLiteral("lblOhje"));
    lblOhje->setCaption(QStringLiteral(
        "Fonttien valinta vaikuttaa laskun, kuitin, omalomakkeen, maksumuistutuksen ja tiliotteen tulostukseen. "
        "Normaaliteksti-määrityksellä vaikutetaan koko lomakkeen fonttiin. Yksittäisen muuttujan tai tekstin fontti "
        "määritetään perään laitettavin hakasuluin, esim. @VIITENUMERO[1]"));
    lblOhje->setWordWrap(true);
    lblOhje->move(120, 120, 8160, 900);
    auto* lblNimi = new forms::Label(this, QStringLiteral("lblNimi"));
    lblNimi->setCaption(QStringLiteral("Fontin nimi"));
    lblNimi->move(1920, Ylin - 300, 2520, 255);
    auto* lblKoko = new forms::Label(this, QStringLiteral("lblKoko"));
    lblKoko->setCaption(QStringLiteral("koko"));
    lblKoko->move(4560, Ylin - 300, 720, 255);
    for (int e = 0; e < Riveja; ++e) {
        const int y = Ylin + e * Rivivali;
        auto* l = lblRivi.create(e, this);
        l->setCaption(rivinNimi(e));
        l->move(120, y + 45, 1740, 255);
        txtFontName.create(e, this)->move(1920, y, 2520, 315);
        txtFontSize.create(e, this)->move(4560, y, 720, 315);
        auto* b = chkFontBold.create(e, this);
        b->setCaption(QStringLiteral("Bold"));
        b->move(5400, y, 800, 315);
        auto* i = chkFontItalic.create(e, this);
        i->setCaption(QStringLiteral("Italic"));
        i->move(6240, y, 840, 315);
        auto* v = cmdValitse.create(e, this);
        v->setCaption(QStringLiteral("Valitse..."));
        v->move(7140, y, 1140, 315);
    }
    const int alin = Ylin + Riveja * Rivivali + 240;
    cmdOK = OKPainike(this);
    cmdOK->move(5400, alin, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(6945, alin, 1335, 420);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    cmdOK->Click.connect(this, &frmFontit::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmFontit::cmdPeruuta_Click);
    // The index is captured by value, so a button keeps its own row after the constructor has
    // returned.
    cmdValitse.onEach([this](forms::CommandButton& b, int e) { b.Click += [this, e] { ValitseFontti(e); }; });
}

void frmFontit::Form_Load()
{
    suojattu(4047, "frmFontit", "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(tilatiedosto(), *this); });
}

void frmFontit::cmdOK_Click()
{
    suojattu(4049, "frmFontit", "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Saved before the window is unloaded, as the values are read from its controls; an error
        // in saving skips the Unload.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
    });
}

void frmFontit::cmdPeruuta_Click()
{
    forms::Unload(this);
}

void frmFontit::ValitseFontti(int e)
{
    suojattu(4048, "frmFontit", "ValitseFontti", OsoitinPalautetaan, [this, e] {
        forms::CommonDialog& d = *CommonDialog1;
        d.Flags = forms::cdlCFPrinterFonts;
        // Makes the dialog raise cdlCancel when the user cancels, which the call below tolerates
        // and turns into an early return.
        d.CancelError = true;
        const QString nimi = txtFontName(e)->text();
        const QString koko = txtFontSize(e)->text();
        // A blank name or size is not handed over, so the dialog never gets an empty font name or
        // a size of 0 from an unfilled box.
        if (!nimi.trimmed().isEmpty())
            d.FontName = nimi;
        if (!koko.trimmed().isEmpty())
            d.FontSize = fe_yleisval(koko);
        d.FontBold = chkFontBold(e)->value() == forms::CheckBox::vbChecked;
        d.FontItalic = chkFontItalic(e)->value() == forms::CheckBox::vbChecked;
        // Any nonzero result means cancelled, and the row keeps its old font; other errors go on
        // to the surrounding guard.
        if (sietaen({forms::cdlCancel}, [&] { d.ShowFont(); }) != 0)
            return;
        txtFontName(e)->setText(d.FontName);
        txtFontSize(e)->setText(QString::number(d.FontSize));
        chkFontBold(e)->setValue(d.FontBold ? 1 : 0);
        chkFontItalic(e)->setValue(d.FontItalic ? 1 : 0);
    });
}

} // namespace kolvek
