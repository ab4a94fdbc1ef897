/*
 * Builds customer and product card files from column lists and turns old customer files into the
 * current layout by filling a new file and renaming it over the old one. Company entry reaches
 * AvaaKortistotNyt through a hook: the upgrade runs first and the indexes follow, so that they
 * land in the file that stays. KortistoTila chooses the mode, and LuoUusiTietokantaNyt relies on
 * AsetaSanatNyt having set KortistonPerustaulu to match it. The free-number routines take the
 * largest number in a key column and add one.
 */
#include "registers/cardfiles/kortistot.h"

#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/jet/writehold.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "registers/cardfiles/kentannimet.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/system/tyolukko.h"
#include "shell/settings/perustiedot.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace kolvek {

namespace {

// Each is both the mode word compared with KortistoTila and the text given to KortistoSana.
const QString Asiakas = QStringLiteral("asiakas");
const QString Tuote = QStringLiteral("tuote");

// The work file of the upgrade, beside the card file it replaces.
const QString PaivityksenTyotiedosto = QStringLiteral("~liskent.tmp");
// How long company entry waits for another program's upgrade of a card file.
constexpr int PaivityksenOdotus = 60000;

// Empty until a listener is set, and calling an empty std::function throws, so it is tested before
// the call.
std::function<void(const QString&)> g_paivityksenKuuntelija;

// Shared by new customer files and the upgrade; the upgrade copies the old terms with SELECT *, so
// these two columns must go on fitting the old table.
QString maksuehtojenLuontilause()
{
    return QStringLiteral("CREATE TABLE [Maksuehdot] (Koodi TEXT (255),Teksti TEXT (255))");
}

// One above the largest value, "" when there is none.
QString seuraava(const vb::Variant& suurin)
{
    // Max over no rows is Null, which is how an empty key column shows here.
    if (suurin.isNull())
        return {};
    // Counted as a Double without rounding: 1041 gives "1042", and a largest key of 12.5 leads to
    // 13.5.
    return vb::CStr(vb::CDbl(suurin) + 1);
}

vb::Variant suurinArvo(jet::Database db, const QString& lause)
{
    // An aggregate without GROUP BY gives one row even when no record matches, so the field is
    // read without testing Eof.
    jet::Recordset rs = db.OpenRecordset(lause, jet::dbOpenSnapshot);
    const vb::Variant arvo = rs.Fields().Item(0).Value();
    rs.Close();
    return arvo;
}

// Whether the open card file is of the old layout: 13 columns of
// Asiakkaat, the last Koodirivi. A file without Asiakkaat is not.
bool vanhaaMallia(const jet::Database& db)
{
    jet::TableDef asiakkaat;
    if (!nielaise("a file without Asiakkaat is not a customer card file",
                  [&] { asiakkaat = db.TableDefs().Item(QStringLiteral("Asiakkaat")); }))
        return false;
    const jet::Fields kentat = asiakkaat.Fields();
    // Positions count from 0, so 12 is the thirteenth column. Koodirivi stands there in the
    // 46-column layout too: the count tells the layouts apart, and the name rules out some other
    // table of 13 columns. The count is tested first, so Item(12) is asked for only when it
    // exists.
    return kentat.Count() == 13 && kentat.Item(12).Name() == QLatin1String("Koodirivi");
}

// A 13-column Asiakkaat ending in Koodirivi becomes the 46-column layout;
// any other file is left alone, as is one that cannot be opened or has no
// Asiakkaat.
void paivitaKortisto(const QString& polku)
{
    const QString tiedosto = vb::resolvePath(polku);
    if (!QFileInfo(tiedosto).isFile() || jet::IsDatabaseOpen(tiedosto))
        return;
    // The first look takes neither the work file's lock nor the write hold, so a file that needs
    // no upgrade is passed without waiting for another program. The connection closes as the
    // lambda returns, and a yes is only provisional until the second look under the hold.
    const auto vanha = [&] {
        jet::Database db;
        TietokannanSulkija sulkija(db);
        return nielaise("a file that cannot be opened is not a card file to upgrade",
                        [&] { db = jet::OpenDatabase(tiedosto, true, true); })
               && vanhaaMallia(db);
    };
    if (!vanha())
        return;
    const QString tyo = vb::folderPart(tiedosto) + PaivityksenTyotiedosto;
    // Met only by a card file that itself bears the work file's name: one path cannot stand for
    // both the lock and the card file.
    if (tyo == tiedosto)
        return;
    // The work file is one program's at a time: two workstations entering
    // the company at once upgrade its card files through the same one.
    // Whoever comes second waits, and finds the file upgraded.
    const std::unique_ptr<vb::LockFile> tyolukko =
        fe_OdotaTyotiedostoa(tyo, PaivityksenOdotus, QStringLiteral("tiedoston ") + QFileInfo(tiedosto).fileName());
    // Without the lock the file stays as it is, and the caller's loop goes on to the next card
    // file.
    if (!tyolukko)
        return;
    // Its write lock too, until the new file is in place: a card another
    // program stored into the old file meanwhile would be lost with it (a
    // read keeps no writer out). Its write waits, then meets the new file.
    std::optional<jet::WriteHold> pito;
    // The hold is made inside the lambda but lives in the optional outside it, so it lasts until
    // this function returns, past the rename.
    if (!nielaise("a card file another program is writing is upgraded at a later opening",
                  [&] { pito.emplace(tiedosto); }))
        return;
    // Read on a connection of its own, held until the new file is in place.
    jet::Database lukko;
    // Declared after the lock and the hold and so destroyed before them: the connection closes
    // first, then the write hold goes, and the work file's lock goes last.
    TietokannanSulkija sulkija(lukko);
    if (!nielaise("a file that cannot be opened is not a card file to upgrade",
                  [&] { lukko = jet::OpenDatabase(tiedosto, true, true); }))
        return;
    // Looked at again under the hold: the program waited for may have
    // upgraded it.
    if (!vanhaaMallia(lukko))
        return;
    // An old card file may lack Maksuehdot. The new file gets the table either way, and it stays
    // empty when there is nothing to copy.
    const bool maksuehdot = fe_OnkoTauluAvatussa(lukko, QStringLiteral("Maksuehdot"));
    // Counted under the write hold, so no row can come in between the count and the copy;
    // se_KorvaaKortistoUudella refuses a new file whose counts differ. A table the old file lacks
    // is left out: 120 customers and no Maksuehdot give the single pair Asiakkaat, 120.
    const QList<QPair<QString, qint64>> maarat = fe_TaulujenRivimaarat(lukko, {QStringLiteral("Asiakkaat"),
                                                                             QStringLiteral("Maksuehdot")});

    // One left here is nobody's: its program has ended. The new one is
    // under a name of the program's own: whatever stands at the lock's
    // name is neither written nor in the way.
    const QString pohja = vb::folderPart(tiedosto) + QStringLiteral("liskent");
    vb::removeLeftWorkFiles(pohja);
    const QString uusi = vb::ownWorkFileName(pohja);
    // The old card file is only read until the rename at the end of the first part, so an error
    // before that leaves it whole. The second part removes what still stands under the work name;
    // after a successful rename nothing does.
    siivoten(
        [&] {
            // The path goes into the IN clauses as an SQL text, so it is quoted once for both
            // copies.
            const QString lahde = jet::sql::quoteText(tiedosto);
            jet::Database db = jet::CreateDatabase(uusi, JetKieliasetus);
            TietokannanSulkija tyonSulkija(db);
            db.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
            // No columns are named, so the 13 old ones must find their places among the 46, and
            // the other 33 get no value. Renaming or moving one of the leading columns in
            // AsiakkaatSarakkeet() would upset this copy.
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat SELECT * FROM Asiakkaat IN ") + lahde);
            db.Execute(maksuehtojenLuontilause());
            if (maksuehdot)
                db.Execute(QStringLiteral("INSERT INTO Maksuehdot SELECT * FROM Maksuehdot IN ") + lahde);
            // Closed by hand because se_KorvaaKortistoUudella opens the file anew for its check
            // and then renames it; tyonSulkija is there for the ways out by an error.
            db.Close();
            // Runs with the new file closed and the lock and the write hold still kept; an error
            // thrown by the listener stops the replacement.
            if (g_paivityksenKuuntelija)
                g_paivityksenKuuntelija(tiedosto);
            se_KorvaaKortistoUudella(uusi, tiedosto, maarat);
        },
        [&] { QFile::remove(uusi); });
}

// A card file named in the basic settings lies in the company folder
// unless a folder is given.
QString yrityksenTiedosto(QString nimi)
{
    // Either separator counts as a folder: kortisto.zoc gets YritysKansio before it,
    // data/kortisto.zoc stays as given. Nothing is put between the two, so YritysKansio must end
    // in a separator. An empty setting yields the folder itself, which the isFile tests of the
    // upgrade and the indexing turn away.
    if (!nimi.contains(u'\\') && !nimi.contains(u'/'))
        nimi = YritysKansio + nimi;
    return nimi;
}

// The customer card files of the company: that of the basic setting
// ASIAKKAAT, then every *.zoc of the company folder.
QStringList asiakaskortistot()
{
    const QString ensimmainen = yrityksenTiedosto(Perustieto(QStringLiteral("ASIAKKAAT")));
    QStringList kortistot{ensimmainen};
    // The pattern starts the search, and an empty argument asks for the next match until an empty
    // name ends it. The list is complete before the first upgrade, so work files and renames do
    // not disturb the search.
    for (QString nimi = fe_dir(YritysKansio + QStringLiteral("*.zoc")); !nimi.isEmpty(); nimi = fe_dir(QString())) {
        // Compared as exact text. If the setting spells the same path otherwise, the file is
        // listed twice, and the second pass finds it already upgraded.
        if (YritysKansio + nimi != ensimmainen)
            kortistot.append(YritysKansio + nimi);
    }
    return kortistot;
}

} // namespace

// The order is part of the layout. The renaming dialog knows the free columns by position, 18-22
// being Yhteyshenkilö1 to Käyntiosoite and 27-45 Perus to Muistio5, and vanhaaMallia looks at
// position 12; a column put in between would shift them.
const QList<KortistonSarake>& AsiakkaatSarakkeet()
{
    static const QList<KortistonSarake> sarakkeet = {
        {"Nimi", jet::dbText},
        {"Lisänimi", jet::dbText},
        {"Osoite", jet::dbText},
        {"Paikka", jet::dbText},
        {"Puhelin", jet::dbText},
        {"Numero", jet::dbText},
        {"Maksuehto", jet::dbText},
        {"Alennus", jet::dbDouble},
        {"Ostanut kpl", jet::dbDouble},
        {"Ostanut mk", jet::dbDouble},
        {"Laskutusosoite", jet::dbText},
        {"Toimitusosoite", jet::dbText},
        {"Koodirivi", jet::dbText},
        {"Sähköposti", jet::dbText},
        {"Matkapuhelin", jet::dbText},
        {"Voip", jet::dbText},
        {"Fax", jet::dbText},
        {"Kotisivut", jet::dbText},
        {"Yhteyshenkilö1", jet::dbText},
        {"Lisätieto1", jet::dbText},
        {"Yhteyshenkilö2", jet::dbText},
        {"Lisätieto2", jet::dbText},
        {"Käyntiosoite", jet::dbText},
        {"Y-tunnus", jet::dbText},
        {"Tilinumero", jet::dbText},
        {"Verkkolaskuosoite", jet::dbText},
        {"Maa", jet::dbText},
        {"Perus", jet::dbText},
        {"Yksiköt", jet::dbText},
        {"Ryhmä", jet::dbText},
        {"Osasto", jet::dbText},
        {"Selite1", jet::dbText},
        {"Selite2", jet::dbText},
        {"Selite3", jet::dbText},
        {"Selite4", jet::dbText},
        {"Selite5", jet::dbText},
        {"Selite6", jet::dbText},
        {"Selite7", jet::dbText},
        {"Selite8", jet::dbText},
        {"Selite9", jet::dbText},
        {"Selite10", jet::dbText},
        {"Muistio1", jet::dbMemo},
        {"Muistio2", jet::dbMemo},
        {"Muistio3", jet::dbMemo},
        {"Muistio4", jet::dbMemo},
        {"Muistio5", jet::dbMemo},
    };
    return sarakkeet;
}

// The names are used elsewhere as plain text: Tuotenumero by the index list and VapaaTuotenumero,
// the price and quantity columns by the limits in tuotehinnat.cpp. A name changed here must be
// changed there too.
const QList<KortistonSarake>& TuotteetSarakkeet()
{
    static const QList<KortistonSarake> sarakkeet = {
        {"Tuotenumero", jet::dbText},
        {"Tuoteryhmä", jet::dbText},
        {"Nimike", jet::dbText},
        {"Nimike2", jet::dbText},
        {"Yksikkö", jet::dbText},
        {"Ostohinta", jet::dbDouble},
        {"Myyntihinta", jet::dbDouble},
        {"Myyntihinta2", jet::dbDouble},
        {"Myyntihinta3", jet::dbDouble},
        {"ALVkoodi", jet::dbDouble},
        {"Koodirivi", jet::dbText},
        {"Myyty kpl", jet::dbDouble},
        {"Myyty mk", jet::dbDouble},
        {"Ostettu kpl", jet::dbDouble},
        {"Ostettu mk", jet::dbDouble},
        {"Varastossa kpl", jet::dbDouble},
        {"Tilauspiste kpl", jet::dbDouble},
        {"Toimittaja", jet::dbText},
        {"Tilausnumero", jet::dbText},
        {"Tulossa kpl", jet::dbDouble},
        {"Menossa kpl", jet::dbDouble},
        {"Laskuttamatta kpl", jet::dbDouble},
        {"Rinnakkaistuote", jet::dbText},
        {"Hyllypaikka", jet::dbText},
        {"Tiliöintikoodi", jet::dbText},
    };
    return sarakkeet;
}

// The order matters: an empty Maksuehto on a card means the first term of the table, so "14 vrk
// netto" is what a new card file gives by default.
const QList<QPair<QString, QString>>& OletusMaksuehdot()
{
    static const QList<QPair<QString, QString>> ehdot = {
        {QStringLiteral("1"), QStringLiteral("14 vrk netto")},
        {QStringLiteral("2"), QStringLiteral("7 vrk netto")},
        {QStringLiteral("3"), QStringLiteral("30 vrk netto")},
        {QStringLiteral("4"), QStringLiteral("7 vrk -2%, 14 vrk netto")},
    };
    return ehdot;
}

// Nimi as text and Ostanut mk as a double give "(Nimi TEXT (255),[Ostanut mk] DOUBLE)". The
// closing parenthesis comes with the last column, so the list must not be empty.
QString fe_KortistonLuontilause(const QString& taulu, const QList<KortistonSarake>& sarakkeet)
{
    QString lause = QStringLiteral("CREATE TABLE [") + taulu + QStringLiteral("] (");
    for (int i = 0; i < sarakkeet.size(); ++i) {
        QString nimi = QString::fromUtf8(sarakkeet[i].nimi);
        // A bare name may hold neither a blank nor a hyphen in Jet SQL, hence [Ostanut kpl] and
        // [Y-tunnus]. A new column with some other special character needs its own case here.
        if (nimi.contains(u' ') || nimi.contains(u'-'))
            nimi = u'[' + nimi + u']';
        // Any type but dbDouble and dbMemo ends up as TEXT (255).
        const char* tyyppi = sarakkeet[i].tyyppi == jet::dbDouble ? "DOUBLE"
                             : sarakkeet[i].tyyppi == jet::dbMemo ? "MEMO"
                                                                  : "TEXT (255)";
        lause += nimi + u' ' + QLatin1String(tyyppi) + (i + 1 < sarakkeet.size() ? u',' : u')');
    }
    return lause;
}

// Names both tables although a card file holds one of them; the same list is given to AddIndexes
// for either kind.
QList<jet::sql::LookupIndex> fe_KortistonIndeksit()
{
    return {{QStringLiteral("Asiakkaat"), {QStringLiteral("Numero")}, false},
            {QStringLiteral("Tuotteet"), {QStringLiteral("Tuotenumero")}, false}};
}

void se_LisaaKortistonIndeksit(const QString& polku)
{
    const QString tiedosto = vb::resolvePath(polku);
    if (!QFileInfo(tiedosto).isFile())
        return;
    nielaise("an index only speeds up look-ups; the next opening tries again", [&] {
        jet::Database db = jet::OpenDatabase(tiedosto);
        TietokannanSulkija sulkija(db);
        db.AddIndexes(fe_KortistonIndeksit());
    });
}

// In the mode "pika" KortistoSana is emptied and KortistoPaate is a pattern, not a single file
// ending.
void AsetaSanatNyt()
{
    if (KortistoTila == Asiakas) {
        KortistoSana = Asiakas;
        KortistonPerustaulu = QStringLiteral("Asiakkaat");
        KortistoPaate = QStringLiteral("zoc");
    } else if (KortistoTila == Tuote) {
        KortistoSana = Tuote;
        KortistonPerustaulu = QStringLiteral("Tuotteet");
        KortistoPaate = QStringLiteral("zup");
    } else if (KortistoTila == QLatin1String("pika")) {
        KortistoSana.clear();
        KortistonPerustaulu = QStringLiteral("Laskuotsikot");
        KortistoPaate = QStringLiteral("z*");
    }
}

void LuoUusiTietokantaNyt(const QString& polku)
{
    suojattu(0, "KoAstuote", "LuoUusiTietokanta", OsoitinPalautetaan, [&] {
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        // Set first, since the statements below take the table's name from it. Only the customer
        // and product modes create a table, and the recordset opened at the end needs one.
        KortistoLahdetaulu = KortistonPerustaulu;
        if (KortistoTila == Asiakas) {
            db.Execute(fe_KortistonLuontilause(KortistoLahdetaulu, AsiakkaatSarakkeet()));
            db.Execute(fe_KortistonLuontilause(QStringLiteral("zzRajattu"), AsiakkaatSarakkeet()));
            db.Execute(maksuehtojenLuontilause());
            jet::Recordset ehdot = db.OpenRecordset(QStringLiteral("Maksuehdot"), jet::dbOpenDynaset);
            // Stored in list order, so that code "1" becomes the first term; Update is what writes
            // the row begun by AddNew.
            for (const auto& [koodi, teksti] : OletusMaksuehdot()) {
                ehdot.AddNew();
                ehdot(QStringLiteral("Koodi")) = vb::Variant(koodi);
                ehdot(QStringLiteral("Teksti")) = vb::Variant(teksti);
                ehdot.Update();
            }
            ehdot.Close();
        } else if (KortistoTila == Tuote) {
            db.Execute(fe_KortistonLuontilause(KortistoLahdetaulu, TuotteetSarakkeet()));
            db.Execute(fe_KortistonLuontilause(QStringLiteral("zzRajattu"), TuotteetSarakkeet()));
        }
        db.AddIndexes(fe_KortistonIndeksit());
        jet::Recordset rs = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
        // Going to the last row and back makes a dynaset count its rows in full. With no rows
        // either move would be an error, hence the test.
        if (!rs.Eof()) {
            rs.MoveLast();
            rs.MoveFirst();
        }
        // The recordset outlives this routine, so the database is not closed here: closing it
        // would close KortistoRs as well.
        KortistoRs = rs;
    });
}

// Keys are compared as numbers, not as text: "7", "1041" and "A12" count as 7, 1041 and 0 and give
// "1042", whereas as text "7" would be the largest.
QString VapaaNumero(const QString& tietokanta, const QString& taulu, const QString& kentta)
{
    const QString k = u'[' + kentta + u']';
    jet::Database db = jet::OpenDatabase(tietokanta);
    // Null and empty keys are left out before Val sees them. The column is bracketed but the table
    // is not, so a table name with a blank must come in brackets.
    const QString lause = QStringLiteral("SELECT Max(Val(") + k + QStringLiteral(")) FROM ") + taulu
                          + QStringLiteral(" WHERE ((NOT ISNULL(") + k + QStringLiteral(")) AND ") + k
                          + QStringLiteral(" <> '')");
    const QString numero = seuraava(suurinArvo(db, lause));
    // The starting number is only for a column with no filled key; keys without a leading digit
    // count as 0 and lead to "1".
    return numero.isEmpty() ? QStringLiteral("1001") : numero;
}

// Gaps are not filled: products 1000, 1001 and 1005 give "1006".
QString VapaaTuotenumero()
{
    return arvoSuojattu(0, "KoTiedosto", "VapaaTuotenumero", OsoitinPalautetaan, QString(), [&] {
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        const QString numero = seuraava(suurinArvo(db, QStringLiteral("SELECT Max(Val([Tuotenumero])) FROM Tuotteet")));
        return numero.isEmpty() ? QStringLiteral("1000") : numero;
    });
}

void LisaaKentatAsiakaskortistoihinNyt()
{
    // The guard is around the whole loop: an error that leaves paivitaKortisto ends it, and the
    // remaining card files wait for the next company entry.
    suojattu(0, "KoMuokkaa", "LisaaKentatAsiakaskortistoihin", OsoitinPalautetaan, [] {
        for (const QString& polku : asiakaskortistot())
            paivitaKortisto(polku);
    });
}

void AvaaKortistotNyt()
{
    // Must come before the indexes, because the upgrade builds its new file without them.
    LisaaKentatAsiakaskortistoihinNyt();
    nielaise("an index only speeds up look-ups; the next entry tries again", [] {
        QStringList kortistot = asiakaskortistot();
        kortistot.append(yrityksenTiedosto(Perustieto(QStringLiteral("TUOTTEET"))));
        for (const QString& polku : std::as_const(kortistot))
            se_LisaaKortistonIndeksit(polku);
    });
}

void se_AsetaKortistonPaivityksenKuuntelija(std::function<void(const QString&)> kuuntelija)
{
    // An empty function takes the listener away again.
    g_paivityksenKuuntelija = std::move(kuuntelija);
}

// Must run before the four hooks are first used, since it is what ties them to these routines.
void se_KytkeKortistotiedostot()
{
    AsetaSanat.aseta([](const QString& tila) {
        KortistoTila = tila;
        AsetaSanatNyt();
    });
    LuoUusiTietokanta.aseta(LuoUusiTietokantaNyt);
    LisaaKentatAsiakaskortistoihin.aseta(AvaaKortistotNyt);
    NimeaAsiakaskortistonKentat.aseta(NimeaAsiakaskortistonKentatNyt);
}

} // namespace kolvek
