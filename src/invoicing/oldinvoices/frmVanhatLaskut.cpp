#include "invoicing/oldinvoices/frmVanhatLaskut.h"

#include "invoicing/oldinvoices/vanhalasku.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmVanhatLaskut";
// The sort and button rows above the grid.
constexpr int Ylaosa = 1260;

QString tiedosto()
{
    return YritysKansio + QStringLiteral("laskava.oma");
}

forms::CommandButton* painike(frmVanhatLaskut* ikkuna, const char* nimi, const QString& teksti, int vasen,
                              int leveys)
{
    auto* p = new forms::CommandButton(ikkuna, QString::fromLatin1(nimi));
    p->setCaption(teksti);
    p->move(vasen, 660, leveys, 420);
    return p;
}

} // namespace

QString AsiakirjaListanJarjestys(const QString& taulu, const QString& kentta, bool laskevasti)
{
    const QString suunta = laskevasti ? QStringLiteral(" DESC") : QString();
    const QString alku = QStringLiteral("SELECT * FROM ") + taulu + QStringLiteral(" ORDER BY ");
    if (kentta == QLatin1String("Laskuntunniste") || kentta == QLatin1String("Laskunnumero"))
        return alku + QStringLiteral("Val([") + kentta + QStringLiteral("])") + suunta;
    if (kentta == QStringLiteral("Päivämäärä") || kentta == QStringLiteral("Eräpäivä"))
        return alku + QStringLiteral("CDate([") + kentta + QStringLiteral("])") + suunta;
    // Within one value the newest document first, in both directions.
    return alku + u'[' + kentta + u']' + suunta + QStringLiteral(", CDate([Päivämäärä]) DESC");
}

QString VanhojenLaskujenJarjestys(const QString& kentta, bool laskevasti)
{
    return AsiakirjaListanJarjestys(QStringLiteral("Laskuotsikot"), kentta, laskevasti);
}

frmVanhatLaskut::frmVanhatLaskut() : Form(QStringLiteral("frmVanhatLaskut"))
{
    setCaption(QStringLiteral("Avaa vanha lasku"));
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
    optDesc->setValue(true);
    cmdAvaaLasku = painike(this, "cmdAvaaLasku", QStringLiteral("&Avaa korjattavaksi"), 120, 2100);
    cmdAvaaLaskuPohjaksi = painike(this, "cmdAvaaLaskuPohjaksi", QStringLiteral("A&vaa pohjaksi"), 2340, 1800);
    cmdHyvityslaskuksi = painike(this, "cmdHyvityslaskuksi", QStringLiteral("Tee tästä &hyvityslasku"), 4260, 2400);
    cmdEtsi = painike(this, "cmdEtsi", QStringLiteral("&Etsi..."), 6780, 1300);
    cmdPeruuta = painike(this, "cmdPeruuta", QStringLiteral("&Peruuta"), 8200, 1300);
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
    cmdAvaaLasku->Click += [this] { avaa(Avaus::Korjattavaksi); };
    cmdAvaaLaskuPohjaksi->Click += [this] { avaa(Avaus::Pohjaksi); };
    cmdHyvityslaskuksi->Click += [this] { avaa(Avaus::Hyvityslaskuksi); };
    cmdEtsi->Click.connect(this, &frmVanhatLaskut::cmdEtsi_Click);
    cmdPeruuta->Click += [this] { forms::Unload(this); };
}

void frmVanhatLaskut::Form_Load()
{
    suojattu(5010, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        datLaskut->setRecordset(AsiakirjaListaRs);
        if (!AsiakirjaListaRs.Eof())
            AsiakirjaListaRs.MoveFirst();
        grdLaskut->ReBind();
        const jet::Fields kentat = AsiakirjaListaRs.Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            lstJarjKentta->addItem(kentat.Item(i).Name());
        se_LueOletustekstit(tiedosto(), *this);
        jarjesta();
    });
}

void frmVanhatLaskut::Form_Resize()
{
    suojattu(5011, Lomake, "Form_Resize", OsoitinPalautetaan, [this] {
        if (scaleHeight() > Ylaosa)
            grdLaskut->move(0, Ylaosa, scaleWidth(), scaleHeight() - Ylaosa);
    });
}

void frmVanhatLaskut::jarjesta()
{
    const QString kentta = lstJarjKentta->text();
    if (kentta.isEmpty())
        return;
    nielaise("a sort that fails leaves the list as it was", [&] {
        jet::Recordset uusi = jet::OpenDatabase(LaskutusTietokannanPolku)
                                  .OpenRecordset(VanhojenLaskujenJarjestys(kentta, optDesc->value()),
                                                 jet::dbOpenSnapshot);
        AsiakirjaListaRs = uusi;
        datLaskut->setRecordset(AsiakirjaListaRs);
        grdLaskut->ReBind();
    });
}

void frmVanhatLaskut::avaa(Avaus avaus)
{
    suojattu(5012, Lomake, "cmdAvaaLasku_Click", OsoitinPalautetaan, [&] {
        se_TallennaOletustekstit(tiedosto(), *this);
        forms::setMousePointer(forms::vbHourglass);
        AvattuListalta = avaus == Avaus::Korjattavaksi ? -1 : 0;
        const vb::Variant arvo = datLaskut->Recordset()(QStringLiteral("Laskuntunniste")).Value();
        const QString tunniste = arvo.isNull() ? QString() : arvo.toString();
        forms::Unload(this);
        forms::DoEvents();
        switch (avaus) {
        case Avaus::Korjattavaksi: PohjaksiVanhaLasku(tunniste, -1); break;
        case Avaus::Pohjaksi: PohjaksiVanhaLasku(tunniste, 0); break;
        case Avaus::Hyvityslaskuksi: PohjaksiVanhaLaskuHyvityslaskuksi(tunniste, 0); break;
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmVanhatLaskut::cmdEtsi_Click()
{
    suojattu(5013, Lomake, "cmdEtsi_Click", OsoitinPalautetaan, [this] {
        KortistoRs = datLaskut->Recordset();
        HakuKonteksti = QStringLiteral("avaalasku");
        // Only this list is searched: no result set of its own.
        HakuIlmanTulosjoukkoa = -1;
        siivoten([] { rsEtsi(); }, [] { HakuIlmanTulosjoukkoa = 0; });
        HakuIlmanTulosjoukkoa = 0;
    });
}

void NaytaVanhatLaskutNyt()
{
    forms::get<frmVanhatLaskut>().Show(forms::vbModal);
}

void se_KytkeVanhatLaskut()
{
    NaytaVanhatLaskut.aseta(&NaytaVanhatLaskutNyt);
}

} // namespace kolvek
