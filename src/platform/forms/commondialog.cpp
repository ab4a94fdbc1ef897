#include "platform/forms/commondialog.h"
#include "platform/forms/msgbox.h"

#include "platform/forms/colors.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QUrl>

namespace forms {

namespace {

std::function<bool(CommonDialog&)>& printerDialogSlot()
{
    static std::function<bool(CommonDialog&)> dialog;
    return dialog;
}

bool hasWildcard(const QString& s)
{
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}

QString folderOf(const QString& path)
{
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString nameOf(const QString& path)
{
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

} // namespace

QStringList parseFileFilter(const QString& filter)
{
    QStringList parts = filter.split(QLatin1Char('|'));
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts.at(i) + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return out;
}

CommonDialog::CommonDialog(QWidget* container, const QString& name, int index)
    : QObject(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
}

void CommonDialog::setPrinterDialog(std::function<bool(CommonDialog&)> dialog)
{
    printerDialogSlot() = std::move(dialog);
}

void CommonDialog::cancelled()
{
    if (CancelError)
        vb::raise(cdlCancel);
}

void CommonDialog::ShowOpen()
{
    showFile(false);
}

void CommonDialog::ShowSave()
{
    showFile(true);
}

void CommonDialog::showFile(bool save)
{
    QString chosen;
    beforeWaitingForUser();
    if (seams::active()) {
        seams::DialogShown shown;
        shown.kind = save ? QStringLiteral("save") : QStringLiteral("open");
        shown.title = DialogTitle;
        shown.filter = Filter;
        shown.initDir = InitDir;
        shown.fileName = FileName;
        shown.defaultExt = DefaultExt;
        shown.flags = Flags;
        const auto answer = seams::detail::answerDialog(shown);
        if (answer.cancel)
            return cancelled();
        if (answer.isFolder) {
            QString folder = answer.path;
            if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
                folder += QLatin1Char('/');
            chosen = folder + nameOf(FileName);
        } else {
            chosen = answer.path;
        }
    } else {
        QFileDialog d(QApplication::activeWindow(), DialogTitle);
        d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(!save && (Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        d.setOption(QFileDialog::DontConfirmOverwrite, !(Flags & cdlOFNOverwritePrompt));
        d.setOption(QFileDialog::HideNameFilterDetails, true);
        QStringList filters = parseFileFilter(Filter);
        int offset = 0;
        QString dir = folderOf(FileName);
        const QString name = nameOf(FileName);
        if (dir.isEmpty())
            dir = InitDir;
        if (!dir.isEmpty())
            d.setDirectory(dir);
        if (hasWildcard(name)) {
            filters.prepend(name + QStringLiteral(" (") + name + QLatin1Char(')'));
            offset = 1;
        } else if (!name.isEmpty()) {
            d.selectFile(name);
        }
        if (filters.isEmpty())
            filters << QStringLiteral("* (*)");
        d.setNameFilters(filters);
        if (offset)
            d.selectNameFilter(filters.first());
        else if (FilterIndex >= 1 && FilterIndex <= filters.size())
            d.selectNameFilter(filters.at(FilterIndex - 1));
        if (!DefaultExt.isEmpty())
            d.setDefaultSuffix(DefaultExt);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return cancelled();
        chosen = d.selectedFiles().first();
        const int picked = static_cast<int>(filters.indexOf(d.selectedNameFilter()));
        if (picked >= offset)
            FilterIndex = picked - offset + 1;
    }
    if (!DefaultExt.isEmpty() && !nameOf(chosen).contains(QLatin1Char('.')) && !hasWildcard(chosen))
        chosen += QLatin1Char('.') + DefaultExt;
    FileName = chosen;
    FileTitle = nameOf(chosen);
    // The old dialog left the current folder where the file was chosen.
    if (!(Flags & cdlOFNNoChangeDir)) {
        const QString folder = folderOf(chosen);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            QDir::setCurrent(folder);
    }
}

void CommonDialog::ShowColor()
{
    beforeWaitingForUser();
    if (seams::active()) {
        seams::DialogShown shown;
        shown.kind = QStringLiteral("color");
        shown.title = DialogTitle;
        shown.flags = Flags;
        const auto answer = seams::detail::answerDialog(shown);
        if (answer.cancel)
            return cancelled();
        Color = answer.color;
        return;
    }
    const QColor initial = (Flags & cdlCCRGBInit) ? toQColor(Color) : QColor(Qt::white);
    const QColor c = QColorDialog::getColor(initial, QApplication::activeWindow(), DialogTitle);
    if (!c.isValid())
        return cancelled();
    Color = fromQColor(c);
}

void CommonDialog::ShowFont()
{
    beforeWaitingForUser();
    if (seams::active()) {
        seams::DialogShown shown;
        shown.kind = QStringLiteral("font");
        shown.title = DialogTitle;
        shown.flags = Flags;
        const auto answer = seams::detail::answerDialog(shown);
        if (answer.cancel)
            return cancelled();
        FontName = answer.fontName;
        FontSize = answer.fontSize;
        FontBold = answer.bold;
        FontItalic = answer.italic;
        return;
    }
    QFont initial(FontName.isEmpty() ? QStringLiteral("Arial") : FontName);
    if (FontSize > 0)
        initial.setPointSizeF(FontSize);
    initial.setBold(FontBold);
    initial.setItalic(FontItalic);
    initial.setUnderline(FontUnderline);
    initial.setStrikeOut(FontStrikethru);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, QApplication::activeWindow(), DialogTitle);
    if (!ok)
        return cancelled();
    FontName = f.family();
    FontSize = f.pointSizeF();
    FontBold = f.bold();
    FontItalic = f.italic();
    FontUnderline = f.underline();
    FontStrikethru = f.strikeOut();
}

void CommonDialog::ShowPrinter()
{
    if (printerDialogSlot()) {
        if (!printerDialogSlot()(*this))
            cancelled();
        return;
    }
    QString device;
    int copies = Copies;
    if (!printerDialog({}, device, copies))
        return cancelled();
    Copies = copies;
}

bool printerDialog(const QStringList& devices, QString& device, int& copies)
{
    beforeWaitingForUser();
    if (seams::active()) {
        seams::DialogShown shown;
        shown.kind = QStringLiteral("printer");
        shown.fileName = device;
        const auto answer = seams::detail::answerDialog(shown);
        if (answer.cancel)
            return false;
        copies = answer.copies;
        if (!answer.path.isEmpty())
            device = answer.path;
        return true;
    }
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle(QStringLiteral("Tulosta"));
    auto* form = new QFormLayout(&d);
    auto* printers = new QComboBox(&d);
    printers->addItems(devices);
    printers->setCurrentIndex(static_cast<int>(devices.indexOf(device)));
    auto* count = new QSpinBox(&d);
    count->setRange(1, 999);
    count->setValue(qMax(1, copies));
    if (!devices.isEmpty())
        form->addRow(QStringLiteral("&Tulostin:"), printers);
    form->addRow(QStringLiteral("&Kopioita:"), count);
    auto* buttons = new QDialogButtonBox(&d);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Peruuta"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    form->addRow(buttons);
    if (d.exec() != QDialog::Accepted)
        return false;
    if (!devices.isEmpty())
        device = printers->currentText();
    copies = count->value();
    return true;
}

void CommonDialog::ShowHelp()
{
    beforeWaitingForUser();
    if (seams::active()) {
        seams::DialogShown shown;
        shown.kind = QStringLiteral("help");
        shown.helpFile = HelpFile;
        shown.helpCommand = HelpCommand;
        shown.helpKey = HelpKey;
        seams::detail::answerDialog(shown);
        return;
    }
    if (HelpCommand == cdlHelpQuit || HelpFile.isEmpty())
        return;
    if (!QFileInfo::exists(HelpFile))
        vb::raise(53);
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(HelpFile).absoluteFilePath()));
}

Control* CommonDialog::cloneElement(int index) const
{
    auto* c = new CommonDialog(form() ? form()->client() : nullptr, name(), index);
    c->setTag(tag());
    return c;
}

} // namespace forms
