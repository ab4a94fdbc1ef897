/*
 * Converts a bank account number, typed or copied to the clipboard, to its IBAN and BIC and lists
 * the results in a window. The buttons, a click on the account label and a one-second clipboard
 * timer all end in MuunnaTili, which reads the account box, fills the result fields and has
 * tulosLohko turn them into a block of text. The fields hold one conversion at a time; the list
 * box holds the history. The window's contents are read from sepaksi.txt at load and written back
 * at unload.
 */
#include "shell/converter/frmSepaksi.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/colors.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/othercontrols.h"
#include "platform/forms/screen.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shared/values/tunnisteet.h"
#include "shell/converter/iban.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kolvek {

namespace {

const QString Viiva = QString(58, u'-');
const long VaaleanVihrea = forms::RGB(192, 255, 192);
const long Punainen = forms::RGB(255, 0, 0);

} // namespace

QString fe_rv()
{
    return QStringLiteral("\r\n");
}

// Builds the window in three steps whose order matters: the controls with their starting values,
// the layout that uses them, and the event connections last. A Click raised by setting a check box
// here therefore reaches no handler of a half-built window.
frmSepaksi::frmSepaksi() : Form(QStringLiteral("frmSepaksi"))
{
    setCaption(QStringLiteral(
        "Halvorint - Pankkitilinumero suomalaisesta IBAN tiliksi ja BIC koodiksi - Versio 26.8.2014"));

    Timer1 = new forms::Timer(this, QStringLiteral("Timer1"));
    // In milliseconds: the clipboard is looked at once a second.
    Timer1->setInterval(1000);
    chkLeikeP = new forms::CheckBox(this, QStringLiteral("chkLeikeP"));
    chkLeikeP->setCaption(QStringLiteral("Muunna leikepöydälle kopioitu tili välittömästi"));
    chkLeikeP->setValue(forms::CheckBox::vbChecked);
    cmdTuloksetMuistioon = new forms::CommandButton(this, QStringLiteral("cmdTuloksetMuistioon"));
    cmdTuloksetMuistioon->setCaption(QStringLiteral("Tulokset &muistioon"));
    cmdTallennaTulokset = new forms::CommandButton(this, QStringLiteral("cmdTallennaTulokset"));
    cmdTallennaTulokset->setCaption(QStringLiteral("Tallenna tulokset &levylle"));
    chkTallennaLevylle = new forms::CheckBox(this, QStringLiteral("chkTallennaLevylle"));
    chkTallennaLevylle->setCaption(QStringLiteral("Säilytä tulokset seuraavaan kertaan"));
    chkTallennaLevylle->setValue(forms::CheckBox::vbChecked);
    chkSailyta = new forms::CheckBox(this, QStringLiteral("chkSailyta"));
    chkSailyta->setCaption(QStringLiteral("Lisää uusi tulos listan alkuun säilyttäen edelliset"));
    chkSailyta->setValue(forms::CheckBox::vbChecked);
    cmdTyhjennaTuloslista = new forms::CommandButton(this, QStringLiteral("cmdTyhjennaTuloslista"));
    cmdTyhjennaTuloslista->setCaption(QStringLiteral("T&yhjennä tuloslista"));
    cmdLeikepoydalta = new forms::CommandButton(this, QStringLiteral("cmdLeikepoydalta"));
    cmdLeikepoydalta->setCaption(QStringLiteral("&Leikepöydältä tilinumero"));
    cmdPoistu = new forms::CommandButton(this, QStringLiteral("cmdPoistu"));
    cmdPoistu->setCaption(QStringLiteral("&Poistu"));
    // Escape presses this button, as Enter presses cmdMuunna, the default one.
    cmdPoistu->setCancel(true);
    cmdLeikepoydalle = new forms::CommandButton(this, QStringLiteral("cmdLeikepoydalle"));
    cmdLeikepoydalle->setCaption(QStringLiteral("&Tulokset leikepöydälle"));
    cmdMuunna = new forms::CommandButton(this, QStringLiteral("cmdMuunna"));
    cmdMuunna->setCaption(QStringLiteral("&Muunna"));
    cmdMuunna->setDefault(true);
    txtTulos = new forms::TextBox(this, QStringLiteral("txtTulos"));
    txtTulos->setMultiLine(true);
    txtTulos->setScrollBars(forms::TextBox::vbVertical);
    txtTulos->setFontName(QStringLiteral("Courier New"));
    txtTulos->setFontSize(9);
    txtTili = new forms::TextBox(this, QStringLiteral("txtTili"));
    txtTili->setText(QStringLiteral("405556-172"));
    lblLeikep = new forms::Label(this, QStringLiteral("lblLeikep"));
    lblLeikep->setBackStyle(1);
    lblLeikep->setBorderStyle(1);
    Label3 = new forms::Label(this, QStringLiteral("Label3"));
    Label3->setCaption(QStringLiteral("Muunnettu:"));
    Label2 = new forms::Label(this, QStringLiteral("Label2"));
    Label2->setCaption(QStringLiteral("Tilinumero:"));
    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("Anna tilinumero suomalaisessa tai IBAN muodossa, esim 405556-172, "
                                      "FI4040555610000072 tai FI40 4055 5610 0000 72 "));

    asettele();

    Timer1->Tick.connect(this, &frmSepaksi::Timer1_Timer);
    chkLeikeP->Click.connect(this, &frmSepaksi::chkLeikeP_Click);
    cmdTuloksetMuistioon->Click.connect(this, &frmSepaksi::cmdTuloksetMuistioon_Click);
    cmdTallennaTulokset->Click.connect(this, &frmSepaksi::cmdTallennaTulokset_Click);
    cmdTyhjennaTuloslista->Click.connect(this, &frmSepaksi::cmdTyhjennaTuloslista_Click);
    cmdLeikepoydalta->Click.connect(this, &frmSepaksi::cmdLeikepoydalta_Click);
    cmdPoistu->Click.connect(this, &frmSepaksi::cmdPoistu_Click);
    cmdLeikepoydalle->Click.connect(this, &frmSepaksi::cmdLeikepoydalle_Click);
    cmdMuunna->Click.connect(this, &frmSepaksi::cmdMuunna_Click);
    Label2->Click.connect(this, &frmSepaksi::Label2_Click);
}

// The old window's geometry is not known; the controls are laid out by Qt,
// account entry on top, the list in the middle, switches and commands below.
void frmSepaksi::asettele()
{
    auto* ulko = new QVBoxLayout(client());
    ulko->setContentsMargins(10, 10, 10, 10);
    ulko->setSpacing(6);

    ulko->addWidget(Label1);

    auto* syotto = new QHBoxLayout;
    syotto->addWidget(Label2);
    // The stretch factor gives the account box the spare width of its row; the result list below
    // gets the spare height in the same way.
    syotto->addWidget(txtTili, 1);
    syotto->addWidget(cmdMuunna);
    syotto->addWidget(cmdLeikepoydalta);
    ulko->addLayout(syotto);

    ulko->addWidget(Label3);
    ulko->addWidget(txtTulos, 1);

    auto* alla = new QGridLayout;
    alla->setHorizontalSpacing(12);
    alla->addWidget(chkSailyta, 0, 0);
    alla->addWidget(chkTallennaLevylle, 1, 0);
    alla->addWidget(chkLeikeP, 2, 0);
    alla->addWidget(cmdTyhjennaTuloslista, 0, 1);
    alla->addWidget(cmdLeikepoydalle, 1, 1);
    alla->addWidget(cmdTuloksetMuistioon, 0, 2);
    alla->addWidget(cmdTallennaTulokset, 1, 2);
    alla->addWidget(cmdPoistu, 2, 2);
    alla->setColumnStretch(0, 1);
    ulko->addLayout(alla);

    // The clipboard text may be long: it must not widen the window.
    lblLeikep->setWordWrap(false);
    lblLeikep->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // One line of text and a small margin, so clipboard text of many lines does not push the
    // controls above it.
    lblLeikep->setFixedHeight(lblLeikep->fontMetrics().height() + 6);
    ulko->addWidget(lblLeikep);

    // The qualified call goes straight to Qt's own method, which takes alignment flags.
    Label2->QLabel::setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txtTili->setMinimumWidth(forms::pixels(2400));
    resize(forms::pixels(10200), forms::pixels(8400));
}

void frmSepaksi::Form_Load()
{
    tallennasepaarvot(1);
}

// Leaves cancel as it came, so this handler never stops the window from closing.
void frmSepaksi::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    tallennasepaarvot(0);
}

// Takes the first folder that is set: the company's, the program's, then the application's. The
// path is worked out anew at each call, so if YritysKansio changes while the window is open, the
// contents are saved to another file than they were read from.
QString frmSepaksi::sepaksiPolku()
{
    QString kansio = !YritysKansio.isEmpty() ? YritysKansio : !OhjelmaKansio.isEmpty() ? OhjelmaKansio : vb::appPath();
    if (!kansio.endsWith(u'/') && !kansio.endsWith(u'\\'))
        kansio += u'/';
    return kansio + QStringLiteral("sepaksi.txt");
}

// Mode 0 saves the window's contents, 2 saves them and opens the file in Notepad, and any other
// value reads them back. In mode 2 the save must come first, or Notepad would show the previous
// state.
void frmSepaksi::tallennasepaarvot(int tapa)
{
    const QString polku = sepaksiPolku();
    if (tapa == 0 || tapa == 2) {
        se_TallennaOletustekstit(polku, *this);
        if (tapa == 2)
            fe_KaynnistaTiedosto(QStringLiteral("NOTEPAD"), {polku});
    } else {
        se_LueOletustekstit(polku, *this);
    }
}

// Tries the input as a Finnish IBAN, then as a domestic account number, then as another IBAN. The
// first two share the domestic part below; the third has no BIC or domestic forms to show.
// Unrecognised input gives a message and leaves the result list as it was.
void frmSepaksi::MuunnaTili()
{
    // Emptied first because each route fills only some of the fields; a foreign account would
    // otherwise keep the BIC and account number of the conversion before it.
    m_syote.clear();
    m_konetili.clear();
    m_selvatili.clear();
    m_koneIban.clear();
    m_ryhmaIban.clear();
    m_bic.clear();
    m_pankki.clear();
    m_ulkomainen = false;
    m_onnistui = false;

    m_syote = fe_normalisoiTili(txtTili->text());

    QString hakuteksti;
    bool kotimainen = false;
    if (fe_onkoIBANFI(m_syote)) {
        // Drops the country code and check digits: "FI4040555610000072" leaves "40555610000072",
        // the 14-digit machine form.
        m_konetili = m_syote.mid(4);
        hakuteksti = m_konetili;
        kotimainen = true;
    } else if (!fe_TarkistaTili(m_syote)) {
        // Reached only when the input is neither a Finnish IBAN nor a valid domestic number, so an
        // IBAN that passes here is shown as foreign.
        if (fe_tarkistaIBAN(m_syote)) {
            m_ulkomainen = true;
            m_koneIban = m_syote;
            m_ryhmaIban = fe_ryhmittele(m_syote, 4);
            m_pankki = fe_ISOMaa(m_syote);
            m_onnistui = true;
        }
    } else {
        m_konetili = fe_konetili(m_syote);
        // The bank is looked up from the number as entered and normalised, whereas the IBAN route
        // looks it up from the machine form.
        hakuteksti = m_syote;
        kotimainen = true;
    }
    if (kotimainen) {
        // Both IBAN forms are built from the machine number, even when the input was an IBAN
        // already, so "405556-172" and "FI4040555610000072" go through the same steps from here
        // on.
        m_selvatili = fe_selvatili(m_konetili);
        m_koneIban = fe_IBAN(m_konetili, IbanKone);
        m_ryhmaIban = fe_IBAN(m_konetili, IbanRyhmitelty);
        // The last argument selects the answer: 0 the BIC, 1 the bank group's name.
        m_bic = fe_BIC(hakuteksti, 0);
        m_pankki = fe_BIC(hakuteksti, 1);
        m_onnistui = true;
    }

    if (!m_onnistui) {
        forms::MsgBox(QStringLiteral("Tietoa ") + txtTili->text()
                          + QStringLiteral(" ei tunnistettu suomalaiseksi tai IBAN tilinumeroksi"),
                      forms::vbCritical, QStringLiteral("TUNTEMATON TILI"));
    } else if (chkSailyta->value() == forms::CheckBox::vbChecked) {
        // The newest block goes on top. A block ends in its dashed line without a line break, so
        // the one added here keeps it apart from the older text.
        txtTulos->setText(tulosLohko() + fe_rv() + txtTulos->text());
    } else {
        txtTulos->setText(tulosLohko());
    }
    // A tick of the watcher may convert while the window is hidden.
    if (visible() && txtTili->isEnabled())
        txtTili->setFocus();
}

// Formats the fields MuunnaTili has just filled, so it is meaningful only after a successful
// conversion. The heading quotes the account box as it stands, not the normalised input.
QString frmSepaksi::tulosLohko() const
{
    const QString rv = fe_rv();
    // In this format "nn" is minutes, since "m" is the month.
    QString s = QStringLiteral("Muunnettava tili: ") + txtTili->text() + QStringLiteral("    (")
        + vb::formatDate(vb::Now(), QStringLiteral("d.m.yyyy, hh:nn:ss")) + u')' + rv + rv;
    if (m_ulkomainen) {
        s += QStringLiteral("Ulkomainen tili: ") + m_pankki + rv;
        s += m_ryhmaIban + rv;
        s += m_koneIban + rv;
        s += rv;
        s += Viiva;
        return s;
    }
    // The IBAN and BIC pair is given twice: first with the IBAN in groups of four for reading,
    // then unbroken for pasting into other programs.
    s += QStringLiteral("IBAN: ") + m_ryhmaIban + rv;
    s += QStringLiteral("BIC:  ") + m_bic + rv;
    s += rv;
    s += QStringLiteral("IBAN: ") + m_koneIban + rv;
    s += QStringLiteral("BIC:  ") + m_bic + rv;
    s += rv;
    s += QStringLiteral("Tilinumero selväkielisenä: ") + m_selvatili + rv;
    s += QStringLiteral("Tilinumero konekielisenä:  ") + m_konetili + rv;
    s += rv;
    s += QStringLiteral("Pankkiryhmä: ") + m_pankki + rv;
    s += Viiva;
    return s;
}

void frmSepaksi::cmdMuunna_Click()
{
    MuunnaTili();
}

void frmSepaksi::Label2_Click()
{
    MuunnaTili();
}

// Converts whatever the clipboard holds without checking it first, so unsuitable text brings up
// MuunnaTili's message, unlike in the timer's route.
void frmSepaksi::cmdLeikepoydalta_Click()
{
    txtTili->setText(forms::clipboardGetText());
    MuunnaTili();
}

// The copied results are new clipboard text to the watcher too, which examines them at its next
// tick if it is on.
void frmSepaksi::cmdLeikepoydalle_Click()
{
    forms::clipboardClear();
    forms::clipboardSetText(txtTulos->text());
}

void frmSepaksi::cmdTyhjennaTuloslista_Click()
{
    txtTulos->setText(QString());
}

void frmSepaksi::cmdTallennaTulokset_Click()
{
    tallennasepaarvot(0);
}

void frmSepaksi::cmdTuloksetMuistioon_Click()
{
    tallennasepaarvot(2);
}

void frmSepaksi::cmdPoistu_Click()
{
    forms::End();
}

// The clipboard line and the timer go on and off together, so the line is not left showing text
// that is no longer followed.
void frmSepaksi::chkLeikeP_Click()
{
    const bool paalla = chkLeikeP->value() == forms::CheckBox::vbChecked;
    lblLeikep->setVisible(paalla);
    Timer1->setEnabled(paalla);
}

// Handles each new clipboard text once. m_leikeTulos records how far the tick got: "0" nothing
// new, "1" new text, "2" new text that was converted.
void frmSepaksi::Timer1_Timer()
{
    nielaise("a watcher tick never troubles the user", [this] {
        m_leikeTulos = QStringLiteral("0");
        if (chkLeikeP->value() != forms::CheckBox::vbChecked)
            return;
        const QString teksti = forms::clipboardGetText();
        // Compares the whole text with the last one seen; copying the same account again does not
        // add a second block.
        if (teksti == m_viimeLeikepoyta)
            return;
        m_leikeTulos = QStringLiteral("1");
        // Only the display is cut to 2000 characters; the comparison and the conversion use the
        // full text.
        lblLeikep->setCaption(teksti.left(2000));
        // Remembered before the conversion, so a text that makes it fail is not tried again every
        // second.
        m_viimeLeikepoyta = teksti;

        const QString tili = fe_normalisoiTili(teksti);
        // Checked before MuunnaTili is called, so ordinary text copied in another program does not
        // raise its message box.
        if (fe_TarkistaTili(tili) || fe_tarkistaIBAN(tili)) {
            txtTili->setText(tili);
            MuunnaTili();
            m_leikeTulos = QStringLiteral("2");
        }

        // Green means converted and red means text that is no account; an emptied clipboard
        // returns the line to the plain window colour. Ticks without new text have returned above
        // and leave the colour alone.
        if (m_leikeTulos == u"2")
            lblLeikep->setBackColor(VaaleanVihrea);
        else if (m_leikeTulos == u"1")
            lblLeikep->setBackColor(!m_viimeLeikepoyta.isEmpty() ? Punainen : forms::vbButtonFace);
    });
}

} // namespace kolvek
