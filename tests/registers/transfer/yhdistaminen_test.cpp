// Merging another card file into the open register: by column name, by
// column order, the sibling program's fixed-width card file, and the older
// CSV merge with the other routines no window calls.

#include "registers/transfer/yhdistaminen.h"

#include "../modes/kortistotilatesti.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/textfile.h"
#include "registers/transfer/frmYhdistaPinderaKortisto.h"
#include "registers/transfer/frmYhdistaTaulu.h"
#include "shared/database/tietokannat.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/tunnisteet.h"
#include "support/kansiot.h"

#include "katkaisutesti.h"

#include <QDir>
#include <QRegularExpression>

using namespace kolvek;

namespace {

// Checks that rows from another card file, from a fixed-width Pindera file or from an older CSV
// file reach the right columns of the open register, or that none do when the merge is refused or
// cancelled. Most tests open a register with avaa, queue a file and a driver that answers the
// modal dialog, call one merge routine and read the table back by SQL. The merges find their
// target in the Kortisto globals, so these must be set first, and the answers must be queued
// before the call. The last tests take up separate routines for identity codes, amount lines and
// rental places.
class Yhdistaminen : public testtuki::KortistotilaTesti {
protected:
    QString rekisteri;

    void SetUp() override
    {
        KortistotilaTesti::SetUp();
        paaikkuna();
    }

    // The customer card file of n cards as the open register.
    void avaa(int n)
    {
        rekisteri = kortisto(QStringLiteral("asiakas"), n);
        KortistoTila = QStringLiteral("asiakas");
        AsetaSanatNyt();
        KortistoTietokanta = rekisteri;
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
        // The set stays open over the source table during the merge, so the tests can ask
        // afterwards whether it was replaced and what it counts.
        KortistoRs = jet::OpenDatabase(rekisteri).OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
    }

    // The table choice answered: the table named, or "&Peruuta" for "".
    // The tables the list offered go to `tarjotut`.
    void valitse(const QString& taulu, QStringList* tarjotut = nullptr)
    {
        // The driver runs only when the dialog is shown, after valitse has returned. The lambda
        // therefore copies taulu, but tarjotut is copied as a pointer, and its list must live
        // until the merge call is over.
        forms::seams::setModalDriver(QStringLiteral("frmYhdistaTaulu"), [=](forms::Form& f) {
            auto& d = static_cast<frmYhdistaTaulu&>(f);
            EXPECT_EQ(d.caption(), QStringLiteral("Yhdistä kortisto"));
            EXPECT_EQ(d.Label1->caption(), QStringLiteral("Valitse yhdistettävä taulu"));
            if (tarjotut) {
                tarjotut->clear();
                for (int i = 0; i < d.lstTaulut->listCount(); ++i)
                    *tarjotut << d.lstTaulut->list(i);
                *tarjotut << QStringLiteral("valittu:") + d.lstTaulut->text();
            }
            // An empty folder name means that no picture is wanted. Otherwise pending events are
            // run first, so that the dialog is laid out and painted before it is captured.
            const QString kansio = testtuki::kuvaKansio(QStringLiteral("yhdista"));
            if (!kansio.isEmpty()) {
                QApplication::processEvents();
                EXPECT_TRUE(forms::seams::screenshot(&d, kansio + QStringLiteral("frmYhdistaTaulu.png")));
            }
            if (taulu.isEmpty()) {
                d.cmdPeruuta->press();
                return;
            }
            // The table is chosen by its name and not by its place, so the order of the list does
            // not matter to the test.
            d.lstTaulut->setText(taulu);
            d.cmdOK->press();
        });
    }

    // The names come in table order, which the merges by column order depend on.
    QStringList sarakkeidenNimet() const
    {
        QStringList n;
        for (const auto& s : sarakkeet(rekisteri, QStringLiteral("Asiakkaat")))
            n << s.nimi;
        return n;
    }

    // A database in a folder with an apostrophe in its name, so that the
    // path reaches the statement only when it is quoted.
    QString vieras(const QString& nimi)
    {
        const QString kansio = yritysKansio() + QStringLiteral("O'Neill/");
        QDir().mkpath(kansio);
        return kansio + nimi;
    }

    // The query has no ORDER BY. The tests expect the register's own cards first and the merged
    // ones after them.
    QStringList asiakkaat(const QString& sarake = QStringLiteral("Nimi")) const
    {
        return rivit(rekisteri, QStringLiteral("SELECT [") + sarake + QStringLiteral("] FROM Asiakkaat"));
    }
};

TEST_F(Yhdistaminen, MergeByNameAddsTheRowsOfAnotherCardFileAndReopensTheRegister)
{
    const QString lahde = vieras(QStringLiteral("toinen.zoc"));
    {
        // The source gets a file name of its own, because avaa builds the register with the same
        // helper under its default name.
        const QString tehty = kortisto(QStringLiteral("asiakas"), 3, QStringLiteral("toinen.zoc"));
        QFile::rename(tehty, lahde);
    }
    avaa(2);
    int nakymiin = 0;
    // The hook normally leads to the views. Here it only counts, and one merge must call it
    // exactly once.
    KortistoRsNakymiin.aseta([&] { ++nakymiin; });
    QStringList tarjotut;
    valitse(QStringLiteral("Asiakkaat"), &tarjotut);
    forms::seams::nextFile(lahde);
    YhdistaKortistoNyt();

    // The last entry is the one added by the driver, so this comparison covers both the tables
    // offered and the one selected beforehand.
    EXPECT_EQ(tarjotut, (QStringList{QStringLiteral("Asiakkaat"), QStringLiteral("zzRajattu"),
                                     QStringLiteral("Maksuehdot"), QStringLiteral("valittu:Asiakkaat")}));
    // Two cards and three cards give five. Asiakas 1 and Asiakas 2 stand there twice, since equal
    // names are not joined into one card.
    EXPECT_EQ(asiakkaat(), (QStringList{QStringLiteral("Asiakas 1"), QStringLiteral("Asiakas 2"),
                                        QStringLiteral("Asiakas 1"), QStringLiteral("Asiakas 2"),
                                        QStringLiteral("Asiakas 3")}));
    EXPECT_EQ(KortistoRs.RecordCount() > 0, true);
    // A dynaset counts only the records visited so far, so the exact number can be asked only
    // after moving to the last one.
    KortistoRs.MoveLast();
    EXPECT_EQ(KortistoRs.RecordCount(), 5);
    EXPECT_EQ(nakymiin, 1);
    const auto dialogit = forms::seams::dialogsShown();
    ASSERT_EQ(dialogit.size(), 1);
    EXPECT_EQ(dialogit[0].kind, QStringLiteral("open"));
    EXPECT_EQ(dialogit[0].title, QStringLiteral("Yhdistä kortisto"));
    EXPECT_EQ(dialogit[0].filter, QStringLiteral("asiakaskortisto (*.zoc)|*.zoc||"));
    EXPECT_EQ(dialogit[0].flags, 4100);
    EXPECT_EQ(forms::seams::modalShows(), QStringList{QStringLiteral("frmYhdistaTaulu")});
}

TEST_F(Yhdistaminen, MergeByNameOfATableWithAColumnTheRegisterLacksAddsNothing)
{
    const QString lahde = vieras(QStringLiteral("outo.zoc"));
    {
        jet::Database db = jet::CreateDatabase(lahde, JetKieliasetus);
        // The register has Nimi but not Outo. One unknown column is enough to refuse the whole
        // table, even though the other would fit.
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (50), Outo TEXT (10))"));
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('Uusi', 'x')"));
        db.Close();
    }
    avaa(2);
    const jet::Recordset ennen = KortistoRs;
    valitse(QStringLiteral("Asiakkaat"));
    forms::seams::nextFile(lahde);
    forms::seams::expectMessage(QStringLiteral("Kenttien nimet eivät täsmää. Kokeile yhdistämistä toiminnolla "
                                               "Tiedosto|Yhdistä kortisto sarajärjestyksessä"));
    YhdistaKortistoNyt();

    EXPECT_EQ(asiakkaat(), (QStringList{QStringLiteral("Asiakas 1"), QStringLiteral("Asiakas 2")}));
    // An equal set means that a refused merge did not reopen the register.
    EXPECT_TRUE(KortistoRs == ennen);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Yhdistaminen, MergeByOrderFillsTheColumnsBothTablesHaveAndLeavesBlankCellsEmpty)
{
    avaa(1);
    const QStringList nimet = sarakkeidenNimet();
    const int r = static_cast<int>(nimet.size());
    // The short table is made of the first ten columns, so the register must have at least ten.
    ASSERT_GE(r, 10);
    const QString lahde = vieras(QStringLiteral("jarjestys.zoc"));
    {
        // Two tables: the register's own columns with five more after them,
        // and its first ten; Nimi of the one row holds only blanks.
        jet::Database db = jet::CreateDatabase(lahde, JetKieliasetus);
        // The IN clause reads the table from the register's file while the new table is made in
        // this database. The path is a text literal there, so it goes through quoteText.
        db.Execute(QStringLiteral("SELECT [Asiakkaat].* INTO [Pitka] FROM [Asiakkaat] IN ")
                   + jet::sql::quoteText(rekisteri));
        // Ylim0 to Ylim4 stand past the register's last column and have no counterpart there. The
        // merge must pass over them and not fail.
        for (int i = 0; i < 5; ++i)
            db.Execute(QStringLiteral("ALTER TABLE Pitka ADD COLUMN Ylim%1 TEXT (10)").arg(i));
        db.Execute(QStringLiteral("UPDATE Pitka SET Nimi = '   ', Ylim0 = 'ylim'"));
        QStringList kymmenen;
        for (int i = 0; i < 10; ++i)
            kymmenen << u'[' + nimet[i] + u']';
        db.Execute(QStringLiteral("SELECT ") + kymmenen.join(QStringLiteral(", "))
                   + QStringLiteral(" INTO [Lyhyt] FROM [Asiakkaat] IN ") + jet::sql::quoteText(rekisteri));
        db.Close();
    }
    // The register's only row is read before the merges, since both source tables were copied from
    // it and both merged rows are measured against it.
    const QString alkuperainen = rivit(rekisteri, QStringLiteral("Asiakkaat")).at(0);

    // The long table is merged first, so its row is the second of the register and the short
    // table's row the third.
    valitse(QStringLiteral("Pitka"));
    forms::seams::nextFile(lahde);
    YhdistaKortistoNavigoidenNyt();
    valitse(QStringLiteral("Lyhyt"));
    forms::seams::nextFile(lahde);
    YhdistaKortistoNavigoidenNyt();

    const QStringList kaikki = rivit(rekisteri, QStringLiteral("Asiakkaat"));
    ASSERT_EQ(kaikki.size(), 3);
    const QStringList alku = alkuperainen.split(u'|');
    const QStringList pitka = kaikki[1].split(u'|');
    const QStringList lyhyt = kaikki[2].split(u'|');
    const int nimi = static_cast<int>(nimet.indexOf(QStringLiteral("Nimi")));
    // The rows are texts with the cells parted by a bar and Null written out. For the long table
    // Nimi must have turned from blanks into Null, and the other cells are compared only where the
    // original holds something.
    for (int i = 0; i < r; ++i) {
        if (i == nimi) {
            EXPECT_EQ(pitka[i], QStringLiteral("<Null>"));
        } else if (alku[i] != QStringLiteral("<Null>") && !alku[i].trimmed().isEmpty()) {
            EXPECT_EQ(pitka[i], alku[i]) << nimet[i].toStdString();
        }
        // The short table reaches column index 9. From index 10 on the merged row has no source
        // and must hold Null.
        EXPECT_EQ(lyhyt[i], i < 10 ? alku[i] : QStringLiteral("<Null>")) << nimet[i].toStdString();
    }
    EXPECT_EQ(forms::seams::dialogsShown().at(0).title, QStringLiteral("Yhdistä kortisto sarajärjestyksessä"));
}

// Row by row without a transaction, a text in a number column once left
// the rows before it added and ended in the error report window.
TEST_F(Yhdistaminen, MergeByOrderOfARowTheRegisterCannotTakeIsToldByItsRowAndAddsNothing)
{
    avaa(1);
    const QStringList nimet = sarakkeidenNimet();
    const int nimi = static_cast<int>(nimet.indexOf(QStringLiteral("Nimi")));
    const int alennus = static_cast<int>(nimet.indexOf(QStringLiteral("Alennus")));
    ASSERT_GE(nimi, 0);
    // The source table is built only as far as Alennus, so Nimi has to come before it to be among
    // its columns.
    ASSERT_GT(alennus, nimi);
    const QString lahde = vieras(QStringLiteral("tyypit.zoc"));
    {
        jet::Database db = jet::CreateDatabase(lahde, JetKieliasetus);
        QStringList sarakkeet;
        // The source columns are called K0, K1 and so on, so no name matches and only the order
        // can lead a value to its column. All are text, which lets a number column be offered a
        // word.
        for (int i = 0; i <= alennus; ++i)
            sarakkeet << QStringLiteral("K%1 TEXT (50)").arg(i);
        db.Execute(QStringLiteral("CREATE TABLE Vieras (") + sarakkeet.join(QStringLiteral(", ")) + u')');
        // Rows 1, 2, 4 and 5 offer 5 for Alennus, which converts to a number, and row 3 offers
        // abc, which does not. Two good rows thus come before the refused one and must be taken
        // back with it.
        for (int r = 1; r <= 5; ++r)
            db.Execute(QStringLiteral("INSERT INTO Vieras (K%1, K%2) VALUES (?, ?)").arg(nimi).arg(alennus),
                       {vb::Variant(QStringLiteral("Uusi %1").arg(r)),
                        vb::Variant(r == 3 ? QStringLiteral("abc") : QStringLiteral("5"))});
        db.Close();
    }
    valitse(QStringLiteral("Vieras"));
    forms::seams::nextFile(lahde);
    // The message names the column as the register does, not by its K name in the source, and
    // counts the rows from 1.
    forms::seams::expectMessage(QStringLiteral("Taulun Vieras riviä 3 ei voitu tallentaa (sarake Alennus): Tyypit "
                                               "eivät täsmää.\nKortistoon ei lisätty yhtään riviä."));
    YhdistaKortistoNavigoidenNyt();
    EXPECT_EQ(asiakkaat(), QStringList{QStringLiteral("Asiakas 1")});
    EXPECT_EQ(forms::seams::shownBoxes().constLast().title, QStringLiteral("Yhdistä kortisto sarajärjestyksessä"));
    EXPECT_TRUE(raportit.isEmpty());
    // The register's set shows the table as it is.
    KortistoRs.MoveLast();
    // The open set must not keep the two rows that were taken back, so it counts the one original
    // card.
    EXPECT_EQ(KortistoRs.RecordCount(), 1);
}

// The merge by column order of 1,200 rows killed at random moments.
TEST_F(Yhdistaminen, MergeByOrderKilledAtARandomMomentAddsNoRowOrEveryRow)
{
    constexpr int Riveja = 1200;
    // The same test serves as the process that is killed. It sets the globals anew from the folder
    // it is given, because it shares no memory with the process that started it.
    if (testtuki::Katkaisu::lapsena()) {
        const QString kansio = testtuki::Katkaisu::kansio();
        KortistoTila = QStringLiteral("asiakas");
        AsetaSanatNyt();
        KortistoTietokanta = kansio + QStringLiteral("asiakkaat.zoc");
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
        KortistoRs = jet::OpenDatabase(KortistoTietokanta).OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
        // What stands above this call is preparation. The merge, which is the part that may be cut
        // off, comes after it.
        testtuki::Katkaisu::seuraa();
        valitse(QStringLiteral("Asiakkaat"));
        forms::seams::nextFile(kansio + QStringLiteral("lahde.zoc"));
        YhdistaKortistoNavigoidenNyt();
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }
    // The source holds 1,200 cards and the register 3, so the register may end with 3 or 1,203 and
    // nothing between.
    kortisto(QStringLiteral("asiakas"), Riveja, QStringLiteral("lahde.zoc"));
    avaa(3);
    // The set is let go and the databases are closed before the killing starts, so that this
    // process holds nothing open in the files the other one writes.
    KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    testtuki::Katkaisu::katkaise(yritysKansio(), Riveja, [&] {
        // The rows are counted in the register's file itself, since the killed process can report
        // nothing.
        return testtuki::Katkaisu::riveja(rekisteri, QStringLiteral("Asiakkaat"));
    });
}

TEST_F(Yhdistaminen, ADatabaseWithoutTablesOrACancelledChoiceAddsNothing)
{
    const QString tyhja = vieras(QStringLiteral("tyhja.zoc"));
    jet::CreateDatabase(tyhja, JetKieliasetus).Close();
    const QString lahde = vieras(QStringLiteral("toinen.zoc"));
    QFile::rename(kortisto(QStringLiteral("asiakas"), 3, QStringLiteral("toinen.zoc")), lahde);
    avaa(2);
    const jet::Recordset ennen = KortistoRs;

    forms::seams::nextFile(tyhja);
    // The message takes the place of the table choice: the list of modal forms shown stays empty
    // below.
    forms::seams::expectMessage(QStringLiteral("En voi avata. Tietokannassa ei tauluja."));
    YhdistaKortistoNyt();
    EXPECT_EQ(forms::seams::shownBoxes().at(0).buttons, forms::vbInformation);
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());

    // Cancelled after a merge that went through: the earlier choice is not
    // taken again.
    valitse(QStringLiteral("Asiakkaat"));
    forms::seams::nextFile(lahde);
    YhdistaKortistoNavigoidenNyt();
    EXPECT_EQ(asiakkaat().size(), 5);
    // Three ways to cancel follow: the table choice in the merge by name, the same in the merge by
    // order, and the file dialog itself. None may change the five cards.
    valitse(QString());
    forms::seams::nextFile(lahde);
    YhdistaKortistoNyt();
    valitse(QString());
    forms::seams::nextFile(lahde);
    YhdistaKortistoNavigoidenNyt();
    forms::seams::nextCancel();
    YhdistaKortistoNyt();
    EXPECT_EQ(asiakkaat().size(), 5);
    // The chosen table's name is kept in this global, so a name left from the merge before would
    // let a cancelled choice merge it again.
    EXPECT_TRUE(YhdistettavaTaulu.isEmpty());
    // The merge that went through replaced the set, so the copy taken at the start no longer
    // equals it.
    EXPECT_FALSE(KortistoRs == ennen);
}

// The sibling card file of three fields, widths 20, 15 and 10: two records
// and a trailing part shorter than one.
class Pindera : public Yhdistaminen {
protected:
    // Path of the description file. The data file beside it is not chosen in the dialog but found
    // from this name.
    QString kuvaus;

    void SetUp() override
    {
        Yhdistaminen::SetUp();
        QStringList rivit;
        for (int i = 1; i <= 21; ++i)
            rivit << QStringLiteral("rivi %1").arg(i);
        rivit << QStringLiteral("3") << QString() << QStringLiteral("NIMI") << QStringLiteral("OSOITE")
              << QStringLiteral("ALENNUS") << QString() << QStringLiteral("20") << QStringLiteral("15")
              << QStringLiteral("10");
        kuvaus = ohjelmaKansio() + QStringLiteral("aska$oma.rek");
        vb::writeLines(kuvaus, rivit, vb::CodePage::Oem850);
        // These five bytes stand before the first record and must be skipped, or every field would
        // be read from the wrong place.
        QByteArray data("HDR01");
        data += tietue(QStringLiteral("Äijälä Öljy"), QStringLiteral("Katu 1"), QStringLiteral("  12,5"));
        data += tietue(QStringLiteral("Björk Oy"), QStringLiteral("Tie 2"), QString());
        // A full record takes 4 + 20 + 15 + 10 = 49 bytes. This piece has nine, so it must not
        // become a third card.
        data += QByteArray("\1\2\3\4Vajaa", 9);
        kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("aska$rek.rek"), data);
    }

    // Builds one record: four bytes ahead of the fields, then each field padded to its width.
    // leftJustified pads but does not cut, so a value longer than its field would push the later
    // ones out of place. Code page 850 uses one byte for a character, which keeps the widths in
    // bytes equal to those in characters.
    static QByteArray tietue(const QString& nimi, const QString& osoite, const QString& alennus)
    {
        // The length is given because the first byte is a NUL, at which the text would otherwise
        // end.
        return QByteArray("\0\1\2\3", 4)
               + vb::encode(nimi.leftJustified(20) + osoite.leftJustified(15) + alennus.leftJustified(10),
                            vb::CodePage::Oem850);
    }

    // The mapping dialog answered: each named column to the sibling field
    // of that index; "&Peruuta" when `peru`.
    void kartoita(const QMap<QString, int>& kartta, bool peru = false, QString* otsikko = nullptr)
    {
        // The driver runs after kartoita has returned, so kartta and peru are copied, while the
        // text behind otsikko must live until the merge is over.
        forms::seams::setModalDriver(QStringLiteral("frmYhdistaPinderaKortisto"), [=](forms::Form& f) {
            auto& d = static_cast<frmYhdistaPinderaKortisto&>(f);
            if (otsikko)
                *otsikko = d.caption();
            // There is one label and one list for each register column, and the loop ends at the
            // first missing index. Each list begins at entry 0, which stands for no field,
            // followed by the three fields, hence four entries. A column that kartta does not name
            // stays at 0.
            for (int i = 0; d.lblWinKentta.contains(i); ++i) {
                EXPECT_EQ(d.lstPinderaKentat(i)->listIndex(), 0);
                EXPECT_EQ(d.lstPinderaKentat(i)->listCount(), 4);
                d.lstPinderaKentat(i)->setListIndex(kartta.value(d.lblWinKentta(i)->caption(), 0));
            }
            const QString kansio = testtuki::kuvaKansio(QStringLiteral("yhdista"));
            if (!kansio.isEmpty() && !peru) {
                QApplication::processEvents();
                EXPECT_TRUE(
                    forms::seams::screenshot(&d, kansio + QStringLiteral("frmYhdistaPinderaKortisto.png")));
            }
            (peru ? d.cmdPeruuta : d.cmdOK)->press();
        });
    }
};

TEST_F(Pindera, TheDataFileIsNamedByTheRekRule)
{
    // Only the part between the dollar sign and the extension changes. The folder and the case of
    // the extension are kept, as .REK in the second example shows.
    EXPECT_EQ(PinderaDatatiedosto(QStringLiteral("/x/aska$oma.rek")), QStringLiteral("/x/aska$rek.rek"));
    EXPECT_EQ(PinderaDatatiedosto(QStringLiteral("tute$oma.REK")), QStringLiteral("tute$rek.REK"));
}

TEST_F(Pindera, MappedFieldsFillTheirColumnsAndABlankDoubleGivesZero)
{
    avaa(0);
    QString otsikko;
    // Paikka is left unmapped on purpose. In the second record it stays Null, whereas the mapped
    // but blank Alennus becomes 0. In the first record the leading blanks go and the comma is
    // taken as the decimal sign.
    kartoita({{QStringLiteral("Nimi"), 1}, {QStringLiteral("Osoite"), 2}, {QStringLiteral("Alennus"), 3}}, false,
             &otsikko);
    forms::seams::nextFile(kuvaus);
    YhdistaPinderaKortistoNyt();

    EXPECT_EQ(otsikko, QStringLiteral("Yhdistä Pindera-asiakaskortisto"));
    EXPECT_EQ(rivit(rekisteri, QStringLiteral("SELECT Nimi, Osoite, Alennus, Paikka FROM Asiakkaat")),
              (QStringList{QStringLiteral("Äijälä Öljy|Katu 1|12,5|<Null>"),
                           QStringLiteral("Björk Oy|Tie 2|0|<Null>")}));
    const auto d = forms::seams::dialogsShown().at(0);
    EXPECT_EQ(d.title, QStringLiteral("Yhdistä Pindera-asiakaskortisto"));
    EXPECT_EQ(d.fileName, QStringLiteral("aska$oma.rek"));
    EXPECT_EQ(d.defaultExt, QStringLiteral("rek"));
    EXPECT_EQ(d.filter, QStringLiteral("Pindera-kortistot (*.rek)|*.rek||"));
    EXPECT_EQ(d.flags, 4100);
    // The mapping form must be unloaded after the merge, not just hidden, so that the next one
    // starts with a form of its own.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmYhdistaPinderaKortisto")), nullptr);
}

// A record the database refuses leaves the records before it out too and
// is told by its number.
// Merged into the register the windows show: their captions count the two
// merged cards (they stayed "kortti 1/3").
TEST_F(Pindera, TheViewsCaptionsCountTheMergedCards)
{
    // The menu item reaches the merge through this hook, so the real routine is bound to it before
    // the menu is used.
    YhdistaPinderaKortisto.aseta(&YhdistaPinderaKortistoNyt);
    // This test needs the views themselves, so the register is started with its windows and not by
    // the globals alone as in avaa.
    ASSERT_TRUE(KaynnistaAsiakaskortisto(kortisto(QStringLiteral("asiakas"), 3), 0));
    ASSERT_EQ(nakymienOtsikot(), (QStringList{"Selaustila - kortti 1/3", "Rivitila - rivi 1/3"}));
    kartoita({{QStringLiteral("Nimi"), 1}, {QStringLiteral("Osoite"), 2}, {QStringLiteral("Alennus"), 3}});
    forms::seams::nextFile(kuvaus);
    forms::get<frmRivitila>().valikko(QStringLiteral("mnuYhdistaPinderaKortisto"))->choose();
    // Three cards and two merged ones make five, and both views still stand on the first.
    EXPECT_EQ(nakymienOtsikot(), (QStringList{"Selaustila - kortti 1/5", "Rivitila - rivi 1/5"}));
    EXPECT_EQ(forms::get<frmRivitila>().grdRivitila->approxCount(), 5);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    rinnakkainKuvaksi(QStringLiteral("pindera"));
}

TEST_F(Pindera, ARecordTheRegisterRefusesIsToldByItsNumberAndNothingIsAdded)
{
    avaa(0);
    {
        jet::Database db = jet::OpenDatabase(rekisteri);
        // This card has the name of the second record, and the unique index forbids a second one.
        // The first record would fit, so the register keeps one card only if that record is taken
        // back too.
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi) VALUES ('Björk Oy')"));
        db.Execute(QStringLiteral("CREATE UNIQUE INDEX NimiX ON Asiakkaat (Nimi)"));
    }
    kartoita({{QStringLiteral("Nimi"), 1}, {QStringLiteral("Osoite"), 2}});
    forms::seams::nextFile(kuvaus);
    // Only the beginning of the message is expected here. Its end, with the reason and the notice
    // that nothing was added, is checked on the box below.
    forms::seams::expectMessage(QStringLiteral("Tietuetta 2 ei voitu tallentaa"));
    YhdistaPinderaKortistoNyt();
    EXPECT_EQ(asiakkaat(), QStringList{QStringLiteral("Björk Oy")});
    const forms::seams::ShownBox laatikko = forms::seams::shownBoxes().constLast();
    EXPECT_EQ(laatikko.title, QStringLiteral("Yhdistä Pindera-asiakaskortisto"));
    EXPECT_TRUE(laatikko.prompt.endsWith(QStringLiteral("kaksi samaa arvoa.\nKortistoon ei lisätty yhtään riviä.")))
        << laatikko.prompt.toStdString();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(forms::findForm(QStringLiteral("frmYhdistaPinderaKortisto")), nullptr);
}

// The sibling card file of 1,200 records killed at random moments.
TEST_F(Pindera, AMergeKilledAtARandomMomentAddsNoRecordOrEveryRecord)
{
    constexpr int Tietueita = 1200;
    if (testtuki::Katkaisu::lapsena()) {
        const QString kansio = testtuki::Katkaisu::kansio();
        KortistoTila = QStringLiteral("asiakas");
        AsetaSanatNyt();
        KortistoTietokanta = kansio + QStringLiteral("asiakkaat.zoc");
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
        KortistoRs = jet::OpenDatabase(KortistoTietokanta).OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
        testtuki::Katkaisu::seuraa();
        kartoita({{QStringLiteral("Nimi"), 1}, {QStringLiteral("Osoite"), 2}, {QStringLiteral("Alennus"), 3}});
        // Only the description is named. The big data file is found from it by the same rule as in
        // the other tests.
        forms::seams::nextFile(kansio + QStringLiteral("iso$oma.rek"));
        YhdistaPinderaKortistoNyt();
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }
    // The pair of files goes to the company folder, because that is the folder handed to the
    // process to be killed. The description is copied unchanged, since the big file has the same
    // fields and widths.
    QFile::copy(kuvaus, yritysKansio() + QStringLiteral("iso$oma.rek"));
    QByteArray data("HDR01");
    for (int i = 1; i <= Tietueita; ++i)
        data += tietue(QStringLiteral("Tietue %1").arg(i), QStringLiteral("Tie %1").arg(i), QStringLiteral("5"));
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("iso$rek.rek"), data);
    avaa(3);
    KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    // The register starts with three cards, so 3 and 1,203 are the only counts allowed after a
    // kill.
    testtuki::Katkaisu::katkaise(yritysKansio(), Tietueita, [&] {
        return testtuki::Katkaisu::riveja(rekisteri, QStringLiteral("Asiakkaat"));
    });
}

TEST_F(Pindera, CancellingTheMappingAddsNothing)
{
    avaa(1);
    // Nimi is mapped before the cancel button is pressed, so a merge that read the lists all the
    // same would add two cards.
    kartoita({{QStringLiteral("Nimi"), 1}}, true);
    forms::seams::nextFile(kuvaus);
    YhdistaPinderaKortistoNyt();
    EXPECT_EQ(asiakkaat(), QStringList{QStringLiteral("Asiakas 1")});
}

TEST_F(Pindera, RowsFromTheThirteenthStandInASecondColumnUnderHeadingsOfTheirOwn)
{
    frmYhdistaPinderaKortisto& f = forms::get<frmYhdistaPinderaKortisto>();
    f.asetaKentat({QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("X")});
    // The form is never shown here, and isVisibleTo tells whether the label would be seen if it
    // were. With two rows the second column has no use for its headings.
    EXPECT_FALSE(f.lblWinOtsake2->isVisibleTo(&f));
    // Unloading makes the next get build a new form, so the two rows set here do not mix with the
    // thirty that follow.
    forms::Unload(f);
    frmYhdistaPinderaKortisto& g = forms::get<frmYhdistaPinderaKortisto>();
    QStringList nimet;
    // Of thirty rows, 0 to 12 fill the first column and 13 begins the second at the top. Rows 26
    // to 29 go on below it and do not start a third column.
    for (int i = 0; i < 30; ++i)
        nimet << QStringLiteral("K%1").arg(i);
    g.asetaKentat(nimet, {QStringLiteral("X")});
    // Past 26 columns the second column goes on downward.
    EXPECT_EQ(g.lblWinKentta(29)->y() - g.lblWinKentta(28)->y(), g.lblWinKentta(1)->y() - g.lblWinKentta(0)->y());
    EXPECT_EQ(g.lblWinKentta(29)->x(), g.lblWinKentta(13)->x());
    // The OK button has to move down with the rows, or the longer second column would cover it.
    EXPECT_GT(g.cmdOK->y(), g.lstPinderaKentat(29)->y());
    EXPECT_TRUE(g.lblWinOtsake2->isVisibleTo(&g));
    EXPECT_TRUE(g.lblPinderaOtsake2->isVisibleTo(&g));
    EXPECT_EQ(g.lblWinKentta(13)->y(), g.lblWinKentta(0)->y());
    EXPECT_GT(g.lblWinKentta(13)->x(), g.lstPinderaKentat(0)->x());
    EXPECT_EQ(g.lstPinderaKentat(1)->y() - g.lstPinderaKentat(0)->y(),
              g.lstPinderaKentat(12)->y() - g.lstPinderaKentat(11)->y());
    forms::Unload(g);
}

TEST_F(Yhdistaminen, TheOlderCsvMergeFillsColumnsByFieldOrder)
{
    avaa(0);
    const QStringList nimet = sarakkeidenNimet();
    // The first line is merged as a card too and is not taken for headings. The quoted field keeps
    // its semicolon, and the byte E4, which is no UTF-8 here, has to come out as ä.
    const QString csv = kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("vanha.csv"),
                                         QByteArray("Otsake;Toinen\r\nArvo;\"Lainattu;kentt\xe4\"\r\n"));
    forms::seams::nextFile(csv);
    YhdistaCSVkortistoVanha();
    const auto d = forms::seams::dialogsShown().at(0);
    EXPECT_TRUE(d.title.startsWith(QStringLiteral("Yhdistä csv tiedosto (")));
    EXPECT_EQ(d.title.count(u';'), 2);
    EXPECT_EQ(d.filter, QStringLiteral("Excelin  csv luetteloerotin (*.csv)|*.csv|kaikki (*.*)|*.*||"));
    EXPECT_EQ(d.defaultExt, QStringLiteral("csv"));
    EXPECT_EQ(rivit(rekisteri, QStringLiteral("SELECT [") + nimet[0] + QStringLiteral("], [") + nimet[1]
                                   + QStringLiteral("] FROM Asiakkaat")),
              (QStringList{QStringLiteral("Otsake|Toinen"), QStringLiteral("Arvo|Lainattu;kenttä")}));
}

// It reads a file as the CSV import does: UTF-8 and UTF-16 by their
// bytes, and a line with a NUL or bytes that are no text of the file's
// byte-order mark refuse the file.
TEST_F(Yhdistaminen, TheOlderCsvMergeReadsTheFileAsTheCsvImportDoes)
{
    avaa(0);
    const QStringList nimet = sarakkeidenNimet();
    const QString kysely = QStringLiteral("SELECT [") + nimet[0] + QStringLiteral("], [") + nimet[1]
                         + QStringLiteral("] FROM Asiakkaat");
    // This file has no byte-order mark, so its bytes alone must show that it is UTF-8.
    forms::seams::nextFile(kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("utf8.csv"),
                                            QStringLiteral("Äkkinen Öljy;5006\r\n").toUtf8()));
    YhdistaCSVkortistoVanha();
    EXPECT_EQ(rivit(rekisteri, kysely), QStringList{QStringLiteral("Äkkinen Öljy|5006")});

    // The first two bytes are the little-endian mark, and six characters of two bytes follow, 14
    // bytes in all. The zero bytes are halves of characters here, so they must not count as the
    // NUL that refuses a file.
    forms::seams::nextFile(kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("utf16.csv"),
                                            QByteArray("\xFF\xFEO\0y\0;\0\x31\0\r\0\n\0", 14)));
    YhdistaCSVkortistoVanha();
    EXPECT_EQ(rivit(rekisteri, kysely), (QStringList{QStringLiteral("Äkkinen Öljy|5006"), QStringLiteral("Oy|1")}));

    // The length is given since the text holds a NUL: seven bytes for the first line and nine for
    // the second. The first line is sound but must not be added either, so the count stays at two.
    forms::seams::nextFile(kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("nul.csv"),
                                            QByteArray("Eka;1\r\nTo\0ka;2\r\n", 16)));
    forms::seams::expectMessage(QStringLiteral("Riviä 2 ei voitu tallentaa: siinä on NUL-merkki.\nKortistoon ei "
                                               "lisätty yhtään riviä."));
    YhdistaCSVkortistoVanha();
    EXPECT_EQ(rivit(rekisteri, kysely).size(), 2);

    // Each line by itself without a mark; bytes that are no text of the
    // mark refuse the file as a NUL does.
    forms::seams::nextFile(kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("sekalainen.csv"),
                                            QByteArray("\xC3\x84ij\xC3\xA4;1\r\n\xC4ij\xE4;2\r\n\xC3\x84ij\xC3\xA4;3\r\n")));
    YhdistaCSVkortistoVanha();
    // The two cards merged earlier in this test are passed over.
    EXPECT_EQ(rivit(rekisteri, kysely).mid(2),
              (QStringList{QStringLiteral("Äijä|1"), QStringLiteral("Äijä|2"), QStringLiteral("Äijä|3")}));
    forms::seams::nextFile(kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("merkki.csv"),
                                            QByteArray("\xEF\xBB\xBF" "Eka;1\r\nToka;2\r\n\xC4ij\xE4;3\r\n")));
    forms::seams::expectMessage(QStringLiteral(
        "Riviä 3 ei voitu tallentaa: siinä on tavuja, jotka eivät ole UTF-8-tekstiä, vaikka tiedosto alkaa UTF-8:n "
        "tavujärjestysmerkillä.\nKortistoon ei lisätty yhtään riviä."));
    YhdistaCSVkortistoVanha();
    EXPECT_EQ(rivit(rekisteri, kysely).size(), 5);
}

TEST_F(Yhdistaminen, SampleIdentityCodesAreAHundredValidCodesOpenedAfterwards)
{
    LuoMalliHetut();
    const QStringList hetut = vb::readLines(vb::mapPath(QStringLiteral("c:\\hetuja.txt")));
    ASSERT_EQ(hetut.size(), 100);
    // The days run from 01 to 28, so each one exists in every month. Then come the month, two
    // digits of the year, a hyphen, three digits and the check character.
    const QRegularExpression muoto(QStringLiteral("^(0[1-9]|1\\d|2[0-8])(0[1-9]|1[0-2])\\d\\d-\\d{3}.$"));
    for (const QString& h : hetut) {
        EXPECT_TRUE(muoto.match(h).hasMatch()) << h.toStdString();
        // The first ten characters are the date, the hyphen and the three digits. Computing the
        // check character again from them must give the same code.
        EXPECT_EQ(fe_HetuLuoMalliTarkisteineen(h.left(10)), h);
        // The three digits follow the hyphen at index 6, so they start at index 7.
        const int yksilo = h.mid(7, 3).toInt();
        EXPECT_TRUE(yksilo >= 1 && yksilo <= 239) << h.toStdString();
        const int vuosi = h.mid(4, 2).toInt();
        EXPECT_FALSE(vuosi > 88 && vuosi < 18) << h.toStdString();
    }
    ASSERT_EQ(forms::seams::started().size(), 1);
}

TEST_F(Yhdistaminen, AnAmountLineHoldsUnitsAndCentsWithoutASeparator)
{
    struct Tapaus {
        vb::Variant summa;
        QString laji;
        QString rivi; // "" when nothing is written
    };
    // The cents always take two digits: 1234.5 gives 123450, and 0.05 gives 005 with its zero
    // units kept. An amount that rounds to zero is still written as 000 for SUM but left out for
    // ALV and TAS. Null writes nothing even for SUM.
    const QList<Tapaus> tapaukset{
        {vb::Variant(1234.5), QStringLiteral("SUM"), QStringLiteral("Kentta:123450")},
        {vb::Variant(0.05), QStringLiteral("SUM"), QStringLiteral("Kentta:005")},
        {vb::Variant(-12.3), QStringLiteral("SUM"), QStringLiteral("Kentta:-1230")},
        {vb::Variant(-12.3), QStringLiteral("ALV"), QStringLiteral("Kentta:-1230")},
        {vb::Variant(0.004), QStringLiteral("ALV"), QString()},
        {vb::Variant(0.004), QStringLiteral("SUM"), QStringLiteral("Kentta:000")},
        {vb::Variant(-0.004), QStringLiteral("TAS"), QString()},
        {vb::Variant::Null(), QStringLiteral("SUM"), QString()},
    };
    for (const Tapaus& t : tapaukset) {
        const QString polku = tilapaisKansio() + QStringLiteral("summa.txt");
        {
            // The file is closed at the end of this block, so the line is on disk before it is
            // read.
            vb::TextFile f(polku, vb::TextFile::Output);
            se_KirjoitaSummarivi(f, QStringLiteral("Kentta"), t.summa, t.laji);
        }
        const QStringList rivit = vb::readLines(polku);
        EXPECT_EQ(rivit.isEmpty() ? QString() : rivit.join(u'/'), t.rivi) << t.laji.toStdString();
    }
    // TAS takes no negative amount: -5 is told and left out, whereas SUM and ALV write -12.3 as it
    // is. The small -0.004 above rounds to zero and passes without a message.
    forms::seams::expectMessage(QStringLiteral("Kenttään Kentta tulisi negatiivinen luku (-5"));
    const QString polku = tilapaisKansio() + QStringLiteral("tas.txt");
    {
        vb::TextFile f(polku, vb::TextFile::Output);
        se_KirjoitaSummarivi(f, QStringLiteral("Kentta"), vb::Variant(-5.0), QStringLiteral("TAS"));
    }
    EXPECT_TRUE(vb::readLines(polku).isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().at(0).prompt.endsWith(
        QStringLiteral("), joten jätän sen tiedon pois. Tarkista, onko aineistosi oikein, ennen kuin lähetät sitä "
                       "eteenpäin.")));
}

TEST_F(Yhdistaminen, TwoRentalPlaceListsHoldingOneValueAreRefused)
{
    QWidget pohja;
    forms::ControlArray<forms::ListBox> lstVuokrapaikat{QStringLiteral("lstVuokrapaikat")};
    for (int i = 0; i < 7; ++i) {
        forms::ListBox* l = lstVuokrapaikat.create(i, &pohja);
        for (const char* p : {"A1", "A2", "B1"})
            l->addItem(QString::fromLatin1(p));
    }
    // No list has a selection yet. Lists that are alike only in having nothing chosen do not count
    // as holding one value.
    EXPECT_EQ(fe_TarkistaVuokrapaikat(lstVuokrapaikat), 0);
    lstVuokrapaikat(1)->setListIndex(0);
    // List 1 now has A1 and list 5 has A2, while the other five are still empty, so nothing
    // clashes.
    lstVuokrapaikat(5)->setListIndex(1);
    EXPECT_EQ(fe_TarkistaVuokrapaikat(lstVuokrapaikat), 0);
    // List 6 takes A2 as well, the same as list 5. The two are the last of the seven, so the check
    // must reach the end of the array to find them.
    lstVuokrapaikat(6)->setListIndex(1);
    forms::seams::expectMessage(QStringLiteral("Valitse siten, että kahdessa sarakkeessa ei ole samaa vuokrapaikkaa!"));
    EXPECT_EQ(fe_TarkistaVuokrapaikat(lstVuokrapaikat), -1);
}

} // namespace
