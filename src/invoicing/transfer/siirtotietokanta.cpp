#include "invoicing/transfer/siirtotietokanta.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/database/suurinarvo.h"
#include "invoicing/database/tilaustaulut.h"
#include "invoicing/rows/tuoterivi.h"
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
#include "platform/runtime/shortnames.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/database/asiakirjatunnisteet.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace kolvek {

namespace {

const QStringList LaskuTaulut = {QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit"),
                                 QStringLiteral("ALV-erittely"), QStringLiteral("Reskontra")};
const QStringList TilausTaulut = {QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit")};
const QStringList LaheteTaulut = {QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit")};
// The tables whose rows belong to an invoice's header.
const QStringList LaskunRivitaulut = {QStringLiteral("Tuoterivit"), QStringLiteral("ALV-erittely"),
                                      QStringLiteral("Reskontra")};

QString luku(double arvo)
{
    return QString::number(static_cast<qint64>(arvo));
}

// The rows of the identifiers ala..yla (ala <= yla), read as ValKey: a row
// without one (a Null an older import left) is in no range.
QString valiEhto(qint64 ala, qint64 yla)
{
    return QStringLiteral("ValKey([Laskuntunniste]) BETWEEN ") + QString::number(ala) + QStringLiteral(" AND ")
           + QString::number(yla);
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
    const QString kesken = vb::fittingPath(tiedosto + QStringLiteral(".~")
                                               + QString::number(QCoreApplication::applicationPid()),
                                           32, vb::LongestName - vb::JournalNameRoom);
    QFile::remove(kesken);
    const QString lahde = jet::sql::quoteText(LaskutusTietokannanPolku);
    siivoten(
        [&] {
            jet::Database kohde = jet::CreateDatabase(kesken, JetKieliasetus);
            for (const QString& t : taulut)
                kohde.Execute(QStringLiteral("SELECT [") + t + QStringLiteral("].* INTO [") + t + QStringLiteral("] FROM [")
                              + t + QStringLiteral("] IN ") + lahde + QStringLiteral(" WHERE ") + valiEhto(ala, yla)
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

// Whether a row's identifier has the form of an invoice's own
// (fe_TunnisteenMuotoEhto), asked of many rows by a range's checks and
// copy. The form is a property of the text alone and the same for texts the
// column's collation takes as one, so it is asked once per distinct
// identifier of the four tables: a row whose identifier is none of those
// that lack it has it, unless it is Null. The few that lack it are asked
// again by the form itself, so the conditions pick exactly the rows the
// form would; a database with many of them (one never repaired) is asked
// by the form alone.
class Tunnistemuoto {
public:
    explicit Tunnistemuoto(jet::Database& db)
    {
        for (const QString& taulu : LaskuTaulut) {
            jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM [") + taulu
                                                     + QStringLiteral("] GROUP BY Laskuntunniste HAVING NOT ")
                                                     + muoto(),
                                                 jet::dbOpenSnapshot, jet::dbForwardOnly);
            for (; !rs.Eof(); rs.MoveNext()) {
                const vb::Variant t = rs(0).Value();
                if (t.isNull())
                    nulleja_ = true;
                else
                    vailla_ << jet::sql::quoteText(vb::CStr(t));
            }
            rs.Close();
        }
        vailla_.removeDuplicates();
    }

    // The rows whose identifier has the form.
    QString on() const
    {
        const QString t = QStringLiteral("[Laskuntunniste]");
        if (vailla_.isEmpty())
            return QStringLiteral("NOT IsNull(") + t + u')';
        if (vailla_.size() > Enintaan)
            return muoto();
        return QStringLiteral("(NOT IsNull(") + t + QStringLiteral(") AND (") + t + QStringLiteral(" NOT IN (")
               + vailla_.join(u',') + QStringLiteral(") OR ") + muoto() + QStringLiteral("))");
    }

    // The rows whose identifier lacks it; empty when no row of the four
    // tables does.
    QString eiOle() const
    {
        const QString t = QStringLiteral("[Laskuntunniste]");
        if (vailla_.size() > Enintaan)
            return QStringLiteral("NOT ") + muoto();
        QStringList ehdot;
        if (nulleja_)
            ehdot << QStringLiteral("IsNull(") + t + u')';
        if (!vailla_.isEmpty())
            ehdot << u'(' + t + QStringLiteral(" IN (") + vailla_.join(u',') + QStringLiteral(") AND NOT ") + muoto()
                         + u')';
        return ehdot.isEmpty() ? QString() : u'(' + ehdot.join(QStringLiteral(" OR ")) + u')';
    }

private:
    static constexpr qsizetype Enintaan = 500;

    static QString muoto() { return fe_TunnisteenMuotoEhto(QStringLiteral("[Laskuntunniste]"), Tunnistelaji::Lasku); }

    QStringList vailla_;
    bool nulleja_ = false;
};

// The condition on the rows of an invoice range ala..yla that have an
// identifier of their own, and the numbers of the range's headers that have
// none: an identifier of the range in another form than the program writes
// ("05") or one two headers carry. Their rows stay out of the file.
QString omatTunnisteet(jet::Database& db, const Tunnistemuoto& muoto, const QString& valilla, QStringList& ohitetut)
{
    QString ehto = muoto.on();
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

// Whether a header carries the invoice number without an identifier of its
// own: a row of the number that no header of a range joins may be its.
bool tunnisteetonOtsikko(jet::Database& db, const vb::Variant& numero)
{
    if (numero.isNull())
        return false;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = ?"),
                                         {vb::Variant(vb::CStr(numero))}, jet::dbOpenSnapshot);
    bool loytyi = false;
    for (; !loytyi && !rs.Eof(); rs.MoveNext())
        loytyi = !fe_OmaTunniste(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskuntunniste"), rs(0).Value(),
                                 Tunnistelaji::Lasku);
    rs.Close();
    return loytyi;
}

// Rows of a range under an identifier that no header carries.
QString otsikottomatRivit(const QString& taulu, const vb::Variant& numero, const QString& asiakirjan)
{
    const QString n = numero.isNull() ? QString() : vb::CStr(numero).trimmed();
    return QStringLiteral("Taulussa ") + taulu + QStringLiteral(" on ")
           + (n.isEmpty() ? QString() : asiakirjan + u' ' + n + u' ') + QStringLiteral("rivejä ilman ") + asiakirjan
           + QStringLiteral(" otsikkoa, joten niitä ei voi siirtää.");
}

// What keeps the invoices of a range from going out whole, "" when
// nothing; `omat` picks the rows that go (omatTunnisteet). A row the range
// takes under an identifier no header carries would come in joined to
// nothing: its invoice's header has no identifier of its own (the repair
// gives it one), or there is none. A ledger row so is an invoice typed into
// the ledger by hand, which has no header, unless such a header carries its
// number. A row of an invoice that goes, left without the identifier (its
// number tells whose it is, as the repair reads it), would stay behind: a
// ledger row so leaves the open amount short. Where a header of that number
// has no identifier of its own either, the row may be that one's, which
// stays out too.
QString vajaatLaskut(jet::Database& db, const Tunnistemuoto& muoto, const QString& valilla, const QString& omat)
{
    QString viesti;
    for (const QString& taulu : LaskunRivitaulut) {
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM [") + taulu
                                                 + QStringLiteral("] WHERE ") + valilla + QStringLiteral(" AND ") + omat
                                                 + QStringLiteral(" AND [Laskuntunniste] NOT IN (SELECT Laskuntunniste "
                                                                  "FROM Laskuotsikot WHERE ")
                                                 + valilla + QStringLiteral(") ORDER BY ValKey([Laskuntunniste])"),
                                             jet::dbOpenSnapshot);
        for (; viesti.isEmpty() && !rs.Eof(); rs.MoveNext()) {
            const vb::Variant numero = rs(0).Value();
            if (tunnisteetonOtsikko(db, numero))
                viesti = fe_TunnisteetonViesti(vb::CStr(numero), QStringLiteral("siirtää"));
            else if (taulu != QLatin1String("Reskontra"))
                viesti = otsikottomatRivit(taulu, numero, QStringLiteral("laskun"));
        }
        rs.Close();
        if (!viesti.isEmpty())
            return viesti;
    }
    const QString lahtevat = QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE ") + valilla
                             + QStringLiteral(" AND ") + omat;
    const QString muodoton = muoto.eiOle();
    if (muodoton.isEmpty())
        return {};
    for (const QString& taulu : LaskunRivitaulut) {
        // An advance payment (state 7, used up 8) is no invoice's row.
        const QString laskunRivi = taulu == QLatin1String("Reskontra")
                                       ? QStringLiteral(" AND (Tila IS NULL OR Tila NOT IN ('7', '8'))")
                                       : QString();
        jet::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT DISTINCT Laskunnumero FROM [") + taulu + QStringLiteral("] WHERE ") + muodoton
                + laskunRivi
                + QStringLiteral(" AND Laskunnumero IN (") + lahtevat + QStringLiteral(") ORDER BY Laskunnumero"),
            jet::dbOpenSnapshot);
        for (; viesti.isEmpty() && !rs.Eof(); rs.MoveNext()) {
            const vb::Variant numero = rs(0).Value();
            if (!tunnisteetonOtsikko(db, numero))
                viesti = fe_TunnisteetonRiviViesti(vb::CStr(numero), taulu, QStringLiteral("siirtää"));
        }
        rs.Close();
        if (!viesti.isEmpty())
            return viesti;
    }
    return {};
}

// The words of an order or delivery-note export.
struct Asiakirjalaji {
    QStringList taulut;
    QString nominatiivi; // "tilaus"
    QString genetiivi;   // "tilauksen"
    QString adessiivi;   // "tilauksella"
};

// What keeps the orders (notes) of a range from going out whole, "" when
// nothing. Their rows join their header by the typed number's text: a
// header without one, or with one another header carries, cannot tell its
// rows from another's, and no repair reaches them; rows under a number no
// header carries would come in joined to nothing.
QString vajaatAsiakirjat(jet::Database& db, const Asiakirjalaji& laji, const QString& valilla)
{
    const QString otsikot = laji.taulut[0];
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskuntunniste FROM [") + otsikot
                                             + QStringLiteral("] WHERE ") + valilla + QStringLiteral(" AND NOT ")
                                             + fe_TunnisteenMuotoEhto(QStringLiteral("[Laskuntunniste]"),
                                                                      Tunnistelaji::Teksti),
                                         jet::dbOpenSnapshot);
    const bool numeroton = !rs.Eof();
    rs.Close();
    if (numeroton)
        return QStringLiteral("Välillä on ") + laji.nominatiivi
               + QStringLiteral(" ilman numeroa, joten sitä ei voi siirtää.");
    QStringList jaetut = fe_JaetutTunnisteet(db, otsikot, QStringLiteral("Laskuntunniste"), valilla).values();
    if (!jaetut.isEmpty()) {
        std::sort(jaetut.begin(), jaetut.end());
        return QStringLiteral("Numero ") + jaetut.front().trimmed() + QStringLiteral(" on usealla ") + laji.adessiivi
               + QStringLiteral(", joten niitä ei voi siirtää.");
    }
    rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskuntunniste FROM [") + laji.taulut[1]
                              + QStringLiteral("] WHERE ") + valilla
                              + QStringLiteral(" AND [Laskuntunniste] NOT IN (SELECT Laskuntunniste FROM [") + otsikot
                              + QStringLiteral("] WHERE ") + valilla + QStringLiteral(") ORDER BY ValKey([Laskuntunniste])"),
                          jet::dbOpenSnapshot);
    const vb::Variant orpo = rs.Eof() ? vb::Variant() : rs(0).Value();
    const bool orpoja = !rs.Eof();
    rs.Close();
    if (orpoja)
        return otsikottomatRivit(laji.taulut[1], orpo, laji.genetiivi);
    return {};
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

bool vieVali(const Asiakirjalaji& laji, const QString& ensimmainen, const QString& viimeinen, const QString& tiedosto)
{
    qint64 ala = 0, yla = 0;
    if (!kokonaisluku(ensimmainen, ala) || !kokonaisluku(viimeinen, yla)) {
        forms::MsgBox(QStringLiteral("Syötä numeroiksi kokonaisluvut."));
        return false;
    }
    if (ala > yla)
        std::swap(ala, yla);
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    const QString este = vajaatAsiakirjat(db, laji, valiEhto(ala, yla));
    db.Close();
    if (!este.isEmpty()) {
        forms::MsgBox(este);
        return false;
    }
    kopioiValiTiedostoon(laji.taulut, ala, yla, tiedosto);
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

// A column of a table: its name, its type and, for a text, its length.
struct Sarake {
    QString nimi;
    int tyyppi = jet::dbText;
    int koko = 255;
};

bool onTeksti(const Sarake& s)
{
    return s.tyyppi == jet::dbText || s.tyyppi == jet::dbMemo;
}

// The tables' rows of the work copy into the billing database, by the
// file's columns, each with the type of its column in the billing database
// (`sarakkeet`). Each value is converted to that type, CDbl or CStr, as the
// check read it (arvovirhe): the same whatever type the file declares for
// its column (a table another tool rebuilt may declare none), where a plain
// copy would let SQLite take a text "12.50" into a number column but stop
// at "12,50", and keep a blob in a text column. Null stays Null.
void lisaaTaulut(jet::Database& db, const QStringList& taulut, const QMap<QString, QList<Sarake>>& sarakkeet)
{
    const QString kopio = jet::sql::quoteText(SiirtoTyokopio());
    for (const QString& t : taulut) {
        QStringList kentat, arvot;
        for (const Sarake& s : sarakkeet.value(t)) {
            kentat << u'[' + s.nimi + u']';
            arvot << (onTeksti(s) ? QStringLiteral("CStr([") : QStringLiteral("CDbl([")) + s.nimi + QStringLiteral("])");
        }
        db.Execute(QStringLiteral("INSERT INTO [") + t + QStringLiteral("] (") + kentat.join(u',')
                   + QStringLiteral(") SELECT ") + arvot.join(u',') + QStringLiteral(" FROM [") + t
                   + QStringLiteral("] IN ") + kopio);
        if (g_tuonninKuuntelija)
            g_tuonninKuuntelija(t);
    }
}

// The billing database's connection, shared with the rest of the
// program, keeps no work copy attached: the next import copies a new one
// over it, and every later write of the billing database would take the
// copy's lock too.
void irrotaTyokopio(jet::Database& db)
{
    db.connection()->detachIdle();
}

struct Lajinimet {
    QStringList taulut;
    QString monikko;    // "tilauksia"
    QString genetiivi;  // "tilausten"
    QString otsikko;
    // The identifier columns the import renumbers, as (table, column).
    QList<std::pair<QString, QString>> siirrettavat;
    // The tables each of whose rows must have its header (the first table)
    // in the file.
    QStringList rivitaulut;
    // A document in a message ("laskun"), and the column that names it:
    // the invoice number, which the import keeps, or an order's or note's
    // identifier, which is its number.
    QString asiakirja;
    QString nimeava;
};

// The name of a column clause of laskutuskanta.h: "[Ale %] DOUBLE" gives "Ale %".
QString sarakkeenNimi(const QString& lauseke)
{
    if (lauseke.startsWith(u'['))
        return lauseke.mid(1, lauseke.indexOf(u']') - 1);
    return lauseke.section(u' ', 0, 0);
}

// The column clauses of a table as the program makes it (laskutuskanta.h,
// tilaustaulut.h).
QStringList ohjelmanLausekkeet(const QString& taulu)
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
    return lausekkeet;
}

QStringList nimet(const QList<Sarake>& sarakkeet)
{
    QStringList tulos;
    for (const Sarake& s : sarakkeet)
        tulos << s.nimi;
    return tulos;
}

// The columns of a table as the program makes it, for a table the billing
// database does not have: the order and note tables until their first
// import makes them. The program's tables hold texts of 255 characters and
// numbers, each of which it holds as money (SuurinRahamaara).
QList<Sarake> ohjelmanSarakkeet(const QString& taulu)
{
    QList<Sarake> sarakkeet;
    for (const QString& l : ohjelmanLausekkeet(taulu)) {
        if (l.endsWith(QLatin1String(" DOUBLE")))
            sarakkeet.append({sarakkeenNimi(l), jet::dbDouble, 8});
        else
            sarakkeet.append({sarakkeenNimi(l), jet::dbText, 255});
    }
    return sarakkeet;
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

// The columns of those of the tables the database has, by the names asked
// for (the engine's names ignore case).
QMap<QString, QList<Sarake>> taulujenSarakkeet(const jet::Database& db, const QStringList& taulut)
{
    QMap<QString, QList<Sarake>> tulos;
    const jet::TableDefs maaritykset = db.TableDefs();
    for (int i = 0; i < maaritykset.Count(); ++i) {
        const jet::TableDef maaritys = maaritykset.Item(i);
        for (const QString& taulu : taulut) {
            if (maaritys.Name().compare(taulu, Qt::CaseInsensitive) != 0)
                continue;
            const jet::Fields kentat = maaritys.Fields();
            QList<Sarake> sarakkeet;
            for (int k = 0; k < kentat.Count(); ++k) {
                const jet::Field kentta = kentat.Item(k);
                sarakkeet.append({kentta.Name(), kentta.Type(), kentta.Size()});
            }
            tulos.insert(taulu, sarakkeet);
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
QString rakennevirhe(const jet::Database& kopio, const QMap<QString, QList<Sarake>>& kannassa, const QString& tiedosto,
                     const Lajinimet& laji, QMap<QString, QStringList>& tuotavat)
{
    const QMap<QString, QList<Sarake>> tiedostossa = taulujenSarakkeet(kopio, laji.taulut);
    if (tiedostossa.isEmpty())
        return QStringLiteral("Tiedosto ") + tiedosto + QStringLiteral(" ei ole ") + laji.genetiivi
               + QStringLiteral(" siirtotiedosto.");
    for (const QString& taulu : laji.taulut) {
        if (!tiedostossa.contains(taulu))
            return QStringLiteral("Siirtotiedostosta ") + tiedosto + QStringLiteral(" puuttuu taulu ") + taulu + u'.';
        const QStringList omat = nimet(tiedostossa.value(taulu));
        tuotavat.insert(taulu, omat);
        const QStringList odotetut = nimet(kannassa.contains(taulu) ? kannassa.value(taulu) : ohjelmanSarakkeet(taulu));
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

// A row whose header the file lacks, "" when none: it would come in
// joined to nothing. A ledger row without a header is an invoice typed
// into the ledger by hand, which has only that row; the ledger row of an
// invoice whose header is missing is refused through its other rows.
QString otsikotonRivi(jet::Database& kopio, const QString& tiedosto, const Lajinimet& laji)
{
    const QString otsikot = laji.taulut.front();
    for (const QString& taulu : laji.rivitaulut) {
        jet::Recordset rs = kopio.OpenRecordset(
            QStringLiteral("SELECT TOP 1 Laskuntunniste FROM [") + taulu
                + QStringLiteral("] WHERE IsNull([Laskuntunniste]) OR [Laskuntunniste] NOT IN (SELECT Laskuntunniste "
                                 "FROM [")
                + otsikot + QStringLiteral("] WHERE NOT IsNull([Laskuntunniste]))"),
            jet::dbOpenSnapshot, jet::dbForwardOnly);
        if (rs.Eof()) {
            rs.Close();
            continue;
        }
        const vb::Variant arvo = rs(0).Value();
        rs.Close();
        const QString rivi = QStringLiteral("Siirtotiedoston ") + tiedosto + QStringLiteral(" taulussa ") + taulu
                             + QStringLiteral(" on rivi, ");
        if (arvo.isNull())
            return rivi + QStringLiteral("jolta puuttuu Laskuntunniste.");
        return rivi + QStringLiteral("jonka Laskuntunnistetta \"") + vb::CStr(arvo) + QStringLiteral("\" ei ole taulussa ")
               + otsikot + u'.';
    }
    return {};
}

// A number as the message shows it: a number's text would show an infinite
// one as 0.
QString naytettava(double luku)
{
    if (!std::isfinite(luku))
        return luku < 0 ? QStringLiteral("-ääretön") : QStringLiteral("ääretön");
    return vb::CStr(luku);
}

// What keeps a value of the file from going into a column of the billing
// database, as the words after "jonka sarake ... on "; "" when it goes in.
// The insert converts every value to its column's type, whatever type the
// file declares for its column (lisaaTaulut), and this reads it the same
// way: a text into a number column as CDbl reads it ("12,50", "12.50",
// "1 234,5"), a number into a text column as its CStr. A text that is no
// number would go in as Null; a number past the money range (1E+308,
// "1,5E300") would stand in a total or a row that its VAT and sums cannot
// follow; a text too long for its column would stop the insert.
QString arvonVika(const vb::Variant& arvo, const Sarake& kohde)
{
    if (arvo.isNull())
        return {};
    if (onTeksti(kohde)) {
        if (kohde.tyyppi == jet::dbMemo || kohde.koko <= 0)
            return {};
        const QString teksti = arvo.isString() ? arvo.toString() : vb::CStr(arvo);
        const qsizetype pituus = teksti.size() > kohde.koko ? teksti.toUcs4().size() : teksti.size();
        if (pituus <= kohde.koko)
            return {};
        return QString::number(pituus) + QStringLiteral(" merkkiä pitkä, ja siihen mahtuu enintään ")
               + QString::number(kohde.koko) + QStringLiteral(" merkkiä.");
    }
    double luku = 0;
    if (!arvo.isString()) {
        luku = arvo.number();
    } else {
        // A number past a Double's reach ("1E+400") is the overflow error.
        bool onLuku = false;
        if (sietaen({6}, [&] { onLuku = vb::parseRegionalNumber(arvo.toString(), luku); }) != 0)
            luku = HUGE_VAL;
        else if (!onLuku)
            return u'"' + arvo.toString() + QStringLiteral("\", joka ei ole luku.");
    }
    if (fe_RahamaaranRajoissa(luku))
        return {};
    return (arvo.isString() ? u'"' + arvo.toString() + u'"' : naytettava(luku)) + QStringLiteral(". ")
           + fe_LiianSuuriRivinLukuTeksti();
}

// A value of the file that a column of the billing database cannot take
// as the insert stores it (arvonVika), "" when none: a value another tool
// wrote into a table it rebuilt without the program's checks, or the
// 1E+308 a database of the same program may hold from before. Named by the
// table, the document and the column. `sarakkeet` are the file's columns
// with the billing database's types.
QString arvovirhe(jet::Database& kopio, const QMap<QString, QList<Sarake>>& sarakkeet, const QString& tiedosto,
                  const Lajinimet& laji)
{
    for (const QString& taulu : laji.taulut) {
        const QList<Sarake> tyypit = sarakkeet.value(taulu);
        QStringList valitut;
        qsizetype tunniste = -1, nimeava = -1;
        for (const Sarake& s : tyypit) {
            if (s.nimi.compare(QLatin1String("Laskuntunniste"), Qt::CaseInsensitive) == 0)
                tunniste = valitut.size();
            if (s.nimi.compare(laji.nimeava, Qt::CaseInsensitive) == 0)
                nimeava = valitut.size();
            valitut << u'[' + s.nimi + u']';
        }
        if (valitut.isEmpty())
            continue;
        jet::Recordset rs = kopio.OpenRecordset(QStringLiteral("SELECT ") + valitut.join(u',') + QStringLiteral(" FROM [")
                                                    + taulu + u']',
                                                jet::dbOpenSnapshot, jet::dbForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            for (qsizetype i = 0; i < tyypit.size(); ++i) {
                const QString vika = arvonVika(rs(int(i)).Value(), tyypit[i]);
                if (vika.isEmpty())
                    continue;
                // The document by its number, else its identifier, never by
                // the value refused.
                QString nimi;
                for (const qsizetype n : {nimeava, tunniste}) {
                    if (n < 0 || n == i || !nimi.isEmpty())
                        continue;
                    const vb::Variant v = rs(int(n)).Value();
                    nimi = v.isNull() ? QString() : vb::Trim(vb::CStr(v));
                }
                rs.Close();
                return QStringLiteral("Siirtotiedoston ") + tiedosto + QStringLiteral(" taulussa ") + taulu
                       + QStringLiteral(" on ") + laji.asiakirja + (nimi.isEmpty() ? QString() : u' ' + nimi)
                       + QStringLiteral(" rivi, jonka sarake ") + tyypit[i].nimi + QStringLiteral(" on ") + vika;
            }
        }
        rs.Close();
    }
    return {};
}

// The import's copy of the file, opened and checked against the billing
// database (which is only read), then `lue` run on it: false, with the copy
// closed and the user told, when the file is no transfer file of the kind
// or an identifier it renumbers is missing or no number, or a value no
// column of the billing database can take. `tuotavat` gets the file's
// columns of each table with the billing database's types, which the
// insert names.
// A damaged page that `lue` meets refuses the file as well.
bool avaaSiirtotiedosto(const QString& tiedosto, const Lajinimet& laji, jet::Database& kopio,
                        QMap<QString, QList<Sarake>>& tuotavat, const std::function<void()>& lue)
{
    // Outside the watch below: an error of the billing database is its own.
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    const QMap<QString, QList<Sarake>> kannassa = taulujenSarakkeet(db, laji.taulut);
    db.Close();
    QMap<QString, QList<Sarake>> kohteet = kannassa;
    for (const QString& taulu : laji.taulut) {
        if (!kohteet.contains(taulu))
            kohteet.insert(taulu, ohjelmanSarakkeet(taulu));
    }

    vb::FileCopy(tiedosto, SiirtoTyokopio());
    QString virhe;
    const int vika = sietaen({3049, 3051}, [&] {
        kopio = jet::OpenDatabase(SiirtoTyokopio());
        QMap<QString, QStringList> tiedostossa;
        virhe = rakennevirhe(kopio, kannassa, tiedosto, laji, tiedostossa);
        for (auto t = tiedostossa.cbegin(); t != tiedostossa.cend(); ++t) {
            const QList<Sarake> kohde = kohteet.value(t.key());
            QList<Sarake>& omat = tuotavat[t.key()];
            for (const QString& s : t.value()) {
                const auto k = std::find_if(kohde.begin(), kohde.end(), [&](const Sarake& x) {
                    return x.nimi.compare(s, Qt::CaseInsensitive) == 0;
                });
                omat.append(k == kohde.end() ? Sarake{s} : Sarake{s, k->tyyppi, k->koko});
            }
        }
        if (virhe.isEmpty())
            virhe = tunnistevirhe(kopio, tiedosto, laji);
        if (virhe.isEmpty())
            virhe = otsikotonRivi(kopio, tiedosto, laji);
        if (virhe.isEmpty())
            virhe = arvovirhe(kopio, tuotavat, tiedosto, laji);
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
    QMap<QString, QList<Sarake>> sarakkeet;
    if (!avaaSiirtotiedosto(tiedosto, laji, kopio, sarakkeet,
                            [&] { alin = pienin(kopio, laji.taulut, QStringLiteral("Laskuntunniste")); }))
        return false;
    kopio.Close();
    if (!alin) {
        eiTuotavaa(tiedosto, laji.monikko);
        return false;
    }
    const double ala = *alin;
    // Either table missing is made: the file may hold the header table
    // alone.
    if (!fe_OnkoTaulu(LaskutusTietokannanPolku, laji.taulut[0])
        || !fe_OnkoTaulu(LaskutusTietokannanPolku, laji.taulut[1])) {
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
    lisaaTaulut(db, laji.taulut, sarakkeet);
    tx.Commit();
    irrotaTyokopio(db);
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
    if (ala > yla)
        std::swap(ala, yla);
    QStringList ohitetut;
    QString omat, este;
    if (loytyi) {
        const Tunnistemuoto muoto(db);
        omat = omatTunnisteet(db, muoto, valiEhto(ala, yla), ohitetut);
        este = vajaatLaskut(db, muoto, valiEhto(ala, yla), omat);
    }
    db.Close();
    if (!loytyi)
        return false;
    if (!este.isEmpty()) {
        forms::MsgBox(este);
        return false;
    }
    kopioiValiTiedostoon(LaskuTaulut, ala, yla, tiedosto, omat);
    if (!ohitetut.isEmpty())
        forms::MsgBox(fe_OhitetutLaskutViesti(ohitetut, QStringLiteral("siirretty")));
    return true;
}

bool VieTilauksetSiirtotiedostoon(const QString& ensimmainen, const QString& viimeinen, const QString& tiedosto)
{
    return vieVali({TilausTaulut, QStringLiteral("tilaus"), QStringLiteral("tilauksen"), QStringLiteral("tilauksella")},
                   ensimmainen, viimeinen, tiedosto);
}

bool VieLahetteetSiirtotiedostoon(const QString& ensimmainen, const QString& viimeinen, const QString& tiedosto)
{
    return vieVali({LaheteTaulut, QStringLiteral("lähete"), QStringLiteral("lähetteen"), QStringLiteral("lähetteellä")},
                   ensimmainen, viimeinen, tiedosto);
}

bool TuoLaskutSiirtotiedostosta(const QString& tiedosto)
{
    const QString tunniste = QStringLiteral("Laskuntunniste");
    const QString reskontratunniste = QStringLiteral("Reskontratunniste");
    const QStringList reskontra = {QStringLiteral("Reskontra")};
    jet::Database kopio;
    std::optional<double> ala, reskontraAla;
    Lajinimet laji{LaskuTaulut,
                   QStringLiteral("laskuja"),
                   QStringLiteral("laskujen"),
                   {},
                   {},
                   {QStringLiteral("Tuoterivit"), QStringLiteral("ALV-erittely")},
                   QStringLiteral("laskun"),
                   QStringLiteral("Laskunnumero")};
    for (const QString& t : LaskuTaulut)
        laji.siirrettavat.append({t, tunniste});
    laji.siirrettavat.append({reskontra.front(), reskontratunniste});
    QMap<QString, QList<Sarake>> sarakkeet;
    if (!avaaSiirtotiedosto(tiedosto, laji, kopio, sarakkeet,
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
    lisaaTaulut(db, LaskuTaulut, sarakkeet);
    tx.Commit();
    irrotaTyokopio(db);
    db.Close();
    return true;
}

bool TuoTilauksetSiirtotiedostosta(const QString& tiedosto)
{
    return tuoNumeroittain({TilausTaulut, QStringLiteral("tilauksia"), QStringLiteral("tilausten"),
                            QStringLiteral("Tilausten tuonti siirtotiedostosta"), {}, {TilausTaulut[1]},
                            QStringLiteral("tilauksen"), QStringLiteral("Laskuntunniste")},
                           tiedosto);
}

bool TuoLahetteetSiirtotiedostosta(const QString& tiedosto)
{
    return tuoNumeroittain({LaheteTaulut, QStringLiteral("lähetteitä"), QStringLiteral("lähetteiden"),
                            QStringLiteral("Lähetteiden tuonti siirtotiedostosta"), {}, {LaheteTaulut[1]},
                            QStringLiteral("lähetteen"), QStringLiteral("Laskuntunniste")},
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
