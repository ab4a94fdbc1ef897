#include "invoicing/transfer/siirtotietokanta.h"

#include "invoicing/database/suurinarvo.h"
#include "invoicing/database/tilaustaulut.h"
#include "invoicing/transfer/frmSiirtoTuo.h"
#include "invoicing/transfer/frmSiirtoVie.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>

namespace kolvek {

namespace {

const QStringList LaskuTaulut = {QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit"),
                                 QStringLiteral("ALV-erittely"), QStringLiteral("Reskontra")};
const QStringList TilausTaulut = {QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit")};
const QStringList LaheteTaulut = {QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit")};

QString luku(double arvo)
{
    return QString::number(static_cast<qint64>(arvo));
}

// The tables' rows of identifiers ala..yla into a new file at `tiedosto`.
// The file is built under a name of its own and renamed into place whole:
// a failure leaves nothing, and another workstation never sees it half made.
void kopioiValiTiedostoon(const QStringList& taulut, qint64 ala, qint64 yla, const QString& tiedosto)
{
    if (ala > yla)
        std::swap(ala, yla);
    const QString kesken = tiedosto + QStringLiteral(".~") + QString::number(QCoreApplication::applicationPid());
    QFile::remove(kesken);
    const QString lahde = jet::sql::quoteText(LaskutusTietokannanPolku);
    siivoten(
        [&] {
            jet::Database kohde = jet::CreateDatabase(kesken, JetKieliasetus);
            for (const QString& t : taulut)
                kohde.Execute(QStringLiteral("SELECT [") + t + QStringLiteral("].* INTO [") + t + QStringLiteral("] FROM [")
                              + t + QStringLiteral("] IN ") + lahde + QStringLiteral(" WHERE Val([Laskuntunniste]) BETWEEN ")
                              + QString::number(ala) + QStringLiteral(" AND ") + QString::number(yla));
            kohde.Close();
            if (!vb::renameNoReplace(kesken, tiedosto))
                vb::raise(58);
        },
        [&] { QFile::remove(kesken); });
}

// The identifier of the first header with this invoice number; told when
// there is none.
bool laskunTunniste(jet::Database& db, const QString& numero, qint64& tunniste)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = ")
                                             + jet::sql::quoteText(numero),
                                         jet::dbOpenSnapshot);
    const bool loytyi = !rs.Eof();
    if (loytyi)
        tunniste = static_cast<qint64>(vb::Val(rs.Fields().Item(0).Value()));
    rs.Close();
    if (!loytyi)
        forms::MsgBox(QStringLiteral("Laskunnumeroa ") + numero + QStringLiteral(" ei ole olemassa."));
    return loytyi;
}

bool kokonaisluku(const QString& teksti, qint64& arvo)
{
    static const QRegularExpression numerot(QStringLiteral("^[0-9]{1,15}$"));
    const QString t = vb::Trim(teksti);
    if (!numerot.match(t).hasMatch())
        return false;
    arvo = t.toLongLong();
    return true;
}

bool vieVali(const QStringList& taulut, const QString& ensimmainen, const QString& viimeinen, const QString& tiedosto)
{
    qint64 ala = 0, yla = 0;
    if (!kokonaisluku(ensimmainen, ala) || !kokonaisluku(viimeinen, yla)) {
        forms::MsgBox(QStringLiteral("Syötä numeroiksi kokonaisluvut."));
        return false;
    }
    kopioiValiTiedostoon(taulut, ala, yla, tiedosto);
    return true;
}

std::function<void(const QString&)> g_tuonninKuuntelija;

// The smallest Val of the column in any of the tables; none when no row has
// a value.
std::optional<double> pienin(jet::Database& db, const QStringList& taulut, const QString& sarake)
{
    std::optional<double> tulos;
    for (const QString& taulu : taulut) {
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Min(Val([") + sarake + QStringLiteral("])) FROM [")
                                                 + taulu + QStringLiteral("] WHERE NOT IsNull([") + sarake
                                                 + QStringLiteral("])"),
                                             jet::dbOpenSnapshot);
        const vb::Variant v = rs.Fields().Item(0).Value();
        rs.Close();
        if (!v.isNull())
            tulos = tulos ? std::min(*tulos, vb::Val(v)) : vb::Val(v);
    }
    return tulos;
}

// The largest Val of the column in any of the tables, 0 when none has one.
double suurin(jet::Database& db, const QStringList& taulut, const QString& sarake)
{
    double tulos = 0;
    for (const QString& taulu : taulut) {
        const vb::Variant v = fe_SuurinVal(db, QLatin1Char('[') + taulu + QLatin1Char(']'), sarake);
        if (!v.isNull())
            tulos = std::max(tulos, vb::Val(v));
    }
    return tulos;
}

// A file without documents of the kind: told, and nothing is imported.
void eiTuotavaa(const QString& tiedosto, const QString& monikko)
{
    forms::MsgBox(QStringLiteral("Siirtotiedostossa ") + tiedosto + QStringLiteral(" ei ole ") + monikko
                  + QStringLiteral("."));
}

// The import's copy of the file, opened.
jet::Database tyokopio(const QString& tiedosto)
{
    vb::FileCopy(tiedosto, SiirtoTyokopio());
    return jet::OpenDatabase(SiirtoTyokopio());
}

void lisaaTaulut(jet::Database& db, const QStringList& taulut)
{
    const QString kopio = jet::sql::quoteText(SiirtoTyokopio());
    for (const QString& t : taulut) {
        db.Execute(QStringLiteral("INSERT INTO [") + t + QStringLiteral("] SELECT * FROM [") + t + QStringLiteral("] IN ")
                   + kopio);
        if (g_tuonninKuuntelija)
            g_tuonninKuuntelija(t);
    }
}

struct Lajinimet {
    QStringList taulut;
    QString monikko;    // "tilauksia"
    QString genetiivi;  // "tilausten"
    QString otsikko;
};

bool tuoNumeroittain(const Lajinimet& laji, const QString& tiedosto)
{
    jet::Database kopio = tyokopio(tiedosto);
    const std::optional<double> alin = pienin(kopio, laji.taulut, QStringLiteral("Laskuntunniste"));
    kopio.Close();
    if (!alin) {
        eiTuotavaa(tiedosto, laji.monikko);
        return false;
    }
    const double ala = *alin;
    if (!fe_OnkoTaulu(LaskutusTietokannanPolku, laji.taulut[0])) {
        const bool tehty = laji.taulut == TilausTaulut ? LuoTilaustaulut(LaskutusTietokannanPolku)
                                                       : LuoLahetetaulut(LaskutusTietokannanPolku);
        if (!tehty)
            return false;
    }
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    const vb::Variant suurin = fe_SuurinVal(db, laji.taulut[0], QStringLiteral("Laskuntunniste"));
    const double yla = suurin.isNull() ? 0 : vb::Val(suurin);
    if (yla >= ala) {
        db.Close();
        const int vastaus = forms::MsgBox(
            QStringLiteral("Huom! Vastaanottavassa laskutustietokannassa on jo ") + laji.monikko
                + QStringLiteral(" samalla numerolla kuin siirtotiedostossa. Tällöin ") + laji.genetiivi
                + QStringLiteral(" tiedot menevät ristiin. Jatketaanko tuomista silti?"),
            forms::vbYesNo + forms::vbDefaultButton2, laji.otsikko);
        if (vastaus == forms::vbNo)
            return false;
        db = jet::OpenDatabase(LaskutusTietokannanPolku);
    }
    jet::Transaction tx(db);
    lisaaTaulut(db, laji.taulut);
    tx.Commit();
    db.Close();
    return true;
}

void naytaVie()
{
    forms::get<frmSiirtoVie>().Show(forms::vbModal);
}

void naytaTuo()
{
    forms::get<frmSiirtoTuo>().Show(forms::vbModal);
}

} // namespace

QString SiirtoTyokopio()
{
    return TilapaisKansio + QStringLiteral("~siirtuo.tmp");
}

bool VieLaskutSiirtotiedostoon(const QString& ensimmainen, const QString& viimeinen, const QString& tiedosto)
{
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    qint64 ala = 0, yla = 0;
    const bool loytyi = laskunTunniste(db, ensimmainen, ala) && laskunTunniste(db, viimeinen, yla);
    db.Close();
    if (!loytyi)
        return false;
    kopioiValiTiedostoon(LaskuTaulut, ala, yla, tiedosto);
    return true;
}

bool VieTilauksetSiirtotiedostoon(const QString& ensimmainen, const QString& viimeinen, const QString& tiedosto)
{
    return vieVali(TilausTaulut, ensimmainen, viimeinen, tiedosto);
}

bool VieLahetteetSiirtotiedostoon(const QString& ensimmainen, const QString& viimeinen, const QString& tiedosto)
{
    return vieVali(LaheteTaulut, ensimmainen, viimeinen, tiedosto);
}

bool TuoLaskutSiirtotiedostosta(const QString& tiedosto)
{
    const QString tunniste = QStringLiteral("Laskuntunniste");
    const QString reskontratunniste = QStringLiteral("Reskontratunniste");
    const QStringList reskontra = {QStringLiteral("Reskontra")};
    jet::Database kopio = tyokopio(tiedosto);
    // A ledger row of a hand-typed invoice has no header: every table counts.
    const std::optional<double> ala = pienin(kopio, LaskuTaulut, tunniste);
    if (!ala) {
        kopio.Close();
        eiTuotavaa(tiedosto, QStringLiteral("laskuja"));
        return false;
    }
    const std::optional<double> reskontraAla = pienin(kopio, reskontra, reskontratunniste);

    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    // The identifiers are taken under the write lock that inserts them:
    // another workstation's save cannot take them meanwhile. Every table
    // that holds a document identifier counts, as for the program's own
    // (a hand-typed ledger invoice has only its ledger row); a new
    // billing database has none.
    jet::Transaction tx(db);
    const QString siirto = luku(suurin(db, LaskuTaulut, tunniste) - *ala + 1);
    for (const QString& t : LaskuTaulut)
        kopio.Execute(QStringLiteral("UPDATE [") + t + QStringLiteral("] SET Laskuntunniste = '' & (Val([Laskuntunniste]) + ")
                      + siirto + QStringLiteral(") WHERE NOT IsNull([Laskuntunniste])"));
    if (reskontraAla) {
        const double reskontraYla = suurin(db, reskontra, reskontratunniste);
        kopio.Execute(QStringLiteral("UPDATE [Reskontra] SET Reskontratunniste = '' & (Val([Reskontratunniste]) + ")
                      + luku(reskontraYla - *reskontraAla + 1) + QStringLiteral(") WHERE NOT IsNull([Reskontratunniste])"));
    }
    kopio.Close();
    lisaaTaulut(db, LaskuTaulut);
    tx.Commit();
    db.Close();
    return true;
}

bool TuoTilauksetSiirtotiedostosta(const QString& tiedosto)
{
    return tuoNumeroittain({TilausTaulut, QStringLiteral("tilauksia"), QStringLiteral("tilausten"),
                            QStringLiteral("Tilausten tuonti siirtotiedostosta")},
                           tiedosto);
}

bool TuoLahetteetSiirtotiedostosta(const QString& tiedosto)
{
    return tuoNumeroittain({LaheteTaulut, QStringLiteral("lähetteitä"), QStringLiteral("lähetteiden"),
                            QStringLiteral("Lähetteiden tuonti siirtotiedostosta")},
                           tiedosto);
}

void se_AsetaSiirtotuonninKuuntelija(std::function<void(const QString& taulu)> kuuntelija)
{
    g_tuonninKuuntelija = std::move(kuuntelija);
}

void se_KytkeSiirto()
{
    NaytaSiirtoVie.aseta(&naytaVie);
    NaytaSiirtoTuo.aseta(&naytaTuo);
}

} // namespace kolvek
