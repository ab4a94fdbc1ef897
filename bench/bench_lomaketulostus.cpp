// 500 one-page invoices of ten rows printed from the invoice window one
// after another, without the question, through a template with every kind
// of token (address and document codes, two card-file codes, a logo, a
// rule, the column headings, row slots, totals, the VAT line) to the PDF
// printer. Budget: above 50 pages/s. Beside it the same run with every job
// discarded before it is sent (the drawing alone).
//
//   QT_QPA_PLATFORM=offscreen bench_lomaketulostus

#include "penkkiyritys.h"

#include "invoicing/entry/frmLasku.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "printouts/documents/laskuntulostus.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "app/kytkennat.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace kolvek;

constexpr int Laskuja = 500;

QByteArray lomakesovitus()
{
    const auto sarakkeessa = [](int sarake, const QByteArray& teksti) { return QByteArray(sarake - 1, ' ') + teksti; };
    QByteArray t;
    t += "@LOGO1" + sarakkeessa(45, "<LASKU>\n");
    t += "@LASKUTTAJANNIMI" + sarakkeessa(30, "<Laskun numero>") + sarakkeessa(15, "@LASKUNNUMERO\n");
    t += "@LASKUTTAJANOSOITE" + sarakkeessa(28, "P\xe4iv\xe4m\xe4\xe4r\xe4") + sarakkeessa(11, "@P\xc4IV\xc4M\xc4\xc4R\xc4\n");
    t += "@LASKUTTAJANPAIKKA" + sarakkeessa(28, "Er\xe4p\xe4iv\xe4") + sarakkeessa(11, "@ER\xc4P\xc4IV\xc4\n");
    t += "\n@LASKUTUSNIMI" + sarakkeessa(36, "Viitenumero") + sarakkeessa(11, "@VIITENUMERO\n");
    t += "@LASKUTUSOSOITE" + sarakkeessa(34, "Maksuehto") + sarakkeessa(11, "@MAKSUEHTO\n");
    t += "@LASKUTUSPAIKKA\n";
    t += "Asiakas @AS_Nimi @AS_Paikka\n\n";
    t += "---\n@RIVIOTSIKOT\n---\n";
    // Ten rows, the summary row and the two lines of the totals fit.
    for (int i = 0; i < 13; ++i)
        t += "@TUOTERIVI\n";
    t += "---\n@ALV-ERITTELY\n\n";
    t += sarakkeessa(60, "<Maksettava>") + sarakkeessa(10, "#LOPPUSUMMA\n");
    t += "@LASKUTTAJANPUH1 @LASKUTTAJANALVREK @LASKUTTAJANLY\n";
    return t;
}

struct Yritys : penkki::Yritys {
    QTemporaryDir pdf;

    Yritys() : penkki::Yritys({.asiakkaita = 500})
    {
        const QString kansio = this->kansio();
        printer::resetForTests(pdf.path() + u'/');

        QFile lom(kansio + QStringLiteral("lasku.lom"));
        lom.open(QIODevice::WriteOnly);
        lom.write(lomakesovitus());
        lom.close();
        QImage logo(300, 100, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        logo.save(kansio + QStringLiteral("logo.png"), "PNG");
        se_IniKirjoita(kansio + QStringLiteral("logot.oma"), QString(), QStringLiteral("LOGO0"), kansio + QStringLiteral("logo.png"));
        se_IniKirjoita(kansio + QStringLiteral("logot.oma"), QString(), QStringLiteral("LEVEYS0"), QStringLiteral("4"));

        const QString tietokanta = laskutuskanta({}, QStringLiteral("2026.zeb"));
        se_KytkeKoukut();
        for (Koukku<void()>* k : {&LaskeErapaiva, &LueTuoterivipaneelinPaikka, &AsiakkaanAlennusLaskulle})
            if (!k->taytetty())
                k->aseta([] {});
        KaynnistaLaskunSyotto(tietokanta);

        // Ten rows in the window and the header of an invoice to customer 1001.
        frmLasku& l = forms::get<frmLasku>();
        jet::Database rivit = l.datTuoterivit->Database();
        for (int i = 1; i <= 10; ++i) {
            const double brutto = 12.20 * i;
            rivit.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], "
                                         "[yhteensä mk], [netto mk], [alv %], [alv mk], [brutto mk]) "
                                         "VALUES (?, ?, ?, 'kpl', 12.2, ?, ?, 22, ?, ?)"),
                          {vb::Variant(QStringLiteral("T%1").arg(i)), vb::Variant(QStringLiteral("Tuote numero %1").arg(i)),
                           vb::Variant(double(i)), vb::Variant(brutto), vb::Variant(brutto / 1.22),
                           vb::Variant(brutto - brutto / 1.22), vb::Variant(brutto)});
        }
        l.datTuoterivit->Refresh();
        l.txtAsno->setText(penkki::asiakasnumero(1));
        LaskOsTiedot[0][1] = vb::Variant(QStringLiteral("Asiakas 1 Oy"));
        LaskOsTiedot[2][1] = vb::Variant(QStringLiteral("Katu 1"));
        LaskOsTiedot[3][1] = vb::Variant(QStringLiteral("00100 Helsinki"));
        Ots1Tiedot[4][1] = vb::Variant(QStringLiteral("1234567890"));
        SummaTiedot[5][1] = vb::Variant(QStringLiteral("671,00"));
        // Stored documents: no question, no save.
        TallennetunTulostus = -1;
    }
};

Yritys& yritys()
{
    static Yritys y;
    return y;
}

void tulosta(benchmark::State& state, bool hylkaa)
{
    yritys();
    // The barcode's place after the last page: a discarded job leaves the
    // end of document nothing to send.
    if (hylkaa)
        ViivakoodiLaskuun.aseta([](int) { printer::Printer().KillDoc(); });
    else
        ViivakoodiLaskuun.tyhjenna();
    printer::PrinterObject& p = printer::Printer();
    long sivut = 0;
    for (auto _ : state) {
        p.clearJobs();
        for (int i = 0; i < Laskuja; ++i) {
            TulostaLaskuNyt();
            p.clearRecording();
        }
        state.PauseTiming();
        int lahetetyt = 0;
        for (const auto& j : p.jobs())
            lahetetyt += j.killed ? 0 : 1;
        if (lahetetyt != (hylkaa ? 0 : Laskuja)) {
            state.SkipWithError("not one job an invoice");
            break;
        }
        if (!hylkaa) {
            for (const auto& j : p.jobs()) {
                if (!j.killed && j.pages != 1) {
                    state.SkipWithError("an invoice took more than one page");
                    break;
                }
                QFile::remove(j.file);
            }
        }
        sivut += Laskuja;
        state.ResumeTiming();
    }
    state.counters["sivua/s"] = benchmark::Counter(double(sivut), benchmark::Counter::kIsRate);
    if (!forms::seams::failures().isEmpty())
        state.SkipWithError(forms::seams::failures().join(u' ').toStdString().c_str());
}

void Lomaketulostus500Laskua(benchmark::State& state)
{
    tulosta(state, false);
}
BENCHMARK(Lomaketulostus500Laskua)->Unit(benchmark::kMillisecond)->Iterations(1);

void Lomaketulostus500LaskuaTyotHylaten(benchmark::State& state)
{
    tulosta(state, true);
}
BENCHMARK(Lomaketulostus500LaskuaTyotHylaten)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
