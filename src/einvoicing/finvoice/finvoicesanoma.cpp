/*
 * Builds the text of one Finvoice 1.1 message from an invoice bundle, the dialog's settings and
 * the environment data, and turns such text into ISO-8859-1 bytes. FinvoiceSanoma hands one shared
 * Sanoma buffer to a chain of section writers, each appending its own elements, so the order of
 * the calls is the order of the elements in the message. Free-text values pass through fe_fv,
 * which cuts and escapes them, before Sanoma::el puts the tags around them; el itself escapes
 * nothing. Dates go through fe_FinvoicePvm and amounts through fe_FinvoiceSumma.
 * fe_Iso88591Viitteina works on the finished text: it drops what XML forbids and writes characters
 * beyond Latin-1 as references.
 */
#include "einvoicing/finvoice/finvoicesanoma.h"

#include "einvoicing/common/osapuolitiedot.h"
#include "invoicing/totals/maksuehto.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/teksti.h"
#include "shared/values/tunnisteet.h"

#include <QDate>
#include <QRegularExpression>
#include <cstring>

namespace kolvek {

namespace {

// Attribute strings begin with a blank because el puts them straight after the element's name;
// without it the name and the attribute would run together. Further attributes are added behind
// these in the same way, as rivit does for the unit codes.
const QString Eur = QStringLiteral(" AmountCurrencyIdentifier=\"EUR\"");
const QString Muoto = QStringLiteral(" Format=\"CCYYMMDD\"");

// Blanks count as nothing here. Writers that must tell a blank value from an empty one use
// isEmpty() instead, so the two tests are not interchangeable.
bool tyhja(const QString& s)
{
    return s.trimmed().isEmpty();
}

// A character XML forbids: the file leaves it out (fe_Iso88591Viitteina),
// so it must not stand between "]]" and ">", nor between two hyphens.
bool kielletty(const QString& s, qsizetype i)
{
    // The index matters, not just the character: a surrogate is judged by its neighbour, so
    // callers pass the whole text and a position in it.
    const QChar c = s.at(i);
    const char16_t u = c.unicode();
    // Tab, LF and CR are the three characters below the blank that XML 1.0 allows.
    if (u < 0x20)
        return u != 0x09 && u != 0x0A && u != 0x0D;
    if (u == 0xFFFE || u == 0xFFFF)
        return true;
    // A high surrogate is allowed only with a low one right after it, and a low one below only
    // with a high one right before it. Both halves of a proper pair therefore pass, and a half
    // standing alone is forbidden.
    if (c.isHighSurrogate())
        return !(i + 1 < s.size() && s.at(i + 1).isLowSurrogate());
    if (c.isLowSurrogate())
        return !(i > 0 && s.at(i - 1).isHighSurrogate());
    return false;
}

// A number column's value: present and not 0.
bool onLuku(const Tietue& t, int sarake)
{
    const vb::Variant v = t.arvo(sarake);
    // A blank cell and a stored 0 are treated alike, so rivit leaves the element out in both cases
    // instead of writing an empty or zero value.
    return !v.isBlank() && t.luku(sarake) != 0;
}

// The value as stored, in the regional form, for the raw number elements.
QString raaka(const FinvoiceAsetukset& a, const Tietue& t, int sarake)
{
    return fe_fv(a, t.teksti(sarake));
}

// The message under construction together with the settings and environment its writers need. The
// section writers take it by reference and append to the same text; the small methods keep tags,
// line ends and escaping uniform. Only references to the settings and environment are held, so
// both must outlive the object, as the arguments of FinvoiceSanoma do.
class Sanoma {
public:
    Sanoma(const FinvoiceAsetukset& asetukset, const FinvoiceYmparisto& ymparisto) : a(asetukset), y(ymparisto) {}

    // The text so far. It is open to the writers: kirjen rewrites its own part of it afterwards
    // and rivit appends one element to it directly.
    QString s;

    // For lines of ready markup. Nothing is escaped, so a value put into such a line must have
    // gone through fe_fv or attr first.
    void rivi(const QString& r)
    {
        s += r;
        s += QLatin1String("\r\n");
    }
    // An element whose value is already formatted.
    void el(const QString& nimi, const QString& arvo, const QString& attr = {})
    {
        // Piece by piece: thousands of these go into every file.
        s.append(u'<').append(nimi).append(attr).append(u'>').append(arvo);
        s.append(QLatin1String("</")).append(nimi).append(QLatin1String(">\r\n"));
    }
    // The usual way to write a text: fe_fv cuts it to max characters and escapes it. A max of 0
    // means no limit. An empty value still gives an empty element, so a caller that wants the
    // element left out has to test first.
    void tx(const QString& nimi, const QString& arvo, int max = 0) { el(nimi, fe_fv(a, arvo, max)); }
    // A text stored as typed, not cut.
    void raw(const QString& nimi, const QString& arvo) { el(nimi, fe_fv(a, arvo)); }
    // An attribute's value: a double quote is escaped in either mode.
    QString attr(const QString& arvo) const { return fe_fv(a, arvo, 0, true); }
    // An amount in euros with two decimals, for example 12.5 as 12.50. The formatted number has
    // nothing to escape and goes straight to el.
    void summa(const QString& nimi, double arvo) { el(nimi, fe_FinvoiceSumma(arvo), Eur); }
    // A date element holds a date or is left out.
    void pvm(const QString& nimi, const QString& teksti)
    {
        // fe_FinvoicePvm gives an empty text for anything that is no date, so a due date such as
        // "heti" writes no element at all instead of an empty one.
        const QString p = fe_FinvoicePvm(teksti);
        if (!p.isEmpty())
            el(nimi, p, Muoto);
    }
    // Every auki needs its kiinni with the same name on each path through a writer, including
    // early exits such as the free-text rows in rivit; nothing here keeps track of open elements.
    void auki(const QString& nimi) { s.append(u'<').append(nimi).append(QLatin1String(">\r\n")); }
    void kiinni(const QString& nimi) { s.append(QLatin1String("</")).append(nimi).append(QLatin1String(">\r\n")); }

    const FinvoiceAsetukset& a;
    const FinvoiceYmparisto& y;
};

// The box asks for "VVVVKKPP": eight digits go as typed when they are a
// date; any other text is read as a date.
QString vvvvkkpp(const QString& teksti)
{
    // "20240115" is returned as it is, while "20240230" matches the eight digits but is no
    // calendar day and gives an empty text. The pattern comes first so that eight digits are never
    // handed to the general date reader. Callers leave the element out on an empty result.
    const QString t = teksti.trimmed();
    static const QRegularExpression kahdeksan(QStringLiteral("^[0-9]{8}$"));
    if (!kahdeksan.match(t).hasMatch())
        return fe_FinvoicePvm(t);
    return QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid() ? t : QString();
}

// BBAN in machine form for a domestic account of at most 14 characters,
// otherwise the IBAN without blanks.
QPair<QString, QString> tili(const QString& teksti)
{
    const QString t = teksti.trimmed();
    // The length after trimming decides, inner blanks included: 14 characters still go as BBAN
    // through fe_konetili, 15 go as IBAN. The first part of the pair becomes the scheme name
    // attribute, the second the account itself.
    if (t.size() <= 14)
        return {QStringLiteral("BBAN"), fe_konetili(t)};
    return {QStringLiteral("IBAN"), fe_IlmanValilyonteja(t)};
}

// Writes the SOAP envelope that precedes the message when the settings ask for it: sender and its
// intermediary from the settings, receiver and its intermediary from reitti[0] and reitti[1]. The
// lines are first appended like any others, and then everything from alku onwards is replaced by a
// pure ASCII form of itself.
void kirjen(Sanoma& m, const Laskunippu& n, const std::array<QString, 4>& reitti)
{
    const FinvoiceAsetukset& a = m.a;
    // Marks where the envelope begins in the shared text, so that the conversion at the end
    // touches the envelope alone and nothing written before it.
    const qsizetype alku = m.s.size();
    m.rivi(QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "xmlns:eb=\"http://www.oasis-open.org/committees/ebxml-msg/schema/msg-header-2_0.xsd\">"));
    m.rivi(QStringLiteral("<SOAP-ENV:Header>"));
    m.rivi(QStringLiteral("<eb:MessageHeader xmlns:eb=\"http://www.oasis-open.org/committees/ebxml-msg/schema/"
                          "msg-header-2_0.xsd\" SOAP-ENV:mustUnderstand=\"1\" eb:id=\"20030222133003285\">"));
    // Writes one party block. The id is escaped here; suunta and rooli are fixed words from the
    // calls below and go in as they are. Each direction is written twice, first for the party
    // itself and then for its intermediary.
    auto osapuoli = [&](const QString& suunta, const QString& id, const QString& rooli) {
        m.rivi(QStringLiteral("<eb:") + suunta + u'>');
        m.el(QStringLiteral("eb:PartyId"), fe_fv(a, id));
        m.el(QStringLiteral("eb:Role"), rooli);
        m.rivi(QStringLiteral("</eb:") + suunta + u'>');
    };
    osapuoli(QStringLiteral("From"), a.fspid, QStringLiteral("Sender"));
    osapuoli(QStringLiteral("From"), a.fipid, QStringLiteral("Intermediator"));
    osapuoli(QStringLiteral("To"), reitti[0], QStringLiteral("Receiver"));
    osapuoli(QStringLiteral("To"), reitti[1], QStringLiteral("Intermediator"));
    m.rivi(QStringLiteral("<eb:CPAId>yoursandmycpa</eb:CPAId>"));
    m.rivi(QStringLiteral("<eb:ConversationId>nnnnn</eb:ConversationId>"));
    m.rivi(QStringLiteral("<eb:Service>Routing</eb:Service>"));
    m.rivi(QStringLiteral("<eb:Action>ProcessInvoice</eb:Action>"));
    m.rivi(QStringLiteral("<eb:MessageData>"));
    m.el(QStringLiteral("eb:MessageId"), fe_fv(a, n.otsikko.teksti(QStringLiteral("Laskunnumero"))));
    // The clock is read from the environment, not from the system, so the local time and the
    // offset appended to it describe the same moment. EpiDate in loppuosa takes its day from the
    // same value.
    const QDateTime hetki = vb::toQDateTime(m.y.nyt);
    m.el(QStringLiteral("eb:Timestamp"),
         hetki.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + fe_AikavyohykeTunnus(m.y.nyt));
    m.rivi(QStringLiteral("<eb:RefToMessageId/>"));
    m.rivi(QStringLiteral("</eb:MessageData>"));
    m.rivi(QStringLiteral("</eb:MessageHeader>"));
    m.rivi(QStringLiteral("</SOAP-ENV:Header>"));
    m.rivi(QStringLiteral("<SOAP-ENV:Body>"));
    m.rivi(QStringLiteral("<eb:Manifest eb:id=\"Manifest\" eb:version=\"2.0\">"));
    m.rivi(QStringLiteral("<eb:Reference eb:id=\"Finvoice\" xlink:href=\"20020209-133003\">"));
    m.rivi(QStringLiteral("<eb:schema eb:location=\"") + m.attr(m.y.skeemanOsoite)
           + QStringLiteral("\" eb:version=\"2.0\"/>"));
    m.rivi(QStringLiteral("</eb:Reference>"));
    m.rivi(QStringLiteral("</eb:Manifest>"));
    m.rivi(QStringLiteral("</SOAP-ENV:Body>"));
    m.rivi(QStringLiteral("</SOAP-ENV:Envelope>"));
    // The envelope has no declaration of its own, so it is read as UTF-8:
    // what is not ASCII goes as character references, not as ISO-8859-1.
    QString ascii;
    for (qsizetype i = alku; i < m.s.size(); ++i) {
        char32_t c = m.s.at(i).unicode();
        // ASCII is copied unchanged, tags and the references made by fe_fv included. Escaping has
        // been done by now and must not be repeated here, or "&amp;" would become "&amp;amp;".
        if (c < 0x80) {
            ascii += m.s.at(i);
            continue;
        }
        // A pair outside the basic plane becomes one reference to the whole character; two
        // references to its halves would not be XML. The extra step of i skips the low half. Half
        // pairs and the two non-characters are dropped, as no reference to them is allowed.
        if (QChar::isHighSurrogate(c) && i + 1 < m.s.size() && m.s.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(m.s.at(i), m.s.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            continue;
        ascii += QStringLiteral("&#%1;").arg(quint32(c));
    }
    // Runs as the last step of the envelope, when the text from alku to the end is still the
    // envelope only.
    m.s.replace(alku, m.s.size() - alku, ascii);
}

// Writes everything down to the opening Finvoice tag: the declaration, a comment naming the
// program, and the lines that tie the message to a DTD, a style sheet or a schema. The closing tag
// is written at the end of loppuosa.
void otsake(Sanoma& m)
{
    const FinvoiceOtsake o = m.a.otsake;
    // The encoding named here has to agree with the bytes fe_Iso88591Viitteina makes; changing one
    // without the other would garble every letter beyond ASCII.
    m.rivi(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // The version tells a receiver which program wrote the message; the
    // address is given only where it is set.
    QStringList osat;
    if (!m.y.ohjelmanVersio.isEmpty())
        osat << QStringLiteral("versio ") + m.y.ohjelmanVersio;
    if (!m.y.ohjelmanOsoite.isEmpty())
        osat << m.y.ohjelmanOsoite;
    const QString tiedot = osat.join(QStringLiteral(", "));
    // "--" may not stand inside a comment; one pass leaves "- --" of "---",
    // and a character the file leaves out may stand between two hyphens.
    QString kuvaus;
    // Forbidden characters go before the hyphens are looked at. Were they still there, two hyphens
    // with one between them would pass the test below and become "--" when the character is
    // dropped later.
    for (qsizetype i = 0; i < tiedot.size(); ++i)
        if (!kielletty(tiedot, i))
            kuvaus += tiedot.at(i);
    // Repeated until no pair is left: "---" becomes "- --" in the first pass and "- - -" in the
    // second. The closing bracket added after this keeps a final hyphen from touching the end mark
    // of the comment.
    while (kuvaus.contains(QLatin1String("--")))
        kuvaus.replace(QLatin1String("--"), QLatin1String("- -"));
    if (!kuvaus.isEmpty())
        kuvaus = QStringLiteral(" (") + kuvaus + u')';
    m.rivi(QStringLiteral("<!-- Created by Kolvek laskutus") + kuvaus + QStringLiteral(" -->"));
    // DtdXsl and DtdXslXsd are combinations, so one setting can switch on several of these three
    // lines. The document type has to stand before the root element, and so do the others to have
    // their effect.
    if (o == FinvoiceOtsake::Dtd || o == FinvoiceOtsake::DtdXsl || o == FinvoiceOtsake::DtdXslXsd)
        m.rivi(QStringLiteral("<!DOCTYPE Finvoice SYSTEM \"Finvoice.dtd\">"));
    if (o == FinvoiceOtsake::Xsl || o == FinvoiceOtsake::DtdXsl || o == FinvoiceOtsake::DtdXslXsd)
        m.rivi(QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>"));
    if (o == FinvoiceOtsake::Xsd || o == FinvoiceOtsake::DtdXslXsd)
        m.rivi(QStringLiteral("<!--Finvoice xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                              "xsi:noNamespaceSchemaLocation=\"Finvoice.xsd\" Version=\"1.1\"-->"));
    m.rivi(QStringLiteral("<Finvoice Version=\"1.1\">"));
}

// Writes the seller's blocks from the sender's basic data and the settings. The party, unit,
// contact and communication elements are written in every message; the information block with home
// town, registration and accounts only when the setting asks for it.
void myyja(Sanoma& m)
{
    const FinvoiceAsetukset& a = m.a;
    const Lahettajatiedot& l = m.y.lahettaja;
    m.auki(QStringLiteral("SellerPartyDetails"));
    m.tx(QStringLiteral("SellerPartyIdentifier"), a.sellerPartyIdentifier.trimmed(), 35);
    m.tx(QStringLiteral("SellerOrganisationName"), l.nimi.trimmed(), 35);
    m.tx(QStringLiteral("SellerOrganisationTaxCode"), l.lyTunnus, 35);
    m.auki(QStringLiteral("SellerPostalAddressDetails"));
    m.tx(QStringLiteral("SellerStreetName"), l.osoite, 35);
    // The stored place holds post code and town in one text. Postitoimipaikka and Postinumero each
    // take their part of it, here and in the buyer's, recipient's and delivery addresses.
    m.tx(QStringLiteral("SellerTownName"), Postitoimipaikka(l.paikka), 35);
    m.tx(QStringLiteral("SellerPostCodeIdentifier"), Postinumero(l.paikka), 35);
    m.tx(QStringLiteral("SellerPostOfficeBoxIdentifier"), a.sellerPostOfficeBoxIdentifier, 35);
    m.kiinni(QStringLiteral("SellerPostalAddressDetails"));
    m.kiinni(QStringLiteral("SellerPartyDetails"));
    m.tx(QStringLiteral("SellerOrganisationUnitNumber"), a.sellerOrganisationUnitNumber, 35);
    m.tx(QStringLiteral("SellerContactPersonName"), a.sellerContactPersonName, 35);
    m.auki(QStringLiteral("SellerCommunicationDetails"));
    m.tx(QStringLiteral("SellerPhoneNumberIdentifier"), l.puh1, 35);
    m.tx(QStringLiteral("SellerEmailaddressIdentifier"), a.sellerEmailaddressIdentifier, 48);
    m.kiinni(QStringLiteral("SellerCommunicationDetails"));
    // This return ends the function before SellerInformationDetails is opened, so nothing stays
    // unclosed. Anything added for every message has to go above it.
    if (!a.sellerInformationDetails)
        return;
    m.auki(QStringLiteral("SellerInformationDetails"));
    m.tx(QStringLiteral("SellerHomeTownName"), a.sellerHomeTownName, 35);
    m.tx(QStringLiteral("SellerVatRegistrationText"), a.sellerVatRegistrationText, 35);
    const QString rekisteroity = vvvvkkpp(a.sellerVatRegistrationDate);
    if (!rekisteroity.isEmpty())
        m.el(QStringLiteral("SellerVatRegistrationDate"), rekisteroity, Muoto);
    m.tx(QStringLiteral("SellerPhoneNumber"), l.puh1, 35);
    m.tx(QStringLiteral("SellerFaxNumber"), l.puh2, 35);
    m.tx(QStringLiteral("SellerCommonEmailaddressIdentifier"), a.sellerEmailaddressIdentifier, 70);
    m.tx(QStringLiteral("SellerWebaddressIdentifier"), a.sellerWebaddressIdentifier, 35);
    if (!tyhja(a.sellerFreeText))
        m.tx(QStringLiteral("SellerFreeText"), a.sellerFreeText, 255);
    // The same index joins an account to its BIC, so the two arrays must stay in step. An empty
    // slot is skipped and does not end the list: accounts in slots 0 and 2 are both written. Slot
    // 0 is also the account loppuosa uses for the payment.
    for (int k = 0; k < 6; ++k) {
        if (tyhja(a.tiliIban[k]))
            continue;
        const auto [laji, numero] = tili(a.tiliIban[k]);
        m.auki(QStringLiteral("SellerAccountDetails"));
        m.el(QStringLiteral("SellerAccountID"), fe_fv(a, numero, 35),
             QStringLiteral(" IdentificationSchemeName=\"") + laji + u'"');
        m.el(QStringLiteral("SellerBic"), fe_fv(a, a.tiliBic[k].trimmed(), 11),
             QStringLiteral(" IdentificationSchemeName=\"BIC\""));
        m.kiinni(QStringLiteral("SellerAccountDetails"));
    }
    m.kiinni(QStringLiteral("SellerInformationDetails"));
}

// Writes the invoice recipient from either the delivery or the billing fields of the invoice
// header. Whether the block belongs in the message at all is decided by laskunVastaanottaja.
void vastaanottaja(Sanoma& m, const Tietue& o, bool toimitus)
{
    // The field names of the two addresses differ only in this prefix: "Toimitus" + "osoite" or
    // "Laskutus" + "osoite". The names and customer numbers do not follow one pattern and are read
    // by full name in the branches below.
    const QString p = toimitus ? QStringLiteral("Toimitus") : QStringLiteral("Laskutus");
    m.auki(QStringLiteral("InvoiceRecipientPartyDetails"));
    if (toimitus) {
        m.tx(QStringLiteral("InvoiceRecipientPartyIdentifier"), o.teksti(QStringLiteral("Toimitusasno")), 35);
        m.tx(QStringLiteral("InvoiceRecipientOrganisationName"), o.teksti(QStringLiteral("Toimitusnimi")).trimmed(), 35);
        const QString lisa = o.teksti(QStringLiteral("Toimituslisänimi"));
        if (!tyhja(lisa))
            m.tx(QStringLiteral("InvoiceRecipientOrganisationName"), lisa.trimmed(), 35);
    } else {
        m.tx(QStringLiteral("InvoiceRecipientPartyIdentifier"), o.teksti(QStringLiteral("Asiakasnumero")), 35);
        m.tx(QStringLiteral("InvoiceRecipientOrganisationName"), o.teksti(QStringLiteral("Laskutusnimi")), 35);
    }
    const QString paikka = o.teksti(p + QStringLiteral("paikka"));
    m.auki(QStringLiteral("InvoiceRecipientPostalAddressDetails"));
    m.tx(QStringLiteral("InvoiceRecipientStreetName"), o.teksti(p + QStringLiteral("osoite")), 35);
    m.tx(QStringLiteral("InvoiceRecipientTownName"), Postitoimipaikka(paikka), 35);
    m.tx(QStringLiteral("InvoiceRecipientPostCodeIdentifier"), Postinumero(paikka), 35);
    m.kiinni(QStringLiteral("InvoiceRecipientPostalAddressDetails"));
    m.kiinni(QStringLiteral("InvoiceRecipientPartyDetails"));
}

// One of the first 30 comma-separated items, trimmed, without regard to case.
bool luettelossa(const QString& arvo, const QString& luettelo)
{
    // Both sides are trimmed, so "101, 102 ,103" holds "102". Empty items are not removed and
    // count towards the 30; an empty item equals a blank value, which is why a caller should rule
    // out blank values where they matter.
    const QStringList osat = luettelo.split(u',');
    for (qsizetype i = 0; i < osat.size() && i < 30; ++i)
        if (osat.at(i).trimmed().compare(arvo.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Chooses by the setting whether a recipient block is written and from which address. With no case
// fulfilled nothing is written, and the message goes on with the buyer.
void laskunVastaanottaja(Sanoma& m, const Tietue& o)
{
    const bool toimitusnimi = !o.teksti(QStringLiteral("Toimitusnimi")).isEmpty();
    const QString toimAsno = o.teksti(QStringLiteral("Toimitusasno"));
    switch (m.a.vastaanottaja) {
    case LaskunVastaanottaja::EiTallenneta:
        break;
    case LaskunVastaanottaja::LaskOs:
        vastaanottaja(m, o, false);
        break;
    case LaskunVastaanottaja::ToimOsTaiEi:
        if (toimitusnimi)
            vastaanottaja(m, o, true);
        break;
    case LaskunVastaanottaja::ToimOsLaskOs:
        // Here a block is written in every case: the delivery address when a delivery name is
        // present, otherwise the billing address. ToimOsTaiEi above differs only in writing
        // nothing when the name is missing.
        vastaanottaja(m, o, toimitusnimi);
        break;
    case LaskunVastaanottaja::ToimOsTietty:
        // The delivery customer number itself must be on the list. The blank test comes first
        // because a blank number would match an empty item, such as the one after a trailing
        // comma.
        if (!tyhja(toimAsno) && luettelossa(toimAsno, m.a.vastaanottajaTietty))
            vastaanottaja(m, o, true);
        break;
    case LaskunVastaanottaja::LaskOsTietty:
        // Here the billing customer's number is looked up, from a list of its own, but the address
        // written is still the delivery one, and a delivery customer number is required as well.
        if (!tyhja(toimAsno) && luettelossa(o.teksti(QStringLiteral("Asiakasnumero")), m.a.vastaanottajaTiettyLs))
            vastaanottaja(m, o, true);
        break;
    }
}

// Writes the buyer from the billing fields, then the delivery party and the delivery method where
// there are any. ytunnus comes from the customer's card, and reitti supplies the unit number from
// its third part and the e-mail address from its fourth.
void ostaja(Sanoma& m, const Tietue& o, const QString& ytunnus, const std::array<QString, 4>& reitti)
{
    m.auki(QStringLiteral("BuyerPartyDetails"));
    // The business id replaces the customer number only if the setting asks for it and the card
    // has one; otherwise the message would carry an empty identifier for such a customer.
    const QString tunnus = m.a.ytunnusBuyerPartyIdentifier && !ytunnus.isEmpty()
                               ? ytunnus
                               : o.teksti(QStringLiteral("Asiakasnumero"));
    m.tx(QStringLiteral("BuyerPartyIdentifier"), tunnus, 35);
    m.tx(QStringLiteral("BuyerOrganisationName"), o.teksti(QStringLiteral("Laskutusnimi")));
    const QString lisa = o.teksti(QStringLiteral("Laskutuslisänimi"));
    if (!tyhja(lisa))
        m.tx(QStringLiteral("BuyerOrganisationName"), lisa);
    const QString paikka = o.teksti(QStringLiteral("Laskutuspaikka"));
    m.auki(QStringLiteral("BuyerPostalAddressDetails"));
    m.tx(QStringLiteral("BuyerStreetName"), o.teksti(QStringLiteral("Laskutusosoite")), 35);
    m.tx(QStringLiteral("BuyerTownName"), Postitoimipaikka(paikka), 35);
    m.tx(QStringLiteral("BuyerPostCodeIdentifier"), Postinumero(paikka), 35);
    m.kiinni(QStringLiteral("BuyerPostalAddressDetails"));
    m.kiinni(QStringLiteral("BuyerPartyDetails"));
    m.tx(QStringLiteral("BuyerOrganisationUnitNumber"), reitti[2], 35);
    m.auki(QStringLiteral("BuyerCommunicationDetails"));
    m.tx(QStringLiteral("BuyerPhoneNumberIdentifier"), o.teksti(QStringLiteral("Laskutuspuhelin")), 35);
    if (!reitti[3].isEmpty())
        m.tx(QStringLiteral("BuyerEmailaddressIdentifier"), reitti[3], 48);
    m.kiinni(QStringLiteral("BuyerCommunicationDetails"));

    const QString nimi = o.teksti(QStringLiteral("Toimitusnimi"));
    const QString lisanimi = o.teksti(QStringLiteral("Toimituslisänimi"));
    const QString osoite = o.teksti(QStringLiteral("Toimitusosoite"));
    const QString tpaikka = o.teksti(QStringLiteral("Toimituspaikka"));
    // One non-blank field among name, second name, street and place is enough to write the
    // delivery blocks. A delivery customer number or telephone number alone is not.
    if (!tyhja(nimi + lisanimi + osoite + tpaikka)) {
        m.auki(QStringLiteral("DeliveryPartyDetails"));
        m.tx(QStringLiteral("DeliveryPartyIdentifier"), o.teksti(QStringLiteral("Toimitusasno")), 35);
        m.tx(QStringLiteral("DeliveryOrganisationName"), nimi.trimmed(), 35);
        if (!tyhja(lisanimi))
            m.tx(QStringLiteral("DeliveryOrganisationName"), lisanimi.trimmed(), 35);
        m.auki(QStringLiteral("DeliveryPostalAddressDetails"));
        m.tx(QStringLiteral("DeliveryStreetName"), osoite, 35);
        m.tx(QStringLiteral("DeliveryTownName"), Postitoimipaikka(tpaikka), 35);
        m.tx(QStringLiteral("DeliveryPostCodeIdentifier"), Postinumero(tpaikka), 35);
        m.kiinni(QStringLiteral("DeliveryPostalAddressDetails"));
        m.kiinni(QStringLiteral("DeliveryPartyDetails"));
        m.auki(QStringLiteral("DeliveryCommunicationDetails"));
        m.tx(QStringLiteral("DeliveryPhoneNumberIdentifier"), o.teksti(QStringLiteral("Toimituspuhelin")), 35);
        m.kiinni(QStringLiteral("DeliveryCommunicationDetails"));
    }
    const QString toimitus = o.teksti(QStringLiteral("Toimitus"));
    if (!tyhja(toimitus)) {
        m.auki(QStringLiteral("DeliveryDetails"));
        m.tx(QStringLiteral("DeliveryMethodText"), toimitus, 512);
        m.kiinni(QStringLiteral("DeliveryDetails"));
    }
}

// Tells whether the invoice has a cash discount: it needs both a ledger row and a discount date on
// it. Callers may therefore read n.reskontra without a test of their own once this is true. The
// invoice details, the rows and the bank barcode all ask here, so they agree on the answer.
bool kassaAlennus(const Laskunippu& n)
{
    return n.reskontra && !n.reskontra->teksti(QStringLiteral("Kassa-ale pvm")).isEmpty();
}

// Writes the type, numbers, dates, totals, VAT breakdown and payment terms of the invoice. A
// stored VAT row (n.alv) supplies totals and breakdown as they are; without one the totals are
// worked out from the rows and no breakdown is written.
void laskunTiedot(Sanoma& m, const Laskunippu& n)
{
    const Tietue& o = n.otsikko;
    const Lahettajatiedot& l = m.y.lahettaja;
    const double loppusumma = o.luku(QStringLiteral("Loppusumma"));
    m.auki(QStringLiteral("InvoiceDetails"));
    // Only a total below zero makes a credit note, INV02 with its own type text. A total of
    // exactly 0 goes as an ordinary invoice, INV01.
    if (loppusumma < 0) {
        m.rivi(QStringLiteral("<InvoiceTypeCode>INV02</InvoiceTypeCode>"));
        m.tx(QStringLiteral("InvoiceTypeText"), l.hyvityslaskuteksti, 35);
    } else {
        m.rivi(QStringLiteral("<InvoiceTypeCode>INV01</InvoiceTypeCode>"));
        m.tx(QStringLiteral("InvoiceTypeText"), l.laskuteksti, 35);
    }
    m.rivi(QStringLiteral("<OriginCode>ORIGINAL</OriginCode>"));
    m.raw(QStringLiteral("InvoiceNumber"), o.teksti(QStringLiteral("Laskunnumero")));
    m.pvm(QStringLiteral("InvoiceDate"), o.teksti(QStringLiteral("Päivämäärä")));
    m.tx(QStringLiteral("SellerReferenceIdentifier"), o.teksti(QStringLiteral("Viitteemme")), 35);
    m.tx(QStringLiteral("OrderIdentifier"), o.teksti(QStringLiteral("Viitteenne")), 35);
    if (n.alv) {
        m.summa(QStringLiteral("InvoiceTotalVatExcludedAmount"), n.alv->luku(QStringLiteral("Yhteensä: peruste")));
        m.summa(QStringLiteral("InvoiceTotalVatAmount"), n.alv->luku(QStringLiteral("Yhteensä: vero")));
    } else {
        // The rows' own sums miss an invoice discount and the rounding: the
        // VAT is scaled to the total so that the two add up to it.
        double alvSumma = 0, bruttoSumma = 0;
        for (const Tietue& r : n.rivit) {
            alvSumma += r.luku(QStringLiteral("alv mk"));
            bruttoSumma += r.luku(QStringLiteral("brutto mk"));
        }
        // Rows of 124.00 with VAT 24.00 and an invoice total of 111.60 after a discount give the
        // factor 0.9, VAT 21.60 and 90.00 without VAT. The base is the total less the rounded VAT
        // and not a scaled sum of its own, so that 90.00 + 21.60 is again 111.60. Rows adding up
        // to 0 take the factor 1 to avoid a division by zero.
        const double kerroin = bruttoSumma == 0 ? 1.0 : loppusumma / bruttoSumma;
        const double vero = KaksDes(alvSumma * kerroin);
        m.summa(QStringLiteral("InvoiceTotalVatExcludedAmount"), KaksDes(loppusumma - vero));
        m.summa(QStringLiteral("InvoiceTotalVatAmount"), vero);
    }
    m.summa(QStringLiteral("InvoiceTotalVatIncludedAmount"), loppusumma);
    if (n.alv) {
        // These texts are parts of column names such as "Kanta 1: brutto" and must match them
        // letter for letter. The first four take their percentage from the environment's kanta[1]
        // to kanta[4]; "0" and "veroton" are written with the rate 0.
        static const char* const luokat[] = {"1", "2", "3", "4", "0", "veroton"};
        for (int i = 0; i < 6; ++i) {
            const QString c = QString::fromLatin1(luokat[i]);
            const QString kanta = QStringLiteral("Kanta ") + c;
            // A class without a gross amount was not used on this invoice and gets no block.
            if (n.alv->luku(kanta + QStringLiteral(": brutto")) == 0)
                continue;
            m.auki(QStringLiteral("VatSpecificationDetails"));
            m.summa(QStringLiteral("VatBaseAmount"), n.alv->luku(kanta + QStringLiteral(": peruste")));
            m.el(QStringLiteral("VatRatePercent"), i < 4 ? fe_fv(m.a, m.y.kanta[i + 1]) : QStringLiteral("0"));
            m.summa(QStringLiteral("VatRateAmount"), n.alv->luku(kanta + QStringLiteral(": vero")));
            m.kiinni(QStringLiteral("VatSpecificationDetails"));
        }
    }
    m.auki(QStringLiteral("PaymentTermsDetails"));
    const QString maksuehto = o.teksti(QStringLiteral("Maksuehto"));
    m.tx(QStringLiteral("PaymentTermsFreeText"), maksuehto, 35);
    m.pvm(QStringLiteral("InvoiceDueDate"), o.teksti(QStringLiteral("Eräpäivä")));
    // The discount percentage is not stored in a field of its own but is read from the text of the
    // payment terms. The amount is the difference on the ledger row: 100.00 invoiced and 98.00
    // with the discount give 2.00.
    if (kassaAlennus(n)) {
        const Tietue& r = *n.reskontra;
        m.pvm(QStringLiteral("CashDiscountDate"), r.teksti(QStringLiteral("Kassa-ale pvm")));
        m.summa(QStringLiteral("CashDiscountBaseAmount"), loppusumma);
        m.raw(QStringLiteral("CashDiscountPercent"), KassaAleProsMaksuehdosta(maksuehto));
        m.summa(QStringLiteral("CashDiscountAmount"),
                r.luku(QStringLiteral("Laskutettu mk")) - r.luku(QStringLiteral("Kassa-mk")));
    }
    const QString korko = o.teksti(QStringLiteral("Viivekorko"));
    if (!tyhja(korko)) {
        m.auki(QStringLiteral("PaymentOverDueFineDetails"));
        m.el(QStringLiteral("PaymentOverDueFineFreeText"), QStringLiteral("Yliaikakorko ") + fe_fv(m.a, korko));
        // The stored text may carry its percent sign: "8 %" stays whole in the free text above and
        // becomes "8" here. The copy is needed because remove changes the string it is called on.
        m.raw(QStringLiteral("PaymentOverDueFinePercent"), QString(korko).remove(u'%').trimmed());
        m.kiinni(QStringLiteral("PaymentOverDueFineDetails"));
    }
    m.kiinni(QStringLiteral("PaymentTermsDetails"));
    m.kiinni(QStringLiteral("InvoiceDetails"));
}

// Row references kept through the rows of one invoice.
struct Viitteet {
    // Order reference, its date, waybill number and delivery date, as written to RowIdentifier,
    // RowIdentifierDate, RowWaybillIdentifier and RowDeliveryDate. rid and rdd hold finished dates
    // in the message's form; ri and rw hold unescaped text. An empty one leaves its element out.
    QString ri, rid, rw, rdd;
};

QString sarakkeenPvm(const Tietue& o, const QString& kentta)
{
    return fe_FinvoicePvm(o.teksti(kentta).trimmed());
}

// A date with its year written out: "12.3." alone is no date of its own
// here, it takes the invoice's year.
bool vuodellinen(const QString& teksti)
{
    static const QRegularExpression erotin(QStringLiteral("[./-]"));
    // "12.3." splits into "12", "3" and an empty end, which is dropped: two parts, so no year.
    // "12.3.2024" has three. Only the number of parts is looked at; whether they make a date is
    // left to fe_FinvoicePvm.
    QStringList osat = teksti.split(erotin);
    while (!osat.isEmpty() && osat.last().trimmed().isEmpty())
        osat.removeLast();
    return osat.size() >= 3;
}

// Reads a delivery date from a row's product group, taking the year from the invoice date when the
// group has none. A group that is no date, like an ordinary product group name, gives an empty
// text and thereby no delivery date for the row.
QString ryhmanPvm(const QString& ryhma, const QString& laskunPvm)
{
    const QString g = ryhma.trimmed();
    if (g.isEmpty())
        return {};
    // Tested before reading, because a date reader may fill in a year by itself for a text without
    // one, and the invoice's year is the one wanted here.
    QString p = vuodellinen(g) ? fe_FinvoicePvm(g) : QString();
    if (!p.isEmpty())
        return p;
    double d = 0;
    if (!vb::parseDate(laskunPvm, d))
        return {};
    const QString vuosi = QString::number(vb::Year(d));
    // With an invoice from 2024 "12.3." becomes "12.3.2024" at once. "12.3" lacks the last full
    // stop, so when the first attempt gives no date the second puts one in between.
    p = fe_FinvoicePvm(g + vuosi);
    if (!p.isEmpty())
        return p;
    return fe_FinvoicePvm(g + u'.' + vuosi);
}

// "50% 4%" split at "%": the first two parts, "-" removed, trimmed.
QString porras(const QString& s, int osa)
{
    return fe_Kentta(s, osa, QStringLiteral("%")).remove(u'-').trimmed();
}

// Writes one discount of a row as a sub-row under the given code. tunnus is one of the fixed codes
// from rivit and is not escaped; the percentage goes through fe_fv.
void alirivi(Sanoma& m, const QString& tunnus, const QString& prosentti)
{
    m.auki(QStringLiteral("SubInvoiceRow"));
    m.el(QStringLiteral("SubRowIdentifier"), tunnus);
    m.raw(QStringLiteral("SubRowDiscountPercent"), prosentti);
    m.kiinni(QStringLiteral("SubInvoiceRow"));
}

// Writes an InvoiceRow for each row of the invoice. References found in the header are set before
// the loop, those found in explanatory rows or product groups are picked up as the loop goes, and
// v carries them on to the rows that follow. The order of the rows therefore matters: a reference
// row applies to itself and to what comes after it, until another one replaces it.
void rivit(Sanoma& m, const Laskunippu& n)
{
    const FinvoiceAsetukset& a = m.a;
    const Tietue& o = n.otsikko;
    Viitteet v;
    // Each of the four references has its own source setting. A value taken from a header field is
    // the same for the whole invoice, since the loop changes a reference only when its source is
    // the explanatory row or the group.
    if (a.ri == RiviviitteenLahde::Kentasta && !a.riKentta.isEmpty())
        v.ri = o.teksti(a.riKentta).trimmed();
    if (a.rid == RiviviitteenLahde::Kentasta && !a.ridKentta.isEmpty())
        v.rid = sarakkeenPvm(o, a.ridKentta);
    if (a.rw == RiviviitteenLahde::Kentasta && !a.rwKentta.isEmpty())
        v.rw = o.teksti(a.rwKentta).trimmed();
    if (a.rdd == RiviviitteenLahde::Kentasta && !a.rddKentta.isEmpty())
        v.rdd = sarakkeenPvm(o, a.rddKentta);
    const QString laskunPvm = o.teksti(QStringLiteral("Päivämäärä"));
    // Settled once for the invoice, as neither the discount nor its percentage depends on the row.
    // With the setting on, each full row then gets the same CAC sub-row.
    const bool kassa = a.cac && kassaAlennus(n);
    const QString kassaPros = kassa ? KassaAleProsMaksuehdosta(o.teksti(QStringLiteral("Maksuehto"))) : QString();
    const bool tuotekortti = a.articleIdentifier == Tuotekoodi::Tuotekortisto
                             || a.buyerArticleIdentifier == Tuotekoodi::Tuotekortisto;

    // The rows of one table share their columns: found once, read by position.
    struct {
        // The positions stay at -1 only when there are no rows, and then the loop that uses them
        // does not run. They are valid for these rows alone and must not be kept for another
        // table.
        int nimike = -1, ryhma = -1, brutto = -1, ahinta = -1, maara = -1, numero = -1, yksikko = -1, ale = -1,
            alv = -1, alvmk = -1, netto = -1, vapaa = -1, porras = -1;
    } c;
    if (!n.rivit.isEmpty()) {
        const Tietue& e = n.rivit.first();
        c.nimike = e.sarake(QStringLiteral("Nimike"));
        c.ryhma = e.sarake(QStringLiteral("Tuoteryhmä"));
        c.brutto = e.sarake(QStringLiteral("brutto mk"));
        c.ahinta = e.sarake(QStringLiteral("a-hinta"));
        c.maara = e.sarake(QStringLiteral("Määrä"));
        c.numero = e.sarake(QStringLiteral("Tuotenumero"));
        c.yksikko = e.sarake(QStringLiteral("Yksikkö"));
        c.ale = e.sarake(QStringLiteral("ale %"));
        c.alv = e.sarake(QStringLiteral("alv %"));
        c.alvmk = e.sarake(QStringLiteral("alv mk"));
        c.netto = e.sarake(QStringLiteral("netto mk"));
        c.vapaa = e.sarake(a.rowFreeTextKentta);
        c.porras = e.sarake(m.y.porrasAleKentta);
    }
    for (const Tietue& r : n.rivit) {
        const QString nimike = r.teksti(c.nimike);
        // Set anew on each row, also to empty: unlike the references from explanatory rows, a
        // group date is not carried over to a row whose group holds no date.
        if (a.rdd == RiviviitteenLahde::Ryhmasta)
            v.rdd = ryhmanPvm(r.teksti(c.ryhma), laskunPvm);
        const QString alku = nimike.trimmed().toLower();
        // An explanatory row is one without a gross amount. The test keeps a product that happens
        // to be called "Tilaus ..." and has a price from being taken for a reference.
        const bool selite = r.luku(c.brutto) == 0;
        if (selite && alku.startsWith(QStringLiteral("lähete "))) {
            // From "Lähete 123 / 5.3.2024" the first six letters are cut off and the part before
            // the slash gives the waybill number 123. The comparison was made in lower case, but
            // the number is taken from the name as typed.
            if (a.rw == RiviviitteenLahde::Seliterivilta)
                v.rw = fe_Kentta(nimike.trimmed().mid(6).trimmed(), 1, QStringLiteral("/")).trimmed();
            if (a.rdd == RiviviitteenLahde::Seliterivilta) {
                const QString p = fe_Kentta(nimike, 2, QStringLiteral("/")).trimmed();
                // A row without a second part keeps the delivery date found earlier. A second part
                // that is no date clears it, as fe_FinvoicePvm then gives an empty text.
                if (!p.isEmpty())
                    v.rdd = fe_FinvoicePvm(p);
            }
        } else if (selite && alku.startsWith(QStringLiteral("tilaus "))) {
            // From "Tilaus 77 / 5.3.2024 / nro 4500" the third part is "nro 4500" and its second
            // word, 4500, becomes the order reference. The date below comes from the second part.
            if (a.ri == RiviviitteenLahde::Seliterivilta)
                v.ri = fe_Kentta(fe_Kentta(nimike, 3, QStringLiteral("/")).trimmed(), 2, QStringLiteral(" ")).trimmed();
            if (a.rid == RiviviitteenLahde::Seliterivilta)
                v.rid = fe_FinvoicePvm(fe_Kentta(nimike, 2, QStringLiteral("/")).trimmed());
        }
        m.auki(QStringLiteral("InvoiceRow"));
        // Stricter than the test for an explanatory row: unit price and quantity must be 0 too. A
        // row with a quantity but no price is still written in full.
        const bool tyhjaRivi = r.luku(c.brutto) == 0 && r.luku(c.ahinta) == 0
                               && r.luku(c.maara) == 0;
        // Such a row becomes free text only, without the references in v, which it may
        // nevertheless have changed above for the rows that follow. The element is closed before
        // continue, because the closing at the end of the loop is skipped.
        if (a.vainFreeText && tyhjaRivi) {
            m.tx(QStringLiteral("RowFreeText"), nimike.trimmed(), 512);
            m.kiinni(QStringLiteral("InvoiceRow"));
            continue;
        }
        QString koodi = r.teksti(c.numero);
        // Taken before the product card can replace koodi, so with RivinKoodi the buyer's code is
        // the code on the row even if ArticleIdentifier comes from the card.
        QString ostajanKoodi = a.buyerArticleIdentifier == Tuotekoodi::RivinKoodi ? koodi : QString();
        if (tuotekortti && !koodi.trimmed().isEmpty()) {
            // The cards are looked up by the trimmed number. When there is no card, the row's own
            // code stays as ArticleIdentifier and no buyer's code is taken from a card.
            const auto it = m.y.tuotteet.constFind(koodi.trimmed());
            if (it != m.y.tuotteet.constEnd()) {
                if (a.articleIdentifier == Tuotekoodi::Tuotekortisto && !a.articleKentta.isEmpty()) {
                    const QString k = it->teksti(a.articleKentta);
                    // An empty field on the card does not wipe out the row's code. The buyer's
                    // code has no such fallback: if its field is empty, the element is left out
                    // below.
                    if (!tyhja(k))
                        koodi = k;
                }
                if (a.buyerArticleIdentifier == Tuotekoodi::Tuotekortisto && !a.buyerArticleKentta.isEmpty())
                    ostajanKoodi = it->teksti(a.buyerArticleKentta);
            }
        }
        m.tx(QStringLiteral("ArticleIdentifier"), koodi, 35);
        // The published order: the buyer's code follows the name.
        m.tx(QStringLiteral("ArticleName"), nimike, 70);
        if (!ostajanKoodi.isEmpty())
            m.tx(QStringLiteral("BuyerArticleIdentifier"), ostajanKoodi, 35);

        const QString yksikko = r.teksti(c.yksikko);
        // With three-part multiplication in use, a unit field that holds a number is a factor and
        // not a unit name. It must then not go out as a unit code: the code comes from the
        // settings or is left out, and the factor is written as a RowFreeText under its own
        // heading.
        const bool kolmiosainen = m.y.kolmenKertolasku && fe_yleisval(yksikko) != 0;
        const QString maara = raaka(a, r, c.maara);
        const QString ahinta = raaka(a, r, c.ahinta);
        if (kolmiosainen) {
            if (tyhja(a.unitCode)) {
                m.el(QStringLiteral("DeliveredQuantity"), maara);
                m.el(QStringLiteral("UnitPriceAmount"), ahinta, Eur);
            } else {
                m.el(QStringLiteral("DeliveredQuantity"), maara,
                     QStringLiteral(" QuantityUnitCode=\"") + m.attr(a.unitCode) + u'"');
                m.el(QStringLiteral("UnitPriceAmount"), ahinta,
                     Eur + QStringLiteral(" UnitPriceUnitCode=\"e / ") + m.attr(a.unitCode) + u'"');
            }
        } else {
            // Quantity and price are each left out only when they are 0 and the row has no unit
            // either. A 0 with a unit, say 0 kg, is written.
            const bool eiYksikkoa = yksikko.trimmed().isEmpty();
            if (!(r.luku(c.maara) == 0 && eiYksikkoa))
                m.el(QStringLiteral("DeliveredQuantity"), maara,
                     QStringLiteral(" QuantityUnitCode=\"") + m.attr(yksikko) + u'"');
            if (!(r.luku(c.ahinta) == 0 && eiYksikkoa)) {
                if (yksikko.isEmpty())
                    m.s += QStringLiteral("<UnitPriceAmount AmountCurrencyIdentifier=\"EUR\" UnitPriceUnitCode=\"e\" >")
                           + ahinta + QStringLiteral("</UnitPriceAmount>\r\n");
                else
                    m.el(QStringLiteral("UnitPriceAmount"), ahinta,
                         Eur + QStringLiteral(" UnitPriceUnitCode=\"e / ") + m.attr(yksikko) + u'"');
            }
        }
        if (!v.ri.isEmpty())
            m.tx(QStringLiteral("RowIdentifier"), v.ri, 35);
        if (!v.rid.isEmpty())
            m.el(QStringLiteral("RowIdentifierDate"), v.rid, Muoto);
        if (!v.rdd.isEmpty())
            m.el(QStringLiteral("RowDeliveryDate"), v.rdd, Muoto);
        if (!v.rw.isEmpty()) {
            m.auki(QStringLiteral("RowDeliveryDetails"));
            m.tx(QStringLiteral("RowWaybillIdentifier"), v.rw, 35);
            m.kiinni(QStringLiteral("RowDeliveryDetails"));
        }
        if (kolmiosainen)
            m.tx(QStringLiteral("RowFreeText"), (m.y.yksikkoOtsikko + u':' + yksikko).trimmed(), 512);
        if (!a.rowFreeTextKentta.isEmpty()) {
            QString vapaa;
            const QString& k = a.rowFreeTextKentta;
            // Two of the choices are no columns but ways to take a word from the name; c.vapaa is
            // read only when the setting is neither of them.
            if (k == QLatin1String("Nimikkeen alussa")) {
                vapaa = fe_Kentta(nimike.trimmed(), 1, QStringLiteral(" "));
            } else if (k == QLatin1String("Nimikkeen lopussa")) {
                const QString t = nimike.trimmed();
                // When the name has no blank, lastIndexOf gives -1 and the whole name is taken:
                // the single word is also the last one.
                vapaa = t.mid(t.lastIndexOf(u' ') + 1);
            } else {
                vapaa = r.teksti(c.vapaa).trimmed();
            }
            if (!tyhja(vapaa))
                m.tx(QStringLiteral("RowFreeText"), vapaa, 512);
        }
        if (onLuku(r, c.ale))
            m.raw(QStringLiteral("RowDiscountPercent"), r.teksti(c.ale));
        if (onLuku(r, c.alv))
            m.raw(QStringLiteral("RowVatRatePercent"), r.teksti(c.alv));
        if (onLuku(r, c.alvmk))
            m.summa(QStringLiteral("RowVatAmount"), r.luku(c.alvmk));
        if (onLuku(r, c.netto))
            m.summa(QStringLiteral("RowVatExcludedAmount"), r.luku(c.netto));
        if (onLuku(r, c.brutto))
            m.summa(QStringLiteral("RowAmount"), r.luku(c.brutto));

        // At most one ZLP and one DI percentage per row. Depending on the setting they come from
        // the two-step discount text or from the row's ordinary discount; an empty one writes no
        // sub-row.
        QString zlp, di;
        if ((a.zlpdi == ZlpDi::ZlpDi || a.zlpdi == ZlpDi::DiZlp) && m.y.porrasAle && !m.y.porrasAleKentta.isEmpty()) {
            const QString s = r.teksti(c.porras).trimmed();
            if (!s.isEmpty()) {
                const QString eka = porras(s, 1), toka = porras(s, 2);
                // The setting tells which step comes first. "50% 4%" gives ZLP 50 and DI 4 with
                // ZlpDi, and DI 50 and ZLP 4 with DiZlp. The sub-rows are written with ZLP first
                // in either case.
                if (a.zlpdi == ZlpDi::DiZlp) {
                    di = eka;
                    zlp = toka;
                } else {
                    zlp = eka;
                    di = toka;
                }
            }
        }
        if (a.zlpdi == ZlpDi::AleZlp && onLuku(r, c.ale))
            zlp = r.teksti(c.ale);
        if (a.zlpdi == ZlpDi::AleDi && onLuku(r, c.ale))
            di = r.teksti(c.ale);
        if (!zlp.isEmpty())
            alirivi(m, QStringLiteral("ZLP"), zlp);
        if (!di.isEmpty())
            alirivi(m, QStringLiteral("DI"), di);
        if (kassa)
            alirivi(m, QStringLiteral("CAC"), kassaPros);
        m.kiinni(QStringLiteral("InvoiceRow"));
    }
}

// Writes the end of the message: the specification texts, the payment instruction for the bank,
// the link to the invoice and the closing tag. It must be the last writer called, since nothing
// may follow the closing of the root element.
void loppuosa(Sanoma& m, const Laskunippu& n)
{
    const FinvoiceAsetukset& a = m.a;
    const Tietue& o = n.otsikko;
    bool spesifikaatio = false;
    // Looks first whether there is a line to write, so that SpecificationDetails is not opened for
    // nothing. The loop below uses the same two conditions, and a change to one has to be made to
    // both.
    for (int i = 0; i < 15; ++i)
        spesifikaatio = spesifikaatio || (a.spesifikaatioKaytossa[i] && !tyhja(a.spesifikaatio[i]));
    if (spesifikaatio) {
        m.auki(QStringLiteral("SpecificationDetails"));
        for (int i = 0; i < 15; ++i)
            if (a.spesifikaatioKaytossa[i] && !tyhja(a.spesifikaatio[i]))
                m.tx(QStringLiteral("SpecificationFreeText"), a.spesifikaatio[i], 80);
        m.kiinni(QStringLiteral("SpecificationDetails"));
    }
    const QString viite = o.teksti(QStringLiteral("Viitenumero"));
    m.auki(QStringLiteral("EpiDetails"));
    m.auki(QStringLiteral("EpiIdentificationDetails"));
    m.el(QStringLiteral("EpiDate"), vb::toQDate(m.y.nyt).toString(QStringLiteral("yyyyMMdd")), Muoto);
    m.tx(QStringLiteral("EpiReference"), viite);
    m.kiinni(QStringLiteral("EpiIdentificationDetails"));
    m.auki(QStringLiteral("EpiPartyDetails"));
    m.auki(QStringLiteral("EpiBfiPartyDetails"));
    m.el(QStringLiteral("EpiBfiIdentifier"), fe_fv(a, a.tiliBic[0].trimmed()),
         QStringLiteral(" IdentificationSchemeName=\"BIC\""));
    m.kiinni(QStringLiteral("EpiBfiPartyDetails"));
    m.auki(QStringLiteral("EpiBeneficiaryPartyDetails"));
    m.tx(QStringLiteral("EpiNameAddressDetails"), m.y.lahettaja.nimi);
    // The payment goes to the first account of the settings, with the BIC of the same slot written
    // above; the other accounts are listed only in the seller's information.
    const auto [laji, numero] = tili(a.tiliIban[0]);
    m.el(QStringLiteral("EpiAccountID"), fe_fv(a, numero), QStringLiteral(" IdentificationSchemeName=\"") + laji + u'"');
    m.kiinni(QStringLiteral("EpiBeneficiaryPartyDetails"));
    m.kiinni(QStringLiteral("EpiPartyDetails"));
    m.auki(QStringLiteral("EpiPaymentInstructionDetails"));
    m.el(QStringLiteral("EpiRemittanceInfoIdentifier"), fe_fv(a, viite),
         QStringLiteral(" IdentificationSchemeName=\"SPY\""));
    m.summa(QStringLiteral("EpiInstructedAmount"), o.luku(QStringLiteral("Loppusumma")));
    m.rivi(QStringLiteral("<EpiCharge ChargeOption=\"SHA\">SHA</EpiCharge>"));
    // Required: "heti" and other non-dates take the invoice date.
    QString erapaiva = fe_FinvoicePvm(o.teksti(QStringLiteral("Eräpäivä")));
    if (erapaiva.isEmpty())
        erapaiva = fe_FinvoicePvm(o.teksti(QStringLiteral("Päivämäärä")));
    m.el(QStringLiteral("EpiDateOptionDate"), erapaiva, Muoto);
    m.kiinni(QStringLiteral("EpiPaymentInstructionDetails"));
    m.kiinni(QStringLiteral("EpiDetails"));
    // These two settings hold names of header fields and not the texts themselves. With no field
    // chosen, or with the field empty on this invoice, the element is left out.
    if (!a.invoiceUrlNameText.isEmpty()) {
        const QString t = o.teksti(a.invoiceUrlNameText).trimmed();
        if (!t.isEmpty())
            m.tx(QStringLiteral("InvoiceUrlNameText"), t, 512);
    }
    if (!a.invoiceUrlText.isEmpty()) {
        const QString t = o.teksti(a.invoiceUrlText);
        if (!t.isEmpty())
            m.tx(QStringLiteral("InvoiceUrlText"), t, 512);
    }
    m.rivi(QStringLiteral("</Finvoice>"));
}

} // namespace

// Splits a routing text at "+" into four trimmed parts: the receiver's address, its intermediary,
// the buyer's unit number and the buyer's e-mail address. The indexes are used as such by kirjen
// and ostaja, so the order of the parts is fixed.
std::array<QString, 4> fe_Reititys(const QString& koodirivi)
{
    std::array<QString, 4> osat;
    for (int i = 0; i < 4; ++i)
        osat[i] = fe_Kentta(koodirivi, i + 1, QStringLiteral("+")).trimmed();
    return osat;
}

namespace {

// A named reference, or a character reference to a character XML allows:
// "&#0;" or "&#xD800;" would break the message like a bare "&".
bool sallittuViite(const QRegularExpressionMatch& m)
{
    if (!m.hasMatch())
        return false;
    // Group 2 holds decimal digits and group 3 hexadecimal ones. With both empty the match was one
    // of the named references, which need no further test.
    const bool kymmen = m.capturedLength(2) > 0;
    if (!kymmen && m.capturedLength(3) == 0)
        return true;
    bool ok = false;
    const qulonglong c = kymmen ? m.capturedView(2).toULongLong(&ok, 10) : m.capturedView(3).toULongLong(&ok, 16);
    return ok && (c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
                  || (c >= 0x10000 && c <= 0x10FFFF));
}

} // namespace

// Escapes only what would break the message and lets references already in the text stand, so "A
// &amp; B" is not escaped a second time while "A & B" is. Double quotes are replaced only for
// attributes, where they would end the value.
QString fe_XmlVainVaaralliset(const QString& arvo, bool attribuutti)
{
    // The quick way out returns the text unchanged, forbidden characters included; those are
    // dropped when fe_Iso88591Viitteina makes the bytes.
    if (!arvo.contains(u'&') && !arvo.contains(u'<') && !arvo.contains(u'>')
        && !(attribuutti && arvo.contains(u'"')))
        return arvo;
    static const QRegularExpression viite(
        QStringLiteral("^&(#([0-9]+)|#x([0-9A-Fa-f]+)|amp|lt|gt|quot|apos);"));
    QString tulos;
    tulos.reserve(arvo.size());
    for (qsizetype i = 0; i < arvo.size(); ++i) {
        const QChar c = arvo.at(i);
        // Skipped before anything is added to tulos, so the "]]" test below sees the text as it
        // will stand in the file and also catches "]]" and ">" with a forbidden character between
        // them.
        if (kielletty(arvo, i))
            continue;
        if (c == u'<') {
            tulos += QLatin1String("&lt;");
        } else if (c == u'"' && attribuutti) {
            tulos += QLatin1String("&quot;");
        } else if (c == u'&') {
            // Looks at no more than 12 characters from the "&". The longest references without
            // leading zeros, such as "&#1114111;", take 10. If no allowed reference starts here,
            // the "&" itself is escaped and the rest follows as ordinary text.
            if (sallittuViite(viite.match(QStringView(arvo).mid(i, 12))))
                tulos += c;
            else
                tulos += QLatin1String("&amp;");
        } else if (c == u'>' && tulos.endsWith(QLatin1String("]]"))) {
            tulos += QLatin1String("&gt;");
        } else {
            tulos += c;
        }
    }
    return tulos;
}

// The gate between stored text and message: cuts to maksimi characters unless the setting forbids
// cutting, then escapes in the way the settings choose. The result is ready for el and must not be
// passed through again.
QString fe_fv(const FinvoiceAsetukset& a, const QString& arvo, int maksimi, bool attribuutti)
{
    QString t = arvo;
    // Cut before escaping, so the limit counts characters of the text and a reference is never cut
    // in the middle; the escaped result may be longer than maksimi. Blanks left at the end by the
    // cut are removed, but a text within the limit keeps its own.
    if (!a.alaKatkaise && maksimi > 0 && t.size() > maksimi) {
        t.truncate(maksimi);
        while (!t.isEmpty() && t.back() == u' ')
            t.chop(1);
    }
    if (a.eiEntity)
        return fe_XmlVainVaaralliset(t, attribuutti);
    // Most values have nothing to escape (the bell counts: the escaper
    // turns it into "&amp;").
    for (const QChar c : std::as_const(t)) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'<' || u == u'>' || u == u'\'' || u == u'"' || u == 7)
            return fe_XmlMerkit(vb::Variant(t));
    }
    return t;
}

// The date in the form CCYYMMDD that the Format attribute promises, or an empty text for blank
// input and for anything vb::parseDate does not accept. Callers rely on the empty result to leave
// an element out or to try another date.
QString fe_FinvoicePvm(const QString& teksti)
{
    double d = 0;
    if (teksti.trimmed().isEmpty() || !vb::parseDate(teksti, d))
        return {};
    return vb::toQDate(d).toString(QStringLiteral("yyyyMMdd"));
}

QString fe_FinvoiceSumma(double summa)
{
    // "########0.00" without parsing the pattern for every amount.
    return vb::formatFixed(summa, 2);
}

// The offset from UTC at the given moment, which can differ between summer and winter. 7200
// seconds give "+02" and 19800 give "+05:30": minutes are written only when there are some. The
// sign is taken off first, so that the division and remainder work on a positive number.
QString fe_AikavyohykeTunnus(double hetki)
{
    const int s = vb::utcOffsetSeconds(hetki);
    const int a = s < 0 ? -s : s;
    auto kaksi = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    QString t = (s < 0 ? QStringLiteral("-") : QStringLiteral("+")) + kaksi(a / 3600);
    if (a % 3600 != 0)
        t += u':' + kaksi(a % 3600 / 60);
    return t;
}

// Puts one message together and returns it as text, not yet as bytes. The calls must stay in this
// order, as each appends its elements behind those of the one before.
QString FinvoiceSanoma(const Laskunippu& nippu, const FinvoiceAsetukset& a, const FinvoiceYmparisto& y)
{
    Sanoma m(a, y);
    // Room for a message of common size, so that the many small appends seldom have to move the
    // text; a longer message still grows as needed.
    m.s.reserve(16384);
    const QString asno = nippu.otsikko.teksti(QStringLiteral("Asiakasnumero"));
    // A customer without a card gives a pair of empty texts. The first of the pair is the routing
    // text, the second the business id.
    const auto kortti = y.asiakkaat.value(asno);
    std::array<QString, 4> reitti = fe_Reititys(kortti.first);
    // Without an address on the card both receiver and intermediary come from the settings, and an
    // intermediary on the card is replaced as well: the two belong together. The unit number and
    // e-mail address from the card stay in use.
    if (reitti[0].isEmpty()) {
        reitti[0] = a.verkkolaskuosoitteeksi.trimmed();
        reitti[1] = a.vastaanottajanValittajaksi.trimmed();
    }
    // The envelope is a document with a root of its own, so it stands ahead of the XML declaration
    // that otsake writes for the message.
    if (a.soapFrame)
        kirjen(m, nippu, reitti);
    otsake(m);
    myyja(m);
    laskunVastaanottaja(m, nippu.otsikko);
    ostaja(m, nippu.otsikko, kortti.second.trimmed(), reitti);
    laskunTiedot(m, nippu);
    m.rivi(QStringLiteral("<PaymentStatusDetails>"));
    m.rivi(QStringLiteral("<PaymentStatusCode>NOTPAID</PaymentStatusCode>"));
    m.rivi(QStringLiteral("</PaymentStatusDetails>"));
    // With a cash discount the barcode is made with the amount 0 and no due date, while the
    // invoice details still carry both the full total and the discount.
    const bool kassa = kassaAlennus(nippu);
    const Tietue& o = nippu.otsikko;
    // The reference goes into the code as stored: a "<" or "&" of it is escaped.
    m.el(QStringLiteral("VirtualBankBarcode"),
         fe_fv(a, fe_ViivaKoodiVirtuaali(y.pankki1, o.teksti(QStringLiteral("Viitenumero")),
                                             kassa ? 0.0 : o.luku(QStringLiteral("Loppusumma")),
                                             kassa ? QString() : o.teksti(QStringLiteral("Eräpäivä")))));
    rivit(m, nippu);
    loppuosa(m, nippu);
    return m.s;
}

// Turns finished text into the bytes that the declaration's ISO-8859-1 promises. Text that fits as
// it is gets copied directly; at the first character that does not, the copy is given up and the
// slower loop starts again from the beginning.
QByteArray fe_Iso88591Viitteina(const QString& teksti)
{
    // The usual text is Latin-1 throughout and has no control characters:
    // checked and copied in one pass.
    {
        QByteArray suora(teksti.size(), Qt::Uninitialized);
        const char16_t* p = reinterpret_cast<const char16_t*>(teksti.constData());
        char* q = suora.data();
        const qsizetype n = teksti.size();
        // Four characters at a time: a high byte set is no Latin-1, a lane
        // below the blank (the test may also flag a lane just above one)
        // is looked at alone, as tab, LF and CR are allowed.
        const auto sallittu = [](char16_t u) {
            return u <= 0xFF && (u >= 0x20 || u == 0x09 || u == 0x0A || u == 0x0D);
        };
        bool vieras = false;
        qsizetype i = 0;
        for (; i + 4 <= n && !vieras; i += 4) {
            quint64 x;
            // Copied with memcpy because the text need not be aligned for a 64-bit read. Each of
            // the four characters fills one 16-bit lane of x.
            std::memcpy(&x, p + i, sizeof x);
            if (x & 0xFF00FF00FF00FF00ull) {
                vieras = true;
                break;
            }
            // Subtracting 0x20 sets the top bit of a lane holding less: a tab, 0x0009, becomes
            // 0xFFE9. The flag only calls for the single checks, so a borrow that marks a
            // neighbouring lane costs time but never rejects an allowed character.
            if ((x - 0x0020002000200020ull) & ~x & 0x8000800080008000ull)
                vieras = !sallittu(p[i]) || !sallittu(p[i + 1]) || !sallittu(p[i + 2]) || !sallittu(p[i + 3]);
            q[i] = char(p[i]);
            q[i + 1] = char(p[i + 1]);
            q[i + 2] = char(p[i + 2]);
            q[i + 3] = char(p[i + 3]);
        }
        // The remaining one to three characters, or all of a text shorter than four. An empty text
        // passes both loops and returns an empty array.
        for (; i < n && !vieras; ++i) {
            vieras = !sallittu(p[i]);
            q[i] = char(p[i]);
        }
        // The array was made without initial values, but here each byte has been written. If a
        // foreign character was met, it is only partly filled and is thrown away.
        if (!vieras)
            return suora;
    }
    QByteArray tulos;
    tulos.reserve(teksti.size() + 64);
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        char32_t c = teksti.at(i).unicode();
        // A proper pair becomes one character and hence one reference; a half standing alone is
        // dropped in the branch below, as it stands for no character.
        if (QChar::isHighSurrogate(c) && i + 1 < teksti.size() && teksti.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(teksti.at(i), teksti.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            continue;
        }
        // XML allows tab, LF, CR and nothing else below the blank.
        if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF)
            continue;
        // Up to 0xFF the character's number is its Latin-1 byte, so "ä" goes out as the single
        // byte 0xE4. Anything higher is written as a decimal reference, the euro sign as
        // "&#8364;".
        if (c <= 0xFF)
            tulos += char(c);
        else
            tulos += QByteArrayLiteral("&#") + QByteArray::number(quint32(c)) + QByteArrayLiteral(";");
    }
    return tulos;
}

} // namespace kolvek
