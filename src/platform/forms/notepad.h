#pragma once
// The program's own Notepad: a plain text window that reads and writes its
// file in code page 1252 with CR LF line ends.

#include <QMainWindow>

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
    QString m_path;
    QPlainTextEdit* m_edit = nullptr;
};

} // namespace forms
