#include "registers/transfer/siirtotapahtuma.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "shared/errors/virhesuoja.h"

#include <utility>

namespace kolvek {

namespace {

std::function<void(int)> g_lisaykset;

} // namespace

bool LisaaYhdessaTapahtumassa(const jet::Database& kanta, const QString& otsikko,
                              const std::function<QString(int)>& kohdanNimi,
                              const std::function<void(Lisayskohta&)>& runko)
{
    Lisayskohta kohta;
    bool lisatty = false;
    kasitellenLajia<vb::Error>(
        [&] {
            jet::Transaction tapahtuma(kanta);
            runko(kohta);
            // A commit that fails is no row's.
            kohta = Lisayskohta();
            tapahtuma.Commit();
            lisatty = true;
        },
        [&] {
            // Not a row's: the caller's handler reports it.
            if (kohta.rivi == 0)
                throw;
        });
    if (lisatty)
        return true;
    // Told after the rollback: a message box never holds the write lock.
    forms::setMousePointer(forms::vbDefault);
    QString teksti = kohdanNimi(kohta.rivi) + QStringLiteral(" ei voitu tallentaa");
    if (!kohta.sarake.isEmpty())
        teksti += QStringLiteral(" (sarake ") + kohta.sarake + u')';
    forms::MsgBox(teksti + fe_LisayksenEstonSyy(), forms::vbExclamation, otsikko);
    return false;
}

QString fe_LisayksenEstonSyy()
{
    // The error's own words say what is wrong; its number tells the user nothing.
    return QStringLiteral(": ") + fe_VirheenSanat() + QStringLiteral("\nKortistoon ei lisätty yhtään riviä.");
}

void se_AsetaLisayksenKuuntelija(std::function<void(int)> kuuntelija)
{
    g_lisaykset = std::move(kuuntelija);
}

void LisaysTehty(int lisatty)
{
    if (g_lisaykset)
        g_lisaykset(lisatty);
}

} // namespace kolvek
