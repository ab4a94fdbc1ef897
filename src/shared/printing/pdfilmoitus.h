#pragma once
// Where a printout went when it went to a PDF file: the user is told the
// file's path and may open it at once. Without a printer set up every
// printout goes to the PDF printer, and a file nobody was told of is lost.

#include <QString>
#include <QStringList>

namespace kolvek {

// "Tuloste tallennettiin tiedostoon <polku>. Avataanko se?"; Kyllä opens
// the file in the desktop's viewer. While a batch run gathers (PdfKooste)
// the file is only noted for the run's end.
void se_KerroPdfTiedosto(const QString& tiedosto);
// Makes the printer layer tell of every PDF file it writes.
void se_KytkePdfIlmoitus();

// A batch run of printouts, one job a document: the run goes on without a
// box after each file, and kerro() tells of the files in one box when the
// run has ended. A run inside another gathers into the outer one's box.
class PdfKooste {
public:
    PdfKooste();
    ~PdfKooste();
    PdfKooste(const PdfKooste&) = delete;
    PdfKooste& operator=(const PdfKooste&) = delete;

    // One file: the box of a single printout. Several: one box naming
    // them, whose Kyllä opens their folder. None: nothing. Ends the
    // gathering.
    void kerro();

private:
    bool m_oma = false;
};

} // namespace kolvek
