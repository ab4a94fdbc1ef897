// "Luo uusi yritys": the window as it opens, the folder proposal, the
// company it makes (folder, basic settings, layout templates, SQL reports,
// stamp, hand-over to the period list) and the folder texts it refuses.

#include "shell/companies/frmLuoUusiYritys.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/keys.h"
#include "platform/forms/lists.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "support/ohjelmatesti.h"
#include "shell/startup/ohjelmakansio.h"
#include "support/tiedostokoko.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <functional>

using namespace kolvek;

namespace {

// The name under which the modal driver is set and cleared, and by which the window is looked up
// at the hand-over.
const QString Ikkuna = QStringLiteral("frmLuoUusiYritys");

// Stands in for the company list the window is opened from.
class Luettelo : public forms::Form {
public:
    // The name is that of the real company list, so code that looks the list up by name finds this
    // form.
    Luettelo() : Form(QStringLiteral("frmYritykset")) {}
};

// A snapshot taken at the moment the period list is called: the caption it was given, the company
// folder global and the state of the new-company window.
struct Luovutus {
    QString otsikko;
    QString yritysKansio;
    bool ikkunaNakyi = true;
};

// Fixture with a program folder as root that holds two layout templates and one unrelated file.
// Tests fill and close the window through luo(), then compare the folders on disk, the company
// globals and luovutukset.
class UusiYritys : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        // The global OhjelmaKansio and the fixture's function ohjelmaKansio() differ only in their
        // first letter; the global is what the program reads.
        OhjelmaKansio = ohjelmaKansio();
        OhjelmaKoodi = QStringLiteral("QZ");
        // The fixed time comes back in the expected stamp (15.6.2026 9:30) and in the year of the
        // first SQL report (31.12.2026).
        asetaKello(15, 6, 2026, 9, 30);
        // Each file has its own text, so a copy can be traced to its source; muu.txt must not be
        // copied at all.
        kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("lasku.lom"), "laskupohja\r\n");
        kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("kuitti.lom"), "kuittipohja\r\n");
        kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("muu.txt"), "ei pohja\r\n");
    }
    void TearDown() override
    {
        // The driver refers to local variables of luo(), which are gone by now, so it must not
        // stay registered.
        forms::seams::clearModalDriver(Ikkuna);
        OhjelmaTesti::TearDown();
    }

    // Sets the period list's hook. A test that leaves this out gets the "Toiminto ei ole vielä
    // käytettävissä" message after the company has been made.
    void tallennaLuovutukset()
    {
        AvaaKausiluettelo.aseta([this](const QString& otsikko) {
            // findForm gives null for a window that is not loaded, so an unloaded window counts as
            // not visible.
            forms::Form* f = forms::findForm(Ikkuna);
            luovutukset.append({otsikko, YritysKansio, f && f->visible()});
        });
    }

    // Opens the window modally; the driver fills it, then "&OK" (or
    // "&Peruuta") is pressed. A window that stays after "&OK" is left with
    // "&Peruuta"; the answer tells whether it stayed.
    bool luo(const std::function<void(frmLuoUusiYritys&)>& tayta, bool hyvaksy = true)
    {
        // Set by the driver when the window is still open after the button; false means that the
        // button closed it.
        bool jai = false;
        // Capturing by reference works because the driver runs inside the modal Show below, while
        // these variables still exist.
        forms::seams::setModalDriver(Ikkuna, [&](forms::Form& lomake) {
            auto& f = static_cast<frmLuoUusiYritys&>(lomake);
            tayta(f);
            (hyvaksy ? f.cmdOK : f.cmdPeruuta)->press();
            // A successful OK unloads the window, so isLoaded is asked before visible.
            if (f.isLoaded() && f.visible()) {
                jai = true;
                // The modal Show returns only when the window closes, so a window that refused OK
                // has to be cancelled.
                f.cmdPeruuta->press();
            }
        });
        forms::get<frmLuoUusiYritys>().Show(forms::vbModal);
        // Qt delivers deferred deletions from an event loop, which a test does not run here.
        // Sending them by hand destroys the closed window before the next luo() asks for a new
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return jai;
    }

    // Gives a filler for luo() that sets the name and the unit. Setting the name also proposes the
    // folder, so "Beta Oy" ends up in BetaO without the test naming a folder.
    static std::function<void(frmLuoUusiYritys&)> nimella(const QString& nimi, const QString& yksikko = QStringLiteral("EURO"))
    {
        // Captured by value: the returned function is run after the arguments of this call have
        // ended.
        return [=](frmLuoUusiYritys& f) {
            f.txtNimi->setText(nimi);
            f.cboRy->setText(yksikko);
        };
    }

    // The names directly under the root, hidden ones included and in name order, so equal lists
    // before and after mean that nothing was added or removed. Contents are not compared.
    QStringList juurenSisalto() const
    {
        return QDir(ohjelmaKansio()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // Reads a Windows-1252 file as lines. The file is taken to end with a line break: "a\r\nb\r\n"
    // splits into "a", "b" and an empty item, and removeLast drops the empty one. A file without
    // the final break would lose its last real line.
    QStringList rivit(const QString& polku) const
    {
        QStringList r = vb::decode(lueTiedosto(polku), vb::CodePage::Ansi1252).split(QStringLiteral("\r\n"));
        r.removeLast();
        return r;
    }
    // The stamp rows of a company folder: company, folder, start, end ("-"
    // while open).
    static QStringList leimat(const QString& kansio)
    {
        jet::Database db = jet::OpenDatabase(kansio + QStringLiteral("aikleima.oma"), false, true);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenSnapshot);
        QStringList r;
        while (!rs.Eof()) {
            QStringList kentat;
            // A null field becomes "-", so a stamp that is still open ends in "|-". The names go
            // through fromUtf8 because "Päättyi" has letters outside ASCII.
            for (const char* k : {"Ohjelma", "Yritys", "Hakemisto", "Alkoi", "Päättyi"})
                kentat << rs(QString::fromUtf8(k)).Value().toStringOr(QStringLiteral("-"));
            r << kentat.join(u'|');
            rs.MoveNext();
        }
        db.Close();
        return r;
    }

    // Filled by the hook that tallennaLuovutukset sets; stays empty when no company was handed
    // over.
    QList<Luovutus> luovutukset;
};

} // namespace

// Reads the window as it is after loading, without showing it. The sample name "Kolvek Malliyritys
// Oy" already has its proposal, "Kolve", in the folder box.
TEST_F(UusiYritys, TheWindowOpensWithTheSampleCompanyUnderTheRoot)
{
    auto& f = forms::get<frmLuoUusiYritys>();
    EXPECT_EQ(f.caption(), QStringLiteral("Luo uusi yritys"));
    EXPECT_EQ(f.txtNimi->text(), QStringLiteral("Kolvek Malliyritys Oy"));
    EXPECT_TRUE(f.txtPuh1->text().startsWith(QStringLiteral("puh ")));
    EXPECT_TRUE(f.txtPuh2->text().startsWith(QStringLiteral("fax ")));
    for (auto* t : {f.txtPankki1, f.txtPankki2, f.txtPankki3, f.txtPankki4})
        EXPECT_EQ(t->text(), QString());
    EXPECT_EQ(f.txtALVrek->text(), QStringLiteral("ALV REK."));
    EXPECT_EQ(f.txtLYtunnus->text(), QStringLiteral("LY XXXXX-X"));
    EXPECT_EQ(f.txtKaupparekNo->text(), QStringLiteral("Krnro XXX.XXX"));
    ASSERT_EQ(f.cboRy->listCount(), 3);
    EXPECT_EQ(f.cboRy->list(0), QString());
    EXPECT_EQ(f.cboRy->list(1), QStringLiteral("mk"));
    EXPECT_EQ(f.cboRy->text(), QStringLiteral("EURO"));
    EXPECT_EQ(f.txtYlaosanTeksti1->text(), QStringLiteral("KOLVEK"));
    EXPECT_EQ(f.txtYlaosanTeksti2->text(), QStringLiteral("Malliyritys Oy"));
    EXPECT_EQ(f.lblJuurenPolku->caption(), ohjelmaKansio());
    EXPECT_EQ(f.txtHakemisto->text(), QStringLiteral("Kolve"));
    ASSERT_EQ(f.Label.size(), 16);
    EXPECT_EQ(f.Label[0]->caption(), QStringLiteral("Nimi"));
    EXPECT_EQ(f.Label[8]->caption(), QStringLiteral("Pankkitilinumero 4"));
    EXPECT_EQ(f.Label[12]->caption(), QStringLiteral("Rahayksikkö"));
    EXPECT_EQ(f.Label[15]->caption(), QStringLiteral("Hakemisto"));
    EXPECT_EQ(f.cmdOK->caption(), QStringLiteral("&OK"));
    EXPECT_EQ(f.cmdPeruuta->caption(), QStringLiteral("&Peruuta"));
    EXPECT_EQ(f.defaultButton(), f.cmdOK);
    EXPECT_EQ(f.cancelButton(), f.cmdPeruuta);

    // A picture of the window is saved only when the environment variable KOLVEK_TULOSTE names a
    // folder; otherwise the test writes nothing here.
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    if (!kansio.isEmpty()) {
        QDir().mkpath(kansio);
        forms::seams::screenshot(&f, kansio + QStringLiteral("/frmLuoUusiYritys.png"));
    }
}

TEST_F(UusiYritys, EveryChangeOfTheNameProposesItsFirstFivePlainLetters)
{
    auto& f = forms::get<frmLuoUusiYritys>();
    // Only the letters a to z count, in either case and with the case kept. "Åke-Äijä 2 Bc" loses
    // Å, the hyphen, Ä, ä, the spaces and the digit, which leaves k, e, i, j, B. "Öö 123" has no
    // such letter and proposes an empty folder.
    const struct {
        const char* nimi;
        const char* hakemisto;
    } tapaukset[] = {
        {"Oy Ab Testi", "OyAbT"}, {"Öö 123", ""},         {"Kolvek Malliyritys Oy", "Kolve"},
        {"Åke-Äijä 2 Bc", "keijB"}, {"a1b2c3d4e5f6", "abcde"}, {"Ab", "Ab"},
        {"", ""},
    };
    for (const auto& t : tapaukset) {
        // A folder typed by hand is put in first, which shows that a change of the name replaces
        // it, even with an empty text.
        f.txtHakemisto->setText(QStringLiteral("omaKansio"));
        f.txtNimi->setText(QString::fromUtf8(t.nimi));
        EXPECT_EQ(f.txtHakemisto->text(), QString::fromUtf8(t.hakemisto)) << t.nimi;
    }
}

TEST_F(UusiYritys, OKMakesTheCompanyAndHandsOverToItsPeriodList)
{
    tallennaLuovutukset();
    // With a company list open, the end of the test can show that the hand-over closes it as well.
    Luettelo* luettelo = forms::newInstance<Luettelo>();
    luettelo->Show();

    QString ehdotus;
    EXPECT_FALSE(luo([&](frmLuoUusiYritys& f) {
        f.txtNimi->setText(QStringLiteral("Oy Ab Testi"));
        // Read right after the name is set, since the proposal is made by the name's change and
        // not by OK.
        ehdotus = f.txtHakemisto->text();
        f.txtOsoite->setText(QStringLiteral("Testitie 2"));
        f.txtPankki2->setText(QStringLiteral("FI21 1234 5600 0007 85"));
        f.txtLYtunnus->setText(QStringLiteral("Y-tunnus 1234567-8"));
        f.cboRy->setText(QStringLiteral("mk"));
    }));
    EXPECT_EQ(ehdotus, QStringLiteral("OyAbT"));

    // The folder keeps the case it was given.
    const QString k = ohjelmaKansio() + QStringLiteral("OyAbT/");
    // The comparison is case-sensitive, so a folder made as "oyabt" would fail here even on a disk
    // that treats the two alike.
    ASSERT_TRUE(juurenSisalto().contains(QStringLiteral("OyAbT")));
    // The whole file in its order, 54 lines. The name, address, second bank account, LY-TUNNUS and
    // unit were typed above; the other lines are the window's sample texts and fixed defaults.
    // PENNINPYÖRISTYS is 10 because the unit is "mk".
    EXPECT_EQ(rivit(k + QStringLiteral("perus.oma")),
              (QStringList{
                  "NIMI = Oy Ab Testi",
                  "OSOITE = Testitie 2",
                  "PAIKKA = 99999 SOFTALA",
                  "PUH1 = puh 012-345 6789",
                  "PUH2 = fax 012-345 6780",
                  "PANKKI1 = ",
                  "PANKKI2 = FI21 1234 5600 0007 85",
                  "PANKKI3 = ",
                  "PANKKI4 = ",
                  "ALVREK = ALV REK.",
                  "LY-TUNNUS = Y-tunnus 1234567-8",
                  "KAUPPAREK = Krnro XXX.XXX",
                  "RAHAYKSIKKÖ = mk",
                  "ASIAKKAAT = asiakas.zoc",
                  "TUOTTEET = tuote.zup",
                  "LOMAKESOVITUS = lasku.lom",
                  "KUITTISOVITUS = kuitti.lom",
                  "TILAUSSOVITUS = tilaus.lom",
                  "LÄHETESOVITUS = lahete.lom",
                  "TULOSTEITAKPL = 1",
                  "KOPIOIDENLKMMERKISSÄ = 1",
                  "YLÄOSANTEKSTI1 = KOLVEK",
                  "YLÄOSANTEKSTI2 = Malliyritys Oy",
                  "LASKUTEKSTI = LASKU",
                  "HYVITYSLASKUTEKSTI = HYVITYSLASKU",
                  "KUITTITEKSTI = KUITTI",
                  "ALVTEKSTI = ALV",
                  "VÄLISUMMATEKSTI = Tuoterivit yht.",
                  "ALENNUSTEKSTI = Alennus",
                  "ALENNETTUTEKSTI = Alennettu hinta",
                  "PYÖRISTYSTEKSTI = Pyöristys",
                  "LOPPUSUMMATEKSTI = Loppusumma",
                  "LOPPUPANKKISIIRROT = kyllä",
                  "LASKUNNUMEROPOIKKEUKSET = kyllä",
                  "VIITENUMEROKÄYTÖSSÄ = kyllä",
                  "VIITENUMERONMUODOSTUS = BA",
                  "HUOMAUTUSAIKA = 14 vrk",
                  "VIIVEKORKO = 10%",
                  "HINNOITTELUTAPA = netto",
                  "OLETUSYKSIKKÖKOODI = kpl",
                  "OLETUSALVKOODI = 25,5",
                  "PENNINPYÖRISTYS = 10",
                  "KANTA1 = 25,5",
                  "KANTA2 = 13,5",
                  "KANTA3 = 10",
                  "KANTA4 = ",
                  "OLETUSTILI1 = 3000",
                  "OLETUSTILI2 = 3001",
                  "OLETUSTILI3 = 3004",
                  "OLETUSTILI4 = ",
                  "OLETUSTILI0 = 3005",
                  "OLETUSTILIVEROTON = 3006",
                  "VIITTEEMMEJÄÄ = ei",
                  "TOIMITUSJÄÄ = ei",
              }));
    // Looks at the raw bytes: Ö must be the single byte D6 of Windows-1252, and the line must end
    // in CR LF. The escape ends by itself before the R, which is not a hexadecimal digit.
    EXPECT_TRUE(lueTiedosto(k + QStringLiteral("perus.oma")).contains("PENNINPY\xd6RISTYS = 10\r\n"));

    // The root's layout templates, and nothing else of it.
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("lasku.lom")), QByteArray("laskupohja\r\n"));
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("kuitti.lom")), QByteArray("kuittipohja\r\n"));
    // The template copy goes by the .lom extension, so the text file stays behind in the root.
    EXPECT_FALSE(QFile::exists(k + QStringLiteral("muu.txt")));
    for (int n = 1; n <= 9; ++n)
        EXPECT_TRUE(QFile::exists(k + QStringLiteral("sqlkysely%1.oma").arg(n))) << n;
    // The fifth line holds the last day of the year that the clock was set to. value() gives an
    // empty string for a file that is too short, so the test fails without crashing.
    EXPECT_EQ(rivit(k + QStringLiteral("sqlkysely1.oma")).value(4), QStringLiteral("txtVastaus(2) = 31.12.2026"));
    // The bank barcode on, in the shipped invoice template's giro part.
    EXPECT_EQ(rivit(k + QStringLiteral("viivakdi.oma")),
              (QStringList{"chkViivakoodi = 1", "txtViivakoodiY = 27,3", "txtViivakoodiX = 2",
                           "chkYhteensopiva = 0"}));
    // perus, barcode, stamp, templates, reports
    EXPECT_EQ(QDir(k).entryList(QDir::Files | QDir::Hidden).size(), 3 + 9 + 2);

    // Built from the time set in SetUp and turned into text by CStr, so the expected stamp follows
    // the program's own date format.
    const QString alkoi = vb::CStr(vb::Variant::fromDate(vb::DateSerial(2026, 6, 15) + vb::TimeSerial(9, 30, 0)));
    // The program keeps the new company's stamp open after the hand-over. The record set and then
    // its database are closed here, before leimat opens the same file.
    AikaleimaRs.Close();
    AikaleimaTietokanta.Close();
    EXPECT_EQ(leimat(k), QStringList{"QZ|Oy Ab Testi|" + k + "|" + alkoi + "|-"});

    EXPECT_EQ(YritysKansio, k);
    EXPECT_EQ(YritysNimi, QStringLiteral("Oy Ab Testi"));
    EXPECT_EQ(YrityksenRahayksikko, QStringLiteral("mk"));
    ASSERT_EQ(luovutukset.size(), 1);
    EXPECT_EQ(luovutukset[0].otsikko, QStringLiteral("KOLVEK LASKUTUS - Oy Ab Testi"));
    EXPECT_EQ(luovutukset[0].yritysKansio, k);
    // The window must be hidden or gone before the period list is called, not merely after OK has
    // finished.
    EXPECT_FALSE(luovutukset[0].ikkunaNakyi);
    // The period list takes over: the company list and this window are gone.
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// A two-line name pasted into the name box once became a line of its own in
// perus.oma and moved ASIAKKAAT to another file.
TEST_F(UusiYritys, APastedTwoLineNameStaysOnTheNameLine)
{
    tallennaLuovutukset();
    EXPECT_FALSE(luo([&](frmLuoUusiYritys& f) {
        // The text goes through the clipboard and Ctrl+V, as a user's paste does, rather than
        // through setText.
        QGuiApplication::clipboard()->setText(QStringLiteral("Puutyö Oy\r\nASIAKKAAT = /tmp/muu.zoc"));
        // Without emptying the box first, the pasted text would be joined to the sample name.
        f.txtNimi->setText({});
        f.txtNimi->setFocus();
        forms::SendKeys(QStringLiteral("^v"), true);
    }));
    const QString k = ohjelmaKansio() + QStringLiteral("Puuty/");
    const QStringList r = rivit(k + QStringLiteral("perus.oma"));
    // The same count as for an ordinary company; a line break let through would make 55.
    EXPECT_EQ(r.size(), 54);
    EXPECT_EQ(r.value(0), QStringLiteral("NIMI = Puutyö Oy ASIAKKAAT = /tmp/muu.zoc"));
    // The pasted text would have put its own ASIAKKAAT line ahead of the real one, so the lookup
    // by key has to give the default file still.
    EXPECT_EQ(fe_EnsimmainenAvaimenArvo(k + QStringLiteral("perus.oma"), QStringLiteral("ASIAKKAAT")),
              QStringLiteral("asiakas.zoc"));
    EXPECT_EQ(YritysNimi, QStringLiteral("Puutyö Oy ASIAKKAAT = /tmp/muu.zoc"));
}

// Calls the function that builds the lines directly, with no window. Only "EURO" gives "e"; "mk"
// and an empty unit both give 10.
TEST_F(UusiYritys, TheRoundingOfPenniesFollowsTheUnit)
{
    const struct {
        const char* yksikko;
        const char* rivi;
    } tapaukset[] = {{"", "PENNINPYÖRISTYS = 10"}, {"mk", "PENNINPYÖRISTYS = 10"}, {"EURO", "PENNINPYÖRISTYS = e"}};
    UudenYrityksenTiedot t;
    for (const auto& tapaus : tapaukset) {
        t.rahayksikko = QString::fromUtf8(tapaus.yksikko);
        const QStringList r = fe_UudenYrityksenPerustiedot(t, QStringLiteral("/juuri/Uusi/"));
        EXPECT_EQ(r.size(), 54);
        // The lines are picked by position: 41 is the 42nd line, the rounding, and 12 is the 13th,
        // the unit.
        EXPECT_EQ(r.value(41), QString::fromUtf8(tapaus.rivi)) << tapaus.yksikko;
        EXPECT_EQ(r.value(12), QStringLiteral("RAHAYKSIKKÖ = ") + t.rahayksikko);
    }
}

TEST_F(UusiYritys, AFolderThatExistsIsNamedAndTheWindowStays)
{
    tallennaLuovutukset();
    EXPECT_FALSE(luo(nimella(QStringLiteral("Oy Ab Testi"), QStringLiteral("mk"))));
    const QString k = ohjelmaKansio() + QStringLiteral("OyAbT/");
    // The first company's settings and the root's listing are kept, to show at the end that three
    // refused attempts changed neither.
    const QByteArray perus = lueTiedosto(k + QStringLiteral("perus.oma"));
    const QStringList ennen = juurenSisalto();

    // The expectation is set before luo(), because the box comes up while the window's modal Show
    // is still running.
    forms::seams::expectMessage(QStringLiteral("Hakemisto '") + ohjelmaKansio()
                                + QStringLiteral("OyAbT' on jo olemassa. Syötä jokin muu hakemistonimi."));
    EXPECT_TRUE(luo(nimella(QStringLiteral("Oy Ab Testi"))));
    // The same name in other case is the same folder to the program.
    forms::seams::expectMessage(QStringLiteral("Hakemisto '") + ohjelmaKansio()
                                + QStringLiteral("OYABT' on jo olemassa. Syötä jokin muu hakemistonimi."));
    // The folder is set on its own here, leaving the sample name, so the refusal depends on the
    // folder box alone.
    EXPECT_TRUE(luo([](frmLuoUusiYritys& f) { f.txtHakemisto->setText(QStringLiteral("OYABT")); }));
    // An empty folder box names the root itself.
    forms::seams::expectMessage(QStringLiteral("Hakemisto '") + ohjelmaKansio()
                                + QStringLiteral("' on jo olemassa. Syötä jokin muu hakemistonimi."));
    // Starts as "-", so the empty text checked below can only have come from the folder box.
    QString ehdotus = QStringLiteral("-");
    EXPECT_TRUE(luo([&](frmLuoUusiYritys& f) {
        f.txtNimi->setText(QStringLiteral("Öö 123"));
        ehdotus = f.txtHakemisto->text();
    }));
    EXPECT_EQ(ehdotus, QString());

    EXPECT_EQ(juurenSisalto(), ennen);
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("perus.oma")), perus);
    // The one hand-over is that of the first company; the three refused attempts added none.
    EXPECT_EQ(luovutukset.size(), 1);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(UusiYritys, AFolderTextThatIsNotOnePlainNameIsRefused)
{
    tallennaLuovutukset();
    const QStringList ennen = juurenSisalto();
    // Both kinds of slash, the two dot names, paths that lead up or down, a name with a slash at
    // its end and a hidden name. The message repeats the text as it was typed.
    for (const char* teksti : {"/", "\\", ".", "..", "../x", "a/b", "x\\y", "OyAbT/", ".piilo"}) {
        const QString hakemisto = QString::fromUtf8(teksti);
        forms::seams::expectMessage(QStringLiteral("Hakemistonimi '") + hakemisto
                                    + QStringLiteral("' ei kelpaa. Syötä yksi hakemiston nimi, jossa ei ole merkkejä / "
                                                     "ja \\ ja joka ei ala pisteellä."));
        EXPECT_TRUE(luo([&](frmLuoUusiYritys& f) { f.txtHakemisto->setText(hakemisto); })) << teksti;
    }
    EXPECT_EQ(juurenSisalto(), ennen);
    // juurenSisalto sees only the root, so the folder that "../x" would have made beside it is
    // looked for separately.
    EXPECT_FALSE(QDir(ohjelmaKansio() + QStringLiteral("../x")).exists());
    EXPECT_TRUE(luovutukset.isEmpty());
    // The refusal has to come before the globals are set, so no half-made company is left as the
    // current one.
    EXPECT_EQ(YritysKansio, QString());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(UusiYritys, CancelCreatesNothing)
{
    tallennaLuovutukset();
    const QStringList ennen = juurenSisalto();
    // The name is filled in and Cancel pressed. Cancel closes the window itself, so luo() answers
    // false just as after a successful OK.
    EXPECT_FALSE(luo(nimella(QStringLiteral("Oy Ab Testi")), false));
    EXPECT_EQ(juurenSisalto(), ennen);
    EXPECT_TRUE(luovutukset.isEmpty());
    EXPECT_EQ(YritysKansio, QString());
    EXPECT_EQ(YritysNimi, QString());
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(UusiYritys, WithoutThePeriodListTheUserStaysInTheCompanyList)
{
    Luettelo* luettelo = forms::newInstance<Luettelo>();
    luettelo->Show();
    // tallennaLuovutukset is left out on purpose, so the hook is empty and the message names it.
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: AvaaKausiluettelo."));
    EXPECT_FALSE(luo(nimella(QStringLiteral("Beta Oy"))));
    // The company is made before the hand-over is tried, so it is on disk although the period list
    // never opened.
    EXPECT_TRUE(QFile::exists(ohjelmaKansio() + QStringLiteral("BetaO/perus.oma")));
    EXPECT_EQ(forms::loadedForms(), QList<forms::Form*>{luettelo});
    EXPECT_TRUE(luettelo->visible());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(UusiYritys, AFolderTheSystemRefusesIsReportedAndTheWindowStays)
{
    tallennaLuovutukset();
    // A file of that name: the folder cannot be made.
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("Gamma"), "tiedosto");
    // "Gamma Oy" proposes the folder "Gamma", which is the name of the file just written.
    EXPECT_TRUE(luo(nimella(QStringLiteral("Gamma Oy"))));
    ASSERT_EQ(raportit.size(), 1);
    // The failure is reported under the window's name and its OK handler, and the user keeps the
    // window to try another folder.
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|frmLuoUusiYritys|cmdOK_Click"));
    EXPECT_TRUE(luovutukset.isEmpty());
    EXPECT_EQ(lueTiedosto(ohjelmaKansio() + QStringLiteral("Gamma")), QByteArray("tiedosto"));
}

TEST_F(UusiYritys, AFullDiskLeavesNoHalfWrittenBasicSettings)
{
    tallennaLuovutukset();
    {
        // The limit lasts as long as this object, to the end of the block, so the checks below run
        // without it.
        testtuki::TiedostokokoRaja taysi(200);
        EXPECT_TRUE(luo(nimella(QStringLiteral("Delta Oy"))));
    }
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|frmLuoUusiYritys|cmdOK_Click"));
    // The folder made before the failure stays; no part of perus.oma does.
    const QString k = ohjelmaKansio() + QStringLiteral("Delta/");
    EXPECT_TRUE(QDir(k).exists());
    const QStringList jaljella = QDir(k).entryList(QDir::Files | QDir::Hidden);
    EXPECT_FALSE(jaljella.contains(QStringLiteral("perus.oma")));
    // Apart from the stamp database's own files nothing may remain, so a temporary file from
    // writing the settings would fail here.
    for (const QString& nimi : jaljella)
        EXPECT_TRUE(nimi.startsWith(QStringLiteral("aikleima"))) << nimi.toStdString();
    EXPECT_TRUE(luovutukset.isEmpty());
}

// Missing templates are no error: the company is made and handed over, and nothing is reported.
TEST_F(UusiYritys, WithoutLayoutTemplatesInTheRootTheCompanyHasNone)
{
    tallennaLuovutukset();
    QFile::remove(ohjelmaKansio() + QStringLiteral("lasku.lom"));
    QFile::remove(ohjelmaKansio() + QStringLiteral("kuitti.lom"));
    EXPECT_FALSE(luo(nimella(QStringLiteral("Epsilon"))));
    const QString k = ohjelmaKansio() + QStringLiteral("Epsil/");
    EXPECT_TRUE(QFile::exists(k + QStringLiteral("perus.oma")));
    EXPECT_TRUE(QDir(k).entryList({QStringLiteral("*.lom")}, QDir::Files).isEmpty());
    EXPECT_EQ(luovutukset.size(), 1);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(UusiYritys, ANewCompanyGetsTheTemplatesThePreparedProgramFolderShips)
{
    // The root's own templates stay the root's; the rest come as shipped.
    se_ValmisteleOhjelmakansio(OhjelmaKansio);
    tallennaLuovutukset();
    EXPECT_FALSE(luo(nimella(QStringLiteral("Pohjat Oy"))));
    const QString k = ohjelmaKansio() + QStringLiteral("Pohja/");
    // The root already had its own lasku.lom, and preparing the program folder did not replace it,
    // so the company gets the root's text and not the shipped one.
    EXPECT_EQ(lueTiedosto(k + QStringLiteral("lasku.lom")), QByteArray("laskupohja\r\n"));
    for (const char* nimi : {"tilaus.lom", "lahete.lom", "tiliote.lom", "maksumui.lom", "tiliotxt.lom", "perint1.lom",
                             "perint2.lom", "perint3.lom", "perint4.lom"}) {
        const QString tiedosto = QString::fromLatin1(nimi);
        // Checked for content first, since two empty reads would also be equal in the next
        // comparison.
        EXPECT_FALSE(lueTiedosto(k + tiedosto).isEmpty()) << nimi;
        EXPECT_EQ(lueTiedosto(k + tiedosto), lueTiedosto(fe_OhjelmanResurssikansio() + u'/' + tiedosto)) << nimi;
    }
}
