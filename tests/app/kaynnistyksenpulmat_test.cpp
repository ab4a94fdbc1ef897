// A launch whose files cannot be used, through the company list, the period
// list and the quick start as a user starts them: each file is told once,
// in words that name it, and never in the problem window; a billing
// database that does not open stops the launch with no window and no
// number proposed.

#include "uusiyritystesti.h"

#include "platform/forms/seams.h"
#include "platform/forms/unboundgrid.h"
#include "platform/runtime/numbers.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/periods/kausiluettelo.h"
#include "shell/periods/pikakaynnistys.h"
#include "shell/settings/frmPerustiedot.h"
#include "support/kayttajanoikeudet.h"
#include "support/saumat.h"
#include "support/vaurio.h"

#include <QDir>
#include <QFile>
#include <functional>

#include <sys/stat.h>

using namespace kolvek;

namespace {

using testtuki::laatikot;

class Kaynnistyksenpulmat : public testtuki::UusiYritysTesti {
protected:
    QString perus() const { return yritysKansio() + QStringLiteral("perus.oma"); }

    // The basic settings with the keys' values replaced, as the basic
    // settings window would write them.
    void asetukset(const QHash<QString, QString>& arvot)
    {
        QStringList rivit = fe_AsetustiedostonRivit(perus());
        for (QString& r : rivit) {
            const QString avain = r.section(QStringLiteral(" = "), 0, 0);
            if (arvot.contains(avain))
                r = avain + QStringLiteral(" = ") + arvot.value(avain);
        }
        KorvaaTiedostoRiveilla(perus(), rivit);
    }

    static QString puuttuu(const char* kortisto, const QString& polku)
    {
        return QStringLiteral("En löydä tiedostoa ") + polku + QStringLiteral("\nTarkista ")
               + QString::fromLatin1(kortisto)
               + QStringLiteral(" polkumääritys valitsemalla Määritä|Perustiedot.\nTarkista myös, onko tiedostoa "
                                "olemassa ja tarvittaessa kopioi se toisesta yrityksestä.");
    }

};

// A copy restored by hand into another company folder names the old
// folder's files; so does a setting typed wrong. Invoice entry opens, each
// card file told once in its own words (the customer card file in the
// payment term's words), and the lists stay empty.
TEST_F(Kaynnistyksenpulmat, ALaunchOnCardFilesThatAreNotThereTellsEachOnceAndOpensInvoiceEntry)
{
    const QString vanha = QDir::cleanPath(yritysKansio() + QStringLiteral("../revon")) + u'/';
    const struct {
        const char* nimi;
        QHash<QString, QString> arvot;
        QStringList odotetut;
    } tapaukset[] = {
        {"the customer card file in a folder that is not there",
         {{QStringLiteral("ASIAKKAAT"), vanha + QStringLiteral("asiakas.zoc")}},
         {puuttuu("asiakaskortiston", vanha + QStringLiteral("asiakas.zoc"))}},
        {"the customer card file missing from the company folder",
         {{QStringLiteral("ASIAKKAAT"), yritysKansio() + QStringLiteral("poistettu.zoc")}},
         {puuttuu("asiakaskortiston", yritysKansio() + QStringLiteral("poistettu.zoc"))}},
        // Told as what it is, once, though every window of invoice entry
        // that reads the file meets it.
        {"the customer card file's name a folder",
         {{QStringLiteral("ASIAKKAAT"), yritysKansio() + QStringLiteral("kansio.zoc")}},
         {yritysKansio() + QStringLiteral("kansio.zoc on kansio eikä tiedosto.\nTarkista asiakaskortiston "
                                          "polkumääritys valitsemalla Määritä|Perustiedot.\nAnna polkuun "
                                          "kortistotiedoston nimi.")}},
        // The stock log lies beside the product card file: its folder is
        // that file's, told at the opening of the period.
        {"every path of the folder the copy was taken from",
         {{QStringLiteral("ASIAKKAAT"), vanha + QStringLiteral("asiakas.zoc")},
          {QStringLiteral("TUOTTEET"), vanha + QStringLiteral("tuote.zup")},
          {QStringLiteral("LOMAKESOVITUS"), vanha + QStringLiteral("lasku.lom")}},
         {puuttuu("tuotekortiston", vanha + QStringLiteral("tuote.zup")),
          puuttuu("asiakaskortiston", vanha + QStringLiteral("asiakas.zoc"))}},
    };
    ASSERT_TRUE(QDir().mkpath(yritysKansio() + QStringLiteral("kansio.zoc")));
    const QByteArray alkuperaiset = lueTiedosto(perus());
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        kirjoitaTiedosto(perus(), alkuperaiset);
        asetukset(t.arvot);
        for (const QString& teksti : t.odotetut)
            forms::seams::expectMessage(teksti);
        const qsizetype alku = forms::seams::shownBoxes().size();
        avaaYritys("l");
        EXPECT_EQ(laatikot(alku), t.odotetut);
        EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        EXPECT_TRUE(raportit.isEmpty()) << raportit.lista().size() << " "
                                        << (raportit.isEmpty() ? std::string() : (raportit[0].rutiini + u' ' + raportit[0].kuvaus).toStdString());
        raportit.clear();
        ASSERT_NE(forms::findForm(QStringLiteral("frmLasku")), nullptr);
        EXPECT_TRUE(Ots1Tiedot[2][1].isNull());
        EXPECT_FALSE(QDir(vanha).exists());
        VaihdaYritys();
    }
}

// The settings file read by every step of the launch: told once.
TEST_F(Kaynnistyksenpulmat, ASettingsFileThatCannotBeReadIsToldOnceInTheLaunch)
{
    const QByteArray lukukelvoton = "\xEF\xBB\xBFNIMI = Oy\x01\r\n";
    kirjoitaTiedosto(perus(), lukukelvoton);
    forms::seams::expectMessage(QStringLiteral("Asetustiedostoa ") + perus() + QStringLiteral(" ei voi lukea.\n"));
    const qsizetype alku = forms::seams::shownBoxes().size();
    avaaYritys("l");
    EXPECT_EQ(laatikot(alku).size(), 1) << laatikot(alku).join(u'|').toStdString();
    EXPECT_TRUE(raportit.isEmpty()) << raportit.lista().size();
    raportit.clear();
    EXPECT_NE(forms::findForm(QStringLiteral("frmLasku")), nullptr);
    EXPECT_EQ(lueTiedosto(perus()), lukukelvoton);
}

// A billing database that does not open, started from the period list or
// by the quick start: one box naming it, no window of the phase and no
// invoice number proposed; the period list stays for another choice.
TEST_F(Kaynnistyksenpulmat, ABillingDatabaseThatDoesNotOpenStopsTheLaunchWithOneBox)
{
    const auto kaynnista = [&](const char* nimi, const QString& tietokanta, const std::function<void()>& aloita) {
        SCOPED_TRACE(nimi);
        forms::seams::expectMessage(QStringLiteral("Laskutustietokantaa"));
        const qsizetype alku = forms::seams::shownBoxes().size();
        ViimeisinLaskunnumero.clear();
        aloita();
        const QStringList tekstit = laatikot(alku);
        ASSERT_EQ(tekstit.size(), 1);
        EXPECT_TRUE(tekstit[0].startsWith(QStringLiteral("Laskutustietokantaa ei voi avata:\n")))
            << tekstit[0].toStdString();
        EXPECT_TRUE(tekstit[0].contains(tietokanta)) << tekstit[0].toStdString();
        EXPECT_TRUE(raportit.isEmpty()) << raportit.lista().size() << " "
                                        << (raportit.isEmpty() ? std::string()
                                                               : (raportit[0].rutiini + u' ' + raportit[0].kuvaus)
                                                                     .toStdString());
        raportit.clear();
        EXPECT_EQ(forms::findForm(QStringLiteral("frmMDI")), nullptr);
        EXPECT_EQ(forms::findForm(QStringLiteral("frmLasku")), nullptr);
        EXPECT_EQ(ViimeisinLaskunnumero, QString());
    };

    // Another workstation took the period's file away after the list was
    // read.
    QString kansio = yritysKansio();
    kansio.chop(1);
    ASSERT_TRUE(fe_SiirryYritykseen(kansio, QStringLiteral("Kolvek Testi Oy")));
    ASSERT_NE(forms::findForm(QStringLiteral("frmVuodet")), nullptr);
    // SQLite opens no file past its path limit, though the file is there.
    // 4,004 characters in all, whatever the temporary folder's length: the
    // system's own limit (4,096) is not reached.
    QString syva = yritysKansio();
    while (syva.size() < 4004 - 10)
        syva += QString(qMin<qsizetype>(200, 4004 - 10 - syva.size()), u'k') + u'/';
    ASSERT_TRUE(QDir().mkpath(syva));
    const QString pitka = syva + QStringLiteral("Testi.zeb");
    ASSERT_TRUE(QDir().rename(laskutuskanta(), pitka));
    kaynnista("a period's file gone, from the period list", laskutuskanta(), [&] { AvaaKausi(laskutuskanta()); });
    EXPECT_NE(forms::findForm(QStringLiteral("frmVuodet")), nullptr);
    VaihdaYritys();

    kaynnista("a path past the database's limit, by the quick start", pitka,
              [&] { Pikakaynnistys(pitka, QStringLiteral("laskunsyöttö")); });
    const QString eiKanta = kirjoitaTiedosto(yritysKansio() + QStringLiteral("Sotku.zeb"), QByteArray(4096, 'x'));
    kaynnista("a file that is no database, by the quick start", eiKanta,
              [&] { Pikakaynnistys(eiKanta, QStringLiteral("laskunsyöttö")); });
}

// A billing database that opens but whose table is damaged: the compaction
// at the opening tells it in a box naming the file, not in the problem
// window, and invoice entry opens; a number is proposed only from invoices
// that could be read.
TEST_F(Kaynnistyksenpulmat, ADamagedBillingDatabaseIsToldInABoxAtTheOpening)
{
    const QString kanta = laskutuskanta();
    const QString tiivistamatta = QStringLiteral("Tietokantaa '") + kanta +
                                  QStringLiteral("' ei voitu tiivistää:\nTietokanta '") + kanta +
                                  QStringLiteral("' on vioittunut. Sen tiivistetystä kopiosta puuttuu se, mitä ei "
                                                 "voitu lukea: ");
    const struct {
        const char* taulu;
        // The beginnings of the boxes, in order.
        QStringList alut;
        QString numero;
    } tapaukset[] = {
        // The period list lists it without dates, the compaction and the
        // number proposal each say what they could not do.
        {"Laskuotsikot",
         {QStringLiteral("Laskutustietokantaa ei voi lukea:\n\nTietokantaa '") + kanta, tiivistamatta,
          QStringLiteral("Laskutustietokannan suurinta laskunnumeroa ei voi lukea:\n")},
         QString()},
        {"Tuoterivit", {tiivistamatta}, QStringLiteral("1")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.taulu);
        ASSERT_TRUE(QFile::remove(kanta));
        ASSERT_TRUE(kolvek::LuoSaveTietokanta(kanta).value_or(false));
        testtuki::turmeleTaulu(kanta, QString::fromLatin1(t.taulu));
        const QByteArray ennen = lueTiedosto(kanta);
        for (const QString& alku : t.alut)
            forms::seams::expectMessage(alku);
        const qsizetype alku = forms::seams::shownBoxes().size();
        avaaYritys("l");
        const QStringList tekstit = laatikot(alku);
        ASSERT_EQ(tekstit.size(), t.alut.size()) << tekstit.join(u'|').toStdString();
        for (qsizetype i = 0; i < tekstit.size(); ++i)
            EXPECT_TRUE(tekstit[i].startsWith(t.alut[i])) << tekstit[i].toStdString();
        EXPECT_TRUE(raportit.isEmpty()) << raportit.lista().size() << " "
                                        << (raportit.isEmpty() ? std::string()
                                                               : (raportit[0].rutiini + u' ' + raportit[0].kuvaus)
                                                                     .toStdString());
        raportit.clear();
        ASSERT_NE(forms::findForm(QStringLiteral("frmLasku")), nullptr);
        EXPECT_EQ(Ots1Tiedot[0][1].isNull() ? QString() : vb::CStr(Ots1Tiedot[0][1]), t.numero);
        VaihdaYritys();
        EXPECT_EQ(lueTiedosto(kanta), ennen);
    }
}

// What the launch's box tells the user to do, done: the product card file's
// path set through the basic settings window, then an invoice with a
// product row saved. The stock change goes into the log beside the product
// card file the settings now name, with no report.
TEST_F(Kaynnistyksenpulmat, AStockChangeAfterThePathIsSetIsLoggedBesideTheProductCardFileItNames)
{
    const QString tuotteet = tuotekortisto();
    const QString vanha = QDir::cleanPath(yritysKansio() + QStringLiteral("../revon")) + u'/';
    const QString loki = yritysKansio() + QStringLiteral("vamuutos.log");
    QFile::remove(loki);
    asetukset({{QStringLiteral("TUOTTEET"), vanha + QStringLiteral("tuote.zup")}});
    forms::seams::expectMessage(puuttuu("tuotekortiston", vanha + QStringLiteral("tuote.zup")));
    avaaYritys("l");
    ASSERT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString();
    ASSERT_FALSE(QFile::exists(loki));

    auto& lasku = forms::get<frmLasku>();
    forms::seams::setModalDriver(QStringLiteral("frmPerustiedot"), [&](forms::Form& f) {
        auto& p = static_cast<frmPerustiedot&>(f);
        p.txtTuotekortisto->setText(tuotteet);
        p.cmdOK->press();
    });
    lasku.mnuMaaritaPerustiedot->choose();
    forms::seams::clearModalDriver(QStringLiteral("frmPerustiedot"));
    QApplication::processEvents();
    ASSERT_EQ(tuotekortisto(), tuotteet);

    // Back in invoice entry: a customer from the list, a product by its
    // number typed on the first row, a quantity.
    lasku.Show();
    QApplication::processEvents();
    auto& asiakkaat = forms::get<frmAsiakas>();
    asiakkaat.grdAsiakas->setRow(0);
    asiakkaat.grdAsiakas->DblClick();
    lasku.grdTuoterivit->setFocus();
    lasku.grdTuoterivit->setCol(0);
    forms::SendKeys(QStringLiteral("2{ENTER}"), true);
    QApplication::processEvents();
    kirjoita(*lasku.grdTuoterivit, 0, QStringLiteral("Määrä"), QStringLiteral("3"));
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbYes);
    lasku.mnuTiedostoTallenna->choose();
    QApplication::processEvents();
    EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
    EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                    << raportit[0].kuvaus.toStdString();
    raportit.clear();

    ASSERT_TRUE(QFile::exists(loki));
    jet::Recordset rs = jet::OpenDatabase(loki).OpenRecordset(
        QStringLiteral("SELECT Tuotenumero, Ennen, Muutos, [Jälkeen] FROM Varastonmuutokset"), jet::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(0).Value().toString(), QStringLiteral("2"));
    EXPECT_EQ(rs(1).Value().toDoubleOr(0), 10);
    EXPECT_EQ(rs(2).Value().toDoubleOr(0), -3);
    EXPECT_EQ(rs(3).Value().toDoubleOr(0), 7);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    rs.Close();
    EXPECT_FALSE(QDir(vanha).exists());
}

// The captions invoice entry takes from the customer card file (the six
// extra header fields' of its dialog, the memo's from its column) cannot be
// read while the card file's path is wrong at the launch. Once the path is
// set in the basic settings window they are right at once, no restart
// needed, and what the window holds stays.
TEST_F(Kaynnistyksenpulmat, TheCaptionsFromTheCustomerCardFileAreRightOnceItsPathIsSet)
{
    const QString asiakkaat = asiakaskortisto();
    const QString vanha = QDir::cleanPath(yritysKansio() + QStringLiteral("../revon")) + QStringLiteral("/asiakas.zoc");
    asetukset({{QStringLiteral("ASIAKKAAT"), vanha}});
    forms::seams::expectMessage(puuttuu("asiakaskortiston", vanha));
    avaaYritys("l");
    ASSERT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString();

    auto& lasku = forms::get<frmLasku>();
    const auto otsikot = [&] {
        QStringList r;
        for (forms::UnboundGrid* gridi : {lasku.grdOts3, lasku.grdOts4})
            for (int i = 0; i < gridi->approxCount(); ++i)
                r << gridi->Columns(0).cellText(gridi->rowBookmark(i));
        return r;
    };
    EXPECT_EQ(otsikot(), QStringList(6, QString()));
    EXPECT_EQ(lasku.lblAsiakkaanMuistio1->caption(), QStringLiteral("Asiakkaan muistio1:"));
    Ots3Tiedot[1][1] = vb::Variant(QStringLiteral("kirjoitettu"));

    forms::seams::setModalDriver(QStringLiteral("frmPerustiedot"), [&](forms::Form& f) {
        auto& p = static_cast<frmPerustiedot&>(f);
        p.txtAsiakaskortisto->setText(asiakkaat);
        p.cmdOK->press();
    });
    lasku.mnuMaaritaPerustiedot->choose();
    forms::seams::clearModalDriver(QStringLiteral("frmPerustiedot"));
    QApplication::processEvents();

    EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString();
    EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
    EXPECT_EQ(otsikot(), (QStringList{QStringLiteral("Lisätieto 1"), QStringLiteral("Lisätieto 2"),
                                      QStringLiteral("Lisätieto 3"), QStringLiteral("Lisätieto 4"),
                                      QStringLiteral("Lisätieto 5"), QStringLiteral("Lisätieto 6")}));
    EXPECT_EQ(lasku.lblAsiakkaanMuistio1->caption(), QStringLiteral("Asiakkaan Muistio1:"));
    EXPECT_EQ(lasku.cmdTallennaMuistio1->caption(), QStringLiteral("Tallenna Muistio1-kenttään"));
    EXPECT_TRUE(lasku.pnlOts3->visible());
    EXPECT_EQ(Ots3Tiedot[1][1].toString(), QStringLiteral("kirjoitettu"));
}

// A company folder the program may not write in (a read-only share), new
// or in use, by the quick start and through the company list: told once at the launch in
// a box naming it, nothing else of the launch tells it again; a save is
// refused in a box, nothing is stored and the invoice stays in the window.
// Root passes every permission check, so the rights are a user's
// (KayttajanOikeudet).
TEST_F(Kaynnistyksenpulmat, ACompanyFolderThatCannotBeWrittenIsToldOnceAndASaveRefusedInABox)
{
    const QString kansio = QDir::cleanPath(yritysKansio());
    const QString kerrottu = QStringLiteral("Yrityksen kansioon ") + kansio +
                             QStringLiteral(" ei ole kirjoitusoikeutta.\n\nOhjelma ei voi tallentaa siihen mitään");
    const QString tallentamatta =
        QStringLiteral("Kansioon ") + kansio + QStringLiteral(" ei ole kirjoitusoikeutta, eikä laskua tallennettu.");
    struct Suljettu {
        QString kansio;
        Suljettu(const QString& k) : kansio(k) { ::chmod(QFile::encodeName(kansio).constData(), 0555); }
        ~Suljettu() { ::chmod(QFile::encodeName(kansio).constData(), 0755); }
    };
    const struct {
        const char* nimi;
        std::function<void()> aloita;
    } tapaukset[] = {
        {"by the quick start", [&] { Pikakaynnistys(laskutuskanta(), QStringLiteral("laskunsyöttö")); }},
        {"through the company list", [&] { avaaYritys("l"); }},
    };
    // A new company first, whose launch would write what a launch writes on
    // its first day (the print date, the free fields, the columns, the
    // stock log): the defaults are read from memory. Then a company in use.
    for (const bool kaytossa : {false, true}) {
        SCOPED_TRACE(kaytossa ? "a company in use" : "a new company on its first day");
        if (kaytossa) {
            avaaYritys("l");
            VaihdaYritys();
        }
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(t.nimi);
            const QStringList ennen = QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            const QByteArray kanta = lueTiedosto(laskutuskanta());
            {
                const Suljettu suljettu(kansio);
                const testtuki::KayttajanOikeudet kayttajana;
                forms::seams::expectMessage(kerrottu);
                qsizetype alku = forms::seams::shownBoxes().size();
                t.aloita();
                EXPECT_EQ(laatikot(alku).size(), 1) << laatikot(alku).join(u'|').toStdString();
                EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                                << raportit[0].kuvaus.toStdString();
                raportit.clear();
                ASSERT_NE(forms::findForm(QStringLiteral("frmLasku")), nullptr);

                auto& lasku = forms::get<frmLasku>();
                const QString asiakas = laskuIkkunaan();
                ASSERT_EQ(asiakas, QStringLiteral("102"));
                forms::seams::expectMessage(tallentamatta);
                alku = forms::seams::shownBoxes().size();
                lasku.mnuTiedostoTallenna->choose();
                QApplication::processEvents();
                EXPECT_EQ(laatikot(alku), QStringList{tallentamatta});
                EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                                << raportit[0].kuvaus.toStdString();
                raportit.clear();
                EXPECT_EQ(forms::findForm(QStringLiteral("frmLasku")), &lasku);
                EXPECT_EQ(lasku.txtAsno->text(), asiakas);
                jet::Recordset rivit = lasku.datTuoterivit->Database().OpenRecordset(
                    QStringLiteral("SELECT Tuotenumero, Määrä FROM Tuoterivit"), jet::dbOpenSnapshot);
                ASSERT_FALSE(rivit.Eof());
                EXPECT_EQ(rivit(0).Value().toString(), QStringLiteral("1"));
                rivit.Close();
                EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
            }
            // Nothing stored, nothing made in the folder.
            EXPECT_EQ(lueTiedosto(laskutuskanta()), kanta);
            EXPECT_EQ(QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), ennen);
            // The invoice is still the window's, unsaved.
            forms::seams::expectMessage(QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen."),
                                        forms::vbNo);
            VaihdaYritys();
            EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        }
    }
}

// A company folder the program may not write in, without its basic
// settings (a share made read-only before the company's first day): its
// entry tells it once, and the basic settings are the defaults, read from
// memory as a missing file's are. No problem window, no file made.
TEST_F(Kaynnistyksenpulmat, ACompanyFolderThatCannotBeWrittenWithoutBasicSettingsIsToldOnceAndReadsTheDefaults)
{
    const QString kansio = QDir::cleanPath(yritysKansio());
    const QString kerrottu = QStringLiteral("Yrityksen kansioon ") + kansio +
                             QStringLiteral(" ei ole kirjoitusoikeutta.\n\nOhjelma ei voi tallentaa siihen mitään");
    jet::CloseAllDatabases();
    ASSERT_TRUE(QFile::remove(perus()));
    const QStringList ennen = QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    ASSERT_EQ(::chmod(QFile::encodeName(kansio).constData(), 0555), 0);
    {
        const testtuki::KayttajanOikeudet kayttajana;
        forms::seams::expectMessage(kerrottu);
        const qsizetype alku = forms::seams::shownBoxes().size();
        ASSERT_TRUE(fe_SiirryYritykseen(kansio, QStringLiteral("Kolvek Testi Oy")));
        EXPECT_EQ(laatikot(alku).size(), 1) << laatikot(alku).join(u'|').toStdString();
        EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                        << raportit[0].kuvaus.toStdString();
        raportit.clear();
        EXPECT_NE(forms::findForm(QStringLiteral("frmVuodet")), nullptr);
        EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Kolvek Malliyritys Oy"));
        EXPECT_EQ(Perustieto(QStringLiteral("ASIAKKAAT")), YritysKansio + QStringLiteral("asiakas.zoc"));
        EXPECT_EQ(Perustieto(QStringLiteral("LÄHETTEITÄKPL")), QStringLiteral("1"));
        EXPECT_EQ(Perustieto(QStringLiteral("PANKKI1")), QString());
        LuoOletusPerustiedot();
        EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString();
        raportit.clear();
        EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
    }
    ::chmod(QFile::encodeName(kansio).constData(), 0755);
    EXPECT_EQ(QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), ennen);
}

} // namespace
