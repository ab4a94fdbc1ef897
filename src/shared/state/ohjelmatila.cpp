/*
 * Holds the single storage of the program-wide variables that the header declares extern, and puts
 * each of them back to its starting value on request. Subsystems share data by reading and writing
 * these globals directly, with no accessor or change notice in between. The starting values stand
 * twice, once in the definitions and once in NollaaOhjelmatila(), so the two have to be changed
 * together. Strings and lists start empty; database, record set and file holders start without an
 * open object.
 */
#include "shared/state/ohjelmatila.h"

#include "platform/runtime/lockfile.h"
#include "platform/runtime/textfile.h"

namespace kolvek {

QString OhjelmaKansio;
QString YritysKansio;
QString YritystenJuuri;
QString LaskutusTietokannanPolku;
QString ReskontraTietokanta;
QString TilapaisKansio;
QString OhjeTiedosto;
QString FirmanPolku;
QString JuurenPolku;
QStringList DirJono;

QString YritysNimi;
QString YrityksenRahayksikko;

// One of the few globals that does not start empty or zero. The order in which different source
// files initialise their globals is not fixed, so another file's static initialiser must not read
// it.
QString OhjelmaKoodi = QStringLiteral("QZ");
QString VersioPaiva;
QString SalausAvain;
QString PaaSalasana;
int Kayttooikeus = -1;
int TilastotSallittu = 0;
int OhjelmaJatkuu = 0;
int PiippausSallittu = 0;
int Peruttu = 0;
QString CsvKieli;

QString Tyovaihe;
QString NykyinenIstunto;
int TyovaiheetKaytossa = 0;
int PoistutaanTietokannasta = 0;

QString KortistoTila;
QString KortistoTietokanta;
QString KortistoLahdetaulu;
QString RaporttiKansio;
jet::Recordset KortistoRs;
jet::Recordset MuutettavaRs;

QString OletusLaskupaiva;
QString ViimeisinLaskunnumero;
QString EhdotettuLaskunnumero;
QString EhdotettuSuorTosite;
QString EhdotettuLaskuPvkTosite;
QString AsiakirjaTyyppi;
QString PohjanaTilaus;
QString PohjanaLahete;
int MuokataanTallennettua = 0;
int AvattuListalta = 0;
int LaskuaMuutettu = 0;

QString TulostuksenVaihe;
int TulostinValittu = 0;
float RaportinAlareuna = 2.5f;
float RaportinVasenReuna = 1.5f;
float RaportinSarakevali = 0.1f;
float RaportinRivivali = 1.1f;
QString MuistettuTulostin;
// This flag and the next are real bools, unlike the int flags around them: true compares equal to
// 1, not to -1, so test them for truth and never with == -1.
bool TulostusKatkesi = false;
bool TulostinvalintaKytketty = false;
int PdfKoonti = 0;
QStringList KootutPdfTiedostot;

double Muuntokerroin = 0;

// Defined before its record set on purpose: globals of one source file are destroyed in reverse
// order, so at program exit the set goes first and its database after it.
jet::Database AikaleimaTietokanta;
jet::Recordset AikaleimaRs;

// The header only forward-declares LockFile and TextFile. Destroying or resetting these pointers
// needs the full types, hence the two runtime includes at the top.
std::unique_ptr<vb::LockFile> YritysluettelonLukko;

QString AjanottoLoki;
std::unique_ptr<vb::TextFile> DebugLoki;

Otsikkotiedot LaskOsTiedot;
Otsikkotiedot ToimOsTiedot;
Otsikkotiedot Ots1Tiedot;
Otsikkotiedot Ots2Tiedot;
Otsikkotiedot Ots3Tiedot;
Otsikkotiedot Ots4Tiedot;
Otsikkotiedot SummaTiedot;
int LaskMR = 0;
int ToimMR = 0;
int Ots1MR = 0;
int Ots2MR = 0;
int Ots3MR = 0;
int Ots4MR = 0;
int SummaMR = 0;
QString PohjanLaskuntunniste;
QString PohjanIstunto;
QString EdellinenViitteemme;
QString EdellinenToimitus;
double LaskunAleProsentti = 0;
int TallennusPeruttu = 0;
int EraAjoKaynnissa = 0;
jet::Recordset EraAjonMaksuehdot;

int SisainenAsennus = 0;
int YpLaskutus = 0;
int YpRivienHaku = 0;

QString HaeTunnisteAina;
qint64 LaskuntunnisteLaskuri = 0;
QString LaskuntunnisteLaskurinTietokanta;
qint64 ReskontratunnisteLaskuri = 0;
QString ReskontratunnisteLaskurinTietokanta;
QString EraAjonLaskuntunniste;
QString EraAjonReskontratunniste;
jet::Recordset EraAjonLaskuotsikot;
jet::Recordset EraAjonReskontra;
jet::Recordset EraAjonTuoterivit;
jet::Database EraAjonAsiakaskortisto;
jet::Database EraAjonTuotekortisto;

QString KortistoSana;
QString KortistonPerustaulu;
QString KortistoPaate;
int CsvTuontiKaynnissa = 0;
int YhdistaminenKaynnissa = 0;
int TuplavastausAnnettu = 0;
QString YhdistettavaTaulu;
QString TarrojenLahde;

int TulosteenSivuraja = 0;
int TilastonSivuraja = 0;


float LuettelonAlareuna = 2.5f;

// The members' own initialisers make all seven rows start at 0.
std::array<AlvKannanSummat, 7> AlvErittelyTaulukko;
std::array<QString, 4> AlvErittelynKannat;
QList<MaksuehtoRivi> MaksuehtoLista;
int ToimHakuKaynnissa = 0;
int LaskHakuKaynnissa = 0;
int FokusPalautetaan = 0;
QString HakuKonteksti;
int HakuIlmanTulosjoukkoa = 0;
int HakutulosKasittelyssa = 0;
QString PohjanaTilauksenPaiva;
QString PohjanaLahetteenPaiva;
QList<vb::Variant> VanhanReskontranTiedot;
jet::Recordset AsiakirjaListaRs;

QString VarastolokinPolku;
jet::Database VarastolokiKanta;

QString VastarahaTallennettuYksikko;
QString VastarahaTallennettuPyoristys;
int TallennetunTulostus = 0;

QString MuistettuMaksupaiva;
jet::Database AiemminKirjatutKanta;
jet::Recordset AiemminKirjatutRs;
QString LisattyTapahtumatunniste;
QString KTLapuDB;
QString KTLtiedosto;
QString KTLtuplaDB;
QStringList KTLraakarivit;
QString KTLvalittuPolku;
QString KTLoletuspolku;
QString ValittuTietokanta;
int LoputAvattu = 0;
QString LoputTiedosto;
QString JaksoraportinLaji;
jet::Database EraAjonTietokanta;
jet::Database EraAjonAsiakastietokanta;
QString LevykeKohde;
QString LevykeTietojaTiedosto;
QString LevykeTunniste;
int LevykeNumero = 0;
int LevykeKorvausSallittu = 0;
int SuoraveloitusIlmoitusKaikille = 0;
QString LisattyReskontratunniste;

QHash<QString, QString> EKirjeSalasanat;
QStringList JaaneetLaskurit;

// Works by plain assignment and can be run repeatedly with the same result. It saves nothing and
// asks nothing, so unsaved work held only in these variables is lost.
void NollaaOhjelmatila()
{
    OhjelmaKansio.clear();
    YritysKansio.clear();
    YritystenJuuri.clear();
    LaskutusTietokannanPolku.clear();
    ReskontraTietokanta.clear();
    TilapaisKansio.clear();
    OhjeTiedosto.clear();
    FirmanPolku.clear();
    JuurenPolku.clear();
    // Drops names still queued from an earlier listing, so that the next fe_dir("") cannot hand
    // them out.
    DirJono.clear();

    YritysNimi.clear();
    YrityksenRahayksikko.clear();

    OhjelmaKoodi = QStringLiteral("QZ");
    VersioPaiva.clear();
    SalausAvain.clear();
    PaaSalasana.clear();
    // Full rights are -1, so this must not be swept to 0 with the flags below: 0 would mean
    // reduced rights.
    Kayttooikeus = -1;
    TilastotSallittu = 0;
    OhjelmaJatkuu = 0;
    PiippausSallittu = 0;
    Peruttu = 0;
    CsvKieli.clear();

    Tyovaihe.clear();
    NykyinenIstunto.clear();
    TyovaiheetKaytossa = 0;
    PoistutaanTietokannasta = 0;

    KortistoTila.clear();
    KortistoTietokanta.clear();
    KortistoLahdetaulu.clear();
    RaporttiKansio.clear();
    KortistoRs = jet::Recordset();
    MuutettavaRs = jet::Recordset();

    OletusLaskupaiva.clear();
    ViimeisinLaskunnumero.clear();
    EhdotettuLaskunnumero.clear();
    EhdotettuSuorTosite.clear();
    EhdotettuLaskuPvkTosite.clear();
    AsiakirjaTyyppi.clear();
    PohjanaTilaus.clear();
    PohjanaLahete.clear();
    MuokataanTallennettua = 0;
    AvattuListalta = 0;
    LaskuaMuutettu = 0;

    TulostuksenVaihe.clear();
    TulostinValittu = 0;
    // Same four figures as in the definitions; a new default has to be entered in both places.
    RaportinAlareuna = 2.5f;
    RaportinVasenReuna = 1.5f;
    RaportinSarakevali = 0.1f;
    RaportinRivivali = 1.1f;
    MuistettuTulostin.clear();
    TulostusKatkesi = false;
    TulostinvalintaKytketty = false;
    PdfKoonti = 0;
    KootutPdfTiedostot.clear();

    // Zero is a mark for "not worked out yet", not a usable rate.
    Muuntokerroin = 0;

    // The record set first: it belongs to the database.
    AikaleimaRs = jet::Recordset();
    AikaleimaTietokanta = jet::Database();

    AjanottoLoki.clear();
    // reset() destroys the owned object and leaves the pointer null, the state that stands for
    // "none"; on a pointer already null it does nothing.
    DebugLoki.reset();
    YritysluettelonLukko.reset();

    // Arrays and row counts are reset together because the counts are separate variables. With
    // LaskMR left at 5 over an emptied LaskOsTiedot, a loop over rows 0 to 4 would index past the
    // end.
    LaskOsTiedot.clear();
    ToimOsTiedot.clear();
    Ots1Tiedot.clear();
    Ots2Tiedot.clear();
    Ots3Tiedot.clear();
    Ots4Tiedot.clear();
    SummaTiedot.clear();
    LaskMR = 0;
    ToimMR = 0;
    Ots1MR = 0;
    Ots2MR = 0;
    Ots3MR = 0;
    Ots4MR = 0;
    SummaMR = 0;
    PohjanLaskuntunniste.clear();
    PohjanIstunto.clear();
    EdellinenViitteemme.clear();
    EdellinenToimitus.clear();
    LaskunAleProsentti = 0;
    TallennusPeruttu = 0;
    EraAjoKaynnissa = 0;
    // Let go of before the customer card file's handle further down, since the set stands on a
    // table of that file.
    EraAjonMaksuehdot = jet::Recordset();

    SisainenAsennus = 0;
    YpLaskutus = 0;
    YpRivienHaku = 0;

    HaeTunnisteAina.clear();
    // Each counter means something only together with the database name beside it. A name kept
    // beside a zeroed counter would claim that 0 is the last identifier known for that database.
    LaskuntunnisteLaskuri = 0;
    LaskuntunnisteLaskurinTietokanta.clear();
    ReskontratunnisteLaskuri = 0;
    ReskontratunnisteLaskurinTietokanta.clear();
    EraAjonLaskuntunniste.clear();
    EraAjonReskontratunniste.clear();
    EraAjonLaskuotsikot = jet::Recordset();
    EraAjonReskontra = jet::Recordset();
    EraAjonTuoterivit = jet::Recordset();
    EraAjonAsiakaskortisto = jet::Database();
    EraAjonTuotekortisto = jet::Database();

    KortistoSana.clear();
    KortistonPerustaulu.clear();
    KortistoPaate.clear();
    CsvTuontiKaynnissa = 0;
    YhdistaminenKaynnissa = 0;
    TuplavastausAnnettu = 0;
    YhdistettavaTaulu.clear();
    TarrojenLahde.clear();

    TulosteenSivuraja = 0;
    TilastonSivuraja = 0;


    LuettelonAlareuna = 2.5f;

    // A std::array has a fixed size and no clear(); assigning {} keeps the seven rows and the four
    // rates and sets them to zeros and empty strings.
    AlvErittelyTaulukko = {};
    AlvErittelynKannat = {};
    MaksuehtoLista.clear();
    ToimHakuKaynnissa = 0;
    LaskHakuKaynnissa = 0;
    FokusPalautetaan = 0;
    HakuKonteksti.clear();
    HakuIlmanTulosjoukkoa = 0;
    HakutulosKasittelyssa = 0;
    PohjanaTilauksenPaiva.clear();
    PohjanaLahetteenPaiva.clear();
    VanhanReskontranTiedot.clear();
    AsiakirjaListaRs = jet::Recordset();

    VarastolokinPolku.clear();
    VarastolokiKanta = jet::Database();

    // Only forgets the remembered unit and rounding, without restoring them, so a reset in the
    // middle of a print in the other currency would leave the print run nothing to put back.
    VastarahaTallennettuYksikko.clear();
    VastarahaTallennettuPyoristys.clear();
    TallennetunTulostus = 0;

    MuistettuMaksupaiva.clear();
    // Set before database again, as with the stamp.
    AiemminKirjatutRs = jet::Recordset();
    AiemminKirjatutKanta = jet::Database();
    LisattyTapahtumatunniste.clear();
    // Clearing these names does not delete the files they point to.
    KTLapuDB.clear();
    KTLtiedosto.clear();
    KTLtuplaDB.clear();
    KTLraakarivit.clear();
    KTLvalittuPolku.clear();
    KTLoletuspolku.clear();
    ValittuTietokanta.clear();
    LoputAvattu = 0;
    LoputTiedosto.clear();
    JaksoraportinLaji.clear();

    EraAjonTietokanta = jet::Database();
    EraAjonAsiakastietokanta = jet::Database();
    LevykeKohde.clear();
    LevykeTietojaTiedosto.clear();
    LevykeTunniste.clear();
    LevykeNumero = 0;
    LevykeKorvausSallittu = 0;
    SuoraveloitusIlmoitusKaikille = 0;
    LisattyReskontratunniste.clear();
    EKirjeSalasanat.clear();
    JaaneetLaskurit.clear();
}

} // namespace kolvek
