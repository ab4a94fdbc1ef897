#include "ledger/dialogs/sqlteksti.h"

namespace kolvek {

QString fe_SqlTeksti(const vb::Variant& arvo)
{
    QString t = arvo.isNull() || arvo.isEmpty() ? QString() : arvo.toString();
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString fe_LikeKirjaimellisesti(const QString& teksti)
{
    QString tulos;
    tulos.reserve(teksti.size());
    for (QChar c : teksti) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            tulos += QLatin1Char('[') + c + QLatin1Char(']');
        else
            tulos += c;
    }
    return tulos;
}

} // namespace kolvek
