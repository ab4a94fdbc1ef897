#pragma once
// What the ledger import targets share: a company whose billing database
// holds two ledger rows of its own, the open-invoices view over it in the
// program's main window, and a trigger that refuses every row of customer
// "9999" (so that an input reaches an error in the middle of a file, which
// the import must undo whole). Each input starts from the same ledger.

#include "tuki.h"

#include "invoicing/database/laskutuskanta.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/errors/virheraportti.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/settings/rsperustiedot.h"
#include "shared/values/luvut.h"

#include <QApplication>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>
#include <sqlite3.h>

namespace sumeistus::reskontra {

// The customer number whose rows the database refuses.
inline const QString Esto = QStringLiteral("9999");

struct Raportti {
    int kutsurivi;
    QString rutiini;
    int numero;
    QString kuvaus;
};

inline QList<Raportti>& raportit()
{
    static QList<Raportti> r;
    return r;
}

inline QString kuvaa(const QList<Raportti>& r)
{
    QStringList t;
    for (const Raportti& x : r)
        t << QStringLiteral("%1 %2 %3: %4").arg(x.kutsurivi).arg(x.rutiini).arg(x.numero).arg(x.kuvaus);
    return t.join(QStringLiteral("; "));
}

using Rivi = QHash<QString, vb::Variant>;

// The ledger's own rows: invoice numbers an import may also carry.
inline void omatRivit()
{
    jet::Database kanta = jet::OpenDatabase(kolvek::ReskontraTietokanta);
    kanta.Execute(QStringLiteral("DELETE * FROM Reskontra"));
    const QString lause = QStringLiteral(
        "INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, Laskunnumero, "
        "[Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk]) VALUES (?, ?, '1', ?, ?, '1.3.2025', '15.3.2025', 500, 500)");
    kanta.Execute(lause, {QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("1001"), QStringLiteral("00000123")});
    kanta.Execute(lause, {QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("1002"), QStringLiteral("123")});
    kanta.Close();
}

inline void keskeyta(const char* mita)
{
    std::fprintf(stderr, "%s\n", mita);
    std::abort();
}

inline void seamsPaalle()
{
    forms::seams::enable(true);
    forms::seams::setFailureHandler([](const QString&) {});
}

// Each input leaves the caches of Qt, SQLite and the SQL layer a little
// fuller, so libFuzzer's leak check after every input would scan the whole
// heap each time (a fifth of the speed). Off unless asked for; the leak
// check at the end of the run (ASAN_OPTIONS) still reports a real leak.
inline void eiVuototarkistustaJokaSyotteelle(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-detect_leaks=", 14) == 0)
            return;
    static char lippu[] = "-detect_leaks=0";
    static std::vector<char*> liput(*argv, *argv + *argc);
    liput.push_back(lippu);
    liput.push_back(nullptr);
    *argc = int(liput.size()) - 1;
    *argv = liput.data();
}

// The company, made once at start.
inline void alusta(int* argc, char*** argv)
{
    eiVuototarkistustaJokaSyotteelle(argc, argv);
    sumeistus::alusta<QApplication>(argc, argv);
    kolvek::se_AsetaVirheraportinKuuntelija([](const kolvek::Virheraportti& r) {
        raportit().append({r.kutsurivi, r.rutiini, r.numero, r.kuvaus});
    });
    seamsPaalle();
    kolvek::OhjelmaKansio = kansio();
    kolvek::YritysKansio = kansio();
    kolvek::TilapaisKansio = kansio();
    QDir::setCurrent(kansio());
    kolvek::NykyinenIstunto = QStringLiteral("14.3.2025 9:00:00");
    kolvek::LaskutusTietokannanPolku = kansio() + QStringLiteral("laskut.zeb");
    kolvek::ReskontraTietokanta = kolvek::LaskutusTietokannanPolku;
    if (!kolvek::LuoSaveTietokantaNyt(kolvek::LaskutusTietokannanPolku))
        keskeyta("cannot create the billing database");
    kolvek::LuoOletusRsPerustiedot();
    const QString perus = kansio() + QStringLiteral("rsperus.oma");
    kolvek::se_IniKirjoita(perus, QString(), QStringLiteral("KÄSITTELYPÄIVÄ"), QStringLiteral("15.3.2025"));
    kolvek::se_IniKirjoita(perus, QString(), QStringLiteral("KASSA-ALETILI"), QStringLiteral("3500"));
    kolvek::se_IniKirjoita(perus, QString(), QStringLiteral("MAKSUTILI"), QStringLiteral("1910"));
    jet::CloseAllDatabases();
    sqlite3* h = nullptr;
    if (sqlite3_open(QFile::encodeName(kolvek::ReskontraTietokanta).constData(), &h) != SQLITE_OK
        || sqlite3_exec(h, "CREATE TRIGGER esto BEFORE INSERT ON Reskontra WHEN NEW.Asiakasnumero = '9999' "
                           "COLLATE BINARY BEGIN SELECT RAISE(ABORT, 'esto'); END",
                        nullptr, nullptr, nullptr) != SQLITE_OK)
        keskeyta("cannot add the trigger");
    sqlite3_close(h);
    // Held open for good: every opening then shares its connection instead
    // of reading the schema again.
    static jet::Database pidetty = jet::OpenDatabase(kolvek::ReskontraTietokanta);
    kolvek::NaytaAvoimetLaskut.aseta(&kolvek::NaytaAvoimetLaskutNyt);
}

// Each input: the ledger back to its own rows, the voucher file at 41, the
// identifier counters searching again, the main window shown.
inline void aloita()
{
    raportit().clear();
    omatRivit();
    kolvek::se_KirjoitaYksiRivi(kansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
    kolvek::LaskuntunnisteLaskuri = 0;
    kolvek::ReskontratunnisteLaskuri = 0;
    forms::get<kolvek::frmMDI>().Show();
}

inline void lopeta()
{
    // The seams keep every dialog shown: forgotten now and then, with the
    // forms (rebuilt by the next input).
    // Without an event loop the views' deferred deletes would pile up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    static int kierros = 0;
    if (++kierros % 500 == 0) {
        forms::seams::reset();
        seamsPaalle();
    }
}

// The rows an import added, by their row identifier.
inline QList<Rivi> tuodut()
{
    jet::Database kanta = jet::OpenDatabase(kolvek::ReskontraTietokanta);
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra"), jet::dbOpenSnapshot);
    QList<Rivi> rivit;
    QSet<QString> tunnisteet;
    for (; !rs.Eof(); rs.MoveNext()) {
        Rivi r;
        const jet::Fields kentat = rs.Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            r.insert(kentat.Item(i).Name(), kentat.Item(i).Value());
        const QString tunniste = r.value(QStringLiteral("Reskontratunniste")).toStringOr();
        if (tunnisteet.contains(tunniste))
            loydos(QStringLiteral("two ledger rows have the identifier \"%1\"").arg(tunniste));
        tunnisteet.insert(tunniste);
        bool luku = false;
        tunniste.toLongLong(&luku);
        if (!luku)
            loydos(QStringLiteral("a ledger row has the identifier \"%1\"").arg(tunniste));
        if (tunniste != QLatin1String("9") && tunniste != QLatin1String("10"))
            rivit << r;
    }
    rs.Close();
    kanta.Close();
    std::sort(rivit.begin(), rivit.end(), [](const Rivi& a, const Rivi& b) {
        return a.value(QStringLiteral("Reskontratunniste")).toStringOr().toLongLong()
               < b.value(QStringLiteral("Reskontratunniste")).toStringOr().toLongLong();
    });
    for (const Rivi& r : rivit) {
        const QString lasku = r.value(QStringLiteral("Laskuntunniste")).toStringOr();
        if (lasku == QLatin1String("7") || lasku == QLatin1String("8") || lasku.isEmpty())
            loydos(QStringLiteral("an imported row has the invoice identifier \"%1\"").arg(lasku));
    }
    return rivit;
}

inline QString teksti(const Rivi& r, const char* sarake)
{
    return r.value(QString::fromUtf8(sarake)).toStringOr();
}

// The column as stored, compared with what the file holds.
inline void sama(const Rivi& r, qsizetype n, const char* sarake, const vb::Variant& odotettu)
{
    const vb::Variant v = r.value(QString::fromUtf8(sarake));
    if (v.isNull() != odotettu.isNull() || v.toStringOr() != odotettu.toStringOr())
        loydos(QStringLiteral("row %1: %2 is \"%3\", the file has \"%4\"")
                   .arg(n + 1)
                   .arg(QString::fromUtf8(sarake), v.isNull() ? QStringLiteral("Null") : v.toStringOr(),
                        odotettu.isNull() ? QStringLiteral("Null") : odotettu.toStringOr()));
}

// A number as the imports read it (an amount: blanks dropped, "," as ".");
// none when it is beyond any number, which refuses the file.
inline std::optional<double> luku(const QString& teksti)
{
    try {
        return vb::Val(teksti);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

inline std::optional<double> summa(const QString& teksti)
{
    return luku(kolvek::fe_yleisValString(teksti));
}

inline void summa(const Rivi& r, qsizetype n, const char* sarake, double odotettu)
{
    const vb::Variant v = r.value(QString::fromUtf8(sarake));
    const double d = v.toDoubleOr(std::nan(""));
    // No amount past what the program holds as money is stored.
    if (!kolvek::fe_RahamaaranRajoissa(d) || d != odotettu)
        loydos(QStringLiteral("row %1: %2 is \"%3\", the file has %4")
                   .arg(n + 1)
                   .arg(QString::fromUtf8(sarake), v.toStringOr())
                   .arg(odotettu));
}

// After an import the pointer is back, and a row the database refused has
// undone the whole file with one report of the import's own.
inline void tarkistaLoppu(bool estetty, qsizetype rivit, int kutsurivi, const char* rutiini)
{
    if (forms::mousePointer() != forms::vbDefault)
        loydos(QStringLiteral("the hourglass stays"));
    const QList<Raportti>& r = raportit();
    if (estetty) {
        if (r.size() != 1 || r[0].kutsurivi != kutsurivi || r[0].rutiini != QLatin1String(rutiini))
            loydos(QStringLiteral("a refused row reported: ") + kuvaa(r));
        if (rivit != 0)
            loydos(QStringLiteral("a refused row left %1 rows of the file").arg(rivit));
    } else if (!r.isEmpty()) {
        loydos(QStringLiteral("the import reported: ") + kuvaa(r));
    }
}

} // namespace sumeistus::reskontra
