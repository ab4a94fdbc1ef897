/*
 * Checks a payment term code typed on a customer card against the card file's own terms and tells
 * the user when it is not among them. IlmoitaTuntematonMaksuehto reads the terms afresh at each
 * call and gives the same list to the message, so the codes shown are the ones compared.
 */
#include "registers/cardfiles/maksuehdot.h"

#include "platform/forms/msgbox.h"
#include "platform/jet/recordset.h"
#include "registers/cardfiles/kortistotiedosto.h"

#include <QStringList>

namespace kolvek {

QList<QPair<QString, QString>> fe_KortistonMaksuehdot(const jet::Database& kortisto)
{
    QList<QPair<QString, QString>> ehdot;
    if (!fe_OnkoTauluAvatussa(kortisto, QStringLiteral("Maksuehdot")))
        return ehdot;
    jet::Database db = kortisto;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Koodi, Teksti FROM Maksuehdot"), jet::dbOpenSnapshot);
    // A Null code or text is read as an empty one, so a half-filled row still counts as a term.
    for (; !rs.Eof(); rs.MoveNext())
        ehdot.append({rs(0).Value().toStringOr(QString()), rs(1).Value().toStringOr(QString())});
    rs.Close();
    return ehdot;
}

QString fe_TuntematonMaksuehtoTeksti(const QString& koodi, const QList<QPair<QString, QString>>& ehdot)
{
    QString teksti = QStringLiteral("Maksuehtoa '") + koodi + QStringLiteral("' ei ole maksuehtotaulussa");
    // With no terms there are no codes to offer and no first term for a blank to mean, so both
    // parts are left out.
    if (ehdot.isEmpty()) {
        teksti += QStringLiteral(", jossa ei ole yhtään maksuehtoa.");
    } else {
        teksti += QStringLiteral(". Maksuehdoksi kirjoitetaan jokin taulun koodeista:");
        for (const auto& [ehto, selite] : ehdot)
            teksti += QStringLiteral("\n") + ehto + QStringLiteral(" = ") + selite;
        teksti += QStringLiteral("\nTyhjä maksuehto antaa laskulle taulun ensimmäisen maksuehdon.");
    }
    return teksti + QStringLiteral("\nMaksuehtoja lisätään valitsemalla Muokkaa|Maksuehdot.");
}

bool IlmoitaTuntematonMaksuehto(const jet::Database& kortisto, const QString& teksti)
{
    // Blank is no code: the first term, as a DOS card file's blank is.
    if (teksti.trimmed().isEmpty())
        return false;
    const QList<QPair<QString, QString>> ehdot = fe_KortistonMaksuehdot(kortisto);
    // Trimming serves only the blank test above: "1 " is not the code "1" and is told as unknown.
    for (const auto& ehto : ehdot) {
        // As invoice entry compares them.
        if (ehto.first == teksti)
            return false;
    }
    forms::MsgBox(fe_TuntematonMaksuehtoTeksti(teksti, ehdot), forms::vbExclamation);
    return true;
}

} // namespace kolvek
