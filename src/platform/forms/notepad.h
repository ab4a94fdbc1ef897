#pragma once
// The program's own Notepad: a plain text window that reads its file in the
// encoding its bytes show (vb::readDetectedTextFileLeniently: a byte-order
// mark, else each line UTF-8 when valid, else 1252) and writes it back in
// that encoding and with its line ends: a file of UTF-8 text (a script the
// program wrote for the shell, whose names are the disk's bytes) stays
// UTF-8, one with LF line ends only keeps them, and any other file is
// written in code page 1252 with CR LF line ends.

#include <QMainWindow>
#include <QStringConverter>
#include <optional>

class QPlainTextEdit;

namespace forms {

class NotepadWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit NotepadWindow(const QString& path, QWidget* parent = nullptr);

    const QString& path() const { return m_path; }
    QString text() const;
    void setText(const QString& text);
    QPlainTextEdit* editor() const { return m_edit; }
    // Writes the file; false (after a message) when it cannot.
    bool save();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void updateTitle();
    QByteArray encoded(const QString& text) const;
    QString m_path;
    QPlainTextEdit* m_edit = nullptr;
    // How the file read was written: behind a byte-order mark (of
    // m_marked), as UTF-8 text without one, else in 1252; its lines ended
    // in LF alone or not.
    std::optional<QStringConverter::Encoding> m_marked;
    bool m_utf8 = false;
    bool m_lf = false;
};

} // namespace forms
