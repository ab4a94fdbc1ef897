#include "platform/forms/application.h"

#include "platform/forms/form.h"
#include "platform/forms/seams.h"

#include <QApplication>
#include <QClipboard>
#include <QLibraryInfo>
#include <QMimeData>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

namespace forms {

int DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    int shown = 0;
    for (Form* f : loadedForms()) {
        if (f->visible())
            ++shown;
    }
    return shown;
}

void Beep()
{
    if (seams::active()) {
        seams::detail::recordBeep();
        return;
    }
    QApplication::beep();
}

void End()
{
    if (seams::active()) {
        seams::detail::recordEnd();
        detail::discardAllForms();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void installFinnishTranslations()
{
    static bool done = false;
    if (done || !qApp)
        return;
    done = true;
    auto* t = new QTranslator(qApp);
    if (t->load(QStringLiteral("qtbase_fi"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(t);
    else
        delete t;
}

void clipboardSetText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString clipboardGetText()
{
    return QGuiApplication::clipboard()->text();
}

void clipboardClear()
{
    QGuiApplication::clipboard()->clear();
}

bool clipboardHasText()
{
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    return m && m->hasText();
}

} // namespace forms
