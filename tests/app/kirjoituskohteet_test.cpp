// The files the program writes by a name where anything may stand: a link
// to a file elsewhere, another name of a database this program holds in a
// write transaction, a pipe nobody reads. Where the program names the file
// itself (the port's file in the print folder, the backup medium's info
// file, loput.sh, the error log, a list it writes for the user) nothing
// standing there is written through: the file elsewhere stays byte for
// byte, and the name then holds a file of the program's own, or the line
// is refused. Where the user chose the name (a port's file set for it, a
// file appended to or saved), a link leads to the file written, as the
// user meant, a database in use is refused, and a pipe nobody reads is
// refused at once or replaced. Whichever, the database's lock stays
// (another program cannot commit into it, this one's commit goes in) and
// nothing waits on the pipe.

#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/printer/rawport.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "registers/transfer/yhdistaminen.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"
#include "shell/backup/levykevarmuus.h"
#include "support/ohjelmatesti.h"
#include "support/putki.h"
#include "support/toinenkirjoittaja.h"
#include "support/virheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolvek;

namespace {

// What a road does with what stands at its name: replaces it with a file
// of the program's own, refuses it (the error's number), or follows a link
// to the file the user meant.
enum class Tulos { Korvattu, Torjuttu, Seurattu };

struct Odotus {
    Tulos tulos;
    int virhe = 0;
};

class Kirjoituskohteet : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // The ports write to their own files, whatever another test set.
        printer::setPortPath(QStringLiteral("LPT1:"), QString());
        printer::setPortPath(QStringLiteral("LPT2:"), QString());
        ASSERT_TRUE(muualla.isValid());
    }
    void TearDown() override
    {
        printer::setPortPath(QStringLiteral("LPT1:"), QString());
        printer::setPortPath(QStringLiteral("LPT2:"), QString());
        jet::CloseAllDatabases();
        OhjelmaTesti::TearDown();
    }

    // The error log written as a report writes it: the fixture's listener,
    // which keeps reports from the log, is off meanwhile.
    void raportoi()
    {
        try {
            vb::raise(13);
        } catch (const vb::Error&) {
            vb::Err().capture();
        }
        forms::seams::expectMessage(fe_VirheenKuvaus(1, QStringLiteral("Testi"), QStringLiteral("raportoi"),
                                                     QStringLiteral("\n")));
        se_AsetaVirheraportinKuuntelija({});
        se_RaportoiVirhe(1, QStringLiteral("Testi"), QStringLiteral("raportoi"));
        se_AsetaVirheraportinKuuntelija([this](const Virheraportti& r) { raportit.lisaa(r); });
    }

    // Whatever stands at the name gone, without following it.
    static void pois(const QString& nimi)
    {
        ::unlink(QFile::encodeName(nimi).constData());
    }

    QTemporaryDir muualla;
};

TEST_F(Kirjoituskohteet, NothingAtAWrittenNameIsWrittenThroughUnlessTheUserChoseIt)
{
    if (testtuki::ToinenKirjoittaja::lapsena())
        return;
    const QString kanta = yritysKansio() + QStringLiteral("pidetty.zeb");
    {
        jet::Database db = jet::CreateDatabase(kanta, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE T (Nimi TEXT(20))"));
        db.Close();
    }
    testtuki::ToinenKirjoittaja toinen;
    toinen.avaa(kanta, QStringLiteral("INSERT INTO T (Nimi) VALUES ('toinen')"));

    const QString kayttajan = tilapaisKansio() + QStringLiteral("tarrat.prn");
    const struct {
        const char* nimi;
        QString polku;
        std::function<void()> ajo;
        // A link to a file elsewhere, another name of the database, a pipe.
        Odotus linkki, kova, putki;
    } tapaukset[] = {
        {"the port's file in the print folder", pdfKansio() + QStringLiteral("LPT1.txt"),
         [] {
             printer::RawPort portti(QStringLiteral("LPT1:"));
             portti.writeLine(QStringLiteral("tarra"));
             portti.close();
         },
         {Tulos::Korvattu}, {Tulos::Korvattu}, {Tulos::Korvattu}},
        {"the backup medium's info file", levykeKansio() + QStringLiteral("tietoja.txt"),
         [this] { TallennaVarmuuskopionTiedot(levykeKansio(), 1, QStringLiteral("ainapäälle")); },
         {Tulos::Korvattu}, {Tulos::Korvattu}, {Tulos::Korvattu}},
        {"loput.sh, added to", ohjelmaKansio() + QStringLiteral("loput.sh"),
         [this] { vb::appendToOwnFile(ohjelmaKansio() + QStringLiteral("loput.sh"), "cp a b\n"); },
         {Tulos::Torjuttu, 75}, {Tulos::Torjuttu, 75}, {Tulos::Torjuttu, 75}},
        {"the error log", fe_VirhelokinPolku(), [this] { raportoi(); },
         {Tulos::Korvattu}, {Tulos::Korvattu}, {Tulos::Korvattu}},
        {"a list written for the user", vb::mapPath(QStringLiteral("c:\\hetuja.txt")), [] { LuoMalliHetut(); },
         {Tulos::Korvattu}, {Tulos::Korvattu}, {Tulos::Korvattu}},
        {"a port's file the user set", kayttajan,
         [&] {
             printer::setPortPath(QStringLiteral("LPT2:"), kayttajan);
             printer::RawPort portti(QStringLiteral("LPT2:"));
             portti.writeLine(QStringLiteral("tarra"));
             portti.close();
         },
         {Tulos::Seurattu}, {Tulos::Torjuttu, 68}, {Tulos::Torjuttu, 68}},
        {"a file the user added to", kayttajan, [&] { vb::appendFileBytes(kayttajan, "rivi\r\n"); },
         {Tulos::Seurattu}, {Tulos::Torjuttu, 70}, {Tulos::Torjuttu, 75}},
        {"a file the user saved", kayttajan, [&] { vb::writeFileBytes(kayttajan, "tallennettu\r\n"); },
         {Tulos::Seurattu}, {Tulos::Korvattu}, {Tulos::Korvattu}},
    };

    const QString ulkona = muualla.path() + QStringLiteral("/ulkona.txt");
    const QByteArray alkuperainen("ulkopuolinen tiedosto");
    int omia = 0;
    for (const auto& t : tapaukset) {
        for (const char* laji : {"linkki", "kova linkki", "putki"}) {
            SCOPED_TRACE(std::string(t.nimi) + ": " + laji);
            const Odotus& odotus = qstrcmp(laji, "linkki") == 0 ? t.linkki : qstrcmp(laji, "putki") == 0 ? t.putki : t.kova;
            pois(t.polku);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(t.polku).path()));
            kirjoitaTiedosto(ulkona, alkuperainen);
            std::optional<testtuki::OmaPito> pito;
            std::unique_ptr<testtuki::Putki> putki;
            if (qstrcmp(laji, "linkki") == 0) {
                ASSERT_TRUE(QFile::link(ulkona, t.polku));
            } else if (qstrcmp(laji, "kova linkki") == 0) {
                pito.emplace(kanta, true, QStringLiteral("INSERT INTO T (Nimi) VALUES ('oma')"));
                ASSERT_EQ(::link(QFile::encodeName(kanta).constData(), QFile::encodeName(t.polku).constData()), 0);
            } else {
                putki = std::make_unique<testtuki::Putki>(t.polku, std::chrono::seconds(5),
                                                          testtuki::Putki::Kirjoittajille);
                ASSERT_TRUE(putki->tehty());
            }

            const int virhe = testtuki::virhe(t.ajo);

            EXPECT_EQ(virhe, odotus.tulos == Tulos::Torjuttu ? odotus.virhe : 0);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            if (pito) {
                EXPECT_EQ(toinen.kirjoita(), testtuki::ToinenKirjoittaja::Odotti)
                    << "the database's lock went with a descriptor closed";
                pito->paasta();
                ++omia;
            }
            if (putki) {
                EXPECT_EQ(putki->paastetyt(), 0) << "a write waited for the pipe's reader";
            }
            if (odotus.tulos == Tulos::Seurattu)
                EXPECT_NE(lueTiedosto(ulkona), alkuperainen) << "the link the user chose leads to the file written";
            else
                EXPECT_EQ(lueTiedosto(ulkona), alkuperainen);
            if (odotus.tulos == Tulos::Korvattu) {
                EXPECT_TRUE(vb::isPlainFile(t.polku));
            }
            putki.reset();
            pois(t.polku);
        }
    }
    jet::Database db = jet::OpenDatabase(kanta);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM T"));
    int omat = 0;
    int toisen = 0;
    for (; !rs.Eof(); rs.MoveNext())
        (rs(0).Value().toStringOr() == QLatin1String("oma") ? omat : toisen) += 1;
    EXPECT_EQ(omat, omia);
    EXPECT_EQ(toisen, 0);
}

} // namespace
