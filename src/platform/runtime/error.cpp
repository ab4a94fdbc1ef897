/*
 * Turns run-time error numbers into exceptions with Finnish texts and keeps the latest caught one
 * as the current error. raise() and ErrObject::Raise() only throw; the fields of Err() change when
 * a handler calls capture() or set(), and stay until the next such call or Clear(). One table
 * supplies the texts for both errorText() and the Error constructor.
 */
#include "platform/runtime/error.h"

#include <QHash>
#include <algorithm>

namespace vb {

namespace {
const QHash<int, QString>& texts()
{
    static const QHash<int, QString> t = {
        {3, "Return ilman GoSub-kutsua"},
        {5, "Virheellinen proseduurikutsu tai argumentti"},
        {6, "Ylivuoto"},
        {7, "Muisti loppui"},
        {9, "Indeksi on alueen ulkopuolella"},
        {11, "Jako nollalla"},
        {13, "Tyypit eivät täsmää"},
        {14, "Merkkijonotila loppui"},
        {51, "Sisäinen virhe"},
        {52, "Virheellinen tiedoston nimi tai numero"},
        {53, "Tiedostoa ei löydy"},
        {54, "Virheellinen tiedostotila"},
        {55, "Tiedosto on jo auki"},
        {57, "Laitteen siirtovirhe"},
        {58, "Tiedosto on jo olemassa"},
        {61, "Levy on täynnä"},
        {62, "Luku yritti jatkua tiedoston lopun yli"},
        {67, "Liian monta tiedostoa"},
        {68, "Laite ei ole käytettävissä"},
        {70, "Käyttö estetty"},
        {71, "Levy ei ole valmiina"},
        {75, "Polun tai tiedoston käyttövirhe"},
        {76, "Polkua ei löydy"},
        {91, "Objektimuuttujaa tai With-lohkon muuttujaa ei ole asetettu"},
        {93, "Virheellinen hakumalli"},
        {94, "Null-arvon virheellinen käyttö"},
        {340, "Ohjausobjektitaulukon alkiota ei ole"},
        {380, "Virheellinen ominaisuuden arvo"},
        {438, "Objekti ei tue tätä ominaisuutta tai menetelmää"},
        {481, "Virheellinen kuva"},
        {482, "Tulostinvirhe"},
        {524, "Tietojen ohjausobjekti ei voi tallentaa sidotun ohjausobjektin arvoa"},
        {6148, "Virheellinen rivinumero"},
        {6149, "Virheellinen sarakenumero"},
        {32755, "Valittiin Peruuta."},
    };
    return t;
}
} // namespace

// An empty description counts as none given, so it is replaced by the table's text; a number
// outside the table leaves it empty.
Error::Error(int number, QString description, QString source)
    : m_number(number),
      m_description(description.isEmpty() ? errorText(number) : std::move(description)),
      m_source(std::move(source))
{
    // Built here because what() hands out a pointer into this string: number 53 alone gives "53:
    // Tiedostoa ei löydy".
    m_what = QStringLiteral("%1: %2").arg(m_number).arg(m_description).toStdString();
}

QString errorText(int number)
{
    return texts().value(number);
}

QList<int> errorNumbers()
{
    // QHash keeps its keys in no fixed order, hence the sort.
    QList<int> n = texts().keys();
    std::sort(n.begin(), n.end());
    return n;
}

void raise(int number, const QString& description, const QString& source)
{
    throw Error(number, description, source);
}

void ErrObject::Clear()
{
    Number = 0;
    Description.clear();
    Source.clear();
}

void ErrObject::set(const Error& e)
{
    Number = e.number();
    Description = e.description();
    Source = e.source();
}

void ErrObject::capture()
{
    try {
        // Rethrows the exception being handled so the clauses below can sort it by type; with none
        // in flight this ends the program. Error must come before std::exception, its base, or its
        // number would be lost to 51.
        throw;
    } catch (const Error& e) {
        set(e);
    } catch (const std::exception& e) {
        set(Error(51, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        set(Error(51));
    }
}

// Takes source before description, the reverse of raise().
void ErrObject::Raise(int number, const QString& source, const QString& description)
{
    throw Error(number, description, source);
}

ErrObject& Err()
{
    // One object for the whole process, made on first use.
    static ErrObject err;
    return err;
}

} // namespace vb
