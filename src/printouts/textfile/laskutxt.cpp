/*
 * Writes invoices as plain text files from the same form templates and codes as the printed
 * document. A batch run loads stored invoices one by one into the invoice window; for each, the
 * rows and shared heading and total tables are read, and the template is turned line by line into
 * text. Words keep their template columns by padding, and codes are replaced by values. Product
 * rows and totals go straight to the file, while other codes return text for the current line. The
 * run replaces the window's contents, so permission is asked first and its flags are restored
 * afterwards.
 */
#include "printouts/textfile/laskutxt.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/oldinvoices/vanhalasku.h"
#include "invoicing/options/frmLaskuTxt.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennusesteet.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "printouts/batch/eraajotulostus.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/lomakerivi.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>

namespace kolvek {

namespace {

const char* const Ikkuna = "frmLasku";

// Row amounts are written without digit groups, totals with the digits spaced in threes.
const QString Rahamuoto = QStringLiteral("###########0.00");
const QString Summamuoto = QStringLiteral("### ### ### ##0.00");

QString teksti(const vb::Variant& v)
{
    // A Null field becomes empty text here, as CStr would raise an error on it.
    return v.isNull() ? QString() : vb::CStr(v);
}

QString arvo(const Otsikkotiedot& taulu, int rivi)
{
    // A missing row or one with fewer than two columns reads as empty, which the number conversion
    // in the callers turns into 0.
    if (rivi < 0 || rivi >= taulu.size() || taulu.at(rivi).size() < 2)
        return QString();
    return taulu.at(rivi).at(1).toStringOr(QString());
}

QString muotoiltu(double luku, const QString& muoto)
{
    return vb::Format(vb::Variant(luku), muoto);
}

// The codes the text file writes a value of, besides the row fields and
// the rows; the values are those the printed document has.
const QSet<QString>& tekstinKoodit()
{
    // Built once, at the first call. Codes with letters such as Ä are stored as UTF-8 and must be
    // decoded before they are compared.
    static const QSet<QString> koodit = [] {
        QSet<QString> k;
        for (const char* koodi :
             {"195", "VRY", "197", "RY", "196", "LOPPUSUMMA_RY", "198", "LOPPUSUMMA_VR", "199", "LOPPUSUMMA_VRY",
              "YLÄOSANTEKSTI1", "YLÄOSANTEKSTI2", "KUITTITEKSTI", "LASKUTEKSTI", "LASKUTTAJANNIMI",
              "LASKUTTAJANOSOITE", "LASKUTTAJANPAIKKA", "LASKUTTAJANPUH1", "LASKUTTAJANPUH2", "LASKUTTAJANPANKKI1",
              "LASKUTTAJANPANKKI2", "LASKUTTAJANPANKKI3", "LASKUTTAJANPANKKI4", "LASKUTTAJANTILI",
              "LASKUTTAJANALVREK", "LASKUTTAJANLY", "LASKUTTAJANKAUPPAREK", "ASIAKASNUMERO", "TOIMITUSASNO",
              "LASKUTUSNIMI", "LASKUTUSLISÄNIMI", "LASKUTUSOSOITE", "LASKUTUSPAIKKA", "LASKUTUSPUHELIN",
              "TOIMITUSOTSIKKO", "TOIMITUSNIMI", "TOIMITUSLISÄNIMI", "TOIMITUSOSOITE", "TOIMITUSPAIKKA",
              "TOIMITUSPUHELIN", "LASKUNNUMERO", "LÄHETENUMERO", "TILAUSNUMERO", "PÄIVÄMÄÄRÄ", "ERÄPÄIVÄ",
              "HUOMAUTUSAIKA", "VIIVEKORKO", "MAKSUEHTO", "VIITENUMERO", "VIITTEENNE", "VIITTEEMME", "TOIMITUS",
              "PYÖRISTYS", "LOPPUSUMMA", "KASSA-ALE", "KASSAPÄIVÄ", "KASSASUMMA", "KASSA-ALE_VR", "KASSASUMMA_VR",
              "ALV1TEKSTI", "ALV2TEKSTI", "ALV3TEKSTI", "ALV4TEKSTI", "ALV0TEKSTI", "ALVTONTEKSTI", "ALVYHTTEKSTI",
              "YHTMÄÄRÄ", "YHTBRUTTOMK", "YHTALEMK", "YHTNTOMK", "YHTALVMK", "YHTVEROLLINEN"})
            k.insert(QString::fromUtf8(koodi));
        // Seven classes, three parts and two forms give 42 codes, for example ALV1PERUSTE and
        // ALV1PERUSTE_VR.
        for (const char* luokka : {"1", "2", "3", "4", "0", "TON", "YHT"}) {
            for (const char* osa : {"PERUSTE", "VERO", "BRUTTO"}) {
                const QString koodi = QStringLiteral("ALV") + QLatin1String(luokka) + QLatin1String(osa);
                k << koodi << koodi + QStringLiteral("_VR");
            }
        }
        return k;
    }();
    return koodit;
}

// The printed row columns in characters: Fix(LEVEYSn × 10), 0 hidden.
struct Tekstisarakkeet {
    std::array<int, 13> leveys{};
    std::array<QString, 13> otsikko;
    // One longer than the other arrays because the order is counted from 1; entry 0 is not used.
    std::array<int, 14> jarjestys{};
};

Tekstisarakkeet lueSarakkeet()
{
    const Sarakeasetukset a = Saratiedot();
    Tekstisarakkeet s;
    for (int c = 0; c <= 12; ++c) {
        // The fraction is cut, not rounded: a width of 1.25 gives 12 characters, and 0.05 gives 0,
        // which hides the column.
        s.leveys[c] = int(std::trunc(fe_yleisval(a.leveys[c]) * 10));
        s.otsikko[c] = a.otsikko[c];
    }
    s.jarjestys = a.jarjestyksessa;
    return s;
}

// These columns are aligned left and the others right. Headings and rows both ask here, which
// keeps them in line with each other.
bool tekstisarake(int c)
{
    return c == 0 || c == 1 || c == 2 || c == 4;
}

// Each shown column in print order with its width.
template <typename F>
void sarakkeittain(const Tekstisarakkeet& s, F&& f)
{
    for (int k = 1; k <= 13; ++k) {
        // An order entry outside 0 to 12 is passed over, as is a column whose width is 0.
        const int c = s.jarjestys[k];
        if (c >= 0 && c <= 12 && s.leveys[c] > 0)
            f(c, s.leveys[c]);
    }
}

QString maaranTeksti(double maara)
{
    // A whole quantity is written without decimals, so 3 stays "3"; 2.5 takes the other format,
    // which has at least one decimal.
    if (maara == std::floor(maara))
        return muotoiltu(maara, QStringLiteral("###########0"));
    return muotoiltu(maara, QStringLiteral("###########0.0###########"));
}

// A numeric column's text before it is padded: nothing for empty or 0.
QString lukusarake(const vb::Variant& v, int c)
{
    const double luku = fe_yleisvalVariant(v);
    if (luku == 0)
        return QString();
    // Quantities drop needless decimals, column 5 has two or more, columns 7 and 10 are written as
    // stored, and the rest get two.
    switch (c) {
    case 3:
        return maaranTeksti(luku);
    case 5:
        return muotoiltu(luku, QStringLiteral("###########0.00##############"));
    case 7:
    case 10:
        return teksti(v);
    default:
        return muotoiltu(luku, Rahamuoto);
    }
}

// A text row (quantity and net both 0) with fewer than three text columns
// filled starts each of its texts at the line's beginning when vapaa.oma
// says so. A column left empty keeps what was written before it: the
// description is not lost to an empty unit after it.
QString rivinTeksti(const TulostettavaRivi& r, const Tekstisarakkeet& s, bool vapaa)
{
    bool vapaaRivi = false;
    if (vapaa && fe_yleisvalVariant(r[3]) == 0 && fe_yleisvalVariant(r[9]) == 0) {
        int taytetyt = 0;
        // A row with only a description counts 1 and is a free text row; one with three texts
        // filled keeps its columns even without quantity and net.
        for (int c : {0, 1, 2, 4})
            taytetyt += teksti(r[c]).isEmpty() ? 0 : 1;
        vapaaRivi = taytetyt < 3;
    }
    QString rivi;
    sarakkeittain(s, [&](int c, int leveys) {
        if (!tekstisarake(c)) {
            rivi += oik(lukusarake(r[c], c), leveys) + QLatin1Char(' ');
            return;
        }
        const QString t = teksti(r[c]);
        if (vapaaRivi && !t.isEmpty())
            rivi = t;
        else
            rivi += vas(t, leveys) + QLatin1Char(' ');
    });
    return rivi;
}

// The rows of the window's work table, as the printed document takes them.
QList<TulostettavaRivi> ikkunanRivit()
{
    frmLasku& l = forms::get<frmLasku>();
    jet::Recordset rs =
        l.datTuoterivit->Database().OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"), jet::dbOpenSnapshot);
    QList<TulostettavaRivi> rivit;
    for (; !rs.Eof(); rs.MoveNext()) {
        TulostettavaRivi r;
        // Fields are taken by position, so the column order of Tuoterivit must match the column
        // numbers used for the rows.
        for (int i = 0; i < 13; ++i)
            r[i] = rs.Fields().Item(i).Value();
        rivit.append(r);
    }
    return rivit;
}

} // namespace

QString fe_LaskunTekstitiedosto(const QString& kansio, const QString& laskunnumero)
{
    // The last eight characters name the file, and a slash would otherwise be taken for a folder:
    // "12/345" becomes "12_345.txt".
    QString nimi = laskunnumero.right(8);
    nimi.replace(QLatin1Char('/'), QLatin1Char('_'));
    return kansio + (kansio.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + nimi +
           QStringLiteral(".txt");
}

QString TulostaVakiotekstiTxt(const QString& teksti)
{
    return teksti;
}

QString TulostaRiviotsikotTxt()
{
    return arvoSuojattu(5027, Ikkuna, "TulostaRiviotsikotTxt", OsoitinPalautetaan, QString(), [] {
        const Tekstisarakkeet s = lueSarakkeet();
        QString rivi;
        // The same walk, widths and trailing space as in rivinTeksti, so the headings stand over
        // their columns.
        sarakkeittain(s, [&](int c, int leveys) {
            rivi += (tekstisarake(c) ? vas(s.otsikko[c], leveys) : oik(s.otsikko[c], leveys)) + QLatin1Char(' ');
        });
        return rivi;
    });
}

void TulostaTuoterivitTxt(LaskuTekstina& lasku)
{
    suojattu(5009, Ikkuna, "TulostaTuoterivitTxt", OsoitinPalautetaan, [&] {
        const Tekstisarakkeet s = lueSarakkeet();
        // Read once for all the rows of the invoice.
        const bool vapaa = fe_LueYksiRivi(YritysKansio + QStringLiteral("vapaa.oma")) == QLatin1String("True");
        for (const TulostettavaRivi& r : lasku.rivit)
            lasku.tiedosto.printLine(rivinTeksti(r, s, vapaa));
        TulostaLoppusummatTxt(lasku.tiedosto);
    });
}

void TulostaLoppusummatTxt(vb::TextFile& tiedosto)
{
    suojattu(5026, Ikkuna, "TulostaLoppusummatTxt", OsoitinPalautetaan, [&] {
        tiedosto.printLine();
        tiedosto.printLine();
        // The rows of SummaTiedot used here are 0 subtotal, 1 discount percentage, 2 discount, 3
        // discounted price, 4 rounding and 5 total.
        const bool alennus = fe_yleisval(arvo(SummaTiedot, 2)) != 0;
        // The text file is never a print in the other currency.
        const bool pyoristys = fe_yleisval(arvo(SummaTiedot, 4)) != 0;

        std::array<QString, 6> summat;
        qsizetype summanLeveys = 0;
        // All six are measured, printed or not, so the amount column may be wider than the lines
        // shown would need.
        for (int i = 0; i < 6; ++i) {
            summat[i] = muotoiltu(fe_yleisval(arvo(SummaTiedot, i)), Summamuoto);
            summanLeveys = std::max(summanLeveys, summat[i].size());
        }
        // The labels by the row of SummaTiedot they stand for.
        const std::pair<const char*, const char*> avaimet[] = {
            {"VÄLISUMMATEKSTI", "Tuoterivit yht."}, {nullptr, nullptr},
            {"ALENNUSTEKSTI", "Alennus"},           {"ALENNETTUTEKSTI", "Alennettu hinta"},
            {"PYÖRISTYSTEKSTI", "Pyöristys"},       {"LOPPUSUMMATEKSTI", "Loppusumma"}};
        std::array<QString, 6> nimet;
        qsizetype nimenLeveys = 0;
        for (int i = 0; i < 6; ++i) {
            // Row 1 is the percentage; it has no line of its own and is added to the discount's
            // label below.
            if (!avaimet[i].first)
                continue;
            nimet[i] = Perustieto(QString::fromUtf8(avaimet[i].first));
            // A label left empty in the basic settings falls back to the built-in one.
            if (nimet[i].isEmpty())
                nimet[i] = QString::fromUtf8(avaimet[i].second);
            nimenLeveys = std::max(nimenLeveys, nimet[i].size());
        }
        const int nl = int(nimenLeveys);
        const int sl = int(summanLeveys);
        const auto rivi = [&](const QString& nimi, int i) {
            tiedosto.printLine(vas(nimi, nl) + QStringLiteral("   ") + oik(summat[i], sl));
        };
        // With neither discount nor rounding only the total is printed. A discount alone gives
        // subtotal, discount and total; with rounding as well the discounted price and the
        // rounding are added.
        if (alennus || pyoristys)
            rivi(nimet[0], 0);
        if (alennus) {
            const double kokonaisena = std::floor(LaskunAleProsentti);
            // Only a whole percentage is shown: 10 in both places gives "10%", while 12.5 is
            // compared with 12 and adds nothing.
            const QString prosentti = fe_yleisval(arvo(SummaTiedot, 1)) == kokonaisena
                                          ? vb::CStr(kokonaisena) + QLatin1Char('%')
                                          : QString();
            rivi(nimet[2] + QLatin1Char(' ') + prosentti, 2);
        }
        if (alennus && pyoristys)
            rivi(nimet[3], 3);
        if (pyoristys)
            rivi(nimet[4], 4);
        rivi(nimet[5], 5);
        // The rule starts under the amounts: with labels 15 wide, 18 spaces come first.
        tiedosto.printLine(QString(nl + 3, QLatin1Char(' ')) + QString(sl, QLatin1Char('=')));
    });
}

QString TulostaMuuttujaTxt(const QString& teksti, LaskuTekstina& lasku)
{
    return kasitellen(
        [&]() -> QString {
            // Drops the leading "@" or "#", so both marks lead to the same codes.
            const QString koodi = teksti.mid(1);
            if (koodi == QLatin1String("TUOTERIVI")) {
                // The rows and totals are written at once, so they come in the file before the
                // template line that holds this code; the code itself leaves no text in that line.
                TulostaTuoterivitTxt(lasku);
                return QString();
            }
            if (koodi == QLatin1String("RIVIOTSIKOT"))
                return TulostaRiviotsikotTxt();
            // One page: the text file has no printer pages to count.
            if (koodi == QLatin1String("SIVUNUMERO"))
                return QStringLiteral("Sivu 1(1)");
            if (koodi.contains(QLatin1Char('('))) {
                const QString kentta = EnnenSulkua(koodi);
                // A barcode has no text.
                if (kentta == QLatin1String("EAN"))
                    return QString();
                // Field names have spaces where the code has underscores, so A_B(3) asks for field
                // "A B" with number 3.
                return TuoterivinLuukku(QString(kentta).replace(QLatin1Char('_'), QLatin1Char(' ')),
                                        SulunNumero(koodi));
            }
            // A code outside the set leaves nothing in the text, for example @LOGO1, which stands
            // for a picture.
            if (tekstinKoodit().contains(koodi))
                return KoodinArvo(koodi).value_or(QString());
            return QString();
        },
        [&]() -> QString {
            // Error 94, the use of a Null value, just means an empty value and is not reported.
            // Either way the code gives empty text and the rest of the line is still written.
            if (vb::Err().Number != 94)
                raportoi(5060, Ikkuna, "TulostaMuuttuja", OsoitinPalautetaan);
            return QString();
        });
}

QString LomakeriviTekstiksi(const QString& luettu, int riviNro, const QString& lomakesovitus, LaskuTekstina& lasku)
{
    QString rivi = luettu;
    // Trailing blanks are reduced to exactly one, so a size of 1 below means an empty template
    // line, which stays an empty line in the file.
    while (!rivi.isEmpty() && rivi.back() == QLatin1Char(' '))
        rivi.chop(1);
    rivi += QLatin1Char(' ');
    QString tulos;
    if (rivi.size() <= 1)
        return tulos;
    const auto tab = [&] {
        forms::MsgBox(QStringLiteral("Lomakesovituksessa ") + lomakesovitus + QStringLiteral(" rivillä ") +
                          QString::number(riviNro) +
                          QStringLiteral(" on TAB-merkki. Asettelu ei tule siistiksi. Käytä TABin sijaan välilyöntejä."),
                      forms::vbOKOnly);
    };
    const auto vali = [&] { tulos += QLatin1Char(' '); };
    LomakerivinSanat sanat(rivi);
    while (const std::optional<LomakeSana> s = sanat.seuraava(tab, vali)) {
        // A token of column c (s->sarake + 1) begins at c + 1, whatever
        // came before it.
        tulos = vas(tulos, int(s->sarake)) + QLatin1Char(' ');
        const QString& t = s->teksti;
        // Text that runs to the end of the line is tested first, so a code mark at its start is
        // not looked up.
        if (s->loppuun)
            tulos += TulostaVakiotekstiTxt(t);
        else if (t.startsWith(QLatin1Char('@')) || t.startsWith(QLatin1Char('#')))
            tulos += TulostaMuuttujaTxt(t, lasku);
        else if (t.startsWith(QLatin1String("---")))
            tulos += QString(124, QLatin1Char('_'));
        else
            tulos += TulostaVakiotekstiTxt(t);
    }
    return tulos;
}

void KirjoitaLaskuTekstitiedostoon(const QString& kansio, const QString& lomakesovitus)
{
    suojattu(5059, Ikkuna, "TulostaLasku2: ", OsoitinPalautetaan, [&] {
        LaskuTekstina lasku;
        // Read before anything is opened: an invoice without rows ends with a message and creates
        // no file.
        lasku.rivit = ikkunanRivit();
        if (lasku.rivit.isEmpty()) {
            forms::MsgBox(QStringLiteral("Et voi tulostaa laskua, jossa ei ole tuoterivejä"));
            return;
        }
        // These two calls must come before the template lines are handled, since the codes in them
        // fetch their values then.
        VarmistaGriditiedotNyt();
        TulostettavaAlvErittely();
        // Read before the output is opened, so a template that cannot be read leaves an earlier
        // text file untouched.
        const QStringList rivit = vb::readLines(lomakesovitus);
        lasku.tiedosto.open(fe_LaskunTekstitiedosto(kansio, arvo(Ots1Tiedot, 0)), vb::TextFile::Output);
        int nro = 0;
        for (const QString& r : rivit)
            lasku.tiedosto.printLine(LomakeriviTekstiksi(r, ++nro, lomakesovitus, lasku));
        lasku.tiedosto.close();
    });
}

namespace {

// The answers are copied out of the dialog, so the run does not depend on its controls.
struct Valinnat {
    QString kansio;
    QString lomakesovitus;
    double eka = 0;
    double vika = 0;
};

void aja(const Valinnat& v, EraAjonOhitettavat& ohitettavat)
{
    // A run that is not started writes nothing, but the caller still restores the flags and closes
    // the dialog.
    if (!AloitaEraAjo())
        return;
    const QString ehto = fe_EraAjonEhto(v.eka, v.vika);
    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    jet::Recordset otsikot = kanta.OpenRecordset(QStringLiteral("Laskuotsikot"), jet::dbOpenSnapshot);
    ohitettavat = fe_EraAjonOhitettavat(kanta, v.eka, v.vika);
    AvaaEraAjonJoukot(ehto);
    for (otsikot.FindFirst(ehto); !otsikot.NoMatch(); otsikot.FindNext(ehto)) {
        const QString tunniste = otsikot(QStringLiteral("Laskuntunniste")).Value().toStringOr();
        // Passed over by identifier before loading, so such an invoice never reaches the window.
        if (ohitettavat.jaetut.contains(tunniste))
            continue;
        // The writing below takes its rows and headings from the window and shared tables, so the
        // invoice has to be loaded first.
        PohjaksiVanhaLasku(tunniste, 0, Silmukassa);
        if (!fe_EraAjonLaskuRajoissa(ohitettavat, otsikot(QStringLiteral("Laskunnumero")).Value().toStringOr()))
            continue;
        KirjoitaLaskuTekstitiedostoon(v.kansio, v.lomakesovitus);
    }
}

// The common end of a run, used after both success and failure.
void lopeta()
{
    PalautaEraAjonLiput();
    forms::Unload(forms::findForm(QStringLiteral("frmLaskuTxt")));
}

} // namespace

void mnuTulostaLaskuTxt_Click()
{
    // Stops before the dialog is shown when the basic settings cannot be read, as labels and
    // values come from them.
    if (!fe_PerustiedotLuettavissa(QStringLiteral("Laskuja ei kirjoitettu tiedostoihin")))
        return;
    Peruttu = -1; // closed from its frame: as cancelled
    frmLaskuTxt& d = forms::get<frmLaskuTxt>();
    d.Show(forms::vbModal);
    if (Peruttu != 0)
        return;
    const Valinnat v{d.txtKansio->text(), d.txtLomakesovitus->text(), fe_yleisval(d.txtEkaLsno->text()),
                     fe_yleisval(d.txtVikaLsno->text())};
    // The run loads stored invoices into the window over what it holds.
    if (!fe_AsiakirjanSaaKorvata()) {
        // The run has not begun, so only the dialog is closed and no flags need restoring.
        forms::Unload(d);
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    // An error of the run itself goes on to the caller, the flags back first.
    EraAjonOhitettavat ohitettavat;
    siivoten([&] { aja(v, ohitettavat); }, [] { lopeta(); });
    lopeta();
    // Told last, when the dialog is gone; a run that failed does not get this far.
    fe_KerroOhitetut(ohitettavat);
}

void se_KytkeLaskuTxt()
{
    TulostaLaskuTxt.aseta(&mnuTulostaLaskuTxt_Click);
}

} // namespace kolvek
