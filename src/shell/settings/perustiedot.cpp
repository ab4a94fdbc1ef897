#include "shell/settings/perustiedot.h"

#include "platform/jet/recordset.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"
#include "shell/periods/kaynnistys.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <optional>

namespace kolvek {

namespace {

const QString Moduuli = QStringLiteral("LsPerustiedot");

QString perusPolku() { return YritysKansio + QStringLiteral("perus.oma"); }
QString saratPolku() { return YritysKansio + QStringLiteral("sarat.oma"); }
QString ruutuPolku() { return YritysKansio + QStringLiteral("saratruu.oma"); }

// Lives only inside the print's call, which always clears it.
QString& vastarahanPyoristys()
{
    static QString pyoristys;
    return pyoristys;
}

QString rivi(const char* avain, const QString& arvo)
{
    return QString::fromUtf8(avain) + QStringLiteral(" = ") + arvo;
}

// The value of the first line beginning with the key and " = ", even an
// empty one; nothing when no line has the key.
std::optional<QString> ensimmainenArvo(const QStringList& rivit, const QString& avain);

std::optional<QString> ensimmainenArvo(const QString& polku, const QString& avain)
{
    return ensimmainenArvo(fe_AsetustiedostonRivit(polku), avain);
}

// The value of the first of the lines beginning with the key and " = ".
std::optional<QString> ensimmainenArvo(const QStringList& rivit, const QString& avain)
{
    const QString etuliite = avain + QStringLiteral(" = ");
    for (const QString& r : rivit) {
        if (r.startsWith(etuliite))
            return r.mid(etuliite.size());
    }
    return std::nullopt;
}

// A missing file of defaults in a company folder the program may not write
// in (told once at the launch): its default lines are read from memory and
// no file is made. A folder that is gone is reported as before.
bool oletuksetMuistista(const QString& polku)
{
    if (fe_AsetustiedostoOnOlemassa(polku))
        return false;
    const QString kansio = QFileInfo(polku).absolutePath();
    return QFileInfo(kansio).isDir() && !fe_KansioKirjoitettavissa(kansio);
}

QStringList oletusSaraRivit();
QStringList oletusRuutuRivit();

} // namespace

QString fe_OletusAlvKanta(int n)
{
    // With a comma, as typed in the settings window: the invoice rows'
    // account rule compares the rate as text with the row's own rate.
    switch (n) {
    case 1: return QStringLiteral("25,5");
    case 2: return QStringLiteral("13,5");
    case 3: return QStringLiteral("10");
    default: return {};
    }
}

namespace {

// The default basic settings, as the file of defaults holds them: the card
// files and layouts in the company folder, relative to it.
QStringList oletusPerusRivit()
{
    const QString k;
    return {
        rivi("NIMI", QStringLiteral("Kolvek Malliyritys Oy")),
        rivi("OSOITE", QStringLiteral("Ohjelmistokuja 1 A")),
        rivi("PAIKKA", QStringLiteral("99999 SOFTALA")),
        rivi("PUH1", QStringLiteral("puh 012-345 6789")),
        rivi("PUH2", QStringLiteral("fax 012-345 6780")),
        rivi("PANKKI1", {}),
        rivi("PANKKI2", {}),
        rivi("PANKKI3", {}),
        rivi("PANKKI4", {}),
        rivi("ALVREK", QStringLiteral("ALV REK.")),
        rivi("LY-TUNNUS", QStringLiteral("Y-tunus XXXXX-X")),
        rivi("KAUPPAREK", QStringLiteral("Kaupparek. XXX.XXX")),
        rivi("ASIAKKAAT", k + QStringLiteral("asiakas.zoc")),
        rivi("TUOTTEET", k + QStringLiteral("tuote.zup")),
        rivi("LOMAKESOVITUS", k + QStringLiteral("lasku.lom")),
        rivi("KUITTISOVITUS", k + QStringLiteral("kuitti.lom")),
        rivi("TILAUSSOVITUS", k + QStringLiteral("tilaus.lom")),
        rivi("LÄHETESOVITUS", k + QStringLiteral("lahete.lom")),
        rivi("TULOSTEITAKPL", QStringLiteral("1")),
        rivi("KOPIOIDENLKMMERKISSÄ", QStringLiteral("1")),
        rivi("YLÄOSANTEKSTI1", QStringLiteral("KOLVEK")),
        rivi("YLÄOSANTEKSTI2", QStringLiteral("Malliyritys Oy")),
        rivi("LASKUTEKSTI", QStringLiteral("LASKU")),
        rivi("HYVITYSLASKUTEKSTI", QStringLiteral("HYVITYSLASKU")),
        rivi("KUITTITEKSTI", QStringLiteral("KUITTI")),
        rivi("ALVTEKSTI", QStringLiteral("ALV")),
        rivi("VÄLISUMMATEKSTI", QStringLiteral("Tuoterivit yht.")),
        rivi("ALENNUSTEKSTI", QStringLiteral("Alennus")),
        rivi("ALENNETTUTEKSTI", QStringLiteral("Alennettu hinta")),
        rivi("PYÖRISTYSTEKSTI", QStringLiteral("Pyöristys")),
        rivi("LOPPUSUMMATEKSTI", QStringLiteral("Loppusumma")),
        rivi("LOPPUPANKKISIIRROT", QStringLiteral("kyllä")),
        rivi("LASKUNNUMEROPOIKKEUKSET", QStringLiteral("kyllä")),
        rivi("VIITENUMEROKÄYTÖSSÄ", QStringLiteral("kyllä")),
        rivi("VIITENUMERONMUODOSTUS", QStringLiteral("BA")),
        rivi("HUOMAUTUSAIKA", QStringLiteral("14 vrk")),
        rivi("VIIVEKORKO", QStringLiteral("10%")),
        rivi("HINNOITTELUTAPA", QStringLiteral("netto")),
        rivi("OLETUSYKSIKKÖKOODI", QStringLiteral("kpl")),
        rivi("OLETUSALVKOODI", fe_OletusAlvKanta(1)),
        rivi("PENNINPYÖRISTYS", QStringLiteral("e")),
        rivi("KUITINPYÖRISTYS", QStringLiteral("5")),
        rivi("KANTA1", fe_OletusAlvKanta(1)),
        rivi("KANTA2", fe_OletusAlvKanta(2)),
        rivi("KANTA3", fe_OletusAlvKanta(3)),
        rivi("KANTA4", fe_OletusAlvKanta(4)),
        rivi("OLETUSTILI1", QStringLiteral("3000")),
        rivi("OLETUSTILI2", QStringLiteral("3001")),
        rivi("OLETUSTILI3", QStringLiteral("3004")),
        rivi("OLETUSTILI4", {}),
        rivi("OLETUSTILI0", QStringLiteral("3005")),
        rivi("OLETUSTILIVEROTON", QStringLiteral("3006")),
        rivi("VIITTEEMMEJÄÄ", QStringLiteral("ei")),
        rivi("TOIMITUSJÄÄ", QStringLiteral("ei")),
        rivi("LASKULOKEROSTA", QStringLiteral("7")),
        rivi("KOPIOTLOKEROSTA", QStringLiteral("7")),
    };
}

// The first value of the key among the lines that is not empty; an empty
// one does not end the scan: a later line of the same key with a value wins.
QString ensimmainenEiTyhja(const QStringList& rivit, const QString& avain)
{
    const QString etuliite = avain + QStringLiteral(" = ");
    QString arvo;
    for (const QString& r : rivit) {
        if (!r.startsWith(etuliite))
            continue;
        arvo = r.mid(etuliite.size());
        if (!arvo.isEmpty())
            break;
    }
    return arvo;
}

} // namespace

void LuoOletusPerustiedot()
{
    suojattu(5001, Moduuli, "LuoOletusPerustiedot", OsoitinPalautetaan, [&] {
        // One that is there but cannot be read (a link that leads to no
        // file among them) is told once and kept: the defaults would land
        // elsewhere or over it.
        const auto luettavissa = [&] {
            (void)fe_AsetustiedostonRivit(perusPolku());
            return true;
        };
        if (fe_AsetustiedostoOnOlemassa(perusPolku()) && !fe_LueTaiKerro(perusPolku(), false, luettavissa))
            return;
        // A folder the program may not write in keeps none (told at the
        // entry): Perustieto reads them from memory.
        if (!oletuksetMuistista(perusPolku()))
            KorvaaTiedostoRiveilla(perusPolku(), oletusPerusRivit());
    });
}

QString fe_EnsimmainenAvaimenArvo(const QString& polku, const QString& avain)
{
    return ensimmainenEiTyhja(fe_AsetustiedostonRivit(polku), avain);
}

void AsetaVastarahanPyoristys(const QString& pyoristys)
{
    vastarahanPyoristys() = pyoristys;
}

bool fe_OnPerusPolkuasetus(const QString& avain)
{
    static const QStringList polut{QStringLiteral("ASIAKKAAT"),     QStringLiteral("TUOTTEET"),
                                   QStringLiteral("LOMAKESOVITUS"), QStringLiteral("KUITTISOVITUS"),
                                   QStringLiteral("TILAUSSOVITUS"), QStringLiteral("LÄHETESOVITUS")};
    return polut.contains(avain);
}

QString Perustieto(const QString& avain)
{
    if (!vastarahanPyoristys().isEmpty() && avain == QStringLiteral("PENNINPYÖRISTYS"))
        return vastarahanPyoristys();
    return arvoSuojattu(5004, Moduuli, "Perustieto", OsoitinPalautetaan, QString(), [&] {
        return fe_AjonAsetus(perusPolku(), avain, [&] {
            // Only a missing file gets the defaults: one that cannot be read
            // is told once and gives nothing. A folder the program may not
            // write in (told at the entry) has them from memory.
            QString arvo;
            if (oletuksetMuistista(perusPolku())) {
                arvo = ensimmainenEiTyhja(oletusPerusRivit(), avain);
            } else {
                if (!fe_AsetustiedostoOnOlemassa(perusPolku()))
                    LuoOletusPerustiedot();
                arvo = fe_LueTaiKerro(perusPolku(), QString(),
                                      [&] { return fe_EnsimmainenAvaimenArvo(perusPolku(), avain); });
            }
            if ((avain == QStringLiteral("TILAUKSIAKPL") || avain == QStringLiteral("LÄHETTEITÄKPL"))
                && fe_yleisval(arvo) == 0)
                arvo = QStringLiteral("1");
            return fe_OnPerusPolkuasetus(avain) ? fe_Yrityspolku(arvo) : arvo;
        });
    });
}

// The amount columns hold 999 999,99 at full size, on the bold
// carried-forward and summary lines too (a larger sum is printed smaller);
// the thirteen columns take the 15.8 cm the column dialog's example stands
// for and end at the shipped layouts' right edge.
Oletussarake OletusSaratieto(int i)
{
    const QString yksikko = fe_Rahayksikko();
    switch (i) {
    case 0: return {QStringLiteral("numero"), 1.1};
    case 1: return {QStringLiteral("ryhmä"), 0.9};
    case 2: return {QStringLiteral("nimike"), 2};
    case 3: return {QStringLiteral("määrä"), 1};
    case 4: return {QStringLiteral("yks."), 0.8};
    case 5: return {QStringLiteral("a-hinta"), 1.4};
    case 6: return {QStringLiteral("yht.") + yksikko, 1.4};
    case 7: return {QStringLiteral("ale%"), 0.8};
    case 8: return {QStringLiteral("ale ") + yksikko, 1.4};
    case 9: return {QStringLiteral("nto ") + yksikko, 1.4};
    case 10: return {QStringLiteral("alv%"), 0.8};
    case 11: return {QStringLiteral("alv ") + yksikko, 1.4};
    default: return {QStringLiteral("bto ") + yksikko, 1.4};
    }
}

namespace {

QStringList oletusSaraRivit()
{
    QStringList rivit;
    for (int i = 0; i < 13; ++i) {
        const QString n = QString::number(i);
        const Oletussarake oletus = OletusSaratieto(i);
        rivit << QStringLiteral("OTSIKKO") + n + QStringLiteral(" = ") + oletus.otsikko
              << QStringLiteral("LEVEYS") + n + QStringLiteral(" = ") + vb::CStr(oletus.leveys)
              << QStringLiteral("JÄRJESTYS") + n + QStringLiteral(" = ") + QString::number(i + 1);
    }
    return rivit;
}

QStringList oletusRuutuRivit()
{
    QStringList rivit;
    for (int i = 0; i <= 13; ++i) {
        const QString n = QString::number(i);
        rivit << QStringLiteral("LEVEYS") + n + QStringLiteral(" = 645.1654")
              << QStringLiteral("NÄKYY") + n + QStringLiteral(" = 0");
    }
    return rivit;
}

} // namespace

void LuoOletusSaratiedot()
{
    suojattu(5003, Moduuli, "LuoOletusSaratiedot", OsoitinPalautetaan, [&] {
        if (!oletuksetMuistista(saratPolku()))
            KorvaaTiedostoRiveilla(saratPolku(), oletusSaraRivit());
    });
}

QString Saratieto(const QString& avain)
{
    return arvoSuojattu(5007, Moduuli, "Saratieto", OsoitinPalautetaan, QString(), [&] {
        // A batch run lays out the row grid for every invoice.
        return fe_AjonAsetus(saratPolku(), avain, [&] {
            if (oletuksetMuistista(saratPolku()))
                return ensimmainenArvo(oletusSaraRivit(), avain).value_or(QString());
            if (!fe_AsetustiedostoOnOlemassa(saratPolku()))
                LuoOletusSaratiedot();
            return fe_LueTaiKerro(saratPolku(), QString(),
                                  [&] { return ensimmainenArvo(saratPolku(), avain).value_or(QString()); });
        });
    });
}

int SaraJarjestyksessa(int jarjestys)
{
    return arvoSuojattu(5006, Moduuli, "SaraJarjestyksessa", OsoitinPalautetaan, 0, [&] {
        if (!fe_AsetustiedostoOnOlemassa(saratPolku()))
            LuoOletusSaratiedot();
        const QString haettu = QString::number(qint16(jarjestys));
        for (int i = 0; i <= 12; ++i) {
            if (Saratieto(QStringLiteral("JÄRJESTYS") + QString::number(i)) == haettu)
                return i;
        }
        // The printouts recognise this and print nothing for the position.
        return -1;
    });
}

Sarakeasetukset Saratiedot()
{
    Sarakeasetukset tyhja;
    tyhja.jarjestyksessa.fill(-1);
    return arvoSuojattu(5007, Moduuli, "Saratieto", OsoitinPalautetaan, tyhja, [&] {
        if (!fe_AsetustiedostoOnOlemassa(saratPolku()))
            LuoOletusSaratiedot();
        // The first line of a key decides, as in Saratieto.
        QHash<QString, QString> arvot;
        const QString erotin = QStringLiteral(" = ");
        const QStringList rivit =
            oletuksetMuistista(saratPolku())
                ? oletusSaraRivit()
                : fe_LueTaiKerro(saratPolku(), QStringList(), [&] { return fe_AsetustiedostonRivit(saratPolku()); });
        for (const QString& r : rivit) {
            const qsizetype kohta = r.indexOf(erotin);
            if (kohta >= 0 && !arvot.contains(r.left(kohta)))
                arvot.insert(r.left(kohta), r.mid(kohta + erotin.size()));
        }
        Sarakeasetukset s = tyhja;
        for (int i = 0; i <= 12; ++i) {
            const QString n = QString::number(i);
            s.leveys[i] = arvot.value(QStringLiteral("LEVEYS") + n);
            s.otsikko[i] = arvot.value(QStringLiteral("OTSIKKO") + n);
        }
        for (int k = 1; k <= 13; ++k) {
            const QString haettu = QString::number(k);
            for (int i = 0; i <= 12; ++i) {
                if (arvot.value(QStringLiteral("JÄRJESTYS") + QString::number(i)) == haettu) {
                    s.jarjestyksessa[k] = i;
                    break;
                }
            }
        }
        return s;
    });
}

void LuoOletusRuutuSaratiedot()
{
    suojattu(5002, Moduuli, "LuoOletusRuutuSaratiedot", OsoitinPalautetaan, [&] {
        if (!oletuksetMuistista(ruutuPolku()))
            KorvaaTiedostoRiveilla(ruutuPolku(), oletusRuutuRivit());
    });
}

double RuutuSaratieto(const QString& avain)
{
    return arvoSuojattu(5005, Moduuli, "RuutuSaratieto", OsoitinPalautetaan, 0.0, [&] {
        return yleisVal(fe_AjonAsetus(ruutuPolku(), avain, [&] {
            if (oletuksetMuistista(ruutuPolku()))
                return ensimmainenArvo(oletusRuutuRivit(), avain).value_or(QString());
            if (!fe_AsetustiedostoOnOlemassa(ruutuPolku()))
                LuoOletusRuutuSaratiedot();
            return fe_LueTaiKerro(ruutuPolku(), QString(),
                                  [&] { return ensimmainenArvo(ruutuPolku(), avain).value_or(QString()); });
        }));
    });
}

int OnkoMuistio1kenttaa(const jet::Recordset& asiakasluettelo)
{
    return arvoSuojattu(1881, Moduuli, "OnkoMuistio1kenttaa", OsoitinPalautetaan, 0, [&] {
        // A clone, so that the pick list's own position stays put.
        const jet::Recordset klooni = asiakasluettelo.Clone();
        return klooni.Fields().Count() > 41 ? -1 : 0;
    });
}

} // namespace kolvek
