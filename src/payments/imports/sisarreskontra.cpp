#include "payments/imports/sisarreskontra.h"

#include "invoicing/numbers/tunnisteet.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/mainwindow/frmMDI.h"

#include <QList>
#include <map>
#include <optional>

namespace kolvek {

namespace {

const char* const Moduuli = "RsTiedosto";

// The file: a header, then records of a fixed length, each opening with
// bytes the import does not use; the rest is text in the OEM code page.
constexpr qint64 Otsake = 5;
constexpr qint64 Tietue = 484;
constexpr qint64 Ohitettavat = 4;

enum class Laji { Teksti, Paiva, Summa };

struct Kentta {
    int alku;   // from 1 within the record's text
    int leveys;
    const char* sarake;
    Laji laji;
};

// In the column order of Reskontra from Tila on.
const Kentta Kentat[] = {
    {1, 1, "Tila", Laji::Teksti},
    {2, 4, "Asiakasnumero", Laji::Teksti},
    {11, 6, "Suorituksen istunto", Laji::Teksti},
    {19, 8, "Laskunnumero", Laji::Teksti},
    {27, 20, "Viitenumero", Laji::Teksti},
    {47, 8, "Laskun pvm", Laji::Paiva},
    {55, 6, "Laskun tositenumero", Laji::Teksti},
    {61, 8, "Kassa-ale pvm", Laji::Paiva},
    {69, 10, "Kassa-mk", Laji::Summa},
    {79, 8, "Eräpäivä", Laji::Paiva},
    {87, 10, "Laskutettu mk", Laji::Summa},
    {97, 10, "Avoinna mk", Laji::Summa},
    {107, 2, "Viimeisin suoritus numero", Laji::Teksti},
    {109, 8, "Viimeisin suorituspäivä", Laji::Paiva},
    {117, 10, "Viimeisin suoritus mk", Laji::Summa},
    {127, 6, "Pankkitili", Laji::Teksti},
    {133, 10, "Suoritusta mk", Laji::Summa},
    {143, 10, "Ylikorkoa mk", Laji::Summa},
    {153, 6, "Korkotili", Laji::Teksti},
    {159, 10, "Kassa-alea mk", Laji::Summa},
    {169, 6, "Kassa-ale tili", Laji::Teksti},
    {175, 6, "Suorituksen tositenumero", Laji::Teksti},
    {181, 1, "Monesko karhu", Laji::Teksti},
    {182, 8, "Karhupäivä", Laji::Paiva},
    {190, 8, "Trattapäivä", Laji::Paiva},
    {198, 1, "Protestoitu", Laji::Teksti},
    {199, 80, "Vapaa teksti", Laji::Teksti},
    {279, 37, "Asiakkaan nimi", Laji::Teksti},
    {316, 37, "Asiakkaan lisänimi", Laji::Teksti},
    {353, 37, "Asiakkaan osoite", Laji::Teksti},
    {390, 37, "Asiakkaan paikka", Laji::Teksti},
    {427, 37, "Asiakkaan puhelin", Laji::Teksti},
    {464, 1, "Korkolasku", Laji::Teksti},
    {465, 8, "Korkolaskutettu pvm", Laji::Paiva},
    {473, 8, "Korkolasku numero", Laji::Teksti},
};
constexpr int LaskunnumeronKentta = 3;

// The row's own three columns first, then the file's fields.
QString lisayslause()
{
    QString sarakkeet = QStringLiteral("Istunto, Laskuntunniste, Reskontratunniste");
    QString arvot = QStringLiteral("?, ?, ?");
    for (const Kentta& k : Kentat) {
        sarakkeet += QStringLiteral(", [") + QString::fromUtf8(k.sarake) + u']';
        arvot += QStringLiteral(", ?");
    }
    return QStringLiteral("INSERT INTO Reskontra (") + sarakkeet + QStringLiteral(") VALUES (") + arvot + u')';
}

QString osa(const Kentta& k, const QString& teksti)
{
    return teksti.mid(k.alku - 1, k.leveys);
}

// An amount read as a typed one.
double summa(const QString& kentta)
{
    return vb::Val(fe_yleisValString(kentta));
}

// A field's value as it is stored: text unchanged, blanks included; a date
// only when its characters form one; an amount read as a typed one.
vb::Variant arvo(const Kentta& k, const QString& teksti)
{
    const QString o = osa(k, teksti);
    switch (k.laji) {
    case Laji::Paiva:
        return vb::IsDate(o) ? vb::Variant(o) : vb::Variant::Null();
    case Laji::Summa:
        return vb::Variant(summa(o));
    case Laji::Teksti:
        break;
    }
    return vb::Variant(o);
}

// The first amount of the file past what the program holds as money,
// told with its record and field; false then, and nothing is imported.
// One beyond any number ("1E+309") would end the import in an error
// report, one past the range ("1E300", "1,5D300") would be stored as it
// stands, its sums unable to follow it. Any other text is read as before,
// as the number it begins with.
bool summatLuettavia(const QString& polku, const QList<QString>& tekstit)
{
    for (qsizetype n = 0; n < tekstit.size(); ++n) {
        for (const Kentta& k : Kentat) {
            if (k.laji != Laji::Summa)
                continue;
            const QString o = osa(k, tekstit[n]);
            if (yleisValRajoissa(o))
                continue;
            const bool luvuksi = sietaen({6}, [&] { summa(o); }) != 0;
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Tiedoston ") + polku + QStringLiteral(" tietueen ") +
                              QString::number(n + 1) + QStringLiteral(" kenttä ") + QString::fromUtf8(k.sarake) +
                              (luvuksi ? QStringLiteral(" on liian suuri luvuksi: \"")
                                       : QStringLiteral(" on liian suuri rahamääräksi: \"")) +
                              o.trimmed() + QStringLiteral("\".") +
                              (luvuksi ? QString()
                                       : QStringLiteral(" Rahamäärät saavat olla enintään 922 337 203 685 477.")) +
                              QStringLiteral("\nTiedosto voi olla vioittunut. Reskontraan ei lisätty mitään."),
                          forms::vbExclamation, QStringLiteral("Yhdistä Pindera-reskontra"));
            return false;
        }
    }
    return true;
}

// The record texts of the file. A file that is not the header and whole
// records is refused whole (told): a copy cut short would lose its last
// record without a word. A DOS end-of-file mark after the last record
// carries nothing.
std::optional<QList<QString>> tietueet(const QString& polku)
{
    const QByteArray tavut = vb::readFileBytes(polku);
    const qint64 koko = tavut.size();
    const qint64 vajaa = koko < Otsake ? -1 : (koko - Otsake) % Tietue;
    if (vajaa != 0 && !(vajaa == 1 && tavut.back() == '\x1a')) {
        forms::setMousePointer(forms::vbDefault);
        const QString vika =
            koko < Otsake
                ? QStringLiteral("Tiedosto ") + polku + QStringLiteral(" on vain ") + QString::number(koko) +
                      QStringLiteral(" tavua: siitä puuttuu otsakekin.")
                : QStringLiteral("Tiedoston ") + polku + QStringLiteral(" tietue ") +
                      QString::number((koko - Otsake) / Tietue + 1) + QStringLiteral(" on vajaa: ") +
                      QString::number(vajaa) + QStringLiteral(" tavua, kun kokonainen tietue on ") +
                      QString::number(Tietue) + QStringLiteral(" tavua.");
        forms::MsgBox(vika + QStringLiteral("\nTiedosto on ehkä katkennut. Reskontraan ei lisätty mitään."),
                      forms::vbExclamation, QStringLiteral("Yhdistä Pindera-reskontra"));
        return std::nullopt;
    }
    QList<QString> tekstit;
    for (qint64 kohta = Otsake; kohta + Tietue <= koko; kohta += Tietue)
        tekstit << vb::decode(tavut.mid(kohta + Ohitettavat, Tietue - Ohitettavat), vb::CodePage::Oem850);
    return tekstit;
}

QString tunnisteeksi(const std::optional<QString>& tunniste)
{
    // The identifier service has reported why.
    if (!tunniste)
        throw vb::Error(3021, QStringLiteral("Tunnistetta ei saatu"));
    return *tunniste;
}

struct SuomenJarjestys {
    bool operator()(const QString& a, const QString& b) const { return vb::compareFinnish(a, b) < 0; }
};

// The invoice identifier of an imported record by its invoice number, as
// the ledger compares numbers. Only the rows of this import are searched:
// the file's numbers are the other program's, and a number the ledger
// already holds belongs to another invoice, which must not be deleted or
// reopened with these rows. "ENSU" always gets a new identifier.
class Laskuntunnisteet {
public:
    QString tunniste(const QString& laskunnumero)
    {
        const bool ensu = laskunnumero == QLatin1String("ENSU");
        if (!ensu) {
            const auto loytyi = m_tunnisteet.find(laskunnumero);
            if (loytyi != m_tunnisteet.end())
                return loytyi->second;
        }
        const QString uusi = tunnisteeksi(VarmastiVapaaLaskuntunniste());
        if (!ensu)
            m_tunnisteet.emplace(laskunnumero, uusi);
        return uusi;
    }

private:
    std::map<QString, QString, SuomenJarjestys> m_tunnisteet;
};

// The open dialog; a cancel raises cdlCancel.
QString valitseTiedosto()
{
    forms::CommonDialog& dialogi = *forms::get<frmMDI>().CommonDialog1;
    dialogi.InitDir = OhjelmaKansio;
    dialogi.FileName = QStringLiteral("reskntra.rek");
    dialogi.DefaultExt = QStringLiteral("rek");
    dialogi.DialogTitle = QStringLiteral("Yhdistä Pindera-reskontra");
    dialogi.Filter = QStringLiteral("Pindera-kortistot (*.rek)|*.rek||");
    dialogi.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
    dialogi.CancelError = true;
    dialogi.ShowOpen();
    return dialogi.FileName;
}

} // namespace

void YhdistaPinderaReskontraNyt()
{
    kasitellen(
        [] {
            const QString polku = valitseTiedosto();
            forms::setMousePointer(forms::vbHourglass);
            const std::optional<QList<QString>> luetut = tietueet(polku);
            if (!luetut || !summatLuettavia(polku, *luetut))
                return;
            const QList<QString>& tekstit = *luetut;
            const QString lause = lisayslause();
            {
                jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
                // All or nothing: importing the file again after an error
                // must not add the rows before it twice. The identifiers
                // are taken under the transaction's write lock, so that no
                // other program takes them meanwhile.
                jet::Transaction tapahtuma(kanta);
                Laskuntunnisteet laskut;
                const Kentta& numero = Kentat[LaskunnumeronKentta];
                for (const QString& teksti : tekstit) {
                    QList<vb::Variant> arvot;
                    arvot << vb::Variant(NykyinenIstunto)
                          << vb::Variant(laskut.tunniste(teksti.mid(numero.alku - 1, numero.leveys)))
                          << vb::Variant(tunnisteeksi(UusiReskontratunniste()));
                    for (const Kentta& k : Kentat)
                        arvot << arvo(k, teksti);
                    kanta.Execute(lause, arvot);
                }
                tapahtuma.Commit();
                kanta.Close();
            }
            UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
            forms::setMousePointer(forms::vbDefault);
        },
        [] {
            // A cancelled dialog chose no file: nothing happens.
            if (vb::Err().Number == forms::cdlCancel)
                return;
            raportoi(315, Moduuli, "YhdistaPinderaReskontra", OsoitinPalautetaan);
        });
}

void se_KytkeSisarreskontra()
{
    YhdistaPinderaReskontra.aseta(&YhdistaPinderaReskontraNyt);
}

} // namespace kolvek
