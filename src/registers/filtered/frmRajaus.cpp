/*
 * Asks for a field, an operator and a value and turns them into a condition that limits the card
 * set. Form_Load fills the lists from the open KortistoRs, so a card file must be in use before
 * the window is shown. cmdOK_Click reads the choices, unloads the window, and passes the condition
 * built by fe_KentanRajausehto to RajausSQL, with a flag for adding to the set or replacing it.
 */
#include "registers/filtered/frmRajaus.h"

#include "platform/jet/recordset.h"
#include "registers/filtered/rajaus.h"
#include "registers/filtered/rajausehto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

frmRajaus::frmRajaus() : Form(QStringLiteral("frmRajaus"))
{
    setCaption(QStringLiteral("Valitse osajoukko"));
    setClientSize(6120, 3960);
    lblKentta = new forms::Label(this, QStringLiteral("lblKentta"));
    lblKentta->setCaption(QStringLiteral("Kenttä"));
    lblKentta->move(120, 120, 2520, 255);
    lstKentta = new forms::ListBox(this, QStringLiteral("lstKentta"));
    lstKentta->move(120, 400, 2520, 2640);
    lblOperaattori = new forms::Label(this, QStringLiteral("lblOperaattori"));
    lblOperaattori->setCaption(QStringLiteral("Operaattori"));
    lblOperaattori->move(2760, 120, 1200, 255);
    lstOperaattori = new forms::ListBox(this, QStringLiteral("lstOperaattori"));
    lstOperaattori->move(2760, 400, 1200, 1900);
    lblEhto = new forms::Label(this, QStringLiteral("lblEhto"));
    lblEhto->setCaption(QStringLiteral("Ehto"));
    lblEhto->move(4080, 120, 1920, 255);
    txtEhto = SijoitettuKentta(this, QStringLiteral("txtEhto"), 4080, 400, 1920);
    lblEsimerkki = new forms::Label(this, QStringLiteral("lblEsimerkki"));
    lblEsimerkki->setCaption(QStringLiteral("Esim. Paikka >= 20000"));
    lblEsimerkki->move(4080, 780, 1920, 255);
    fraToiminta = new forms::Frame(this, QStringLiteral("fraToiminta"));
    fraToiminta->setCaption(QStringLiteral("Toiminta"));
    fraToiminta->move(2760, 2400, 3240, 900);
    // Both option buttons have the frame as their parent, which makes them one group: choosing one
    // clears the other.
    optAseta = new forms::OptionButton(fraToiminta, QStringLiteral("optAseta"));
    optAseta->setCaption(QStringLiteral("&Aseta ainoaksi"));
    optAseta->move(120, 260, 3000, 270);
    optLiita = new forms::OptionButton(fraToiminta, QStringLiteral("optLiita"));
    optLiita->setCaption(QStringLiteral("&Liitä jatkoksi"));
    optLiita->move(120, 560, 3000, 270);
    cmdOK = OKPainike(this);
    cmdOK->move(3240, 3420, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4665, 3420, 1335, 420);
    cmdOK->Click.connect(this, &frmRajaus::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmRajaus::cmdPeruuta_Click);
}

void frmRajaus::Form_Load()
{
    suojattu(43, "frmRajaus", "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        // Offered as they are written in the condition; the chosen text goes to
        // fe_KentanRajausehto unchanged.
        for (const char* o : {"=", "LIKE", ">", ">=", "<", "<=", "<>"})
            lstOperaattori->addItem(QString::fromLatin1(o));
        lstOperaattori->setListIndex(0);
        // Adding is the default, so accepting the window without touching the options does not ask
        // for the old set to be replaced.
        optLiita->setValue(true);
        // The list shows the field names exactly as the card set has them, because cmdOK_Click
        // finds the field's type by the selected text.
        const jet::Fields kentat = KortistoRs.Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            lstKentta->addItem(kentat.Item(i).Name());
        // A set without fields leaves the list empty, and then there is no index 0 to select.
        if (lstKentta->listCount() > 0)
            lstKentta->setListIndex(0);
    });
}

void frmRajaus::Form_Activate()
{
    suojattu(42, "frmRajaus", "Form_Activate", OsoitinPalautetaan, [this] {
        // Set at every activation from the current mode: 52 for products, 37 for every other mode.
        setHelpContextId(KortistoTila == QLatin1String("tuote") ? 52 : 37);
    });
}

void frmRajaus::cmdOK_Click()
{
    suojattu(40, "frmRajaus", "cmdOK_Click", OsoitinPalautetaan, [this] {
        const QString kentta = lstKentta->text();
        // The type goes along with the name, since the same text has to be treated according to
        // the field it is compared with.
        const int tyyppi = KortistoRs.Fields().Item(kentta).Type();
        const QString operaattori = lstOperaattori->text();
        const QString arvo = txtEhto->text();
        // Follows the Basic truth values: -1 adds the matches to the set, 0 makes them the whole
        // set.
        const int liita = optLiita->value() ? -1 : 0;
        // The choices are already in locals, so the controls are not needed after this. The window
        // is gone before the condition is built, so after a refused value the user has to open it
        // again.
        forms::Unload(this);
        // A Double field's value that is no number is refused here, before
        // the set is touched, with the report the database would give.
        RajausSQL(fe_KentanRajausehto(kentta, tyyppi, operaattori, arvo), liita);
    });
}

void frmRajaus::cmdPeruuta_Click()
{
    suojattu(41, "frmRajaus", "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek
