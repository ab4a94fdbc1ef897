#include "invoicing/oldinvoices/vanhalasku.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/totals/summat.h"
#include "invoicing/totals/viite.h"
#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

const char* const Moduuli = "LsTiedosto";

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

// The row columns of the work table, in its order; the credit note turns
// the sign of the quantity and the amounts.
struct Rivisarake {
    const char* nimi;
    bool kaannetaan;
};
const Rivisarake Rivisarakkeet[] = {
    {"Tuotenumero", false}, {"Tuoteryhmä", false}, {"Nimike", false},    {"Määrä", true},
    {"Yksikkö", false},     {"a-hinta", false},    {"yhteensä mk", true}, {"ale %", false},
    {"ale mk", true},       {"netto mk", true},    {"alv %", false},      {"alv mk", true},
    {"brutto mk", true},    {"kp-tili", false},    {"Järjestys", false}};

// The nine dunning and interest values a correction's new ledger row keeps.
const char* const ReskontranTiedot[] = {"Monesko karhu", "Karhupäivä",          "Trattapäivä",
                                        "Protestoitu",   "Vapaa teksti",        "Korkolasku",
                                        "Korkolaskutettu pvm", "Korkolasku numero", "Korkoprosentti"};

// One stored row copy into trividb.tmp, in the typed order when the rows
// carry one.
QString rivikopio(const QString& tunniste, bool hyvitys)
{
    QStringList termit;
    for (const Rivisarake& s : Rivisarakkeet) {
        const QString sarake = QStringLiteral("[Tuoterivit].[") + QString::fromUtf8(s.nimi) + u']';
        termit << (hyvitys && s.kaannetaan ? QStringLiteral("-1*") + sarake + QStringLiteral(" AS [") +
                                                 QString::fromUtf8(s.nimi) + u']'
                                           : sarake);
    }
    QString lause = QStringLiteral("INSERT INTO [Tuoterivit] SELECT ") + termit.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM Tuoterivit IN ") + q(LaskutusTietokannanPolku) +
                    QStringLiteral(" WHERE Laskuntunniste = ") + q(tunniste);
    if (OnkoJarjestys(LaskutusTietokannanPolku, QStringLiteral("Tuoterivit"), tunniste))
        lause += QStringLiteral(" ORDER BY Val('' & [Järjestys])");
    return lause;
}

// A batch run works on the window's own row set: its rows go, the batch
// set's rows of the document come in its order, without Järjestys.
void eraAjonRivit(frmLasku& lasku, const QString& tunniste)
{
    jet::Recordset rivit = lasku.datTuoterivit->Recordset();
    if (!rivit.Eof() || !rivit.Bof()) {
        rivit.MoveLast();
        while (!rivit.Bof()) {
            rivit.Delete();
            rivit.MovePrevious();
        }
    }
    const QString ehto = QStringLiteral("Laskuntunniste = ") + q(tunniste);
    for (EraAjonTuoterivit.FindFirst(ehto); !EraAjonTuoterivit.NoMatch(); EraAjonTuoterivit.FindNext(ehto)) {
        rivit.AddNew();
        for (const Rivisarake& s : Rivisarakkeet) {
            const QString nimi = QString::fromUtf8(s.nimi);
            if (nimi != QStringLiteral("Järjestys"))
                rivit(nimi) = EraAjonTuoterivit(nimi).Value();
        }
        rivit.Update();
    }
}

void lataa(const QString& tunniste, int korjaus, bool eraAjo, bool hyvitys)
{
    frmLasku& lasku = forms::get<frmLasku>();
    // 1
    PohjanaTilaus.clear();
    PohjanaLahete.clear();

    // 2: the header and, in step 5, the ledger row: the batch run's sets or
    // read-only snapshots of our own.
    const QString ehto = QStringLiteral("Laskuntunniste = ") + q(tunniste);
    jet::Database kanta;
    jet::Recordset otsikko;
    jet::Recordset reskontra;
    if (eraAjo) {
        otsikko = EraAjonLaskuotsikot;
        reskontra = EraAjonReskontra;
        otsikko.FindFirst(ehto);
        if (otsikko.NoMatch())
            vb::raise(3021);
        reskontra.FindFirst(ehto);
    } else {
        kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        otsikko = kanta.OpenRecordset(QStringLiteral("SELECT * FROM Laskuotsikot WHERE ") + ehto,
                                      jet::dbOpenSnapshot);
        reskontra = kanta.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE ") + ehto,
                                        jet::dbOpenSnapshot);
    }
    auto kentta = [&](const char* nimi) { return otsikko(QString::fromUtf8(nimi)).Value(); };
    auto tekstina = [&](const char* nimi) {
        const vb::Variant v = kentta(nimi);
        return v.isNull() ? QString() : v.toString();
    };

    // 3
    const QString asiakas = tekstina("Asiakasnumero");
    lasku.txtAsno->setText(asiakas);
    UudistaAsiakkaatIkkuna();
    jet::Recordset asiakkaat = forms::get<frmAsiakas>().datAsiakas->Recordset();
    bool loytyi = false;
    if (!asiakkaat.isNothing()) {
        asiakkaat.FindFirst(QStringLiteral("Numero = ") + q(asiakas));
        loytyi = !asiakkaat.NoMatch();
    }
    lasku.txtToimAsno->setText(tekstina("Toimitusasno"));

    // 4: the memo only of a customer found; another customer's memo never
    // stays beside this document.
    if (!hyvitys) {
        if (loytyi && OnkoMuistio1kenttaa(asiakkaat) == -1) {
            const vb::Variant muistio = asiakkaat(41).Value();
            lasku.txtAsiakkaanMuistio1->setText(muistio.isNull() ? QString() : muistio.toString());
        } else {
            lasku.txtAsiakkaanMuistio1->setText(QString());
        }
    }

    // 5
    VanhanReskontranTiedot.clear();
    const bool reskontrassa = eraAjo ? !reskontra.NoMatch() : !reskontra.Eof();
    if (reskontrassa)
        for (const char* nimi : ReskontranTiedot)
            VanhanReskontranTiedot.append(reskontra(QString::fromUtf8(nimi)).Value());

    // 6
    MuokataanTallennettua = korjaus;
    PohjanIstunto = tekstina("Istunto");
    PohjanLaskuntunniste = tekstina("Laskuntunniste");

    // 7
    const char* laskutus[] = {"Laskutusnimi", "Laskutuslisänimi", "Laskutusosoite", "Laskutuspaikka",
                              "Laskutuspuhelin"};
    const char* toimitus[] = {"Toimitusnimi", "Toimituslisänimi", "Toimitusosoite", "Toimituspaikka",
                              "Toimituspuhelin"};
    for (int i = 0; i < 5; ++i) {
        aseta(LaskOsTiedot, i, kentta(laskutus[i]));
        aseta(ToimOsTiedot, i, kentta(toimitus[i]));
    }

    // 8: the type button's switch runs when the type changes.
    const QString numero = tekstina("Laskunnumero");
    const bool kuitti = numero.endsWith(u'K');
    forms::OptionButton* nappi = kuitti ? lasku.optKuitti : lasku.optLasku;
    if (!nappi->value())
        nappi->setValue(true);
    AsiakirjaTyyppi = kuitti ? QStringLiteral("kuitti") : QStringLiteral("lasku");

    // 9
    if (hyvitys) {
        // A receipt's credit note counts on the receipt counter, so that it
        // stays a receipt ("K") for every later step.
        if (kuitti) {
            aseta(Ots1Tiedot, 0,
                  vb::Variant(QString::number(vb::Val(SuurinKuitinnumero()) + 1, 'f', 0) + u'K'));
        } else {
            ViimeisinLaskunnumero = fe_LueYksiRivi(YritysKansio + QStringLiteral("lsno.oma"));
            if (ViimeisinLaskunnumero.isEmpty())
                ViimeisinLaskunnumero = SuurinLaskunnumeroNyt();
            aseta(Ots1Tiedot, 0, vb::Variant(QString::number(vb::Val(ViimeisinLaskunnumero) + 1, 'f', 0)));
        }
        EhdotettuLaskunnumero = Ots1Tiedot.at(0).at(1).toString();
        OletusLaskupaiva = vb::Variant::fromDate(vb::Date()).toString();
        aseta(Ots1Tiedot, 1, vb::Variant(OletusLaskupaiva));
    } else {
        bool palautetaan = TallennetunTulostus != 0;
        if (!palautetaan && korjaus != 0)
            palautetaan = forms::MsgBox(QStringLiteral("Palautetaanko vanha laskunnumero ja päivämäärä?"),
                                        forms::vbYesNo, QStringLiteral("Avaa vanha lasku")) == forms::vbYes;
        if (palautetaan) {
            aseta(Ots1Tiedot, 0, kentta("Laskunnumero"));
            aseta(Ots1Tiedot, 1, kentta("Päivämäärä"));
        }
    }

    // 10
    aseta(Ots1Tiedot, 2, kentta("Maksuehto"));
    LaskeErapaiva();
    aseta(Ots1Tiedot, 5, kentta("Huomautusaika"));
    aseta(Ots1Tiedot, 6, kentta("Viivekorko"));
    const char* viitteet[] = {"Viitteenne", "Viitteemme", "Toimitus"};
    for (int i = 0; i < 3; ++i) {
        aseta(Ots2Tiedot, i, kentta(viitteet[i]));
        aseta(Ots3Tiedot, i, otsikko(QStringLiteral("Lisätieto") + QString::number(i + 1)).Value());
        aseta(Ots4Tiedot, i, otsikko(QStringLiteral("Lisätieto") + QString::number(i + 4)).Value());
    }
    aseta(SummaTiedot, 1, muotoiltu(kentta("Ale %"), "###########0.0"));
    aseta(SummaTiedot, 2, muotoiltu(kentta("Ale mk"), "###########0.00"));
    aseta(SummaTiedot, 5, muotoiltu(kentta("Loppusumma"), "###########0.00"));
    if (!eraAjo) {
        otsikko.Close();
        reskontra.Close();
        kanta.Close();
    }

    // 11
    if (eraAjo && EraAjoKaynnissa != 0 && !hyvitys) {
        eraAjonRivit(lasku, tunniste);
    } else {
        forms::DoEvents();
        LuoTuoteriviApuTietokantaNyt();
        jet::Database rivikanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
        if (hyvitys)
            rivikanta.Execute(QStringLiteral("INSERT INTO [Tuoterivit] (Nimike, Määrä, [a-hinta], [yhteensä mk], "
                                             "[ale %], [ale mk], [netto mk], [alv %], [alv mk]) "
                                             "VALUES (?, 0, 0, 0, 0, 0, 0, 0, 0)"),
                              {QStringLiteral("Tämä on hyvityslasku laskuun no ") + numero});
        rivikanta.Execute(rivikopio(tunniste, hyvitys));
    }

    // 12
    for (forms::UnboundGrid* g : {lasku.grdLaskOs, lasku.grdToimOs, lasku.grdOts1, lasku.grdOts2, lasku.grdOts3,
                                  lasku.grdOts4, lasku.grdSummat})
        g->Refresh();
    AlustaTuoteriviGridi();
    LaskeSummat();
    MuodostaViitenumero();
    LaskuaMuutettu = 0;
}

void lataaSuojattu(int kutsurivi, const char* rutiini, const QString& tunniste, int korjaus,
                   const std::optional<QString>& silmukassa, bool hyvitys)
{
    kasitellen([&] { lataa(tunniste, korjaus, silmukassa.has_value(), hyvitys); },
               [&] {
                   // What was written stays in the window, but never as a
                   // correction of the stored invoice.
                   MuokataanTallennettua = 0;
                   AvattuListalta = 0;
                   raportoi(kutsurivi, Moduuli, rutiini, OsoitinPalautetaan);
               });
}

} // namespace

void PohjaksiVanhaLasku(const QString& tunniste, int korjaus, const std::optional<QString>& silmukassa)
{
    lataaSuojattu(5006, "PohjaksiVanhaLasku", tunniste, korjaus, silmukassa, false);
}

void PohjaksiVanhaLaskuHyvityslaskuksi(const QString& tunniste, int korjaus,
                                       const std::optional<QString>& silmukassa)
{
    lataaSuojattu(1919, "PohjaksiVanhaLaskuHyvityslaskuksi", tunniste, korjaus, silmukassa, true);
}

} // namespace kolvek
