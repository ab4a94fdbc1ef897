#include "registers/transfer/csvtuonti.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "registers/rowview/rivitoiminnot.h"
#include "registers/transfer/frmYhdistaCSV.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"

namespace kolvek {

namespace {

const char* const Moduuli = "RsTiedosto";
const QString Rivinvaihto = QStringLiteral("\r\n");

// A column the import writes, with what it needs of the field.
struct TuotavaSarake {
    int indeksi;
    int tyyppi;
    int koko;
};

vb::Variant sarakkeenArvo(const TuotavaSarake& s, const QString& rivi, const CsvLiitos& l, QChar erotin)
{
    if (s.tyyppi != jet::dbText && s.tyyppi != jet::dbMemo)
        return vb::Variant(fe_yleisval(fe_CsvKenttaErottimella(rivi, l.kentta, erotin)));
    QString arvo = fe_CsvKenttaErottimella(rivi, l.kentta, erotin);
    const QString toinen = fe_CsvKenttaErottimella(rivi, l.kentta2, erotin);
    if (!toinen.isEmpty())
        arvo += u' ' + toinen;
    if (s.tyyppi == jet::dbText)
        arvo = arvo.left(s.koko);
    return vb::Variant(vb::Trim(arvo));
}

// The end of every import, however it ends: the flag down and the dialog
// gone.
struct TuonninLoppu {
    TuonninLoppu(const TuonninLoppu&) = delete;
    TuonninLoppu& operator=(const TuonninLoppu&) = delete;
    TuonninLoppu() { CsvTuontiKaynnissa = -1; }
    ~TuonninLoppu()
    {
        CsvTuontiKaynnissa = 0;
        nielaise("a dialog that will not unload is gone with the next import's", [] {
            if (forms::Form* f = forms::findForm(QStringLiteral("frmYhdistaCSV")))
                forms::Unload(f);
        });
    }
};

} // namespace

QChar fe_CsvErotin(const QString& valinta)
{
    if (valinta == QLatin1String("sarkain {tab}"))
        return QLatin1Char('\t');
    if (valinta == QLatin1String(","))
        return QLatin1Char(',');
    return QLatin1Char(';');
}

QString fe_CsvAsetustiedosto()
{
    if (KortistoTila == QLatin1String("asiakas"))
        return YritysKansio + QStringLiteral("csvasiak.oma");
    if (KortistoTila == QLatin1String("tuote"))
        return YritysKansio + QStringLiteral("csvtuote.oma");
    return YritysKansio + QStringLiteral("csvmuu.oma");
}

QString fe_CsvVinkki()
{
    return QStringLiteral("TIETOJEN SIIRTÄMINEN MUISTA OHJELMISTA:") + Rivinvaihto + Rivinvaihto
         + QStringLiteral("Muiden ohjelmien tuottamien tiedostojen lukeminen kortiston jatkeeksi onnistuu ")
         + QStringLiteral("tallentamalla muusta ohjelmasta csv-luetteloerotintiedosto, ")
         + QStringLiteral("jossa jokainen tietue on omalla rivillään ja tiedot on erotettu toisistaan ")
         + QStringLiteral("puolipisteellä (;) sekä tarvittaessa lainausmerkkien () sisällä. ") + Rivinvaihto
         + QStringLiteral("Tiedosto on esim muotoa: ") + Rivinvaihto
         + QStringLiteral("Kolvek Oy;Sammonkatu 5;33540 TAMPERE") + Rivinvaihto + Rivinvaihto
         + QStringLiteral("\"Rautakauppa \"\"Naula\"\" Oy\";Hämeenkatu 12;33100 TAMPERE") + Rivinvaihto + Rivinvaihto
         + QStringLiteral("Jos saat tuotavan aineiston Excelin 97 versioon, tallenna ")
         + QStringLiteral("se csv luetteloerotintiedostoksi valinnalla TIEDOSTO|TALLENNA NIMELLÄ ")
         + QStringLiteral("ja valitse vasemmalta alhaalta TALLENNUSMUOTO: CSV (luetteloerotin)") + Rivinvaihto
         + Rivinvaihto + QStringLiteral("Monissa osoitekortistoissa postinumero ja postitoimipaikka on ")
         + QStringLiteral("eri kentissä. Kenttien yhdistäminen PAIKKA kenttään onnistuu tässä ikkunassa ")
         + QStringLiteral("määrittämällä molemmat kentät tuotaviksi: ") + Rivinvaihto
         + QStringLiteral("Tuo kenttä:[kentän numero, jossa on postinumero] ja kenttä: [kentän numero, jossa on "
                          "postitoimipaikka] ");
}

int se_LisaaCsvRivit(jet::Recordset& rs, const QString& polku, QChar erotin, const QList<CsvLiitos>& liitokset,
                     int& rivi)
{
    rivi = 0;
    const jet::Fields kentat = rs.Fields();
    QList<TuotavaSarake> sarakkeet;
    const int maara = std::min(kentat.Count(), static_cast<int>(liitokset.size()));
    for (int i = 0; i < maara; ++i) {
        const jet::Field f = kentat.Item(i);
        if (f.Attributes() & jet::dbAutoIncrField)
            continue;
        sarakkeet.append({i, f.Type(), f.Size()});
    }
    vb::TextFile tiedosto(polku, vb::TextFile::Input);
    // Every line or none: an import that stopped half-way would be added
    // twice when run again.
    jet::Transaction tapahtuma(rs.Parent());
    QString teksti;
    int lisatty = 0;
    while (tiedosto.readLine(teksti)) {
        ++rivi;
        rs.AddNew();
        siivoten(
            [&] {
                for (const TuotavaSarake& s : sarakkeet)
                    kentat.Item(s.indeksi).setValue(sarakkeenArvo(s, teksti, liitokset.at(s.indeksi), erotin));
                rs.Update();
            },
            [&] { rs.CancelUpdate(); });
        ++lisatty;
    }
    tapahtuma.Commit();
    rivi = 0;
    return lisatty;
}

void se_RsYhdistaCsv(jet::Recordset& rs)
{
    const TuonninLoppu loppu;
    int rivi = 0;
    kasitellen(
        [&] {
            frmYhdistaCSV& f = forms::get<frmYhdistaCSV>();
            QStringList nimet;
            const jet::Fields kentat = rs.Fields();
            for (int i = 0; i < kentat.Count(); ++i)
                nimet << kentat.Item(i).Name();
            f.luoRivit(nimet, fe_CsvAsetustiedosto());
            // A dialog closed by its box imports nothing.
            f.setTag(QStringLiteral("exit"));
            f.Show(forms::vbModal);
            if (!forms::findForm(QStringLiteral("frmYhdistaCSV")))
                return;
            const QString polku = f.txtTiedosto->text();
            if (f.tag() != QLatin1String("aja") || polku.isEmpty() || !vb::fileExists(polku))
                return;
            QList<CsvLiitos> liitokset;
            for (int i = 1; i <= f.rivienMaara(); ++i)
                liitokset.append({static_cast<int>(fe_yleisval(f.txtLiita(i)->text())),
                                  static_cast<int>(fe_yleisval(f.txtLiita2(i)->text()))});
            const QChar erotin = fe_CsvErotin(f.cboErotin->text());
            forms::setMousePointer(forms::vbHourglass);
            se_LisaaCsvRivit(rs, polku, erotin, liitokset, rivi);
            forms::setMousePointer(forms::vbDefault);
        },
        [&] {
            if (rivi > 0) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Riviä ") + QString::number(rivi)
                                  + QStringLiteral(" ei voitu tallentaa: ") + vb::Err().Description
                                  + QStringLiteral(" (") + QString::number(vb::Err().Number)
                                  + QStringLiteral(").\nKortistoon ei lisätty yhtään riviä."),
                              forms::vbExclamation, QStringLiteral("Yhdistä erotintiedosto"));
            } else {
                raportoi(0, Moduuli, "se_RsYhdistaCsv", OsoitinPalautetaan);
            }
            // After the rollback the set shows the rows as they are.
            nielaise("the failure is told already; a set that cannot be read again keeps its rows",
                     [&] { rs.Requery(); });
        });
}

void YhdistaCSVkortistoNyt()
{
    se_RsYhdistaCsv(KortistoRs);
    suojattu(0, "frmRivitila", "mnuYhdistaCsv_Click", OsoitinPalautetaan, [] { KortistoRsNakymiinNyt(); });
}

void se_KytkeCsvTuonti()
{
    YhdistaCSVkortisto.aseta(&YhdistaCSVkortistoNyt);
}

} // namespace kolvek
