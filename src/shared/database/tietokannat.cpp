#include "shared/database/tietokannat.h"
#include "shared/database/tyokannanpaikka.h"

#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/inplace.h"
#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/filereader.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/kaynnistyskerta.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/system/tyolukko.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>

namespace kolvek {

namespace {

std::function<void(const QString&)> g_korjauksenVaiheet;

QString hakasuluissa(const QString& nimi)
{
    return QLatin1Char('[') + nimi + QLatin1Char(']');
}

// Closes the database when the routine leaves, however it leaves.
class Sulkija {
public:
    explicit Sulkija(jet::Database& db) : m_db(db) {}
    ~Sulkija()
    {
        nielaise("a destructor must not throw: the routine's own outcome stands", [this] {
            if (!m_db.isNothing())
                m_db.Close();
        });
    }
    Sulkija(const Sulkija&) = delete;
    Sulkija& operator=(const Sulkija&) = delete;

private:
    jet::Database& m_db;
};

bool onkoTaulu(const jet::Database& db, const QString& taulu)
{
    const jet::TableDefs taulut = db.TableDefs();
    for (int i = 0; i < taulut.Count(); ++i) {
        if (taulut.Item(i).Name() == taulu)
            return true;
    }
    return false;
}

QString sarakeTyyppi(int tyyppi)
{
    switch (tyyppi) {
    case jet::dbInteger: return QStringLiteral("SHORT");
    case jet::dbLong: return QStringLiteral("LONG");
    case jet::dbDouble: return QStringLiteral("DOUBLE");
    case jet::dbDate: return QStringLiteral("DATETIME");
    case jet::dbText: return QStringLiteral("TEXT (255)");
    case jet::dbMemo: return QStringLiteral("MEMO");
    default: return {};
    }
}

void kopioiRsTauluksi(const jet::Recordset& lahde, const QString& tietokanta, const QString& taulu)
{
    // A handle: the caller's set moves with this one.
    jet::Recordset rs = lahde;
    jet::Database db = jet::OpenDatabase(tietokanta);
    Sulkija sulkija(db);
    jet::Transaction tapahtuma(db);

    if (onkoTaulu(db, taulu))
        db.Execute(QStringLiteral("DROP TABLE ") + hakasuluissa(taulu));

    const jet::Fields kentat = rs.Fields();
    QStringList nimet;
    QString luonti = QStringLiteral("CREATE TABLE ") + hakasuluissa(taulu) + QStringLiteral(" (");
    for (int i = 0; i < kentat.Count(); ++i) {
        const jet::Field k = kentat.Item(i);
        const QString tyyppi = sarakeTyyppi(k.Type());
        if (tyyppi.isEmpty())
            continue;
        luonti += hakasuluissa(k.Name()) + QLatin1Char(' ') + tyyppi + QLatin1Char(',');
        nimet << k.Name();
    }
    if (luonti.endsWith(QLatin1Char(',')))
        luonti.chop(1);
    luonti += QLatin1Char(')');
    db.Execute(luonti);

    jet::Recordset uusi = db.OpenRecordset(taulu, jet::dbOpenDynaset);
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        while (!rs.Eof()) {
            uusi.AddNew();
            for (const QString& nimi : std::as_const(nimet))
                uusi(nimi) = rs(nimi).Value();
            uusi.Update();
            rs.MoveNext();
        }
    }
    uusi.Close();
    tapahtuma.Commit();
}

// The rebuild, read through the open source when one is given; False after
// a report when it failed.
bool pelasta(const QString& lahde, const QString& kohde, const jet::Database* auki = nullptr)
{
    return arvoSuojattu(2049, "euro", "se_PelastaTietokanta", OsoitinPalautetaan, false, [&] {
        forms::setMousePointer(forms::vbHourglass);
        if (fe_OnkoTiedosto(kohde))
            vb::Kill(kohde);

        jet::Database oma;
        Sulkija lsulkija(oma);
        if (!auki)
            oma = jet::OpenDatabase(lahde);
        jet::Database ldb = auki ? *auki : oma;   // a handle: only ours is closed
        jet::Database kdb = jet::CreateDatabase(kohde, JetKieliasetus);
        Sulkija ksulkija(kdb);

        QStringList taulut;
        const jet::TableDefs lahteet = ldb.TableDefs();
        for (int i = 0; i < lahteet.Count(); ++i) {
            const jet::TableDef lt = lahteet.Item(i);
            const QString nimi = lt.Name();
            if (nimi.startsWith(QLatin1String("MSys")) || nimi.startsWith(QLatin1String("zz")))
                continue;
            jet::TableDef uusi = kdb.CreateTableDef(nimi);
            const jet::Fields kentat = lt.Fields();
            for (int j = 0; j < kentat.Count(); ++j) {
                const jet::Field k = kentat.Item(j);
                const int tyyppi = k.Type();
                // The text size is given too: a rebuild must not cut texts.
                jet::Field nk = uusi.CreateField(k.Name(), tyyppi, tyyppi == jet::dbText ? k.Size() : 0);
                nk.setAttributes(k.Attributes());
                if (tyyppi == jet::dbText || tyyppi == jet::dbMemo)
                    nk.setAllowZeroLength(true);
                uusi.Fields().Append(nk);
            }
            kdb.TableDefs().Append(uusi);
            taulut << nimi;
        }

        forms::DoEvents();

        for (const QString& nimi : std::as_const(taulut)) {
            jet::Recordset lrs = ldb.OpenRecordset(nimi, jet::dbOpenSnapshot);
            const jet::Fields kentat = lrs.Fields();
            QStringList sarakkeet, paikat;
            for (int j = 0; j < kentat.Count(); ++j) {
                sarakkeet << hakasuluissa(kentat.Item(j).Name());
                paikat << QStringLiteral("?");
            }
            // Rows go in through INSERT so that counter fields keep their
            // values, which other tables may refer to.
            const QString lisays = QStringLiteral("INSERT INTO ") + hakasuluissa(nimi) + QStringLiteral(" (")
                                   + sarakkeet.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                                   + paikat.join(QLatin1Char(',')) + QLatin1Char(')');
            jet::Transaction tapahtuma(kdb);
            // A row the engine reports deleted ends this table's copy.
            sietaen({3167}, [&] {
                if (!lrs.Eof()) {
                    lrs.MoveFirst();
                    QList<vb::Variant> arvot;
                    while (!lrs.Eof()) {
                        arvot.clear();
                        for (int j = 0; j < kentat.Count(); ++j)
                            arvot << kentat.Item(j).Value();
                        kdb.Execute(lisays, arvot, jet::dbFailOnError);
                        lrs.MoveNext();
                    }
                }
            });
            tapahtuma.Commit();
            lrs.Close();
        }
        forms::setMousePointer(forms::vbDefault);
        return true;
    });
}

// Puts the finished new file in the place of the database in one rename, so
// that the database is either the old one or the new one. The new file
// takes the old one's permissions.
void korvaaUudella(const QString& uusi, const QString& tiedosto)
{
    // A journal left beside the database belongs to the old file; it must
    // never be played back into the new one.
    if (jet::sql::writeUnderway(tiedosto))
        jet::sql::raiseJet(3045, {tiedosto});
    QFile::setPermissions(uusi, QFile::permissions(tiedosto));
    if (std::rename(QFile::encodeName(uusi).constData(), QFile::encodeName(tiedosto).constData()) != 0)
        vb::raise(75);
}

// Rows in each table of the database, by name.
QList<QPair<QString, qint64>> riviMaarat(const jet::Database& db)
{
    QList<QPair<QString, qint64>> maarat;
    const jet::TableDefs taulut = db.TableDefs();
    for (int i = 0; i < taulut.Count(); ++i) {
        const jet::TableDef t = taulut.Item(i);
        maarat.append({t.Name(), qint64(t.RecordCount())});
    }
    return maarat;
}

// The compacted copy must open and hold every table of the original with
// as many rows; anything else leaves the original in place.
// A copy that lacks rows of the original means the original could not be
// read whole: the damage is told as the original's.
void tarkistaTiivistetty(const QString& kopio, const QList<QPair<QString, qint64>>& alkuperaiset,
                         const QString& alkuperainen)
{
    jet::Database db = jet::OpenDatabase(kopio, false, true);
    Sulkija sulkija(db);
    const QList<QPair<QString, qint64>> uudet = riviMaarat(db);
    for (const auto& [nimi, maara] : alkuperaiset) {
        bool loytyi = false;
        for (const auto& [unimi, umaara] : uudet) {
            if (unimi == nimi) {
                loytyi = umaara == maara;
                break;
            }
        }
        if (!loytyi)
            jet::sql::raiseJet(3049, {alkuperainen});
    }
}

void vaihe(const char* nimi)
{
    if (g_korjauksenVaiheet)
        g_korjauksenVaiheet(QString::fromLatin1(nimi));
}

void palautaJarjestyksessa(const QString& tietokanta, const QString& kohde, const QString& lahde,
                           const std::function<void(jet::Database&, QString&)>& tayta, QString& lause)
{
    jet::Database db = jet::OpenDatabase(tietokanta);
    Sulkija sulkija(db);
    jet::Transaction tapahtuma(db);
    if (onkoTaulu(db, kohde)) {
        lause = QStringLiteral("DELETE * FROM ") + hakasuluissa(kohde);
        db.Execute(lause);
    }
    tayta(db, lause);
    lause = QStringLiteral("DROP TABLE ") + lahde;
    db.Execute(lause);
    tapahtuma.Commit();
}

} // namespace

void se_KopioiRsTauluksi(const jet::Recordset& rs, const QString& tietokanta, const QString& taulu)
{
    suojattu(2006, "euro", "se_KopioiRsTauluksi", OsoitinEnnallaan,
             [&] { kopioiRsTauluksi(rs, tietokanta, taulu); });
}

bool fe_OnnistuikoKopioiRsTauluksi(const jet::Recordset& rs, const QString& tietokanta, const QString& taulu)
{
    return arvoSuojattu(2006, "euro", "fe_OnnistuikoKopioiRsTauluksi", OsoitinEnnallaan, false, [&] {
        kopioiRsTauluksi(rs, tietokanta, taulu);
        return true;
    });
}

void se_PelastaTietokanta(const QString& lahde, const QString& kohde)
{
    pelasta(lahde, kohde);
}

void se_PelastaTietokantaPaikallaan(const QString& tietokanta)
{
    const QString tiedosto = vb::resolvePath(tietokanta);
    // Replacing a file this program has open would leave its connections on
    // the old file, and what they wrote would be lost.
    if (jet::IsDatabaseOpen(tiedosto))
        jet::sql::raiseJet(3045, {tietokanta});
    // The work file is one program's at a time; its own name, beside the
    // file, is nothing anyone has put there.
    const QString tyo = vb::folderPart(tiedosto) + QStringLiteral("~pelapu.tmp");
    const std::unique_ptr<vb::LockFile> tyolukko = fe_VaraaTyotiedosto(tyo);
    if (!tyolukko)
        jet::sql::raiseJet(3045, {tyo});
    vb::removeLeftWorkFiles(vb::folderPart(tiedosto) + QStringLiteral("pelapu"));
    const QString apu = vb::ownWorkFileName(vb::folderPart(tiedosto) + QStringLiteral("pelapu"));
    // As the compaction: read and written back under the file's exclusive
    // lock. A file that cannot be opened so gets the rebuild of what can be
    // read renamed over it.
    jet::Database lukko;
    Sulkija sulkija(lukko);
    const bool lukittu = sietaen({3049, 3051}, [&] { lukko = jet::OpenDatabase(tiedosto, true); }) == 0;
    if (!pelasta(tiedosto, apu, lukittu ? &lukko : nullptr)) {
        QFile::remove(apu);
        return;
    }
    siivoten([&] {
        if (lukittu)
            jet::ReplaceContent(lukko, apu);
        else
            korvaaUudella(apu, tiedosto);
    }, [&] { QFile::remove(apu); });
    QFile::remove(apu);
}

void se_TeeTyotiedostoPaikalleen(const QString& polku, const std::function<void(const QString& tyo)>& tee)
{
    const QString tiedosto = vb::resolvePath(polku);
    // The earlier run's file: refused while this program has it open.
    // Another user's stays, to be written into: one this user may not write
    // is told before the work.
    if (vb::isOtherUsersFile(tiedosto))
        se_TarkistaTyokannanPaikka(tiedosto);
    else if (vb::isPlainFile(tiedosto))
        vb::Kill(tiedosto);
    const QString uusi = vb::ownWorkFileName(tiedosto);
    siivoten(
        [&] {
            tee(uusi);
            se_PaneTyokantaPaikalleen(uusi, tiedosto);
        },
        [&] {
            QFile::remove(uusi);
            QFile::remove(uusi + QStringLiteral("-journal"));
        });
}

void se_TeeTyokantaPaikalleen(const QString& polku, const std::function<void(jet::Database&)>& luo)
{
    se_TeeTyotiedostoPaikalleen(polku, [&](const QString& tyo) {
        jet::Database kanta = jet::CreateDatabase(tyo, JetKieliasetus);
        Sulkija sulkija(kanta);
        luo(kanta);
        kanta.Close();
    });
}

void KorjaaTietokanta(const QString& tietokanta)
{
    QString apu;
    QString tiedosto;
    std::unique_ptr<vb::LockFile> tyolukko;
    kasitellen([&] {
        QString polku = tietokanta;
        if (!polku.contains(QLatin1Char('\\')) && !polku.contains(QLatin1Char('/')))
            polku = YritysKansio + polku;
        tiedosto = vb::resolvePath(polku);
        if (!QFileInfo::exists(tiedosto))
            jet::sql::raiseJet(3024, {polku});
        if (jet::IsDatabaseOpen(tiedosto))
            return;
        // A database marked read-only is not written to, by anyone.
        if (vb::isReadOnly(tiedosto))
            vb::raise(75);

        // The work file beside it is one program's at a time; while another
        // program compacts in this folder, this one leaves it.
        const QString tyotiedosto = vb::folderPart(tiedosto) + QStringLiteral("~korjapu.tmp");
        tyolukko = fe_VaraaTyotiedosto(tyotiedosto);
        if (!tyolukko)
            return;
        // Under its own name, left by no one: a link or a pipe at the old
        // fixed name is neither written nor in the way.
        const QString pohja = vb::folderPart(tiedosto) + QStringLiteral("korjapu");
        vb::removeLeftWorkFiles(pohja);

        // Held exclusively from the copy to its write-back, so that nothing
        // another program commits falls between them; a user who holds the
        // file now makes us leave it alone. Programs that merely have it
        // open wait and go on with the compacted content.
        jet::Database lukko;
        Sulkija sulkija(lukko);
        QList<QPair<QString, qint64>> maarat;
        // A damaged database (3049) cannot be locked or counted; the
        // compaction rescues what it can read.
        const int lukkovirhe = sietaen({3356, 3045, 3211, 3212, 3049}, [&] {
            lukko = jet::OpenDatabase(tiedosto, true);
            maarat = riviMaarat(lukko);
        });
        if (lukkovirhe != 0 && lukkovirhe != 3049)
            return;

        apu = vb::ownWorkFileName(pohja);
        if (!lukko.isNothing()) {
            jet::CompactInto(lukko, apu);
        } else if (sietaen({3356}, [&] { jet::CompactDatabase(tiedosto, apu, JetKieliasetus); }) != 0) {
            QFile::remove(apu);
            return;
        }
        vaihe("tiivistetty");
        tarkistaTiivistetty(apu, maarat, tiedosto);
        vaihe("tarkistettu");
        if (lukko.isNothing()) {
            // Nobody reads a file that cannot be opened: the rescue takes
            // its place.
            korvaaUudella(apu, tiedosto);
        } else {
            jet::ReplaceContent(lukko, apu);
            QFile::remove(apu);
        }
    }, [&] {
        if (!apu.isEmpty())
            QFile::remove(apu);
        const int numero = vb::Err().Number;
        if (tiedosto.isEmpty() || !fe_TiivistysJaiTekematta(numero)) {
            raportoi(7391, "LrkAloitus", "KorjaaTietokanta", OsoitinPalautetaan);
            return;
        }
        // A known condition of the file, told in words; the database is
        // as it was. Another program's compaction may go on meanwhile.
        const QString kuvaus = vb::Err().Description.isEmpty()
                                   ? QStringLiteral("Virhe ") + QString::number(numero) + u'.'
                                   : vb::Err().Description;
        vb::Err().Clear();
        tyolukko.reset();
        forms::setMousePointer(forms::vbDefault);
        if (fe_KerrotaankoKaynnistyksessa(QStringLiteral("tiivistys ") + tiedosto))
            forms::MsgBox(QStringLiteral("Tietokantaa '") + tiedosto + QStringLiteral("' ei voitu tiivistää:\n") + kuvaus +
                              QStringLiteral("\n\nTietokanta jäi ennalleen."),
                          forms::vbExclamation);
    });
}

bool fe_TiivistysJaiTekematta(int virhenumero)
{
    // Damaged, not read from the disk, read-only, no right to write, a
    // full disk.
    return fe_TietokantaEiLuettavissa(virhenumero) || virhenumero == jet::dbErrRescuedWithLosses ||
           virhenumero == 61 || virhenumero == 70 || virhenumero == 75;
}

void se_AsetaKorjauksenVaiheKuuntelija(std::function<void(const QString&)> kuuntelija)
{
    g_korjauksenVaiheet = std::move(kuuntelija);
}

void se_PalautaTauluAakkostettuna(const QString& tietokanta, const QString& kohde, const QString& lahde,
                                  const QString& kentta, QString& toinenKentta, const QString& jarjestys)
{
    QString lause;
    kasitellen([&] {
        const QString alku = QStringLiteral("INSERT INTO ") + hakasuluissa(kohde) + QStringLiteral(" SELECT * FROM ")
                             + hakasuluissa(lahde) + QLatin1Char(' ');
        const bool numeerinen = jarjestys == QLatin1String("NUMEERINEN");
        QString jarjestysosa;
        if (jarjestys == QLatin1String("PAIKKANOUSEVA") || jarjestys == QLatin1String("PAIKKALASKEVA")) {
            jarjestysosa = QStringLiteral("ORDER BY Trim(Mid([Paikka],6)) ")
                           + (jarjestys == QLatin1String("PAIKKANOUSEVA") ? QStringLiteral("ASC")
                                                                          : QStringLiteral("DESC"));
            if (toinenKentta.isEmpty())
                toinenKentta = QStringLiteral("Nimi");
        } else if (numeerinen) {
            jarjestysosa = QStringLiteral("ORDER BY VAL(") + hakasuluissa(kentta) + QStringLiteral(") ASC");
        } else {
            jarjestysosa = QStringLiteral("ORDER BY ") + hakasuluissa(kentta) + QLatin1Char(' ') + jarjestys;
        }
        if (!toinenKentta.isEmpty())
            jarjestysosa += QStringLiteral(", ") + hakasuluissa(toinenKentta) + QStringLiteral(" ASC");

        palautaJarjestyksessa(
            tietokanta, kohde, lahde,
            [&](jet::Database& db, QString& l) {
                l = alku + jarjestysosa;
                if (!numeerinen) {
                    db.Execute(l);
                    return;
                }
                // Val reads the leading number ("1a" is 1, a word 0) and
                // fails only on a Null: then the text order. The fallback
                // runs once: if it fails too, that is reported.
                if (!nielaise("the fallback below", [&] { db.Execute(l); })) {
                    forms::MsgBox(QStringLiteral("kentässä ") + kentta + QStringLiteral(" muitakin kuin numeerisia arvoja"),
                                  forms::vbOKOnly, QStringLiteral("NUMEERINEN AAKKOSTUS EI ONNISTU !"));
                    l = alku + QStringLiteral("ORDER BY ") + hakasuluissa(kentta) + QStringLiteral(" ASC");
                    db.Execute(l);
                }
            },
            lause);
    }, [&] { raportoi(2012, "euro:se_PalautaTauluAakkostettuna", lause, OsoitinEnnallaan); });
}

void se_PalautaTauluJarjestettyna(const QString& tietokanta, const QString& kohde, const QString& lahde,
                                  const QString& kentta, const QString& jarjestys)
{
    QString toinen;
    se_PalautaTauluAakkostettuna(tietokanta, kohde, lahde, kentta, toinen, jarjestys);
}

void se_PalautaTauluAakkostettunaZyn(const QString& tietokanta, const QString& kohde, const QString& lahde,
                                     const QString& kentta1, const QString& jarjestys1,
                                     const QString& kentta2, const QString& jarjestys2)
{
    QString lause;
    kasitellen([&] {
        palautaJarjestyksessa(
            tietokanta, kohde, lahde,
            [&](jet::Database& db, QString& l) {
                l = QStringLiteral("INSERT INTO ") + hakasuluissa(kohde) + QStringLiteral(" SELECT * FROM ")
                    + hakasuluissa(lahde) + QStringLiteral(" ORDER BY ") + hakasuluissa(kentta1) + QLatin1Char(' ')
                    + jarjestys1;
                if (!kentta2.isEmpty())
                    l += QStringLiteral(", ") + hakasuluissa(kentta2) + QLatin1Char(' ') + jarjestys2;
                db.Execute(l);
            },
            lause);
    }, [&] { raportoi(2012, "euro:se_PalautaTauluAakkostettunaZyn", lause, OsoitinEnnallaan); });
}

QList<QPair<QString, qint64>> fe_TaulujenRivimaarat(const jet::Database& db)
{
    return riviMaarat(db);
}

bool fe_OnkoTaulu(const QString& tietokanta, const QString& taulu)
{
    return arvoSuojattu(2024, "euro:fe_OnkoTaulu", tietokanta + QLatin1Char(':') + taulu, OsoitinEnnallaan, false,
                        [&] {
                            jet::Database db = jet::OpenDatabase(tietokanta);
                            Sulkija sulkija(db);
                            return onkoTaulu(db, taulu);
                        });
}

bool fe_OnkoTietueita(const QString& tietokanta, const QString& lahde)
{
    return arvoSuojattu(2025, "euro:fe_OnkoTietueita", tietokanta + QLatin1Char(':') + lahde, OsoitinEnnallaan,
                        false, [&] {
                            jet::Database db = jet::OpenDatabase(tietokanta);
                            Sulkija sulkija(db);
                            jet::Recordset rs = db.OpenRecordset(lahde, jet::dbOpenSnapshot);
                            const bool on = rs.RecordCount() != 0;
                            rs.Close();
                            return on;
                        });
}

vb::Variant fe_RsOnkoTietueita(const jet::Recordset& tutkittava)
{
    return nielaise("a set that cannot be looked at has no records", vb::Variant(false), [&] {
        jet::Recordset rs = tutkittava;
        if (rs.RecordCount() < 1)
            return vb::Variant(false);
        // Without a current record the set is put on its first one.
        if (sietaen({3021}, [&] { (void)rs.Bookmark(); }) != 0)
            rs.MoveFirst();
        return vb::Variant(true);
    });
}

bool fe_OnkoLaskuriKentta(const vb::Variant& attribuutit)
{
    return nielaise("a value that does not compare is no counter's", false,
                    [&] { return attribuutit == vb::Variant(49); });
}

bool fe_TietokantaEiLuettavissa(int virhenumero)
{
    switch (virhenumero) {
    case 3024: case 3043: case 3044: case 3045: case 3049: case 3051:
    case 3055: case 3078: case 3211: case 3212: case 3356:
        return true;
    default:
        return false;
    }
}

} // namespace kolvek
