/*
 * Builds and runs the common part of the report dialogs: two columns of frames, two buttons and a
 * modal question. The constructor lays out the period and output frames. A derived class can add
 * more with uusiKehys and riviKentta, which push down the running y of their column, and ends with
 * viimeistele, which places the buttons and sizes the window. Kysy reads the saved texts, shows
 * the window and answers from the shared Peruttu, which the button handlers set.
 */
#include "statistics/dialogs/tilastodialogi.h"

#include "platform/forms/msgbox.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/paivat.h"
#include "statistics/dialogs/frmVinkkiTuoteryhma.h"

#include <algorithm>

namespace kolvek {

namespace {

// In twips. The right column starts at 120 + 3000 + 120 = 3240 and ends at 6240; Rako is the gap
// left below a frame.
constexpr int Vasen = 120;
constexpr int VasenLeveys = 3000;
constexpr int Oikea = Vasen + VasenLeveys + 120;
constexpr int OikeaLeveys = 3000;
constexpr int Rako = 90;

} // namespace

TilastoDialogi::TilastoDialogi(const QString& nimi, const QString& otsikko, const QString& tiedosto, int lisarivit)
    : Form(nimi), m_tiedosto(tiedosto)
{
    setCaption(otsikko);
    fraAjanjakso = uusiKehys(QStringLiteral("fraAjanjakso"), QStringLiteral("Ajanjakso"), 0, 1080);
    lblAlkaen = SijoitettuSeloste(fraAjanjakso, QStringLiteral("lblAlkaen"), QStringLiteral("alkaen"), 180, 300, 900);
    txtAlkaen = SijoitettuKentta(fraAjanjakso, QStringLiteral("txtAlkaen"), 1140, 300, 1680);
    lblPaattyen =
        SijoitettuSeloste(fraAjanjakso, QStringLiteral("lblPaattyen"), QStringLiteral("päättyen"), 180, 660, 900);
    txtPaattyen = SijoitettuKentta(fraAjanjakso, QStringLiteral("txtPaattyen"), 1140, 660, 1680);
    paivakentaksi(txtAlkaen);
    paivakentaksi(txtPaattyen);

    // The extra rows open between "Kirjoittimelle" and "Levylle", not below them. With `lisarivit`
    // 2, "Levylle" moves from y 900 to 1500 and the frame grows from 1560 to 2160.
    fraTulostus =
        uusiKehys(QStringLiteral("fraTulostus"), QStringLiteral("Tulostus"), 1, tulostusrivi(4 + lisarivit) + 60);
    optRuudulle = vaihtoehto(fraTulostus, QStringLiteral("optRuudulle"), QStringLiteral("Ruudulle"), tulostusrivi(0), 2640);
    optKirjoittimelle =
        vaihtoehto(fraTulostus, QStringLiteral("optKirjoittimelle"), QStringLiteral("Kirjoittimelle"), tulostusrivi(1), 2640);
    optLevylle = vaihtoehto(fraTulostus, QStringLiteral("optLevylle"), QStringLiteral("Levylle"), tulostusrivi(2 + lisarivit), 2640);
    optLeikepoydalle =
        vaihtoehto(fraTulostus, QStringLiteral("optLeikepoydalle"), QStringLiteral("Leikepöydälle"), tulostusrivi(3 + lisarivit), 2640);

    // The buttons get no position here, because the height of the columns is known only in
    // viimeistele.
    cmdTulosta = new forms::CommandButton(this, QStringLiteral("cmdTulosta"));
    cmdTulosta->setCaption(QStringLiteral("&Tulosta"));
    cmdTulosta->setDefault(true);
    cmdPeruuta = PeruutaPainike(this);
    cmdTulosta->Click.connect(this, &TilastoDialogi::cmdTulosta_Click);
    cmdPeruuta->Click.connect(this, &TilastoDialogi::cmdPeruuta_Click);
}

forms::Frame* TilastoDialogi::uusiKehys(const QString& nimi, const QString& otsikko, int sarake, int korkeus)
{
    auto* k = new forms::Frame(this, nimi);
    k->setCaption(otsikko);
    // A reference, so adding the height below moves the column's own counter. The period frame, at
    // 120 with height 1080, leaves the left column at 120 + 1080 + 90 = 1290.
    int& y = sarake == 0 ? m_vasenY : m_oikeaY;
    k->move(sarake == 0 ? Vasen : Oikea, y, sarake == 0 ? VasenLeveys : OikeaLeveys, korkeus);
    y += korkeus + Rako;
    return k;
}

forms::TextBox* TilastoDialogi::riviKentta(const QString& nimi, const QString& seloste)
{
    // The label is named after the box with the first three letters replaced, "txtRyhma" giving
    // "lblRyhma", so `nimi` needs a three-letter prefix.
    SijoitettuSeloste(this, QStringLiteral("lbl") + nimi.mid(3), seloste, Vasen + 60, m_vasenY, 1300);
    forms::TextBox* t = SijoitettuKentta(this, nimi, Vasen + 1380, m_vasenY, VasenLeveys - 1380);
    m_vasenY += KentanKorkeus + Rako + 30;
    return t;
}

forms::OptionButton* TilastoDialogi::vaihtoehto(QWidget* kehys, const QString& nimi, const QString& teksti, int y,
                                                int leveys)
{
    auto* o = new forms::OptionButton(kehys, nimi);
    o->setCaption(teksti);
    o->move(180, y, leveys, 285);
    return o;
}

forms::TextBox* TilastoDialogi::kentta(QWidget* kehys, const QString& nimi, int x, int y, int leveys)
{
    return SijoitettuKentta(kehys, nimi, x, y - 15, leveys);
}

forms::CommandButton* TilastoDialogi::vinkkinappi(forms::Frame* kehys)
{
    auto* b = new forms::CommandButton(kehys, QStringLiteral("cmdVinkki"));
    b->setCaption(QStringLiteral("Vinkki"));
    b->move(1920, 240, 900, 330);
    b->Click += &NaytaTuoteryhmaVinkki;
    return b;
}

void TilastoDialogi::viimeistele()
{
    // Run this after the last frame or row is added, since the longer column decides y. With the
    // constructor's frames alone it is max(1290, 1770) + 30 = 1800, and the window becomes 6360 by
    // 2370.
    const int y = std::max(m_vasenY, m_oikeaY) + 30;
    const int oikeaReuna = Oikea + OikeaLeveys;
    cmdPeruuta->move(oikeaReuna - 1335, y, 1335, 420);
    cmdTulosta->move(oikeaReuna - 2 * 1335 - 120, y, 1335, 420);
    setClientSize(oikeaReuna + Vasen, y + 420 + 150);
}

TilastoDialogi::~TilastoDialogi()
{
    // A box losing the focus while the window is taken down has no text
    // left to check.
    for (forms::TextBox* kentta : m_paivakentat)
        kentta->LostFocus.clear();
}

void TilastoDialogi::paivakentaksi(forms::TextBox* kentta)
{
    m_paivakentat << kentta;
    // An empty box is left alone, so cmdTulosta_Click still finds it empty and asks for the date.
    kentta->LostFocus += [kentta] {
        if (!kentta->text().isEmpty())
            kentta->setText(fe_tunnistapvm(kentta->text()));
    };
}

QString TilastoDialogi::tilatiedosto() const
{
    return YritysKansio + m_tiedosto;
}

bool TilastoDialogi::Kysy()
{
    // Read again at each call, so saved values replace what an earlier showing left in the
    // controls.
    se_LueOletustekstit(tilatiedosto(), *this);
    // Until a button says otherwise, closing the window cancels.
    Peruttu = -1;
    Show(forms::vbModal);
    return Peruttu == 0;
}

void TilastoDialogi::cmdTulosta_Click()
{
    if (txtAlkaen->text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Anna alkaen-päivä"));
        return;
    }
    if (txtPaattyen->text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Anna päättyen-päivä"));
        return;
    }
    if (!tarkistaLisaksi())
        return;
    // Reached only when both dates are filled in and tarkistaLisaksi has agreed, so refused values
    // are not saved. The returns above leave the dialog open with Peruttu still -1.
    se_TallennaOletustekstit(tilatiedosto(), *this);
    Peruttu = 0;
    Hide();
}

void TilastoDialogi::cmdPeruuta_Click()
{
    Peruttu = -1;
    Hide();
}

MyyjaDialogi::MyyjaDialogi(const QString& nimi, const QString& otsikko, const QString& tiedosto)
    : TilastoDialogi(nimi, otsikko, tiedosto)
{
}

// Kept apart from the constructor, so a derived class chooses when to call it and thereby the
// frame's place in the left column. The four public pointers are unset until it has run.
void MyyjaDialogi::luoMyyjakehys()
{
    fraMyyja = uusiKehys(QStringLiteral("fraMyyja"), QStringLiteral("Myyjä"), 0, 1320);
    optYksiMyyja = vaihtoehto(fraMyyja, QStringLiteral("optYksiMyyja"), QStringLiteral("yhdestä, viitteemme ="), 300, 2640);
    txtMyyja = SijoitettuKentta(fraMyyja, QStringLiteral("txtMyyja"), 400, 600, 2420);
    // Below the box, so the box reads as the first option's.
    optKaikkiMyyjat = vaihtoehto(fraMyyja, QStringLiteral("optKaikkiMyyjat"), QStringLiteral("kaikista"), 960, 2640);
    optKaikkiMyyjat->Click.connect(this, &MyyjaDialogi::optKaikkiMyyjat_Click);
    optYksiMyyja->Click.connect(this, &MyyjaDialogi::optYksiMyyja_Click);
}

void MyyjaDialogi::optKaikkiMyyjat_Click()
{
    // A hidden option must not stay selected: if "Ruudulle" was on, the selection moves to
    // "Kirjoittimelle", while "Levylle" stays as it was.
    const bool siirra = optRuudulle->value() || optLeikepoydalle->value();
    optRuudulle->setVisible(false);
    optLeikepoydalle->setVisible(false);
    if (siirra)
        optKirjoittimelle->setValue(true);
}

// Only shows the two options again; a selection already moved to "Kirjoittimelle" is not moved
// back.
void MyyjaDialogi::optYksiMyyja_Click()
{
    optRuudulle->setVisible(true);
    optLeikepoydalle->setVisible(true);
}

} // namespace kolvek
