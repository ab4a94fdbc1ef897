/*
 * Turns one code of a print layout into ink at the printer's current position. A code loses its
 * marker character and its font in brackets, then is matched against the families in a fixed
 * order: logo, card file field, cell of an invoice row, action, account code, named value. Actions
 * print or move the position themselves, while the others give a text that is printed at the end
 * in one place. Values are read when the code is printed, from the document tables, the invoice
 * window, the basic settings and the run state in Tulostus and RiviTila, so these must be filled
 * before the layout is run.
 */
#include "printouts/documents/kenttakoodit.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/printer/picture.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "printouts/documents/laskuntulostus.h"
#include "printouts/documents/lomakesovitus.h"
#include "printouts/documents/tulostusfontit.h"
#include "printouts/documents/tuoterivitulostus.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"
#include "shared/values/tunnisteet.h"
#include "shared/values/valuutta.h"
#include "shell/converter/iban.h"
#include "shell/settings/perustiedot.h"

#include <QHash>
#include <functional>

namespace kolvek {

namespace {

printer::PrinterObject& P()
{
    return printer::Printer();
}

// Column 1 of a row is its value. A row that is missing or too short gives an empty text, so a
// layout can name a cell the document has not filled.
QString arvo(const Otsikkotiedot& taulu, int rivi)
{
    if (rivi < 0 || rivi >= taulu.size() || taulu.at(rivi).size() < 2)
        return QString();
    return taulu.at(rivi).at(1).toStringOr(QString());
}

// The key is read as UTF-8 because some keys have letters outside ASCII, such as LÄHETESOVITUS.
QString pt(const char* avain)
{
    return Perustieto(QString::fromUtf8(avain));
}

// "###########0.00": two decimals, no grouping, the decimal comma.
QString kaksiDesimaalia(double luku)
{
    QString s = QString::number(luku, 'f', 2);
    // A small negative such as -0.004 rounds to "-0.00", so the sign is dropped here.
    if (s == QStringLiteral("-0.00"))
        s = QStringLiteral("0.00");
    s.replace(u'.', u',');
    return s;
}

// "### ### ### ##0.00": the same with the integer digits grouped in threes.
QString ryhmiteltyna(double luku)
{
    const QString s = kaksiDesimaalia(luku);
    const bool miinus = s.startsWith(u'-');
    const qsizetype pilkku = s.indexOf(u',');
    // The sign is taken off before grouping, or -123456 would come out as "- 123 456". The blanks
    // go in from the right: 1234567,50 gets one at 4 and one at 1, which gives "1 234 567,50".
    QString kokonaiset = s.mid(miinus ? 1 : 0, pilkku - (miinus ? 1 : 0));
    for (qsizetype i = kokonaiset.size() - 3; i > 0; i -= 3)
        kokonaiset.insert(i, u' ');
    return (miinus ? QStringLiteral("-") : QString()) + kokonaiset + s.mid(pilkku);
}

// Groups of five counted from the right, one blank between.
QString viiteRyhmina(const QString& viite)
{
    QString tulos;
    const qsizetype n = viite.size();
    // A blank goes in where the count of characters left is a multiple of five, so the short group
    // comes first: "1234567" becomes "12 34567".
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 5 == 0)
            tulos += u' ';
        tulos += viite.at(i);
    }
    return tulos.trimmed();
}

// Cuts blanks from the end only; those at the start are kept, as they are part of the placing.
QString ilmanLoppuvalilyonteja(QString s)
{
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

// Null when the invoice window is not found or not loaded. Callers must test it and give an empty
// value.
frmLasku* ladattuLasku()
{
    auto* l = dynamic_cast<frmLasku*>(forms::findForm(QStringLiteral("frmLasku")));
    return l && l->isLoaded() ? l : nullptr;
}

// The line height of the font in force now, so the same move is longer after a larger font has
// been set. Callers that change the font must mind when they call this.
double tekstiHeight()
{
    return P().TextHeight(QStringLiteral("dq"));
}

} // namespace

void tulostaLogo(const QString& koodi)
{
    // The codes count from 1 and the keys of the settings file from 0: LOGO2 reads LOGO1, LEVEYS1
    // and KORKEUS1. A last character that is not a digit becomes -1 and ends here too.
    const int i = koodi.right(1).toInt() - 1;
    if (i < 0 || i > 3)
        return;
    const QString tiedosto = YritysKansio + QStringLiteral("logot.oma");
    const QString n = QString::number(i);
    const QString polku = fe_Yrityspolku(fe_LueIni(tiedosto, QString(), QStringLiteral("LOGO") + n));
    if (polku.isEmpty() || !fe_OnkoTiedosto(polku))
        return;
    const printer::Picture kuva = printer::LoadPicture(polku);
    double w = fe_yleisval(fe_LueIni(tiedosto, QString(), QStringLiteral("LEVEYS") + n));
    double h = fe_yleisval(fe_LueIni(tiedosto, QString(), QStringLiteral("KORKEUS") + n));
    // When only one measure is given, the other follows from the picture's proportions: height 2
    // and a picture of 300 by 100 give width 6. The tests on the picture's size keep the division
    // from zero. With both measures zero the picture is painted without a size.
    if (w == 0 && h > 0 && kuva.Height() > 0)
        w = h * kuva.Width() / kuva.Height();
    else if (w > 0 && h == 0 && kuva.Width() > 0)
        h = w * kuva.Height() / kuva.Width();
    const double x = P().CurrentX();
    const double y = P().CurrentY();
    if (w != 0 || h != 0)
        P().PaintPicture(kuva, x, y, w, h);
    else
        P().PaintPicture(kuva, x, y);
    // The position is put back so that the text after the logo starts where it would without it.
    P().setCurrentX(x);
    P().setCurrentY(y);
}

namespace {

void vaihdaTulostin(const QString& koodi)
{
    // The printer's name stands in the brackets; without a closing bracket the rest of the code is
    // the name.
    const qsizetype alku = koodi.indexOf(u'[');
    const qsizetype loppu = koodi.indexOf(u']', alku + 1);
    const QString nimi = loppu < 0 ? koodi.mid(alku + 1) : koodi.mid(alku + 1, loppu - alku - 1);
    // Naming the printer already in use must change nothing, or the open job would be cut in two
    // here.
    if (nimi.compare(P().DeviceName(), Qt::CaseInsensitive) == 0)
        return;
    const bool kirjoitin = koodi.startsWith(QStringLiteral("KIRJOITIN["), Qt::CaseInsensitive);
    // An open job belongs to the old printer and has to be closed before another is chosen. With
    // an empty name it is ended normally. With a name, TULOSTIN[ drops it, while KIRJOITIN[ drops
    // it only on page 1 with the position still under 0.1 from the top, and otherwise ends it so
    // that what was printed comes out.
    if (P().jobOpen()) {
        bool hylkaa;
        if (kirjoitin)
            hylkaa = !nimi.isEmpty() && P().Page() == 1 && P().CurrentY() < 0.1;
        else
            hylkaa = !nimi.isEmpty();
        if (hylkaa)
            P().KillDoc();
        else
            P().EndDoc();
    }
    se_ValitseTulostin(nimi);
}

// "AS_" and "TU_": a field of the customer or product card file.
QString kortistonKentta(const QString& koodi)
{
    // After the three-character prefix, underscores stand for blanks, and a field asked for in
    // euros is read from the one ending in "mk": "TU_hinta_euro" reads the field "hinta mk".
    QString kentta = koodi.mid(3);
    kentta.replace(u'_', u' ');
    if (kentta.endsWith(QStringLiteral("euro")))
        kentta = kentta.left(kentta.size() - 4) + QStringLiteral("mk");
    const bool asiakas = koodi.startsWith(QStringLiteral("AS_"));
    QString numero;
    if (asiakas) {
        frmLasku* l = ladattuLasku();
        numero = l ? l->txtAsno->text() : QString();
    } else {
        // The product is that of the row at SeuraavaRivi, whose first column is the product
        // number. Outside the rows there is no card to look up and the code prints nothing.
        if (RiviTila.SeuraavaRivi < 0 || RiviTila.SeuraavaRivi >= RiviTila.Rivit.size())
            return QString();
        numero = RiviTila.Rivit.at(RiviTila.SeuraavaRivi).at(0).toStringOr(QString());
    }
    jet::Database kortisto = jet::OpenDatabase(pt(asiakas ? "ASIAKKAAT" : "TUOTTEET"));
    // Only the card of the number is read (a snapshot of the whole table
    // read every card first): the condition a find would test, as a WHERE,
    // picks the same rows, and the first of them is the table's first. The
    // typed number is quoted; the field name only picks a field of the row.
    jet::Recordset rs = kortisto.OpenRecordset(
        (asiakas ? QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ")
                 : QStringLiteral("SELECT * FROM Tuotteet WHERE Tuotenumero = ")) +
            jet::sql::quoteText(numero),
        jet::dbOpenSnapshot);
    // No card with the number, or a null field, leaves the text empty.
    QString tulos;
    if (!rs.Eof())
        tulos = rs.Fields().Item(kentta).Value().toStringOr(QString());
    rs.Close();
    return tulos;
}

using Arvo = std::function<QString()>;

// The value is a function and not a text, because the table of codes is built once while the
// document changes between prints.
struct Koodi {
    Arvo arvo;
    // Applied before the font of the code: size 14 bold, or bold.
    enum Tyyli { Tavallinen, Iso, Lihava } tyyli = Tavallinen;
};

// Row 5 of SummaTiedot is the total, held as text and so parsed here.
double loppusumma()
{
    return fe_yleisval(arvo(SummaTiedot, 5));
}

// Row 8 of Ots1Tiedot is the sum to pay within the cash discount time. Zero means there is no cash
// discount, and the cash codes test for that.
double kassaAle()
{
    return yleisVal(arvo(Ots1Tiedot, 8));
}

// The pointer to member lets one function serve all the totals panels of the window. The text is
// the caption as the window shows it, not a sum computed here.
QString paneeli(forms::Panel* frmLasku::*p)
{
    frmLasku* l = ladattuLasku();
    return l ? (l->*p)->caption() : QString();
}

// The table of value codes, built at the first call and kept for the program's life. Names match
// exactly, case included. Inserting a name again replaces the earlier entry, so the order of the
// registrations matters where a name comes twice.
const QHash<QString, Koodi>& nimetytKoodit()
{
    static const QHash<QString, Koodi> koodit = [] {
        QHash<QString, Koodi> k;
        // A code whose value is a basic setting; the setting is looked up at each print, so a
        // change made in the settings shows at once.
        auto perus = [&k](const char* koodi, const char* avain, Koodi::Tyyli tyyli = Koodi::Tavallinen) {
            const QString a = QString::fromUtf8(avain);
            k.insert(QString::fromUtf8(koodi), Koodi{[a] { return Perustieto(a); }, tyyli});
        };
        // Keeps the address of the table and not its contents, so the table must outlive this
        // hash, as the shared document tables do.
        auto taulu = [&k](const char* koodi, const Otsikkotiedot* t, int rivi) {
            k.insert(QString::fromUtf8(koodi), Koodi{[t, rivi] { return arvo(*t, rivi); }});
        };
        auto maara = [&k](const QString& koodi, Arvo a) { k.insert(koodi, Koodi{std::move(a)}); };

        k.insert(QStringLiteral("SIVUNUMERO"), Koodi{[] {
                     const auto& t = Tulostus;
                     // A "@DYNRIVI" document numbers the sheets its page runs
                     // on to: this one, or the next when the number does not
                     // fit below.
                     const bool arkit = t.DynaamisetArkit > 0;
                     const double y = P().CurrentY();
                     const bool alas = y > 1e-9 && y + tekstiHeight() > P().ScaleHeight() + 1e-9;
                     // With page 2 begun on sheet 2 and the printer now on sheet 3, the number is
                     // 2 + 3 - 2 = 3, or 4 when the line no longer fits on the sheet. Without
                     // dynamic sheets the page number stands as it is, and the total in the
                     // parentheses comes from SivujaYhteensa.
                     const int sivu = t.SivunumeroNyt + (arkit ? P().Page() - t.SivunAlkuarkki + int(alas) : 0);
                     return QStringLiteral("Sivu ") + QString::number(sivu) + u'(' +
                            QString::number(arkit ? t.DynaamisetArkit : t.SivujaYhteensa) + u')';
                 }});
        perus("YLÄOSANTEKSTI1", "YLÄOSANTEKSTI1", Koodi::Iso);
        perus("YLÄOSANTEKSTI2", "YLÄOSANTEKSTI2", Koodi::Iso);
        // The sign of the total picks the heading: below zero it is the credit note's text, and
        // zero still counts as an invoice.
        k.insert(QStringLiteral("LASKUTEKSTI"), Koodi{[] {
                     return loppusumma() < 0 ? pt("HYVITYSLASKUTEKSTI") : pt("LASKUTEKSTI");
                 }, Koodi::Iso});
        perus("KUITTITEKSTI", "KUITTITEKSTI", Koodi::Iso);
        perus("LASKUTTAJANNIMI", "NIMI");
        perus("LASKUTTAJANOSOITE", "OSOITE");
        perus("LASKUTTAJANPAIKKA", "PAIKKA");
        perus("LASKUTTAJANPUH1", "PUH1");
        perus("LASKUTTAJANPUH2", "PUH2");
        perus("LASKUTTAJANPANKKI1", "PANKKI1");
        perus("LASKUTTAJANPANKKI2", "PANKKI2");
        perus("LASKUTTAJANPANKKI3", "PANKKI3");
        perus("LASKUTTAJANPANKKI4", "PANKKI4");
        perus("LASKUTTAJANTILI", "TILI");
        perus("LASKUTTAJANALVREK", "ALVREK");
        perus("LASKUTTAJANLY", "LY-TUNNUS");
        perus("LASKUTTAJANKAUPPAREK", "KAUPPAREK");

        maara(QStringLiteral("ASIAKASNUMERO"), [] {
            frmLasku* l = ladattuLasku();
            return l ? l->txtAsno->text() : QString();
        });
        maara(QStringLiteral("TOIMITUSASNO"), [] {
            frmLasku* l = ladattuLasku();
            return l ? l->txtToimAsno->text() : QString();
        });
        const char* const laskutus[] = {"LASKUTUSNIMI", "LASKUTUSLISÄNIMI", "LASKUTUSOSOITE", "LASKUTUSPAIKKA",
                                        "LASKUTUSPUHELIN"};
        const char* const toimitus[] = {"TOIMITUSNIMI", "TOIMITUSLISÄNIMI", "TOIMITUSOSOITE", "TOIMITUSPAIKKA",
                                        "TOIMITUSPUHELIN"};
        // The position of a name in the two lists is its row in the address tables, so both lists
        // must keep the tables' order.
        for (int i = 0; i < 5; ++i) {
            taulu(laskutus[i], &LaskOsTiedot, i);
            taulu(toimitus[i], &ToimOsTiedot, i);
        }
        k.insert(QStringLiteral("TOIMITUSOTSIKKO"), Koodi{[] { return Toimitusotsikko(); }, Koodi::Lihava});
        // The three names read the same cell; the document has one number whatever its type.
        taulu("LASKUNNUMERO", &Ots1Tiedot, 0);
        taulu("LÄHETENUMERO", &Ots1Tiedot, 0);
        taulu("TILAUSNUMERO", &Ots1Tiedot, 0);
        taulu("PÄIVÄMÄÄRÄ", &Ots1Tiedot, 1);
        maara(QStringLiteral("MAKSUEHTO"), [] { return fe_PoistaMerkki(arvo(Ots1Tiedot, 2), QStringLiteral("#")); });
        taulu("ERÄPÄIVÄ", &Ots1Tiedot, 3);
        maara(QStringLiteral("VIITENUMERO"), [] { return viiteRyhmina(arvo(Ots1Tiedot, 4)); });
        taulu("HUOMAUTUSAIKA", &Ots1Tiedot, 5);
        taulu("VIIVEKORKO", &Ots1Tiedot, 6);
        taulu("VIITTEENNE", &Ots2Tiedot, 0);
        taulu("VIITTEEMME", &Ots2Tiedot, 1);
        taulu("TOIMITUS", &Ots2Tiedot, 2);
        taulu("LISÄTIETO1", &Ots3Tiedot, 0);
        taulu("LISÄTIETO2", &Ots3Tiedot, 1);
        taulu("LISÄTIETO3", &Ots3Tiedot, 2);
        taulu("LISÄTIETO4", &Ots4Tiedot, 0);
        taulu("LISÄTIETO5", &Ots4Tiedot, 1);
        taulu("LISÄTIETO6", &Ots4Tiedot, 2);

        const char* const summat[] = {"RIVITYHT", "LOPPUALEPROS", "LOPPUALE", "LOPPUALENNETTU", "PYÖRISTYS",
                                      "LOPPUSUMMA"};
        // The list follows the rows of SummaTiedot. The plain LOPPUSUMMA entered by this loop is
        // replaced by the registration right after it, which therefore has to stay below the loop.
        for (int i = 0; i < 6; ++i)
            taulu(summat[i], &SummaTiedot, i);
        // The giro's amount: on a page printed in markkas the euros billed.
        maara(QStringLiteral("LOPPUSUMMA"), [] { return MarkkasivunEurot().value_or(arvo(SummaTiedot, 5)); });
        // Entry 6 of the VAT table is the sum of all classes, so this is the total followed by the
        // tax it includes. The same function is registered under a name and a number.
        const Arvo hssumma = [] {
            return arvo(SummaTiedot, 5) + QStringLiteral("(sis alv ") + kaksiDesimaalia(AlvErittelyTaulukko[6].Alv) +
                   u')';
        };
        maara(QStringLiteral("HSSUMMA"), hssumma);
        maara(QStringLiteral("13"), hssumma);
        maara(QStringLiteral("KASSA-ALE"), [] {
            if (kassaAle() == 0)
                return QString();
            return QStringLiteral("Kassa ") + arvo(Ots1Tiedot, 8) + u' ' + fe_Rahayksikko() + QStringLiteral(" per ") +
                   arvo(Ots1Tiedot, 7);
        });
        // Row 8 is the sum to pay and not the discount, so the discount is the difference: a total
        // of 100 and a cash sum of 98 print 2,00.
        maara(QStringLiteral("KASSA-ALENNUS"), [] {
            if (kassaAle() == 0)
                return QStringLiteral("0,00");
            return QStringLiteral("Kassa-alennus = ") + ryhmiteltyna(loppusumma() - kassaAle()) +
                   QStringLiteral(" euroa");
        });
        maara(QStringLiteral("KASSAPÄIVÄ"), [] { return kassaAle() != 0 ? arvo(Ots1Tiedot, 7) : QString(); });
        maara(QStringLiteral("KASSASUMMA"), [] { return kassaAle() != 0 ? arvo(Ots1Tiedot, 8) : QString(); });
        maara(QStringLiteral("YHTMÄÄRÄ"), [] { return paneeli(&frmLasku::pnlMaaraYht); });
        maara(QStringLiteral("YHTBRUTTOMK"), [] { return paneeli(&frmLasku::pnlYhtMkYht); });
        maara(QStringLiteral("YHTALEMK"), [] { return paneeli(&frmLasku::pnlAleMkYht); });
        maara(QStringLiteral("YHTNTOMK"), [] { return paneeli(&frmLasku::pnlNtoMkYht); });
        maara(QStringLiteral("YHTALVMK"), [] { return paneeli(&frmLasku::pnlAlvMkYht); });
        maara(QStringLiteral("YHTVEROLLINEN"), [] { return paneeli(&frmLasku::pnlLoppusumma); });

        // The code numbers run from 1 and the rates of the breakdown from 0, so ALV1TEKSTI asks
        // for rate 0.
        for (int i = 1; i <= 4; ++i)
            maara(QStringLiteral("ALV%1TEKSTI").arg(i),
                  [i] { return QStringLiteral("ALV ") + fe_ErittelynKanta(i - 1) + u'%'; });
        maara(QStringLiteral("ALV0TEKSTI"), [] { return QStringLiteral("ALV 0%"); });
        maara(QStringLiteral("ALVTONTEKSTI"), [] { return QStringLiteral("AL-veroton"); });
        maara(QStringLiteral("ALVYHTTEKSTI"), [] { return QStringLiteral("yhteensä"); });
        // The order is that of AlvErittelyTaulukko: four rates at 0 to 3, the zero rate at 4,
        // tax-free at 5 and the sum at 6. A name moved here would print another class's figures.
        const char* const luokat[] = {"ALV1", "ALV2", "ALV3", "ALV4", "ALV0", "ALVTON", "ALVYHT"};
        for (int e = 0; e < 7; ++e) {
            const QString nimi = QString::fromLatin1(luokat[e]);
            // Each class gets three amounts, and each amount a second code with "_VR" for the
            // other currency, 42 codes in all. ALV2VERO is thus the Alv of entry 1, and
            // ALV2VERO_VR the same converted.
            const std::pair<const char*, double AlvKannanSummat::*> osat[] = {
                {"PERUSTE", &AlvKannanSummat::Netto}, {"VERO", &AlvKannanSummat::Alv}, {"BRUTTO", &AlvKannanSummat::Brutto}};
            for (const auto& pari : osat) {
                // Lambdas capture variables, not structured bindings (clang 14).
                const QString koodi = nimi + QString::fromLatin1(pari.first);
                double AlvKannanSummat::*const jasen = pari.second;
                maara(koodi, [e, jasen] { return kaksiDesimaalia(AlvErittelyTaulukko[e].*jasen); });
                maara(koodi + QStringLiteral("_VR"), [e, jasen] {
                    // The conversion gives text, so it is parsed back to a number to be printed in
                    // the same two-decimal form as the plain code.
                    return kaksiDesimaalia(fe_yleisval(fe_VastaRahanaVariant(vb::Variant(AlvErittelyTaulukko[e].*jasen))));
                });
            }
        }

        // These functions are each entered twice below, under a name and under a number from 195
        // to 199, so that layouts using either print the same value.
        const Arvo vry = [] { return fe_VastaRahayksikko(); };
        const Arvo summaRy = [] { return arvo(SummaTiedot, 5) + u' ' + YrityksenRahayksikko; };
        const Arvo ry = [] { return YrityksenRahayksikko; };
        const Arvo summaVr = [] { return fe_VastaRahanaVariant(SummaTiedot.value(5).value(1)); };
        const Arvo summaVry = [] {
            return fe_VastaRahanaVariant(SummaTiedot.value(5).value(1)) + u' ' + fe_VastaRahayksikko();
        };
        maara(QStringLiteral("VRY"), vry);
        maara(QStringLiteral("195"), vry);
        maara(QStringLiteral("LOPPUSUMMA_RY"), summaRy);
        maara(QStringLiteral("196"), summaRy);
        maara(QStringLiteral("RY"), ry);
        maara(QStringLiteral("197"), ry);
        maara(QStringLiteral("LOPPUSUMMA_VR"), summaVr);
        maara(QStringLiteral("198"), summaVr);
        maara(QStringLiteral("LOPPUSUMMA_VRY"), summaVry);
        maara(QStringLiteral("199"), summaVry);
        maara(QStringLiteral("KASSA-ALE_VR"), [] {
            if (kassaAle() == 0)
                return QString();
            return QStringLiteral("Kassa ") + fe_VastaRahanaVariant(Ots1Tiedot.value(8).value(1)) + u' ' +
                   fe_VastaRahayksikko() + QStringLiteral(" per ") + arvo(Ots1Tiedot, 7);
        });
        maara(QStringLiteral("KASSASUMMA_VR"), [] {
            return kassaAle() != 0 ? fe_VastaRahanaVariant(Ots1Tiedot.value(8).value(1)) : QString();
        });

        // As the program shows dates and times elsewhere.
        const auto kello = [] { return vb::Variant::fromDate(vb::Time()).toString(); };
        const auto pvm = [] { return vb::Variant::fromDate(vb::Date()).toString(); };
        maara(QStringLiteral("KELLO"), kello);
        maara(QStringLiteral("PVM"), pvm);
        maara(QStringLiteral("PVMKELLO"), [pvm, kello] { return pvm() + QStringLiteral("  ") + kello(); });
        return k;
    }();
    return koodit;
}

// The actions: true when the code was one of them.
bool toiminto(const QString& koodi)
{
    // The codes that do something instead of giving a text. A false return tells the caller to
    // look the code up among the values, so a name in both tables would run as an action.
    static const QHash<QString, std::function<void()>> toiminnot = [] {
        QHash<QString, std::function<void()>> t;
        t.insert(QStringLiteral("000"), [] { Tulostus.EiRivinvaihtoa = true; });
        // Two lines up, a line being 1.1 text heights: at a height of 0.5 the position rises by
        // 1.1. The height is read when the code runs, in the font set for that code.
        const auto nosta2 = [] { P().setCurrentY(P().CurrentY() - 2 * 1.1 * tekstiHeight()); };
        t.insert(QStringLiteral("NOSTA"), nosta2);
        t.insert(QStringLiteral("10"), nosta2);
        for (int n = 1; n <= 20; ++n) {
            // The number is in tenths of the printer's unit, so NOSTA5 rises by 0.5. Both signs
            // are entered because a layout may write either: NOSTA-5 moves down just as LASKE5
            // does.
            for (const int m : {n, -n}) {
                t.insert(QStringLiteral("NOSTA") + QString::number(m), [m] { P().setCurrentY(P().CurrentY() - m / 10.0); });
                t.insert(QStringLiteral("LASKE") + QString::number(m), [m] { P().setCurrentY(P().CurrentY() + m / 10.0); });
            }
        }
        // The two moves add up to 1.8 text heights upwards.
        t.insert(QStringLiteral("9999"), [] {
            P().setCurrentY(P().CurrentY() - 0.6 * tekstiHeight());
            P().setCurrentY(P().CurrentY() - 1.2 * tekstiHeight());
        });
        // An empty state means bold is on and "2" that it is off; BOLD flips between these two
        // values. VÄLISTYS below keeps its state the same way, so both start as on if nothing else
        // sets them.
        t.insert(QStringLiteral("BOLDON"), [] { Tulostus.LihavointiTila = QString(); });
        t.insert(QStringLiteral("BOLDOFF"), [] { Tulostus.LihavointiTila = QStringLiteral("2"); });
        const auto bold = [] {
            Tulostus.LihavointiTila = Tulostus.LihavointiTila.isEmpty() ? QStringLiteral("2") : QString();
        };
        t.insert(QStringLiteral("BOLD"), bold);
        t.insert(QStringLiteral("11"), bold);
        t.insert(QStringLiteral("VÄLISTYSON"), [] { Tulostus.ValistysTila = QString(); });
        t.insert(QStringLiteral("VÄLISTYSOFF"), [] { Tulostus.ValistysTila = QStringLiteral("2"); });
        const auto valistys = [] {
            Tulostus.ValistysTila = Tulostus.ValistysTila.isEmpty() ? QStringLiteral("2") : QString();
        };
        t.insert(QStringLiteral("VÄLISTYS"), valistys);
        t.insert(QStringLiteral("12"), valistys);
        t.insert(QStringLiteral("EANPAALLE"), [] { Tulostus.EanRiveille = true; });
        t.insert(QStringLiteral("EANPÄÄLLE"), [] { Tulostus.EanRiveille = true; });
        t.insert(QStringLiteral("EANPOIS"), [] { Tulostus.EanRiveille = false; });
        for (const char* tapa : {"YO", "YOT", "PS", "TS", "PST", "TST"}) {
            // The code itself is handed on as the kind of frame to draw, so the names in this list
            // must be ones PiirraLomakekehys knows.
            const QString k = QString::fromLatin1(tapa);
            t.insert(k, [k] { PiirraLomakekehys(k, Tulostus.SivunumeroNyt); });
        }
        t.insert(QStringLiteral("RIVIOTSIKOT"), [] { TulostaRiviotsikot(); });
        t.insert(QStringLiteral("TUOTERIVI"), [] { TulostaSeuraavaTuoterivi(); });
        t.insert(QStringLiteral("LÄHETEOTSIKOT"), [] { TulostaLaheteotsikot(); });
        t.insert(QStringLiteral("LÄHETERIVI"), [] { TulostaSeuraavaLaheterivi(); });
        t.insert(QStringLiteral("PANKKIKOODI"), [] { ViivakoodiLaskuun(1); });
        t.insert(QStringLiteral("PANKKIVIIVAKOODI"), [] { ViivakoodiLaskuun(1); });
        t.insert(QStringLiteral("ALV-ERITTELY"), [] { TulostaALVerittelyRivi(0); });
        // Only the argument tells the two breakdown codes apart: 0 for the document's own
        // currency, -1 for the other one.
        t.insert(QStringLiteral("ALV-ERITTELY_VR"), [] { TulostaALVerittelyRivi(-1); });
        return t;
    }();
    const auto it = toiminnot.constFind(koodi);
    if (it == toiminnot.constEnd())
        return false;
    it.value()();
    return true;
}

void tuntematon(const QString& token, const QString& omalomake)
{
    // The print run shows the hourglass. The ordinary pointer is given for the time the message
    // waits for its answer, and the hourglass is set back because the run goes on after it.
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(fe_TuntematonKoodiViesti(token, omalomake), forms::vbOKOnly);
    forms::setMousePointer(forms::vbHourglass);
}

} // namespace

QString fe_TuntematonKoodiViesti(const QString& token, const QString& omalomake)
{
    // A layout of the user's own is named in the message. Otherwise the message names the layout
    // file from the basic settings that goes with the type of document being printed.
    if (!omalomake.isEmpty())
        return QStringLiteral("Lomakesovituksessa '") + omalomake + QStringLiteral("' on tuntematon koodaus '") + token +
               QStringLiteral("'.") + QStringLiteral("Tarkista, onko kyseinen lomakesovitus tarkoitettu ") +
               QStringLiteral("laskuntulostukseen ja tarvittaessa korjaa se.");
    const char* asetus = "LOMAKESOVITUS";
    switch (Tulostus.AsiakirjanTyyppi) {
    case Tulostusajo::Lasku:
        break;
    case Tulostusajo::Kuitti:
        asetus = "KUITTISOVITUS";
        break;
    case Tulostusajo::Tilaus:
        asetus = "TILAUSSOVITUS";
        break;
    case Tulostusajo::Lahete:
        asetus = "LÄHETESOVITUS";
        break;
    }
    return QStringLiteral("Lomakesovituksessa tuntematon koodaus '") + token + QStringLiteral("'.") +
           QStringLiteral("Korjaa tiedosto '") + pt(asetus) + u'\'';
}

// Tells three cases apart: no value means the code is not an account code and the caller should
// look further, an empty text means it is one but there is nothing to print, and anything else is
// the text to print.
std::optional<QString> LaskuttajanTilikoodi(const QString& koodi)
{
    static const QString Iban = QStringLiteral("LASKUTTAJANIBAN");
    static const QString Bic = QStringLiteral("LASKUTTAJANBIC");
    const bool iban = koodi.startsWith(Iban);
    if (!iban && !koodi.startsWith(Bic))
        return std::nullopt;
    const QString numero = koodi.mid(iban ? Iban.size() : Bic.size());
    // Just one digit from 1 to 4 may follow the name, and it picks the setting: LASKUTTAJANIBAN2
    // reads PANKKI2.
    if (numero.size() != 1 || numero.at(0) < u'1' || numero.at(0) > u'4')
        return std::nullopt;
    const QString tili = Perustieto(QStringLiteral("PANKKI") + numero).trimmed();
    const QString tiivis = fe_normalisoiTili(tili);
    QString kotimainen;
    // The setting may hold a Finnish IBAN or a domestic number. Cutting the country code and the
    // two check digits, four characters, from an IBAN leaves the domestic number, so both forms go
    // through the same formatting below.
    if (fe_onkoIBANFI(tiivis))
        kotimainen = tiivis.mid(4);
    else if (fe_TarkistaTili(tili))
        kotimainen = fe_konetili(tili);
    if (!kotimainen.isEmpty())
        return iban ? fe_IBAN(kotimainen, IbanRyhmitelty) : fe_BIC(kotimainen, 0);
    // An account that is not Finnish is grouped in fours when it passes as an IBAN; otherwise it
    // is printed as it was written in the setting.
    if (iban)
        return fe_tarkistaIBAN(tiivis) ? fe_ryhmittele(tiivis, 4) : tili;
    // No BIC is worked out for an account that is not Finnish. The empty text, unlike no value,
    // keeps the code from being reported as unknown.
    return QString();
}

// Without a parenthesis the result is empty and not the whole text, so callers test for one first.
QString EnnenSulkua(const QString& teksti)
{
    const qsizetype p = teksti.indexOf(u'(');
    return p < 0 ? QString() : teksti.left(p);
}

// "nimike(3)" gives 3. Missing or reversed parentheses give 0, which TuoterivinLuukku takes as no
// row. A fraction is rounded to the nearest whole number.
int SulunNumero(const QString& teksti)
{
    const qsizetype alku = teksti.indexOf(u'(');
    const qsizetype loppu = teksti.indexOf(u')');
    if (alku < 0 || loppu < alku)
        return 0;
    return static_cast<int>(std::lround(fe_yleisval(teksti.mid(alku + 1, loppu - alku - 1).trimmed())));
}

// The heading appears only if some of the five delivery address rows holds more than blanks, so
// that it is not left standing over an empty address.
QString Toimitusotsikko()
{
    for (int i = 0; i < 5; ++i) {
        if (!ilmanLoppuvalilyonteja(arvo(ToimOsTiedot, i)).isEmpty())
            return QStringLiteral("Toimitusosoite:");
    }
    return QString();
}

QString TuoterivinLuukku(const QString& kentta, int rivi)
{
    return arvoSuojattu(4016, "frmLasku:TuoterivinLuukku", kentta, OsoitinPalautetaan, QString(), [&]() -> QString {
        // Rows count from 1, unlike the tables of the document.
        if (kentta.isEmpty() || rivi < 1)
            return QString();
        // A layout may write the field in any case. The name is lowered, which the comparison with
        // the money fields below relies on, and five names then get their capital back: "MÄÄRÄ"
        // becomes "Määrä".
        QString nimi = kentta.toLower();
        for (const char* iso : {"tuotenumero", "tuoteryhmä", "nimike", "määrä", "yksikkö"}) {
            if (nimi == QString::fromUtf8(iso))
                nimi[0] = nimi.at(0).toUpper();
        }
        frmLasku* l = ladattuLasku();
        if (!l)
            return QString();
        // The rows are walked on a clone so that the current row of the invoice window does not
        // move during the print.
        jet::Recordset rs = l->datTuoterivit->Recordset().Clone();
        if (rs.Eof() && rs.Bof())
            return QString();
        rs.MoveFirst();
        // Row 3 takes two moves from the first. A row past the last one gives an empty text, so a
        // layout may have more slots than the document has rows.
        for (int i = 1; i < rivi && !rs.Eof(); ++i)
            rs.MoveNext();
        if (rs.Eof())
            return QString();
        const jet::Field kenttaRs = rs.Fields().Item(nimi);
        const vb::Variant v = kenttaRs.Value();
        // A zero in a number field prints as nothing, money fields included. The test is for exact
        // zero: 0.001 in a money field still prints as "0,00".
        if (kenttaRs.Type() == jet::dbDouble && !v.isNull() && v.toDouble() == 0)
            return QString();
        static const QStringList rahat = {QStringLiteral("a-hinta"),   QStringLiteral("yhteensä mk"),
                                          QStringLiteral("ale mk"),    QStringLiteral("netto mk"),
                                          QStringLiteral("alv mk"),    QStringLiteral("brutto mk")};
        if (rahat.contains(nimi))
            return v.isNull() ? QString() : kaksiDesimaalia(v.toDouble());
        return v.toStringOr(QString());
    });
}

// Prints one code at the current position. The first character is the marker: "#" sets the text to
// end at the position, others to start there. The hook TulostaKenttakoodi leads here.
void TulostaMuuttuja(const QString& teksti, const QString& omalomake)
{
    QString koodi = teksti.mid(1);
    if (koodi == QStringLiteral("SIVUNVAIHTO")) {
        P().NewPage();
        return;
    }
    // Tested before the brackets are read as a font, since here they hold a printer's name.
    if (koodi.startsWith(QStringLiteral("KIRJOITIN["), Qt::CaseInsensitive) ||
        koodi.startsWith(QStringLiteral("TULOSTIN["), Qt::CaseInsensitive)) {
        vaihdaTulostin(koodi);
        return;
    }
    QString fontti;
    const qsizetype hakasulku = koodi.indexOf(u'[');
    if (hakasulku >= 0) {
        const qsizetype loppu = koodi.indexOf(u']', hakasulku);
        fontti = loppu < 0 ? koodi.mid(hakasulku + 1) : koodi.mid(hakasulku + 1, loppu - hakasulku - 1);
        koodi = koodi.left(hakasulku);
    }
    // Set before the code is looked at, because actions print and measure in the font in force.
    // Without brackets the name is empty.
    AsetaFontti(fontti);

    QString arvoTeksti;
    // The prefixes and the parenthesis are tested before the tables, so a new named code must not
    // begin with LOGO, AS_ or TU_ or contain "(": it would not be reached.
    if (koodi.startsWith(QStringLiteral("LOGO"))) {
        // Only the last digit counts; one outside 1-4 prints nothing.
        tulostaLogo(koodi);
        return;
    } else if (koodi.startsWith(QStringLiteral("AS_")) || koodi.startsWith(QStringLiteral("TU_"))) {
        arvoTeksti = kortistonKentta(koodi);
    } else if (koodi.contains(u'(')) {
        const QString kentta = EnnenSulkua(koodi);
        // The bar code is drawn by its own routine and leaves no text to print here, unlike the
        // other cells.
        if (kentta == QStringLiteral("EAN")) {
            TulostaEANValitunRivinEAN(SulunNumero(koodi));
            return;
        }
        // Underscores stand for blanks in the field's name: "ale_mk(2)" is the field "ale mk" of
        // row 2.
        arvoTeksti = TuoterivinLuukku(QString(kentta).replace(u'_', u' '), SulunNumero(koodi));
    } else if (toiminto(koodi)) {
        // The action has done its work, so the text printing and the font reset at the end are
        // passed over.
        return;
    } else {
        const auto& koodit = nimetytKoodit();
        const auto it = koodit.constFind(koodi);
        // The account codes are not in the table, so they have to be tried before a miss there is
        // reported as an unknown code.
        if (const std::optional<QString> tilitieto = LaskuttajanTilikoodi(koodi)) {
            P().setFontBold(true);
            arvoTeksti = *tilitieto;
        } else if (it == koodit.constEnd()) {
            tuntematon(teksti, omalomake);
            return;
        } else {
            if (it->tyyli == Koodi::Iso) {
                P().setFontSize(14);
                P().setFontBold(true);
            } else if (it->tyyli == Koodi::Lihava) {
                P().setFontBold(true);
            }
            arvoTeksti = it->arvo();
            // The seller's own details print bold although their entries in the table have the
            // plain style.
            if (koodi.startsWith(QStringLiteral("LASKUTTAJAN")))
                P().setFontBold(true);
        }
    }
    // The styles above may have changed size and weight since the font was first set, so it is set
    // again and the font in the brackets has the last word.
    if (!fontti.isEmpty())
        AsetaFontti(fontti);
    // Trailing blanks would count in the width, and right-aligned text would then end short of its
    // edge.
    arvoTeksti = ilmanLoppuvalilyonteja(arvoTeksti);
    // At position 10 a text 3 wide starts from 7 and ends at 10. The width depends on the font, so
    // this must come after the last font change.
    if (teksti.startsWith(u'#'))
        P().setCurrentX(P().CurrentX() - P().TextWidth(arvoTeksti));
    P().PrintNoLineEnd(arvoTeksti);
    // These two print in size 14. The position goes down by the height of the large font and up by
    // that of the normal one, so what follows on the line meets the lower edge of the large text:
    // heights 0.6 and 0.4 leave it 0.2 lower. The reset must stay between the moves, as each
    // measures the font in force.
    if (koodi == QStringLiteral("YLÄOSANTEKSTI1") || koodi == QStringLiteral("YLÄOSANTEKSTI2")) {
        P().setCurrentY(P().CurrentY() + tekstiHeight());
        AsetaFontti(QString());
        P().setCurrentY(P().CurrentY() - tekstiHeight());
    } else {
        AsetaFontti(QString());
    }
}

// The value of a named code without printing it, the code given without its marker. Actions,
// account codes, logos, card file fields and row cells are not in the table and give no value.
std::optional<QString> KoodinArvo(const QString& koodi)
{
    const auto& koodit = nimetytKoodit();
    const auto it = koodit.constFind(koodi);
    if (it == koodit.constEnd())
        return std::nullopt;
    return it->arvo();
}

void se_KytkeKenttakoodit()
{
    // Callers that print through the hook reach TulostaMuuttuja only after this has run.
    TulostaKenttakoodi.aseta(&TulostaMuuttuja);
}

} // namespace kolvek
