/*
 * Lays out the dialog of the period report, brings back what was typed last and starts the chosen
 * report on OK. The constructor sets the defaults and connects the buttons, Form_Load lets the
 * stored values replace those defaults, and cmdOK_Click stores the fields, has both dates checked
 * and passes them on as typed text. The dialog closes itself once the report call has returned.
 */
#include "payments/periodreport/frmResKausi.h"

#include "ledger/dialogs/jaksokentat.h"
#include "payments/periodreport/reskontrankausituloste.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"

#include <tuple>
#include <utility>

namespace kolvek {

namespace {

const char* const Lomake = "frmResKausi";

// The name is joined on without a separator, so YritysKansio has to end in one.
QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("reskausi.oma");
}

forms::Label* seloste(QWidget* c, const char* nimi, const QString& teksti, int ylin)
{
    auto* l = new forms::Label(c, QString::fromLatin1(nimi));
    l->setCaption(teksti);
    l->move(120, ylin, 1200, 255);
    return l;
}

forms::TextBox* kentta(QWidget* c, const char* nimi, int vasen, int ylin, int leveys)
{
    auto* t = new forms::TextBox(c, QString::fromLatin1(nimi));
    t->move(vasen, ylin, leveys, 315);
    return t;
}

// Positions count from the frame. The width matters where a box follows on the same line:
// optYksiAsiakas ends at 240 + 2520 = 2760, just before txtAsno at 2820.
forms::OptionButton* valinta(QWidget* kehys, const char* nimi, const QString& teksti, int ylin, int leveys = 2400)
{
    auto* o = new forms::OptionButton(kehys, QString::fromLatin1(nimi));
    o->setCaption(teksti);
    o->move(240, ylin, leveys, 255);
    return o;
}

} // namespace

frmResKausi::frmResKausi() : Form(QStringLiteral("frmResKausi"))
{
    setCaption(QStringLiteral("Reskontran kausituloste"));
    setClientSize(5400, 4200);
    QWidget* c = client();
    lblAlku = seloste(c, "lblAlku", QStringLiteral("Alkupäivä"), 180);
    txtAlku = kentta(c, "txtAlku", 1440, 120, 1440);
    lblLoppu = seloste(c, "lblLoppu", QStringLiteral("Loppupäivä"), 600);
    txtLoppu = kentta(c, "txtLoppu", 1440, 540, 1440);

    fraAsiakkaat = new forms::Frame(c, QStringLiteral("fraAsiakkaat"));
    fraAsiakkaat->setCaption(QStringLiteral("Asiakkaat"));
    fraAsiakkaat->move(120, 1020, 5160, 1020);
    optKaikkiAsiakkaat = valinta(fraAsiakkaat, "optKaikkiAsiakkaat", QStringLiteral("&Kaikki"), 300);
    optYksiAsiakas = valinta(fraAsiakkaat, "optYksiAsiakas", QStringLiteral("&Yksi, asiakasnumero = "), 640, 2520);
    txtAsno = kentta(fraAsiakkaat, "txtAsno", 2820, 600, 1440);

    fraTulostetaan = new forms::Frame(c, QStringLiteral("fraTulostetaan"));
    fraTulostetaan->setCaption(QStringLiteral("Tulostetaan"));
    fraTulostetaan->move(120, 2160, 5160, 1380);
    optPaperille = valinta(fraTulostetaan, "optPaperille", QStringLiteral("&Paperille"), 300);
    optLeikepoydalle = valinta(fraTulostetaan, "optLeikepoydalle", QStringLiteral("&Leikepöydälle"), 640);
    optRuudulle = valinta(fraTulostetaan, "optRuudulle", QStringLiteral("&Ruudulle"), 980);

    // Both button pointers get their values here, so this has to come before the Click connections
    // below.
    std::tie(cmdOK, cmdPeruuta) = LuoJaksonPainikkeet(c, 3660);

    // Until the settings file says otherwise: all customers, on paper.
    optKaikkiAsiakkaat->setValue(true);
    optPaperille->setValue(true);

    cmdOK->Click.connect(this, &frmResKausi::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmResKausi::cmdPeruuta_Click);
}

void frmResKausi::Form_Load()
{
    se_LueOletustekstit(tilatiedosto(), *this);
}

void frmResKausi::cmdOK_Click()
{
    suojattu(8758, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        se_TallennaOletustekstit(tilatiedosto(), *this);
        // A box that holds no date is asked again, today's date as the
        // example of the form.
        if (!PaivaAnnettuEsimerkein(*txtAlku, QStringLiteral("Syötä alkupäivä muodossa "))
            || !PaivaAnnettuEsimerkein(*txtLoppu, QStringLiteral("Syötä loppupäivä muodossa ")))
            return;
        // Stays empty when no output button is chosen; tulosta then matches none of its modes and
        // nothing is put out.
        QString tulostus;
        if (optPaperille->value()) {
            tulostus = QStringLiteral("paperi");
        } else if (optLeikepoydalle->value()) {
            tulostus = QStringLiteral("leike");
        } else if (optRuudulle->value()) {
            tulostus = QStringLiteral("ruutu");
            // The modal dialog is out of the way before the report window comes up, but it is
            // unloaded only after the run.
            Hide();
        }
        const QString alku = txtAlku->text();
        const QString loppu = txtLoppu->text();
        if (optKaikkiAsiakkaat->value())
            reka_KaikistaAsiakkaista(alku, loppu, tulostus);
        else if (optYksiAsiakas->value())
            reka_YhdestaAsiakkaasta(txtAsno->text(), alku, loppu, tulostus);
        // Reached also when the run gave up early, for instance because another workstation kept
        // the work files, so the user opens the dialog again to retry.
        forms::Unload(this);
    });
}

void frmResKausi::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
