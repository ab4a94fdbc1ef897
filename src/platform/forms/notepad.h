#pragma once
// The program's own Notepad: a plain text window that reads its file in the
// encoding its bytes show (a byte-order mark, else each line UTF-8 when
// valid, else 1252) and writes back what it read: a line not edited keeps
// its bytes, every line its line end and the file its last line break or
// none. An edited line is written in its own encoding (UTF-8 or 1252, by
// its bytes as read), a new one in the file's (the mark's; UTF-8 when the
// file was UTF-8 text, such as a script whose names are the disk's bytes;
// else 1252), with the file's line end (CR LF unless it had LF alone). A
// character the line's encoding cannot hold is told in a box, and nothing
// is written.

#include <QMainWindow>
#include <memory>

class QPlainTextEdit;

namespace forms {

class NotepadWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit NotepadWindow(const QString& path, QWidget* parent = nullptr);
    ~NotepadWindow() override;

    const QString& path() const { return m_path; }
    // The lines as the window holds them (a no-break space kept), joined
    // with the file's line end.
    QString text() const;
    void setText(const QString& text);
    QPlainTextEdit* editor() const { return m_edit; }
    // Writes the file; false (after a message) when it cannot.
    bool save();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct File;
    void load();
    void updateTitle();
    QString m_path;
    QPlainTextEdit* m_edit = nullptr;
    // The file as last read or written, line by line.
    std::unique_ptr<File> m_file;
};

} // namespace forms
