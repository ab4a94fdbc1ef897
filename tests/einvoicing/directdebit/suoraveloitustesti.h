#pragma once
// The direct-debit tests' fixture: the Finvoice tests' company (a full
// customer card file, a billing database, a euro company), a fixed clock,
// payers with their accounts and invoice headers, and the written file's
// records.

#include "einvoicing/directdebit/suoraveloitus.h"
#include "einvoicing/directdebit/suoraveloitustiedosto.h"
#include "einvoicing/finvoice/finvoicetesti.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"

namespace testtuki {

class SuoraveloitusTesti : public FinvoiceTesti {
protected:
    void SetUp() override
    {
        FinvoiceTesti::SetUp();
        vb::setNow(vb::DateSerial(2005, 3, 1) + vb::TimeSerial(9, 5, 0));
        kolvek::VersioPaiva = QStringLiteral("1.3.2005");
    }
    void TearDown() override
    {
        vb::resetClock();
        FinvoiceTesti::TearDown();
    }

    void lisaaMaksaja(const QString& numero, const QString& nimi, const QString& laskutusosoite)
    {
        lisaa(asiakaskortisto(), QStringLiteral("Asiakkaat"),
              {{QStringLiteral("Numero"), numero},
               {QStringLiteral("Nimi"), nimi},
               {QStringLiteral("Laskutusosoite"), laskutusosoite}});
    }

    static void lisaaOtsikko(const QString& numero, const QString& asiakas, const QString& erapaiva, double summa,
                             const QString& viite = QStringLiteral("1232"))
    {
        lisaa(kolvek::LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"),
              {{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
               {QStringLiteral("Laskunnumero"), numero},
               {QStringLiteral("Asiakasnumero"), asiakas},
               {QStringLiteral("Eräpäivä"), erapaiva},
               {QStringLiteral("Viitenumero"), viite},
               {QStringLiteral("Loppusumma"), summa}});
    }

    // The run's options: numbers 1-999, the payee 123456-785.
    kolvek::SvValinnat valinnat() const
    {
        kolvek::SvValinnat v;
        v.tiedosto = yritysKansio() + QStringLiteral("suoravel.txt");
        v.palvelutunnus = QStringLiteral("123456789");
        v.tili = QStringLiteral("123456-785");
        v.asiakaskortisto = asiakaskortisto();
        v.rajausLsno = true;
        v.eka = QStringLiteral("1");
        v.vika = QStringLiteral("999");
        v.aihekoodi = QStringLiteral("89 lasku");
        return v;
    }

    // The file's records; every one is 120 characters followed by CR LF.
    QStringList tietueet(const QString& polku) const
    {
        const QByteArray sisalto = lueTiedosto(polku);
        EXPECT_TRUE(sisalto.endsWith("\r\n"));
        QStringList rivit = QString::fromLatin1(sisalto).split(QStringLiteral("\r\n"));
        rivit.removeLast();
        for (const QString& r : rivit)
            EXPECT_EQ(r.size(), 120) << r.toStdString();
        return rivit;
    }

    // The run with its log started, as the menu runs it.
    kolvek::SvAjonTulos aja(const kolvek::SvValinnat& v, kolvek::SvLoki& loki)
    {
        kolvek::SvLogAloita(loki, v.tiedosto);
        return kolvek::KirjoitaSuoraveloitustiedosto(v, loki);
    }
};

} // namespace testtuki
