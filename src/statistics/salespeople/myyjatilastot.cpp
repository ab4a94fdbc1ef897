#include "statistics/salespeople/myyjatilastot.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/groupsums.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/leikepoyta.h"
#include "shared/output/levylle.h"
#include "shared/output/ruudulle.h"
#include "shared/printing/rspaperille.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/kirjautuminen.h"
#include "statistics/dialogs/frmTilastoKysy.h"
#include "statistics/dialogs/frmTilastoMyyjaLaskuittain.h"
#include "statistics/dialogs/frmTilastoMyyjaTuotteittain.h"
#include "statistics/dialogs/frmTilastoSuorituksetMyyjittain.h"
#include "statistics/frame/tilastorunko.h"
#include "statistics/margins/katelaskenta.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kolvek {

namespace {

const char* const Moduuli = "Tilasto";

// Keys compared as the database compares texts (the card file's look-up
// "Tuotenumero = '...'" and the invoice identifiers).
struct Tekstina {
    bool operator()(const QString& a, const QString& b) const { return vb::compareFinnish(a, b) < 0; }
};
template <typename T>
using Tekstikartta = std::map<QString, T, Tekstina>;

// Texts of digits and signs only are equal in the database's order just
// when they are the same text.
bool tavallinen(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80 && !c.isLetter(); });
}

// Values by texts compared as the database compares them, the first of
// equal keys kept: a hash while every key is plain (invoice identifiers),
// the collation's map otherwise.
template <typename T>
class Tekstihaku {
public:
    void lisaa(const QString& avain, const T& arvo)
    {
        kaikkiTavallisia = kaikkiTavallisia && tavallinen(avain);
        parit.emplace_back(avain, arvo);
    }
    const T* hae(const QString& avain)
    {
        if (kaikkiTavallisia && tavallinen(avain)) {
            if (hajautus.empty()) {
                hajautus.reserve(parit.size());
                for (size_t i = 0; i < parit.size(); ++i)
                    hajautus.emplace(parit[i].first, i);
            }
            const auto i = hajautus.find(avain);
            return i == hajautus.end() ? nullptr : &parit[i->second].second;
        }
        if (kartta.empty())
            for (const auto& [a, v] : parit)
                kartta.emplace(a, v);
        const auto i = kartta.find(avain);
        return i == kartta.end() ? nullptr : &i->second;
    }

private:
    std::vector<std::pair<QString, T>> parit;
    bool kaikkiTavallisia = true;
    struct Tiiviste {
        size_t operator()(const QString& s) const
        {
            size_t h = 1469598103934665603ull;
            for (QChar c : s)
                h = (h ^ c.unicode()) * 1099511628211ull;
            return h;
        }
    };
    std::unordered_map<QString, size_t, Tiiviste> hajautus;
    Tekstikartta<T> kartta;
};

bool tyhja(const vb::Variant& v)
{
    return v.isNull() || v.isEmpty();
}

double lukuNollana(const vb::Variant& v)
{
    return tyhja(v) ? 0 : vb::CDbl(v);
}

// The lower-cased filter: LCase of the column compared with the value by
// LIKE when it holds "*" or "?", else by "=" (LIKE would read "#" and "["
// of a name as a pattern).
QString pienillaSuodatin(const QString& sarake, const QString& arvo)
{
    return fe_TilastonSuodatin(QStringLiteral("LCase(") + sarake + u')', arvo);
}

// An invoice without a salesperson has Viitteemme Null (nobody typed in
// the field) or the empty text (typed and cleared, or an older text
// import): both are the one empty salesperson.
QString myyjana(const QString& sarake)
{
    return QStringLiteral("('' & ") + sarake + u')';
}

bool eiMyyjaa(const vb::Variant& v)
{
    return v.isNull() || vb::CStr(v).isEmpty();
}

// Which outputs go without the empty-list message.
struct Hiljaa {
    bool ruutu = false;
    bool paperi = false;
    bool levy = false;
    bool leikepoyta = false;

    // The flag of the output the dialog chose.
    bool valitulle(const TilastoDialogi& d) const
    {
        return d.optRuudulle->value() ? ruutu
               : d.optKirjoittimelle->value() ? paperi
               : d.optLevylle->value()        ? levy
                                              : leikepoyta;
    }
};

constexpr Hiljaa KaikkiHiljaa{true, true, true, true};

// A run that printed nothing tells so once, as the output would have told
// of one empty list.
void kerroTyhjasta()
{
    forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), forms::vbInformation,
                  QStringLiteral("Tulostus ruudulle"));
}

// The main window's common dialog, or none without a main window.
forms::CommonDialog* paaikkunanDialogi()
{
    forms::MdiForm* paa = forms::MdiForm::instance();
    forms::Control* c = paa ? paa->control(QStringLiteral("CommonDialog1")) : nullptr;
    return c ? c->as<forms::CommonDialog>() : nullptr;
}

// The frame's output with the salesperson loops' no-message flags and the
// screen caption. True when it went to the screen.
bool tulosta(const TilastoDialogi& d, jet::Recordset& rs, Tilastotuloste t, const Hiljaa& h,
             const QString& ruudunOtsikko = {})
{
    if (d.optRuudulle->value()) {
        se_RsRuudulle(rs, h.ruutu, ruudunOtsikko, t.koodit);
        return true;
    }
    if (d.optKirjoittimelle->value()) {
        se_RsPaperilleEiAlatekstia(rs, t.otsikko, t.alaotsikko1, t.alaotsikko2, t.otsikot, t.leveydet, t.koodit,
                                   QString(), 0, QString(),
                                   h.paperi ? std::optional<vb::Variant>(QStringLiteral("ei msgbox"))
                                            : std::nullopt);
    } else if (d.optLevylle->value()) {
        const auto levylle = [&](forms::CommonDialog& c) {
            se_RsLevylleTxt(c, rs, t.otsikko, t.alaotsikko1, t.alaotsikko2, t.otsikot, t.leveydet, t.koodit, {}, 0,
                            {}, h.levy);
        };
        if (forms::CommonDialog* c = paaikkunanDialogi()) {
            levylle(*c);
        } else {
            forms::CommonDialog oma(nullptr, QStringLiteral("CommonDialog1"));
            levylle(oma);
        }
    } else if (d.optLeikepoydalle->value()) {
        se_RsLeikepoydalle(rs, h.leikepoyta);
    }
    return false;
}

void pudota(jet::Database& kanta, std::initializer_list<const char*> taulut)
{
    for (const char* t : taulut)
        se_PudotaTilastotaulu(kanta, QString::fromUtf8(t));
}

struct Tuote {
    vb::Variant ostohinta;
    vb::Variant alv;
};

// The product card file's purchase price and VAT per product number, the
// first card of a number as a search finds it.
Tekstikartta<Tuote> tuotteet()
{
    Tekstikartta<Tuote> kartta;
    jet::Database kanta = jet::OpenDatabase(Perustieto(QStringLiteral("TUOTTEET")));
    jet::Recordset rs =
        kanta.OpenRecordset(QStringLiteral("SELECT Tuotenumero, Ostohinta, ALVkoodi FROM Tuotteet"), jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant numero = rs(0).Value();
        if (!numero.isNull())
            kartta.emplace(vb::CStr(numero), Tuote{rs(1).Value(), rs(2).Value()});
    }
    rs.Close();
    kanta.Close();
    return kartta;
}

// Every invoice header with its salesperson and amount-payable factor
// (variant 3: the Loppusumma of the first header of that invoice over the
// gross sum of all its rows), three values a header, read in two passes
// instead of a search per row. The billing database holds a year, so
// reading every invoice is cheaper than picking the period's out first.
// A header without a key joins no row and is left out. No salesperson is
// Null, whichever way the header stored it.
QList<vb::Variant> otsikot(jet::Database& kanta)
{
    QList<vb::Variant> rivit;
    Tekstihaku<vb::Variant> loppusummat;
    {
        jet::Recordset rs = kanta.OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste, Loppusumma, Viitteemme FROM Laskuotsikot"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const vb::Variant tunniste = rs(0).Value();
            if (tunniste.isNull())
                continue;
            loppusummat.lisaa(vb::CStr(tunniste), rs(1).Value());
            const vb::Variant myyja = rs(2).Value();
            rivit << tunniste << (eiMyyjaa(myyja) ? vb::Variant::Null() : myyja) << vb::Variant();
        }
        rs.Close();
    }
    Tekstihaku<vb::Variant> summat;
    for (const QList<vb::Variant>& r : jet::sql::sumsByGroup(
             *kanta.connection(), QStringLiteral("SELECT Laskuntunniste, [brutto mk] FROM Tuoterivit"), 1))
        summat.lisaa(vb::CStr(r[0]), r[1]);
    for (qsizetype i = 0; i < rivit.size(); i += 3) {
        const QString tunniste = vb::CStr(rivit[i]);
        const vb::Variant* summa = summat.hae(tunniste);
        rivit[i + 2] = summa ? fe_MaksettavanKerroin(3, true, *loppusummat.hae(tunniste), *summa) : 1.0;
    }
    return rivit;
}

// The column definition of Laskuotsikot.Viitteemme, so that the copy keeps
// its type and size.
QString viitteemmeSarake(jet::Database& kanta)
{
    jet::Recordset rs =
        kanta.OpenRecordset(QStringLiteral("SELECT TOP 1 Viitteemme FROM Laskuotsikot"), jet::dbOpenSnapshot);
    const jet::Field f = rs(0);
    const QString tyyppi = f.Type() == jet::dbText ? QStringLiteral("TEXT (%1)").arg(f.Size()) : QStringLiteral("MEMO");
    rs.Close();
    return QStringLiteral("Viitteemme ") + tyyppi;
}

// Inserts the rows of values into a new scratch table, 200 rows a statement.
void taytaTaulu(jet::Database& kanta, const QString& taulu, const QString& sarakkeet, const QList<vb::Variant>& arvot,
                int leveys)
{
    kanta.Execute(QStringLiteral("CREATE TABLE [") + taulu + QStringLiteral("] (") + sarakkeet + u')');
    const QString paikka = u'(' + QStringList(leveys, QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    constexpr qsizetype Erassa = 200;
    for (qsizetype alku = 0; alku < arvot.size(); alku += Erassa * leveys) {
        const QList<vb::Variant> era = arvot.mid(alku, Erassa * leveys);
        kanta.Execute(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] VALUES ")
                          + QStringList(era.size() / leveys, paikka).join(QStringLiteral(", ")),
                      era);
    }
    // Every column in the key's index, so the copy's join reads the index only.
    QStringList nimet;
    for (const QString& s : sarakkeet.split(u','))
        nimet << s.trimmed().section(u' ', 0, 0);
    kanta.Execute(QStringLiteral("CREATE INDEX [") + taulu + QStringLiteral("Avain] ON [") + taulu + QStringLiteral("] (")
                  + nimet.join(QStringLiteral(", ")) + u')');
}

// zzTilasto: the period's rows with their salesperson. A row whose product
// is in the card file gets gross and net times its invoice's factor,
// Ostohinta the net purchase price (empty values as 0) and [kate mk] = net −
// Ostohinta × Määrä rounded as se_LaskeRivikatteet rounds; the other rows
// keep their amounts and an empty margin, which the sums pass over. The
// factors and the prices go into two scratch tables that the copy joins,
// and are dropped after it. The headers' salesperson rides in the factor
// table, so the rows are joined to one header table only.
void se_LuoRivitaulu(jet::Database& kanta, const QString& ehto)
{
    const QList<vb::Variant> k = otsikot(kanta);
    const QString viitteemme = viitteemmeSarake(kanta);
    const bool brutto = fe_OstohinnatBrutto();
    QList<vb::Variant> h;
    for (const auto& [numero, tuote] : tuotteet()) {
        double ostohinta = lukuNollana(tuote.ostohinta);
        if (brutto)
            ostohinta /= 1 + lukuNollana(tuote.alv) / 100;
        h << vb::Variant(numero) << vb::Variant(ostohinta);
    }
    const auto kerrottuna = [](const char* sarake) {
        const QString r = QStringLiteral("r.[") + QString::fromUtf8(sarake) + u']';
        return QStringLiteral("IIf(IsNull(p.Ostohinta), ") + r + QStringLiteral(", ") + r
               + QStringLiteral("*k.Kerroin) AS [") + QString::fromUtf8(sarake) + u']';
    };
    QStringList sarakkeet;
    for (const char* c : {"Istunto", "Laskuntunniste", "Laskunnumero", "Päivämäärä", "Asiakasnumero", "Tuotenumero",
                          "Tuoteryhmä", "Nimike", "Määrä", "Yksikkö", "a-hinta", "yhteensä mk", "ale %", "ale mk",
                          "netto mk", "alv %", "alv mk", "brutto mk", "kp-tili", "Järjestys"}) {
        const bool kerrotaan = qstrcmp(c, "netto mk") == 0 || qstrcmp(c, "brutto mk") == 0;
        sarakkeet << (kerrotaan ? kerrottuna(c) : QStringLiteral("r.[") + QString::fromUtf8(c) + u']');
    }
    // Without a price the margin comes out empty by itself.
    sarakkeet << QStringLiteral("p.Ostohinta") << QStringLiteral("k.Viitteemme")
              << QStringLiteral("Int((r.[netto mk]*k.Kerroin - p.Ostohinta*r.Määrä)*100+0.5)/100 AS [kate mk]");
    jet::Transaction muutos(kanta);
    pudota(kanta, {"zzKertoimet", "zzOstohinnat"});
    taytaTaulu(kanta, QStringLiteral("zzKertoimet"),
               QStringLiteral("Laskuntunniste TEXT (255), ") + viitteemme + QStringLiteral(", Kerroin DOUBLE"), k, 3);
    taytaTaulu(kanta, QStringLiteral("zzOstohinnat"), QStringLiteral("Tuotenumero TEXT (255), Ostohinta DOUBLE"), h, 2);
    kanta.Execute(QStringLiteral("SELECT ") + sarakkeet.join(QStringLiteral(", "))
                  + QStringLiteral(" INTO zzTilasto FROM (Tuoterivit AS r INNER JOIN zzKertoimet AS k "
                                   "ON r.Laskuntunniste = k.Laskuntunniste) "
                                   "LEFT JOIN zzOstohinnat AS p ON r.Tuotenumero = p.Tuotenumero ")
                  + ehto);
    pudota(kanta, {"zzKertoimet", "zzOstohinnat"});
    muutos.Commit();
}

QString tuoteryhmanRivi(bool valittu, const QString& ryhma)
{
    return valittu ? QStringLiteral("Tuoteryhmä: ") + ryhma : QString();
}

// The salesperson selection of the three reports: the worker for the typed
// salesperson in lower case, or for every stored one in turn. A worker
// tells whether the user saw anything of its salesperson (rows, or the
// output's own empty message); a run of which nothing was seen says so.
template <typename D>
void valitseMyyjat(const QString& otsikko, int kutsurivi, const char* rutiini,
                   const std::function<bool(const D&, const QString&, bool)>& tyomies)
{
    if (!fe_SaakoKayttaaTilastoja())
        return;
    suojattu(kutsurivi, Moduuli, rutiini, OsoitinPalautetaan, [&] {
        D& d = forms::get<D>();
        d.setCaption(otsikko);
        if (!d.Kysy())
            return;
        forms::setMousePointer(forms::vbHourglass);
        se_SuljeRuutuTuloste();
        bool nahty = false;
        if (d.optKaikkiMyyjat->value()) {
            jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
            jet::Recordset rs = kanta.OpenRecordset(
                QStringLiteral("SELECT Viitteemme FROM Laskuotsikot GROUP BY Viitteemme"), jet::dbOpenSnapshot);
            // Null and the empty text (their groups come first) are the one
            // empty salesperson, reported once.
            QStringList myyjat;
            bool tyhjaMukana = false;
            for (; !rs.Eof(); rs.MoveNext()) {
                const vb::Variant m = rs(0).Value();
                if (eiMyyjaa(m)) {
                    if (tyhjaMukana)
                        continue;
                    tyhjaMukana = true;
                }
                myyjat << (eiMyyjaa(m) ? QString() : vb::CStr(m));
            }
            rs.Close();
            for (const QString& m : std::as_const(myyjat))
                nahty = tyomies(d, m, true) || nahty;
        } else {
            nahty = tyomies(d, d.txtMyyja->text().toLower(), false);
        }
        forms::setMousePointer(forms::vbDefault);
        if (!nahty)
            kerroTyhjasta();
    });
}

} // namespace

void KatelaskelmaMyyjittainNyt()
{
    if (!fe_SaakoKayttaaTilastoja())
        return;
    suojattu(4030, Moduuli, "KatelaskelmaMyyjittain", OsoitinPalautetaan, [] {
        frmTilastoKysy& d = forms::get<frmTilastoKysy>();
        d.setCaption(QStringLiteral("Katelaskelma myyjittäin"));
        if (!d.Kysy())
            return;
        forms::setMousePointer(forms::vbHourglass);
        se_SuljeRuutuTuloste();
        const Tilastojakso jakso = fe_TilastonJakso(d);
        const bool ryhmalla = d.optTuoteryhma->value();

        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        pudota(kanta, {"zzTilasto"});
        se_LuoRivitaulu(kanta, fe_JaksonEhto(jakso, QStringLiteral("r"))
                                   + (ryhmalla ? pienillaSuodatin(QStringLiteral("r.Tuoteryhmä"),
                                                                  d.txtTuoteryhma->text().toLower())
                                               : QString()));

        // The grouped select's table, its few groups summed in one pass.
        se_PudotaTilastotaulu(kanta, QStringLiteral("zzKateMyyjittain"));
        se_SummaaTauluun(kanta, QStringLiteral("zzKateMyyjittain"), QStringLiteral("Viitteemme"),
                         QStringLiteral("Myyjä"),
                         {{QStringLiteral("[brutto mk]"), QStringLiteral("[Verollinen myynti]")},
                          {QStringLiteral("[netto mk]"), QStringLiteral("[Veroton myynti]")},
                          {QStringLiteral("[kate mk]"), QStringLiteral("Kate")},
                          {QStringLiteral("[kate mk]"), QStringLiteral("[Kate%]")}},
                         QStringLiteral("FROM zzTilasto "), QString());
        {
            // One commit for the few rows rather than a disk wait for each.
            jet::Transaction muutos(kanta);
            jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("zzKateMyyjittain"), jet::dbOpenDynaset);
            for (; !rs.Eof(); rs.MoveNext()) {
                const vb::Variant kate = rs(QStringLiteral("Kate")).Value();
                const vb::Variant myynti = rs(QStringLiteral("Veroton myynti")).Value();
                rs.Edit();
                rs(QStringLiteral("Kate%")) = tyhja(kate) || tyhja(myynti) || vb::CDbl(myynti) == 0
                                                  ? 0.0
                                                  : KaksDes(100 * vb::CDbl(kate) / vb::CDbl(myynti));
                rs.Update();
            }
            rs.Close();
            muutos.Commit();
        }

        const double keskikate = fe_Keskikate(
            kanta, QStringLiteral("SELECT Sum([Veroton myynti]) AS [v], Sum([kate]) AS [k] FROM zzKateMyyjittain"));
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM zzKateMyyjittain ORDER BY Myyjä"),
                                                jet::dbOpenSnapshot);
        Tilastotuloste t;
        t.otsikko = QStringLiteral("Katelaskelma myyjittäin");
        t.alaotsikko1 = jakso.alaotsikko();
        t.alaotsikko2 = tuoteryhmanRivi(ryhmalla, d.txtTuoteryhma->text());
        t.leveydet = QStringLiteral("6;2.5;2.5;2.5;3");
        t.koodit = QStringLiteral("v;0.00;0.00;0.00;r");
        t.alateksti = fe_KeskikateTeksti(keskikate);
        if (!fe_TulostaTilasto(d, rs, t)) {
            rs.Close();
            pudota(kanta, {"zzTilasto"});
        }
        forms::setMousePointer(forms::vbDefault);
    });
}

bool MyyjanMyyntiLaskuittain2(const frmTilastoMyyjaLaskuittain& d, const QString& s)
{
    // An error is reported: the salesperson is not passed over unseen.
    bool nahty = true;
    suojattu(4098, Moduuli, "MyyjanMyyntiLaskuittain2", OsoitinPalautetaan, [&] {
        se_SuljeRuutuTuloste();
        const Tilastojakso jakso = fe_TilastonJakso(d);
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        pudota(kanta, {"zzTilasto"});
        kanta.Execute(QStringLiteral("SELECT Laskuotsikot.Laskunnumero, Laskuotsikot.Päivämäärä, "
                                     "Laskuotsikot.Asiakasnumero, Laskuotsikot.Laskutusnimi, "
                                     "[ALV-erittely].[Yhteensä: peruste] INTO zzTilasto FROM Laskuotsikot "
                                     "INNER JOIN [ALV-erittely] "
                                     "ON Laskuotsikot.Laskuntunniste = [ALV-erittely].Laskuntunniste ")
                      + fe_JaksonEhto(jakso, QStringLiteral("Laskuotsikot"))
                      + pienillaSuodatin(myyjana(QStringLiteral("Laskuotsikot.Viitteemme")), s));
        jet::Recordset rs = kanta.OpenRecordset(
            QStringLiteral("SELECT * FROM zzTilasto ORDER BY CDate([Päivämäärä]), Laskunnumero"), jet::dbOpenSnapshot);
        Tilastotuloste t;
        t.otsikko = QStringLiteral("Myyjän myynti laskuittain");
        t.alaotsikko1 = jakso.alaotsikko();
        t.alaotsikko2 = QStringLiteral("Myyjä: ") + s;
        t.otsikot = QStringLiteral("Lsno;Pvm;Asno;Asiakas;Veroton");
        t.leveydet = QStringLiteral("2.5;2.5;2;5;3");
        t.koodit = QStringLiteral("v;v;v;v;0.00");
        nahty = !rs.Eof();
        if (!tulosta(d, rs, t, KaikkiHiljaa) || !nahty) {
            rs.Close();
            pudota(kanta, {"zzTilasto"});
        }
    });
    return nahty;
}

bool MyyjanMyyntiTuotteittain2(const frmTilastoMyyjaTuotteittain& d, const QString& s, bool kaikki)
{
    // An error is reported: the salesperson is not passed over unseen.
    bool nahty = true;
    suojattu(4034, Moduuli, "MyyjanMyyntiTuotteittain2", OsoitinPalautetaan, [&] {
        se_SuljeRuutuTuloste();
        const Tilastojakso jakso = fe_TilastonJakso(d);
        const QString tyokannanPolku = fe_LuoTilastonTyokanta();
        jet::Database tyokanta = jet::OpenDatabase(tyokannanPolku);
        const QString laskut = QStringLiteral(" IN ") + jet::sql::quoteText(LaskutusTietokannanPolku) + u' ';
        {
            jet::Transaction tyo(tyokanta);
            tyokanta.Execute(QStringLiteral("SELECT Tuoterivit.* INTO Tuoterivit FROM Tuoterivit") + laskut
                             + fe_JaksonEhto(jakso, {}, false) + QStringLiteral("ORDER BY Laskuntunniste"));
            tyokanta.Execute(QStringLiteral("SELECT Laskuotsikot.* INTO Laskuotsikot FROM Laskuotsikot") + laskut
                             + fe_JaksonEhto(jakso, {}, false) + QStringLiteral("ORDER BY Laskuntunniste"));
            se_KerroMaksettavalla(tyokanta, QStringLiteral("Tuoterivit"), QStringLiteral("Laskuotsikot"), 2,
                                  {QStringLiteral("netto mk")});
            tyo.Commit();
        }
        const bool ryhmalla = d.optTuoteryhma->value();
        tyokanta.Execute(QStringLiteral("SELECT Tuoterivit.*, Laskuotsikot.Viitteemme INTO zzTilasto FROM Tuoterivit "
                                        "INNER JOIN Laskuotsikot "
                                        "ON Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste ")
                         + fe_JaksonEhto(jakso, QStringLiteral("Tuoterivit"))
                         + pienillaSuodatin(myyjana(QStringLiteral("Laskuotsikot.Viitteemme")), s)
                         + (ryhmalla ? pienillaSuodatin(QStringLiteral("Tuoterivit.Tuoteryhmä"),
                                                        d.txtTuoteryhma->text().toLower())
                                     : QString()));
        tyokanta.Execute(QStringLiteral("SELECT zzTilasto.Tuotenumero AS Tuotenumero, Sum(zzTilasto.[Määrä]) AS "
                                        "[m kpl], Sum(zzTilasto.[netto mk]) AS [veroton yht] INTO zzTilasto2 "
                                        "FROM zzTilasto GROUP BY zzTilasto.Tuotenumero"));
        tyokanta.Execute(QStringLiteral("CREATE TABLE [zzTilasto3] (Koodi TEXT (255),Ryhmä TEXT (255),"
                                        "Nimike TEXT (255),Ostohinta DOUBLE,[m kpl] DOUBLE,[veroton yht] DOUBLE,"
                                        "katePerKpl DOUBLE,[kate yht] DOUBLE,[kate%] DOUBLE)"));

        // Group and name from the first invoice row of each product; the
        // rows typed without a product number make one product of their own.
        using Ryhmanimi = std::pair<vb::Variant, vb::Variant>;
        Tekstikartta<Ryhmanimi> ensimmaiset;
        std::optional<Ryhmanimi> ilmanNumeroa;
        {
            jet::Recordset rs = tyokanta.OpenRecordset(
                QStringLiteral("SELECT Tuotenumero, Tuoteryhmä, Nimike FROM zzTilasto"), jet::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                const vb::Variant numero = rs(0).Value();
                const Ryhmanimi r(rs(1).Value(), rs(2).Value());
                if (!numero.isNull())
                    ensimmaiset.emplace(vb::CStr(numero), r);
                else if (!ilmanNumeroa)
                    ilmanNumeroa = r;
            }
            rs.Close();
        }
        const bool brutto = fe_OstohinnatBrutto();
        const Tekstikartta<Tuote> kortit = tuotteet();
        {
            jet::Transaction muutos(tyokanta);
            jet::Recordset rs = tyokanta.OpenRecordset(QStringLiteral("zzTilasto2"), jet::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                const vb::Variant numero = rs(0).Value();
                std::optional<Ryhmanimi> eka = ilmanNumeroa;
                auto kortti = kortit.end();
                if (!numero.isNull()) {
                    const QString avain = vb::CStr(numero);
                    const auto e = ensimmaiset.find(avain);
                    eka = e != ensimmaiset.end() ? std::optional<Ryhmanimi>(e->second) : std::nullopt;
                    kortti = kortit.find(avain);
                }
                vb::Variant ostohinta = vb::Variant::Null();
                if (kortti != kortit.end()) {
                    ostohinta = kortti->second.ostohinta;
                    if (brutto && !tyhja(ostohinta))
                        ostohinta = vb::CDbl(ostohinta) / (lukuNollana(kortti->second.alv) / 100 + 1);
                }
                tyokanta.Execute(QStringLiteral("INSERT INTO zzTilasto3 (Koodi, Ryhmä, Nimike, Ostohinta, [m kpl], "
                                                "[veroton yht]) VALUES (?, ?, ?, ?, ?, ?)"),
                                 {numero, eka ? eka->first : vb::Variant::Null(),
                                  eka ? eka->second : vb::Variant::Null(), ostohinta,
                                  rs(1).Value(), rs(2).Value()});
            }
            rs.Close();
            muutos.Commit();
        }
        se_LaskeKatteet(tyokanta, QStringLiteral("zzTilasto3"));

        jet::Recordset rs =
            tyokanta.OpenRecordset(QStringLiteral("SELECT * FROM zzTilasto3 ORDER BY Koodi"), jet::dbOpenSnapshot);
        Tilastotuloste t;
        t.otsikko = QStringLiteral("Myyjän myynti tuotteittain");
        t.alaotsikko1 = jakso.alaotsikko();
        t.alaotsikko2 = QStringLiteral("Myyjä: ") + s
                        + (ryhmalla ? QStringLiteral(" ,Tuoteryhmä: ") + d.txtTuoteryhma->text() : QString());
        t.koodit = QStringLiteral("v;v;v;r;.;0.00;r;0.00;y");
        Hiljaa h;
        h.paperi = kaikki;
        nahty = !rs.Eof() || !h.valitulle(d);
        if (!tulosta(d, rs, t, h, QStringLiteral("Myyjä ") + s)) {
            rs.Close();
            pudota(tyokanta, {"zzTilasto", "zzTilasto2", "zzTilasto3"});
            tyokanta.Close();
        }
    });
    return nahty;
}

bool SuorituksetMyyjittain2(const frmTilastoSuorituksetMyyjittain& d, const QString& s)
{
    const QString alku = d.txtAlkaen->text();
    const QString loppu = d.txtPaattyen->text();
    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT Laskuotsikot.Laskuntunniste, Laskuotsikot.Viitteemme, Reskontra.Asiakasnumero, "
                       "Reskontra.Laskunnumero, Reskontra.[Laskun pvm], Reskontra.Eräpäivä, "
                       "Reskontra.[Viimeisin suorituspäivä], Reskontra.[Viimeisin suoritus mk] "
                       "FROM Laskuotsikot INNER JOIN Reskontra ON Laskuotsikot.Laskuntunniste = Reskontra.Laskuntunniste "
                       "WHERE (NOT ISNULL(Reskontra.[Viimeisin suorituspäivä])) AND ('' & Laskuotsikot.Viitteemme) = ")
            + jet::sql::quoteText(s)
            + QStringLiteral(" AND Reskontra.[Viimeisin suorituspäivä] <> '' AND "
                             "CDate(Reskontra.[Viimeisin suorituspäivä]) BETWEEN DateValue(")
            + jet::sql::quoteText(alku) + QStringLiteral(") AND DateValue(") + jet::sql::quoteText(loppu)
            + QStringLiteral(") ORDER BY CDate(Reskontra.[Viimeisin suorituspäivä]), Reskontra.Laskunnumero"),
        jet::dbOpenSnapshot);
    Tilastotuloste t;
    t.otsikko = QStringLiteral("Suoritukset myyjän ") + s + QStringLiteral(" myynnistä");
    t.alaotsikko1 = QStringLiteral("Jakso: ") + alku + QStringLiteral(" - ") + loppu;
    t.alaotsikko2 = QStringLiteral("Myyjä: ") + s;
    t.otsikot = QStringLiteral(";;Asno;Lsno;LsPvm;Eräpäivä;Suorituspäivä;Suoritus");
    t.leveydet = QStringLiteral("0;0;2;2;2;2;2;3");
    t.koodit = QStringLiteral("v;v;v;v;v;v;v;0.00");
    const bool nahty = !rs.Eof();
    if (!tulosta(d, rs, t, KaikkiHiljaa) || !nahty)
        rs.Close();
    return nahty;
}

void MyyjanMyyntiLaskuittainNyt()
{
    valitseMyyjat<frmTilastoMyyjaLaskuittain>(
        QStringLiteral("Myyjän myynti laskuittain"), 4097, "MyyjanMyyntiLaskuittain",
        [](const frmTilastoMyyjaLaskuittain& d, const QString& s, bool) { return MyyjanMyyntiLaskuittain2(d, s); });
}

void MyyjanMyyntiTuotteittainNyt()
{
    valitseMyyjat<frmTilastoMyyjaTuotteittain>(
        QStringLiteral("Myyjän myynti tuotteittain"), 4029, "MyyjanMyyntiTuotteittain",
        [](const frmTilastoMyyjaTuotteittain& d, const QString& s, bool kaikki) {
            return MyyjanMyyntiTuotteittain2(d, s, kaikki);
        });
}

void SuorituksetMyyjittainNyt()
{
    valitseMyyjat<frmTilastoSuorituksetMyyjittain>(
        QStringLiteral("Suoritukset myyjittäin"), 4097, "SuorituksetMyyjittain",
        [](const frmTilastoSuorituksetMyyjittain& d, const QString& s, bool) { return SuorituksetMyyjittain2(d, s); });
}

void se_KytkeMyyjatilastot()
{
    KatelaskelmaMyyjittain.aseta(&KatelaskelmaMyyjittainNyt);
    MyyjanMyyntiLaskuittain.aseta(&MyyjanMyyntiLaskuittainNyt);
    MyyjanMyyntiTuotteittain.aseta(&MyyjanMyyntiTuotteittainNyt);
    SuorituksetMyyjittain.aseta(&SuorituksetMyyjittainNyt);
}

} // namespace kolvek
