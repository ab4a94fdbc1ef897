// What the start-up sets for both programs: the toolkit's own dialogs
// speak Finnish once its translations (installed by scripts/setup) are in.

#include "platform/forms/application.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/seams.h"
#include "support/kansiot.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// Builds Qt's file dialog, once directly and once through forms::CommonDialog, and compares the
// words it shows with Finnish ones. Both tests install the translations before a dialog exists,
// because its widgets take their texts as they are built. The first reads labels and buttons of a
// dialog it never runs. The second runs the modal dialog while a timer reads the file model and
// then closes it. Both save a picture if testtuki::kuvaKansio gives a folder.
TEST(Kaynnistys, TheToolkitsFileDialogSpeaksFinnish)
{
    const QString kaannokset = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    ASSERT_TRUE(QFileInfo::exists(kaannokset + QStringLiteral("/qtbase_fi.qm")))
        << "Qt:n suomennokset puuttuvat (" << kaannokset.toStdString() << "): aja scripts/setup";
    forms::installFinnishTranslations();

    QFileDialog dialogi(nullptr, QStringLiteral("Valitse tiedosto"));
    // The labels and the button box looked up below are child widgets of Qt's own dialog; a native
    // one would have none to find.
    dialogi.setOption(QFileDialog::DontUseNativeDialog);
    dialogi.setFileMode(QFileDialog::ExistingFile);
    dialogi.setAcceptMode(QFileDialog::AcceptOpen);
    const auto teksti = [&dialogi](const char* nimi) {
        const QLabel* l = dialogi.findChild<QLabel*>(QString::fromLatin1(nimi));
        // A label not found gives an empty text, so the comparison fails instead of reading
        // through null.
        return l ? l->text() : QString();
    };
    EXPECT_EQ(teksti("lookInLabel"), QStringLiteral("Lähde:"));
    // text() keeps the mnemonic's "&", so the expected words carry it too.
    EXPECT_EQ(teksti("fileNameLabel"), QStringLiteral("Tiedosto&nimi:"));
    EXPECT_EQ(teksti("fileTypeLabel"), QStringLiteral("Tiedostotyyppi:"));
    const QDialogButtonBox* napit = dialogi.findChild<QDialogButtonBox*>();
    ASSERT_NE(napit, nullptr);
    ASSERT_NE(napit->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(napit->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Peru"));
    ASSERT_NE(napit->button(QDialogButtonBox::Open), nullptr);
    EXPECT_EQ(napit->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Avaa"));

    const QString kansio = testtuki::kuvaKansio(QStringLiteral("kaynnistys"));
    if (!kansio.isEmpty()) {
        dialogi.resize(700, 420);
        dialogi.show();
        dialogi.grab().save(kansio + QStringLiteral("tiedostodialogi.png"));
        dialogi.hide();
    }
}

TEST(Kaynnistys, TheOpenDialogsTypeColumnNamesAFolderAndFilesInFinnish)
{
    forms::installFinnishTranslations();
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    ASSERT_TRUE(QDir(kansio.path()).mkdir(QStringLiteral("alikansio")));
    QImage kuva(4, 4, QImage::Format_RGB32);
    kuva.fill(Qt::white);
    ASSERT_TRUE(kuva.save(kansio.filePath(QStringLiteral("kuva.png"))));
    QFile dtd(kansio.filePath(QStringLiteral("tiedot.dtd")));
    ASSERT_TRUE(dtd.open(QIODevice::WriteOnly));
    dtd.write("<!ELEMENT Tiedot (#PCDATA)>\n");
    dtd.close();

    // The program's own open dialog, shown for real: its model is read once
    // it has looked at every entry of the folder, and the dialog closed.
    forms::seams::enable(false);
    forms::CommonDialog dialogi(nullptr, QStringLiteral("CommonDialog1"));
    dialogi.InitDir = kansio.path() + u'/';
    dialogi.DialogTitle = QStringLiteral("Valitse tiedosto");
    dialogi.Filter = QStringLiteral("Kaikki tiedostot|*.*");
    QMap<QString, QString> tyypit;
    bool nahty = false;
    const QDeadlineTimer raja(std::chrono::minutes(2)); // only against a hang
    QTimer katsoja;
    // Connected and started before ShowOpen, which returns only when the dialog closes: the ticks
    // run in the dialog's own event loop, while the locals captured by reference are still alive.
    QObject::connect(&katsoja, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* malli = d ? d->findChild<QFileSystemModel*>() : nullptr;
        if (!malli)
            return;
        nahty = true;
        const QModelIndex juuri = malli->index(kansio.path());
        // Every tick reads the folder afresh, so nothing from a half-filled earlier reading stays.
        tyypit.clear();
        for (int i = 0; i < malli->rowCount(juuri); ++i) {
            // In QFileSystemModel column 0 is the name and column 2 the type.
            const QString tyyppi = malli->index(i, 2, juuri).data().toString();
            if (!tyyppi.isEmpty())
                tyypit.insert(malli->index(i, 0, juuri).data().toString(), tyyppi);
        }
        // Three entries are expected: alikansio, kuva.png and tiedot.dtd. With two typed so far
        // the tick waits for the next; past the deadline it goes on with what it has, and the
        // checks below report the gap.
        if (tyypit.size() < 3 && !raja.hasExpired())
            return;
        katsoja.stop();
        if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("kaynnistys")); !kuvat.isEmpty()) {
            d->resize(700, 420);
            d->grab().save(kuvat + QStringLiteral("tiedostotyypit.png"));
        }
        // Rejecting ends the modal loop, and ShowOpen returns.
        d->reject();
    });
    katsoja.start(20);
    dialogi.ShowOpen();
    // Comes before the ASSERT, which leaves the test on failure and would skip it.
    forms::seams::reset();
    ASSERT_TRUE(nahty) << "the open dialog was not shown";

    // Qt's own English words, and those of the shared MIME database.
    EXPECT_EQ(tyypit.value(QStringLiteral("alikansio")), QStringLiteral("Kansio"));
    const struct {
        const char* nimi;
        const char* englanniksi;
    } tiedostot[] = {{"kuva.png", "PNG image"}, {"tiedot.dtd", "DTD file"}};
    for (const auto& t : tiedostot) {
        const QString tyyppi = tyypit.value(QString::fromLatin1(t.nimi));
        // A missing name gives an empty type, which would pass all the negative checks that
        // follow.
        EXPECT_FALSE(tyyppi.isEmpty()) << t.nimi;
        EXPECT_NE(tyyppi, QString::fromLatin1(t.englanniksi)) << t.nimi;
        // Catches other English wordings than the exact one: "DTD file" matches here whatever its
        // case.
        EXPECT_FALSE(tyyppi.contains(QStringLiteral("File"), Qt::CaseInsensitive)) << tyyppi.toStdString();
        EXPECT_FALSE(tyyppi.contains(QStringLiteral("image"), Qt::CaseInsensitive)) << tyyppi.toStdString();
    }
}
