/*
 * Starts the program's work phases: the customer, product and quick card files, invoice entry and
 * the sales ledger. AloitaTyovaihe turns a letter into a launch through hooks, which
 * se_KytkeKaynnistimet has to fill with the functions here first. A launcher runs inside suojattu,
 * sets shared state such as Tyovaihe and the database paths, shows the main frame through
 * paaikkuna and then opens its own windows; a step that answers false ends the launch. The other
 * functions test and compact the billing database, start its session and settle which document
 * type invoice entry begins with.
 */
#include "shell/periods/kaynnistys.h"

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/kaynnistyskerta.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ikkunapaikat.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/settings/frmRsPerustiedot.h"
#include "shell/startup/kirjautuminen.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace kolvek {

namespace {

const char* const Moduuli = "Kaynnistys";
// The launchers add 0 to 5 to this, so a reported site from 7455 to 7460 tells which one failed.
constexpr int Kutsurivi = 7455;

const QString EiOikeutta = QStringLiteral("Käyttöoikeutesi eivät riitä tähän työvaiheeseen.");

// Asks for the right to the phase and tells the user when it is refused, so the caller has only to
// return.
bool saakoKayttaa(const QString& tyovaihe)
{
    if (fe_SaakoKayttaaTyovaihetta(tyovaihe))
        return true;
    forms::MsgBox(EiOikeutta, forms::vbInformation, vb::appTitle());
    return false;
}

// The normal pointer however the launch ends.
struct NormaaliOsoitin {
    // The destructor also runs on an early return and on an exception. The launchers that use it
    // declare it before they set the hourglass.
    ~NormaaliOsoitin() { forms::setMousePointer(forms::vbDefault); }
};

void yritysKansioon()
{
    // If the folder does not exist, the current directory stays as it was.
    if (QDir(YritysKansio).exists())
        vb::ChDir(YritysKansio);
}

void suljeHaku()
{
    // findForm is used instead of get, so that a search window that is not open is not created
    // just to be unloaded.
    if (forms::Form* haku = forms::findForm(QStringLiteral("frmHaku")))
        forms::Unload(haku);
}

// Caption and application title, the wizard's panel, the frame maximized.
frmMDI& paaikkuna(const QString& otsikko, bool jatka)
{
    // Gets the frame, creating it when there is none, and dresses it before Show, so it appears
    // with the right caption and panel.
    frmMDI& f = forms::get<frmMDI>();
    f.setCaption(otsikko);
    vb::setAppTitle(otsikko);
    f.pnlJatka->setVisible(jatka);
    f.setWindowState(forms::vbMaximized);
    f.Show();
    return f;
}

QString pikaOtsikko()
{
    return QStringLiteral("KOLVEK KORTISTO - ") + YritysNimi + QStringLiteral(" - ") + YrityksenRahayksikko;
}

// The session's mark: today's date and the time as text, with a space between.
QString istunto()
{
    return vb::CStr(vb::Variant::fromDate(vb::Date())) + u' ' + vb::CStr(vb::Variant::fromDate(vb::Time()));
}

// The common launch of the customer and product card files; the two differ only in the arguments
// given below. The shared state is set before the calls that follow, and an early return leaves
// what has been set so far in place.
void kortisto(const char* rutiini, int rivi, const QString& tila, const QString& taulu, const QString& otsikko,
              const QString& paikat, const QString& polku, int jatka)
{
    suojattu(rivi, Moduuli, rutiini, OsoitinPalautetaan, [&] {
        const NormaaliOsoitin osoitin;
        forms::setMousePointer(forms::vbHourglass);
        // "asiakas" gives the phase "ak"; another value counts as the product file and gives "tk".
        Tyovaihe = tila == QLatin1String("asiakas") ? QStringLiteral("ak") : QStringLiteral("tk");
        KortistoTila = tila;
        RaporttiKansio = OhjelmaKansio;
        yritysKansioon();
        // The settings name the card file as someone typed it: the disk's
        // spelling, so that the locks beside it are the ones the other
        // workstations take.
        KortistoTietokanta = vb::resolvePath(polku);
        // The words are chosen by the card file's kind; without them the frame is not shown at
        // all.
        if (!AsetaSanat(KortistoTila))
            return;
        KortistoLahdetaulu = taulu;
        // The caption argument already ends with " - ", so the company name is joined directly.
        // The wizard's panel is shown when jatka is -1, which is Visual Basic's True.
        paaikkuna(otsikko + YritysNimi, jatka == -1);
        // The database path, the source table and the frame have to be in place by now, as the
        // card file is taken into use here.
        if (!OtaKortistoKayttoon(jatka))
            return;
        if (tila == QLatin1String("asiakas"))
            NaytaSoitaPainike();
        // Saved window places are read last, after the windows have been set up.
        se_LueIkkunoidenPaikat(paikat);
        forms::setMousePointer(forms::vbDefault);
    });
}

// Steps 2 and 3 of both quick card files.
bool pikaAlkuun()
{
    Tyovaihe = QStringLiteral("pk");
    KortistoTila = QStringLiteral("pika");
    // Cleared so that a path from an earlier card file does not linger. A caller that knows its
    // database must set the path after this function, not before.
    KortistoTietokanta.clear();
    RaporttiKansio = OhjelmaKansio;
    if (!AsetaSanat(KortistoTila))
        return false;
    paaikkuna(pikaOtsikko(), false);
    return true;
}

} // namespace

void KaynnistaAsiakaskortistoNyt(const QString& polku, int jatka)
{
    // The reported name is the hook's, without the Nyt of this function, so the report shows what
    // the callers call.
    kortisto("KaynnistaAsiakaskortisto", Kutsurivi, QStringLiteral("asiakas"), QStringLiteral("Asiakkaat"),
             QStringLiteral("KOLVEK ASIAKASKORTISTO - "), QStringLiteral("akmdikk.oma"), polku, jatka);
}

void KaynnistaTuotekortistoNyt(const QString& polku, int jatka)
{
    kortisto("KaynnistaTuotekortisto", Kutsurivi + 1, QStringLiteral("tuote"), QStringLiteral("Tuotteet"),
             QStringLiteral("KOLVEK TUOTEKORTISTO - "), QStringLiteral("tkmdikk.oma"), polku, jatka);
}

// Opens the quick card file on the current billing database: lists its tables and lets the user
// choose one, with the invoice headers proposed.
void KaynnistaPikakortistoTastaNyt()
{
    suojattu(Kutsurivi + 2, Moduuli, "KaynnistaPikakortistoTasta", OsoitinPalautetaan, [] {
        const NormaaliOsoitin osoitin;
        if (!saakoKayttaa(QStringLiteral("pk")))
            return;
        suljeHaku();
        forms::setMousePointer(forms::vbHourglass);
        if (!pikaAlkuun())
            return;
        // Has to come after pikaAlkuun, which empties this path.
        KortistoTietokanta = LaskutusTietokannanPolku;
        QStringList taulut;
        QString valittu;
        {
            // Opened in a block of its own and closed at its end, so the database is not held
            // while the user chooses a table.
            jet::Database db = jet::OpenDatabase(KortistoTietokanta);
            bool rajattu = false;
            const jet::TableDefs maaritykset = db.TableDefs();
            for (int i = 0; i < maaritykset.Count(); ++i) {
                const QString nimi = maaritykset.Item(i).Name();
                // Looked for before the filter below, which would otherwise skip this name along
                // with the others that begin with zz.
                if (nimi.compare(QLatin1String("zzRajattu"), Qt::CaseInsensitive) == 0)
                    rajattu = true;
                // Jet's own tables begin with MSys, and names with zz are left out as well. Of
                // MSysObjects, zzRajattu and Laskuotsikot only the last is offered, and it also
                // becomes the proposed choice.
                if (nimi.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
                    || nimi.startsWith(QLatin1String("zz"), Qt::CaseInsensitive))
                    continue;
                taulut << nimi;
                if (nimi.compare(QLatin1String("Laskuotsikot"), Qt::CaseInsensitive) == 0)
                    valittu = nimi;
            }
            // A filtered set left from earlier work is never offered; one
            // that another program shows stays. The look at the others' locks
            // and the drop are one write transaction, so a program taking the
            // set into use meanwhile waits for its turn.
            if (rajattu) {
                jet::Transaction muutos(db);
                // The table stays only when the hook is filled and answers true. An unfilled hook
                // or an answer without a value leads to the drop.
                if (!(RajattuMuualla.taytetty() && RajattuMuualla(KortistoTietokanta).value_or(false)))
                    db.Execute(QStringLiteral("DROP TABLE zzRajattu"));
                muutos.Commit();
            }
            db.Close();
        }
        forms::setMousePointer(forms::vbDefault);
        if (taulut.isEmpty()) {
            forms::MsgBox(QStringLiteral("En voi avata. Tietokannassa ei tauluja."), forms::vbInformation, vb::appTitle());
            // No table can be chosen, so the path is emptied instead of leaving a database marked
            // as in use.
            KortistoTietokanta.clear();
            return;
        }
        // The list is known to hold at least one name here, because the empty case has returned
        // above.
        if (valittu.isEmpty())
            valittu = taulut.first();
        NaytaAvaaTaulu(taulut, valittu);
    });
}

// Starts the quick card file without a given database: the path stays empty after pikaAlkuun when
// AvaaKortisto is called.
void KaynnistaPikakortistoValitustaNyt()
{
    suojattu(Kutsurivi + 3, Moduuli, "KaynnistaPikakortistoValitusta", OsoitinPalautetaan, [] {
        const NormaaliOsoitin osoitin;
        if (!saakoKayttaa(QStringLiteral("pk")))
            return;
        suljeHaku();
        // Set before the frame is unloaded, so that code run by the unloading already sees it.
        // pikaAlkuun then brings up a new frame.
        OhjelmaJatkuu = -1;
        if (forms::Form* f = forms::findForm(QStringLiteral("frmMDI")))
            forms::Unload(f);
        forms::setMousePointer(forms::vbHourglass);
        if (!pikaAlkuun())
            return;
        AvaaKortisto();
        forms::setMousePointer(forms::vbDefault);
    });
}

// Tries the database by opening and closing it, and turns a failure into a message and false.
// Callers do this before they change the shared billing path, so a file that does not open leaves
// the earlier path in force.
bool LaskutustietokantaAukeaa(const QString& tietokanta)
{
    return kasitellen(
        [&] {
            jet::Database db = jet::OpenDatabase(tietokanta);
            db.Close();
            return true;
        },
        [&] {
            // The layer's words name the file mostly; they are told as they
            // are, the file named first when they do not.
            const QString kuvaus = vb::Err().Description;
            // The name carries its own leading space, so the sentence reads right both with it and
            // without it.
            const QString nimi = kuvaus.contains(tietokanta) ? QString() : u' ' + tietokanta;
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Laskutustietokantaa") + nimi + QStringLiteral(" ei voi avata:\n") + kuvaus
                              + QStringLiteral("\n\nTarkista tiedoston nimi ja kansio."),
                          forms::vbExclamation);
            return false;
        });
}

bool fe_KansioKirjoitettavissa(const QString& kansio)
{
    // As the runtime asks it when a write fails: with the rights the
    // process has now.
    const QByteArray nimi = QFile::encodeName(vb::resolvePath(kansio));
    // faccessat with AT_EACCESS tests the effective user and group, where plain access would test
    // the real ones. A result other than zero counts as not writable, and so does a folder that
    // does not exist.
    return ::faccessat(AT_FDCWD, nimi.constData(), W_OK, AT_EACCESS) == 0;
}

// Tells the user when the company folder cannot be written. It returns false but stops nothing
// itself; that is left to the caller.
bool YrityskansioonKirjoitetaan()
{
    if (fe_KansioKirjoitettavissa(YritysKansio))
        return true;
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Yrityksen kansioon ") + QDir::cleanPath(YritysKansio) +
                      QStringLiteral(" ei ole kirjoitusoikeutta.\n\nOhjelma ei voi tallentaa siihen mitään: "
                                     "laskuja ja muita asiakirjoja ei voi tallentaa, ennen kuin kansioon saa "
                                     "kirjoittaa. Pyydä kansioon kirjoitusoikeus tai kopioi yritys kansioon, "
                                     "johon voit kirjoittaa."),
                  forms::vbExclamation, QStringLiteral("Kirjoitusoikeus"));
    // The hourglass is put back because the caller is expected to be still at work when the box
    // closes.
    forms::setMousePointer(forms::vbHourglass);
    return false;
}

void TiivistaKaynnistyksessa(const QString& tietokanta)
{
    // absolutePath gives the folder without a closing slash, and cleanPath takes it off
    // YritysKansio, so "/data/yritys/" and "/data/yritys" compare as equal. Compacting is skipped
    // just for a company folder that cannot be written; a database elsewhere goes on to
    // KorjaaTietokanta.
    const QString kansio = QFileInfo(vb::resolvePath(tietokanta)).absolutePath();
    if (kansio == QDir::cleanPath(YritysKansio) && !fe_KansioKirjoitettavissa(kansio))
        return;
    KorjaaTietokanta(tietokanta);
}

bool AloitaLaskutusistunto(const QString& tietokanta)
{
    if (!LaskutustietokantaAukeaa(tietokanta))
        return false;
    NykyinenIstunto = istunto();
    // As the disk spells it, whatever the file box or the caller gave: the
    // number locks and work files named after it are one name for all.
    LaskutusTietokannanPolku = vb::resolvePath(tietokanta);
    // The last invoice number comes from the company's number file. If that gives nothing, the
    // largest number is looked up instead, and when the lookup has no answer the session does not
    // start.
    ViimeisinLaskunnumero = fe_LueYksiRivi(YritysKansio + QStringLiteral("lsno.oma"));
    if (ViimeisinLaskunnumero.isEmpty()) {
        const std::optional<QString> suurin = SuurinLaskunnumero();
        if (!suurin)
            return false;
        ViimeisinLaskunnumero = *suurin;
    }
    return true;
}

// Starts invoice entry. The order matters: the frame comes first, then the session with its
// database path and last number, then the work database for product rows, and only then the
// windows that use them.
void KaynnistaLaskunSyottoNyt(const QString& tietokanta)
{
    suojattu(Kutsurivi + 4, Moduuli, "KaynnistaLaskunSyotto", OsoitinPalautetaan, [&] {
        // Its three windows meet the same card files.
        const Kaynnistyskerta kerta;
        const NormaaliOsoitin osoitin;
        forms::setMousePointer(forms::vbHourglass);
        AvattuListalta = 0;
        yritysKansioon();
        Tyovaihe = QStringLiteral("ls");
        forms::get<frmMDI>();
        // Lets the pending events of the newly made frame run before it is dressed and shown.
        QApplication::processEvents();
        paaikkuna(QStringLiteral("KOLVEK LASKUTUS - ") + YritysNimi, false);
        if (!AloitaLaskutusistunto(tietokanta))
            return;
        // The basis documents and the editing mark of an earlier entry are reset, so the new one
        // starts as a fresh invoice.
        PohjanaTilaus.clear();
        PohjanaLahete.clear();
        MuokataanTallennettua = 0;
        // The paths keep their case: the file system tells case apart.
        AsiakirjaTyyppi = fe_AsiakirjaTyyppi(fe_KetjunvaTiedosto(YritysKansio, vb::workstationFolder()));
        if (!LuoTuoteriviApuTietokanta())
            return;
        if (!NaytaLaskunSyotonIkkunat())
            return;
        QApplication::processEvents();
        // The suggested layout is set first and the saved places are read over it, so a user's own
        // arrangement wins where there is one.
        IkkunatSuositusasetelmaan();
        se_LueIkkunoidenPaikat(QStringLiteral("lsmdikk.oma"));
        LueTuoterivipaneelinPaikka();
        // Reset after the windows have been opened and filled, so that changes made by the loading
        // itself do not count as edits.
        LaskuaMuutettu = 0;
        forms::setMousePointer(forms::vbDefault);
        KohdistaLaskuun();
    });
}

// The argument is not used: the ledger works on LaskutusTietokannanPolku, which therefore has to
// be set before the launch.
void KaynnistaReskontraNyt(const QString&)
{
    suojattu(Kutsurivi + 5, Moduuli, "KaynnistaReskontra", OsoitinPalautetaan, [] {
        if (!saakoKayttaa(QStringLiteral("rs")))
            return;
        forms::setMousePointer(forms::vbHourglass);
        suljeHaku();
        yritysKansioon();
        Tyovaihe = QStringLiteral("rs");
        paaikkuna(QStringLiteral("KOLVEK MYYNTIRESKONTRA - ") + YritysNimi, false);
        frmRsPerustiedot& asetukset = forms::get<frmRsPerustiedot>();
        // Both dates are proposed as yesterday: on 1.3.2023 the fields show 28.2.2023.
        const QString eilen = vb::CStr(vb::Variant::fromDate(vb::Date() - 1));
        asetukset.txtKasittelypaiva->setText(eilen);
        asetukset.txtSuoritustenpaiva->setText(eilen);
        asetukset.cmdPeruuta->setVisible(false);
        // Set before the modal window opens, since Show does not return until the user has closed
        // it. The session mark is thus taken after the dates have been confirmed.
        forms::setMousePointer(forms::vbDefault);
        asetukset.Show(forms::vbModal);
        NykyinenIstunto = istunto();
        ReskontraTietokanta = LaskutusTietokannanPolku;
        AsetaFirmanPolku();
        NaytaAvoimetLaskut();
    });
}

// Translates the letter of the chosen phase into a launch through the hooks. A letter that is not
// listed does nothing.
void AloitaTyovaihe(const QString& koodi)
{
    if (koodi == QLatin1String("a"))
        KaynnistaAsiakaskortisto(Perustieto(QStringLiteral("ASIAKKAAT")), 0);
    else if (koodi == QLatin1String("t"))
        KaynnistaTuotekortisto(Perustieto(QStringLiteral("TUOTTEET")), 0);
    else if (koodi == QLatin1String("p"))
        KaynnistaPikakortistoTasta();
    else if (koodi == QLatin1String("l"))
        KaynnistaLaskunSyotto(LaskutusTietokannanPolku);
    else if (koodi == QLatin1String("r"))
        KaynnistaReskontra(LaskutusTietokannanPolku);
}

// Gives the path of the workstation's own copy of the settings file, by hanging the company
// folder's whole path under the workstation folder. "/srv/yritys/" under "/home/asema" becomes
// "/home/asema/srv/yritys/ketjunva.oma". The company folder has to end with a slash, as the file
// name is joined to it directly.
QString fe_KetjunvaPaikallinen(const QString& yrityskansio, const QString& tyoasemakansio)
{
    // Without a workstation folder, or with the company already inside it, there is no separate
    // copy, and the empty result tells so.
    if (tyoasemakansio.isEmpty() || yrityskansio.startsWith(tyoasemakansio))
        return QString();
    QString suhteellinen = yrityskansio;
    while (suhteellinen.startsWith(u'/'))
        suhteellinen.remove(0, 1);
    QString asema = tyoasemakansio;
    if (!asema.endsWith(u'/'))
        asema += u'/';
    return asema + suhteellinen + QStringLiteral("ketjunva.oma");
}

QString fe_KetjunvaTiedosto(const QString& yrityskansio, const QString& tyoasemakansio)
{
    const QString kaksonen = fe_KetjunvaPaikallinen(yrityskansio, tyoasemakansio);
    // The workstation's copy is preferred, but only if the file exists; otherwise the one in the
    // company folder is named, whether it exists or not.
    return !kaksonen.isEmpty() && fe_OnkoTiedosto(kaksonen) ? kaksonen : yrityskansio + QStringLiteral("ketjunva.oma");
}

// The options are tried in a fixed order and the first that is on decides: with both optKuitti and
// optLahete on, the result is "kuitti". Just the exact text "True" counts as on, so a file without
// these keys gives "lasku".
QString fe_AsiakirjaTyyppi(const QString& ketjunva)
{
    const auto paalla = [&](const char* avain) {
        return fe_LueIniHiljaa(ketjunva, QString(), QString::fromLatin1(avain)) == QLatin1String("True");
    };
    if (paalla("optKuitti"))
        return QStringLiteral("kuitti");
    if (paalla("optTilaus"))
        return QStringLiteral("tilaus");
    if (paalla("optLahete"))
        return QStringLiteral("lähete");
    return QStringLiteral("lasku");
}

// Has to run at start-up before the first launch, because AloitaTyovaihe too goes through these
// hooks and not straight to the functions above.
void se_KytkeKaynnistimet()
{
    KaynnistaAsiakaskortisto.aseta(KaynnistaAsiakaskortistoNyt);
    KaynnistaTuotekortisto.aseta(KaynnistaTuotekortistoNyt);
    KaynnistaPikakortistoTasta.aseta(KaynnistaPikakortistoTastaNyt);
    KaynnistaPikakortistoValitusta.aseta(KaynnistaPikakortistoValitustaNyt);
    KaynnistaLaskunSyotto.aseta(KaynnistaLaskunSyottoNyt);
    KaynnistaReskontra.aseta(KaynnistaReskontraNyt);
}

} // namespace kolvek
