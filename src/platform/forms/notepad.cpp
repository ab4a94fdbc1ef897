#include "platform/forms/notepad.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/textfile.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeySequence>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStringEncoder>

#include <algorithm>

namespace forms {

NotepadWindow::NotepadWindow(const QString& path, QWidget* parent) : QMainWindow(parent), m_path(path)
{
    setObjectName(QStringLiteral("Muistio"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_edit = new QPlainTextEdit(this);
    m_edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    setCentralWidget(m_edit);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Tiedosto"));
    file->addAction(QStringLiteral("&Tallenna"), QKeySequence::Save, this, [this] { save(); });
    file->addSeparator();
    file->addAction(QStringLiteral("&Sulje"), this, [this] { close(); });
    connect(m_edit->document(), &QTextDocument::modificationChanged, this, [this] { updateTitle(); });
    load();
    resize(640, 480);
}

void NotepadWindow::load()
{
    QString text;
    if (QFileInfo::exists(m_path)) {
        try {
            const QByteArray bytes = vb::readFileBytes(m_path);
            const QString read = vb::readDetectedTextFileLeniently(m_path);
            if (vb::startsWithByteOrderMark(bytes))
                m_marked = QStringConverter::encodingForData(bytes);
            m_utf8 = !m_marked && bytes.isValidUtf8()
                     && std::any_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) != 0; });
            m_lf = read.contains(QLatin1Char('\n')) && !read.contains(QLatin1Char('\r'));
            text = vb::splitLines(read).join(QLatin1Char('\n'));
        } catch (const vb::Error& e) {
            MsgBox(e.description(), vbExclamation, QStringLiteral("Muistio"));
        }
    }
    m_edit->setPlainText(text);
    m_edit->document()->setModified(false);
    updateTitle();
}

void NotepadWindow::updateTitle()
{
    setWindowTitle((m_edit->document()->isModified() ? QStringLiteral("*") : QString())
                   + QFileInfo(m_path).fileName() + QStringLiteral(" - Muistio"));
}

QString NotepadWindow::text() const
{
    QString t = m_edit->toPlainText();
    if (!m_lf)
        t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

QByteArray NotepadWindow::encoded(const QString& text) const
{
    if (m_marked) {
        QStringEncoder encoder(*m_marked, QStringConverter::Flag::WriteBom);
        return encoder(text);
    }
    if (m_utf8)
        return text.toUtf8();
    return vb::encode(text, vb::CodePage::Ansi1252);
}

void NotepadWindow::setText(const QString& text)
{
    m_edit->setPlainText(vb::splitLines(text).join(QLatin1Char('\n')));
}

bool NotepadWindow::save()
{
    try {
        vb::writeFileBytes(m_path, encoded(text()));
    } catch (const vb::Error& e) {
        MsgBox(QStringLiteral("Tiedostoa %1 ei voi tallentaa.\n\n%2").arg(m_path, e.description()), vbExclamation,
               QStringLiteral("Muistio"));
        return false;
    }
    m_edit->document()->setModified(false);
    return true;
}

void NotepadWindow::closeEvent(QCloseEvent* event)
{
    if (m_edit->document()->isModified()) {
        const int answer = MsgBox(QStringLiteral("Tiedostoa %1 on muutettu.\n\nTallennetaanko muutokset?")
                                      .arg(QFileInfo(m_path).fileName()),
                                  vbYesNoCancel + vbExclamation, QStringLiteral("Muistio"));
        if (answer == vbCancel || (answer == vbYes && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace forms
