/*
 * Builds a document's reference number from a template of letters and digits in the basic
 * settings, and puts it with its check digit into the header table behind the window's grid. One
 * builder collects the text and its warnings without showing or storing anything, so the call that
 * writes the row and the call that only asks for warnings judge a document alike. Both read the
 * header tables and the entry window as they stand at that moment, so those must be filled first.
 */
#include "invoicing/totals/viite.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/saving/tallennusryhma.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/tunnisteet.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

const char* const Moduuli = "LsLaskunSyotto";

// The value sits in column 1. A row past the table's end and a blank value both read as empty
// text.
QString otsikkorivi(const Otsikkotiedot& taulu, int rivi)
{
    if (rivi >= taulu.size())
        return QString();
    const vb::Variant& arvo = taulu.at(rivi).at(1);
    return arvo.isBlank() ? QString() : vb::CStr(arvo);
}

// An empty text passes. Only 0-9 count, so digits of other scripts are refused as well.
bool vainNumeroita(const QString& teksti)
{
    for (QChar c : teksti) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Each template letter adds one part, in either case; a digit stands for itself and other
// characters are skipped. Template 9A with 42 in row 0 gives 9000042.
QString muodostaRunko(const frmLasku& lasku)
{
    QString runko;
    const QString malli = Perustieto(QStringLiteral("VIITENUMERONMUODOSTUS")).toUpper();
    for (QChar kirjain : malli) {
        switch (kirjain.unicode()) {
        case u'A':
            // The part is six characters wide whatever the number: 1234567 gives 234567 and 42
            // gives 000042.
            runko += otsikkorivi(Ots1Tiedot, 0).right(6).rightJustified(6, QLatin1Char('0'));
            break;
        case u'B':
            runko += lasku.txtAsno->text();
            break;
        case u'C':
            // The date parts are two digits wide: 5 March 2024 gives 24 for C, 03 for D and 05 for
            // E.
            runko += vb::Format(vb::Variant::fromDate(vb::CDate(otsikkorivi(Ots1Tiedot, 1))), QStringLiteral("yy"));
            break;
        case u'D':
            runko += vb::Format(vb::Variant::fromDate(vb::CDate(otsikkorivi(Ots1Tiedot, 1))), QStringLiteral("mm"));
            break;
        case u'E':
            runko += vb::Format(vb::Variant::fromDate(vb::CDate(otsikkorivi(Ots1Tiedot, 1))), QStringLiteral("dd"));
            break;
        case u'F':
            runko += lasku.txtToimAsno->text();
            break;
        case u'G':
        case u'H':
        case u'I':
            runko += LukuTekstina(yleisVal(otsikkorivi(Ots2Tiedot, kirjain.unicode() - u'G')));
            break;
        default:
            if (kirjain >= QLatin1Char('0') && kirjain <= QLatin1Char('9'))
                runko += kirjain;
            break;
        }
    }
    // Zeros are dropped only from the front of the finished text, so those between parts stay.
    // Template A with 42 ends as 42, and a text of zeros alone ends empty.
    qsizetype nollia = 0;
    while (nollia < runko.size() && runko.at(nollia) == QLatin1Char('0'))
        ++nollia;
    return runko.mid(nollia);
}

bool kaytossa()
{
    return Perustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ")).startsWith(QLatin1Char('k'), Qt::CaseInsensitive);
}

// The reference before its check digit, and what is wrong with it; false
// when it gets no check digit.
bool muodostaViite(const frmLasku& lasku, QString& viite, QStringList& huomautukset)
{
    viite = muodostaRunko(lasku);
    bool kelpaa = true;
    if (!lasku.optKuitti->value() && !vainNumeroita(viite)) {
        huomautukset << QStringLiteral("Niissä kentissä, joista viitenumero muodostuu saa olla vain numeroita. "
                                       "Poista mahdolliset välilyönnit, kirjaimet jne.");
        // Emptied, the text also passes the length test below, so the user gets one warning
        // instead of two.
        viite.clear();
        kelpaa = false;
    }
    // With the check digit, 19 digits make the 20 that a Finnish reference may have at most. A cut
    // text still counts as valid, and its check digit is computed from the 19 that remain.
    if (viite.size() > 19) {
        huomautukset << QStringLiteral("Viitenumero liian pitkä. Lyhennä viitteen määritelmää kohdassa "
                                       "Määritä|Perustiedot|Syöttötoiminnot");
        viite = viite.left(19);
    }
    return kelpaa;
}

} // namespace

void MuodostaViitenumero()
{
    suojattu(5008, Moduuli, "MuodostaViitenumero", OsoitinPalautetaan, [] {
        frmLasku& lasku = forms::get<frmLasku>();
        QString viite;
        if (kaytossa()) {
            QStringList huomautukset;
            const bool kelpaa = muodostaViite(lasku, viite, huomautukset);
            if (!TallennusryhmaKokonainen()) {
                for (const QString& huomautus : std::as_const(huomautukset))
                    forms::MsgBox(huomautus);
            }
            if (kelpaa)
                viite += ViitteenTarkiste(viite);
        }
        // Row 4 must exist already; otherwise error 9 (subscript out of range) ends the work
        // before the table is touched.
        if (Ots1Tiedot.size() <= 4)
            vb::raise(9);
        // When references are off or the text was refused, the empty text written here wipes an
        // earlier reference.
        Ots1Tiedot[4][1] = vb::Variant(viite);
        lasku.grdOts1->Refresh();
    });
}

QStringList fe_ViitenumeronHuomautukset()
{
    return nielaise("MuodostaViitenumero reports its own failure", QStringList(), [] {
        QStringList huomautukset;
        if (kaytossa()) {
            QString viite;
            // The text and the answer are dropped; the header table and the grid stay as they
            // were.
            muodostaViite(forms::get<frmLasku>(), viite, huomautukset);
        }
        return huomautukset;
    });
}

QString ViitteenTarkiste(const QString& numerot)
{
    return arvoSuojattu(5007, Moduuli, "ViitteenTarkiste", OsoitinPalautetaan, QString(),
                        [&] { return fe_ViitteenTarkiste(numerot); });
}

} // namespace kolvek
