/*
 * Loads a stored order or delivery note into the entry window. The two public functions differ
 * only in the Laji they hand to lataa, which records the document as the source, fills the window
 * and the shared header arrays from its header row, then copies its rows into trividb.tmp and
 * shows the result. The global state set here is read again by the save, which decides from it
 * whether to offer deleting the source order and whether to write the last number used.
 */
#include "orders/opening/pohjaksi.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/tallennetusta.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/rows/tuoterivi.h"
#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

#include <optional>

namespace kolvek {

namespace {

// What separates an order from a note. The tables and captions go into the query and the window,
// moduuli and rutiini into the failure report, and tilaus picks which source identifier is set.
struct Laji {
    QString tyyppi;
    QString otsikot;
    QString rivit;
    QString numeronOtsikko;
    const char* moduuli;
    const char* rutiini;
    bool tilaus;
    // Ends in a space because the identifier is appended straight after it in the warning.
    QString omistaja;  // "Tilauksen "
};

QString q(const QString& arvo)
{
    return jet::sql::quoteText(arvo);
}

// Sets the value cell, column 1, of a header row; column 0 holds the caption. A row that is
// missing or has no second column is skipped silently, so a shorter array loses the value without
// an error.
void aseta(Otsikkotiedot& taulu, int rivi, const vb::Variant& arvo)
{
    if (rivi < taulu.size() && taulu.at(rivi).size() > 1)
        taulu[rivi][1] = arvo;
}

void lataa(const Laji& l, const QString& tunniste, int korvataan)
{
    suojattu(5006, l.moduuli, l.rutiini, OsoitinPalautetaan, [&] {
        frmLasku& lasku = forms::get<frmLasku>();
        // Only one source may be set at a time. A PohjanaTilaus left over from an earlier order
        // would make the save of a note ask about deleting that order.
        if (l.tilaus) {
            PohjanaTilaus = tunniste;
            PohjanaLahete.clear();
        } else {
            PohjanaLahete = tunniste;
            PohjanaTilaus.clear();
        }
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + l.otsikot +
                                                 QStringLiteral("] WHERE Laskuntunniste = ") + q(tunniste),
                                             jet::dbOpenSnapshot);
        auto kentta = [&](const char* nimi) { return rs(QString::fromUtf8(nimi)).Value(); };
        // A blank field becomes an empty string, so the text boxes and globals below never receive
        // a Null.
        auto tekstina = [&](const char* nimi) {
            const vb::Variant v = kentta(nimi);
            return v.isBlank() ? QString() : v.toString();
        };

        const QString asiakas = tekstina("Asiakasnumero");
        lasku.txtAsno->setText(asiakas);
        UudistaAsiakkaatIkkuna();
        PoimintalistaKortille(forms::get<frmAsiakas>().datAsiakas->Recordset(), asiakas);
        lasku.txtToimAsno->setText(tekstina("Toimitusasno"));

        MuokataanTallennettua = korvataan;
        // Kept for the save of a note, which compares the source order with this Istunto before
        // deleting it.
        PohjanIstunto = tekstina("Istunto");
        PohjanLaskuntunniste = tekstina("Laskuntunniste");
        if (l.tilaus)
            PohjanaTilauksenPaiva = tekstina("Päivämäärä");
        else
            PohjanaLahetteenPaiva = tekstina("Päivämäärä");
        TaytaOsoitteetOtsikosta(rs);
        AsiakirjaTyyppi = l.tyyppi;
        lasku.valitseTyyppinappi(l.tyyppi);
        if (!Ots1Tiedot.isEmpty() && !Ots1Tiedot.first().isEmpty())
            Ots1Tiedot[0][0] = vb::Variant(l.numeronOtsikko);
        aseta(Ots1Tiedot, 0, kentta("Laskuntunniste"));
        aseta(Ots1Tiedot, 1, kentta("Päivämäärä"));
        aseta(Ots1Tiedot, 2, kentta("Maksuehto"));
        aseta(Ots1Tiedot, 3, kentta("Eräpäivä"));
        // Row 4 is passed over here; the save writes that row as Viitenumero.
        aseta(Ots1Tiedot, 5, kentta("Huomautusaika"));
        aseta(Ots1Tiedot, 6, kentta("Viivekorko"));
        TaytaViitteetJaSummatOtsikosta(rs);
        // Closed only now, since both filling helpers read from the open recordset.
        rs.Close();
        db.Close();

        // The rows: every row of the window goes, the stored ones come in
        // their typed order when they carry one.
        forms::DoEvents();
        LuoTuoteriviApuTietokantaNyt();
        jet::Database rivikanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
        rivikanta.Execute(fe_TallennettujenRivienKopio(l.rivit, tunniste));
        // The rows came from the billing database: kept attached, every
        // later row write would want the billing file's lock too, and wait
        // on the program's own save or import as on another workstation.
        rivikanta.connection()->detachIdle();
        NaytaLadattuAsiakirja();
        // Rows another tool or a transfer file wrote are checked as typed
        // ones are: the user is told, and the save refuses them until
        // they are mended.
        const std::optional<int> rajanYli = fe_RivitRajojenYli();
        // A positive result is the number of the offending row, anything else means the sums. With
        // order 12 and result 3 the box begins "Tilauksen 12 tuoterivi 3: ".
        if (rajanYli) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(l.omistaja + tunniste
                              + (*rajanYli > 0 ? QStringLiteral(" tuoterivi ") + QString::number(*rajanYli)
                                               : QStringLiteral(" tuoterivien summat"))
                              + QStringLiteral(": ") + fe_LiianSuuriRivinLukuTeksti()
                              + QStringLiteral("\nKorjaa se ennen tallentamista."),
                          forms::vbExclamation);
        }
    });
}

} // namespace

void PohjaksiTilaus(const QString& tunniste, int korvataan)
{
    static const Laji l{QStringLiteral("tilaus"), QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"),
                        QStringLiteral("Tilausnumero"), "Tilaus", "PohjaksiTilaus", true,
                        QStringLiteral("Tilauksen ")};
    lataa(l, tunniste, korvataan);
}

// With PohjanaLahete set and PohjanaTilaus empty, saving the note again offers no order for
// deletion and leaves the last number used unwritten.
void PohjaksiLahete(const QString& tunniste, int korvataan)
{
    static const Laji l{QStringLiteral("lähete"), QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"),
                        QStringLiteral("Lähetenumero"), "Lahete", "PohjaksiLahete", false,
                        QStringLiteral("Lähetteen ")};
    lataa(l, tunniste, korvataan);
}

} // namespace kolvek
