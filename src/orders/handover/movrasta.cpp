#include "orders/handover/movrasta.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/tallennetusta.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/saving/tallennus.h"
#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shell/settings/perustiedot.h"

#include <QStringList>

namespace kolvek {

namespace {

const QString Lahete = QStringLiteral("lähete");

QString teksti(const jet::Recordset& otsikko, const char* kentta)
{
    const vb::Variant v = otsikko(QString::fromUtf8(kentta)).Value();
    return v.isBlank() ? QString() : v.toString();
}

// The header's customers, with the customer window moved to the billing
// customer as when typed.
void asiakkaat(frmLasku& lasku, const jet::Recordset& otsikko)
{
    const QString numero = teksti(otsikko, "Asiakasnumero");
    lasku.txtAsno->setText(numero);
    UudistaAsiakkaatIkkuna();
    PoimintalistaKortille(forms::get<frmAsiakas>().datAsiakas->Recordset(), numero);
    lasku.txtToimAsno->setText(teksti(otsikko, "Toimitusasno"));
}

// The number cell and the header rows the stored note fills (0 the number,
// 1 the date, 2 the terms, 3 the due date, 5 and 6 the complaint period and
// the penalty interest).
void ots1(const jet::Recordset& otsikko)
{
    const std::pair<int, const char*> sarakkeet[] = {{0, "Laskuntunniste"}, {1, "Päivämäärä"},
                                                     {2, "Maksuehto"},      {3, "Eräpäivä"},
                                                     {5, "Huomautusaika"},  {6, "Viivekorko"}};
    if (!Ots1Tiedot.isEmpty() && !Ots1Tiedot.first().isEmpty())
        Ots1Tiedot[0][0] = vb::Variant(QStringLiteral("Lähetenumero"));
    for (const auto& [rivi, nimi] : sarakkeet) {
        if (rivi < Ots1Tiedot.size() && Ots1Tiedot.at(rivi).size() > 1)
            Ots1Tiedot[rivi][1] = otsikko(QString::fromUtf8(nimi)).Value();
    }
}

// The note's rows of the hand-over file into the window's work table, in
// their typed order when they carry one.
QString rivienKopio(const QString& polku, const QString& numero)
{
    QStringList sarakkeet;
    for (const QString& nimi : fe_TyorivinSarakkeet())
        sarakkeet << QStringLiteral("[Laheterivit].[") + nimi + u']';
    QString lause = QStringLiteral("INSERT INTO [Tuoterivit] SELECT ") + sarakkeet.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM Laheterivit IN ") + jet::sql::quoteText(polku) +
                    QStringLiteral(" WHERE Laskuntunniste = ") + jet::sql::quoteText(numero);
    if (OnkoJarjestys(polku, QStringLiteral("Laheterivit"), numero))
        lause += QStringLiteral(" ORDER BY Val('' & [Järjestys])");
    return lause;
}

} // namespace

void PohjaksiLaheteMovrasta(const QString& polku)
{
    suojattu(5006, "MovrastaTuominen", "PohjaksiLaheteMovrasta", OsoitinPalautetaan, [&] {
        frmLasku& lasku = forms::get<frmLasku>();
        // A new document: its save asks no deletion and counts the number.
        PohjanaTilaus.clear();
        PohjanaLahete.clear();
        jet::Database siirto = jet::OpenDatabase(polku, false, true);
        jet::Recordset otsikko = siirto.OpenRecordset(QStringLiteral("SELECT * FROM Laheteotsikot"),
                                                      jet::dbOpenSnapshot);
        asiakkaat(lasku, otsikko);
        MuokataanTallennettua = 0;
        PohjanIstunto = teksti(otsikko, "Istunto");
        PohjanLaskuntunniste = teksti(otsikko, "Laskuntunniste");
        PohjanaLahetteenPaiva = teksti(otsikko, "Päivämäärä");
        const QString numero = PohjanLaskuntunniste;
        TaytaOsoitteetOtsikosta(otsikko);
        AsiakirjaTyyppi = Lahete;
        lasku.valitseTyyppinappi(Lahete);
        ots1(otsikko);
        // The sibling's number is not the program's own proposal: a number
        // taken already is asked about, not moved on.
        EhdotettuLaskunnumero.clear();
        TaytaViitteetJaSummatOtsikosta(otsikko);
        otsikko.Close();
        siirto.Close();

        forms::DoEvents();
        LuoTuoteriviApuTietokantaNyt();
        jet::Database rivikanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
        rivikanta.Execute(rivienKopio(polku, numero));
        // The hand-over file is the order program's: the rows' later
        // writes must not take its lock along.
        rivikanta.connection()->detachIdle();
        NaytaLadattuAsiakirja();
        LaskuaMuutettu = -1;
    });
}

void MovrastaNyt()
{
    const QString polku = fe_PaljasHakemisto(Perustieto(QStringLiteral("ASIAKKAAT"))) + QStringLiteral("/~mv2kl.tmp");
    if (vb::fileExists(polku)) {
        // The note replaces what the window holds.
        if (fe_AsiakirjanSaaKorvata())
            PohjaksiLaheteMovrasta(polku);
        return;
    }
    forms::MsgBox(QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei ole olemassa.\n") +
                  QStringLiteral("Paina ensin Kolvek Tilaustenkäsittelyssä lähetteen auki ollessa "
                                 "Laskutukseen-painiketta.\n") +
                  QStringLiteral("Tai määrittele perustietoihin asiakaskortistoksi tilaustenkäsittelyn tietokanta."));
}

void se_KytkeMovrasta()
{
    Movrasta.aseta(&MovrastaNyt);
}

} // namespace kolvek
