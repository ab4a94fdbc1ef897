#pragma once
// A second program for the tests of two workstations on one company folder:
// this test program started again with one test and the variables set, so
// that the test runs as the second program.

#include <QList>
#include <QProcess>
#include <QString>
#include <memory>
#include <utility>

namespace testtuki {

// Starts the test program with --gtest_filter=`testi` (Suite.Name) and the
// variables added to this program's environment.
std::unique_ptr<QProcess> kaynnistaLapsi(const QString& testi, const QList<std::pair<QString, QString>>& muuttujat);

// Waits (up to two minutes) for the child to end; a child that failed or
// did not end fails the test, with its output.
void odotaLapsenLoppua(QProcess& lapsi);

// Waits until a file exists, at most a minute; false when it never came.
bool odotaTiedostoa(const QString& polku);

} // namespace testtuki
