#include "payments/bycustomer/karhuaeraantyneet.h"

#include "ledger/views/rsnayta.h"
#include "payments/bycustomer/asiakaskortit.h"
#include "payments/bycustomer/tyokanta.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/pdfilmoitus.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <algorithm>
#include <vector>

namespace kolvek {

namespace {

constexpr int Tauko = 500;

// The overdue rows of the ledger into "rskarhdb.tmp"; the customers who
// have them, by name: a customer whose rows have none (rows from the old
// programs) where the card's name, which its reminder carries, puts it.
std::vector<QString> eraantyneidenAsiakkaat(const QString& paiva)
{
    jet::Database kanta = fe_UusiAvoimetLaskut(
        QStringLiteral("rskarhdb.tmp"),
        QStringLiteral("zLaskuntunniste TEXT(255), zReskontratunniste TEXT(255), [zAsiakkaan nimi] TEXT(255), "
                       "zAsiakasnumero TEXT(255), zLaskunnumero TEXT(255), zLaskunpäivä TEXT(255), zEräpäivä TEXT(255), "
                       "[zLaskutettu mk] DOUBLE, [zAvoinna mk] DOUBLE, zYlipäiviä INTEGER, [zPeritty kertaa] TEXT(255), "
                       "[zViimeisin perintäpäivä] TEXT(255)"));
    // Open advances are not selected.
    kanta.Execute(QStringLiteral(
                      "INSERT INTO [Avoimet laskut] SELECT Laskuntunniste AS zLaskuntunniste, Reskontratunniste AS "
                      "zReskontratunniste, [Asiakkaan nimi] AS [zAsiakkaan nimi], Asiakasnumero AS zAsiakasnumero, "
                      "Laskunnumero AS zLaskunnumero, [Laskun pvm] AS zLaskunpäivä, Eräpäivä AS zEräpäivä, "
                      "[Laskutettu mk] AS [zLaskutettu mk], [Avoinna mk] AS [zAvoinna mk], [Monesko karhu] AS "
                      "[zPeritty kertaa], Karhupäivä AS [zViimeisin perintäpäivä] FROM Reskontra IN ")
                  + jet::sql::quoteText(ReskontraTietokanta)
                  + QStringLiteral(" WHERE (Tila = '1' OR Tila = '2') AND [Avoinna mk] <> 0"));
    kanta.Execute(QStringLiteral("DELETE * FROM [Avoimet laskut] WHERE ISNULL([zEräpäivä])"));
    // "heti" or a blank due date is due on the invoice date.
    kanta.Execute(QStringLiteral("UPDATE [Avoimet laskut] SET zEräpäivä = zLaskunpäivä "
                                 "WHERE LCASE([zEräpäivä]) = 'heti' OR TRIM('' & [zEräpäivä]) = ''"));
    kanta.Execute(QStringLiteral("SELECT [Avoimet laskut].* INTO [Erääntyneet laskut] FROM [Avoimet laskut] "
                                 "WHERE CDate([zEräpäivä]) < DateValue(")
                  + jet::sql::quoteText(paiva) + u')');
    std::vector<std::pair<QString, vb::Variant>> nimet;
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT zAsiakasnumero, Max([zAsiakkaan nimi]) FROM [Erääntyneet laskut] "
                       "GROUP BY zAsiakasnumero ORDER BY Max([zAsiakkaan nimi])"),
        jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        nimet.emplace_back(rs.Fields().Item(0).Value().toStringOr(), rs.Fields().Item(1).Value());
    rs.Close();
    kanta.Close();
    Asiakaskortit kortit;
    for (auto& [numero, nimi] : nimet)
        nimi = kortit.nimi(numero, nimi);
    std::stable_sort(nimet.begin(), nimet.end(),
                     [](const auto& a, const auto& b) { return fe_NimienJarjestys(a.second, b.second) < 0; });
    std::vector<QString> tulos;
    for (const auto& n : nimet)
        tulos.push_back(n.first);
    return tulos;
}

// A reminder after an error went to the first printer unasked for the rest
// of the session: the batch's printer choice ends with the batch.
struct TulostinValintaPaattyy {
    ~TulostinValintaPaattyy() { TulostinValittu = 0; }
};

} // namespace

void KarhuaEraantyneetNyt()
{
    // The run goes on to the next customer without a box after each file.
    PdfKooste pdf;
    kasitellen(
        [] {
            if (forms::MsgBox(QStringLiteral("Tulostetaanko maksumuistutukset kaikille niille asiakkaille, joilla "
                                             "on erääntyneitä laskuja?"),
                              forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                              QStringLiteral("Maksumuistutukset erääntyneille (tauko ") + QString::number(Tauko)
                                  + QStringLiteral(" tulosteen välein)"))
                != forms::vbYes)
                return;
            const TulostinValintaPaattyy valinta;
            forms::setMousePointer(forms::vbHourglass);
            const std::vector<QString> asiakkaat = eraantyneidenAsiakkaat(Kasittelypaiva());
            int tauosta = 0;
            int tulostettu = 0;
            for (const QString& numero : asiakkaat) {
                if (tauosta == Tauko) {
                    if (forms::MsgBox(QStringLiteral("Napsauta OK niin jatketaan"), forms::vbOKCancel,
                                      QStringLiteral("TAUKO ") + QString::number(Tauko)
                                          + QStringLiteral(" VÄLEIN, tulostettu ") + QString::number(tulostettu))
                        == forms::vbCancel)
                        break;
                    tauosta = 0;
                }
                // Without the reminder printer nothing is printed for anyone.
                if (!TulostaMuistutus(QStringLiteral("Asiakasnumero = ") + jet::sql::quoteText(numero),
                                      QStringLiteral("kaikille")))
                    break;
                ++tulostettu;
                ++tauosta;
                TulostinValittu = -1;
            }
            // The rounds recorded show in the ledger windows.
            if (tulostettu > 0)
                UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
            forms::setMousePointer(forms::vbDefault);
        },
        [] { raportoi(9411, "RsNayta", "KarhuaEraantyneet", OsoitinPalautetaan); });
    // Also after an error: what was written is told.
    pdf.kerro();
}

} // namespace kolvek
