// The DOS ledger's open (.res) and paid (.mak) items: the input, imported into a ledger.
// The first byte chooses the file (even: open items, odd: paid items); the
// rest is the file, imported into a ledger of two rows through the main
// window's dialog, with the voucher file at 41. Without a line of customer
// "9999" (which the database refuses) or a number beyond any (invoice
// number or amount), every line that is not blank, up to a DOS end-of-file
// mark, adds one row and nothing is reported: its columns as they stand,
// the invoice number's value, the amounts as read, invoice and row
// identifiers of its own, and on paid items the next voucher number, the
// last one left in the voucher file. With one, nothing is added, the
// voucher file stays at 41 and the import's own report (243 or 242) is the
// only one.

#include "reskontratuki.h"

#include "payments/imports/dosreskontra.h"
#include "platform/runtime/textfile.h"

using namespace sumeistus;
using namespace sumeistus::reskontra;

namespace {

QString sarake(const QString& rivi, int alku, int leveys)
{
    return rivi.mid(alku - 1, leveys);
}

// The item lines: up to the end-of-file mark, blank lines left out.
QStringList riveja(const QString& polku)
{
    QString t = vb::readTextFile(polku);
    t.truncate(t.indexOf(QChar(0x1A)) >= 0 ? t.indexOf(QChar(0x1A)) : t.size());
    QStringList tulos;
    for (const QString& r : vb::splitLines(t))
        if (!r.trimmed().isEmpty())
            tulos << r;
    return tulos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    reskontra::alusta(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 32768)
        return 0;
    const bool maksetut = data[0] % 2 == 1;
    aloita();
    const QString polku = kansio() + (maksetut ? QStringLiteral("Vanha.MAK") : QStringLiteral("Vanha.RES"));
    kirjoita(polku, data + 1, size - 1);
    const QStringList tiedostonRivit = riveja(polku);
    bool estetty = false;
    for (const QString& r : tiedostonRivit) {
        estetty = estetty || sarake(r, 1, 4) == Esto || !luku(sarake(r, 5, 6)) || !summa(sarake(r, 27, 9));
        if (maksetut)
            estetty = estetty || !summa(sarake(r, 44, 9)) || !summa(sarake(r, 53, 9));
    }

    forms::seams::nextFile(polku);
    if (maksetut)
        kolvek::mnuTiedostoYhdistaDOSmak_Click();
    else
        kolvek::mnuTiedostoYhdistaDOSres_Click();

    const QList<Rivi> rivit = tuodut();
    tarkistaLoppu(estetty, rivit.size(), maksetut ? 242 : 243,
                  maksetut ? "mnuTiedostoYhdistaDOSmak_Click" : "mnuTiedostoYhdistaDOSres_Click");
    if (!estetty && rivit.size() != tiedostonRivit.size())
        loydos(QStringLiteral("%1 rows for %2 item lines").arg(rivit.size()).arg(tiedostonRivit.size()));

    const QString vapaa = QStringLiteral("Luettu DOS-tiedostosta ") + polku.toLower();
    QSet<QString> laskut;
    for (qsizetype n = 0; n < rivit.size(); ++n) {
        const Rivi& r = rivit[n];
        const QString& rivi = tiedostonRivit[n];
        sama(r, n, "Asiakasnumero", sarake(rivi, 1, 4));
        sama(r, n, "Laskunnumero", vb::CStr(vb::Variant(*luku(sarake(rivi, 5, 6)))));
        sama(r, n, "Laskun pvm", sarake(rivi, 11, 8));
        sama(r, n, "Eräpäivä", sarake(rivi, 19, 8));
        sama(r, n, "Tila", QString::fromLatin1(maksetut ? "3" : "1"));
        sama(r, n, "Vapaa teksti", vapaa);
        sama(r, n, "Istunto", vb::Variant::Null());
        const double laskutettu = *summa(sarake(rivi, 27, 9));
        summa(r, n, "Laskutettu mk", laskutettu);
        summa(r, n, "Avoinna mk", maksetut ? 0.0 : laskutettu);
        if (maksetut) {
            sama(r, n, "Viimeisin suorituspäivä", sarake(rivi, 36, 8));
            summa(r, n, "Viimeisin suoritus mk", *summa(sarake(rivi, 44, 9)));
            summa(r, n, "Suoritusta mk", *summa(sarake(rivi, 44, 9)));
            summa(r, n, "Kassa-alea mk", *summa(sarake(rivi, 53, 9)));
            sama(r, n, "Viimeisin suoritus numero", QStringLiteral("1"));
            sama(r, n, "Kassa-ale tili", QStringLiteral("3500"));
            sama(r, n, "Pankkitili", QStringLiteral("1910"));
            sama(r, n, "Suorituksen tositenumero", QString::number(42 + n));
        }
        // Each line is an invoice of its own.
        const QString tunniste = teksti(r, "Laskuntunniste");
        if (laskut.contains(tunniste))
            loydos(QStringLiteral("two lines have the invoice identifier %1").arg(tunniste));
        laskut.insert(tunniste);
    }
    const QString tosite = vb::readLines(kansio() + QStringLiteral("suortosn.oma")).value(0);
    const qsizetype viimeisin = 41 + (maksetut ? rivit.size() : 0);
    if (tosite != QString::number(viimeisin))
        loydos(QStringLiteral("the voucher file holds \"%1\" after %2 rows").arg(tosite).arg(rivit.size()));
    lopeta();
    return 0;
}
