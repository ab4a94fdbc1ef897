/*
 * Edits whether the bank barcode is printed on an invoice and at which place in centimetres.
 * Form_Load shows a warning when the company's first bank account cannot be used and works out a
 * default top position from the current printer. Ticking the box fills empty positions with
 * defaults, and cmdOK_Click lets the base class save only when both positions pass
 * fe_KelpaakoViivakoodinKohta. The two free functions at the end hold the rules for the position
 * text and the account, apart from the window.
 */
#include "invoicing/options/frmViivakoodi.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/savedstate.h"
#include "platform/runtime/text.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"
#include "shared/values/tunnisteet.h"
#include "shell/settings/perustiedot.h"

#include <QRegularExpression>

namespace kolvek {

frmViivakoodi::frmViivakoodi()
    : Asetusdialogi(QStringLiteral("frmViivakoodi"), QStringLiteral("Pankkiviivakoodi"), QStringLiteral("viivakdi.oma"))
{
    // Created without a text; Form_Load gives it the warning or hides it.
    lblPankkitili = seloste(this, QStringLiteral("lblPankkitili"), QString(), 240, 120, 6960, 720);
    chkViivakoodi = valintaruutu(this, QStringLiteral("chkViivakoodi"),
                                 QStringLiteral("Tulosta pankkiviivakoodi laskuun"), 240, 960, 6000);
    lblAlkaen = seloste(this, QStringLiteral("lblAlkaen"), QStringLiteral("Tulosta alkaen: yläreunan kohta"), 540, 1395,
                        2880);
    txtViivakoodiY = SijoitettuKentta(this, QStringLiteral("txtViivakoodiY"), 3480, 1380, 735);
    lblTop = seloste(this, QStringLiteral("lblTop"), QString(), 4320, 1395, 1200);
    lblVasen = seloste(this, QStringLiteral("lblVasen"), QStringLiteral("vasemman reunan kohta"), 540, 1800, 2880);
    txtViivakoodiX = SijoitettuKentta(this, QStringLiteral("txtViivakoodiX"), 3480, 1785, 735);
    chkYhteensopiva = valintaruutu(this, QStringLiteral("chkYhteensopiva"),
                                   QStringLiteral("Tulosta &yhteensopivalla tavalla (valitse vain jos viivakoodi ei "
                                                  "muuten tulostu)"),
                                   240, 2280, 6960);
    lblOhje = seloste(this, QStringLiteral("lblOhje"),
                      QStringLiteral("Ennen pankkiviivakoodin varsinaista tuotantoonottoa laskuttajan on toimitettava "
                                     "Suomen Pankkiyhdistykseen tarkastettavaksi 3-4 \"aidon\" aineiston pohjalta "
                                     "laadittua viivakoodilaskua."),
                      240, 2760, 6960, 720);
    sijoitaPainikkeet(7440, 4200);
    chkViivakoodi->Click.connect(this, &frmViivakoodi::chkViivakoodi_Click);
}

void frmViivakoodi::Form_Load()
{
    const QString huomautus = fe_PankkitilinHuomautus(Perustieto(QStringLiteral("PANKKI1")));
    lblPankkitili->setCaption(huomautus);
    // An empty warning means the account is usable, so the label is hidden.
    lblPankkitili->setVisible(!huomautus.isEmpty());
    Asetusdialogi::Form_Load();
    auto& p = printer::Printer();
    // Built before the scale mode is changed, so that it takes the printer's state as it was; the
    // change below is needed only for one measurement.
    printer::SavedState tila(p);
    p.setScaleMode(printer::vbCentimeters);
    // With a printable height of 28.7 cm the default top becomes 28.7 - 1.1 = 27.6. The value is
    // set only after the base class's Form_Load, so a click handled before this point would find
    // it empty.
    m_ylareuna = fe_RahamaaraLuvusta(p.ScaleHeight() - 1.1);
    lblTop->setCaption(QStringLiteral("(") + m_ylareuna + QStringLiteral(")"));
}

void frmViivakoodi::cmdOK_Click()
{
    // The printing reads the number at the start of the text: "27,727,755"
    // would quietly put the bars 27,7 cm down.
    const std::pair<forms::TextBox*, QString> kohdat[] = {
        {txtViivakoodiY, QStringLiteral("Yläreunan kohta")},
        {txtViivakoodiX, QStringLiteral("Vasemman reunan kohta")},
    };
    // Top first, then left: the first unacceptable text is reported, gets the focus and ends the
    // handler, so the dialog stays open and neither position is saved.
    for (const auto& [laatikko, nimi] : kohdat) {
        if (fe_KelpaakoViivakoodinKohta(laatikko->text()))
            continue;
        forms::MsgBox(nimi + QStringLiteral(" annetaan senttimetreinä, yhtenä lukuna (esimerkiksi 25 tai 25,5)."),
                      forms::vbExclamation, caption());
        laatikko->setFocus();
        return;
    }
    Asetusdialogi::cmdOK_Click();
}

void frmViivakoodi::chkViivakoodi_Click()
{
    // Acts only when the user ticks the box. Clicks during loading are passed over, so that
    // loading does not fill in defaults, and unticking leaves the positions as they are.
    if (m_ladataan || chkViivakoodi->value() != 1)
        return;
    // Only a blank position gets a default; a place the user has already given survives unticking
    // and ticking again.
    if (vb::Trim(txtViivakoodiY->text()).isEmpty())
        txtViivakoodiY->setText(m_ylareuna);
    if (vb::Trim(txtViivakoodiX->text()).isEmpty())
        txtViivakoodiX->setText(QStringLiteral("5"));
}

void NaytaViivakoodiNyt()
{
    // Modal: the call returns only after the dialog has been hidden or closed.
    forms::get<frmViivakoodi>().Show(forms::vbModal);
}

bool fe_KelpaakoViivakoodinKohta(const QString& teksti)
{
    // Digits with at most one decimal part and spaces around them. "25", "25,5" and "2.5" pass;
    // "27,727,755", "-1", ",5" and "25 cm" do not. The range is not checked.
    static const QRegularExpression luku(QStringLiteral("^\\s*\\d+([,.]\\d+)?\\s*$"));
    return teksti.trimmed().isEmpty() || luku.match(teksti).hasMatch();
}

QString fe_PankkitilinHuomautus(const QString& pankki1)
{
    // An accepted account gives an empty string, which Form_Load reads as no warning. Otherwise
    // the account is quoted as it was written, so that the user sees what to correct.
    if (fe_TarkistaTili(pankki1))
        return QString();
    return QStringLiteral("Pankkiviivakoodiin tulostuu laskuttajan PANKKITILINUMERO 1 -kohdassa ") +
           QStringLiteral("oleva pankkitili. ") + QStringLiteral("Nykyistä määritystä ") + pankki1 +
           QStringLiteral(" ei voi ") + QStringLiteral("muuntaa konekieliseen muotoon. ") +
           QStringLiteral("Ilmoita PANKKITILINUMERO 1 -kohdassa ") +
           QStringLiteral("pelkkä tilinumero ilman pankin nimilyhennettä.");
}

} // namespace kolvek
