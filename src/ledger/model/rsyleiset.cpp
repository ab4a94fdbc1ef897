/*
 * Hands out payment voucher numbers from a counter file, finds or creates invoice identifiers, and
 * reads and checks typed amounts. VapaaSuorTosno only proposes a number; a booking constructs
 * SuorTositteet, which locks the counter and reads it, then calls kirjaa before its commit and
 * kirjattu after it. The remembered proposal EhdotettuSuorTosite links the two, so that kaytettava
 * can replace a proposal that has gone stale. Amounts go through lukuteksti both when checked by
 * rsOnLuku and when converted by rsYleisVal, so the two agree on decimal points and blanks.
 */
#include "ledger/model/rsyleiset.h"

#include "invoicing/numbers/laskettavanumero.h"
#include "invoicing/numbers/numerolaskuri.h"
#include "invoicing/numbers/tunnisteet.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/laskematonnumero.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/pyoristys.h"
#include "shell/mainwindow/lopetus.h"

#include <QFileInfo>

namespace kolvek {

namespace {

const char* const Moduuli = "RsYleiset";

// No separator is added, so YritysKansio has to end in one. The path is built anew on each call:
// the folder must stay the same during a booking, or the number is written to another file than
// the locked one.
QString tositetiedosto()
{
    return YritysKansio + QStringLiteral("suortosn.oma");
}

std::function<void()> g_kirjauksenKuuntelija;

// When no free identifier is obtained the result is an empty Variant, not an empty string.
vb::Variant uusiTunniste()
{
    const std::optional<QString> tunniste = VarmastiVapaaLaskuntunniste();
    return tunniste ? vb::Variant(*tunniste) : vb::Variant();
}

// Keeps messages short: a text of 41 characters or more is cut to its first 40 and "...".
QString lainattuna(const QString& teksti)
{
    const QString t = teksti.trimmed();
    return u'"' + (t.size() > 40 ? t.left(40) + QStringLiteral("...") : t) + u'"';
}

// Every refusal below comes before anything is booked; the proposal tells
// none of them.
const char* const MitaKirjoittaa =
    " Kirjoita tiedostoon viimeksi kirjatun suorituksen tositenumero.\n\nMitään ei kirjattu.";
const char* const EiKirjattu = "\n\nMitään ei kirjattu.";

// The last voucher number of the counter, counted exactly: 0 for a missing
// file. An empty one, or one whose line begins with no whole number of at
// most 15 digits, would give the ledger's numbers again: LaskematonNumero
// naming the file.
qint64 viimeisinTosite(const QString& polku)
{
    // QFileInfo::exists follows links and is false for one whose target is gone. The link test
    // keeps such a counter from passing as missing, which would start the numbering again from 1.
    if (!QFileInfo::exists(polku) && !QFileInfo(polku).isSymLink())
        return 0;
    // value(0) gives an empty string when the file has no lines, so that case meets the same
    // refusal as a blank first line.
    const QString rivi = fe_AsetustiedostonRivit(polku).value(0);
    const QString alku = rivi.trimmed();
    if (alku.isEmpty())
        throw vb::Error(LaskematonNumero, QStringLiteral("Suoritusten tositenumeroiden laskuri ") + polku +
                                              QStringLiteral(" on tyhjä, eikä ohjelma tiedä, mistä tositenumerosta "
                                                             "jatkaa.") +
                                              QString::fromUtf8(MitaKirjoittaa));
    const std::optional<qint64> arvo = fe_LaskettavaNumero(rivi);
    // fe_LaskettavaNumero gives 0 for a text without a leading number, which suits a typed "A7"
    // but not the counter: there it would restart the numbering. Hence the extra test of the first
    // character.
    if (!arvo || *arvo < 0 || !(alku.front().isDigit() || alku.front() == u'+'))
        throw vb::Error(LaskematonNumero,
                        QStringLiteral("Suoritusten tositenumeroiden laskurista ") + polku + QStringLiteral(" (") +
                            lainattuna(rivi) +
                            QStringLiteral(") ohjelma ei voi laskea seuraavaa tositenumeroa: se laskee tositenumerot "
                                           "enintään 15-numeroisina kokonaislukuina.") +
                            QString::fromUtf8(MitaKirjoittaa));
    return *arvo;
}

qint64 seuraavaTosite(qint64 viimeisin)
{
    const std::optional<qint64> seuraava = fe_SeuraavaLaskettava(viimeisin);
    if (!seuraava)
        throw vb::Error(LaskematonNumero,
                        QStringLiteral("Seuraava suorituksen tositenumero olisi yli 15-numeroinen, eikä ohjelma voi "
                                       "laskea sitä. Aloita tositenumerointi alusta kirjoittamalla tiedostoon ") +
                            tositetiedosto() + QStringLiteral(" pienempi numero.") + QString::fromUtf8(EiKirjattu));
    return *seuraava;
}

// A typed voucher number counted exactly; one without a leading number
// ("A7") is the user's own and counts as 0.
qint64 annetunArvo(const QString& annettu)
{
    const std::optional<qint64> arvo = fe_LaskettavaNumero(annettu);
    if (!arvo)
        throw vb::Error(LaskematonNumero, QStringLiteral("Tositenumero ") + lainattuna(annettu) +
                                              QStringLiteral(" ei kelpaa: ohjelma laskee tositenumerot enintään "
                                                             "15-numeroisina kokonaislukuina. Kirjoita kenttään "
                                                             "Tositenumero enintään 15-numeroinen kokonaisluku.") +
                                              QString::fromUtf8(EiKirjattu));
    return *arvo;
}

} // namespace

QString VapaaSuorTosno()
{
    return arvoSuojattu(318, Moduuli, "VapaaSuorTosno", OsoitinPalautetaan, QString(), [] {
        // Only LaskematonNumero turns into an empty proposal; other errors are thrown on to the
        // outer guard.
        return kasitellenLajia<vb::Error>(
            [] { return QString::number(seuraavaTosite(viimeisinTosite(tositetiedosto()))); },
            [] {
                // The booking refuses it in its box.
                if (vb::Err().Number != LaskematonNumero)
                    throw;
                return QString();
            });
    });
}

QString EhdotaSuorTosno()
{
    // An empty result is remembered too; kaytettava then takes no typed number for the program's
    // proposal.
    EhdotettuSuorTosite = VapaaSuorTosno();
    return EhdotettuSuorTosite;
}

// Members are initialised in the order the class declares them, so the lock is taken before the
// counter is read. Swapping m_lukko and m_viimeisin there would let another program take the same
// number in between.
SuorTositteet::SuorTositteet()
    : m_lukko(tositetiedosto()), m_viimeisin(viimeisinTosite(tositetiedosto()))
{
    // A counter at the last number counted gives none, also to a payment
    // typed by hand.
    seuraavaTosite(m_viimeisin);
}

qint64 SuorTositteet::seuraava() const
{
    return seuraavaTosite(m_viimeisin);
}

QString SuorTositteet::kaytettava(const QString& annettu) const
{
    const qint64 arvo = annetunArvo(annettu);
    // The comparison is by text: a user who types exactly the proposed number is treated as having
    // accepted the proposal.
    const bool omaEhdotus = !EhdotettuSuorTosite.isEmpty() && annettu == EhdotettuSuorTosite;
    // With 42 proposed and the counter since moved to 42 by another program, 42 <= 42 gives "43".
    // A number of the user's own, say 17, is returned unchanged even though it is below the
    // counter.
    if (omaEhdotus && arvo <= m_viimeisin)
        return QString::number(seuraava());
    return annettu;
}

void SuorTositteet::kirjaa(const QString& kaytetty)
{
    kirjaa(annetunArvo(kaytetty));
}

void SuorTositteet::kirjaa(qint64 viimeisin)
{
    // Asking for the number after the largest one raises the same LaskematonNumero message as
    // running out of numbers does.
    if (viimeisin > SuurinLaskettavaNumero)
        seuraavaTosite(SuurinLaskettavaNumero);
    // The counter never goes down: after 42, a hand-typed 17, or "A7" counted as 0, leaves the
    // file as it is.
    if (viimeisin <= m_viimeisin)
        return;
    try {
        se_KirjoitaLaskuritiedosto(tositetiedosto(), QString::number(viimeisin));
    } catch (const vb::Error& e) {
        throw vb::Error(LaskurinKirjoitusvirhe,
                        e.description() + QStringLiteral("\n\nMitään ei kirjattu. Kun tiedostoon voi taas "
                                                         "kirjoittaa, kirjaa uudelleen."));
    }
    // Reached only after a successful write, so the member does not run ahead of the file.
    m_viimeisin = viimeisin;
}

void SuorTositteet::kirjattu()
{
    // The listener runs while the lock is still held.
    if (g_kirjauksenKuuntelija)
        g_kirjauksenKuuntelija();
    m_lukko.vapauta();
}

void SuorTositteet::vapauta()
{
    m_lukko.vapauta();
}

void se_AsetaTositteidenKirjauksenKuuntelija(std::function<void()> kuuntelija)
{
    g_kirjauksenKuuntelija = std::move(kuuntelija);
}

vb::Variant TunnisteLaskulle(const QString& laskunnumero)
{
    return arvoSuojattu(316, Moduuli, "TunnisteLaskulle", OsoitinPalautetaan, vb::Variant(), [&] {
        if (laskunnumero == QLatin1String("ENSU"))
            return uusiTunniste();
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // The first row returned decides. Its value is passed on as found, even if Null; a new
        // identifier is made only when there is no row.
        jet::Recordset rs = kanta.OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste FROM Reskontra WHERE Laskunnumero = ?"), {laskunnumero},
            jet::dbOpenSnapshot);
        const bool loytyi = !rs.Eof();
        const vb::Variant tunniste = loytyi ? rs.Fields().Item(0).Value() : vb::Variant();
        rs.Close();
        kanta.Close();
        return loytyi ? tunniste : uusiTunniste();
    });
}

namespace {

// A typed amount with "." as its only decimal point and no blanks.
QString lukuteksti(const QString& teksti)
{
    // A single kind of point is not taken as grouping: "1.234" stays 1.234, and "1.234.567" keeps
    // both points and is refused by rsOnLuku.
    QString luku;
    for (const QChar c : teksti) {
        if (!c.isSpace())
            luku += c;
    }
    // With both kinds of point the last one is the decimal point and
    // the other kind groups thousands ("1.234,50", "1,234.50").
    const qsizetype piste = luku.lastIndexOf(u'.');
    const qsizetype pilkku = luku.lastIndexOf(u',');
    if (piste >= 0 && pilkku >= 0)
        luku.remove(piste > pilkku ? u',' : u'.');
    luku.replace(u',', u'.');
    return luku;
}

// Accepts ASCII digits only, whereas QChar::isDigit would also let through digits of other
// scripts.
bool numero(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double rsYleisVal(const QString& teksti)
{
    return arvoSuojattu(320, Moduuli, "rsYleisVal", OsoitinPalautetaan, 0.0, [&] {
        if (teksti.trimmed().isEmpty())
            return 0.0;
        // Val stops at the first character it cannot use and reports nothing, so a form should
        // pass its boxes through rsLuvutKelpaavat first.
        return NeljaDes(vb::Val(lukuteksti(teksti)));
    });
}

bool rsOnLuku(const QString& teksti)
{
    // Walks over a sign, digits, one point and more digits, and accepts the text only if that
    // reaches its end with at least one digit seen. ",5" and "5," pass, "-" does not, and "12.5.3"
    // stops at the second point.
    const QString luku = lukuteksti(teksti);
    qsizetype i = 0;
    if (i < luku.size() && (luku.at(i) == u'-' || luku.at(i) == u'+'))
        ++i;
    int numeroita = 0;
    for (; i < luku.size() && numero(luku.at(i)); ++i)
        ++numeroita;
    if (i < luku.size() && luku.at(i) == u'.')
        ++i;
    for (; i < luku.size() && numero(luku.at(i)); ++i)
        ++numeroita;
    return numeroita > 0 && i == luku.size();
}

bool rsLuvutKelpaavat(const QList<forms::TextBox*>& laatikot, const forms::TextBox* pakollinen)
{
    for (forms::TextBox* laatikko : laatikot) {
        const QString teksti = laatikko->text();
        // A blank box passes unless it is the required one; a filled box passes when it reads as a
        // number. With the default null pointer no box is required.
        if (teksti.trimmed().isEmpty() ? laatikko != pakollinen : rsOnLuku(teksti))
            continue;
        forms::MsgBox(QStringLiteral("Syötä vain numeroita ja , tai ."));
        laatikko->setFocus();
        return false;
    }
    return true;
}

void rsLopeta()
{
    suojattu(323, Moduuli, "rsLopeta", OsoitinPalautetaan, [] { Lopeta(); });
}

} // namespace kolvek
