// An open database cannot be deleted, as the old engine's open files could not.

#include "daotesti.h"

#include "platform/runtime/files.h"

#include <QFile>

namespace {

class AvoinTietokanta : public daotesti::DaoTesti {};

TEST_F(AvoinTietokanta, PoistoEpaonnistuuKunnesSuljettu)
{
    const QString tiedosto = polku(QStringLiteral("testi.tmp"));
    EXPECT_EQ(daotesti::virhe([&] { vb::Kill(tiedosto); }), 70);
    EXPECT_TRUE(QFile::exists(tiedosto));

    db.Close();
    EXPECT_EQ(daotesti::virhe([&] { vb::Kill(tiedosto); }), 0);
    EXPECT_FALSE(QFile::exists(tiedosto));
}

} // namespace
