#pragma once
// The common dialog control: open and save (filters in the
// "description|pattern|description|pattern||" form, initial folder, file
// name with or without wildcards, default extension, flags), colour, font,
// printer and help. Cancel raises error 32755 when CancelError is set and
// leaves FileName as it was otherwise. The fields are the control's
// properties under their old names.

#include "platform/forms/control.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace forms {

enum CommonDialogFlags : long {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNNoChangeDir = 0x8,
    cdlOFNAllowMultiselect = 0x200,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlOFNCreatePrompt = 0x2000,
    cdlCCRGBInit = 0x1,
    cdlCCPreventFullOpen = 0x4,
    cdlCFScreenFonts = 0x1,
    cdlCFPrinterFonts = 0x2,
    cdlCFEffects = 0x100,
};

enum HelpCommandValue {
    cdlHelpContext = 1,
    cdlHelpQuit = 2,
    cdlHelpContents = 3,
    cdlHelpHelpOnHelp = 4,
    cdlHelpKey = 0x101,
    cdlHelpPartialKey = 0x105,
};

constexpr int cdlCancel = 32755;

class CommonDialog : public QObject, public Control {
    Q_OBJECT

public:
    CommonDialog(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::CommonDialog; }
    QObject* object() override { return this; }
    bool visible() const override { return false; }
    void setVisible(bool) override {}

    QString InitDir;
    QString FileName;
    QString FileTitle; // the chosen file's name without its folder
    QString DialogTitle;
    QString Filter;
    int FilterIndex = 0;
    QString DefaultExt;
    long Flags = 0;
    bool CancelError = false;
    long Color = 0;
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    int Copies = 1;
    QString HelpFile;
    int HelpCommand = 0;
    QString HelpKey;
    long HelpContext = 0;

    void ShowOpen();
    void ShowSave();
    void ShowColor();
    void ShowFont();
    void ShowPrinter();
    void ShowHelp();

    // The printer dialog comes from the printing side when it has one;
    // the handler answers false for Cancel.
    static void setPrinterDialog(std::function<bool(CommonDialog&)> dialog);

    Control* cloneElement(int index) const override;

private:
    void showFile(bool save);
    void cancelled();
};

// The printer dialog's window: a printer from the list and the number of
// copies; false for Cancel. The printing side installs this as its dialog.
bool printerDialog(const QStringList& devices, QString& device, int& copies);

// "desc|pattern|desc|pattern||" as name filters "desc (patterns)".
QStringList parseFileFilter(const QString& filter);

} // namespace forms
