#pragma once
// What the setting dialogs of invoice entry share: a state file of the
// company folder restored on load, "&OK" saving it and unloading, "&Peruuta"
// unloading without a write.

#include "platform/forms/form.h"

#include <QString>
#include <QStringList>

namespace forms {
class CheckBox;
class CommandButton;
class Label;
} // namespace forms

namespace kolvek {

class Asetusdialogi : public forms::Form {
public:
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

    // Where the dialog keeps its state.
    virtual QString tilatiedosto() const;

protected:
    // tiedosto: the state file's name in the company folder.
    Asetusdialogi(const QString& nimi, const QString& otsikko, const QString& tiedosto);

    // The buttons at the bottom right of a client area of the given size.
    void sijoitaPainikkeet(int leveys, int korkeus);
    // A check box or a label of one line at (x, y).
    forms::CheckBox* valintaruutu(QWidget* sivu, const QString& nimi, const QString& teksti, int x, int y, int leveys);
    forms::Label* seloste(QWidget* sivu, const QString& nimi, const QString& teksti, int x, int y, int leveys,
                          int korkeus = 255);

    void Form_Load() override;
    // The state of the file put back on the controls.
    void palauta(const QString& polku);
    virtual void cmdOK_Click();
    virtual void cmdPeruuta_Click();

    // True while Form_Load restores the state: the Click it runs is not the
    // user's.
    bool m_ladataan = false;

private:
    QString m_tiedosto;
};

// A dialog that asks the parameters of a run and keeps them in its state
// file: "&OK" (under the run's own caption) saves, Peruttu 0 and hides for
// the run to read; "&Peruuta" Peruttu -1 and hides.
class Ajodialogi : public Asetusdialogi {
protected:
    using Asetusdialogi::Asetusdialogi;
    void cmdOK_Click() override;
    void cmdPeruuta_Click() override;
    // The column names of the customer card file with "" first (no field).
    static QStringList asiakaskentat();
};

// The state file of a setting dialog in the company folder.
QString fe_AsetusTiedosto(const QString& nimi);
// A check box's key of a state file read as ticked ("1", "True", "Tosi").
bool fe_AsetusValittu(const QString& tiedosto, const QString& avain);
// The column names of a card file's table in order; none when the file or
// the table cannot be read (the lists stay empty, the dialog still opens).
QStringList fe_KortistonSarakkeet(const QString& kortisto, const QString& taulu);

} // namespace kolvek
