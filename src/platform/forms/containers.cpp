/*
 * Builds the controls that hold others on Qt's group box, frame and tab widget, and turns mouse
 * releases and tab changes into Click events. Constructors pass the container through
 * containerWidget, so that a control placed on a form lands on its client widget, and hook the
 * window events in their own bodies. A panel paints its own caption: captionRect gives the room,
 * captionFont the type and shownCaption the text. The tab control tells a change by the user from
 * one made by setTab, so that either runs Click once. Clones take the shared properties through
 * copyCommon and start hidden.
 */
#include "platform/forms/containers.h"

#include "platform/forms/dispatch.h"
#include "platform/runtime/error.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <cmath>

namespace forms {

// ---- Frame ----

Frame::Frame(QWidget* container, const QString& name, int index)
    : QGroupBox(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    hookEvents(this);
}

void Frame::mouseReleaseEvent(QMouseEvent* event)
{
    QGroupBox::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        guarded([this] { Click(); });
}

Control* Frame::cloneElement(int index) const
{
    auto* c = new Frame(parentWidget(), name(), index);
    c->setTitle(title());
    c->m_threeD = m_threeD;
    c->copyCommon(*this);
    return c;
}

// ---- Panel ----

Panel::Panel(QWidget* container, const QString& name, int index)
    : QFrame(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    applyBevel();
    hookEvents(this);
}

void Panel::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void Panel::setAlignment(int alignment)
{
    m_alignment = alignment;
    update();
}

void Panel::setBevelOuter(int bevel)
{
    m_bevelOuter = bevel;
    applyBevel();
}

void Panel::setBevelWidth(int pixels)
{
    m_bevelWidth = qMax(0, pixels);
    applyBevel();
}

void Panel::setFitCaption(bool on)
{
    m_fitCaption = on;
    update();
}

QRect Panel::captionRect() const
{
    return contentsRect().adjusted(2, 0, -2, 0);
}

QFont Panel::captionFont() const
{
    const QFont own = font();
    const double room = captionRect().width();
    const auto wide = [this](const QFont& f) { return QFontMetricsF(f).horizontalAdvance(m_caption); };
    if (!m_fitCaption || m_caption.isEmpty() || wide(own) <= room)
        return own;
    // Narrower type first, to two thirds of its width where the font can be
    // narrowed, then smaller type, down to half: digits that keep their
    // height read best.
    QFont f = own;
    // Room 80 for a caption 100 wide gives a stretch of 80; room 50 would give 50 and is held at
    // 65.
    f.setStretch(qMax(65, int(100 * room / wide(own))));
    // A font that cannot be narrowed measures as wide as before; the stretch is dropped and the
    // size alone does the work.
    if (wide(f) >= wide(own))
        f.setStretch(QFont::AnyStretch);
    // Points where the type is given in points (the forms' own), else pixels.
    const bool points = own.pointSizeF() > 0;
    const double full = points ? own.pointSizeF() : own.pixelSize();
    const auto sized = [&](double size) {
        if (points)
            f.setPointSizeF(size);
        else
            f.setPixelSize(qMax(1, int(size)));
    };
    // In proportion, then down in small steps: hinting does not scale evenly.
    double size = qMin(full, full * room / wide(f));
    // The loop ends because size falls with each pass and is held at half of full. With 12 points,
    // room 60 and a narrowed width of 80 it starts at 9 and goes down by 0.25, to 6 at the least.
    // A room of zero or less starts at 6 and returns at once.
    for (;;) {
        size = qMax(full / 2, size);
        sized(size);
        if (size <= full / 2 || wide(f) <= room)
            return f;
        size -= points ? 0.25 : 1;
    }
}

QString Panel::shownCaption() const
{
    const QFontMetricsF m(captionFont());
    if (!m_fitCaption || m.horizontalAdvance(m_caption) <= captionRect().width())
        return m_caption;
    return m.elidedText(m_caption, Qt::ElideLeft, captionRect().width());
}

// Without a bevel the frame takes no room, so contentsRect, and the caption's room with it, grows.
// The width stays in m_bevelWidth until a bevel is set again.
void Panel::applyBevel()
{
    if (m_bevelOuter == bvNone) {
        setFrameStyle(QFrame::NoFrame);
        return;
    }
    setFrameStyle(QFrame::Panel | (m_bevelOuter == bvInset ? QFrame::Sunken : QFrame::Raised));
    setLineWidth(m_bevelWidth);
}

void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    Qt::Alignment a = Qt::AlignVCenter;
    a |= m_alignment == 0 ? Qt::AlignLeft : m_alignment == 1 ? Qt::AlignRight : Qt::AlignHCenter;
    if (m_fitCaption)
        p.setFont(captionFont());
    p.drawText(captionRect(), int(a), m_fitCaption ? shownCaption() : m_caption);
}

void Panel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // Qt sends the release to the widget that got the press even when the pointer has left it;
    // such a release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        guarded([this] { Click(); });
}

Control* Panel::cloneElement(int index) const
{
    auto* c = new Panel(parentWidget(), name(), index);
    c->m_alignment = m_alignment;
    c->m_bevelOuter = m_bevelOuter;
    c->m_bevelWidth = m_bevelWidth;
    c->m_fitCaption = m_fitCaption;
    // The constructor applied the default bevel, before these fields were copied.
    c->applyBevel();
    c->copyCommon(*this);
    c->m_caption = m_caption;
    return c;
}

// ---- TabControl ----

TabControl::TabControl(QWidget* container, const QString& name, int index)
    : QTabWidget(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    connect(this, &QTabWidget::currentChanged, this, [this](int now) {
        const int previous = m_previous;
        // Stored before Click runs, so that a handler changing the tab again starts from the right
        // previous tab.
        m_previous = now;
        if (!m_settingTab && previous != now)
            guarded([this, previous] { Click(previous); });
    });
    hookEvents(tabBar());
}

void TabControl::setTabs(int n)
{
    // The first page moves the current index from -1 to 0, and removals can move it too. Blocked
    // signals keep Click from running for that, so m_previous is brought up to date by hand at the
    // end.
    QSignalBlocker block(this);
    while (count() < n) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("%1_tab%2").arg(key()).arg(count()));
        addTab(page, QString());
    }
    while (count() > n && n >= 0) {
        QWidget* page = QTabWidget::widget(count() - 1);
        removeTab(count() - 1);
        // removeTab takes the page out without destroying it; deleting it takes its child widgets
        // along.
        delete page;
    }
    m_previous = currentIndex();
}

QWidget* TabControl::page(int tab) const
{
    QWidget* w = QTabWidget::widget(tab);
    if (!w)
        vb::raise(380);
    return w;
}

QString TabControl::tabCaption(int tab) const
{
    return tabText(tab);
}

void TabControl::setTabCaption(int tab, const QString& caption)
{
    if (tab < 0 || tab >= count())
        vb::raise(380);
    setTabText(tab, caption);
}

void TabControl::setTab(int t)
{
    if (t < 0 || t >= count())
        vb::raise(380);
    const int previous = currentIndex();
    if (previous == t)
        return;
    // While this is set, the currentChanged handler records the new tab but leaves Click to the
    // call below: going from tab 0 to 2 runs Click(0) once.
    m_settingTab = true;
    setCurrentIndex(t);
    m_settingTab = false;
    Click(previous);
}

void TabControl::setDefaultValue(const QString& value)
{
    bool ok = false;
    // Spaces around the number are accepted. Empty or other text raises 13, a number without a tab
    // raises 380 in setTab.
    const int t = value.trimmed().toInt(&ok);
    if (!ok)
        vb::raise(13);
    setTab(t);
}

Control* TabControl::cloneElement(int index) const
{
    auto* c = new TabControl(parentWidget(), name(), index);
    // The new pages are empty: captions are copied, the controls on the pages are not.
    c->setTabs(count());
    for (int i = 0; i < count(); ++i)
        c->setTabText(i, tabText(i));
    c->copyCommon(*this);
    return c;
}

} // namespace forms
