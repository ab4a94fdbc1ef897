/*
 * Shows the form for a new company and, on OK, makes the company on disk and opens its period
 * list. The OK handler checks the folder name first, copies the boxes into one
 * UudenYrityksenTiedot and hands it to luoYritys, which makes the folder, points the shared
 * company state (YritysKansio, YritysNimi, YrityksenRahayksikko) at it and writes the files there.
 * The functions that build the settings lines just return text, so the writing stays in luoYritys.
 * The folder must exist and YritysKansio must be set before the steps that write into it.
 */
#include "shell/companies/frmLuoUusiYritys.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "shared/database/aikaleima.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/tiedostot.h"
#include "shell/companies/sqlkyselyt.h"
#include "shell/settings/perustiedot.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

namespace kolvek {

namespace {

const QString Moduuli = QStringLiteral("frmLuoUusiYritys");

// One settings line: "NIMI" and "Abc" give "NIMI = Abc". An empty value still gives a line, with
// nothing after the equals sign.
QString rivi(const char* avain, const QString& arvo)
{
    // Decoded as UTF-8 because some keys hold letters outside ASCII, such as "RAHAYKSIKKÖ".
    return QString::fromUtf8(avain) + QStringLiteral(" = ") + arvo;
}

// Makes the company folder under the root and fills it. What was made before
// a failing step stays.
void luoYritys(const UudenYrityksenTiedot& t, const QString& kansio)
{
    // Set back to the default pointer by cmdOK_Click once this function has returned.
    forms::setMousePointer(forms::vbHourglass);
    // Comes first: the path is resolved from the disk next, and every later write goes into this
    // folder.
    vb::MkDir(kansio);
    // The root as the disk spells it: the card files' paths written below
    // and every name made in the folder later are then one name for all.
    YritysKansio = vb::resolvePath(kansio) + u'/';
    // The name and folder are both set before the stamp, which is given them, and the name is used
    // again for the period list's caption.
    YritysNimi = t.nimi;
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
    // The same YritysKansio serves as the place of the file and as the base its card file paths
    // are made relative to.
    KorvaaTiedostoRiveilla(YritysKansio + QStringLiteral("perus.oma"), fe_UudenYrityksenPerustiedot(t, YritysKansio));
    KorvaaTiedostoRiveilla(YritysKansio + QStringLiteral("viivakdi.oma"), fe_UudenYrityksenViivakoodi());
    YrityksenRahayksikko = t.rahayksikko;
    se_KopioiJuurenLomakesovitukset(YritysKansio);
    // Takes no arguments, so it runs last, when the folder exists and the shared company state is
    // complete.
    AlustaSQLkysely();
}

} // namespace

// The folder and the file name are joined as they are, so `kansio` must end with "/": "/k/Kolve"
// would put "lasku.lom" beside the folder as "/k/Kolvelasku.lom". When the root has no "*.lom"
// files nothing is copied.
void se_KopioiJuurenLomakesovitukset(const QString& kansio)
{
    for (const QString& nimi : vb::listFiles(OhjelmaKansio + QStringLiteral("*.lom")))
        vb::FileCopy(OhjelmaKansio + nimi, kansio + nimi);
}

// "Kolvek Malliyritys Oy" gives "Kolve", and "Äiti & Co" gives "itiCo". A name with fewer than
// five such letters gives a shorter proposal, and one with none gives an empty text.
QString fe_YrityksenHakemistoehdotus(const QString& nimi)
{
    QString ehdotus;
    for (const QChar c : nimi) {
        if (ehdotus.size() == 5)
            break;
        // Plain ranges instead of QChar::isLetter, which also accepts letters such as "ä" and
        // would let them into the folder name.
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            ehdotus += c;
    }
    return ehdotus;
}

// Looks at the text alone, not at the disk: "a.b" passes, ".a" and "a/b" do not. An empty text
// passes too, and cmdOK_Click stops it with its test for an existing folder.
bool fe_KelpaakoYrityksenHakemisto(const QString& hakemisto)
{
    // A name beginning with "." ("." and ".." among them) is the folder
    // itself, its parent, or a hidden folder that no company list shows.
    return !hakemisto.startsWith(u'.') && !hakemisto.contains(u'/') && !hakemisto.contains(u'\\');
}

// Builds the lines without touching the disk. The typed texts go in unchanged, while the layouts,
// captions, accounts and payment terms are fixed starting values.
QStringList fe_UudenYrityksenPerustiedot(const UudenYrityksenTiedot& t, const QString& k)
{
    // The rounding line depends on the currency: exactly "EURO" gives "e", while "mk" and the
    // empty choice give "10". OLETUSALVKOODI and KANTA1 both come from fe_OletusAlvKanta(1), so
    // the default code starts out equal to the first rate. OLETUSTILI4 has no account but keeps
    // its line.
    return {
        rivi("NIMI", t.nimi),
        rivi("OSOITE", t.osoite),
        rivi("PAIKKA", t.paikka),
        rivi("PUH1", t.puh1),
        rivi("PUH2", t.puh2),
        rivi("PANKKI1", t.pankki[0]),
        rivi("PANKKI2", t.pankki[1]),
        rivi("PANKKI3", t.pankki[2]),
        rivi("PANKKI4", t.pankki[3]),
        rivi("ALVREK", t.alvrek),
        rivi("LY-TUNNUS", t.lytunnus),
        rivi("KAUPPAREK", t.kaupparek),
        rivi("RAHAYKSIKKÖ", t.rahayksikko),
        // The card files and layouts in the company folder, relative to it.
        rivi("ASIAKKAAT", fe_YrityspolkuTallennettavaksi(k + QStringLiteral("asiakas.zoc"), k)),
        rivi("TUOTTEET", fe_YrityspolkuTallennettavaksi(k + QStringLiteral("tuote.zup"), k)),
        rivi("LOMAKESOVITUS", fe_YrityspolkuTallennettavaksi(k + QStringLiteral("lasku.lom"), k)),
        rivi("KUITTISOVITUS", fe_YrityspolkuTallennettavaksi(k + QStringLiteral("kuitti.lom"), k)),
        rivi("TILAUSSOVITUS", fe_YrityspolkuTallennettavaksi(k + QStringLiteral("tilaus.lom"), k)),
        rivi("LÄHETESOVITUS", fe_YrityspolkuTallennettavaksi(k + QStringLiteral("lahete.lom"), k)),
        rivi("TULOSTEITAKPL", QStringLiteral("1")),
        rivi("KOPIOIDENLKMMERKISSÄ", QStringLiteral("1")),
        rivi("YLÄOSANTEKSTI1", t.ylaosanTeksti1),
        rivi("YLÄOSANTEKSTI2", t.ylaosanTeksti2),
        rivi("LASKUTEKSTI", QStringLiteral("LASKU")),
        rivi("HYVITYSLASKUTEKSTI", QStringLiteral("HYVITYSLASKU")),
        rivi("KUITTITEKSTI", QStringLiteral("KUITTI")),
        rivi("ALVTEKSTI", QStringLiteral("ALV")),
        rivi("VÄLISUMMATEKSTI", QStringLiteral("Tuoterivit yht.")),
        rivi("ALENNUSTEKSTI", QStringLiteral("Alennus")),
        rivi("ALENNETTUTEKSTI", QStringLiteral("Alennettu hinta")),
        rivi("PYÖRISTYSTEKSTI", QStringLiteral("Pyöristys")),
        rivi("LOPPUSUMMATEKSTI", QStringLiteral("Loppusumma")),
        rivi("LOPPUPANKKISIIRROT", QStringLiteral("kyllä")),
        rivi("LASKUNNUMEROPOIKKEUKSET", QStringLiteral("kyllä")),
        rivi("VIITENUMEROKÄYTÖSSÄ", QStringLiteral("kyllä")),
        rivi("VIITENUMERONMUODOSTUS", QStringLiteral("BA")),
        rivi("HUOMAUTUSAIKA", QStringLiteral("14 vrk")),
        rivi("VIIVEKORKO", QStringLiteral("10%")),
        rivi("HINNOITTELUTAPA", QStringLiteral("netto")),
        rivi("OLETUSYKSIKKÖKOODI", QStringLiteral("kpl")),
        rivi("OLETUSALVKOODI", fe_OletusAlvKanta(1)),
        rivi("PENNINPYÖRISTYS", t.rahayksikko == QStringLiteral("EURO") ? QStringLiteral("e") : QStringLiteral("10")),
        rivi("KANTA1", fe_OletusAlvKanta(1)),
        rivi("KANTA2", fe_OletusAlvKanta(2)),
        rivi("KANTA3", fe_OletusAlvKanta(3)),
        rivi("KANTA4", fe_OletusAlvKanta(4)),
        rivi("OLETUSTILI1", QStringLiteral("3000")),
        rivi("OLETUSTILI2", QStringLiteral("3001")),
        rivi("OLETUSTILI3", QStringLiteral("3004")),
        rivi("OLETUSTILI4", {}),
        rivi("OLETUSTILI0", QStringLiteral("3005")),
        rivi("OLETUSTILIVEROTON", QStringLiteral("3006")),
        // Written off, so that no invoice hands its references on to the
        // next unless the user turns it on.
        rivi("VIITTEEMMEJÄÄ", QStringLiteral("ei")),
        rivi("TOIMITUSJÄÄ", QStringLiteral("ei")),
    };
}

// The measures are text with a decimal comma. The bars start at 27,3 cm and end at 28,4 cm, which
// leaves 1,3 cm of the 29,7 cm page below them.
QStringList fe_UudenYrityksenViivakoodi()
{
    // In centimetres on A4: the bars' top just under the last text of the
    // shipped lasku.lom's giro part (27 cm), their foot 1,1 cm lower and
    // clear of the page's edge; their left a centimetre inside the giro's
    // left edge, a clear zone of white before the first bar.
    return {
        rivi("chkViivakoodi", QStringLiteral("1")),
        rivi("txtViivakoodiY", QStringLiteral("27,3")),
        rivi("txtViivakoodiX", QStringLiteral("2")),
        rivi("chkYhteensopiva", QStringLiteral("0")),
    };
}

// Fills the boxes with sample values, lays them out in rows and connects the handlers last.
// Setting the sample name therefore does not run txtNimi_Change, which needs txtHakemisto, a box
// made later than txtNimi.
frmLuoUusiYritys::frmLuoUusiYritys() : Form(QStringLiteral("frmLuoUusiYritys"))
{
    setCaption(QStringLiteral("Luo uusi yritys"));

    auto ruutu = [this](const char* nimi, const QString& teksti) {
        auto* t = new forms::TextBox(this, QString::fromLatin1(nimi));
        t->setText(teksti);
        return t;
    };
    txtNimi = ruutu("txtNimi", QStringLiteral("Kolvek Malliyritys Oy"));
    txtOsoite = ruutu("txtOsoite", QStringLiteral("Ohjelmistokuja 1 A"));
    txtPaikka = ruutu("txtPaikka", QStringLiteral("99999 SOFTALA"));
    txtPuh1 = ruutu("txtPuh1", QStringLiteral("puh 012-345 6789"));
    txtPuh2 = ruutu("txtPuh2", QStringLiteral("fax 012-345 6780"));
    txtPankki1 = ruutu("txtPankki1", {});
    txtPankki2 = ruutu("txtPankki2", {});
    txtPankki3 = ruutu("txtPankki3", {});
    txtPankki4 = ruutu("txtPankki4", {});
    txtALVrek = ruutu("txtALVrek", QStringLiteral("ALV REK."));
    txtLYtunnus = ruutu("txtLYtunnus", QStringLiteral("LY XXXXX-X"));
    txtKaupparekNo = ruutu("txtKaupparekNo", QStringLiteral("Krnro XXX.XXX"));
    cboRy = new forms::ComboBox(this, QStringLiteral("cboRy"));
    cboRy->setStyle(forms::ComboBox::vbComboDropdownList);
    for (const QString& yksikko : {QString(), QStringLiteral("mk"), QStringLiteral("EURO")})
        cboRy->addItem(yksikko);
    // The choices are 0 for empty, 1 for "mk" and 2 for "EURO", so a new company starts in euros.
    // As the box is a drop-down list, its text is one of these three, and the settings can compare
    // it with "EURO" exactly.
    cboRy->setListIndex(2);
    txtYlaosanTeksti1 = ruutu("txtYlaosanTeksti1", QStringLiteral("KOLVEK"));
    txtYlaosanTeksti2 = ruutu("txtYlaosanTeksti2", QStringLiteral("Malliyritys Oy"));
    lblJuurenPolku = new forms::Label(this, QStringLiteral("lblJuurenPolku"));
    // A path read in one piece, as the folder box continues it.
    lblJuurenPolku->setWordWrap(false);
    // Worked out here for the sample name, as the change handler is not connected yet.
    txtHakemisto = ruutu("txtHakemisto", fe_YrityksenHakemistoehdotus(txtNimi->text()));
    cmdOK = OKPainike(this);
    cmdPeruuta = PeruutaPainike(this);

    // The captions and `kentat` below run in step: the caption at index r names the widget at
    // index r. A new field needs its place in both, and the row number 15 used below moves with
    // it.
    const char* const otsikot[] = {"Nimi",
                                   "Osoite",
                                   "Paikka",
                                   "Puh1",
                                   "Puh2",
                                   "Pankkitilinumero 1",
                                   "Pankkitilinumero 2",
                                   "Pankkitilinumero 3",
                                   "Pankkitilinumero 4",
                                   "ALV REK.",
                                   "LY-tunnus",
                                   "Kaupparekisterinumero",
                                   "Rahayksikkö",
                                   "Yläosan teksti 1",
                                   "Yläosan teksti 2",
                                   "Hakemisto"};
    // Fifteen widgets against sixteen captions: the folder box is left out because it shares its
    // row with the root's label.
    QWidget* kentat[] = {txtNimi,    txtOsoite,  txtPaikka,  txtPuh1,   txtPuh2,
                         txtPankki1, txtPankki2, txtPankki3, txtPankki4, txtALVrek,
                         txtLYtunnus, txtKaupparekNo, cboRy, txtYlaosanTeksti1, txtYlaosanTeksti2};

    auto* palsta = DialoginPalsta(this);
    auto* ruudukko = new QGridLayout;
    ruudukko->setColumnStretch(1, 1);
    ruudukko->setVerticalSpacing(6);
    ruudukko->setHorizontalSpacing(12);
    int r = 0;
    for (const char* otsikko : otsikot) {
        // The label's index, its place in the Label list and its grid row are all the same r.
        auto* l = new forms::Label(this, QStringLiteral("Label"), r);
        l->setCaption(QString::fromUtf8(otsikko));
        Label.append(l);
        ruudukko->addWidget(l, r, 0, Qt::AlignVCenter);
        // Row 15, "Hakemisto", has no entry in `kentat`, and reading one would run past the end of
        // the array. Its cell is filled after the loop.
        if (r < 15)
            ruudukko->addWidget(kentat[r], r, 1);
        ++r;
    }
    // The root stands before the folder box, as the folder is made under it.
    auto* kansiorivi = new QHBoxLayout;
    // No gap, so that the root and the typed name read as one path.
    kansiorivi->setSpacing(0);
    kansiorivi->addWidget(lblJuurenPolku, 0, Qt::AlignVCenter);
    kansiorivi->addWidget(txtHakemisto, 1);
    txtHakemisto->setMinimumWidth(120);
    ruudukko->addLayout(kansiorivi, 15, 1);
    // The currency box is as wide as its longest choice, not the whole row.
    ruudukko->setAlignment(cboRy, Qt::AlignLeft);
    palsta->addLayout(ruudukko);
    palsta->addStretch(1);
    LisaaPainikerivi(palsta, {cmdOK, cmdPeruuta});
    setClientSize(7200, 7800);

    // From here on a change of the name also changes the folder box.
    txtNimi->Change.connect(this, &frmLuoUusiYritys::txtNimi_Change);
    cmdOK->Click.connect(this, &frmLuoUusiYritys::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmLuoUusiYritys::cmdPeruuta_Click);
}

void frmLuoUusiYritys::Form_Load()
{
    // Set before the layout is activated, because the minimum width measured below depends on this
    // text.
    lblJuurenPolku->setCaption(OhjelmaKansio);
    // A long root widens the window rather than squeezing the folder box.
    client()->layout()->activate();
    // With a minimum of 620 and a window 480 wide the window grows to 620. A window that is
    // already wider keeps its size, and the height is not changed.
    const int leveys = client()->minimumSizeHint().width();
    if (leveys > size().width())
        resize(leveys, size().height());
}

// Replaces whatever the folder box holds, so a folder typed by hand lasts until the next change of
// the name.
void frmLuoUusiYritys::txtNimi_Change()
{
    txtHakemisto->setText(fe_YrityksenHakemistoehdotus(txtNimi->text()));
}

// Both checks come before anything is made. When one fails, the message is shown and the window
// stays open with its texts, so the user can correct the folder name.
void frmLuoUusiYritys::cmdOK_Click()
{
    suojattu(0, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        const QString hakemisto = txtHakemisto->text();
        if (!fe_KelpaakoYrityksenHakemisto(hakemisto)) {
            forms::MsgBox(QStringLiteral("Hakemistonimi '") + hakemisto
                          + QStringLiteral("' ei kelpaa. Syötä yksi hakemiston nimi, jossa ei ole merkkejä / ja \\ "
                                           "ja joka ei ala pisteellä."));
            return;
        }
        // Joined without a separator, so OhjelmaKansio has to end with "/".
        const QString kansio = OhjelmaKansio + hakemisto;
        // Keeps an existing company's files from being overwritten. It also catches an empty
        // folder box, since the path is then the root itself.
        if (fe_OnkoHakemisto(kansio)) {
            forms::MsgBox(QStringLiteral("Hakemisto '") + kansio
                          + QStringLiteral("' on jo olemassa. Syötä jokin muu hakemistonimi."));
            return;
        }
        UudenYrityksenTiedot t;
        t.nimi = txtNimi->text();
        t.osoite = txtOsoite->text();
        t.paikka = txtPaikka->text();
        t.puh1 = txtPuh1->text();
        t.puh2 = txtPuh2->text();
        t.pankki[0] = txtPankki1->text();
        t.pankki[1] = txtPankki2->text();
        t.pankki[2] = txtPankki3->text();
        t.pankki[3] = txtPankki4->text();
        t.alvrek = txtALVrek->text();
        t.lytunnus = txtLYtunnus->text();
        t.kaupparek = txtKaupparekNo->text();
        t.rahayksikko = cboRy->text();
        t.ylaosanTeksti1 = txtYlaosanTeksti1->text();
        t.ylaosanTeksti2 = txtYlaosanTeksti2->text();
        // If this throws, the lines below are skipped and the window is not hidden. When the
        // folder was already made, a new OK with the same name stops at the test for an existing
        // folder.
        luoYritys(t, kansio);

        // Hidden but not yet unloaded, since the rest of the handler still runs in this form.
        Hide();
        forms::setMousePointer(forms::vbDefault);
        // The period list takes over from the company list; while it is not
        // available the user stays in the company list, which shows the new
        // company.
        if (AvaaKausiluettelo(QStringLiteral("KOLVEK LASKUTUS - ") + YritysNimi)) {
            // The company list may not be open, and then there is nothing to unload.
            if (forms::Form* luettelo = forms::findForm(QStringLiteral("frmYritykset")))
                forms::Unload(luettelo);
        }
        // Done whether or not the period list opened, as the company has been made by now.
        forms::Unload(this);
    });
}

// Nothing has to be undone: the folder and its files are made by OK alone.
void frmLuoUusiYritys::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
