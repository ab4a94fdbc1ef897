#pragma once
// The register modes' tests: a company with card files of n cards, the
// launchers, card-file routines and register modes wired, and the main
// window the three register windows open in.

#include "../cardfiles/kortistotesti.h"
#include "platform/forms/keys.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/modes/kortistotila.h"
#include "registers/rowview/frmRivitila.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/periods/kaynnistys.h"
#include "shell/startup/yleisrutiinit.h"
#include "support/nappaimisto.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace testtuki {

class KortistotilaTesti : public KortistoTesti {
protected:
    void SetUp() override
    {
        KortistoTesti::SetUp();
        kolvek::AsetaKaynnistysarvot();
        yksikko(QStringLiteral("EURO"));
        kolvek::YritysNimi = QStringLiteral("Acme Oy");
        kolvek::se_KytkeKaynnistimet();
        kolvek::se_KytkeKortistotiedostot();
        kolvek::se_KytkeKortistotila();
    }

    void TearDown() override
    {
        kolvek::OhjelmaJatkuu = -1;
        KortistoTesti::TearDown();
    }

    // The company's basic settings with the money unit.
    void yksikko(const QString& rahayksikko)
    {
        kolvek::YrityksenRahayksikko = rahayksikko;
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"),
                         (QStringLiteral("NIMI = Acme Oy\r\nRAHAYKSIKKÖ = ") + rahayksikko
                          + QStringLiteral("\r\nOLETUSALVKOODI = 22%\r\nOLETUSYKSIKKÖKOODI = kpl\r\n"))
                             .toLatin1());
    }

    // A card file of the mode ("asiakas" or "tuote") with n cards: customer
    // i is "Asiakas i" numbered 1000 + i in Tampere, product i "Tuote i"
    // numbered 100 + i - 1. Nothing of it stays open.
    QString kortisto(const QString& tila, int n, const QString& nimi = {})
    {
        kolvek::KortistoTila = tila;
        kolvek::AsetaSanatNyt();
        const QString polku = yritysKansio()
                              + (nimi.isEmpty() ? (tila == QLatin1String("asiakas") ? QStringLiteral("asiakkaat.zoc")
                                                                                     : QStringLiteral("tuotteet.zup"))
                                                : nimi);
        // A file of an earlier round goes (a window may still hold it open).
        kolvek::KortistoRs = jet::Recordset();
        QFile::remove(polku);
        kolvek::LuoUusiTietokantaNyt(polku);
        kolvek::KortistoRs.Close();
        kolvek::KortistoRs = jet::Recordset();
        jet::Database db = jet::OpenDatabase(polku);
        {
            jet::Transaction t(db);
            for (int i = 1; i <= n; ++i) {
                const QString luku = QString::number(i);
                if (tila == QLatin1String("asiakas"))
                    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Paikka, Numero, [Ostanut mk]) VALUES ('Asiakas ")
                               + luku + QStringLiteral("', '33100 TAMPERE', '") + QString::number(1000 + i)
                               + QStringLiteral("', ") + luku + u')');
                else
                    db.Execute(QStringLiteral("INSERT INTO Tuotteet (Nimike, Tuotenumero) VALUES ('Tuote ") + luku
                               + QStringLiteral("', '") + QString::number(99 + i) + QStringLiteral("')"));
            }
            t.Commit();
        }
        db.Close();
        kolvek::KortistoTietokanta.clear();
        return polku;
    }

    // A database of the tables given, each of one column.
    QString tauluin(const QString& nimi, const QStringList& taulut)
    {
        const QString polku = yritysKansio() + nimi;
        jet::Database db = jet::CreateDatabase(polku, kolvek::JetKieliasetus);
        for (const QString& t : taulut)
            db.Execute(QStringLiteral("CREATE TABLE [") + t + QStringLiteral("] ([Nimi] TEXT (50))"));
        db.Close();
        return polku;
    }

    static int rivimaara(const QString& tietokanta, const QString& taulu)
    {
        return static_cast<int>(rivit(tietokanta, QStringLiteral("[") + taulu + u']').size());
    }

    // The register windows loaded, in load order.
    static QStringList rekisterinIkkunat()
    {
        QStringList n;
        for (forms::Form* f : forms::loadedForms()) {
            const QString nimi = f->name();
            if (nimi == QLatin1String("frmRajattu") || nimi == QLatin1String("frmSelaustila")
                || nimi == QLatin1String("frmRivitila"))
                n << nimi;
        }
        return n;
    }

    static kolvek::frmMDI& paaikkuna() { return forms::get<kolvek::frmMDI>(); }

    // The captions of the browse view and the row view, which count the
    // cards of the register.
    static QStringList nakymienOtsikot()
    {
        return {forms::get<kolvek::frmSelaustila>().caption(), forms::get<kolvek::frmRivitila>().caption()};
    }

    // The main window with the register's windows side by side, kept as a
    // picture with KOLVEK_KUVAT.
    static void rinnakkainKuvaksi(const QString& nimi)
    {
        kolvek::frmMDI& paa = paaikkuna();
        paa.setWindowState(forms::vbNormal);
        paa.resize(1500, 800);
        QApplication::processEvents();
        paa.Arrange(forms::vbTileVertical);
        kuva(&paa, nimi);
    }

    // Typed into the row view's cell at full speed.
    static void rivitilaan(int rivi, const QString& nappaimet)
    {
        kolvek::frmRivitila& f = forms::get<kolvek::frmRivitila>();
        aktivoi(&f);
        f.grdRivitila->setFocus();
        f.grdRivitila->setRow(rivi);
        f.grdRivitila->setCol(0);
        QApplication::processEvents();
        forms::SendKeys(nappaimet, true);
        QApplication::processEvents();
    }

    // With KOLVEK_KUVAT set, the window is kept in that folder as a picture
    // for a look after a change.
    static void kuva(QWidget* ikkuna, const QString& nimi)
    {
        const QString kansio = qEnvironmentVariable("KOLVEK_KUVAT");
        if (kansio.isEmpty())
            return;
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::screenshot(ikkuna, QDir(kansio).filePath(nimi + QStringLiteral(".png"))));
    }
};

} // namespace testtuki
