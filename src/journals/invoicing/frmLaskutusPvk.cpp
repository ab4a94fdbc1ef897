/*
 * Builds the invoicing journal dialog in code, fills it on activation and passes its button and
 * focus events to the handlers shared by the journal dialogs. The rows at the top and bottom come
 * from helpers shared with the other invoicing journal dialogs, and the constructor keeps the
 * pointers they return. Activation loads the saved state and remembers the voucher number proposed
 * then. Accepting brings that number up to date before the state is written.
 */
#include "journals/invoicing/frmLaskutusPvk.h"

#include "journals/database/pvkdialogi.h"
#include "journals/invoicing/laskupvkkentat.h"
#include "journals/invoicing/laskutuspaivakirja.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

constexpr int Leveys = 8400;
constexpr int RivinVali = 375;
constexpr int TaulukonAlku = 1500;

// Makes one posting method button inside the frame. The buttons differ only in name, caption and
// height, and the callers place them 360 apart.
forms::OptionButton* tapa(forms::Frame* kehys, const char* nimi, const QString& teksti, int y)
{
    auto* o = new forms::OptionButton(kehys, QString::fromLatin1(nimi));
    o->setCaption(teksti);
    o->move(150, y, 2550, 285);
    return o;
}

} // namespace

// The path is put together at each call, so it follows the YritysKansio in force at that moment.
QString fe_LaskutusPvkTiedosto()
{
    return YritysKansio + QStringLiteral("laskupvk.oma");
}

frmLaskutusPvk::frmLaskutusPvk() : Form(QStringLiteral("frmLaskutusPvk"))
{
    setCaption(QStringLiteral("Laskutuspäiväkirja"));
    setClientSize(Leveys, 5820);

    const LaskuPvkYlarivit ylarivit = LuoLaskuPvkYlarivit(this);
    txtAlkaen = ylarivit.alkaen;
    txtPaattyen = ylarivit.paattyen;
    txtEkaTosno = ylarivit.ekaTosno;
    txtTositelaji = ylarivit.tositelaji;

    SijoitettuSeloste(this, QStringLiteral("lblAMN"), QStringLiteral("myyntitili (netto, AMN)"), 1500, 1140, 2000);
    SijoitettuSeloste(this, QStringLiteral("lblMA"), QStringLiteral("myynnin ALV-tili (MA)"), 3600, 1140, 2000);
    // Row i lies at 1500 + i * 375, so the last one (i = 5) is at 3375. Labels sit 60 lower than
    // the boxes beside them. VAT accounts exist only for rows 0 to 3, because the last two are the
    // zero rate and tax-free sales: txtMAtili has no index 4 or 5.
    for (int i = 0; i < 6; ++i) {
        const int y = TaulukonAlku + i * RivinVali;
        forms::Label* l = Label8.create(i, this);
        l->move(240, y + 60, 1200, 255);
        txtAMNtili.create(i, this)->move(1500, y, 1500, KentanKorkeus);
        if (i < 4)
            txtMAtili.create(i, this)->move(3600, y, 1500, KentanKorkeus);
    }
    // These two captions are fixed. Those of rows 0 to 3 depend on the basic settings and are set
    // in Form_Activate.
    Label8(4)->setCaption(QStringLiteral("0"));
    Label8(5)->setCaption(QStringLiteral("veroton"));

    // The rows below the table are placed from its end: 1500 + 6 * 375 + 120 = 3870 for the
    // accounts, and 540 more, 4410, for the path. Another table row moves them down by itself, but
    // the client height of 5820 is a fixed number.
    const int tilit = TaulukonAlku + 6 * RivinVali + 120;
    SijoitettuSeloste(this, QStringLiteral("lblMyyntisaamistili"), QStringLiteral("Myyntisaamiset -tili"), 240, tilit,
                      1900);
    txtMyyntisaamistili = SijoitettuKentta(this, QStringLiteral("txtMyyntisaamistili"), 2150, tilit, 1100);
    SijoitettuSeloste(this, QStringLiteral("lblKateismyyntitili"), QStringLiteral("Käteismyynti-tili"), 3600, tilit,
                      1700);
    txtKateismyyntitili = SijoitettuKentta(this, QStringLiteral("txtKateismyyntitili"), 5300, tilit, 1100);

    fraTapa = new forms::Frame(this, QStringLiteral("fraTapa"));
    fraTapa->setCaption(QStringLiteral("Kirjaustapa"));
    fraTapa->move(5520, 1140, 2760, 2220);
    optTapaALVlaskukohtaisesti = tapa(fraTapa, "optTapaALVlaskukohtaisesti", QStringLiteral("laskukohtainen alv"), 300);
    optTapaALVkontta = tapa(fraTapa, "optTapaALVkontta", QStringLiteral("ensin laskut, sitten alv:t"), 660);
    optTapaTuoteriveittain = tapa(fraTapa, "optTapaTuoteriveittain", QStringLiteral("tuoteriveittäin"), 1020);
    optTapaTileittainLaskukohtaisesti =
        tapa(fraTapa, "optTapaTileittainLaskukohtaisesti", QStringLiteral("tileittäin laskukohtaisesti"), 1380);
    // Set 300 further in than the method buttons and below the last of them, still within the
    // frame's width: 450 + 2300 = 2750 of 2760.
    chkKustp = new forms::CheckBox(fraTapa, QStringLiteral("chkKustp"));
    chkKustp->setCaption(QStringLiteral("ryhmä = kust.p."));
    chkKustp->move(450, 1770, 2300, 285);

    const int polku = tilit + 540;
    const LaskuPvkAlarivit alarivit = LuoLaskuPvkAlarivit(this, polku, Leveys);
    txtPolku = alarivit.polku;
    cmdOK = alarivit.ok;
    cmdPeruuta = alarivit.peruuta;

    txtAlkaen->LostFocus.connect(this, &frmLaskutusPvk::txtAlkaen_LostFocus);
    txtPaattyen->LostFocus.connect(this, &frmLaskutusPvk::txtPaattyen_LostFocus);
    cmdOK->Click.connect(this, &frmLaskutusPvk::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmLaskutusPvk::cmdPeruuta_Click);
}

// The rate captions are read anew at each activation: a KANTA1 of 24 gives "1:  24%" on label 0.
// The default cash-sale account is put in before the settings file is read, so that a saved
// account can replace it and not the other way round.
void frmLaskutusPvk::Form_Activate()
{
    for (int k = 1; k <= 4; ++k)
        Label8(k - 1)->setCaption(QString::number(k) + QStringLiteral(":  ")
                                  + Perustieto(QStringLiteral("KANTA") + QString::number(k)) + u'%');
    txtKateismyyntitili->setText(QStringLiteral("1700"));
    LueLaskuPvkDialogi(*this, *txtPolku, fe_LaskutusPvkTiedosto());
    // Must come after the state has been read, since the proposal is the number the user first
    // sees. A later edit in the box does not change it.
    EhdotettuLaskuPvkTosite = txtEkaTosno->text();
}

frmLaskutusPvk::~frmLaskutusPvk()
{
}

void frmLaskutusPvk::txtAlkaen_LostFocus()
{
    PvkPaivaPoistuu(*txtAlkaen);
}

void frmLaskutusPvk::txtPaattyen_LostFocus()
{
    PvkPaivaPoistuu(*txtPaattyen);
}

// The first function changes the box itself before the state is saved, so the number written to
// the file is also the one the run finds in the control afterwards.
void frmLaskutusPvk::cmdOK_Click()
{
    // The proposal another run has moved on meanwhile is not written back
    // over the number that run wrote. A numbering that cannot be written
    // makes no journal, told here once.
    PvkDialogiOK(*this, *txtAlkaen, *txtPaattyen, fe_LaskutusPvkTiedosto(),
                 [this] { txtEkaTosno->setText(fe_LaskuPvkEnsimmainenTosite(txtEkaTosno->text())); },
                 [] { KerroLaskuPvkNumeroimatta(vb::Err().Description); });
}

void frmLaskutusPvk::cmdPeruuta_Click()
{
    PvkDialogiPeruuta(*this);
}

} // namespace kolvek
