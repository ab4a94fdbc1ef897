/*
 * Cuts a Jet SQL statement into tokens in one pass from left to right. The character at the
 * current position picks the kind of token, and the branch for it moves the position past what it
 * read. Quotes, brackets and the signs around dates are taken off, and operators with two
 * spellings get a common one, so a reader need only compare kind and text. An End token closes the
 * list, even for an empty statement.
 */
#include "platform/jet/sql/lexer.h"

#include "platform/jet/sql/errors.h"

namespace jet::sql {

bool Token::isWord(const char* word) const
{
    // A bracketed name does not match, so [Order] can serve as a name where a bare Order would be
    // a keyword.
    return kind == Name && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

namespace {

bool nameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool namePart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

} // namespace

QList<Token> tokenize(const QString& sql)
{
    QList<Token> out;
    const int n = int(sql.size());
    int i = 0;
    // The branches below count on this not returning: with no closing bracket j is -1, and i = j +
    // 1 would start the scan over from 0.
    auto fail = [&](int at) { raiseSyntax(sql.mid(at)); };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (nameStart(c)) {
            int j = i + 1;
            while (j < n && namePart(sql[j]))
                ++j;
            if (j < n && sql[j] == QLatin1Char('$'))   // Right$, Mid$, ...
                ++j;
            t.kind = Token::Name;
            t.text = sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('`');
            // The first closing sign ends the name; doubling it does not escape it, as it does in
            // texts.
            const int j = int(sql.indexOf(close, i + 1));
            if (j < 0)
                fail(i);
            t.kind = Token::Bracketed;
            t.text = sql.mid(i + 1, j - i - 1);
            i = j + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString s;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    fail(i);
                if (sql[j] == c) {
                    // A doubled quote stands for one: 'O''Brien' gives O'Brien. The other kind of
                    // quote is an ordinary character here.
                    if (j + 1 < n && sql[j + 1] == c) {
                        s += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                s += sql[j++];
            }
            t.kind = Token::String;
            t.text = s;
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            // ".5" is a number after anything: a qualifier's dot is never
            // followed by a digit, as a bare name cannot start with one.
            int j = i;
            while (j < n && sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && sql[j].isDigit())
                    ++j;
            }
            if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                // An e counts as an exponent only with a digit after it and its optional sign:
                // 1e+3 is one number, while 2em gives the number 2 and the name em.
                if (k < n && sql[k].isDigit()) {
                    while (k < n && sql[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            t.kind = Token::Number;
            t.text = sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('#')) {
            const int j = int(sql.indexOf(QLatin1Char('#'), i + 1));
            if (j < 0)
                fail(i);
            // Only the text between the signs is taken; whether it is a date is not checked here.
            t.kind = Token::DateLiteral;
            t.text = sql.mid(i + 1, j - i - 1).trimmed();
            i = j + 1;
        } else if (c == QLatin1Char('?')) {
            t.kind = Token::Param;
            t.text = QStringLiteral("?");
            ++i;
        } else {
            // Pairs are tried before single characters, or <= would be read as < and then =.
            static const char* const two[] = {"<>", "<=", ">=", "!=", "=<", "=>"};
            t.kind = Token::Op;
            bool found = false;
            for (const char* op : two) {
                if (sql.mid(i, 2) == QLatin1String(op)) {
                    t.text = QLatin1String(op);
                    if (t.text == QLatin1String("=<"))
                        t.text = QStringLiteral("<=");
                    else if (t.text == QLatin1String("=>"))
                        t.text = QStringLiteral(">=");
                    else if (t.text == QLatin1String("!="))
                        t.text = QStringLiteral("<>");
                    i += 2;
                    found = true;
                    break;
                }
            }
            if (!found) {
                // An exclamation mark gets here only when no equals sign follows it.
                if (!QStringLiteral("=<>+-*/\\^&(),.;!").contains(c))
                    fail(i);
                t.text = QString(c);
                ++i;
            }
        }
        out.append(t);
    }
    Token end;
    end.kind = Token::End;
    end.pos = n;
    out.append(end);
    return out;
}

} // namespace jet::sql
