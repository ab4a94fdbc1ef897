/*
 * Carries edits of the invoice header into the arrays Ots1Tiedot, Ots2Tiedot and SummaTiedot and
 * recounts what hangs on them. A BeforeColUpdate handler can refuse the typed text; the
 * AfterColUpdate handler stores it, refreshes the grid and has the due date, reference number or
 * totals made again. The type buttons change AsiakirjaTyyppi, take a number of the new kind and
 * recount the totals. There the order of calls matters, since the row naming the source document
 * is chosen by the type being left.
 */
#include "invoicing/header/otsikonmuokkaus.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/laskettavanumero.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/rows/tuoterivigridi.h"
#include "invoicing/totals/summat.h"
#include "invoicing/totals/viite.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmLasku";

frmLasku& lasku()
{
    return forms::get<frmLasku>();
}

// The value stands in column 1 of a row. A row outside the array is passed over silently, so the
// handlers can give the grid's current row as it is.
void asetaArvo(Otsikkotiedot& taulu, int rivi, const vb::Variant& arvo)
{
    if (rivi >= 0 && rivi < taulu.size())
        taulu[rivi][1] = arvo;
}

// The current row back where it was after a refresh.
void palautaRivi(forms::UnboundGrid& gridi, int rivi)
{
    if (rivi >= 0 && rivi < gridi.approxCount())
        gridi.setRow(rivi);
}

vb::Variant tanaan()
{
    return vb::Variant::fromDate(vb::Date());
}

} // namespace

bool fe_Ots1ArvoKelpaa(int rivi, const QString& teksti, bool kuitti)
{
    switch (rivi) {
    case 0: {
        // Counted exactly, as the numbering counts: "1E+15" and 16 digits
        // are past it.
        const std::optional<qint64> arvo = fe_LaskettavaNumero(teksti);
        if (kuitti)
            return arvo && teksti.endsWith(QLatin1Char('K'));
        // "0123", "1001 " and "" come back as other texts.
        return arvo && QString::number(*arvo) == teksti;
    }
    // The document's own date must be there, as a blank is no date; the due date in row 3 may be
    // blank, which goes with an empty payment term.
    case 1: return vb::IsDate(teksti);
    case 3: return vb::RTrim(teksti).isEmpty() || vb::IsDate(teksti);
    case 7:
    case 8: return false;
    default: return true;
    }
}

void grdOts1_BeforeColUpdate(int sarake, const vb::Variant& vanhaArvo, int& peruuta)
{
    (void)vanhaArvo;
    suojattu(4750, Lomake, "grdOts1_BeforeColUpdate", OsoitinPalautetaan, [&] {
        frmLasku& l = lasku();
        const QString teksti = l.grdOts1->Columns(sarake).text();
        if (fe_Ots1ArvoKelpaa(l.grdOts1->row(), teksti, l.optKuitti->value()))
            return;
        // A non-zero value refuses the edit. A number that can be counted but is written another
        // way, such as "0123", is refused without a message, and so is a bad date.
        peruuta = -1;
        // An invoice's or receipt's number past what the numbering counts is
        // told, naming the field.
        if (l.grdOts1->row() == 0 && (l.optLasku->value() || l.optKuitti->value()) && !fe_LaskettavaNumero(teksti))
            forms::MsgBox(fe_LaskematonNumeroTeksti(teksti, l.optKuitti->value()), forms::vbExclamation);
    });
}

QString fe_MaksuehtoKoodista(const QString& koodi)
{
    jet::Database kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
    jet::Recordset ehdot = kortisto.OpenRecordset(QStringLiteral("Maksuehdot"), jet::dbOpenSnapshot);
    // The code comes from what the user typed, so it is quoted as an SQL text and a quote mark in
    // it cannot end the criterion early.
    ehdot.FindFirst(QStringLiteral("Koodi = ") + jet::sql::quoteText(koodi));
    QString teksti;
    if (!ehdot.NoMatch())
        teksti = ehdot(QStringLiteral("Teksti")).Value().toString();
    ehdot.Close();
    return teksti;
}

void grdOts1_AfterColUpdate(int sarake)
{
    suojattu(4751, Lomake, "grdOts1_AfterColUpdate", OsoitinPalautetaan, [&] {
        if (sarake != 1)
            return;
        frmLasku& l = lasku();
        forms::UnboundGrid& gridi = *l.grdOts1;
        const int rivi = gridi.row();
        const QString teksti = gridi.Columns(1).text();
        switch (rivi) {
        // These rows are stored as typed and start no recount of the due date.
        case 0:
        case 5:
        case 6: asetaArvo(Ots1Tiedot, rivi, vb::Variant(teksti)); break;
        case 1:
            asetaArvo(Ots1Tiedot, 1, vb::Variant(teksti));
            // The due date is counted from the document's date, so a new date in row 1 makes the
            // old due date stale.
            LaskeErapaiva();
            break;
        case 2:
            asetaArvo(Ots1Tiedot, 2, vb::Variant(teksti));
            if (vb::RTrim(teksti).isEmpty()) {
                asetaArvo(Ots1Tiedot, 3, vb::Variant(QString()));
            } else if (teksti.startsWith(QLatin1Char('#'))) {
                // "#" alone names no code.
                const QString koodi = teksti.mid(1);
                const QString ehto = vb::RTrim(koodi).isEmpty() ? QString() : fe_MaksuehtoKoodista(koodi);
                // Replaces the "#" text stored a moment ago. For "#A" the code looked up is "A",
                // and its text must be in row 2 before LaskeErapaiva counts from the term.
                asetaArvo(Ots1Tiedot, 2, vb::Variant(ehto));
                // No term found is an empty term: its due date is empty too,
                // where a recount would make it the document's date.
                if (ehto.isEmpty())
                    asetaArvo(Ots1Tiedot, 3, vb::Variant(QString()));
                else
                    LaskeErapaiva();
            } else {
                LaskeErapaiva();
            }
            break;
        case 3:
            asetaArvo(Ots1Tiedot, 3, vb::Variant(teksti));
            // The opposite direction: a typed due date decides the term, so "15.3." gives "per
            // 15.3." and a blank date a blank term. LaskeErapaiva is not called, as the date is
            // already the user's own.
            asetaArvo(Ots1Tiedot, 2,
                      vb::Variant(vb::RTrim(teksti).isEmpty() ? QString() : QStringLiteral("per ") + teksti));
            break;
        default:
            // Row 4 reaches the array when the grid writes the row back.
            break;
        }
        // Row 4 is not in the array yet, so a refresh now would bring the old text back over the
        // typed one.
        if (rivi != 4)
            gridi.Refresh();
        MuodostaViitenumero();
        palautaRivi(gridi, rivi);
    });
}

void grdOts2_AfterColUpdate(int sarake)
{
    suojattu(4752, Lomake, "grdOts2_AfterColUpdate", OsoitinPalautetaan, [&] {
        if (sarake != 1)
            return;
        forms::UnboundGrid& gridi = *lasku().grdOts2;
        const int rivi = gridi.row();
        // The rows of this grid have no check before them here and are stored whatever the text.
        asetaArvo(Ots2Tiedot, rivi, vb::Variant(gridi.Columns(1).text()));
        gridi.Refresh();
        MuodostaViitenumero();
        palautaRivi(gridi, rivi);
    });
}

void grdSummat_BeforeColUpdate(int sarake, const vb::Variant& vanhaArvo, int& peruuta)
{
    (void)vanhaArvo;
    suojattu(4758, Lomake, "grdSummat_BeforeColUpdate", OsoitinPalautetaan, [&] {
        forms::UnboundGrid& gridi = *lasku().grdSummat;
        const int rivi = gridi.row();
        // Only the percent in row 1 and the amount in row 2 are limited here; an edit elsewhere
        // passes.
        if (sarake != 1 || (rivi != 1 && rivi != 2))
            return;
        // Read as LaskeLoppusummat reads the row.
        const std::optional<double> luku = yleisValRajoissa(gridi.Columns(1).text());
        // A text that gives no number within the limits and a discount that takes the sums too far
        // end in the same message. The middle argument tells whether luku is a percent or an
        // amount.
        if (luku && fe_LaskunAlennusRajoissa(RivienBruttosumma(), rivi == 1, *luku))
            return;
        forms::MsgBox(QStringLiteral("Liian suuri luku. Laskun alennus ja summat saavat olla enintään "
                                     "922 337 203 685 477."));
        peruuta = 1;
    });
}

void grdSummat_AfterColUpdate(int sarake)
{
    suojattu(4753, Lomake, "grdSummat_AfterColUpdate", OsoitinPalautetaan, [&] {
        if (sarake != 1)
            return;
        forms::UnboundGrid& gridi = *lasku().grdSummat;
        const int rivi = gridi.row();
        // Stored before the totals are recounted, because LaskeLoppusummat reads the discount from
        // this row.
        asetaArvo(SummaTiedot, rivi, vb::Variant(gridi.Columns(1).text()));
        gridi.Refresh();
        // The percent row keeps the percent, any other row the amount.
        LaskeLoppusummat(rivi == 1 ? -1 : 0);
        palautaRivi(gridi, rivi);
    });
}

namespace {

// The first row naming the source document, by the type being left.
void lisaaLahteenRivi(bool myosLahete)
{
    // Leaving an order adds "Tilaus " and leaving a delivery note adds "Lähete ", the latter only
    // when the caller asks; other types add nothing. The "ä" is why that comparison uses
    // QStringLiteral: QLatin1String would take its UTF-8 bytes for two characters.
    if (AsiakirjaTyyppi == QLatin1String("tilaus"))
        LisaaEkaksiTuoteriviNyt(QStringLiteral("Tilaus "));
    else if (myosLahete && AsiakirjaTyyppi == QStringLiteral("lähete"))
        LisaaEkaksiTuoteriviNyt(QStringLiteral("Lähete "));
}

void paivaTanaan()
{
    // Stored as a date value, not as text. The callers run LaskeErapaiva after this, so that the
    // due date is counted from today.
    asetaArvo(Ots1Tiedot, 1, tanaan());
    lasku().grdOts1->Refresh();
}

} // namespace

void optLasku_Click()
{
    if (lasku().TyyppinapitOhitetaan)
        return;
    suojattu(4754, Lomake, "optLasku_Click", OsoitinPalautetaan, [] {
        // Must come before AsiakirjaTyyppi changes: afterwards the type would be "lasku" and the
        // source row would never be added.
        lisaaLahteenRivi(true);
        AsiakirjaTyyppi = QStringLiteral("lasku");
        AsetaLaskunnumero();
        // Made after AsetaLaskunnumero, so that it is not built while the earlier document's
        // number still stands.
        MuodostaViitenumero();
        paivaTanaan();
        LaskeErapaiva();
        LaskeLoppusummat(-1);
        // -1 is the true value of these flags: the switch counts as a change to the document.
        LaskuaMuutettu = -1;
    });
}

void optKuitti_Click()
{
    if (lasku().TyyppinapitOhitetaan)
        return;
    // The same course as for an invoice, with a receipt's number and without making a reference
    // number.
    suojattu(4755, Lomake, "optKuitti_Click", OsoitinPalautetaan, [] {
        lisaaLahteenRivi(true);
        AsiakirjaTyyppi = QStringLiteral("kuitti");
        AsetaKuitinnumero();
        paivaTanaan();
        LaskeErapaiva();
        LaskeLoppusummat(-1);
        LaskuaMuutettu = -1;
    });
}

void optLahete_Click()
{
    if (lasku().TyyppinapitOhitetaan)
        return;
    suojattu(4756, Lomake, "optLahete_Click", OsoitinPalautetaan, [] {
        // false keeps a delivery note from being named as its own source when the button is
        // clicked on one; an order is still named.
        lisaaLahteenRivi(false);
        AsiakirjaTyyppi = QStringLiteral("lähete");
        AsetaLahetenumero();
        paivaTanaan();
        LaskeErapaiva();
        LaskeLoppusummat(-1);
        LaskuaMuutettu = -1;
    });
}

void optTilaus_Click()
{
    if (lasku().TyyppinapitOhitetaan)
        return;
    // An order names no source document and keeps the date and due date it has; only the number
    // and the totals are made again.
    suojattu(4757, Lomake, "optTilaus_Click", OsoitinPalautetaan, [] {
        AsiakirjaTyyppi = QStringLiteral("tilaus");
        AsetaTilausnumero();
        LaskeLoppusummat(-1);
        LaskuaMuutettu = -1;
    });
}

// The handlers are free functions that fetch the window through lasku(), so l serves only to
// connect them. A handler not listed here is never run by its control.
void se_KytkeOtsikonTapahtumat(frmLasku& l)
{
    l.grdOts1->BeforeColUpdate += &grdOts1_BeforeColUpdate;
    l.grdOts1->AfterColUpdate += &grdOts1_AfterColUpdate;
    l.grdOts2->AfterColUpdate += &grdOts2_AfterColUpdate;
    l.grdSummat->BeforeColUpdate += &grdSummat_BeforeColUpdate;
    l.grdSummat->AfterColUpdate += &grdSummat_AfterColUpdate;
    l.optLasku->Click += &optLasku_Click;
    l.optKuitti->Click += &optKuitti_Click;
    l.optTilaus->Click += &optTilaus_Click;
    l.optLahete->Click += &optLahete_Click;
}

} // namespace kolvek
