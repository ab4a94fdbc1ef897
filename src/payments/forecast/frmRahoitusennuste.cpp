/*
 * Builds the forecast dialog in code and carries its state between the settings file and the
 * controls. The constructor lays out the controls and sets the starting choices, then Form_Load
 * reads the stored state over them and fills in a missing billing path. The two browse buttons
 * share one file dialog through valitse(), which writes the chosen path into its text box.
 * Printing saves the state, passes the whole form to TulostaRahoitusennuste and closes; cancelling
 * closes without saving.
 */
#include "payments/forecast/frmRahoitusennuste.h"

#include "payments/forecast/rahoitusennuste.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmRahoitusennuste";

constexpr int Leveys = 7800;
constexpr int Reuna = 120;

forms::OptionButton* vaihtoehto(forms::Frame* kehys, const char* nimi, const QString& teksti, int y)
{
    auto* o = new forms::OptionButton(kehys, QString::fromLatin1(nimi));
    o->setCaption(teksti);
    o->move(180, y, 3300, 285);
    return o;
}

forms::CommandButton* selaa(forms::Form* lomake, const char* nimi, int y)
{
    auto* b = new forms::CommandButton(lomake, QString::fromLatin1(nimi));
    b->setCaption(QStringLiteral("Selaa..."));
    // The right edge falls one margin inside the form: 7800 - 120 - 1095 = 6585, and 6585 + 1095 =
    // 7680. The button starts 15 above its row's y.
    b->move(Leveys - Reuna - 1095, y - 15, 1095, 345);
    return b;
}

// The browse dialogs' first folder: the company folder when it lies in the
// program's own folder tree (…/hubra/…), else that folder on the program's
// drive, found through the runtime's drive mapping. A folder that does not
// exist is not given, and the dialog opens where it would by itself.
QString alkukansio(const QString& nimi)
{
    QString yritys = YritysKansio;
    yritys.replace(u'\\', u'/');
    QString kansio;
    if (yritys.contains(u'/' + nimi + u'/', Qt::CaseInsensitive)) {
        kansio = YritysKansio;
    } else {
        // A program folder stored with its drive keeps the letter; here it
        // lies on the workstation's own disk.
        const QChar kirjain = OhjelmaKansio.size() > 1 && OhjelmaKansio.at(1) == u':' && OhjelmaKansio.at(0).isLetter()
                                  ? OhjelmaKansio.at(0)
                                  : QChar(u'c');
        kansio = vb::mapPath(QString(kirjain) + QStringLiteral(":\\") + nimi);
    }
    return vb::folderExists(kansio) ? kansio : QString();
}

// The open dialog of one path box: a chosen path goes into it in lower
// case (the runtime still finds a file whose name has capitals), Cancel
// changes nothing.
void valitse(forms::CommonDialog& d, forms::TextBox& kentta, const QString& kansio, const QString& paate,
             const QString& otsikko, const QString& suodatin)
{
    // Both browse buttons use the same dialog object, so each property is set anew on every call,
    // and FileName is cleared lest the path picked for the other box remain in it.
    d.InitDir = alkukansio(kansio);
    d.FileName.clear();
    d.DefaultExt = paate;
    d.DialogTitle = otsikko;
    d.Filter = suodatin;
    d.FilterIndex = 1;
    d.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
    // Makes Cancel arrive as the error cdlCancel, which sietaen turns into a non-zero result; the
    // return below then leaves the text box as it was.
    d.CancelError = true;
    if (sietaen({forms::cdlCancel}, [&] { d.ShowOpen(); }) != 0)
        return;
    kentta.setText(d.FileName.toLower());
}

} // namespace

QString fe_RahoitusennusteAsetukset()
{
    // YritysKansio must end in a separator, as none is added. Form_Load and cmdTulosta_Click both
    // take the path from here, so what one saves the other reads.
    return YritysKansio + QStringLiteral("rahoienn.oma");
}

frmRahoitusennuste::frmRahoitusennuste() : Form(QStringLiteral("frmRahoitusennuste"))
{
    setCaption(QStringLiteral("Rahoitusennuste"));
    setClientSize(Leveys, 4500);

    lblSelitys = new forms::Label(this, QStringLiteral("lblSelitys"));
    lblSelitys->setWordWrap(true);
    lblSelitys->setCaption(
        QStringLiteral("Tällä toiminnolla voit tulostaa Kolvek Windows Laskutuksen myyntireskontrassa ja Kolvek "
                       "Windows Ostoreskontrassa olevat myyntisaamiset ja ostovelat samaan tulosteeseen, jolloin "
                       "voit seurata rahoitustilannetta."));
    lblSelitys->move(Reuna, Reuna, Leveys - 2 * Reuna, 900);

    constexpr int zeb = 1200;
    constexpr int zik = 1680;
    constexpr int kentta = 2280;
    lblDbZeb = SijoitettuSeloste(this, QStringLiteral("lblDbZeb"), QStringLiteral("Laskutustietokanta"), Reuna, zeb,
                                 kentta - Reuna);
    // The width leaves one margin before the browse button: 7800 - 2280 - 1095 - 240 = 4185, so
    // the box ends at 6465 and the button starts at 6585.
    txtDbZeb = SijoitettuKentta(this, QStringLiteral("txtDbZeb"), kentta, zeb, Leveys - kentta - 1095 - 2 * Reuna);
    se_MerkitseYrityspoluksi(*txtDbZeb);
    cmdSelaaZeb = selaa(this, "cmdSelaaZeb", zeb);
    lblDbZik = SijoitettuSeloste(this, QStringLiteral("lblDbZik"), QStringLiteral("Ostoreskontra-aineisto"), Reuna,
                                 zik, kentta - Reuna);
    txtDbZik = SijoitettuKentta(this, QStringLiteral("txtDbZik"), kentta, zik, Leveys - kentta - 1095 - 2 * Reuna);
    se_MerkitseYrityspoluksi(*txtDbZik);
    cmdSelaaZik = selaa(this, "cmdSelaaZik", zik);

    constexpr int kehykset = 2220;
    // Two frames and three margins fill the form: (7800 - 360) / 2 = 3720. The second frame starts
    // at 3960 and ends at 7680, level with the browse buttons.
    constexpr int kehysLeveys = (Leveys - 3 * Reuna) / 2;
    fraListaus = new forms::Frame(this, QStringLiteral("fraListaus"));
    fraListaus->setCaption(QStringLiteral("Listaus"));
    fraListaus->move(Reuna, kehykset, kehysLeveys, 1500);
    optLaskuittain = vaihtoehto(fraListaus, "optLaskuittain", QStringLiteral("kukin &lasku omalle rivilleen"), 330);
    optPaivittain = vaihtoehto(fraListaus, "optPaivittain", QStringLiteral("päiväkohtaiset &summat"), 690);
    optViikottain = vaihtoehto(fraListaus, "optViikottain", QStringLiteral("&viikottaiset summat"), 1050);
    fraTuloste = new forms::Frame(this, QStringLiteral("fraTuloste"));
    fraTuloste->setCaption(QStringLiteral("Tuloste"));
    fraTuloste->move(2 * Reuna + kehysLeveys, kehykset, kehysLeveys, 1500);
    optPaperille = vaihtoehto(fraTuloste, "optPaperille", QStringLiteral("P&aperille"), 330);
    optRuudulle = vaihtoehto(fraTuloste, "optRuudulle", QStringLiteral("&Ruudulle"), 690);
    optLeikepoydalle = vaihtoehto(fraTuloste, "optLeikepoydalle", QStringLiteral("L&eikepöydälle"), 1050);
    // One starting choice in each frame. They are set here, before Form_Load reads the settings
    // file, so that they do not override a stored choice.
    optLaskuittain->setValue(true);
    optPaperille->setValue(true);

    cmdTulosta = new forms::CommandButton(this, QStringLiteral("cmdTulosta"));
    cmdTulosta->setCaption(QStringLiteral("&Tulosta"));
    cmdTulosta->setDefault(true);
    // Starts at 7800 - 2910 = 4890 and ends at 6225, one margin before cmdPeruuta at 6345.
    cmdTulosta->move(Leveys - 2 * (1335 + Reuna), 3900, 1335, 420);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    // Esc works as this button, as Enter does for cmdTulosta.
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(Leveys - 1335 - Reuna, 3900, 1335, 420);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    cmdSelaaZeb->Click.connect(this, &frmRahoitusennuste::cmdSelaaZeb_Click);
    cmdSelaaZik->Click.connect(this, &frmRahoitusennuste::cmdSelaaZik_Click);
    cmdTulosta->Click.connect(this, &frmRahoitusennuste::cmdTulosta_Click);
    cmdPeruuta->Click.connect(this, &frmRahoitusennuste::cmdPeruuta_Click);
}

void frmRahoitusennuste::Form_Load()
{
    suojattu(9201, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        // The stored texts come first: the billing path of the running program is only a fallback
        // for a box still empty after the read, and must not replace a path the user saved.
        se_LueOletustekstit(fe_RahoitusennusteAsetukset(), *this);
        // An empty purchase-ledger path stays empty: only the user knows
        // where the other program keeps its file.
        if (txtDbZeb->text().isEmpty())
            txtDbZeb->setText(LaskutusTietokannanPolku);
    });
}

void frmRahoitusennuste::cmdSelaaZeb_Click()
{
    suojattu(9111, Moduuli, "cmdSelaaZeb_Click", OsoitinPalautetaan, [this] {
        valitse(*CommonDialog1, *txtDbZeb, QStringLiteral("hubra"), QStringLiteral("zeb"),
                QStringLiteral("Valitse laskutustietokanta"), QStringLiteral("Laskutustietokannat (*.zeb)|*.zeb||"));
    });
}

void frmRahoitusennuste::cmdSelaaZik_Click()
{
    suojattu(9112, Moduuli, "cmdSelaaZik_Click", OsoitinPalautetaan, [this] {
        valitse(*CommonDialog1, *txtDbZik, QStringLiteral("pelvo"), QStringLiteral("zik"),
                QStringLiteral("Valitse ostoreskontra-aineisto"), QStringLiteral("Ostoreskontrat (*.zik)|*.zik||"));
    });
}

void frmRahoitusennuste::cmdTulosta_Click()
{
    suojattu(9202, Moduuli, "cmdTulosta_Click", OsoitinPalautetaan, [this] {
        // Saved before printing, so the choices are kept even if the printing raises an error.
        // Unload comes last because the printing is handed this form; an error that leaves the
        // block earlier skips it, and the dialog stays open.
        se_TallennaOletustekstit(fe_RahoitusennusteAsetukset(), *this);
        TulostaRahoitusennuste(*this);
        forms::Unload(this);
    });
}

// Paths and choices changed since the dialog opened are dropped, as only cmdTulosta_Click writes
// the settings file.
void frmRahoitusennuste::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
