#include "registers/transfer/dostiedostot.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/modes/kortistotila.h"
#include "registers/rowview/frmNumeroidenTarkistus.h"
#include "registers/rowview/rivitoiminnot.h"
#include "registers/transfer/frmTkKentatDOSista.h"
#include "registers/transfer/siirtotapahtuma.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"

#include <QHash>

#include <functional>
#include <optional>
#include <set>
#include <utility>

namespace kolvek {

namespace {

const char* const KoTiedosto = "KoTiedosto";
constexpr int RivinPituus = 255;

// The columns of lines 1-5 and, in a 12-line record, lines 7-9.
const QStringList Nimirivit = {QStringLiteral("Nimi"), QStringLiteral("Lisänimi"), QStringLiteral("Osoite"),
                               QStringLiteral("Paikka"), QStringLiteral("Puhelin")};
const QStringList Lisarivit = {QStringLiteral("Laskutusosoite"), QStringLiteral("Toimitusosoite"),
                               QStringLiteral("Koodirivi")};

// Line 6 places: Numero 1-4, Maksuehto 5, Alennus 6-7.
constexpr int NumeronPituus = 4;
constexpr int EhdonPituus = 1;
constexpr int AlennuksenPituus = 2;

// At most this many cards are named in the closing message.
constexpr int NimettyjaEnintaan = 20;

// A line as the old fixed-length text held it: cut or padded to 255.
QString kiintea(const QString& rivi)
{
    return rivi.left(RivinPituus).leftJustified(RivinPituus, u' ');
}

// A line written: as above, a control character of a value a blank, so that
// a line break inside a value cannot make each record's lines more.
QString kiinteaKirjoitettu(const QString& rivi)
{
    return va(rivi, RivinPituus);
}

QString tekstina(const vb::Variant& arvo)
{
    return arvo.isNull() ? QString() : vb::CStr(arvo);
}

// The register's key column in the mode, "" when it has none.
QString avainkentta()
{
    if (KortistoTila == QLatin1String("asiakas"))
        return QStringLiteral("Numero");
    if (KortistoTila == QLatin1String("tuote"))
        return QStringLiteral("Tuotenumero");
    return {};
}

bool tyhja(const vb::Variant& arvo)
{
    return arvo.isNull() || vb::CStr(arvo).trimmed().isEmpty();
}

// Whether another row of the register holds the new row's key: only then
// may the row view's check ask its question.
bool toinenSamallaAvaimella(jet::Database db, const QString& kentta, const vb::Variant& avain)
{
    if (kentta.isEmpty() || tyhja(avain))
        return false;
    jet::Recordset maara = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [") + KortistoLahdetaulu
                                                + QStringLiteral("] WHERE [") + kentta + QStringLiteral("] = ?"),
                                            {avain}, jet::dbOpenSnapshot);
    return vb::Val(maara(0).Value()) > 1;
}

// Whether the row view's new-row check has anything to do with the row: a
// customer without a number gets one, a product without its VAT code or
// unit gets the defaults, and a key another row holds is asked about. The
// check looks for the key through every row it holds, so the rows it would
// leave as they are skip it.
bool tarkistettavaa(const QString& kentta, const QHash<QString, vb::Variant>& arvot, bool toinen)
{
    if (toinen || kentta.isEmpty())
        return true;
    if (KortistoTila == QLatin1String("asiakas"))
        return tyhja(arvot.value(kentta));
    return tyhja(arvot.value(QStringLiteral("ALVkoodi"))) || tyhja(arvot.value(QStringLiteral("Yksikkö")));
}

// One card of the file: the line it begins on, its lines, and whether a
// number of it already in use is replaced by the next free one (as the
// user answered the row view's question, asked before the merge).
struct Kortti {
    int rivi = 0;
    QStringList rivit;
    bool vapaaJosKaytossa = false;
};

// The file's cards, each line from OEM and fixed at 255 characters. A file
// that ends inside a card gives none: it is told by the line that card
// begins on, and false.
bool lueKortit(const QString& polku, QList<Kortti>& kortit)
{
    const int riveja = fe_DOSrivejaTietueessa(polku);
    vb::TextFile tiedosto(polku, vb::TextFile::Input, vb::CodePage::Oem850);
    Kortti kortti;
    QString rivi;
    int n = 0;
    while (tiedosto.readLine(rivi)) {
        if (kortti.rivit.isEmpty())
            kortti.rivi = n + 1;
        ++n;
        kortti.rivit << kiintea(rivi);
        if (kortti.rivit.size() == riveja) {
            kortit << kortti;
            kortti.rivit.clear();
        }
    }
    tiedosto.close();
    if (kortti.rivit.isEmpty())
        return true;
    kortit.clear();
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Tiedosto loppuu kesken kortin: riviltä ") + QString::number(kortti.rivi)
                      + QStringLiteral(" alkavasta kortista on vain ") + QString::number(kortti.rivit.size())
                      + QStringLiteral(" riviä ") + QString::number(riveja)
                      + QStringLiteral(":sta. Tiedosto on katkennut tai vaurioitunut.\n"
                                       "Kortistoon ei lisätty yhtään riviä."),
                  forms::vbExclamation, QStringLiteral("Yhdistä DOS-kortisto"));
    return false;
}

// Texts in the order of the card files' collation, which compares the
// numbers in the look-ups.
struct Kortistojarjestys {
    bool operator()(const QString& a, const QString& b) const { return vb::compareFinnish(a, b) < 0; }
};
using Avaimet = std::set<QString, Kortistojarjestys>;

// The register's keys (of `kentta`) as they stand.
Avaimet kortistonAvaimet(jet::Database db, const QString& kentta)
{
    Avaimet avaimet;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [") + kentta + QStringLiteral("] FROM [")
                                             + KortistoLahdetaulu + u']',
                                         jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant arvo = rs(0).Value();
        if (!tyhja(arvo))
            avaimet.insert(vb::CStr(arvo));
    }
    rs.Close();
    return avaimet;
}

// The questions the row view's check asks of a number already in use,
// asked before the merge takes the write lock, in the order the merge
// meets the numbers: a box never waits for the user under the lock. The
// numbers the check gives cards without one (one above the largest) are
// counted in, as another card's number may be among them.
void kysyAsiakasnumerot(jet::Database db, const QList<QHash<QString, vb::Variant>>& arvot, QList<Kortti>& kortit)
{
    if (!fe_NumeroidenTarkistusPaalla(QStringLiteral("chkAsiakasnumero")))
        return;
    const QString kentta = QStringLiteral("Numero");
    Avaimet kaytossa = kortistonAvaimet(db, kentta);
    std::optional<double> suurin;
    {
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Max(Val([Numero])) FROM [") + KortistoLahdetaulu
                                                 + QStringLiteral("] WHERE ((NOT ISNULL([Numero])) AND [Numero] <> '')"),
                                             jet::dbOpenSnapshot);
        if (!rs(0).Value().isNull())
            suurin = vb::CDbl(rs(0).Value());
        rs.Close();
    }
    const auto seuraava = [&] { return suurin ? *suurin + 1 : 1001.0; };
    const auto annaVapaa = [&] {
        suurin = seuraava();
        kaytossa.insert(vb::CStr(*suurin));
    };
    for (qsizetype i = 0; i < kortit.size(); ++i) {
        const vb::Variant numero = arvot[i].value(kentta);
        if (tyhja(numero)) {
            annaVapaa();
            continue;
        }
        const QString n = vb::CStr(numero);
        Kortti& kortti = kortit[i];
        if (kaytossa.count(n) > 0) {
            kortti.vapaaJosKaytossa = YhdistaminenKaynnissa ? fe_VapaaNumeroKaikilleTuplille(n)
                                                            : fe_VapaaNumeroTalleTuplalle(n, vb::CStr(seuraava()));
            if (kortti.vapaaJosKaytossa) {
                annaVapaa();
                continue;
            }
        } else if (YhdistaminenKaynnissa) {
            // Once answered, a number found in use later is replaced as well.
            kortti.vapaaJosKaytossa = TuplavastausAnnettu == -1;
        }
        kaytossa.insert(n);
        const double arvo = nielaise("a number beyond a Double is no largest", 0.0, [&] { return vb::Val(n); });
        if (!suurin || arvo > *suurin)
            suurin = arvo;
    }
}

// The check's note of a product number already in use, told before the
// merge takes the write lock; the check itself then says nothing.
void kysyTuotenumerot(jet::Database db, const QList<QHash<QString, vb::Variant>>& arvot)
{
    if (!fe_NumeroidenTarkistusPaalla(QStringLiteral("chkTuotenumero")))
        return;
    const QString kentta = QStringLiteral("Tuotenumero");
    Avaimet kaytossa = kortistonAvaimet(db, kentta);
    for (const QHash<QString, vb::Variant>& kortti : arvot) {
        const vb::Variant numero = kortti.value(kentta);
        if (tyhja(numero))
            continue;
        const QString n = vb::CStr(numero);
        if (kaytossa.count(n) > 0)
            se_IlmoitaTuotenumeroKaytossa(n);
        kaytossa.insert(n);
    }
}

// The row view's new-row check on the row just added, its questions taken
// as answered: they were asked before the lock, and under it no box waits.
void tarkistaKysymatta()
{
    struct Liput {
        int kaynnissa = YhdistaminenKaynnissa;
        int annettu = TuplavastausAnnettu;
        Liput()
        {
            YhdistaminenKaynnissa = -1;
            TuplavastausAnnettu = -1;
        }
        ~Liput()
        {
            YhdistaminenKaynnissa = kaynnissa;
            TuplavastausAnnettu = annettu;
        }
        Liput(const Liput&) = delete;
        Liput& operator=(const Liput&) = delete;
    } liput;
    TarkistaUusiRivi();
}

// Reads the file's cards and adds a row of KortistoRs for each, with the
// values `tayta` gives (column name and value), then hands it to the row
// view's new-row check. All in one transaction: a file that ends inside a
// card, or a card that cannot be stored, is told by its line and nothing
// is added, and neither is anything when the program is killed half-way.
// The check's questions are asked before the transaction; the check runs
// only on the rows it has work with.
void lueTietueet(const QString& polku,
                 const std::function<QList<std::pair<QString, vb::Variant>>(const QStringList&)>& tayta)
{
    QList<Kortti> kortit;
    if (!lueKortit(polku, kortit))
        return;
    QList<QList<std::pair<QString, vb::Variant>>> sarakkeet;
    QList<QHash<QString, vb::Variant>> arvot;
    sarakkeet.reserve(kortit.size());
    arvot.reserve(kortit.size());
    for (Kortti& kortti : kortit) {
        sarakkeet << tayta(kortti.rivit);
        kortti.rivit.clear();
        QHash<QString, vb::Variant> kortinArvot;
        for (const auto& [nimi, arvo] : sarakkeet.constLast())
            kortinArvot.insert(nimi, arvo);
        arvot << kortinArvot;
    }
    jet::Database db = KortistoRs.Parent();
    const QString kentta = avainkentta();
    const bool asiakas = KortistoTila == QLatin1String("asiakas");
    if (asiakas)
        kysyAsiakasnumerot(db, arvot, kortit);
    else if (KortistoTila == QLatin1String("tuote"))
        kysyTuotenumerot(db, arvot);
    const bool lisatty = LisaaYhdessaTapahtumassa(
        db, QStringLiteral("Yhdistä DOS-kortisto"),
        [](int rivi) { return QStringLiteral("Riviltä ") + QString::number(rivi) + QStringLiteral(" alkavaa korttia"); },
        [&](Lisayskohta& kohta) {
            for (qsizetype i = 0; i < kortit.size(); ++i) {
                kohta.rivi = kortit[i].rivi;
                KortistoRs.AddNew();
                QHash<QString, vb::Variant> tallennettu;
                siivoten(
                    [&] {
                        for (const auto& [nimi, arvo] : sarakkeet[i]) {
                            kohta.sarake = nimi;
                            se_TarkistaKortinLuku(nimi, arvo);
                            KortistoRs(nimi) = arvo;
                        }
                        kohta.sarake.clear();
                        for (const QString& k : {kentta, QStringLiteral("ALVkoodi"), QStringLiteral("Yksikkö")}) {
                            if (!k.isEmpty() && (k == kentta || KortistoTila == QLatin1String("tuote")))
                                tallennettu.insert(k, KortistoRs(k).Value());
                        }
                        KortistoRs.Update();
                    },
                    [] { nielaise("the card's own error is told", [] { KortistoRs.CancelUpdate(); }); });
                const bool toinen = toinenSamallaAvaimella(db, kentta, tallennettu.value(kentta));
                // A number in use that the user chose to keep is left as it is.
                const bool pidetaan = asiakas && toinen && !kortit[i].vapaaJosKaytossa;
                if (!pidetaan && tarkistettavaa(kentta, tallennettu, toinen))
                    tarkistaKysymatta();
                LisaysTehty(static_cast<int>(i + 1));
            }
            kohta.rivi = 0;
        });
    // The views show the rows as they are, the merged ones (or after the
    // rollback none of them) counted in their captions.
    if (lisatty)
        KortistoRsLuetaanUudelleen();
    else
        nielaise("the refusal is told already; a set that cannot be read again keeps its rows",
                 [] { KortistoRsLuetaanUudelleen(); });
}

// The merge command with its dialog; the flags are set only by the newer one.
void yhdista(const char* rutiini, const QString& otsikko, const QString& paate, bool liputetaan)
{
    suojattu(0, KoTiedosto, rutiini, OsoitinPalautetaan, [&] {
        forms::CommonDialog& d =
            kortistoDialogi(otsikko, forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly,
                            KortistoSana + QStringLiteral(" 6-kortisto (*.kto)|*.kto|12-kortisto (*.kt2)|*.kt2||"), paate);
        const QString polku = valittuTiedosto(d, false);
        if (polku.isEmpty())
            return;
        struct Liput {
            bool kaytossa;
            explicit Liput(bool k) : kaytossa(k)
            {
                if (kaytossa) {
                    YhdistaminenKaynnissa = -1;
                    TuplavastausAnnettu = 0;
                }
            }
            ~Liput()
            {
                if (kaytossa) {
                    YhdistaminenKaynnissa = 0;
                    TuplavastausAnnettu = 0;
                }
            }
        } liput(liputetaan);
        if (KortistoTila == QLatin1String("asiakas"))
            YhdistaDOSasiakaskortisto(polku);
        else if (KortistoTila == QLatin1String("tuote"))
            YhdistaDOStuotekortisto(polku);
    });
}

// Line 6 of a customer record; `mahtuu` false when a value is longer than
// its place. Padded, a shorter number or an empty code or discount keeps
// the places the readers use; a number of four characters is as it was.
QString rivi6(const jet::Recordset& rs, bool& mahtuu)
{
    const QString numero = tekstina(rs(QStringLiteral("Numero")).Value());
    const QString ehto = tekstina(rs(QStringLiteral("Maksuehto")).Value());
    const QString alennus = tekstina(rs(QStringLiteral("Alennus")).Value());
    mahtuu = numero.size() <= NumeronPituus && ehto.size() <= EhdonPituus && alennus.size() <= AlennuksenPituus;
    return numero.leftJustified(NumeronPituus, u' ') + ehto.leftJustified(EhdonPituus, u' ')
           + alennus.leftJustified(AlennuksenPituus, u' ');
}

jet::Recordset lahteenKlooni(const QString& lahde)
{
    if (lahde == QLatin1String("rivitila"))
        return KortistoRs.Clone();
    if (lahde == QLatin1String("rajattu"))
        return forms::get<frmRajattu>().datRajattu->Recordset().Clone();
    vb::raise(5);
}

QString nimetytKortit(const QStringList& kortit)
{
    QString teksti = QStringLiteral("Näiden korttien asiakasnumero (enintään 4 merkkiä), maksuehto (1 merkki) tai "
                                    "alennus (2 merkkiä) ei mahdu DOS-kortiston paikalleen, joten ne luetaan "
                                    "takaisin väärin:");
    for (int i = 0; i < kortit.size() && i < NimettyjaEnintaan; ++i)
        teksti += u'\n' + kortit[i];
    if (kortit.size() > NimettyjaEnintaan)
        teksti += QStringLiteral("\n... ja ") + QString::number(kortit.size() - NimettyjaEnintaan)
                  + QStringLiteral(" muuta");
    return teksti;
}

} // namespace

int fe_DOSrivejaTietueessa(const QString& polku)
{
    return polku.toLower().contains(QLatin1String(".kt2")) ? 12 : 6;
}

void YhdistaDOSkortistoNyt()
{
    yhdista("YhdistaDOSkortisto", QStringLiteral("Yhdistä DOS-kortisto (Kolvek 6 tai 12-tietoinen)"),
            QStringLiteral("kto"), true);
}

void Yhdista12kortisto()
{
    yhdista("Yhdista12kortisto", QStringLiteral("Yhdistä 12-kortisto (Kolvek 6 tai 12-tietoinen)"),
            QStringLiteral("kt2"), false);
}

void YhdistaDOSasiakaskortisto(const QString& polku)
{
    suojattu(0, KoTiedosto, "YhdistaDOSasiakaskortisto", OsoitinPalautetaan, [&] {
        forms::setMousePointer(forms::vbHourglass);
        lueTietueet(polku, [](const QStringList& rivit) {
            QList<std::pair<QString, vb::Variant>> arvot;
            for (int i = 0; i < Nimirivit.size(); ++i)
                arvot.append({Nimirivit[i], vb::Variant(vb::RTrim(rivit[i]))});
            const QString& kuudes = rivit[5];
            arvot.append({QStringLiteral("Numero"), vb::Variant(kuudes.left(NumeronPituus))});
            arvot.append({QStringLiteral("Maksuehto"), vb::Variant(kuudes.mid(NumeronPituus, EhdonPituus))});
            arvot.append({QStringLiteral("Alennus"),
                          vb::Variant(vb::Val(kuudes.mid(NumeronPituus + EhdonPituus, AlennuksenPituus)))});
            if (rivit.size() == 12) {
                for (int i = 0; i < Lisarivit.size(); ++i)
                    arvot.append({Lisarivit[i], vb::Variant(vb::RTrim(rivit[6 + i]))});
            }
            return arvot;
        });
        forms::setMousePointer(forms::vbDefault);
    });
}

void YhdistaDOStuotekortisto(const QString& polku)
{
    kasitellen(
        [&] {
            frmTkKentatDOSista& kartta = forms::get<frmTkKentatDOSista>();
            // The close box cancels as "&Peruuta" does.
            Peruttu = -1;
            kartta.Show(forms::vbModal);
            if (Peruttu)
                return;
            forms::setMousePointer(forms::vbHourglass);
            struct Sijainti {
                int rivi, alkaen, merkkia;
            };
            QList<Sijainti> sijainnit;
            QStringList nimet;
            const jet::Fields kentat = KortistoRs.Fields();
            const int kenttia = kentat.Count();
            for (int i = 0; i < kenttia; ++i) {
                const auto arvo = [](forms::TextBox* laatikko) { return static_cast<int>(vb::Val(laatikko->text())); };
                sijainnit.append({arvo(kartta.txtDOSkentta(i)), arvo(kartta.txtAlkaen(i)), arvo(kartta.txtMerkkia(i))});
                nimet << kentat.Item(i).Name();
            }
            lueTietueet(polku, [&](const QStringList& rivit) {
                QList<std::pair<QString, vb::Variant>> arvot;
                for (int i = 0; i < kenttia; ++i) {
                    const Sijainti& s = sijainnit[i];
                    if (s.rivi == 0)
                        continue;
                    // A line past the record's end is never filled.
                    const QString rivi =
                        s.rivi > 0 && s.rivi <= rivit.size() ? rivit[s.rivi - 1] : kiintea(QString());
                    const QString lahde = s.alkaen != 0 && s.merkkia != 0 ? vb::Mid(rivi, s.alkaen, s.merkkia) : rivi;
                    // The kinds go by the column's place in Tuotteet.
                    const bool teksti = i <= 4 || i == 10 || i == 17 || i == 18 || i >= 22;
                    if (teksti)
                        arvot.append({nimet[i], vb::Variant(vb::RTrim(lahde))});
                    else if (i != 9 || !vb::Trim(lahde).isEmpty())
                        arvot.append({nimet[i], vb::Variant(yleisVal(lahde))});
                }
                return arvot;
            });
            forms::Unload(&kartta);
            forms::setMousePointer(forms::vbDefault);
        },
        [] {
            if (forms::Form* kartta = forms::findForm(QStringLiteral("frmTkKentatDOSista")))
                nielaise("the error below is what the user is told", [&] { forms::Unload(kartta); });
            raportoi(0, KoTiedosto, "YhdistaDOStuotekortisto", OsoitinPalautetaan);
        });
}

void TallennaDOSkortistoksiNyt(const QString& lahde)
{
    vb::TextFile tiedosto;
    jet::Recordset klooni;
    kasitellen(
        [&] {
            forms::CommonDialog& d =
                kortistoDialogi(QStringLiteral("Tallenna DOS-kortistoksi (Kolvek 6-tietoinen)"),
                                forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly,
                                QStringLiteral("DOS-") + KortistoSana + QStringLiteral("kortisto (*.kto)|*.kto||"),
                                QStringLiteral("kto"));
            const QString polku = valittuTiedosto(d, true);
            if (polku.isEmpty())
                return;
            forms::setMousePointer(forms::vbHourglass);
            tiedosto.open(polku, vb::TextFile::Output, vb::CodePage::Oem850);
            klooni = lahteenKlooni(lahde);
            klooni.MoveFirst();
            QStringList eiMahdu;
            for (; !klooni.Eof(); klooni.MoveNext()) {
                for (const QString& kentta : Nimirivit)
                    tiedosto.printLine(kiinteaKirjoitettu(tekstina(klooni(kentta).Value())));
                bool mahtuu = true;
                tiedosto.printLine(kiinteaKirjoitettu(rivi6(klooni, mahtuu)));
                if (!mahtuu)
                    eiMahdu << tekstina(klooni(QStringLiteral("Numero")).Value()) + u' '
                                   + tekstina(klooni(QStringLiteral("Nimi")).Value());
            }
            tiedosto.close();
            klooni.Close();
            forms::setMousePointer(forms::vbDefault);
            if (!eiMahdu.isEmpty())
                forms::MsgBox(nimetytKortit(eiMahdu), forms::vbExclamation);
        },
        [&] {
            nielaise("the error below is what the user is told", [&] { tiedosto.close(); });
            if (klooni)
                nielaise("the error below is what the user is told", [&] { klooni.Close(); });
            raportoi(0, KoTiedosto, "TallennaDOSkortistoksi", OsoitinPalautetaan);
        });
}

} // namespace kolvek
