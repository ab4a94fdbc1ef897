/*
 * Puts each of the four LIKE pattern characters in brackets of its own, so "A#1*" becomes
 * "A[#]1[*]" and matches itself.
 */
#include "ledger/dialogs/sqlteksti.h"

namespace kolvek {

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
