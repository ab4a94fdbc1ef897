#pragma once
// The run over the saved invoices of a number range that the e-invoice and
// postal writers share: the input checks, the writer's settings saved, the
// invoices of the range found in the billing database in ascending number
// order, each gathered with its rows, ledger row and VAT breakdown, checked
// and handed to the writer's invoice step, and the after-run action.

#include "platform/runtime/variant.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace forms {
class TextBox;
}

namespace kolvek {

// One stored row of a table: its values by column name, a missing column
// or value as Null.
class Tietue {
public:
    Tietue() = default;
    Tietue(std::shared_ptr<const QHash<QString, int>> sarakkeet, QList<vb::Variant> arvot)
        : m_sarakkeet(std::move(sarakkeet)), m_arvot(std::move(arvot))
    {
    }
    vb::Variant arvo(const QString& sarake) const;
    // By position, for loops over many rows of one table (-1: Null).
    int sarake(const QString& nimi) const { return m_sarakkeet ? m_sarakkeet->value(nimi, -1) : -1; }
    vb::Variant arvo(int sarake) const
    {
        return sarake >= 0 && sarake < m_arvot.size() ? m_arvot.at(sarake) : vb::Variant::Null();
    }
    QString teksti(int sarake) const { return arvo(sarake).toStringOr(); }
    double luku(int sarake) const;
    // The value as text, Null as "".
    QString teksti(const QString& sarake) const { return arvo(sarake).toStringOr(); }
    // The value as a number, Null or text that is no number as 0.
    double luku(const QString& sarake) const;
    bool onSarake(const QString& sarake) const { return m_sarakkeet && m_sarakkeet->contains(sarake); }
    int sarakkeita() const { return m_sarakkeet ? int(m_sarakkeet->size()) : 0; }

private:
    std::shared_ptr<const QHash<QString, int>> m_sarakkeet;
    QList<vb::Variant> m_arvot;
};

// The invoice bundle: header, rows in stored order, the invoice's own ledger
// row (its current one; the history rows of its payments are not counted
// as rows of another invoice) and the VAT breakdown (missing when the user
// chose to go on without them).
struct Laskunippu {
    Tietue otsikko;
    QList<Tietue> rivit;
    std::optional<Tietue> reskontra;
    std::optional<Tietue> alv;
};

// The company data read once per run.
struct Lahettajatiedot {
    QString nimi, osoite, paikka, puh1, puh2;
    QString lyTunnus, hyvityslaskuteksti, laskuteksti;
};
Lahettajatiedot LueLahettajatiedot();

// After the run ("Kun tiedosto on muodostettu,").
enum class JalkitoimiLaji { Muistio, Komento, Ei };

// What one writer brings to the run.
struct Laskuvalinkirjoittaja {
    QString ekaLsno, vikaLsno, tiedosto;
    // The box that gets the focus on a wrong path.
    forms::TextBox* tiedostokentta = nullptr;
    // Finvoice and e-letter writers refuse an empty path.
    bool tyhjaPolkuKielletty = true;
    // Saves the dialog's settings file (before the range test).
    std::function<void()> tallennaAsetukset;
    // Checks of the writer's own before anything is opened: false stops.
    std::function<bool()> tarkista;
    // Before the head: the headers of the range's invoices, for what the
    // writer reads of the card files for them alone.
    std::function<void(const QList<Tietue>& otsikot)> valinOtsikot;
    // Head: the parsed first and last number; false stops the run.
    std::function<bool(double eka, double vika)> alku;
    // The header of an invoice found, before the checks (file switching).
    std::function<void(const Tietue& otsikko)> loydetty;
    // The invoice step.
    std::function<void(const Laskunippu& nippu)> lasku;
    // Tail after the last invoice (not after a stop); then the files are
    // put in place, also after a stop or an error.
    std::function<void()> loppu;
    std::function<void()> sulje;
    // The after-run action and the file it takes.
    JalkitoimiLaji jalkitoimi = JalkitoimiLaji::Ei;
    QString komento;
    std::function<QString()> viimeisinTiedosto;
};

// False when the folder of the file's path does not exist (a bare name
// names none): the user is told "Hakemistoa … ei ole olemassa. …" and the
// box, when given, gets the focus (its tab page brought up). The writers
// check it before anything is written.
bool fe_TiedostonKansioOlemassa(const QString& tiedosto, forms::TextBox* kentta);

// Tyhja: the run went through but its writer wrote nothing.
enum class Ajotulos { EiAloitettu, Valmis, Keskeytetty, Tyhja };

// The run; errors go to the caller's handler. The billing database is
// LaskutusTietokannanPolku. An invoice past what the program holds as money
// (fe_RajojenYliLaskut) is passed over before anything is asked of it, and
// told when the files are in place, as the batch print tells it
// (fe_KerroOhitetut).
Ajotulos AjaLaskuvali(Laskuvalinkirjoittaja& k);

// The stored invoice numbers of the range in ascending order, each with the
// identifier of the first header in stored order whose number text is
// exactly the number's plain digits ("0123" and "123K" are never taken).
QList<QPair<qint64, QString>> fe_LaskunumerotValilla(const QStringList& numerot, const QStringList& tunnisteet,
                                                     double eka, double vika);

// The conditions "[sarake] IN (...)" that take the values between them, a
// bounded number of values each, for statements that an index serves.
QStringList fe_ArvotEhtoina(const QString& sarake, const QSet<QString>& arvot);

// Starts the after-run action on the file: the program's Notepad, or the
// command with the file's path as its one argument.
void se_Jalkitoimi(JalkitoimiLaji laji, const QString& komento, const QString& tiedosto);

} // namespace kolvek
