/*
 * Builds the payment window and wires its events; the payment logic itself sits in the functions
 * the handlers call. A move of datKirjattava fills the bound labels through their binding and the
 * four amount fields through datKirjattava_Reposition. Typing the paid amount leads to EhdotaJako,
 * which proposes the split, and typing in one of the parts leads to LaskePuuttuva. The flag
 * taytetaan holds both back while code fills the fields. Saving, cancelling and picking a counter
 * item each pass straight to one function.
 */
#include "ledger/payments/frmKirjaaSuoritus.h"

#include "ledger/payments/suorituksenkirjaus.h"
#include "platform/runtime/format.h"

namespace kolvek {

namespace {

// The zeros force at least one digit before the decimal separator and two after it, so a zero
// amount shows as zero with two decimals and not as a blank. The spaces group the thousands.
const QString Rahamuoto = QStringLiteral("### ### ##0.00");

// The caption is set 30 lower and is 30 less high than the 285 of a value from sidottu, so both
// end level: on the row at 450 the caption covers 480 to 735 and the value 450 to 735.
forms::Label* otsake(QWidget* sailio, const QString& nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* l = new forms::Label(sailio, nimi);
    l->setCaption(teksti);
    l->move(x, y + 30, leveys, 255);
    return l;
}

// The data control fills the label from the column `kentta` of its current row, so that name has
// to match a column of the recordset exactly.
forms::Label* sidottu(forms::DataControl* data, QWidget* sailio, const QString& nimi, const QString& kentta, int x,
                      int y, int leveys)
{
    auto* l = new forms::Label(sailio, nimi);
    l->setBorderStyle(1);
    l->move(x, y, leveys, 285);
    data->bind(l, kentta);
    return l;
}

// Not bound to the data control, since the amount must pass through Rahamuoto first. The column
// name is kept in the tag, where datKirjattava_Reposition picks it up. A further amount field must
// also be added to the list in that handler, or it stays blank.
forms::MaskedEdit* rahakentta(QWidget* sailio, const QString& nimi, const QString& kentta,
                              int x, int y)
{
    auto* m = new forms::MaskedEdit(sailio, nimi);
    m->setFormat(Rahamuoto);
    m->setReadOnly(true);
    m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m->move(x, y, 1500, 285);
    // Shown formatted from the row; never written back.
    m->setTag(kentta);
    return m;
}

// The entry fields are not bound to any row: what the user types stays in the window until the
// save handles it.
forms::TextBox* syotto(QWidget* sailio, const QString& nimi, int x, int y, int leveys = 1320)
{
    auto* t = new forms::TextBox(sailio, nimi);
    t->move(x, y, leveys, 315);
    return t;
}

} // namespace

frmKirjaaSuoritus::frmKirjaaSuoritus() : Form(QStringLiteral("frmKirjaaSuoritus"))
{
    setCaption(QStringLiteral("Kirjaa suoritus"));
    setClientSize(9480, 7620);
    QWidget* c = client();

    datKirjattava = new forms::DataControl(this, QStringLiteral("datKirjattava"));
    // A dynaset can be updated, while the snapshot of datEnsut below is a fixed, read-only list to
    // choose from.
    datKirjattava->setRecordsetType(forms::vbRSTypeDynaset);
    datKirjattava->setVisible(false);
    datEnsut = new forms::DataControl(this, QStringLiteral("datEnsut"));
    datEnsut->setRecordsetType(forms::vbRSTypeSnapShot);
    datEnsut->setVisible(false);

    // The row being paid: captions on the left of each value, two columns.
    const int x1 = 120, v1 = 1440, x2 = 5280, v2 = 6600;
    otsake(c, QStringLiteral("Label1"), QStringLiteral("Asiakas"), x1, 120, 1260);
    lblAsiakkaanNimi = sidottu(datKirjattava, c, QStringLiteral("lblAsiakkaanNimi"), QStringLiteral("Asiakkaan nimi"), v1, 120, 3660);
    otsake(c, QStringLiteral("Label2"), QStringLiteral("Lasku"), x2, 120, 1260);
    lblLaskunnumero = sidottu(datKirjattava, c, QStringLiteral("lblLaskunnumero"), QStringLiteral("Laskunnumero"), v2, 120, 1500);
    otsake(c, QStringLiteral("Label3"), QStringLiteral("Viite"), x1, 450, 1260);
    lblViitenumero = sidottu(datKirjattava, c, QStringLiteral("lblViitenumero"), QStringLiteral("Viitenumero"), v1, 450, 2400);
    otsake(c, QStringLiteral("Label4"), QStringLiteral("Laskun pvm"), x2, 450, 1260);
    lblLaskunPvm = sidottu(datKirjattava, c, QStringLiteral("lblLaskunPvm"), QStringLiteral("Laskun pvm"), v2, 450, 1500);
    otsake(c, QStringLiteral("Label5"), QStringLiteral("Eräpäivä"), x1, 780, 1260);
    lblErapaiva = sidottu(datKirjattava, c, QStringLiteral("lblErapaiva"), QStringLiteral("Eräpäivä"), v1, 780, 1500);
    otsake(c, QStringLiteral("Label6"), QStringLiteral("Laskutettu"), x1, 1110, 1260);
    lblLaskutettu = sidottu(datKirjattava, c, QStringLiteral("lblLaskutettu"), QStringLiteral("Laskutettu mk"), v1, 1110, 1500);
    // The bound label holds the plain value and stays hidden; mskLaskutettu lies on the same spot
    // and shows it formatted. lblKassaMk and lblAvoinna are paired with mskKassaMk and mskAvoinna
    // in the same way, so move both of a pair together.
    lblLaskutettu->setVisible(false);
    otsake(c, QStringLiteral("Label7"), QStringLiteral("Kassa-pvm"), x2, 780, 1260);
    lblKassaPvm = sidottu(datKirjattava, c, QStringLiteral("lblKassaPvm"), QStringLiteral("Kassa-ale pvm"), v2, 780, 1500);
    otsake(c, QStringLiteral("Label8"), QStringLiteral("Kassasumma"), x2, 1110, 1260);
    lblKassaMk = sidottu(datKirjattava, c, QStringLiteral("lblKassaMk"), QStringLiteral("Kassa-mk"), v2, 1110, 1500);
    lblKassaMk->setVisible(false);
    otsake(c, QStringLiteral("Label9"), QStringLiteral("Suorituksia"), x2, 1440, 1260);
    lblSuorituksia = sidottu(datKirjattava, c, QStringLiteral("lblSuorituksia"), QStringLiteral("Viimeisin suoritus numero"), v2, 1440, 1500);
    otsake(c, QStringLiteral("Label10"), QStringLiteral("Maksu pvm"), x2, 1770, 1260);
    lblMaksuPvm = sidottu(datKirjattava, c, QStringLiteral("lblMaksuPvm"), QStringLiteral("Viimeisin suorituspäivä"), v2, 1770, 1500);
    otsake(c, QStringLiteral("Label11"), QStringLiteral("Trattapvm"), x2, 2100, 1260);
    lblTrattapvm = sidottu(datKirjattava, c, QStringLiteral("lblTrattapvm"), QStringLiteral("Trattapäivä"), v2, 2100, 1500);
    otsake(c, QStringLiteral("Label12"), QStringLiteral("Selite"), x1, 2100, 1260);
    lblSelite = sidottu(datKirjattava, c, QStringLiteral("lblSelite"), QStringLiteral("Vapaa teksti"), v1, 2100, 3660);
    otsake(c, QStringLiteral("Label13"), QStringLiteral("Avoinna"), x1, 1440, 1260);
    lblAvoinna = sidottu(datKirjattava, c, QStringLiteral("lblAvoinna"), QStringLiteral("Avoinna mk"), v1, 1440, 1500);
    lblAvoinna->setVisible(false);
    mskLaskutettu = rahakentta(c, QStringLiteral("mskLaskutettu"), QStringLiteral("Laskutettu mk"), v1, 1110);
    mskAvoinna = rahakentta(c, QStringLiteral("mskAvoinna"), QStringLiteral("Avoinna mk"), v1, 1440);
    mskKassaMk = rahakentta(c, QStringLiteral("mskKassaMk"), QStringLiteral("Kassa-mk"), v2, 1110);
    otsake(c, QStringLiteral("Label14"), QStringLiteral("Viim. suoritus"), x1, 1770, 1260);
    // This amount has no hidden bound label beside it; the column is read through the tag alone.
    mskViimeisinSuoritus =
        rahakentta(c, QStringLiteral("mskViimeisinSuoritus"), QStringLiteral("Viimeisin suoritus mk"), v1, 1770);

    // The entry fields: the payment on the left, its parts in the middle,
    // the accounts of interest and discount on the right.
    const int y0 = 2640, rivi = 390;
    // Each ox is the left edge of a caption column and each sx that of its fields. The fifth row
    // starts at 2640 + 4 * 390 = 4200 and its fields, 315 high, end at 4515, just above the list
    // panel at 4680. A sixth row would run into the panel.
    const int ox1 = 120, sx1 = 1440, ox2 = 2940, sx2 = 4560, ox3 = 6060, sx3 = 7380;
    otsake(c, QStringLiteral("Label15"), QStringLiteral("Suoritus"), ox1, y0, 1260);
    txtSuoritusMk = syotto(c, QStringLiteral("txtSuoritusMk"), sx1, y0);
    otsake(c, QStringLiteral("Label16"), QStringLiteral("Maksupäivä"), ox1, y0 + rivi, 1260);
    txtMaksupaiva = syotto(c, QStringLiteral("txtMaksupaiva"), sx1, y0 + rivi);
    otsake(c, QStringLiteral("Label17"), QStringLiteral("Maksutili"), ox1, y0 + 2 * rivi, 1260);
    txtMaksutili = syotto(c, QStringLiteral("txtMaksutili"), sx1, y0 + 2 * rivi);
    otsake(c, QStringLiteral("Label18"), QStringLiteral("Tositenumero"), ox1, y0 + 3 * rivi, 1260);
    txtTositenumero = syotto(c, QStringLiteral("txtTositenumero"), sx1, y0 + 3 * rivi);
    otsake(c, QStringLiteral("Label19"), QStringLiteral("Perintäkuluja"), ox2, y0, 1560);
    txtPerintakulujaMk = syotto(c, QStringLiteral("txtPerintakulujaMk"), sx2, y0);
    otsake(c, QStringLiteral("Label20"), QStringLiteral("Koroksi kirjataan"), ox2, y0 + rivi, 1560);
    txtKoroksiKirjataanMk = syotto(c, QStringLiteral("txtKoroksiKirjataanMk"), sx2, y0 + rivi);
    // An account field stands on the row of the amount it belongs to: the interest account here,
    // the cash discount account on the fifth row.
    otsake(c, QStringLiteral("Label21"), QStringLiteral("Korkotili"), ox3, y0 + rivi, 1260);
    txtKorkotili = syotto(c, QStringLiteral("txtKorkotili"), sx3, y0 + rivi, 1200);
    otsake(c, QStringLiteral("Label22"), QStringLiteral("Ennakkosuor. jää"), ox2, y0 + 2 * rivi, 1560);
    txtEnnakkosuorJaa = syotto(c, QStringLiteral("txtEnnakkosuorJaa"), sx2, y0 + 2 * rivi);
    otsake(c, QStringLiteral("Label23"), QStringLiteral("Avoimeksi jää"), ox2, y0 + 3 * rivi, 1560);
    txtAvoimeksiJaa = syotto(c, QStringLiteral("txtAvoimeksiJaa"), sx2, y0 + 3 * rivi);
    otsake(c, QStringLiteral("Label24"), QStringLiteral("Kassa-alea"), ox2, y0 + 4 * rivi, 1560);
    txtKassaAleaMk = syotto(c, QStringLiteral("txtKassaAleaMk"), sx2, y0 + 4 * rivi);
    otsake(c, QStringLiteral("Label25"), QStringLiteral("Kassa-ale tili"), ox3, y0 + 4 * rivi, 1260);
    txtKassaAleTili = syotto(c, QStringLiteral("txtKassaAleTili"), sx3, y0 + 4 * rivi, 1200);

    lblKayttamatta = new forms::Label(c, QStringLiteral("lblKayttamatta"));
    lblKayttamatta->setAlignment(forms::vbRightJustify);
    lblKayttamatta->setBackStyle(1);
    lblKayttamatta->setFontBold(true);
    lblKayttamatta->move(120, 7080, 2160, 375);

    // The panel covers 4680 to 6900. The notice lblKaytetaanEnsua and the two search buttons lie
    // inside that area but belong to the window, not to the panel, so hiding the panel does not
    // hide them.
    pnlEnsut = new forms::Panel(c, QStringLiteral("pnlEnsut"));
    pnlEnsut->move(120, 4680, 9240, 2220);
    grdEnsut = new forms::DataGrid(pnlEnsut, QStringLiteral("grdEnsut"));
    grdEnsut->move(60, 60, 9120, 1740);
    // The grid shows whatever recordset datEnsut holds, so one grid can serve both advance
    // payments and counter items.
    grdEnsut->setDataSource(datEnsut);
    lblVastaOhje = new forms::Label(pnlEnsut, QStringLiteral("lblVastaOhje"));
    lblVastaOhje->setCaption(
        QStringLiteral("Valitse vastalasku ylläolevalta listalta kaksoisnapsauttamalla ao. laskua"));
    lblVastaOhje->move(60, 1860, 9120, 285);
    lblKaytetaanEnsua = new forms::Label(c, QStringLiteral("lblKaytetaanEnsua"));
    lblKaytetaanEnsua->setFontBold(true);
    lblKaytetaanEnsua->move(120, 4740, 9240, 285);

    // The frame makes its two option buttons one group, so choosing one clears the other.
    fraHyla = new forms::Frame(c, QStringLiteral("fraHyla"));
    fraHyla->setCaption(QStringLiteral("Hyvityslaskun syy"));
    fraHyla->move(2400, 6960, 2760, 600);
    optHyla = new forms::OptionButton(fraHyla, QStringLiteral("optHyla"));
    optHyla->setCaption(QStringLiteral("Hyvityslasku"));
    optHyla->move(120, 240, 1320, 285);
    optLuottotappio = new forms::OptionButton(fraHyla, QStringLiteral("optLuottotappio"));
    optLuottotappio->setCaption(QStringLiteral("Luottotappio"));
    optLuottotappio->move(1440, 240, 1260, 285);

    cmdOKjatka = new forms::CommandButton(c, QStringLiteral("cmdOKjatka"));
    cmdOKjatka->setCaption(QStringLiteral("Tallenna"));
    // Enter presses this button, and Esc presses cmdPeruutaJatka through its cancel setting.
    cmdOKjatka->setDefault(true);
    cmdOKjatka->move(5280, 7140, 1980, 405);
    cmdPeruutaJatka = new forms::CommandButton(c, QStringLiteral("cmdPeruutaJatka"));
    cmdPeruutaJatka->setCaption(QStringLiteral("Peruuta"));
    cmdPeruutaJatka->setCancel(true);
    cmdPeruutaJatka->move(7380, 7140, 1980, 405);
    cmdEnsulla = new forms::CommandButton(c, QStringLiteral("cmdEnsulla"));
    cmdEnsulla->setCaption(QStringLiteral("&Etsi ennakkosuoritukset"));
    cmdEnsulla->move(5280, 6300, 1980, 405);
    cmdHylalla = new forms::CommandButton(c, QStringLiteral("cmdHylalla"));
    cmdHylalla->setCaption(QStringLiteral("Etsi &hyvityslaskut"));
    cmdHylalla->move(7380, 6300, 1980, 405);

    // This is the state for the first showing only. The window stays loaded between payments, so
    // whatever is shown or chosen later remains until code sets it back. One reason is chosen from
    // the start, so the group is not left without a choice.
    pnlEnsut->setVisible(false);
    lblKaytetaanEnsua->setVisible(false);
    fraHyla->setVisible(false);
    optHyla->setValue(true);

    // Connected last, when every control exists: datKirjattava_Reposition uses the four amount
    // fields, and the setup above cannot set off a handler.
    datKirjattava->Reposition.connect(this, &frmKirjaaSuoritus::datKirjattava_Reposition);
    txtSuoritusMk->Change.connect(this, &frmKirjaaSuoritus::txtSuoritusMk_Change);
    // One handler serves the five parts of the payment. The lambda copies the pointer `t`, so each
    // connection keeps its own field after the loop has ended.
    for (forms::TextBox* t : {txtPerintakulujaMk, txtKoroksiKirjataanMk, txtEnnakkosuorJaa, txtAvoimeksiJaa,
                              txtKassaAleaMk})
        t->Change.connect([this, t] { osuus_Change(t); });
    cmdEnsulla->Click.connect(this, &frmKirjaaSuoritus::cmdEnsulla_Click);
    cmdHylalla->Click.connect(this, &frmKirjaaSuoritus::cmdHylalla_Click);
    grdEnsut->DblClick.connect(this, &frmKirjaaSuoritus::grdEnsut_DblClick);
    cmdOKjatka->Click.connect(this, &frmKirjaaSuoritus::cmdOKjatka_Click);
    cmdPeruutaJatka->Click.connect(this, &frmKirjaaSuoritus::cmdPeruutaJatka_Click);
}

// Comes with each activation, not once per load, so the window is prepared here and not in the
// constructor.
void frmKirjaaSuoritus::Form_Activate()
{
    AvaaSuoritusikkuna();
}

// Only the close box is turned into a cancel. For other reasons, such as an unload from code,
// `cancel` is left as it came and the window can close.
void frmKirjaaSuoritus::Form_QueryUnload(int& cancel, int unloadMode)
{
    // The close box cancels as "Peruuta" does; the window stays loaded.
    if (unloadMode == forms::vbFormControlMenu) {
        cancel = 1;
        PeruutaSuoritus();
    }
}

// Runs when datKirjattava moves to a row or gets a new recordset, and brings the unbound amount
// fields in line with the bound labels.
void frmKirjaaSuoritus::datKirjattava_Reposition()
{
    const jet::Recordset rs = datKirjattava->Recordset();
    // The recordset must be known to exist before Eof and Bof are asked, so the order of the tests
    // matters. An empty recordset fails them too, and the fields are then blanked, not left with
    // the last row's amounts.
    const bool rivilla = !rs.isNothing() && !rs.Eof() && !rs.Bof();
    for (forms::MaskedEdit* m : {mskLaskutettu, mskAvoinna, mskKassaMk, mskViimeisinSuoritus}) {
        const vb::Variant arvo = rivilla ? rs(m->tag()).Value() : vb::Variant::Null();
        // A Null or empty column gives a blank field, while a true zero is shown as an amount. The
        // group spaces of the pattern can remain in front of a small sum, so they are trimmed off.
        m->setText(arvo.isNull() || arvo.isEmpty() ? QString() : vb::Format(arvo, Rahamuoto).trimmed());
    }
}

// Reacts to a change from code as well as from the user, as focus is not asked. Code that sets the
// amount without wanting a new proposal has to raise taytetaan first.
void frmKirjaaSuoritus::txtSuoritusMk_Change()
{
    if (!taytetaan)
        EhdotaJako();
}

// Stricter than the handler of the amount: the field must also have the focus. A part written by
// code while the user is elsewhere, as when a proposal is filled in, does not start a recount.
void frmKirjaaSuoritus::osuus_Change(forms::TextBox* kentta)
{
    if (!taytetaan && activeControl() == kentta)
        LaskePuuttuva();
}

void frmKirjaaSuoritus::cmdEnsulla_Click()
{
    EtsiEnnakkosuoritukset();
}

void frmKirjaaSuoritus::cmdHylalla_Click()
{
    EtsiHyvityslaskut();
}

// Both searches use this grid, and the event does not say which list is up; ValitseVastaera has to
// find that out itself.
void frmKirjaaSuoritus::grdEnsut_DblClick()
{
    ValitseVastaera();
}

// Enter in an entry field also arrives here, as this is the default button.
void frmKirjaaSuoritus::cmdOKjatka_Click()
{
    TallennaSuoritusIkkunasta();
}

// The button, Esc and the close box all end in PeruutaSuoritus, so anything a cancel must undo
// belongs there.
void frmKirjaaSuoritus::cmdPeruutaJatka_Click()
{
    PeruutaSuoritus();
}

} // namespace kolvek
