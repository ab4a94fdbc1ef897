#pragma once
// The postal service's XML invoice file in its earlier "Laskunet 1.0"
// model: no declaration, a buyer block by choice, rows optionally split
// into numbered parts, amounts with the locale's decimal comma, in the
// ANSI code page.

#include "reminders/postalxml/postixml.h"

namespace kolvek {

class frmXmlPostiLaskunet;

enum class PostiXmlTilaaja { Tyhja, Toimitusasiakas, Laskutusasiakas };

// The dialog's choices and the basic settings of one run.
struct PostiXmlLaskunetAsetukset : PostiXmlAsetukset {
    QString eranTunniste;
    // EINV, EK, TP, EDI or XML; empty: no line.
    QString muoto;
    PostiXmlTilaaja tilaaja = PostiXmlTilaaja::Tyhja;
    // The first line element with this text before the delivery name.
    std::optional<QString> ekanRivinTeksti;
    // The part numbers: the marker text, how many run on, the rest's number.
    bool osiin = false;
    QString osanTeksti, lopuille;
    double juoksevia = 0;
};

// xmlposti.oma in the company folder.
QString fe_XmlPostiAsetustiedosto();
PostiXmlLaskunetAsetukset LuePostiXmlLaskunetAsetukset(const frmXmlPostiLaskunet& f);

// The batch head of the moment given (date and time as the locale writes them).
QStringList fe_PostiXmlLaskunetAlku(const PostiXmlLaskunetAsetukset& a, double nyt);
// One invoice; eiPvm is set when a date column held a text that is no date.
QStringList fe_PostiXmlLaskunetLasku(const Laskunippu& n, const PostiXmlLaskunetAsetukset& a, bool& eiPvm);

// The part numbers of rows named so (Hierarchy).
QStringList fe_PostiXmlOsanumerot(const QStringList& nimikkeet, const QString& osanTeksti, double juoksevia,
                                  const QString& lopuille);

// "Täytä kaikkiin tekstikenttiin jotakin" unless every required box holds
// something; then the range run.
Ajotulos AjaXmlPostiLaskunet(frmXmlPostiLaskunet& f);

} // namespace kolvek
