/*
 * Builds the menus that the ledger's view windows have in common and ties each item to its task.
 * The exported Luo functions put whole menus together from three small builders: one makes a
 * top-level menu, one an item under a parent, and one an item whose task runs inside suojattu.
 * Handlers run when the user clicks, after the building is over, so whatever they need is captured
 * by value. The window's name travels along as lomake only so that a failure can be reported under
 * it.
 */
#include "ledger/views/yhteisvalikot.h"

#include "ledger/model/rsyleiset.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menu.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

// Passes the arrangement to the current MDI main window; when there is none, the click does
// nothing.
void jarjesta(int tapa)
{
    if (forms::MdiForm* paaikkuna = forms::MdiForm::current())
        paaikkuna->Arrange(tapa);
}

} // namespace

// The form itself is the parent here, which is what sets a top-level menu apart from the items
// made by NakymanValikko.
forms::MenuItem* NakymanPaavalikko(forms::Form& ikkuna, const char* nimi, const QString& otsikko)
{
    auto* m = new forms::MenuItem(&ikkuna, QString::fromLatin1(nimi));
    m->setCaption(otsikko);
    return m;
}

forms::MenuItem* NakymanValikko(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                                std::function<void()> tehtava)
{
    auto* m = new forms::MenuItem(ylempi, QString::fromLatin1(nimi));
    m->setCaption(otsikko);
    // Calling an empty std::function throws, so without a task nothing is connected to Click.
    if (tehtava)
        m->Click += std::move(tehtava);
    return m;
}

// Wraps the task and leaves the rest to NakymanValikko. For "mnuTiedostoLopeta" a failure is
// reported under the routine "mnuTiedostoLopeta_Click" and call site 241. The routine name is
// derived from nimi, so renaming an item changes its error reports too.
forms::MenuItem* NakymanSuojattuValikko(forms::MenuItem* ylempi, const char* lomake, const char* nimi,
                                        const QString& otsikko, int kutsurivi, std::function<void()> tehtava)
{
    // Copied into strings before the capture, so the handler does not depend on the caller's
    // character pointers staying valid.
    const QString moduuli = QString::fromLatin1(lomake);
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    return NakymanValikko(ylempi, nimi, otsikko, [moduuli, rutiini, kutsurivi, tehtava = std::move(tehtava)] {
        suojattu(kutsurivi, moduuli, rutiini, OsoitinPalautetaan, tehtava);
    });
}

forms::MenuItem* LuoNakymanTiedostovalikko(forms::Form& ikkuna, const char* lomake)
{
    forms::MenuItem* t = NakymanPaavalikko(ikkuna, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    NakymanSuojattuValikko(t, lomake, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), 241, rsLopeta);
    return t;
}

NakymanLoppuvalikot LuoNakymanLoppuvalikot(forms::Form& ikkuna, const char* lomake)
{
    // The braces set all four pointers to null until the menus below are made.
    NakymanLoppuvalikot v{};
    v.mnuTyovaihe = NakymanPaavalikko(ikkuna, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    NakymanSuojattuValikko(v.mnuTyovaihe, lomake, "mnuTyovaiheAsiakaskortisto", QStringLiteral("&Asiakaskortisto"),
                           249, ilmanKasittelijaa::VaihdaAsiakaskortistoon);
    NakymanSuojattuValikko(v.mnuTyovaihe, lomake, "mnuTyovaiheTuotekortisto", QStringLiteral("&Tuotekortisto"), 251,
                           ilmanKasittelijaa::VaihdaTuotekortistoon);
    NakymanSuojattuValikko(v.mnuTyovaihe, lomake, "mnuTyovaiheLaskunsyotto", QStringLiteral("&Laskunsyöttö"), 250,
                           ilmanKasittelijaa::VaihdaLaskunSyottoon);
    // Given no task, because it only opens the submenu that the next two items hang from.
    forms::MenuItem* pika = NakymanValikko(v.mnuTyovaihe, "mnuTyovaihePika", QStringLiteral("&Pikakortisto"));
    NakymanValikko(pika, "mnuPikakortistoTasta", QStringLiteral("&Tästä laskutustietokannasta..."),
                   VaihdaPikakortistoonTasta);
    NakymanValikko(pika, "mnuPikakortistoValitusta", QStringLiteral("&Valitusta tietokannasta..."),
                   VaihdaPikakortistoonValitusta);

    v.mnuYritys = NakymanPaavalikko(ikkuna, "mnuYritys", QStringLiteral("&Yritys"));
    NakymanSuojattuValikko(v.mnuYritys, lomake, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"), 252,
                           ilmanKasittelijaa::VaihdaTietokantaa);
    NakymanSuojattuValikko(v.mnuYritys, lomake, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), 253,
                           ilmanKasittelijaa::VaihdaYritysta);

    v.mnuIkkuna = NakymanPaavalikko(ikkuna, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    v.mnuIkkuna->setWindowList(true);
    NakymanSuojattuValikko(v.mnuIkkuna, lomake, "mnuIkkunaLimittain", QStringLiteral("&Limittäin"), 220,
                           [] { jarjesta(forms::vbCascade); });
    NakymanSuojattuValikko(v.mnuIkkuna, lomake, "mnuIkkunaVierekkain", QStringLiteral("&Vierekkäin"), 221,
                           [] { jarjesta(forms::vbTileHorizontal); });
    NakymanSuojattuValikko(v.mnuIkkuna, lomake, "mnuIkkunaJarjesta", QStringLiteral("&Järjestä kuvakkeet"), 219,
                           [] { jarjesta(forms::vbArrangeIcons); });

    v.mnuOhje = NakymanPaavalikko(ikkuna, "mnuOhje", QStringLiteral("&Ohje"));
    // The help handlers keep this address and use it at each click, so the form has to live as
    // long as its menu items.
    forms::Form* f = &ikkuna;
    NakymanValikko(v.mnuOhje, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"), OhjeAihe);
    NakymanValikko(v.mnuOhje, "mnuOhjeSisallys", QStringLiteral("&Sisällys"), [f] { OhjeSisallys(*f); });
    NakymanValikko(v.mnuOhje, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."), [f] { OhjeEtsi(*f); });
    NakymanValikko(v.mnuOhje, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"), [f] { OhjeOhje(*f); });
    NakymanValikko(v.mnuOhje, "mnuOhjeViiva1", QStringLiteral("-"));
    NakymanSuojattuValikko(v.mnuOhje, lomake, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."),
                           239, [] { NaytaTietoja(); });
    return v;
}

} // namespace kolvek
