#include "reminders/eletter/frmKarhueKirje.h"

#include "platform/forms/screen.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"

#include <array>
#include <cmath>

namespace kolvek {

namespace {

const char* const Lomake = "frmKarhueKirje";
constexpr int Rivinpituus = 94;

// The password stays with the program run, never in the state file.
QString& muistettuSalasana()
{
    static QString salasana;
    return salasana;
}

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("karhuekirje.oma");
}

struct Leveys {
    const char* seloste;
    const char* oletus;
};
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

const QString Leveysohje = QStringLiteral(
    "määritää, kuinka leveänä laskun tuoteriveihin ao. kenttä tulostuu, 0=kenttä on suljettu, 10=kenttä tulostuu "
    "10 merkin mittaisena. Ohjelma lisää automaattisesti kahden avoinna olevan kentän väliin yhden välilyönnin jotta "
    "kentät eivät tulostuisi kiinni toisiinsa");

int leveys(const forms::TextBox& t)
{
    const long w = std::lround(fe_yleisval(t.text()));
    return w > 0 ? int(w) : 0;
}

} // namespace

frmKarhueKirje::frmKarhueKirje() : Form(QStringLiteral("frmKarhueKirje"))
{
    setCaption(QStringLiteral("Tulostetaan maksumuistutukset eKirje-muotoon (rakenteilla oleva ominaisuus)"));
    setClientSize(12600, 9000);
    const int sx = 120, kx = 2400, kw = 3600;
    int y = 120;
    const auto kentta = [&](const QString& nimi, const QString& seloste, int pituus, const QString& oletus) {
        SijoitettuSeloste(this, QStringLiteral("lbl") + nimi.mid(3), seloste, sx, y, kx - sx - 60);
        auto* t = SijoitettuKentta(this, nimi, kx, y, kw);
        if (pituus > 0)
            t->setMaxLength(pituus);
        t->setText(oletus);
        y += 375;
        return t;
    };
    txtTiedosto = kentta(QStringLiteral("txtTiedosto"), QStringLiteral("&Tiedosto:"), 0,
                         QStringLiteral("C:\\EKIRJE\\TESTI.EPL"));
    txtAsiakastunnus = kentta(QStringLiteral("txtAsiakastunnus"), QStringLiteral("&Asiakastunnus:"), 6, {});
    txtSalasana = kentta(QStringLiteral("txtSalasana"), QStringLiteral("&Salasana:"), 4, {});
    txtPalvelutoimenpiteet = kentta(QStringLiteral("txtPalvelutoimenpiteet"), QStringLiteral("Pa&lvelutoimenpiteet:"), 1,
                                    QStringLiteral("T"));
    txtKirjeluokka = kentta(QStringLiteral("txtKirjeluokka"), QStringLiteral("&Kirjeluokka:"), 1, QStringLiteral("1"));
    txtYhteystiedot = kentta(QStringLiteral("txtYhteystiedot"), QStringLiteral("&Yhteystiedot:"), 40, {});
    txtLomakePohja = kentta(QStringLiteral("txtLomakePohja"), QStringLiteral("L&omakepohja:"), 8,
                            QStringLiteral("EPL8DEFF"));
    txtSahkoposti = kentta(QStringLiteral("txtSahkoposti"), QStringLiteral("Sähkö&posti:"), 30, {});
    txtWWW = kentta(QStringLiteral("txtWWW"), QStringLiteral("&WWW:"), 30, {});
    txtLisatieto = kentta(QStringLiteral("txtLisatieto"), QStringLiteral("Lisä&tieto:"), 30, {});

    fraLeveydet = new forms::Frame(this, QStringLiteral("fraLeveydet"));
    fraLeveydet->setCaption(QStringLiteral("laskurivien kenttien leveydet"));
    fraLeveydet->move(6240, 60, 3000, 4500);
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

    fraMerkisto = new forms::Frame(this, QStringLiteral("fraMerkisto"));
    fraMerkisto->setCaption(QStringLiteral("Merkistö"));
    fraMerkisto->move(9360, 60, 3120, 1320);
    const auto optio = [](forms::Frame* f, const QString& nimi, const QString& teksti, int oy) {
        auto* o = new forms::OptionButton(f, nimi);
        o->setCaption(teksti);
        o->move(120, oy, 2880, 300);
        return o;
    };
    optASCII = optio(fraMerkisto, QStringLiteral("optASCII"), QStringLiteral("ASCII (PC-koodisivu 850)"), 300);
    optEBCDIC = optio(fraMerkisto, QStringLiteral("optEBCDIC"), QStringLiteral("EBCDIC"), 630);
    optISO8559 = optio(fraMerkisto, QStringLiteral("optISO8559"), QStringLiteral("ISO 8559-1"), 960);
    optASCII->setValue(true);

    fraJalkeen = new forms::Frame(this, QStringLiteral("fraJalkeen"));
    fraJalkeen->setCaption(QStringLiteral("Tiedoston tallennuksen jälkeen"));
    fraJalkeen->move(9360, 1440, 3120, 2040);
    optMuistio = optio(fraJalkeen, QStringLiteral("optMuistio"), QStringLiteral("avaa Muistiossa"), 300);
    optSuorita = optio(fraJalkeen, QStringLiteral("optSuorita"), QStringLiteral("suorita komento"), 630);
    optEiToimenpiteita =
        optio(fraJalkeen, QStringLiteral("optEiToimenpiteita"), QStringLiteral("ei tehdä muita toimenpiteitä"), 960);
    optMuistio->setValue(true);
    txtKomento = SijoitettuKentta(fraJalkeen, QStringLiteral("txtKomento"), 120, 1320, 1800);
    cmdValitseKomento = new forms::CommandButton(fraJalkeen, QStringLiteral("cmdValitseKomento"));
    cmdValitseKomento->setCaption(QStringLiteral("&Valitse..."));
    cmdValitseKomento->move(2000, 1290, 1000, 375);

    y = 4680;
    lblPerintateksti = SijoitettuSeloste(this, QStringLiteral("lblPerintateksti"),
                                         QStringLiteral("Per&intäkirjeen tekstirivit:"), sx, y, 4000);
    y += 300;
    for (int i = 0; i <= 8; ++i) {
        auto* t = txtPerintateksti.create(i, this);
        t->move(sx, y + i * 330, 9120, KentanKorkeus);
        t->setMaxLength(Rivinpituus);
        t->setText(Perintatekstit[size_t(i)]);
    }
    txtYhteenveto = new forms::TextBox(this, QStringLiteral("txtYhteenveto"));
    txtYhteenveto->setMultiLine(true);
    txtYhteenveto->move(9360, 3600, 3120, 2000);
    cmdKarhua = new forms::CommandButton(this, QStringLiteral("cmdKarhua"));
    cmdKarhua->setCaption(QStringLiteral("&Karhua"));
    cmdKarhua->move(9360, 5760, 1500, 420);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->move(10980, 5760, 1500, 420);
    cmdPeruuta->setCancel(true);

    fraVinkki = new forms::Frame(this, QStringLiteral("fraVinkki"));
    fraVinkki->setCaption(QStringLiteral("Vinkki:"));
    fraVinkki->move(sx, 8040, 12360, 900);
    lblAlaohje = new forms::Label(fraVinkki, QStringLiteral("lblAlaohje"));
    lblAlaohje->setWordWrap(true);
    lblAlaohje->move(120, 240, 12120, 600);

    const std::initializer_list<std::pair<forms::Control*, QString>> ohjeet = {
        {txtTiedosto, QStringLiteral("Mille nimelle eKirjetiedosto tallennetaan, esim C:\\EKIRJE\\POSTIA.EPL")},
        {txtAsiakastunnus,
         QStringLiteral("saadaan allekirjoitettaessa eKirjesopimus Postin kanssa. EPL1 tietueen positio 5-10")},
        {txtSalasana,
         QStringLiteral("Posti/Atkos antaa asiakastunnuksen vastuuhenkilölle. EPL1 tietueen positio 11:14")},
        {txtPalvelutoimenpiteet,
         QStringLiteral("T=testitulostus; J=tiedonsiirtotesti, ei tulostusta; tyhjä=normaali tuotantoaineisto; "
                        "0=normaali tuotantoaineisto; E=erikoistyö. EPL1 tietueen positio 16")},
        {txtKirjeluokka, QStringLiteral("1=1.luokka; 2=2. luokka; 3=kirjatu kirje; 4=saantitodistuksellinen kirje. "
                                        "EPL1 tietueen positio 20")},
        {txtYhteystiedot, QStringLiteral("lähettäjä/puhelinnumero/fax numero. Testauksen kannalta erittäin tärkeä. "
                                         "EPL1 tietueen positio 41:80")},
        {txtLomakePohja, QStringLiteral("Lomakepohja AINA EPL89816")},
        {txtSahkoposti,
         QStringLiteral("Laskun alaosaan myyjän yhteystietoihin tulostuva yhteystieto, esim sähköposti")},
        {txtWWW, QStringLiteral("Laskun alaosaan myyjän yhteystietoihin tulostuva yhteystieto, esim www-osoite")},
        {txtLisatieto, QStringLiteral("Laskun alaosan yhteystietoihin tulostuva yhteystieto")},
        {optASCII, QStringLiteral("tallennettavan ekirjetiedoston merkistö on ASCII (PC-koodisivu 850) (Dos ääkköset)")},
        {optISO8559, QStringLiteral("tallennettavan ekirjetiedoston merkistö on ISO 8559-1 (windows ääkköset)")},
        {optMuistio, QStringLiteral("Kun eKirjetiedosto on tallennettu, se avataan muistiossa lähempää tarkastelua "
                                    "varten (esim. testauksen ajan)")},
        {optSuorita, QStringLiteral("Kun ekirjetiedosto on tallennettu, suoritetaan komento (esim. siirto-ohjelman "
                                    "käynnistäminen)")},
        {optEiToimenpiteita,
         QStringLiteral("Kun eKirjetiedosto on tallennettu, ei käynnistetä muistiota/muuta ohjelmaa")},
        {txtKomento, QStringLiteral("Siirto-ohjelman käynnistyskäsky, esim c:\\ekirje\\isis.exe")},
    };
    for (const auto& [ohjattava, teksti] : ohjeet) {
        const QString t = teksti;
        ohjattava->GotFocus += [this, t] { alaohje(t); };
    }
    txtTuoteSaranLeveys.onEach([this](forms::TextBox& t, int) {
        t.GotFocus += [this] { alaohje(Leveysohje); };
        t.Change += [this] { txtTuoteSaranLeveys_Change(); };
    });
    txtPerintateksti.onEach([this](forms::TextBox& t, int i) { t.Change += [this, i] { txtPerintateksti_Change(i); }; });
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
        se_LueOletustekstit(tilatiedosto(), *this);
        // An older file's password line is not used.
        txtSalasana->setText(muistettuSalasana());
        txtTuoteSaranLeveys_Change();
    });
}

void frmKarhueKirje::alaohje(const QString& teksti)
{
    lblAlaohje->setCaption(teksti);
}

void frmKarhueKirje::txtTuoteSaranLeveys_Change()
{
    int summa = 0;
    for (int i = 1; i <= 9; ++i)
        summa += leveys(*txtTuoteSaranLeveys(i));
    lblSaratYht->setCaption(QString::number(summa));
}

void frmKarhueKirje::txtPerintateksti_Change(int index)
{
    alaohje(QStringLiteral("Rivin pituus ") + QString::number(txtPerintateksti(index)->text().size())
            + QStringLiteral("/") + QString::number(Rivinpituus));
}

KarhueKirjeAsetukset frmKarhueKirje::asetukset() const
{
    KarhueKirjeAsetukset a;
    a.tiedosto = txtTiedosto->text();
    a.asiakastunnus = txtAsiakastunnus->text();
    a.salasana = txtSalasana->text();
    a.palvelutoimenpiteet = txtPalvelutoimenpiteet->text();
    a.kirjeluokka = txtKirjeluokka->text();
    a.yhteystiedot = txtYhteystiedot->text();
    a.lomakepohja = txtLomakePohja->text();
    a.sahkoposti = txtSahkoposti->text();
    a.www = txtWWW->text();
    a.lisatieto = txtLisatieto->text();
    for (int i = 1; i <= 9; ++i)
        a.leveydet[size_t(i - 1)] = leveys(*txtTuoteSaranLeveys(i));
    for (int i = 0; i <= 8; ++i)
        a.tekstit[size_t(i)] = txtPerintateksti(i)->text();
    a.merkisto = optASCII->value()    ? KarhueKirjeAsetukset::Ascii
                 : optEBCDIC->value() ? KarhueKirjeAsetukset::Ebcdic
                                      : KarhueKirjeAsetukset::Iso;
    a.jalkeen = optMuistio->value()   ? KarhueKirjeAsetukset::Muistio
                : optSuorita->value() ? KarhueKirjeAsetukset::Suorita
                                      : KarhueKirjeAsetukset::EiToimenpiteita;
    a.komento = txtKomento->text();
    return a;
}

void frmKarhueKirje::cmdKarhua_Click()
{
    suojattu(5499, Lomake, "cmdKarhua_Click", OsoitinPalautetaan, [this] {
        muistettuSalasana() = txtSalasana->text();
        txtSalasana->setText(QString());
        se_TallennaOletustekstit(tilatiedosto(), *this);
        txtSalasana->setText(muistettuSalasana());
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
