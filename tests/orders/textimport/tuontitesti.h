#pragma once
// The fixture of the text-file import and of the contract runs that feed
// it: the save's fixture with the look-ups, the numbering, the pick lists,
// the totals and the row arithmetic wired, and helpers that write the
// import file's blocks.

#include "invoicing/header/asiakashaku.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/rows/tuoterivigridi.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/totals/summat.h"
#include "orders/textimport/laskujentuonti.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/textfile.h"
#include "support/kyselyt.h"

namespace testtuki {

class TuontiTesti : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        kolvek::se_KytkeTallennus();
        kolvek::se_KytkeAsiakashaku();
        kolvek::se_KytkeLaskunnumerot();
        kolvek::se_KytkePoimintalistat();
        kolvek::se_KytkeSummat();
        kolvek::se_KytkeRivilaskenta();
        kolvek::se_KytkeTuoterivit();
        kolvek::se_KytkeLaskujenTuonti();
    }

    // A customer block: name, street address, town and number; the other
    // nine lines as given (by line index) or empty.
    static QStringList asiakas(const QString& numero, const QString& nimi = {}, const QString& osoite = {},
                               const QString& paikka = {}, const QList<std::pair<int, QString>>& muut = {})
    {
        QStringList r(13);
        r[0] = nimi;
        r[2] = osoite;
        r[3] = paikka;
        r[5] = numero;
        for (const auto& [i, arvo] : muut)
            r[i] = arvo;
        return r;
    }
    static QStringList tyhjaAsiakas() { return QStringList(13); }
    // A row of 14 lines: number, name, quantity, unit price, VAT %.
    static QStringList rivi(const QString& tuote, const QString& nimike, const QString& maara, const QString& ahinta,
                            const QString& alv = QStringLiteral("22"))
    {
        QStringList r(14);
        r[0] = tuote;
        r[2] = nimike;
        r[3] = maara;
        r[5] = ahinta;
        r[10] = alv;
        return r;
    }

    QString tiedosto(const QStringList& rivit, const QString& nimi = QStringLiteral("tuonti.txt")) const
    {
        const QString polku = yritysKansio() + nimi;
        vb::writeLines(polku, rivit);
        return polku;
    }

    void lisaaKortti(const QString& numero, const QString& nimi, const QString& osoite, const QString& paikka,
                     double alennus = 0, const QString& maksuehto = {})
    {
        jet::OpenDatabase(asiakaskortisto())
            .Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka, Alennus, Maksuehto) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {numero, nimi, osoite, paikka, alennus, maksuehto});
    }
    void lisaaHinnoiteltuTuote(const QString& numero, const QString& nimike, double hinta, const QString& alvkoodi)
    {
        jet::OpenDatabase(tuotekortisto())
            .Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Myyntihinta, ALVkoodi) VALUES (?, "
                                    "?, ?, ?)"),
                     {numero, nimike, hinta, alvkoodi});
    }

    // Rows of a query, each its columns joined by "|".
    static QStringList sarake(const QString& kanta, const QString& sql) { return kyselynRivit(kanta, sql); }
    QStringList laskut(const QString& sarakkeet = QStringLiteral("Laskunnumero, Asiakasnumero, Toimitusasno")) const
    {
        return sarake(kolvek::LaskutusTietokannanPolku,
                      QStringLiteral("SELECT ") + sarakkeet + QStringLiteral(" FROM Laskuotsikot ORDER BY Val('' & Laskuntunniste)"));
    }
    QStringList kortit(const QString& sarakkeet = QStringLiteral("Numero, Nimi")) const
    {
        return sarake(asiakaskortisto(),
                      QStringLiteral("SELECT ") + sarakkeet + QStringLiteral(" FROM Asiakkaat ORDER BY Val(Numero)"));
    }
    QStringList tuoterivit(const QString& sarakkeet) const
    {
        return sarake(kolvek::LaskutusTietokannanPolku,
                      QStringLiteral("SELECT ") + sarakkeet +
                          QStringLiteral(" FROM Tuoterivit ORDER BY Val('' & Laskuntunniste)"));
    }
};

} // namespace testtuki
