/*
 * Builds the table picker's controls and routes their events to two handlers the derived dialog
 * supplies; the list starts empty for the caller to fill.
 */
#include "registers/modes/taulunvalinta.h"

#include "shared/system/dialogipohja.h"

namespace kolvek {

TaulunValinta::TaulunValinta(const QString& nimi, const QString& otsikko, const QString& kehote) : Form(nimi)
{
    setCaption(otsikko);
    setClientSize(4080, 3420);
    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(kehote);
    Label1->move(240, 180, 3600, 255);
    lstTaulut = new forms::ListBox(this, QStringLiteral("lstTaulut"));
    lstTaulut->move(240, 480, 3600, 2160);
    cmdOK = OKPainike(this);
    cmdOK->move(600, 2820, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(2160, 2820, 1335, 420);
    // The handlers are pure virtual here; the lambdas reach them at click time, once the derived
    // object exists.
    cmdOK->Click += [this] { cmdOK_Click(); };
    cmdPeruuta->Click += [this] { cmdPeruuta_Click(); };
    lstTaulut->DblClick += [this] { cmdOK_Click(); };
}

} // namespace kolvek
