// The default document type: the dialog shows a receipt until a file says
// otherwise while new documents are invoices, and a workstation's own copy
// is what both the dialog and the readers of the type open.

#include "invoicing/options/frmKetjunVaihe.h"

#include "invoicing/options/valintatesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/runtime/folders.h"
#include "shell/periods/kaynnistys.h"

using namespace kolvek;

namespace {

class KetjunVaihe : public testtuki::ValintaTesti {
protected:
    static QString tyyppi() { return fe_AsiakirjaTyyppi(fe_KetjunvaTiedosto(YritysKansio, vb::workstationFolder())); }
};

} // namespace

TEST_F(KetjunVaihe, WithoutAFileTheDialogShowsAReceiptWhileNewDocumentsAreInvoices)
{
    aja<frmKetjunVaihe>(&NaytaKetjunVaiheNyt, [](frmKetjunVaihe& f) {
        EXPECT_TRUE(f.optKuitti->value());
        EXPECT_FALSE(f.optLasku->value());
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(tyyppi(), QStringLiteral("lasku"));
}

TEST_F(KetjunVaihe, OnlyOnThisMachineMakesThisWorkstationStartReceiptsWhileTheSharedFileSaysInvoices)
{
    aja<frmKetjunVaihe>(&NaytaKetjunVaiheNyt, [](frmKetjunVaihe& f) {
        EXPECT_TRUE(f.cmdVainTassa->isVisible());
        f.optLasku->setValue(true);
        f.cmdOK->press();
    });
    EXPECT_EQ(tyyppi(), QStringLiteral("lasku"));
    aja<frmKetjunVaihe>(&NaytaKetjunVaiheNyt, [](frmKetjunVaihe& f) {
        EXPECT_TRUE(f.optLasku->value());
        f.optKuitti->setValue(true);
        f.cmdVainTassa->press();
    });
    const QString oma = fe_KetjunvaPaikallinen(YritysKansio, vb::workstationFolder());
    EXPECT_TRUE(oma.startsWith(asemaKansio()));
    EXPECT_TRUE(QFile::exists(oma));
    EXPECT_EQ(tyyppi(), QStringLiteral("kuitti"));
    EXPECT_EQ(fe_AsiakirjaTyyppi(yritysKansio() + QStringLiteral("ketjunva.oma")), QStringLiteral("lasku"));
    // The dialog opens the same copy; "&OK" still writes the shared file.
    aja<frmKetjunVaihe>(&NaytaKetjunVaiheNyt, [](frmKetjunVaihe& f) {
        EXPECT_TRUE(f.optKuitti->value());
        kuva(f, QStringLiteral("frmKetjunVaihe"));
        f.optTilaus->setValue(true);
        f.cmdOK->press();
    });
    EXPECT_EQ(fe_AsiakirjaTyyppi(yritysKansio() + QStringLiteral("ketjunva.oma")), QStringLiteral("tilaus"));
    EXPECT_EQ(tyyppi(), QStringLiteral("kuitti"));
}

TEST_F(KetjunVaihe, ACompanyInsideTheWorkstationFolderHasNoCopyOfItsOwn)
{
    YritysKansio = asemaKansio() + QStringLiteral("yritys/");
    QDir().mkpath(YritysKansio);
    aja<frmKetjunVaihe>(&NaytaKetjunVaiheNyt, [](frmKetjunVaihe& f) {
        EXPECT_FALSE(f.cmdVainTassa->isVisible());
        f.cmdPeruuta->press();
    });
}
