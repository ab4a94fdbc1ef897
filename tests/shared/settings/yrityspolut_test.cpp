// Paths the company's settings keep: stored relative to the company folder
// when they lie in it, read against the company folder as it is now, and an
// older whole path into a company folder since moved read in the folder now.

#include "shared/settings/yrityspolut.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <QDir>

using namespace kolvek;

namespace {

class Yrityspolut : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // The company folder ".../ohjelma/yritys/" as it was before the
        // copy, in a program folder that is gone.
        vanha = tilapaisKansio() + QStringLiteral("poistettu/ohjelma/yritys/");
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("tiliote.lom"), "@TILIOTERIVI\n");
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("lomakkeet/lasku.lom"), "@TUOTERIVI\n");
        kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("muualla/tiliote.lom"), "@TILIOTERIVI\n");
    }
    QString vanha;
};

TEST_F(Yrityspolut, APathInTheCompanyFolderIsStoredRelativeToItAndAnyOtherAsGiven)
{
    const QString k = yritysKansio();
    const QString muualla = tilapaisKansio() + QStringLiteral("muualla/tiliote.lom");
    const struct {
        QString polku;
        QString tallennettu;
    } tapaukset[] = {
        {k + QStringLiteral("tiliote.lom"), QStringLiteral("tiliote.lom")},
        {k + QStringLiteral("lomakkeet/lasku.lom"), QStringLiteral("lomakkeet/lasku.lom")},
        // The file dialog gives a chosen path in lower case.
        {k.toUpper() + QStringLiteral("TILIOTE.LOM"), QStringLiteral("TILIOTE.LOM")},
        {QString(k).replace(u'/', u'\\') + QStringLiteral("tiliote.lom"), QStringLiteral("tiliote.lom")},
        {k + QStringLiteral("pankki/"), QStringLiteral("pankki/")},
        {k, QStringLiteral("./")},
        {muualla, muualla},
        // A folder beside the company's that begins with its name.
        {QDir::cleanPath(k) + QStringLiteral("2/tiliote.lom"), QDir::cleanPath(k) + QStringLiteral("2/tiliote.lom")},
        {QStringLiteral("tiliote.lom"), QStringLiteral("tiliote.lom")},
        {QString(), QString()},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.polku.toStdString());
        EXPECT_EQ(fe_YrityspolkuTallennettavaksi(t.polku), t.tallennettu);
        // What is stored relative reads back as the same file.
        if (t.tallennettu != t.polku)
            EXPECT_EQ(QDir::cleanPath(fe_Yrityspolku(t.tallennettu)).toLower(),
                      QDir::cleanPath(QString(t.polku).replace(u'\\', u'/')).toLower());
    }
}

// A table of stored paths × where they lead now.
TEST_F(Yrityspolut, AStoredPathIsReadAgainstTheCompanyFolderAsItIsNow)
{
    const QString k = yritysKansio();
    const QString muualla = tilapaisKansio() + QStringLiteral("muualla/tiliote.lom");
    const QString poissa = tilapaisKansio() + QStringLiteral("poissa/tiliote.lom");
    const QString ohjelmanVanha = ohjelmaKansio() + QStringLiteral("tiliote.lom");
    const struct {
        QString tallennettu;
        QString luettu;
    } tapaukset[] = {
        // Kept relative: in the company folder wherever it is.
        {QStringLiteral("tiliote.lom"), k + QStringLiteral("tiliote.lom")},
        {QStringLiteral("lomakkeet\\lasku.lom"), k + QStringLiteral("lomakkeet/lasku.lom")},
        {QStringLiteral("./"), k},
        {QStringLiteral("pankki/"), k + QStringLiteral("pankki/")},
        // An older whole path into the company's old folder, now gone.
        {vanha + QStringLiteral("tiliote.lom"), k + QStringLiteral("tiliote.lom")},
        {vanha + QStringLiteral("lomakkeet/lasku.lom"), k + QStringLiteral("lomakkeet/lasku.lom")},
        {QString(vanha).replace(u'/', u'\\') + QStringLiteral("TILIOTE.LOM"), k + QStringLiteral("TILIOTE.LOM")},
        // A file the program writes there (a journal) goes into the folder now.
        {vanha + QStringLiteral("_siirto.zam"), k + QStringLiteral("_siirto.zam")},
        {vanha + QStringLiteral("pankki/"), k + QStringLiteral("pankki/")},
        // A whole path that stands is kept, in another folder too.
        {muualla, muualla},
        {k + QStringLiteral("tiliote.lom"), k + QStringLiteral("tiliote.lom")},
        // A folder that stands keeps its path even when the file is missing.
        {ohjelmanVanha, ohjelmanVanha},
        // Elsewhere and gone: left for its reader to tell.
        {poissa, poissa},
        {vanha + QStringLiteral("alikansio/puuttuu.lom"), vanha + QStringLiteral("alikansio/puuttuu.lom")},
        {QString(), QString()},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tallennettu.toStdString());
        EXPECT_EQ(fe_Yrityspolku(t.tallennettu), t.luettu);
    }
}

// A dialog whose state file keeps a path: written relative, read whole.
class frmPolku : public forms::Form {
public:
    forms::TextBox* txtPolku;
    forms::TextBox* txtOtsikko;
    frmPolku() : Form(QStringLiteral("frmPolku"))
    {
        txtPolku = new forms::TextBox(this, QStringLiteral("txtPolku"));
        se_MerkitseYrityspoluksi(*txtPolku);
        txtOtsikko = new forms::TextBox(this, QStringLiteral("txtOtsikko"));
    }
};

TEST_F(Yrityspolut, APathBoxOfADialogKeepsItsPathRelativeAndReadsItInTheFolderNow)
{
    const QString tila = yritysKansio() + QStringLiteral("polku.oma");
    {
        frmPolku f;
        f.txtPolku->setText(yritysKansio() + QStringLiteral("_siirto.zam"));
        f.txtOtsikko->setText(QStringLiteral("tiliote.lom"));
        se_TallennaOletustekstit(tila, f);
    }
    EXPECT_EQ(fe_LueIniHiljaa(tila, {}, QStringLiteral("txtPolku")), QStringLiteral("_siirto.zam"));
    // Only a path box is a path.
    EXPECT_EQ(fe_LueIniHiljaa(tila, {}, QStringLiteral("txtOtsikko")), QStringLiteral("tiliote.lom"));
    {
        frmPolku f;
        se_LueOletustekstit(tila, f);
        EXPECT_EQ(f.txtPolku->text(), yritysKansio() + QStringLiteral("_siirto.zam"));
        EXPECT_EQ(f.txtOtsikko->text(), QStringLiteral("tiliote.lom"));
    }
    // The older program's whole path into the folder it was copied from.
    se_IniKirjoita(tila, {}, QStringLiteral("txtPolku"), vanha + QStringLiteral("_siirto.zam"));
    {
        frmPolku f;
        se_LueOletustekstit(tila, f);
        EXPECT_EQ(f.txtPolku->text(), yritysKansio() + QStringLiteral("_siirto.zam"));
    }
}

} // namespace
