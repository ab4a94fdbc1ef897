/*
 * Opens files, folders, programs, web pages and phone numbers through the platform's shell calls.
 * fe_KaynnistaTiedosto decides what kind of thing it was given, and fe_AvaaNettisivu sorts out
 * addresses first and hands the rest to it. The support page functions build an address from the
 * configured site root and the executable's name, then open it. Results follow one convention:
 * above 32 means the request was taken, anything lower means failure.
 */
#include "shared/system/kuori.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/shell.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "shared/errors/virheraportti.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kolvek {

namespace {

const QString Asiakassivu = QStringLiteral("asiakas.htm");
const QString Hakuskripti = QStringLiteral("cgi-bin/search.pl?");

// Accepts the name with or without ".exe" in any case, so "NOTEPAD" and "notepad.exe" both match
// "notepad".
bool onOhjelma(const QString& tiedosto, const char* nimi)
{
    const QString n = fe_PaljasTiedosto(tiedosto.trimmed());
    const QString haettu = QString::fromLatin1(nimi);
    return n.compare(haettu, Qt::CaseInsensitive) == 0
           || n.compare(haettu + QStringLiteral(".exe"), Qt::CaseInsensitive) == 0;
}

// "http://...", "mailto:...", "www....": an address, not a file. A drive
// letter ("c:") is no scheme.
bool onOsoite(const QString& teksti)
{
    // The pattern needs at least two characters before the colon, which is what keeps "c:\x" out
    // while "mailto:" matches.
    static const QRegularExpression skeema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]+:"));
    return skeema.match(teksti).hasMatch() || teksti.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
}

// The folder the file manager was asked to show ("/e,/select,c:\x" and the
// like): the last item that is not a switch; with /select, the folder of the
// file it names.
long avaaResurssienhallinnassa(const QStringList& parametrit)
{
    // Joining and splitting again gives the same items whether the switches came as one parameter
    // or several. From "/e,/select,c:\x", "/e" is skipped, "/select" sets the flag and "c:\x"
    // becomes the target.
    const QStringList osat = parametrit.join(u',').split(u',');
    QString kohde;
    bool valitse = false;
    for (const QString& o : osat) {
        const QString t = o.trimmed();
        if (t.compare(QStringLiteral("/select"), Qt::CaseInsensitive) == 0)
            valitse = true;
        else if (!t.isEmpty() && !t.startsWith(u'/'))
            kohde = t;
        else if (t.startsWith(u'/') && t.size() > 2)
            kohde = t; // a Linux path
    }
    // Without a target the current folder is shown.
    QString kansio = kohde.isEmpty() ? vb::CurDir() : vb::resolvePath(kohde);
    if (valitse && QFileInfo(kansio).isFile())
        kansio = QFileInfo(kansio).absolutePath();
    return forms::openFolder(kansio);
}

// The page of this program on the maker's site, chosen by the executable's
// name; any other program gets the customer page.
QString tukisivunNimi()
{
    const QString ohjelma = vb::exeName().toLower();
    return ohjelma.contains(QStringLiteral("kolvek")) ? QStringLiteral("tukiqz.html") : Asiakassivu;
}

// The search terms the problem window shows for its error.
QString pulmanHakuehdot()
{
    forms::Form* pulma = forms::findForm(QStringLiteral("frmPulma"));
    forms::Control* url = pulma ? pulma->control(QStringLiteral("lblUrl")) : nullptr;
    // Gives an empty string when the window isn't loaded or has no such control, so the query can
    // still be built.
    return url ? url->defaultValue() : QString();
}

void kerroTukisivustonPuuttuvan()
{
    forms::MsgBox(QStringLiteral("Ohjelman tukisivujen osoitetta ei ole asetettu, joten sivua ei voi avata.")
                      + u'\n' + QStringLiteral("Osoite annetaan tiedostossa ") + OhjelmanAsetustiedosto()
                      + QStringLiteral(" rivillä ") + QString::fromLatin1(AsetusTukisivusto)
                      + QStringLiteral(" = osoite"),
                  forms::vbInformation, QStringLiteral("Tukisivut netissä"));
}

} // namespace

long fe_KaynnistaTiedosto(const QString& tiedosto, const QStringList& parametrit)
{
    // Any error raised inside becomes the result 2, so callers need only test the number. The
    // order of the tests matters: the two known program names come before any path lookup, and an
    // existing folder or file wins over an address or a program name.
    return nielaise("a start that fails answers as a file not found", 2L, [&]() -> long {
        if (tiedosto.trimmed().isEmpty())
            return 2;
        if (onOhjelma(tiedosto, "notepad"))
            return forms::openNotepad(parametrit.isEmpty() ? QString() : vb::resolvePath(parametrit.first()));
        if (onOhjelma(tiedosto, "explorer"))
            return avaaResurssienhallinnassa(parametrit);
        const QString polku = vb::resolvePath(tiedosto);
        const QFileInfo tieto(polku);
        if (tieto.isDir())
            return forms::openFolder(polku);
        // Parameters go only to an executable; a document is opened without them.
        if (tieto.isFile())
            return tieto.isExecutable() ? forms::startProgram(polku, parametrit) : forms::openDocument(polku);
        // Tests the text as given, not the resolved path, because resolving treats it as a file
        // name.
        if (onOsoite(tiedosto))
            return forms::openUrl(tiedosto);
        // A program by its name, from the search path.
        return forms::startProgram(tiedosto, parametrit);
    });
}

void se_AvaaMuistiossa(const QString& tiedosto)
{
    fe_KaynnistaTiedosto(QStringLiteral("NOTEPAD"), {tiedosto});
}

long fe_AvaaNettisivu(const QString& osoite)
{
    return nielaise("a page that does not open answers as a file not found", 2L, [&]() -> long {
        const QString tunnus = fe_OhjelmanAsetus(QString::fromLatin1(AsetusTukiverkkotunnus)).trimmed().toLower();
        // Recognises the support domain even without a scheme: with the setting "kolvek",
        // "tuki.kolvek.fi/a" matches. The dots on both sides keep "kolvek" from matching inside a
        // longer word. An empty setting skips the test, as ".." would otherwise be searched for.
        if (!tunnus.isEmpty() && osoite.toLower().contains(u'.' + tunnus + u'.'))
            return forms::openUrl(osoite);
        if (onOsoite(osoite))
            return forms::openUrl(osoite);
        // A local document or script, a relative name from "C:\".
        const QString polku = QDir::isAbsolutePath(osoite) || (osoite.size() > 1 && osoite[1] == u':')
                                  ? osoite
                                  : vb::driveFolder(u'C') + osoite;
        return fe_KaynnistaTiedosto(polku);
    });
}

long fe_AvaaNettisivuSuurena(const QString& osoite)
{
    return fe_AvaaNettisivu(osoite);
}

void se_AvaaResurssienhallinta(const QString& kansio)
{
    // The file manager of the old 16-bit system never applies here.
    if (!fe_OnkoVanhaWindows())
        forms::openFolder(vb::resolvePath(kansio));
}

bool fe_OnkoVanhaWindows()
{
    return false;
}

QString fe_WindowsHakemisto()
{
    // The first variable with a non-blank value wins; the C drive folder is used when neither has
    // one.
    for (const char* muuttuja : {"windir", "winbootdir"}) {
        const QString arvo = vb::Environ(QString::fromLatin1(muuttuja)).trimmed();
        if (!arvo.isEmpty())
            return vb::withSlash(vb::mapPath(arvo));
    }
    return vb::withSlash(vb::driveFolder(u'C'));
}

QString fe_Kolvekhakemisto(int luo)
{
    // An existing folder is returned as resolved. If it's missing, luo = 0 gives an empty string,
    // and any other value creates it. A failure shows the error and also gives an empty string, so
    // callers must check for that.
    return kasitellen([&] {
        const QString kansio = vb::mapPath(QStringLiteral("c:\\kolvek"));
        const QString loydetty = vb::resolvePath(kansio);
        if (QFileInfo(loydetty).isDir())
            return loydetty;
        if (!luo)
            return QString();
        vb::MkDir(kansio);
        return kansio;
    }, [] {
        forms::MsgBox(QStringLiteral("Virhe:") + QString::number(vb::Err().Number) + u' '
                          + vb::Err().Description,
                      forms::vbExclamation, QStringLiteral("fe_Kolvekhakemisto"));
        return QString();
    });
}

long fe_Soita(const QString& puhelinnumero, const QString& kenelle)
{
    // Trimming first makes a number of blanks count as missing. That case answers 0 after its
    // message, the same value as a request that was taken.
    const QString numero = puhelinnumero.trimmed();
    if (numero.isEmpty()) {
        forms::MsgBox(QStringLiteral("Sorry, no phone number defined"), forms::vbOKOnly, vb::appTitle());
        return 0;
    }
    // A "tel:" address has no room for the called party's name.
    Q_UNUSED(kenelle);
    QString osoite = numero;
    // Inner spaces go as well: "040 123" becomes "tel:040123".
    osoite.remove(QRegularExpression(QStringLiteral("\\s")));
    // -2: no program took the request.
    return forms::openUrl(QStringLiteral("tel:") + osoite) > 32 ? 0 : -2;
}

QString fe_Tukisivusto()
{
    const QString juuri = fe_OhjelmanAsetus(QString::fromLatin1(AsetusTukisivusto)).trimmed();
    // Ends a configured root with one "/" so that page names can be appended directly. An empty
    // setting stays empty, because callers test for that to tell that no site is set.
    return juuri.isEmpty() || juuri.endsWith(u'/') ? juuri : juuri + u'/';
}

void se_AvaaTukisivu(int mika)
{
    const QString juuri = fe_Tukisivusto();
    if (juuri.isEmpty()) {
        kerroTukisivustonPuuttuvan();
        return;
    }
    // Both variables live outside the guarded block so that the message below can show whatever
    // was built. If an error cuts the block short before the page call returns, tulos stays 0 and
    // the user is asked.
    QString osoite;
    long tulos = 0;
    nielaise("whatever failed, the user gets the address below", [&] {
        const QString sivu = tukisivunNimi();
        if (mika == 1) {
            osoite = juuri + Asiakassivu;
        } else if (mika == 2) {
            osoite = juuri + Hakuskripti;
            // Takes the two characters after "tuki": "tukiqz.html" gives "ehto=qz&". The customer
            // page doesn't start with "tuki", so other programs send no such term.
            if (sivu.startsWith(QStringLiteral("tuki")))
                osoite += QStringLiteral("ehto=") + sivu.mid(4, 2) + u'&';
            osoite += pulmanHakuehdot() + QStringLiteral("&kutsuja=") + fe_HakuehtoKoodaus(vb::exeName())
                      + QStringLiteral("&versio=") + fe_HakuehtoKoodaus(VersioPaiva);
        } else {
            osoite = juuri + sivu;
        }
        tulos = fe_AvaaNettisivu(osoite);
    });
    if (tulos > 32)
        return;
    // Where nothing opens the page, the user may take the address along.
    const int vastaus = forms::MsgBox(QStringLiteral("Avaa selainohjelmaasi sivu ") + u'\n' + osoite
                                          + QStringLiteral("(r:") + QString::number(tulos) + u')' + u'\n' + u'\n'
                                          + QStringLiteral("Kopioidaanko linkki leikepöydälle?"),
                                      forms::vbYesNo, QStringLiteral("Avaa selaimeesi sivu"));
    if (vastaus == forms::vbYes) {
        // The clipboard is touched only after a Yes; a No leaves its contents alone.
        forms::clipboardClear();
        forms::clipboardSetText(osoite);
    }
}

// Differs from se_AvaaTukisivu in that it builds no search query, so mode 2 opens the program's
// own page. On failure it just shows the address, without offering to copy it.
void se_AvaaTukisivuKomentona(int mika)
{
    const QString juuri = fe_Tukisivusto();
    if (juuri.isEmpty()) {
        kerroTukisivustonPuuttuvan();
        return;
    }
    const QString sivu = mika == 1 ? Asiakassivu : tukisivunNimi();
    if (fe_AvaaNettisivuSuurena(juuri + sivu) <= 32)
        forms::MsgBox(QStringLiteral("Avaa selainohjelmaasi sivu ") + u'\n' + juuri + sivu);
}

} // namespace kolvek
