#include "payments/run/ktlajo.h"

#include "ledger/views/rsnayta.h"
#include "payments/booking/ktlkirjaus.h"
#include "payments/matching/ktlkohdistus.h"
#include "payments/proposal/ktlehdotus.h"
#include "payments/reader/ktltiedosto.h"
#include "payments/reports/ktlraportti.h"
#include "payments/run/frmKTLpap.h"
#include "payments/run/frmKTLpoisto.h"
#include "payments/run/frmKTLtiedosto.h"
#include "payments/run/frmValitsePankki.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "shared/database/tyokannanpaikka.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/system/tyolukko.h"

#include <functional>
#include <memory>

namespace kolvek {

namespace {

const char* const Moduuli = "RsKTL";

// What a run writes and removes at a fixed name of the company folder
// beside its work database: the reports' databases and the text reports.
const QStringList Raporttikannat{QStringLiteral("ktltulo1.tmp"), QStringLiteral("ktltulo2.tmp"),
                                 QStringLiteral("ktltulo3.tmp")};
const QStringList Raportit{QStringLiteral("ktlrapo.txt"), QStringLiteral("ktlrapo2.txt"),
                           QStringLiteral("ktlrapo3.txt")};

QStringList yrityksen(const QStringList& nimet)
{
    QStringList polut;
    for (const QString& nimi : nimet)
        polut << YritysKansio + nimi;
    return polut;
}

// Another user's file among them that this user may not write is told
// before anything is read or booked: after the booking it could neither
// be written nor taken away.
bool tiedostotKirjoitettavissa()
{
    for (const QString& polku : QStringList{fe_KTLapuDBpolku()} + yrityksen(Raporttikannat) + yrityksen(Raportit)) {
        if (const QString esto = fe_ToisenKayttajanEsto(polku); !esto.isEmpty()) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(esto + QStringLiteral("\n\nViitesuorituksia ei kirjattu."), forms::vbExclamation,
                          QStringLiteral("KTL-kirjaus"));
            return false;
        }
    }
    return true;
}

// The main window's common dialog; one of our own without a main window.
void kysyTiedostolla(const std::function<void(forms::CommonDialog&)>& tehtava)
{
    if (forms::MdiForm* paa = forms::MdiForm::instance()) {
        if (forms::Control* c = paa->control(QStringLiteral("CommonDialog1"))) {
            tehtava(*c->as<forms::CommonDialog>());
            return;
        }
    }
    forms::CommonDialog varalla(nullptr, QStringLiteral("CommonDialog1"));
    tehtava(varalla);
}

bool erottimeen(const QString& polku)
{
    return polku.endsWith(QLatin1Char('\\')) || polku.endsWith(QLatin1Char('/'));
}

void naytaTiedosto(const QString& otsikko)
{
    Peruttu = -1;
    suojattu(0, Moduuli, otsikko.startsWith(QLatin1String("Alk")) ? "NaytaLuettuKTL" : "NaytaKirjausvalmisKTL",
             OsoitinPalautetaan, [&] {
                 frmKTLtiedosto& f = forms::get<frmKTLtiedosto>();
                 f.setCaption(otsikko + KTLtiedosto);
                 forms::setMousePointer(forms::vbDefault);
                 f.Show(forms::vbModal);
             });
}

QString rahana(double summa)
{
    return vb::Format(vb::Variant(summa), QStringLiteral("### ### ##0.00")).trimmed();
}

// Steps 4 to 9 on the payments read: false when the run skips to the
// clean-up.
bool kasitteleLuetut()
{
    // Payments an earlier run booked are taken out before anything is shown.
    const std::optional<KTLjoKirjatut> jo = PoistaJoKirjatutKTL();
    if (!jo)
        return false;
    if (jo->kpl > 0) {
        forms::setMousePointer(forms::vbDefault);
        if (jo->jaljella == 0) {
            forms::MsgBox(QStringLiteral("Tiedosto ") + KTLtiedosto + QStringLiteral(" on jo kirjattu reskontraan: sen ") +
                              QString::number(jo->kpl) + QStringLiteral(" suoritusta, yhteensä ") + rahana(jo->summa) +
                              QStringLiteral(", on kirjattu aiemmin.\nMitään ei kirjata."),
                          forms::vbInformation, QStringLiteral("KTL-tiedosto on jo kirjattu"));
            return false;
        }
        forms::MsgBox(QStringLiteral("Tiedoston ") + KTLtiedosto + QStringLiteral(" suorituksista ") +
                          QString::number(jo->kpl) + QStringLiteral(" kpl, yhteensä ") + rahana(jo->summa) +
                          QStringLiteral(", on kirjattu reskontraan jo aiemmin.\nNe jätetään pois tästä kirjauksesta."),
                      forms::vbInformation, QStringLiteral("Osa suorituksista on jo kirjattu"));
    }
    NaytaLuettuKTL();
    if (Peruttu == -1)
        return false;
    forms::setMousePointer(forms::vbHourglass);
    if (!OikaiseKTLtiedot())
        return false;
    NaytaKirjausvalmisKTL();
    if (Peruttu == -1)
        return false;
    forms::setMousePointer(forms::vbHourglass);
    const bool asiakaskohtainen = fe_KTLvalinta(&frmKTLpap::chkAsnoOnViiteno);
    if (!(asiakaskohtainen ? PaivitaKTLapuAsiakaskohtainenViitenumero() : PaivitaKTLapu()))
        return false;
    NaytaKTLehdotus();
    if (Peruttu == -1)
        return false;
    forms::setMousePointer(forms::vbHourglass);
    if (!(asiakaskohtainen ? KirjaaKTLreskontraanAsiakaskohtainenViite() : KirjaaKTLreskontraan()))
        return false;
    // The old reports go only when the new booking stands.
    TuhoaKTLraportit();
    TulostaKTLraportti();
    UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
    return true;
}

// Steps 3 to 9: false when the file was not read (refused as damaged, no
// payment in it, or a failure before reading), so there is nothing to
// dispose of.
bool kasitteleTiedosto()
{
    forms::setMousePointer(forms::vbHourglass);
    if (!LuoKTLapuDB() || !PoimiKTLtiedot(KTLvalittuPolku))
        return false;
    kasitteleLuetut();
    return true;
}

} // namespace

void AjaKTLnkirjausNyt()
{
    suojattu(0, Moduuli, "AjaKTLnkirjaus", OsoitinPalautetaan, [] {
        // The run's work files lie in the shared company folder: one run at
        // a time, from the bank's choice to the processed file's disposal.
        const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(fe_KTLapuDBpolku());
        if (!lukko) {
            forms::MsgBox(QStringLiteral("Viitesuoritusten käsittely on jo käynnissä toisella työasemalla."),
                          forms::vbExclamation, QStringLiteral("KTL-kirjaus"));
            return;
        }
        if (!tiedostotKirjoitettavissa())
            return;
        Peruttu = -1;
        forms::get<frmValitsePankki>().Show(forms::vbModal);
        if (Peruttu == -1)
            return;
        KysyKTLtiedosto();
        if (KTLvalittuPolku.isEmpty())
            return;
        const bool luettu = kasitteleTiedosto();
        TuhoaKTLapuDBt();
        forms::setMousePointer(forms::vbDefault);
        if (luettu)
            forms::get<frmKTLpoisto>().Show(forms::vbModal);
    });
}

void KysyKTLtiedosto()
{
    // No path of an earlier run survives a failed dialog.
    KTLtiedosto.clear();
    KTLvalittuPolku.clear();
    suojattu(0, Moduuli, "KysyKTLtiedosto", OsoitinPalautetaan, [] {
        kysyTiedostolla([](forms::CommonDialog& d) {
            const QString p = KTLoletuspolku;
            const bool kuvio = p.contains(QLatin1Char('*')) || p.contains(QLatin1Char('?'));
            const QString kaikki = QStringLiteral("kaikki tiedostot (*.*)|*.*||");
            if (!kuvio && erottimeen(p)) {
                d.InitDir = p.chopped(1);
                d.FileName.clear();
                d.Filter = kaikki;
            } else {
                d.InitDir = fe_PolunHakemistoOsa(p).chopped(1);
                const QString nimi = fe_PolunNimiOsa(p);
                d.FileName = nimi;
                d.Filter = kuvio ? QStringLiteral("Ktl-tiedostot(") + nimi + QStringLiteral(")|") + nimi +
                                       QLatin1Char('|') + kaikki
                                 : kaikki;
            }
            d.FilterIndex = 1;
            d.DefaultExt = QStringLiteral("ktl");
            d.DialogTitle = QStringLiteral("Valitse KTL-tiedosto");
            d.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
            d.CancelError = true;
            if (sietaen({forms::cdlCancel}, [&] { d.ShowOpen(); }) != 0)
                return;
            KTLvalittuPolku = d.FileName;
            KTLtiedosto = d.FileName.toLower();
        });
    });
}

void NaytaLuettuKTL()
{
    naytaTiedosto(QStringLiteral("Alkuperäinen KTL - "));
}

void NaytaKirjausvalmisKTL()
{
    naytaTiedosto(QStringLiteral("Kirjausvalmis KTL - "));
}

void TuhoaKTLraportit()
{
    suojattu(0, Moduuli, "TuhoaKTLraportit", OsoitinPalautetaan, [] {
        for (const QString& polku : yrityksen(Raportit))
            TuhoaTiedosto(polku);
    });
}

void TuhoaKTLapuDBt()
{
    suojattu(0, Moduuli, "TuhoaKTLapuDBt", OsoitinPalautetaan, [] {
        for (const QString& polku : yrityksen(Raporttikannat))
            TuhoaTiedosto(polku);
        if (!KTLtuplaDB.isEmpty()) {
            TuhoaTiedosto(KTLtuplaDB);
            KTLtuplaDB.clear();
        }
    });
}

void TuhoaTiedosto(const QString& polku)
{
    suojattu(0, Moduuli, "TuhoaTiedosto", OsoitinPalautetaan, [&] {
        // Another user's stays theirs, emptied where it is a report.
        if (!polku.isEmpty() && !fe_ToisenKayttajanTyhjennetty(polku) && vb::fileExists(polku))
            vb::Kill(polku);
    });
}

void NaytaKTLpapNyt()
{
    suojattu(0, Moduuli, "NaytaKTLpap", OsoitinPalautetaan, [] { forms::get<frmKTLpap>().Show(forms::vbModal); });
}

void se_KytkeKTL()
{
    AjaKTLnkirjaus.aseta(&AjaKTLnkirjausNyt);
    NaytaKTLpap.aseta(&NaytaKTLpapNyt);
}

} // namespace kolvek
