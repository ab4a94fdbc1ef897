/*
 * Prepares a company for printing statements and reminders on paper, and reads back what the
 * printer recorded. SetUp writes the settings and puts the print routines on their hooks; a test
 * then writes its templates with lom, adds ledger rows with rivi and starts a print. The recorded
 * operations pass through toimet, and tekstit and rivilla pick the texts out of them by page or by
 * line. The recording belongs to one shared printer object, so a test that prints several times
 * clears it between prints to keep the letters apart.
 */
#pragma once
// The ledger company of the window tests with a euro currency, KORKOPROSENTTI
// 10, the statement and reminder routines on their hooks, templates written
// by the tests and what the PDF printer recorded.

#include "ledger/mainwindow/avoimettesti.h"
#include "platform/forms/menu.h"
#include "platform/printer/printerobject.h"
#include "reminders/documents/muistutus.h"
#include "reminders/documents/tiliote.h"
#include "shared/state/koukut.h"

#include <string>
#include <vector>

namespace testtuki {

class RsTulosteTesti : public AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
        rs("KORKOPROSENTTI", "10");
        // Only the file names are set here. The templates themselves must be written before
        // printing, by the helpers below or by the test.
        rs("TILIOTE", "tiliote.lom");
        rs("TILIOTETEKSTI", "tiliotxt.lom");
        rs("MAKSUMUISTUTUS", "maksumui.lom");
        rs("PERINTÄKULUT", "0");
        perus("PENNINPYÖRISTYS", "e");
        // Tests call TulostaTiliote(...) and TulostaMuistutus(...) through these hooks, so the
        // routines must be set before the first print.
        kolvek::TulostaTiliote.aseta(&kolvek::TulostaTilioteNyt);
        kolvek::TulostaMuistutus.aseta(&kolvek::TulostaMuistutusNyt);
    }

    void rs(const char* avain, const QString& arvo)
    {
        kolvek::se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(), QString::fromUtf8(avain),
                               arvo);
    }
    void perus(const char* avain, const QString& arvo)
    {
        kolvek::se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), QString(), QString::fromUtf8(avain),
                               arvo);
    }
    // Templates and texts are ANSI files in the company folder.
    QString lom(const QString& nimi, const char* sisalto)
    {
        // The literal is UTF-8 in the source and becomes one Latin-1 byte for each character, so
        // keep to characters that Latin-1 has.
        return kirjoitaTiedosto(yritysKansio() + nimi, QString::fromUtf8(sisalto).toLatin1());
    }

    // The reminder letter's template: the customer, the headings and seven
    // row lines.
    void maksumuistutuslomake()
    {
        lom(QStringLiteral("maksumui.lom"),
            ("Maksumuistutus @ASIAKKAANNIMI\n@MUISTUTUSOTSIKOT\n" + QByteArray("@MUISTUTUSRIVI\n").repeated(7))
                .constData());
    }
    // The texts of rounds 1 to 8, each naming its round.
    void perintatekstit()
    {
        for (int i = 1; i <= 8; ++i) {
            const QString nimi = QStringLiteral("perint%1.lom").arg(i);
            // The setting and the file get the same name, so the text of round 3 is found in
            // perint3.lom.
            rs(("PERINTÄTEKSTI" + std::to_string(i)).c_str(), nimi);
            lom(nimi, ("Muistutusteksti " + std::to_string(i) + "\n").c_str());
        }
    }

    // A ledger row of customer 1001 (Null due date for a null `era`).
    void rivi(const QString& numero, const char* era, double avoinna, const QString& tila = QStringLiteral("1"),
              const QString& karhu = QString(), const QString& asno = QStringLiteral("1001"))
    {
        // The number also gives both identifiers: 1001 becomes L1001 and R1001. The open sum is
        // stored as the billed sum too. An empty `era` is stored as an empty text, not as Null,
        // while an empty `karhu` becomes Null.
        jet::Database kanta = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, [Asiakkaan nimi], "
                                     "Asiakasnumero, Laskunnumero, [Laskun pvm], [Eräpäivä], [Laskutettu mk], "
                                     "[Avoinna mk], Viitenumero, [Monesko karhu]) "
                                     "VALUES (?, ?, ?, 'Aalto Oy', ?, ?, '1.2.2025', ?, ?, ?, ?, ?)"),
                      {vb::Variant(QStringLiteral("L") + numero), vb::Variant(QStringLiteral("R") + numero),
                       vb::Variant(tila), vb::Variant(asno), vb::Variant(numero),
                       era ? vb::Variant(QString::fromUtf8(era)) : vb::Variant::Null(), vb::Variant(avoinna),
                       vb::Variant(avoinna), vb::Variant(QStringLiteral("1232")),
                       karhu.isEmpty() ? vb::Variant::Null() : vb::Variant(karhu)});
        kanta.Close();
    }

    QStringList kirjanpito()
    {
        // Taken before and after a print, this list shows whether the print changed a status, an
        // open sum or a reminder mark.
        return reskontra({QStringLiteral("Laskunnumero"), QStringLiteral("Tila"), QStringLiteral("Avoinna mk"),
                          QStringLiteral("Monesko karhu"), QStringLiteral("Karhupäivä")});
    }

    static printer::PrinterObject& p() { return printer::Printer(); }
    static std::vector<printer::RecordedOp> toimet(printer::RecordedOp::Kind laji)
    {
        std::vector<printer::RecordedOp> tulos;
        for (const auto& op : p().recorded()) {
            if (op.kind == laji)
                tulos.push_back(op);
        }
        return tulos;
    }
    static QStringList tekstit(int sivu = 0)
    {
        QStringList tulos;
        for (const auto& op : toimet(printer::RecordedOp::Text)) {
            // Page 0 stands for all pages.
            if (sivu == 0 || op.page == sivu)
                tulos << op.text;
        }
        return tulos;
    }
    // The texts printed on one line (same y) of a page, left to right.
    static QStringList rivilla(const QString& teksti, int sivu = 1)
    {
        // Stays -1 when the text is not on the page, which normally leaves the result empty. When
        // the text is there more than once, the last one recorded decides the line.
        double y = -1;
        for (const auto& op : toimet(printer::RecordedOp::Text)) {
            if (op.page == sivu && op.text == teksti)
                y = op.y;
        }
        std::vector<printer::RecordedOp> rivi;
        for (const auto& op : toimet(printer::RecordedOp::Text)) {
            if (op.page == sivu && std::abs(op.y - y) < 1e-6)
                rivi.push_back(op);
        }
        // The recording order need not be the order across the page, so the x position decides.
        std::sort(rivi.begin(), rivi.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        QStringList tulos;
        for (const auto& op : rivi)
            tulos << op.text;
        return tulos;
    }
    static int tyot() { return int(p().jobs().size()); }
};

} // namespace testtuki
