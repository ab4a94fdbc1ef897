#include "shell/companies/yritysluettelo.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/text.h"
#include "shared/database/aikaleima.h"
#include "shared/database/tietokannat.h"
#include "shared/database/tyokannanpaikka.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/system/tyolukko.h"
#include "shared/values/paivat.h"
#include "shell/companies/frmYritykset.h"
#include "shell/companies/sqlkyselyt.h"
#include "shell/euro/eurokopio.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/ohjelmakansio.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace kolvek {

namespace {

// How often error 3228 may repeat a step of the list database's creation.
constexpr int Toistoja3228 = 5;
// The list database's numbers run through four digits.
constexpr int SuurinNumero = 9999;

std::function<void(const QString&)> g_luontikuuntelija;

int vertaa(const Yritysrivi& a, const Yritysrivi& b)
{
    if (a.muunnettu != b.muunnettu)
        return a.muunnettu ? 1 : -1;
    if (const int n = vb::compareFinnish(a.nimi, b.nimi))
        return n;
    if (const int k = vb::compareFinnish(a.kansio, b.kansio))
        return k;
    return vb::compareFinnish(a.rahayksikko, b.rahayksikko);
}

void kirjoitaTietokanta(const QString& polku, const QList<Yritysrivi>& yritykset)
{
    if (g_luontikuuntelija)
        g_luontikuuntelija(polku);
    // Made in a file of the program's own and renamed in: nothing standing
    // at the name (a link, a pipe) is written through.
    se_TeeTyokantaPaikalleen(polku, [&](jet::Database& db) {
        db.Execute(QStringLiteral("CREATE TABLE Yritysluettelo ([Yrityksen nimi] TEXT (255), "
                                  "Hakemisto TEXT (255), Rahayksikko TEXT (255))"));
        jet::Transaction tapahtuma(db);
        for (const Yritysrivi& y : yritykset)
            db.Execute(QStringLiteral("INSERT INTO Yritysluettelo ([Yrityksen nimi], Hakemisto, Rahayksikko) "
                                      "VALUES (?, ?, ?)"),
                       {vb::Variant(y.nimi), vb::Variant(y.kansio), vb::Variant(y.rahayksikko)});
        tapahtuma.Commit();
    });
}

// A card file named by a basic setting: a bare name lies in the company folder.
QString kortistonPolku(const QString& asetus)
{
    if (asetus.contains(QLatin1Char('/')) || asetus.contains(QLatin1Char('\\')))
        return asetus;
    return YritysKansio + asetus;
}

void suljeYritysluettelo()
{
    if (forms::Form* f = forms::findForm(QStringLiteral("frmYritykset")))
        forms::Unload(f);
}

} // namespace

QList<Yritysrivi> fe_Yritykset(const QString& juuri)
{
    QList<Yritysrivi> yritykset;
    const QDir kansio(vb::resolvePath(juuri));
    for (const QString& nimi : kansio.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        // A euro copy being built, or one a killed run left for the next to remove.
        if (fe_OnEurokopionTyokansio(nimi))
            continue;
        Yritysrivi y;
        y.kansio = juuri + nimi;
        const QString perus = y.kansio + QStringLiteral("/perus.oma");
        y.nimi = fe_LueIniHiljaa(perus, QString(), QStringLiteral("NIMI"));
        y.rahayksikko = fe_LueIniHiljaa(perus, QString(), QStringLiteral("RAHAYKSIKKÖ"));
        y.muunnettu =
            !fe_LueIniHiljaa(y.kansio + QStringLiteral("/muunnett.oma"), QString(), QStringLiteral("TILA")).isEmpty();
        yritykset << y;
    }
    std::stable_sort(yritykset.begin(), yritykset.end(),
                     [](const Yritysrivi& a, const Yritysrivi& b) { return vertaa(a, b) < 0; });
    return yritykset;
}

QString fe_LuoYritysluettelo(const QList<Yritysrivi>& yritykset)
{
    se_VapautaYritysluettelo();
    const QString kansio = vb::withSlash(vb::programFolder());
    for (int numero = 0; numero <= SuurinNumero; ++numero) {
        const QString polku = kansio + QStringLiteral("yrlu%1.tmp").arg(numero, 4, 10, QLatin1Char('0'));
        // Another copy shows this one; a folder we cannot write to raises at every number.
        std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(polku);
        if (!lukko)
            continue;
        for (int toisto = 1;; ++toisto) {
            try {
                kirjoitaTietokanta(polku, yritykset);
                YritysluettelonLukko = std::move(lukko);
                return polku;
            } catch (const vb::Error& e) {
                const int n = e.number();
                if (n == 3228 && toisto < Toistoja3228)
                    continue;
                // Another user's list their program left (rw-r--r-- under
                // the umask 022) is passed by as a locked one is.
                if (n == 75 || n == 70 || n == 3204 || fe_ToisenKayttajanTiedostoEsti(n))
                    break;
                throw;
            }
        }
    }
    vb::raise(75);
}

void se_VapautaYritysluettelo()
{
    YritysluettelonLukko.reset();
}

void se_AsetaYritysluettelonLuontiKuuntelija(std::function<void(const QString&)> kuuntelija)
{
    g_luontikuuntelija = std::move(kuuntelija);
}

bool fe_SiirryYritykseen(const QString& kansio, const QString& nimi)
{
    return arvoSuojattu(7412, "frmYritykset", "cmdSiirryYritykseen_Click", OsoitinPalautetaan, false, [&] {
        forms::setMousePointer(forms::vbHourglass);
        // The root may be a folder the user typed: the company's folder as
        // the disk spells it, so that every name made in it (locks, work
        // files, the databases' paths) is the one another workstation makes.
        YritysKansio = vb::resolvePath(kansio) + u'/';
        // Reports of the day carry today as their print date; written before
        // anything else of the company is opened. A folder the program may
        // not write in is told once, here.
        if (YrityskansioonKirjoitetaan()) {
            se_IniKirjoita(YritysKansio + QStringLiteral("tulpvm.oma"), QString(),
                           QStringLiteral("txtTulostuspaiva"), fe_Tanaan());
            AlustaSQLkysely();
            // A layout the program shipped and changed since, nobody's edit.
            se_PaivitaToimitetut(YritysKansio);
        }
        forms::setMousePointer(forms::vbDefault);
        if (!LisaaKentatAsiakaskortistoihin())
            return false;
        forms::setMousePointer(forms::vbHourglass);
        YritysNimi = nimi;
        se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
        // A company whose card files were never made has none to compact.
        for (const char* avain : {"ASIAKKAAT", "TUOTTEET"}) {
            const QString asetus = Perustieto(QString::fromLatin1(avain));
            if (!asetus.isEmpty() && fe_OnkoTiedosto(kortistonPolku(asetus)))
                TiivistaKaynnistyksessa(kortistonPolku(asetus));
        }
        forms::setMousePointer(forms::vbDefault);
        const QString otsikko = QStringLiteral("YRITYS:") + YritysNimi;
        if (!AvaaKausiluettelo.taytetty())
            return AvaaKausiluettelo(otsikko); // says it is not available; the list stays
        suljeYritysluettelo();
        return AvaaKausiluettelo(otsikko);
    });
}

void se_SuljeKaudenTietokannat()
{
    for (jet::Recordset* rs : {&KortistoRs, &MuutettavaRs, &EraAjonMaksuehdot, &EraAjonLaskuotsikot, &EraAjonReskontra,
                               &EraAjonTuoterivit, &AsiakirjaListaRs, &AiemminKirjatutRs})
        *rs = jet::Recordset();
    for (jet::Database* db : {&EraAjonAsiakaskortisto, &EraAjonTuotekortisto, &VarastolokiKanta, &AiemminKirjatutKanta,
                              &EraAjonTietokanta, &EraAjonAsiakastietokanta})
        *db = jet::Database();
}

void se_SuljeYrityksenTietokannat()
{
    se_SuljeKaudenTietokannat();
    AikaleimaRs = jet::Recordset();
    AikaleimaTietokanta = jet::Database();
    // Whatever else still holds one belongs to the company left too.
    jet::CloseAllDatabases();
}

void VaihdaYritystenJuuri(forms::CommonDialog& dialogi)
{
    // Each step on its own: a failing one is passed over.
    const QString toinhake = vb::withSlash(vb::programFolder()) + QStringLiteral("toinhake.oma");
    QString edellinen;
    nielaise("no last root: the dialog proposes the program's own name", [&] { edellinen = fe_LueYksiRivi(toinhake); });
    bool valittu = false;
    nielaise("cancel and dialog failures leave the root as it was", [&] {
        dialogi.CancelError = true;
        dialogi.DialogTitle = QStringLiteral("Haetaan asiakasyritykset hakemistosta");
        dialogi.FileName = edellinen + vb::exeName() + QStringLiteral(".exe");
        dialogi.Filter = QStringLiteral("Ohjelmat (*.exe)|*.exe|Kaikki tiedostot (*.*)|*.*||");
        dialogi.FilterIndex = 1;
        // The proposed file need not exist: the folder is what is chosen.
        dialogi.Flags = forms::cdlOFNHideReadOnly;
        dialogi.InitDir = OhjelmaKansio;
        dialogi.ShowOpen();
        valittu = true;
    });
    if (!valittu)
        return;
    QString juuri = fe_PolunHakemistoOsa(dialogi.FileName);
    if (juuri.isEmpty())
        return;
    juuri = vb::withSlash(juuri);
    nielaise("the root is only proposed from the file next time", [&] { se_KirjoitaYksiRivi(toinhake, juuri); });
    suljeYritysluettelo();
    // The companies' folders are named from it: the disk's spelling.
    YritystenJuuri = vb::withSlash(vb::resolvePath(juuri));
    forms::get<frmYritykset>().Show();
}

void PaivitaYritysluettelo()
{
    suljeYritysluettelo();
    forms::get<frmYritykset>().Show();
}

} // namespace kolvek
