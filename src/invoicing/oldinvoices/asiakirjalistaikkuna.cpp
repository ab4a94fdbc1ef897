/*
 * Shows a header table as a sortable, read-only list and hands the chosen document on to be opened
 * or searched. A derived window's constructor adds its buttons and then the grid; lataa binds
 * AsiakirjaListaRs to datLaskut and restores the last sort, and jarjesta replaces the set with a
 * freshly ordered one. AsiakirjaListaRs is shared program state, so it must be open before the
 * window loads. Opening a document runs through the identifier check, the saving of the state and
 * the unloading of the window before the caller's function gets the identifier.
 */
#include "invoicing/oldinvoices/asiakirjalistaikkuna.h"

#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "shared/database/asiakirjatunnisteet.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {
// The sort and button rows above the grid.
constexpr int Ylaosa = 1260;
} // namespace

// For Laskuotsikot, Eräpäivä and descending the text is SELECT * FROM Laskuotsikot ORDER BY
// CDate([Eräpäivä]) DESC. The table name goes in as it stands, while the field is bracketed
// because field names may hold spaces or signs.
QString AsiakirjaListanJarjestys(const QString& taulu, const QString& kentta, bool laskevasti)
{
    const QString suunta = laskevasti ? QStringLiteral(" DESC") : QString();
    const QString alku = QStringLiteral("SELECT * FROM ") + taulu + QStringLiteral(" ORDER BY ");
    // Val's order; a row Val raises on (a Null identifier an older import
    // left) comes first, or last when descending, instead of failing the list.
    if (kentta == QLatin1String("Laskuntunniste") || kentta == QLatin1String("Laskunnumero"))
        return alku + QStringLiteral("ValKey([") + kentta + QStringLiteral("])") + suunta;
    // Ordered as dates: compared as text, 10.2.2020 would come before 9.2.2020. A value CDate
    // cannot read fails the whole statement, which jarjesta catches.
    if (kentta == QStringLiteral("Päivämäärä") || kentta == QStringLiteral("Eräpäivä"))
        return alku + QStringLiteral("CDate([") + kentta + QStringLiteral("])") + suunta;
    // Within one value the newest document first, in both directions.
    return alku + u'[' + kentta + u']' + suunta + QStringLiteral(", CDate([Päivämäärä]) DESC");
}

// The pointer to the state file's name is kept, not its text, so the name must outlive the window;
// a string literal does.
AsiakirjaListaIkkuna::AsiakirjaListaIkkuna(const QString& nimi, const QString& otsikko, const QString& taulu,
                                           const char* tilatiedosto)
    : Form(nimi), m_taulu(taulu), m_tilatiedosto(tilatiedosto)
{
    setCaption(otsikko);
    setClientSize(11000, 6600);
    datLaskut = new forms::DataControl(this, QStringLiteral("datLaskut"));
    datLaskut->setVisible(false);
    lblJarjesta = new forms::Label(this, QStringLiteral("lblJarjesta"));
    lblJarjesta->setCaption(QStringLiteral("Järjestä kentän"));
    lblJarjesta->move(120, 210, 1400, 255);
    lstJarjKentta = new forms::ComboBox(this, QStringLiteral("lstJarjKentta"));
    lstJarjKentta->setStyle(forms::ComboBox::vbComboDropdownList);
    lstJarjKentta->move(1560, 150, 2600, 315);
    lblMukaan = new forms::Label(this, QStringLiteral("lblMukaan"));
    lblMukaan->setCaption(QStringLiteral("mukaan"));
    lblMukaan->move(4240, 210, 800, 255);
    fraSuunta = new forms::Frame(this, QStringLiteral("fraSuunta"));
    fraSuunta->setCaption(QStringLiteral("suunta"));
    fraSuunta->move(5160, 0, 3000, 600);
    optAsc = new forms::OptionButton(fraSuunta, QStringLiteral("optAsc"));
    optAsc->setCaption(QStringLiteral("nousevasti"));
    optAsc->move(120, 240, 1350, 300);
    optDesc = new forms::OptionButton(fraSuunta, QStringLiteral("optDesc"));
    optDesc->setCaption(QStringLiteral("laskevasti"));
    optDesc->move(1560, 240, 1350, 300);
    // The list opens newest first until the state file says otherwise.
    optDesc->setValue(true);

    // Connected after the default direction is set, so building the window starts no sort.
    lstJarjKentta->Click += [this] { jarjesta(); };
    optAsc->Click += [this] { jarjesta(); };
    optDesc->Click += [this] { jarjesta(); };
}

// The row spans 660 to 1080, which leaves 180 free above the grid at Ylaosa (1260).
forms::CommandButton* AsiakirjaListaIkkuna::painike(const char* nimi, const QString& teksti, int vasen, int leveys)
{
    auto* p = new forms::CommandButton(this, QString::fromLatin1(nimi));
    p->setCaption(teksti);
    p->move(vasen, 660, leveys, 420);
    return p;
}

// grdLaskut is null until this has run, and lataa, jarjesta and sovitaRuudukko use it unchecked,
// so a derived constructor must call it.
void AsiakirjaListaIkkuna::luoRuudukko()
{
    grdLaskut = new forms::DataGrid(this, QStringLiteral("grdLaskut"));
    grdLaskut->move(0, Ylaosa, 11000, 6600 - Ylaosa);
    grdLaskut->setAllowAddNew(false);
    grdLaskut->setAllowDelete(false);
    grdLaskut->setAllowUpdate(false);
    grdLaskut->setDataSource(datLaskut);
}

// The two parts are joined without a separator, so YritysKansio must end with one.
QString AsiakirjaListaIkkuna::tilatiedosto() const
{
    return YritysKansio + QString::fromLatin1(m_tilatiedosto);
}

// The name is read as UTF-8, so a field with ä or ö can be given as a plain literal. Null is
// turned into empty text before CStr sees it.
QString AsiakirjaListaIkkuna::valitunKentta(const char* kentta) const
{
    const vb::Variant v = datLaskut->Recordset()(QString::fromUtf8(kentta)).Value();
    return v.isNull() ? QString() : vb::CStr(v);
}

// The identifier comes from the list's current row but is judged against the table in the billing
// database, because another header carrying the same one also disqualifies it. Invoices are judged
// by their own kind of identifier, orders and delivery notes as text.
bool AsiakirjaListaIkkuna::valitullaOmaTunniste(const QString& teko) const
{
    const bool lasku = m_taulu == QLatin1String("Laskuotsikot");
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    const bool oma = fe_OmaTunniste(db, m_taulu, QStringLiteral("Laskuntunniste"),
                                    datLaskut->Recordset()(QStringLiteral("Laskuntunniste")).Value(),
                                    lasku ? Tunnistelaji::Lasku : Tunnistelaji::Teksti);
    db.Close();
    if (oma)
        return true;
    // The message waits for the user, so an hourglass set earlier must not stay over it.
    forms::setMousePointer(forms::vbDefault);
    if (lasku)
        forms::MsgBox(fe_TunnisteetonViesti(valitunKentta("Laskunnumero"), teko));
    else
        forms::MsgBox(fe_TunnisteetonAsiakirjaViesti(
            m_taulu == QLatin1String("Tilausotsikot") ? QStringLiteral("Tilauksella") : QStringLiteral("Lähetteellä"),
            teko));
    return false;
}

void AsiakirjaListaIkkuna::lataa()
{
    AlustaLomake(*this);
    datLaskut->setRecordset(AsiakirjaListaRs);
    // An empty set has no first row, and moving to it would raise an error.
    if (!AsiakirjaListaRs.Eof())
        AsiakirjaListaRs.MoveFirst();
    grdLaskut->ReBind();
    const jet::Fields kentat = AsiakirjaListaRs.Fields();
    for (int i = 0; i < kentat.Count(); ++i)
        lstJarjKentta->addItem(kentat.Item(i).Name());
    // Comes after the fields are added: a drop-down list can take back a saved field only if it
    // already holds it.
    se_LueOletustekstit(tilatiedosto(), *this);
}

// A window no higher than the top rows, such as a minimised one, would give the grid a zero or
// negative height, so the grid then keeps its size. At a height of 5000 it gets 3740.
void AsiakirjaListaIkkuna::sovitaRuudukko()
{
    if (scaleHeight() > Ylaosa)
        grdLaskut->move(0, Ylaosa, scaleWidth(), scaleHeight() - Ylaosa);
}

void AsiakirjaListaIkkuna::jarjesta()
{
    const QString kentta = lstJarjKentta->text();
    if (kentta.isEmpty())
        return;
    // The new set is opened into a local first; if that raises, neither the shared set nor the
    // grid has been touched.
    nielaise("a sort that fails (a date column holding no date) leaves the list as it was", [&] {
        jet::Recordset uusi =
            jet::OpenDatabase(LaskutusTietokannanPolku)
                .OpenRecordset(AsiakirjaListanJarjestys(m_taulu, kentta, optDesc->value()), jet::dbOpenSnapshot);
        // The shared set and the data control change together, so that readers of either see the
        // same rows in the same order.
        AsiakirjaListaRs = uusi;
        datLaskut->setRecordset(AsiakirjaListaRs);
        grdLaskut->ReBind();
    });
}

// A refused document returns before anything is changed, so AvattuListalta and the state file keep
// their values.
void AsiakirjaListaIkkuna::avaaValittu(int avattuListalta, const std::function<void(const QString&)>& avaus)
{
    if (!valitullaOmaTunniste(QStringLiteral("avata")))
        return;
    se_TallennaOletustekstit(tilatiedosto(), *this);
    forms::setMousePointer(forms::vbHourglass);
    AvattuListalta = avattuListalta;
    // Read before the unload, because the list and its current row belong to the window. After it,
    // neither this function nor avaus may touch a member.
    const QString tunniste = valitunKentta("Laskuntunniste");
    forms::Unload(this);
    forms::DoEvents();
    avaus(tunniste);
    forms::setMousePointer(forms::vbDefault);
}

void AsiakirjaListaIkkuna::etsi(const char* hakukonteksti)
{
    KortistoRs = datLaskut->Recordset();
    HakuKonteksti = QString::fromLatin1(hakukonteksti);
    // Only this list is searched: no result set of its own.
    HakuIlmanTulosjoukkoa = -1;
    // The second step lowers the flag if the search raises, so that a later search does not
    // inherit -1.
    siivoten([] { rsEtsi(); }, [] { HakuIlmanTulosjoukkoa = 0; });
    HakuIlmanTulosjoukkoa = 0;
}

} // namespace kolvek
