/*
 * Carries the values of a form's controls to a file of "key = value" lines and back. Two routines
 * do the work: kirjoitaTila asks a callback for a line per control and replaces the file under its
 * lock, while lueTila splits the lines, finds the control by its key and hands it the value
 * through another callback. The public routines differ in the callbacks they pass (which controls,
 * which key, which spelling of the value) and in how a failure is told. A writer and its reader
 * must therefore agree on both key and spelling. Nothing is remembered here between calls.
 */
#include "shared/settings/dialogitila.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/text.h"
#include "shared/errors/virheraportti.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/settings/yrityspolut.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace kolvek {

using forms::Control;
using forms::ControlKind;

namespace {

const QString Rivinvaihto = QStringLiteral("\r\n");
// Stands for a line break inside a value, since a value has to stay on one line. oletusteksti puts
// it in and palautaRivinvaihdot takes it out, so both must use the same character.
const QString Vaihtomerkki = QStringLiteral("\u00bf"); // "¿"
const QString Tallennuspulma = QStringLiteral("Pulma lomakkeen oletustekstien tallennuksessa");
const QString Lukupulma = QStringLiteral("Pulma lomakkeen oletusarvoja luettaessa");

// Option buttons are left out on purpose: callers that save them test for that kind separately,
// because some spell their value differently from the other controls.
bool onArvokentta(const Control& c)
{
    switch (c.kind()) {
    case ControlKind::TextBox:
    case ControlKind::CheckBox:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
        return true;
    default:
        return false;
    }
}

bool onMonirivinen(Control& c)
{
    auto* t = c.as<forms::TextBox>();
    return t && t->multiLine();
}

// A path box keeps a path into the company folder relative to it, and
// reads it back against the company folder as it is now.
QString tallennettava(Control& c, const QString& arvo)
{
    return fe_OnYrityspolku(c) ? fe_YrityspolkuTallennettavaksi(arvo) : arvo;
}

QString luettava(Control& c, const QString& arvo)
{
    return fe_OnYrityspolku(c) ? fe_Yrityspolku(arvo) : arvo;
}

// The control's saved value as the standard writer forms it.
QString kentanArvo(Control& c)
{
    if (auto* v = c.as<forms::OptionButton>())
        return v->value() ? QStringLiteral("True") : QStringLiteral("False");
    return tallennettava(c, c.defaultValue());
}

// Array members share a tag, so the index tells them apart: tag "vero" with index 2 gives
// "vero(2)".
QString tagiAvain(const Control& c)
{
    return c.inArray() ? c.tag() + u'(' + QString::number(c.index()) + u')' : c.tag();
}

// Writes one line per control that `rivi` gives a line for, replacing the
// file whole; `lukonAlla` first, under the file's lock.
void kirjoitaTila(const QString& polku, forms::Form& lomake,
                  const std::function<std::optional<QString>(Control&)>& rivi,
                  const std::function<void()>& lukonAlla = {})
{
    // The lock comes before both lukonAlla and the reading of the controls, so what lukonAlla
    // changes on the form is in the lines written below. If anything here raises, the lock goes
    // with this scope and the file has not been touched.
    Kirjoituslukko lukko(polku);
    if (lukonAlla)
        lukonAlla();
    QStringList rivit;
    for (Control* c : lomake.controls()) {
        if (std::optional<QString> r = rivi(*c))
            rivit.append(*r);
    }
    // Reached once the whole list is built, so a control that raises midway cannot leave half a
    // file. A form that gives no lines still replaces the file, with an empty one.
    lukko.korvaa(rivit);
}

std::optional<QString> oletusteksti(Control& c)
{
    if (!onArvokentta(c) && c.kind() != ControlKind::OptionButton)
        return std::nullopt;
    QString rivi = c.key() + QStringLiteral(" = ") + kentanArvo(c);
    // Has to happen before the line reaches Kirjoituslukko::korvaa, which would turn the break
    // into a space and lose it: "a", CR LF, "b" is stored as "a¿b".
    if (onMonirivinen(c))
        rivi.replace(Rivinvaihto, Vaihtomerkki);
    return rivi;
}

// "key = value": the key is the text before the first "=" less the blank in
// front of it, the value everything from the second character after it.
bool jaaRivi(const QString& rivi, QString& avain, QString& arvo)
{
    // The first "=" divides the line, so a value may hold more of them: "Nimi = a=b" has p = 5,
    // key "Nimi" and value "a=b". Exactly one blank is expected on each side, as the writers put
    // it; "Nimi=5" would give the key "Nim" and an empty value.
    const qsizetype p = rivi.indexOf(u'=');
    if (p < 0)
        return false;
    avain = rivi.left(qMax<qsizetype>(p - 1, 0));
    arvo = rivi.mid(p + 2);
    return true;
}

Control* etsi(forms::Form& lomake, const QString& avain, const std::function<QString(const Control&)>& avainOf)
{
    // An empty key must never match, because lines without a key occur and key functions return ""
    // for controls they want passed over. When several controls have the same key, the first in
    // the form's order gets the value.
    if (avain.isEmpty())
        return nullptr;
    for (Control* c : lomake.controls()) {
        if (avainOf(*c) == avain)
            return c;
    }
    return nullptr;
}

// Applies the file line by line; raises what the file or a control raises.
// The file is read as the settings readers read it: the writer above writes
// a text 1252 lacks in UTF-8 behind its mark.
void lueTila(const QString& polku, forms::Form& lomake, const std::function<QString(const Control&)>& avainOf,
             const std::function<void(Control&, const QString&, const QString&)>& aseta)
{
    QString avain, arvo;
    // A file that cannot be read is not written from the form's controls.
    const QStringList rivit = [&] {
        // luku covers the read alone: it is gone before the first control is set, so an error
        // raised by a control falls outside it.
        const Ikkunanluku luku(lomake);
        return fe_AsetustiedostonRivit(polku);
    }();
    for (const QString& rivi : rivit) {
        if (!jaaRivi(rivi, avain, arvo))
            continue;
        // A key no control answers to is skipped silently, so a file that still names a removed
        // control loads. When a key stands on two lines, both are applied in turn and the later
        // one is applied last.
        if (Control* c = etsi(lomake, avain, avainOf))
            aseta(*c, avain, arvo);
    }
}

QString nimiAvain(const Control& c)
{
    return c.key();
}

void valitseYhdistelmasta(forms::ComboBox& b, const QString& arvo, bool viimeinen)
{
    const int n = b.listCount();
    for (int k = 0; k < n; ++k) {
        // Searching from the end turns k = 0, 1, 2 into i = 2, 1, 0 for three items, so the first
        // hit is the last equal item. With no hit the selection stays as it was.
        const int i = viimeinen ? n - 1 - k : k;
        if (b.list(i) == arvo) {
            b.setListIndex(i);
            return;
        }
    }
}

// The standard reader's rule for one control.
void asetaArvo(Control& c, const QString& arvo)
{
    if (auto* b = c.as<forms::ComboBox>()) {
        valitseYhdistelmasta(*b, arvo, false);
    } else if (auto* v = c.as<forms::OptionButton>()) {
        v->setValue(arvo == u"True" || arvo == u"Tosi");
    } else if (auto* r = c.as<forms::CheckBox>()) {
        // Whatever is not one of these three spellings unchecks the box, "2" and an empty value
        // included.
        r->setValue(arvo == u"1" || arvo == u"True" || arvo == u"Tosi" ? forms::CheckBox::vbChecked
                                                                        : forms::CheckBox::vbUnchecked);
    } else {
        c.setDefaultValue(arvo);
    }
}

void palautaRivinvaihdot(Control& c)
{
    // Runs after the text has been set, as it works on what the box now holds. The text is set a
    // second time just when there is a mark to turn back.
    if (auto* t = c.as<forms::TextBox>(); t && t->multiLine() && t->text().contains(Vaihtomerkki))
        t->setText(QString(t->text()).replace(Vaihtomerkki, Rivinvaihto));
}

// Runs a state-file reader: a missing file is silent, anything else is shown.
template<class F>
void luettaessa(F&& lue)
{
    // Lines applied before a failure stay applied: the form is not put back to what it showed
    // earlier.
    kasitellen(std::forward<F>(lue), [] {
        if (vb::Err().Number != 53)
            se_VirheIlmoitus(Lukupulma + QString::number(vb::Err().Number));
    });
}

template<class F>
void tallennettaessa(F&& kirjoita)
{
    kasitellen(std::forward<F>(kirjoita), [] { se_VirheIlmoitus(Tallennuspulma); });
}

const QString Kuusta = QStringLiteral("listKuusta");
const QString Kuuhun = QStringLiteral("listKuuhun");

} // namespace

void se_TallennaOletustekstit(const QString& polku, forms::Form& lomake)
{
    // The lock lives inside kirjoitaTila, so it has been let go by the time the failure is shown
    // and no other program waits for the user to close the box.
    tallennettaessa([&] { kirjoitaTila(polku, lomake, oletusteksti); });
}

void se_TallennaOletustekstit(const QString& polku, forms::Form& lomake, const std::function<void()>& lukonAlla)
{
    tallennettaessa([&] { kirjoitaTila(polku, lomake, oletusteksti, lukonAlla); });
}

void se_KirjoitaOletustekstit(const QString& polku, forms::Form& lomake)
{
    kirjoitaTila(polku, lomake, oletusteksti);
}

void se_KirjoitaOletustekstit(const QString& polku, forms::Form& lomake, const std::function<void()>& lukonAlla)
{
    kirjoitaTila(polku, lomake, oletusteksti, lukonAlla);
}

void se_LueOletustekstit(const QString& polku, forms::Form& lomake)
{
    luettaessa([&] {
        lueTila(polku, lomake, nimiAvain, [](Control& c, const QString&, const QString& arvo) {
            // The path is resolved before the value is set, so the control never shows the stored
            // relative form.
            asetaArvo(c, luettava(c, arvo));
            palautaRivinvaihdot(c);
        });
    });
}

void se_TallennaFormiArvoina(const QString& polku, forms::Form& lomake)
{
    suojattu(2009, "euro", "se_TallennaFormiArvoina", OsoitinEnnallaan, [&] {
        kirjoitaTila(polku, lomake, [](Control& c) -> std::optional<QString> {
            if (!onArvokentta(c) && c.kind() != ControlKind::OptionButton)
                return std::nullopt;
            // Line breaks get no mark here, so the file writer stores each as a space: "a", CR LF,
            // "b" becomes "a b".
            return c.key() + QStringLiteral(" = ") + tallennettava(c, c.defaultValue());
        });
    });
}

void se_TallennaTaustavarit(const QString& polku, forms::Form& lomake)
{
    tallennettaessa([&] {
        kirjoitaTila(polku, lomake, [](Control& c) -> std::optional<QString> {
            // Tested first because onArvokentta says no to option buttons, which would otherwise
            // be dropped.
            if (c.kind() == ControlKind::OptionButton)
                return c.key() + QStringLiteral(" = ") + kentanArvo(c);
            if (!onArvokentta(c))
                return std::nullopt;
            // Stored as the old signed Long, so system colours read back.
            return c.key() + QStringLiteral(" = ") + QString::number(static_cast<qint32>(c.backColor()));
        });
    });
}

void se_LueTaustavarit(const QString& polku, forms::Form& lomake)
{
    luettaessa([&] {
        lueTila(polku, lomake, nimiAvain, [](Control& c, const QString&, const QString& arvo) {
            switch (c.kind()) {
            case ControlKind::ComboBox:
            case ControlKind::OptionButton:
            case ControlKind::CheckBox:
                asetaArvo(c, arvo);
                return;
            default:
                break;
            }
            bool ok = false;
            // Parsed in 64 bits so that both the signed and the unsigned spelling of a colour are
            // accepted. Text that is no whole number raises a type mismatch, which ends the
            // reading.
            const qint64 luku = vb::Trim(arvo).toLongLong(&ok);
            if (!ok)
                vb::raise(13);
            // Undoes the writer's cast to signed: -2147483633 becomes 2147483663 (hex 8000000F)
            // where long has 64 bits. Without the step through quint32 the sign would be carried
            // into the colour.
            c.setBackColor(static_cast<long>(static_cast<quint32>(static_cast<qint32>(luku))));
        });
    });
}

void se_TallennaKuukausivalinnat(const QString& polku, forms::Form& lomake)
{
    tallennettaessa([&] {
        kirjoitaTila(polku, lomake, [](Control& c) -> std::optional<QString> {
            if (c.name() != Kuusta && c.name() != Kuuhun)
                return std::nullopt;
            if (!onArvokentta(c) && c.kind() != ControlKind::OptionButton)
                return std::nullopt;
            return c.key() + QStringLiteral(" = ") + kentanArvo(c);
        });
    });
}

void se_LueKuukausivalinnat(const QString& polku, forms::Form& lomake)
{
    luettaessa([&] {
        lueTila(polku, lomake, nimiAvain, [](Control& c, const QString&, const QString& arvo) {
            if (c.name() != Kuusta && c.name() != Kuuhun)
                return;
            // The direction matters when an item text occurs twice: with the items "1", "2", "1"
            // and the value "1", listKuusta gets index 0 and listKuuhun index 2.
            if (auto* b = c.as<forms::ComboBox>())
                valitseYhdistelmasta(*b, arvo, c.name() == Kuuhun);
            else
                asetaArvo(c, arvo);
        });
    });
}

void se_TallennaTagienMukaan(const QString& polku, forms::Form& lomake)
{
    suojattu(112, "", Tallennuspulma, OsoitinEnnallaan, [&] {
        kirjoitaTila(polku, lomake, [](Control& c) -> std::optional<QString> {
            bool tallennetaan = false;
            switch (c.kind()) {
            case ControlKind::TextBox:
            case ControlKind::ComboBox:
            case ControlKind::ListBox:
                tallennetaan = true;
                break;
            case ControlKind::CheckBox:
                // A check box or option button with threeD set is left out of the file; the other
                // kinds are saved whatever their look.
                tallennetaan = !c.as<forms::CheckBox>()->threeD();
                break;
            case ControlKind::OptionButton:
                tallennetaan = !c.as<forms::OptionButton>()->threeD();
                break;
            default:
                break;
            }
            if (!tallennetaan)
                return std::nullopt;
            // A control without a tag still writes a line, " = value". Its key splits to "" and
            // etsi passes it over on reading.
            return tagiAvain(c) + QStringLiteral(" = ") + tallennettava(c, c.defaultValue());
        });
    });
}

void se_TallennaTekstitTagienMukaan(const QString& polku, forms::Form& lomake)
{
    kasitellen([&] {
        kirjoitaTila(polku, lomake, [](Control& c) -> std::optional<QString> {
            if (c.kind() != ControlKind::TextBox)
                return std::nullopt;
            return tagiAvain(c) + QStringLiteral(" = ") + tallennettava(c, c.defaultValue());
        });
    }, [] { forms::MsgBox(vb::Err().Description); });
}

void se_LueTekstitTagienMukaan(const QString& polku, forms::Form& lomake)
{
    kasitellen([&] {
        lueTila(polku, lomake,
                [](const Control& c) { return c.kind() == ControlKind::TextBox ? tagiAvain(c) : QString(); },
                [](Control& c, const QString&, const QString& arvo) { c.setDefaultValue(luettava(c, arvo)); });
    }, [] {
        if (vb::Err().Number != 53)
            forms::MsgBox(vb::Err().Description);
    });
}

void se_TrimmaaTekstikentat(forms::Form& lomake)
{
    for (Control* c : lomake.controls()) {
        auto* t = c->as<forms::TextBox>();
        // The text is set again just where trimming changes it, so boxes that are already trimmed
        // are left alone.
        if (t && vb::Trim(t->text()) != t->text())
            t->setText(vb::Trim(t->text()));
    }
}

} // namespace kolvek
