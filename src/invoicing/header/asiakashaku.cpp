/*
 * Turns a customer number, a partly typed address or a row of the search window into the billing
 * or delivery side of the document. A look-up moves the record set of the customer pick list to a
 * card and copies its fields into the global header arrays, which the grids then redraw. The
 * position of that record set is shared state: discount, memo and tied header rows are read from
 * the card it stands on, so the billing card has to be found before they are fetched. One side can
 * start the look-up of the other, and the flags ToimHakuKaynnissa and LaskHakuKaynnissa together
 * with the test for a filled number box stop that from going round.
 */
#include "invoicing/header/asiakashaku.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/frmMaaritaOts34.h"
#include "invoicing/header/avoimetlaskut.h"
#include "invoicing/header/frmMaaritaTabulointijarjestys.h"
#include "invoicing/header/frmMaaritaViitteemme.h"
#include "invoicing/header/frmToimitusosoite.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/rows/frmLsHakutulos.h"
#include "invoicing/totals/maksuehto.h"
#include "invoicing/totals/summat.h"
#include "invoicing/totals/viite.h"
#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

#include <QFileInfo>

namespace kolvek {

namespace {

const char* const Lomake = "frmLasku";
const char* const Moduuli = "LsLaskunSyotto";

// The address rows and the card fields they come from.
const char* const Osoitekentat[] = {"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin"};
// Must equal the number of names in Osoitekentat, since the address loops use it as their bound
// when indexing them.
constexpr int Osoiterivit = 5;

frmLasku& lasku()
{
    return forms::get<frmLasku>();
}

// The handles share one position: a card found through one is the current card of the next one
// fetched. The look-ups fetch theirs after UudistaAsiakkaatIkkuna and do not keep one from before
// it.
jet::Recordset asiakasRs()
{
    return forms::get<frmAsiakas>().datAsiakas->Recordset();
}

bool kortilla(const jet::Recordset& rs)
{
    return !rs.isNothing() && !rs.Eof() && !rs.Bof();
}

QString kentta(const jet::Recordset& rs, const QString& nimi)
{
    const vb::Variant v = rs(nimi).Value();
    return v.isBlank() ? QString() : v.toString();
}

QString kenttaNimi(int i)
{
    return QString::fromUtf8(Osoitekentat[i]);
}

// Puts the record set on the card of the number; false, and no card
// current, when there is none.
bool etsi(jet::Recordset& rs, const QString& numero)
{
    return PoimintalistaKortille(rs, numero);
}

// Copies the values as they are, so a Null on the card stays Null in the array, and
// fe_OsoitehaunEhto skips it as blank. The double bound lets a shorter array take just the rows it
// has.
void osoiteKortilta(Otsikkotiedot& taulu, const jet::Recordset& rs)
{
    for (int i = 0; i < Osoiterivit && i < taulu.size(); ++i)
        taulu[i][1] = rs(kenttaNimi(i)).Value();
}

void osoiteTyhjaksi(Otsikkotiedot& taulu)
{
    for (int i = 0; i < Osoiterivit && i < taulu.size(); ++i)
        taulu[i][1] = vb::Variant(QString());
}

// The hit's five fields right-trimmed.
void osoiteHakutuloksesta(Otsikkotiedot& taulu, const jet::Recordset& osuma)
{
    for (int i = 0; i < Osoiterivit && i < taulu.size(); ++i)
        taulu[i][1] = vb::Variant(vb::RTrim(kentta(osuma, kenttaNimi(i))));
}

bool paalla(forms::CheckBox* ruutu)
{
    return ruutu->value() == forms::CheckBox::vbChecked;
}

// The header rows tied to card fields: the array, its row and the field.
struct Sidottu {
    // Points at one of the global arrays Ots2Tiedot, Ots3Tiedot or Ots4Tiedot and does not own it;
    // a write through it changes the header itself.
    Otsikkotiedot* taulu;
    int rivi;
    QString kentta;
};

// Built anew at each call from the combo boxes of the two dialogs, so a changed choice takes
// effect at the next look-up. An empty box ties nothing, and its header row is then left alone.
QList<Sidottu> sidotutRivit()
{
    QList<Sidottu> rivit;
    frmMaaritaOts34& ots34 = forms::get<frmMaaritaOts34>();
    // Boxes 0 to 2 belong to Ots3Tiedot and 3 to 5 to Ots4Tiedot, with the remainder as the row:
    // box 4 gives row 1 of Ots4Tiedot.
    for (int i = 0; i < 6; ++i) {
        const QString k = ots34.cboAkKentta(i)->text();
        if (!k.isEmpty())
            rivit.append({i < 3 ? &Ots3Tiedot : &Ots4Tiedot, i % 3, k});
    }
    frmMaaritaViitteemme& viitteet = forms::get<frmMaaritaViitteemme>();
    for (int i = 0; i < 3; ++i) {
        const QString k = viitteet.cboAkKentta(i)->text();
        if (!k.isEmpty())
            rivit.append({&Ots2Tiedot, i, k});
    }
    return rivit;
}

void paivitaOtsikot()
{
    frmLasku& l = lasku();
    l.grdOts2->Refresh();
    l.grdOts3->Refresh();
    l.grdOts4->Refresh();
}

// The memo box and every card-tied header row emptied.
void tyhjennaSidotut()
{
    lasku().txtAsiakkaanMuistio1->setText(QString());
    for (const Sidottu& s : sidotutRivit()) {
        if (s.rivi < s.taulu->size())
            (*s.taulu)[s.rivi][1] = vb::Variant(QString());
    }
    paivitaOtsikot();
}

void muistioKortilta(const jet::Recordset& rs)
{
    // The memo is read by position, so OnkoMuistio1kenttaa must first answer -1 for the record
    // set. With any other answer the box keeps the text it has.
    if (OnkoMuistio1kenttaa(rs) == -1) {
        const vb::Variant v = rs(41).Value();
        lasku().txtAsiakkaanMuistio1->setText(v.isBlank() ? QString() : v.toString());
    }
}

// Sets the number box; the chained look-up runs as the Enter typed there.
void kaynnistaToimitushaku(const QString& numero)
{
    // While this is -1 toimitusKortilta starts nothing, so a billing look-up set off from inside
    // this one cannot come back here. Left at -1 it would block later chained look-ups, hence the
    // clearing both as cleanup and afterwards.
    ToimHakuKaynnissa = -1;
    lasku().txtToimAsno->setText(numero);
    siivoten([] { HaeToimitusasiakas(); }, [] { ToimHakuKaynnissa = 0; });
    ToimHakuKaynnissa = 0;
}

// Replaces the number in txtAsno without asking whether one is there; laskutusKortilta makes that
// test before calling, the redirection in HaeToimitusasiakas does not.
void kaynnistaLaskutushaku(const QString& numero)
{
    LaskHakuKaynnissa = -1;
    lasku().txtAsno->setText(numero);
    siivoten([] { HaeLaskutusasiakas(); }, [] { LaskHakuKaynnissa = 0; });
    LaskHakuKaynnissa = 0;
}

// The delivery customer named on the billing customer's card, when the
// setting is on and no delivery customer is there yet.
void toimitusKortilta(const jet::Recordset& rs)
{
    frmLasku& l = lasku();
    if (ToimHakuKaynnissa == -1 || !paalla(forms::get<frmToimitusosoite>().chkHaeToimOs) ||
        !l.txtToimAsno->text().isEmpty())
        return;
    const QString toimitus = kentta(rs, QStringLiteral("Toimitusosoite"));
    if (!toimitus.isEmpty())
        kaynnistaToimitushaku(toimitus);
}

// The billing customer named on the delivery customer's card.
void laskutusKortilta(const QString& laskutus)
{
    frmLasku& l = lasku();
    // In a delivery look-up started from the billing side this stops at the filled txtAsno, so the
    // billing customer just taken is not fetched again. The delivery look-up typed by the user
    // passes when txtAsno is empty.
    if (LaskHakuKaynnissa == -1 || !paalla(forms::get<frmToimitusosoite>().chkHaeLaskOs) ||
        !l.txtAsno->text().isEmpty() || laskutus.isEmpty())
        return;
    kaynnistaLaskutushaku(laskutus);
}

} // namespace

QStringList fe_AsiakaskortinSarakkeet()
{
    jet::Database kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
    jet::Recordset asiakkaat = kortisto.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
    QStringList nimet;
    const jet::Fields kentat = asiakkaat.Fields();
    for (int k = 0; k < kentat.Count(); ++k)
        nimet << kentat.Item(k).Name();
    asiakkaat.Close();
    return nimet;
}

QString fe_AsiakkaanKentta(const QString& nimi)
{
    const jet::Recordset rs = asiakasRs();
    if (!kortilla(rs))
        return QString();
    return kentta(rs, nimi);
}

void HaeLaskutusasiakas()
{
    UudistaAsiakkaatIkkuna();
    forms::setMousePointer(forms::vbHourglass);
    frmLasku& l = lasku();
    jet::Recordset rs = asiakasRs();
    // No card has this number: address, memo and tied header rows are emptied so that they do not
    // go on showing the previous customer.
    if (!etsi(rs, l.txtAsno->text())) {
        osoiteTyhjaksi(LaskOsTiedot);
        l.grdLaskOs->Refresh();
        tyhjennaSidotut();
    } else {
        osoiteKortilta(LaskOsTiedot, rs);
        l.grdLaskOs->Refresh();
        KasitteleMaksuehto();
        // Reads the card that etsi found, so it has to run before toimitusKortilta, whose look-up
        // moves the same list to the delivery customer.
        AsiakkaanAlennusLaskulleNyt();
        if (YpRivienHaku == -1)
            QyYpLsHaeAsiakkaanKoodit(0);
        toimitusKortilta(rs);
    }
    MuodostaViitenumero();
    forms::setMousePointer(forms::vbDefault);
    l.grdLaskOs->setFocus();
}

void HaeToimitusasiakas()
{
    frmLasku& l = lasku();
    // A customer that delivers to itself, taken as billing customer just
    // now, is billed to the customer its card names.
    QString uudelleenohjaus;
    // Read before the look-up below moves the list off the billing card. Say card 100 delivers to
    // 100 and bills 200: Enter on 100 as billing customer chains here with 100, the redirection
    // becomes 200, and 200 is then looked up for billing while the delivery address stays that of
    // 100.
    if (paalla(forms::get<frmToimitusosoite>().chkPidaToimitusosoitteena) && ToimHakuKaynnissa == -1) {
        const jet::Recordset nyt = asiakasRs();
        if (kortilla(nyt) && kentta(nyt, QStringLiteral("Toimitusosoite")) == kentta(nyt, QStringLiteral("Numero")))
            uudelleenohjaus = kentta(nyt, QStringLiteral("Laskutusosoite"));
    }
    UudistaAsiakkaatIkkuna();
    forms::setMousePointer(forms::vbHourglass);
    jet::Recordset rs = asiakasRs();
    if (!etsi(rs, l.txtToimAsno->text())) {
        osoiteTyhjaksi(ToimOsTiedot);
        l.grdToimOs->Refresh();
    } else {
        osoiteKortilta(ToimOsTiedot, rs);
        l.grdToimOs->Refresh();
        if (YpRivienHaku == -1)
            QyYpLsHaeAsiakkaanKoodit(2);
        const QString laskutus = kentta(rs, QStringLiteral("Laskutusosoite"));
        // The redirection replaces the number already in txtAsno. ToimHakuKaynnissa is still -1 at
        // this point, so the delivery customer of the new billing card is not fetched in turn.
        // Without a redirection the card's billing customer is taken only into an empty txtAsno.
        if (!uudelleenohjaus.isEmpty())
            kaynnistaLaskutushaku(uudelleenohjaus);
        else
            laskutusKortilta(laskutus);
    }
    MuodostaViitenumero();
    forms::setMousePointer(forms::vbDefault);
    l.grdToimOs->setFocus();
}

QString fe_OsoitehaunEhto(bool laskutus)
{
    const Otsikkotiedot& taulu = laskutus ? LaskOsTiedot : ToimOsTiedot;
    QStringList osat;
    // Virta in row 0 and Oulu in row 3 give [Nimi] LIKE '*Virta*' AND [Paikka] LIKE '*Oulu*'.
    // Trimming decides only whether a row counts; the value goes in untrimmed, so a leading space
    // typed there has to match too.
    for (int i = 0; i < Osoiterivit && i < taulu.size(); ++i) {
        const vb::Variant v = taulu[i][1];
        const QString arvo = v.isBlank() ? QString() : v.toString();
        if (vb::Trim(arvo).isEmpty())
            continue;
        // The value matches anywhere in the field; "*" and "?" typed in it
        // stay wildcards, an apostrophe is a letter.
        osat << QLatin1Char('[') + kenttaNimi(i) + QStringLiteral("] LIKE ") +
                    jet::sql::quoteText(QLatin1Char('*') + arvo + QLatin1Char('*'));
    }
    return osat.join(QStringLiteral(" AND "));
}

QString fe_VapaaHakutiedosto()
{
    QStringList nimet{QStringLiteral("hakutulo.tmp")};
    for (int n = 1; n <= 19; ++n)
        nimet << QStringLiteral("hakutu%1.tmp").arg(n, 2, 10, QLatin1Char('0'));
    nimet << QStringLiteral("hakutu00.tmp");
    // A free name is taken at once, and an existing file is deleted first because the caller
    // creates a new database at the path. When the deletion fails with 70 or 75, as for a file
    // still open, the next name is tried.
    for (const QString& nimi : nimet) {
        const QString polku = TilapaisKansio + nimi;
        if (!QFileInfo::exists(polku))
            return polku;
        // Without a private temporary folder this is the shared current
        // one: another user's search is theirs, passed by.
        if (vb::isOtherUsersFile(polku))
            continue;
        if (sietaen({75, 70}, [&] { vb::Kill(polku); }) == 0)
            return polku;
    }
    vb::raise(75);
}

namespace {

// The one customer found by a search taken as billing customer.
void otaLaskutusosuma(const jet::Recordset& osuma)
{
    // The hit is a row of the Hakutulos table or a clone of the pick list placed on its match;
    // both have the field names used here. The pick list itself is moved separately by etsi, since
    // the discount is read from there.
    frmLasku& l = lasku();
    const QString numero = vb::RTrim(kentta(osuma, QStringLiteral("Numero")));
    l.txtAsno->setText(numero);
    osoiteHakutuloksesta(LaskOsTiedot, osuma);
    l.grdLaskOs->Refresh();
    jet::Recordset rs = asiakasRs();
    const bool loytyi = etsi(rs, numero);
    // Kept as text while the list stands on the card, before the routines below work on the same
    // record set.
    const QString toimitus = loytyi ? kentta(rs, QStringLiteral("Toimitusosoite")) : QString();
    KasitteleMaksuehto();
    MuodostaViitenumero();
    AsiakkaanAlennusLaskulleNyt();
    if (loytyi && ToimHakuKaynnissa != -1 && paalla(forms::get<frmToimitusosoite>().chkHaeToimOs) &&
        l.txtToimAsno->text().isEmpty() && !toimitus.isEmpty())
        kaynnistaToimitushaku(toimitus);
    l.grdLaskOs->setFocus();
}

void otaToimitusosuma(const jet::Recordset& osuma)
{
    // The delivery customer itself brings no discount or payment term. They come with the billing
    // customer its card names, if laskutusKortilta starts that look-up.
    frmLasku& l = lasku();
    const QString numero = vb::RTrim(kentta(osuma, QStringLiteral("Numero")));
    l.txtToimAsno->setText(numero);
    osoiteHakutuloksesta(ToimOsTiedot, osuma);
    l.grdToimOs->Refresh();
    jet::Recordset rs = asiakasRs();
    const bool loytyi = etsi(rs, numero);
    const QString laskutus = loytyi ? kentta(rs, QStringLiteral("Laskutusosoite")) : QString();
    MuodostaViitenumero();
    if (loytyi)
        laskutusKortilta(laskutus);
    l.grdToimOs->setFocus();
}

} // namespace

void HaeOsoitteella(bool laskutus)
{
    // The billing side first searches the pick list, and a single match there is taken without any
    // file. Two or more matches, and every delivery search, go through a Hakutulos table in a
    // temporary database: one hit is taken directly, several are shown in the window.
    UudistaAsiakkaatIkkuna();
    forms::setMousePointer(forms::vbHourglass);
    frmLasku& l = lasku();
    forms::UnboundGrid& gridi = laskutus ? *l.grdLaskOs : *l.grdToimOs;
    Otsikkotiedot& taulu = laskutus ? LaskOsTiedot : ToimOsTiedot;
    const int rivi = gridi.row();
    // The cell being edited may not have reached the array yet, and the criterion is built from
    // the array alone.
    if (rivi >= 0 && rivi < taulu.size())
        taulu[rivi][1] = vb::Variant(gridi.Columns(1).text());
    const QString ehto = fe_OsoitehaunEhto(laskutus);
    if (ehto.isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    HakuKonteksti = laskutus ? QStringLiteral("lask.os.") : QStringLiteral("toim.os.");
    if (laskutus) {
        // Searching a clone leaves the pick list on its present card when nothing is found.
        jet::Recordset kopio = asiakasRs().Clone();
        kopio.FindFirst(ehto);
        if (kopio.NoMatch()) {
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        const QString ensimmainen = kopio.Bookmark();
        // A second match sends the search on to the window. Without one, the failed FindNext
        // leaves no dependable position, so the bookmark brings back the first match before it is
        // taken.
        kopio.FindNext(ehto);
        if (kopio.NoMatch()) {
            kopio.setBookmark(ensimmainen);
            otaLaskutusosuma(kopio);
            forms::setMousePointer(forms::vbDefault);
            return;
        }
    }

    // An open search window goes before the file name is chosen: its hits come from an earlier
    // search file, which could not be deleted while in use.
    if (forms::Form* ikkuna = forms::findForm(QStringLiteral("frmLsHakutulos")))
        forms::Unload(ikkuna);
    const QString tiedosto = fe_VapaaHakutiedosto();
    jet::Database haku = jet::CreateDatabase(tiedosto, JetKieliasetus);
    haku.Execute(QStringLiteral("CREATE TABLE [Hakutulos] (Pikavalinta TEXT (255),Numero TEXT (255),Nimi TEXT "
                                "(255),Lisänimi TEXT (255),Osoite TEXT (255),Paikka TEXT (255),Puhelin TEXT (255))"));
    // Runs inside the new database and reads the card file through the IN clause. Pikavalinta is
    // left out and stays Null until the shortcuts are written below.
    haku.Execute(QStringLiteral("INSERT INTO Hakutulos (Numero, Nimi, [Lisänimi], Osoite, Paikka, Puhelin) SELECT "
                                "Numero, Nimi, [Lisänimi], Osoite, Paikka, Puhelin FROM Asiakkaat IN ") +
                 jet::sql::quoteText(Perustieto(QStringLiteral("ASIAKKAAT"))) + QStringLiteral(" WHERE ") + ehto);
    jet::Recordset osumat = haku.OpenRecordset(QStringLiteral("Hakutulos"), jet::dbOpenDynaset);
    if (osumat.Eof()) {
        osumat.Close();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // A dynaset counts only the records visited so far; without MoveLast several hits could pass
    // for one.
    osumat.MoveLast();
    const long maara = osumat.RecordCount();
    osumat.MoveFirst();
    if (maara == 1) {
        if (laskutus)
            otaLaskutusosuma(osumat);
        else
            otaToimitusosuma(osumat);
        osumat.Close();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The first hit gets Ctrl A, the second Ctrl B and the 26th Ctrl Z; later hits are listed
    // without a shortcut.
    for (int i = 0; i < 26 && !osumat.Eof(); ++i) {
        osumat.Edit();
        osumat(QStringLiteral("Pikavalinta")).setValue(vb::Variant(QStringLiteral("Ctrl ") + QChar(u'A' + i)));
        osumat.Update();
        osumat.MoveNext();
    }
    osumat.MoveFirst();
    frmLsHakutulos& ikkuna = forms::get<frmLsHakutulos>();
    ikkuna.naytaHakutulos(osumat);
    forms::setMousePointer(forms::vbDefault);
    ikkuna.Show();
}

// Fills an empty delivery side first, directly and without the chained look-up, then the billing
// side. The hit belongs to the search window's own record set, so moving the pick list in between
// does not change it.
void HakutulosLaskOsGridiinNyt()
{
    suojattu(5019, Moduuli, "HakutulosLaskOsGridiin", OsoitinPalautetaan, [] {
        frmLasku& l = lasku();
        const jet::Recordset osuma = forms::get<frmLsHakutulos>().datHakutulos->Recordset();
        const QString numero = vb::RTrim(kentta(osuma, QStringLiteral("Numero")));
        l.txtAsno->setText(numero);
        jet::Recordset rs = asiakasRs();
        if (paalla(forms::get<frmToimitusosoite>().chkHaeToimOs)) {
            if (!etsi(rs, numero)) {
                tyhjennaSidotut();
            } else {
                const QString toimitus = kentta(rs, QStringLiteral("Toimitusosoite"));
                if (l.txtToimAsno->text().isEmpty() && !toimitus.isEmpty()) {
                    l.txtToimAsno->setText(toimitus);
                    if (etsi(rs, toimitus))
                        osoiteKortilta(ToimOsTiedot, rs);
                    else
                        osoiteTyhjaksi(ToimOsTiedot);
                    l.grdToimOs->Refresh();
                    MuodostaViitenumero();
                }
            }
        }
        osoiteHakutuloksesta(LaskOsTiedot, osuma);
        l.grdLaskOs->Refresh();
        // The delivery search above may have moved the list; it must be back on the billing card
        // before the discount is read.
        etsi(rs, numero);
        KasitteleMaksuehto();
        MuodostaViitenumero();
        AsiakkaanAlennusLaskulleNyt();
        l.grdLaskOs->setFocus();
    });
}

void HakutulosToimOsGridiinNyt()
{
    suojattu(5018, Moduuli, "HakutulosToimOsGridiin", OsoitinPalautetaan, [] {
        frmLasku& l = lasku();
        const jet::Recordset osuma = forms::get<frmLsHakutulos>().datHakutulos->Recordset();
        const QString numero = vb::RTrim(kentta(osuma, QStringLiteral("Numero")));
        jet::Recordset rs = asiakasRs();
        // The call of etsi is more than a test: it puts the list on the delivery customer's card,
        // from which Laskutusosoite is read next.
        if (paalla(forms::get<frmToimitusosoite>().chkHaeLaskOs) && etsi(rs, numero) && l.txtAsno->text().isEmpty()) {
            const QString laskutus = kentta(rs, QStringLiteral("Laskutusosoite"));
            if (!laskutus.isEmpty()) {
                // This billing customer brings no payment term or discount.
                l.txtAsno->setText(laskutus);
                if (!etsi(rs, laskutus)) {
                    osoiteTyhjaksi(LaskOsTiedot);
                    tyhjennaSidotut();
                } else {
                    osoiteKortilta(LaskOsTiedot, rs);
                    muistioKortilta(rs);
                }
                l.grdLaskOs->Refresh();
                MuodostaViitenumero();
            }
        }
        l.txtToimAsno->setText(numero);
        osoiteHakutuloksesta(ToimOsTiedot, osuma);
        l.grdToimOs->Refresh();
        etsi(rs, numero);
        MuodostaViitenumero();
        l.grdToimOs->setFocus();
    });
}

void TuoAsiakkaanOtsikkokentat()
{
    // The blank test looks at txtAsno while the values come from the pick list's current card, so
    // callers put the list on the billing card first. With the list on no card fe_AsiakkaanKentta
    // gives an empty string, and the rows are emptied as well.
    const bool tyhja = vb::Trim(lasku().txtAsno->text()).isEmpty();
    for (const Sidottu& s : sidotutRivit()) {
        if (s.rivi < s.taulu->size())
            (*s.taulu)[s.rivi][1] = vb::Variant(tyhja ? QString() : fe_AsiakkaanKentta(s.kentta));
    }
    paivitaOtsikot();
}

namespace {

// The card's discount percent, 0 for none. One that would take the discount
// or the totals past what the program holds as money is not taken, told.
double kortinAlennus(const vb::Variant& kentta)
{
    if (kentta.isBlank())
        return 0;
    const std::optional<double> alennus =
        kentta.isString() ? yleisValRajoissa(kentta.toString()) : std::optional<double>(vb::CDbl(kentta));
    // Tested against the present gross sum of the rows, so the same percent can be accepted on one
    // document and refused on another. A text that gave no value is refused in the same way.
    if (alennus && fe_LaskunAlennusRajoissa(RivienBruttosumma(), true, *alennus))
        return *alennus;
    QString teksti = kentta.isString() ? vb::Trim(kentta.toString()) : LukuTekstina(vb::CDbl(kentta));
    if (teksti.size() > 40)
        teksti = teksti.left(40) + QStringLiteral("...");
    // The look-ups turn the hourglass on, and it would otherwise stay while the message waits for
    // an answer.
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Asiakkaan alennusprosentti ") + teksti +
                      QStringLiteral(" on liian suuri: laskun alennus ja summat saavat olla enintään "
                                     "922 337 203 685 477. Laskulle ei tullut alennusta."),
                  forms::vbExclamation);
    return 0;
}

} // namespace

void AsiakkaanAlennusLaskulleNyt()
{
    suojattu(5001, Moduuli, "AsiakkaanAlennusLaskulle", OsoitinPalautetaan, [] {
        const jet::Recordset rs = asiakasRs();
        // Zero is written as well, when the list is on no card or the condition below rules the
        // discount out, so the previous customer's percent does not remain.
        double alennus = 0;
        if (kortilla(rs) && !(SisainenAsennus != 0 && YpLaskutus == -1))
            alennus = kortinAlennus(rs(QStringLiteral("Alennus")).Value());
        if (SummaTiedot.size() > 1)
            SummaTiedot[1][1] = vb::Variant(alennus);
        LaskeLoppusummat(-1);
        if (kortilla(rs))
            muistioKortilta(rs);
        TuoAsiakkaanOtsikkokentat();
        // The notice takes the customer number from txtAsno, so that box must be filled before
        // this routine runs.
        NaytaAsiakkaanAvoimetLaskut();
    });
}

void txtAsno_KeyPress(int& ascii)
{
    if (ascii != 13)
        return;
    suojattu(5160, Lomake, "txtAsno_KeyPress", OsoitinPalautetaan, [] { HaeLaskutusasiakas(); });
}

void txtToimAsno_KeyPress(int& ascii)
{
    if (ascii != 13)
        return;
    suojattu(5162, Lomake, "txtToimAsno_KeyPress", OsoitinPalautetaan, [] { HaeToimitusasiakas(); });
}

void grdLaskOs_KeyPress(int& ascii)
{
    if (ascii != 13)
        return;
    suojattu(5073, Lomake, "grdLaskOs_KeyPress", OsoitinPalautetaan, [] { HaeOsoitteella(true); });
}

void grdToimOs_KeyPress(int& ascii)
{
    if (ascii != 13)
        return;
    suojattu(5098, Lomake, "grdToimOs_KeyPress", OsoitinPalautetaan, [] { HaeOsoitteella(false); });
}

void grdLaskOs_LostFocus()
{
    suojattu(5074, Lomake, "grdLaskOs_LostFocus", OsoitinPalautetaan, [] {
        // The focus also leaves the grid while the window unloads: nothing
        // is left to commit then, and the window must not load anew.
        auto* l = dynamic_cast<frmLasku*>(forms::findForm(QStringLiteral("frmLasku")));
        if (!l || !l->isLoaded() || !l->visible())
            return;
        forms::Form* aktiivinen = forms::activeForm();
        const QString nimi = aktiivinen ? aktiivinen->name() : QString();
        // The cell is committed when the focus moves within frmLasku or on to frmTuote or
        // frmAsiakas. With another window active, or none, it is left as it is.
        if (FokusPalautetaan == -1 || (nimi != QLatin1String("frmLasku") && nimi != QLatin1String("frmTuote") &&
                                       nimi != QLatin1String("frmAsiakas")))
            return;
        // Marks the commit as running: a LostFocus raised meanwhile returns at the test above
        // instead of committing again.
        FokusPalautetaan = -1;
        // The grid writes its pending cell itself as it is left; the focus
        // stays where the user put it.
        siivoten([&] { l->grdLaskOs->Update(); }, [] { FokusPalautetaan = 0; });
        l->pnlLaskOs->setBevelOuter(forms::Panel::bvInset);
        MuodostaViitenumero();
        FokusPalautetaan = 0;
    });
}

namespace {

// Empties just the number and the address of one side; memo, discount and tied header rows are not
// touched here. The flag set at the end tells the button's MouseUp that the clearing is done.
void tyhjennaOsoite(bool laskutus)
{
    frmLasku& l = lasku();
    (laskutus ? l.txtAsno : l.txtToimAsno)->setText(QString());
    osoiteTyhjaksi(laskutus ? LaskOsTiedot : ToimOsTiedot);
    forms::UnboundGrid& gridi = laskutus ? *l.grdLaskOs : *l.grdToimOs;
    gridi.Refresh();
    if (laskutus)
        forms::DoEvents();
    gridi.setFocus();
    (laskutus ? l.LaskOsTyhjennetty : l.ToimOsTyhjennetty) = true;
}

} // namespace

void cmdTyhjennaLaskOs_Click()
{
    suojattu(4780, Lomake, "cmdTyhjennaLaskOs_Click", OsoitinPalautetaan, [] { tyhjennaOsoite(true); });
}

void cmdTyhjennaToimOs_Click()
{
    suojattu(4781, Lomake, "cmdTyhjennaToimOs_Click", OsoitinPalautetaan, [] { tyhjennaOsoite(false); });
}

// Counts on Click coming before MouseUp. Click clears and sets the flag, and this handler then
// only resets it for the next press; with the flag still false it does the clearing itself.
void cmdTyhjennaLaskOs_MouseUp()
{
    suojattu(4782, Lomake, "cmdTyhjennaLaskOs_MouseUp", OsoitinPalautetaan, [] {
        frmLasku& l = lasku();
        // A press whose click did not come through still clears.
        if (!l.LaskOsTyhjennetty)
            tyhjennaOsoite(true);
        l.LaskOsTyhjennetty = false;
    });
}

void cmdTyhjennaToimOs_MouseUp()
{
    suojattu(4783, Lomake, "cmdTyhjennaToimOs_MouseUp", OsoitinPalautetaan, [] {
        frmLasku& l = lasku();
        if (!l.ToimOsTyhjennetty)
            tyhjennaOsoite(false);
        l.ToimOsTyhjennetty = false;
    });
}

void cmdTallennaMuistio1_Click()
{
    suojattu(4784, Lomake, "cmdTallennaMuistio1_Click", OsoitinPalautetaan, [] {
        if (OnkoMuistio1kenttaa(asiakasRs()) != -1)
            return;
        UudistaAsiakkaatIkkuna();
        frmLasku& l = lasku();
        jet::Recordset rs = asiakasRs();
        // The memo goes to the customer whose number is in txtAsno, not to the card the list
        // happened to stand on. An unknown number saves nothing.
        if (!etsi(rs, l.txtAsno->text()))
            return;
        rs.Edit();
        rs(41).setValue(vb::Variant(l.txtAsiakkaanMuistio1->text()));
        rs.Update();
    });
}

void se_KytkeAsiakashaunTapahtumat(frmLasku& l)
{
    l.txtAsno->KeyPress += &txtAsno_KeyPress;
    l.txtToimAsno->KeyPress += &txtToimAsno_KeyPress;
    l.grdLaskOs->KeyPress += &grdLaskOs_KeyPress;
    l.grdToimOs->KeyPress += &grdToimOs_KeyPress;
    l.grdLaskOs->LostFocus += &grdLaskOs_LostFocus;
    l.cmdTyhjennaLaskOs->Click += &cmdTyhjennaLaskOs_Click;
    l.cmdTyhjennaToimOs->Click += &cmdTyhjennaToimOs_Click;
    l.cmdTyhjennaLaskOs->MouseUp += [](int, int, double, double) { cmdTyhjennaLaskOs_MouseUp(); };
    l.cmdTyhjennaToimOs->MouseUp += [](int, int, double, double) { cmdTyhjennaToimOs_MouseUp(); };
    l.cmdTallennaMuistio1->Click += &cmdTallennaMuistio1_Click;
}

} // namespace kolvek

namespace kolvek {

void se_KytkeAsiakashaku()
{
    // Callers reach these routines through the hooks, so the hooks must be filled before their
    // first use. The dialogs are fetched inside the lambdas, and so not until a hook is called.
    AsiakkaanAlennusLaskulle.aseta(&AsiakkaanAlennusLaskulleNyt);
    HakutulosLaskOsGridiin.aseta(&HakutulosLaskOsGridiinNyt);
    HakutulosToimOsGridiin.aseta(&HakutulosToimOsGridiinNyt);
    NaytaToimitusosoite.aseta([] { forms::get<frmToimitusosoite>().Show(forms::vbModal); });
    NaytaMaaritaOts34.aseta([] { forms::get<frmMaaritaOts34>().Show(forms::vbModal); });
    NaytaMaaritaViitteemme.aseta([] { forms::get<frmMaaritaViitteemme>().Show(forms::vbModal); });
    NaytaMaaritaTabulointijarjestys.aseta([] { forms::get<frmMaaritaTabulointijarjestys>().Show(forms::vbModal); });
}

} // namespace kolvek
