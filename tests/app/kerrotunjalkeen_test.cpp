// What a user meets after the launch has told a fault once, through the
// windows: a company folder the program may not write in, left from invoice
// entry and from the ledger, and the ledger's settings window in it; a
// customer card file that is a folder or missing when an invoice is saved;
// a product card file that is a folder or missing when a product number is
// typed. Nothing comes in the problem window, and a save never both stores
// and says it did not.

#include "uusiyritystesti.h"

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "platform/forms/mdi.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kayttajanoikeudet.h"

#include <QDir>
#include <QFile>
#include <functional>

#include <sys/stat.h>

using namespace kolvek;

namespace {

const QString Tyhjennetaanko = QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?");

class KerrotunJalkeen : public testtuki::UusiYritysTesti {
protected:
    QString perus() const { return yritysKansio() + QStringLiteral("perus.oma"); }

    void asetus(const QString& avain, const QString& arvo)
    {
        QStringList rivit = fe_AsetustiedostonRivit(perus());
        for (QString& r : rivit) {
            if (r.section(QStringLiteral(" = "), 0, 0) == avain)
                r = avain + QStringLiteral(" = ") + arvo;
        }
        KorvaaTiedostoRiveilla(perus(), rivit);
    }

    // A card file's name a folder, or the file gone.
    static void poissa(const QString& polku, bool kansio)
    {
        ASSERT_TRUE(QFile::remove(polku));
        if (kansio)
            ASSERT_TRUE(QDir().mkpath(polku));
    }

    static QString laatikoista(qsizetype alku)
    {
        QStringList tekstit;
        for (const forms::seams::ShownBox& b : forms::seams::shownBoxes().mid(alku))
            tekstit << b.prompt;
        return tekstit.join(QStringLiteral(" | "));
    }

    QString ensimmainenRaportti() const
    {
        return raportit.isEmpty() ? QString()
                                  : testtuki::raporttirivi(raportit[0]) + u' ' + raportit[0].kuvaus;
    }

    double lasku_(const QString& sql) const
    {
        jet::Recordset rs = jet::OpenDatabase(laskutuskanta()).OpenRecordset(sql, jet::dbOpenSnapshot);
        const double n = rs(0).Value().toDoubleOr(-1);
        rs.Close();
        return n;
    }
};

// The company folder a read-only share: told once at the launch. The
// ledger's settings window at the launch of the ledger says in one box that
// its settings were not stored, and closes: the ledger opens on the
// settings it had (none: the defaults from memory). Leaving the company,
// from invoice entry or from the ledger, by the change of company or the
// program's own exit, writes no window layout into the folder and shows no
// problem window. Root passes every permission check, so the rights are a
// user's (KayttajanOikeudet).
TEST_F(KerrotunJalkeen, ACompanyFolderThatCannotBeWrittenIsLeftAndItsLedgerOpenedWithoutAProblemWindow)
{
    const QString kansio = QDir::cleanPath(yritysKansio());
    const QString kerrottu = QStringLiteral("Yrityksen kansioon ") + kansio
                             + QStringLiteral(" ei ole kirjoitusoikeutta.\n\nOhjelma ei voi tallentaa siihen mitään");
    const QString reskontranAsetukset = QStringLiteral("Kansioon ") + kansio
                                        + QStringLiteral(" ei ole kirjoitusoikeutta. Myyntireskontran perustietoja ei "
                                                         "tallennettu: reskontra käyttää aiempia perustietoja.");
    // Each window's layout written once while the folder could be.
    for (const char* tyovaihe : {"l", "r"}) {
        avaaYritys(tyovaihe);
        VaihdaYritys();
    }
    ASSERT_TRUE(raportit.isEmpty()) << ensimmainenRaportti().toStdString();
    QFile::remove(yritysKansio() + QStringLiteral("rsperus.oma"));
    const struct {
        const char* tyovaihe;
        const char* ikkuna;
        bool lopetus;
    } tapaukset[] = {
        {"l", "frmLasku", false},
        {"l", "frmLasku", true},
        {"r", "frmAvoimetLaskut", false},
        {"r", "frmAvoimetLaskut", true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.tyovaihe) + (t.lopetus ? " Lopeta" : " Vaihda yritys"));
        forms::seams::reset();
        sallivaPois();
        const QStringList ennen = QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        ASSERT_EQ(::chmod(QFile::encodeName(kansio).constData(), 0555), 0);
        {
            const testtuki::KayttajanOikeudet kayttajana;
            forms::seams::expectMessage(kerrottu);
            if (qstrcmp(t.tyovaihe, "r") == 0)
                forms::seams::expectMessage(reskontranAsetukset);
            avaaYritys(t.tyovaihe);
            EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
            EXPECT_EQ(forms::seams::shownBoxes().size(), qstrcmp(t.tyovaihe, "r") == 0 ? 2 : 1)
                << laatikoista(0).toStdString();
            EXPECT_TRUE(raportit.isEmpty()) << ensimmainenRaportti().toStdString();
            raportit.clear();
            auto* paa = forms::MdiForm::current();
            ASSERT_NE(paa, nullptr);
            forms::Form* ikkuna = forms::findForm(QString::fromLatin1(t.ikkuna));
            ASSERT_NE(ikkuna, nullptr);
            ikkuna->Show();
            const QString valinta = t.lopetus ? QStringLiteral("Lopeta") : QStringLiteral("VaihdaYritys");
            forms::MenuItem* kohta = nullptr;
            for (forms::Control* c : ikkuna->controls())
                if (auto* m = dynamic_cast<forms::MenuItem*>(c); m && m->name().endsWith(valinta) && m->visible())
                    kohta = m;
            ASSERT_NE(kohta, nullptr);
            if (t.lopetus)
                forms::seams::expectMessage(QStringLiteral("Lopetetaanko Kolvek Laskutus?"), forms::vbYes);
            forms::seams::expectMessage(QStringLiteral("Tallennetaanko varmuuskopio ?"), forms::vbNo);
            const qsizetype alku = forms::seams::shownBoxes().size();
            kohta->choose();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
            EXPECT_EQ(forms::seams::shownBoxes().size(), alku + (t.lopetus ? 2 : 1)) << laatikoista(alku).toStdString();
            EXPECT_EQ(forms::MdiForm::current(), nullptr);
        }
        ::chmod(QFile::encodeName(kansio).constData(), 0755);
        EXPECT_TRUE(raportit.isEmpty()) << ensimmainenRaportti().toStdString();
        raportit.clear();
        EXPECT_EQ(QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), ennen);
    }
}

// The customer card file a folder or gone, told once at the launch; an
// invoice typed and saved. It is stored once with its ledger row, and the
// save goes on as a save does ("Tyhjennetäänkö…", the new invoice's
// payment term telling the card file as every new one does); the
// customer's counters are left, told in one box; no problem window. A
// second save finds nothing to store.
TEST_F(KerrotunJalkeen, AnInvoiceSavedWithTheCustomerCardFileNotThereIsStoredOnceAndItsCountersToldLeft)
{
    const QString kortisto = asiakaskortisto();
    const struct {
        const char* nimi;
        bool kansio;
        QString kerrottu;
    } tapaukset[] = {
        {"a folder", true, QStringLiteral("' ei ole tiedosto.")},
        {"missing", false, QStringLiteral(" ei löydy.")},
    };
    int laskuja = 0;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QDir(kortisto).removeRecursively();
        QFile::remove(kortisto);
        ASSERT_TRUE(QFile::copy(tuotekortisto(), kortisto)); // a file to take away
        poissa(kortisto, t.kansio);
        forms::seams::reset();
        sallivaPois();
        forms::seams::expectMessage(kortisto);
        avaaYritys("l");
        ASSERT_EQ(forms::seams::pendingExpectations(), QStringList());
        ASSERT_EQ(forms::seams::shownBoxes().size(), 1) << laatikoista(0).toStdString();
        ASSERT_TRUE(raportit.isEmpty()) << ensimmainenRaportti().toStdString();

        auto& lasku = forms::get<frmLasku>();
        auto& tuotteet = forms::get<frmTuote>();
        tuotteet.grdTuote->setRow(0);
        tuotteet.grdTuote->DblClick();
        kirjoita(*lasku.grdTuoterivit, 0, QStringLiteral("Määrä"), QStringLiteral("2"));
        lasku.txtAsno->setText(QStringLiteral("101"));
        LaskOsTiedot[0][1] = vb::Variant(QStringLiteral("Asiakas 1 Oy"));
        lasku.grdLaskOs->Refresh();

        const qsizetype alku = forms::seams::shownBoxes().size();
        forms::seams::expectMessage(QStringLiteral("Muutos on tallennettu, mutta kortiston laskureita ei "
                                                   "päivitetty:\n"));
        forms::seams::expectMessage(Tyhjennetaanko, forms::vbYes);
        // The new invoice's payment term tells the card file as before.
        forms::seams::expectMessage(kortisto);
        lasku.mnuTiedostoTallenna->choose();
        QApplication::processEvents();
        EXPECT_EQ(forms::seams::pendingExpectations(), QStringList()) << laatikoista(alku).toStdString();
        EXPECT_EQ(forms::seams::shownBoxes().size(), alku + 3) << laatikoista(alku).toStdString();
        ASSERT_GT(forms::seams::shownBoxes().size(), alku);
        EXPECT_TRUE(forms::seams::shownBoxes()[alku].prompt.contains(t.kerrottu))
            << forms::seams::shownBoxes()[alku].prompt.toStdString();
        EXPECT_TRUE(raportit.isEmpty()) << ensimmainenRaportti().toStdString();
        raportit.clear();
        ++laskuja;
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Laskuotsikot")), laskuja);
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Reskontra")), laskuja);
        EXPECT_EQ(LaskuaMuutettu, 0);
        // The sale of the product counted; the customer's owed.
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Kirjaamattomat WHERE Laji = 'asiakas'")), laskuja);

        forms::seams::expectMessage(QStringLiteral("Ei tallennettavaa"));
        lasku.mnuTiedostoTallenna->choose();
        QApplication::processEvents();
        EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Laskuotsikot")), laskuja);
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Reskontra")), laskuja);
        EXPECT_TRUE(raportit.isEmpty()) << ensimmainenRaportti().toStdString();
        VaihdaYritys();
        raportit.clear();
    }
}

// The product card file's path a folder or a file gone, a customer chosen
// and a product number typed into a row: one box naming the file and what
// to do, the row keeps what was typed, no problem window.
TEST_F(KerrotunJalkeen, AProductNumberTypedWithTheProductCardFileNotThereIsToldInOneBox)
{
    const QString kortisto = tuotekortisto();
    const struct {
        const char* nimi;
        bool kansio;
        QString kerrottu;
    } tapaukset[] = {
        {"a folder", true,
         kortisto + QStringLiteral(" on kansio eikä tiedosto.\nTarkista tuotekortiston polkumääritys valitsemalla "
                                   "Määritä|Perustiedot.\nAnna polkuun kortistotiedoston nimi.")},
        {"missing", false,
         QStringLiteral("En löydä tiedostoa ") + kortisto
             + QStringLiteral("\nTarkista tuotekortiston polkumääritys valitsemalla Määritä|Perustiedot.\nTarkista "
                              "myös, onko tiedostoa olemassa ja tarvittaessa kopioi se toisesta yrityksestä.")},
    };
    const QByteArray tiedosto = lueTiedosto(kortisto);
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QDir(kortisto).removeRecursively();
        kirjoitaTiedosto(kortisto, tiedosto);
        poissa(kortisto, t.kansio);
        forms::seams::reset();
        sallivaPois();
        forms::seams::expectMessage(t.kerrottu);
        avaaYritys("l");
        ASSERT_EQ(forms::seams::pendingExpectations(), QStringList());
        raportit.clear();

        auto& lasku = forms::get<frmLasku>();
        auto& asiakkaat = forms::get<frmAsiakas>();
        asiakkaat.grdAsiakas->setRow(0);
        asiakkaat.grdAsiakas->DblClick();
        ASSERT_EQ(lasku.txtAsno->text(), QStringLiteral("101"));
        const qsizetype alku = forms::seams::shownBoxes().size();
        forms::seams::expectMessage(t.kerrottu);
        kirjoita(*lasku.grdTuoterivit, 0, QStringLiteral("Tuotenumero"), QStringLiteral("2"));
        EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        EXPECT_EQ(forms::seams::shownBoxes().size(), alku + 1) << laatikoista(alku).toStdString();
        EXPECT_TRUE(raportit.isEmpty()) << ensimmainenRaportti().toStdString();
        raportit.clear();
        jet::Recordset rivit = lasku.datTuoterivit->Database().OpenRecordset(
            QStringLiteral("SELECT Tuotenumero FROM Tuoterivit"), jet::dbOpenSnapshot);
        ASSERT_FALSE(rivit.Eof());
        EXPECT_EQ(rivit(0).Value().toStringOr(), QStringLiteral("2"));
        rivit.Close();
        LaskuaMuutettu = 0;
        VaihdaYritys();
        raportit.clear();
    }
}

} // namespace
