#include "ledger/views/avoimetikkunat.h"

#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <vector>

namespace kolvek {

namespace {

struct Avoin {
    QPointer<forms::Form> ikkuna;
    QString nimi;
    std::function<void()> uudista;
};

std::vector<Avoin>& avoimet()
{
    static std::vector<Avoin> lista;
    return lista;
}

bool ladattu(const QPointer<forms::Form>& ikkuna)
{
    return ikkuna && ikkuna->isLoaded();
}

// The window's list: the grid bound to a Data control.
forms::DataGrid* gridi(forms::Form& ikkuna)
{
    for (forms::Control* c : ikkuna.controls()) {
        auto* g = dynamic_cast<forms::DataGrid*>(c);
        if (g && g->dataSource())
            return g;
    }
    return nullptr;
}

// The first of the names the rows have.
QString ensimmainenKentta(const jet::Recordset& rs, std::initializer_list<const char*> nimet)
{
    const jet::Fields kentat = rs.Fields();
    for (const char* nimi : nimet) {
        const QString n = QString::fromUtf8(nimi);
        for (int i = 0; i < kentat.Count(); ++i) {
            if (kentat.Item(i).Name().compare(n, Qt::CaseInsensitive) == 0)
                return kentat.Item(i).Name();
        }
    }
    return QString();
}

// Where the user stands in a window.
struct Paikka {
    QString rivinKentta, rivi;     // the ledger row (or the list's own key)
    QString laskunKentta, lasku;   // its invoice
    long asema = -1;
    int sarake = 0;
};

QString rivinArvo(const jet::Recordset& rs, const QString& kentta)
{
    if (kentta.isEmpty())
        return QString();
    const vb::Variant v = rs(kentta).Value();
    return v.isNull() ? QString() : vb::CStr(v);
}

Paikka paikallaan(forms::Form& ikkuna)
{
    Paikka p;
    forms::DataGrid* g = gridi(ikkuna);
    if (!g)
        return p;
    p.sarake = g->col();
    const jet::Recordset rs = g->dataSource()->Recordset();
    if (rs.isNothing() || rs.Eof() || rs.Bof())
        return p;
    p.asema = rs.AbsolutePosition();
    p.rivinKentta = ensimmainenKentta(rs, {"zReskontratunniste", "Reskontratunniste", "Laskunnumero", "Asiakasnumero"});
    p.rivi = rivinArvo(rs, p.rivinKentta);
    p.laskunKentta = ensimmainenKentta(rs, {"zLaskuntunniste", "Laskuntunniste"});
    p.lasku = rivinArvo(rs, p.laskunKentta);
    // The advances share the invoice identifier 0.
    if (p.lasku == QLatin1String("0"))
        p.lasku.clear();
    return p;
}

bool loydy(jet::Recordset& rs, const QString& kentta, const QString& arvo)
{
    if (kentta.isEmpty() || arvo.isEmpty())
        return false;
    rs.FindFirst(u'[' + kentta + QStringLiteral("] = ") + jet::sql::quoteText(arvo));
    return !rs.NoMatch();
}

void palautaRivi(jet::Recordset rs, const Paikka& p)
{
    if (rs.isNothing() || (rs.Eof() && rs.Bof()))
        return;
    if (loydy(rs, p.rivinKentta, p.rivi) || loydy(rs, p.laskunKentta, p.lasku))
        return;
    if (p.asema < 0) {
        rs.MoveFirst();
        return;
    }
    // The row gone (paid, deleted): the one now in its place.
    rs.MoveLast();
    if (p.asema < rs.AbsolutePosition())
        rs.setAbsolutePosition(p.asema);
}

void palauta(forms::Form& ikkuna, const Paikka& p)
{
    forms::DataGrid* g = gridi(ikkuna);
    if (!g)
        return;
    palautaRivi(g->dataSource()->Recordset(), p);
    g->setCol(p.sarake);
}

} // namespace

void MuistaAvoinIkkuna(forms::Form& ikkuna, std::function<void()> uudista)
{
    std::vector<Avoin>& lista = avoimet();
    for (Avoin& a : lista) {
        if (a.ikkuna == &ikkuna || (a.nimi == ikkuna.name() && !ladattu(a.ikkuna))) {
            a = Avoin{&ikkuna, ikkuna.name(), std::move(uudista)};
            return;
        }
    }
    lista.push_back(Avoin{&ikkuna, ikkuna.name(), std::move(uudista)});
}

QStringList UudistaAvoimetIkkunat(const QStringList& ohita)
{
    // The windows the user closed go; the list may grow while it is read.
    std::erase_if(avoimet(), [](const Avoin& a) { return !ladattu(a.ikkuna); });
    std::vector<std::pair<Avoin, Paikka>> luettavat;
    // Every place taken before any window is read again.
    for (const Avoin& a : avoimet()) {
        if (!ohita.contains(a.nimi))
            luettavat.emplace_back(a, nielaise("a place that cannot be read is not kept", Paikka(),
                                               [&] { return paikallaan(*a.ikkuna); }));
    }
    QStringList uudistetut;
    for (const auto& luettava : luettavat) {
        const Avoin& a = luettava.first;
        const Paikka& p = luettava.second;
        if (!ladattu(a.ikkuna))
            continue;
        a.uudista();
        uudistetut << a.nimi;
        // The same window re-queried, or the one its builder loaded anew.
        forms::Form* nyt = ladattu(a.ikkuna) ? a.ikkuna.data() : forms::findForm(a.nimi);
        if (nyt && nyt->isLoaded())
            nielaise("the rows are read all the same; only the place is lost", [&] { palauta(*nyt, p); });
    }
    return uudistetut;
}

AktiivinenIkkuna MuistaAktiivinen()
{
    // The main window's current child: while a dialog over it is the active
    // window, no child is the active one.
    forms::MdiForm* paa = forms::MdiForm::current();
    QMdiSubWindow* nykyinen = paa ? paa->area()->currentSubWindow() : nullptr;
    forms::Form* ikkuna = nykyinen ? qobject_cast<forms::Form*>(nykyinen->widget()) : nullptr;
    if (!ikkuna)
        return {};
    return {ikkuna, ikkuna->name()};
}

void PalautaAktiiviseksi(const AktiivinenIkkuna& aktiivinen)
{
    if (aktiivinen.nimi.isEmpty())
        return;
    forms::Form* ikkuna = ladattu(aktiivinen.ikkuna) ? aktiivinen.ikkuna.data() : forms::findForm(aktiivinen.nimi);
    // Showing a shown window makes it the active one.
    if (ikkuna && ikkuna->isLoaded() && ikkuna->visible())
        ikkuna->Show();
}

} // namespace kolvek
