#pragma once
// Panels that stand under a grid's columns, as the lists show their column
// sums: each panel is kept under its column and as wide as it whenever the
// columns are resized, hidden, scrolled sideways or the grid moves. A panel
// whose column is hidden or scrolled out of view is hidden (and shown again
// when the column comes back; a panel the program hid stays hidden); the
// panels' captions are the program's.

#include <QList>
#include <QObject>
#include <QPointer>

namespace forms {

class Control;
class GridBase;

class ColumnPanels : public QObject {
    Q_OBJECT

public:
    explicit ColumnPanels(GridBase& grid);

    // The panel stands under the column from now on (a panel already
    // placed under another column moves).
    void attach(int column, Control* panel);
    void detach(Control* panel);
    // The band's top and height in twips, in the panels' own container.
    void setBand(int top, int height);
    int bandTop() const { return m_top; }
    int bandHeight() const { return m_height; }

    // Places the panels now (it happens by itself on every change).
    void place();

private:
    struct Entry {
        int column;
        Control* panel;
        QPointer<QObject> alive;
        bool hidden = false;   // hidden here, not by the program
    };
    QPointer<GridBase> m_grid;
    QList<Entry> m_entries;
    int m_top = 0;
    int m_height = 275;
};

} // namespace forms
