/*
 * Carries a test from stored invoices to the written file and back. SetUp prepares the company and
 * customer 501, lisaaLasku stores invoices for that customer, and dialogi fills the form the test
 * then runs. Afterwards tiedosto reads the result, sanomat and kirjekuoret cut it up, tarkista
 * validates a message and polut flattens it for arvo and arvot. The data passes between these
 * steps through database files and the program's global state, so invoices must be stored before
 * the form is run.
 */
#pragma once
// The Finvoice tests' fixture: the invoice-entry company with a full
// customer card file, a billing database filled invoice by invoice, the
// dialog filled with a valid seller, and the messages of a written file cut
// apart, checked against the program's DTD and read as element paths.

#include "einvoicing/finvoice/finvoiceajo.h"
#include "einvoicing/finvoice/frmXmlFinvoice.h"
#include "invoicing/entry/laskutesti.h"
#include "platform/jet/database.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/state/ohjelmatila.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace testtuki {

using Arvot = QMap<QString, vb::Variant>;

// The row builders agree with each other by default: the same customer number, the same "T"
// identifier and a total of 124 with 24 % VAT. A test that changes one of them has to change the
// others too if it needs an invoice that adds up.
class FinvoiceTesti : public LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
        asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
        asetaPerustieto(QStringLiteral("LY-TUNNUS"), QStringLiteral("1234567-1"));
        asetaPerustieto(QStringLiteral("HYVITYSLASKUTEKSTI"), QStringLiteral("HYVITYSLASKU"));
        // An old card file goes first, so that the CREATE TABLE statements start from an empty
        // database.
        QFile::remove(asiakaskortisto());
        jet::Database kanta = jet::CreateDatabase(asiakaskortisto(), kolvek::JetKieliasetus);
        kanta.Execute(kolvek::fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), kolvek::AsiakkaatSarakkeet()));
        kanta.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
        // Closed here because lisaaAsiakas opens the same file for itself.
        kanta.Close();
        lisaaAsiakas(QStringLiteral("501"), QStringLiteral("FI2112345600000785 + NDEAFIHH"), QStringLiteral("7654321-?"));
    }

    // Adds one row and closes the database again, so the program can open the file afterwards. At
    // least one column is needed, since an empty list gives no valid statement.
    static void lisaa(const QString& polku, const QString& taulu, const Arvot& arvot)
    {
        jet::Database kanta = jet::OpenDatabase(polku);
        QStringList sarakkeet, paikat;
        QList<vb::Variant> luvut;
        // One pass fills all three lists, so column, placeholder and value stay in step. Two
        // columns give "([Koodi],[Teksti]) VALUES (?,?)". The brackets are needed for names such
        // as "Y-tunnus" and "alv %", and parameters spare the values any quoting.
        for (auto it = arvot.cbegin(); it != arvot.cend(); ++it) {
            sarakkeet << u'[' + it.key() + u']';
            paikat << QStringLiteral("?");
            luvut << it.value();
        }
        kanta.Execute(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] (") + sarakkeet.join(u',')
                          + QStringLiteral(") VALUES (") + paikat.join(u',') + u')',
                      luvut);
        kanta.Close();
    }

    void lisaaAsiakas(const QString& numero, const QString& koodirivi, const QString& ytunnus)
    {
        lisaa(asiakaskortisto(), QStringLiteral("Asiakkaat"),
              {{QStringLiteral("Numero"), numero},
               {QStringLiteral("Nimi"), QStringLiteral("Asiakas")},
               {QStringLiteral("Koodirivi"), koodirivi},
               {QStringLiteral("Y-tunnus"), ytunnus}});
    }

    // The due date is the invoice date plus the 14 days of the payment term. The & in the billing
    // name makes each default invoice pass through the escaping.
    static Arvot otsikko(const QString& numero)
    {
        return {{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
                {QStringLiteral("Laskunnumero"), numero},
                {QStringLiteral("Päivämäärä"), QStringLiteral("3.2.2005")},
                {QStringLiteral("Asiakasnumero"), QStringLiteral("501")},
                {QStringLiteral("Laskutusnimi"), QStringLiteral("Asiakas & Co Oy")},
                {QStringLiteral("Laskutusosoite"), QStringLiteral("Kuja 1")},
                {QStringLiteral("Laskutuspaikka"), QStringLiteral("00100 HELSINKI")},
                {QStringLiteral("Laskutuspuhelin"), QStringLiteral("09 123")},
                {QStringLiteral("Maksuehto"), QStringLiteral("14 vrk netto")},
                {QStringLiteral("Eräpäivä"), QStringLiteral("17.2.2005")},
                {QStringLiteral("Viitenumero"), QStringLiteral("10016")},
                {QStringLiteral("Viivekorko"), QStringLiteral("16 %")},
                {QStringLiteral("Viitteenne"), QStringLiteral("Tilaus 5")},
                {QStringLiteral("Loppusumma"), 124.0}};
    }

    // Splits a gross sum that includes 24 % VAT. With 124 the tax is 24, the net is 100 and the
    // unit price is 124 / 2.48 = 50, where 2.48 is two pieces times 1.24. A gross of 0 makes a row
    // with text only: quantity, unit, price and percentage are Null while the sums are 0.
    static Arvot rivi(const QString& numero, const QString& nimike = QStringLiteral("Ruuvi"), double brutto = 124)
    {
        return {{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
                {QStringLiteral("Laskunnumero"), numero},
                {QStringLiteral("Tuotenumero"), QStringLiteral("A1")},
                {QStringLiteral("Nimike"), nimike},
                {QStringLiteral("Määrä"), brutto == 0 ? vb::Variant::Null() : vb::Variant(2.0)},
                {QStringLiteral("Yksikkö"), brutto == 0 ? vb::Variant::Null() : vb::Variant(QStringLiteral("kpl"))},
                {QStringLiteral("a-hinta"), brutto == 0 ? vb::Variant::Null() : vb::Variant(brutto / 2.48)},
                {QStringLiteral("alv %"), brutto == 0 ? vb::Variant::Null() : vb::Variant(24.0)},
                {QStringLiteral("alv mk"), brutto * 24 / 124},
                {QStringLiteral("netto mk"), brutto * 100 / 124},
                {QStringLiteral("brutto mk"), brutto}};
    }

    // Without a date there is no cash discount and its sum is 0. With one, the sum is 121.52,
    // which is 124 less 2 %.
    static Arvot reskontra(const QString& numero, const QString& kassaAlePvm = {})
    {
        return {{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
                {QStringLiteral("Laskunnumero"), numero},
                {QStringLiteral("Kassa-ale pvm"), kassaAlePvm},
                {QStringLiteral("Laskutettu mk"), 124.0},
                {QStringLiteral("Kassa-mk"), kassaAlePvm.isEmpty() ? 0.0 : 121.52}};
    }

    // Fills the columns of one VAT class and the totals, which are equal because the row has no
    // other class. Only class "1" bears tax: 124 splits into 100 and 24, while class "2" would
    // have a base of 124 and no tax.
    static Arvot alv(const QString& numero, const QString& luokka = QStringLiteral("1"), double brutto = 124)
    {
        const QString k = QStringLiteral("Kanta ") + luokka;
        const double vero = luokka == QLatin1String("1") ? brutto * 24 / 124 : 0;
        return {{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
                {QStringLiteral("Laskunnumero"), numero},
                {k + QStringLiteral(": peruste"), brutto - vero},
                {k + QStringLiteral(": vero"), vero},
                {k + QStringLiteral(": brutto"), brutto},
                {QStringLiteral("Yhteensä: peruste"), brutto - vero},
                {QStringLiteral("Yhteensä: vero"), vero},
                {QStringLiteral("Yhteensä: brutto"), brutto}};
    }

    // A whole invoice: header (with changes), one row, ledger row, VAT.
    void lisaaLasku(const QString& numero, const Arvot& muutokset = {})
    {
        Arvot o = otsikko(numero);
        // A change replaces a default or adds a column, in the header only. The product row,
        // ledger row and VAT row keep their sums of 124 even if Loppusumma is changed.
        for (auto it = muutokset.cbegin(); it != muutokset.cend(); ++it)
            o[it.key()] = it.value();
        const QString kanta = kolvek::LaskutusTietokannanPolku;
        // The four rows belong together through the identifier "T" + numero, so each invoice in a
        // test needs its own number.
        lisaa(kanta, QStringLiteral("Laskuotsikot"), o);
        lisaa(kanta, QStringLiteral("Tuoterivit"), rivi(numero));
        lisaa(kanta, QStringLiteral("Reskontra"), reskontra(numero));
        lisaa(kanta, QStringLiteral("ALV-erittely"), alv(numero));
    }

    // The dialog loaded, with a valid seller, the range and the file.
    kolvek::frmXmlFinvoice& dialogi(const QString& eka, const QString& vika, const QString& nimi)
    {
        auto& f = forms::get<kolvek::frmXmlFinvoice>();
        f.txtEkaLsno->setText(eka);
        f.txtVikaLsno->setText(vika);
        // An empty name leaves the field empty instead of giving the bare folder path.
        f.txtTiedosto->setText(nimi.isEmpty() ? QString() : yritysKansio() + nimi);
        f.txtSellerPartyIdentifier->setText(QStringLiteral("1234567-1"));
        // The same account as PANKKI1 in SetUp: 123456-785 filled with zeros to 12345600000785,
        // after the country code and check digits.
        f.txtSellerAccountIBAN(1)->setText(QStringLiteral("FI2112345600000785"));
        f.txtSellerAccountBIC(1)->setText(QStringLiteral("NDEAFIHH"));
        f.optEiToimenpiteita->setValue(true);
        return f;
    }

    // Takes the same bare name as dialogi, relative to the company folder.
    QByteArray tiedosto(const QString& nimi) const { return lueTiedosto(yritysKansio() + nimi); }

    // The messages (from "<?xml" to "</Finvoice>") and envelopes of a file.
    static QList<QByteArray> palat(const QByteArray& sisalto, const QByteArray& alku, const QByteArray& loppu)
    {
        QList<QByteArray> tulos;
        qsizetype i = 0;
        // Each search goes on from the end of the previous piece, and anything between pieces is
        // left out.
        while ((i = sisalto.indexOf(alku, i)) >= 0) {
            const qsizetype j = sisalto.indexOf(loppu, i);
            // A piece without its end mark is returned up to the end of the file, so a message cut
            // short is seen by the checks instead of disappearing.
            if (j < 0) {
                tulos << sisalto.mid(i);
                break;
            }
            tulos << sisalto.mid(i, j + loppu.size() - i);
            i = j + loppu.size();
        }
        return tulos;
    }
    static QList<QByteArray> sanomat(const QByteArray& sisalto)
    {
        // The blank after "<?xml" keeps other instructions that begin the same way, such as
        // xml-stylesheet, from matching.
        return palat(sisalto, "<?xml ", "</Finvoice>");
    }
    static QList<QByteArray> kirjekuoret(const QByteArray& sisalto)
    {
        // The start mark has no ">" because the tag may carry attributes.
        return palat(sisalto, "<SOAP-ENV:Envelope", "</SOAP-ENV:Envelope>");
    }

    // Looks along the search path, as tarkista starts the tool by its bare name.
    static bool xmllintLoytyy() { return !QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(); }

    // xmllint's complaints, "" for a valid message; dtd false: only
    // well-formedness.
    QString tarkista(const QByteArray& sanoma, bool dtd = true)
    {
        // Also under the name the DOCTYPE line gives, beside the message.
        const QString dtdPolku = tilapaisKansio() + QStringLiteral("Finvoice.dtd");
        // The DTD is written once for each temporary folder, while the message file is overwritten
        // at every call.
        if (!QFile::exists(dtdPolku)) {
            const QByteArray ohjelmanDtd = kolvek::fe_FinvoiceDtd();
            // A missing DTD is reported as a complaint, so it can't pass for a valid message.
            if (ohjelmanDtd.isEmpty())
                return QStringLiteral("The program has no DTD");
            kirjoitaTiedosto(dtdPolku, ohjelmanDtd);
        }
        kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("sanoma.xml"), sanoma);
        // Relative names: xmllint reads its arguments as addresses, and the
        // test folder's name has a blank.
        QProcess p;
        p.setWorkingDirectory(tilapaisKansio());
        QStringList argumentit{QStringLiteral("--noout")};
        if (dtd)
            argumentit << QStringLiteral("--dtdvalid") << QStringLiteral("Finvoice.dtd");
        argumentit << QStringLiteral("sanoma.xml");
        p.start(QStringLiteral("xmllint"), argumentit);
        p.waitForFinished(30000);
        if (p.exitCode() == 0)
            return {};
        // The message follows the complaints, read as Latin-1 because that is how it was written.
        return QString::fromLocal8Bit(p.readAllStandardError()) + QStringLiteral("\n---\n")
               + QString::fromLatin1(sanoma);
    }

    // "Path=text" of every element with text and "Path@attribute=value" of
    // every attribute, in document order.
    static QStringList polut(const QByteArray& sanoma)
    {
        // pino holds the names of the open elements, outermost first. An element is listed when it
        // ends, so a parent comes after its children: <A><B x="1">t</B></A> gives "A/B@x=1",
        // "A/B=t" and "A=".
        QStringList tulos, pino;
        QString teksti;
        QXmlStreamReader r(sanoma);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                pino << r.name().toString();
                teksti.clear();
                for (const QXmlStreamAttribute& a : r.attributes())
                    tulos << pino.join(u'/') + u'@' + a.qualifiedName().toString() + u'=' + a.value().toString();
            } else if (r.isCharacters()) {
                // The reader may deliver one text in several pieces, so they are joined until the
                // element ends.
                teksti += r.text();
            } else if (r.isEndElement()) {
                // Text of blanks alone counts as empty, so the indentation inside a parent element
                // doesn't show up as its value.
                if (!teksti.trimmed().isEmpty() || r.name() != pino.last())
                    tulos << pino.join(u'/') + u'=' + teksti;
                else
                    tulos << pino.join(u'/') + u'=';
                teksti.clear();
                pino.removeLast();
            }
        }
        // A parse error becomes a last entry of its own, so a broken message doesn't look like a
        // short one.
        if (r.hasError())
            tulos << QStringLiteral("VIRHE: ") + r.errorString();
        return tulos;
    }

    // The values of one path.
    static QStringList arvot(const QStringList& p, const QString& polku)
    {
        QStringList tulos;
        // The "=" belongs to the comparison: without it "A/B" would also match "A/BC=1" and
        // "A/B@x=1". A "=" inside the value does no harm, as only the first one is skipped.
        for (const QString& s : p)
            if (s.startsWith(polku + u'='))
                tulos << s.mid(polku.size() + 1);
        return tulos;
    }
    static QString arvo(const QStringList& p, const QString& polku)
    {
        const QStringList a = arvot(p, polku);
        // The first value is taken when the path repeats. The marker for a missing path keeps it
        // apart from an element that is present but empty.
        return a.isEmpty() ? QStringLiteral("<puuttuu>") : a.first();
    }

    // The file names of the company folder.
    QStringList kansionTiedostot() const
    {
        // Hidden files are listed too, so a file left behind by a run is noticed, and sorting by
        // name gives a fixed order to compare with.
        QStringList t = QDir(yritysKansio()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        t.removeAll(QStringLiteral("finvoice.oma"));
        return t;
    }
};

} // namespace testtuki
