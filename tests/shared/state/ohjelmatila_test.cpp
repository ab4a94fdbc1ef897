// The program state's reset: every value, the formerly file-local ones
// included, goes back to what a just-loaded program holds.

#include "shared/state/ohjelmatila.h"

#include "platform/jet/database.h"
#include "platform/runtime/error.h"
#include "platform/runtime/lockfile.h"
#include "platform/runtime/textfile.h"
#include "shared/settings/asetustiedostot.h"
#include "support/ohjelmatesti.h"

#include <functional>
#include <gtest/gtest-spi.h>

using namespace kolvek;

namespace {

class Ohjelmatila : public testtuki::OhjelmaTesti {};

// One row per value: how a running program changes it, and whether it holds
// its just-loaded value.
struct Arvo {
    // Used only in the failure texts, to tell which row failed.
    const char* nimi;
    // Run once, in table order, so a row may build on what an earlier row has set.
    std::function<void()> muuta;
    // Asked three times: before any change, right after the row's own change, and after the reset.
    // It must only read the value, or the later answers would no longer tell anything about the
    // reset.
    std::function<bool()> alussa;
};

// T is deduced from the variable and from both values, and all three must agree exactly. That is
// why the rows write 3.0f for a float, qint64(12) for a 64-bit counter and QStringList() for an
// empty list: a plain 12 would be an int and the call would not compile.
template <typename T>
Arvo arvo(const char* nimi, T& muuttuja, T muutettu, T alku)
{
    // The variable is captured by reference, so the change reaches the program state itself and
    // the check reads its current value. The two values are captured by copy, because the
    // parameters are gone when the row is used. The variable must outlive the row.
    return {nimi, [&muuttuja, muutettu] { muuttuja = muutettu; },
            [&muuttuja, alku] { return muuttuja == alku; }};
}

// For texts that start empty. QString compares a null and an empty text as equal, so such a row
// accepts either after the reset. A text with another first value, such as OhjelmaKoodi with "QZ",
// needs arvo() and its own start value.
Arvo teksti(const char* nimi, QString& muuttuja)
{
    return arvo(nimi, muuttuja, QStringLiteral("muutettu/"), QString());
}

TEST_F(Ohjelmatila, ResetBringsEveryValueBackToItsFirstValue)
{
    // One small database serves the rows that need a real open database or recordset, since those
    // variables have no plain value that could be assigned to show a change.
    const QString kanta = yritysKansio() + QStringLiteral("aikleima.oma");
    // The table needs no rows: a recordset opened on an empty table is still an open one, and the
    // checks ask only isNothing(). The rows below open the file again by its path.
    jet::CreateDatabase(kanta, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"))
        .Execute(QStringLiteral("CREATE TABLE Aikaleima (Ohjelma TEXT(255))"));

    // A new program state value needs a row here with the value a just-loaded program holds. The
    // changed value must differ from it: Kayttooikeus starts at -1 and is therefore changed to 0,
    // while the on/off numbers go from 0 to -1. Order matters for AikaleimaRs, which is opened
    // through the AikaleimaTietokanta that the row before it has set. In AlvErittelyTaulukko one
    // field of element 6 is changed to 1.5, and the check also reads a field of element 0.
    const Arvo arvot[] = {
        teksti("OhjelmaKansio", OhjelmaKansio),
        teksti("YritysKansio", YritysKansio),
        teksti("YritystenJuuri", YritystenJuuri),
        teksti("LaskutusTietokannanPolku", LaskutusTietokannanPolku),
        teksti("ReskontraTietokanta", ReskontraTietokanta),
        teksti("TilapaisKansio", TilapaisKansio),
        teksti("OhjeTiedosto", OhjeTiedosto),
        teksti("FirmanPolku", FirmanPolku),
        teksti("JuurenPolku", JuurenPolku),
        arvo("DirJono", DirJono, QStringList{QStringLiteral("a.txt")}, QStringList()),
        teksti("YritysNimi", YritysNimi),
        teksti("YrityksenRahayksikko", YrityksenRahayksikko),
        arvo("OhjelmaKoodi", OhjelmaKoodi, QStringLiteral("ZZ"), QStringLiteral("QZ")),
        teksti("VersioPaiva", VersioPaiva),
        teksti("SalausAvain", SalausAvain),
        teksti("PaaSalasana", PaaSalasana),
        arvo("Kayttooikeus", Kayttooikeus, 0, -1),
        arvo("TilastotSallittu", TilastotSallittu, -1, 0),
        arvo("OhjelmaJatkuu", OhjelmaJatkuu, -1, 0),
        arvo("PiippausSallittu", PiippausSallittu, -1, 0),
        arvo("Peruttu", Peruttu, -1, 0),
        teksti("CsvKieli", CsvKieli),
        teksti("Tyovaihe", Tyovaihe),
        teksti("NykyinenIstunto", NykyinenIstunto),
        arvo("TyovaiheetKaytossa", TyovaiheetKaytossa, -1, 0),
        arvo("PoistutaanTietokannasta", PoistutaanTietokannasta, -1, 0),
        teksti("KortistoTila", KortistoTila),
        teksti("KortistoTietokanta", KortistoTietokanta),
        teksti("KortistoLahdetaulu", KortistoLahdetaulu),
        teksti("RaporttiKansio", RaporttiKansio),
        {"KortistoRs",
         [&] { KortistoRs = jet::OpenDatabase(kanta).OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenDynaset); },
         [] { return KortistoRs.isNothing(); }},
        {"MuutettavaRs",
         [&] { MuutettavaRs = jet::OpenDatabase(kanta).OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenDynaset); },
         [] { return MuutettavaRs.isNothing(); }},
        teksti("OletusLaskupaiva", OletusLaskupaiva),
        teksti("ViimeisinLaskunnumero", ViimeisinLaskunnumero),
        teksti("EhdotettuLaskunnumero", EhdotettuLaskunnumero),
        teksti("EhdotettuSuorTosite", EhdotettuSuorTosite),
        teksti("AsiakirjaTyyppi", AsiakirjaTyyppi),
        teksti("PohjanaTilaus", PohjanaTilaus),
        teksti("PohjanaLahete", PohjanaLahete),
        arvo("MuokataanTallennettua", MuokataanTallennettua, -1, 0),
        arvo("AvattuListalta", AvattuListalta, -1, 0),
        arvo("LaskuaMuutettu", LaskuaMuutettu, -1, 0),
        teksti("TulostuksenVaihe", TulostuksenVaihe),
        arvo("TulostinValittu", TulostinValittu, -1, 0),
        arvo("RaportinAlareuna", RaportinAlareuna, 3.0f, 2.5f),
        arvo("RaportinVasenReuna", RaportinVasenReuna, 3.0f, 1.5f),
        arvo("RaportinSarakevali", RaportinSarakevali, 3.0f, 0.1f),
        arvo("RaportinRivivali", RaportinRivivali, 3.0f, 1.1f),
        teksti("MuistettuTulostin", MuistettuTulostin),
        arvo("TulostusKatkesi", TulostusKatkesi, true, false),
        arvo("TulostinvalintaKytketty", TulostinvalintaKytketty, true, false),
        arvo("PdfKoonti", PdfKoonti, -1, 0),
        arvo("KootutPdfTiedostot", KootutPdfTiedostot, QStringList{QStringLiteral("a.pdf")}, QStringList()),
        arvo("Muuntokerroin", Muuntokerroin, 5.94573, 0.0),
        {"AikaleimaTietokanta", [&] { AikaleimaTietokanta = jet::OpenDatabase(kanta); },
         [] { return AikaleimaTietokanta.isNothing(); }},
        {"AikaleimaRs",
         [] { AikaleimaRs = AikaleimaTietokanta.OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenDynaset); },
         [] { return AikaleimaRs.isNothing(); }},
        teksti("AjanottoLoki", AjanottoLoki),
        {"DebugLoki",
         [this] {
             // A real file is opened for writing, so the reset has an open log to let go of. The
             // start value is a null pointer, not a closed file object. The fixture's temporary
             // folder keeps the file away from the program's own folders.
             DebugLoki = std::make_unique<vb::TextFile>(tilapaisKansio() + QStringLiteral("~debug.tmp"),
                                                        vb::TextFile::Output);
         },
         [] { return DebugLoki == nullptr; }},
        {"YritysluettelonLukko",
         [this] {
             // The lock is made and also taken, so the reset meets the state of a program that is
             // holding it, not just an unused lock object.
             YritysluettelonLukko = std::make_unique<vb::LockFile>(tilapaisKansio() + QStringLiteral("yrlu0000.tmp.lock"));
             // ASSERT_TRUE returns from the function it stands in, which must return void; the
             // lambda does. A failure here therefore ends only this row's change and marks the
             // test failed, while the loop goes on to the next row.
             ASSERT_TRUE(YritysluettelonLukko->tryLock());
         },
         [] { return YritysluettelonLukko == nullptr; }},
        arvo("LaskOsTiedot", LaskOsTiedot, Otsikkotiedot{{vb::Variant("Nimi"), vb::Variant::Null()}}, Otsikkotiedot()),
        arvo("ToimOsTiedot", ToimOsTiedot, Otsikkotiedot{{vb::Variant("Nimi"), vb::Variant::Null()}}, Otsikkotiedot()),
        arvo("Ots1Tiedot", Ots1Tiedot, Otsikkotiedot{{vb::Variant("Päivämäärä"), vb::Variant("1.2.2025")}},
             Otsikkotiedot()),
        arvo("Ots2Tiedot", Ots2Tiedot, Otsikkotiedot{{vb::Variant("Toimitus"), vb::Variant::Null()}}, Otsikkotiedot()),
        arvo("Ots3Tiedot", Ots3Tiedot, Otsikkotiedot{{vb::Variant("Lisätieto 1"), vb::Variant::Null()}},
             Otsikkotiedot()),
        arvo("Ots4Tiedot", Ots4Tiedot, Otsikkotiedot{{vb::Variant("Lisätieto 4"), vb::Variant::Null()}},
             Otsikkotiedot()),
        arvo("SummaTiedot", SummaTiedot, Otsikkotiedot{{vb::Variant("Loppusumma"), vb::Variant::Null()}},
             Otsikkotiedot()),
        arvo("LaskMR", LaskMR, 5, 0),
        arvo("ToimMR", ToimMR, 5, 0),
        arvo("Ots1MR", Ots1MR, 9, 0),
        arvo("Ots2MR", Ots2MR, 3, 0),
        arvo("Ots3MR", Ots3MR, 3, 0),
        arvo("Ots4MR", Ots4MR, 3, 0),
        arvo("SummaMR", SummaMR, 6, 0),
        teksti("PohjanLaskuntunniste", PohjanLaskuntunniste),
        teksti("PohjanIstunto", PohjanIstunto),
        teksti("EdellinenViitteemme", EdellinenViitteemme),
        teksti("EdellinenToimitus", EdellinenToimitus),
        arvo("LaskunAleProsentti", LaskunAleProsentti, 5.0, 0.0),
        arvo("TallennusPeruttu", TallennusPeruttu, -1, 0),
        arvo("EraAjoKaynnissa", EraAjoKaynnissa, -1, 0),
        {"EraAjonMaksuehdot",
         [&] {
             // Only the recordset is stored; the database object is a temporary of this statement.
             // The variable must still hold an open recordset afterwards, or the check made right
             // after the change would fail.
             EraAjonMaksuehdot =
                 jet::OpenDatabase(kanta).OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenDynaset);
         },
         [] { return EraAjonMaksuehdot.isNothing(); }},
        arvo("SisainenAsennus", SisainenAsennus, -1, 0),
        arvo("YpLaskutus", YpLaskutus, -1, 0),
        arvo("YpRivienHaku", YpRivienHaku, -1, 0),
        teksti("HaeTunnisteAina", HaeTunnisteAina),
        arvo("LaskuntunnisteLaskuri", LaskuntunnisteLaskuri, qint64(12), qint64(0)),
        teksti("LaskuntunnisteLaskurinTietokanta", LaskuntunnisteLaskurinTietokanta),
        arvo("ReskontratunnisteLaskuri", ReskontratunnisteLaskuri, qint64(12), qint64(0)),
        teksti("ReskontratunnisteLaskurinTietokanta", ReskontratunnisteLaskurinTietokanta),
        teksti("EraAjonLaskuntunniste", EraAjonLaskuntunniste),
        teksti("EraAjonReskontratunniste", EraAjonReskontratunniste),
        {"EraAjonLaskuotsikot",
         [&] { EraAjonLaskuotsikot = jet::OpenDatabase(kanta).OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenSnapshot); },
         [] { return EraAjonLaskuotsikot.isNothing(); }},
        {"EraAjonReskontra",
         [&] { EraAjonReskontra = jet::OpenDatabase(kanta).OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenSnapshot); },
         [] { return EraAjonReskontra.isNothing(); }},
        {"EraAjonTuoterivit",
         [&] { EraAjonTuoterivit = jet::OpenDatabase(kanta).OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenSnapshot); },
         [] { return EraAjonTuoterivit.isNothing(); }},
        {"EraAjonAsiakaskortisto", [&] { EraAjonAsiakaskortisto = jet::OpenDatabase(kanta); },
         [] { return EraAjonAsiakaskortisto.isNothing(); }},
        {"EraAjonTuotekortisto", [&] { EraAjonTuotekortisto = jet::OpenDatabase(kanta); },
         [] { return EraAjonTuotekortisto.isNothing(); }},
        teksti("KortistoSana", KortistoSana),
        teksti("KortistonPerustaulu", KortistonPerustaulu),
        teksti("KortistoPaate", KortistoPaate),
        arvo("CsvTuontiKaynnissa", CsvTuontiKaynnissa, -1, 0),
        arvo("YhdistaminenKaynnissa", YhdistaminenKaynnissa, -1, 0),
        arvo("TuplavastausAnnettu", TuplavastausAnnettu, -1, 0),
        teksti("YhdistettavaTaulu", YhdistettavaTaulu),
        teksti("TarrojenLahde", TarrojenLahde),
        arvo("TulosteenSivuraja", TulosteenSivuraja, 1, 0),
        arvo("TilastonSivuraja", TilastonSivuraja, 2, 0),
        arvo("LuettelonAlareuna", LuettelonAlareuna, 3.0f, 2.5f),
        arvo("MaksuehtoLista", MaksuehtoLista, QList<MaksuehtoRivi>{{QStringLiteral("1"), QStringLiteral("14 vrk")}},
             QList<MaksuehtoRivi>()),
        {"AlvErittelyTaulukko", [] { AlvErittelyTaulukko[6].Brutto = 1.5; },
         [] { return AlvErittelyTaulukko[6].Brutto == 0 && AlvErittelyTaulukko[0].Netto == 0; }},
        arvo("ToimHakuKaynnissa", ToimHakuKaynnissa, -1, 0),
        arvo("LaskHakuKaynnissa", LaskHakuKaynnissa, -1, 0),
        arvo("FokusPalautetaan", FokusPalautetaan, -1, 0),
        teksti("HakuKonteksti", HakuKonteksti),
        arvo("HakuIlmanTulosjoukkoa", HakuIlmanTulosjoukkoa, -1, 0),
        arvo("HakutulosKasittelyssa", HakutulosKasittelyssa, -1, 0),
        teksti("PohjanaTilauksenPaiva", PohjanaTilauksenPaiva),
        teksti("PohjanaLahetteenPaiva", PohjanaLahetteenPaiva),
        arvo("VanhanReskontranTiedot", VanhanReskontranTiedot, QList<vb::Variant>{vb::Variant(2)},
             QList<vb::Variant>()),
        {"AsiakirjaListaRs",
         [&] { AsiakirjaListaRs = jet::OpenDatabase(kanta).OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenSnapshot); },
         [] { return AsiakirjaListaRs.isNothing(); }},
        arvo("VarastolokinPolku", VarastolokinPolku, QStringLiteral("x"), QString()),
        {"VarastolokiKanta", [&] { VarastolokiKanta = jet::OpenDatabase(kanta); },
         [] { return VarastolokiKanta.isNothing(); }},
        teksti("VastarahaTallennettuYksikko", VastarahaTallennettuYksikko),
        teksti("VastarahaTallennettuPyoristys", VastarahaTallennettuPyoristys),
        arvo("TallennetunTulostus", TallennetunTulostus, -1, 0),

        teksti("MuistettuMaksupaiva", MuistettuMaksupaiva),
        {"AiemminKirjatutKanta", [&] { AiemminKirjatutKanta = jet::OpenDatabase(kanta); },
         [] { return AiemminKirjatutKanta.isNothing(); }},
        {"AiemminKirjatutRs",
         [&] { AiemminKirjatutRs = jet::OpenDatabase(kanta).OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenDynaset); },
         [] { return AiemminKirjatutRs.isNothing(); }},
        teksti("LisattyTapahtumatunniste", LisattyTapahtumatunniste),
        arvo("KTLapuDB", KTLapuDB, QStringLiteral("x"), QString()),
        arvo("KTLtiedosto", KTLtiedosto, QStringLiteral("x"), QString()),
        arvo("KTLtuplaDB", KTLtuplaDB, QStringLiteral("x"), QString()),
        arvo("KTLraakarivit", KTLraakarivit, QStringList{QStringLiteral("x")}, QStringList()),
        arvo("KTLvalittuPolku", KTLvalittuPolku, QStringLiteral("x"), QString()),
        arvo("KTLoletuspolku", KTLoletuspolku, QStringLiteral("x"), QString()),
        arvo("ValittuTietokanta", ValittuTietokanta, QStringLiteral("x"), QString()),
        arvo("LoputAvattu", LoputAvattu, 2, 0),
        arvo("LoputTiedosto", LoputTiedosto, QStringLiteral("x"), QString()),
        teksti("JaksoraportinLaji", JaksoraportinLaji),
        {"EraAjonTietokanta", [&] { EraAjonTietokanta = jet::OpenDatabase(kanta); },
         [] { return EraAjonTietokanta.isNothing(); }},
        {"EraAjonAsiakastietokanta", [&] { EraAjonAsiakastietokanta = jet::OpenDatabase(kanta); },
         [] { return EraAjonAsiakastietokanta.isNothing(); }},
        teksti("LevykeKohde", LevykeKohde),
        teksti("LevykeTietojaTiedosto", LevykeTietojaTiedosto),
        teksti("LevykeTunniste", LevykeTunniste),
        arvo("LevykeNumero", LevykeNumero, 2, 0),
        arvo("LevykeKorvausSallittu", LevykeKorvausSallittu, -1, 0),
        arvo("SuoraveloitusIlmoitusKaikille", SuoraveloitusIlmoitusKaikille, -1, 0),
        teksti("LisattyReskontratunniste", LisattyReskontratunniste),
        arvo("EKirjeSalasanat", EKirjeSalasanat,
             QHash<QString, QString>{{QStringLiteral("/yritys/ekirje.oma"), QStringLiteral("AAAA")}},
             QHash<QString, QString>()),
        arvo("JaaneetLaskurit", JaaneetLaskurit, QStringList{QStringLiteral("Tuote 1, Myyty kpl: x")}, QStringList()),
    };

    // This pass proves the start values written in the table. It also requires that the fixture's
    // own set-up leaves these variables untouched: a fixture that filled YritysKansio, for
    // example, would fail here. EXPECT rather than ASSERT lets one run name every row that is
    // wrong.
    for (const Arvo& a : arvot)
        EXPECT_TRUE(a.alussa()) << a.nimi << " before any change";
    // The changes are left in place from row to row, so at the end of this loop all the values are
    // changed at the same time.
    for (const Arvo& a : arvot) {
        a.muuta();
        // Without this check a row whose changed value equals its start value would pass the last
        // loop even if the reset forgot the variable.
        EXPECT_FALSE(a.alussa()) << a.nimi << " did not change";
    }
    // A single call has to bring back the whole table. The checks come in a loop of their own
    // after it, and a variable that the reset leaves out is named in the failure text.
    NollaaOhjelmatila();
    for (const Arvo& a : arvot)
        EXPECT_TRUE(a.alussa()) << a.nimi << " was not reset";
}

// The program fixture itself: a report the test never looked at fails it, a
// report it looked at does not.
class Ohjelmatesti : public testtuki::OhjelmaTesti {
protected:
    // Points to the running test. The statement given to EXPECT_NONFATAL_FAILURE is run inside a
    // static function, where neither this nor the test's local variables can be used, so the
    // helpers are static and reach the fixture through this pointer.
    static Ohjelmatesti* nyt;
    // Runs the fixture's closing check in the middle of a test. The qualified name picks the base
    // class's TearDown directly. nyt must be set before the call, as each test here does on its
    // first line.
    static void lopeta() { nyt->OhjelmaTesti::TearDown(); }
    // Makes one report the way program code does: first an error in Err, then the call that
    // reports it.
    static void raportoi()
    {
        // Set anew for each report, as the report takes its error number from here: the test below
        // reads 13 from it, not the 2008 given to the call.
        vb::Err().set(vb::Error(13, QStringLiteral("Type mismatch")));
        // The three arguments come back joined as 2008|X|Y in the text of an unseen report.
        se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));
    }
};
// A static data member that isn't inline needs this definition outside the class, or the program
// would not link.
Ohjelmatesti* Ohjelmatesti::nyt = nullptr;

TEST_F(Ohjelmatesti, AReportNobodyLookedAtFailsTheTest)
{
    nyt = this;
    raportoi();
    // Reading raportit counts as looking at what has been reported so far. The report made after
    // this line is not covered by it, so it is the one that must fail the test.
    EXPECT_EQ(raportit.size(), 1);
    raportoi();
    // The macro expects exactly one non-fatal failure whose text contains the given words. The
    // first report, already looked at, must therefore add no failure of its own. The failure is
    // caught by the macro and doesn't count against this test.
    EXPECT_NONFATAL_FAILURE(lopeta(), "Raportti jäi katsomatta: 2008|X|Y");
    // The framework calls TearDown once more when the test ends. Setting the fixture up again
    // gives that call a fresh fixture to close instead of one already closed.
    OhjelmaTesti::SetUp();
}

TEST_F(Ohjelmatesti, AReportTheTestLookedAtPasses)
{
    nyt = this;
    raportoi();
    // This look is what makes the closing below pass; it also stops the test before the indexing
    // if there is no report.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].numero, 13);
    // Called without the macro, so a failure raised by the closing check would fail this test
    // directly.
    lopeta();
    OhjelmaTesti::SetUp();
}

// A test that shortens the settings writers' wait for a lock leaves the
// next test the program's own wait.
TEST_F(Ohjelmatesti, TheLockWaitGoesBackToTheProgramsOwn)
{
    nyt = this;
    // The setter returns the wait that was in force before, so the program's own value is learned
    // by replacing it with 1.
    const int oma = se_AsetaLukonOdotus(1);
    // Closing the fixture and setting it up again stands in for the change from one test to the
    // next.
    lopeta();
    OhjelmaTesti::SetUp();
    // Reading the wait means setting it, so oma is given again: the returned value shows what was
    // in force, and the wait is left as the program has it. If the 1 had stayed in force, it would
    // be returned here.
    EXPECT_EQ(se_AsetaLukonOdotus(oma), oma);
}

} // namespace
