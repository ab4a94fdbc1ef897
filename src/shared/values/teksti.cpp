/*
 * Cuts, pads, splits, replaces and converts texts for records, reports, CSV lines and XML. The
 * fixed-width functions first send the text through fe_OhjausmerkitValilyonneiksi, which swaps
 * characters one for one, and then pad or cut it to the width. The field readers count from 1 and
 * work on a copy of the line, removing the fields in front of the wanted one. The functions keep
 * no state between calls; two of the checks also show a message box.
 */
#include "shared/values/teksti.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"

namespace kolvek {

namespace {

// A blank variant gives the empty text here, so the callers need no test of their own.
QString arvonTeksti(const vb::Variant& arvo)
{
    return arvo.isBlank() ? QString() : arvo.toString();
}

// Removes blanks only; a tab or a line break at the end stays and also protects the blanks in
// front of it.
QString rTrim(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// The placeholder of a doubled quote inside a CSV line.
constexpr QChar lainausmerkkipari(0xFE);

bool onOhjausmerkki(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

} // namespace

QString fe_OhjausmerkitValilyonneiksi(const QString& teksti)
{
    // Most fields hold none: the text is copied only when one is found.
    qsizetype i = 0;
    while (i < teksti.size() && !onOhjausmerkki(teksti.at(i)))
        ++i;
    if (i == teksti.size())
        return teksti;
    QString tulos = teksti;
    // i still stands on the first control character found, so the part before it is not tested
    // again.
    for (; i < tulos.size(); ++i) {
        if (onOhjausmerkki(tulos.at(i)))
            tulos[i] = u' ';
    }
    return tulos;
}

QString va(const QString& teksti, int leveys)
{
    return arvoSuojattu(2036, "euro", "va", OsoitinEnnallaan, QString(), [&] {
        if (leveys < 1)
            return QString();
        // The last argument makes leftJustified cut a text that is too long; without it the field
        // could grow past its width and shift the ones after it.
        return fe_OhjausmerkitValilyonneiksi(teksti).leftJustified(leveys, QLatin1Char(' '), true);
    });
}

QString pi(const QString& teksti, int leveys)
{
    return arvoSuojattu(2036, "euro", "pi", OsoitinEnnallaan, QString(), [&] {
        if (leveys < 1)
            return QString();
        return fe_OhjausmerkitValilyonneiksi(teksti).leftJustified(leveys, QLatin1Char('.'), true);
    });
}

QString oi(const QString& teksti, int leveys)
{
    return arvoSuojattu(2034, "euro", "oi", OsoitinEnnallaan, QString(), [&] {
        if (leveys < 1)
            return QString();
        const QString t = fe_OhjausmerkitValilyonneiksi(teksti);
        if (t.size() <= leveys)
            return t.rightJustified(leveys, QLatin1Char(' '));
        // A number that does not fit is marked so that nobody reads it as whole.
        if (fe_yleisval(t) == 0)
            return t.right(leveys);
        // The mark takes one of the places: "123456" in width 4 gives ">456", and in width 1 only
        // ">" is left. A text that fe_yleisval reads as 0 has already returned above without a
        // mark.
        return QLatin1Char('>') + t.right(leveys - 1);
    });
}

QString oit(const QString& teksti, int leveys)
{
    return arvoSuojattu(2033, "euro", "oit", OsoitinEnnallaan, QString(), [&] {
        if (leveys < 1)
            return QString();
        const QString t = fe_OhjausmerkitValilyonneiksi(teksti);
        if (t.size() <= leveys)
            return t.rightJustified(leveys, QLatin1Char(' '));
        return t.left(leveys);
    });
}

QString no(const QString& teksti, int leveys)
{
    return arvoSuojattu(2035, "euro", "no", OsoitinEnnallaan, QString(), [&] {
        if (leveys < 1)
            return QString();
        const QString t = fe_OhjausmerkitValilyonneiksi(teksti);
        // The zeros go in front of whatever the text holds: an empty text becomes all zeros, and
        // "-5" in width 4 becomes "00-5".
        if (t.size() <= leveys)
            return t.rightJustified(leveys, QLatin1Char('0'));
        return t.right(leveys);
    });
}

QString fe_LyhennaTeksti(const QString& arvo, int pituus)
{
    // A text that fits keeps its trailing blanks; they are removed only after a cut.
    if (arvo.size() <= pituus)
        return arvo;
    // left() returns the whole text for a negative length, so the length is raised to 0 first.
    return rTrim(arvo.left(std::max(pituus, 0)));
}

QString fe_Kentta(const QString& teksti, int n, const QString& erotin)
{
    if (n < 1 || erotin.isEmpty())
        return QString();
    // The padding makes every field past the last one empty. It repeats the
    // whole delimiter, so that with a longer delimiter the last field still
    // ends at one.
    QString s = erotin + teksti + erotin.repeated(n + 2);
    // The delimiter put in front lets the first field be reached like the others, by removing n
    // delimiters. For "a;b" and n = 2 the text is ";a;b;;;;", then "a;b;;;;", then "b;;;;", and
    // what stands before the next delimiter is "b".
    for (int i = 0; i < n; ++i) {
        const qsizetype p = s.indexOf(erotin);
        if (p < 0)
            return QString();
        s.remove(0, p + erotin.size());
    }
    const qsizetype p = s.indexOf(erotin);
    return p < 0 ? QString() : s.left(p);
}

QString fe_CsvKenttaErottimella(const QString& rivi, int n, QChar erotin)
{
    if (n < 1)
        return QString();
    const QString lainaus(QLatin1Char('"'));
    const QString loppu = lainaus + erotin;
    QString s = rivi;
    // Doubled quotes are hidden before the search for a closing quote. In "a"";b" the quote and
    // separator inside the field would otherwise look like its end.
    s.replace(QStringLiteral("\"\""), QString(lainausmerkkipari));
    for (int i = 1; i < n; ++i) {
        if (s.startsWith(lainaus)) {
            const qsizetype p = s.indexOf(loppu, 1);
            // A quoted field ends at a quote followed by the separator, so separators inside it do
            // not count. For "a;b";c the pair is found at index 4, and removing 6 characters
            // leaves c.
            s.remove(0, p < 0 ? 1 : p + 2);
        } else {
            const qsizetype p = s.indexOf(erotin);
            // Past the last field the text becomes empty and stays so through the remaining
            // rounds, which makes the result empty.
            if (p < 0)
                s.clear();
            else
                s.remove(0, p + 1);
        }
    }
    QString arvo;
    if (s.startsWith(lainaus)) {
        qsizetype p = s.indexOf(loppu, 1);
        // The last field of a line has no separator after its closing quote, so the quote alone is
        // accepted as the end.
        if (p < 0)
            p = s.indexOf(lainaus, 1);
        if (p < 0)
            vb::raise(5);
        arvo = s.mid(1, p - 1);
    } else {
        const qsizetype p = s.indexOf(erotin);
        arvo = p < 0 ? s : s.left(p);
    }
    // An empty quoted field is itself a doubled quote and was turned into the placeholder above;
    // it must come back as empty, not as one quote character.
    if (arvo == QString(lainausmerkkipari))
        return QString();
    arvo.replace(lainausmerkkipari, QLatin1Char('"'));
    return arvo;
}

QString fe_CsvKentta(const QString& rivi, int n, const vb::Variant&)
{
    return fe_CsvKenttaErottimella(rivi, n, QLatin1Char(';'));
}

QString fe_KorvaaKaikki(const QString& teksti, const QString& haettava, const QString& korvaava)
{
    if (haettava.isEmpty())
        return teksti;
    // Rescanning would find the search text in its own replacement forever.
    if (korvaava.contains(haettava)) {
        // A single pass: replacing "a" with "aa" doubles each "a" once and leaves the new ones
        // alone.
        QString tulos = teksti;
        return tulos.replace(haettava, korvaava);
    }
    // Rescan from the start after every replacement, so that occurrences a
    // replacement forms with its neighbours are replaced too. Text before
    // the last hit that cannot reach into it holds no occurrence, so the
    // search resumes just in front of it.
    QString tulos = teksti;
    qsizetype alku = 0;
    for (;;) {
        const qsizetype p = tulos.indexOf(haettava, alku);
        if (p < 0)
            return tulos;
        tulos.replace(p, haettava.size(), korvaava);
        // A new occurrence can begin at most one character less than the search text's length
        // before the replaced place. Removing "ab" from "aabb" hits at 1 and leaves "ab"; the
        // search resumes at 0 and finds that one too.
        alku = std::max<qsizetype>(0, p - haettava.size() + 1);
    }
}

QString fe_PoistaMerkki(const QString& teksti, const QString& merkki)
{
    return fe_KorvaaKaikki(teksti, merkki, QString());
}

QString fe_IlmanValilyonteja(const QString& teksti)
{
    QString tulos = teksti;
    return tulos.remove(QLatin1Char(' '));
}

QString fe_IlmanEtunollia(const QString& teksti)
{
    qsizetype i = 0;
    // A text of nothing but zeros ends up empty, not as "0".
    while (i < teksti.size() && teksti.at(i) == QLatin1Char('0'))
        ++i;
    return teksti.mid(i);
}

QString fe_IlmanProsenttimerkkia(const QString& teksti)
{
    return arvoSuojattu(6313, "euroyht2", "fe_IlmanProsenttimerkkia", OsoitinPalautetaan, QString(), [&] {
        QString s = vb::Trim(teksti);
        // The blanks were trimmed before this loop, so one in front of the sign stays: "12 %"
        // gives "12 " with its blank.
        while (s.endsWith(QLatin1Char('%')))
            s.chop(1);
        return s;
    });
}

int fe_Esiintymia(const QString& teksti, const QString& haettava)
{
    if (haettava.isEmpty())
        return 0;
    int maara = 0;
    // The search moves on by one character, not by the length of the match, so "aaa" holds "aa"
    // twice.
    for (qsizetype p = teksti.indexOf(haettava); p >= 0; p = teksti.indexOf(haettava, p + 1))
        ++maara;
    return maara;
}

int fe_cposr(const QString& teksti, const QString& haettava)
{
    return arvoSuojattu(9002, "euro", "fe_cposr", OsoitinEnnallaan, 0, [&] {
        // lastIndexOf would find an empty text at the end and report a position; here it counts as
        // not found.
        if (haettava.isEmpty())
            return 0;
        // lastIndexOf counts from 0 and gives -1 for no match, so adding 1 yields both the
        // position from 1 and the 0 for none.
        return static_cast<int>(teksti.lastIndexOf(haettava) + 1);
    });
}

QString fe_Viiva(int maara)
{
    return maara < 1 ? QString() : QString(maara, QLatin1Char('-'));
}

QString fe_repeat(int maara, const QString& teksti)
{
    return maara < 1 ? QString() : teksti.repeated(maara);
}

QString fe_IsotAlkukirjaimet(const QString& teksti)
{
    if (teksti.isEmpty())
        return teksti;
    // Everything after the first letter is lowered before the word starts are raised, so capitals
    // inside a word are lost: "ABC OY" becomes "Abc Oy".
    QString tulos = teksti.left(1).toUpper() + teksti.mid(1).toLower();
    for (qsizetype i = 1; i < tulos.size(); ++i) {
        const QChar edellinen = tulos.at(i - 1);
        if (edellinen == QLatin1Char(' ') || edellinen == QLatin1Char('.') || edellinen == QLatin1Char('/')
            || edellinen == QLatin1Char('-'))
            tulos[i] = tulos.at(i).toUpper();
    }
    return tulos;
}

QString fe_Heksa(int luku)
{
    static const char numerot[] = "0123456789ABCDEF";
    // Only the lowest byte is used, which keeps both table indexes within 0..15: 256 gives "00"
    // and -1 gives "FF".
    const int tavu = luku & 0xFF;
    return QString(QLatin1Char(numerot[tavu >> 4])) + QLatin1Char(numerot[tavu & 0x0F]);
}

QString fe_OemKoodiksi(const QString& teksti)
{
    return rTrim(vb::CharToOem(teksti));
}

QString fe_OemKoodista(const QString& teksti)
{
    return rTrim(vb::OemToChar(teksti));
}

QString fe_Skandit7bitista(const QString& teksti)
{
    QString tulos = teksti;
    // Each character is replaced by exactly one other, so the length and the positions of fields
    // in a record stay the same.
    for (QChar& c : tulos) {
        switch (c.unicode()) {
        case '{': c = QChar(0xE4); break; // ä
        case '}': c = QChar(0xE5); break; // å
        case '|': c = QChar(0xF6); break; // ö
        case '[': c = QChar(0xC4); break; // Ä
        case ']': c = QChar(0xC5); break; // Å
        case '\\': c = QChar(0xD6); break; // Ö
        default: break;
        }
    }
    return tulos;
}

QString fe_XmlMerkit(const vb::Variant& arvo)
{
    QString s = arvonTeksti(arvo);
    // "&" goes through the bell character, so a bell already in the text
    // becomes "&amp;" as well.
    s.replace(QLatin1Char('&'), QChar(7));
    s.replace(QChar(7), QStringLiteral("&amp;"));
    // These steps must follow the one for "&": done earlier, the "&" of "&lt;" would itself be
    // escaped and give "&amp;lt;".
    s.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    s.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    s.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    s.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return s;
}

QString fe_SallituksiKentannimeksi(const vb::Variant& arvo)
{
    return arvoSuojattu(9304, "EuroBasYht2", "fe_SallituksiKentannimeksi", OsoitinPalautetaan, QString(), [&] {
        QString s = arvonTeksti(arvo);
        for (QChar c : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char('('), QLatin1Char(')'), QLatin1Char('\''),
                        QLatin1Char('!'), QLatin1Char('.'), QLatin1Char('`'), QLatin1Char('=')})
            s.replace(c, QLatin1Char(' '));
        // The characters above became blanks and were not removed, so each still counts towards
        // the 40 that are kept.
        return s.left(40);
    });
}

bool fe_TarkistaTiedostonimi(const QString& nimi)
{
    const QString kielletyt = QStringLiteral(".![]") + QChar(21);
    // The period is among the refused characters, so the name has to come without its extension.
    // The first hit shows the whole list and ends the check, so the user gets one message at most;
    // an empty name passes.
    for (QChar c : kielletyt) {
        if (nimi.contains(c)) {
            forms::MsgBox(QStringLiteral("Nimessä ei saa olla erikoismerkkejä ") + kielletyt,
                          forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Tarkista tiedostonimi"));
            return false;
        }
    }
    return true;
}

void se_TarkistaAsennuspolku()
{
    const QString polku = OhjelmaKansio;
    // The findings are collected first, one line each, so that a path with several of them leads
    // to a single message.
    QString loydetyt;
    if (polku.contains(QLatin1Char(' ')))
        loydetyt += QStringLiteral("   välilyönti\n");
    // The literal is two backslashes in a row; single ones, which separate folders, are not
    // reported.
    if (polku.contains(QStringLiteral("\\\\")))
        loydetyt += QStringLiteral("   \\\\\n");
    if (polku.contains(QLatin1Char('[')))
        loydetyt += QStringLiteral("   [\n");
    if (polku.contains(QLatin1Char(']')))
        loydetyt += QStringLiteral("   ]\n");
    if (polku.contains(QLatin1Char('\'')))
        loydetyt += QStringLiteral("   heittomerkki '\n");
    if (loydetyt.isEmpty())
        return;
    // The lower-cased program name becomes the proposed folder, except that "tovmek" is proposed
    // as "hubra".
    QString nimi = vb::exeName().toLower();
    if (nimi == QLatin1String("tovmek"))
        nimi = QStringLiteral("hubra");
    // The old program proposed a folder on drive C:, which is the
    // workstation folder here.
    forms::MsgBox(QStringLiteral("Ohjelma on asennettu polkuun, jossa on seuraavia merkkejä:\n") + loydetyt
                      + QStringLiteral("Ne voivat aiheuttaa pulmaa ohjelman toiminnassa.\n")
                      + QStringLiteral("Asenna ohjelma mieluummin esimerkiksi kansioon ")
                      + vb::mapPath(QStringLiteral("c:\\") + nimi),
                  forms::vbOKOnly);
}

} // namespace kolvek
