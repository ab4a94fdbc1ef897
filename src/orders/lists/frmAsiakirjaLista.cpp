#include "orders/lists/frmAsiakirjaLista.h"

#include "orders/lists/asiakirjalistat.h"
#include "orders/opening/pohjaksi.h"
#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

// The sort and button rows above the grid.
constexpr int Ylaosa = 1260;

const Listalaji Tilaukset{"frmTilaukset", "Avaa tilaus", true, false, "tilaava.oma", "avaatilaus",
                          5004, "frmVanhatLaskut", 4059, 4060};
const Listalaji Lahetteet{"frmLahetteet", "Avaa lähete", false, false, "laheava.oma", "avaalahete",
                          5004, "frmVanhatLaskut", 5002, 5003};
const Listalaji TilausPois{"frmTilausPois", "Poista tilaus", true, true, "tilapois.oma", "poistilaus",
                           4115, "frmTilausPois", 4111, 4110};
const Listalaji LahetePois{"frmLahetePois", "Poista lähete", false, true, "lahepois.oma", "poislahete",
                           4112, "frmLahetePois", 4113, 4114};

QString tiedosto(const Listalaji& laji)
{
    return YritysKansio + QString::fromLatin1(laji.tilatiedosto);
}

QString otsikkotaulu(bool tilaus)
{
    return tilaus ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot");
}

QString kentanTeksti(const jet::Recordset& rs, const char* kentta)
{
    const vb::Variant v = rs(QString::fromUtf8(kentta)).Value();
    return v.isNull() ? QString() : vb::CStr(v);
}

forms::CommandButton* painike(forms::Form* ikkuna, const char* nimi, const QString& teksti, int vasen, int leveys)
{
    auto* p = new forms::CommandButton(ikkuna, QString::fromLatin1(nimi));
    p->setCaption(teksti);
    p->move(vasen, 660, leveys, 420);
    return p;
}

} // namespace

frmAsiakirjaLista::frmAsiakirjaLista(const Listalaji& laji) : Form(QString::fromLatin1(laji.lomake)), m_laji(laji)
{
    setCaption(QString::fromUtf8(laji.otsikko));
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
    if (laji.poisto)
        cmdPoista = painike(this, "cmdPoista", QStringLiteral("P&oista"), 120, 1300);
    else
        cmdAvaa = painike(this, "cmdAvaa", QStringLiteral("A&vaa"), 120, 1300);
    cmdEtsi = painike(this, "cmdEtsi", QStringLiteral("&Etsi..."), 1540, 1300);
    cmdPeruuta = painike(this, "cmdPeruuta", QStringLiteral("&Peruuta"), 2960, 1300);
    cmdPeruuta->setCancel(true);
    grdLaskut = new forms::DataGrid(this, QStringLiteral("grdLaskut"));
    grdLaskut->move(0, Ylaosa, 11000, 6600 - Ylaosa);
    grdLaskut->setAllowAddNew(false);
    grdLaskut->setAllowDelete(false);
    grdLaskut->setAllowUpdate(false);
    grdLaskut->setDataSource(datLaskut);

    lstJarjKentta->Click += [this] { jarjesta(); };
    optAsc->Click += [this] { jarjesta(); };
    optDesc->Click += [this] { jarjesta(); };
    if (cmdAvaa)
        cmdAvaa->Click.connect(this, &frmAsiakirjaLista::cmdAvaa_Click);
    if (cmdPoista)
        cmdPoista->Click.connect(this, &frmAsiakirjaLista::cmdPoista_Click);
    cmdEtsi->Click.connect(this, &frmAsiakirjaLista::cmdEtsi_Click);
    cmdPeruuta->Click.connect(this, &frmAsiakirjaLista::cmdPeruuta_Click);
}

frmTilaukset::frmTilaukset() : frmAsiakirjaLista(Tilaukset) {}
frmLahetteet::frmLahetteet() : frmAsiakirjaLista(Lahetteet) {}
frmTilausPois::frmTilausPois() : frmAsiakirjaLista(TilausPois) {}
frmLahetePois::frmLahetePois() : frmAsiakirjaLista(LahetePois) {}

void frmAsiakirjaLista::Form_Load()
{
    suojattu(m_laji.latausRivi, m_laji.latausLomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        datLaskut->setRecordset(AsiakirjaListaRs);
        if (!AsiakirjaListaRs.Eof())
            AsiakirjaListaRs.MoveFirst();
        grdLaskut->ReBind();
        const jet::Fields kentat = AsiakirjaListaRs.Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            lstJarjKentta->addItem(kentat.Item(i).Name());
        // Restoring the field and direction runs their clicks: the list
        // opens in the order last chosen.
        se_LueOletustekstit(tiedosto(m_laji), *this);
    });
}

void frmAsiakirjaLista::Form_Resize()
{
    if (scaleHeight() > Ylaosa)
        grdLaskut->move(0, Ylaosa, scaleWidth(), scaleHeight() - Ylaosa);
}

void frmAsiakirjaLista::jarjesta()
{
    const QString kentta = lstJarjKentta->text();
    if (kentta.isEmpty())
        return;
    nielaise("a sort that fails (a date column holding no date) leaves the list as it was", [&] {
        jet::Recordset uusi =
            jet::OpenDatabase(LaskutusTietokannanPolku)
                .OpenRecordset(AsiakirjaListanJarjestys(otsikkotaulu(m_laji.tilaus), kentta, optDesc->value()),
                               jet::dbOpenSnapshot);
        AsiakirjaListaRs = uusi;
        datLaskut->setRecordset(AsiakirjaListaRs);
        grdLaskut->ReBind();
    });
}

void frmAsiakirjaLista::cmdAvaa_Click()
{
    // The window goes before the document loads: only what lives on.
    const Listalaji& laji = m_laji;
    suojattu(laji.toimintoRivi, laji.lomake, "cmdAvaa_Click", OsoitinPalautetaan, [&] {
        se_TallennaOletustekstit(tiedosto(laji), *this);
        forms::setMousePointer(forms::vbHourglass);
        AvattuListalta = -1;
        const QString tunniste = kentanTeksti(datLaskut->Recordset(), "Laskuntunniste");
        forms::Unload(this);
        forms::DoEvents();
        if (laji.tilaus)
            PohjaksiTilaus(tunniste, 0);
        else
            PohjaksiLahete(tunniste, 0);
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmAsiakirjaLista::cmdPoista_Click()
{
    const Listalaji& laji = m_laji;
    suojattu(laji.toimintoRivi, laji.lomake, "cmdPoista_Click", OsoitinPalautetaan, [&] {
        const jet::Recordset rs = datLaskut->Recordset();
        const QString tunniste = kentanTeksti(rs, "Laskuntunniste");
        const QString kysymys = (laji.tilaus ? QStringLiteral("Haluatko varmasti poistaa tilauksen ")
                                             : QStringLiteral("Haluatko varmasti poistaa lähetteen "))
                                + tunniste + QStringLiteral(" / ") + kentanTeksti(rs, "Päivämäärä")
                                + QStringLiteral(" / ") + kentanTeksti(rs, "Laskutusnimi") + QStringLiteral(" ?");
        if (forms::MsgBox(kysymys, forms::vbYesNo | forms::vbDefaultButton2,
                          laji.tilaus ? QStringLiteral("TILAUKSEN POISTAMINEN") : QStringLiteral("LÄHETTEEN POISTAMINEN"))
            != forms::vbYes)
            return;
        se_TallennaOletustekstit(tiedosto(laji), *this);
        const QString varmistus =
            (laji.tilaus ? QStringLiteral("Poistetaanko tilaus ") : QStringLiteral("Poistetaanko lähete ")) + tunniste;
        if (forms::MsgBox(varmistus, forms::vbYesNo) == forms::vbYes) {
            forms::setMousePointer(forms::vbHourglass);
            PoistaTallennettuAsiakirja(LaskutusTietokannanPolku, tunniste, laji.tilaus);
            forms::setMousePointer(forms::vbDefault);
        }
        forms::Unload(this);
    });
}

void frmAsiakirjaLista::cmdEtsi_Click()
{
    // The search's own failures are its own; this handler has no line of
    // its own and reports under the action button's.
    suojattu(m_laji.toimintoRivi, m_laji.lomake, "cmdEtsi_Click", OsoitinPalautetaan, [this] {
        KortistoRs = AsiakirjaListaRs;
        HakuKonteksti = QString::fromLatin1(m_laji.hakukonteksti);
        // Only this list is searched: no result set of its own.
        HakuIlmanTulosjoukkoa = -1;
        siivoten([] { rsEtsi(); }, [] { HakuIlmanTulosjoukkoa = 0; });
        HakuIlmanTulosjoukkoa = 0;
        grdLaskut->Refresh();
    });
}

void frmAsiakirjaLista::cmdPeruuta_Click()
{
    suojattu(m_laji.peruutusRivi, m_laji.lomake, "cmdPeruuta_Click", OsoitinPalautetaan,
             [this] { forms::Unload(this); });
}

} // namespace kolvek
