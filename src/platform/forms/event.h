#pragma once
// An event of a form or a control: the handlers the form connected, called
// in the order they were connected. Handlers may take their arguments by
// reference (KeyDown's KeyCode, QueryUnload's Cancel) and change them.

#include <functional>
#include <utility>
#include <vector>

namespace forms {

template<class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void connect(Handler handler) { m_handlers.push_back(std::move(handler)); }

    // connect(this, &frmX::cmdOK_Click) from inside the form.
    template<class Obj, class Method>
    void connect(Obj* object, Method method)
    {
        m_handlers.push_back([object, method](Args... args) { (object->*method)(args...); });
    }

    Event& operator+=(Handler handler)
    {
        connect(std::move(handler));
        return *this;
    }

    bool connected() const { return !m_handlers.empty(); }
    void clear() { m_handlers.clear(); }

    // A handler may connect or clear handlers while it runs; the call goes
    // to the handlers that were there when it started.
    void operator()(Args... args) const
    {
        const auto handlers = m_handlers;
        for (const auto& h : handlers)
            h(args...);
    }

private:
    std::vector<Handler> m_handlers;
};

} // namespace forms
