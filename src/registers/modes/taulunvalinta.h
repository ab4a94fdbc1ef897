#pragma once
// The dialog that picks one table of a card file (to open it, or to merge
// it into the register): the tables in a list, "&OK" or a double click on
// the list takes the one chosen, "&Peruuta" none.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class TaulunValinta : public forms::Form {
public:
    forms::Label* Label1;
    forms::ListBox* lstTaulut;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

protected:
    TaulunValinta(const QString& nimi, const QString& otsikko, const QString& kehote);

private:
    virtual void cmdOK_Click() = 0;
    virtual void cmdPeruuta_Click() = 0;
};

} // namespace kolvek
