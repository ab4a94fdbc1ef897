/*
 * Checks the validation and conversion of personal identity codes, business IDs, bank accounts and
 * payment references. Tables of known cases fix the exact messages and forms, and three loops go
 * further: one sweeps business IDs and computes the weighted sum itself, the other two draw codes
 * from a seeded generator and feed what one function builds to the function that checks it. Those
 * loops also alter the code or try other check digits, so that a checker which accepts too much
 * fails.
 */
#include "shared/values/tunnisteet.h"

#include "support/ohjelmatesti.h"

#include <random>
#include <vector>

using namespace kolvek;

namespace {

// One row of input and expected result, shared by the tables whose function maps text to text. An
// empty expected text often means success, since the identity-code check answers with an error
// message.
struct Tapaus {
    const char* syote;
    const char* odotettu;
};

// Nothing here may reach the error reporter on ordinary input.
class Tunnisteet : public testtuki::OhjelmaTesti {};

} // namespace

TEST_F(Tunnisteet, TheIdentityCodeCheckAnswersWithTheFirstFailingRule)
{
    // Nine characters are judged as a business ID, other lengths as a personal code, which is why
    // "12345678" gets the message about 11 characters. For 1234567-1 the weighted sum is
    // 7+18+30+20+40+24+14 = 153, the remainder by 11 is 10, and 11 - 10 gives the digit 1. For
    // 131052-308T the number 131052308 leaves 25 when divided by 31, the place of T in the check
    // table.
    const Tapaus tapaukset[] = {
        {"1234567-1", ""},
        {"0737546-2", ""},
        {"1234567-2", "Y-tunnus 1234567-2 ei kelpaa.\nTarkistemerkki ei täsmää."},
        {"1234567-X", "Y-tunnus 1234567-X ei kelpaa.\nY-tunnuksessa on oltava seitsemän numeroa, väliviiva ja yksi numero."},
        {"12 4567-1", "Y-tunnus 12 4567-1 ei kelpaa.\nY-tunnuksessa on oltava seitsemän numeroa, väliviiva ja yksi numero."},
        {"1234567+1", "Y-tunnus 1234567+1 ei kelpaa.\nY-tunnuksen kahdeksannen merkin on oltava väliviiva -"},
        // Weighted sum 12 leaves 1: no such ID is issued, whatever the last digit.
        {"0000006-1", "Y-tunnus 0000006-1 ei kelpaa.\nJakojäännös 1. Kyseinen yksilöintinumero ei ole käytössä."},
        {"12345678", "Henkilötunnus 12345678 ei kelpaa.\nHenkilötunnuksen on oltava 11 merkin pituinen, muotoa PPKKVVXNNNY"},
        {"", "Henkilötunnus  ei kelpaa.\nHenkilötunnuksen on oltava 11 merkin pituinen, muotoa PPKKVVXNNNY"},
        {"131052-308T", ""},
        {"010101A123N", ""},
        {"010101+123N", ""},
        {"131052-308t", "Henkilötunnus 131052-308t ei kelpaa.\nHenkilötunnuksessa käytettävien kirjainten on oltava suuraakkosia."},
        {"131052B308T", "Henkilötunnus 131052B308T ei kelpaa.\nHenkilötunnuksen syntymävuosisatamerkin on oltava -, + tai A"},
        {"131052-308U", "Henkilötunnus 131052-308U ei kelpaa.\nHenkilötunnuksen tarkistemerkki ei täsmää."},
        // Only the leading number "13105" would give R; letters in the number never pass.
        {"13105A-308R", "Henkilötunnus 13105A-308R ei kelpaa.\nHenkilötunnuksen tarkistemerkki ei täsmää."},
        // An exponent in the number must not overflow into a silent pass.
        {"1E9999-999X", "Henkilötunnus 1E9999-999X ei kelpaa.\nHenkilötunnuksen tarkistemerkki ei täsmää."},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(fe_HetunTarkistus(QString::fromUtf8(t.syote)), QString::fromUtf8(t.odotettu)) << t.syote;
}

TEST_F(Tunnisteet, BusinessIdsWithEveryCheckDigitAreAcceptedAndOthersRejected)
{
    // Every seven-digit body from a sparse sweep: exactly one last digit passes,
    // or none when the remainder is 1.
    static const int painot[7] = {7, 9, 10, 5, 8, 4, 2};
    // The step gives 1263 bodies between 0 and 9993778. Small ones are padded with zeros, since
    // the ID needs seven digits in front of the hyphen.
    for (int runko = 0; runko < 10'000'000; runko += 7919) {
        const QString numerot = QString::number(runko).rightJustified(7, u'0');
        int summa = 0;
        for (int i = 0; i < 7; ++i)
            summa += painot[i] * (numerot.at(i).unicode() - u'0');
        // Remainder 0 takes the digit 0, and 2 to 10 take 11 minus the remainder, 9 down to 1.
        // Remainder 1 would need the digit 10, so all ten endings must be refused with the message
        // of their own.
        const int jaannos = summa % 11;
        for (int viimeinen = 0; viimeinen <= 9; ++viimeinen) {
            const QString tunnus = numerot + u'-' + QString::number(viimeinen);
            const QString vastaus = fe_HetunTarkistus(tunnus);
            if (jaannos == 1)
                EXPECT_TRUE(vastaus.endsWith(QStringLiteral("ei ole käytössä."))) << tunnus.toStdString();
            else if (viimeinen == (jaannos == 0 ? 0 : 11 - jaannos))
                EXPECT_EQ(vastaus, QString()) << tunnus.toStdString();
            else
                EXPECT_TRUE(vastaus.endsWith(QStringLiteral("Tarkistemerkki ei täsmää."))) << tunnus.toStdString();
        }
    }
}

TEST_F(Tunnisteet, SampleIdentityCodesGetTheirCheckCharacter)
{
    EXPECT_EQ(fe_HetuLuoMalliTarkisteineen(QStringLiteral("131052-308")), QStringLiteral("131052-308T"));
    EXPECT_EQ(fe_HetuLuoMalliTarkisteineen(QStringLiteral("010101A123")), QStringLiteral("010101A123N"));
    // A letter among the digits, or a wrong length as on the next line, gives empty text instead
    // of a code with a doubtful check character.
    EXPECT_EQ(fe_HetuLuoMalliTarkisteineen(QStringLiteral("13105A-308")), QString());
    EXPECT_EQ(fe_HetuLuoMalliTarkisteineen(QStringLiteral("131052")), QString());

    // Codes as the sample generator draws them pass the identity-code check,
    // and the check character follows the published table.
    const QString merkit = QStringLiteral("0123456789ABCDEFHJKLMNPRSTUVWXY");
    // A fixed seed draws the same codes on each run, so a failure can be repeated.
    std::mt19937 arpa(1052);
    for (int i = 0; i < 2000; ++i) {
        // Days stop at 28 so that the date exists in whichever month is drawn. The individual
        // number runs from 2 to 899.
        const int paiva = 1 + int(arpa() % 28), kuukausi = 1 + int(arpa() % 12);
        const int vuosi = int(arpa() % 100), yksilo = 2 + int(arpa() % 898);
        const QChar vuosisata = QStringLiteral("+-A").at(int(arpa() % 3));
        const QString pohja = QStringLiteral("%1%2%3").arg(paiva, 2, 10, QChar(u'0')).arg(kuukausi, 2, 10, QChar(u'0')).arg(vuosi, 2, 10, QChar(u'0'))
            + vuosisata + QStringLiteral("%1").arg(yksilo, 3, 10, QChar(u'0'));
        // Skips the century mark at index 6 and joins the digits around it. Nine digits starting
        // with a day of at most 28 fit even a 32-bit long.
        const long luku = (pohja.left(6) + pohja.mid(7)).toLong();
        const QString hetu = fe_HetuLuoMalliTarkisteineen(pohja);
        ASSERT_EQ(hetu, pohja + merkit.at(luku % 31));
        ASSERT_EQ(fe_HetunTarkistus(hetu), QString()) << hetu.toStdString();
        QString vaara = hetu;
        // Index 10 is the check character. The next one in the table is always a different one,
        // and the modulo wraps from the last back to the first.
        vaara[10] = merkit.at((luku + 1) % 31);
        ASSERT_FALSE(fe_HetunTarkistus(vaara).isEmpty()) << vaara.toStdString();
    }
}

TEST_F(Tunnisteet, TheBirthDateIsReadFromAnIdentityCode)
{
    // Surrounding blanks are ignored and the first six digits returned. A code with "+" comes back
    // whole, a business ID gives empty text, and text that is neither comes back as it was.
    const Tapaus tapaukset[] = {
        {"131052-308T", "131052"},
        {"  010101A123N ", "010101"},
        {"010101+123N", "010101+123N"},
        {"1234567-1", ""},
        {"12345", "12345"},
        {"ab", "ab"},
        {"", ""},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(fe_LuonnollisenHenkilonSyntymaAika(QString::fromUtf8(t.syote)), QString::fromUtf8(t.odotettu)) << t.syote;
}

TEST_F(Tunnisteet, AccountNumbersAreAcceptedByTheirCheckDigit)
{
    // The account is either 14 digits or has its hyphen after the sixth. For 12345600000785 the
    // weights 2 and 1 alternate from the right and two-digit products are reduced to their digit
    // sum; that makes 35, so the check digit is 5. With 888888 in front, the weights 7, 3, 1 over
    // 1234567 from the right make 118, so the digit is 2.
    struct {
        const char* tili;
        bool kelpaa;
    } const tapaukset[] = {
        {"123456-785", true},
        {"12345600000785", true},
        {"123456-00000785", true},
        {"423456-781", true},
        {"42345670000081", true},
        {"88888812345672", true}, // 7-3-1 weights for 888888
        {"88888812345679", false}, // the ordinary rule's digit
        {"123456-784", false},
        {"123456785", false},
        {"12-3456-785", false},
        {"123456 785", false},
        {"1234560000785", false},
        {"123456000000785", false},
        {"1234560000007850", false},
        {"123-456785", false}, // hyphen in the wrong place
        {"1234567-85", false},
        {"4234567-81", false},
        {"", false},
        {"---------", false},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_TarkistaTili(QString::fromLatin1(t.tili)), t.kelpaa) << t.tili;
}

TEST_F(Tunnisteet, AccountsConvertBetweenTheMachineAndTheHumanForm)
{
    // Zeros fill the account up to 14 digits. They normally go right after the sixth digit, but
    // for the accounts here starting with 4 or 5 the first digit after the hyphen stays in place
    // 7: 423456-781 becomes 423456 7 00000 81. Only the layout matters, not the check digit; an
    // impossible length gives empty text.
    const Tapaus koneeksi[] = {
        {"123456-785", "12345600000785"},
        {"423456-781", "42345670000081"},
        {"523456-12", "52345610000002"},
        {"12345600000785", "12345600000785"},
        {"12345678", ""},
        {"123456-78901234", "12345678901234"},
        {"123456-789012345", ""},
    };
    for (const Tapaus& t : koneeksi)
        EXPECT_EQ(fe_konetili(QString::fromLatin1(t.syote)), QString::fromLatin1(t.odotettu)) << t.syote;

    // The caller's own text loses its blanks too.
    QString tili = QStringLiteral("123 456-785");
    EXPECT_EQ(fe_konetili(tili), QStringLiteral("12345600000785"));
    // Only the blanks are gone from the caller's variable; the hyphen stays, and the machine form
    // is found in the return value alone.
    EXPECT_EQ(tili, QStringLiteral("123456-785"));
    QString kone = QStringLiteral("12345600000785");
    fe_konetili(kone);
    EXPECT_EQ(kone, QStringLiteral("12345600000785"));

    // The reverse way drops the filling zeros: 50000120000001 keeps the 2 in place 7 and loses the
    // zeros before the final 1. With nothing but zeros after the sixth digit, the hyphen is left
    // at the end.
    const Tapaus ihmiselle[] = {
        {"12345600000785", "123456-785"},
        {"42345670000081", "423456-781"},
        {"50000120000001", "500001-21"},
        {"12345600000000", "123456-"},
    };
    for (const Tapaus& t : ihmiselle)
        EXPECT_EQ(NormTili(QString::fromLatin1(t.syote)), QString::fromLatin1(t.odotettu)) << t.syote;
}

TEST_F(Tunnisteet, TheReferenceCheckDigitIsAddedAndChecked)
{
    // The weights 7, 3, 1 repeat from the right and the digit completes the sum to a full ten. For
    // 1234561 the sum is 7+18+5+28+9+2+7 = 76, which gives 4.
    const Tapaus lisatty[] = {
        {"1234561", "12345614"},
        {"", "0"},
        {"55", "550"}, // 35 + 15 = 50
        {"123", "1232"},
        {"1a1", "1a12"}, // a letter counts as 0 and keeps its place
    };
    for (const Tapaus& t : lisatty) {
        EXPECT_EQ(fe_LisaaTarkiste731(QString::fromLatin1(t.syote)), QString::fromLatin1(t.odotettu)) << t.syote;
        const QString odotettu = QString::fromLatin1(t.odotettu);
        // Empty input is left out here because the two functions differ on it: adding the digit
        // gives "0", while asking for the digit gives empty text.
        if (*t.syote) {
            EXPECT_EQ(fe_ViitteenTarkiste(QString::fromLatin1(t.syote)), odotettu.right(1)) << t.syote;
        }
    }
    EXPECT_EQ(fe_ViitteenTarkiste(QString()), QString());

    EXPECT_TRUE(fe_OnkoViiteOK(QStringLiteral("12345614")));
    EXPECT_FALSE(fe_OnkoViiteOK(QStringLiteral("12345615")));
    // An empty reference is accepted, but a lone "0" is not, even though it is what adding a digit
    // to empty text produces.
    EXPECT_TRUE(fe_OnkoViiteOK(QString()));
    EXPECT_FALSE(fe_OnkoViiteOK(QStringLiteral("0")));

    // Every base gets exactly one accepted last digit: a change of any one digit is caught.
    std::mt19937 arpa(731);
    for (int i = 0; i < 3000; ++i) {
        QString runko;
        const int pituus = 3 + int(arpa() % 17);
        for (int j = 0; j < pituus; ++j)
            runko += QChar(u'0' + int(arpa() % 10));
        const QString viite = fe_LisaaTarkiste731(runko);
        ASSERT_TRUE(fe_OnkoViiteOK(viite)) << viite.toStdString();
        QString muutettu = viite;
        const int kohta = int(arpa() % viite.size());
        // Adds 1 to 9 modulo 10, so the digit really changes. The weights 7, 3 and 1 share no
        // factor with 10, hence the sum can never move by a full ten and the change must show.
        muutettu[kohta] = QChar(u'0' + (viite.at(kohta).unicode() - u'0' + 1 + int(arpa() % 9)) % 10);
        ASSERT_FALSE(fe_OnkoViiteOK(muutettu)) << muutettu.toStdString();
    }
}
