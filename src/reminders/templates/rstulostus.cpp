/*
 * Prints a statement or reminder by walking its template line by line, once for each page. tulosta
 * first has alustaLuvut count the row slots and RsSivusuunnitelma plan the pages; sivu then hands
 * each line to kasitteleRivi, which splits it into words for sana, and field codes go on to
 * TulostaMuistutusMuuttuja. rivipaikka turns a slot into a row, carried sums or the sum block and
 * moves the selection forward, so its conditions and the plan's arithmetic must change together. A
 * failure inside a printer sets a shared flag, which tarkista turns into an exception that only
 * tulosta catches.
 */
#include "reminders/templates/rstulostus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/scale.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/textfile.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/lomakerivi.h"
#include "printouts/documents/lomakesovitus.h"
#include "printouts/documents/tulostusfontit.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/system/tiedostot.h"
#include "shell/settings/perustiedot.h"
#include "shell/settings/rsperustiedot.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kolvek {

namespace {

const char* const Moduuli = "KoRsTulosta";
// Gap in cm after each column. vasen adds it once per column passed, so a change moves every
// column but the first.
constexpr double Vali = 0.25;

printer::PrinterObject& P()
{
    return printer::Printer();
}

// A printer of this stage ended the printout: no further line or page.
struct TulosteKatkesi {};

// Called after each printing step of the page walk. A printer that failed has already reported and
// returned normally, so without this check the walk would go on through the rest of the template.
void tarkista()
{
    if (fe_TulostusKatkennut())
        throw TulosteKatkesi{};
}

// A printer's own handler: the job ended, then the report.
template <typename F>
void tulostin(int kohta, const QString& nimi, F&& runko)
{
    // Once the printout has ended, a later printer does nothing, so no stray output follows the
    // ended job and no second report appears.
    if (fe_TulostusKatkennut())
        return;
    kasitellen(std::forward<F>(runko), [&] {
        se_LopetaTyoVirheessa();
        raportoi(kohta, Moduuli, nimi, OsoitinPalautetaan);
    });
}

// Cuts trailing spaces only. Leading spaces stay, and so does a TAB at the end.
QString oikeaTrim(QString s)
{
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

// Pairs a template code, written without its "@" or "#", with the name its value is read by: a
// ledger column in the first table, a basic setting in the second. The names hold letters such as
// "Ä", so they must be read as UTF-8.
struct Asiakaskoodi {
    const char* koodi;
    const char* kentta;
};
constexpr Asiakaskoodi Asiakaskoodit[] = {
    {"ASIAKASNUMERO", "Asiakasnumero"},         {"ASIAKKAANNIMI", "Asiakkaan nimi"},
    {"ASIAKKAANLISÄNIMI", "Asiakkaan lisänimi"}, {"ASIAKKAANOSOITE", "Asiakkaan osoite"},
    {"ASIAKKAANPAIKKA", "Asiakkaan paikka"},    {"ASIAKKAANPUHELIN", "Asiakkaan puhelin"},
};

constexpr Asiakaskoodi Laskuttajakoodit[] = {
    {"LASKUTTAJANNIMI", "NIMI"},           {"LASKUTTAJANOSOITE", "OSOITE"},     {"LASKUTTAJANPAIKKA", "PAIKKA"},
    {"LASKUTTAJANPUH1", "PUH1"},           {"LASKUTTAJANPUH2", "PUH2"},         {"LASKUTTAJANPANKKI1", "PANKKI1"},
    {"LASKUTTAJANPANKKI2", "PANKKI2"},     {"LASKUTTAJANPANKKI3", "PANKKI3"},   {"LASKUTTAJANPANKKI4", "PANKKI4"},
    {"LASKUTTAJANALVREK", "ALVREK"},       {"LASKUTTAJANLY", "LY-TUNNUS"},      {"LASKUTTAJANKAUPPAREK", "KAUPPAREK"},
};

// loytyi is set on every path, so an empty value with loytyi true is a known but unfilled setting,
// while loytyi false makes the caller report an unknown code.
QString laskuttajanKentta(const QString& koodi, bool& loytyi)
{
    for (const auto& k : Laskuttajakoodit) {
        if (koodi == QString::fromUtf8(k.koodi)) {
            loytyi = true;
            return Perustieto(QString::fromUtf8(k.kentta));
        }
    }
    // Codes missing from the table may still be account codes; this lookup has the last word on
    // whether the code is known.
    const std::optional<QString> tilitieto = LaskuttajanTilikoodi(koodi);
    loytyi = tilitieto.has_value();
    return tilitieto.value_or(QString());
}

} // namespace

// Gives the number of rows for each page. With s1 10, s2 20, varaus 2 and 30 rows the result is
// 19, 11, 0: the second page takes the last rows but has no room for the sum block by S1, so a
// third page carries only the sums brought forward and the block.
QList<int> RsSivusuunnitelma(int rivit, int s1, int s2, int varaus)
{
    QList<int> sivut;
    // One row and the sum block must fit a last page after the sums brought
    // forward, or no page count ends.
    if (s1 < varaus + 2 || s2 < s1)
        return sivut;
    int jaljella = rivit;
    while (true) {
        // Every page but the first gives its first slot to the sums brought forward.
        const int tuotu = sivut.isEmpty() ? 0 : 1;
        // The sum block starts on the slot after the last row and needs varaus slots below that
        // start, the same limit rivipaikka tests with s < k + varaus. With s1 10 and varaus 2 a
        // first page can be the last with at most 7 rows.
        if (tuotu + jaljella + 1 + varaus <= s1) {
            sivut << jaljella;
            return sivut;
        }
        // A page that is not the last keeps its final slot for the carried sums, hence the one
        // taken off s2.
        const int tahan = std::min(jaljella, s2 - 1 - tuotu);
        sivut << tahan;
        jaljella -= tahan;
    }
}

RsTuloste::RsTuloste(const RsAsiakirja& asiakirja, jet::Recordset& valinta) : m_a(asiakirja), m_rs(valinta) {}

double RsTuloste::vasen(int sarake) const
{
    double x = 1;
    for (int i = 0; i < sarake; ++i)
        x += m_a.sarakkeet.at(i).leveys + Vali;
    return x;
}

double RsTuloste::oikea(int sarake) const
{
    return vasen(sarake) + m_a.sarakkeet.at(sarake).leveys;
}

// The width is measured in the font in force, so the caller must set font and weight before the
// call or right-aligned amounts miss their edge.
void RsTuloste::sarakkeeseen(int sarake, const QString& teksti)
{
    P().setCurrentX(m_a.sarakkeet.at(sarake).oikealle ? oikea(sarake) - P().TextWidth(teksti) : vasen(sarake));
    P().PrintNoLineEnd(teksti);
}

void RsTuloste::otsikot()
{
    auto& p = P();
    const double koko = p.FontSize();
    AsetaPerusfontti();
    p.setFontBold(true);
    // The height is remembered and set again for each heading, which keeps them all on one line
    // whatever a heading's text does to the position.
    const double y = p.CurrentY();
    for (int i = 0; i < m_a.sarakkeet.size(); ++i) {
        p.setCurrentY(y);
        sarakkeeseen(i, m_a.sarakkeet.at(i).otsikko);
    }
    p.setFontSize(koko);
    p.setFontBold(false);
}

QString RsTuloste::lomakepolku()
{
    QString nimi = RsPerustieto(m_a.lomakeAsetus);
    return fe_Verkkolomakesovitus(nimi);
}

std::optional<QStringList> RsTuloste::lueSovitus(const QString& asetus)
{
    QString nimi = RsPerustieto(asetus);
    return LueLomakesovitus(fe_Verkkolomakesovitus(nimi), fe_RsPolkuAsetetaan(asetus));
}

// Compares the first 14 characters, the length of "@TILIOTETEKSTI". The code must start the line,
// what follows it is ignored, and a code longer than 14 characters would never match.
bool RsTuloste::tekstirivi(const QString& rivi) const
{
    return (oikeaTrim(rivi) + QLatin1Char(' ')).left(14) == m_a.tekstikoodi;
}

// Counts lines, not characters. One unreadable file makes the whole result empty, since the slots
// could not be counted reliably without it.
std::optional<qsizetype> RsTuloste::pisinTeksti()
{
    qsizetype pisin = 0;
    for (const QString& asetus : m_a.tekstiAsetukset(*this)) {
        const auto teksti = lueSovitus(asetus);
        if (!teksti)
            return std::nullopt;
        pisin = std::max(pisin, teksti->size());
    }
    return pisin;
}

bool RsTuloste::alustaLuvut()
{
    return arvoSuojattu(m_a.laskentakohta, Moduuli, m_a.laskentanimi, OsoitinPalautetaan, false, [&] {
        const auto luetut = lueSovitus(m_a.lomakeAsetus);
        if (!luetut)
            return false;
        const QStringList& rivit = *luetut;
        const QString koodi = QLatin1Char('@') + m_a.rivikoodi;
        // The lines an inserted text may take the place of are no slots; the
        // longest text the printout may insert decides which.
        std::vector<bool> peitetty(size_t(rivit.size()), false);
        // Read at the first text line and then kept, so a template without inserted text never
        // needs the text files.
        std::optional<qsizetype> pisin;
        for (qsizetype i = 0; i < rivit.size(); ++i) {
            if (!tekstirivi(rivit.at(i)))
                continue;
            if (!pisin) {
                pisin = pisinTeksti();
                // A text file the printout may insert is missing: named, nothing printed.
                if (!pisin)
                    return false;
            }
            // The code line itself is the text's first line, so a text of 4 lines covers the 3
            // lines under it.
            for (qsizetype j = i + 1; j < std::min(rivit.size(), i + *pisin); ++j)
                peitetty[size_t(j)] = true;
        }
        m_s1 = 0;
        int alueella = 0;
        bool sisalla = false;
        for (qsizetype i = 0; i < rivit.size(); ++i) {
            const QString& r = rivit.at(i);
            if (peitetty[size_t(i)] || tekstirivi(r))
                continue;
            // A marker line switches the section on or off and is no slot itself.
            if (r.contains(m_a.merkkikoodi)) {
                sisalla = !sisalla;
                continue;
            }
            // Between the markers a line is one slot, with the code or not.
            if (r.contains(koodi))
                ++m_s1;
            else if (sisalla)
                ++alueella;
        }
        // Lines in a marker section without the row code are slots only on pages before the last.
        // With 8 row code lines and 5 such lines, S1 is 8 and S2 is 13.
        m_s2 = m_s1 + alueella;
        m_rivit = 0;
        // The record count is complete only after a move to the last row. The move back to the
        // first is needed because printing starts from the current row.
        if (!m_rs.Eof()) {
            m_rs.MoveLast();
            m_rivit = int(m_rs.RecordCount());
            m_rs.MoveFirst();
        }
        // An empty selection is planned as one row, which gives one page with its headings;
        // rivipaikka then leaves the slots blank.
        m_suunnitelma = RsSivusuunnitelma(std::max(m_rivit, 1), m_s1, m_s2, m_a.varaus);
        return true;
    });
}

bool RsTuloste::tulosta()
{
    forms::setMousePointer(forms::vbHourglass);
    auto& p = P();
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    p.setScaleMode(printer::vbCentimeters);
    p.setFontTransparent(false);
    // The sums and section flags live across pages and are cleared only here. A marker section
    // left open on one page is still open on the next, so markers must come in pairs.
    avoinSumma = korkoSumma = yhteensaSumma = 0;
    m_summatTulostettu = m_merkkialue = m_viimeisenAlue = false;
    m_kutistus = 0;
    suurinKarhu = 0;
    if (!alustaLuvut()) {
        if (p.jobOpen())
            p.KillDoc();
        return false;
    }
    if (m_suunnitelma.isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        if (p.jobOpen())
            p.KillDoc();
        forms::MsgBox(QStringLiteral("Lomakesovitukseen ") + lomakepolku()
                          + QStringLiteral(" ei mahdu riviä ja loppusummia. Lisää siihen rivipaikkoja."),
                      forms::vbOKOnly | forms::vbExclamation);
        return false;
    }
    // Kept for the codes that are printed after the selection has run past its last row.
    if (!m_rs.Eof())
        m_asiakas = asiakkaanKentat();
    try {
        for (int s = 1; s <= sivuja(); ++s)
            sivu(s);
    } catch (const TulosteKatkesi&) {
        // The job was already ended and the failure told where it happened, so EndDoc must not be
        // reached.
        return false;
    }
    p.EndDoc();
    forms::setMousePointer(forms::vbDefault);
    return true;
}

// Clears what belongs to one page: the slot count, the line number and the two flags that stop
// rows and carried sums.
void RsTuloste::sivu(int s)
{
    auto& p = P();
    m_sivu = s;
    m_paikka = 0;
    m_sivuSiirretty = m_sivunRivitLoppu = false;
    m_riviNro = 0;
    // A fresh page stands at 0,0. The test keeps the first page from being preceded by a blank
    // one.
    if (p.CurrentX() != 0 || p.CurrentY() != 0)
        p.NewPage();
    RsTulostaSivunumero(sivuja());
    tarkista();
    const QStringList rivit = luettava(m_a.lomakeAsetus);
    qsizetype kohta = 0;
    // kohta is advanced before the line is handled and passed by reference, because lisaaTeksti
    // moves it further over the lines its text replaces.
    while (kohta < rivit.size()) {
        const QString rivi = rivit.at(kohta++);
        kasitteleRivi(rivi, rivit, kohta);
        tarkista();
    }
}

// Handles one template line and then steps down, unless the line turned out to take no height. An
// inserted text is the exception: it does its own line steps and returns early.
void RsTuloste::kasitteleRivi(QString rivi, const QStringList& rivit, qsizetype& kohta)
{
    auto& p = P();
    ++m_riviNro;
    m_eiAskelta = false;
    m_viiva = false;
    if (tekstirivi(rivi)) {
        lisaaTeksti(rivit, kohta);
        return;
    }
    rivi = oikeaTrim(rivi) + QLatin1Char(' ');
    // Only the added space is left, so the line is blank. In a marker section a blank line is a
    // slot as well, as alustaLuvut counted it.
    if (rivi.size() == 1) {
        if (m_merkkialue && !m_sivunRivitLoppu)
            rivipaikka();
    } else {
        LomakerivinSanat sanat(rivi);
        const auto tab = [&] {
            forms::MsgBox(QStringLiteral("Lomakesovituksessa ") + RsPerustieto(m_a.lomakeAsetus)
                              + QStringLiteral(" rivillä ") + QString::number(m_riviNro)
                              + QStringLiteral(" on TAB-merkki. Asettelu ei tule siistiksi. Käytä TABin sijaan välilyöntejä."),
                          forms::vbOKOnly);
        };
        // Column 1 stands at 1 cm here, whatever the invoices' left margin.
        while (const std::optional<LomakeSana> s = sanat.seuraava(tab)) {
            p.setCurrentX(LomakesarakkeenX(s->sarake, 1));
            const bool jatka = sana(s->teksti, s->loppuun);
            tarkista();
            if (s->loppuun || !jatka)
                break;
        }
    }
    if (!m_viimeisenAlue && !m_eiAskelta) {
        const double korkeus = p.TextHeight(QStringLiteral("dq"));
        p.setCurrentY(p.CurrentY() + (m_viiva ? 0.2 : 1.1) * korkeus);
    }
}

// False when the rest of the line is ignored.
bool RsTuloste::sana(const QString& sana, bool loppuun)
{
    // On the last page the section is never switched on, so its lines print as ordinary template
    // text. The marker line takes no height on any page.
    if (!loppuun && sana == m_a.merkkikoodi) {
        if (!viimeinenSivu())
            m_merkkialue = !m_merkkialue;
        m_eiAskelta = true;
        return true;
    }
    // The line's first word uses up the slot and the rest is dropped, so one line is one slot
    // whatever it holds. When the page's rows are done the line still steps down, which keeps the
    // template below in place.
    if (m_merkkialue) {
        if (!m_sivunRivitLoppu)
            rivipaikka();
        return false;
    }
    // Before the last page this code opens and closes a stretch that is skipped. On the last page
    // it falls through to TulostaMuistutusMuuttuja, which only cancels the line step.
    if (!loppuun && sana == QLatin1String("@000") && !viimeinenSivu()) {
        m_viimeisenAlue = !m_viimeisenAlue;
        return true;
    }
    if (m_viimeisenAlue)
        return true;
    if (!loppuun && (sana.startsWith(u'@') || sana.startsWith(u'#'))) {
        TulostaMuistutusMuuttuja(sana);
    } else if (!loppuun && sana.startsWith(QLatin1String("---"))) {
        LomakeviivaReunaan();
        m_viiva = true;
    } else {
        TulostaVakioteksti(sana, QString());
    }
    return !loppuun;
}

void RsTuloste::lisaaTeksti(const QStringList& rivit, qsizetype& kohta)
{
    auto& p = P();
    const QString asetus = m_a.tekstiAsetus(*this);
    const QStringList teksti = luettava(asetus);
    for (QString rivi : teksti) {
        // The search starts again from the beginning after each replacement, so a line may hold
        // several codes.
        for (qsizetype i = rivi.indexOf(u'@'); i >= 0; i = rivi.indexOf(u'@')) {
            const QString loput = rivi.mid(i);
            const auto korvaa = [&](const char* koodi, const QString& arvo) {
                const QString k = QString::fromUtf8(koodi);
                if (!loput.startsWith(k))
                    return false;
                rivi.replace(i, k.size(), arvo);
                return true;
            };
            if (korvaa("@KÄSITTELYPÄIVÄ", RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")))
                || korvaa("@SUORITUSTENPÄIVÄ", RsPerustieto(QStringLiteral("SUORITUSTENPÄIVÄ")))
                || korvaa("@LASKUTTAJANPUH1", Perustieto(QStringLiteral("PUH1")))
                || korvaa("@LASKUTTAJANPUH2", Perustieto(QStringLiteral("PUH2"))))
                continue;
            forms::MsgBox(m_a.tekstinAlku + RsPerustieto(asetus) + QStringLiteral(" on tuntematon @-koodi"),
                          forms::vbOKOnly);
            // With the "@" gone the loop can move on; otherwise it would find the same code again
            // without end. An unknown "@ABC" is printed as "#ABC".
            rivi[i] = u'#';
        }
        if (m_a.muistutus)
            AsetaPerusfontti();
        // Print ends the line and with it the horizontal position, so the 1 cm margin is set for
        // every line.
        p.setCurrentX(1);
        p.Print(rivi);
        tarkista();
    }
    // The text takes the place of its code line and of the lines under it.
    for (qsizetype n = 1; n < teksti.size(); ++n) {
        // The template must have at least as many lines under the code as the text has beyond its
        // first. Error 62, input past end of file, is not caught in tulosta and goes to its
        // caller.
        if (kohta >= rivit.size())
            vb::raise(62);
        ++kohta;
        ++m_riviNro;
    }
}

QStringList RsTuloste::luettava(const QString& asetus)
{
    // Gone since the page count read it: named, and the printout ends.
    auto rivit = lueSovitus(asetus);
    if (!rivit) {
        // The printout is marked as ended before the throw, so printers called later stay silent
        // too.
        P().KillDoc();
        se_MerkitseTulostusKatkenneeksi();
        throw TulosteKatkesi{};
    }
    return *rivit;
}

// Read afresh from the row the selection stands on. The document's own function runs last and can
// therefore replace a column's value as well as fill an empty one.
QHash<QString, QString> RsTuloste::asiakkaanKentat() const
{
    QHash<QString, QString> kentat;
    for (const auto& k : Asiakaskoodit)
        kentat.insert(QString::fromUtf8(k.koodi), m_rs(QString::fromUtf8(k.kentta)).Value().toStringOr());
    if (m_a.asiakas)
        m_a.asiakas(m_rs, kentat);
    return kentat;
}

QString RsTuloste::asiakkaanKentta(const QString& koodi) const
{
    // Past the last row the printout's customer stands.
    if (m_rs.Eof())
        return m_asiakas.value(koodi);
    return asiakkaanKentat().value(koodi);
}

// A word is the sign, the code and an optional font in brackets: "#ASIAKASNUMERO[X]" prints the
// customer number in font X, ending at the word's column, while "@" makes it start there.
void RsTuloste::TulostaMuistutusMuuttuja(const QString& sana)
{
    tulostin(300, QStringLiteral("TulostaMuistutusMuuttuja"), [&] {
        auto& p = P();
        const bool oikealle = sana.startsWith(u'#');
        QString koodi = sana.mid(1);
        QString fontti;
        // A "]" without "[" names no font and the code ends before it. A "[" without "]" stays
        // part of the code, which is then reported as unknown.
        if (koodi.contains(u']')) {
            const qsizetype alku = koodi.indexOf(u'[');
            const qsizetype loppu = koodi.indexOf(u']', alku + 1);
            fontti = alku < 0 ? QString() : koodi.mid(alku + 1, loppu - alku - 1);
            koodi = alku < 0 ? koodi.left(koodi.indexOf(u']')) : koodi.left(alku);
        }
        AsetaFontti(fontti);
        if (koodi.startsWith(QLatin1String("LOGO"))) {
            tulostaLogo(koodi);
            return;
        }
        if (koodi == m_a.otsikkokoodi) {
            m_a.otsikot(*this);
            return;
        }
        if (koodi == m_a.rivikoodi) {
            rivipaikka();
            return;
        }
        if (koodi == QLatin1String("000")) {
            m_eiAskelta = true;
            return;
        }
        bool loytyi = true;
        QString arvo;
        // Size and weight are set after the bracketed font and so override it for these two texts.
        if (koodi == QStringLiteral("YLÄOSANTEKSTI1") || koodi == QStringLiteral("YLÄOSANTEKSTI2")) {
            p.setFontSize(14);
            p.setFontBold(true);
            arvo = Perustieto(koodi);
        } else if (koodi.startsWith(QLatin1String("LASKUTTAJAN"))) {
            arvo = laskuttajanKentta(koodi, loytyi);
            if (loytyi) {
                p.setFontBold(true);
                // Set again after the bold, so a font named in brackets has the last word.
                if (!fontti.isEmpty())
                    AsetaFontti(fontti);
            }
        } else if (koodi == QStringLiteral("KÄSITTELYPÄIVÄ")) {
            arvo = RsPerustieto(koodi);
        } else if (koodi == QLatin1String("KORKOPROSENTTI")) {
            arvo = RsPerustieto(koodi) + QStringLiteral(" %");
        } else {
            // Only codes in the table are accepted. A value that the document's function adds
            // under some other code is not printed until the code is in the table too.
            loytyi = false;
            for (const auto& k : Asiakaskoodit)
                loytyi = loytyi || koodi == QString::fromUtf8(k.koodi);
            if (loytyi)
                arvo = asiakkaanKentta(koodi);
        }
        if (!loytyi) {
            forms::MsgBox(QStringLiteral("Lomakesovituksessa tuntematon koodaus '") + sana + QStringLiteral("'.")
                              + QStringLiteral("Korjaa tiedosto ") + RsPerustieto(m_a.lomakeAsetus),
                          forms::vbOKOnly);
            AsetaFontti(QString());
            return;
        }
        // Trailing spaces are cut before the width is measured; they would push right-aligned text
        // away from its edge.
        arvo = oikeaTrim(arvo);
        if (oikealle)
            p.setCurrentX(p.CurrentX() - p.TextWidth(arvo));
        p.PrintNoLineEnd(arvo);
        AsetaFontti(QString());
    });
}

// Uses one slot. While rows remain it prints a row or the carried sums; after the last row it
// prints the carried sums, the sum block or nothing. Slots are numbered from 1 on each page.
void RsTuloste::rivipaikka()
{
    tulostin(m_a.rivikohta, m_a.rivinimi, [&] {
        // Without rows there are neither sums nor a sum block.
        if (m_rivit == 0)
            return;
        ++m_paikka;
        const int k = m_paikka;
        const bool viimeinen = viimeinenSivu();
        const int s = viimeinen ? m_s1 : m_s2;
        if (!m_rs.Eof()) {
            if (k == 1 && m_sivu > 1) {
                siirtosummat();
            } else if (k == s && !viimeinen) {
                siirtosummat();
                m_sivunRivitLoppu = true;
            } else if (k > s) {
                // More slots than counted (two row codes on a line, a shorter
                // inserted text than the longest): the page has carried its
                // sums on slot S, the rest stay empty.
            } else {
                // The document's function prints the current row and adds to the sums, so the
                // selection may move on only afterwards, and not when that printing failed.
                m_a.rivi(*this);
                if (fe_TulostusKatkennut())
                    return;
                m_rs.MoveNext();
            }
            return;
        }
        // The sum block has taken the height of several lines, so the next m_kutistus slots do not
        // step down. That is varaus slots, or one more when the page began with carried sums: 3
        // with varaus 2.
        if (m_summatTulostettu) {
            if (m_kutistus > 0) {
                m_eiAskelta = true;
                --m_kutistus;
            }
        } else if (k == 1) {
            siirtosummat();
            m_kutistus = 1;
        } else if (m_sivuSiirretty) {
        } else if (!viimeinen || s < k + m_a.varaus) {
            // A page before the last never takes the sum block.
            siirtosummat();
            m_sivuSiirretty = true;
        } else {
            // Reached only on the last page and with varaus slots free after this one: with S1 10
            // and varaus 2, slot 8 at the latest.
            m_a.summarivi(*this);
            m_summatTulostettu = true;
            m_kutistus += m_a.varaus;
        }
    });
}

void RsTuloste::siirtosummat()
{
    tulostin(m_a.siirtokohta, m_a.siirtonimi, [&] {
        // When all three sums are zero the slot stays blank but is still used, so the page plan
        // holds.
        if ((avoinSumma == 0 && korkoSumma == 0 && yhteensaSumma == 0) || m_summatTulostettu)
            return;
        auto& p = P();
        const double koko = p.FontSize();
        AsetaPerusfontti();
        p.setFontBold(true);
        p.setCurrentX(vasen(0));
        p.PrintNoLineEnd(QStringLiteral("Siirtosumma"));
        const QString muoto = QStringLiteral("###########0.00");
        sarakkeeseen(m_a.avoinSarake, vb::Format(avoinSumma, muoto));
        sarakkeeseen(m_a.korkoSarake, vb::Format(korkoSumma, muoto));
        sarakkeeseen(m_a.yhteensaSarake, vb::Format(yhteensaSumma, muoto));
        p.setFontSize(koko);
        p.setFontBold(false);
    });
}

// Printed first on the page without a line end, so the number shares the height of the template's
// first line. It ends 1 cm from the right edge.
void RsTuloste::RsTulostaSivunumero(int kaikki)
{
    tulostin(287, QStringLiteral("RsTulostaSivunumero"), [&] {
        auto& p = P();
        const QString teksti = QStringLiteral("Sivu ") + QString::number(m_sivu) + QLatin1Char('(')
                               + QString::number(kaikki) + QLatin1Char(')');
        p.setCurrentX(p.ScaleWidth() - 1 - p.TextWidth(teksti));
        p.PrintNoLineEnd(teksti);
    });
}

} // namespace kolvek
