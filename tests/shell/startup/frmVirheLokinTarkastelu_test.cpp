// The error-log viewer: entries read back from the log the reporter writes,
// the newest-first list, showing an entry, the digest, copying, printing
// and emptying the log.

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "platform/forms/othercontrols.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/files.h"
#include "platform/runtime/textfile.h"
#include "shell/startup/frmVirheLokinTarkastelu.h"
#include "support/virhetesti.h"

#include <QFile>
#include <QImage>

using namespace kolvek;

namespace {

// Tests that open the viewer first put a log in place, through the reporter, through
// kirjoitaMerkinnat or as raw bytes, and then call avaa, which blocks until the form is closed.
// Checks on the form's controls therefore run in the callback given to avaa, while checks on the
// file, the printer and the shown boxes can follow it. The clock has to be set before entries are
// written, because their date ends up in the summaries compared here. An expected message is
// queued before the step that raises it. The last test feeds lists of lines straight to the
// splitting and summarising functions.
const QString CrLf = QStringLiteral("\r\n");

class Virheloki : public testtuki::VirheTesti {
protected:
    // Entries 1..n as the reporter writes them: error n, call site n.
    void kirjoitaMerkinnat(int alku, int loppu)
    {
        QString teksti;
        for (int i = alku; i <= loppu; ++i) {
            asetaVirhe(1000 + i, QStringLiteral("Virhe numero %1").arg(i));
            teksti += fe_VirheraportinOtsake() + CrLf + fe_VirheenKuvaus(i, QStringLiteral("M"), QStringLiteral("R"))
                    + CrLf + QString(70, u'-') + CrLf;
        }
        // Append keeps what the log already holds, so a test that needs an exact number of entries
        // removes the file before calling this again.
        vb::TextFile f(fe_VirhelokinPolku(), vb::TextFile::Append);
        f.print(teksti);
    }

    // Opens the viewer as the company list's menu does, running `ohjain`
    // while it is shown; the driver closes it unless `ohjain` did.
    void avaa(std::function<void(frmVirheLokinTarkastelu&)> ohjain)
    {
        // The driver is registered before Show because the modal Show does not return until the
        // form is closed. If the form closes itself before it is shown, `ohjain` never runs and
        // the checks in it are silently skipped.
        forms::seams::setModalDriver(QStringLiteral("frmVirheLokinTarkastelu"), [ohjain](forms::Form& f) {
            // `ohjain` may close the form and so destroy it. The QPointer turns null then, which
            // keeps the check below from touching a dead object through `f`.
            QPointer<forms::Form> elossa(&f);
            ohjain(static_cast<frmVirheLokinTarkastelu&>(f));
            if (elossa && elossa->visible())
                static_cast<frmVirheLokinTarkastelu&>(f).cmdSulje->press();
        });
        forms::get<frmVirheLokinTarkastelu>().Show(forms::vbModal);
    }

    // The one-line summary expected for entry i: the entry's lines joined by single spaces, with
    // the padding inside them kept. The first arg fills both %1 places and the second fills %2, so
    // 3 gives "Virhe numero 3 (virhe 1003)". The date is fixed, so the caller must have set the
    // clock to 5.3.2026.
    static QString yhteenveto(int i)
    {
        return QStringLiteral("5.3.2026 Virhe numero %1 (virhe %2) Kutsurivi      %1 Moduulista   M Rutiinista     R")
            .arg(i)
            .arg(1000 + i);
    }

    static QStringList lista(const frmVirheLokinTarkastelu& f)
    {
        QStringList rivit;
        for (int i = 0; i < f.lst->listCount(); ++i)
            rivit << f.lst->list(i);
        return rivit;
    }
};

TEST_F(Virheloki, ThreeReportsReadBackNewestFirst)
{
    asetaKello(5, 3, 2026, 14, 7, 9);
    for (int i = 1; i <= 3; ++i) {
        asetaVirhe(1000 + i, QStringLiteral("Virhe numero %1").arg(i));
        se_RaportoiVirhe(i, QStringLiteral("M"), QStringLiteral("R"));
    }
    const QString kuva = tilapaisKansio() + QStringLiteral("frmVirheLokinTarkastelu.png");

    avaa([&](frmVirheLokinTarkastelu& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Virhelokin tarkastelu"));
        EXPECT_EQ(lista(f), (QStringList{yhteenveto(3), yhteenveto(2), yhteenveto(1)}));
        // Entries are numbered from the oldest, while the list runs from the newest. With three
        // entries, row k shows entry 3 - k, so the row chosen on opening is entry 3, and the
        // scroll bar holds that same number.
        EXPECT_EQ(f.lbl->caption(), QStringLiteral("Virhe 3 / 3"));
        EXPECT_TRUE(f.Text1->text().startsWith(CrLf + QStringLiteral("Kolvek Laskutus - virheraportti") + CrLf));
        EXPECT_TRUE(f.Text1->text().contains(QStringLiteral("Virhe numero 3")));
        EXPECT_EQ(f.hs->max(), 3);
        EXPECT_EQ(f.hs->value(), 3);
        // A failed ASSERT returns from this lambda and not from the test, so the driver still goes
        // on to close the form.
        ASSERT_TRUE(forms::seams::screenshot(&f, kuva));

        // The bottom line is the oldest entry.
        f.lst->setListIndex(2);
        EXPECT_EQ(f.lbl->caption(), QStringLiteral("Virhe 1 / 3"));
        EXPECT_TRUE(f.Text1->text().contains(QStringLiteral("Virhe numero 1\r\n(virhe 1001)")));
        // The entry ends at its dashed line without the line break that follows it in the file.
        // The next check makes sure that the text of the following entry has not come along.
        EXPECT_TRUE(f.Text1->text().endsWith(CrLf + QString(70, u'-')));
        EXPECT_FALSE(f.Text1->text().contains(QStringLiteral("Virhe numero 2")));
        EXPECT_EQ(f.hs->value(), 1);

        // Moving the scroll bar must change the label and the text just as choosing a row does.
        f.hs->setValue(2);
        EXPECT_EQ(f.lbl->caption(), QStringLiteral("Virhe 2 / 3"));
        EXPECT_TRUE(f.Text1->text().contains(QStringLiteral("Virhe numero 2")));

        f.Command1->press();
        EXPECT_EQ(forms::clipboardGetText(), f.Text1->text());
    });
    // Closing has to unload the form, not merely hide it, or the next avaa would meet the old
    // instance with its old entries.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmVirheLokinTarkastelu")), nullptr);
    const QString talteen = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
    if (!talteen.isEmpty())
        QImage(kuva).save(talteen + QStringLiteral("/frmVirheLokinTarkastelu.png"));
}

TEST_F(Virheloki, ListHoldsThe251Newest)
{
    asetaKello(5, 3, 2026);
    kirjoitaMerkinnat(1, 300);
    avaa([&](frmVirheLokinTarkastelu& f) {
        EXPECT_EQ(f.merkintoja(), 300);
        // The list starts from entry 300 - 250 = 50, and the rows 50 to 300 make 251. The last
        // row, index 250, is thus entry 50.
        EXPECT_EQ(f.ensimmainenListassa(), 50);
        ASSERT_EQ(f.lst->listCount(), 251);
        EXPECT_EQ(f.lst->list(0), yhteenveto(300));
        EXPECT_EQ(f.lst->list(250), yhteenveto(50));
        f.lst->setListIndex(250);
        EXPECT_EQ(f.lbl->caption(), QStringLiteral("Virhe 50 / 300"));
        // The scroll bar reaches the older ones too.
        f.hs->setValue(7);
        // The line breaks on both sides keep "Virhe numero 7" from matching entries such as 70 or
        // 71.
        EXPECT_TRUE(f.Text1->text().contains(QStringLiteral("\r\nVirhe numero 7\r\n")));

        // Lifts the limit: all 300 entries are listed, and the last row, index 299, is entry 1.
        f.TaytaKaikki();
        EXPECT_EQ(f.lst->listCount(), 300);
        EXPECT_EQ(f.lst->list(299), yhteenveto(1));
    });
}

TEST_F(Virheloki, TheDigestListsAtMostTwentyOneNewestEntriesUnderAHeader)
{
    asetaKello(5, 3, 2026, 14, 7, 9);
    VersioPaiva = QStringLiteral("7.11.2007");
    const struct {
        int merkintoja;
        // The expected number of summary lines. With 30 entries the digest runs from entry 30 down
        // to 30 - 21 + 1 = 10; with 5 it reaches entry 1.
        int rivejaYhteenvedossa;
    } tapaukset[] = {{5, 5}, {30, 21}};
    for (const auto& t : tapaukset) {
        // Without the removal the second round would append its 30 entries to the 5 of the first.
        QFile::remove(fe_VirhelokinPolku());
        kirjoitaMerkinnat(1, t.merkintoja);
        avaa([&](frmVirheLokinTarkastelu& f) {
            f.Command2->press();
            const QStringList rivit = f.Text1->text().split(CrLf);
            // One header line and the summaries. A line break at the end would add an empty piece
            // to the split and fail this. It is an ASSERT because the lines are indexed below.
            ASSERT_EQ(rivit.size(), 1 + t.rivejaYhteenvedossa);
            EXPECT_EQ(rivit[0], QStringLiteral("Kolvek Laskutus, versio: 7.11.2007 (") + ohjelmaKansio()
                                    + QStringLiteral("kolvek)  Tulostettu: 5.3.2026, kello: 14:07:09"));
            EXPECT_EQ(rivit[1], yhteenveto(t.merkintoja));
            EXPECT_EQ(rivit.last(), yhteenveto(t.merkintoja - t.rivejaYhteenvedossa + 1));
        });
    }
}

TEST_F(Virheloki, PrintingPrintsTheShownEntryAndAFailureIsTold)
{
    asetaKello(5, 3, 2026);
    kirjoitaMerkinnat(1, 2);
    // No row is chosen here, so what gets printed is the entry shown on opening, the newest one.
    avaa([&](frmVirheLokinTarkastelu& f) { f.cmdTulosta->press(); });

    printer::PrinterObject& p = printer::Printer();
    ASSERT_EQ(p.jobs().size(), 1u);
    // The job must be ended by the viewer as well as started; a job left open would take in
    // whatever is printed next.
    EXPECT_FALSE(p.jobOpen());
    EXPECT_EQ(p.recordedText(QStringLiteral("Virhe numero 2")).size(), 1u);
    EXPECT_EQ(p.recordedText(QStringLiteral("Virhe numero 1")).size(), 0u);
    EXPECT_EQ(p.recordedText(QString(70, u'-')).size(), 1u);

    // A printer that cannot take the job: told, and no job left open.
    const QString este = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("este"), "x");
    // `este` is an ordinary file, so no folder can be created beneath it and the print job has
    // nowhere to go.
    printer::setPdfFolder(este + QStringLiteral("/pdf/"));
    avaa([&](frmVirheLokinTarkastelu& f) {
        forms::seams::expectMessage(QStringLiteral("Tulostus ei onnistunut: "));
        f.cmdTulosta->press();
    });
    EXPECT_FALSE(p.jobOpen());
}

TEST_F(Virheloki, EmptyingTheLogAsksFirstAndTheViewerThenSaysThereIsNone)
{
    kirjoitaMerkinnat(1, 2);
    const QString polku = fe_VirhelokinPolku();
    // "No" keeps it.
    avaa([&](frmVirheLokinTarkastelu& f) {
        // The answer is queued together with the expected question, so both must be in place
        // before the button is pressed.
        forms::seams::expectMessage(QStringLiteral("Poistetaanko virheloki"), forms::vbNo);
        f.Command4->press();
        EXPECT_TRUE(f.visible());
    });
    ASSERT_TRUE(QFile::exists(polku));

    avaa([&](frmVirheLokinTarkastelu& f) {
        forms::seams::expectMessage(QStringLiteral("Poistetaanko virheloki"), forms::vbYes);
        forms::seams::expectMessage(QStringLiteral("Virheloki ") + polku + QStringLiteral(" poistettu"));
        f.Command4->press();
    });
    // Emptying removes the whole file instead of leaving one of zero length.
    EXPECT_FALSE(QFile::exists(polku));
    const auto laatikot = forms::seams::shownBoxes();
    // The boxes add up over both openings: index 0 is the question answered "No", 1 the question
    // answered "Yes" and 2 the notice of the removal.
    ASSERT_EQ(laatikot.size(), 3);
    EXPECT_EQ(laatikot[1].title, QStringLiteral("TYHJENNETÄÄN VIRHELOKI"));
    EXPECT_EQ(laatikot[1].buttons, forms::vbYesNo | forms::vbQuestion);
    EXPECT_EQ(laatikot[2].buttons, int(forms::vbInformation));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmVirheLokinTarkastelu")), nullptr);

    // No log: told so, and the viewer stays open with the note.
    forms::seams::expectMessage(QStringLiteral("Ei virhelokia "));
    const QString kuva = tilapaisKansio() + QStringLiteral("tyhja.png");
    avaa([&](frmVirheLokinTarkastelu& f) {
        EXPECT_EQ(f.Text1->text(), QStringLiteral("Virheloki ") + polku + QStringLiteral(" on tyhjä"));
        EXPECT_EQ(f.lst->listCount(), 0);
        // With no entries the label carries no numbers, not even "0 / 0".
        EXPECT_EQ(f.lbl->caption(), QStringLiteral("Virhe:"));
        ASSERT_TRUE(forms::seams::screenshot(&f, kuva));
    });
    const QString talteen = qEnvironmentVariable("KOLVEK_KUVAKANSIO");
    if (!talteen.isEmpty())
        QImage(kuva).save(talteen + QStringLiteral("/frmVirheLokinTarkastelu_tyhja.png"));
}

// A company whose name has a letter 1252 lacks: its entry keeps the letter,
// the log's older 1252 entries (as older versions wrote them, or behind the
// UTF-8 mark an editor gave them) read back as they were, and a later entry
// that 1252 holds is written in it still.
TEST_F(Virheloki, AnEntryKeepsALetterAnsiLacksBesideTheLogsOlderEntries)
{
    asetaKello(5, 3, 2026);
    const QString polku = fe_VirhelokinPolku();
    // The company name goes into both the application title, which heads the entry, and the error
    // text, so its letters are tested in both places.
    const auto raportoi = [](const QString& yritys) {
        vb::setAppTitle(QStringLiteral("KOLVEK LASKUTUS - ") + yritys);
        asetaVirhe(53, QStringLiteral("Tiedostoa ") + yritys + QStringLiteral(".txt ei löydy"));
        se_RaportoiVirhe(1, QStringLiteral("M"), QStringLiteral("R"));
    };
    for (const bool merkki : {false, true}) {
        SCOPED_TRACE(merkki ? "behind the mark" : "1252");
        QFile::remove(polku);
        kirjoitaTiedosto(polku, merkki ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray());
        QByteArray vanha = "KOLVEK LASKUTUS - \xC5str\xF6m Oy - virheraportti\r\nTulostettu: 1.2.2003\r\n"
                           "Tiedostoa \xC4\xE4ni.txt ei l\xF6ydy\r\n(virhe 53)\r\n";
        // The letters used here have the same codes in Latin-1 as in 1252, so fromLatin1 reads the
        // bytes correctly before they are turned into UTF-8.
        if (merkki)
            vanha = QString::fromLatin1(vanha).toUtf8();
        // Appended as raw bytes, so that the older entry's encoding is exactly the one chosen
        // above.
        vb::appendFileBytes(polku, vanha);
        raportoi(QStringLiteral("Gdańsk Oy"));
        raportoi(QStringLiteral("Åström Oy"));
        if (!merkki) {
            // Å must be the single byte C5 here, where UTF-8 would have C3 85, even though the
            // entry just before it holds a letter outside 1252. This is checked for the log
            // without the mark.
            EXPECT_TRUE(lueTiedosto(polku).endsWith(
                "Tiedostoa \xC5str\xF6m Oy.txt ei l\xF6ydy\r\n(virhe 53)\r\n\r\nKutsurivi      1\r\n"
                "Moduulista   M\r\nRutiinista     R\r\n" + QByteArray(70, '-') + "\r\n"));
        }

        avaa([&](frmVirheLokinTarkastelu& f) {
            EXPECT_EQ(lista(f),
                      (QStringList{"5.3.2026 Tiedostoa Åström Oy.txt ei löydy (virhe 53) Kutsurivi      1 "
                                   "Moduulista   M Rutiinista     R",
                                   "5.3.2026 Tiedostoa Gdańsk Oy.txt ei löydy (virhe 53) Kutsurivi      1 "
                                   "Moduulista   M Rutiinista     R",
                                   "1.2.2003 Tiedostoa Ääni.txt ei löydy (virhe 53)"}));
            f.lst->setListIndex(1);
            EXPECT_TRUE(f.Text1->text().startsWith(CrLf + QStringLiteral("KOLVEK LASKUTUS - Gdańsk Oy - virheraportti")
                                                   + CrLf));
            f.lst->setListIndex(2);
            EXPECT_TRUE(f.Text1->text().startsWith(CrLf + QStringLiteral("KOLVEK LASKUTUS - Åström Oy - virheraportti")
                                                   + CrLf));
        });
    }
}

// A log an editor saved behind the UTF-8 mark, then an entry of 1252 as an
// older version appended it, then the program's own: every entry shows its
// letters, no box comes and the viewer adds nothing to the log.
TEST_F(Virheloki, ALogWithTheMarkAndAnEntryOf1252AfterItIsShownEntryByEntry)
{
    asetaKello(5, 3, 2026);
    const QString polku = fe_VirhelokinPolku();
    kirjoitaTiedosto(polku, "\xEF\xBB\xBF" "Kolvek Laskutus - virheraportti\r\nTulostettu: 1.2.2003\r\n"
                            "Tiedostoa \xC3\x84\xC3\xA4net \xE2\x82\xAC.txt ei l\xC3\xB6ydy\r\n(virhe 53)\r\n");
    // Byte 80 is the euro sign in 1252 but cannot begin a character in UTF-8, where the sign is E2
    // 82 AC. No single decoding of the whole file would therefore show both older entries
    // correctly.
    vb::appendFileBytes(polku, "Kolvek Laskutus - virheraportti\r\nTulostettu: 2.2.2003\r\n"
                               "Hinta \x80 ylitt\xE4\xE4 rajan, \xF6ljy\r\n(virhe 6)\r\n");
    asetaVirhe(5, QStringLiteral("Gdańsk € ääni"));
    se_RaportoiVirhe(1, QStringLiteral("M"), QStringLiteral("R"));
    ASSERT_EQ(nakymat.size(), 1);
    // Cleared after the report, so that the emptiness check at the end concerns the viewer alone.
    nakymat.clear();
    const QByteArray ennen = lueTiedosto(polku);

    avaa([&](frmVirheLokinTarkastelu& f) {
        EXPECT_EQ(lista(f), (QStringList{QStringLiteral("5.3.2026 Gdańsk € ääni (virhe 5) Kutsurivi      1 "
                                                        "Moduulista   M Rutiinista     R"),
                                         QStringLiteral("2.2.2003 Hinta € ylittää rajan, öljy (virhe 6)"),
                                         QStringLiteral("1.2.2003 Tiedostoa Äänet €.txt ei löydy (virhe 53)")}));
        f.lst->setListIndex(1);
        // This entry was written without a dashed line, so it ends at its error number, again
        // without the last line break.
        EXPECT_EQ(f.Text1->text(), CrLf + QStringLiteral("Kolvek Laskutus - virheraportti") + CrLf
                                       + QStringLiteral("Tulostettu: 2.2.2003") + CrLf
                                       + QStringLiteral("Hinta € ylittää rajan, öljy") + CrLf
                                       + QStringLiteral("(virhe 6)"));
        f.lst->setListIndex(2);
        EXPECT_TRUE(f.Text1->text().contains(QStringLiteral("Tiedostoa Äänet €.txt ei löydy")));
    });
    EXPECT_TRUE(nakymat.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(lueTiedosto(polku), ennen);
}

// The program's entry in a log an editor saved as UTF-16 goes in its
// encoding, in step after an older entry of an odd number of bytes, so the
// viewer shows it.
TEST_F(Virheloki, AnEntryInALogOfUtf16IsWrittenInItsEncoding)
{
    asetaKello(5, 3, 2026);
    const QString polku = fe_VirhelokinPolku();
    QByteArray utf16("\xFF\xFE");
    // Low byte first, to agree with the FF FE mark: ä becomes E4 00.
    for (QChar c : QStringLiteral("vanha ä\r\n"))
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    // The mark and nine characters take 20 bytes, and the lone E4 makes 21. An entry written
    // straight after it would have each character split across two units, so it has to start at an
    // even offset.
    kirjoitaTiedosto(polku, utf16 + "\xE4");
    asetaVirhe(5, QStringLiteral("Gdańsk € ääni"));
    se_RaportoiVirhe(1, QStringLiteral("M"), QStringLiteral("R"));
    nakymat.clear();
    avaa([&](frmVirheLokinTarkastelu& f) {
        // The older text has no report header and so does not count as an entry.
        EXPECT_EQ(lista(f), (QStringList{QStringLiteral("5.3.2026 Gdańsk € ääni (virhe 5) Kutsurivi      1 "
                                                        "Moduulista   M Rutiinista     R")}));
    });
    EXPECT_TRUE(nakymat.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Virheloki, LogWithoutEntriesClosesTheViewer)
{
    kirjoitaTiedosto(fe_VirhelokinPolku(), "roskaa\r\nei otsaketta\r\n");
    forms::seams::expectMessage(QStringLiteral("Ei virheitä virhelogissa !"));
    // The flag proves that the callback never ran: a log with text but no report header closes the
    // viewer before it is shown, unlike a missing log, which leaves it open with a note.
    bool ajettu = false;
    avaa([&](frmVirheLokinTarkastelu&) { ajettu = true; });
    EXPECT_FALSE(ajettu);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmVirheLokinTarkastelu")), nullptr);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
}

TEST_F(Virheloki, OddEntriesAreSummarisedFromWhatTheyHave)
{
    // Of a description of several lines, the last one before "(virhe" is kept, and the dashed line
    // is dropped. Without a date the summary starts with a bare space, and with no description the
    // header takes its place. Without a "(virhe" line the summary is empty.
    const struct {
        QStringList merkinta;
        const char* yhteenveto;
    } tapaukset[] = {
        {{"Kolvek Laskutus - virheraportti", "Tulostettu: 1.2.2003", "", "Monirivinen", "kuvaus", "(virhe 5)", "",
          "Kutsurivi      9", "Moduulista   A", "Rutiinista     B", QString(70, u'-')},
         "1.2.2003 kuvaus (virhe 5) Kutsurivi      9 Moduulista   A Rutiinista     B"},
        {{"Kolvek Laskutus - virheraportti", "(virhe 7)"}, " Kolvek Laskutus - virheraportti (virhe 7)"},
        {{"Kolvek Laskutus - virheraportti", "sekalaista"}, ""},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_VirheenYhteenveto(t.merkinta), QString::fromUtf8(t.yhteenveto));

    // Lines before the first header are dropped, and an entry runs from its header up to the next
    // one or to the end of the log.
    const QList<QStringList> merkinnat = fe_VirhelokinMerkinnat(
        {"alkuroskaa", "X - virheraportti", "a", "Y - virheraportti", "b", "c"});
    EXPECT_EQ(merkinnat, (QList<QStringList>{{"X - virheraportti", "a"}, {"Y - virheraportti", "b", "c"}}));
}

} // namespace
