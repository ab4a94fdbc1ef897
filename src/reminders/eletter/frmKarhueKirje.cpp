/*
 * Builds the payment reminder dialog and hands what is typed in it to the run that writes the
 * e-letter file. The constructor places the controls with default widths and texts and connects
 * the events, Form_Load then calls lueTila, and an edit of a column width recounts the total.
 * cmdKarhua_Click checks the file, calls tallennaTila, gathers the inputs through asetukset() and
 * shows the returned totals in txtYhteenveto. The dialog stays open after a run. It is opened
 * through a hook that se_KytkeKarhueKirje fills.
 */
#include "reminders/eletter/frmKarhueKirje.h"

#include "platform/forms/screen.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

#include <array>

namespace kolvek {

namespace {

const char* const Lomake = "frmKarhueKirje";
// Length limit of a free text line. The default column widths below add up to the same figure: 4 +
// 9 + 11 + 11 + 11 + 6 + 9 + 12 + 21 = 94.
constexpr int Rivinpituus = 94;

struct Leveys {
    const char* seloste;
    const char* oletus;
};
// In the column order of the letter's rows, the same that rivinSolut in karhuekirje.cpp uses. The
// control arrays count from 1 and this table from 0, so box i takes entry i - 1.
constexpr std::array<Leveys, 9> Leveydet = {{
    {"1: p&erintäkerta  merkkiä", "4"},
    {"2:laskunro merkkiä", "9"},
    {"3:laskun pv  merkkiä", "11"},
    {"4: eräpäivä merkkiä", "11"},
    {"5: avoinna euroa merkkiä", "11"},
    {"6: ylipv  merkkiä", "6"},
    {"7: korko merkkiä", "9"},
    {"8. korko+avoin merkkiä", "12"},
    {"9: viitenumero merkkiä", "21"},
}};

const std::array<QString, 9> Perintatekstit = {
    QStringLiteral("Ylläolevat laskunne olivat reskontratietojemme mukaan erääntyneet."),
    QStringLiteral("Odotamme suoritusta erääntyneistä laskuista välittömästi."),
    QString(),
    QStringLiteral("Mikäli suorituksennen on jo matkalla tai olette jo maksaneet laskun, huomautus on aiheeton."),
    QString(),
    QStringLiteral("Mikäli tässä maksumuistutuksessa on epäselvyyksiä, pyydämme ottamaan yhteyttä"),
    QString(),
    QString(),
    QString(),
};

} // namespace

frmKarhueKirje::frmKarhueKirje()
    : Form(QStringLiteral("frmKarhueKirje")), valinnat(*this, eKirjeDialogi::Muistutus)
{
    setCaption(QStringLiteral("Tulostetaan maksumuistutukset eKirje-muotoon (rakenteilla oleva ominaisuus)"));
    const int alas = valinnat.asettele(120, 120);

    fraLeveydet = new forms::Frame(this, QStringLiteral("fraLeveydet"));
    fraLeveydet->setCaption(QStringLiteral("laskurivien kenttien leveydet"));
    fraLeveydet->move(6600, 60, 3000, 4080);
    for (int i = 1; i <= 9; ++i) {
        auto* l = lblTuoteSaranLeveys.create(i, fraLeveydet);
        l->setCaption(QString::fromUtf8(Leveydet[size_t(i - 1)].seloste));
        l->move(120, 240 + (i - 1) * 375 + 45, 2100, 255);
        auto* t = txtTuoteSaranLeveys.create(i, fraLeveydet);
        t->move(2280, 240 + (i - 1) * 375, 600, KentanKorkeus);
        t->setText(QString::fromLatin1(Leveydet[size_t(i - 1)].oletus));
    }
    lblSaratYht = new forms::Label(fraLeveydet, QStringLiteral("lblSaratYht"));
    lblSaratYht->setAlignment(forms::vbRightJustify);
    lblSaratYht->move(2280, 3680, 600, 255);
    lblMaxLeveys = new forms::Label(fraLeveydet, QStringLiteral("lblMaxLeveys"));
    lblMaxLeveys->setCaption(QStringLiteral("Max leveys 94 merkkiä"));
    lblMaxLeveys->move(120, 3680, 2100, 255);

    int y = alas + 120;
    lblPerintateksti = SijoitettuSeloste(this, QStringLiteral("lblPerintateksti"),
                                         QStringLiteral("Per&intäkirjeen tekstirivit:"), 120, y, 4000);
    y += 300;
    for (int i = 0; i <= 8; ++i) {
        auto* t = txtPerintateksti.create(i, this);
        t->move(120, y + i * 330, 9480, KentanKorkeus);
        t->setMaxLength(Rivinpituus);
        t->setText(Perintatekstit[size_t(i)]);
        valinnat.kytkeRivinPituus(*t);
    }
    txtYhteenveto = new forms::TextBox(this, QStringLiteral("txtYhteenveto"));
    txtYhteenveto->setMultiLine(true);
    txtYhteenveto->move(9720, 120, 3000, 2000);
    cmdKarhua = new forms::CommandButton(this, QStringLiteral("cmdKarhua"));
    cmdKarhua->setCaption(QStringLiteral("&Karhua"));
    cmdKarhua->move(9720, 2280, 1440, 420);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->move(11280, 2280, 1440, 420);
    cmdPeruuta->setCancel(true);
    // Leaves room for nine text rows of 330 each, 2970 in all. The hint area and the client height
    // follow from it, so another text row needs the factor changed here too.
    const int vinkki = y + 9 * 330 + 120;
    valinnat.asetteleVinkki(120, vinkki, 12600, 900);
    setClientSize(12840, vinkki + 1020);

    // Connected after the defaults are in the boxes, so the total is first counted by the explicit
    // call at the end of the constructor.
    txtTuoteSaranLeveys.onEach([this](forms::TextBox& t, int) {
        valinnat.kytkeOhje(t, fe_eKirjeLeveysOhje());
        t.Change += [this] { txtTuoteSaranLeveys_Change(); };
    });
    cmdKarhua->Click += [this] { cmdKarhua_Click(); };
    cmdPeruuta->Click += [this] {
        Peruttu = -1;
        forms::Unload(this);
    };
    txtTuoteSaranLeveys_Change();
}

void frmKarhueKirje::Form_Load()
{
    suojattu(4065, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        valinnat.lueTila();
        // Recounted here because lueTila may have changed the widths since the constructor's
        // count.
        txtTuoteSaranLeveys_Change();
    });
}

void frmKarhueKirje::txtTuoteSaranLeveys_Change()
{
    QStringList leveydet;
    for (int i = 1; i <= 9; ++i)
        leveydet << txtTuoteSaranLeveys(i)->text();
    lblSaratYht->setCaption(QString::number(fe_SaratYhtMuistutus(leveydet)));
}

KarhueKirjeAsetukset frmKarhueKirje::asetukset() const
{
    KarhueKirjeAsetukset a;
    const eKirjeValinnat& v = valinnat;
    a.tiedosto = v.txtTiedosto->text();
    a.asiakastunnus = v.txtAsiakastunnus->text();
    a.salasana = v.txtSalasana->text();
    a.palvelutoimenpiteet = v.txtPalvelutoimenpiteet->text();
    a.kirjeluokka = v.txtKirjeluokka->text();
    a.yhteystiedot = v.txtYhteystiedot->text();
    a.lomakepohja = v.txtLomakePohja->text();
    a.sahkoposti = v.txtSahkoposti->text();
    a.www = v.txtWWW->text();
    a.lisatieto = v.txtLisatieto->text();
    // Boxes 1 to 9 become array places 0 to 8, and fe_SarakeLeveys turns the typed text into the
    // number the run uses.
    for (int i = 1; i <= 9; ++i)
        a.leveydet[size_t(i - 1)] = fe_SarakeLeveys(txtTuoteSaranLeveys(i)->text());
    for (int i = 0; i <= 8; ++i)
        a.tekstit[size_t(i)] = txtPerintateksti(i)->text();
    a.merkisto = v.merkisto();
    // The callback captures this, so the settings must not be used once the dialog is gone.
    // cmdKarhua_Click keeps to that by using them within a single call.
    a.jalkitoimi = [this](const QString& tiedosto) { valinnat.jalkitoimi(tiedosto); };
    return a;
}

void frmKarhueKirje::cmdKarhua_Click()
{
    suojattu(5499, Lomake, "cmdKarhua_Click", OsoitinPalautetaan, [this] {
        // With an unsuitable file nothing is stored and no run starts.
        if (!valinnat.tiedostoKelpaa())
            return;
        valinnat.tallennaTila();
        // The run returns no value when a due date is not a date or nobody is overdue; the earlier
        // summary then stays in the box.
        if (const auto tulos = KarhuaEraantyneeteKirje(asetukset()))
            txtYhteenveto->setText(fe_KarhueYhteenveto(*tulos));
    });
}

void NaytaKarhueKirjeNyt()
{
    forms::get<frmKarhueKirje>().Show(forms::vbModal);
}

void se_KytkeKarhueKirje()
{
    NaytaKarhueKirje.aseta(&NaytaKarhueKirjeNyt);
}

} // namespace kolvek
