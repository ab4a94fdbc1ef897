/*
 * Lays out the rules of a bulk field change, keeps the user's choices between openings and applies
 * the chosen rule row by row. A rule is known by its number: it is the index of its option button,
 * gives its line through rivinY and its parameter through parametri, and selects the calculation
 * in fe_MuokattuArvo. Testing and running share one loop in muokkaa, so a test shows values worked
 * out by the code a run writes with. MuutettavaRs has to be set before the form loads, because
 * Form_Load lists its fields and muokkaa uses the list positions as field positions.
 */
#include "registers/rewrite/frmMuutaRsTietoa.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/rewrite/muokkaussaannot.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/yleisrutiinit.h"

#include <optional>

namespace kolvek {

namespace {

const char* const Lomake = "frmMuutaRsTietoa";

// The dialog in twips: the rules without parameters in the left column of
// the frame, those with parameters in the right one, each with its box and
// label on its own line.
constexpr int Vasen = 120;
constexpr int Oikea = 6600;
constexpr int RivinKorkeus = 345;
// The boxes start at 6600 + 4100 = 10700, and the explanations at 10700 + 1300 + 120 = 12120. The
// form, the frame and the buttons take their width from the latter, so moving Oikea moves them
// all.
constexpr int Laatikko = Oikea + 4100;
constexpr int LaatikonLeveys = 1300;
constexpr int ListanLeveys = 2000;
constexpr int Seliteeseen = Laatikko + LaatikonLeveys + 120;

// Rules 0 to 11 fill the left column and the rest start again from the top of the right one. Rules
// 0 and 12 are both at 330, rule 23 at 330 + 11 * 345 = 4125 and rule 28 at 330 + 16 * 345 = 5850,
// which still fits the frame's height of 6300.
int rivinY(int saanto)
{
    return 330 + (saanto < 12 ? saanto : saanto - 12) * RivinKorkeus;
}

QString asetustiedosto()
{
    // No separator is added here, so YritysKansio has to end with one.
    return YritysKansio + QStringLiteral("muutakor.oma");
}

// A negative index makes a label outside any rule's numbering and puts it on the line of rule 23,
// where lblValilyonti closes the two field lists.
forms::Label* seliteKohtaan(QWidget* kehys, const QString& nimi, int indeksi, const QString& teksti, int x,
                            int leveys)
{
    auto* l = new forms::Label(kehys, nimi, indeksi);
    l->setCaption(teksti);
    l->move(x, rivinY(indeksi < 0 ? 23 : indeksi) + 30, leveys, 255);
    return l;
}

// KortistoRs reopened on the register table, handed to the row view and
// the browse view, and the filtered set's window shown again.
void avaaKortistoUudelleen()
{
    // Called after a run has committed or failed, never while its transaction is open, so the new
    // set shows the rows as they are stored.
    KortistoRs = jet::OpenDatabase(KortistoTietokanta).OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
    KortistoRsNakymiinNyt();
    // findForm gives nullptr when the filtered window is not open, and then there is nothing to
    // refresh. The cast relies on the form's name belonging to frmRajattu.
    if (forms::Form* rajattu = forms::findForm(QStringLiteral("frmRajattu")))
        static_cast<frmRajattu*>(rajattu)->datRajattu->Refresh();
}

} // namespace

frmMuutaRsTietoa::frmMuutaRsTietoa() : Form(QStringLiteral("frmMuutaRsTietoa"))
{
    setCaption(QStringLiteral("Muuta tietoa"));
    setClientSize(Seliteeseen + 5900 + 240, 7800);

    lblMuutettava = new forms::Label(this, QStringLiteral("lblMuutettava"));
    lblMuutettava->setCaption(QStringLiteral("Muutetaan tietoa"));
    lblMuutettava->move(120, 150, 1500, 255);
    cboMuutettava = new forms::ComboBox(this, QStringLiteral("cboMuutettava"));
    cboMuutettava->setStyle(forms::ComboBox::vbComboDropdownList);
    cboMuutettava->move(1680, 120, 3000, KentanKorkeus);

    fraMuokkaa = new forms::Frame(this, QStringLiteral("fraMuokkaa"));
    fraMuokkaa->setCaption(QStringLiteral(" Valitse muokkaustapa "));
    fraMuokkaa->move(120, 600, Seliteeseen + 5900, 6300);
    // The buttons have to exist before any box can change, because the boxes' handlers look up
    // their rule's button in optMuokkaa.
    for (int i = 0; i < MuokkaustapojenMaara; ++i) {
        forms::OptionButton* o = optMuokkaa.create(i, fraMuokkaa);
        o->setCaption(fe_MuokkaustavanOtsikko(i));
        // The rules without a box take the whole line.
        const bool kokoRivi = i < 12 || i == 27;
        // A width of 4000 ends at 6600 + 4000 = 10600, just short of the boxes at 10700. Rule 27
        // has no box and may run on to 9000.
        o->move(i < 12 ? Vasen : Oikea, rivinY(i) - 15, i < 12 ? Oikea - Vasen - 120 : (kokoRivi ? 9000 : 4000),
                285);
    }

    txtNumerosta = saannonLaatikko("txtNumerosta", 12);
    txtNumerostaViitteeksi = saannonLaatikko("txtNumerostaViitteeksi", 13);
    cboKopioidaanKentasta = saannonLista("cboKopioidaanKentasta", 14);
    txtVakioTeksti = saannonLaatikko("txtVakioTeksti", 15);
    txtAlustaPoisMerkkia = saannonLaatikko("txtAlustaPoisMerkkia", 16);
    txtAlussaSailytetaan = saannonLaatikko("txtAlussaSailytetaan", 17);
    txtLopustaPoisMerkkia = saannonLaatikko("txtLopustaPoisMerkkia", 18);
    txtMerkkiinPois = saannonLaatikko("txtMerkkiinPois", 19);
    txtMerkistaPois = saannonLaatikko("txtMerkistaPois", 20);
    txtKerroin = saannonLaatikko("txtKerroin", 21);
    cboKerrotaanTiedolla = saannonLista("cboKerrotaanTiedolla", 22);
    cboYhdista1 = saannonLista("cboYhdista1", 23);
    cboYhdista2 = saannonLista("cboYhdista2", 23, Laatikko + ListanLeveys + 900);
    lblValilyonti = seliteKohtaan(fraMuokkaa, QStringLiteral("lblValilyonti"), -1, fe_YhdistamisenLoppuselite(),
                                  Laatikko + 2 * ListanLeveys + 1020, 1900);
    txtAlkuunTeksti = saannonLaatikko("txtAlkuunTeksti", 24);
    txtLoppuunTeksti = saannonLaatikko("txtLoppuunTeksti", 25);
    txtKorvattava = saannonLaatikko("txtKorvattava", 26);
    txtKorvaava = saannonLaatikko("txtKorvaava", 26, Laatikko + LaatikonLeveys + 1000);
    txtEANnumerosta = saannonLaatikko("txtEANnumerosta", 28);

    for (int i = 12; i < MuokkaustapojenMaara; ++i) {
        const QString teksti = fe_MuokkaustavanSelite(i);
        // A rule without an explanation gets no label, so lblSelite can have gaps in its indexes.
        if (teksti.isEmpty())
            continue;
        forms::Label* l = lblSelite.create(i, fraMuokkaa);
        l->setCaption(teksti);
        const int x = i == 23 ? Laatikko + ListanLeveys + 100 : (i == 26 ? Laatikko + LaatikonLeveys + 100 : Seliteeseen);
        l->move(x, rivinY(i) + 30, i == 23 || i == 26 ? 800 : 5900, 255);
    }

    cmdTestaa = new forms::CommandButton(this, QStringLiteral("cmdTestaa"));
    cmdTestaa->setCaption(QStringLiteral("&Testaa"));
    cmdAloita = new forms::CommandButton(this, QStringLiteral("cmdAloita"));
    cmdAloita->setCaption(QStringLiteral("&Aloita"));
    cmdSulje = new forms::CommandButton(this, QStringLiteral("cmdSulje"));
    cmdSulje->setCaption(QStringLiteral("&Sulje"));
    cmdSulje->setCancel(true);
    // This is the frame's right edge, 120 + 12120 + 5900 = 18140. The buttons are placed leftwards
    // from it, each 1335 wide with 90 between them.
    const int painikkeet = Seliteeseen + 5900 + 120;
    cmdSulje->move(painikkeet - 1335, 7140, 1335, 420);
    cmdAloita->move(painikkeet - 2 * 1335 - 90, 7140, 1335, 420);
    cmdTestaa->move(painikkeet - 3 * 1335 - 180, 7140, 1335, 420);

    cmdTestaa->Click.connect([this] { muokkaa(2); });
    cmdAloita->Click.connect([this] { muokkaa(0); });
    cmdSulje->Click.connect([this] { forms::Unload(this); });
}

forms::TextBox* frmMuutaRsTietoa::saannonLaatikko(const char* nimi, int saanto, int x)
{
    // The frame is the parent, so fraMuokkaa has to be created before the first call. A negative x
    // means the common box column; only the second box of a line passes its own.
    auto* t = new forms::TextBox(fraMuokkaa, QString::fromLatin1(nimi));
    t->move(x < 0 ? Laatikko : x, rivinY(saanto) - 30, LaatikonLeveys, KentanKorkeus);
    // Typing in a box selects its rule; the EAN numbers' box does not.
    if (saanto != 28) {
        t->Change.connect([this, saanto] {
            if (!m_palautetaan)
                optMuokkaa(saanto)->setValue(true);
        });
    }
    return t;
}

forms::ComboBox* frmMuutaRsTietoa::saannonLista(const char* nimi, int saanto, int x)
{
    auto* c = new forms::ComboBox(fraMuokkaa, QString::fromLatin1(nimi));
    c->setStyle(forms::ComboBox::vbComboDropdownList);
    c->move(x < 0 ? Laatikko : x, rivinY(saanto) - 30, ListanLeveys, KentanKorkeus);
    // As with the boxes, choosing a field selects the rule, except while saved choices are being
    // restored. Both lists of rule 23 select the same button.
    c->Click.connect([this, saanto] {
        if (!m_palautetaan)
            optMuokkaa(saanto)->setValue(true);
    });
    return c;
}

void frmMuutaRsTietoa::Form_Load()
{
    AlustaLomake(*this);
    const jet::Fields kentat = MuutettavaRs.Fields();
    // The fields are added in the set's own order and none is left out, so a listIndex is also the
    // field's position for Fields().Item in muokkaa.
    for (forms::ComboBox* lista : {cboMuutettava, cboKopioidaanKentasta, cboKerrotaanTiedolla, cboYhdista1, cboYhdista2}) {
        for (int i = 0; i < kentat.Count(); ++i)
            lista->addItem(kentat.Item(i).Name());
    }
    m_palautetaan = true;
    // Read only after the lists are filled, since a drop-down list can take a saved choice only
    // from items it already has.
    se_LueOletustekstit(asetustiedosto(), *this);
    m_palautetaan = false;
}

void frmMuutaRsTietoa::Form_Unload(int& cancel)
{
    (void)cancel;
    // Runs also when muokkaa unloads the form after a run, so a running number is saved as the run
    // left it and the next opening continues from there.
    se_TallennaOletustekstit(asetustiedosto(), *this);
}

// Gives the rule whose button is on, or -1 when none is, which muokkaa answers with a message
// before it touches any row.
int frmMuutaRsTietoa::valittuSaanto() const
{
    for (int i = 0; i < MuokkaustapojenMaara; ++i) {
        if (optMuokkaa(i)->value())
            return i;
    }
    return -1;
}

forms::TextBox* frmMuutaRsTietoa::numerolaatikko(int saanto) const
{
    switch (saanto) {
    case 12: return txtNumerosta;
    case 13: return txtNumerostaViitteeksi;
    case 28: return txtEANnumerosta;
    default: return nullptr;
    }
}

// Gives the rule's first parameter as text; for a field list that is the field's name, which
// serves the description, while the row's value is fetched in muokkaa. Rules without a parameter
// give an empty text. The second parameter of rules 23 and 26 is read separately, in kuvaus and in
// muokkaa.
QString frmMuutaRsTietoa::parametri(int saanto) const
{
    switch (saanto) {
    case 12: return txtNumerosta->text();
    case 13: return txtNumerostaViitteeksi->text();
    case 14: return cboKopioidaanKentasta->text();
    case 15: return txtVakioTeksti->text();
    case 16: return txtAlustaPoisMerkkia->text();
    case 17: return txtAlussaSailytetaan->text();
    case 18: return txtLopustaPoisMerkkia->text();
    case 19: return txtMerkkiinPois->text();
    case 20: return txtMerkistaPois->text();
    case 21: return txtKerroin->text();
    case 22: return cboKerrotaanTiedolla->text();
    case 23: return cboYhdista1->text();
    case 24: return txtAlkuunTeksti->text();
    case 25: return txtLoppuunTeksti->text();
    case 26: return txtKorvattava->text();
    case 28: return txtEANnumerosta->text();
    default: return {};
    }
}

QString frmMuutaRsTietoa::kuvaus(int saanto) const
{
    const QString toinen = saanto == 23 ? cboYhdista2->text() : (saanto == 26 ? txtKorvaava->text() : QString());
    return fe_MuokkauksenKuvaus(saanto, parametri(saanto), toinen);
}

void frmMuutaRsTietoa::muokkaa(int tila)
{
    const bool ajo = tila == 0;
    forms::TextBox* numero = nullptr;
    QString alkunumero;
    // A return inside the first function leaves only that function, which is how a refused or
    // cancelled step ends. The second one handles errors; numero and alkunumero are declared
    // outside both so that it can restore the box.
    kasitellen(
        [&] {
            const int kentta = cboMuutettava->listIndex();
            if (kentta < 0) {
                forms::MsgBox(QStringLiteral("Valitse ensin muutettava kenttä !"), forms::vbExclamation,
                              QStringLiteral("MUUTETTAVA KENTTÄ PUUTTUU"));
                cboMuutettava->setFocus();
                return;
            }
            const int saanto = valittuSaanto();
            if (saanto < 0) {
                forms::MsgBox(QStringLiteral("Valitse ensin muokkaustapa"));
                return;
            }
            const QString selite = kuvaus(saanto);
            if (forms::MsgBox(QStringLiteral("Muokataan tietoa ") + cboMuutettava->text()
                                  + QStringLiteral(" seuraavasti:\n") + selite,
                              forms::vbYesNo | forms::vbQuestion, QStringLiteral("MUUTETAAN TIETOA"))
                == forms::vbYes) {
                if (ajo) {
                    if (forms::MsgBox(QStringLiteral("VARMISTA VIELÄ:MUOKKAUS ON PERUUTTAMATON, MUOKATAANKO"),
                                      forms::vbYesNo, QStringLiteral("MUOKATAAN TIETOA"))
                        != forms::vbYes)
                        return;
                    forms::setMousePointer(forms::vbHourglass);
                }
                numero = numerolaatikko(saanto);
                // Kept because the loop counts in the box itself, overwriting the number the user
                // typed.
                if (numero)
                    alkunumero = numero->text();
                // The clone has a position of its own, so going through the rows does not move the
                // set it was made from.
                jet::Recordset rs = MuutettavaRs.Clone();
                // The run is one transaction: a row its field cannot take
                // leaves every row as it was.
                std::optional<jet::Transaction> tapahtuma;
                // Opened on the clone's own database, so that the edits made through rs belong to
                // it. A test writes nothing and opens none.
                if (ajo)
                    tapahtuma.emplace(rs.Parent());
                if (rs.RecordCount() > 0) {
                    rs.MoveFirst();
                    // The source field is the same for the whole run and is looked up once. Rules
                    // other than 14 and 22 fall through to cboYhdista1, but the position is used
                    // only for rule 23.
                    const int kentta1 = saanto == 14 ? cboKopioidaanKentasta->listIndex()
                                      : saanto == 22 ? cboKerrotaanTiedolla->listIndex()
                                                     : cboYhdista1->listIndex();
                    const int kentta2 = cboYhdista2->listIndex();
                    for (; !rs.Eof(); rs.MoveNext()) {
                        const vb::Variant arvo = rs.Fields().Item(kentta).Value();
                        // A Null field is handled as an empty text, so a rule that adds text also
                        // works on rows that have no value yet.
                        const QString s = arvo.isNull() ? QString() : vb::CStr(arvo);
                        MuokkausParametrit p;
                        // Read again for each row, because a running number has moved on in its
                        // box since the previous one.
                        p.teksti = parametri(saanto);
                        p.toinen = txtKorvaava->text();
                        if (saanto == 14 || saanto == 22 || saanto == 23)
                            p.kentta1 = rs.Fields().Item(kentta1).Value();
                        if (saanto == 23)
                            p.kentta2 = rs.Fields().Item(kentta2).Value();
                        const QString uusi = fe_MuokattuArvo(saanto, s, p);
                        if (ajo) {
                            rs.Edit();
                            // The check is guarded together with the write: Edit has already
                            // opened the row, so a refused number needs CancelUpdate just as a
                            // failed Update does.
                            siivoten(
                                [&] {
                                    // Nor a card's number past the money range.
                                    se_TarkistaKortinLuku(rs.Fields().Item(kentta).Name(), vb::Variant(uusi));
                                    rs.Fields().Item(kentta).setValue(vb::Variant(uusi));
                                    rs.Update();
                                },
                                [&] { rs.CancelUpdate(); });
                        } else if (forms::MsgBox(QStringLiteral("'") + s + QStringLiteral("' -> '") + uusi
                                                     + QStringLiteral("'"),
                                                 forms::vbOKCancel, selite)
                                   == forms::vbCancel) {
                            return;
                        }
                        // Advanced only after the row has been handled: the first row gets the
                        // number typed, the second the one fe_SeuraavaNumero makes of it.
                        // parametri picks it up on the next round.
                        if (numero)
                            numero->setText(fe_SeuraavaNumero(numero->text()));
                    }
                }
                // Reached only when every row has been written; an error on the way skips it and
                // the transaction ends without a commit.
                if (tapahtuma)
                    tapahtuma->Commit();
            }
            forms::setMousePointer(forms::vbDefault);
            if (ajo) {
                avaaKortistoUudelleen();
                forms::Unload(this);
            }
        },
        [&] {
            // Nothing was written, so the running number starts where it did.
            if (ajo && numero)
                numero->setText(alkunumero);
            raportoi(701, Lomake, "muokkaa", OsoitinPalautetaan);
            // Only a run can have disturbed the views, so a test leaves them alone. The first
            // error is already reported, and a failure to reopen is swallowed so as not to cover
            // it.
            if (ajo)
                nielaise("the views keep the rows they showed", [] { avaaKortistoUudelleen(); });
        });
}

void NaytaMuutaRsTietoaNyt(const jet::Recordset& muutettava)
{
    // The lists name the fields of the set it was loaded on. Errors go to
    // the opening menu's handler.
    if (forms::Form* auki = forms::findForm(QStringLiteral("frmMuutaRsTietoa")))
        forms::Unload(auki);
    // Set before the form is fetched and shown, because Form_Load fills the lists from it.
    MuutettavaRs = muutettava;
    forms::get<frmMuutaRsTietoa>().Show(forms::vbModeless);
}

// Has to run before the hook is used, as it is what connects NaytaMuutaRsTietoa to this dialog.
void se_KytkeMuutaTietoa()
{
    NaytaMuutaRsTietoa.aseta(&NaytaMuutaRsTietoaNyt);
}

} // namespace kolvek
