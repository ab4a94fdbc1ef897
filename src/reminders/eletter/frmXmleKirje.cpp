#include "reminders/eletter/frmXmleKirje.h"

#include "reminders/eletter/laskuekirje.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/tiedostodialogit.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmXmleKirje";

// The password lives for the program run only; the state file never has it.
QString& muistettuSalasana()
{
    static QString s;
    return s;
}

const char* const Sarakeotsikot[14] = {"1: Tuotenumero merkkiä",
                                       "2: tuotreryhmä merkkiä",
                                       "3:Nimike merkkiä",
                                       "4: Määrä merkkiä",
                                       "5: Yksikkö merkkiä",
                                       "6: a-hinta  merkkiä",
                                       "7: yht.euro merkkiä",
                                       "8. ale% merkkiä",
                                       "9: alennus euroa",
                                       "10: veroton euroa merkkiä",
                                       "11: alv% merkkiä",
                                       "12: alv euroa merkkiä",
                                       "13: verollinen rivisumma merkkiä",
                                       "14: kp-tili"};

const QString SarakeVinkki = QStringLiteral(
    "määritää, kuinka leveänä laskun tuoteriveihin ao. kenttä tulostuu, 0=kenttä on suljettu, 10=kenttä tulostuu 10 "
    "merkin mittaisena. Ohjelma lisää automaattisesti kahden avoinna olevan kentän väliin yhden välilyönnin jotta "
    "kentät eivät tulostuisi kiinni toisiinsa");

forms::TextBox* kentta(QWidget* s, const char* nimi, int x, int y, int leveys, int pituus = 0)
{
    forms::TextBox* t = SijoitettuKentta(s, QString::fromLatin1(nimi), x, y, leveys);
    if (pituus > 0)
        t->setMaxLength(pituus);
    return t;
}

forms::Label* seloste(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    return SijoitettuSeloste(s, QString::fromLatin1(nimi), teksti, x, y, leveys);
}

forms::OptionButton* vaihtoehto(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* o = new forms::OptionButton(s, QString::fromLatin1(nimi));
    o->setCaption(teksti);
    o->move(x, y, leveys, 285);
    return o;
}

forms::Frame* kehys(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys, int korkeus)
{
    auto* f = new forms::Frame(s, QString::fromLatin1(nimi));
    f->setCaption(teksti);
    f->move(x, y, leveys, korkeus);
    return f;
}

} // namespace

frmXmleKirje::frmXmleKirje() : Form(QStringLiteral("frmXmleKirje"))
{
    setCaption(QStringLiteral("Tulostetaan laskut eKirje-muotoon"));
    setClientSize(12000, 9600);

    // Range, file and the header record.
    lblEkaLsno = seloste(this, "lblEkaLsno", QStringLiteral("alkaen laskunnumerosta"), 120, 120, 2400);
    txtEkaLsno = kentta(this, "txtEkaLsno", 2600, 120, 1300);
    lblVikaLsno = seloste(this, "lblVikaLsno", QStringLiteral("päättyen laskunnumeroon"), 120, 500, 2400);
    txtVikaLsno = kentta(this, "txtVikaLsno", 2600, 500, 1300);
    lblTiedosto = seloste(this, "lblTiedosto", QStringLiteral("Tiedosto"), 120, 880, 2400);
    txtTiedosto = kentta(this, "txtTiedosto", 2600, 880, 3400);
    lblAsiakastunnus = seloste(this, "lblAsiakastunnus", QStringLiteral("Asiakastunnus"), 120, 1260, 2400);
    txtAsiakastunnus = kentta(this, "txtAsiakastunnus", 2600, 1260, 1300, 6);
    lblSalasana = seloste(this, "lblSalasana", QStringLiteral("Salasana"), 120, 1640, 2400);
    txtSalasana = kentta(this, "txtSalasana", 2600, 1640, 1300, 4);
    lblPalvelutoimenpiteet =
        seloste(this, "lblPalvelutoimenpiteet", QStringLiteral("Palvelutoimenpiteet"), 120, 2020, 2400);
    txtPalvelutoimenpiteet = kentta(this, "txtPalvelutoimenpiteet", 2600, 2020, 500, 1);
    lblKirjeluokka = seloste(this, "lblKirjeluokka", QStringLiteral("Kirjeluokka"), 120, 2400, 2400);
    txtKirjeluokka = kentta(this, "txtKirjeluokka", 2600, 2400, 500, 1);
    lblYhteystiedot = seloste(this, "lblYhteystiedot", QStringLiteral("Yhteystiedot"), 120, 2780, 2400);
    txtYhteystiedot = kentta(this, "txtYhteystiedot", 2600, 2780, 3400, 40);
    lblLomakePohja = seloste(this, "lblLomakePohja", QStringLiteral("Lomakepohja"), 120, 3160, 2400);
    txtLomakePohja = kentta(this, "txtLomakePohja", 2600, 3160, 1300, 8);
    lblSahkoposti = seloste(this, "lblSahkoposti", QStringLiteral("Sähköposti"), 120, 3540, 2400);
    txtSahkoposti = kentta(this, "txtSahkoposti", 2600, 3540, 3400, 30);
    lblWWW = seloste(this, "lblWWW", QStringLiteral("WWW"), 120, 3920, 2400);
    txtWWW = kentta(this, "txtWWW", 2600, 3920, 3400, 30);

    // The row columns.
    for (int i = 1; i <= 14; ++i) {
        const int y = 120 + (i - 1) * 330;
        auto* l = lblTuoteSaranLeveys.create(i, this);
        l->setCaption(QString::fromUtf8(Sarakeotsikot[i - 1]));
        l->move(6300, y + 30, 3300, 285);
        txtTuoteSaranLeveys.create(i, this)->move(9700, y, 700, KentanKorkeus);
    }
    lblSaratYhtSeloste = seloste(this, "lblSaratYhtSeloste", QStringLiteral("Tuoterivin leveys yhteensä"), 6300,
                                 4780, 3300);
    lblSaratYht = new forms::Label(this, QStringLiteral("lblSaratYht"));
    lblSaratYht->move(9700, 4810, 700, 285);
    lblMerkkitiheys = new forms::Label(this, QStringLiteral("lblMerkkitiheys"));
    lblMerkkitiheys->setWordWrap(true);
    lblMerkkitiheys->setCaption(
        QStringLiteral("Tuoterivin merkkitiheys määräytyy tuoterivin leveyden mukaan, leveyden ollessa enintään ")
        + QStringLiteral("78 merkkiä: tuoteriviä ei kavenneta, tulostuu normaalilla 10 merkkiä/tuumalla tiheydellä")
        + QStringLiteral(", 94 merkkiä: 12 merkkiä tuumalle, 118 merkkiä: 15 merkkiä tuumalle, ")
        + QStringLiteral("145 merkkiä (maksimileveys): 18 merkkiä tuumalle (tuloste on jo pientä tihrua)"));
    lblMerkkitiheys->move(6300, 5160, 5580, 1100);

    // The payment part's free lines.
    fraPst = kehys(this, "fraPst", QStringLiteral("Tilisiirto-osaan tulostuva vapaamuotionen lisäseliteteksti"), 120,
                   4340, 6000, 2760);
    for (int i = 0; i <= 6; ++i) {
        forms::TextBox* t = txtPst.create(i, fraPst);
        t->move(120, 300 + i * 340, 5760, KentanKorkeus);
        t->setMaxLength(32);
    }
    chkEiViivakoodia = new forms::CheckBox(this, QStringLiteral("chkEiViivakoodia"));
    chkEiViivakoodia->setCaption(QStringLiteral("ei tulosteta pankkiviivakoodia laskuun"));
    chkEiViivakoodia->move(120, 7160, 6000, 285);

    fraMerkisto = kehys(this, "fraMerkisto", QStringLiteral("Merkistö"), 6300, 6300, 2700, 1300);
    optASCII = vaihtoehto(fraMerkisto, "optASCII", QStringLiteral("ASCII (PC-koodisivu 850)"), 120, 280, 2500);
    optEBCDIC = vaihtoehto(fraMerkisto, "optEBCDIC", QStringLiteral("EBCDIC"), 120, 600, 2500);
    optISO8559 = vaihtoehto(fraMerkisto, "optISO8559", QStringLiteral("ISO 8559-1"), 120, 920, 2500);

    fraJalkeen = kehys(this, "fraJalkeen", QStringLiteral("Kun tiedosto on muodostettu,"), 9100, 6300, 2780, 1880);
    optMuistio = vaihtoehto(fraJalkeen, "optMuistio", QStringLiteral("avaa Muistiossa"), 120, 280, 2500);
    optSuorita = vaihtoehto(fraJalkeen, "optSuorita", QStringLiteral("suorita komento"), 120, 600, 2500);
    txtKomento = kentta(fraJalkeen, "txtKomento", 360, 900, 1400);
    cmdValitseKomento = new forms::CommandButton(fraJalkeen, QStringLiteral("cmdValitseKomento"));
    cmdValitseKomento->setCaption(QStringLiteral("&Valitse..."));
    cmdValitseKomento->move(1800, 880, 900, 360);
    optEiToimenpiteita =
        vaihtoehto(fraJalkeen, "optEiToimenpiteita", QStringLiteral("ei tehdä muita toimenpiteitä"), 120, 1400, 2600);

    fraVinkki = kehys(this, "fraVinkki", QStringLiteral("Vinkki:"), 120, 7600, 8880, 1300);
    lblAlaohje = new forms::Label(fraVinkki, QStringLiteral("lblAlaohje"));
    lblAlaohje->setWordWrap(true);
    lblAlaohje->move(120, 280, 8640, 960);

    cmdOK = OKPainike(this);
    cmdOK->move(9200, 8400, 1300, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(10580, 8400, 1300, 420);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    // Design values, in force until the first save.
    txtLomakePohja->setText(QStringLiteral("EPL89816"));
    optASCII->setValue(true);
    optMuistio->setValue(true);

    const std::pair<forms::Control*, const char*> vinkit[] = {
        {txtTiedosto, "Mille nimelle eKirjetiedosto tallennetaan, esim C:\\EKIRJE\\POSTIA.EPL"},
        {txtAsiakastunnus, "saadaan allekirjoitettaessa eKirjesopimus Postin kanssa. EPL1 tietueen positio 5-10"},
        {txtSalasana, "Posti/Atkos antaa asiakastunnuksen vastuuhenkilölle. EPL1 tietueen positio 11:14"},
        {txtPalvelutoimenpiteet,
         "T=testitulostus; J=tiedonsiirtotesti, ei tulostusta; tyhjä=normaali tuotantoaineisto; 0=normaali "
         "tuotantoaineisto; E=erikoistyö. EPL1 tietueen positio 16"},
        {txtKirjeluokka,
         "1=1.luokka; 2=2. luokka; 3=kirjatu kirje; 4=saantitodistuksellinen kirje. EPL1 tietueen positio 20"},
        {txtYhteystiedot,
         "lähettäjä/puhelinnumero/fax numero. Testauksen kannalta erittäin tärkeä. EPL1 tietueen positio 41:80"},
        {txtLomakePohja, "Lomakepohja AINA EPL89816 (tai siitä johdettu yrityksen oma pohja, esim EPL53002)"},
        {txtSahkoposti, "Laskun alaosaan myyjän yhteystietoihin tulostuva yhteystieto, esim sähköposti"},
        {txtWWW, "Laskun alaosaan myyjän yhteystietoihin tulostuva yhteystieto, esim www-osoite"},
        {optASCII, "tallennettavan ekirjetiedoston merkistö on ASCII (PC-koodisivu 850) (Dos ääkköset)"},
        {optISO8559, "tallennettavan ekirjetiedoston merkistö on ISO 8559-1 (windows ääkköset)"},
        {optMuistio,
         "Kun eKirjetiedosto on tallennettu, se avataan muistiossa lähempää tarkastelua varten (esim. testauksen "
         "ajan)"},
        {optSuorita, "Kun ekirjetiedosto on tallennettu, suoritetaan komento (esim. siirto-ohjelman käynnistäminen)"},
        {optEiToimenpiteita, "Kun eKirjetiedosto on tallennettu, ei käynnistetä muistiota/muuta ohjelmaa"},
        {txtKomento, "Siirto-ohjelman käynnistyskäsky, esim c:\\ekirje\\isis.exe"},
        {txtEkaLsno, "ensimmäinen tallennettava lasku nro"},
        {txtVikaLsno, "viimeinen tallennettava lasku nro"},
    };
    for (const auto& [ohjain, vinkki] : vinkit) {
        const QString t = QString::fromUtf8(vinkki);
        ohjain->GotFocus.connect([this, t] { alaohje(t); });
    }
    for (int i = 1; i <= 14; ++i) {
        txtTuoteSaranLeveys(i)->GotFocus.connect([this] { alaohje(SarakeVinkki); });
        txtTuoteSaranLeveys(i)->Change.connect([this] { laskeSaratYht(); });
    }
    laskeSaratYht();

    cmdOK->Click.connect(this, &frmXmleKirje::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmXmleKirje::cmdPeruuta_Click);
    cmdValitseKomento->Click.connect(this, &frmXmleKirje::cmdValitseKomento_Click);
}

void frmXmleKirje::alaohje(const QString& teksti)
{
    lblAlaohje->setCaption(teksti);
}

void frmXmleKirje::laskeSaratYht()
{
    std::array<int, 14> l{};
    for (int i = 0; i < 14; ++i)
        l[i] = fe_SarakkeenLeveys(txtTuoteSaranLeveys(i + 1)->text());
    lblSaratYht->setCaption(QString::number(fe_LaskunSaratYht(l)));
}

void frmXmleKirje::Form_Load()
{
    suojattu(4065, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        se_LueOletustekstit(fe_eKirjeAsetustiedosto(), *this);
        // A password line of an older state file is not taken.
        txtSalasana->setText(muistettuSalasana());
        laskeSaratYht();
    });
}

void frmXmleKirje::cmdOK_Click()
{
    suojattu(4, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        muistettuSalasana() = txtSalasana->text();
        if (AjaLaskueKirje(*this) == Ajotulos::Valmis)
            forms::Unload(this);
    });
}

void frmXmleKirje::cmdPeruuta_Click()
{
    Peruttu = -1;
    forms::Unload(this);
}

void frmXmleKirje::cmdValitseKomento_Click()
{
    suojattu(4, Moduuli, "cmdValitseKomento_Click", OsoitinPalautetaan, [this] {
        const QString valittu = fe_AvaaTiedosto(*CommonDialog1, QStringLiteral("/"),
                                                QStringLiteral("Valitse suoritettava komento"), QString(),
                                                QStringLiteral("Ohjelmat|*"));
        if (!valittu.isEmpty())
            txtKomento->setText(valittu);
    });
}

void NaytaXmleKirjeNyt()
{
    suojattu(4, Moduuli, "NaytaXmleKirje", OsoitinPalautetaan, [] { forms::get<frmXmleKirje>().Show(forms::vbModal); });
}

void se_KytkeXmleKirje()
{
    NaytaXmleKirje.aseta(&NaytaXmleKirjeNyt);
}

} // namespace kolvek
