/*
 * Defines the program's late-bound calls: global objects with a name and a fixed signature that
 * are created without a target and filled by other code. Each one enters itself in a common
 * registry when it is constructed and leaves it when it is destroyed, so a new hook needs its
 * definition here and no second list. Work on the whole set, naming the empty hooks or emptying
 * them, walks that registry. A caller about to use a single hook can ask saatavilla() first, which
 * tells the user when nothing has been filled in.
 */
#include "shared/state/koukut.h"

#include "platform/forms/msgbox.h"

#include <algorithm>
#include <vector>

namespace kolvek {

namespace {

// The registry is a static inside a function because hooks are globals: the first one constructed,
// in whichever source file, finds the vector ready. As a namespace-level variable it could still
// be unbuilt at that moment. The vector is also complete before that first hook's constructor
// ends, so at program exit it is destroyed after the hooks, whose destructors still use it.
std::vector<KoukkuPohja*>& koukut()
{
    // The pointers own nothing. An entry is good only because a hook removes itself before its
    // memory goes.
    static std::vector<KoukkuPohja*> kaikki;
    return kaikki;
}

} // namespace

// The base part is built before the derived hook, so only the address may be stored here. Asking
// the object whether it is filled has to wait until construction is over.
KoukkuPohja::KoukkuPohja(const char* nimi) : m_nimi(nimi)
{
    // Names are not compared: two hooks given the same name are two entries, and both show up in
    // fe_TyhjatKoukut while they are empty.
    koukut().push_back(this);
}

// Matters for a hook that lives shorter than the program, such as a local one: left in the
// registry, its pointer would dangle and the next walk would follow it.
KoukkuPohja::~KoukkuPohja()
{
    // Looks for the address, not the name, so a namesake stays. The remaining hooks keep their
    // order.
    std::erase(koukut(), this);
}

// A question with a side effect: an empty hook brings up a message box before false comes back. It
// suits the moment a user has asked for something. Code that only wants to know should use
// taytetty(), as fe_TyhjatKoukut does, or the user gets one box for each empty hook.
bool KoukkuPohja::saatavilla() const
{
    if (taytetty())
        return true;
    eiKaytettavissa();
    return false;
}

// Shows the hook's name as it was given at construction, so the user reads for instance "Toiminto
// ei ole vielä käytettävissä: NaytaLogo." Changing a name string changes this text. The hook
// itself is left as it was.
void KoukkuPohja::eiKaytettavissa() const
{
    forms::MsgBox(QStringLiteral("Toiminto ei ole vielä käytettävissä: ") + nimi() + u'.', forms::vbInformation);
}

// The string repeats the variable's name by hand; nothing ties the two together, so a renamed hook
// needs both changed. Hooks of this file register from top to bottom, and moving a definition
// alters only where its name falls in the list of empty ones.
Koukku<void(const QString&, const QString&)> NaytaPulma("NaytaPulma");
Koukku<void(const QString&)> AvaaKausiluettelo("AvaaKausiluettelo");
Koukku<void(const QString&, int)> KaynnistaAsiakaskortisto("KaynnistaAsiakaskortisto");
Koukku<void(const QString&, int)> KaynnistaTuotekortisto("KaynnistaTuotekortisto");
Koukku<void(const QString&)> KaynnistaLaskunSyotto("KaynnistaLaskunSyotto");
Koukku<void(const QString&)> KaynnistaReskontra("KaynnistaReskontra");
Koukku<void()> KaynnistaPikakortistoTasta("KaynnistaPikakortistoTasta");
Koukku<void()> KaynnistaPikakortistoValitusta("KaynnistaPikakortistoValitusta");
// A parameter name inside a signature is there for the reader. void(int jatka) and void(int) are
// one and the same type, so the name can change without touching callers or the code that fills
// the hook.
Koukku<void(int jatka)> OtaKortistoKayttoon("OtaKortistoKayttoon");
Koukku<void()> NaytaSoitaPainike("NaytaSoitaPainike");
Koukku<void(const QStringList& taulut, const QString& valittu)> NaytaAvaaTaulu("NaytaAvaaTaulu");
Koukku<void()> AvaaKortisto("AvaaKortisto");
// A hook with a return value needs more care from its caller: saatavilla() says only that there is
// no answer, so the caller has to decide what it uses instead of the missing text.
Koukku<QString()> SuurinLaskunnumero("SuurinLaskunnumero");
Koukku<void()> LuoTuoteriviApuTietokanta("LuoTuoteriviApuTietokanta");
Koukku<void()> NaytaLaskunSyotonIkkunat("NaytaLaskunSyotonIkkunat");
Koukku<void()> LueTuoterivipaneelinPaikka("LueTuoterivipaneelinPaikka");
Koukku<void()> KohdistaLaskuun("KohdistaLaskuun");
Koukku<void()> NaytaAvoimetLaskut("NaytaAvoimetLaskut");
Koukku<void()> TarjoaVarmuus("TarjoaVarmuus");
Koukku<void(const QString&)> NaytaVelhoTuote("NaytaVelhoTuote");
Koukku<void(const QString&)> NaytaVelhoDBnimi("NaytaVelhoDBnimi");
Koukku<void()> KaynnistaTuotekortistoVelhosta("KaynnistaTuotekortistoVelhosta");
// Two different false values meet here. From saatavilla() it means that nothing was called, from
// the call itself it is the answer of the code filled in. A caller that treats them alike cannot
// tell a failed call from one that was never made.
Koukku<bool(const QString&)> LuoSaveTietokanta("LuoSaveTietokanta");
Koukku<void()> LisaaKentatAsiakaskortistoihin("LisaaKentatAsiakaskortistoihin");
Koukku<void(const QString&)> NimeaAsiakaskortistonKentat("NimeaAsiakaskortistonKentat");
Koukku<void(const QString&, const QString&)> se_PoistaYritys("se_PoistaYritys");
Koukku<void()> se_PoistaKirjoitussuojaus("se_PoistaKirjoitussuojaus");
Koukku<void()> MaaritaVarmuuskopiointi("MaaritaVarmuuskopiointi");
Koukku<void()> NaytaFinvoiceLaskut("NaytaFinvoiceLaskut");
Koukku<void()> NaytaTietoja("NaytaTietoja");
Koukku<void()> TiivistaTietokantaPaikallaan("TiivistaTietokantaPaikallaan");
Koukku<void()> PoistaTrividb("PoistaTrividb");
Koukku<void()> KaynnistaLevyntarkistus("KaynnistaLevyntarkistus");
Koukku<void()> TaydennaLaskuntunnisteetValitusta("TaydennaLaskuntunnisteetValitusta");
Koukku<void()> KorjaaTunnisteetValitusta("KorjaaTunnisteetValitusta");
Koukku<void()> PelastaLaskutustietokanta("PelastaLaskutustietokanta");
Koukku<void()> VertaaReskontraJaTuoterivit("VertaaReskontraJaTuoterivit");
Koukku<void()> AsnotReskontranMukaisiksi("AsnotReskontranMukaisiksi");
Koukku<void()> EtsiVirheellinenPaivamaara("EtsiVirheellinenPaivamaara");
Koukku<void()> EtsiVirheellinenSuorituspaiva("EtsiVirheellinenSuorituspaiva");
Koukku<bool()> LisaaKentatOtsikoihin("LisaaKentatOtsikoihin");
Koukku<void()> vml_AlustaVarastonmuutosloki("vml_AlustaVarastonmuutosloki");
Koukku<void()> NaytaAvaaVuosi("NaytaAvaaVuosi");
Koukku<void()> KaynnistaPerustamisvelho("KaynnistaPerustamisvelho");
Koukku<void(const QString&)> TeeVarmuuskopio("TeeVarmuuskopio");
Koukku<void(const QString&)> KorjaaReskontranNullit("KorjaaReskontranNullit");
Koukku<void(const QString&)> HavitaMontaVanhaaLaskua("HavitaMontaVanhaaLaskua");
Koukku<void()> se_Eurolaskin("se_Eurolaskin");
Koukku<void()> KopioiEuroiksi("KopioiEuroiksi");
Koukku<void(const QString&)> AsetaSanat("AsetaSanat");
Koukku<void(const QString&, const QString&)> AvaaKortistoRs("AvaaKortistoRs");
Koukku<bool(const QString&)> RajattuMuualla("RajattuMuualla");
Koukku<void(const QString&)> LuoUusiTietokanta("LuoUusiTietokanta");
Koukku<QString(const QString&)> LueRsPerustieto("LueRsPerustieto");
// The hooks from here to JaksonOtsikko take no arguments, so whatever their text depends on must
// be state that the filled-in code can reach by itself.
Koukku<QString()> AvoimetPerPvmOtsikko("AvoimetPerPvmOtsikko");
Koukku<QString()> SuorituksetOtsikko("SuorituksetOtsikko");
Koukku<QString()> AsKaikkiOtsikko("AsKaikkiOtsikko");
Koukku<QString()> AsAvoimetOtsikko("AsAvoimetOtsikko");
Koukku<QString()> MyMaAsJaksoOtsikko("MyMaAsJaksoOtsikko");
Koukku<QString()> JaksonOtsikko("JaksonOtsikko");

Koukku<void()> LaskeErapaiva("LaskeErapaiva");
Koukku<void()> TuotelistaTuotekortistoon("TuotelistaTuotekortistoon");

Koukku<void()> EhdotaAsiakkaanTallentamista("EhdotaAsiakkaanTallentamista");
// The optional keeps three cases apart: no value at all, an empty string and a text. Passing
// QString() is not the same as passing std::nullopt, and the code filled in should test
// has_value() before it reads the string.
Koukku<void(const std::optional<QString>&)> TallennaUudetTuotteet("TallennaUudetTuotteet");
// Nine values in a fixed order: two strings, three numbers, four strings. The compiler notices a
// string in a number's place, but not two strings or two numbers that have changed places, so
// check the order against the filled-in code when either side is edited.
Koukku<void(const QString&, const QString&, double, double, double, const QString&, const QString&, const QString&,
            const QString&)>
    vml_KirjaaTapahtuma("vml_KirjaaTapahtuma");
Koukku<void()> TallennaTilaus("TallennaTilaus");
Koukku<void()> TallennaLahete("TallennaLahete");
Koukku<void()> NaytaVanhatLaskut("NaytaVanhatLaskut");
Koukku<void()> UudistaTuotelista("UudistaTuotelista");
Koukku<void()> UudistaAsiakaslista("UudistaAsiakaslista");

// Both arguments are optional but go by position: to give only the second, pass std::nullopt as
// the first.
Koukku<void(const std::optional<QString>&, const std::optional<QString>&)> TallennaLasku("TallennaLasku");
Koukku<void()> VarmistaGriditiedot("VarmistaGriditiedot");
// The type lets any int through. What the number selects is agreed between the caller and the code
// filled in, and a change on one side has to be made on the other.
Koukku<void(int)> QyYpLsHaeAsiakkaanKoodit("QyYpLsHaeAsiakkaanKoodit");

Koukku<void()> AsiakkaanAlennusLaskulle("AsiakkaanAlennusLaskulle");
Koukku<void(const QString&)> AakkostaPysyvasti("AakkostaPysyvasti");
Koukku<void(const QString&)> NollaaVarasto("NollaaVarasto");
// Hooks of the form void() pass nothing in and hand nothing back. The code filled in works on
// shared state, and a caller that needs to know how it went has to look at that state afterwards.
Koukku<void()> UusiLaskutus("UusiLaskutus");
Koukku<void()> AvaaLaskutus("AvaaLaskutus");
Koukku<void()> PoistaVanhaLasku("PoistaVanhaLasku");
Koukku<void()> AvaaTilaus("AvaaTilaus");
Koukku<void()> PoistaTilaus("PoistaTilaus");
Koukku<void()> AvaaLahete("AvaaLahete");
Koukku<void()> PoistaLahete("PoistaLahete");
Koukku<void()> Kerailylaskuta("Kerailylaskuta");
Koukku<void()> KerailylaskutaValitut("KerailylaskutaValitut");
Koukku<void()> TulostaLasku("TulostaLasku");
Koukku<void()> TulostaEraAjona("TulostaEraAjona");
Koukku<void()> Tulosta3TilisiirtoaArkille("Tulosta3TilisiirtoaArkille");
Koukku<void(int tapa)> Sarjalaskuta("Sarjalaskuta");
Koukku<void()> SarjalaskutaMonirivinen("SarjalaskutaMonirivinen");
Koukku<void()> Suoraveloitus("Suoraveloitus");
Koukku<void()> Osamaksulaskutus("Osamaksulaskutus");
Koukku<void()> TuoLaskutTekstitiedostosta("TuoLaskutTekstitiedostosta");
Koukku<void()> NaytaXmlPostiVakio("NaytaXmlPostiVakio");
Koukku<void()> NaytaXmlPostiLaskunet("NaytaXmlPostiLaskunet");
Koukku<void()> NaytaXmleKirje("NaytaXmleKirje");
Koukku<void()> NaytaXmlFinvoice("NaytaXmlFinvoice");
Koukku<void()> NaytaRahoitusyhtio("NaytaRahoitusyhtio");
Koukku<void()> NaytaSiirtoVie("NaytaSiirtoVie");
Koukku<void()> NaytaSiirtoTuo("NaytaSiirtoTuo");
Koukku<void()> QyYpLs("QyYpLs");
Koukku<void()> LisaaEteenTuoterivi("LisaaEteenTuoterivi");
Koukku<void()> PoistaTuoterivi("PoistaTuoterivi");
Koukku<void()> JarjestaTuoterivit("JarjestaTuoterivit");
Koukku<void()> NaytaMaaritaTuoterivit("NaytaMaaritaTuoterivit");
Koukku<void()> NaytaLogo("NaytaLogo");
Koukku<void()> NaytaFontit("NaytaFontit");
Koukku<void()> NaytaVapaaReuna("NaytaVapaaReuna");
Koukku<void()> NaytaLomAlku("NaytaLomAlku");
Koukku<void()> NaytaLoppusummanTulostuminen("NaytaLoppusummanTulostuminen");
Koukku<void()> NaytaViivakoodi("NaytaViivakoodi");
Koukku<void()> NaytaKetjunVaihe("NaytaKetjunVaihe");
Koukku<void()> NaytaMaaritaLaskutuslista("NaytaMaaritaLaskutuslista");
Koukku<void()> NaytaMaaritaLaskunVanhuus("NaytaMaaritaLaskunVanhuus");
Koukku<void()> NaytaMaaritaKopioteksti("NaytaMaaritaKopioteksti");
Koukku<void()> NaytaMaaritaViivakoodiLaskunTuoteriville("NaytaMaaritaViivakoodiLaskunTuoteriville");
Koukku<void()> NaytaMaaritaNollatPaivakirjoihin("NaytaMaaritaNollatPaivakirjoihin");
Koukku<void()> NaytaTilastointitapa("NaytaTilastointitapa");
Koukku<void()> Laskutuspaivakirja("Laskutuspaivakirja");
Koukku<void()> MyyntiTuotteittain("MyyntiTuotteittain");
Koukku<void()> KatelaskelmaTuotteittain("KatelaskelmaTuotteittain");
Koukku<void()> NaytaKatelaskelmienMaaritykset("NaytaKatelaskelmienMaaritykset");
Koukku<void()> NaytaALVkayttaytyminen("NaytaALVkayttaytyminen");
Koukku<void()> NaytaKolmenKertolasku("NaytaKolmenKertolasku");
Koukku<void()> NaytaNettoAhinta("NaytaNettoAhinta");
Koukku<void()> NaytaPorrasAle("NaytaPorrasAle");
Koukku<void()> NaytaMaaritaBruttohinnanSyotto("NaytaMaaritaBruttohinnanSyotto");
Koukku<void()> NaytaMaaritaAhinta("NaytaMaaritaAhinta");
Koukku<void()> NaytaVarastonVahentaminen("NaytaVarastonVahentaminen");
Koukku<void()> NaytaToimitusosoite("NaytaToimitusosoite");
Koukku<void()> NaytaMaaritaOts34("NaytaMaaritaOts34");
Koukku<void()> NaytaMaaritaViitteemme("NaytaMaaritaViitteemme");
Koukku<void()> NaytaMaaritaTabulointijarjestys("NaytaMaaritaTabulointijarjestys");
Koukku<void()> NaytaTallTuot("NaytaTallTuot");
Koukku<void()> NaytaMaaritaAsiakkaanTallentuminen("NaytaMaaritaAsiakkaanTallentuminen");
Koukku<void()> NaytaNumeroidenTarkistus("NaytaNumeroidenTarkistus");
Koukku<void()> NaytaMaaritaSuoraveloitusLomake("NaytaMaaritaSuoraveloitusLomake");
Koukku<void()> NaytaMaaritaEiTilausLahete("NaytaMaaritaEiTilausLahete");
Koukku<void()> TulostaLaskuVastarahassa("TulostaLaskuVastarahassa");
Koukku<void()> TulostaLomake("TulostaLomake");
Koukku<void()> TulostaLaskuTxt("TulostaLaskuTxt");
Koukku<void()> TulostaTilauskanta("TulostaTilauskanta");
Koukku<void()> TulostaLahetekanta("TulostaLahetekanta");
Koukku<void(int kysely)> NaytaSQLtilasto("NaytaSQLtilasto");
Koukku<void()> TallennaTuoterivipaneelinPaikka("TallennaTuoterivipaneelinPaikka");

Koukku<void()> HakutulosLaskOsGridiin("HakutulosLaskOsGridiin");
Koukku<void()> HakutulosToimOsGridiin("HakutulosToimOsGridiin");

// A bare pointer: its type tells neither who owns the control nor whether it may be null. Code
// that fills this hook settles both, and a caller should not delete what it gets.
Koukku<forms::DataControl*()> TuotelistanTiedot("TuotelistanTiedot");
// This hook and the next share a signature, so using one in place of the other compiles without a
// word.
Koukku<void(int)> LaskeTuoterivinLuvut("LaskeTuoterivinLuvut");
Koukku<void(int)> LaskeTuoterivinLuvutALV("LaskeTuoterivinLuvutALV");
// A Variant carries the type of its value along with it, so the caller has to be ready for
// something other than text. KpTiliksiTuotteenTiliointikoodi below takes its argument in the same
// form.
Koukku<vb::Variant()> ValitseAhinnanKentta("ValitseAhinnanKentta");
Koukku<void(const vb::Variant&)> KpTiliksiTuotteenTiliointikoodi("KpTiliksiTuotteenTiliointikoodi");
Koukku<void()> KpTiliksiKannanOletustili("KpTiliksiKannanOletustili");
Koukku<void()> TarkistaTallennus("TarkistaTallennus");
// The hooks for a menu or a button are objects of their own beside the plain ones: filling
// TallennaLasku does not make TallennaLaskuValikosta or TallennaNapista available. Each is filled,
// checked and emptied separately.
Koukku<void()> TallennaLaskuValikosta("TallennaLaskuValikosta");
Koukku<void()> AvaaVanhaLasku("AvaaVanhaLasku");
Koukku<void()> TallennaNapista("TallennaNapista");
Koukku<void()> AvaaNapista("AvaaNapista");
Koukku<void()> TallennaTilausValikosta("TallennaTilausValikosta");
Koukku<void()> TallennaLaheteValikosta("TallennaLaheteValikosta");
Koukku<void()> AvaaTilausKomento("AvaaTilausKomento");
Koukku<void()> AvaaLaheteKomento("AvaaLaheteKomento");
Koukku<void(const QString&, const QString&)> TulostaKenttakoodi("TulostaKenttakoodi");
Koukku<void(int)> ViivakoodiLaskuun("ViivakoodiLaskuun");
Koukku<void(const QString&, int)> PiirraLomakekehys("PiirraLomakekehys");
Koukku<void(int)> TulostaEANValitunRivinEAN("TulostaEANValitunRivinEAN");
Koukku<void()> TulostaNapista("TulostaNapista");
Koukku<void()> TulostaLaskuValikosta("TulostaLaskuValikosta");
Koukku<void()> TulostaLaskuTiedostosta("TulostaLaskuTiedostosta");
Koukku<void()> TulostaOmalomakeNapista("TulostaOmalomakeNapista");

// The recordset comes back by value, so the caller holds an object of its own and not a reference
// to a local of the filled-in code.
Koukku<jet::Recordset()> AvoimienLaskujenRs("AvoimienLaskujenRs");
Koukku<void(const QString&)> Hae("Hae");
Koukku<void(const QString&, const QString&, const QString&)> NaytaSuorituksetTileittain("NaytaSuorituksetTileittain");

Koukku<void()> TuoMaksuloki("TuoMaksuloki");
Koukku<void()> YhdistaDOSres("YhdistaDOSres");
Koukku<void()> YhdistaDOSmak("YhdistaDOSmak");
Koukku<void()> YhdistaPinderaReskontra("YhdistaPinderaReskontra");
Koukku<void()> AjaKTLnkirjaus("AjaKTLnkirjaus");
Koukku<void()> rsEtsi("rsEtsi");
Koukku<void(const QString& reskontratunniste)> MuutaTietoja("MuutaTietoja");
Koukku<void()> LisaaLaskuKasin("LisaaLaskuKasin");
Koukku<void()> KirjaaEnnakkosuoritus("KirjaaEnnakkosuoritus");
Koukku<void()> LisaaTapahtuma("LisaaTapahtuma");
// Both arguments are Variants, laskuntunniste first and reskontratunniste second, and swapped ones
// compile. NaytaLaskunTapahtumat below also starts with laskuntunniste but takes laskunnumero as
// its second.
Koukku<void(const vb::Variant& laskuntunniste, const vb::Variant& reskontratunniste)> PoistaLasku("PoistaLasku");
Koukku<void()> NaytaPalautaAvoimeksi("NaytaPalautaAvoimeksi");
Koukku<void()> KorjaaReskontra("KorjaaReskontra");
Koukku<void()> Korjaa2Pvm("Korjaa2Pvm");
Koukku<void()> PoistaMaksettuja("PoistaMaksettuja");
Koukku<void()> NaytaTulostuspaiva("NaytaTulostuspaiva");
Koukku<void()> NaytaKTLpap("NaytaKTLpap");
Koukku<void()> NaytaAvointenJarjestys("NaytaAvointenJarjestys");
Koukku<void()> NaytaMaaritaNollasummaisetAvoimiin("NaytaMaaritaNollasummaisetAvoimiin");
Koukku<void()> AvointenLuetteloPaperille("AvointenLuetteloPaperille");
// Only the second argument may be left without a value, and then std::nullopt has to be written
// out, because a function type cannot hold default arguments. TulostaTiliote takes the filter
// alone.
Koukku<void(const QString& suodatin, const std::optional<QString>& kaikille)> TulostaMuistutus("TulostaMuistutus");
Koukku<void(const QString& suodatin)> TulostaTiliote("TulostaTiliote");
Koukku<void()> Suorituspaivakirja("Suorituspaivakirja");
Koukku<void()> SuorituspaivakirjaTileittain("SuorituspaivakirjaTileittain");
Koukku<void()> PostitustarratMaksumuistutuksenSaaneille("PostitustarratMaksumuistutuksenSaaneille");
Koukku<void()> AvoimetAsiakkaittain("AvoimetAsiakkaittain");
Koukku<void()> NaytaRahoitusennuste("NaytaRahoitusennuste");
Koukku<void()> KarhuaEraantyneet("KarhuaEraantyneet");
Koukku<void()> NaytaKarhueKirje("NaytaKarhueKirje");
Koukku<void()> NaytaKarhue1Kirje("NaytaKarhue1Kirje");
Koukku<void()> NaytaResKausi("NaytaResKausi");
Koukku<void()> NaytaKaikkiReskontratapahtumat("NaytaKaikkiReskontratapahtumat");
Koukku<void()> NaytaKysyAvointenPvm("NaytaKysyAvointenPvm");
Koukku<void()> NaytaMyohassaMaksetut("NaytaMyohassaMaksetut");
Koukku<void()> NaytaSuorJakso("NaytaSuorJakso");
Koukku<void()> NaytaLaskJakso("NaytaLaskJakso");
Koukku<void()> NaytaMyMaKysy("NaytaMyMaKysy");
Koukku<void()> NaytaAsKaikki("NaytaAsKaikki");
Koukku<void(const vb::Variant& laskuntunniste, const vb::Variant& laskunnumero)> NaytaLaskunTapahtumat("NaytaLaskunTapahtumat");
Koukku<void()> UudistaKaikkiTapahtumat("UudistaKaikkiTapahtumat");
Koukku<void(const QString& reskontratunniste)> KirjaaHakutuloksenSuoritus("KirjaaHakutuloksenSuoritus");

// Register work phases: the entries of the row view and the filtered set.
Koukku<void()> NaytaKorvaa("NaytaKorvaa");
// The recordset arrives by reference and is sure to exist only while the call runs. Code that
// keeps a window open after returning must hold its own copy, not the reference.
Koukku<void(const jet::Recordset&)> NaytaMuutaRsTietoa("NaytaMuutaRsTietoa");
Koukku<void()> Hinnoita("Hinnoita");
Koukku<void()> TarkistaMyyntitilasto("TarkistaMyyntitilasto");
Koukku<void()> NaytaMaksuehdot("NaytaMaksuehdot");
Koukku<void(int)> NaytaJarjesta("NaytaJarjesta");
Koukku<void()> YhdistaKortisto("YhdistaKortisto");
Koukku<void()> YhdistaKortistoNavigoiden("YhdistaKortistoNavigoiden");
Koukku<void()> YhdistaDOSkortisto("YhdistaDOSkortisto");
Koukku<void(const QString&)> TallennaDOSkortistoksi("TallennaDOSkortistoksi");
Koukku<void()> YhdistaPinderaKortisto("YhdistaPinderaKortisto");
Koukku<void()> YhdistaCSVkortisto("YhdistaCSVkortisto");
Koukku<void()> TallennaToiseksiKortistoksi("TallennaToiseksiKortistoksi");
Koukku<void(const jet::Recordset&)> se_rsTallennaLakana("se_rsTallennaLakana");
Koukku<void(const QString&)> TkMyyntitilastoPaperille("TkMyyntitilastoPaperille");
Koukku<void(const QString&)> AkMyyntitilastoPaperille("AkMyyntitilastoPaperille");
Koukku<void(const QString&)> HinnastoPaperille("HinnastoPaperille");
Koukku<void(const QString&)> VarastotilannePaperille("VarastotilannePaperille");
Koukku<void(const QString&)> VarastonArvoPaperille("VarastonArvoPaperille");
Koukku<void(const QString&)> VarastonArvoRuudulle("VarastonArvoRuudulle");
Koukku<void(const QString&)> InventaarioPaperille("InventaarioPaperille");
Koukku<void(const QString&)> PuutelistaPaperille("PuutelistaPaperille");
Koukku<void(const QString&)> AkOsoiteluetteloPaperille("AkOsoiteluetteloPaperille");
// Here the number comes before the string, unlike in KaynnistaAsiakaskortisto, where the string is
// first.
Koukku<void(int, const QString&)> OmatulosteTk("OmatulosteTk");
Koukku<void(int, const QString&)> OmatulosteAk("OmatulosteAk");
Koukku<void(const QString&)> NaytaTarrat("NaytaTarrat");
Koukku<void(const jet::Recordset&)> TulostaTarrat("TulostaTarrat");
Koukku<void(const jet::Recordset&, const QString&)> NaytaHintalaput("NaytaHintalaput");
// One recordset and three strings in a row: the strings can change places unnoticed, so their
// order has to be read from the code filled in.
Koukku<void(const jet::Recordset&, const QString&, const QString&, const QString&)> NaytaOmalomake("NaytaOmalomake");
Koukku<void()> PoistaTuplaesiintymat("PoistaTuplaesiintymat");
Koukku<void()> PoistaTuplanimet("PoistaTuplanimet");
Koukku<void()> TuplaesiintymatLeikepoydalle("TuplaesiintymatLeikepoydalle");
Koukku<void()> KortistoRsNakymiin("KortistoRsNakymiin");

// The common search's result window.
Koukku<void(const jet::Recordset&)> HakutulosValittu("HakutulosValittu");
Koukku<void()> LopetaAiemminKirjatut("LopetaAiemminKirjatut");

// Billing-database repairs.
Koukku<void(const QString&)> LataaKorjattavaksi("LataaKorjattavaksi");
// The register printouts: the own list printouts.
Koukku<void(const QString&, int, const QString&)> AjaOmatuloste("AjaOmatuloste");
// Invoice entry's report menu: the lists, journals, labels and statistics.
Koukku<void(const QString&, const QString&)> TulostaKasireskontraLista("TulostaKasireskontraLista");
// Hooks with the same signature are of the same C++ type. A caller can therefore pick one of these
// lists through a pointer or reference to Koukku and make the call in a single place, as long as
// the two strings mean the same to each of them.
Koukku<void(const QString&, const QString&)> TulostaKasireskontraListaQy("TulostaKasireskontraListaQy");
Koukku<void(const QString&, const QString&)> TulostaKateisLista("TulostaKateisLista");
Koukku<void(const QString&, const QString&)> TulostaKateisPaivittain("TulostaKateisPaivittain");
Koukku<void(const QString&, const QString&)> TulostaALVerittelyLista("TulostaALVerittelyLista");
Koukku<void(const QString&, const QString&)> TulostaALVerittely22("TulostaALVerittely22");
Koukku<void(const QString&, const QString&)> TulostaALVerittely170("TulostaALVerittely170");
Koukku<void()> NaytaALVleveydet("NaytaALVleveydet");
Koukku<void()> LaskutuspaivakirjaKuunBrutto("LaskutuspaivakirjaKuunBrutto");
Koukku<void()> LaskutuspaivakirjaTileittain("LaskutuspaivakirjaTileittain");
Koukku<void()> AsiakkaanViimeaikaisetOstot("AsiakkaanViimeaikaisetOstot");
Koukku<void()> AsiakkaanOstotTuotteittain("AsiakkaanOstotTuotteittain");
Koukku<void()> AsiakkaanKateTuotteittain("AsiakkaanKateTuotteittain");
Koukku<void()> TuotteenMyyntiAsiakkaittain("TuotteenMyyntiAsiakkaittain");
Koukku<void()> MyyjanMyyntiTuotteittain("MyyjanMyyntiTuotteittain");
Koukku<void()> KatelaskelmaMyyjittain("KatelaskelmaMyyjittain");
Koukku<void()> MyyjanMyyntiLaskuittain("MyyjanMyyntiLaskuittain");
Koukku<void()> Asiakasyhteenveto("Asiakasyhteenveto");
Koukku<void()> AutoHistoriaTilasto("AutoHistoriaTilasto");
Koukku<void()> SuorituksetMyyjittain("SuorituksetMyyjittain");
Koukku<QString(const QString&, const QString&)> KysyListanOtsikko("KysyListanOtsikko");
// The answer is a type of its own, not a number or a text, so a caller cannot confuse it with the
// plain int arguments used elsewhere here.
Koukku<TarrojenKohde()> KysyTarrojenKohde("KysyTarrojenKohde");

// Diskette backup.
Koukku<void(const QString&)> TeeLevykevarmuuskopio("TeeLevykevarmuuskopio");

// The sibling's delivery note.
Koukku<void()> Movrasta("Movrasta");
Koukku<void()> QyYpLsKoodiTestaus("QyYpLsKoodiTestaus");

// Gives the names of the hooks that are empty at this moment, without showing anything. With A, B
// and C registered in that order and only B filled, the list is A, C; when all are filled it is
// empty. The result is a copy, so filling a hook later does not shorten a list already taken.
QStringList fe_TyhjatKoukut()
{
    QStringList nimet;
    // The walk covers whatever is registered, including hooks defined in other source files. Their
    // place relative to the ones here depends on the order in which the files' globals are
    // constructed, so nothing should rely on it.
    for (const KoukkuPohja* k : koukut())
        if (!k->taytetty())
            nimet << k->nimi();
    return nimet;
}

// Drops what has been filled in but leaves the hooks registered: the objects stay, references to
// them remain good, and they can be filled again.
void TyhjennaKoukut()
{
    // Emptying a hook must neither construct nor destroy another one, as that would change the
    // vector under this loop. This includes anything the dropped target does in its own
    // destructor.
    for (KoukkuPohja* k : koukut())
        k->tyhjenna();
}

} // namespace kolvek
