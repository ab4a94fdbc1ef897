// An invoice another program left past what the program holds as money, among
// good ones: every run of the e-invoicing menus that writes saved invoices
// into a file passes it over and tells it after the run as the batch print
// does; the others are written.

#include "einvoicing/common/raharajat.h"

#include "einvoicing/common/raharajatesti.h"
#include "einvoicing/directdebit/suoraveloitustesti.h"
#include "einvoicing/financing/frmrahoitusyhtio.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"

#include <QFile>
#include <functional>
#include <optional>

using namespace kolvek;

namespace {

class Raharajat : public testtuki::RajaTesti<testtuki::SuoraveloitusTesti> {
protected:
    void SetUp() override
    {
        RajaTesti::SetUp();
        // The direct debit takes the payer's account from the card.
        jet::Database kanta = jet::OpenDatabase(asiakaskortisto());
        kanta.Execute(QStringLiteral("UPDATE Asiakkaat SET Laskutusosoite = '123456-785' WHERE Numero = '501'"));
        kanta.Close();
    }

    QString polku(const char* nimi) const { return yritysKansio() + QString::fromLatin1(nimi); }

    // Each run over invoices 1-3, giving the numbers of the invoices it wrote.
    struct Ajo {
        const char* nimi;
        std::function<QStringList(Raharajat&)> aja;
    };
    static QList<Ajo> ajot()
    {
        return {
            {"Finvoice",
             [](Raharajat& t) {
                 t.dialogi(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("L.XML")).cmdOK->press();
                 QStringList n;
                 for (const QByteArray& s : sanomat(t.tiedosto(QStringLiteral("L.XML"))))
                     n << arvo(polut(s), QStringLiteral("Finvoice/InvoiceDetails/InvoiceNumber"));
                 return n;
             }},
            {"the direct-debit request file",
             [](Raharajat& t) {
                 SvValinnat v = t.valinnat();
                 v.vika = QStringLiteral("3");
                 SvLoki loki;
                 t.aja(v, loki);
                 QStringList n;
                 // The totals 1, 2 and 3 in cents.
                 for (const QString& r : t.tietueet(v.tiedosto))
                     if (r.startsWith(u'3'))
                         n << QString::number(r.mid(30, 11).toInt() / 100);
                 return n;
             }},
            {"the financing company's transfer file",
             [](Raharajat& t) {
                 auto& f = forms::get<frmrahoitusyhtio>();
                 f.txtLaskusta->setText(QStringLiteral("1"));
                 f.txtLaskuun->setText(QStringLiteral("3"));
                 f.txtTiedosto->setText(t.polku("rahoitus.txt"));
                 f.opteimuuta->setValue(true);
                 f.cmdOk->press();
                 // The invoice records' numbers (positions 25-31).
                 QStringList n;
                 for (const QString& r : QString::fromLatin1(t.lueTiedosto(t.polku("rahoitus.txt"))).split(u'\n'))
                     if (r.mid(4, 1) == QLatin1String("3"))
                         n << QString::number(r.mid(24, 7).toInt());
                 return n;
             }},
        };
    }
};

TEST_F(Raharajat, EveryRunPassesOverAnInvoicePastTheMoneyRangeAndTellsIt)
{
    for (const testtuki::RajaTapaus& tapaus : testtuki::rajaTapaukset()) {
        SCOPED_TRACE(tapaus.nimi);
        for (const Ajo& ajo : ajot()) {
            SCOPED_TRACE(ajo.nimi);
            laskut(tapaus);
            for (const char* nimi : {"L.XML", "suoravel.txt", "rahoitus.txt"})
                QFile::remove(polku(nimi));
            if (tapaus.ohitetaan)
                forms::seams::expectMessage(testtuki::RajojenYliOhitettu);
            EXPECT_EQ(ajo.aja(*this), tapaus.ohitetaan ? (QStringList{"1", "3"}) : (QStringList{"1", "2", "3"}));
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        }
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The fixed-width files on invoices 1, 2, ... of the given totals: an amount
// at its field's edge is written whole, one digit wider or without the sign
// the field lacks leaves its invoice out and is told, and a total past the
// trailer's field refuses the run without a file.
class Kenttaleveydet : public Raharajat {
protected:
    void laskut(const QList<double>& summat, const QStringList& lauseet = {})
    {
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "Reskontra", "ALV-erittely"})
            kanta.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu) + u']');
        kanta.Close();
        for (int n = 1; n <= summat.size(); ++n)
            lisaaLasku(QString::number(n), {{QStringLiteral("Loppusumma"), summat.at(n - 1)}});
        kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const QString& lause : lauseet)
            kanta.Execute(lause);
        kanta.Close();
    }

    struct Tapaus {
        const char* nimi;
        QList<double> summat;
        QStringList lauseet;
        // The amount fields written; none when no file was made.
        std::optional<QStringList> kirjoitetut;
        // The box after the run (its text or a part of it), or none.
        QString viesti;
    };
    struct Kirjoittaja {
        const char* nimi;
        std::function<std::optional<QStringList>(Kenttaleveydet&, int vika)> aja;
        QList<Tapaus> tapaukset;
    };
    static QList<Kirjoittaja> kirjoittajat()
    {
        const QString toinen = fe_KenttaanMahtumattomatTeksti({QStringLiteral("2")});
        const QList<double> yksitoista(11, 9999999999.99);
        return {
            {"the direct-debit request file",
             [](Kenttaleveydet& t, int vika) -> std::optional<QStringList> {
                 SvValinnat v = t.valinnat();
                 v.vika = QString::number(vika);
                 SvLoki loki;
                 t.aja(v, loki);
                 if (!QFile::exists(v.tiedosto))
                     return std::nullopt;
                 QStringList n;
                 for (const QString& r : t.tietueet(v.tiedosto))
                     if (r.startsWith(u'3'))
                         n << r.mid(30, 11);
                 return n;
             },
             {
                 {"an amount at the field's edge", {1, 999999999.99, 3}, {},
                  QStringList{"00000000100", "99999999999", "00000000300"}, {}},
                 {"an amount one digit wider", {1, 1000000000.0, 3}, {}, QStringList{"00000000100", "00000000300"},
                  toinen},
                 // A credit note is logged and left out, as before.
                 {"a negative amount", {1, -2, 3}, {}, QStringList{"00000000100", "00000000300"}, {}},
                 {"a reference one digit wider",
                  {1, 2, 3},
                  {QStringLiteral("UPDATE Laskuotsikot SET Viitenumero = '123456789012345678901' "
                                  "WHERE Laskunnumero = '2'")},
                  QStringList{"00000000100", "00000000300"},
                  toinen},
                 {"a total past the trailer's field", QList<double>(11, 999999999.99), {}, std::nullopt,
                  QStringLiteral("Suoraveloituspyyntöjen yhteissumma")},
             }},
            {"the financing company's transfer file",
             [](Kenttaleveydet& t, int vika) -> std::optional<QStringList> {
                 auto& f = forms::get<frmrahoitusyhtio>();
                 f.txtLaskusta->setText(QStringLiteral("1"));
                 f.txtLaskuun->setText(QString::number(vika));
                 f.txtTiedosto->setText(t.polku("rahoitus.txt"));
                 f.opteimuuta->setValue(true);
                 f.cmdOk->press();
                 if (!QFile::exists(t.polku("rahoitus.txt")))
                     return std::nullopt;
                 QStringList n;
                 for (const QString& r : QString::fromLatin1(t.lueTiedosto(t.polku("rahoitus.txt"))).split(u'\n'))
                     if (r.mid(4, 1) == QLatin1String("3"))
                         n << r.mid(46, 14);
                 return n;
             },
             {
                 {"an amount at the field's edge", {1, -9999999999.99, 3}, {},
                  QStringList{"01000000000100", "02999999999999", "01000000000300"}, {}},
                 {"an amount one digit wider", {1, 10000000000.0, 3}, {},
                  QStringList{"01000000000100", "01000000000300"}, toinen},
                 // Kassa-mk above the total: a discount below 0 in a field
                 // without a sign.
                 {"a negative cash discount",
                  {1, 2, 3},
                  {QStringLiteral("UPDATE Reskontra SET [Kassa-mk] = 5 WHERE Laskuntunniste = 'T2'")},
                  QStringList{"01000000000100", "01000000000300"},
                  toinen},
                 {"a total past the trailer's field", yksitoista, {}, std::nullopt,
                  QStringLiteral("Laskujen yhteissumma")},
             }},
        };
    }
};

TEST_F(Kenttaleveydet, NoFixedWidthFileCutsAnAmountOrANumber)
{
    for (const Kirjoittaja& k : kirjoittajat()) {
        SCOPED_TRACE(k.nimi);
        for (const Tapaus& t : k.tapaukset) {
            SCOPED_TRACE(t.nimi);
            laskut(t.summat, t.lauseet);
            for (const char* nimi : {"suoravel.txt", "rahoitus.txt"})
                QFile::remove(polku(nimi));
            if (!t.viesti.isEmpty())
                forms::seams::expectMessage(t.viesti);
            EXPECT_EQ(k.aja(*this, int(t.summat.size())), t.kirjoitetut);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        }
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST(SvLopputietue, CountAndTotalFitUpToTheirFields)
{
    EXPECT_EQ(fe_SvLopputietueEiMahdu(999998, 999999999999), QString());
    EXPECT_NE(fe_SvLopputietueEiMahdu(999999, 1), QString());
    EXPECT_NE(fe_SvLopputietueEiMahdu(1, 1000000000000), QString());
}

// Null and the empty text are no amount; a number and a text are read as
// the writers read them.
TEST(TallennettuRaha, ValuesWithinAndPastTheRange)
{
    const struct {
        vb::Variant arvo;
        bool rajoissa;
    } tapaukset[] = {
        {vb::Variant::Null(), true},
        {vb::Variant(QString()), true},
        {vb::Variant(-922337203685477.0), true},
        {vb::Variant(1e308), false},
        {vb::Variant(-1e16), false},
        {vb::Variant(QStringLiteral("12,5")), true},
        {vb::Variant(QStringLiteral("1 000 000 000 000 000")), false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.arvo.toStringOr().toStdString());
        EXPECT_EQ(fe_TallennettuRahaRajoissa(t.arvo), t.rajoissa);
    }
}

} // namespace
