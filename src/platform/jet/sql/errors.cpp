/*
 * Turns database error numbers into the Finnish sentences the user reads and throws them as
 * vb::Error. Each sentence is a template in a constant table keyed by its number, and a "|" in it
 * is a hole filled from the caller's arguments. The raising functions build the text first and
 * then throw, so a caller passes just the number and the names that belong in the holes. A small
 * second table words the lock errors for a whole file; it is asked first and falls back to the
 * main one.
 */
#include "platform/jet/sql/errors.h"

#include "platform/runtime/error.h"

#include <QHash>
#include <algorithm>

namespace jet::sql {

namespace {
// Built inside a function, at the first call, so the table is ready even when an error is raised
// while other static objects are still being set up.
const QHash<int, const char*>& texts()
{
    // The values are pointers to string literals, which live as long as the program, so the table
    // owns no text. A number may stand here once: QHash keeps the later of two equal keys. The
    // bytes must be UTF-8, since filled() decodes them so.
    static const QHash<int, const char*> t = {
        {3000, "Tietokantamoottorin virhe: |"},
        {3001, "Virheellinen argumentti."},
        {3003, "Tapahtumaa ei voitu aloittaa: sisäkkäisiä tapahtumia on jo liikaa."},
        {3008, "Toinen käyttäjä on avannut taulun '|' yksinomaiseen käyttöön."},
        {3010, "Taulu '|' on jo olemassa."},
        {3015, "'|' ei ole tämän taulun indeksi."},
        {3019, "Toiminto ei onnistu ilman nykyistä indeksiä."},
        {3020, "Update tai CancelUpdate ilman AddNew- tai Edit-kutsua."},
        {3021, "Nykyistä tietuetta ei ole."},
        {3022, "Muutokset eivät onnistuneet, koska ne olisivat tehneet indeksiin, perusavaimeen tai "
               "suhteeseen kaksi samaa arvoa."},
        {3024, "Tiedostoa '|' ei löydy."},
        {3026, "Levyllä ei ole tarpeeksi tilaa."},
        {3027, "Päivitys ei onnistu: tietokanta tai objekti on vain luettavissa."},
        {3034, "Tapahtumaa yritettiin vahvistaa tai perua aloittamatta sitä."},
        {3035, "Järjestelmän resurssit loppuivat."},
        {3043, "Levy- tai verkkovirhe."},
        {3044, "'|' ei ole kelvollinen polku. Tarkista, että polku on kirjoitettu oikein."},
        {3045, "Tiedostoa '|' ei voi käyttää: se on jo käytössä."},
        {3049, "Tietokantaa '|' ei voi avata. Tiedosto voi olla vioittunut."},
        {3051, "Tietokantamoottori ei voi avata tiedostoa '|'. Se ei ole tämän ohjelman tietokanta, "
               "tai sen tietojen katseluun tarvitaan oikeudet."},
        {3055, "'|' ei ole tiedosto."},
        {3061, "Liian vähän parametreja. Odotettiin |."},
        {3065, "Valintakyselyä ei voi suorittaa."},
        {3067, "Kyselyssä on oltava vähintään yksi taulu tai kysely."},
        {3070, "Tietokantamoottori ei tunnista nimeä '|' kentän nimeksi eikä lausekkeeksi."},
        {3071, "Lauseke on kirjoitettu väärin tai se on liian monimutkainen laskettavaksi."},
        {3075, "Syntaksivirhe (operaattori puuttuu) kyselyn lausekkeessa '|'."},
        {3078, "Tietokantamoottori ei löydä taulua tai kyselyä '|'. Tarkista, että se on olemassa "
               "ja että sen nimi on kirjoitettu oikein."},
        {3079, "Kenttä '|' voi viitata useampaan kuin yhteen SQL-lauseen FROM-osassa mainittuun "
               "tauluun."},
        {3085, "Lausekkeessa on tuntematon funktio '|'."},
        {3086, "Annetuista tauluista ei voitu poistaa."},
        {3096, "Koostefunktio ei voi olla |-osassa."},
        {3125, "'|' ei ole kelvollinen nimi."},
        {3127, "INSERT INTO -lauseessa on tuntematon kentän nimi '|'. Tarkista nimen kirjoitusasu "
               "ja yritä uudelleen."},
        {3129, "Virheellinen SQL-lause: odotettiin 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' tai "
               "'UPDATE'."},
        {3131, "Syntaksivirhe FROM-osassa."},
        {3134, "Syntaksivirhe INSERT INTO -lauseessa."},
        {3138, "Syntaksivirhe ORDER BY -osassa."},
        {3141, "SELECT-lauseessa on varattu sana tai argumentin nimi, joka on kirjoitettu väärin tai "
               "puuttuu, tai välimerkit ovat väärin."},
        {3142, "SQL-lauseen lopun jälkeen on merkkejä."},
        {3144, "Syntaksivirhe UPDATE-lauseessa."},
        {3159, "Kirjanmerkki ei kelpaa."},
        {3163, "Kenttä on liian pieni annetulle tiedolle. Kokeile lisätä tai liittää vähemmän."},
        {3164, "Kenttää ei voi päivittää."},
        {3167, "Tietue on poistettu."},
        {3191, "Kenttää ei voi määritellä kahdesti."},
        {3192, "Tulostaulua '|' ei löydy."},
        {3197, "Tietokantamoottori keskeytti toiminnon, koska sinä ja toinen käyttäjä yritätte "
               "muuttaa samoja tietoja samaan aikaan."},
        {3204, "Tietokanta on jo olemassa."},
        {3211, "Tietokantamoottori ei voinut lukita taulua '|', koska toinen käyttäjä tai ohjelma "
               "käyttää sitä."},
        {3212, "Taulua '|' ei voitu lukita: toinen käyttäjä käyttää sitä."},
        {3219, "Virheellinen toiminto."},
        {3251, "Toimintoa ei voi tehdä tämäntyyppiselle objektille."},
        {3260, "Päivitys ei onnistunut: toinen käyttäjä tai ohjelma on lukinnut tiedot."},
        {3264, "Kenttiä ei ole määritelty: taulua tai indeksiä ei voi lisätä."},
        {3265, "Kohdetta ei löydy tästä kokoelmasta."},
        {3290, "Syntaksivirhe CREATE TABLE -lauseessa."},
        {3292, "Syntaksivirhe kentän määrittelyssä."},
        {3293, "Syntaksivirhe ALTER TABLE -lauseessa."},
        {3295, "Syntaksivirhe DROP TABLE- tai DROP INDEX -lauseessa."},
        {3306, "Alikysely voi palauttaa useamman kuin yhden kentän."},
        {3307, "Yhdistelmäkyselyn kahden taulun tai kyselyn sarakkeiden määrät eroavat."},
        {3314, "Kenttä '|' ei voi olla tyhjä (Null), koska se on pakollinen. Anna kenttään arvo."},
        {3346, "Kyselyn arvojen ja kohdekenttien määrät eroavat."},
        {3356, "Toinen käyttäjä on avannut tietokannan yksinomaiseen käyttöön. Yritä uudelleen, kun "
               "tietokanta on vapaana."},
        {3360, "Kysely on liian monimutkainen."},
        {3367, "Lisäys ei onnistu: kokoelmassa on jo samanniminen objekti."},
        {3371, "Taulua tai rajoitetta ei löydy."},
        {3375, "Taululla '|' on jo indeksi nimeltä '|'."},
        {3376, "Taulua '|' ei ole."},
        {3380, "Kenttä '|' on jo taulussa '|'."},
        {3420, "Objekti ei kelpaa tai sitä ei ole enää asetettu."},
        {3421, "Virhe tietotyypin muunnoksessa."},
        {3464, "Ehtolausekkeen tietotyypit eivät sovi yhteen."},
        // This layer cannot know what replaced the file: no example is named.
        {dbErrFileReplaced, "Tietokanta '|' on korvattu uudella tiedostolla sen jälkeen, kun tämä ohjelma avasi "
                            "sen, joten muutosta ei tallennettu. Sulje kortisto tai tietokanta ja avaa se "
                            "uudelleen."},
        {dbErrOtherUsersFile, "Tietokanta '|' on toisen käyttäjän (|) tiedosto, eikä tällä käyttäjällä ole "
                              "oikeutta kirjoittaa siihen. Tiedoston omistaja tai ylläpitäjä voi antaa "
                              "kirjoitusoikeuden kaikille kansion käyttäjille."},
    };
    return t;
}

// The lock errors of a file: the same numbers, the file named as a file.
const QHash<int, const char*>& lockedFileTexts()
{
    // Just the numbers whose wording changes for a file belong here. One file name is all
    // jetLockedFileText passes, so a text here has a single hole.
    static const QHash<int, const char*> t = {
        {3211, "Tietokantamoottori ei voinut lukita tiedostoa '|', koska toinen käyttäjä tai ohjelma "
               "käyttää sitä."},
        {3212, "Tiedostoa '|' ei voitu lukita: toinen käyttäjä käyttää sitä."},
    };
    return t;
}

// Fills the holes from left to right: 3380 with {"Nimi", "Asiakas"} gives "Kenttä 'Nimi' on jo
// taulussa 'Asiakas'." The inserted text is not read again, so a "|" inside an argument stays as
// it is.
QString filled(const char* text, const QStringList& args)
{
    QString out;
    // Index of the next unused argument; it moves on when a hole takes one.
    int a = 0;
    for (QChar c : QString::fromUtf8(text)) {
        // A hole with no argument left becomes empty, and arguments beyond the last hole are
        // dropped, so a wrong count spoils the sentence but does not read past the list.
        if (c == QLatin1Char('|'))
            out += a < args.size() ? args[a++] : QString();
        else
            out += c;
    }
    return out;
}
} // namespace

QString jetErrorText(int number, const QStringList& args)
{
    // value() gives a null pointer for a number that is not in the table, and that null is what
    // the next line turns into an empty text.
    const char* t = texts().value(number);
    return t ? filled(t, args) : QString();
}

QString jetLockedFileText(int number, const QString& file)
{
    const char* t = lockedFileTexts().value(number);
    // A number without a wording of its own for files takes the ordinary text with the file in its
    // first hole: 3024 becomes "Tiedostoa 'x' ei löydy."
    return t ? filled(t, {file}) : jetErrorText(number, {file});
}

QList<int> jetErrorNumbers()
{
    // QHash returns its keys in no particular order, so the ascending order promised to callers
    // comes from the sort.
    QList<int> n = texts().keys();
    std::sort(n.begin(), n.end());
    return n;
}

void raiseJet(int number, const QStringList& args)
{
    // A number the table lacks is still thrown, with an empty description: the number reaches the
    // handler either way.
    throw vb::Error(number, jetErrorText(number, args));
}

void raiseLockedFile(int number, const QString& file)
{
    throw vb::Error(number, jetLockedFileText(number, file));
}

void raiseSyntax(const QString& near, int number)
{
    // 3075 has a hole for the faulty text, trimmed so that the quotes close tightly around it. For
    // another number near is dropped, which suits whole sentences such as 3131; a number whose
    // text has a hole would show it empty.
    if (number == 3075)
        raiseJet(3075, {near.trimmed()});
    raiseJet(number);
}

} // namespace jet::sql
