#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennusesteet.h"
#include "invoicing/saving/tallennusryhma.h"

#include "invoicing/database/kirjaamattomat.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/numerolaskuri.h"
#include "invoicing/numbers/numerolukko.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "registers/counters/tilasto.h"
#include "shared/errors/laskematonnumero.h"
#include "shared/errors/virheraportti.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/perustiedot.h"

#include <array>

namespace kolvek {

namespace {

const char* const Ikkuna = "frmLasku";

std::function<void(const QString&)> g_kuuntelija;
bool g_lahdePoissa = false;

void kerro(const QString& vaihe)
{
    if (g_kuuntelija)
        g_kuuntelija(vaihe);
}

// The report of a writer that failed inside the save's transaction, held
// until the transaction has let the billing file go: no box may wait for
// the user while its write lock is held.
struct Pidatetty {
    int kutsurivi = 0;
    const char* rutiini = nullptr;
    vb::ErrObject virhe;
};

// A save the current error refused that is no fault of the program: another
// workstation's lock held past the wait, a counter the folder keeps from
// being written (the save rolled back with its numbers), a number or
// counter the program cannot count, or another user's file this user may
// not write. Told in the save's box in the error's own words; the
// invoice stays in the window. False for any other error.
bool kerroTallentamatta()
{
    const int numero = vb::Err().Number;
    const bool lukittu = fe_LukittuMuualla(numero);
    if (!lukittu && numero != jet::sql::dbErrOtherUsersFile && numero != LaskurinKirjoitusvirhe &&
        numero != LaskematonNumero)
        return false;
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(vb::Err().Description +
                      (lukittu ? QStringLiteral("\n\nLaskua ei tallennettu. Tallenna se uudelleen hetken kuluttua.")
                               : QStringLiteral("\n\nLaskua ei tallennettu.")),
                  forms::vbExclamation, QStringLiteral("Tallenna lasku"));
    return true;
}

// A writer's body under its handler: on an error its report, made now or
// held in `pidatys`; false then.
template <typename F>
bool kirjoittaen(std::optional<Pidatetty>* pidatys, int kutsurivi, const char* rutiini, F&& runko)
{
    return kasitellen(std::forward<F>(runko), [&] {
        if (pidatys)
            *pidatys = Pidatetty{kutsurivi, rutiini, vb::Err()};
        else
            raportoi(kutsurivi, Ikkuna, rutiini, OsoitinPalautetaan);
        return false;
    });
}

bool otsikkotiedot(const QString& tunniste, std::optional<Pidatetty>* pidatys);
bool tuoterivit(const QString& tunniste, std::optional<Pidatetty>* pidatys);
bool alvErittely(const QString& tunniste, std::optional<Pidatetty>* pidatys);
bool reskontra(const QString& tunniste, const QString& reskontratunniste, std::optional<Pidatetty>* pidatys);

QString arvo(const Otsikkotiedot& taulu, int rivi)
{
    if (rivi >= taulu.size() || taulu.at(rivi).size() < 2)
        return QString();
    const vb::Variant& v = taulu.at(rivi).at(1);
    return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
}

frmLasku& ikkuna()
{
    return forms::get<frmLasku>();
}

jet::Recordset tyorivit()
{
    jet::Database db = ikkuna().datTuoterivit->Database();
    if (db.isNothing())
        db = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
    return db.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"), jet::dbOpenSnapshot);
}

bool onkoRiveja()
{
    jet::Recordset rivit = tyorivit();
    return !rivit.Eof();
}

jet::Recordset tallennusjoukko(forms::DataControl* data)
{
    if (data->databaseName() != LaskutusTietokannanPolku || data->Recordset().isNothing())
        AlustaSaveDatat();
    return data->Recordset();
}

// Whether the identifier is in use in any of the tables.
bool kaytossa(jet::Database& db, const QString& sarake, std::initializer_list<const char*> taulut,
              const QString& tunniste)
{
    for (const char* taulu : taulut) {
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 %1 FROM [%2] WHERE %1 = ?")
                                                 .arg(sarake, QString::fromLatin1(taulu)),
                                             {vb::Variant(tunniste)}, jet::dbOpenSnapshot);
        if (!rs.Eof())
            return true;
    }
    return false;
}

const std::initializer_list<const char*> LaskuntunnisteenTaulut = {"Laskuotsikot", "Tuoterivit", "ALV-erittely",
                                                                   "Reskontra"};

// A fresh value of the search, or an error when it failed (reported).
QString haettu(const std::optional<QString>& tunniste)
{
    if (!tunniste || tunniste->isEmpty())
        throw vb::Error(5, QStringLiteral("Vapaata tunnistetta ei saatu"));
    return *tunniste;
}

// The document identifier, taken inside the save's transaction. A counter
// that answered without searching is checked against the tables.
QString otaLaskuntunniste(jet::Database& db, bool silmukassa)
{
    if (MuokataanTallennettua != 0) {
        if (PohjanLaskuntunniste.isEmpty())
            throw vb::Error(5, QStringLiteral("Korjattavan laskun tunniste puuttuu"));
        return PohjanLaskuntunniste;
    }
    if (silmukassa) {
        if (kaytossa(db, QStringLiteral("Laskuntunniste"), LaskuntunnisteenTaulut, EraAjonLaskuntunniste))
            EraAjonLaskuntunniste = haettu(VapaaLaskuntunniste());
        return OtaEraAjonLaskuntunniste();
    }
    QString tunniste = haettu(VapaaLaskuntunniste());
    if (kaytossa(db, QStringLiteral("Laskuntunniste"), LaskuntunnisteenTaulut, tunniste)) {
        LaskuntunnisteLaskuri = 0;
        tunniste = haettu(VapaaLaskuntunniste());
    }
    return tunniste;
}

QString otaReskontratunniste(jet::Database& db)
{
    if (EraAjoKaynnissa == -1) {
        if (kaytossa(db, QStringLiteral("Reskontratunniste"), {"Reskontra"}, EraAjonReskontratunniste))
            EraAjonReskontratunniste = haettu(VapaaReskontratunniste());
        return OtaEraAjonReskontratunniste();
    }
    QString tunniste = haettu(VapaaReskontratunniste());
    if (kaytossa(db, QStringLiteral("Reskontratunniste"), {"Reskontra"}, tunniste)) {
        ReskontratunnisteLaskuri = 0;
        tunniste = haettu(VapaaReskontratunniste());
    }
    return tunniste;
}

void poista(jet::Database& db, const QString& taulu, const QString& tunniste)
{
    db.Execute(QStringLiteral("DELETE * FROM [") + taulu + QStringLiteral("] WHERE Laskuntunniste = ?"),
               {vb::Variant(tunniste)});
}

// The refusal of a stored invoice no longer fully open.
bool eiEnaaAvoin()
{
    if (AvattuListalta == 0 || !PohjanaTilaus.isEmpty() || !PohjanaLahete.isEmpty())
        return false;
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Tila FROM Reskontra WHERE Laskuntunniste = ?"),
                                         {vb::Variant(PohjanLaskuntunniste)}, jet::dbOpenSnapshot);
    int rivit = 0;
    bool avoin = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++rivit;
        const vb::Variant tila = rs(0).Value();
        const QString t = tila.isNull() ? QString() : vb::CStr(tila);
        if (t != QLatin1String("1") && t != QLatin1String("5"))
            avoin = false;
    }
    return rivit >= 2 || (rivit == 1 && !avoin);
}

bool kysyLahteenPoisto(const QString& sana, const QString& tunniste)
{
    if (tunniste.isEmpty())
        return false;
    forms::setMousePointer(forms::vbDefault);
    const bool kylla = forms::MsgBox(QStringLiteral("Poistetaanko ") + sana + QStringLiteral(" '") + tunniste +
                                         QStringLiteral("' levyltä?"),
                                     forms::vbYesNo, QStringLiteral("Tallenna lasku")) == forms::vbYes;
    forms::setMousePointer(forms::vbHourglass);
    return kylla;
}

void peru()
{
    TallennusPeruttu = -1;
    forms::setMousePointer(forms::vbDefault);
}

// The number questions before the write. A number in use is moved on to
// the next free one when it is the program's own proposal for an
// interactive save (another program took it: a save of this window that
// stored it has made it the invoice's own), or a collective run's, and
// asked about otherwise; a
// Yes lets that number be saved although in use (`sallittu`; one given
// already is not asked about). Then the skipped numbers. `kaytetty`: the
// save's own transaction found the number taken, whatever a batch run's
// list says. False: the save stops.
bool numeroSelvaksi(const std::optional<QString>& silmukassa, const std::optional<QString>& kerailylaskutus,
                    bool kaytetty, QString& sallittu)
{
    if (MuokataanTallennettua == 0) {
        const bool siirrettava = !silmukassa || kerailylaskutus;
        for (;;) {
            const std::optional<bool> kaytossa =
                kaytetty ? std::optional<bool>(true) : LaskunnumeroJoKaytossa(silmukassa, kerailylaskutus);
            kaytetty = false;
            if (!kaytossa)
                return false;
            if (!*kaytossa)
                break;
            // A run that asked before it began saves the number as answered.
            if (!sallittu.isEmpty() && arvo(Ots1Tiedot, 0) == sallittu)
                break;
            // A collective run asks nothing: its number is the program's.
            if (siirrettava && (kerailylaskutus || LaskunnumeroEhdotettu())) {
                SeuraavaVapaaLaskunnumero();
                continue;
            }
            forms::setMousePointer(forms::vbDefault);
            if (forms::MsgBox(QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"),
                              forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2) == forms::vbNo)
                return false;
            sallittu = arvo(Ots1Tiedot, 0);
            break;
        }
    }
    const std::optional<bool> hypatty = LaskunnumeroHypannyt(silmukassa, kerailylaskutus);
    return hypatty && !*hypatty;
}

// The program's own number is taken too when the company's counter has
// reached it: another program gave it, in this period or another.
std::optional<bool> taiAnnettu(const std::optional<bool>& kaytossa, const QString& numero)
{
    if (!kaytossa || *kaytossa)
        return kaytossa;
    return fe_LaskunnumeroAnnettu(numero);
}

// Inside the save's transaction, under the company's number lock: whether
// another program has taken the document's number since the questions. No
// answer (reported) when that cannot be told. A collective run asks
// nothing about its numbers, yet two runs at once read the same counter:
// the one to save second moves on.
std::optional<bool> numeroViety(const std::optional<QString>& silmukassa, const std::optional<QString>& kerailylaskutus,
                                const QString& sallittu)
{
    if (MuokataanTallennettua != 0)
        return false;
    const QString numero = arvo(Ots1Tiedot, 0);
    if (kerailylaskutus)
        return taiAnnettu(fe_LaskunnumeroKaytossa(numero, false), numero);
    if (numero == sallittu)
        return false;
    // A batch run does not ask about the numbers it saved itself; the runs
    // that number their invoices settle them under the lock before.
    if (silmukassa)
        return fe_LaskunnumeroMuualla(numero);
    if (LaskunnumeroEhdotettu())
        return taiAnnettu(fe_LaskunnumeroKaytossa(numero, false), numero);
    return fe_LaskunnumeroKaytossa(numero, false);
}

QString otsikkotaulu(const Laskunlahde& l)
{
    return l.tilaus ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot");
}

} // namespace

bool fe_LahdeTallella(jet::Database& db, const Laskunlahde& l)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskuntunniste FROM [") + otsikkotaulu(l) +
                                             QStringLiteral("] WHERE Laskuntunniste = ? AND (('' & Istunto) = ? OR "
                                                            "('' & Istunto) = ?)"),
                                         {vb::Variant(l.tunniste), vb::Variant(l.istunto),
                                          vb::Variant(NykyinenIstunto)},
                                         jet::dbOpenSnapshot);
    return !rs.Eof();
}

QString fe_LahdePoissaTeksti(const Laskunlahde& l, const QString& asiakirja)
{
    return (l.tilaus ? QStringLiteral("Tilausta '") : QStringLiteral("Lähetettä '")) + l.tunniste +
           QStringLiteral("' ei ole enää levyllä sellaisena kuin se avattiin: toinen työasema on laskuttanut, "
                          "poistanut tai muuttanut sen. ") +
           asiakirja + QStringLiteral(" ei tallennettu.");
}

namespace {

// The save itself; false when it stopped (cancelled, refused or failed).
bool tallenna(const std::optional<QString>& silmukassa, const std::optional<QString>& kerailylaskutus,
              const QString& sallittuNumero, const QList<Laskunlahde>& lahteet)
{
    frmLasku& lasku = ikkuna();
    // Nothing is asked or numbered from settings that cannot be read; a
    // run asked at its start.
    if (!silmukassa && !fe_PerustiedotLuettavissa(fe_EiTehty(Asiakirjalaji::Lasku, Asiakirjateko::Tallentaminen)))
        return false;
    if (eiEnaaAvoin()) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Lasku ei ole enää täysin avoin. En voi tallentaa muutoksia."));
        return false;
    }
    // A folder the save writes in (the numbers' lock, the billing file's
    // journal) that the program may not write in (a read-only share):
    // refused before any question, the invoice kept in the window.
    if (!fe_TallennuskansiotKirjoitettavissa(Asiakirjalaji::Lasku, Asiakirjateko::Tallentaminen))
        return false;
    VarmistaGriditiedotNyt();
    // A number or counter the program cannot count from refuses the save
    // in its box.
    VarmistaLaskettavatNumerot();

    QString sallittu = sallittuNumero;
    if (!numeroSelvaksi(silmukassa, kerailylaskutus, false, sallittu))
        return false;

    QList<Laskunlahde> poistettavat = lahteet;
    if (kysyLahteenPoisto(QStringLiteral("tilaus"), PohjanaTilaus))
        poistettavat.append({true, PohjanaTilaus, PohjanIstunto});
    if (kysyLahteenPoisto(QStringLiteral("lähete"), PohjanaLahete))
        poistettavat.append({false, PohjanaLahete, PohjanIstunto});

    // The breakdown first: a row at a rate of no class stops the save. After
    // the other-currency print it is made from the rows, which are in the
    // company's currency again, not from the print's converted copy.
    const int vastarahassa = lasku.TulostetaanVastarahassa;
    lasku.TulostetaanVastarahassa = 0;
    const std::optional<QStringList> erittely =
        siivoten([] { return LaskeALVerittely(); }, [&] { lasku.TulostetaanVastarahassa = vastarahassa; });
    lasku.TulostetaanVastarahassa = vastarahassa;
    // A breakdown that failed has been reported already: nothing is saved.
    if (!erittely)
        return false;
    // Its target is the amount billed in the company's currency.
    if (lasku.TulostetaanVastarahassa == -1)
        SkaalaaAlvErittely(yleisVal(vb::Trim(lasku.VastarahanLoppusumma)));
    // What every print of the document refuses too.
    if (!fe_AsiakirjaKelpaa(Asiakirjalaji::Lasku, Asiakirjateko::Tallentaminen, true, *erittely))
        return false;

    QList<Tuotemuutos> tuotePois;
    QList<Asiakasmuutos> asiakasPois;
    Kirjaamattomat velka;
    const QString eraLasku = EraAjonLaskuntunniste;
    const QString eraResk = EraAjonReskontratunniste;
    tallennusjoukko(lasku.datSaveOts);
    jet::Database db = lasku.datSaveOts->Database();
    bool kirjoitettu = false;
    bool viety = false;
    // The source no longer as read: none of it is deleted, nothing written.
    std::optional<Laskunlahde> poissa;
    std::optional<Pidatetty> pidatetty;
    // A batch run's saves write each file once: what the previous save
    // finished goes from the record in this save's transaction.
    const bool eraAjossa = silmukassa && EraAjoKaynnissa == -1;
    QStringList kirjatut;
    const auto kirjoita =
        [&] {
            viety = false;
            jet::Transaction tapahtuma(db);
            // Checked again under the write lock: another program may have
            // saved the number since the questions.
            const std::optional<bool> kaytossa = numeroViety(silmukassa, kerailylaskutus, sallittu);
            if (!kaytossa)
                return;
            viety = *kaytossa;
            if (viety)
                return;
            for (const Laskunlahde& l : poistettavat) {
                if (!fe_LahdeTallella(db, l)) {
                    poissa = l;
                    return;
                }
            }
            const QString tunniste = otaLaskuntunniste(db, silmukassa.has_value());
            // Taken before a corrected version's ledger row goes, so the new
            // row never gets the old row's identifier.
            const QString reskontratunniste = otaReskontratunniste(db);
            if (MuokataanTallennettua != 0) {
                // The stored version's counts, read before it goes.
                asiakasPois = fe_PienennyksenAsiakasmuutokset(LaskutusTietokannanPolku, tunniste, false);
                tuotePois = fe_PienennyksenTuotemuutokset(LaskutusTietokannanPolku, tunniste,
                                                          QStringLiteral("lasku"));
                for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
                    poista(db, QString::fromLatin1(taulu), tunniste);
            }
            for (const Laskunlahde& l : poistettavat) {
                poista(db, otsikkotaulu(l), l.tunniste);
                poista(db, l.tilaus ? QStringLiteral("Tilausrivit") : QStringLiteral("Laheterivit"), l.tunniste);
            }
            if (!otsikkotiedot(tunniste, &pidatetty))
                return;
            kerro(QStringLiteral("TallennaOtsikkotiedot"));
            if (!tuoterivit(tunniste, &pidatetty))
                return;
            kerro(QStringLiteral("TallennaTuoterivit"));
            if (!alvErittely(tunniste, &pidatetty))
                return;
            kerro(QStringLiteral("TallennaALVerittely"));
            if (!reskontra(tunniste, reskontratunniste, &pidatetty))
                return;
            kerro(QStringLiteral("TallennaReskontra"));
            velka = fe_KirjaaKirjaamattomiksi(
                db, QStringLiteral("lasku ") + tunniste, asiakasPois
                    + fe_KasvatuksenAsiakasmuutokset(lasku.txtAsno->text(), lasku.pnlMaaraYht->caption(),
                                                     lasku.pnlNtoMkYht->caption()),
                tuotePois + fe_KasvatuksenTuotemuutokset(QStringLiteral("lasku"), fe_LaskuikkunanRivikanta()));
            kirjatut = eraAjossa ? fe_PoistaKirjatut(db, LaskutusTietokannanPolku) : QStringList();
            // The counter before the commit: a stop between the two leaves
            // a gap, never a stored number the counter has not reached. One
            // that cannot be written rolls the save back.
            const std::optional<Numerolaskurinpalautus> laskuri = KirjoitaNumerolaskuri();
            kerro(QStringLiteral("KirjoitaNumerolaskuri"));
            siivoten([&] { tapahtuma.Commit(); }, [&] {
                // Put back while the numbers are still this program's.
                if (laskuri)
                    PalautaNumerolaskuri(*laskuri);
            });
            kirjoitettu = true;
        };
    const auto palauta = [&] {
        EraAjonLaskuntunniste = eraLasku;
        EraAjonReskontratunniste = eraResk;
    };
    // The company's numbers, shared by its periods: held from before the
    // check under the write lock until the save is committed, and let go
    // before any box. A check's report is made once the numbers are free
    // again.
    std::optional<RaportitMyohemmin> myohemmin;
    std::optional<Numerolukko> numerot;
    for (;;) {
        myohemmin.emplace();
        numerot.emplace();
        if (eraAjossa && !TallennusryhmaAuki())
            AloitaTallennusryhma(jet::OpenDatabase(LaskutusTietokannanPolku));
        siivoten(kirjoita, palauta);
        if (kirjoitettu)
            break;
        numerot.reset();
        myohemmin.reset();
        // The transaction was rolled back.
        palauta();
        // A writer failed: reported now that the billing file is let go.
        if (pidatetty) {
            vb::Err() = pidatetty->virhe;
            if (vb::Err().Number == jet::sql::dbErrOtherUsersFile && kerroTallentamatta())
                return false;
            RaportoiRyhmanJalkeen(pidatetty->kutsurivi, QString::fromLatin1(Ikkuna),
                                  QString::fromLatin1(pidatetty->rutiini));
            return false;
        }
        if (poissa) {
            g_lahdePoissa = true;
            // A batch run reads its sources again; the user is told here.
            if (!silmukassa) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(fe_LahdePoissaTeksti(*poissa, QStringLiteral("Laskua")), forms::vbExclamation,
                              QStringLiteral("Tallenna lasku"));
            }
            return false;
        }
        // Another step reported its failure.
        if (!viety)
            return false;
        // The number was taken meanwhile: the questions again, outside the
        // transaction, then the save again.
        if (!numeroSelvaksi(silmukassa, kerailylaskutus, true, sallittu))
            return false;
    }

    KirjatutPoistettu(kirjatut);
    numerot.reset();
    myohemmin.reset();
    // The number is the stored invoice's own now, no proposal to move on: a
    // second save of the window asks about it as about any number in use.
    EhdotettuLaskunnumero.clear();
    // The invoice is stored: what follows fails without taking that back,
    // reported, lest the window keep it as unsaved for a second save to
    // store again.
    kasitellen(
        [&] {
            // The products' offer is a convenience: without it the save
            // stands. A run kept whole adds them with its own commit.
            if (TallennaUudetTuotteet.taytetty() && !TallennusryhmaKokonainen())
                TallennaUudetTuotteet(silmukassa);
            KirjaaKortistoihin(LaskutusTietokannanPolku, velka, eraAjossa);
            UudistaPoimintalistat(true, true);
        },
        [] { RaportoiRyhmanJalkeen(5150, QString::fromLatin1(Ikkuna), QStringLiteral("TallennaLasku")); });
    LaskuaMuutettu = 0;
    TallennusryhmaanTallennettu();
    return true;
}

} // namespace

vb::Variant OtsikkotiedonTeksti(const Otsikkotiedot& taulu, int rivi)
{
    if (rivi >= taulu.size() || taulu.at(rivi).size() < 2)
        return vb::Variant::Null();
    const vb::Variant& v = taulu.at(rivi).at(1);
    if (v.isNull())
        return v;
    return vb::Variant(vb::RTrim(v.isEmpty() ? QString() : vb::CStr(v)));
}

void TallennaLaskuNyt(const std::optional<QString>& silmukassa, const std::optional<QString>& kerailylaskutus,
                      const QString& sallittuNumero, const QList<Laskunlahde>& lahteet)
{
    g_lahdePoissa = false;
    kasitellen(
        [&] {
            if (!tallenna(silmukassa, kerailylaskutus, sallittuNumero, lahteet))
                peru();
        },
        [] {
            // Another workstation holding the billing database past the wait
            // (in the number checks too), a counter the folder keeps from
            // being written, or another user's file, is no
            // fault: the user is told, and the invoice stays in the window.
            if (!kerroTallentamatta()) {
                // The save's transaction is rolled back by now; a group kept
                // whole lets the billing file go before the report.
                RaportoiRyhmanJalkeen(5150, QString::fromLatin1(Ikkuna), QStringLiteral("TallennaLasku"));
            }
            TallennusPeruttu = -1;
        });
}

namespace {

bool otsikkotiedot(const QString& tunniste, std::optional<Pidatetty>* pidatys)
{
    return kirjoittaen(pidatys, 5151, "TallennaOtsikkotiedot", [&] {
        frmLasku& lasku = ikkuna();
        jet::Recordset rs = tallennusjoukko(lasku.datSaveOts);
        rs.AddNew();
        rs(QStringLiteral("Istunto")) = vb::Variant(NykyinenIstunto);
        rs(QStringLiteral("Laskuntunniste")) = vb::Variant(tunniste);
        rs(QStringLiteral("Laskunnumero")) = OtsikkotiedonTeksti(Ots1Tiedot, 0);
        rs(QStringLiteral("Päivämäärä")) = OtsikkotiedonTeksti(Ots1Tiedot, 1);
        rs(QStringLiteral("Asiakasnumero")) = vb::Variant(vb::RTrim(lasku.txtAsno->text()));
        const char* laskutus[] = {"Laskutusnimi", "Laskutuslisänimi", "Laskutusosoite", "Laskutuspaikka",
                                  "Laskutuspuhelin"};
        const char* toimitus[] = {"Toimitusnimi", "Toimituslisänimi", "Toimitusosoite", "Toimituspaikka",
                                  "Toimituspuhelin"};
        for (int i = 0; i < 5; ++i) {
            rs(QString::fromUtf8(laskutus[i])) = OtsikkotiedonTeksti(LaskOsTiedot, i);
            rs(QString::fromUtf8(toimitus[i])) = OtsikkotiedonTeksti(ToimOsTiedot, i);
        }
        rs(QStringLiteral("Toimitusasno")) = vb::Variant(vb::RTrim(lasku.txtToimAsno->text()));
        if (lasku.optLasku->value()) {
            const char* ehdot[] = {"Maksuehto", "Eräpäivä", "Viitenumero", "Huomautusaika", "Viivekorko"};
            for (int i = 0; i < 5; ++i)
                rs(QString::fromUtf8(ehdot[i])) = OtsikkotiedonTeksti(Ots1Tiedot, 2 + i);
        }
        const char* viitteet[] = {"Viitteenne", "Viitteemme", "Toimitus"};
        for (int i = 0; i < 3; ++i) {
            rs(QString::fromUtf8(viitteet[i])) = OtsikkotiedonTeksti(Ots2Tiedot, i);
            rs(QStringLiteral("Lisätieto") + QString::number(i + 1)) = OtsikkotiedonTeksti(Ots3Tiedot, i);
            rs(QStringLiteral("Lisätieto") + QString::number(i + 4)) = OtsikkotiedonTeksti(Ots4Tiedot, i);
        }
        rs(QStringLiteral("Ale %")) = vb::Variant(LaskunAleProsentti);
        rs(QStringLiteral("Ale mk")) = vb::Variant(yleisVal(arvo(SummaTiedot, 2)));
        rs(QStringLiteral("Loppusumma")) = vb::Variant(yleisVal(arvo(SummaTiedot, 5)));
        rs.Update();
        return true;
    });
}

bool tuoterivit(const QString& tunniste, std::optional<Pidatetty>* pidatys)
{
    return kirjoittaen(pidatys, 5152, "TallennaTuoterivit", [&] {
        jet::Recordset rs = tallennusjoukko(ikkuna().datSaveRivit);
        const vb::Variant numero(vb::Trim(arvo(Ots1Tiedot, 0)));
        const vb::Variant paiva(vb::Trim(arvo(Ots1Tiedot, 1)));
        const vb::Variant asiakas(vb::Trim(ikkuna().txtAsno->text()));
        int laskuri = 0;
        jet::Recordset rivit = tyorivit();
        const int sarakkeet = rivit.Fields().Count();
        for (; !rivit.Eof(); rivit.MoveNext()) {
            rs.AddNew();
            rs(0) = vb::Variant(NykyinenIstunto);
            rs(1) = vb::Variant(tunniste);
            rs(2) = numero;
            rs(3) = paiva;
            rs(4) = asiakas;
            for (int i = 5; i < 20 && i - 5 < sarakkeet; ++i)
                rs(i) = rivit(i - 5).Value();
            ++laskuri;
            rs(QStringLiteral("Järjestys")) = vb::Variant(QString::number(laskuri));
            rs.Update();
        }
        return true;
    });
}

bool alvErittely(const QString& tunniste, std::optional<Pidatetty>* pidatys)
{
    return kirjoittaen(pidatys, 5153, "TallennaALVerittely", [&] {
        jet::Recordset rs = tallennusjoukko(ikkuna().datSaveALV);
        rs.AddNew();
        rs(0) = vb::Variant(NykyinenIstunto);
        rs(1) = vb::Variant(tunniste);
        rs(2) = vb::Variant(vb::Trim(arvo(Ots1Tiedot, 0)));
        rs(3) = vb::Variant(vb::Trim(arvo(Ots1Tiedot, 1)));
        rs(4) = vb::Variant(vb::Trim(ikkuna().txtAsno->text()));
        for (int i = 0; i < 7; ++i) {
            const AlvKannanSummat& luokka = AlvErittelyTaulukko[std::size_t(i)];
            rs(5 + 3 * i) = vb::Variant(luokka.Netto);
            rs(6 + 3 * i) = vb::Variant(luokka.Alv);
            rs(7 + 3 * i) = vb::Variant(luokka.Brutto);
        }
        rs.Update();
        return true;
    });
}

bool reskontra(const QString& tunniste, const QString& reskontratunniste, std::optional<Pidatetty>* pidatys)
{
    return kirjoittaen(pidatys, 5154, "TallennaReskontra", [&] {
        frmLasku& lasku = ikkuna();
        jet::Recordset rs = tallennusjoukko(lasku.datSaveResk);
        rs.AddNew();
        rs(QStringLiteral("Istunto")) = vb::Variant(NykyinenIstunto);
        rs(QStringLiteral("Laskuntunniste")) = vb::Variant(tunniste);
        rs(QStringLiteral("Reskontratunniste")) = vb::Variant(reskontratunniste);
        if (lasku.TulostetaanVastarahassa == -1)
            rs(QStringLiteral("Vapaa teksti")) = vb::Variant(QStringLiteral("Tulostettu vastarahassa"));
        const double summa = lasku.TulostetaanVastarahassa == -1 ? yleisVal(lasku.VastarahanLoppusumma)
                                                           : yleisVal(vb::Trim(arvo(SummaTiedot, 5)));
        if (lasku.optLasku->value()) {
            rs(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("1"));
            rs(QStringLiteral("Viitenumero")) = OtsikkotiedonTeksti(Ots1Tiedot, 4);
            rs(QStringLiteral("Kassa-ale pvm")) = OtsikkotiedonTeksti(Ots1Tiedot, 7);
            rs(QStringLiteral("Kassa-mk")) = vb::Variant(yleisVal(arvo(Ots1Tiedot, 8)));
            rs(QStringLiteral("Eräpäivä")) = OtsikkotiedonTeksti(Ots1Tiedot, 3);
            rs(QStringLiteral("Avoinna mk")) = vb::Variant(summa);
            rs(QStringLiteral("Korkoprosentti")) = OtsikkotiedonTeksti(Ots1Tiedot, 6);
        } else if (lasku.optKuitti->value()) {
            rs(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("5"));
            rs(QStringLiteral("Avoinna mk")) = vb::Variant(0.0);
        }
        rs(QStringLiteral("Asiakasnumero")) = vb::Variant(lasku.txtAsno->text());
        rs(QStringLiteral("Laskunnumero")) = OtsikkotiedonTeksti(Ots1Tiedot, 0);
        rs(QStringLiteral("Laskun pvm")) = OtsikkotiedonTeksti(Ots1Tiedot, 1);
        rs(QStringLiteral("Laskutettu mk")) = vb::Variant(summa);
        const char* asiakas[] = {"Asiakkaan nimi", "Asiakkaan lisänimi", "Asiakkaan osoite", "Asiakkaan paikka",
                                 "Asiakkaan puhelin"};
        for (int i = 0; i < 5; ++i)
            rs(QString::fromUtf8(asiakas[i])) = OtsikkotiedonTeksti(LaskOsTiedot, i);
        if (MuokataanTallennettua != 0) {
            const char* vanhat[] = {"Monesko karhu", "Karhupäivä", "Trattapäivä", "Protestoitu", "Vapaa teksti",
                                    "Korkolasku", "Korkolaskutettu pvm", "Korkolasku numero", "Korkoprosentti"};
            for (int i = 0; i < 9; ++i)
                rs(QString::fromUtf8(vanhat[i])) =
                    i < VanhanReskontranTiedot.size() ? VanhanReskontranTiedot.at(i) : vb::Variant::Null();
        }
        rs.Update();
        return true;
    });
}

} // namespace

bool TallennaOtsikkotiedot(const QString& tunniste)
{
    return otsikkotiedot(tunniste, nullptr);
}

bool TallennaTuoterivit(const QString& tunniste)
{
    return tuoterivit(tunniste, nullptr);
}

bool TallennaALVerittely(const QString& tunniste)
{
    return alvErittely(tunniste, nullptr);
}

bool TallennaReskontra(const QString& tunniste, const QString& reskontratunniste)
{
    return reskontra(tunniste, reskontratunniste, nullptr);
}

void AlustaSaveDatat()
{
    suojattu(5156, Ikkuna, "AlustaSaveDatat", OsoitinPalautetaan, [] {
        frmLasku& lasku = ikkuna();
        const std::array<std::pair<forms::DataControl*, const char*>, 4> sidokset = {
            std::pair{lasku.datSaveOts, "Laskuotsikot"}, std::pair{lasku.datSaveRivit, "Tuoterivit"},
            std::pair{lasku.datSaveALV, "ALV-erittely"}, std::pair{lasku.datSaveResk, "Reskontra"}};
        // The sets only take new rows: none of the stored ones is read.
        for (const auto& [data, taulu] : sidokset) {
            data->setDatabaseName(LaskutusTietokannanPolku);
            data->setRecordSource(QStringLiteral("SELECT * FROM [") + QString::fromLatin1(taulu) +
                                  QStringLiteral("] WHERE False"));
            data->Refresh();
        }
    });
}

void VarmistaGriditiedotNyt()
{
    int vaihe = 0;
    kasitellen(
        [&] {
            frmLasku& lasku = ikkuna();
            for (forms::UnboundGrid* gridi : {lasku.grdLaskOs, lasku.grdToimOs, lasku.grdOts1, lasku.grdOts2}) {
                ++vaihe;
                gridi->Update();
            }
            if (lasku.pnlOts3->visible()) {
                ++vaihe;
                lasku.grdOts3->Update();
            }
            if (lasku.pnlOts4->visible()) {
                ++vaihe;
                lasku.grdOts4->Update();
            }
        },
        [&] {
            raportoi(5155, QStringLiteral("frmLasku:VarmistaGriditiedot"),
                     QStringLiteral("P=%1,L=%2,T=%3,1=%4,2=%5")
                         .arg(vaihe, 2, 10, QLatin1Char('0'))
                         .arg(LaskMR)
                         .arg(ToimMR)
                         .arg(Ots1MR)
                         .arg(Ots2MR),
                     OsoitinPalautetaan);
        });
}

namespace {

// The question of a changed document about to be left: false when the
// user wanted it saved and the save stored nothing.
bool tallennettuTaiJatetty()
{
    if (LaskuaMuutettu == 0)
        return true;
    QString sana = QStringLiteral("Laskua");
    if (AsiakirjaTyyppi == QLatin1String("kuitti"))
        sana = QStringLiteral("Kuittia");
    else if (AsiakirjaTyyppi == QLatin1String("tilaus"))
        sana = QStringLiteral("Tilausta");
    else if (AsiakirjaTyyppi == QStringLiteral("lähete"))
        sana = QStringLiteral("Lähetettä");
    if (forms::MsgBox(sana + QStringLiteral(" ei ole tallennettu viimeisimpien muutosten jälkeen. "
                                            "Tallennetaanko ennen poistumista?"),
                      forms::vbYesNo) != forms::vbYes)
        return true;
    if (AsiakirjaTyyppi == QLatin1String("tilaus"))
        TallennaTilaus();
    else if (AsiakirjaTyyppi == QStringLiteral("lähete"))
        TallennaLahete();
    else
        TallennaLaskuNyt();
    // A save that stored the document left it unchanged.
    return LaskuaMuutettu == 0;
}

} // namespace

bool fe_AsiakirjanSaaKorvata()
{
    const bool saa = arvoSuojattu(5157, Ikkuna, "TarkistaTallennus", OsoitinPalautetaan, false,
                                  [] { return tallennettuTaiJatetty(); });
    // The save's cancel is answered here: the document stays, and the
    // next save is not taken for a cancelled one.
    TallennusPeruttu = 0;
    return saa;
}

void TarkistaTallennusNyt()
{
    // Closing the window goes on whatever the answer.
    fe_AsiakirjanSaaKorvata();
}

void TallennaLaskuValikostaNyt()
{
    suojattu(5158, Ikkuna, "mnuTallennaLasku_Click", OsoitinPalautetaan, [] {
        frmLasku& lasku = ikkuna();
        bool osoitteeton = true;
        for (int i = 0; i < 5; ++i)
            osoitteeton = osoitteeton && arvo(LaskOsTiedot, i).isEmpty();
        if (!onkoRiveja() && vb::Trim(lasku.txtAsno->text()).isEmpty() && osoitteeton) {
            forms::MsgBox(QStringLiteral("Ei tallennettavaa"));
            return;
        }
        // Before the offer, which would store a customer by unread settings.
        if (!fe_PerustiedotLuettavissa(fe_EiTehty(Asiakirjalaji::Lasku, Asiakirjateko::Tallentaminen)))
            return;
        forms::setMousePointer(forms::vbHourglass);
        // The offer is a convenience: without it the save stands.
        if (EhdotaAsiakkaanTallentamista.taytetty())
            EhdotaAsiakkaanTallentamista();
        TallennaLaskuNyt();
        if (TallennusPeruttu != 0) {
            TallennusPeruttu = 0;
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        forms::setMousePointer(forms::vbDefault);
        if (forms::MsgBox(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbYesNo | forms::vbExclamation) ==
            forms::vbYes)
            UusiLasku();
        forms::setMousePointer(forms::vbDefault);
    });
}

void TyhjennaLaskunsyottoikkuna()
{
    forms::setMousePointer(forms::vbHourglass);
    UusiLasku();
    forms::setMousePointer(forms::vbDefault);
}

void AvaaVanhaLaskuNyt()
{
    suojattu(5159, Ikkuna, "mnuAvaaVanhaLasku_Click", OsoitinPalautetaan, [] {
        if (!fe_AsiakirjanSaaKorvata())
            return;
        forms::setMousePointer(forms::vbHourglass);
        AsiakirjaListaRs = jet::OpenDatabase(LaskutusTietokannanPolku)
                               .OpenRecordset(QStringLiteral("SELECT * FROM Laskuotsikot ORDER BY "
                                                             "ValKey([Laskuntunniste]) DESC"),
                                              jet::dbOpenSnapshot);
        forms::setMousePointer(forms::vbDefault);
        if (!AsiakirjaListaRs.Eof())
            NaytaVanhatLaskut();
        else
            forms::MsgBox(QStringLiteral("Ei vanhoja laskuja"), forms::vbExclamation);
    });
}

namespace {

void tallennaToinen(const Koukku<void()>& tallennus, Asiakirjalaji laji)
{
    if (!fe_PerustiedotLuettavissa(fe_EiTehty(laji, Asiakirjateko::Tallentaminen)))
        return;
    VarmistaGriditiedotNyt();
    if (EhdotaAsiakkaanTallentamista.taytetty())
        EhdotaAsiakkaanTallentamista();
    if (!tallennus())
        return;
    if (TallennusPeruttu != 0) {
        TallennusPeruttu = 0;
        return;
    }
    if (forms::MsgBox(QStringLiteral("Tyhjennetäänkö syöttöikkuna?"), forms::vbYesNo | forms::vbExclamation) ==
        forms::vbYes)
        UusiLasku();
}

} // namespace

void TallennaTilausValikostaNyt()
{
    suojattu(5160, Ikkuna, "mnuTilausTallenna_Click", OsoitinPalautetaan,
             [] { tallennaToinen(TallennaTilaus, Asiakirjalaji::Tilaus); });
}

void TallennaLaheteValikostaNyt()
{
    suojattu(5161, Ikkuna, "mnuLaheteTallenna_Click", OsoitinPalautetaan,
             [] { tallennaToinen(TallennaLahete, Asiakirjalaji::Lahete); });
}

void AvaaTilausKomentoNyt()
{
    if (fe_AsiakirjanSaaKorvata())
        AvaaTilaus();
}

void AvaaLaheteKomentoNyt()
{
    if (fe_AsiakirjanSaaKorvata())
        AvaaLahete();
}

void TallennaNapistaNyt()
{
    frmLasku& lasku = ikkuna();
    if (lasku.optTilaus->value())
        TallennaTilausValikostaNyt();
    else if (lasku.optLahete->value())
        TallennaLaheteValikostaNyt();
    else
        TallennaLaskuValikostaNyt();
}

void AvaaNapistaNyt()
{
    frmLasku& lasku = ikkuna();
    if (lasku.optTilaus->value())
        AvaaTilausKomentoNyt();
    else if (lasku.optLahete->value())
        AvaaLaheteKomentoNyt();
    else
        AvaaVanhaLaskuNyt();
}

bool TallennusLahteenVuoksiPeruttu()
{
    return g_lahdePoissa;
}

void se_AsetaTallennuksenKuuntelija(std::function<void(const QString& vaihe)> kuuntelija)
{
    g_kuuntelija = std::move(kuuntelija);
}

void se_KytkeTallennus()
{
    TallennaLasku.aseta([](const std::optional<QString>& s, const std::optional<QString>& k) { TallennaLaskuNyt(s, k); });
    VarmistaGriditiedot.aseta(VarmistaGriditiedotNyt);
    TarkistaTallennus.aseta(TarkistaTallennusNyt);
    TallennaLaskuValikosta.aseta(TallennaLaskuValikostaNyt);
    AvaaVanhaLasku.aseta(AvaaVanhaLaskuNyt);
    TallennaNapista.aseta(TallennaNapistaNyt);
    AvaaNapista.aseta(AvaaNapistaNyt);
    TallennaTilausValikosta.aseta(TallennaTilausValikostaNyt);
    TallennaLaheteValikosta.aseta(TallennaLaheteValikostaNyt);
    AvaaTilausKomento.aseta(AvaaTilausKomentoNyt);
    AvaaLaheteKomento.aseta(AvaaLaheteKomentoNyt);
}

} // namespace kolvek
