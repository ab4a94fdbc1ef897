/*
 * Keeps the column layout of each result table in one place and builds the SQL from it: the column
 * names, the CREATE TABLE and the INSERT that fills the table from Reskontra. All of these walk
 * the list that asettelu returns, so names and order stay in step when a column is added or moved
 * there. Only LuoTulostaulu touches a database; the other functions return text. The table has to
 * exist before the INSERT is run.
 */
#include "ledger/model/tulostaulut.h"

#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"

namespace kolvek {

namespace {

// A column of a layout: its name less the "z" and its type ("T" text, "D"
// double, "I" integer); `lahde` says whether Reskontra has the column
// (of the same name, or of the one given).
struct Sarake {
    const char* nimi;
    // Any letter but 'D' and 'I' ends up as TEXT (255) in TulostaulunLuonti, so a mistyped one
    // gives a text column and no error.
    char tyyppi;
    const char* lahde;   // nullptr: computed
};

QList<Sarake> asettelu(Tulosasettelu a)
{
    switch (a) {
    case Tulosasettelu::Avoimet:
        return {{"Laskuntunniste", 'T', ""},   {"Reskontratunniste", 'T', ""}, {"Asiakkaan nimi", 'T', ""},
                {"Asiakasnumero", 'T', ""},    {"Laskunnumero", 'T', ""},      {"Laskun pvm", 'T', ""},
                {"Eräpäivä", 'T', ""},         {"Laskutettu mk", 'D', ""},     {"Avoinna mk", 'D', ""},
                {"Ylipäiviä", 'I', nullptr}};
    case Tulosasettelu::Eraantyneet:
        return {{"Laskuntunniste", 'T', ""},       {"Reskontratunniste", 'T', ""},
                {"Asiakkaan nimi", 'T', ""},       {"Asiakasnumero", 'T', ""},
                {"Laskunnumero", 'T', ""},         {"Eräpäivä", 'T', ""},
                {"Laskutettu mk", 'D', ""},        {"Avoinna mk", 'D', ""},
                {"Ylipäiviä", 'I', nullptr},       {"Peritty kertaa", 'T', "Monesko karhu"},
                {"Viimeisin perintäpäivä", 'T', "Karhupäivä"}};
    // Has two computed columns, Ylipäiviä and Korko mk; each is filled only if the caller gives an
    // expression for it.
    case Tulosasettelu::Maksetut:
        return {{"Laskuntunniste", 'T', ""},    {"Reskontratunniste", 'T', ""},
                {"Asiakkaan nimi", 'T', ""},    {"Asiakasnumero", 'T', ""},
                {"Laskunnumero", 'T', ""},      {"Eräpäivä", 'T', ""},
                {"Laskutettu mk", 'D', ""},     {"Maksupäivä", 'T', "Viimeisin suorituspäivä"},
                {"Suoritusta mk", 'D', ""},     {"Ylikorkoa mk", 'D', ""},
                {"Avoinna mk", 'D', ""},        {"Ylipäiviä", 'I', nullptr},
                {"Korko mk", 'D', nullptr}};
    case Tulosasettelu::AvoimetPerPvm:
        return {{"Tila", 'T', ""},           {"Laskuntunniste", 'T', ""}, {"Reskontratunniste", 'T', ""},
                {"Asiakkaan nimi", 'T', ""}, {"Asiakasnumero", 'T', ""},  {"Laskunnumero", 'T', ""},
                {"Laskun pvm", 'T', ""},     {"Eräpäivä", 'T', ""},       {"Laskutettu mk", 'D', ""},
                {"Avoinna mk", 'D', ""},     {"Maksupäivä", 'T', "Viimeisin suorituspäivä"},
                {"Maksu mk", 'D', "Suoritusta mk"}, {"KassaAle mk", 'D', "Kassa-alea mk"}};
    // Has no computed column, so expressions passed to TulostaulunTaytto have no effect on this
    // layout.
    case Tulosasettelu::Suoritukset:
        return {{"Reskontratunniste", 'T', ""},
                {"Tositenumero", 'T', "Suorituksen tositenumero"},
                {"Laskunnumero", 'T', ""},
                {"Asiakkaan nimi", 'T', ""},
                {"Laskutettu mk", 'D', ""},
                {"Maksupäivä", 'T', "Viimeisin suorituspäivä"},
                {"Maksettu mk", 'D', "Viimeisin suoritus mk"},
                {"Suoritusta mk", 'D', ""},
                {"Ylikorkoa mk", 'D', ""},
                {"Kassa-alea mk", 'D', ""},
                {"KpTili", 'T', "Pankkitili"}};
    }
    return {};
}

// The names hold letters such as ä, so they must be decoded as UTF-8; "Eräpäivä" becomes
// "zEräpäivä".
QString sarakkeenNimi(const Sarake& s)
{
    return QStringLiteral("z") + QString::fromUtf8(s.nimi);
}

} // namespace

QStringList TulostaulunSarakkeet(Tulosasettelu a)
{
    QStringList nimet;
    for (const Sarake& s : asettelu(a))
        nimet << sarakkeenNimi(s);
    return nimet;
}

QString TulostaulunLuonti(Tulosasettelu a, const QString& taulu)
{
    QStringList maarittelyt;
    for (const Sarake& s : asettelu(a)) {
        const char* tyyppi = s.tyyppi == 'D' ? " DOUBLE" : s.tyyppi == 'I' ? " INTEGER" : " TEXT (255)";
        maarittelyt << u'[' + sarakkeenNimi(s) + u']' + QLatin1String(tyyppi);
    }
    return QStringLiteral("CREATE TABLE [") + taulu + QStringLiteral("] (") + maarittelyt.join(QStringLiteral(", "))
           + u')';
}

// Nothing is dropped first, so the table name has to be free in the database.
void LuoTulostaulu(jet::Database& kanta, Tulosasettelu a, const QString& taulu)
{
    kanta.Execute(TulostaulunLuonti(a, taulu));
}

QString TulostaulunTaytto(Tulosasettelu a, const QString& taulu, const QString& reskontraTietokanta)
{
    // With no expressions the computed columns are left out of the INSERT and stay Null in the new
    // rows.
    return TulostaulunTaytto(a, taulu, reskontraTietokanta, {});
}

// Builds targets and sources in step, because INSERT ... SELECT pairs them by position. For
// Maksetut, the column Maksupäivä adds [zMaksupäivä] to the one list and [Viimeisin suorituspäivä]
// to the other.
QString TulostaulunTaytto(Tulosasettelu a, const QString& taulu, const QString& reskontraTietokanta,
                          const QList<QPair<QString, QString>>& laskettavat)
{
    QStringList kohteet, lahteet;
    for (const Sarake& s : asettelu(a)) {
        if (!s.lahde) {
            // The name must match exactly; one that fits no computed column is passed over
            // silently. Each match adds a pair, so a name should be given only once.
            for (const auto& [nimi, lauseke] : laskettavat) {
                if (nimi == QString::fromUtf8(s.nimi)) {
                    kohteet << u'[' + sarakkeenNimi(s) + u']';
                    lahteet << lauseke;
                }
            }
            continue;
        }
        kohteet << u'[' + sarakkeenNimi(s) + u']';
        const QString lahde = *s.lahde ? QString::fromUtf8(s.lahde) : QString::fromUtf8(s.nimi);
        lahteet << u'[' + lahde + u']';
    }
    // The closing space lets the caller append its WHERE directly.
    return QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] (") + kohteet.join(QStringLiteral(", "))
           + QStringLiteral(") SELECT ") + lahteet.join(QStringLiteral(", ")) + QStringLiteral(" FROM Reskontra IN ")
           + jet::sql::quoteText(reskontraTietokanta) + u' ';
}

} // namespace kolvek
