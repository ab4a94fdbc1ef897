/*
 * Lists the rows of Laskuotsikot and opens the chosen invoice for correction, as a base or as a
 * credit note. The list, its sorting and the identifier check come from the base class; the three
 * opening buttons meet in avaa, which picks the loader and its correction flag. The window is
 * reached through the hook NaytaVanhatLaskut, so se_KytkeVanhatLaskut must run before the hook is
 * used.
 */
#include "invoicing/oldinvoices/frmVanhatLaskut.h"

#include "invoicing/oldinvoices/vanhalasku.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"

namespace kolvek {

namespace {
const char* const Lomake = "frmVanhatLaskut";
} // namespace

QString VanhojenLaskujenJarjestys(const QString& kentta, bool laskevasti)
{
    return AsiakirjaListanJarjestys(QStringLiteral("Laskuotsikot"), kentta, laskevasti);
}

// The buttons are made before luoRuudukko, which keeps the grid last in the form's order.
frmVanhatLaskut::frmVanhatLaskut()
    : AsiakirjaListaIkkuna(QStringLiteral("frmVanhatLaskut"), QStringLiteral("Avaa vanha lasku"),
                           QStringLiteral("Laskuotsikot"), "laskava.oma")
{
    cmdAvaaLasku = painike("cmdAvaaLasku", QStringLiteral("&Avaa korjattavaksi"), 120, 2100);
    cmdAvaaLaskuPohjaksi = painike("cmdAvaaLaskuPohjaksi", QStringLiteral("A&vaa pohjaksi"), 2340, 1800);
    cmdHyvityslaskuksi = painike("cmdHyvityslaskuksi", QStringLiteral("Tee tästä &hyvityslasku"), 4260, 2400);
    cmdEtsi = painike("cmdEtsi", QStringLiteral("&Etsi..."), 6780, 1300);
    cmdPeruuta = painike("cmdPeruuta", QStringLiteral("&Peruuta"), 8200, 1300);
    cmdPeruuta->setCancel(true);
    luoRuudukko();

    cmdAvaaLasku->Click += [this] { avaa(Avaus::Korjattavaksi); };
    cmdAvaaLaskuPohjaksi->Click += [this] { avaa(Avaus::Pohjaksi); };
    cmdHyvityslaskuksi->Click += [this] { avaa(Avaus::Hyvityslaskuksi); };
    cmdEtsi->Click.connect(this, &frmVanhatLaskut::cmdEtsi_Click);
    cmdPeruuta->Click += [this] { forms::Unload(this); };
}

void frmVanhatLaskut::Form_Load()
{
    suojattu(5010, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        lataa();
        // Restoring the field and the direction one by one can sort on a half-restored pair; this
        // call sorts by the finished one, and does nothing if no field was restored.
        jarjesta();
    });
}

void frmVanhatLaskut::Form_Resize()
{
    suojattu(5011, Lomake, "Form_Resize", OsoitinPalautetaan, [this] { sovitaRuudukko(); });
}

// An error from any of the three buttons is reported under cmdAvaaLasku_Click.
void frmVanhatLaskut::avaa(Avaus avaus)
{
    suojattu(5012, Lomake, "cmdAvaaLasku_Click", OsoitinPalautetaan, [&] {
        // Only a correction marks AvattuListalta with -1. The inner function captures the mode by
        // value and not the window, which is already unloaded when it runs.
        avaaValittu(avaus == Avaus::Korjattavaksi ? -1 : 0, [avaus](const QString& tunniste) {
            switch (avaus) {
            case Avaus::Korjattavaksi: PohjaksiVanhaLasku(tunniste, -1); break;
            case Avaus::Pohjaksi: PohjaksiVanhaLasku(tunniste, 0); break;
            case Avaus::Hyvityslaskuksi: PohjaksiVanhaLaskuHyvityslaskuksi(tunniste, 0); break;
            }
        });
    });
}

void frmVanhatLaskut::cmdEtsi_Click()
{
    suojattu(5013, Lomake, "cmdEtsi_Click", OsoitinPalautetaan, [this] { etsi("avaalasku"); });
}

void NaytaVanhatLaskutNyt()
{
    forms::get<frmVanhatLaskut>().Show(forms::vbModal);
}

void se_KytkeVanhatLaskut()
{
    NaytaVanhatLaskut.aseta(&NaytaVanhatLaskutNyt);
}

} // namespace kolvek
