#include "printouts/batch/eraajotulostus.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/oldinvoices/vanhalasku.h"
#include "invoicing/options/frmEraAjo.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennusesteet.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "printouts/documents/laskuntulostus.h"
#include "printouts/documents/lomakesovitus.h"
#include "shared/database/asiakirjatunnisteet.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/pdfilmoitus.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"
#include "shell/settings/perustiedot.h"

#include <optional>

namespace kolvek {

namespace {

const char* const Ikkuna = "frmLasku";
const char* const Rutiini = "mnuTiedostoTulostaEraAjona_Click";

enum class Finvoice { Kaikki, EiVerkkolaskuja, VainVerkkolaskut };

struct Valinnat {
    int eka = 0;
    double vika = 0;
    Finvoice finvoice = Finvoice::Kaikki;
};

// The dialog opened afresh, without its separate-jobs box: this run prints
// one job unless the template's "@VAIHTO" joins invoices. Nothing when
// cancelled.
std::optional<Valinnat> kysy()
{
    if (forms::Form* vanha = forms::findForm(QStringLiteral("frmEraAjo")))
        forms::Unload(vanha);
    frmEraAjo& d = forms::get<frmEraAjo>();
    d.chkErillisina->setVisible(false);
    Peruttu = -1; // closed from its frame: as cancelled
    d.Show(forms::vbModal);
    if (Peruttu != 0)
        return std::nullopt;
    Valinnat v;
    v.eka = vb::CLng(fe_yleisval(d.txtEkaLsno->text()));
    v.vika = fe_yleisval(d.txtVikaLsno->text());
    if (d.opteiverkkolaskut->value())
        v.finvoice = Finvoice::EiVerkkolaskuja;
    else if (d.optVerkkolaskut->value())
        v.finvoice = Finvoice::VainVerkkolaskut;
    return v;
}

// A customer whose first "+" part of Koodirivi, trimmed, is not empty gets
// Finvoice e-invoices.
bool onkoFinvoiceAsiakas(const QString& koodirivi)
{
    return !vb::Trim(fe_Kentta(koodirivi, 1, QStringLiteral("+"))).isEmpty();
}

// Whether the invoice in the window is printed under the Finvoice choice.
bool tulostetaanko(Finvoice valinta, jet::Recordset& asiakkaat)
{
    if (valinta == Finvoice::Kaikki)
        return true;
    // The number comes from a stored header: a value, quoted as one.
    asiakkaat.FindFirst(QStringLiteral("Numero = ") + jet::sql::quoteText(forms::get<frmLasku>().txtAsno->text()));
    const bool verkkolasku =
        !asiakkaat.NoMatch() && onkoFinvoiceAsiakas(asiakkaat(QStringLiteral("Koodirivi")).Value().toStringOr());
    return valinta == Finvoice::EiVerkkolaskuja ? !verkkolasku : verkkolasku;
}

// Where the run stands: the last invoice loaded into the window and the
// last one printed.
struct Ajo {
    Valinnat valinnat;
    QString ladattu;
    QString tulostettu;
    EraAjonOhitettavat ohitettavat;
};

void lataa(Ajo& ajo, const QString& tunniste)
{
    ajo.ladattu = tunniste;
    PohjaksiVanhaLasku(tunniste, 0, Silmukassa);
}

void aja(Ajo& ajo)
{
    const Valinnat& v = ajo.valinnat;
    if (!AloitaEraAjo())
        return;

    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    jet::Recordset otsikot =
        kanta.OpenRecordset(QStringLiteral("select * from Laskuotsikot ORDER BY Laskunnumero"), jet::dbOpenSnapshot);
    jet::Database kortisto;
    jet::Recordset asiakkaat;
    if (v.finvoice != Finvoice::Kaikki) {
        kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
        asiakkaat = kortisto.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
    }

    const QString ehto = fe_EraAjonEhto(v.eka, v.vika);
    ajo.ohitettavat = fe_EraAjonOhitettavat(kanta, v.eka, v.vika);
    AvaaEraAjonJoukot(ehto);

    // In the text order of the numbers: 100 before 99.
    for (otsikot.FindFirst(ehto); !otsikot.NoMatch(); otsikot.FindNext(ehto)) {
        const QString tunniste = otsikot(QStringLiteral("Laskuntunniste")).Value().toStringOr();
        if (ajo.ohitettavat.jaetut.contains(tunniste))
            continue;
        lataa(ajo, tunniste);
        if (!tulostetaanko(v.finvoice, asiakkaat))
            continue;
        if (!fe_EraAjonLaskuRajoissa(ajo.ohitettavat, otsikot(QStringLiteral("Laskunnumero")).Value().toStringOr()))
            continue;
        TulostaLaskuNyt(Silmukassa);
        ajo.tulostettu = ajo.ladattu;
        TulostinValittu = -1;
    }
}

// The job that "@VAIHTO" left open is closed with the invoice printed on
// it last in the window, so that the barcode drawn at its end is that
// invoice's, not one the Finvoice choice passed over or the run stopped at.
// A job the closing call cannot reach is ended here all the same, so that
// no later print adds to it.
void suljeAvoinTyo(Ajo& ajo)
{
    const auto lopuksi = [] {
        Tulostus.EraAjonMerkki.clear();
        printer::PrinterObject& p = printer::Printer();
        if (p.jobOpen()) {
            if (p.jobHasOutput())
                p.EndDoc();
            else
                p.KillDoc();
        }
    };
    if (Tulostus.EraAjonMerkki == QLatin1String("1234")) {
        siivoten(
            [&] {
                if (!ajo.tulostettu.isEmpty() && ajo.ladattu != ajo.tulostettu)
                    lataa(ajo, ajo.tulostettu);
                Tulostus.EraAjonMerkki = QStringLiteral("1235");
                TulostaLaskuNyt(Silmukassa);
            },
            lopuksi);
    }
    lopuksi();
}

// On every way out once the run has begun: a flag left set would make
// every later print of the window skip its question and save nothing.
void lopeta(Ajo& ajo)
{
    suojattu(4054, Ikkuna, Rutiini, OsoitinPalautetaan, [&] { suljeAvoinTyo(ajo); });
    PalautaEraAjonLiput();
}

} // namespace

bool AloitaEraAjo()
{
    EraAjoKaynnissa = -1;
    const std::optional<QString> reskontratunniste = VapaaReskontratunniste();
    if (!reskontratunniste)
        return false; // reported by the search
    EraAjonReskontratunniste = *reskontratunniste;
    const std::optional<QString> laskuntunniste = VapaaLaskuntunniste();
    if (!laskuntunniste)
        return false;
    EraAjonLaskuntunniste = *laskuntunniste;
    forms::setMousePointer(forms::vbHourglass);
    return true;
}

namespace {

// The invoices of the range, whatever their identifiers.
QString valinEhto(double eka, double vika)
{
    // Receipts never. The numbers go into the criterion with a decimal
    // point whatever the regional settings.
    return QStringLiteral("Right$([Laskunnumero],1) <> 'K' AND (Val([Laskunnumero]) BETWEEN ") +
           vb::Str(eka).trimmed() + QStringLiteral(" AND ") + vb::Str(vika).trimmed() + u')';
}

} // namespace

QString fe_EraAjonEhto(double eka, double vika)
{
    return valinEhto(eka, vika) + QStringLiteral(" AND ") +
           fe_TunnisteenMuotoEhto(QStringLiteral("[Laskuntunniste]"), Tunnistelaji::Lasku);
}

EraAjonOhitettavat fe_EraAjonOhitettavat(jet::Database& kanta, double eka, double vika)
{
    EraAjonOhitettavat tulos;
    tulos.jaetut = fe_JaetutTunnisteet(kanta, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskuntunniste"),
                                       fe_EraAjonEhto(eka, vika));
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT Laskunnumero, Laskuntunniste FROM Laskuotsikot WHERE ") +
                                                valinEhto(eka, vika) + QStringLiteral(" ORDER BY Laskunnumero"),
                                            jet::dbOpenSnapshot, jet::dbForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant tunniste = rs(1).Value();
        if (!fe_TunnisteenMuotoKelpaa(tunniste, Tunnistelaji::Lasku) || tulos.jaetut.contains(vb::CStr(tunniste)))
            tulos.numerot << rs(0).Value().toStringOr();
    }
    rs.Close();
    return tulos;
}

bool fe_EraAjonLaskuRajoissa(EraAjonOhitettavat& ohitettavat, const QString& laskunnumero)
{
    TulostettavaAlvErittely();
    if (fe_TallennettavatRajoissa(true))
        return true;
    ohitettavat.rajojenYli << laskunnumero.trimmed();
    return false;
}

void fe_KerroOhitetut(const EraAjonOhitettavat& ohitettavat, const QString& teko)
{
    if (!ohitettavat.numerot.isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(fe_OhitetutLaskutViesti(ohitettavat.numerot, teko));
    }
    if (!ohitettavat.rajojenYli.isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(fe_LiianSuuriRivinLukuTeksti() + QStringLiteral("\nNäitä laskuja ei ") + teko
                          + QStringLiteral(": ") + ohitettavat.rajojenYli.join(QStringLiteral(", ")) + u'.',
                      forms::vbExclamation);
    }
}

void AvaaEraAjonJoukot(const QString& ehto)
{
    // The loads find each document in these sets one by one, so they
    // hold the documents of the range only, however large the database.
    const QString valilla = QStringLiteral(" WHERE Laskuntunniste IN (SELECT Laskuntunniste FROM Laskuotsikot WHERE ") +
                            ehto + QLatin1Char(')');
    EraAjonTietokanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    EraAjonLaskuotsikot = EraAjonTietokanta.OpenRecordset(
        QStringLiteral("SELECT * FROM Laskuotsikot WHERE ") + ehto, jet::dbOpenSnapshot);
    EraAjonReskontra =
        EraAjonTietokanta.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra") + valilla, jet::dbOpenSnapshot);
    EraAjonTuoterivit =
        EraAjonTietokanta.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit") + valilla, jet::dbOpenSnapshot);
    TallennetunTulostus = -1;
}

void PalautaEraAjonLiput()
{
    TulostinValittu = 0;
    TallennetunTulostus = 0;
    EraAjoKaynnissa = 0;
    EraAjonLaskuntunniste = VapaaLaskuntunniste(Silmukanlopetus).value_or(QString());
    forms::setMousePointer(forms::vbDefault);
}

void mnuTiedostoTulostaEraAjona_Click()
{
    // Each invoice is a job of its own: the run goes on to the next without
    // a box after each file.
    PdfKooste pdf;
    std::optional<Ajo> ajo;
    suojattu(4054, Ikkuna, Rutiini, OsoitinPalautetaan, [&] {
        if (!fe_PerustiedotLuettavissa(QStringLiteral("Laskuja ei tulostettu")))
            return;
        const std::optional<Valinnat> v = kysy();
        if (!v)
            return;
        // The run loads stored invoices into the window over what it holds.
        if (!fe_AsiakirjanSaaKorvata())
            return;
        ajo = Ajo{*v, {}, {}, {}};
        aja(*ajo);
        suljeAvoinTyo(*ajo);
    });
    if (ajo)
        lopeta(*ajo);
    // Also after an error: what was written is told, and what was passed over.
    pdf.kerro();
    if (ajo)
        fe_KerroOhitetut(ajo->ohitettavat);
}

void se_KytkeEraAjotulostus()
{
    TulostaEraAjona.aseta(&mnuTiedostoTulostaEraAjona_Click);
}

} // namespace kolvek
