/*
 * Prints the invoicing journal and the payment journal. Both functions follow the same path: open
 * the database at the given path, take a snapshot of its journal table, and hand that recordset to
 * se_RsPaperilleSuorPvk with titles, column widths and the label of the closing total. The
 * recordset stays open until the report call returns and is closed only then. The payment journal
 * also counts its steps, so that an error report tells how far the printing got.
 */
#include "journals/database/paivakirjatulosteet.h"

#include "journals/database/paivakirjakanta.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/rspaperille.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

void LaskPvkPaperille(const QString& tili, const QString& polku, const QString& alku, const QString& loppu)
{
    jet::Database kanta = jet::OpenDatabase(polku);
    jet::Recordset rs = kanta.OpenRecordset(LaskutuspaivakirjanTaulu, jet::dbOpenSnapshot);
    const QString perus = YritysKansio + QStringLiteral("perus.oma");
    // Eleven widths for eleven columns, in step with the eleven headings below: the third, seventh
    // and eleventh are 0 wide, and just those have an empty heading. A column added or moved has
    // to change in both lists.
    QString leveydet = QStringLiteral("1.3;2.3;0;2;2.1;4.3;0;1.4;1.4;2.3;0");
    QString koodit;
    se_RsPaperilleSuorPvk(1, QStringLiteral("Laskut yht."), tili, polku, LaskutuspaivakirjanTaulu, rs,
                          QStringLiteral("Laskutuspäiväkirja jaksolta ") + alku + QStringLiteral(" - ") + loppu,
                          fe_LueIniHiljaa(perus, QString(), QStringLiteral("txtYhtionOsoite")),
                          fe_LueIniHiljaa(perus, QString(), QStringLiteral("txtYhtionPaikka")),
                          QStringLiteral("Tosno;Päivämäärä;;Kust.p.;Lsno;Selite1;;Debet;Kredit;Summa;"), leveydet,
                          koodit, QString(), 10, QStringLiteral("Times New Roman"));
    rs.Close();
}

void SuorPvkPaperille(const QString& tili, const QString& polku, const QString& alku, const QString& loppu)
{
    // Tells the error handler which step was under way: 1 opening the database, 2 opening the
    // table, 3 composing the titles, 4 printing, 5 closing. An error while printing is thus
    // reported as "SuorPvkPaperille: 4".
    int vaihe = 1;
    kasitellen(
        [&] {
            jet::Database kanta = jet::OpenDatabase(polku);
            vaihe = 2;
            jet::Recordset rs = kanta.OpenRecordset(SuorituspaivakirjanTaulu, jet::dbOpenSnapshot);
            vaihe = 3;
            // The fourth column is 0 wide here as well, unlike in the invoicing journal, and no
            // headings are passed along.
            QString leveydet = QStringLiteral("1.5;2.5;0;0;2.3;5;0;1.5;1.5;2.55;0");
            QString koodit;
            const QString otsikko =
                QStringLiteral("Myyntireskontran suorituspäiväkirja jaksolta ") + alku + QStringLiteral(" - ") + loppu;
            // The heading prints the company's name (YritysNimi) above the
            // subtitles: the basic settings' name goes under it only where
            // it names the company otherwise, not as the same line twice.
            const QString nimi = Perustieto(QStringLiteral("NIMI"));
            // Both names are trimmed first, so a stray space at either end does not make the same
            // name count as a different one.
            const QString alaotsikko = vb::Trim(nimi) == vb::Trim(YritysNimi) ? QString() : nimi;
            vaihe = 4;
            se_RsPaperilleSuorPvk(-1, QStringLiteral("Saamiset vähenivät"), tili, polku, SuorituspaivakirjanTaulu,
                                  rs, otsikko, alaotsikko, QString(), QString(), leveydet,
                                  koodit, QString(), 10, QStringLiteral("Times New Roman"));
            vaihe = 5;
            rs.Close();
            vaihe = 6;
        },
        [&] {
            raportoi(8765, "KoRsTulosta", QStringLiteral("SuorPvkPaperille: ") + QString::number(vaihe),
                     OsoitinPalautetaan);
        });
}

} // namespace kolvek
