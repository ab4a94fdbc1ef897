// The DOS ledger's open (.res) and paid (.mak) items: the input, imported into a ledger.
// The first byte chooses the file (even: open items, odd: paid items); the
// rest is the file, imported into a ledger of two rows through the main
// window's dialog, with the voucher file at 41. A line whose invoice
// number (columns 5-10) is beyond any number, or whose amount column (nine
// wide: 27 on both, 44 and 53 on paid items) is not a whole amount (cut
// short by the line's end, or anything but an optional minus, digits with
// blanks between thousands and decimals after "," or ".") refuses the file
// whole: one message naming the first such line and its first such column,
// nothing added, the voucher file at 41, no report. Otherwise, without a
// line of customer "9999" (which the database refuses), every line that is
// not blank, up to a DOS end-of-file mark, adds one row and nothing is
// reported: its columns as they stand, the invoice number's value, the
// amounts as read (nine columns of a whole amount never pass the money
// range), invoice and row identifiers of its own, and on paid
// items the next voucher number, the last one left in the voucher file.
// With one, nothing is added, the voucher file stays at 41 and the
// import's own report (243 or 242) is the only one.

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

// The item lines: up to the end-of-file mark, blank lines left out; with
// each, its number in the file.
QStringList riveja(const QString& polku, QList<int>& numerot)
{
    QString t = vb::readTextFile(polku);
    t.truncate(t.indexOf(QChar(0x1A)) >= 0 ? t.indexOf(QChar(0x1A)) : t.size());
    QStringList tulos;
    const QStringList kaikki = vb::splitLines(t);
    for (qsizetype i = 0; i < kaikki.size(); ++i) {
        if (!kaikki[i].trimmed().isEmpty()) {
            tulos << kaikki[i];
            numerot << int(i + 1);
        }
    }
    return tulos;
}

bool numero(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A whole amount: the nine columns on the line, and in them (blanks, and
// only blanks, around left out) an optional minus, digits in one run or in groups of three after
// a group of one to three with one blank between, then optionally "," or
// "." and digits.
bool kokonainen(const QString& rivi, int alku)
{
    if (rivi.size() < alku - 1 + 9)
        return false;
    QString t = sarake(rivi, alku, 9);
    while (t.startsWith(u' '))
        t.remove(0, 1);
    while (t.endsWith(u' '))
        t.chop(1);
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    const qsizetype alkuosa = i;
    while (i < t.size() && numero(t[i]))
        ++i;
    const qsizetype ensimmainen = i - alkuosa;
    if (ensimmainen == 0)
        return false;
    bool ryhmia = false;
    while (i + 4 <= t.size() && t[i] == u' ' && numero(t[i + 1]) && numero(t[i + 2]) && numero(t[i + 3])
           && (i + 4 == t.size() || !numero(t[i + 4]))) {
        ryhmia = true;
        i += 4;
    }
    if (ryhmia && ensimmainen > 3)
        return false;
    if (i < t.size() && (t[i] == u',' || t[i] == u'.')) {
        const qsizetype desimaalit = ++i;
        while (i < t.size() && numero(t[i]))
            ++i;
        if (i == desimaalit)
            return false;
    }
    return i == t.size();
}

// The value a whole amount is written as: its digits without the blanks,
// the decimal comma as a point.
double arvo(const QString& rivi, int alku)
{
    QString t = sarake(rivi, alku, 9);
    t.remove(u' ');
    t.replace(u',', u'.');
    return t.toDouble();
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
    QList<int> numerot;
    const QStringList tiedostonRivit = riveja(polku, numerot);
    // The first damaged line and its first damaged column, as the message
    // names it.
    int vaurio = 0;
    QString vioittunut;
    for (qsizetype n = 0; n < tiedostonRivit.size() && vaurio == 0; ++n) {
        const QString& r = tiedostonRivit[n];
        if (!luku(sarake(r, 5, 6)))
            vioittunut = QStringLiteral("laskunnumero (sarakkeet 5-10)");
        else if (!kokonainen(r, 27))
            vioittunut = QStringLiteral("laskun summa (sarakkeet 27-35)");
        else if (maksetut && !kokonainen(r, 44))
            vioittunut = QStringLiteral("suoritus (sarakkeet 44-52)");
        else if (maksetut && !kokonainen(r, 53))
            vioittunut = QStringLiteral("kassa-alennus (sarakkeet 53-61)");
        if (!vioittunut.isEmpty())
            vaurio = numerot[n];
    }
    bool estetty = false;
    for (const QString& r : tiedostonRivit) {
        estetty = estetty || sarake(r, 1, 4) == Esto;
    }

    const qsizetype ruutuja = forms::seams::shownBoxes().size();
    forms::seams::nextFile(polku);
    if (maksetut)
        kolvek::mnuTiedostoYhdistaDOSmak_Click();
    else
        kolvek::mnuTiedostoYhdistaDOSres_Click();

    const QList<Rivi> rivit = tuodut();
    const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes().mid(ruutuja);
    if (vaurio != 0) {
        const QString nimetty = QStringLiteral(" rivillä %1 %2 ").arg(vaurio).arg(vioittunut);
        if (ruudut.size() != 1 || !ruudut[0].prompt.contains(nimetty))
            loydos(QStringLiteral("a file with a damaged %1 on line %2 was not refused with one message "
                                  "naming them (%3 boxes%4)")
                       .arg(vioittunut)
                       .arg(vaurio)
                       .arg(ruudut.size())
                       .arg(ruudut.isEmpty() ? QString() : QStringLiteral(": ") + ruudut[0].prompt));
        tarkistaLoppu(false, 0, 0, "");
        if (!rivit.isEmpty())
            loydos(QStringLiteral("a refused file added %1 rows").arg(rivit.size()));
        if (vb::readLines(kansio() + QStringLiteral("suortosn.oma")).value(0) != QLatin1String("41"))
            loydos(QStringLiteral("a refused file moved the voucher file"));
        lopeta();
        return 0;
    }
    if (!ruudut.isEmpty())
        loydos(QStringLiteral("a message: ") + ruudut[0].prompt);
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
        const double laskutettu = arvo(rivi, 27);
        summa(r, n, "Laskutettu mk", laskutettu);
        summa(r, n, "Avoinna mk", maksetut ? 0.0 : laskutettu);
        if (maksetut) {
            sama(r, n, "Viimeisin suorituspäivä", sarake(rivi, 36, 8));
            summa(r, n, "Viimeisin suoritus mk", arvo(rivi, 44));
            summa(r, n, "Suoritusta mk", arvo(rivi, 44));
            summa(r, n, "Kassa-alea mk", arvo(rivi, 53));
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
