#pragma once
// A reminder printed into a PDF file and recorded in the ledger without a
// question (the batch run): the letter stands under its name only once the
// ledger has recorded its rows, so that a program killed at any moment
// leaves no letter the ledger does not know of, which the next run would
// send again.
//
// The printer holds the finished file under its work name
// (printer::HeldPdf); it is kept under "~tuloste-….valmis", a name the
// clean-up of killed jobs passes over, and the transaction that raises the
// rows notes it as "kirjattu" in the ledger's table "Keskeneräiset
// tulosteet". After the commit the file is put in place; its note goes in
// the workstation's next letter's transaction, or at the next run's look.
// A run's first letter (se_PaneKirjatutTulosteetPaikalleen) finds what a
// kill left: a file noted is put in place, one kept without a note (its
// rows never recorded) removed, and the notes of letters in place dropped.
// A file a living program holds is left to it. A note naming anything but
// such a kept file is dropped and nothing touched.

#include "platform/jet/database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace printer {
class HeldPdf;
}

namespace kolvek {

class KirjattavaTuloste {
public:
    // Takes the printer's held file and keeps it; without one (a system
    // printer) there is nothing to note and the other calls do nothing.
    // Errors pass to the caller and the file goes.
    KirjattavaTuloste(const jet::Database& kanta, std::unique_ptr<printer::HeldPdf> tiedosto);
    // Not put in place: a file never noted goes, a noted one stays for the
    // next run's look (its note decides, whether the commit came or not).
    ~KirjattavaTuloste();
    KirjattavaTuloste(const KirjattavaTuloste&) = delete;
    KirjattavaTuloste& operator=(const KirjattavaTuloste&) = delete;

    // Inside the transaction that records the rows, on the same database:
    // its note, and the notes of this program's letters put in place since
    // the last commit dropped.
    void kirjattu();
    // After its commit: the file under its name, told as a printout; its
    // note waits for the next transaction of the ledger's letters.
    void paikalleen();

private:
    jet::Database m_kanta;
    std::unique_ptr<printer::HeldPdf> m_tiedosto;
    QString m_nimi;
    QStringList m_pudotetut;
    bool m_kirjattu = false;
};

// What a killed run of this workstation left in the ledger `kanta`: its
// recorded files put in place (told as printouts), those kept without a
// note in the print folders removed, and the notes of what is done gone.
// Once a run, before its first letter. Reads only, and writes nothing, when
// there are none.
void se_PaneKirjatutTulosteetPaikalleen(const jet::Database& kanta);

// Test seam: called after the rows of a reminder are recorded and before
// its file is put in place. Empty: nothing.
void se_AsetaTulosteKirjattuKuuntelija(std::function<void()> kuuntelija);

} // namespace kolvek
