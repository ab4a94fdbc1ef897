// The report variants with more than a table and a sum row: sections of a
// longer printout, the bookkeeping journals, the ruled copy and the cards.
// All but the cards are the engine of rspaperille.cpp with other options.

#include "shared/printing/rspaperille.h"

#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/sql/errors.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/savedstate.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text.h"
#include "shared/printing/rsmoottori.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"

namespace kolvek {

using namespace rsmoottori;

namespace {

printer::PrinterObject& tulostin()
{
    return printer::Printer();
}

// --- journals ---------------------------------------------------------------

// The counters of a journal run; each run starts them from 0.
struct Paivakirja {
    int rivit = 0;
    // Counts filled debit and credit cells, so one row can add none, one or two.
    int viennit = 0;
    int tositteet = 0;
    // Both sides add up the field Summa as stored; the credit side changes sign only when
    // yhteenveto prints it.
    double debet = 0;
    double kredit = 0;
    // The voucher text seen last. It starts empty, so an empty voucher cell on the first row
    // counts no voucher.
    QString edellinenTosite;
};

// Field indexes in the record set, compared with Sarake::kentta, so hiding a column does not shift
// them. A journal's record set must keep the voucher in field 0, debit in 7 and credit in 8.
constexpr int TositeSarake = 0;
constexpr int DebetSarake = 7;
constexpr int KreditSarake = 8;
constexpr double YhteenvedonX = 13.5;

// The counting rides on the engine's printing through two hooks, one for cells and one for
// finished rows. They hold references to pk, and the cell hook to ajo too, so the caller keeps
// both alive until se_RsMoottori returns.
void kytkeLaskurit(Ajo& ajo, Paivakirja& pk)
{
    ajo.solussa = [&pk, &ajo](const Sarake& s, const QString& teksti) {
        if (s.kentta == TositeSarake) {
            // Vouchers are counted by change of text, not by distinct value, so the rows must come
            // grouped by voucher: 12, 12, 13 gives 2, but 12, 13, 12 gives 3.
            if (teksti != pk.edellinenTosite) {
                ++pk.tositteet;
                pk.edellinenTosite = teksti;
            }
        } else if (s.kentta == DebetSarake || s.kentta == KreditSarake) {
            const QString tili = vb::Trim(teksti);
            // The cell only decides which side the amount goes to; an empty one or "****" is no
            // entry.
            if (!tili.isEmpty() && tili != QLatin1String("****")) {
                // The amount comes from the current record, not from the cell's text, so the
                // record set needs a field named Summa even when no column shows it.
                const double summa = fe_yleisvalVariant((*ajo.rs)(QStringLiteral("Summa")).Value());
                (s.kentta == DebetSarake ? pk.debet : pk.kredit) += summa;
                ++pk.viennit;
            }
        }
    };
    ajo.rivinJalkeen = [&pk] { ++pk.rivit; };
}

// A label at 13.5 cm and its value ending 1 cm before the right edge.
void yhteenvetorivi(const QString& selite, const QString& arvo)
{
    printer::PrinterObject& p = tulostin();
    p.setCurrentX(YhteenvedonX);
    p.PrintNoLineEnd(selite);
    // Values of different length line up on their right edge: on a page 21 cm wide, a value 2.5 cm
    // wide starts at 17.5 and ends at 20.
    p.setCurrentX(p.ScaleWidth() - 1 - p.TextWidth(arvo));
    p.Print(arvo);
}

QString rahana(double summa)
{
    return vb::formatNumber(summa, QStringLiteral("### ### ##0.00"));
}

QString kappaleina(int n)
{
    return QStringLiteral(" ") + QString::number(n) + QStringLiteral(" kpl");
}

// Prints six lines, a blank one first, from the counters as they stand, so it must run after the
// last row, as the journals do through lopuksi.
void yhteenveto(const Paivakirja& pk)
{
    tulostin().Print();
    yhteenvetorivi(QStringLiteral("Debet yht."), rahana(pk.debet));
    // A credit total of 150 is shown as -150.
    yhteenvetorivi(QStringLiteral("Kredit yht."), rahana(pk.kredit * -1));
    yhteenvetorivi(QStringLiteral("Rivejä"), kappaleina(pk.rivit));
    yhteenvetorivi(QStringLiteral("Vientejä"), kappaleina(pk.viennit));
    yhteenvetorivi(QStringLiteral("Tositteita"), kappaleina(pk.tositteet));
}

// Sum of the journal's amounts on one side of the account. The account is
// a parameter; the table's name can only be bracketed, so a name that
// would close the bracket is refused.
double tilinSumma(jet::Database& db, const QString& taulu, const QString& sarake, const QString& tili)
{
    if (taulu.contains(QLatin1Char(']')))
        jet::sql::raiseJet(3125, {taulu});
    // Only the account is bound to the "?". The column name goes into the SQL text as it stands,
    // so it has to be a fixed name like the two loppusaldo passes.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Sum([Summa]) FROM [") + taulu + QStringLiteral("] WHERE ")
                                             + sarake + QStringLiteral(" = ?"),
                                         {vb::Variant(tili)}, jet::dbOpenSnapshot);
    double summa = 0;
    // Sum without GROUP BY gives one row even when no entry matches, and its value is then Null.
    if (!rs.Eof())
        summa = fe_yleisvalVariant(rs[0].Value());
    rs.Close();
    return summa;
}

// The balance covers all rows of the account in the table, not just the printed ones, so it can
// differ from the totals block. Debit 500 and credit 120 give 380 with sign 1 and -380 with sign
// -1.
double loppusaldo(int etumerkki, const QString& tietokanta, const QString& taulu, const QString& tili)
{
    jet::Database db = jet::OpenDatabase(tietokanta);
    const double debet = tilinSumma(db, taulu, QStringLiteral("Debet"), tili);
    const double kredit = tilinSumma(db, taulu, QStringLiteral("Kredit"), tili);
    db.Close();
    return etumerkki * (debet - kredit);
}

} // namespace

void se_RsPaperillePatka(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                         const QString& alaotsikko2, const QString& otsikot, QString& leveydet, QString& koodit,
                         const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi)
{
    Q_UNUSED(eiKaytossa);
    // Defaults for empty lists land in the caller's variables, so a caller that reuses them for
    // its next section passes on widths and codes made for this record set.
    Ajo ajo = ajoksi(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, koodit, fonttikoko, fonttinimi);
    Asetukset a;
    a.kutsurivi = 2045;
    a.nimi = QStringLiteral("se_RsPaperillePatka");
    a.tyhjana = Tyhjana::Hiljaa;
    a.omaTyo = false;
    a.asetaTulostin = false;
    a.otsikko = a.jatkoOtsikko = Otsikkolaji::Toinen;
    a.tekstimuoto = Tekstimuoto::Alueellinen;
    a.erotusLihava = true;
    a.valiLopussa = 2;
    se_RsMoottori(a, ajo);
}

void se_RsPaperilleSuorPvk(int etumerkki, const QString& loppuselite, const QString& tili,
                           const QString& tietokanta, const QString& taulu, jet::Recordset& rs,
                           const QString& otsikko, const QString& alaotsikko1, const QString& alaotsikko2,
                           const QString& otsikot, QString& leveydet, QString& koodit, const QString& eiKaytossa,
                           int fonttikoko, const QString& fonttinimi)
{
    Q_UNUSED(eiKaytossa);
    Paivakirja pk;
    Ajo ajo = ajoksi(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, koodit, fonttikoko, fonttinimi);
    kytkeLaskurit(ajo, pk);
    // The totals are printed before the journal's database is opened, so they are already on the
    // page if reading the balance fails. The captured arguments are references and stay valid
    // because the engine runs within this call.
    ajo.lopuksi = [&](Ajo&) {
        yhteenveto(pk);
        const double saldo = loppusaldo(etumerkki, tietokanta, taulu, tili);
        tulostin().Print();
        yhteenvetorivi(loppuselite, rahana(saldo));
    };
    Asetukset a;
    a.nimi = QStringLiteral("se_RsPaperilleSuorPvk");
    a.tyhjana = Tyhjana::ViestiOtsikolla;
    a.tekstimuoto = Tekstimuoto::Alueellinen;
    a.loppu = Loppu::Erillinen;
    // Matches the eight lines lopuksi prints: a blank line and five totals from yhteenveto, then a
    // blank line and the balance. Keep the two in step when adding a line.
    a.loppuvara = 8;
    se_RsMoottori(a, ajo);
}

void se_RsPaperilleSuorPvkLyhyt(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                const QString& alaotsikko2, const QString& otsikot, QString& leveydet,
                                QString& koodit, const QString& eiKaytossa, int fonttikoko,
                                const QString& fonttinimi)
{
    Q_UNUSED(eiKaytossa);
    Paivakirja pk;
    Ajo ajo = ajoksi(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, koodit, fonttikoko, fonttinimi);
    kytkeLaskurit(ajo, pk);
    ajo.lopuksi = [&](Ajo&) { yhteenveto(pk); };
    Asetukset a;
    a.kutsurivi = 2829;
    a.nimi = QStringLiteral("se_RsPaperilleSuorPvkLyhyt");
    a.tyhjana = Tyhjana::ViestiOtsikolla;
    a.tekstimuoto = Tekstimuoto::Alueellinen;
    a.loppu = Loppu::Erillinen;
    // Two less than in se_RsPaperilleSuorPvk, as the second blank line and the balance are not
    // printed.
    a.loppuvara = 6;
    se_RsMoottori(a, ajo);
}

void se_RsPaperilleViivoin(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                           const QString& alaotsikko2, const QString& lopputeksti1, const QString& lopputeksti2,
                           const QString& lopputeksti3, const QString& otsikot, QString& leveydet, QString& koodit,
                           const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi,
                           const std::optional<vb::Variant>& eiViestia)
{
    Q_UNUSED(eiKaytossa);
    Ajo ajo = ajoksi(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, koodit, fonttikoko, fonttinimi);
    ajo.lopputeksti[0] = lopputeksti1;
    ajo.lopputeksti[1] = lopputeksti2;
    ajo.lopputeksti[2] = lopputeksti3;
    // Being given is what counts: even a Variant holding False sets the flag.
    ajo.eiViestia = eiViestia.has_value();
    Asetukset a;
    a.nimi = QStringLiteral("se_RsPaperilleViivoin");
    a.otsikko = Otsikkolaji::Viivoin;
    a.viivoin = true;
    se_RsMoottori(a, ajo);
}

void se_RsPaperilleOtsikkoViivoin(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                  const QString& alaotsikko2, const QString& otsikot, const QString& leveydet,
                                  const QString& koodit, const vb::Variant&, const vb::Variant&,
                                  const vb::Variant&)
{
    // ajoksi gets copies, so defaults it may write do not touch the caller's const lists.
    QString l = leveydet;
    QString k = koodit;
    Ajo ajo = ajoksi(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, l, k, 10, QString());
    // No engine run follows, so the columns the heading needs are put into ajo here.
    ajo.sarakkeet = fe_Sarakkeet(rs, otsikot, leveydet, koodit);
    se_RsOtsikkoLajina(Otsikkolaji::Viivoin, ajo);
}

// Works without the engine and does its own page breaks. After a full run rs stands at its end and
// the last page is left open without a footer, so the caller can go on from the current y.
void se_RsPaperillePystyEiEndDoc(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                 const QString& alaotsikko2, int fonttikoko, const QString& fonttinimi)
{
    if ((rs.Bof() && rs.Eof()) || fe_TulostusKatkennut())
        return;
    printer::PrinterObject& p = tulostin();
    p.setScaleMode(printer::vbCentimeters);
    p.setFontName(fonttinimi.isEmpty() ? QStringLiteral("Times New Roman") : fonttinimi);
    p.setFontSize(fonttikoko < 1 ? 10 : fonttikoko);
    // These settings are shared with the other printing routines and are not put back, so they
    // stay in force for what the caller prints next.
    RaportinAlareuna = 2.0f;
    RaportinVasenReuna = 1.5f;
    RaportinSarakevali = 0.1f;
    RaportinRivivali = 1.1f;
    const double h = naytekorkeus();
    // On a page 29.7 cm high with h at 0.5, a y beyond 27.2 means full. The 2 is the bottom margin
    // set above, and h is read once, after the font is set.
    const auto taynna = [&] { return p.CurrentY() > p.ScaleHeight() - 2 - h; };
    const auto uusiSivu = [&] {
        se_RsPaperilleFooter();
        se_SailytaTulostinfontti();
        p.setCurrentY(1.0);
    };

    if (!otsikko.isEmpty()) {
        printer::SavedState tila(p);
        p.setCurrentX(1.5);
        p.setFontBold(true);
        p.setFontSize(14);
        p.Print(otsikko);
        // The bold 14 pt font ends with this block, but the position is kept so that the subtitles
        // go below the title, not over it.
        tila.keep(printer::SavedState::Position);
    }
    if (!alaotsikko1.isEmpty())
        se_Print(alaotsikko1);
    if (!alaotsikko2.isEmpty())
        se_Print(alaotsikko2);
    if (!tyoKaynnissa())
        return;
    p.Print();
    if (taynna()) {
        uusiSivu();
    } else {
        // Goes back over the blank line just printed and 0.1 cm down, so the rule sits close under
        // the heading texts.
        p.setCurrentY(p.CurrentY() - riviaskel() + 0.1);
        PaperilleViiva(RaportinVasenReuna);
    }
    const jet::Fields kentat = rs.Fields();
    // Printing starts from the first record wherever the caller had left the cursor.
    rs.MoveFirst();
    while (!rs.Eof() && tyoKaynnissa()) {
        if (taynna())
            uusiSivu();
        for (int i = 0; i < kentat.Count() && tyoKaynnissa(); ++i) {
            p.setCurrentX(1.5);
            TulostaSaraanMahtuen(vb::Variant(kentat[i].Name()), 7.0f);
            const QString arvo = rs[i].Value().toStringOr();
            // Values end at 19 cm, and the name may reach 8.5 (1.5 + 7). A value 10 cm wide starts
            // at 9 on the name's line; one 12 cm wide would start at 7, so it drops to the next
            // line.
            const double alku = 19 - p.TextWidth(arvo);
            if (alku < 8.5)
                p.Print();
            p.setCurrentX(alku);
            p.Print(arvo);
            // Tested after every field, so a long card may continue on the next page.
            if (taynna())
                uusiSivu();
        }
        if (tyoKaynnissa())
            p.Print();
        rs.MoveNext();
    }
}

} // namespace kolvek
