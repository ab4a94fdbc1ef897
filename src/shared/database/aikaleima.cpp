/*
 * Records working time as rows in a small database in the company folder, one row from entering a
 * company to leaving it. se_Aikaleima opens a row on "alkoi" and closes it on any other event; the
 * open recordset is shared state that stays on the row between the two calls, so the start must
 * come first. A break closes the row and opens a new one. The worker's name in each row comes from
 * a one-line file on the workstation, which the asking function here writes.
 */
#include "shared/database/aikaleima.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "shared/database/frmTauko.h"
#include "shared/database/frmTyontekijanNimenKysyminen.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/system/tiedostot.h"

#include <QFile>

namespace kolvek {

namespace {

const QString Moduuli = QStringLiteral("EuroBasYht2");

// On the workstation, not in the company folder, so each machine has its own worker. This only
// builds the path; the folder may not exist yet.
QString tyontekijakansio()
{
    return vb::withSlash(vb::workstationFolder()) + QStringLiteral("kolvekts/");
}

// Creates the database if the company has none, adds the row and leaves the recordset open in the
// shared variables, because lopetaRivi writes the end time through it.
void aloitaRivi(const QString& yritys, const QString& kansio)
{
    const QString polku = vb::withSlash(kansio) + QStringLiteral("aikleima.oma");
    if (!fe_OnkoTiedosto(polku)) {
        jet::Database uusi = jet::CreateDatabase(polku, JetKieliasetus);
        // If the table cannot be made, the half-made file is removed; otherwise the next start
        // would find it and skip the creation.
        siivoten([&] {
            uusi.Execute(QStringLiteral("CREATE TABLE [Aikaleima] (Ohjelma TEXT(255),Yritys TEXT(255),"
                                        "Hakemisto TEXT(255),Tekijä TEXT(255),Alkoi DATETIME,Päättyi DATETIME)"));
            uusi.Close();
        }, [&] {
            // A stamp database without its table would fail every later start.
            uusi.Close();
            QFile::remove(vb::resolvePath(polku));
        });
    }
    AikaleimaTietokanta = jet::OpenDatabase(polku);
    AikaleimaRs = AikaleimaTietokanta.OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenDynaset);
    AikaleimaRs.AddNew();
    AikaleimaRs(QStringLiteral("Ohjelma")) = vb::Variant(OhjelmaKoodi);
    AikaleimaRs(QStringLiteral("Yritys")) = vb::Variant(yritys);
    AikaleimaRs(QStringLiteral("Hakemisto")) = vb::Variant(kansio);
    AikaleimaRs(QStringLiteral("Tekijä")) = vb::Variant(fe_LueYksiRivi(fe_AikaleimaTyontekijanNimitiedosto()));
    AikaleimaRs(QStringLiteral("Alkoi")) = vb::Variant::fromDate(vb::Now());
    AikaleimaRs.Update();
    // Onto our own row, even when another workstation added one meanwhile.
    AikaleimaRs.setBookmark(AikaleimaRs.LastModified());
}

// Does nothing when no start was stamped. A second end without a new start overwrites the earlier
// end time.
void lopetaRivi()
{
    if (AikaleimaRs.isNothing())
        return;
    AikaleimaRs.Edit();
    AikaleimaRs(QStringLiteral("Päättyi")) = vb::Variant::fromDate(vb::Now());
    AikaleimaRs.Update();
}

// The folder is made first, as no earlier step on this path has done so.
void kirjoitaNimi(const QString& nimi)
{
    vb::makeFolders(tyontekijakansio());
    se_KirjoitaYksiRivi(fe_AikaleimaTyontekijanNimitiedosto(), nimi);
}

const QString Nimikysymys = QStringLiteral(
    "Mitä käytetään tämän koneen työntekijän nimenä aikaleimassa (esim. tyhjä tai nimikirjaimesi, "
    "Kolvek Tehtäväseuranta -ohjelmaa varten)");

} // namespace

// Failures are swallowed here, so callers cannot tell whether a stamp was written.
void se_Aikaleima(const QString& yritys, const QString& kansio, const QString& tapahtuma)
{
    nielaise("the stamp never holds the work up", [&] {
        if (tapahtuma == QLatin1String("alkoi"))
            aloitaRivi(yritys, kansio);
        else
            lopetaRivi();
    });
}

void se_AikaleimaTauolle()
{
    // The answer starts as no and keeps that value if the question fails, so a break never begins
    // unasked.
    int vastaus = forms::vbNo;
    nielaise("a question that cannot be asked is a no", [&] {
        vastaus = forms::MsgBox(QStringLiteral("Leimaanko tauon alkaneeksi?"),
                                forms::vbYesNo + forms::vbDefaultButton2, QStringLiteral("Aikaleima tauolle"));
    });
    if (vastaus != forms::vbYes)
        return;
    // The three steps are guarded separately, so a failed one does not stop the next. With work
    // from 8:00 and a break from 11:00 to 11:30, one row ends at 11:00 and the next starts at
    // 11:30.
    nielaise("the stamp never holds the work up",
             [] { se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi")); });
    nielaise("a break window that cannot be shown ends the break", [] {
        frmTauko& tauko = forms::get<frmTauko>();
        tauko.setCaption(vb::appTitle() + QStringLiteral(" - ") + YritysNimi + QStringLiteral(" - Tauko"));
        // Modal: the call returns when the window closes, and that moment becomes the new start
        // time.
        tauko.Show(forms::vbModal);
    });
    nielaise("the stamp never holds the work up",
             [] { se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi")); });
}

void se_AikaleimaKysyTyontekijamaaritys()
{
    suojattu(8105, Moduuli, "se_AikaleimaKysyTyontekijamaaritys", OsoitinPalautetaan, [] {
        const QString nimitiedosto = fe_AikaleimaTyontekijanNimitiedosto();
        // On the first run the answer is stored even when empty. The file then exists, so later
        // runs ask only if the check box says so.
        if (!fe_OnkoTiedosto(nimitiedosto)) {
            kirjoitaNimi(forms::InputBox(Nimikysymys, vb::appTitle()));
            return;
        }
        // Loading the window restores its check box from its state file.
        auto& maaritys = forms::get<frmTyontekijanNimenKysyminen>();
        // The value is read before the window is unloaded, since its controls go with it.
        const bool kysytaan = maaritys.chkKysyAinaUudelleen->value() == forms::CheckBox::vbChecked;
        forms::Unload(maaritys);
        if (!kysytaan)
            return;
        const QString nykyinen = fe_LueYksiRivi(nimitiedosto);
        QString nimi;
        for (;;) {
            nimi = forms::InputBox(Nimikysymys, QStringLiteral("Aikaleiman työntekijä"), nykyinen);
            // An empty answer must be confirmed, with no as the default button. Refusing asks
            // again and offers the stored name.
            if (!nimi.isEmpty())
                break;
            if (forms::MsgBox(QStringLiteral("Haluatko työntekijän nimen tyhjäksi?"),
                              forms::vbYesNo + forms::vbDefaultButton2)
                == forms::vbYes)
                break;
        }
        kirjoitaNimi(nimi);
    });
}

QString fe_AikaleimanSelite()
{
    return QStringLiteral(
        "Tämä ohjelma merkitsee aikaleiman, kun menet johonkin yritykseen tai tulet sieltä pois. "
        "Aikaleimoja käytetään työskentelyajan raportointiin Kolvek Tehtäväseuranta -ohjelmassa. "
        "Aikaleimaan voit määrittää työntekijän nimen. Määritys on konekohtainen (verkkokäytössä "
        "työasemakohtainen), kaikille Kolvek-ohjelmille yhteinen.");
}

QString fe_AikaleimaTyontekijanNimitiedosto()
{
    // A failure is reported and gives an empty path. The folder is not created here, so a caller
    // that writes the file must make it.
    return arvoSuojattu(8106, Moduuli, "fe_AikaleimaTyontekijanNimitiedosto", OsoitinPalautetaan, QString(),
                        [] { return tyontekijakansio() + QStringLiteral("ttnimi.oma"); });
}

QString fe_AikaleimaTyontekijanKysymistiedosto()
{
    return arvoSuojattu(8107, Moduuli, "fe_AikaleimaTyontekijanKysymistiedosto", OsoitinPalautetaan, QString(),
                        [] { return tyontekijakansio() + QStringLiteral("ttkysymi.oma"); });
}

// Unlike the two path functions above, this one also creates the folder. If that fails, error 75,
// path or file access, is reported and the result is empty.
QString fe_AikaleimaTyontekijakansio()
{
    return arvoSuojattu(8108, Moduuli, "fe_AikaleimaTyontekijakansio", OsoitinPalautetaan, QString(), [] {
        const QString kansio = tyontekijakansio();
        if (!vb::makeFolders(kansio))
            vb::raise(75);
        return kansio;
    });
}

} // namespace kolvek
