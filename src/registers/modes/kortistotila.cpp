#include "registers/modes/kortistotila.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/tabledef.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/counters/tilasto.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/modes/frmAvaaTaulu.h"
#include "registers/modes/rajattulukko.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/mainwindow/lopetus.h"

#include <QFile>

namespace kolvek {

namespace {

const char* const Tiedosto = "KoTiedosto";
const QString Rajattu = QStringLiteral("zzRajattu");

struct NormaaliOsoitin {
    ~NormaaliOsoitin() { forms::setMousePointer(forms::vbDefault); }
};

bool onRajattu(const QString& nimi)
{
    return nimi.compare(Rajattu, Qt::CaseInsensitive) == 0;
}

// zzRajattu dropped, and made again as an empty copy of the table's columns
// when a table is given, unless another program shows it. The look at the
// others' locks and the change are one write transaction: another program
// sees the old table or the new one, never none, and a program doing the
// same at the moment takes its turn after this one. The lock returned is
// this program's, taken before the change so that nobody drops the new
// table before its window takes a lock of its own.
std::unique_ptr<RajattuLukko> teeRajattuUudestaan(jet::Database& db, const QString& taulu = {})
{
    // Taken before the transaction, so that no box waits while the card
    // file is held. A name the lock cannot take is told once, by the take of
    // the window shown next.
    std::unique_ptr<RajattuLukko> lukko;
    if (!taulu.isEmpty())
        lukko = fe_VaraaRajattu(KortistoTietokanta, false);
    jet::Transaction muutos(db);
    if (fe_RajattuMuualla(KortistoTietokanta))
        return nullptr;
    const jet::TableDefs maaritykset = db.TableDefs();
    for (int i = 0; i < maaritykset.Count(); ++i) {
        if (onRajattu(maaritykset.Item(i).Name())) {
            db.Execute(QStringLiteral("DROP TABLE [zzRajattu]"));
            break;
        }
    }
    if (!taulu.isEmpty()) {
        db.Execute(QStringLiteral("SELECT [") + taulu + QStringLiteral("].* INTO [zzRajattu] FROM [") + taulu
                   + u']');
        db.Execute(QStringLiteral("DELETE * FROM [zzRajattu]"));
    }
    muutos.Commit();
    return lukko;
}

} // namespace

forms::CommonDialog& kortistoDialogi(const QString& otsikko, long liput, const QString& suodin, const QString& paate)
{
    forms::CommonDialog& d = *forms::get<frmMDI>().CommonDialog1;
    d.InitDir = OhjelmaKansio;
    d.FileName.clear();
    d.DefaultExt = paate;
    d.DialogTitle = otsikko;
    d.Filter = !suodin.isEmpty() ? suodin
                                 : KortistoSana + QStringLiteral("kortisto (*.") + KortistoPaate
                                       + QStringLiteral(")|*.") + KortistoPaate + QStringLiteral("||");
    d.FilterIndex = 1;
    d.Flags = liput;
    d.CancelError = true;
    return d;
}

QString valittuTiedosto(forms::CommonDialog& d, bool tallennus)
{
    if (sietaen({forms::cdlCancel}, [&] { tallennus ? d.ShowSave() : d.ShowOpen(); }) != 0) {
        d.FileName.clear();
        return {};
    }
    return d.FileName;
}

void OtaKortistoKayttoonNyt(int jatka)
{
    suojattu(0, Tiedosto, "OtaKortistoKayttoon", OsoitinPalautetaan, [jatka] {
        // Windows of a file taken into use before hold its record sets and
        // this program's lock of its filtered set.
        KoPoistaLapsiIkkunat();
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        if (jatka != -1) {
            KortistoRs = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
            if (!KortistoRs.Eof()) {
                KortistoRs.MoveLast();
                KortistoRs.MoveFirst();
            }
        }
        // Another program's filtered set of this file stays as it is. The
        // lock holds the new one until frmRajattu holds it.
        std::unique_ptr<RajattuLukko> lukko;
        sietaen({3212}, [&] { lukko = teeRajattuUudestaan(db, KortistoLahdetaulu); });
        NaytaLapsiIkkunat();
        if (forms::Form* ehdot = forms::findForm(QStringLiteral("frmRajausSQL")))
            forms::Unload(ehdot);
    });
}

void AvaaKortistoNyt()
{
    suojattu(0, Tiedosto, "AvaaKortisto", OsoitinPalautetaan, [] {
        const NormaaliOsoitin osoitin;
        forms::CommonDialog& d = kortistoDialogi(QStringLiteral("Avaa ") + KortistoSana + QStringLiteral("kortisto"),
                                                 forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly);
        const QString polku = valittuTiedosto(d, false);
        if (polku.isEmpty())
            return;
        forms::setMousePointer(forms::vbHourglass);
        KortistoTietokanta = polku;
        QStringList taulut;
        QString valittu;
        {
            jet::Database db = jet::OpenDatabase(KortistoTietokanta);
            bool rajattu = false;
            const jet::TableDefs maaritykset = db.TableDefs();
            for (int i = 0; i < maaritykset.Count(); ++i) {
                const QString nimi = maaritykset.Item(i).Name();
                if (onRajattu(nimi)) {
                    rajattu = true;
                    continue;
                }
                if (nimi.left(4) == QLatin1String("MSys"))
                    continue;
                taulut << nimi;
                if (nimi == KortistonPerustaulu)
                    valittu = nimi;
            }
            // Taken into use, the table is made again; another program's
            // set stays until then.
            if (rajattu)
                teeRajattuUudestaan(db);
            db.Close();
        }
        if (taulut.isEmpty()) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("En voi avata. Tietokannassa ei tauluja."), forms::vbInformation);
            KortistoTietokanta.clear();
            return;
        }
        if (valittu.isEmpty())
            valittu = taulut.first();
        forms::setMousePointer(forms::vbDefault);
        NaytaAvaaTauluNyt(taulut, valittu);
    });
}

void NaytaAvaaTauluNyt(const QStringList& taulut, const QString& valittu)
{
    frmAvaaTaulu& f = forms::get<frmAvaaTaulu>();
    f.lstTaulut->clear();
    for (const QString& taulu : taulut)
        f.lstTaulut->addItem(taulu);
    f.lstTaulut->setListIndex(static_cast<int>(qMax(qsizetype(0), taulut.indexOf(valittu))));
    f.Show(forms::vbModal);
}

void AvaaKortistoRsNyt(const QString& kortisto, const QString& taulu)
{
    KortistoRs = jet::OpenDatabase(kortisto).OpenRecordset(taulu, jet::dbOpenDynaset);
}

void NaytaSoitaPainikeNyt()
{
    forms::get<frmSelaustila>().cmdSoita->setVisible(true);
}

void UusiKortisto()
{
    suojattu(0, Tiedosto, "UusiKortisto", OsoitinPalautetaan, [] {
        const NormaaliOsoitin osoitin;
        forms::CommonDialog& d = kortistoDialogi(QStringLiteral("Luo uusi ") + KortistoSana
                                                     + QStringLiteral("kortisto"),
                                                 forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly);
        const QString polku = valittuTiedosto(d, true);
        if (polku.isEmpty())
            return;
        forms::setMousePointer(forms::vbHourglass);
        if (fe_OnkoTiedosto(polku))
            QFile::remove(polku);
        LuoUusiTietokantaNyt(polku);
        KortistoTietokanta = polku;
        NaytaLapsiIkkunat();
    });
}

void NaytaLapsiIkkunat()
{
    suojattu(0, Tiedosto, "NaytaLapsiIkkunat", OsoitinPalautetaan, [] {
        forms::get<frmRajattu>().Show();
        forms::get<frmSelaustila>().Show();
        forms::get<frmRivitila>().Show();
        if (forms::MdiForm* paaikkuna = forms::MdiForm::current())
            paaikkuna->Arrange(forms::vbTileVertical);
    });
}

void KoPoistaLapsiIkkunat()
{
    suojattu(0, Tiedosto, "KoPoistaLapsiIkkunat", OsoitinPalautetaan, [] {
        for (const char* nimi : {"frmRivitila", "frmSelaustila", "frmRajattu"}) {
            if (forms::Form* f = forms::findForm(QString::fromLatin1(nimi)))
                forms::Unload(f);
        }
    });
}

bool SaaSulkea()
{
    return arvoSuojattu(0, Tiedosto, "SaaSulkea", OsoitinPalautetaan, false, [] {
        if (KortistoTietokanta.isEmpty())
            return true;
        return forms::MsgBox(QStringLiteral("Suljenko nykyisen kortiston?"), forms::vbYesNo | forms::vbDefaultButton2)
               == forms::vbYes;
    });
}

void TiedostoUusi()
{
    suojattu(0, Tiedosto, "TiedostoUusi", OsoitinPalautetaan, [] {
        if (!SaaSulkea())
            return;
        KoPoistaLapsiIkkunat();
        UusiKortisto();
    });
}

void TiedostoAvaa()
{
    suojattu(0, Tiedosto, "TiedostoAvaa", OsoitinPalautetaan, [] {
        if (!SaaSulkea())
            return;
        KoPoistaLapsiIkkunat();
        AvaaKortistoNyt();
    });
}

void TiedostoLopeta()
{
    // Lopeta asks; a confirmed quit unloads the main window before the
    // program ends, and only then is the record set let go.
    const bool paaikkunaAuki = forms::findForm(QStringLiteral("frmMDI")) != nullptr;
    Lopeta();
    if (paaikkunaAuki && !forms::findForm(QStringLiteral("frmMDI")))
        nielaise("a record set closed already or never set", [] { KortistoRs.Close(); });
}

void MuokkaaPoista()
{
    suojattu(0, "KoMuokkaa", "MuokkaaPoista", OsoitinPalautetaan, [] {
        if (forms::MsgBox(QStringLiteral("Poistan tämän rivin/kortin."), forms::vbOKCancel) == forms::vbCancel)
            return;
        const NormaaliOsoitin osoitin;
        forms::setMousePointer(forms::vbHourglass);
        // Kept out by another workstation's lock: the card stays.
        if (!KorttiTallennettu([] { KortistoRs.Delete(); }))
            return;
        KortistoRs.MoveNext();
        if (KortistoRs.Eof() && KortistoRs.RecordCount() > 0)
            KortistoRs.MoveLast();
    });
}

void KortinTallennusTorjuttu(int virhe, int& vastaus)
{
    if (virhe != 3197)
        return;
    vastaus = forms::vbDataErrContinue;
    forms::MsgBox(KorttiMuutettuMuualla, forms::vbExclamation);
}

bool KorttiTallennettu(const std::function<void()>& tallennus)
{
    return kasitellen(
        [&] {
            tallennus();
            return true;
        },
        [] {
            if (!fe_LukittuMuualla(vb::Err().Number))
                throw;
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(vb::Err().Description);
            return false;
        });
}

void se_KytkeKortistotila()
{
    OtaKortistoKayttoon.aseta(OtaKortistoKayttoonNyt);
    AvaaKortisto.aseta(AvaaKortistoNyt);
    NaytaAvaaTaulu.aseta(NaytaAvaaTauluNyt);
    NaytaSoitaPainike.aseta(NaytaSoitaPainikeNyt);
    AvaaKortistoRs.aseta(AvaaKortistoRsNyt);
    RajattuMuualla.aseta(fe_RajattuMuualla);
}

} // namespace kolvek
