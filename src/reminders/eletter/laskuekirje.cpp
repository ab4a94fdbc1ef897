/*
 * Turns invoices into the lines of an e-letter print file and runs a range of invoices into one
 * such file. Kirje composes one letter in a single pass: its constructor settles the table width,
 * the fonts and the line budget, and kirjoita then writes head, details, product table, totals and
 * payment part in that order. Rows add to running sums as they are written, so the carry-over and
 * total lines are right only after the rows they cover. A number too wide for its place clears a
 * flag, and the run then leaves that letter out of the file and reports its invoice number. The
 * form's values are read into one settings struct when the run starts, and the letters are built
 * from that struct.
 */
#include "reminders/eletter/laskuekirje.h"

#include "einvoicing/common/osapuolitiedot.h"
#include "einvoicing/common/raharajat.h"
#include "reminders/eletter/frmXmleKirje.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/teksti.h"
#include "shell/settings/perustiedot.h"

#include <cmath>
#include <memory>

namespace kolvek {

namespace {

// Columns: the row field, right alignment, conversion, two decimals.
struct Sarake {
    // Field name in UTF-8, since some names hold letters outside ASCII; it must be read with
    // fromUtf8 to match the row's column.
    const char* kentta;
    bool oikealle;
    // The value goes through T before it is aligned, so the width is measured on the converted
    // text.
    bool muunnetaan;
    // Printed by raha; a null amount stays blank instead of becoming a zero.
    bool rahaa;
};
// The order is a contract: the same index picks the width in leveydet, the heading in otsikot and
// the position in ix. summarivi, summat and tuoterivi also use bare indices, such as 6, 8, 9, 11
// and 12 for the five sums, so moving or adding a column means changing them too.
const std::array<Sarake, 14> Sarakkeet{{
    {"Tuotenumero", false, true, false},
    {"Tuoteryhmä", false, true, false},
    {"Nimike", false, true, false},
    {"Määrä", true, false, false},
    {"Yksikkö", false, true, false},
    {"a-hinta", true, false, true},
    {"yhteensä mk", true, false, true},
    {"ale %", true, true, false},
    {"ale mk", true, false, true},
    {"netto mk", true, false, true},
    {"alv %", true, true, false},
    {"alv mk", true, false, true},
    {"brutto mk", true, false, true},
    {"kp-tili", false, true, false},
}};

QString raha(const vb::Variant& v)
{
    return fe_KaksiDesimaalia(v);
}

QString raha(double d)
{
    return fe_KaksiDesimaalia(vb::Variant(d));
}

// Five groups counted from the right: "&&&&& &&&&& &&&&& &&&&&".
QString ryhmitelty(const QString& viite)
{
    // Keeps at most the last 20 characters. The short group ends up first: 1234567 gives "12
    // 34567". An empty reference gives an empty string.
    QString t = viite.right(20);
    QStringList osat;
    while (!t.isEmpty()) {
        osat.prepend(t.right(5));
        t.chop(std::min<qsizetype>(5, t.size()));
    }
    return osat.join(u' ');
}

// Builds one letter. The running sums, page number and line list are never reset, so a new object
// is needed for the next invoice. It holds references to the bundle and the settings, and both
// must outlive it.
class Kirje {
public:
    Kirje(const Laskunippu& nippu, const LaskukirjeAsetukset& a) : h(nippu.otsikko), m_n(nippu), m_a(a)
    {
        QStringList leveydet;
        for (int l : a.leveydet)
            leveydet << QString::number(l);
        // The total table width chooses the font pair, and the same width sets the length of the
        // rules and the right edge of the total lines.
        W = fe_SaratYhtLasku(leveydet);
        const auto fp = fe_LaskunFonttipari(W);
        f = fp.first;
        e = fp.second;
        // Left empty when there is no ledger row. A non-empty date therefore also proves that
        // reskontra can be dereferenced, which kassaMk relies on.
        kassaPvm = nippu.reskontra ? nippu.reskontra->teksti(QStringLiteral("Kassa-ale pvm")).trimmed() : QString();
        aleMk = h.luku(QStringLiteral("Ale mk"));
        // Extra lines at the foot: three for the discount block of summat, one more when there is
        // a cash discount date.
        const int lisa = (aleMk != 0 ? 3 : 0) + (kassaPvm.isEmpty() ? 0 : 1);
        // Lines to keep free below the rows. The seven are the underline, the sums, a blank line,
        // the rounding, the grand total, the cash line and the VAT line. A new line in summat must
        // be added here too.
        F = 7 + lisa;
        // Length of the whole table on one page: three heading lines, the rows and F. With 14 rows
        // and no extras it is 24 and fits the first page; with 15 it is 25 and the table is split.
        D = int(nippu.rivit.size()) + 10 + lisa;
        loppusumma = h.luku(QStringLiteral("Loppusumma"));
        // The rows share their columns: their positions are looked up once.
        if (!nippu.rivit.isEmpty()) {
            const Tietue& r = nippu.rivit.first();
            for (int i = 0; i < 14; ++i)
                ix[i] = r.sarake(QString::fromUtf8(Sarakkeet[i].kentta));
            ixNetto = r.sarake(QStringLiteral("netto mk"));
            ixAle = r.sarake(QStringLiteral("ale mk"));
            ixAlv = r.sarake(QStringLiteral("alv mk"));
        }
        // A negative total selects the credit note text. Trimming removes the joining space when
        // the text or the number is empty.
        otsikko = ((loppusumma < 0 ? a.yritys.hyvityslaskuteksti : a.yritys.laskuteksti) + u' '
                   + h.teksti(QStringLiteral("Laskunnumero")))
                      .trimmed();
    }

    QStringList kirjoita()
    {
        paa();
        rivi(QStringLiteral(" 0"));
        tiedot();
        Toimitusosoite();
        taulukonPaa();
        for (const Tietue& r : m_n.rivit) {
            // Tested before a row is written, so a new page gets at least one row. With no extras
            // the first page breaks at n = 24 - 7 = 17, that is after 14 rows, as n starts from 3.
            if (D > K && n >= K - F)
                sivunvaihto();
            tuoterivi(r);
        }
        summat();
        maksuosa();
        return m_t;
    }
    // Meaningful only after kirjoita; the flag is cleared while the lines are made and is never
    // set back.
    bool mahtuu() const { return m_mahtuu; }

private:
    // Plain ASCII reads the same in every character set: most texts skip
    // the conversion.
    QString T(const QString& t) const
    {
        for (QChar c : t)
            if (c.unicode() >= 0x80)
                return fe_eKirjeKoodaus(t, m_a.merkisto);
        return t;
    }
    void rivi(const QString& t) { m_t << t; }
    // A number right-aligned to its field; one wider would be cut, and the
    // letter is not to go.
    QString luku(const QString& t, int l)
    {
        // Twelve characters in a column of 11 clear the flag. The cut text is still returned, so
        // the rest of the letter is composed as usual.
        if (l > 0 && t.size() > l)
            m_mahtuu = false;
        return oi(t, l);
    }
    QString viiva() const { return QStringLiteral(" ") + f + fe_Viiva(W); }

    void paa()
    {
        const QString paikka = h.teksti(QStringLiteral("Laskutuspaikka"));
        rivi(fe_EPLK(paikka));
        m_t << fe_eKirjeAlku(m_a.lahettaja, m_a.lomakepohja,
                             {h.teksti(QStringLiteral("Laskutusnimi")), h.teksti(QStringLiteral("Laskutuslisänimi")),
                              h.teksti(QStringLiteral("Laskutusosoite")), paikka},
                             otsikko, m_a.merkisto);
    }

    void tietorivi(const QString& seloste, const QString& arvo)
    {
        // Label 11 and value 23 make a block of 34 characters, the same width the title and page
        // number have on the following pages.
        rivi(QStringLiteral(" 0") + T(va(seloste, 11) + va(arvo, 23)));
    }

    void tiedot()
    {
        tietorivi(QStringLiteral("SIVU "), QString::number(p));
        const std::pair<const char*, const char*> rivit[] = {
            {"PÄIVÄMÄÄRÄ", "Päivämäärä"}, {"MAKSUEHTO", "Maksuehto"},   {"ERÄPÄIVÄ", "Eräpäivä"},
            {"HUOM.AIKA", "Huomautusaika"}, {"VIIVEKORKO", "Viivekorko"}, {"VIITTEENNE", "Viitteenne"},
            {"VIITTEEMME", "Viitteemme"},   {"TOIMITUS", "Toimitus"},     {"ASIAKASNRO", "Asiakasnumero"}};
        // An empty field still gets its line, so with the page number the block is ten lines on
        // every invoice.
        for (const auto& [seloste, kentta] : rivit)
            tietorivi(QString::fromUtf8(seloste), h.teksti(QString::fromUtf8(kentta)));
    }

    void Toimitusosoite()
    {
        const QStringList kentat{QStringLiteral("Toimitusnimi"), QStringLiteral("Toimituslisänimi"),
                                 QStringLiteral("Toimitusosoite"), QStringLiteral("Toimituspaikka")};
        QString kaikki;
        for (const QString& k : kentat)
            kaikki += h.teksti(k);
        // The block is dropped only when all four fields are blank. One filled field is enough to
        // print all four lines, blank ones included.
        if (kaikki.trimmed().isEmpty())
            return;
        rivi(QStringLiteral(" 7") + T(va(QStringLiteral("TOIMITUSOSOITE:"), 34)));
        for (const QString& k : kentat)
            rivi(QStringLiteral(" 0") + T(va(QStringLiteral("  ") + h.teksti(k), 34)));
    }

    QString otsikot() const
    {
        QString t;
        for (int i = 0; i < 14; ++i) {
            const int l = m_a.leveydet[i];
            // Width plus one space, as in the rows and the sum line, keeps the columns aligned.
            // Headings use oi directly and not luku, so a long heading does not keep the letter
            // out of the file.
            if (l > 0)
                t += (Sarakkeet[i].oikealle ? oi(T(m_a.otsikot[i]), l) : va(T(m_a.otsikot[i]), l)) + u' ';
        }
        return t;
    }

    // Columns 1-13 with the five sums, every other column blank.
    QString summarivi()
    {
        QString t;
        for (int i = 0; i < 13; ++i) {
            const int l = m_a.leveydet[i];
            if (l <= 0)
                continue;
            const double* s = i == 6 ? &yhteensa : i == 8 ? &ale : i == 9 ? &netto : i == 11 ? &alv
                              : i == 12 ? &brutto : nullptr;
            // Shows the sums as they stand at the call, so the same line serves as the carry-over
            // in mid-table and as the final total. It goes through luku: a sum can outgrow a
            // column that every row fitted.
            t += (s ? luku(fe_RahamaaraLuvusta(*s), l) : QString(l, u' ')) + u' ';
        }
        return t;
    }

    QString siirto()
    {
        const QString s = summarivi();
        // The word takes the place of the first seven characters instead of being put in front, so
        // the sums stay under their columns.
        return QStringLiteral("SIIRTO:") + s.mid(7);
    }

    void taulukonPaa()
    {
        rivi(QStringLiteral("3") + f + fe_Viiva(W));
        rivi(QStringLiteral(" ") + e + otsikot());
        rivi(viiva());
        // Counts the three lines just written; the page break test and the padding in summat both
        // build on this count.
        n = 3;
    }

    // Closes the page with the carry-over and opens the next with the same one. No row is added in
    // between, so the two agree.
    void sivunvaihto()
    {
        rivi(QStringLiteral(" ") + f);
        rivi(QStringLiteral(" ") + e + siirto());
        // Raised before the page line below is made; the first page has printed its own number in
        // tiedos.
        ++p;
        rivi(QStringLiteral("10") + QString(42, u' ') + T(va(otsikko, 34)));
        rivi(QStringLiteral(" 0") + QString(42, u' ')
             + T(va(QStringLiteral("SIVU "), 11) + va(QString::number(p), 23)));
        rivi(QStringLiteral(" 0"));
        rivi(EplJatkoLasku);
        rivi(viiva());
        rivi(QStringLiteral(" ") + e + otsikot());
        rivi(viiva());
        n = 7;
        rivi(QStringLiteral(" ") + e + siirto());
        // Following pages hold 48 lines against 24 on the first. With no extras the next break
        // comes at n = 41, which is 34 rows after the restart from 7.
        K = 48;
    }

    void tuoterivi(const Tietue& r)
    {
        QString t;
        // Zero quantity and zero net mark a text row: only the name is printed, free of the column
        // widths. It still takes a line and its amounts still go into the sums.
        if (r.luku(ix[3]) == 0 && r.luku(ixNetto) == 0) {
            int k = 0;
            if (m_a.leveydet[0] > 0)
                k = m_a.leveydet[0] + 1;
            if (m_a.leveydet[1] > 0)
                k = m_a.leveydet[1] + 1;
            t = QString(k, u' ') + va(T(r.teksti(ix[2])), W - k);
        } else {
            for (int i = 0; i < 14; ++i) {
                const int l = m_a.leveydet[i];
                if (l <= 0)
                    continue;
                const Sarake& s = Sarakkeet[i];
                const vb::Variant v = r.arvo(ix[i]);
                QString arvo = s.rahaa ? (v.isNull() ? QString() : raha(v)) : v.toStringOr();
                if (s.muunnetaan)
                    arvo = T(arvo);
                // Right-aligned values are tested for width and left-aligned ones are not, so a
                // long product name does not hold the letter back but a long amount does.
                t += (s.oikealle ? luku(arvo, l) : va(arvo, l)) + u' ';
            }
        }
        rivi(QStringLiteral(" ") + f + t);
        ++n;
        // Added from the row's values and not from the printed columns, so hidden columns count as
        // well. summat needs brutto even when its column has no width.
        brutto += r.luku(ix[12]);
        yhteensa += r.luku(ix[6]);
        ale += r.luku(ixAle);
        netto += r.luku(ixNetto);
        alv += r.luku(ixAlv);
    }

    QString summa(const QString& seloste, const QString& maara)
    {
        // Label and amount make 27 characters, which are then fitted to the table width.
        const QString t = va(seloste, 15) + luku(maara, 12);
        // A table narrower than the line keeps its end: the amount whole.
        if (t.size() > W && maara.size() > W - 1)
            m_mahtuu = false;
        return oi(t, W);
    }

    void summat()
    {
        QString alle;
        for (int i = 0; i < 13; ++i) {
            const int l = m_a.leveydet[i];
            if (l <= 0)
                continue;
            const bool viivataan = i == 5 || i == 6 || i == 8 || i == 9 || i == 11 || i == 12;
            alle += viivataan ? fe_Viiva(l) + u' ' : QString(l + 1, u' ');
        }
        rivi(QStringLiteral(" ") + f + alle);
        rivi(QStringLiteral(" ") + e + summarivi());
        rivi(QStringLiteral(" 0"));
        // Each line written here must be counted, or the padding below shifts the last two lines
        // of the table.
        n += 3;
        if (aleMk != 0) {
            rivi(QStringLiteral(" ") + f + summa(T(QStringLiteral("Tuoterivit yht:")), raha(brutto)));
            rivi(QStringLiteral(" ") + f
                 + summa(T(QStringLiteral("Alennus ") + h.teksti(QStringLiteral("Ale %")) + QStringLiteral(" %")),
                         raha(-aleMk)));
            rivi(QStringLiteral(" ") + f
                 + summa(T(QStringLiteral("Alennettu hinta:")), fe_RahamaaraLuvusta(brutto - aleMk)));
            n += 3;
        }
        // What separates the invoice total from the rows less the discount. Rows 100.02, discount
        // 10.00 and total 90.00 give 90.00 - 100.02 + 10.00 = -0.02, and the extra line makes the
        // printed figures add up. KaksDes comes before the comparison so that a floating-point
        // residue does not print a line.
        const double pyoristys = KaksDes(loppusumma - brutto + aleMk);
        if (pyoristys != 0) {
            rivi(QStringLiteral(" ") + f + summa(T(QStringLiteral("Pyöristys")), raha(pyoristys)));
            ++n;
        }
        rivi(QStringLiteral(" ") + e
             + summa(T(QStringLiteral("Loppusumma")), raha(h.arvo(QStringLiteral("Loppusumma")))));
        ++n;
        // Pads the page so that the cash and VAT lines are its last two. Five rows without
        // discount or rounding give n = 3 + 5 + 3 + 1 = 12, so ten lines follow and the VAT line
        // is the 24th.
        for (int j = n + 1; j <= K - 2; ++j)
            rivi(QStringLiteral(" ") + f);
        // Written even without a cash discount, since the padding has reserved its line.
        QString kassa = QStringLiteral(" 0");
        if (!kassaPvm.isEmpty())
            kassa += T(QStringLiteral("Kassa ") + kassaMk() + QStringLiteral(" euro per ") + kassaPvm);
        rivi(kassa);
        alvRivi();
    }

    // Call only when kassaPvm is set; reskontra may be null otherwise.
    QString kassaMk() const { return raha(m_n.reskontra->arvo(QStringLiteral("Kassa-mk"))); }

    // Lists the VAT breakdown on one line. Without a VAT record the line is still written, empty,
    // to keep the page length.
    void alvRivi()
    {
        QStringList osat;
        if (m_n.alv) {
            const Tietue& v = *m_n.alv;
            const char* kannat[] = {"1", "2", "3", "4", "0", "veroton"};
            for (int i = 0; i < 6; ++i) {
                const QString k = QStringLiteral("Kanta ") + QString::fromLatin1(kannat[i]);
                // A rate with no gross amount is left out of the list.
                if (v.luku(k + QStringLiteral(": brutto")) == 0)
                    continue;
                QString osa = raha(v.arvo(k + QStringLiteral(": peruste")));
                // The first four have a percentage from the settings: "Kanta 2" uses m_a.kanta[1],
                // which was read from KANTA2. The last two carry no tax and get a fixed text.
                if (i < 4)
                    osa += QStringLiteral("+ALV ") + m_a.kanta[i] + QStringLiteral("% ")
                           + raha(v.arvo(k + QStringLiteral(": vero")));
                else
                    osa += QStringLiteral(" ALV 0%");
                osat << osa;
            }
        }
        const QString t = osat.join(QStringLiteral(", "));
        const int l = int(t.size());
        // The font follows the length of this line and not the table width, with the same limits
        // as fe_LaskunFonttipari: 78, 94 and 117 characters are the last ones for fonts 0, 1 and
        // 2.
        const QString ohjaus = l <= 78 ? QStringLiteral(" 0") : l <= 94 ? QStringLiteral(" 1")
                               : l < 118 ? QStringLiteral(" 2") : QStringLiteral(" 3");
        rivi(ohjaus + T(t));
    }

    // Writes the payment part at fixed positions. Blank lines and empty fields hold their place
    // here, so a line must not be skipped because it has no content.
    void maksuosa()
    {
        const QString viite = h.teksti(QStringLiteral("Viitenumero"));
        const QString summaTeksti = raha(h.arvo(QStringLiteral("Loppusumma")));
        const QString vali38(38, u' ');
        rivi(QStringLiteral("40") + oi(ryhmitelty(viite), 56) + luku(summaTeksti, 21));
        rivi(QStringLiteral(" 0") + QString(53, u' ') + va(T(m_a.yritys.lyTunnus), 24));
        rivi(QStringLiteral(" 0") + QString(5, u' ') + va(T(m_a.yritys.puh1), 30) + va(T(m_a.pankki1), 18)
             + va(T(m_a.sahkoposti), 24));
        rivi(QStringLiteral(" 0") + QString(5, u' ') + va(T(m_a.yritys.puh2), 30) + va(T(m_a.pankki2), 18)
             + va(T(m_a.www), 24));
        rivi(QStringLiteral("60") + T(m_a.pankki1));
        rivi(QStringLiteral(" 0") + T(m_a.pankki2));
        rivi(QStringLiteral(" 0") + T(m_a.pankki3));
        rivi(QStringLiteral(" 0"));
        rivi(QStringLiteral(" 0") + T(m_a.yritys.nimi));
        if (!kassaPvm.isEmpty()) {
            rivi(QStringLiteral("+0") + vali38 + QStringLiteral("Kassa ") + kassaMk() + QStringLiteral(" euro"));
            rivi(QStringLiteral(" 0") + vali38 + T(QStringLiteral("Kassaeräpäivä")) + u' ' + kassaPvm);
        } else {
            rivi(QStringLiteral(" 0"));
        }
        // Right-hand texts start after 38 blanks; the left-hand address below is held to 37
        // characters so that the two do not meet.
        auto pst = [&](int i) { rivi(QStringLiteral("+0") + vali38 + va(T(m_a.pst[i]), 32)); };
        rivi(QStringLiteral(" 0"));
        pst(0);
        rivi(QStringLiteral(" 0"));
        rivi(QStringLiteral("+0") + vali38 + T(m_a.pst[1]).left(32));
        const char* nimet[] = {"Laskutusnimi", "Laskutuslisänimi", "Laskutusosoite", "Laskutuspaikka"};
        for (int i = 0; i < 4; ++i) {
            rivi(QStringLiteral(" 0") + T(h.teksti(QString::fromUtf8(nimet[i])).left(37)));
            // Texts 2 to 5 go with the four address lines; 0 and 1 come above them and 6 below.
            pst(i + 2);
        }
        rivi(QStringLiteral(" 0"));
        pst(6);
        rivi(QStringLiteral(" 0") + oi(ryhmitelty(viite), 65));
        rivi(QStringLiteral(" 0"));
        rivi(QStringLiteral(" 0") + oi(h.teksti(QStringLiteral("Eräpäivä")), 47) + luku(summaTeksti, 18));
        if (!m_a.eiViivakoodia) {
            const bool kassaAle = !kassaPvm.isEmpty();
            // With a cash discount the sum to pay depends on the day of payment, so the code
            // carries amount zero and no due date. Otherwise it holds the invoice total and the
            // due date. The account is the first bank's.
            rivi(fe_EPLViivakoodi(fe_ViivaKoodiVirtuaali(m_a.pankki1, viite, kassaAle ? 0.0 : loppusumma,
                                                  kassaAle ? QString() : h.teksti(QStringLiteral("Eräpäivä")))));
        }
    }

    const Tietue& h;
    const Laskunippu& m_n;
    const LaskukirjeAsetukset& m_a;
    QStringList m_t;
    bool m_mahtuu = true;
    // f is the font of rows and rules, e that of headings, sums and the grand total.
    QString f, e, otsikko, kassaPvm;
    // Positions found from the first row; they stay -1 when there are no rows, and are then not
    // used.
    std::array<int, 14> ix{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int ixNetto = -1, ixAle = -1, ixAlv = -1;
    // W is the table width, K the lines the current page holds, F the lines kept for the foot, D
    // the length of the whole table, p the page and n the table lines used on this page.
    int W = -1, K = 24, F = 7, D = 0, p = 1, n = 0;
    double aleMk = 0, loppusumma = 0;
    double brutto = 0, yhteensa = 0, ale = 0, netto = 0, alv = 0;
};

} // namespace

// The first is for rows, the second for headings and sums. Width 90 gives 1 and 8; from 95 on the
// two are the same.
QPair<QString, QString> fe_LaskunFonttipari(int w)
{
    if (w <= 78)
        return {QStringLiteral("0"), QStringLiteral("7")};
    if (w <= 94)
        return {QStringLiteral("1"), QStringLiteral("8")};
    if (w < 118)
        return {QStringLiteral("2"), QStringLiteral("2")};
    return {QStringLiteral("3"), QStringLiteral("3")};
}

// The lines are returned even when a number did not fit, so a caller that writes them must look at
// mahtuu first. The pointer may be null.
QStringList fe_LaskunEkirje(const Laskunippu& nippu, const LaskukirjeAsetukset& a, bool* mahtuu)
{
    Kirje k(nippu, a);
    QStringList rivit = k.kirjoita();
    if (mahtuu)
        *mahtuu = k.mahtuu();
    return rivit;
}

LaskukirjeAsetukset LueLaskukirjeAsetukset(const frmXmleKirje& f)
{
    LaskukirjeAsetukset a;
    for (int i = 0; i < 14; ++i) {
        // The form counts its width fields from 1, while the array and the OTSIKKO settings count
        // from 0: the first column pairs field 1 with OTSIKKO0. The KANTA settings below start
        // from 1.
        a.leveydet[i] = fe_SarakeLeveys(f.txtTuoteSaranLeveys(i + 1)->text());
        a.otsikot[i] = Saratieto(QStringLiteral("OTSIKKO") + QString::number(i));
    }
    const eKirjeValinnat& v = f.valinnat;
    a.merkisto = v.merkisto();
    a.lomakepohja = v.txtLomakePohja->text();
    a.sahkoposti = v.txtSahkoposti->text();
    a.www = v.txtWWW->text();
    for (int i = 0; i < 7; ++i)
        a.pst[i] = f.txtPst(i)->text();
    a.eiViivakoodia = f.chkEiViivakoodia->value() == forms::CheckBox::vbChecked;
    a.lahettaja = fe_eKirjeLahettaja();
    a.yritys = LueLahettajatiedot();
    a.pankki1 = Perustieto(QStringLiteral("PANKKI1"));
    a.pankki2 = Perustieto(QStringLiteral("PANKKI2"));
    a.pankki3 = Perustieto(QStringLiteral("PANKKI3"));
    for (int i = 0; i < 4; ++i)
        a.kanta[i] = Perustieto(QStringLiteral("KANTA") + QString::number(i + 1));
    return a;
}

bool TarkistaLaskukirjeenLeveydet(frmXmleKirje& f)
{
    QStringList leveydet;
    for (int i = 1; i <= 14; ++i)
        leveydet << f.txtTuoteSaranLeveys(i)->text();
    // Only the total is tested: single columns may be hidden, as long as some width is left for
    // the rows.
    if (fe_SaratYhtLasku(leveydet) > 0)
        return true;
    // Letters go out by post: one with blank product rows is not sent.
    forms::MsgBox(LaskukirjeenLeveydetPuuttuvat, forms::vbExclamation);
    nielaise("a dialog that is not shown cannot take the focus", [&] { f.txtTuoteSaranLeveys(1)->setFocus(); });
    return false;
}

// Fills in the callbacks and hands the range to AjaLaskuvali. They refer to this function's local
// variables, so they must not be called after it returns.
Ajotulos AjaLaskueKirje(frmXmleKirje& f)
{
    eKirjeValinnat& v = f.valinnat;
    std::unique_ptr<EplTiedosto> tiedosto;
    LaskukirjeAsetukset a;
    const QString polku = v.txtTiedosto->text().trimmed();

    Laskuvalinkirjoittaja k;
    k.ekaLsno = f.txtEkaLsno->text();
    k.vikaLsno = f.txtVikaLsno->text();
    k.tiedosto = polku;
    k.tiedostokentta = v.txtTiedosto;
    k.tyhjaPolkuKielletty = true;
    k.tallennaAsetukset = [&] { v.tallennaTila(); };
    k.tarkista = [&] { return TarkistaLaskukirjeenLeveydet(f); };
    // Opens the file and writes its first record, which must come before any letter. Until this
    // has run, tiedosto is null, and sulje takes that to mean there is nothing to finish.
    k.alku = [&](double, double) {
        a = LueLaskukirjeAsetukset(f);
        tiedosto = std::make_unique<EplTiedosto>(polku);
        tiedosto->avaa();
        tiedosto->rivi(v.EPL1());
        return true;
    };
    // A letter is made whole before its first line goes into the file.
    QStringList mahtumattomat;
    k.lasku = [&](const Laskunippu& n) {
        bool mahtuu = true;
        const QStringList kirje = fe_LaskunEkirje(n, a, &mahtuu);
        if (mahtuu)
            tiedosto->rivit(kirje);
        else
            mahtumattomat << n.otsikko.teksti(QStringLiteral("Laskunnumero")).trimmed();
    };
    // What is written goes into place also when the run stops, and the
    // letters passed over are told then.
    k.sulje = [&] {
        if (!tiedosto)
            return;
        // Taking the pointer out first makes a second call do nothing, even if valmis raises. The
        // message comes after valmis, so it is shown once the file has been finished.
        std::unique_ptr<EplTiedosto> t = std::move(tiedosto);
        t->valmis();
        fe_KerroKenttaanMahtumattomat(mahtumattomat, LaskukirjeenSarakkeetOhje);
    };
    k.jalkitoimi = v.optMuistio->value()   ? JalkitoimiLaji::Muistio
                   : v.optSuorita->value() ? JalkitoimiLaji::Komento
                                           : JalkitoimiLaji::Ei;
    k.komento = v.txtKomento->text();
    k.viimeisinTiedosto = [&] { return vb::resolvePath(polku); };
    return AjaLaskuvali(k);
}

} // namespace kolvek
