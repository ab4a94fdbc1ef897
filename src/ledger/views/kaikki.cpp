#include "ledger/views/kaikki.h"

#include "ledger/dialogs/frmKysyAsno.h"
#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/views/avoimetikkunat.h"
#include "ledger/views/frmAsKaikki.h"
#include "ledger/views/frmKaikki.h"
#include "ledger/views/frmLaskunTapahtumat.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/screen.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/rahaotsikot.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QPointer>

namespace kolvek {

namespace {

const char* const Moduuli = "RsNayta";
const QString Kaikki = QStringLiteral("SELECT * FROM Reskontra");
// Val's order, walked down the index on ValKey(Laskuntunniste) instead of
// converting and sorting every row before the first is shown. A row Val
// raises on (a Null identifier an older import left) comes last instead of
// failing the window.
const QString Uusin = QStringLiteral(" ORDER BY ValKey([Laskuntunniste]) DESC");

// Binds the window to the query and gives its grid the table's columns:
// "... mk" headed with the unit word, the widths of the window's file.
void sido(ElavaIkkuna& ikkuna, const QString& lahde)
{
    ikkuna.setLeveydetLuettu(false);
    forms::DataControl& data = *ikkuna.data;
    data.setDatabaseName(ReskontraTietokanta);
    data.setRecordSource(lahde);
    data.Refresh();
    forms::DataGrid& gridi = *ikkuna.gridi;
    gridi.ReBind();
    se_RahasarakkeidenOtsikot(gridi);
    se_LueGridLeveydet(ikkuna, ikkuna.leveystiedosto());
    ikkuna.setLeveydetLuettu(true);
    // The rows are the table's own: read again in place.
    MuistaAvoinIkkuna(ikkuna, [elava = QPointer<ElavaIkkuna>(&ikkuna)] { elava->data->Refresh(); });
}

// A view build: the body names the window once it starts to bind it; on a
// failure that window is not left half-built on the screen (a window the
// build never reached stays as it was), and the failure is reported under
// the view's call site.
template <typename F>
void rakenna(int kutsukohta, const char* rutiini, F&& runko)
{
    QPointer<ElavaIkkuna> kesken;
    kasitellen([&] { runko(kesken); },
               [&] {
                   if (kesken)
                       nielaise("the build's own failure is the one reported", [&] { forms::Unload(kesken.data()); });
                   raportoi(kutsukohta, Moduuli, rutiini, OsoitinPalautetaan);
               });
}

} // namespace

QString fe_KaikkiLahde()
{
    return Kaikki + Uusin;
}

QString fe_AsKaikkiLahde(const QString& asiakasnumero)
{
    return Kaikki + QStringLiteral(" WHERE Asiakasnumero = ") + jet::sql::quoteText(asiakasnumero) + Uusin;
}

QString fe_LaskunTapahtumatLahde(const QString& laskuntunniste)
{
    return Kaikki + QStringLiteral(" WHERE Laskuntunniste = ") + jet::sql::quoteText(laskuntunniste);
}

void NaytaKaikkiReskontratapahtumatNyt()
{
    rakenna(331, "NaytaKaikkiReskontratapahtumat", [](QPointer<ElavaIkkuna>& kesken) {
        forms::setMousePointer(forms::vbHourglass);
        frmKaikki& ikkuna = forms::get<frmKaikki>();
        kesken = &ikkuna;
        sido(ikkuna, fe_KaikkiLahde());
        ikkuna.Show();
        forms::setMousePointer(forms::vbDefault);
    });
}

void NaytaAsKaikkiNyt()
{
    rakenna(325, "NaytaAsKaikki", [](QPointer<ElavaIkkuna>& kesken) {
        // The current row's customer proposed; an empty ledger proposes none.
        const jet::Recordset avoimet = forms::get<frmAvoimetLaskut>().datAvoimetLaskut->Recordset();
        const QString ehdotus = avoimet.isNothing() || avoimet.Eof() || avoimet.Bof()
                                    ? QString()
                                    : avoimet.Fields().Item(QStringLiteral("zAsiakasnumero")).Value().toStringOr();
        if (forms::Form* vanha = forms::findForm(QStringLiteral("frmKysyAsno")))
            forms::Unload(vanha);
        frmKysyAsno& kysy = forms::get<frmKysyAsno>();
        kysy.setCaption(QStringLiteral("Näytä asiakkaan reskontratapahtumat"));
        kysy.txtAsno->setText(ehdotus);
        kysy.Show(forms::vbModal);
        if (Peruttu != 0)
            return;
        forms::setMousePointer(forms::vbHourglass);
        const QString asiakas = kysy.txtAsno->text();
        frmAsKaikki& ikkuna = forms::get<frmAsKaikki>();
        kesken = &ikkuna;
        ikkuna.setCaption(QStringLiteral("Asiakkaan ") + asiakas + QStringLiteral(" reskontratapahtumat"));
        sido(ikkuna, fe_AsKaikkiLahde(asiakas));
        ikkuna.Show();
        forms::setMousePointer(forms::vbDefault);
    });
}

void NaytaLaskunTapahtumatNyt(const vb::Variant& laskuntunniste, const vb::Variant& laskunnumero)
{
    rakenna(332, "NaytaLaskunTapahtumat", [&](QPointer<ElavaIkkuna>& kesken) {
        forms::setMousePointer(forms::vbHourglass);
        const QString tunniste = vb::CStr(laskuntunniste);
        frmLaskunTapahtumat& ikkuna = forms::get<frmLaskunTapahtumat>();
        kesken = &ikkuna;
        ikkuna.setCaption(QStringLiteral("Laskun ") + (laskunnumero.isNull() ? QString() : vb::CStr(laskunnumero))
                          + QStringLiteral(" tapahtumat"));
        sido(ikkuna, fe_LaskunTapahtumatLahde(tunniste));
        forms::setMousePointer(forms::vbDefault);
        ikkuna.Show();
    });
}

void UudistaKaikkiTapahtumatNyt()
{
    auto* ikkuna = dynamic_cast<frmKaikki*>(forms::findForm(QStringLiteral("frmKaikki")));
    if (!ikkuna)
        return;
    ikkuna->datKaikki->Refresh();
    // Showing a shown window makes it the active one.
    ikkuna->Show();
}

// Before the window is there, its design caption.
QString AsKaikkiOtsikkoNyt()
{
    if (forms::Form* ikkuna = forms::findForm(QStringLiteral("frmAsKaikki")))
        return ikkuna->caption();
    return QStringLiteral("Kaikki reskontratapahtumat");
}

void se_KytkeKaikki()
{
    NaytaKaikkiReskontratapahtumat.aseta(&NaytaKaikkiReskontratapahtumatNyt);
    NaytaAsKaikki.aseta(&NaytaAsKaikkiNyt);
    NaytaLaskunTapahtumat.aseta(&NaytaLaskunTapahtumatNyt);
    UudistaKaikkiTapahtumat.aseta(&UudistaKaikkiTapahtumatNyt);
    AsKaikkiOtsikko.aseta(&AsKaikkiOtsikkoNyt);
}

} // namespace kolvek
