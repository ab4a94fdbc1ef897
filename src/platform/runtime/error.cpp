#include "platform/runtime/error.h"

#include <QHash>

namespace vb {

namespace {
const QHash<int, QString>& texts()
{
    static const QHash<int, QString> t = {
        {3, "Return without GoSub"},
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {14, "Out of string space"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {93, "Invalid pattern string"},
        {94, "Invalid use of Null"},
        {340, "Control array element does not exist"},
        {380, "Invalid property value"},
        {438, "Object doesn't support this property or method"},
        {481, "Invalid picture"},
        {482, "Printer error"},
        {524, "Data control cannot store the value of a bound control"},
        {6148, "Invalid row number"},
        {32755, "Cancel was selected."},
    };
    return t;
}
} // namespace

Error::Error(int number, QString description, QString source)
    : m_number(number),
      m_description(description.isEmpty() ? errorText(number) : std::move(description)),
      m_source(std::move(source))
{
    m_what = QStringLiteral("%1: %2").arg(m_number).arg(m_description).toStdString();
}

QString errorText(int number)
{
    return texts().value(number);
}

void raise(int number, const QString& description, const QString& source)
{
    throw Error(number, description, source);
}

void ErrObject::Clear()
{
    Number = 0;
    Description.clear();
    Source.clear();
}

void ErrObject::set(const Error& e)
{
    Number = e.number();
    Description = e.description();
    Source = e.source();
}

void ErrObject::capture()
{
    try {
        throw;
    } catch (const Error& e) {
        set(e);
    } catch (const std::exception& e) {
        set(Error(51, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        set(Error(51));
    }
}

void ErrObject::Raise(int number, const QString& source, const QString& description)
{
    throw Error(number, description, source);
}

ErrObject& Err()
{
    static ErrObject err;
    return err;
}

} // namespace vb
