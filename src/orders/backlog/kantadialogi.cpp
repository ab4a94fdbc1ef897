/*
 * Lays out the backlog dialog and runs it as one modal question. The constructor creates the
 * controls, sets the starting choices and connects the handlers; Kysy then loads the saved state
 * over them and waits in Show. The buttons answer through Peruttu, which Kysy reads once the
 * window is hidden. Hiding keeps the controls alive, so the report can read the choices from them
 * afterwards.
 */
#include "orders/backlog/kantadialogi.h"

#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/paivat.h"

namespace kolvek {

namespace {

forms::Frame* kehys(QWidget* ikkuna, const char* nimi, const QString& otsikko, int x, int y, int leveys, int korkeus)
{
    auto* k = new forms::Frame(ikkuna, QString::fromLatin1(nimi));
    k->setCaption(otsikko);
    k->move(x, y, leveys, korkeus);
    return k;
}

forms::OptionButton* valinta(QWidget* kehys, const char* nimi, const QString& teksti, int y, int leveys)
{
    auto* o = new forms::OptionButton(kehys, QString::fromLatin1(nimi));
    o->setCaption(teksti);
    o->move(180, y, leveys, 285);
    return o;
}

// A range's two boxes on the option's line with a dash between them.
forms::TextBox* alkuJaLoppu(QWidget* kehys, const char* alku, const char* viiva, const char* loppu, int y,
                            forms::Label*& lblViiva, forms::TextBox*& txtLoppu)
{
    // The boxes and the dash sit 15 units above the option's line: the number range at 660 gets
    // its boxes at 645, the dates at 1020 get theirs at 1005. The first box is returned, the dash
    // and the second box come back through the reference parameters.
    forms::TextBox* txtAlku = SijoitettuKentta(kehys, QString::fromLatin1(alku), 2040, y - 15, 1500);
    lblViiva = SijoitettuSeloste(kehys, QString::fromLatin1(viiva), QStringLiteral("-"), 3660, y - 15, 180);
    txtLoppu = SijoitettuKentta(kehys, QString::fromLatin1(loppu), 3900, y - 15, 1500);
    return txtAlku;
}

} // namespace

// Control and file names are read as Latin-1, so they have to stay plain ASCII; captions and the
// report title are read as UTF-8, because they contain letters such as ä.
Kantadialogi::Kantadialogi(const Nimet& n)
    : Form(QString::fromLatin1(n.lomake)), m_tiedosto(QString::fromLatin1(n.tiedosto)),
      m_raportti(QString::fromUtf8(n.raportti))
{
    setCaption(QString::fromUtf8(n.otsikko));
    fraAsiakkaat = kehys(this, "fraAsiakkaat", QStringLiteral("Asiakkaat"), 120, 120, 3240, 1140);
    optKaikkiAsiakkaat = valinta(fraAsiakkaat, "optKaikkiAsiakkaat", QStringLiteral("Kaikki asiakkaat"), 300, 2880);
    optAsiakasNumero = valinta(fraAsiakkaat, "optAsiakasNumero", QStringLiteral("Asiakas numero "), 690, 1620);
    txtAsiakasnumero = SijoitettuKentta(fraAsiakkaat, QStringLiteral("txtAsiakasnumero"), 1860, 675, 1200);

    fraRajaus = kehys(this, "fraRajaus", QString::fromUtf8(n.rajaus), 120, 1620, 6120, 1440);
    m_kaikki = valinta(fraRajaus, n.kaikki, QString::fromUtf8(n.kaikkiTeksti), 300, 2880);
    m_numerovali = valinta(fraRajaus, n.numerovali, QStringLiteral("Numeroväli"), 660, 1800);
    txtLsnoAlku = alkuJaLoppu(fraRajaus, "txtLsnoAlku", "lblLsnoViiva", "txtLsnoLoppu", 660, lblLsnoViiva,
                              txtLsnoLoppu);
    optPaivamaarat = valinta(fraRajaus, "optPaivamaarat", QStringLiteral("Päivämäärät"), 1020, 1800);
    txtPvmAlku = alkuJaLoppu(fraRajaus, "txtPvmAlku", "lblPvmViiva", "txtPvmLoppu", 1020, lblPvmViiva, txtPvmLoppu);

    lblOtsikko = SijoitettuSeloste(this, QStringLiteral("lblOtsikko"), QStringLiteral("Otsikko"), 180, 3180, 900);
    txtOtsikko = SijoitettuKentta(this, QStringLiteral("txtOtsikko"), 1140, 3180, 5100);

    fraTulostus = kehys(this, "fraTulostus", QStringLiteral("Tulostus"), 3480, 120, 2760, 1380);
    optRuudulle = valinta(fraTulostus, "optRuudulle", QStringLiteral("Ruudulle"), 270, 2400);
    optKirjoittimelle = valinta(fraTulostus, "optKirjoittimelle", QStringLiteral("Kirjoittimelle"), 540, 2400);
    optLevylle = valinta(fraTulostus, "optLevylle", QStringLiteral("Levylle"), 810, 2400);
    optLeikepoydalle = valinta(fraTulostus, "optLeikepoydalle", QStringLiteral("Leikepöydälle"), 1080, 2400);

    cmdOK = OKPainike(this);
    cmdOK->move(3360, 3720, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4905, 3720, 1335, 420);
    setClientSize(6360, 4290);

    // Starting choices; the state that Kysy loads is laid over them.
    optKaikkiAsiakkaat->setValue(true);
    m_kaikki->setValue(true);
    optRuudulle->setValue(true);
    // Both ends of a range select the same option, so it does not matter which box the user fills
    // first.
    valitseKirjoittaessa(txtAsiakasnumero, optAsiakasNumero);
    valitseKirjoittaessa(txtLsnoAlku, m_numerovali);
    valitseKirjoittaessa(txtLsnoLoppu, m_numerovali);
    valitseKirjoittaessa(txtPvmAlku, optPaivamaarat);
    valitseKirjoittaessa(txtPvmLoppu, optPaivamaarat);
    cmdOK->Click.connect(this, &Kantadialogi::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &Kantadialogi::cmdPeruuta_Click);
}

void Kantadialogi::valitseKirjoittaessa(forms::TextBox* kentta, forms::OptionButton* valittava)
{
    // The flag is read at each change, not when the handler is connected. Without it, loading a
    // customer number left over from an earlier run could switch a saved "all customers" to the
    // single customer.
    kentta->Change += [this, valittava] {
        if (!m_ladataan)
            valittava->setValue(true);
    };
}

bool Kantadialogi::Kysy()
{
    m_ladataan = true;
    // The folder and the file name are joined as they are, so YritysKansio has to end with a
    // separator.
    se_LueOletustekstit(YritysKansio + m_tiedosto, *this);
    m_ladataan = false;
    // Set after the load, so it replaces the title saved with the last accepted run. A title the
    // user edits therefore holds for one report only, and the next opening shows the standard
    // title with the current date.
    txtOtsikko->setText(m_raportti + u' ' + fe_Tanaan());
    // Until a button says otherwise, closing the window cancels.
    Peruttu = -1;
    Show(forms::vbModal);
    return Peruttu == 0;
}

void Kantadialogi::cmdOK_Click()
{
    // Saved before the dialog counts as accepted: if saving throws, Peruttu is still -1.
    se_TallennaOletustekstit(YritysKansio + m_tiedosto, *this);
    Peruttu = 0;
    Hide();
}

// Writes nothing, so the next opening loads the state of the last accepted run.
void Kantadialogi::cmdPeruuta_Click()
{
    Peruttu = -1;
    Hide();
}

} // namespace kolvek
