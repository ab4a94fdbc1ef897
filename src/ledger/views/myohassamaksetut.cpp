#include "ledger/views/myohassamaksetut.h"

#include "invoicing/options/frmJakso.h"
#include "ledger/dialogs/frmMyMaKysy.h"
#include "ledger/model/tulostaulut.h"
#include "ledger/views/avoimetikkunat.h"
#include "ledger/views/frmMyMaAsJakso.h"
#include "ledger/views/frmMyohassaMaksetut.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"
#include "shell/settings/rsperustiedot.h"

#include <QRegularExpression>

#include <functional>

namespace kolvek {

namespace {

const char* const Moduuli = "RsNayta";
const QString Maksetut = QStringLiteral("Maksetut");
const QString Myohassa = QStringLiteral("Myöhässä maksetut");
const QString Summamuoto = QStringLiteral("### ### ##0.00");
const QString Tilat = QStringLiteral("(Tila = '4' OR Tila = '3' OR Tila = '2')");

QString paiva(const QString& teksti)
{
    return QStringLiteral("DateValue(") + jet::sql::quoteText(teksti) + u')';
}

// The window goes (its result database closed first, so that the file can
// be replaced), then the file; the new database has the table Maksetut.
jet::Database uusiKanta(const QString& ikkunanNimi, const QString& polku)
{
    if (forms::Form* ikkuna = forms::findForm(ikkunanNimi)) {
        auto& vanha = static_cast<MyohassaIkkuna&>(*ikkuna);
        jet::Database kanta = vanha.datMyohassaMaksetut->Database();
        vanha.datMyohassaMaksetut->setRecordSource(QString());
        vanha.datMyohassaMaksetut->setRecordset(jet::Recordset());
        if (kanta)
            kanta.Close();
        forms::Unload(ikkuna);
    }
    if (fe_OnkoTiedosto(polku))
        vb::Kill(polku);
    jet::Database kanta = jet::CreateDatabase(polku, JetKieliasetus);
    LuoTulostaulu(kanta, Tulosasettelu::Maksetut, Maksetut);
    return kanta;
}

// Steps 5 to 7 of both views: the late ones kept, their days and interest.
void myohastyneet(jet::Database& kanta, int& vaihe)
{
    vaihe = 5;
    LuoTulostaulu(kanta, Tulosasettelu::Maksetut, Myohassa);
    kanta.Execute(QStringLiteral("INSERT INTO [Myöhässä maksetut] SELECT Maksetut.* FROM Maksetut "
                                 "WHERE CDate([zEräpäivä]) < CDate([zMaksupäivä])"));
    vaihe = 6;
    kanta.Execute(QStringLiteral("UPDATE [Myöhässä maksetut] SET zYlipäiviä = CDate([zMaksupäivä]) - CDate([zEräpäivä])"));
    vaihe = 7;
    // The rate and the grace reach the statements only as numbers.
    const double korko = fe_Korkoprosentti(RsPerustieto(QStringLiteral("KORKOPROSENTTI")));
    kanta.Execute(QStringLiteral("UPDATE [Myöhässä maksetut] SET [zKorko mk] = ? * ([zSuoritusta mk]) * zYlipäiviä / 36500"),
                  QList<vb::Variant>{vb::Variant(korko)});
    kanta.Execute(QStringLiteral("UPDATE [Myöhässä maksetut] SET [zKorko mk] = 0 WHERE [zKorko mk] < 0"));
    const double armo = vb::Val(RsPerustieto(QStringLiteral("ERÄPÄIVÄTOLERANSSI")));
    kanta.Execute(QStringLiteral("UPDATE [Myöhässä maksetut] SET [zKorko mk] = 0 WHERE [zYlipäiviä] <= ?"),
                  QList<vb::Variant>{vb::Variant(armo)});
}

// Steps 8 to 10: bound, summed, shown. Only the three sums the view counts;
// the invoiced and open amounts repeat on every payment of an invoice, so
// their panels stay empty.
void nayta(MyohassaIkkuna& ikkuna, jet::Database& kanta, const QString& polku, int& vaihe)
{
    vaihe = 8;
    ikkuna.datMyohassaMaksetut->setDatabaseName(polku);
    ikkuna.datMyohassaMaksetut->setRecordSource(QStringLiteral("SELECT * FROM [Myöhässä maksetut] ORDER BY zMaksupäivä"));
    ikkuna.datMyohassaMaksetut->Refresh();
    vaihe = 9;
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT Sum([zSuoritusta mk]), Sum([zYlikorkoa mk]), "
                                                           "Sum([zKorko mk]) FROM [Myöhässä maksetut]"),
                                            jet::dbOpenSnapshot);
    if (!rs.Eof()) {
        forms::Panel* paneelit[] = {ikkuna.pnlSuoritusta, ikkuna.pnlYlikorkoa, ikkuna.pnlKorko};
        for (int i = 0; i < 3; ++i)
            paneelit[i]->setCaption(vb::Format(rs.Fields().Item(i).Value(), Summamuoto));
    }
    rs.Close();
    kanta.Close();
    vaihe = 10;
    ikkuna.Show();
    forms::setMousePointer(forms::vbDefault);
}

// A failed build: nothing half-built stays on the screen.
void raportoiJaSulje(int kutsurivi, const char* rutiini, const QString& ikkunanNimi, int vaihe)
{
    raportoi(kutsurivi, Moduuli, QString::fromLatin1(rutiini) + QStringLiteral(":rivi ") + QString::number(vaihe),
             OsoitinPalautetaan);
    nielaise("the report above says what failed", [&] {
        forms::Form* ikkuna = forms::findForm(ikkunanNimi);
        if (ikkuna && !ikkuna->visible())
            forms::Unload(ikkuna);
    });
}

// The frame of both builds: the hourglass, the new database, the payment
// rows into Maksetut (`maksut`, false when the build ends there), then the
// late ones counted and shown, and the window registered with its refresh
// (`uudista`, asked once the rows are in); a failure is reported with the
// step reached.
void rakenna(const QString& ikkunanNimi, const QString& tiedosto, int kutsurivi, const char* rutiini,
             const std::function<bool(jet::Database&, int&)>& maksut, const std::function<MyohassaIkkuna&()>& ikkuna,
             const std::function<std::function<void()>()>& uudista)
{
    int vaihe = 0;
    kasitellen(
        [&] {
            vaihe = 1;
            forms::setMousePointer(forms::vbHourglass);
            const QString polku = TilapaisKansio + tiedosto;
            jet::Database kanta = uusiKanta(ikkunanNimi, polku);
            if (!maksut(kanta, vaihe)) {
                kanta.Close();
                return;
            }
            myohastyneet(kanta, vaihe);
            MyohassaIkkuna& naytetty = ikkuna();
            nayta(naytetty, kanta, polku, vaihe);
            MuistaAvoinIkkuna(naytetty, uudista());
        },
        [&] { raportoiJaSulje(kutsurivi, rutiini, ikkunanNimi, vaihe); });
}

} // namespace

double fe_Korkoprosentti(const QString& asetus)
{
    const QString luku = yleisValString(asetus);
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!numero.match(luku).hasMatch())
        vb::raise(3075, QStringLiteral("Korkoprosentti ei ole luku: \"") + asetus + u'"');
    return luku.toDouble();
}

namespace {

// Every customer's late payments of the period: asked with frmJakso when
// `kysy` (a cancel ends the build), else the one given.
void myohassaMaksetut(QString alku, QString loppu, bool kysy)
{
    rakenna(
        QStringLiteral("frmMyohassaMaksetut"), QStringLiteral("rsmydb.tmp"), 333, "NaytaMyohassaMaksetut",
        [&](jet::Database& kanta, int& vaihe) {
            vaihe = 2;
            if (kysy) {
                frmJakso& jakso = forms::get<frmJakso>();
                JaksoraportinLaji = QString::fromUtf8(JaksolajiOmaOtsikko);
                jakso.setCaption(QStringLiteral("Myöhässä maksetut jaksolta"));
                jakso.txtOtsikko->setText(QStringLiteral("Myöhässä maksetut"));
                forms::setMousePointer(forms::vbDefault);
                jakso.Show(forms::vbModal);
                if (Peruttu != 0)
                    return false;
                forms::setMousePointer(forms::vbHourglass);
                alku = jakso.txtAlku->text();
                loppu = jakso.txtLoppu->text();
            }
            vaihe = 3;
            // The state first: a row it leaves out never reaches CDate.
            // The period stays a plain bound, so the payment-date index
            // serves it.
            kanta.Execute(TulostaulunTaytto(Tulosasettelu::Maksetut, Maksetut, ReskontraTietokanta)
                          + QStringLiteral("WHERE ") + Tilat
                          + QStringLiteral(" AND (NOT ISNULL([Viimeisin suorituspäivä])) "
                                           "AND CDate([Viimeisin suorituspäivä]) BETWEEN ")
                          + paiva(alku) + QStringLiteral(" AND ") + paiva(loppu));
            vaihe = 4;
            for (const char* poisto : {"ISNULL([zEräpäivä])", "ISNULL([zMaksupäivä])", "isdate([zEräpäivä]) = FALSE",
                                       "[zMaksupäivä] = ''"})
                kanta.Execute(QStringLiteral("DELETE * FROM Maksetut WHERE ") + QString::fromUtf8(poisto));
            return true;
        },
        []() -> MyohassaIkkuna& { return forms::get<frmMyohassaMaksetut>(); },
        // Read again with the same period, not asked again.
        [&]() -> std::function<void()> { return [alku, loppu] { myohassaMaksetut(alku, loppu, false); }; });
}

} // namespace

void NaytaMyohassaMaksetutNyt()
{
    myohassaMaksetut(QString(), QString(), true);
}

void NaytaMyohassaMaksetutAsJakso(const QString& asiakasnumero, const QString& alku, const QString& loppu)
{
    rakenna(
        QStringLiteral("frmMyMaAsJakso"), QStringLiteral("rsmadb.tmp"), 326, "NaytaMyohassaMaksetutAsJakso",
        [&](jet::Database& kanta, int& vaihe) {
            vaihe = 3;
            kanta.Execute(TulostaulunTaytto(Tulosasettelu::Maksetut, Maksetut, ReskontraTietokanta)
                              + QStringLiteral("WHERE (Asiakasnumero = ?) AND ") + Tilat,
                          {asiakasnumero});
            vaihe = 4;
            kanta.Execute(QStringLiteral("DELETE * FROM Maksetut WHERE isdate([zEräpäivä]) = FALSE"));
            kanta.Execute(QStringLiteral("DELETE * FROM Maksetut WHERE isdate([zMaksupäivä]) = FALSE"));
            kanta.Execute(QStringLiteral("DELETE * FROM Maksetut WHERE (CDate([zMaksupäivä]) < ") + paiva(alku)
                          + QStringLiteral(" OR CDate([zMaksupäivä]) > ") + paiva(loppu) + u')');
            return true;
        },
        [&]() -> MyohassaIkkuna& {
            frmMyMaAsJakso& ikkuna = forms::get<frmMyMaAsJakso>();
            ikkuna.setCaption(QStringLiteral("Myöhässä maksetut - asiakas ") + asiakasnumero);
            return ikkuna;
        },
        [&]() -> std::function<void()> {
            return [asiakasnumero, alku, loppu] { NaytaMyohassaMaksetutAsJakso(asiakasnumero, alku, loppu); };
        });
}

void se_KytkeMyohassaMaksetut()
{
    NaytaMyohassaMaksetut.aseta(&NaytaMyohassaMaksetutNyt);
    NaytaMyMaKysy.aseta([] { forms::get<frmMyMaKysy>().Show(forms::vbModal); });
    // The titles of the two paid-late lists: the period dialog's title box
    // as last accepted, the one-customer window's caption.
    JaksonOtsikko.aseta([] {
        forms::Form* jakso = forms::findForm(QStringLiteral("frmJakso"));
        return jakso ? static_cast<frmJakso*>(jakso)->txtOtsikko->text() : QString();
    });
    MyMaAsJaksoOtsikko.aseta([] {
        forms::Form* ikkuna = forms::findForm(QStringLiteral("frmMyMaAsJakso"));
        return ikkuna ? ikkuna->caption() : QString();
    });
}

} // namespace kolvek
