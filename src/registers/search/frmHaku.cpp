/*
 * Lets the user build one search condition and run it on the shared set KortistoRs. The lists are
 * filled from that set's fields, and the form's tag remembers the context they were filled for, so
 * a changed HakuKonteksti fills them anew. A find button checks the field choice, saves the
 * dialog's state, builds the condition and moves KortistoRs in place. The result button builds the
 * condition, hides the dialog and passes the condition to HaeNyt.
 */
#include "registers/search/frmHaku.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/errors.h"
#include "registers/filtered/rajausehto.h"
#include "registers/search/haku.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmHaku";

// Relies on the DAO type codes from byte to double forming one unbroken run, with currency inside
// it; texts, dates and yes/no fields fall outside.
bool onLukukentta(int tyyppi)
{
    return tyyppi >= jet::dbByte && tyyppi <= jet::dbDouble;
}

} // namespace

QString HakurajauksenTiedosto(const QString& konteksti)
{
    // The folder is joined without a separator, so YritysKansio must end with one.
    return YritysKansio + QStringLiteral("hakurajaus-") + konteksti + QStringLiteral(".oma");
}

frmHaku::frmHaku() : Form(QStringLiteral("frmHaku"))
{
    setCaption(QStringLiteral("Haku"));
    setClientSize(6480, 3480);
    lblKentta = new forms::Label(this, QStringLiteral("lblKentta"));
    lblKentta->setCaption(QStringLiteral("Kenttä"));
    lblKentta->move(120, 120, 2520, 255);
    lstKentta = new forms::ListBox(this, QStringLiteral("lstKentta"));
    lstKentta->move(120, 400, 2520, 2880);
    lblOperaattori = new forms::Label(this, QStringLiteral("lblOperaattori"));
    lblOperaattori->setCaption(QStringLiteral("Operaattori"));
    lblOperaattori->move(2760, 120, 1080, 255);
    lstOperaattori = new forms::ListBox(this, QStringLiteral("lstOperaattori"));
    lstOperaattori->move(2760, 400, 1080, 1900);
    lblEhto = new forms::Label(this, QStringLiteral("lblEhto"));
    lblEhto->setCaption(QStringLiteral("Ehto"));
    lblEhto->move(3960, 120, 2400, 255);
    txtEhto = SijoitettuKentta(this, QStringLiteral("txtEhto"), 3960, 400, 2400);
    // The array index decides the kind of search in cmdEtsi_Click, so this order is fixed. The
    // tops are 900, 1380 and 1860; at 420 high the last button ends at 2280, above the result
    // button at 2400.
    const char* const etsinnat[] = {"Etsi &alusta", "Etsi &seuraava", "Etsi &edellinen"};
    for (int i = 0; i < 3; ++i) {
        forms::CommandButton* b = cmdEtsi.create(i, this);
        b->setCaption(QString::fromUtf8(etsinnat[i]));
        b->move(3960, 900 + i * 480, 2400, 420);
    }
    cmdEtsi(0)->setDefault(true);
    cmdNaytaTulosjoukko = new forms::CommandButton(this, QStringLiteral("cmdNaytaTulosjoukko"));
    cmdNaytaTulosjoukko->setCaption(QStringLiteral("&Näytä tulosjoukko"));
    cmdNaytaTulosjoukko->move(3960, 2400, 2400, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3960, 2880, 2400, 420);

    cmdEtsi.onEach([this](forms::CommandButton& b, int i) { b.Click += [this, i] { cmdEtsi_Click(i); }; });
    cmdNaytaTulosjoukko->Click.connect(this, &frmHaku::cmdNaytaTulosjoukko_Click);
    cmdPeruuta->Click.connect(this, &frmHaku::cmdPeruuta_Click);
}

void frmHaku::Form_Load()
{
    suojattu(112, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        alusta();
        cmdNaytaTulosjoukko->setVisible(HakuIlmanTulosjoukkoa != -1);
    });
}

void frmHaku::Form_Activate()
{
    suojattu(112, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        // Only a changed context refills the dialog, so coming back to the window keeps what the
        // user has typed.
        if (tag() != HakuKonteksti)
            alusta();
        // A stored-document list searches only its own rows.
        if (HakuIlmanTulosjoukkoa == -1)
            cmdNaytaTulosjoukko->setVisible(false);
    });
}

void frmHaku::alusta()
{
    setTag(HakuKonteksti);
    forms::setMousePointer(forms::vbHourglass);
    lstKentta->clear();
    const jet::Fields kentat = KortistoRs.Fields();
    for (int i = 0; i < kentat.Count(); ++i)
        lstKentta->addItem(kentat.Item(i).Name());
    lstOperaattori->clear();
    for (const char* o : {"=", "LIKE", ">", ">=", "<", "<=", "<>"})
        lstOperaattori->addItem(QString::fromLatin1(o));
    // Row 1 is LIKE in the list above, so the index must follow if that order changes. The saved
    // state is read last, because it needs the filled lists and must win over these defaults.
    lstOperaattori->setListIndex(1);
    txtEhto->setText(QStringLiteral("*"));
    se_LueOletustekstit(HakurajauksenTiedosto(HakuKonteksti), *this);
    forms::setMousePointer(forms::vbDefault);
}

bool frmHaku::kenttaValittu()
{
    // The list takes a current row when it gets the focus, but only a row
    // the user selected is a chosen field.
    const int valittu = lstKentta->listIndex();
    if (valittu >= 0 && lstKentta->selected(valittu))
        return true;
    forms::MsgBox(QStringLiteral("Valitse kenttä, josta haetaan."));
    lstKentta->setFocus();
    return false;
}

QString frmHaku::hakuehto(bool etsi) const
{
    const int valittu = lstKentta->listIndex();
    // Tested again because hakuehto is public and can be called without kenttaValittu; the range
    // test comes first, as -1 names no row.
    if (valittu < 0 || !lstKentta->selected(valittu))
        jet::sql::raiseJet(3265);
    const QString kentta = lstKentta->list(valittu);
    // Field types are folded into two: numbers go on as a double, everything else, dates included,
    // as text.
    const bool luku = onLukukentta(KortistoRs.Fields().Item(kentta).Type());
    const QString arvo = luku && etsi ? fe_yleisValString(txtEhto->text()) : txtEhto->text();
    return fe_KentanRajausehto(kentta, luku ? jet::dbDouble : jet::dbText, lstOperaattori->text(), arvo);
}

void frmHaku::cmdEtsi_Click(int index)
{
    suojattu(9501, Lomake, "cmdEtsi_Click", OsoitinPalautetaan, [&] {
        if (!kenttaValittu())
            return;
        se_TallennaOletustekstit(HakurajauksenTiedosto(HakuKonteksti), *this);
        const QString ehto = hakuehto(true);
        if (index == 0) {
            KortistoRs.FindFirst(ehto);
        } else {
            if (index == 1)
                KortistoRs.FindNext(ehto);
            else
                KortistoRs.FindPrevious(ehto);
            // A hit ends the handler here. After a miss the user may search once more from the far
            // end: index 1 goes on from the first record, index 2 from the last. The final message
            // is reached only when that search, or the one from the start button, has been made.
            if (!KortistoRs.NoMatch())
                return;
            const QString kysymys = index == 1 ? QStringLiteral("Ei löytynyt. Haetaanko alusta?")
                                               : QStringLiteral("Ei löytynyt. Haetaanko lopusta?");
            if (forms::MsgBox(kysymys, forms::vbYesNo) != forms::vbYes)
                return;
            if (index == 1)
                KortistoRs.FindFirst(ehto);
            else
                KortistoRs.FindLast(ehto);
        }
        if (KortistoRs.NoMatch())
            forms::MsgBox(QStringLiteral("Ei Löytynyt"));
    });
}

void frmHaku::cmdNaytaTulosjoukko_Click()
{
    suojattu(110, Lomake, "cmdNaytaTulosjoukko_Click", OsoitinPalautetaan, [this] {
        if (!kenttaValittu())
            return;
        // Built before Hide, so that an error in the condition leaves the dialog on screen.
        const QString ehto = hakuehto(false);
        Hide();
        HaeNyt(ehto);
    });
}

void frmHaku::cmdPeruuta_Click()
{
    suojattu(111, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek
