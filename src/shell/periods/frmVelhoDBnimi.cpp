#include "shell/periods/frmVelhoDBnimi.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"

#include <QDir>

namespace kolvek {

namespace {

const char* const Moduuli = "frmVelhoDBnimi";
constexpr int Kutsurivi = 7490;

// One name of a file: no folder part, not "." or "..", not empty.
bool onTiedostonNimi(const QString& nimi)
{
    return !nimi.trimmed().isEmpty() && nimi != QStringLiteral(".") && nimi != QStringLiteral("..")
        && !nimi.contains(u'/') && !nimi.contains(u'\\');
}

} // namespace

QString EhdotettuTietokannanNimi(const QString& kansio)
{
    QString polku = kansio;
    while (polku.endsWith(u'/') && polku.size() > 1)
        polku.chop(1);
    const QString pohja = polku.mid(polku.lastIndexOf(u'/') + 1);
    QString ehdokas = pohja + QStringLiteral(".zeb");
    for (int n = 1; fe_OnkoTiedosto(kansio + ehdokas); ++n)
        ehdokas = pohja + QString::number(n) + QStringLiteral(".zeb");
    return ehdokas;
}

frmVelhoDBnimi::frmVelhoDBnimi() : frmVelhoSivu(QStringLiteral("frmVelhoDBnimi"), Tietokanta, 1740)
{
    const int y = lisaosanYla();
    lblOhje = new forms::Label(this, QStringLiteral("lblOhje"));
    lblOhje->setCaption(QStringLiteral("Syötä perustettavan laskutustietokannan nimi"));
    lblOhje->move(240, y, 5400, 300);
    lblFirmanPolku = new forms::Label(this, QStringLiteral("lblFirmanPolku"));
    // A deep company folder wraps onto a second line.
    lblFirmanPolku->setWordWrap(true);
    lblFirmanPolku->move(240, y + 360, 5400, 540);
    txtDBnimi = new forms::TextBox(this, QStringLiteral("txtDBnimi"));
    txtDBnimi->move(240, y + 960, 3240, 315);
    lblEsimerkki = new forms::Label(this, QStringLiteral("lblEsimerkki"));
    lblEsimerkki->setCaption(QStringLiteral("esim. kolvek.zeb"));
    lblEsimerkki->move(3600, y + 990, 2040, 300);
}

void frmVelhoDBnimi::Form_Load()
{
    suojattu(Kutsurivi, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        lblFirmanPolku->setCaption(QDir::toNativeSeparators(YritysKansio));
        txtDBnimi->setText(EhdotettuTietokannanNimi(YritysKansio));
        // Selected, so that a name typed replaces the proposal.
        txtDBnimi->setSelStart(0);
        txtDBnimi->setSelLength(static_cast<int>(txtDBnimi->text().size()));
    });
}

void frmVelhoDBnimi::Form_Activate()
{
    // The name is what the page asks: what is typed goes into it, not to
    // "&OK", which the frame of the steps made first.
    suojattu(Kutsurivi + 3, Moduuli, "Form_Activate", OsoitinPalautetaan, [this] { txtDBnimi->setFocus(); });
}

void frmVelhoDBnimi::cmdOK_Click()
{
    suojattu(Kutsurivi + 1, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        const QString nimi = txtDBnimi->text();
        // The wizard creates a new database; it never replaces one.
        if (!onTiedostonNimi(nimi)) {
            forms::MsgBox(QStringLiteral("Anna pelkkä tiedoston nimi ilman kansiota, esim. kolvek.zeb."),
                          forms::vbExclamation);
            txtDBnimi->setFocus();
            return;
        }
        // The runtime finds a file in any letter case: a name that differs
        // from an existing file's only by case names that file.
        if (vb::pathExists(YritysKansio + nimi)) {
            forms::MsgBox(QStringLiteral("Tiedosto ") + nimi
                              + QStringLiteral(" on jo olemassa. Anna uudelle laskutustietokannalle toinen nimi."),
                          forms::vbExclamation);
            txtDBnimi->setFocus();
            return;
        }
        Peruttu = 0;
        LaskutusTietokannanPolku = YritysKansio + nimi;
        forms::Unload(this);
        if (forms::Form* luettelo = forms::findForm(QStringLiteral("frmVuodet")))
            forms::Unload(luettelo);
    });
}

void frmVelhoDBnimi::cmdPeruuta_Click()
{
    suojattu(Kutsurivi + 2, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        Peruttu = -1;
        forms::Unload(this);
    });
}

} // namespace kolvek
