/*
 * Hands out a template line word by word and places words on the 80-column grid. Position and end
 * flag persist between calls, so one LomakerivinSanat reads its line once. Printing and page
 * measuring both split lines here, so a changed word boundary alters both.
 */
#include "printouts/documents/lomakerivi.h"

#include "platform/printer/printerobject.h"

namespace kolvek {

std::optional<LomakeSana> LomakerivinSanat::seuraava(const std::function<void()>& tab,
                                                     const std::function<void()>& vali)
{
    if (m_loppu)
        return std::nullopt;
    const qsizetype pituus = m_rivi.size();
    QString token;
    qsizetype alku = -1;
    for (; m_i < pituus; ++m_i) {
        QChar c = m_rivi.at(m_i);
        if (c == u'\t' && !m_tabSanassa) {
            if (tab)
                tab();
            c = u' ';
        }
        if (c != u' ') {
            if (alku < 0)
                alku = m_i;
            if (c == u'<') {
                const qsizetype loppu = m_rivi.indexOf(u'>', m_i + 1);
                token += m_rivi.mid(m_i + 1, (loppu < 0 ? pituus : loppu) - m_i - 1);
                // The position after ">" is loppu + 1; the line's last
                // character is pituus - 1.
                if (loppu < 0 || loppu + 1 >= pituus - 2) {
                    // With the reader's added space, "<abc> " has pituus 6 and loppu 4, so 5 >= 4
                    // ends the line.
                    m_loppu = true;
                    return LomakeSana{token, alku, true};
                }
                m_i = loppu + 1; // the character after ">" is passed over
                continue;
            }
            token += c;
            continue;
        }
        if (alku < 0) {
            if (vali)
                vali();
            continue;
        }
        // Otherwise the next call would run vali for this space too.
        ++m_i; // the space ending the word is read
        return LomakeSana{token, alku, false};
    }
    // A word still open here is dropped, hence the required closing space.
    m_loppu = true;
    return std::nullopt;
}

double LomakesarakkeenX(qsizetype sarake, double vasen)
{
    // With ScaleWidth 21 and vasen 1, column 40 lands at 1 + 20 * 40 / 80 = 11.
    return vasen + (printer::Printer().ScaleWidth() - vasen) * double(sarake) / 80.0;
}

void LomakeviivaReunaan()
{
    auto& p = printer::Printer();
    const double x = p.CurrentX();
    const double y = p.CurrentY();
    const int leveys = p.DrawWidth();
    p.setDrawWidth(1);
    p.Line(x, y, p.ScaleWidth(), y);
    p.setDrawWidth(leveys);
    p.setCurrentX(x);
    // Sivuajo steps down from this y by 0.2 of the text height.
    p.setCurrentY(y);
}

} // namespace kolvek
