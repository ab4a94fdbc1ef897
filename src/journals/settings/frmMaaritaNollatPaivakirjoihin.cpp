/*
 * Keeps one yes/no choice in a settings file of the company folder and answers it to callers. The
 * dialog and fe_NollatPaivakirjoihin meet only in that file: the form restores and saves its
 * controls through it, while the query reads the value straight from it and needs no form to be
 * loaded.
 */
#include "journals/settings/frmMaaritaNollatPaivakirjoihin.h"

#include "platform/forms/basiccontrols.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

// Built anew at each call, so it follows YritysKansio when that changes. No separator is added:
// YritysKansio must already end with one.
QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("nollapvk.oma");
}

} // namespace

frmMaaritaNollatPaivakirjoihin::frmMaaritaNollatPaivakirjoihin() : Form(QStringLiteral("frmMaaritaNollatPaivakirjoihin"))
{
    setCaption(QStringLiteral("Tulostetaanko nollalaskut päiväkirjoihin?"));
    setClientSize(5400, 1500);
    // This control name is also the key that fe_NollatPaivakirjoihin looks up, so the two must be
    // renamed together.
    chkNollatPaivakirjoihin = new forms::CheckBox(this, QStringLiteral("chkNollatPaivakirjoihin"));
    chkNollatPaivakirjoihin->setCaption(QStringLiteral("tulostetaan myös nollasummaiset laskut päiväkirjoihin"));
    chkNollatPaivakirjoihin->move(240, 240, 4920, 300);
    cmdOK = OKPainike(this);
    cmdOK->move(2340, 900, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3825, 900, 1335, 420);
    cmdOK->Click.connect(this, &frmMaaritaNollatPaivakirjoihin::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaNollatPaivakirjoihin::cmdPeruuta_Click);
}

void frmMaaritaNollatPaivakirjoihin::Form_Load()
{
    se_LueOletustekstit(tilatiedosto(), *this);
}

void frmMaaritaNollatPaivakirjoihin::cmdOK_Click()
{
    se_TallennaOletustekstit(tilatiedosto(), *this);
    forms::Unload(this);
}

void frmMaaritaNollatPaivakirjoihin::cmdPeruuta_Click()
{
    forms::Unload(this);
}

void NaytaMaaritaNollatPaivakirjoihinNyt()
{
    forms::get<frmMaaritaNollatPaivakirjoihin>().Show(forms::vbModal);
}

bool fe_NollatPaivakirjoihin()
{
    const QString arvo = fe_LueIniHiljaa(tilatiedosto(), QString(), QStringLiteral("chkNollatPaivakirjoihin"));
    // The comparison is exact and case-sensitive: "True" gives true, but "true", "-1" and an empty
    // value all give false.
    return arvo == QLatin1String("1") || arvo == QLatin1String("True") || arvo == QLatin1String("Tosi");
}

} // namespace kolvek
