#pragma once
// A control array: elements of one name told apart by their index, created
// with the form or loaded and unloaded at run time. A missing element is
// error 340; loading an index in use 360; unloading one created with the
// form 362. Handlers connected with onEach reach the elements loaded later
// too.

#include "platform/forms/control.h"
#include "platform/runtime/error.h"

#include <QString>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace forms {

template<class T>
class ControlArray {
public:
    explicit ControlArray(QString name) : m_name(std::move(name)) {}
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const QString& name() const { return m_name; }

    // An element created with the form. Container as for the control's own
    // constructor (a widget, or a parent menu item for menus).
    template<class Container>
    T* create(int index, Container container)
    {
        if (m_elements.count(index))
            vb::raise(360);
        T* e = new T(container, m_name, index);
        m_elements[index] = e;
        connectAll(*e, index);
        return e;
    }

    // Load name(index) at run time, a copy of the lowest element.
    T* load(int index)
    {
        if (m_elements.count(index))
            vb::raise(360);
        if (m_elements.empty())
            vb::raise(340);
        T* first = m_elements.begin()->second;
        T* last = m_elements.rbegin()->second;
        T* e = static_cast<T*>(first->cloneElement(index));
        e->placeAfter(last);
        m_elements[index] = e;
        m_loaded.insert(index);
        connectAll(*e, index);
        return e;
    }

    void unload(int index)
    {
        auto it = m_elements.find(index);
        if (it == m_elements.end())
            vb::raise(340);
        if (!m_loaded.count(index))
            vb::raise(362);
        T* e = it->second;
        m_elements.erase(it);
        m_loaded.erase(index);
        delete e;
    }

    // Removes the run-time elements (the form going away needs nothing).
    void unloadAll()
    {
        const std::set<int> loaded = m_loaded;
        for (int i : loaded)
            unload(i);
    }

    T* operator()(int index) const { return at(index); }
    T* at(int index) const
    {
        auto it = m_elements.find(index);
        if (it == m_elements.end())
            vb::raise(340, QStringLiteral("Ohjausobjektitaulukon alkiota %1 ei ole").arg(index));
        return it->second;
    }
    bool contains(int index) const { return m_elements.count(index) != 0; }
    int count() const { return static_cast<int>(m_elements.size()); }
    int lbound() const { return m_elements.empty() ? 0 : m_elements.begin()->first; }
    int ubound() const { return m_elements.empty() ? -1 : m_elements.rbegin()->first; }
    std::vector<int> indexes() const
    {
        std::vector<int> out;
        for (const auto& [i, e] : m_elements)
            out.push_back(i);
        return out;
    }

    // connector(element, index) runs for every element, now and later.
    void onEach(std::function<void(T&, int)> connector)
    {
        for (const auto& [i, e] : m_elements)
            connector(*e, i);
        m_connectors.push_back(std::move(connector));
    }

private:
    void connectAll(T& e, int index)
    {
        for (const auto& c : m_connectors)
            c(e, index);
    }

    QString m_name;
    std::map<int, T*> m_elements;
    std::set<int> m_loaded;
    std::vector<std::function<void(T&, int)>> m_connectors;
};

} // namespace forms
