#pragma once
// Run-time errors as the old platform raised them: a number, a description
// and a source. Platform layers throw vb::Error; a procedure with its own
// handler catches it, which makes it the current error (vb::Err()).

#include <QList>
#include <QString>
#include <exception>
#include <string>

namespace vb {

class Error : public std::exception {
public:
    Error(int number, QString description = {}, QString source = {});

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};

// The standard text of a run-time error number, in Finnish ("" when unknown).
QString errorText(int number);
// Every number with a standard text, in ascending order.
QList<int> errorNumbers();

// Throws Error(number) with the standard text unless a description is given.
[[noreturn]] void raise(int number, const QString& description = {}, const QString& source = {});

// The current error, as the old Err object. Set by capture() in a handler.
struct ErrObject {
    int Number = 0;
    QString Description;
    QString Source;

    void Clear();
    void set(const Error& e);
    // Call inside a catch block: makes the exception being handled the
    // current error. Exceptions that are not vb::Error become error 51
    // ("Sisäinen virhe") with their what() text.
    void capture();
    [[noreturn]] void Raise(int number, const QString& source = {}, const QString& description = {});
};

ErrObject& Err();

} // namespace vb
