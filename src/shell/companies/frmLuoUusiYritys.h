#pragma once
// "Luo uusi yritys": the company list's window for a new company. The user
// types the company's details and chooses its folder under the company
// root; "&OK" makes the folder with its basic settings, layout templates and
// ready-made SQL reports, starts the work-session stamp and hands over to
// the new company's period list. Shown modally.

#include "platform/forms/form.h"

#include <QString>
#include <QStringList>

namespace forms {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmLuoUusiYritys : public forms::Form {
public:
    frmLuoUusiYritys();

    forms::TextBox* txtNimi;
    forms::TextBox* txtOsoite;
    forms::TextBox* txtPaikka;
    forms::TextBox* txtPuh1;
    forms::TextBox* txtPuh2;
    forms::TextBox* txtPankki1;
    forms::TextBox* txtPankki2;
    forms::TextBox* txtPankki3;
    forms::TextBox* txtPankki4;
    forms::TextBox* txtALVrek;
    forms::TextBox* txtLYtunnus;
    forms::TextBox* txtKaupparekNo;
    forms::ComboBox* cboRy;
    forms::TextBox* txtYlaosanTeksti1;
    forms::TextBox* txtYlaosanTeksti2;
    forms::Label* lblJuurenPolku;
    forms::TextBox* txtHakemisto;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    // The field labels, in the fields' order.
    QList<forms::Label*> Label;

private:
    void Form_Load() override;
    void txtNimi_Change();
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// What the new company's basic settings are made of: the window's texts as
// typed.
struct UudenYrityksenTiedot {
    QString nimi, osoite, paikka, puh1, puh2;
    QString pankki[4];
    QString alvrek, lytunnus, kaupparek;
    QString rahayksikko; // "", "mk" or "EURO"
    QString ylaosanTeksti1, ylaosanTeksti2;
};

// The folder proposed for a company name: its letters A-Z and a-z in order,
// every other character dropped, the first five of them.
QString fe_YrityksenHakemistoehdotus(const QString& nimi);
// True when the text can be a folder directly under the company root: no
// "/" or "\" in it, and no "." at its start. An empty text names the root
// itself.
bool fe_KelpaakoYrityksenHakemisto(const QString& hakemisto);
// The root's layout templates (every "*.lom" of OhjelmaKansio, the shipped
// ones among them) copied into a company folder ending with "/".
void se_KopioiJuurenLomakesovitukset(const QString& kansio);

// The lines of a new company's "perus.oma" in their order; `kansio` is the
// company folder ending with "/".
QStringList fe_UudenYrityksenPerustiedot(const UudenYrityksenTiedot& tiedot, const QString& kansio);
// The lines of a new company's "viivakdi.oma": the bank barcode on every
// invoice, in the barcode area of the shipped invoice template's giro part.
// Companies made before keep their own settings.
QStringList fe_UudenYrityksenViivakoodi();

} // namespace kolvek
