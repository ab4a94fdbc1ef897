/*
 * Takes the bank's payment file into the work database in stages that share the path KTLapuDB.
 * LuoKTLapuDB must run first, as it sets that path and creates both tables. PoimiKTLtiedot then
 * has fe_LueKTLrivit check and convert the lines in memory and stores the payments in KTL.
 * OikaiseKTLtiedot removes cancelled pairs and hands on to EriytaLoytymattomat, which moves
 * payments without an open ledger row to Löytymättömät. The account look-up and the raw line
 * reader stand apart from this chain.
 */
#include "payments/reader/ktltiedosto.h"

#include "platform/jet/database.h"
#include "platform/runtime/files.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

#include "payments/reader/ktlrivit.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"
#include "shared/values/tunnisteet.h"
#include "shared/values/valuutta.h"
#include "shell/settings/rsperustiedot.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>

namespace kolvek {

// The order must stay that of KTLsarake, because rows are read and written by position. Text
// widths hold the fields as fe_LueKTLrivit cuts them, such as 14 for the account and 20 for the
// reference.
QStringList fe_KTLsarakkeet()
{
    return {
        QStringLiteral("[Tietuetunnus] TEXT (1)"),
        QStringLiteral("[Tilinumero] TEXT (14)"),
        QStringLiteral("[Kirjauspäivä] DATETIME"),
        QStringLiteral("[Maksupäivä] DATETIME"),
        QStringLiteral("[Arkistointitunnus] TEXT (16)"),
        QStringLiteral("[Viitenumero] TEXT (20)"),
        QStringLiteral("[Asiakas] TEXT (13)"),
        QStringLiteral("[Nimilähde] TEXT (1)"),
        QStringLiteral("[Markkaa] DOUBLE"),
        QStringLiteral("[Oikaisutunnus] TEXT (1)"),
        QStringLiteral("[Välitystapa] TEXT (1)"),
        QStringLiteral("[EpäonnSyy] TEXT (1)"),
        QStringLiteral("[Reskontratunniste] TEXT (255)"),
        QStringLiteral("[Tila] TEXT (255)"),
        QStringLiteral("[Laskunnumero] TEXT (255)"),
        QStringLiteral("[Kassa-ale pvm] TEXT (255)"),
        QStringLiteral("[Kassa-mk] TEXT (255)"),
        QStringLiteral("[Eräpäivä] TEXT (255)"),
        QStringLiteral("[Avoinna mk] DOUBLE"),
        QStringLiteral("[Monesko karhu] TEXT (255)"),
        QStringLiteral("[Suoritusta mk] DOUBLE"),
        QStringLiteral("[Kassa-aleksi mk] DOUBLE"),
        QStringLiteral("[Ylikoroksi mk] DOUBLE"),
        QStringLiteral("[Perintäkuluksi mk] DOUBLE"),
        QStringLiteral("[Ensuksi mk] DOUBLE"),
        QStringLiteral("[Avoimeksi mk] DOUBLE"),
    };
}

QString fe_KTLapuDBpolku()
{
    // Joined without a separator, so YritysKansio has to end in one.
    return YritysKansio + QStringLiteral("ktlapudb.tmp");
}

bool LuoKTLapuDB()
{
    return arvoSuojattu(0, "RsKTL", "LuoKTLapuDB", OsoitinPalautetaan, false, [] {
        const QString polku = fe_KTLapuDBpolku();
        KTLapuDB = polku;
        se_TeeTyokantaPaikalleen(polku, [](jet::Database& db) {
            const QString sarakkeet = fe_KTLsarakkeet().join(QLatin1Char(','));
            db.Execute(QStringLiteral("CREATE TABLE [KTL] (") + sarakkeet + QLatin1Char(')'));
            // Made here rather than by the separation, so that an empty file
            // still leaves both tables for the lists and the reports.
            db.Execute(QStringLiteral("CREATE TABLE [Löytymättömät] (") + sarakkeet + QLatin1Char(')'));
        });
        return true;
    });
}

namespace {

// A field of the line, columns from 1; beyond the end it is empty.
QString kentta(const QString& rivi, int sarake, int pituus)
{
    return rivi.mid(sarake - 1, pituus);
}

// True for empty text as well, so a caller that needs a full field must check the length itself.
bool numeroita(const QString& t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool kirjaimiaJaNumeroita(const QString& t)
{
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
            return false;
    }
    return true;
}

// YYMMDD as a day number; the century is the one that puts the date nearest
// to today. 0 when no century gives a real date.
double pankkipaiva(const QString& vvkkpp)
{
    // With today in 2024 the base is 2000, so 991231 is tried in 1999, 2099 and 2199 and lands in
    // 1999. 000229 is real only in 2000, as 1900 and 2100 are not leap years, and month 13 fails
    // in all three and gives 0.
    const int vv = vvkkpp.left(2).toInt();
    const int kk = vvkkpp.mid(2, 2).toInt();
    const int pp = vvkkpp.mid(4, 2).toInt();
    const double tanaan = vb::Date();
    const int vuosisata = vb::toQDate(tanaan).year() / 100 * 100;
    double paras = 0;
    for (int vuosi : {vuosisata - 100 + vv, vuosisata + vv, vuosisata + 100 + vv}) {
        const QDate pvm(vuosi, kk, pp);
        if (!pvm.isValid() || vuosi < 100 || vuosi > 9999)
            continue;
        const double d = vb::fromQDate(pvm);
        if (paras == 0 || std::abs(d - tanaan) < std::abs(paras - tanaan))
            paras = d;
    }
    return paras;
}

// The counts and sums in cents of one batch's payment records.
struct Eralaskuri {
    qint64 kpl[2][2] = {{0, 0}, {0, 0}};   // [correction "1"][returned]
    qint64 sentit[2][2] = {{0, 0}, {0, 0}};
    qint64 kaikkiKpl[2] = {0, 0};          // every payment record, [returned]
    qint64 kaikkiSentit[2] = {0, 0};
};

// Whether a count and a sum match the batch's records, taken with or
// without the returned ones.
bool tasmaa(qint64 kpl, qint64 summa, const qint64 (&k)[2], const qint64 (&s)[2])
{
    // Count and sum have to agree under the same reading. With three accepted payments totalling
    // 30000 cents and one returned of 5000, a total of 4 and 35000 or of 3 and 30000 passes, while
    // 4 and 30000 does not.
    return (kpl == k[0] + k[1] && summa == s[0] + s[1]) || (kpl == k[0] && summa == s[0]);
}

QString virheilmoitus(const QString& polku, int rivi, const QString& vika)
{
    QString t = QStringLiteral("KTL-tiedosto ") + polku;
    if (rivi > 0)
        t += QStringLiteral(", rivi ") + QString::number(rivi);
    return t + QStringLiteral(": ") + vika + QStringLiteral(".\nTiedostosta ei lueta eikä kirjata mitään.");
}

} // namespace

// Walks the lines as a small state machine: 0 opens a batch, 3, 5 and 7 are payments inside it, 9
// checks the totals and closes it. The first fault ends the reading through vika, which also drops
// payments of batches already matched.
KTLluenta fe_LueKTLrivit(const QStringList& rivit, const QString& polku)
{
    KTLluenta tulos;
    const auto vika = [&](int rivi, const QString& teksti) {
        tulos.suoritukset.clear();
        tulos.virheRivi = rivi;
        tulos.virhe = virheilmoitus(polku, rivi, teksti);
        return tulos;
    };
    const bool markkayritys = YrityksenRahayksikko == QLatin1String("mk");
    const double kerroin = fe_Muuntokerroin();
    // Each file brings its own batch code.
    QString eraRaha;
    bool eraAuki = false;
    int eranAlku = 0;
    Eralaskuri laskuri;
    for (int i = 0; i < rivit.size(); ++i) {
        const int nro = i + 1;
        QString rivi = rivit.at(i);
        // Trailing blanks and the DOS end-of-file mark (code 26) go before any length test. A
        // payment with blank columns 89 and 90 still keeps its 88 characters, as column 88 holds
        // the correction code.
        while (!rivi.isEmpty() && (rivi.back() == QLatin1Char(' ') || rivi.back() == QChar(26)))
            rivi.chop(1);
        if (rivi.isEmpty())
            continue;
        if (rivi.size() > 90)
            return vika(nro, QStringLiteral("rivi on yli 90 merkkiä pitkä (") + QString::number(rivi.size()) +
                                 QStringLiteral(" merkkiä)"));
        // A line that begins with any other character matches none of the three branches and is
        // skipped.
        const QChar laji = rivi.at(0);
        if (laji == QLatin1Char('0')) {
            if (eraAuki)
                return vika(eranAlku, QStringLiteral("erää ei päätä summatietue (9)"));
            eraAuki = true;
            eranAlku = nro;
            laskuri = {};
            // Anything but 1 in column 23, a short line included, makes the batch a markka one.
            eraRaha = kentta(rivi, 23, 1) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
        } else if (laji == QLatin1Char('3') || laji == QLatin1Char('5') || laji == QLatin1Char('7')) {
            if (!eraAuki)
                return vika(nro, QStringLiteral("suoritustietue ei kuulu mihinkään erään (erätietue 0 puuttuu)"));
            // Counted before returned payments are dropped, so PoimiKTLtiedot can tell a file with
            // only returned payments from one with none.
            ++tulos.suoritustietueita;
            if (rivi.size() < 88)
                return vika(nro, QStringLiteral("suoritustietue on liian lyhyt (") + QString::number(rivi.size()) +
                                     QStringLiteral(" merkkiä, vähintään 88)"));
            const QString kirjaus = kentta(rivi, 16, 6);
            const QString maksu = kentta(rivi, 22, 6);
            const QString sentit = kentta(rivi, 78, 10);
            const QString viite = kentta(rivi, 44, 20).trimmed();
            if (!numeroita(kirjaus))
                return vika(nro, QStringLiteral("kirjauspäivässä on muutakin kuin numeroita"));
            if (!numeroita(maksu))
                return vika(nro, QStringLiteral("maksupäivässä on muutakin kuin numeroita"));
            if (!numeroita(sentit))
                return vika(nro, QStringLiteral("rahamäärässä on muutakin kuin numeroita"));
            if (!kirjaimiaJaNumeroita(viite))
                return vika(nro, QStringLiteral("viitenumerossa on muutakin kuin kirjaimia ja numeroita"));
            KTLsuoritus s;
            s.kirjauspaiva = pankkipaiva(kirjaus);
            if (s.kirjauspaiva == 0)
                return vika(nro, QStringLiteral("kirjauspäivä ") + kirjaus + QStringLiteral(" ei ole mahdollinen"));
            s.maksupaiva = pankkipaiva(maksu);
            if (s.maksupaiva == 0)
                return vika(nro, QStringLiteral("maksupäivä ") + maksu + QStringLiteral(" ei ole mahdollinen"));
            const qint64 senttia = sentit.toLongLong();
            s.oikaisutunnus = kentta(rivi, 88, 1);
            s.epaonnSyy = vb::RTrim(kentta(rivi, 90, 1));
            const bool palautettu = !(s.epaonnSyy.isEmpty() || s.epaonnSyy == QLatin1String("0"));
            const int oikaisu = s.oikaisutunnus == QLatin1String("1") ? 1 : 0;
            // Codes other than 0 and 1 enter only the kaikki counters. Amounts are added unsigned,
            // corrections too, because the total record carries plain digits without a sign.
            if (s.oikaisutunnus == QLatin1String("0") || oikaisu == 1) {
                laskuri.kpl[oikaisu][palautettu] += 1;
                laskuri.sentit[oikaisu][palautettu] += senttia;
            }
            laskuri.kaikkiKpl[palautettu] += 1;
            laskuri.kaikkiSentit[palautettu] += senttia;
            // Returned payments have to be counted above before they are left out, as the bank's
            // totals may include them.
            if (palautettu)
                continue;
            if (s.epaonnSyy.isEmpty())
                s.epaonnSyy = QStringLiteral("0");
            s.tietuetunnus = laji;
            s.tilinumero = kentta(rivi, 2, 14);
            s.arkistointitunnus = kentta(rivi, 28, 16);
            s.viitenumero = fe_IlmanEtunollia(viite);
            // The name is columns 64 to 75; column 76 is the currency code
            // ("1" euro), not a letter of the name.
            s.asiakas = vb::Trim(AnsiMuodossa(kentta(rivi, 64, 12)));
            s.nimilahde = kentta(rivi, 77, 1);
            s.valitystapa = kentta(rivi, 89, 1);
            // 0000012345 gives 123.45. Conversion happens only when the units differ: a markka
            // amount is divided for a euro company, a euro amount multiplied for a markka company.
            double maara = double(senttia) / 100;
            const bool euroTiedosto = eraRaha == QLatin1String("1");
            if (!markkayritys && !euroTiedosto)
                maara = fe_yleisval(fe_RahamaaraLuvusta(maara / kerroin));
            else if (markkayritys && euroTiedosto)
                maara = fe_yleisval(fe_RahamaaraLuvusta(maara * kerroin));
            // The sign is turned after the conversion, so a correction is the exact negative of a
            // payment with the same cents in the same currency. OikaiseKTLtiedot depends on this
            // when it compares amounts with ==.
            if (s.oikaisutunnus != QLatin1String("0"))
                maara = -maara;
            s.markkaa = maara;
            tulos.suoritukset.push_back(std::move(s));
        } else if (laji == QLatin1Char('9')) {
            if (!eraAuki)
                return vika(nro, QStringLiteral("summatietue ilman erätietuetta (0)"));
            // Columns 2 to 35 are two pairs of a six-digit count and an eleven-digit sum, 34
            // digits in all. The length is tested too because numeroita accepts a short field.
            const QString luvut = kentta(rivi, 2, 34);
            if (luvut.size() < 34 || !numeroita(luvut))
                return vika(nro, QStringLiteral("summatietueen kappalemäärissä tai summissa on muutakin kuin numeroita"));
            const qint64 kpl0 = kentta(rivi, 2, 6).toLongLong();
            const qint64 summa0 = kentta(rivi, 8, 11).toLongLong();
            const qint64 kpl1 = kentta(rivi, 19, 6).toLongLong();
            const qint64 summa1 = kentta(rivi, 25, 11).toLongLong();
            // The first pair may cover just the records with code 0 or every payment record of the
            // batch. With two payments and one correction of 1000 cents each, none returned, both
            // 2 with 2000 and 3 with 3000 pass.
            const bool perusTasmaa = tasmaa(kpl0, summa0, laskuri.kpl[0], laskuri.sentit[0]) ||
                                     tasmaa(kpl0, summa0, laskuri.kaikkiKpl, laskuri.kaikkiSentit);
            if (!perusTasmaa)
                return vika(nro, QStringLiteral("summatietueen suoritusten määrä tai summa ei täsmää erän suorituksiin"));
            if (!tasmaa(kpl1, summa1, laskuri.kpl[1], laskuri.sentit[1]))
                return vika(nro, QStringLiteral("summatietueen oikaisujen määrä tai summa ei täsmää erän oikaisuihin"));
            eraAuki = false;
        }
    }
    if (eraAuki)
        return vika(eranAlku, QStringLiteral("erää ei päätä summatietue (9); tiedosto on katkennut"));
    return tulos;
}

// The work database is not opened until the whole file has passed, so a refused file leaves KTL as
// it was. Rows are appended, so those of an earlier call stay beside the new ones.
bool PoimiKTLtiedot(const QString& polku)
{
    return arvoSuojattu(0, "RsKTL:PoimiKTLtiedot", "PoimiKTLtiedot", OsoitinPalautetaan, false, [&] {
        const QStringList rivit = vb::readLines(polku);
        const KTLluenta luenta = fe_LueKTLrivit(rivit, polku);
        if (!luenta.virhe.isEmpty()) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(luenta.virhe, forms::vbExclamation, QStringLiteral("KTL-tiedostoa ei voi lukea"));
            return false;
        }
        // A file with only returned payments passes here, stores no row and gives true.
        if (luenta.suoritustietueita == 0) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Tiedostossa ei ole viitesuorituksia."), forms::vbExclamation,
                          QStringLiteral("KTL-tiedosto ") + polku);
            return false;
        }
        jet::Database db = jet::OpenDatabase(KTLapuDB);
        jet::Transaction tapahtuma(db);
        std::vector<KTLrivi> uudet;
        uudet.reserve(luenta.suoritukset.size());
        for (const KTLsuoritus& s : luenta.suoritukset) {
            // All 26 columns start as Null and twelve are filled here. se_LisaaKTLriveja leaves
            // Null columns unwritten, so the ledger and allocation columns stay unset.
            KTLrivi r(ktlSarakkeita, vb::Variant::Null());
            r[ktlTietuetunnus] = s.tietuetunnus;
            r[ktlTilinumero] = s.tilinumero;
            r[ktlKirjauspaiva] = vb::Variant::fromDate(s.kirjauspaiva);
            r[ktlMaksupaiva] = vb::Variant::fromDate(s.maksupaiva);
            r[ktlArkistointitunnus] = s.arkistointitunnus;
            r[ktlViitenumero] = s.viitenumero;
            r[ktlAsiakas] = s.asiakas;
            r[ktlNimilahde] = s.nimilahde;
            r[ktlMarkkaa] = s.markkaa;
            r[ktlOikaisutunnus] = s.oikaisutunnus;
            r[ktlValitystapa] = s.valitystapa;
            r[ktlEpaonnSyy] = s.epaonnSyy;
            uudet.push_back(std::move(r));
        }
        se_LisaaKTLriveja(db, QStringLiteral("KTL"), uudet);
        tapahtuma.Commit();
        db.Close();
        return true;
    });
}

// Replaces one character by one, so the length stays the same. A DOS letter arrives as the
// character whose ANSI code equals its DOS code, a seven-bit one as a bracket or similar sign:
// M[KI becomes MÄKI.
QString AnsiMuodossa(const QString& teksti)
{
    QString tulos;
    tulos.reserve(teksti.size());
    for (QChar c : teksti) {
        switch (vb::ansiCode(c)) {
        case 132: tulos += QChar(0xE4); break;   // ä
        case 134: tulos += QChar(0xE5); break;   // å
        case 142: tulos += QChar(0xC4); break;   // Ä
        case 143: tulos += QChar(0xC5); break;   // Å
        case 148: tulos += QChar(0xF6); break;   // ö
        case 153: tulos += QChar(0xD6); break;   // Ö
        case '{': tulos += QChar(0xE4); break;
        case '[': tulos += QChar(0xC4); break;
        case '|': tulos += QChar(0xF6); break;
        case '\\': tulos += QChar(0xD6); break;
        default: tulos += c;
        }
    }
    return tulos;
}

// Each correction takes out one payment of the same reference and opposite amount. With payments
// of 100 and 100 and a correction of -100, the first payment and the correction go and the second
// payment stays. A correction without a counterpart remains in KTL with its negative amount.
bool OikaiseKTLtiedot()
{
    const bool oikaistu = arvoSuojattu(0, "RsKTL", "OikaiseKTLtiedot", OsoitinPalautetaan, false, [] {
        jet::Database db = jet::OpenDatabase(KTLapuDB);
        jet::Transaction tapahtuma(db);
        db.Execute(QStringLiteral("DELETE * FROM [KTL] WHERE Val([EpäonnSyy]) <> 0"));
        std::vector<KTLrivi> rivit = fe_KTLtaulunRivit(db, QStringLiteral("KTL"));
        // The uncorrected payments of each reference, in file order.
        QHash<QString, std::vector<size_t>> maksut;
        // Collected over the whole table first, so a correction also finds a payment that comes
        // later in the file.
        for (size_t i = 0; i < rivit.size(); ++i)
            if (rivit[i][ktlOikaisutunnus].toStringOr() == QLatin1String("0"))
                maksut[fe_ViiteAvaimeksi(rivit[i][ktlViitenumero].toStringOr())].push_back(i);
        std::vector<bool> pois(rivit.size(), false);
        bool poistettiin = false;
        for (size_t i = 0; i < rivit.size(); ++i) {
            if (rivit[i][ktlOikaisutunnus].toStringOr() != QLatin1String("1"))
                continue;
            const double vastine = rivit[i][ktlMarkkaa].toDoubleOr() * -1;
            auto osuma = maksut.find(fe_ViiteAvaimeksi(rivit[i][ktlViitenumero].toStringOr()));
            if (osuma == maksut.end())
                continue;
            for (size_t j : *osuma) {
                // pois[j] keeps one payment from being used up by two corrections.
                if (!pois[j] && rivit[j][ktlMarkkaa].toDoubleOr() == vastine) {
                    pois[j] = pois[i] = true;
                    poistettiin = true;
                    break;
                }
            }
        }
        // Without a pair there is nothing to rewrite. Otherwise the emptying and refilling belong
        // to this transaction and are committed together.
        if (poistettiin) {
            std::vector<KTLrivi> jaljelle;
            for (size_t i = 0; i < rivit.size(); ++i)
                if (!pois[i])
                    jaljelle.push_back(std::move(rivit[i]));
            se_KirjoitaKTLtaulu(db, QStringLiteral("KTL"), jaljelle);
        }
        tapahtuma.Commit();
        db.Close();
        return true;
    });
    // The separation stands first in the condition so that it runs even when the corrections
    // failed; the other order would skip it.
    return EriytaLoytymattomat() && oikaistu;
}

// Collects the references in KTL, keeps those the ledger has open, and moves the rows of all
// others. Löytymättömät is emptied first, so afterwards it holds only what this call moved.
bool EriytaLoytymattomat()
{
    return arvoSuojattu(0, "RsKTL", "EriytaLoytymattomat", OsoitinPalautetaan, false, [] {
        jet::Database db = jet::OpenDatabase(KTLapuDB);
        const QSet<QString> maksetut = fe_KTLviitteet(fe_KTLtaulunRivit(db, QStringLiteral("KTL")));
        // The ledger is read once; only the references of the file are kept.
        QSet<QString> avoimet;
        {
            jet::Database rdb = jet::OpenDatabase(ReskontraTietokanta);
            jet::Recordset rs = rdb.OpenRecordset(
                QStringLiteral("SELECT Viitenumero FROM Reskontra WHERE Tila = '1' OR Tila = '2'"), jet::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                QString avain = fe_ViiteAvaimeksi(rs(0).Value().toStringOr());
                if (maksetut.contains(avain))
                    avoimet.insert(std::move(avain));
            }
            rs.Close();
        }
        jet::Transaction tapahtuma(db);
        db.Execute(QStringLiteral("DELETE * FROM [Löytymättömät]"));
        std::vector<KTLrivi> loytymattomat;
        // A dynaset, because rows are deleted while walking through it; a snapshot would be
        // read-only.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("KTL"), jet::dbOpenDynaset);
        for (; !rs.Eof(); rs.MoveNext()) {
            if (avoimet.contains(fe_ViiteAvaimeksi(rs(ktlViitenumero).Value().toStringOr())))
                continue;
            // The values are copied out before Delete, after which the current row can no longer
            // be read.
            KTLrivi r;
            r.reserve(ktlSarakkeita);
            for (int i = 0; i < ktlSarakkeita; ++i)
                r.push_back(rs(i).Value());
            loytymattomat.push_back(std::move(r));
            rs.Delete();
        }
        rs.Close();
        // Deleting from KTL and adding here share one transaction, so no payment is committed as
        // missing from both tables.
        se_LisaaKTLriveja(db, QStringLiteral("Löytymättömät"), loytymattomat);
        tapahtuma.Commit();
        db.Close();
        return true;
    });
}

// Tries the five bank entries in turn and takes the first match. Only the configured number is
// converted; tilinumero is compared as given, so it must already have the form fe_konetili
// returns. After an error the result is empty, not MAKSUTILI.
QString KPtiliTilinumerosta(const QString& tilinumero)
{
    return arvoSuojattu(0, "RsKTL", "KPtiliTilinumerosta", OsoitinPalautetaan, QString(), [&] {
        for (int i = 0; i <= 4; ++i) {
            const QString tili = fe_KotimainenTilinumero(RsPankkitieto(i, QStringLiteral("TILINUMERO")));
            if (fe_konetili(tili) == tilinumero)
                return RsPankkitieto(i, QStringLiteral("KP-TILI"));
        }
        return RsPerustieto(QStringLiteral("MAKSUTILI"));
    });
}

void LueRaakaKTL(const QString& polku)
{
    suojattu(0, "RsKTL", "LueRaakaKTL", OsoitinPalautetaan, [&] {
        const QStringList rivit = vb::readLines(polku);
        // The empty first element makes the index equal the line number that fe_LueKTLrivit
        // reports: three lines give four elements, the last at index 3.
        KTLraakarivit = QStringList{QString()} + rivit;
    });
}

} // namespace kolvek
