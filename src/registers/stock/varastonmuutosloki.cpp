#include "registers/stock/varastonmuutosloki.h"

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/error.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "registers/cardfiles/puuttuvakortisto.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/counters/tilasto.h"
#include "registers/rowview/rivitoiminnot.h"
#include "registers/stock/frmNollaaVarasto.h"
#include "registers/stock/frmVarastonVahentaminen.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/perustiedot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

namespace kolvek {

namespace {

const char* const Moduuli = "Varastonmuutosloki";

QString ohjelmanNimi()
{
    if (OhjelmaKoodi == QLatin1String("QZ"))
        return QStringLiteral("Kolvek Laskutus");
    if (OhjelmaKoodi == QLatin1String("QV"))
        return QStringLiteral("Kolvek Tilaustenkäsittely");
    return {};
}

// Digits after the point of the number's plain text form.
int desimaalit(double luku)
{
    const QString teksti = QString::number(luku, 'g', 15);
    const qsizetype piste = teksti.indexOf(QLatin1Char('.'));
    if (piste < 0 || teksti.contains(QLatin1Char('e')))
        return 0;
    return int(teksti.size() - piste - 1);
}

double pyorista(double arvo, int desimaaleja)
{
    return yleisVal(QString::number(arvo, 'f', desimaaleja));
}

// Every log row asks for the largest ID: without an index that reads the
// whole log, which grows for years. Looked for while the file is held for
// writing, so two programs opening the log at once make one index.
void indeksoiTunniste(jet::Database& kanta)
{
    nielaise("a log another program holds, or a read-only one, is used as it is", [&] {
        jet::Transaction tapahtuma(kanta);
        jet::TableDef taulu = kanta.TableDefs().Item(QStringLiteral("Varastonmuutokset"));
        jet::Indexes indeksit = taulu.Indexes();
        for (int i = 0; i < indeksit.Count(); ++i) {
            jet::Fields kentat = indeksit.Item(i).Fields();
            if (kentat.Count() > 0 && kentat.Item(0).Name().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                return tapahtuma.Commit();
        }
        kanta.Execute(QStringLiteral("CREATE INDEX ID ON Varastonmuutokset (ID)"));
        tapahtuma.Commit();
    });
}

const QString Lokitaulu = QStringLiteral("Varastonmuutokset");
const QString Luontilause = QStringLiteral(
    "CREATE TABLE [Varastonmuutokset] (ID LONG,Tuotenumero TEXT(255),Nimike TEXT(255),Ennen DOUBLE,"
    "Muutos DOUBLE,Jälkeen DOUBLE,Ohjelma TEXT(255),Numero TEXT(255),Päiväys TEXT(255),"
    "Leimapäiväys TEXT(255),Leimakellonaika TEXT(255),Työvaihe TEXT(255),Aliohjelma TEXT(255))");

// A new log is made whole under a name of its own and only then put in
// place by a rename that never replaces a file: a program opening the log
// meanwhile finds no file or the whole one, and of two programs making it
// at once one file stands and both use it.
void luoLoki(const QString& polku)
{
    // A folder the program may not write in, told in the runtime's words
    // naming it rather than as the work file that could not be made.
    const QString kansio = QFileInfo(polku).absolutePath();
    if (QFileInfo(kansio).isDir() && !fe_KansioKirjoitettavissa(kansio))
        vb::raiseFileError(EACCES, polku);
    const QString tyo = polku + QStringLiteral(".uusi-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        jet::Database kanta = jet::CreateDatabase(tyo, JetKieliasetus);
        siivoten(
            [&] {
                kanta.Execute(Luontilause);
                indeksoiTunniste(kanta);
                kanta.Close();
            },
            [&] {
                nielaise("the half-made file is removed next", [&] { kanta.Close(); });
                QFile::remove(tyo);
            });
    }
    if (vb::renameNoReplace(tyo, polku))
        return;
    QFile::remove(tyo);
    if (!QFile::exists(polku))
        vb::raise(75);
}

// The zeroing meeting a file another workstation holds past the wait: the
// lock's own words, then what was left undone.
void kerroLukosta(const QString& jaiTekematta)
{
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(vb::Err().Description + QStringLiteral("\n\n") + jaiTekematta, forms::vbExclamation,
                  QStringLiteral("VARASTOSALDOJEN NOLLAUS"));
}

// The trouble last told of the log (its path and error), "" since it
// opened: a save of many rows, or many saves, tell it once.
QString g_kerrottuEste;

// What keeps the log from opening that is the file's or its folder's, not
// the program's: missing, not a file, damaged, read-only, a full disk. A
// log held elsewhere past the wait is not one: the counters leave their
// batch owed until it is free.
bool lokinEste(int numero)
{
    return (fe_TietokantaEiLuettavissa(numero) && !fe_LukittuMuualla(numero)) || numero == 61 || numero == 70 ||
           numero == 75 || numero == 3027;
}

bool kerrottu(const QString& polku)
{
    return g_kerrottuEste == polku + u' ' + QString::number(vb::Err().Number);
}

void merkitseKerrotuksi(const QString& polku)
{
    g_kerrottuEste = polku + u' ' + QString::number(vb::Err().Number);
}

void kerroEsteesta(const QString& polku)
{
    if (kerrottu(polku))
        return;
    merkitseKerrotuksi(polku);
    const QString kansio = QFileInfo(polku).absolutePath();
    const QString syy = vb::Err().Number == 3044 && !QFileInfo(kansio).isDir()
                            ? QStringLiteral("Kansiota ") + kansio + QStringLiteral(" ei ole.")
                            : vb::Err().Description;
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Varastonmuutoslokia ei voi avata kansiossa ") + kansio + QStringLiteral(":\n") +
                      syy +
                      QStringLiteral("\n\nVaraston muutoksia ei kirjata lokiin, ennen kuin se voidaan avata. "
                                     "Tarkista tuotekortiston polkumääritys valitsemalla Määritä|Perustiedot."),
                  forms::vbExclamation, QStringLiteral("Varastonmuutosloki"));
}

// The folder a VarastolokinKansioKerralla keeps, and how many live.
int g_kerrallaan = 0;
std::optional<QString> g_kerranLuettu;

} // namespace

VarastolokinKansioKerralla::VarastolokinKansioKerralla()
{
    ++g_kerrallaan;
}

VarastolokinKansioKerralla::~VarastolokinKansioKerralla()
{
    if (--g_kerrallaan == 0)
        g_kerranLuettu.reset();
}

QString vml_Kansio()
{
    if (g_kerrallaan > 0 && g_kerranLuettu)
        return *g_kerranLuettu;
    const QString luettu = arvoSuojattu(7602, Moduuli, "vml_Kansio", OsoitinPalautetaan, QString(), [] {
        if (OhjelmaKoodi == QLatin1String("QV"))
            return YritysKansio;
        if (OhjelmaKoodi != QLatin1String("QZ"))
            return QString();
        const QString tuotteet = fe_Yrityspolku(
            fe_LueIniHiljaa(YritysKansio + QStringLiteral("perus.oma"), QString(), QStringLiteral("TUOTTEET")));
        if (tuotteet.isEmpty())
            return YritysKansio;
        QString kansio = fe_PaljasHakemisto(tuotteet);
        if (!kansio.endsWith(QLatin1Char('\\')) && !kansio.endsWith(QLatin1Char('/')))
            kansio += QLatin1Char('/');
        return kansio;
    });
    if (g_kerrallaan > 0)
        g_kerranLuettu = luettu;
    return luettu;
}

void vml_AvaaVarastonmuutosloki()
{
    VarastolokiKanta = jet::Database();
    VarastolokinPolku = vml_Kansio() + QStringLiteral("vamuutos.log");
    if (!fe_OnkoTiedosto(VarastolokinPolku))
        luoLoki(VarastolokinPolku);
    jet::Database kanta = jet::OpenDatabase(VarastolokinPolku);
    // A log left without its table by a program that stopped half-way.
    kanta.CreateTableIfMissing(Luontilause);
    indeksoiTunniste(kanta);
    VarastolokiKanta = kanta;
}

void vml_AlustaVarastonmuutoslokiNyt()
{
    kasitellen([] {
                   vml_AvaaVarastonmuutosloki();
                   g_kerrottuEste.clear();
               },
               [] {
                   // The log is made beside the product card file whenever it
                   // is missing: a folder that is not there is that file's,
                   // and told as its, so the log's own box does not repeat it.
                   if (vb::Err().Number == 3044) {
                       merkitseKerrotuksi(VarastolokinPolku);
                       forms::setMousePointer(forms::vbDefault);
                       KerroPuuttuvaKortisto(Perustieto(QStringLiteral("TUOTTEET")), false);
                       return;
                   }
                   // A company folder the program may not write in has been
                   // told at the company's entry.
                   const QString kansio = QFileInfo(VarastolokinPolku).absolutePath();
                   if (vb::Err().Number == 70 && kansio == QDir::cleanPath(YritysKansio) &&
                       !fe_KansioKirjoitettavissa(kansio)) {
                       merkitseKerrotuksi(VarastolokinPolku);
                       return;
                   }
                   if (lokinEste(vb::Err().Number))
                       return kerroEsteesta(VarastolokinPolku);
                   raportoi(7601, Moduuli, "vml_AlustaVarastonmuutosloki", OsoitinPalautetaan);
               });
}

jet::Database vml_Varastoloki()
{
    const QString polku = vml_Kansio() + QStringLiteral("vamuutos.log");
    if (!VarastolokiKanta.isNothing() && polku == VarastolokinPolku)
        return VarastolokiKanta;
    return kasitellen(
        [] {
            vml_AvaaVarastonmuutosloki();
            g_kerrottuEste.clear();
            return VarastolokiKanta;
        },
        [] {
            // Any other failure goes on to the caller's report (the handler
            // runs inside the catch).
            if (!lokinEste(vb::Err().Number))
                throw;
            kerroEsteesta(VarastolokinPolku);
            return jet::Database();
        });
}

void vml_KirjaaTapahtumaNyt(const QString& tuotenumero, const QString& nimike, double ennen, double muutos,
                            double jalkeen, const QString& numero, const QString& paivays, const QString& tyovaihe,
                            const QString& aliohjelma)
{
    suojattu(7603, Moduuli, "vml_KirjaaTapahtuma", OsoitinPalautetaan, [&] {
        vml_LisaaTapahtuma(tuotenumero, nimike, ennen, muutos, jalkeen, numero, paivays, tyovaihe, aliohjelma);
    });
}

void vml_LisaaTapahtuma(const QString& tuotenumero, const QString& nimike, double ennen, double muutos,
                        double jalkeen, const QString& numero, const QString& paivays, const QString& tyovaihe,
                        const QString& aliohjelma)
{
    jet::Database kanta = vml_Varastoloki();
    if (kanta.isNothing())
        return;
    jet::Transaction tapahtuma(kanta);
    jet::Recordset suurin =
        kanta.OpenRecordset(QStringLiteral("SELECT Max([ID]) FROM Varastonmuutokset"), jet::dbOpenSnapshot);
    const long long id = suurin.Eof() ? 0 : static_cast<long long>(suurin(0).Value().toDoubleOr(0));
    suurin.Close();
    const double nyt = vb::Now();
    const QString ohjelma = ohjelmanNimi();
    kanta.Execute(QStringLiteral("INSERT INTO Varastonmuutokset (ID, Tuotenumero, Nimike, Ennen, Muutos, Jälkeen, "
                                 "Ohjelma, Numero, Päiväys, Leimapäiväys, Leimakellonaika, Työvaihe, Aliohjelma) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {vb::Variant(double(id + 1)), vb::Variant(tuotenumero), vb::Variant(nimike), vb::Variant(ennen),
                   vb::Variant(muutos), vb::Variant(jalkeen),
                   ohjelma.isEmpty() ? vb::Variant::Null() : vb::Variant(ohjelma), vb::Variant(numero),
                   vb::Variant(paivays), vb::Variant(vb::formatDate(nyt, QStringLiteral("Short Date"))),
                   vb::Variant(vb::formatDate(nyt, QStringLiteral("Long Time"))), vb::Variant(tyovaihe),
                   vb::Variant(aliohjelma)});
    tapahtuma.Commit();
}

Ostolaskelma fe_Ostolaskelma(double varastossa, double ostohinta, double ostettuKpl, double ostettuMk, double kpl,
                             const QString& kplHinta, const QString& yhtHinta)
{
    Ostolaskelma tulos{ostohinta, ostettuKpl, ostettuMk, varastossa};
    const bool kappalehinta = !kplHinta.isEmpty();
    const double u = kappalehinta ? fe_yleisval(kplHinta) : 0;
    const int d = std::max(kappalehinta ? desimaalit(u) : 0, desimaalit(ostohinta));
    const int kuvio = d > 2 ? d : 2;
    const double s = varastossa;
    if (kappalehinta) {
        tulos.ostettuMk += kpl * u;
        if (s <= 0)
            tulos.ostohinta = u;
        else if (s + kpl != 0)
            tulos.ostohinta = pyorista((ostohinta * s + kpl * u) / (s + kpl), kuvio);
    } else {
        const double t = yhtHinta.isEmpty() ? 0 : fe_yleisval(yhtHinta);
        tulos.ostettuMk += t;
        if (s <= 0)
            tulos.ostohinta = pyorista(t / kpl, kuvio);
        else if (s + kpl != 0)
            tulos.ostohinta = pyorista((ostohinta * s + t) / (s + kpl), kuvio);
    }
    tulos.varastossa = s + kpl;
    tulos.ostettuKpl += kpl;
    return tulos;
}

QString fe_OstonRajavirhe(const Ostolaskelma& kortilla, const Ostolaskelma& uusi)
{
    for (const Ostolaskelma& o : {kortilla, uusi}) {
        const std::pair<const char*, double> sarakkeet[] = {{"Ostohinta", o.ostohinta},
                                                            {"Ostettu mk", o.ostettuMk},
                                                            {"Ostettu kpl", o.ostettuKpl},
                                                            {"Varastossa kpl", o.varastossa}};
        for (const auto& [sarake, luku] : sarakkeet) {
            if (!fe_KortinLukuRajoissa(QLatin1String(sarake), vb::Variant(luku)))
                return fe_LiianSuuriLukuTeksti(QLatin1String(sarake));
        }
    }
    return {};
}

void NollaaVarastoNyt(const QString& kutsuja)
{
    suojattu(4063, Moduuli, "NollaaVarasto", OsoitinPalautetaan, [&] {
        frmNollaaVarasto& ikkuna = forms::get<frmNollaaVarasto>();
        // A window closed by its box is a cancel too.
        Peruttu = -1;
        ikkuna.Show(forms::vbModal);
        if (Peruttu)
            return;
        const bool tuotelista = kutsuja == QLatin1String("frmTuote");
        const QString polku = tuotelista ? Perustieto(QStringLiteral("TUOTTEET")) : KortistoTietokanta;
        const QString taulu = tuotelista ? QStringLiteral("Tuotteet") : KortistoLahdetaulu;
        const std::pair<forms::CheckBox*, const char*> sarakkeet[] = {
            {ikkuna.chkVarastossaKpl, "Varastossa kpl"}, {ikkuna.chkOstettuKpl, "Ostettu kpl"},
            {ikkuna.chkOstettu, "Ostettu mk"},           {ikkuna.chkMyytyKpl, "Myyty kpl"},
            {ikkuna.chkMyyty, "Myyty mk"},               {ikkuna.chkTulossaKpl, "Tulossa kpl"},
            {ikkuna.chkMenossaKpl, "Menossa kpl"},       {ikkuna.chkLaskuttamattaKpl, "Laskuttamatta kpl"}};
        bool varastoNollattu = false;
        const bool nollattu = kasitellen(
            [&] {
                jet::Database kanta = jet::OpenDatabase(polku);
                // Every ticked column of every product, or none.
                jet::Transaction tapahtuma(kanta);
                for (const auto& [valinta, sarake] : sarakkeet) {
                    if (valinta->value() != forms::CheckBox::vbChecked)
                        continue;
                    kanta.Execute(QStringLiteral("UPDATE [") + taulu + QStringLiteral("] SET [")
                                  + QString::fromUtf8(sarake) + QStringLiteral("] = 0"));
                    if (valinta == ikkuna.chkVarastossaKpl)
                        varastoNollattu = true;
                }
                tapahtuma.Commit();
                return true;
            },
            [] {
                // Another workstation holds the card file past the wait:
                // the transaction has zeroed nothing. Any other error goes
                // on to the report (the handler runs inside the catch).
                if (!fe_LukittuMuualla(vb::Err().Number))
                    throw;
                kerroLukosta(QStringLiteral("Varastoa ei nollattu. Yritä hetken kuluttua uudelleen."));
                return false;
            });
        if (!nollattu)
            return;
        if (varastoNollattu) {
            kasitellen(
                [] {
                    vml_LisaaTapahtuma(QString(), QString(), 0, 0, 0, QString(), QString(),
                                       QStringLiteral("varaston nollaaminen"), QStringLiteral("NollaaVarasto"));
                },
                [] {
                    // The zeroing stands; only its row is left out.
                    if (!fe_LukittuMuualla(vb::Err().Number))
                        return raportoi(7603, Moduuli, "vml_KirjaaTapahtuma", OsoitinPalautetaan);
                    kerroLukosta(QStringLiteral("Varasto nollattiin, mutta nollausta ei kirjattu "
                                                "varastonmuutoslokiin."));
                });
        }
        if (tuotelista) {
            if (forms::findForm(QStringLiteral("frmTuote")))
                TuotelistaTuotekortistoon();
        } else if (!KortistoRs.isNothing()) {
            KortistoRsLuetaanUudelleen();
        }
    });
}

void se_KytkeVarasto()
{
    vml_AlustaVarastonmuutosloki.aseta(vml_AlustaVarastonmuutoslokiNyt);
    vml_KirjaaTapahtuma.aseta(vml_KirjaaTapahtumaNyt);
    NollaaVarasto.aseta(NollaaVarastoNyt);
    NaytaVarastonVahentaminen.aseta([] { forms::get<frmVarastonVahentaminen>().Show(forms::vbModal); });
}

} // namespace kolvek
