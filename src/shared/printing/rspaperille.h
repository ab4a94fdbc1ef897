#pragma once
// Record sets printed as paged tables: a page heading with the print date,
// title, company name and subtitles, a row of column headings, one line per
// record, a sum row and up to three closing texts, a footer with the page
// number on every page. The three column lists (widths, headings, codes) are
// those of shared/printing/sarakekoodit.h; an empty widths or codes list is
// replaced by its default in the caller's variable.
//
// One engine prints them all; the entry points below differ only in its
// options: whether they start and end a job of their own or print into the
// caller's, which heading they print, how they treat an empty record set,
// and what closes the table (a sum row, nothing, or a journal's totals).
//
// A failure ends the job and is reported once; a printer error (482) ends
// it too, and the engine stops printing as soon as the primitives have
// ended the job (fe_TulostusKatkennut), so no run goes on into a dead job.
// A run that prints statistics honours TilastonSivuraja.

#include "platform/jet/recordset.h"
#include "platform/runtime/variant.h"

#include <QString>
#include <optional>

namespace kolvek {

// The whole report as one job. Arguments 14 and 15 are flags that count by
// being given: no message for an empty record set, and the landscape hook.
void se_RsPaperille(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                    const QString& alaotsikko2, const QString& lopputeksti1, const QString& lopputeksti2,
                    const QString& lopputeksti3, const QString& otsikot, QString& leveydet, QString& koodit,
                    const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi,
                    const std::optional<vb::Variant>& eiViestia = std::nullopt,
                    const std::optional<vb::Variant>& vaaka = std::nullopt);
// The same without closing texts.
void se_RsPaperilleEiAlatekstia(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                const QString& alaotsikko2, const QString& otsikot, QString& leveydet,
                                QString& koodit, const QString& eiKaytossa, int fonttikoko,
                                const QString& fonttinimi, const std::optional<vb::Variant>& eiViestia = std::nullopt,
                                const std::optional<vb::Variant>& vaaka = std::nullopt);

// The page heading: date, title 14 pt bold, company name, subtitles, the
// heading row between two rules. The last three arguments are not read.
void se_RsPaperilleOtsikko(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                           const QString& alaotsikko2, const QString& otsikot, const QString& leveydet,
                           const QString& koodit, const vb::Variant& = {}, const vb::Variant& = {},
                           const vb::Variant& = {});
// The heading row alone between two rules, from the current y.
void se_RsPaperilleOtsikkoRivi(jet::Recordset& rs, const vb::Variant&, const vb::Variant&, const vb::Variant&,
                               const QString& otsikot, const QString& leveydet, const QString& koodit,
                               const vb::Variant& = {}, const vb::Variant& = {}, const vb::Variant& = {});
// A lighter heading in the middle of a page: the title in 12 pt at the
// current y, the subtitles and the heading row; no date, no company name.
void se_RsPaperilleOtsikkoToinen(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                 const QString& alaotsikko2, const QString& otsikot, const QString& leveydet,
                                 const QString& koodit, const vb::Variant& = {}, const vb::Variant& = {},
                                 const vb::Variant& = {});

// --- The same engine with other options ---

// As se_RsPaperille; an empty record set prints nothing and says nothing.
void se_RsPaperilleSuppea(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                          const QString& alaotsikko2, const QString& lopputeksti1, const QString& lopputeksti2,
                          const QString& lopputeksti3, const QString& otsikot, QString& leveydet, QString& koodit,
                          const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi);
void se_RsPaperilleSuppeaEiAlatekstia(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                      const QString& alaotsikko2, const QString& otsikot, QString& leveydet,
                                      QString& koodit, const QString& eiKaytossa, int fonttikoko,
                                      const QString& fonttinimi);

// Into the caller's job, an empty record set included (heading, rule and a
// sum row of zeros); bottom margin 2; "r" and "0.00" keep up to six more
// decimals; returns after the sum row.
void se_RsPaperilleEiEnddoc(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                            const QString& alaotsikko2, const QString& otsikot, QString& leveydet, QString& koodit,
                            const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi);
// As se_RsPaperilleEiEnddoc with bottom margin 2.5, the heading only after
// page breaks and a dashed rule over the sum row.
void se_RsPaperilleEiEnddoc2(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                             const QString& alaotsikko2, const QString& otsikot, QString& leveydet, QString& koodit,
                             const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi);
// One piece of a longer report into the caller's job: the page heading only
// at the top of a page, the code "2" (two decimals, not summed), "EROTUS"
// rows' last column bold, no rule and no sum row after the rows.
void se_RsPaperillePatka2(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                          const QString& alaotsikko2, const QString& otsikot, QString& leveydet, QString& koodit,
                          const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi);
// As se_RsPaperillePatka2; below the top of a page only the heading row, and
// a text cell beginning "Mittari_" loses its first 11 characters.
void se_RsPaperillePatkaLukema(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                               const QString& alaotsikko2, const QString& otsikot, QString& leveydet,
                               QString& koodit, const QString& eiKaytossa, int fonttikoko,
                               const QString& fonttinimi);
// Every record as a card (field name, value) into the caller's job. No
// handler: a failure reaches the caller.
void se_RsPaperillePystyEiEndDoc(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                 const QString& alaotsikko2, int fonttikoko, const QString& fonttinimi);
// Headings of the copies: with the print-date and currency lines.
void se_RsPaperilleOtsikkoEiEnddoc(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                   const QString& alaotsikko2, const QString& otsikot, const QString& leveydet,
                                   const QString& koodit, const vb::Variant& = {}, const vb::Variant& = {},
                                   const vb::Variant& = {});
void se_RsPaperilleOtsikkoEiEnddoc2(jet::Recordset& rs, const vb::Variant&, const vb::Variant&, const vb::Variant&,
                                    const QString& otsikot, QString& leveydet, QString& koodit,
                                    const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi);
void se_RsPaperilleOtsikko2(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                            const QString& alaotsikko2, const QString& otsikot, QString& leveydet, QString& koodit,
                            const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi);

// --- Variants with more than a sum row ---

// A section of a longer printout inside the caller's job: the lighter
// heading where the previous section ended, the rows, the sum row, then two
// line steps down. An empty record set prints nothing.
void se_RsPaperillePatka(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                         const QString& alaotsikko2, const QString& otsikot, QString& leveydet, QString& koodit,
                         const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi);
// A bookkeeping journal as one job: rows, then the totals block at 13.5 cm
// (debit and credit totals, rows, entries, vouchers) and the closing balance
// of the account read from the journal table of that database, times the
// sign (1 or -1).
void se_RsPaperilleSuorPvk(int etumerkki, const QString& loppuselite, const QString& tili,
                           const QString& tietokanta, const QString& taulu, jet::Recordset& rs,
                           const QString& otsikko, const QString& alaotsikko1, const QString& alaotsikko2,
                           const QString& otsikot, QString& leveydet, QString& koodit, const QString& eiKaytossa,
                           int fonttikoko, const QString& fonttinimi);
// The journal without the closing balance.
void se_RsPaperilleSuorPvkLyhyt(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                const QString& alaotsikko2, const QString& otsikot, QString& leveydet,
                                QString& koodit, const QString& eiKaytossa, int fonttikoko,
                                const QString& fonttinimi);
// As se_RsPaperille; a cell beginning "-----" is a rule across its column,
// and a column right of a right-aligned one starts 0.3 cm further right.
void se_RsPaperilleViivoin(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                           const QString& alaotsikko2, const QString& lopputeksti1, const QString& lopputeksti2,
                           const QString& lopputeksti3, const QString& otsikot, QString& leveydet, QString& koodit,
                           const QString& eiKaytossa, int fonttikoko, const QString& fonttinimi,
                           const std::optional<vb::Variant>& eiViestia = std::nullopt);
// The first-page heading of se_RsPaperilleViivoin.
void se_RsPaperilleOtsikkoViivoin(jet::Recordset& rs, const QString& otsikko, const QString& alaotsikko1,
                                  const QString& alaotsikko2, const QString& otsikot, const QString& leveydet,
                                  const QString& koodit, const vb::Variant& = {}, const vb::Variant& = {},
                                  const vb::Variant& = {});

} // namespace kolvek
