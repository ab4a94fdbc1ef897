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
#include "registers/filtered/frmRajattu.h"
#include "registers/modes/kortistotila.h"
#include "registers/rowview/rivitoiminnot.h"
#include "registers/transfer/frmTkKentatDOSista.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"

#include <QHash>

#include <functional>
#include <optional>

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

// Rows added under one write lock.
constexpr int EranKoko = 500;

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

// Reads the file's records, each line from OEM and fixed at 255 characters,
// and adds a row of KortistoRs for each, filled by `tayta`, then hands it
// to the row view's new-row check. A file ending inside a record raises 62
// there: the records before it stay added.
//
// The rows are written in batches under one write lock, not each waiting
// for the disk; an error commits the rows before it. The check's question
// is never asked under the lock: before a row whose key another row holds
// the batch is committed and the check runs on its own.
void lueTietueet(const QString& polku, const std::function<void(const QStringList&)>& tayta)
{
    const int riveja = fe_DOSrivejaTietueessa(polku);
    vb::TextFile tiedosto(polku, vb::TextFile::Input, vb::CodePage::Oem850);
    jet::Database db = KortistoRs.Parent();
    const QString kentta = avainkentta();
    std::optional<jet::Transaction> era;
    int erassa = 0;
    const auto vahvista = [&] {
        if (era)
            era->Commit();
        era.reset();
        erassa = 0;
    };
    QStringList rivit;
    siivoten(
        [&] {
            while (!tiedosto.atEnd()) {
                rivit.clear();
                for (int i = 0; i < riveja; ++i)
                    rivit << kiintea(tiedosto.lineInput());
                if (!era)
                    era.emplace(db);
                KortistoRs.AddNew();
                QHash<QString, vb::Variant> arvot;
                siivoten(
                    [&] {
                        tayta(rivit);
                        for (const QString& k : {kentta, QStringLiteral("ALVkoodi"), QStringLiteral("Yksikkö")}) {
                            if (!k.isEmpty() && (k == kentta || KortistoTila == QLatin1String("tuote")))
                                arvot.insert(k, KortistoRs(k).Value());
                        }
                        KortistoRs.Update();
                    },
                    [] { nielaise("the failure itself is reported by the caller", [] { KortistoRs.CancelUpdate(); }); });
                const bool toinen = toinenSamallaAvaimella(db, kentta, arvot.value(kentta));
                if (++erassa >= EranKoko || toinen)
                    vahvista();
                if (tarkistettavaa(kentta, arvot, toinen))
                    TarkistaUusiRivi();
            }
            vahvista();
        },
        [&] { nielaise("the error that ended the merge is reported by the caller", vahvista); });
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
            for (int i = 0; i < Nimirivit.size(); ++i)
                KortistoRs(Nimirivit[i]) = vb::Variant(vb::RTrim(rivit[i]));
            const QString& kuudes = rivit[5];
            KortistoRs(QStringLiteral("Numero")) = vb::Variant(kuudes.left(NumeronPituus));
            KortistoRs(QStringLiteral("Maksuehto")) = vb::Variant(kuudes.mid(NumeronPituus, EhdonPituus));
            KortistoRs(QStringLiteral("Alennus")) =
                vb::Variant(vb::Val(kuudes.mid(NumeronPituus + EhdonPituus, AlennuksenPituus)));
            if (rivit.size() == 12) {
                for (int i = 0; i < Lisarivit.size(); ++i)
                    KortistoRs(Lisarivit[i]) = vb::Variant(vb::RTrim(rivit[6 + i]));
            }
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
            const int kenttia = KortistoRs.Fields().Count();
            for (int i = 0; i < kenttia; ++i) {
                const auto arvo = [](forms::TextBox* laatikko) { return static_cast<int>(vb::Val(laatikko->text())); };
                sijainnit.append({arvo(kartta.txtDOSkentta(i)), arvo(kartta.txtAlkaen(i)), arvo(kartta.txtMerkkia(i))});
            }
            lueTietueet(polku, [&](const QStringList& rivit) {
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
                        KortistoRs(i) = vb::Variant(vb::RTrim(lahde));
                    else if (i != 9 || !vb::Trim(lahde).isEmpty())
                        KortistoRs(i) = vb::Variant(yleisVal(lahde));
                }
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
