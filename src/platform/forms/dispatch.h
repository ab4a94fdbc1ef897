#pragma once
// Event handlers that the window system calls (a click, a key, a closing
// window) run guarded: an error no handler caught is shown as the old
// run-time error message instead of crossing Qt's event loop. Handlers that
// program code sets off (a Text set from code, Show, Unload) are called
// directly, so their errors reach the code that caused them, as they did.

#include <QString>
#include <functional>

namespace forms {

// Call inside a catch block.
void handleUncaughtError();

// Replaces the default treatment (a critical message box, or a test
// failure when the test seams are on). An empty function restores it.
void setUncaughtErrorHandler(std::function<void(int number, const QString& description)> handler);

template<class F>
void guarded(F&& f)
{
    try {
        f();
    } catch (...) {
        handleUncaughtError();
    }
}

} // namespace forms
