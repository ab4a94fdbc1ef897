/*
 * Answers ledger settings from a file of "KEY = value" lines and supplies the defaults when that
 * file is absent. Every read ends in the inner rsPerustieto, which gives the stored text;
 * RsPerustieto adds the path handling on top, and RsPankkitieto builds bank keys on top of that.
 * oletusRivit is the one source of defaults, used both for writing the file and for answering from
 * memory. Nothing is cached here, so a changed file shows at the next call.
 */
#include "shell/settings/rsperustiedot.h"

#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "platform/runtime/variant.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/lukuvirheet.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/converter/iban.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/perustiedot.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kolvek {

namespace {

const QString Moduuli = QStringLiteral("RsTiedosto");

QString rsPolku() { return YritysKansio + QStringLiteral("rsperus.oma"); }

// The separator must stay the same as in the memory lookup of rsPerustieto, which cuts the value
// off after it. Keys are decoded as UTF-8 because many hold Ä.
QString rivi(const char* avain, const QString& arvo)
{
    return QString::fromUtf8(avain) + QStringLiteral(" = ") + arvo;
}

QStringList oletusRivit()
{
    // The templates in the company folder, relative to it.
    const QString k;
    // Taken once, so that the two date lines agree even if midnight passes while the list is
    // built.
    const QString eilen = vb::CStr(vb::Variant::fromDate(vb::Date() - 1));
    return {
        rivi("KÄSITTELYPÄIVÄ", eilen),
        rivi("KORKOPROSENTTI", QStringLiteral("10")),
        rivi("SUORITUSTENPÄIVÄ", eilen),
        rivi("PERINTÄKULUT", QStringLiteral("0.00")),
        rivi("PIENINPERITTÄVÄ", QStringLiteral("20.00")),
        rivi("MAKSUTILI", QStringLiteral("1730")),
        rivi("KASSA-ALETILI", QStringLiteral("3050")),
        rivi("KORKOTILI", QStringLiteral("7300")),
        rivi("PERINTÄKULUTILI", QStringLiteral("3300")),
        rivi("SUORTOSNOVAIHTUU", QStringLiteral("1")),
        rivi("MAKSUMUISTUTUS", k + QStringLiteral("maksumui.lom")),
        rivi("PERINTÄTEKSTI1", k + QStringLiteral("perint1.lom")),
        rivi("PERINTÄTEKSTI2", k + QStringLiteral("perint2.lom")),
        rivi("PERINTÄTEKSTI3", k + QStringLiteral("perint3.lom")),
        rivi("PERINTÄTEKSTI4", k + QStringLiteral("perint4.lom")),
        // The fifth to eighth reminders use the fourth one's text.
        rivi("PERINTÄTEKSTI5", k + QStringLiteral("perint4.lom")),
        rivi("PERINTÄTEKSTI6", k + QStringLiteral("perint4.lom")),
        rivi("PERINTÄTEKSTI7", k + QStringLiteral("perint4.lom")),
        rivi("PERINTÄTEKSTI8", k + QStringLiteral("perint4.lom")),
        rivi("TILIOTE", k + QStringLiteral("tiliote.lom")),
        rivi("TILIOTETEKSTI", k + QStringLiteral("tiliotxt.lom")),
    };
}

// A company folder the program may not write in (told at its entry)
// keeps no file: the defaults are read from memory.
bool oletuksetMuistista()
{
    // A folder that is missing altogether gives false, so it takes the ordinary file route and not
    // the defaults from memory.
    return QFileInfo(YritysKansio).isDir() && !fe_KansioKirjoitettavissa(YritysKansio);
}

// The value as stored, with no path handling. When the file has to be created first, control falls
// through to the read, so the answer still comes from the file.
QString rsPerustieto(const QString& avain)
{
    return arvoSuojattu(314, Moduuli, "RsPerustieto", OsoitinPalautetaan, QString(), [&] {
        if (!fe_AsetustiedostoOnOlemassa(rsPolku())) {
            if (oletuksetMuistista()) {
                // The separator belongs to the prefix, so that "TILIOTE" does not match the line
                // of "TILIOTETEKSTI". For "KORKOTILI" the prefix is "KORKOTILI = " and the line
                // "KORKOTILI = 7300" gives "7300".
                const QString etuliite = avain + QStringLiteral(" = ");
                for (const QString& r : oletusRivit()) {
                    if (r.startsWith(etuliite))
                        return r.mid(etuliite.size());
                }
                return QString();
            }
            LuoOletusRsPerustiedot();
        }
        return fe_LueTaiKerro(rsPolku(), QString(), [&] { return fe_EnsimmainenAvaimenArvo(rsPolku(), avain); });
    });
}

} // namespace

void LuoOletusRsPerustiedot()
{
    suojattu(313, Moduuli, "LuoOletusRsPerustiedot", OsoitinPalautetaan, [&] {
        if (!oletuksetMuistista())
            KorvaaTiedostoRiveilla(rsPolku(), oletusRivit());
    });
}

bool fe_OnRsPolkuasetus(const QString& avain)
{
    // A new key that keeps a path must be added here, or RsPerustieto returns its text unresolved.
    // Both digit orders of the bank folders are listed because RsPankkitieto asks for either.
    static const QRegularExpression polut(QStringLiteral(
        "^(MAKSUMUISTUTUS|PERINTÄTEKSTI[1-8]|TILIOTE|TILIOTETEKSTI|OLETUSHAKEMISTO[0-4]|[0-4]OLETUSHAKEMISTO)$"));
    return polut.match(avain).hasMatch();
}

QString RsPerustieto(const QString& avain)
{
    // The lower-case function of the unnamed namespace; the capital one would call itself without
    // end.
    const QString arvo = rsPerustieto(avain);
    return fe_OnRsPolkuasetus(avain) ? fe_Yrityspolku(arvo) : arvo;
}

// Meant for keys that fe_OnRsPolkuasetus accepts: whatever the first four tests do not catch is
// worded as a bank folder.
QString fe_RsPolkuAsetetaan(const QString& avain)
{
    QString kohta;
    QString valilehti = QStringLiteral("Tiedostot");
    if (avain == u"MAKSUMUISTUTUS")
        kohta = QStringLiteral("Maksumuistutuksen lom.sovitus");
    else if (avain.startsWith(QStringLiteral("PERINTÄTEKSTI")))
        kohta = avain.mid(13) + QStringLiteral(". muistutuksen perintäteksti");
    else if (avain == u"TILIOTE")
        kohta = QStringLiteral("Tiliotteen lomakesovitus");
    else if (avain == u"TILIOTETEKSTI")
        kohta = QStringLiteral("Tiliotteen teksti");
    else {
        valilehti = QStringLiteral("KTL");
        // Removing the word leaves the digit from either order: "OLETUSHAKEMISTO2" and
        // "2OLETUSHAKEMISTO" both give "pankin 2 tiedosto".
        kohta = QStringLiteral("pankin ") + QString(avain).remove(QStringLiteral("OLETUSHAKEMISTO"))
                + QStringLiteral(" tiedosto");
    }
    return fe_MissaPolkuAsetetaan(QStringLiteral("Myyntireskontra: Määritä → Perustiedot (reskontra)"), valilehti,
                                  kohta);
}

QString RsPankkitieto(int pankki, const QString& avain)
{
    const QString n = QString::number(pankki);
    const QString arvo = RsPerustieto(avain + n);
    // An empty value under the first key counts as absent. Bank 2 with "TILINUMERO" tries
    // "TILINUMERO2", then "2TILINUMERO".
    return arvo.isEmpty() ? RsPerustieto(n + avain) : arvo;
}

QString fe_KotimainenTilinumero(const QString& tili)
{
    const QString iban = fe_normalisoiTili(tili);
    // mid(4) drops the country code and the two check digits. Other text is returned as it was
    // given, not in its normalised form.
    return fe_onkoIBANFI(iban) ? fe_selvatili(iban.mid(4)) : tili;
}

} // namespace kolvek
