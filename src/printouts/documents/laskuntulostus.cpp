#include "printouts/documents/laskuntulostus.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennusesteet.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

const char* const Ikkuna = "frmLasku";

QString arvo(const Otsikkotiedot& taulu, int rivi)
{
    if (rivi < 0 || rivi >= taulu.size() || taulu.at(rivi).size() < 2)
        return QString();
    return taulu.at(rivi).at(1).toStringOr(QString());
}

frmLasku& ikkuna()
{
    return forms::get<frmLasku>();
}

Tulostusajo::Tyyppi tyyppiIkkunasta(const frmLasku& l)
{
    if (l.optKuitti->value())
        return Tulostusajo::Kuitti;
    if (l.optTilaus->value())
        return Tulostusajo::Tilaus;
    if (l.optLahete->value())
        return Tulostusajo::Lahete;
    return Tulostusajo::Lasku;
}

// The rows of the window's work table in the print's field order.
QList<TulostettavaRivi> rivitIkkunasta(const frmLasku& l)
{
    static const char* const kentat[] = {"Tuotenumero", "Tuoteryhmä", "Nimike",  "Määrä",  "Yksikkö",
                                         "a-hinta",     "yhteensä mk", "ale %",  "ale mk", "netto mk",
                                         "alv %",       "alv mk",      "brutto mk"};
    jet::Database kanta = l.datTuoterivit->Database();
    if (kanta.isNothing())
        kanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"), jet::dbOpenSnapshot);
    QList<TulostettavaRivi> rivit;
    for (; !rs.Eof(); rs.MoveNext()) {
        TulostettavaRivi r;
        for (int i = 0; i < 13; ++i)
            r[i] = rs.Fields().Item(QString::fromUtf8(kentat[i])).Value();
        rivit.append(r);
    }
    return rivit;
}

bool valittu(const QString& tiedosto, const QString& avain)
{
    return fe_LueIni(YritysKansio + tiedosto, QString(), avain) == QLatin1String("1");
}

// Yes to the question: the save of the document type. False keeps the
// document in the window (a cancelled save, or a save not there yet).
bool tallenna(Tulostusajo::Tyyppi tyyppi, const std::optional<QString>& silmukassa, bool vastarahassa)
{
    if (vastarahassa && !arvo(Ots1Tiedot, 2).contains(u'#') && Ots1Tiedot.size() > 2 && Ots1Tiedot[2].size() > 1)
        Ots1Tiedot[2][1] = vb::Variant(arvo(Ots1Tiedot, 2) + QLatin1Char('#'));
    bool tehty = true;
    switch (tyyppi) {
    case Tulostusajo::Lasku:
    case Tulostusajo::Kuitti:
        TallennaLaskuNyt(silmukassa);
        break;
    case Tulostusajo::Tilaus:
        tehty = TallennaTilaus();
        break;
    case Tulostusajo::Lahete:
        tehty = TallennaLahete();
        break;
    }
    if (TallennusPeruttu != 0) {
        TallennusPeruttu = 0;
        return false;
    }
    return tehty;
}

Asiakirjalaji lajiIkkunasta()
{
    switch (tyyppiIkkunasta(ikkuna())) {
    case Tulostusajo::Kuitti:
        return Asiakirjalaji::Kuitti;
    case Tulostusajo::Tilaus:
        return Asiakirjalaji::Tilaus;
    case Tulostusajo::Lahete:
        return Asiakirjalaji::Lahete;
    case Tulostusajo::Lasku:
        break;
    }
    return Asiakirjalaji::Lasku;
}

// The print commands' common part: the offer to store the customer, then
// the print in the company's currency or through "#" in the other one.
void tulostaKomennosta()
{
    if (!PerustiedotTulostukseen())
        return;
    // The offer is a convenience: without it the print stands.
    if (EhdotaAsiakkaanTallentamista.taytetty())
        EhdotaAsiakkaanTallentamista();
    ikkuna().TulostetaanVastarahassa = 0;
    TulostaLasku();
}

} // namespace

bool PerustiedotTulostukseen()
{
    return fe_PerustiedotLuettavissa(fe_EiTehty(lajiIkkunasta(), Asiakirjateko::Tulostaminen));
}

bool TulostettavaRajoissa(const std::optional<QStringList>& luokattomat)
{
    // A stored invoice printed again in a batch is not judged by the
    // classes of today: the run checked it as it loaded it.
    return fe_AsiakirjaKelpaa(lajiIkkunasta(), Asiakirjateko::Tulostaminen, true,
                              TallennetunTulostus != 0 ? std::optional<QStringList>(QStringList()) : luokattomat);
}

QString SuoraveloitusLomake(const QString& asiakasnumero)
{
    const QString asetukset = YritysKansio + QStringLiteral("svlomake.oma");
    if (fe_LueIni(asetukset, QString(), QStringLiteral("chkSvLomake")) != QLatin1String("1"))
        return QString();
    const QString lomake = fe_Yrityspolku(fe_LueIni(asetukset, QString(), QStringLiteral("txtSvLomake")));
    if (lomake.isEmpty() || !fe_OnkoTiedosto(lomake))
        return QString();
    jet::Database kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
    // Only the customer's card is read; the typed number is quoted as a value.
    jet::Recordset rs = kortisto.OpenRecordset(
        QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ") + jet::sql::quoteText(asiakasnumero),
        jet::dbOpenSnapshot);
    if (rs.Eof())
        return QString();
    QString osoite;
    nielaise("a card file without the field has no direct-debit customers", [&] {
        osoite = rs.Fields().Item(QStringLiteral("laskutusosoite")).Value().toStringOr(QString());
    });
    return osoite.size() > 9 ? lomake : QString();
}

TulostettavaAsiakirja AsiakirjaIkkunasta(const std::optional<QString>& silmukassa)
{
    frmLasku& l = ikkuna();
    TulostettavaAsiakirja a = AsiakirjaAsetuksista(tyyppiIkkunasta(l));
    TaytaIkkunasta(a, silmukassa);
    if (a.torjuttu)
        return a;
    if (a.tyyppi == Tulostusajo::Lasku) {
        const QString oma = SuoraveloitusLomake(vb::Trim(l.txtAsno->text()));
        if (!oma.isEmpty()) {
            a.lomakesovitus = oma;
            a.missaAsetettu = fe_MissaPolkuAsetetaan(
                QStringLiteral("Suoraveloituksen laskulomakesovituksen määrittäminen"), {}, QStringLiteral("lomakesovitus"));
        }
    }
    static const char* const eanAvaimet[] = {"chkLaskuun", "chkKuittiin", "chkTilaukseen", "chkLahetteeseen"};
    a.eanRiveille = valittu(QStringLiteral("eanlaskuun.oma"), QString::fromLatin1(eanAvaimet[a.tyyppi]));
    if (l.TulostetaanVastarahassa != 0)
        a.kopioidenJalkeen = [] { PalautaVastarahaTulostus(); };
    return a;
}

void TaytaIkkunasta(TulostettavaAsiakirja& a, const std::optional<QString>& silmukassa)
{
    frmLasku& l = ikkuna();
    VarmistaGriditiedotNyt();
    // A stored invoice printed again as it stands carries its own breakdown.
    const std::optional<QStringList> luokattomat = TulostettavaAlvErittely();
    // The other currency's print checked the document before it converted
    // the rows; the converted copy is never stored. A breakdown that failed
    // has been reported: nothing is printed of it.
    if (!luokattomat || (l.TulostetaanVastarahassa == 0 && !TulostettavaRajoissa(*luokattomat))) {
        a.torjuttu = true;
        return;
    }
    // Once on paper the number is no longer the program's to move on.
    EhdotettuLaskunnumero.clear();
    AsetaTallennus(a, silmukassa);
    a.rivit = rivitIkkunasta(l);
    a.rivimaara = int(a.rivit.size());
    a.alennus = yleisVal(arvo(SummaTiedot, 2));
    a.pyoristys = yleisVal(arvo(SummaTiedot, 4));
    a.tallennetunTulostus = TallennetunTulostus != 0;
    const QString pvm = vb::Trim(arvo(Ots1Tiedot, 1));
    if (vb::IsDate(pvm))
        a.paivays = vb::toQDate(vb::CDate(pvm));
    a.hintaLahetteelle = valittu(QStringLiteral("tilahriv.oma"), QStringLiteral("chkHintaLahetteelle"));
}

void AsetaTallennus(TulostettavaAsiakirja& a, const std::optional<QString>& silmukassa)
{
    const Tulostusajo::Tyyppi tyyppi = tyyppiIkkunasta(ikkuna());
    const bool vastarahassa = ikkuna().TulostetaanVastarahassa != 0;
    a.tyyppi = tyyppi;
    a.tallenna = [tyyppi, silmukassa, vastarahassa] { return tallenna(tyyppi, silmukassa, vastarahassa); };
    a.uusiAsiakirja = [] { UusiLasku(); };
}

void TulostaLaskuNyt(const std::optional<QString>& silmukassa)
{
    Tulostus.TulostuksenVaihe = QStringLiteral("ipv2");
    if (arvo(Ots1Tiedot, 2).contains(u'#')) {
        TulostaLaskuVastarahassa();
        return;
    }
    TulostaLasku2(AsiakirjaIkkunasta(silmukassa));
}

void cmdTulosta_Click()
{
    const QString pvm = vb::Trim(arvo(Ots1Tiedot, 1));
    const QDate paivays = vb::IsDate(pvm) ? vb::toQDate(vb::CDate(pvm)) : QDate();
    TulostaPainikkeesta(paivays, [] { tulostaKomennosta(); });
}

void mnuTulostaLasku_Click()
{
    kasitellen(
        [] {
            Tulostus.TulostuksenVaihe = QStringLiteral("ipv1");
            tulostaKomennosta();
        },
        [] {
            raportoi(5139, Ikkuna, QStringLiteral("mnuTulostaLasku_Click ") + Tulostus.TulostuksenVaihe,
                     OsoitinPalautetaan);
        });
}

void mnuTiedostoTulostaLasku_Click()
{
    suojattu(5130, Ikkuna, "mnuTiedostoTulostaLasku_Click", OsoitinPalautetaan, [] { tulostaKomennosta(); });
}

void PalautaVastarahaTulostus()
{
    PalautaVastarahanAsiakirja(true);
    // The ledger bills the invoice's own total, not the printed one
    // converted back (a cent or two off).
    ikkuna().VastarahanLoppusumma = arvo(SummaTiedot, 5);
}

std::optional<QString> MarkkasivunEurot()
{
    // Only a loaded invoice window can be printing in the other currency.
    forms::Form* f = forms::detail::defaultInstance(std::type_index(typeid(frmLasku)));
    const auto* l = static_cast<const frmLasku*>(f);
    if (!l || l->TulostetaanVastarahassa == 0 || VastarahaTallennettuYksikko != QLatin1String("EURO")
        || YrityksenRahayksikko == QLatin1String("EURO") || l->VastarahanLoppusumma.trimmed().isEmpty())
        return std::nullopt;
    return l->VastarahanLoppusumma.trimmed();
}

void PalautaVastarahanAsiakirja(bool rivitKopioitu)
{
    YrityksenRahayksikko = VastarahaTallennettuYksikko;
    AsetaVastarahanPyoristys(QString());
    if (!rivitKopioitu)
        return;
    {
        jet::Database kanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
        if (!fe_OnkoTauluAvatussa(kanta, QStringLiteral("zzTuoterivit")))
            return;
        // The rows and the copy go together: a failure leaves both as they were.
        jet::Transaction muutos(kanta);
        kanta.Execute(QStringLiteral("DELETE * FROM [Tuoterivit]"));
        kanta.Execute(QStringLiteral("INSERT INTO [Tuoterivit] SELECT * FROM [zzTuoterivit]"));
        kanta.Execute(QStringLiteral("DROP TABLE [zzTuoterivit]"));
        muutos.Commit();
        kanta.Close();
    }
    LaskeRivitUudelleen();
}

void LaskeRivitUudelleen()
{
    frmLasku& l = ikkuna();
    l.datTuoterivit->Refresh();
    jet::Recordset rivit = l.datTuoterivit->Recordset();
    if (!(rivit.Bof() && rivit.Eof())) {
        for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext())
            LaskeTuoterivinLuvutNyt(5);
        rivit.MoveFirst();
    }
    forms::DoEvents();
}

void se_KytkeLaskuntulostus()
{
    TulostaLasku.aseta([] { TulostaLaskuNyt(); });
    TulostaNapista.aseta(&cmdTulosta_Click);
    TulostaLaskuValikosta.aseta(&mnuTulostaLasku_Click);
    TulostaLaskuTiedostosta.aseta(&mnuTiedostoTulostaLasku_Click);
}

} // namespace kolvek
