/*
 * Starts this test program again as a child process and, inside that child, runs the one job the
 * parent asked for. The constructor joins the job's words with newlines into an environment
 * variable; in the child a static initializer finds it set and registers a test that splits it and
 * calls the matching function. After that the child reports through its standard output, which the
 * parent gathers in m_tuloste, while the parent signals start or stop by making a file the child
 * polls for. The job's success comes back as the exit code.
 */
#include "toinenohjelma.h"

#include "platform/jet/database.h"
#include "platform/runtime/error.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdio>
#include <optional>
#include <gtest/gtest.h>

namespace daotesti {

namespace {

const char* const tehtavaMuuttuja = "KOLVEK_JET_TOINEN_OHJELMA";

void tulosta(const QString& rivi)
{
    // Standard output into a pipe is buffered in blocks, so without the flush the parent could
    // wait for a line the child had already printed.
    std::printf("%s\n", rivi.toUtf8().constData());
    std::fflush(stdout);
}

// Says it is ready and waits for the file that starts the work, so that two
// programs begin at the same moment.
void odotaLahtoa(const QString& lahto)
{
    tulosta(QStringLiteral("valmiina"));
    QElapsedTimer kello;
    kello.start();
    // After a minute the wait ends even without the file and the work starts anyway, so a child
    // whose parent is gone does not hang.
    while (!QFile::exists(lahto) && kello.elapsed() < 60000)
        QThread::msleep(1);
}

void kasvata(const QString& tiedosto, int kerrat, const QString& lahto)
{
    jet::Database db = jet::OpenDatabase(tiedosto);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Laskuri"));
    odotaLahtoa(lahto);
    int ristiriidat = 0;
    // The counter rises only after Update went through, so a conflict repeats the round: 3 rounds
    // with 2 conflicts take 5 passes and add 3 to n.
    for (int i = 0; i < kerrat;) {
        try {
            rs.Edit();
            rs(QStringLiteral("n")) = rs(QStringLiteral("n")).Value().toLong() + 1;
            rs.Update();
            ++i;
        } catch (const vb::Error& e) {
            // Any other error fails the test and leaves this function at once, without the closing
            // count line.
            ASSERT_TRUE(e.number() == 3197 || e.number() == 3260) << e.number() << " " << e.description().toStdString();
            ++ristiriidat;
        }
    }
    db.Close();
    tulosta(QStringLiteral("ristiriidat %1").arg(ristiriidat));
}

void kirjoita(const QString& tiedosto, const QString& lopetus)
{
    jet::Database db = jet::OpenDatabase(tiedosto);
    QElapsedTimer kello;
    kello.start();
    bool ensimmainen = true;
    while (!QFile::exists(lopetus) && kello.elapsed() < 60000) {
        db.Execute(QStringLiteral("UPDATE Laskuri SET n = n + 1"));
        // Printed only after the first Execute has returned, so a parent that saw it knows one
        // write is done.
        if (ensimmainen)
            tulosta(QStringLiteral("alkoi"));
        ensimmainen = false;
    }
    db.Close();
}

void pida(const QString& tiedosto, const QString& tapa, const QString& lopetus)
{
    const bool yksin = tapa == QLatin1String("yksin");
    jet::Database db = jet::OpenDatabase(tiedosto, yksin);
    // Declared after db, so on an early exit the transaction is destroyed before its database.
    std::optional<jet::Transaction> kesken;
    if (!yksin) {
        kesken.emplace(db);
        db.Execute(QStringLiteral("INSERT INTO T (Nimi) VALUES ('toinen')"));
    }
    tulosta(QStringLiteral("lukossa"));
    QElapsedTimer kello;
    kello.start();
    while (!QFile::exists(lopetus) && kello.elapsed() < 120000)
        QThread::msleep(1);
    if (kesken)
        kesken->Commit();
    db.Close();
}

// Runs the job of this process when it was started as the second program.
class Tehtava : public ::testing::Test {
    void TestBody() override
    {
        // A newline separates the words, so no argument may contain one.
        const QStringList t = qEnvironmentVariable(tehtavaMuuttuja).split(QLatin1Char('\n'));
        ASSERT_GE(t.size(), 3);
        if (t[0] == QLatin1String("kasvata") && t.size() == 4)
            kasvata(t[1], t[2].toInt(), t[3]);
        else if (t[0] == QLatin1String("kirjoita"))
            kirjoita(t[1], t[2]);
        else if (t[0] == QLatin1String("pida") && t.size() == 4)
            pida(t[1], t[2], t[3]);
        else if (t[0] == QLatin1String("suorita"))
            jet::OpenDatabase(t[1]).Execute(t[2]);
        else
            FAIL() << "unknown job " << t[0].toStdString();
        jet::CloseAllDatabases();
    }
};

// Registered only in the second program, so that normal runs do not list it.
const bool rekisteroity = [] {
    // This runs before main, early enough for the test to be registered when GoogleTest starts
    // running tests.
    if (qEnvironmentVariableIsEmpty(tehtavaMuuttuja))
        return false;
    ::testing::RegisterTest("SecondProgram", "RunsTheJobItIsGiven", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new Tehtava; });
    return true;
}();

} // namespace

ToinenOhjelma::ToinenOhjelma(const QStringList& tehtava)
{
    QProcessEnvironment ymparisto = QProcessEnvironment::systemEnvironment();
    // The parent's GoogleTest options (repeats above all) are its own: a
    // job run again would count twice.
    for (const QString& nimi : ymparisto.keys())
        if (nimi.startsWith(QLatin1String("GTEST_")))
            ymparisto.remove(nimi);
    ymparisto.insert(QString::fromLatin1(tehtavaMuuttuja), tehtava.join(QLatin1Char('\n')));
    ymparisto.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_prosessi.setProcessEnvironment(ymparisto);
    // Failure messages the child writes to standard error land in tuloste() too.
    m_prosessi.setProcessChannelMode(QProcess::MergedChannels);
    m_prosessi.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=SecondProgram.*"), QStringLiteral("--gtest_brief=1")});
}

ToinenOhjelma::~ToinenOhjelma()
{
    // A test that ends early must not leave a child holding the database.
    if (m_prosessi.state() != QProcess::NotRunning) {
        m_prosessi.kill();
        m_prosessi.waitForFinished(5000);
    }
}

bool ToinenOhjelma::odotaRivi(const QString& rivi, int millisekunnit)
{
    QElapsedTimer kello;
    kello.start();
    const QByteArray haettu = rivi.toUtf8();
    while (kello.elapsed() < millisekunnit) {
        m_tuloste += m_prosessi.readAll();
        // Searches all output since the start, so a line printed before this call is found at
        // once.
        if (m_tuloste.split('\n').contains(haettu))
            return true;
        if (m_prosessi.state() == QProcess::NotRunning)
            return false;
        // Short slices let the loop look at the process state and the time limit again.
        m_prosessi.waitForReadyRead(100);
    }
    return false;
}

bool ToinenOhjelma::valmis(int millisekunnit)
{
    // waitForFinished says false for a program that has already ended.
    const bool loppui = (m_prosessi.state() == QProcess::NotRunning && m_prosessi.error() != QProcess::FailedToStart)
                        || m_prosessi.waitForFinished(millisekunnit);
    m_tuloste += m_prosessi.readAll();
    return loppui && m_prosessi.exitStatus() == QProcess::NormalExit && m_prosessi.exitCode() == 0;
}

QString ToinenOhjelma::tuloste()
{
    m_tuloste += m_prosessi.readAll();
    // Decoded from the whole buffer, since one read may end inside a UTF-8 character.
    return QString::fromUtf8(m_tuloste);
}

} // namespace daotesti
