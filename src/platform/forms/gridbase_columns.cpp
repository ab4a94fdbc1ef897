// A grid's columns and its selected rows.

#include "platform/forms/gridbase_p.h"
#include "platform/runtime/error.h"

namespace forms {

// ---- columns ----

void GridColumn::setCaption(const QString& caption)
{
    // The new caption is stored first, because captionsChanged() makes the header ask caption()
    // again. A column without a model yet just keeps the text.
    m_caption = caption;
    if (m_grid->m_model)
        m_grid->m_model->captionsChanged();
}

void GridColumn::setWidth(double twips)
{
    // A negative width raises 380 before anything is stored, so the old width stays. Zero is
    // accepted.
    if (twips < 0)
        vb::raise(380);
    m_width = twips;
    m_grid->applyColumn(m_index);
}

void GridColumn::setVisible(bool on)
{
    m_visible = on;
    m_grid->applyColumn(m_index);
}

void GridColumn::setAlignment(int alignment)
{
    if (alignment < dbgLeft || alignment > dbgGeneral)
        vb::raise(380);
    m_alignment = alignment;
    m_grid->m_model->allChanged();
}

void GridColumn::setNumberFormat(const QString& format)
{
    m_numberFormat = format;
    m_grid->m_model->allChanged();
}

void GridColumn::setDataField(const QString& field)
{
    m_dataField = field;
    m_grid->dataFieldChanged(m_index);
    m_grid->m_model->allChanged();
}

QString GridColumn::text() const
{
    m_grid->ensureRows();
    // While atCommitCell() holds, the current column answers from m_commitText, the same string
    // setText() replaces, so a text set at that point is read back at once.
    if (m_grid->atCommitCell() && m_index == m_grid->m_col)
        return m_grid->m_commitText;
    if (m_grid->rowsShown() == 0)
        return QString();
    return m_grid->cellTextOf(m_grid->m_row, m_index);
}

void GridColumn::setText(const QString& text)
{
    m_grid->ensureRows();
    if (m_grid->atCommitCell() && m_index == m_grid->m_col) {
        m_grid->m_commitText = text;
        return;
    }
    m_grid->setPending(m_grid->m_row, m_index, text);
}

vb::Variant GridColumn::value() const
{
    m_grid->ensureRows();
    if (m_grid->atCommitCell() && m_index == m_grid->m_col)
        return vb::Variant(m_grid->m_commitText);
    // With no rows there is no cell to ask: the value is Null here, while text() gives an empty
    // string.
    if (m_grid->rowsShown() == 0)
        return vb::Variant::Null();
    return m_grid->valueOf(m_grid->m_row, m_index);
}

void GridColumn::setValue(const vb::Variant& value)
{
    // Goes through setText(), so the commit cell and the pending row are treated the same for
    // values and texts.
    setText(value.isBlank() ? QString() : value.toString());
}

QString GridColumn::cellText(const vb::Variant& bookmark) const
{
    m_grid->ensureRows();
    const int r = m_grid->sourceRowOf(bookmark);
    // A negative row means the bookmark matches no row; 6148 is raised before any cell is read.
    if (r < 0)
        vb::raise(6148);
    return m_grid->cellTextOf(r, m_index);
}

vb::Variant GridColumn::cellValue(const vb::Variant& bookmark) const
{
    m_grid->ensureRows();
    const int r = m_grid->sourceRowOf(bookmark);
    if (r < 0)
        vb::raise(6148);
    return m_grid->valueOf(r, m_index);
}

// ---- selected rows ----

vb::Variant SelBookmarks::Item(int index) const
{
    // Indexes count from 0: with three rows selected, 0 to 2 are valid and 3 raises 9.
    if (index < 0 || index >= m_items.size())
        vb::raise(9);
    return m_items.at(index);
}

void SelBookmarks::Add(const vb::Variant& bookmark)
{
    if (!contains(bookmark))
        m_items.append(bookmark);
    m_grid->selectionChanged();
}

void SelBookmarks::Remove(int index)
{
    if (index < 0 || index >= m_items.size())
        vb::raise(9);
    m_items.removeAt(index);
    m_grid->selectionChanged();
}

bool SelBookmarks::contains(const vb::Variant& bookmark) const
{
    // A linear search that GridModel repeats while painting, for the background and foreground of
    // its cells, so its cost grows with the number of selected rows.
    for (const vb::Variant& v : m_items) {
        if (v.identical(bookmark))
            return true;
    }
    return false;
}

} // namespace forms
