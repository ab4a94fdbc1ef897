// A lock's look at who holds a file of other names: the system's whole
// table of locks read and searched (the old way), against a child of the
// program that tries the file's flock; each with the table grown by other
// locks. And a lock taken and let go whole.

#include "platform/runtime/lockfile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A folder with a file to ask about and `locks` other record locks held
// meanwhile, each a line of the system's table.
struct Folder {
    explicit Folder(int locks)
    {
        file = QFile::encodeName(dir.path() + QStringLiteral("/kysytty.lock"));
        const int made = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ::close(made);
        const QByteArray other = QFile::encodeName(dir.path() + QStringLiteral("/muut"));
        others = ::open(other.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        for (int i = 0; i < locks; ++i) {
            struct flock one = {};
            one.l_type = F_WRLCK;
            one.l_whence = SEEK_SET;
            one.l_start = 2 * i;
            one.l_len = 1;
            ::fcntl(others, F_OFD_SETLK, &one);
        }
        looked = ::open(file.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    }
    ~Folder()
    {
        ::close(looked);
        ::close(others);
    }
    QTemporaryDir dir;
    QByteArray file;
    int others = -1;
    int looked = -1;
};

// The old look: /proc/locks read whole and searched for the file.
bool lockedByAnyoneFromTable(const struct stat& s)
{
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return true;
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(s.st_dev), minor(s.st_dev),
                  static_cast<unsigned long long>(s.st_ino));
    const QByteArray file(id);
    for (const QByteArray& line : table.readAll().split('\n')) {
        if (line.simplified().split(' ').contains(file))
            return true;
    }
    return false;
}

void whoHoldsFromTheTable(benchmark::State& state)
{
    Folder folder(int(state.range(0)));
    struct stat s = {};
    ::fstat(folder.looked, &s);
    for (auto _ : state)
        benchmark::DoNotOptimize(lockedByAnyoneFromTable(s));
}
BENCHMARK(whoHoldsFromTheTable)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void whoHoldsFromAChild(benchmark::State& state)
{
    Folder folder(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::flockedByAnyone(folder.looked));
}
BENCHMARK(whoHoldsFromAChild)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void takeAndLetGo(benchmark::State& state)
{
    Folder folder(0);
    const QString name = folder.dir.path() + QStringLiteral("/otettu.lock");
    for (auto _ : state) {
        vb::LockFile lock(name);
        benchmark::DoNotOptimize(lock.tryLock());
    }
}
BENCHMARK(takeAndLetGo)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
