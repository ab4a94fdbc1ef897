/*
 * Supplies the date boxes, buttons and date checks that the period dialogs have in common. The
 * creating functions put controls on the given parent and hand back pointers for the dialog to
 * keep. The checks build on each other: JaksoAnnettu and PaivaAnnettuEsimerkein both go through
 * PaivaAnnettu, which shows the message and moves the focus itself, so a caller simply stops when
 * it gets false.
 */
#include "ledger/dialogs/jaksokentat.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

namespace kolvek {

namespace {

QString paivana(double paiva)
{
    return vb::Format(vb::Variant::fromDate(paiva), QStringLiteral("d.M.yyyy"));
}

} // namespace

forms::Label* JaksonSeloste(QWidget* c, const QString& nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* l = new forms::Label(c, nimi);
    l->setCaption(teksti);
    l->move(x, y, leveys, 255);
    return l;
}

Jaksokentat LuoJaksokentat(QWidget* c)
{
    // The members start without values, so a field added to the struct must also be set here.
    Jaksokentat k;
    k.lblAlku = JaksonSeloste(c, QStringLiteral("lblAlku"), QStringLiteral("&Alkaen päivästä"), 120, 180, 1560);
    k.txtAlku = new forms::TextBox(c, QStringLiteral("txtAlku"));
    k.txtAlku->move(1740, 120, 1320, 315);
    k.lblAlkuEsim = JaksonSeloste(c, QStringLiteral("lblAlkuEsim"), QStringLiteral("esim. 1.5.1997"), 3180, 180, 1860);
    k.lblLoppu = JaksonSeloste(c, QStringLiteral("lblLoppu"), QStringLiteral("pää&ttyen päivään"), 120, 600, 1560);
    k.txtLoppu = new forms::TextBox(c, QStringLiteral("txtLoppu"));
    k.txtLoppu->move(1740, 540, 1320, 315);
    k.lblLoppuEsim =
        JaksonSeloste(c, QStringLiteral("lblLoppuEsim"), QStringLiteral("esim. 31.5.1997"), 3180, 600, 1860);
    return k;
}

std::pair<forms::CommandButton*, forms::CommandButton*> LuoJaksonPainikkeet(QWidget* c, int y)
{
    auto* ok = new forms::CommandButton(c, QStringLiteral("cmdOK"));
    ok->setCaption(QStringLiteral("&OK"));
    ok->setDefault(true);
    ok->move(1740, y, 1560, 405);
    auto* peruuta = new forms::CommandButton(c, QStringLiteral("cmdPeruuta"));
    peruuta->setCaption(QStringLiteral("&Peruuta"));
    peruuta->setCancel(true);
    peruuta->move(3480, y, 1560, 405);
    // OK comes first. Both pointers have the same type, so a swapped pair would still compile and
    // exchange the buttons in a caller's std::tie.
    return {ok, peruuta};
}

void EhdotaEdellistaKuukautta(forms::TextBox& alku, forms::TextBox& loppu)
{
    // Day 0 of this month is the last day of the previous one.
    const double tanaan = vb::Date();
    // Both proposals count from this day. On 15.1.2027 it is 1.1.2027: one month back gives
    // 1.12.2026 and one day back gives 31.12.2026.
    const double kuunAlku = vb::DateSerial(vb::Year(tanaan), vb::Month(tanaan), 1);
    alku.setText(paivana(vb::DateAdd(QStringLiteral("m"), -1, kuunAlku)));
    loppu.setText(paivana(kuunAlku - 1));
}

bool PaivaAnnettu(forms::TextBox& laatikko, const QString& viesti, bool tyhjaKelpaa)
{
    const QString teksti = laatikko.text().trimmed();
    // An empty text is judged by tyhjaKelpaa alone and does not reach IsDate. The trimmed text is
    // a copy, so the box keeps what was typed.
    if (teksti.isEmpty() ? tyhjaKelpaa : vb::IsDate(teksti))
        return true;
    forms::MsgBox(viesti);
    laatikko.setFocus();
    return false;
}

bool PaivaAnnettuEsimerkein(forms::TextBox& laatikko, const QString& pyynto, bool tyhjaKelpaa)
{
    return PaivaAnnettu(laatikko, pyynto + vb::CStr(vb::Variant::fromDate(vb::Date())), tyhjaKelpaa);
}

bool JaksoAnnettu(forms::TextBox& alku, forms::TextBox& loppu)
{
    const QString viesti = QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät");
    // The && stops at the first wrong box, so with both wrong there is one message and the focus
    // stays in alku.
    return PaivaAnnettu(alku, viesti) && PaivaAnnettu(loppu, viesti);
}

} // namespace kolvek
