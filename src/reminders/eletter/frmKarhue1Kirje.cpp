#include "reminders/eletter/frmKarhue1Kirje.h"

#include "reminders/eletter/eplpaperille.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/kuori.h"
#include "shell/settings/rsperustiedot.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmKarhue1Kirje";

const char* const Oletustekstit[27] = {
    "Ylläoleva laskunne on reskontratietojemme mukaan erääntynyt",
    "Odotamme suoritusta erääntyneestä laskusta välittömästi.",
    "",
    "Mikäli suorituksennen on jo matkalla tai olette jo maksaneet laskun, huomautus on aiheeton.",
    "",
    "Mikäli tässä maksumuistutuksessa on epäselvyyksiä, pyydämme ottamaan yhteyttä",
    "", "", "",
    "Reskontratietojemme mukaan lasku on erääntynyt.",
    "Odotamme suoritysta erääntyneestä laskusta välittömästi.",
    "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "",
};
const int Leveydet[10] = {0, 4, 9, 11, 11, 11, 6, 9, 12, 21};

forms::CheckBox* valinta(QWidget* sivu, const char* nimi, const char* teksti, int x, int y, int leveys)
{
    auto* c = new forms::CheckBox(sivu, QString::fromUtf8(nimi));
    c->setCaption(QString::fromUtf8(teksti));
    c->move(x, y, leveys, KentanKorkeus);
    return c;
}

forms::OptionButton* vaihtoehto(QWidget* sivu, const char* nimi, const char* teksti, int x, int y, int leveys)
{
    auto* o = new forms::OptionButton(sivu, QString::fromUtf8(nimi));
    o->setCaption(QString::fromUtf8(teksti));
    o->move(x, y, leveys, KentanKorkeus);
    return o;
}

} // namespace

frmKarhue1Kirje::frmKarhue1Kirje() : Form(QStringLiteral("frmKarhue1Kirje")), ek(*this, eKirjeDialogi::Perinta)
{
    setCaption(QStringLiteral("Tulostetaan maksumuistutukset eKirje-muotoon (rakenteilla oleva ominaisuus)"));
    setClientSize(14900, 10600);
    QWidget* s = client();
    auto* fraValinta = new forms::Frame(s, QStringLiteral("fraValinta"));
    fraValinta->setCaption(QStringLiteral("Perittäviksi valitaan "));
    fraValinta->move(120, 60, 4800, 1500);
    optNk = vaihtoehto(fraValinta, "optNk", "Kaikki", 120, 240, 4500);
    optN1 = vaihtoehto(fraValinta, "optN1", "Vain lievemmän perintäkirjeen saajat", 120, 540, 4500);
    optNv = vaihtoehto(fraValinta, "optNv", "Vain viimeisen perintäkirjeen saavat", 120, 840, 4500);
    optNp = vaihtoehto(fraValinta, "optNp", "Vain perintätoimistolle siirtyvät", 120, 1140, 4500);
    optNk->setValue(true);

    chkPerintakertoja = valinta(s, "chkPerintakertoja", "siirrä ", 5100, 120, 900);
    txtPerintakertoja = SijoitettuKentta(s, QStringLiteral("txtPerintakertoja"), 6000, 120, 400);
    txtPerintakertoja->setText(QStringLiteral("2"));
    SijoitettuSeloste(s, QStringLiteral("lblPerintakertoja"), QStringLiteral("kertaa perityt laskut perintätoimistolle"),
                      6480, 120, 3600);
    SijoitettuSeloste(s, QStringLiteral("lblPerintatoimistolle"),
                      QStringLiteral("päivä, jona uhataan siirtää perintätoimistolle "), 5100, 480, 4000);
    txtPerintatoimistolle = SijoitettuKentta(s, QStringLiteral("txtPerintatoimistolle"), 9100, 480, 1200);

    chkLaskusta = valinta(s, "chkLaskusta", "vain laskunumerosta", 5100, 840, 2000);
    txtLaskusta = SijoitettuKentta(s, QStringLiteral("txtLaskusta"), 7100, 840, 1000);
    SijoitettuSeloste(s, QStringLiteral("lblLaskuun"), QStringLiteral("laskunnumeroon"), 8200, 840, 1400);
    txtLaskuun = SijoitettuKentta(s, QStringLiteral("txtLaskuun"), 9600, 840, 1000);
    chkErapaivasta = valinta(s, "chkErapaivasta", "vain eräpäivästä", 5100, 1200, 2000);
    txtErapaivasta = SijoitettuKentta(s, QStringLiteral("txtErapaivasta"), 7100, 1200, 1000);
    SijoitettuSeloste(s, QStringLiteral("lblErapaivaan"), QStringLiteral("eräpäivään"), 8200, 1200, 1400);
    txtErapaivaan = SijoitettuKentta(s, QStringLiteral("txtErapaivaan"), 9600, 1200, 1000);
    chkVainLaskupaiva = valinta(s, "chkVainLaskupaiva", "vain ", 10800, 120, 700);
    txtVainLaskupaiva = SijoitettuKentta(s, QStringLiteral("txtVainLaskupaiva"), 11500, 120, 1000);
    SijoitettuSeloste(s, QStringLiteral("lblVainLaskupaiva"), QStringLiteral("päivänä laskutetut"), 12600, 120, 2200);
    chkEiLaskupaiva = valinta(s, "chkEiLaskupaiva", "ei", 10800, 480, 700);
    txtEiLaskuPaiva = SijoitettuKentta(s, QStringLiteral("txtEiLaskuPaiva"), 11500, 480, 1000);
    SijoitettuSeloste(s, QStringLiteral("lblEiLaskuPaiva"), QStringLiteral("päivänä laskutetuille"), 12600, 480, 2200);
    chkEiOsaSuorituksia =
        valinta(s, "chkEiOsaSuorituksia", "ei peritä, jos maksanut osasuorituksen alle", 10800, 840, 4000);
    txtEiOsaSuorituksia = SijoitettuKentta(s, QStringLiteral("txtEiOsaSuorituksia"), 10800, 1200, 600);
    SijoitettuSeloste(s, QStringLiteral("lblEiOsaSuorituksia"), QStringLiteral("päivää sitten"), 11500, 1200, 1500);

    const char* otsikot[3] = {"Lievemmän per&intäkirjeen tekstirivit:",
                              "Viimeisen perintäkirjeen teksti (ennen perintätoimistolle siirtämistä):",
                              "Vaihtoehtoinen perintäteksti:"};
    for (int ryhma = 0; ryhma < 3; ++ryhma) {
        const int x = 120 + ryhma * 4950;
        auto* otsikko = SijoitettuSeloste(s, QStringLiteral("lblPerintateksti%1").arg(ryhma),
                                          QString::fromUtf8(otsikot[ryhma]), x, 1530, 4800);
        otsikko->move(x, 1530, 4800, 450);
        for (int i = 0; i < 9; ++i) {
            const int n = ryhma * 9 + i;
            txtPerintateksti[n] = new forms::TextBox(s, QStringLiteral("txtPerintateksti"), n);
            txtPerintateksti[n]->move(x, 1980 + i * 315, 4800, KentanKorkeus);
            txtPerintateksti[n]->setMaxLength(94);
            txtPerintateksti[n]->setText(QString::fromUtf8(Oletustekstit[n]));
        }
    }
    chkVaihtoehtoinenPerintateksti =
        valinta(s, "chkVaihtoehtoinenPerintateksti", "Tulosta vaihtoehtoinen perintäteksti perintäkirjeisiin", 120,
                4860, 6000);
    auto* fraLeveydet = new forms::Frame(s, QStringLiteral("fraLeveydet"));
    fraLeveydet->setCaption(QStringLiteral("laskurivien kenttien leveydet"));
    fraLeveydet->move(7200, 7200, 7500, 1950);
    const char* selosteet[10] = {"", "1: p&erintäkerta  merkkiä", "2:laskunro merkkiä", "3:laskun pv  merkkiä",
                                 "4: eräpäivä merkkiä", "5: avoinna euroa merkkiä", "6: ylipv  merkkiä",
                                 "7: korko merkkiä", "8. korko+avoin merkkiä", "9: viitenumero merkkiä"};
    for (int i = 1; i <= 9; ++i) {
        const int x = 120 + ((i - 1) / 5) * 3700;
        const int y = 270 + ((i - 1) % 5) * 330;
        SijoitettuSeloste(fraLeveydet, QStringLiteral("lblTuoteSaranLeveys%1").arg(i), QString::fromUtf8(selosteet[i]),
                          x, y, 2700);
        txtTuoteSaranLeveys[i] = new forms::TextBox(fraLeveydet, QStringLiteral("txtTuoteSaranLeveys"), i);
        txtTuoteSaranLeveys[i]->move(x + 2750, y, 600, KentanKorkeus);
        txtTuoteSaranLeveys[i]->setText(QString::number(Leveydet[i]));
    }

    auto* fraTulostus = new forms::Frame(s, QStringLiteral("fraTulostus"));
    fraTulostus->setCaption(QStringLiteral("Tulostetaan perintäkirjeet"));
    fraTulostus->move(7200, 5700, 3000, 900);
    optEKirjeeksi = vaihtoehto(fraTulostus, "optEKirjeeksi", "eKirjeiksi tiedostoon", 120, 240, 2800);
    optPaperille = vaihtoehto(fraTulostus, "optPaperille", "Paperille", 120, 540, 2800);
    optEKirjeeksi->setValue(true);

    SijoitettuSeloste(s, QStringLiteral("lblPerintatoimistolleTD"),
                      QStringLiteral("Tiedostonimi perintätoimistoon siirrettäville"), 7200, 6780, 3600);
    txtPerintatoimistolleTD = SijoitettuKentta(s, QStringLiteral("txtPerintatoimistolleTD"), 10800, 6780, 3900);
    txtPerintatoimistolleTD->setText(QStringLiteral("c:\\perintatoimistolle.txt"));
    const int ala = ek.asettele(120, 5700) + 120;
    lblGrid = SijoitettuSeloste(s, QStringLiteral("lblGrid"),
                                QStringLiteral("Perittäviksi valittu (napsauta [Testaa] painiketta päivittääksesi listan):"),
                                120, ala, 8000);
    dat = new forms::DataControl(s, QStringLiteral("dat"));
    dat->setVisible(false);
    grid = new forms::DataGrid(s, QStringLiteral("grid"));
    grid->move(120, ala + 300, 13695, 3000);
    grid->setDataSource(dat);

    const char* painikkeet[3] = {"&Testaa", "&Karhua", "&Hae rivitilaan"};
    for (int i = 0; i < 3; ++i) {
        cmdSuorita[i] = new forms::CommandButton(s, QStringLiteral("cmdSuorita"), i);
        cmdSuorita[i]->setCaption(QString::fromUtf8(painikkeet[i]));
        cmdSuorita[i]->move(120 + i * 1500, ala + 3420, 1400, 420);
        cmdSuorita[i]->Click.connect([this, i] { cmdSuorita_Click(i); });
    }
    const char* sarakenapit[3][2] = {
        {"cmdTallennaSarat", "Tallenna sarat"}, {"cmdLueSarat", "Lue sarat"}, {"cmdAvaaSarat", "Avaa sarat"}};
    forms::CommandButton** napit[3] = {&cmdTallennaSarat, &cmdLueSarat, &cmdAvaaSarat};
    for (int i = 0; i < 3; ++i) {
        *napit[i] = new forms::CommandButton(s, QString::fromUtf8(sarakenapit[i][0]));
        (*napit[i])->setCaption(QString::fromUtf8(sarakenapit[i][1]));
        (*napit[i])->move(4800 + i * 1500, ala + 3420, 1400, 420);
        (*napit[i])->Click.connect([this, i] { sarat(i + 1); });
    }
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(13300, ala + 3420, 1400, 420);
    cmdPeruuta->Click.connect([this] {
        Peruttu = -1;
        Hide();
    });

    ek.asetteleVinkki(120, ala + 3960, 14500, 900);
    setClientSize(14900, ala + 4980);

    const std::pair<forms::Control*, const char*> ohjeet[] = {
        {chkLaskusta, "Valitsemalla tämän voit antaa pienimmän ja suurimman laskunnumeron, joista tulostetaan perintäkirjeet"},
        {txtLaskusta, "Pienin laskunnumero, josta tulostetaan perintäkirje"},
        {txtLaskuun, "Suurin laskunnumero, josta tulostetaan perintäkirje"},
        {chkErapaivasta, "Valitsemalla tämän voit määrittää eräpäivävälin, milloin erääntyneille tulostetaan perintäkirjeet"},
        {txtErapaivasta, "Tulostetaan perintäkirje, jos eräpäivä on aikaisintaan tämä"},
        {txtErapaivaan, "Tulostetaan perintäkirje, jos eräpäivä on viimesitään tässä ilmoitettu päivä"},
        {chkVainLaskupaiva, "Tulostetaan perintäkirje, vain tiettynä päivänä laskutetuista laskuista"},
        {txtVainLaskupaiva, "Tulostetaan perintäkirje, jos laskun päivämäärä on tässä oleva päivämäärä"},
        {chkEiLaskupaiva, "Ei tulosteta perintäkirjettä tiettynä päivänä laskutetuista laskuista"},
        {txtEiLaskuPaiva, "Ei tulosteta perintäkirjettä, jos laskun päivä on tämä"},
        {chkEiOsaSuorituksia, "Valitsemalla tämän, voit jättää perintäkirjeet tulostamatta niille, jotka ovat maksaneet "
                              "osasuorituksen laskuun"},
        {txtEiOsaSuorituksia, "Määritä tässä, kuinka monta päivää sitten osasuoritus on pitänyt enintään tulla, jotta ei "
                              "tulosteta perintäkirjettä"},
        {chkPerintakertoja, "Tulostetaan perintäkirje enintään tässä mainittu määrä. Sitten lasku siirretään "
                            "perintätoimistolle"},
        {txtPerintatoimistolle, "Päivämäärä, johon mennessä suoritus tulee olla tilillä, muuten siirretään "
                                "perintätoimistolle"},
        {chkVaihtoehtoinenPerintateksti, "Valitsemalla tämän, kaikkiin perintäkirjeisiin tulostuu teksti kohdasta "
                                         "'vaihtoehtoinen perintäteksti'"},
        {optPaperille, "Tulostetaan perintäkirjeet paperille"},
        {optEKirjeeksi, "Tulostetaan perintäkirjeet eKirjeeksi"},
    };
    for (const auto& [ohjain, teksti] : ohjeet)
        ek.kytkeOhje(*ohjain, QString::fromUtf8(teksti));
    for (int i = 1; i <= 9; ++i)
        ek.kytkeOhje(*txtTuoteSaranLeveys[i],
                     QStringLiteral("määritää, kuinka leveänä laskun tuoteriveihin ao. kenttä tulostuu, 0=kenttä on "
                                    "suljettu, 10=kenttä tulostuu 10 merkin mittaisena. Ohjelma lisää automaattisesti "
                                    "kahden avoinna olevan kentän väliin yhden välilyönnin jotta kentät eivät "
                                    "tulostuisi kiinni toisiinsa"));
    for (forms::TextBox* t : txtPerintateksti)
        ek.kytkeRivinPituus(*t);

    lblGrid->Click.connect([this] { cmdSuorita_Click(0); });
    for (forms::CheckBox* c : {chkLaskusta, chkErapaivasta, chkVainLaskupaiva, chkEiLaskupaiva, chkEiOsaSuorituksia,
                               chkPerintakertoja})
        c->Click.connect([this] { suodattimet(); });
    suodattimet();
}

void frmKarhue1Kirje::suodattimet()
{
    txtPerintakertoja->setEnabled(chkPerintakertoja->value() == 1);
    txtLaskusta->setEnabled(chkLaskusta->value() == 1);
    txtLaskuun->setEnabled(chkLaskusta->value() == 1);
    txtErapaivasta->setEnabled(chkErapaivasta->value() == 1);
    txtErapaivaan->setEnabled(chkErapaivasta->value() == 1);
    txtVainLaskupaiva->setEnabled(chkVainLaskupaiva->value() == 1);
    txtEiLaskuPaiva->setEnabled(chkEiLaskupaiva->value() == 1);
    txtEiOsaSuorituksia->setEnabled(chkEiOsaSuorituksia->value() == 1);
}

void frmKarhue1Kirje::Form_Load()
{
    suojattu(4065, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        ek.lueTila();
        suodattimet();
        dat->setDatabaseName(LaskutusTietokannanPolku);
        cmdSuorita_Click(2);
    });
}

PerintaAsetukset frmKarhue1Kirje::asetukset() const
{
    PerintaAsetukset a;
    a.valinta = optN1->value()   ? PerintaValinta::Lievemmat
                : optNv->value() ? PerintaValinta::Viimeiset
                : optNp->value() ? PerintaValinta::Siirtyvat
                                 : PerintaValinta::Kaikki;
    a.perintakertoja = txtPerintakertoja->text();
    a.laskusta = chkLaskusta->value() == 1;
    a.laskustaNro = txtLaskusta->text();
    a.laskuunNro = txtLaskuun->text();
    a.erapaivasta = chkErapaivasta->value() == 1;
    a.erapaivasta1 = txtErapaivasta->text();
    a.erapaivaan = txtErapaivaan->text();
    a.vainLaskupaiva = chkVainLaskupaiva->value() == 1;
    a.vainLaskupaivaPvm = txtVainLaskupaiva->text();
    a.eiLaskupaiva = chkEiLaskupaiva->value() == 1;
    a.eiLaskupaivaPvm = txtEiLaskuPaiva->text();
    a.eiOsaSuorituksia = chkEiOsaSuorituksia->value() == 1;
    a.eiOsaSuorituksiaPaivia = txtEiOsaSuorituksia->text();
    for (forms::TextBox* t : txtPerintateksti)
        a.tekstit << t->text();
    a.vaihtoehtoinen = chkVaihtoehtoinenPerintateksti->value() == 1;
    a.epl1 = ek.EPL1();
    a.merkisto = ek.merkisto();
    a.lomakepohja = ek.txtLomakePohja->text();
    a.tiedosto = ek.txtTiedosto->text();
    for (int i = 1; i <= 9; ++i)
        a.sarakeleveydet << txtTuoteSaranLeveys[i]->text();
    a.korkoprosentti = RsPerustieto(QStringLiteral("KORKOPROSENTTI"));
    a.sahkoposti = ek.txtSahkoposti->text();
    a.www = ek.txtWWW->text();
    a.lisatieto = ek.txtLisatieto ? ek.txtLisatieto->text() : QString();
    a.raportti = txtPerintatoimistolleTD->text();
    return a;
}

void frmKarhue1Kirje::sarat(int tapa)
{
    const QString polku = YritysKansio + QStringLiteral("karhue1kirjesarat.oma");
    if (tapa == 1)
        se_TallennaGridLeveydet(*this, polku);
    else if (tapa == 2)
        se_LueGridLeveydet(*this, polku);
    else
        se_AvaaGridSarat(*this);
}

void frmKarhue1Kirje::cmdSuorita_Click(int index)
{
    suojattu(5499, Lomake, "cmdSuorita_Click", OsoitinPalautetaan, [&] {
        forms::setMousePointer(forms::vbHourglass);
        ek.tallennaTila();
        const QString d = RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"));
        const PerintaAsetukset a = asetukset();
        dat->setRecordSource(PerintaLahde(a, d));
        dat->Refresh();
        grid->ReBind();
        grid->Refresh();
        sarat(2);
        if (index == 2) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        jet::Recordset rivit = dat->Recordset().Clone();
        KirjoitaPerintakirjeet(rivit, a, d);
        ek.jalkitoimi(a.tiedosto);
        se_AvaaMuistiossa(a.raportti);
        if (optPaperille->value())
            se_EPLPaperille(a.tiedosto, index == 1 ? 0 : 2);
        if (index == 1 &&
            forms::MsgBox(QStringLiteral("Merkitään nämä laskut perityiksi ja siirretään jatkoperintään"),
                          forms::vbYesNo, QStringLiteral("HYVÄKSYTKÖ PERINTÄKIRJEET")) == forms::vbYes) {
            KirjaaPerinta(rivit, PerintaKerrat(a), d);
            dat->Refresh();
            grid->ReBind();
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

void NaytaKarhue1KirjeNyt()
{
    forms::get<frmKarhue1Kirje>().Show(forms::vbModal);
}

void se_KytkePerintakirjeet()
{
    NaytaKarhue1Kirje.aseta(&NaytaKarhue1KirjeNyt);
}

} // namespace kolvek
