#pragma once
// "Varmuuskopiointi": a backup of the billing database ValittuTietokanta,
// its company or every company, by one of three methods: packed onto the
// removable medium, copied as a folder tree into a dated folder under a
// backup root, or by running a program of the user's own. Every choice is
// kept in varmuusi.oma of the program folder.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kolvek {

class frmVarmuusYhteinen : public forms::Form {
public:
    frmVarmuusYhteinen();

    forms::Frame* fraTapa;
    forms::OptionButton* optLevykkeelle;
    forms::OptionButton* optKopioimallaHakemistoon;
    forms::OptionButton* optSuorittamalla;

    forms::CheckBox* chkTallennaPalleKysymatta;
    forms::Label* lblPerinteinen;

    forms::TextBox* txtVarmuuspuunPolku;
    forms::Label* lblVarmuuspuunVihje;
    forms::CommandButton* cmdSelaaVarmuuspuunPolku;
    forms::Frame* fraMita;
    forms::OptionButton* optTamaTilikausi;
    forms::OptionButton* optTamaYritys;
    forms::OptionButton* optKaikkiYritykset;
    forms::OptionButton* optKaikkiKolvekOhjelmat;
    forms::Frame* fraMihin;
    forms::OptionButton* optHakeSuoraan;
    forms::Label* lblHakeSuoraan;
    forms::OptionButton* optHakePP;
    forms::Label* lblHakePP;
    forms::OptionButton* optHakeKK;
    forms::Label* lblHakeKK;
    forms::OptionButton* optHakeVVVVKKPP;
    forms::Label* lblHakeVVVVKKPP;
    forms::OptionButton* optHakeKKPP;
    forms::Label* lblHakeKKPP;

    forms::Label* lblOmaMenetelma;
    forms::Label* lblOhjelma;
    forms::TextBox* txtOhjelma;
    forms::CommandButton* cmdSelaaOhjelma;
    forms::Label* lblArgumentit;
    forms::TextBox* txtArgumentit;
    forms::CommandButton* cmdSelaaTiedosto;
    QList<forms::Label*> lblEsimerkki;
    QList<forms::Label*> lblEsimerkkiOhjelma;
    QList<forms::Label*> lblEsimerkkiArgumentit;

    forms::CommandButton* cmdTeeVarmuuskopio;
    forms::CommandButton* cmdTestaa;
    forms::CommandButton* cmdPoistu;
    forms::CommandButton* cmdResurssienhallinta;
    forms::CommonDialog* fileDialog;

    // Shows the controls of the chosen method only.
    void AvaaValittu();
    // True when the backup may run; a refusal has told the user why.
    bool SaakoKopioidaEtteiMeneItsensaPaalle();
    // The chosen method, the work-session stamp let go of around it.
    void AjaVarmuuskopiointi();
    // The folder copy into the chosen panel's folder; loput.sh shown when it
    // lists a file.
    void AjaKopioimallaHakemistoon();

private:
    void Form_Load() override;
    void PaivitaHakePaneelit();
    // The panel of the chosen subfolder option.
    forms::Label* valittuPaneeli() const;
    // The folder the chosen scope copies.
    QString kopioitavaKansio() const;
    // Every folder the chosen scope copies (first) with the folder it is
    // copied into (second), for the target `kohde`.
    QList<QPair<QString, QString>> kopiot(const QString& kohde) const;
    void ajaKaikkiKolvekOhjelmat(const QString& kohde);
    void ajaOhjelma();
    // The long-run question and the guard: false ends the click.
    bool saakoAloittaa();

    void cmdTeeVarmuuskopio_Click();
    void cmdTestaa_Click();
    void cmdPoistu_Click();
    void cmdResurssienhallinta_Click();
    void cmdSelaaVarmuuspuunPolku_Click();
    void cmdSelaaOhjelma_Click();
    void cmdSelaaTiedosto_Click();

    // The period databases' extension of this program.
    QString m_paate;
};

// The period list's "&Tee varmuuskopio...": the dialog on the database.
void TeeVarmuuskopioNyt(const QString& tietokanta);

// The run-a-program method's argument text as a list: blanks separate,
// double quotes group (the quotes themselves are dropped).
QStringList fe_Argumenttilista(const QString& teksti);

// varmuusi.oma of the program folder.
QString fe_VarmuusiTiedosto();

} // namespace kolvek
