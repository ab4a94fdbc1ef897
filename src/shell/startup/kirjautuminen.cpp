/*
 * Decides at start-up who may use the program and with what rights, and stores changed passwords.
 * SaaKaynnistaa tests one typed text against the main and then the alternative stored hash, and
 * leaves its verdict in the shared Kayttooikeus and TilastotSallittu, where -1 means allowed. The
 * menu and command checks at the end read just those two values, so the login has to come before
 * them. PaaSalasana, also shared, holds the stored line of the main password, not the password
 * itself; fe_VaihdaSalasanat keeps it in step with the file.
 */
#include "shell/startup/kirjautuminen.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shell/startup/frmSalasana.h"

#include <QRegularExpression>
#include <sodium.h>

namespace kolvek {

namespace {

void alustaSodium()
{
    // sodium_init answers 0 the first time, 1 when already initialised and -1 on failure. The
    // static runs it once, so after a failure each later call raises again.
    static const bool valmis = sodium_init() >= 0;
    if (!valmis)
        vb::raise(51, QStringLiteral("Salauskirjasto ei käynnistynyt"));
}

// What was typed into the prompt; "" when it was closed without "&OK".
QString kysySalasana()
{
    forms::setMousePointer(forms::vbDefault);
    frmSalasana& f = forms::get<frmSalasana>();
    // Empties the box in case the form is still loaded from an earlier prompt.
    f.txtSalasana->setText(QString());
    f.Show(forms::vbModal);
    QString kirjoitettu;
    // Looked up by name instead of using f, since closing the window may have destroyed the form
    // while Show was waiting. If it is gone, the answer stays "".
    if (auto* auki = qobject_cast<frmSalasana*>(forms::findForm(QStringLiteral("frmSalasana")))) {
        kirjoitettu = auki->txtSalasana->text();
        // The text need not stay in a hidden window for the whole run.
        auki->txtSalasana->setText(QString());
        forms::Unload(auki);
    }
    return kirjoitettu;
}

// The cost a stored line may ask for: what the program writes, with room
// for a somewhat stronger setting, and never so much that a crafted file
// keeps the login working for hours.
constexpr quint64 SuurinKierrosmaara = 2ULL * crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr quint64 SuurinMuisti = 2ULL * crypto_pwhash_MEMLIMIT_INTERACTIVE;

// Whether the line is a hash in the form the program writes, its cost in
// range; anything else is a damaged file.
bool onKelvollinenTiiviste(const QString& rivi)
{
    static const QRegularExpression muoto(QStringLiteral(
        R"(^\$argon2id\$v=19\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=1\$[A-Za-z0-9+/]{1,64}\$[A-Za-z0-9+/]{1,64}$)"));
    // The pattern allows at most ten digits per number, so neither the conversion nor the
    // multiplication by 1024 below can overflow 64 bits.
    const QRegularExpressionMatch osuma = muoto.match(rivi);
    if (!osuma.hasMatch())
        return false;
    // For example m=65536 gives 67108864 bytes, within the limit of 134217728, while m=262144
    // gives 268435456 and is refused.
    const quint64 muisti = osuma.captured(1).toULongLong() * 1024; // given in KiB
    const quint64 kierrokset = osuma.captured(2).toULongLong();
    return muisti >= crypto_pwhash_MEMLIMIT_MIN && muisti <= SuurinMuisti
        && kierrokset >= crypto_pwhash_OPSLIMIT_MIN && kierrokset <= SuurinKierrosmaara;
}

} // namespace

QString fe_SalasanatiedostonPolku(const QString& nimi)
{
    return vb::withSlash(vb::appPath()) + nimi;
}

QString fe_SalasananTallennusmuoto(const QString& salasana)
{
    if (salasana.isEmpty() || salasana == QLatin1String(EiSalasanaa))
        return QString::fromLatin1(SalasanaEiAsetettu);
    alustaSodium();
    // UTF-8 here and in fe_SalasanaTasmaa must stay the same; otherwise passwords with letters
    // such as "ä" would no longer match their stored hashes.
    const QByteArray tavut = salasana.toUtf8();
    // The string carries the salt and the cost along with the hash and ends in a zero byte, so
    // verifying needs nothing else stored.
    char tiiviste[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(tiiviste, tavut.constData(), quint64(tavut.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        vb::raise(7);
    return QString::fromLatin1(tiiviste);
}

bool fe_OnkoSalasanaAsetettu(const QString& tallennettu)
{
    // An empty line, as from an empty file, counts as set. It then fails the form check in
    // fe_SalasanaTasmaa, so the login refuses every text.
    return tallennettu != QLatin1String(SalasanaEiAsetettu);
}

bool fe_SalasanaTasmaa(const QString& kirjoitettu, const QString& tallennettu)
{
    if (kirjoitettu.isEmpty() || !fe_OnkoSalasanaAsetettu(tallennettu))
        return false;
    // Has to precede the verification, which takes its memory and rounds from the stored line
    // itself. It also ensures the line is plain ASCII, so toLatin1 below loses nothing.
    if (!onKelvollinenTiiviste(tallennettu))
        return false;
    alustaSodium();
    const QByteArray tiiviste = tallennettu.toLatin1();
    const QByteArray tavut = kirjoitettu.toUtf8();
    return crypto_pwhash_str_verify(tiiviste.constData(), tavut.constData(), quint64(tavut.size())) == 0;
}

QString fe_LueSalasanatiedosto(const QString& nimi)
{
    const QStringList rivit = vb::readLines(fe_SalasanatiedostonPolku(nimi));
    // Trimming matters because both the marker and the hash are compared as whole lines; a stray
    // space at the end would make either unrecognisable.
    return rivit.isEmpty() ? QString() : rivit.first().trimmed();
}

QString fe_PaaSalasanaTallennettuna()
{
    // Empty means not read yet. A password that is not set is held as its marker, which is not
    // empty, so it does not cause another read.
    if (PaaSalasana.isEmpty())
        PaaSalasana = fe_LueSalasanatiedosto(QString::fromLatin1(PaaSalasanatiedosto));
    return PaaSalasana;
}

void se_KirjoitaSalasanatiedosto(const QString& nimi, const QString& rivi)
{
    KorvaaTiedostoRiveilla(fe_SalasanatiedostonPolku(nimi), {rivi});
}

bool fe_VaihdaSalasanat(const Salasananvaihto& vaihto)
{
    // The menu is hidden from a reduced-rights user; the dialogs refuse such
    // a user too, however they were reached.
    if (!fe_SaakoAsettaaSalasanat())
        return true;
    const QString vanha = fe_PaaSalasanaTallennettuna();
    // When no main password is set, whatever was typed as the old one is ignored.
    if (fe_OnkoSalasanaAsetettu(vanha) && !fe_SalasanaTasmaa(vaihto.vanha, vanha)) {
        forms::MsgBox(vaihto.vanhaVaarinViesti, forms::vbExclamation);
        return false;
    }
    if (vaihto.uusi2 != vaihto.uusi1) {
        forms::MsgBox(vaihto.uusiEriViesti, forms::vbExclamation);
        return false;
    }
    const auto& kakkonen = vaihto.vaihtoehtoinen;
    // The last check that shows a message; up to here nothing has been hashed or written, so the
    // user can correct the boxes and try again.
    if (kakkonen && kakkonen->uusi2 != kakkonen->uusi1) {
        forms::MsgBox(kakkonen->eriViesti, forms::vbExclamation);
        return false;
    }
    // Every hash first, so that a failure leaves every file as it was.
    const QString uusiPaa = fe_SalasananTallennusmuoto(vaihto.uusi1);
    const QString uusiVaihto = kakkonen ? fe_SalasananTallennusmuoto(kakkonen->uusi1) : QString();

    if (kakkonen)
        se_KirjoitaSalasanatiedosto(QString::fromLatin1(TilastoSallittuTiedosto),
                                    kakkonen->tilastot ? QStringLiteral("1") : QStringLiteral("0"));
    se_KirjoitaSalasanatiedosto(QString::fromLatin1(PaaSalasanatiedosto), uusiPaa);
    // Set right after its own file is written, so the remembered line matches that file even if
    // writing the alternative password then raises.
    PaaSalasana = uusiPaa;
    if (kakkonen)
        se_KirjoitaSalasanatiedosto(QString::fromLatin1(VaihtoehtoinenSalasanatiedosto), uusiVaihto);
    return true;
}

bool SaaKaynnistaa()
{
    return arvoSuojattu(7389, "LrkAloitus", "SaaKaynnistaa", OsoitinPalautetaan, false, [] {
        const QString paa = QString::fromLatin1(PaaSalasanatiedosto);
        if (!fe_OnkoTiedosto(fe_SalasanatiedostonPolku(paa))) {
            forms::MsgBox(QStringLiteral("En löydä tiedostoa 'kelomvar.oma'. En voi käynnistää ohjelmaa."),
                          forms::vbExclamation + forms::vbOKOnly);
            return false;
        }
        PaaSalasana = fe_LueSalasanatiedosto(paa);
        // Without a main password there is no prompt, the alternative password is not consulted,
        // and Kayttooikeus keeps its value.
        if (!fe_OnkoSalasanaAsetettu(PaaSalasana))
            return true;

        const QString kirjoitettu = kysySalasana();
        // The main password is tried first, so if both passwords are the same the user gets full
        // rights.
        if (fe_SalasanaTasmaa(kirjoitettu, PaaSalasana))
            return true;

        const QString vaihto = QString::fromLatin1(VaihtoehtoinenSalasanatiedosto);
        if (fe_OnkoTiedosto(fe_SalasanatiedostonPolku(vaihto))) {
            const QString vaihtoehtoinen = fe_LueSalasanatiedosto(vaihto);
            // An alternative file holding the not-set marker never matches, so it opens nothing.
            if (fe_SalasanaTasmaa(kirjoitettu, vaihtoehtoinen)) {
                Kayttooikeus = 0;
                const QString tilastot = fe_LueYksiRivi(
                    fe_SalasanatiedostonPolku(QString::fromLatin1(TilastoSallittuTiedosto)));
                // Exactly "1" allows the statistics; any other content gives 0.
                TilastotSallittu = tilastot == QLatin1String("1") ? -1 : 0;
                return true;
            }
        }
        forms::MsgBox(QStringLiteral("Väärä salasana. En voi käynnistää ohjelmaa."),
                      forms::vbExclamation + forms::vbOKOnly);
        return false;
    });
}

void PaaseekoTilastoihinJaReskontraan(forms::Form& ikkuna)
{
    // Full rights leave the menus untouched. The function hides items and never brings one back.
    if (Kayttooikeus == -1)
        return;
    for (const char* nimi : {"mnuTyovaiheMyyntireskontra", "mnuTyovaihePikakortisto", "mnuTyovaiheMr",
                             "mnuTyovaihePika"})
        ikkuna.hideMenu(QString::fromLatin1(nimi));
    if (TilastotSallittu != -1)
        ikkuna.hideMenu(QStringLiteral("mnuTilasto"));
}

bool fe_SaakoKayttaaTyovaihetta(const QString& tyovaihe)
{
    if (Kayttooikeus == -1)
        return true;
    // Other work phases are open to both kinds of user.
    return tyovaihe != QLatin1String("rs") && tyovaihe != QLatin1String("pk");
}

bool fe_SaakoKayttaaTilastoja()
{
    return Kayttooikeus == -1 || TilastotSallittu == -1;
}

bool fe_SaakoAsettaaSalasanat()
{
    // TilastotSallittu plays no part here: permission to see the statistics does not extend to the
    // passwords.
    return Kayttooikeus == -1;
}

} // namespace kolvek
