/*
 * Lets the user tie three reference rows of the invoice header to columns of the customer card.
 * Form_Load fills the three lists with the column names and then reads the saved choices into
 * them. cmdOK_Click saves the choices and, when the invoice already has a customer, brings the
 * chosen columns' values into Ots2Tiedot at once; cmdPeruuta_Click changes nothing.
 */
#include "invoicing/header/frmMaaritaViitteemme.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/header/asiakashaku.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmMaaritaViitteemme";
// One index joins label i, list i and row i of Ots2Tiedot, so a new row needs a caption here and a
// matching row there.
constexpr int Rivit = 3;
// Row i stands at 540 + i * 405, that is at 540, 945 and 1350; its label is set 30 lower than its
// list.
constexpr int RiviAlku = 540;
constexpr int RiviVali = 405;

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("maarvmme.oma");
}

} // namespace

frmMaaritaViitteemme::frmMaaritaViitteemme() : Form(QStringLiteral("frmMaaritaViitteemme"))
{
    setCaption(QStringLiteral("Mistä asiakaskortiston kentästä tuodaan tieto?"));
    setClientSize(6000, 2520);
    // The header rows' own words, as the users know them.
    const char* const otsikot[Rivit] = {"Vitteenne", "Vitteemme", "Toimitus"};
    for (int i = 0; i < Rivit; ++i) {
        forms::Label* otsikko = lblRivi.create(i, this);
        otsikko->setCaption(QString::fromUtf8(otsikot[i]));
        otsikko->move(120, RiviAlku + i * RiviVali + 30, 1320, 255);
    }
    lblKentat = new forms::Label(this, QStringLiteral("lblKentat"));
    lblKentat->setCaption(QStringLiteral("saa arvon asiakaskortiston kentästä:"));
    lblKentat->move(1560, 180, 4320, 255);
    // The state file lists the last list first: the lists are made so.
    for (int i = Rivit - 1; i >= 0; --i)
        cboAkKentta.create(i, this)->move(1560, RiviAlku + i * RiviVali, 4320, KentanKorkeus);
    for (int i = 0; i < Rivit; ++i)
        cboAkKentta(i)->setStyle(forms::ComboBox::vbComboDropdownList);
    cmdOK = OKPainike(this);
    cmdOK->move(3000, 1920, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4545, 1920, 1335, 420);
    cmdOK->Click.connect(this, &frmMaaritaViitteemme::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaViitteemme::cmdPeruuta_Click);
}

void frmMaaritaViitteemme::Form_Load()
{
    suojattu(4765, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        const QStringList sarakkeet = fe_AsiakaskortinSarakkeet();
        for (int i = 0; i < Rivit; ++i) {
            forms::ComboBox* lista = cboAkKentta(i);
            lista->clear();
            // The blank line is how a row is left without a column: cmdOK_Click passes over an
            // empty choice.
            lista->addItem(QString());
            for (const QString& s : sarakkeet)
                lista->addItem(s);
        }
        // Read after the lists are filled, so that the saved column names have lines to match.
        se_LueOletustekstit(tilatiedosto(), *this);
    });
}

void frmMaaritaViitteemme::cmdOK_Click()
{
    suojattu(4766, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        se_TallennaOletustekstit(tilatiedosto(), *this);
        frmLasku& lasku = forms::get<frmLasku>();
        // Without a customer number there is no card to fetch from; the choices are saved all the
        // same.
        if (!vb::Trim(lasku.txtAsno->text()).isEmpty()) {
            for (int i = 0; i < Rivit && i < Ots2Tiedot.size(); ++i) {
                const QString kentta = cboAkKentta(i)->text();
                // A row with no column chosen keeps the text it has, it is not emptied.
                if (!kentta.isEmpty())
                    Ots2Tiedot[i][1] = vb::Variant(fe_AsiakkaanKentta(kentta));
            }
        }
        lasku.grdOts2->Refresh();
        forms::Unload(this);
    });
}

void frmMaaritaViitteemme::cmdPeruuta_Click()
{
    suojattu(4767, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek
