/*
 * Carries a stored document from its header recordset into the shared tables behind the entry
 * window's grids and builds the SQL that brings its rows along. The Tayta functions only write to
 * those tables, and fe_TallennettujenRivienKopio only returns text, which the caller has to run.
 * NaytaLadattuAsiakirja comes last, since it redraws the grids and recomputes from what the
 * earlier steps left. Rivisarakkeet feeds both the column list and the copy statement, so the two
 * keep the same columns in the same order.
 */
#include "invoicing/entry/tallennetusta.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/totals/summat.h"
#include "invoicing/totals/viite.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/format.h"
#include "shared/state/ohjelmatila.h"

#include <QStringList>

namespace kolvek {

namespace {

// Column 1 takes the value and column 0 is left alone. A row that is missing or has fewer than two
// cells is passed over, so a short grid is not indexed past its end.
void aseta(Otsikkotiedot& taulu, int rivi, const vb::Variant& arvo)
{
    if (rivi < taulu.size() && taulu.at(rivi).size() > 1)
        taulu[rivi][1] = arvo;
}

// A Null goes through unformatted, so an empty header field stays Null instead of becoming text.
vb::Variant muotoiltu(const vb::Variant& arvo, const char* muoto)
{
    return arvo.isNull() ? arvo : vb::Variant(vb::Format(arvo, QString::fromLatin1(muoto)));
}

vb::Variant kentta(const jet::Recordset& otsikko, const char* nimi)
{
    return otsikko(QString::fromUtf8(nimi)).Value();
}

// The row columns of the work table, in its order; a credit note turns the
// sign of the quantity and the amounts.
struct Rivisarake {
    const char* nimi;
    // Unit price and percentages keep their sign so that the row still adds up: 2 at 10 making 20
    // becomes -2 at 10 making -20.
    bool kaannetaan;
};
const Rivisarake Rivisarakkeet[] = {
    {"Tuotenumero", false}, {"Tuoteryhmä", false}, {"Nimike", false},    {"Määrä", true},
    {"Yksikkö", false},     {"a-hinta", false},    {"yhteensä mk", true}, {"ale %", false},
    {"ale mk", true},       {"netto mk", true},    {"alv %", false},      {"alv mk", true},
    {"brutto mk", true},    {"kp-tili", false},    {"Järjestys", false}};

} // namespace

void TaytaOsoitteetOtsikosta(const jet::Recordset& otsikko)
{
    const char* laskutus[] = {"Laskutusnimi", "Laskutuslisänimi", "Laskutusosoite", "Laskutuspaikka",
                              "Laskutuspuhelin"};
    const char* toimitus[] = {"Toimitusnimi", "Toimituslisänimi", "Toimitusosoite", "Toimituspaikka",
                              "Toimituspuhelin"};
    // The index is both the place in the name lists and the grid row, so reordering a list moves
    // its values to other rows.
    for (int i = 0; i < 5; ++i) {
        aseta(LaskOsTiedot, i, kentta(otsikko, laskutus[i]));
        aseta(ToimOsTiedot, i, kentta(otsikko, toimitus[i]));
    }
}

void TaytaViitteetJaSummatOtsikosta(const jet::Recordset& otsikko)
{
    const char* viitteet[] = {"Viitteenne", "Viitteemme", "Toimitus"};
    for (int i = 0; i < 3; ++i) {
        aseta(Ots2Tiedot, i, kentta(otsikko, viitteet[i]));
        // The six texts are split three and three: at i = 2 this row takes Lisätieto3 and the next
        // one Lisätieto6.
        aseta(Ots3Tiedot, i, otsikko(QStringLiteral("Lisätieto") + QString::number(i + 1)).Value());
        aseta(Ots4Tiedot, i, otsikko(QStringLiteral("Lisätieto") + QString::number(i + 4)).Value());
    }
    aseta(SummaTiedot, 1, muotoiltu(kentta(otsikko, "Ale %"), "###########0.0"));
    aseta(SummaTiedot, 2, muotoiltu(kentta(otsikko, "Ale mk"), "###########0.00"));
    aseta(SummaTiedot, 5, muotoiltu(kentta(otsikko, "Loppusumma"), "###########0.00"));
}

QStringList fe_TyorivinSarakkeet()
{
    QStringList nimet;
    for (const Rivisarake& s : Rivisarakkeet)
        nimet << QString::fromUtf8(s.nimi);
    return nimet;
}

QString fe_TallennettujenRivienKopio(const QString& rivitaulu, const QString& tunniste, bool kaannetaan)
{
    QStringList termit;
    for (const Rivisarake& s : Rivisarakkeet) {
        const QString nimi = QString::fromUtf8(s.nimi);
        const QString sarake = u'[' + rivitaulu + QStringLiteral("].[") + nimi + u']';
        // A turned column becomes an expression, such as -1*[Tuoterivit].[Määrä], and needs the
        // alias to keep its column name.
        termit << (kaannetaan && s.kaannetaan ? QStringLiteral("-1*") + sarake + QStringLiteral(" AS [") + nimi + u']'
                                              : sarake);
    }
    QString lause = QStringLiteral("INSERT INTO [Tuoterivit] SELECT ") + termit.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM ") + rivitaulu + QStringLiteral(" IN ") +
                    jet::sql::quoteText(LaskutusTietokannanPolku) + QStringLiteral(" WHERE Laskuntunniste = ") +
                    jet::sql::quoteText(tunniste);
    // Joining with '' makes a Null order an empty text, which Val reads as 0, so such rows come
    // first; Val also puts 10 after 9, where text order would not.
    if (OnkoJarjestys(LaskutusTietokannanPolku, rivitaulu, tunniste))
        lause += QStringLiteral(" ORDER BY Val('' & [Järjestys])");
    return lause;
}

void NaytaLadattuAsiakirja()
{
    frmLasku& lasku = forms::get<frmLasku>();
    for (forms::UnboundGrid* g : {lasku.grdLaskOs, lasku.grdToimOs, lasku.grdOts1, lasku.grdOts2, lasku.grdOts3,
                                  lasku.grdOts4, lasku.grdSummat})
        g->Refresh();
    AlustaTuoteriviGridi();
    LaskeSummat();
    MuodostaViitenumero();
    // Cleared last, so that whatever the steps above did to the flag, a document just loaded
    // counts as unchanged.
    LaskuaMuutettu = 0;
}

} // namespace kolvek
