#pragma once
// The new-database wizard's last page: the name of the new billing
// database in the company folder. Load proposes the folder's name followed
// by ".zeb", or by 1, 2, ... and ".zeb" while such a file exists, selected
// in the name box, which has the focus: a name typed replaces it. "&OK"
// takes only one plain file name that names no existing file, sets
// LaskutusTietokannanPolku and unloads the page and the period list.

#include "shell/periods/frmVelhoSivu.h"

namespace kolvek {

class frmVelhoDBnimi : public frmVelhoSivu {
public:
    frmVelhoDBnimi();

    forms::Label* lblOhje;
    forms::Label* lblFirmanPolku;
    forms::TextBox* txtDBnimi;
    forms::Label* lblEsimerkki;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdOK_Click() override;
    void cmdPeruuta_Click() override;
};

// The proposed name of a new billing database in the folder (ends in "/").
QString EhdotettuTietokannanNimi(const QString& kansio);

} // namespace kolvek
