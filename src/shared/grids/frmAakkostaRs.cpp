/*
 * Lets the user choose a column and a direction and turns the choice into an ORDER BY clause, left
 * in the form's tag. The button and a double click on the list both end in cmdOk_Click; "&Peruuta"
 * and the close box end in cmdPeruuta_Click, which empties the tag. Both ways hide the form
 * without unloading it, so the caller can still read the tag and the list, and has to unload the
 * form itself. The two lists must be filled row for row, because the row chosen in one is looked
 * up in the other.
 */
#include "shared/grids/frmAakkostaRs.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"

namespace kolvek {

frmAakkostaRs::frmAakkostaRs() : Form(QStringLiteral("frmAakkostaRs"))
{
    setCaption(QStringLiteral("Järjestetään"));
    setClientSize(6360, 3720);

    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("Valitse kenttä, jonka mukaan aakkostetaan:"));
    Label1->move(120, 120, 3600, 255);
    lst = new forms::ListBox(this, QStringLiteral("lst"));
    lst->move(120, 420, 3480, 3180);
    lst2 = new forms::ListBox(this, QStringLiteral("lst2"));
    lst2->move(120, 420, 3480, 3180);
    // Lies under lst in the same place and stays hidden; it carries the stored name for each shown
    // row.
    lst2->setVisible(false);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Järjestys"));
    Frame1->move(3780, 360, 2460, 1140);
    optNouseva = new forms::OptionButton(Frame1, QStringLiteral("optNouseva"));
    optNouseva->setCaption(QStringLiteral("Nouseva (A-Ö, 0-9)"));
    optNouseva->move(180, 330, 2160, 300);
    optNouseva->setValue(true);
    optLaskeva = new forms::OptionButton(Frame1, QStringLiteral("optLaskeva"));
    optLaskeva->setCaption(QStringLiteral("Laskeva (Ö-Ä, 9-0)"));
    optLaskeva->move(180, 690, 2160, 300);
    cmdOk = new forms::CommandButton(this, QStringLiteral("cmdOk"));
    cmdOk->setCaption(QStringLiteral("&Järjestä"));
    cmdOk->setDefault(true);
    cmdOk->move(3780, 3180, 1170, 420);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(5070, 3180, 1170, 420);

    cmdOk->Click.connect(this, &frmAakkostaRs::cmdOk_Click);
    lst->DblClick.connect(this, &frmAakkostaRs::cmdOk_Click);
    cmdPeruuta->Click.connect(this, &frmAakkostaRs::cmdPeruuta_Click);
}

// Joining the field to '' turns Null into an empty text before it is converted or compared. Shown
// "Laskutettu euro", stored "Laskutettu mk", descending: "ORDER BY Val('' & [Laskutettu mk])
// DESC".
QString fe_JarjestysLauseke(const QString& nakyva, const QString& kentta, bool laskeva)
{
    QString lauseke;
    // The date test comes first and wins over the number tests. It ignores case, while the two
    // number words below must match exactly.
    if (nakyva.contains(QStringLiteral("päivä"), Qt::CaseInsensitive)
        || nakyva.contains(QStringLiteral("pvm"), Qt::CaseInsensitive))
        lauseke = QStringLiteral("ORDER BY CDate('' & [") + kentta + QStringLiteral("])");
    else if (nakyva.contains(QStringLiteral("Laskunnumero")) || nakyva.contains(QStringLiteral("Tositenumero"))
             || kentta.toLower().contains(QStringLiteral(" mk")))
        lauseke = QStringLiteral("ORDER BY Val('' & [") + kentta + QStringLiteral("])");
    else
        lauseke = QStringLiteral("ORDER BY '' & [") + kentta + QStringLiteral("]");
    if (laskeva)
        lauseke += QStringLiteral(" DESC");
    return lauseke;
}

void frmAakkostaRs::cmdOk_Click()
{
    const int valittu = lst->listIndex();
    // Without a choice the dialog stays open and the tag is left as it was.
    if (valittu < 0) {
        forms::MsgBox(QStringLiteral("Valitse ensin kenttä, jonka mukaan järjestetään"));
        return;
    }
    lst2->setListIndex(valittu);
    // The tag has to be set before Hide, which lets the caller's modal Show return.
    setTag(fe_JarjestysLauseke(lst->list(valittu), lst2->list(valittu), optLaskeva->value()));
    Hide();
}

void frmAakkostaRs::cmdPeruuta_Click()
{
    setTag(QString());
    Hide();
}

// The close box cancels: the caller reads the tag after the dialog hides.
void frmAakkostaRs::Form_QueryUnload(int& cancel, int unloadMode)
{
    if (unloadMode == forms::vbFormControlMenu) {
        // Stops the unloading, so that the form and its tag outlive the close box. Other unload
        // modes, such as the caller's own Unload, go through.
        cancel = 1;
        cmdPeruuta_Click();
    }
}

} // namespace kolvek
