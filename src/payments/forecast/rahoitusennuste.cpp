#include "payments/forecast/rahoitusennuste.h"

#include "payments/forecast/frmRahoitusennuste.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/leikepoyta.h"
#include "shared/output/ruudulle.h"
#include "shared/printing/rspaperille.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"
#include "shared/values/pyoristys.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace kolvek {

namespace {

const char* const Moduuli = "frmRahoitusennuste";

// How long a run waits for another workstation's run to let the work file go.
constexpr int Vuoronodotus = 60000;

// One row of the forecast in Pvm order: its day (none when undated), whether
// it is a sale, and its amount.
struct Era {
    std::optional<double> paiva;
    bool myynti;
    double summa;
};

// The sums of one row of the per-date or per-week table.
struct Summat {
    double myynti = 0;
    double osto = 0;

    void lisaa(const Era& e)
    {
        (e.myynti ? myynti : osto) += e.summa;
    }
};

// Myynti, Ostot, Erotus and the running Ennuste, each rounded as it is
// worked out, appended after the first value of the row.
class Ennusterivit {
public:
    Ennusterivit(jet::Database& kanta, const QString& taulu, const QString& ensimmainen)
        : m_kanta(kanta),
          m_lisays(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] (") + ensimmainen
                   + QStringLiteral(", Myynti, Ostot, Erotus, Ennuste) VALUES (?, ?, ?, ?, ?)"))
    {
    }

    void lisaa(const vb::Variant& ensimmainen, const Summat& s)
    {
        const double myynti = KaksDes(s.myynti);
        const double ostot = KaksDes(0.0 - s.osto);
        const double erotus = KaksDes(myynti - ostot);
        m_ennuste = KaksDes(m_ennuste + erotus);
        m_kanta.Execute(m_lisays, {ensimmainen, vb::Variant(myynti), vb::Variant(ostot), vb::Variant(erotus),
                                   vb::Variant(m_ennuste)});
    }

private:
    jet::Database& m_kanta;
    QString m_lisays;
    double m_ennuste = 0;
};

QString luontilause(const QString& taulu, const QString& ensimmainen)
{
    return QStringLiteral("CREATE TABLE [") + taulu + QStringLiteral("] (") + ensimmainen
           + QStringLiteral(", Myynti DOUBLE, Ostot DOUBLE, Erotus DOUBLE, Ennuste DOUBLE)");
}

vb::Variant paivana(double paiva)
{
    return vb::Variant::fromDate(paiva);
}

QString paivaTekstina(double paiva)
{
    return vb::CStr(paivana(paiva));
}

// One side's open items appended with their type; a file that does not
// exist is left out without a word. A file that is no such database
// (another program's own format, a damaged file, a database without the
// table or its columns) is refused: "" when read, else what to tell the
// user, naming the file as `laji` ("ostoreskontra-aineisto").
QString lisaaPuoli(jet::Database& tyo, const QString& polku, const QString& lause, const QString& tyyppi,
                   const QString& laji)
{
    if (vb::fileExists(polku)) {
        switch (sietaen({3049, 3051, 3061, 3078}, [&] { tyo.Execute(lause.arg(jet::sql::quoteText(polku))); })) {
        case 0:
            break;
        case 3049:
            return QStringLiteral("Tiedosto ") + polku + QStringLiteral(" on vioittunut.");
        default:
            return QStringLiteral("Tiedosto ") + polku + QStringLiteral(" ei ole ") + laji + u'.';
        }
    }
    tyo.Execute(QStringLiteral("UPDATE Rahoitusennuste SET Tyyppi = '") + tyyppi
                + QStringLiteral("' WHERE ISNULL([Tyyppi])"));
    return {};
}

// The running sum of Summa into Ennuste of each row, unrounded, in Pvm
// order (undated rows first); the rows read on the way.
std::vector<Era> kirjaaEnnuste(jet::Database& tyo)
{
    std::vector<Era> erat;
    jet::Recordset rs =
        tyo.OpenRecordset(QStringLiteral("SELECT * FROM Rahoitusennuste ORDER BY Pvm"), jet::dbOpenDynaset);
    if (rs.RecordCount() == 0) {
        rs.Close();
        return erat;
    }
    erat.reserve(size_t(rs.RecordCount()));
    const jet::Field pvm = rs(QStringLiteral("Pvm"));
    const jet::Field tyyppi = rs(QStringLiteral("Tyyppi"));
    const jet::Field summa = rs(QStringLiteral("Summa"));
    jet::Field ennuste = rs(QStringLiteral("Ennuste"));
    // An amount left empty counts as nothing instead of emptying every
    // running sum after it.
    double juokseva = 0;
    jet::Transaction t(tyo);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const vb::Variant p = pvm.Value();
        const double s = summa.Value().toDoubleOr(0);
        erat.push_back({p.isNull() ? std::nullopt : std::optional<double>(std::floor(p.toDouble())),
                        tyyppi.Value().toStringOr() == QLatin1String("myynti"), s});
        juokseva += s;
        rs.Edit();
        ennuste = vb::Variant(juokseva);
        rs.Update();
    }
    t.Commit();
    rs.Close();
    return erat;
}

// Per due date: one row a day, the undated group first with an empty Pvm.
void paivittain(jet::Database& tyo, const std::vector<Era>& erat)
{
    tyo.Execute(luontilause(QStringLiteral("Päiväennuste"), QStringLiteral("Pvm DATETIME")));
    Ennusterivit rivit(tyo, QStringLiteral("Päiväennuste"), QStringLiteral("Pvm"));
    jet::Transaction t(tyo);
    size_t i = 0;
    while (i < erat.size()) {
        const std::optional<double> paiva = erat[i].paiva;
        Summat s;
        for (; i < erat.size() && erat[i].paiva == paiva; ++i)
            s.lisaa(erat[i]);
        rivit.lisaa(paiva ? paivana(*paiva) : vb::Variant::Null(), s);
    }
    t.Commit();
}

// Per week from Monday: the first row open at its start (the undated rows
// with it) and ending on the first item's Sunday, then one row a week,
// empty weeks included, the last ending on the last due date.
void viikottain(jet::Database& tyo, const std::vector<Era>& erat)
{
    tyo.Execute(luontilause(QStringLiteral("Viikkoennuste"), QStringLiteral("Jakso TEXT(255)")));
    Ennusterivit rivit(tyo, QStringLiteral("Viikkoennuste"), QStringLiteral("Jakso"));
    jet::Transaction t(tyo);
    size_t i = 0;
    const auto kerryta = [&](double loppu) {
        Summat s;
        for (; i < erat.size() && (!erat[i].paiva || *erat[i].paiva <= loppu); ++i)
            s.lisaa(erat[i]);
        return s;
    };
    const std::optional<double> viimeinen = erat.back().paiva;
    if (!viimeinen) {
        rivit.lisaa(vb::Variant(QString()), kerryta(0));
    } else {
        size_t ekaPvm = 0;
        while (!erat[ekaPvm].paiva)
            ++ekaPvm;
        const double f = *erat[ekaPvm].paiva;
        double e = f + 7 - vb::Weekday(f, vb::vbMonday);
        rivit.lisaa(vb::Variant(QStringLiteral(" ... ") + paivaTekstina(e)), kerryta(e));
        while (e < *viimeinen) {
            const double s = e + 1;
            e = std::min(e + 7, *viimeinen);
            rivit.lisaa(vb::Variant(paivaTekstina(s) + QStringLiteral(" ... ") + paivaTekstina(e)), kerryta(e));
        }
    }
    t.Commit();
}

struct Asettelu {
    QString taulu;
    QString otsikot;
    QString leveydet;
    QString koodit;
};

Asettelu asettelu(EnnusteListaus listaus)
{
    switch (listaus) {
    case EnnusteListaus::Paivittain:
        return {QStringLiteral("Päiväennuste"), QStringLiteral("Pvm;Myynti;Ostot;Erotus;Ennuste"),
                QStringLiteral("2;3;3;3;3"), QStringLiteral("v;0.00;0.00;0.00;r")};
    case EnnusteListaus::Viikottain:
        return {QStringLiteral("Viikkoennuste"), QStringLiteral("Viikko;Myynti;Ostot;Erotus;Ennuste"),
                QStringLiteral("4;3;3;3;3"), QStringLiteral("v;0.00;0.00;0.00;r")};
    case EnnusteListaus::Laskuittain:
        break;
    }
    return {QStringLiteral("Rahoitusennuste"), QStringLiteral("Pvm;Myynti/Osto;Asiakas/Myyjä;Avoinna;Ennuste"),
            QStringLiteral("2;2;6;3;3"), QStringLiteral("v;v;v;0.00;r")};
}

EnnusteListaus valittuListaus(const frmRahoitusennuste& f)
{
    if (f.optLaskuittain->value())
        return EnnusteListaus::Laskuittain;
    if (f.optPaivittain->value())
        return EnnusteListaus::Paivittain;
    return EnnusteListaus::Viikottain;
}

} // namespace

QString fe_RahoitusennusteTyotiedosto()
{
    return YritysKansio + QStringLiteral("~rahenn.tmp");
}

jet::Recordset fe_Rahoitusennuste(const QString& laskutuskanta, const QString& ostoreskontra, EnnusteListaus listaus,
                                  QString* hylkays)
{
    const QString polku = fe_RahoitusennusteTyotiedosto();
    // Made in a file of the program's own and renamed in: nothing standing
    // at the name is written through.
    se_TeeTyokantaPaikalleen(polku, [](jet::Database& kanta) {
        kanta.Execute(QStringLiteral("CREATE TABLE [Rahoitusennuste] (Pvm DATETIME, Tyyppi TEXT(255), "
                                     "Selite TEXT(255), Summa DOUBLE, Ennuste DOUBLE)"));
    });
    jet::Database tyo = jet::OpenDatabase(polku);
    QString vika = lisaaPuoli(
        tyo, laskutuskanta,
        QStringLiteral("INSERT INTO Rahoitusennuste (Pvm, Selite, Summa) SELECT CDate('' & [Eräpäivä]) AS Pvm, "
                       "[Asiakkaan nimi] AS Selite, [Avoinna mk] AS Summa FROM Reskontra IN %1 "
                       "WHERE Tila = '1' OR Tila = '2' OR Tila = '7'"),
        QStringLiteral("myynti"), QStringLiteral("laskutustietokanta"));
    if (vika.isEmpty())
        vika = lisaaPuoli(
            tyo, ostoreskontra,
            QStringLiteral("INSERT INTO Rahoitusennuste (Pvm, Selite, Summa) SELECT CDate('' & [Eräpäivä]) AS Pvm, "
                           "[Myyjän nimi] AS Selite, -1*Avoinna AS Summa FROM Ostolaskut IN %1 "
                           "WHERE Tila = '1' OR Tila = '2'"),
            QStringLiteral("osto"), QStringLiteral("ostoreskontra-aineisto"));
    if (!vika.isEmpty()) {
        if (hylkays)
            *hylkays = vika;
        return {};
    }
    const std::vector<Era> erat = kirjaaEnnuste(tyo);
    if (erat.empty())
        return {};
    if (listaus == EnnusteListaus::Paivittain)
        paivittain(tyo, erat);
    else if (listaus == EnnusteListaus::Viikottain)
        viikottain(tyo, erat);
    const Asettelu a = asettelu(listaus);
    const QString lahde = listaus == EnnusteListaus::Laskuittain
                              ? QStringLiteral("SELECT * FROM Rahoitusennuste ORDER BY Pvm")
                              : QStringLiteral("SELECT * FROM [") + a.taulu + u']';
    return tyo.OpenRecordset(lahde, jet::dbOpenDynaset);
}

void TulostaRahoitusennuste(frmRahoitusennuste& lomake)
{
    suojattu(9203, Moduuli, "TulostaRahoitusennuste", OsoitinPalautetaan, [&] {
        forms::setMousePointer(forms::vbHourglass);
        // Two workstations share the work file of the company folder: one
        // run at a time, from making it anew to the output.
        std::unique_ptr<vb::LockFile> vuoro = fe_OdotaTyotiedostoa(fe_RahoitusennusteTyotiedosto(), Vuoronodotus);
        if (!vuoro) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Toinen työasema tulostaa juuri rahoitusennustetta. Yritä hetken kuluttua "
                                         "uudelleen."),
                          forms::vbExclamation);
            return;
        }
        const EnnusteListaus listaus = valittuListaus(lomake);
        QString hylkays;
        jet::Recordset rs = fe_Rahoitusennuste(lomake.txtDbZeb->text(), lomake.txtDbZik->text(), listaus, &hylkays);
        if (!rs) {
            forms::setMousePointer(forms::vbDefault);
            // Another workstation's run need not wait for the box.
            vuoro.reset();
            if (!hylkays.isEmpty())
                forms::MsgBox(hylkays + QStringLiteral(" Rahoitusennustetta ei tulostettu."), forms::vbExclamation,
                              QStringLiteral("Rahoitusennuste"));
            return;
        }
        Asettelu a = asettelu(listaus);
        if (lomake.optPaperille->value()) {
            se_RsPaperilleEiAlatekstia(rs, QStringLiteral("Rahoitusennuste"), QString(), QString(), a.otsikot,
                                       a.leveydet, a.koodit, QString(), 0, QString());
        } else if (lomake.optLeikepoydalle->value()) {
            se_RsLeikepoydalle(rs);
        } else {
            forms::Unload(lomake);
            // The running forecast is no sum, on screen as on paper.
            se_RsRuudulle(rs, false, {}, a.koodit);
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

void NaytaRahoitusennusteNyt()
{
    forms::get<frmRahoitusennuste>().Show(forms::vbModal);
}

void se_KytkeRahoitusennuste()
{
    NaytaRahoitusennuste.aseta(&NaytaRahoitusennusteNyt);
}

} // namespace kolvek
