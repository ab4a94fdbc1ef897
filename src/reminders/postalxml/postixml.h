#pragma once
// What the two postal XML invoice writers share: the content forms of an
// element (escaped text, amounts with ".", dates as yyyymmdd, numbers as the
// locale writes them), the party blocks, the file written beside its target
// and put in place with whole invoices only, the controls both dialogs have,
// and the checks and closing message of a run.

#include "einvoicing/common/laskuvali.h"
#include "einvoicing/common/osapuolitiedot.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/runtime/dates.h"

#include <QSaveFile>
#include <QStringList>
#include <functional>
#include <memory>

namespace kolvek {

// ---- content forms -----------------------------------------------------

// An amount with two decimals, no grouping and "." as the decimal point.
QString fe_mkp(double summa);
// The value read as a typed amount (Null as 0), then fe_mkp.
QString fe_mkps(const vb::Variant& arvo);
// "########0.00" with the locale's decimal separator.
QString fe_PostiXmlSumma(double summa);
// "### ### ##0.00": blanks between the digit groups, none before the first.
QString fe_PostiXmlRyhmiteltySumma(double summa);
// A stored number as the locale writes it ("2,5"), Null as "".
QString fe_PostiXmlLuku(const vb::Variant& arvo);
// The reference in groups of five counted from the end ("&&&&& &&&&& &&&&&
// &&&&&"), without blanks before the first group.
QString fe_PostiXmlViite(const QString& viite);
// yyyymmdd of a date text; "" when blank or no date (eiPvm true for a text
// that is neither).
QString fe_PostiXmlPvm(const QString& arvo, bool* eiPvm = nullptr);

// The lines of one invoice or head, one element a line.
class PostiXmlRivit {
public:
    // A line as it is (tags).
    void rivi(const QString& teksti) { m_rivit << teksti; }
    // <avaus>content</name>; the content escaped. The closing tag is the
    // opening tag's first word.
    void el(const QString& avaus, const QString& sisalto);
    void el(const QString& avaus, const vb::Variant& arvo);
    // A date element: yyyymmdd, or one blank for a blank value or one that
    // is no date (then *eiPvm is set).
    void pvm(const QString& avaus, const QString& arvo, bool* eiPvm);
    const QStringList& rivit() const { return m_rivit; }

private:
    QStringList m_rivit;
};

// The sender's data read once per run.
struct PostiXmlMyyja {
    Lahettajatiedot yritys;
    QString pankki[4];
    QString kanta[4];
    QString hinnoittelutapa;
    QString sahkoposti;
    // (type, value) of each SellerID line.
    QList<QPair<QString, QString>> tunnisteet;
    MaanErotin erotin = MaanErotin::KaksiViivaa;
};
// The basic settings, then the dialog's e-mail box and country marker.
PostiXmlMyyja LuePostiXmlMyyja(const QString& sahkoposti, MaanErotin erotin);

// What both dialogs give every run: the batch head's identifiers and the
// seller.
struct PostiXmlAsetukset {
    QString lahettajanTunniste, vastaanottajanTunniste;
    PostiXmlMyyja myyja;
};

// The batch head's <BATCH> line and its elements.
void PostiXmlEra(PostiXmlRivit& r, const PostiXmlAsetukset& a, const QString& aikaleima, const QString& era);

// A party block "<LOHKO>", "<etuliiteID Type="CN">", Name, Name2, Addr,
// Postcode, City, Country, "</LOHKO>"; tyhja writes the seven elements empty.
void PostiXmlOsapuoli(PostiXmlRivit& r, const QString& lohko, const QString& etuliite, const QString& numero, const QString& nimi, const QString& lisanimi, const QString& osoite,
                      const QString& paikka, MaanErotin erotin, bool tyhja = false);
// The seller block with its SellerID lines and banks.
void PostiXmlMyyjaLohko(PostiXmlRivit& r, const PostiXmlMyyja& m);
// The receiver (Toimitus...) and invoicee (Laskutus...) blocks.
void PostiXmlVastaanottajaJaLaskutettava(PostiXmlRivit& r, const Tietue& otsikko, MaanErotin erotin);
// The VAT classes the invoice uses (brutto not 0), in the order the summary
// lists them, with the basic setting's rate (a blank for 0 and veroton).
struct PostiXmlVero {
    QString kanta;
    double peruste = 0, vero = 0;
};
QList<PostiXmlVero> PostiXmlVerot(const Tietue& alv, const PostiXmlMyyja& m);

// The invoice element being written, with what both models write alike.
class PostiXmlLasku {
protected:
    PostiXmlLasku(const Laskunippu& n, const PostiXmlMyyja& m, bool& eiPvm)
        : h(n.otsikko), m_n(n), m_eiPvm(eiPvm), veroteksti(m.kanta[0])
    {
    }
    // <InvType Type="IN"/>, the invoice's number, date and due date.
    void tunnisteet();
    // <REFERENCES> ... </REFERENCES>
    void viitteet();
    // <PAYTERMS>: the lines `alku`, the term's name, then what `kassaAle`
    // writes of the term and the cash discount's date ("" when none).
    void maksuehdot(const QStringList& alku,
                    const std::function<void(const QString& maksuehto, const QString& kassaPvm)>& kassaAle);
    // <PARTIES>: `ostaja` (the buyer block of a model that writes one), the
    // seller, the receiver and the invoicee.
    void osapuolet(const PostiXmlMyyja& m, const std::function<void()>& ostaja = {});
    // <LINEDISC> of a row: the lines `alku`, its percent and the amount given.
    void riviAle(const Tietue& t, const QStringList& alku, const QString& maara);
    // <LINETAX> of a row: its rate, kept as the rate of the rows so far, and
    // the tax given.
    void riviVero(const Tietue& t, const QString& vero);
    // ItemID, CommGroup, ItemName and the QUANTITIES group of a row.
    void tuote(const Tietue& t);
    // <DISC> ... </DISC> of the header's discount, its amount as given.
    void alennus(const QString& tyyppi, const QString& maara);
    // <InvPayable> ... </SUMMARY>
    void maksettava(const QString& summa);
    // The ledger row's cash-discount date as yyyymmdd, "" when blank or no
    // date (flagged).
    QString kassaAlePvm();
    // [Laskutettu mk] - [Kassa-mk] to cents.
    double kassaAle() const;
    // The tax lines of the summary: for a total of 0 one of the rate given
    // with zero amounts, otherwise one for each class used, each in a TAX
    // element of its own or all in one.
    void verot(const PostiXmlMyyja& m, QString (*summa)(double), bool omaKullekin);

    const Tietue& h;
    const Laskunippu& m_n;
    bool& m_eiPvm;
    PostiXmlRivit r;
    // KANTA1, then the [alv %] of each row written.
    QString veroteksti;
    // The tax rates with "." for a decimal point, as the model writes its
    // amounts; otherwise as typed and stored ("25,5").
    bool kannatPisteella = false;

private:
    QString verokanta(const QString& kanta) const;
};

// ---- the file ----------------------------------------------------------

enum class PostiXmlMerkisto {
    // ISO-8859-1, a character outside it as "&#n;".
    Iso88591Viitteina,
    // The ANSI code page (1252).
    Ansi
};

// Written under a temporary name beside the target; valmis() puts it in
// place. Lines end with CR LF. Each call writes whole lines.
class PostiXmlTiedosto {
public:
    PostiXmlTiedosto(const QString& polku, PostiXmlMerkisto merkisto);
    ~PostiXmlTiedosto();
    PostiXmlTiedosto(const PostiXmlTiedosto&) = delete;
    PostiXmlTiedosto& operator=(const PostiXmlTiedosto&) = delete;

    void avaa();
    void kirjoita(const QStringList& rivit);
    // Idempotent; raises when the file cannot be put in place.
    void valmis();

private:
    QString m_polku;
    PostiXmlMerkisto m_merkisto;
    std::unique_ptr<QSaveFile> m_tiedosto;
};

// ---- dialogs -----------------------------------------------------------

// The controls both dialogs have, created in this order on the form.
struct PostiXmlKentat {
    forms::Label* lblEkaLsno;
    forms::TextBox* txtEkaLsno;
    forms::Label* lblVikaLsno;
    forms::TextBox* txtVikaLsno;
    forms::Label* lblTiedosto;
    forms::TextBox* txtTiedosto;
    forms::Label* lblLahettajanTunniste;
    forms::TextBox* txtLahettajanTunniste;
    forms::Label* lblVastaanottajanTunniste;
    forms::TextBox* txtVastaanottajanTunniste;
};
// Range, file and the two identifiers in one column at (x, y); returns the
// y below them.
int LuoPostiXmlKentat(QWidget* s, PostiXmlKentat& k, int x, int y);
// The identifiers of the boxes and the seller of the basic settings.
void LuePostiXmlAsetukset(PostiXmlAsetukset& a, const PostiXmlKentat& k, const QString& sahkoposti,
                          MaanErotin erotin);

// The same from a dialog's e-mail box and country marker.
template <class Lomake>
void LuePostiXmlAsetukset(PostiXmlAsetukset& a, const Lomake& f)
{
    LuePostiXmlAsetukset(a, f, f.txtMyyjanSahkoposti->text(), f.maanErotin.valittu());
}

// Frame "Maan nimi on paikan lopussa erotettuna" with its three options
// (the "--" one chosen).
struct PostiXmlMaanErotin {
    forms::Frame* fraMaanNimi;
    forms::OptionButton* optMaanNimiSuomi;
    forms::OptionButton* optMaanNimiKaksiViivaa;
    forms::OptionButton* optMaanNimiValilyonti;
    MaanErotin valittu() const;
};
void LuoPostiXmlMaanErotin(QWidget* s, PostiXmlMaanErotin& m, int x, int y, int leveys);

// Small builders of the dialogs' controls, in twips.
forms::Frame* PostiXmlKehys(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys,
                            int korkeus);
forms::OptionButton* PostiXmlVaihtoehto(QWidget* s, const char* nimi, const QString& teksti, int x, int y,
                                        int leveys);
// Option buttons one under another in a frame, from y on, each "name|caption".
void PostiXmlVaihtoehdot(QWidget* s, std::initializer_list<std::pair<forms::OptionButton**, const char*>> napit,
                         int y, int leveys);
forms::TextBox* PostiXmlKentta(QWidget* s, const char* nimi, int x, int y, int leveys);
forms::Label* PostiXmlSeloste(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys);

// ---- the run -----------------------------------------------------------

// False, after telling the user, for a markka company: the files label
// every amount EUR.
bool fe_PostiXmlEuroyritys();
// The closing message naming the invoices whose date was no date.
void se_PostiXmlEiPaivamaaraa(const QStringList& laskut);

// What one of the two writers brings to the run.
struct PostiXmlKirjoittaja {
    QString asetustiedosto;
    PostiXmlMerkisto merkisto = PostiXmlMerkisto::Ansi;
    // Reads the dialog's choices and gives the head's lines.
    std::function<QStringList()> alku;
    // One invoice whole; sets its flag when a date column held no date.
    std::function<QStringList(const Laskunippu&, bool&)> lasku;
    JalkitoimiLaji jalkitoimi = JalkitoimiLaji::Ei;
    QString komento;
};
// The writer of a model: its settings `a` read from the dialog as the run
// starts, the head and each invoice written from them.
template <class Asetukset, class Lomake>
PostiXmlKirjoittaja PostiXmlMallinKirjoittaja(Asetukset& a, const Lomake& f, Asetukset (*lue)(const Lomake&),
                                              QStringList (*alku)(const Asetukset&, double),
                                              QStringList (*lasku)(const Laskunippu&, const Asetukset&, bool&))
{
    PostiXmlKirjoittaja k;
    k.alku = [&a, &f, lue, alku] {
        a = lue(f);
        return alku(a, vb::Now());
    };
    k.lasku = [&a, lasku](const Laskunippu& n, bool& eiPvm) { return lasku(n, a, eiPvm); };
    return k;
}

// The range run of the dialog: its settings saved, a markka company
// refused, the file written beside its target with whole invoices and put
// in place also when the run stops, the undated invoices named at the end.
Ajotulos AjaPostiXml(forms::Form& lomake, const PostiXmlKentat& kentat, const PostiXmlKirjoittaja& kirjoittaja);

// Fills the hooks NaytaXmlPostiVakio and NaytaXmlPostiLaskunet.
void se_KytkePostiXml();

} // namespace kolvek
