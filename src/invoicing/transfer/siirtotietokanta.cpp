#include "invoicing/transfer/siirtotietokanta.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/database/suurinarvo.h"
#include "invoicing/database/tilaustaulut.h"
#include "invoicing/transfer/frmSiirtoTuo.h"
#include "invoicing/transfer/frmSiirtoVie.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/database/asiakirjatunnisteet.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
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
// The identifiers are read as ValKey: a row without one (a Null an older
// import left) is in no range, instead of failing the export. `lisaehto`
// adds a condition the rows must meet (the invoices' own identifiers).
void kopioiValiTiedostoon(const QStringList& taulut, qint64 ala, qint64 yla, const QString& tiedosto,
                          const QString& lisaehto = QString())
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
                              + t + QStringLiteral("] IN ") + lahde + QStringLiteral(" WHERE ValKey([Laskuntunniste]) BETWEEN ")
                              + QString::number(ala) + QStringLiteral(" AND ") + QString::number(yla)
                              + (lisaehto.isEmpty() ? QString() : QStringLiteral(" AND ") + lisaehto));
            kohde.Close();
            if (!vb::renameNoReplace(kesken, tiedosto))
                vb::raise(58);
        },
        [&] { QFile::remove(kesken); });
}

// The identifier of the first header with this invoice number whose
// identifier is its own (asiakirjatunnisteet.h). A number no header has is
// told as unknown; one whose headers have none of their own (a Null, an
// empty text, "x1", one another header carries too) is told so, with the
// repair to run, instead of exporting by the identifier's Val.
bool laskunTunniste(jet::Database& db, const QString& numero, qint64& tunniste)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = ")
                                             + jet::sql::quoteText(numero),
                                         jet::dbOpenSnapshot);
    const bool olemassa = !rs.Eof();
    bool loytyi = false;
    for (; !loytyi && !rs.Eof(); rs.MoveNext()) {
        const vb::Variant v = rs.Fields().Item(0).Value();
        if (fe_OmaTunniste(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskuntunniste"), v, Tunnistelaji::Lasku)) {
            tunniste = vb::CStr(v).toLongLong();
            loytyi = true;
        }
    }
    rs.Close();
    if (!loytyi)
        forms::MsgBox(olemassa ? fe_TunnisteetonViesti(numero, QStringLiteral("siirtää"))
                               : QStringLiteral("Laskunnumeroa ") + numero + QStringLiteral(" ei ole olemassa."));
    return loytyi;
}

// The condition on the rows of an invoice range ala..yla that have an
// identifier of their own, and the numbers of the range's headers that have
// none: an identifier of the range in another form than the program writes
// ("05") or one two headers carry. Their rows stay out of the file.
QString omatTunnisteet(jet::Database& db, qint64 ala, qint64 yla, QStringList& ohitetut)
{
    if (ala > yla)
        std::swap(ala, yla);
    const QString valilla = QStringLiteral("ValKey([Laskuntunniste]) BETWEEN ") + QString::number(ala)
                            + QStringLiteral(" AND ") + QString::number(yla);
    QString ehto = fe_TunnisteenMuotoEhto(QStringLiteral("[Laskuntunniste]"), Tunnistelaji::Lasku);
    const QSet<QString> jaetut = fe_JaetutTunnisteet(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskuntunniste"),
                                                     valilla);
    QStringList lainatut;
    for (const QString& t : jaetut)
        lainatut << jet::sql::quoteText(t);
    if (!lainatut.isEmpty())
        ehto += QStringLiteral(" AND [Laskuntunniste] NOT IN (") + lainatut.join(u',') + u')';
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE ") + valilla
                                             + QStringLiteral(" AND NOT (") + ehto
                                             + QStringLiteral(") ORDER BY ValKey([Laskuntunniste])"),
                                         jet::dbOpenSnapshot, jet::dbForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        ohitetut << vb::CStr(rs(0).Value());
    rs.Close();
    return ehto;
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

// The largest identifier of the column in any of the tables, 0 when none
// has one (a Null one an older import left is passed over).
double suurin(jet::Database& db, const QStringList& taulut, const QString& sarake)
{
    double tulos = 0;
    for (const QString& taulu : taulut) {
        const vb::Variant v = fe_SuurinTunniste(db, QLatin1Char('[') + taulu + QLatin1Char(']'), sarake);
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
    // The identifier columns the import renumbers, as (table, column).
    QList<std::pair<QString, QString>> siirrettavat;
};

// The name of a column clause of laskutuskanta.h: "[Ale %] DOUBLE" gives "Ale %".
QString sarakkeenNimi(const QString& lauseke)
{
    if (lauseke.startsWith(u'['))
        return lauseke.mid(1, lauseke.indexOf(u']') - 1);
    return lauseke.section(u' ', 0, 0);
}

// The columns of a table as the program makes it (laskutuskanta.h,
// tilaustaulut.h), for a table the billing database does not have: the order
// and note tables until their first import makes them.
QStringList ohjelmanSarakkeet(const QString& taulu)
{
    QStringList lausekkeet;
    if (taulu == QLatin1String("Laskuotsikot"))
        lausekkeet = fe_LaskuotsikoidenSarakkeet();
    else if (taulu == QLatin1String("Tilausotsikot") || taulu == QLatin1String("Laheteotsikot"))
        lausekkeet = fe_TilausotsikoidenSarakkeet();
    else if (taulu == QLatin1String("ALV-erittely"))
        lausekkeet = fe_AlvErittelynSarakkeet();
    else if (taulu == QLatin1String("Reskontra"))
        lausekkeet = fe_ReskontranSarakkeet();
    else if (taulu == QLatin1String("Laheterivit"))
        lausekkeet = fe_LaheterivienSarakkeet();
    else
        lausekkeet = fe_TuoterivienSarakkeet();
    QStringList nimet;
    for (const QString& l : lausekkeet)
        nimet << sarakkeenNimi(l);
    return nimet;
}

// The columns that the layout's upgrade added (laskutuskanta.h). A file
// exported from a billing database of the older layout lacks them; its rows
// come in with them empty, as the upgrade leaves the old rows.
bool uudenMallinSarake(const QString& nimi)
{
    static const QStringList uudet = {QStringLiteral("Lisätieto1"), QStringLiteral("Lisätieto2"),
                                      QStringLiteral("Lisätieto3"), QStringLiteral("Lisätieto4"),
                                      QStringLiteral("Lisätieto5"), QStringLiteral("Lisätieto6"),
                                      QStringLiteral("Järjestys")};
    return uudet.contains(nimi, Qt::CaseInsensitive);
}

// The column names of those of the tables the database has, by the names
// asked for (the engine's names ignore case).
QMap<QString, QStringList> taulujenSarakkeet(const jet::Database& db, const QStringList& taulut)
{
    QMap<QString, QStringList> tulos;
    const jet::TableDefs maaritykset = db.TableDefs();
    for (int i = 0; i < maaritykset.Count(); ++i) {
        const jet::TableDef maaritys = maaritykset.Item(i);
        for (const QString& taulu : taulut) {
            if (maaritys.Name().compare(taulu, Qt::CaseInsensitive) != 0)
                continue;
            const jet::Fields kentat = maaritys.Fields();
            QStringList nimet;
            for (int k = 0; k < kentat.Count(); ++k)
                nimet << kentat.Item(k).Name();
            tulos.insert(taulu, nimet);
        }
    }
    return tulos;
}

// What keeps the file's tables from going into the billing database's, ""
// when nothing: each table of the kind must be there with the columns of the
// billing database's table, as the export writes them. A column the billing
// database lacks would stop the insert; one the file lacks would leave every
// imported row without its value. Only a file of the older layout may lack
// the upgrade's columns, all of a table's at once.
QString rakennevirhe(const jet::Database& kopio, const QMap<QString, QStringList>& kannassa, const QString& tiedosto,
                     const Lajinimet& laji)
{
    const QMap<QString, QStringList> tiedostossa = taulujenSarakkeet(kopio, laji.taulut);
    if (tiedostossa.isEmpty())
        return QStringLiteral("Tiedosto ") + tiedosto + QStringLiteral(" ei ole ") + laji.genetiivi
               + QStringLiteral(" siirtotiedosto.");
    for (const QString& taulu : laji.taulut) {
        if (!tiedostossa.contains(taulu))
            return QStringLiteral("Siirtotiedostosta ") + tiedosto + QStringLiteral(" puuttuu taulu ") + taulu + u'.';
        const QStringList omat = tiedostossa.value(taulu);
        const QStringList odotetut = kannassa.contains(taulu) ? kannassa.value(taulu) : ohjelmanSarakkeet(taulu);
        QStringList puuttuvat, uudet;
        for (const QString& s : odotetut) {
            if (!omat.contains(s, Qt::CaseInsensitive))
                puuttuvat << s;
            if (uudenMallinSarake(s))
                uudet << s;
        }
        if (!puuttuvat.isEmpty() && puuttuvat != uudet)
            return QStringLiteral("Siirtotiedoston ") + tiedosto + QStringLiteral(" taulusta ") + taulu
                   + QStringLiteral(" puuttuu sarake ") + puuttuvat.front() + u'.';
        for (const QString& s : omat) {
            if (!odotetut.contains(s, Qt::CaseInsensitive))
                return QStringLiteral("Siirtotiedoston ") + tiedosto + QStringLiteral(" taulussa ") + taulu
                       + QStringLiteral(" on sarake ") + s + QStringLiteral(", jota laskutustietokannassa ei ole.");
        }
    }
    return {};
}

// What keeps the file's identifiers from being renumbered, "" when nothing.
// The shift reads each as a number: a row without one would come in as it
// is and stop every later search for a free identifier, a text would be
// read as 0, its rows parted from their document, and a number past what a
// Double holds ("9999999999999999999999999") would come in as "1E+25". So
// each must be an identifier the program could have handed out itself
// (asiakirjatunnisteet.h).
QString tunnistevirhe(jet::Database& kopio, const QString& tiedosto, const Lajinimet& laji)
{
    for (const auto& [taulu, sarake] : laji.siirrettavat) {
        const Tunnistelaji muoto =
            sarake == QLatin1String("Reskontratunniste") ? Tunnistelaji::Reskontrarivi : Tunnistelaji::Lasku;
        jet::Recordset rs = kopio.OpenRecordset(QStringLiteral("SELECT TOP 1 [%1] FROM [%2] WHERE NOT ").arg(sarake, taulu)
                                                    + fe_TunnisteenMuotoEhto(u'[' + sarake + u']', muoto),
                                                jet::dbOpenSnapshot, jet::dbForwardOnly);
        if (rs.Eof())
            continue;
        const vb::Variant arvo = rs(0).Value();
        rs.Close();
        const QString rivi = QStringLiteral("Siirtotiedoston ") + tiedosto + QStringLiteral(" taulussa ") + taulu
                             + QStringLiteral(" on rivi, ");
        const QString teksti = arvo.isNull() ? QString() : vb::CStr(arvo);
        if (vb::Trim(teksti).isEmpty())
            return rivi + QStringLiteral("jolta puuttuu ") + sarake + u'.';
        static const QRegularExpression numerot(QStringLiteral("^[0-9]+$"));
        if (!numerot.match(vb::Trim(teksti)).hasMatch())
            return rivi + QStringLiteral("jonka ") + sarake + QStringLiteral(" \"") + teksti
                   + QStringLiteral("\" ei ole numero.");
        return rivi + QStringLiteral("jonka ") + sarake + QStringLiteral(" \"") + teksti
               + QStringLiteral("\" ei ole tunniste, jonka ohjelma voi antaa.");
    }
    return {};
}

// The import's copy of the file, opened and checked against the billing
// database (which is only read), then `lue` run on it: false, with the copy
// closed and the user told, when the file is no transfer file of the kind
// or an identifier it renumbers is missing or no number.
// A damaged page that `lue` meets refuses the file as well.
bool avaaSiirtotiedosto(const QString& tiedosto, const Lajinimet& laji, jet::Database& kopio,
                        const std::function<void()>& lue)
{
    // Outside the watch below: an error of the billing database is its own.
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    const QMap<QString, QStringList> kannassa = taulujenSarakkeet(db, laji.taulut);
    db.Close();

    vb::FileCopy(tiedosto, SiirtoTyokopio());
    QString virhe;
    const int vika = sietaen({3049, 3051}, [&] {
        kopio = jet::OpenDatabase(SiirtoTyokopio());
        virhe = rakennevirhe(kopio, kannassa, tiedosto, laji);
        if (virhe.isEmpty())
            virhe = tunnistevirhe(kopio, tiedosto, laji);
        if (virhe.isEmpty())
            lue();
    });
    if (vika == 3051)
        virhe = QStringLiteral("Tiedosto ") + tiedosto + QStringLiteral(" ei ole siirtotiedosto.");
    else if (vika == 3049)
        virhe = QStringLiteral("Siirtotiedosto ") + tiedosto + QStringLiteral(" on vioittunut.");
    if (virhe.isEmpty())
        return true;
    nielaise("the file is refused already; its copy is made anew by the next import", [&] {
        if (!kopio.isNothing())
            kopio.Close();
    });
    forms::MsgBox(virhe);
    return false;
}

bool tuoNumeroittain(const Lajinimet& laji, const QString& tiedosto)
{
    jet::Database kopio;
    std::optional<double> alin;
    if (!avaaSiirtotiedosto(tiedosto, laji, kopio,
                            [&] { alin = pienin(kopio, laji.taulut, QStringLiteral("Laskuntunniste")); }))
        return false;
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
    const vb::Variant suurin = fe_SuurinTunniste(db, laji.taulut[0], QStringLiteral("Laskuntunniste"));
    // A database without an identifier of the kind has nothing the file's
    // could overlap, whatever the file's lowest ("x1" reads as 0).
    if (!suurin.isNull() && vb::Val(suurin) >= ala) {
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
    QStringList ohitetut;
    const QString omat = loytyi ? omatTunnisteet(db, ala, yla, ohitetut) : QString();
    db.Close();
    if (!loytyi)
        return false;
    kopioiValiTiedostoon(LaskuTaulut, ala, yla, tiedosto, omat);
    if (!ohitetut.isEmpty())
        forms::MsgBox(fe_OhitetutLaskutViesti(ohitetut, QStringLiteral("siirretty")));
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
    jet::Database kopio;
    std::optional<double> ala, reskontraAla;
    Lajinimet laji{LaskuTaulut, QStringLiteral("laskuja"), QStringLiteral("laskujen"), {}, {}};
    for (const QString& t : LaskuTaulut)
        laji.siirrettavat.append({t, tunniste});
    laji.siirrettavat.append({reskontra.front(), reskontratunniste});
    if (!avaaSiirtotiedosto(tiedosto, laji, kopio,
                            [&] {
                                // A ledger row of a hand-typed invoice has no
                                // header: every table counts.
                                ala = pienin(kopio, LaskuTaulut, tunniste);
                                reskontraAla = pienin(kopio, reskontra, reskontratunniste);
                            }))
        return false;
    if (!ala) {
        kopio.Close();
        eiTuotavaa(tiedosto, QStringLiteral("laskuja"));
        return false;
    }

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
                            QStringLiteral("Tilausten tuonti siirtotiedostosta"), {}},
                           tiedosto);
}

bool TuoLahetteetSiirtotiedostosta(const QString& tiedosto)
{
    return tuoNumeroittain({LaheteTaulut, QStringLiteral("lähetteitä"), QStringLiteral("lähetteiden"),
                            QStringLiteral("Lähetteiden tuonti siirtotiedostosta"), {}},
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
