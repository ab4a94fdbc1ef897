// The sibling program's ledger file (.rek): the input, imported into a ledger.
// The input is the file (a 5-byte header, then records of 484 bytes whose
// last 480 are OEM text), imported into a ledger of two rows through the
// main window's dialog. A file that is not the header and whole records (a
// single DOS end-of-file mark after them excepted) is refused whole: one
// message, nothing added, no report. So is a file with an amount beyond
// any number or past what the program holds as money (SuurinRahamaara):
// one message naming the first such record and its first such field. Otherwise, without a record of customer "9999" (which the
// database refuses), every record adds one row and nothing is reported:
// its texts as they stand, its dates only when they are dates, its amounts
// as read; the rows of one invoice number share an invoice identifier that
// no other row has. With one, nothing is added and the import's own report
// (315) is the only one.

#include "reskontratuki.h"

#include "payments/imports/sisarreskontra.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"

#include <QMap>

using namespace sumeistus;
using namespace sumeistus::reskontra;

namespace {

constexpr qsizetype Otsake = 5;
constexpr qsizetype Tietue = 484;

// A sample of the record's fields, from 1 within its text.
struct Kentta {
    const char* sarake;
    int alku;
    int leveys;
};
const Kentta Tekstit[] = {{"Tila", 1, 1},           {"Asiakasnumero", 2, 4},          {"Laskunnumero", 19, 8},
                          {"Viitenumero", 27, 20},  {"Vapaa teksti", 199, 80},       {"Asiakkaan nimi", 279, 37},
                          {"Korkolasku numero", 473, 8}};
const Kentta Paivat[] = {{"Laskun pvm", 47, 8}, {"Eräpäivä", 79, 8}, {"Korkolaskutettu pvm", 465, 8}};
// Every amount, in the record's order: one beyond any number or past the
// money range refuses the file.
const Kentta Summat[] = {{"Kassa-mk", 69, 10},       {"Laskutettu mk", 87, 10},
                         {"Avoinna mk", 97, 10},      {"Viimeisin suoritus mk", 117, 10},
                         {"Suoritusta mk", 133, 10},  {"Ylikorkoa mk", 143, 10},
                         {"Kassa-alea mk", 159, 10}};

QString osa(const QString& teksti, const Kentta& k)
{
    return teksti.mid(k.alku - 1, k.leveys);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    reskontra::alusta(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * Tietue)
        return 0;
    aloita();
    const QString polku = kansio() + QStringLiteral("reskntra.rek");
    kirjoita(polku, data, size);
    const QByteArray tavut(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QString> tietueet;
    for (qsizetype kohta = Otsake; kohta + Tietue <= tavut.size(); kohta += Tietue)
        tietueet << vb::decode(tavut.mid(kohta + 4, Tietue - 4), vb::CodePage::Oem850);
    const qsizetype loput = tavut.size() < Otsake ? -1 : (tavut.size() - Otsake) % Tietue;
    const bool vajaa = loput != 0 && !(loput == 1 && tavut.back() == '\x1a');
    bool estetty = false;
    // The first record with an amount beyond any number or past the money
    // range, and its field.
    QString vaurio;
    for (qsizetype n = 0; n < tietueet.size(); ++n) {
        const QString& t = tietueet[n];
        estetty = estetty || t.mid(1, 4) == Esto;
        for (const Kentta& k : Summat) {
            const std::optional<double> luettu = summa(osa(t, k));
            if (vaurio.isEmpty() && (!luettu || !kolvek::fe_RahamaaranRajoissa(*luettu)))
                vaurio = QStringLiteral(" tietueen %1 kenttä %2 ").arg(n + 1).arg(QString::fromUtf8(k.sarake));
        }
    }

    const qsizetype ruutuja = forms::seams::shownBoxes().size();
    forms::seams::nextFile(polku);
    kolvek::YhdistaPinderaReskontraNyt();

    const QList<Rivi> rivit = tuodut();
    const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes().mid(ruutuja);
    const qsizetype ilmoituksia = ruudut.size();
    if (!vajaa && !vaurio.isEmpty()) {
        if (ilmoituksia != 1 || !ruudut[0].prompt.contains(vaurio))
            loydos(QStringLiteral("a file with an amount past the money range was not refused with one message "
                                  "naming%1(%2 boxes%3)")
                       .arg(vaurio)
                       .arg(ilmoituksia)
                       .arg(ruudut.isEmpty() ? QString() : QStringLiteral(": ") + ruudut[0].prompt));
        tarkistaLoppu(false, 0, 0, "");
        if (!rivit.isEmpty())
            loydos(QStringLiteral("a file with an amount past the money range added %1 rows").arg(rivit.size()));
        lopeta();
        return 0;
    }
    if (vajaa) {
        if (ilmoituksia != 1)
            loydos(QStringLiteral("a file of %1 bytes, not of whole records, gave %2 messages")
                       .arg(tavut.size())
                       .arg(ilmoituksia));
        tarkistaLoppu(false, 0, 0, "");
        if (!rivit.isEmpty())
            loydos(QStringLiteral("a file not of whole records added %1 rows").arg(rivit.size()));
        lopeta();
        return 0;
    }
    if (ilmoituksia != 0)
        loydos(QStringLiteral("a file of whole records gave a message"));
    tarkistaLoppu(estetty, rivit.size(), 315, "YhdistaPinderaReskontra");
    if (!estetty && rivit.size() != tietueet.size())
        loydos(QStringLiteral("%1 rows for %2 whole records").arg(rivit.size()).arg(tietueet.size()));

    // The invoice identifier of each number the file has, as the ledger
    // compares numbers; "ENSU" is never joined.
    QMap<QString, QString> laskut;
    for (qsizetype n = 0; n < rivit.size(); ++n) {
        const Rivi& r = rivit[n];
        const QString& t = tietueet[n];
        sama(r, n, "Istunto", kolvek::NykyinenIstunto);
        sama(r, n, "Korkoprosentti", vb::Variant::Null());
        for (const Kentta& k : Tekstit)
            sama(r, n, k.sarake, osa(t, k));
        for (const Kentta& k : Paivat)
            sama(r, n, k.sarake, vb::IsDate(osa(t, k)) ? vb::Variant(osa(t, k)) : vb::Variant::Null());
        for (const Kentta& k : Summat)
            summa(r, n, k.sarake, *summa(osa(t, k)));

        const QString numero = teksti(r, "Laskunnumero");
        const QString tunniste = teksti(r, "Laskuntunniste");
        for (auto it = laskut.cbegin(); it != laskut.cend(); ++it) {
            const bool samaLasku = numero != QLatin1String("ENSU") && vb::compareFinnish(it.key(), numero) == 0;
            if (samaLasku != (it.value() == tunniste))
                loydos(QStringLiteral("invoice \"%1\" has the identifier %2, invoice \"%3\" %4")
                           .arg(numero, tunniste, it.key(), it.value()));
        }
        if (numero != QLatin1String("ENSU"))
            laskut.insert(numero, tunniste);
    }
    lopeta();
    return 0;
}
