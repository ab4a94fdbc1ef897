#pragma once
// The postal e-letter print file shared by the invoice, reminder and
// collection-letter writers: its records and lines, the letter head, the
// character-set conversion, the options every e-letter dialog carries and
// keeps in its state file, the column-width rules, the after-file action and
// the hint frame. Text is QString in memory; the file is written in 1252, so
// a converted character stands for the byte it is written as.

#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace forms {
class CheckBox;
class CommandButton;
class CommonDialog;
class Control;
class Form;
class Frame;
class Label;
class OptionButton;
class TextBox;
} // namespace forms

namespace kolvek {

// ---- records and lines -------------------------------------------------

// Line controls (first character of a print line).
namespace eplohjaus {
inline constexpr char Lahettaja = '1';  // line 1, offset 8
inline constexpr char Tiedot = '5';     // line 1, offset 47
inline constexpr char Vastaanottaja = '2'; // line 9, offset 8
inline constexpr char Runko = '3';      // line 20, offset 0
inline constexpr char Maksuosa = '4';   // line 51, offset 0
inline constexpr char Pankki = '6';     // line 57, offset 6
inline constexpr char Seuraava = ' ';
inline constexpr char Tyhja1 = '0';     // one blank line before
inline constexpr char Tyhja2 = '-';     // two blank lines before
inline constexpr char Samalle = '+';    // same line
} // namespace eplohjaus

// The header record, 80 characters whatever the boxes hold.
QString fe_EPL1(const QString& asiakastunnus, const QString& salasana, const QString& palvelutoimenpiteet,
                const QString& kirjeluokka, const QString& yhteystiedot);
// The letter record, 80 characters; the argument is the recipient's field
// with the postal code followed by the town (Postinumero takes the code).
QString fe_EPLK(const QString& postinumeroJaPaikka);
// The continuation-page form codes.
inline const QString EplJatkoLasku = QStringLiteral("EPL89822");
inline const QString EplJatkoMuistutus = QStringLiteral("EPL80068");
// "EPLB128C854" + the digits of the virtual barcode.
QString fe_EPLViivakoodi(const QString& numerot);
// A print line: control, font code, text as it is.
QString fe_EPLrivi(char ohjaus, char fontti, const QString& teksti);

// ---- character set -----------------------------------------------------

enum class eKirjeMerkisto { Ei, Ascii, Ebcdic, Iso8559 };

// å ä ö Å Ä Ö as the bytes 0xD0 0xC0 0xCE 0x5B 0x7B 0x7C; nothing else.
QString fe_EbcdicMerkit(const QString& teksti);
// The conversion by the dialog's option: ASCII = code page 850 keeping the
// length, EBCDIC = the replacements above, else unchanged.
QString fe_eKirjeKoodaus(const QString& teksti, eKirjeMerkisto merkisto);

// ---- letter head -------------------------------------------------------

struct eKirjeLahettaja {
    QString ylaosa1, ylaosa2, osoite, paikka; // YLÄOSANTEKSTI1, -2, OSOITE, PAIKKA
};
// The sender block from the basic settings.
eKirjeLahettaja fe_eKirjeLahettaja();

struct eKirjeVastaanottaja {
    QString nimi, lisanimi, osoite, postinumeroJaPaikka;
};

// The eleven lines after EPLK: sender (4), form code (unchanged), recipient
// (5), title. Texts trimmed, padded and converted.
QStringList fe_eKirjeAlku(const eKirjeLahettaja& lahettaja, const QString& lomakepohja,
                          const eKirjeVastaanottaja& vastaanottaja, const QString& otsikko,
                          eKirjeMerkisto merkisto);

// ---- the file ----------------------------------------------------------

// Writes under a temporary name beside the target; valmis() renames it into
// place. Destroyed (or hylkaa) before valmis(): the temporary file goes and
// an earlier file of the name stays as it was. Lines end with CR LF, 1252;
// a control character inside a line is written as a blank.
class EplTiedosto {
public:
    explicit EplTiedosto(const QString& polku);
    ~EplTiedosto();
    EplTiedosto(const EplTiedosto&) = delete;
    EplTiedosto& operator=(const EplTiedosto&) = delete;

    // Raises the file error (vb error) when the file cannot be created.
    void avaa();
    void rivi(const QString& teksti);
    void rivit(const QStringList& tekstit);
    // Raises when writing or renaming failed.
    void valmis();
    void hylkaa();
    const QString& polku() const { return m_polku; }

private:
    QString m_polku;
    std::unique_ptr<QSaveFile> m_tiedosto;
};

// ---- dialog options ----------------------------------------------------

enum class eKirjeDialogi { Lasku, Muistutus, Perinta };

// The shared controls, created on the form in this order by the dialog's
// constructor (before or after its own, as it lists them). Names, captions,
// maximum lengths and the defaults of the dialog kind are set here; the
// dialog places them (asettele gives a default layout).
class eKirjeValinnat {
public:
    eKirjeValinnat(forms::Form& lomake, eKirjeDialogi laji);

    forms::TextBox* txtTiedosto;
    forms::TextBox* txtAsiakastunnus;
    forms::TextBox* txtSalasana;
    forms::TextBox* txtPalvelutoimenpiteet;
    forms::TextBox* txtKirjeluokka;
    forms::TextBox* txtYhteystiedot;
    forms::TextBox* txtLomakePohja;
    forms::TextBox* txtSahkoposti;
    forms::TextBox* txtWWW;
    forms::TextBox* txtLisatieto; // reminder dialogs only, else nullptr
    forms::Frame* fraMerkisto;   // "Merkistö"
    forms::OptionButton* optASCII;
    forms::OptionButton* optEBCDIC;
    forms::OptionButton* optISO8559;
    forms::Frame* fraJalkeen;
    forms::OptionButton* optMuistio;
    forms::OptionButton* optSuorita;
    forms::OptionButton* optEiToimenpiteita;
    forms::TextBox* txtKomento;
    forms::CommandButton* cmdValitseKomento;
    forms::CommonDialog* cdlKomento;
    forms::Frame* fraVinkki;     // "Vinkki:"
    forms::Label* lblAlaohje;

    eKirjeDialogi laji() const { return m_laji; }
    eKirjeMerkisto merkisto() const;
    // fe_eKirjeKoodaus with this dialog's option (eTeksti).
    QString koodaa(const QString& teksti) const;
    // The header record from the boxes; the reminder dialogs convert the
    // contact text, the invoice dialog writes it as it is.
    QString EPL1() const;

    // Default layout of the shared controls from (vasen, yla) in twips, with
    // their captions (call once);
    // returns the bottom edge.
    int asettele(int vasen, int yla);
    // The hint frame at the given place.
    void asetteleVinkki(int vasen, int yla, int leveys, int korkeus);

    // The hint on lblAlaohje.
    void alaohje(const QString& teksti);
    // The control shows the hint when it gets the focus.
    void kytkeOhje(forms::Control& ohjain, const QString& teksti);
    // "Rivin pituus " + length + "/" + 94 on every change of the box.
    void kytkeRivinPituus(forms::TextBox& rivi);

    // The dialog's state file in the company folder.
    QString tilatiedosto() const;
    // Restores the state (the collection dialog from karhuekirje.oma while
    // its own is missing); the password comes from memory only, the one
    // typed in this dialog of this company (EKirjeSalasanat).
    void lueTila();
    // Saves the state without the password, which is kept in memory for
    // this dialog of this company.
    void tallennaTila();

    // After the file is written: Notepad, the command with the path as its
    // one argument, or nothing.
    void jalkitoimi(const QString& tiedosto) const;
    // The file box names a file in a folder that exists. Otherwise the user
    // is told so, as the invoice range run tells it, the box gets the focus
    // (its tab page brought up) and false says nothing is to be written.
    bool tiedostoKelpaa() const;
    // The same for another file name box of the dialog (the agency report).
    bool tiedostoKelpaa(forms::TextBox& laatikko) const;
    // Writes the file through `kirjoita` and puts it in place, then runs the
    // after-file action. `kirjoita` returning false (nothing to write) or
    // raising leaves no file, an earlier one as it was, and runs no action;
    // the error goes on to the caller. True when the file was written.
    bool kirjoitaTiedosto(const QString& polku, const std::function<bool(EplTiedosto&)>& kirjoita) const;

private:
    void cmdValitseKomento_Click();

    forms::Form& m_lomake;
    eKirjeDialogi m_laji;
};

// ---- width rules -------------------------------------------------------

// A width box's number: fe_yleisval rounded; 0 or below closes the column.
int fe_SarakeLeveys(const QString& teksti);
// Invoice: sum of (width + 1) over open columns, minus 1 (-1 when none).
int fe_SaratYhtLasku(const QStringList& leveydet);
// Reminders: the plain sum.
int fe_SaratYhtMuistutus(const QStringList& leveydet);
// The hint every dialog shows for its width boxes.
QString fe_eKirjeLeveysOhje();

} // namespace kolvek
