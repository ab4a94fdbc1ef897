/*
 * Splits a text into words and returns those found in a fixed list of English words. Names of the
 * object model and words in capitals are passed over before the list is consulted. Only whole
 * words count, so "file" is reported but "files" is not. An empty result therefore means that no
 * listed word was found, not that the text is free of English.
 */
#pragma once
// Finds English words left in a text the user reads. The names of the
// object model's calls (AddNew, Edit, GoSub, With) and SQL words in capitals
// are names, not English, and are let through.

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace testtuki {

inline QStringList englanninSanat(const QString& teksti)
{
    // Entries must be in lower case, because words are lowered before the lookup. A word that is
    // also Finnish, such as "on", would be reported from correct Finnish texts if it were added.
    // The set is built at the first call and then reused.
    static const QSet<QString> englanti = {
        QStringLiteral("the"),      QStringLiteral("a"),        QStringLiteral("an"),
        QStringLiteral("not"),      QStringLiteral("no"),       QStringLiteral("is"),
        QStringLiteral("are"),      QStringLiteral("of"),       QStringLiteral("in"),
        QStringLiteral("to"),       QStringLiteral("or"),       QStringLiteral("and"),
        QStringLiteral("could"),    QStringLiteral("cannot"),   QStringLiteral("can"),
        QStringLiteral("does"),     QStringLiteral("doesn"),    QStringLiteral("isn"),
        QStringLiteral("couldn"),   QStringLiteral("error"),    QStringLiteral("invalid"),
        QStringLiteral("file"),     QStringLiteral("found"),    QStringLiteral("record"),
        QStringLiteral("table"),    QStringLiteral("field"),    QStringLiteral("database"),
        QStringLiteral("already"),  QStringLiteral("exists"),   QStringLiteral("syntax"),
        QStringLiteral("statement"), QStringLiteral("expression"), QStringLiteral("query"),
        QStringLiteral("operation"), QStringLiteral("object"),  QStringLiteral("data"),
        QStringLiteral("type"),     QStringLiteral("value"),    QStringLiteral("number"),
        QStringLiteral("use"),      QStringLiteral("open"),     QStringLiteral("user"),
        QStringLiteral("current"),  QStringLiteral("disk"),     QStringLiteral("permission"),
        QStringLiteral("denied"),   QStringLiteral("path"),     QStringLiteral("access"),
        QStringLiteral("out"),      QStringLiteral("range"),    QStringLiteral("overflow"),
        QStringLiteral("memory"),   QStringLiteral("mismatch"), QStringLiteral("missing"),
        QStringLiteral("too"),      QStringLiteral("many"),     QStringLiteral("without"),
        QStringLiteral("by"),       QStringLiteral("for"),      QStringLiteral("was"),
        QStringLiteral("selected"), QStringLiteral("cancel"),   QStringLiteral("printer"),
        QStringLiteral("device"),   QStringLiteral("bad"),      QStringLiteral("mode"),
        QStringLiteral("full"),     QStringLiteral("ready"),    QStringLiteral("set"),
        QStringLiteral("internal"), QStringLiteral("division"), QStringLiteral("zero"),
        QStringLiteral("call"),     QStringLiteral("argument"), QStringLiteral("property"),
        QStringLiteral("picture"),  QStringLiteral("row"),      QStringLiteral("rows"),
        QStringLiteral("column"),   QStringLiteral("control"),  QStringLiteral("element"),
        QStringLiteral("index"),    QStringLiteral("lock"),     QStringLiteral("locked"),
        QStringLiteral("another"),  QStringLiteral("engine"),   QStringLiteral("name"),
        QStringLiteral("valid"),    QStringLiteral("make"),     QStringLiteral("sure"),
        QStringLiteral("space"),    QStringLiteral("enough"),   QStringLiteral("transaction"),
        QStringLiteral("update"),   QStringLiteral("delete"),   QStringLiteral("you"),
        QStringLiteral("your"),     QStringLiteral("because"),  QStringLiteral("this"),
        QStringLiteral("that"),     QStringLiteral("with"),     QStringLiteral("item"),
        QStringLiteral("collection"), QStringLiteral("bookmark"), QStringLiteral("expected"),
        QStringLiteral("damaged"),  QStringLiteral("corrupt"),  QStringLiteral("rescued"),
    };
    // Compared with their exact case: "Update" passes as a name, but "update" is reported.
    static const QSet<QString> nimet = {
        QStringLiteral("AddNew"), QStringLiteral("Edit"),     QStringLiteral("Update"),
        QStringLiteral("CancelUpdate"), QStringLiteral("GoSub"), QStringLiteral("With"),
        QStringLiteral("Null"),
    };
    // The accented range keeps Finnish words whole. Without it "näin" would break into "n" and
    // "in", and "in" would be reported. An apostrophe ends a word, so "doesn't" yields "doesn" and
    // "t"; this is why the list has "doesn", "isn" and "couldn".
    static const QRegularExpression sana(QStringLiteral("[A-Za-z\\x{00C0}-\\x{024F}]+"));
    QStringList loydetyt;
    for (auto it = sana.globalMatch(teksti); it.hasNext();) {
        const QString s = it.next().captured();
        // The length test is needed for "A", which equals its own upper case: it is still looked
        // up and reported, while "SELECT" or "OR" passes.
        if (nimet.contains(s) || (s.size() > 1 && s == s.toUpper()))
            continue;
        // Only the lookup ignores case; the word is returned as it was written, so "File" is
        // reported as "File".
        if (englanti.contains(s.toLower()))
            loydetyt << s;
    }
    // Words come in text order and repeats are kept: "the file the" gives three entries. A text
    // without letters gives an empty list.
    return loydetyt;
}

} // namespace testtuki
