// The handler wrapper and its helpers: what a handler reports and gives,
// in which order its steps run, and what the swallowing helpers leave alone.

#include "shared/errors/virhesuoja.h"

#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "shared/errors/virheraportti.h"
#include "support/ohjelmatesti.h"

#include <QList>
#include <QStringList>
#include <stdexcept>

using namespace kolvek;

namespace {

// Fixture that starts with the hourglass on and catches reports in a listener, so that a test can
// see whether the pointer was restored, what was reported and when.
class Virhesuoja : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        forms::setMousePointer(forms::vbHourglass);
        // A report is both stored and marked as a step, which lets a test place it between the
        // steps of the body and the handler.
        se_AsetaVirheraportinKuuntelija([this](const Virheraportti& r) {
            raportit.lisaa(r);
            vaiheet << QStringLiteral("raportti");
        });
    }

    // Steps in the order they ran. The tests add their own marks and the listener adds "raportti".
    QStringList vaiheet;
};

// Being noreturn, it can end a lambda that has a declared return type without a return statement
// after it.
[[noreturn]] void heita(int numero)
{
    vb::raise(numero, QStringLiteral("kuvaus %1").arg(numero));
}

} // namespace

TEST_F(Virhesuoja, ReportsUnderTheCallSiteAndGivesTheErrorResult)
{
    // Each row wraps one guarded call. The lambdas capture nothing, since only then do they
    // convert to the plain function pointer, and so the pointer choice and the error switch come
    // in as arguments.
    const struct {
        const char* nimi;
        bool osoitin;
        int (*kutsu)(bool osoitin, bool virhe);
        int numero; // of the error the body raises
    } tapaukset[] = {
        {"value, pointer restored", true,
         [](bool o, bool v) {
             return arvoSuojattu(9305, "EuroBasYht2", "fe_Arvo", o, -1, [&] {
                 if (v)
                     heita(13);
                 return 7;
             });
         },
         13},
        {"value, pointer kept", false,
         [](bool o, bool v) {
             return arvoSuojattu(9305, "EuroBasYht2", "fe_Arvo", o, -1, [&] {
                 if (v)
                     heita(13);
                 return 7;
             });
         },
         13},
        {"no value", true,
         [](bool o, bool v) {
             // suojattu returns nothing, so the outcome leaves through this variable. It is set to
             // -1 just before the raise, which shows that the body ran that far.
             int tulos = 7;
             suojattu(9305, QStringLiteral("EuroBasYht2"), QStringLiteral("fe_Arvo"), o, [&] {
                 if (v) {
                     tulos = -1;
                     heita(53);
                 }
             });
             return tulos;
         },
         53},
        // Not an error of the platform: reported as 51, as the old
        // runtime's internal error.
        {"other exception", false,
         [](bool o, bool v) {
             return arvoSuojattu(9305, "EuroBasYht2", "fe_Arvo", o, -1, [&] {
                 if (v)
                     throw std::runtime_error("rikki");
                 return 7;
             });
         },
         51},
    };
    // Every row runs twice. Without an error the result is 7, nothing is reported and the
    // hourglass stays, even where the row asks for the pointer to be restored.
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        raportit.clear();
        forms::setMousePointer(forms::vbHourglass);
        EXPECT_EQ(t.kutsu(t.osoitin, false), 7);
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);

        EXPECT_EQ(t.kutsu(t.osoitin, true), -1);
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].kutsurivi, 9305);
        EXPECT_EQ(raportit[0].moduuli, QStringLiteral("EuroBasYht2"));
        EXPECT_EQ(raportit[0].rutiini, QStringLiteral("fe_Arvo"));
        EXPECT_EQ(raportit[0].numero, t.numero);
        // The error stays current for the caller.
        EXPECT_EQ(vb::Err().Number, t.numero);
        // The pointer is restored only when the call failed and the row asked for it.
        EXPECT_EQ(forms::mousePointer(), t.osoitin ? forms::vbDefault : forms::vbHourglass);
    }
}

TEST_F(Virhesuoja, AHandlerSeesTheErrorAndReportsWhatTheBodyGotTo)
{
    // Declared outside the body so that the handler can still read the statement the body had
    // reached when it failed.
    QString lause;
    const QString tulos = kasitellen(
        [&]() -> QString {
            lause = QStringLiteral("DELETE * FROM T");
            vaiheet << QStringLiteral("runko");
            heita(3078);
        },
        [&] {
            // The number goes into the mark to show that the error is already current when the
            // handler starts.
            vaiheet << QStringLiteral("siivous %1").arg(vb::Err().Number);
            raportoi(2012, "euro:se_Palauta", lause, OsoitinPalautetaan);
            vaiheet << QStringLiteral("lopuksi");
            return QStringLiteral("virhe");
        });
    EXPECT_EQ(tulos, QStringLiteral("virhe"));
    // The handler goes on after reporting, and its return value becomes the result of the whole
    // call.
    EXPECT_EQ(vaiheet, QStringList({"runko", "siivous 3078", "raportti", "lopuksi"}));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("DELETE * FROM T"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(Virhesuoja, SwallowedErrorsLeaveNoTraceButTheResult)
{
    // An earlier error, which the swallowed ones must not overwrite: the checks at the end still
    // expect 94.
    vb::Err().set(vb::Error(94, QStringLiteral("edellinen")));
    // Without a fallback value the result tells whether the body ran through. With one, as further
    // down, the fallback is given only on an error, so 42 wins over 2.
    EXPECT_FALSE(nielaise("koe", [] { heita(53); }));
    EXPECT_FALSE(nielaise("koe", [] { throw std::runtime_error("rikki"); }));
    EXPECT_TRUE(nielaise("koe", [] {}));
    EXPECT_EQ(nielaise("koe", QString(), []() -> QString { heita(53); }), QString());
    EXPECT_EQ(nielaise("koe", QString(), [] { return QStringLiteral("rivi"); }), QStringLiteral("rivi"));
    EXPECT_EQ(nielaise("koe", 2L, [] { return 42L; }), 42L);

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(vb::Err().Number, 94);
    EXPECT_EQ(vb::Err().Description, QStringLiteral("edellinen"));
    EXPECT_EQ(forms::mousePointer(), forms::vbHourglass);
}

TEST_F(Virhesuoja, ToleratingStopsOnlyTheGivenNumbers)
{
    vb::Err().set(vb::Error(94, QStringLiteral("edellinen")));
    QStringList tehty;
    // The result is 0 when the body ran through, otherwise the number that was tolerated. The body
    // is not resumed after the raise, so "b" is never added.
    EXPECT_EQ(sietaen({3021, 3167}, [&] { tehty << QStringLiteral("a"); }), 0);
    EXPECT_EQ(sietaen({3021, 3167}, [&] {
                  heita(3167);
                  tehty << QStringLiteral("b");
              }),
              3167);
    EXPECT_EQ(tehty, QStringList({"a"}));

    int ohi = 0;
    try {
        // 3022 is not on the list and passes on with its number intact. Had nothing been thrown,
        // ohi would still be 0.
        sietaen({3021}, [] { heita(3022); });
    } catch (const vb::Error& e) {
        ohi = e.number();
    }
    EXPECT_EQ(ohi, 3022);
    // Exceptions of other types are not tolerated here, whereas nielaise swallows them.
    EXPECT_THROW(sietaen({3021}, [] { throw std::runtime_error("rikki"); }), std::runtime_error);
    EXPECT_EQ(vb::Err().Number, 94);
}

TEST_F(Virhesuoja, CleanupRunsOnlyOnAnErrorThatPassesOn)
{
    QStringList tehty;
    // With no error the value of the body passes through and the cleanup is skipped.
    EXPECT_EQ(siivoten([&] { return 5; }, [&] { tehty << QStringLiteral("siivous"); }), 5);
    EXPECT_TRUE(tehty.isEmpty());

    int numero = 0;
    try {
        // The error goes on to the caller after the cleanup, unchanged and unreported.
        siivoten([] { heita(3049); }, [&] { tehty << QStringLiteral("siivous"); });
    } catch (const vb::Error& e) {
        numero = e.number();
    }
    EXPECT_EQ(numero, 3049);
    EXPECT_EQ(tehty, QStringList({"siivous"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Virhesuoja, AHandlerOfOneKindLetsTheOthersPass)
{
    // A separate type with the same constructors, so it differs from vb::Error by type alone.
    struct Oma : vb::Error {
        using vb::Error::Error;
    };
    int kasitelty = 0;
    kasitellenLajia<Oma>([] { throw Oma(70, QStringLiteral("varattu")); }, [&] { kasitelty = vb::Err().Number; });
    EXPECT_EQ(kasitelty, 70);
    EXPECT_EQ(vb::Err().Description, QStringLiteral("varattu"));

    // Cleared so that the 0 at the end proves that an error passing by is not made current.
    vb::Err().Clear();
    // Same number as before, but of the base type: the handler is chosen by type, not by number.
    // It does not run, so kasitelty keeps 70.
    EXPECT_THROW(kasitellenLajia<Oma>([] { heita(70); }, [&] { kasitelty = -1; }), vb::Error);
    EXPECT_EQ(kasitelty, 70);
    EXPECT_EQ(vb::Err().Number, 0);
}
