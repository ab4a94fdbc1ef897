#pragma once
// A reminder printed into a PDF file and recorded in the ledger without a
// question (the batch run): the letter stands under its name only once the
// ledger has recorded its rows, so that a program killed at any moment
// leaves no letter the ledger does not know of, which the next run would
// send again.
//
// The printer holds the finished file under its work name
// (printer::HeldPdf). The ledger notes it in its table "Keskeneräiset
// tulosteet" as "kesken" (a transaction of its own) before the file gets
// the name no clean-up removes; the transaction that raises the rows turns
// the note to "kirjattu"; after the commit the file is put in place and the
// note removed. The next reminder run of the workstation
// (se_PaneKirjatutTulosteetPaikalleen) finds what a kill left: a file
// recorded is put in place, one never recorded removed. A file a living
// program holds is left to it.

#include "platform/jet/database.h"

#include <QString>
#include <functional>
#include <memory>

namespace printer {
class HeldPdf;
}

namespace kolvek {

class KirjattavaTuloste {
public:
    // Takes the printer's held file; without one (a system printer) there
    // is nothing to note and the other calls do nothing. Notes the file
    // and keeps it; errors pass to the caller and the file goes.
    KirjattavaTuloste(const jet::Database& kanta, std::unique_ptr<printer::HeldPdf> tiedosto);
    // Not put in place: a file never recorded goes, a recorded one stays
    // for its note.
    ~KirjattavaTuloste();
    KirjattavaTuloste(const KirjattavaTuloste&) = delete;
    KirjattavaTuloste& operator=(const KirjattavaTuloste&) = delete;

    // Inside the transaction that records the rows, on the same database.
    void kirjattu();
    // After its commit: the file under its name, told as a printout, and
    // its note gone.
    void paikalleen();

private:
    jet::Database m_kanta;
    std::unique_ptr<printer::HeldPdf> m_tiedosto;
    QString m_nimi;
    bool m_kirjattu = false;
};

// What a killed run of this workstation left in the ledger `kanta`: its
// recorded files put in place (told as printouts), the others removed, and
// their notes gone. Reads only, and writes nothing, when there are none.
void se_PaneKirjatutTulosteetPaikalleen(const jet::Database& kanta);

// Test seam: called after the rows of a reminder are recorded and before
// its file is put in place. Empty: nothing.
void se_AsetaTulosteKirjattuKuuntelija(std::function<void()> kuuntelija);

} // namespace kolvek
