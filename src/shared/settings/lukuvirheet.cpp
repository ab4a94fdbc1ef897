#include "shared/settings/lukuvirheet.h"

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace kolvek {

namespace {

// A window's read under way, innermost last, and the files it has told.
struct Luku {
    forms::Form* ikkuna;
    QSet<QString> kerrotut;
};
QList<Luku> g_luvut;

// The files whose failed read a loaded window holds.
struct Merkki {
    QPointer<forms::Form> ikkuna;
    QString tiedosto;
};
QList<Merkki> g_merkit;

// The files told since they last read whole.
QSet<QString> g_kerrotut;

// The files whose last read failed, with the words of the failure.
QHash<QString, QString> g_lukematta;

// One name for a file however a caller spells it.
QString avain(const QString& polku)
{
    return QFileInfo(vb::resolvePath(polku)).absoluteFilePath();
}

// The box of a file that cannot be read, with what follows from it.
void kerro(const QString& tiedosto, const QString& kuvaus, const QString& seuraus)
{
    // The box with the normal pointer; the work it interrupted goes on
    // with its own.
    const int osoitin = forms::mousePointer();
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Asetustiedostoa ") + tiedosto + QStringLiteral(" ei voi lukea.\n") + kuvaus
                      + QStringLiteral("\n\n") + seuraus
                      + QStringLiteral(" Korjaa tiedosto tai palauta se varmuuskopiosta."),
                  forms::vbExclamation);
    forms::setMousePointer(osoitin);
}

void karsiMerkit()
{
    g_merkit.removeIf([](const Merkki& m) { return !m.ikkuna || !m.ikkuna->isLoaded(); });
}

} // namespace

Ikkunanluku::Ikkunanluku(forms::Form& ikkuna)
{
    g_luvut.append(Luku{&ikkuna, {}});
}

Ikkunanluku::~Ikkunanluku()
{
    g_luvut.removeLast();
}

bool fe_AsetustiedostoOnOlemassa(const QString& polku)
{
    if (polku.isEmpty())
        return false;
    // A link that leads to no file stands at the name all the same: a
    // default written through it would land elsewhere, or over the link.
    const QFileInfo tieto(vb::resolvePath(polku));
    return tieto.exists() || tieto.isSymLink();
}

bool fe_LukuEpaonnistui(const forms::Form& ikkuna, const QString& polku)
{
    const QString tiedosto = avain(polku);
    for (const Merkki& m : std::as_const(g_merkit)) {
        if (m.ikkuna == &ikkuna && m.tiedosto == tiedosto)
            return true;
    }
    return false;
}

bool fe_IkkunaEiKirjoita(const QString& polku)
{
    if (g_merkit.isEmpty())
        return false;
    karsiMerkit();
    const QString tiedosto = avain(polku);
    for (const Merkki& m : std::as_const(g_merkit)) {
        if (m.tiedosto == tiedosto)
            return true;
    }
    return false;
}

void se_AsetustiedostoJaiLukematta(const QString& polku)
{
    if (!fe_AsetustiedostoOnOlemassa(polku))
        return;
    // Called while the failure passes on to the reader's caller: its words
    // are kept for a writer's tell.
    if (std::current_exception())
        vb::Err().capture();
    const QString tiedosto = avain(polku);
    g_lukematta.insert(tiedosto, vb::Err().Description);
    if (g_luvut.isEmpty())
        return;
    karsiMerkit();
    const Merkki merkki{g_luvut.last().ikkuna, tiedosto};
    for (const Merkki& m : std::as_const(g_merkit)) {
        if (m.ikkuna == merkki.ikkuna && m.tiedosto == merkki.tiedosto)
            return;
    }
    g_merkit.append(merkki);
}

bool fe_LukuvirheKerrottu(const QString& polku)
{
    return !g_kerrotut.isEmpty() && g_kerrotut.contains(avain(polku));
}

void se_AsetustiedostoLuettiin(const QString& polku)
{
    // Every settings read passes here: nothing to look up while nothing
    // has been told.
    if (g_kerrotut.isEmpty() && g_lukematta.isEmpty())
        return;
    const QString tiedosto = avain(polku);
    g_kerrotut.remove(tiedosto);
    g_lukematta.remove(tiedosto);
}

bool fe_AsetelmaJaaKirjoittamatta(const QString& polku)
{
    // A folder there that the program may not write in (a company's is told
    // at its entry): the layout is no data, and is left without a word.
    const QFileInfo kansio(QFileInfo(vb::resolvePath(polku)).absolutePath());
    if (kansio.isDir()
        && ::faccessat(AT_FDCWD, QFile::encodeName(kansio.absoluteFilePath()).constData(), W_OK, AT_EACCESS) != 0)
        return true;
    if (g_lukematta.isEmpty())
        return false;
    const QString tiedosto = avain(polku);
    const auto luku = g_lukematta.constFind(tiedosto);
    // A file removed since is written anew.
    if (luku == g_lukematta.cend() || !fe_AsetustiedostoOnOlemassa(polku))
        return false;
    if (!g_kerrotut.contains(tiedosto)) {
        g_kerrotut.insert(tiedosto);
        kerro(tiedosto, *luku,
              QStringLiteral("Ikkunoiden asettelua ei tallenneta tiedostoon ennen kuin sen voi taas lukea."));
    }
    return true;
}

void se_KerroLukematonAsetustiedosto(const QString& polku)
{
    const QString tiedosto = avain(polku);
    QString seuraus;
    if (!g_luvut.isEmpty()) {
        Luku& luku = g_luvut.last();
        if (luku.kerrotut.contains(tiedosto))
            return;
        luku.kerrotut.insert(tiedosto);
        seuraus = QStringLiteral("Ikkuna ei näytä tiedoston asetuksia eikä tallenna niitä.");
    } else {
        if (g_kerrotut.contains(tiedosto))
            return;
        seuraus = QStringLiteral("Ohjelma jatkaa ilman tiedoston asetuksia.");
    }
    g_kerrotut.insert(tiedosto);
    kerro(tiedosto, vb::Err().Description, seuraus);
}

} // namespace kolvek
