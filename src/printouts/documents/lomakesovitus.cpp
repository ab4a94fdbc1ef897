#include "printouts/documents/lomakesovitus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/textfile.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/lomakerivi.h"
#include "printouts/documents/tulostusfontit.h"
#include "printouts/settings/vasenmarginaali.h"
#include "shared/errors/virheraportti.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/system/tiedostot.h"
#include "shell/settings/perustiedot.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kolvek {

Tulostusajo Tulostus;

namespace {

constexpr double CmScale = 7;

// The row state of one copy: the row number of the repetitions and the
// repeat block. It gives the page passes their lines, the repeated lines of
// "@DYNRIVI", "@NIMIKE(*)" and "@TOISTORIVIT" before the next line of the
// file is read.
struct Toistot {
    int n = 0;
    QStringList lohko;
    int lohkonKohta = -1; // index of the block line taken last; -1 no block
    QString viimeksiLuettu;
    // What the line just read from the file was.
    bool dynrivi = false; // "@DYNRIVI": the slots of the last page have no end
    bool vaihto = false;  // "@VAIHTO": dropped, or a batch run's switch point

    // The next line of `rivit` from `kohta` on; nothing for a dropped line.
    // `summat`: the totals are printed, which ends the lines of "@DYNRIVI".
    std::optional<QString> seuraava(const QStringList& rivit, qsizetype& kohta, bool summat, int rivimaara);
};

bool sisaltaa(const QString& rivi, const char* merkki)
{
    return rivi.contains(QLatin1String(merkki), Qt::CaseInsensitive);
}

QString numeroitu(const QString& rivi, int n)
{
    return QString(rivi).replace(QStringLiteral("(*)"), QLatin1Char('(') + QString::number(n) + QLatin1Char(')'));
}

std::optional<QString> Toistot::seuraava(const QStringList& rivit, qsizetype& kohta, bool summat, int rivimaara)
{
    dynrivi = false;
    vaihto = false;
    if (lohkonKohta >= 0 && !lohko.isEmpty() && (n < rivimaara || lohkonKohta < lohko.size() - 1)) {
        ++lohkonKohta;
        if (lohkonKohta >= lohko.size()) {
            lohkonKohta = 0;
            ++n;
        }
        return numeroitu(lohko.at(lohkonKohta), n);
    }
    if (sisaltaa(viimeksiLuettu, "@DYNRIVI") && !summat)
        return QStringLiteral("@TUOTERIVI");
    if (sisaltaa(viimeksiLuettu, "@NIMIKE(*)") && n < rivimaara) {
        ++n;
        return numeroitu(viimeksiLuettu, n);
    }
    QString rivi = rivit.at(kohta++);
    viimeksiLuettu = rivi;
    lohkonKohta = -1;
    if (sisaltaa(rivi, "@DYNRIVI")) {
        dynrivi = true;
        return QStringLiteral("@TUOTERIVI");
    }
    if (sisaltaa(rivi, "@TOISTORIVIT")) {
        lohko.clear();
        while (kohta < rivit.size()) {
            const QString r = rivit.at(kohta++);
            if (sisaltaa(r, "@TOISTORIVIT"))
                break;
            lohko.append(r);
        }
        viimeksiLuettu.clear();
        if (lohko.isEmpty())
            return std::nullopt;
        ++n;
        lohkonKohta = 0;
        return numeroitu(lohko.first(), n);
    }
    if (sisaltaa(rivi, "@NIMIKE(*)")) {
        ++n;
        return numeroitu(rivi, n);
    }
    if (sisaltaa(rivi, "@VAIHTO")) {
        vaihto = true;
        return std::nullopt;
    }
    return rivi;
}

// An error of a field code, row or total printer stops the document: no
// further page or copy, no question.
struct AsiakirjaKatkesi {};

void muuttuja(const QString& teksti, const QString& omalomake)
{
    auto& t = Tulostus;
    RiviTila.EiRivinvaihtoa = false;
    TulostaKenttakoodi(teksti, omalomake);
    t.LoppusummatTulostettu = RiviTila.LoppusummatTulostettu;
    t.RivialueSuljettu = RiviTila.RivialueSuljettu;
    t.SiirtoTehty = RiviTila.SiirtoTehty;
    t.SivunRivipaikka = RiviTila.SivunRivipaikka;
    t.OhitettavatPaikat = RiviTila.OhitettavatPaikat;
    if (RiviTila.EiRivinvaihtoa)
        t.EiRivinvaihtoa = true;
    // A printing routine that met a failure has reported it and ended the job.
    if (fe_TulostusKatkennut())
        throw AsiakirjaKatkesi{};
}

void vakioteksti(const QString& teksti)
{
    TulostaVakioteksti(teksti, Tulostus.LihavointiTila);
}

// A job that a failure stops is ended when something was drawn on it and
// discarded when it holds only its opening line and page breaks.
void lopetaTyo()
{
    auto& p = printer::Printer();
    if (!p.jobOpen())
        return;
    if (p.jobHasOutput())
        p.EndDoc();
    else
        p.KillDoc();
}

// One page: the template read from its first line to its end.
class Sivuajo {
public:
    Sivuajo(const QString& polku, const QStringList& rivit, Toistot& toistot, const QString& omalomake = {})
        : m_polku(polku), m_omalomake(omalomake), m_rivit(rivit), m_t(toistot)
    {
    }

    // True when a batch run's "@VAIHTO" interrupted the pass; kohta() and
    // riviNro() then tell where to go on.
    bool aja(qsizetype alku = 0, int riviNro = 0)
    {
        auto& t = Tulostus;
        if (alku == 0) {
            t.VainViimeisellaOhitus = false;
            t.LaheteTyhjennys = false;
            t.LihavointiTila.clear();
            t.ValistysTila.clear();
        }
        m_kohta = alku;
        m_riviNro = riviNro;
        while (m_kohta < m_rivit.size()) {
            std::optional<QString> rivi = seuraava();
            if (m_keskeytetty)
                return true;
            if (!rivi)
                continue; // a dropped "@VAIHTO" line
            kasittele(*rivi);
        }
        return false;
    }
    qsizetype kohta() const { return m_kohta; }
    int riviNro() const { return m_riviNro; }

private:
    bool viimeinenSivu() const { return Tulostus.SivunumeroNyt >= Tulostus.SivujaYhteensa; }
    bool oma() const { return !m_omalomake.isEmpty(); }

    std::optional<QString> seuraava()
    {
        auto& t = Tulostus;
        // An own form knows no line codes: their tokens go to the field codes.
        if (oma())
            return m_rivit.at(m_kohta++);
        std::optional<QString> rivi = m_t.seuraava(m_rivit, m_kohta, t.LoppusummatTulostettu, t.Rivimaara);
        if (m_t.dynrivi)
            t.RivipaikatViimeinen = 9999;
        // Outside a batch run the line is dropped.
        if (m_t.vaihto)
            m_keskeytetty = EraAjoKaynnissa != 0;
        return rivi;
    }

    void tuoterivi()
    {
        if (!Tulostus.RivialueSuljettu)
            muuttuja(QStringLiteral("@TUOTERIVI"), m_omalomake);
    }

    void kasittele(QString rivi)
    {
        auto& t = Tulostus;
        auto& p = printer::Printer();
        ++m_riviNro;
        m_viiva = false;
        if (t.LaheteTyhjennys && !rivi.contains(QLatin1String("@000")))
            rivi.clear();
        while (!rivi.isEmpty() && rivi.back() == QLatin1Char(' '))
            rivi.chop(1);
        rivi += QLatin1Char(' ');
        if (rivi.size() == 1) {
            if (t.LisapaikkaTila)
                tuoterivi();
        } else {
            skannaa(rivi);
        }
        if (!t.VainViimeisellaOhitus && !t.EiRivinvaihtoa) {
            const double korkeus = p.TextHeight(QStringLiteral("dq"));
            p.setCurrentY(p.CurrentY() + (m_viiva ? 0.2 : 1.1) * korkeus);
            if (t.ValistysTila == QLatin1String("2"))
                p.setCurrentX(VasenMarginaali());
        }
        t.EiRivinvaihtoa = false;
    }

    void skannaa(const QString& rivi)
    {
        auto& t = Tulostus;
        auto& p = printer::Printer();
        const auto virtaa = [&] { return t.ValistysTila == QLatin1String("2"); };
        LomakerivinSanat sanat(rivi, oma());
        const auto tab = [&] {
            forms::MsgBox(QStringLiteral("Lomakesovituksessa ") + m_polku + QStringLiteral(" rivillä ")
                              + QString::number(m_riviNro)
                              + QStringLiteral(" on TAB-merkki. Asettelu ei tule siistiksi. Käytä TABin sijaan välilyöntejä."),
                          forms::vbOKOnly);
        };
        const auto vali = [&] {
            if (virtaa())
                p.PrintNoLineEnd(QStringLiteral(" "));
        };
        while (const std::optional<LomakeSana> s = sanat.seuraava(tab, vali)) {
            p.setCurrentX(virtaa() ? p.CurrentX() : LomakesarakkeenX(s->sarake, VasenMarginaali()));
            if (s->loppuun) {
                if (t.LisapaikkaTila) {
                    tuoterivi();
                } else if (!t.VainViimeisellaOhitus) {
                    vakioteksti(s->teksti);
                }
                return;
            }
            if (!tulkitse(s->teksti))
                return;
            if (virtaa())
                p.PrintNoLineEnd(QStringLiteral(" "));
        }
    }

    // False when the rest of the line is to be ignored.
    bool tulkitse(const QString& token)
    {
        auto& t = Tulostus;
        if (token == QLatin1String("@000TUOTERIVI")) {
            if (!viimeinenSivu()) {
                // An own form prints a delivery note's section as it stands.
                if (t.AsiakirjanTyyppi != Tulostusajo::Lahete)
                    t.LisapaikkaTila = !t.LisapaikkaTila;
                else if (!oma())
                    t.LaheteTyhjennys = !t.LaheteTyhjennys;
            }
            t.EiRivinvaihtoa = true;
            return true;
        }
        if (t.LisapaikkaTila) {
            tuoterivi();
            return false;
        }
        if (token == QLatin1String("@000")) {
            if (!viimeinenSivu())
                t.VainViimeisellaOhitus = !t.VainViimeisellaOhitus;
            else
                t.EiRivinvaihtoa = true;
            return true;
        }
        if (t.VainViimeisellaOhitus)
            return true;
        if (token.startsWith(QLatin1Char('@')) || token.startsWith(QLatin1Char('#'))) {
            muuttuja(token, m_omalomake);
        } else if (token.startsWith(QLatin1String("---"))) {
            LomakeviivaReunaan();
            m_viiva = true;
        } else {
            vakioteksti(token);
        }
        return true;
    }

    QString m_polku;
    QString m_omalomake;
    const QStringList& m_rivit;
    Toistot& m_t;
    qsizetype m_kohta = 0;
    int m_riviNro = 0;
    bool m_viiva = false;
    bool m_keskeytetty = false;
};

// A batch run's job left open at "@VAIHTO": the template and where its pass
// stopped, for the next document on the same sheet.
struct KeskenJaanyt {
    QString polku;
    QStringList rivit;
    Toistot toistot;
    qsizetype kohta = 0;
    int riviNro = 0;
};
std::optional<KeskenJaanyt> Kesken;

// An invoice gets the bank barcode after its last page, unless printed
// through an own form.
void paataTyo(Tulostusajo::Tyyppi tyyppi, bool pankkiviivakoodi = true)
{
    if (pankkiviivakoodi && tyyppi == Tulostusajo::Lasku && ViivakoodiLaskuun.taytetty())
        ViivakoodiLaskuun(0);
    printer::Printer().EndDoc();
}

// The marker "1234": the next document goes on from the line after
// "@VAIHTO" on the same sheet; "1235" (sulje) ends the job. No further page
// or copy, no question.
void jatkaKeskenJaanytta(const TulostettavaAsiakirja& a, bool sulje)
{
    auto& t = Tulostus;
    t.EraAjonMerkki.clear();
    try {
        if (!sulje && Kesken) {
            RiviTila.Rivit = a.rivit;
            AloitaRivienKopio();
            Sivuajo ajo(Kesken->polku, Kesken->rivit, Kesken->toistot);
            if (ajo.aja(Kesken->kohta, Kesken->riviNro)) {
                Kesken->kohta = ajo.kohta();
                Kesken->riviNro = ajo.riviNro();
                t.EraAjonMerkki = QStringLiteral("1234");
                return;
            }
        }
        Kesken.reset();
        paataTyo(a.tyyppi);
    } catch (const AsiakirjaKatkesi&) {
        Kesken.reset();
        lopetaTyo();
    } catch (...) {
        vb::Err().capture();
        Kesken.reset();
        lopetaTyo();
        raportoi(5059, "frmLasku", "TulostaLasku2: muu", OsoitinPalautetaan);
    }
}

// A page pass followed down the paper without printing: each line taken as
// the pass takes it on a page before the last or on the last, stepped in
// the font in force at its end (a constant text's "[font]" stays in force,
// a field code returns to the basic font), with the codes that move the
// print position. The row slots are handed to the caller at the y they
// print at. Measured in centimetres; the printer's font and scale are put
// back after.
class Lomakemittari {
public:
    Lomakemittari(bool viimeinen, bool oma)
        : m_viimeinen(viimeinen), m_oma(oma), m_lahete(Tulostus.AsiakirjanTyyppi == Tulostusajo::Lahete),
          m_fontti(printer::Printer().Font()), m_mittakaava(printer::Printer().ScaleMode()),
          m_x(printer::Printer().CurrentX()), m_yAlussa(printer::Printer().CurrentY())
    {
        auto& p = printer::Printer();
        p.setScaleMode(int(CmScale));
        m_alareuna = p.ScaleHeight();
        m_perus = korkeus(QString());
        AsetaPerusfontti();
        p.setFontSize(14);
        p.setFontBold(true);
        m_iso = p.TextHeight(QStringLiteral("dq"));
        m_nyt = m_perus;
    }
    ~Lomakemittari()
    {
        auto& p = printer::Printer();
        p.setFont(m_fontti);
        p.setScaleMode(m_mittakaava);
        p.setCurrentX(m_x);
        p.setCurrentY(m_yAlussa);
    }
    Lomakemittari(const Lomakemittari&) = delete;
    Lomakemittari& operator=(const Lomakemittari&) = delete;

    // The print position and the sheets begun.
    double y = 0;
    int arkit = 1;
    // Sheets are followed only when they are counted: a text that does not
    // fit below takes a new sheet, as on the printer, and so does the code
    // "SIVUNVAIHTO".
    bool arkeittain = false;
    // Or the page is watched: a text that would not fit below, or a rule
    // below the printable area, sets `alla` instead (the printer would put
    // the text on a sheet of its own, away from its page, and lose the
    // rule); "SIVUNVAIHTO" still begins a sheet.
    bool valvotaan = false;
    bool alla = false;

    double perus() const { return m_perus; }
    double alareuna() const { return m_alareuna; }

    void teksti(double korkeus)
    {
        if (y <= 1e-9 || y + korkeus <= m_alareuna + 1e-9)
            return;
        if (arkeittain) {
            ++arkit;
            y = 0;
        } else if (valvotaan) {
            alla = true;
        }
    }

    // One line. `paikka` fills a row slot at y, moving y as it prints, and
    // tells whether the slot's line takes no step.
    void rivi(QString rivi, const std::function<bool()>& paikka)
    {
        if (m_tyhjennys && !rivi.contains(QLatin1String("@000")))
            rivi.clear();
        while (!rivi.isEmpty() && rivi.back() == QLatin1Char(' '))
            rivi.chop(1);
        rivi += QLatin1Char(' ');
        bool viiva = false;
        bool eiAskelta = false;
        const auto rivipaikka = [&] {
            m_nyt = m_perus;
            eiAskelta = paikka() || eiAskelta;
        };
        if (rivi.size() == 1 && m_lisapaikka)
            rivipaikka();
        LomakerivinSanat sanat(rivi, m_oma);
        while (const std::optional<LomakeSana> s = sanat.seuraava({})) {
            const QString& sana = s->teksti;
            if (s->loppuun) {
                if (m_lisapaikka)
                    rivipaikka();
                else if (!m_ohitus)
                    vakioteksti(sana);
                break;
            }
            if (sana == QLatin1String("@000TUOTERIVI")) {
                if (!m_viimeinen) {
                    if (!m_lahete)
                        m_lisapaikka = !m_lisapaikka;
                    else if (!m_oma)
                        m_tyhjennys = !m_tyhjennys;
                }
                eiAskelta = true;
                continue;
            }
            if (m_lisapaikka) {
                rivipaikka();
                break;
            }
            if (sana == QLatin1String("@000")) {
                if (!m_viimeinen) {
                    m_ohitus = !m_ohitus;
                } else {
                    eiAskelta = true;
                    m_nyt = m_perus;
                }
                continue;
            }
            if (m_ohitus)
                continue;
            if (sana.startsWith(QLatin1Char('@')) || sana.startsWith(QLatin1Char('#')))
                koodi(sana.mid(1), rivipaikka);
            else if (sana.startsWith(QLatin1String("---"))) {
                viiva = true;
                alla = alla || (valvotaan && y > m_alareuna + 1e-9);
            } else
                vakioteksti(sana);
        }
        if (!m_ohitus && !eiAskelta)
            y += (viiva ? 0.2 : 1.1) * m_nyt;
    }

private:
    double korkeus(const QString& fontti)
    {
        const auto it = m_korkeudet.constFind(fontti);
        if (it != m_korkeudet.constEnd())
            return *it;
        AsetaFontti(fontti);
        const double h = printer::Printer().TextHeight(QStringLiteral("dq"));
        m_korkeudet.insert(fontti, h);
        return h;
    }

    void vakioteksti(const QString& sana)
    {
        if (sana.contains(QLatin1Char(']')))
            m_nyt = korkeus(fe_Kentta(fe_Kentta(sana, 2, QStringLiteral("[")), 1, QStringLiteral("]")));
        if (!fe_Kentta(sana, 1, QStringLiteral("[")).isEmpty())
            teksti(m_nyt);
    }

    template <typename Paikka>
    void koodi(QString koodi, const Paikka& rivipaikka)
    {
        if (koodi == QLatin1String("SIVUNVAIHTO")) {
            if (arkeittain || valvotaan) {
                ++arkit;
                y = 0;
            }
            return;
        }
        if (koodi.startsWith(QLatin1String("KIRJOITIN["), Qt::CaseInsensitive)
            || koodi.startsWith(QLatin1String("TULOSTIN["), Qt::CaseInsensitive))
            return;
        QString fontti;
        if (const qsizetype hakasulku = koodi.indexOf(u'['); hakasulku >= 0) {
            const qsizetype loppu = koodi.indexOf(u']', hakasulku);
            fontti = koodi.mid(hakasulku + 1, loppu < 0 ? -1 : loppu - hakasulku - 1);
            koodi = koodi.left(hakasulku);
        }
        m_nyt = korkeus(fontti);
        if (koodi == QLatin1String("TUOTERIVI") || koodi == QStringLiteral("LÄHETERIVI")) {
            rivipaikka();
            return;
        }
        if (koodi == QLatin1String("NOSTA") || koodi == QLatin1String("10")) {
            y -= 2 * 1.1 * m_nyt;
            return;
        }
        if (koodi == QLatin1String("9999")) {
            y -= 1.8 * m_nyt;
            return;
        }
        for (const char* suunta : {"NOSTA", "LASKE"}) {
            if (!koodi.startsWith(QLatin1String(suunta)))
                continue;
            bool luku = false;
            const int n = koodi.mid(5).toInt(&luku);
            if (luku && n != 0 && std::abs(n) <= 20 && koodi.mid(5) == QString::number(n))
                y += (suunta[0] == 'N' ? -n : n) / 10.0;
            return;
        }
        const bool iso = koodi == QStringLiteral("YLÄOSANTEKSTI1") || koodi == QStringLiteral("YLÄOSANTEKSTI2");
        const double kaytetty = !fontti.isEmpty() ? m_nyt : iso ? m_iso : m_perus;
        if ((arkeittain || valvotaan) && tulostuu(koodi))
            teksti(kaytetty);
        // The large text's line and step start below it.
        if (iso)
            y += kaytetty - m_perus;
        if (!toiminto(koodi))
            m_nyt = m_perus;
    }

    // The codes that act without printing a value keep the font they set.
    static bool toiminto(const QString& koodi)
    {
        static const QStringList toiminnot = {
            QStringLiteral("000"),         QStringLiteral("BOLDON"),      QStringLiteral("BOLDOFF"),
            QStringLiteral("BOLD"),        QStringLiteral("11"),          QStringLiteral("VÄLISTYSON"),
            QStringLiteral("VÄLISTYSOFF"), QStringLiteral("VÄLISTYS"),    QStringLiteral("12"),
            QStringLiteral("EANPAALLE"),   QStringLiteral("EANPÄÄLLE"),   QStringLiteral("EANPOIS"),
            QStringLiteral("YO"),          QStringLiteral("YOT"),         QStringLiteral("PS"),
            QStringLiteral("TS"),          QStringLiteral("PST"),         QStringLiteral("TST"),
            QStringLiteral("PANKKIKOODI"), QStringLiteral("PANKKIVIIVAKOODI")};
        return toiminnot.contains(koodi) || koodi.startsWith(QLatin1String("LOGO"))
               || EnnenSulkua(koodi) == QLatin1String("EAN");
    }

    // Whether a code puts text on the paper: a value code whose value is
    // not empty, a row or card-file field (read only when printed), the
    // column headings and the VAT line.
    static bool tulostuu(const QString& koodi)
    {
        if (toiminto(koodi))
            return false;
        if (koodi == QLatin1String("RIVIOTSIKOT") || koodi == QStringLiteral("LÄHETEOTSIKOT")
            || koodi.startsWith(QLatin1String("ALV-ERITTELY")) || koodi.contains(u'(')
            || koodi.startsWith(QLatin1String("AS_")) || koodi.startsWith(QLatin1String("TU_")))
            return true;
        std::optional<QString> arvo = KoodinArvo(koodi);
        if (!arvo)
            arvo = LaskuttajanTilikoodi(koodi);
        return arvo && !arvo->trimmed().isEmpty();
    }

    bool m_viimeinen;
    bool m_oma;
    bool m_lahete;
    printer::FontInfo m_fontti;
    int m_mittakaava;
    double m_x;
    double m_yAlussa;
    double m_alareuna = 0;
    double m_perus = 0;
    double m_iso = 0;
    double m_nyt = 0; // the "dq" height of the font in force
    QHash<QString, double> m_korkeudet;
    bool m_lisapaikka = false; // LisapaikkaTila
    bool m_tyhjennys = false;  // LaheteTyhjennys
    bool m_ohitus = false;     // VainViimeisellaOhitus
};

// How many row slots a page has on its paper: the slots of a page before
// the last or of the last, counted up to the first whose line would end
// below the printable area.
int mahtuvatRivipaikat(const QStringList& rivit, bool viimeinen, bool oma)
{
    Lomakemittari mittari(viimeinen, oma);
    int mahtuu = 0;
    bool taynna = false;
    for (const QString& rivi : rivit) {
        if (!oma && sisaltaa(rivi, "@VAIHTO"))
            continue; // dropped without a step
        mittari.rivi(rivi, [&] {
            if (mittari.y + mittari.perus() > mittari.alareuna())
                taynna = true;
            mahtuu += taynna ? 0 : 1;
            return false;
        });
        if (taynna)
            break;
    }
    return mahtuu;
}

// The sheets that the one page of a "@DYNRIVI" document takes: its rows,
// the summary row and the totals run on down the paper, and whatever does
// not fit below goes on a new sheet.
int dynaamisetArkit(const QStringList& rivit)
{
    const auto& t = Tulostus;
    Lomakemittari mittari(true, false);
    mittari.arkeittain = true;
    const double h = mittari.perus();
    // The lines of the totals block (TulostaLoppusummat).
    const bool alennus = t.Alennus != 0;
    const bool pyoristys = t.Pyoristys != 0;
    const int summarivit = 1 + int(alennus || pyoristys) + int(alennus) + int(alennus && pyoristys) + int(pyoristys);
    int tulostetut = 0;
    bool summat = false;
    int ohitettavat = 0;
    const auto paikka = [&] {
        if (tulostetut < t.Rivimaara) {
            mittari.teksti(h);
            ++tulostetut;
            return false;
        }
        if (summat) {
            if (ohitettavat == 0)
                return false;
            --ohitettavat;
            return true;
        }
        mittari.teksti(h);
        mittari.y += 2 * h;
        for (int i = 0; i < summarivit; ++i) {
            mittari.teksti(h);
            mittari.y += h;
        }
        mittari.y -= 0.7 * h;
        summat = true;
        ohitettavat = t.YhteenvetoPaikat;
        return false;
    };
    Toistot toistot;
    qsizetype kohta = 0;
    while (kohta < rivit.size()) {
        if (const std::optional<QString> rivi = toistot.seuraava(rivit, kohta, summat, t.Rivimaara))
            mittari.rivi(*rivi, paikka);
    }
    return mittari.arkit;
}

// The lines of a page's template (numbered from 1 in the file) that would
// print below its printable area: on the printer their texts go on a sheet
// of their own. Row slots print nothing there, the page count leaves them
// empty; endless rows ("@DYNRIVI") run on over the sheets by design.
QList<int> alleJaavatRivit(const QStringList& rivit, bool viimeinen, bool oma)
{
    QList<int> alla;
    if (std::any_of(rivit.begin(), rivit.end(), [](const QString& r) { return sisaltaa(r, "@DYNRIVI"); }))
        return alla;
    Lomakemittari mittari(viimeinen, oma);
    mittari.valvotaan = true;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        if (!oma && sisaltaa(rivit.at(i), "@VAIHTO"))
            continue;
        mittari.alla = false;
        mittari.rivi(rivit.at(i), [] { return false; });
        if (mittari.alla)
            alla.append(int(i) + 1);
    }
    return alla;
}

} // namespace

QString fe_LomakeEiMahdu(const QString& polku, const QStringList& rivit, const QList<int>& alla)
{
    constexpr int Nimettavat = 8;
    QString teksti = QStringLiteral("Lomakesovitus ") + polku
                   + QStringLiteral(" ei mahdu sivulle. Nämä rivit jäisivät sivun alareunan alle "
                                    "ja tulostuisivat omalle arkilleen:\n");
    for (qsizetype i = 0; i < alla.size() && i < Nimettavat; ++i) {
        const int n = alla.at(i);
        QString rivi = n >= 1 && n <= rivit.size() ? rivit.at(n - 1).simplified() : QString();
        if (rivi.size() > 60)
            rivi = rivi.left(57) + QStringLiteral("...");
        teksti += QStringLiteral("\nrivi ") + QString::number(n) + QStringLiteral(": ") + rivi;
    }
    if (alla.size() > Nimettavat)
        teksti += QStringLiteral("\nja ") + QString::number(alla.size() - Nimettavat) + QStringLiteral(" muuta riviä");
    return teksti + QStringLiteral("\n\nLyhennä lomakesovitusta, niin se mahtuu sivulle.");
}

QList<int> fe_SivunAlleJaavatRivit(const QStringList& rivit, bool omaLomake)
{
    return alleJaavatRivit(rivit, true, omaLomake);
}

std::optional<QStringList> LueLomakesovitus(const QString& polku, const QString& missaAsetettu)
{
    try {
        return vb::readLines(polku);
    } catch (const vb::Error&) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Lomakesovitusta '") + polku + QStringLiteral("' ei voi avata.") + missaAsetettu,
                      forms::vbOKOnly | forms::vbExclamation);
        return std::nullopt;
    }
}

namespace {

bool laskeSivut(const QString& lomakesovitus, const QStringList& rivit, bool omaLomake)
{
    auto& t = Tulostus;
    int s1 = 0;
    bool lahete = false;
    bool dynaaminen = false;
    for (const QString& r : rivit) {
        if (r.contains(QLatin1String("@TUOTERIVI")))
            ++s1;
        if (r.contains(QStringLiteral("@LÄHETERIVI"))) {
            ++s1;
            lahete = true;
        }
        // As the run reads it (any letter case), or the run's endless rows
        // would never reach their totals.
        if (sisaltaa(r, "@DYNRIVI")) {
            s1 = 9999;
            dynaaminen = true;
        }
    }
    int s2 = s1;
    bool sisalla = false;
    for (const QString& r : rivit) {
        if (r.contains(QLatin1String("@000TUOTERIVI")))
            sisalla = !sisalla;
        else if (sisalla)
            ++s2;
    }
    // A page holds only the slots that fit on its paper; endless rows
    // ("@DYNRIVI") run on to their totals whatever the count.
    if (!dynaaminen) {
        s1 = std::min(s1, mahtuvatRivipaikat(rivit, true, omaLomake));
        s2 = std::min(s2, mahtuvatRivipaikat(rivit, false, omaLomake));
    }
    int s = 5;
    if (t.Pyoristys == 0)
        s -= 2;
    if (t.Alennus == 0)
        s -= 2;
    s += 1;
    if (lahete)
        s = 0;
    t.RivipaikatViimeinen = s1;
    t.RivipaikatMuut = s2;
    t.YhteenvetoPaikat = s;
    t.DynaamisetArkit = dynaaminen && !omaLomake && t.Rivimaara > 0 ? dynaamisetArkit(rivit) : 0;
    if (t.Rivimaara == 0 || (s1 == 0 && s2 == 0)) {
        t.SivujaYhteensa = 1;
        return true;
    }
    const int r = t.Rivimaara;
    // An own form turns a page only for rows still to print: the summary
    // takes what slots the last page has left after them, or none.
    const int yhteenveto = omaLomake ? -1 : s;
    // A page before the last gives up its last slot (the sums carried
    // forward; on delivery-note rows an empty slot) and, but for delivery-note
    // rows, which carry no sums, the next page its first (the sums brought
    // forward). Past the first page each page adds S2 less those slots, so
    // without that gain the search has no end.
    const int annetut = lahete ? 1 : 2;
    if (s1 >= r + yhteenveto + 1) {
        t.SivujaYhteensa = 1;
        return true;
    }
    if (s2 <= annetut) {
        t.SivujaYhteensa = 0;
        forms::MsgBox(QStringLiteral("Lomakesovituksessa ") + lomakesovitus
                          + QStringLiteral(" on liian vähän tuoterivejä tämän asiakirjan ")
                          + QString::number(r) + QStringLiteral(" riville. Asiakirjaa ei tulostettu."),
                      forms::vbOKOnly | forms::vbExclamation);
        return false;
    }
    int a = 2;
    while (s1 + (a - 1) * (s2 - annetut) < r + yhteenveto + 1)
        ++a;
    t.SivujaYhteensa = a;
    return true;
}

} // namespace

bool AlustaTulostusLuvut(const QString& lomakesovitus, bool omaLomake, const QString& missaAsetettu)
{
    auto& t = Tulostus;
    const auto rivit = LueLomakesovitus(lomakesovitus, missaAsetettu);
    if (!rivit)
        return false;
    // A form longer than its page is refused before anything is printed:
    // its foot (the giro, the bank barcode after it) would come out alone
    // on another sheet. The pages before the last are looked at once their
    // number is known.
    QList<int> alla = alleJaavatRivit(*rivit, true, omaLomake);
    const bool laskettu = alla.isEmpty() && laskeSivut(lomakesovitus, *rivit, omaLomake);
    if (laskettu && t.SivujaYhteensa > 1)
        alla = alleJaavatRivit(*rivit, false, omaLomake);
    if (alla.isEmpty())
        return laskettu;
    t.SivujaYhteensa = 0;
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(fe_LomakeEiMahdu(lomakesovitus, *rivit, alla) + QStringLiteral(" Asiakirjaa ei tulostettu."),
                  forms::vbOKOnly | forms::vbExclamation);
    return false;
}

QString HyvaksymisKysymys(Tulostusajo::Tyyppi tyyppi)
{
    switch (tyyppi) {
    case Tulostusajo::Lasku:
        return QStringLiteral("Hyväksytäänkö lasku?");
    case Tulostusajo::Kuitti:
        return QStringLiteral("Hyväksytäänkö kuitti?");
    case Tulostusajo::Tilaus:
        return QStringLiteral("Tallennetaanko tilaus?");
    case Tulostusajo::Lahete:
        return QStringLiteral("Tallennetaanko lähete?");
    }
    return {};
}

Tulostustulos TulostaKopiot(const TulostettavaAsiakirja& a)
{
    if (a.torjuttu)
        return Tulostustulos::Epaonnistui;
    auto& t = Tulostus;
    auto& p = printer::Printer();
    const bool oma = !a.omalomake.isEmpty();
    t.AsiakirjanTyyppi = a.tyyppi;
    t.Rivimaara = a.rivit.isEmpty() ? a.rivimaara : int(a.rivit.size());
    t.Alennus = a.alennus;
    t.Pyoristys = a.pyoristys;
    if (t.Rivimaara <= 0)
        return Tulostustulos::EiRiveja;
    if (!oma && (t.EraAjonMerkki == QLatin1String("1234") || t.EraAjonMerkki == QLatin1String("1235"))) {
        if (EraAjoKaynnissa != 0 || t.EraAjonMerkki == QLatin1String("1235")) {
            jatkaKeskenJaanytta(a, t.EraAjonMerkki == QLatin1String("1235"));
            return Tulostustulos::Kesken;
        }
        // A marker left over from a batch that is over: its job is ended.
        t.EraAjonMerkki.clear();
        if (Kesken) {
            Kesken.reset();
            lopetaTyo();
        }
    }
    if (a.kopiot > 0) {
        if (!fe_AloitaTulostus())
            return Tulostustulos::Epaonnistui;
        forms::setMousePointer(forms::vbHourglass);
        RivienPerusfontti = [] { AsetaPerusfontti(); };
        RiviTila.HintaLahetteelle = a.hintaLahetteelle;
        LueSarakeasetukset();
        LueSarakesummatIkkunasta();
        // An own form leaves the bins as they are.
        bool lokerot = !oma;
        if (lokerot) {
            try {
                p.setPaperBin(p.PaperBin());
                t.TulostuksenVaihe = QStringLiteral("paperbin sallittu");
            } catch (const vb::Error&) {
                lokerot = false;
                t.TulostuksenVaihe = QStringLiteral("paperbin kielletty");
            }
        }
        try {
            for (int k = 1; k <= a.kopiot; ++k) {
                if (lokerot) {
                    const int lokero = (k == 1 ? a.laskulokero : a.kopiolokero) > 0
                                           ? (k == 1 ? a.laskulokero : a.kopiolokero)
                                           : 1;
                    try {
                        p.setPaperBin(lokero);
                    } catch (const vb::Error&) {
                        t.TulostuksenVaihe = k == 1 ? QStringLiteral("ipv4binlasku, savebin = ") + QString::number(lokero)
                                                    : QStringLiteral("ipv4binkopio");
                    }
                }
                t.LoppusummatTulostettu = false;
                t.VainViimeisellaOhitus = false;
                t.EiRivinvaihtoa = false;
                t.LisapaikkaTila = false;
                t.SiirtoTehty = false;
                t.OhitettavatPaikat = 0;
                // An own form's caller set the switch once for every copy.
                if (!oma)
                    t.EanRiveille = a.eanRiveille;

                if (!AlustaTulostusLuvut(a.lomakesovitus, oma, a.missaAsetettu))
                    throw AsiakirjaKatkesi{};
                const auto rivit = LueLomakesovitus(a.lomakesovitus, a.missaAsetettu);
                if (!rivit)
                    throw AsiakirjaKatkesi{};

                p.Print();
                p.setCurrentY(0);
                nielaise("a printer without Courier New", [&] { p.setFontName(QStringLiteral("Courier New")); });
                p.setFontName(QStringLiteral("Times New Roman"));
                p.setFontSize(10);
                p.setScaleMode(int(CmScale));
                p.setFontTransparent(false);
                AsetaPerusfontti();

                RiviTila.Rivit = a.rivit;
                RiviTila.SivujaYhteensa = t.SivujaYhteensa;
                RiviTila.RivipaikatViimeinen = t.RivipaikatViimeinen;
                RiviTila.RivipaikatMuut = t.RivipaikatMuut;
                RiviTila.YhteenvetoPaikat = t.YhteenvetoPaikat;
                AloitaRivienKopio();

                Toistot toistot;
                for (int sivu = 1; sivu <= t.SivujaYhteensa; ++sivu) {
                    t.SivunumeroNyt = sivu;
                    t.RivialueSuljettu = false;
                    t.SivunRivipaikka = 0;
                    t.SiirtoTehty = false;
                    AloitaRivienSivu();
                    if (p.CurrentX() != 0 || p.CurrentY() != 0)
                        p.NewPage();
                    t.SivunAlkuarkki = p.Page();
                    if (k > 1 && !a.kopioteksti.isEmpty()) {
                        p.setCurrentY(0);
                        p.setCurrentX(p.ScaleWidth() - 0.7 - p.TextWidth(a.kopioteksti));
                        p.PrintNoLineEnd(a.kopioteksti);
                        p.setCurrentX(0);
                        p.setCurrentY(0);
                    }
                    Sivuajo ajo(a.lomakesovitus, *rivit, toistot, a.omalomake);
                    if (ajo.aja()) {
                        // A batch run goes on with its next document on this job.
                        Kesken = KeskenJaanyt{a.lomakesovitus, *rivit, toistot, ajo.kohta(), ajo.riviNro()};
                        t.EraAjonMerkki = QStringLiteral("1234");
                        forms::setMousePointer(forms::vbDefault);
                        return Tulostustulos::Kesken;
                    }
                }
                paataTyo(a.tyyppi, !oma);
            }
        } catch (const AsiakirjaKatkesi&) {
            lopetaTyo();
            forms::setMousePointer(forms::vbDefault);
            return Tulostustulos::Epaonnistui;
        } catch (...) {
            vb::Err().capture();
            lopetaTyo();
            if (oma)
                raportoi(5008, "frmLasku", "TulostaLomake", OsoitinPalautetaan);
            else
                raportoi(5059, "frmLasku", "TulostaLasku2: muu", OsoitinPalautetaan);
            return Tulostustulos::Epaonnistui;
        }
        forms::setMousePointer(forms::vbDefault);
    }
    return Tulostustulos::Tulostettu;
}

bool TulostaLasku2(const TulostettavaAsiakirja& a)
{
    // The restore after the copies runs on every way out, once.
    struct Jalkityo {
        const std::function<void()>& tyo;
        bool tehty = false;
        void operator()()
        {
            if (tehty || !tyo)
                return;
            tehty = true;
            tyo();
        }
        ~Jalkityo()
        {
            if (!tehty && tyo)
                suojattu(5059, "frmLasku", "TulostaLasku2: palautus", OsoitinPalautetaan, [this] { (*this)(); });
        }
    } jalkityo{a.kopioidenJalkeen};
    if (TulostaKopiot(a) != Tulostustulos::Tulostettu)
        return false;
    jalkityo();
    if (a.tallennetunTulostus)
        return false;
    return KysyJaTallenna(a);
}

bool KysyJaTallenna(const TulostettavaAsiakirja& a)
{
    if (forms::MsgBox(HyvaksymisKysymys(a.tyyppi), forms::vbYesNo) != forms::vbYes)
        return false;
    forms::setMousePointer(forms::vbHourglass);
    const bool tallennettu = a.tallenna && a.tallenna();
    if (tallennettu && a.uusiAsiakirja)
        a.uusiAsiakirja();
    forms::setMousePointer(forms::vbDefault);
    return tallennettu;
}

TulostettavaAsiakirja AsiakirjaAsetuksista(Tulostusajo::Tyyppi tyyppi)
{
    static const char* const sovitukset[] = {"LOMAKESOVITUS", "KUITTISOVITUS", "TILAUSSOVITUS", "LÄHETESOVITUS"};
    // The fields of the basic settings window that set them.
    static const char* const kohdat[] = {"Lomakesovitus", "Kuittisovitus", "Tilaussovitus", "Lähetesovitus"};
    static const char* const kappaleet[] = {"TULOSTEITAKPL", "TULOSTEITAKPL", "TILAUKSIAKPL", "LÄHETTEITÄKPL"};
    TulostettavaAsiakirja a;
    a.tyyppi = tyyppi;
    QString sovitus = Perustieto(QString::fromUtf8(sovitukset[tyyppi]));
    a.lomakesovitus = fe_Verkkolomakesovitus(sovitus);
    a.missaAsetettu = fe_MissaPolkuAsetetaan(QStringLiteral("Määritä → Perustiedot"),
                                             QStringLiteral("Tiedostot ja tulostus"), QString::fromUtf8(kohdat[tyyppi]));
    a.kopiot = int(std::lround(fe_yleisval(Perustieto(QString::fromUtf8(kappaleet[tyyppi])))));
    a.laskulokero = int(std::lround(fe_yleisval(Perustieto(QStringLiteral("LASKULOKEROSTA")))));
    a.kopiolokero = int(std::lround(fe_yleisval(Perustieto(QStringLiteral("KOPIOTLOKEROSTA")))));
    a.kopioteksti = fe_LueIni(YritysKansio + QStringLiteral("kopiotxt.oma"), QString(), QStringLiteral("txtKopioteksti"));
    return a;
}

bool VanhaPaivaysHyvaksytty(const QDate& paivays)
{
    return VanhaPaivaysHyvaksytty(paivays, vb::toQDate(vb::Date()));
}

bool VanhaPaivaysHyvaksytty(const QDate& paivays, const QDate& tanaan)
{
    const QString asetukset = YritysKansio + QStringLiteral("aikaraja.oma");
    if (!paivays.isValid() || fe_LueIni(asetukset, QString(), QStringLiteral("chkHuomautetaan")) != QLatin1String("1"))
        return true;
    const int d = int(std::trunc(fe_yleisval(fe_LueIni(asetukset, QString(), QStringLiteral("txtAikaraja")))));
    if (paivays >= tanaan.addDays(-d))
        return true;
    const QString pvm = paivays.toString(QStringLiteral("d.M.yyyy"));
    const QString viesti = d != 0 ? QStringLiteral("Päivämäärä ") + pvm + QStringLiteral(" on enemmän kuin ") + QString::number(d)
                                        + QStringLiteral(" päivää vanhempi kuin koneen kalenterin päivämäärä. Tulostatko silti?")
                                  : QStringLiteral("Päivämäärä ") + pvm
                                        + QStringLiteral(" on vanhempi kuin koneen kalenterin päivämäärä. Tulostatko silti?");
    return forms::MsgBox(viesti, forms::vbYesNo | forms::vbCritical | forms::vbDefaultButton2,
                         QStringLiteral("VANHA PÄIVÄMÄÄRÄ"))
           == forms::vbYes;
}

void TulostaPainikkeesta(const TulostettavaAsiakirja& a)
{
    TulostaPainikkeesta(a.paivays, [&] { TulostaLasku2(a); });
}

void TulostaPainikkeesta(const QDate& paivays, const std::function<void()>& tulosta)
{
    auto& t = Tulostus;
    if (!VanhaPaivaysHyvaksytty(paivays))
        return;
    if (t.TulostusKesken != 0)
        return;
    ++t.TulostusKesken;
    struct Laske {
        ~Laske() { --Tulostus.TulostusKesken; }
    } laske;
    suojattu(5062, "frmLasku", "cmdTulosta_Click", OsoitinPalautetaan, tulosta);
}

} // namespace kolvek
