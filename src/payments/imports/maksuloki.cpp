#include "payments/imports/maksuloki.h"

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/payments/frmKirjaaSuoritus.h"
#include "ledger/payments/suorituksenkirjaus.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "shared/database/tyokannanpaikka.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"
#include "shared/values/pyoristys.h"


namespace kolvek {

namespace {

const char* const Moduuli = "frmAvoimetLaskut";
const char* const Rutiini = "mnuTiedostoTuoMaksuloki_Click";

enum class Tulos { Kirjattu, EiAvoinna, EriSumma, Epaonnistui };

// Date, two blanks, time.
QString hetki()
{
    return vb::CStr(vb::Variant::fromDate(vb::Date())) + QStringLiteral("  ")
           + vb::CStr(vb::Variant::fromDate(vb::Time()));
}

// Amounts compare to the cent: the journal's and the ledger's doubles need
// not be the same double. A paid amount that is no number matches nothing.
bool samaSumma(const vb::Variant& avoinna, const vb::Variant& summa)
{
    if (avoinna.isNull() || summa.isNull() || !summa.isNumeric())
        return false;
    return KaksDes(avoinna.toDouble()) == KaksDes(summa.toDouble());
}

// One full payment of the ledger row. The row is read again inside the
// transaction, so that a row another workstation paid or changed after the
// list was built is not booked on the list's word; the save nests in the
// same transaction and takes its voucher under the counter file's lock.
Tulos kirjaa(const QString& tunniste, const vb::Variant& summa, const QString& paiva)
{
    return kasitellen(
        [&] {
            jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
            jet::Transaction tapahtuma(kanta);
            jet::Recordset rivi =
                kanta.OpenRecordset(QStringLiteral("SELECT Tila, [Avoinna mk] FROM Reskontra WHERE Reskontratunniste = ?"),
                                    {tunniste}, jet::dbOpenSnapshot);
            if (rivi.Eof())
                return Tulos::EiAvoinna;
            const QString tila = rivi(0).Value().toStringOr();
            if (tila != QLatin1String("1") && tila != QLatin1String("2"))
                return Tulos::EiAvoinna;
            if (!samaSumma(rivi(1).Value(), summa))
                return Tulos::EriSumma;
            rivi.Close();

            frmKirjaaSuoritus& f = forms::get<frmKirjaaSuoritus>();
            f.datKirjattava->setDatabaseName(ReskontraTietokanta);
            f.datKirjattava->setRecordSource(QStringLiteral("SELECT * FROM Reskontra WHERE Reskontratunniste = ")
                                             + jet::sql::quoteText(tunniste));
            f.datKirjattava->Refresh();
            // The window's own proposals; a failure there is reported and
            // would leave the last payment's fields.
            vb::Err().Clear();
            AvaaSuoritusikkuna();
            if (vb::Err().Number != 0)
                return Tulos::Epaonnistui;
            // "Kirjaa &suoritus..." forgets the remembered date first.
            f.txtMaksupaiva->setText(paiva);
            if (!TallennaSuoritus())
                return Tulos::Epaonnistui;
            tapahtuma.Commit();
            return Tulos::Kirjattu;
        },
        [&] {
            raportoi(0, Moduuli, Rutiini, OsoitinEnnallaan);
            return Tulos::Epaonnistui;
        });
}

QString lokirivi(Tulos tulos, const QString& numero)
{
    const QString alku = QStringLiteral("Laskun no ") + numero;
    switch (tulos) {
    case Tulos::EiAvoinna:
        return alku + QStringLiteral(", ei löytynyt reskontrasta: ei kirjattu");
    case Tulos::EriSumma:
        return alku + QStringLiteral(", summa ei täsmännyt: ei kirjattu");
    case Tulos::Epaonnistui:
        return alku + QStringLiteral(", kirjaus epäonnistui: ei kirjattu");
    case Tulos::Kirjattu:
        break;
    }
    return {};
}

} // namespace

QString MaksulokinKirjanpito()
{
    return YritysKansio + QStringLiteral("kirjanpito.zam");
}

QString MaksulokinRaportti()
{
    return YritysKansio + QStringLiteral("suorlog.txt");
}

void TuoMaksulokiNyt()
{
    suojattu(0, Moduuli, Rutiini, OsoitinPalautetaan, [] {
        auto* ikkuna = qobject_cast<frmAvoimetLaskut*>(forms::findForm(QStringLiteral("frmAvoimetLaskut")));
        if (!ikkuna)
            throw vb::Error(91, QStringLiteral("Avoimet laskut -ikkuna ei ole auki"));
        const QString paiva = Kasittelypaiva();
        if (!vb::IsDate(paiva)) {
            forms::MsgBox(QStringLiteral("Reskontran käsittelypäivä ei ole päivämäärä: suorituksia ei kirjattu."));
            return;
        }
        // The log is the run's from start to end; two runs in one folder
        // would write it over each other.
        const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(MaksulokinRaportti());
        if (!lukko) {
            forms::MsgBox(QStringLiteral("Suoritusten tuonti kirjanpidosta on jo käynnissä toisella työasemalla."),
                          forms::vbExclamation);
            return;
        }
        // Another user's log this user may not write: told before anything
        // is booked, never after.
        se_TarkistaTyokannanPaikka(MaksulokinRaportti());
        forms::setMousePointer(forms::vbHourglass);
        vb::TextFile loki(MaksulokinRaportti(), vb::TextFile::Output);
        loki.printLine(QStringLiteral("Raportti alkaa ") + hetki());

        jet::Database lahde = jet::OpenDatabase(MaksulokinKirjanpito(), false, true);
        jet::Recordset maksut =
            lahde.OpenRecordset(QStringLiteral("SELECT laskunnumero, summa FROM pvk10_koe"), jet::dbOpenSnapshot);
        jet::Recordset avoimet = ikkuna->datAvoimetLaskut->Recordset();
        const bool maksuikkunaLadattu = forms::findForm(QStringLiteral("frmKirjaaSuoritus")) != nullptr;
        int kirjattu = 0;
        for (; !maksut.Eof(); maksut.MoveNext()) {
            const QString numero = maksut(0).Value().toStringOr();
            const vb::Variant summa = maksut(1).Value();
            avoimet.FindFirst(QStringLiteral("zLaskunnumero = ") + jet::sql::quoteText(numero));
            Tulos tulos = Tulos::EiAvoinna;
            if (!avoimet.NoMatch()) {
                tulos = samaSumma(avoimet(QStringLiteral("zAvoinna mk")).Value(), summa)
                            ? kirjaa(avoimet(QStringLiteral("zReskontratunniste")).Value().toStringOr(), summa, paiva)
                            : Tulos::EriSumma;
            }
            forms::setMousePointer(forms::vbHourglass);
            if (tulos == Tulos::Kirjattu)
                ++kirjattu;
            else
                loki.printLine(lokirivi(tulos, numero));
        }
        maksut.Close();
        lahde.Close();
        loki.printLine(QStringLiteral("Raportti päättyy ") + hetki());
        loki.close();

        if (!maksuikkunaLadattu) {
            if (forms::Form* f = forms::findForm(QStringLiteral("frmKirjaaSuoritus")))
                forms::Unload(f);
        }
        // The rebuild loads the window anew: nothing of the old one is used after it.
        if (kirjattu > 0)
            UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
        forms::setMousePointer(forms::vbDefault);
    });
}

void se_KytkeMaksuloki()
{
    TuoMaksuloki.aseta(&TuoMaksulokiNyt);
}

} // namespace kolvek
