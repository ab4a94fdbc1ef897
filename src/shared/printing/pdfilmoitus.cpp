/*
 * Tells the user where a PDF printout was saved and offers to open it. The printer's hook brings
 * each written file to se_KerroPdfTiedosto, which asks at once or, while PdfKoonti is set, only
 * collects the name. A PdfKooste object sets that state for a batch run, and its kerro asks once
 * about all the files.
 */
#include "shared/printing/pdfilmoitus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/shell.h"
#include "platform/printer/devices.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

#include <QDir>
#include <QFileInfo>

namespace kolvek {

namespace {

// A box of a thousand lines would not fit the screen: the rest are counted.
constexpr qsizetype NimettaviaEnintaan = 10;

const QString Otsikko = QStringLiteral("Tulostus");

// Kyllä to the question opens the file or folder; one that does not open
// is told.
void kysyJaAvaa(const QString& kysymys, const QString& avattava, const QString& eiAuennut)
{
    // Any answer other than Kyllä ends here without a message.
    if (forms::MsgBox(kysymys, forms::vbYesNo | forms::vbQuestion, Otsikko) != forms::vbYes)
        return;
    if (forms::openDocument(avattava) != forms::shellStarted)
        forms::MsgBox(eiAuennut, forms::vbExclamation, Otsikko);
}

QString luettelo(const QStringList& rivit)
{
    QStringList nimetyt = rivit.mid(0, NimettaviaEnintaan);
    // Twelve files give ten names and "… ja 2 muuta".
    if (rivit.size() > NimettaviaEnintaan)
        nimetyt << QStringLiteral("… ja ") + QString::number(rivit.size() - NimettaviaEnintaan)
                       + QStringLiteral(" muuta");
    return nimetyt.join(u'\n');
}

// The files of a batch run in one box: in the usual case one folder and the
// files' names in it, otherwise each whole path.
void kerroTiedostot(const QStringList& tiedostot)
{
    // Needs at least one file, which kerro makes sure of. The first file's folder is the one
    // offered for opening, even when the files lie in several folders.
    const QString kansio = QFileInfo(tiedostot.front()).absolutePath();
    const QString natiivi = QDir::toNativeSeparators(kansio);
    QStringList nimet;
    bool samassa = true;
    for (const QString& t : tiedostot) {
        const QFileInfo f(t);
        samassa = samassa && f.absolutePath() == kansio;
        nimet << f.fileName();
    }
    QString kysymys;
    if (samassa) {
        kysymys = QStringLiteral("Tulosteet tallennettiin kansioon ") + natiivi + QStringLiteral(" tiedostoihin:\n\n")
                  + luettelo(nimet) + QStringLiteral("\n\nAvataanko kansio?");
    } else {
        QStringList polut;
        for (const QString& t : tiedostot)
            polut << QDir::toNativeSeparators(t);
        kysymys = QStringLiteral("Tulosteet tallennettiin tiedostoihin:\n\n") + luettelo(polut)
                  + QStringLiteral("\n\nAvataanko kansio ") + natiivi + QStringLiteral("?");
    }
    kysyJaAvaa(kysymys, kansio, QStringLiteral("Kansiota ") + natiivi + QStringLiteral(" ei voitu avata."));
}

} // namespace

void se_KerroPdfTiedosto(const QString& tiedosto)
{
    // During a batch no box interrupts the run.
    if (PdfKoonti != 0) {
        KootutPdfTiedostot << tiedosto;
        return;
    }
    suojattu(7291, "tulostus", "se_KerroPdfTiedosto", OsoitinPalautetaan, [&] {
        const QString polku = QDir::toNativeSeparators(tiedosto);
        kysyJaAvaa(QStringLiteral("Tuloste tallennettiin tiedostoon ") + polku + QStringLiteral(". Avataanko se?"),
                   tiedosto, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voitu avata."));
    });
}

void se_KytkePdfIlmoitus()
{
    printer::setPdfWrittenHook([](const QString&, const QString& tiedosto) { se_KerroPdfTiedosto(tiedosto); });
}

// Only the outermost object owns the collecting. One made inside another's batch does nothing, so
// its files are told with the outer batch.
PdfKooste::PdfKooste() : m_oma(PdfKoonti == 0)
{
    if (!m_oma)
        return;
    PdfKoonti = -1;
    KootutPdfTiedostot.clear();
}

PdfKooste::~PdfKooste()
{
    if (!m_oma)
        return;
    PdfKoonti = 0;
    // A batch that ends without kerro, for instance through an exception, drops its names without
    // a box.
    KootutPdfTiedostot.clear();
}

void PdfKooste::kerro()
{
    if (!m_oma)
        return;
    const QStringList tiedostot = KootutPdfTiedostot;
    // Collecting must be off before the telling: with it on, se_KerroPdfTiedosto would put the
    // single file back on the list instead of asking.
    PdfKoonti = 0;
    KootutPdfTiedostot.clear();
    // A second kerro and the destructor now do nothing, so they cannot clear a batch started later
    // by another object.
    m_oma = false;
    if (tiedostot.size() == 1)
        se_KerroPdfTiedosto(tiedostot.front());
    else if (!tiedostot.isEmpty())
        suojattu(7291, "tulostus", "se_KerroPdfTiedosto", OsoitinPalautetaan, [&] { kerroTiedostot(tiedostot); });
}

} // namespace kolvek
