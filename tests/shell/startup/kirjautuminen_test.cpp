// The login, the password files and dialogs, and the user's rights, driven
// through the test seams with real files in the test's program folder.

#include "shell/startup/kirjautuminen.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/files.h"
#include "shared/errors/virheraportti.h"
#include "shell/startup/frmSalaAsetus.h"
#include "shell/startup/frmSalaAsetusPerus.h"
#include "shell/startup/frmSalasana.h"
#include "shell/startup/simplecrypt.h"
#include "shell/startup/yleisrutiinit.h"
#include "support/ohjelmatesti.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <optional>
#include <sodium.h>

using namespace kolvek;

namespace {

const QString EiLoydy = QStringLiteral("En löydä tiedostoa 'kelomvar.oma'. En voi käynnistää ohjelmaa.");
const QString Vaara = QStringLiteral("Väärä salasana. En voi käynnistää ohjelmaa.");

class Kirjautuminen : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        AsetaKaynnistysarvot();
    }

    QString tiedosto(const char* nimi) const { return ohjelmaKansio() + QString::fromLatin1(nimi); }
    void kirjoita(const char* nimi, const QString& rivi)
    {
        kirjoitaTiedosto(tiedosto(nimi), rivi.toLatin1() + "\r\n");
    }
    // The password files as the dialog would leave them; "" = not set.
    void asetaSalasanat(const QString& paa, const std::optional<QString>& vaihto = std::nullopt,
                        const std::optional<QString>& tilastot = std::nullopt)
    {
        kirjoita(PaaSalasanatiedosto, tallennusmuoto(paa));
        if (vaihto)
            kirjoita(VaihtoehtoinenSalasanatiedosto, tallennusmuoto(*vaihto));
        if (tilastot)
            kirjoita(TilastoSallittuTiedosto, *tilastot);
    }

    // A slow hash is made once per password for the whole test program.
    static QString tallennusmuoto(const QString& salasana)
    {
        static QHash<QString, QString> tehdyt;
        auto i = tehdyt.find(salasana);
        if (i == tehdyt.end())
            i = tehdyt.insert(salasana, fe_SalasananTallennusmuoto(salasana));
        return *i;
    }

    // The prompt answers with the text and "&OK", or is closed without it.
    static void vastaaKehotteeseen(const std::optional<QString>& teksti)
    {
        forms::seams::setModalDriver(QStringLiteral("frmSalasana"), [teksti](forms::Form& f) {
            auto& s = static_cast<frmSalasana&>(f);
            if (teksti) {
                s.txtSalasana->setText(*teksti);
                s.cmdOK->press();
            } else {
                forms::Unload(s);
            }
        });
    }
};

TEST_F(Kirjautuminen, IlmanPaasalasanatiedostoaOhjelmaEiKaynnisty)
{
    forms::seams::expectMessage(EiLoydy);
    EXPECT_FALSE(SaaKaynnistaa());
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].prompt, EiLoydy);
    EXPECT_EQ(forms::seams::shownBoxes()[0].buttons, forms::vbExclamation + forms::vbOKOnly);
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
}

TEST_F(Kirjautuminen, AsettamatonPaasalasanaPaastaaKysymattaTaysinOikeuksin)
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
TEST_F(Kirjautuminen, KehotteeseenKirjoitettuSalasanaAntaaOikeudet)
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

TEST_F(Kirjautuminen, KehotteenSalasanaruutuOnPeitetty)
{
    frmSalasana& f = forms::get<frmSalasana>();
    EXPECT_EQ(f.caption(), QStringLiteral("KOLVEK LASKUTUS"));
    EXPECT_EQ(f.Label1->caption(), QStringLiteral("Salasana"));
    EXPECT_EQ(f.cmdOK->caption(), QStringLiteral("&OK"));
    const auto* muokkain = qobject_cast<QLineEdit*>(f.txtSalasana->editor());
    ASSERT_NE(muokkain, nullptr);
    EXPECT_EQ(muokkain->echoMode(), QLineEdit::Password);

    f.txtSalasana->setText(QStringLiteral("salaista"));
    f.Show();
    const QString kuva = tilapaisKansio() + QStringLiteral("frmSalasana.png");
    ASSERT_TRUE(forms::seams::screenshot(&f, kuva));
    if (qEnvironmentVariableIsSet("KOLVEK_KUVAKANSIO"))
        forms::seams::screenshot(&f, qEnvironmentVariable("KOLVEK_KUVAKANSIO") + QStringLiteral("/frmSalasana.png"));
    EXPECT_FALSE(QImage(kuva).isNull());
}

// Neither the password nor anything it can be read back from is in the
// files: no plain text, no text of the old cipher, and the same password
// stored twice gives two different lines (a salted hash).
TEST_F(Kirjautuminen, SalasanatiedostoissaEiOleSalasanaaMissaanMuodossa)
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

TEST_F(Kirjautuminen, VaurioitunutSalasanatiedostoEiAvaaOhjelmaa)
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

class Salasanadialogi : public Kirjautuminen {
protected:
    struct Syotto {
        QString vanha, uusi1, uusi2, kakkos1, kakkos2;
        int tilastot = 0;
    };
    void tayta(const Syotto& s)
    {
        forms::seams::setModalDriver(QStringLiteral("frmSalaAsetus"), [s](forms::Form& f) {
            auto& d = static_cast<frmSalaAsetus&>(f);
            d.txtVanha->setText(s.vanha);
            d.txtUusi1->setText(s.uusi1);
            d.txtUusi2->setText(s.uusi2);
            d.txtUusiKakkos1->setText(s.kakkos1);
            d.txtUusiKakkos2->setText(s.kakkos2);
            d.chkTilastotNakyviin->setValue(s.tilastot);
            d.cmdOK->press();
            // A refused entry leaves the dialog open; the user gives up.
            if (forms::findForm(QStringLiteral("frmSalaAsetus")))
                d.cmdPeruuta->press();
        });
    }
    // Logs in as the start would, with the text typed at the prompt.
    bool kirjaudu(const std::optional<QString>& kirjoitettu)
    {
        NollaaOhjelmatila();
        if (kirjoitettu)
            vastaaKehotteeseen(*kirjoitettu);
        return SaaKaynnistaa();
    }
    QByteArray tiedostot() const
    {
        return lueTiedosto(tiedosto(PaaSalasanatiedosto)) + "|" + lueTiedosto(tiedosto(VaihtoehtoinenSalasanatiedosto))
               + "|" + lueTiedosto(tiedosto(TilastoSallittuTiedosto));
    }
};

TEST_F(Salasanadialogi, VirheellisetSyototEivatMuutaTiedostoja)
{
    asetaSalasanat(QStringLiteral("vanha"), QStringLiteral("kakkonen"), QStringLiteral("0"));
    ASSERT_TRUE(kirjaudu(QStringLiteral("vanha")));
    const QByteArray ennen = tiedostot();
    struct Tapaus {
        Syotto syotto;
        QString viesti;
    };
    const Tapaus tapaukset[] = {
        {{QStringLiteral("Vanha"), QStringLiteral("a"), QStringLiteral("a"), {}, {}},
         QStringLiteral("Syötä vanha pääkäyttäjän salasana oikein!")},
        {{QStringLiteral("vanha"), QStringLiteral("a"), QStringLiteral("b"), {}, {}},
         QStringLiteral("Syötä uusi pääkäyttäjän salasana kahdesti samalla tavalla!")},
        {{QStringLiteral("vanha"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("C")},
         QStringLiteral("Syötä uusi vaihtoehtoinen salasana kahdesti samalla tavalla!")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.viesti.toStdString());
        tayta(t.syotto);
        forms::seams::expectMessage(t.viesti);
        forms::get<frmSalaAsetus>().Show(forms::vbModal);
        EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbExclamation);
        EXPECT_EQ(tiedostot(), ennen);
    }
}

TEST_F(Salasanadialogi, UudetSalasanatKaytossaHetiJaSeuraavallaKaynnistyksella)
{
    asetaSalasanat(QString(), QString(), QStringLiteral("1"));
    ASSERT_TRUE(kirjaudu(std::nullopt));

    // No main password yet: the old-password box is not looked at.
    EXPECT_EQ(forms::get<frmSalaAsetus>().chkTilastotNakyviin->value(), 1);
    forms::Unload(forms::get<frmSalaAsetus>());
    tayta({QStringLiteral("mitä tahansa"), QStringLiteral("eka"), QStringLiteral("eka"), QStringLiteral("toka"),
           QStringLiteral("toka"), 0});
    forms::get<frmSalaAsetus>().Show(forms::vbModal);
    EXPECT_EQ(lueTiedosto(tiedosto(TilastoSallittuTiedosto)), QByteArray("0\r\n"));

    // The same run: the new main password is now the old one.
    tayta({QStringLiteral("eka"), QStringLiteral("uusi"), QStringLiteral("uusi"), QStringLiteral("toka"),
           QStringLiteral("toka"), 1});
    forms::get<frmSalaAsetus>().Show(forms::vbModal);

    EXPECT_TRUE(kirjaudu(QStringLiteral("uusi")));
    EXPECT_EQ(Kayttooikeus, -1);
    EXPECT_TRUE(kirjaudu(QStringLiteral("toka")));
    EXPECT_EQ(Kayttooikeus, 0);
    EXPECT_EQ(TilastotSallittu, -1);
    forms::seams::expectMessage(Vaara);
    EXPECT_FALSE(kirjaudu(QStringLiteral("eka")));
}

TEST_F(Salasanadialogi, TyhjaUusiPaasalasanaPoistaaKyselynJaVaihtoehtoisenKaytosta)
{
    asetaSalasanat(QStringLiteral("vanha"), QStringLiteral("kakkonen"));
    ASSERT_TRUE(kirjaudu(QStringLiteral("vanha")));
    tayta({QStringLiteral("vanha"), {}, {}, QStringLiteral("kakkonen"), QStringLiteral("kakkonen"), 0});
    forms::get<frmSalaAsetus>().Show(forms::vbModal);
    EXPECT_EQ(lueTiedosto(tiedosto(PaaSalasanatiedosto)), QByteArray(SalasanaEiAsetettu) + "\r\n");

    // The next start asks nothing and gives full rights.
    const qsizetype kehotteita = forms::seams::modalShows().count(QStringLiteral("frmSalasana"));
    EXPECT_TRUE(kirjaudu(std::nullopt));
    EXPECT_EQ(Kayttooikeus, -1);
    EXPECT_EQ(forms::seams::modalShows().count(QStringLiteral("frmSalasana")), kehotteita);
}

TEST_F(Salasanadialogi, RajoitetuinOikeuksinSalasanojaEiVoiAsettaa)
{
    asetaSalasanat(QStringLiteral("vanha"), QStringLiteral("kakkonen"));
    ASSERT_TRUE(kirjaudu(QStringLiteral("kakkonen")));
    ASSERT_EQ(Kayttooikeus, 0);
    const QByteArray ennen = tiedostot();
    // Even knowing the main password does not help from inside a
    // reduced-rights run.
    tayta({QStringLiteral("vanha"), QStringLiteral("x"), QStringLiteral("x"), {}, {}, 1});
    forms::get<frmSalaAsetus>().Show(forms::vbModal);
    forms::seams::setModalDriver(QStringLiteral("frmSalaAsetusPerus"), [](forms::Form& f) {
        auto& d = static_cast<frmSalaAsetusPerus&>(f);
        d.txtVanha->setText(QStringLiteral("vanha"));
        d.txtUusi1->setText(QString());
        d.txtUusi2->setText(QString());
        d.cmdOK->press();
    });
    forms::get<frmSalaAsetusPerus>().Show(forms::vbModal);
    EXPECT_EQ(tiedostot(), ennen);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmSalaAsetus")), nullptr);
}

TEST_F(Salasanadialogi, PerusdialogiVaihtaaVainPaasalasanan)
{
    asetaSalasanat(QStringLiteral("vanha"), QStringLiteral("kakkonen"), QStringLiteral("1"));
    ASSERT_TRUE(kirjaudu(QStringLiteral("vanha")));
    const QByteArray kakkonen = lueTiedosto(tiedosto(VaihtoehtoinenSalasanatiedosto));
    auto aja = [](const QString& vanha, const QString& u1, const QString& u2) {
        forms::seams::setModalDriver(QStringLiteral("frmSalaAsetusPerus"), [=](forms::Form& f) {
            auto& d = static_cast<frmSalaAsetusPerus&>(f);
            d.txtVanha->setText(vanha);
            d.txtUusi1->setText(u1);
            d.txtUusi2->setText(u2);
            d.cmdOK->press();
            if (forms::findForm(QStringLiteral("frmSalaAsetusPerus")))
                d.cmdPeruuta->press();
        });
        forms::get<frmSalaAsetusPerus>().Show(forms::vbModal);
    };
    forms::seams::expectMessage(QStringLiteral("Syötä vanha salasana oikein!"));
    aja(QStringLiteral("väärä"), QStringLiteral("a"), QStringLiteral("a"));
    forms::seams::expectMessage(QStringLiteral("Syötä uusi salasana kahdesti samalla tavalla!"));
    aja(QStringLiteral("vanha"), QStringLiteral("a"), QStringLiteral("b"));
    aja(QStringLiteral("vanha"), QStringLiteral("uusin"), QStringLiteral("uusin"));

    EXPECT_EQ(lueTiedosto(tiedosto(VaihtoehtoinenSalasanatiedosto)), kakkonen);
    EXPECT_EQ(lueTiedosto(tiedosto(TilastoSallittuTiedosto)), QByteArray("1\r\n"));
    EXPECT_TRUE(kirjaudu(QStringLiteral("uusin")));
    EXPECT_EQ(Kayttooikeus, -1);
}

TEST_F(Salasanadialogi, FailedWriteIsReportedByEachDialogAndKeepsTheOldPassword)
{
    asetaSalasanat(QStringLiteral("vanha"), QStringLiteral("kakkonen"), QStringLiteral("0"));
    ASSERT_TRUE(kirjaudu(QStringLiteral("vanha")));
    vb::setReadOnly(tiedosto(PaaSalasanatiedosto), true);
    QList<Virheraportti> ilmoitetut;
    se_AsetaVirheraportinKuuntelija([&](const Virheraportti& r) { ilmoitetut << r; });

    tayta({QStringLiteral("vanha"), QStringLiteral("uusi"), QStringLiteral("uusi"), QStringLiteral("kakkonen"),
           QStringLiteral("kakkonen"), 0});
    forms::get<frmSalaAsetus>().Show(forms::vbModal);
    forms::seams::setModalDriver(QStringLiteral("frmSalaAsetusPerus"), [](forms::Form& f) {
        auto& d = static_cast<frmSalaAsetusPerus&>(f);
        d.txtVanha->setText(QStringLiteral("vanha"));
        d.txtUusi1->setText(QStringLiteral("uusi"));
        d.txtUusi2->setText(QStringLiteral("uusi"));
        d.cmdOK->press();
        if (forms::findForm(QStringLiteral("frmSalaAsetusPerus")))
            d.cmdPeruuta->press();
    });
    forms::get<frmSalaAsetusPerus>().Show(forms::vbModal);

    se_AsetaVirheraportinKuuntelija([this](const Virheraportti& r) { raportit.lisaa(r); });
    vb::setReadOnly(tiedosto(PaaSalasanatiedosto), false);
    ASSERT_EQ(ilmoitetut.size(), 2);
    EXPECT_EQ(ilmoitetut[0].kutsurivi, 7392);
    EXPECT_EQ(ilmoitetut[0].moduuli, QStringLiteral("frmSalaAsetus"));
    EXPECT_EQ(ilmoitetut[1].kutsurivi, 7393);
    EXPECT_EQ(ilmoitetut[1].moduuli, QStringLiteral("frmSalaAsetusPerus"));
    for (const Virheraportti& r : ilmoitetut)
        EXPECT_EQ(r.numero, 75);
    EXPECT_TRUE(kirjaudu(QStringLiteral("vanha")));
    EXPECT_EQ(Kayttooikeus, -1);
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

TEST_F(Kirjautuminen, OikeudetPiilottavatValikotJaEstavatKomennot)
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

TEST(Salakirjoitus, PurkuPalauttaaJaTulosOnToistettava)
{
    struct Tapaus {
        QString teksti, avain;
    };
    QString kaikkiKoodit;
    for (int c = 1; c < 256; ++c)
        kaikkiKoodit += vb::ansiChar(c);
    const Tapaus tapaukset[] = {
        {QStringLiteral("ab"), QString()},
        {QStringLiteral("Salasana äöå 123"), QString()},
        {QStringLiteral("Salasana äöå 123"), QStringLiteral("avain")},
        {kaikkiKoodit, QStringLiteral("KolvekLaskutus")},
        {QStringLiteral("x"), QString(300, u'k')},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti.left(20).toStdString());
        QString selva = t.teksti, salattu, toinen;
        SimpleCrypt(selva, salattu, t.avain);
        EXPECT_EQ(salattu.size(), t.teksti.size());
        EXPECT_NE(salattu, t.teksti);
        SimpleCrypt(selva, toinen, t.avain);
        EXPECT_EQ(toinen, salattu);
        QString purettu;
        SimpleCrypt(purettu, salattu, t.avain);
        EXPECT_EQ(purettu, t.teksti);
    }
    // Only the first 255 characters of a key count.
    QString a = QStringLiteral("teksti"), b = a, sa, sb;
    SimpleCrypt(a, sa, QString(255, u'k') + QStringLiteral("x"));
    SimpleCrypt(b, sb, QString(255, u'k') + QStringLiteral("y"));
    EXPECT_EQ(sa, sb);
}

} // namespace
