#pragma once
// One Finvoice 1.1 message of a saved invoice, as text: the optional
// SOAP/ebXML routing envelope, the message head and the body with its rows.
// The dialog's settings come in as plain values, so the message can be made
// without the dialog; the run (finvoiceajo.h) gathers what is read once.

#include "einvoicing/common/laskuvali.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <functional>

namespace kolvek {

enum class FinvoiceOtsake { Dtd, Xsl, Xsd, DtdXsl, DtdXslXsd, Ei };
// The InvoiceRecipientPartyDetails group, in the dialog's order.
enum class LaskunVastaanottaja { EiTallenneta, LaskOs, ToimOsTaiEi, ToimOsLaskOs, ToimOsTietty, LaskOsTietty };
// Where a row reference comes from.
enum class RiviviitteenLahde { EiTallenneta, Kentasta, Seliterivilta, Ryhmasta };
enum class ZlpDi { Ei, ZlpDi, DiZlp, AleZlp, AleDi };
enum class Tuotekoodi { EiTallenneta, RivinKoodi, Tuotekortisto };

struct FinvoiceAsetukset {
    QString sellerPartyIdentifier, sellerOrganisationUnitNumber, sellerContactPersonName,
        sellerEmailaddressIdentifier, sellerHomeTownName, sellerVatRegistrationText, sellerVatRegistrationDate,
        sellerWebaddressIdentifier, sellerPostOfficeBoxIdentifier, sellerFreeText;
    std::array<QString, 6> tiliIban, tiliBic;
    bool soapFrame = false;
    QString fspid, fipid;
    bool eiTallennetaIlmanOsoitetta = true;
    QString verkkolaskuosoitteeksi, vastaanottajanValittajaksi;
    FinvoiceOtsake otsake = FinvoiceOtsake::DtdXsl;
    bool eiEntity = false, alaKatkaise = false;
    bool sellerInformationDetails = true;
    LaskunVastaanottaja vastaanottaja = LaskunVastaanottaja::EiTallenneta;
    QString vastaanottajaTietty, vastaanottajaTiettyLs;
    bool ytunnusBuyerPartyIdentifier = true;
    std::array<QString, 15> spesifikaatio;
    std::array<bool, 15> spesifikaatioKaytossa{};
    // Header columns; "" for none.
    QString invoiceUrlNameText, invoiceUrlText;
    RiviviitteenLahde ri = RiviviitteenLahde::EiTallenneta, rid = RiviviitteenLahde::EiTallenneta,
                      rw = RiviviitteenLahde::EiTallenneta, rdd = RiviviitteenLahde::EiTallenneta;
    QString riKentta, ridKentta, rwKentta, rddKentta;
    // "" for none; otherwise an item of the RowFreeText list.
    QString rowFreeTextKentta;
    Tuotekoodi articleIdentifier = Tuotekoodi::RivinKoodi;
    QString articleKentta;
    Tuotekoodi buyerArticleIdentifier = Tuotekoodi::EiTallenneta;
    QString buyerArticleKentta;
    ZlpDi zlpdi = ZlpDi::Ei;
    bool cac = false;
    bool vainFreeText = false;
    QString unitCode = QStringLiteral("kpl");
};

// What a run reads once: the company, its cards and the invoice-entry
// settings the rows depend on.
struct FinvoiceYmparisto {
    Lahettajatiedot lahettaja;
    QString pankki1;
    std::array<QString, 5> kanta; // KANTA1 .. KANTA4 at 1 .. 4
    // Customer number -> Koodirivi and Y-tunnus of the first card.
    QHash<QString, QPair<QString, QString>> asiakkaat;
    // Trimmed product number -> the first card.
    QHash<QString, Tietue> tuotteet;
    bool kolmenKertolasku = false;
    QString yksikkoOtsikko;
    bool porrasAle = false;
    QString porrasAleKentta;
    QString ohjelmanOsoite, skeemanOsoite;
    // The program's version text, named in each message's head comment.
    QString ohjelmanVersio;
    // The moment of the run (eb:Timestamp, EpiDate).
    double nyt = 0;
};

// The routing parts of a customer's code text (four "+"-separated parts,
// each trimmed).
std::array<QString, 4> fe_Reititys(const QString& koodirivi);

// The one escaping of every text the message writes: cut to the maximum
// (unless the settings say not to; trailing blanks of a cut value removed),
// then escaped: fully, or, with eiEntity, only what would break the XML
// ("<", a bare "&", "]]>", and in an attribute's value the double quote).
QString fe_fv(const FinvoiceAsetukset& a, const QString& arvo, int maksimi = 0, bool attribuutti = false);
// Keeps references the user typed; escapes "<", a bare "&" and "]]>", and
// the double quote of an attribute's value.
QString fe_XmlVainVaaralliset(const QString& arvo, bool attribuutti = false);

// "YYYYMMDD" of a stored date text, "" when it is not a date.
QString fe_FinvoicePvm(const QString& teksti);
// "########0.00" with the decimal comma.
QString fe_FinvoiceSumma(double summa);
// The local offset of the moment: "+02", "+03", "-05:30".
QString fe_AikavyohykeTunnus(double hetki);

// The whole message (envelope when asked, head, body) with CR LF line ends.
QString FinvoiceSanoma(const Laskunippu& nippu, const FinvoiceAsetukset& a, const FinvoiceYmparisto& y);

// The text as ISO-8859-1 bytes: characters outside it as numeric character
// references, characters XML forbids dropped.
QByteArray fe_Iso88591Viitteina(const QString& teksti);

} // namespace kolvek
