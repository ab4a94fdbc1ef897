#include "platform/forms/basiccontrols.h"

#include "platform/forms/colors.h"
#include "platform/forms/dispatch.h"
#include "platform/forms/form.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>
#include <QVBoxLayout>

namespace forms {

namespace {

Qt::Alignment qtAlignment(int alignment)
{
    switch (alignment) {
    case vbRightJustify: return Qt::AlignRight;
    case vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

bool truthText(const QString& v, bool& ok)
{
    const QString t = v.trimmed();
    ok = true;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("Tosi"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
        || t.compare(QStringLiteral("Epätosi"), Qt::CaseInsensitive) == 0)
        return false;
    bool num = false;
    const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&num);
    if (num)
        return d != 0;
    ok = false;
    return false;
}

QString toCrLf(const QString& plain)
{
    QString t = plain;
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

QString fromCrLf(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Qt's line edit keeps a pasted line break, and the box's text then goes
// into a settings line as two lines: each CR LF, CR or LF the user pastes
// or drops becomes one space. Text set from code is kept as it is: a
// one-line box may carry several lines for the program.
class YksiRivi : public QValidator {
public:
    YksiRivi(QObject* omistaja, const bool& koodista) : QValidator(omistaja), m_koodista(koodista) {}
    State validate(QString& teksti, int& kohta) const override
    {
        if (!m_koodista && (teksti.contains(QLatin1Char('\r')) || teksti.contains(QLatin1Char('\n')))) {
            kohta = static_cast<int>(litistetty(teksti.left(kohta)).size());
            teksti = litistetty(teksti);
            kohta = qMin(kohta, static_cast<int>(teksti.size()));
        }
        return Acceptable;
    }

private:
    static QString litistetty(const QString& teksti) { return vb::oneLine(teksti); }

    const bool& m_koodista;
};

} // namespace

QPixmap LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (!QFileInfo::exists(path))
        vb::raise(53);
    QPixmap p(path);
    if (p.isNull())
        vb::raise(481);
    return p;
}

// ---- TextBox ----

TextBox::TextBox(QWidget* container, const QString& name, int index)
    : QWidget(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build(false);
}

void TextBox::build(bool multi)
{
    const QString old = m_line || m_multi ? text() : QString();
    delete m_line;
    delete m_multi;
    m_line = nullptr;
    m_multi = nullptr;
    QWidget* ed = nullptr;
    if (multi) {
        m_multi = new QPlainTextEdit(this);
        m_multi->setObjectName(key());
        m_multi->setTabChangesFocus(true);
        m_multi->setLineWrapMode(m_scrollBars & vbHorizontal ? QPlainTextEdit::NoWrap
                                                             : QPlainTextEdit::WidgetWidth);
        m_multi->setVerticalScrollBarPolicy(m_scrollBars & vbVertical ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
        m_multi->setHorizontalScrollBarPolicy(m_scrollBars & vbHorizontal ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAlwaysOff);
        m_multi->setReadOnly(m_locked);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] { userChanged(); });
        hookEvents(m_multi->viewport());
        ed = m_multi;
    } else {
        m_line = new QLineEdit(this);
        m_line->setObjectName(key());
        m_line->setReadOnly(m_locked);
        m_line->setValidator(new YksiRivi(m_line, m_settingText));
        if (m_maxLength > 0)
            m_line->setMaxLength(m_maxLength);
        connect(m_line, &QLineEdit::textEdited, this, [this] { userChanged(); });
        ed = m_line;
    }
    layout()->addWidget(ed);
    setFocusProxy(ed);
    hookEvents(ed);
    if (!old.isEmpty()) {
        m_settingText = true;
        if (m_multi)
            m_multi->setPlainText(fromCrLf(old));
        else
            m_line->setText(old);
        m_settingText = false;
    }
}

void TextBox::userChanged()
{
    if (m_settingText)
        return;
    if (m_multi && m_maxLength > 0 && m_multi->toPlainText().size() > m_maxLength) {
        m_settingText = true;
        QTextCursor c = m_multi->textCursor();
        m_multi->setPlainText(m_multi->toPlainText().left(m_maxLength));
        c.setPosition(qMin(c.position(), m_maxLength));
        m_multi->setTextCursor(c);
        m_settingText = false;
    }
    guarded([this] { Change(); });
}

QWidget* TextBox::editor() const
{
    return m_multi ? static_cast<QWidget*>(m_multi) : static_cast<QWidget*>(m_line);
}

long TextBox::defaultBackColor() const
{
    return vbWindowBackground;
}

QString TextBox::text() const
{
    return m_multi ? toCrLf(m_multi->toPlainText()) : m_line->text();
}

void TextBox::setText(const QString& text)
{
    QString t = text;
    if (m_maxLength > 0 && t.size() > m_maxLength)
        t = t.left(m_maxLength);
    m_settingText = true;
    if (m_multi) {
        m_multi->setPlainText(fromCrLf(t));
    } else {
        m_line->setText(t);
        m_line->setCursorPosition(0);
    }
    m_settingText = false;
    Change();
}

void TextBox::setMultiLine(bool on)
{
    if (on != multiLine())
        build(on);
}

void TextBox::setScrollBars(int bars)
{
    m_scrollBars = bars;
    if (m_multi)
        build(true);
}

void TextBox::setMaxLength(int length)
{
    m_maxLength = length;
    if (m_line)
        m_line->setMaxLength(length > 0 ? length : 32767);
}

void TextBox::setLocked(bool on)
{
    m_locked = on;
    if (m_line)
        m_line->setReadOnly(on);
    if (m_multi)
        m_multi->setReadOnly(on);
}

void TextBox::setPasswordChar(const QString& c)
{
    if (m_line)
        m_line->setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setAlignment(int alignment)
{
    if (m_line)
        m_line->setAlignment(qtAlignment(alignment) | Qt::AlignVCenter);
}

int TextBox::selStart() const
{
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    const QTextCursor c = m_multi->textCursor();
    // CR LF counts two characters in SelStart.
    const int pos = c.selectionStart();
    return pos + m_multi->document()->findBlock(pos).blockNumber();
}

void TextBox::setSelStart(int start)
{
    start = qBound(0, start, static_cast<int>(text().size()));
    if (m_line) {
        m_line->deselect();
        m_line->setCursorPosition(start);
        return;
    }
    const QString before = fromCrLf(text().left(start));
    QTextCursor c = m_multi->textCursor();
    c.setPosition(static_cast<int>(before.size()));
    m_multi->setTextCursor(c);
}

int TextBox::selLength() const
{
    return static_cast<int>(selText().size());
}

void TextBox::setSelLength(int length)
{
    const int start = selStart();
    const int end = qBound(start, start + qMax(0, length), static_cast<int>(text().size()));
    if (m_line) {
        m_line->setSelection(start, end - start);
        return;
    }
    const QString all = text();
    QTextCursor c = m_multi->textCursor();
    c.setPosition(static_cast<int>(fromCrLf(all.left(start)).size()));
    c.setPosition(static_cast<int>(fromCrLf(all.left(end)).size()), QTextCursor::KeepAnchor);
    m_multi->setTextCursor(c);
}

QString TextBox::selText() const
{
    if (m_line)
        return m_line->selectedText();
    QString t = m_multi->textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return t;
}

void TextBox::setSelText(const QString& text)
{
    m_settingText = true;
    if (m_line)
        m_line->insert(text);
    else
        m_multi->textCursor().insertText(fromCrLf(text));
    m_settingText = false;
    Change();
}

Control* TextBox::cloneElement(int index) const
{
    auto* c = new TextBox(parentWidget(), name(), index);
    c->m_scrollBars = m_scrollBars;
    c->m_maxLength = m_maxLength;
    c->m_locked = m_locked;
    c->build(multiLine());
    c->copyCommon(*this);
    return c;
}

// ---- Label ----

Label::Label(QWidget* container, const QString& name, int index)
    : QLabel(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    setWordWrap(true);
    setAlignment(vbLeftJustify);
    setTextFormat(Qt::PlainText);
    hookEvents(this);
}

void Label::setCaption(const QString& caption)
{
    m_caption = caption;
    QString shown = caption;
    shown.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QChar(1), QLatin1Char('&'));
    setText(fromCrLf(shown));
    if (m_autoSize)
        adjustSize();
    Change();
}

void Label::setAlignment(int alignment)
{
    QLabel::setAlignment(qtAlignment(alignment) | Qt::AlignTop);
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        adjustSize();
}

void Label::setBackStyle(int style)
{
    setAutoFillBackground(style == 1);
}

void Label::setBorderStyle(int style)
{
    setFrameStyle(style == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        guarded([this] { Click(); });
}

Control* Label::cloneElement(int index) const
{
    auto* c = new Label(parentWidget(), name(), index);
    c->QLabel::setAlignment(alignment());
    c->setFrameStyle(frameStyle());
    c->setAutoFillBackground(autoFillBackground());
    c->m_autoSize = m_autoSize;
    c->copyCommon(*this);
    c->m_caption = m_caption;
    c->setText(text());
    return c;
}

// ---- CommandButton ----

CommandButton::CommandButton(QWidget* container, const QString& name, int index)
    : QPushButton(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { guarded([this] { Click(); }); });
    hookEvents(this);
}

void CommandButton::setWordWrap(bool on)
{
    m_wordWrap = on;
    update();
}

void CommandButton::paintEvent(QPaintEvent* event)
{
    if (!m_wordWrap) {
        QPushButton::paintEvent(event);
        return;
    }
    // The frame as the style draws it, the caption over it in lines.
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const QRect alue = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(alue, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

void CommandButton::setDefault(bool on)
{
    m_isDefault = on;
    QPushButton::setDefault(on);
    if (Form* f = form()) {
        if (on)
            f->setDefaultButton(this);
        else if (f->defaultButton() == this)
            f->m_default = nullptr;
    }
}

void CommandButton::setCancel(bool on)
{
    m_isCancel = on;
    if (Form* f = form()) {
        if (on)
            f->setCancelButton(this);
        else if (f->cancelButton() == this)
            f->m_cancel = nullptr;
    }
}

void CommandButton::setValue(bool on)
{
    if (on)
        Click();
}

void CommandButton::setDefaultValue(const QString& value)
{
    bool ok = false;
    const bool on = truthText(value, ok);
    if (!ok)
        vb::raise(13);
    setValue(on);
}

Control* CommandButton::cloneElement(int index) const
{
    auto* c = new CommandButton(parentWidget(), name(), index);
    c->setText(text());
    c->copyCommon(*this);
    return c;
}

// ---- CheckBox ----

CheckBox::CheckBox(QWidget* container, const QString& name, int index)
    : QCheckBox(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    connect(this, &QCheckBox::clicked, this, [this] { guarded([this] { Click(); }); });
    hookEvents(this);
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::setValue(int v)
{
    if (v < 0 || v > 2)
        vb::raise(380);
    if (v == value())
        return;
    {
        QSignalBlocker block(this);
        setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    Click();
}

void CheckBox::setDefaultValue(const QString& value)
{
    bool ok = false;
    const QString t = value.trimmed();
    if (t == QLatin1String("0") || t == QLatin1String("1") || t == QLatin1String("2")) {
        setValue(t.toInt());
        return;
    }
    const bool on = truthText(t, ok);
    if (!ok)
        vb::raise(13);
    setValue(on ? vbChecked : vbUnchecked);
}

void CheckBox::nextCheckState()
{
    // A click toggles between checked and clear, even from grey.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

Control* CheckBox::cloneElement(int index) const
{
    auto* c = new CheckBox(parentWidget(), name(), index);
    c->setText(text());
    c->m_threeD = m_threeD;
    {
        QSignalBlocker block(c);
        c->setCheckState(checkState());
    }
    c->copyCommon(*this);
    return c;
}

// ---- OptionButton ----

OptionButton::OptionButton(QWidget* container, const QString& name, int index)
    : QRadioButton(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    connect(this, &QRadioButton::clicked, this, [this] { guarded([this] { Click(); }); });
    hookEvents(this);
}

void OptionButton::setValue(bool on)
{
    if (on == isChecked())
        return;
    {
        QSignalBlocker block(this);
        if (on) {
            setChecked(true);
        } else {
            // An exclusive button cannot be cleared directly.
            setAutoExclusive(false);
            setChecked(false);
            setAutoExclusive(true);
        }
    }
    if (on)
        Click();
}

void OptionButton::setDefaultValue(const QString& value)
{
    bool ok = false;
    const bool on = truthText(value, ok);
    if (!ok)
        vb::raise(13);
    setValue(on);
}

Control* OptionButton::cloneElement(int index) const
{
    auto* c = new OptionButton(parentWidget(), name(), index);
    c->setText(text());
    c->m_threeD = m_threeD;
    c->copyCommon(*this);
    return c;
}

// ---- Image ----

Image::Image(QWidget* container, const QString& name, int index)
    : QLabel(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hookEvents(this);
}

void Image::loadPicture(const QString& path)
{
    setPicture(LoadPicture(path));
}

void Image::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    if (!m_stretch && !picture.isNull())
        resize(picture.size());
    refresh();
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    refresh();
}

void Image::refresh()
{
    if (m_picture.isNull())
        setPixmap({});
    else if (m_stretch)
        setPixmap(m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        setPixmap(m_picture);
}

void Image::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_stretch)
        refresh();
}

void Image::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        guarded([this] { Click(); });
}

Control* Image::cloneElement(int index) const
{
    auto* c = new Image(parentWidget(), name(), index);
    c->m_stretch = m_stretch;
    c->copyCommon(*this);
    c->setPicture(m_picture);
    return c;
}

// ---- PictureBox ----

PictureBox::PictureBox(QWidget* container, const QString& name, int index)
    : QFrame(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    hookEvents(this);
}

void PictureBox::loadPicture(const QString& path)
{
    setPicture(LoadPicture(path));
}

void PictureBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_picture.isNull()) {
        QPainter p(this);
        p.drawPixmap(contentsRect().topLeft(), m_picture);
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        guarded([this] { Click(); });
}

Control* PictureBox::cloneElement(int index) const
{
    auto* c = new PictureBox(parentWidget(), name(), index);
    c->setFrameStyle(frameStyle());
    c->copyCommon(*this);
    c->setPicture(m_picture);
    return c;
}

} // namespace forms
