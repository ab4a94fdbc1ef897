#include "reminders/documents/muistutus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/format.h"
#include "printouts/batch/eraajotulostus.h"
#include "printouts/documents/tulostusfontit.h"
#include "reminders/documents/kirjattavatuloste.h"
#include "reminders/documents/tiliote.h"
#include "reminders/documents/vastaanottaja.h"
#include "reminders/templates/rstulostus.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/valuutta.h"
#include "shell/settings/perustiedot.h"
#include "shell/settings/rsperustiedot.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kolvek {

namespace {

printer::PrinterObject& P()
{
    return printer::Printer();
}

std::function<void(int)>& kirjausKuuntelija()
{
    static std::function<void(int)> kuuntelija;
    return kuuntelija;
}

int g_odotus = MuistutuksenOdotus;

// One reminder of the ledger at a time, across the workstations: its rounds
// read, printed and recorded under this hold, so that two runs at one
// moment do not both print a round the ledger records once. None when
// another workstation's reminder held it past the wait.
std::unique_ptr<vb::LockFile> muistutuslukko()
{
    return fe_OdotaTyotiedostoa(fe_LukkojenPohja(ReskontraTietokanta) + QStringLiteral(".muistutus"), g_odotus,
                                QStringLiteral("reskontran maksumuistutukset"));
}

void kerroToisenMuistutuksesta()
{
    forms::MsgBox(QStringLiteral("Toinen työasema tulostaa parhaillaan maksumuistutuksia tästä reskontrasta, joten "
                                 "maksumuistutusta ei tulostettu. Yritä myöhemmin uudelleen."),
                  forms::vbExclamation);
}

int karhu(const jet::Recordset& rs)
{
    return rs(QStringLiteral("Monesko karhu")).Value().toStringOr().trimmed().toInt();
}

QString perintateksti(int karhu)
{
    return QStringLiteral("PERINTÄTEKSTI") + QString::number(std::clamp(karhu, 1, 8));
}

RsAsiakirja muistutus()
{
    RsAsiakirja a;
    a.muistutus = true;
    a.lomakeAsetus = QStringLiteral("MAKSUMUISTUTUS");
    a.tekstikoodi = QStringLiteral("@PERINTÄTEKSTI");
    a.tekstinAlku = QStringLiteral("Perintätekstissä ");
    a.varaus = 4;
    a.sarakkeet = {{0.7, QString(), false},
                   {2.0, QStringLiteral("Lasku nro"), false},
                   {1.6, QStringLiteral("Laskun pv"), false},
                   {1.7, QStringLiteral("Eräpäivä"), false},
                   {2.2, QStringLiteral("Avoinna ") + fe_Rahayksikko(), true},
                   {1.0, QStringLiteral("Ylipv"), true},
                   {1.6, QStringLiteral("Korko"), true},
                   {2.0, QStringLiteral("Korko+avoin"), true},
                   {3.6, QStringLiteral("Viitenumero"), true}};
    // The round of this reminder before the invoice's columns.
    RsAsiakirjanNimet(a, QStringLiteral("MUISTUTUS"), QStringLiteral("Muistutus"), 1, [](RsTuloste& t) {
        const int n = karhu(t.valinta()) + 1;
        t.sarakkeeseen(0, QString::number(n) + QLatin1Char('.'));
        t.suurinKarhu = std::max(t.suurinKarhu, n);
    });
    a.rivikohta = 306;
    a.siirtokohta = 302;
    a.laskentakohta = 288;
    a.otsikot = &TulostaMuistutusotsikot;
    a.summarivi = &TulostaMuistutusSummarivi;
    a.asiakas = RsAsiakasKortilta();
    a.tekstiAsetus = [](RsTuloste& t) { return perintateksti(t.suurinKarhu); };
    // The text follows the highest round printed so far: the first before
    // any row, then each new highest in the selection's order.
    a.tekstiAsetukset = [](RsTuloste& t) {
        QStringList asetukset{perintateksti(1)};
        jet::Recordset& rs = t.valinta();
        if (rs.Eof())
            return asetukset;
        int suurin = 1;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const int n = std::min(karhu(rs) + 1, 8);
            if (n > suurin) {
                suurin = n;
                asetukset << perintateksti(n);
            }
        }
        rs.MoveFirst();
        return asetukset;
    };
    return a;
}

} // namespace

void TulostaMuistutusotsikot(RsTuloste& t)
{
    RsTulostin(301, "TulostaMuistutusotsikot", [&] { t.otsikot(); });
}

void TulostaMuistutusSummarivi(RsTuloste& t)
{
    RsTulostin(303, "TulostaMuistutusSummarivi", [&] {
        auto& p = P();
        const double koko = p.FontSize();
        AsetaPerusfontti();
        const double e = t.oikea(7);
        const QString muoto = QStringLiteral("##############0.00");
        const auto eraRivi = [&](const QString& selite, double arvo) {
            const QString teksti = vb::Format(arvo, muoto);
            p.setCurrentX(1);
            p.PrintNoLineEnd(selite);
            p.setCurrentX(e - p.TextWidth(teksti));
            p.Print(teksti);
        };
        const double kulut = yleisVal(RsPerustieto(QStringLiteral("PERINTÄKULUT")));
        if (kulut > 0)
            eraRivi(QStringLiteral("Perintäkulut"), kulut);
        const double summa = t.yhteensaSumma + kulut;
        const QString tapa = Perustieto(QStringLiteral("PENNINPYÖRISTYS"));
        double pyoristetty = summa;
        if (tapa == QLatin1String("5"))
            pyoristetty = ViisiSenttia(summa);
        else if (tapa != QLatin1String("e"))
            pyoristetty = YksDes(summa);
        const double ero = KaksDes(pyoristetty - summa);
        if (ero != 0)
            eraRivi(Perustieto(QStringLiteral("PYÖRISTYSTEKSTI")), ero);
        RsSummarivinSummat(t, pyoristetty, 0, koko);
    });
}

void TulostaMuistutusNyt(const QString& suodatin, const std::optional<QString>& kaikille)
{
    int vaihe = 1;
    kasitellen(
        [&] {
            jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
            // What a killed batch left: its recorded letters go out now,
            // once a run (the batch's later customers come with
            // TulostinValittu -1).
            if (!kaikille || TulostinValittu != -1)
                se_PaneKirjatutTulosteetPaikalleen(kanta);
            vaihe = 2;
            jet::Recordset kaikki = kanta.OpenRecordset(
                QStringLiteral("SELECT * FROM Reskontra WHERE ((NOT ISNULL([Eräpäivä])) AND "
                               "(Tila = '1' OR Tila = '2' OR Tila = '7') AND (")
                + suodatin + QStringLiteral("))"));
            const QString paiva = RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"));
            vaihe = 3;
            if (!kaikki.Eof() && RsEraPaivaVirheellinen(kaikki, false))
                return;
            vaihe = 4;
            const QString eraantynyt =
                QStringLiteral("CDate([Eräpäivä]) < DateValue(") + jet::sql::quoteText(paiva) + QStringLiteral(")");
            // A row past the money range is neither printed nor recorded.
            EraAjonOhitettavat ohitettavat;
            kaikki.setFilter(eraantynyt + QStringLiteral(" AND NOT ") + RsAvoinRajoissa());
            ohitettavat.rajojenYli = RsLaskunnumerot(kaikki.OpenRecordset());
            kaikki.setFilter(eraantynyt + QStringLiteral(" AND ") + RsAvoinRajoissa());
            jet::Recordset rs = kaikki.OpenRecordset();
            vaihe = 5;
            if (rs.Eof()) {
                if (ohitettavat.rajojenYli.isEmpty())
                    forms::MsgBox(QStringLiteral("Ei kyseisenlaisia erääntyneitä laskuja"), forms::vbOKOnly);
                fe_KerroOhitetut(ohitettavat);
                return;
            }
            vaihe = 6;
            if (!fe_AloitaTulostus())
                return;
            std::unique_ptr<vb::LockFile> lukko = muistutuslukko();
            if (!lukko) {
                kerroToisenMuistutuksesta();
                return;
            }
            // The rounds as they stand now that no other reminder records.
            rs.Requery();
            if (rs.Eof())
                return;
            vaihe = 7;
            const RsAsiakirja a = muistutus();
            RsTuloste t(a, rs);
            // Accepted unasked, the reminder's file stands under its name
            // only once its rows are recorded. Asked, the user has the
            // printout to look at before the answer.
            std::optional<printer::PdfFilesHeld> pidetty;
            if (kaikille)
                pidetty.emplace();
            // A printout that a failure ended records nothing and asks nothing.
            if (!t.tulosta())
                return;
            std::unique_ptr<printer::HeldPdf> tiedosto = P().takeHeldPdf();
            pidetty.reset();
            vaihe = 36;
            if (!kaikille) {
                // No box waits while the hold is kept: the rounds are
                // compared when they are recorded.
                lukko.reset();
                fe_KerroOhitetut(ohitettavat);
                if (forms::MsgBox(QStringLiteral("Hyväksytäänkö maksumuistutus?"), forms::vbYesNo | forms::vbQuestion)
                    != forms::vbYes)
                    return;
                lukko = muistutuslukko();
                if (!lukko) {
                    kerroToisenMuistutuksesta();
                    return;
                }
            }
            KirjattavaTuloste kirje(kanta, std::move(tiedosto));
            jet::Transaction tapahtuma(kanta);
            int rivi = 0;
            bool muuttunut = false;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                if (const auto& k = kirjausKuuntelija())
                    k(rivi++);
                // The round printed; Edit reads the row as it stands.
                const int painettu = karhu(rs);
                rs.Edit();
                const int n = karhu(rs);
                if (n != painettu) {
                    rs.CancelUpdate();
                    muuttunut = true;
                    break;
                }
                rs(QStringLiteral("Monesko karhu")).setValue(QString::number(n + 1));
                rs(QStringLiteral("Karhupäivä")).setValue(paiva);
                rs.Update();
            }
            if (muuttunut) {
                // Another reminder was recorded after this one was printed
                // (a program that takes no hold): this letter's rounds are
                // not the ledger's, so it is neither recorded nor sent.
                tapahtuma.Rollback();
                lukko.reset();
                forms::MsgBox(QStringLiteral("Toinen työasema kirjasi maksumuistutuksen näille laskuille tämän "
                                             "tulostuksen aikana, joten tätä maksumuistutusta ei kirjattu. Tulosta "
                                             "maksumuistutus uudelleen."),
                              forms::vbExclamation);
                return;
            }
            kirje.kirjattu();
            tapahtuma.Commit();
            lukko.reset();
            kirje.paikalleen();
            if (kaikille)
                fe_KerroOhitetut(ohitettavat);
        },
        [&] {
            se_LopetaTyoVirheessa();
            raportoi(299, QStringLiteral("Paikka = ") + QString::number(vaihe) + QStringLiteral(": TulostaMuistutus"),
                     suodatin, OsoitinPalautetaan);
        });
}

int se_AsetaMuistutuksenOdotus(int millisekunnit)
{
    return std::exchange(g_odotus, millisekunnit);
}

void se_AsetaMuistutusKirjausKuuntelija(std::function<void(int)> kuuntelija)
{
    kirjausKuuntelija() = std::move(kuuntelija);
}

void se_KytkeMuistutukset()
{
    TulostaMuistutus.aseta(&TulostaMuistutusNyt);
}

} // namespace kolvek
