#include "orders/opening/pohjaksi.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/totals/summat.h"
#include "invoicing/totals/viite.h"
#include "platform/forms/application.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/format.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

struct Laji {
    QString tyyppi;
    QString otsikot;
    QString rivit;
    QString numeronOtsikko;
    const char* moduuli;
    const char* rutiini;
    bool tilaus;
};

QString q(const QString& arvo)
{
    return jet::sql::quoteText(arvo);
}

void aseta(Otsikkotiedot& taulu, int rivi, const vb::Variant& arvo)
{
    if (rivi < taulu.size() && taulu.at(rivi).size() > 1)
        taulu[rivi][1] = arvo;
}

vb::Variant muotoiltu(const vb::Variant& arvo, const char* muoto)
{
    return arvo.isNull() ? arvo : vb::Variant(vb::Format(arvo, QString::fromLatin1(muoto)));
}

// The row columns of the work table, in its order.
const char* const Sarakkeet[] = {"Tuotenumero", "Tuoteryhmä", "Nimike", "Määrä",    "Yksikkö",
                                 "a-hinta",     "yhteensä mk", "ale %", "ale mk",   "netto mk",
                                 "alv %",       "alv mk",     "brutto mk", "kp-tili", "Järjestys"};

void lataa(const Laji& l, const QString& tunniste, int korvataan)
{
    suojattu(5006, l.moduuli, l.rutiini, OsoitinPalautetaan, [&] {
        frmLasku& lasku = forms::get<frmLasku>();
        if (l.tilaus) {
            PohjanaTilaus = tunniste;
            PohjanaLahete.clear();
        } else {
            PohjanaLahete = tunniste;
            PohjanaTilaus.clear();
        }
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + l.otsikot +
                                                 QStringLiteral("] WHERE Laskuntunniste = ") + q(tunniste),
                                             jet::dbOpenSnapshot);
        auto kentta = [&](const char* nimi) { return rs(QString::fromUtf8(nimi)).Value(); };
        auto tekstina = [&](const char* nimi) {
            const vb::Variant v = kentta(nimi);
            return v.isBlank() ? QString() : v.toString();
        };

        const QString asiakas = tekstina("Asiakasnumero");
        lasku.txtAsno->setText(asiakas);
        UudistaAsiakkaatIkkuna();
        jet::Recordset asiakkaat = forms::get<frmAsiakas>().datAsiakas->Recordset();
        if (!asiakkaat.isNothing())
            asiakkaat.FindFirst(QStringLiteral("Numero = ") + q(asiakas));
        lasku.txtToimAsno->setText(tekstina("Toimitusasno"));

        MuokataanTallennettua = korvataan;
        PohjanIstunto = tekstina("Istunto");
        PohjanLaskuntunniste = tekstina("Laskuntunniste");
        if (l.tilaus)
            PohjanaTilauksenPaiva = tekstina("Päivämäärä");
        else
            PohjanaLahetteenPaiva = tekstina("Päivämäärä");
        const char* laskutus[] = {"Laskutusnimi", "Laskutuslisänimi", "Laskutusosoite", "Laskutuspaikka",
                                  "Laskutuspuhelin"};
        const char* toimitus[] = {"Toimitusnimi", "Toimituslisänimi", "Toimitusosoite", "Toimituspaikka",
                                  "Toimituspuhelin"};
        for (int i = 0; i < 5; ++i) {
            aseta(LaskOsTiedot, i, kentta(laskutus[i]));
            aseta(ToimOsTiedot, i, kentta(toimitus[i]));
        }
        AsiakirjaTyyppi = l.tyyppi;
        lasku.valitseTyyppinappi(l.tyyppi);
        if (!Ots1Tiedot.isEmpty() && !Ots1Tiedot.first().isEmpty())
            Ots1Tiedot[0][0] = vb::Variant(l.numeronOtsikko);
        aseta(Ots1Tiedot, 0, kentta("Laskuntunniste"));
        aseta(Ots1Tiedot, 1, kentta("Päivämäärä"));
        aseta(Ots1Tiedot, 2, kentta("Maksuehto"));
        aseta(Ots1Tiedot, 3, kentta("Eräpäivä"));
        aseta(Ots1Tiedot, 5, kentta("Huomautusaika"));
        aseta(Ots1Tiedot, 6, kentta("Viivekorko"));
        const char* viitteet[] = {"Viitteenne", "Viitteemme", "Toimitus"};
        for (int i = 0; i < 3; ++i) {
            aseta(Ots2Tiedot, i, kentta(viitteet[i]));
            aseta(Ots3Tiedot, i, rs(QStringLiteral("Lisätieto") + QString::number(i + 1)).Value());
            aseta(Ots4Tiedot, i, rs(QStringLiteral("Lisätieto") + QString::number(i + 4)).Value());
        }
        aseta(SummaTiedot, 1, muotoiltu(kentta("Ale %"), "###########0.0"));
        aseta(SummaTiedot, 2, muotoiltu(kentta("Ale mk"), "###########0.00"));
        aseta(SummaTiedot, 5, muotoiltu(kentta("Loppusumma"), "###########0.00"));
        rs.Close();
        db.Close();

        // The rows: every row of the window goes, the stored ones come in
        // their typed order when they carry one.
        forms::DoEvents();
        LuoTuoteriviApuTietokantaNyt();
        QStringList valinta;
        for (const char* s : Sarakkeet)
            valinta << QStringLiteral("[") + l.rivit + QStringLiteral("].[") + QString::fromUtf8(s) + u']';
        QString lause = QStringLiteral("INSERT INTO [Tuoterivit] SELECT ") + valinta.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + l.rivit + QStringLiteral(" IN ") + q(LaskutusTietokannanPolku) +
                        QStringLiteral(" WHERE Laskuntunniste = ") + q(tunniste);
        if (OnkoJarjestys(LaskutusTietokannanPolku, l.rivit, tunniste))
            lause += QStringLiteral(" ORDER BY Val('' & [Järjestys])");
        jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp")).Execute(lause);

        for (forms::UnboundGrid* g : {lasku.grdLaskOs, lasku.grdToimOs, lasku.grdOts1, lasku.grdOts2, lasku.grdOts3,
                                      lasku.grdOts4, lasku.grdSummat})
            g->Refresh();
        AlustaTuoteriviGridi();
        LaskeSummat();
        MuodostaViitenumero();
        LaskuaMuutettu = 0;
    });
}

} // namespace

void PohjaksiTilaus(const QString& tunniste, int korvataan)
{
    static const Laji l{QStringLiteral("tilaus"), QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"),
                        QStringLiteral("Tilausnumero"), "Tilaus", "PohjaksiTilaus", true};
    lataa(l, tunniste, korvataan);
}

void PohjaksiLahete(const QString& tunniste, int korvataan)
{
    static const Laji l{QStringLiteral("lähete"), QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"),
                        QStringLiteral("Lähetenumero"), "Lahete", "PohjaksiLahete", false};
    lataa(l, tunniste, korvataan);
}

} // namespace kolvek
