#pragma once
// The regional settings the program was written against: a Finnish Windows
// installation, whatever the host's locale is. One object; tests may change it
// and put it back with resetRegional().

#include <QChar>
#include <QString>

namespace vb {

struct Regional {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandsSeparator = QLatin1Char(' ');
    QChar dateSeparator = QLatin1Char('.');
    QChar timeSeparator = QLatin1Char(':');
    // Qt date-format notation, used by CStr, Format "Short date" and friends.
    QString shortDate = QStringLiteral("d.M.yyyy");
    QString longDate = QStringLiteral("d. MMMM'ta 'yyyy");
    QString longTime = QStringLiteral("H:mm:ss");
    QString shortTime = QStringLiteral("H:mm");
    // Two-digit years up to this value go to the 2000s, the rest to the 1900s
    // (29: "30" is 1930, "29" is 2029).
    int twoDigitYearLimit = 29;
    // vbMonday: the week starts on Monday in Finland.
    int firstDayOfWeek = 2;
    QString currencySymbol = QStringLiteral("€");
};

Regional& regional();
void resetRegional();

} // namespace vb
