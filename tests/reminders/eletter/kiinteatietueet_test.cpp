// Every file whose records stand by position (the direct-debit and the
// financing file, the e-letter print file, the DOS card file, the subscriber
// file and the matrix labels) writes a control character of a value as a
// blank: a record keeps its length and its lines. The test sits with the
// e-letter, the highest of the writers.

#include "einvoicing/directdebit/suoraveloitustiedosto.h"
#include "einvoicing/financing/rahoitustiedosto.h"
#include "platform/forms/seams.h"
#include "platform/jet/recordset.h"
#include "registers/labels/tarrat.h"
#include "registers/labels/tilaajala.h"
#include "registers/transfer/dostiedostot.h"
#include "reminders/eletter/karhuekirje.h"
#include "platform/runtime/codepage.h"
#include "shared/state/ohjelmatila.h"

#include "../../registers/filtered/osakortistotesti.h"

#include <QFile>

#include <functional>

using namespace kolvek;

namespace {

class KiinteatTietueet : public testtuki::OsakortistoTesti {
protected:
    // A file that cannot be opened comes back as empty bytes, so a writer that wrote nothing shows
    // up as a wrong size or a missing number, not as a crash.
    QByteArray lue(const QString& polku) const
    {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString polku(const char* nimi) const { return tilapaisKansio() + QString::fromLatin1(nimi); }

    // The card of the register named so, for the writers that read cards.
    static void nimeaKortti(const QString& nimi)
    {
        // The edit works on the current card, so the recordset is moved to the first one before
        // Edit. It is moved there again after Update, because the writers take a clone of this
        // same recordset.
        KortistoRs.MoveFirst();
        KortistoRs.Edit();
        KortistoRs(QStringLiteral("Nimi")).setValue(vb::Variant(nimi));
        KortistoRs.Update();
        KortistoRs.MoveFirst();
    }
};

TEST_F(KiinteatTietueet, AControlCharacterInANameIsWrittenAsABlankByEveryWriter)
{
    asiakaskortisto(1);
    const struct {
        const char* kirjoittaja;
        // Each entry takes the name alone and gives back the bytes written for it, so that the
        // loop at the end can run the same writer twice and compare.
        std::function<QByteArray(const QString& nimi)> tiedosto;
    } kirjoittajat[] = {
        {"suoraveloitus",
         [](const QString& nimi) {
             SvValinnat v;
             v.tili = QStringLiteral("FI2112345600000785");
             SvPyynto p{QStringLiteral("261231"), QStringLiteral("12345600000785"), 12345, nimi, QStringLiteral("13")};
             const QString tietue = SvPyyntotietue(v, 1, p);
             // The length by itself does not tell a raw control character from a blank, since both
             // are one character. The comparison of the bytes at the end does that.
             EXPECT_EQ(tietue.size(), 120);
             return vb::encode(tietue + QStringLiteral("\r\n"), vb::CodePage::Ansi1252);
         }},
        {"rahoitus",
         [](const QString& nimi) {
             RahoitettavaLasku l;
             l.asiakasnumero = QStringLiteral("1001");
             l.nimi = nimi;
             l.osoite = nimi;
             const QString tietue = fe_RahoitusOstajaTietue(RahoitusAsetukset{}, l);
             EXPECT_EQ(tietue.size(), 400);
             return vb::encode(tietue + QStringLiteral("\r\n"), vb::CodePage::Ansi1252);
         }},
        {"eKirje",
         [&](const QString& nimi) {
             MuistutusKirje k;
             k.vastaanottaja.nimi = nimi;
             k.otsikko = QStringLiteral("MAKSUMUISTUTUS");
             k.leveydet = {4, 9, 11, 11, 11, 6, 9, 12, 21};
             // One text for each of the nine widths. The name goes into the first of them, and
             // also into the recipient and the additional text, so three places of the letter are
             // tried at once.
             k.tekstit = QStringList(9, QString());
             k.tekstit[0] = nimi;
             k.lisatieto = nimi;
             k.merkisto = eKirjeMerkisto::Ei;
             k.rivit.push_back({QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("1.1.2007"),
                                QStringLiteral("15.1.2007"), 100, QStringLiteral("30"), 1.5, QStringLiteral("13")});
             MuistutusSummat summat;
             EplTiedosto t(polku("muistutus.epl"));
             t.avaa();
             t.rivit(fe_MuistutusKirje(k, summat));
             // The file is finished with valmis before it is read back.
             t.valmis();
             return lue(polku("muistutus.epl"));
         }},
        {"DOS-kortisto",
         [&](const QString& nimi) {
             nimeaKortti(nimi);
             forms::seams::nextFile(polku("ulos.kto"));
             TallennaDOSkortistoksiNyt(QStringLiteral("rivitila"));
             const QByteArray tavut = lue(polku("ulos.kto"));
             EXPECT_EQ(tavut.size(), 6 * 257);
             return tavut;
         }},
        {"tilaajala",
         [&](const QString& nimi) {
             nimeaKortti(nimi);
             forms::seams::nextFile(polku("lehti.001"));
             // The message has to be announced before the call that shows it. This happens on each
             // run of the writer, twice for every pair of names.
             forms::seams::expectMessage(QStringLiteral("Tallennettu 1 kpl"));
             se_rsTallennaLakanaNyt(KortistoRs.Clone());
             const QByteArray tavut = lue(polku("lehti.001"));
             EXPECT_EQ(tavut.size(), 102);
             return tavut;
         }},
        {"matriisitarrat",
         [&](const QString& nimi) {
             nimeaKortti(nimi);
             se_rsTarratMatriisille(KortistoRs.Clone(), polku("tarrat.txt"), 6, fe_AsiakastarranSarakkeet());
             const QByteArray tavut = lue(polku("tarrat.txt"));
             // Six lines were asked for and six line ends may come out. A CR LF let through from
             // the name would make a seventh.
             EXPECT_EQ(tavut.count("\r\n"), 6);
             return tavut;
         }},
    };
    // Each name against the same name with a blank for each control
    // character: the files must be the same, byte for byte.
    const struct {
        const char* nimi;
        // One blank for each control character, so CR LF turns into two blanks and a lone CR, LF
        // or tab into one.
        const char* tyhjin;
    } nimet[] = {
        {"Oy\r\n9000001", "Oy  9000001"},
        {"Oy\r9000001", "Oy 9000001"},
        {"Oy\n9000001", "Oy 9000001"},
        {"Oy\t9000001", "Oy 9000001"},
    };
    for (const auto& k : kirjoittajat) {
        for (const auto& n : nimet) {
            // The index is part of the trace because three of the pairs have the same text with
            // blanks and could not be told apart by it.
            SCOPED_TRACE(std::string(k.kirjoittaja) + " " + n.tyhjin + " #" + std::to_string(&n - nimet));
            // The bytes of the first run are held in memory, since the second run writes to the
            // same file name.
            const QByteArray odotettu = k.tiedosto(QString::fromLatin1(n.tyhjin));
            EXPECT_EQ(k.tiedosto(QString::fromLatin1(n.nimi)), odotettu);
            // Two empty or cut files would also be equal. The digits behind the control character
            // must therefore be found in the output.
            EXPECT_TRUE(odotettu.contains("9000001"));
        }
    }
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

} // namespace
