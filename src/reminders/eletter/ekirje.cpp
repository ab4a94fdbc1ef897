/*
 * Composes the lines of an eKirje letter file, writes the file and runs the option fields that the
 * invoice, reminder and collection dialogs have in common. The dialog's fields give the EPL1
 * record and the character set, fe_eKirjeAlku builds the opening lines, and kirjoitaTiedosto lets
 * the caller's function write everything into an EplTiedosto. That class needs avaa first, then
 * the lines, then valmis; until valmis succeeds the target file stays as it was. lueTila and
 * tallennaTila carry the fields between runs through a state file for each dialog, while the
 * password goes to EKirjeSalasanat instead.
 */
#include "reminders/eletter/ekirje.h"

#include "einvoicing/common/laskuvali.h"
#include "einvoicing/common/osapuolitiedot.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"
#include "shell/settings/perustiedot.h"

#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <cmath>

namespace kolvek {

// The record is 80 characters with fixed positions: EPL1 at 1-4, customer code 5-10, password
// 11-14, a zero at 15, service action 16, T00 at 17-19, letter class 20, four constant characters
// 21-24, blanks 25-40 and contact text 41-80. Changing one width moves everything after it, and
// the help texts in the dialog quote these positions.
QString fe_EPL1(const QString& asiakastunnus, const QString& salasana, const QString& palvelutoimenpiteet,
                const QString& kirjeluokka, const QString& yhteystiedot)
{
    return QStringLiteral("EPL1") + va(asiakastunnus, 6) + va(salasana, 4) + QStringLiteral("0") +
           va(palvelutoimenpiteet, 1) + QStringLiteral("T00") + va(kirjeluokka, 1) + QStringLiteral("S  0") +
           QString(16, QLatin1Char(' ')) + va(yhteystiedot, 40);
}

// This record is also 80 characters: 6 for the code and country, 8 for the postal code, 3 constant
// characters and 63 blanks.
QString fe_EPLK(const QString& postinumeroJaPaikka)
{
    return QStringLiteral("EPLKFI") + va(Postinumero(postinumeroJaPaikka), 8) + QStringLiteral("100") +
           QString(63, QLatin1Char(' '));
}

QString fe_EPLViivakoodi(const QString& numerot)
{
    return QStringLiteral("EPLB128C854") + numerot;
}

// The control and font characters form the two-character prefix that fe_eKirjeAlku writes as
// literals: '2', '0' and "ABC" give "20ABC".
QString fe_EPLrivi(char ohjaus, char fontti, const QString& teksti)
{
    return QString(QLatin1Char(ohjaus)) + QLatin1Char(fontti) + teksti;
}

// Each of the six letters is replaced by one other character, so column widths hold, and
// everything else passes unchanged. None of the replacements is a letter that a later line looks
// for, so the order of the lines does not matter.
QString fe_EbcdicMerkit(const QString& teksti)
{
    QString t = teksti;
    // ansiChar gives the character whose Windows-1252 byte is the given number. Since
    // EplTiedosto::rivi encodes with that code page, the file receives exactly the byte D0 here.
    t.replace(QChar(0xE5), vb::ansiChar(0xD0)); // å
    t.replace(QChar(0xE4), vb::ansiChar(0xC0)); // ä
    t.replace(QChar(0xF6), vb::ansiChar(0xCE)); // ö
    t.replace(QChar(0xC5), QLatin1Char('['));   // Å
    t.replace(QChar(0xC4), QLatin1Char('{'));   // Ä
    t.replace(QChar(0xD6), QLatin1Char('|'));   // Ö
    return t;
}

// The result is still a string that EplTiedosto::rivi later encodes as Windows-1252. The ISO
// choice therefore needs no conversion, and having no character set chosen gives the same text.
// The converted text has the same length as the original, which lets callers pad first and convert
// afterwards.
QString fe_eKirjeKoodaus(const QString& teksti, eKirjeMerkisto merkisto)
{
    switch (merkisto) {
    case eKirjeMerkisto::Ascii:
        // The conversion drops trailing blanks; the text keeps its length.
        return va(fe_OemKoodiksi(teksti), static_cast<int>(teksti.size()));
    case eKirjeMerkisto::Ebcdic:
        return fe_EbcdicMerkit(teksti);
    case eKirjeMerkisto::Iso8559:
    case eKirjeMerkisto::Ei:
        break;
    }
    return teksti;
}

eKirjeLahettaja fe_eKirjeLahettaja()
{
    eKirjeLahettaja l;
    l.ylaosa1 = Perustieto(QStringLiteral("YLÄOSANTEKSTI1"));
    l.ylaosa2 = Perustieto(QStringLiteral("YLÄOSANTEKSTI2"));
    l.osoite = Perustieto(QStringLiteral("OSOITE"));
    l.paikka = Perustieto(QStringLiteral("PAIKKA"));
    return l;
}

// The recipient block is always five lines: an empty one stands between the street address and the
// postal place, and missing fields print as blanks, so the lines below keep their places. The form
// template line goes in as given, without prefix, padding or conversion.
QStringList fe_eKirjeAlku(const eKirjeLahettaja& lahettaja, const QString& lomakepohja,
                          const eKirjeVastaanottaja& vastaanottaja, const QString& otsikko, eKirjeMerkisto merkisto)
{
    // Text is trimmed, then fitted to its width, then converted. A sender's line is thus 35
    // characters whatever the name's length: 2 for the prefix and 33 for the text.
    auto rivi = [&](const char* alku, const QString& teksti, int leveys) {
        return QLatin1String(alku) + fe_eKirjeKoodaus(va(teksti.trimmed(), leveys), merkisto);
    };
    return {rivi("10", lahettaja.ylaosa1, 33),
            rivi(" 0", lahettaja.ylaosa2, 33),
            rivi(" 0", lahettaja.osoite, 33),
            rivi(" 0", lahettaja.paikka, 33),
            lomakepohja,
            rivi("20", vastaanottaja.nimi, 33),
            rivi(" 0", vastaanottaja.lisanimi, 33),
            rivi(" 0", vastaanottaja.osoite, 33),
            rivi(" 0", QString(), 33),
            rivi(" 0", vastaanottaja.postinumeroJaPaikka, 33),
            rivi("50", otsikko, 34)};
}

// ---- the file ----------------------------------------------------------

EplTiedosto::EplTiedosto(const QString& polku) : m_polku(polku) {}

// A file that never reached valmis is dropped here, also when an error unwinds the caller. After
// valmis there is nothing left to drop.
EplTiedosto::~EplTiedosto()
{
    hylkaa();
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so an earlier
// letter file survives a run that fails halfway.
void EplTiedosto::avaa()
{
    m_tiedosto = std::make_unique<QSaveFile>(vb::resolvePath(m_polku));
    if (!m_tiedosto->open(QIODevice::WriteOnly)) {
        // The reason is copied before the reset destroys the object that holds it. The reset also
        // leaves the file marked as not open, so a later rivi raises an error.
        const QString syy = m_tiedosto->errorString();
        m_tiedosto.reset();
        vb::raise(75, QStringLiteral("Tiedostoa ") + m_polku + QStringLiteral(" ei voi kirjoittaa: ") + syy);
    }
}

void EplTiedosto::rivi(const QString& teksti)
{
    if (!m_tiedosto)
        vb::raise(52, QStringLiteral("eKirjetiedosto ei ole auki"));
    // The service reads the file line by line: a control character from a
    // name or address would start a line of its own.
    m_tiedosto->write(vb::encode(fe_OhjausmerkitValilyonneiksi(teksti), vb::CodePage::Ansi1252));
    // The line end is written separately, because the replacement of control characters above
    // would turn it into blanks.
    m_tiedosto->write("\r\n", 2);
}

void EplTiedosto::rivit(const QStringList& tekstit)
{
    for (const QString& t : tekstit)
        rivi(t);
}

void EplTiedosto::valmis()
{
    if (!m_tiedosto)
        vb::raise(52, QStringLiteral("eKirjetiedosto ei ole auki"));
    // The results of the single writes are not looked at in rivi: QSaveFile remembers a failed
    // write, and commit then returns false and leaves the target alone.
    const bool ok = m_tiedosto->commit();
    const QString syy = m_tiedosto->errorString();
    m_tiedosto.reset();
    if (!ok)
        vb::raise(75, QStringLiteral("Tiedostoa ") + m_polku + QStringLiteral(" ei voitu tallentaa: ") + syy);
}

// May be called again or without an open file; it then does nothing.
void EplTiedosto::hylkaa()
{
    if (m_tiedosto) {
        m_tiedosto->cancelWriting();
        m_tiedosto.reset(); // the temporary file is removed
    }
}

// ---- width rules -------------------------------------------------------

int fe_SarakeLeveys(const QString& teksti)
{
    // A width is rounded to the nearest whole number, so 9.6 gives 10. Zero and negative values
    // give 0, which means a closed column.
    const double arvo = std::round(fe_yleisval(teksti));
    return arvo > 0 ? static_cast<int>(arvo) : 0;
}

// Each open column counts its width and one blank, and the last blank is taken off. Widths 10, 0
// and 5 give 11 + 6 - 1 = 16. With no open column the result is -1, not 0.
int fe_SaratYhtLasku(const QStringList& leveydet)
{
    int summa = 0;
    for (const QString& l : leveydet) {
        if (const int w = fe_SarakeLeveys(l); w > 0)
            summa += w + 1;
    }
    return summa - 1;
}

// Unlike the invoice's sum, this one counts no blanks between columns: 10, 0 and 5 give 15.
int fe_SaratYhtMuistutus(const QStringList& leveydet)
{
    int summa = 0;
    for (const QString& l : leveydet)
        summa += fe_SarakeLeveys(l);
    return summa;
}

QString fe_eKirjeLeveysOhje()
{
    return QStringLiteral("määritää, kuinka leveänä laskun tuoteriveihin ao. kenttä tulostuu, 0=kenttä on suljettu, "
                          "10=kenttä tulostuu 10 merkin mittaisena. Ohjelma lisää automaattisesti kahden avoinna "
                          "olevan kentän väliin yhden välilyönnin jotta kentät eivät tulostuisi kiinni toisiinsa");
}

// ---- dialog options ----------------------------------------------------

namespace {

// A length of 0 means that no maximum is set, as for the file name.
forms::TextBox* tekstikentta(forms::Form& lomake, const char* nimi, int pituus, const QString& oletus)
{
    auto* t = new forms::TextBox(lomake.client(), QString::fromLatin1(nimi));
    if (pituus > 0)
        t->setMaxLength(pituus);
    t->setText(oletus);
    return t;
}

forms::OptionButton* valinta(forms::Frame* kehys, const char* nimi, const QString& teksti)
{
    auto* o = new forms::OptionButton(kehys, QString::fromLatin1(nimi));
    o->setCaption(teksti);
    return o;
}

// Each dialog has a state file of its own. The name is also part of the key under which the
// password is kept (tilatiedosto), so renaming one loses track of both.
const char* tilanimi(eKirjeDialogi laji)
{
    switch (laji) {
    case eKirjeDialogi::Lasku:
        return "ekirje.oma";
    case eKirjeDialogi::Muistutus:
        return "karhuekirje.oma";
    case eKirjeDialogi::Perinta:
        return "karhue1kirje.oma";
    }
    return "ekirje.oma";
}

// Drops the password line of a state file, also one an older version wrote.
void poistaSalasanarivi(const QString& polku)
{
    QByteArray sisalto;
    if (!nielaise("a state file that cannot be read has no password line to drop",
                  [&] { sisalto = vb::readFileBytes(polku); }))
        return;
    QByteArray uusi;
    bool loytyi = false;
    for (const QByteArray& r : sisalto.split('\n')) {
        // The blank after the name belongs to the test: it keeps a field whose name merely begins
        // the same way.
        if (r.startsWith("txtSalasana ")) {
            loytyi = true;
            continue;
        }
        uusi += r + '\n';
    }
    // A file without the line is not rewritten.
    if (!loytyi)
        return;
    // Splitting at line feeds and adding one after each part leaves one too many at the end:
    // "a\nb" would come back as "a\nb\n". Removing it restores the original ending.
    uusi.chop(1);
    QSaveFile kirjoitus(polku);
    if (kirjoitus.open(QIODevice::WriteOnly)) {
        kirjoitus.write(uusi);
        kirjoitus.commit();
    }
}

} // namespace

// The invoice dialog starts with most fields empty, while the reminder and collection dialogs
// start with a test file name, service action T and letter class 1. The handlers connected here
// and in kytkeOhje keep a pointer to this object, so it must live as long as the controls can
// raise events.
eKirjeValinnat::eKirjeValinnat(forms::Form& lomake, eKirjeDialogi laji) : m_lomake(lomake), m_laji(laji)
{
    const bool lasku = laji == eKirjeDialogi::Lasku;
    const QString testi = lasku ? QString() : QStringLiteral("C:\\EKIRJE\\TESTI.EPL");
    txtTiedosto = tekstikentta(lomake, "txtTiedosto", 0, testi);
    se_MerkitseYrityspoluksi(*txtTiedosto);
    txtAsiakastunnus = tekstikentta(lomake, "txtAsiakastunnus", 6, {});
    // The control's name is what poistaSalasanarivi looks for at the start of a state file line;
    // the two must be changed together.
    txtSalasana = tekstikentta(lomake, "txtSalasana", 4, {});
    txtSalasana->setPasswordChar(QStringLiteral("*"));
    txtPalvelutoimenpiteet = tekstikentta(lomake, "txtPalvelutoimenpiteet", 1, lasku ? QString() : QStringLiteral("T"));
    txtKirjeluokka = tekstikentta(lomake, "txtKirjeluokka", 1, lasku ? QString() : QStringLiteral("1"));
    txtYhteystiedot = tekstikentta(lomake, "txtYhteystiedot", 40, {});
    txtLomakePohja =
        tekstikentta(lomake, "txtLomakePohja", 8, lasku ? QStringLiteral("EPL89816") : QStringLiteral("EPL8DEFF"));
    txtSahkoposti = tekstikentta(lomake, "txtSahkoposti", 30, {});
    txtWWW = tekstikentta(lomake, "txtWWW", 30, {});
    // The invoice dialog has no such field, so the pointer is null there and must be tested before
    // use, as asettele and the help texts do.
    txtLisatieto = lasku ? nullptr : tekstikentta(lomake, "txtLisatieto", 30, {});

    fraMerkisto = new forms::Frame(lomake.client(), QStringLiteral("fraMerkisto"));
    fraMerkisto->setCaption(QStringLiteral("Merkistö"));
    optASCII = valinta(fraMerkisto, "optASCII", QStringLiteral("ASCII (PC-koodisivu 850)"));
    optEBCDIC = valinta(fraMerkisto, "optEBCDIC", QStringLiteral("EBCDIC"));
    optISO8559 = valinta(fraMerkisto, "optISO8559", QStringLiteral("ISO 8559-1"));
    optASCII->setValue(true);

    fraJalkeen = new forms::Frame(lomake.client(), QStringLiteral("fraJalkeen"));
    fraJalkeen->setCaption(QStringLiteral("Kun tiedosto on muodostettu,"));
    optMuistio = valinta(fraJalkeen, "optMuistio", QStringLiteral("avaa Muistiossa"));
    optSuorita = valinta(fraJalkeen, "optSuorita", QStringLiteral("suorita komento"));
    optEiToimenpiteita = valinta(fraJalkeen, "optEiToimenpiteita", QStringLiteral("ei tehdä muita toimenpiteitä"));
    optMuistio->setValue(true);
    txtKomento = new forms::TextBox(fraJalkeen, QStringLiteral("txtKomento"));
    cmdValitseKomento = new forms::CommandButton(fraJalkeen, QStringLiteral("cmdValitseKomento"));
    cmdValitseKomento->setCaption(QStringLiteral("&Valitse..."));
    cmdValitseKomento->Click.connect([this] { cmdValitseKomento_Click(); });
    cdlKomento = new forms::CommonDialog(lomake.client(), QStringLiteral("cdlKomento"));

    fraVinkki = new forms::Frame(lomake.client(), QStringLiteral("fraVinkki"));
    fraVinkki->setCaption(QStringLiteral("Vinkki:"));
    lblAlaohje = new forms::Label(fraVinkki, QStringLiteral("lblAlaohje"));
    lblAlaohje->setWordWrap(true);

    kytkeOhje(*txtTiedosto, QStringLiteral("Mille nimelle eKirjetiedosto tallennetaan, esim C:\\EKIRJE\\POSTIA.EPL"));
    kytkeOhje(*txtAsiakastunnus,
              QStringLiteral("saadaan allekirjoitettaessa eKirjesopimus Postin kanssa. EPL1 tietueen positio 5-10"));
    kytkeOhje(*txtSalasana,
              QStringLiteral("Posti/Atkos antaa asiakastunnuksen vastuuhenkilölle. EPL1 tietueen positio 11:14"));
    kytkeOhje(*txtPalvelutoimenpiteet,
              QStringLiteral("T=testitulostus; J=tiedonsiirtotesti, ei tulostusta; tyhjä=normaali tuotantoaineisto; "
                             "0=normaali tuotantoaineisto; E=erikoistyö. EPL1 tietueen positio 16"));
    kytkeOhje(*txtKirjeluokka, QStringLiteral("1=1.luokka; 2=2. luokka; 3=kirjatu kirje; 4=saantitodistuksellinen "
                                              "kirje. EPL1 tietueen positio 20"));
    kytkeOhje(*txtYhteystiedot, QStringLiteral("lähettäjä/puhelinnumero/fax numero. Testauksen kannalta erittäin "
                                               "tärkeä. EPL1 tietueen positio 41:80"));
    kytkeOhje(*txtLomakePohja,
              lasku ? QStringLiteral("Lomakepohja AINA EPL89816 (tai siitä johdettu yrityksen oma pohja, esim "
                                     "EPL53002)")
                    : QStringLiteral("Lomakepohja AINA EPL89816"));
    kytkeOhje(*txtSahkoposti,
              QStringLiteral("Laskun alaosaan myyjän yhteystietoihin tulostuva yhteystieto, esim sähköposti"));
    kytkeOhje(*txtWWW, QStringLiteral("Laskun alaosaan myyjän yhteystietoihin tulostuva yhteystieto, esim www-osoite"));
    if (txtLisatieto)
        kytkeOhje(*txtLisatieto, QStringLiteral("Laskun alaosan yhteystietoihin tulostuva yhteystieto"));
    kytkeOhje(*optASCII,
              QStringLiteral("tallennettavan ekirjetiedoston merkistö on ASCII (PC-koodisivu 850) (Dos ääkköset)"));
    kytkeOhje(*optISO8559, QStringLiteral("tallennettavan ekirjetiedoston merkistö on ISO 8559-1 (windows ääkköset)"));
    kytkeOhje(*optMuistio, QStringLiteral("Kun eKirjetiedosto on tallennettu, se avataan muistiossa lähempää "
                                          "tarkastelua varten (esim. testauksen ajan)"));
    kytkeOhje(*optSuorita, QStringLiteral("Kun ekirjetiedosto on tallennettu, suoritetaan komento (esim. "
                                          "siirto-ohjelman käynnistäminen)"));
    kytkeOhje(*optEiToimenpiteita,
              QStringLiteral("Kun eKirjetiedosto on tallennettu, ei käynnistetä muistiota/muuta ohjelmaa"));
    kytkeOhje(*txtKomento, QStringLiteral("Siirto-ohjelman käynnistyskäsky, esim c:\\ekirje\\isis.exe"));
}

// Ei is the answer when none of the three buttons is on; the text then goes to the file as
// fe_eKirjeKoodaus gives it for ISO.
eKirjeMerkisto eKirjeValinnat::merkisto() const
{
    if (optASCII->value())
        return eKirjeMerkisto::Ascii;
    if (optEBCDIC->value())
        return eKirjeMerkisto::Ebcdic;
    if (optISO8559->value())
        return eKirjeMerkisto::Iso8559;
    return eKirjeMerkisto::Ei;
}

QString eKirjeValinnat::koodaa(const QString& teksti) const
{
    return fe_eKirjeKoodaus(teksti, merkisto());
}

QString eKirjeValinnat::EPL1() const
{
    // The reminder runs convert the contact text before it is cut to 40.
    const QString yhteys = m_laji == eKirjeDialogi::Lasku ? txtYhteystiedot->text() : koodaa(txtYhteystiedot->text());
    return fe_EPL1(txtAsiakastunnus->text(), txtSalasana->text(), txtPalvelutoimenpiteet->text(),
                   txtKirjeluokka->text(), yhteys);
}

// Places the fields from `yla` downwards, with the two frames under them, and returns the lower
// edge so that the caller can continue from there. From 0 the nine fields of an invoice end at 9 ×
// 360 + 60 + 1560 = 4860, and the ten of the other dialogs at 5220. Every call creates new labels,
// numbered from 0, so one call per dialog is enough.
int eKirjeValinnat::asettele(int vasen, int yla)
{
    const int rivi = 360, otsake = 2200, leveys = 4200;
    struct Kentta {
        forms::TextBox* t;
        const char* teksti;
    };
    const Kentta kentat[] = {{txtTiedosto, "Tiedosto:"},
                             {txtAsiakastunnus, "Asiakastunnus:"},
                             {txtSalasana, "Salasana:"},
                             {txtPalvelutoimenpiteet, "Palvelutoimenpiteet:"},
                             {txtKirjeluokka, "Kirjeluokka:"},
                             {txtYhteystiedot, "Yhteystiedot:"},
                             {txtLomakePohja, "Lomakepohja:"},
                             {txtSahkoposti, "Sähköposti:"},
                             {txtWWW, "WWW:"},
                             {txtLisatieto, "Lisätieto:"}};
    int y = yla;
    int n = 0;
    for (const Kentta& k : kentat) {
        // The missing field takes no row, so no gap is left in the invoice dialog.
        if (!k.t)
            continue;
        auto* l = new forms::Label(m_lomake.client(), QStringLiteral("lblValinta"), n++);
        // The captions contain letters outside ASCII and are read as UTF-8; the control names
        // elsewhere are plain ASCII, for which Latin-1 will do.
        l->setCaption(QString::fromUtf8(k.teksti));
        l->move(vasen, y + 40, otsake - 60, 285);
        k.t->move(vasen + otsake, y, leveys, 315);
        y += rivi;
    }
    // The width of the second frame is worked out so that its right edge meets that of the text
    // boxes: 3120 + 3280 = 6400 = 2200 + 4200.
    const int kehys = 1560, jalkeen = otsake + leveys - 3120;
    fraMerkisto->move(vasen, y + 60, 3000, kehys);
    optASCII->move(120, 260, 2800, 270);
    optEBCDIC->move(120, 560, 2800, 270);
    optISO8559->move(120, 860, 2800, 270);
    fraJalkeen->move(vasen + 3120, y + 60, jalkeen, kehys);
    optMuistio->move(120, 260, jalkeen - 240, 270);
    optSuorita->move(120, 560, jalkeen - 240, 270);
    optEiToimenpiteita->move(120, 860, jalkeen - 240, 270);
    txtKomento->move(120, 1160, jalkeen - 1340, 315);
    cmdValitseKomento->move(jalkeen - 1140, 1150, 1020, 330);
    return y + 60 + kehys;
}

void eKirjeValinnat::asetteleVinkki(int vasen, int yla, int leveys, int korkeus)
{
    fraVinkki->move(vasen, yla, leveys, korkeus);
    // The label leaves 120 free on both sides, 260 above for the frame's caption and 80 below.
    lblAlaohje->move(120, 260, leveys - 240, korkeus - 340);
}

void eKirjeValinnat::alaohje(const QString& teksti)
{
    lblAlaohje->setCaption(teksti);
}

void eKirjeValinnat::kytkeOhje(forms::Control& ohjain, const QString& teksti)
{
    // The help text is copied into the handler, because the argument is gone by the time the
    // control gets the focus.
    ohjain.GotFocus.connect([this, teksti] { alaohje(teksti); });
}

// Shows the length against 94 at each change, for example "Rivin pituus 12/94". It only informs
// and does not cut the text.
void eKirjeValinnat::kytkeRivinPituus(forms::TextBox& rivi)
{
    forms::TextBox* r = &rivi;
    rivi.Change.connect([this, r] {
        alaohje(QStringLiteral("Rivin pituus ") + QString::number(r->text().size()) + QLatin1Char('/') +
                QString::number(94));
    });
}

// The path is put together anew on each call, so after a change of company folder both the state
// file and the password key follow it.
QString eKirjeValinnat::tilatiedosto() const
{
    return YritysKansio + QString::fromLatin1(tilanimi(m_laji));
}

// The collection dialog starts from the reminder's saved fields until it has a state file of its
// own, which its first save creates.
void eKirjeValinnat::lueTila()
{
    QString polku = tilatiedosto();
    if (m_laji == eKirjeDialogi::Perinta && !QFileInfo::exists(polku))
        polku = YritysKansio + QString::fromLatin1(tilanimi(eKirjeDialogi::Muistutus));
    se_LueOletustekstit(polku, m_lomake);
    // A password an older version saved is not taken, nor one typed in
    // another company.
    txtSalasana->setText(EKirjeSalasanat.value(tilatiedosto()));
}

// The box is emptied for the time of the save so that the password does not reach the state file,
// and refilled right after. The order matters: the text has to be taken first, and the leftover
// line can be removed only once the file has been written.
void eKirjeValinnat::tallennaTila()
{
    const QString salasana = txtSalasana->text();
    EKirjeSalasanat.insert(tilatiedosto(), salasana);
    txtSalasana->setText(QString());
    se_TallennaOletustekstit(tilatiedosto(), m_lomake);
    txtSalasana->setText(salasana);
    poistaSalasanarivi(tilatiedosto());
}

// The path is resolved in the same way as in EplTiedosto::avaa, so the program started gets the
// very file that was written. With the third choice nothing is done.
void eKirjeValinnat::jalkitoimi(const QString& tiedosto) const
{
    if (optMuistio->value())
        se_Jalkitoimi(JalkitoimiLaji::Muistio, {}, vb::resolvePath(tiedosto));
    else if (optSuorita->value())
        se_Jalkitoimi(JalkitoimiLaji::Komento, txtKomento->text(), vb::resolvePath(tiedosto));
}

bool eKirjeValinnat::tiedostoKelpaa() const
{
    return tiedostoKelpaa(*txtTiedosto);
}

// Only the folder has to exist; the file itself may be new. When the name is empty or the folder
// is missing, the user gets a message, the box is brought into view with the focus, and the result
// is false.
bool eKirjeValinnat::tiedostoKelpaa(forms::TextBox& laatikko) const
{
    const QString tiedosto = laatikko.text().trimmed();
    QString viesti;
    if (tiedosto.isEmpty()) {
        viesti = QStringLiteral("Syötä tiedoston polku ja nimi.");
    } else {
        const QString kansio = fe_PaljasHakemisto(tiedosto);
        if (fe_OnkoHakemisto(kansio))
            return true;
        viesti = QStringLiteral("Hakemistoa ") + kansio
                 + QStringLiteral(" ei ole olemassa. Syötä tiedostonimeen sellainen polku, joka on olemassa.");
    }
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(viesti);
    // Climbs from the box towards the window. A page of a QTabWidget sits inside an inner stack,
    // so the tab widget is the page's grandparent, not its parent. The climb does not stop at the
    // first one found, so nested tabs are all turned to the right page.
    for (QWidget* w = laatikko.widget(); w && w->parentWidget(); w = w->parentWidget()) {
        if (auto* valilehdet = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
            valilehdet->setCurrentWidget(w);
    }
    nielaise("a dialog that is not shown cannot take the focus", [&] { laatikko.setFocus(); });
    return false;
}

// When `kirjoita` returns false or raises an error, the file object is destroyed without valmis:
// the target stays untouched and no program is started.
bool eKirjeValinnat::kirjoitaTiedosto(const QString& polku, const std::function<bool(EplTiedosto&)>& kirjoita) const
{
    EplTiedosto t(polku);
    t.avaa();
    if (!kirjoita(t))
        return false;
    t.valmis();
    // Must come after valmis, since the finished file is not under its own name before that.
    jalkitoimi(polku);
    return true;
}

void eKirjeValinnat::cmdValitseKomento_Click()
{
    const QString valittu = fe_ValitseOhjelma(*cdlKomento, QStringLiteral("/"), QStringLiteral("Valitse suoritettava komento"),
                                              QStringLiteral("Ohjelmat"), QStringLiteral("Ohjelmat (*)|*||"));
    // An empty answer means that no program was chosen, and the earlier command stays.
    if (!valittu.isEmpty())
        txtKomento->setText(valittu);
}

} // namespace kolvek
