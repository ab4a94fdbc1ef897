#pragma once
// What the report dialogs of the statistics share: the period frame
// "Ajanjakso", the output frame "Tulostus", the buttons "&Tulosta" and
// "&Peruuta", and the state file in the company folder. A dialog only
// collects values: it is hidden, not unloaded, and the report reads its
// controls afterwards; Peruttu tells whether it was accepted (0) or
// cancelled (-1).

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

#include <QList>
#include <QString>

namespace kolvek {

class TilastoDialogi : public forms::Form {
public:
    // Shows the dialog modally after reading its state file (a missing
    // file leaves the controls as they are, so values cancelled with
    // "&Peruuta" come back only until the first "&Tulosta" writes the
    // file). Answers whether it was accepted.
    bool Kysy();
    ~TilastoDialogi() override;

    QString tilatiedosto() const;

    forms::Frame* fraAjanjakso;
    forms::Label* lblAlkaen;
    forms::TextBox* txtAlkaen;
    forms::Label* lblPaattyen;
    forms::TextBox* txtPaattyen;
    forms::Frame* fraTulostus;
    forms::OptionButton* optRuudulle;
    forms::OptionButton* optKirjoittimelle;
    forms::OptionButton* optLevylle;
    forms::OptionButton* optLeikepoydalle;
    forms::CommandButton* cmdTulosta;
    forms::CommandButton* cmdPeruuta;

protected:
    // The period frame at the left, the output frame at the right; the
    // output frame gets `lisarivit` more rows of 300 twips at its bottom.
    TilastoDialogi(const QString& nimi, const QString& otsikko, const QString& tiedosto, int lisarivit = 0);

    // A frame of the given height below the last one of its column
    // (0 = left, 1 = right).
    forms::Frame* uusiKehys(const QString& nimi, const QString& otsikko, int sarake, int korkeus);
    // A labelled text box on a row of its own in the left column.
    forms::TextBox* riviKentta(const QString& nimi, const QString& seloste);
    // An option button in a frame at the row's y, and a text box right of
    // its caption.
    static forms::OptionButton* vaihtoehto(QWidget* kehys, const QString& nimi, const QString& teksti, int y,
                                           int leveys = 2640);
    static forms::TextBox* kentta(QWidget* kehys, const QString& nimi, int x, int y, int leveys);
    // The product group's "Vinkki" button at the top right of the frame.
    static forms::CommandButton* vinkkinappi(forms::Frame* kehys);
    // The buttons under the lower column; the window's size.
    void viimeistele();
    // A date box: leaving it puts the date in the short form, or empties
    // a text that is no date.
    void paivakentaksi(forms::TextBox* kentta);
    // The output frame's row y (from 0) inside the frame.
    static int tulostusrivi(int rivi) { return 300 + rivi * 300; }

    // Further checks of "&Tulosta" after the two dates; false stops.
    virtual bool tarkistaLisaksi() { return true; }

private:
    void cmdTulosta_Click();
    void cmdPeruuta_Click();

    QString m_tiedosto;
    QList<forms::TextBox*> m_paivakentat;
    int m_vasenY = 120;
    int m_oikeaY = 120;
};

// The salesperson dialogs: "yhdestä, viitteemme =" with txtMyyja, and
// "kaikista", which hides "Ruudulle" and "Leikepöydälle".
class MyyjaDialogi : public TilastoDialogi {
public:
    forms::Frame* fraMyyja;
    forms::OptionButton* optYksiMyyja;
    forms::TextBox* txtMyyja;
    forms::OptionButton* optKaikkiMyyjat;

protected:
    MyyjaDialogi(const QString& nimi, const QString& otsikko, const QString& tiedosto);
    void luoMyyjakehys();

private:
    void optKaikkiMyyjat_Click();
    void optYksiMyyja_Click();
};

} // namespace kolvek
