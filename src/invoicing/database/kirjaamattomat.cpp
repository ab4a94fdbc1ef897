#include "invoicing/database/kirjaamattomat.h"
#include "invoicing/saving/tallennusryhma.h"

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/errors.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/numbers.h"
#include "registers/cardfiles/puuttuvakortisto.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

#include <QUuid>
#include <algorithm>
#include <utility>

namespace kolvek {

namespace {

const QString Taulu = QStringLiteral("Kirjaamattomat");

const QString Luontilause = QStringLiteral(
    "CREATE TABLE [Kirjaamattomat] (Erä TEXT (255),Asiakirja TEXT (255),Rivi DOUBLE,Laji TEXT (255),"
    "Numero TEXT (255),Myynti DOUBLE,Kpl DOUBLE,Mk DOUBLE,Menossa DOUBLE,Varasto DOUBLE,Varastossa DOUBLE,"
    "Lokinumero TEXT (255),Päiväys TEXT (255),Työvaihe TEXT (255),Aliohjelma TEXT (255))");

const QString Asiakas = QStringLiteral("asiakas");
const QString Tuote = QStringLiteral("tuote");

double luku(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() ? 0.0 : arvo.toDouble();
}

QString teksti(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() ? QString() : vb::CStr(arvo);
}

bool velkaa(const QString& tietokanta, const QString& era)
{
    jet::Recordset rs = jet::OpenDatabase(tietokanta).OpenRecordset(
        QStringLiteral("SELECT Erä FROM Kirjaamattomat WHERE Erä = ?"), {vb::Variant(era)}, jet::dbOpenSnapshot);
    return !rs.Eof();
}

bool onkoTaulua(jet::Database& db)
{
    const jet::TableDefs taulut = db.TableDefs();
    for (int i = 0; i < taulut.Count(); ++i) {
        if (taulut.Item(i).Name().compare(Taulu, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A batch run's batches written into every file and still recorded in
// their billing database.
struct Kirjattu {
    QString tietokanta;
    QString era;
};
QList<Kirjattu> g_kirjatut;
// Those whose records a save removed inside the open group of saves: the
// removal stands only once the group has committed.
QList<Kirjattu> g_ryhmassaPoistetut;

void poistaTietokannasta(const QString& tietokanta, const QString& era)
{
    jet::OpenDatabase(tietokanta).Execute(QStringLiteral("DELETE * FROM Kirjaamattomat WHERE Erä = ?"),
                                          {vb::Variant(era)});
}

// A batch run's batches not written yet, in the order saved. Until they
// are, their billing database owes them as it would after a kill, and its
// next opening writes whatever a stopped program left.
struct Jonossa {
    QString tietokanta;
    Kirjaamattomat velka;
};
QList<Jonossa> g_jonossa;

// How a step that writes what a save owes, or removes its record, went.
enum class Kirjaus {
    Tehty,
    // Another workstation holds a file past the wait: no fault. The batch
    // stays recorded, and the next opening writes it.
    Lukossa,
    // Reported under the step's call site.
    Epaonnistui,
    // A card file not there (a folder by its name, say), told at the
    // launch: the batch stays owed, and its trouble is told after the save.
    Puuttuu,
};

// The troubles of card files not there met since they were last told.
QStringList g_puuttuvat;

template <typename F>
Kirjaus velkaaJattaen(int kutsurivi, const char* moduuli, const char* rutiini, F&& vaihe, bool kortisto = false)
{
    return kasitellen(
        [&] {
            vaihe();
            return Kirjaus::Tehty;
        },
        [&] {
            if (fe_LukittuMuualla(vb::Err().Number))
                return Kirjaus::Lukossa;
            if (kortisto && fe_KortistoPuuttuu(vb::Err().Number)) {
                if (!g_puuttuvat.contains(vb::Err().Description))
                    g_puuttuvat.append(vb::Err().Description);
                return Kirjaus::Puuttuu;
            }
            raportoi(kutsurivi, moduuli, rutiini, OsoitinPalautetaan);
            return Kirjaus::Epaonnistui;
        });
}

// A lock met in either part is told over a failure: the catch-up stops at it.
Kirjaus molemmat(Kirjaus a, Kirjaus b)
{
    if (a == Kirjaus::Lukossa || b == Kirjaus::Lukossa)
        return Kirjaus::Lukossa;
    return a == Kirjaus::Tehty ? b : a;
}

// The card files a save's counters could not be written in, told once in
// one box; the document is stored and its counters stay owed.
void kerroPuuttuvat()
{
    if (g_puuttuvat.isEmpty())
        return;
    const QStringList puuttuvat = std::exchange(g_puuttuvat, {});
    const int osoitin = forms::mousePointer();
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Muutos on tallennettu, mutta kortiston laskureita ei päivitetty:\n")
                      + puuttuvat.join(u'\n')
                      + QStringLiteral("\n\nTarkista kortistojen polkumääritykset valitsemalla Määritä|Perustiedot. "
                                       "Laskurit päivitetään, kun laskutus avataan seuraavan kerran kortiston "
                                       "ollessa paikallaan."),
                  forms::vbExclamation);
    forms::setMousePointer(osoitin);
}

// A card file another workstation put a new file in place of (the field
// renaming) while the write waited for its lock refuses the write (3991).
// The write opens the file itself, so once more it reaches the new file;
// the batch's mark, written in the same transaction, keeps anything from
// going in twice.
template <typename F>
void uudessaTiedostossa(F&& kirjoitus)
{
    if (sietaen({jet::sql::dbErrFileReplaced}, kirjoitus))
        kirjoitus();
}

// Writes the batches into the card files and the stock log, one transaction
// a file, each failure reported as the counters' own (5001, 5002). A failed
// part stays owed for the next opening; the part written is marked in its
// file and is not written again then.
Kirjaus kirjaa(const QList<Jonossa>& jono)
{
    QList<Kirjattavat> erat;
    for (const Jonossa& j : jono) {
        const QString tietokanta = j.tietokanta;
        const QString era = j.velka.era;
        erat.append({Kirjausera{era, [tietokanta, era] { return velkaa(tietokanta, era); }}, j.velka.asiakkaat,
                     j.velka.tuotteet});
    }
    const Kirjaus asiakkaat = velkaaJattaen(
        5001, "frmLasku", "KasvataAsiakastilastoa",
        [&] { uudessaTiedostossa([&] { KirjaaAsiakasmuutoksetYhdessa(erat); }); }, true);
    const Kirjaus tuotteet = velkaaJattaen(
        5002, "Tilasto", "KasvataTuotetilastoa",
        [&] { uudessaTiedostossa([&] { KirjaaTuotemuutoksetYhdessa(erat); }); }, true);
    return molemmat(asiakkaat, tuotteet);
}

// One save's batch written, then its record and marks removed.
Kirjaus kirjaaVelka(const QString& tietokanta, const Kirjaamattomat& velka)
{
    const Kirjaus kirjattu = kirjaa({{tietokanta, velka}});
    if (kirjattu != Kirjaus::Tehty)
        return kirjattu;
    // The marks go only after the record: a record left behind finds the
    // batch marked everywhere at the next opening.
    return velkaaJattaen(5003, "Tilasto", "KirjaaKortistoihin", [&] {
        poistaTietokannasta(tietokanta, velka.era);
        PoistaKirjausmerkinnat(velka.era);
    });
}

void kirjaaJono()
{
    if (g_jonossa.isEmpty())
        return;
    const QList<Jonossa> jono = std::exchange(g_jonossa, {});
    if (kirjaa(jono) != Kirjaus::Tehty)
        return;
    for (const Jonossa& j : jono)
        g_kirjatut.append({j.tietokanta, j.velka.era});
}

} // namespace

Kirjaamattomat fe_KirjaaKirjaamattomiksi(jet::Database db, const QString& asiakirja,
                                         const QList<Asiakasmuutos>& asiakkaat, const QList<Tuotemuutos>& tuotteet)
{
    if (asiakkaat.isEmpty() && tuotteet.isEmpty())
        return {};
    // A name no other save of any billing database takes: the card files
    // and the log are shared by every period of the company.
    Kirjaamattomat velka{QUuid::createUuid().toString(QUuid::WithoutBraces), asiakkaat, tuotteet};
    db.CreateTableIfMissing(Luontilause);
    const QString lause = QStringLiteral(
        "INSERT INTO Kirjaamattomat (Erä, Asiakirja, Rivi, Laji, Numero, Myynti, Kpl, Mk, Menossa, Varasto, "
        "Varastossa, Lokinumero, Päiväys, Työvaihe, Aliohjelma) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int rivi = 0;
    const vb::Variant ei = vb::Variant::Null();
    for (const Asiakasmuutos& m : asiakkaat)
        db.Execute(lause, {velka.era, asiakirja, double(++rivi), Asiakas, m.numero, 0.0, m.kpl, m.mk, 0.0, 0.0,
                           0.0, ei, ei, ei, ei});
    for (const Tuotemuutos& m : tuotteet)
        db.Execute(lause, {velka.era, asiakirja, double(++rivi), Tuote, m.tuotenumero, m.myynti ? 1.0 : 0.0,
                           m.myytyKpl, m.myytyMk, m.menossa, m.varasto ? 1.0 : 0.0, m.varastossa, m.numero,
                           m.paivays, m.tyovaihe, m.aliohjelma});
    return velka;
}

void KirjaaKortistoihin(const QString& tietokanta, const Kirjaamattomat& velka, bool silmukassa)
{
    if (velka.era.isEmpty())
        return;
    if (silmukassa) {
        g_jonossa.append({tietokanta, velka});
        return;
    }
    kirjaaVelka(tietokanta, velka);
    KerroJaaneetLaskurit();
    kerroPuuttuvat();
}

QStringList fe_PoistaKirjatut(jet::Database db, const QString& tietokanta)
{
    QStringList erat;
    for (const Kirjattu& k : std::as_const(g_kirjatut)) {
        if (k.tietokanta != tietokanta)
            continue;
        db.Execute(QStringLiteral("DELETE * FROM Kirjaamattomat WHERE Erä = ?"), {vb::Variant(k.era)});
        erat.append(k.era);
    }
    return erat;
}

void KirjatutPoistettu(const QStringList& erat)
{
    const bool ryhmassa = TallennusryhmaAuki();
    g_kirjatut.removeIf([&](const Kirjattu& k) {
        if (!erat.contains(k.era))
            return false;
        if (ryhmassa)
            g_ryhmassaPoistetut.append(k);
        return true;
    });
    if (ryhmassa)
        return;
    for (const QString& era : erat)
        PoistaKirjausmerkinnatMyohemmin(era);
}

void RyhmanKirjatutPoistettu()
{
    for (const Kirjattu& k : std::exchange(g_ryhmassaPoistetut, {}))
        PoistaKirjausmerkinnatMyohemmin(k.era);
}

void RyhmanKirjatutPalautettu()
{
    // Their records are back in the billing database: a mark taken away
    // now would let the next opening write them again.
    g_kirjatut.append(std::exchange(g_ryhmassaPoistetut, {}));
}

void KirjaaJonossaOlevat()
{
    kirjaaJono();
}

void HylkaaJonossaOlevat()
{
    g_jonossa.clear();
}

void SiivoaKirjatut()
{
    kirjaaJono();
    QStringList poistetut;
    for (const Kirjattu& k : std::as_const(g_kirjatut)) {
        if (nielaise("a batch left recorded is found marked at the next opening, and removed then",
                     [&] { poistaTietokannasta(k.tietokanta, k.era); }))
            poistetut.append(k.era);
    }
    KirjatutPoistettu(poistetut);
    g_kirjatut.clear();
    PoistaOdottavatKirjausmerkinnat();
    // A run's counters left as they were are told once, at its end.
    KerroJaaneetLaskurit();
    kerroPuuttuvat();
}

void KirjaaKirjaamattomat(const QString& tietokanta)
{
    QList<Kirjaamattomat> velat;
    const Kirjaus luettu = velkaaJattaen(5003, "Tilasto", "KirjaaKirjaamattomat", [&] {
        jet::Database db = jet::OpenDatabase(tietokanta);
        if (!onkoTaulua(db))
            return;
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Kirjaamattomat"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const auto arvo = [&](const char* sarake) { return rs(QString::fromUtf8(sarake)).Value(); };
            const QString era = teksti(arvo("Erä"));
            auto velka = std::find_if(velat.begin(), velat.end(), [&](const Kirjaamattomat& v) { return v.era == era; });
            if (velka == velat.end()) {
                velat.append(Kirjaamattomat{era, {}, {}});
                velka = velat.end() - 1;
            }
            if (teksti(arvo("Laji")) == Asiakas) {
                velka->asiakkaat.append({teksti(arvo("Numero")), luku(arvo("Kpl")), luku(arvo("Mk"))});
                continue;
            }
            Tuotemuutos m;
            m.tuotenumero = teksti(arvo("Numero"));
            m.myynti = luku(arvo("Myynti")) != 0;
            m.myytyKpl = luku(arvo("Kpl"));
            m.myytyMk = luku(arvo("Mk"));
            m.menossa = luku(arvo("Menossa"));
            m.varasto = luku(arvo("Varasto")) != 0;
            m.varastossa = luku(arvo("Varastossa"));
            m.numero = teksti(arvo("Lokinumero"));
            m.paivays = teksti(arvo("Päiväys"));
            m.tyovaihe = teksti(arvo("Työvaihe"));
            m.aliohjelma = teksti(arvo("Aliohjelma"));
            velka->tuotteet.append(m);
        }
    });
    if (luettu != Kirjaus::Tehty || velat.isEmpty())
        return;
    // The log of this company, which the opening prepares only later. A log
    // held elsewhere would let the product cards be written without their
    // log rows: every batch waits for the next opening instead.
    if (velkaaJattaen(7601, "Varastonmuutosloki", "vml_AlustaVarastonmuutosloki", vml_AvaaVarastonmuutosloki)
        == Kirjaus::Lukossa)
        return;
    // A file held meanwhile would make every later batch wait for it too:
    // they are all left to the next opening.
    for (const Kirjaamattomat& velka : velat) {
        if (kirjaaVelka(tietokanta, velka) == Kirjaus::Lukossa)
            break;
    }
    KerroJaaneetLaskurit();
    // A card file not there was told at the launch: its batches wait.
    g_puuttuvat.clear();
}

} // namespace kolvek
