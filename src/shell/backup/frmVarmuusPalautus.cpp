/*
 * Offers a dialog for ticking parts of a backup and, apart from it, a message on restoring one by
 * hand. The dialog's buttons record the answer in Peruttu and only hide the form, so its ticks can
 * still be read afterwards. The message does not use the dialog: the company folder in use is
 * passed to the function that builds the text, and the result is shown in one box. No code here
 * copies or unpacks a file.
 */
#include "shell/backup/frmVarmuusPalautus.h"

#include "platform/forms/msgbox.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

frmVarmuusPalautus::frmVarmuusPalautus() : Form(QStringLiteral("frmVarmuusPalautus"))
{
    setCaption(QStringLiteral("Varmuuskopion palautus"));
    setClientSize(4200, 2880);
    fraPalautettavat = new forms::Frame(this, QStringLiteral("fraPalautettavat"));
    fraPalautettavat->move(120, 60, 2640, 2700);
    // Makes one check box inside the frame and places it by its row number, 460 units apart. Row 0
    // starts at 300 and row 4 at 300 + 4 * 460 = 2140, ending at 2455, which still fits the
    // frame's height of 2700. A sixth row would need a higher frame.
    const auto valinta = [this](const char* nimi, const QString& otsikko, int rivi) {
        auto* c = new forms::CheckBox(fraPalautettavat, QString::fromLatin1(nimi));
        c->setCaption(otsikko);
        c->move(240, 300 + rivi * 460, 2280, 315);
        return c;
    };
    chkZeb = valinta("chkZeb", QStringLiteral("&Laskutustietokanta"), 0);
    chkZoc = valinta("chkZoc", QStringLiteral("&Asiakaskortisto"), 1);
    chkZup = valinta("chkZup", QStringLiteral("&Tuotekortisto"), 2);
    chkOma = valinta("chkOma", QStringLiteral("&Määritystiedostot"), 3);
    chkLom = valinta("chkLom", QStringLiteral("Lomake&sovitukset"), 4);
    cmdOK = OKPainike(this);
    cmdOK->move(2880, 180, 1215, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(2880, 720, 1215, 420);
    cmdOK->Click.connect(this, &frmVarmuusPalautus::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmVarmuusPalautus::cmdPeruuta_Click);
}

void frmVarmuusPalautus::cmdOK_Click()
{
    // Both buttons must set Peruttu before hiding: 0 stands for OK and -1 for cancel, and a value
    // left from an earlier dialog would otherwise be taken for this answer.
    Peruttu = 0;
    Hide();
}

void frmVarmuusPalautus::cmdPeruuta_Click()
{
    Peruttu = -1;
    Hide();
}

// Builds the text from two fixed parts with the folder on a line of its own between them, as the
// end of step 2. The folder is inserted as given, without a check that it exists. The text names
// menus, tabs and file extensions of the program, so a change to those has to be made here too.
QString fe_VarmuuskopionPalautusohje(const QString& yrityskansio)
{
    return QStringLiteral("Ohjelma ei palauta varmuuskopiota. Palauta se käsin näin:\n\n"
                          "1. Sulje ohjelma kaikilla työasemilla.\n\n"
                          "2. Kopioi varmuuskopion tiedostot vanhojen päälle yrityksen kansioon\n")
           + yrityskansio
           + QStringLiteral("\n\nHakemistoon tehdyssä varmuuskopiossa yrityksen kansio on varmuuskopion "
                            "polun alla, esimerkiksi varmuus/20070305/ohjelma/yritys1: kopioi sen kaikki "
                            "tiedostot ja alikansiot.\n\n"
                            "Levykevarmuuskopion tiedosto tietoja.txt nimeää yrityksen kansion (HAKEMISTO): "
                            "kopioi sinne .oma- ja .lom-tiedostot. Pakatut tiedostot ovat gzip-muotoa: pura "
                            ".ze_ laskutustietokannaksi (.zeb) yrityksen kansioon, .zo_ asiakaskortistoksi "
                            "(.zoc) ja .zu_ tuotekortistoksi (.zup) perustietojen kortistopolkujen "
                            "osoittamiin paikkoihin.\n\n"
                            "3. Käynnistä ohjelma uudelleen.\n\n"
                            "4. Yrityksen asetuksissa yrityksen omaan kansioon osoittavat polut seuraavat "
                            "yritystä uuteen kansioon: aiemmin tallennettu koko polku luetaan yrityksen "
                            "nykyisestä kansiosta, kun vanhaa kansiota ei enää ole ja tiedosto on nyt "
                            "yrityksen kansiossa. Jos vanha kansio on yhä olemassa tai polku osoittaa "
                            "yrityksen kansion ulkopuolelle, tarkista polut ennen muuta työtä näissä "
                            "ikkunoissa, muuten palautettu yritys käyttää vanhan kansion tiedostoja:\n"
                            "- Määritä → Perustiedot, välilehti Tiedostot ja tulostus: asiakas- ja "
                            "tuotekortisto sekä lomakesovitukset\n"
                            "- Myyntireskontra: Määritä → Perustiedot (reskontra), välilehti Tiedostot: "
                            "maksumuistutuksen, perintätekstien ja tiliotteen lomakesovitukset; välilehti "
                            "KTL: pankkien tiedostot\n"
                            "- Määritä → Logo: logojen kuvat\n"
                            "- Laskutuspäiväkirja, Laskutuspäiväkirja tileittäin, Laskutuspäiväkirja jakson "
                            "bruttosummin ja Suorituspäiväkirja: päiväkirjan tiedosto\n"
                            "- Finvoice, eKirje, Posti-XML, suoraveloitus ja sen "
                            "lomakesovitus, laskusaatavarahoitus, siirtotiedostot (vienti ja tuonti), laskut "
                            "tekstitiedostoiksi, CSV-tiedostojen yhdistäminen ja rahoitusennuste: ikkunan "
                            "tiedoston polku");
}

void se_KerroVarmuuskopionPalautus()
{
    // The folder is read at the moment of the call, so the text names the company that is open
    // then.
    forms::MsgBox(fe_VarmuuskopionPalautusohje(YritysKansio), forms::vbInformation,
                  QStringLiteral("Varmuuskopion palautus"));
}

} // namespace kolvek
