/*
 * Prints the rows behind an open ledger window as a column list on paper. A public member names a
 * window's data control, a list key and a column table, and RsLuetteloPaperille clones the rows
 * and splits the table into the parallel arrays that LuetteloPaperille takes. Most tables match
 * the record set by position alone, so a changed column order in a window's query has to be
 * followed here, or the headings and totals land on the wrong columns. The lists of frmKaikki and
 * frmAsKaikki build their table from the field names instead.
 */
#include "ledger/lists/korstulosta.h"

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/views/frmAsAvoimet.h"
#include "ledger/views/frmAvoimetPerPvm.h"
#include "ledger/views/frmEraantyneetLaskut.h"
#include "ledger/views/frmMyMaAsJakso.h"
#include "ledger/views/frmMyohassaMaksetut.h"
#include "ledger/views/frmSuoritukset.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/luettelotulostus.h"
#include "shared/values/valuutta.h"

#include <QStringList>

namespace kolvek {

namespace {
const char* const Moduuli = "KoRsTulosta";
} // namespace

void RsLuetteloPaperille(const QString& avain, const jet::Recordset& ikkunanRs,
                         const std::vector<RsLuettelonSarake>& sarakkeet, int kutsukohta, const char* rutiini)
{
    suojattu(kutsukohta, Moduuli, rutiini, OsoitinPalautetaan, [&] {
        forms::setMousePointer(forms::vbHourglass);
        jet::Recordset kopio = ikkunanRs.Clone();
        const int n = kopio.Fields().Count();
        QStringList otsikot;
        // These three are as long as the record set's field list, not the table, and start at
        // zero. A field that the table does not reach therefore keeps width 0 and is left out of
        // the print.
        std::vector<float> leveydet(size_t(n), 0.0f);
        std::vector<int> oikealle(size_t(n), 0);
        std::vector<int> summat(size_t(n), 0);
        for (int i = 0; i < n; ++i) {
            // A table may be shorter than the record set. With 13 fields and 11 entries, fields 11
            // and 12 get only an empty heading, which keeps otsikot as long as the numeric arrays.
            // Entries beyond the last field are not read.
            if (size_t(i) >= sarakkeet.size()) {
                otsikot << QString();
                continue;
            }
            const RsLuettelonSarake& s = sarakkeet[size_t(i)];
            otsikot << s.otsikko;
            leveydet[size_t(i)] = s.leveys;
            // The flags travel in int arrays, with -1 for true and 0 for false.
            oikealle[size_t(i)] = s.oikealle ? -1 : 0;
            summat[size_t(i)] = s.summataan ? -1 : 0;
        }
        LuetteloPaperille(avain, kopio, otsikot, leveydet, oikealle, summat, 0.2f, 1.2f, 1.5f);
        // Reached only when the printing succeeded; an error thrown above skips this line and goes
        // to the guard.
        forms::setMousePointer(forms::vbDefault);
    });
}

// The members follow, one per window.

// frmKaikki, frmAsKaikki: the ledger's rows as the window shows them.
namespace {

// Every column of Reskontra headed with its name in the company's unit
// word; only these are printed.
std::vector<RsLuettelonSarake> reskontranSarakkeet(const jet::Recordset& rs)
{
    // Looked up by field name, so the order here is free. A field missing from the table keeps
    // width 0 and stays off the paper. The widths come to 19.5 cm in all, which is worth adding up
    // again before a column is widened.
    static const struct {
        const char* kentta;
        float leveys;
        bool raha;
    } painetut[] = {
        {"Laskuntunniste", 0.5f, false}, {"Reskontratunniste", 0.5f, false}, {"Tila", 0.5f, false},
        {"Asiakasnumero", 1, false},     {"Laskunnumero", 1, false},        {"Viitenumero", 3, false},
        {"Laskun pvm", 2, false},        {"Eräpäivä", 2, false},            {"Laskutettu mk", 2, true},
        {"Avoinna mk", 2, true},         {"Asiakkaan nimi", 5, false},
    };
    std::vector<RsLuettelonSarake> sarakkeet;
    const jet::Fields kentat = rs.Fields();
    for (int i = 0; i < kentat.Count(); ++i) {
        const QString nimi = kentat.Item(i).Name();
        RsLuettelonSarake s;
        // The heading is set for the unprinted fields too, because the result must have one entry
        // per field for the positions to hold.
        s.otsikko = fe_OtsikkoRahayksikolla(nimi);
        for (const auto& p : painetut) {
            if (nimi.compare(QString::fromUtf8(p.kentta), Qt::CaseInsensitive) == 0) {
                s.leveys = p.leveys;
                // One flag drives both settings: a money column is right-aligned and totalled, the
                // others are neither.
                s.oikealle = s.summataan = p.raha;
            }
        }
        sarakkeet.push_back(s);
    }
    return sarakkeet;
}

// The window's record set; none (a failure when printed) while the window
// is not open.
jet::Recordset reskontraikkunanRs(const QString& ikkuna)
{
    forms::Form* f = forms::findForm(ikkuna);
    // A control of another type casts to null and ends in the same empty record set as a closed
    // window.
    auto* data = f ? dynamic_cast<forms::DataControl*>(f->control(QStringLiteral("datKaikki"))) : nullptr;
    return data ? data->Recordset() : jet::Recordset();
}

// The guard here covers the steps before the printing, that is finding the window and reading its
// field list. RsLuetteloPaperille sets up its own guard with the same call site and routine name,
// so a failure in either stage is reported alike.
void reskontranLuettelo(const QString& avain, const QString& ikkuna, int kutsukohta, const char* rutiini)
{
    suojattu(kutsukohta, Moduuli, rutiini, OsoitinPalautetaan, [&] {
        const jet::Recordset rs = reskontraikkunanRs(ikkuna);
        RsLuetteloPaperille(avain, rs, reskontranSarakkeet(rs), kutsukohta, rutiini);
    });
}

} // namespace

void ReskontratapahtumienLuetteloPaperille()
{
    reskontranLuettelo(QStringLiteral("kaikki"), QStringLiteral("frmKaikki"), 297,
                       "ReskontratapahtumienLuetteloPaperille");
}

void AsReskontratapahtumienLuetteloPaperille()
{
    reskontranLuettelo(QStringLiteral("as.kaikki"), QStringLiteral("frmAsKaikki"), 298,
                       "AsReskontratapahtumienLuetteloPaperille");
}

// frmSuoritukset
void SuoritustenLuetteloPaperille()
{
    // The window's record set is read inside the member's own handler.
    suojattu(285, Moduuli, "SuoritustenLuetteloPaperille", OsoitinPalautetaan, [] {
        const jet::Recordset rs = forms::get<frmSuoritukset>().datSuoritukset->Recordset();
        // The first entry has no heading and width 0. It only holds the place of the record set's
        // first field, so that "Tos.no" falls on the second; without it every heading would move
        // one column to the left.
        RsLuetteloPaperille(QStringLiteral("suoritukset"), rs,
                            {{QString(), 0.0f},
                             {QStringLiteral("Tos.no"), 1.0f},
                             {QStringLiteral("Ls.no"), 1.5f},
                             {QStringLiteral("Asiakas"), 2.3f},
                             {QStringLiteral("Laskutettu"), 1.8f, true, true},
                             {QStringLiteral("Maksupäivä"), 1.8f, true},
                             {QStringLiteral("Maksettu"), 1.8f, true, true},
                             {QStringLiteral("Suoritusta"), 1.8f, true, true},
                             {QStringLiteral("Ylikorkoa"), 1.8f, true, true},
                             {QStringLiteral("Kassa-alea"), 1.8f, true, true},
                             {QStringLiteral("kp-tili"), 1.1f}},
                            285, "SuoritustenLuetteloPaperille");
    });
}

// frmMyohassaMaksetut and frmMyMaAsJakso: the paid-late lists, the one
// customer's without its customer-number column.

namespace {

// One table serves both windows, because their record sets have the same thirteen fields in the
// same order. For one customer the customer number gets width 0 and its room goes mainly to the
// name and the two dates: the widths add up to 15.4 cm for all customers and 15.9 cm for one.
std::vector<RsLuettelonSarake> myohaistenSarakkeet(bool yksiAsiakas)
{
    // Width of every customer's list, width of one customer's.
    auto sarake = [yksiAsiakas](const char* otsikko, float kaikki, float yksi, bool oikealle, bool summataan) {
        // The headings arrive as UTF-8 bytes, and "Eräpäivä" would be garbled if they were read as
        // Latin-1.
        return RsLuettelonSarake{QString::fromUtf8(otsikko), yksiAsiakas ? yksi : kaikki, oikealle, summataan};
    };
    // The two identifiers are entered with width 0 and not dropped, since the entries after them
    // count on their places. "Ylipv" is right-aligned like the amounts but has no total.
    return {sarake("Laskuntunniste", 0, 0, false, false),
            sarake("Reskontratunniste", 0, 0, false, false),
            sarake("Asiakas", 1.5f, 2.3f, false, false),
            sarake(yksiAsiakas ? "Asiakasnumero" : "Asno", 1, 0, false, false),
            sarake("Ls.no", 1.5f, 1.6f, false, false),
            sarake("Eräpäivä", 1.7f, 2, false, false),
            sarake("Laskutettu", 1.5f, 1.5f, true, true),
            sarake("Maksupäivä", 1.7f, 2, false, false),
            sarake("Suoritusta", 1.5f, 1.5f, true, true),
            sarake("Ylikorkoa", 1, 1, true, true),
            sarake("Avoinna", 1.5f, 1.5f, true, true),
            sarake("Ylipv", 1, 1, true, false),
            sarake("Korko", 1.5f, 1.5f, true, true)};
}

} // namespace

void MyohaistenLuetteloPaperille()
{
    RsLuetteloPaperille(QStringLiteral("myöhäiset"), forms::get<frmMyohassaMaksetut>().datMyohassaMaksetut->Recordset(),
                        myohaistenSarakkeet(false), 290, "MyohaistenLuetteloPaperille");
}

void MyMaAsJaksoLuetteloPaperille()
{
    RsLuetteloPaperille(QStringLiteral("mymaasjakso"), forms::get<frmMyMaAsJakso>().datMyohassaMaksetut->Recordset(),
                        myohaistenSarakkeet(true), 291, "MyMaAsJaksoLuetteloPaperille");
}

// frmAvoimetLaskut, frmAsAvoimet, frmEraantyneetLaskut.

namespace {

// The open list's columns; the one-customer list differs in three widths.
std::vector<RsLuettelonSarake> avointenSarakkeet(bool asiakkaan)
{
    // The flag moves 0.3 cm between two columns: for one customer "Asiakas" has 3.7 instead of 3.4
    // and "Ls.no" 1.2 instead of 1.5. Both lists therefore come to 15.1 cm. A width changed for
    // one of them should be balanced in the same way.
    return {{QStringLiteral("Laskuntunniste"), 0},
            {QStringLiteral("Reskontratunniste"), 0},
            {QStringLiteral("Asiakas"), asiakkaan ? 3.7f : 3.4f},
            {QStringLiteral("As.no"), 1},
            {QStringLiteral("Ls.no"), asiakkaan ? 1.2f : 1.5f},
            {QStringLiteral("Laskun pvm"), 2.1f},
            {QStringLiteral("Eräpäivä"), 2.1f},
            {QStringLiteral("Laskutettu"), 2, true, true},
            {QStringLiteral("Avoinna"), 2, true, true},
            {QStringLiteral("Ylipäiviä"), 1, true}};
}

} // namespace

void AvointenLuetteloPaperilleNyt()
{
    RsLuetteloPaperille(QStringLiteral("avoimet"), forms::get<frmAvoimetLaskut>().datAvoimetLaskut->Recordset(),
                        avointenSarakkeet(false), 293, "AvointenLuetteloPaperille");
}

void AsAvointenLuetteloPaperille()
{
    RsLuetteloPaperille(QStringLiteral("as.avoimet"), forms::get<frmAsAvoimet>().datAvoimetLaskut->Recordset(),
                        avointenSarakkeet(true), 280, "AsAvointenLuetteloPaperille");
}

void EraantyneidenLuetteloPaperille()
{
    // This record set has no invoice date and has two reminder columns at its end, so
    // avointenSarakkeet cannot be used: its sixth entry would head the due date as "Laskun pvm"
    // and shift the rest. "Ylipäiviä" and "Karhuja" are counts, right-aligned without a total.
    RsLuetteloPaperille(QStringLiteral("erääntyneet"),
                        forms::get<frmEraantyneetLaskut>().datEraantyneetLaskut->Recordset(),
                        {{QStringLiteral("Laskuntunniste"), 0},
                         {QStringLiteral("Reskontratunniste"), 0},
                         {QStringLiteral("Asiakas"), 3.2f},
                         {QStringLiteral("As.no"), 1},
                         {QStringLiteral("Ls.no"), 1.5f},
                         {QStringLiteral("Eräpäivä"), 2},
                         {QStringLiteral("Laskutettu"), 2, true, true},
                         {QStringLiteral("Avoinna"), 2, true, true},
                         {QStringLiteral("Ylipäiviä"), 1, true},
                         {QStringLiteral("Karhuja"), 0.6f, true},
                         {QStringLiteral("Karhupvm"), 2}},
                        292, "EraantyneidenLuetteloPaperille");
}

// frmAvoimetPerPvm.

void AvoimetPerPvmLuetteloPaperille()
{
    // Here "Tila" comes first, so the identifiers stand one place later than in the other open
    // lists, and all three have width 0. The last entry is empty with width 0 too, which has the
    // same effect as leaving it out. The printed widths add up to 16.1 cm.
    RsLuetteloPaperille(QStringLiteral("avoimet-per-pvm"), forms::get<frmAvoimetPerPvm>().datAvoimetPerPvm->Recordset(),
                        {{QStringLiteral("Tila"), 0},
                         {QStringLiteral("Laskuntunniste"), 0},
                         {QStringLiteral("Reskontratunniste"), 0},
                         {QStringLiteral("Asiakas"), 2.7f},
                         {QStringLiteral("As.no"), 1.1f},
                         {QStringLiteral("Ls.no"), 1.5f},
                         {QStringLiteral("Laskun pvm"), 1.8f},
                         {QStringLiteral("Eräpäivä"), 1.8f},
                         {QStringLiteral("Laskutettu"), 1.8f, true, true},
                         {QStringLiteral("Avoinna"), 1.8f, true, true},
                         {QStringLiteral("Maksupäivä"), 1.8f},
                         {QStringLiteral("Maksu"), 1.8f, true, true},
                         {QString(), 0}},
                        289, "AvoimetPerPvmLuetteloPaperille");
}

} // namespace kolvek
