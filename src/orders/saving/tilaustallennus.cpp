#include "orders/saving/tilaustallennus.h"

#include "invoicing/database/kirjaamattomat.h"
#include "invoicing/database/tilaustaulut.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennusesteet.h"
#include "invoicing/totals/summat.h"
#include "invoicing/totals/viite.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "registers/counters/tilasto.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

// What tells an order's save from a delivery note's.
struct Laji {
    QString tyyppi;   // the counters' document kind
    QString otsikot;  // header table
    QString rivit;    // rows table
    QString kysymys;  // the number question and its title
    QString kysymyksenOtsikko;
    QString sana;     // "Tilaus" / "Lähete" of the overwrite question
    // Told after the words of another workstation's lock.
    QString eiTallennettu;
    QString tiedosto; // the last number used
    QString avain;
    const char* moduuli;
    int kutsurivi;
    const char* rutiini;
    const char* otsikkorutiini;
    const char* rivirutiini;
    bool (*luoTaulut)(const QString&);
    bool tilaus;
    QString (*vapaa)(); // the next free number, "" (reported) on a failure
};

const Laji& tilaus()
{
    static const Laji l{QStringLiteral("tilaus"),
                        QStringLiteral("Tilausotsikot"),
                        QStringLiteral("Tilausrivit"),
                        QStringLiteral("Millä numerolla tilaus tallennetaan?"),
                        QStringLiteral("Tallenna tilaus"),
                        QStringLiteral("Tilaus"),
                        QStringLiteral("Tilausta ei tallennettu. Tallenna se uudelleen hetken kuluttua."),
                        QStringLiteral("tilaus.oma"),
                        QStringLiteral("SUURIN KÄYTETTY TILAUSNUMERO"),
                        "Tilaus",
                        4058,
                        "TallennaTilaus",
                        "TallennaTilausotsikot",
                        "TallennaTilausrivit",
                        &LuoTilaustaulut,
                        true,
                        &VapaaTilauksenLaskuntunniste};
    return l;
}

const Laji& lahete()
{
    static const Laji l{QStringLiteral("lähete"),
                        QStringLiteral("Laheteotsikot"),
                        QStringLiteral("Laheterivit"),
                        QStringLiteral("Millä nimellä lähete tallennetaan?"),
                        QStringLiteral("Tallenna lähete"),
                        QStringLiteral("Lähete"),
                        QStringLiteral("Lähetettä ei tallennettu. Tallenna se uudelleen hetken kuluttua."),
                        QStringLiteral("lahete.oma"),
                        QStringLiteral("SUURIN KÄYTETTY LÄHETENUMERO"),
                        "Lahete",
                        4057,
                        "TallennaLahete",
                        "TallennaLaheteotsikot",
                        "TallennaLaheterivit",
                        &LuoLahetetaulut,
                        false,
                        &VapaaLahetteenLaskuntunniste};
    return l;
}

std::function<void(const QString&)>& kuuntelija()
{
    static std::function<void(const QString&)> k;
    return k;
}

void kerro(const QString& vaihe)
{
    if (kuuntelija())
        kuuntelija()(vaihe);
}

frmLasku& ikkuna()
{
    return forms::get<frmLasku>();
}

QString q(const QString& arvo)
{
    return jet::sql::quoteText(arvo);
}

QString teksti(const Otsikkotiedot& taulu, int rivi)
{
    const vb::Variant v = OtsikkotiedonTeksti(taulu, rivi);
    return v.isNull() ? QString() : v.toString();
}

jet::Recordset tyorivit()
{
    jet::Database db = ikkuna().datTuoterivit->Database();
    if (db.isNothing())
        db = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
    return db.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"), jet::dbOpenSnapshot);
}

bool olemassa(const QString& taulu, const QString& numero)
{
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM [") + taulu +
                                             QStringLiteral("] WHERE Laskuntunniste = ") + q(numero),
                                         jet::dbOpenSnapshot);
    const bool loytyi = !rs.Eof();
    rs.Close();
    return loytyi;
}

void poista(jet::Database& db, const QString& taulu, const QString& numero)
{
    db.Execute(QStringLiteral("DELETE * FROM [") + taulu + QStringLiteral("] WHERE Laskuntunniste = ") + q(numero));
}

bool kirjoitaOtsikko(const Laji& l, jet::Database& db, const QString& numero)
{
    return arvoSuojattu(5022, l.moduuli, l.otsikkorutiini, OsoitinPalautetaan, false, [&] {
        frmLasku& lasku = ikkuna();
        QStringList sarakkeet;
        QList<vb::Variant> arvot;
        auto lisaa = [&](const QString& sarake, const vb::Variant& arvo) {
            sarakkeet << QStringLiteral("[") + sarake + QStringLiteral("]");
            arvot << arvo;
        };
        lisaa(QStringLiteral("Istunto"), vb::Variant(NykyinenIstunto));
        lisaa(QStringLiteral("Laskuntunniste"), vb::Variant(numero));
        lisaa(QStringLiteral("Päivämäärä"), OtsikkotiedonTeksti(Ots1Tiedot, 1));
        lisaa(QStringLiteral("Asiakasnumero"), vb::Variant(vb::RTrim(lasku.txtAsno->text())));
        const char* laskutus[] = {"Laskutusnimi", "Laskutuslisänimi", "Laskutusosoite", "Laskutuspaikka",
                                  "Laskutuspuhelin"};
        const char* toimitus[] = {"Toimitusnimi", "Toimituslisänimi", "Toimitusosoite", "Toimituspaikka",
                                  "Toimituspuhelin"};
        for (int i = 0; i < 5; ++i)
            lisaa(QString::fromUtf8(laskutus[i]), OtsikkotiedonTeksti(LaskOsTiedot, i));
        lisaa(QStringLiteral("Toimitusasno"), vb::Variant(vb::RTrim(lasku.txtToimAsno->text())));
        for (int i = 0; i < 5; ++i)
            lisaa(QString::fromUtf8(toimitus[i]), OtsikkotiedonTeksti(ToimOsTiedot, i));
        const char* ehdot[] = {"Maksuehto", "Eräpäivä", "Viitenumero", "Huomautusaika", "Viivekorko"};
        for (int i = 0; i < 5; ++i)
            lisaa(QString::fromUtf8(ehdot[i]), OtsikkotiedonTeksti(Ots1Tiedot, 2 + i));
        const char* viitteet[] = {"Viitteenne", "Viitteemme", "Toimitus"};
        for (int i = 0; i < 3; ++i)
            lisaa(QString::fromUtf8(viitteet[i]), OtsikkotiedonTeksti(Ots2Tiedot, i));
        lisaa(QStringLiteral("Ale %"), vb::Variant(LaskunAleProsentti));
        lisaa(QStringLiteral("Ale mk"), vb::Variant(yleisVal(teksti(SummaTiedot, 2))));
        lisaa(QStringLiteral("Loppusumma"), vb::Variant(yleisVal(teksti(SummaTiedot, 5))));
        for (int i = 0; i < 3; ++i) {
            lisaa(QStringLiteral("Lisätieto") + QString::number(i + 1), OtsikkotiedonTeksti(Ots3Tiedot, i));
            lisaa(QStringLiteral("Lisätieto") + QString::number(i + 4), OtsikkotiedonTeksti(Ots4Tiedot, i));
        }
        QStringList paikat;
        for (qsizetype i = 0; i < arvot.size(); ++i)
            paikat << QStringLiteral("?");
        db.Execute(QStringLiteral("INSERT INTO [") + l.otsikot + QStringLiteral("] (") + sarakkeet.join(u',') +
                       QStringLiteral(") VALUES (") + paikat.join(u',') + u')',
                   arvot);
        return true;
    });
}

// The row columns shared with the work table, copied by name.
const char* const Rivisarakkeet[] = {"Tuotenumero", "Tuoteryhmä", "Nimike",      "Määrä",    "Yksikkö",
                                     "a-hinta",     "yhteensä mk", "ale %",      "ale mk",   "netto mk",
                                     "alv %",       "alv mk",     "brutto mk",   "kp-tili"};

// Rows per statement: each takes 15 parameters, well under the engine's
// limit.
constexpr int RivejaLauseessa = 1000;

bool kirjoitaRivit(const Laji& l, jet::Database& db, const QString& numero)
{
    return arvoSuojattu(5024, l.moduuli, l.rivirutiini, OsoitinPalautetaan, false, [&] {
        // The keys every row of the document carries.
        const QString avaimet = q(NykyinenIstunto) + u',' + q(numero) + u',' +
                                q(vb::RTrim(teksti(Ots1Tiedot, 1))) + u',' +
                                q(vb::RTrim(ikkuna().txtAsno->text()));
        QString alku = QStringLiteral("INSERT INTO [") + l.rivit +
                       QStringLiteral("] ([Istunto],[Laskuntunniste],[Päivämäärä],[Asiakasnumero]");
        QString paikat = QStringLiteral("(") + avaimet;
        for (const char* s : Rivisarakkeet) {
            alku += QStringLiteral(",[") + QString::fromUtf8(s) + u']';
            paikat += QStringLiteral(",?");
        }
        alku += QStringLiteral(",[Järjestys]) VALUES ");
        paikat += QStringLiteral(",?)");

        QStringList rivit;
        QList<vb::Variant> arvot;
        auto kirjoita = [&] {
            if (rivit.isEmpty())
                return;
            db.Execute(alku + rivit.join(u','), arvot);
            rivit.clear();
            arvot.clear();
        };
        int jarjestys = 0;
        jet::Recordset tyo = tyorivit();
        for (; !tyo.Eof(); tyo.MoveNext()) {
            for (const char* s : Rivisarakkeet)
                arvot << tyo(QString::fromUtf8(s)).Value();
            arvot << vb::Variant(QString::number(++jarjestys));
            rivit << paikat;
            if (rivit.size() == RivejaLauseessa)
                kirjoita();
        }
        tyo.Close();
        kirjoita();
        if (jarjestys == 0) {
            // No first row to number: told as the engine tells it, and the
            // header stands without rows.
            suojattu(5024, l.moduuli, l.rivirutiini, OsoitinPalautetaan, [] { jet::sql::raiseJet(3021); });
        }
        return true;
    });
}

// Whether the number is the one the program proposed for the document.
bool ehdotettu(const QString& numero)
{
    return !EhdotettuLaskunnumero.isEmpty() && numero == EhdotettuLaskunnumero;
}

// The number into the window's number cell.
void naytaNumero(const QString& numero)
{
    if (Ots1Tiedot.size() > 0 && Ots1Tiedot[0].size() > 1)
        Ots1Tiedot[0][1] = vb::Variant(numero);
    ikkuna().grdOts1->Refresh();
}

// The program's proposal, taken by another program meanwhile, moved on to
// the next free number, which the window shows as its proposal now, with
// the reference formed from it when the references are numbered (one typed
// by hand stays). "" when no free number could be had (reported).
QString vapaaksi(const Laji& l, QString numero)
{
    const QString ehdotus = numero;
    while (olemassa(l.otsikot, numero)) {
        numero = l.vapaa();
        if (numero.isEmpty())
            return QString();
    }
    EhdotettuLaskunnumero = numero;
    naytaNumero(numero);
    if (numero != ehdotus &&
        Perustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ")).startsWith(QLatin1Char('k'), Qt::CaseInsensitive))
        MuodostaViitenumero();
    return numero;
}

// The number question until the number is settled: "" when nothing is to
// be saved (an empty answer, told; Cancel, marked; or a failure, reported).
// `korvataan` tells whether a stored document of the number is replaced.
QString kysyNumero(const Laji& l, bool& korvataan, bool& luodaan)
{
    korvataan = false;
    luodaan = false;
    const QString oletus = teksti(Ots1Tiedot, 0);
    for (;;) {
        forms::setMousePointer(forms::vbDefault);
        const QString vastaus = forms::InputBox(l.kysymys, l.kysymyksenOtsikko, oletus);
        if (vastaus.isEmpty()) {
            forms::MsgBox(QStringLiteral("Ei tallennettu."));
            return QString();
        }
        // Looked for on the file itself: another workstation holding it
        // past the wait goes on to the save's own box. Either table missing
        // is made: a program stopped amid an older version's making left
        // the header table alone. No header table, no number taken.
        {
            const jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            const bool otsikot = fe_OnkoTauluAvatussa(db, l.otsikot);
            luodaan = !otsikot || !fe_OnkoTauluAvatussa(db, l.rivit);
            if (!otsikot)
                return vastaus;
        }
        // Another program saved the proposed number since it was proposed:
        // the next free one is as good a proposal, and nothing is asked.
        if (ehdotettu(vastaus)) {
            const QString vapaa = vapaaksi(l, vastaus);
            if (vapaa.isEmpty())
                TallennusPeruttu = -1;
            return vapaa;
        }
        if (!olemassa(l.otsikot, vastaus))
            return vastaus;
        const int valinta = forms::MsgBox(l.sana + QStringLiteral(" '") + vastaus +
                                              QStringLiteral("' on jo levyllä. Tallennetaanko vanhan päälle?"),
                                          forms::vbYesNoCancel | forms::vbQuestion,
                                          l.sana + QStringLiteral(" on jo levyllä"));
        if (valinta == forms::vbYes) {
            korvataan = true;
            return vastaus;
        }
        if (valinta == forms::vbCancel) {
            TallennusPeruttu = -1;
            return QString();
        }
    }
}

void tallenna(const Laji& l)
{
    kasitellen(
        [&] {
            ReskontraTietokanta = LaskutusTietokannanPolku;
            // Refused as an invoice is, and as its print is: collective
            // invoicing would refuse the note only when it is billed.
            const Asiakirjalaji laji = l.tilaus ? Asiakirjalaji::Tilaus : Asiakirjalaji::Lahete;
            if (!fe_AsiakirjaKelpaa(laji, Asiakirjateko::Tallentaminen, false)) {
                TallennusPeruttu = -1;
                return;
            }
            bool korvataan = false;
            bool luodaan = false;
            QString numero;
            std::optional<bool> poistaTilaus;
            QList<Tuotemuutos> pois;
            Kirjaamattomat velka;
            for (;;) {
                if (numero.isEmpty()) {
                    numero = kysyNumero(l, korvataan, luodaan);
                    if (numero.isEmpty())
                        return;
                    if (luodaan)
                        kerro(QString::fromLatin1(l.tilaus ? "LuoTilaustaulut" : "LuoLahetetaulut"));
                    if (luodaan && !l.luoTaulut(QString())) {
                        // Reported by the creation; nothing is saved.
                        TallennusPeruttu = -1;
                        return;
                    }
                }
                // A note made from a stored order offers to delete the order.
                if (!poistaTilaus) {
                    poistaTilaus = !l.tilaus && !PohjanaTilaus.isEmpty() &&
                                   forms::MsgBox(QStringLiteral("Poistetaanko tilaus '") + PohjanaTilaus +
                                                     QStringLiteral("' levyltä?"),
                                                 forms::vbYesNo, QStringLiteral("Tallenna lasku")) == forms::vbYes;
                }
                forms::setMousePointer(forms::vbHourglass);
                // The replaced order's rows come off the counters only when it
                // was opened from the list; read before they are deleted.
                pois.clear();
                if (l.tilaus && korvataan && !PohjanaTilaus.isEmpty() && AvattuListalta != 0)
                    pois = fe_PienennyksenTuotemuutokset(LaskutusTietokannanPolku, numero, l.tyyppi);

                bool kirjoitettu = false;
                bool viety = false;
                // The order the note is made of, deleted only as it was
                // opened: another workstation may have billed it meanwhile.
                const Laskunlahde pohjatilaus{true, PohjanaTilaus, PohjanIstunto};
                bool pohjaPoissa = false;
                {
                    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
                    jet::Transaction tapahtuma(db);
                    // Checked again under the write lock: another program
                    // may have saved the number since the question.
                    viety = !korvataan && olemassa(l.otsikot, numero);
                    pohjaPoissa = !viety && *poistaTilaus && !fe_LahdeTallella(db, pohjatilaus);
                    if (!viety && !pohjaPoissa) {
                        if (korvataan) {
                            poista(db, l.otsikot, numero);
                            poista(db, l.rivit, numero);
                        }
                        if (*poistaTilaus) {
                            poista(db, QStringLiteral("Tilausotsikot"), PohjanaTilaus);
                            poista(db, QStringLiteral("Tilausrivit"), PohjanaTilaus);
                        }
                        if (kirjoitaOtsikko(l, db, numero)) {
                            kerro(QString::fromLatin1(l.otsikkorutiini));
                            if (kirjoitaRivit(l, db, numero)) {
                                kerro(QString::fromLatin1(l.rivirutiini));
                                velka = fe_KirjaaKirjaamattomiksi(db, l.tyyppi + u' ' + numero, {},
                                                                  pois + fe_KasvatuksenTuotemuutokset(l.tyyppi, fe_LaskuikkunanRivikanta()));
                                tapahtuma.Commit();
                                kirjoitettu = true;
                            }
                        }
                    }
                }
                if (kirjoitettu)
                    break;
                if (pohjaPoissa) {
                    forms::setMousePointer(forms::vbDefault);
                    forms::MsgBox(fe_LahdePoissaTeksti(pohjatilaus, QStringLiteral("Lähetettä")), forms::vbExclamation,
                                  l.kysymyksenOtsikko);
                    TallennusPeruttu = -1;
                    return;
                }
                if (!viety) {
                    // A writer reported its failure; the stored documents are
                    // as they were.
                    TallennusPeruttu = -1;
                    forms::setMousePointer(forms::vbDefault);
                    return;
                }
                // Outside the transaction: the program's own proposal moves
                // on; a number the user gave is asked again, with the
                // question of a number on disk.
                numero = ehdotettu(numero) ? vapaaksi(l, numero) : QString();
            }
            // Stored: the number is the document's own, and the next save of
            // the window asks about it rather than moving on past it. The
            // window shows it, whatever number the question was answered
            // with: a free one left there would store the sale once more.
            EhdotettuLaskunnumero.clear();
            naytaNumero(numero);

            // The products' offer is a convenience: without it the save
            // stands.
            if (TallennaUudetTuotteet.taytetty())
                TallennaUudetTuotteet(std::nullopt);
            KirjaaKortistoihin(LaskutusTietokannanPolku, velka);
            const QString& pohja = l.tilaus ? PohjanaTilaus : PohjanaLahete;
            if (pohja.isEmpty())
                se_IniKirjoita(YritysKansio + l.tiedosto, QString(), l.avain, numero);
            UudistaPoimintalistat(true, false);
            LaskuaMuutettu = 0;
            forms::setMousePointer(forms::vbDefault);
        },
        [&] {
            // Another workstation holding the billing database past the
            // wait is no fault: its transaction rolled back, the user is
            // told, and the document stays in the window to be saved again.
            if (fe_LukittuMuualla(vb::Err().Number)) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(vb::Err().Description + QStringLiteral("\n\n") + l.eiTallennettu, forms::vbExclamation,
                              l.kysymyksenOtsikko);
            } else {
                raportoi(l.kutsurivi, l.moduuli, l.rutiini, OsoitinPalautetaan);
            }
            TallennusPeruttu = -1;
        });
}

} // namespace

void TallennaTilausNyt()
{
    tallenna(tilaus());
}

void TallennaLaheteNyt()
{
    tallenna(lahete());
}

bool TallennaTilausotsikot(jet::Database& db, const QString& numero)
{
    return kirjoitaOtsikko(tilaus(), db, numero);
}

bool TallennaLaheteotsikot(jet::Database& db, const QString& numero)
{
    return kirjoitaOtsikko(lahete(), db, numero);
}

bool TallennaTilausrivit(jet::Database& db, const QString& numero)
{
    return kirjoitaRivit(tilaus(), db, numero);
}

bool TallennaLaheterivit(jet::Database& db, const QString& numero)
{
    return kirjoitaRivit(lahete(), db, numero);
}

void se_AsetaTilaustallennuksenKuuntelija(std::function<void(const QString& vaihe)> k)
{
    kuuntelija() = std::move(k);
}

void se_KytkeTilaustallennus()
{
    TallennaTilaus.aseta(TallennaTilausNyt);
    TallennaLahete.aseta(TallennaLaheteNyt);
}

} // namespace kolvek
