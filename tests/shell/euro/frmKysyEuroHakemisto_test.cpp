// The euro copy's folder window: its messages keep the window, "&OK"
// accepts a free name without making the folder (the run builds the copy
// elsewhere and gives it the name when whole), "&Peruuta" makes nothing.

#include "shell/euro/frmKysyEuroHakemisto.h"

#include "platform/forms/basiccontrols.h"
#include "support/ohjelmatesti.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace kolvek;

namespace {

// Each test drives the window that forms::get hands out and reads the outcome from three places:
// the global Peruttu, the window's visibility and the folders on disk. ikkuna() prepares the
// window, okNimella() runs one refused name through it, and kansiot() shows what has been made.
class KysyEuroHakemisto : public testtuki::OhjelmaTesti {
protected:
    frmKysyEuroHakemisto& ikkuna()
    {
        auto& f = forms::get<frmKysyEuroHakemisto>();
        // The window learns its program folder from this label, so it is set on each fetch; the
        // refusal for "tiedosto" is expected to quote the same path.
        f.lblAppPath->setCaption(ohjelmaKansio());
        return f;
    }

    // "&OK" on the name; the window must still be shown after a message.
    void okNimella(const QString& nimi, const QString& viesti)
    {
        auto& f = ikkuna();
        f.Show();
        f.txtEuroHakemisto->setText(nimi);
        forms::seams::expectMessage(viesti);
        // 5 is neither the 0 of an accepted name nor the -1 of a cancel, so finding it unchanged
        // after the click shows that a refusal leaves Peruttu alone.
        Peruttu = 5;
        f.cmdOK->click();
        EXPECT_TRUE(f.isVisible()) << nimi.toStdString();
        EXPECT_EQ(Peruttu, 5);
    }

    // Lists folders and no plain files, in QDir's default name order, so the expected lists must
    // be written in that order too.
    QStringList kansiot() const
    {
        return QDir(ohjelmaKansio()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

TEST_F(KysyEuroHakemisto, WindowHasItsCaptionLabelsAndButtons)
{
    auto& f = ikkuna();
    f.txtEuroHakemisto->setText(QStringLiteral("firmeuro"));
    EXPECT_EQ(f.caption(), QStringLiteral("Kopioi laskutusaineisto euroiksi"));
    EXPECT_EQ(f.Label1->caption(), QStringLiteral("Uusi hakemisto"));
    EXPECT_EQ(f.cmdOK->caption(), QStringLiteral("&OK"));
    EXPECT_EQ(f.cmdPeruuta->caption(), QStringLiteral("&Peruuta"));
    EXPECT_TRUE(f.cmdOK->isDefault());
    f.Show();
    const QString kuva = tilapaisKansio() + QStringLiteral("frmKysyEuroHakemisto.png");
    ASSERT_TRUE(forms::seams::screenshot(&f, kuva));
    // An empty picture folder skips the lasting copy; the test's verdict rests on the temporary
    // picture.
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("euro"));
    if (!kuvat.isEmpty())
        forms::seams::screenshot(&f, kuvat + QStringLiteral("frmKysyEuroHakemisto.png"));
    EXPECT_FALSE(QImage(kuva).isNull());
}

TEST_F(KysyEuroHakemisto, WrongNamesAreRefusedWithAMessageAndTheWindowStays)
{
    // Names are joined to ohjelmaKansio() without a separator, which works because its path ends
    // in one.
    QDir().mkpath(ohjelmaKansio() + QStringLiteral("firmeuro"));
    okNimella(QString(), QStringLiteral("Syötä hakemistonimi"));
    okNimella(QStringLiteral("   "), QStringLiteral("Syötä hakemistonimi"));
    okNimella(QStringLiteral("firmeuro"), QStringLiteral("Hakemisto on jo olemassa. Anna hakemistolle toinen nimi."));
    for (const QString& nimi : {QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("..\\b"),
                                QStringLiteral("../ulos")})
        okNimella(nimi, QStringLiteral("Anna pelkkä hakemiston nimi ilman polkua."));
    // A file in the way: the folder could not be made.
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("tiedosto"), "x");
    okNimella(QStringLiteral("tiedosto"), QStringLiteral("Hakemistoa ") + ohjelmaKansio() +
                                              QStringLiteral("tiedosto ei voi luoda.\nAnna hakemistolle toinen nimi."));
    // After nine refusals the folders are still the one made above and "yritys", which was there
    // without this test; the file "tiedosto" is not listed.
    EXPECT_EQ(kansiot(), QStringList({QStringLiteral("firmeuro"), QStringLiteral("yritys")}));
}

TEST_F(KysyEuroHakemisto, OkAcceptsAFreeNameWithoutMakingTheFolderAndCancelMakesNothing)
{
    auto& f = ikkuna();
    f.Show();
    f.txtEuroHakemisto->setText(QStringLiteral("Uusi"));
    // Starts from the cancel value, so the 0 below has to come from the accepted name.
    Peruttu = -1;
    f.cmdOK->click();
    EXPECT_EQ(Peruttu, 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(QFileInfo::exists(ohjelmaKansio() + QStringLiteral("Uusi")));

    f.Show();
    f.txtEuroHakemisto->setText(QStringLiteral("toinen"));
    f.cmdPeruuta->click();
    // Peruttu was 0 after the accepted name, so -1 here belongs to this second round.
    EXPECT_EQ(Peruttu, -1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(QFileInfo::exists(ohjelmaKansio() + QStringLiteral("toinen")));
}

} // namespace
