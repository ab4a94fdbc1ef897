#pragma once
// The runs over saved invoices that write them straight from the billing
// database, each tried on three invoices of which the second holds what
// another program wrote past what the program holds as money, or, in the
// last cases, a number that is no such fault.

#include "platform/jet/database.h"
#include "shared/state/ohjelmatila.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace testtuki {

struct RajaTapaus {
    const char* nimi;
    // Plain SQL on the billing database, as another program writes it.
    QStringList lauseet;
    bool ohitetaan;
};

inline QList<RajaTapaus> rajaTapaukset()
{
    return {
        {"a row's number", {QStringLiteral("UPDATE Tuoterivit SET [a-hinta] = 1E308 WHERE Laskuntunniste = 'T2'")}, true},
        {"rows whose sum is past it",
         {QStringLiteral("UPDATE Tuoterivit SET [brutto mk] = 5E14 WHERE Laskuntunniste = 'T2'"),
          QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Nimike, [brutto mk]) "
                         "VALUES ('T2', '2', 'Toinen', 5E14)")},
         true},
        {"the header's total", {QStringLiteral("UPDATE Laskuotsikot SET Loppusumma = -1E308 WHERE Laskunnumero = '2'")}, true},
        {"the VAT breakdown",
         {QStringLiteral("UPDATE [ALV-erittely] SET [Yhteensä: vero] = 1E308 WHERE Laskuntunniste = 'T2'")},
         true},
        {"the invoice's ledger row",
         {QStringLiteral("UPDATE Reskontra SET [Laskutettu mk] = 1E308 WHERE Laskuntunniste = 'T2'")},
         true},
        {"a text no number column holds",
         {QStringLiteral("UPDATE Tuoterivit SET [alv mk] = '1 000 000 000 000 000' WHERE Laskuntunniste = 'T2'")},
         true},
        {"a row at the limit",
         {QStringLiteral("UPDATE Tuoterivit SET [a-hinta] = 922337203685477 WHERE Laskuntunniste = 'T2'")},
         false},
        {"a payment's history row",
         {QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila, [Avoinna mk]) "
                         "VALUES ('T2', '2', '4', 1E308)")},
         false},
    };
}

// The runs write files: the box says what the file left out.
inline const QString RajojenYliOhitettu =
    QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla enintään "
                   "922 337 203 685 477.\nNäitä laskuja ei kirjoitettu tiedostoon: 2.");

// A fixture of the Finvoice tests' company with invoices 1, 2 and 3 made
// afresh for a case (their totals 1, 2 and 3, as a run may tell them by).
template <class Pohja>
class RajaTesti : public Pohja {
protected:
    void laskut(const RajaTapaus& t)
    {
        {
            jet::Database kanta = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
            for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "Reskontra", "ALV-erittely"})
                kanta.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu) + u']');
            kanta.Close();
        }
        for (int n = 1; n <= 3; ++n)
            this->lisaaLasku(QString::number(n), {{QStringLiteral("Loppusumma"), double(n)}});
        jet::Database kanta = jet::OpenDatabase(kolvek::LaskutusTietokannanPolku);
        for (const QString& lause : t.lauseet)
            kanta.Execute(lause);
        kanta.Close();
    }

    // The distinct numbers the pattern's first group finds in the text, in order.
    static QStringList loydetyt(const QString& teksti, const QString& malli)
    {
        QStringList t;
        QRegularExpressionMatchIterator it = QRegularExpression(malli).globalMatch(teksti);
        while (it.hasNext()) {
            const QString n = it.next().captured(1);
            if (!t.contains(n))
                t << n;
        }
        return t;
    }
};

} // namespace testtuki
