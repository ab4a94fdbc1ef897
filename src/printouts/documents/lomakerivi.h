#pragma once
// Reading one line of a layout template: words split at spaces (a tab
// counts as one), a "<...>" text taken whole with its spaces, and a word's
// place on the paper from its column. Invoices and ledger printouts read
// their templates by the same rules.

#include <QString>
#include <functional>
#include <optional>

namespace kolvek {

struct LomakeSana {
    QString teksti;
    qsizetype sarake = 0;  // the word's first character, from 0
    bool loppuun = false;  // a "<...>" text ending the line: the rest is not read
};

class LomakerivinSanat {
public:
    // The line ends in a space (its reader adds one). With `tabSanassa` a
    // tab is a character of its word, not a space.
    explicit LomakerivinSanat(const QString& rivi, bool tabSanassa = false) : m_rivi(rivi), m_tabSanassa(tabSanassa) {}

    // The next word, read only as far as it goes, so that what the reader
    // does with a word comes before anything said about the rest of the
    // line. Nothing at the line's end or after a word ending the line.
    // `tab` runs for each tab met; `vali` for each space before a word.
    std::optional<LomakeSana> seuraava(const std::function<void()>& tab, const std::function<void()>& vali = {});

private:
    QString m_rivi;
    bool m_tabSanassa = false;
    qsizetype m_i = 0;
    bool m_loppu = false;
};

// The x of a column (from 0) on the 80-column grid between `vasen` (where
// column 1 stands) and the paper's right edge.
double LomakesarakkeenX(qsizetype sarake, double vasen);

// A "---" word: a thin line from the current position to the paper's right
// edge; the position stays where it was.
void LomakeviivaReunaan();

} // namespace kolvek
