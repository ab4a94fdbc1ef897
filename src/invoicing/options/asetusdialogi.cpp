/*
 * Common ground of the setting dialogs. A derived constructor builds its controls, Form_Load puts
 * the saved state back on them, and the OK handler writes them to the file that tilatiedosto()
 * names. Dialogs that start a run hide instead of unloading and report through the shared Peruttu.
 * The free functions at the end let other code read a saved choice or a card file's columns
 * without opening a dialog.
 */
#include "invoicing/options/asetusdialogi.h"

#include "platform/forms/basiccontrols.h"
#include "platform/jet/database.h"
#include "platform/jet/tabledef.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

// The click handlers are virtual, so the connections made here reach a derived class's override; a
// subclass that connected them again would run its handler twice.
Asetusdialogi::Asetusdialogi(const QString& nimi, const QString& otsikko, const QString& tiedosto)
    : Form(nimi), m_tiedosto(tiedosto)
{
    setCaption(otsikko);
    cmdOK = OKPainike(this);
    cmdPeruuta = PeruutaPainike(this);
    cmdOK->Click.connect(this, &Asetusdialogi::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &Asetusdialogi::cmdPeruuta_Click);
}

QString Asetusdialogi::tilatiedosto() const
{
    return fe_AsetusTiedosto(m_tiedosto);
}

void Asetusdialogi::sijoitaPainikkeet(int leveys, int korkeus)
{
    setClientSize(leveys, korkeus);
    // Both buttons are measured from the right and bottom edges. With 4800 by 2520, cmdPeruuta
    // lands at x 3225 and cmdOK at 1740, both at y 1920, leaving 240 to the right edge and 150
    // between them.
    cmdPeruuta->move(leveys - 1575, korkeus - 600, 1335, 420);
    cmdOK->move(leveys - 3060, korkeus - 600, 1335, 420);
}

forms::CheckBox* Asetusdialogi::valintaruutu(QWidget* sivu, const QString& nimi, const QString& teksti, int x, int y,
                                            int leveys)
{
    auto* c = new forms::CheckBox(sivu, nimi);
    c->setCaption(teksti);
    c->move(x, y, leveys, 300);
    return c;
}

forms::Label* Asetusdialogi::seloste(QWidget* sivu, const QString& nimi, const QString& teksti, int x, int y,
                                     int leveys, int korkeus)
{
    auto* l = new forms::Label(sivu, nimi);
    l->setCaption(teksti);
    // The default height 255 keeps the text on one line; a height such as 480 turns wrapping on.
    l->setWordWrap(korkeus > 300);
    l->move(x, y, leveys, korkeus);
    return l;
}

void Asetusdialogi::Form_Load()
{
    palauta(tilatiedosto());
}

// Takes the path as a parameter so that a subclass can restore from another file than
// tilatiedosto(), as frmKetjunVaihe does.
void Asetusdialogi::palauta(const QString& polku)
{
    m_ladataan = true;
    se_LueOletustekstit(polku, *this);
    m_ladataan = false;
}

void Asetusdialogi::cmdOK_Click()
{
    se_TallennaOletustekstit(tilatiedosto(), *this);
    forms::Unload(this);
}

void Asetusdialogi::cmdPeruuta_Click()
{
    forms::Unload(this);
}

void Ajodialogi::cmdOK_Click()
{
    se_TallennaOletustekstit(tilatiedosto(), *this);
    Peruttu = 0;
    Hide();
}

void Ajodialogi::cmdPeruuta_Click()
{
    Peruttu = -1;
    Hide();
}

QStringList Ajodialogi::asiakaskentat()
{
    // The empty entry is there even when the card file gives no columns, so the list has at least
    // one choice.
    return QStringList{QString()} +
           fe_KortistonSarakkeet(Perustieto(QStringLiteral("ASIAKKAAT")), QStringLiteral("Asiakkaat"));
}

QString fe_AsetusTiedosto(const QString& nimi)
{
    // Nothing is put between the two parts, so YritysKansio has to end in a path separator.
    return YritysKansio + nimi;
}

bool fe_AsetusValittu(const QString& tiedosto, const QString& avain)
{
    const QString arvo = fe_LueIniHiljaa(tiedosto, QString(), avain);
    // The comparison is exact and case-sensitive: "true" or "-1" reads as not ticked.
    return arvo == QLatin1String("1") || arvo == QLatin1String("True") || arvo == QLatin1String("Tosi");
}

QStringList fe_KortistonSarakkeet(const QString& kortisto, const QString& taulu)
{
    // Declared outside the guarded block so that there is a list to return when the reading fails.
    QStringList nimet;
    nielaise("a card file that cannot be read offers no columns", [&] {
        jet::Database kanta = jet::OpenDatabase(kortisto, false, true);
        const jet::Fields kentat = kanta.TableDefs().Item(taulu).Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            nimet << kentat.Item(i).Name();
        kanta.Close();
    });
    return nimet;
}

} // namespace kolvek
