/*
 * Builds the menu tree of a ledger view window and carries out the items that work on its current
 * row. LuoNakymanValikot passes one Rakentaja through a helper for each group of menus, and the
 * helpers store the items in NakymanValikot and attach their handlers. A handler runs after the
 * Rakentaja is gone, so it holds its own copies of strings, while the Data control and the window
 * are held by address and must outlive the items. Row values are read at the click, not when the
 * menu is built.
 */
#include "ledger/views/nakymavalikot.h"

#include "ledger/dialogs/frmAvointenJarjestys.h"
#include "ledger/dialogs/frmMaaritaNollasummaisetAvoimiin.h"
#include "ledger/dialogs/frmTulostuspaiva.h"
#include "ledger/lists/korstulosta.h"
#include "ledger/model/rsyleiset.h"
#include "ledger/payments/suoritussarja.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/variant.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/lisays.h"
#include "shared/output/leikepoyta.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

// Builds one window's items: each item named and captioned (with its help
// context where the window's items carry one), a handler reporting under
// the window's name where the main window's item has one.
class Rakentaja {
public:
    // Keeps a reference to the window and the bare name pointer, which is enough because the
    // object lives only as long as LuoNakymanValikot runs.
    Rakentaja(forms::Form& ikkuna, const NakymanKuvaus& k) : m_ikkuna(ikkuna), m_lomake(k.lomake), m_ohjeet(k.ohjeet)
    {
    }

    forms::MenuItem* paa(const char* nimi, const char* otsikko, int ohje = 0)
    {
        return asetettu(new forms::MenuItem(&m_ikkuna, QString::fromLatin1(nimi)), otsikko, ohje);
    }

    forms::MenuItem* alle(forms::MenuItem* ylempi, const char* nimi, const char* otsikko,
                          std::function<void()> tehtava = {}, int ohje = 0)
    {
        forms::MenuItem* m = asetettu(new forms::MenuItem(ylempi, QString::fromLatin1(nimi)), otsikko, ohje);
        // An empty task leaves the item without a Click handler; separators and the
        // "&Pikakortisto" submenu are made this way.
        if (tehtava)
            m->Click += std::move(tehtava);
        return m;
    }

    void viiva(forms::MenuItem* ylempi)
    {
        // The number comes from the separators already in the menu, found by their "-" caption.
        // With one present n ends at 2, so the next under mnuMuokkaa is mnuMuokkaaViiva2;
        // inserting one earlier renumbers those after it.
        int n = 1;
        for (const forms::MenuItem* e : ylempi->items())
            n += e->caption() == QLatin1String("-") ? 1 : 0;
        const QByteArray nimi = ylempi->name().toLatin1() + "Viiva" + QByteArray::number(n);
        alle(ylempi, nimi.constData(), "-");
    }

    // Wraps the task so that a failure is reported under the window's name, the call site and a
    // routine name made from the item: mnuTulostaTiliote reports as mnuTulostaTiliote_Click.
    // Renaming an item therefore changes its reports too.
    forms::MenuItem* suojattu(forms::MenuItem* ylempi, const char* nimi, const char* otsikko, int kutsukohta,
                              std::function<void()> tehtava, int ohje = 0)
    {
        const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
        // Copied into a QString for the lambda, which must not reach back to m_lomake through this
        // object.
        const QString lomake = QString::fromLatin1(m_lomake);
        return alle(
            ylempi, nimi, otsikko,
            [kutsukohta, rutiini, lomake, tehtava = std::move(tehtava)] {
                // The namespace is spelled out because the member function of the same name hides
                // the free one here.
                kolvek::suojattu(kutsukohta, lomake, rutiini, OsoitinPalautetaan, tehtava);
            },
            ohje);
    }

private:
    forms::MenuItem* asetettu(forms::MenuItem* m, const char* otsikko, int ohje) const
    {
        m->setCaption(QString::fromUtf8(otsikko));
        // A window without help contexts does not get the property at all; one with them gets it
        // on separators and submenus too, as 0 unless a number was given.
        if (m_ohjeet)
            m->setProperty("HelpContextID", ohje);
        return m;
    }

    forms::Form& m_ikkuna;
    const char* m_lomake;
    bool m_ohjeet;
};

// Needs a current row in the record set. The value is fetched anew on each call, so it follows the
// user's movement in the list.
vb::Variant rivinArvo(forms::DataControl& data, const char* kentta)
{
    return data.Recordset()(QString::fromUtf8(kentta)).Value();
}

// A customer's statement or reminder needs a current row.
bool onkoTulostettavaa(forms::DataControl& data)
{
    const jet::Recordset rs = data.Recordset();
    if (!rs.isNothing() && !rs.Eof() && !rs.Bof())
        return true;
    forms::MsgBox(QStringLiteral("Ei tulostettavaa."));
    return false;
}

// The condition names the customer of the current row, not the row itself, so the printout is
// chosen by customer. The number is compared as text.
QString asiakassuodatin(forms::DataControl& data)
{
    return QStringLiteral("Asiakasnumero = ") + jet::sql::quoteText(rivinArvo(data, "zAsiakasnumero").toStringOr());
}

void jarjesta(int tapa)
{
    // Without a current main window there is nothing to arrange and the click does nothing.
    if (forms::MdiForm* paaikkuna = forms::MdiForm::current())
        paaikkuna->Arrange(tapa);
}

// The separators before and after the clipboard item are always made, the third only with
// korjaaJaPoista. "&Näytä kaikki sarat" comes last whatever the flags are.
void muokkaa(Rakentaja& r, NakymanValikot& v, forms::Form& ikkuna, forms::DataControl* data, const NakymanKuvaus& k)
{
    v.mnuMuokkaa = r.paa("mnuMuokkaa", "&Muokkaa");
    forms::MenuItem* m = v.mnuMuokkaa;
    const QString hakusana = QString::fromLatin1(k.hakusana);
    // No handler of its own: the search reports its errors.
    v.mnuEtsi = r.alle(m, k.etsinNimi, k.etsi, [data, hakusana] {
        // rsEtsi takes no arguments, so the record set and the search word are put in the shared
        // variables first. They are set at every click because another window's search may have
        // left its own there.
        KortistoRs = data->Recordset();
        HakuKonteksti = hakusana;
        rsEtsi();
    });
    v.mnuAakkosta = r.alle(m, "mnuAakkosta", k.jarjesta, [data] { se_aakkostaRs(*data); });
    v.mnuEurolaskin = r.alle(m, "mnuEurolaskin", k.eurolaskin, [] { se_Eurolaskin(); });
    r.viiva(m);
    v.mnuKopioiLeikepoydalle = r.alle(m, "mnuKopioiLeikepoydalle", k.kopioi, [data] {
        // A clone: the list's current row stays where it is.
        jet::Recordset kopio = data->Recordset().Clone();
        se_RsLeikepoydalle(kopio);
    });
    r.viiva(m);
    if (k.kirjaaSuoritus)
        // MuistettuMaksupaiva is kept: the payment date typed last is offered.
        v.mnuMuokkaaKirjaaSuoritus = r.suojattu(m, "mnuMuokkaaKirjaaSuoritus", "Kirjaa &suoritus...", 224, [data] {
            KirjaaSuoritus(rivinArvo(*data, "zReskontratunniste").toStringOr());
        });
    if (k.korjaaJaPoista) {
        // A copy for the handlers, since the description need not exist any more when the item is
        // clicked.
        const QString avain = k.uudistusavain;
        // After a save every open ledger window shows the row as stored,
        // this one on the same row.
        v.mnuMuokkaaKorjaaTapahtumaa = r.suojattu(
            m, "mnuMuokkaaKorjaaTapahtumaa", "&Korjaa tapahtumaa...", 9225,
            [data, avain] {
                // The order matters: Peruttu is shared state and is looked at after MuutaTietoja
                // has returned true. The views are refreshed when it is then 0.
                if (MuutaTietoja(rivinArvo(*data, "zReskontratunniste").toStringOr()) && Peruttu == 0)
                    UudistaNakyvatTiedot(avain);
            },
            88);
        v.mnuMuokkaaPoistaLasku = r.suojattu(m, "mnuMuokkaaPoistaLasku", "P&oista koko lasku...", 229,
                                             [data, avain] { PoistaKokoLaskuNakymasta(*data, avain); });
        r.viiva(m);
    }
    v.mnuNaytaKaikkiSarat =
        r.alle(m, "mnuNaytaKaikkiSarat", "&Näytä kaikki sarat", [&ikkuna] { se_AvaaGridSarat(ikkuna); });
}

void tulosta(Rakentaja& r, NakymanValikot& v, forms::DataControl* data, const NakymanKuvaus& k)
{
    v.mnuTulosta = r.paa("mnuTulosta", "T&ulosta", 89);
    forms::MenuItem* m = v.mnuTulosta;
    // Both branches give the item the same name and caption and differ only in who reports a
    // failure. A description that sets no call site gets 245 and so the wrapped form.
    v.mnuTulostaLuettelo = k.luettelonKutsukohta != 0
                               ? r.suojattu(m, "mnuTulostaLuettelo", "&Luettelo", k.luettelonKutsukohta, k.luettelo)
                               : r.alle(m, "mnuTulostaLuettelo", "&Luettelo", k.luettelo);
    if (k.muistutusJaTiliote) {
        const QString avain = k.uudistusavain;
        // An accepted reminder records its round on the rows.
        v.mnuTulostaMuistutus = r.suojattu(m, "mnuTulostaMuistutus", "Asiakkaan &maksumuistutus", 247, [data, avain] {
            // Read from left to right: with no current row the message is shown and no filter is
            // built, and a reminder that returns false leaves the views unrefreshed.
            if (onkoTulostettavaa(*data) && TulostaMuistutus(asiakassuodatin(*data), std::nullopt))
                UudistaNakyvatTiedot(avain);
        });
        v.mnuTulostaTiliote = r.suojattu(m, "mnuTulostaTiliote", "Asiakkaan &tiliote", 248, [data] {
            // The statement is followed by no refresh, unlike the reminder above.
            if (onkoTulostettavaa(*data))
                TulostaTiliote(asiakassuodatin(*data));
        });
    }
    if (k.postitustarrat)
        v.mnuPostitustarrat = r.alle(m, "mnuPostitustarrat", "&Postitustarrat tänään maksumuistutuksen saaneille",
                                     [] { PostitustarratMaksumuistutuksenSaaneille(); });
}

void nayta(Rakentaja& r, NakymanValikot& v, forms::DataControl* data)
{
    v.mnuNayta = r.paa("mnuNayta", "&Näytä", 84);
    v.mnuNaytaLaskunTapahtumat =
        r.suojattu(v.mnuNayta, "mnuNaytaLaskunTapahtumat", "&Laskun tapahtumat", 235, [data] {
            const vb::Variant tunniste = rivinArvo(*data, "zLaskuntunniste");
            // A row with no invoice identifier has no events to show, so the click passes without
            // a message.
            if (!tunniste.isNull())
                NaytaLaskunTapahtumat(tunniste, rivinArvo(*data, "zlaskunnumero"));
        });
}

// Both menus are created whatever TyovaiheetKaytossa says; NaytaNakymanVaihevalikot decides later
// whether they are seen. The tasks from ilmanKasittelijaa are wrapped in suojattu, while the two
// Pikakortisto items get theirs bare.
void vaiheet(Rakentaja& r, NakymanValikot& v)
{
    v.mnuTyovaihe = r.paa("mnuTyovaihe", "Työ&vaihe");
    forms::MenuItem* t = v.mnuTyovaihe;
    v.mnuTyovaiheAsiakaskortisto = r.suojattu(t, "mnuTyovaiheAsiakaskortisto", "&Asiakaskortisto", 249,
                                              ilmanKasittelijaa::VaihdaAsiakaskortistoon, 26);
    v.mnuTyovaiheTuotekortisto = r.suojattu(t, "mnuTyovaiheTuotekortisto", "&Tuotekortisto", 251,
                                            ilmanKasittelijaa::VaihdaTuotekortistoon, 41);
    v.mnuTyovaiheLaskunsyotto = r.suojattu(t, "mnuTyovaiheLaskunsyotto", "&Laskunsyöttö", 250,
                                           ilmanKasittelijaa::VaihdaLaskunSyottoon, 55);
    // The user's rights hide the submenu by this name.
    v.mnuTyovaihePika = r.alle(t, "mnuTyovaihePika", "&Pikakortisto");
    v.mnuPikakortistoTasta = r.alle(v.mnuTyovaihePika, "mnuPikakortistoTasta", "&Tästä laskutustietokannasta...",
                                    VaihdaPikakortistoonTasta);
    v.mnuPikakortistoValitusta = r.alle(v.mnuTyovaihePika, "mnuPikakortistoValitusta", "&Valitusta tietokannasta...",
                                        VaihdaPikakortistoonValitusta);
    v.mnuYritys = r.paa("mnuYritys", "&Yritys");
    v.mnuYritysVaihdaTietokanta = r.suojattu(v.mnuYritys, "mnuYritysVaihdaTietokanta", "Vaihda &tietokanta", 252,
                                             ilmanKasittelijaa::VaihdaTietokantaa);
    v.mnuYritysVaihdaYritys = r.suojattu(v.mnuYritys, "mnuYritysVaihdaYritys", "Vaihda &yritys", 253,
                                         ilmanKasittelijaa::VaihdaYritysta);
}

void ikkunaJaOhje(Rakentaja& r, NakymanValikot& v, forms::Form& ikkuna)
{
    v.mnuIkkuna = r.paa("mnuIkkuna", "&Ikkuna");
    v.mnuIkkuna->setWindowList(true);
    v.mnuIkkunaLimittain =
        r.suojattu(v.mnuIkkuna, "mnuIkkunaLimittain", "&Limittäin", 220, [] { jarjesta(forms::vbCascade); });
    v.mnuIkkunaVierekkain = r.suojattu(v.mnuIkkuna, "mnuIkkunaVierekkain", "&Vierekkäin", 221,
                                       [] { jarjesta(forms::vbTileHorizontal); });
    v.mnuIkkunaJarjesta = r.suojattu(v.mnuIkkuna, "mnuIkkunaJarjesta", "&Järjestä kuvakkeet", 219,
                                     [] { jarjesta(forms::vbArrangeIcons); });

    v.mnuOhje = r.paa("mnuOhje", "&Ohje");
    forms::MenuItem* m = v.mnuOhje;
    v.mnuOhjeAihe = r.alle(m, "mnuOhjeAihe", "Tästä &aiheesta", OhjeAihe);
    // The window is captured by reference; the menu items are created with that same window as
    // their parent.
    v.mnuOhjeSisallys = r.alle(m, "mnuOhjeSisallys", "&Sisällys", [&ikkuna] { OhjeSisallys(ikkuna); });
    v.mnuOhjeEtsi = r.alle(m, "mnuOhjeEtsi", "&Etsi ohje aiheesta...", [&ikkuna] { OhjeEtsi(ikkuna); });
    v.mnuOhjeOhje = r.alle(m, "mnuOhjeOhje", "&Ohjeen käyttö", [&ikkuna] { OhjeOhje(ikkuna); });
    r.viiva(m);
    v.mnuOhjeTietoja =
        r.suojattu(m, "mnuOhjeTietoja", "&Tietoja Kolvek Laskutuksesta...", 239, [] { NaytaTietoja(); });
}

} // namespace

// The calls run in the order of the top-level menus, from "&Tiedosto" to "&Ohje", so moving one
// moves its menu. Items left out by a flag keep the null they had in NakymanValikot, and code
// using such a member has to test it first.
void LuoNakymanValikot(forms::Form& ikkuna, NakymanValikot& v, forms::DataControl& data, const NakymanKuvaus& k)
{
    Rakentaja r(ikkuna, k);
    v.mnuTiedosto = r.paa("mnuTiedosto", "&Tiedosto");
    v.mnuTiedostoLopeta = r.suojattu(v.mnuTiedosto, "mnuTiedostoLopeta", "&Lopeta", 241, rsLopeta);
    muokkaa(r, v, ikkuna, &data, k);
    tulosta(r, v, &data, k);
    if (k.laskunTapahtumat)
        nayta(r, v, &data);
    vaiheet(r, v);
    ikkunaJaOhje(r, v, ikkuna);
}

// Call it after LuoNakymanValikot, which sets both pointers used here. The setting is read at the
// call, so a later change shows only when this is called again.
void NaytaNakymanVaihevalikot(NakymanValikot& v)
{
    v.mnuTyovaihe->setVisible(TyovaiheetKaytossa != 0);
    v.mnuYritys->setVisible(TyovaiheetKaytossa != 0);
}

void PoistaKokoLaskuNakymasta(forms::DataControl& data, const QString& uudistusavain)
{
    // Tested before the question is asked: a row that belongs to no invoice ends here silently.
    const vb::Variant laskuntunniste = rivinArvo(data, "zLaskuntunniste");
    if (laskuntunniste.isNull())
        return;
    // Anything but Yes leaves the invoice untouched.
    if (forms::MsgBox(QStringLiteral("Haluatko varmasti poistaa koko laskun?"), forms::vbYesNo) != forms::vbYes)
        return;
    // Both identifiers are read before the deletion, while the row still exists. The hourglass
    // comes after the question, so the user answers with the normal pointer.
    const vb::Variant reskontratunniste = rivinArvo(data, "zReskontratunniste");
    forms::setMousePointer(forms::vbHourglass);
    // A false result skips the refresh. The refresh registered for a paid-late view unloads its
    // window and builds a new one, so the Data control is not used after this point.
    if (PoistaLasku(laskuntunniste, reskontratunniste))
        UudistaNakyvatTiedot(uudistusavain);
    forms::setMousePointer(forms::vbDefault);
}

// Nothing is opened or printed here; the functions are only handed to the hooks, to be run when a
// hook is called.
void se_KytkeAvoimet()
{
    NaytaTulostuspaiva.aseta(&NaytaTulostuspaivaNyt);
    NaytaAvointenJarjestys.aseta(&NaytaAvointenJarjestysNyt);
    NaytaMaaritaNollasummaisetAvoimiin.aseta(&NaytaMaaritaNollasummaisetAvoimiinNyt);
    AvointenLuetteloPaperille.aseta(&AvointenLuetteloPaperilleNyt);
    // Before the window exists: its designed caption.
    AsAvoimetOtsikko.aseta([] {
        // The window is looked up by name at each call, so the caption follows the window as it is
        // opened, retitled or closed.
        forms::Form* ikkuna = forms::findForm(QStringLiteral("frmAsAvoimet"));
        return ikkuna ? ikkuna->caption() : QStringLiteral("Asiakkaan avoimet laskut");
    });
}

} // namespace kolvek
