/*
 * Reads a file of Finvoice messages line by line, lists the messages and cuts a chosen one out
 * into a file of its own, with the DTD and style sheet beside it. Listing and cutting both count
 * the lines that hold a message start tag, so entry n of the list is message n of the cut; a
 * change to how starts are recognised must reach both. Lines are handled as raw bytes and decoded
 * only for the list, so a cut message keeps the bytes of its source apart from line ends. Files
 * are written whole or not at all.
 */
#include "einvoicing/viewer/finvoicekatselu.h"

#include "einvoicing/finvoice/finvoiceajo.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QSaveFile>

namespace kolvek {

namespace {

// Both tags are in lower case because they are compared with lowered lines, and lack the closing
// ">" so that a start tag with attributes matches too.
const QByteArray Alku = "<finvoice";
const QByteArray Loppu = "</finvoice";

QList<QByteArray> lueRivit(const QString& lahde)
{
    // Splitting at the line feed and then dropping a carriage return accepts both kinds of line
    // end. An empty file gives an empty list.
    QList<QByteArray> rivit = vb::readFileBytes(lahde).split('\n');
    // A file ending in a line end has no line after it.
    if (!rivit.isEmpty() && rivit.last().isEmpty())
        rivit.removeLast();
    for (QByteArray& r : rivit)
        if (r.endsWith('\r'))
            r.chop(1);
    return rivit;
}

// Only the line is lowered, so the text looked for must already be in lower case or it cannot
// match.
bool sisaltaa(const QByteArray& rivi, const QByteArray& pienin)
{
    return rivi.toLower().contains(pienin);
}

// The text between the line's first ">" and the next "<".
QByteArray arvo(const QByteArray& rivi)
{
    const qsizetype a = rivi.indexOf('>');
    if (a < 0)
        return {};
    // In "<InvoiceNumber>1024</InvoiceNumber>" a is 14 and b is 19, so four bytes from 15 are
    // taken: "1024". With no "<" after the value, the rest of the line is taken.
    const qsizetype b = rivi.indexOf('<', a + 1);
    return rivi.mid(a + 1, b < 0 ? -1 : b - a - 1);
}

QString luettava(const QByteArray& tavut, bool utf8)
{
    QString s = utf8 ? QString::fromUtf8(tavut) : vb::decode(tavut, vb::CodePage::Ansi1252);
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand must come last: "&amp;lt;" then ends as the text "&lt;". Replaced first, it
    // would yield a new "&lt;" that the line for "<" turns into a tag sign.
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// The file of that name in the folder, in any case; "" when there is none.
QString loydetty(const QString& kansio, const QString& nimi)
{
    // The folder must end in a separator, because the name found is simply appended to it.
    const QStringList nimet = QDir(kansio).entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : nimet)
        if (n.compare(nimi, Qt::CaseInsensitive) == 0)
            return kansio + n;
    return {};
}

QString kansioKauttaviivalla(const QString& kansio)
{
    // A path that already ends in either separator is left alone, so applying this twice, as
    // happens when ErotaFinvoice passes its folder on, changes nothing.
    QString k = kansio.trimmed();
    if (!k.endsWith(u'/') && !k.endsWith(u'\\'))
        k += u'/';
    return k;
}

void kirjoitaKokonaan(const QString& polku, const QByteArray& sisalto)
{
    // QSaveFile writes to a temporary file and renames it at commit, so a failure leaves the
    // earlier file as it was. With the fallback off, a folder that takes no temporary file makes
    // open fail instead of having the target written directly. A short write counts as a failure
    // too.
    QSaveFile f(polku);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly) || f.write(sisalto) != sisalto.size() || !f.commit())
        vb::raise(75, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi kirjoittaa."));
}

// The head, the comment line of the program and the body; the files
// found under another case give way to the names the messages use.
void luoTiedosto(const QString& kansio, const QString& nimi, int tapa, const QByteArray& sisalto)
{
    const QString k = kansioKauttaviivalla(kansio);
    const QString olemassa = loydetty(k, nimi);
    if (tapa != 2 && !olemassa.isEmpty())
        return;
    fe_LuoKatselukansio(k);
    // The old spelling is removed before the write: where file names ignore case, removing it
    // afterwards would delete the new file.
    if (!olemassa.isEmpty() && olemassa != k + nimi)
        QFile::remove(olemassa);
    kirjoitaKokonaan(k + nimi, sisalto);
}

const QByteArray Ohjelmanrivi = "<!-- Kolvek Laskutus, Finvoice-katselija -->\r\n";

} // namespace

QByteArray fe_FinvoiceXsl()
{
    return QResource(QStringLiteral(":/finvoice.xsl")).uncompressedData();
}

bool fe_LuoKatselukansio(const QString& kansio)
{
    // mkpath makes missing parent folders as well and also succeeds when the folder is already
    // there.
    if (QDir().mkpath(kansio.trimmed()))
        return true;
    QString nimi = kansio.trimmed();
    if (nimi.endsWith(u'/'))
        nimi.chop(1);
    forms::MsgBox(QStringLiteral("Hakemiston ") + nimi + QStringLiteral(" luonti ei onnistunut"), forms::vbOKOnly,
                  QStringLiteral("Hakemiston luonti ei onnistunut"));
    return false;
}

void LuoDTD(const QString& kansio, int tapa)
{
    QByteArray dtd = fe_FinvoiceDtd();
    // Line ends are first reduced to "\n" and then widened, so a text that mixes both kinds does
    // not end up with "\r\r\n".
    dtd.replace("\r\n", "\n");
    dtd.replace("\n", "\r\n");
    luoTiedosto(kansio, FinvoiceDtdNimi, tapa,
                QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + Ohjelmanrivi + dtd);
}

void LuoXSL(const QString& kansio, int tapa)
{
    // The resource is read as UTF-8 but written as Latin-1, to agree with the encoding named in
    // the head. Change the two together.
    QString xsl = QString::fromUtf8(fe_FinvoiceXsl());
    xsl.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    xsl.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    luoTiedosto(kansio, FinvoiceXslNimi, tapa,
                QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n") + Ohjelmanrivi
                    + vb::encode(xsl, vb::CodePage::Latin1));
}

QStringList fe_FinvoiceLuettelo(const QString& lahde)
{
    const QList<QByteArray> rivit = lueRivit(lahde);
    bool utf8 = false;
    // The encoding is looked for in the first ten lines, and the one answer holds for the whole
    // file.
    for (int i = 0; i < qMin<qsizetype>(rivit.size(), 10); ++i)
        if (sisaltaa(rivit.at(i), "encoding=\"utf-8\""))
            utf8 = true;
    QStringList tulos;
    // The parts of the entry of the message being read.
    QString osat[4];
    bool auki = false;
    // Adds an entry only while a message is open, so the calls at an end tag, at the next start
    // and after the loop cannot list one message twice.
    const auto sulje = [&] {
        if (auki)
            tulos << osat[0] + QStringLiteral(" - ") + osat[1] + QStringLiteral(" - ") + osat[2]
                         + QStringLiteral(" - ") + osat[3];
        for (QString& o : osat)
            o.clear();
        auki = false;
    };
    bool loydetyt[4] = {};
    for (const QByteArray& rivi : rivit) {
        const QByteArray pieni = rivi.toLower();
        if (pieni.contains(Alku)) {
            // A message without its end tag is closed by the next one's start.
            sulje();
            auki = true;
            for (bool& l : loydetyt)
                l = false;
        }
        // The name is overwritten by each later match, while the other three parts keep their
        // first value through loydetyt. Their tags stand at i and their parts at i + 1, since part
        // 0 is the name.
        if (auki && pieni.contains("<buyerorganisationname>")) {
            osat[0] = luettava(arvo(rivi), utf8);
        } else if (auki) {
            const char* tagit[] = {"<invoicedate", "<invoicenumber", "<invoicetotalvatincludedamount"};
            for (int i = 0; i < 3; ++i) {
                if (!loydetyt[i + 1] && pieni.contains(tagit[i])) {
                    osat[i + 1] = luettava(arvo(rivi), utf8);
                    loydetyt[i + 1] = true;
                    break;
                }
            }
        }
        if (pieni.contains(Loppu))
            sulje();
    }
    sulje();
    return tulos;
}

bool ErotaFinvoice(int n, const QString& nimi, const QString& kansio, const QString& lahde, int tapa)
{
    const QString k = kansioKauttaviivalla(kansio);
    fe_LuoKatselukansio(k);
    LuoDTD(k, 0);
    LuoXSL(k, 0);
    const QList<QByteArray> rivit = lueRivit(lahde);
    // The last ten lines before a message start that are not one.
    QList<QByteArray> ikkuna(10);
    int alkuja = 0;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        const QByteArray& rivi = rivit.at(i);
        if (!sisaltaa(rivi, Alku)) {
            // One line goes out for each that comes in, so the window stays at ten lines and
            // starts out as ten empty ones.
            ikkuna.removeFirst();
            ikkuna << rivi;
            continue;
        }
        if (++alkuja < n)
            continue;
        QByteArray ulos;
        if (tapa != 2) {
            QList<QByteArray> paa;
            // Walks upwards from the message and stops at the first line that is neither blank, a
            // "<?" line nor a "<!" line. With "</Finvoice>", "<?xml ...?>" and "<!DOCTYPE ...>"
            // above the start, the last two are taken and the end tag stops the walk.
            for (qsizetype j = ikkuna.size() - 1; j >= 0 && paa.size() < 10; --j) {
                const QByteArray t = ikkuna.at(j).trimmed();
                if (!t.isEmpty() && !t.startsWith("<?") && !t.startsWith("<!"))
                    break;
                paa.prepend(ikkuna.at(j));
            }
            // Nothing may stand before an XML declaration: the blank lines
            // above the head (the window's own before the file's first
            // message) are left out, and a head of blank lines alone is none.
            while (!paa.isEmpty() && paa.first().trimmed().isEmpty())
                paa.removeFirst();
            for (const QByteArray& p : paa)
                ulos += p + "\r\n";
            // Changing the mode here lets a browser view without a head of its own share the
            // branch below with mode 2.
            if (paa.isEmpty() && tapa != 3)
                tapa = 2;
        }
        if (tapa == 2)
            ulos += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                    "<!-- Kolvek Finvoice-katselijan irroittama  -->\r\n"
                    "<!DOCTYPE Finvoice SYSTEM \"Finvoice.dtd\">\r\n"
                    "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>\r\n";
        for (qsizetype j = i; j < rivit.size(); ++j) {
            ulos += rivit.at(j) + "\r\n";
            if (sisaltaa(rivit.at(j), Loppu))
                break;
        }
        kirjoitaKokonaan(k + nimi, ulos);
        return true;
    }
    // Reached when the file has fewer than n starts. The extract is not written, though the DTD
    // and style sheet may have been by the calls at the top.
    return false;
}

} // namespace kolvek
