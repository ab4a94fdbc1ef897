#include "payments/bycustomer/avoimetasiakkaittain.h"

#include "ledger/views/myohassamaksetut.h"
#include "ledger/views/rsnayta.h"
#include "payments/bycustomer/asiakaskortit.h"
#include "payments/bycustomer/karhuaeraantyneet.h"
#include "payments/bycustomer/tyokanta.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/dates.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/rspaperille.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/rsperustiedot.h"

#include <algorithm>
#include <vector>

namespace kolvek {

namespace {

const QString Otsikko = QStringLiteral("Avoimet laskut asiakkaittain");

struct Asiakas {
    vb::Variant numero;
    vb::Variant nimi;
    // The block's name: the rows' own, or the card's where the rows have
    // none (rows from the old programs).
    vb::Variant otsikko;
};

// The customers of the ledger by name and number; a number that occurs
// with two names is two customers. A customer whose rows have no name
// comes where the card's name puts it; the others keep the ledger's order.
std::vector<Asiakas> asiakkaat(jet::Database& kanta, const QString& reskontra)
{
    std::vector<Asiakas> tulos;
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT Asiakasnumero, [Asiakkaan nimi] FROM Reskontra IN ") + reskontra
            + QStringLiteral(" GROUP BY Asiakasnumero, [Asiakkaan nimi] ORDER BY [Asiakkaan nimi], [Asiakasnumero]"),
        jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        tulos.push_back({rs.Fields().Item(0).Value(), rs.Fields().Item(1).Value(), {}});
    rs.Close();
    Asiakaskortit kortit;
    for (Asiakas& a : tulos)
        a.otsikko = kortit.nimi(a.numero.toStringOr(), a.nimi);
    std::stable_sort(tulos.begin(), tulos.end(), [](const Asiakas& a, const Asiakas& b) {
        const int nimet = fe_NimienJarjestys(a.otsikko, b.otsikko);
        return nimet != 0 ? nimet < 0 : fe_NimienJarjestys(a.numero, b.numero) < 0;
    });
    return tulos;
}

// The customer's condition with the number and the whole name bound as
// values; a Null one is matched as Null, so those rows are listed too.
QString asiakkaanEhto(const Asiakas& a, QList<vb::Variant>& arvot)
{
    QString ehto;
    const std::pair<const vb::Variant*, const char*> osat[] = {{&a.numero, "Asiakasnumero"},
                                                               {&a.nimi, "[Asiakkaan nimi]"}};
    for (const auto& [arvo, sarake] : osat) {
        if (arvo->isNull()) {
            ehto += QStringLiteral(" AND ISNULL(") + QLatin1String(sarake) + u')';
        } else {
            ehto += QStringLiteral(" AND ") + QLatin1String(sarake) + QStringLiteral(" = ?");
            arvot << *arvo;
        }
    }
    return ehto;
}

// Steps 3 to 5 of a customer: days overdue (a due date that is no date
// counts 0), interest with no tolerance, the overdue amount.
void laske(jet::Database& kanta, const QString& paiva, double korkoprosentti)
{
    const QString taulu = QStringLiteral("UPDATE [Avoimet laskut] SET ");
    kanta.Execute(taulu + QStringLiteral("zYlipäiviä = DateValue(") + paiva
                  + QStringLiteral(") - CDate([zEräpäivä]) WHERE IsDate([zEräpäivä])"));
    kanta.Execute(taulu + QStringLiteral("zYlipäiviä = 0 WHERE zYlipäiviä < 0 OR ISNULL(zYlipäiviä)"));
    kanta.Execute(taulu + QStringLiteral("[zKorko] = ? * ([zAvoinna mk]) * zYlipäiviä / 36500"),
                  QList<vb::Variant>{vb::Variant(korkoprosentti)});
    kanta.Execute(taulu + QStringLiteral("[zKorko] = 0 WHERE [zKorko] < 0"));
    kanta.Execute(taulu + QStringLiteral("[zErääntynyt] = 0"));
    kanta.Execute(taulu + QStringLiteral("[zErääntynyt] = [zAvoinna mk] + [zKorko] WHERE zYlipäiviä > 0"));
}

void lohko(jet::Recordset& rs, const Asiakas& a)
{
    printer::PrinterObject& p = printer::Printer();
    // A block never starts in the last 5 cm of a page.
    if (p.CurrentY() > p.ScaleHeight() - (2.5 + 2.5)) {
        se_RsPaperilleFooter();
        se_SailytaTulostinfontti();
        se_PaperilleOtsikko(Otsikko, QString(), QString());
    }
    p.Print();
    QString leveydet = QStringLiteral("0;0;0;0;1.5;2;2;2.5;2.5;1.5;2.5;2.5");
    QString koodit = QStringLiteral("0;0;0;0;v;v;v;0.00;0.00;o;0.00;0.00");
    se_RsPaperillePatka(rs, a.numero.toStringOr() + QStringLiteral("  ") + a.otsikko.toStringOr(), QString(), QString(),
                        QStringLiteral("0;0;0;0;Lsno;Ls pvm;Eräpäivä;Laskutettu;Avoinna;Ylipäiviä;Korko;Erääntynyt"),
                        leveydet, koodit, QString(), 10, QStringLiteral("Times New Roman"));
}

} // namespace

void AvoimetAsiakkaittainNyt()
{
    kasitellen(
        [&] {
            if (!fe_AloitaTulostus())
                return;
            forms::setMousePointer(forms::vbHourglass);
            printer::PrinterObject& p = printer::Printer();
            p.setScaleMode(printer::vbCentimeters);
            p.setFontName(QStringLiteral("Times New Roman"));
            p.setFontSize(10);
            se_PaperilleOtsikko(Otsikko, QString(), QString());

            const QString kasittelypaiva = Kasittelypaiva();
            // The statements store Null where a value fails: a today that is
            // no date would show every row 0 days overdue without a word.
            vb::DateValue(kasittelypaiva);
            const QString paiva = jet::sql::quoteText(kasittelypaiva);
            const double korkoprosentti = fe_Korkoprosentti(RsPerustieto(QStringLiteral("KORKOPROSENTTI")));
            jet::Database kanta = fe_UusiAvoimetLaskut(
                QStringLiteral("~avoias.tmp"),
                QStringLiteral("zLaskuntunniste TEXT(255), zReskontratunniste TEXT(255), [zAsiakkaan nimi] TEXT(255), "
                               "zAsiakasnumero TEXT(255), zLaskunnumero TEXT(255), [zLaskun pvm] TEXT(255), "
                               "zEräpäivä TEXT(255), [zLaskutettu mk] DOUBLE, [zAvoinna mk] DOUBLE, "
                               "zYlipäiviä INTEGER, zKorko DOUBLE, zErääntynyt DOUBLE"));

            const QString reskontra = jet::sql::quoteText(ReskontraTietokanta);
            // Each customer's rows are found through the ledger's index on
            // Asiakasnumero: no read goes through the whole ledger.
            const QString lisays = QStringLiteral(
                "INSERT INTO [Avoimet laskut] SELECT Laskuntunniste AS zLaskuntunniste, Reskontratunniste AS "
                "zReskontratunniste, [Asiakkaan nimi] AS [zAsiakkaan nimi], Asiakasnumero AS zAsiakasnumero, "
                "Laskunnumero AS zLaskunnumero, [Laskun pvm] AS [zLaskun pvm], Eräpäivä AS zEräpäivä, "
                "[Laskutettu mk] AS [zLaskutettu mk], [Avoinna mk] AS [zAvoinna mk] FROM Reskontra IN ")
                                   + reskontra
                                   + QStringLiteral(" WHERE (Tila = '1' OR Tila = '2' OR Tila = '7') "
                                                    "AND [Avoinna mk] <> 0");
            for (const Asiakas& a : asiakkaat(kanta, reskontra)) {
                kanta.Execute(QStringLiteral("DELETE * FROM [Avoimet laskut]"));
                QList<vb::Variant> arvot;
                kanta.Execute(lisays + asiakkaanEhto(a, arvot), arvot);
                laske(kanta, paiva, korkoprosentti);
                jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM [Avoimet laskut]"));
                if (!rs.Eof())
                    lohko(rs, a);
                rs.Close();
                if (fe_TulostusKatkennut())
                    break;
            }
            kanta.Close();
            se_RsPaperilleFooter();
            if (!fe_TulostusKatkennut())
                p.EndDoc();
            forms::setMousePointer(forms::vbDefault);
        },
        [] {
            se_LopetaTyoVirheessa();
            raportoi(324, "RsNayta", "AvoimetAsiakkaittain", OsoitinPalautetaan);
        });
}

void se_KytkeAsiakkaittain()
{
    AvoimetAsiakkaittain.aseta(&AvoimetAsiakkaittainNyt);
    KarhuaEraantyneet.aseta(&KarhuaEraantyneetNyt);
}

} // namespace kolvek
