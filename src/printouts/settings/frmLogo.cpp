/*
 * Lets the user give a picture file and a print size for each logo, with a preview beside the row.
 * The path box drives the preview: typing, the file dialog and loading all change its text, and
 * the Change handler then shows the picture or clears it. Paths are converted on their way from
 * the settings file and converted back on their way to it, so both directions must stay a pair.
 * Nothing is written before OK.
 */
#include "printouts/settings/frmLogo.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/error.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/system/tiedostot.h"

namespace kolvek {

namespace {

QString logotiedosto()
{
    return YritysKansio + QStringLiteral("logot.oma");
}

const QString Suodatin = QStringLiteral(
    "Kaikki kuvatiedostot|*.bmp;*.ico;*.wmf;*.jpg;*.jpeg;*.jpe;*.jfif;*.gif;*.tif;*.tiff;*.png;*.ico");

// Row i stands at Ylin + i * Rivivali, so the four rows are at 600, 1740, 2880 and 4020; the pitch
// of 1140 leaves room for a preview 1020 high.
constexpr int Ylin = 600;
constexpr int Rivivali = 1140;

} // namespace

QString fe_KuvaEiKelpaaViesti()
{
    // The lines are joined with line breaks into one message box text, and the empty entries
    // separate its paragraphs.
    const QStringList rivit = {
        QStringLiteral("Valittu kuva ei kelpaa."),
        QString(),
        QStringLiteral("*.wmf kuvan tulee olla 'Aldus placeable Format' muotoinen metafile"),
        QStringLiteral("(standard tai enhanced eivät käy)"),
        QString(),
        QStringLiteral("Microsoftilta on saatavissa osoitteesta"),
        QStringLiteral("https://learn.microsoft.com/windows/win32/gdi/metafiles"),
        QStringLiteral("konversio-ohjelma, jolla voidaan lukea ja tallentaa eri standard,"),
        QStringLiteral("placeable ja enhanced -muotoisia metafile -tiedostoja."),
        QStringLiteral("Artikkelit"),
        QStringLiteral("'Invalid Picture' Error When Setting Metafile (WMF) osoitteessa"),
        QStringLiteral("https://learn.microsoft.com/troubleshoot/developer/visualstudio/visual-basic/language-compilers/invalid-picture-error-metafile"),
        QStringLiteral("ja Reading and Writing Aldus Placeable Metafiles osoitteessa"),
        QStringLiteral("https://learn.microsoft.com/windows/win32/gdi/metafile-operations"),
        QStringLiteral("käsittelevät aihetta tarkemmin"),
    };
    return rivit.join(u'\n');
}

frmLogo::frmLogo() : Form(QStringLiteral("frmLogo"))
{
    setCaption(QStringLiteral("Logojen määrittely"));
    setClientSize(9120, Ylin + Riveja * Rivivali + 1500);
    lblMuuttuja = new forms::Label(this, QStringLiteral("lblMuuttuja"));
    lblMuuttuja->setCaption(QStringLiteral("muuttuja:"));
    lblMuuttuja->move(120, Ylin - 300, 1000, 255);
    lblLeveys = new forms::Label(this, QStringLiteral("lblLeveys"));
    lblLeveys->setCaption(QStringLiteral("Leveys cm"));
    lblLeveys->move(4980, Ylin - 300, 900, 255);
    lblKorkeus = new forms::Label(this, QStringLiteral("lblKorkeus"));
    lblKorkeus->setCaption(QStringLiteral("Korkeus cm"));
    lblKorkeus->move(5940, Ylin - 300, 960, 255);
    for (int i = 0; i < Riveja; ++i) {
        const int y = Ylin + i * Rivivali;
        auto* l = lblLogo.create(i, this);
        // The label counts from 1 but the controls and the stored keys from 0: "@LOGO1" is row 0
        // and its path is kept under LOGO0.
        l->setCaption(QStringLiteral("@LOGO") + QString::number(i + 1));
        l->move(120, y + 45, 1000, 255);
        txtLogo.create(i, this)->move(1140, y, 3720, 315);
        txtLeveys.create(i, this)->move(4980, y, 840, 315);
        txtKorkeus.create(i, this)->move(5940, y, 840, 315);
        auto* v = cmdValitse.create(i, this);
        v->setCaption(QStringLiteral("Valitse..."));
        v->move(1140, y + 400, 1140, 315);
        auto* p = picLogo.create(i, this);
        p->setStretch(true);
        p->move(7020, y, 1980, 1020);
    }
    // The first free position below the rows, 600 + 4 * 1140 = 5160; the help texts and buttons
    // are placed from it and move down if Riveja grows.
    const int alin = Ylin + Riveja * Rivivali;
    lblOhje1 = new forms::Label(this, QStringLiteral("lblOhje1"));
    lblOhje1->setCaption(
        QStringLiteral("Logo tulostuu laskulomakkeelle, kun käytät ylläolevia lomakesovitusmuuttujia"));
    lblOhje1->setWordWrap(true);
    lblOhje1->move(120, alin, 8880, 300);
    lblOhje2 = new forms::Label(this, QStringLiteral("lblOhje2"));
    lblOhje2->setCaption(QStringLiteral("Kuva tulostuu normaalissa koossaan jos muuta ei ole määritetty. Määritä vain "
                                        "leveys tai vain korkeus säilyttääksesi kuvan mittasuhteet."));
    lblOhje2->setWordWrap(true);
    lblOhje2->move(120, alin + 330, 8880, 480);
    cmdOK = OKPainike(this);
    cmdOK->move(6120, alin + 960, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(7665, alin + 960, 1335, 420);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    cmdOK->Click.connect(this, &frmLogo::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmLogo::cmdPeruuta_Click);
    cmdValitse.onEach([this](forms::CommandButton& b, int i) { b.Click += [this, i] { cmdValitse_Click(i); }; });
    // Connected here, before Form_Load fills the boxes, so that stored paths get their previews
    // too.
    txtLogo.onEach([this](forms::TextBox& t, int i) { t.Change += [this, i] { txtLogo_Change(i); }; });
}

void frmLogo::Form_Load()
{
    suojattu(4020, "frmLogo", "Form_Load", OsoitinPalautetaan, [this] {
        // A file that cannot be read is told once, and OK keeps it.
        const Ikkunanluku luku(*this);
        const QString tiedosto = logotiedosto();
        for (int i = 0; i < Riveja; ++i) {
            const QString n = QString::number(i);
            // Setting the text runs txtLogo_Change, so the preview needs no call of its own. The
            // two sizes stay plain text and are not checked here.
            txtLogo(i)->setText(fe_Yrityspolku(fe_LueIni(tiedosto, QString(), QStringLiteral("LOGO") + n)));
            txtLeveys(i)->setText(fe_LueIni(tiedosto, QString(), QStringLiteral("LEVEYS") + n));
            txtKorkeus(i)->setText(fe_LueIni(tiedosto, QString(), QStringLiteral("KORKEUS") + n));
        }
    });
}

// The picture of a row stretched over its preview; a .wmf is never read here.
void frmLogo::naytaKuva(int i)
{
    // The old preview goes first, so whatever fails below leaves an empty picture and not that of
    // an earlier path.
    picLogo(i)->loadPicture(QString());
    const QString polku = txtLogo(i)->text();
    // A path being typed passes through its folders, which are no file.
    if (polku.trimmed().isEmpty() || !fe_OnkoTiedosto(polku))
        vb::raise(53);
    // Raised as the invalid picture error, which the caller answers with a message; the missing
    // file above passes in silence. The ending is compared without regard to case.
    if (polku.endsWith(QStringLiteral(".wmf"), Qt::CaseInsensitive))
        vb::raise(481);
    picLogo(i)->loadPicture(polku);
}

void frmLogo::txtLogo_Change(int i)
{
    // Runs at every change of the path, so a half-typed one must not disturb the user: file and
    // path errors are tolerated and just leave the preview empty.
    suojattu(4052, "frmLogo", "txtLogo_Change", OsoitinPalautetaan, [this, i] {
        const int virhe = sietaen({53, 75, 76, 481}, [this, i] { naytaKuva(i); });
        // Only an unusable picture is told. Clearing the box changes its text and so comes back to
        // this handler, where the empty path ends as a tolerated error 53 and no second message
        // appears.
        if (virhe == 481) {
            forms::MsgBox(fe_KuvaEiKelpaaViesti(), forms::vbInformation, QStringLiteral("Kuvan muoto ei kelpaa"));
            txtLogo(i)->setText(QString());
        }
    });
}

void frmLogo::cmdValitse_Click(int i)
{
    suojattu(4053, "frmLogo", "cmdValitse_Click", OsoitinPalautetaan, [this, i] {
        const QString nyt = txtLogo(i)->text();
        // The file dialog opens in the folder of the present path, or in the company folder when
        // the row is blank.
        const QString alku = nyt.trimmed().isEmpty() ? YritysKansio : fe_PolunHakemistoOsa(nyt);
        // The path as chosen: file names here tell letter case apart.
        const QString valittu = fe_AvaaTiedosto(*CommonDialog1, alku,
                                                QStringLiteral("Valitse logo ") + QString::number(i + 1), QString(),
                                                Suodatin);
        // An empty answer means that nothing was chosen, and the row stays as it was. A chosen
        // path is previewed through the Change handler.
        if (!valittu.isEmpty())
            txtLogo(i)->setText(valittu);
    });
}

void frmLogo::cmdOK_Click()
{
    suojattu(4054, "frmLogo", "cmdOK_Click", OsoitinPalautetaan, [this] {
        const QString tiedosto = logotiedosto();
        for (int i = 0; i < Riveja; ++i) {
            const QString n = QString::number(i);
            // Keys and section must match those read in Form_Load. Empty boxes are written as
            // well, which is how a removed logo or size replaces the stored one.
            se_IniKirjoita(tiedosto, QString(), QStringLiteral("LOGO") + n, fe_YrityspolkuTallennettavaksi(txtLogo(i)->text()));
            se_IniKirjoita(tiedosto, QString(), QStringLiteral("LEVEYS") + n, txtLeveys(i)->text());
            se_IniKirjoita(tiedosto, QString(), QStringLiteral("KORKEUS") + n, txtKorkeus(i)->text());
        }
        // Reached only when the writes have gone through; an error among them leaves the window
        // open with its contents.
        forms::Unload(this);
    });
}

void frmLogo::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
