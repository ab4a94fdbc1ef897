// The work-session stamp in the company's aikleima.oma, the pause, and the
// start-up's question for the employee name of the workstation, with real
// files and the test seams.

#include "shared/database/aikaleima.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "shared/database/frmTauko.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <QDir>
#include <QFile>

using namespace kolvek;

namespace {

// The start-up test hands this text to expectInput for each of its four expected questions.
const QString Nimikysymys = QStringLiteral(
    "Mitä käytetään tämän koneen työntekijän nimenä aikaleimassa (esim. tyhjä tai nimikirjaimesi, "
    "Kolvek Tehtäväseuranta -ohjelmaa varten)");

// The fixture gives the tests a company, a clock standing at a known time, and two ways to
// describe a stamp row: leimat() reads what is stored, rivi() builds what is expected, and both
// give the same bar-separated text.
class Aikaleima : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        // se_AikaleimaTauolle takes no arguments, yet the pause test expects this name in the
        // form's caption and the rows in this folder, so both have to be set before it runs.
        YritysKansio = yritysKansio();
        YritysNimi = QStringLiteral("Öljy Oy");
        // Expected times count from 8:00:00. aika() has no seconds, so the clock is advanced by
        // whole minutes: 3600 seconds later is aika(9, 0).
        asetaKello(12, 3, 2024, 8, 0, 0);
    }
    static QString aika(int tunti, int minuutti)
    {
        return vb::CStr(vb::Variant::fromDate(vb::DateSerial(2024, 3, 12) + vb::TimeSerial(tunti, minuutti, 0)));
    }
    // Rows of the company's stamp database: company, folder, employee,
    // start and end ("-" while open).
    static QStringList leimat(const QString& kansio)
    {
        jet::Database db = jet::OpenDatabase(kansio + QStringLiteral("aikleima.oma"), false, true);
        // The table is read without a sort, so the tests that expect two rows also rely on getting
        // them in the order they were stamped.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("Aikaleima"), jet::dbOpenSnapshot);
        QStringList r;
        while (!rs.Eof()) {
            QStringList kentat;
            // The program's own column comes first, and rivi() must join its parts in this order.
            // A Null turns into "-", while an empty employee name stays empty and leaves two bars
            // side by side.
            for (const char* k : {"Ohjelma", "Yritys", "Hakemisto", "Tekijä", "Alkoi", "Päättyi"})
                kentat << rs(QString::fromUtf8(k)).Value().toStringOr(QStringLiteral("-"));
            r << kentat.join(u'|');
            rs.MoveNext();
        }
        db.Close();
        return r;
    }
    QString rivi(const QString& kansio, const QString& tekija, const QString& alkoi, const QString& paattyi = QStringLiteral("-"))
    {
        return QStringList{QStringLiteral("QZ"), YritysNimi, kansio, tekija, alkoi, paattyi}.join(u'|');
    }
    QString nimitiedosto() const { return asemaKansio() + QStringLiteral("kolvekts/ttnimi.oma"); }
};

TEST_F(Aikaleima, EnteringAndLeavingACompanyAreStamped)
{
    // Ending before any start changes nothing.
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
    // An end finds no stamp file here and must not create one; the start below does that.
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("aikleima.oma")));

    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
    EXPECT_EQ(leimat(yritysKansio()), QStringList{rivi(yritysKansio(), QString(), aika(8, 0))});
    jet::Database db = jet::OpenDatabase(yritysKansio() + QStringLiteral("aikleima.oma"), false, true);
    EXPECT_EQ(db.locale(), QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
    const jet::Fields kentat = db.TableDefs().Item(QStringLiteral("Aikaleima")).Fields();
    // Items count from 0, so in the order leimat() reads them 3 is the employee and 5, the last of
    // the six, is the end time.
    EXPECT_EQ(kentat.Item(3).Size(), 255);
    EXPECT_EQ(kentat.Item(5).Type(), int(jet::dbDate));
    db.Close();

    // Switching company ends this row and opens one in the other company.
    const QString toinen = ohjelmaKansio() + QStringLiteral("toinen/");
    // The folder has to exist first, because a start does not make it: a stamp into a missing
    // folder is dropped.
    QDir().mkpath(toinen);
    vb::advanceClock(3600);
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
    // The name is written only after the first session has ended, so that row keeps its empty
    // employee and the row started at 9:01 carries MK, without the line end.
    kirjoitaTiedosto(nimitiedosto(), "MK\r\n");
    vb::advanceClock(60);
    se_Aikaleima(YritysNimi, toinen, QStringLiteral("alkoi"));
    EXPECT_EQ(leimat(yritysKansio()), QStringList{rivi(yritysKansio(), QString(), aika(8, 0), aika(9, 0))});
    EXPECT_EQ(leimat(toinen), QStringList{rivi(toinen, QStringLiteral("MK"), aika(9, 1))});

    // Ending twice keeps the later time.
    vb::advanceClock(60);
    se_Aikaleima(YritysNimi, toinen, QStringLiteral("päättyi"));
    vb::advanceClock(60);
    // The first end stamped 9:02 and this one finds no open row, yet it moves the same row's end
    // to 9:03 and adds no row.
    se_Aikaleima(YritysNimi, toinen, QStringLiteral("päättyi"));
    EXPECT_EQ(leimat(toinen), QStringList{rivi(toinen, QStringLiteral("MK"), aika(9, 1), aika(9, 3))});
}

TEST_F(Aikaleima, AStartWhileARowIsOpenLeavesThatRowOpen)
{
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
    vb::advanceClock(120);
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
    vb::advanceClock(120);
    // Starts at 8:00 and 8:02 leave two open rows. The end at 8:04 goes to the newer one alone,
    // and the older keeps "-" as its end.
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
    EXPECT_EQ(leimat(yritysKansio()), (QStringList{rivi(yritysKansio(), QString(), aika(8, 0)),
                                                   rivi(yritysKansio(), QString(), aika(8, 2), aika(8, 4))}));
}

TEST_F(Aikaleima, AStampThatCannotBeWrittenDoesNotStopTheWork)
{
    // No company folder to write into: no message, no report, no row.
    se_Aikaleima(YritysNimi, yritysKansio() + QStringLiteral("puuttuu/"), QStringLiteral("alkoi"));
    se_Aikaleima(YritysNimi, yritysKansio() + QStringLiteral("puuttuu/"), QStringLiteral("päättyi"));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    // A stamp file that is no database stays as it was.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("aikleima.oma"), "ei tietokanta");
    // A start creates a missing stamp file, but one that exists and cannot be opened must not be
    // replaced, so its bytes are compared afterwards.
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));
    EXPECT_EQ(lueTiedosto(yritysKansio() + QStringLiteral("aikleima.oma")), QByteArray("ei tietokanta"));
}

TEST_F(Aikaleima, APauseEndsTheRowAndItsEndStartsANewOne)
{
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("alkoi"));

    // Declined: nothing happens.
    forms::seams::expectMessage(QStringLiteral("Leimaanko tauon alkaneeksi?"), forms::vbNo);
    se_AikaleimaTauolle();
    // The question comes before the pause form, so a No means that frmTauko is never shown.
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());

    vb::advanceClock(600);
    int painalluksia = 0;
    QString otsikko;
    // The driver runs while se_AikaleimaTauolle is showing the form, so it must be set before that
    // call. The count of presses, checked afterwards, proves that it ran to its end.
    forms::seams::setModalDriver(QStringLiteral("frmTauko"), [&](forms::Form& f) {
        auto& t = static_cast<frmTauko&>(f);
        otsikko = t.caption();
        // The pause began at 8:10, and 900 seconds bring the clock to 8:25, the start of the next
        // row. The quarter of an hour between belongs to neither row.
        vb::advanceClock(900);
        // "No" keeps the pause going; "Yes" ends it.
        forms::seams::expectMessage(QStringLiteral("Leimaanko tauon päättyneeksi?"), forms::vbNo);
        // Each press brings up the question, so its answer has to be queued just before.
        t.cmdLopetaTauko->press();
        ++painalluksia;
        EXPECT_TRUE(t.visible());
        forms::seams::expectMessage(QStringLiteral("Leimaanko tauon päättyneeksi?"), forms::vbYes);
        t.cmdLopetaTauko->press();
        ++painalluksia;
    });
    forms::seams::expectMessage(QStringLiteral("Leimaanko tauon alkaneeksi?"), forms::vbYes);
    se_AikaleimaTauolle();

    EXPECT_EQ(painalluksia, 2);
    EXPECT_EQ(otsikko, QStringLiteral("Kolvek Laskutus - Öljy Oy - Tauko"));
    EXPECT_EQ(leimat(yritysKansio()), (QStringList{rivi(yritysKansio(), QString(), aika(8, 0), aika(8, 10)),
                                                   rivi(yritysKansio(), QString(), aika(8, 25))}));
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    // ASSERT stops the test here if the count is wrong, since the lines below index up to 3. Box 0
    // is the declined question, 1 the accepted one, 2 and 3 the No and the Yes inside the pause.
    ASSERT_EQ(laatikot.size(), 4);
    EXPECT_EQ(laatikot[1].title, QStringLiteral("Aikaleima tauolle"));
    // The second button of a Yes/No box is No, so pressing Enter alone stamps nothing.
    EXPECT_EQ(laatikot[1].buttons, forms::vbYesNo + forms::vbDefaultButton2);
    EXPECT_EQ(laatikot[2].title, QStringLiteral("Aikaleima tauolta"));
    EXPECT_EQ(laatikot[3].buttons, forms::vbYesNo + forms::vbDefaultButton2);
}

TEST_F(Aikaleima, StartUpAsksTheEmployeeNameOnceOrEveryTimeWhenSetSo)
{
    // First start: asked once, under the application's title, and written
    // into a folder made for it.
    forms::seams::expectInput(Nimikysymys, QStringLiteral("MK"));
    se_AikaleimaKysyTyontekijamaaritys();
    EXPECT_EQ(lueTiedosto(nimitiedosto()), QByteArray("MK\r\n"));
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Kolvek Laskutus"));

    // The name exists and the question is not asked for: nothing is asked.
    se_AikaleimaKysyTyontekijamaaritys();
    // Input boxes are counted among the shown boxes too, so the one from the first start is still
    // the only one.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);

    // Asked for at every start: an empty answer must be confirmed.
    kirjoitaTiedosto(asemaKansio() + QStringLiteral("kolvekts/ttkysymi.oma"), "chkKysyAinaUudelleen = 1\r\n");
    // The answers are used in this order: empty, not confirmed, asked again, empty, confirmed. A
    // No therefore leads back to the question instead of keeping the old name.
    forms::seams::expectInput(Nimikysymys, QString());
    forms::seams::expectMessage(QStringLiteral("Haluatko työntekijän nimen tyhjäksi?"), forms::vbNo);
    forms::seams::expectInput(Nimikysymys, QString());
    forms::seams::expectMessage(QStringLiteral("Haluatko työntekijän nimen tyhjäksi?"), forms::vbYes);
    se_AikaleimaKysyTyontekijamaaritys();
    // An empty name is stored as a bare line end, and the file remains.
    EXPECT_EQ(lueTiedosto(nimitiedosto()), QByteArray("\r\n"));
    // Box 0 belongs to the first start. Box 1 is the repeated question, which has a title of its
    // own, and box 2 is its confirmation.
    EXPECT_EQ(forms::seams::shownBoxes().at(1).title, QStringLiteral("Aikaleiman työntekijä"));
    EXPECT_EQ(forms::seams::shownBoxes().at(2).buttons, forms::vbYesNo + forms::vbDefaultButton2);

    // An answer with text in it needs no confirmation and replaces the stored name.
    forms::seams::expectInput(Nimikysymys, QStringLiteral("PL"));
    se_AikaleimaKysyTyontekijamaaritys();
    EXPECT_EQ(lueTiedosto(nimitiedosto()), QByteArray("PL\r\n"));
    // Reading the setting must not leave the dialog that edits it loaded.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmTyontekijanNimenKysyminen")), nullptr);
}

} // namespace
