#include "reminders/documents/kirjattavatuloste.h"

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/printer/printerobject.h"
#include "shared/errors/virhesuoja.h"

#include <QStringList>
#include <QSysInfo>
#include <vector>

namespace kolvek {

namespace {

const QString Taulu = QStringLiteral("Keskeneräiset tulosteet");
const QString Kesken = QStringLiteral("kesken");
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

void merkitse(jet::Database kanta, const QString& tiedosto, const QString& tila)
{
    kanta.Execute(QStringLiteral("DELETE FROM [Keskeneräiset tulosteet] WHERE Tiedosto = ? AND Työasema = ?"),
                  {vb::Variant(tiedosto), vb::Variant(tyoasema())});
    kanta.Execute(QStringLiteral("INSERT INTO [Keskeneräiset tulosteet] (Tiedosto, Työasema, Tila) VALUES (?, ?, ?)"),
                  {vb::Variant(tiedosto), vb::Variant(tyoasema()), vb::Variant(tila)});
}

void poistaMerkinnat(jet::Database kanta, const QStringList& tiedostot)
{
    jet::Transaction tapahtuma(kanta);
    for (const QString& t : tiedostot)
        kanta.Execute(QStringLiteral("DELETE FROM [Keskeneräiset tulosteet] WHERE Tiedosto = ? AND Työasema = ?"),
                      {vb::Variant(t), vb::Variant(tyoasema())});
    tapahtuma.Commit();
}

} // namespace

KirjattavaTuloste::KirjattavaTuloste(const jet::Database& kanta, std::unique_ptr<printer::HeldPdf> tiedosto)
    : m_kanta(kanta), m_tiedosto(std::move(tiedosto))
{
    if (!m_tiedosto)
        return;
    m_nimi = m_tiedosto->keptName();
    m_kanta.CreateTableIfMissing(QStringLiteral("CREATE TABLE [Keskeneräiset tulosteet] (Tiedosto MEMO, "
                                           "Työasema TEXT (255), Tila TEXT (255))"));
    // Noted before the file gets a name the clean-up of killed jobs passes
    // over: whatever a kill leaves under that name has its note.
    {
        jet::Transaction tapahtuma(m_kanta);
        merkitse(m_kanta, m_nimi, Kesken);
        tapahtuma.Commit();
    }
    m_tiedosto->keep();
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
    merkitse(m_kanta, m_nimi, Kirjattu);
    m_kirjattu = true;
}

void KirjattavaTuloste::paikalleen()
{
    if (!m_tiedosto)
        return;
    if (const auto& k = kirjattuKuuntelija())
        k();
    m_tiedosto->publish();
    m_tiedosto.reset();
    // A note left behind is removed by the next run.
    nielaise("the letter is in place; its note only waits for the next run", [&] {
        poistaMerkinnat(m_kanta, {m_nimi});
    });
}

void se_PaneKirjatutTulosteetPaikalleen(const jet::Database& kanta)
{
    if (!onkoTaulua(kanta))
        return;
    struct Merkinta {
        QString tiedosto;
        bool kirjattu = false;
    };
    std::vector<Merkinta> merkinnat;
    {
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
        const printer::LeftPdf tulos =
            m.kirjattu ? printer::publishLeftPdf(m.tiedosto) : printer::removeLeftPdf(m.tiedosto);
        // A living program's file is its own to finish.
        if (tulos != printer::LeftPdf::Held)
            hoidetut << m.tiedosto;
    }
    if (!hoidetut.isEmpty())
        poistaMerkinnat(kanta, hoidetut);
}

void se_AsetaTulosteKirjattuKuuntelija(std::function<void()> kuuntelija)
{
    kirjattuKuuntelija() = std::move(kuuntelija);
}

} // namespace kolvek
