/*
 * Checks the log of a direct debit run, the paper list made from a finished request file, and the
 * helpers that make its fields readable. The log tests call SvLogAloita, SvPulma and SvLogLopeta
 * in that order on one SvLoki and compare the file and the closing box. The list tests first write
 * a real file with three requests, sometimes rebuild it from its own records, and then print it
 * with SvPaperille. What reached the paper is read from the printer's recording, which is shared
 * and is therefore cleared before each list.
 */
#include "einvoicing/directdebit/suoraveloitustesti.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "shared/values/tunnisteet.h"
#include "shell/settings/perustiedot.h"

#include <cmath>

using namespace kolvek;

namespace {

// Gives the tests the recorded printing as texts, counts and positions, and a request file to
// print.
class SvLokiJaLista : public testtuki::SuoraveloitusTesti {
protected:
    static printer::PrinterObject& p() { return printer::Printer(); }

    static std::vector<printer::RecordedOp> tekstit()
    {
        std::vector<printer::RecordedOp> t;
        for (const auto& op : p().recorded()) {
            if (op.kind == printer::RecordedOp::Text)
                t.push_back(op);
        }
        return t;
    }
    // The text's first print; fails when it was not printed.
    static printer::RecordedOp teksti(const QString& s)
    {
        // The same text can be printed many times, and the first one is returned. ADD_FAILURE does
        // not stop the test, so the empty record returned after it lets the caller go on. Some
        // tests call this without using the result, just to demand that the text was printed.
        for (const auto& op : tekstit()) {
            if (op.text == s)
                return op;
        }
        ADD_FAILURE() << "not printed: " << s.toStdString();
        return {};
    }
    static int laji(printer::RecordedOp::Kind k)
    {
        int n = 0;
        for (const auto& op : p().recorded())
            n += op.kind == k ? 1 : 0;
        return n;
    }

    QStringList lokirivit(const SvLoki& loki) const
    {
        // The log ends with a line break, so the split gives an empty piece after the last line: a
        // and b with their breaks give a, b and an empty text. That piece is no line and is
        // dropped.
        QStringList r = QString::fromLatin1(lueTiedosto(loki.polku)).split(QStringLiteral("\r\n"));
        r.removeLast();
        return r;
    }

    // Three requests of 100.00, 0.50 and 12.34 written; the invoices are
    // stored by the first call.
    SvValinnat kolmePyyntoa(bool peruutus)
    {
        // A second call in the same test only writes the file again. Storing the invoices twice
        // would put six requests in it instead of three. GoogleTest makes a new fixture for each
        // test, so the flag starts as false every time.
        if (m_tallennettu)
            return kirjoita(peruutus);
        m_tallennettu = true;
        lisaaMaksaja(QStringLiteral("601"), QStringLiteral("Aalto Oy"), QStringLiteral("123456-785"));
        lisaaOtsikko(QStringLiteral("1"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 100.0);
        lisaaOtsikko(QStringLiteral("2"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 0.5,
                     QStringLiteral("1234567897"));
        lisaaOtsikko(QStringLiteral("3"), QStringLiteral("601"), QStringLiteral("15.3.2005"), 12.34);
        return kirjoita(peruutus);
    }

private:
    bool m_tallennettu = false;

    SvValinnat kirjoita(bool peruutus)
    {
        SvValinnat v = valinnat();
        v.peruutus = peruutus;
        // The log is needed by the run but not by these tests; the options are returned because
        // they tell where the file is.
        SvLoki loki;
        aja(v, loki);
        return v;
    }
};

TEST_F(SvLokiJaLista, LogListsEveryProblemBetweenItsStartAndEndLines)
{
    SvLoki loki;
    // The path is only text for the log here; no such file is made.
    SvLogAloita(loki, QStringLiteral("/polku/sv.txt"));
    SvPulma(loki, QStringLiteral("Asiakasta 5 ei löydy asiakaskortistosta."));
    SvPulma(loki, QStringLiteral("Laskussa 7 ei ole eräpäivää."));
    forms::seams::expectMessage(QStringLiteral("Suoraveloitusvaltuutusten käsittely päättynyt. Pulmia 2 kpl.\n"
                                               "Pulmat on selostettu tiedostossa ")
                                    + ohjelmaKansio() + QStringLiteral("svlog.txt\nTulostetaanko se heti paperille?"),
                                forms::vbNo);
    SvLogLopeta(loki, QStringLiteral("/polku/sv.txt"));
    EXPECT_EQ(loki.polku, ohjelmaKansio() + QStringLiteral("svlog.txt"));
    const QString rule(77, u'-');
    EXPECT_EQ(lokirivit(loki),
              QStringList({QStringLiteral("KOLVEK LASKUTUS Windows-ohjelma"), QStringLiteral("Versio: 1.3.2005"),
                           QStringLiteral("App.Path: ") + ohjelmaKansio(),
                           QStringLiteral("App.EXEName: ") + vb::exeName(), QString(),
                           QStringLiteral("SUORAVELOITUKSEN LUONTIRAPORTTI"),
                           QStringLiteral("Valtuutustiedosto: /polku/sv.txt"),
                           QStringLiteral("Käsittely aloitettu: 1.3.2005 kello 9:05:00"), rule,
                           QStringLiteral("Seuraavia laskuja/asiakkaita ei voitu liittää suoraveloituspyyntötiedostoon:"),
                           rule, QStringLiteral("Pulma: Asiakasta 5 ei löydy asiakaskortistosta."),
                           QStringLiteral("Pulma: Laskussa 7 ei ole eräpäivää."),
                           QStringLiteral("SUORAVELOITUSPYYNTÖTIEDOSTON LUONTI PÄÄTTYNYT"),
                           QStringLiteral("Valtuutustiedosto: /polku/sv.txt"),
                           QStringLiteral("Päättymisaika: 1.3.2005 kello 9:05:00"),
                           QStringLiteral("Virheitä: 2 kpl")}));
    // No: the log stays on disk only.
    EXPECT_TRUE(p().jobs().empty());
}

TEST_F(SvLokiJaLista, LogGoesOnPaperLineByLineWhenAskedAndARunWithoutProblemsSaysSo)
{
    SvLoki loki;
    SvLogAloita(loki, QStringLiteral("sv.txt"));
    SvPulma(loki, QStringLiteral("Asiakasta 5 ei löydy asiakaskortistosta."));
    // Only the question at the end is given here; the test above has the full text of the box.
    forms::seams::expectMessage(QStringLiteral("Tulostetaanko se heti paperille?"), forms::vbYes);
    SvLogLopeta(loki, QStringLiteral("sv.txt"));
    ASSERT_EQ(p().jobs().size(), 1u);
    QStringList tulostetut;
    for (const auto& op : tekstit()) {
        tulostetut << op.text;
        EXPECT_DOUBLE_EQ(op.x, 1.0);
        EXPECT_EQ(op.font.name, QStringLiteral("Times New Roman"));
        EXPECT_EQ(op.font.size, 10);
    }
    // The lists are compared whole, so the log's empty line has to be printed too, or the lines
    // after it would move up on paper.
    EXPECT_EQ(tulostetut, lokirivit(loki));

    // The same log is started again after a run with one problem. Both the count and the file must
    // begin afresh, or the last line would still tell of the old problem.
    SvLogAloita(loki, QStringLiteral("sv.txt"));
    EXPECT_EQ(loki.pulmia, 0);
    forms::seams::expectMessage(QStringLiteral("Suoraveloitusvaltuutusten käsittely päättynyt. Ei pulmia."));
    SvLogLopeta(loki, QStringLiteral("sv.txt"));
    EXPECT_EQ(lokirivit(loki).last(), QStringLiteral("Virheitä: 0 kpl"));
}

TEST_F(SvLokiJaLista, PaperListShowsTheRequestsReadablyWithTheirTotal)
{
    // A cancellation file holds the same requests, and its list must look just the same.
    for (const bool peruutus : {false, true}) {
        SCOPED_TRACE(peruutus ? "cancellation file" : "request file");
        const SvValinnat v = kolmePyyntoa(peruutus);
        // Without this the second round would find the first round's texts and pass on them.
        p().clearRecording();
        SvPaperille(v.tiedosto, QStringLiteral("123456789"));
        const printer::RecordedOp otsikko = teksti(QStringLiteral("Suoraveloituspyyntö"));
        EXPECT_DOUBLE_EQ(otsikko.x, 1.0);
        EXPECT_DOUBLE_EQ(otsikko.y, 1.0);
        EXPECT_EQ(otsikko.font.size, 14);
        EXPECT_TRUE(otsikko.font.bold);
        EXPECT_FALSE(teksti(Perustieto(QStringLiteral("NIMI"))).font.bold);
        teksti(QStringLiteral("Palvelutunnus: 123456789"));
        teksti(QStringLiteral("Päivämäärä: 1.3.2005"));
        teksti(QStringLiteral("Tiedosto: ") + v.tiedosto);
        // Captions and texts are held by their left edge, amounts by their right one, so that
        // 100,00 and 0,50 line up at 18.5. The total is 100,00 + 0,50 + 12,34 = 112,84. The
        // ten-digit reference is split into fives, while 1232 is too short for a gap.
        const struct {
            const char* teksti;
            double x;      // the start, or the end when `loppuu`
            bool loppuu;
        } paikat[] = {
            {"Nimi", 1.0, false},          {"Viite", 7.5, false},         {"Tili", 13.0, false},
            {"Summa", 18.5, true},         {"Aalto Oy", 1.0, false},      {"1232", 7.5, false},
            {"12345 67897", 7.5, false},   {"123456-785", 13.0, false},   {"100,00", 18.5, true},
            {"0,50", 18.5, true},          {"12,34", 18.5, true},         {"Yhteensä:   112,84", 18.5, true},
        };
        for (const auto& k : paikat) {
            SCOPED_TRACE(k.teksti);
            const printer::RecordedOp op = teksti(QString::fromUtf8(k.teksti));
            EXPECT_NEAR(k.loppuu ? op.x2 : op.x, k.x, 1e-6);
            EXPECT_EQ(op.font.size, 10);
        }
        // y grows down the page, so the rows keep the order of the file and the total comes after
        // the last of them.
        EXPECT_LT(teksti(QStringLiteral("100,00")).y, teksti(QStringLiteral("0,50")).y);
        EXPECT_LT(teksti(QStringLiteral("12,34")).y, teksti(QStringLiteral("Yhteensä:   112,84")).y);
        EXPECT_EQ(laji(printer::RecordedOp::NewPage), 0);
        // Three rules: under the heading lines, under the captions, above the total.
        EXPECT_EQ(laji(printer::RecordedOp::Line), 3);
    }
}

TEST_F(SvLokiJaLista, EveryHeaderRecordStartsANewPage)
{
    const SvValinnat v = kolmePyyntoa(false);
    const QByteArray kerran = lueTiedosto(v.tiedosto);
    // The file's own content twice over gives two header records in one file.
    kirjoitaTiedosto(v.tiedosto, kerran + kerran);
    p().clearRecording();
    SvPaperille(v.tiedosto, QStringLiteral("123456789"));
    // Two headers make one page change, as the first heading goes on the page that is already
    // there. Both pages belong to one print job.
    EXPECT_EQ(laji(printer::RecordedOp::NewPage), 1);
    QList<int> sivut;
    for (const auto& op : tekstit()) {
        if (op.text == QStringLiteral("Suoraveloituspyyntö"))
            sivut << op.page;
    }
    EXPECT_EQ(sivut, QList<int>({1, 2}));
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_EQ(p().jobs().back().pages, 2);
}

TEST_F(SvLokiJaLista, ALongListGoesOnTheNextPageWithItsHeading)
{
    const SvValinnat v = kolmePyyntoa(false);
    const QStringList r = tietueet(v.tiedosto);
    // The header and the last record are kept and the first request is repeated 80 times between
    // them, which is too much for one page but fits on two.
    QByteArray sisalto = (r.first() + QStringLiteral("\r\n")).toLatin1();
    for (int i = 0; i < 80; ++i)
        sisalto += (r[1] + QStringLiteral("\r\n")).toLatin1();
    kirjoitaTiedosto(v.tiedosto, sisalto + (r.last() + QStringLiteral("\r\n")).toLatin1());
    p().clearRecording();
    SvPaperille(v.tiedosto, QStringLiteral("123456789"));
    EXPECT_EQ(laji(printer::RecordedOp::NewPage), 1);
    int otsikoita = 0, rivejaToisella = 0;
    // The greatest y of the rows on either page, so one row too low on the first page is enough to
    // fail.
    double alin = 0;
    for (const auto& op : tekstit()) {
        otsikoita += op.text == QStringLiteral("Suoraveloituspyyntö") ? 1 : 0;
        if (op.text == QStringLiteral("Aalto Oy")) {
            rivejaToisella += op.page == 2 ? 1 : 0;
            alin = std::max(alin, op.y);
        }
    }
    EXPECT_EQ(otsikoita, 2);
    EXPECT_GT(rivejaToisella, 0);
    // No row starts lower than 1 cm above the bottom edge.
    EXPECT_LE(alin, p().ScaleHeight() - 1.0);
}

TEST_F(SvLokiJaLista, FieldsComeBackInReadableForm)
{
    const struct {
        // Zeros go from the front only: 1020 keeps both of its own. A field of nothing but zeros
        // becomes empty, not 0.
        const char* kentta;
        const char* ilman;
    } tapaukset[] = {{"00000000000000001232", "1232"}, {"0000", ""}, {"", ""}, {"1020", "1020"}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(IlmanEtunollia(QString::fromLatin1(t.kentta)), QString::fromLatin1(t.ilman)) << t.kentta;
    // The 14-digit form is filled with zeros in the middle. Here they follow the sixth digit:
    // 123456, 00000, 785.
    EXPECT_EQ(NormTili(QStringLiteral("12345600000785")), QStringLiteral("123456-785"));
    // In this number the fill comes one digit later: 500001, 2, 0000, 456. The 2 belongs to the
    // account, so the part after the dash is 2456 and the zeros behind the 2 must go.
    EXPECT_EQ(NormTili(QStringLiteral("50000120000456")), QStringLiteral("500001-2456"));
}

} // namespace
