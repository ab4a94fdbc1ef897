// The login: the password files in the test's program folder, the prompt
// driven through the test seams, the stored form of a password, and the
// rights the login gives.

#include "shell/startup/kirjautuminen.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shell/startup/frmSalaAsetus.h"
#include "shell/startup/frmSalasana.h"
#include "shell/startup/simplecrypt.h"
#include "shell/startup/salasanatesti.h"

#include <QFile>
#include <optional>
#include <sodium.h>

using namespace kolvek;

namespace {

const QString EiLoydy = QStringLiteral("En löydä tiedostoa 'kelomvar.oma'. En voi käynnistää ohjelmaa.");

class Kirjautuminen : public testtuki::SalasanaTesti {};

TEST_F(Kirjautuminen, TheProgramDoesNotStartWithoutTheMainPasswordFile)
{
    forms::seams::expectMessage(EiLoydy);
    EXPECT_FALSE(SaaKaynnistaa());
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].prompt, EiLoydy);
    EXPECT_EQ(forms::seams::shownBoxes()[0].buttons, forms::vbExclamation + forms::vbOKOnly);
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
}

TEST_F(Kirjautuminen, AnUnsetMainPasswordLetsInWithoutAskingWithFullRights)
{
    asetaSalasanat(QString(), QStringLiteral("Toinen"));
    EXPECT_TRUE(SaaKaynnistaa());
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(Kayttooikeus, -1);
    EXPECT_FALSE(fe_OnkoSalasanaAsetettu(PaaSalasana));
}

// The main password, the alternative one and everything else typed at the
// prompt, with the rights each gives.
TEST_F(Kirjautuminen, APasswordTypedAtThePromptGivesItsRights)
{
    struct Tapaus {
        const char* nimi;
        std::optional<QString> vaihto;    // nullopt: no kelomva2.oma
        std::optional<QString> tilastot;  // nullopt: no kelomtil.oma
        std::optional<QString> kirjoitettu; // nullopt: closed without OK
        bool paasee;
        int oikeus;
        int tilastotSallittu;
    };
    const QString paa = QStringLiteral("Pää-Salasana1");
    const QString toinen = QStringLiteral("toinen salasana");
    const Tapaus tapaukset[] = {
        {"pääsalasana", toinen, QStringLiteral("0"), paa, true, -1, 0},
        {"isot ja pienet kirjaimet erotetaan", toinen, std::nullopt, QStringLiteral("pää-salasana1"), false, -1, 0},
        {"vaihtoehtoinen ilman tilastoja", toinen, QStringLiteral("0"), toinen, true, 0, 0},
        {"vaihtoehtoinen tilastoin", toinen, QStringLiteral("1"), toinen, true, 0, -1},
        {"vaihtoehtoinen ilman tilastotiedostoa", toinen, std::nullopt, toinen, true, 0, 0},
        {"vaihtoehtoista ei asetettu", QString(), QStringLiteral("1"), QString::fromLatin1(EiSalasanaa), false, -1, 0},
        {"ei vaihtoehtoista tiedostoa", std::nullopt, QStringLiteral("1"), toinen, false, -1, 0},
        {"tyhjä kirjoitus", toinen, std::nullopt, QString(), false, -1, 0},
        {"kehote suljettu", toinen, std::nullopt, std::nullopt, false, -1, 0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        NollaaOhjelmatila();
        QFile::remove(tiedosto(VaihtoehtoinenSalasanatiedosto));
        QFile::remove(tiedosto(TilastoSallittuTiedosto));
        asetaSalasanat(paa, t.vaihto, t.tilastot);
        vastaaKehotteeseen(t.kirjoitettu);
        if (!t.paasee)
            forms::seams::expectMessage(Vaara);

        EXPECT_EQ(SaaKaynnistaa(), t.paasee);
        EXPECT_EQ(Kayttooikeus, t.oikeus);
        EXPECT_EQ(TilastotSallittu, t.tilastotSallittu);
        // The prompt is asked once, and the typed text does not stay behind.
        EXPECT_EQ(forms::seams::modalShows().count(QStringLiteral("frmSalasana")), 1);
        EXPECT_EQ(forms::findForm(QStringLiteral("frmSalasana")), nullptr);
        testtuki::suljeSaumat();
        testtuki::avaaSaumat();
    }
}

// Neither the password nor anything it can be read back from is in the
// files: no plain text, no text of the old cipher, and the same password
// stored twice gives two different lines (a salted hash).
TEST_F(Kirjautuminen, ThePasswordFilesHoldNoFormOfThePassword)
{
    asetaSalasanat(QString());
    const QString paa = QStringLiteral("Kissa-123");
    const QString toinen = QStringLiteral("Koira-456");
    forms::seams::setModalDriver(QStringLiteral("frmSalaAsetus"), [&](forms::Form& f) {
        auto& d = static_cast<frmSalaAsetus&>(f);
        d.txtUusi1->setText(paa);
        d.txtUusi2->setText(paa);
        d.txtUusiKakkos1->setText(toinen);
        d.txtUusiKakkos2->setText(toinen);
        d.cmdOK->press();
    });
    forms::get<frmSalaAsetus>().Show(forms::vbModal);

    for (const auto& [nimi, salasana] : {std::pair{PaaSalasanatiedosto, paa},
                                         std::pair{VaihtoehtoinenSalasanatiedosto, toinen}}) {
        SCOPED_TRACE(nimi);
        const QByteArray sisalto = lueTiedosto(tiedosto(nimi));
        EXPECT_TRUE(sisalto.startsWith("$argon2id$")) << sisalto.toStdString();
        EXPECT_TRUE(sisalto.endsWith("\r\n"));
        EXPECT_EQ(sisalto.count('\n'), 1);
        const QString rivi = QString::fromLatin1(sisalto).trimmed();
        for (const QString& muoto : {salasana, salasana.toUpper(), salasana.toLower()}) {
            EXPECT_FALSE(sisalto.contains(muoto.toUtf8()));
            EXPECT_FALSE(sisalto.contains(muoto.toUtf8().toBase64()));
            EXPECT_FALSE(sisalto.toLower().contains(muoto.toUtf8().toHex()));
            QString salattu, selva = muoto;
            SimpleCrypt(selva, salattu, SalausAvain);
            EXPECT_FALSE(QString::fromLatin1(sisalto).contains(salattu));
        }
        QString purettu, salattu = rivi;
        SimpleCrypt(purettu, salattu, SalausAvain);
        EXPECT_NE(purettu, salasana);
        EXPECT_NE(fe_SalasananTallennusmuoto(salasana), rivi);
        EXPECT_TRUE(fe_SalasanaTasmaa(salasana, rivi));
    }

    // And the stored forms still let the right user in.
    NollaaOhjelmatila();
    vastaaKehotteeseen(toinen);
    EXPECT_TRUE(SaaKaynnistaa());
    EXPECT_EQ(Kayttooikeus, 0);
}

TEST_F(Kirjautuminen, ADamagedPasswordFileDoesNotOpenTheProgram)
{
    // A line that is neither a hash nor the not-set marker (an empty file,
    // or the old built-in text in the clear) matches nothing.
    for (const QString& rivi : {QString(), QString::fromLatin1(EiSalasanaa), QStringLiteral("$argon2id$rikki")}) {
        SCOPED_TRACE(rivi.toStdString());
        NollaaOhjelmatila();
        kirjoita(PaaSalasanatiedosto, rivi);
        vastaaKehotteeseen(rivi);
        forms::seams::expectMessage(Vaara);
        EXPECT_FALSE(SaaKaynnistaa());
    }
}

// The stored line carries the hash's own cost; a file asking for more than
// the program ever writes is damaged, and the check answers at once instead
// of working for hours.
TEST_F(Kirjautuminen, HashWithOutOfRangeParametersMatchesNothing)
{
    const QString salasana = QStringLiteral("Kissa-123");
    const QString oma = tallennusmuoto(salasana);
    ASSERT_TRUE(oma.contains(QStringLiteral("$m=65536,t=2,p=1$"))) << oma.toStdString();
    EXPECT_TRUE(fe_SalasanaTasmaa(salasana, oma));

    // A somewhat stronger line than the program writes still opens.
    char vahvempi[crypto_pwhash_STRBYTES];
    const QByteArray tavut = salasana.toUtf8();
    ASSERT_EQ(crypto_pwhash_str(vahvempi, tavut.constData(), quint64(tavut.size()),
                                crypto_pwhash_OPSLIMIT_INTERACTIVE + 1, crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
    EXPECT_TRUE(fe_SalasanaTasmaa(salasana, QString::fromLatin1(vahvempi)));

    // The program's own line with only its parameter part changed.
    const char* parametrit[] = {
        "$m=65536,t=4294967295,p=1$", // rounds without end
        "$m=65536,t=1000000,p=1$",
        "$m=4194304,t=2,p=1$",        // 4 GiB
        "$m=4294967295,t=2,p=1$",
        "$m=65536,t=2,p=4$",
        "$m=65536,t=0,p=1$",
        "$m=1,t=2,p=1$",
        "$m=99999999999999999999,t=2,p=1$",
        "$m=65536,t=2$",
        "$m=+65536,t=2,p=1$",
        "$m=65536,t=2,p=1,x=1$",
        "$m=,t=2,p=1$",
    };
    QStringList rivit;
    for (const char* p : parametrit)
        rivit << QString(oma).replace(QStringLiteral("$m=65536,t=2,p=1$"), QString::fromLatin1(p));
    rivit << QString(oma).replace(QStringLiteral("$v=19$"), QStringLiteral("$v=16$"))
          << QString(oma).replace(QStringLiteral("$v=19$"), QStringLiteral("$"))
          << QString(oma).replace(QStringLiteral("$argon2id$"), QStringLiteral("$argon2i$"))
          << oma + QString(5000, u'A') << oma + QStringLiteral(" ") + oma;
    for (const QString& rivi : rivit) {
        SCOPED_TRACE(rivi.left(60).toStdString());
        EXPECT_FALSE(fe_SalasanaTasmaa(salasana, rivi));
    }

    // At the login such a file is the damaged file it is.
    kirjoita(PaaSalasanatiedosto, rivit.first());
    vastaaKehotteeseen(salasana);
    forms::seams::expectMessage(Vaara);
    EXPECT_FALSE(SaaKaynnistaa());
}

// A window with the work-phase and statistics menus the program names.
class Valikkoikkuna : public forms::Form {
public:
    Valikkoikkuna() : Form(QStringLiteral("frmValikot"))
    {
        auto* tyovaihe = new forms::MenuItem(this, QStringLiteral("mnuTyovaihe"));
        tyovaihe->setCaption(QStringLiteral("&Työvaihe"));
        for (const char* nimi : {"mnuTyovaiheLaskutus", "mnuTyovaiheMyyntireskontra", "mnuTyovaihePikakortisto",
                                 "mnuTyovaiheMr", "mnuTyovaihePika"})
            new forms::MenuItem(tyovaihe, QString::fromLatin1(nimi));
        new forms::MenuItem(this, QStringLiteral("mnuTilasto"));
    }
    QStringList nakyvat() const
    {
        QStringList n;
        for (forms::Control* c : controls()) {
            if (c->kind() == forms::ControlKind::Menu && c->visible())
                n << c->name();
        }
        return n;
    }
};

TEST_F(Kirjautuminen, RightsHideMenusAndRefuseCommands)
{
    struct Tapaus {
        int oikeus, tilastot;
        QStringList nakyvat;
        bool reskontra, tilasto;
    };
    const QStringList kaikki{QStringLiteral("mnuTyovaihe"),     QStringLiteral("mnuTyovaiheLaskutus"),
                             QStringLiteral("mnuTyovaiheMyyntireskontra"), QStringLiteral("mnuTyovaihePikakortisto"),
                             QStringLiteral("mnuTyovaiheMr"),   QStringLiteral("mnuTyovaihePika"),
                             QStringLiteral("mnuTilasto")};
    const Tapaus tapaukset[] = {
        {-1, 0, kaikki, true, true},
        {0, 0, {QStringLiteral("mnuTyovaihe"), QStringLiteral("mnuTyovaiheLaskutus")}, false, false},
        {0, -1, {QStringLiteral("mnuTyovaihe"), QStringLiteral("mnuTyovaiheLaskutus"), QStringLiteral("mnuTilasto")},
         false, true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.oikeus * 10 + t.tilastot);
        Kayttooikeus = t.oikeus;
        TilastotSallittu = t.tilastot;
        auto* ikkuna = forms::newInstance<Valikkoikkuna>();
        PaaseekoTilastoihinJaReskontraan(*ikkuna);
        EXPECT_EQ(ikkuna->nakyvat(), t.nakyvat);
        forms::Unload(ikkuna);
        EXPECT_EQ(fe_SaakoKayttaaTyovaihetta(QStringLiteral("rs")), t.reskontra);
        EXPECT_EQ(fe_SaakoKayttaaTyovaihetta(QStringLiteral("pk")), t.reskontra);
        EXPECT_TRUE(fe_SaakoKayttaaTyovaihetta(QStringLiteral("ls")));
        EXPECT_EQ(fe_SaakoKayttaaTilastoja(), t.tilasto);
        EXPECT_EQ(fe_SaakoAsettaaSalasanat(), t.oikeus == -1);
    }
}

} // namespace
