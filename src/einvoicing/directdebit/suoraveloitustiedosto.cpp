/*
 * Selects saved invoices from the invoicing database, pairs each with its payer from the customer
 * card file and writes the accepted ones as fixed-width direct-debit records.
 * KirjoitaSuoraveloitustiedosto runs it all: SvValintaehto gives the selection, a chain of checks
 * turns each row into an SvPyynto or a logged problem, and the header, request and trailer
 * functions format the lines. Count and total grow with the accepted requests, so the trailer
 * agrees with the lines above it. The target file is opened after every check has passed and takes
 * its name at the last step.
 */
#include "einvoicing/directdebit/suoraveloitustiedosto.h"

#include "einvoicing/common/raharajat.h"
#include "invoicing/rows/tuoterivi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variant.h"
#include "printouts/batch/eraajotulostus.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/teksti.h"
#include "shared/values/tunnisteet.h"

#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>
#include <memory>

namespace kolvek {

namespace {

// The payee account without the characters before its first digit.
QString maksunSaajanTili(const QString& tili)
{
    // "Tili 123-45" gives "123-45"; a text without a digit gives "", as i then stops at its end.
    // Later separators stay for fe_konetili to deal with.
    qsizetype i = 0;
    while (i < tili.size() && !tili.at(i).isDigit())
        ++i;
    return tili.mid(i);
}

QString tyhjaa(int n)
{
    return QString(n, u' ');
}

// A number limit as it may enter the statement: plain digits, a sign and
// decimals at most.
QString lukuraja(const QString& teksti)
{
    // The limit goes into the SQL text unquoted, so anything but a number must stop here, before
    // the statement is put together.
    if (!fe_SvLaskunumerorajaKelpaa(teksti))
        jet::sql::raiseJet(3075, {teksti});
    return vb::Trim(teksti);
}

// The whole file: written beside the target, renamed into place by valmis().
class Kokotiedosto {
public:
    // QSaveFile writes to a temporary file, so an existing file of this name stays untouched until
    // commit. The messages show the path as given, while the resolved one is opened.
    explicit Kokotiedosto(const QString& polku) : m_polku(polku), m_f(vb::resolvePath(polku))
    {
        if (!m_f.open(QIODevice::WriteOnly))
            vb::raise(75, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi kirjoittaa: ")
                              + m_f.errorString());
    }
    ~Kokotiedosto()
    {
        // Still open means valmis() was not reached, as when a record raised an error halfway: the
        // temporary file is dropped and the target keeps its old content.
        if (m_f.isOpen())
            m_f.cancelWriting();
    }
    void rivi(const QString& teksti)
    {
        // Windows-1252 has one byte per character, so a record of 120 characters is also 120
        // bytes. Write errors are not tested here: QSaveFile remembers them and commit() then
        // fails.
        m_f.write(vb::encode(teksti, vb::CodePage::Ansi1252));
        m_f.write("\r\n", 2);
    }
    void valmis()
    {
        // After commit() the file is closed, so the destructor has nothing left to cancel. No line
        // can be added after this call.
        if (!m_f.commit())
            vb::raise(75, QStringLiteral("Tiedostoa ") + m_polku + QStringLiteral(" ei voitu tallentaa: ")
                              + m_f.errorString());
    }

private:
    QString m_polku;
    QSaveFile m_f;
};

struct Maksaja {
    QString nimi;
    QString laskutusosoite;
};

// The card file's customers by number, the first card of a number as
// FindFirst found it; Jet compared the numbers without regard to case.
QHash<QString, Maksaja> maksajat(const QString& kortisto)
{
    // Keys are held in upper case, so a lookup must upper-case its number too, as
    // KirjoitaSuoraveloitustiedosto does. The whole table is read once instead of being searched
    // again for each invoice.
    QHash<QString, Maksaja> tulos;
    jet::Database kanta = jet::OpenDatabase(kortisto, false, true);
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT Numero, Nimi, Laskutusosoite FROM Asiakkaat"),
                                            jet::dbOpenForwardOnly);
    while (!rs.Eof()) {
        const QString numero = rs(0).Value().toStringOr(QString()).toUpper();
        // Without this test insert() would replace the earlier card, and the last duplicate would
        // win instead of the first.
        if (!tulos.contains(numero))
            tulos.insert(numero, {rs(1).Value().toStringOr(QString()), rs(2).Value().toStringOr(QString())});
        rs.MoveNext();
    }
    rs.Close();
    kanta.Close();
    return tulos;
}

QString erapaiva(const vb::Variant& arvo)
{
    // 5 March 2024 comes out as "240305". Text that is no date gives "", which the caller
    // recognises by its length not being 6.
    const QString teksti = arvo.toStringOr(QString());
    if (!vb::IsDate(teksti))
        return QString();
    return vb::Format(vb::Variant::fromDate(vb::CDate(teksti)), QStringLiteral("yymmdd"));
}

} // namespace

QString SvPankkikoodi(const QString& tili)
{
    // "Tili 312345-67" is first cut to "312345-67" and gives "31"; an account starting with 5
    // gives "5". An account without digits leaves the code empty, and va still gets it with the
    // field width 3.
    const QString t = maksunSaajanTili(tili);
    const QChar eka = t.isEmpty() ? QChar() : t.at(0);
    const int n = (eka == u'3' || eka == u'7') ? 2 : eka == u'9' ? 3 : 1;
    return va(t.left(n), 3);
}

QString SvOtsikkotietue(const QString& palvelutunnus, const QString& tili, double hetki, bool euro)
{
    // Date and time come from one moment, so they cannot fall on different sides of midnight. In
    // the format "nn" is minutes. The widths 7 + 6 + 4 + 9 + 3 + 1 + 90 make 120.
    const vb::Variant h = vb::Variant::fromDate(hetki);
    return QStringLiteral("0000000") + no(vb::Format(h, QStringLiteral("yymmdd")), 6)
           + no(vb::Format(h, QStringLiteral("hhnn")), 4) + va(palvelutunnus, 9) + SvPankkikoodi(tili)
           + (euro ? u'1' : u'0') + tyhjaa(90);
}

QString SvPyyntotietue(const SvValinnat& v, int juokseva, const SvPyynto& p)
{
    // The widths 1 + 6 + 2 + 6 + 1 + 14 + 11 + 3 + 14 + 19 + 20 + 23 make 120; a change in one
    // field has to be taken back in another. The caller has already checked that the amount and
    // the reference fit. The subject code is the first three characters of the chosen list entry.
    return (v.suoralasku ? QStringLiteral("2") : QStringLiteral("3")) + no(QString::number(juokseva), 6)
           + QStringLiteral("50") + no(p.erapaiva, 6) + (v.peruutus ? u'1' : u'0')
           + va(fe_konetili(p.maksajanTili), 14) + no(QString::number(p.sentit), 11) + va(v.aihekoodi.left(3), 3)
           + va(fe_konetili(maksunSaajanTili(v.tili)), 14) + va(p.nimi, 19) + no(p.viite, 20) + tyhjaa(23);
}

QString fe_SvLopputietueEiMahdu(int pyyntoja, qint64 sentit)
{
    // The running number of the trailer is one past the count.
    constexpr int SuurinMaara = 999998;
    // Twelve digits in cents, 9999999999.99 in money: the widest total for the 12-digit field in
    // SvLopputietue. For the count, 999998 + 1 = 999999 still fills six digits, while 999999
    // requests would need seven.
    constexpr qint64 SuurinSumma = 999999999999;
    const QString eiTehty = QStringLiteral(", joten tiedostoa ei tehty. Jaa laskut usealle tiedostolle rajaamalla "
                                           "laskunnumeroita tai eräpäiviä.");
    if (pyyntoja > SuurinMaara)
        return QStringLiteral("Suoraveloituspyyntöjä on ") + QString::number(pyyntoja)
               + QStringLiteral(" kpl, mutta tiedoston lopputietueeseen mahtuu enintään ") + QString::number(SuurinMaara)
               + QStringLiteral(" kpl") + eiTehty;
    if (sentit > SuurinSumma)
        return QStringLiteral("Suoraveloituspyyntöjen yhteissumma ") + fe_RahamaaraLuvusta(double(sentit) / 100)
               + QStringLiteral(" ei mahdu tiedoston lopputietueen kenttään (enintään ")
               + fe_RahamaaraLuvusta(double(SuurinSumma) / 100) + u')' + eiTehty;
    return {};
}

QString SvLopputietue(const SvValinnat& v, int pyyntoja, qint64 sentit)
{
    // The type is 52 when suoralasku is on and the payee account does not begin with 8, otherwise
    // 50.
    const bool laji52 = v.suoralasku && !maksunSaajanTili(v.tili).startsWith(u'8');
    const QString maara = no(QString::number(pyyntoja), 6);
    const QString summa = no(QString::number(sentit), 12);
    // The trailer has two count-and-total pairs, and the run fills one: the first for requests,
    // the second for cancellations. Three requests of 115 cents in all get running number 4, with
    // 3 and 115 in the pair that peruutus picks. The caller must have had "" from
    // fe_SvLopputietueEiMahdu first.
    const QString nollat = no(QString(), 6) + no(QString(), 12);
    return QStringLiteral("9") + no(QString::number(pyyntoja + 1), 6)
           + (laji52 ? QStringLiteral("52") : QStringLiteral("50"))
           + (v.peruutus ? nollat + maara + summa : maara + summa + nollat) + tyhjaa(75);
}

qint64 SvSentteina(double summa)
{
    // KaksDes rounds the value's decimal form; × 100 may still fall below
    // the whole number in binary (1.15 × 100 = 114.999…).
    return std::llround(KaksDes(summa) * 100.0);
}

bool fe_SvLaskunumerorajaKelpaa(const QString& teksti)
{
    // "-12.50" and " 7 " pass; "12.", ".5", "+3", "1,5" and an empty text do not. The decimal sign
    // must be a point, as SQL reads it.
    const QRegularExpression luku(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return luku.match(vb::Trim(teksti)).hasMatch();
}

QString SvValintalause(const SvValinnat& v)
{
    return QStringLiteral("SELECT * FROM Laskuotsikot WHERE ") + SvValintaehto(v);
}

QString SvValintaehto(const SvValinnat& v)
{
    // Stays empty when neither limit is on, and SvValintalause would then end at WHERE: at least
    // one limit has to be chosen.
    QString lause;
    if (v.rajausLsno)
        lause += QStringLiteral("Val([Laskunnumero]) BETWEEN ") + lukuraja(v.eka) + QStringLiteral(" AND ")
                 + lukuraja(v.vika) + QStringLiteral(" AND Right([Laskunnumero],1) <> 'K'");
    if (v.rajausErapvm) {
        if (v.rajausLsno)
            lause += QStringLiteral(" AND ");
        // A due date that is no date ("heti") leaves its invoice out
        // instead of failing the whole selection.
        lause += QStringLiteral("(NOT ISNULL([Eräpäivä])) AND IIf(IsDate([Eräpäivä]), CDate([Eräpäivä]), Null) "
                                "BETWEEN DateValue(")
                 + jet::sql::quoteText(vb::Trim(v.alkupaiva)) + QStringLiteral(") AND DateValue(")
                 + jet::sql::quoteText(vb::Trim(v.loppupaiva)) + u')';
    }
    return lause;
}

SvAjonTulos KirjoitaSuoraveloitustiedosto(const SvValinnat& v, SvLoki& loki)
{
    // Built before anything is opened, so a bad number limit raises with no database in use.
    const QString lause = SvValintalause(v);
    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku, false, true);
    jet::Recordset rs = kanta.OpenRecordset(lause, jet::dbOpenForwardOnly);
    // Uses the same condition as the recordset and the open database, so it has to come before
    // kanta is closed.
    const RajojenYliLaskut rajojenYli = fe_RajojenYliLaskut(kanta, SvValintaehto(v), {});
    const QHash<QString, Maksaja> kortisto = maksajat(v.asiakaskortisto);
    SvAjonTulos tulos;
    EraAjonOhitettavat ohitettavat;
    QStringList mahtumattomat;
    QList<SvPyynto> pyynnot;
    // The log may already hold problems from earlier steps; the difference at the end counts this
    // selection's alone.
    const int pulmiaEnnen = loki.pulmia;
    const auto eiMahdu = [&](const QString& numero, const QString& teksti) {
        mahtumattomat << numero.trimmed();
        SvPulma(loki, QStringLiteral("Laskua ") + numero + QStringLiteral(" ei liitetty. ") + teksti);
    };
    while (!rs.Eof()) {
        const QString asiakas = rs(QStringLiteral("Asiakasnumero")).Value().toStringOr(QString());
        const QString numero = rs(QStringLiteral("Laskunnumero")).Value().toStringOr(QString());
        const auto maksaja = kortisto.constFind(asiakas.toUpper());
        SvPyynto p;
        // Each branch fills its field of p in the if itself and then tests it, so an invoice is
        // logged once, with the first reason that applies. The order matters: maksaja may be read
        // only after the test against cend().
        if (rajojenYli.sisaltaa(rs(QStringLiteral("Laskuntunniste")).Value().toStringOr(QString()), numero)) {
            ohitettavat.rajojenYli << numero.trimmed();
            SvPulma(loki, QStringLiteral("Laskua ") + numero + QStringLiteral(" ei liitetty. ")
                              + fe_LiianSuuriRivinLukuTeksti());
        } else if (maksaja == kortisto.cend()) {
            SvPulma(loki, QStringLiteral("Asiakasta ") + asiakas + QStringLiteral(" ei löydy asiakaskortistosta."));
        } else if (p.maksajanTili = maksaja->laskutusosoite; !fe_TarkistaTili(fe_konetili(p.maksajanTili))) {
            // A street address is no account, however long.
            SvPulma(loki, QStringLiteral("Asiakkaalla ") + asiakas
                              + QStringLiteral(" ei tilinumeroa Laskutusosoite-kentässä."));
        } else if (p.erapaiva = erapaiva(rs(QStringLiteral("Eräpäivä")).Value()); p.erapaiva.size() != 6) {
            SvPulma(loki, QStringLiteral("Laskussa ") + numero + QStringLiteral(" ei ole eräpäivää."));
        } else if (p.sentit = SvSentteina(fe_yleisvalVariant(rs(QStringLiteral("Loppusumma")).Value()));
                   p.sentit < 0) {
            SvPulma(loki, QStringLiteral("Laskun ") + numero
                              + QStringLiteral(" maksettava summa on negatiivinen (hyvityslasku)."));
        } else if (QString::number(p.sentit).size() > SvSummanLeveys) {
            // Negative sums were turned away above, so the length counts digits alone: 99999999999
            // cents (11 digits) passes, one cent more does not. A zero sum passes as well.
            eiMahdu(numero, QStringLiteral("Sen summa ei mahdu tiedoston ") + QString::number(SvSummanLeveys)
                                + QStringLiteral(" numeron kenttään."));
        } else if (p.viite = fe_IlmanValilyonteja(rs(QStringLiteral("Viitenumero")).Value().toStringOr(QString()));
                   p.viite.size() > SvViitteenLeveys) {
            eiMahdu(numero, QStringLiteral("Sen viitenumero ei mahdu tiedoston ") + QString::number(SvViitteenLeveys)
                                + QStringLiteral(" numeron kenttään."));
        } else {
            p.nimi = maksaja->nimi;
            // Count, total and list grow together here and nowhere else.
            ++tulos.pyyntoja;
            tulos.sentit += p.sentit;
            pyynnot << p;
        }
        rs.MoveNext();
    }
    rs.Close();
    kanta.Close();
    tulos.poisJatettyja = loki.pulmia - pulmiaEnnen;
    // Comes before the file is opened, so a refused run leaves an earlier file alone. The return
    // also passes by the two notices at the end.
    if (const QString syy = fe_SvLopputietueEiMahdu(tulos.pyyntoja, tulos.sentit); !syy.isEmpty()) {
        tulos.hylatty = true;
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(syy, forms::vbExclamation, QStringLiteral("Suoraveloituspyyntöjen luonti"));
        return tulos;
    }
    // A file of a header and an empty trailer would be sent as if it asked
    // for something: none is made.
    if (tulos.pyyntoja > 0) {
        Kokotiedosto f(v.tiedosto);
        f.rivi(SvOtsikkotietue(v.palvelutunnus, v.tili, vb::Now(), YrityksenRahayksikko == QLatin1String("EURO")));
        // Running numbers start from 1, and the trailer takes the next one after the last request.
        for (qsizetype i = 0; i < pyynnot.size(); ++i)
            f.rivi(SvPyyntotietue(v, int(i) + 1, pyynnot.at(i)));
        f.rivi(SvLopputietue(v, tulos.pyyntoja, tulos.sentit));
        f.valmis();
    }
    fe_KerroOhitetut(ohitettavat, QStringLiteral("kirjoitettu tiedostoon"));
    fe_KerroKenttaanMahtumattomat(mahtumattomat);
    return tulos;
}

} // namespace kolvek
