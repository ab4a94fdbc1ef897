#pragma once
// "Järjestä": the temporary sort. One field and a direction; the filtered
// set's window or the register's two views show their rows in that order,
// while the table keeps its own.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmJarjesta : public forms::Form {
public:
    frmJarjesta();

    forms::Label* lblKentat;
    forms::ListBox* lstKentat;
    forms::Frame* fraJarjestys;
    forms::OptionButton* optNouseva;
    forms::OptionButton* optLaskeva;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

    // -1: "&OK" sorts the filtered set, 0: the register (set by the opener).
    int JarjestetaanRajattua = 0;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
