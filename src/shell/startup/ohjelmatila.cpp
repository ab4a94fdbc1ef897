/*
 * Defines part of the program-wide state; strings start empty, and the geometry defaults hold
 * until something assigns them.
 */
#include "shell/startup/ohjelmatila.h"

namespace kolvek {

QString OhjelmaKansio;
QString YrityksenRahayksikko;
QString YritysKansio;
QString YritysNimi;
QString VersioPaiva;
QString TulostuksenVaihe;

int TulostinValittu = 0;

float RaportinAlareuna = 2.5f;
float RaportinVasenReuna = 1.5f;
float RaportinSarakevali = 0.1f;
float RaportinRivivali = 1.1f;

} // namespace kolvek
