// Layout templates: read, counted and printed with an invoice of three rows.
// The input is the company's template file "lasku.lom" (a delivery note's
// when it has a "@LÄHETERIVI" line). Each line's words must be the line's own
// text at their columns; the page count must be the smallest that holds the
// rows for 1, 3 and 40 rows; the document is printed in two copies on the PDF
// printer of a scratch company (card files, basic settings, field codes),
// and afterwards no job may be left open, a row may be printed at most once
// per copy, and every job sent must be a PDF file of at least one page.

#include "tuki.h"

#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/textfile.h"
#include "printouts/documents/kenttakoodit.h"
#include "printouts/documents/lomakerivi.h"
#include "printouts/documents/lomakesovitus.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QApplication>
#include <QDir>
#include <QFile>

using namespace sumeistus;
using namespace kolvek;

namespace {

// The row names appear nowhere else: not in the card files, the settings or
// the dictionary, so each printing of one is a row slot printing the row.
const char* const RivienNimet[] = {"Ruuvi M6x20 sinkitty", "Mutteri M6 A4", "Aluslevy 6,4 DIN125"};

QString ohjelma() { return kansio() + QStringLiteral("ohjelma/"); }
QString yritys() { return kansio() + QStringLiteral("yritys/"); }
QString pdf() { return kansio() + QStringLiteral("pdf/"); }

Otsikkotiedot taulu(const QStringList& arvot)
{
    Otsikkotiedot t;
    for (const QString& a : arvot)
        t.append(QList<vb::Variant>{vb::Variant(), a.isNull() ? vb::Variant() : vb::Variant(a)});
    return t;
}

// The customer and product card files the basic settings name, one card
// each; a product's card name differs from its row's name.
void kortistot()
{
    struct Kortisto {
        const char* avain;
        const char* taulu;
        const QList<KortistonSarake>& sarakkeet;
        const char* lisays;
    } const kortistot[] = {
        {"ASIAKKAAT", "Asiakkaat", AsiakkaatSarakkeet(),
         "INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('100', 'Virta Oy')"},
        {"TUOTTEET", "Tuotteet", TuotteetSarakkeet(),
         "INSERT INTO Tuotteet (Tuotenumero, Nimike) VALUES ('1', 'Kortin ruuvi')"},
    };
    for (const Kortisto& k : kortistot) {
        const QString polku = Perustieto(QString::fromLatin1(k.avain));
        QFile::remove(polku);
        jet::Database db = jet::CreateDatabase(polku, QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0"));
        db.Execute(fe_KortistonLuontilause(QString::fromLatin1(k.taulu), k.sarakkeet));
        db.Execute(QString::fromUtf8(k.lisays));
        db.Close();
    }
}

// The program as just started in the scratch company, with the invoice of
// three rows in the window's arrays.
void ohjelmanAlku()
{
    NollaaOhjelmatila();
    TyhjennaKoukut();
    jet::CloseAllDatabases();
    forms::seams::reset();
    forms::seams::enable(true);
    forms::seams::setFailureHandler([](const QString&) {});
    printer::resetForTests(pdf());
    OhjelmaKansio = ohjelma();
    YritysKansio = yritys();
    YritysNimi = QStringLiteral("Kolvek Testi Oy");
    YrityksenRahayksikko = QStringLiteral("EURO");
    se_KytkeKenttakoodit();
    Tulostus = Tulostusajo();
    RiviTila = {};

    LaskOsTiedot = taulu({QStringLiteral("Virta Oy"), QString(), QStringLiteral("Kauppakatu 1"),
                          QStringLiteral("00100 HELSINKI"), QString()});
    ToimOsTiedot = taulu({QStringLiteral("Virta Oy / varasto"), QString(), QStringLiteral("Satama 3"),
                          QStringLiteral("00980 HELSINKI"), QString()});
    Ots1Tiedot = taulu({QStringLiteral("1001"), QStringLiteral("15.3.2007"), QStringLiteral("14 pv#netto"),
                        QStringLiteral("29.3.2007"), QStringLiteral("10016"), QStringLiteral("7 pv"),
                        QStringLiteral("8,0"), QStringLiteral("22.3.2007"), QStringLiteral("2,00")});
    Ots2Tiedot = taulu({QStringLiteral("Tilaus 5"), QStringLiteral("Meidän viite"), QStringLiteral("Nouto")});
    Ots3Tiedot = taulu({QStringLiteral("Lisä 1"), QString(), QString()});
    Ots4Tiedot = taulu({QString(), QString(), QStringLiteral("Lisä 6")});
    SummaTiedot = taulu({QStringLiteral("10,36"), QStringLiteral("0"), QStringLiteral("0,00"),
                         QStringLiteral("10,36"), QStringLiteral("0,00"), QStringLiteral("12,85")});
    AlvErittelyTaulukko = {};
    AlvErittelyTaulukko[0] = {10.36, 2.49, 12.85};
    AlvErittelyTaulukko[6] = {10.36, 2.49, 12.85};
}

QList<TulostettavaRivi> laskunRivit()
{
    const struct {
        const char* numero;
        double maara, hinta;
    } tiedot[] = {{"1", 4, 0.35}, {"2", 4, 0.29}, {"3", 100, 0.0812}};
    QList<TulostettavaRivi> tulos;
    for (int i = 0; i < 3; ++i) {
        const double yht = tiedot[i].maara * tiedot[i].hinta;
        const double alv = yht * 0.24;
        tulos.append(TulostettavaRivi{vb::Variant(QString::fromLatin1(tiedot[i].numero)), vb::Variant(QStringLiteral("A")),
                                      vb::Variant(QString::fromUtf8(RivienNimet[i])), vb::Variant(tiedot[i].maara),
                                      vb::Variant(QStringLiteral("kpl")), vb::Variant(tiedot[i].hinta), vb::Variant(yht),
                                      vb::Variant(0.0), vb::Variant(0.0), vb::Variant(yht), vb::Variant(24.0),
                                      vb::Variant(alv), vb::Variant(yht + alv)});
    }
    return tulos;
}

// The words of each line as the reader gives them: in column order, inside
// the line, and a word without "<" exactly the line's text at its column.
void tarkistaSanat(const QStringList& rivit)
{
    for (qsizetype n = 0; n < rivit.size() && n < 500; ++n) {
        QString rivi = rivit[n];
        while (!rivi.isEmpty() && rivi.back() == u' ')
            rivi.chop(1);
        rivi += u' ';
        LomakerivinSanat sanat(rivi);
        qsizetype edellinen = -1;
        while (const std::optional<LomakeSana> s = sanat.seuraava({})) {
            if (s->sarake <= edellinen || s->sarake >= rivi.size())
                loydos(QStringLiteral("line %1 \"%2\": word \"%3\" at column %4 after column %5")
                           .arg(n + 1).arg(rivi, s->teksti).arg(s->sarake).arg(edellinen));
            edellinen = s->sarake;
            qsizetype loppu = s->sarake;
            while (loppu < rivi.size() && rivi[loppu] != u' ' && rivi[loppu] != u'\t')
                ++loppu;
            const QString lahde = rivi.mid(s->sarake, loppu - s->sarake);
            if (!lahde.contains(u'<') && (s->loppuun || s->teksti != lahde))
                loydos(QStringLiteral("line %1 \"%2\": word at column %3 read as \"%4\", written \"%5\"")
                           .arg(n + 1).arg(rivi).arg(s->sarake).arg(s->teksti, lahde));
        }
    }
}

// The page count: the smallest a >= 1 with S1 + (a - 1) S2 >= r + s + 1 + g (a - 1),
// where one page does whenever S1 >= r + s + 1. A page before the last gives
// up g slots: two (the sums carried forward and brought forward), one on a
// delivery note's rows, which carry no sums.
void tarkistaSivumaara(const QString& polku, bool lahete)
{
    for (const int r : {1, 3, 40}) {
        for (const bool summat : {false, true}) {
            Tulostus = Tulostusajo();
            Tulostus.Rivimaara = r;
            Tulostus.Alennus = summat ? 1.5 : 0;
            Tulostus.Pyoristys = summat ? 0.01 : 0;
            if (!AlustaTulostusLuvut(polku))
                continue;
            const auto& t = Tulostus;
            const qint64 s1 = t.RivipaikatViimeinen, s2 = t.RivipaikatMuut, s = t.YhteenvetoPaikat;
            const qint64 a = t.SivujaYhteensa;
            const auto riittaa = [&](qint64 sivut) {
                const qint64 annetut = lahete ? 1 : 2;
                return sivut == 1 ? s1 >= r + s + 1 : s1 + (sivut - 1) * s2 >= r + s + 1 + annetut * (sivut - 1);
            };
            const bool eiRivipaikkoja = s1 == 0 && s2 == 0;
            if (a < 1 || (!eiRivipaikkoja && a > 1 && (!riittaa(a) || riittaa(a - 1))))
                loydos(QStringLiteral("%1 rows, slots %2/%3, summary %4: %5 pages").arg(r).arg(s1).arg(s2).arg(s).arg(a));
        }
    }
    Tulostus = Tulostusajo();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    alusta<QApplication>(argc, argv);
    se_AsetaVirheraportinKuuntelija([](const Virheraportti&) {});
    for (const QString& k : {ohjelma(), yritys(), pdf()})
        QDir().mkpath(k);
    ohjelmanAlku();
    LuoOletusPerustiedot();
    kortistot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ohjelmanAlku();
    const QString polku = yritys() + QStringLiteral("lasku.lom");
    kirjoita(polku, data, size);
    QStringList rivit;
    if (!hiljaa([&] { rivit = vb::readLines(polku); }))
        return 0;
    tarkistaSanat(rivit);
    tarkistaSivumaara(polku, rivit.join(u'\n').contains(QStringLiteral("@LÄHETERIVI")));

    TulostettavaAsiakirja a;
    a.tyyppi = rivit.join(u'\n').contains(QStringLiteral("@LÄHETERIVI")) ? Tulostusajo::Lahete : Tulostusajo::Lasku;
    a.rivit = laskunRivit();
    a.lomakesovitus = polku;
    a.kopiot = 2;
    a.kopioteksti = QStringLiteral("KOPIO");
    a.tallennetunTulostus = true; // no question after the copies
    a.alennus = 1.5;
    TulostaLasku2(a);

    auto& p = printer::Printer();
    if (p.jobOpen())
        loydos(QStringLiteral("the print run left its job open"));
    for (const char* nimi : RivienNimet) {
        const auto kerrat = p.recordedText(QString::fromUtf8(nimi)).size();
        if (kerrat > std::size_t(a.kopiot))
            loydos(QStringLiteral("row \"%1\" printed %2 times in %3 copies")
                       .arg(QString::fromUtf8(nimi)).arg(kerrat).arg(a.kopiot));
    }
    for (const auto& tyo : p.jobs()) {
        if (tyo.killed || tyo.file.isEmpty())
            continue;
        QFile f(tyo.file);
        if (tyo.pages < 1 || !f.open(QIODevice::ReadOnly) || !f.read(5).startsWith("%PDF-"))
            loydos(QStringLiteral("job of %1 pages on %2: no PDF in %3").arg(tyo.pages).arg(tyo.device, tyo.file));
        f.close();
        QFile::remove(tyo.file);
    }
    forms::seams::reset();
    return 0;
}
