#include "journals/database/paivakirjakanta.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/shortnames.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/database/tietokannat.h"
#include "shared/database/tyokannanpaikka.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"
#include "shared/values/luvut.h"

#include <QFileInfo>
#include <cmath>
#include <utility>

namespace kolvek {

namespace {

// Widths of the text columns, as the CREATE TABLE gives them.
constexpr int PvmLeveys = 11;
constexpr int LajiLeveys = 8;
constexpr int KustpLeveys = 6;
constexpr int LaskuLeveys = 8;
constexpr int SeliteLeveys = 30;
constexpr int TiliLeveys = 8;
// How long a journal waits for another program writing the same one.
constexpr int TyotiedostonOdotus = 60000;
int g_odotus = PaivakirjanOdotus;

vb::Variant teksti(const std::optional<QString>& arvo, int leveys)
{
    if (!arvo)
        return vb::Variant::Null();
    return vb::Variant(arvo->left(leveys));
}

QString kanoninen(const QString& polku)
{
    const QFileInfo tieto(vb::resolvePath(polku));
    const QString c = tieto.canonicalFilePath();
    return c.isEmpty() ? tieto.absoluteFilePath() : c;
}

bool samaTiedosto(const QString& a, const QString& b)
{
    return !a.trimmed().isEmpty() && !b.trimmed().isEmpty() && kanoninen(a) == kanoninen(b);
}

// A database of ours holding a journal table.
bool onPaivakirja(const QString& polku)
{
    return nielaise("a file that cannot be opened as a database is no journal", false, [&] {
        jet::Database kanta = jet::OpenDatabase(polku, false, true);
        const jet::TableDefs taulut = kanta.TableDefs();
        bool loytyi = false;
        for (int i = 0; i < taulut.Count(); ++i) {
            const QString nimi = taulut.Item(i).Name();
            if (nimi.compare(LaskutuspaivakirjanTaulu, Qt::CaseInsensitive) == 0
                || nimi.compare(SuorituspaivakirjanTaulu, Qt::CaseInsensitive) == 0)
                loytyi = true;
        }
        kanta.Close();
        return loytyi;
    });
}

} // namespace

QString fe_PaivakirjanLuontilause(const QString& taulu)
{
    return QStringLiteral("CREATE TABLE [") + taulu + QStringLiteral("] (")
           + QStringLiteral("Tositenumero LONG, ") + QStringLiteral("Paivamaara TEXT (11), ")
           + QStringLiteral("Tositelaji TEXT (8), ") + QStringLiteral("Kustannuspaikka TEXT (6), ")
           + QStringLiteral("Laskunnumero TEXT (8), ") + QStringLiteral("Selite1 TEXT (30), ")
           + QStringLiteral("Selite2 TEXT (30), ") + QStringLiteral("Debet TEXT (8), ")
           + QStringLiteral("Kredit TEXT (8), ") + QStringLiteral("Summa DOUBLE, ")
           + QStringLiteral("Tunniste TEXT(1))");
}

bool fe_OnSentteja(double summa)
{
    // Halves away from zero, as KaksDes rounds.
    return std::round(summa * 100) != 0;
}

void KirjaaPuolelle(Paivakirjarivi& rivi, const QString& tili, bool debet, double summa)
{
    const bool toisin = summa < 0;
    const bool debetille = debet != toisin;
    rivi.debet = debetille ? tili : AvoinPuoli;
    rivi.kredit = debetille ? AvoinPuoli : tili;
    rivi.summa = toisin ? -summa : summa;
}

std::unique_ptr<vb::LockFile> fe_VaraaPaivakirja(const QString& polku)
{
    const QString nimi = QFileInfo(polku).fileName();
    std::unique_ptr<vb::LockFile> lukko =
        fe_OdotaTyotiedostoa(fe_LukkojenPohja(polku) + QStringLiteral(".paivakirja"), g_odotus,
                             QStringLiteral("päiväkirjan ") + nimi);
    if (!lukko) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Toinen työasema tekee parhaillaan päiväkirjaa tiedostoon ") + polku
                          + QStringLiteral(", joten päiväkirjaa ei tehty. Yritä myöhemmin uudelleen tai anna "
                                           "päiväkirjalle toinen nimi."),
                      forms::vbExclamation, QStringLiteral("Päiväkirjan tallennus"));
    }
    return lukko;
}

int se_AsetaPaivakirjanOdotus(int millisekunnit)
{
    return std::exchange(g_odotus, millisekunnit);
}

int fe_PaivakirjanOdotus()
{
    return g_odotus;
}

QString fe_PaivakirjanTyotiedosto(const QString& polku)
{
    // Beside the path, so that the replacement is a rename on one disk; the
    // work file itself is "~<journal>.uusi.kolvek-….tmp" beside it.
    return vb::resolvePath(polku) + QStringLiteral(".uusi.tmp");
}

UusiPaivakirja::UusiPaivakirja(const QString& polku, const QString& taulu)
    : m_polku(vb::resolvePath(polku)), m_taulu(taulu)
{
    // Two workstations writing one journal take turns: neither removes the
    // other's work file or puts it in place of the journal.
    const QString lukonNimi = fe_PaivakirjanTyotiedosto(polku);
    m_lukko = fe_OdotaTyotiedostoa(lukonNimi, TyotiedostonOdotus);
    if (!m_lukko)
        jet::sql::raiseJet(3045, {lukonNimi});
    // The work file under a name of the program's own: whatever stands at
    // the fixed name (a link, a pipe) is neither written nor in the way.
    // One a stopped run left goes.
    // Named after the journal, its name shortened where a long one would
    // leave no room for the work file's own ending and its SQLite journal's.
    const QString tyonPohja = vb::fittingPath(m_polku + QStringLiteral(".uusi"), 32,
                                              vb::LongestName - vb::WorkFileNameRoom - vb::JournalNameRoom);
    vb::removeLeftWorkFiles(tyonPohja);
    m_tyo = vb::ownWorkFileName(tyonPohja);
    m_kanta = jet::CreateDatabase(m_tyo, JetKieliasetus);
    m_kanta.Execute(fe_PaivakirjanLuontilause(taulu));
    m_lisays = QStringLiteral("INSERT INTO [") + taulu
               + QStringLiteral("] (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, "
                                "Selite1, Debet, Kredit, Summa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    m_kanta.BeginTrans();
    m_kesken = true;
}

UusiPaivakirja::~UusiPaivakirja()
{
    if (m_korvattu)
        return;
    nielaise("the work file is dropped whatever state it is in", [&] {
        if (m_kesken)
            m_kanta.Rollback();
    });
    nielaise("a work file already closed", [&] { m_kanta.Close(); });
    nielaise("the work file may be gone already", [&] {
        if (vb::fileExists(m_tyo))
            vb::Kill(m_tyo);
    });
}

void UusiPaivakirja::lisaa(const Paivakirjarivi& rivi)
{
    // Turned here as KaannaDKJosSummaNeg turns a stored row (a missing side
    // as ""), so that korvaa need not read the journal again.
    const bool kaanna = rivi.summa && *rivi.summa < 0;
    Paivakirjarivi kaannetty;
    if (kaanna) {
        kaannetty = rivi;
        kaannetty.debet = rivi.kredit.value_or(QString());
        kaannetty.kredit = rivi.debet.value_or(QString());
        kaannetty.summa = -*rivi.summa;
    }
    const Paivakirjarivi& r = kaanna ? kaannetty : rivi;
    const QList<vb::Variant> arvot{
        vb::Variant::fromLong(r.tositenumero),
        teksti(r.paivamaara, PvmLeveys),
        teksti(r.tositelaji, LajiLeveys),
        teksti(r.kustannuspaikka, KustpLeveys),
        teksti(r.laskunnumero, LaskuLeveys),
        teksti(r.selite1, SeliteLeveys),
        teksti(r.debet, TiliLeveys),
        teksti(r.kredit, TiliLeveys),
        r.summa ? vb::Variant(*r.summa) : vb::Variant::Null(),
    };
    m_kanta.Execute(m_lisays, arvot);
}

void UusiPaivakirja::lisaa(const QList<Paivakirjarivi>& rivit)
{
    for (const Paivakirjarivi& r : rivit)
        lisaa(r);
}

void UusiPaivakirja::tallennaKirjoitetut()
{
    if (m_kesken) {
        m_kesken = false;
        m_kanta.CommitTrans();
    }
}

void UusiPaivakirja::korvaa()
{
    tallennaKirjoitetut();
    if (!m_vainLisatyt) {
        jet::Transaction t(m_kanta);
        jet::Recordset rs = m_kanta.OpenRecordset(m_taulu, jet::dbOpenDynaset);
        KaannaDKJosSummaNeg(rs);
        rs.Close();
        t.Commit();
    }
    m_kanta.Close();
    // Another user's journal is written, not replaced, so that it stays
    // theirs and every user of the folder writes it as before.
    se_PaneTyokantaPaikalleen(m_tyo, m_polku);
    m_korvattu = true;
    m_lukko.reset();
}

bool fe_SaakoPaivakirjanKirjoittaa(const QString& polku)
{
    const QString paate = QFileInfo(polku).suffix().toLower();
    const bool yrityksen = paate == QLatin1String("zeb") || paate == QLatin1String("zoc")
                           || paate == QLatin1String("zup") || samaTiedosto(polku, LaskutusTietokannanPolku)
                           || samaTiedosto(polku, ReskontraTietokanta);
    if (yrityksen) {
        forms::MsgBox(QStringLiteral("Päiväkirjaa ei tallenneta nimellä ") + polku
                          + QStringLiteral(", koska se on yrityksen tietokanta. Anna päiväkirjalle toinen nimi."),
                      forms::vbExclamation, QStringLiteral("Päiväkirjan tallennus"));
        return false;
    }
    // Told before anything of the run is written (the invoicing journal's
    // numbering moves on before the journal is put in place).
    se_TarkistaTyokannanPaikka(polku);
    if (!vb::fileExists(polku) || onPaivakirja(polku))
        return true;
    return forms::MsgBox(QStringLiteral("Tiedosto ") + polku
                             + QStringLiteral(" ei ole päiväkirjatietokanta. Korvataanko se päiväkirjalla?"),
                         forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                         QStringLiteral("Päiväkirjan tallennus"))
           == forms::vbYes;
}

void KaannaDKJosSummaNeg(jet::Recordset& rs)
{
    if (rs.Eof() && rs.Bof())
        return;
    rs.MoveFirst();
    while (!rs.Eof()) {
        const double summa = fe_yleisvalVariant(rs(QStringLiteral("Summa")).Value());
        if (summa < 0) {
            const vb::Variant d = rs(QStringLiteral("Debet")).Value();
            const vb::Variant k = rs(QStringLiteral("Kredit")).Value();
            const QString debet = d.isNull() ? QString() : d.toString();
            const QString kredit = k.isNull() ? QString() : k.toString();
            rs.Edit();
            rs(QStringLiteral("Debet")).setValue(vb::Variant(kredit));
            rs(QStringLiteral("Kredit")).setValue(vb::Variant(debet));
            rs(QStringLiteral("Summa")).setValue(vb::Variant(-summa));
            rs.Update();
        }
        rs.MoveNext();
    }
}

void se_RsKaannaDKJosSummaNeg(jet::Recordset& rs)
{
    suojattu(7156, "euro", "se_RsKaannaDKJosSummaNeg", OsoitinPalautetaan, [&] { KaannaDKJosSummaNeg(rs); });
}

QString fe_PaivaTekstina(double paiva)
{
    return vb::CStr(vb::Variant::fromDate(paiva));
}

} // namespace kolvek
