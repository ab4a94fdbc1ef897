/*
 * Lets the user choose which product field gives the unit price, and which customer field may name
 * another product field to use instead. Both lists are filled with field names from the card
 * files, or from the built-in column lists when a card file cannot be read. The saved choice is
 * read only after the lists are filled and the defaults selected. OK saves the form to a file of
 * the company folder; Cancel drops the changes.
 */
#include "invoicing/rows/frmMaaritaAhinta.h"

#include "invoicing/rows/rividialogit.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmMaaritaAhinta";

// The fields of the register table in the card file of the basic setting;
// a card file that cannot be read offers the columns of a new one.
QStringList kortistonKentat(const QString& perustieto, const QString& taulu,
                            const QList<KortistonSarake>& oletukset)
{
    QStringList nimet;
    // An error inside the block is not passed on to the caller; it only makes the result false, so
    // the dialog opens even without a card file.
    const bool luettu = nielaise("a new card file's columns are offered instead", [&] {
        // The argument is the name of a basic setting, not a path; the setting's value tells which
        // database to open.
        jet::Database kanta = jet::OpenDatabase(Perustieto(perustieto));
        jet::Recordset rs = kanta.OpenRecordset(taulu, jet::dbOpenSnapshot);
        // Only the names are needed, so no rows are gone through and an empty table gives its full
        // list too.
        const jet::Fields kentat = rs.Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            nimet << kentat.Item(i).Name();
        rs.Close();
    });
    if (!luettu) {
        // Reading may fail partway, after some names have been added. They are dropped so that the
        // list never mixes real fields with the default ones.
        nimet.clear();
        for (const KortistonSarake& s : oletukset)
            nimet << QString::fromUtf8(s.nimi);
    }
    return nimet;
}

} // namespace

frmMaaritaAhinta::frmMaaritaAhinta() : Form(QStringLiteral("frmMaaritaAhinta"))
{
    setCaption(QStringLiteral("Määritä kenttä, josta a-hinta otetaan"));
    setClientSize(7800, 2640);
    Label1 = SijoitettuSeloste(this, QStringLiteral("Label1"),
                               QStringLiteral("Oletuksena a-hinta otetaan tuotekortiston kentästä"), 240, 240, 4560);
    lstTkKentta = new forms::ComboBox(this, QStringLiteral("lstTkKentta"));
    // The user can only pick from this list, not type, so a misspelt field name cannot be entered.
    lstTkKentta->setStyle(forms::ComboBox::vbComboDropdownList);
    lstTkKentta->move(4920, 240, 2640, KentanKorkeus);
    Label2 = SijoitettuSeloste(this, QStringLiteral("Label2"),
                               QStringLiteral("Jos asiakaskortistossa on asiakkaalle määritelty "), 240, 720, 4560);
    lstAkKentta = new forms::ComboBox(this, QStringLiteral("lstAkKentta"));
    lstAkKentta->setStyle(forms::ComboBox::vbComboDropdownList);
    lstAkKentta->move(4920, 720, 2640, KentanKorkeus);
    Label3 = new forms::Label(this, QStringLiteral("Label3"));
    Label3->setCaption(QStringLiteral("-kenttään jonkin tuotekortiston kentän nimi, niin käytä sitä. Tai lyhennetyt "
                                      "merkinnät:    1= Myyntihinta, 2= Myyntihinta2, 3= Myyntihinta3, 4= OVH"));
    // Narrow enough that the short forms start their own line.
    Label3->move(240, 1140, 6150, 495);
    cmdOK = OKPainike(this);
    cmdOK->move(4740, 2040, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(6225, 2040, 1335, 420);
    cmdOK->Click.connect(this, &frmMaaritaAhinta::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaAhinta::cmdPeruuta_Click);
}

void frmMaaritaAhinta::Form_Load()
{
    suojattu(8308, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        // Emptied before filling, so that loading again would not double the entries.
        lstTkKentta->clear();
        for (const QString& kentta :
             kortistonKentat(QStringLiteral("TUOTTEET"), QStringLiteral("Tuotteet"), TuotteetSarakkeet()))
            lstTkKentta->addItem(kentta);
        lstAkKentta->clear();
        // The blank first entry stands for no customer field, and it keeps index 0 valid below
        // even if no field names were found.
        lstAkKentta->addItem(QString());
        for (const QString& kentta :
             kortistonKentat(QStringLiteral("ASIAKKAAT"), QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()))
            lstAkKentta->addItem(kentta);
        for (int i = 0; i < lstTkKentta->listCount(); ++i) {
            // The match is exact, including case. If the card file has no field of this name, the
            // loop selects nothing.
            if (lstTkKentta->list(i) == QLatin1String("Myyntihinta"))
                lstTkKentta->setListIndex(i);
        }
        lstAkKentta->setListIndex(0);
        // Has to stay last: a drop-down list can show only an entry it already holds, and the
        // selections above would overwrite a choice read earlier.
        se_LueOletustekstit(YritysKansio + AhintaTiedosto, *this);
    });
}

void frmMaaritaAhinta::cmdOK_Click()
{
    suojattu(8306, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Takes the choices from the two lists, so it comes before Unload.
        se_TallennaOletustekstit(YritysKansio + AhintaTiedosto, *this);
        forms::Unload(this);
    });
}

void frmMaaritaAhinta::cmdPeruuta_Click()
{
    suojattu(8307, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void NaytaMaaritaAhintaNyt()
{
    // Modal, so the caller goes on only after the dialog has been closed.
    forms::get<frmMaaritaAhinta>().Show(forms::vbModal);
}

} // namespace kolvek
