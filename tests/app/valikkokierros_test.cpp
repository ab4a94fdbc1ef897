// Every command of the work windows' menus chosen once on a new user's
// company, each dialog answered as proposed: none ends in the problem window.

#include "uusiyritystesti.h"

using namespace kolvek;

namespace {

class Valikkokierros : public testtuki::UusiYritysTesti {
protected:
    // Invoice entry with its pick lists, the ledger and both card files'
    // three windows, each phase opened as its switch opens it.
    QStringList kierros(int laskujen)
    {
        salliva();
        avaaYritys("l");
        laskuja(laskujen);
        QStringList loydetyt;
        struct Vaihe {
            const char* koodi;
            std::vector<const char*> ikkunat;
        };
        const Vaihe vaiheet[] = {
            {"l", {"frmLasku", "frmAsiakas", "frmTuote"}},
            {"r", {"frmAvoimetLaskut"}},
            {"a", {"frmRivitila", "frmSelaustila", "frmRajattu"}},
            {"t", {"frmRivitila", "frmSelaustila", "frmRajattu"}},
        };
        for (const Vaihe& v : vaiheet) {
            const char* koodi = v.koodi;
            tyovaiheeseen(koodi);
            for (const char* ikkuna : v.ikkunat)
                loydetyt << kayKomennot(QString::fromLatin1(ikkuna), [this, koodi] { tyovaiheeseen(koodi); });
        }
        return loydetyt;
    }
};

// Each chosen command with the report it ended in; none should.
TEST_F(Valikkokierros, NoCommandEndsInTheProblemWindowOnANewCompanyWithInvoices)
{
    EXPECT_EQ(kierros(3), QStringList()) << poikkeamat.join(u'\n').toStdString();
    EXPECT_TRUE(raportit.isEmpty());
    for (const char* ikkuna : {"frmLasku", "frmAsiakas", "frmTuote", "frmAvoimetLaskut", "frmRivitila",
                               "frmSelaustila", "frmRajattu"})
        EXPECT_GT(valitut.value(QString::fromLatin1(ikkuna)), 10) << ikkuna;
}

TEST_F(Valikkokierros, NoCommandEndsInTheProblemWindowOnANewCompanyWithoutInvoices)
{
    EXPECT_EQ(kierros(0), QStringList()) << poikkeamat.join(u'\n').toStdString();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_GT(valitut.value(QStringLiteral("frmAvoimetLaskut")), 10);
}

} // namespace
