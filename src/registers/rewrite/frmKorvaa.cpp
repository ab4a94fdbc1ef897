#include "registers/rewrite/frmKorvaa.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/field.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/errors.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/modes/kortistotila.h"
#include "registers/rewrite/korvaus.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmKorvaa";

// Whether the text holds a control character (a NUL, a tab, a line
// break...): no field is compared with one or takes it from this dialog.
bool ohjausmerkki(const QString& teksti)
{
    for (const QChar c : teksti) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Whether the register's table still has the field in the file its name
// stands for: another workstation's field renaming may have put a new
// file with other names in place of the one the register opened.
bool kenttaTiedostossa(const QString& kentta)
{
    if (!KortistoRs.Parent().Replaced())
        return true;
    jet::Database db = jet::OpenDatabase(KortistoTietokanta);
    const jet::Fields kentat = db.TableDefs().Item(KortistoLahdetaulu).Fields();
    for (int i = 0; i < kentat.Count(); ++i) {
        if (kentat.Item(i).Name().compare(kentta, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The three windows anew, on the register read again from the first card.
void ikkunatUudelleen()
{
    KoPoistaLapsiIkkunat();
    KortistoRsLuetaanUudelleen();
    NaytaLapsiIkkunat();
}

} // namespace

frmKorvaa::frmKorvaa() : Form(QStringLiteral("frmKorvaa"))
{
    setCaption(QStringLiteral("Korvaa"));
    setClientSize(5400, 3720);
    lblVanha = SijoitettuSeloste(this, QStringLiteral("lblVanha"), QStringLiteral("Vanha teksti"), 120, 120, 1200);
    txtVanha = SijoitettuKentta(this, QStringLiteral("txtVanha"), 1440, 120, 3840);
    lblUusi = SijoitettuSeloste(this, QStringLiteral("lblUusi"), QStringLiteral("Uusi teksti"), 120, 555, 1200);
    txtUusi = SijoitettuKentta(this, QStringLiteral("txtUusi"), 1440, 555, 3840);
    lblKentta = SijoitettuSeloste(this, QStringLiteral("lblKentta"), QStringLiteral("Kentässä"), 120, 990, 1200);
    lstKentta = new forms::ListBox(this, QStringLiteral("lstKentta"));
    lstKentta->move(1440, 990, 3840, 2040);
    cmdOK = OKPainike(this);
    cmdOK->move(2520, 3180, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3945, 3180, 1335, 420);
    cmdOK->Click.connect(this, &frmKorvaa::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmKorvaa::cmdPeruuta_Click);
}

void frmKorvaa::Form_Load()
{
    suojattu(8287, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        const jet::Fields kentat = KortistoRs.Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            lstKentta->addItem(fe_KorvattavanKentanNimi(kentat.Item(i).Name()));
    });
}

void frmKorvaa::cmdOK_Click()
{
    suojattu(8285, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        const QString nakyva = lstKentta->text();
        if (nakyva.isEmpty()) {
            forms::MsgBox(QStringLiteral("Valitse kenttä, jossa korvataan."));
            return;
        }
        const QString vanha = txtVanha->text();
        const QString uusi = txtUusi->text();
        if (ohjausmerkki(vanha) || ohjausmerkki(uusi)) {
            forms::MsgBox((ohjausmerkki(vanha) ? QStringLiteral("Vanhassa") : QStringLiteral("Uudessa"))
                              + QStringLiteral(" tekstissä on ohjausmerkki (esimerkiksi sarkain, rivinvaihto tai "
                                               "nollamerkki), jota ei voi korvata eikä kirjoittaa kenttään. Poista "
                                               "merkki ja yritä uudelleen."),
                          forms::vbExclamation, QStringLiteral("Korvaa teksti"));
            return;
        }
        // A value the field cannot take is told as the register's grid tells
        // it, and corrected in its box, before the question.
        const QString kentta = fe_KorvattavaKentta(nakyva);
        const jet::Field tiedot = KortistoRs.Fields().Item(kentta);
        QString vika = fe_KorvaavanArvonVika(tiedot.Type(), tiedot.Size(), nakyva, uusi);
        // Nor is a card's number past the money range.
        if (vika.isEmpty() && !fe_KortinLukuRajoissa(kentta, vb::Variant(uusi)))
            vika = fe_LiianSuuriLukuTeksti(kentta);
        if (!vika.isEmpty()) {
            forms::MsgBox(vika, forms::vbExclamation, QStringLiteral("Korvaa teksti"));
            txtUusi->setFocus();
            return;
        }
        // Renamed in the new file, the field takes nothing: the windows show
        // that file, to choose from its fields.
        if (!kenttaTiedostossa(kentta)) {
            forms::MsgBox(jet::sql::jetErrorText(jet::sql::dbErrFileReplaced, {KortistoTietokanta}),
                          forms::vbExclamation);
            forms::Unload(this);
            ikkunatUudelleen();
            return;
        }
        const QString kysymys = QStringLiteral("Korvaan tekstin '") + vanha + QStringLiteral("'\ntekstillä '") + uusi
                                + QStringLiteral("'\nkentässä '") + nakyva + QStringLiteral("'.\nKorvataanko?");
        if (forms::MsgBox(kysymys, forms::vbYesNo | forms::vbDefaultButton2, QStringLiteral("Korvaa teksti"))
            != forms::vbYes) {
            forms::Unload(this);
            return;
        }
        forms::setMousePointer(forms::vbHourglass);
        se_KorvaaKortistossa(kentta, vanha, uusi);
        forms::setMousePointer(forms::vbDefault);
        forms::Unload(this);
        ikkunatUudelleen();
    });
}

void frmKorvaa::cmdPeruuta_Click()
{
    suojattu(8286, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void NaytaKorvaaNyt()
{
    forms::get<frmKorvaa>().Show(forms::vbModal);
}

} // namespace kolvek
