#include "reminders/eletter/eplpaperille.h"

namespace kolvek {

void se_EPLPaperille(const QString& polku, int tila)
{
    (void)polku;
    (void)tila;
}

} // namespace kolvek
