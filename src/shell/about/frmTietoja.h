#pragma once
// The about box of every Ohje menu, the update notice of version 6 and the
// splash window that nothing shows.

#include "platform/forms/form.h"

#include <QList>

namespace forms {
class CommandButton;
class Label;
} // namespace forms

namespace kolvek {

class frmTietoja : public forms::Form {
    Q_OBJECT

public:
    frmTietoja();

    forms::Label* Label1;
    forms::Label* Label2;
    forms::Label* Label4;
    forms::Label* lblVersioPvm;
    forms::Label* lblTekija; // the maker's line and the build note
    forms::Label* SSPanel1;  // the product picture
    forms::CommandButton* cmdEtatuki;
    forms::CommandButton* cmdOK;

protected:
    void Form_Load() override;
};

// The about box, modally (the hook NaytaTietoja).
void se_NaytaTietoja();

class frm6eiEnsiasennettu : public forms::Form {
    Q_OBJECT

public:
    frm6eiEnsiasennettu();

    QList<forms::Label*> Label1; // indexes 0 to 4
    forms::Label* lblVirhenumero;
    forms::Label* lblVirheteksti;
    forms::Label* lblOhjelma;
    forms::CommandButton* cmdKylla;
    forms::CommandButton* cmdEi;

protected:
    void Form_Load() override;

private:
    void cmdKylla_Click();
    void cmdEi_Click();
};

// The problem window's hidden "Asenna 6-version paketti": the notice with
// its own caption and first line, modally.
void se_NaytaAsenna6();

class frmAloitus : public forms::Form {
    Q_OBJECT

public:
    frmAloitus();

    forms::Label* Label1;
    forms::Label* Label2;
    forms::Label* lblVersioPvm;
    forms::Label* lblTekija;
};

} // namespace kolvek
