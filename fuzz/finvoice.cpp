// The Finvoice message of an invoice: well-formed and valid against the program's DTD.
// The input is the invoice as text: records separated by 0x1E, fields of a
// record by 0x1F. The first record gives the choices of the dialog (one
// character each) and then the texts of the company and the dialog; the
// second the header's columns; each further one an invoice row's columns
// (at most 60). An invoice whose date is no date is left out, as the run
// leaves it out. Number columns hold a number or nothing, every other field
// any text. The message is made as the run makes it, turned into the
// file's ISO-8859-1 bytes and read with libxml2: the SOAP envelope must be
// well-formed, the message well-formed and valid against the DTD.

#include "tuki.h"

#include "einvoicing/finvoice/finvoiceajo.h"
#include "einvoicing/finvoice/finvoicesanoma.h"
#include "platform/forms/seams.h"
#include "platform/runtime/dates.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <QHash>
#include <QList>
#include <QStringList>
#include <cmath>
#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>
#include <memory>

using namespace sumeistus;
using kolvek::Tietue;

namespace {

// The columns of a header and of a row as the billing database has them;
// the marked ones hold numbers.
struct Sarake {
    const char* nimi;
    bool luku;
};

const Sarake Otsikkosarakkeet[] = {
    {"Laskunnumero", false},    {"Päivämäärä", false},     {"Asiakasnumero", false},   {"Laskutusnimi", false},
    {"Laskutuslisänimi", false}, {"Laskutusosoite", false}, {"Laskutuspaikka", false},  {"Laskutuspuhelin", false},
    {"Toimitusasno", false},     {"Toimitusnimi", false},   {"Toimituslisänimi", false}, {"Toimitusosoite", false},
    {"Toimituspaikka", false},   {"Toimituspuhelin", false}, {"Toimitus", false},        {"Maksuehto", false},
    {"Eräpäivä", false},         {"Viitenumero", false},    {"Viivekorko", false},      {"Viitteemme", false},
    {"Viitteenne", false},       {"Loppusumma", true},
};

const Sarake Rivisarakkeet[] = {
    {"Tuotenumero", false}, {"Nimike", false}, {"Määrä", true},     {"Yksikkö", false}, {"a-hinta", true},
    {"ale %", true},        {"alv %", true},   {"alv mk", true},    {"netto mk", true}, {"brutto mk", true},
    {"Tuoteryhmä", false},  {"Lisätieto", false}, {"Porrasale", false},
};

const Sarake Alvsarakkeet[] = {
    {"Kanta 1: peruste", true}, {"Kanta 1: vero", true}, {"Kanta 1: brutto", true},
    {"Kanta 2: peruste", true}, {"Kanta 2: vero", true}, {"Kanta 2: brutto", true},
    {"Kanta 0: peruste", true}, {"Kanta 0: vero", true}, {"Kanta 0: brutto", true},
    {"Yhteensä: peruste", true}, {"Yhteensä: vero", true},
};

const Sarake Reskontrasarakkeet[] = {{"Kassa-ale pvm", false}, {"Laskutettu mk", true}, {"Kassa-mk", true}};

template <size_t N>
std::shared_ptr<const QHash<QString, int>> sarakkeet(const Sarake (&s)[N])
{
    auto h = std::make_shared<QHash<QString, int>>();
    for (size_t i = 0; i < N; ++i)
        h->insert(QString::fromUtf8(s[i].nimi), int(i));
    return h;
}

// A row of the table from the fields, from the first one given; missing
// fields empty. A number field that is no number stays empty, as the
// database would refuse it.
template <size_t N>
Tietue tietue(const Sarake (&s)[N], const std::shared_ptr<const QHash<QString, int>>& nimet,
              const QStringList& kentat, qsizetype alku)
{
    QList<vb::Variant> arvot;
    for (size_t i = 0; i < N; ++i) {
        const QString k = kentat.value(alku + qsizetype(i));
        if (!s[i].luku) {
            arvot << (k.isEmpty() ? vb::Variant::Null() : vb::Variant(k));
            continue;
        }
        bool ok = false;
        const double d = k.trimmed().toDouble(&ok);
        arvot << (ok && std::isfinite(d) ? vb::Variant(d) : vb::Variant::Null());
    }
    return Tietue(nimet, arvot);
}

// The choice at a place of the choice field: a digit by its value, any
// other character by its code; 0 when missing.
int valinta(const QString& valinnat, int paikka, int vaihtoehtoja)
{
    if (paikka >= valinnat.size())
        return 0;
    const QChar c = valinnat.at(paikka);
    return (c.isDigit() ? c.digitValue() : int(c.unicode())) % vaihtoehtoja;
}

QString virheet;

// libxml2's errors of the document at hand; warnings are no finding.
void keraa(void*, xmlErrorPtr e)
{
    if (e && e->level >= XML_ERR_ERROR && e->message && virheet.size() < 4000)
        virheet += QStringLiteral("rivi %1: %2").arg(e->line).arg(QString::fromUtf8(e->message));
}

xmlDtdPtr dtd = nullptr;

// The document read from the bytes, or a finding.
xmlDocPtr luettava(const QByteArray& tavut, const QString& mika)
{
    virheet.clear();
    xmlDocPtr doc = xmlReadMemory(tavut.constData(), int(tavut.size()), "sanoma.xml", nullptr,
                                  XML_PARSE_NONET);
    if (!doc || !virheet.isEmpty())
        loydos(mika + QStringLiteral(" is not well-formed:\n") + virheet + QStringLiteral("\n---\n") +
               QString::fromLatin1(tavut));
    return doc;
}

void tarkista(const QByteArray& tiedosto)
{
    const qsizetype alku = tiedosto.indexOf("<?xml ");
    if (alku < 0)
        loydos(QStringLiteral("no XML declaration in the message:\n") + QString::fromLatin1(tiedosto));
    if (alku > 0)
        xmlFreeDoc(luettava(tiedosto.left(alku), QStringLiteral("the SOAP envelope")));
    const QByteArray sanoma = tiedosto.mid(alku);
    xmlDocPtr doc = luettava(sanoma, QStringLiteral("the message"));
    xmlValidCtxtPtr ctxt = xmlNewValidCtxt();
    virheet.clear();
    const bool kelpaa = xmlValidateDtd(ctxt, doc, dtd) == 1;
    xmlFreeValidCtxt(ctxt);
    xmlFreeDoc(doc);
    if (!kelpaa || !virheet.isEmpty())
        loydos(QStringLiteral("the message is not valid against the DTD:\n") + virheet + QStringLiteral("\n---\n") +
               QString::fromLatin1(sanoma));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A payment term with two percents is told in a box, as in the run.
    alusta<QApplication>(argc, argv);
    forms::seams::enable(true);
    forms::seams::setFailureHandler([](const QString&) {});
    kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
    xmlInitParser();
    xmlSetStructuredErrorFunc(nullptr, &keraa);
    const QByteArray teksti = kolvek::fe_FinvoiceDtd();
    xmlParserInputBufferPtr puskuri =
        xmlParserInputBufferCreateMem(teksti.constData(), int(teksti.size()), XML_CHAR_ENCODING_NONE);
    dtd = teksti.isEmpty() || !puskuri ? nullptr : xmlIOParseDTD(nullptr, puskuri, XML_CHAR_ENCODING_NONE);
    if (!dtd) {
        std::fprintf(stderr, "the program's Finvoice DTD cannot be read\n%s\n", virheet.toUtf8().constData());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 20000)
        return 0;
    const QStringList tietueet = teksti(data, size).split(QChar(0x1E));
    const QStringList yleiset = tietueet.value(0).split(QChar(0x1F));
    const QString v = yleiset.value(0);
    int k = 1;
    const auto seuraava = [&] { return yleiset.value(k++); };

    kolvek::FinvoiceAsetukset a;
    a.soapFrame = valinta(v, 0, 2);
    a.otsake = kolvek::FinvoiceOtsake(valinta(v, 1, 6));
    a.eiEntity = valinta(v, 2, 2);
    a.alaKatkaise = valinta(v, 3, 2);
    a.sellerInformationDetails = !valinta(v, 4, 2);
    a.vastaanottaja = kolvek::LaskunVastaanottaja(valinta(v, 5, 6));
    a.ytunnusBuyerPartyIdentifier = !valinta(v, 6, 2);
    a.ri = kolvek::RiviviitteenLahde(valinta(v, 7, 3));
    a.rid = kolvek::RiviviitteenLahde(valinta(v, 8, 3));
    a.rw = kolvek::RiviviitteenLahde(valinta(v, 9, 3));
    a.rdd = kolvek::RiviviitteenLahde(valinta(v, 10, 4));
    a.riKentta = QStringLiteral("Viitteenne");
    a.ridKentta = QStringLiteral("Päivämäärä");
    a.rwKentta = QStringLiteral("Viitteemme");
    a.rddKentta = QStringLiteral("Eräpäivä");
    const QString vapaat[] = {QString(), QStringLiteral("Nimikkeen alussa"), QStringLiteral("Nimikkeen lopussa"),
                              QStringLiteral("Lisätieto")};
    a.rowFreeTextKentta = vapaat[valinta(v, 11, 4)];
    a.articleIdentifier = kolvek::Tuotekoodi(valinta(v, 12, 3));
    a.articleKentta = QStringLiteral("Koodi");
    a.buyerArticleIdentifier = kolvek::Tuotekoodi(valinta(v, 13, 3));
    a.buyerArticleKentta = QStringLiteral("Ostajan koodi");
    a.zlpdi = kolvek::ZlpDi(valinta(v, 14, 5));
    a.cac = valinta(v, 15, 2);
    a.vainFreeText = valinta(v, 16, 2);
    if (valinta(v, 22, 2)) {
        a.invoiceUrlNameText = QStringLiteral("Viitteemme");
        a.invoiceUrlText = QStringLiteral("Toimitus");
    }

    kolvek::FinvoiceYmparisto y;
    y.kolmenKertolasku = valinta(v, 17, 2);
    y.porrasAle = valinta(v, 18, 2);
    y.porrasAleKentta = QStringLiteral("Porrasale");
    y.nyt = vb::DateSerial(2025, 3, 20) + 0.5;

    kolvek::Lahettajatiedot& l = y.lahettaja;
    for (QString* t : {&l.nimi, &l.osoite, &l.paikka, &l.puh1, &l.puh2, &l.lyTunnus, &l.hyvityslaskuteksti,
                       &l.laskuteksti, &y.pankki1, &y.kanta[1], &y.kanta[2], &y.kanta[3], &y.kanta[4],
                       &y.yksikkoOtsikko, &y.ohjelmanOsoite, &y.skeemanOsoite, &a.sellerPartyIdentifier,
                       &a.sellerOrganisationUnitNumber, &a.sellerContactPersonName, &a.sellerEmailaddressIdentifier,
                       &a.sellerHomeTownName, &a.sellerVatRegistrationText, &a.sellerVatRegistrationDate,
                       &a.sellerWebaddressIdentifier, &a.sellerPostOfficeBoxIdentifier, &a.sellerFreeText,
                       &a.tiliIban[0], &a.tiliBic[0], &a.tiliIban[1], &a.tiliBic[1], &a.fspid, &a.fipid,
                       &a.verkkolaskuosoitteeksi, &a.vastaanottajanValittajaksi, &a.vastaanottajaTietty,
                       &a.vastaanottajaTiettyLs, &a.spesifikaatio[0], &a.spesifikaatio[1], &a.unitCode})
        *t = seuraava();
    a.spesifikaatioKaytossa[0] = valinta(v, 21, 2);
    a.spesifikaatioKaytossa[1] = valinta(v, 21, 2);
    // The customer's card and one product card.
    const QString asno = seuraava();
    const QString koodirivi = seuraava();
    const QString ytunnus = seuraava();
    y.asiakkaat.insert(asno, {koodirivi, ytunnus});
    const QString tuote = seuraava();
    static const auto tuotesarakkeet = std::make_shared<const QHash<QString, int>>(
        QHash<QString, int>{{QStringLiteral("Koodi"), 0}, {QStringLiteral("Ostajan koodi"), 1}});
    y.tuotteet.insert(tuote.trimmed(), Tietue(tuotesarakkeet, {vb::Variant(seuraava()), vb::Variant(seuraava())}));

    static const auto otsikko = sarakkeet(Otsikkosarakkeet);
    static const auto rivi = sarakkeet(Rivisarakkeet);
    static const auto alv = sarakkeet(Alvsarakkeet);
    static const auto reskontra = sarakkeet(Reskontrasarakkeet);
    const QStringList o = tietueet.value(1).split(QChar(0x1F));
    kolvek::Laskunippu n;
    n.otsikko = tietue(Otsikkosarakkeet, otsikko, o, 0);
    // The VAT breakdown and the ledger row follow the header's columns.
    if (valinta(v, 19, 2))
        n.alv = tietue(Alvsarakkeet, alv, o, std::size(Otsikkosarakkeet));
    if (valinta(v, 20, 2))
        n.reskontra = tietue(Reskontrasarakkeet, reskontra, o, std::size(Otsikkosarakkeet) + std::size(Alvsarakkeet));
    for (qsizetype i = 2; i < tietueet.size() && i < 62; ++i)
        n.rivit << tietue(Rivisarakkeet, rivi, tietueet.at(i).split(QChar(0x1F)), 0);

    // The run leaves out an invoice whose date is no date, and tells so.
    if (kolvek::fe_FinvoicePvm(n.otsikko.teksti(QStringLiteral("Päivämäärä"))).isEmpty())
        return 0;
    tarkista(kolvek::fe_Iso88591Viitteina(kolvek::FinvoiceSanoma(n, a, y)));
    // The boxes shown are not kept from one input to the next.
    forms::seams::reset();
    forms::seams::enable(true);
    forms::seams::setFailureHandler([](const QString&) {});
    return 0;
}
