#include "invoicing/entry/laskuikkuna.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/frmMaaritaOts34.h"
#include "platform/forms/keys.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "registers/cardfiles/puuttuvakortisto.h"
#include "registers/counters/tilasto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

#include <QCursor>
#include <QWidget>

namespace kolvek {

namespace {

constexpr const char* Lomake = "frmLasku";
// The strip under the row panel that the sum panels stand in.
constexpr int Summarivi = 300;

QString lstrkoPolku()
{
    // The launcher makes the company folder current, but a later change of
    // the current folder must not misplace the file.
    return YritysKansio + QStringLiteral("lstrko.oma");
}

forms::Panel* otsikkopaneeli(forms::Control* gridi)
{
    return static_cast<forms::Panel*>(forms::controlOf(gridi->widget()->parentWidget()));
}

// The targets a drop of the row panel may land on: the window's own
// controls, and those inside a panel or the type frame.
QList<forms::Control*> pudotuskohteet(frmLasku& l)
{
    return {l.txtAsno,   l.txtToimAsno, l.Label1,  l.Label2,  l.Label3,    l.cmdTyhjennaLaskOs, l.cmdTyhjennaToimOs,
            l.cmdTulosta, l.pnlLaskOs,  l.pnlToimOs, l.pnlOts1, l.pnlOts2,   l.pnlOts3,          l.pnlOts4,
            l.pnlSummat, l.SSFrame1,    l.grdLaskOs, l.grdToimOs, l.grdOts1, l.grdOts2,          l.grdOts3,
            l.grdOts4,   l.grdSummat,   l.grdTuoterivit, l.optLasku, l.optKuitti};
}

} // namespace

void AsetaAsennuksenKomennot(frmLasku& lasku)
{
    for (int i = 0; i <= 1; ++i)
        lasku.cmdHaeYpRivit(i)->setVisible(YpLaskutus == -1);
    lasku.optTilaus->setVisible(true);
    lasku.optLahete->setVisible(true);
    lasku.cmdTilaustenkasittelysta->setVisible(true);
}

void AsetaMuistionOtsikot(frmLasku& lasku)
{
    jet::Database kortisto;
    jet::Recordset asiakkaat;
    const bool luettu = kasitellen(
        [&] {
            kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
            // Only the fields: no row of the card file is read.
            asiakkaat = kortisto.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE False"),
                                               jet::dbOpenSnapshot);
            return true;
        },
        [] {
            // Held by another workstation past the wait, or not there, as
            // the payment term's box has told just before: the memo box
            // stays as it is.
            if (!fe_LukittuMuualla(vb::Err().Number) && !fe_KortistoPuuttuu(vb::Err().Number))
                throw;
            return false;
        });
    if (!luettu)
        return;
    if (OnkoMuistio1kenttaa(asiakkaat) == -1) {
        const QString nimi = asiakkaat.Fields().Item(41).Name();
        lasku.cmdTallennaMuistio1->setCaption(QStringLiteral("Tallenna ") + nimi + QStringLiteral("-kenttään"));
        lasku.lblAsiakkaanMuistio1->setCaption(QStringLiteral("Asiakkaan ") + nimi + QStringLiteral(":"));
        // Hidden for a card file without them named before.
        lasku.txtAsiakkaanMuistio1->setVisible(true);
        lasku.cmdTallennaMuistio1->setVisible(true);
        lasku.lblAsiakkaanMuistio1->setVisible(true);
    } else {
        lasku.txtAsiakkaanMuistio1->setVisible(false);
        lasku.cmdTallennaMuistio1->setVisible(false);
        lasku.lblAsiakkaanMuistio1->setVisible(false);
    }
}

void NaytaLisakentat(frmLasku& lasku, bool piilossa)
{
    lasku.pnlOts3->setVisible(!piilossa);
    lasku.pnlOts4->setVisible(!piilossa);
    for (forms::Label* l : {lasku.Label3, lasku.Label4, lasku.lblRivi})
        l->setTop(piilossa ? 3440 : 4150);
    lasku.pnlTuoterivit->setTop(piilossa ? 3700 : 4410);
}

void AsetaKortistostaOtsikot(frmLasku& lasku)
{
    // Loaded anew, the dialog reads its file, now that the card file opens.
    if (forms::Form* vanha = forms::findForm(QStringLiteral("frmMaaritaOts34")))
        forms::Unload(vanha);
    frmMaaritaOts34& lisakentat = forms::get<frmMaaritaOts34>();
    for (int i = 0; i < 3; ++i) {
        if (i < Ots3Tiedot.size())
            Ots3Tiedot[i][0] = vb::Variant(lisakentat.txtOtsikko(i)->text());
        if (i < Ots4Tiedot.size())
            Ots4Tiedot[i][0] = vb::Variant(lisakentat.txtOtsikko(i + 3)->text());
    }
    lasku.grdOts3->Refresh();
    lasku.grdOts4->Refresh();
    // The row panel keeps a place the user gave it unless the fields go or come.
    const bool piilossa = lisakentat.chkPiilota->value() == forms::CheckBox::vbChecked;
    if (lasku.pnlOts3->visible() == piilossa)
        NaytaLisakentat(lasku, piilossa);
    AsetaMuistionOtsikot(lasku);
}

void AsetaToimitusasiakkaanSarkainjarjestys(frmLasku& lasku)
{
    // The tab-order dialog reads its file the same way.
    const bool heti = fe_LueIniHiljaa(YritysKansio + QStringLiteral("maartab.oma"), QString(),
                                      QStringLiteral("chkToimOs")) == QLatin1String("1");
    lasku.txtToimAsno->setTabIndex(heti ? 2 : 36);
    lasku.grdToimOs->setTabIndex(heti ? 3 : 37);
}

void AsetteleLaskuikkuna(frmLasku& lasku)
{
    const int leveys = lasku.scaleWidth();
    const int korkeus = lasku.scaleHeight();
    forms::Panel& rivit = *lasku.pnlTuoterivit;
    rivit.setLeft(0);
    rivit.setWidth(leveys);
    if (korkeus > rivit.top() + Summarivi) {
        rivit.setHeight(korkeus - Summarivi - rivit.top());
        lasku.Summaluukut->setBand(korkeus - Summarivi, Summarivi - 25);
    } else {
        rivit.setHeight(0);
        lasku.Summaluukut->setBand(lasku.Summaluukut->bandTop(), 0);
    }
    // The grid fills its panel inside the panel's edge, which stays free
    // for grabbing the panel.
    lasku.grdTuoterivit->move(60, 60, qMax(0, rivit.width() - 120), qMax(0, rivit.height() - 120));
    forms::TextBox& muistio = *lasku.txtAsiakkaanMuistio1;
    if (lasku.width() > muistio.left() + 200)
        muistio.setWidth(lasku.width() - muistio.left() - 200);
}

void SijoitaSummaluukut()
{
    suojattu(4710, Lomake, "SijoitaSummaluukut", OsoitinPalautetaan,
             [] { forms::get<frmLasku>().Summaluukut->place(); });
}

void TallennaSaraleveydet()
{
    suojattu(4711, Lomake, "TallennaSaraleveydet", OsoitinPalautetaan, [] {
        const QString polku = YritysKansio + QStringLiteral("saratruu.oma");
        if (fe_AsetelmaJaaKirjoittamatta(polku))
            return;
        const forms::DataGrid& gridi = *forms::get<frmLasku>().grdTuoterivit;
        QStringList rivit;
        for (int i = 0; i <= 13; ++i) {
            const forms::GridColumn& sarake = gridi.Columns(i);
            const QString n = QString::number(i);
            // A width is a single-precision number, written with a point.
            rivit << QStringLiteral("LEVEYS") + n + QStringLiteral(" = ") +
                         QString::number(static_cast<float>(sarake.width()), 'g', 7)
                  << QStringLiteral("NÄKYY") + n + (sarake.visible() ? QStringLiteral(" = 0") : QStringLiteral(" = -1"));
        }
        KorvaaTiedostoRiveilla(polku, rivit);
    });
}

void PudotaTuoterivipaneeli(frmLasku& lasku, forms::Control* kohde, double y)
{
    suojattu(4712, Lomake, "Form_DragDrop", OsoitinPalautetaan, [&] {
        if (!lasku.TuoteriviVedossa)
            return;
        if (kohde) {
            if (!pudotuskohteet(lasku).contains(kohde))
                return;
            y += kohde->top();
            // Inside a panel or the type frame: the container's top too.
            if (forms::Control* sailio = forms::controlOf(kohde->widget()->parentWidget()))
                y += sailio->top();
        }
        lasku.TuoteriviVedossa = false;
        forms::Panel& rivit = *lasku.pnlTuoterivit;
        const double uusiKorkeus = rivit.height() + rivit.top() - y;
        if (uusiKorkeus > 0)
            rivit.move(rivit.left(), qRound(y), rivit.width(), qRound(uusiKorkeus));
        lasku.grdTuoterivit->move(60, 60, qMax(0, rivit.width() - 120), qMax(0, rivit.height() - 120));
    });
}

void LueTuoterivipaneelinPaikkaNyt()
{
    suojattu(4713, Lomake, "LueTuoterivipaneelinPaikka", OsoitinPalautetaan, [] {
        const double yla = fe_yleisval(fe_LueYksiRivi(lstrkoPolku()));
        if (yla > 0) {
            frmLasku& lasku = forms::get<frmLasku>();
            lasku.pnlTuoterivit->setTop(qRound(yla));
            AsetteleLaskuikkuna(lasku);
        }
    });
}

void TallennaTuoterivipaneelinPaikkaNyt()
{
    suojattu(4714, Lomake, "TallennaTuoterivipaneelinPaikka", OsoitinPalautetaan, [] {
        if (fe_AsetelmaJaaKirjoittamatta(lstrkoPolku()))
            return;
        se_KirjoitaYksiRivi(lstrkoPolku(), QString::number(forms::get<frmLasku>().pnlTuoterivit->top()));
    });
}

bool LsNappainkomennot(int nappain, int vaihto)
{
    if (!(nappain == forms::vbKeyF7 || (nappain == forms::vbKeyReturn && vaihto == 1)))
        return false;
    frmLasku& lasku = forms::get<frmLasku>();
    forms::DataGrid& gridi = *lasku.grdTuoterivit;
    nielaise("a hidden grid takes no focus", [&] { gridi.setFocus(); });
    nielaise("an empty set has no last row", [&] { lasku.datTuoterivit->Recordset().MoveLast(); });
    nielaise("without rows the new-row line is already current", [&] { gridi.setRow(gridi.row() + 1); });
    nielaise("a grid without columns has no column 0", [&] { gridi.setCol(0); });
    return true;
}

void se_ValitseSolunTeksti(int nappain, int vaihto)
{
    if (nappain != forms::vbKeyF2 || vaihto != 0)
        return;
    forms::DataGrid& gridi = *forms::get<frmLasku>().grdTuoterivit;
    if (!gridi.hasFocus() || gridi.editActive())
        return;
    const QString teksti = gridi.text();
    gridi.setEditActive(true);
    // The editor takes the text; the caret stands after it.
    if (gridi.editActive())
        gridi.setText(teksti);
}

void frmLasku::kytkeTapahtumat()
{
    // The save's buttons act by the document type.
    cmdTallenna->Click += [] { TallennaNapista(); };
    cmdAvaa->Click += [] { AvaaNapista(); };
    // The print button; its focus prints too while the focus is being
    // given back after a grid's commit.
    cmdTulosta->Click += [] { TulostaNapista(); };
    cmdTulosta->GotFocus += [] {
        if (FokusPalautetaan != 0)
            TulostaNapista();
    };
    // The hidden button for the other currency: the offer to store the
    // customer, then the print; its focus as the print button's.
    const auto tulostaVr = [] {
        if (EhdotaAsiakkaanTallentamista.taytetty())
            EhdotaAsiakkaanTallentamista();
        TulostaLaskuVastarahassa();
    };
    cmdTulostaVr->Click += tulostaVr;
    cmdTulostaVr->GotFocus += [tulostaVr] {
        if (FokusPalautetaan != 0)
            tulostaVr();
    };
    // The own form's button; its focus as the print button's.
    cmdOmalomake->Click += [] { TulostaOmalomakeNapista(); };
    cmdOmalomake->GotFocus += [] {
        if (FokusPalautetaan != 0)
            TulostaOmalomakeNapista();
    };
    // Bevels and changes of the header grids, and their window-wide keys.
    for (forms::UnboundGrid* gridi : {grdLaskOs, grdToimOs, grdOts1, grdOts2, grdOts3, grdOts4, grdSummat}) {
        forms::Panel* paneeli = otsikkopaneeli(gridi);
        gridi->GotFocus += [paneeli] { paneeli->setBevelOuter(forms::Panel::bvRaised); };
        gridi->LostFocus += [paneeli] { paneeli->setBevelOuter(forms::Panel::bvInset); };
        gridi->Change += [] { LaskuaMuutettu = -1; };
        gridi->KeyUp += [](int& nappain, int) { LsNappainkomennot(nappain, 0); };
    }
    grdTuoterivit->GotFocus += [this] { pnlTuoterivit->setBevelOuter(forms::Panel::bvRaised); };
    grdTuoterivit->LostFocus += [this] { pnlTuoterivit->setBevelOuter(forms::Panel::bvInset); };
    grdTuoterivit->Change += [] {
        LaskuaMuutettu = -1;
        SijoitaSummaluukut();
    };
    grdTuoterivit->ColResize += [](int, int&) {
        SijoitaSummaluukut();
        TallennaSaraleveydet();
    };
    grdTuoterivit->KeyDown += [](int& nappain, int vaihto) {
        se_ValitseSolunTeksti(nappain, vaihto);
        // Enter with Shift is the grid's own only here: its move to the
        // next cell would leave the new row's first column.
        if (LsNappainkomennot(nappain, vaihto) && nappain == forms::vbKeyReturn)
            nappain = 0;
    };

    for (forms::TextBox* laatikko : {txtAsno, txtToimAsno, txtAsiakkaanMuistio1})
        laatikko->KeyUp += [](int& nappain, int) { LsNappainkomennot(nappain, 0); };
    for (forms::OptionButton* nappi : {optLasku, optKuitti, optTilaus, optLahete})
        nappi->KeyUp += [](int& nappain, int) { LsNappainkomennot(nappain, 0); };
    txtAsno->Change += [this] {
        LaskuaMuutettu = -1;
        if (txtAsno->text().isEmpty())
            txtAsiakkaanMuistio1->setText(QString());
    };
    txtToimAsno->Change += [] { LaskuaMuutettu = -1; };

    // A click on an address grid takes the focus there, except while a
    // search hit is being written into the window.
    for (forms::UnboundGrid* gridi : {grdLaskOs, grdToimOs}) {
        gridi->MouseDown += [gridi](int, int, double, double) {
            if (HakutulosKasittelyssa != -1 && !gridi->hasFocus())
                nielaise("a grid that cannot take the focus stays as it is", [&] { gridi->setFocus(); });
        };
    }

    // The row panel is dragged by its edge; the drop lands on whatever lies
    // under the pointer when the button is let go.
    pnlTuoterivit->widget()->setCursor(Qt::SizeVerCursor);
    pnlTuoterivit->MouseDown += [this](int nappi, int, double, double) {
        if (nappi == 1) // the left button
            TuoteriviVedossa = true;
    };
    pnlTuoterivit->MouseUp += [this](int, int, double x, double y) {
        if (!TuoteriviVedossa)
            return;
        QWidget* alue = client();
        const QPoint kohta =
            pnlTuoterivit->widget()->mapToGlobal(QPoint(forms::pixels(qRound(x)), forms::pixels(qRound(y))));
        QWidget* alla = alue->childAt(alue->mapFromGlobal(kohta));
        forms::Control* kohde = alla ? forms::controlOf(alla) : nullptr;
        if (!kohde || kohde->form() != this) {
            PudotaTuoterivipaneeli(*this, nullptr, forms::twips(alue->mapFromGlobal(kohta).y()));
            return;
        }
        // A drop inside a grid belongs to the grid as a whole.
        while (kohde && !pudotuskohteet(*this).contains(kohde) && kohde->widget()->parentWidget() != alue)
            kohde = forms::controlOf(kohde->widget()->parentWidget());
        if (!kohde || !pudotuskohteet(*this).contains(kohde)) {
            TuoteriviVedossa = false;
            return;
        }
        PudotaTuoterivipaneeli(*this, kohde, forms::twips(kohde->widget()->mapFromGlobal(kohta).y()));
    };
}

void frmLasku::Form_Resize()
{
    suojattu(4715, Lomake, "Form_Resize", OsoitinPalautetaan, [this] { AsetteleLaskuikkuna(*this); });
}

void frmLasku::Form_KeyUp(int& keyCode, int)
{
    LsNappainkomennot(keyCode, 0);
}

void frmLasku::Form_QueryUnload(int& cancel, int)
{
    // The question may save the document; the window closes either way.
    if (LaskuaMuutettu == -1)
        TarkistaTallennus();
    cancel = 0;
}

void se_KytkeLaskuikkuna()
{
    LueTuoterivipaneelinPaikka.aseta(LueTuoterivipaneelinPaikkaNyt);
    TallennaTuoterivipaneelinPaikka.aseta(TallennaTuoterivipaneelinPaikkaNyt);
}

jet::Database fe_LaskuikkunanRivikanta()
{
    if (!forms::detail::defaultInstance(std::type_index(typeid(frmLasku))))
        return {};
    return forms::get<frmLasku>().datTuoterivit->Database();
}

} // namespace kolvek
