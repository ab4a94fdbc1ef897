/*
 * Books a payment on one row of table Reskontra, settled with money, an advance payment or a
 * credit note. The window's own fields are the working state: AvaaSuoritusikkuna fills them,
 * EhdotaJako splits the typed amount and LaskePuuttuva shows what is still unallocated. The two
 * searches put candidate rows into datEnsut, ValitseVastaera picks one, and the pick lives on as
 * the visible label lblKaytetaanEnsua and the tag of pnlEnsut. TallennaSuoritusIkkunasta checks
 * the input and calls TallennaSuoritus, which writes the rows in one transaction. The data control
 * datKirjattava must stand on the invoice before the window is opened.
 */
#include "ledger/payments/suorituksenkirjaus.h"

#include "ledger/model/rsyleiset.h"
#include "ledger/payments/frmKirjaaSuoritus.h"
#include "ledger/payments/frmSeuraavaKirjattava.h"
#include "ledger/payments/suoritussarja.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/colors.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/format.h"
#include "invoicing/numbers/tunnisteet.h"
#include "shared/database/asiakirjatunnisteet.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/valuutta.h"
#include "shell/settings/rsperustiedot.h"
#include "shell/startup/yleisrutiinit.h"

#include <cmath>

namespace kolvek {

namespace {

const char* const Ikkuna = "frmKirjaaSuoritus";
// For amounts put into the entry fields, where arvo reads them back: no group separators, so
// 1234.5 keeps its four whole digits together. The balance indicator uses the grouped Erotusmuoto
// instead.
const QString Ehdotusmuoto = QStringLiteral("###########0.00");
const QString Erotusmuoto = QStringLiteral("### ### ### ##0.00");
// Tags of pnlEnsut that tell which search filled the list. Later code compares with Ensut alone,
// so whatever else the tag holds is handled as a credit note.
const QString Ensut = QStringLiteral("ensut");
const QString Hylat = QStringLiteral("hylat");

std::function<void(const QString&)> g_kuuntelija;

frmKirjaaSuoritus& ikkuna()
{
    return forms::get<frmKirjaaSuoritus>();
}

double arvo(const forms::TextBox* kentta)
{
    return rsYleisVal(kentta->text());
}

QString ehdotus(double luku)
{
    return vb::formatNumber(luku, Ehdotusmuoto);
}

// Called straight after an Update and before the Commit, so an exception from the listener leaves
// TallennaSuoritus while the transaction is still open.
void kirjoitettu(const QString& rivi)
{
    if (g_kuuntelija)
        g_kuuntelija(rivi);
}

// Why a ledger row in a state other than open or partly paid takes no
// payment: another workstation may have paid it since the window opened.
QString miksiEiAvoinna(const QString& tila)
{
    if (tila == QLatin1String("3"))
        return QStringLiteral("lasku on jo maksettu");
    if (tila == QLatin1String("4"))
        return QStringLiteral("se on osittain maksetun laskun aiempi suoritus");
    if (tila == QLatin1String("5"))
        return QStringLiteral("se on käteiskuitti");
    if (tila == QLatin1String("7"))
        return QStringLiteral("se on ennakkosuoritus");
    if (tila == QLatin1String("8"))
        return QStringLiteral("ennakkosuoritus on jo käytetty");
    return QStringLiteral("sen tila on ") + tila;
}

QString tunnisteella(const QString& tunniste)
{
    return QStringLiteral("Reskontratunniste = ") + jet::sql::quoteText(tunniste);
}

// Throws rather than returning an empty identifier. Inside TallennaSuoritus that ends the save
// before its Commit, so no row is booked without an identifier.
QString uusiTunniste()
{
    const std::optional<QString> t = UusiReskontratunniste();
    if (!t)
        throw vb::Error(3021, QStringLiteral("Reskontratunnistetta ei saatu"));
    return *t;
}

// Every column of the current row.
QList<vb::Variant> rivinArvot(const jet::Recordset& rs)
{
    // The values are in column order, and aloitaKopio writes them back by the same index, so both
    // must be given the same recordset.
    QList<vb::Variant> arvot;
    const jet::Fields kentat = rs.Fields();
    for (int i = 0; i < kentat.Count(); ++i)
        arvot << kentat.Item(i).Value();
    return arvot;
}

// Begins a new row holding the given columns.
void aloitaKopio(jet::Recordset& rs, const QList<vb::Variant>& arvot)
{
    // The copy includes Reskontratunniste. Before calling Update the caller has to set a fresh one
    // from uusiTunniste, or two rows would share an identifier and OmaReskontratunniste would
    // refuse both.
    rs.AddNew();
    for (int i = 0; i < arvot.size(); ++i)
        rs(i).setValue(arvot[i]);
}

// Number of the latest payment on the current row, kept as text in the table. Callers store it
// plus one, so a row holding 2 gets 3. It must be read before AddNew, while the old row is still
// current.
int suoritusnumero(const jet::Recordset& rs)
{
    return int(vb::Round(fe_yleisvalEiRaha(rs(QStringLiteral("Viimeisin suoritus numero")).Value().toStringOr())));
}

// The payment as typed in the window.
struct Maksu {
    double suoritus = 0;       // P
    double avoimeksi = 0;      // O
    double kassaAle = 0;
    double korko = 0;
    double ennakko = 0;
    QString paiva;
    QString maksutili;
    QString korkotili;
    QString kassaAleTili;
    QString tosite;
};

// Takes the fields in one go, so that the rows of one save are written from the same values.
// TallennaSuoritus replaces only the voucher number afterwards.
Maksu lueMaksu(const frmKirjaaSuoritus& f)
{
    Maksu m;
    m.suoritus = arvo(f.txtSuoritusMk);
    m.avoimeksi = arvo(f.txtAvoimeksiJaa);
    m.kassaAle = arvo(f.txtKassaAleaMk);
    m.korko = arvo(f.txtKoroksiKirjataanMk);
    m.ennakko = arvo(f.txtEnnakkosuorJaa);
    m.paiva = f.txtMaksupaiva->text();
    m.maksutili = f.txtMaksutili->text();
    m.korkotili = f.txtKorkotili->text();
    m.kassaAleTili = f.txtKassaAleTili->text();
    m.tosite = f.txtTositenumero->text();
    return m;
}

// The payment's columns on the row that carries it (being edited or added).
void kirjaaMaksuRiville(jet::Recordset& rs, const Maksu& m, double avoinnaEnnen, const QString& numero,
                        const std::optional<QString>& pankkitili, const std::optional<QString>& teksti)
{
    // An amount left open makes the row partly paid, state 2, which can be paid again. Otherwise
    // it becomes state 3 with exactly 0 open, and TallennaSuoritus will refuse it from then on.
    if (m.avoimeksi > 0) {
        rs(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("2"));
        rs(QStringLiteral("Avoinna mk")) = vb::Variant(m.avoimeksi);
    } else {
        rs(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("3"));
        rs(QStringLiteral("Avoinna mk")) = vb::Variant(0.0);
    }
    rs(QStringLiteral("Suorituksen istunto")) = vb::Variant(NykyinenIstunto);
    rs(QStringLiteral("Viimeisin suoritus numero")) = vb::Variant(numero);
    rs(QStringLiteral("Viimeisin suorituspäivä")) = vb::Variant(m.paiva);
    rs(QStringLiteral("Viimeisin suoritus mk")) = vb::Variant(m.suoritus);
    // The part of the debt covered by this payment, without the cash discount. With 100 open, 0
    // left open and a discount of 2 it is 98. avoinnaEnnen has to come from the caller, because
    // Avoinna mk has been overwritten above.
    rs(QStringLiteral("Suoritusta mk")) = vb::Variant(KaksDes(avoinnaEnnen - m.avoimeksi - m.kassaAle));
    rs(QStringLiteral("Kassa-alea mk")) = vb::Variant(m.kassaAle);
    rs(QStringLiteral("Kassa-ale tili")) = vb::Variant(m.kassaAleTili);
    rs(QStringLiteral("Ylikorkoa mk")) = vb::Variant(m.korko);
    rs(QStringLiteral("Korkotili")) = vb::Variant(m.korkotili);
    // A credit note settlement passes its own mark here. For money and for an advance payment
    // pankkitili is empty and the account typed in the window is stored.
    rs(QStringLiteral("Pankkitili")) = vb::Variant(pankkitili.value_or(m.maksutili));
    rs(QStringLiteral("Suorituksen tositenumero")) = vb::Variant(m.tosite);
    // No text leaves the column as it is, whereas an empty text clears it. The two branches at the
    // end of TallennaSuoritus depend on that difference.
    if (teksti)
        rs(QStringLiteral("Vapaa teksti")) = vb::Variant(*teksti);
}

const char* const Asiakassarakkeet[] = {"Asiakasnumero",      "Asiakkaan nimi",  "Asiakkaan lisänimi",
                                        "Asiakkaan osoite",   "Asiakkaan paikka", "Asiakkaan puhelin"};

} // namespace

// Resets everything an earlier visit may have left, above all lblKaytetaanEnsua: if it stayed
// visible, TallennaSuoritus would settle against the row last picked. The invoice must be current
// already, since the proposals are read from the labels. The indicator can be cleared without
// calling LaskePuuttuva, because the proposed payment equals the open amount and the other parts
// are empty.
void AvaaSuoritusikkuna()
{
    suojattu(0, Ikkuna, "Form_Activate", OsoitinPalautetaan, [] {
        frmKirjaaSuoritus& f = ikkuna();
        AlustaLomake(f);
        f.taytetaan = true;
        f.pnlEnsut->setVisible(false);
        f.pnlEnsut->setTag(QString());
        f.lblVastaOhje->setVisible(false);
        f.lblKaytetaanEnsua->setVisible(false);
        f.fraHyla->setVisible(false);
        f.optHyla->setValue(true);
        f.cmdEnsulla->setVisible(true);
        f.cmdHylalla->setVisible(true);
        f.cmdOKjatka->setVisible(true);
        TxtboxitSuorTyhjiksi();
        f.lblKayttamatta->setCaption(QString());
        f.lblKayttamatta->setBackColor(forms::vbButtonFace);
        f.lblKayttamatta->setForeColor(forms::vbButtonText);
        f.taytetaan = false;
        f.cmdOKjatka->setFocus();
    });
}

void TxtboxitSuorTyhjiksi()
{
    frmKirjaaSuoritus& f = ikkuna();
    // The earlier value is put back at the end instead of false, so that a caller such as
    // AvaaSuoritusikkuna, which has already raised taytetaan, keeps it raised after this call.
    const bool taytettiin = f.taytetaan;
    f.taytetaan = true;
    f.txtSuoritusMk->setText(f.lblAvoinna->caption());
    // The date of the last payment that passed the checks is offered again, which suits entering
    // several payments of the same day. Until there is one, the processing date from the settings
    // is used.
    f.txtMaksupaiva->setText(MuistettuMaksupaiva.isEmpty() ? RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"))
                                                           : MuistettuMaksupaiva);
    f.txtMaksutili->setText(RsPerustieto(QStringLiteral("MAKSUTILI")));
    f.txtTositenumero->setText(EhdotaSuorTosno());
    f.txtPerintakulujaMk->setText(QString());
    f.txtKoroksiKirjataanMk->setText(QString());
    f.txtKorkotili->setText(RsPerustieto(QStringLiteral("KORKOTILI")));
    f.txtEnnakkosuorJaa->setText(QString());
    f.txtAvoimeksiJaa->setText(QString());
    f.txtKassaAleaMk->setText(QString());
    f.txtKassaAleTili->setText(RsPerustieto(QStringLiteral("KASSA-ALETILI")));
    f.taytetaan = taytettiin;
}

// Compares the payment with the open amount. A shortfall becomes cash discount when the terms
// allow it and otherwise stays open; an excess is proposed as collection costs. With 100 open, a
// payment of 90 leaves 10 open and a payment of 110 gives costs of 10. Interest and advance
// payment are set to 0, so calling this overwrites a split the user has made by hand.
void EhdotaJako()
{
    frmKirjaaSuoritus& f = ikkuna();
    // A date that cannot be read while the cash-discount test needs it
    // leaves the fields as they were: the user is still typing.
    const bool laskettu = nielaise("kesken kirjoitettu päivämäärä jättää kentät ennalleen", [&] {
        const double avoinna = rsYleisVal(f.lblAvoinna->caption());
        const double suoritus = arvo(f.txtSuoritusMk);
        double kulut = 0, ale = 0, avoimeksi = 0;
        if (suoritus < avoinna) {
            avoimeksi = avoinna - suoritus;
            const double laskutettu = rsYleisVal(f.lblLaskutettu->caption());
            const double kassa = rsYleisVal(f.lblKassaMk->caption());
            // Discount needs a discount date, a payment no later than it, and a shortfall within
            // the discount. With 100 invoiced, 98 as the discounted sum and 100 open, a payment of
            // at least 98 qualifies. The empty test comes first, so the dates are not converted
            // for an invoice without discount terms.
            if (!f.lblKassaPvm->caption().trimmed().isEmpty()
                && vb::CDate(f.txtMaksupaiva->text()) <= vb::CDate(f.lblKassaPvm->caption())
                && suoritus >= avoinna - (laskutettu - kassa)) {
                const double sallittu = laskutettu - kassa;
                const double vaje = avoinna - suoritus;
                // Paying 99 in that example gives a discount of 1, not the full 2. Paying 98 goes
                // to the other branch, where the discount is 2 and nothing stays open.
                if (vaje < sallittu) {
                    ale = vaje;
                    avoimeksi = 0;
                } else {
                    ale = sallittu;
                    avoimeksi = vaje - sallittu;
                }
            }
        } else if (suoritus > avoinna) {
            kulut = suoritus - avoinna;
        }
        // The fields are written together after the whole calculation, so a date error above
        // cannot leave half of a new split in them.
        const bool taytettiin = f.taytetaan;
        f.taytetaan = true;
        f.txtPerintakulujaMk->setText(ehdotus(kulut));
        f.txtKoroksiKirjataanMk->setText(ehdotus(0));
        f.txtEnnakkosuorJaa->setText(ehdotus(0));
        f.txtAvoimeksiJaa->setText(ehdotus(avoimeksi));
        f.txtKassaAleaMk->setText(ehdotus(ale));
        f.taytetaan = taytettiin;
    });
    // Skipped when the calculation was given up: the fields did not change, so the indicator still
    // matches them.
    if (laskettu)
        LaskePuuttuva();
}

// Payment minus open amount, costs, interest and advance, plus what is left open and the discount.
// Paying 98 of 100 with a discount of 2 gives 98 - 100 + 2 = 0. The caption is more than display:
// TallennaSuoritusIkkunasta reads it to decide whether saving is allowed.
void LaskePuuttuva()
{
    suojattu(0, Ikkuna, "LaskePuuttuva", OsoitinPalautetaan, [] {
        frmKirjaaSuoritus& f = ikkuna();
        const double erotus = arvo(f.txtSuoritusMk) - rsYleisVal(f.lblAvoinna->caption()) - arvo(f.txtPerintakulujaMk)
                              - arvo(f.txtKoroksiKirjataanMk) - arvo(f.txtEnnakkosuorJaa) + arvo(f.txtAvoimeksiJaa)
                              + arvo(f.txtKassaAleaMk);
        // Sums of decimal amounts held as doubles seldom come out as exactly 0, so anything below
        // a tenth of a cent counts as balanced.
        if (std::fabs(erotus) < 0.001) {
            f.lblKayttamatta->setCaption(QString());
            f.lblKayttamatta->setBackColor(forms::vbButtonFace);
            f.lblKayttamatta->setForeColor(forms::vbButtonText);
        } else {
            f.lblKayttamatta->setCaption(vb::formatNumber(erotus, Erotusmuoto));
            f.lblKayttamatta->setBackColor(forms::vbRed);
            f.lblKayttamatta->setForeColor(forms::vbWhite);
        }
    });
}

namespace {

// The list of the customer's rows into the grid; false when it is empty.
bool naytaLista(frmKirjaaSuoritus& f, const QString& ehdot, const QList<vb::Variant>& arvot)
{
    // The customer number is bound as a parameter, while ehdot is joined into the statement and
    // must therefore be text built by the program.
    jet::Recordset lista = jet::OpenDatabase(ReskontraTietokanta)
                               .OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE ") + ehdot, arvot,
                                              jet::dbOpenSnapshot);
    if (lista.Eof())
        return false;
    // The data control keeps this recordset. Its current row is what ValitseVastaera reads and
    // what TallennaSuoritus later takes as the counter row.
    f.datEnsut->setRecordset(lista);
    f.grdEnsut->ReBind();
    return true;
}

QString asiakasnumero(const frmKirjaaSuoritus& f)
{
    return f.datKirjattava->Recordset()(QStringLiteral("Asiakasnumero")).Value().toStringOr();
}

} // namespace

// Lists the customer's unused advance payments, state 7. Its own button disappears even when
// nothing is found, but the credit note search stays available in that case. The tag is set before
// the search, because ValitseVastaera and the save read it.
void EtsiEnnakkosuoritukset()
{
    suojattu(0, Ikkuna, "cmdEnsulla_Click", OsoitinPalautetaan, [] {
        frmKirjaaSuoritus& f = ikkuna();
        f.pnlEnsut->setTag(Ensut);
        f.cmdEnsulla->setVisible(false);
        if (!naytaLista(f, QStringLiteral("Tila = '7' AND Asiakasnumero = ?"), {asiakasnumero(f)})) {
            forms::MsgBox(QStringLiteral("Asiakkaalla ei käyttämättömiä ennakkosuorituksia!"));
            return;
        }
        f.cmdHylalla->setVisible(false);
        f.pnlEnsut->setVisible(true);
        f.lblVastaOhje->setVisible(true);
    });
}

void EtsiHyvityslaskut()
{
    // Stage reached so far, added to the error report. It is declared outside both lambdas because
    // the first one sets it and the second one reads it.
    int paikka = 0;
    kasitellen(
        [&] {
            frmKirjaaSuoritus& f = ikkuna();
            paikka = 1;
            f.pnlEnsut->setTag(Hylat);
            f.cmdHylalla->setVisible(false);
            paikka = 2;
            const double avoinna = rsYleisVal(f.lblAvoinna->caption());
            // Only items of the opposite sign can settle the row. An invoice with 100 open looks
            // for rows below 0, and a credit note with -100 open looks for rows above 0.
            const QString merkki = avoinna < 0 ? QStringLiteral(">") : QStringLiteral("<");
            paikka = 3;
            if (!naytaLista(f,
                            QStringLiteral("(Tila = '1' OR Tila = '2') AND Asiakasnumero = ? AND [Avoinna mk] ") + merkki
                                + QStringLiteral(" 0"),
                            {asiakasnumero(f)})) {
                forms::MsgBox(QStringLiteral("Asiakkaalla ei käyttämättömiä hyvityslaskuja!"));
                return;
            }
            paikka = 4;
            // Saving is not offered while the credit note list is open. ValitseVastaera brings the
            // button back once a row has been picked.
            f.cmdOKjatka->setVisible(false);
            f.cmdEnsulla->setVisible(false);
            f.fraHyla->setVisible(true);
            f.pnlEnsut->setVisible(true);
            f.lblVastaOhje->setVisible(true);
        },
        [&] {
            raportoi(0, Ikkuna, QStringLiteral("cmdHylalla_Click, paikka = ") + QString::number(paikka),
                     OsoitinPalautetaan);
        });
}

// Turns the current list row into the settlement and proposes the amount. Making lblKaytetaanEnsua
// visible is what records the choice: both the check before saving and TallennaSuoritus test that
// label, then read the row from datEnsut.
void ValitseVastaera()
{
    suojattu(0, Ikkuna, "grdEnsut_DblClick", OsoitinPalautetaan, [] {
        frmKirjaaSuoritus& f = ikkuna();
        const jet::Recordset lista = f.datEnsut->Recordset();
        if (lista.isNothing() || lista.Eof() || lista.Bof())
            return;
        // Advance payments and credit notes carry a negative open amount, so the sign is turned:
        // -50 means that 50 can be used.
        const double kaytettavissa = -lista(QStringLiteral("Avoinna mk")).Value().toDoubleOr(0);
        f.pnlEnsut->setVisible(false);
        f.lblKaytetaanEnsua->setCaption(
            (f.pnlEnsut->tag() == Ensut ? QStringLiteral("Kirjataan laskua suoritetuksi ennakkosuorituksella, enintään ")
                                        : QStringLiteral("Kirjataan laskua suoritetuksi hyvityslaskulla, enintään "))
            + ehdotus(kaytettavissa) + u' ' + fe_RahayksikkoSanana());
        f.lblKaytetaanEnsua->setVisible(true);
        const double avoinna = rsYleisVal(f.lblAvoinna->caption());
        // The smaller of the two amounts. With 100 open and 30 available it proposes 30; with 20
        // open it proposes 20 and leaves 10 on the counter row.
        f.txtSuoritusMk->setText(ehdotus(avoinna < kaytettavissa ? avoinna : kaytettavissa));
        f.lblVastaOhje->setVisible(false);
        f.cmdOKjatka->setVisible(true);
    });
}

void IlmoitaTunnisteetonRivi(const QString& mitaEiVoi)
{
    // TallennaSuoritus calls this with the hourglass showing, which would otherwise stay up behind
    // the message.
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Tällä reskontratapahtumalla ei ole reskontratunnistetta, joten sitä ei voi ") + mitaEiVoi
                  + QStringLiteral(". Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet."));
}

bool OmaReskontratunniste(const QString& reskontratunniste)
{
    // Looked up by its text only: any text no other row carries finds it.
    if (!fe_TunnisteenMuotoKelpaa(vb::Variant(reskontratunniste), Tunnistelaji::Teksti))
        return false;
    jet::Database db = jet::OpenDatabase(ReskontraTietokanta);
    const bool oma = fe_OmaTunniste(db, QStringLiteral("Reskontra"), QStringLiteral("Reskontratunniste"),
                                    vb::Variant(reskontratunniste), Tunnistelaji::Teksti);
    db.Close();
    return oma;
}

// Checks the identifier, then finds the row again in the table and tests its present state, since
// the window may show old data. Inside one transaction it writes the counter row if there is one,
// the paid row, and a new advance payment if part of the money was left as one. Any early return
// or error comes before the Commit. The amounts are not checked here; TallennaSuoritusIkkunasta
// does that first.
bool TallennaSuoritus()
{
    frmKirjaaSuoritus& f = ikkuna();
    return arvoSuojattu(0, Ikkuna, "TallennaSuoritus", OsoitinPalautetaan, false, [&] {
        forms::setMousePointer(forms::vbHourglass);
        Maksu m = lueMaksu(f);
        const QString maksettuTunniste =
            f.datKirjattava->Recordset()(QStringLiteral("Reskontratunniste")).Value().toStringOr();
        if (!OmaReskontratunniste(maksettuTunniste)) {
            IlmoitaTunnisteetonRivi(QStringLiteral("kirjata maksetuksi. Mitään ei tallennettu"));
            return false;
        }
        const bool tilitys = f.lblKaytetaanEnsua->visible();
        const bool ennakolla = f.pnlEnsut->tag() == Ensut;

        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // Opened before the row is looked up, so that the state test and the writes that rely on
        // it belong to the same transaction.
        jet::Transaction tapahtuma(kanta);
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenDynaset);
        rs.FindFirst(tunnisteella(maksettuTunniste));
        if (rs.NoMatch())
            jet::sql::raiseJet(3021);
        const QString tila = rs(QStringLiteral("Tila")).Value().toStringOr();
        if (tila != QLatin1String("1") && tila != QLatin1String("2")) {
            // Told after the rollback: a message box never holds the write lock.
            tapahtuma.Rollback();
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Tätä reskontratapahtumaa ei voi kirjata maksetuksi: ") + miksiEiAvoinna(tila)
                          + QStringLiteral(". Mitään ei tallennettu."));
            return false;
        }
        // Held to the commit, so that the number is taken by this save
        // only.
        SuorTositteet tositteet;
        // The number actually used may differ from the one typed. It replaces the typed one in m,
        // so the rows and the voucher series get the same number.
        m.tosite = tositteet.kaytettava(m.tosite);
        // The open amount and the customer's columns are picked up now, because the edits below
        // overwrite the amount and AddNew moves the fields to a blank row.
        const double avoinnaEnnen = rs(QStringLiteral("Avoinna mk")).Value().toDoubleOr(0);
        QList<vb::Variant> asiakas;
        for (const char* s : Asiakassarakkeet)
            asiakas << rs(QString::fromUtf8(s)).Value();
        const QString laskunnumero = rs(QStringLiteral("Laskunnumero")).Value().toStringOr();

        std::optional<QString> pankkitili;
        std::optional<QString> teksti;
        if (tilitys) {
            const jet::Recordset lista = f.datEnsut->Recordset();
            const QString vastaTunniste = lista(QStringLiteral("Reskontratunniste")).Value().toStringOr();
            const double kaytettavissa = KaksDes(-lista(QStringLiteral("Avoinna mk")).Value().toDoubleOr(0));
            jet::Recordset vasta = kanta.OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenDynaset);
            vasta.FindFirst(tunnisteella(vastaTunniste));
            if (ennakolla) {
                if (vasta.NoMatch()) {
                    tapahtuma.Rollback();
                    tositteet.vapauta();
                    forms::setMousePointer(forms::vbDefault);
                    forms::MsgBox(QStringLiteral(
                        "Sisäinen virhe: ennakkosuoritusta ei löydy kaikkien reskontratapahtumien joukosta!"));
                    return false;
                }
                // The advance row becomes used, state 8, with the payment added to its negative
                // balance: -50 and a payment of 30 give -20, and using all 50 gives 0.
                vasta.Edit();
                vasta(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("8"));
                vasta(QStringLiteral("Avoinna mk")) =
                    vb::Variant(KaksDes(m.suoritus + vasta(QStringLiteral("Avoinna mk")).Value().toDoubleOr(0)));
                vasta.Update();
                kirjoitettu(QStringLiteral("ennakkosuoritus"));
                if (kaytettavissa > m.suoritus) {
                    // Read after the Update, so the copy already holds the remaining -20. It goes
                    // back to state 7 under a new identifier and can be used for another invoice.
                    const QList<vb::Variant> loput = rivinArvot(vasta);
                    aloitaKopio(vasta, loput);
                    vasta(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("7"));
                    vasta(QStringLiteral("Reskontratunniste")) = vb::Variant(uusiTunniste());
                    vasta.Update();
                    kirjoitettu(QStringLiteral("ennakkosuorituksen loppu"));
                }
                teksti = QStringLiteral("Kirjattu ensulla ") + vb::Format(vb::Variant(m.suoritus));
            } else {
                if (vasta.NoMatch())
                    jet::sql::raiseJet(3021);
                const QString syy = f.optLuottotappio->value() ? QStringLiteral("LUOTTOTAPPIO. ") : QString();
                const bool osittain = vasta(QStringLiteral("Tila")).Value().toStringOr() == QLatin1String("2");
                // A credit note that was partly used before first gets a copy of its present state
                // as history, state 4. The copy takes the new identifier and the original row goes
                // on as the live one, the reverse of what happens to a partly paid invoice below.
                if (osittain) {
                    const QString kirjanmerkki = vasta.Bookmark();
                    const QList<vb::Variant> historia = rivinArvot(vasta);
                    aloitaKopio(vasta, historia);
                    vasta(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("4"));
                    vasta(QStringLiteral("Reskontratunniste")) = vb::Variant(uusiTunniste());
                    vasta.Update();
                    kirjoitettu(QStringLiteral("vastaerän historia"));
                    // Returns to the original row after the insert, so that the Edit below changes
                    // the live row and not the history copy.
                    vasta.setBookmark(kirjanmerkki);
                }
                const double vastaAvoinna = vasta(QStringLiteral("Avoinna mk")).Value().toDoubleOr(0);
                const int numero = suoritusnumero(vasta);
                vasta.Edit();
                // Rounded before comparing, so a stray fraction does not keep the item open. Using
                // 30 of 50 leaves state 2 with 30 - 50 = -20 open; using all 50 gives state 3 and
                // 0.
                if (KaksDes(m.suoritus - kaytettavissa) != 0) {
                    vasta(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("2"));
                    vasta(QStringLiteral("Avoinna mk")) = vb::Variant(KaksDes(m.suoritus + vastaAvoinna));
                } else {
                    vasta(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("3"));
                    vasta(QStringLiteral("Avoinna mk")) = vb::Variant(0.0);
                }
                vasta(QStringLiteral("Suorituksen istunto")) = vb::Variant(NykyinenIstunto);
                vasta(QStringLiteral("Viimeisin suoritus numero")) = vb::Variant(QString::number(numero + 1));
                vasta(QStringLiteral("Viimeisin suorituspäivä")) = vb::Variant(m.paiva);
                // The credit note's payment sums are stored with the sign turned, so 30 used is
                // written as -30, in line with its negative balance.
                vasta(QStringLiteral("Viimeisin suoritus mk")) = vb::Variant(-KaksDes(m.suoritus));
                vasta(QStringLiteral("Suoritusta mk")) = vb::Variant(-KaksDes(m.suoritus));
                vasta(QStringLiteral("Kassa-alea mk")) = vb::Variant(0.0);
                vasta(QStringLiteral("Ylikorkoa mk")) = vb::Variant(0.0);
                vasta(QStringLiteral("Pankkitili")) = vb::Variant(QStringLiteral("****"));
                vasta(QStringLiteral("Suorituksen tositenumero")) = vb::Variant(m.tosite);
                vasta(QStringLiteral("Vapaa teksti")) = vb::Variant(syy + QStringLiteral("KUITATTU LASKUA ") + laskunnumero);
                vasta.Update();
                kirjoitettu(QStringLiteral("vastaerä"));
                pankkitili = QStringLiteral("****");
                // Each row names the other one's invoice number in its text, and both start with
                // the same credit loss note when that option is chosen.
                teksti = syy + QStringLiteral("KUITATTU LASKULLA ")
                         + vasta(QStringLiteral("Laskunnumero")).Value().toStringOr();
            }
        }

        // A first payment is written onto the invoice row itself, which keeps its identifier and
        // gets payment number 1.
        if (tila == QLatin1String("1")) {
            rs.Edit();
            kirjaaMaksuRiville(rs, m, avoinnaEnnen, QStringLiteral("1"), pankkitili, teksti);
            rs.Update();
            kirjoitettu(QStringLiteral("maksettu"));
        } else {
            // On a partly paid invoice the existing row becomes history, state 4, and a copy with
            // a new identifier carries this payment. The copy starts with state 4 as well, until
            // kirjaaMaksuRiville sets 2 or 3.
            rs.Edit();
            rs(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("4"));
            rs.Update();
            kirjoitettu(QStringLiteral("maksetun historia"));
            const QList<vb::Variant> historia = rivinArvot(rs);
            const int numero = suoritusnumero(rs);
            aloitaKopio(rs, historia);
            rs(QStringLiteral("Reskontratunniste")) = vb::Variant(uusiTunniste());
            // An empty text is passed when there is no settlement, so the copy does not repeat the
            // text of the previous payment.
            kirjaaMaksuRiville(rs, m, avoinnaEnnen, QString::number(numero + 1), pankkitili,
                               teksti.value_or(QString()));
            rs.Update();
            kirjoitettu(QStringLiteral("maksettu"));
        }

        // Money left over for later use becomes a row of its own in state 7 with a negative open
        // amount, so 25 is stored as -25. EtsiEnnakkosuoritukset finds it by that state and the
        // customer number copied below.
        if (m.ennakko != 0) {
            rs.AddNew();
            rs(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("7"));
            rs(QStringLiteral("Avoinna mk")) = vb::Variant(-m.ennakko);
            rs(QStringLiteral("Istunto")) = vb::Variant(NykyinenIstunto);
            rs(QStringLiteral("Viimeisin suorituspäivä")) = vb::Variant(m.paiva);
            rs(QStringLiteral("Vapaa teksti")) = vb::Variant(vb::Format(vb::Variant(-m.ennakko)));
            rs(QStringLiteral("Reskontratunniste")) = vb::Variant(uusiTunniste());
            for (int i = 0; i < asiakas.size(); ++i)
                rs(QString::fromUtf8(Asiakassarakkeet[i])) = asiakas[i];
            rs(QStringLiteral("Laskuntunniste")) = vb::Variant(QStringLiteral("0"));
            rs(QStringLiteral("Laskunnumero")) = vb::Variant(QStringLiteral("ENSU"));
            rs(QStringLiteral("Laskun pvm")) = vb::Variant(m.paiva);
            rs.Update();
            kirjoitettu(QStringLiteral("uusi ennakkosuoritus"));
        }

        // Before the commit: a stop between the two leaves a gap in the
        // vouchers, never one given twice.
        tositteet.kirjaa(m.tosite);
        tapahtuma.Commit();
        tositteet.kirjattu();
        forms::setMousePointer(forms::vbDefault);
        return true;
    });
}

// Runs the checks from cheapest to most specific, saves, and then updates the surroundings: the
// series list, the other windows and the series dialog. A failed check returns with the window
// still open and the typed values in place.
void TallennaSuoritusIkkunasta()
{
    suojattu(0, Ikkuna, "cmdOKjatka_Click", OsoitinPalautetaan, [] {
        frmKirjaaSuoritus& f = ikkuna();
        // Text that is no number reads as 0: the payment would be booked as
        // 0,00 and a part of it left out.
        if (!rsLuvutKelpaavat({f.txtSuoritusMk, f.txtPerintakulujaMk, f.txtKoroksiKirjataanMk, f.txtEnnakkosuorJaa,
                               f.txtAvoimeksiJaa, f.txtKassaAleaMk},
                              f.txtSuoritusMk))
            return;
        if (fe_yleisval(f.lblKayttamatta->caption()) != 0) {
            forms::MsgBox(QStringLiteral("Suoritusta ei ole kokonaan jaettu.\n"
                                         "Muuta perintäkuluja, korkoa, ennakkosuoritukseksi jäävää, avoimeksi jäävää "
                                         "ja/tai kassa-alennusta\n"
                                         "siten, että vasemman alakulman erotusta osoittava punainen kenttä katoaa."));
            return;
        }
        if (!vb::IsDate(f.txtMaksupaiva->text())) {
            forms::MsgBox(QStringLiteral("Anna maksupäivä päivämäärämuodossa"));
            return;
        }
        // Remembered before the save, so the date is offered again even if the save itself fails.
        MuistettuMaksupaiva = f.txtMaksupaiva->text();
        const double suoritus = arvo(f.txtSuoritusMk);
        if (f.lblKaytetaanEnsua->visible()) {
            const double kaytettavissa =
                KaksDes(-f.datEnsut->Recordset()(QStringLiteral("Avoinna mk")).Value().toDoubleOr(0));
            // A counter item cannot be overdrawn: with 50 available, a payment of 60 stops here,
            // before anything is written.
            if (kaytettavissa < suoritus) {
                forms::MsgBox(QStringLiteral("Ennakkosuoritusta on käytettävissä enintään ") + ehdotus(kaytettavissa)
                              + u' ' + fe_RahayksikkoSanana());
                return;
            }
        }
        // Taken before the save and the Requery, after which the data control may stand on another
        // row.
        const QString laskunnumero = f.lblLaskunnumero->caption();
        const QString nimi = f.lblAsiakkaanNimi->caption();
        if (!TallennaSuoritus()) {
            // Nothing was written: the rows shown are read again as they are.
            f.datKirjattava->UpdateControls();
            return;
        }
        // The series table sees the new rows of a partly paid invoice.
        f.datKirjattava->Recordset().Requery();
        // The recordset exists only while a series runs; a single payment skips this.
        if (!AiemminKirjatutRs.isNothing()) {
            AiemminKirjatutRs.AddNew();
            AiemminKirjatutRs(QStringLiteral("Laskunnumero")) = vb::Variant(laskunnumero);
            AiemminKirjatutRs(QStringLiteral("Asiakkaan nimi")) = vb::Variant(nimi);
            AiemminKirjatutRs(QStringLiteral("Maksettu")) = vb::Variant(suoritus);
            AiemminKirjatutRs(QStringLiteral("Maksupäivä")) = vb::Variant(f.txtMaksupaiva->text());
            AiemminKirjatutRs.Update();
        }
        f.Hide();
        // Every open ledger window shows the payment, whichever window it
        // was started from.
        UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
        // These are the texts SeuraavaKirjattavaOK sets when it hides the series dialog for a
        // search. The dialog is shown again here, and the context is cleared first because the
        // modal Show does not return until the dialog closes.
        if (HakuKonteksti == QLatin1String("kirjaa suoritus") || HakuKonteksti == QLatin1String("kirjaa suoritus+")) {
            HakuKonteksti.clear();
            frmSeuraavaKirjattava& sarja = forms::get<frmSeuraavaKirjattava>();
            if (!sarja.visible()) {
                SeuraavaKirjattavaAktivoituu();
                sarja.Show(forms::vbModal);
            }
        }
    });
}

// Unlike the save, this returns to the series dialog whenever a series is running, whatever the
// search context was. Nothing needs undoing, since the ledger is not written before
// TallennaSuoritus.
void PeruutaSuoritus()
{
    suojattu(0, Ikkuna, "cmdPeruutaJatka_Click", OsoitinPalautetaan, [] {
        frmKirjaaSuoritus& f = ikkuna();
        f.Hide();
        if (HakuKonteksti == QLatin1String("kirjaa suoritus") || HakuKonteksti == QLatin1String("kirjaa suoritus+"))
            HakuKonteksti.clear();
        if (SarjaKaynnissa()) {
            frmSeuraavaKirjattava& sarja = forms::get<frmSeuraavaKirjattava>();
            if (!sarja.visible()) {
                SeuraavaKirjattavaAktivoituu();
                sarja.Show(forms::vbModal);
            }
        }
    });
}

// An empty function turns the listener off, since kirjoitettu tests it before calling.
void se_AsetaSuorituksenKuuntelija(std::function<void(const QString& rivi)> kuuntelija)
{
    g_kuuntelija = std::move(kuuntelija);
}

} // namespace kolvek
