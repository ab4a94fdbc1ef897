/*
 * Lets the user pair six free invoice header fields with customer card columns, and applies the
 * result to the invoice window. Loading fills the lists with the card file's column names and then
 * reads the saved choices from lasots34.oma. OK writes the file first, then sets up the two header
 * grids, shows or hides them, and fills in values for a customer already entered. Cancel only
 * unloads.
 */
#include "invoicing/entry/frmMaaritaOts34.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/header/asiakashaku.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/text.h"
#include "registers/cardfiles/puuttuvakortisto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

// The six fields serve two header grids: indexes 0 to 2 go to Ots3Tiedot and 3 to 5 to Ots4Tiedot.
constexpr int Kentat = 6;
// Row i has its top at RiviAlku + i * RiviVali: 480 for the first, 480 + 5 * 405 = 2505 for the
// last. The check box comes below them at 480 + 6 * 405 + 60 = 2970, so more rows would push it
// towards the buttons at 3540.
constexpr int RiviAlku = 480;
constexpr int RiviVali = 405;

} // namespace

frmMaaritaOts34::frmMaaritaOts34() : Form(QStringLiteral("frmMaaritaOts34"))
{
    setCaption(QStringLiteral("Määritä laskun otsikkotietojen lisäkentät"));
    setClientSize(7920, 4080);
    // The state file lists the check box, the lists and the boxes, the last
    // element first: the controls are made in that order.
    chkPiilota = new forms::CheckBox(this, QStringLiteral("chkPiilota"));
    chkPiilota->setCaption(
        QStringLiteral("Piilota lisäkentät, jotta tuoteriveille jää enemmän tilaa laskunsyöttöikkunassa"));
    chkPiilota->move(120, RiviAlku + Kentat * RiviVali + 60, 7680, 315);
    for (int i = Kentat - 1; i >= 0; --i)
        cboAkKentta.create(i, this)->move(3480, RiviAlku + i * RiviVali, 4320, KentanKorkeus);
    for (int i = 0; i < Kentat; ++i)
        cboAkKentta(i)->setStyle(forms::ComboBox::vbComboDropdownList);
    for (int i = Kentat - 1; i >= 0; --i)
        txtOtsikko.create(i, this)->move(480, RiviAlku + i * RiviVali, 2760, KentanKorkeus);
    for (int i = 0; i < Kentat; ++i) {
        forms::Label* numero = lblNumero.create(i, this);
        numero->setCaption(QString::number(i + 1));
        numero->move(120, RiviAlku + i * RiviVali + 30, 300, 255);
    }
    lblOtsikot = new forms::Label(this, QStringLiteral("lblOtsikot"));
    lblOtsikot->setCaption(QStringLiteral("Lisäkenttien otsikot"));
    lblOtsikot->move(480, 180, 2760, 255);
    lblKentat = new forms::Label(this, QStringLiteral("lblKentat"));
    lblKentat->setCaption(QStringLiteral("Otetaan kenttään tieto asiakaskortiston kentästä:"));
    lblKentat->move(3480, 180, 4320, 255);
    cmdOK = OKPainike(this);
    cmdOK->move(5010, 3540, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(6465, 3540, 1335, 420);
    cmdOK->Click.connect(this, &frmMaaritaOts34::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaOts34::cmdPeruuta_Click);
}

void frmMaaritaOts34::Form_Load()
{
    kasitellen(
        [this] {
            // A failure to open the card file jumps to the second lambda, so the lists are not
            // filled and the saved choices are not read either.
            jet::Database kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
            // Only the fields' names: no row of the card file is read.
            jet::Recordset asiakkaat =
                kortisto.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE False"), jet::dbOpenSnapshot);
            const jet::Fields kentat = asiakkaat.Fields();
            for (int i = 0; i < Kentat; ++i) {
                forms::ComboBox* lista = cboAkKentta(i);
                lista->clear();
                // The empty first entry lets a field take nothing from the card; cmdOK_Click
                // passes over such a field.
                lista->addItem(QString());
                for (int k = 0; k < kentat.Count(); ++k)
                    lista->addItem(kentat.Item(k).Name());
            }
            asiakkaat.Close();
            // Read only after the lists are filled, so that a saved column name has its entry to
            // be chosen from.
            se_LueOletustekstit(YritysKansio + QStringLiteral("lasots34.oma"), *this);
        },
        [] {
            // Without the card file the dialog stays as designed: the
            // captions stay empty until the file can be opened again.
            if (fe_KortistoPuuttuu(vb::Err().Number))
                return;
            raportoi(4701, "frmMaaritaOts34", "Form_Load", OsoitinPalautetaan);
        });
}

void frmMaaritaOts34::cmdOK_Click()
{
    suojattu(4702, "frmMaaritaOts34", "cmdOK_Click", OsoitinPalautetaan, [this] {
        se_TallennaOletustekstit(YritysKansio + QStringLiteral("lasots34.oma"), *this);
        AlustaOts3Gridi();
        AlustaOts4Gridi();
        frmLasku& lasku = forms::get<frmLasku>();
        // Besides the visibility this sets the row panel's top, to 3700 when the fields are hidden
        // and 4410 when shown.
        NaytaLisakentat(lasku, chkPiilota->value() == forms::CheckBox::vbChecked);
        // Values are fetched only when a customer number stands in the window; a number of blanks
        // alone counts as none.
        if (!vb::Trim(lasku.txtAsno->text()).isEmpty()) {
            for (int i = 0; i < Kentat; ++i) {
                const QString kentta = cboAkKentta(i)->text();
                // For example i = 4 is row 4 % 3 = 1 of Ots4Tiedot. Column 1 holds the value and
                // column 0 the caption; the size check passes over rows the array does not have.
                Otsikkotiedot& taulu = i < 3 ? Ots3Tiedot : Ots4Tiedot;
                if (!kentta.isEmpty() && i % 3 < taulu.size())
                    taulu[i % 3][1] = vb::Variant(fe_AsiakkaanKentta(kentta));
            }
        }
        // The grids show what the arrays hold, so they are redrawn after the last value is stored.
        lasku.grdOts3->Refresh();
        lasku.grdOts4->Refresh();
        // Unloaded last, because the steps above still read the check box and the lists. An error
        // before this leaves the dialog open.
        forms::Unload(this);
    });
}

void frmMaaritaOts34::cmdPeruuta_Click()
{
    suojattu(4703, "frmMaaritaOts34", "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek
