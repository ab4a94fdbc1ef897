// The recipient of the letters to customers whose ledger rows came from the
// old programs: the DOS ledger's open items and the sibling program's file
// carry no name or address, so the statement, the paper reminder, the
// e-letter reminder and the collection letters take them from the customer
// card; a row that has them keeps its own. KOLVEK_TULOSTE=<folder> keeps the
// paper letters there with their pages rendered.

#include "reminders/documents/vastaanottaja.h"

#include "payments/bycustomer/vanhatrivit.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "reminders/documents/rstulostetesti.h"
#include "reminders/eletter/frmKarhue1Kirje.h"
#include "reminders/eletter/frmKarhueKirje.h"
#include "reminders/eletter/karhuekirje.h"
#include "shared/state/ohjelmatila.h"
#include "shell/companies/uusiyritys.h"
#include "shell/settings/rsperustiedot.h"
#include "support/pdfapu.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <map>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// A customer, the recipient its letters should carry (name, extra name,
// street address, postcode and town) and where its row came from.
struct Asiakas {
    const char* numero;
    const char* mista;
    QStringList vastaanottaja;
};

const Asiakas Asiakkaat[] = {
    {"2002", "DOS ledger", {"Vanha Asiakas Oy", "Osasto B", "Kuja 2", "00200 HELSINKI"}},
    {"1002", "sibling program", {"Sisar Asiakas Oy", "", "Polku 3", "00300 HELSINKI"}},
    // A row of the program's own keeps its recipient, card or no card.
    {"1001", "own invoice", {"Aalto Oy", "", "Oma tie 2", "20100 TURKU"}},
};

class Vastaanottajat : public testtuki::RsTulosteTesti {
protected:
    void SetUp() override
    {
        RsTulosteTesti::SetUp();
        // The templates and settings a new company gets.
        testtuki::uusiYritysOmillaTiedoilla();
        QFile::remove(yritysKansio() + QStringLiteral("rsperus.oma"));
        LuoOletusRsPerustiedot();
        rs("KÄSITTELYPÄIVÄ", QStringLiteral("15.3.2025"));
        rs("KORKOPROSENTTI", QStringLiteral("10"));
        NykyinenIstunto = QStringLiteral("14.3.2025 9:00:00");
        se_KytkeKarhueKirje();
        se_KytkePerintakirjeet();

        kortti(QStringLiteral("2002"), QStringLiteral("Vanha Asiakas Oy"), QStringLiteral("Osasto B"),
               QStringLiteral("Kuja 2"), QStringLiteral("00200 HELSINKI"), QString());
        kortti(QStringLiteral("1002"), QStringLiteral("Sisar Asiakas Oy"), QString(), QStringLiteral("Polku 3"),
               QStringLiteral("00300 HELSINKI"), QString());
        kortti(QStringLiteral("1001"), QStringLiteral("Aalto Yhtiöt Oy"), QStringLiteral("Pääkonttori"),
               QStringLiteral("Kuja 1"), QStringLiteral("00100 HELSINKI"), QString());

        testtuki::tuoDosAvoimet(nayta(), tilapaisKansio(), {{"2002", 501, 100}});
        testtuki::tuoSisarReskontra(ikkuna(), tilapaisKansio(), {{"1002", 601, 200}});

        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, [Asiakkaan nimi], "
                                     "[Asiakkaan osoite], [Asiakkaan paikka], Asiakasnumero, Laskunnumero, "
                                     "[Laskun pvm], [Eräpäivä], [Laskutettu mk], [Avoinna mk], Viitenumero) VALUES "
                                     "('L701', 'R701', '1', 'Aalto Oy', 'Oma tie 2', '20100 TURKU', '1001', '701', "
                                     "'1.2.2025', '13.2.2025', 300, 300, '1232')"));
        kanta.Close();
        EXPECT_TRUE(raportit.isEmpty());
    }

    void TearDown() override
    {
        for (const char* lomake : {"frmKarhueKirje", "frmKarhue1Kirje"}) {
            forms::seams::clearModalDriver(QString::fromLatin1(lomake));
            if (forms::Form* f = forms::findForm(QString::fromLatin1(lomake)))
                forms::Unload(f);
        }
        RsTulosteTesti::TearDown();
    }

    // The paper letter's recipient block (the shipped templates put it at
    // the left edge from the line of "Päivämäärä" on): four lines.
    static QStringList paperinVastaanottaja()
    {
        double alku = -1;
        for (const auto& op : toimet(RecordedOp::Text)) {
            if (op.page == 1 && op.text == QStringLiteral("Päivämäärä"))
                alku = op.y;
        }
        std::vector<RecordedOp> reunalla;
        for (const auto& op : toimet(RecordedOp::Text)) {
            if (op.page == 1 && std::abs(op.x - 1.0) < 1e-6 && op.y > alku - 1e-6)
                reunalla.push_back(op);
        }
        std::sort(reunalla.begin(), reunalla.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
        QStringList tulos;
        for (size_t i = 0; i < std::min<size_t>(4, reunalla.size()); ++i)
            tulos << reunalla[i].text;
        return tulos;
    }

    // Each letter of an e-letter file by its customer number: the postcode
    // of its EPLK record, then its recipient block (name, extra name,
    // street address, postcode and town), trimmed.
    std::map<QString, QStringList> ekirjeet(const QString& polku) const
    {
        std::map<QString, QStringList> tulos;
        const QStringList rivit = vb::decode(lueTiedosto(polku), vb::CodePage::Oem850).split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < rivit.size(); ++i) {
            if (!rivit[i].startsWith(QStringLiteral("EPLK")))
                continue;
            QStringList kirje{rivit[i].mid(6, 8).trimmed()};
            qsizetype j = i + 1;
            while (j < rivit.size() && !rivit[j].startsWith(QStringLiteral("20")))
                ++j;
            for (qsizetype k : {j, j + 1, j + 2, j + 4})
                kirje << rivit.value(k).mid(2).trimmed();
            QString numero;
            for (qsizetype k = j; k < rivit.size() && !rivit[k].startsWith(QStringLiteral("EPLK")); ++k) {
                if (rivit[k].startsWith(QStringLiteral(" 0AS.NRO  ")))
                    numero = rivit[k].mid(10).trimmed();
            }
            tulos[numero] = kirje;
        }
        return tulos;
    }
};

} // namespace

TEST_F(Vastaanottajat, TheStatementAndThePaperReminderNameTheCardsCustomerWhenTheRowHasNone)
{
    struct Kirje {
        const char* nimi;
        std::function<void(const QString&)> tulosta;
    };
    const Kirje kirjeet[] = {
        {"tiliote", [](const QString& suodatin) { TulostaTiliote(suodatin); }},
        {"maksumuistutus",
         [](const QString& suodatin) { TulostaMuistutus(suodatin, QStringLiteral("kaikille")); }},
    };
    for (const Kirje& k : kirjeet) {
        for (const Asiakas& a : Asiakkaat) {
            SCOPED_TRACE(std::string(k.nimi) + " " + a.mista);
            p().clearRecording();
            const int ennen = tyot();
            k.tulosta(QStringLiteral("Asiakasnumero = '") + QString::fromLatin1(a.numero) + u'\'');
            ASSERT_EQ(tyot(), ennen + 1);
            EXPECT_EQ(paperinVastaanottaja(), a.vastaanottaja);
            pdfapu::tallennaKatsottavaksi(p().jobs().back().file,
                                          QStringLiteral("vanhat-rivit-%1-%2").arg(k.nimi, a.numero));
        }
    }
    // Nothing of the cards is written into the ledger.
    EXPECT_EQ(reskontra({QStringLiteral("Asiakasnumero"), QStringLiteral("Asiakkaan nimi")}),
              (QStringList{"2002|Null", QStringLiteral("1002|") + QString(37, u' '), "1001|Aalto Oy"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Vastaanottajat, TheEletterRemindersAndCollectionLettersAreAddressedAndRoutedByTheCard)
{
    const QString muistutukset = tilapaisKansio() + QStringLiteral("MUISTUTUS.EPL");
    forms::seams::setModalDriver(QStringLiteral("frmKarhueKirje"), [&](forms::Form& f) {
        auto& d = static_cast<frmKarhueKirje&>(f);
        d.valinnat.txtTiedosto->setText(muistutukset);
        d.valinnat.optEiToimenpiteita->setValue(true);
        d.cmdKarhua->Click();
        forms::Unload(f);
    });
    forms::seams::expectMessage(QStringLiteral("Karhuttu 3 kpl, 600,00 euroa"));
    nayta().mnuKarhuEkirje->choose();

    // "Testaa", the letters also on paper: the grid's three rows, one
    // letter each; the first three letters are printed.
    const QString perinta = tilapaisKansio() + QStringLiteral("PERINTA.EPL");
    forms::seams::setModalDriver(QStringLiteral("frmKarhue1Kirje"), [&](forms::Form& f) {
        auto& d = static_cast<frmKarhue1Kirje&>(f);
        d.ek.txtTiedosto->setText(perinta);
        d.ek.optEiToimenpiteita->setValue(true);
        d.txtPerintatoimistolleTD->setText(tilapaisKansio() + QStringLiteral("perintatoimistolle.txt"));
        d.optPaperille->setValue(true);
        d.cmdSuorita[0]->press();
        d.cmdPeruuta->press();
    });
    p().clearRecording();
    nayta().mnuKarhue1kirje->choose();
    ASSERT_EQ(tyot(), 1);
    pdfapu::tallennaKatsottavaksi(p().jobs().back().file, QStringLiteral("vanhat-rivit-perintakirjeet"));
    QStringList paperilla;
    for (const auto& op : toimet(RecordedOp::Text))
        paperilla << op.text.trimmed();

    const auto muistutuskirjeet = ekirjeet(muistutukset);
    const auto perintakirjeet = ekirjeet(perinta);
    for (const Asiakas& a : Asiakkaat) {
        SCOPED_TRACE(a.mista);
        const QString numero = QString::fromLatin1(a.numero);
        const QString postinumero = a.vastaanottaja[3].left(5);
        ASSERT_EQ(muistutuskirjeet.count(numero), 1u);
        EXPECT_EQ(muistutuskirjeet.at(numero), QStringList{postinumero} + a.vastaanottaja);
        // A collection letter is addressed from the card whenever there is
        // one; it goes to the row's own postcode, or the card's when the
        // row has none.
        ASSERT_EQ(perintakirjeet.count(numero), 1u);
        const QStringList kortilta = numero == QLatin1String("1001")
                                         ? QStringList{"20100", "Aalto Yhtiöt Oy", "Pääkonttori", "Kuja 1",
                                                       "00100 HELSINKI"}
                                         : QStringList{postinumero} + a.vastaanottaja;
        EXPECT_EQ(perintakirjeet.at(numero), kortilta);
        EXPECT_TRUE(paperilla.contains(kortilta[1])) << paperilla.join(u'|').toStdString();
    }
    EXPECT_TRUE(raportit.isEmpty());
}
