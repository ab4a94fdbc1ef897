#include "payments/imports/dosreskontra.h"

#include "invoicing/numbers/tunnisteet.h"
#include "ledger/model/rsyleiset.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/rsperustiedot.h"

#include <QRegularExpression>
#include <optional>

namespace kolvek {

namespace {

const char* const Moduuli = "frmAvoimetLaskut";

// What differs between the two files.
struct Laji {
    bool maksetut;
    int kutsurivi;
    const char* rutiini;
    const char* paate;
    const char* otsikko;
    const char* suodatin;
    const char* komento;
};

const Laji Avoimet{false, 243, "mnuTiedostoYhdistaDOSres_Click", "res", "Avaa DOS-reskontratiedosto",
                   "DOS-reskontratiedostot (*.res)|*.res||", "Yhdistä DOS-avoimet"};
const Laji Maksetut{true, 242, "mnuTiedostoYhdistaDOSmak_Click", "mak", "Avaa maksettujen DOS-tiedosto",
                    "Maksettujen DOS-tiedostot (*.mak)|*.mak||", "Yhdistä DOS-maksetut"};

// The amount columns, each nine wide: the invoiced amount of both files,
// the payment and the cash discount of the paid items.
struct Summakentta {
    int alku;
    const char* nimi;
};
constexpr int SummanLeveys = 9;
const Summakentta Laskutettu{27, "laskun summa"};
const Summakentta Suoritus{44, "suoritus"};
const Summakentta KassaAle{53, "kassa-alennus"};
// The invoice number's columns.
constexpr int NumeronAlku = 5;
constexpr int NumeronLeveys = 6;

// The file chosen in the main window's open dialog (one of our own
// without a main window), "" when none was.
QString valitse(const Laji& l)
{
    forms::CommonDialog varalla(nullptr, QStringLiteral("CommonDialog1"));
    forms::CommonDialog* dialogi = &varalla;
    if (forms::MdiForm* paa = forms::MdiForm::instance()) {
        if (forms::Control* c = paa->control(QStringLiteral("CommonDialog1")))
            dialogi = c->as<forms::CommonDialog>();
    }
    forms::CommonDialog& d = *dialogi;
    d.InitDir = vb::mapPath(OhjelmaKansio);
    d.FileName.clear();
    d.DefaultExt = QString::fromLatin1(l.paate);
    d.DialogTitle = QString::fromUtf8(l.otsikko);
    d.Filter = QString::fromUtf8(l.suodatin);
    d.FilterIndex = 1;
    d.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
    d.CancelError = true;
    if (sietaen({forms::cdlCancel}, [&] { d.ShowOpen(); }) != 0)
        return QString();
    return d.FileName;
}

struct Rivi {
    int numero;   // in the file, from 1, blank lines counted
    QString teksti;
};

// The file's item lines: the text up to a DOS end-of-file mark, blank
// lines left out. The columns hold digits, separators and blanks only, so
// the code page does not matter.
QList<Rivi> rivit(const QString& polku)
{
    QString teksti = vb::readTextFile(polku);
    const qsizetype loppu = teksti.indexOf(QChar(0x1A));
    if (loppu >= 0)
        teksti.truncate(loppu);
    const QStringList kaikki = vb::splitLines(teksti);
    QList<Rivi> tulos;
    for (qsizetype i = 0; i < kaikki.size(); ++i) {
        if (!kaikki[i].trimmed().isEmpty())
            tulos.append({int(i + 1), kaikki[i]});
    }
    return tulos;
}

// Mid$ of the line: columns from `alku` (from 1), `leveys` characters.
QString sarake(const QString& rivi, int alku, int leveys)
{
    return rivi.mid(alku - 1, leveys);
}

// The invoice number's value without leading zeros or blanks; "0" when
// the column holds no number.
QString laskunnumero(const QString& rivi)
{
    return vb::CStr(vb::Variant(vb::Val(sarake(rivi, NumeronAlku, NumeronLeveys))));
}

// Whether Val reads the invoice number column: one beyond any number
// ("1E+309") would end the import in an error report. Any other text is
// read as before, as the number it begins with.
bool luettavaLaskunnumero(const QString& rivi)
{
    return sietaen({6}, [&] { laskunnumero(rivi); }) == 0;
}

// A whole amount (kokonainenSumma) as yleisVal reads it.
double summa(const QString& rivi, const Summakentta& k)
{
    return vb::Val(fe_yleisValString(sarake(rivi, k.alku, SummanLeveys)));
}

// Whether the column holds an amount as the DOS program wrote it: all nine
// columns on the line, and in them digits (blanks between thousands) with
// an optional sign and decimals. A line cut short ("   100,00" as "   10")
// or a column of anything else is a damaged file, whose amounts yleisVal
// would read as other numbers without a word.
bool kokonainenSumma(const QString& rivi, const Summakentta& k)
{
    if (rivi.size() < k.alku - 1 + SummanLeveys)
        return false;
    static const QRegularExpression muoto(QRegularExpression::anchoredPattern(
        QStringLiteral(" *-?([0-9]{1,3}( [0-9]{3})+|[0-9]+)([,.][0-9]+)? *")));
    return muoto.match(sarake(rivi, k.alku, SummanLeveys)).hasMatch();
}

// A number column of the line that cannot be taken as it stands, told
// with the line, the column and its text.
void ilmoitaVika(const Laji& l, const QString& polku, const Rivi& r, const char* nimi, int alku, int leveys,
                 const char* vika)
{
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Tiedoston ") + polku + QStringLiteral(" rivillä ") + QString::number(r.numero) +
                      QLatin1Char(' ') + QString::fromUtf8(nimi) + QStringLiteral(" (sarakkeet ") +
                      QString::number(alku) + QLatin1Char('-') + QString::number(alku + leveys - 1) +
                      QStringLiteral(") ") + QString::fromUtf8(vika) + QStringLiteral(": \"") +
                      sarake(r.teksti, alku, leveys).trimmed() +
                      QStringLiteral("\".\nTiedosto voi olla vioittunut. Reskontraan ei lisätty mitään."),
                  forms::vbExclamation, QString::fromUtf8(l.komento));
}

// The first number column of the file that cannot be taken (an invoice
// number beyond any number, an amount that is not a whole one), told with
// its line; false then, and nothing is imported.
bool luvutKelpaavat(const Laji& l, const QString& polku, const QList<Rivi>& tiedostonRivit)
{
    QList<Summakentta> kentat{Laskutettu};
    if (l.maksetut)
        kentat << Suoritus << KassaAle;
    for (const Rivi& r : tiedostonRivit) {
        if (!luettavaLaskunnumero(r.teksti)) {
            ilmoitaVika(l, polku, r, "laskunnumero", NumeronAlku, NumeronLeveys, "on liian suuri luvuksi");
            return false;
        }
        for (const Summakentta& k : kentat) {
            if (kokonainenSumma(r.teksti, k))
                continue;
            ilmoitaVika(l, polku, r, k.nimi, k.alku, SummanLeveys, "ei ole kokonainen rahamäärä");
            return false;
        }
    }
    return true;
}

QString lisayslause(bool maksetut)
{
    QString sarakkeet = QStringLiteral("Asiakasnumero, Laskunnumero, [Laskun pvm], [Eräpäivä], [Laskutettu mk], "
                                       "[Avoinna mk], Tila, Laskuntunniste, Reskontratunniste, [Vapaa teksti]");
    int arvoja = 10;
    if (maksetut) {
        sarakkeet += QStringLiteral(", [Viimeisin suorituspäivä], [Viimeisin suoritus mk], [Suoritusta mk], "
                                    "[Kassa-alea mk], [Viimeisin suoritus numero], [Kassa-ale tili], Pankkitili, "
                                    "[Suorituksen tositenumero]");
        arvoja += 8;
    }
    QString paikat = QStringLiteral("?");
    for (int i = 1; i < arvoja; ++i)
        paikat += QStringLiteral(", ?");
    return QStringLiteral("INSERT INTO Reskontra (") + sarakkeet + QStringLiteral(") VALUES (") + paikat +
           QLatin1Char(')');
}

// Every item of the file added in one transaction; the voucher numbers'
// file is written just before the commit. False when a number column could not
// be taken (told) or an identifier could not be had (reported there):
// nothing was added.
bool tuo(const Laji& l, const QString& polku)
{
    const QList<Rivi> tiedostonRivit = rivit(polku);
    if (!luvutKelpaavat(l, polku, tiedostonRivit))
        return false;
    QString kassaAleTili, maksutili;
    if (l.maksetut) {
        kassaAleTili = RsPerustieto(QStringLiteral("KASSA-ALETILI"));
        maksutili = RsPerustieto(QStringLiteral("MAKSUTILI"));
    }
    const QString teksti = QStringLiteral("Luettu DOS-tiedostosta ") + polku.toLower();
    const QString lause = lisayslause(l.maksetut);

    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
    jet::Transaction tapahtuma(kanta);
    // Searched under the transaction's write lock: no other program can
    // take what is counted on from here until the commit.
    const std::optional<QString> laskuntunniste = VarmastiVapaaLaskuntunniste(Silmukanlopetus);
    if (!laskuntunniste)
        return false;
    const std::optional<QString> reskontratunniste = ReskontratunnisteidenAlku();
    if (!reskontratunniste)
        return false;
    qint64 seuraavaLasku = qint64(vb::Val(*laskuntunniste));
    qint64 seuraavaRivi = qint64(vb::Val(*reskontratunniste));
    // Held from the read of the last voucher number to the commit; only the
    // paid items take vouchers.
    std::optional<SuorTositteet> tositteet;
    qint64 seuraavaTosite = 0;
    if (l.maksetut) {
        tositteet.emplace();
        seuraavaTosite = tositteet->seuraava();
    }

    QList<vb::Variant> arvot;
    for (const Rivi& r : tiedostonRivit) {
        const QString& rivi = r.teksti;
        const double laskutettu = summa(rivi, Laskutettu);
        arvot = {sarake(rivi, 1, 4),
                 laskunnumero(rivi),
                 sarake(rivi, 11, 8),
                 sarake(rivi, 19, 8),
                 laskutettu,
                 l.maksetut ? 0.0 : laskutettu,
                 QLatin1String(l.maksetut ? "3" : "1"),
                 QString::number(seuraavaLasku++),
                 QString::number(seuraavaRivi++),
                 teksti};
        if (l.maksetut) {
            const double suoritus = summa(rivi, Suoritus);
            arvot << sarake(rivi, 36, 8) << suoritus << suoritus << summa(rivi, KassaAle)
                  << QStringLiteral("1") << kassaAleTili << maksutili << QString::number(seuraavaTosite++);
        }
        kanta.Execute(lause, arvot);
    }
    // Before the commit: a stop between the two leaves a gap in the
    // vouchers, never one given twice.
    if (tositteet)
        tositteet->kirjaa(seuraavaTosite - 1);
    tapahtuma.Commit();
    if (tositteet)
        tositteet->kirjattu();
    return true;
}

void yhdista(const Laji& l)
{
    const QString polku = valitse(l);
    if (polku.isEmpty())
        return;
    const bool tuotu = arvoSuojattu(l.kutsurivi, Moduuli, l.rutiini, OsoitinPalautetaan, false, [&] {
        forms::setMousePointer(forms::vbHourglass);
        return tuo(l, polku);
    });
    // The identifiers counted on above are in use now: the next request
    // searches the tables again.
    LaskuntunnisteLaskuri = 0;
    ReskontratunnisteLaskuri = 0;
    if (tuotu)
        UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

void mnuTiedostoYhdistaDOSres_Click()
{
    yhdista(Avoimet);
}

void mnuTiedostoYhdistaDOSmak_Click()
{
    yhdista(Maksetut);
}

void se_KytkeDOSreskontra()
{
    YhdistaDOSres.aseta(&mnuTiedostoYhdistaDOSres_Click);
    YhdistaDOSmak.aseta(&mnuTiedostoYhdistaDOSmak_Click);
}

} // namespace kolvek
