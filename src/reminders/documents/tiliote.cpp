#include "reminders/documents/tiliote.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "printouts/documents/tulostusfontit.h"
#include "reminders/templates/rstulostus.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/valuutta.h"
#include "shell/settings/rsperustiedot.h"

#include <cmath>

namespace kolvek {

namespace {

printer::PrinterObject& P()
{
    return printer::Printer();
}

RsAsiakirja tiliote()
{
    RsAsiakirja a;
    a.lomakeAsetus = QStringLiteral("TILIOTE");
    a.rivikoodi = QStringLiteral("TILIOTERIVI");
    a.otsikkokoodi = QStringLiteral("TILIOTEOTSIKOT");
    a.merkkikoodi = QStringLiteral("@000TILIOTERIVI");
    a.tekstikoodi = QStringLiteral("@TILIOTETEKSTI");
    a.tekstinAlku = QStringLiteral("Tiliotetekstissä ");
    a.varaus = 2;
    a.sarakkeet = {{2.0, QStringLiteral("Lasku"), false},
                   {1.9, QStringLiteral("Laskun pvm"), false},
                   {1.9, QStringLiteral("Eräpäivä"), false},
                   {2.2, QStringLiteral("Avoinna ") + fe_Rahayksikko(), true},
                   {1.3, QStringLiteral("Ylipäiviä"), true},
                   {1.6, QStringLiteral("Korko"), true},
                   {2.3, QStringLiteral("Korko+avoin"), true},
                   {3.5, QStringLiteral("Viitenumero"), true}};
    a.avoinSarake = 3;
    a.korkoSarake = 5;
    a.yhteensaSarake = 6;
    a.rivinimi = QStringLiteral("TulostaTilioterivi");
    a.rivikohta = 309;
    a.siirtonimi = QStringLiteral("TulostaTilioteSiirtosummat");
    a.siirtokohta = 310;
    a.laskentanimi = QStringLiteral("AlustaTilioteLuvut");
    a.laskentakohta = 286;
    a.otsikot = &TulostaTilioteotsikot;
    a.summarivi = &TulostaTilioteSummarivi;
    a.tekstiAsetus = [](RsTuloste&) { return QStringLiteral("TILIOTETEKSTI"); };
    a.tekstiAsetukset = [](RsTuloste&) { return QStringList{QStringLiteral("TILIOTETEKSTI")}; };
    a.rivi = [](RsTuloste& t) {
        auto& p = P();
        const double koko = p.FontSize();
        AsetaPerusfontti();
        jet::Recordset& rs = t.valinta();
        RsTulostaLaskunSarakkeet(t, 0, RsRivinLaskenta(rs));
        p.setFontSize(koko);
    };
    return a;
}

} // namespace

RsRivinArvot RsRivinLaskenta(const jet::Recordset& rivi)
{
    RsRivinArvot r;
    r.avoin = fe_yleisvalVariant(rivi(QStringLiteral("Avoinna mk")).Value());
    const QString era = rivi(QStringLiteral("Eräpäivä")).Value().toStringOr();
    if (!era.isEmpty()) {
        const double ero = std::floor(vb::CDate(RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"))))
                           - std::floor(vb::CDate(era));
        r.paivat = ero > 0 ? int(ero) : 0;
    }
    const double korko = r.avoin * yleisVal(RsPerustieto(QStringLiteral("KORKOPROSENTTI"))) * r.paivat / 36500.0;
    r.korko = korko < 0 ? 0 : KaksDes(korko);
    return r;
}

void RsTulostaLaskunSarakkeet(RsTuloste& t, int sarake, const RsRivinArvot& r)
{
    const jet::Recordset& rs = t.valinta();
    t.sarakkeeseen(sarake, rs(QStringLiteral("Laskunnumero")).Value().toStringOr());
    t.sarakkeeseen(sarake + 1, rs(QStringLiteral("Laskun pvm")).Value().toStringOr());
    t.sarakkeeseen(sarake + 2, rs(QStringLiteral("Eräpäivä")).Value().toStringOr());
    t.sarakkeeseen(sarake + 3, RsSumma(r.avoin));
    t.sarakkeeseen(sarake + 4, QString::number(r.paivat));
    t.sarakkeeseen(sarake + 5, RsSumma(r.korko));
    t.sarakkeeseen(sarake + 6, RsSumma(r.avoin + r.korko));
    t.sarakkeeseen(sarake + 7, rs(QStringLiteral("Viitenumero")).Value().toStringOr());
    t.avoinSumma += r.avoin;
    t.korkoSumma += r.korko;
    t.yhteensaSumma += r.avoin + r.korko;
}

QString RsSumma(double arvo)
{
    return vb::Format(arvo, QStringLiteral("###########0.00"));
}

bool RsEraPaivaVirheellinen(jet::Recordset& valinta, bool tyhjaKay)
{
    valinta.FindFirst(tyhjaKay ? QStringLiteral("[Eräpäivä] <> '' AND NOT ISDATE([Eräpäivä])")
                               : QStringLiteral("NOT ISDATE([Eräpäivä])"));
    if (valinta.NoMatch())
        return false;
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Laskussa ") + valinta(QStringLiteral("Laskunnumero")).Value().toStringOr()
                      + QStringLiteral(" eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se ja yritä tulostusta uudelleen."),
                  forms::vbOKOnly);
    return true;
}

void TulostaTilioteotsikot(RsTuloste& t)
{
    kasitellen([&] { t.otsikot(); },
               [&] {
                   se_LopetaTyoVirheessa();
                   raportoi(308, "KoRsTulosta", "TulostaTilioteotsikot", OsoitinPalautetaan);
               });
}

void TulostaTilioteSummarivi(RsTuloste& t)
{
    kasitellen(
        [&] {
            auto& p = P();
            const double koko = p.FontSize();
            AsetaPerusfontti();
            p.setFontBold(true);
            const double y = p.CurrentY();
            const double viiva = y - 0.1 * p.TextHeight(QStringLiteral("dq"));
            const std::pair<int, double> arvot[] = {
                {3, t.avoinSumma}, {5, t.korkoSumma}, {6, t.yhteensaSumma}};
            for (const auto& [sarake, arvo] : arvot) {
                p.Line(t.vasen(sarake), viiva, t.oikea(sarake), viiva);
                p.setCurrentY(y);
                t.sarakkeeseen(sarake, RsSumma(arvo));
            }
            p.setFontSize(koko);
            p.setFontBold(false);
        },
        [&] {
            se_LopetaTyoVirheessa();
            raportoi(311, "KoRsTulosta", "TulostaTilioteSummarivi", OsoitinPalautetaan);
        });
}

void TulostaTilioteNyt(const QString& suodatin)
{
    kasitellen(
        [&] {
            jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
            jet::Recordset rs = kanta.OpenRecordset(
                QStringLiteral("SELECT * FROM Reskontra WHERE ((Tila = '1' OR Tila = '2' OR Tila = '7') AND (")
                + suodatin + QStringLiteral("))"));
            if (rs.Eof()) {
                forms::MsgBox(QStringLiteral("Ei kyseisenlaisia avoimia laskuja"), forms::vbOKOnly);
                return;
            }
            // A due date such as "heti" would stop the row printer halfway.
            if (RsEraPaivaVirheellinen(rs, true))
                return;
            rs.MoveFirst();
            if (!fe_AloitaTulostus())
                return;
            const RsAsiakirja a = tiliote();
            RsTuloste t(a, rs);
            t.tulosta();
        },
        [&] {
            se_LopetaTyoVirheessa();
            raportoi(307, "KoRsTulosta", "TulostaTiliote", OsoitinPalautetaan);
        });
}

void se_KytkeTiliotteet()
{
    TulostaTiliote.aseta(&TulostaTilioteNyt);
}

} // namespace kolvek
