#pragma once
// The postal service's XML invoice file in its standard model: a batch head,
// one INVOICE element per saved invoice of the range and the closing line,
// in ISO-8859-1 as the declaration says.

#include "reminders/postalxml/postixml.h"

namespace kolvek {

class frmXmlPostiVakio;

// The dialog's choices and the basic settings of one run.
struct PostiXmlVakioAsetukset : PostiXmlAsetukset {
    // Empty optional: no line.
    std::optional<QString> lomake, kieli;
};

// xmlvakio.oma in the company folder.
QString fe_XmlVakioAsetustiedosto();
PostiXmlVakioAsetukset LuePostiXmlVakioAsetukset(const frmXmlPostiVakio& f);

// The declaration, the comment and the batch head of the moment given.
QStringList fe_PostiXmlVakioAlku(const PostiXmlVakioAsetukset& a, double nyt);
// One invoice; eiPvm is set when a date column held a text that is no date.
QStringList fe_PostiXmlVakioLasku(const Laskunippu& n, const PostiXmlVakioAsetukset& a, bool& eiPvm);

Ajotulos AjaXmlPostiVakio(frmXmlPostiVakio& f);

} // namespace kolvek
