// Reading a settings file, as a save and a window do many times over: a key
// near the end of a 2,000-byte file and the file's lines, by its own name,
// through a link to the file and in a company folder reached through a link;
// the key of a file not written yet.
// A key written into it: this user's own file (a new file renamed over it)
// and, run as root, another user's (written in place, synced twice).
// Beside them the floor of the work: the file opened by its name, read and
// searched, with nothing else done.
//
//   QT_QPA_PLATFORM=offscreen bench_asetusluku

#include "penkkiyritys.h"

#include "platform/runtime/files.h"
#include "raakasqlite.h"
#include "shared/settings/asetustiedostot.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>

namespace {

enum Nimi { Oma, LinkkiTiedostoon, LinkattuKansio, Puuttuva };

// A settings file of about 2,000 bytes in a folder of its own, and the name
// each way; the key read is its last.
struct Asetukset {
    QTemporaryDir juuri;
    QString oma, linkki, kansionKautta;

    Asetukset()
    {
        const QString kansio = juuri.path() + QStringLiteral("/Yritys/");
        QDir().mkpath(kansio);
        QByteArray tavut;
        for (int i = 0; tavut.size() < 1960; ++i)
            tavut += "AVAIN" + QByteArray::number(i) + " = arvo numero " + QByteArray::number(i) + "\r\n";
        tavut += "HAETTU = loytyi\r\n";
        oma = kansio + QStringLiteral("perus.oma");
        QFile f(oma);
        if (!f.open(QIODevice::WriteOnly) || f.write(tavut) != tavut.size())
            qFatal("settings file not written");
        f.close();
        linkki = juuri.path() + QStringLiteral("/linkki.oma");
        QFile::link(oma, linkki);
        QFile::link(kansio, juuri.path() + QStringLiteral("/Linkki"));
        kansionKautta = juuri.path() + QStringLiteral("/Linkki/perus.oma");
    }

    QString nimi(int tapa) const
    {
        return tapa == Oma                ? oma
               : tapa == LinkkiTiedostoon ? linkki
               : tapa == LinkattuKansio   ? kansionKautta
                                          : juuri.path() + QStringLiteral("/Yritys/tilatapa.oma");
    }
};

const char* tapanaNimi(int tapa)
{
    return tapa == Oma                ? "by name"
           : tapa == LinkkiTiedostoon ? "through a link to the file"
           : tapa == LinkattuKansio   ? "through a linked folder"
                                      : "a file not written yet";
}

void LueIniHiljaa(benchmark::State& state)
{
    const Asetukset a;
    const QString nimi = a.nimi(int(state.range(0)));
    state.SetLabel(tapanaNimi(int(state.range(0))));
    const QString odotettu = state.range(0) == Puuttuva ? QString() : QStringLiteral("loytyi");
    for (auto _ : state) {
        if (kolvek::fe_LueIniHiljaa(nimi, QString(), QStringLiteral("HAETTU")) != odotettu)
            raaka::hylkaa(state, "the key was not read");
    }
}
BENCHMARK(LueIniHiljaa)->DenseRange(Oma, Puuttuva)->Unit(benchmark::kMicrosecond);

void AsetustiedostonRivit(benchmark::State& state)
{
    const Asetukset a;
    const QString nimi = a.nimi(int(state.range(0)));
    state.SetLabel(tapanaNimi(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(kolvek::fe_AsetustiedostonRivit(nimi));
}
BENCHMARK(AsetustiedostonRivit)->DenseRange(Oma, LinkattuKansio)->Unit(benchmark::kMicrosecond);

// The floor: the runtime's reader by the name as given, the bytes read as
// text and searched; nothing asked of the name.
void Suoraan(benchmark::State& state)
{
    const Asetukset a;
    const QString nimi = a.nimi(int(state.range(0)));
    state.SetLabel(tapanaNimi(int(state.range(0))));
    for (auto _ : state) {
        const std::unique_ptr<QIODevice> f = vb::openForReading(nimi);
        const QList<QByteArray> rivit = f->readAll().split('\n');
        bool loytyi = false;
        for (const QByteArray& r : rivit)
            loytyi = loytyi || r.startsWith("HAETTU = ");
        if (!loytyi)
            raaka::hylkaa(state, "the key was not read");
    }
}
BENCHMARK(Suoraan)->DenseRange(Oma, LinkattuKansio)->Unit(benchmark::kMicrosecond);

void IniKirjoita(benchmark::State& state)
{
    const Asetukset a;
    const bool toisen = state.range(0) == 1;
    if (toisen) {
        if (::geteuid() != 0) {
            state.SkipWithError("another user's file is played by root only");
            return;
        }
        const QByteArray n = QFile::encodeName(a.oma);
        if (::chown(n.constData(), 65534, 65534) != 0 || ::chmod(n.constData(), 0666) != 0)
            raaka::hylkaa(state, "the file was not made another user's");
    }
    state.SetLabel(toisen ? "another user's file, in place" : "this user's own file");
    int i = 0;
    for (auto _ : state)
        kolvek::se_IniKirjoita(a.oma, QString(), QStringLiteral("AVAIN5"), QString(1 + ++i % 3, u'x'));
    if (kolvek::fe_LueIniHiljaa(a.oma, QString(), QStringLiteral("AVAIN5")) != QString(1 + i % 3, u'x'))
        raaka::hylkaa(state, "the key was not written");
}
BENCHMARK(IniKirjoita)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return penkki::aja(argc, argv);
}
