#pragma once
// The direct-debit run's creation log "svlog.txt" (program folder) and the
// paper list of a written request file.

#include <QString>

namespace kolvek {

// One run's log: its path and the problems counted since it started. The
// run holds it; the service identifier goes to the paper list's heading.
struct SvLoki {
    QString polku;
    int pulmia = 0;
};

// Creates the log with its start lines and clears the counter.
void SvLogAloita(SvLoki& loki, const QString& tiedosto);
// One "Pulma: " line, counted.
void SvPulma(SvLoki& loki, const QString& teksti);
// The end lines, the outcome to the user and the offer to print the log.
void SvLogLopeta(SvLoki& loki, const QString& tiedosto);
// The request file on paper: the requests and their total, a new page at
// every header record.
void SvPaperille(const QString& tiedosto, const QString& palvelutunnus);
// The list's page heading at the top of the current page.
void SvOtsikkoPaperille(const QString& tiedosto, const QString& palvelutunnus);
// The text without its leading "0" characters ("" for zeros only).
QString IlmanEtunollia(const QString& teksti);

} // namespace kolvek
