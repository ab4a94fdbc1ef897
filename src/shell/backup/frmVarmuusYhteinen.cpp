/*
 * Makes a backup in one of three ways: a packed diskette copy, a copy of folders under a chosen
 * root, or a run of a program the user names. The form composes the possible target paths as
 * captions of its panels, and the copying reads its target back from the chosen caption. A run
 * first passes saakoAloittaa, which can refuse it. AjaVarmuuskopiointi then closes the time stamp
 * database, carries out the chosen way and opens the stamp again. The choices are read back when
 * the form loads, and both run buttons save them.
 */
#include "shell/backup/frmVarmuusYhteinen.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/ikkunat.h"
#include "shared/system/kuori.h"
#include "shared/system/tiedostot.h"
#include "shell/backup/hakemistokopio.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kolvek {

namespace {

const char* const Moduuli = "frmVarmuusYhteinen";
const QString Otsikko = QStringLiteral("Varmuuskopiointi");

// Removes all trailing slashes and backslashes but keeps the last remaining character, so "/"
// stays "/" and does not become an empty path.
QString ilmanLoppuerotinta(QString polku)
{
    while (polku.size() > 1 && (polku.endsWith(u'/') || polku.endsWith(u'\\')))
        polku.chop(1);
    return polku;
}

// "/" and the last component of the folder.
QString viimeinenOsa(const QString& kansio)
{
    // The end separator has to go first, since nothing follows it and the last component would
    // come out empty. "C:\ohjelma\yritys1\" gives "/yritys1".
    return QStringLiteral("/") + fe_PaljasTiedosto(ilmanLoppuerotinta(kansio));
}

// The path as the file system has it: links resolved as far as the path
// exists, the rest added as written.
QString todellinenPolku(const QString& polku)
{
    QString olemassa = QDir::cleanPath(QFileInfo(vb::mapPath(polku)).absoluteFilePath());
    QString loppu;
    // Climbs towards the root until something exists and puts each missing name in front of loppu.
    // For /varmuus/2007/ohjelma, where only /varmuus exists, loppu grows to "/ohjelma" and then
    // "/2007/ohjelma". A target that has not been made yet can thus be compared with folders that
    // exist.
    while (!QFileInfo::exists(olemassa) && olemassa != QLatin1String("/")) {
        loppu.prepend(QLatin1Char('/') + QFileInfo(olemassa).fileName());
        olemassa = QFileInfo(olemassa).path();
    }
    QString alku = QFileInfo(olemassa).canonicalFilePath();
    // canonicalFilePath answers an empty string when it cannot resolve a path; the unresolved
    // spelling is used then.
    if (alku.isEmpty())
        alku = olemassa;
    // A root folder ends in a slash. Without it the tail joins as "/varmuus" and not "//varmuus",
    // and the slash sisallaTaiSama adds still matches the paths below the root.
    if (alku.endsWith(u'/'))
        alku.chop(1);
    return alku + loppu;
}

// Both paths are resolved first, so a link or a different spelling does not hide that they lead to
// the same place. The slash added before the comparison keeps /data/yritys10 from counting as
// inside /data/yritys1.
bool sisallaTaiSama(const QString& polku, const QString& kansio)
{
    const QString p = todellinenPolku(polku);
    const QString k = todellinenPolku(kansio);
    return p == k || p.startsWith(k + QLatin1Char('/'));
}

// "a:" or a path on the removable medium, however its folder is reached.
bool levykkeella(const QString& juuri)
{
    // The drive letter is recognised from the text alone, in either case. Other paths are resolved
    // and compared with the folder that stands for the medium, which also catches a link to it.
    const QString pieni = juuri.toLower();
    if (pieni == QLatin1String("a:") || pieni.startsWith(QLatin1String("a:\\")) || pieni.startsWith(QLatin1String("a:/")))
        return true;
    return sisallaTaiSama(juuri, vb::removableFolder());
}

QString kaksinumeroinen(int luku)
{
    // The leading zero keeps days and months two digits wide: 5 March becomes "0305" in a folder
    // name, and the names sort by date.
    return QStringLiteral("%1").arg(luku, 2, 10, QLatin1Char('0'));
}

// Compares two field values. Two nulls match, but a null does not match a value. Dates match when
// they are less than half a second apart: a date is counted in days, so 0.5 / 86400 is half a
// second, which allows for rounding in the stored fraction. Other values are compared as text.
bool sama(const vb::Variant& a, const vb::Variant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.isDate() || b.isDate())
        return std::abs(a.toDate() - b.toDate()) < 0.5 / 86400.0;
    return a.toString() == b.toString();
}

// Whether the program can be found: a path that exists, or a name on the
// search path.
bool loytyyOhjelma(const QString& ohjelma)
{
    if (ohjelma.contains(u'/') || ohjelma.contains(u'\\') || ohjelma.contains(u':'))
        return QFileInfo::exists(vb::resolvePath(ohjelma));
    return !QStandardPaths::findExecutable(ohjelma).isEmpty();
}

// The program folders the task database names: the folder part of each
// path in the fields 2 to 8 of its customers, each once. None when it has
// no customers: nothing is copied then.
std::optional<QStringList> ohjelmakansiot()
{
    jet::Database kanta = jet::OpenDatabase(ValittuTietokanta);
    jet::Recordset asiakkaat = kanta.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
    // No value and an empty list mean different things to the callers. Without customers the whole
    // copy is left out, while customers with no paths give an empty list, to which ohjelmienKopiot
    // still adds the program folder.
    if (asiakkaat.Eof())
        return std::nullopt;
    QStringList kansiot;
    for (; !asiakkaat.Eof(); asiakkaat.MoveNext()) {
        // Blank fields are passed over. A folder that several paths share is kept once, at its
        // first place, so that it is not copied again for each path.
        for (int i = 2; i <= 8; ++i) {
            const QString arvo = asiakkaat(i).Value().toStringOr().trimmed();
            if (arvo.isEmpty())
                continue;
            const QString kansio = fe_PaljasHakemisto(arvo);
            if (!kansio.isEmpty() && !kansiot.contains(kansio))
                kansiot << kansio;
        }
    }
    asiakkaat.Close();
    kanta.Close();
    return kansiot;
}

// Each program folder into its own subfolder of the target, the program
// folder last.
QList<QPair<QString, QString>> ohjelmienKopiot(const QStringList& kansiot, const QString& kohde)
{
    // Pairs of source and target. In this scope PaivitaHakePaneelit leaves the program's name out
    // of the target, so each folder's last component is added here: a source ending in palkat goes
    // to the subfolder palkat of the target.
    QList<QPair<QString, QString>> tulos;
    for (const QString& kansio : kansiot)
        tulos.append({vb::mapPath(kansio), kohde + viimeinenOsa(vb::mapPath(kansio))});
    tulos.append({ilmanLoppuerotinta(OhjelmaKansio), kohde + viimeinenOsa(OhjelmaKansio)});
    return tulos;
}

void eiKaynnistynyt(const QString& ohjelma)
{
    forms::MsgBox(QStringLiteral("Varmuuskopiointia ei voitu käynnistää: ") + ohjelma, forms::vbExclamation, Otsikko);
}

} // namespace

QString fe_VarmuusiTiedosto()
{
    // The name is joined without a separator, so OhjelmaKansio has to end in one. The same holds
    // where the table of program folders is named.
    return OhjelmaKansio + QStringLiteral("varmuusi.oma");
}

// Splits a command line at white space, except inside double quotes, and drops the quotes
// themselves. The text /k "C:\omat tiedostot\kopioi.bat" gives two items, /k and the whole path
// with its space. Backslashes have no special meaning, so Windows paths come through unchanged.
QStringList fe_Argumenttilista(const QString& teksti)
{
    QStringList lista;
    QString nyt;
    bool sana = false;
    bool lainauksessa = false;
    for (const QChar c : teksti) {
        if (c == u'"') {
            lainauksessa = !lainauksessa;
            // A quote counts as the start of a word even if nothing stands inside it, so "" gives
            // an empty argument. Without this flag such an argument would be lost, as nyt stays
            // empty.
            sana = true;
        } else if (c.isSpace() && !lainauksessa) {
            if (sana)
                lista << nyt;
            nyt.clear();
            sana = false;
        } else {
            nyt += c;
            sana = true;
        }
    }
    // The last word has no space after it to end it, so it is added here. A quote left open also
    // ends here, with everything after it taken as part of one word.
    if (sana)
        lista << nyt;
    return lista;
}

// Builds all controls at once. Those of the three ways are laid over the same area between the top
// frame and the bottom buttons, so they are readable only after AvaaValittu has hidden the groups
// not in use. A control added to one way must also be added to its list there.
frmVarmuusYhteinen::frmVarmuusYhteinen() : Form(QStringLiteral("frmVarmuusYhteinen"))
{
    setCaption(Otsikko);
    setClientSize(12600, 5100);

    fraTapa = new forms::Frame(this, QStringLiteral("fraTapa"));
    fraTapa->setCaption(QStringLiteral("Tehdään varmuuskopio"));
    fraTapa->move(120, 60, 12360, 1260);
    optLevykkeelle = new forms::OptionButton(fraTapa, QStringLiteral("optLevykkeelle"));
    optLevykkeelle->setCaption(QStringLiteral("&Levykkeelle"));
    optLevykkeelle->move(240, 280, 11800, 300);
    optKopioimallaHakemistoon = new forms::OptionButton(fraTapa, QStringLiteral("optKopioimallaHakemistoon"));
    optKopioimallaHakemistoon->setCaption(QStringLiteral("Kopioimalla &hakemistoon"));
    optKopioimallaHakemistoon->move(240, 580, 11800, 300);
    optSuorittamalla = new forms::OptionButton(fraTapa, QStringLiteral("optSuorittamalla"));
    optSuorittamalla->setCaption(QStringLiteral("Suo&rittamalla"));
    optSuorittamalla->move(240, 880, 11800, 300);

    chkTallennaPalleKysymatta = new forms::CheckBox(this, QStringLiteral("chkTallennaPalleKysymatta"));
    chkTallennaPalleKysymatta->setCaption(QStringLiteral("Tallenna vanhan päälle kysymättä"));
    chkTallennaPalleKysymatta->move(360, 1500, 6000, 300);
    lblPerinteinen = new forms::Label(this, QStringLiteral("lblPerinteinen"));
    lblPerinteinen->setCaption(
        QStringLiteral("(perinteinen tapa, palautettavissa ohjelman toiminnolla Tiedosto|Palauta varmuuskopio)"));
    lblPerinteinen->move(360, 1860, 11800, 300);

    txtVarmuuspuunPolku = new forms::TextBox(this, QStringLiteral("txtVarmuuspuunPolku"));
    txtVarmuuspuunPolku->move(360, 1480, 9600, 315);
    cmdSelaaVarmuuspuunPolku = new forms::CommandButton(this, QStringLiteral("cmdSelaaVarmuuspuunPolku"));
    cmdSelaaVarmuuspuunPolku->setCaption(QStringLiteral("&Selaa..."));
    cmdSelaaVarmuuspuunPolku->move(10200, 1450, 1335, 375);
    lblVarmuuspuunVihje = new forms::Label(this, QStringLiteral("lblVarmuuspuunVihje"));
    lblVarmuuspuunVihje->setCaption(QStringLiteral("esim. c:\\varmuus"));
    lblVarmuuspuunVihje->move(360, 1830, 3000, 255);

    fraMita = new forms::Frame(this, QStringLiteral("fraMita"));
    fraMita->setCaption(QStringLiteral("Mitä kopioidaan?"));
    fraMita->move(120, 2160, 3120, 2040);
    optTamaTilikausi = new forms::OptionButton(fraMita, QStringLiteral("optTamaTilikausi"));
    optTamaTilikausi->setCaption(QStringLiteral("Tämä &tilikausi"));
    optTamaTilikausi->move(120, 300, 2880, 300);
    optTamaYritys = new forms::OptionButton(fraMita, QStringLiteral("optTamaYritys"));
    optTamaYritys->setCaption(QStringLiteral("Tämä &yritys"));
    optTamaYritys->move(120, 660, 2880, 300);
    optKaikkiYritykset = new forms::OptionButton(fraMita, QStringLiteral("optKaikkiYritykset"));
    optKaikkiYritykset->setCaption(QStringLiteral("&Kaikki yritykset"));
    optKaikkiYritykset->move(120, 1020, 2880, 300);
    optKaikkiKolvekOhjelmat = new forms::OptionButton(fraMita, QStringLiteral("optKaikkiKolvekOhjelmat"));
    optKaikkiKolvekOhjelmat->setCaption(QStringLiteral("Kaikki &Kolvek-ohjelmat"));
    optKaikkiKolvekOhjelmat->move(120, 1380, 2880, 300);

    fraMihin = new forms::Frame(this, QStringLiteral("fraMihin"));
    fraMihin->setCaption(QStringLiteral("Mihin alikansioon kopioidaan?"));
    fraMihin->move(3360, 2160, 9120, 2040);
    // Makes one row, an option button and the bordered panel beside it, and stores both through
    // the reference parameters in the form's fields. Rows are 340 units apart: row 4 starts at 280
    // + 4 * 340 = 1640 and ends at 1940, inside the frame's height of 2040.
    const auto alikansio = [this](const char* nimi, const QString& otsikko, const char* paneeli, int rivi,
                                  forms::OptionButton*& valinta, forms::Label*& kuva) {
        valinta = new forms::OptionButton(fraMihin, QString::fromLatin1(nimi));
        valinta->setCaption(otsikko);
        valinta->move(120, 280 + rivi * 340, 2760, 300);
        kuva = new forms::Label(fraMihin, QString::fromLatin1(paneeli));
        kuva->setBorderStyle(1);
        kuva->move(2940, 280 + rivi * 340, 6060, 300);
    };
    alikansio("optHakeSuoraan", QStringLiteral("&Suoraan ylläolevan polun alle"), "lblHakeSuoraan", 0,
              optHakeSuoraan, lblHakeSuoraan);
    alikansio("optHakePP", QStringLiteral("&Päivänumeron kansioon"), "lblHakePP", 1, optHakePP, lblHakePP);
    alikansio("optHakeKK", QStringLiteral("K&uukauden kansioon"), "lblHakeKK", 2, optHakeKK, lblHakeKK);
    alikansio("optHakeVVVVKKPP", QStringLiteral("P&äivämäärän kansioon"), "lblHakeVVVVKKPP", 3, optHakeVVVVKKPP,
              lblHakeVVVVKKPP);
    alikansio("optHakeKKPP", QStringLiteral("Kuun j&a päivän kansioon"), "lblHakeKKPP", 4, optHakeKKPP, lblHakeKKPP);

    lblOmaMenetelma = new forms::Label(this, QStringLiteral("lblOmaMenetelma"));
    lblOmaMenetelma->setCaption(QStringLiteral("Mahdollisuus omaa yksilöllistä varmuuskopiointimenetelmää varten:"));
    lblOmaMenetelma->move(360, 1500, 11800, 300);
    lblOhjelma = new forms::Label(this, QStringLiteral("lblOhjelma"));
    lblOhjelma->setCaption(QStringLiteral("Ohjelma"));
    lblOhjelma->move(360, 1920, 2400, 300);
    txtOhjelma = new forms::TextBox(this, QStringLiteral("txtOhjelma"));
    txtOhjelma->move(2880, 1890, 7200, 315);
    cmdSelaaOhjelma = new forms::CommandButton(this, QStringLiteral("cmdSelaaOhjelma"));
    cmdSelaaOhjelma->setCaption(QStringLiteral("&Selaa..."));
    cmdSelaaOhjelma->move(10200, 1860, 1335, 375);
    lblArgumentit = new forms::Label(this, QStringLiteral("lblArgumentit"));
    lblArgumentit->setCaption(QStringLiteral("Argumentit ja/tai tiedosto"));
    lblArgumentit->move(360, 2400, 2400, 300);
    txtArgumentit = new forms::TextBox(this, QStringLiteral("txtArgumentit"));
    txtArgumentit->move(2880, 2370, 7200, 315);
    cmdSelaaTiedosto = new forms::CommandButton(this, QStringLiteral("cmdSelaaTiedosto"));
    cmdSelaaTiedosto->setCaption(QStringLiteral("&Selaa..."));
    cmdSelaaTiedosto->move(10200, 2340, 1335, 375);
    const QString esimerkit[3][2] = {
        {QStringLiteral("cmd "), QStringLiteral(" /k kopioi.bat")},
        {QStringLiteral("C:\\Program Files\\Roxio\\Easy CD Creator 5\\Easy CD Creator\\Creatr50.exe "), QString()},
        {QString(), QStringLiteral("varmuus.bat")},
    };
    // The index i is also the control array index, 0 to 2, while the caption counts from 1. All
    // three labels of a row are kept in lists of equal length, which AvaaValittu relies on when it
    // walks them with one index.
    for (int i = 0; i < 3; ++i) {
        const int y = 2940 + i * 360;
        auto* otsake = new forms::Label(this, QStringLiteral("lblEsimerkki"), i);
        otsake->setCaption(QStringLiteral("esimerkki %1:").arg(i + 1));
        otsake->move(360, y, 1300, 300);
        auto* ohjelma = new forms::Label(this, QStringLiteral("lblEsimerkkiOhjelma"), i);
        ohjelma->setCaption(esimerkit[i][0]);
        ohjelma->move(1700, y, 5800, 300);
        auto* argumentit = new forms::Label(this, QStringLiteral("lblEsimerkkiArgumentit"), i);
        argumentit->setCaption(esimerkit[i][1]);
        argumentit->move(7600, y, 3600, 300);
        lblEsimerkki << otsake;
        lblEsimerkkiOhjelma << ohjelma;
        lblEsimerkkiArgumentit << argumentit;
    }

    cmdTeeVarmuuskopio = new forms::CommandButton(this, QStringLiteral("cmdTeeVarmuuskopio"));
    cmdTeeVarmuuskopio->setCaption(QStringLiteral("Tee &varmuuskopio"));
    cmdTeeVarmuuskopio->setDefault(true);
    cmdTeeVarmuuskopio->move(120, 4440, 2940, 480);
    cmdTestaa = new forms::CommandButton(this, QStringLiteral("cmdTestaa"));
    cmdTestaa->setCaption(QStringLiteral("T&estaa varmuuskopiointi"));
    cmdTestaa->move(3260, 4440, 2940, 480);
    cmdPoistu = new forms::CommandButton(this, QStringLiteral("cmdPoistu"));
    cmdPoistu->setCaption(QStringLiteral("&Poistu varmuuskopioimatta"));
    cmdPoistu->setCancel(true);
    cmdPoistu->move(6400, 4440, 2940, 480);
    cmdResurssienhallinta = new forms::CommandButton(this, QStringLiteral("cmdResurssienhallinta"));
    cmdResurssienhallinta->setCaption(QStringLiteral("&Resurssienhallinta C:\\"));
    cmdResurssienhallinta->move(9540, 4440, 2940, 480);
    fileDialog = new forms::CommonDialog(this, QStringLiteral("fileDialog"));

    // The choices made at design time, before any state file.
    optKopioimallaHakemistoon->setValue(true);
    optTamaYritys->setValue(true);
    optHakeVVVVKKPP->setValue(true);

    // Connected only after the starting choices are set, so setting those runs none of these
    // handlers. The subfolder options need no handler: the five captions do not depend on which
    // one is chosen, and valittuPaneeli reads the choice when a run starts.
    for (forms::OptionButton* tapa : {optLevykkeelle, optKopioimallaHakemistoon, optSuorittamalla})
        tapa->Click.connect([this] { AvaaValittu(); });
    for (forms::OptionButton* laajuus : {optTamaTilikausi, optTamaYritys, optKaikkiYritykset, optKaikkiKolvekOhjelmat})
        laajuus->Click.connect([this] { PaivitaHakePaneelit(); });
    txtVarmuuspuunPolku->Change.connect([this] { PaivitaHakePaneelit(); });
    txtVarmuuspuunPolku->Click.connect([this] {
        optKopioimallaHakemistoon->setValue(true);
        AvaaValittu();
    });
    // Going to the program field also chooses the way it belongs to, and the view is brought up to
    // date at once.
    txtOhjelma->Click.connect([this] {
        optSuorittamalla->setValue(true);
        AvaaValittu();
    });
    cmdTeeVarmuuskopio->Click.connect(this, &frmVarmuusYhteinen::cmdTeeVarmuuskopio_Click);
    cmdTestaa->Click.connect(this, &frmVarmuusYhteinen::cmdTestaa_Click);
    cmdPoistu->Click.connect(this, &frmVarmuusYhteinen::cmdPoistu_Click);
    cmdResurssienhallinta->Click.connect(this, &frmVarmuusYhteinen::cmdResurssienhallinta_Click);
    cmdSelaaVarmuuspuunPolku->Click.connect(this, &frmVarmuusYhteinen::cmdSelaaVarmuuspuunPolku_Click);
    cmdSelaaOhjelma->Click.connect(this, &frmVarmuusYhteinen::cmdSelaaOhjelma_Click);
    cmdSelaaTiedosto->Click.connect(this, &frmVarmuusYhteinen::cmdSelaaTiedosto_Click);
}

// The order matters. The saved choices are read first, the default path is filled in only if none
// was saved, and then the visible group and the target captions are worked out from the result.
// Calling the last two earlier would show the starting choices instead of the saved ones.
void frmVarmuusYhteinen::Form_Load()
{
    suojattu(7494, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        // This program's captions and extension.
        optLevykkeelle->setCaption(QStringLiteral("Tämä laskutusaineisto &levykkeelle pakattuna a:-asemaan"));
        optTamaTilikausi->setCaption(QStringLiteral("&Tämä laskutustietokanta"));
        optKaikkiKolvekOhjelmat->setVisible(false);
        // Passed on by AjaKopioimallaHakemistoon when only the open database is copied.
        m_paate = QStringLiteral("zeb");

        se_LueOletustekstit(fe_VarmuusiTiedosto(), *this);
        if (txtVarmuuspuunPolku->text().isEmpty())
            txtVarmuuspuunPolku->setText(vb::workstationFolder() + QStringLiteral("varmuus"));
        se_KeskitaLomake(*this);
        AvaaValittu();
        PaivitaHakePaneelit();
    });
}

// Hides all three groups and then shows the chosen one, so that no control of the former way stays
// on top of the new ones. optKaikkiKolvekOhjelmat is in none of the lists on purpose of
// visibility: Form_Load hides it, and showing the folder group does not bring it back.
void frmVarmuusYhteinen::AvaaValittu()
{
    QList<forms::Control*> levyke{chkTallennaPalleKysymatta, lblPerinteinen};
    QList<forms::Control*> hakemisto{txtVarmuuspuunPolku, lblVarmuuspuunVihje, cmdSelaaVarmuuspuunPolku,
                                     fraMita,             fraMihin,            optTamaTilikausi,
                                     optTamaYritys,       optKaikkiYritykset};
    QList<forms::Control*> ohjelma{lblOmaMenetelma, lblOhjelma,    txtOhjelma,      cmdSelaaOhjelma,
                                   lblArgumentit,   txtArgumentit, cmdSelaaTiedosto};
    for (int i = 0; i < lblEsimerkki.size(); ++i)
        ohjelma << lblEsimerkki[i] << lblEsimerkkiOhjelma[i] << lblEsimerkkiArgumentit[i];
    for (const auto* ryhma : {&levyke, &hakemisto, &ohjelma})
        for (forms::Control* c : *ryhma)
            c->setVisible(false);
    // With no way chosen the pointer is null and all the groups stay hidden.
    const QList<forms::Control*>* naytettavat = optLevykkeelle->value()              ? &levyke
                                                : optKopioimallaHakemistoon->value() ? &hakemisto
                                                : optSuorittamalla->value()          ? &ohjelma
                                                                                     : nullptr;
    if (naytettavat)
        for (forms::Control* c : *naytettavat)
            c->setVisible(true);
}

// Writes the target path of every subfolder choice into its panel. These captions are more than a
// display: the check and the copying both take the target from them, so their text must remain a
// plain path.
void frmVarmuusYhteinen::PaivitaHakePaneelit()
{
    suojattu(7495, Moduuli, "PaivitaHakePaneelit", OsoitinPalautetaan, [this] {
        const QString juuri = txtVarmuuspuunPolku->text();
        const double nyt = vb::Now();
        const QString dd = kaksinumeroinen(vb::Day(nyt));
        const QString mm = kaksinumeroinen(vb::Month(nyt));
        const QString vvvv = QString::number(vb::Year(nyt));
        const QString loppu = optKaikkiKolvekOhjelmat->value()
                                  ? QString()
                                  : viimeinenOsa(OhjelmaKansio) +
                                        (optKaikkiYritykset->value() ? QString() : viimeinenOsa(YritysKansio));
        lblHakeSuoraan->setCaption(juuri + loppu);
        // The day folder's name comes round again every month, the month folder's and the month
        // and day folder's every year. Only the name with the year in it stays unique to its date.
        lblHakePP->setCaption(juuri + u'/' + dd + loppu);
        lblHakeKK->setCaption(juuri + u'/' + mm + loppu);
        lblHakeVVVVKKPP->setCaption(juuri + u'/' + vvvv + mm + dd + loppu);
        lblHakeKKPP->setCaption(juuri + u'/' + mm + dd + loppu);
    });
}

forms::Label* frmVarmuusYhteinen::valittuPaneeli() const
{
    if (optHakeSuoraan->value())
        return lblHakeSuoraan;
    if (optHakePP->value())
        return lblHakePP;
    if (optHakeKK->value())
        return lblHakeKK;
    if (optHakeKKPP->value())
        return lblHakeKKPP;
    // The full date is also the answer when no option is chosen, so the result is not null.
    return lblHakeVVVVKKPP;
}

// The source for every scope except the single programs of optKaikkiKolvekOhjelmat, which kopiot
// and ajaKaikkiKolvekOhjelmat list themselves. The open database alone also answers the company
// folder here, which makes the check for that scope cover the whole company.
QString frmVarmuusYhteinen::kopioitavaKansio() const
{
    if (optKaikkiYritykset->value() || optKaikkiKolvekOhjelmat->value())
        return ilmanLoppuerotinta(OhjelmaKansio);
    return ilmanLoppuerotinta(YritysKansio);
}

bool frmVarmuusYhteinen::SaakoKopioidaEtteiMeneItsensaPaalle()
{
    return arvoSuojattu(7496, Moduuli, "SaaKopioidaEtteiMeneItsensaPaalle", OsoitinPalautetaan, false, [this] {
        // The other two ways do not use the path field, so there is nothing to check for them.
        if (!optKopioimallaHakemistoon->value())
            return true;
        const QString juuri = txtVarmuuspuunPolku->text().trimmed();
        if (juuri.isEmpty()) {
            forms::MsgBox(QStringLiteral("Syötä hakemisto, jonka alle varmuuskopio tehdään."));
            txtVarmuuspuunPolku->setFocus();
            return false;
        }
        // The medium has a way of its own. The message quotes that option's caption, with the &
        // that marks its access key taken out.
        if (levykkeella(juuri)) {
            forms::MsgBox(QStringLiteral("Jos haluat tehdä varmuuskopion levykkeelle, valitse kohta '") +
                          QString(optLevykkeelle->caption()).remove(u'&') + QLatin1Char('\''));
            return false;
        }
        // Any target in a folder being copied would copy its own copy
        // again on every pass, and one that is such a folder would be
        // written over.
        const QList<QPair<QString, QString>> kaikki = kopiot(valittuPaneeli()->caption());
        // Each target is held against every source, since one program's copy could land in
        // another's folder. With the company in c:\data\ohjelma\yritys1 and the root c:\data, the
        // choice with no subfolder gives the company folder itself and is refused, while the date
        // choice gives c:\data/20070305/ohjelma/yritys1 and passes. An empty list refuses nothing,
        // and nothing is copied then either.
        const bool itseensa = std::any_of(kaikki.cbegin(), kaikki.cend(), [&](const auto& kopio) {
            return std::any_of(kaikki.cbegin(), kaikki.cend(),
                               [&](const auto& lahde) { return sisallaTaiSama(kopio.second, lahde.first); });
        });
        if (itseensa) {
            forms::MsgBox(QStringLiteral(
                "En voi tehdä varmuuskopiota niihin kansioihin, joissa itse ohjelma ja/tai alkuperäinen aineisto "
                "on. Muuta 'Kopioimalla hakemistoon'-kohdassa olevaa polkumääritystä tai aseta pallukka muuhun "
                "kohtaan kuin 'suoraan ylläolevan polun alle'."));
            txtVarmuuspuunPolku->setFocus();
            return false;
        }
        return true;
    });
}

// Runs the chosen way with the stamp database closed, then finds the session's row again. It makes
// no checks itself, so callers must ask saakoAloittaa first.
void frmVarmuusYhteinen::AjaVarmuuskopiointi()
{
    suojattu(7490, Moduuli, "AjaVarmuuskopiointi", OsoitinPalautetaan, [this] {
        forms::setMousePointer(forms::vbHourglass);
        // The stamp's file is let go of so that it can be copied.
        QString leimakanta;
        vb::Variant tekija;
        vb::Variant alkoi;
        nielaise("a stamp that cannot be let go of never stops the backup", [&] {
            // With no stamp open leimakanta stays empty, which tells palautaLeima that there is
            // nothing to open again. The name and the two values have to be read before closing,
            // as they are the only way back to the row.
            if (AikaleimaTietokanta.isNothing())
                return;
            leimakanta = AikaleimaTietokanta.Name();
            if (!AikaleimaRs.isNothing()) {
                tekija = AikaleimaRs(QStringLiteral("Tekijä")).Value();
                alkoi = AikaleimaRs(QStringLiteral("Alkoi")).Value();
                AikaleimaRs.Close();
            }
            AikaleimaRs = jet::Recordset();
            AikaleimaTietokanta.Close();
            AikaleimaTietokanta = jet::Database();
        });
        // The released row found again by its values, so that the session
        // still gets its end stamp.
        const auto palautaLeima = [&] {
            if (leimakanta.isEmpty())
                return;
            AikaleimaTietokanta = jet::OpenDatabase(leimakanta);
            jet::Recordset rs = AikaleimaTietokanta.OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenDynaset);
            QString kirjanmerkki;
            // The loop runs to the end, so if several rows carry the same Tekijä and Alkoi, the
            // last of them is taken. The bookmark is needed because the recordset stands past its
            // last row afterwards.
            for (; !rs.Eof(); rs.MoveNext())
                if (sama(rs(QStringLiteral("Tekijä")).Value(), tekija) && sama(rs(QStringLiteral("Alkoi")).Value(), alkoi))
                    kirjanmerkki = rs.Bookmark();
            // If the row is gone, the database stays open but AikaleimaRs remains the empty
            // recordset set above.
            if (kirjanmerkki.isEmpty())
                return;
            rs.setBookmark(kirjanmerkki);
            AikaleimaRs = rs;
        };
        // The work and the reopening of the stamp are passed as a pair, the second as the cleanup,
        // with its own errors swallowed so that they do not take the place of an error from the
        // backup.
        siivoten(
            [&] {
                if (optLevykkeelle->value())
                    TeeLevykevarmuuskopio(chkTallennaPalleKysymatta->value() == forms::CheckBox::vbChecked
                                              ? QStringLiteral("ainapäälle")
                                              : QStringLiteral("varoitaVanhasta"));
                else if (optKopioimallaHakemistoon->value())
                    AjaKopioimallaHakemistoon();
                else if (optSuorittamalla->value())
                    ajaOhjelma();
            },
            [&] { nielaise("the stamp never holds the work up", palautaLeima); });
        // This call is not wrapped in nielaise, so an error in opening the stamp goes on to the
        // enclosing suojattu.
        palautaLeima();
        forms::setMousePointer(forms::vbDefault);
    });
}

// Starts what the user has typed. With a program given, the second field holds its arguments; with
// the program left empty, the first item of the second field is itself the thing to run or open.
// It does not wait for the result beyond the start code.
void frmVarmuusYhteinen::ajaOhjelma()
{
    const QString ohjelma = txtOhjelma->text().trimmed();
    const QStringList argumentit = fe_Argumenttilista(txtArgumentit->text().trimmed());
    if (!ohjelma.isEmpty()) {
        // The search comes first, so a missing program is reported without trying to start it. A
        // start code of 32 or less means failure, the convention of ShellExecute.
        if (!loytyyOhjelma(ohjelma) || fe_KaynnistaTiedosto(ohjelma, argumentit) <= 32)
            eiKaynnistynyt(ohjelma);
        return;
    }
    // Both fields are empty, so the message has no name to show.
    if (argumentit.isEmpty()) {
        eiKaynnistynyt(QString());
        return;
    }
    // The file itself is run or opened, a relative name from "C:\".
    const QString tiedosto = argumentit.first();
    const bool osoite = tiedosto.contains(QLatin1String("://"));
    // A name with a colon as its second character, such as d:\kopio.bat, is taken as complete even
    // where the system has no drive letters and isAbsolutePath denies it. A bare varmuus.bat gets
    // the folder of drive C in front.
    const QString polku = QDir::isAbsolutePath(tiedosto) || (tiedosto.size() > 1 && tiedosto[1] == u':')
                              ? tiedosto
                              : vb::driveFolder(u'C') + tiedosto;
    if (!osoite && !QFileInfo::exists(vb::resolvePath(polku))) {
        eiKaynnistynyt(tiedosto);
        return;
    }
    // A lone item or an address is opened, and an address takes no further words with it. With
    // more items, as in "varmuus.bat /q", the file is started and the rest become its arguments.
    const long tulos = argumentit.size() == 1 || osoite ? fe_AvaaNettisivu(tiedosto)
                                                         : fe_KaynnistaTiedosto(polku, argumentit.mid(1));
    if (tulos <= 32)
        eiKaynnistynyt(tiedosto);
}

// LoputAvattu and LoputTiedosto are shared state and are cleared before the copying, so that a
// count above zero at the end comes from this run and not from an earlier one.
void frmVarmuusYhteinen::AjaKopioimallaHakemistoon()
{
    suojattu(7489, Moduuli, "AjaKopioimallaHakemistoon", OsoitinPalautetaan, [this] {
        const QString kohde = vb::mapPath(valittuPaneeli()->caption());
        LoputAvattu = 0;
        LoputTiedosto.clear();
        if (optKaikkiKolvekOhjelmat->value()) {
            ajaKaikkiKolvekOhjelmat(kohde);
        } else if (optTamaTilikausi->value()) {
            // For the open database alone the company folder, the bare file name and the extension
            // go along as well; the wider scopes leave these three empty.
            const QString yritys = ilmanLoppuerotinta(YritysKansio);
            se_LuoHaketKopTstot(yritys, kohde, yritys, fe_PaljasTiedosto(ValittuTietokanta), m_paate);
        } else {
            se_LuoHaketKopTstot(kopioitavaKansio(), kohde, QString(), QString(), QString());
        }
        LoputTiedosto.clear();
        // The hourglass is taken away before the text is opened, as the user is to read it while
        // the run is still finishing.
        if (LoputAvattu >= 1) {
            forms::setMousePointer(forms::vbDefault);
            se_AvaaMuistiossa(fe_LoputTiedostonPolku());
        }
    });
}

// Lists what a run would copy, for the check made beforehand. It uses the same kopioitavaKansio
// and ohjelmienKopiot as the run, and has to go on doing so, or the check would judge other
// folders than those written. Without customers the list is empty.
QList<QPair<QString, QString>> frmVarmuusYhteinen::kopiot(const QString& kohde) const
{
    if (!optKaikkiKolvekOhjelmat->value())
        return {{kopioitavaKansio(), kohde}};
    const std::optional<QStringList> kansiot = ohjelmakansiot();
    return kansiot ? ohjelmienKopiot(*kansiot, kohde) : QList<QPair<QString, QString>>();
}

// The folders are read from the task database again here rather than carried over from the check.
// The table of folders is written before any copying starts, and the program folder, where it is
// kept, is the last to be copied.
void frmVarmuusYhteinen::ajaKaikkiKolvekOhjelmat(const QString& kohde)
{
    const std::optional<QStringList> kansiot = ohjelmakansiot();
    if (!kansiot)
        return;
    // Made in a file of the program's own and renamed in: nothing standing
    // at the name is written through.
    se_TeeTyokantaPaikalleen(OhjelmaKansio + QStringLiteral("~astkans.tmp"), [&](jet::Database& kansiokanta) {
        // Folder names are passed as parameters, so an apostrophe in a name does not end the SQL
        // text.
        kansiokanta.Execute(QStringLiteral("CREATE TABLE [Ohjelmakansiot] (Kansio TEXT(255))"));
        for (const QString& kansio : *kansiot)
            kansiokanta.Execute(QStringLiteral("INSERT INTO [Ohjelmakansiot] (Kansio) VALUES (?)"),
                                {vb::Variant(kansio)});
    });
    for (const auto& [lahde, minne] : ohjelmienKopiot(*kansiot, kohde))
        se_LuoHaketKopTstot(lahde, minne, QString(), QString(), QString());
}

bool frmVarmuusYhteinen::saakoAloittaa()
{
    // The question comes up only for a folder copy of all programs, because the conditions before
    // it are tried first. The second button is the default, so a bare Enter answers no.
    if (optKopioimallaHakemistoon->value() && optKaikkiKolvekOhjelmat->value() &&
        forms::MsgBox(QStringLiteral("Kaikkien Kolvek-ohjelmien aineistojen kopionti saattaa kestää melko kauan.\n"
                                     "Jatketaanko?"),
                      forms::vbYesNo + forms::vbDefaultButton2, Otsikko) == forms::vbNo)
        return false;
    return SaakoKopioidaEtteiMeneItsensaPaalle();
}

// A refused start leaves the form open with nothing saved, so the user can correct the choices.
// After a run the choices must be saved before Unload, while the controls still hold them.
void frmVarmuusYhteinen::cmdTeeVarmuuskopio_Click()
{
    suojattu(7492, Moduuli, "cmdTeeVarmuuskopio_Click", OsoitinPalautetaan, [this] {
        if (!saakoAloittaa())
            return;
        AjaVarmuuskopiointi();
        se_TallennaOletustekstit(fe_VarmuusiTiedosto(), *this);
        forms::Unload(this);
    });
}

void frmVarmuusYhteinen::cmdTestaa_Click()
{
    suojattu(7493, Moduuli, "cmdTestaa_Click", OsoitinPalautetaan, [this] {
        if (!saakoAloittaa())
            return;
        // Unlike the other run button, this one saves before the run and leaves the form open, so
        // the choices are already stored if the tested program or copy goes wrong.
        se_TallennaOletustekstit(fe_VarmuusiTiedosto(), *this);
        AjaVarmuuskopiointi();
    });
}

void frmVarmuusYhteinen::cmdPoistu_Click()
{
    suojattu(7491, Moduuli, "cmdPoistu_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void frmVarmuusYhteinen::cmdResurssienhallinta_Click()
{
    // The start code is not looked at, so a failed start shows no message from here.
    fe_KaynnistaTiedosto(QStringLiteral("explorer"), {QStringLiteral("/e,/select,c:\\")});
}

// Chooses a folder with a dialog made for files. The ready name varmuus.kop lets the user accept a
// folder without picking a file in it, and only the folder part of the answer is kept.
void frmVarmuusYhteinen::cmdSelaaVarmuuspuunPolku_Click()
{
    suojattu(7497, "", "cmdSelaaVarmuuspuunpolku_Click", OsoitinPalautetaan, [this] {
        fileDialog->InitDir = vb::workstationFolder();
        fileDialog->FileName = QStringLiteral("varmuus.kop");
        fileDialog->DefaultExt.clear();
        fileDialog->DialogTitle = QStringLiteral("Valitse varmuuskopion polku");
        fileDialog->Filter = QStringLiteral("Kaikki tisedostot (*.*)|*.*||");
        fileDialog->FilterIndex = 1;
        fileDialog->Flags = 4;
        fileDialog->CancelError = true;
        // CancelError turns a cancel into error 32755, which is tolerated here and makes the
        // result something other than 0. The field then keeps its old text.
        if (sietaen({32755}, [this] { fileDialog->ShowOpen(); }) == 0)
            txtVarmuuspuunPolku->setText(fe_PaljasHakemisto(fileDialog->FileName));
    });
}

namespace {

// The browse of the program fields: the chosen path into the field as it is.
void selaaTiedostoa(forms::CommonDialog& dialogi, forms::TextBox& kentta, const QString& paate, const QString& otsikko,
                    const QString& suodatin)
{
    // Starts from the path already in the field, or from the workstation folder if it is empty.
    // The dialog object is shared by all three browse buttons, so every property is set anew each
    // time; one left out would keep the value of the previous browse.
    const QString nyt = kentta.text();
    dialogi.InitDir = nyt.isEmpty() ? vb::workstationFolder() : fe_PaljasHakemisto(nyt);
    dialogi.FileName = nyt.isEmpty() ? QString() : fe_PaljasTiedosto(nyt);
    dialogi.DefaultExt = paate;
    dialogi.DialogTitle = otsikko;
    dialogi.Filter = suodatin;
    dialogi.FilterIndex = 1;
    dialogi.Flags = 4100;
    dialogi.CancelError = true;
    if (sietaen({32755}, [&] { dialogi.ShowOpen(); }) == 0)
        kentta.setText(dialogi.FileName);
}

} // namespace

void frmVarmuusYhteinen::cmdSelaaOhjelma_Click()
{
    suojattu(7498, "", "cmdSelaaOhjelma_Click", OsoitinPalautetaan, [this] {
        // No default extension: a program here has none, and "exe" added
        // to its name would name a file that does not exist.
        selaaTiedostoa(*fileDialog, *txtOhjelma, QString(), QStringLiteral("Valitse suoritettava ohjelma"),
                       QStringLiteral("Ohjelmat (*.exe)|*.exe|Kaikki tiedostot (*.*)|*.*||"));
    });
}

void frmVarmuusYhteinen::cmdSelaaTiedosto_Click()
{
    suojattu(7499, "", "cmdSelaaTiedosto_Click", OsoitinPalautetaan, [this] {
        // The chosen path replaces the whole field, including any arguments typed there before.
        selaaTiedostoa(*fileDialog, *txtArgumentit, QString(), QStringLiteral("Valitse tiedosto"),
                       QStringLiteral("Kaikki tiedostot (*.*)|*.*||"));
    });
}

void TeeVarmuuskopioNyt(const QString& tietokanta)
{
    // Must be set before the form is shown: the modal call returns only after the form has closed,
    // and the copying reads this variable for the file name and for the list of program folders.
    // It keeps its new value afterwards.
    ValittuTietokanta = tietokanta;
    forms::get<frmVarmuusYhteinen>().Show(forms::vbModal);
}

} // namespace kolvek
