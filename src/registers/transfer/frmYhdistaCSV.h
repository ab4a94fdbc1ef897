#pragma once
// The CSV import's dialog: the file, its first lines, the separator and for
// every column of the record set the field (or two fields joined) that
// feeds it. The import (csvtuonti.h) builds the rows and reads the numbers
// back; Tag says how the dialog was closed: "aja" or "exit".

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

#include <QStringList>

namespace kolvek {

class frmYhdistaCSV : public forms::Form {
public:
    frmYhdistaCSV();

    forms::Label* lblTiedosto;
    forms::TextBox* txtTiedosto;
    forms::CommandButton* cmdValitse;
    forms::TextBox* txtSisalto;
    forms::Label* lblErotin;
    forms::ComboBox* cboErotin;
    forms::Label* lblSkandit;
    forms::ComboBox* cboSkandit;
    forms::Label* lblEsim;
    forms::Label* lblFields;
    forms::ControlArray<forms::Label> lblOtsikko{QStringLiteral("lblOtsikko")};
    forms::ControlArray<forms::Label> lblKentta{QStringLiteral("lblKentta")};
    forms::ControlArray<forms::TextBox> txtLiita{QStringLiteral("txtLiita")};
    forms::ControlArray<forms::Label> lblPlus{QStringLiteral("lblPlus")};
    forms::ControlArray<forms::TextBox> txtLiita2{QStringLiteral("txtLiita2")};
    forms::ControlArray<forms::Label> lblMalli{QStringLiteral("lblMalli")};
    forms::ControlArray<forms::Label> lblMalli2{QStringLiteral("lblMalli2")};
    forms::CommandButton* cmdTestaa;
    forms::CommandButton* cmdAloita;
    forms::CommandButton* cmdPeruuta;
    forms::CommandButton* Command1;
    forms::CommandButton* cmdNaytaVinkki;
    forms::Panel* SSPanel1;
    forms::Label* lblVinkki;
    forms::CommonDialog* CommonDialog1;

    // Row i (from 1) for each column name, row 0 hidden; the settings file
    // of "&Aloita" and "Viimekertaiset numerot".
    void luoRivit(const QStringList& sarakkeet, const QString& asetustiedosto);
    int rivienMaara() const { return m_rivit; }

    void testaa();

private:
    void cmdValitse_Click();
    void cmdAloita_Click();
    void cmdPeruuta_Click();
    void Command1_Click();
    void cmdNaytaVinkki_Click();

    int m_rivit = 0;
    QString m_asetukset;
};

} // namespace kolvek
