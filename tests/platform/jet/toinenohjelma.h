#pragma once
// A second program on the same files: this test program started again to
// run one job, for what two users do to a shared database at once.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace daotesti {

// Jobs, each a name and its arguments:
//   {"kasvata", file, n, startfile}: prints "valmiina" and waits for
//       startfile to exist; then n times Edit, Laskuri.n + 1, Update on the
//       first row of table Laskuri, starting again on 3197 and 3260; prints
//       "ristiriidat <count>" at the end.
//   {"kirjoita", file, stopfile}: UPDATE Laskuri SET n = n + 1 over and over
//       until stopfile exists (at most a minute); prints "alkoi" after the
//       first write.
//   {"suorita", file, statement}: runs one Jet statement.
//   {"pida", file, how, stopfile}: holds the file until stopfile exists (at
//       most two minutes), printing "lukossa" once it does: "kirjoittaa"
//       with a row of table T written but not committed (the others'
//       writes wait, their reads do not), "yksin" opened exclusively
//       (everything of the others waits).
class ToinenOhjelma {
public:
    explicit ToinenOhjelma(const QStringList& tehtava);
    ~ToinenOhjelma();
    ToinenOhjelma(const ToinenOhjelma&) = delete;
    ToinenOhjelma& operator=(const ToinenOhjelma&) = delete;

    // Waits until the job has printed the line; false on timeout or exit.
    bool odotaRivi(const QString& rivi, int millisekunnit = 30000);
    // Waits for the end; true when the job succeeded.
    bool valmis(int millisekunnit = 120000);
    // What the job printed so far.
    QString tuloste();

private:
    QProcess m_prosessi;
    QByteArray m_tuloste;
};

} // namespace daotesti
