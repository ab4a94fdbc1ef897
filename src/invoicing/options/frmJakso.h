#pragma once
// The period dialog: a start and an end date and the list's title. The
// caller sets the caption and JaksoraportinLaji, shows it modally and reads
// txtAlku, txtLoppu and txtOtsikko; Peruttu tells a cancel. "&OK" and
// "&Peruuta" hide it, so the texts stay for the next use.

#include "platform/forms/form.h"

#include <QString>

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

// The report kinds of invoice entry's period lists; each builds its title
// from the dates.
inline constexpr const char* JaksolajiLaskujenAlv = "Laskujen ALV";
inline constexpr const char* JaksolajiKuittienAlv = "Kuittien ALV";
inline constexpr const char* JaksolajiLaskujenKasiresk = "Laskujen käsiresk";
inline constexpr const char* JaksolajiKuittienKasiresk = "Kuittien käsiresk";
// A caller with a title of its own (the late-paid view): the dialog leaves
// txtOtsikko as the caller set it. Any other kind empties it on paint.
inline constexpr const char* JaksolajiOmaOtsikko = "Oma otsikko";

class frmJakso : public forms::Form {
public:
    frmJakso();

    forms::Label* lblAlku;
    forms::TextBox* txtAlku;
    forms::Label* lblAlkuEsim;
    forms::Label* lblLoppu;
    forms::TextBox* txtLoppu;
    forms::Label* lblLoppuEsim;
    forms::Label* lblOtsikko;
    forms::TextBox* txtOtsikko;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Paint() override;
    void txtAlku_Change();
    void txtLoppu_Change();
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void paivitaOtsikko(bool maalaus);
};

// The title of a period list of the kind for the dates as typed; nothing
// for a kind without a title of its own.
QString fe_JaksonOletusotsikko(const QString& laji, const QString& alku, const QString& loppu);

} // namespace kolvek
