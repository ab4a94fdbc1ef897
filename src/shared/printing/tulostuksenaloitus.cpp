/*
 * Prepares the single printer object for a job and keeps track of jobs that broke off.
 * fe_AloitaTulostus clears the mark TulostusKatkesi, shows the printer dialog if the settings ask
 * for it, then sets centimetres and writes the font back. When printing fails,
 * se_LopetaTyoVirheessa closes the job and sets the mark. fe_TulostusKatkennut reads the mark and
 * drops it once a new job is open. A non-zero TulostinValittu makes the start leave the printer
 * choice alone and skip the dialog.
 */
#include "shared/printing/tulostuksenaloitus.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/error.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/paivat.h"

namespace kolvek {

namespace {

// No selection, no page numbers, no warning, copies through the device,
// print-to-file hidden.
constexpr long TulostinvalinnanLiput = 1310860;

const QString EiTulostinta = QStringLiteral(
    "Pulma: Tulostinta ei löydy. Tarkista kirjoitinasetukset tai vaihda kirjoitinporttia.");

// A step of the printer itself; false (with the error current) when it
// failed: the caller learns that as "no printer".
template <typename F>
bool tulostimenVaihe(F&& vaihe)
{
    // The first lambda reaches true only when the step raised nothing; after an error the second
    // one supplies the false.
    return kasitellen([&] {
        vaihe();
        return true;
    }, [] { return false; });
}

bool eiTulostinta()
{
    forms::MsgBox(EiTulostinta);
    forms::setMousePointer(forms::vbDefault);
    return false;
}

// The printer dialog of the active window, else the main window's
// CommonDialog1.
forms::CommonDialog* tulostinvalinta()
{
    forms::Form* ikkuna = forms::activeForm();
    // With an MDI main window active the user is working in its child, so the child's controls are
    // searched instead.
    if (auto* paa = dynamic_cast<forms::MdiForm*>(ikkuna); paa && paa->activeChild())
        ikkuna = paa->activeChild();
    if (ikkuna) {
        for (forms::Control* c : ikkuna->controls()) {
            if (c->kind() == forms::ControlKind::CommonDialog)
                return c->as<forms::CommonDialog>();
        }
    }
    // Reached when no window is active or the active one has no dialog control; here the control
    // is looked up by name, above by kind.
    if (forms::MdiForm* paa = forms::MdiForm::instance()) {
        if (forms::Control* c = paa->control(QStringLiteral("CommonDialog1")))
            return c->as<forms::CommonDialog>();
    }
    return nullptr;
}

// Shows the printer dialog; false when the user cancelled it.
bool naytaTulostinvalinta(forms::CommonDialog& valinta)
{
    // The destructor puts CancelError back on every way out, also when ShowPrinter raises an
    // error.
    struct Palauta {
        forms::CommonDialog& d;
        bool vanha;
        ~Palauta() { d.CancelError = vanha; }
    } palauta{valinta, valinta.CancelError};
    valinta.CancelError = true;
    valinta.Flags = TulostinvalinnanLiput;
    // With CancelError on, Cancel raises cdlCancel, which comes back as a non-zero result; 0 means
    // that the dialog was accepted.
    return sietaen({forms::cdlCancel}, [&] { valinta.ShowPrinter(); }) == 0;
}

} // namespace

bool fe_AloitaTulostus()
{
    // Cleared before any step that can fail, so that a mark left by the previous job does not
    // silence this one.
    TulostusKatkesi = false;
    // Whatever failed, the job is not in a state to print into.
    return arvoSuojattu(7277, "EuroBasYht2", "fe_AloitaTulostus", OsoitinPalautetaan, false, [] {
        printer::PrinterObject& p = printer::Printer();
        if (TulostinValittu == 0 && !tulostimenVaihe([&] { p.setTrackDefault(true); }))
            return eiTulostinta();
        if (TulostinValittu == 0
            && fe_LueIniHiljaa(OhjelmaKansio + QStringLiteral("kysytulo.oma"), QString(),
                               QStringLiteral("chkKysyTulostin"))
                   == QLatin1String("1")) {
            if (!tulostimenVaihe([&] { p.setTrackDefault(true); }))
                return eiTulostinta();
            se_KytkeTulostinvalinta();
            forms::CommonDialog* valinta = tulostinvalinta();
            // A program without windows still gets the dialog.
            std::optional<forms::CommonDialog> varalla;
            // valinta may now point into varalla, which therefore has to stay in scope until
            // Copies has been read below.
            if (!valinta)
                valinta = &varalla.emplace(nullptr, QStringLiteral("CommonDialog1"));
            if (!naytaTulostinvalinta(*valinta)) {
                // Cancelling is the user's own choice, so unlike eiTulostinta this way out shows
                // no message.
                forms::setMousePointer(forms::vbDefault);
                return false;
            }
            // The dialog changed the default printer.
            p.setTrackDefault(true);
            p.setCopies(valinta->Copies);
        }
        if (!tulostimenVaihe([&] { p.setScaleMode(printer::vbCentimeters); }))
            return eiTulostinta();
        // Only the presence of a mode counts, its text is not looked at: it keeps the job start
        // from beginning with a page break.
        se_SailytaTulostinfontti(vb::Variant(QStringLiteral("aloitus")));
        return true;
    });
}

void se_ValitseTulostin(const QString& laite)
{
    // Holds the step reached, for the message. A failing selectDevice shows 1, a failing
    // setFontSize 4; before the first step the number is left out.
    int vaihe = 0;
    TulostusKatkesi = false;
    kasitellen([&] {
        printer::PrinterObject& p = printer::Printer();
        if (!laite.isEmpty() || !MuistettuTulostin.isEmpty()) {
            // Remembered before the first switch and not overwritten by later ones, so "" leads
            // back to the same printer.
            if (MuistettuTulostin.isEmpty())
                MuistettuTulostin = p.DeviceName();
            const QString haettu = laite.isEmpty() ? MuistettuTulostin : laite;
            for (const printer::PrinterInfo& t : printer::Printers()) {
                if (t.DeviceName.compare(haettu, Qt::CaseInsensitive) == 0) {
                    vaihe = 1;
                    p.selectDevice(t.DeviceName);
                    vaihe = 2;
                    break;
                }
            }
        }
        vaihe = 3;
        p.setFontName(QStringLiteral("Times New Roman"));
        vaihe = 4;
        p.setFontSize(10);
        vaihe = 5;
        p.setScaleMode(printer::vbCentimeters);
        vaihe = 6;
        p.setFontTransparent(false);
        vaihe = 7;
    }, [&] { forms::MsgBox(QStringLiteral("vaihe = ") + (vaihe > 0 ? QString::number(vaihe) : QString())); });
}

void se_SailytaTulostinfontti(const std::optional<vb::Variant>& tila)
{
    printer::PrinterObject& p = printer::Printer();
    // Read before the page break and written back after it, so the font survives the change of
    // page.
    const QString nimi = p.FontName();
    const double koko = p.FontSize();
    const bool lihava = p.FontBold();
    // A job ended by a failure gets no new page: that would start a new job
    // with the rest of the printout.
    if (!tila && !fe_TulostusKatkennut()) {
        p.NewPage();
        p.setScaleMode(printer::vbCentimeters);
    }
    p.setFontName(nimi);
    p.setFontSize(koko);
    p.setFontBold(lihava);
}

void AsetaPystytulostus() {}

void AsetaVaakatulostus() {}

Taulukko::Taulukko(int ala1, int yla1, int ala2, int yla2)
    : m_ala1(ala1), m_yla1(yla1), m_ala2(ala2), m_yla2(yla2)
{
    // Equal bounds are allowed and give one element; an upper bound below its lower one is error
    // 9.
    if (yla1 < ala1 || yla2 < ala2)
        vb::raise(9);
    m_arvot.resize(size_t(yla1 - ala1 + 1) * size_t(yla2 - ala2 + 1));
}

int Taulukko::paikka(int i, int j) const
{
    if (i < m_ala1 || i > m_yla1 || j < m_ala2 || j > m_yla2)
        vb::raise(9);
    // Row by row: with bounds 0..1 and 1..3 a row has 3 elements, and (1, 2) lands at 1 * 3 + 1 =
    // 4.
    return (i - m_ala1) * (m_yla2 - m_ala2 + 1) + (j - m_ala2);
}

vb::Variant& Taulukko::operator()(int i, int j)
{
    return m_arvot[size_t(paikka(i, j))];
}

const vb::Variant& Taulukko::operator()(int i, int j) const
{
    return m_arvot[size_t(paikka(i, j))];
}

// The first dimension has to include index 0, otherwise reading the element raises error 9. There
// is no handler here, so errors after the start go to the caller.
void se_TaulukkoPaperille(Taulukko& arvot, const QString& otsikko)
{
    if (!fe_AloitaTulostus())
        return;
    printer::PrinterObject& p = printer::Printer();
    p.setScaleMode(printer::vbCentimeters);
    p.setFontSize(12);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.Print(otsikko + QStringLiteral(" - ") + fe_Tanaan());
    p.Print();
    for (int i = arvot.alaraja(2); i <= arvot.ylaraja(2); ++i)
        p.Print(QString::number(i) + QStringLiteral(": ") + arvot(0, i).toStringOr());
    p.EndDoc();
}

// Not a pure query: it may clear the mark. The mark has to be set after the broken job is closed,
// or the next call would drop it.
bool fe_TulostusKatkennut()
{
    // Someone has opened a new job since: that one is not broken.
    if (TulostusKatkesi && printer::Printer().jobOpen())
        TulostusKatkesi = false;
    return TulostusKatkesi;
}

void se_MerkitseTulostusKatkenneeksi()
{
    TulostusKatkesi = true;
}

void se_LopetaTyoVirheessa()
{
    printer::PrinterObject& p = printer::Printer();
    if (p.jobOpen()) {
        // The number is looked at before EndDoc is tried, so the choice rests on the original
        // failure.
        if (vb::Err().Number == 482)
            p.KillDoc();
        else if (!nielaise("the printer failed on the way out as well: the job is thrown away", [&] { p.EndDoc(); }))
            p.KillDoc();
    }
    se_MerkitseTulostusKatkenneeksi();
}

void se_KytkeTulostinvalinta()
{
    if (!TulostinvalintaKytketty) {
        // Flags and copies go into the request, and only the copies come back; after a cancel
        // d.Copies keeps its old value.
        forms::CommonDialog::setPrinterDialog([](forms::CommonDialog& d) {
            printer::PrinterDialogRequest pyynto;
            pyynto.flags = int(d.Flags);
            pyynto.copies = d.Copies;
            if (!printer::showPrinterDialog(pyynto))
                return false;
            d.Copies = pyynto.copies;
            return true;
        });
        TulostinvalintaKytketty = true;
    }
    if (!printer::hasPrinterDialogHook()) {
        printer::setPrinterDialogHook([](printer::PrinterDialogRequest& pyynto) {
            return forms::printerDialog(pyynto.devices, pyynto.device, pyynto.copies);
        });
    }
}

} // namespace kolvek
