/*
 * Collects new names for the free columns of a register table and starts the renaming. The
 * constructor makes only the headings and the two bottom buttons, so the caller must set Yritys,
 * Kortisto and Taulu and then call LueKentat, which creates the rows, before showing the form.
 * Each row's box carries its column position in its tag, and cmdSuorita_Click turns the tags and
 * texts into the map that se_NimeaKortistonKentat works from. The arrow buttons touch nothing but
 * the box of their own row.
 */
#include "registers/cardfiles/frmNimeaKortistonKentat.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/text.h"
#include "registers/cardfiles/kentannimet.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "registers/counters/tilasto.h"
#include "shared/errors/virhesuoja.h"

#include <QMap>

namespace kolvek {

namespace {

// The columns of a row, in twips.
constexpr int Vasen = 120;
constexpr int NimenLeveys = 2400;
constexpr int NuolenLeveys = 330;
constexpr int Vali = 60;
// Each x builds on the one before: 120, 2580, 2970, 5430 and 5820, which makes the form 8640 wide.
// A changed width therefore moves everything to its right along.
constexpr int AlkuperainenX = Vasen;
constexpr int VieAlkuperainenX = AlkuperainenX + NimenLeveys + Vali;
constexpr int NykyinenX = VieAlkuperainenX + NuolenLeveys + Vali;
constexpr int VieNykyinenX = NykyinenX + NimenLeveys + Vali;
constexpr int UusiX = VieNykyinenX + NuolenLeveys + Vali;
constexpr int UusiLeveys = 2700;
constexpr int Leveys = UusiX + UusiLeveys + Vasen;
// Rows stacked 30 twips apart under the headings.
constexpr int Otsikkorivi = 120;
constexpr int EkaRivi = 420;
constexpr int RivinKorkeus = 315;
constexpr int Rivivali = 30;
constexpr int PainikkeenKorkeus = 375;

forms::Label* otsake(forms::Form* f, const char* nimi, const QString& teksti, int x, int leveys)
{
    auto* l = new forms::Label(f, QString::fromLatin1(nimi));
    l->setCaption(teksti);
    l->setFontBold(true);
    l->move(x, Otsikkorivi, leveys, 255);
    return l;
}

void tyhjaPaneeli(forms::Panel* p, int x, int y)
{
    p->setAlignment(forms::vbLeftJustify);
    p->setBevelOuter(forms::Panel::bvInset);
    p->move(x, y, NimenLeveys, RivinKorkeus);
}

QString teksti(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

frmNimeaKortistonKentat::frmNimeaKortistonKentat() : Form(QStringLiteral("frmNimeaKortistonKentat"))
{
    setCaption(QStringLiteral("Nimeä asiakaskortiston kentät"));
    Label1 = otsake(this, "Label1", QStringLiteral("Alkuperäinen nimi"), AlkuperainenX, NimenLeveys);
    Label2 = otsake(this, "Label2", QStringLiteral("Nykyinen nimi"), NykyinenX, NimenLeveys);
    Label3 = otsake(this, "Label3", QStringLiteral("Uusi nimi"), UusiX, UusiLeveys);

    // The height comes from the number of free columns, before any row exists, so it must use the
    // same start and step as LueKentat. Ten rows of 345 twips would put the buttons at 420 + 3450
    // + 150 = 4020.
    const int painikeY = EkaRivi + VapaatSarakkeet().size() * (RivinKorkeus + Rivivali) + 150;
    cmdSuorita = new forms::CommandButton(this, QStringLiteral("cmdSuorita"));
    cmdSuorita->setCaption(QStringLiteral("&Suorita nimeäminen"));
    // Counted from the right edge: 8640 - 120 - 1215 - 60 - 2295 = 4950, so the button ends at
    // 7245, 60 twips before cmdPeruuta.
    cmdSuorita->move(Leveys - Vasen - 1215 - Vali - 2295, painikeY, 2295, PainikkeenKorkeus);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(Leveys - Vasen - 1215, painikeY, 1215, PainikkeenKorkeus);
    setClientSize(Leveys, painikeY + PainikkeenKorkeus + 150);

    cmdSuorita->Click.connect(this, &frmNimeaKortistonKentat::cmdSuorita_Click);
    cmdPeruuta->Click.connect(this, &frmNimeaKortistonKentat::cmdPeruuta_Click);
    // The button arrays are still empty here, since LueKentat creates their members. The index is
    // captured by value, so each button keeps its own row.
    cmdVieAlkuperainen.onEach(
        [this](forms::CommandButton& b, int i) { b.Click += [this, i] { cmdVieAlkuperainen_Click(i); }; });
    cmdVieNykyinen.onEach([this](forms::CommandButton& b, int i) { b.Click += [this, i] { cmdVieNykyinen_Click(i); }; });
}

bool frmNimeaKortistonKentat::LueKentat()
{
    QStringList nykyiset;
    {
        // The block limits the life of the database object to the reading of the names.
        // se_NimeaKortistonKentat raises 3045 for a card file this program still holds open, so
        // none may be left over from here.
        jet::Database db;
        TietokannanSulkija sulkija(db);
        const bool avattu = nielaise("the user is told below that the card file cannot be opened", [&] {
            db = jet::OpenDatabase(Kortisto, false, true);
            if (Taulu == QLatin1String("Asiakkaat")) {
                const jet::Fields kentat = db.TableDefs().Item(Taulu).Fields();
                for (int i = 0; i < kentat.Count(); ++i)
                    nykyiset.append(kentat.Item(i).Name());
            }
        });
        if (!avattu) {
            forms::MsgBox(QStringLiteral("Asiakaskortistoa ") + Kortisto + QStringLiteral(" ei voi avata."),
                          forms::vbExclamation, NimeamisOtsikko);
            return false;
        }
    }
    if (Taulu != QLatin1String("Asiakkaat"))
        return true;
    const QList<KortistonSarake>& vakiot = AsiakkaatSarakkeet();
    // Names are matched by position alone, and the same index is used below in both lists. With
    // differing counts a position could mean another column or run past the end; the renaming
    // makes the same check again.
    if (nykyiset.size() != vakiot.size()) {
        forms::MsgBox(QStringLiteral("Asiakaskortiston ") + Kortisto + QStringLiteral(" taulussa Asiakkaat on ")
                          + QString::number(nykyiset.size()) + QStringLiteral(" kenttää, kun niitä pitää olla ")
                          + QString::number(vakiot.size())
                          + QStringLiteral(". Siirry ensin yritykseen, niin vanha kortisto päivitetään."),
                      forms::vbExclamation, NimeamisOtsikko);
        return false;
    }

    int y = EkaRivi;
    QWidget* edellinen = nullptr;
    // The row number and the column position are different things. Positions 0 to 17 and 23 to 26
    // are fixed, so row 0 is position 18, row 4 is position 22, and row 5 would be position 27.
    for (int rivi = 0; rivi < VapaatSarakkeet().size(); ++rivi) {
        const int sijainti = VapaatSarakkeet()[rivi];
        forms::Panel* alkuperainen = pnlAlkuperainen.create(rivi, this);
        tyhjaPaneeli(alkuperainen, AlkuperainenX, y);
        alkuperainen->setCaption(teksti(vakiot[sijainti].nimi));
        forms::CommandButton* vieAlkuperainen = cmdVieAlkuperainen.create(rivi, this);
        vieAlkuperainen->setCaption(QStringLiteral(">"));
        vieAlkuperainen->move(VieAlkuperainenX, y, NuolenLeveys, RivinKorkeus);
        vieAlkuperainen->setToolTip(QStringLiteral("Alkuperäinen nimi uudeksi nimeksi"));
        forms::Panel* nykyinen = pnlNykyinen.create(rivi, this);
        tyhjaPaneeli(nykyinen, NykyinenX, y);
        nykyinen->setCaption(nykyiset[sijainti]);
        forms::CommandButton* vieNykyinen = cmdVieNykyinen.create(rivi, this);
        vieNykyinen->setCaption(QStringLiteral(">"));
        vieNykyinen->move(VieNykyinenX, y, NuolenLeveys, RivinKorkeus);
        vieNykyinen->setToolTip(QStringLiteral("Nykyinen nimi uudeksi nimeksi"));
        forms::TextBox* uusi = txtUusi.create(rivi, this);
        uusi->move(UusiX, y, UusiLeveys, RivinKorkeus);
        // Starting from the current name means that a row left alone keeps its name, as the
        // renaming gets the text of every box, changed or not.
        uusi->setText(nykyiset[sijainti]);
        // The tag is the only link from the box back to its column, and cmdSuorita_Click reads it
        // as the key of the map.
        uusi->setTag(QString::number(sijainti));
        // The boxes take the tab order of the rows; the arrows are for the mouse.
        vieAlkuperainen->setFocusPolicy(Qt::ClickFocus);
        vieNykyinen->setFocusPolicy(Qt::ClickFocus);
        // The order is chained in pairs from the top row down, each box linked to the one before
        // it; the editor inside the box is what takes part.
        if (edellinen)
            QWidget::setTabOrder(edellinen, uusi->editor());
        edellinen = uusi->editor();
        y += RivinKorkeus + Rivivali;
    }
    if (edellinen) {
        QWidget::setTabOrder(edellinen, cmdSuorita);
        QWidget::setTabOrder(cmdSuorita, cmdPeruuta);
    }
    return true;
}

void frmNimeaKortistonKentat::cmdSuorita_Click()
{
    suojattu(0, "frmNimeaKortistonKentat", "cmdSuorita", OsoitinPalautetaan, [this] {
        QStringList nimet;
        // The trimmed text goes back into the box, so the names checked here are the very ones put
        // into the map later. The list follows the row order, which lets virhe.rivi point straight
        // at the box to correct.
        for (const int i : txtUusi.indexes()) {
            txtUusi(i)->setText(vb::Trim(txtUusi(i)->text()));
            nimet.append(txtUusi(i)->text());
        }
        const KentanNimenVirhe virhe = fe_TarkistaKenttienNimet(nimet);
        if (virhe.rivi >= 0) {
            forms::MsgBox(virhe.teksti, virhe.painikkeet, virhe.otsikko);
            txtUusi(virhe.rivi)->setFocus();
            return;
        }
        // "No" is the default answer, so a stray Enter does not start the renaming.
        if (forms::MsgBox(fe_NimeamisKysymys(Yritys), forms::vbYesNo | forms::vbDefaultButton2, NimeamisOtsikko)
            != forms::vbYes)
            return;
        forms::setMousePointer(forms::vbHourglass);
        // Keyed by column position, not by row. A position missing from the map gets its standard
        // name in se_NimeaKortistonKentat, which is why the fixed columns can be left out.
        QMap<int, QString> uudet;
        for (const int i : txtUusi.indexes())
            uudet.insert(txtUusi(i)->tag().toInt(), txtUusi(i)->text());
        // A card file another workstation holds past the wait, or a window
        // of this program keeps open, is left as it was: told in a box, the
        // dialog stays for another try.
        const bool nimetty = kasitellen(
            [&] {
                se_NimeaKortistonKentat(Kortisto, Taulu, uudet);
                return true;
            },
            [] {
                const int numero = vb::Err().Number;
                // Only a lock held elsewhere and 3045 are answered here; 3045 is also raised when
                // the work file cannot be reserved. Anything else is passed on to the surrounding
                // suojattu. The bare throw requires that this handler runs while the error is
                // still being handled.
                if (!fe_LukittuMuualla(numero) && numero != 3045)
                    throw;
                // The hourglass set before the renaming has to be taken back here too, because
                // this path leaves the dialog open.
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(vb::Err().Description +
                                  QStringLiteral("\n\nKortiston kenttiä ei nimetty uudelleen, ja kortisto jäi "
                                                 "ennalleen. Yritä uudelleen, kun muut ohjelmat eivät käytä "
                                                 "yrityksen tiedostoja."),
                              forms::vbExclamation, NimeamisOtsikko);
                return false;
            });
        if (!nimetty)
            return;
        forms::setMousePointer(forms::vbDefault);
        // The lines after this use no member of the form, so they do not depend on it outliving
        // the unload. The company list is brought forward only if it is open.
        forms::Unload(this);
        if (forms::Form* luettelo = forms::findForm(QStringLiteral("frmYritykset")))
            luettelo->activateWindow();
    });
}

void frmNimeaKortistonKentat::cmdPeruuta_Click()
{
    // Nothing has been written to the card file before cmdSuorita_Click, so leaving here needs no
    // undoing.
    forms::Unload(this);
}

void frmNimeaKortistonKentat::cmdVieAlkuperainen_Click(int index)
{
    // Replaces whatever was typed in the box. The name is not checked until cmdSuorita_Click, so
    // two rows may share a name for the moment.
    txtUusi(index)->setText(pnlAlkuperainen(index)->caption());
}

void frmNimeaKortistonKentat::cmdVieNykyinen_Click(int index)
{
    txtUusi(index)->setText(pnlNykyinen(index)->caption());
}

} // namespace kolvek
