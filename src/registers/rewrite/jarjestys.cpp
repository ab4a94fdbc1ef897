#include "registers/rewrite/jarjestys.h"

#include "platform/forms/application.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/modes/kortistotila.h"
#include "registers/rewrite/frmAakkosta.h"
#include "registers/rewrite/frmJarjesta.h"
#include "registers/rowview/frmRivitila.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

const char* const KoMuokkaa = "KoMuokkaa";

bool onRivitila(const QString& ikkuna)
{
    return ikkuna == QLatin1String("frmRivitila");
}

// Where the window's table lives.
struct Taulu {
    QString tietokanta;
    QString nimi;
};

Taulu ikkunanTaulu(const QString& ikkuna)
{
    if (onRivitila(ikkuna))
        return {KortistoTietokanta, KortistoLahdetaulu};
    if (ikkuna == QLatin1String("frmAsiakas"))
        return {Perustieto(QStringLiteral("ASIAKKAAT")), QStringLiteral("Asiakkaat")};
    return {Perustieto(QStringLiteral("TUOTTEET")), QStringLiteral("Tuotteet")};
}

// The pick list's Data control, named after the table it shows.
forms::DataControl* listanData(const forms::Form& lista)
{
    const QString nimi = lista.name() == QLatin1String("frmAsiakas") ? QStringLiteral("datAsiakas")
                                                                     : QStringLiteral("datTuote");
    return dynamic_cast<forms::DataControl*>(lista.control(nimi));
}

// A clone of the window's rows: the dialog offers its fields.
jet::Recordset rivit(const QString& ikkuna)
{
    if (onRivitila(ikkuna))
        return KortistoRs.Clone();
    forms::Form* lista = forms::findForm(ikkuna);
    forms::DataControl* data = lista ? listanData(*lista) : nullptr;
    if (!data)
        vb::raise(91);
    return data->Recordset().Clone();
}

void taytaKentat(frmAakkosta& d, const jet::Recordset& rs)
{
    const jet::Fields kentat = rs.Fields();
    if (kentat.Count() == 0)
        return;
    d.lstKentat2->addItem(QString());
    for (int i = 0; i < kentat.Count(); ++i) {
        d.lstKentat->addItem(kentat.Item(i).Name());
        d.lstKentat2->addItem(kentat.Item(i).Name());
    }
    d.lstKentat->setListIndex(0);
    d.lstKentat2->setListIndex(0);
}

void suljeIkkunat(const QString& ikkuna)
{
    if (onRivitila(ikkuna)) {
        KoPoistaLapsiIkkunat();
        nielaise("a register set closed already", [] { KortistoRs.Close(); });
    } else if (forms::Form* lista = forms::findForm(ikkuna)) {
        forms::Unload(lista);
    }
    forms::DoEvents();
}

void naytaIkkunat(const QString& ikkuna, const Taulu& taulu,
                  const std::function<forms::Form&(const QString&)>& lataaLista)
{
    if (onRivitila(ikkuna)) {
        KortistoRs = jet::OpenDatabase(taulu.tietokanta).OpenRecordset(taulu.nimi, jet::dbOpenDynaset);
        KortistoRsAlkuun();
        NaytaLapsiIkkunat();
        return;
    }
    // Loading the list opens its table and reads its widths (levaklas.oma,
    // levtklas.oma) again.
    forms::Form& lista = lataaLista(ikkuna);
    if (forms::DataControl* data = listanData(lista))
        data->Refresh();
    lista.Show();
    lista.setWindowState(forms::vbNormal);
    IkkunatSuositusasetelmaan();
}

// The table's rows, read inside the caller's transaction, into zzAakkostus
// (2006 "euro" "fe_OnnistuikoKopioiRsTauluksi" reports a failure); false
// then.
bool kopioiAakkostettavat(jet::Database& db, const Taulu& taulu)
{
    jet::Recordset kaikki =
        db.OpenRecordset(QStringLiteral("SELECT * FROM [") + taulu.nimi + u']', jet::dbOpenSnapshot);
    const bool kopioitu = fe_OnnistuikoKopioiRsTauluksi(kaikki, taulu.tietokanta, AakkostusTaulu);
    kaikki.Close();
    return kopioitu;
}

} // namespace

void JarjestaKortit(int kenttaIndeksi, int nouseva)
{
    suojattu(25, KoMuokkaa, "JarjestaKortit", OsoitinPalautetaan, [&] {
        const QString kentta = KortistoRs.Fields().Item(kenttaIndeksi).Name();
        KortistoRs = jet::OpenDatabase(KortistoTietokanta)
                         .OpenRecordset(QStringLiteral("SELECT * FROM [") + KortistoLahdetaulu
                                            + QStringLiteral("] ORDER BY [") + kentta
                                            + (nouseva != 0 ? QStringLiteral("] ASC") : QStringLiteral("] DESC")),
                                        jet::dbOpenDynaset);
        // The views count every card of the new order.
        KortistoRsAlkuun();
        if (forms::Form* selaus = forms::findForm(QStringLiteral("frmSelaustila")))
            static_cast<frmSelaustila*>(selaus)->datKortisto->setRecordset(KortistoRs);
        if (forms::Form* rivit = forms::findForm(QStringLiteral("frmRivitila")))
            static_cast<frmRivitila*>(rivit)->SidoKortistoRs();
    });
}

void NaytaJarjestaNyt(int jarjestetaanRajattua)
{
    frmJarjesta& d = forms::get<frmJarjesta>();
    d.JarjestetaanRajattua = jarjestetaanRajattua;
    d.Show(forms::vbModal);
}

QString fe_AakkostuksenJarjestys(bool nouseva, bool numeerinen, bool paikkaNouseva, bool paikkaLaskeva)
{
    if (paikkaNouseva)
        return QStringLiteral("PAIKKANOUSEVA");
    if (paikkaLaskeva)
        return QStringLiteral("PAIKKALASKEVA");
    if (numeerinen)
        return QStringLiteral("NUMEERINEN");
    return nouseva ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

void AakkostaPysyvastiNyt(const QString& ikkuna, const std::function<forms::Form&(const QString&)>& lataaLista)
{
    Taulu taulu;
    bool ikkunatSuljettu = false;
    kasitellen(
        [&] {
            jet::Recordset rs = rivit(ikkuna);
            frmAakkosta& d = forms::get<frmAakkosta>();
            const bool tuotteet = ikkuna == QLatin1String("frmTuote")
                                  || (onRivitila(ikkuna) && KortistoTila == QLatin1String("tuote"));
            d.optPaikkaNouseva->setVisible(!tuotteet);
            d.optPaikkaLaskeva->setVisible(!tuotteet);
            taytaKentat(d, rs);
            rs.Close();

            d.Show(forms::vbModal);
            // The close box unloads the dialog: its choice is read only after OK.
            if (Peruttu == -1)
                return;
            const QString kentta = d.lstKentat->text();
            QString toinen = d.lstKentat2->text();
            const QString jarjestys = fe_AakkostuksenJarjestys(d.optNouseva->value(), d.optNumeerinen->value(),
                                                               d.optPaikkaNouseva->value(),
                                                               d.optPaikkaLaskeva->value());

            // The rows are read again under the write lock, held until the
            // refill: a card another workstation added or changed since the
            // window read its rows is sorted with the others, and no write
            // comes between the copy and the refill.
            taulu = ikkunanTaulu(ikkuna);
            jet::Database db = jet::OpenDatabase(taulu.tietokanta);
            jet::Transaction kirjoitus(db);
            if (!kopioiAakkostettavat(db, taulu)) {
                kirjoitus.Rollback();
                forms::MsgBox(QStringLiteral("Aakkostaminen ei onnistunut edellä mainitun pulman vuoksi. Ratkaise "
                                             "pulma ja kokeile uudelleen."));
                // A table of an earlier failure may still stand.
                if (fe_OnkoTaulu(taulu.tietokanta, AakkostusTaulu))
                    db.Execute(QStringLiteral("DROP TABLE [") + AakkostusTaulu + u']');
                return;
            }

            ikkunatSuljettu = true;
            suljeIkkunat(ikkuna);
            // A failed refill is reported there and leaves the table as it
            // was; the windows come back over it all the same.
            se_PalautaTauluAakkostettuna(taulu.tietokanta, taulu.nimi, AakkostusTaulu, kentta, toinen, jarjestys);
            kirjoitus.Commit();
            ikkunatSuljettu = false;
            naytaIkkunat(ikkuna, taulu, lataaLista);
        },
        [&] {
            // The write has been rolled back by now: the table is as it was.
            raportoi(4017, KoMuokkaa, "AakkostaPysyvasti", OsoitinPalautetaan);
            if (ikkunatSuljettu)
                nielaise("the report above tells of the failure",
                         [&] { naytaIkkunat(ikkuna, taulu, lataaLista); });
        });
    if (forms::Form* auki = forms::findForm(QStringLiteral("frmAakkosta")))
        forms::Unload(auki);
}

} // namespace kolvek
