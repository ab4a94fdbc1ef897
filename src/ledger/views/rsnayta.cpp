#include "ledger/views/rsnayta.h"

#include "ledger/dialogs/frmKysyAsno.h"
#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/model/tulostaulut.h"
#include "ledger/payments/suoritussarja.h"
#include "ledger/views/avoimetikkunat.h"
#include "ledger/views/frmAsAvoimet.h"
#include "ledger/views/frmEraantyneetLaskut.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"
#include "shell/settings/rsperustiedot.h"

namespace kolvek {

namespace {

const char* const Moduuli = "RsNayta";
const QString AvoimetTaulu = QStringLiteral("Avoimet laskut");
const QString EraantyneetTaulu = QStringLiteral("Erääntyneet laskut");
const QString Summamuoto = QStringLiteral("### ### ##0.00");

// The ledger's today inside a Jet date expression.
QString tanaan(const QString& kasittelypaiva)
{
    return QStringLiteral("DateValue(") + jet::sql::quoteText(kasittelypaiva) + u')';
}

// Unloads the window when it is loaded, its result database closed first
// so that the file can be replaced.
void suljeIkkuna(const QString& nimi)
{
    forms::Form* ikkuna = forms::findForm(nimi);
    if (!ikkuna)
        return;
    for (forms::Control* c : ikkuna->controls()) {
        if (auto* data = dynamic_cast<forms::DataControl*>(c)) {
            jet::Database kanta = data->Database();
            data->setRecordSource(QString());
            data->setRecordset(jet::Recordset());
            if (kanta)
                kanta.Close();
        }
    }
    forms::Unload(ikkuna);
}

// A result database made anew: the old file deleted, the new one created
// with the ledger's locale.
jet::Database uusiTuloskanta(const QString& polku)
{
    if (fe_OnkoTiedosto(polku))
        vb::Kill(polku);
    return jet::CreateDatabase(polku, JetKieliasetus);
}

// Days overdue: the ledger's today less the due date; a due date that is
// no date gives Null.
QString ylipaivat(const QString& kasittelypaiva, const QString& erapaiva)
{
    return tanaan(kasittelypaiva) + QStringLiteral(" - CDate([") + erapaiva + QStringLiteral("])");
}

// The open views' fill with the days overdue counted on the way in: the
// same expression over the ledger's own due date (the text is copied as it
// is), and none below 0. A negative count is stored as 0 whether it is
// clamped before or after rounding, and Null stays Null, so the passes
// over the result table go.
QString avointenTaytto(const QString& kasittelypaiva)
{
    const QString paivat = ylipaivat(kasittelypaiva, QStringLiteral("Eräpäivä"));
    return TulostaulunTaytto(Tulosasettelu::Avoimet, AvoimetTaulu, ReskontraTietokanta,
                             {{QStringLiteral("Ylipäiviä"),
                               QStringLiteral("IIf(") + paivat + QStringLiteral(" < 0, 0, ") + paivat + u')'}});
}

// Both sums of the table formatted into their panels, read in one pass; an
// empty table leaves them empty.
void taytaSummat(jet::Database& kanta, const QString& taulu, forms::Panel& laskutettu, forms::Panel& avoinna)
{
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT Sum([zLaskutettu mk]), Sum([zAvoinna mk]) FROM [")
                                                + taulu + u']',
                                            jet::dbOpenSnapshot);
    if (!rs.Eof()) {
        laskutettu.setCaption(vb::Format(rs.Fields().Item(0).Value(), Summamuoto));
        avoinna.setCaption(vb::Format(rs.Fields().Item(1).Value(), Summamuoto));
    }
    rs.Close();
}

const QString EraapaivanMukaan = QStringLiteral("CDate([zEräpäivä])");

// The open view's order by avjarj.oma's field, descending when optLaskeva
// is "True".
QString avointenJarjestys()
{
    const QString tiedosto = YritysKansio + QStringLiteral("avjarj.oma");
    const QString kentta = fe_LueIniHiljaa(tiedosto, QString(), QStringLiteral("lstKentta"));
    static const struct {
        const char* kentta;
        const char* lauseke;
    } jarjestykset[] = {
        {"Laskuntunniste", "Val([zLaskuntunniste])"},   {"Reskontratunniste", "Val([zReskontratunniste])"},
        {"Asiakkaan nimi", "[zAsiakkaan nimi]"},        {"Asiakasnumero", "zAsiakasnumero"},
        {"Laskunnumero", "Val([zLaskunnumero])"},       {"Laskun pvm", "CDate([zLaskun pvm])"},
        {"Eräpäivä", "CDate([zEräpäivä])"},             {"Laskutettu", "[zLaskutettu mk]"},
        {"Avoinna", "[zAvoinna mk]"},                   {"Ylipäiviä", "zYlipäiviä"},
    };
    QString lauseke = EraapaivanMukaan;
    for (const auto& j : jarjestykset) {
        if (kentta == QString::fromUtf8(j.kentta))
            lauseke = QString::fromUtf8(j.lauseke);
    }
    const bool laskeva = fe_LueIniHiljaa(tiedosto, QString(), QStringLiteral("optLaskeva")) == QLatin1String("True");
    return QStringLiteral("SELECT * FROM [Avoimet laskut] ORDER BY ") + lauseke
           + (laskeva ? QStringLiteral(" DESC") : QString());
}

// Whether the order by due date would fail on the table: CDate refuses a
// Null (94) or a text that is no date (3464), exactly the rows IsDate
// refuses. Such a row's days are Null too, so IsDate is asked only there.
bool eraapaivaEiJarjesty(jet::Database& kanta)
{
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT Count(*) FROM [Avoimet laskut] WHERE ISNULL(zYlipäiviä) "
                       "AND (ISNULL(zEräpäivä) OR NOT ISDATE(zEräpäivä))"),
        jet::dbOpenSnapshot);
    const bool kaatuu = vb::CLng(rs.Fields().Item(0).Value()) > 0;
    rs.Close();
    return kaatuu;
}

bool nollasummaisetNakyviin()
{
    const QString arvo = fe_LueIniHiljaa(YritysKansio + QStringLiteral("nollavoi.oma"), QString(),
                                         QStringLiteral("chkNollasummaisetAvoimiinRuudulle"));
    return arvo == QLatin1String("1") || arvo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
           || arvo.compare(QLatin1String("Tosi"), Qt::CaseInsensitive) == 0;
}

const QString AvoimetEhto = QStringLiteral("WHERE (Tila = '1' OR Tila = '2' OR Tila = '7')");
const QString EiNollia = QStringLiteral(" AND [Avoinna mk] <> 0");
// The rows the overdue view looks at; of them, those with a due date go on.
const QString EraantyvienEhto = QStringLiteral("WHERE (Tila = '1' OR Tila = '2')") + EiNollia;
const QString OnEraapaiva = QStringLiteral("Trim('' & [Eräpäivä]) <> ''");

// The overdue view's fill in one pass over the ledger: the rows with a due
// date (blank and Null left out before CDate sees them, so that only a due
// date that is no date stops the build) due before the ledger's today,
// their days counted on the way in.
QString eraantyneidenTaytto(const QString& kasittelypaiva)
{
    return TulostaulunTaytto(Tulosasettelu::Eraantyneet, EraantyneetTaulu, ReskontraTietokanta,
                             {{QStringLiteral("Ylipäiviä"), ylipaivat(kasittelypaiva, QStringLiteral("Eräpäivä"))}})
           + EraantyvienEhto + QStringLiteral(" AND IIf(") + OnEraapaiva + QStringLiteral(", CDate([Eräpäivä]) < ")
           + tanaan(kasittelypaiva) + QStringLiteral(", False)");
}

// The first row of the overdue build whose due date is there but no date.
std::optional<std::pair<QString, QString>> epakelpoEraapaiva()
{
    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT Eräpäivä, Reskontratunniste FROM Reskontra ") + EraantyvienEhto + QStringLiteral(" AND ")
            + OnEraapaiva + QStringLiteral(" AND NOT ISDATE('' & [Eräpäivä])"),
        jet::dbOpenSnapshot);
    std::optional<std::pair<QString, QString>> rivi;
    if (!rs.Eof())
        rivi = std::make_pair(vb::CStr(rs.Fields().Item(0).Value()), vb::CStr(rs.Fields().Item(1).Value()));
    rs.Close();
    kanta.Close();
    return rivi;
}

} // namespace

QString Kasittelypaiva()
{
    return RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"));
}

void NaytaAvoimetLaskutNyt()
{
    int vaihe = 0;
    kasitellen(
        [&] {
            vaihe = 1;
            forms::setMousePointer(forms::vbHourglass);
            const QString kasittelypaiva = Kasittelypaiva();
            vaihe = 2;
            const QString polku = TilapaisKansio + QStringLiteral("rsavdb.tmp");
            jet::Database kanta;
            if (fe_OnkoTiedosto(polku)) {
                suljeIkkuna(QStringLiteral("frmAvoimetLaskut"));
                kanta = jet::OpenDatabase(polku);
                kanta.Execute(QStringLiteral("DELETE * FROM [Avoimet laskut]"));
            } else {
                kanta = jet::CreateDatabase(polku, JetKieliasetus);
                LuoTulostaulu(kanta, Tulosasettelu::Avoimet, AvoimetTaulu);
            }
            vaihe = 3;
            kanta.Execute(avointenTaytto(kasittelypaiva) + AvoimetEhto
                          + (nollasummaisetNakyviin() ? QString() : EiNollia));
            // The rows are in: the view's file lets go of the ledger's.
            kanta.connection()->detachIdle();
            vaihe = 5;
            frmAvoimetLaskut& ikkuna = forms::get<frmAvoimetLaskut>();
            forms::DataControl& data = *ikkuna.datAvoimetLaskut;
            data.setDatabaseName(polku);
            const QString jarjestys = avointenJarjestys();
            // The due-date order is known to fail beforehand when a due
            // date is no date: then straight to the fallback.
            const bool lajittelematta =
                jarjestys.contains(QStringLiteral("ORDER BY ") + EraapaivanMukaan) && eraapaivaEiJarjesty(kanta);
            data.setRecordSource(lajittelematta ? AvoimetTaulu : jarjestys);
            vaihe = 6;
            const bool paivitetty = kasitellen(
                [&] {
                    // A sort the rows cannot take (a due date that is no
                    // date, an advance without one) falls back to the
                    // table's own order.
                    if (sietaen({94, 3464}, [&] { data.Refresh(); }) != 0) {
                        data.setRecordSource(AvoimetTaulu);
                        data.Refresh();
                    }
                    return true;
                },
                [&] {
                    raportoi(3301, Moduuli, QStringLiteral("NaytaAvoimetLaskut (b) :rivi ") + QString::number(vaihe),
                             OsoitinPalautetaan);
                    return false;
                });
            if (!paivitetty)
                return;
            vaihe = 7;
            taytaSummat(kanta, AvoimetTaulu, *ikkuna.pnlLaskutettu, *ikkuna.pnlAvoinna);
            kanta.Close();
            vaihe = 8;
            ikkuna.setWindowState(forms::vbMaximized);
            ikkuna.Show();
            MuistaAvoinIkkuna(ikkuna, &NaytaAvoimetLaskutNyt);
            forms::setMousePointer(forms::vbDefault);
        },
        [&] {
            raportoi(330, Moduuli, QStringLiteral("NaytaAvoimetLaskut:rivi ") + QString::number(vaihe),
                     OsoitinPalautetaan);
        });
}

namespace {

// One customer's open invoices into rsaadb.tmp and frmAsAvoimet.
void naytaAsiakkaanAvoimet(const QString& asiakas)
{
    suojattu(324, Moduuli, "NaytaAsAvoimet", OsoitinPalautetaan, [&] {
        forms::setMousePointer(forms::vbHourglass);
        const QString kasittelypaiva = Kasittelypaiva();

        const QString polku = TilapaisKansio + QStringLiteral("rsaadb.tmp");
        if (fe_OnkoTiedosto(polku))
            suljeIkkuna(QStringLiteral("frmAsAvoimet"));
        jet::Database kanta = uusiTuloskanta(polku);
        LuoTulostaulu(kanta, Tulosasettelu::Avoimet, AvoimetTaulu);
        kanta.Execute(avointenTaytto(kasittelypaiva) + AvoimetEhto + EiNollia + QStringLiteral(" AND Asiakasnumero = ?"),
                      {asiakas});
        kanta.connection()->detachIdle();

        frmAsAvoimet& ikkuna = forms::get<frmAsAvoimet>();
        ikkuna.setCaption(QStringLiteral("Asiakkaan ") + asiakas + QStringLiteral(" avoimet laskut"));
        ikkuna.datAvoimetLaskut->setDatabaseName(polku);
        ikkuna.datAvoimetLaskut->setRecordSource(AvoimetTaulu);
        ikkuna.datAvoimetLaskut->Refresh();
        taytaSummat(kanta, AvoimetTaulu, *ikkuna.pnlLaskutettu, *ikkuna.pnlAvoinna);
        kanta.Close();
        ikkuna.setWindowState(forms::vbMaximized);
        ikkuna.Show();
        MuistaAvoinIkkuna(ikkuna, [asiakas] { naytaAsiakkaanAvoimet(asiakas); });
        forms::setMousePointer(forms::vbDefault);
    });
}

} // namespace

void NaytaAsAvoimet()
{
    const std::optional<QString> asiakas =
        arvoSuojattu(324, Moduuli, "NaytaAsAvoimet", OsoitinPalautetaan, std::optional<QString>(), [] {
            // The current row's customer proposed; an empty ledger proposes none.
            const jet::Recordset avoimet = forms::get<frmAvoimetLaskut>().datAvoimetLaskut->Recordset();
            const bool rivilla = !avoimet.isNothing() && !avoimet.Eof() && !avoimet.Bof();
            const QString numero =
                rivilla ? avoimet.Fields().Item(QStringLiteral("zAsiakasnumero")).Value().toStringOr() : QString();
            const QString nimi =
                rivilla ? avoimet.Fields().Item(QStringLiteral("zAsiakkaan nimi")).Value().toStringOr() : QString();
            frmKysyAsno& kysy = forms::get<frmKysyAsno>();
            kysy.setCaption(QStringLiteral("Näytä asiakkaan avoimet"));
            kysy.txtAsno->setText(numero);
            kysy.txtNimi->setText(nimi);
            kysy.Show(forms::vbModal);
            return Peruttu != 0 ? std::optional<QString>() : std::optional<QString>(kysy.txtAsno->text());
        });
    if (asiakas)
        naytaAsiakkaanAvoimet(*asiakas);
}

void NaytaEraantyneetLaskut()
{
    const QString polku = TilapaisKansio + QStringLiteral("rserdb.tmp");
    kasitellen(
        [&] {
            forms::setMousePointer(forms::vbHourglass);
            const QString kasittelypaiva = Kasittelypaiva();
            if (fe_OnkoTiedosto(polku))
                suljeIkkuna(QStringLiteral("frmEraantyneetLaskut"));
            jet::Database kanta = uusiTuloskanta(polku);
            LuoTulostaulu(kanta, Tulosasettelu::Eraantyneet, EraantyneetTaulu);
            kanta.Execute(eraantyneidenTaytto(kasittelypaiva));
            kanta.connection()->detachIdle();

            frmEraantyneetLaskut& ikkuna = forms::get<frmEraantyneetLaskut>();
            ikkuna.datEraantyneetLaskut->setDatabaseName(polku);
            ikkuna.datEraantyneetLaskut->setRecordSource(EraantyneetTaulu);
            ikkuna.datEraantyneetLaskut->Refresh();
            taytaSummat(kanta, EraantyneetTaulu, *ikkuna.pnlLaskutettu, *ikkuna.pnlAvoinna);
            kanta.Close();
            ikkuna.Show();
            MuistaAvoinIkkuna(ikkuna, &NaytaEraantyneetLaskut);
            forms::setMousePointer(forms::vbDefault);
        },
        [&] {
            if (vb::Err().Number == 3464) {
                const auto epakelpo = nielaise("the report below says what failed",
                                               std::optional<std::pair<QString, QString>>(),
                                               [&] { return epakelpoEraapaiva(); });
                if (epakelpo) {
                    forms::setMousePointer(forms::vbDefault);
                    forms::MsgBox(QStringLiteral("Epäkelpo eräpäivä \"") + epakelpo->first
                                  + QStringLiteral("\" rivillä, jonka reskontratunniste = ") + epakelpo->second
                                  + QStringLiteral("\nKorjaa eräpäivä kaikkien reskontratapahtumien ikkunassa ja yritä "
                                                   "uudelleen."));
                    return;
                }
            }
            raportoi(329, Moduuli, "NaytaEraantyneetLaskut", OsoitinPalautetaan);
        });
}

void UudistaNakyvatTiedot(const QString& kohde)
{
    suojattu(335, Moduuli, "UudistaNakyvatTiedot", OsoitinPalautetaan, [&] {
        // Without the main window no ledger window is open (a routine run on
        // its own).
        if (!forms::MdiForm::current())
            return;
        forms::setMousePointer(forms::vbHourglass);
        const AktiivinenIkkuna aktiivinen = MuistaAktiivinen();
        // A past date's snapshot is closed, not read again.
        if (forms::Form* perPvm = forms::findForm(QStringLiteral("frmAvoimetPerPvm")))
            forms::Unload(perPvm);
        const bool kaikki = kohde == QLatin1String("Kaikki");
        const QStringList uudistetut =
            UudistaAvoimetIkkunat(kaikki ? QStringList{QStringLiteral("frmKaikki")} : QStringList());
        // The ledger's home is always there after a change.
        if (!uudistetut.contains(QStringLiteral("frmAvoimetLaskut")))
            NaytaAvoimetLaskutNyt();
        if (kaikki)
            UudistaKaikkiTapahtumat();
        else if (kohde == QStringLiteral("Erääntyneet") && !uudistetut.contains(QStringLiteral("frmEraantyneetLaskut")))
            NaytaEraantyneetLaskut();
        else if (kohde == QStringLiteral("Myöhässä maksetut")
                 && !uudistetut.contains(QStringLiteral("frmMyohassaMaksetut")))
            NaytaMyohassaMaksetut();
        PalautaAktiiviseksi(aktiivinen);
        forms::setMousePointer(forms::vbDefault);
    });
}

namespace {

// The condition that finds the hit in a quick card file on any table: every
// column of KortistoRs equal to the hit's value.
QString osumanEhto(const jet::Recordset& osuma)
{
    QString ehto;
    const jet::Fields kentat = KortistoRs.Fields();
    for (int i = 0; i < kentat.Count(); ++i) {
        const QString c = kentat.Item(i).Name();
        const QString nimi = u'[' + c + u']';
        const vb::Variant arvo = osuma.Fields().Item(c).Value();
        if (arvo.isNull()) {
            ehto += QStringLiteral("ISNULL(") + nimi + QStringLiteral(") AND ");
            continue;
        }
        const QString teksti = vb::CStr(arvo);
        switch (kentat.Item(i).Type()) {
        case jet::dbDouble:
            ehto += nimi + QStringLiteral(" = ") + fe_yleisValString(teksti);
            break;
        case jet::dbText:
        case jet::dbMemo:
            ehto += nimi + QStringLiteral(" = ") + jet::sql::quoteText(teksti);
            break;
        case jet::dbDate:
            ehto += QStringLiteral("CDate(") + nimi + QStringLiteral(") = DateValue(") + jet::sql::quoteText(teksti) + u')';
            break;
        case jet::dbBoolean:
            ehto += nimi + QStringLiteral(" = ") + (arvo.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        default:
            // The other number types, written as SQL reads numbers.
            ehto += nimi + QStringLiteral(" = ") + fe_yleisValString(teksti);
            break;
        }
        ehto += QStringLiteral(" AND ");
    }
    ehto.chop(5);
    return ehto;
}

// The hit list goes: its column widths saved under the context's key (in
// the company folder, the program's current folder), the window unloaded.
void suljeHakutulos(const QString& avain)
{
    forms::Form* lista = forms::findForm(QStringLiteral("frmKoHakutulos"));
    if (!lista)
        return;
    if (!avain.isEmpty())
        se_TallennaGridLeveydet(*lista, YritysKansio + avain);
    forms::Unload(lista);
}

} // namespace

void SiirryHakutulokseen(const jet::Recordset& osuma)
{
    Peruttu = 0;
    const auto osumanArvo = [&](const char* kentta) {
        return jet::sql::quoteText(vb::CStr(osuma.Fields().Item(QString::fromUtf8(kentta)).Value()));
    };
    const bool kortisto = Tyovaihe == QLatin1String("ak") || Tyovaihe == QLatin1String("tk")
                          || Tyovaihe == QLatin1String("pk");
    if (kortisto && KortistoLahdetaulu != QLatin1String("Asiakkaat") && KortistoLahdetaulu != QLatin1String("Tuotteet")) {
        KortistoRs.FindFirst(osumanEhto(osuma));
        suljeHakutulos(QString());
        return;
    }
    const QString& k = HakuKonteksti;
    QString avain;
    QString ehto;
    if (k == QLatin1String("asiakas")) {
        avain = QStringLiteral("haersav");
        ehto = QStringLiteral("Numero = ") + osumanArvo("numero");
    } else if (k == QLatin1String("tuote")) {
        avain = QStringLiteral("haersav");
        ehto = QStringLiteral("Tuotenumero = ") + osumanArvo("tuotenumero");
    } else if (k == QLatin1String("avoimet laskut")) {
        avain = QStringLiteral("haersav");
        ehto = QStringLiteral("zReskontratunniste = ") + osumanArvo("zReskontratunniste");
    } else if (k == QLatin1String("rsKaikki") || k == QLatin1String("rsaskaik")) {
        avain = k.toLower();
        ehto = QStringLiteral("Reskontratunniste = ") + osumanArvo("Reskontratunniste");
    } else if (k == QLatin1String("kirjaa suoritus") || k == QLatin1String("kirjaa suoritus+")) {
        avain = k == QLatin1String("kirjaa suoritus") ? QStringLiteral("rssuorh") : QStringLiteral("rssuorv");
        const QString tunniste = vb::CStr(osuma.Fields().Item(k == QLatin1String("kirjaa suoritus")
                                                                  ? QStringLiteral("zReskontratunniste")
                                                                  : QStringLiteral("reskontratunniste"))
                                              .Value());
        suljeHakutulos(avain);
        if (forms::Form* sarja = forms::findForm(QStringLiteral("frmSeuraavaKirjattava")))
            forms::Unload(sarja);
        KirjaaHakutuloksenSuoritus(tunniste);
        return;
    } else if (k == QLatin1String("laskutus")) {
        // The invoiced list has no ledger identifier: the hit by all its values.
        avain = k;
        ehto = osumanEhto(osuma);
    } else if (!k.isEmpty() && k.size() <= 8) {
        // rsavopp, rsmyoma, rserla and the windows' other search words.
        avain = k;
        ehto = QStringLiteral("zReskontratunniste = ") + osumanArvo("zReskontratunniste");
    } else {
        suljeHakutulos(QString());
        return;
    }
    suljeHakutulos(avain);
    KortistoRs.FindFirst(ehto);
}

void se_KytkeReskontranakymat()
{
    NaytaAvoimetLaskut.aseta(&NaytaAvoimetLaskutNyt);
    KirjaaHakutuloksenSuoritus.aseta(&KirjaaSuoritus);
}

} // namespace kolvek
