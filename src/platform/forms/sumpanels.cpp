/*
 * Keeps panels aligned with a grid's columns by working out their place afresh from the grid's
 * current geometry. The grid's geometry signal, attach and setBand all lead to place(), which
 * walks the entries and moves, hides or shows each panel.
 */
#include "platform/forms/sumpanels.h"

#include "platform/forms/control.h"
#include "platform/forms/gridbase.h"
#include "platform/forms/screen.h"

#include <QWidget>

namespace forms {

ColumnPanels::ColumnPanels(GridBase& grid) : QObject(&grid), m_grid(&grid)
{
    connect(&grid, &GridBase::columnGeometryChanged, this, &ColumnPanels::place);
}

void ColumnPanels::attach(int column, Control* panel)
{
    if (!panel)
        return;
    detach(panel);
    // The panel pointer is a plain one; the guarded pointer to its object turns null when that
    // object is destroyed, and is tested before the panel is used.
    m_entries.append({column, panel, panel->object()});
    place();
}

void ColumnPanels::detach(Control* panel)
{
    m_entries.removeIf([panel](const Entry& e) { return e.panel == panel || !e.alive; });
}

void ColumnPanels::setBand(int top, int height)
{
    m_top = top;
    m_height = height;
    place();
}

void ColumnPanels::place()
{
    if (!m_grid)
        return;
    GridBase& g = *m_grid;
    const int cellsLeft = g.leftMargin();
    const int cellsRight = twips(g.QWidget::width());
    for (Entry& e : m_entries) {
        if (!e.alive || e.column < 0 || e.column >= g.columnCount())
            continue;
        QWidget* w = e.panel->widget();
        if (!w || !w->parentWidget())
            continue;
        const GridColumn& c = g.Columns(e.column);
        const int left = g.columnLeft(e.column);
        // The left edge alone decides: a column cut off at the right keeps its panel, one starting
        // behind the left margin loses it.
        if (!c.visible() || left < cellsLeft || left >= cellsRight) {
            // A panel already hidden is not marked, so the show further down leaves it alone.
            if (!w->isHidden()) {
                w->hide();
                e.hidden = true;
            }
            continue;
        }
        // The column's edge in the panel's container.
        const QPoint at = w->parentWidget()->mapFromGlobal(g.mapToGlobal(QPoint(pixels(left), 0)));
        e.panel->move(twips(at.x()), m_top, qRound(c.width()), m_height);
        if (e.hidden) {
            w->show();
            e.hidden = false;
        }
    }
}

} // namespace forms
