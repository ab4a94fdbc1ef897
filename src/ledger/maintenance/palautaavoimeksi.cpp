/*
 * Undoes the payments of one invoice in the table Reskontra. PalautaAvoimeksiLasku has kysymys and
 * toinenRivi build the questions from the invoice's rows, and when none is answered No it opens a
 * transaction, deletes the rows in state 4 and puts the row in state 2 or 3 back to state 1. After
 * the commit the ledger windows are closed or read again, so that they do not show the old
 * figures. The rest supplies the dialog's query, fills its hook and sets a listener for the write
 * steps.
 */
#include "ledger/maintenance/palautaavoimeksi.h"

#include "ledger/maintenance/frmPalautaAvoimeksi.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"

namespace kolvek {

namespace {

const char* const Moduuli = "RsMuokkaa";

// Test seam only; empty in the program.
std::function<void(const QString&)> g_kuuntelija;

void kirjoitettu(const QString& vaihe)
{
    // Calling an empty std::function throws, hence the test.
    if (g_kuuntelija)
        g_kuuntelija(vaihe);
}

// The payment columns, in table order, and the payment's session.
const char* const Maksusarakkeet[] = {"Suorituksen istunto",    "Viimeisin suoritus numero", "Viimeisin suorituspäivä",
                                      "Viimeisin suoritus mk",  "Pankkitili",                "Suoritusta mk",
                                      "Ylikorkoa mk",           "Korkotili",                 "Kassa-alea mk",
                                      "Kassa-ale tili",         "Suorituksen tositenumero"};

// The question when a payment of the invoice was settled against another
// ledger row, which the reopening leaves as it is; empty when none was.
QString toinenRivi(jet::Database& kanta, const QString& laskuntunniste)
{
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT [Vapaa teksti] FROM Reskontra WHERE Laskuntunniste = ? "
                       "AND (Tila = '2' OR Tila = '3' OR Tila = '4')"),
        {vb::Variant(laskuntunniste)}, jet::dbOpenSnapshot);
    // The rows come in no set order and the first note that matches decides the question, so at
    // most one other settlement is named.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString teksti = rs(0).Value().toStringOr();
        const QString ensu = QStringLiteral("Kirjattu ensulla ");
        const QString hyvitys = QStringLiteral("KUITATTU LASKULLA ");
        const QString vastaera = QStringLiteral("KUITATTU LASKUA ");
        // This note has to open the text. "Kirjattu ensulla 123" leaves "123" for the question.
        if (teksti.startsWith(ensu))
            return QStringLiteral("Lasku on maksettu ennakkosuorituksella ") + teksti.mid(ensu.size()).trimmed()
                   + QStringLiteral(".\nEnnakkosuoritus jää käytetyksi, vaikka lasku palautetaan avoimeksi.");
        for (const QString& merkki : {hyvitys, vastaera}) {
            // These two may stand anywhere in the text, and all that follows the marker is taken
            // as the number: "KUITATTU LASKULLA 1045" gives "1045". The markers part at the ending
            // of the second word, so neither is found inside the other.
            const int kohta = teksti.indexOf(merkki);
            if (kohta < 0)
                continue;
            const QString numero = teksti.mid(kohta + merkki.size()).trimmed();
            return QStringLiteral("Lasku on kuitattu laskulla ") + numero + QStringLiteral(".\nLasku ") + numero
                   + QStringLiteral(" jää kuitatuksi, vaikka tämä lasku palautetaan avoimeksi.");
        }
    }
    return QString();
}

// The question before the payments go: the invoice by its number and
// customer, and the money of every payment it had; empty when it has no
// payment left to remove.
QString kysymys(jet::Database& kanta, const QString& laskuntunniste)
{
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT Tila, Laskunnumero, [Asiakkaan nimi], [Viimeisin suoritus mk] FROM Reskontra "
                       "WHERE Laskuntunniste = ? AND (Tila = '2' OR Tila = '3' OR Tila = '4')"),
        {vb::Variant(laskuntunniste)}, jet::dbOpenSnapshot);
    bool riveja = false;
    QString numero;
    QString nimi;
    double maksettu = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Each row carries one payment; the current row names the invoice.
        maksettu = fe_LiukulukuYhteenlasku(maksettu, rs(3).Value().toDoubleOr(0));
        // The first row supplies the number and name, and a row in a state other than 4 replaces
        // them whenever it comes. With rows in states 4 and 2 the second one names the invoice;
        // with state 4 rows alone the first one's names remain.
        if (!riveja || rs(0).Value().toStringOr() != QLatin1String("4")) {
            numero = rs(1).Value().toStringOr().trimmed();
            nimi = rs(2).Value().toStringOr().trimmed();
        }
        riveja = true;
    }
    rs.Close();
    if (!riveja)
        return QString();
    // An empty number or name drops out together with its space or brackets: number 1045 without a
    // name begins "Laskun 1045 suoritukset, yhteensä".
    return QStringLiteral("Laskun") + (numero.isEmpty() ? QString() : u' ' + numero)
           + (nimi.isEmpty() ? QString() : QStringLiteral(" (") + nimi + u')')
           + QStringLiteral(" suoritukset, yhteensä ") + fe_RahamaaraLuvusta(maksettu) + u' ' + fe_RahayksikkoSanana()
           + QStringLiteral(", poistetaan ja lasku palautetaan avoimeksi.\nPalautetaanko lasku avoimeksi?");
}

bool kysyttyKylla(const QString& teksti)
{
    return forms::MsgBox(teksti, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                         QStringLiteral("Palauta lasku avoimeksi"))
           == forms::vbYes;
}

} // namespace

QString fe_PalautaAvoimeksiKysely()
{
    // The dialog sets widths and formats by column position and reads Laskuntunniste by name, so
    // both the order and that name must stay. CDate makes the order follow the calendar; as text,
    // 31.12.2023 would rank above 02.01.2024.
    return QStringLiteral("SELECT Laskuntunniste, Laskunnumero, Asiakasnumero, ")
           + QStringLiteral("[Asiakkaan nimi], [Laskun pvm], [Laskutettu mk] AS Laskutettu, ")
           + QStringLiteral("[Avoinna mk] AS Avoinna FROM Reskontra ")
           + QStringLiteral("WHERE Tila = '2' OR Tila = '3' ") + QStringLiteral("ORDER BY CDate([Laskun pvm]) DESC");
}

bool PalautaAvoimeksiLasku(const QString& laskuntunniste)
{
    return arvoSuojattu(0, Moduuli, "PalautaAvoimeksiLasku", OsoitinPalautetaan, false, [&] {
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        // An empty question means no row in state 2, 3 or 4. It is not asked and does not end the
        // run, but the statements below then find nothing to change.
        if (const QString kysyttava = kysymys(kanta, laskuntunniste);
            !kysyttava.isEmpty() && !kysyttyKylla(kysyttava))
            return false;
        // Read and asked before the transaction begins, so no transaction is open while a message
        // box waits for an answer.
        const QString toinen = toinenRivi(kanta, laskuntunniste);
        if (!toinen.isEmpty() && !kysyttyKylla(toinen + QStringLiteral("\nPalautetaanko lasku avoimeksi?")))
            return false;
        forms::setMousePointer(forms::vbHourglass);
        {
            // The block ends the life of the record set and the transaction before the windows are
            // read again.
            jet::Transaction tapahtuma(kanta);
            kanta.Execute(QStringLiteral("DELETE * FROM Reskontra WHERE Laskuntunniste = ? AND Tila = '4'"),
                          {vb::Variant(laskuntunniste)});
            kirjoitettu(QStringLiteral("historia"));
            jet::Recordset rs = kanta.OpenRecordset(
                QStringLiteral("SELECT * FROM Reskontra WHERE Laskuntunniste = ? AND (Tila = '2' OR Tila = '3')"),
                {vb::Variant(laskuntunniste)}, jet::dbOpenDynaset);
            // Only the first row found is rewritten; the code counts on an invoice having a single
            // row in state 2 or 3.
            if (!rs.Eof()) {
                rs.Edit();
                rs(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("1"));
                // The full billed amount is open again whatever had been paid: an invoice of 100
                // with 40 open goes back to 100.
                rs(QStringLiteral("Avoinna mk")) = rs(QStringLiteral("Laskutettu mk")).Value();
                // The payment columns become null, not zero or empty text. The free text below is
                // cleared only when its first 24 characters, the length of "Kirjattu
                // KTL-tiedostosta", are that note; any other text stays.
                for (const char* sarake : Maksusarakkeet)
                    rs(QString::fromUtf8(sarake)) = vb::Variant::Null();
                // The note of a booking from a reference-payment file.
                if (rs(QStringLiteral("Vapaa teksti")).Value().toStringOr().left(24)
                    == QLatin1String("Kirjattu KTL-tiedostosta"))
                    rs(QStringLiteral("Vapaa teksti")) = vb::Variant::Null();
                rs.Update();
                kirjoitettu(QStringLiteral("avoimeksi"));
            }
            tapahtuma.Commit();
        }
        if (forms::Form* kaikki = forms::findForm(QStringLiteral("frmKaikki")))
            forms::Unload(kaikki);
        UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
        forms::setMousePointer(forms::vbDefault);
        return true;
    });
}

void NaytaPalautaAvoimeksiNyt()
{
    // Errors are reported under the menu item of frmAvoimetLaskut, not under this module's name.
    suojattu(0, "frmAvoimetLaskut", "mnuPalautaAvoimeksi_Click", OsoitinPalautetaan,
             [] { forms::get<frmPalautaAvoimeksi>().Show(forms::vbModal); });
}

void se_KytkePalautaAvoimeksi()
{
    NaytaPalautaAvoimeksi.aseta(&NaytaPalautaAvoimeksiNyt);
}

void se_AsetaPalautuksenKuuntelija(std::function<void(const QString& vaihe)> kuuntelija)
{
    // An empty function takes the listener away again.
    g_kuuntelija = std::move(kuuntelija);
}

} // namespace kolvek
