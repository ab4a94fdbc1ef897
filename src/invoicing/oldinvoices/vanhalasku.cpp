#include "invoicing/oldinvoices/vanhalasku.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/tallennetusta.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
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

// The nine dunning and interest values a correction's new ledger row keeps.
const char* const ReskontranTiedot[] = {"Monesko karhu", "Karhupäivä",          "Trattapäivä",
                                        "Protestoitu",   "Vapaa teksti",        "Korkolasku",
                                        "Korkolaskutettu pvm", "Korkolasku numero", "Korkoprosentti"};

// A batch run works on the window's own row set: its rows go, the batch
// set's rows of the document come in its order, without Järjestys.
// `viimeisella`: the set stands on its last row (it has rows).
void vaihdaEraAjonRivit(jet::Recordset& rivit, bool viimeisella, const QString& tunniste)
{
    if (viimeisella) {
        while (!rivit.Bof()) {
            rivit.Delete();
            rivit.MovePrevious();
        }
    }
    const QString ehto = QStringLiteral("Laskuntunniste = ") + q(tunniste);
    const QStringList sarakkeet = fe_TyorivinSarakkeet();
    bool lisatty = false;
    for (EraAjonTuoterivit.FindFirst(ehto); !EraAjonTuoterivit.NoMatch(); EraAjonTuoterivit.FindNext(ehto)) {
        rivit.AddNew();
        for (const QString& nimi : sarakkeet)
            if (nimi != QStringLiteral("Järjestys"))
                rivit(nimi) = EraAjonTuoterivit(nimi).Value();
        rivit.Update();
        lisatty = true;
    }
    // On the first row, as the set read afresh after a load outside a batch
    // run is: the totals, the VAT breakdown and the grid start from it.
    if (lisatty)
        rivit.MoveFirst();
}

void eraAjonRivit(frmLasku& lasku, const QString& tunniste)
{
    jet::Recordset rivit = lasku.datTuoterivit->Recordset();
    // Not by the position: a set that got its rows while it had none shows
    // no current row although it has rows. Only an empty set has no last row.
    // A set that cannot be read stops the load here, still bound.
    const bool viimeisella = sietaen({3021}, [&] { rivit.MoveLast(); }) == 0;
    // The grid and the row counter take the rows once, when they are in:
    // following each delete, add and move would lay the grid out every time.
    lasku.datTuoterivit->setRecordset(jet::Recordset());
    siivoten([&] { vaihdaEraAjonRivit(rivit, viimeisella, tunniste); },
             [&] { lasku.datTuoterivit->setRecordset(rivit); });
    lasku.datTuoterivit->setRecordset(rivit);
}

// `kysymatta`: the stored number and date come back without the question.
void lataa(const QString& tunniste, int korjaus, bool eraAjo, bool hyvitys, bool kysymatta)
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
    const bool loytyi = PoimintalistaKortille(asiakkaat, asiakas);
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
    TaytaOsoitteetOtsikosta(otsikko);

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
        // Counted exactly: a counter the program cannot count from gives
        // none, and the save says why.
        if (kuitti) {
            const QString seuraava = fe_SeuraavaNumeroTekstina(SuurinKuitinnumero());
            aseta(Ots1Tiedot, 0, vb::Variant(seuraava.isEmpty() ? QString() : seuraava + u'K'));
        } else {
            ViimeisinLaskunnumero = fe_LueYksiRivi(YritysKansio + QStringLiteral("lsno.oma"));
            std::optional<QString> suurin = ViimeisinLaskunnumero;
            if (ViimeisinLaskunnumero.isEmpty()) {
                suurin = fe_SuurinLaskunnumero();
                ViimeisinLaskunnumero = suurin.value_or(QString());
            }
            // No number from a database that was not read.
            aseta(Ots1Tiedot, 0,
                  vb::Variant(suurin ? fe_SeuraavaNumeroTekstina(ViimeisinLaskunnumero) : QString()));
        }
        EhdotettuLaskunnumero = Ots1Tiedot.at(0).at(1).toString();
        OletusLaskupaiva = vb::Variant::fromDate(vb::Date()).toString();
        aseta(Ots1Tiedot, 1, vb::Variant(OletusLaskupaiva));
    } else {
        bool palautetaan = TallennetunTulostus != 0 || kysymatta;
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
    TaytaViitteetJaSummatOtsikosta(otsikko);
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
        rivikanta.Execute(fe_TallennettujenRivienKopio(QStringLiteral("Tuoterivit"), tunniste, hyvitys));
        // The rows came from the billing database: the row grid's file
        // does not keep it attached (a handle on it the purge would meet).
        rivikanta.connection()->detachIdle();
    }

    // 12
    NaytaLadattuAsiakirja();
}

void lataaSuojattu(int kutsurivi, const char* rutiini, const QString& tunniste, int korjaus,
                   const std::optional<QString>& silmukassa, bool hyvitys, bool kysymatta = false)
{
    kasitellen([&] { lataa(tunniste, korjaus, silmukassa.has_value(), hyvitys, kysymatta); },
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

void LataaKorjattavaksiNyt(const QString& tunniste)
{
    lataaSuojattu(5006, "PohjaksiVanhaLasku", tunniste, -1, std::nullopt, false, true);
}

} // namespace kolvek
