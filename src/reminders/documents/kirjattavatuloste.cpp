#include "reminders/documents/kirjattavatuloste.h"

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>
#include <utility>
#include <vector>

namespace kolvek {

namespace {

const QString Taulu = QStringLiteral("Keskeneräiset tulosteet");
const QString Kirjattu = QStringLiteral("kirjattu");

std::function<void()>& kirjattuKuuntelija()
{
    static std::function<void()> kuuntelija;
    return kuuntelija;
}

// The names are this workstation's own: another one's folders are not
// seen from here.
QString tyoasema()
{
    return QSysInfo::machineHostName();
}

bool onkoTaulua(const jet::Database& kanta)
{
    const jet::TableDefs taulut = kanta.TableDefs();
    for (int i = 0; i < taulut.Count(); ++i) {
        if (taulut.Item(i).Name().compare(Taulu, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The letters of this program put in place whose notes still stand, by
// ledger: the next letter's transaction drops them with the records it
// makes anyway, rather than a transaction of their own after each letter.
QHash<QString, QStringList>& paikallaan()
{
    static QHash<QString, QStringList> nimet;
    return nimet;
}

void poistaMerkinnat(jet::Database kanta, const QStringList& tiedostot)
{
    for (const QString& t : tiedostot)
        kanta.Execute(QStringLiteral("DELETE FROM [Keskeneräiset tulosteet] WHERE Tiedosto = ? AND Työasema = ?"),
                      {vb::Variant(t), vb::Variant(tyoasema())});
}

// The print folders a kept file of this workstation may stand in.
QStringList tulostuskansiot()
{
    QStringList kansiot{printer::pdfFolder()};
    const printer::PrinterObject& p = printer::Printer();
    if (p.device().kind == printer::PrinterDevice::Kind::Pdf && !kansiot.contains(p.Port()))
        kansiot << p.Port();
    return kansiot;
}

// The files this workstation's printer keeps for their notes in the
// folder: "~tuloste-<machine>-<process>-<random>.valmis", another
// workstation's never taken for ours however its name begins.
QStringList pidetytTiedostot(const QString& kansio)
{
    QString kone = tyoasema();
    kone.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString alku = QStringLiteral("~tuloste-") + kone + QLatin1Char('-');
    static const QRegularExpression loppu(QStringLiteral("^[0-9]+-[0-9a-f]+\\.valmis$"));
    QStringList tulos;
    const QStringList nimet =
        QDir(kansio).entryList({alku + QStringLiteral("*.valmis")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nimi : nimet) {
        if (nimi.startsWith(alku) && loppu.match(nimi.mid(alku.size())).hasMatch())
            tulos << kansio + nimi;
    }
    return tulos;
}

} // namespace

KirjattavaTuloste::KirjattavaTuloste(const jet::Database& kanta, std::unique_ptr<printer::HeldPdf> tiedosto)
    : m_kanta(kanta), m_tiedosto(std::move(tiedosto))
{
    if (!m_tiedosto)
        return;
    // Kept without a note until the rows are recorded: a kill before the
    // commit leaves a kept file no note names, which the next run removes.
    m_tiedosto->keep();
    m_nimi = m_tiedosto->file();
}

KirjattavaTuloste::~KirjattavaTuloste()
{
    if (m_tiedosto && !m_kirjattu)
        m_tiedosto->discard();
}

void KirjattavaTuloste::kirjattu()
{
    if (!m_tiedosto)
        return;
    m_kanta.CreateTableIfMissing(QStringLiteral("CREATE TABLE [Keskeneräiset tulosteet] (Tiedosto MEMO, "
                                                "Työasema TEXT (255), Tila TEXT (255))"));
    m_pudotetut = paikallaan().value(m_kanta.Name());
    poistaMerkinnat(m_kanta, m_pudotetut);
    m_kanta.Execute(QStringLiteral("INSERT INTO [Keskeneräiset tulosteet] (Tiedosto, Työasema, Tila) VALUES (?, ?, ?)"),
                    {vb::Variant(m_nimi), vb::Variant(tyoasema()), vb::Variant(Kirjattu)});
    m_kirjattu = true;
}

void KirjattavaTuloste::paikalleen()
{
    if (!m_tiedosto)
        return;
    // Committed: the notes this transaction dropped are gone.
    QStringList& odottavat = paikallaan()[m_kanta.Name()];
    for (const QString& t : std::as_const(m_pudotetut))
        odottavat.removeAll(t);
    if (const auto& k = kirjattuKuuntelija())
        k();
    m_tiedosto->publish();
    m_tiedosto.reset();
    odottavat << m_nimi;
}

void se_PaneKirjatutTulosteetPaikalleen(const jet::Database& kanta)
{
    // Listed before the notes are read: a file kept after this look is a
    // living program's, and one whose note came after the read is held.
    QStringList pidetyt;
    for (const QString& kansio : tulostuskansiot())
        pidetyt << pidetytTiedostot(kansio);
    struct Merkinta {
        QString tiedosto;
        bool kirjattu = false;
    };
    std::vector<Merkinta> merkinnat;
    if (onkoTaulua(kanta)) {
        jet::Database db = kanta;
        jet::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT Tiedosto, Tila FROM [Keskeneräiset tulosteet] WHERE Työasema = ?"),
                             {vb::Variant(tyoasema())}, jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            merkinnat.push_back({rs(0).Value().toStringOr(), rs(1).Value().toStringOr() == Kirjattu});
        rs.Close();
    }
    QStringList hoidetut;
    for (const Merkinta& m : merkinnat) {
        pidetyt.removeAll(m.tiedosto);
        const printer::LeftPdf tulos =
            m.kirjattu ? printer::publishLeftPdf(m.tiedosto) : printer::removeLeftPdf(m.tiedosto);
        // A living program's file is its own to finish; a note naming what
        // the program never kept is dropped with nothing touched.
        if (tulos != printer::LeftPdf::Held)
            hoidetut << m.tiedosto;
    }
    // Kept and never noted: its rows were not recorded.
    for (const QString& t : std::as_const(pidetyt))
        printer::removeLeftPdf(t);
    if (hoidetut.isEmpty())
        return;
    jet::Database db = kanta;
    {
        jet::Transaction tapahtuma(db);
        poistaMerkinnat(db, hoidetut);
        tapahtuma.Commit();
    }
    QStringList& odottavat = paikallaan()[db.Name()];
    for (const QString& t : std::as_const(hoidetut))
        odottavat.removeAll(t);
}

void se_AsetaTulosteKirjattuKuuntelija(std::function<void()> kuuntelija)
{
    kirjattuKuuntelija() = std::move(kuuntelija);
}

} // namespace kolvek
