#pragma once
// What the Finvoice viewer does with a file of Finvoice messages: lists
// them one entry per message start, cuts one message out into a file of its
// own with a head a browser can render, and writes the DTD and the style
// sheet that the messages name beside it.

#include <QString>
#include <QStringList>

namespace kolvek {

// The extract file of every show.
inline const QString FinvoiceOte = QStringLiteral("~tmp-kolvek.xml");
// The names the messages refer to; an existing file is found in any case.
inline const QString FinvoiceDtdNimi = QStringLiteral("Finvoice.dtd");
inline const QString FinvoiceXslNimi = QStringLiteral("Finvoice.xsl");

// "<name> - <InvoiceDate> - <InvoiceNumber> - <InvoiceTotalVatIncludedAmount>"
// for every message start of the file, a part empty where the message lacks
// the element; the name is the last "<BuyerOrganisationName>" line's value.
// A file that cannot be read raises.
QStringList fe_FinvoiceLuettelo(const QString& lahde);

// Show modes: 0 browser, 2 browser with the program's own head, 3 Notepad.
// Cuts message n (from 1) of the source into the folder under the name,
// writing the DTD and style sheet first when missing. The file begins with
// the head lines before the message (no blank line above them), else with
// the program's own head, in mode 3 with the message itself. False when the
// file holds fewer messages (nothing is written then).
bool ErotaFinvoice(int n, const QString& nimi, const QString& kansio, const QString& lahde, int tapa);

// Write mode 2 replaces an existing file (found in any case); any other
// mode leaves one as it is. The folder is made when missing.
void LuoDTD(const QString& kansio, int tapa);
void LuoXSL(const QString& kansio, int tapa);

// The folder made when missing; on failure "Hakemiston <folder> luonti ei
// onnistunut" is shown and false returned.
bool fe_LuoKatselukansio(const QString& kansio);

// The program's style sheet body (the resource, without its head).
QByteArray fe_FinvoiceXsl();

} // namespace kolvek
