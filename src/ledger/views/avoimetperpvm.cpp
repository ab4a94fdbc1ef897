#include "ledger/views/avoimetperpvm.h"

#include "ledger/dialogs/frmKysyAvointenPvm.h"
#include "ledger/model/tulostaulut.h"
#include "ledger/views/frmAvoimetPerPvm.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"

#include <vector>

namespace kolvek {

namespace {

const char* const Moduuli = "RsNayta";
const QString Taulu = QStringLiteral("Avoimet-per-pvm");
const QString Ikkuna = QStringLiteral("frmAvoimetPerPvm");
const QString Summamuoto = QStringLiteral("### ### ##0.00");

// Unloads the window when it is loaded (it closes its result database).
void suljeIkkuna()
{
    if (forms::Form* ikkuna = forms::findForm(Ikkuna))
        forms::Unload(ikkuna);
}

void poistaTiedosto(const QString& polku)
{
    if (fe_OnkoTiedosto(polku)) {
        suljeIkkuna();
        vb::Kill(polku);
    }
}

// The statement as it ran: each parameter quoted in its place.
QString naytettava(const QString& sql, const QList<vb::Variant>& arvot)
{
    QString tulos;
    qsizetype n = 0;
    for (QChar c : sql) {
        if (c == u'?' && n < arvot.size())
            tulos += jet::sql::quoteText(vb::CStr(arvot[n++]));
        else
            tulos += c;
    }
    return tulos;
}

// The build's progress: the step reached and the last statement or value,
// both told in the report of a failure. The values go in as parameters,
// so the statements run once per invoice are translated once.
struct Kulku {
    QString vaihe;
    QString viimeisin;

    void aja(jet::Database& kanta, const QString& sql, const QList<vb::Variant>& arvot = {})
    {
        viimeisin = naytettava(sql, arvot);
        kanta.Execute(sql, arvot);
    }

    jet::Recordset avaa(jet::Database& kanta, const QString& sql, const QList<vb::Variant>& arvot = {})
    {
        viimeisin = naytettava(sql, arvot);
        return kanta.OpenRecordset(sql, arvot, jet::dbOpenSnapshot);
    }
};

// The statements look invoices up by their identifier, once per invoice:
// the index keeps each look-up off a pass over the table.
void indeksoi(jet::Database& kanta)
{
    kanta.Execute(QStringLiteral("CREATE INDEX zLaskuntunniste ON [Avoimet-per-pvm] (zLaskuntunniste)"));
}

const QString Paivana = QStringLiteral("DateValue(?)");
const QString Laskulla = QStringLiteral("zLaskuntunniste = ?");
// A row without an invoice identifier (a Null an older import left) cannot
// be told from another invoice's: it stands as an invoice of its own.
const QString Yksinaan = QStringLiteral("IsNull(zLaskuntunniste)");

// The identifier of every row a query gives, in its order; a row without
// one is left to the caller's statement for such rows.
std::vector<QString> tunnisteet(jet::Database& kanta, Kulku& kulku, const QString& sql,
                                const QList<vb::Variant>& arvot = {})
{
    jet::Recordset rs = kulku.avaa(kanta, sql, arvot);
    std::vector<QString> tulos;
    while (!rs.Eof()) {
        const vb::Variant tunniste = rs.Fields().Item(0).Value();
        if (!tunniste.isNull())
            tulos.push_back(vb::CStr(tunniste));
        rs.MoveNext();
    }
    rs.Close();
    return tulos;
}

// The first value of a query (Null for none).
vb::Variant arvo(jet::Database& kanta, Kulku& kulku, const QString& sql, const QList<vb::Variant>& arvot)
{
    jet::Recordset rs = kulku.avaa(kanta, sql, arvot);
    vb::Variant v;
    if (!rs.Eof())
        v = rs.Fields().Item(0).Value();
    rs.Close();
    return v;
}

// Slow method: every invoice with a closing row (nothing open) paid on or
// before the date goes, all its rows.
void poistaSuljetut(jet::Database& kanta, Kulku& kulku, const QString& pvm)
{
    const QString suljettu = QStringLiteral("[zAvoinna mk] = 0 AND IIf(ISNULL([zMaksupäivä]), False, "
                                            "CDate([zMaksupäivä]) <= ")
                             + Paivana + u')';
    const std::vector<QString> suljetut = tunnisteet(
        kanta, kulku, QStringLiteral("SELECT zLaskuntunniste FROM [Avoimet-per-pvm] WHERE ") + suljettu, {pvm});
    // One write for the lot: a statement per invoice would otherwise be a
    // commit per invoice.
    jet::Transaction kaikki(kanta);
    for (const QString& tunniste : suljetut)
        kulku.aja(kanta, QStringLiteral("DELETE * FROM [Avoimet-per-pvm] WHERE ") + Laskulla, {tunniste});
    kulku.aja(kanta, QStringLiteral("DELETE * FROM [Avoimet-per-pvm] WHERE ") + Yksinaan + QStringLiteral(" AND ")
                         + suljettu,
              {pvm});
    kaikki.Commit();
}

// Fast method: only the invoices open today or closed after the date are
// copied to rsapdb2.tmp, which then replaces the table.
void pidaAvoinnaOlleet(jet::Database& kanta, Kulku& kulku, const QString& polku, const QString& pvm)
{
    const QString avoinna = QStringLiteral("zTila = '1' OR zTila = '2'");
    const QString myohemminSuljettu = QStringLiteral("[zAvoinna mk] = 0 AND IIf(Trim('' & [zMaksupäivä]) <> '', "
                                                     "CDate([zMaksupäivä]) > ")
                                      + Paivana + QStringLiteral(", False)");
    const QString valinta = QStringLiteral("SELECT zLaskuntunniste FROM [Avoimet-per-pvm] WHERE ");
    std::vector<QString> pidettavat = tunnisteet(kanta, kulku, valinta + avoinna);
    const std::vector<QString> myohemmin = tunnisteet(kanta, kulku, valinta + myohemminSuljettu, {pvm});
    pidettavat.insert(pidettavat.end(), myohemmin.begin(), myohemmin.end());

    const QString tyopolku = TilapaisKansio + QStringLiteral("rsapdb2.tmp");
    poistaTiedosto(tyopolku);
    jet::Database tyo = jet::CreateDatabase(tyopolku, JetKieliasetus);
    LuoTulostaulu(tyo, Tulosasettelu::AvoimetPerPvm, QStringLiteral("AvPerPvm"));
    const QString kopio = QStringLiteral("INSERT INTO [AvPerPvm] SELECT * FROM [Avoimet-per-pvm] IN ")
                          + jet::sql::quoteText(polku) + QStringLiteral(" WHERE ");
    {
        // One write for the lot, as the deletes of the slow method.
        jet::Transaction kaikki(tyo);
        for (const QString& tunniste : pidettavat)
            kulku.aja(tyo, kopio + Laskulla, {tunniste});
        kulku.aja(tyo, kopio + Yksinaan + QStringLiteral(" AND (") + avoinna + QStringLiteral(" OR ") + myohemminSuljettu
                           + u')',
                  {pvm});
        kaikki.Commit();
    }
    tyo.Close();
    kulku.aja(kanta, QStringLiteral("DROP TABLE [Avoimet-per-pvm]"));
    kulku.aja(kanta, QStringLiteral("SELECT [AvPerPvm].* INTO [Avoimet-per-pvm] FROM [AvPerPvm] IN ")
                         + jet::sql::quoteText(tyopolku));
    indeksoi(kanta);
}

// Each paid invoice reduced to its current row, open by what was settled
// or discounted on or before the date.
void laskeAvoinna(jet::Database& kanta, Kulku& kulku, const QString& pvm)
{
    struct Lasku {
        QString tunniste;
        bool maksettu;
        int riveja;
    };
    std::vector<Lasku> laskut;
    {
        // Val's order; the rows without an identifier come first and are
        // passed over here.
        jet::Recordset rs =
            kulku.avaa(kanta, QStringLiteral("SELECT * FROM [Avoimet-per-pvm] ORDER BY ValKey([zLaskuntunniste])"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const vb::Variant luettu = rs(QStringLiteral("zLaskuntunniste")).Value();
            if (luettu.isNull())
                continue;
            const QString tunniste = vb::CStr(luettu);
            if (!laskut.empty() && laskut.back().tunniste.compare(tunniste, Qt::CaseInsensitive) == 0) {
                ++laskut.back().riveja;
            } else {
                const vb::Variant maksupaiva = rs(QStringLiteral("zMaksupäivä")).Value();
                laskut.push_back({tunniste, !maksupaiva.isNull() && !vb::CStr(maksupaiva).trimmed().isEmpty(), 1});
            }
        }
        rs.Close();
    }
    const QString maksettuSql = QStringLiteral("SELECT Sum([zMaksu mk] + [zKassaAle mk]) FROM [Avoimet-per-pvm] "
                                               "WHERE (")
                                + Laskulla + QStringLiteral(" AND CDate([zMaksupäivä]) <= ") + Paivana + u')';
    // The current row has the highest ledger-row identifier; a row without
    // one (a Null an older import left) is none and goes with the others.
    const QString suurinSql =
        QStringLiteral("SELECT Max(ValKey([zReskontratunniste])) FROM [Avoimet-per-pvm] WHERE ") + Laskulla;
    const QString poistoSql = QStringLiteral("DELETE * FROM [Avoimet-per-pvm] WHERE ") + Laskulla
                              + QStringLiteral(" AND (IsNull(ValKey([zReskontratunniste])) "
                                               "OR ValKey([zReskontratunniste]) <> ?)");
    const QString avoinnaSql = QStringLiteral("UPDATE [Avoimet-per-pvm] SET [zAvoinna mk] = [zLaskutettu mk]");
    // One write for the lot, as the deletes of the slow method.
    jet::Transaction kaikki(kanta);
    for (const Lasku& l : laskut) {
        if (!l.maksettu)
            continue;
        kulku.viimeisin = l.tunniste;
        const vb::Variant maksettu = arvo(kanta, kulku, maksettuSql, {l.tunniste, pvm});
        if (l.riveja > 1) {
            // With no identifier at all no row is the current one: all stay.
            const vb::Variant suurin = arvo(kanta, kulku, suurinSql, {l.tunniste});
            if (!suurin.isNull())
                kulku.aja(kanta, poistoSql, {l.tunniste, suurin});
        }
        // What was paid goes in as text with a decimal point, as the rows
        // were summed.
        if (maksettu.isNull())
            kulku.aja(kanta, avoinnaSql + QStringLiteral(" WHERE ") + Laskulla, {l.tunniste});
        else
            kulku.aja(kanta, avoinnaSql + QStringLiteral(" - Val(?) WHERE ") + Laskulla,
                      {fe_yleisValString(vb::CStr(maksettu)), l.tunniste});
    }
    // A row without an invoice identifier is its invoice's only row: with a
    // payment date, open by what it settled or discounted by the date.
    kulku.aja(kanta,
              avoinnaSql + QStringLiteral(" - IIf(CDate([zMaksupäivä]) <= ") + Paivana
                  + QStringLiteral(", Nz([zMaksu mk] + [zKassaAle mk], 0), 0) WHERE ") + Yksinaan
                  + QStringLiteral(" AND Trim('' & [zMaksupäivä]) <> ''"),
              {pvm});
    kaikki.Commit();
}

} // namespace

void NaytaAvoimetPerPvm(const QString& pvm, const QString& alku, const QString& loppu, const QString& asiakas,
                        const QString& tapa)
{
    Kulku kulku;
    kasitellen(
        [&] {
            kulku.vaihe = QStringLiteral("1");
            forms::setMousePointer(forms::vbHourglass);
            const QString polku = TilapaisKansio + QStringLiteral("rsapdb.tmp");
            poistaTiedosto(polku);
            jet::Database kanta = jet::CreateDatabase(polku, JetKieliasetus);
            LuoTulostaulu(kanta, Tulosasettelu::AvoimetPerPvm, Taulu);
            indeksoi(kanta);

            kulku.vaihe = QStringLiteral("2");
            kulku.aja(kanta, TulostaulunTaytto(Tulosasettelu::AvoimetPerPvm, Taulu, ReskontraTietokanta)
                                 + QStringLiteral("WHERE Tila = '4' OR Tila = '3' OR Tila = '2' OR Tila = '1'"));

            const QString poista = QStringLiteral("DELETE * FROM [Avoimet-per-pvm] WHERE ");
            kulku.vaihe = QStringLiteral("3.1");
            kulku.aja(kanta, poista + QStringLiteral("ISNULL([zLaskun pvm])"));
            kulku.vaihe = QStringLiteral("3.2");
            kulku.aja(kanta, poista + QStringLiteral("CDate([zLaskun pvm]) > ") + Paivana, {pvm});
            if (!alku.isEmpty()) {
                kulku.vaihe = QStringLiteral("3.3");
                kulku.aja(kanta, poista + QStringLiteral("CDate([zLaskun pvm]) < ") + Paivana, {alku});
            }
            if (!loppu.isEmpty()) {
                kulku.vaihe = QStringLiteral("3.4");
                kulku.aja(kanta, poista + QStringLiteral("CDate([zLaskun pvm]) > ") + Paivana, {loppu});
            }
            if (!asiakas.isEmpty()) {
                kulku.vaihe = QStringLiteral("3.5");
                kulku.aja(kanta, poista + QStringLiteral("zAsiakasnumero <> ?"), {asiakas});
            }

            kulku.vaihe = QStringLiteral("4");
            if (tapa == QLatin1String("uusi"))
                pidaAvoinnaOlleet(kanta, kulku, polku, pvm);
            else
                poistaSuljetut(kanta, kulku, pvm);

            kulku.vaihe = QStringLiteral("5");
            laskeAvoinna(kanta, kulku, pvm);

            kulku.vaihe = QStringLiteral("6");
            frmAvoimetPerPvm& ikkuna = forms::get<frmAvoimetPerPvm>();
            ikkuna.setCaption(QStringLiteral("Avoimet laskut per ") + pvm);
            ikkuna.datAvoimetPerPvm->setDatabaseName(polku);
            ikkuna.datAvoimetPerPvm->setRecordSource(Taulu);
            ikkuna.datAvoimetPerPvm->Refresh();

            kulku.vaihe = QStringLiteral("7");
            jet::Recordset summat = kulku.avaa(
                kanta, QStringLiteral("SELECT Sum([zLaskutettu mk]), Sum([zAvoinna mk]) FROM [Avoimet-per-pvm]"));
            ikkuna.pnlLaskutettu->setCaption(vb::Format(summat.Fields().Item(0).Value(), Summamuoto));
            ikkuna.pnlAvoinna->setCaption(vb::Format(summat.Fields().Item(1).Value(), Summamuoto));
            summat.Close();
            kanta.Close();
            ikkuna.Show();
            forms::setMousePointer(forms::vbDefault);
        },
        [&] {
            raportoi(3289, Moduuli,
                     QStringLiteral("NaytaAvoimetPerPvm, deb = ") + kulku.vaihe + QStringLiteral("; ")
                         + kulku.viimeisin,
                     OsoitinPalautetaan);
            // No half-built window stays: a loaded one would show a view
            // that failed.
            nielaise("the failure is reported already", [] { suljeIkkuna(); });
        });
}

QString AvoimetPerPvmIkkunanOtsikko()
{
    if (forms::Form* ikkuna = forms::findForm(Ikkuna))
        return ikkuna->caption();
    return QStringLiteral("Avoimet laskut per pvm");
}

void se_KytkeAvoimetPerPvm()
{
    NaytaKysyAvointenPvm.aseta(&NaytaKysyAvointenPvmNyt);
    AvoimetPerPvmOtsikko.aseta(&AvoimetPerPvmIkkunanOtsikko);
}

} // namespace kolvek
