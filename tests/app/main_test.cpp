// What the start-up sets for both programs: the toolkit's own dialogs
// speak Finnish once its translations (installed by scripts/setup) are in.

#include "platform/forms/application.h"
#include "support/kansiot.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(Kaynnistys, TheToolkitsFileDialogSpeaksFinnish)
{
    const QString kaannokset = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    ASSERT_TRUE(QFileInfo::exists(kaannokset + QStringLiteral("/qtbase_fi.qm")))
        << "Qt:n suomennokset puuttuvat (" << kaannokset.toStdString() << "): aja scripts/setup";
    forms::installFinnishTranslations();

    QFileDialog dialogi(nullptr, QStringLiteral("Valitse tiedosto"));
    dialogi.setOption(QFileDialog::DontUseNativeDialog);
    dialogi.setFileMode(QFileDialog::ExistingFile);
    dialogi.setAcceptMode(QFileDialog::AcceptOpen);
    const auto teksti = [&dialogi](const char* nimi) {
        const QLabel* l = dialogi.findChild<QLabel*>(QString::fromLatin1(nimi));
        return l ? l->text() : QString();
    };
    EXPECT_EQ(teksti("lookInLabel"), QStringLiteral("Lähde:"));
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
