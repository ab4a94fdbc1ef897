/*
 * Saves the state, position and size of windows as lines keyed by window name, and puts them back.
 * One pair of routines handles the loaded MDI child windows together, in a file under
 * YritysKansio; the other handles a single window, in a file whose path the caller gives. Both
 * pairs share lisaaRivit and palautaIkkuna, so the keys written and read must stay the same.
 */
#include "shared/settings/ikkunapaikat.h"

#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "shared/errors/virheraportti.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/state/ohjelmatila.h"

#include <QPointer>
#include <QStringList>

namespace kolvek {

namespace {

// Paired by index with arvot in lisaaRivit: changing the order here alone would save a height as a
// left edge.
const char* const Mitat[4] = {".Height", ".Left", ".Top", ".Width"};

// The five lines of one window; the measures as `mitta` writes them.
void lisaaRivit(QStringList& rivit, forms::Form& ikkuna, QString (*mitta)(int))
{
    const QString nimi = ikkuna.name();
    rivit << nimi + QStringLiteral(".WindowState = ") + QString::number(ikkuna.windowState());
    const int arvot[4] = {ikkuna.height(), ikkuna.left(), ikkuna.top(), ikkuna.width()};
    for (int i = 0; i < 4; ++i)
        rivit << nimi + QString::fromLatin1(Mitat[i]) + QStringLiteral(" = ") + mitta(arvot[i]);
}

QString kokonaislukuna(int arvo)
{
    return QString::number(arvo);
}

// A single-precision number as the old conversion wrote it: no needless
// decimals.
QString liukulukuna(int arvo)
{
    // Seven digits keep numbers up to 9999999 exact and plain, so 9600 gives "9600". Larger ones
    // turn to exponent form, which luku can still read.
    return QString::number(static_cast<float>(arvo), 'g', 7);
}

// A measure read back; an empty or unreadable value is a type mismatch, as
// it was when it was assigned to the window.
int luku(const QString& polku, const QString& avain)
{
    QString teksti = fe_LueIni(polku, QString(), avain);
    // Accepts a number with blanks between digits and a decimal comma: "1 234,5" becomes 1234.5
    // and is rounded to 1235.
    teksti.remove(u' ');
    teksti.replace(u',', u'.');
    bool ok = false;
    const double arvo = teksti.toDouble(&ok);
    if (!ok)
        vb::raise(13);
    return qRound(arvo);
}

// Puts one window back when the file has its ".Height" line.
void palautaIkkuna(forms::Form& ikkuna, const QString& polku)
{
    const QString nimi = ikkuna.name();
    if (fe_LueIni(polku, QString(), nimi + QStringLiteral(".Height")).isEmpty())
        return;
    // The measures are set on a window in its normal state and the saved state comes last; set any
    // earlier, it would be undone by this line. A file with ".Height" but without a later key
    // raises there, with the measures before it already changed.
    ikkuna.setWindowState(forms::vbNormal);
    ikkuna.setHeight(luku(polku, nimi + QStringLiteral(".Height")));
    ikkuna.setLeft(luku(polku, nimi + QStringLiteral(".Left")));
    ikkuna.setTop(luku(polku, nimi + QStringLiteral(".Top")));
    ikkuna.setWidth(luku(polku, nimi + QStringLiteral(".Width")));
    ikkuna.setWindowState(luku(polku, nimi + QStringLiteral(".WindowState")));
}

QList<forms::Form*> lapsi_ikkunat()
{
    QList<forms::Form*> lapset;
    for (forms::Form* f : forms::loadedForms())
        if (f->isMdiChild())
            lapset << f;
    return lapset;
}

} // namespace

void se_TallennaIkkunoidenPaikat(const QString& tiedostonimi)
{
    kasitellen([&] {
        const QString polku = YritysKansio + tiedostonimi;
        if (fe_AsetelmaJaaKirjoittamatta(polku))
            return;
        QStringList rivit;
        for (forms::Form* f : lapsi_ikkunat())
            lisaaRivit(rivit, *f, kokonaislukuna);
        // The file is replaced whole, so the places of child windows not loaded now are dropped
        // from it.
        KorvaaTiedostoRiveilla(polku, rivit);
    }, [] { se_VirheIlmoitus(QStringLiteral("Pulma ikkunoiden paikkojen tallennuksessa")); });
}

void se_LueIkkunoidenPaikat(const QString& tiedostonimi)
{
    kasitellen([&] {
        forms::MdiForm* paa = forms::MdiForm::instance();
        // Taken before any window is touched, since restoring may change which one is active. The
        // QPointer turns null if that window is destroyed meanwhile, and Show is then skipped.
        QPointer<forms::Form> aktiivinen = paa ? paa->activeChild() : forms::activeForm();
        const QString polku = YritysKansio + tiedostonimi;
        if (!vb::fileExists(polku))
            return;
        for (forms::Form* f : lapsi_ikkunat())
            palautaIkkuna(*f, polku);
        if (aktiivinen && aktiivinen->visible())
            aktiivinen->Show();
    }, [] { se_VirheIlmoitus(QStringLiteral("Pulma ikkunoiden paikkoja luettaessa")); });
}

void se_TallennaIkkunanPaikka(forms::Form& ikkuna, const QString& polku)
{
    kasitellen([&] {
        if (fe_AsetelmaJaaKirjoittamatta(polku))
            return;
        QStringList rivit;
        lisaaRivit(rivit, ikkuna, liukulukuna);
        KorvaaTiedostoRiveilla(polku, rivit);
    }, [] { se_VirheIlmoitus(QStringLiteral("Pulma ikkunan paikan tallennuksessa")); });
}

void se_LueIkkunanPaikka(forms::Form& ikkuna, const QString& polku)
{
    kasitellen([&] {
        // A window never saved before keeps its place, without a message.
        if (!vb::fileExists(polku))
            return;
        palautaIkkuna(ikkuna, polku);
    }, [] { se_VirheIlmoitus(QStringLiteral("Pulma ikkunan paikkaa luettaessa")); });
}

} // namespace kolvek
