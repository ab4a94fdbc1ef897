/*
 * Builds the window in which a card layout is edited, keeps that layout in a file, and hands the
 * settings to TulostaOmalomakkeelle. The constructor makes the controls and their defaults; the
 * rest of the set-up waits for lblExecute_Change, which needs dat, lblTiedosto and lblAction
 * filled beforehand. From then on txtLomsov holds the layout text, the insert buttons add markers
 * to it, and cmdTulosta_Click gathers the controls into one settings object. m_kirjanmerkki
 * carries the card current at set-up to the one-card print.
 */
#include "printouts/cardform/frmOmalomake.h"

#include "platform/forms/msgbox.h"
#include "platform/jet/field.h"
#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"
#include "printouts/cardform/omalomake.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"

namespace kolvek {

namespace {

const QString Moduuli = QStringLiteral("frmOmalomake");

// The star stands for a blank in the format as well as in the name, because the first blank ends a
// marker: "@ostanut*mk{###*##0.00}" is the field "ostanut mk" with the format "### ##0.00".
const QString Ohje = QStringLiteral(
    "Voit antaa muotoiluohjeen (format expression) myös aaltosuluissa muuttujan perässä, esim. @ostanut*mk{0.00} "
    "huom: korvaa välilyönti  * esim @ostanut*mk{###*##0.00}");

forms::Frame* kehys(forms::Form* ikkuna, const QString& nimi, const QString& otsikko, int x, int y, int leveys,
                    int korkeus)
{
    auto* f = new forms::Frame(ikkuna, nimi);
    f->setCaption(otsikko);
    f->move(x, y, leveys, korkeus);
    return f;
}

forms::OptionButton* valinta(forms::Frame* kehys, const QString& nimi, const QString& teksti, int y, int leveys)
{
    auto* o = new forms::OptionButton(kehys, nimi);
    o->setCaption(teksti);
    o->move(120, y, leveys, 300);
    return o;
}

forms::CommandButton* painike(forms::Form* ikkuna, const QString& nimi, int indeksi, const QString& teksti, int x,
                              int y, int leveys = 1500)
{
    auto* b = new forms::CommandButton(ikkuna, nimi, indeksi);
    b->setCaption(teksti);
    b->setWordWrap(true);
    b->move(x, y, leveys, 495);
    return b;
}

// For labels that stay out of sight and carry the caller's parameters in their captions; the
// Change event of lblExecute is the signal to start.
forms::Label* piilotettu(forms::Form* ikkuna, const QString& nimi)
{
    auto* l = new forms::Label(ikkuna, nimi);
    l->setVisible(false);
    return l;
}

// A field name in a marker: its blanks written as "*".
QString merkiksi(const QString& kentta)
{
    // A blank would end the marker too early; fe_OmalomakkeenRivi turns the stars back into blanks
    // before the field is looked up.
    return u'@' + QString(kentta).replace(u' ', u'*');
}

} // namespace

frmOmalomake::frmOmalomake() : Form(QStringLiteral("frmOmalomake"))
{
    setCaption(QStringLiteral("Omalomaketulostin"));
    setClientSize(9720, 8520);

    txtLomsov = new forms::TextBox(this, QStringLiteral("txtLomsov"));
    txtLomsov->setMultiLine(true);
    txtLomsov->setScrollBars(forms::TextBox::vbBoth);
    txtLomsov->move(120, 120, 5895, 3615);
    lstKentat = new forms::ListBox(this, QStringLiteral("lstKentat"));
    lstKentat->move(7335, 120, 2265, 3615);
    lblOtsikko = SijoitettuSeloste(this, QStringLiteral("lblOtsikko"), QStringLiteral("Otsikko valikoissa"), 120,
                                   4500, 1740);
    txtOtsikko = SijoitettuKentta(this, QStringLiteral("txtOtsikko"), 1920, 4500, 3015);
    lblVasMarg = SijoitettuSeloste(this, QStringLiteral("lblVasMarg"), QStringLiteral("Vasen marginaali cm"), 5160,
                                   4500, 1920);
    txtVasMarg = SijoitettuKentta(this, QStringLiteral("txtVasMarg"), 7140, 4500, 735);

    fraFontti = kehys(this, QStringLiteral("fraFontti"), QStringLiteral("Fontti"), 120, 4980, 4695, 1005);
    optTasavalinen = valinta(fraFontti, QStringLiteral("optTasavalinen"),
                             QStringLiteral("Tasavälinen (muuttuja tulostuu päälle)"), 300, 4455);
    optSuhteutettu = valinta(fraFontti, QStringLiteral("optSuhteutettu"),
                             QStringLiteral("Suhteutettu (muuttuja tulostuu väliin)"), 630, 4455);
    fraArkille = kehys(this, QStringLiteral("fraArkille"), QStringLiteral("Arkille tulostuu"), 120, 6060, 6000, 1305);
    OptTayteen = valinta(fraArkille, QStringLiteral("OptTayteen"),
                         QStringLiteral("Arkki täyteen, yhden kortin tiedot voivat jakaantua kahdelle arkille"), 300,
                         5760);
    optMontaArkille = valinta(fraArkille, QStringLiteral("optMontaArkille"),
                              QStringLiteral("Niin monta arkille, kuin kokonaisena mahtuu"), 630, 5760);
    optYksiPerArkki = valinta(fraArkille, QStringLiteral("optYksiPerArkki"),
                              QStringLiteral("Yksi kortti / arkki (oma arkki jokaiselle)"), 960, 5760);
    fraTulostin = kehys(this, QStringLiteral("fraTulostin"), QStringLiteral("Tulostin "), 6240, 6060, 3360, 1305);
    optOletustulostin = valinta(fraTulostin, QStringLiteral("optOletustulostin"), QStringLiteral("Oletustulostin"),
                                300, 3000);
    optTulostin = valinta(fraTulostin, QStringLiteral("optTulostin"), QString(), 720, 300);
    cboTulostin = new forms::ComboBox(fraTulostin, QStringLiteral("cboTulostin"));
    cboTulostin->setStyle(forms::ComboBox::vbComboDropdownList);
    cboTulostin->move(450, 690, 2760, KentanKorkeus);
    fraPyoristys = kehys(this, QStringLiteral("fraPyoristys"), QStringLiteral("Numeeristen kenttien pyöristys"), 4905,
                         4980, 4695, 1005);
    opt2Desim = valinta(fraPyoristys, QStringLiteral("opt2Desim"),
                        QStringLiteral("Oletuksena 2 desimaalin tarkkuuteen"), 300, 4455);
    optAlaPyorista = valinta(fraPyoristys, QStringLiteral("optAlaPyorista"), QStringLiteral("Älä pyöristä"), 630,
                             4455);
    chkLukitse = new forms::CheckBox(this, QStringLiteral("chkLukitse"));
    chkLukitse->setCaption(QStringLiteral("Lukitse asetukset"));
    chkLukitse->move(120, 7470, 2400, 300);

    lblOhje = new forms::Label(this, QStringLiteral("lblOhje"));
    lblOhje->setCaption(Ohje);
    lblOhje->setWordWrap(true);
    lblOhje->move(120, 3810, 9480, 600);

    // The index of a button is the kind of print cmdTulosta_Click passes on, so this order must
    // agree with the constants it is compared with. The buttons stand 1596 apart from 120 on;
    // cmdTallenna at 6504 and cmdPoistu at 8100 continue the row.
    const QString tulostukset[] = {QStringLiteral("&Tulosta"), QStringLiteral("Tulosta &yhdelle"),
                                   QStringLiteral("Tulosta lomake&sovitus"), QStringLiteral("T&estaa (2 sivua)")};
    for (int i = 0; i < 4; ++i) {
        forms::CommandButton* b = cmdTulosta.create(i, this);
        b->setCaption(tulostukset[i]);
        b->setWordWrap(true);
        b->move(120 + i * 1596, 7890, 1500, 495);
    }
    cmdLisaaYksi = painike(this, QStringLiteral("cmdLisaaYksi"), -1, QStringLiteral("< &Lisää"), 6120, 1200, 1095);
    cmdLisaaKaikki = painike(this, QStringLiteral("cmdLisaaKaikki"), -1, QStringLiteral("<< &Kaikki"), 6120, 1800, 1095);
    cmdTallenna = painike(this, QStringLiteral("cmdTallenna"), -1, QStringLiteral("T&allenna"), 6504, 7890);
    cmdPoistu = painike(this, QStringLiteral("cmdPoistu"), -1, QStringLiteral("&Poistu"), 8100, 7890);

    dat = new forms::DataControl(this, QStringLiteral("dat"));
    dat->setVisible(false);
    lblTiedosto = piilotettu(this, QStringLiteral("lblTiedosto"));
    lblAction = piilotettu(this, QStringLiteral("lblAction"));
    lblExecute = piilotettu(this, QStringLiteral("lblExecute"));

    txtVasMarg->setText(QStringLiteral("0"));
    optTasavalinen->setValue(true);
    OptTayteen->setValue(true);
    optOletustulostin->setValue(true);
    opt2Desim->setValue(true);

    lblExecute->Change.connect(this, &frmOmalomake::lblExecute_Change);
    cmdLisaaYksi->Click.connect(this, &frmOmalomake::cmdLisaaYksi_Click);
    lstKentat->DblClick.connect(this, &frmOmalomake::cmdLisaaYksi_Click);
    cmdLisaaKaikki->Click.connect(this, &frmOmalomake::cmdLisaaKaikki_Click);
    optTasavalinen->Click.connect(this, &frmOmalomake::optTasavalinen_Click);
    optSuhteutettu->Click.connect(this, &frmOmalomake::optSuhteutettu_Click);
    chkLukitse->Click.connect(this, &frmOmalomake::chkLukitse_Click);
    cmdTulosta.onEach([this](forms::CommandButton& b, int i) { b.Click += [this, i] { cmdTulosta_Click(i); }; });
    cmdTallenna->Click.connect(this, &frmOmalomake::cmdTallenna_Click);
    cmdPoistu->Click.connect(this, &frmOmalomake::cmdPoistu_Click);
    // The default font choice was made before its handler was connected, so the handler is called
    // by hand to give txtLomsov its fixed-pitch font.
    optTasavalinen_Click();
}

QString frmOmalomake::tiedosto() const
{
    // Reading and saving both take the path from here. Nothing is put between the folder and the
    // file name, so YritysKansio has to end with its own separator.
    return YritysKansio + QStringLiteral("omalomake-") + lblTiedosto->caption() + QStringLiteral(".oma");
}

QString frmOmalomake::fm_muuttuja(const QString& merkki)
{
    // The qualified name reaches the free function, which the member of the same name would
    // otherwise hide.
    return kolvek::fm_muuttuja(dat->Recordset(), merkki, opt2Desim->value());
}

void frmOmalomake::me_tallennaformi()
{
    se_TallennaOletustekstit(tiedosto(), *this);
}

void frmOmalomake::me_Lukitse()
{
    const bool auki = chkLukitse->value() != forms::CheckBox::vbChecked;
    for (forms::Control* c : controls()) {
        if (c == chkLukitse || !c->widget())
            continue;
        // Printing, saving and leaving stay possible while locked; the two insert buttons change
        // the layout, so they are locked with it.
        if (c->kind() == forms::ControlKind::CommandButton && c != cmdLisaaYksi && c != cmdLisaaKaikki)
            continue;
        c->setEnabled(auki);
    }
}

void frmOmalomake::lblExecute_Change()
{
    // The set-up runs only on request, so the caller must have put "a" into lblAction before it
    // touches lblExecute.
    if (lblAction->caption() != QLatin1String("a"))
        return;
    suojattu(0, Moduuli, "lblExecute_Change", OsoitinPalautetaan, [this] {
        const jet::Recordset kortit = dat->Recordset();
        lstKentat->clear();
        const jet::Fields kentat = kortit.Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            lstKentat->addItem(kentat(i).Name());

        cboTulostin->clear();
        // The list is filled and the current printer chosen before the layout file is read, so
        // that what the file restores comes on top of these defaults.
        const QString nykyinen = printer::Printer().DeviceName();
        for (const printer::PrinterInfo& t : printer::Printers()) {
            cboTulostin->addItem(t.DeviceName);
            if (t.DeviceName.compare(nykyinen, Qt::CaseInsensitive) == 0)
                cboTulostin->setListIndex(cboTulostin->listCount() - 1);
        }

        // A position below zero means there is no current card and so no bookmark to take. The
        // card is remembered now because printing moves through the set; without a bookmark the
        // one-card print takes the first card.
        m_kirjanmerkki = kortit.AbsolutePosition() >= 0 ? kortit.Bookmark() : QString();

        m_asetetaan = true;
        se_LueOletustekstit(tiedosto(), *this);
        m_asetetaan = false;

        // Emptied so that a later change of lblExecute does not set the window up again unless the
        // caller asks anew.
        lblAction->setCaption(QString());
        if (chkLukitse->value() == forms::CheckBox::vbChecked)
            me_Lukitse();
    });
    // Repeated outside the guarded block: an error during the reading skips the reset above, and
    // with the flag left on chkLukitse would no longer react.
    m_asetetaan = false;
}

void frmOmalomake::cmdLisaaYksi_Click()
{
    if (lstKentat->listIndex() < 0)
        return;
    const QString merkki = merkiksi(lstKentat->text());
    QString teksti = txtLomsov->text();
    int kohta = txtLomsov->selStart();
    QString lisays = merkki + u' ';
    // A selected marker, as the previous insertion leaves it, is kept and the new one goes on a
    // line of its own after it, so repeated clicks build a column of fields. Otherwise the marker
    // goes in at the selection's start and replaces nothing.
    if (txtLomsov->selLength() > 1 && txtLomsov->selText().startsWith(u'@')) {
        kohta += txtLomsov->selLength();
        lisays.prepend(QStringLiteral("\r\n"));
    }
    teksti.insert(kohta, lisays);
    txtLomsov->setText(teksti);
    // Selects the new marker without the line break before it or the blank after it. After a
    // selected "@nimi" at 0, kohta is 5 and the addition for "@osoite" is 10 long, so the
    // selection starts at 5 + 10 - 7 - 1 = 7, on the "@".
    const int alku = kohta + int(lisays.size()) - int(merkki.size()) - 1;
    txtLomsov->setSelStart(alku);
    txtLomsov->setSelLength(int(merkki.size()));
    nielaise("the layout box may be hidden or locked: the focus stays where it is",
             [this] { txtLomsov->setFocus(); });
}

void frmOmalomake::cmdLisaaKaikki_Click()
{
    if (forms::MsgBox(QStringLiteral("Lisätäänkö kaikki kentät"), forms::vbYesNo,
                      QStringLiteral("LISÄTÄÄN KAIKKI KENTÄT"))
        != forms::vbYes)
        return;
    // The markers go in as one block in the order of the list. Each has its line break in front,
    // so the first does not run into the text before the caret.
    const int kohta = txtLomsov->selStart();
    QString lisays;
    for (int i = 0; i < lstKentat->listCount(); ++i)
        lisays += QStringLiteral("\r\n") + merkiksi(lstKentat->list(i));
    QString teksti = txtLomsov->text();
    teksti.insert(kohta, lisays);
    txtLomsov->setText(teksti);
    txtLomsov->setSelStart(kohta);
}

void frmOmalomake::optTasavalinen_Click()
{
    txtLomsov->setFontName(QStringLiteral("Courier New"));
}

void frmOmalomake::optSuhteutettu_Click()
{
    // Only the editing font: the proportional print uses Times New Roman, so line widths on screen
    // are not those on paper.
    txtLomsov->setFontName(QStringLiteral("Ms Sans Serif"));
}

void frmOmalomake::chkLukitse_Click()
{
    if (m_asetetaan)
        return;
    if (chkLukitse->value() == forms::CheckBox::vbChecked) {
        me_Lukitse();
        return;
    }
    // The box is already unchecked here, so on yes me_Lukitse enables the controls. On no it is
    // checked again, and the controls, untouched so far, are still disabled.
    if (forms::MsgBox(QStringLiteral("Poistatko lukituksen määrityksistä"), forms::vbYesNo,
                      QStringLiteral("SIIRRYTÄÄNKÖ MÄÄRITYSTILAAN?"))
        == forms::vbYes)
        me_Lukitse();
    else
        chkLukitse->setValue(forms::CheckBox::vbChecked);
}

void frmOmalomake::cmdTulosta_Click(int index)
{
    suojattu(0, Moduuli, "cmdTulosta_Click", OsoitinPalautetaan, [this, index] {
        jet::Recordset kortit = dat->Recordset();
        // Counted on a clone, so the set does not move. Ten cards print without a question, eleven
        // bring it up.
        const long maara = fe_KorttienMaara(kortit);
        if (index == TulostaKaikkiKortit && maara > 10
            && forms::MsgBox(QStringLiteral("Tulostetaan yhteensä ") + QString::number(maara)
                                 + QStringLiteral(" korttia"),
                             forms::vbYesNo, QStringLiteral("TULOSTETAAN KAIKKI"))
                   == forms::vbNo)
            return;
        OmalomakkeenAsetukset a;
        a.lomake = txtLomsov->text();
        a.vasenMarginaali = fe_yleisval(txtVasMarg->text());
        a.tasavalinen = optTasavalinen->value();
        a.arkille = optYksiPerArkki->value()   ? KorttejaArkille::YksiArkille
                    : optMontaArkille->value() ? KorttejaArkille::Kokonaisina
                                               : KorttejaArkille::Tayteen;
        // No name means the default printer; an empty text in the list has the same effect.
        a.tulostin = optTulostin->value() ? cboTulostin->text() : QString();
        a.kaksiDesimaalia = opt2Desim->value();
        TulostaOmalomakkeelle(a, kortit, index, m_kirjanmerkki);
    });
}

void frmOmalomake::cmdTallenna_Click()
{
    me_tallennaformi();
}

void frmOmalomake::cmdPoistu_Click()
{
    // Leaving saves without asking, and does so before the unload, while the controls still hold
    // their values.
    me_tallennaformi();
    forms::Unload(this);
}

} // namespace kolvek
