#include "shared/state/ohjelmatila.h"

#include "platform/runtime/textfile.h"

#include <QLockFile>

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

QString OletusLaskupaiva;
QString ViimeisinLaskunnumero;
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
bool TulostusKatkesi = false;
bool TulostinvalintaKytketty = false;

double Muuntokerroin = 0;

jet::Database AikaleimaTietokanta;
jet::Recordset AikaleimaRs;

std::unique_ptr<QLockFile> YritysluettelonLukko;

QString AjanottoLoki;
std::unique_ptr<vb::TextFile> DebugLoki;

QString KortistoSana;
QString KortistonPerustaulu;
QString KortistoPaate;

int TulosteenSivuraja = 0;
int TilastonSivuraja = 0;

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
    DirJono.clear();

    YritysNimi.clear();
    YrityksenRahayksikko.clear();

    OhjelmaKoodi = QStringLiteral("QZ");
    VersioPaiva.clear();
    SalausAvain.clear();
    PaaSalasana.clear();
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

    OletusLaskupaiva.clear();
    ViimeisinLaskunnumero.clear();
    AsiakirjaTyyppi.clear();
    PohjanaTilaus.clear();
    PohjanaLahete.clear();
    MuokataanTallennettua = 0;
    AvattuListalta = 0;
    LaskuaMuutettu = 0;

    TulostuksenVaihe.clear();
    TulostinValittu = 0;
    RaportinAlareuna = 2.5f;
    RaportinVasenReuna = 1.5f;
    RaportinSarakevali = 0.1f;
    RaportinRivivali = 1.1f;
    MuistettuTulostin.clear();
    TulostusKatkesi = false;
    TulostinvalintaKytketty = false;

    Muuntokerroin = 0;

    // The record set first: it belongs to the database.
    AikaleimaRs = jet::Recordset();
    AikaleimaTietokanta = jet::Database();

    AjanottoLoki.clear();
    DebugLoki.reset();
    YritysluettelonLukko.reset();

    KortistoSana.clear();
    KortistonPerustaulu.clear();
    KortistoPaate.clear();

    TulosteenSivuraja = 0;
    TilastonSivuraja = 0;
}

} // namespace kolvek
