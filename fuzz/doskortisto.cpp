// The DOS card file merge: the input, as the bytes of a DOS customer card file
// (OEM, six lines a record), merged into an empty customer register through
// the merge command. A file of whole records must add every record, the
// file's lines as they are read (cut to 255 characters, trailing blanks
// removed) in Nimi and the other name lines, line 6's first four characters
// in Numero, without a message; a file ending inside a record adds nothing
// and tells so in one message naming the line that record begins on. Nothing
// may be reported.

#include "tuki.h"

#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/transfer/dostiedostot.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <QStringList>

using namespace sumeistus;
using namespace kolvek;

namespace {

QStringList raportit;
QString kortisto;

QString rivi(const QString& luettu)
{
    return vb::RTrim(luettu.left(255));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    alusta<QApplication>(argc, argv);
    se_AsetaVirheraportinKuuntelija([](const Virheraportti& r) {
        raportit << QStringLiteral("%1 %2 %3: %4 %5").arg(r.kutsurivi).arg(r.moduuli, r.rutiini).arg(r.numero).arg(r.kuvaus);
    });
    YritysKansio = kansio();
    OhjelmaKansio = kansio();
    // Duplicate numbers are let be: the check's question is not the reader's.
    QFile numtark(kansio() + QStringLiteral("numtark.oma"));
    if (!numtark.open(QIODevice::WriteOnly) || numtark.write("chkAsiakasnumero = 0\r\n") < 0)
        std::abort();
    numtark.close();
    KortistoTila = QStringLiteral("asiakas");
    AsetaSanatNyt();
    kortisto = kansio() + QStringLiteral("asiakas.zoc");
    LuoUusiTietokantaNyt(kortisto);
    KortistoTietokanta = kortisto;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    forms::seams::reset();
    forms::seams::enable(true);
    forms::seams::setFailureHandler([](const QString&) {});
    raportit.clear();
    const QString polku = kansio() + QStringLiteral("syote.kto");
    kirjoita(polku, data, size);
    KortistoRs = jet::Recordset();
    jet::Database db = jet::OpenDatabase(kortisto);
    db.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
    KortistoRs = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);

    forms::seams::nextFile(polku);
    YhdistaDOSkortistoNyt();
    if (!raportit.isEmpty())
        loydos(QStringLiteral("the merge reported: ") + raportit.join(QStringLiteral("; ")));

    const QStringList rivit = vb::readLines(polku, vb::CodePage::Oem850);
    const bool kesken = rivit.size() % 6 != 0;
    // A file cut inside a record is refused whole: no row is expected.
    const qsizetype tietueita = kesken ? 0 : rivit.size() / 6;
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    if (kesken) {
        const QString alku = QStringLiteral("Tiedosto loppuu kesken kortin: riviltä %1 alkavasta kortista on vain %2 riviä 6:sta.")
                                 .arg(rivit.size() / 6 * 6 + 1)
                                 .arg(rivit.size() % 6);
        if (laatikot.size() != 1 || !laatikot[0].prompt.startsWith(alku))
            loydos(QStringLiteral("%1 lines, %2 messages: %3").arg(rivit.size()).arg(laatikot.size())
                       .arg(laatikot.isEmpty() ? QString() : laatikot[0].prompt));
    } else if (!laatikot.isEmpty()) {
        loydos(QStringLiteral("%1 whole records, and a message: %2").arg(tietueita).arg(laatikot[0].prompt));
    }
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Nimi, Lisänimi, Osoite, Paikka, Puhelin, Numero FROM Asiakkaat"),
                                         jet::dbOpenSnapshot);
    qsizetype n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        if (n >= tietueita)
            loydos(QStringLiteral("more rows than the %1 complete records").arg(tietueita));
        for (int i = 0; i < 5; ++i) {
            const QString saatu = rs(i).Value().toStringOr();
            if (saatu != rivi(rivit[n * 6 + i]))
                loydos(QStringLiteral("record %1 line %2 read as \"%3\"").arg(n + 1).arg(i + 1).arg(saatu));
        }
        // A number that is blank gets the next free one from the check.
        const QString numero = rivit[n * 6 + 5].left(255).leftJustified(255, u' ').left(4);
        if (!numero.trimmed().isEmpty() && rs(5).Value().toStringOr() != numero)
            loydos(QStringLiteral("record %1 number read as \"%2\"").arg(n + 1).arg(rs(5).Value().toStringOr()));
    }
    rs.Close();
    if (n != tietueita)
        loydos(QStringLiteral("%1 rows for %2 complete records").arg(n).arg(tietueita));
    KortistoRs = jet::Recordset();
    db.Close();
    forms::seams::reset();
    return 0;
}
