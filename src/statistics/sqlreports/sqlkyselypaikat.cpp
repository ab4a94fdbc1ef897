/*
 * Keeps the report slots: loads and saves a slot's files in the company folder, fills the list and
 * keeps the menu captions in step with the saved titles. The index of cboKysely is the slot
 * number, and the file names are built from it. While listaaTaytetaan is set, a change in the list
 * neither loads nor saves a slot; text in lblAction holds back the list's own load and run as
 * well, because AloitaValikosta then does both. NaytaSQLtilastoNyt opens the window and is reached
 * through the hook set in se_KytkeSQLtilasto.
 */
#include "statistics/sqlreports/sqlkyselypaikat.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuvalikot.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/menu.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"
#include "statistics/sqlreports/frmSQLtilasto.h"
#include "statistics/sqlreports/sqlajo.h"

#include <QFileInfo>

namespace kolvek {

namespace {

const char* const Moduuli = "frmSQLtilasto";

// Slot 3 with "SQL" and "GridSarat.oma" gives SQL3GridSarat.oma. No separator is added, so
// YritysKansio has to end with one.
QString paikanTiedosto(const QString& alku, int paikka, const QString& loppu)
{
    return YritysKansio + alku + QString::number(paikka) + loppu;
}

} // namespace

QString fe_SQLPaikanTiedosto(int paikka)
{
    return paikanTiedosto(QStringLiteral("sqlkysely"), paikka, QStringLiteral(".oma"));
}

QString fe_SQLPaikanNimike(int paikka, const QString& nimi)
{
    return vb::Str(paikka) + QStringLiteral(" - ") + nimi;
}

int fe_SQLPaikka(const frmSQLtilasto& f)
{
    return f.cboKysely->listIndex();
}

void AlustaSQLLomake(frmSQLtilasto& f)
{
    AlustaLomake(f);
    // The database is named before the list is filled, because TaytaKyselylista ends by selecting
    // slot 0, and a selection can load and run a slot.
    f.dat->setDatabaseName(ValittuTietokanta);
    TaytaKyselylista(f);
    f.cmdOheisetMuistioon->setVisible(OhjelmaKoodi == QLatin1String("QZ"));
}

void TaytaKyselylista(frmSQLtilasto& f)
{
    f.listaaTaytetaan = true;
    f.cboKysely->clear();
    // The entries go in by rising slot number, since fe_SQLPaikka takes the list index for the
    // slot.
    for (int i = 0; i < SQLPaikkoja; ++i) {
        const QString tiedosto = fe_SQLPaikanTiedosto(i);
        const QString nimi = QFileInfo::exists(tiedosto)
                                 ? fe_LueIni(tiedosto, QString(), QStringLiteral("txtOtsikko"))
                                 : QStringLiteral("(määrittämättä)");
        f.cboKysely->addItem(fe_SQLPaikanNimike(i, nimi));
    }
    // Dropped before the selection below, so that choosing slot 0 counts as a real choice.
    f.listaaTaytetaan = false;
    f.cboKysely->setListIndex(0);
}

void ValitseSQLPaikka(frmSQLtilasto& f)
{
    // During a start from the menu AloitaValikosta loads and runs the slot itself; without the
    // caption test the same slot could be run twice.
    if (f.listaaTaytetaan || !f.lblAction->caption().isEmpty())
        return;
    LueOmaLomakeValikot(f);
    LueSQLLomake(f);
    if (!f.txtKysely->text().isEmpty())
        SuoritaSQL(f);
}

void LueSQLLomake(frmSQLtilasto& f)
{
    suojattu(3706, Moduuli, "LueSQLLomake", OsoitinPalautetaan, [&] {
        if (f.listaaTaytetaan)
            return;
        const int paikka = fe_SQLPaikka(f);
        f.kyselyTiedosto = fe_SQLPaikanTiedosto(paikka);
        // Emptied first, so that a text the slot's file does not set is not left over from the
        // earlier slot.
        for (forms::Control* c : f.controls()) {
            if (auto* t = c->as<forms::TextBox>())
                t->setText(QString());
        }
        if (QFileInfo::exists(f.kyselyTiedosto)) {
            // The file's list line selects its own entry; a file copied from
            // another slot must not switch the slot.
            f.luetaanPaikkaa = true;
            siivoten([&] { se_LueOletustekstit(f.kyselyTiedosto, f); }, [&] { f.luetaanPaikkaa = false; });
            if (fe_SQLPaikka(f) != paikka)
                f.cboKysely->setListIndex(paikka);
            f.luetaanPaikkaa = false;
        } else {
            // A slot without a file shows a plain table. With tulosPaikka at -1, TallennaSQLSarat
            // does not store that table's column widths as the slot's layout.
            f.dat->setRecordSource(QStringLiteral("Laskuotsikot"));
            f.dat->Refresh();
            f.grid->ReBind();
            f.tulosPaikka = -1;
        }
        // Set after the file has been read, so each loaded slot starts with its answers being
        // saved, whatever the file held for these buttons.
        f.optTallenna->setValue(true);
        f.optSijoita->setValue(false);
        f.optSailyta->setValue(false);
        for (int k = 1; k <= SQLOmiaTulosteita; ++k) {
            // Slot 3 and k = 2 read SQL3tuloste2.oma; without a name there the caption is
            // "Omatuloste 2".
            const QString nimi = fe_LueIni(paikanTiedosto(QStringLiteral("SQL"), paikka, QStringLiteral("tuloste"))
                                               + QString::number(k) + QStringLiteral(".oma"),
                                           QString(), QStringLiteral("txtMenuNimi"));
            f.mnuOmaTuloste(k)->setCaption(nimi.isEmpty() ? QStringLiteral("Omatuloste ") + QString::number(k) : nimi);
        }
    });
}

void LueOmaLomakeValikot(frmSQLtilasto& f)
{
    const int paikka = fe_SQLPaikka(f);
    for (int k = 1; k <= SQLOmiaTulosteita; ++k) {
        // Slot 3 and k = 2 read omalomake-sql3-2.oma.
        const QString nimi =
            fe_LueIni(paikanTiedosto(QStringLiteral("omalomake-sql"), paikka, QStringLiteral("-"))
                          + QString::number(k) + QStringLiteral(".oma"),
                      QString(), QStringLiteral("txtOtsikko"));
        f.mnuOmaLomakeSQL1(k)->setCaption(nimi.isEmpty() ? QStringLiteral("Omalomake ") + QString::number(k) : nimi);
    }
}

void TallennaSQLLomake(frmSQLtilasto& f)
{
    suojattu(3705, Moduuli, "TallennaSQLLomake", OsoitinPalautetaan, [&] {
        if (f.listaaTaytetaan)
            return;
        const int paikka = fe_SQLPaikka(f);
        // Changing the list would otherwise count as choosing the slot, and LueSQLLomake could
        // read the old file back over the texts about to be saved.
        f.listaaTaytetaan = true;
        siivoten(
            [&] {
                f.cboKysely->setList(paikka, fe_SQLPaikanNimike(paikka, f.txtOtsikko->text()));
                f.cboKysely->setListIndex(paikka);
            },
            [&] { f.listaaTaytetaan = false; });
        f.listaaTaytetaan = false;
        f.kyselyTiedosto = fe_SQLPaikanTiedosto(paikka);
        se_TallennaOletustekstit(f.kyselyTiedosto, f);
        TallennaSQLSarat(f);
        // Comes after the save, because the menu titles are read from the slot files.
        UudistaKyselyMenut();
    });
}

void LueSQLSarat(frmSQLtilasto& f)
{
    // naytaTulos calls this after ReBind, when the grid has the columns of the new result.
    suojattu(3703, Moduuli, "LueSQLSarat", OsoitinPalautetaan, [&] {
        se_LueGridLeveydet(f, paikanTiedosto(QStringLiteral("SQL"), fe_SQLPaikka(f), QStringLiteral("GridSarat.oma")));
    });
}

void TallennaSQLSarat(frmSQLtilasto& f)
{
    suojattu(3704, Moduuli, "TallennaSQLSarat", OsoitinPalautetaan, [&] {
        // The grid may still show another slot's result (a slot just
        // selected is saved before its own run): its layout is not this one's.
        if (f.tulosPaikka != fe_SQLPaikka(f))
            return;
        se_TallennaGridLeveydet(f, paikanTiedosto(QStringLiteral("SQL"), fe_SQLPaikka(f),
                                                  QStringLiteral("GridSarat.oma")));
    });
}

void UudistaKyselyMenut()
{
    suojattu(3713, Moduuli, "UudistaKyselyMenut", OsoitinPalautetaan, [] {
        auto* lasku = static_cast<frmLasku*>(forms::findForm(QStringLiteral("frmLasku")));
        // Without the invoice form there are no menu captions to renew.
        if (!lasku)
            return;
        for (int n = 1; n <= SQLPaikkoja; ++n) {
            // The menu items carry slot numbers from 1 on, and a number without a loaded item is
            // passed over.
            if (!lasku->mnuSQLKysely.contains(n))
                continue;
            const QString otsikko = fe_LueIni(fe_SQLPaikanTiedosto(n), QString(), QStringLiteral("txtOtsikko"));
            lasku->mnuSQLKysely(n)->setCaption(fe_KyselynOtsikko(n, otsikko));
        }
    });
}

void NaytaSQLtilastoNyt(int kysely)
{
    // Set before the form is fetched, because AlustaSQLLomake takes its database from here. The
    // call on dat below covers a form that already exists.
    ValittuTietokanta = LaskutusTietokannanPolku;
    frmSQLtilasto& f = forms::get<frmSQLtilasto>();
    f.dat->setDatabaseName(ValittuTietokanta);
    // Writing the slot number to lblAction is the request that AloitaValikosta acts on. Any other
    // value, 0 included, just opens the window.
    if (kysely >= 1 && kysely < SQLPaikkoja)
        f.lblAction->setCaption(QString::number(kysely));
    // The form is looked up again by name after the caption change and shown only if it is still
    // there.
    if (forms::findForm(QStringLiteral("frmSQLtilasto")))
        f.Show(forms::vbModal);
}

void se_KytkeSQLtilasto()
{
    NaytaSQLtilasto.aseta(&NaytaSQLtilastoNyt);
}

} // namespace kolvek
