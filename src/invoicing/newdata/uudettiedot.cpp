#include "invoicing/newdata/uudettiedot.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/newdata/frmMaaritaAsiakkaanTallentuminen.h"
#include "invoicing/newdata/frmTallTuot.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/totals/viite.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/text.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/counters/tilasto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

const char* const Moduuli = "LsTiedosto";
const char* const Osoitesarakkeet[] = {"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin"};

QString teksti(const vb::Variant& arvo)
{
    return arvo.isNull() ? QString() : arvo.toString();
}

QString osoite(const Otsikkotiedot& tiedot, int rivi)
{
    return rivi < tiedot.size() && tiedot.at(rivi).size() > 1 ? teksti(tiedot.at(rivi).at(1)) : QString();
}

// A new customer card with the next free number, taken in the transaction
// that writes the card so that two workstations never share it. Without
// `numero` the next free one is used; the number given is returned.
QString lisaaAsiakas(const QList<vb::Variant>& osoitteet, const QString& numero)
{
    jet::Database kanta = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
    jet::Transaction tapahtuma(kanta);
    const QString uusi =
        numero.isEmpty() ? VapaaNumero(kanta.Name(), QStringLiteral("Asiakkaat"), QStringLiteral("Numero")) : numero;
    kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Lisänimi, Osoite, Paikka, Puhelin, Numero) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  osoitteet + QList<vb::Variant>{vb::Variant(uusi)});
    tapahtuma.Commit();
    return uusi;
}

bool onTuote(jet::Database& kanta, const vb::Variant& numero)
{
    jet::Recordset loytyi = kanta.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Tuotteet WHERE Tuotenumero = ?"),
                                                {numero}, jet::dbOpenSnapshot);
    return loytyi(0).Value().toDoubleOr(0) > 0;
}

void uudistaAsiakaslista()
{
    if (!forms::findForm(QStringLiteral("frmAsiakas")))
        return;
    frmAsiakas& asiakkaat = forms::get<frmAsiakas>();
    asiakkaat.datAsiakas->Refresh();
    se_LueGridLeveydet(asiakkaat, asiakkaat.leveystiedosto());
}

// The five address values of the document trimmed, Null when empty.
QList<vb::Variant> tyhjatNulleiksi(const Otsikkotiedot& tiedot)
{
    QList<vb::Variant> arvot;
    for (int i = 0; i < 5; ++i)
        arvot.append(TyhjaNulliksi(osoite(tiedot, i)));
    return arvot;
}

// The values not blank once trimmed, as typed.
QList<vb::Variant> kirjoitetut(const Otsikkotiedot& tiedot)
{
    QList<vb::Variant> arvot;
    for (int i = 0; i < 5; ++i) {
        const QString arvo = osoite(tiedot, i);
        arvot.append(vb::Trim(arvo).isEmpty() ? vb::Variant::Null() : vb::Variant(arvo));
    }
    return arvot;
}

void tallennaUusi(const Otsikkotiedot& tiedot, forms::TextBox& numero, const QString& numeroTaynna)
{
    const QString nimi = vb::Trim(osoite(tiedot, 0));
    if (!vb::Trim(numero.text()).isEmpty()) {
        if (!numeroTaynna.isEmpty())
            forms::MsgBox(numeroTaynna);
        return;
    }
    if (nimi.isEmpty()) {
        forms::MsgBox(QStringLiteral("Syötä ainakin asiakkaan nimi."));
        return;
    }
    if (forms::MsgBox(QStringLiteral("Lisätäänkö asiakas ") + nimi + QStringLiteral(" kortistoon?"),
                      forms::vbYesNo | forms::vbInformation | forms::vbDefaultButton1, QStringLiteral("Uusi asiakas"))
        != forms::vbYes)
        return;
    numero.setText(lisaaAsiakas(kirjoitetut(tiedot), QString()));
    uudistaAsiakaslista();
}

// The offer's questions and writes, once there is a customer to offer.
void ehdota(frmLasku& lasku, const QString& numero)
{
    const int kysymys = forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton1;
    if (numero.isEmpty()) {
        if (forms::MsgBox(QStringLiteral("Tallennanko asiakkaan kortistoon?"), kysymys,
                          QStringLiteral("Asiakasnumeroa ei ole"))
            != forms::vbYes)
            return;
        lasku.txtAsno->setText(lisaaAsiakas(tyhjatNulleiksi(LaskOsTiedot), QString()));
        uudistaAsiakaslista();
        return;
    }
    jet::Database kanta = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
    jet::Recordset kortti = kanta.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ")
                                                    + jet::sql::quoteText(numero),
                                                jet::dbOpenDynaset);
    if (kortti.Eof()) {
        kortti.Close();
        if (forms::MsgBox(QStringLiteral("Tallennanko asiakkaan kortistoon?"), kysymys,
                          QStringLiteral("Asiakasta ei ole kortistossa"))
            != forms::vbYes)
            return;
        lisaaAsiakas(tyhjatNulleiksi(LaskOsTiedot), lasku.txtAsno->text());
        uudistaAsiakaslista();
        return;
    }
    bool muuttunut = false;
    for (int i = 0; i < 5; ++i)
        muuttunut = muuttunut
                    || osoite(LaskOsTiedot, i) != teksti(kortti(QString::fromUtf8(Osoitesarakkeet[i])).Value());
    if (!muuttunut)
        return;
    if (forms::MsgBox(QStringLiteral("Tallennanko asiakkaan muuttuneet tiedot kortistoon?"), kysymys,
                      QStringLiteral("Asiakkaan tiedot muuttuneet"))
        != forms::vbYes)
        return;
    const QList<vb::Variant> arvot = tyhjatNulleiksi(LaskOsTiedot);
    kortti.Edit();
    for (int i = 0; i < 5; ++i)
        kortti(QString::fromUtf8(Osoitesarakkeet[i])) = arvot.at(i);
    kortti.Update();
    kortti.Close();
    uudistaAsiakaslista();
}

// Another workstation holds a card file past the wait: the document stands
// without what it would have added there, and the user is told so in the
// lock's own words. Nothing of the card file's write went in.
void kerroLukosta(const QString& jaiTekematta, const QString& otsikko)
{
    const int osoitin = forms::mousePointer();
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(vb::Err().Description + QStringLiteral("\n\n") + jaiTekematta, forms::vbExclamation, otsikko);
    forms::setMousePointer(osoitin);
}

} // namespace

bool fe_AsiakkaanTallennusEhdotetaan()
{
    return fe_LueIniHiljaa(YritysKansio + QStringLiteral("astall.oma"), QString(), QStringLiteral("chkEhdotetaan"))
           == QLatin1String("1");
}

void EhdotaAsiakkaanTallentamistaNyt()
{
    frmLasku& lasku = forms::get<frmLasku>();
    const QString numero = vb::Trim(lasku.txtAsno->text());
    // Whether there is a customer to offer.
    const auto ehdotetaan = [&] {
        if (!fe_AsiakkaanTallennusEhdotetaan())
            return false;
        bool tyhja = numero.isEmpty();
        for (int i = 0; i < 5; ++i)
            tyhja = tyhja && osoite(LaskOsTiedot, i).isEmpty();
        return !tyhja;
    };
    const auto kerro = [] {
        kerroLukosta(QStringLiteral("Asiakastietoja ei tallennettu asiakaskortistoon."),
                     QStringLiteral("Asiakastietojen tallentuminen"));
    };
    // Read once before the pick list is: a card file another workstation
    // holds past the wait leaves the list as it is, to be read at its next
    // use. Any other failure the list's own read meets again and tells.
    const bool pidetty = kasitellen(
        [] {
            jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")))
                .OpenRecordset(QStringLiteral("SELECT TOP 1 Numero FROM Asiakkaat"), jet::dbOpenSnapshot)
                .Close();
            return false;
        },
        [] { return fe_LukittuMuualla(vb::Err().Number); });
    if (pidetty) {
        if (ehdotetaan())
            kerro();
        return;
    }
    UudistaAsiakkaatIkkuna();
    if (!ehdotetaan())
        return;
    kasitellen([&] { ehdota(lasku, numero); }, [&] {
        // The offer's own errors are the caller's; another workstation's
        // lock is not, and the document goes on without the card, as after
        // a No.
        if (!fe_LukittuMuualla(vb::Err().Number))
            throw;
        kerro();
    });
}

void PainettuVieKortistoon()
{
    if (VarmistaGriditiedot.taytetty())
        VarmistaGriditiedot();
    TallennaUusiAsiakas();
    MuodostaViitenumero();
}

void TallennaUusiAsiakas()
{
    suojattu(0, Moduuli, "TallennaUusiAsiakas", OsoitinPalautetaan,
             [] { tallennaUusi(LaskOsTiedot, *forms::get<frmLasku>().txtAsno, QString()); });
}

void TallennaUusiToimAsiakas()
{
    suojattu(0, Moduuli, "TallennaUusiToimAsiakas", OsoitinPalautetaan, [] {
        tallennaUusi(ToimOsTiedot, *forms::get<frmLasku>().txtToimAsno,
                     QStringLiteral("Jätä asiakasnumero tyhjäksi: ohjelma muodostaa sen."));
    });
}

void TallennaUudetTuotteetNyt(const std::optional<QString>& silmukassa)
{
    kasitellen(
        [&] {
            if (fe_LueIniAjossa(YritysKansio + QStringLiteral("talltuot.oma"), QStringLiteral("chkTallenna"))
                == QLatin1String("0"))
                return;
            jet::Database tyokanta = forms::get<frmLasku>().datTuoterivit->Database();
            if (tyokanta.isNothing())
                tyokanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
            jet::Recordset rivit = tyokanta.OpenRecordset(
                QStringLiteral("SELECT Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, [a-hinta], [alv %] FROM Tuoterivit"),
                jet::dbOpenSnapshot);
            if (rivit.Eof())
                return;
            // Looked for before the write lock: a register that has every
            // product of the rows is not held at all.
            jet::Database kanta = jet::OpenDatabase(Perustieto(QStringLiteral("TUOTTEET")));
            QList<QList<vb::Variant>> uudet;
            for (; !rivit.Eof(); rivit.MoveNext()) {
                const vb::Variant numero = rivit(QStringLiteral("Tuotenumero")).Value();
                if (numero.isNull() || onTuote(kanta, numero))
                    continue;
                uudet.append({numero, rivit(QStringLiteral("Tuoteryhmä")).Value(),
                              rivit(QStringLiteral("Nimike")).Value(), rivit(QStringLiteral("Yksikkö")).Value(),
                              rivit(QStringLiteral("a-hinta")).Value(), rivit(QStringLiteral("alv %")).Value()});
            }
            if (uudet.isEmpty())
                return;
            // Every unknown product or none; a register without any product
            // takes them as well. Looked for again under the lock: a row
            // may repeat a product, another program may have added it.
            jet::Transaction tapahtuma(kanta);
            for (const QList<vb::Variant>& uusi : std::as_const(uudet)) {
                if (onTuote(kanta, uusi.first()))
                    continue;
                kanta.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, "
                                             "Myyntihinta, ALVkoodi) VALUES (?, ?, ?, ?, ?, ?)"),
                              uusi);
            }
            tapahtuma.Commit();
            if (EraAjoKaynnissa == -1 || silmukassa)
                return;
            UudistaTuotelistaPaikallaan();
        },
        [] {
            // The document is saved already: another workstation's lock
            // leaves it without its new products, told.
            if (fe_LukittuMuualla(vb::Err().Number))
                kerroLukosta(QStringLiteral("Uusia tuotteita ei lisätty tuotekortistoon."),
                             QStringLiteral("Uusien tuotteiden tallentuminen"));
            else
                raportoi(0, Moduuli, "TallennaUudetTuotteet", OsoitinPalautetaan);
        });
}

namespace {

// A pick list read again on its card file, its current card (found by the
// key column, Null allowed) and its first shown row kept.
void uudistaPaikallaan(Poimintalista& lista, const QString& kortisto, const QString& taulu, const QString& avain)
{
    jet::Recordset ennen = lista.lista().Recordset();
    vb::Variant arvo = vb::Variant::Null();
    if (!ennen.isNothing() && !ennen.Eof() && !ennen.Bof())
        arvo = ennen(avain).Value();
    const int ylin = lista.gridi().topRow();
    AvaaPoimintalista(lista.lista(), lista.gridi(), Perustieto(kortisto), taulu);
    jet::Recordset rs = lista.lista().Recordset();
    rs.FindFirst(arvo.isNull() ? QStringLiteral("ISNULL([") + avain + QStringLiteral("])")
                               : avain + QStringLiteral(" = ") + jet::sql::quoteText(arvo.toString()));
    lista.gridi().setTopRow(ylin);
    se_LueGridLeveydet(lista, lista.leveystiedosto());
}

} // namespace

void UudistaTuotelistaPaikallaan()
{
    if (!forms::findForm(QStringLiteral("frmTuote")))
        return;
    uudistaPaikallaan(forms::get<frmTuote>(), QStringLiteral("TUOTTEET"), QStringLiteral("Tuotteet"),
                      QStringLiteral("Tuotenumero"));
}

void UudistaAsiakaslistaPaikallaan()
{
    if (!forms::findForm(QStringLiteral("frmAsiakas")))
        return;
    uudistaPaikallaan(forms::get<frmAsiakas>(), QStringLiteral("ASIAKKAAT"), QStringLiteral("Asiakkaat"),
                      QStringLiteral("Numero"));
}

void se_KytkeUudetTiedot()
{
    EhdotaAsiakkaanTallentamista.aseta(EhdotaAsiakkaanTallentamistaNyt);
    TallennaUudetTuotteet.aseta(TallennaUudetTuotteetNyt);
    UudistaTuotelista.aseta(UudistaTuotelistaPaikallaan);
    UudistaAsiakaslista.aseta(UudistaAsiakaslistaPaikallaan);
    NaytaTallTuot.aseta([] { forms::get<frmTallTuot>().Show(forms::vbModal); });
    NaytaMaaritaAsiakkaanTallentuminen.aseta(
        [] { forms::get<frmMaaritaAsiakkaanTallentuminen>().Show(forms::vbModal); });
}

} // namespace kolvek
