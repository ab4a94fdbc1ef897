#include "ledger/model/rsyleiset.h"

#include "invoicing/numbers/tunnisteet.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/pyoristys.h"
#include "shell/mainwindow/lopetus.h"

#include <QScopeGuard>

namespace kolvek {

namespace {

const char* const Moduuli = "RsYleiset";

QString tositetiedosto()
{
    return YritysKansio + QStringLiteral("suortosn.oma");
}

vb::Variant uusiTunniste()
{
    const std::optional<QString> tunniste = VarmastiVapaaLaskuntunniste();
    return tunniste ? vb::Variant(*tunniste) : vb::Variant();
}

} // namespace

QString VapaaSuorTosno()
{
    return arvoSuojattu(318, Moduuli, "VapaaSuorTosno", OsoitinPalautetaan, QString(), [] {
        return vb::CStr(vb::Variant(vb::Val(fe_LueYksiRivi(tositetiedosto())) + 1));
    });
}

QString EhdotaSuorTosno()
{
    EhdotettuSuorTosite = VapaaSuorTosno();
    return EhdotettuSuorTosite;
}

SuorTositteet::SuorTositteet()
    : m_lukko(tositetiedosto()), m_viimeisin(vb::Val(fe_LueYksiRivi(tositetiedosto())))
{
}

qint64 SuorTositteet::seuraava() const
{
    return qint64(m_viimeisin) + 1;
}

QString SuorTositteet::kaytettava(const QString& annettu) const
{
    const bool omaEhdotus = !EhdotettuSuorTosite.isEmpty() && annettu == EhdotettuSuorTosite;
    if (omaEhdotus && vb::Val(annettu) <= m_viimeisin)
        return QString::number(seuraava());
    return annettu;
}

void SuorTositteet::kirjaa(const QString& kaytetty)
{
    suojattu(318, Moduuli, "SuorTositteet.kirjaa", OsoitinPalautetaan, [&] {
        // Let go before a failure is reported.
        const auto vapautus = qScopeGuard([this] { m_lukko.vapauta(); });
        if (vb::Val(kaytetty) > m_viimeisin)
            m_lukko.korvaa({kaytetty});
    });
}

void SuorTositteet::vapauta()
{
    m_lukko.vapauta();
}

vb::Variant TunnisteLaskulle(const QString& laskunnumero)
{
    return arvoSuojattu(316, Moduuli, "TunnisteLaskulle", OsoitinPalautetaan, vb::Variant(), [&] {
        if (laskunnumero == QLatin1String("ENSU"))
            return uusiTunniste();
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        jet::Recordset rs = kanta.OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste FROM Reskontra WHERE Laskunnumero = ?"), {laskunnumero},
            jet::dbOpenSnapshot);
        const bool loytyi = !rs.Eof();
        const vb::Variant tunniste = loytyi ? rs.Fields().Item(0).Value() : vb::Variant();
        rs.Close();
        kanta.Close();
        return loytyi ? tunniste : uusiTunniste();
    });
}

namespace {

// A typed amount with "." as its only decimal point and no blanks.
QString lukuteksti(const QString& teksti)
{
    QString luku;
    for (const QChar c : teksti) {
        if (!c.isSpace())
            luku += c;
    }
    // With both kinds of point the last one is the decimal point and
    // the other kind groups thousands ("1.234,50", "1,234.50").
    const qsizetype piste = luku.lastIndexOf(u'.');
    const qsizetype pilkku = luku.lastIndexOf(u',');
    if (piste >= 0 && pilkku >= 0)
        luku.remove(piste > pilkku ? u',' : u'.');
    luku.replace(u',', u'.');
    return luku;
}

bool numero(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double rsYleisVal(const QString& teksti)
{
    return arvoSuojattu(320, Moduuli, "rsYleisVal", OsoitinPalautetaan, 0.0, [&] {
        if (teksti.trimmed().isEmpty())
            return 0.0;
        return NeljaDes(vb::Val(lukuteksti(teksti)));
    });
}

bool rsOnLuku(const QString& teksti)
{
    const QString luku = lukuteksti(teksti);
    qsizetype i = 0;
    if (i < luku.size() && (luku.at(i) == u'-' || luku.at(i) == u'+'))
        ++i;
    int numeroita = 0;
    for (; i < luku.size() && numero(luku.at(i)); ++i)
        ++numeroita;
    if (i < luku.size() && luku.at(i) == u'.')
        ++i;
    for (; i < luku.size() && numero(luku.at(i)); ++i)
        ++numeroita;
    return numeroita > 0 && i == luku.size();
}

bool rsLuvutKelpaavat(const QList<forms::TextBox*>& laatikot, const forms::TextBox* pakollinen)
{
    for (forms::TextBox* laatikko : laatikot) {
        const QString teksti = laatikko->text();
        if (teksti.trimmed().isEmpty() ? laatikko != pakollinen : rsOnLuku(teksti))
            continue;
        forms::MsgBox(QStringLiteral("Syötä vain numeroita ja , tai ."));
        laatikko->setFocus();
        return false;
    }
    return true;
}

void rsLopeta()
{
    suojattu(323, Moduuli, "rsLopeta", OsoitinPalautetaan, [] { Lopeta(); });
}

} // namespace kolvek
