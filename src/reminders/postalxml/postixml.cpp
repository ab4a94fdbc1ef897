/*
 * Turns saved invoices into postal XML and holds what the two postal dialogs share. AjaPostiXml
 * fills a Laskuvalinkirjoittaja with callbacks and lets AjaLaskuvali drive them: the head opens
 * the file, each invoice is built as lines and written, and the closing tag and the commit follow.
 * The model-specific content comes from the PostiXmlKirjoittaja it is given. The blocks common to
 * the models are PostiXmlLasku methods and free functions that append to one PostiXmlRivit, so the
 * order of the calls is the order of the elements. Dates that can't be read are flagged along the
 * way and reported after the run.
 */
#include "reminders/postalxml/postixml.h"

#include "einvoicing/finvoice/finvoicesanoma.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "reminders/postalxml/frmXmlPostiLaskunet.h"
#include "reminders/postalxml/frmXmlPostiVakio.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/teksti.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

// ---- content forms -----------------------------------------------------

QString fe_mkp(double summa)
{
    // The money text may carry a decimal comma; here it becomes a point, so 12,50 is written as
    // 12.50.
    return fe_KorvaaKaikki(fe_RahamaaraLuvusta(summa), QStringLiteral(","), QStringLiteral("."));
}

QString fe_mkps(const vb::Variant& arvo)
{
    return fe_mkp(fe_yleisvalVariant(arvo));
}

// The pattern forces one digit before the decimals and two after, so half a euro keeps its leading
// zero and a whole sum its two zeros.
QString fe_PostiXmlSumma(double summa)
{
    return vb::formatNumber(summa, QStringLiteral("########0.00"));
}

QString fe_PostiXmlRyhmiteltySumma(double summa)
{
    // The pattern's literal blanks stand before a short number too (a minus
    // next to the digits): an element's content starts at its sign or first
    // digit.
    return vb::formatNumber(summa, QStringLiteral("### ### ##0.00")).trimmed();
}

// A blank value gives empty text instead of a zero, so a missing percentage or quantity can be
// told from one that was entered as 0.
QString fe_PostiXmlLuku(const vb::Variant& arvo)
{
    return arvo.isBlank() ? QString() : arvo.toString();
}

// Groups the reference in fives counted from the right, as the & places fill from that end:
// 1234561 becomes 12 34561. The blanks between unused places are left at the front, hence the
// trim.
QString fe_PostiXmlViite(const QString& viite)
{
    if (viite.isEmpty())
        return {};
    return vb::Format(vb::Variant(viite), QStringLiteral("&&&&& &&&&& &&&&& &&&&&")).trimmed();
}

// Blank input gives empty text and is no error. Text that fe_FinvoicePvm can't turn into a date
// also gives empty text but sets the flag. The flag is never cleared here, so one variable can
// gather the result of several dates, and the caller must start it as false. A null pointer means
// the caller doesn't want to know.
QString fe_PostiXmlPvm(const QString& arvo, bool* eiPvm)
{
    const QString t = arvo.trimmed();
    if (t.isEmpty())
        return {};
    const QString p = fe_FinvoicePvm(t);
    if (p.isEmpty() && eiPvm)
        *eiPvm = true;
    return p;
}

// The opening text may carry attributes, and the closing tag takes only the part before the first
// blank: ItemID Type="SE" is closed with /ItemID. Only the content goes through fe_XmlMerkit. The
// opening text is written as it stands and must already be valid XML.
void PostiXmlRivit::el(const QString& avaus, const QString& sisalto)
{
    const qsizetype valili = avaus.indexOf(u' ');
    const QString nimi = valili < 0 ? avaus : avaus.left(valili);
    m_rivit << u'<' + avaus + u'>' + fe_XmlMerkit(vb::Variant(sisalto)) + QStringLiteral("</") + nimi + u'>';
}

void PostiXmlRivit::el(const QString& avaus, const vb::Variant& arvo)
{
    el(avaus, arvo.toStringOr());
}

void PostiXmlRivit::pvm(const QString& avaus, const QString& arvo, bool* eiPvm)
{
    const QString p = fe_PostiXmlPvm(arvo, eiPvm);
    // A missing date is written as an element holding one blank, not as an empty element.
    el(avaus, p.isEmpty() ? QStringLiteral(" ") : p);
}

// Collects the seller's details from the company settings, with bank accounts from PANKKI1 to
// PANKKI4 and tax rates from KANTA1 to KANTA4. The index in the arrays is one less than the number
// in the setting's name. The tunnisteet list is not filled here, and while it is empty the seller
// block has no SellerID.
PostiXmlMyyja LuePostiXmlMyyja(const QString& sahkoposti, MaanErotin erotin)
{
    PostiXmlMyyja m;
    m.sahkoposti = sahkoposti;
    m.erotin = erotin;
    m.yritys = LueLahettajatiedot();
    for (int i = 0; i < 4; ++i) {
        m.pankki[i] = Perustieto(QStringLiteral("PANKKI") + QString::number(i + 1));
        m.kanta[i] = Perustieto(QStringLiteral("KANTA") + QString::number(i + 1));
    }
    m.hinnoittelutapa = Perustieto(QStringLiteral("HINNOITTELUTAPA"));
    return m;
}

// Writes one party block whose element names are made of the prefix and a fixed ending, so Rec
// gives RecName and RecAddr. With tyhja set the same elements are written without content, which
// keeps the structure of the block. The block name is used for both the opening and the closing
// tag, so it can't carry attributes.
void PostiXmlOsapuoli(PostiXmlRivit& r, const QString& lohko, const QString& etuliite, const QString& numero,
                      const QString& nimi, const QString& lisanimi, const QString& osoite, const QString& paikka,
                      MaanErotin erotin, bool tyhja)
{
    r.rivi(u'<' + lohko + u'>');
    auto el = [&](const char* osa, const QString& arvo) {
        r.el(etuliite + QString::fromLatin1(osa), tyhja ? QString() : arvo);
    };
    el("ID Type=\"CN\"", numero);
    el("Name", nimi);
    el("Name2", lisanimi);
    el("Addr", osoite);
    // Postcode, city and country are all cut from the single place text. The separator decides
    // where the country begins, so city and country must be given the same one.
    el("Postcode", tyhja ? QString() : Postinumero(paikka));
    el("City", tyhja ? QString() : Postitoimipaikka(paikka, erotin));
    el("Country", tyhja ? QString() : Maa(paikka, erotin));
    r.rivi(QStringLiteral("</") + lohko + u'>');
}

void PostiXmlMyyjaLohko(PostiXmlRivit& r, const PostiXmlMyyja& m)
{
    r.rivi(QStringLiteral("<SELLER>"));
    for (const auto& [laji, arvo] : m.tunnisteet)
        r.el(QStringLiteral("SellerID Type=\"") + laji + u'"', arvo);
    const Lahettajatiedot& y = m.yritys;
    r.el(QStringLiteral("SellerName"), y.nimi);
    r.el(QStringLiteral("SellerName2"), QString());
    r.el(QStringLiteral("SellerAddr"), y.osoite);
    r.el(QStringLiteral("SellerPostcode"), Postinumero(y.paikka));
    r.el(QStringLiteral("SellerCity"), Postitoimipaikka(y.paikka, m.erotin));
    r.el(QStringLiteral("SellerCountry"), Maa(y.paikka, m.erotin));
    r.el(QStringLiteral("SellerTel"), y.puh1);
    r.el(QStringLiteral("SellerFax"), y.puh2);
    r.el(QStringLiteral("SellerEMail"), m.sahkoposti);
    for (int i = 0; i < 4; ++i) {
        // The first bank block is written even when its account is blank, so the seller has at
        // least one SELLERBANK. Blank accounts after it are skipped.
        if (i > 0 && m.pankki[i].trimmed().isEmpty())
            continue;
        r.rivi(QStringLiteral("<SELLERBANK>"));
        r.el(QStringLiteral("Acct"), m.pankki[i]);
        r.rivi(QStringLiteral("</SELLERBANK>"));
    }
    r.rivi(QStringLiteral("</SELLER>"));
}

// The receiver is taken from the delivery fields of the invoice and the invoicee from its billing
// fields, the customer number included.
void PostiXmlVastaanottajaJaLaskutettava(PostiXmlRivit& r, const Tietue& o, MaanErotin erotin)
{
    PostiXmlOsapuoli(r, QStringLiteral("RECEIVER"), QStringLiteral("Rec"), o.teksti(QStringLiteral("Toimitusasno")),
                     o.teksti(QStringLiteral("Toimitusnimi")), o.teksti(QStringLiteral("Toimituslisänimi")),
                     o.teksti(QStringLiteral("Toimitusosoite")), o.teksti(QStringLiteral("Toimituspaikka")), erotin);
    PostiXmlOsapuoli(r, QStringLiteral("INVOICEE"), QStringLiteral("Invo"), o.teksti(QStringLiteral("Asiakasnumero")),
                     o.teksti(QStringLiteral("Laskutusnimi")), o.teksti(QStringLiteral("Laskutuslisänimi")),
                     o.teksti(QStringLiteral("Laskutusosoite")), o.teksti(QStringLiteral("Laskutuspaikka")), erotin);
}

// Gives one entry for each tax class whose gross sum is not zero, in the order of the table. If
// class 1 has a gross of 124, a basis of 100 and a tax of 24, and the other classes are zero, the
// list holds one entry with the rate text from KANTA1. The classes 0 and veroton have a blank as
// their rate.
QList<PostiXmlVero> PostiXmlVerot(const Tietue& alv, const PostiXmlMyyja& m)
{
    const std::pair<const char*, QString> luokat[] = {{"1", m.kanta[0]},        {"2", m.kanta[1]},
                                                      {"3", m.kanta[2]},        {"4", m.kanta[3]},
                                                      {"0", QStringLiteral(" ")}, {"veroton", QStringLiteral(" ")}};
    QList<PostiXmlVero> tulos;
    for (const auto& [luokka, kanta] : luokat) {
        const QString k = QStringLiteral("Kanta ") + QString::fromLatin1(luokka);
        if (alv.luku(k + QStringLiteral(": brutto")) != 0)
            tulos.append({kanta, alv.luku(k + QStringLiteral(": peruste")), alv.luku(k + QStringLiteral(": vero"))});
    }
    return tulos;
}

// Opens the batch but does not close it: AjaPostiXml writes the end tag in its loppu step, after
// the last invoice.
void PostiXmlEra(PostiXmlRivit& r, const PostiXmlAsetukset& a, const QString& aikaleima, const QString& era)
{
    r.rivi(QStringLiteral("<BATCH>"));
    r.el(QStringLiteral("Timestamp"), aikaleima);
    r.el(QStringLiteral("SenderID"), a.lahettajanTunniste);
    r.el(QStringLiteral("ReceiverID"), a.vastaanottajanTunniste);
    r.el(QStringLiteral("BatchID"), era);
}

void PostiXmlLasku::tunnisteet()
{
    r.rivi(QStringLiteral("<InvType Type=\"IN\"/>"));
    r.el(QStringLiteral("InvNr"), h.teksti(QStringLiteral("Laskunnumero")));
    // Both dates raise the same flag as the cash discount date, so it tells that the invoice has a
    // bad date but not which one.
    r.pvm(QStringLiteral("InvDate"), h.teksti(QStringLiteral("Päivämäärä")), &m_eiPvm);
    r.pvm(QStringLiteral("DueDate"), h.teksti(QStringLiteral("Eräpäivä")), &m_eiPvm);
}

// The lines in alku go before PayName and whatever the callback writes goes after it, still inside
// PAYTERMS. The discount date is read before the callback is called, so a bad date is flagged even
// if the callback leaves it out.
void PostiXmlLasku::maksuehdot(const QStringList& alku,
                               const std::function<void(const QString& maksuehto, const QString& kassaPvm)>& kassaAle)
{
    r.rivi(QStringLiteral("<PAYTERMS>"));
    for (const QString& rivi : alku)
        r.rivi(rivi);
    const QString maksuehto = h.teksti(QStringLiteral("Maksuehto"));
    r.el(QStringLiteral("PayName"), maksuehto);
    kassaAle(maksuehto, kassaAlePvm());
    r.rivi(QStringLiteral("</PAYTERMS>"));
}

void PostiXmlLasku::osapuolet(const PostiXmlMyyja& m, const std::function<void()>& ostaja)
{
    r.rivi(QStringLiteral("<PARTIES>"));
    // The buyer block is optional and comes before the seller. An empty function means that no
    // buyer is written.
    if (ostaja)
        ostaja();
    PostiXmlMyyjaLohko(r, m);
    PostiXmlVastaanottajaJaLaskutettava(r, h, m.erotin);
    r.rivi(QStringLiteral("</PARTIES>"));
}

void PostiXmlLasku::riviAle(const Tietue& t, const QStringList& alku, const QString& maara)
{
    r.rivi(QStringLiteral("<LINEDISC>"));
    for (const QString& rivi : alku)
        r.rivi(rivi);
    r.el(QStringLiteral("LineDiscPct"), fe_PostiXmlLuku(t.arvo(QStringLiteral("ale %"))));
    r.el(QStringLiteral("LineDiscAmt"), maara);
    r.rivi(QStringLiteral("</LINEDISC>"));
}

void PostiXmlLasku::riviVero(const Tietue& t, const QString& vero)
{
    r.rivi(QStringLiteral("<LINETAX>"));
    // The rate is kept in veroteksti before any change of decimal sign, because verot needs it for
    // an invoice whose total is zero. The invoice lines must therefore be written before the tax
    // summary, and the last line's rate is the one that remains.
    veroteksti = fe_PostiXmlLuku(t.arvo(QStringLiteral("alv %")));
    r.el(QStringLiteral("LineTaxRate"), verokanta(veroteksti));
    r.el(QStringLiteral("LineTaxAmt"), vero);
    r.rivi(QStringLiteral("</LINETAX>"));
}

void PostiXmlLasku::viitteet()
{
    r.rivi(QStringLiteral("<REFERENCES>"));
    r.el(QStringLiteral("OurRef"), h.teksti(QStringLiteral("Viitteemme")));
    r.el(QStringLiteral("YourRef"), h.teksti(QStringLiteral("Viitteenne")));
    r.el(QStringLiteral("PayRef"), fe_PostiXmlViite(h.teksti(QStringLiteral("Viitenumero"))));
    r.rivi(QStringLiteral("</REFERENCES>"));
}

void PostiXmlLasku::tuote(const Tietue& t)
{
    r.el(QStringLiteral("ItemID Type=\"SE\""), t.teksti(QStringLiteral("Tuotenumero")));
    r.el(QStringLiteral("CommGroup"), t.teksti(QStringLiteral("Tuoteryhmä")));
    r.el(QStringLiteral("ItemName"), t.teksti(QStringLiteral("Nimike")));
    r.rivi(QStringLiteral("<QUANTITIES>"));
    // The quantity keeps the form it has in the row and is not rounded to two decimals like the
    // sums.
    r.el(QStringLiteral("Quantity Type=\"IQ\""), fe_PostiXmlLuku(t.arvo(QStringLiteral("Määrä"))));
    r.el(QStringLiteral("Unit"), t.teksti(QStringLiteral("Yksikkö")));
    r.rivi(QStringLiteral("</QUANTITIES>"));
}

void PostiXmlLasku::alennus(const QString& tyyppi, const QString& maara)
{
    r.rivi(QStringLiteral("<DISC>"));
    r.el(QStringLiteral("DiscType"), tyyppi);
    r.el(QStringLiteral("DiscPct"), h.teksti(QStringLiteral("Ale %")));
    r.el(QStringLiteral("DiscAmt"), maara);
    r.rivi(QStringLiteral("</DISC>"));
}

// Ends the SUMMARY element as well, so the caller must have opened it and can add nothing to it
// afterwards. The currency is fixed as EUR, which is why fe_PostiXmlEuroyritys stops a company
// that keeps its books in marks.
void PostiXmlLasku::maksettava(const QString& summa)
{
    r.rivi(QStringLiteral("<InvPayable>"));
    r.el(QStringLiteral("TotSum"), summa);
    r.rivi(QStringLiteral("<TotCurr>EUR</TotCurr>"));
    r.rivi(QStringLiteral("</InvPayable>"));
    r.rivi(QStringLiteral("</SUMMARY>"));
}

QString PostiXmlLasku::verokanta(const QString& kanta) const
{
    // With kannatPisteella set, 25,5 is written as 25.5; otherwise the text goes out unchanged.
    return kannatPisteella ? QString(kanta).replace(u',', u'.') : kanta;
}

QString PostiXmlLasku::kassaAlePvm()
{
    // A date that is no date is left out as a blank one.
    return m_n.reskontra ? fe_PostiXmlPvm(m_n.reskontra->teksti(QStringLiteral("Kassa-ale pvm")), &m_eiPvm)
                         : QString();
}

// Writes rate, basis and tax for each class from PostiXmlVerot, formatting the sums with the
// function given. With omaKullekin each class gets a TAX element of its own. Without it one TAX
// surrounds them all, so two classes make six elements in a row inside it.
void PostiXmlLasku::verot(const PostiXmlMyyja& m, QString (*summa)(double), bool omaKullekin)
{
    auto kolmikko = [&](const QString& kanta, const QString& peruste, const QString& vero) {
        if (omaKullekin)
            r.rivi(QStringLiteral("<TAX>"));
        r.el(QStringLiteral("TaxRate"), verokanta(kanta));
        r.el(QStringLiteral("TaxBasis"), peruste);
        r.el(QStringLiteral("TaxAmt"), vero);
        if (omaKullekin)
            r.rivi(QStringLiteral("</TAX>"));
    };
    if (!omaKullekin)
        r.rivi(QStringLiteral("<TAX>"));
    // A zero total gets a single group with zero sums and the rate left in veroteksti by riviVero,
    // instead of the classes.
    if (h.luku(QStringLiteral("Loppusumma")) == 0) {
        kolmikko(veroteksti, fe_PostiXmlSumma(0), fe_PostiXmlSumma(0));
    } else {
        for (const PostiXmlVero& v : PostiXmlVerot(m_n.alv.value_or(Tietue()), m))
            kolmikko(v.kanta, summa(v.peruste), summa(v.vero));
    }
    if (!omaKullekin)
        r.rivi(QStringLiteral("</TAX>"));
}

// The discount is the invoiced sum less the sum payable with the discount: 100.00 and 98.00 give
// 2.00. Without a ledger record an empty one is used in its place.
double PostiXmlLasku::kassaAle() const
{
    const Tietue res = m_n.reskontra.value_or(Tietue());
    return KaksDes(res.luku(QStringLiteral("Laskutettu mk")) - res.luku(QStringLiteral("Kassa-mk")));
}

// ---- the file ----------------------------------------------------------

PostiXmlTiedosto::PostiXmlTiedosto(const QString& polku, PostiXmlMerkisto merkisto)
    : m_polku(polku), m_merkisto(merkisto)
{
}

// A file that never reached valmis is dropped here, and what stood at the path before remains.
// After valmis the pointer is empty and there is nothing to cancel.
PostiXmlTiedosto::~PostiXmlTiedosto()
{
    if (m_tiedosto)
        m_tiedosto->cancelWriting();
}

void PostiXmlTiedosto::avaa()
{
    m_tiedosto = std::make_unique<QSaveFile>(vb::resolvePath(m_polku));
    // QSaveFile writes to a temporary file and replaces the target at commit. Without the
    // fallback, opening fails if no temporary file can be made in the folder, and the old file is
    // not overwritten directly.
    m_tiedosto->setDirectWriteFallback(false);
    if (!m_tiedosto->open(QIODevice::WriteOnly)) {
        // The reason must be copied before the reset, which destroys the object that holds it.
        const QString syy = m_tiedosto->errorString();
        m_tiedosto.reset();
        vb::raise(75, QStringLiteral("Tiedostoa ") + m_polku + QStringLiteral(" ei voi kirjoittaa: ") + syy);
    }
}

void PostiXmlTiedosto::kirjoita(const QStringList& rivit)
{
    if (!m_tiedosto)
        vb::raise(52, QStringLiteral("XML-tiedosto ei ole auki"));
    // Each call ends with a line break of its own, so the next call starts on a new line and the
    // pieces can be written one after another.
    const QString teksti = rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QByteArray tavut = m_merkisto == PostiXmlMerkisto::Iso88591Viitteina
                                 ? fe_Iso88591Viitteina(teksti)
                                 : vb::encode(teksti, vb::CodePage::Ansi1252);
    // A short write counts as a failure too, so an incomplete piece doesn't pass unnoticed.
    if (m_tiedosto->write(tavut) != tavut.size())
        vb::raise(61, QStringLiteral("Tiedostoon ") + m_polku + QStringLiteral(" ei voi kirjoittaa."));
}

void PostiXmlTiedosto::valmis()
{
    if (!m_tiedosto)
        return;
    // Moving the file out first leaves the member empty whether or not the commit succeeds. A
    // second call then returns at once, and the destructor has nothing to cancel. The local
    // pointer keeps the object alive for its error text.
    std::unique_ptr<QSaveFile> t = std::move(m_tiedosto);
    if (!t->commit())
        vb::raise(75, QStringLiteral("Tiedostoa ") + m_polku + QStringLiteral(" ei voitu tallentaa: ")
                          + t->errorString());
}

// ---- dialogs -----------------------------------------------------------

forms::Frame* PostiXmlKehys(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys,
                            int korkeus)
{
    auto* f = new forms::Frame(s, QString::fromLatin1(nimi));
    f->setCaption(teksti);
    f->move(x, y, leveys, korkeus);
    return f;
}

forms::OptionButton* PostiXmlVaihtoehto(QWidget* s, const char* nimi, const QString& teksti, int x, int y,
                                        int leveys)
{
    auto* o = new forms::OptionButton(s, QString::fromLatin1(nimi));
    o->setCaption(teksti);
    o->move(x, y, leveys, 285);
    return o;
}

// Each description is the control's name and its caption with a bar between them: optSuomi|suomi
// makes a control optSuomi captioned suomi. The new control is stored through the given pointer,
// and the next one goes 320 lower. A caption can't contain a bar, since only the text after the
// last one would be shown.
void PostiXmlVaihtoehdot(QWidget* s, std::initializer_list<std::pair<forms::OptionButton**, const char*>> napit,
                         int y, int leveys)
{
    for (const auto& [nappi, kuvaus] : napit) {
        const QStringList osat = QString::fromUtf8(kuvaus).split(u'|');
        *nappi = PostiXmlVaihtoehto(s, osat.first().toLatin1().constData(), osat.last(), 240, y, leveys);
        y += 320;
    }
}

forms::TextBox* PostiXmlKentta(QWidget* s, const char* nimi, int x, int y, int leveys)
{
    return SijoitettuKentta(s, QString::fromLatin1(nimi), x, y, leveys);
}

forms::Label* PostiXmlSeloste(QWidget* s, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    return SijoitettuSeloste(s, QString::fromLatin1(nimi), teksti, x, y, leveys);
}

// Creates the rows common to both dialogs and stores the controls in k. The result is the y of the
// first free row, so the caller can continue its own layout there.
int LuoPostiXmlKentat(QWidget* s, PostiXmlKentat& k, int x, int y)
{
    constexpr int Rivi = 380, Selite = 2700;
    auto pari = [&](forms::Label*& l, const char* lnimi, const QString& teksti, forms::TextBox*& t,
                    const char* tnimi, int leveys) {
        l = PostiXmlSeloste(s, lnimi, teksti, x, y, Selite - 120);
        t = PostiXmlKentta(s, tnimi, x + Selite, y, leveys);
        y += Rivi;
    };
    pari(k.lblEkaLsno, "lblEkaLsno", QStringLiteral("alkaen laskunnumerosta"), k.txtEkaLsno, "txtEkaLsno", 1500);
    pari(k.lblVikaLsno, "lblVikaLsno", QStringLiteral("päättyen laskunnumeroon"), k.txtVikaLsno, "txtVikaLsno",
         1500);
    pari(k.lblTiedosto, "lblTiedosto", QStringLiteral("Tiedoston polku ja nimi"), k.txtTiedosto, "txtTiedosto",
         6000);
    // Has to come after the row above, which creates the field.
    se_MerkitseYrityspoluksi(*k.txtTiedosto);
    pari(k.lblLahettajanTunniste, "lblLahettajanTunniste", QStringLiteral("Lähettäjän tunniste"),
         k.txtLahettajanTunniste, "txtLahettajanTunniste", 3000);
    pari(k.lblVastaanottajanTunniste, "lblVastaanottajanTunniste", QStringLiteral("Vastaanottajan tunniste"),
         k.txtVastaanottajanTunniste, "txtVastaanottajanTunniste", 3000);
    return y;
}

void LuoPostiXmlMaanErotin(QWidget* s, PostiXmlMaanErotin& m, int x, int y, int leveys)
{
    m.fraMaanNimi = PostiXmlKehys(s, "fraMaanNimi", QStringLiteral("Maan nimi on paikan lopussa erotettuna"), x, y,
                                  leveys, 1300);
    PostiXmlVaihtoehdot(m.fraMaanNimi,
                        {{&m.optMaanNimiSuomi, "optMaanNimiSuomi|ei, vaan aina Suomi"},
                         {&m.optMaanNimiKaksiViivaa, "optMaanNimiKaksiViivaa|kahdella viivalla --"},
                         {&m.optMaanNimiValilyonti, "optMaanNimiValilyonti|välilyönnillä"}},
                        300, leveys - 480);
    // The same choice that valittu falls back on, so the screen and the value read agree from the
    // start.
    m.optMaanNimiKaksiViivaa->setValue(true);
}

// Fills only the part of the settings that the models share. Other members of a keep their values.
void LuePostiXmlAsetukset(PostiXmlAsetukset& a, const PostiXmlKentat& k, const QString& sahkoposti,
                          MaanErotin erotin)
{
    a.lahettajanTunniste = k.txtLahettajanTunniste->text();
    a.vastaanottajanTunniste = k.txtVastaanottajanTunniste->text();
    a.myyja = LuePostiXmlMyyja(sahkoposti, erotin);
}

MaanErotin PostiXmlMaanErotin::valittu() const
{
    if (optMaanNimiSuomi->value())
        return MaanErotin::AinaSuomi;
    if (optMaanNimiValilyonti->value())
        return MaanErotin::Valilyonti;
    // Covers both the chosen double dash and the case where no option is chosen.
    return MaanErotin::KaksiViivaa;
}

// ---- the run -----------------------------------------------------------

bool fe_PostiXmlEuroyritys()
{
    if (YrityksenRahayksikko != QLatin1String("mk"))
        return true;
    forms::MsgBox(QStringLiteral("Yrityksen rahayksikkö on markka. PostiXML-laskun summat merkitään euroina (EUR), "
                                 "joten laskuja ei tallenneta. Muunna yritys euroille ensin."),
                  forms::vbExclamation);
    return false;
}

// The callbacks refer to local variables here, so they are usable only while AjaLaskuvali is
// running. The result is passed on to the dialog, which decides by it whether to close.
Ajotulos AjaPostiXml(forms::Form& lomake, const PostiXmlKentat& kentat, const PostiXmlKirjoittaja& kirjoittaja)
{
    const QString polku = kentat.txtTiedosto->text().trimmed();
    std::unique_ptr<PostiXmlTiedosto> tiedosto;
    QStringList eiPaivaa;

    Laskuvalinkirjoittaja k;
    k.ekaLsno = kentat.txtEkaLsno->text();
    k.vikaLsno = kentat.txtVikaLsno->text();
    k.tiedosto = polku;
    k.tiedostokentta = kentat.txtTiedosto;
    // The postal writers leave an empty path to the folder test.
    k.tyhjaPolkuKielletty = false;
    k.tallennaAsetukset = [&] { se_TallennaOletustekstit(kirjoittaja.asetustiedosto, lomake); };
    k.tarkista = [] { return fe_PostiXmlEuroyritys(); };
    k.alku = [&](double, double) {
        // The head is made before the file is opened, so an error in making it leaves no file
        // begun.
        const QStringList paa = kirjoittaja.alku();
        tiedosto = std::make_unique<PostiXmlTiedosto>(polku, kirjoittaja.merkisto);
        tiedosto->avaa();
        tiedosto->kirjoita(paa);
        return true;
    };
    // An invoice is made whole before it goes into the file.
    k.lasku = [&](const Laskunippu& n) {
        bool eiPvm = false;
        tiedosto->kirjoita(kirjoittaja.lasku(n, eiPvm));
        // The flag starts afresh for each invoice, so a number is listed once even if several of
        // its dates are bad.
        if (eiPvm)
            eiPaivaa << n.otsikko.teksti(QStringLiteral("Laskunnumero"));
    };
    k.loppu = [&] { tiedosto->kirjoita({QStringLiteral("</BATCH>")}); };
    // What is written goes into place also when the run stops.
    k.sulje = [&] {
        // The pointer is null if the run ended before the head. If opening failed, the object
        // exists but holds no file, and valmis returns without doing anything.
        if (tiedosto)
            tiedosto->valmis();
    };
    k.jalkitoimi = kirjoittaja.jalkitoimi;
    k.komento = kirjoittaja.komento;
    // Resolved in the same way as in avaa, so it names the file that was really written.
    k.viimeisinTiedosto = [&] { return vb::resolvePath(polku); };
    const Ajotulos tulos = AjaLaskuvali(k);
    // Shown once the run has returned, as one message for all the invoices instead of one for
    // each.
    se_PostiXmlEiPaivamaaraa(eiPaivaa);
    return tulos;
}

void se_PostiXmlEiPaivamaaraa(const QStringList& laskut)
{
    if (laskut.isEmpty())
        return;
    forms::MsgBox(QStringLiteral("Seuraavien laskujen päivämäärä, eräpäivä tai kassa-alennuksen päivämäärä ei ole "
                                 "päivämäärä, joten se jätettiin tiedostoon tyhjäksi: ")
                      + laskut.join(QStringLiteral(", ")),
                  forms::vbInformation);
}

// Connects the two dialogs to their hooks, through which other parts of the program can open them
// without including the forms. It must run before the hooks are used.
void se_KytkePostiXml()
{
    NaytaXmlPostiVakio.aseta(&NaytaXmlPostiVakioNyt);
    NaytaXmlPostiLaskunet.aseta(&NaytaXmlPostiLaskunetNyt);
}

} // namespace kolvek
