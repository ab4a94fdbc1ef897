#pragma once
// The error-log viewer: reads "virhelog.txt" of the program folder back into
// its entries, lists them newest first with a one-line summary each, shows
// any entry in full or a digest of the newest ones, copies or prints what is
// shown, and can delete the log. Shown modally.

#include "platform/forms/form.h"

#include <QString>
#include <QStringList>

namespace forms {
class CommandButton;
class Label;
class ListBox;
class TextBox;
class VScrollBar;
} // namespace forms

namespace kolvek {

// The log's lines split into entries, oldest first. An entry begins at a
// line containing " - virheraportti"; lines before the first belong to none.
QList<QStringList> fe_VirhelokinMerkinnat(const QStringList& rivit);
// One line: the date of "Tulostettu: ", the line before "(virhe ", that
// line, and the "Kutsurivi ", "Moduulista " and "Rutiinista " lines.
QString fe_VirheenYhteenveto(const QStringList& merkinta);

class frmVirheLokinTarkastelu : public forms::Form {
    Q_OBJECT

public:
    frmVirheLokinTarkastelu();

    forms::ListBox* lst;
    forms::VScrollBar* hs;
    forms::TextBox* Text1;
    forms::Label* lbl;
    forms::CommandButton* Command2;
    forms::CommandButton* Command4;
    forms::CommandButton* Command1;
    forms::CommandButton* cmdTulosta;
    forms::CommandButton* cmdSulje;

    // Fills the viewer from the log; called when it loads.
    void aloita();
    // Shows entry m (from 1, the oldest) in Text1.
    void NaytaVirhe(int m);
    // The list emptied and filled with every entry's summary, newest first.
    void TaytaKaikki();

    const QString& lokinPolku() const { return m_polku; }
    int merkintoja() const { return m_max; }
    int ensimmainenListassa() const { return m_ensimmainen; }

private:
    void asettele();

    void Form_Load() override;
    void Form_Activate() override;

    void lst_Click();
    void hs_Change();
    void Command2_Click();
    void Command4_Click();
    void Command1_Click();
    void cmdTulosta_Click();
    void cmdSulje_Click();

    QString m_polku;
    int m_max = 0;
    int m_ensimmainen = 1;
    // A log without entries closes the viewer as soon as it is shown.
    bool m_suljeNaytettaessa = false;
    bool m_asetetaan = false;
};

} // namespace kolvek
