#include "shell/companies/korjaustyokalut.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/inplace.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/errors.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shared/system/tiedostot.h"
#include "shared/system/tyolukko.h"
#include "shell/companies/frmKorjataanTunnisteita.h"
#include "shell/companies/frmYritykset.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <optional>

namespace kolvek {

namespace {

const char* const Moduuli = "frmYritykset";
const QString Laskutustietokannat = QStringLiteral("Laskutustietokannat (*.zeb)|*.zeb||");
const QString Tietokannat = QStringLiteral("Tietokannat (*.zeb;*.zoc;*.zup)|*.zeb;*.zoc;*.zup|Kaikki tiedostot (*.*)|*.*||");
const QString VainTietokannat = QStringLiteral("Tietokannat (*.zeb;*.zoc;*.zup)|*.zeb;*.zoc;*.zup");
const QString Tiivistysotsikko = QStringLiteral("Anna korjattavan/tiivistettävän tietokannan nimi");
constexpr long KysymysLiput = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
constexpr int Peruutettu = 32755;
constexpr int EiAukea = 3051;

forms::CommonDialog& dialogi()
{
    return *forms::get<frmYritykset>().CommonDialog1;
}

// The database question of the tools: the program's own folder (the
// executable's, not OhjelmaKansio, which holds a chosen company root while
// the list is open). No value when the user cancelled.
std::optional<QString> kysyTietokanta(const QString& otsikko, const QString& suodatin)
{
    forms::CommonDialog& d = dialogi();
    d.CancelError = true;
    d.DialogTitle = otsikko;
    d.Filter = suodatin;
    d.FilterIndex = 1;
    d.InitDir = vb::withSlash(vb::appPath());
    d.FileName.clear();
    d.DefaultExt = QStringLiteral("zeb");
    d.Flags = KysymysLiput;
    if (sietaen({Peruutettu}, [&] { d.ShowOpen(); }) != 0)
        return std::nullopt;
    return d.FileName;
}

// The tools' common steps: the question, then the work under the hourglass.
template <typename F>
void valitullaTietokannalla(const QString& otsikko, const QString& suodatin, F&& tyo)
{
    const std::optional<QString> tietokanta = kysyTietokanta(otsikko, suodatin);
    if (!tietokanta)
        return;
    forms::setMousePointer(forms::vbHourglass);
    tyo(*tietokanta);
    forms::setMousePointer(forms::vbDefault);
}

QString tekstina(const vb::Variant& v)
{
    return v.isNull() ? QString() : vb::CStr(v);
}

// The failure of the date tools (and of the repair without a menu item).
void paivamaaratyokalunVirhe()
{
    if (vb::Err().Number == EiAukea) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Virhe:") + vb::Err().Description
                          + QStringLiteral("\n* Käynnistä tietokone uudestaan\n* Aja Scandisk "
                                           "(käynnistä/suorita/Avaa:Scandisk)\n* Kokeile sitten uudestaan"),
                      forms::vbExclamation, QStringLiteral("VIRHE:Couldn't open file (Virhe 3051)"));
        return;
    }
    raportoi(29, Moduuli, "mnuTiedostoKorjaa_Click", OsoitinPalautetaan);
}

// One date tool: the rows of the table whose date column is no date, three
// lines each into the log of OhjelmaKansio, then the log in Notepad.
// `rivit` gives a finding's two lines, or nothing for a value passed over.
void etsiPaivamaaravirheet(const QString& otsikko, const QString& taulu, const QString& avain, const QString& sarake,
                           const QString& loki,
                           const std::function<std::optional<QStringList>(const QString&, const vb::Variant&)>& rivit)
{
    kasitellen(
        [&] {
            valitullaTietokannalla(otsikko, Laskutustietokannat.chopped(2), [&](const QString& tietokanta) {
                jet::Database db = jet::OpenDatabase(tietokanta, false, true);
                jet::Recordset rs = db.OpenRecordset(
                    QStringLiteral("SELECT [%1], [%2] FROM [%3]").arg(avain, sarake, taulu), jet::dbOpenForwardOnly);
                if (rs.Eof()) {
                    rs.Close();
                    return;
                }
                QStringList kirjoitettavat;
                while (!rs.Eof()) {
                    if (const std::optional<QStringList> r = rivit(tekstina(rs(0).Value()), rs(1).Value())) {
                        kirjoitettavat << *r;
                        kirjoitettavat << QString(31, u'-');
                    }
                    rs.MoveNext();
                }
                rs.Close();
                db.Close();
                const QString polku = OhjelmaKansio + loki;
                vb::writeOwnLines(polku, kirjoitettavat);
                se_AvaaMuistiossa(polku);
            });
        },
        [] { paivamaaratyokalunVirhe(); });
}

} // namespace

void se_TiivistaPaikallaan(const QString& tietokanta)
{
    const QString tiedosto = vb::resolvePath(tietokanta);
    // Replacing what this program has open would leave its handles on the
    // old content.
    if (jet::IsDatabaseOpen(tiedosto))
        jet::sql::raiseJet(3045, {tietokanta});
    if (vb::isReadOnly(tiedosto))
        vb::raise(75);
    // The work file is one program's at a time, under a name of its own: an
    // earlier run's copy, left for a look, goes now; whatever stands at the
    // old fixed name stays as it is.
    const QString lukonNimi = OhjelmaKansio + QStringLiteral("~korjapu.tmp");
    const std::unique_ptr<vb::LockFile> tyolukko = fe_VaraaTyotiedosto(lukonNimi);
    if (!tyolukko)
        jet::sql::raiseJet(3045, {lukonNimi});
    vb::removeLeftWorkFiles(OhjelmaKansio + QStringLiteral("korjapu"));
    const QString apu = vb::ownWorkFileName(OhjelmaKansio + QStringLiteral("korjapu"));
    // Held exclusively from the copy to its write-back; a program that holds
    // the file now makes this fail (3356) with the file untouched.
    jet::Database lukko = jet::OpenDatabase(tiedosto, true);
    const QList<QPair<QString, qint64>> maarat = fe_TaulujenRivimaarat(lukko);
    jet::CompactInto(lukko, apu);
    {
        jet::Database kopio = jet::OpenDatabase(apu, false, true);
        const QList<QPair<QString, qint64>> uudet = fe_TaulujenRivimaarat(kopio);
        kopio.Close();
        if (uudet != maarat)
            jet::sql::raiseJet(3049, {apu});
    }
    jet::ReplaceContent(lukko, apu);
    lukko.Close();
}

void TiivistaTietokantaPaikallaanNyt()
{
    suojattu(31, Moduuli, "mnuTiedostoTiivista_Click", OsoitinPalautetaan, [] {
        valitullaTietokannalla(Tiivistysotsikko, Tietokannat, se_TiivistaPaikallaan);
    });
}

void PoistaTrividbNyt()
{
    const QString tiedosto = TilapaisKansio + QStringLiteral("trividb.tmp");
    if (!fe_OnkoTiedosto(tiedosto)) {
        forms::MsgBox(QStringLiteral("Tiedostoa ") + tiedosto + QStringLiteral(" ei ollut levyllä"),
                      forms::vbInformation, QStringLiteral("Poisto ei tarpeen"));
        return;
    }
    if (forms::MsgBox(QStringLiteral("Poistetaanko tiedosto ") + tiedosto, forms::vbYesNo | forms::vbQuestion)
        != forms::vbYes)
        return;
    if (!QFile::remove(tiedosto)) {
        forms::MsgBox(QStringLiteral("Tiedostoa ") + tiedosto + QStringLiteral(" ei voitu poistaa."),
                      forms::vbExclamation, QStringLiteral("Poisto ei onnistunut"));
        return;
    }
    forms::MsgBox(QStringLiteral("Poistettu ") + tiedosto, forms::vbInformation, QStringLiteral("Poisto onnistui"));
}

void KaynnistaLevyntarkistusNyt()
{
    // Neither checker exists on this system; starting something else in
    // their place would only look like a check.
    forms::MsgBox(QStringLiteral("Levyn tarkistusohjelmaa (Scandisk tai Chkdsk) ei ole tässä järjestelmässä."),
                  forms::vbInformation, QStringLiteral("Käynnistä Scandisk"));
}

void TaydennaLaskuntunnisteetValitustaNyt(const std::function<void(const QString&)>& taydenna)
{
    suojattu(4088, Moduuli, "mnuTaydennaLaskuntunnisteet_Click", OsoitinPalautetaan, [&] {
        valitullaTietokannalla(QStringLiteral("Täydennä laskuntunnisteet"), Laskutustietokannat, taydenna);
    });
}

void KorjaaTunnisteetValitustaNyt(const Tunnistekorjaus& korjaa)
{
    suojattu(4088, Moduuli, "mnuTiedostoKorjaaTunnisteet_Click", OsoitinPalautetaan, [&] {
        valitullaTietokannalla(QStringLiteral("Korjaa tunnisteet"), Laskutustietokannat, [&](const QString& tietokanta) {
            frmKorjataanTunnisteita& ikkuna = forms::get<frmKorjataanTunnisteita>();
            ikkuna.Show(forms::vbModeless);
            forms::DoEvents();
            // The window goes also when the run fails.
            siivoten([&] {
                korjaa(tietokanta, [&ikkuna](qint64 rivit) {
                    ikkuna.lblLaskuri->setCaption(QString::number(rivit));
                    ikkuna.lblLaskuri->repaint();
                });
            }, [&] { forms::Unload(ikkuna); });
            forms::Unload(ikkuna);
        });
    });
}

std::optional<QStringList> fe_PuuttuvatReskontrasta(const QString& tietokanta)
{
    jet::Database db = jet::OpenDatabase(tietokanta, false, true);
    jet::Recordset tunnisteet = db.OpenRecordset(
        QStringLiteral("SELECT Laskuntunniste FROM Tuoterivit GROUP BY Laskuntunniste"), jet::dbOpenSnapshot);
    if (tunnisteet.Eof())
        return std::nullopt;
    // The ledger's identifiers read once: a search per identifier reads the
    // whole table each time where it has no index.
    QSet<QString> reskontrassa;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM Reskontra"), jet::dbOpenForwardOnly);
    while (!rs.Eof()) {
        const vb::Variant v = rs(0).Value();
        if (!v.isNull())
            reskontrassa.insert(vb::CStr(v));
        rs.MoveNext();
    }
    rs.Close();
    QStringList puuttuvat;
    while (!tunnisteet.Eof()) {
        const QString tunniste = tekstina(tunnisteet(0).Value());
        if (!reskontrassa.contains(tunniste))
            puuttuvat << tunniste;
        tunnisteet.MoveNext();
    }
    tunnisteet.Close();
    db.Close();
    return puuttuvat;
}

void se_VertaaPaperille(const QString& tietokanta)
{
    const std::optional<QStringList> puuttuvat = fe_PuuttuvatReskontrasta(tietokanta);
    // A blank page told nothing: without differences the user is told so,
    // and no job is started.
    if (!puuttuvat || puuttuvat->isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Eroja ei löytynyt: jokaisen tuoterivin laskuntunniste on myös reskontrassa."),
                      forms::vbInformation, QStringLiteral("Vertaa reskontra ja laskurivit"));
        return;
    }
    if (!fe_AloitaTulostus())
        return;
    printer::PrinterObject& p = printer::Printer();
    p.setScaleMode(printer::vbCentimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    for (const QString& tunniste : *puuttuvat) {
        p.Print(QStringLiteral("Puuttuu reskontrasta laskuntunniste ") + tunniste);
        p.Print();
    }
    p.EndDoc();
}

void VertaaReskontraJaTuoterivitNyt()
{
    suojattu(29, Moduuli, "mnuVertaa_Click", OsoitinPalautetaan, [] {
        valitullaTietokannalla(QStringLiteral("Vertaa reskontra ja laskurivit"), Laskutustietokannat,
                               se_VertaaPaperille);
    });
}

void se_AsnotReskontranMukaisiksi(const QString& tietokanta)
{
    jet::Database db = jet::OpenDatabase(tietokanta);
    // One transaction: a commit per statement is slow, and a failure leaves
    // the file as it was for a second run.
    jet::Transaction tx(db);
    // The ledger's pairs read first: the updates write the other tables only.
    QList<QPair<QString, QString>> parit;
    QHash<QString, QStringList> reskontranAsiakkaat;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste, Asiakasnumero FROM Reskontra"),
                                         jet::dbOpenForwardOnly);
    while (!rs.Eof()) {
        const QPair<QString, QString> pari{tekstina(rs(0).Value()), tekstina(rs(1).Value())};
        // A pair just run again changes nothing.
        if (parit.isEmpty() || parit.last() != pari) {
            parit << pari;
            reskontranAsiakkaat[pari.first] << pari.second;
        }
        rs.MoveNext();
    }
    rs.Close();
    static const char* const taulut[] = {"Tuoterivit", "ALV-erittely", "Laskuotsikot"};
    for (const char* t : taulut) {
        const QString taulu = QString::fromLatin1(t);
        // A document whose every number is the very text of each of its
        // ledger rows' numbers takes no update: "<>" is false on equal texts
        // in any collation. Only the others are updated row by row.
        QSet<QString> muutettavat;
        jet::Recordset rivit = db.OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste, Asiakasnumero FROM [%1]").arg(taulu), jet::dbOpenForwardOnly);
        while (!rivit.Eof()) {
            const vb::Variant tunniste = rivit(0).Value();
            const vb::Variant asiakas = rivit(1).Value();
            if (!tunniste.isNull() && !asiakas.isNull()) {
                const auto loytyi = reskontranAsiakkaat.constFind(vb::CStr(tunniste));
                if (loytyi != reskontranAsiakkaat.cend()) {
                    const QString oma = vb::CStr(asiakas);
                    for (const QString& a : *loytyi) {
                        if (a != oma) {
                            muutettavat.insert(loytyi.key());
                            break;
                        }
                    }
                }
            }
            rivit.MoveNext();
        }
        rivit.Close();
        const QString lause =
            QStringLiteral("UPDATE [%1] SET Asiakasnumero = ? WHERE Asiakasnumero <> ? AND Laskuntunniste = ?").arg(taulu);
        for (const auto& [tunniste, asiakas] : parit) {
            if (muutettavat.contains(tunniste))
                db.Execute(lause, {vb::Variant(asiakas), vb::Variant(asiakas), vb::Variant(tunniste)});
        }
    }
    tx.Commit();
    db.Close();
}

void AsnotReskontranMukaisiksiNyt()
{
    kasitellen(
        [] {
            valitullaTietokannalla(QStringLiteral("Asiakasnumerot reskontran mukaisiksi"), Laskutustietokannat,
                                   se_AsnotReskontranMukaisiksi);
        },
        [] {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(vb::Err().Description, forms::vbExclamation);
        });
}

void EtsiVirheellinenPaivamaaraNyt()
{
    etsiPaivamaaravirheet(QStringLiteral("Etsi virheellinen päivämäärä laskuotsikoista"),
                          QStringLiteral("Laskuotsikot"), QStringLiteral("Laskunnumero"), QStringLiteral("Päivämäärä"),
                          QStringLiteral("pvm.log"),
                          [](const QString& numero, const vb::Variant& pvm) -> std::optional<QStringList> {
                              if (vb::IsDate(pvm))
                                  return std::nullopt;
                              return QStringList{QStringLiteral("Laskunnumero ") + numero,
                                                 QStringLiteral("Päivämäärä ") + tekstina(pvm)};
                          });
}

void EtsiVirheellinenSuorituspaivaNyt()
{
    etsiPaivamaaravirheet(QStringLiteral("Etsi virheellinen suorituspäivä reskontrasta"), QStringLiteral("Reskontra"),
                          QStringLiteral("Reskontratunniste"), QStringLiteral("Viimeisin suorituspäivä"),
                          QStringLiteral("rspvm.log"),
                          [](const QString& tunniste, const vb::Variant& pvm) -> std::optional<QStringList> {
                              if (pvm.isNull() || vb::IsDate(pvm))
                                  return std::nullopt;
                              const QString arvo = vb::CStr(pvm);
                              return QStringList{
                                  QStringLiteral("Reskontratunniste ") + tunniste,
                                  arvo.isEmpty() ? QStringLiteral("Viimeisin suorituspäivä on tyhjä merkkijono (ei "
                                                                  "kuitenkaan null)")
                                                 : QStringLiteral("Viimeisin suorituspäivä ") + arvo};
                          });
}

void KorjaaValittuTietokanta()
{
    kasitellen(
        [] {
            valitullaTietokannalla(QStringLiteral("Korjaa tietokanta"), VainTietokannat, KorjaaTietokanta);
        },
        [] { paivamaaratyokalunVirhe(); });
}

void TiivistaUudeksiTiedostoksi()
{
    suojattu(31, Moduuli, "mnuTiedostoTiivista_Click", OsoitinPalautetaan, [] {
        const std::optional<QString> lahde = kysyTietokanta(Tiivistysotsikko, Tietokannat);
        if (!lahde)
            return;
        forms::CommonDialog& d = dialogi();
        d.DialogTitle = QStringLiteral("Minkänimiseksi korjattu/tiivistetty tietokanta talletetaan?");
        d.Filter = QStringLiteral("Kaikki tiedostot (*.*)|*.*||");
        d.InitDir = vb::folderPart(*lahde);
        d.DefaultExt = QFileInfo(*lahde).suffix();
        d.FileName.clear();
        d.Flags = KysymysLiput;
        if (sietaen({Peruutettu}, [&] { d.ShowSave(); }) != 0)
            return;
        forms::setMousePointer(forms::vbHourglass);
        // Read through a handle of its own: another program may go on with
        // the source meanwhile.
        jet::Database db = jet::OpenDatabase(*lahde, false, true);
        jet::CompactInto(db, d.FileName);
        db.Close();
        forms::setMousePointer(forms::vbDefault);
    });
}

} // namespace kolvek
