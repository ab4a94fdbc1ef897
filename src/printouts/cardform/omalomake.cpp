/*
 * Prints register cards through a layout text in which "@" markers stand for fields, and opens the
 * window where that text is edited. TulostaOmalomakkeelle walks the cards and passes the layout
 * lines through fe_OmalomakkeenRivi, which fetches the markers' values by a callback that ends in
 * merkinArvo. The openers instead fill the controls of frmOmalomake, the caption of lblExecute
 * last, because its change starts the set-up.
 */
#include "printouts/cardform/omalomake.h"

#include "platform/forms/form.h"
#include "platform/jet/constants.h"
#include "platform/jet/field.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "printouts/cardform/frmOmalomake.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/koukut.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"

namespace kolvek {

namespace {

const QString Virhearvo = QStringLiteral("##virhe##");

// The field of that name, ignoring case; -1 when the set has none.
int kentanPaikka(const jet::Fields& kentat, const QString& nimi)
{
    const int n = kentat.Count();
    for (int i = 0; i < n; ++i) {
        if (kentat(i).Name().compare(nimi, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Splits the marker at its first "{": "ostanut mk{0.00}" gives the field "ostanut mk" and the
// format "0.00", and a missing "}" is accepted. Only Double fields are rounded, and that before
// the format is applied. An unknown field gives an empty text, not an error.
QString merkinArvo(const jet::Recordset& kortit, const QString& merkki, bool kaksiDesimaalia)
{
    QString nimi = merkki;
    QString muoto;
    bool muotoAnnettu = false;
    const qsizetype aalto = merkki.indexOf(u'{');
    if (aalto >= 0) {
        nimi = merkki.left(aalto);
        muoto = merkki.mid(aalto + 1);
        if (muoto.endsWith(u'}'))
            muoto.chop(1);
        muotoAnnettu = true;
    }
    const int paikka = kentanPaikka(kortit.Fields(), nimi);
    if (paikka < 0)
        return QString();
    const jet::Field kentta = kortit(paikka);
    vb::Variant arvo = kentta.Value();
    if (kaksiDesimaalia && kentta.Type() == int(jet::dbDouble))
        arvo = vb::Variant(fe_RahamaaraLuvusta(vb::CDbl(arvo)));
    if (muotoAnnettu)
        return vb::Format(arvo, muoto);
    return arvo.toStringOr();
}

// The end of the marker that starts at `alku` (its "@"): the first blank
// after it, or the line's end.
qsizetype merkinLoppu(const QString& rivi, qsizetype alku)
{
    const qsizetype tyhja = rivi.indexOf(u' ', alku + 1);
    return tyhja < 0 ? rivi.size() : tyhja;
}

// Where the text after the marker begins: the first non-blank from `loppu`,
// the line's end when there is none.
qsizetype seuraavaTeksti(const QString& rivi, qsizetype loppu)
{
    qsizetype i = loppu;
    while (i < rivi.size() && rivi[i] == u' ')
        ++i;
    return i;
}

void asetaKutsujanTiedot(frmOmalomake& f, const jet::Recordset& kortit, const QString& tiedosto,
                         const QString& toiminto, const QString& suorita)
{
    f.dat->setRecordset(kortit);
    f.lblTiedosto->setCaption(tiedosto);
    f.lblAction->setCaption(toiminto);
    f.lblExecute->setCaption(suorita);
}

} // namespace

long fe_KorttienMaara(const jet::Recordset& kortit)
{
    // A dynaset counts the rows it has reached: the clone goes to the last.
    jet::Recordset laskuri = kortit.Clone();
    // Error 3021, no current record, is what MoveLast raises on an empty set; it counts as no
    // cards.
    if (sietaen({3021}, [&] { laskuri.MoveLast(); }) != 0)
        return 0;
    return laskuri.RecordCount();
}

int fe_montakomerkkia(const QString& teksti, const QString& erotin)
{
    return erotin.isEmpty() ? 0 : int(teksti.count(erotin));
}

QString fm_muuttuja(const jet::Recordset& kortit, const QString& merkki, bool kaksiDesimaalia)
{
    // A field that fails prints as "##virhe##" in its place, and the rest of the card still comes
    // out.
    return arvoSuojattu(0, "frmomalomake", "fm_muuttuja", OsoitinEnnallaan, Virhearvo,
                        [&] { return merkinArvo(kortit, merkki, kaksiDesimaalia); });
}

QString fe_OmalomakkeenRivi(const QString& rivi, bool tasavalinen,
                            const std::function<QString(const QString&)>& arvo)
{
    QString tulos = rivi;
    // Worked from the right, so a replacement does not shift the markers still to be done, and an
    // "@" inside an inserted value is not taken for a marker.
    for (qsizetype i = tulos.size() - 1; i >= 0; --i) {
        if (tulos[i] != u'@')
            continue;
        const qsizetype loppu = merkinLoppu(tulos, i);
        const QString merkki = tulos.mid(i + 1, loppu - i - 1).replace(u'*', u' ');
        const QString korvaus = arvo(merkki);
        if (!tasavalinen) {
            tulos = tulos.left(i) + korvaus + tulos.mid(loppu);
            continue;
        }
        const qsizetype jatko = seuraavaTeksti(tulos, loppu);
        // Fixed pitch keeps the following text in its column. In "@nimi   Tel" the marker starts
        // at 0 and the text at 8: va is asked for 7 places and the separator takes the eighth.
        // With nothing after the marker the value goes in at full length.
        if (jatko < tulos.size())
            tulos = tulos.left(i) + va(korvaus, int(jatko - i - 1)) + u'*' + tulos.mid(jatko);
        else
            tulos = tulos.left(i) + korvaus;
    }
    return tulos;
}

void TulostaOmalomakkeelle(const OmalomakkeenAsetukset& asetukset, jet::Recordset& kortit, int tulostus,
                           const QString& kirjanmerkki)
{
    if (fe_KorttienMaara(kortit) == 0)
        return;
    const bool nimetty = !asetukset.tulostin.isEmpty();
    if (!nimetty && !fe_AloitaTulostus())
        return;
    kasitellen([&] {
        if (nimetty)
            se_ValitseTulostin(asetukset.tulostin);
        printer::PrinterObject& p = printer::Printer();
        // Set before TextHeight below, which measures in the current font.
        p.setFontName(asetukset.tasavalinen ? QStringLiteral("Courier New") : QStringLiteral("Times New Roman"));
        // Lines end in CR LF: splitting at CR leaves the LF at the head of the next line, where it
        // is removed.
        QStringList rivit = asetukset.lomake.split(u'\r');
        for (QString& rivi : rivit) {
            if (rivi.startsWith(u'\n'))
                rivi.remove(0, 1);
        }
        if (tulostus == TulostaYhdelleKortille && !kirjanmerkki.isEmpty())
            kortit.setBookmark(kirjanmerkki);
        else
            kortit.MoveFirst();
        const auto arvo = [&](const QString& merkki) { return fm_muuttuja(kortit, merkki, asetukset.kaksiDesimaalia); };
        const double riviva = 1.2 * p.TextHeight(QStringLiteral("dq"));
        double lohko = -1;
        while (!kortit.Eof()) {
            for (const QString& rivi : rivit) {
                p.setCurrentX(asetukset.vasenMarginaali);
                p.PrintNoLineEnd(tulostus == TulostaLomakesovitus
                                     ? rivi
                                     : fe_OmalomakkeenRivi(rivi, asetukset.tasavalinen, arvo));
                p.setCurrentY(p.CurrentY() + riviva);
            }
            if (tulostus == TulostaLomakesovitus || tulostus == TulostaYhdelleKortille)
                break;
            // Checked after a whole card, so the test ends with the first card that finishes on
            // page 2.
            if (tulostus == TestaaKahdelleSivulle && p.Page() >= 2)
                break;
            // The first card starts at the top of the page, so the position after it is the height
            // of one card. With a height of 6 on a page of 27, the fourth card ends at 24, and 24
            // + 6 is past 27: a new page.
            if (lohko < 0)
                lohko = p.CurrentY();
            if (asetukset.arkille == KorttejaArkille::YksiArkille
                || (asetukset.arkille == KorttejaArkille::Kokonaisina && p.CurrentY() + lohko > p.ScaleHeight()))
                p.NewPage();
            kortit.MoveNext();
        }
        p.EndDoc();
    }, [] {
        // A broken job must not stay open for the next print to run into.
        se_LopetaTyoVirheessa();
        raportoi(0, "frmOmalomake", "cmdTulosta_Click", OsoitinPalautetaan);
    });
    // Reached after an error too, since the handler above has dealt with it, so the chosen printer
    // does not stay on for other prints.
    if (nimetty)
        se_ValitseTulostin(QString());
}

void se_AvaaOmalomake(const jet::Recordset& kortit, const QString& tiedosto, int tapa)
{
    // The window moves through a clone, so the caller's set stays where it is. A fresh clone has
    // no current record until it is given the bookmark.
    jet::Recordset kopio = kortit.Clone();
    if (kortit.AbsolutePosition() >= 0)
        kopio.setBookmark(kortit.Bookmark());
    frmOmalomake& f = forms::get<frmOmalomake>();
    asetaKutsujanTiedot(f, kopio, tiedosto, QStringLiteral("a"), vb::CStr(vb::Variant::fromDate(vb::Now())));
    // A register may have it open without waiting: a modal show takes it over.
    if (tapa == forms::vbModal && f.visible())
        f.Hide();
    f.Show(tapa);
}

// Hands over the caller's own set, not a clone. The window's set-up runs only when toiminto is
// "a".
void NaytaOmalomakeNyt(const jet::Recordset& kortti, const QString& tiedosto, const QString& toiminto,
                       const QString& suorita)
{
    frmOmalomake& f = forms::get<frmOmalomake>();
    asetaKutsujanTiedot(f, kortti, tiedosto, toiminto, suorita);
    f.Show(forms::vbModeless);
}

void se_KytkeOmalomake()
{
    NaytaOmalomake.aseta(&NaytaOmalomakeNyt);
}

} // namespace kolvek
