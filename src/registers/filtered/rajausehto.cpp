#include "registers/filtered/rajausehto.h"

#include "platform/jet/constants.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/lexer.h"
#include "shared/errors/virhesuoja.h"

namespace kolvek {

namespace {

// The text read as the SQL tokenizer reads it; nothing for a text it
// refuses (an open quote or bracket), which the database refuses too.
QList<jet::sql::Token> sanat(const QString& teksti)
{
    return nielaise("a text the tokenizer refuses never runs as SQL", QList<jet::sql::Token>(),
                    [&] { return jet::sql::tokenize(teksti); });
}

// The number literal of the text, "" when the text is anything else.
QString lukuliteraali(const QString& teksti)
{
    QList<jet::sql::Token> osat = sanat(teksti);
    if (!osat.isEmpty() && osat.last().kind == jet::sql::Token::End)
        osat.removeLast();
    QString etumerkki;
    if (!osat.isEmpty() && (osat.first().isOp("-") || osat.first().isOp("+")))
        etumerkki = osat.takeFirst().text;
    if (osat.size() != 1 || osat.first().kind != jet::sql::Token::Number)
        return {};
    return etumerkki + osat.first().text;
}

} // namespace

QString fe_KentanRajausehto(const QString& kentta, int kentanTyyppi, const QString& operaattori,
                            const QString& arvo)
{
    const QString alku = QLatin1Char('[') + kentta + QStringLiteral("] ") + operaattori + QLatin1Char(' ');
    if (kentanTyyppi != jet::dbDouble)
        return alku + jet::sql::quoteText(arvo);
    const QString luku = lukuliteraali(arvo);
    if (luku.isEmpty())
        jet::sql::raiseJet(3464);
    return alku + luku;
}

void se_TarkistaRajausehto(const QString& ehto)
{
    for (const jet::sql::Token& osa : sanat(ehto)) {
        if (osa.isOp(";"))
            jet::sql::raiseJet(3142);
    }
}

} // namespace kolvek
