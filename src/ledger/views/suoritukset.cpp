#include "ledger/views/suoritukset.h"

#include "ledger/dialogs/frmSuorJakso.h"
#include "ledger/model/tulostaulut.h"
#include "ledger/views/avoimetikkunat.h"
#include "ledger/views/frmSuoritukset.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"

#include <optional>

namespace kolvek {

namespace {

const char* const Moduuli = "RsNayta";
const QString Taulu = QStringLiteral("Suoritukset");
const QString Summamuoto = QStringLiteral("### ### ##0.00");

// The payment date inside the period, both ends included; a date that is
// no date (or Null) gives False before CDate sees it, as the rows without
// a valid payment date are dropped before the period is applied.
const QString JaksollaEhto =
    QStringLiteral(" AND IIf(ISDATE([Viimeisin suorituspäivä]), CDate([Viimeisin suorituspäivä]) "
                   "BETWEEN DateValue(?) AND DateValue(?), False)");
const QString TiliEhto = QStringLiteral(" AND Pankkitili = ?");

// Unloads the window with its result database closed, so the file can go.
void suljeIkkuna()
{
    forms::Form* ikkuna = forms::findForm(QStringLiteral("frmSuoritukset"));
    if (!ikkuna)
        return;
    forms::DataControl* data = static_cast<frmSuoritukset*>(ikkuna)->datSuoritukset;
    jet::Database kanta = data->Database();
    data->setRecordSource(QString());
    data->setRecordset(jet::Recordset());
    if (kanta)
        kanta.Close();
    forms::Unload(ikkuna);
}

// The advances: the money held is minus what is open.
QString ennakoidenTaytto()
{
    QString taytto = TulostaulunTaytto(Tulosasettelu::Suoritukset, Taulu, ReskontraTietokanta);
    taytto.replace(QStringLiteral("[Viimeisin suoritus mk]"), QStringLiteral("-1*[Avoinna mk]"));
    return taytto;
}

void naytaSuoritukset(const QString& alku, const QString& loppu, const QString* tili)
{
    int vaihe = 0;
    kasitellen(
        [&] {
            vaihe = 1;
            forms::setMousePointer(forms::vbHourglass);
            const QString polku = TilapaisKansio + QStringLiteral("rssudb.tmp");
            if (fe_OnkoTiedosto(polku)) {
                suljeIkkuna();
                vb::Kill(polku);
            }
            jet::Database kanta = jet::CreateDatabase(polku, JetKieliasetus);
            LuoTulostaulu(kanta, Tulosasettelu::Suoritukset, Taulu);

            // Steps 2 to 5 in two statements: the period and the valid
            // payment date are tested on the way in, so that a whole
            // history of payments is never copied only to be deleted.
            // Every typed value goes in as a parameter.
            QList<vb::Variant> arvot{alku, loppu};
            if (tili)
                arvot << *tili;
            vaihe = 2;
            kanta.Execute(TulostaulunTaytto(Tulosasettelu::Suoritukset, Taulu, ReskontraTietokanta)
                              + QStringLiteral("WHERE (Tila = '4' OR Tila = '3' OR Tila = '2')") + JaksollaEhto
                              + (tili ? TiliEhto : QString()),
                          arvot);
            vaihe = 3;
            kanta.Execute(ennakoidenTaytto() + QStringLiteral("WHERE (Tila = '7' AND NOT ISNULL([Laskutettu mk]))")
                              + JaksollaEhto + (tili ? TiliEhto : QString()),
                          arvot);

            vaihe = 6;
            frmSuoritukset& ikkuna = forms::get<frmSuoritukset>();
            ikkuna.setCaption(QStringLiteral("Suoritukset ") + alku + QStringLiteral(" - ") + loppu
                              + (tili ? QStringLiteral(" tilille ") + *tili : QString()));
            vaihe = 7;
            ikkuna.datSuoritukset->setDatabaseName(polku);
            ikkuna.datSuoritukset->setRecordSource(Taulu);
            ikkuna.datSuoritukset->Refresh();
            vaihe = 8;
            jet::Recordset summat = kanta.OpenRecordset(
                QStringLiteral("SELECT Sum([zMaksettu mk]), Sum([zSuoritusta mk]), Sum([zYlikorkoa mk]), "
                               "Sum([zKassa-alea mk]) FROM [Suoritukset]"),
                jet::dbOpenSnapshot);
            if (!summat.Eof()) {
                forms::Panel* paneelit[] = {ikkuna.pnlMaksettu, ikkuna.pnlSuoritusta, ikkuna.pnlYlikorkoa,
                                            ikkuna.pnlKassaAlea};
                for (int i = 0; i < 4; ++i)
                    paneelit[i]->setCaption(vb::Format(summat.Fields().Item(i).Value(), Summamuoto));
            }
            summat.Close();
            kanta.Close();
            vaihe = 9;
            ikkuna.Show();
            const std::optional<QString> tilille = tili ? std::optional<QString>(*tili) : std::nullopt;
            MuistaAvoinIkkuna(ikkuna, [alku, loppu, tilille] {
                naytaSuoritukset(alku, loppu, tilille ? &*tilille : nullptr);
            });
            forms::setMousePointer(forms::vbDefault);
        },
        [&] {
            // A window that was not shown is not left half built.
            nielaise("the report below says what failed", [] {
                forms::Form* ikkuna = forms::findForm(QStringLiteral("frmSuoritukset"));
                if (ikkuna && !ikkuna->visible())
                    suljeIkkuna();
            });
            raportoi(327, Moduuli, QStringLiteral("NaytaSuoritukset, rivi:") + QString::number(vaihe),
                     OsoitinPalautetaan);
        });
}

} // namespace

void NaytaSuoritukset(const QString& alku, const QString& loppu)
{
    naytaSuoritukset(alku, loppu, nullptr);
}

void NaytaSuorituksetTileittainNyt(const QString& alku, const QString& loppu, const QString& tili)
{
    naytaSuoritukset(alku, loppu, &tili);
}

QString SuorituksetOtsikkoNyt()
{
    forms::Form* ikkuna = forms::findForm(QStringLiteral("frmSuoritukset"));
    return ikkuna ? ikkuna->caption() : QString();
}

void se_KytkeSuoritusnakymat()
{
    NaytaSuorJakso.aseta(&NaytaSuorJaksoNyt);
    NaytaSuorituksetTileittain.aseta(&NaytaSuorituksetTileittainNyt);
    SuorituksetOtsikko.aseta(&SuorituksetOtsikkoNyt);
}

} // namespace kolvek
