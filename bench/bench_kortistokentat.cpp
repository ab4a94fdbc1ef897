// One one-page invoice of ten rows printed from the invoice window to the
// PDF printer through a template with two customer card-file codes
// ("@AS_Nimi @AS_Paikka") and a product card-file code ("@TU_Nimike") in
// every row slot, over card files of 500 customers and 200 products and of
// 50,000 customers and 20,000 products (each with the look-up indexes the
// program adds when it opens them), the direct-debit template switched on.
// The invoice is the same in both: the codes and the template check read
// the card they name, so the large card files must cost no more than the
// small. Budget: the large within 1.5 times the small.
//
//   QT_QPA_PLATFORM=offscreen bench_kortistokentat

#include "penkkiyritys.h"

#include "invoicing/entry/frmLasku.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "printouts/documents/laskuntulostus.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/database/tietokannat.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "app/kytkennat.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace kolvek;

constexpr int Riveja = 10;
// Customer 500 and products 20, 40, ... 200 are in both pairs of card files.
constexpr int Asiakas = 500;

int rivinTuote(int i)
{
    return 20 * i;
}

QByteArray lomakesovitus()
{
    const auto sarakkeessa = [](int sarake, const QByteArray& teksti) { return QByteArray(sarake - 1, ' ') + teksti; };
    QByteArray t;
    t += "@LASKUTTAJANNIMI" + sarakkeessa(30, "<Laskun numero>") + sarakkeessa(15, "@LASKUNNUMERO\n");
    t += "\n@LASKUTUSNIMI" + sarakkeessa(36, "Viitenumero") + sarakkeessa(11, "@VIITENUMERO\n");
    t += "@LASKUTUSOSOITE\n@LASKUTUSPAIKKA\n";
    t += "Asiakas @AS_Nimi @AS_Paikka\n\n";
    t += "---\n@RIVIOTSIKOT\n---\n";
    // The code reads the row the slot prints next. Ten rows, the summary row
    // and the two lines of the totals fit.
    for (int i = 0; i < 13; ++i)
        t += "@TU_Nimike @TUOTERIVI\n";
    t += "---\n@ALV-ERITTELY\n\n";
    t += sarakkeessa(60, "<Maksettava>") + sarakkeessa(10, "#LOPPUSUMMA\n");
    return t;
}

// The small pair, with the columns and values of the benchmark company's.
void pienetKortistot(const QString& asiakkaat, const QString& tuotteet)
{
    jet::Database a = jet::CreateDatabase(asiakkaat, JetKieliasetus);
    a.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
    a.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
    a.BeginTrans();
    for (const auto& [koodi, teksti] : OletusMaksuehdot())
        a.Execute(QStringLiteral("INSERT INTO Maksuehdot (Koodi, Teksti) VALUES (?, ?)"),
                  {vb::Variant(koodi), vb::Variant(teksti)});
    for (int i = 1; i <= 500; ++i)
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka, Maksuehto) "
                                 "VALUES (?, ?, ?, '00100 Helsinki', '1')"),
                  {vb::Variant(penkki::asiakasnumero(i)), vb::Variant(QStringLiteral("Asiakas %1 Oy").arg(i)),
                   vb::Variant(QStringLiteral("Katu %1").arg(i))});
    a.CommitTrans();
    a.Close();
    jet::Database t = jet::CreateDatabase(tuotteet, JetKieliasetus);
    t.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
    t.BeginTrans();
    for (int p = 1; p <= 200; ++p)
        t.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Yksikkö) VALUES (?, ?, 'kpl')"),
                  {vb::Variant(penkki::tuotenumero(p)), vb::Variant(QStringLiteral("Tuote %1").arg(p))});
    t.CommitTrans();
    t.Close();
}

struct Yritys : penkki::Yritys {
    QTemporaryDir pdf;
    QByteArray perustiedot;
    QString isotAsiakkaat, isotTuotteet, pienetAsiakkaat, pienetTuotteet;
    // Each pair held open, as the invoice window holds the company's card
    // files: a code then opens its file on the connection already there.
    QList<jet::Database> auki;

    Yritys() : penkki::Yritys({.asiakkaita = 50000, .tuotteita = 20000})
    {
        const QString kansio = this->kansio();
        printer::resetForTests(pdf.path() + u'/');
        isotAsiakkaat = Perustieto(QStringLiteral("ASIAKKAAT"));
        isotTuotteet = Perustieto(QStringLiteral("TUOTTEET"));
        pienetAsiakkaat = kansio + QStringLiteral("pienet.zoc");
        pienetTuotteet = kansio + QStringLiteral("pienet.zop");
        pienetKortistot(pienetAsiakkaat, pienetTuotteet);
        // The look-up indexes, as the program adds them when it opens a card file.
        for (const QString& k : {isotAsiakkaat, isotTuotteet, pienetAsiakkaat, pienetTuotteet}) {
            se_LisaaKortistonIndeksit(k);
            auki.append(jet::OpenDatabase(k));
        }
        QFile perus(kansio + QStringLiteral("perus.oma"));
        perus.open(QIODevice::ReadOnly);
        perustiedot = perus.readAll();
        perus.close();

        QFile lom(kansio + QStringLiteral("lasku.lom"));
        lom.open(QIODevice::WriteOnly);
        lom.write(lomakesovitus());
        lom.close();
        // The direct-debit template on: each print looks the customer's
        // billing address up (customer 500 has none, so the same template).
        const QString sv = kansio + QStringLiteral("svlomake.oma");
        se_IniKirjoita(sv, QString(), QStringLiteral("chkSvLomake"), QStringLiteral("1"));
        se_IniKirjoita(sv, QString(), QStringLiteral("txtSvLomake"), kansio + QStringLiteral("lasku.lom"));

        const QString tietokanta = laskutuskanta({}, QStringLiteral("2026.zeb"));
        se_KytkeKoukut();
        for (Koukku<void()>* k : {&LaskeErapaiva, &LueTuoterivipaneelinPaikka, &AsiakkaanAlennusLaskulle})
            if (!k->taytetty())
                k->aseta([] {});
        KaynnistaLaskunSyotto(tietokanta);

        frmLasku& l = forms::get<frmLasku>();
        jet::Database rivit = l.datTuoterivit->Database();
        for (int i = 1; i <= Riveja; ++i) {
            const double brutto = 12.20 * i;
            rivit.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], "
                                         "[yhteensä mk], [netto mk], [alv %], [alv mk], [brutto mk]) "
                                         "VALUES (?, ?, ?, 'kpl', 12.2, ?, ?, 22, ?, ?)"),
                          {vb::Variant(penkki::tuotenumero(rivinTuote(i))), vb::Variant(QStringLiteral("Rivi %1").arg(i)),
                           vb::Variant(double(i)), vb::Variant(brutto), vb::Variant(brutto / 1.22),
                           vb::Variant(brutto - brutto / 1.22), vb::Variant(brutto)});
        }
        l.datTuoterivit->Refresh();
        l.txtAsno->setText(penkki::asiakasnumero(Asiakas));
        LaskOsTiedot[0][1] = vb::Variant(QStringLiteral("Asiakas %1 Oy").arg(Asiakas));
        LaskOsTiedot[2][1] = vb::Variant(QStringLiteral("Katu %1").arg(Asiakas));
        LaskOsTiedot[3][1] = vb::Variant(QStringLiteral("00100 Helsinki"));
        Ots1Tiedot[4][1] = vb::Variant(QStringLiteral("1234567890"));
        SummaTiedot[5][1] = vb::Variant(QStringLiteral("671,00"));
        // Stored documents: no question, no save.
        TallennetunTulostus = -1;
    }

    // The basic settings name the large or the small pair.
    void kortistoiksi(bool isot) const
    {
        QFile perus(kansio() + QStringLiteral("perus.oma"));
        perus.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QString rivit = QStringLiteral("ASIAKKAAT = ") + (isot ? isotAsiakkaat : pienetAsiakkaat) +
                              QStringLiteral("\r\nTUOTTEET = ") + (isot ? isotTuotteet : pienetTuotteet) +
                              QStringLiteral("\r\n");
        perus.write(rivit.toLatin1() + perustiedot);
        perus.close();
    }
};

Yritys& yritys()
{
    static Yritys y;
    return y;
}

// What the codes printed: the customer's name and place and each row's
// product name.
QString tarkistus()
{
    QStringList tekstit;
    for (const auto& op : printer::Printer().recorded()) {
        if (op.kind == printer::RecordedOp::Text)
            tekstit << op.text;
    }
    const QString kaikki = tekstit.join(u'\n');
    QStringList odotetut{QStringLiteral("Asiakas %1 Oy").arg(Asiakas), QStringLiteral("00100 Helsinki")};
    for (int i = 1; i <= Riveja; ++i)
        odotetut << QStringLiteral("Tuote %1").arg(rivinTuote(i));
    for (const QString& o : odotetut) {
        if (!tekstit.contains(o))
            return QStringLiteral("not printed: ") + o;
    }
    return QString();
}

void tulosta(benchmark::State& state)
{
    const bool isot = state.range(0) != 0;
    const Yritys& y = yritys();
    y.kortistoiksi(isot);
    printer::PrinterObject& p = printer::Printer();
    p.clearJobs();
    p.clearRecording();
    TulostaLaskuNyt();
    const QString vika = tarkistus();
    if (!vika.isEmpty()) {
        state.SkipWithError(vika.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        TulostaLaskuNyt();
        state.PauseTiming();
        p.clearRecording();
        state.ResumeTiming();
    }
    for (const auto& j : p.jobs()) {
        if (j.killed || j.pages != 1) {
            state.SkipWithError("an invoice not printed on one page");
            break;
        }
        QFile::remove(j.file);
    }
    p.clearJobs();
    if (!forms::seams::failures().isEmpty())
        state.SkipWithError(forms::seams::failures().join(u' ').toStdString().c_str());
    state.counters["asiakkaita"] = isot ? 50000 : 500;
    state.counters["tuotteita"] = isot ? 20000 : 200;
}

void LaskuKortistokentin(benchmark::State& state)
{
    tulosta(state);
}
BENCHMARK(LaskuKortistokentin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
